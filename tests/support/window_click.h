#pragma once
// A click as the window system hands it to the program: the press goes in through the
// control's window (so that it moves the focus, as a user's press does), and its release is
// already waiting in the queue while the press is handled, as it is when the handling takes
// longer than the click (a box left by the press that recalculates and lets events through).
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

namespace tinctor::testing {

inline void clickWithReleaseWaiting(QWidget* control) {
    QWidget* top = control->window();
    QWindow* window = top->windowHandle();
    const QPoint at = control->mapTo(top, control->rect().center());
    const QPointF global = top->mapToGlobal(QPointF(at));
    QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
    QTestPrivate::qtestMouseButtons.setFlag(Qt::LeftButton, false);  // the release has gone in
    QCoreApplication::processEvents();
}

// Puts the focus into `box` of its window, made the active window, as a user's click into it does.
inline bool focusInto(QWidget* box) {
    QWidget* top = box->window();
    top->activateWindow();
    QCoreApplication::processEvents();
    box->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    return box->hasFocus();
}

}  // namespace tinctor::testing
