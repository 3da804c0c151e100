#pragma once
// The three-primary hue circle of every window that shows one: a square picture of side P,
// centre c = P / 2 - 50 and radius R = 0.9 c, the six lettered hues just outside the rim, and
// colours marked by a chroma ring about the centre and a hue spoke to the rim.
#include "platform/bounded.h"
#include "ui/picture_box.h"

namespace tinctor::ui {

// Element 0 the centre coordinate c (x and y alike), element 1 the radius R.
using CircleGeometry = platform::Bounded<float, 0, 1>;

// The hue letters: hue, fill colour and outline colour.
struct HueLetter {
    const char* letter;
    float hue;
    QRgb fill, outline;
};
inline constexpr HueLetter HueLetters[6] = {
    {"Y", 0, 0xfffafa00, 0xfffafa00},   {"O", 60, 0xfffa8250, 0xfffa8250},
    {"R", 120, 0xfffa0078, 0xfffa0078}, {"P", 180, 0xff6432fa, 0xff6432fa},
    {"B", 240, 0xff1ea0fa, 0xff0032fa}, {"G", 300, 0xff00c800, 0xff00c800},
};
inline constexpr QRgb HueCircleBack = 0xff3c3c3c;

// Draws the circle afresh on a picture made `side` x `side` twips; sets `geometry`. With
// `centreDisc` a solid disc of radius 200 twips in palette 8 marks the centre.
void PPCCA(PictureBox& picture, int side, CircleGeometry& geometry, bool centreDisc = false);
// The empty circle is drawn once per size and copied after (on by default; tests compare).
bool& hueCircleCacheEnabled();

enum HueMarkerMode : int { MarkerRedraw = 0, MarkerSpoke = 999 };

// Marks a colour: mode 0 redraws the circle first; mode 999 draws only a spoke of length
// `D` percent of the radius and sets the caller's `C` to 0; any other mode marks only.
void PPCCB(PictureBox& picture, int side, CircleGeometry& geometry, int mode, float D, float& C, float H,
           int colour, bool centreDisc = false);

}  // namespace tinctor::ui
