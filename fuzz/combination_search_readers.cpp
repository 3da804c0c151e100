// Feeds arbitrary bytes to the readers of the automatic combination search: the code-set
// ranking's scratch table C:\C25C.dat (read slot by slot through its access routine, and
// probed and packed by the slot ranking's file path), a combination record's slots and a
// code-set field. A slot reads as a finite difference, a combination's slots are 0..99, a
// field's material is at least 1, reading leaves the file as it was, and the ranking stores
// no more than it was given and packs what it stored.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/search/combination_search.h"
#include "engine/dyes/dye_code_sets.h"
#include "engine/search/search_scratch.h"
#include "engine/search/slot_ranking.h"
#include "fuzz/fuzz_support.h"
#include "platform/fixed_text.h"
#include "platform/record_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tinctor;
    static const bool ready = [] {
        fuzz::useTemporaryRootWhenUnset();
        return true;
    }();
    if (!ready) return 0;
    const std::vector<uint8_t> bytes(data, data + size);
    const auto path = engine::searchScratchPath();
    tinctor::fuzz::replaceFile(path, data, size);
    const int slots = static_cast<int>(std::min<size_t>(size / 6 + 1, 64));
    for (int16_t r = 0; r <= slots; ++r) {
        if (!engine::AccessSearchScratchRecord(engine::ScratchRead, r)) std::abort();
        if (!std::isfinite(engine::SearchScratchBuffer().Value)) std::abort();
    }
    if (fuzz::fileBytes(path) != bytes) std::abort();

    // The ranking's file path over what the file holds: results land only on free slots.
    {
        platform::RecordFile file(path, std::vector<uint8_t>(6, 0));
        engine::SlotRanking ranking(file, engine::SlotPolicy{200, true}, false);
        int placed = 0;
        for (size_t k = 0; k < std::min<size_t>(size, 16); ++k)
            placed += ranking.place(static_cast<int16_t>(k + 1), static_cast<float>(data[k]) / 100.0f) != 0;
        if (ranking.stored() != placed || ranking.maxSlot() > 200) std::abort();
        if (ranking.pack() < placed) std::abort();
    }

    const std::string record(reinterpret_cast<const char*>(data), std::min<size_t>(size, 20));
    const std::vector<int16_t> combination = engine::combinationSlots(record);
    if (combination.size() > 10) std::abort();
    for (int16_t v : combination)
        if (v < 0 || v > 99) std::abort();

    platform::FixedText<20> field;
    for (size_t k = 0; k < std::min<size_t>(size, 20); ++k) field.bytes()[k] = data[k];
    const engine::CodeSetSlot slot = engine::readCodeSetField(field);
    if (slot.material < 1 || slot.name.size() > 18 * 3) std::abort();
    return 0;
}
