#pragma once
// The one QApplication of a window test program (offscreen platform, Fusion style), and a
// mouse click as the user makes it.
#include <QApplication>
#include <QMouseEvent>
#include <QStyleFactory>
#include <QWidget>

namespace tinctor::testing {

inline QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = [] {
        auto* a = new QApplication(argc, argv);
        if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
        return a;
    }();
    return *app;
}

// A member declared before a fixture's windows, so that the application exists first.
struct QtAppFirst {
    QtAppFirst() { qtApp(); }
};

// Press and release of the left button in the middle of the control.
inline void click(QWidget* control) {
    QPointF at(control->width() / 2.0, control->height() / 2.0);
    QPointF global = control->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &release);
}

}  // namespace tinctor::testing
