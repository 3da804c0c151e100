#pragma once
// Screen colours of hue-circle points. The model's hue is turned by 60 degrees so that its
// yellow shows screen yellow (red and green), its red magenta and its blue cyan.
#include <cstdint>

namespace tinctor::colour {

// The colour of a point of depth value v (intensity 710 at 7 or less, falling to black at
// 67): a v below 7 is raised to 7 in the caller's variable; channels limited to 0..255.
void HueCircleColourToRgb(float& depthValue, float chroma, float hue, int16_t& red,
                          int16_t& green, int16_t& blue);

// Shares of (hue + 60, chroma) times the intensity as green, red, blue; above an intensity of
// 255 the largest channel is capped and its excess shared out keeping the total. Channels
// are rounded halves to even and not limited to 0..255 here.
void PrimariesToRgb(float intensity, float hue, float chroma, int16_t& red, int16_t& green,
                    int16_t& blue);

}  // namespace tinctor::colour
