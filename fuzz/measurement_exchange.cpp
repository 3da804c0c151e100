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

    // The archive: the first byte splits the input into the index and two archive files.
    const size_t indexBytes = size ? std::min<size_t>(data[0], size - 1) : 0;
    const uint8_t* rest = data + (size ? 1 : 0);
    const size_t restSize = size ? size - 1 : 0;
    writeFile(archiveIndexPath(Root), rest, indexBytes);
    writeFile(archiveFilePath(Root, 1), rest + indexBytes, (restSize - indexBytes) / 2);
    writeFile(archiveFilePath(Root, 2), rest + indexBytes + (restSize - indexBytes) / 2, (restSize - indexBytes + 1) / 2);
    int32_t next = 0;
    MeasurementArchiveFile(ArchiveNextNumber, next, Root);
    for (int32_t n : {-1, 0, 1, 2, 3, 39999, 40000, 40001, 40002, next - 1, next, next + 1, INT32_MAX}) {
        int32_t m = n;
        if (MeasurementArchiveFile(ArchiveRead, m, Root)) (void)archiveNumber(measurementExchange().ExchangeRecord);
    }
    // The page reader reads in runs: each number it reads, down a page and back up, must be
    // what the archive routine reads alone.
    MeasurementArchivePage page(Root);
    if (page.newest() != next - 1) std::abort();
    auto same = [&](int32_t n) {
        MeasurementRecord fromPage;
        const bool pageRead = page.read(n, fromPage);
        int32_t m = n;
        const bool routineRead = MeasurementArchiveFile(ArchiveRead, m, Root);
        if (pageRead != routineRead || !(fromPage == measurementExchange().ExchangeRecord)) std::abort();
    };
    for (int32_t n = page.newest() + 1; n >= 0 && n > page.newest() - 600; --n) same(n);
    for (int32_t n : {40003, 2, 40001, 39999, 1}) same(n);
    return 0;
}
