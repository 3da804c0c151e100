/*
 * Holds the title window's eight label rows and its form colours and font, both read by the
 * window's constructor. The window's code writes captions into labels 0 to 2 and 7 by index, so
 * those numbers must stay in step.
 */
#include "mainwindow/title_window_layout.h"

#include "ui/layout_rows.h"

namespace tinctor::mainwindow {

using namespace ui::layout_rows;

namespace {
constexpr ui::Colour subtitle = rgb(224, 224, 224);
// The three title rows give W where the other five give 24, so they carry no number of their own
// here.
constexpr float W = ui::WindowFont;

// Title lines 1-3 (caption texts 2718-2720), the English subtitles under them, the date line
// and the countdown.
const std::vector<ui::ControlSpec> table = {
    {L, "Label1", 0, "", 2718, 1320, 1680, 10935, 1095, none, none, W, {}, true, ui::NoBorder},
    {L, "Label1", 1, "", 2719, 1320, 3840, 10935, 1095, none, rgb(255, 0, 255), W, {}, true, ui::NoBorder},
    {L, "Label1", 2, "", 2720, 1320, 6120, 10935, 1095, none, rgb(0, 255, 255), W, {}, true, ui::NoBorder},
    {L, "Label1", 3, "Tinctor: colour matching for textile dyeing", 0, 1320, 2880, 10935, 615, none, subtitle, 24,
     {}, true, ui::NoBorder},
    {L, "Label1", 4, "Recipe prediction and correction by Kubelka-Munk", 0, 1320, 5040, 10935, 615, none, subtitle,
     24, {}, true, ui::NoBorder},
    {L, "Label1", 5, "Quality control of every batch", 0, 1320, 7320, 10935, 615, none, subtitle, 24, {}, true,
     ui::NoBorder},
    {L, "Label1", 6, "2018  10  09", 0, 5280, 600, 3015, 615, none, none, 24, {}, true, ui::NoBorder},
    {L, "Label1", 7, "", 0, 1440, 8040, 10935, 615, none, none, 24, {}, true, ui::NoBorder},
};
}  // namespace

ui::FormLook titleWindowLook() {
    ui::FormLook look;
    look.back = rgb(0, 0, 0);
    look.fore = rgb(255, 255, 255);
    look.windowPoints = 48;
    look.windowBold = true;
    return look;
}

// The reference stays valid while the program runs, but no static initialiser in another file may
// call this, as the table might not be built yet.
const std::vector<ui::ControlSpec>& titleWindowLayout() { return table; }

}  // namespace tinctor::mainwindow
