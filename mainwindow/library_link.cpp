// The colour-library link of the main window: the hit list in the job list, loading a hit as
// a trial dyeing, and the switch between hits and jobs.
#include "mainwindow/library_link.h"

#include <string>

#include "colour/colorimetry.h"
#include "colour/colour_difference.h"
#include "engine/jobs/job_archive.h"
#include "engine/records/list_files.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"
#include "mainwindow/navigation.h"
#include "mainwindow/recipe_cells.h"
#include "platform/cp950.h"
#include "ui/palette.h"

namespace tinctor::mainwindow {

using engine::shared;

namespace {

constexpr int Black = 0, LightGrey = 7, LightCyan = 11, LightRed = 12, Yellow = 14, White = 15;
const QColor EmptyRow(50, 50, 50);

int16_t libraryOfSearch() { return shared().LibraryPickList == 1 ? 1 : 2; }

// The hit count of the last search: the index field of record 10000 of its result list.
int32_t hitCount() {
    int32_t at = engine::ResultListMaxRecord, unused = 0;
    if (!engine::ResultListFile(engine::ReadRecord, at, libraryOfSearch(), unused)) return 0;
    return engine::listFiles().ResultPair.Index;
}

// Fills a reflectance row from a curve in "pattern" with text colour 7, the lowest point
// (the first of equal lowest) in 11.
void showCurveRow(ui::LabelArray& row, const colour::Curve& curve, const char* pattern) {
    int lowest = 0;
    float lowestValue = 99999;
    for (int p = 1; p <= 31; ++p) {
        showValue(row[p - 1], curve[p], pattern);
        setFore(row[p - 1], LightGrey);
        if (curve[p] < lowestValue) {
            lowestValue = curve[p];
            lowest = p;
        }
    }
    if (lowest > 0) setFore(row[lowest - 1], LightCyan);
}

// Keeps the archive position of the job list while a hit's month is read.
class ArchivePositionKept {
public:
    explicit ArchivePositionKept(MPPPM& w) : w_(w), book_(shared().ArchiveBook), month_(w.ArchiveMonthId) {}
    ~ArchivePositionKept() {
        shared().ArchiveBook = book_;
        w_.ArchiveMonthId = month_;
    }
    ArchivePositionKept(const ArchivePositionKept&) = delete;
    ArchivePositionKept& operator=(const ArchivePositionKept&) = delete;

private:
    MPPPM& w_;
    platform::FixedText<1> book_;
    std::string month_;
};

}  // namespace

int libraryDifferenceColour(float dE) {
    if (dE < 3) return LightCyan;
    if (dE < 5) return White;
    if (dE < 8) return Yellow;
    return LightRed;
}

void MPPPM::CCSPRINT(int32_t start) {
    auto& s = shared();
    for (int r = 0; r < LibraryListRows; ++r) {
        for (ui::LabelArray* row : {&Label6, &Label7, &Label12, &Label21, &Label22, &Label26, &Label28})
            clearCell((*row)[r]);
        Label6[r].setBackColour(EmptyRow);
        Label7[r].setBackColour(EmptyRow);
    }
    for (int i = 122; i <= 127; ++i) showText(Label1[i], "-");

    for (int p = 1; p <= 31; ++p) s.StandardReflectance[p] = static_cast<float>(cellValue(Label17[p - 1]));
    if (!colour::isPresent(s.StandardReflectance)) return;
    colour::ColourCoordinates standard;
    if (!colour::ReflectanceToLab(s.StandardReflectance, standard)) return;  // no tables: no difference

    const int32_t k = hitCount();
    showValue(Label1[0], k, "####0");
    if (start > k - (LibraryListRows - 1)) start -= LibraryListRows - 1;
    if (start < 1) start = 1;

    // The rows read their jobs through the job buffer; the job read before stays in it.
    auto& archive = engine::jobArchive();
    const engine::JobRecord kept = archive.JobBuffer;
    for (int r = 0; r < LibraryListRows; ++r, ++start) {
        const int32_t e = start;
        setBack(Label28[r], LightGrey);
        if (e > k) continue;
        showValue(Label26[r], e, "#######");
        int32_t record = 0;
        std::string book, month;
        if (!CCS222(e, record, book, month)) {
            ui::refuse(Label6[r], {4189 /* the hit names no job in the archive */, {}});
            continue;
        }
        const auto& hit = engine::listFiles().LibraryBuffer;
        float C1, h1, C2, h2, dE, lt, ct, ht;
        colour::CmcDifference(standard.L, standard.a, standard.b, C1, h1, hit.L, hit.a, hit.b, C2, h2, dE, lt, ct, ht);
        showValue(Label7[r], dE, "##0.00");
        setFore(Label7[r], libraryDifferenceColour(dE));
        s.ArchiveBook.setText(book);
        archive.JobBuffer = {};
        int32_t count = 0, at = record;
        const bool read = engine::JobArchiveFile(engine::CountRecords, count, month) && record <= count &&
                          engine::JobArchiveFile(engine::ReadRecord, at, month);
        if (!read) {
            ui::refuse(Label6[r], {4176 /* the job is no longer in the month's archive */, {}});
            continue;
        }
        const engine::JobRecord& job = archive.JobBuffer;
        showText(Label6[r], platform::trimmed(job.ColourNumber));
        setBack(Label6[r], Black);
        setFore(Label6[r], White);
        if (job.WorkingMode != 0) showValue(Label28[r], job.WorkingMode, "#");
        setBack(Label28[r], job.DeletionMark == "1" ? Yellow : LightGrey);
    }
    archive.JobBuffer = kept;
}

void MPPPM::ccstovrl(int32_t entry) {
    auto& s = shared();
    const ArchivePositionKept position(*this);
    auto refuse = [this] {
        if (SelectedJobRow >= 0 && SelectedJobRow < LibraryListRows)
            ui::refuse(Label6[SelectedJobRow], {4189 /* the hit names no job in the archive */, {}});
    };
    int32_t record = 0;
    std::string book, month;
    if (!CCS222(entry, record, book, month)) return refuse();
    s.ArchiveBook.setText(book);
    int32_t count = 0;
    if (!engine::JobArchiveFile(engine::CountRecords, count, month) || count < 1) return;
    // A hit whose job lies past the end of its month file is refused, never read as blank.
    if (record > count) return refuse();
    for (int i = 7; i <= 15; ++i) setBack(Text1[i], Black);
    if (!engine::JobArchiveFile(engine::ReadRecord, record, month)) return refuse();
    const engine::JobRecord& job = engine::jobArchive().JobBuffer;

    const colour::Curve& pastCurve = s.LibraryPickList == 1 ? job.StandardReflectance : job.BatchReflectance;
    for (int p = 1; p <= 31; ++p) s.BatchReflectance[p] = pastCurve[p];
    showCurveRow(Label20, s.BatchReflectance, "#0.00");
    LibraryHitSample = rowCurve(Label20);
    if (s.BatchReflectance[3] == 0) return;

    // The recipe that was dyed: the second amounts of a job saved in adjust mode with a dyed
    // sample, in every row with a code (a dye the next recipe dropped was dyed all the same, and
    // one it added was not); otherwise the job's recipe (a job without a dyed sample holds its
    // recipe in the first amounts and no additions in the second).
    const bool dyedRecipeInB = job.WorkingMode == 1 && colour::isPresent(job.BatchReflectance);
    int p = 1;
    for (int b = 1; b <= 9; ++b) {
        clearCell(Text1[6 + p]);
        clearCell(Text1[15 + p]);
        const std::string code = platform::trimmed(job.DyeCodes[b]);
        if (code.empty()) continue;
        showText(Text1[6 + p], code);
        setBack(Text1[6 + p], Black);
        // The amounts as the archive keeps them, as a job load shows them: not rounded on the way.
        if (!dyedRecipeInB) {
            showValue(Text1[15 + p], job.Amounts[b], "###0.0####");
        } else if (job.SecondAmounts[b] > 0) {
            showValue(Text1[15 + p], job.SecondAmounts[b], "###0.0####");
        }
        // The material goes with the row the code lands in.
        int16_t material = job.DyeMaterials[b];
        if (material < 1 || material > 26) material = 1;
        s.DyeMaterials[p] = material;
        showValue(Label19[p - 1], material, "##");
        ++p;
    }
    Command1[17].setEnabled(true);
    // The hit is a trial dyeing of this job: evaluated in adjust mode at once, as VRL evaluates
    // the same job afterwards (the absorption multiplier against the dyed sample).
    programmaticOption(*this, 20);
    Command1_Click(17);  // the past recipe corrected towards the current standard
}

bool MPPPM::showsUnfiledSample() const {
    const colour::Curve sample = rowCurve(Label20);
    if (!colour::isPresent(sample) || sample == LibraryHitSample) return false;
    return !(FiledJob && FiledJob->BatchReflectance == sample);
}

void libraryListSwitch(MPPPM& w) {
    auto& s = shared();
    w.LibraryListMode = static_cast<int16_t>(w.LibraryListMode + 1 > 1 ? 0 : w.LibraryListMode + 1);
    if (s.LibraryPickList < 1 || s.LibraryPickEntry < 1) w.LibraryListMode = 0;
    setBack(w.Label1[119], w.LibraryListMode == 1 ? LightCyan : LightGrey);
    if (w.LibraryListMode != 1) {
        // The jobs of the remembered book are listed again under the job on the screen: leaving
        // the hits, or a library pick without hits, never empties a measured standard. The
        // shared curves are the job's rows again (the library may have left its own there).
        s.StandardReflectance = rowCurve(w.Label17);
        s.BatchReflectance = rowCurve(w.Label20);
        w.chooseBook(w.BookIndex, true);
        return;
    }
    for (int p = 1; p <= 31; ++p) {
        s.StandardReflectance[p] = w.LibraryTargetCurve[p];
        s.BatchReflectance[p] = 0;
        showText(w.Label20[p - 1], "-");
    }
    showCurveRow(w.Label17, s.StandardReflectance, "##0.00");
    showValue(w.Label1[0], s.LibraryPickEntry, "####0");
    w.CCSPRINT(0);
    w.Label6_Click(0);
    setBack(w.Label1[119], LightCyan);  // loading the first hit clears the job's colours
}

}  // namespace tinctor::mainwindow
