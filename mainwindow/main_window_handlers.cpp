// The main window's event handlers. END and the options that the load presses act here; the
// other buttons and labels are filled in by the recipe, archive and navigation code of the
// window, which adds its cases to these handlers.
#include "mainwindow/library_link.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_options.h"
#include "ui/windows.h"

namespace tinctor::mainwindow {

void MPPPM::Command1_Click(int index) {
    Command1[index];  // a click on a button the window lacks is refused
    switch (index) {
        case 5:  // dyed sample, standard: measurement (measurement.cpp)
        case 7:
            measureButton(index);
            return;
        case 17:  // VRL: the recipe calculation (recipe_calculation.cpp)
            bddbabB();
            return;
        case 6:  // SAVE: the job and its correction round (job_archive_view.cpp)
            saveButton();
            return;
        default:  // END, the tool windows, the job list and the rest (tool_navigation.cpp)
            navigationButton(index);
            return;
    }
}

void MPPPM::Label1_Click(int index) {
    Label1[index];
    if (mainWindowOption(*this, index)) return;
    if (recipeOption(index)) return;
    if (index == 119) return libraryListSwitch(*this);  // hits or jobs (library_link.cpp)
    navigationLabel(index);  // label buttons, pickers and toggles (label_options.cpp)
}

// Labels without a click action (the archive's selector labels act in archive_selectors.cpp).
void MPPPM::Label11_Click(int) {}
void MPPPM::Label17_Click(int) {}
void MPPPM::Label19_Click(int) {}
void MPPPM::Label21_Click(int) {}
void MPPPM::Label22_Click(int) {}

void MPPPM::Text1_KeyDown(int, int, int) {}
void MPPPM::Text1_KeyPress(int, int&) {}

}  // namespace tinctor::mainwindow
