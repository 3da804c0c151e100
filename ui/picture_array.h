#pragma once
// A control array of black picture boxes, each placed by the window's own layout function; an
// event filter (the window, for picture clicks) is installed on each when given.
#include <QColor>
#include <QRect>
#include <array>
#include <cstddef>

#include "ui/picture_box.h"

namespace tinctor::ui {

template <std::size_t N, class Place>
void buildPictureArray(QWidget* parent, std::array<PictureBox*, N>& pictures, Place place,
                       QObject* eventFilter = nullptr) {
    for (std::size_t i = 0; i < N; ++i) {
        auto* picture = new PictureBox(parent);
        const QRect r = place(static_cast<int>(i));
        picture->setGeometryTwips(r.x(), r.y(), r.width(), r.height());
        picture->setBackColor(QColor(0, 0, 0));
        if (eventFilter) picture->installEventFilter(eventFilter);
        pictures[i] = picture;
    }
}

}  // namespace tinctor::ui
