// The main window's command buttons that do not belong to the recipe workflow or the job
// archive: END, the tool windows with what each is handed, the job-list paging, the
// right-hand panel's two archive buttons, and the list request of the recipe sheets with the
// bookmarks it is composed from.
#include <algorithm>
#include <cmath>
#include <limits>

#include "colour/curve.h"
#include "engine/jobs/job_archive.h"
#include "engine/qc/qc_files.h"
#include "engine/records/list_files.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"
#include "mainwindow/navigation.h"
#include "mainwindow/recipe_cells.h"
#include "platform/numeric_text.h"
#include "platform/rounding.h"
#include "ui/palette.h"
#include "ui/refusal.h"
#include "ui/refusal_reason.h"
#include "ui/windows.h"

namespace tinctor::mainwindow {

using engine::shared;

// ---- Shared steps of the navigation files.

namespace {
// Why a tool window's button refused (caption text).
constexpr int WindowNotInstalledText = 4152;

bool toolRegistered(const std::string& name) {
    const auto& registry = ui::windows().registry;
    auto it = registry.find(name);
    return it != registry.end() && it->second;
}
}  // namespace

bool toolAvailable(const std::string& name, QWidget& source) {
    if (toolRegistered(name)) return true;
    ui::refuseWhile(source, {WindowNotInstalledText, {}}, [name] { return !toolRegistered(name); });
    ui::logRefusal("MPPPM: the window " + name + " could not be opened");
    return false;
}

void showTool(const std::string& name) { ui::showForm(name); }

void minimise(MPPPM& w) { w.showMinimized(); }

float numberIn(const QWidget& control) {
    const double v = cellValue(control);
    if (!std::isfinite(v)) return 0.0f;
    constexpr double top = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(v, -top, top));
}

void paintRow(const ui::LabelArray& row, int first, int last, int colour) {
    for (int i = first; i <= last; ++i) setBack(row[i], colour);
}

namespace {
// A curve row in the refusal colour says the curve is missing: the colour goes when it is there.
void refuseRowWhileMissing(const ui::LabelArray& row, const colour::Curve& curve, int why) {
    for (int i = 0; i <= 30; ++i) ui::refuseWhile(row[i], {why, {}}, [&curve] { return !colour::isPresent(curve); });
}
}  // namespace

void releaseCandidateList(MPPPM& w) {
    if (w.CandidateListInUse != 1) return;
    w.CandidateListInUse = 0;
    int32_t record = 0;
    engine::TextListFileBySet(engine::DeleteFile, record, 99);
}

namespace {

constexpr int StandardRowLast = 30;
// Why "Auto" refused (caption texts).
constexpr int AutoWithoutStandardText = 4150, AutoOverDyedSampleText = 4151;
// Why the description, the right-hand SAVE or the recipe sheet refused (caption texts).
constexpr int MeasureStandardFirstText = 4153, MeasureDyedSampleFirstText = 4154, ColourNumberFirstText = 4155,
              NoJobLoadedText = 4156, JobListMovedText = 4157, JobNotWrittenBackText = 4158, ListRequestNotWrittenText = 4159;

std::string trimmedCode(const MPPPM& w, int row) { return trimmedText(w.Text1[6 + row]); }

void automaticSearch(MPPPM& w) {
    auto& s = shared();
    // A dyed sample is being corrected: a new search would match the standard past the dyeing.
    if (colour::isPresent(s.BatchReflectance)) {
        ui::refuseWhile(w.Command1[1], {AutoOverDyedSampleText, {}}, [] { return colour::isPresent(shared().BatchReflectance); });
        return;
    }
    if (!toolAvailable("TO25", w.Command1[1])) return;
    releaseCandidateList(w);
    if (!colour::isPresent(s.StandardReflectance)) {
        paintRow(w.Label17, 0, StandardRowLast, 14);
        ui::refuseWhile(w.Command1[1], {AutoWithoutStandardText, {}}, [] { return !colour::isPresent(shared().StandardReflectance); });
        return;
    }
    paintRow(w.Label17, 0, StandardRowLast, 0);
    s.SearchOpenedByMain = 1;
    showTool("TO25");
    minimise(w);
}

void colourLibrary(MPPPM& w) {
    auto& s = shared();
    // The library search takes the standard and lets the dyed sample go: not an unsaved
    // measurement, in the list of hits or not (a library hit shown as the dyed sample is in the
    // archive already).
    if (w.showsUnfiledSample() && w.refusedOverUnfiledWork(w.Command1[2])) return;
    // The dyed sample it lets go is the job's: not under a tool window's work for the job.
    if (ui::refusedWhileToolsHoldTheJob(w.Command1[2])) return;
    if (!toolAvailable("CCSAAA", w.Command1[2])) return;
    releaseCandidateList(w);
    for (int i = 1; i <= 31; ++i) {
        s.StandardReflectance[i] = numberIn(w.Label17[i - 1]);
        s.BatchReflectance[i] = 0;
        clearCell(w.Label20[i - 1]);
    }
    s.LibraryProductName = trimmedText(w.Text1[4]);
    s.LibraryMaterialName = trimmedText(w.Text1[5]);
    showTool("CCSAAA");
    minimise(w);
}

void correction(MPPPM& w) {
    auto& s = shared();
    if (!toolAvailable("KSSKSS", w.Command1[3])) return;
    if (s.DyeTableState == 1) s.DyeTableState = -1;  // the open dye selection table closes itself
    for (int r = 1; r <= 9; ++r) {
        s.RecipeDyeNames[r] = trimmedCode(w, r);
        s.DyedConcentrations[r] = numberIn(w.Text1[15 + r]);
    }
    minimise(w);
    showTool("KSSKSS");
}

// The right-hand SAVE writes the job record buffer back exactly where it was read from. It
// refuses without such a job, when that record is no longer in its month file, and when the
// buffer has since been filled with another record (a page of the job list), so that one
// job is never written over another.
void writeJobBack(MPPPM& w) {
    w.Command1[9].setEnabled(false);
    w.JobResavePending = 0;
    setBack(w.Label1[8], 0);
    const MPPPM::JobOrigin& origin = w.LoadedJob;
    auto refuse = [&](int why) { ui::refuse(w.Command1[9], {why, {}}); };
    if (origin.record < 1 || origin.monthId.empty() || origin.book.empty()) return refuse(NoJobLoadedText);
    if (!(engine::jobArchive().JobBuffer == origin.job)) return refuse(JobListMovedText);
    auto& s = shared();
    const auto bookInForce = s.ArchiveBook;
    s.ArchiveBook.setText(origin.book);
    int32_t count = 0;
    bool written = false;
    if (engine::JobArchiveFile(0, count, origin.monthId) && origin.record <= count) {
        int32_t record = origin.record;
        written = engine::JobArchiveFile(2, record, origin.monthId);
    }
    s.ArchiveBook = bookInForce;
    if (!written) refuse(JobNotWrittenBackText);
}

void pageJobList(MPPPM& w, int index) {
    const int32_t n = platform::toInt32(numberIn(w.Label1[120]));
    const int32_t first = platform::toInt32(numberIn(w.Label26[0]));
    const int32_t start = index == 12 ? first + n : index == 13 ? first - n : 0;
    if (w.LibraryListMode == 1) {
        w.CCSPRINT(start);
    } else {
        w.PRINT333(start);
    }
}

void metamerismList(MPPPM& w) {
    if (!colour::isPresent(shared().StandardReflectance)) {
        refuseRowWhileMissing(w.Label17, shared().StandardReflectance, MeasureStandardFirstText);
        return;
    }
    if (!toolAvailable("MIVRL", w.Command1[15])) return;
    w.CandidateListInUse = 1;
    showTool("MIVRL");
    shared().SearchOpenedByMain = 1;
    minimise(w);
}

void matchingRun(MPPPM& w) {
    auto& s = shared();
    if (!toolAvailable("VRL333", w.Command1[21])) return;
    releaseCandidateList(w);
    s.SearchOpenedByMain = 1;
    minimise(w);
    showTool("VRL333");
    // Read by the matching run only when its search starts.
    for (int k = 1; k <= 3; ++k) s.MatchDyeCodes[k] = trimmedCode(w, k);
}

void recipeConversion(MPPPM& w) {
    auto& s = shared();
    if (w.CalculationRunning == 1) return;
    if (!toolAvailable("SWAP9", w.Command1[24])) return;
    bool recipe = false, corrected = false;
    for (int r = 1; r <= 9; ++r) {
        s.TransferDyeCodes[r] = trimmedCode(w, r);
        s.TransferRecipe[r] = numberIn(w.Text1[15 + r]);
        s.TransferCorrectedRecipe[r] = numberIn(w.Label8[35 + r]);
        recipe = recipe || s.TransferRecipe[r] > 0;
        corrected = corrected || s.TransferCorrectedRecipe[r] > 0;
    }
    s.ConversionMode = corrected ? 2 : recipe ? 1 : 0;
    showTool("SWAP9");
}

void colourDescription(MPPPM& w) {
    auto& s = shared();
    const bool standard = colour::isPresent(s.StandardReflectance), sample = colour::isPresent(s.BatchReflectance);
    if (!standard || !sample) {
        if (!standard) refuseRowWhileMissing(w.Label17, s.StandardReflectance, MeasureStandardFirstText);
        if (!sample) refuseRowWhileMissing(w.Label20, s.BatchReflectance, MeasureDyedSampleFirstText);
        return;
    }
    if (trimmedText(w.Text1[0]).empty()) {
        // The colour-number header stays in the refusal colour until a colour number is typed.
        ui::refuseWhile(w.Label1[24], {ColourNumberFirstText, {}}, [&w] { return trimmedText(w.Text1[0]).empty(); });
        return;
    }
    if (!toolAvailable("DCH3131", w.Command1[28])) return;
    setBack(w.Label1[24], 7);
    minimise(w);
    for (int r = 1; r <= 9; ++r) {
        s.RecipeDyeNames[r] = trimmedCode(w, r);
        s.RecipeConcentrations[r] = numberIn(w.Text1[15 + r]);
    }
    s.DescriptionMode = w.WorkingMode;
    showTool("DCH3131");
}

// The list request of the recipe sheets (100 characters, requester "BB"):
//   1-32   month id of bookmark k (1-8) at 4k - 3
//   33-40  book letter of bookmark k at 32 + k
//   41-96  record "00000" and round "00" of bookmark k at 7k + 34 (an empty one "0000000")
//   99-100 "BB"
// Without bookmarks the job selected in the job list is the one reference; while the list shows
// colour-library hits its rows are hit numbers, not records, and no row is sent as a job. A
// reference that does not fit its five digits is refused rather than shifted into its
// neighbour.
bool composeListRequest(MPPPM& w) {
    auto& request = shared().ListRequest;
    request.clear();
    auto put = [&](int k, const MPPPM::Bookmark& b) {
        if (b.record > 99999 || b.round < 0 || b.round > 99) return false;
        std::string month = b.monthId.substr(0, 4);
        month.resize(4, ' ');
        request.setChars(4 * k - 3, 4, month);
        if (!b.book.empty()) request.setChars(32 + k, 1, b.book.substr(0, 1));
        request.setChars(7 * k + 34, 7,
                         platform::formatNumber(std::max(b.record, 0), "00000") + platform::formatNumber(b.round, "00"));
        return true;
    };
    bool any = false;
    for (const auto& b : w.Bookmarks) any = any || b.record > 0;
    if (any) {
        for (int k = 1; k <= 8; ++k) {
            const auto& b = w.Bookmarks[k - 1];
            if (!put(k, b.record > 0 ? b : MPPPM::Bookmark{})) return false;
        }
    } else if (w.SelectedJobRecord > 0 && w.LibraryListMode != 1) {
        if (!put(1, {engine::archiveBook(), w.ArchiveMonthId, w.SelectedJobRecord, w.CurrentRound})) return false;
    }
    request.setChars(99, 2, "BB");
    return true;
}

void recipeSheets(MPPPM& w) {
    if (!toolAvailable("LIST9", w.Command1[29])) return;
    if (!composeListRequest(w)) {
        shared().ListRequest.clear();
        ui::refuse(w.Command1[29], {ListRequestNotWrittenText, {}});
        return;
    }
    shared().ListProfileIndex = 1;
    showTool("LIST9");
}

void clearBookmarks(MPPPM& w) {
    shared().ListRequest.clear();
    w.Bookmarks = {};
    for (int k = 0; k <= 7; ++k) {
        clearCell(w.Label29[k]);
        clearCell(w.Label30[k]);
    }
}

// A tool window that takes nothing and leaves the main window as it is.
void plainTool(MPPPM& w, int index, const char* name, bool minimiseAfter) {
    if (!toolAvailable(name, w.Command1[index])) return;
    showTool(name);
    if (minimiseAfter) minimise(w);
}

}  // namespace

void MPPPM::keepBookmark(int k, const Bookmark& entry) {
    ui::Label& job = Label29[k];
    ui::Label& round = Label30[k];
    Bookmarks.at(static_cast<std::size_t>(k)) = entry;
    showValue(job, entry.record, "#####0");
    showValue(round, entry.round, "#0");
}

void MPPPM::noteLoadedJob(const std::string& book, const std::string& monthId, int32_t record) {
    LoadedJob = {book, monthId, record, engine::jobArchive().JobBuffer};
}

bool MPPPM::navigationButton(int index) {
    auto& s = shared();
    switch (index) {
        case 0:
            endButton();
            return true;
        case 1:
            automaticSearch(*this);
            return true;
        case 2:
            colourLibrary(*this);
            return true;
        case 3:
            correction(*this);
            return true;
        case 4:
            if (!toolAvailable("qc", Command1[4])) return true;
            s.QcCaller = 1;
            {
                // The opening clears the scratch list and files the dyeing on screen into its
                // slot: one write of the list when the window has opened.
                engine::ScratchListHold opening;
                showTool("qc");
                if (!opening.release()) ui::logRefusal("MPPPM: the quality-control scratch list could not be written");
            }
            minimise(*this);
            return true;
        case 8:
            deleteEmptyMonths();
            return true;
        case 9:
            writeJobBack(*this);
            return true;
        case 10:
            if (!toolAvailable("TO25B", Command1[10])) return true;
            DyeTablePickPending = 1;
            for (int r = 1; r <= 9; ++r) s.DyeSetNames[r] = trimmedCode(*this, r);
            showTool("TO25B");
            DyeTablePickOpening = s.DyeTableOpening;  // the pick to come belongs to this opening
            return true;
        case 11:
            return true;  // no action
        case 18:
            plainTool(*this, index, "KS31ZQ", false);
            return true;
        case 25:
            plainTool(*this, index, "ZQdata", false);
            return true;
        case 12:
        case 13:
        case 23:
            pageJobList(*this, index);
            return true;
        case 14:
            plainTool(*this, index, "DAT420", false);
            return true;
        case 15:
            metamerismList(*this);
            return true;
        case 16:
            for (int i = 57; i <= 80; ++i) clearCell(Label8[i]);
            return true;
        case 19:
            plainTool(*this, index, "zqma1", true);
            return true;
        case 20:
            // A click that comes through a running calculation's event pump clears the job
            // once the calculation has ended: the first click is never lost.
            // A tool window's work for the job keeps the job on the screen.
            if (ui::refusedWhileToolsHoldTheJob(Command1[20])) return true;
            if (CalculationRunning == 1) ClearAfterCalculation = 1;
            else clscls();
            return true;
        case 21:
            matchingRun(*this);
            return true;
        case 22:
            plainTool(*this, index, "k1199", false);
            return true;
        case 24:
            recipeConversion(*this);
            return true;
        case 26:
            plainTool(*this, index, "MODZQ", false);
            return true;
        case 27:
            plainTool(*this, index, "COD999", false);
            return true;
        case 28:
            colourDescription(*this);
            return true;
        case 29:
            recipeSheets(*this);
            return true;
        case 30:
            clearBookmarks(*this);
            return true;
        default:
            return false;
    }
}

}  // namespace tinctor::mainwindow
