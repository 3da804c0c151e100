/*
 * Turns stored dye levels into a screen colour with a readable text colour. The lookups by number
 * and by name first read the dye's header into the shared DyeHeaderBuffer, and the middle level is
 * then chosen from that buffer, so the header read has to come first. A swatch of a single level
 * record needs no header.
 */
#include "engine/dyes/dye_swatch.h"

#include <algorithm>

#include "colour/curve_shape.h"
#include "colour/display_colour.h"
#include "engine/dyes/dye_database.h"
#include "engine/state/working_state.h"

namespace tinctor::engine {

namespace {

void levelSwatch(int32_t record, int16_t material, int16_t& R, int16_t& G, int16_t& B, int16_t& textColour) {
    colour::Curve curve;
    float concentration = 0;
    DyeLevelFile(ReadRecord, record, curve, concentration, material);
    colour::CurveSwatch(curve, R, G, B, textColour);
}

// The swatch of the dye that DyeHeaderBuffer holds (record `dye`): its middle level.
void middleLevelSwatch(int32_t dye, int16_t material, int16_t& R, int16_t& G, int16_t& B, int16_t& textColour) {
    // A level count from the file is trusted only within 0..24, so that the record stays
    // among this dye's own levels.
    const int32_t m = std::clamp<int32_t>(dyeDatabase().DyeHeaderBuffer.validLevels, 0, LevelsPerDye);
    // With 24 valid levels dye 3 reads record 3 x 24 + 12 + 1 = 85, among its own 73..96; with 0
    // it reads 73, not 72, which is the last level of dye 2.
    levelSwatch(dye * LevelsPerDye + m / 2 + 1, material, R, G, B, textColour);
}

}  // namespace

void DyeLevelSwatch(int32_t n, int16_t& R, int16_t& G, int16_t& B, int16_t& textColour) {
    R = G = B = textColour = 0;
    // Records 1..24, the editor's working copy, pass this check.
    if (n <= 0) return;
    // Material 0 selects CurrentMaterial.
    levelSwatch(n, 0, R, G, B, textColour);
}

void DyeSwatchByNumber(int32_t dye, int16_t material, std::string& name, int16_t& R, int16_t& G, int16_t& B,
                       int16_t& textColour) {
    R = G = B = textColour = 0;
    if (dye < 1 || dye > DyesPerMaterial) return;
    int32_t record = dye;
    DyeHeaderFile(ReadRecord, record, "", material);
    name = dyeDatabase().DyeHeaderBuffer.name;
    middleLevelSwatch(dye, material, R, G, B, textColour);
}

void DyeSwatchByDyeName(int16_t material, std::string_view name, int16_t& R, int16_t& G, int16_t& B,
                        int16_t& textColour) {
    R = G = B = textColour = 0;
    int32_t dye = 0;
    DyeHeaderFile(FindByName, dye, name, material);
    // A name not found leaves 0 here, so no level is chosen from a header that is not the dye's.
    if (dye < 1 || dye > DyesPerMaterial) {
        textColour = 7;
        return;
    }
    middleLevelSwatch(dye, material, R, G, B, textColour);
}

void CurveShapeDescriptor(const colour::Curve& curve) { colour::CurveShapeDescriptor(curve, shared().CurveShape); }

}  // namespace tinctor::engine
