#include "colour/hue_circle_colour.h"

#include <algorithm>

#include "colour/hue_circle_model.h"
#include "platform/rounding.h"

namespace tinctor::colour {

namespace {

// A share of the intensity together with the channel it drives.
struct Channel {
    float share;
    float* value;
};

// Caps the largest channel at m when the total intensity exceeds one channel's range and
// shares out its excess, keeping the total and the ratio of the channels' distances from
// the smallest one. The orders are tested in this sequence; the first true one decides.
void capLargest(float intensity, Channel y, Channel r, Channel b) {
    struct Order {
        Channel* largest;
        Channel* middle;
        Channel* smallest;
    };
    Order order{};
    bool found = true;
    if (y.share >= r.share && r.share >= b.share) order = {&y, &r, &b};
    else if (y.share >= b.share && b.share >= r.share) order = {&y, &b, &r};
    else if (r.share >= b.share && b.share >= y.share) order = {&r, &b, &y};
    else if (r.share >= y.share && y.share >= b.share) order = {&r, &y, &b};
    else if (b.share >= r.share && r.share >= y.share) order = {&b, &r, &y};
    else if (b.share >= y.share && y.share >= r.share) order = {&b, &y, &r};
    else found = false;  // non-finite shares: nothing to share out
    if (!found) return;
    const bool firstOrder = order.largest == &y && order.middle == &r;
    const float w = intensity / 3;
    const float m = w + (1 - 3 * order.smallest->share) * (255 - w);
    if (!(*order.largest->value > m)) return;
    float spread = order.middle->share - order.smallest->share;
    if (firstOrder) spread += 0.0000001f;
    else if (spread == 0) spread = 0.000001f;
    const float q = (order.largest->share - order.smallest->share) / spread;
    *order.largest->value = m;
    *order.middle->value = ((q - 1) * intensity - (q - 2) * m) / (2 * q - 1);
    *order.smallest->value = intensity - m - *order.middle->value;
}

}  // namespace

void PrimariesToRgb(float intensity, float hue, float chroma, int16_t& red, int16_t& green,
                    int16_t& blue) {
    float h = hue + 60;
    if (h >= 360) h -= 360;
    float y = 0, r = 0, b = 0, unused = 0;
    PrimariesToHueSaturation(2, y, r, b, h, chroma, unused);
    float g = y * intensity, rd = r * intensity, bl = b * intensity;
    if (intensity > 255) capLargest(intensity, {y, &g}, {r, &rd}, {b, &bl});
    red = platform::toInt16(rd);
    green = platform::toInt16(g);
    blue = platform::toInt16(bl);
}

void HueCircleColourToRgb(float& depthValue, float chroma, float hue, int16_t& red,
                          int16_t& green, int16_t& blue) {
    if (depthValue < 7) depthValue = 7;
    const float d = std::min(depthValue - 7, 60.0f);
    const float intensity = (60 - d) / 60 * 710;
    PrimariesToRgb(intensity, hue, chroma, red, green, blue);
    auto limit = [](int16_t& c) { c = std::clamp<int16_t>(c, 0, 255); };
    limit(red);
    limit(green);
    limit(blue);
}

}  // namespace tinctor::colour
