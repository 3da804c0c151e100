// The recipe workbench's solve with nine rows and a substitute listing on a full material of
// 420 dyes, each beside its floor: the same count of mixtures (nine rows, 31 points, the K/S
// mismatch) and colour evaluations (reflectance of the mixture, its L*, a*, b* and ΔE*ab
// against column A's colour converted once) on tables loaded once, the dye files read once.
// Solve time / floor time is what the solve costs beyond its arithmetic (level lookups, table
// switching, bookkeeping).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "colour/colorimetry.h"
#include "colour/colour_difference.h"
#include "engine/recipes/conversion_solve.h"
#include "engine/dyes/dye_records.h"
#include "platform/record_file.h"
#include "engine/recipes/substitute_dyes.h"
#include "tests/engine/recipes/recipe_fixture.h"
#ifdef TINCTOR_BENCH_EVENTS
#include <QApplication>

#include "ui/timer.h"
#endif

namespace {
using namespace tinctor;
using namespace tinctor::engine;
using colour::Curve;

// Dyes 10..420 of material 1: the nine fixture dyes again under other names, their bands
// shifted by a few nanometres, so that every dye has neighbours in hue.
void addDyesUpTo420() {
    int16_t material = 1;
    const double substrateKs = test::ksOfReflectance(90);
    for (int32_t dye = 10; dye <= DyesPerMaterial; ++dye) {
        const int base = (dye - 1) % 9;
        const double shift = (dye % 13) - 6.0;
        auto& h = dyeDatabase().DyeHeaderBuffer;
        h.clear();
        h.name = std::string(test::fixtureDyes()[size_t(base)].name) + " " + std::to_string(dye);
        h.unit = "%";
        int32_t record = dye;
        DyeHeaderFile(WriteRecord, record, "", material);
        int k = 0;
        for (float level : test::fixtureLevels()) {
            Curve curve;
            for (int i = 1; i <= 31; ++i) {
                const double nm = 400 + 10 * (i - 1) - shift;
                double ks = 0;
                for (const auto& b : test::fixtureDyes()[size_t(base)].bands) {
                    const double t = (nm - b.centre) / b.width;
                    ks += b.height * std::exp(-t * t / 2);
                }
                curve[i] = static_cast<float>(test::reflectanceOfKs(substrateKs + level * ks));
            }
            float concentration = level;
            int32_t levelRecord = dye * 24 + ++k;
            DyeLevelFile(WriteRecord, levelRecord, curve, concentration, material);
        }
    }
    int32_t unused = 0;
    DyeHeaderFile(RecomputeSummaries, unused, "", material);
}

// The solve and the listing let events through as in the program: the window layer's
// throttled doEvents (events pass at most every 10 ms) on an application without windows.
void pumpAsTheProgramDoes() {
#ifdef TINCTOR_BENCH_EVENTS
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);  // lives to the end of the run
    (void)app;
    searchControl().PumpEvents = [] { ui::doEvents(); };
#endif
}

void prepareMaterial() {
    static std::unique_ptr<tinctor::testing::TempRoot> root;
    pumpAsTheProgramDoes();
    if (root) return;
    root = std::make_unique<tinctor::testing::TempRoot>();
    test::setUpRecipeEngine();
    addDyesUpTo420();
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));  // files old enough to be cached
}

const float nineAmounts[9] = {0.6f, 0.3f, 0.2f, 0.15f, 0.1f, 0.05f, 0.12f, 0.08f, 0.25f};

// Column A the nine fixture dyes; column B the same dyes in the rows shifted by one, so
// every row must move.
ConversionRows nineRows() {
    ConversionRows rows;
    for (int r = 1; r <= 9; ++r) {
        rows.codeA[r] = test::fixtureDyes()[size_t(r - 1)].name;
        rows.amountA[r] = nineAmounts[r - 1];
        rows.codeB[r] = test::fixtureDyes()[size_t(r % 9)].name + std::string(" ") + std::to_string(10 + (r % 9) + 9 * (1 + r % 3));
    }
    return rows;
}

void Solve(benchmark::State& state) {
    prepareMaterial();
    SearchCounts counts;
    for (auto _ : state) {
        ConversionModel m;
        ConversionRows rows = nineRows();
        solveConversion(m, rows, SolveEntry::Window);
        counts = searchControl().LastCounts;
    }
    state.counters["mixtures"] = static_cast<double>(counts.shapeEvaluations);
    state.counters["colours"] = static_cast<double>(counts.colourEvaluations);
}

// The bare arithmetic of `counts` on unit K/S and tables loaded once.
void floorWork(const SearchCounts& counts, const ConversionModel& m) {
    float amounts[10] = {};
    for (int r = 1; r <= 9; ++r) amounts[r] = 0.1f;
    Curve ks, reflectance;
    float level[10] = {}, unit[10][32] = {}, received[32] = {};
    for (int r = 1; r <= 9; ++r) {
        level[r] = m.RowLevelConcentration[r];
        for (int i = 1; i <= 31; ++i) unit[r][i] = m.RowUnitKs[size_t(r)][i];
    }
    for (int i = 1; i <= 31; ++i) received[i] = m.ReceivedKs[i];
    for (int64_t n = 0; n < counts.shapeEvaluations; ++n) {
        amounts[1 + n % 9] += 1e-7f;
        float k[32] = {};
        for (int r = 1; r <= 9; ++r) {
            if (!(level[r] > 0)) continue;
            const float share = amounts[r] / level[r];
            for (int i = 1; i <= 31; ++i) k[i] += share * unit[r][i];
        }
        float mismatch = 0;
        for (int i = 1; i <= 31; ++i) mismatch += std::fabs(received[i] - k[i]);
        benchmark::DoNotOptimize(mismatch);
        benchmark::DoNotOptimize(k);
    }
    for (int i = 1; i <= 31; ++i) ks[i] = m.WorkingKs[i];
    // Column A's colour is the same at every evaluation: converted once.
    colour::ColourCoordinates a;
    colour::ReflectanceToLab(m.ReceivedReflectance, a);
    for (int64_t n = 0; n < counts.colourEvaluations; ++n) {
        ks[1 + n % 31] += 1e-7f;
        colour::KsToReflectance(ks, reflectance);
        float L, aa, b;
        colour::ReflectanceToLabOnly(reflectance, L, aa, b);
        benchmark::DoNotOptimize(colour::DeltaEab(a.L, a.a, a.b, L, aa, b));
    }
}

// The level records a solve of `rows` consults: (dye record, first level, level count).
struct LevelReads {
    int32_t dye, first, count;
};
std::vector<LevelReads> levelReadsOf(const ConversionRows& rows, const ConversionModel& solved) {
    std::vector<LevelReads> reads;
    int16_t material = 1;
    for (int r = 1; r <= 9; ++r) {
        int32_t record = 0;
        DyeHeaderFile(FindByName, record, rows.codeA[r], material);
        if (record > 0) reads.push_back({record, 1, LevelsPerDye});
        record = 0;
        DyeHeaderFile(FindByName, record, rows.codeB[r], material);
        if (record > 0 && solved.RowLevelB[r] > 0) reads.push_back({record, solved.RowLevelB[r], 1});
    }
    return reads;
}

// The dye records read once each, decoded: the floor's share of the lookups.
void readOnce(const std::vector<LevelReads>& reads) {
    platform::RecordFile headers(dyeHeaderPath(1), blankHeaderImage(), platform::RecordFile::Open::ReadOnly);
    platform::RecordFile levels(dyeLevelPath(1), blankLevelImage(), platform::RecordFile::Open::ReadOnly);
    std::vector<uint8_t> header(DyeHeaderRecord::Size), level(DyeLevelRecord::Size);
    DyeHeaderRecord h;
    DyeLevelRecord l;
    for (const LevelReads& x : reads) {
        headers.read(x.dye, header);
        decodeHeader(header, h);
        for (int k = x.first; k < x.first + x.count; ++k) {
            levels.read(x.dye * LevelsPerDye + k, level);
            decodeLevel(level, l);
            benchmark::DoNotOptimize(l);
        }
    }
}

void SolveFloor(benchmark::State& state) {
    prepareMaterial();
    ConversionModel m;
    ConversionRows rows = nineRows();
    solveConversion(m, rows, SolveEntry::Window);
    const SearchCounts counts = searchControl().LastCounts;
    const auto reads = levelReadsOf(nineRows(), m);
    colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
    colour::loadWeightingTables();
    for (auto _ : state) {
        readOnce(reads);
        floorWork(counts, m);
    }
    state.counters["mixtures"] = static_cast<double>(counts.shapeEvaluations);
}

// The bare arithmetic alone (no dye records read), to show the lookups' share.
void SolveArithmetic(benchmark::State& state) {
    prepareMaterial();
    ConversionModel m;
    ConversionRows rows = nineRows();
    solveConversion(m, rows, SolveEntry::Window);
    const SearchCounts counts = searchControl().LastCounts;
    colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
    colour::loadWeightingTables();
    for (auto _ : state) floorWork(counts, m);
}

// A listing's engine side: the candidates of one dye, each fitted in row 2.
int64_t listing(ConversionModel& m) {
    searchControl().LastCounts = SearchCounts{};
    ConversionRows rows = nineRows();
    prepareReceivedRecipe(m, rows);
    SubstituteList list;
    FindSubstituteDyes(rows.codeA[2], list);
    int16_t material = 1;
    for (int k = 1; k <= SubstituteSlots; ++k) {
        int32_t record = list.dyeRecords[k];
        if (record <= 0) continue;
        DyeHeaderFile(ReadRecord, record, "", material);
        benchmark::DoNotOptimize(fitSubstitute(m, 2, dyeDatabase().DyeHeaderBuffer.name));
        if (searchControl().PumpEvents) searchControl().PumpEvents();  // after each candidate
    }
    return searchControl().LastCounts.shapeEvaluations;
}

void Listing(benchmark::State& state) {
    prepareMaterial();
    int64_t mixtures = 0;
    for (auto _ : state) {
        ConversionModel m;
        mixtures = listing(m);
    }
    state.counters["mixtures"] = static_cast<double>(mixtures);
}

void ListingFloor(benchmark::State& state) {
    prepareMaterial();
    ConversionModel m;
    SearchCounts counts;
    counts.shapeEvaluations = listing(m);
    prepareReceivedRecipe(m, nineRows());
    for (auto _ : state) floorWork(counts, m);
    state.counters["mixtures"] = static_cast<double>(counts.shapeEvaluations);
}

// Column A alone (nine level lookups, the substrate, the mixture): the solve's fixed part.
void ColumnA(benchmark::State& state) {
    prepareMaterial();
    ConversionModel m;
    const ConversionRows rows = nineRows();
    for (auto _ : state) prepareReceivedRecipe(m, rows);
}

BENCHMARK(ColumnA)->Unit(benchmark::kMillisecond);
BENCHMARK(Solve)->Unit(benchmark::kMillisecond);
BENCHMARK(SolveFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(SolveArithmetic)->Unit(benchmark::kMillisecond);
BENCHMARK(Listing)->Unit(benchmark::kMillisecond);
BENCHMARK(ListingFloor)->Unit(benchmark::kMillisecond);

}  // namespace
