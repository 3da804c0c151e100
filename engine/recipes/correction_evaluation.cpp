// The correction window's evaluation: the dyed sample's strength and absorption multiplier,
// the prediction of the corrected dyeing from the dyed sample's K/S plus the corrections'
// unit K/S, and its colour differences under six illuminants.
#include <cmath>

#include "colour/colour_difference.h"
#include "colour/curve_comparison.h"
#include "engine/recipes/absorption_multiplier.h"
#include "engine/recipes/correction_model.h"
#include "engine/dyes/ks_model.h"
#include "engine/dyes/mixing_kernel.h"
#include "engine/state/working_state.h"

namespace tinctor::engine {

namespace {

float unitKs(int slot, int point) { return shared().UnitKsMatrix[31 * slot + point]; }

bool finitePositive(double v) { return v > 0 && std::isfinite(v); }

}  // namespace

bool dyedSamplePresent() { return shared().BatchReflectance[3] > 0; }

void prepareCurves(CorrectionModel& m) {
    auto& s = shared();
    ReflectanceToKs(s.StandardReflectance, s.StandardKs);
    if (dyedSamplePresent()) {
        ReflectanceToKs(s.BatchReflectance, s.BatchKs);
    } else {
        m.PredictedStrength = 0;
        s.BatchKs.fill(0.0f);
    }
    NormaliseCurve(s.StandardKs, s.NormalizedStandardKs, m.StandardNormFactor);
}

void P2222(CorrectionModel& m) {
    auto& s = shared();
    ReflectanceToKs(s.StandardReflectance, s.StandardKs);
    if (!dyedSamplePresent()) {
        for (int i = 1; i <= 31; ++i) s.StandardKs[i] -= s.SubstrateKs[i];
        s.BatchKs.fill(0.0f);
        m.PredictedStrength = 0;
        m.AbsorptionMultiplierInUse = m.ComputedMultiplier = 1;
        m.DyedStrengthShown = false;
        return;
    }
    ReflectanceToKs(s.BatchReflectance, s.BatchKs);
    double standardSum = 0, sampleSum = 0;
    for (int i = 1; i <= 31; ++i) standardSum += s.StandardKs[i], sampleSum += s.BatchKs[i];
    // Without a positive sum there is no strength and no multiplier: both keep what they had
    // and the strength shows "-".
    if (!finitePositive(standardSum) || !finitePositive(sampleSum)) {
        m.DyedStrengthShown = false;
        return;
    }
    m.DyedStrength = static_cast<float>(100.0 * sampleSum / standardSum);
    m.DyedStrengthShown = true;
    // The figure the main window shows for the same dyeing, by the one routine.
    const double predictedSum = predictedDyeKs(s.DyedConcentrations, s.RecipeLevelConcentrations, s.UnitKsMatrix);
    const std::optional<float> multiplier = absorptionMultiplier(predictedSum, s.BatchKs, s.SubstrateKs);
    if (multiplier) m.AbsorptionMultiplierInUse = m.ComputedMultiplier = *multiplier;
}

InitialFigures P1111(CorrectionModel& m, const platform::Bounded<float, 1, 9>& usedAmounts, bool levelPickMode) {
    auto& s = shared();
    InitialFigures out;
    m.AdditionMultiplier = 1.0f;
    float factor = 0, ownFactor = 0;
    ReflectanceToKs(s.StandardReflectance, s.WorkStandardKs);
    NormaliseCurve(s.WorkStandardKs, s.WorkStandardKsNorm, factor);
    ReflectanceToKs(s.BatchReflectance, s.WorkBatchKs);
    for (int i = 1; i <= 31; ++i) s.WorkBatchKsScaled[i] = s.WorkBatchKs[i] * factor;
    colour::CurveShapeDifference(s.WorkStandardKsNorm, s.WorkBatchKsScaled, out.shapeDifference);
    Curve sampleNorm;
    NormaliseCurve(s.WorkBatchKs, sampleNorm, ownFactor);
    double line = 0;
    for (int i = 1; i <= 31; ++i) line += std::fabs(s.WorkStandardKsNorm[i] - sampleNorm[i]);
    out.lineDifference = static_cast<float>(line / 100.0);

    if (!levelPickMode) {
        for (int slot = 1; slot <= 9; ++slot) s.RecipeConcentrations[slot] = usedAmounts[slot];
        BuildKsMatrix();
    }
    Curve recipeKs;
    for (int slot = 1; slot <= 9; ++slot) {
        const float level = s.RecipeLevelConcentrations[slot];
        if (!(level > 0)) continue;
        for (int i = 1; i <= 31; ++i) recipeKs[i] += usedAmounts[slot] / level * unitKs(slot, i);
    }
    float recipeFactor = 0;
    NormaliseCurve(recipeKs, out.dyedRecipeKs, recipeFactor);
    P2222(m);
    return out;
}

namespace {

const platform::Bounded<float, 0, 32>& loadedKsWeights() {
    auto& factors = shared().KsWeights;
    if (factors[0] != 1.0f) LoadKsWeights();
    return factors;
}

// The weighted K/S sum of a curve; a point without a reflectance counts as the point before it.
double weightedKsSum(const float* weights, const Curve& curve) {
    const float* r = curve.data();
    double k = 0, sum = 0;
    for (int i = 1; i <= 31; ++i) {
        if (r[i] > 0) k = kubelkaMunk(r[i]) * weights[i];
        sum += k;
    }
    return sum;
}

bool strengthOfSums(double standardSum, double predictedSum, float& strength) {
    const double value = 100.0 * predictedSum / standardSum;
    if (!finitePositive(standardSum) || !std::isfinite(value)) return false;
    strength = static_cast<float>(value);
    return true;
}

}  // namespace

bool predictedStrength(const Curve& standard, const Curve& predicted, float& strength) {
    const float* weights = loadedKsWeights().data();
    return strengthOfSums(weightedKsSum(weights, standard), weightedKsSum(weights, predicted), strength);
}

namespace {

// Puts a kept entry's tables in force for `illuminant`, as a load from the unchanged file would.
void putInForce(colour::Colorimetry& c, const IlluminantTables::Entry& e, int16_t illuminant) {
    c.CurrentIlluminant = illuminant;
    c.ColourMatchingX = e.x;
    c.ColourMatchingY = e.y;
    c.ColourMatchingZ = e.z;
    c.IlluminantPower = e.power;
    c.TablesLoaded = e.loaded;
    c.tablesChanged();  // the white sums of the previous illuminant no longer hold
}

// One illuminant's comparison, through the search's cache when it is filled.
void compareUnder(CorrectionModel& m, int which, const Curve& standard, const Curve& predicted, float& chromatic,
                  float& lightness) {
    auto& c = colour::colorimetry();
    const int16_t code = CorrectionIlluminants[which];
    IlluminantTables& t = m.Tables;
    if (t.filled && t.observer == c.CurrentObserver && t.standard == standard) {
        putInForce(c, t.entries[which], code);
        fillCompareVector(t.entries[which].standard, evaluateCurve(predicted), chromatic, lightness);
        return;
    }
    c.CurrentIlluminant = code;
    float X, Y, Z;
    ++m.TableLoads;
    CompareStandardSample(standard, predicted, X, Y, Z, X, Y, Z, chromatic, lightness);
}

// The version of the kept image of the table file the last load came from; 0 when the load
// failed or its image is not kept (a file changed too lately, or the image cache off).
uint64_t loadedImageVersion(bool loaded) {
    const auto& c = colour::colorimetry();
    return loaded && c.TableCache.identity ? c.TableCache.version : 0;
}

}  // namespace

void fillIlluminantTables(CorrectionModel& m) {
    auto& c = colour::colorimetry();
    IlluminantTables& t = m.Tables;
    t.filled = false;
    if (!m.UseTableCache) return;
    const int16_t illuminant = c.CurrentIlluminant;
    const Curve& standard = shared().StandardReflectance;
    // The illuminant in force is loaded as the search leaves it; that one load looks at the
    // file, and the entries of the last search serve again when it found their image.
    const uint64_t inForceImage = loadedImageVersion(colour::loadWeightingTables());
    t.inForce = -1;
    if (inForceImage != 0 && t.imageVersion == inForceImage && t.imageIdentity == c.TableCache.identity &&
        t.observer == c.CurrentObserver && t.standard == standard) {
        t.filled = true;
        return;
    }
    t.observer = c.CurrentObserver;
    t.standard = standard;
    t.strengthReady = false;
    uint64_t image = inForceImage;
    for (int k = 0; k < 6; ++k) {
        c.CurrentIlluminant = CorrectionIlluminants[k];
        ++m.TableLoads;
        IlluminantTables::Entry& e = t.entries[k];
        e.loaded = colour::loadWeightingTables();
        if (loadedImageVersion(e.loaded) != image) image = 0;
        e.x = c.ColourMatchingX;
        e.y = c.ColourMatchingY;
        e.z = c.ColourMatchingZ;
        e.power = c.IlluminantPower;
        e.standard = evaluateCurve(t.standard);
        const colour::ColourCoordinates& l = e.standard.lab;
        e.cmc = colour::cmcStandard(l.L, l.a, l.b, l.C, l.h);
    }
    c.CurrentIlluminant = illuminant;
    if (loadedImageVersion(colour::loadWeightingTables()) != image) image = 0;
    t.imageVersion = image;
    t.imageIdentity = c.TableCache.identity;
    t.filled = true;
}

void dropIlluminantTables(CorrectionModel& m) { m.Tables.filled = false; }

namespace {

// DEP999's figures under the chosen illuminant that a search compares or steps by (ΔE CMC,
// its chromatic part, ΔL*, Δa*, Δb*, the strength), from the search's kept tables: the same
// values as the full comparison gives them. False when the kept tables do not serve (then the
// full evaluation runs).
bool leanFigures(CorrectionModel& m, const Curve& standard, const Curve& predicted) {
    auto& c = colour::colorimetry();
    IlluminantTables& t = m.Tables;
    if (!m.LeanSearchEvaluation || m.DisplayOn != 0 || !t.filled || t.observer != c.CurrentObserver ||
        !(t.standard == standard))
        return false;
    int which = -1;
    for (int k = 0; k < 6; ++k)
        if (CorrectionIlluminants[k] == m.CorrectionIlluminant) which = k;
    if (which < 0) return true;  // no figure belongs to the chosen illuminant
    const IlluminantTables::Entry& e = t.entries[which];
    if (t.inForce != which || t.inForceGeneration != c.TableGeneration) {
        putInForce(c, e, CorrectionIlluminants[which]);
        t.inForce = which;
        t.inForceGeneration = c.TableGeneration;
    }
    float L = 0, a = 0, b = 0;
    const bool both = e.standard.present && colour::isPresent(predicted) && colour::ReflectanceToLabOnly(predicted, L, a, b);
    const colour::ColourCoordinates& sl = e.standard.lab;
    // Without both colours the comparison holds zeros.
    m.ChosenDeltaE = both ? colour::DeltaECmc(e.cmc, L, a, b) : 0.0f;
    m.ChromaticDifference = both ? colour::DeltaECmc(e.cmc, sl.L, a, b) : 0.0f;
    m.DeltaL = both ? L - sl.L : 0.0f;
    m.DeltaA = both ? a - sl.a : 0.0f;
    m.DeltaB = both ? b - sl.b : 0.0f;
    // The standard's side of the strength is formed once for the K/S weights in force.
    const auto& weights = loadedKsWeights();
    if (!t.strengthReady || !(t.strengthWeights == weights)) {
        t.strengthWeights = weights;
        t.standardStrengthSum = weightedKsSum(weights.data(), standard);
        t.strengthReady = true;
    }
    m.PredictedStrengthShown =
        strengthOfSums(t.standardStrengthSum, weightedKsSum(weights.data(), predicted), m.PredictedStrength);
    return true;
}

// The metamerism index with the tables of D65 and A (10 degrees) from the search's kept
// entries instead of two loads from the table file. False when the kept entries do not serve
// (then the routine loads them).
bool keptMetamerismIndex(CorrectionModel& m, const Curve& standard, const Curve& predicted) {
    auto& c = colour::colorimetry();
    const IlluminantTables& t = m.Tables;
    if (!m.UseTableCache || !t.filled || t.observer != colour::Observer10 || c.CurrentObserver != t.observer ||
        !(t.standard == standard))
        return false;
    colour::MetamerismIndex(standard, predicted, m.MetamerismIndexValue, [&c, &t](int16_t illuminant) {
        for (int k = 0; k < 6; ++k) {
            if (CorrectionIlluminants[k] != illuminant) continue;
            c.CurrentObserver = colour::Observer10;
            putInForce(c, t.entries[k], illuminant);
            return t.entries[k].loaded;
        }
        c.CurrentIlluminant = illuminant;
        c.CurrentObserver = colour::Observer10;
        return colour::loadWeightingTables();  // not among the six: loaded as the routine does
    });
    return true;
}

}  // namespace

void DEP999(CorrectionModel& m, const Curve& predicted) {
    const auto& s = shared();
    const Curve& standard = s.StandardReflectance;
    if (!(standard[3] > 0) || !(predicted[3] > 0)) return;
    if (leanFigures(m, standard, predicted)) return;
    const auto& v = sampleEvaluation().CompareVector;
    for (int k = 0; k < 6; ++k) {
        float chromatic = 0, lightness = 0;
        compareUnder(m, k, standard, predicted, chromatic, lightness);
        m.SixDeltaE[k + 1] = v[16];
        if (CorrectionIlluminants[k] != m.CorrectionIlluminant) continue;
        m.ChosenDeltaE = v[20];
        m.ChromaticDifference = chromatic;
        m.LightnessDifference = lightness;
        m.DeltaL = v[11], m.DeltaA = v[12], m.DeltaB = v[13];
        m.PredictedStrengthShown = predictedStrength(standard, predicted, m.PredictedStrength);
    }
    if (m.DisplayOn == 1 && !keptMetamerismIndex(m, standard, predicted))
        colour::MetamerismIndex(standard, predicted, m.MetamerismIndexValue);
}

bool correctionsPredict() {
    if (dyedSamplePresent()) return true;
    const auto& s = shared();
    for (int slot = 1; slot <= 9; ++slot)
        if (s.RecipeConcentrations[slot] != 0 && s.RecipeLevelConcentrations[slot] > 0) return true;
    return false;
}

void evaluateCorrections(CorrectionModel& m) {
    auto& s = shared();
    ++m.Evaluations;
    // The mixture runs on plain arrays (point i at index i): it is the inner loop of the search.
    kernel::MixRows rows;
    for (int slot = 1; slot <= 9; ++slot) {
        const float c = s.RecipeConcentrations[slot], level = s.RecipeLevelConcentrations[slot];
        if (c == 0 || !(level > 0)) continue;
        rows.perUnit[rows.count] = c / level;
        rows.unit[rows.count++] = s.UnitKsMatrix.data() + 31 * slot;
    }
    // Without a dyed sample the prediction is a dyeing of the corrections on the substrate, as
    // the standard is: differences and strength then compare like with like.
    const float* base = dyedSamplePresent() ? s.BatchKs.data() : s.SubstrateKs.data();
    float* best = s.BestMixtureKs.data();
    float* mixture = s.MixtureKs.data();
    kernel::mixture(base, rows, best);
    for (int i = 1; i <= 31; ++i) mixture[i] = best[i] * m.StandardNormFactor;
    float ownFactor = 0;
    NormaliseCurve(s.MixtureKs, s.NormalizedCompareKs, ownFactor);
    m.LineDifference = kernel::absDistance(s.NormalizedCompareKs.data(), s.NormalizedStandardKs.data(), 1, 31) / 100.0f;
    // A point without positive K/S reflects everything (100 %), not nothing.
    m.PredictedReflectance[0] = 0;
    for (int i = 1; i <= 31; ++i) m.PredictedReflectance.data()[i] = 100.0f;
    colour::KsToReflectance(s.BestMixtureKs, m.PredictedReflectance);
    DEP999(m, m.PredictedReflectance);
    if (m.DisplayOn == 1) colour::CurveShapeDifference(s.WorkStandardKsNorm, s.NormalizedCompareKs, m.ShapeFigure);
}

BandMinima P31P31() {
    auto& s = shared();
    BandMinima out;
    for (int slot = 1; slot <= 9; ++slot) {
        if (!(s.RecipeLevelConcentrations[slot] > 0)) continue;
        float top = 0;
        for (int i = 1; i <= 31; ++i)
            if (unitKs(slot, i) > top) top = unitKs(slot, i), out.peakPoint[slot] = i;
    }
    if (!colour::isPresent(s.StandardReflectance)) return out;
    static constexpr int first[3] = {1, 11, 20}, last[3] = {10, 19, 31};
    auto lowest = [](const Curve& c, int from, int to) {
        float value = 9999;
        int point = 0;
        for (int i = from; i <= to; ++i)
            if (c[i] < value) value = c[i], point = i;
        return point;
    };
    const bool sample = dyedSamplePresent();
    for (int b = 0; b < 3; ++b) {
        out.standardPoint[b] = lowest(s.StandardReflectance, first[b], last[b]);
        if (sample) out.samplePoint[b] = lowest(s.BatchReflectance, first[b], last[b]);
        out.differs[b] = out.samplePoint[b] != out.standardPoint[b];
    }
    for (int b = 1; b <= 3; ++b) {
        // A 1 in element 1 is the mark of a recipe sent back to the main window, not a
        // wavelength: it stays until the main window takes it.
        if (b == 1 && s.SharedFlags[1] == 1) continue;
        s.SharedFlags[b] = out.differs[b - 1] ? static_cast<int16_t>(colour::wavelengthOf(out.standardPoint[b - 1])) : 0;
    }
    return out;
}

}  // namespace tinctor::engine
