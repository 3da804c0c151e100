#pragma once
// The busy state of a window whose loop (a search, a long calculation) lets pending events
// through. While a BusyScope of the window is alive:
// - the window's stop control passes, and its handler runs at once (it asks the loop to stop);
// - the controls that end or confirm the window, and a close through the window frame, first
//   ask the loop to stop and complete once the loop has ended;
// - every other click is refused with the refusal colour and changes nothing;
// - leaving an entry box does not apply it yet: its lost-focus handling is noted and runs once
//   (per box, however often the box was left) after the loop.
// The window's controls go through Form::click and Form::lostFocus, which ask this gate.
#include <QColor>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QWidget;

namespace tinctor::ui {

class BusyState {
public:
    using ControlKey = std::pair<std::string, int>;  // control array and index

    bool busy() const { return depth_ > 0; }

    // The control that stops the loop (passes while busy).
    void setStopControl(std::string array, int index) { stop_ = {std::move(array), index}; }
    // Controls that end or confirm the window (deferred while busy).
    void addClosingControl(std::string array, int index) { closing_.insert({std::move(array), index}); }
    // Asks the running loop to stop (sets the window's stop request).
    std::function<void()> requestStop;

    enum class Gate { Run, Deferred, Refused };
    // What happens to a click of (array, index) now; `later` is kept when it is deferred.
    Gate admitClick(std::string_view array, int index, std::function<void()> later);
    // Whether a lost-focus handling runs now; otherwise `later` is noted for the box.
    bool admitLostFocus(std::string_view array, int index, std::function<void()> later);
    // Whether a frame close proceeds now; otherwise the loop is asked to stop and `later`
    // (the close) runs after it.
    bool admitClose(std::function<void()> later);
    // Whether a step asked from outside the window (the language switched in another window)
    // runs now; otherwise `later` is noted, once per `what`, and runs after the loop.
    bool admitOutsideStep(std::string_view what, std::function<void()> later);

    // Refused clicks since the window was created (for the window's log and the tests).
    int refusedClicks() const { return refused_; }

private:
    friend class BusyScope;
    void finish();
    void note(ControlKey key, std::function<void()> later);

    int depth_ = 0;
    int refused_ = 0;
    ControlKey stop_{"", -1};
    std::set<ControlKey> closing_;
    std::vector<std::pair<ControlKey, std::function<void()>>> after_;
};

// Marks the window busy for its life; when the outermost scope ends, what was deferred runs
// in the order it was noted (lost-focus reruns, then a close or confirm as clicked).
class BusyScope {
public:
    explicit BusyScope(BusyState& state);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    BusyState& state_;
};

// A window's ground in a busy colour while its loop runs, and in another colour once it has
// ended. The loop's pumps hold the window's repaints back (ui::doEvents), so the busy ground
// shows only where the window is painted during the loop anyway (an exposure, a repaint let
// through): it is put on just before such a paint, and not at all when none comes. Putting a
// ground on a window of several hundred controls walks all of them, twice per loop, for a
// colour nobody would see.
class BusyGround {
public:
    // `setGround` puts a ground colour on the window (Form::setBackColour).
    BusyGround(QWidget& window, const QColor& busy, const QColor& after, std::function<void(const QColor&)> setGround);
    ~BusyGround();  // ends it (see end())
    BusyGround(const BusyGround&) = delete;
    BusyGround& operator=(const BusyGround&) = delete;

    // Puts the ground after the loop on and stops watching for paints (once).
    void end();
    // Whether the busy ground was put on (the window was painted during the loop).
    bool shown() const;

private:
    class Watch;
    std::unique_ptr<Watch> watch_;
};

}  // namespace tinctor::ui
