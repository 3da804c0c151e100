// Feeds arbitrary bytes as the reflectance record file RRRRR.dat to its access routine and its
// list: the count, every recall and every list page never crash, give only finite numbers and
// blank-or-trimmed texts, are stable through another encode and decode, and change no byte on
// disk; an append then keeps every whole record before it and reads back as it was written.
// The input's first bytes also drive the grid's stored form and the unit K/S conversion.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/qc/qc_job_record.h"
#include "engine/state/working_state.h"
#include "fuzz/fuzz_support.h"
#include "platform/host_path.h"

namespace {

using namespace tinctor::engine;
namespace fs = std::filesystem;
constexpr std::size_t L = QcJobRecord::Size;

void put(const fs::path& file, const std::vector<uint8_t>& bytes) {
    tinctor::fuzz::replaceFile(file, bytes.data(), bytes.size());
}

std::vector<uint8_t> bytesOf(const fs::path& file) { return tinctor::fuzz::fileBytes(file); }

void unchanged(const fs::path& file, const std::vector<uint8_t>& bytes) {
    if (bytes.empty() ? fs::exists(file) : bytesOf(file) != bytes) std::abort();
}

void sound(const QcJobRecord& r) {
    for (int a = 1; a <= 9; ++a)
        if (!std::isfinite(r.RecipeColumn[a]) || !std::isfinite(r.DyedAmounts[a])) std::abort();
    std::vector<uint8_t> image(L), again(L);
    r.encode(image);
    QcJobRecord::decode(image).encode(again);
    if (image != again) std::abort();
}

void conversions(const uint8_t* data, size_t size) {
    if (size < sizeof(double)) return;
    double v = 0;
    std::memcpy(&v, data, sizeof v);
    const int16_t stored = storedGridValue(v);
    if (stored < 0) std::abort();
    const double r = reflectanceOfUnitKs(v);
    if (!std::isfinite(r) || r < 0 || r > 100) std::abort();
    if (!std::isfinite(unitKsOfReflectance(v))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        tinctor::fuzz::useTemporaryRootWhenUnset();
        shared().DataRoot = "D:\\ZQ18VRL";
        return tinctor::platform::makeFolders("D:\\ZQ18VRL\\QC");
    }();
    if (!ready) return 0;
    conversions(data, size);
    size = std::min<size_t>(size, 42 * L);  // a page of 40 and a little more
    const std::vector<uint8_t> bytes(data, data + size);
    const fs::path file = qcJobRecordPath();
    qcJobFile().reset();
    put(file, bytes);

    int32_t count = -1;
    if (!AccessQcJobRecord(0, count) || count != static_cast<int32_t>(size / L)) std::abort();
    for (int32_t n = -1; n <= count + 1 && n < 8; ++n) {
        int32_t record = n;
        if (!AccessQcJobRecord(1, record)) std::abort();
        sound(qcJobFile().QcJobBuffer);
    }
    for (int64_t start : {int64_t{0}, int64_t{-40}, int64_t{count} + 40}) {
        const QcJobListPage page = ListQcJobRecords(start);
        if (page.count != count) std::abort();
        int32_t previous = INT32_MAX;
        for (const QcJobListCell& cell : page.cells) {
            if (cell.record == 0) {
                if (!cell.name.empty()) std::abort();
                continue;
            }
            if (cell.record < 1 || cell.record > count || cell.record >= previous) std::abort();
            previous = cell.record;
            if (!cell.name.empty() && (cell.name.front() == ' ' || cell.name.back() == ' ')) std::abort();
        }
    }
    unchanged(file, bytes);

    // An append after what the input left: the whole records stay, the torn tail goes.
    if (bytes.empty()) put(file, bytes);
    QcJobRecord fresh;
    fresh.Name = "appended";
    fresh.Grid[1] = 4200;
    qcJobFile().QcJobBuffer = fresh;
    int32_t record = 0;
    if (!AccessQcJobRecord(2, record) || record != count + 1) std::abort();
    const std::vector<uint8_t> after = bytesOf(file);
    const std::size_t whole = static_cast<std::size_t>(count) * L;
    if (after.size() != whole + L || !std::equal(bytes.begin(), bytes.begin() + static_cast<long>(whole), after.begin()))
        std::abort();
    const QcJobRecord written = qcJobFile().QcJobBuffer;
    if (!AccessQcJobRecord(1, record) || !(qcJobFile().QcJobBuffer == written)) std::abort();
    return 0;
}
