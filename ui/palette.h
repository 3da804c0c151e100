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
// Palette colour n in a table (the same triples as qb); outside 0-15, black.
constexpr Colour qbColour(int n) {
    constexpr Colour table[16] = {rgb(0, 0, 0),       rgb(0, 0, 128),   rgb(0, 128, 0),   rgb(0, 128, 128),
                                  rgb(128, 0, 0),     rgb(128, 0, 128), rgb(128, 128, 0), rgb(192, 192, 192),
                                  rgb(128, 128, 128), rgb(0, 0, 255),   rgb(0, 255, 0),   rgb(0, 255, 255),
                                  rgb(255, 0, 0),     rgb(255, 0, 255), rgb(255, 255, 0), rgb(255, 255, 255)};
    return n >= 0 && n < 16 ? table[n] : table[0];
}

// The colour that shows a refused click or entry.
inline constexpr int RefusalColour = 13;

}  // namespace tinctor::ui
