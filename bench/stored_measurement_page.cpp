// One page of the stored-measurement picker: 309 measurements read through the archive
// routine (index and archive file opened for every measurement), through the page reader
// (the archive file kept open for the page), and the floor, decoding the same records from
// memory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "colour/measurement_archive.h"
#include "colour/measurement_archive_page.h"
#include "colour/measurement_exchange.h"
#include "tests/support/temp_root.h"

namespace {
using namespace tinctor;

constexpr const char* Root = "D:\\ZQ18VRL";
constexpr int32_t Stored = 1000, Page = 309;

std::vector<uint8_t> archiveImage() {
    std::vector<uint8_t> bytes(static_cast<std::size_t>(Stored + 1) * colour::MeasurementRecordBytes, 0);
    for (int32_t r = 2; r <= Stored + 1; ++r) {
        colour::MeasurementRecord m;
        for (int p = 1; p <= 31; ++p) m[p] = static_cast<int16_t>(1000 + r + p);
        colour::encodeMeasurementRecord(
            m, platform::Bytes(bytes).subspan(static_cast<std::size_t>(r - 1) * colour::MeasurementRecordBytes,
                                              colour::MeasurementRecordBytes));
    }
    return bytes;
}

void prepare() {
    std::filesystem::create_directories(colour::archiveIndexPath(Root).parent_path());
    tinctor::testing::writeBytes(colour::archiveIndexPath(Root), std::vector<uint8_t>(colour::ArchiveIndexRecordBytes, ' '));
    tinctor::testing::writeBytes(colour::archiveFilePath(Root, 1), archiveImage());
}

void PageThroughArchiveRoutine(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    prepare();
    for (auto _ : state) {
        int32_t next = 0;
        colour::MeasurementArchiveFile(colour::ArchiveNextNumber, next, Root);
        for (int32_t n = next - 1; n > next - 1 - Page; --n) {
            int32_t m = n;
            colour::MeasurementArchiveFile(colour::ArchiveRead, m, Root);
            benchmark::DoNotOptimize(colour::measurementExchange().ExchangeRecord);
        }
    }
}
BENCHMARK(PageThroughArchiveRoutine);

void PageThroughPageReader(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    prepare();
    colour::MeasurementRecord record;
    for (auto _ : state) {
        colour::MeasurementArchivePage page(Root);
        for (int32_t n = page.newest(); n > page.newest() - Page; --n) {
            page.read(n, record);
            benchmark::DoNotOptimize(record);
        }
    }
}
BENCHMARK(PageThroughPageReader);

void PageFloorFromMemory(benchmark::State& state) {
    const std::vector<uint8_t> image = archiveImage();
    colour::MeasurementRecord record;
    for (auto _ : state) {
        for (int32_t n = Stored + 1; n > Stored + 1 - Page; --n) {
            record = colour::decodeMeasurementRecord(platform::ConstBytes(image).subspan(
                static_cast<std::size_t>(n - 1) * colour::MeasurementRecordBytes, colour::MeasurementRecordBytes));
            benchmark::DoNotOptimize(record);
        }
    }
}
BENCHMARK(PageFloorFromMemory);
}  // namespace
