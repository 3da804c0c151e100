// Feeds arbitrary bytes to the readers of the measuring program's files: as the exchange
// file (count, reads, and a request polled against it) and as the measurement archive (an
// index and two archive files, read at the numbers around the file boundaries, and through
// the page reader, which must read what the archive routine reads).
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "colour/measurement_archive.h"
#include "colour/measurement_archive_page.h"
#include "colour/measurement_exchange.h"
#include "colour/measurement_request.h"
#include "fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

// The folders are made at the first write of each file; later writes are plain calls.
void writeFile(const fs::path& file, const uint8_t* data, size_t size) {
    if (tinctor::fuzz::replaceFile(file, data, size)) return;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    tinctor::fuzz::replaceFile(file, data, size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tinctor::colour;
    static const bool rooted = [] {
        const char* root = std::getenv("TINCTOR_ROOT");
        ::setenv("TINCTOR_ROOT", (fs::path(root ? root : "/tmp") / "fuzz-measurement").c_str(), 1);
        return true;
    }();
    (void)rooted;
    constexpr const char* Root = "D:\\ZQ18VRL";

    // The exchange file.
    writeFile(exchangeFilePath(), data, size);
    int32_t count = 0;
    MeasurementExchangeFile(ExchangeCount, count);
    for (int32_t n : {-1, 0, 1, 2, count - 1, count, count + 1}) {
        int32_t r = n;
        MeasurementExchangeFile(ExchangeRead, r);
        (void)recordCurve(measurementExchange().ExchangeRecord);
    }
    MeasurementRequestOptions options;
    double now = 0;
    options.seconds = [&now] { return now; };
    options.startProgram = [](int& pid) { pid = 1; return true; };
    options.programRunning = [](int) { return false; };
    MeasurementRequest request(options);
    request.send(static_cast<int16_t>(size % 3));
    request.tick();

    // The archive: the first byte splits the input into the index and two archive files. The
    // index holds 0 to 30 bytes: up to three files, the third named but missing.
    const size_t indexBytes = size ? std::min<size_t>(data[0] % 31, size - 1) : 0;
    const uint8_t* rest = data + (size ? 1 : 0);
    const size_t restSize = size ? size - 1 : 0;
    writeFile(archiveIndexPath(Root), rest, indexBytes);
    writeFile(archiveFilePath(Root, 1), rest + indexBytes, (restSize - indexBytes) / 2);
    writeFile(archiveFilePath(Root, 2), rest + indexBytes + (restSize - indexBytes) / 2, (restSize - indexBytes + 1) / 2);
    int32_t next = 0;
    MeasurementArchiveFile(ArchiveNextNumber, next, Root);
    // The page reader reads in runs of 512 records: each number it reads must be what the
    // archive routine reads alone. The numbers around the ends of the runs a walk down from
    // the newest meets, then back up, then across the archive files' boundary and past either
    // end, stand for the whole walk (every other number is read from the same run by the same
    // code).
    MeasurementArchivePage page(Root);
    if (page.newest() != next - 1) std::abort();
    auto same = [&](int32_t n) {
        MeasurementRecord fromPage;
        const bool pageRead = page.read(n, fromPage);
        int32_t m = n;
        const bool routineRead = MeasurementArchiveFile(ArchiveRead, m, Root);
        if (pageRead != routineRead || !(fromPage == measurementExchange().ExchangeRecord)) std::abort();
        if (routineRead) (void)archiveNumber(measurementExchange().ExchangeRecord);
    };
    const int32_t newest = page.newest();
    for (int32_t n : {newest + 1, newest, newest - 1, newest - 511, newest - 512, newest - 513, 2, 1, 0}) same(n);
    for (int32_t n : {513, 514, 1026, newest, INT32_MAX}) same(n);
    for (int32_t n : {40002, 40001, 40000, 39999, 1, -1}) same(n);
    return 0;
}
