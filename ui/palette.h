#pragma once
// Screen colours: an RGB triple, or a number 0-15 of the standard 16-colour palette.
#include <QColor>
#include <cstdint>

namespace tinctor::ui {

// Palette colour n (0 black ... 15 white); a number outside 0-15 gives black.
QColor qb(int n);

// A colour as a layout table states it: an RGB triple, or "not given" (the window's own).
struct Colour {
    int32_t rgb = -1;  // 0xRRGGBB, or -1 when the control takes the window's colour
    constexpr bool given() const { return rgb >= 0; }
    QColor toQColor() const { return QColor::fromRgb(static_cast<QRgb>(rgb) | 0xff000000u); }
};

constexpr Colour rgb(int r, int g, int b) { return Colour{(r << 16) | (g << 8) | b}; }
constexpr Colour inherit() { return Colour{}; }
// Palette colour n in a table (the same triples as qb).
Colour qbColour(int n);

// The colour that shows a refused click or entry.
inline constexpr int RefusalColour = 13;

}  // namespace tinctor::ui
