#include "ui/timer.h"

#include <QCoreApplication>
#include <chrono>

#include "ui/form.h"

namespace tinctor::ui {

Timer::Timer(Form& form) : form_(form) {
    QObject::connect(&timer_, &QTimer::timeout, &form, [this] {
        form_.guarded(nullptr, [this] {
            if (Tick) Tick();
        });
    });
}

void Timer::setInterval(int milliseconds) {
    interval_ = std::max(0, milliseconds);
    if (interval_ == 0) {
        timer_.stop();
    } else {
        timer_.start(interval_);
    }
}

namespace {
std::chrono::steady_clock::time_point& lastPump() {
    static std::chrono::steady_clock::time_point at{};
    return at;
}
}  // namespace

void doEventsNow() {
    lastPump() = std::chrono::steady_clock::now();
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void doEvents() {
    if (std::chrono::steady_clock::now() - lastPump() >= std::chrono::milliseconds(10)) doEventsNow();
}

}  // namespace tinctor::ui
