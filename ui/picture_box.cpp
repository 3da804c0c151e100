#include "ui/picture_box.h"

#include <QPainter>
#include <cstring>

#include "ui/form.h"
#include "ui/twips.h"

namespace tinctor::ui {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resizeImage();
}

PictureBox::~PictureBox() { endPainting(); }

void PictureBox::endPainting() const { painter_.reset(); }

void PictureBox::settleClear() const {
    if (!clearPending_) return;
    clearPending_ = false;
    image_.fill(back_);
}

const QImage& PictureBox::image() const {
    endPainting();
    settleClear();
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
    settleClear();
    QImage next(size, ImageFormat);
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
    // The fill is made when the picture is next drawn on, shown or handed out: a picture
    // copied whole over the cleared one (a kept grid or circle) needs none.
    endPainting();
    clearPending_ = true;
    CurrentX = CurrentY = 0;
    if (!cutTexts_.isEmpty()) {
        cutTexts_.clear();
        setToolTip(QString());
    }
    update();
}

void PictureBox::noteCut(const QString& whole) {
    if (cutTexts_.contains(whole)) return;
    cutTexts_.append(whole);
    setToolTip(cutTexts_.join(QLatin1Char('\n')));
}

void PictureBox::paint(const std::function<void(QPainter&)>& op) {
    // Every operation sets the pen, brush and font it uses, so one painter can serve the next.
    // The repaint is asked for once per run: the run's painter ends before the image is shown.
    if (!painter_) {
        settleClear();
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->scale(1.0 / TwipsPerPixel, 1.0 / TwipsPerPixel);
        update();
    }
    op(*painter_);
}

bool PictureBox::showDrawn(const QImage& drawn, const QColor& back) {
    if (drawn.size() != image_.size() || drawn.format() != image_.format()) return false;
    const qsizetype bytes = drawn.sizeInBytes();
    if (image_.sizeInBytes() != bytes || image_.bytesPerLine() != drawn.bytesPerLine()) return false;
    endPainting();
    back_ = back;
    // The pixels are copied into the image in place: a fresh image of this size would cost
    // the system's page faults on every drawing.
    std::memcpy(image_.bits(), drawn.constBits(), static_cast<size_t>(bytes));
    clearPending_ = false;  // every pixel is the copy's
    update();
    return true;
}

void PictureBox::paintEvent(QPaintEvent*) {
    endPainting();
    settleClear();
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

}  // namespace tinctor::ui
