// The main window's event handlers. END and the options that the load presses act here; the
// other buttons and labels are filled in by the recipe, archive and navigation code of the
// window, which adds its cases to these handlers.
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
        default:  // END, the tool windows, the job list and the rest (tool_navigation.cpp)
            navigationButton(index);
            return;
    }
}

void MPPPM::Label1_Click(int index) {
    Label1[index];
    if (mainWindowOption(*this, index)) return;
    if (recipeOption(index)) return;
    navigationLabel(index);  // label buttons, pickers and toggles (label_options.cpp)
}

void MPPPM::Label2_Click(int) {}
void MPPPM::Label3_Click(int) {}
void MPPPM::Label4_Click(int) {}
void MPPPM::Label6_Click(int) {}
void MPPPM::Label7_Click(int) {}
void MPPPM::Label11_Click(int) {}
void MPPPM::Label12_Click(int) {}
void MPPPM::Label17_Click(int) {}
void MPPPM::Label18_Click(int) {}
void MPPPM::Label19_Click(int) {}
void MPPPM::Label21_Click(int) {}
void MPPPM::Label22_Click(int) {}
void MPPPM::Label23_Click(int) {}
void MPPPM::Label25_Click(int) {}
void MPPPM::Label26_Click(int) {}
void MPPPM::Label28_Click(int) {}
void MPPPM::Label29_Click(int) {}
void MPPPM::Label30_Click(int) {}

void MPPPM::Text1_KeyDown(int, int, int) {}
void MPPPM::Text1_KeyPress(int, int&) {}

}  // namespace tinctor::mainwindow
