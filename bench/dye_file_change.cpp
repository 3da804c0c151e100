// What a whole change of a material's dye files costs against writing record by record as
// the routines did before (the floor: the same records written in place, with no journal):
// the dye database editor's save of one dye, and a compaction of a material of 420 entries
// (419 dyes moved down by one). The change is measured with its flushes to the disk (as the
// program runs) and without them (the journal and the writes alone).
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_maintenance.h"
#include "engine/dyes/dye_store.h"
#include "engine/records/file_change_set.h"
#include "engine/records/typed_record_file.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "platform/record_file.h"
#include "tests/support/temp_root.h"

namespace {
using namespace tinctor;
using engine::DyeLevelRecord;

void prepare() {
    engine::shared().DataRoot = "D:\\ZQ18VRL";
    engine::shared().CurrentMaterial = 1;
    platform::makeFolders("D:\\ZQ18VRL\\vrl");
}

std::array<DyeLevelRecord, engine::LevelsPerDye> levelsOf(int tag) {
    std::array<DyeLevelRecord, engine::LevelsPerDye> levels{};
    for (int k = 1; k <= 12; ++k) {
        for (int i = 1; i <= 31; ++i) levels[static_cast<std::size_t>(k - 1)].reflectance[i] = static_cast<float>(tag % 90 + k);
        levels[static_cast<std::size_t>(k - 1)].concentration = 0.1f * static_cast<float>(k);
    }
    return levels;
}

// The editor's save as it was: the 24 level records one call each, then the header.
void saveRecordByRecord(int32_t dye, engine::DyeHeaderRecord header, const std::array<DyeLevelRecord, engine::LevelsPerDye>& levels) {
    int16_t material = 1;
    for (int k = 1; k <= engine::LevelsPerDye; ++k) {
        int32_t record = dye * engine::LevelsPerDye + k;
        DyeLevelRecord level = levels[static_cast<std::size_t>(k - 1)];
        engine::DyeLevelFile(engine::WriteRecord, record, level.reflectance, level.concentration, material);
    }
    engine::dyeDatabase().DyeHeaderBuffer = header;
    int32_t record = dye;
    engine::DyeHeaderFile(engine::WriteRecord, record, "", material);
}

void EditorSaveRecordByRecord(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    prepare();
    engine::DyeHeaderRecord h;
    h.name = "Bench dye";
    int tag = 0;
    for (auto _ : state) saveRecordByRecord(200, h, levelsOf(++tag));
}
BENCHMARK(EditorSaveRecordByRecord);

void EditorSaveOneChange(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    prepare();
    engine::fileChangeHooks().flushToDisk = state.range(0) != 0;
    engine::DyeHeaderRecord h;
    h.name = "Bench dye";
    int tag = 0;
    for (auto _ : state) benchmark::DoNotOptimize(engine::StoreDye(1, 200, h, levelsOf(++tag)));
    engine::fileChangeHooks().reset();
}
BENCHMARK(EditorSaveOneChange)->Arg(1)->Arg(0)->ArgName("flushed");

// 420 entries, the first blank: every dye moves down by one.
void fillMaterial() {
    for (int32_t d = 2; d <= engine::DyesPerMaterial; ++d) {
        engine::DyeHeaderRecord h;
        h.name = "Dye " + std::to_string(d);
        saveRecordByRecord(d, h, levelsOf(d));
    }
}

// The compaction as it was: each dye moved in place, header then levels, record by record.
void compactRecordByRecord() {
    platform::RecordFile headers(engine::dyeHeaderPath(1), engine::blankHeaderImage());
    platform::RecordFile levels(engine::dyeLevelPath(1), engine::blankLevelImage());
    engine::extendToSize(headers, engine::DyesPerMaterial);
    engine::extendToSize(levels, engine::levelFileRecords(1));
    engine::dropDyeFileCaches();
    std::vector<uint8_t> image(engine::DyeHeaderRecord::Size), level(DyeLevelRecord::Size);
    int32_t w = 0;
    for (int32_t d = 1; d <= engine::DyesPerMaterial; ++d) {
        headers.read(d, image);
        if (!engine::headerHasName(image)) continue;
        if (++w == d) continue;
        headers.write(w, image, engine::DyesPerMaterial);
        for (int k = 1; k <= engine::LevelsPerDye; ++k) {
            levels.read(d * engine::LevelsPerDye + k, level);
            levels.write(w * engine::LevelsPerDye + k, level, engine::LastLevelRecord);
        }
    }
    for (int32_t d = w + 1; d <= engine::DyesPerMaterial; ++d) {
        headers.write(d, engine::blankHeaderImage(), engine::DyesPerMaterial);
        for (int k = 1; k <= engine::LevelsPerDye; ++k)
            levels.write(d * engine::LevelsPerDye + k, engine::blankLevelImage(), engine::LastLevelRecord);
    }
}

template <class Compact>
void compactionBench(benchmark::State& state, Compact compact) {
    tinctor::testing::TempRoot root;
    prepare();
    fillMaterial();
    const auto headers = tinctor::testing::readBytes(engine::dyeHeaderPath(1));
    const auto levels = tinctor::testing::readBytes(engine::dyeLevelPath(1));
    for (auto _ : state) {
        state.PauseTiming();
        tinctor::testing::writeBytes(engine::dyeHeaderPath(1), headers);
        tinctor::testing::writeBytes(engine::dyeLevelPath(1), levels);
        state.ResumeTiming();
        compact();
    }
}

void Compaction420RecordByRecord(benchmark::State& state) { compactionBench(state, compactRecordByRecord); }
BENCHMARK(Compaction420RecordByRecord)->Unit(benchmark::kMillisecond);

void Compaction420OneChange(benchmark::State& state) {
    engine::fileChangeHooks().flushToDisk = state.range(0) != 0;
    compactionBench(state, [] { benchmark::DoNotOptimize(engine::CompactDyeFiles(1)); });
    engine::fileChangeHooks().reset();
}
BENCHMARK(Compaction420OneChange)->Arg(1)->Arg(0)->ArgName("flushed")->Unit(benchmark::kMillisecond);
}  // namespace
