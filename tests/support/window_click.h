#pragma once
// A click as the window system hands it to the program: the press goes in through the
// control's window, as the platform delivers a user's press (the entry QTest's mouse presses
// on a window use), so that it moves the focus as a user's press does; and its release is
// already waiting in the queue while the press is handled, as it is when the handling takes
// longer than the click (a box left by the press that recalculates and lets events through).
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

QT_BEGIN_NAMESPACE
// Qt's own entry for a mouse event from the platform, delivered at once (exported by Qt GUI
// for its test library).
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
QT_END_NAMESPACE

namespace tinctor::testing {

inline void clickWithReleaseWaiting(QWidget* control) {
    static int timestamp = 1000;
    QWidget* top = control->window();
    QWindow* window = top->windowHandle();
    const QPointF at(control->mapTo(top, control->rect().center()));
    const QPointF global = top->mapToGlobal(at);
    auto* release = new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    timestamp += 500;  // apart from the last click, so that no two make a double click
    release->setTimestamp(static_cast<quint64>(timestamp + 10));
    QCoreApplication::postEvent(window, release);
    qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, Qt::NoModifier,
                        timestamp);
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
