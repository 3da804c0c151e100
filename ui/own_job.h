#pragma once
// The job a tool window computes from is the one it was handed at its opening. The program-wide
// working state (engine/state/working_state.h) is what the routines read; while the main window
// shows the job and the grid the window works from, that state is theirs in common. Once the
// main window moved on (another job, or its recipe or curves changed: ui/job_identity.h), each
// of the window's handlers runs with the window's own copy of the job's values in force (its
// curves and K/S, the recipe rows, the dyes' unit K/S and levels, the recipe handed to it) and
// puts the main window's back after it, so that nothing the main window shows later enters the
// window's figures.
#include <functional>
#include <memory>

namespace tinctor::engine {
struct WorkingState;
}

namespace tinctor::ui {

class Form;

class OwnJob {
public:
    OwnJob();
    ~OwnJob();
    OwnJob(const OwnJob&) = delete;
    OwnJob& operator=(const OwnJob&) = delete;

    // Runs `handler` of `form` on the form's own job: with its own values in force when the main
    // window shows another job or grid than the form works from, otherwise on the state in
    // common, whose values are the form's own after it. A run inside a run is part of it.
    void run(const Form& form, const std::function<void()>& handler);
    // The form starts again from the job on display (an opening, a drop over a moved grid):
    // inside a run that put its own values in force the main window's are put back in force;
    // outside one, the next run takes the job as it stands. Its values are taken after the run.
    void startFromMainWindow();
    bool running() const { return depth_ > 0; }

private:
    // The form's values between its runs; the main window's while a run has the form's in force.
    std::unique_ptr<engine::WorkingState> values_;
    int depth_ = 0;
    bool swapped_ = false;
};

}  // namespace tinctor::ui
