// The recipe workbench's solve: column A's mixture, the three-phase fit of column B, the
// colour difference of two curves and the figures after a solve, and the quick fit that scores
// a substitute dye.
#include "engine/recipes/conversion_solve.h"

#include <cmath>
#include <utility>

#include "colour/colorimetry.h"
#include "colour/colour_difference.h"
#include "colour/curve_comparison.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_level_lookup.h"
#include "engine/dyes/ks_model.h"
#include "engine/recipes/named_dye_set_solver.h"
#include "engine/state/search_control.h"
#include "engine/state/working_state.h"

namespace tinctor::engine {

using colour::Curve;

namespace {

constexpr float SmallestStep = 0.000001f;

// The weighting tables of an illuminant: within a solve from the model's table set (loaded
// from the file once per illuminant), otherwise from the file.
void loadTablesFor(ConversionModel& m, int16_t illuminant) { m.Tables.use(illuminant); }

// CIE 1976 difference of `second` (converted under the tables in force) against `a`; the
// difference is left as it was when `second` has no colour.
void differenceAgainst(const colour::ColourCoordinates& a, const Curve& second, float& difference) {
    float L, aa, b;
    if (!colour::ReflectanceToLabOnly(second, L, aa, b)) return;
    const float dE = colour::DeltaEab(a.L, a.a, a.b, L, aa, b);
    if (std::isfinite(dE)) difference = dE;
}

// Reflectance of a mixture's K/S. A point whose K/S is not above 0 reflects everything
// (100 %): it never keeps what an earlier trial left there, so every curve, difference and
// objective belongs to the amounts it is computed from.
void mixtureReflectance(const colour::KsCurve& ks, Curve& reflectance) { predictedReflectance(ks, reflectance); }

float parsedFinite(float v) { return std::isfinite(v) ? v : 0.0f; }

// The material of the lookups: CurrentMaterial, at least 1.
int16_t lookupMaterial() {
    auto& s = shared();
    if (s.CurrentMaterial < 1) s.CurrentMaterial = 1;
    return s.CurrentMaterial;
}

// A dye level of `name` (current material) for `concentration` (0: by the target); fills the
// row's unit K/S (level K/S minus the substrate's) and swatch curve. False when not found.
bool setUpRow(ConversionModel& m, const DyeFiles& files, int r, const std::string& name, float concentration,
              int16_t& level) {
    if (name.empty() || name == "E") return false;
    auto& s = shared();
    Curve levelCurve{};
    float c = concentration;
    findDyeLevelIn(files, name, m.ReceivedReflectance, levelCurve, c);
    if (!(c > 0) || !std::isfinite(c) || s.ChosenLevels[0] < 1) return false;
    level = s.ChosenLevels[0];
    s.ChosenLevels[r] = level;
    m.RowLevelConcentration[r] = c;
    m.RowLevelReflectance[static_cast<size_t>(r)] = levelCurve;
    colour::KsCurve ks{};
    ReflectanceToKs(levelCurve, ks);
    for (int i = 1; i <= 31; ++i) m.RowUnitKs[static_cast<size_t>(r)][i] = ks[i] - s.SubstrateKs[i];
    return true;
}

struct Solver {
    Solver(ConversionModel& model, SolveEntry e, SearchCounts& c) : m(model), entry(e), counts(c) {}
    ConversionModel& m;
    SolveEntry entry;
    SearchCounts& counts;
    bool free(int r) const {
        return m.RowInColumnB[r] == 1 && m.RowLevelConcentration[r] > 0 && m.RowLocked[r] == 0 &&
               !(entry == SolveEntry::Window && m.RowAdded[r] == 1);
    }
    // The varied and locked rows of column B, with their levels and unit K/S, and the added
    // dyes' K/S, taken once after the row setup (nothing changes them during the solve).
    // The unit K/S are copied onto the solver's own arrays: there the compiler mixes four
    // points at once (through pointers into the model it mixed one at a time).
    int mixRows[9] = {}, mixCount = 0;
    float mixLevel[9] = {};
    float mixUnit[9][32] = {};
    float mixBase[32] = {};
    void prepareMixture() {
        mixCount = 0;
        for (int r = 1; r <= 9; ++r) {
            if (m.RowInColumnB[r] != 1 || !(m.RowLevelConcentration[r] > 0)) continue;
            if (entry == SolveEntry::Window && m.RowAdded[r] == 1) continue;
            mixRows[mixCount] = r;
            mixLevel[mixCount] = m.RowLevelConcentration[r];
            for (int i = 1; i <= 31; ++i) mixUnit[mixCount][i] = m.RowUnitKs[static_cast<size_t>(r)][i];
            ++mixCount;
        }
        for (int i = 1; i <= 31; ++i) mixBase[i] = entry == SolveEntry::Window ? m.AddedKs[i] : 0.0f;
    }
    // Mixture of column B for the current amounts; returns the K/S mismatch. On plain arrays:
    // this is the solve's inner loop.
    float evaluate() {
        ++counts.shapeEvaluations;
        float k[32];
        for (int i = 1; i <= 31; ++i) k[i] = mixBase[i];
        const float* amounts = m.WorkingAmounts.data();  // row r at r - 1
        for (int n = 0; n < mixCount; ++n) {
            const float share = amounts[mixRows[n] - 1] / mixLevel[n];
            const float* unit = mixUnit[n];
            for (int i = 1; i <= 31; ++i) k[i] += share * unit[i];
        }
        const float* received = m.ReceivedKs.data();
        float* working = m.WorkingKs.data();
        float* scaled = m.WorkingKsScaled.data();
        const float factor = m.ReceivedNormFactor;
        float mismatch = 0, strength = 0;
        for (int i = 1; i <= 31; ++i) {
            working[i] = k[i];
            scaled[i] = k[i] * factor;
            mismatch += std::fabs(received[i] - k[i]);
            strength += k[i];
        }
        m.WorkingStrength = strength;
        return mismatch;
    }
    // Column A's colour of the colour phase: the same curve on the same tables gives the same
    // coordinates, so it is converted again only when the tables in force or the curve changed.
    struct {
        uint64_t tables = 0;
        Curve curve{};
        colour::ColourCoordinates lab;
        bool converted = false;
    } received;
    // cie18 of the working reflectance against column A's.
    float colourObjective(int16_t illuminant, float previous) {
        ++counts.colourEvaluations;
        mixtureReflectance(m.WorkingKs, m.WorkingReflectance);
        const Curve& first = m.ReceivedReflectance;
        if (!(first[3] > 0) || !(m.WorkingReflectance[3] > 0)) return previous;
        loadTablesFor(m, illuminant);
        const uint64_t tables = colour::colorimetry().TableGeneration;
        if (received.tables != tables || !(received.curve == first)) {
            received.converted = colour::ReflectanceToLab(first, received.lab);
            received.tables = tables;
            received.curve = first;
        }
        float d = previous;
        if (received.converted) differenceAgainst(received.lab, m.WorkingReflectance, d);
        return d;
    }
    // A colour trial formed the reflectance of the accepted amounts already; a shape trial's is
    // formed for the window that shows it (settle() forms the phase's last in any case).
    void accepted(bool colourPhase) {
        if (!m.onAccepted) return;
        if (!colourPhase) mixtureReflectance(m.WorkingKs, m.WorkingReflectance);
        m.onAccepted();
    }
    // One trial; true when it lowered the objective (then it is the new reference).
    bool trial(int r, float step, float& reference, bool colourPhase, int16_t illuminant, bool& stop) {
        const float keptAmount = m.WorkingAmounts[r], keptStrength = m.WorkingStrength;
        m.WorkingAmounts[r] = keptAmount + step;
        float objective = evaluate();
        if (!colourPhase && m.onTrialMismatch) m.onTrialMismatch(objective);
        if (colourPhase) objective = colourObjective(illuminant, reference);
        stop = pumpAndTestStop() || stop;
        if (objective < reference) {
            reference = objective;
            accepted(colourPhase);
            return true;
        }
        m.WorkingAmounts[r] = keptAmount;
        m.WorkingStrength = keptStrength;
        return false;
    }
    // The kept amounts evaluated once more, so the figures belong to them.
    void settle() {
        evaluate();
        mixtureReflectance(m.WorkingKs, m.WorkingReflectance);
    }
    void strengthPhase(float& reference, bool& stop) {
        for (float step = 0.5f; step > SmallestStep && !stop; step /= 2) {
            bool gained = true;
            while (gained && !stop) {
                gained = false;
                for (int r = 1; r <= 9 && !stop; ++r) {
                    if (!free(r)) continue;
                    const float signedStep = m.WorkingStrength < m.ReceivedStrength ? step : -step;
                    if (trial(r, signedStep, reference, false, 0, stop)) gained = true;
                }
            }
            stop = pumpAndTestStop() || stop;
        }
        settle();
    }
    void curvePhase(float& reference, bool& stop) {
        for (float step = 0.1f; step > SmallestStep && !stop; step /= 2) {
            bool gained = true;
            while (gained && !stop) {
                gained = false;
                for (int r = 1; r <= 9 && !stop; ++r) {
                    if (!free(r)) continue;
                    for (int walk = 0; walk < MaxRepeatsPerWalk && !stop; ++walk) {
                        if (trial(r, step, reference, false, 0, stop)) {
                            gained = true;
                            continue;
                        }
                        if (trial(r, -step, reference, false, 0, stop)) {
                            gained = true;
                            continue;
                        }
                        break;
                    }
                }
            }
            stop = pumpAndTestStop() || stop;
        }
        settle();
    }
    void colourPhase(int16_t illuminant, bool& stop) {
        float reference = 999;
        reference = colourObjective(illuminant, reference);
        for (float step = 0.1f; step > SmallestStep && !stop; step /= 2) {
            bool gained = true;
            while (gained && !stop) {
                gained = false;
                for (int r = 1; r <= 9 && !stop; ++r) {
                    if (!free(r)) continue;
                    if (trial(r, step, reference, true, illuminant, stop) ||
                        trial(r, -step, reference, true, illuminant, stop))
                        gained = true;
                }
            }
            m.LastStep = step / 2;
            if (m.onStepHalved) m.onStepHalved();
            stop = pumpAndTestStop() || stop;
        }
        settle();
    }
};

// The flags of a solve, cleared on every exit path.
struct SolveFlags {
    ConversionModel& m;
    explicit SolveFlags(ConversionModel& model) : m(model) { m.SolveRunning = m.SolveSearching = 1; }
    ~SolveFlags() { m.SolveRunning = m.SolveSearching = 0; }
};

}  // namespace

void cie18(ConversionModel& m, int16_t illuminant, const Curve& first, const Curve& second, float& difference) {
    if (!(first[3] > 0) || !(second[3] > 0)) return;
    loadTablesFor(m, illuminant);
    colour::ColourCoordinates a;
    if (colour::ReflectanceToLab(first, a)) differenceAgainst(a, second, difference);
}

namespace {

// Column A through the dye files of one series of lookups (the solve's column B goes on in it).
void prepareReceivedRecipeIn(ConversionModel& m, const ConversionRows& rows, const DyeFiles& files) {
    auto& s = shared();
    for (auto& k : m.RowUnitKs) k.fill(0.0f);
    for (int r = 1; r <= 9; ++r) {
        m.RowLevelA[r] = 0;
        s.ChosenLevels[r] = 0;
        m.RowLevelConcentration[r] = 0;
        m.RowLevelReflectance[static_cast<size_t>(r)].fill(0.0f);
        const float amount = parsedFinite(rows.amountA[r]);
        if (rows.codeA[r].empty() || !(amount > 0)) continue;
        int16_t level = 0;
        if (setUpRow(m, files, r, rows.codeA[r], amount, level)) m.RowLevelA[r] = level;
    }
    colour::KsCurve received{};
    for (int r = 1; r <= 9; ++r) {
        if (!(m.RowLevelConcentration[r] > 0)) continue;
        const float share = parsedFinite(rows.amountA[r]) / m.RowLevelConcentration[r];
        for (int i = 1; i <= 31; ++i) received[i] += share * m.RowUnitKs[static_cast<size_t>(r)][i];
    }
    m.ReceivedKs = received;
    mixtureReflectance(m.ReceivedKs, m.ReceivedReflectance);
    m.ReceivedStrength = 0;
    for (int i = 1; i <= 31; ++i)
        if (m.ReceivedReflectance[i] > 0 && m.ReceivedKs[i] > 0) m.ReceivedStrength += m.ReceivedKs[i];
    NormaliseCurve(m.ReceivedKs, m.ReceivedKsNorm, m.ReceivedNormFactor);
}

// The substrate for the current material, then the material of the lookups.
int16_t substrateAndMaterial() {
    int32_t record = shared().CurrentMaterial;
    float unused = 0;
    SubstrateCurve(1, record, unused, 0);
    return lookupMaterial();
}

}  // namespace

void prepareReceivedRecipe(ConversionModel& m, const ConversionRows& rows) {
    const DyeFiles files(substrateAndMaterial());  // one series of lookups: the files opened once
    prepareReceivedRecipeIn(m, rows, files);
}

void checkConversionRows(ConversionModel& m, ConversionRows& rows) {
    for (int r = 1; r <= 9; ++r) {
        const bool noCode = rows.codeA[r].empty();
        if (noCode && rows.amountA[r] > 0) rows.amountA[r] = 0;
        if (noCode || rows.amountA[r] == 0) m.RowLocked[r] = 0;
        if (noCode && !rows.codeB[r].empty() && rows.amountB[r] > 0) m.RowAdded[r] = 1;
    }
}

bool solveConversion(ConversionModel& m, ConversionRows& rows, SolveEntry entry) {
    // Columns A and B in one series of lookups: the dye files named once per solve.
    const DyeFiles files(substrateAndMaterial());
    prepareReceivedRecipeIn(m, rows, files);
    if (!(m.ReceivedStrength > 0)) return false;
    SearchRun run;
    if (!run.acquired()) return false;
    SolveFlags flags(m);
    colour::WeightingTableSetScope tables(m.Tables);
    // A code takes the level of the last column A row with that code, as column A chose it.
    const auto levelsA = m.RowLevelConcentration;
    for (int r = 1; r <= 9; ++r) {
        m.WorkingAmounts[r] = parsedFinite(rows.amountA[r]);
        m.RowInColumnB[r] = 0;
        m.RowLevelB[r] = 0;
        const std::string& code = rows.codeB[r];
        if (code.empty()) continue;
        float start = 0;
        if (entry == SolveEntry::Window) {
            for (int j = 1; j <= 9; ++j)
                if (rows.codeA[j] == code) start = levelsA[j];
        } else if (rows.codeA[r] == code) {
            start = levelsA[r];
        }
        int16_t level = 0;
        if (!setUpRow(m, files, r, code, start, level)) {
            rows.codeB[r].clear();
            rows.amountB[r] = 0;
            if (entry == SolveEntry::Window) m.RowAdded[r] = 0;
            continue;
        }
        m.RowLevelB[r] = level;
        m.RowInColumnB[r] = 1;
    }
    m.AddedKs.fill(0.0f);
    if (entry == SolveEntry::Window) {
        for (int r = 1; r <= 9; ++r) {
            if (m.RowAdded[r] != 1 || m.RowInColumnB[r] != 1 || !(rows.amountB[r] > 0)) continue;
            const float share = rows.amountB[r] / m.RowLevelConcentration[r];
            for (int i = 1; i <= 31; ++i) m.AddedKs[i] += share * m.RowUnitKs[static_cast<size_t>(r)][i];
        }
    }
    Solver solver{m, entry, searchControl().LastCounts};
    solver.prepareMixture();
    // The reference is the mismatch of the starting amounts: no trial is taken that is worse.
    float reference = solver.evaluate();
    mixtureReflectance(m.WorkingKs, m.WorkingReflectance);
    bool stop = false;
    if (m.WorkingStrength / m.ReceivedStrength * 100 < 50) solver.strengthPhase(reference, stop);
    solver.curvePhase(reference, stop);
    cie18(m, m.WorkbenchIlluminant, m.ReceivedReflectance, m.WorkingReflectance, m.IlluminantDifference);
    const int16_t colourIlluminant = entry == SolveEntry::Window ? int16_t{6} : m.WorkbenchIlluminant;
    solver.colourPhase(colourIlluminant, stop);
    colour::MetamerismIndex(m.ReceivedReflectance, m.WorkingReflectance, m.MetamerismIndexValue);
    for (size_t k = 0; k < ConversionIlluminants.size(); ++k)
        cie18(m, ConversionIlluminants[k], m.ReceivedReflectance, m.WorkingReflectance, m.Differences[k]);
    loadTablesFor(m, colour::IlluminantC);
    m.SolveSearching = 0;
    float plot = 0;
    for (int i = 1; i <= 31; ++i) plot += std::fabs(m.ReceivedKsNorm[i] - m.WorkingKsScaled[i]);
    m.PlotMismatch = plot / 100;
    colour::CurveShapeDifference(m.ReceivedKsNorm, m.WorkingKsScaled, m.ShapeDifference);
    for (int r = 1; r <= 9; ++r) {
        if (m.RowInColumnB[r] != 1) {
            rows.amountB[r] = 0;
            continue;
        }
        if (entry == SolveEntry::Window && m.RowAdded[r] == 1) continue;
        rows.amountB[r] = m.WorkingAmounts[r];
    }
    return true;
}

float fitSubstitute(ConversionModel& m, int row, const std::string& name) {
    if (!(m.ReceivedStrength > 0) || row < 1 || row > 9) return 999;
    int16_t level = 0;
    if (!setUpRow(m, DyeFiles(lookupMaterial()), row, name, 0, level)) return 999;
    SearchCounts& counts = searchControl().LastCounts;
    std::array<float, 10> a{};
    // The rows with a dye, their unit K/S copied onto plain arrays of the fit's own (the fit's
    // inner loop: on arrays the compiler sees nothing else write, it mixes four points at once).
    int used[9], count = 0;
    float perUnit[10] = {};
    float units[9][32] = {};
    for (int r = 1; r <= 9; ++r) {
        if (!(m.RowLevelConcentration[r] > 0)) continue;
        used[count] = r;
        perUnit[r] = m.RowLevelConcentration[r];
        for (int i = 1; i <= 31; ++i) units[count][i] = m.RowUnitKs[static_cast<size_t>(r)][i];
        ++count;
    }
    const float* received = m.ReceivedKs.data();
    auto mismatchOf = [&] {
        ++counts.shapeEvaluations;
        float k[32] = {};
        for (int n = 0; n < count; ++n) {
            const float share = a[static_cast<size_t>(used[n])] / perUnit[used[n]];
            const float* unit = units[n];
            for (int i = 1; i <= 31; ++i) k[i] += share * unit[i];
        }
        float mismatch = 0;
        float* working = m.WorkingKs.data();
        for (int i = 1; i <= 31; ++i) {
            working[i] = k[i];
            mismatch += std::fabs(received[i] - k[i]);
        }
        return mismatch;
    };
    float best = 0;
    for (int i = 1; i <= 31; ++i) best += m.ReceivedKs[i];
    for (float step = 0.1f; step > SmallestStep; step /= 2) {
        bool gained = true;
        while (gained) {
            gained = false;
            for (int r = 1; r <= 9; ++r) {
                if (!(m.RowLevelConcentration[r] > 0)) continue;
                float& amount = a[static_cast<size_t>(r)];
                for (int walk = 0; walk < MaxRepeatsPerWalk; ++walk) {
                    const float kept = amount;
                    amount = kept + step;
                    float trial = mismatchOf();
                    if (trial < best) {
                        best = trial;
                        gained = true;
                        continue;
                    }
                    amount = kept - step < 0 ? 0.0f : kept - step;
                    trial = mismatchOf();
                    if (trial < best) {
                        best = trial;
                        gained = true;
                        continue;
                    }
                    amount = kept;
                    break;
                }
            }
        }
        if (searchControl().PumpEvents) searchControl().PumpEvents();
    }
    return best;
}

}  // namespace tinctor::engine
