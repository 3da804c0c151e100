#pragma once
// The workbench's picture boxes: a picture that reports mouse moves and clicks (twips).
#include <functional>

#include "ui/picture_box.h"

namespace tinctor::conversion {

class WorkbenchPicture : public ui::PictureBox {
public:
    using ui::PictureBox::PictureBox;
    std::function<void(float x, float y)> onMove;
    std::function<void()> onClick;

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
};

}  // namespace tinctor::conversion
