// The quality-control window's two long passes over its files, each beside the same work on
// bytes already in memory (the floors):
// - Search over 5 000 standards of a year (every tenth named as asked), newest first, as the
//   user repeats it and reading the file afresh; also beside the same file read whole with
//   plain calls;
// - filing a new standard with 448 new batches from the scratch list (Save) as one change of
//   the QC folder; this one also beside the same change made by plain calls on paths known in
//   advance (the journal and the files written and put on the disk, the journal removed).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/qc_save_floor.h"
#include "engine/qc/qc_chain.h"
#include "engine/qc/qc_files.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "tests/support/temp_root.h"

namespace {
using namespace tinctor;
using engine::QcBatchRecord;
using engine::QcStandardRecord;

constexpr int32_t Standards = 5000;
constexpr int16_t Year = 2026;

std::vector<uint8_t> standardsImage() {
    std::vector<uint8_t> all(static_cast<std::size_t>(Standards) * QcStandardRecord::Size);
    for (int32_t r = 1; r <= Standards; ++r) {
        QcStandardRecord s;
        s.Name.setText(r % 10 == 0 ? "Navy 12" : "Shade " + std::to_string(r));
        s.Kind.setText(r % 20 == 0 ? "Cotton" : "Wool");
        s.Curve[3] = 3000;
        s.encode(platform::Bytes(all.data() + static_cast<std::size_t>(r - 1) * QcStandardRecord::Size, QcStandardRecord::Size));
    }
    return all;
}

void prepareRoot() {
    engine::shared().DataRoot = "D:\\ZQ18VRL";
    platform::makeFolders("D:\\ZQ18VRL\\QC");
}

// The search as the user repeats it: the year's file was written long before (the run waits
// until it has settled), so the kept image is checked and not read again.
void Search5000Standards(benchmark::State& state, bool keeping) {
    tinctor::testing::TempRoot root;
    prepareRoot();
    tinctor::testing::writeBytes(engine::qcStandardPath(Year), standardsImage());
    std::this_thread::sleep_for(std::chrono::milliseconds(keeping ? 2100 : 0));
    engine::keptQcStandards().enabled = keeping;
    const engine::QcStandardQuery query{"navy 12", "cotton", {}};
    std::vector<int32_t> hits;
    for (auto _ : state) {
        engine::searchQcStandards(Year, query, hits, 500, 21, [](int32_t, int32_t) { return true; });
        benchmark::DoNotOptimize(hits.data());
    }
    engine::keptQcStandards().enabled = true;
    if (hits.size() != Standards / 20) state.SkipWithError("wrong hit count");
}
BENCHMARK_CAPTURE(Search5000Standards, Repeated, true)->Unit(benchmark::kMicrosecond);
// Each search reading the file afresh (keeping off), as the first search of a changed file.
BENCHMARK_CAPTURE(Search5000Standards, ReadAfresh, false)->Unit(benchmark::kMicrosecond);

// The search's own test of each record of `all`, newest first, the hits in `hits`.
void testNewestFirst(const std::vector<uint8_t>& all, const engine::QcStandardKeys& keys, std::vector<int32_t>& hits) {
    for (int32_t r = Standards; r >= 1; --r)
        if (engine::qcStandardImageMatches(
                platform::ConstBytes(all.data() + static_cast<std::size_t>(r - 1) * QcStandardRecord::Size, QcStandardRecord::Size), keys))
            hits.push_back(r);
}

// The floor: the same records in memory, newest first, each given the search's own test of
// a record image against keys made once.
void Search5000StandardsInMemory(benchmark::State& state) {
    const std::vector<uint8_t> all = standardsImage();
    const engine::QcStandardKeys keys = engine::qcStandardKeys({"navy 12", "cotton", {}});
    std::vector<int32_t> hits;
    for (auto _ : state) {
        hits.clear();
        testNewestFirst(all, keys, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    if (hits.size() != Standards / 20) state.SkipWithError("wrong hit count");
}
BENCHMARK(Search5000StandardsInMemory)->Unit(benchmark::kMicrosecond);

// The floor on disk: the same file read whole with plain calls (open, read, close) on a path
// known in advance, then the same tests in memory.
void Search5000StandardsPlainCalls(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    prepareRoot();
    const std::vector<uint8_t> image = standardsImage();
    const std::filesystem::path path = engine::qcStandardPath(Year);
    tinctor::testing::writeBytes(path, image);
    std::vector<uint8_t> all(image.size());
    const engine::QcStandardKeys keys = engine::qcStandardKeys({"navy 12", "cotton", {}});
    std::vector<int32_t> hits;
    for (auto _ : state) {
        hits.clear();
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::read(fd, all.data(), all.size()) != static_cast<ssize_t>(all.size())) state.SkipWithError("not read");
        if (fd >= 0) ::close(fd);
        testNewestFirst(all, keys, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    if (hits.size() != Standards / 20) state.SkipWithError("wrong hit count");
}
BENCHMARK(Search5000StandardsPlainCalls)->Unit(benchmark::kMicrosecond);

std::vector<QcBatchRecord> fullList() {
    std::vector<QcBatchRecord> list(engine::ScratchListSlots);
    for (int s = 1; s <= engine::ScratchListSlots; ++s) {
        QcBatchRecord& b = list[static_cast<std::size_t>(s - 1)];
        for (int k = 1; k <= 31; ++k) b.Curve[k] = static_cast<int16_t>(2000 + k + s);
        b.Name.setText("batch " + std::to_string(s));
        b.Time.setText("14:35:20");
        b.Date.setText("12/10");
    }
    return list;
}

void Save448NewBatches(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    prepareRoot();
    engine::writeScratchSlots(1, fullList());
    colour::Curve curve;
    for (int i = 1; i <= 31; ++i) curve[i] = 40.0f + i;
    const engine::QcStandardTexts texts{"Navy 12", "Cotton", {"a", "b", "c", "d"}};
    auto links = std::make_unique<engine::ScratchLinkTable>();
    int32_t count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(engine::qcStandardPath(Year));
        std::filesystem::remove(engine::qcBatchPath(Year));
        for (long s = 1; s <= 1000; ++s) (*links)[s] = 0;
        state.ResumeTiming();
        if (engine::fileQcStandard(Year, 1, texts, curve, false, *links, count) != engine::QcFileOutcome::Filed)
            state.SkipWithError("not filed");
    }
    if (count != engine::ScratchListSlots) state.SkipWithError("wrong count");
    if (std::filesystem::file_size(engine::qcBatchPath(Year)) != engine::ScratchListSlots * QcBatchRecord::Size)
        state.SkipWithError("wrong batch file");
}
BENCHMARK(Save448NewBatches)->Unit(benchmark::kMicrosecond);

// The floor on disk: the disk work the Save must do to file the two files as one change, by
// plain calls on paths known in advance (bench/qc_save_floor.h): the scratch list read whole,
// the records encoded, the journal written and put on the disk with its folder, the batch
// file and the standards file made, written and put on the disk, the folder put on the disk,
// the journal removed. The files are deleted between rounds as for the filing; after the
// rounds the floor's files are compared with the Save's.
void Save448NewBatchesPlainCalls(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    prepareRoot();
    engine::writeScratchSlots(1, fullList());
    colour::Curve curve;
    for (int i = 1; i <= 31; ++i) curve[i] = 40.0f + i;
    bench::QcSaveFloor floor(Year, curve, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(floor.standardPath());
        std::filesystem::remove(floor.batchPath());
        state.ResumeTiming();
        if (!floor.save()) state.SkipWithError("not written");
    }
    if (!floor.sameFilesAsTheSave())
        state.SkipWithError("the floor's files differ from the Save's");
}
BENCHMARK(Save448NewBatchesPlainCalls)->Unit(benchmark::kMicrosecond);

// The floor: the same list decoded from bytes in memory, each batch given its slot and link,
// encoded into the run of new records, and the standard encoded.
void Save448NewBatchesInMemory(benchmark::State& state) {
    const std::vector<QcBatchRecord> list = fullList();
    std::vector<uint8_t> scratch(list.size() * QcBatchRecord::Size);
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i].encode(platform::Bytes(scratch.data() + i * QcBatchRecord::Size, QcBatchRecord::Size));
    colour::Curve curve;
    for (int i = 1; i <= 31; ++i) curve[i] = 40.0f + i;
    std::vector<uint8_t> run(scratch.size()), standardImage(QcStandardRecord::Size);
    for (auto _ : state) {
        std::vector<QcBatchRecord> batches;
        batches.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
            batches.push_back(QcBatchRecord::decode(platform::ConstBytes(scratch.data() + i * QcBatchRecord::Size, QcBatchRecord::Size)));
        for (std::size_t i = 0; i < batches.size(); ++i) {
            batches[i].Slot = static_cast<int16_t>(i + 1);
            batches[i].Next = i + 1 < batches.size() ? static_cast<int32_t>(i + 2) : 0;
            batches[i].encode(platform::Bytes(run.data() + i * QcBatchRecord::Size, QcBatchRecord::Size));
        }
        QcStandardRecord standard;
        standard.Name.setText("Navy 12");
        standard.Kind.setText("Cotton");
        standard.FirstBatch = 1;
        standard.LastBatch = static_cast<int32_t>(batches.size());
        standard.BatchCount = static_cast<int16_t>(batches.size());
        engine::storeReflectance(standard.Curve, curve);
        standard.encode(standardImage);
        benchmark::DoNotOptimize(run.data());
        benchmark::DoNotOptimize(standardImage.data());
    }
}
BENCHMARK(Save448NewBatchesInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
