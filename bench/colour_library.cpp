// The colour library over an archive of about 60 000 jobs (four years, twelve books, 104 jobs a
// month file): the index build of 10 000 and of 32 767 entries, the search of 32 767 entries at
// limit 10, and the listing by material. Each beside its floor (the same colour conversions,
// differences, text comparisons and record writes on data already in memory) and beside the
// call-by-call path (one open and close per record, as the access routines do).
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "colour/colorimetry.h"
#include "colour/colour_difference.h"
#include "colour/curve_codec.h"
#include "engine/colour_library.h"
#include "engine/job_archive.h"
#include "engine/list_files.h"
#include "engine/record_codec.h"
#include "engine/working_state.h"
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

engine::LibrarySearchRequest request(bool listing) {
    engine::LibrarySearchRequest r;
    r.library = 2;
    colour::ColourCoordinates lab;
    colour::ReflectanceToLab(jobFor(777).BatchReflectance, lab);
    r.L = lab.L;
    r.a = lab.a;
    r.b = lab.b;
    r.limit = 10;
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

// The floor: the standard curves decoded from the records in memory, their colour coordinates,
// and the entries encoded into a buffer.
void BM_BuildFloor(benchmark::State& state) {
    Setup& s = setup();
    const int32_t limit = static_cast<int32_t>(state.range(0));
    std::vector<uint8_t> index(static_cast<std::size_t>(limit) * engine::ColourLibraryRecord::Size);
    for (auto _ : state) {
        int32_t i = 0;
        for (const auto& file : s.files) {
            for (int r = JobsPerFile; r >= 1 && i < limit; --r) {
                platform::ConstBytes record(file.data() + static_cast<std::size_t>(r - 1) * engine::JobRecord::Size,
                                            engine::JobRecord::Size);
                colour::Curve curve;
                colour::getCurve(record, 96, curve);
                colour::ColourCoordinates lab;
                if (!colour::ReflectanceToLab(curve, lab)) continue;
                engine::ColourLibraryRecord{lab.L, lab.a, lab.b, r, "A", "2403"}.encode(platform::Bytes(
                    index.data() + static_cast<std::size_t>(i) * engine::ColourLibraryRecord::Size,
                    engine::ColourLibraryRecord::Size));
                ++i;
            }
            if (i >= limit) break;
        }
        benchmark::DoNotOptimize(index.data());
    }
}

// ---- Search and listing.

void BM_Search(benchmark::State& state) {
    setup();
    int16_t stop = 0;
    const auto r = request(state.range(0) == 1);
    for (auto _ : state) state.counters["hits"] = engine::searchColourLibrary(r, {}, stop).hits;
}

void BM_SearchByCalls(benchmark::State& state) {
    setup();
    int16_t stop = 0;
    const auto r = request(state.range(0) == 1);
    for (auto _ : state) state.counters["hits"] = engine::searchColourLibraryByCalls(r, {}, stop).hits;
}

// The floor: the entries in memory, their differences, for each hit the job's texts decoded
// from its record in memory, and the slots written into a list in memory.
void BM_SearchFloor(benchmark::State& state) {
    Setup& s = setup();
    const bool listing = state.range(0) == 1;
    const auto r = request(listing);
    const auto indexBytes = tinctor::testing::readBytes(engine::colourLibraryPath(2));
    std::vector<engine::ColourLibraryRecord> entries;
    for (std::size_t at = 0; at + engine::ColourLibraryRecord::Size <= indexBytes.size();
         at += engine::ColourLibraryRecord::Size)
        entries.push_back(engine::ColourLibraryRecord::decode(
            platform::ConstBytes(indexBytes.data() + at, engine::ColourLibraryRecord::Size)));
    // Each entry's record in memory (the walk order makes entry e the e-th job walked).
    std::vector<platform::ConstBytes> jobs;
    for (const auto& file : s.files)
        for (int rec = JobsPerFile; rec >= 1 && jobs.size() < entries.size(); --rec)
            jobs.emplace_back(file.data() + static_cast<std::size_t>(rec - 1) * engine::JobRecord::Size,
                              engine::JobRecord::Size);
    std::vector<uint8_t> list(60000);
    for (auto _ : state) {
        std::fill(list.begin(), list.end(), uint8_t{0});
        int32_t hits = 0;
        for (std::size_t e = 0; e < entries.size(); ++e) {
            float d = -9.0f;
            if (!listing) {
                float C1, h1, C2, h2, lt, ct, ht;
                colour::CmcDifference(r.L, r.a, r.b, C1, h1, entries[e].L, entries[e].a, entries[e].b, C2, h2, d, lt,
                                      ct, ht);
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
BENCHMARK(BM_Search)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchByCalls)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
