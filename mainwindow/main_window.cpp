/*
 * Builds the main window and connects its controls to their handlers. The constructor creates the
 * controls from the layout table, lays the two pictures over them, sets the Enter and insert rules
 * of the text boxes and connects the events last. From then on an event passes through a small
 * lambda to the member function of the same name, with the control's index in its array. The load
 * runs its steps through a wrapper that lets the window come up even when one of them fails.
 */
#include "mainwindow/main_window.h"

#include "mainwindow/main_window_layout.h"
#include "ui/windows.h"

namespace tinctor::mainwindow {

// The control arrays are members with initialisers, so they exist before this body runs. Picture1
// and Picture2 have none: they hold no valid pointer until assigned below, and nothing called
// earlier may use them.
MPPPM::MPPPM() : ui::Form("MPPPM", mainWindowLook()) {
    setClientSize(MainWindowWidth, MainWindowHeight);
    build(mainWindowLayout());
    // The pictures lie over the labels placed in their rectangles, as a picture box draws
    // over labels.
    Picture1 = new ui::PictureBox(this);
    Picture1->setGeometryTwips(Picture1Place.x, Picture1Place.y, Picture1Place.width, Picture1Place.height);
    Picture1->setBackColor(QColor(0, 0, 0));
    Picture2 = new ui::PictureBox(this);
    Picture2->setGeometryTwips(Picture2Place.x, Picture2Place.y, Picture2Place.width, Picture2Place.height);
    Picture2->setBackColor(QColor(0, 0, 0));
    Picture1->raise();
    Picture2->raise();
    Text1.wrapAfter = 40;     // Enter from boxes 40 to 49 goes back to box 0
    Text1.insertBoxes = {13};  // box 13 inserts what is typed
    // Comes last, so that an event raised while the controls are being built reaches no handler
    // that would use the pictures.
    wireHandlers();
}

// Program code also calls some of these handlers directly, as libraryListSwitch does with
// Label6_Click(0), so a handler can't assume that a user's click started it.
void MPPPM::wireHandlers() {
    Command1.Click = [this](int i) { Command1_Click(i); };
    Text1.GotFocus = [this](int i) { Text1_GotFocus(i); };
    Text1.LostFocus = [this](int i) { Text1_LostFocus(i); };
    Text1.KeyDown = [this](int i, int key, int shift) { Text1_KeyDown(i, key, shift); };
    // The key code goes by reference, unlike in KeyDown: what the handler writes into it goes back
    // to the text array.
    Text1.KeyPress = [this](int i, int& ascii) { Text1_KeyPress(i, ascii); };
    Label1.Click = [this](int i) { Label1_Click(i); };
    Label2.Click = [this](int i) { Label2_Click(i); };
    Label3.Click = [this](int i) { Label3_Click(i); };
    Label4.Click = [this](int i) { Label4_Click(i); };
    Label5.Click = [this](int i) { Label5_Click(i); };
    Label6.Click = [this](int i) { Label6_Click(i); };
    Label7.Click = [this](int i) { Label7_Click(i); };
    Label8.Click = [this](int i) { Label8_Click(i); };
    Label9.Click = [this](int i) { Label9_Click(i); };
    Label10.Click = [this](int i) { Label10_Click(i); };
    Label11.Click = [this](int i) { Label11_Click(i); };
    Label12.Click = [this](int i) { Label12_Click(i); };
    Label13.Click = [this](int i) { Label13_Click(i); };
    Label14.Click = [this](int i) { Label14_Click(i); };
    Label15.Click = [this](int i) { Label15_Click(i); };
    Label16.Click = [this](int i) { Label16_Click(i); };
    Label17.Click = [this](int i) { Label17_Click(i); };
    Label18.Click = [this](int i) { Label18_Click(i); };
    Label19.Click = [this](int i) { Label19_Click(i); };
    Label20.Click = [this](int i) { Label20_Click(i); };
    Label21.Click = [this](int i) { Label21_Click(i); };
    Label22.Click = [this](int i) { Label22_Click(i); };
    Label23.Click = [this](int i) { Label23_Click(i); };
    Label24.Click = [this](int i) { Label24_Click(i); };
    Label25.Click = [this](int i) { Label25_Click(i); };
    Label26.Click = [this](int i) { Label26_Click(i); };
    Label27.Click = [this](int i) { Label27_Click(i); };
    Label28.Click = [this](int i) { Label28_Click(i); };
    Label29.Click = [this](int i) { Label29_Click(i); };
    Label30.Click = [this](int i) { Label30_Click(i); };
    Label31.Click = [this](int i) { Label31_Click(i); };
    Timer1.Tick = [this] { Timer1_Timer(); };
    Timer2.Tick = [this] { Timer2_Timer(); };
}

// The caller isn't told of a failure, and nothing here undoes what the step had already changed,
// so a later step must not rely on an earlier one having finished.
void MPPPM::loadStep(const char* what, const std::function<void()>& step) {
    if (!guarded(nullptr, step)) ui::logRefusal(std::string("MPPPM load step skipped: ") + what);
}

}  // namespace tinctor::mainwindow
