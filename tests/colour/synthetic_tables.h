#pragma once
// A small weighting-table file for tests that need no published data: smooth colour-matching
// bumps and illuminants whose power differs by code, so that a test can tell which records
// were loaded. Also a double-precision evaluation of the same weighting, written out in the
// test's own terms, to compare the single-precision routine against.
#include <cmath>
#include <vector>

#include "colour/colorimetry.h"
#include "colour/curve.h"
#include "tests/support/temp_root.h"

namespace tinctor::testing {

inline double bump(double nm, double centre, double width) {
    const double t = (nm - centre) / width;
    return std::exp(-t * t / 2);
}

// Record r (1..count) of the synthetic file.
inline colour::WeightingRecord syntheticRecord(int r) {
    colour::WeightingRecord rec;
    const double widen = r >= 4 && r <= 6 ? 1.15 : 1.0;  // the 10-degree set differs from the 2-degree one
    for (int k = 1; k <= colour::WeightingValueCount; ++k) {
        const double nm = colour::weightingWavelength(k);
        double v = 0;
        switch (r) {
            case 1: case 4: v = 1.06 * bump(nm, 599, 38 * widen) + 0.36 * bump(nm, 446, 19 * widen); break;
            case 2: case 5: v = bump(nm, 556, 47 * widen); break;
            case 3: case 6: v = 1.78 * bump(nm, 449, 22 * widen); break;
            default: v = 40.0 + (r - 6) * 3.0 + (r - 6) * 0.2 * (nm - 380) / 10; break;  // illuminant code r - 6
        }
        rec.Values[k] = static_cast<float>(v);
    }
    rec.Name = r <= 6 ? "observer" : "lamp " + std::to_string(r - 6);
    return rec;
}

inline std::vector<uint8_t> syntheticImage(int count) {
    std::vector<uint8_t> image(static_cast<std::size_t>(count) * colour::WeightingRecordBytes);
    for (int r = 1; r <= count; ++r)
        colour::encodeWeightingRecord(
            syntheticRecord(r),
            platform::Bytes(image).subspan(static_cast<std::size_t>(r - 1) * colour::WeightingRecordBytes,
                                           colour::WeightingRecordBytes));
    return image;
}

inline void writeSyntheticTable(int count = 16) {
    std::filesystem::create_directories(colour::weightingTablePath().parent_path());
    writeBytes(colour::weightingTablePath(), syntheticImage(count));
}

struct Lab {
    double X, Y, Z, L, a, b, Xn, Zn;
};

// Weighted sums over the given points in double precision, then CIELAB (CIE 1976, the
// published constants: (24/116)^3 and (29/3)^3).
inline Lab referenceLab(const colour::Curve& curve, const colour::WeightingRecord& x, const colour::WeightingRecord& y,
                        const colour::WeightingRecord& z, const colour::WeightingRecord& s, const std::vector<int>& points) {
    double X = 0, Y = 0, Z = 0, sx = 0, sy = 0, sz = 0;
    for (int k : points) {
        const double R = curve[k], S = s.Values[k + 2];
        X += R * S * x.Values[k + 2] / 100;
        Y += R * S * y.Values[k + 2] / 100;
        Z += R * S * z.Values[k + 2] / 100;
        sx += S * x.Values[k + 2];
        sy += S * y.Values[k + 2];
        sz += S * z.Values[k + 2];
    }
    const double f = 100 / sy;
    Lab o{X * f, Y * f, Z * f, 0, 0, 0, sx * f, sz * f};
    auto F = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    o.L = 116 * F(o.Y / 100) - 16;
    o.a = 500 * (F(o.X / o.Xn) - F(o.Y / 100));
    o.b = 200 * (F(o.Y / 100) - F(o.Z / o.Zn));
    return o;
}

inline std::vector<int> allPoints() {
    std::vector<int> p;
    for (int k = 1; k <= 31; ++k) p.push_back(k);
    return p;
}

}  // namespace tinctor::testing
