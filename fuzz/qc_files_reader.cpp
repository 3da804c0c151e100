// Feeds arbitrary bytes as every QC file (standards, batch curves, the scratch list, a daily log,
// the tolerance) to the QC access routines: counting, reading and the find by name never crash
// and never change a file that holds a byte, a record read is stable through another encode and
// decode, the find returns a record whose name is the key, the scratch list read in one open
// equals the slot reads, and a log append leaves every whole line before it as it was.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/qc/qc_files.h"
#include "engine/state/working_state.h"
#include "fuzz/fuzz_support.h"
#include "platform/cp950.h"
#include "platform/host_path.h"

namespace {

using namespace tinctor::engine;
namespace fs = std::filesystem;

void put(const fs::path& file, const std::vector<uint8_t>& bytes) {
    tinctor::fuzz::replaceFile(file, bytes.data(), bytes.size());
}

template <class Record>
void stable(const Record& buffer) {
    std::vector<uint8_t> image(Record::Size), again(Record::Size);
    buffer.encode(image);
    Record::decode(image).encode(again);
    if (image != again) std::abort();
}

// The file is as it was, or removed when it held no byte.
void unchanged(const fs::path& file, const std::vector<uint8_t>& bytes) {
    if (bytes.empty() ? fs::exists(file) : tinctor::fuzz::fileBytes(file) != bytes) std::abort();
}

std::string lowerLatin(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

template <class Record>
void readAll(bool (*routine)(int16_t, int32_t&, int16_t), Record& buffer, int16_t list, const fs::path& file,
             const std::vector<uint8_t>& bytes) {
    put(file, bytes);
    int32_t count = -1;
    if (!routine(0, count, list) || count < 0) std::abort();
    for (int32_t n = -1; n <= count + 1 && n < 8; ++n) {
        int32_t record = n;
        if (!routine(1, record, list)) std::abort();
        stable(buffer);
    }
    unchanged(file, bytes);
}

// `expected`: the record that must be found, 0 when the find may find any or none. The
// standards file is as the reads left it: the input's bytes, or removed when it held none.
void findByName(const std::vector<uint8_t>& bytes, const std::string& key, int32_t expected) {
    const fs::path file = qcStandardPath(2026);
    qcFiles().QcSearchName = key;
    int32_t record = -7;
    if (!AccessQcStandard(6, record, 2026)) std::abort();
    if (record != -7) {
        const std::string wanted = lowerLatin(tinctor::platform::trimmed(key));
        if (record < 1 || wanted.empty() || lowerLatin(qcFiles().QcStandardBuffer.Name.text()) != wanted) std::abort();
    }
    if (expected > 0 && record != expected) std::abort();
    unchanged(file, bytes);
}

void scratchList(const std::vector<uint8_t>& bytes) {
    const fs::path file = qcBatchPath(0);
    put(file, bytes);
    static const auto slots = std::make_unique<ScratchList>();
    if (!readScratchList(*slots)) std::abort();
    const int32_t count = static_cast<int32_t>(bytes.size() / QcBatchRecord::Size) + 1;
    for (int32_t s = 1; s <= ScratchListSlots; s = s < count + 1 && s < 8 ? s + 1 : std::max(s + 1, ScratchListSlots)) {
        int32_t record = s;
        if (!AccessQcBatchCurve(1, record, 0)) std::abort();
        if (!((*slots)[s] == qcFiles().QcBatchBuffer)) std::abort();
    }
    unchanged(file, bytes);
}

void dailyLog(const std::vector<uint8_t>& bytes) {
    const fs::path file = qcDailyLogPath(2026, 12, 10);
    put(file, bytes);
    int32_t count = -1;
    if (!AccessQcDailyLog(0, count, 2026, 12, 10) || count < 0) std::abort();
    for (int32_t n = -1; n <= count + 1 && n < 8; ++n) {
        int32_t record = n;
        if (!AccessQcDailyLog(1, record, 2026, 12, 10)) std::abort();
        stable(qcFiles().QcDailyLogBuffer);
    }
    if (tinctor::fuzz::fileBytes(file) != bytes) std::abort();  // a log is never removed
    int32_t record = 0;
    if (!AccessQcDailyLog(2, record, 2026, 12, 10)) std::abort();
    const std::size_t whole = bytes.size() - bytes.size() % QcDailyLogRecord::Size;
    const auto after = tinctor::fuzz::fileBytes(file);
    if (after.size() != whole + QcDailyLogRecord::Size || !std::equal(bytes.begin(), bytes.begin() + static_cast<long>(whole), after.begin()))
        std::abort();
    if (record != static_cast<int32_t>(whole / QcDailyLogRecord::Size) + 1) std::abort();
}

void tolerance(const std::vector<uint8_t>& bytes) {
    const fs::path file = qcSettingPath();
    put(file, bytes);
    int32_t record = 1;
    if (!AccessQcSettingRecord(1, record)) std::abort();
    stable(qcFiles().QcSettingBuffer);
    if (tinctor::fuzz::fileBytes(file) != bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        tinctor::fuzz::useTemporaryRootWhenUnset();
        shared().DataRoot = "D:\\ZQ18VRL";
        return tinctor::platform::makeFolders("D:\\ZQ18VRL\\QC");
    }();
    if (!ready) return 0;
    size = std::min<size_t>(size, 12 * QcStandardRecord::Size);
    const std::vector<uint8_t> bytes(data, data + size);
    qcFiles().reset();

    readAll(&AccessQcStandard, qcFiles().QcStandardBuffer, 2026, qcStandardPath(2026), bytes);
    readAll(&AccessQcBatchCurve, qcFiles().QcBatchBuffer, 2026, qcBatchPath(2026), bytes);
    // The key: the name field of the last record on file, and the input's first bytes.
    if (size >= QcStandardRecord::Size) {
        // A plain name in the last whole record is found there, since the find starts there.
        const auto whole = static_cast<int32_t>(size / QcStandardRecord::Size);
        const auto name = tinctor::platform::ConstBytes(bytes).subspan(static_cast<std::size_t>(whole - 1) * QcStandardRecord::Size, 30);
        const bool plain = std::all_of(name.begin(), name.end(), [](uint8_t c) { return c >= 0x20 && c < 0x7F; }) &&
                           std::any_of(name.begin(), name.end(), [](uint8_t c) { return c != ' '; });
        findByName(bytes, tinctor::platform::decodeCp950(name), plain ? whole : 0);
    }
    findByName(bytes, tinctor::platform::decodeCp950(tinctor::platform::ConstBytes(bytes).first(std::min<size_t>(size, 12))), 0);
    scratchList(bytes);
    dailyLog(bytes);
    tolerance(bytes);
    return 0;
}
