#pragma once
// A user's click on the recipe workbench's hue circle, as real mouse events on its picture.
#include <QApplication>
#include <QMouseEvent>

#include "conversion/recipe_workbench.h"
#include "ui/twips.h"

namespace tinctor::app::readme {

// A real press on the hue circle `fraction` of its radius straight below its centre (hue 180).
inline void clickBelowTheHueCircleCentre(conversion::SWAP9& w, double fraction) {
    QWidget* p = w.Picture1[1];
    const double c = w.HueCircleGeometry[0], R = w.HueCircleGeometry[1];
    const QPointF at(ui::px(c), ui::px(c + fraction * R));
    QMouseEvent move(QEvent::MouseMove, at, p->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(p, &move);
    QMouseEvent press(QEvent::MouseButtonPress, at, p->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(p, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, p->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(p, &release);
}

}  // namespace tinctor::app::readme
