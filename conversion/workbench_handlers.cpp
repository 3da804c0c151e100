// The recipe workbench's handlers: buttons, option labels, row toggles, materials, the entry
// boxes and the dye counts.
#include <string>

#include "colour/offered_illuminants.h"
#include "conversion/recipe_workbench.h"
#include "conversion/workbench_text.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_level_summary.h"
#include "engine/state/working_state.h"
#include "platform/format_pattern.h"
#include "ui/palette.h"
#include "ui/refusal.h"
#include "ui/windows.h"
#include "conversion/refusal_reasons.h"
#include "ui/refusal_reason.h"

namespace tinctor::conversion {

using engine::shared;

void SWAP9::Command1_Click(int index) {
    switch (index) {
        case 0:
            closeWindow(true);
            return;
        case 1:
            confirm();
            return;
        case 4:
            confirmPanel();
            return;
        case 3:
            if (WorkbenchInitialised == 1) {
                startAgainFromGrid();
                return;
            }
            clearAll();
            clearSubstitutes();
            return;
        case 5:
            if (refusedOverUnfiledWork(Command1[5])) return;
            for (int r = 1; r <= 9; ++r) {
                putText(Text1[r + 17], textOf(Text1[r - 1]));
                putText(Text1[r + 30], "");
            }
            return;
        case 6:
            paint(Command1[6], 7);
            Command1[6].setEnabled(false);
            P3333W();
            return;
        case 19:
            clearColumnB();
            return;
        case 20:
            ui::showFormFor("DAT420", Command1[20], "SWAP9");
            return;
        default:
            if ((index >= 7 && index <= 18) || (index >= 31 && index <= 49)) descriptionButton(index);
            return;  // 2 and 4 have no function
    }
}

void SWAP9::clearAll() {
    // A window that no job was handed to has only what was typed into it to drop.
    for (int i = 0; i <= 26; ++i) putText(Text1[i], "");
    for (int i = 31; i <= 39; ++i) putText(Text1[i], "");
    // The description panel's adjusted recipe goes with them: back to where it started.
    if (WorkbenchInitialised == 1) {
        restoreStartPanel();
        MovedPoint = StartPoint;
        AdjustedStrengths = StartStrengths;
        MovedStrengthSum = StartStrengthSum;
    }
}

void SWAP9::clearColumnB() {
    for (int r = 1; r <= 9; ++r) {
        putText(Text1[r + 17], "");
        paint(Text1[r + 17], 0);
        paintText(Text1[r + 17], 15);
        putText(Text1[r + 30], "");
    }
}

void SWAP9::Label1_Click(int index) {
    auto& s = shared();
    if (index == 0 || index == 2) {
        PickerTarget = index == 0 ? 1 : 2;
        // The picker shows the codes of the column it fills.
        const int first = index == 0 ? 0 : 18;
        for (int r = 1; r <= 9; ++r) s.DyeSetNames[r] = textOf(Text1[first + r - 1]);
        ui::showFormFor("TO25B", Label1[index], "SWAP9");
        // Not part of the program: nothing will come back to pick up.
        if (ui::windows().registry.count("TO25B") == 0) PickerTarget = 0;
        return;
    }
    if (index >= 5 && index <= 10) {
        for (int k = 5; k <= 10; ++k) paint(Label1[k], 0);
        paint(Label1[index], 9);
        m.WorkbenchIlluminant = colour::OfferedIlluminants[index - 5];
        return;
    }
    if (index >= 35 && index <= 46) {
        chooseShotLayer(index);
        if (shared().BatchReflectance[3] > 0) M000();
        if (WorkbenchInitialised == 1) p6699A();
        return;
    }
    if (index == 83) WorkbenchInitialised == 1 ? startAgainFromGrid() : clearAll();
}

void SWAP9::Label3_Click(int index) {
    const int row = index + 1;
    m.RowLocked[row] = static_cast<int16_t>(1 - m.RowLocked[row]);
    for (int r = 1; r <= 9; ++r) {
        if (textOf(Text1[r - 1]).empty() || !(numberIn(Text1[r + 8]) > 0)) m.RowLocked[r] = 0;
        paint(Label3[r - 1], m.RowLocked[r] == 1 ? 13 : 7);
        // Locked, the row's cell shows its own magenta, not a refusal.
        if (m.RowLocked[r] == 1) ui::showsDesignColour(Label3[r - 1]);
    }
    P3333W();
}

void SWAP9::Label6_Click(int index) {
    const int row = index + 1;
    m.RowAdded[row] = static_cast<int16_t>(1 - m.RowAdded[row]);
    for (int r = 1; r <= 9; ++r) paint(Label6[r - 1], m.RowAdded[r] == 1 ? 14 : 7);
    P3333W();
}

void SWAP9::Label4_Click(int index) {
    Label4[index];  // a missing label is refused before anything changes
    // Another material empties both columns: not over an adjusted recipe not handed over.
    if (index + 1 != Own.material && refusedOverUnfiledWork(Label4[index])) return;
    for (int k = 0; k < 26; ++k) paint(Label4[k], 7);
    paint(Label4[index], 11);
    if (index + 1 != Own.material) {
        clearAll();
        clearSubstitutes();
    }
    // The window's own material: the dyes it looks up from now on; the main window's
    // material is its own until a confirm hands column B over.
    Own.material = static_cast<int16_t>(index + 1);
    ui::applyColourSettings(Own);
}

void SWAP9::GET111() {
    for (int16_t material = 1; material <= 26; ++material) {
        const int32_t count = engine::countNamedDyes(engine::dyeHeaderPath(material));
        putText(Label5[material - 1], count > 0 ? platform::formatPattern(count, "###") : std::string());
    }
}

void SWAP9::Text1_GotFocus(int index) {
    Text1[index].setMaxLength(32767);
    Text1[index].setCursorPosition(0);
    // What the box shows as the colourist enters it: a refused entry shows it again.
    if (index >= 0 && index < static_cast<int>(ShownEntry.size())) ShownEntry[static_cast<size_t>(index)] = textOf(Text1[index]);
}

void SWAP9::Text1_KeyPress(int index, int& keyAscii) {
    if (keyAscii != ui::KeyEnter) return;
    if (index >= 18 && index <= 26) {
        keyAscii = 0;
        Text1.focusBox(index + 13);
    }
}

void SWAP9::Text1_LostFocus(int index) {
    const std::string shownBefore =
        index >= 0 && index < static_cast<int>(ShownEntry.size()) ? ShownEntry[static_cast<size_t>(index)] : std::string();
    if (entryRefused(index)) return;
    const bool code = index <= 8 || (index >= 18 && index <= 26);
    if (code) {
        const std::string name = textOf(Text1[index]);
        int32_t record = 0;
        int16_t material = shared().CurrentMaterial;
        if (!name.empty()) engine::DyeHeaderFile(engine::FindByName, record, name, material);
        // A typed code that names no dye of the material is refused: the box shows the code it
        // showed. "E", or a code left as it showed that names no dye, empties the box.
        if (record < 1 && !name.empty() && name != "E" && name != trimmed(shownBefore)) {
            refuseEntry(index, shownBefore, {reason::CodeNamesNoDye, {}});
            return;
        }
        if (name.empty() || name == "E" || record < 1) {
            putText(Text1[index], "");
            return;
        }
    } else if ((index >= 9 && index <= 17) || (index >= 31 && index <= 39)) {
        // A row without a dye holds no amount: one typed there is refused, the box showing
        // what it showed.
        if (textOf(Text1[index <= 17 ? index - 9 : index - 13]).empty()) {
            if (!textOf(Text1[index]).empty() && textOf(Text1[index]) != trimmed(shownBefore)) {
                refuseEntry(index, shownBefore, {reason::AmountWithoutDye, {}});
                return;
            }
            putText(Text1[index], "");
        }
        // Column B's amount of a row whose dye column A holds is the solve's: every solve starts
        // it from column A's amount (a locked row keeps that amount), so a typed one would be
        // replaced unseen. Refused, the box showing what it showed; an added dye (a row column A
        // leaves empty) keeps its typed amount.
        if (index >= 31 && !textOf(Text1[index - 31]).empty() && !textOf(Text1[index - 13]).empty() &&
            textOf(Text1[index]) != trimmed(shownBefore)) {
            refuseEntry(index, shownBefore, {reason::AmountIsTheSolves, {}});
            return;
        }
    } else {
        return;  // the boxes of the description panel and the spare box
    }
    P3333W();
    paint(Command1[6], 11);
    Command1[6].setEnabled(true);
    if (index >= 31 && index <= 39) Command1[1].setFocus();
}

}  // namespace tinctor::conversion
