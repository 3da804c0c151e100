// The window's passes over the scratch list: 448 slot reads through the access routine (an
// open and close each), the block read of all 448 slots in one open, and the pre-size (mode 4),
// each beside the same bytes through a file that stays open (the floors); the pre-size also
// beside the same write with an open and a close of its own.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include <memory>
#include <vector>

#include "engine/qc/qc_files.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "platform/record_file.h"
#include "tests/support/temp_root.h"

namespace {
using namespace tinctor;
using engine::QcBatchRecord;
using engine::ScratchListSlots;

constexpr std::size_t ListBytes = static_cast<std::size_t>(ScratchListSlots) * QcBatchRecord::Size;

// A scratch list of 448 slots, every third one holding a batch.
void prepare() {
    engine::shared().DataRoot = "D:\\ZQ18VRL";
    platform::makeFolders("D:\\ZQ18VRL\\QC");
    int32_t record = 0;
    engine::AccessQcBatchCurve(4, record, 0);
    auto& buffer = engine::qcFiles().QcBatchBuffer;
    for (int32_t s = 1; s <= ScratchListSlots; s += 3) {
        for (int k = 1; k <= 31; ++k) buffer.Curve[k] = static_cast<int16_t>(1000 + 10 * k + s);
        buffer.Slot = static_cast<int16_t>(s);
        buffer.Name.setText("batch " + std::to_string(s));
        buffer.Time.setText("14:05:09");
        buffer.Date.setText("12/10");
        record = s;
        engine::AccessQcBatchCurve(2, record, 0);
    }
}

platform::RecordFile openList() {
    std::vector<uint8_t> blank(QcBatchRecord::Size);
    QcBatchRecord{}.encode(blank);
    return platform::RecordFile(engine::qcBatchPath(0), blank);
}

void SlotReadsThroughAccessRoutine(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    prepare();
    for (auto _ : state) {
        for (int32_t s = 1; s <= ScratchListSlots; ++s) {
            int32_t record = s;
            engine::AccessQcBatchCurve(1, record, 0);
            benchmark::DoNotOptimize(engine::qcFiles().QcBatchBuffer);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(ListBytes));
}
BENCHMARK(SlotReadsThroughAccessRoutine)->Unit(benchmark::kMicrosecond);

void BlockRead(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    prepare();
    auto slots = std::make_unique<engine::ScratchList>();
    for (auto _ : state) {
        engine::readScratchList(*slots);
        benchmark::DoNotOptimize(slots.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(ListBytes));
}
BENCHMARK(BlockRead)->Unit(benchmark::kMicrosecond);

// The floor of both reads: the 448 records read from a file that stays open and decoded into
// the same slots.
void ReadFloorOneOpenFile(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    prepare();
    platform::RecordFile file = openList();
    auto slots = std::make_unique<engine::ScratchList>();
    std::vector<uint8_t> images(ListBytes);
    for (auto _ : state) {
        file.readRun(1, images);
        for (int32_t s = 1; s <= ScratchListSlots; ++s)
            (*slots)[s] = QcBatchRecord::decode(
                platform::ConstBytes(images).subspan(static_cast<std::size_t>(s - 1) * QcBatchRecord::Size,
                                                     QcBatchRecord::Size));
        benchmark::DoNotOptimize(slots.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(ListBytes));
}
BENCHMARK(ReadFloorOneOpenFile)->Unit(benchmark::kMicrosecond);

// The floor of the block read as the program must make it: the file opened, read whole and
// closed at every read (a list changed or removed from outside between two reads is seen),
// on a path known in advance, and the 448 records decoded into the same slots.
void ReadFloorOpenAndClosePerCall(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    prepare();
    const std::filesystem::path path = engine::qcBatchPath(0);
    auto slots = std::make_unique<engine::ScratchList>();
    std::vector<uint8_t> images(ListBytes);
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        const bool ok = fd >= 0 && ::pread(fd, images.data(), images.size(), 0) == static_cast<ssize_t>(images.size());
        if (fd >= 0) ::close(fd);
        if (!ok) state.SkipWithError("not read");
        for (int32_t s = 1; s <= ScratchListSlots; ++s)
            (*slots)[s] = QcBatchRecord::decode(
                platform::ConstBytes(images).subspan(static_cast<std::size_t>(s - 1) * QcBatchRecord::Size,
                                                     QcBatchRecord::Size));
        benchmark::DoNotOptimize(slots.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(ListBytes));
}
BENCHMARK(ReadFloorOpenAndClosePerCall)->Unit(benchmark::kMicrosecond);

void PresizeModeFour(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    prepare();
    for (auto _ : state) {
        int32_t record = 0;
        engine::AccessQcBatchCurve(4, record, 0);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(ListBytes));
}
BENCHMARK(PresizeModeFour)->Unit(benchmark::kMicrosecond);

// The floor of the pre-size: the 448 cleared records written in one write to a file that
// stays open.
void WriteFloorOneOpenFile(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    prepare();
    platform::RecordFile file = openList();
    std::vector<uint8_t> images(ListBytes);
    for (std::size_t at = 0; at < ListBytes; at += QcBatchRecord::Size)
        QcBatchRecord{}.encode(platform::Bytes(images.data() + at, QcBatchRecord::Size));
    for (auto _ : state) benchmark::DoNotOptimize(file.writeRun(1, images));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(ListBytes));
}
BENCHMARK(WriteFloorOneOpenFile)->Unit(benchmark::kMicrosecond);

// The floor of any routine that opens and closes its file at every call, as the file routines
// do (so that a file renamed or removed from outside between two calls is seen): the same
// write through open, write and close on a path known in advance.
void WriteFloorOpenAndClosePerCall(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    prepare();
    const std::filesystem::path path = engine::qcBatchPath(0);
    std::vector<uint8_t> images(ListBytes);
    for (std::size_t at = 0; at < ListBytes; at += QcBatchRecord::Size)
        QcBatchRecord{}.encode(platform::Bytes(images.data() + at, QcBatchRecord::Size));
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        const bool ok = fd >= 0 && ::pwrite(fd, images.data(), images.size(), 0) == static_cast<ssize_t>(images.size());
        if (fd >= 0) ::close(fd);
        if (!ok) state.SkipWithError("not written");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(ListBytes));
}
BENCHMARK(WriteFloorOpenAndClosePerCall)->Unit(benchmark::kMicrosecond);

}  // namespace
