#pragma once
// The eight bracketing trials of an adjusted recipe, worked out here from the recipe and the
// hue-circle dye data on disk with the three-primary model written out in the test's own
// terms: the 67-step depth scale (10 x 0.892^(67 - i) - 0.004), the yellow, red and blue
// shares of a hue and chroma, the hue-circle difference (depth 1.3, chroma 0.42), the diagram's
// polar places (hue 0 up, clockwise), and a three-dye solve by Cramer's rule. Trials 1 to 6
// lie at the adjusted depth, one chroma step away towards 0, 60, ... 300 degrees; 7 and 8 one
// depth step lighter and darker. Nothing here calls the program's own hue-circle routines.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace tinctor::testing {

// A hue-circle point: depth step, chroma in percent, hue in degrees.
struct HuePoint {
    double D = 0, C = 0, H = 0;
};

// Yellow, red and blue amounts.
struct Primaries {
    double y = 0, r = 0, b = 0;
};

namespace bracketing_detail {
constexpr double Pi = 3.14159265358979323846;

// The depth scale's amounts v(1..67): v(67) = 10, a(i) = 0.892 a(i + 1) in single precision, v(i) = a(i) - 0.004.
inline std::array<double, 68> depthAmounts() {
    std::array<double, 68> v{};
    float a = 10;
    v[67] = 10;
    for (int i = 66; i >= 1; --i) {
        a = a * 0.892f;
        v[static_cast<std::size_t>(i)] = static_cast<double>(a - 0.004f);
    }
    return v;
}

// The total primary amount at depth step D (linear between steps); 0 below step 1.
inline double totalAt(double D) {
    static const auto v = depthAmounts();
    const int d = static_cast<int>(std::floor(D));
    if (d < 1) return 0;
    if (d >= 67) return 10;
    return v[static_cast<std::size_t>(d)] + (D - d) * (v[static_cast<std::size_t>(d) + 1] - v[static_cast<std::size_t>(d)]);
}

// The depth step of a total primary amount (between v(1) and 10).
inline double depthOf(double total) {
    static const auto v = depthAmounts();
    for (std::size_t j = 2; j <= 67; ++j)
        if (v[j] > total) return static_cast<double>(j - 1) + (total - v[j - 1]) / (v[j] - v[j - 1]);
    return 67;
}

// The three shares (summing to 1) of a hue and chroma: a grey third each less the chroma, the
// chroma divided linearly between the two primaries of the hue's 120-degree sector.
inline Primaries sharesOf(double C, double H) {
    const double g = (1 - C / 100) / 3, k = C / 100;
    Primaries s;
    if (H < 120) s = {1 - H / 120, H / 120, 0};
    else if (H < 240) s = {0, 1 - (H - 120) / 120, (H - 120) / 120};
    else s = {(H - 240) / 120, 0, 1 - (H - 240) / 120};
    return {k * s.y + g, k * s.r + g, k * s.b + g};
}

// The hue and chroma of three amounts: the chroma 1 less three times the smallest share, the
// hue between the two larger primaries (yellow 0, red 120, blue 240).
inline void hueAndChroma(const Primaries& p, double& H, double& C) {
    const double t = p.y + p.r + p.b;
    const double y = p.y / t, r = p.r / t, b = p.b / t;
    if (y <= r && y <= b) {
        C = (1 - 3 * y) * 100;
        H = 120 + 120 * (b - y) / ((r - y) + (b - y));
    } else if (r <= y && r <= b) {
        C = (1 - 3 * r) * 100;
        H = 240 + 120 * (y - r) / ((y - r) + (b - r));
        if (H >= 360) H -= 360;
    } else {
        C = (1 - 3 * b) * 100;
        H = 120 * (r - b) / ((y - b) + (r - b));
    }
}
}  // namespace bracketing_detail

// The amounts of colour of a hue-circle point: the depth scale's total in the point's shares.
inline Primaries primariesAt(const HuePoint& p) {
    const Primaries s = bracketing_detail::sharesOf(p.C, p.H);
    const double t = bracketing_detail::totalAt(p.D);
    return {s.y * t, s.r * t, s.b * t};
}

// The point of a recipe: each row's dye colour (`strengths`, at its reference amount
// `references`) times amount over reference, summed; its depth held within 12 to 58.
inline HuePoint pointOfRecipe(const std::vector<Primaries>& strengths, const std::vector<double>& references,
                              const std::vector<double>& amounts) {
    Primaries sum;
    for (std::size_t r = 0; r < amounts.size(); ++r) {
        const double q = amounts[r] / references[r];
        sum = {sum.y + q * strengths[r].y, sum.r + q * strengths[r].r, sum.b + q * strengths[r].b};
    }
    HuePoint p;
    p.D = std::min(58.0, std::max(12.0, bracketing_detail::depthOf(sum.y + sum.r + sum.b)));
    bracketing_detail::hueAndChroma(sum, p.H, p.C);
    return p;
}

// The amounts of three dyes whose colour is that of `p`: the 3 x 3 system of the dyes'
// colours per unit of reference solved by Cramer's rule.
inline std::vector<double> recipeAt(const std::vector<Primaries>& strengths, const std::vector<double>& references,
                                    const HuePoint& p) {
    const Primaries t = primariesAt(p);
    const auto& s = strengths;
    auto det = [](const Primaries& a, const Primaries& b, const Primaries& c) {
        return a.y * (b.r * c.b - b.b * c.r) - b.y * (a.r * c.b - a.b * c.r) + c.y * (a.r * b.b - a.b * b.r);
    };
    const double d = det(s[0], s[1], s[2]);
    return {det(t, s[1], s[2]) / d * references[0], det(s[0], t, s[2]) / d * references[1],
            det(s[0], s[1], t) / d * references[2]};
}

// A diagram's geometry in twips: centre x, centre y, radius (chroma 100).
struct DiagramPlace {
    double cx = 0, cy = 0, radius = 0;
};

// The eight trial points around `a` at a hue-circle difference `gap`: the depth step the last
// multiple of 0.002 whose difference (1.3 per step unit) stays within the gap, the chroma step
// the first multiple of 0.002 whose difference (0.42 per unit) passes it. The six hue points
// are laid off on the diagram from the adjusted point's place rounded to whole twips, the
// diagram's centre rounded too, as the picture works in twips.
inline std::array<HuePoint, 8> trialPoints(const HuePoint& a, double gap, const DiagramPlace& g) {
    int n = 1;
    while (!(1.3 * n * 0.002 > gap)) ++n;
    const double depthStep = (n - 1) * 0.002;
    int m = 1;
    while (!(0.42 * m * 0.002 > gap)) ++m;
    const double chromaStep = m * 0.002;
    const double cx = std::nearbyint(g.cx), cy = std::nearbyint(g.cy), rad = bracketing_detail::Pi / 180;
    const double x0 = std::nearbyint(cx + a.C / 100 * g.radius * std::sin(a.H * rad));
    const double y0 = std::nearbyint(cy - a.C / 100 * g.radius * std::cos(a.H * rad));
    std::array<HuePoint, 8> points;
    for (int k = 1; k <= 6; ++k) {
        const double angle = (k - 1) * 60 * rad;
        const double x = x0 + chromaStep / 100 * g.radius * std::sin(angle), y = y0 - chromaStep / 100 * g.radius * std::cos(angle);
        double h = std::atan2(x - cx, cy - y) / rad;
        if (h < 0) h += 360;
        points[static_cast<std::size_t>(k - 1)] = {a.D, std::hypot(x - cx, cy - y) / g.radius * 100, h};
    }
    points[6] = {a.D - depthStep, a.C, a.H};
    points[7] = {a.D + depthStep, a.C, a.H};
    return points;
}

// A dye's hue-circle data as stored: its point and reference amount.
struct HueCircleDye {
    HuePoint point;
    double reference = 0;
};

// The first record of the hue-circle dye data file `file` (80-byte records: a 20-character
// code, then D, C, H and the reference amount as little-endian single-precision numbers) whose
// trimmed code is `code`.
inline std::optional<HueCircleDye> hueCircleDyeOnDisk(const std::filesystem::path& file, const std::string& code) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto number = [&](std::size_t at) {
        uint32_t u = 0;
        for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
        float f = 0;
        std::memcpy(&f, &u, sizeof f);
        return static_cast<double>(f);
    };
    for (std::size_t at = 0; at + 80 <= bytes.size(); at += 80) {
        std::string c(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 20);
        c.erase(c.find_last_not_of(' ') + 1);
        c.erase(0, c.find_first_not_of(' ') == std::string::npos ? c.size() : c.find_first_not_of(' '));
        if (!c.empty() && c == code) return HueCircleDye{{number(at + 20), number(at + 24), number(at + 28)}, number(at + 32)};
    }
    return std::nullopt;
}

// The eight trial recipes (trial k's amounts of the three rows in element k - 1) of the
// adjusted recipe `amounts` of three dyes (`dyes`, the solve's three rows) at `gap` on the
// diagram `g`.
inline std::array<std::vector<double>, 8> bracketingTrials(const std::vector<HueCircleDye>& dyes,
                                                           const std::vector<double>& amounts, double gap,
                                                           const DiagramPlace& g) {
    std::vector<Primaries> strengths;
    std::vector<double> references;
    for (const HueCircleDye& d : dyes) {
        strengths.push_back(primariesAt(d.point));
        references.push_back(d.reference);
    }
    const auto points = trialPoints(pointOfRecipe(strengths, references, amounts), gap, g);
    std::array<std::vector<double>, 8> trials;
    for (std::size_t k = 0; k < 8; ++k) trials[k] = recipeAt(strengths, references, points[k]);
    return trials;
}

}  // namespace tinctor::testing
