// One page of the stored-measurement picker: 309 measurements read through the archive
// routine (index and archive file opened for every measurement), through the page reader
// (the archive file kept open for the page and read in runs of records), and the floor: the
// disk reads a page cannot avoid by plain calls on known paths (the index and the archive
// file opened and their lengths looked at for the newest number, the page's 309 records in
// one read, both closed) and the same decoding.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "colour/measurement_archive.h"
#include "colour/measurement_archive_page.h"
#include "colour/measurement_exchange.h"
#include "tests/support/temp_root.h"
#include "bench/floor_io.h"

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

void PageFloorFromFile(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    prepare();
    const auto indexPath = colour::archiveIndexPath(Root), filePath = colour::archiveFilePath(Root, 1);
    constexpr std::size_t Size = colour::MeasurementRecordBytes;
    std::vector<uint8_t> page(static_cast<std::size_t>(Page) * Size);
    colour::MeasurementRecord record;
    for (auto _ : state) {
        struct stat st {};
        const int index = ::open(indexPath.c_str(), O_RDONLY);
        ::fstat(index, &st);
        const auto files = static_cast<int32_t>(st.st_size / static_cast<off_t>(colour::ArchiveIndexRecordBytes));
        benchmark::DoNotOptimize(files);
        const int fd = ::open(filePath.c_str(), O_RDONLY);
        ::fstat(fd, &st);
        const auto newest = static_cast<int32_t>(st.st_size / static_cast<off_t>(Size));
        const int32_t oldest = newest - Page + 1;
        bench::readAt(fd, page.data(), page.size(), static_cast<std::size_t>(oldest - 1) * Size);
        ::close(fd);
        ::close(index);
        for (int32_t n = newest; n >= oldest; --n) {
            record = colour::decodeMeasurementRecord(
                platform::ConstBytes(page).subspan(static_cast<std::size_t>(n - oldest) * Size, Size));
            benchmark::DoNotOptimize(record);
        }
    }
}
BENCHMARK(PageFloorFromFile);
}  // namespace
