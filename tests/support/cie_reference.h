#pragma once
// CIELAB of a reflectance curve computed in double precision straight from the published CIE
// tables that colord-data installs (observer and illuminant files), written out here in the
// test's own terms, so that window and engine figures can be checked against colour values
// that never pass through the program's own weighting table or conversion. Also CIE 1976 and
// CMC(2:1) of two such colours.
//
// The evaluation takes what a reflectance measurement gives: points 1..31 at 400..700 nm in
// 10 nm steps; points at or below 0 take no part; with 16 to 27 positive points only 400, 420,
// ..., 700 nm take part; 15 or fewer give no colour. Illuminant power at each point is the
// published value (the fluorescent lamps' 5 nm lines averaged ¼ ½ ¼ over the point's band).
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "colour/colorimetry.h"
#include "colour/curve.h"
#include "tools/lib/cie_tables.h"

namespace tinctor::testing {

struct CieReferenceColour {
    double L = 0, a = 0, b = 0;
    double X = 0, Y = 0, Z = 0, Xn = 0, Zn = 0;  // white Y = 100
    double C() const { return std::hypot(a, b); }
    double h() const {
        const double deg = std::atan2(b, a) * 180 / std::acos(-1.0);
        return deg < 0 ? deg + 360 : deg;
    }
};

namespace cie_reference_detail {

// The colord file of an illuminant code, and whether its lines need band-averaging; none for
// codes the tables do not publish as a spectrum (D75 is formed by the daylight formula).
inline std::optional<std::pair<std::string, bool>> illuminantFile(int16_t code) {
    switch (code) {
        case colour::IlluminantA: return std::pair<std::string, bool>{"CIE-A", false};
        case colour::IlluminantB: return std::pair<std::string, bool>{"CIE-B", false};
        case colour::IlluminantC: return std::pair<std::string, bool>{"CIE-C", false};
        case colour::IlluminantD50: return std::pair<std::string, bool>{"CIE-D50", false};
        case colour::IlluminantD55: return std::pair<std::string, bool>{"CIE-D55", false};
        case colour::IlluminantD65: return std::pair<std::string, bool>{"CIE-D65", false};
        case colour::IlluminantU3000: return std::pair<std::string, bool>{"CIE-F12", true};
        case colour::IlluminantCWF: return std::pair<std::string, bool>{"CIE-F2", true};
        case colour::IlluminantTL84: return std::pair<std::string, bool>{"CIE-F11", true};
        default: return std::nullopt;
    }
}

inline double powerAt(const tools::Spectrum& s, double nm, bool banded) {
    if (!banded) return s.at(nm).value_or(0);
    double sum = 0, weight = 0;
    const double offsets[3] = {-5, 0, 5}, weights[3] = {0.25, 0.5, 0.25};
    for (int i = 0; i < 3; ++i)
        if (auto v = s.at(nm + offsets[i])) {
            sum += weights[i] * *v;
            weight += weights[i];
        }
    return weight > 0 ? sum / weight : 0;
}

inline double f(double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; }

}  // namespace cie_reference_detail

// The colour of `curve` (percent) under illuminant `code` and observer 2 or 10 degrees; none
// when the tables are missing, the illuminant is not published as a spectrum, or the curve
// has too few positive points.
inline std::optional<CieReferenceColour> cieReferenceColour(const colour::Curve& curve,
                                                            int16_t code = colour::IlluminantD65,
                                                            int16_t observer = colour::Observer10) {
    using namespace cie_reference_detail;
    const auto file = illuminantFile(code);
    if (!file) return std::nullopt;
    const auto dir = tools::colordFolder();
    const auto cmf = tools::readSpectralFile(
        dir / "cmf" / (observer == colour::Observer2 ? "CIE1931-2deg-XYZ.cmf" : "CIE1964-10deg-XYZ.cmf"));
    const auto spd = tools::readSpectralFile(dir / "illuminant" / (file->first + ".sp"));
    if (cmf.size() != 3 || spd.empty()) return std::nullopt;
    int positive = 0;
    for (int k = 1; k <= 31; ++k)
        if (curve[k] > 0) ++positive;
    if (positive <= 15) return std::nullopt;
    const int step = positive >= 28 ? 1 : 2;
    double t[3] = {0, 0, 0}, w[3] = {0, 0, 0};
    for (int k = 1; k <= 31; k += step) {
        if (!(curve[k] > 0)) continue;
        const double nm = 400 + 10 * (k - 1), S = powerAt(spd[0], nm, file->second);
        for (std::size_t i = 0; i < 3; ++i) {
            const double weight = S * cmf[i].at(nm).value_or(0);
            t[i] += curve[k] / 100.0 * weight;
            w[i] += weight;
        }
    }
    if (!(w[1] > 0)) return std::nullopt;
    CieReferenceColour o;
    o.X = 100 * t[0] / w[1];
    o.Y = 100 * t[1] / w[1];
    o.Z = 100 * t[2] / w[1];
    o.Xn = 100 * w[0] / w[1];
    o.Zn = 100 * w[2] / w[1];
    o.L = 116 * f(o.Y / 100) - 16;
    o.a = 500 * (f(o.X / o.Xn) - f(o.Y / 100));
    o.b = 200 * (f(o.Y / 100) - f(o.Z / o.Zn));
    return o;
}

// CIE 1976 ΔE*ab of two colours.
inline double cie76Difference(const CieReferenceColour& s, const CieReferenceColour& b) {
    return std::sqrt((b.L - s.L) * (b.L - s.L) + (b.a - s.a) * (b.a - s.a) + (b.b - s.b) * (b.b - s.b));
}

// CMC(l:c) of batch `b` against standard `s`, split into its three weighted terms.
struct CmcTerms {
    double lightness, chroma, hue;
    double total() const { return std::sqrt(lightness * lightness + chroma * chroma + hue * hue); }
    double chromaHue() const { return std::hypot(chroma, hue); }
};
inline CmcTerms cmcTerms(const CieReferenceColour& s, const CieReferenceColour& b, double l = 2, double c = 1) {
    const double pi = std::acos(-1.0);
    const double C1 = s.C(), C2 = b.C();
    const double dL = b.L - s.L, dC = C2 - C1, dE = cie76Difference(s, b);
    const double dH2 = std::max(0.0, dE * dE - dL * dL - dC * dC);
    const double SL = s.L < 16 ? 0.511 : 0.040975 * s.L / (1 + 0.01765 * s.L);
    const double SC = 0.0638 * C1 / (1 + 0.0131 * C1) + 0.638;
    const double h = s.h();
    const double T = h >= 164 && h <= 345 ? 0.56 + std::fabs(0.2 * std::cos((h + 168) * pi / 180))
                                          : 0.36 + std::fabs(0.4 * std::cos((h + 35) * pi / 180));
    const double F = std::sqrt(std::pow(C1, 4) / (std::pow(C1, 4) + 1900));
    const double SH = SC * (F * T + 1 - F);
    return {std::fabs(dL) / (l * SL), std::fabs(dC) / (c * SC), std::sqrt(dH2) / SH};
}
inline double cmc21Difference(const CieReferenceColour& s, const CieReferenceColour& b) { return cmcTerms(s, b).total(); }

}  // namespace tinctor::testing
