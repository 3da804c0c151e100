#pragma once
// A picture box: a persistent drawing surface. What is drawn stays in its image between
// paints (the window repaints from the image), and tests read the image's pixels.
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "ui/canvas.h"

namespace tinctor::ui {

class PictureBox : public QWidget, public Canvas {
public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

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

    // The picture as drawn so far.
    const QImage& image() const;
    // The picture's pixel size and format, without making a pending clear.
    QSize imageSize() const { return image_.size(); }
    static constexpr QImage::Format ImageFormat = QImage::Format_RGB32;
    // Shows a picture drawn before on a box of this size, with its back colour; false (and
    // nothing changed) when the sizes differ. CurrentX / CurrentY and the drawing settings
    // stay as they are.
    bool showDrawn(const QImage& drawn, const QColor& back);

protected:
    void paint(const std::function<void(QPainter&)>& op) override;
    // A text cut to its room shows whole in the picture's tool tip until the picture is cleared.
    void noteCut(const QString& whole) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void resizeImage();
    // Ends the painter kept from the last operations (see paint()).
    void endPainting() const;
    // Makes a clear asked for by Cls() (see there).
    void settleClear() const;
    mutable QImage image_;
    mutable bool clearPending_ = false;
    // One painter serves a run of operations: opening one per line cost more than drawing
    // it. It ends before the image is shown, cleared, resized or handed out.
    mutable std::unique_ptr<QPainter> painter_;
    QColor back_{0, 0, 0};
    QStringList cutTexts_;
};

}  // namespace tinctor::ui
