#include "engine/recipes/named_dye_set_solver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <optional>
#include <string>
#include <unordered_map>

#include "colour/colorimetry.h"
#include "colour/colour_difference.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_file_generation.h"
#include "engine/dyes/dye_level_lookup.h"
#include "engine/dyes/dye_records.h"
#include "engine/dyes/ks_model.h"
#include "engine/state/search_control.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"

namespace tinctor::engine {

using colour::colorimetry;

namespace {

constexpr float NotReached = 999999.0f;
// Passes with one step before it is halved anyway; cycles of one entry within one pass.
constexpr int MaxPassesPerStep = 120;
constexpr int MaxCyclesPerEntry = MaxRepeatsPerWalk;

// The halving rule after every pass: a pass in which no trial was accepted, or the 121st pass
// with one step, halves the step. (Halving on the pass's last trial alone shrinks the step while
// earlier trials still gain, and with dyes of similar curves the search then stalls far from
// the best amounts, at a point that depends on the order of the rows.)
void afterPass(float& step, int& passes, bool anyAccepted) {
    ++passes;
    if (!anyAccepted || passes > MaxPassesPerStep) {
        step /= 2.0f;
        passes = 0;
    }
}

}  // namespace

void predictedReflectance(const KsCurve& ks, Curve& reflectance) {
    reflectance[0] = 0.0f;
    for (int i = 1; i <= 31; ++i) reflectance[i] = 100.0f;
    colour::KsToReflectance(ks, reflectance);
}

void predictedDyeing(const KsCurve& dyesKs, const KsCurve& substrateKs, Curve& reflectance) {
    KsCurve dyeing;
    for (int i = 1; i <= 31; ++i) dyeing[i] = dyesKs[i] + substrateKs[i];
    predictedReflectance(dyeing, reflectance);
}

void dyeKsOfStandard(const Curve& standardKs, const KsCurve& substrateKs, KsCurve& dyesKs) {
    dyesKs[0] = standardKs[0];
    for (int i = 1; i <= 31; ++i) dyesKs[i] = std::max(standardKs[i] - substrateKs[i], 0.0f);
}

void CurveColourDifference(int16_t illuminant, const Curve& curve1, const Curve& curve2, float& difference) {
    detail::ColourObjective(illuminant, curve1).difference(curve2, difference);
}

namespace detail {

void ColourObjective::evaluateStandard() {
    standardOk_ = colour::ReflectanceToLabOnly(standard_, standardL_, standardA_, standardB_);
    evaluatedStandard_ = standard_;
    generation_ = colorimetry().TableGeneration;
}

void ColourObjective::difference(const Curve& curve, float& difference) {
    if (!colour::isPresent(standard_) || !colour::isPresent(curve)) return;
    if (!ready_) {
        colorimetry().CurrentIlluminant = illuminant_;
        colour::loadWeightingTables();
        evaluateStandard();
        ready_ = true;
        recheck_ = false;
    } else if (recheck_) {
        colorimetry().CurrentIlluminant = illuminant_;
        colour::keepOrLoadWeightingTables();
        if (colorimetry().TableGeneration != generation_ || !(evaluatedStandard_ == standard_)) evaluateStandard();
        recheck_ = false;
    }
    float L, a, b;
    if (!standardOk_ || !colour::ReflectanceToLabOnly(curve, L, a, b)) return;
    difference = colour::DeltaEab(standardL_, standardA_, standardB_, L, a, b);
}

void StagedSearch::mixCurrent() {
    rows.count = count;
    for (int r = 0; r < count; ++r) {
        rows.perUnit[r] = amount[r] / level[r];
        rows.unit[r] = unit[r].data();
    }
    mixtureSum = kernel::mixture(nullptr, rows, mixtureKs.data());
    searchControl().LastCounts.rowAdditions += count;
}

namespace {
const float noMixture[kernel::Points + 1] = {};
}

void StagedSearch::startTrials() {
    for (int r = 0; r < count; ++r) perUnit_[r] = amount[r] / level[r];
    kept_[0] = trial_[0] = noMixture;
    keptRows_ = 0;
    counts_ = &searchControl().LastCounts;
    last_ = nullptr;
}

namespace {
// The sum of a mixture as mixture() forms it: over the points in order.
float sumOf(const float* mixed) {
    float sum = 0.0f;
    for (int i = 1; i <= kernel::Points; ++i) sum += mixed[i];
    return sum;
}
}  // namespace

const float* StagedSearch::mixMoved(int r, bool sum) {
    perUnit_[r] = amount[r] / level[r];
    const int first = std::min(r, keptRows_);
    const float* previous = kept_[first];
    counts_->rowAdditions += count - first;
    for (int j = first; j < count; ++j) {
        float* out = buffers_[j][kept_[j + 1] == buffers_[j][0] ? 1 : 0];
        kernel::addRow(previous, perUnit_[j], unit[j].data(), out);
        trial_[j + 1] = previous = out;
    }
    if (sum) mixtureSum = sumOf(previous);
    last_ = previous;
    return previous;
}

void StagedSearch::keepTrial(int r) {
    for (int j = std::min(r, keptRows_); j < count; ++j) kept_[j + 1] = trial_[j + 1];
    keptRows_ = count;
}

bool StagedSearch::shapeStages() {
    SearchCounts& counts = searchControl().LastCounts;
    float E = NotReached, step = 0.2f;
    int passes = 0;
    bool accepted = false, passAccepted = false;
    const bool reuse = mixtureReuse().enabled;
    startTrials();
    bool steering = true;      // stage 1, which steers by the mixture's sum
    bool keptSummed = true;    // mixtureSum is the sum of the kept mixture
    // The trials leave mixtureKs as the last one mixed it, and mixtureSum as the sum of the
    // last one kept.
    auto leaveLastMixture = [&] {
        if (last_) std::memcpy(mixtureKs.data() + 1, last_ + 1, sizeof(float) * kernel::Points);
        if (!keptSummed) mixtureSum = sumOf(kept_[count]);
    };
    // A trial: row r set to `value`, kept when the shape distance falls.
    auto trial = [&](int r, float value) {
        const float before = amount[r], sumBefore = mixtureSum, perUnitBefore = perUnit_[r];
        amount[r] = value;
        const float* mixed = mixtureKs.data();
        if (reuse)
            mixed = mixMoved(r, steering);
        else
            mixCurrent();
        ++counts.shapeEvaluations;
        const float D = kernel::scaledDistance(target.data(), w, mixed);
        accepted = D < E;
        if (accepted) {
            E = D;
            passAccepted = true;
            if (reuse) {
                keepTrial(r);
                keptSummed = steering;
            }
        } else {
            amount[r] = before;
            mixtureSum = sumBefore;
            perUnit_[r] = perUnitBefore;
        }
        return accepted;
    };
    auto down = [&](int r) { return std::max(amount[r] - step, 0.0f); };
    // Entries r < q moved together to `vr` and `vq`, kept when the shape distance falls.
    auto pairTrial = [&](int r, int q, float vr, float vq) {
        const float before = amount[q], perUnitBefore = perUnit_[q];
        amount[q] = vq;
        perUnit_[q] = vq / level[q];  // mixed with row r's move, which mixes the rows after r
        if (trial(r, vr)) return true;
        amount[q] = before;
        perUnit_[q] = perUnitBefore;
        return false;
    };

    // Stage 1: each entry moves towards the standard's strength.
    mixtureSum = 0.0f;
    while (step > 0.012f) {
        passAccepted = false;
        for (int r = 0; r < count; ++r) trial(r, mixtureSum >= targetSum ? down(r) : amount[r] + step);
        afterPass(step, passes, passAccepted);
    }
    // Stage 2: both directions, each entry for as long as it improves. The shape distance is a
    // sum of absolute differences: at its creases no entry may gain alone while two dyes of
    // alike curves still gain by moving together (one for the other, or both), and the search
    // would halve its way down to a point far from the best amounts. So a pass in which no
    // entry gained alone tries the pairs of entries, each by the step, before the step halves.
    passes = 0;
    steering = false;
    static constexpr int pairSigns[4][2] = {{1, -1}, {-1, 1}, {1, 1}, {-1, -1}};
    auto moved = [&](int r, int sign) { return sign > 0 ? amount[r] + step : down(r); };
    while (step > 0.000001f) {
        passAccepted = false;
        for (int r = 0; r < count; ++r)
            for (int cycle = 0; cycle < MaxCyclesPerEntry; ++cycle)
                if (!trial(r, amount[r] + step) && !trial(r, down(r))) break;
        if (!passAccepted)
            for (int r = 0; r < count; ++r)
                for (int q = r + 1; q < count; ++q)
                    for (const auto& sign : pairSigns) pairTrial(r, q, moved(r, sign[0]), moved(q, sign[1]));
        afterPass(step, passes, passAccepted);
        if (pumpAndTestStop()) {
            leaveLastMixture();
            return false;
        }
    }
    leaveLastMixture();
    return true;
}

bool StagedSearch::colourStage(ColourObjective& objective, float& colourDifference) {
    SearchCounts& counts = searchControl().LastCounts;
    float step = 0.02f;
    int passes = 0;
    bool accepted = false, passAccepted = false;
    Curve predicted;
    const bool reuse = mixtureReuse().enabled;
    startTrials();
    auto trial = [&](int r, float value) {
        const float before = amount[r], perUnitBefore = perUnit_[r];
        amount[r] = value;
        if (reuse)
            std::memcpy(mixtureKs.data() + 1, mixMoved(r, false) + 1, sizeof(float) * kernel::Points);
        else
            mixCurrent();
        predictedDyeing(mixtureKs, substrate, predicted);
        ++counts.colourEvaluations;
        float difference = colourDifference;  // unchanged when it cannot be evaluated
        objective.difference(predicted, difference);
        accepted = difference < colourDifference;
        if (accepted) {
            colourDifference = difference;
            passAccepted = true;
            if (reuse) keepTrial(r);
        } else {
            amount[r] = before;
            perUnit_[r] = perUnitBefore;
        }
        return accepted;
    };
    // The trials leave mixtureSum as the sum of the last one mixed.
    auto leaveLastSum = [&] {
        if (reuse && last_) mixtureSum = sumOf(last_);
    };
    while (step > 0.000001f) {
        passAccepted = false;
        for (int r = 0; r < count; ++r)
            if (!trial(r, amount[r] + step)) trial(r, std::max(amount[r] - step, 0.0f));
        afterPass(step, passes, passAccepted);
        if (pumpAndTestStop()) {
            leaveLastSum();
            return false;
        }
        // Window events may have changed the illuminant, the tables or the standard.
        if (searchControl().PumpEvents) objective.forget();
    }
    leaveLastSum();
    return true;
}

}  // namespace detail

namespace {

// What one lookup of a dye answered and left behind, for solves that look the same dye up again.
struct KeptLookup {
    int16_t chosenLevel = 0;
    float concentration = 0.0f;
    Curve levelKs;
    DyeHeaderRecord header;
    DyeLevelRecord level;
};

struct DyeKeepState {
    uint64_t generation = 0;
    std::string dataRoot;
    std::filesystem::path hostRoot;
    int64_t opens = -1;  // the kept dye files' open count: the files looked at are those read
    Curve standard;
    // By material, then name: a recipe's rows may come from several materials.
    std::unordered_map<int16_t, std::unordered_map<std::string, KeptLookup>> dyes;
};
DyeKeepState& dyeKeepState() {
    static DyeKeepState state;
    return state;
}

// Empties the keep unless it belongs to the files, root and standard of now.
void validateKeep(DyeKeepState& k) {
    const WorkingState& s = shared();
    const uint64_t generation = dyeFileGeneration();
    // A file opened anew (another material read meanwhile, say) is not the one whose changes
    // the look for another program's changes covers: the kept answers go with it.
    const int64_t opens = keptDyeFiles().opens();
    if (k.generation == generation && k.opens == opens && k.dataRoot == s.DataRoot &&
        k.standard == s.StandardReflectance && k.hostRoot == platform::rootFolder())
        return;
    k.dyes.clear();
    k.generation = generation;
    k.opens = opens;
    k.dataRoot = s.DataRoot;
    k.standard = s.StandardReflectance;
    k.hostRoot = platform::rootFolder();
}

// The D65 evaluation a shape solve leaves to the end of its series.
struct ShapeSeriesState {
    bool open = false, pending = false;
    Curve standard, predicted;
    std::chrono::steady_clock::time_point lastLook{};
    bool looked = false;
};
ShapeSeriesState& shapeSeries() {
    static ShapeSeriesState state;
    return state;
}

// Has the kept dye files looked at for another program's changes: at every solve, but within a
// series of shape solves (thousands a second) at its first solve and then every 100 ms.
void lookForOutsideChanges() {
    ShapeSeriesState& series = shapeSeries();
    if (series.open) {
        const auto now = std::chrono::steady_clock::now();
        if (series.looked && now - series.lastLook < std::chrono::milliseconds(100)) return;
        series.looked = true;
        series.lastLook = now;
    }
    keptDyeFiles().checkOutsideChanges();
}

// The unit rows of DyeSetNames 1..9, entry d looked up in `materials`[d]: level K/S minus the
// substrate K/S.
void loadRows(detail::StagedSearch& search, const RowMaterials& materials) {
    WorkingState& s = shared();
    detail::SolverDyeKeep& keep = detail::solverDyeKeep();
    DyeKeepState& k = dyeKeepState();
    const bool keeping = keep.enabled && keptDyeFiles().enabled;
    bool checked = false;
    std::optional<DyeFiles> files;  // those of the material last looked up in
    // A kept answer's buffers are written when a lookup in the files follows, or at the end:
    // the buffers then hold what the last lookup left.
    const KeptLookup* pending = nullptr;
    auto flush = [&] {
        if (!pending) return;
        dyeDatabase().DyeHeaderBuffer = pending->header;
        dyeDatabase().DyeLevelBuffer = pending->level;
        pending = nullptr;
    };
    for (int d = 1; d <= 9; ++d) {
        const std::string& name = s.DyeSetNames[d];
        if (name.empty()) continue;
        const int16_t material = materials[d];
        Curve levelKs;
        float concentration = 0.0f;
        const KeptLookup* hit = nullptr;
        if (keeping && name != "E") {
            if (!checked) {
                // A file another program changed since it was opened raises the generation.
                lookForOutsideChanges();
                validateKeep(k);
                checked = true;
            }
            if (auto m = k.dyes.find(material); m != k.dyes.end())
                if (auto it = m->second.find(name); it != m->second.end()) hit = &it->second;
        }
        if (hit) {
            s.ChosenLevels[0] = hit->chosenLevel;
            concentration = hit->concentration;
            levelKs = hit->levelKs;
            pending = hit;
        } else {
            flush();
            if (!files || files->material != material) files.emplace(material);
            Curve levelCurve;
            findDyeLevelIn(*files, name, s.StandardReflectance, levelCurve, concentration);
            ++keep.lookups;
            ReflectanceToKs(levelCurve, levelKs);
            // Kept only when the lookup found the dye and read its level: then it wrote both
            // buffers, and the same lookup writes the same again.
            if (keeping && checked && s.ChosenLevels[0] > 0) {
                validateKeep(k);  // the lookup may have seen another program's change
                KeptLookup& entry = k.dyes[material][name];
                entry.chosenLevel = s.ChosenLevels[0];
                entry.concentration = concentration;
                entry.levelKs = levelKs;
                entry.header = dyeDatabase().DyeHeaderBuffer;
                entry.level = dyeDatabase().DyeLevelBuffer;
            }
        }
        if (!(concentration > 0.0f)) continue;
        const int r = search.count++;
        search.entryOf[r] = d;
        search.level[r] = concentration;
        for (int i = 1; i <= 31; ++i) search.unit[r][i] = levelKs[i] - s.SubstrateKs[i];
    }
    flush();
}

// The rows are searched in the order of their dye names (then of their entries), whatever
// entries the dyes stand in. Near the best recipe of dyes with alike curves the colour
// difference is flat, to within its single-precision rounding, along the directions in which
// the dyes trade for each other; the order of the trials would otherwise decide where in that
// flat the search ends, and the same dyes in other rows would give another recipe.
void searchInNameOrder(detail::StagedSearch& search) {
    const auto& names = shared().DyeSetNames;
    std::array<int, kernel::MaxRows> order{};
    std::iota(order.begin(), order.begin() + search.count, 0);
    std::stable_sort(order.begin(), order.begin() + search.count,
                     [&](int a, int b) { return names[search.entryOf[a]] < names[search.entryOf[b]]; });
    int entryOf[kernel::MaxRows];
    float level[kernel::MaxRows];
    Curve unit[kernel::MaxRows];
    for (int r = 0; r < search.count; ++r) {
        entryOf[r] = search.entryOf[order[r]];
        level[r] = search.level[order[r]];
        unit[r] = search.unit[order[r]];
    }
    for (int r = 0; r < search.count; ++r) {
        search.entryOf[r] = entryOf[r];
        search.level[r] = level[r];
        search.unit[r] = unit[r];
    }
}

void evaluatePending() {
    ShapeSeriesState& series = shapeSeries();
    if (!series.pending) return;
    series.pending = false;
    float unused = 0.0f;
    CurveColourDifference(colour::IlluminantD65, series.standard, series.predicted, unused);
}

// Every entry in CurrentMaterial (raised to 1).
RowMaterials materialInForce() {
    WorkingState& s = shared();
    if (s.CurrentMaterial < 1) s.CurrentMaterial = 1;
    RowMaterials materials;
    for (int d = 1; d <= 9; ++d) materials[d] = s.CurrentMaterial;
    return materials;
}

// `colour`: false for a shape solve (no D65 difference, no colour stage).
void solve(KsCurve& normalisedStandard, KsCurve& mixture, float& difference, float& flag, bool colour,
           const RowMaterials& materials) {
    WorkingState& s = shared();
    // A solve with the flag sets the colour state itself, after what the series left pending.
    if (colour) evaluatePending();
    const bool colourStage = colour && flag == ColourStageRequest;
    if (colourStage) flag = 0.0f;

    detail::StagedSearch search;
    // The D65 difference of the result: loads the tables once for the whole solve (the
    // pump makes it load again after window events).
    detail::ColourObjective objective(colour::IlluminantD65, s.StandardReflectance);
    // The dyes are fitted to what they must add to the substrate: the unit rows have the
    // substrate removed, and so has the target (a point paler than the substrate asks for no dye).
    Curve standardKs, dyesKs;
    ReflectanceToKs(s.StandardReflectance, standardKs);
    search.substrate = s.SubstrateKs;
    dyeKsOfStandard(standardKs, search.substrate, dyesKs);
    for (int i = 1; i <= 31; ++i) search.targetSum += dyesKs[i];
    NormaliseCurve(dyesKs, search.target, search.w);

    loadRows(search, materials);
    searchInNameOrder(search);

    // Without a standard there is nothing to fit: every amount stays 0.
    if (colour::isPresent(s.StandardReflectance) && search.shapeStages() && colour) {
        search.mixCurrent();
        Curve predicted;
        predictedDyeing(search.mixtureKs, search.substrate, predicted);
        float colourDifference = flag;
        objective.difference(predicted, colourDifference);
        flag = colourDifference;
        if (colourStage) search.colourStage(objective, colourDifference);
    }

    for (int d = 1; d <= 9; ++d) s.RecipeConcentrations[d] = 0.0f;
    for (int r = 0; r < search.count; ++r) s.RecipeConcentrations[search.entryOf[r]] = search.amount[r];
    search.mixCurrent();
    float summed = 0.0f;
    for (int i = 1; i <= 31; ++i) {
        normalisedStandard[i] = search.target[i];
        mixture[i] = search.w * search.mixtureKs[i];
        summed += std::fabs(normalisedStandard[i] - mixture[i]);
    }
    difference = summed / 100.0f;
    if (colour) {
        Curve predicted;
        predictedDyeing(search.mixtureKs, search.substrate, predicted);
        objective.difference(predicted, flag);
        return;
    }
    // The colour state a solve with the flag leaves: its result's D65 difference, evaluated
    // when the series ends.
    ShapeSeriesState& series = shapeSeries();
    series.standard = s.StandardReflectance;
    predictedDyeing(search.mixtureKs, search.substrate, series.predicted);
    series.pending = true;
    if (!series.open) evaluatePending();
}

}  // namespace

namespace detail {
// The solver without the running guard, for a search that already holds it.
void solveNamedDyeSetUnguarded(KsCurve& normalisedStandard, KsCurve& mixture, float& difference, float& flag) {
    solve(normalisedStandard, mixture, difference, flag, true, materialInForce());
}

void solveNamedDyeSetUnguarded(KsCurve& normalisedStandard, KsCurve& mixture, float& difference, float& flag,
                               const RowMaterials& materials) {
    RowMaterials own = materials;
    const RowMaterials inForce = materialInForce();
    for (int d = 1; d <= 9; ++d)
        if (own[d] < 1) own[d] = inForce[d];
    solve(normalisedStandard, mixture, difference, flag, true, own);
}

void solveNamedDyeSetShape(KsCurve& normalisedStandard, KsCurve& mixture, float& difference) {
    float unused = 0.0f;
    solve(normalisedStandard, mixture, difference, unused, false, materialInForce());
}

ShapeSolveSeries::ShapeSolveSeries() : outer_(shapeSeries().open) {
    if (outer_) return;
    shapeSeries() = ShapeSeriesState{};
    shapeSeries().open = true;
}

ShapeSolveSeries::~ShapeSolveSeries() {
    if (outer_) return;
    evaluatePending();
    shapeSeries().open = false;
}

SolverDyeKeep& solverDyeKeep() {
    static SolverDyeKeep keep;
    return keep;
}
}  // namespace detail

bool SolveNamedDyeSet(KsCurve& normalisedStandard, KsCurve& mixture, float& difference, float& flag) {
    SearchRun run;
    if (!run.acquired()) return false;
    solve(normalisedStandard, mixture, difference, flag, true, materialInForce());
    return true;
}

}  // namespace tinctor::engine
