/*
 * Copies the captions of the open "MIVRL" window into plain strings by array name and index, and
 * decodes which of its rows a print slot asks for. Row numbers from requestedRow index the
 * snapshot's rows directly, so both count from 1 and element 0 stays empty.
 */
#include "library/mi_list_snapshot.h"

#include "engine/state/working_state.h"
#include "platform/cp950.h"
#include "ui/control_array.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/windows.h"

namespace tinctor::library {

namespace {

// The trimmed text of control (array, index) of the list; empty when the list lacks it.
std::string textOf(const ui::Form& list, std::string_view array, int index) {
    const auto& arrays = list.arrays();
    auto it = arrays.find(array);
    // The end test must come first, since the end iterator cannot be dereferenced.
    if (it == arrays.end() || !it->second->exists(index)) return {};
    return platform::trimmed(ui::caption(it->second->widget(index)).toStdString());
}

}  // namespace

bool takeMiListSnapshot(MiListSnapshot& s) {
    // Emptied before the look-up, so a closed list leaves no texts of an earlier call.
    s = MiListSnapshot{};
    const ui::Form* list = ui::openForm("MIVRL");
    if (!list) return false;
    s.productName = textOf(*list, "Text1", 1);
    s.material = textOf(*list, "Text1", 2);
    s.secondText = textOf(*list, "Text1", 3);
    for (int slot = 1; slot <= 8; ++slot) s.slotColourNumbers[static_cast<std::size_t>(slot)] = textOf(*list, "Text1", 3 + slot);
    for (int r = 1; r <= 8; ++r) {
        MiListRow& row = s.rows[static_cast<std::size_t>(r)];
        // Labels count from 0, 31 to a row: row 2 starts at 31 and row 8 ends at 247.
        for (int k = 1; k <= 31; ++k) row.reflectance[static_cast<std::size_t>(k - 1)] = textOf(*list, "Label9", (r - 1) * 31 + k - 1);
        for (int j = 1; j <= 9; ++j) {
            row.dyes[static_cast<std::size_t>(j - 1)] = textOf(*list, "Label1", (r - 1) * 9 + j - 1);
            row.amounts[static_cast<std::size_t>(j - 1)] = textOf(*list, "Label2", (r - 1) * 9 + j - 1);
        }
        row.cost = textOf(*list, "Label13", r - 1);
        row.metamerism = textOf(*list, "Label12", r - 1);
        for (int n = 1; n <= 6; ++n) row.differences[static_cast<std::size_t>(n - 1)] = textOf(*list, "Label5", (r - 1) * 6 + n - 1);
    }
    return true;
}

int requestedRow(int slot) {
    if (slot < 1 || slot > 8) return 0;
    const std::string c = engine::shared().ListRequest.chars(static_cast<std::size_t>(slot), 1);
    // The size test guards c[0]; '3' at position 2 gives row 3 for slot 2.
    return c.size() == 1 && c[0] >= '1' && c[0] <= '8' ? c[0] - '0' : 0;
}

}  // namespace tinctor::library
