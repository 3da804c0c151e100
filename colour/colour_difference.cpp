// CIE 1976 and CMC(2:1) differences, their wording, the metamerism index and the evaluation
// of one curve under another illuminant.
#include "colour/colour_difference.h"

#include <cmath>

#include "colour/caption_table.h"
#include "colour/colorimetry.h"

namespace tinctor::colour {
namespace {

// Computes differences between two CIELAB colours, turns a difference into caption words, and
// evaluates curves under other illuminants. The CIE 1976 and CMC routines work only on their
// arguments and share ChromaHue and the CMC weights. The wording goes through the caption table's
// shared state. The last two routines load other weighting tables into the shared colorimetry
// state, so each holds a ColorimetricSettingScope while curves are evaluated.
constexpr float CmcDegreesPerRadian = 57.3f;

float root(float v) { return static_cast<float>(std::sqrt(static_cast<double>(v))); }

}  // namespace

void LabDifference(float L1, float a1, float b1, float L2, float a2, float b2, float& dL, float& da, float& db,
                   float& C1, float& C2, float& h1, float& h2, float& dC, float& dH, float& dE) {
    dL = L2 - L1;
    da = a2 - a1;
    db = b2 - b1;
    const float squares = dL * dL + da * da + db * db;
    dE = squares > 0.0f ? root(squares) : 0.0f;
    ChromaHue(a1, b1, C1, h1);
    ChromaHue(a2, b2, C2, h2);
    dC = C2 - C1;
    // What dE holds beyond lightness and chroma is hue. From (3, 4) to (6, 8) at equal L*, dE and
    // dC are both 5, so dH is 0. Rounding can leave such a remainder slightly below zero, hence
    // the absolute value before the root.
    dH = root(std::fabs(dE * dE - dL * dL - dC * dC));
    if (h2 < h1) dH = -dH;
}

namespace {

// The CMC(2:1) weights of a standard of lightness L1, chroma c1 and hue angle hh1.
void cmcWeights(float L1, float c1, float hh1, float& SL, float& SC, float& SH) {
    // Both bounds exclusive: a standard at exactly 164 or 345 degrees takes the other branch.
    const double T = (hh1 > 164.0f && hh1 < 345.0f)
                         ? 0.56 + std::fabs(0.2 * std::cos((hh1 + 168.0) / CmcDegreesPerRadian))
                         : 0.36 + std::fabs(0.4 * std::cos((hh1 + 35.0) / CmcDegreesPerRadian));
    // The 16 itself takes the constant 0.511; at L1 = 50 the formula gives about 1.088.
    SL = L1 > 16.0f ? 0.040975f * L1 / (1.0f + 0.01765f * L1) : 0.511f;
    SC = 0.0638f * c1 / (1.0f + 0.0131f * c1) + 0.638f;
    const double c14 = static_cast<double>(c1) * c1 * c1 * c1;
    // F runs from 0 for a neutral standard towards 1 for a strong chroma. At c1 = 0, SH therefore
    // equals SC, 0.638, whatever T is, so the meaningless hue of a grey has no effect.
    const double F = std::sqrt(c14 / (c14 + 1900.0));
    SH = static_cast<float>(SC * (F * T + 1.0 - F));
}

}  // namespace

float DeltaEab(float L1, float a1, float b1, float L2, float a2, float b2) {
    const float dL = L2 - L1, da = a2 - a1, db = b2 - b1;
    const float squares = dL * dL + da * da + db * db;
    return squares > 0.0f ? root(squares) : 0.0f;
}

// C and h must belong to a and b, since they are used as given. The hue only shapes SH and is not
// stored.
CmcStandard cmcStandard(float L, float a, float b, float C, float h) {
    CmcStandard s;
    s.L = L, s.a = a, s.b = b, s.C = C;
    cmcWeights(L, C, h, s.SL, s.SC, s.SH);
    return s;
}

float DeltaECmc(const CmcStandard& s, float L2, float a2, float b2) {
    const float dL = L2 - s.L;
    const float da = a2 - s.a, db = b2 - s.b;
    // The sample's C* as ChromaHue forms it; the sign of the hue term (its hue angle) is
    // squared away.
    const float c2 = static_cast<float>(std::sqrt(static_cast<double>(a2) * a2 + static_cast<double>(b2) * b2));
    const float dC = c2 - s.C;
    // Adding and then subtracting dL * dL looks redundant but affects rounding. CmcDifference uses
    // the same expression, and simplifying just one would break their bit-for-bit agreement.
    const float dH2 = (dL * dL + da * da + db * db) - dL * dL - dC * dC;
    const float dH = dH2 > 0.0f ? root(dH2) : 0.0f;
    const float lightnessTerm = dL / (2.0f * s.SL);
    const float chromaTerm = dC / s.SC;
    const float hueTerm = dH / s.SH;
    return root(chromaTerm * chromaTerm + lightnessTerm * lightnessTerm + hueTerm * hueTerm);
}

void CmcDifference(float L1, float a1, float b1, float& C1, float& h1, float L2, float a2, float b2, float& C2,
                   float& h2, float& dECmc, float& lightnessTerm, float& chromaTerm, float& hueTerm) {
    const float dL = L2 - L1;
    const float da = a2 - a1, db = b2 - b1;
    float c1, c2, hh1, hh2;
    ChromaHue(a1, b1, c1, hh1);
    ChromaHue(a2, b2, c2, hh2);
    const float dC = c2 - c1;
    const float dH2 = (dL * dL + da * da + db * db) - dL * dL - dC * dC;
    const float dH = dH2 > 0.0f ? root(dH2) : 0.0f;

    float SL, SC, SH;
    cmcWeights(L1, c1, hh1, SL, SC, SH);

    lightnessTerm = dL / (2.0f * SL);
    chromaTerm = dC / SC;
    hueTerm = dH / SH;
    // The sign is only for the caller; dECmc squares it away.
    if (hh2 - hh1 < 0.0f) hueTerm = -hueTerm;
    dECmc = root(chromaTerm * chromaTerm + lightnessTerm * lightnessTerm + hueTerm * hueTerm);
    C1 = c1, h1 = hh1, C2 = c2, h2 = hh2;
}

int32_t directionTextNumber(float d) {
    // The band around 0 degrees wraps, so it is tested first with "or"; each later test relies on
    // the earlier ones having failed. Upper bounds are inclusive: 15 gives 1577, just above it
    // 1576, and 345 falls through to 1578.
    if (d > 345.0f || d <= 15.0f) return 1577;
    if (d <= 45.0f) return 1576;
    if (d <= 70.0f) return 1575;
    if (d <= 80.0f) return 1574;
    if (d <= 100.0f) return 1573;
    if (d <= 140.0f) return 1584;
    if (d <= 200.0f) return 1583;
    if (d <= 230.0f) return 1582;
    if (d <= 270.0f) return 1581;
    if (d <= 290.0f) return 1580;
    if (d <= 320.0f) return 1579;
    return 1578;
}

void DescribeColourDifference(float dL, float da, float db, std::string& hueText, std::string& depthText,
                              std::string& joinedText) {
    hueText.clear();
    depthText.clear();
    // One axis beyond 0.03 is enough for a hue word; at or below that on both axes the text stays
    // empty.
    if (std::fabs(da) > 0.03f || std::fabs(db) > 0.03f) {
        float length, direction;
        ChromaHue(da, db, length, direction);
        hueText = captionText(directionTextNumber(direction));
    }
    if (dL > 0.5f) depthText = captionText(TextLighter);
    else if (dL < -0.5f) depthText = captionText(TextDarker);
    // A difference in depth alone leaves joinedText empty, so the depth word must then be taken
    // from depthText.
    joinedText = (!hueText.empty() && !depthText.empty()) ? hueText + " , " + depthText : hueText;
}

void MetamerismIndex(const Curve& standard, const Curve& batch, float& index) {
    // The lambda changes the shared setting without restoring it; the overload it is passed to
    // does that through its scope.
    MetamerismIndex(standard, batch, index, [](int16_t illuminant) {
        Colorimetry& c = colorimetry();
        c.CurrentIlluminant = illuminant;
        c.CurrentObserver = Observer10;
        return loadWeightingTables();
    });
}

void MetamerismIndex(const Curve& standard, const Curve& batch, float& index,
                     const std::function<bool(int16_t illuminant)>& use) {
    if (!isPresent(standard) || !isPresent(batch)) return;
    // Must precede the first call of `use`, so that every return below restores the caller's
    // setting.
    ColorimetricSettingScope keep;
    ColourCoordinates s65, b65, sA, bA;
    if (!use(IlluminantD65)) return;
    if (!ReflectanceToLab(standard, s65) || !ReflectanceToLab(batch, b65)) return;
    if (!(b65.X > 0 && b65.Y > 0 && b65.Z > 0 && s65.X > 0 && s65.Y > 0 && s65.Z > 0)) return;
    // A batch Y of 40 against a standard Y of 42 gives 1.05, which then scales the batch's Y under
    // A. The D65 mismatch is thus removed, and what remains comes from the change of illuminant.
    const float rX = s65.X / b65.X, rY = s65.Y / b65.Y, rZ = s65.Z / b65.Z;

    if (!use(IlluminantA)) return;
    if (!ReflectanceToLab(standard, sA)) return;
    // The batch goes last: its evaluation leaves the white point of A over its own points.
    if (!ReflectanceToLab(batch, bA)) return;
    const Colorimetry& c = colorimetry();
    float L, a, b;
    XyzToLab(bA.X * rX, bA.Y * rY, bA.Z * rZ, c.WhitePointX, c.WhitePointZ, L, a, b);

    float dL, da, db, C1, C2, h1, h2, dC, dH, dE;
    LabDifference(sA.L, sA.a, sA.b, L, a, b, dL, da, db, C1, C2, h1, h2, dC, dH, dE);
    if (std::isfinite(dE)) index = dE;
}

bool LabUnderIlluminant(int16_t code, int16_t observerFlag, const Curve& curve, float& L, float& a, float& b,
                        float& C, float& h) {
    // The return value is formed before this scope ends, so the curve is evaluated under the
    // requested tables and the caller's come back afterwards.
    ColorimetricSettingScope keep;
    if (!keep.use(code, observerFlag == 1 ? Observer10 : Observer2)) return false;
    float X, Y, Z;
    return ReflectanceToLab(curve, X, Y, Z, L, a, b, C, h);
}

}  // namespace tinctor::colour
