// TO25 as a window: load, activation, the buttons, the limits and toggles, the picks, the
// timer and closing.
#include "search/auto_search.h"

#include <QCloseEvent>

#include <QMouseEvent>
#include <cmath>
#include <fstream>
#include <iterator>

#include "colour/curve.h"
#include "engine/recipes/combination_enumerator.h"
#include "engine/search/combination_search.h"
#include "engine/dyes/dye_code_sets.h"
#include "engine/dyes/dye_database.h"
#include "engine/records/list_files.h"
#include "engine/dyes/pick_sets.h"
#include "engine/search/search_scratch.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "platform/clock.h"
#include "platform/cp950.h"
#include "platform/format_pattern.h"
#include "platform/numeric_text.h"
#include "platform/record_file.h"
#include "platform/rounding.h"
#include "ui/refusal.h"
#include "ui/palette.h"
#include "ui/picture_array.h"
#include "ui/recipe_grid_writer.h"
#include "ui/windows.h"
#include "search/refusal_reasons.h"
#include "ui/refusal_reason.h"

namespace tinctor::search {

using engine::shared;

namespace {

ui::FormLook autoLook() {
    ui::FormLook look;
    look.back = ui::qbColour(8);
    return look;
}

// The colour is a palette number that ui::qb turns into a colour, as elsewhere in this window: 7
// for a label at rest, 11 for the chosen one.
void back(QWidget& control, int colour) { ui::setBackColour(&control, ui::qb(colour)); }
QString shown(double value, const char* pattern) { return QString::fromStdString(platform::formatPattern(value, pattern)); }
// The caption is the stored value here: changing a label's text changes the number its handler
// works with.
double captionValue(const QWidget& control) { return platform::numericValue(ui::caption(&control).toStdString()); }

// Marks one label of a row and puts the others back to rest. `count` has to be the length of that
// row, since labels past it would keep an earlier mark.
void choose(ui::LabelArray& labels, int index, int count) {
    back(labels[index], 11);
    for (int k = 0; k < count; ++k)
        if (k != index) back(labels[k], 7);
}

// Binary mode keeps the bytes as they stand, which the comparison with the kept list image needs.
// A file that cannot be opened gives an empty string.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Set 99 is the list Picture1_Click writes its picks to, so each place that drops the picks calls
// this as well. The record number plays no part in a delete and is there to fill the argument.
void deleteCandidateList() {
    int32_t record = 0;
    engine::TextListFileBySet(engine::DeleteFile, record, 99);
}

}  // namespace

TO25::TO25() : ui::Form("TO25", autoLook()) {
    worksOnTheJob();  // its picks are candidates for the job on display
    setClientSize(autoSearchWidth(), autoSearchHeight());
    build(autoSearchLayout());
    ui::buildPictureArray(this, Picture1, autoPicturePlace, this);
    Command1.Click = [this](int i) { Command1_Click(i); };
    Label1.Click = [this](int i) { Label1_Click(i); };
    Label2.Click = [this](int i) { Label2_Click(i); };
    Label3.Click = [this](int i) { Label3_Click(i); };
    Label4.Click = [this](int i) { Label4_Click(i); };
    Label5.Click = [this](int i) { Label5_Click(i); };
    Label6.Click = [this](int i) { Label6_Click(i); };
    Label7.Click = [this](int i) { Label7_Click(i); };
    Label8.Click = [this](int i) { Label8_Click(i); };
    Timer1.Tick = [this] { Timer1_Timer(); };
    // While a search or a page runs, STOP passes, END, "Ok 1", "Ok 8" and a frame close stop the
    // run and act after it (a confirm pressed mid-run is not lost), and every other click is
    // refused.
    ui::BusyState& busy = busyState();
    // These numbers are the cases of Command1_Click: 5 is STOP, 0 is END, 10 and 11 are "Ok 1" and
    // "Ok 8". Renumbering the buttons means changing both places.
    busy.setStopControl("Command1", 5);
    busy.addClosingControl("Command1", 0);
    busy.addClosingControl("Command1", 10);
    busy.addClosingControl("Command1", 11);
    busy.requestStop = [this] { StopRequested = 1; };
}

// A press on one of the pictures is passed to the form's click() with its array name and index,
// and returning true ends the event there. Every other event goes on to the base form.
bool TO25::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < AutoPictures; ++i)
            if (watched == Picture1[static_cast<std::size_t>(i)]) {
                click(Picture1[static_cast<std::size_t>(i)], "Picture1", i, [this, i] { Picture1_Click(i); });
                return true;
            }
    }
    return ui::Form::eventFilter(watched, event);
}

// Brings the window to a known state before its first activation: positions and counters, empty
// dye slots, the stored limits, no picks and an empty candidate list. The searching itself is left
// to Form_Activate.
void TO25::Form_Load() {
    auto& s = shared();
    closingByHandler_ = false;
    ui::kk28ss(*this, 0, Position);
    SearchActivated = SelectionPending = TablePage = RankingPage = RankedSetCount = 0;
    for (int i = 0; i < TablePages; ++i) Label5[i].setCaption(shown(i + 1, "##"));
    // Slot 0 holds the number of dyes, slots 1 to 24 their record numbers, so the loop clears the
    // count too.
    for (int k = 0; k <= 24; ++k) s.SelectionDyeRecords[k] = 0;
    // The limits are read once, held to their labels, and shown without being written back.
    const engine::CombinationLimits limits = engine::readCombinationLimits();
    // The limit handlers end in storeIfArmed, which would write a value back if SAVE were armed.
    // The flag is put aside for the three calls and then restored.
    const int16_t armed = SaveArmed;
    SaveArmed = 0;
    // The stored limits count from 1 and the labels from 0: a stored fewest of 2 marks label 1,
    // whose handler sets the minimum to 1 + 1 = 2 again.
    Label4_Click(limits.index - 1);
    Label6_Click(limits.fewest - 1);
    Label2_Click(limits.most - 1);
    SaveArmed = armed;
    // Label1_Click(13) is a toggle, so 0 here ends as 1 with its label lit. SearchActivated is
    // still 0 from above, which makes the handler return before it starts a ranking.
    RankedView = 0;
    Label1_Click(13);
    PickCount = 0;
    Label1[14].setCaption(QStringLiteral("0"));
    // The "Ok" buttons as the timer shows them: at once, not a second later with the state of
    // the last opening.
    showPickButtons();
    deleteCandidateList();  // no stale candidate reaches the metamerism-index list
    Timer1.setInterval(10);
    pvbvb();
}

void TO25::pvbvb() { ui::loadCaptions(*this, autoSearchCaptions()); }

// Runs on every activation, also when a dye table or matching run gives the focus back. It takes
// over requested dye names, shows the limits, closes gaps in the selection and, if a selection is
// pending, generates the list and searches. Otherwise the first activation of an opening shows the
// kept results or makes a new ranking, and later ones do nothing more.
void TO25::Form_Activate() {
    auto& s = shared();
    if (s.SearchDyeRequest[1] > 0) {
        // Names from the matching run: those found in their material fill the slots in order.
        for (int k = 0; k <= 24; ++k) s.SelectionDyeRecords[k] = 0;
        // Element 1 is the number of names asked for, element 0 their material. The cap matches
        // the 24 dye slots.
        const int16_t wanted = std::min<int16_t>(s.SearchDyeRequest[1], 24);
        for (int k = 1; k <= wanted; ++k) {
            // A fresh copy for each name, so that nothing the lookup may leave in its argument
            // reaches the next one.
            int16_t material = s.SearchDyeRequest[0];
            int32_t record = 0;
            const std::string name = platform::trimmed(s.SearchDyeNames[k - 1]);
            if (name.empty() || !engine::DyeHeaderFile(engine::FindByName, record, name, material) || record < 1)
                continue;
            // Names count from 0 and slots from 1. A name that was not found leaves its slot at 0,
            // and packSelection closes the gap before the list is generated.
            s.SelectionDyeRecords[k] = static_cast<int16_t>(record);
            s.SelectionDyeRecords[0] = static_cast<int16_t>(s.SelectionDyeRecords[0] + 1);
            s.DyeMaterials[k] = s.SearchDyeRequest[0];
        }
        // The request is used up here; left standing, it would replace the selection again at the
        // next activation.
        s.SearchDyeRequest[1] = 0;
        SelectionPending = 1;
    }
    // As in Form_Load, SAVE is put aside while the labels are set to the shared limits. A limit
    // outside 1 to 9 has no label and leaves the row as it is.
    const int16_t armed = SaveArmed;
    SaveArmed = 0;
    if (s.MinDyesPerCombination >= 1 && s.MinDyesPerCombination <= 9) Label6_Click(s.MinDyesPerCombination - 1);
    if (s.MaxDyesPerCombination >= 1 && s.MaxDyesPerCombination <= 9) Label2_Click(s.MaxDyesPerCombination - 1);
    SaveArmed = armed;

    // Has to come before the test below, which relies on the count in slot 0 that this call works
    // out again.
    packSelection();
    if (s.SelectionDyeRecords[0] > 0 && SelectionPending == 1) {
        generateAndRun();
        return;
    }
    // Coming back without a dye drops the pending selection, so a later activation does not start
    // a search by surprise.
    SelectionPending = 0;
    if (SearchActivated != 0) return;
    SearchActivated = 1;
    s.FastSearch = 0;
    back(Label1[8], 7);
    bool unchanged = true;
    // The results kept from an earlier opening belong to one standard: all 31 reflectances must
    // match exactly before they are shown again. Elements 0 and 32 of the same array are not
    // reflectances but the figures for the automatic results and for the ranked sets; each must be
    // above 0 for its results to be reused.
    for (int i = 1; i <= 31; ++i) unchanged = unchanged && s.StandardReflectance[i] == LastSearchStandard[i];
    if (unchanged && LastSearchStandard[0] > 0) {
        // Picture1_Click finds a dye through its selection slot, so the kept results are usable
        // only together with the selection they were made from.
        for (int k = 0; k <= 24; ++k) s.SelectionDyeRecords[k] = AutoSelection[k];
        Label1[5].setCaption(shown(LastSearchStandard[0], "####0"));
        Label3_Click(0);
        return;
    }
    // Element 3 is the 420 nm value, the system's sign that a curve is there. Without a standard
    // there is nothing to rank.
    if (s.StandardReflectance[3] <= 0) return;
    if (unchanged && LastSearchStandard[32] > 0) {
        Label1[10].setCaption(shown(LastSearchStandard[32], "####0"));
        RankedSetCount = platform::toInt16(LastSearchStandard[32]);
        TablePage = 1;
        // Mode 2 shows the ranked sets and mode 1 the sets in table order, here page 1 of either.
        // Mode 0, used by rankingAction, comes before a page is shown.
        PPC5AUTO(RankedView == 1 ? 2 : 1, 1);
    } else {
        rankingAction();
    }
}

// Moves the filled slots to the front, keeping their order, and sets the count. With records 5, 0,
// 7 the first stays, the third moves to slot 2 and slot 3 is emptied, giving a count of 2. The
// target never lies beyond the slot being read, so nothing unread is overwritten. Record, name and
// material must move together.
void TO25::packSelection() {
    auto& s = shared();
    int16_t filled = 0;
    for (int k = 1; k <= 24; ++k) {
        if (s.SelectionDyeRecords[k] <= 0) continue;
        ++filled;
        if (filled == k) continue;
        s.SelectionDyeRecords[filled] = s.SelectionDyeRecords[k];
        s.SelectionDyeNames[filled] = s.SelectionDyeNames[k];
        s.DyeMaterials[filled] = s.DyeMaterials[k];
        s.SelectionDyeRecords[k] = 0;
        s.SelectionDyeNames[k].clear();
        s.DyeMaterials[k] = 0;
    }
    s.SelectionDyeRecords[0] = filled;
}

// The way into a search from an activation. The list is written first, and a failure ends the
// pending selection too, so the next activation does not try again by itself. After the run the
// first result page is opened.
void TO25::generateAndRun() {
    auto& s = shared();
    if (!generateList()) {
        SelectionPending = 0;
        return;
    }
    SelectionPending = 0;
    s.SearchReturnFlag = 0;
    Command1[8].setEnabled(true);
    autoAction();
    Label3_Click(0);
}

// The run's combination list, written afresh from the picked dyes and the fewest and most
// dyes this window shows: whatever another window left in the list file is never run over.
bool TO25::generateList() {
    auto& s = shared();
    // Shows the number of picked dyes; label 3 below gets the number of combinations the
    // enumerator made of them.
    Label1[2].setCaption(shown(s.SelectionDyeRecords[0], "####0"));
    // The enumerator adjusts what it is given: it gets copies of the limits.
    int16_t n = s.SelectionDyeRecords[0], fewest = s.MinDyesPerCombination, most = s.MaxDyesPerCombination, count = 0;
    if (!engine::EnumerateCombinations(n, fewest, most, count)) {
        ui::refuse(Command1[8], {reason::ListNotWritten, {}});
        return false;
    }
    Label1[3].setCaption(shown(count, "####0"));
    return true;
}

// Gives one 20-byte record of the combination list, from the kept image when there is one and from
// the file otherwise. Records count from 1: record 3 is bytes 40 to 59 and needs an image of at
// least 60 bytes. A number outside the image gives 20 blanks.
std::string TO25::autoListRecord(int32_t record) {
    if (AutoListKept) {
        if (record < 1 || static_cast<std::size_t>(record) * 20 > AutoListImage.size()) return std::string(20, ' ');
        return AutoListImage.substr(static_cast<std::size_t>(record - 1) * 20, 20);
    }
    platform::RecordFile list(engine::combinationListPath(), platform::blankText(20), platform::RecordFile::Open::ReadOnly);
    std::array<uint8_t, 20> image{};
    list.read(record, image);
    return platform::getText(image, 0, 20);
}

// Counts from the same source autoListRecord reads, so the two agree on which records exist. A
// missing file or one that does not open counts as empty.
int32_t TO25::autoListCount() {
    if (AutoListKept) return static_cast<int32_t>(AutoListImage.size() / 20);
    if (!platform::RecordFile::exists(engine::combinationListPath())) return 0;
    platform::RecordFile list(engine::combinationListPath(), platform::blankText(20), platform::RecordFile::Open::ReadOnly);
    return list.ok() ? list.count() : 0;
}

// Starts the search over the list as it stands, so generateList has to come first. The two zeros
// are arguments vrl25 needs; their final values are not used here.
void TO25::autoAction() {
    if (SearchBusy > 0) return;
    Command1[8].setEnabled(false);
    AutoStartTime = static_cast<float>(platform::clock().secondsSinceMidnight());
    Label1[9].setCaption(QStringLiteral("-"));
    int16_t accepted = 0, packed = 0;
    vrl25(accepted, packed);
}

void TO25::restoreAutoList() {
    if (!AutoListKept) return;
    const auto path = engine::combinationListPath();
    // When the file still equals the kept image nothing is written.
    if (fileBytes(path) == AutoListImage) return;
    // The counter may have rewritten the list: the run's list is written again, whole.
    const auto partial = std::filesystem::path(path).concat(".new");
    {
        // The new list is built beside the old one and then takes its name, so a reader does not
        // meet a half-written list. The inner block closes the stream before the rename; without
        // it the last bytes might still be unwritten.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(AutoListImage.data(), static_cast<std::streamsize>(AutoListImage.size()));
        if (!out) return;
    }
    std::error_code ignored;
    std::filesystem::rename(partial, path, ignored);
}

// Makes the ranking with mode 0, then opens page 1 through Label5_Click, which chooses ranked or
// table order by RankedView. The button is off while the first step runs.
void TO25::rankingAction() {
    if (SearchBusy > 0) return;
    clearPictures();
    Command1[6].setEnabled(false);
    PPC5AUTO(0, 0);
    Command1[6].setEnabled(true);
    Label5_Click(0);
}

void TO25::clearPictures() {
    for (auto* picture : Picture1) picture->Cls();
}

// Returns true when the calling handler must stop. The refusal also gets the condition itself, not
// just the reason, so it can be tested again later.
bool TO25::refuseWhileBusy(QWidget& control) {
    if (SearchBusy <= 0) return false;
    ui::refuseWhile(control, {reason::SearchOrPageRunning, {}}, [this] { return SearchBusy > 0; });
    return true;
}

void TO25::Command1_Click(int index) {
    auto& s = shared();
    switch (index) {
        case 0:
            // The selection is kept for the next opening, where Form_Activate puts it back if the
            // standard is unchanged.
            for (int k = 0; k <= 24; ++k) AutoSelection[k] = s.SelectionDyeRecords[k];
            closeWith(0);
            return;
        case 1:
        case 2:
        case 3:
            // Next, previous and first page. TablePage below 1 means the table is not on show, so
            // the buttons turn the automatic result pages, also after a click in the Label7 row.
            // Pages are held within 1 and the last: next on page 3 gives 4, passed on as index 3.
            if (TablePage < 1) {
                int16_t page = index == 1 ? std::min<int16_t>(AutoResultPage + 1, AutoResultPages)
                             : index == 2 ? std::max<int16_t>(AutoResultPage - 1, 1)
                                          : 1;
                Label3_Click(page - 1);
            } else {
                int16_t page = index == 1 ? std::min<int16_t>(TablePage + 1, TablePages)
                             : index == 2 ? std::max<int16_t>(TablePage - 1, 1)
                                          : 1;
                Label5_Click(page - 1);
            }
            return;
        case 4:
            if (refuseWhileBusy(Command1[4])) return;
            // The dye table starts a new choice: not over picks held here (CLS lets them go).
            if (refusedOverUnfiledWork(Command1[4])) return;
            // Set before the table opens: when the focus comes back with dyes chosen,
            // Form_Activate sees it and runs the search.
            SelectionPending = 1;
            PickCount = 0;
            Label1[14].setCaption(QStringLiteral("0"));
            back(Label1[14], 0);
            deleteCandidateList();
            if (!ui::showForm("TO25B")) {
                ui::refuse(Command1[4], {reason::DyeTableNotOpened, {}});
            }
            return;
        case 5:
            // Raises the flag the busy state's stop request also raises. The button goes off at
            // once, as a second press would add nothing.
            StopRequested = 1;
            Command1[5].setEnabled(false);
            return;
        case 6:
            if (refuseWhileBusy(Command1[6])) return;
            if (s.StandardReflectance[3] == 0) {
                ui::refuse(Command1[6], {reason::NoStandardToRank, {}});
                return;
            }
            rankingAction();
            return;
        case 7:
            if (refuseWhileBusy(Command1[7])) return;
            // As for button 4, the activation that follows the choice starts the search. The picks
            // made so far are left alone here.
            SelectionPending = 1;
            s.CandidateDyeHues[0] = 777;
            if (!ui::showForm("DAT420")) {
                ui::refuse(Command1[7], {reason::SelectionTableNotOpened, {}});
            }
            return;
        case 8:
            if (refuseWhileBusy(Command1[8])) return;
            if (s.StandardReflectance[3] == 0 || s.SelectionDyeRecords[0] < 1) {
                // The condition reads the shared state anew each time it is called, so it follows
                // a standard or dyes that arrive later. When both are lacking, the missing
                // standard is the reason shown.
                ui::refuseWhile(Command1[8], {s.StandardReflectance[3] == 0 ? reason::NoStandardForAuto : reason::NoDyesForAuto, {}}, [] {
                    const auto& state = shared();
                    return state.StandardReflectance[3] == 0 || state.SelectionDyeRecords[0] < 1;
                });
                return;
            }
            // A fresh list of the picks under this window's fewest and most dyes, then the run.
            if (!generateList()) return;
            autoAction();
            Label3_Click(0);
            return;
        case 9:
            if (refuseWhileBusy(Command1[9])) return;
            // Set before the form is shown, so it is already in force while VRL333 opens, and
            // taken back if it does not open. Label8_Click enables the button again when a count
            // is chosen.
            s.MatchRunFromSearch = 1;
            Command1[9].setEnabled(false);
            if (!ui::showForm("VRL333")) {
                s.MatchRunFromSearch = 0;
                ui::refuse(Command1[9], {reason::MatchingRunNotOpened, {}});
            }
            return;
        case 10:
        case 11:
            if (PickCount < 1) return;
            // The picks were made for the job the window was opened for: over another, none go.
            if (refusedOverAnotherJob(Command1[index])) return;
            closeWith(index == 10 ? 1 : 8);
            return;
        case 12:
            // CLS drops the count and the candidate list together, then redraws the first result
            // page, which also removes the numbered marks from the pictures.
            PickCount = 0;
            Label1[14].setCaption(QStringLiteral("0"));
            back(Label1[14], 0);
            deleteCandidateList();
            Label3_Click(0);
            return;
        default:
            return;
    }
}

// The common end of END (0), "Ok 1" (1) and "Ok 8" (8). What is handed over is written to the
// shared state first, then the picks are dropped, the position saved and the window unloaded.
void TO25::closeWith(int how) {
    auto& s = shared();
    if (how == 1) {
        // "Ok 1" hands over the dyes of the latest pick, since each pick replaces PickedNames. All
        // nine rows are written, so no dye of an earlier recipe stays behind in a lower row.
        s.SearchReturnFlag = 9;
        // Each dye goes with the material it was found in; an empty row with none.
        for (int r = 1; r <= 9; ++r) {
            s.RecipeDyeNames[r] = PickedNames[r];
            s.DyeMaterials[r] = PickedNames[r].empty() ? int16_t{0} : PickedMaterials[r];
        }
    } else if (how == 8) {
        s.PickedCombinationCount = PickCount;  // "Ok 8": the main window opens the list over them
    }
    // Has to follow the hand-over of the count above and precede Unload: with the count at 0,
    // workToFile has nothing left to report.
    PickCount = 0;  // handed over, or dropped by END
    // "Ok 8" leaves the flag at 0: the main window opens the metamerism-index list from the count.
    s.FastSearch = 0;
    if (how == 0 || s.SearchOpenedByMain == 1) {
        s.SearchOpenedByMain = 0;
        if (ui::RecipeGridWriter* grid = ui::recipeGrid()) grid->restoreMainWindow();
    }
    ui::kk28ss(*this, ui::PositionSave, Position);
    // Tells Form_Unload that the closing work is done. Without it, that method would repeat the
    // steps of END, and restore the main window even where this one did not.
    closingByHandler_ = true;
    Unload();
}

// Reports the picks not yet handed over: their number, and the names and materials of the latest
// one. An empty image means there is nothing to lose.
ui::WorkImage TO25::workToFile() const {
    ui::WorkImage image;
    if (!isLoaded() || PickCount < 1) return image;
    image.add(ui::itemName(word::Picks), static_cast<int>(PickCount));
    for (int r = 1; r <= 9; ++r)
        if (!PickedNames[r].empty()) {
            const std::string row = ui::itemName(word::PickedRow, std::to_string(r));
            image.add(row, PickedNames[r]);
            image.add(row + " " + ui::itemName(word::Material), static_cast<int>(PickedMaterials[r]));
        }
    return image;
}

void TO25::closeEvent(QCloseEvent* e) {
    // A close by the frame acts as END: the picks go with it.
    PickCount = 0;
    ui::Form::closeEvent(e);
}

void TO25::Form_Unload(int& cancel) {
    cancel = 0;
    // A close by the frame acts as END (a running search was stopped first by the busy state).
    if (!closingByHandler_) {
        // The same steps as END through closeWith(0), for a close that did not come from a button.
        // The two must be kept in line.
        auto& s = shared();
        for (int k = 0; k <= 24; ++k) AutoSelection[k] = s.SelectionDyeRecords[k];
        PickCount = 0;
        s.FastSearch = 0;
        s.SearchOpenedByMain = 0;
        if (ui::RecipeGridWriter* grid = ui::recipeGrid()) grid->restoreMainWindow();
        ui::kk28ss(*this, ui::PositionSave, Position);
    }
    // Lowered again so that a frame close of the next opening takes the branch above.
    closingByHandler_ = false;
}

void TO25::Label1_Click(int index) {
    auto& s = shared();
    switch (index) {
        case 8:
            // The fast search switch is a float in the shared state, 0 or 1. Changing it makes the
            // search button available again, which autoAction turns off at the start of a run.
            s.FastSearch = s.FastSearch >= 1 ? 0.0f : 1.0f;
            back(Label1[8], s.FastSearch == 1 ? 11 : 7);
            Command1[8].setEnabled(true);
            return;
        case 12:
            // Arms or disarms SAVE; the next click on a limit uses it up in storeIfArmed.
            SaveArmed = SaveArmed >= 1 ? 0 : 1;
            back(Label1[12], SaveArmed == 1 ? 9 : 0);
            return;
        case 13:
            RankedView = RankedView >= 1 ? 0 : 1;
            back(Label1[13], RankedView == 1 ? 11 : 7);
            // Before the first activation is through, as in Form_Load, the click changes just the
            // switch and its label.
            if (SearchActivated != 1) return;
            // Turning the ranked view on makes a new ranking, which ends by showing its first
            // page. Turning it off needs no calculation: the first page is shown in table order.
            if (RankedView == 1) {
                if (SearchBusy > 0 || s.StandardReflectance[3] == 0) return;
                rankingAction();
            } else {
                Label5_Click(0);
            }
            return;
        default:
            return;
    }
}

namespace {
// A limit clicked while "SAVE" is armed is stored into the settings record.
void storeIfArmed(TO25& w, int field, int16_t value) {
    if (w.SaveArmed != 1) return;
    // Disarmed before the store, so one arming covers one attempt, and after a failed store SAVE
    // has to be pressed again.
    w.SaveArmed = 0;
    back(w.Label1[12], 0);
    if (!engine::storeCombinationLimit(field, value)) {
        ui::refuse(w.Label1[12], {reason::LimitNotStored, {}});
    }
}
}  // namespace

// The limit's value comes from the label's caption, while its position, counted from 1, is what
// the settings keep. A changed caption therefore changes the meaning of a stored position.
void TO25::Label4_Click(int index) {
    auto& s = shared();
    choose(Label4, index, 12);
    s.CombinationLimit = static_cast<float>(captionValue(Label4[index]));
    s.CombinationLimitIndex = static_cast<int16_t>(index + 1);
    storeIfArmed(*this, 0, static_cast<int16_t>(index + 1));
}

void TO25::Label6_Click(int index) {
    choose(Label6, index, 9);
    shared().MinDyesPerCombination = static_cast<int16_t>(index + 1);
    storeIfArmed(*this, 1, static_cast<int16_t>(index + 1));
}

void TO25::Label2_Click(int index) {
    choose(Label2, index, 9);
    shared().MaxDyesPerCombination = static_cast<int16_t>(index + 1);
    storeIfArmed(*this, 2, static_cast<int16_t>(index + 1));
}

// Puts the chosen number into the request for the matching run and makes its button available. The
// number is the caption's, not the label's position.
void TO25::Label8_Click(int index) {
    choose(Label8, index, 8);
    shared().SearchDyeRequest[1] = static_cast<int16_t>(captionValue(Label8[index]));
    Command1[9].setEnabled(true);
}

// Shows one page of the automatic results. TablePage and RankingPage both go to 0, which is how
// Picture1_Click knows that a picture stands for a combination and not for a code set.
void TO25::Label3_Click(int index) {
    if (shared().StandardReflectance[3] == 0) return;
    if (refuseWhileBusy(Label3[index])) return;
    clearPictures();
    TablePage = 0;
    for (int k = 0; k < ShortRankingPages; ++k) back(Label7[k], 0);
    RankingPage = 0;
    for (int k = 0; k < TablePages; ++k) back(Label5[k], 7);
    choose(Label3, index, AutoResultPages);
    AutoResultPage = static_cast<int16_t>(index + 1);
    // 25 pictures to a page: index 2 shows 51 to 75.
    Label1[6].setCaption(shown(25 * index + 1, "###0"));
    Label1[7].setCaption(shown(25 * index + 25, "###0"));
    PP25PA(0);
}

void TO25::Label5_Click(int index) {
    if (refuseWhileBusy(Label5[index])) return;
    clearPictures();
    for (int k = 0; k < AutoResultPages; ++k) back(Label3[k], 7);
    choose(Label5, index, TablePages);
    // The page number is read from the caption Form_Load wrote, which counts from 1. RankingPage
    // may keep its value, because Picture1_Click looks at TablePage first.
    TablePage = static_cast<int16_t>(captionValue(Label5[index]));
    for (int k = 0; k < ShortRankingPages; ++k) back(Label7[k], 0);
    PPC5AUTO(RankedView == 1 ? 2 : 1, TablePage);
}

void TO25::Label7_Click(int index) {
    if (refuseWhileBusy(Label7[index])) return;
    for (int k = 0; k < TablePages; ++k) back(Label5[k], 7);
    // With TablePage at 0, Picture1_Click goes by RankingPage, set below.
    TablePage = 0;
    for (int k = 0; k < ShortRankingPages; ++k) back(Label7[k], 0);
    back(Label7[index], 9);
    RankingPage = static_cast<int16_t>(index + 1);
    PP25PA(0);
}

// Turns a picture into a pick. The picture leads to a code set or to a combination of the selected
// dyes, and either gives up to nine names with their materials and a text of dye record numbers.
// The text goes into the candidate list, and only after that are the count, the kept dyes, the
// buttons and the mark on the picture changed.
void TO25::Picture1_Click(int index) {
    auto& s = shared();
    ui::PictureBox& picture = *Picture1[static_cast<std::size_t>(index)];
    if (refuseWhileBusy(picture)) return;
    const int j = index + 1;
    int32_t codeSet = 0;
    std::string candidate;
    // The candidate's dyes: name and the material each was found in (the current material; a
    // code-set name not stored there keeps the material its set gives it).
    platform::Bounded<std::string, 1, 9> names;
    platform::Bounded<int16_t, 1, 9> materials;
    for (int r = 1; r <= 9; ++r) materials[r] = 0;
    if (TablePage >= 1 || RankingPage >= 1) {
        // The position over all pages: picture index 4 on page 3 is (3 - 1) * 25 + 5 = 55.
        const int p = TablePage >= 1 ? (TablePage - 1) * 25 + j : (RankingPage - 1) * 25 + j;
        // In table order the position is the code set's own number. In a ranking it is a rank, and
        // the scratch record of that rank holds the number.
        if (TablePage >= 1 && RankedView != 1) {
            codeSet = p;
        } else {
            if (p > RankedSetCount) return;  // beyond the ranking: nothing
            if (!engine::AccessSearchScratchRecord(engine::ScratchRead, static_cast<int16_t>(p))) return;
            codeSet = engine::SearchScratchBuffer().Index;
        }
        if (codeSet < 1) return;
        const int32_t records[] = {codeSet};
        const auto sets = engine::readCodeSetRecords(engine::dyeCodeSetPath(), records);
        for (int f = 1; f <= 9; ++f) {
            const engine::CodeSetSlot& field = sets[0][static_cast<std::size_t>(f - 1)];
            names[f] = field.name;
            if (field.name.empty()) continue;
            materials[f] = field.material;
            int16_t material = s.CurrentMaterial;
            int32_t record = 0;
            // Only a dye found in the current material adds its four digits to the candidate. One
            // that is not found still keeps its name and its set's material for "Ok 1".
            if (engine::DyeHeaderFile(engine::FindByName, record, field.name, material) && record > 0) {
                candidate += platform::formatPattern(record, "0000");
                materials[f] = s.CurrentMaterial;
            }
        }
    } else {
        const int16_t combination = PictureCombination[j];
        if (combination < 1) return;  // an empty picture
        // The list record holds selection slots, not dye records: each slot from 1 to 24 leads to
        // a dye through SelectionDyeRecords. A slot that is out of range, empty or unreadable is
        // passed over, and its row stays blank.
        const std::vector<int16_t> picked = engine::combinationSlots(autoListRecord(combination));
        for (std::size_t r = 1; r <= picked.size() && r <= 9; ++r) {
            const int16_t v = picked[r - 1];
            if (v < 1 || v > 24) continue;
            int32_t d = s.SelectionDyeRecords[v];
            if (d <= 0) continue;
            int16_t material = s.CurrentMaterial;
            if (!engine::DyeHeaderFile(engine::ReadRecord, d, "", material)) continue;
            names[static_cast<int>(r)] = platform::trimmed(engine::dyeDatabase().DyeHeaderBuffer.name);
            materials[static_cast<int>(r)] = s.CurrentMaterial;
            candidate += platform::formatPattern(d, "0000");
        }
    }
    // A picture none of whose dyes could be found makes no pick.
    if (candidate.empty()) return;
    if (PickCount + 1 > MaxPicks) {
        PickCount = MaxPicks;
        ui::refuse(picture, {reason::PicksFull, {}});
        return;
    }
    // The pick counts only once it stands in the candidate list.
    const int16_t count = static_cast<int16_t>(PickCount + 1);
    // Two digits for the material, then four for each dye: material 3 with dyes 12 and 105 gives
    // "0300120105".
    s.TextListBuffer.setText(platform::formatPattern(s.CurrentMaterial, "00") + candidate);
    // Pick n is record n of the list. The call gets a copy, so the count used below cannot be
    // changed by it.
    int32_t record = count;
    if (!engine::TextListFileBySet(engine::WriteRecord, record, 99)) {
        ui::refuse(picture, {reason::PickNotCounted, {}});
        ui::refuse(Label1[14], {reason::PickNotCounted, {}});  // the pick count, which stays as it was
        return;
    }
    back(Label1[14], 0);
    PickCount = count;
    // A pick is the window's own: "Ok 1" hands its dyes over, nothing before.
    for (int r = 1; r <= 9; ++r) {
        PickedNames[r] = names[r];
        PickedMaterials[r] = materials[r];
    }
    Label1[14].setCaption(shown(count, "0"));
    showPickButtons();  // a pick can be handed on at once, not at the next tick
    // Marks the picture with a filled yellow disc at its centre and the pick's number on it. The
    // text starts a little left of and above the centre, since the current point is where its
    // first character begins.
    const double w = std::nearbyint(picture.ScaleWidth()), h = std::nearbyint(picture.ScaleHeight());
    picture.FontSize = 12;
    picture.ForeColor = ui::qb(0);
    picture.FillStyle = ui::FillSolid;
    picture.FillColor = QColor(250, 250, 0);
    picture.Circle(std::nearbyint(w / 2), std::nearbyint(h / 2), 150, QColor(250, 250, 0));
    picture.CurrentX = std::nearbyint(w / 2) - 50;
    picture.CurrentY = std::nearbyint(h / 2) - 100;
    picture.Print(shown(count, "0"));
    // Put back so that shapes drawn later in this picture are not filled.
    picture.FillStyle = ui::FillTransparent;
}

void TO25::Timer1_Timer() {
    const float now = static_cast<float>(platform::clock().secondsSinceMidnight());
    // The timer ticks far more often than the buttons need, so less than a second's change is
    // passed over. The absolute value matters at midnight, when the clock falls from about 86399
    // to 0: a plain difference would stay negative and hold the refresh back for the rest of the
    // day.
    if (std::fabs(now - LastTick) < 1.0f) return;
    LastTick = now;
    showPickButtons();
}

// Both buttons need at least one pick. The brighter colour points to the one that suits the count:
// "Ok 1" for a single pick, "Ok 8" from two on, though either can be pressed.
void TO25::showPickButtons() {
    const int16_t picks = PickCount;
    Command1[10].setEnabled(picks >= 1);
    Command1[11].setEnabled(picks >= 1);
    if (picks < 1) {
        ui::setColourAtRest(Command1[10], ui::qb(8));
        ui::setColourAtRest(Command1[11], ui::qb(8));
    } else {
        ui::setColourAtRest(Command1[10], ui::qb(picks == 1 ? 11 : 7));
        ui::setColourAtRest(Command1[11], ui::qb(picks == 1 ? 7 : 11));
    }
}

}  // namespace tinctor::search
