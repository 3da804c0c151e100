#pragma once
// The colour library's windows in the program: "CCSAAA", the name the main window's colour
// library button opens it by, and the recipe sheet window "LIST9" of the List buttons.
namespace tinctor::library {

class CCSAAA;
class LIST9;

// Registers the colour library and recipe sheet windows with ui::registerForm.
void registerLibraryWindow();
// The window's one instance, created at need.
CCSAAA* libraryWindow();
// Ends the window's instance (the program's end, tests).
void releaseLibraryWindow();
// The recipe sheet window's one instance, and its end.
LIST9* recipeSheetWindow();
void releaseRecipeSheetWindow();

}  // namespace tinctor::library
