// The main window's two pictures: the curve graph on Picture1 and the hue circle on Picture2
// (drawn by the window layer's shared routines; this window's circle is 6600 twips square).
#include "mainwindow/main_window.h"
#include "ui/curve_plot.h"

namespace tinctor::mainwindow {

namespace {
constexpr int HueCircleSide = 6600;
}

void MPPPM::ZQ03C(int mode, const colour::Curve& curve, int colour, int style) {
    ui::ZQ03C(*Picture1, mode, curve, colour, style);
}

void MPPPM::PPCCA() { ui::PPCCA(*Picture2, HueCircleSide, MainCircleGeometry); }

void MPPPM::PPCCB(int mode, float D, float& C, float H, int colour) {
    ui::PPCCB(*Picture2, HueCircleSide, MainCircleGeometry, mode, D, C, H, colour);
}

}  // namespace tinctor::mainwindow
