#include "engine/dyes/ks_model.h"

#include <array>
#include <cmath>
#include <cstring>
#include <memory>

#include "colour/colorimetry.h"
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

namespace {

// The nine dye rows of a build, with everything that build read besides the kept dye files,
// and what it left. A build that reads the same from the same kept files (their
// serial unchanged: no write through the routines, no change by another program seen at the
// check, the same data root, no file opened anew) under the same weighting tables (the dye
// swatches are screen colours) leaves the same again, so it takes the rows
// from here instead of choosing every dye's level anew. The standard's side is formed afresh
// at every build: it may depend on what the state held before.
struct KeptRows {
    bool valid = false;
    uint64_t serial = 0;
    RowMaterials materials;
    Curve substrateKs, standard;
    platform::Bounded<float, 0, 32> weights;
    platform::Bounded<std::string, 1, 9> names;
    platform::Bounded<float, 1, 9> requested;
    // The dye swatches are screen colours under the weighting tables in force.
    bool tablesLoaded = false;
    std::array<platform::Bounded<float, 1, colour::WeightingValueCount>, 4> tables;

    std::array<float, 9 * 31> unitKs{};
    float rowCount = 0;
    platform::Bounded<int16_t, 0, 9> chosenLevels;
    platform::Bounded<float, 1, 9> levelConcentrations, unitPrices;
    platform::Bounded<int16_t, 1, 9> dyeLevels;
    platform::Bounded<int16_t, 1, 27> swatches;
    // Row d's bit: its dye was found (its level written); its level has a concentration (its
    // price and swatch written). What the build does not write keeps what the state held.
    unsigned found = 0, withLevel = 0;
    bool headerRead = false;  // a name was looked up: DyeHeaderBuffer holds the last header
    bool levelChosen = false;  // a level choice ran: ChosenLevels(0) holds its last
    bool levelRead = false;    // a choice read levels: DyeLevelBuffer holds the last read
    DyeHeaderRecord header;
    DyeLevelRecord level;
    uint64_t lastUse = 0;
};

// The rows of the last few builds: a window that builds its rows twice per calculation (the
// names alone, then with the amounts used) finds both.
struct KeptRowSets {
    std::array<KeptRows, 4> sets;
    uint64_t uses = 0;
};

KeptRowSets& keptRowSets() {
    static KeptRowSets kept;
    return kept;
}

int64_t& rowsTaken() {
    static int64_t count = 0;
    return count;
}

template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(a.data(), b.data(), T::size * sizeof(*a.data())) == 0;
}

float requestedAmount(float concentration) { return concentration > 0 ? concentration : 0.0f; }

// Table t of the four a colour evaluation uses (x, y, z, the illuminant's power).
const colour::WeightingRecord& tableInForce(std::size_t t) {
    const colour::Colorimetry& c = colour::colorimetry();
    return t == 0 ? c.ColourMatchingX : t == 1 ? c.ColourMatchingY : t == 2 ? c.ColourMatchingZ : c.IlluminantPower;
}

bool sameTablesInForce(const KeptRows& k) {
    if (k.tablesLoaded != colour::colorimetry().TablesLoaded) return false;
    for (std::size_t t = 0; t < 4; ++t)
        if (!sameBits(k.tables[t], tableInForce(t).Values)) return false;
    return true;
}

// Whether the kept rows were built from what this build reads.
bool keptRowsServe(const KeptRows& k, uint64_t serial, const RowMaterials& materials) {
    const auto& s = shared();
    if (!k.valid || !sameTablesInForce(k) || k.serial != serial || !sameBits(k.materials, materials) ||
        !sameBits(k.substrateKs, s.SubstrateKs) ||
        !sameBits(k.standard, s.StandardReflectance) || !sameBits(k.weights, s.KsWeights))
        return false;
    for (int d = 1; d <= 9; ++d) {
        const float requested = requestedAmount(s.RecipeConcentrations[d]);
        if (k.names[d] != s.RecipeDyeNames[d] || std::memcmp(&k.requested[d], &requested, sizeof requested) != 0)
            return false;
    }
    return true;
}

void restoreRows(const KeptRows& k) {
    auto& s = shared();
    auto& db = dyeDatabase();
    for (int d = 1; d <= 9; ++d) {
        s.ChosenLevels[d] = k.chosenLevels[d];
        s.RecipeLevelConcentrations[d] = k.levelConcentrations[d];
        if (k.found & (1u << d)) s.RecipeDyeLevels[d] = k.dyeLevels[d];
        if (k.withLevel & (1u << d)) {
            s.RecipeUnitPrices[d] = k.unitPrices[d];
            for (int c = 3 * d - 2; c <= 3 * d; ++c) s.RecipeDyeSwatches[c] = k.swatches[c];
        }
    }
    std::memcpy(s.UnitKsMatrix.data() + 32, k.unitKs.data(), sizeof k.unitKs);
    s.UnitKsMatrix[0] = k.rowCount;
    if (k.headerRead) db.DyeHeaderBuffer = k.header;
    if (k.levelChosen) s.ChosenLevels[0] = k.chosenLevels[0];
    if (k.levelRead) db.DyeLevelBuffer = k.level;
}

// The nine rows chosen from the dye files; `k` records what was read and what was left.
void buildRows(KeptDyeFiles& kept, const RowMaterials& materials, KeptRows& k) {
    auto& s = shared();
    k.found = k.withLevel = 0;
    k.headerRead = k.levelChosen = k.levelRead = false;
    // The rows are looked up one after another with nothing written in between.
    for (int d = 1; d <= 9; ++d) {
        s.ChosenLevels[d] = 0;
        s.RecipeLevelConcentrations[d] = 0;
        for (int i = 1; i <= 31; ++i) s.UnitKsMatrix[31 * d + i] = 0;
        if (s.RecipeDyeNames[d].empty()) continue;
        const int16_t material = materials[d];
        const platform::RecordFile& headers = kept.header(material);
        const platform::RecordFile& levels = kept.level(material);
        int32_t dye = 0;
        // The found dye, its header and its levels are kept while the dye files are unchanged.
        if (const KeptDyeFiles::KeptDye* found = kept.dye(material, s.RecipeDyeNames[d])) {
            dye = found->record;
            k.headerRead = true;
        } else if (headers.ok()) {
            findDyeByName(kept.headerPath(), headers, s.RecipeDyeNames[d], dye);
            k.headerRead = true;
        }
        if (dye <= 0) continue;

        const float requested = requestedAmount(s.RecipeConcentrations[d]);
        float reflectance = 0, levelConcentration = 0;
        colour::Curve levelCurve;
        int16_t level = 0;
        if (const platform::ConstBytes run = kept.levelRun(material, dye); !run.empty())
            bestDyeLevelInRun(run, dye, requested, reflectance, levelCurve, levelConcentration, level);
        else
            bestDyeLevelIn(levels, dye, requested, reflectance, levelCurve, levelConcentration, level);
        k.levelChosen = true;
        if (dye <= DyesPerMaterial) k.levelRead = true;  // a choice reads no level of a dye beyond
        k.found |= 1u << d;
        s.RecipeDyeLevels[d] = level;
        if (!(levelConcentration > 0)) continue;

        k.withLevel |= 1u << d;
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

void recordRows(KeptRows& k, uint64_t serial, const RowMaterials& materials) {
    const auto& s = shared();
    const auto& db = dyeDatabase();
    k.serial = serial;
    k.materials = materials;
    k.substrateKs = s.SubstrateKs;
    k.standard = s.StandardReflectance;
    k.weights = s.KsWeights;
    k.tablesLoaded = colour::colorimetry().TablesLoaded;
    for (std::size_t t = 0; t < 4; ++t) k.tables[t] = tableInForce(t).Values;
    for (int d = 1; d <= 9; ++d) {
        k.names[d] = s.RecipeDyeNames[d];
        k.requested[d] = requestedAmount(s.RecipeConcentrations[d]);
        k.levelConcentrations[d] = s.RecipeLevelConcentrations[d];
        k.dyeLevels[d] = s.RecipeDyeLevels[d];
        k.unitPrices[d] = s.RecipeUnitPrices[d];
    }
    k.chosenLevels = s.ChosenLevels;
    k.swatches = s.RecipeDyeSwatches;
    std::memcpy(k.unitKs.data(), s.UnitKsMatrix.data() + 32, sizeof k.unitKs);
    k.rowCount = s.UnitKsMatrix[0];
    if (k.headerRead) k.header = db.DyeHeaderBuffer;
    if (k.levelRead) k.level = db.DyeLevelBuffer;
    k.valid = true;
}

}  // namespace

int64_t keptRowsTaken() { return rowsTaken(); }

void BuildKsMatrix() {
    // The header routine's material: CurrentMaterial, raised to 1, for every row.
    int16_t material = shared().CurrentMaterial;
    headerMaterial(material);
    RowMaterials materials;
    for (int d = 1; d <= 9; ++d) materials[d] = material;
    BuildKsMatrix(materials);
}

void BuildKsMatrix(const RowMaterials& rowMaterials) {
    auto& s = shared();
    // A row without a material of its own (below 1) is looked up in CurrentMaterial.
    RowMaterials materials = rowMaterials;
    for (int d = 1; d <= 9; ++d) headerMaterial(materials[d]);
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

    KeptRowSets& keptSets = keptRowSets();
    const bool keep = kept.enabled && kept.keepRows;
    const uint64_t serial = kept.keptSerial();
    KeptRows* oldest = &keptSets.sets[0];
    for (KeptRows& rows : keptSets.sets) {
        if (keep && keptRowsServe(rows, serial, materials)) {
            restoreRows(rows);
            rows.lastUse = ++keptSets.uses;
            ++rowsTaken();
            return;
        }
        if (rows.lastUse < oldest->lastUse) oldest = &rows;
    }
    // Built anew into the set used longest ago.
    KeptRows& rows = *oldest;
    rows.valid = false;
    buildRows(kept, materials, rows);
    if (!keep) return;
    recordRows(rows, kept.keptSerial(), materials);
    rows.lastUse = ++keptSets.uses;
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
