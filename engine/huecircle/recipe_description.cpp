// The hue-circle description arithmetic of the colour description workbench.
#include "engine/huecircle/recipe_description.h"

#include <algorithm>
#include <cmath>

#include "colour/depth_scale.h"
#include "colour/hue_circle_difference.h"
#include "colour/hue_circle_model.h"
#include "colour/three_dye_solve.h"
#include "engine/recipes/colour_difference_correction.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_level_choice.h"
#include "engine/dyes/ks_model.h"
#include "engine/records/list_files.h"
#include "engine/recipes/three_band_sums.h"
#include "engine/state/working_state.h"
#include "platform/format_pattern.h"

namespace tinctor::engine {

namespace {
// Only the space character is stripped, not tabs. With b and e as the first and last kept
// positions, the length is e - b + 1: "  AB " gives b = 2, e = 3 and so "AB". Text of nothing but
// spaces becomes empty.
std::string spaceTrimmed(std::string_view s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}
}  // namespace

float limitShownDepth(float D) {
    // Tested before the clamp because std::clamp would hand a NaN straight back. Both infinities
    // also land on the low limit, so plus infinity gives 12 and not 58.
    if (!std::isfinite(D)) return ShownDepthLow;
    return std::clamp(D, ShownDepthLow, ShownDepthHigh);
}

DchPoint recipePoint(const RowYrbTable& table, const DescriptionAmounts& amounts) {
    float Y = 0, R = 0, B = 0;
    for (int r = 1; r <= 9; ++r) {
        const RowStrength& s = table[r];
        // Written as negated "greater than" tests so that a NaN amount or reference skips the row
        // too. This also keeps the division below from having a zero divisor.
        if (!(amounts[r] > 0) || !(s.reference > 0)) continue;
        // An amount of 0.5 against a reference of 2 gives q = 0.25, so a yellow strength of 4 adds
        // 1 to Y.
        const float q = amounts[r] / s.reference;
        Y += q * s.yellow;
        R += q * s.red;
        B += q * s.blue;
    }
    DchPoint p;
    // The depth scale ends at a total of 10: a deeper recipe is the deepest step.
    if (Y + R + B >= 10.0f) p.D = DeepestStep;
    // Mode 1 goes from primaries to the point; strengthsOfPoint uses mode 2 for the way back. The
    // arguments run H, C, D, the reverse of the field order in DchPoint.
    colour::PrimariesToDch(1, Y, R, B, p.H, p.C, p.D);
    return p;
}

RowStrength strengthsOfPoint(float D, float C, float H, float reference) {
    RowStrength s;
    colour::PrimariesToDch(2, s.yellow, s.red, s.blue, H, C, D);
    // The reference is stored unscaled: recipePoint with an amount equal to it gets q = 1 and adds
    // exactly these strengths.
    s.reference = reference;
    return s;
}

DchDataStrengths strengthsFromDchData(const platform::Bounded<std::string, 1, 9>& names, RowYrbTable& table) {
    DchDataStrengths result;
    // Every row is emptied first, so a row skipped below keeps reference 0, which recipePoint
    // leaves out and solveForPoint refuses as a triad row.
    for (int r = 1; r <= 9; ++r) table[r] = RowStrength{};
    for (int r = 1; r <= 9; ++r) {
        const std::string name = spaceTrimmed(names[r]);
        if (name.empty()) continue;
        int32_t record = 0;
        // Mode 7 is the search by name. A name that is not on file still returns true with record
        // 0, so both results have to be tested.
        if (!DchDyeFile(7, record, name) || record < 1) continue;
        // This refers to the shared buffer, where the search leaves the matching record. The next
        // lookup overwrites it, so its values are used up within this pass.
        const DchDyeRecord& d = listFiles().DchDyeBuffer;
        ++result.found;
        // The row is filled even when the record turns out incomplete; only the flags below tell
        // the caller so.
        table[r] = strengthsOfPoint(d.Depth, d.Chroma, d.Hue, d.ReferenceAmount);
        result.complete[static_cast<size_t>(r)] = d.Depth > 0 && d.ReferenceAmount > 0;
        if (!result.complete[static_cast<size_t>(r)]) result.missing = true;
    }
    if (result.found == 0) result.missing = true;
    return result;
}

DchPoint curvePoint(const colour::Curve& curve) {
    WorkingState& s = shared();
    colour::KsCurve ks;
    ReflectanceToKs(curve, ks);
    colour::Curve unit;
    float lowest = 9999;
    for (int i = 1; i <= 31; ++i) {
        // The difference is taken band by band without a floor, so it goes negative where the
        // curve has less K/S than the substrate.
        unit[i] = ks[i] - s.SubstrateKs[i];
        lowest = std::min(lowest, curve[i]);
    }
    float depthConcentration = 0, depth = 0;
    colour::DepthLevel(lowest, depthConcentration, depth);
    float A = 0, B = 0, C = 0, hue = 0, chroma = 0, total = 0;
    // A local copy is passed, so the call cannot change the shared WeightSetNumber through this
    // argument.
    int16_t set = s.WeightSetNumber;
    ThreeBandSums(set, unit, A, B, C);
    colour::PrimariesToHueSaturation(1, A, B, C, hue, chroma, total);
    // Depth comes from the lowest reflectance alone, chroma and hue from the band sums; the sums'
    // total is not used.
    return {depth, chroma, hue};
}

void strengthsFromDyeDatabase(const platform::Bounded<std::string, 1, 9>& codes,
                              const DescriptionAmounts& usedAmounts, RowYrbTable& table) {
    WorkingState& s = shared();
    for (int r = 1; r <= 9; ++r) {
        table[r] = RowStrength{};
        const std::string code = spaceTrimmed(codes[r]);
        if (code.empty()) continue;
        int32_t record = 0;
        // Copied anew for each row, so every lookup starts from CurrentMaterial whatever the
        // previous one did to its argument.
        int16_t material = s.CurrentMaterial;
        if (!DyeHeaderFile(FindByName, record, code, material) || record < 1) continue;
        float reflectance = 0, concentration = 0;
        int16_t level = 0;
        colour::Curve curve;
        // A used amount that is zero, negative or NaN is passed as 0.
        BestDyeLevel(record, usedAmounts[r] > 0 ? usedAmounts[r] : 0.0f, reflectance, curve, concentration, 0, level);
        if (!(concentration > 0)) continue;
        const DchPoint point = curvePoint(curve);
        // The concentration of the chosen level becomes the reference amount, so the strengths
        // stand for that one dyeing and scale from there.
        table[r] = strengthsOfPoint(point.D, point.C, point.H, concentration);
    }
}

std::optional<Triad> triadFromCaption(std::string_view caption) {
    const std::string s = spaceTrimmed(caption);
    if (s.size() != 3) return std::nullopt;
    for (char c : s)
        if (c < '1' || c > '9') return std::nullopt;
    // Subtracting '0' turns a digit into its row number: "157" gives rows 1, 5 and 7.
    return Triad{s[0] - '0', s[1] - '0', s[2] - '0'};
}

bool solveForPoint(const RowYrbTable& table, const DchPoint& target, const Triad& triad,
                   const DescriptionAmounts& usedAmounts, const DescriptionAmounts& levelConcentrations,
                   DescriptionAmounts& out) {
    const int rows[3] = {triad.r1, triad.r2, triad.r3};
    for (int r : rows)
        if (r < 1 || r > 9 || !(table[r].reference > 0)) return false;
    float Y = 0, R = 0, B = 0, D = target.D, C = target.C, H = target.H;
    colour::PrimariesToDch(2, Y, R, B, H, C, D);
    DescriptionAmounts amounts;
    for (int r = 1; r <= 9; ++r) {
        if (r == rows[0] || r == rows[1] || r == rows[2]) continue;
        const RowStrength& s = table[r];
        if (levelConcentrations[r] > 0 && usedAmounts[r] > 0 && s.reference > 0) {
            const float q = usedAmounts[r] / s.reference;
            // What the kept rows already contribute is taken off the target, leaving the triad
            // only the remainder. With Y = 5 and a kept row giving 2, the triad must supply 3. The
            // remainder is not held above zero.
            Y -= q * s.yellow;
            R -= q * s.red;
            B -= q * s.blue;
            amounts[r] = usedAmounts[r];
        }
    }
    colour::ThreeDyeSolve& solve = colour::threeDyeSolve();
    const float rhs[3] = {Y, R, B};
    for (int i = 1; i <= 3; ++i) {
        colour::SolveRow& row = solve.row(i);
        // Column 0 holds the right-hand side and columns 1..3 the three dyes. Row i is the
        // equation for one primary: yellow, red, then blue.
        row[0] = rhs[i - 1];
        for (int j = 1; j <= 3; ++j) {
            const RowStrength& s = table[rows[j - 1]];
            row[j] = i == 1 ? s.yellow : i == 2 ? s.red : s.blue;
        }
        // Unlike the other columns, this one goes by dye: row i holds the reference amount of the
        // i-th triad dye, not something of primary i.
        row[10] = table[rows[i - 1]].reference;
    }
    colour::SolveThreeByThree();
    // The solve leaves the amount of the k-th triad dye in column 4. The workspace is shared, so
    // the amounts are copied out before another solve can replace them.
    for (int k = 0; k < 3; ++k) amounts[rows[k]] = solve.row(k + 1)[4];
    // The caller's variable is written only here, so it is untouched on failure and may be the
    // same object as usedAmounts.
    out = amounts;
    return true;
}

Description describeRecipes(const RowYrbTable& table, const DescriptionAmounts& used,
                            const DescriptionAmounts& adjusted, const colour::DiagramGeometry& geometry) {
    Description d;
    d.used = recipePoint(table, used);
    // Limited before the difference is computed, so the difference belongs to the depths shown: 60
    // and 64 both become 58 and differ by nothing in depth.
    d.used.D = limitShownDepth(d.used.D);
    d.adjusted = recipePoint(table, adjusted);
    d.adjusted.D = limitShownDepth(d.adjusted.D);
    // Clamped before rounding so that the value fits int16_t; 40000 becomes 32767 instead of
    // wrapping.
    const auto cx = static_cast<int16_t>(std::lround(std::clamp(geometry[0], -32768.0f, 32767.0f)));
    const auto cy = static_cast<int16_t>(std::lround(std::clamp(geometry[1], -32768.0f, 32767.0f)));
    d.rimHue = 0;  // any value but -9: the boundary point at its final distance
    colour::SolidBoundarySearch(cx, cy, geometry[2], d.used.H, d.used.C, d.adjusted.H, d.adjusted.C, d.x1, d.y1,
                                d.bx, d.by, d.rimHue);
    if (d.rimHue == colour::HueCircleNoResult) d.bx = d.x1, d.by = d.y1;  // no line beyond the used point
    colour::SolidColourDifference(d.used.H, d.used.C, d.used.D, d.adjusted.H, d.adjusted.C, d.adjusted.D,
                                  d.chromatic, d.depthPart, d.total);
    return d;
}

std::optional<DchPoint> movedPoint(const colour::DiagramGeometry& geometry, const DchPoint& used,
                                   const DchPoint& adjusted, float wantedTotal, float wantedDepth,
                                   float clickedHue) {
    if (clickedHue == colour::HueCircleNoResult || !std::isfinite(clickedHue)) return std::nullopt;
    // The search starts from the adjusted point and changes this copy in place; the caller's point
    // stays as it was.
    DchPoint p = adjusted;
    float T = wantedTotal;
    colour::SolidSearchAtDifference(geometry, used.D, used.C, used.H, p.D, p.C, p.H, T, wantedDepth, clickedHue);
    // The search reports failure through the hue; the finite tests keep a NaN or infinity from
    // reaching the caller as a point.
    if (p.H == colour::HueCircleNoResult || !std::isfinite(p.H) || !std::isfinite(p.C) || !std::isfinite(p.D))
        return std::nullopt;
    return p;
}

std::optional<float> depthAtDifference(float usedDepth, float T) {
    float result = 0;
    colour::SolidDepthAtDifference(usedDepth, T, result);
    if (result == colour::HueCircleNoResult || !std::isfinite(result)) return std::nullopt;
    return result;
}

std::string amountBoxText(float amount) {
    // Zero, negative and NaN amounts all give an empty box; 0.5 gives "0.50000".
    if (!(amount > 0)) return {};
    return platform::formatPattern(amount, "#0.00000");
}

TriadTable rankTriads() {
    WorkingState& s = shared();
    TriadTable table;
    platform::Bounded<int16_t, 0, 33> list;
    list[0] = 0;
    TryCombinationsForHue(list);
    // The list has room for more groups than the table, so the count is cut to the 18 entries that
    // exist.
    const int count = std::clamp<int>(list[0], 0, TriadTableRows);
    for (int r = 1; r <= 12; ++r) s.TriadRows[r] = 0;
    for (int n = 1; n <= count; ++n) {
        const int t = list[n];
        // Each group takes six characters and groups count from 1, so group 3 starts at 12. For t
        // below 1 this value is meaningless, but the test below then skips the group.
        const std::size_t at = static_cast<std::size_t>(6 * (t - 1));
        if (t < 1 || at + 6 > s.TriadCodes.size()) continue;
        // Reads two digits as a row number: "010507" gives 1, 5 and 7. A pair with anything but
        // digits gives 0.
        auto two = [&](std::size_t k) {
            const char a = s.TriadCodes[at + k], b = s.TriadCodes[at + k + 1];
            return (a >= '0' && a <= '9' && b >= '0' && b <= '9') ? (a - '0') * 10 + (b - '0') : 0;
        };
        // Indexed by the groups accepted so far, not by n, so a skipped group leaves no gap.
        TriadEntry& e = table.entries[static_cast<size_t>(table.count)];
        e.rows = Triad{two(0), two(2), two(4)};
        // The solve takes its group from TriadRows 10..12, so these are set before the call. After
        // the loop they still hold the last group solved.
        s.TriadRows[10] = static_cast<int16_t>(e.rows.r1);
        s.TriadRows[11] = static_cast<int16_t>(e.rows.r2);
        s.TriadRows[12] = static_cast<int16_t>(e.rows.r3);
        float smallest = 0;
        SolveThreeDyesMin(smallest);
        const colour::ThreeDyeSolve& solve = colour::threeDyeSolve();
        // Copied at once, since the next group's solve reuses the same workspace.
        e.amount1 = solve.row(1)[4];
        e.amount2 = solve.row(2)[4];
        e.amount3 = solve.row(3)[4];
        e.smallest = smallest;
        ++table.count;
    }
    return table;
}

}  // namespace tinctor::engine
