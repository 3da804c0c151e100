/*
 * Returns one page of the combination list: the wanted range is cut to the records the file holds,
 * read in a single run and placed as text at the matching page positions. Positions outside the
 * file stay without text, so a missing list gives an empty page of the asked size.
 */
#include "engine/search/combination_list_page.h"

#include <algorithm>

#include "engine/recipes/combination_enumerator.h"
#include "platform/cp950.h"
#include "platform/record_file.h"

namespace tinctor::engine {

using platform::RecordFile;

CombinationListPage readCombinationListPage(int32_t first, int32_t count) {
    return readCombinationListPage(combinationListPath(), first, count);
}

CombinationListPage readCombinationListPage(const std::filesystem::path& path, int32_t first, int32_t count) {
    CombinationListPage page;
    page.texts.resize(static_cast<std::size_t>(count > 0 ? count : 0));
    if (!RecordFile::exists(path)) return page;
    RecordFile file(path, platform::blankText(20), RecordFile::Open::ReadOnly);
    if (!file.ok()) return page;
    page.records = file.count();
    // The entries within 1..N are read in one run; a record counted by the rounding but torn
    // reads as blanks.
    const int64_t from = std::max<int64_t>(first, 1);
    // Formed in 64 bits, as the sum can pass the int32 range. With first = -1, count = 5 and 10
    // records, records 1..3 are read into texts[2]..texts[4].
    const int64_t to = std::min<int64_t>(static_cast<int64_t>(first) + count - 1, page.records);
    if (from > to) return page;
    std::vector<uint8_t> run(static_cast<std::size_t>(to - from + 1) * 20);
    file.readRun(static_cast<int32_t>(from), run);
    for (int64_t k = from; k <= to; ++k)
        page.texts[static_cast<std::size_t>(k - first)] =
            platform::getText(platform::ConstBytes(run).subspan(static_cast<std::size_t>(k - from) * 20, 20), 0, 20);
    return page;
}

}  // namespace tinctor::engine
