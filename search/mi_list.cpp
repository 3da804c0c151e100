// MIVRL as a window: load, activation and the hand-overs of the dye table and the phrase
// picker, the job header, the lines, saving them as jobs, the print request and closing.
#include "search/mi_list.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <QPointer>

#include "colour/caption_table.h"
#include "engine/jobs/job_archive.h"
#include "engine/jobs/job_records.h"
#include "engine/jobs/job_save.h"
#include "engine/records/list_files.h"
#include "engine/state/search_control.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "platform/clock.h"
#include "platform/cp950.h"
#include "platform/format_pattern.h"
#include "platform/numeric_text.h"
#include "ui/palette.h"
#include "ui/picture_array.h"
#include "ui/recipe_grid_writer.h"
#include "ui/refusal.h"
#include "ui/timer.h"
#include "ui/windows.h"
#include "search/refusal_reasons.h"
#include "ui/refusal_reason.h"

namespace tinctor::search {

using engine::shared;

namespace {

ui::FormLook listLook() {
    ui::FormLook look;
    look.back = ui::qbColour(8);
    return look;
}

void back(QWidget& control, int colour) { ui::setBackColour(&control, ui::qb(colour)); }
std::string trimmedText(const ui::EntryBox& box) { return platform::trimmed(box.text().toStdString()); }
std::string trimmedCaption(const QWidget& control) { return platform::trimmed(ui::caption(&control).toStdString()); }
QString shown(double value, const char* pattern) { return QString::fromStdString(platform::formatPattern(value, pattern)); }

// The month a job saved now goes to: the last two digits of the year, then the month.
std::string monthNow() {
    const platform::DateTime t = platform::clock().now();
    const std::string y = platform::formatPattern(t.year, "0000");
    return y.substr(y.size() - 2) + platform::formatPattern(t.month, "00");
}

// A refusal after a failure: it stays until the next click on its control passes.
void refuseAfterFailure(QWidget& control, int reasonText) {
    ui::refuseWhile(control, {reasonText, {}}, [] { return true; });
}
bool sheetMissing() { return ui::windows().registry.count("LIST9") == 0; }

// Why a line was not filed anew: filed before as it stands, or its earlier filing replaced.
constexpr int FiledBeforeText = 3463, ReplacedText = 3464;

void restoreMain() {
    if (ui::RecipeGridWriter* grid = ui::recipeGrid()) grid->restoreMainWindow();
}

}  // namespace

MIVRL::MIVRL() : ui::Form("MIVRL", listLook()) {
    setCaption(QStringLiteral("MIVRL"));
    worksOnTheJob();  // its candidates are computed against the standard of the job on display
    setClientSize(miListWidth(), miListHeight());
    build(miListLayout());
    ui::buildPictureArray(this, Picture1, miListPicturePlace);
    Command1.Click = [this](int i) { Command1_Click(i); };
    Label1.Click = [this](int i) { Label1_Click(i); };
    Label3.Click = [this](int i) { Label3_Click(i); };
    Label4.Click = [this](int i) { Label4_Click(i); };
    Label6.Click = [this](int i) { Label6_Click(i); };
    Label10.Click = [this](int i) { Label10_Click(i); };
    Label11.Click = [this](int i) { Label11_Click(i); };
    // The header and line boxes apply nothing when left; Enter in the last goes to the first.
    Text1.wrapAfter = 11;
    // Each of them is a text of the job record a line is filed as (colour number, product,
    // material, free text: 30 bytes each): a longer one is refused, never cut at the filing.
    for (int k = 0; k <= 11; ++k) Text1.setStoredWidth(k, engine::JobTextWidth::ColourNumber);
    // While rows are computed every click that would start another computation is refused;
    // "Enb", "確認" and a frame close first stop the row loop and complete after it.
    ui::BusyState& busy = busyState();
    busy.addClosingControl("Command1", 0);
    busy.addClosingControl("Command1", 2);
    busy.requestStop = [this] {
        stopRows_ = true;
        engine::searchControl().StopRequested = true;
    };
}

std::function<bool()> MIVRL::noColourNumber() {
    return [list = QPointer<MIVRL>(this)] { return list && trimmedText(list->Text1[0]).empty(); };
}

void MIVRL::pvbvb() {
    ui::loadCaptions(*this, miListCaptions());
    showFilingNote(noteFiledBefore_, noteReplaced_);
}

int32_t MIVRL::candidateCount() {
    int32_t count = 0;
    if (!engine::TextListFileBySet(engine::CountRecords, count, 99)) return 0;
    return count;
}

void MIVRL::Form_Load() {
    auto& s = shared();
    stopRows_ = false;
    activationPending_ = false;
    // Row 1 under D65 is the selected choice until the first activation computes the rows.
    for (int r = 0; r <= MiRows; ++r) RowIlluminants[r] = 1;
    for (int i = 0; i < 6 * MiRows; ++i) back(Label4[i], i % 6 == 0 ? 9 : 0);
    for (int p = 1; p <= 31; ++p) {
        Label8[p - 1].setCaption(shown(s.StandardReflectance[p], "#0.00"));
        Label7[p - 1].setCaption(shown(400 + 10 * (p - 1), "0"));
    }
    FirstActivationDone = CurrentRow = DeleteArmed = CopyArmed = SelectAllOn = 0;
    PickTargetRow = PhraseTargetBox = 0;
    // The lines of an earlier opening are not this opening's: none is recorded, and none shows
    // a row or a colour number (a line showing the row it recorded last time would file nothing).
    LineRows[0] = 0;
    clearLines();
    for (int k = 0; k < MiRows; ++k) back(Label10[k], 0);
    back(Label6[33], 7);  // "select all" off, as SelectAllOn is
    back(Label6[8], 7);
    Filings.clear();
    showFilingNote({}, {});
    s.ListRequest.clear();
    ui::kk28ss(*this, 0, Position);
}

void MIVRL::Form_Activate() {
    // An activation while rows are computed (a window closing during a pump) is taken after.
    if (busyState().busy()) {
        activationPending_ = true;
        return;
    }
    activationPending_ = false;
    auto& s = shared();
    if (s.ListRequest.chars(99, 2) == "AA" && !holdsUnfiledWork()) {  // its recipe sheet is still open
        s.ListRequest.clear();
        restoreMain();
        closeWindow();
        return;
    }
    if (PickTargetRow < 1) {
        if (FirstActivationDone == 0) firstActivation();
        takePhrase();
        pvbvb();
        return;
    }
    takeDyeTablePick();
    PickTargetRow = 0;
}

void MIVRL::firstActivation() {
    auto& s = shared();
    FirstActivationDone = 1;
    ui::doEvents();
    GGG12();
    MainRecipeNames = s.RecipeDyeNames;
    MainRecipeMaterial = s.CurrentMaterial;
    Label11_Click(0);
    CurrentRow = 1;
}

void MIVRL::GGG12() {
    if (ui::RecipeGridWriter* grid = ui::recipeGrid()) {
        static constexpr int mainBoxes[4] = {0, 4, 5, 6};
        for (int k = 0; k < 4; ++k) Text1[k].setText(QString::fromStdString(grid->headerText(mainBoxes[k])));
        Text1[4].setText(QString::fromStdString(grid->headerText(0)));
    }
    Label6[34].setCaption(shown(candidateCount(), "0"));
}

// The dye table's picks for the row that waited for them: written into the candidate list,
// as the next record when the row lies beyond the list, and shown.
void MIVRL::takeDyeTablePick() {
    auto& s = shared();
    if (s.SelectionDyeRecords[0] < 1) return;
    const int32_t n = candidateCount();
    int32_t target = n == 0 ? 1 : n < PickTargetRow ? n + 1 : PickTargetRow;
    if (target > MiRows) target = MiRows;
    std::string record = platform::formatPattern(s.CurrentMaterial, "00");
    int picked = 0;
    for (int k = 1; k <= 9 && picked < 9; ++k) {
        if (s.SelectionDyeRecords[k] <= 0) continue;
        record += platform::formatPattern(s.SelectionDyeRecords[k], "0000");
        ++picked;
    }
    s.TextListBuffer.clear();
    s.TextListBuffer.setChars(1, 40, record);
    if (!engine::TextListFileBySet(engine::WriteRecord, target, 99)) {
        refuseAfterFailure(Label3[static_cast<int>(target) - 1], reason::CandidateListNotWritten);
        return;
    }
    Label6[34].setCaption(shown(candidateCount(), "0"));
    int16_t count = 0, first = static_cast<int16_t>(target), last = static_cast<int16_t>(target);
    HUGET(count, first, last);
}

// A phrase picked through one of the header labels goes into this window's box of that kind.
void MIVRL::takePhrase() {
    if (PhraseTargetBox < 1 || ui::openForm("GET420")) return;
    auto& s = shared();
    if (!s.PhrasePickerText.empty()) Text1[PhraseTargetBox].setText(QString::fromStdString(s.PhrasePickerText));
    s.PhrasePickerText.clear();
    PhraseTargetBox = 0;
}

void MIVRL::Label6_Click(int index) {
    auto& s = shared();
    switch (index) {
        case 9:
        case 10:
        case 11: {
            s.PhraseListNumber = index == 9 ? 12 : index == 10 ? 13 : 11;
            s.PhrasePickerText = trimmedCaption(Label6[index]);
            PhraseTargetBox = static_cast<int16_t>(index - 8);
            if (!ui::showForm("GET420")) {
                PhraseTargetBox = 0;
                refuseAfterFailure(Label6[index], reason::PhrasePickerNotOpened);
            }
            return;
        }
        case 23:
            clearLines();
            return;
        case 33: {
            if (trimmedText(Text1[0]).empty()) {
                ui::refuseWhile(Label6[8], {reason::NoColourNumber, {}}, noColourNumber());
                ui::refuseWhile(Label6[33], {reason::NoColourNumber, {}}, noColourNumber());
                return;
            }
            // Off again empties every line: refused while a line holds a job not filed ("Del"
            // is the lines' drop), on the switch, until those lines are filed or dropped.
            if (SelectAllOn == 1) {
                const auto linesUnfiled = [this] {
                    for (int j = 1; j <= MiRows; ++j)
                        if (SelectAllOn == 1 && lineUnfiled(j)) return true;
                    return false;
                };
                if (linesUnfiled()) {
                    ui::refuseWhile(Label6[33], {reason::SelectAllOffOverUnfiled, {}}, linesUnfiled);
                    return;
                }
            }
            back(Label6[8], 7);
            SelectAllOn = static_cast<int16_t>(1 - SelectAllOn);
            back(Label6[33], SelectAllOn == 1 ? 11 : 7);
            if (SelectAllOn == 1) {
                back(Label6[8], 11);
                // Selecting and recording only: an armed COPY or DEL stays armed and acts on
                // nothing here.
                const int32_t count = std::min<int32_t>(candidateCount(), MiRows);
                for (int i = 1; i <= count; ++i) {
                    selectRow(i);
                    recordLine(i - 1);
                }
            } else {
                back(Label6[8], 7);
                clearLines();
            }
            return;
        }
        case 36:
            DeleteArmed = static_cast<int16_t>(1 - DeleteArmed);
            back(Label6[36], DeleteArmed == 1 ? 13 : 7);
            // Armed, "DEL" shows its own colour, not a refusal.
            if (DeleteArmed == 1) ui::showsDesignColour(Label6[36]);
            return;
        case 37:
            CopyArmed = static_cast<int16_t>(1 - CopyArmed);
            back(Label6[37], CopyArmed == 1 ? 11 : 7);
            return;
        default:
            return;
    }
}

void MIVRL::Label10_Click(int index) {
    // No row selected: nothing to record, shown on the line clicked until a row is selected.
    if (CurrentRow < 1) {
        ui::refuseWhile(Label10[index], {reason::NoRowSelected, {}}, [this] { return CurrentRow < 1; });
        return;
    }
    if (trimmedText(Text1[0]).empty()) {
        // On the colour number's caption and on the line clicked, where the colourist looks.
        ui::refuseWhile(Label6[8], {reason::NoColourNumber, {}}, noColourNumber());
        ui::refuseWhile(Label10[index], {reason::NoColourNumber, {}}, noColourNumber());
        return;
    }
    // A row stands in one line only: a click that would record it again is refused on the
    // line clicked while some line records it.
    const int row = CurrentRow;
    const auto recordedAlready = [this, row] {
        for (int k = 1; k <= MiRows; ++k)
            if (LineRows[k] == row && CurrentRow == row) return true;
        return false;
    };
    if (recordedAlready()) {
        ui::refuseWhile(Label10[index], {reason::RowRecordedAlready, {}}, recordedAlready);
        return;
    }
    back(Label6[8], 11);
    recordLine(index);
}

// Records the selected row in line j + 1, unless some line records it already.
void MIVRL::recordLine(int j) {
    if (j < 0 || j >= MiRows || CurrentRow < 1) return;
    for (int k = 1; k <= MiRows; ++k)
        if (LineRows[k] == CurrentRow) return;
    for (int k = 0; k < MiRows; ++k) back(Label10[k], 0);
    back(Label10[j], 9);
    LineRows[j + 1] = CurrentRow;
    Text1[j + 4].setText(Text1[0].text());
    Label10[j].setCaption(shown(CurrentRow, "0"));
}

void MIVRL::clearLines() {
    for (int j = 1; j <= MiRows; ++j) {
        LineRows[j] = 0;
        Text1[j + 3].setText(QString());
        Label10[j - 1].setCaption(QString());
    }
}

void MIVRL::Command1_Click(int index) {
    auto& s = shared();
    switch (index) {
        case 0:
            if (refusedOverUnfiledWork(Command1[0])) return;
            ui::kk28ss(*this, ui::PositionSave, Position);
            s.SearchOpenedByMain = 0;
            restoreMain();
            closeWindow();
            return;
        case 2:
        case 3:
            saveLines(index);
            return;
        case 4: {
            int32_t record = 0;
            engine::TextListFileBySet(engine::DeleteFile, record, 99);
            int16_t count = 0, first = 0, last = 0;
            HUGET(count, first, last);
            Label6[34].setCaption(shown(candidateCount(), "0"));
            return;
        }
        default:
            return;
    }
}

// "確認" (2) and "列印" (3): every recorded line, last first, becomes a job.
void MIVRL::saveLines(int button) {
    auto& s = shared();
    // The lines' jobs carry the standard of the job the list was opened for: over another job
    // they are neither filed nor printed.
    if (refusedOverAnotherJob(Command1[button])) return;
    if (trimmedText(Text1[0]).empty()) {
        for (QWidget* c : {static_cast<QWidget*>(&Label6[8]), static_cast<QWidget*>(&Command1[2]), static_cast<QWidget*>(&Command1[3])})
            ui::refuseWhile(*c, {reason::NoColourNumber, {}}, noColourNumber());
        return;
    }
    // Without the recipe sheet nothing is printed, so nothing is saved for it either.
    if (button == 3 && sheetMissing()) {
        ui::refuseWhile(Command1[3], {reason::RecipeSheetNotOpened, {}}, sheetMissing);
        return;
    }
    back(Command1[2], 7);
    back(Command1[3], 7);
    int appended = 0;
    std::vector<int> filedBefore, replaced;
    const std::string month = monthNow();
    std::vector<engine::JobFiling> jobs;
    std::vector<int> replaces, jobLines;
    std::vector<std::pair<int, LineSave>> outcomes;
    for (int j = MiRows; j >= 1; --j) {
        if (LineRows[j] < 1) continue;
        const std::size_t planned = jobs.size();
        outcomes.emplace_back(j, PUT5566(j, month, jobs, replaces));
        if (jobs.size() > planned) jobLines.push_back(j);
    }
    const bool failed = !fileLineJobs(month, jobs, replaces, jobLines);
    for (auto [j, saved] : outcomes) {
        if (failed && (saved == LineSave::Appended || saved == LineSave::Replaced)) saved = LineSave::Failed;
        switch (saved) {
            case LineSave::Appended:
            case LineSave::Replaced:
            case LineSave::FiledBefore:
                if (saved == LineSave::Appended) ++appended;
                if (saved == LineSave::Replaced) replaced.insert(replaced.begin(), j);
                if (saved == LineSave::FiledBefore) filedBefore.insert(filedBefore.begin(), j);
                // A confirm that must stay open keeps only the lines still to be saved.
                if (button == 2) {
                    LineRows[j] = 0;
                    Text1[j + 3].setText(QString());
                    Label10[j - 1].setCaption(QString());
                }
                break;
            case LineSave::Failed:
            case LineSave::NoDyes:
                break;
        }
    }
    appended += static_cast<int>(replaced.size());
    showFilingNote(filedBefore, replaced);
    if (appended > 0) s.PickedCombinationCount = -777;
    s.SearchOpenedByMain = 0;
    if (failed) {
        refuseAfterFailure(Command1[button], reason::JobNotArchived);
        return;
    }
    if (button == 2) {
        restoreMain();
        closeWindow();
        return;
    }
    buildListRequest();
    s.ListProfileIndex = 0;
    if (!ui::showForm("LIST9")) refuseAfterFailure(Command1[3], reason::RecipeSheetNotOpened);
}

bool MIVRL::lineJob(int line, engine::JobRecord& job) const {
    auto& s = shared();
    job = engine::JobRecord{};  // a blank job: nothing of the last job read is carried into this one
    const int k = line >= 1 && line <= MiRows ? LineRows[line] : 0;
    if (k < 1 || k > MiRows) return false;
    job.ColourNumber = trimmedText(Text1[line + 3]);
    job.ProductName = trimmedText(Text1[1]);
    job.Material = trimmedText(Text1[2]);
    job.FreeText = trimmedText(Text1[3]);
    job.StandardReflectance = s.StandardReflectance;  // the job has no dyed sample yet
    const int16_t material = RowMaterials[k] >= 1 ? RowMaterials[k] : s.CurrentMaterial;
    bool anyDye = false;
    for (int d = 1; d <= 9; ++d) {
        const int i = 9 * (k - 1) + d - 1;
        job.DyeCodes[d] = trimmedCaption(Label1[i]);
        anyDye |= !job.DyeCodes[d].empty();
        const float amount = static_cast<float>(platform::numericValue(trimmedCaption(Label2[i])));
        job.Amounts[d] = std::isfinite(amount) ? amount : 0.0f;
        job.DyeMaterials[d] = material;
    }
    job.RecipeSource = "0";
    return anyDye;
}

const MIVRL::Filing* MIVRL::filingOf(const engine::JobRecord& job) const {
    // The same job whatever minute it was filed in.
    for (const Filing& f : Filings) {
        engine::JobRecord filed = f.written;
        filed.Stamp = job.Stamp;
        if (filed == job) return &f;
    }
    return nullptr;
}

bool MIVRL::lineUnfiled(int line) const {
    engine::JobRecord job;
    return lineJob(line, job) && !filingOf(job);
}

ui::WorkImage MIVRL::linesImage(bool filedOnly) const {
    // Every line, as the job "確認" would file from it: a line that records no row with a dye
    // files nothing, at the opening as in the archive. A line whose job is not filed as it
    // stands has no items on file (filedOnly).
    ui::WorkImage image;
    if (!isLoaded()) return image;
    for (int j = 1; j <= MiRows; ++j) {
        const std::string line = ui::itemName(word::Line, std::to_string(j));
        engine::JobRecord job;
        if (LineRows[j] < 1 || !lineJob(j, job)) {
            image.add(line, "files nothing");
            continue;
        }
        if (filedOnly && !filingOf(job)) continue;
        image.add(line + " " + ui::itemName(word::ColourNumber), job.ColourNumber);
        image.add(line + " " + ui::itemName(word::ProductName), job.ProductName);
        image.add(line + " " + ui::itemName(word::MaterialText), job.Material);
        image.add(line + " " + ui::itemName(word::FreeText), job.FreeText);
        for (int d = 1; d <= 9; ++d)
            if (!job.DyeCodes[d].empty()) {
                image.add(line + " " + job.DyeCodes[d], job.Amounts[d]);
                image.add(line + " " + job.DyeCodes[d] + " " + ui::itemName(word::Material), static_cast<int>(job.DyeMaterials[d]));
            }
    }
    return image;
}

ui::WorkImage MIVRL::workToFile() const { return linesImage(false); }
ui::WorkImage MIVRL::workOnFile() const { return linesImage(true); }

MIVRL::LineSave MIVRL::PUT5566(int line, const std::string& month, std::vector<engine::JobFiling>& jobs,
                                std::vector<int>& replaces) {
    engine::JobRecord job;
    if (!lineJob(line, job)) return LineSave::NoDyes;
    // A job is filed once: the same line pressed again files nothing new, nor does a second
    // line of this confirm giving the same job.
    const auto sameJob = [&](const engine::JobFiling& f) {
        engine::JobRecord planned = f.job;
        planned.Stamp = job.Stamp;
        return planned == job;
    };
    if (filingOf(job) || std::any_of(jobs.begin(), jobs.end(), sameJob)) return LineSave::FiledBefore;
    const std::string book = engine::archiveBook();
    job.Stamp = platform::stamp12(platform::clock().now());
    auto& buffer = engine::jobArchive().JobBuffer;
    // A line changed since this window filed it replaces its own earlier job, while that job
    // stands in the archive as it was filed (nothing done to it since); otherwise it is a new job.
    for (std::size_t k = 0; k < Filings.size(); ++k) {
        const Filing& f = Filings[k];
        if (f.line != line || f.book != book || f.month != month) continue;
        int32_t record = f.record;
        if (!engine::JobArchiveFile(engine::ReadRecord, record, month) || !(buffer == f.stored)) continue;
        jobs.push_back({f.record, job});
        replaces.push_back(static_cast<int>(k));
        return LineSave::Replaced;
    }
    jobs.push_back({0, job});
    replaces.push_back(-1);
    return LineSave::Appended;
}

bool MIVRL::fileLineJobs(const std::string& month, std::vector<engine::JobFiling>& jobs, const std::vector<int>& replaces,
                         const std::vector<int>& lines) {
    if (jobs.empty()) return true;
    // The lines' jobs land together: never some lines filed and others not.
    if (!engine::fileJobs(month, jobs)) return false;
    const std::string book = engine::archiveBook();
    auto& buffer = engine::jobArchive().JobBuffer;
    for (std::size_t k = 0; k < jobs.size(); ++k) {
        int32_t record = jobs[k].record;
        engine::JobArchiveFile(engine::ReadRecord, record, month);
        if (replaces[k] >= 0) {
            Filing& f = Filings[static_cast<std::size_t>(replaces[k])];
            f.written = jobs[k].job;
            f.stored = buffer;
        } else {
            Filings.push_back({lines[k], book, month, jobs[k].record, jobs[k].job, buffer});
        }
    }
    Label6[22].setCaption(shown(jobs.back().record, "####0"));
    return true;
}

void MIVRL::showFilingNote(const std::vector<int>& before, const std::vector<int>& replaced) {
    noteFiledBefore_ = before;
    noteReplaced_ = replaced;
    QString text;
    auto part = [&](int caption, const std::vector<int>& lines) {
        if (lines.empty()) return;
        QString numbers;
        for (int j : lines) numbers += " " + QString::number(j);
        text += (text.isEmpty() ? "" : "; ") + QString::fromStdString(colour::captionText(caption)) + numbers;
    };
    part(FiledBeforeText, before);
    part(ReplacedText, replaced);
    Label6[38].setCaption(text);
}

// The print request: the row of each line, each row's illuminant choice and MI, "AA".
void MIVRL::buildListRequest() {
    auto& request = shared().ListRequest;
    request.clear();
    for (int j = 1; j <= MiRows; ++j) {
        const std::string row = trimmedCaption(Label10[j - 1]);
        if (row.size() == 1) request.setChars(static_cast<std::size_t>(j), 1, row);
    }
    for (int r = 1; r <= MiRows; ++r) {
        request.setChars(static_cast<std::size_t>(8 + r), 1, platform::formatPattern(RowIlluminants[r], "0"));
        request.setChars(static_cast<std::size_t>(4 * r + 13), 4, trimmedCaption(Label12[r - 1]).substr(0, 4));
    }
    request.setChars(99, 2, "AA");
}

void MIVRL::closeWindow() {
    closingByHandler_ = true;
    Unload();
}

void MIVRL::Form_Unload(int& cancel) {
    cancel = 0;
    // A close through the frame acts as "Enb" (a running row loop was stopped first).
    if (!closingByHandler_) {
        ui::kk28ss(*this, ui::PositionSave, Position);
        shared().SearchOpenedByMain = 0;
        restoreMain();
    }
    closingByHandler_ = false;
}

}  // namespace tinctor::search
