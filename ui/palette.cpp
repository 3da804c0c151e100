#include "ui/palette.h"

#include <array>

namespace tinctor::ui {

namespace {
constexpr std::array<Colour, 16> paletteTable{
    rgb(0, 0, 0),     rgb(0, 0, 128),   rgb(0, 128, 0),     rgb(0, 128, 128),
    rgb(128, 0, 0),   rgb(128, 0, 128), rgb(128, 128, 0),   rgb(192, 192, 192),
    rgb(128, 128, 128), rgb(0, 0, 255), rgb(0, 255, 0),     rgb(0, 255, 255),
    rgb(255, 0, 0),   rgb(255, 0, 255), rgb(255, 255, 0),   rgb(255, 255, 255)};
}  // namespace

Colour qbColour(int n) { return n >= 0 && n < 16 ? paletteTable[static_cast<size_t>(n)] : paletteTable[0]; }

QColor qb(int n) { return qbColour(n).toQColor(); }

}  // namespace tinctor::ui
