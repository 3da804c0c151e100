/*
 * Decides what may happen in a window while its loop is running, and changes the window's ground
 * if it gets painted in that time. The admit methods either let an action run now or put it into
 * one shared list; BusyScope counts nested loops, and the end of the outermost one empties that
 * list through finish. BusyGround works independently of this gate: its Watch filters the window's
 * events, puts the busy colour on at the first paint and the final colour on at the end.
 */
#include "ui/busy_state.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <exception>

#include "ui/windows.h"

namespace tinctor::ui {

void BusyState::note(ControlKey key, std::function<void()> later) {
    // One rerun per control: a box left twice is applied once, with what it holds then.
    auto it = std::find_if(after_.begin(), after_.end(), [&](const auto& a) { return a.first == key; });
    // The old entry is removed rather than overwritten, so a repeated control moves to the end:
    // notes for A, B, A run as B, then A.
    if (it != after_.end()) after_.erase(it);
    after_.emplace_back(std::move(key), std::move(later));
}

BusyState::Gate BusyState::admitClick(std::string_view array, int index, std::function<void()> later) {
    if (!busy()) return Gate::Run;
    ControlKey key{std::string(array), index};
    // Tested before the closing controls, so a control registered as both runs at once and is not
    // deferred.
    if (key == stop_) return Gate::Run;
    if (closing_.count(key)) {
        if (requestStop) requestStop();
        note(std::move(key), std::move(later));
        return Gate::Deferred;
    }
    ++refused_;
    return Gate::Refused;
}

bool BusyState::admitLostFocus(std::string_view array, int index, std::function<void()> later) {
    if (!busy()) return true;
    // The prefix keeps this entry apart from a deferred click on the same control, and finish
    // recognises the reruns by it.
    note({"lost focus " + std::string(array), index}, std::move(later));
    return false;
}

bool BusyState::admitClose(std::function<void()> later) {
    if (!busy()) return true;
    if (requestStop) requestStop();
    note({"frame", 0}, std::move(later));
    return false;
}

bool BusyState::admitOutsideStep(std::string_view what, std::function<void()> later) {
    if (!busy()) return true;
    note({"outside " + std::string(what), 0}, std::move(later));
    return false;
}

void BusyState::finish() {
    // The list is moved out first, because an action may start a loop of its own and note new
    // entries, which would otherwise change the list being walked.
    auto pending = std::move(after_);
    after_.clear();
    // Reruns first, so that a confirm clicked during the loop hands back what was typed.
    std::stable_partition(pending.begin(), pending.end(),
                          [](const auto& a) { return a.first.first.rfind("lost focus ", 0) == 0; });
    for (auto& [key, action] : pending) {
        // finish runs inside the BusyScope destructor, where an escaping exception would terminate
        // the program. Catching per action also lets the remaining ones run after one has failed.
        try {
            if (action) action();
        } catch (const std::exception& e) {
            logRefusal(std::string("deferred ") + key.first + ": " + e.what());
        } catch (...) {
            logRefusal("deferred " + key.first + ": unknown failure");
        }
    }
}

BusyScope::BusyScope(BusyState& state) : state_(state) { ++state_.depth_; }

BusyScope::~BusyScope() {
    // With two nested scopes the inner one only lowers the depth from 2 to 1; the deferred actions
    // wait for the outer one.
    if (--state_.depth_ == 0) state_.finish();
}

// Watches the window and its screen window for what paints them: a repaint request of the
// window (what the pumps hold back) and an exposure or repaint of its screen window.
class BusyGround::Watch : public QObject {
public:
    Watch(QWidget& window, const QColor& busy, const QColor& after, std::function<void(const QColor&)> setGround)
        : window_(&window), screenWindow_(window.windowHandle()), busy_(busy), after_(after),
          setGround_(std::move(setGround)) {
        window_->installEventFilter(this);
        if (screenWindow_) screenWindow_->installEventFilter(this);
    }
    ~Watch() override { stopWatching(); }

    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (!shown_ && (t == QEvent::UpdateRequest || t == QEvent::Expose || t == QEvent::Paint)) {
            shown_ = true;  // first, so that the ground's own repaint requests pass
            if (window_ && setGround_) setGround_(busy_);
        }
        // The event is only observed; returning false lets it go on to its receiver.
        return false;
    }
    void end() {
        if (ended_) return;
        ended_ = true;
        // Filters come off before the final colour goes on, so the repaint it causes cannot bring
        // the busy colour back.
        stopWatching();
        if (window_ && setGround_) setGround_(after_);
    }
    bool shown() const { return shown_; }

private:
    void stopWatching() {
        if (window_) window_->removeEventFilter(this);
        if (screenWindow_) screenWindow_->removeEventFilter(this);
    }
    // These pointers become null when Qt destroys the window first, which the checks before each
    // use rely on.
    QPointer<QWidget> window_;
    QPointer<QWindow> screenWindow_;
    QColor busy_, after_;
    std::function<void(const QColor&)> setGround_;
    bool shown_ = false, ended_ = false;
};

BusyGround::BusyGround(QWidget& window, const QColor& busy, const QColor& after,
                       std::function<void(const QColor&)> setGround)
    : watch_(std::make_unique<Watch>(window, busy, after, std::move(setGround))) {}

BusyGround::~BusyGround() {
    // An exception must not leave a destructor. After an explicit end() this call does nothing,
    // since `ended_` is already set.
    try {
        end();
    } catch (...) {
        logRefusal("the window's ground could not be put back");
    }
}

void BusyGround::end() { watch_->end(); }

bool BusyGround::shown() const { return watch_->shown(); }

}  // namespace tinctor::ui
