/*
 * Reads a stretch of the combination list file, 20-byte text records numbered from 1, into one
 * text per requested row. Rows that have no record stay empty, so row i still belongs to record
 * first + i.
 */
#include "engine/combination_list_page.h"

#include "engine/combination_enumerator.h"
#include "platform/cp950.h"
#include "platform/record_file.h"

namespace tinctor::engine {

using platform::RecordFile;

CombinationListPage readCombinationListPage(int32_t first, int32_t count) {
    CombinationListPage page;
    page.texts.resize(static_cast<std::size_t>(count > 0 ? count : 0));
    const std::filesystem::path path = combinationListPath();
    if (!RecordFile::exists(path)) return page;
    RecordFile file(path, platform::blankText(20), RecordFile::Open::ReadOnly);
    if (!file.ok()) return page;
    page.records = file.count();
    std::vector<uint8_t> image(20);
    for (int32_t i = 0; i < count; ++i) {
        // Widened before adding, so a large `first` cannot overflow. With first = 0, row 0 stays
        // empty and row 1 gets record 1.
        const int64_t k = static_cast<int64_t>(first) + i;
        if (k < 1 || k > page.records) continue;
        // A record counted by the rounding but torn reads as blanks.
        file.read(static_cast<int32_t>(k), image);
        page.texts[static_cast<std::size_t>(i)] = platform::getText(image, 0, 20);
    }
    return page;
}

}  // namespace tinctor::engine
