#include "ui/picture_box.h"

#include <QPainter>

#include "ui/form.h"
#include "ui/twips.h"

namespace tinctor::ui {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resizeImage();
}

PictureBox::~PictureBox() { endPainting(); }

void PictureBox::endPainting() const { painter_.reset(); }

const QImage& PictureBox::image() const {
    endPainting();
    return image_;
}

void PictureBox::setGeometryTwips(int x, int y, int width, int height) {
    placeTwips(this, x, y, width, height);
    resizeImage();
}

void PictureBox::setSizeTwips(int width, int height) {
    resize(std::max(1, px(width)), std::max(1, px(height)));
    resizeImage();
}

double PictureBox::ScaleWidth() const { return twips(width()); }
double PictureBox::ScaleHeight() const { return twips(height()); }

void PictureBox::resizeImage() {
    QSize size = this->size().expandedTo(QSize(1, 1));
    if (image_.size() == size) return;
    endPainting();
    QImage next(size, QImage::Format_RGB32);
    next.fill(back_);
    if (!image_.isNull()) {
        QPainter p(&next);
        p.drawImage(0, 0, image_);
    }
    image_ = std::move(next);
    update();
}

void PictureBox::setBackColor(const QColor& colour) {
    back_ = colour;
    Cls();
}

void PictureBox::Cls() {
    endPainting();
    image_.fill(back_);
    CurrentX = CurrentY = 0;
    update();
}

void PictureBox::paint(const std::function<void(QPainter&)>& op) {
    // Every operation sets the pen, brush and font it uses, so one painter can serve the next.
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->scale(1.0 / TwipsPerPixel, 1.0 / TwipsPerPixel);
    }
    op(*painter_);
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    endPainting();
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

}  // namespace tinctor::ui
