#pragma once
// The colour library's windows in the program: "CCSAAA", the name the main window's colour
// library button opens it by.
namespace tinctor::library {

class CCSAAA;

// Registers the colour library window with ui::registerForm.
void registerLibraryWindow();
// The window's one instance, created at need.
CCSAAA* libraryWindow();
// Ends the window's instance (the program's end, tests).
void releaseLibraryWindow();

}  // namespace tinctor::library
