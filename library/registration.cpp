/*
 * Two windows are each built on first request and held here, so opening by name and calling the
 * accessor reach the same object.
 */
#include "library/registration.h"

#include <memory>

#include "library/colour_library_window.h"
#include "library/recipe_sheet_window.h"
#include "ui/windows.h"

namespace tinctor::library {

namespace {
std::unique_ptr<CCSAAA>& instance() {
    static std::unique_ptr<CCSAAA> window;
    return window;
}
std::unique_ptr<LIST9>& sheetInstance() {
    static std::unique_ptr<LIST9> window;
    return window;
}
}  // namespace

CCSAAA* libraryWindow() {
    if (!instance()) instance() = std::make_unique<CCSAAA>();
    return instance().get();
}

// Pointers obtained earlier dangle after this; the next libraryWindow() call builds a new window.
void releaseLibraryWindow() { instance().reset(); }

void registerLibraryWindow() {
    // The lambda hands out a plain pointer; ownership stays with the holder above.
    ui::registerForm("CCSAAA", []() -> ui::Form* { return libraryWindow(); });
    ui::registerForm("LIST9", []() -> ui::Form* { return recipeSheetWindow(); });
}

LIST9* recipeSheetWindow() {
    if (!sheetInstance()) sheetInstance() = std::make_unique<LIST9>();
    return sheetInstance().get();
}

void releaseRecipeSheetWindow() { sheetInstance().reset(); }

}  // namespace tinctor::library
