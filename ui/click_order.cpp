#include "ui/click_order.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <memory>
#include <utility>
#include <vector>

#include "ui/timer.h"

namespace tinctor::ui {

namespace {

bool isMouseInput(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

class ClickOrder : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* receiver, QEvent* event) override {
        // Mouse input reaches a window first and its controls from there; only the window's
        // share is looked at.
        if (event == pressInHand_ || !receiver->isWindowType() || !isMouseInput(event->type())) return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (pressInHand_ && eventPumpRunning()) {
            held_.push_back({QPointer<QObject>(receiver), std::unique_ptr<QEvent>(mouse->clone())});
            return true;
        }
        if (event->type() != QEvent::MouseButtonPress || pressInHand_) return false;
        handOn(receiver, mouse);
        return true;
    }

private:
    struct Held {
        QPointer<QObject> window;
        std::unique_ptr<QEvent> event;
    };

    // The press goes on to its window as it came (notify keeps it the user's own, so that it
    // moves the focus); what a pump met meanwhile follows it.
    void handOn(QObject* window, QMouseEvent* press) {
        {
            pressInHand_ = press;
            struct Release {
                ClickOrder& order;
                ~Release() { order.pressInHand_ = nullptr; }
            } release{*this};
            QCoreApplication::instance()->notify(window, press);
        }
        std::vector<Held> after;
        after.swap(held_);
        for (Held& h : after)
            if (h.window) QCoreApplication::instance()->notify(h.window, h.event.get());
    }

    QEvent* pressInHand_ = nullptr;
    std::vector<Held> held_;
};

}  // namespace

void keepClicksInOrder() {
    auto* app = QCoreApplication::instance();
    if (!app) return;
    static QPointer<ClickOrder> order;
    if (order) return;
    order = new ClickOrder(app);  // owned by the application, so that it ends with it
    app->installEventFilter(order);
}

}  // namespace tinctor::ui
