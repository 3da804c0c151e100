#pragma once
// Comparing two colours given as CIELAB coordinates: the first colour is the reference
// (standard), the second the sample, and every difference is sample minus standard. Hue
// differences are h2 - h1 without a wrap at 0 / 360 degrees.
#include <cstdint>
#include <functional>
#include <string>

#include "colour/curve.h"

namespace tinctor::colour {

// CIE 1976: ΔE*ab with its lightness, chroma and hue components (ΔH negative when h2 < h1).
void LabDifference(float L1, float a1, float b1, float L2, float a2, float b2, float& dL, float& da, float& db,
                   float& C1, float& C2, float& h1, float& h2, float& dC, float& dH, float& dE);

// CMC(2:1), every weight taken from the standard. Outputs in argument order: the standard's
// C* and h, the sample's C* and h, ΔE CMC, ΔL / (2 SL), ΔC / SC, ΔH / SH.
void CmcDifference(float L1, float a1, float b1, float& C1, float& h1, float L2, float a2, float b2, float& C2,
                   float& h2, float& dECmc, float& lightnessTerm, float& chromaTerm, float& hueTerm);

// The single difference a search compares, without the chroma and hue of the sample that it
// does not need: each equals the same output of LabDifference / CmcDifference bit for bit.
// ΔE*ab of the sample (L2, a2, b2) against the standard (L1, a1, b1).
float DeltaEab(float L1, float a1, float b1, float L2, float a2, float b2);
// A standard's CMC(2:1) weights, formed once from its L*, a*, b* and the C* and h that
// ReflectanceToLab (or ChromaHue) gave for them.
struct CmcStandard {
    float L = 0, a = 0, b = 0, C = 0;
    float SL = 0, SC = 0, SH = 0;
};
CmcStandard cmcStandard(float L, float a, float b, float C, float h);
// ΔE CMC(2:1) of the sample (L2, a2, b2) against the standard.
float DeltaECmc(const CmcStandard& standard, float L2, float a2, float b2);

// Caption-table texts of the difference wording.
inline constexpr int32_t TextLighter = 1571;
inline constexpr int32_t TextDarker = 1572;

// Words for a difference, from the caption table in the current language: the hue word of the
// direction of (Δa, Δb), the depth word of ΔL, and "hue , depth" when both exist (else the
// hue word alone).
void DescribeColourDifference(float dL, float da, float db, std::string& hueText, std::string& depthText,
                              std::string& joinedText);

// Text number of the direction word for a direction angle in degrees (0 toward +a*).
int32_t directionTextNumber(float direction);

// Metamerism index of a batch against its standard, D65 to A (10-degree observer): the batch
// corrected by its D65 tristimulus ratios, then ΔE*ab under A. `index` is written only when
// both curves are present with 16 or more positive points and positive X, Y, Z under D65,
// and both tables load. The colorimetric setting in force is the same afterwards.
void MetamerismIndex(const Curve& standard, const Curve& batch, float& index);
// The same with the tables of D65 and A (10 degrees) put in force by `use` (a caller that
// keeps them) instead of loaded; `use` returns whether they are loaded, as a load would.
void MetamerismIndex(const Curve& standard, const Curve& batch, float& index,
                     const std::function<bool(int16_t illuminant)>& use);

// L*, a*, b*, C*, h of a curve under the illuminant `code` and the 10-degree observer
// (observerFlag 1) or the 2-degree observer (any other flag), without disturbing the setting
// in force. Outputs are written only when the curve could be evaluated; returns whether.
bool LabUnderIlluminant(int16_t code, int16_t observerFlag, const Curve& curve, float& L, float& a, float& b,
                        float& C, float& h);

}  // namespace tinctor::colour
