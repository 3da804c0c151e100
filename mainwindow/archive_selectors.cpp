// The archive area of the main window, worked by clicking labels: book, year and month (with
// the month's job counts), a row of the job list, a round of the round table, the deletion
// mark of a listed job and the eight bookmarks.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/jobs/job_archive.h"
#include "engine/jobs/month_files.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"
#include "mainwindow/navigation.h"
#include "mainwindow/recipe_cells.h"
#include "platform/clock.h"
#include "platform/format_pattern.h"
#include "platform/numeric_text.h"
#include "platform/rounding.h"
#include "ui/palette.h"
#include "ui/windows.h"

namespace tinctor::mainwindow {

using engine::shared;

namespace {

constexpr int Grey = 7, Black = 0, LightBlue = 9, LightCyan = 11, Yellow = 14;

// The job header: colour number, vat, machine, fabric weight, product, material, free text and
// job state.
constexpr int JobHeaderBoxes[] = {0, 1, 2, 3, 4, 5, 6, 39};

// The whole number a cell shows (its numeric value rounded, halves to even).
int32_t wholeNumberIn(const QWidget& cell) { return platform::toInt32(numberIn(cell)); }

// The month id: the last two digits of the year ("0000") followed by the month ("00").
std::string monthId(const std::string& year, int month) {
    const std::string y = platform::formatNumber(platform::numericValue(year), "0000");
    return y.substr(y.size() - 2) + platform::formatNumber(month, "00");
}

int32_t jobCount(const std::string& month) {
    int32_t count = 0;
    engine::JobArchiveFile(engine::CountRecords, count, month);
    return count;
}

// A click that would change the job while the recipe calculation runs (it lets clicks
// through its event pump) is refused.
// Why an archive control refused (caption texts).
enum ArchiveControlReason : int {
    SelectorWaitsText = 4172, RoundNotThereText = 4178, MonthNotDeletedText = 4186, YearNotFourDigitsText,
    EmptyMonthsKeptText, HitNamesNoJobText, MarkNotWrittenText
};

bool refusedWhileCalculating(MPPPM& w, QWidget& source) {
    if (w.CalculationRunning != 1) return false;
    ui::refuse(source, {SelectorWaitsText, {}});
    return true;
}

// Runs `step` with the book in force set to `book`, and puts the book back afterwards.
template <typename Step>
auto inBook(const std::string& book, Step step) {
    auto& s = shared();
    const auto kept = s.ArchiveBook;
    s.ArchiveBook.setText(book);
    struct Restore {
        platform::FixedText<1> book;
        ~Restore() { shared().ArchiveBook = book; }
    } restore{kept};
    return step();
}

}  // namespace

// ---- Book, year, month.

// Book, year and month are looks at the archive: a job with unfiled work stays on the screen
// under the list of the month shown (a new job is then saved into that month, a loaded one into
// its own record of its own month).
void MPPPM::Label25_Click(int i) {
    ui::Label& chosen = Label25[i];
    if (refusedWhileCalculating(*this, chosen)) return;
    chooseBook(i, jobIsHeld());
}

void MPPPM::chooseBook(int i, bool keepJob) {
    ui::Label& chosen = Label25[i];
    paintRow(Label25, 0, 11, Black);
    setBack(chosen, LightBlue);
    BookIndex = static_cast<int16_t>(i);
    auto& s = shared();
    s.ArchiveBook.setText(trimmedText(chosen));
    s.ArchiveBookSaved = s.ArchiveBook;
    chooseYear(YearIndex, keepJob);
}

void MPPPM::Label2_Click(int i) {
    ui::Label& chosen = Label2[i];
    if (refusedWhileCalculating(*this, chosen)) return;
    chooseYear(i, jobIsHeld());
}

void MPPPM::chooseYear(int i, bool keepJob) {
    ui::Label& chosen = Label2[i];
    paintRow(Label2, 0, 3, Grey);
    setBack(chosen, LightCyan);
    ArchiveYear = platform::formatNumber(numberIn(chosen), "0000");
    YearIndex = static_cast<int16_t>(i);
    for (int m = 1; m <= 12; ++m) {
        const int32_t count = jobCount(monthId(ArchiveYear, m));
        showText(Label4[m - 1], platform::formatPattern(count, "###"));
    }
    if (ArchiveMonth == 0) {
        ArchiveMonth = static_cast<int16_t>(platform::clock().now().month);
        chooseMonth(ArchiveMonth - 1, false, keepJob);
    } else {
        chooseMonth(MonthIndex, false, keepJob);
    }
}

void MPPPM::Label3_Click(int i) {
    ui::Label& chosen = Label3[i];
    if (refusedWhileCalculating(*this, chosen)) return;
    const bool unfiled = jobIsHeld();
    // A month delete never takes the files a loaded job with unfiled work is to be saved into.
    const bool deletesJobsMonth = DeleteArmed > 0 && ScreenJobRecord > 0 && SaveBook == engine::archiveBook() &&
                                  SaveMonthId == monthId(ArchiveYear, platform::toInt32(numberIn(chosen)));
    if (deletesJobsMonth && refusedOverUnfiledWork(chosen)) return;
    chooseMonth(i, true, unfiled);
}

void MPPPM::Label4_Click(int i) { Label3_Click(i); }

void MPPPM::chooseMonth(int i, bool directClick, bool keepJob) {
    ui::Label& chosen = Label3[i];
    paintRow(Label3, 0, 11, Black);
    setBack(chosen, LightBlue);
    ArchiveMonth = static_cast<int16_t>(wholeNumberIn(chosen));
    MonthIndex = static_cast<int16_t>(i);
    ArchiveMonthId = monthId(ArchiveYear, ArchiveMonth);
    // A job kept on the screen that was loaded from the archive is saved where it was read.
    const bool jobKeepsItsMonth = keepJob && ScreenJobRecord > 0;
    if (!jobKeepsItsMonth) {
        SaveBook = engine::archiveBook();
        SaveMonthId = ArchiveMonthId;
        SavePosition = {BookIndex, YearIndex, MonthIndex};
    }
    // A month's files go only by a click on that very month while delete is armed; a book,
    // year or data-root choice that passes through here never deletes. Both files go, or
    // neither does and the month shows the refusal colour.
    const bool deleted = !(directClick && DeleteArmed > 0) || engine::deleteMonthFiles(ArchiveMonthId);
    DeleteArmed = 0;
    setBack(Label1[39], Black);
    const int32_t count = jobCount(ArchiveMonthId);
    showText(Label4[i], platform::formatPattern(count, "###"));
    showValue(Label1[0], count, "###0");
    PRINT333(0);
    if (!keepJob) clscls();
    else if (!jobKeepsItsMonth) showValue(Label1[29], static_cast<double>(count) + 1, "####0");
    if (!deleted) ui::refuse(chosen, {MonthNotDeletedText, {}});
}

void MPPPM::deleteEmptyMonths() {
    ui::Button& del = Command1[8];
    const std::string& year = ArchiveYear;
    const bool fourDigits =
        year.size() == 4 && std::all_of(year.begin(), year.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!fourDigits) {
        ui::refuse(del, {YearNotFourDigitsText, {}});
        return;
    }
    if (refusedWhileCalculating(*this, del)) return;
    bool removed = true;
    for (int m = 1; m <= 12; ++m) removed = engine::removeEmptyMonthFiles(monthId(year, m)) && removed;
    // The current year is shown again; the job on the screen stays when it holds unfiled work.
    chooseYear(3, jobIsHeld());
    if (!removed) ui::refuse(del, {EmptyMonthsKeptText, {}});
}

// ---- Job rows.

void MPPPM::Label6_Click(int r) { chooseJobRow(r, Label6[r]); }
void MPPPM::Label7_Click(int r) { chooseJobRow(r, Label7[r]); }
void MPPPM::Label12_Click(int r) { chooseJobRow(r, Label12[r]); }
void MPPPM::Label26_Click(int r) { chooseJobRow(r, Label26[r]); }

void MPPPM::chooseJobRow(int r, QWidget& clicked, unsigned carried) {
    auto& s = shared();
    ui::Label& numberCell = Label26[r];
    if (refusedWhileCalculating(*this, clicked)) return;
    const int32_t n = wholeNumberIn(numberCell);
    const bool libraryHit = n >= 1 && s.LibraryPickList >= 1 && LibraryListMode == 1;
    // Looking is not choosing: an empty row changes nothing of a job with unfiled work, and a
    // job is not loaded over it. A colour-library hit is a pick made for the job on the
    // screen: it is loaded as its trial dyeing, under its standard and header.
    const bool unfiled = holdsUnfiledWorkBeyond(carried);
    if (unfiled && n < 1) return;
    if (!libraryHit && refusedOverUnfiledWorkBeyond(clicked, carried)) return;
    // A hit replaces the dyed sample: not a measured one that is not filed, and not under a
    // tool window's work for the job.
    if (libraryHit && (ui::refusedWhileToolsHoldTheJob(clicked) || (showsUnfiledSample() && refusedOverUnfiledWork(clicked))))
        return;
    // The header is the job's whether or not it was filed: a hit over a reloaded job keeps its
    // colour number, so that SAVE files the trial dyeing instead of asking for one.
    std::vector<std::pair<int, QString>> header;
    if (libraryHit)
        for (int box : JobHeaderBoxes) header.emplace_back(box, Text1[box].text());
    setBack(Label1[10], Grey);
    paintRow(Label17, 0, 30, Black);
    paintRow(Label26, 0, 23, Grey);
    paintRow(Label28, 0, 23, Grey);
    for (int i = 0; i <= 25; ++i) clearCell(Text1[i]);
    // Every job row clears the job before it loads; beside a colour-library search the
    // search and its list stay.
    clearJob(s.LibraryPickList != 0);
    paintRow(Label18, 0, 9, Grey);
    if (LibraryListMode == 0) {
        for (int p = 1; p <= 31; ++p) {
            setBack(Label17[p - 1], Black);
            s.StandardReflectance[p] = s.BatchReflectance[p] = 0;
            clearCell(Label17[p - 1]);
            clearCell(Label20[p - 1]);
        }
    }
    CurrentRound = 0;
    JobFromArchive = 1;
    setBack(numberCell, LightCyan);
    if (n < 1) {
        showText(Label1[1], "-");
    } else {
        SelectedJobRecord = n;
        SelectedJobRow = r;
        if (libraryHit) {
            // The row is a hit of the colour library, loaded as a trial dyeing of this job.
            for (const auto& [box, text] : header) Text1[box].setText(text);
            ccstovrl(n);
            programmaticOption(*this, 20);
            return;
        }
        showValue(Label1[29], n, "####0");
        print888(n);
    }
    for (int i : {135, 136}) showText(Label1[i], "---");
    MeasureButtonToggle = 0;
    Command1[6].setEnabled(false);
    setBack(Label1[98], engine::jobArchive().JobBuffer.RecipeSource == "1" ? LightCyan : Grey);
    // The job waits for its next dyed sample; its stored rounds stay in the round table.
    for (int p = 1; p <= 31; ++p) {
        showText(Label20[p - 1], "-");
        s.BatchReflectance[p] = 0;
    }
    for (int i = 0; i <= 8; ++i) clearCell(Label8[i]);
    for (int i = 36; i <= 44; ++i) clearCell(Label8[i]);
    // The graph, the hue circle and the evaluation panel show what the rows now hold: the
    // standard, and no figure of the dyed sample that was taken off. Its weighed amounts (its
    // batch weight is part of it), price and evaluation are worked out from it as the
    // calculation's own steps do, and the job as loaded is what the screen shows.
    showHandedRecipeFigures();
    noteFiledJob();
}

// ---- Rounds.

void MPPPM::Label18_Click(int k) { chooseRound(k, Label18[k]); }
void MPPPM::Label23_Click(int k) { chooseRound(k, Label23[k]); }

void MPPPM::chooseRound(int k, QWidget& clicked) {
    ui::Label& chosen = Label18[k];
    if (refusedWhileCalculating(*this, clicked)) return;
    const int32_t n = wholeNumberIn(Label1[63 + k]);
    // A round is loaded over the job: not over unfiled work, its own or a tool window's.
    if (n > 0 && refusedOverUnfiledWorkBeyond(clicked, CarriesNothing)) return;
    paintRow(Label18, 0, 9, Grey);
    if (n <= 0) return;
    setBack(chosen, LightCyan);
    CurrentRound = static_cast<int16_t>(wholeNumberIn(chosen));
    if (!print222B(n)) ui::refuse(clicked, {RoundNotThereText, {}});
}

// ---- Deletion mark and bookmarks.

void MPPPM::Label28_Click(int r) {
    ui::Label& dayCell = Label28[r];
    if (DeleteArmed < 1) return;
    const int32_t n = wholeNumberIn(Label26[r]);
    if (n <= 0) return;
    DeleteArmed = 0;
    setBack(Label1[39], Black);
    // The row names a job of the listed month, or in the colour-library list a hit, which is
    // resolved to its own book, month and record. A job that is not in its file is refused:
    // a mark is never written past the end of a file.
    int32_t record = n;
    std::string book = engine::archiveBook(), month = ArchiveMonthId;
    if (LibraryListMode == 1 && !CCS222(n, record, book, month)) {
        ui::refuse(dayCell, {HitNamesNoJobText, {}});
        return;
    }
    const bool toggled = inBook(book, [&] {
        int32_t count = 0;
        if (!engine::JobArchiveFile(engine::CountRecords, count, month) || record < 1 || record > count) return false;
        int32_t at = record;
        if (!engine::JobArchiveFile(engine::ReadRecord, at, month)) return false;
        auto& mark = engine::jobArchive().JobBuffer.DeletionMark;
        mark = mark == "1" ? " " : "1";
        return engine::JobArchiveFile(engine::WriteRecord, at, month);
    });
    if (!toggled) {
        ui::refuse(dayCell, {MarkNotWrittenText, {}});
        return;
    }
    setBack(dayCell, engine::jobArchive().JobBuffer.DeletionMark == "1" ? Yellow : Grey);
}

void MPPPM::Label29_Click(int k) {
    ui::Label& cell = Label29[k];
    if (SelectedJobRecord == 0) return;
    Bookmark entry{engine::archiveBook(), ArchiveMonthId, SelectedJobRecord, CurrentRound};
    // In the colour-library list the selection is a hit number: the bookmark takes the hit's
    // own job, or is refused.
    if (LibraryListMode == 1 && !CCS222(SelectedJobRecord, entry.record, entry.book, entry.monthId)) {
        ui::refuse(cell, {HitNamesNoJobText, {}});
        return;
    }
    keepBookmark(k, entry);
    std::string month = entry.monthId.substr(0, 4);
    month.resize(4, ' ');
    shared().ListRequest.setChars(4 * static_cast<std::size_t>(k) + 1, 4, month);
}

void MPPPM::Label30_Click(int k) { Label29_Click(k); }

}  // namespace tinctor::mainwindow
