// The workbench's adjustment by colour description (see the header).
#include "engine/huecircle/workbench_description.h"

#include <algorithm>
#include <cmath>

#include "colour/depth_scale.h"
#include "colour/hue_circle_difference.h"
#include "colour/hue_circle_geometry.h"
#include "colour/hue_circle_model.h"
#include "colour/three_dye_solve.h"
#include "engine/dyes/dye_level_lookup.h"
#include "engine/dyes/ks_model.h"
#include "engine/recipes/three_band_sums.h"
#include "engine/state/working_state.h"

namespace tinctor::engine {

using colour::KsCurve;

namespace {

// The weight set is read from the shared state on each call, so strengths that are to be compared
// must be formed under the same WeightSetNumber.
YrbStrengths bandSums(const KsCurve& ks) {
    int16_t set = shared().WeightSetNumber;
    YrbStrengths s;
    ThreeBandSums(set, ks, s.yellow, s.red, s.blue);
    return s;
}

// Whole picture units, halves to even, as the hue-circle drawings place their centres.
int16_t wholeUnits(float v) {
    // Converting a float outside the range of int16_t is undefined, hence the clamp first: 40000
    // gives 32767.
    if (!std::isfinite(v)) return 0;
    return static_cast<int16_t>(std::nearbyint(std::clamp(v, -32768.0f, 32767.0f)));
}

}  // namespace

// Every row is reset before it is looked up, so a reused recipe keeps nothing of an earlier load.
// rowUnitKs is not cleared for skipped rows; their level concentration of 0 is what keeps an old
// curve out of the mixture.
YrbStrengths loadColumnA(LoadedRecipe& recipe, RowUnitKsCurves& rowUnitKs, KsCurve& receivedKs,
                         const platform::Bounded<std::string, 1, 9>& codes, const RowAmounts& amounts) {
    recipe.RowUsable = "000000000";
    for (int r = 1; r <= 9; ++r) {
        recipe.LoadedLevelConcentration[r] = 0;
        recipe.RowStrengths[static_cast<size_t>(r)] = {};
        const float amount = std::isfinite(amounts[r]) ? amounts[r] : 0.0f;
        // Kept even when the row turns out to have no usable dye: evaluateTriple carries such an
        // amount through to its result.
        recipe.LoadedAmount[r] = amount;
        const std::string& code = codes[r];
        if (code.empty() || !(amount > 0)) continue;
        int16_t material = shared().CurrentMaterial;
        colour::Curve levelCurve{};
        // Goes in as the wanted amount and is read back as the concentration of the level found; a
        // value not above 0 leaves the row unusable.
        float concentration = amount;
        FindDyeLevel(material, code, shared().StandardReflectance, levelCurve, concentration, 0);
        if (!(concentration > 0) || !std::isfinite(concentration)) continue;
        recipe.RowUsable[static_cast<size_t>(r - 1)] = '1';
        recipe.LoadedLevelConcentration[r] = concentration;
        KsCurve& unit = rowUnitKs[static_cast<size_t>(r)];
        unit.fill(0.0f);
        ReflectanceToKs(levelCurve, unit);
        recipe.RowStrengths[static_cast<size_t>(r)] = bandSums(unit);
    }
    return mixtureOf(recipe, rowUnitKs, recipe.LoadedAmount, receivedKs);
}

// Also serves for adjusted amounts: the rows' levels stay those chosen at loading, and only the
// shares change.
YrbStrengths mixtureOf(const LoadedRecipe& recipe, const RowUnitKsCurves& rowUnitKs, const RowAmounts& amounts,
                       KsCurve& mixture) {
    mixture.fill(0.0f);
    for (int r = 1; r <= 9; ++r) {
        const float c = recipe.LoadedLevelConcentration[r];
        if (!(c > 0)) continue;
        // Strength is taken as proportional to amount: 3 of a dye whose level stands at 2 adds 1.5
        // times the unit curve.
        const float share = amounts[r] / c;
        for (int i = 1; i <= 31; ++i) mixture[i] += share * rowUnitKs[static_cast<size_t>(r)][i];
    }
    return bandSums(mixture);
}

float standardDepth(const colour::Curve& standardReflectance) {
    // Starts above any real reflectance so that the first point replaces it.
    float smallest = 9999;
    for (int i = 1; i <= 31; ++i)
        if (standardReflectance[i] < smallest) smallest = standardReflectance[i];
    float concentration = 0, level = 0;
    colour::DepthLevel(smallest, concentration, level);
    return level;
}

void hueAndChroma(const YrbStrengths& s, DchPoint& point) {
    // The strengths are copied because the conversion takes its arguments as variables it may set.
    // Only H and C of the point are handed over, so its depth stays as it was.
    float y = s.yellow, r = s.red, b = s.blue, total = 0;
    colour::PrimariesToHueSaturation(1, y, r, b, point.H, point.C, total);
}

// One depth unit is 9 % of S: from 2 to 2.36 is 18 %, a change of +2. A fall of the same size
// gives -2. S is the divisor and must be above 0.
float depthChangeOfSums(float S, float S2) {
    const float a = std::fabs(S - S2) / S * 100.0f / 9.0f;
    return S2 > S ? a : -a;
}

// Undoes depthChangeOfSums: +2 gives 1.18, which takes a sum of 2 to 2.36, and -2 gives 0.82.
float strengthFactorOfDepthChange(float depthChange) {
    const float f = 0.09f * std::fabs(depthChange);
    return depthChange > 0 ? 1 + f : 1 - f;
}

// Works in picture coordinates: the start and the rim point are placed on the circle, the line
// between them is described by an angle and a length from the start, and the search varies only
// that length. Each trial point is turned back into hue and chroma to be measured.
HueChroma moveToTotalDifference(float centre, float radius, const DchPoint& start, float movedDepth, float T,
                                float direction, const std::function<void()>& pump) {
    const int16_t c = wholeUnits(centre);
    float h0 = start.H, c0 = start.C, x0 = 0, y0 = 0;
    colour::DiagramPolar(2, h0, c0, radius, c, c, x0, y0);
    float rimHue = direction, rimChroma = 100, x1 = 0, y1 = 0;
    colour::DiagramPolar(2, rimHue, rimChroma, radius, c, c, x1, y1);
    // The start is rounded to whole units before the line is measured, and trial points are laid
    // off from the same rounded origin. Using the unrounded start in one of the two places would
    // make length L miss the rim point.
    const int16_t ox = wholeUnits(x0), oy = wholeUnits(y0);
    float phi = 0, L = 0;
    colour::DiagramPolar(1, phi, L, radius, ox, oy, x1, y1);

    // Hue and chroma of the point t units from the start along the line. t = 0 is the start
    // itself, t = L the rim point.
    auto at = [&](float t) {
        float p = phi, d = t, qx = 0, qy = 0;
        colour::DiagramPolar(2, p, d, radius, ox, oy, qx, qy);
        HueChroma hc{start.H, 0};
        colour::DiagramPolar(1, hc.H, hc.C, radius, c, c, qx, qy);
        return hc;
    };
    // The depth move is part of the total, so the move along the line only has to supply what the
    // depth change leaves open of T.
    auto error = [&](float t) {
        const HueChroma hc = at(t);
        float chromatic = 0, depthPart = 0, total = 0;
        colour::SolidColourDifference(start.H, start.C, start.D, hc.H, hc.C, movedDepth, chromatic, depthPart, total);
        return std::fabs(T - total);
    };

    // The opening best is so large that for ordinary values of T the first trial is accepted.
    // Afterwards a failed trial goes back to the kept t, halves the step and turns round: if 37
    // improved and 36 did not, 37.5 is tried next.
    float best = std::fabs(T - 999999.0f), step = 1, t = L;
    bool downward = true;
    // Each halving ends a run; the step reaches 0.00001 after 17 halvings, and a run cannot
    // improve more often than the line holds steps, so the cap only guards non-finite input.
    for (int guard = 0; guard < 1000000 && step >= 0.00001f; ++guard) {
        const float kept = t;
        if (downward) {
            // Held at 0 so that the search never passes the start to its other side. A trial that
            // stays at 0 brings no improvement and so ends the run.
            t = std::max(0.0f, t - step);
            const float e = error(t);
            if (e < best) {
                best = e;
                if (pump) pump();
                continue;
            }
            t = kept;
            step /= 2;
            downward = false;
        } else {
            t += step;
            if (t > L) {  // beyond the rim point: not tried
                t = kept;
                step /= 2;
                downward = true;
                continue;
            }
            const float e = error(t);
            if (e < best) {
                best = e;
                if (pump) pump();
                continue;
            }
            t = kept;
            step /= 2;
            downward = true;
        }
    }
    return at(t);
}

YrbStrengths targetStrengths(const DchPoint& start, const DchPoint& moved, float startSum) {
    YrbStrengths share;
    float H = moved.H, C = moved.C, total = 0;
    colour::PrimariesToHueSaturation(2, share.yellow, share.red, share.blue, H, C, total);
    const float sum = startSum * strengthFactorOfDepthChange(moved.D - start.D);
    return {share.yellow * sum, share.red * sum, share.blue * sum};
}

namespace {

// One triple's amounts; false when the solve needs a negative amount.
bool evaluateTriple(const LoadedRecipe& recipe, const std::array<int, 3>& triple, const YrbStrengths& targets,
                    RowAmounts& amounts) {
    // What is left for the triple to supply once the strengths of the kept rows have been taken
    // off.
    YrbStrengths work = targets;
    for (int r = 1; r <= 9; ++r) {
        amounts[r] = 0;
        if (r == triple[0] || r == triple[1] || r == triple[2]) continue;
        const float kept = recipe.LoadedAmount[r];
        if (!(kept > 0)) continue;
        amounts[r] = kept;
        const float c = recipe.LoadedLevelConcentration[r];
        if (!(c > 0)) continue;  // a row without a level keeps its amount but adds no strength
        const YrbStrengths& s = recipe.RowStrengths[static_cast<size_t>(r)];
        // A kept amount of 1 at a level of 2 takes off half of that level's strengths, the same
        // proportion mixtureOf uses.
        work.yellow -= s.yellow * kept / c;
        work.red -= s.red * kept / c;
        work.blue -= s.blue * kept / c;
    }
    auto& solve = colour::threeDyeSolve();
    const float rhs[3] = {work.yellow, work.red, work.blue};
    for (int i = 1; i <= 3; ++i) {
        colour::SolveRow& row = solve.row(i);
        row[0] = rhs[i - 1];
        for (int k = 1; k <= 3; ++k) {
            const YrbStrengths& s = recipe.RowStrengths[static_cast<size_t>(triple[static_cast<size_t>(k - 1)])];
            // Row i is a band and column k a dye of the triple, so each row states that the three
            // dyes together meet that band's remaining target.
            row[k] = i == 1 ? s.yellow : i == 2 ? s.red : s.blue;
        }
        // This place belongs to dye i, not to band i. The level concentration turns multiples of
        // the level's colour into an amount: 1.5 times a level at 2 is 3.
        row[10] = recipe.LoadedLevelConcentration[triple[static_cast<size_t>(i - 1)]];
    }
    colour::SolveThreeByThree();
    for (int k = 1; k <= 3; ++k) {
        const float a = solve.row(k)[4];
        // A negative amount would mean taking dye out, so the triple is dropped. The caller then
        // ignores amounts, which may be partly filled.
        if (a < 0 || !std::isfinite(a)) return false;
        amounts[triple[static_cast<size_t>(k - 1)]] = a;
    }
    return true;
}

// Both curves are normalised, so the sum of the differences over the 31 points judges shape and
// not strength. Lower is closer. bestMixtureKs is overwritten on every call, whether or not the
// candidate wins.
float shapeScore(const LoadedRecipe& recipe, const RowUnitKsCurves& rowUnitKs, const RowAmounts& amounts,
                 const KsCurve& normalizedStandardKs, KsCurve& bestMixtureKs) {
    KsCurve candidate{};
    // Works on a copy, so the caller's amounts stay untouched; the test below also turns a value
    // that is no number into 0.
    RowAmounts positive = amounts;
    for (int r = 1; r <= 9; ++r)
        if (!(positive[r] > 0)) positive[r] = 0;
    mixtureOf(recipe, rowUnitKs, positive, candidate);
    float factor = 0;
    NormaliseCurve(candidate, bestMixtureKs, factor);
    float score = 0;
    for (int i = 1; i <= 31; ++i) score += std::fabs(normalizedStandardKs[i] - bestMixtureKs[i]) / 100.0f;
    return score;
}

}  // namespace

std::optional<KeptThreeDyeResult> solveThreeDyesKept(const LoadedRecipe& recipe, const RowUnitKsCurves& rowUnitKs,
                                                 const KsCurve& normalizedStandardKs, const YrbStrengths& targets,
                                                 KsCurve& bestMixtureKs) {
    std::optional<KeptThreeDyeResult> best;
    // The bounds keep a < b < c, so each set of three rows comes up once, at most 84 in all.
    for (int a = 1; a <= 7; ++a)
        for (int b = a + 1; b <= 8; ++b)
            for (int c = b + 1; c <= 9; ++c) {
                if (!recipe.usable(a) || !recipe.usable(b) || !recipe.usable(c)) continue;
                const std::array<int, 3> triple{a, b, c};
                RowAmounts amounts;
                if (!evaluateTriple(recipe, triple, targets, amounts)) continue;
                const float score = shapeScore(recipe, rowUnitKs, amounts, normalizedStandardKs, bestMixtureKs);
                if (!std::isfinite(score) || score >= 99999) continue;
                // The strict comparison lets the earlier triple stand when scores are equal.
                if (!best || score < best->score) best = KeptThreeDyeResult{amounts, triple, score};
            }
    // The winner once more, so that the best mixture is its own.
    if (best) shapeScore(recipe, rowUnitKs, best->amounts, normalizedStandardKs, bestMixtureKs);
    return best;
}

}  // namespace tinctor::engine
