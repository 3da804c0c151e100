/*
 * Takes reflectance values from text files to a curve in separate steps that the caller joins.
 * ReadQtxRecord() brings one record into the shared buffer, scanQtxRecord() turns text passed to
 * it into numbers, and copyQtxCurve() accepts them only as a full valid set. listQtxFolder()
 * stands apart and offers the file names to choose from.
 */
#include "engine/records/reflectance_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/host_path.h"
#include "platform/numeric_text.h"
#include "platform/record_file.h"

namespace tinctor::engine {

namespace fs = std::filesystem;

ReflectanceText& reflectanceText() {
    static ReflectanceText state;
    return state;
}

void ReadQtxRecord(int16_t mode, int32_t& record, std::string_view path, int16_t& status) {
    std::string& buffer = reflectanceText().QtxBuffer;
    // Cleared before the first check, so no early return of a read can leave the former record
    // behind; a count leaves the buffer alone.
    if (mode == 1) buffer.clear();
    status = QtxUnreadable;
    const fs::path file = platform::hostPath(path);
    std::error_code ec;
    if (file.empty() || !fs::is_regular_file(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    const auto length = static_cast<int64_t>(fs::file_size(file, ec));
    if (!in || ec) return;
    const int32_t count = platform::recordCountOf(length, QtxRecordBytes);
    status = count == 0 ? QtxEmpty : QtxRead;
    if (mode == 0) {
        record = count;
        return;
    }
    if (mode != 1 || count == 0) return;
    if (record < 1 || record > count) {
        status = QtxEmpty;
        return;
    }
    // The last record may be short (a file of 422 to 842 bytes): only its bytes on file are
    // taken, so the list never runs on into padding.
    const int64_t offset = static_cast<int64_t>(record - 1) * static_cast<int64_t>(QtxRecordBytes);
    // A file of 1265 bytes counts as 2 records: record 2 starts at byte 843 and has 422 bytes.
    const int64_t wanted = std::min<int64_t>(static_cast<int64_t>(QtxRecordBytes), length - offset);
    std::string bytes(static_cast<std::size_t>(std::max<int64_t>(wanted, 0)), ' ');
    in.seekg(offset);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!in) {  // the file shrank or vanished since it was counted
        status = QtxUnreadable;
        return;
    }
    // Handed over only after a complete read, so a failed one leaves the buffer empty.
    buffer = std::move(bytes);
}

QtxValues scanQtxRecord(std::string_view record) {
    QtxValues out;
    constexpr std::string_view Key = "STD_R=";
    const std::size_t key = record.find(Key);
    // Without the key the reading starts at the sixth character.
    std::size_t at = key == std::string_view::npos ? Key.size() - 1 : key + Key.size();
    std::string run;
    // "STD_R=45.2,,50" followed by CR gives 45.2 and 0; the 50 is dropped because no separator
    // ended it.
    for (; at < record.size() && out.count < QtxValueCount; ++at) {
        const char c = record[at];
        if (c == '\r' || c == '\n') break;
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
            run += c;
            if (run.size() > QtxLongestRun) break;
            continue;
        }
        out.value[static_cast<std::size_t>(out.count++)] = platform::numericValue(run);
        run.clear();
    }
    return out;
}

// A list of fewer than 31 values is refused too, since scanQtxRecord() leaves the places it did
// not fill at 0. All values are tested before the first is stored, so a refusal never leaves a
// half-changed curve.
bool copyQtxCurve(const std::array<double, QtxValueCount>& values, colour::Curve& curve) {
    for (double v : values)
        if (!(v > 0 && v <= MaxStoredPercent)) return false;  // NaN fails here too
    for (int i = 1; i <= QtxValueCount; ++i) curve[i] = static_cast<float>(values[static_cast<std::size_t>(i - 1)]);
    return true;
}

namespace {
std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
}  // namespace

std::vector<QtxFolderEntry> listQtxFolder(std::string_view folder, std::size_t limit) {
    const fs::path dir = platform::hostPath(folder);
    std::vector<std::string> names;
    std::error_code ec;
    if (dir.empty()) return {};
    // An error during the walk ends it without throwing, and the names gathered so far are still
    // listed.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        const std::size_t point = name.find('.');
        if (point == std::string::npos || point == 0) continue;  // also "." and ".."
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string la = lowered(a), lb = lowered(b);
        // Names that differ only in case fall back to the exact comparison, so their order does
        // not depend on the directory.
        return la != lb ? la < lb : a < b;
    });
    std::vector<QtxFolderEntry> entries;
    for (const std::string& name : names) {
        // The limit is applied after sorting, so it keeps the first names in order, not the first
        // ones found.
        if (entries.size() >= limit) break;
        // The first point divides the name: "a.b.QTX" gives "a" and "b.QTX". The filter above
        // guarantees there is one.
        const std::size_t point = name.find('.');
        entries.push_back({name.substr(0, point), name.substr(point + 1)});
    }
    return entries;
}

}  // namespace tinctor::engine
