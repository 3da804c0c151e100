/*
 * Counts the named dyes of a dye header file and, on request, lists the first of them with their
 * hue points. One scan works on bytes in memory, the other reads the file in runs; both hand their
 * records to takeRecord, so the rule for what counts is in one place. GET111 chooses the file by
 * material and copies the list into the shared candidate arrays.
 */
#include "engine/search/matching_dye_list.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_records.h"
#include "engine/state/working_state.h"
#include "platform/record_file.h"

namespace tinctor::engine {

namespace {

// Record numbers and GET111's count are int16_t, so 32767 is the highest value that fits.
constexpr int32_t MaxListedRecord = std::numeric_limits<int16_t>::max();

// Counting goes on when the list is full: 200 named dyes give named = 200 with 150 listed.
void takeRecord(platform::ConstBytes image, int32_t record, bool list, MatchingDyeScan& scan) {
    if (!headerHasName(image)) return;
    ++scan.named;
    if (list && scan.listed.size() < static_cast<std::size_t>(MatchRunMaxCandidates))
        scan.listed.push_back({static_cast<int16_t>(record), platform::getI16(image, header_at::HuePoint)});
}

}  // namespace

MatchingDyeScan scanMatchingDyeHeaders(platform::ConstBytes file, bool list) {
    MatchingDyeScan scan;
    const std::size_t size = DyeHeaderRecord::Size;
    const int32_t count = std::min(platform::recordCountOf(static_cast<int64_t>(file.size()), size), MaxListedRecord);
    std::vector<uint8_t> partial;
    for (int32_t r = 1; r <= count; ++r) {
        const std::size_t at = static_cast<std::size_t>(r - 1) * size;
        // With 348-byte records, 900 bytes round to 3 records; the third would end at 1044, so it
        // is not cut from the file.
        if (at + size <= file.size()) {
            takeRecord(file.subspan(at, size), r, list, scan);
        } else {
            // A partial last record that the rounding counts reads as a blank one.
            partial = blankHeaderImage();
            takeRecord(partial, r, list, scan);
        }
    }
    return scan;
}

MatchingDyeScan scanMatchingDyeHeaderFile(const std::filesystem::path& path, bool list) {
    if (!platform::RecordFile::exists(path)) return {};
    platform::RecordFile file(path, blankHeaderImage(), platform::RecordFile::Open::ReadOnly);
    if (!file.ok()) return {};
    const int32_t count = std::min(file.count(), MaxListedRecord);
    MatchingDyeScan scan;
    // In runs of whole records, so that a scan costs few reads.
    constexpr int32_t Run = 64;
    std::vector<uint8_t> buffer(static_cast<std::size_t>(Run) * DyeHeaderRecord::Size);
    for (int32_t first = 1; first <= count; first += Run) {
        // For 150 records the runs start at 1, 65 and 129, and the last takes 22.
        const int32_t k = std::min(Run, count - first + 1);
        platform::Bytes out(buffer.data(), static_cast<std::size_t>(k) * DyeHeaderRecord::Size);
        file.readRun(first, out);
        for (int32_t i = 0; i < k; ++i)
            takeRecord(platform::ConstBytes(out).subspan(static_cast<std::size_t>(i) * DyeHeaderRecord::Size,
                                                         DyeHeaderRecord::Size),
                       first + i, list, scan);
    }
    return scan;
}

void GET111(int16_t material, int16_t& count) {
    // Read before the scan result overwrites `count`, which carries the request in and the number
    // out.
    const bool list = count == -1;
    const MatchingDyeScan scan = scanMatchingDyeHeaderFile(dyeHeaderPath(material), list);
    count = static_cast<int16_t>(std::min<int32_t>(scan.named, MaxListedRecord));
    if (!list) return;
    WorkingState& s = shared();
    for (std::size_t k = 0; k < scan.listed.size(); ++k) {
        s.CandidateDyeList[static_cast<long>(k + 1)] = scan.listed[k].record;
        s.CandidateDyeHues[static_cast<long>(k + 1)] = scan.listed[k].huePoint;
    }
}

}  // namespace tinctor::engine
