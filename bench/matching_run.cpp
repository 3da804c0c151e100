// The matching run over 150 candidate dyes beside its floor. The run reads each candidate's
// working level once (kept for the run while no dye file is written), so what it costs beyond
// its arithmetic is the enumeration, the hue filter and the slot placement. The floor repeats
// the per-combination arithmetic the run counted (the three-band solve, the predicted K/S, its
// normalisation and peak, the score) on the same dye data in memory, in the same order.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "colour/curve_comparison.h"
#include "colour/three_dye_solve.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_records.h"
#include "engine/dyes/ks_model.h"
#include "engine/search/matching_dye_list.h"
#include "engine/search/matching_run.h"
#include "engine/dyes/mixing_kernel.h"
#include "engine/state/search_control.h"
#include "engine/recipes/three_band_sums.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "platform/record_file.h"
#include "bench/settled_files.h"
#include "tests/support/temp_root.h"

namespace {
using namespace tinctor;
using namespace tinctor::engine;
using colour::Curve;

// Triples i < j < k of 150 dyes number 150 * 149 * 148 / 6 = 551300, so the work grows with about
// the cube of this value.
constexpr int Dyes = 150;

// K/S of dye d at point p: a base and two absorption bands placed by d.
double dyeKs(int d, int p) {
    // A bell curve: full height at the centre, 1/e of it one width away. For d = 10 the first band
    // has centre 9, width 2.0 and height 1.7, the second centre 7, width 4.0 and height 0.8. The
    // remainders by 31 keep every centre within points 1 to 31.
    auto band = [&](double centre, double width, double height) {
        const double z = (p - centre) / width;
        return height * std::exp(-z * z);
    };
    return 0.04 + band(1 + (d * 7) % 31, 2.0 + d % 5, 0.5 + (d % 7) * 0.4) +
           band(1 + (d * 13) % 31, 3.0 + d % 3, 0.2 + (d % 4) * 0.3);
}
// Kubelka-Munk solved for reflectance: K/S 0 gives 100 percent, K/S 0.5 gives 100 * (1.5 - 1.118)
// = 38.2.
double percentOfKs(double ks) { return 100.0 * (1 + ks - std::sqrt(ks * ks + 2 * ks)); }

// Stored level curve of dye d (hundredths of a percent, as on file).
Curve levelCurve(int d) {
    Curve c;
    // Rounded here so that the floor, which calls this function too, starts from the same values
    // as the level records.
    for (int p = 1; p <= 31; ++p) c[p] = std::nearbyint(percentOfKs(dyeKs(d, p)) * 100) / 100;
    return c;
}

// Writes into the data root, so the caller must already hold its TempRoot. The resets come first
// because they would undo the settings made below them.
void setUp(int16_t scoreMode) {
    auto& s = shared();
    s.reset();
    matchRunWindow().reset();
    searchControl().reset();
    s.DataRoot = "D:\\BENCH";
    s.CurrentMaterial = 1;
    s.KsWeights.fill(1.0f);
    s.WeightSetNumber = 1;
    platform::makeFolders("D:\\BENCH\\vrl");
    platform::RecordFile header(dyeHeaderPath(1), blankHeaderImage());
    platform::RecordFile levels(dyeLevelPath(1), blankLevelImage());
    std::vector<uint8_t> himage(DyeHeaderRecord::Size), limage(DyeLevelRecord::Size);
    for (int d = 1; d <= Dyes; ++d) {
        DyeLevelRecord l;
        l.reflectance = levelCurve(d);
        l.concentration = 1.0f;
        encodeLevel(l, limage);
        // Dyes lie 24 records apart: dye 1 is written at 25, dye 150 at 3601. One level each, in
        // step with validLevels = 1.
        levels.write(d * 24 + 1, limage);
        DyeHeaderRecord h;
        h.name = "Dye " + std::to_string(d);
        // Taken from the curve just written, so that the header's summary and hue point agree with
        // the level record.
        const LowestPoint low = lowestPoint(l.reflectance);
        h.levelSummary[1] = low.value;
        h.huePoint = low.point;
        h.validLevels = 1;
        encodeHeader(h, himage);
        header.write(d, himage);
    }
    // The standard is mixed from candidates 10, 50 and 90, so a close match exists among the
    // triples.
    for (int p = 1; p <= 31; ++p)
        s.StandardReflectance[p] = static_cast<float>(percentOfKs(0.6 * dyeKs(10, p) + 0.3 * dyeKs(50, p) + dyeKs(90, p)));
    int16_t count = -1;
    GET111(1, count);
    s.CandidateDyeList[0] = count;
    matchRunWindow().ScoreMode = scoreMode;
    matchRunWindow().ClassLimit = -1;
    matchRunWindow().ReferenceDepth = 20;
}

void MatchingRun(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    setUp(static_cast<int16_t>(state.range(0)));
    bench::settleDataFiles(root.path());
    MatchRunOutcome out;
    for (auto _ : state) out = VRLPRINT();
    state.counters["evaluated"] = static_cast<double>(out.evaluated);
    state.counters["stored"] = out.stored;
}
BENCHMARK(MatchingRun)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

// The counted evaluations as bare arithmetic: the same triples in the same order.
void MatchingRunFloor(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    const int16_t mode = static_cast<int16_t>(state.range(0));
    setUp(mode);
    bench::settleDataFiles(root.path());
    // One untimed run supplies the number of triples the loops below must stop at.
    const int64_t evaluations = VRLPRINT().evaluated;
    struct Dye {
        Curve ks;
        float bands[3];
    };
    // One element more than the dyes, so that dye numbers from 1 serve as indexes; element 0 stays
    // unused.
    std::vector<Dye> dyes(Dyes + 1);
    for (int d = 1; d <= Dyes; ++d) {
        const Curve r = levelCurve(d);
        for (int p = 1; p <= 31; ++p) dyes[d].ks[p] = static_cast<float>(kubelkaMunk(r[p]));
        int16_t set = 0;
        ThreeBandSums(set, dyes[d].ks, dyes[d].bands[0], dyes[d].bands[1], dyes[d].bands[2]);
    }
    Curve standardKs, standardNorm, predicted, predictedNorm;
    matchStandardKs(shared().StandardReflectance, standardKs);
    float factor = 0;
    NormaliseCurve(standardKs, standardNorm, factor);
    const int16_t standardPeak = firstPeakPoint(standardNorm);
    auto& solve = colour::threeDyeSolve();
    int16_t set = 0;
    // Slot 0 of each row takes the standard's sum for one band, slots 1 to 3 the dyes' sums for
    // that band. It is filled once, so the loops rely on each solve leaving it unchanged.
    ThreeBandSums(set, standardKs, solve.SolveRow1[0], solve.SolveRow2[0], solve.SolveRow3[0]);
    auto put = [&](int slot, const Dye& d) {
        solve.SolveRow1[slot] = d.bands[0];
        solve.SolveRow2[slot] = d.bands[1];
        solve.SolveRow3[slot] = d.bands[2];
        solve.row(slot)[10] = 1.0f;
    };
    for (auto _ : state) {
        int64_t made = 0;
        float total = 0;
        for (int i = 1; i <= Dyes - 2 && made < evaluations; ++i) {
            put(1, dyes[i]);
            for (int j = i + 1; j <= Dyes - 1 && made < evaluations; ++j) {
                put(2, dyes[j]);
                // The count advances in the loop header, so a triple rejected by the amounts test
                // still counts as evaluated. Slots 1 and 2 keep their dyes while only slot 3
                // changes.
                for (int k = j + 1; k <= Dyes && made < evaluations; ++k, ++made) {
                    put(3, dyes[k]);
                    // Element 4 of each row receives a dye's amount; clearing it keeps the
                    // previous triple's amounts out of this one.
                    for (int r = 1; r <= 3; ++r) solve.row(r)[4] = 0;
                    colour::SolveThreeByThree();
                    const float x1 = solve.SolveRow1[4], x2 = solve.SolveRow2[4], x3 = solve.SolveRow3[4];
                    if (!matchAmountsAccepted(x1, x2, x3)) continue;
                    kernel::MixRows rows;
                    rows.count = 3;
                    rows.perUnit[0] = x1, rows.perUnit[1] = x2, rows.perUnit[2] = x3;
                    // These are pointers into dyes, which must not be resized while the loops run.
                    rows.unit[0] = dyes[i].ks.data(), rows.unit[1] = dyes[j].ks.data(), rows.unit[2] = dyes[k].ks.data();
                    kernel::mixture(nullptr, rows, predicted.data());
                    float scale = 0;
                    NormaliseCurve(predicted, predictedNorm, scale);
                    // Signed distance in curve points: a predicted peak at 14 against a standard
                    // peak at 12 gives 2.
                    const int peak = firstPeakPoint(predictedNorm) - standardPeak;
                    float score = 0;
                    if (mode == 1) {
                        score = kernel::absDistance(standardNorm.data(), predictedNorm.data(), 1, 31) / 100.0f;
                    } else {
                        colour::CurveShapeDifference(standardNorm, predictedNorm, score);
                        score *= 10.0f;
                    }
                    // The sum has no meaning of its own; it uses every score and peak, so that the
                    // compiler cannot drop their computation.
                    total += score + static_cast<float>(peak);
                }
            }
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["evaluated"] = static_cast<double>(evaluations);
}
// The arguments are score modes and must stay the same as MatchingRun's, or the two times no
// longer compare.
BENCHMARK(MatchingRunFloor)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
