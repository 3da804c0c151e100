// The job list of the main window over a month of 5 000 jobs: one page of 24 rows (each job
// read through the archive routine, its standard and dyed sample evaluated) and the search by
// colour number through the whole month. The floors: the same 24 rows from records already in
// memory (the colour arithmetic alone), and the comparison of 5 000 colour-number fields that
// are already in memory.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "colour/colorimetry.h"
#include "engine/jobs/job_archive.h"
#include "engine/jobs/job_list.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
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
    std::vector<std::array<uint8_t, 30>> colourFields;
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
            std::array<uint8_t, 30> field{};
            std::memcpy(field.data(), record.data(), field.size());
            colourFields.push_back(field);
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

void BM_Floor_JobListPageFromMemory(benchmark::State& state) {
    const auto& jobs = setup().jobs;
    std::vector<engine::JobListEntry> rows;
    for (auto _ : state) {
        rows.clear();
        for (int k = Jobs; k > Jobs - engine::JobListRows; --k)
            rows.push_back(engine::jobListEntry(k, jobs[static_cast<std::size_t>(k - 1)]));
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_Floor_JobListPageFromMemory);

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

void BM_Floor_ColourNumberCompareInMemory(benchmark::State& state) {
    const auto& fields = setup().colourFields;
    std::array<uint8_t, 30> wanted{};
    wanted.fill(' ');
    std::memcpy(wanted.data(), "CN999999", 8);
    for (auto _ : state) {
        int found = 0;
        for (int k = Jobs; k >= 1; --k)
            if (std::memcmp(fields[static_cast<std::size_t>(k - 1)].data(), wanted.data(), wanted.size()) == 0) {
                found = k;
                break;
            }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_Floor_ColourNumberCompareInMemory);

}  // namespace
