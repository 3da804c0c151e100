#pragma once
// A window's timer: an interval in milliseconds, 0 = stopped. Each tick runs the window's
// handler under the refusal rule.
#include <QTimer>
#include <functional>

namespace tinctor::ui {

class Form;

class Timer {
public:
    explicit Timer(Form& form);
    void setInterval(int milliseconds);  // 0 stops the timer
    int interval() const { return interval_; }
    std::function<void()> Tick;

private:
    Form& form_;
    QTimer timer_;
    int interval_ = 0;
};

// Lets pending events through during a long calculation. Pumps at most once every 10 ms (and
// at most a coarse clock step, a few ms, after the 10 ms are gone), so
// that a search calling it after every round spends well under 1 % of its time here.
void doEvents();
// Pumps now, whatever the time since the last pump.
void doEventsNow();

}  // namespace tinctor::ui
