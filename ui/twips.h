#pragma once
// Windows are laid out in twips, 1440 to the inch; the screen shows 15 twips per pixel.
#include <cmath>

namespace tinctor::ui {

inline constexpr int TwipsPerPixel = 15;

// Twips to whole pixels (nearest, halves to even) and back.
inline int px(double twips) { return static_cast<int>(std::nearbyint(twips / TwipsPerPixel)); }
inline int twips(int pixels) { return pixels * TwipsPerPixel; }

}  // namespace tinctor::ui
