// Reflectance to XYZ and CIELAB, chroma and hue, K/S back to reflectance.
#include "colour/colorimetry.h"

#include <cmath>

namespace tinctor::colour {

Colorimetry& colorimetry() {
    static Colorimetry state;
    return state;
}

namespace {

// Degrees per radian as the stored hue angles and tolerances were computed.
constexpr double HueDegreesPerRadian = 57.3;

float sgn(float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; }

// The CIE 1976 companding: the ratio is compared in single precision with 0.008856.
float labF(float t) {
    if (t > 0.008856f) return static_cast<float>(std::cbrt(static_cast<double>(t)));
    return (903.29f * t + 16.0f) / 116.0f;
}

bool allFinite(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

void ChromaHue(float a, float b, float& C, float& h) {
    C = static_cast<float>(std::sqrt(static_cast<double>(a) * a + static_cast<double>(b) * b));
    if (a * b != 0.0f) {
        h = static_cast<float>(180.0 - 90.0 * sgn(b) - HueDegreesPerRadian * std::atan(static_cast<double>(a) / b));
    } else {
        h = 90.0f * (sgn(std::fabs(b)) - sgn(a + b) + 1.0f);
    }
}

void XyzToLab(float X, float Y, float Z, float Xn, float Zn, float& L, float& a, float& b) {
    const float fx = labF(X / Xn);
    const float fy = labF(Y / 100.0f);
    const float fz = labF(Z / Zn);
    L = 116.0f * fy - 16.0f;
    a = 500.0f * (fx - fy);
    b = 200.0f * (fy - fz);
}

namespace {

// ReflectanceToLab's work, with the hue angle formed only when `withHue` (C* is formed either
// way: a chroma beyond the single-precision range makes the colour unusable).
template <bool withHue>
bool reflectanceToLab(const Curve& curve, float& X, float& Y, float& Z, float& L, float& a, float& b, float& C,
                      float& h) {
    Colorimetry& c = colorimetry();
    // Curve point k (1..31) is weighted by value k + 2 of each table record.
    const float* R = curve.data();  // R[k] = point k
    const float* power = c.IlluminantPower.Values.data() + 1;  // power[k] = value k + 2
    const float* xbar = c.ColourMatchingX.Values.data() + 1;
    const float* ybar = c.ColourMatchingY.Values.data() + 1;
    const float* zbar = c.ColourMatchingZ.Values.data() + 1;
    int positive = 0;
    for (int k = 1; k <= 31; ++k)
        if (R[k] > 0.0f) ++positive;
    if (positive <= 15 || !c.TablesLoaded) return false;

    // With 16 to 27 positive points only 400, 420, ..., 700 nm take part.
    const int step = positive >= 28 ? 1 : 2;
    // Every point's weighted terms, formed side by side (the divisions run several at a time);
    // then the terms of the points taking part are summed in point order.
    float tx[32], ty[32], tz[32];
    for (int k = 1; k <= 31; ++k) {
        const float RS = R[k] * power[k];
        tx[k] = RS * xbar[k] / 100.0f;
        ty[k] = RS * ybar[k] / 100.0f;
        tz[k] = RS * zbar[k] / 100.0f;
    }
    float sumX = 0, sumY = 0, sumZ = 0;
    uint32_t pattern = 0;  // bit k: point k took part
    for (int k = 1; k <= 31; k += step) {
        if (!(R[k] > 0.0f)) continue;
        pattern |= 1u << k;
        sumX += tx[k];
        sumY += ty[k];
        sumZ += tz[k];
    }
    // The white sums depend on the tables and the pattern only.
    Colorimetry::WhiteSums& white = c.WhiteSumCache;
    if (!c.UseWhiteSumCache || white.tables != c.TableGeneration || white.pattern != pattern) {
        float sx = 0, sy = 0, sz = 0;
        for (int k = 1; k <= 31; ++k) {
            if (!((pattern >> k) & 1u)) continue;
            const float S = power[k];
            sx += S * xbar[k];
            sy += S * ybar[k];
            sz += S * zbar[k];
        }
        white = {c.TableGeneration, pattern, sx, sy, sz};
    }
    const float sx = white.x, sy = white.y, sz = white.z;
    // A white sum that is not positive means tables that describe no light: no colour.
    if (!(sx > 0.0f) || !(sy > 0.0f) || !(sz > 0.0f)) return false;

    const float f = 100.0f / sy;
    const float nx = sumX * f, ny = sumY * f, nz = sumZ * f;
    const float xn = sx * f, zn = sz * f;
    float l, aa, bb, cc, hh = 0.0f;
    XyzToLab(nx, ny, nz, xn, zn, l, aa, bb);
    if constexpr (withHue) {
        ChromaHue(aa, bb, cc, hh);
    } else {
        // As ChromaHue forms C*; the hue angle of finite a*, b* is always finite.
        cc = static_cast<float>(std::sqrt(static_cast<double>(aa) * aa + static_cast<double>(bb) * bb));
    }
    if (!allFinite({nx, ny, nz, xn, zn, l, aa, bb, cc, hh})) return false;
    X = nx, Y = ny, Z = nz, L = l, a = aa, b = bb, C = cc;
    if constexpr (withHue) h = hh;
    c.WhitePointX = xn;
    c.WhitePointZ = zn;
    return true;
}

}  // namespace

bool ReflectanceToLab(const Curve& curve, float& X, float& Y, float& Z, float& L, float& a, float& b, float& C,
                      float& h) {
    return reflectanceToLab<true>(curve, X, Y, Z, L, a, b, C, h);
}

bool ReflectanceToLabOnly(const Curve& curve, float& L, float& a, float& b) {
    float X, Y, Z, C, unusedHue = 0.0f;
    return reflectanceToLab<false>(curve, X, Y, Z, L, a, b, C, unusedHue);
}

bool ReflectanceToLab(const Curve& curve, ColourCoordinates& o) {
    return ReflectanceToLab(curve, o.X, o.Y, o.Z, o.L, o.a, o.b, o.C, o.h);
}

void KsToReflectance(const KsCurve& ks, Curve& r) {
    for (int k = 1; k <= 31; ++k) {
        const float v = ks[k];
        if (!(v > 0.0f) || !std::isfinite(v)) continue;
        r[k] = static_cast<float>(100.0 + 100.0 * v - 100.0 * std::sqrt(static_cast<double>(v) * v + 2.0 * v));
    }
}

ColorimetricSettingScope::ColorimetricSettingScope() {
    const Colorimetry& c = colorimetry();
    illuminant_ = c.CurrentIlluminant;
    observer_ = c.CurrentObserver;
    x_ = c.ColourMatchingX;
    y_ = c.ColourMatchingY;
    z_ = c.ColourMatchingZ;
    power_ = c.IlluminantPower;
    loaded_ = c.TablesLoaded;
}

ColorimetricSettingScope::~ColorimetricSettingScope() {
    Colorimetry& c = colorimetry();
    c.CurrentIlluminant = illuminant_;
    c.CurrentObserver = observer_;
    c.ColourMatchingX = std::move(x_);
    c.ColourMatchingY = std::move(y_);
    c.ColourMatchingZ = std::move(z_);
    c.IlluminantPower = std::move(power_);
    c.TablesLoaded = loaded_;
    c.tablesChanged();
}

bool ColorimetricSettingScope::use(int16_t illuminant, int16_t observer) {
    Colorimetry& c = colorimetry();
    c.CurrentIlluminant = illuminant;
    c.CurrentObserver = observer;
    return loadWeightingTables();
}

}  // namespace tinctor::colour
