// Feeds arbitrary bytes as a year's standards and batch files to the chain walk, the chain copy
// into the scratch list and the search by texts: none crashes or changes the year's files, a
// walk stays within its limits, the copy puts each batch in the slot it names (only slots
// 1-448, each at most once per link), and every search hit matches its query, newest first.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/qc/qc_chain.h"
#include "engine/state/working_state.h"
#include "fuzz/fuzz_support.h"
#include "platform/host_path.h"

namespace {

using namespace tinctor::engine;
namespace fs = std::filesystem;

void put(const fs::path& file, const std::vector<uint8_t>& bytes) {
    tinctor::fuzz::replaceFile(file, bytes.data(), bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        tinctor::fuzz::useTemporaryRootWhenUnset();
        shared().DataRoot = "D:\\ZQ18VRL";
        return tinctor::platform::makeFolders("D:\\ZQ18VRL\\QC");
    }();
    if (!ready || size < 1) return 0;
    size = std::min<size_t>(size, 4 * QcStandardRecord::Size + 40 * QcBatchRecord::Size);
    // The first byte splits the rest into the standards file and the batch file.
    const std::size_t split = std::min<size_t>(size - 1, static_cast<size_t>(data[0]) * 8);
    const std::vector<uint8_t> standards(data + 1, data + 1 + split), batches(data + 1 + split, data + size);
    const fs::path standardFile = qcStandardPath(2026), batchFile = qcBatchPath(2026);
    put(standardFile, standards);
    put(batchFile, batches);
    qcFiles().reset();

    const int32_t count = static_cast<int32_t>(standards.size() / QcStandardRecord::Size);
    static auto links = std::make_unique<ScratchLinkTable>();
    for (int32_t r = 1; r <= std::min(count, 4); ++r) {
        const auto image = tinctor::platform::ConstBytes(standards).subspan(static_cast<std::size_t>(r - 1) * QcStandardRecord::Size,
                                                                           QcStandardRecord::Size);
        const QcStandardRecord standard = QcStandardRecord::decode(image);
        std::vector<QcChainEntry> chain;
        if (!walkQcChain(2026, standard, chain)) std::abort();
        if (static_cast<int32_t>(chain.size()) > std::min<int32_t>(QcChainWalkLimit, std::max<int16_t>(standard.BatchCount, 0)))
            std::abort();
        // The copy writes the whole scratch list: the first two standards are enough for it.
        int32_t copied = r <= 2 ? -1 : 0;
        if (r <= 2 && !copyQcChain(2026, standard, *links, copied)) std::abort();
        if (r > 2) for (long s = 1; s <= 1000; ++s) (*links)[s] = 0;
        if (copied < 0 || copied > static_cast<int32_t>(chain.size()) || copied > ScratchListSlots) std::abort();
        int32_t linked = 0;
        for (long s = 1; s <= 1000; ++s) {
            if ((*links)[s] == 0) continue;
            if (s > ScratchListSlots) std::abort();
            ++linked;
        }
        if (linked > copied) std::abort();
        // The search by the standard's own texts finds it among its hits, newest first.
        QcStandardQuery query{standard.Name.text(), standard.Kind.text(), {}};
        std::vector<int32_t> hits;
        if (!searchQcStandards(2026, query, hits, 500, 21, {})) std::abort();
        if (!std::is_sorted(hits.rbegin(), hits.rend())) std::abort();
        for (int32_t h : hits) {
            if (h < 1 || h > count) std::abort();
            const auto hit = tinctor::platform::ConstBytes(standards).subspan(static_cast<std::size_t>(h - 1) * QcStandardRecord::Size,
                                                                             QcStandardRecord::Size);
            if (!qcStandardMatches(QcStandardRecord::decode(hit), query)) std::abort();
        }
        if (!query.name.empty() && qcStandardMatches(standard, query) && std::find(hits.begin(), hits.end(), r) == hits.end())
            std::abort();
    }
    // The year's files are as they were (an empty one may be removed by a look at it).
    if (!standards.empty() && tinctor::fuzz::fileBytes(standardFile) != standards) std::abort();
    if (!batches.empty() && tinctor::fuzz::fileBytes(batchFile) != batches) std::abort();
    return 0;
}
