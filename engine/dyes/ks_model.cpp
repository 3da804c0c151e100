#include "engine/dyes/ks_model.h"

#include <cmath>
#include <memory>

#include "colour/display_colour.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_file_generation.h"
#include "engine/dyes/dye_level_choice.h"
#include "engine/dyes/ks_factor_sets.h"
#include "engine/records/settings_store.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "platform/record_file.h"
#include "platform/rounding.h"

namespace tinctor::engine {

namespace {

// Loads the substrate curve that every unit K/S is taken against.
void loadSubstrate() {
    auto& s = shared();
    int32_t record = s.SubstrateRecord < 1 ? 1 : s.SubstrateRecord;
    float value = 0;
    SubstrateCurve(ReadRecord, record, value, 0);
}

// Finds a dye of CurrentMaterial by name; 0 when not found. DyeHeaderBuffer holds it after.
int32_t findDye(const std::string& name) {
    int32_t record = 0;
    int16_t material = shared().CurrentMaterial;
    DyeHeaderFile(FindByName, record, name, material);
    return record;
}

// Unit K/S of a level curve (its K/S less the substrate's) into row d's slots.
void storeUnitKs(int row, const colour::Curve& levelCurve) {
    auto& s = shared();
    colour::KsCurve levelKs;
    ReflectanceToKs(levelCurve, levelKs);
    for (int i = 1; i <= 31; ++i) s.UnitKsMatrix[31 * row + i] = levelKs[i] - s.SubstrateKs[i];
}

}  // namespace

void LoadKsWeights() {
    auto& w = shared().KsWeights;
    if (!isKsSetNumber(w[32])) {
        const int16_t active = storedActiveKsSet();
        w[32] = active > 0 ? static_cast<float>(active) : 1.0f;
    }
    const auto set = static_cast<int16_t>(platform::toInt32(w[32]));
    KsFactorValues factors;
    ReadKsFactorSet(set, factors);
    for (int32_t i = 1; i <= 31; ++i) w[i] = factors[i];
    w[0] = 1.0f;
}

void ReflectanceToKs(const colour::Curve& curve, colour::KsCurve& ks) {
    auto& w = shared().KsWeights;
    if (w[0] != 1.0f) LoadKsWeights();
    for (int i = 1; i <= 31; ++i) {
        // A point without reflectance is left as it was: weighting it again on every call
        // would grow it without bound.
        if (curve[i] > 0) ks[i] = static_cast<float>(kubelkaMunk(curve[i])) * w[i];
    }
}

void NormaliseCurve(const colour::KsCurve& curve, colour::KsCurve& normalised, float& factor) {
    const colour::KsCurve input = curve;  // the caller may pass one array for both
    double sum = 0;
    int positive = 0;
    for (int i = 1; i <= 31; ++i)
        if (input[i] > 0) {
            sum += input[i];
            ++positive;
        }
    if (sum > 0 && std::isfinite(sum)) factor = static_cast<float>((positive <= 16 ? 500.0 : 1600.0) / sum);
    for (int i = 1; i <= 31; ++i) normalised[i] = input[i] * factor;
}

void BuildKsMatrix() {
    auto& s = shared();
    // The substrate and the dye files are kept open while the dye-file generation is
    // unchanged; a change by another program is looked for once per build.
    KeptDyeFiles& kept = keptDyeFiles();
    kept.checkOutsideChanges();
    const KeptDyeFiles::RootHeld held(kept);  // nothing below lets events through
    if (const platform::RecordFile& substrate = kept.substrate(); substrate.ok()) {
        float value = 0;
        const int32_t record = s.SubstrateRecord < 1 ? 1 : s.SubstrateRecord;
        if (const platform::ConstBytes image = kept.substrateRecord(record); !image.empty())
            substrateFromImage(image, value);
        else
            readSubstrateRecord(substrate, record, value);
    }
    s.UnitKsMatrix[0] = 0;
    ReflectanceToKs(s.StandardReflectance, s.StandardKs);
    if (s.BatchReflectance[3] == 0)
        for (int i = 1; i <= 31; ++i) s.StandardKs[i] -= s.SubstrateKs[i];
    for (int i = 1; i <= 31; ++i) s.UnitKsMatrix[310 + i] = s.StandardKs[i];

    // The rows are looked up one after another with nothing written in between.
    for (int d = 1; d <= 9; ++d) {
        s.ChosenLevels[d] = 0;
        s.RecipeLevelConcentrations[d] = 0;
        for (int i = 1; i <= 31; ++i) s.UnitKsMatrix[31 * d + i] = 0;
        if (s.RecipeDyeNames[d].empty()) continue;
        // The header routine's material: CurrentMaterial, raised to 1.
        int16_t material = s.CurrentMaterial;
        headerMaterial(material);
        const platform::RecordFile& headers = kept.header(material);
        const platform::RecordFile& levels = kept.level(material);
        int32_t dye = 0;
        // The found dye, its header and its levels are kept while the dye files are unchanged.
        if (const KeptDyeFiles::KeptDye* found = kept.dye(material, s.RecipeDyeNames[d]))
            dye = found->record;
        else if (headers.ok())
            findDyeByName(kept.headerPath(), headers, s.RecipeDyeNames[d], dye);
        if (dye <= 0) continue;

        const float requested = s.RecipeConcentrations[d] > 0 ? s.RecipeConcentrations[d] : 0.0f;
        float reflectance = 0, levelConcentration = 0;
        colour::Curve levelCurve;
        int16_t level = 0;
        if (const platform::ConstBytes run = kept.levelRun(material, dye); !run.empty())
            bestDyeLevelInRun(run, dye, requested, reflectance, levelCurve, levelConcentration, level);
        else
            bestDyeLevelIn(levels, dye, requested, reflectance, levelCurve, levelConcentration, level);
        s.RecipeDyeLevels[d] = level;
        if (!(levelConcentration > 0)) continue;

        s.ChosenLevels[d] = s.ChosenLevels[0];
        s.RecipeUnitPrices[d] = dyeDatabase().DyeHeaderBuffer.unitPrice;
        s.RecipeLevelConcentrations[d] = levelConcentration;
        storeUnitKs(d, levelCurve);
        int16_t r = 0, g = 0, b = 0, text = 0;
        colour::CurveSwatch(levelCurve, r, g, b, text);
        s.RecipeDyeSwatches[3 * d - 2] = r;
        s.RecipeDyeSwatches[3 * d - 1] = g;
        s.RecipeDyeSwatches[3 * d] = b;
        s.UnitKsMatrix[0] += 1;
    }
}

void LoadDyeIntoKsMatrix(int16_t row, std::string& name, float concentration, int16_t& red, int16_t& green,
                         int16_t& blue, int16_t& textColour) {
    red = green = blue = 100;
    textColour = 7;
    if (row < 1 || row > 9) {
        name.clear();
        return;
    }
    auto& s = shared();
    loadSubstrate();
    s.RecipeDyeLevels[row] = 0;
    s.RecipeLevelConcentrations[row] = 0;
    for (int i = 1; i <= 31; ++i) s.UnitKsMatrix[31 * row + i] = 0;

    if (const int32_t dye = findDye(name); dye > 0) {
        const float requested = concentration > 0 ? concentration : 0.0f;
        float reflectance = 0, levelConcentration = 0;
        colour::Curve levelCurve;
        int16_t level = 0;
        BestDyeLevel(dye, requested, reflectance, levelCurve, levelConcentration, 0, level);
        if (levelConcentration != 0) {
            s.RecipeDyeLevels[row] = level;
            s.RecipeUnitPrices[row] = dyeDatabase().DyeHeaderBuffer.unitPrice;
            s.RecipeLevelConcentrations[row] = levelConcentration;
            s.RecipeDyeNames[row] = name;
            storeUnitKs(row, levelCurve);
            colour::CurveSwatch(levelCurve, red, green, blue, textColour);
            return;
        }
    }
    s.RecipeLevelConcentrations[row] = 0;
    name.clear();
    s.RecipeDyeNames[row].clear();
    s.RecipeDyeLevels[row] = 0;
}

}  // namespace tinctor::engine
