#include "library/registration.h"

#include <memory>

#include "library/colour_library_window.h"
#include "ui/windows.h"

namespace tinctor::library {

namespace {
std::unique_ptr<CCSAAA>& instance() {
    static std::unique_ptr<CCSAAA> window;
    return window;
}
}  // namespace

CCSAAA* libraryWindow() {
    if (!instance()) instance() = std::make_unique<CCSAAA>();
    return instance().get();
}

void releaseLibraryWindow() { instance().reset(); }

void registerLibraryWindow() {
    ui::registerForm("CCSAAA", []() -> ui::Form* { return libraryWindow(); });
}

}  // namespace tinctor::library
