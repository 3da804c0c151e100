// Feeds arbitrary bytes as the code-set file to the code-set window's page listing (the 25
// records read straight from the file, each slot's name and material) and as the combination
// list to the counter's page reading: neither crashes, every material read is 1..99, a page
// entry has text only within the list's count, and neither file changes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/recipes/combination_enumerator.h"
#include "engine/search/combination_list_page.h"
#include "engine/dyes/dye_code_sets.h"
#include "engine/records/list_files.h"
#include "engine/state/working_state.h"
#include "fuzz/fuzz_support.h"
#include "platform/host_path.h"

namespace {

using namespace tinctor::engine;
namespace fs = std::filesystem;

void put(const fs::path& file, const uint8_t* data, size_t size) {
    tinctor::fuzz::replaceFile(file, data, size);
}

void expectUnchanged(const fs::path& file, const uint8_t* data, size_t size) {
    const std::vector<uint8_t> after = tinctor::fuzz::fileBytes(file);
    if (after.size() != size || !std::equal(data, data + size, after.begin())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        tinctor::fuzz::useTemporaryRootWhenUnset();
        shared().DataRoot = "D:\\ZQ18VRL";
        return tinctor::platform::makeFolders("D:\\ZQ18VRL\\vrl");
    }();
    if (!ready || size < 3) return 0;
    // The first byte picks the reader, the next two the first record of the page; the rest is
    // the file's content.
    const uint8_t pick = data[0] % 2;
    const int32_t first = static_cast<int16_t>(data[1] | (data[2] << 8));
    data += 3;
    size = std::min<size_t>(size - 3, 16384);
    if (pick == 0) {
        const fs::path file = dyeCodeSetPath();
        put(file, data, size);
        std::vector<int32_t> records(25);
        for (int b = 0; b < 25; ++b) records[static_cast<std::size_t>(b)] = first + b;
        const std::vector<CodeSetSlots9> sets = readCodeSetRecords(file, records);
        if (sets.size() != records.size()) std::abort();
        for (const CodeSetSlots9& set : sets)
            for (const CodeSetSlot& slot : set) {
                if (slot.material < 1 || slot.material > 99) std::abort();
                if (!slot.name.empty() && (slot.name.front() == ' ' || slot.name.back() == ' ')) std::abort();
            }
        expectUnchanged(file, data, size);
    } else {
        const fs::path file = combinationListPath();
        put(file, data, size);
        const CombinationListPage page = readCombinationListPage(first, 315);
        if (page.texts.size() != 315 || page.records < 0) std::abort();
        for (int i = 0; i < 315; ++i) {
            const int64_t k = static_cast<int64_t>(first) + i;
            const bool inside = k >= 1 && k <= page.records;
            if (page.texts[static_cast<std::size_t>(i)].has_value() != inside) std::abort();
        }
        expectUnchanged(file, data, size);
    }
    return 0;
}
