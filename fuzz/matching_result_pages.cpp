// Feeds arbitrary bytes to the result pages' reading of the matching-run result file
// D:\DE11.dat: the summary's count stays within the records read and 0..2999, every page
// shows at most 49 results under increasing positions, each a record 1..count, with and
// without the peak filter (its list taken from the same bytes), and reading leaves the file
// as it was. The dye names of the first results come from a header file made of the bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/dyes/dye_database.h"
#include "engine/records/list_files.h"
#include "engine/search/matching_run.h"
#include "engine/search/matching_run_pages.h"
#include "engine/state/working_state.h"
#include "fuzz/fuzz_support.h"
#include "platform/host_path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tinctor;
    static const bool ready = [] {
        fuzz::useTemporaryRootWhenUnset();
        engine::shared().DataRoot = "D:\\ZQ18VRL";
        platform::makeFolders("D:\\ZQ18VRL\\vrl");
        return true;
    }();
    if (!ready) return 0;
    const std::vector<uint8_t> bytes(data, data + size);
    const auto path = engine::matchRunResultPath();
    tinctor::fuzz::replaceFile(path, data, size);
    const engine::MatchRunResults results = engine::readMatchRunResults(path);
    if (results.count < 0 || results.count > engine::MatchRunResultSlots) std::abort();
    if (static_cast<std::size_t>(results.count) > results.records.size()) std::abort();

    // A peak list from the bytes, as damaged as they come.
    std::vector<int16_t> peak(1001, 0);
    for (std::size_t k = 0; k + 1 < size && k / 2 < peak.size(); k += 2)
        peak[k / 2] = static_cast<int16_t>(data[k] | (data[k + 1] << 8));
    for (int page = 0; page <= engine::MatchRunPages + 1; ++page)
        for (bool filter : {false, true}) {
            const auto entries = engine::matchRunPageEntries(results, page, filter, peak);
            if (entries.size() > static_cast<std::size_t>(engine::MatchRunPagePictures)) std::abort();
            int32_t last = 0;
            for (const auto& e : entries) {
                if (e.record < 1 || e.record > results.count) std::abort();
                if (e.position <= last || e.picture < 1 || e.picture > engine::MatchRunPagePictures) std::abort();
                if (e.position != (page - 1) * engine::MatchRunPagePictures + e.picture) std::abort();
                if (!filter && e.record != e.position) std::abort();
                last = e.position;
            }
        }
    if (fuzz::fileBytes(path) != bytes) std::abort();

    // The same bytes as a header file: names are read, the file is not changed.
    const auto headers = engine::dyeHeaderPath(1);
    tinctor::fuzz::replaceFile(headers, data, size);
    for (std::size_t k = 0; k < results.records.size() && k < 4; ++k) engine::matchRunDyeNames(headers, results.records[k]);
    if (fuzz::fileBytes(headers) != bytes) std::abort();
    return 0;
}
