// The recipe workbench's number boxes: which typed texts they keep, and the refusal of the others.
#include "conversion/workbench_entries.h"

#include "conversion/recipe_workbench.h"
#include "conversion/workbench_text.h"
#include "platform/cp950.h"
#include "platform/numeric_text.h"
#include "ui/refusal.h"
#include "ui/windows.h"
#include "conversion/refusal_reasons.h"
#include "ui/refusal_reason.h"
#include "platform/format_pattern.h"

namespace tinctor::conversion {

namespace {
constexpr std::size_t DyeCodeBytes = 20;
struct EntryRange {
    double low, high;
};
// The range of box `index`; false for a box that holds no number.
bool rangeOfBox(int index, EntryRange& range) {
    if ((index >= 9 && index <= 17) || (index >= 31 && index <= 39)) {
        range = {0, LargestAmount};
        return true;
    }
    if (index == 27 || index == 28) {
        range = {0, 20};
        return true;
    }
    if (index == 29) {
        range = {0, 360};
        return true;
    }
    return false;
}
}  // namespace

bool workbenchEntryKeeps(int index, std::string_view text) {
    // A dye code goes into the main window's grid, whose code field keeps 20 bytes.
    if (index <= 8 || (index >= 18 && index <= 26))
        return platform::encodeCp950(trimmed(std::string(text))).size() <= DyeCodeBytes;
    EntryRange range{};
    if (!rangeOfBox(index, range)) return true;
    const std::string shown = trimmed(std::string(text));
    if (shown.empty()) return true;
    double v = 0;
    if (shown.size() > LongestNumberText || !platform::wholeNumber(shown, v)) return false;
    return v >= range.low && v <= range.high;
}

bool SWAP9::entryRefused(int index) {
    if (index < 0 || index >= static_cast<int>(ShownEntry.size())) return false;
    ui::clearRefusal(Text1[index]);  // each entry gets its own verdict
    const std::string typed = textOf(Text1[index]);
    const std::string& before = ShownEntry[static_cast<size_t>(index)];
    if (typed == before || workbenchEntryKeeps(index, typed)) {
        ShownEntry[static_cast<size_t>(index)] = typed;
        return false;
    }
    EntryRange range{};
    rangeOfBox(index, range);
    refuseEntry(index, before, {reason::OutsideBoxRange, platform::formatPattern(range.low, "0") + " - " + platform::formatPattern(range.high, "0.#####")});
    return true;
}

void SWAP9::refuseEntry(int index, std::string before, ui::Reason why) {
    // Refused: the box shows what it showed, in the refusal colour until it is changed.
    ShownEntry[static_cast<size_t>(index)] = before;
    putText(Text1[index], before);
    ui::EntryBox* box = &Text1[index];
    ui::refuseWhile(*box, std::move(why), [box, before] { return box->isVisible() && textOf(*box) == before; });
}

}  // namespace tinctor::conversion
