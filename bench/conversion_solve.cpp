// The recipe workbench's solve with nine rows and a substitute listing on a full material of
// 420 dyes, each beside its floor: the same count of mixtures (nine rows, 31 points, the K/S
// mismatch) and colour evaluations (reflectance of the mixture, its L*, a*, b* and ΔE*ab
// against column A's colour converted once) on tables loaded once, the consulted dye records
// read through files kept open after one look at each (as the path's kept files are).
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
#include "engine/dyes/ks_model.h"
#include "engine/recipes/three_band_sums.h"
#include "colour/hue_circle_difference.h"
#include "colour/hue_circle_model.h"
#include "bench/floor_io.h"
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

// The dye records a solve consults, read and decoded: the floor's share of the lookups. The
// path reads them through the dye files it keeps open, after one look at each file for
// changes made outside; the floor keeps both files open too, looks at each once per solve and
// reads each dye's header and its consulted levels in one read each.
struct KeptDyeFiles {
    int headers = ::open(dyeHeaderPath(1).c_str(), O_RDONLY);
    int levels = ::open(dyeLevelPath(1).c_str(), O_RDONLY);
    ~KeptDyeFiles() {
        ::close(headers);
        ::close(levels);
    }
};
void readOnce(const std::vector<LevelReads>& reads, const KeptDyeFiles& files) {
    struct stat st {};
    benchmark::DoNotOptimize(::fstat(files.headers, &st));
    benchmark::DoNotOptimize(::fstat(files.levels, &st));
    static std::vector<uint8_t> header(DyeHeaderRecord::Size), levels(LevelsPerDye * DyeLevelRecord::Size);
    DyeHeaderRecord h;
    DyeLevelRecord l;
    for (const LevelReads& x : reads) {
        bench::readAt(files.headers, header.data(), header.size(), static_cast<std::size_t>(x.dye - 1) * header.size());
        decodeHeader(header, h);
        bench::readAt(files.levels, levels.data(), static_cast<std::size_t>(x.count) * DyeLevelRecord::Size,
                      static_cast<std::size_t>(x.dye * LevelsPerDye + x.first - 1) * DyeLevelRecord::Size);
        for (int k = 0; k < x.count; ++k) {
            decodeLevel(platform::ConstBytes(levels.data() + static_cast<std::size_t>(k) * DyeLevelRecord::Size,
                                             DyeLevelRecord::Size),
                        l);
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
    const KeptDyeFiles images;
    for (auto _ : state) {
        readOnce(reads, images);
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

// The floor of a listing: the reads and shades the substitute list needs (the header file in
// one read, every named dye's middle level read and reduced to hue and chroma, its difference
// from the wanted dye's), then for each candidate its header and levels read through the kept
// files (as the solve's floor), and the counted mixtures of the fits.
void substituteReads(const std::vector<int32_t>& candidates, const KeptDyeFiles& images) {
    DyeHeaderRecord candidateHeader;
    static std::vector<uint8_t> headers;
    bench::readWhole(dyeHeaderPath(1), headers);
    const int fd = ::open(dyeLevelPath(1).c_str(), O_RDONLY);
    std::vector<uint8_t> level(DyeLevelRecord::Size);
    DyeLevelRecord decoded;
    auto shadeOf = [&](int32_t dye, int16_t valid, float& hue, float& chroma) {
        const int32_t record = dye * LevelsPerDye + middleLevelOf(valid);
        bench::readAt(fd, level.data(), level.size(), static_cast<std::size_t>(record - 1) * level.size());
        decodeLevel(level, decoded);
        if (!(decoded.concentration > 0.0f)) return false;
        colour::KsCurve ks;
        ReflectanceToKs(decoded.reflectance, ks);
        int16_t set = 0;
        float yellow = 0, red = 0, blue = 0, total = 0;
        ThreeBandSums(set, ks, yellow, red, blue);
        colour::PrimariesToHueSaturation(1, yellow, red, blue, hue, chroma, total);
        return total > 0.0f;
    };
    const int32_t dyes = std::min<int32_t>(static_cast<int32_t>(headers.size() / DyeHeaderRecord::Size), DyesPerMaterial);
    const std::string wanted = nineRows().codeA[2];
    auto header = [&](int32_t r) {
        return platform::ConstBytes(headers.data() + static_cast<std::size_t>(r - 1) * DyeHeaderRecord::Size,
                                    DyeHeaderRecord::Size);
    };
    float hue = 0, chroma = 0;
    int32_t named = 0, listed[SubstituteSlots + 1] = {};
    float nearest[SubstituteSlots + 1] = {};
    for (int32_t j = 1; j <= dyes && named == 0; ++j)
        if (headerHasName(header(j)) && headerName(header(j)) == wanted &&
            shadeOf(j, platform::getI16(header(j), header_at::ValidLevels), hue, chroma))
            named = j;
    for (int32_t k = 1; k <= dyes; ++k) {
        if (k == named || !headerHasName(header(k))) continue;
        const int16_t valid = platform::getI16(header(k), header_at::ValidLevels);
        if (valid <= 0) continue;
        float h = 0, c = 0, chromatic = 0, depth = 0, difference = 0;
        if (!shadeOf(k, valid, h, c)) continue;
        colour::SolidColourDifference(hue, chroma, 32.0f, h, c, 32.0f, chromatic, depth, difference);
        // The list keeps the SubstituteSlots nearest: a free entry, else the farthest replaced.
        int entry = 0;
        for (int e = 1; e <= SubstituteSlots && entry == 0; ++e)
            if (listed[e] == 0) entry = e;
        if (entry == 0) {
            int largest = 1;
            for (int e = 2; e <= SubstituteSlots; ++e)
                if (nearest[e] > nearest[largest]) largest = e;
            if (!(difference < nearest[largest])) continue;
            entry = largest;
        }
        listed[entry] = k;
        nearest[entry] = difference;
    }
    benchmark::DoNotOptimize(listed);
    // The fits read their dye's header and levels through the kept files, as the solve does.
    std::vector<uint8_t> record(DyeHeaderRecord::Size), levels(LevelsPerDye * DyeLevelRecord::Size);
    for (int32_t dye : candidates) {
        bench::readAt(images.headers, record.data(), record.size(), static_cast<std::size_t>(dye - 1) * record.size());
        decodeHeader(record, candidateHeader);
        bench::readAt(images.levels, levels.data(), levels.size(),
                      static_cast<std::size_t>(dye * LevelsPerDye) * DyeLevelRecord::Size);
        for (int k = 0; k < LevelsPerDye; ++k) {
            decodeLevel(platform::ConstBytes(levels.data() + static_cast<std::size_t>(k) * DyeLevelRecord::Size,
                                             DyeLevelRecord::Size),
                        decoded);
            benchmark::DoNotOptimize(decoded);
        }
    }
    ::close(fd);
}

void ListingFloor(benchmark::State& state) {
    prepareMaterial();
    ConversionModel m;
    SearchCounts counts;
    counts.shapeEvaluations = listing(m);
    prepareReceivedRecipe(m, nineRows());
    SubstituteList list;
    FindSubstituteDyes(nineRows().codeA[2], list);
    std::vector<int32_t> candidates;
    for (int k = 1; k <= SubstituteSlots; ++k)
        if (list.dyeRecords[k] > 0) candidates.push_back(list.dyeRecords[k]);
    const KeptDyeFiles images;
    for (auto _ : state) {
        substituteReads(candidates, images);
        floorWork(counts, m);
    }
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
