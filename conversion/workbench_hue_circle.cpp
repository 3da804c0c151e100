// The recipe workbench's hue circle: ui's circle at this window's picture size, with the solid
// centre disc this window shows.
#include "conversion/recipe_workbench.h"

namespace tinctor::conversion {

namespace {
constexpr int HueCircleSide = 8655;  // twips, Picture1(1) is square
}

void SWAP9::PPCCA() { ui::PPCCA(*Picture1[1], HueCircleSide, HueCircleGeometry, true); }

void SWAP9::PPCCB(int mode, float C, float H, int colour) {
    // Only mode 0 redraws; every other mode marks (the spoke-only mode is not this window's).
    float chroma = C;
    ui::PPCCB(*Picture1[1], HueCircleSide, HueCircleGeometry, mode == 0 ? ui::MarkerRedraw : 1, 0, chroma, H, colour,
              true);
}

}  // namespace tinctor::conversion
