// The job on the screen and the job archive: clearing the window for a new job (clscls),
// SAVE with its correction round (saveyun), loading a job (print888 with PRINT222) and
// loading one of its correction rounds (print222B).
#include <QPointer>
#include <string>
#include <utility>
#include <vector>

#include "colour/curve.h"
#include "engine/jobs/job_archive.h"
#include "engine/jobs/job_save.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"
#include "mainwindow/navigation.h"
#include "mainwindow/recipe_cells.h"
#include "platform/clock.h"
#include "platform/format_pattern.h"
#include "ui/job_identity.h"
#include "ui/palette.h"
#include "ui/refusal.h"
#include "ui/windows.h"

namespace tinctor::mainwindow {

using engine::shared;

namespace {

constexpr int Grey = 7, Black = 0, Yellow = 14, Magenta = 13, LightCyan = 11;
// Why SAVE, a recall or a round refused (caption texts on the title bar).
enum ArchiveReasonText : int {
    PastJobFieldWidthText = 4160, ChooseAdjustOrAddText = 4161, WaitsForTheCalculationText = 4172,
    SaveNeedsNumberAndStandardText = 4173, SaveNeedsMonthText, NothingSavedText, JobGoneFromMonthText,
    ArchiveUnreadableText, RoundNotInArchiveText, SaveNeedsCodeText, SaveNeedsAmountText
};
// Why the last SAVE wrote nothing (a reason above), shown on SAVE.
int whyNotSaved = 0;


// The header boxes, the job record's text fields and their widths.
struct HeaderField {
    int box;
    std::string engine::JobRecord::*field;
    std::size_t width;
};
using Width = engine::JobTextWidth;
constexpr HeaderField HeaderFields[] = {
    {0, &engine::JobRecord::ColourNumber, Width::ColourNumber}, {4, &engine::JobRecord::ProductName, Width::ProductName},
    {1, &engine::JobRecord::VatNumber, Width::VatNumber},       {2, &engine::JobRecord::MachineNumber, Width::MachineNumber},
    {3, &engine::JobRecord::FabricWeight, Width::FabricWeight}, {5, &engine::JobRecord::Material, Width::Material},
    {6, &engine::JobRecord::FreeText, Width::FreeText},
};
constexpr int JobStateBox = 39;
// Every box whose text the job record keeps, with the width of its field.
std::vector<std::pair<int, std::size_t>> storedTextBoxes() {
    std::vector<std::pair<int, std::size_t>> boxes;
    for (const HeaderField& f : HeaderFields) boxes.emplace_back(f.box, f.width);
    boxes.emplace_back(JobStateBox, Width::JobState);
    for (int d = 1; d <= 9; ++d) boxes.emplace_back(6 + d, Width::DyeCode);
    return boxes;
}

// The lowest point of a reflectance row (the first of equal ones) stands out.
void markLowestPoint(ui::LabelArray& row, const colour::Curve& curve) {
    int lowest = 0;
    float value = 99999;
    for (int p = 1; p <= 31; ++p)
        if (curve[p] < value) {
            value = curve[p];
            lowest = p;
        }
    if (lowest > 0) setFore(row[lowest - 1], LightCyan);
}

bool isBookLetter(const std::string& book) { return book.size() == 1 && book[0] >= 'A' && book[0] <= 'L'; }

}  // namespace

// ---- New job.

void MPPPM::raiseJobIdentity() {
    ui::jobChanged();
    JobIdentity = ui::jobOnDisplay();
}

void MPPPM::clscls() { clearJob(false); }

void MPPPM::clearJob(bool keepLibrarySearch) {
    auto& s = shared();
    // Clearing under a running calculation would pull the grid from under it.
    if (CalculationRunning == 1) {
        ui::refuse(Command1[20], {WaitsForTheCalculationText, {}});
        return;
    }
    // 1. The archive state of the job.
    setBack(Label1[10], Grey);
    for (int k = 1; k <= 10; ++k) RoundRecordNumbers[k] = 0;
    SelectedJobRow = -1;
    SelectedJobRecord = 0;
    CurrentRound = 0;
    JobFromArchive = 0;
    ScreenJobRecord = 0;
    LoadedJob = {};
    for (int d = 1; d <= 24; ++d) {
        s.DyeMaterials[d] = 0;
        s.SelectionDyeNames[d] = "0";
    }
    s.FollowUpOptions.setChars(20, 1, "0");  // the follow-up after a dyed sample may run again
    for (int k = 0; k <= 9; ++k) {
        showText(Label23[k], "-");
        showText(Label1[63 + k], "-");
    }
    // 2. Flags of the workflow.
    AwaitingDyedSample = RecalculationRequested = FixedFlagsChanged = BathQuantitiesShown = VerdictCode = 0;
    for (int i = 1; i <= 5; ++i) EvaluationHighlights[i] = 0;
    s.AdditionMode = 0;
    RecipeSourceFlag.clear();
    JobVerdict = 0;
    // 3. The colour-library list and its search, unless a list row is being chosen.
    if (!keepLibrarySearch) {
        if (LibraryListMode == 1) programmaticOption(*this, 119);
        LibraryListMode = 0;
        s.LibraryPickEntry = 0;
        s.LibraryPickList = 0;
    }
    // In the colour-library list the standard is the library's target and stays.
    const bool keepStandard = keepLibrarySearch && LibraryListMode == 1;
    // 4. The substrate chosen again after a substrate measurement was asked for.
    if (SubstrateMeasureMode > 0) Label27_Click(s.SubstrateRecord - 1);
    // 5. Recipe rows.
    for (int d = 0; d <= 24; ++d) s.SelectionDyeRecords[d] = 0;
    for (int d = 1; d <= 9; ++d) {
        s.FixedDyeFlags[d] = 0;
        setBack(Label24[d - 1], Black);
        s.EditorRecipeDyeNames[d].clear();
        s.DyedConcentrations[d] = 0;
        s.EditorRecipeFlags[d] = 0;
    }
    // The last job's bath, band colours and column header go with it.
    dropCalculationFigures();
    // 6. Boxes, cells and curve rows.
    for (int i = 0; i <= 34; ++i) clearCell(Text1[i]);
    for (int i : {36, 39}) clearCell(Text1[i]);
    for (int i = 41; i <= 49; ++i) clearCell(Text1[i]);
    for (int i = 0; i <= 8; ++i) clearCell(Label8[i]);
    for (int i = 18; i <= 44; ++i) clearCell(Label8[i]);
    for (int i = 51; i <= 56; ++i) clearCell(Label8[i]);
    for (int p = 0; p <= 30; ++p) {
        if (!keepStandard) clearCell(Label17[p]);
        setBack(Label17[p], Black);
        clearCell(Label20[p]);
    }
    for (int i : {1, 13, 16, 17, 19, 21, 28, 51, 54, 58, 140}) clearCell(Label1[i]);
    for (int r = 1; r <= 9; ++r) clearCell(Label1[151 + r]);  // the levels the last calculation chose
    for (int i = 95; i <= 97; ++i) showText(Label8[i], "-");
    for (int i : {83, 84, 85, 89, 90, 91, 108, 109, 110, 122, 123, 124, 125, 126, 127}) showText(Label1[i], "-");
    for (int i : {97, 99, 105, 135, 136}) showText(Label1[i], "---");
    // Nothing of the last job's calculation stays: the corrected recipe's percentages, the
    // rows' material (Kind) and unit cells, the cost, the hue-circle difference under "save",
    // and the rows marked as not found.
    for (int r = 1; r <= 9; ++r) {
        clearCell(Label8[82 + r]);
        showText(Label19[r - 1], "-");
        clearCell(Label11[r - 1]);
        setBack(Text1[6 + r], Black);
        setBack(Text1[15 + r], 1);
    }
    clearCell(Label1[55]);
    showText(Label1[115], "---");
    // 7. Colours; SAVE waits for the next job.
    for (int i : {3, 12, 14, 15, 18, 20, 22, 24, 49, 57, 119, 132, 133}) setBack(Label1[i], Grey);
    setBack(Command1[6], Grey);
    setBack(Command1[17], Grey);
    paintRow(Label26, 0, 23, Grey);
    paintRow(Label5, 0, 4, Black);
    Command1[6].setEnabled(false);
    // 8. Graphs.
    Picture1->Cls();
    Picture2->Cls();
    PPCCA();
    // 9. The number the job would get now; SAVE takes it again when it writes.
    int32_t count = 0;
    engine::JobArchiveFile(engine::CountRecords, count, ArchiveMonthId);
    showValue(Label1[29], static_cast<double>(count) + 1, "####0");
    // 10-12.
    P7P7AA();
    for (int p = 1; p <= 31; ++p) {
        if (!keepStandard) s.StandardReflectance[p] = 0;
        s.BatchReflectance[p] = 0;
    }
    WorkingMode = 0;
    raiseJobIdentity();
    noteCalculationInputs();
    // A standard kept for the colour-library list is the library's target, not filed.
    noteFiledJob(!keepStandard);
}

// ---- SAVE.

void MPPPM::saveButton() {
    auto& s = shared();
    ui::Button& save = Command1[6];
    if (CalculationRunning == 1) {
        ui::refuse(save, {WaitsForTheCalculationText, {}});
        return;
    }
    // A tool window's unfiled work for this job is part of it: the job is filed once that work
    // is filed or dropped, so nothing of it is left behind unsaved under a filed job.
    if (ui::refusedWhileToolsHoldTheJob(save)) return;
    if (colour::isPresent(s.BatchReflectance) && WorkingMode == 0) {
        setBack(save, Magenta);  // a dyed sample needs adjust or addition chosen
        ui::giveReason(save, {ChooseAdjustOrAddText, {}});
        return;
    }
    Text1.focusBox(26);
    if (trimmedText(Text1[0]).empty() || !colour::isPresent(s.StandardReflectance)) {
        setBack(Label1[24], Magenta);
        ui::giveReason(Label1[24], {SaveNeedsNumberAndStandardText, {}});
        setBack(save, Yellow);
        return;
    }
    // Without a month chosen there is no file to save into.
    if (!isBookLetter(SaveBook) || SaveMonthId.size() != 4) {
        ui::refuse(save, {SaveNeedsMonthText, {}});
        return;
    }
    setBack(save, Grey);
    s.ArchiveBook.setText(SaveBook);
    ArchiveMonthId = SaveMonthId;
    if (!saveyun()) {
        // Nothing saved (no amount, no code, a text longer than its field, or a failed write):
        // the job stays on the screen and SAVE stays available.
        ui::refuse(save, {whyNotSaved, {}});
        save.setEnabled(true);
        return;
    }
    save.setEnabled(false);
    // A job kept on the screen while another month was looked at went to its own month, which
    // the list now shows: so do the selectors.
    if (!(SavePosition == SelectorPosition{BookIndex, YearIndex, MonthIndex})) {
        BookIndex = SavePosition.book;
        YearIndex = SavePosition.year;
        MonthIndex = SavePosition.month;
        chooseBook(BookIndex);
    }
}

engine::JobRecord MPPPM::jobOnScreen() const {
    auto& s = shared();
    engine::JobRecord job;
    for (const HeaderField& f : HeaderFields) job.*f.field = trimmedText(Text1[f.box]);
    job.JobState = trimmedText(Text1[JobStateBox]);
    job.StandardReflectance = rowCurve(Label17);
    job.BatchReflectance = rowCurve(Label20);
    // A job saved after an adjustment carries the corrected recipe as the recipe to dye next.
    const bool adjusted = colour::isPresent(s.BatchReflectance) && WorkingMode == 1;
    for (int d = 1; d <= 9; ++d) {
        job.DyeCodes[d] = trimmedText(Text1[6 + d]);
        job.DyeMaterials[d] = s.DyeMaterials[d];
        const float recipe = numberIn(Text1[15 + d]);
        job.Amounts[d] = adjusted ? numberIn(Label8[35 + d]) : recipe;
        job.SecondAmounts[d] = adjusted ? recipe : numberIn(Label8[d - 1]);
    }
    job.RecipeSource = RecipeSourceFlag;
    job.WorkingMode = WorkingMode;
    job.Verdict = JobVerdict;
    return job;
}

void MPPPM::limitBoxesToStoredFields() {
    for (const auto& [box, width] : storedTextBoxes()) Text1.setStoredWidth(box, width);
}

bool MPPPM::saveyun() {
    auto& s = shared();
    for (int i : {3, 24}) setBack(Label1[i], Grey);
    setBack(Command1[6], Grey);

    // Nothing is cut at the save: a text longer than its field (put into its box by a pick,
    // or typed past the box) is refused in its box, and nothing is saved.
    bool fits = true;
    for (const auto& [box, width] : storedTextBoxes()) {
        if (ui::TextArray::fitsStoredWidth(Text1[box].text(), width)) continue;
        ui::refuseWhile(Text1[box], {PastJobFieldWidthText, {}}, [w = QPointer<MPPPM>(this), box = box, width = width] {
            return w && !ui::TextArray::fitsStoredWidth(w->Text1[box].text(), width);
        });
        fits = false;
    }
    whyNotSaved = PastJobFieldWidthText;
    if (!fits) return false;

    // The job record from the screen, with NUL, LF and CR blanked when the record is encoded.
    engine::JobRecord job = jobOnScreen();
    job.Stamp = platform::stamp12(platform::clock().now());
    job.DeletionMark = " ";
    const bool sample = colour::isPresent(s.BatchReflectance);
    int amounts = 0, codes = 0;
    for (int d = 1; d <= 9; ++d) {
        if (job.Amounts[d] > 0) ++amounts;
        if (!job.DyeCodes[d].empty()) ++codes;
    }
    // Nothing to keep is no save: SAVE shows its refusal and stays available.
    whyNotSaved = SaveNeedsCodeText;
    if (codes == 0) {
        setBack(Label1[3], Yellow);
        return false;
    }
    whyNotSaved = SaveNeedsAmountText;
    if (amounts == 0) return false;

    engine::CorrectionRoundRecord round;
    int slot = 0;
    if (sample) {
        round.ColourNumber = job.ColourNumber;
        round.BatchReflectance = job.BatchReflectance;
        round.DyeCodes = job.DyeCodes;
        for (int d = 1; d <= 9; ++d) {
            round.Amounts[d] = numberIn(Text1[15 + d]);
            round.Result[d] = numberIn(WorkingMode == 1 ? Label8[35 + d] : Label8[d - 1]);
            round.FixedFlags += s.FixedDyeFlags[d] == 1 ? '1' : '0';
            round.DyeMaterials[d] = s.DyeMaterials[d];
        }
        round.Mode = WorkingMode;
        round.TotalDifference = numberIn(Label1[13]);
        for (int k = 1; k <= 10; ++k) job.RoundRecords[k] = RoundRecordNumbers[k];
        slot = engine::roundSlot(job.RoundRecords, CurrentRound);
    }
    // Without a dyed sample the job links no round; its earlier rounds stay in the round file.

    const engine::JobSaveResult saved =
        engine::saveJobWithRound(ArchiveMonthId, ScreenJobRecord, job, sample ? &round : nullptr, slot);
    whyNotSaved = NothingSavedText;
    if (!saved.saved) return false;

    // Both records are on disk: the round and the job number are shown until the clearing.
    showValue(Label1[29], saved.jobRecord, "####0");
    for (int k = 1; k <= 10; ++k) RoundRecordNumbers[k] = engine::jobArchive().JobBuffer.RoundRecords[k];
    if (sample) {
        CurrentRound = static_cast<int16_t>(slot);
        paintRow(Label18, 0, 9, Grey);
        setBack(Label18[slot - 1], LightCyan);
        showValue(Label1[62 + slot], saved.roundRecord, "#####0");
    }
    noteLoadedJob(engine::archiveBook(), ArchiveMonthId, saved.jobRecord);
    clscls();
    PRINT333(0);
    clscls();
    return true;
}

// ---- Loading a job.

bool MPPPM::print888(int32_t n) {
    auto& s = shared();
    int32_t count = 0;
    engine::JobArchiveFile(engine::CountRecords, count, ArchiveMonthId);
    if (n < 1 || count == 0) return false;
    if (n > count) {
        // The month holds fewer jobs than the list showed (deleted meanwhile): nothing is
        // loaded, and a save makes a new job.
        ui::refuse(Label1[29], {JobGoneFromMonthText, {}});
        showValue(Label1[29], static_cast<double>(count) + 1, "####0");
        return false;
    }
    for (int d = 7; d <= 15; ++d) setBack(Text1[d], Black);
    int32_t record = n;
    if (!engine::JobArchiveFile(engine::ReadRecord, record, ArchiveMonthId)) {
        ui::refuse(Label1[29], {ArchiveUnreadableText, {}});
        return false;
    }
    const engine::JobRecord& job = engine::jobArchive().JobBuffer;
    for (int i = 1; i <= 31; ++i) {
        s.StandardReflectance[i] = job.StandardReflectance[i];
        s.BatchReflectance[i] = job.BatchReflectance[i];
    }
    // A job stored with only a sample curve opens with it as its standard.
    if (s.StandardReflectance[3] == 0 && s.BatchReflectance[3] > 0) {
        for (int i = 1; i <= 31; ++i) {
            s.StandardReflectance[i] = s.BatchReflectance[i];
            s.BatchReflectance[i] = 0;
        }
    }
    ScreenJobRecord = n;
    noteLoadedJob(engine::archiveBook(), ArchiveMonthId, n);
    const std::string jobState = job.JobState;
    PRINT222();
    PRINT31();
    showText(Text1[39], jobState);
    raiseJobIdentity();
    noteCalculationInputs();
    return true;
}

void MPPPM::PRINT222() {
    auto& s = shared();
    const engine::JobRecord job = engine::jobArchive().JobBuffer;

    // 1. The rounds. A slot that points past the end of the round file shows the refusal
    // colour; its link is kept as stored.
    CurrentRound = 0;
    int32_t roundCount = 0;
    engine::CorrectionRoundFile(engine::CountRecords, roundCount, ArchiveMonthId);
    for (int k = 1; k <= 10; ++k) {
        const int32_t slot = job.RoundRecords[k] > 0 ? job.RoundRecords[k] : 0;
        RoundRecordNumbers[k] = slot;
        ui::Label& cell = Label1[62 + k];
        showText(cell, slot > 0 ? platform::formatPattern(slot, "#####") : std::string());
        showText(Label23[k - 1], "-");
        setBack(cell, Grey);
        if (slot == 0) continue;
        if (slot > roundCount) {
            ui::refuse(cell, {RoundNotInArchiveText, {}});
            continue;
        }
        int32_t record = slot;
        if (!engine::CorrectionRoundFile(engine::ReadRecord, record, ArchiveMonthId)) {
            ui::refuse(cell, {ArchiveUnreadableText, {}});
            continue;
        }
        const auto& round = engine::jobArchive().CorrectionRoundBuffer;
        showValue(Label23[k - 1], round.TotalDifference, "#0.00");
        CurrentRound = static_cast<int16_t>(k);
        setBack(cell, round.DeletionMark == "1" ? Yellow : Grey);
    }

    // 2. Header.
    for (const HeaderField& f : HeaderFields) showText(Text1[f.box], job.*f.field);

    // 3. Grid: the stored rows with a code fill the grid from row 1 without gaps; each row's
    // material and last amounts follow its code.
    int placed = 0;
    for (int i = 1; i <= 9; ++i) {
        showText(Label19[i - 1], "-");
        if (job.DyeCodes[i].empty()) continue;
        const int r = ++placed;
        showText(Text1[6 + r], job.DyeCodes[i]);
        setBack(Text1[6 + r], Black);
        clearCell(Text1[15 + r]);
        if (job.Amounts[i] > 0) {
            showValue(Text1[15 + r], job.Amounts[i], "###0.0####");
            s.DyeMaterials[r] = job.DyeMaterials[i];
        }
        if (job.SecondAmounts[i] > 0) {
            showValue(Text1[40 + r], job.SecondAmounts[i], "###0.0####");
        } else {
            clearCell(Text1[40 + r]);
        }
        if (s.DyeMaterials[r] < 1) s.DyeMaterials[r] = 1;
        showValue(Label19[r - 1], s.DyeMaterials[r], "##");
        AwaitingDyedSample = 1;
    }
    for (int r = placed + 1; r <= 9; ++r)
        for (int box : {6 + r, 15 + r, 40 + r}) clearCell(Text1[box]);

    // 4. Material of the first row, chosen without recalculating.
    int16_t m = s.DyeMaterials[1];
    if (m < 1 || m > 26) m = 1;
    const int16_t ready = WindowReady;
    WindowReady = 0;
    Label14_Click(m - 1);
    WindowReady = ready;

    // 5. Swatches of the rows.
    P7P7AA();

    // 6. The mode the job was saved in, when its dyed sample is on the screen.
    int16_t mode = 1;
    if (colour::isPresent(s.BatchReflectance)) mode = job.WorkingMode > 2 ? 1 : job.WorkingMode;
    if (mode == 1) programmaticOption(*this, 20);
    if (mode == 2) programmaticOption(*this, 57);
}

// ---- Loading a correction round.

bool MPPPM::print222B(int32_t n) {
    auto& s = shared();
    int32_t count = 0;
    engine::CorrectionRoundFile(engine::CountRecords, count, ArchiveMonthId);
    if (n < 1 || n > count) return false;  // never the previous round's figures
    int32_t record = n;
    if (!engine::CorrectionRoundFile(engine::ReadRecord, record, ArchiveMonthId)) return false;
    const engine::CorrectionRoundRecord round = engine::jobArchive().CorrectionRoundBuffer;

    for (int d = 1; d <= 9; ++d) {
        for (int box : {6 + d, 15 + d, 40 + d}) clearCell(Text1[box]);
        clearCell(Label8[d - 1]);
        clearCell(Label8[35 + d]);
    }
    showText(Text1[0], round.ColourNumber);
    for (int i = 1; i <= 31; ++i) {
        showValue(Label20[i - 1], round.BatchReflectance[i], "##0.00");
        setFore(Label20[i - 1], Grey);
        s.BatchReflectance[i] = round.BatchReflectance[i];
    }
    // The graph and the evaluation panel show the round's dyed sample against the standard,
    // as the rows now hold them, and the weighed amounts the round's recipe.
    PRINT31();
    markLowestPoint(Label20, round.BatchReflectance);
    for (int d = 1; d <= 9; ++d) {
        showText(Text1[6 + d], round.DyeCodes[d]);
        if (round.Amounts[d] > 0) showValue(Text1[15 + d], round.Amounts[d], "#0.0####");
        if (round.Result[d] > 0.000001f) showValue(round.Mode == 2 ? Label8[d - 1] : Label8[35 + d], round.Result[d], "#0.0####");
        s.DyeMaterials[d] = round.DyeMaterials[d];
        showValue(Label19[d - 1], s.DyeMaterials[d], "#");
    }
    pggggpg();
    raiseJobIdentity();
    // The round's figures (weighed amounts, price, percentages) are those of its recipes.
    showHandedRecipeFigures();
    noteFiledJob();
    return true;
}

}  // namespace tinctor::mainwindow
