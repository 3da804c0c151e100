#pragma once
// Program-wide window state: the window that was active last (for the Activate rule), the
// registry through which a window shows another by name, and the log of refused handlers.
#include <functional>
#include <map>
#include <string>
#include <vector>

class QWidget;

namespace tinctor::ui {

class Form;

struct Windows {
    Form* lastActive = nullptr;
    std::map<std::string, std::function<Form*()>> registry;  // name -> the window's one instance
    std::vector<std::string> refusals;                        // what the handlers threw
    std::function<void()> EndProgram;                         // replaces the ending (tests)

    void reset() { *this = Windows{}; }
};

Windows& windows();

// Registers the window `name` (the function returns its one instance, creating it at need).
void registerForm(const std::string& name, std::function<Form*()> instance);
// Shows the registered window; false when none is registered under that name.
bool showForm(const std::string& name);
// Shows the registered window modal over the others (its owner among them) and returns at
// once: nothing follows the show, so no nested event loop runs. False when none is registered.
bool showFormModal(const std::string& name);
// Shows the registered window `name` for the control `source` that asked for it. When none is
// registered, `source` takes the refusal colour and the window `caller` logs the refusal.
void showFormFor(const std::string& name, QWidget& source, const std::string& caller);
// Ends the program: every window closes and the event loop ends.
void endProgram();
// Notes a refused handler: kept for inspection and written to the program's log.
void logRefusal(const std::string& what);

}  // namespace tinctor::ui

namespace tinctor::ui {

// The window `name` when it is loaded and shown now; nullptr otherwise. Never creates one
// (a caller waiting for a picker's answer asks whether the picker is still open).
Form* openForm(const std::string& name);

// The loaded windows that hold unfiled work now (Form::holdsUnfiledWork): what ending the
// program would lose.
std::vector<Form*> formsHoldingUnfiledWork();

// The loaded tool windows that hold unfiled work for the job on display (Form::worksOnTheJob):
// the main window's job does not change under them.
std::vector<Form*> formsHoldingWorkForTheJob();
// The main window's routes that empty it or put another job on it ask this first: while a tool
// window holds unfiled work for the job on display, `source` shows the refusal for as long as it
// does, each such window comes to the front with its title bar naming what keeps it, and true
// is returned (the caller changes nothing).
bool refusedWhileToolsHoldTheJob(QWidget& source);
// Brings every window in `forms` to the front, its title bar naming what keeps it.
void bringForwardHeld(const std::vector<Form*>& forms);

}  // namespace tinctor::ui
