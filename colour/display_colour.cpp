#include "colour/display_colour.h"

#include <algorithm>
#include <cmath>

#include "colour/colorimetry.h"
#include "platform/rounding.h"

namespace tinctor::colour {

namespace {

struct Chromatic {
    float r = 0, g = 0, b = 0;
};

// The chromatic part by hue sector; the largest chroma shown at full strength runs 54 at red
// (20 degrees), 100 at yellow (110), 95 at green (150), 45 at blue (270) and back to red.
Chromatic chromaticPart(float C, float h) {
    float t = 0, cmax = 0;
    int sector = 0;
    if (h > 20 && h <= 110) {
        t = (h - 20) / 90;
        cmax = 54 + 46 * t;
        sector = 1;
    } else if (h > 110 && h <= 150) {
        t = (h - 110) / 40;
        cmax = 95 + 5 * (1 - t);
        sector = 2;
    } else if (h > 150 && h <= 270) {
        t = (h - 150) / 120;
        cmax = 45 + 50 * (1 - t);
        sector = 3;
    } else {
        t = h > 270 ? (h - 270) / 110 : (h + 90) / 110;
        cmax = 45 + 9 * t;
        sector = 4;
    }
    cmax = static_cast<float>(platform::roundHalfEven(cmax));
    const float k = cmax > 0 ? std::min(C, cmax) / cmax : 0.0f;
    switch (sector) {
        case 1: return {255 * k, 255 * t * k, 0};
        case 2: return {255 * (1 - t) * k, 255 * k, 0};
        case 3: return {0, 255 * (1 - t) * k, 255 * t * k};
        default: return {255 * t * k, 0, 255 * (1 - t) * k};
    }
}

int16_t channel(float v) {
    int16_t c = platform::toInt16(v);
    return c < 0 ? int16_t{0} : c;
}

}  // namespace

void LabToScreenRgb(float Lstar, float a, float b, int16_t& R, int16_t& G, int16_t& B) {
    float C = 0, h = 0;
    ChromaHue(a, b, C, h);
    const Chromatic c = chromaticPart(C, h);

    const float L = std::min(Lstar, 100.0f);
    const float f = L > 50 ? 1 + 0.15f * (L - 50) / 30 : 1 - 0.2f * (50 - L) / 50;
    const float total = f * L / 100 * 765;

    // The grey part is shared in the proportions 1.07 : 1.03 : 1.
    const float g = total - (c.r + c.g + c.b);
    float r = c.r + g * 1.07f / 3.1f;
    float gr = c.g + g * 1.03f / 3.1f;
    float bl = c.b + g / 3.1f;
    const float largest = std::max({r, gr, bl});
    if (largest > 255) {
        const float scale = 255 / largest;
        r *= scale;
        gr *= scale;
        bl *= scale;
    }
    R = channel(r);
    G = channel(gr);
    B = channel(bl);
}

void CurveSwatch(const Curve& curve, int16_t& R, int16_t& G, int16_t& B, int16_t& textColour) {
    R = G = B = textColour = 0;
    ColourCoordinates lab;  // stays 0 when the curve cannot be evaluated: a black swatch
    ReflectanceToLab(curve, lab);
    LabToScreenRgb(lab.L, lab.a, lab.b, R, G, B);
    textColour = swatchTextColour(R, G, B);
}

}  // namespace tinctor::colour
