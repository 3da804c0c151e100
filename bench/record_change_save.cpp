// A save of several records through the all-or-nothing folder change beside the same records
// written one by one, the way the writers wrote them before: what all or nothing costs a save.
// Three shapes of save: a K/S factor set (31 records of 20 bytes in the set's file and the
// active mark in another file), a phrase page (70 texts of 40 bytes in one file) and a unit
// changed for the 35 listed dyes (35 header records of 348 bytes spread over a material's
// header file). The change runs as the program runs it: its journal and files put on the
// disk (the flushes are on). No bound: the ratio is read off one run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/records/record_run_change.h"
#include "platform/record_file.h"
#include "tests/support/temp_root.h"

namespace {
using namespace tinctor;
namespace fs = std::filesystem;

// One save: records of one length into files of one folder, each at its record number.
struct SaveShape {
    std::size_t recordLength;
    int32_t fileRecords;  // each file's length in records before the save
    std::vector<std::pair<int, int32_t>> records;  // (file number, record number)
};

SaveShape shapeOf(int64_t which) {
    SaveShape s;
    if (which == 0) {  // a K/S factor set with its active mark
        s = {20, 32, {}};
        for (int32_t r = 1; r <= 31; ++r) s.records.push_back({0, r});
        s.records.push_back({1, 1});
    } else if (which == 1) {  // a phrase page
        s = {40, 420, {}};
        for (int32_t r = 71; r <= 140; ++r) s.records.push_back({0, r});
    } else {  // a unit for the 35 dyes listed on page 3
        s = {348, 420, {}};
        for (int32_t r = 71; r <= 105; ++r) s.records.push_back({0, r});
    }
    return s;
}
const char* const ShapeNames[] = {"K/S set + active mark (32 x 20 B, 2 files)", "phrase page (70 x 40 B)",
                                  "unit of 35 dyes (35 x 348 B)"};

struct SaveFolder {
    tinctor::testing::TempRoot root;
    fs::path folder;
    std::vector<fs::path> files;
    explicit SaveFolder(const SaveShape& s) : folder(root.path() / "save") {
        fs::create_directories(folder);
        for (int f = 0; f < 2; ++f) {
            files.push_back(folder / ("file" + std::to_string(f) + ".dat"));
            platform::RecordFile file(files.back(), std::vector<uint8_t>(s.recordLength, ' '));
            file.presize(s.fileRecords);
        }
    }
};

std::vector<uint8_t> recordImage(std::size_t length, int32_t r, int round) {
    std::vector<uint8_t> bytes(length, ' ');
    const std::string text = std::to_string(r) + " round " + std::to_string(round);
    for (std::size_t i = 0; i < text.size() && i < length; ++i) bytes[i] = static_cast<uint8_t>(text[i]);
    return bytes;
}

void SaveAsOneChange(benchmark::State& state) {
    const SaveShape shape = shapeOf(state.range(0));
    SaveFolder at(shape);
    const std::vector<uint8_t> blank(shape.recordLength, ' ');
    int round = 0;
    for (auto _ : state) {
        ++round;
        engine::RecordRunChange change(at.folder, "save.jnl");
        for (const auto& [f, r] : shape.records) {
            const std::vector<uint8_t> bytes = recordImage(shape.recordLength, r, round);
            change.writeRun(at.files[static_cast<std::size_t>(f)],
                            static_cast<int64_t>(shape.fileRecords) * static_cast<int64_t>(shape.recordLength), r, bytes,
                            blank);
        }
        if (!change.commit()) state.SkipWithError("the change failed");
    }
    state.SetLabel(ShapeNames[state.range(0)]);
}

void SaveRecordByRecord(benchmark::State& state) {
    const SaveShape shape = shapeOf(state.range(0));
    SaveFolder at(shape);
    const std::vector<uint8_t> blank(shape.recordLength, ' ');
    int round = 0;
    for (auto _ : state) {
        ++round;
        // Each record as the writers did it: its file opened, the record written, the file closed.
        for (const auto& [f, r] : shape.records) {
            const std::vector<uint8_t> bytes = recordImage(shape.recordLength, r, round);
            platform::RecordFile file(at.files[static_cast<std::size_t>(f)], blank);
            if (!file.write(r, bytes)) state.SkipWithError("a write failed");
        }
    }
    state.SetLabel(ShapeNames[state.range(0)]);
}

BENCHMARK(SaveAsOneChange)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveRecordByRecord)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
