#pragma once
// A picture box: a persistent drawing surface. What is drawn stays in its image between
// paints (the window repaints from the image), and tests read the image's pixels.
#include <QImage>
#include <QWidget>

#include "ui/canvas.h"

namespace tinctor::ui {

class PictureBox : public QWidget, public Canvas {
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Place and size in twips of the parent. Resizing keeps what is drawn; new area takes
    // the back colour.
    void setGeometryTwips(int x, int y, int width, int height);
    void setSizeTwips(int width, int height);

    double ScaleWidth() const override;
    double ScaleHeight() const override;
    QColor BackColor() const override { return back_; }
    // A new back colour clears the picture to it.
    void setBackColor(const QColor& colour);
    void Cls() override;

    const QImage& image() const { return image_; }

protected:
    void paint(const std::function<void(QPainter&)>& op) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void resizeImage();
    QImage image_;
    QColor back_{0, 0, 0};
};

}  // namespace tinctor::ui
