// The job list of the main window over a month of 5 000 jobs: one page of 24 rows (each job
// read through the archive routine, its standard and dyed sample evaluated) and the search by
// colour number through the whole month. The floors make the disk reads the list cannot avoid,
// by plain calls on the month file's known path: the page's 24 records in one read (one open,
// one look at the length, one read, one close), decoded, and the same colour arithmetic; the
// search reads the month newest first in the path's runs of 256 records and compares each
// record's 30-byte colour-number field.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "colour/colorimetry.h"
#include "engine/jobs/job_archive.h"
#include "engine/jobs/job_list.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "bench/floor_io.h"
#include "tests/colour/synthetic_tables.h"
#include "tests/support/temp_root.h"

namespace {

using namespace tinctor;

constexpr const char* Month = "2405";
constexpr int Jobs = 5000;

engine::JobRecord jobFor(int k) {
    engine::JobRecord j;
    j.ColourNumber = "CN" + std::to_string(100000 + k);
    j.Stamp = "202405171342";
    j.JobState = "dyeing";
    for (int p = 1; p <= 31; ++p) {
        j.StandardReflectance[p] = 15.0f + static_cast<float>((p * 7 + k) % 60);
        j.BatchReflectance[p] = j.StandardReflectance[p] * 0.97f + 0.5f;
    }
    return j;
}

// One data root with the month written once, and the weighting tables loaded.
struct Setup {
    tinctor::testing::TempRoot root;
    std::vector<engine::JobRecord> jobs;
    Setup() {
        tinctor::testing::writeSyntheticTable(16);
        auto& c = colour::colorimetry();
        c.CurrentObserver = 10;
        c.CurrentIlluminant = 6;
        colour::loadWeightingTables();
        engine::shared().DataRoot = "D:\\ZQ18VRL";
        engine::shared().ArchiveBook.setText("A");
        platform::makeFolders("D:\\ZQ18VRL\\yun");
        std::vector<uint8_t> file(static_cast<std::size_t>(Jobs) * engine::JobRecord::Size);
        for (int k = 1; k <= Jobs; ++k) {
            jobs.push_back(jobFor(k));
            platform::Bytes record(file.data() + static_cast<std::size_t>(k - 1) * engine::JobRecord::Size,
                                   engine::JobRecord::Size);
            jobs.back().encode(record);
        }
        tinctor::testing::writeBytes(engine::jobFilePath("A", Month), file);
    }
};
Setup& setup() {
    static Setup s;
    return s;
}

void BM_JobListPage(benchmark::State& state) {
    setup();
    std::vector<engine::JobListEntry> rows;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::readJobListPage(Month, 0, 24, rows));
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_JobListPage);

void BM_Floor_JobListPageFromFile(benchmark::State& state) {
    setup();
    const auto path = engine::jobFilePath("A", Month);
    constexpr std::size_t Size = engine::JobRecord::Size;
    std::vector<uint8_t> page(static_cast<std::size_t>(engine::JobListRows) * Size);
    std::vector<engine::JobListEntry> rows;
    for (auto _ : state) {
        rows.clear();
        const int fd = ::open(path.c_str(), O_RDONLY);
        struct stat st {};
        ::fstat(fd, &st);
        const auto count = static_cast<int32_t>(st.st_size / static_cast<off_t>(Size));
        const int32_t first = count - engine::JobListRows + 1;
        bench::readAt(fd, page.data(), page.size(), static_cast<std::size_t>(first - 1) * Size);
        ::close(fd);
        for (int32_t k = count; k >= first; --k)
            rows.push_back(engine::jobListEntry(
                k, engine::JobRecord::decode(platform::ConstBytes(page.data() + static_cast<std::size_t>(k - first) * Size, Size))));
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_Floor_JobListPageFromFile);

// A colour number that no job has: every job of the month is looked at.
void BM_ColourNumberSearch(benchmark::State& state) {
    setup();
    int32_t examined = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::findJobByColourNumber(Month, "CN999999", examined));
        benchmark::DoNotOptimize(examined);
    }
}
BENCHMARK(BM_ColourNumberSearch);

void BM_Floor_ColourNumberCompareFromFile(benchmark::State& state) {
    setup();
    const auto path = engine::jobFilePath("A", Month);
    constexpr std::size_t Size = engine::JobRecord::Size;
    constexpr int32_t Run = 256;
    std::array<uint8_t, 30> wanted{};
    wanted.fill(' ');
    std::memcpy(wanted.data(), "CN999999", 8);
    std::vector<uint8_t> run(static_cast<std::size_t>(Run) * Size);
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        struct stat st {};
        ::fstat(fd, &st);
        const auto count = static_cast<int32_t>(st.st_size / static_cast<off_t>(Size));
        int32_t found = 0;
        for (int32_t last = count; last >= 1 && found == 0; last -= Run) {
            const int32_t first = std::max(1, last - Run + 1);
            bench::readAt(fd, run.data(), static_cast<std::size_t>(last - first + 1) * Size,
                          static_cast<std::size_t>(first - 1) * Size);
            for (int32_t k = last; k >= first; --k)
                if (std::memcmp(run.data() + static_cast<std::size_t>(k - first) * Size, wanted.data(), wanted.size()) == 0) {
                    found = k;
                    break;
                }
        }
        ::close(fd);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_Floor_ColourNumberCompareFromFile);

}  // namespace
