// The colour library over an archive of about 60 000 jobs (four years, twelve books, 104 jobs a
// month file): the index build of 10 000 and of 32 767 entries, the search of 32 767 entries at
// limit 10 (the result list fills early), at limit 0.3 (the whole index is scanned) and the
// listing by material. Each beside its floor (the same disk reads of the files, the same
// colour conversions to L*, a*, b*, lean differences against the wanted colour's weights
// formed once, text comparisons and record writes) and beside the call-by-call path (one open
// and close per record, as the access routines do; no pair).
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "colour/colorimetry.h"
#include "colour/colour_difference.h"
#include "colour/curve_codec.h"
#include "engine/library/colour_library.h"
#include "engine/jobs/job_archive.h"
#include "engine/records/list_files.h"
#include "engine/records/record_codec.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "platform/rounding.h"
#include "tests/colour/synthetic_tables.h"
#include "tests/support/temp_root.h"

namespace {

using namespace tinctor;

constexpr int Year = 2024;
constexpr int JobsPerFile = 104;  // 4 years x 12 months x 12 books x 104 = 59 904 jobs

std::string monthId(int year, int month) {
    return std::to_string(year % 100 + 100).substr(1) + std::to_string(month + 100).substr(1);
}

engine::JobRecord jobFor(int k) {
    engine::JobRecord j;
    j.ColourNumber = "CN" + std::to_string(100000 + k);
    j.ProductName = "Product " + std::to_string(k % 40);
    j.Material = k % 3 == 0 ? "Wool" : "Cotton";
    j.FreeText = "x";
    for (int p = 1; p <= 31; ++p) {
        j.StandardReflectance[p] = 15.0f + static_cast<float>((p * 7 + k) % 60);
        j.BatchReflectance[p] = j.StandardReflectance[p] * 0.97f + 0.5f;
    }
    return j;
}

struct Setup {
    tinctor::testing::TempRoot root;
    std::vector<std::vector<uint8_t>> files;  // the month files in walk order, as on disk
    Setup() {
        tinctor::testing::writeSyntheticTable(16);
        auto& c = colour::colorimetry();
        c.CurrentObserver = 10;
        c.CurrentIlluminant = 6;
        colour::loadWeightingTables();
        engine::shared().DataRoot = "D:\\ZQ18VRL";
        platform::makeFolders("D:\\ZQ18VRL\\yun");
        int k = 0;
        for (int year = Year; year > Year - 4; --year)
            for (int month = 12; month >= 1; --month)
                for (int book = 1; book <= 12; ++book) {
                    std::vector<uint8_t> file(static_cast<std::size_t>(JobsPerFile) * engine::JobRecord::Size);
                    for (int r = 1; r <= JobsPerFile; ++r)
                        jobFor(++k).encode(platform::Bytes(
                            file.data() + static_cast<std::size_t>(r - 1) * engine::JobRecord::Size,
                            engine::JobRecord::Size));
                    tinctor::testing::writeBytes(
                        engine::jobFilePath(std::string(1, static_cast<char>('A' + book - 1)), monthId(year, month)),
                        file);
                    files.push_back(std::move(file));
                }
        int16_t stop = 0;
        engine::buildColourLibrary(2, engine::LibraryMostEntries, Year, {}, stop);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// Arg 0: by difference at limit 10; 1: listing; 2: by difference at a limit that scans the
// whole index.
engine::LibrarySearchRequest request(int64_t which) {
    const bool listing = which == 1;
    engine::LibrarySearchRequest r;
    r.library = 2;
    colour::ColourCoordinates lab;
    colour::ReflectanceToLab(jobFor(777).BatchReflectance, lab);
    r.L = lab.L;
    r.a = lab.a;
    r.b = lab.b;
    r.limit = which == 2 ? 0.3f : 10.0f;
    r.byDifference = !listing;
    if (listing) r.filters = {"", "", "Wool", ""};
    return r;
}

// ---- Build.

void BM_Build(benchmark::State& state) {
    setup();
    int16_t stop = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::buildColourLibrary(1, static_cast<int32_t>(state.range(0)), Year, {}, stop));
}

void BM_BuildByCalls(benchmark::State& state) {
    setup();
    int16_t stop = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            engine::buildColourLibraryByCalls(1, static_cast<int32_t>(state.range(0)), Year, {}, stop));
}

// The floor: each month file read from disk in one go (the build must read them), the
// standard curves decoded, their L*, a*, b*, the entries encoded into a buffer and written to
// the index file in one go.
void BM_BuildFloor(benchmark::State& state) {
    setup();
    const int32_t limit = static_cast<int32_t>(state.range(0));
    std::vector<std::filesystem::path> paths;
    for (int year = Year; year > Year - 4; --year)
        for (int month = 12; month >= 1; --month)
            for (int book = 1; book <= 12; ++book)
                paths.push_back(
                    engine::jobFilePath(std::string(1, static_cast<char>('A' + book - 1)), monthId(year, month)));
    const auto indexPath = engine::colourLibraryPath(1).parent_path() / "floor.idx";
    std::vector<uint8_t> index(static_cast<std::size_t>(limit) * engine::ColourLibraryRecord::Size);
    for (auto _ : state) {
        int32_t i = 0;
        for (const auto& path : paths) {
            const std::vector<uint8_t> file = tinctor::testing::readBytes(path);
            const int records = static_cast<int>(file.size() / engine::JobRecord::Size);
            for (int r = records; r >= 1 && i < limit; --r) {
                platform::ConstBytes record(file.data() + static_cast<std::size_t>(r - 1) * engine::JobRecord::Size,
                                            engine::JobRecord::Size);
                colour::Curve curve;
                colour::getCurve(record, 96, curve);
                float L, a, b;
                if (!colour::ReflectanceToLabOnly(curve, L, a, b)) continue;
                engine::ColourLibraryRecord{L, a, b, r, "A", "2403"}.encode(platform::Bytes(
                    index.data() + static_cast<std::size_t>(i) * engine::ColourLibraryRecord::Size,
                    engine::ColourLibraryRecord::Size));
                ++i;
            }
            if (i >= limit) break;
        }
        tinctor::testing::writeBytes(indexPath, index);
    }
}

// ---- Search and listing.

void BM_Search(benchmark::State& state) {
    setup();
    int16_t stop = 0;
    const auto r = request(state.range(0));
    for (auto _ : state) state.counters["hits"] = engine::searchColourLibrary(r, {}, stop).hits;
}

void BM_SearchByCalls(benchmark::State& state) {
    setup();
    int16_t stop = 0;
    const auto r = request(state.range(0));
    for (auto _ : state) state.counters["hits"] = engine::searchColourLibraryByCalls(r, {}, stop).hits;
}

// The floor: the index read from disk in one go, the entries' differences against the wanted
// colour's weights formed once, for each hit the job's texts decoded from its record in memory,
// and the slots written into a list in memory.
void BM_SearchFloor(benchmark::State& state) {
    Setup& s = setup();
    const bool listing = state.range(0) == 1;
    const auto r = request(state.range(0));
    float wantedC, wantedH;
    colour::ChromaHue(r.a, r.b, wantedC, wantedH);
    const colour::CmcStandard wanted = colour::cmcStandard(r.L, r.a, r.b, wantedC, wantedH);
    const auto indexPath = engine::colourLibraryPath(2);
    const std::size_t entryCount = tinctor::testing::readBytes(indexPath).size() / engine::ColourLibraryRecord::Size;
    // Each entry's record in memory (the walk order makes entry e the e-th job walked).
    std::vector<platform::ConstBytes> jobs;
    for (const auto& file : s.files)
        for (int rec = JobsPerFile; rec >= 1 && jobs.size() < entryCount; --rec)
            jobs.emplace_back(file.data() + static_cast<std::size_t>(rec - 1) * engine::JobRecord::Size,
                              engine::JobRecord::Size);
    std::vector<engine::ColourLibraryRecord> entries(entryCount);
    std::vector<uint8_t> list(60000);
    for (auto _ : state) {
        std::fill(list.begin(), list.end(), uint8_t{0});
        const auto indexBytes = tinctor::testing::readBytes(indexPath);
        for (std::size_t e = 0; e < entryCount; ++e)
            entries[e] = engine::ColourLibraryRecord::decode(platform::ConstBytes(
                indexBytes.data() + e * engine::ColourLibraryRecord::Size, engine::ColourLibraryRecord::Size));
        int32_t hits = 0;
        for (std::size_t e = 0; e < entries.size(); ++e) {
            float d = -9.0f;
            if (!listing) {
                d = colour::DeltaECmc(wanted, entries[e].L, entries[e].a, entries[e].b);
                if (!(d <= r.limit)) continue;
            }
            const bool marked = engine::codec::getCleanText(jobs[e], 647, 1) == "1";
            if (marked) continue;
            if (listing && engine::codec::getCleanText(jobs[e], 450, 30) != "Wool") continue;
            int32_t slot = listing ? hits + 1 : static_cast<int32_t>(platform::roundHalfEven(d * 1000.0));
            slot = std::max(1, std::min(slot, 9999));
            while (slot <= 9999 && platform::getI16(list, static_cast<std::size_t>(slot - 1) * 6) > 0) ++slot;
            if (slot > 9999) break;  // the list is full
            engine::ResultPairRecord{static_cast<int16_t>(e + 1), d}.encode(
                platform::Bytes(list.data() + static_cast<std::size_t>(slot - 1) * 6, 6));
            ++hits;
        }
        state.counters["hits"] = hits;
        benchmark::DoNotOptimize(list.data());
    }
}

}  // namespace

BENCHMARK(BM_Build)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildFloor)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildByCalls)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Search)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchFloor)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchByCalls)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
