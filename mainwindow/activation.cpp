// The main window's activation: it takes over what a closing tool window left in the shared
// hand-off values, one result per activation in a fixed order, and completes the window's
// set-up the first time nothing is pending. A result that asks for a recalculation while a
// calculation is running (this activation came through its event pump) is not run inside it:
// the calculation is asked for again and the guidance timer runs it once it has ended.
#include <cmath>
#include <initializer_list>

#include "colour/curve.h"
#include "engine/dyes/dye_database.h"
#include "engine/records/settings_store.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"
#include "mainwindow/navigation.h"
#include "mainwindow/pickers.h"
#include "mainwindow/recipe_cells.h"
#include "platform/clock.h"
#include "platform/cp950.h"
#include "platform/numeric_text.h"
#include "platform/rounding.h"
#include "ui/controls.h"
#include "ui/palette.h"
#include "ui/windows.h"

namespace tinctor::mainwindow {

namespace {
// Why a hand-over of picks was refused (caption text): they do not fit beside what was dyed.
constexpr int PicksBesideDyedRowsText = 4121;
}  // namespace

using engine::shared;

namespace {

platform::FixedText<20> settingsRecord(int16_t file, int32_t record) {
    engine::SettingsFile(engine::ReadRecord, record, file);
    return shared().SettingsBuffer;
}

// A recipe handed over by a tool window's confirm: calculated, and SAVE lit as typing a code
// lights it wherever the job on screen now differs from what the archive holds of it (a
// reloaded round handed another recipe is the job's to file).
void calculateOrRequest(MPPPM& w) {
    if (w.CalculationRunning == 1) {
        w.RecalculationRequested = 1;
    } else {
        w.bddbabB();
    }
    if (w.holdsUnfiledWork()) w.Command1[6].setEnabled(true);
}

void showMaterial(ui::Label& cell, int16_t material) { showValue(cell, material, "#0"); }

// Step 2: the colour-description window was confirmed in adjust (1) or addition (2) mode.
void takeDescriptionMode(MPPPM& w) {
    auto& s = shared();
    w.WorkingMode = s.DescriptionMode == 1 ? 1 : 2;
    setBack(w.Label1[20], w.WorkingMode == 1 ? 11 : 7);
    setBack(w.Label1[57], w.WorkingMode == 1 ? 7 : 11);
    s.DescriptionMode = 0;
    w.Command1_Click(6);  // the job and its correction round are saved
}

// Step 5: a curve loaded from a reflectance text file. Like a stored measurement picked, it is
// evaluated and the figures it implies are worked out again at once.
void takeTextFileCurve(MPPPM& w) {
    auto& s = shared();
    const bool standard = s.QtxPickTarget == 1;
    for (int p = 1; p <= 31; ++p) {
        if (standard) {
            showValue(w.Label17[p - 1], s.StandardReflectance[p], "#0.00");
        } else {
            showValue(w.Label20[p - 1], s.BatchReflectance[p], "#0.00");
        }
    }
    s.QtxPickTarget = 0;
    if (!standard) followUpOnce(w);
    // The curve is the job's to file, a reloaded job's included.
    if (w.holdsUnfiledWork()) w.Command1[6].setEnabled(true);
    if (w.CalculationRunning == 1) {
        w.RecalculationRequested = 1;
        return;
    }
    w.PRINT31();
    w.Command1_Click(17);
}

// Step 6: three dyes accepted in the matching run. Every row is emptied, amounts included,
// so that no amount of an earlier recipe stays beside a new dye; over a dyed job the dyes
// dyed stay in their rows with their amounts, and the three are the dyes to dye next.
void takeMatchedDyes(MPPPM& w) {
    auto& s = shared();
    s.CurveShape[0] = 0;
    const MPPPM::HandOverStart start = w.handOverStart();
    for (int r = 1; r <= 9; ++r) {
        showText(w.Label19[r - 1], "-");
        s.RecipeDyeNames[r].clear();
        clearCell(w.Text1[6 + r]);
        clearCell(w.Text1[15 + r]);
        w.Label13[r - 1].setBackColour(QColor(50, 50, 50));
    }
    for (int k = 1; k <= 3; ++k) {
        showText(w.Text1[6 + k], s.TransferDyeCodes[k]);
        showMaterial(w.Label19[k - 1], s.DyeMaterials[k]);
    }
    if (!w.keepWhatWasDyed(start)) {
        ui::refuse(w.Command1[21], {PicksBesideDyedRowsText, {}});
        return;
    }
    w.P7P7AA();
    calculateOrRequest(w);
}

// Step 8: a phrase picked for one of the header boxes (an empty text: none picked).
void takePhrase(MPPPM& w) {
    auto& s = shared();
    if (!s.PhrasePickerText.empty()) {
        const int box = w.PhraseKind == 10 ? 39 : w.PhraseKind == 11 ? 6 : w.PhraseKind == 12 ? 4 : w.PhraseKind == 13 ? 5 : -1;
        if (box >= 0) showText(w.Text1[box], s.PhrasePickerText);
        // A header text picked is the job's to file, as one typed: a reloaded job's included.
        if (box >= 0 && w.holdsUnfiledWork()) w.Command1[6].setEnabled(true);
    }
    w.PhraseKind = 0;
    s.PhrasePickerText.clear();
}

// Step 9: a stored measurement picked (its number), or the picker left without one (< 0).
void takeMeasurementPick(MPPPM& w) {
    auto& s = shared();
    if (s.MeasurementPick < 0) {
        s.MeasurementPick = 0;
        return;
    }
    showValue(w.Label1[w.MeasurementPickTarget == 2 ? 136 : 135], s.MeasurementPick, "###0");
    s.MeasurementPick = 0;
    followUpOnce(w);
    if (w.CalculationRunning == 1) {
        w.RecalculationRequested = 1;
        return;
    }
    w.PRINT31();
    w.Command1_Click(17);
}

// Step 10: the colour library picked an entry; its target is kept for the library link.
void takeLibraryPick(MPPPM& w) {
    auto& s = shared();
    for (int p = 1; p <= 31; ++p) w.LibraryTargetCurve[p] = s.StandardReflectance[p];
    w.LibraryListMode = 0;
    programmaticOption(w, 119);
    s.LibraryPicked = 0;
}

// Step 11: the automatic search returned a combination.
void takeSearchedDyes(MPPPM& w) {
    auto& s = shared();
    s.SearchReturnFlag = 0;
    // Over a dyed job the combination is the dyes to dye next, beside the dyes that were dyed.
    const MPPPM::HandOverStart start = w.handOverStart();
    for (int r = 1; r <= 9; ++r) {
        clearCell(w.Text1[15 + r]);
        const std::string name = platform::trimmed(s.RecipeDyeNames[r]);
        showText(w.Text1[6 + r], name);
        if (name.empty()) {
            showText(w.Label19[r - 1], "-");
        } else {
            showMaterial(w.Label19[r - 1], s.DyeMaterials[r]);
        }
    }
    if (!w.keepWhatWasDyed(start)) {
        ui::refuse(w.Command1[1], {PicksBesideDyedRowsText, {}});
        return;
    }
    calculateOrRequest(w);
}

// The job's curves are those of its reflectance rows. A tool window that measured or emptied
// the shared curves for its own purpose (a dilution series, basis curves, quality control,
// the candidate list's jobs) hands nothing back through them: the job keeps its standard and
// dyed sample.
void restoreJobCurves(MPPPM& w) {
    auto& s = shared();
    s.StandardReflectance = rowCurve(w.Label17);
    s.BatchReflectance = rowCurve(w.Label20);
}

int16_t validMaterial(int16_t material) { return material >= 1 && material <= 26 ? material : 1; }

// Step 12: the dye table returned the dyes ticked in it.
void takeTableDyes(MPPPM& w) {
    auto& s = shared();
    s.CurrentMaterial = validMaterial(s.CurrentMaterial);
    w.Label14_Click(s.CurrentMaterial - 1);
    w.DyeTablePickPending = 0;
    s.SelectionDyeRecords[0] = 0;  // used: no later activation takes the picks again
    const MPPPM::HandOverStart start = w.handOverStart();
    for (int r = 1; r <= 9; ++r) {
        clearCell(w.Text1[6 + r]);
        clearCell(w.Text1[15 + r]);
        int32_t record = s.SelectionDyeRecords[r];
        if (record <= 0) continue;
        int16_t material = s.CurrentMaterial;
        if (!engine::DyeHeaderFile(engine::ReadRecord, record, {}, material)) continue;
        showText(w.Text1[6 + r], platform::trimmed(engine::dyeDatabase().DyeHeaderBuffer.name));
        showMaterial(w.Label19[r - 1], s.DyeMaterials[r]);
    }
    // Over a dyed job the picks are the dyes to dye next, beside the dyes that were dyed.
    if (!w.keepWhatWasDyed(start)) {
        ui::refuse(w.Command1[10], {PicksBesideDyedRowsText, {}});
        return;
    }
    w.P7P7AA();
    calculateOrRequest(w);
}

// The pass limits of settings file 57, each replaced when outside its range.
void showPassLimits(MPPPM& w) {
    const platform::FixedText<20> record = settingsRecord(57, 1);
    double limit1 = record.number(1, 4), limit2 = record.number(5, 4);
    if (!(limit1 > 0 && limit1 <= 5)) limit1 = 0.75;
    if (!(limit2 > 1 && limit2 <= 15)) limit2 = 6.0;
    showValue(w.Text1[37], limit1, "#0.0#");
    showValue(w.Text1[38], limit2, "#0.0#");
}

}  // namespace

void followUpOnce(MPPPM& w) {
    auto& options = shared().FollowUpOptions;
    if (!colour::isPresent(shared().BatchReflectance) || options.chars(20, 1) == "7") return;
    options.setChars(20, 1, "7");
    const bool adjust = options.chars(3, 1) == "2", addition = options.chars(2, 1) == "2";
    if (adjust && !addition) programmaticOption(w, 20);
    if (addition && !adjust) programmaticOption(w, 57);
}

void MPPPM::Form_Activate() { pickUpResults(); }

namespace {
// A tool window hands over by its confirm (OK, 確認, "ok 8", Take), which closes it: while it is
// still open, what it holds in the hand-off values is a pick, not a hand-over, and an activation
// of the main window (a click on it beside the tool) takes nothing of it.
bool stillOpen(std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (ui::openForm(name)) return true;
    return false;
}
}  // namespace

// Steps 2 to 12: the first hand-over found is taken. A dye-table pick is taken only while it
// belongs to the table's opening the main window asked for.
MPPPM::HandOver MPPPM::takeHandOver() {
    auto& s = shared();

    // The mode is handed to the colour-description window when it opens; it is a confirm
    // only once that window has closed (its END clears it). While it is still open the job
    // stays on the screen untouched.
    if (s.DescriptionMode >= 1 && !ui::openForm("DCH3131")) {
        takeDescriptionMode(*this);
        return HandOver::Other;
    }
    if (s.PickedCombinationCount == -777) {  // the metamerism-index list saved jobs
        s.PickedCombinationCount = 0;
        restoreJobCurves(*this);
        // Its jobs appear in the job list of the chosen year and month; the job on the screen,
        // which the list was made for, stays with its standard and dyed sample.
        chooseYear(YearIndex, true);
        return HandOver::Other;
    }
    if (s.PickedCombinationCount >= 1 && !stillOpen({"TO25", "VRL333"})) {  // "Ok 8": the candidates' list opens at once
        s.PickedCombinationCount = 0;
        Command1_Click(15);
        return HandOver::Other;
    }
    // A picker still open has its pick yet to come: the target flag it was opened with is no
    // finished pick, and taking it now would send the coming curve to the wrong row.
    const bool fileStillOpen = pickers().reflectanceFiles && pickers().reflectanceFiles->isVisible();
    const bool storedStillOpen = pickers().storedMeasurements && pickers().storedMeasurements->isVisible();
    auto other = [](auto take) {
        take();
        return HandOver::Other;
    };
    if (s.QtxPickTarget >= 1 && !fileStillOpen) return other([&] { takeTextFileCurve(*this); });
    if (s.CurveShape[0] == 12345 && !stillOpen({"VRL333"})) return other([&] { takeMatchedDyes(*this); });
    if (s.SharedFlags[1] == 1) {  // a recipe was sent back into the grid
        RecipeSourceFlag = "1";
        Command1[6].setEnabled(true);
        s.SharedFlags[1] = 0;
        return HandOver::Other;
    }
    // While the phrase picker is still open its answer is yet to come: taking the empty
    // answer now would drop the pick the user is about to make.
    const bool phraseStillOpen = pickers().phrases && pickers().phrases->isVisible();
    if (PhraseKind > 0 && !phraseStillOpen) return other([&] { takePhrase(*this); });
    if (s.MeasurementPick != 0 && !storedStillOpen) return other([&] { takeMeasurementPick(*this); });
    if (s.LibraryPicked == 1 && !stillOpen({"CCSAAA"})) return other([&] { takeLibraryPick(*this); });
    if (s.SearchReturnFlag == 9 && !stillOpen({"TO25"})) return other([&] { takeSearchedDyes(*this); });
    if (s.SelectionDyeRecords[0] > 0 && DyeTablePickPending == 1 && !stillOpen({"TO25B"})) {
        takeTableDyes(*this);
        return HandOver::TablePick;
    }
    return HandOver::None;
}

void MPPPM::pickUpResults() {
    auto& s = shared();
    // The hue circle stands on the screen from the first activation.
    if (MainCircleGeometry[1] == 0) PPCCA();

    // A dye-table pick belongs to the opening it was asked for and to that hand-over only:
    // once that opening ended (END) or the table was opened again, nothing is pending.
    if (DyeTablePickPending == 1 && DyeTablePickOpening != s.DyeTableOpening) DyeTablePickPending = 0;
    bool handedOver = false;
    if (s.ListRequest.chars(100, 1) == "c") {  // the recipe sheets closed
        Command1_Click(30);
        handedOver = true;
    }
    const HandOver taken = takeHandOver();
    // Any other hand-over ends a pending dye-table pick: it is not taken at a later activation.
    if (handedOver || taken == HandOver::Other) DyeTablePickPending = 0;
    if (taken != HandOver::None) return;

    // A combination picked in the automatic search that is still open is its pick, kept for its "Ok".
    if (!stillOpen({"TO25"})) s.SearchReturnFlag = 0;
    const bool firstActivation = WindowReady == 0;
    if (firstActivation) {
        // The rest of the set-up, each step on its own: one that fails is logged and skipped.
        loadStep("list option", [&] { Label31_Click(0); });
        loadStep("bookmarks", [&] { Command1_Click(30); });
        loadStep("material", [&] { s.CurrentMaterial = platform::toInt16(settingsRecord(61, 1).number(1, 2)); });
        loadStep("pass limits of file 66", [&] { getput22(0); });
        loadStep("year selectors", [&] {
            const int year = platform::clock().now().year;
            for (int i = 0; i <= 3; ++i) showValue(Label2[3 - i], year - i, "0000");
        });
        loadStep("book A", [&] { Label25_Click(0); });
        loadStep("depth change", [&] { Label10_Click(2); });
        loadStep("hue circle", [&] { PPCCA(); });
        loadStep("second free text", [&] { showText(Text1[28], settingsRecord(88, 2).text()); });
        loadStep("pass limits", [&] { showPassLimits(*this); });
        loadStep("panel numbers", [&] {
            for (int i = 0; i <= 56; ++i) showValue(Label15[i], i + 1, "###0");
        });
        loadStep("panel cell", [&] { Label8_Click(81); });
        loadStep("weighing unit", [&] { Label1_Click(11); });
        loadStep("new job", [&] { clscls(); });
        loadStep("dye names", [&] { U833333(); });
        WindowReady = 1;
    }
    // The material is selected again (which recalculates) at the first activation and when
    // something the calculation depends on moved since the figures on the screen were worked
    // out; otherwise the grid, the evaluation and every figure stay as they are.
    s.CurrentMaterial = validMaterial(s.CurrentMaterial);
    restoreJobCurves(*this);
    if (!firstActivation && !calculationInputsChanged()) return;
    // The material lit under the grid stays the main window's own: one another window left in
    // force for its look is not taken up.
    Label14_Click((MaterialInForce >= 1 ? MaterialInForce : s.CurrentMaterial) - 1);
    if (CalculationRunning == 1) RecalculationRequested = 1;
}

}  // namespace tinctor::mainwindow
