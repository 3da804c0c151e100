/*
 * Computes four whiteness and yellowness figures from one reflectance curve. whitenessIndices
 * converts the curve three times through one setting scope, once for each pair of illuminant and
 * observer, and feeds the tristimulus values to the formulas, which are plain functions without
 * state. If one conversion fails, no figure is returned at all.
 */
#include "engine/qc/whiteness_indices.h"

#include "colour/colorimetry.h"

namespace tinctor::engine {
namespace {

// Chromaticity of (X, Y, Z); a zero sum counts as 0.0000001 so that black gives no division
// by zero.
struct Chromaticity {
    double x, y, z;
};
Chromaticity chromaticity(double X, double Y, double Z) {
    double s = X + Y + Z;
    if (s == 0) s = 0.0000001;
    return {X / s, Y / s, Z / s};
}

struct Tristimulus {
    double X, Y, Z, Xn, Zn;
};
std::optional<Tristimulus> convert(colour::ColorimetricSettingScope& scope, int16_t illuminant, int16_t observer,
                                   const colour::Curve& curve) {
    if (!scope.use(illuminant, observer)) return std::nullopt;
    colour::ColourCoordinates c;
    if (!colour::ReflectanceToLab(curve, c)) return std::nullopt;
    const auto& state = colour::colorimetry();
    // The white point belongs to the setting just chosen and sits in shared state, so it is copied
    // out here before the next convert call changes the setting.
    return Tristimulus{c.X, c.Y, c.Z, state.WhitePointX, state.WhitePointZ};
}

}  // namespace

double cieWhiteness(double X, double Y, double Z, double Xn, double Zn) {
    const Chromaticity c = chromaticity(X, Y, Z), n = chromaticity(Xn, 100, Zn);
    // A sample with the chromaticity of the white point makes both brackets 0, so its whiteness is
    // simply Y, and its tint in cieTint10 is 0.
    return Y + 800 * (n.x - c.x) + 1700 * (n.y - c.y);
}

double cieTint10(double X, double Y, double Z, double Xn, double Zn) {
    const Chromaticity c = chromaticity(X, Y, Z), n = chromaticity(Xn, 100, Zn);
    return 900 * (n.x - c.x) - 650 * (n.y - c.y);
}

double astmWhiteness(double Y, double Z) { return 3.388 * Z - 3 * Y; }

double astmYellowness(double X, double Y, double Z) {
    Chromaticity c = chromaticity(X, Y, Z);
    // For black, x and z are 0 as well, so the index comes out as 0.
    if (c.y == 0) c.y = 0.0000001;
    return 100 * (1.28 * c.x - 1.06 * c.z) / c.y;
}

std::optional<WhitenessIndices> whitenessIndices(const colour::Curve& curve) {
    colour::ColorimetricSettingScope scope;
    const auto d65 = convert(scope, colour::IlluminantD65, colour::Observer10, curve);
    const auto c10 = convert(scope, colour::IlluminantC, colour::Observer10, curve);
    const auto c2 = convert(scope, colour::IlluminantC, colour::Observer2, curve);
    if (!d65 || !c10 || !c2) return std::nullopt;
    WhitenessIndices w;
    w.wiCie = static_cast<float>(cieWhiteness(d65->X, d65->Y, d65->Z, d65->Xn, d65->Zn));
    w.twCie = static_cast<float>(cieTint10(d65->X, d65->Y, d65->Z, d65->Xn, d65->Zn));
    w.wiAstm = static_cast<float>(astmWhiteness(c10->Y, c10->Z));
    w.yiAstm = static_cast<float>(astmYellowness(c2->X, c2->Y, c2->Z));
    return w;
}

}  // namespace tinctor::engine
