#include "ui/timer.h"

#include <QCoreApplication>
#include <QPointer>
#include <vector>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <utility>

#include "ui/form.h"
#include "ui/pump_action.h"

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

// The coarse clock: a few nanoseconds to read where the fine one costs about 25, in steps of
// a few milliseconds. doEvents runs after every trial of a search, so it reads this one first.
int64_t coarseNowNs() {
    timespec t{};
#ifdef CLOCK_MONOTONIC_COARSE
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
#else
    ::clock_gettime(CLOCK_MONOTONIC, &t);
#endif
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}
int64_t& lastPumpCoarseNs() {
    static int64_t at = 0;
    return at;
}

// While a calculation pumps, input and timers go through but windows do not repaint: a
// repaint of the whole window costs more than the rounds of search between two pumps. Each
// repaint asked for meanwhile is held back and asked for again once the outermost pump
// ends, so the window paints once the calculation returns to the event loop.
class PaintHoldBack : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::UpdateRequest) return false;
        for (const auto& r : held_)
            if (r == receiver) return true;
        held_.emplace_back(receiver);
        return true;
    }
    // Asks again for every repaint held back.
    void release() {
        for (const auto& receiver : held_)
            if (receiver) QCoreApplication::postEvent(receiver, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
        held_.clear();
    }

private:
    std::vector<QPointer<QObject>> held_;
};

std::function<void()>& nextPumpAction() {
    static std::function<void()> action;
    return action;
}

int& pumpDepth() {
    static int depth = 0;
    return depth;
}

void pumpWithoutPainting() {
    lastPump() = std::chrono::steady_clock::now();
    lastPumpCoarseNs() = coarseNowNs();
    auto* app = QCoreApplication::instance();
    if (!app) return;
    // Owned by the application, so that it ends with it.
    static QPointer<PaintHoldBack> holdBack;
    if (!holdBack) holdBack = new PaintHoldBack(app);
    if (pumpDepth()++ == 0) app->installEventFilter(holdBack);
    struct Leave {
        QCoreApplication* app;
        PaintHoldBack* holdBack;
        ~Leave() {
            if (--pumpDepth() > 0) return;
            app->removeEventFilter(holdBack);
            holdBack->release();
        }
    } leave{app, holdBack};
    if (nextPumpAction()) std::exchange(nextPumpAction(), nullptr)();
    QCoreApplication::processEvents();
}

}  // namespace

void doEventsNow() { pumpWithoutPainting(); }

bool eventPumpRunning() { return pumpDepth() > 0; }

void atNextPump(std::function<void()> action) { nextPumpAction() = std::move(action); }

void doEvents() {
    constexpr int64_t IntervalNs = 10'000'000;
    if (nextPumpAction()) return doEventsNow();  // an action waits for this pump
    // Until the coarse clock shows the interval gone no pump is due; then the fine clock
    // decides, so that pumps stay at least 10 ms apart. A pump comes at most one coarse step
    // late.
    if (coarseNowNs() - lastPumpCoarseNs() < IntervalNs) return;
    if (std::chrono::steady_clock::now() - lastPump() >= std::chrono::nanoseconds(IntervalNs)) doEventsNow();
}

}  // namespace tinctor::ui
