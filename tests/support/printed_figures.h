#pragma once
// The figures a printed page carries, computed here from the curves the test put in, with the
// CIE tables (cie_reference.h) and the published formulas written out in the test's own terms:
// the differences of a sample against its standard (ΔL*, Δa*, Δb*, ΔC*, signed ΔH*, ΔE*ab under
// six illuminants, CMC 2:1), the strength from the K/S sums, the metamerism index D65 to A, the
// graph's two figures of the normalised K/S curves, the whiteness and yellowness indices, and the
// AATCC grey-scale grades. Nothing here calls the program's own colour or recipe routines.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "colour/colorimetry.h"
#include "colour/curve.h"
#include "tests/support/cie_reference.h"

namespace tinctor::testing {

// K/S of one reflectance point in percent, the factor 1 (the data root's factors are all 1).
inline double ksOf(double percent) {
    const double r = percent / 100;
    return (1 - r) * (1 - r) / (2 * r);
}

// A K/S curve (points 1..31) scaled so that its positive points sum to 1600 (500 with 16 or fewer).
inline std::array<double, 32> normalisedKs(const colour::Curve& c) {
    std::array<double, 32> ks{};
    double sum = 0;
    int positive = 0;
    for (int k = 1; k <= 31; ++k) {
        ks[static_cast<std::size_t>(k)] = c[k] > 0 ? ksOf(c[k]) : 0;
        if (ks[static_cast<std::size_t>(k)] > 0) {
            sum += ks[static_cast<std::size_t>(k)];
            ++positive;
        }
    }
    const double factor = sum > 0 ? (positive <= 16 ? 500 : 1600) / sum : 0;
    for (double& v : ks) v *= factor;
    return ks;
}

// The curve-shape difference of two normalised K/S curves: the ratios of neighbouring odd
// points (400, 420, ... 700 nm), each list scaled to 600, compared slot by slot.
inline double curveShapeDifference(const std::array<double, 32>& a, const std::array<double, 32>& b) {
    auto oddPoints = [](const std::array<double, 32>& c) {
        std::array<double, 17> s{};
        int n = 1;
        double sum = 0;
        for (int k = 1; k <= 31; k += 2)
            if (c[static_cast<std::size_t>(k)] > 0) {
                s[static_cast<std::size_t>(n++)] = c[static_cast<std::size_t>(k)];
                sum += c[static_cast<std::size_t>(k)];
            }
        for (double& v : s) v *= 600 / (sum + 0.00001);
        return s;
    };
    const auto s1 = oddPoints(a), s2 = oddPoints(b);
    double index = 0;
    for (std::size_t g = 3; g <= 13; ++g) {
        const bool usable = s1[g] > 2.5 && s1[g] < 100 && s2[g] > 2.5 && s2[g] < 100;
        if (usable) index += std::abs(s2[g + 1] / s2[g] - s1[g + 1] / s1[g]);
    }
    return index / 4;
}

// Every figure of a sample against its standard that a sheet prints.
struct SampleFigures {
    double L = 0, a = 0, b = 0;                        // the standard, D65 and 10 degrees
    double dL = 0, da = 0, db = 0, dC = 0, dH = 0;     // sample minus standard; ΔH signed by the hue angles
    double cmc = 0;                                    // CMC(2:1)
    double strength = 0;                               // K/S sum over 430-670 nm, sample over standard, percent
    double metamerism = 0;                             // D65 to A, the sample corrected by its D65 ratios
    double summedKs = 0, shape = 0;                    // the graph's two figures
    std::map<std::string, double> byIlluminant;        // ΔE*ab under D65, A, TL84, CWF, U3000, C
};

// The figures of `sample` against `standard` under D65 and the 10-degree observer; none
// without the CIE tables.
inline std::optional<SampleFigures> sampleFigures(const colour::Curve& standard, const colour::Curve& sample) {
    SampleFigures f;
    const std::pair<const char*, int16_t> illuminants[6] = {{"D65", colour::IlluminantD65},   {"A", colour::IlluminantA},
                                                            {"TL84", colour::IlluminantTL84}, {"CWF", colour::IlluminantCWF},
                                                            {"U3000", colour::IlluminantU3000}, {"C", colour::IlluminantC}};
    for (const auto& [name, code] : illuminants) {
        const auto s = cieReferenceColour(standard, code), b = cieReferenceColour(sample, code);
        if (!s || !b) return std::nullopt;
        f.byIlluminant[name] = cie76Difference(*s, *b);
    }
    const auto s = cieReferenceColour(standard), b = cieReferenceColour(sample);
    if (!s || !b) return std::nullopt;
    f.L = s->L;
    f.a = s->a;
    f.b = s->b;
    f.dL = b->L - s->L;
    f.da = b->a - s->a;
    f.db = b->b - s->b;
    f.dC = b->C() - s->C();
    const double dE = cie76Difference(*s, *b);
    f.dH = std::sqrt(std::abs(dE * dE - f.dL * f.dL - f.dC * f.dC)) * (b->h() < s->h() ? -1 : 1);
    f.cmc = cmc21Difference(*s, *b);
    double ksStandard = 0, ksSample = 0;
    for (int k = 4; k <= 28; ++k) {
        ksStandard += standard[k] > 0 ? ksOf(standard[k]) : 0;
        ksSample += sample[k] > 0 ? ksOf(sample[k]) : 0;
    }
    f.strength = ksSample / ksStandard * 100;
    // The metamerism index: the sample's X, Y, Z under A times the standard's over the
    // sample's under D65, against the standard under A.
    const auto sa = cieReferenceColour(standard, colour::IlluminantA), ba = cieReferenceColour(sample, colour::IlluminantA);
    if (!sa || !ba) return std::nullopt;
    auto lab = [&](double X, double Y, double Z) {
        const double fx = cie_reference_detail::f(X / ba->Xn), fy = cie_reference_detail::f(Y / 100),
                     fz = cie_reference_detail::f(Z / ba->Zn);
        CieReferenceColour c;
        c.L = 116 * fy - 16;
        c.a = 500 * (fx - fy);
        c.b = 200 * (fy - fz);
        return c;
    };
    f.metamerism = cie76Difference(*sa, lab(ba->X * s->X / b->X, ba->Y * s->Y / b->Y, ba->Z * s->Z / b->Z));
    const auto ns = normalisedKs(standard), nb = normalisedKs(sample);
    for (std::size_t k = 4; k <= 28; ++k) f.summedKs += std::abs(ns[k] - nb[k]);
    f.summedKs /= 100;
    f.shape = curveShapeDifference(ns, nb);
    return f;
}

// The screen colour R, G, B of a CIELAB colour: a chromatic part by hue sector (red 54, yellow
// 100, green 95, blue 45 units of chroma at full), a brightness total from L*, and the grey
// rest shared 1.07 : 1.03 : 1; kept under 255 by scaling, rounded halves to even.
inline std::array<int, 3> screenColour(double L, double a, double b) {
    const double C = std::hypot(a, b);
    double h = std::atan2(b, a) * 57.3;
    if (h < 0) h += 360;
    double t = 0, cmax = 0;
    double R0 = 0, G0 = 0, B0 = 0;
    if (h > 20 && h <= 110) {
        t = (h - 20) / 90;
        cmax = std::nearbyint(54 + 46 * t);
    } else if (h > 110 && h <= 150) {
        t = (h - 110) / 40;
        cmax = std::nearbyint(95 + 5 * (1 - t));
    } else if (h > 150 && h <= 270) {
        t = (h - 150) / 120;
        cmax = std::nearbyint(45 + 50 * (1 - t));
    } else {
        t = h > 270 ? (h - 270) / 110 : (h + 90) / 110;
        cmax = std::nearbyint(45 + 9 * t);
    }
    const double k = std::min(C, cmax) / cmax;
    if (h > 20 && h <= 110) {
        R0 = 255 * k;
        G0 = 255 * t * k;
    } else if (h > 110 && h <= 150) {
        R0 = 255 * (1 - t) * k;
        G0 = 255 * k;
    } else if (h > 150 && h <= 270) {
        G0 = 255 * (1 - t) * k;
        B0 = 255 * t * k;
    } else {
        R0 = 255 * t * k;
        B0 = 255 * (1 - t) * k;
    }
    const double l = std::min(L, 100.0);
    const double f = l > 50 ? 1 + 0.15 * (l - 50) / 30 : 1 - 0.2 * (50 - l) / 50;
    const double g = f * l / 100 * 765 - (R0 + G0 + B0);
    double rgb[3] = {R0 + g * 1.07 / 3.1, G0 + g * 1.03 / 3.1, B0 + g / 3.1};
    const double top = std::max({rgb[0], rgb[1], rgb[2]});
    if (top > 255)
        for (double& v : rgb) v *= 255 / top;
    std::array<int, 3> out{};
    for (std::size_t i = 0; i < 3; ++i) out[i] = std::max(0, static_cast<int>(std::nearbyint(rgb[i])));
    return out;
}

// The whiteness and yellowness indices of a white: CIE whiteness and tint (D65, 10 degrees),
// ASTM whiteness (C, 10 degrees: 3.388 Z - 3 Y), ASTM yellowness (C, 2 degrees).
struct WhitenessFigures {
    double wiCie = 0, twCie = 0, wiAstm = 0, yiAstm = 0;
};

inline std::optional<WhitenessFigures> whitenessFigures(const colour::Curve& white) {
    const auto d65 = cieReferenceColour(white, colour::IlluminantD65, colour::Observer10);
    const auto c10 = cieReferenceColour(white, colour::IlluminantC, colour::Observer10);
    const auto c2 = cieReferenceColour(white, colour::IlluminantC, colour::Observer2);
    if (!d65 || !c10 || !c2) return std::nullopt;
    WhitenessFigures w;
    const double s = d65->X + d65->Y + d65->Z, x = d65->X / s, y = d65->Y / s;
    const double sn = d65->Xn + 100 + d65->Zn, xn = d65->Xn / sn, yn = 100 / sn;
    w.wiCie = d65->Y + 800 * (xn - x) + 1700 * (yn - y);
    w.twCie = 1000 * (xn - x) - 650 * (yn - y);
    w.wiAstm = 3.388 * c10->Z - 3 * c10->Y;
    const double t = c2->X + c2->Y + c2->Z;
    w.yiAstm = 100 * (1.28 * c2->X / t - 1.06 * c2->Z / t) / (c2->Y / t);
    return w;
}

// An AATCC grey-scale grade: the grade interpolated between the scale's entries and the text
// of the nearest entry, for the colour difference D (already weighted by chroma and percent).
struct GreyScaleGrade {
    double grade = 5;
    std::string text;
};

inline GreyScaleGrade greyScaleGrade(double D, bool staining) {
    static const double change[9] = {0, 0.8, 1.7, 2.5, 3.4, 4.8, 6.8, 9.6, 13.6};
    static const double stain[9] = {0, 2.2, 4.3, 6, 8.5, 12, 16, 24, 34.1};
    static const char* const texts[9] = {"  5  ", " 4-5 ", "  4  ", " 3-4 ", "  3  ", " 2-3 ", "  2  ", " 1-2 ", "  1  "};
    const double* T = staining ? stain : change;
    GreyScaleGrade g;
    g.grade = 1;
    for (int k = 1; k < 9; ++k)
        if (D <= T[k]) {
            g.grade = 5 - 0.5 * (k - 1) - (D - T[k - 1]) / (T[k] - T[k - 1]) * 0.5;
            break;
        }
    if (D <= 0) g.grade = 5;
    int best = 0;
    for (int j = 1; j < 9; ++j)
        if (std::abs(T[j] - D) < std::abs(T[best] - D)) best = j;
    g.text = texts[best];
    return g;
}

// The grey-scale grades of `second` against `first` at `percent` (100: the difference as it is):
// the CIE 1976 difference under D65 and 10 degrees, lessened by half the first's chroma in percent.
inline std::optional<std::pair<GreyScaleGrade, GreyScaleGrade>> greyScaleGrades(const colour::Curve& first,
                                                                               const colour::Curve& second, double percent = 100) {
    const auto s = cieReferenceColour(first), b = cieReferenceColour(second);
    if (!s || !b) return std::nullopt;
    const double D = cie76Difference(*s, *b) * (1 - 0.5 * s->C() / 100) * percent / 100;
    return std::pair{greyScaleGrade(D, false), greyScaleGrade(D, true)};
}

}  // namespace tinctor::testing
