#pragma once
// The one QApplication of a window test program (offscreen platform, Fusion style), and a
// mouse click as the user makes it.
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QMouseEvent>
#include <QStyleFactory>
#include <QWidget>

namespace tinctor::testing {

// The windows of a test are never looked at on the offscreen screen: the tests read captions,
// colours, pictures and files, and render a window with grab() where they check its look. A
// repaint of a window of several hundred controls costs far more under the sanitizers than
// the step that asked for it (most of a window test's time went there), so the screen's paints
// (exposures and repaint requests) are dropped; the windows are still drawn, through the same
// paint code, wherever a test grabs them. A test of repainting itself turns them back on
// with ScreenRepaints.
class RepaintDrop : public QObject {
public:
    using QObject::QObject;
    bool dropping = true;
    bool eventFilter(QObject*, QEvent* event) override {
        return dropping && (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Expose);
    }
};

inline RepaintDrop& repaintDrop() {
    static auto* drop = new RepaintDrop;  // lives as long as the application, which is never ended
    return *drop;
}

inline QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = [] {
        auto* a = new QApplication(argc, argv);
        if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
        a->installEventFilter(&repaintDrop());
        return a;
    }();
    return *app;
}

// Windows repaint on the screen again while one lives (see RepaintDrop).
struct ScreenRepaints {
    ScreenRepaints() {
        qtApp();
        repaintDrop().dropping = false;
    }
    ~ScreenRepaints() { repaintDrop().dropping = true; }
    ScreenRepaints(const ScreenRepaints&) = delete;
    ScreenRepaints& operator=(const ScreenRepaints&) = delete;
};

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
