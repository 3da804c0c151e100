#pragma once
// What a user puts into an entry box: a text typed (the box entered, the text, the box left),
// or a key pressed with the focus in the box.
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>
#include <string>

#include "ui/controls.h"

namespace tinctor::testing {

// `text` typed into `box` as the user types it: the box entered, the text, the box left.
inline void typeInto(ui::EntryBox& box, const std::string& text) {
    box.onGotFocus();
    box.setText(QString::fromStdString(text));
    box.onLostFocus();
}

// `qtKey` pressed in `box`, the focus put into it first (Enter carries its "\r"); the control
// that has the focus afterwards, the events the key raised let through.
inline QWidget* keyInBox(QWidget& box, int qtKey) {
    box.setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, qtKey == Qt::Key_Return ? QStringLiteral("\r") : QString());
    QApplication::sendEvent(&box, &press);
    QApplication::processEvents();
    return QApplication::focusWidget();
}

}  // namespace tinctor::testing
