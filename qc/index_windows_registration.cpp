/*
 * Makes each of the two tool windows on first request, by form name or direct call, and keeps it
 * until release.
 */
#include "qc/index_windows_registration.h"

#include <memory>

#include "qc/live_cielab_window.h"
#include "qc/whiteness_window.h"
#include "ui/windows.h"

namespace tinctor::qc {

namespace {
// Returned by reference, so that making and releasing the window act on the same pointer.
std::unique_ptr<WIYI>& whiteness() {
    static std::unique_ptr<WIYI> window;
    return window;
}
std::unique_ptr<LABQC>& live() {
    static std::unique_ptr<LABQC> window;
    return window;
}
}  // namespace

WIYI* whitenessWindow() {
    if (!whiteness()) whiteness() = std::make_unique<WIYI>();
    return whiteness().get();
}

LABQC* liveCielabWindow() {
    if (!live()) live() = std::make_unique<LABQC>();
    return live().get();
}

void registerIndexWindows() {
    ui::registerForm("WIYI", []() -> ui::Form* { return whitenessWindow(); });
    ui::registerForm("LABQC", []() -> ui::Form* { return liveCielabWindow(); });
}

// Pointers handed out earlier dangle after this; a later request makes a new window.
void releaseIndexWindows() {
    whiteness().reset();
    live().reset();
}

}  // namespace tinctor::qc
