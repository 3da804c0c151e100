// The record table's life cycle and handlers: the fill from the correction window, the take
// back into it, save, recall, the list and the entry-box checks.
#include "correction/record_table.h"

#include <QString>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "colour/curve.h"
#include "colour/display_colour.h"
#include "correction/correction_text.h"
#include "correction/correction_window.h"
#include "correction/record_table_layout.h"
#include "engine/qc/qc_job_record.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "platform/clock.h"
#include "platform/cp950.h"
#include "platform/numeric_text.h"
#include "ui/number_entry.h"
#include "ui/refusal.h"
#include "ui/refusal_reason.h"
#include "ui/caption_loader.h"
#include "ui/palette.h"
#include "ui/windows.h"
#include "correction/refusal_reasons.h"

namespace tinctor::correction {

using engine::shared;

namespace {

// The entry of a box as a number; an entry that is not one number as a whole (odd text) is
// none, and so is one beyond single precision. Empty boxes give 0.
bool entryNumber(const QWidget& box, double& value) {
    const QString text = ui::caption(&box).trimmed();
    value = 0;
    if (text.isEmpty()) return true;
    // Plain digits only: an exponent form is no entry of a quantity. Beyond single precision is
    // no number either: every value goes into a single.
    const bool ok = platform::wholeNumber(text.toStdString(), value);
    if (!ok || !std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        value = 0;
        return false;
    }
    return true;
}

double valueOf(const QWidget& box) {
    double v = 0;
    entryNumber(box, v);
    return v;
}

// The bytes a text box's field keeps on disk (0: not a text field).
std::size_t fieldBytes(int index) {
    if (index == NameBox) return 40;
    if (index > TextLineBox0 && index <= TextLineBox0 + 5) return 20;
    if (index > CodeBox0 && index <= CodeBox0 + 9) return 20;
    return 0;
}

// A curve's swatch on a label: back colour the curve's screen colour, fore colour its text colour.
void showSwatch(QWidget& label, const colour::Curve& curve) {
    int16_t r = 0, g = 0, b = 0, text = 0;
    colour::CurveSwatch(curve, r, g, b, text);
    ui::setBackColour(&label, QColor(r, g, b));
    ui::setForeColour(&label, ui::qb(text));
}

void plainHeader(QWidget& label) {
    paint(label, 7);
    paintText(label, 0);
}

// The correction window when it is open (the table writes its row labels and swatches).
KSSKSS* openCorrectionWindow() { return dynamic_cast<KSSKSS*>(ui::openForm("KSSKSS")); }

std::string recordNumber(int64_t n) { return formatOr(static_cast<double>(n), "####0"); }

// True while the correction window's search runs: what the table would take or keep is what
// that search works on.
bool correctionSearchRunning() {
    KSSKSS* cw = openCorrectionWindow();
    return cw && (cw->m.SearchRunning == 1 || cw->busyState().busy());
}

}  // namespace

CIERRR::CIERRR() : ui::Form("CIERRR", ui::FormLook{}) {
    // The table is filled from the correction window's job: its take hands back to that job only.
    worksOnTheJob();
    setClientSize(RecordTableWidth, RecordTableHeight);
    build(recordTableLayout());
    // It reads and takes the correction window's job, never the main window's.
    Command1.Click = [this](int i) { onCorrectionJob([this, i] { Command1_Click(i); }); };
    Label3.Click = [this](int i) { onCorrectionJob([this, i] { Label3_Click(i); }); };
    // A click on a listed name picks its record, as a click on its number does.
    Label4.Click = [this](int i) { onCorrectionJob([this, i] { Label3_Click(i, &Label4[i]); }); };
    Text1.LostFocus = [this](int i) { onCorrectionJob([this, i] { Text1_LostFocus(i); }); };
    Text1.GotFocus = [this](int i) { FocusText = Text1[i].text(); };
    // A code of up to 20 characters can be wider than its column even at the smallest size: the
    // entry box then tells it whole in its tool tip, as every control does.
}

CIERRR::~CIERRR() = default;

void CIERRR::Form_Load() {
    moveTo((screenWidth() - Width()) / 2, (screenHeight() - Height()) / 2);
    shared().RecordTableState = 1;
    ui::chooseLanguage(0);
    ui::loadCaptions(*this, recordTableCaptions());
    // The grid is not kept between openings.
    emptyBoxes();
    for (int i = 0; i < engine::QcJobListCells; ++i) paint(Label3[i], 7);
    paint(Command1[1], 7);
    ui::setBackColour(&Command1[6], QColor(0, 255, 0));  // a take refused last time is forgotten
    firstActivation_ = true;
    OnFile = {};
}

void CIERRR::Form_Activate() {
    if (!firstActivation_) return;
    firstActivation_ = false;
    onCorrectionJob([this] {
        PRINT1(0);
        PUTGETRRR(0);
        OnFile = workToFile();
    });
}

namespace {

// What a box of the table is, as the held note names it.
std::string boxName(int index) {
    using ui::itemName;
    const auto ofRow = [](int what, int row) { return itemName(what) + " " + itemName(word::OfRow, std::to_string(row)); };
    if (index < engine::GridElements) {
        const int column = index / 31 + 1, point = index % 31 + 1;
        const std::string curve = column == 1   ? itemName(word::Standard)
                                  : column == 2 ? itemName(word::DyedSample)
                                                : itemName(word::Dye, std::to_string(column - 2));
        return curve + " " + itemName(word::At, std::to_string(390 + 10 * point) + " nm");
    }
    if (index == NameBox) return itemName(word::Name);
    if (index > TextLineBox0 && index <= TextLineBox0 + 5) return itemName(word::TextLine, std::to_string(index - TextLineBox0));
    if (index > CodeBox0 && index <= CodeBox0 + 9) return ofRow(word::Code, index - CodeBox0);
    if (index > RecipeBox0 && index <= RecipeBox0 + 9) return ofRow(word::Level, index - RecipeBox0);
    if (index > DyedBox0 && index <= DyedBox0 + 9) return ofRow(word::DyedAmount, index - DyedBox0);
    return itemName(word::Box, std::to_string(index));
}

}  // namespace

ui::WorkImage CIERRR::workToFile() const {
    ui::WorkImage image;
    if (!isLoaded() || firstActivation_) return image;
    for (const auto& [index, box] : Text1)
        if (index != StartBox) image.add(boxName(index), box->text().trimmed().toStdString());
    return image;
}

bool CIERRR::holdsUnfiledWork() const {
    if (!isLoaded() || firstActivation_) return !OnFile.empty();
    const std::vector<ui::WorkItem>& items = OnFile.items();
    std::size_t k = 0;
    for (const auto& [index, box] : Text1) {
        if (index == StartBox) continue;
        if (k >= items.size() || items[k].value != box->text().trimmed().toStdString()) return true;
        ++k;
    }
    return k != items.size();
}

namespace {
// The reasons of a refused take and of SAVE or take during a search (caption texts).
constexpr int NoCorrectionWindowText = 4110, StandardMissingPointsText = 4111, SampleMissingPointsText = 4112,
              SampleEmptiedText = 4113, SearchRunningText = 4114;
}  // namespace

int CIERRR::takeRefusal() const {
    // The take goes to the correction window, which takes it up at its next activation: with
    // none open the typed grid would go nowhere.
    const KSSKSS* cw = openCorrectionWindow();
    if (!cw) return NoCorrectionWindowText;
    // The standard is what every figure is computed against: all 31 points or nothing is taken.
    // The dyed sample likewise, but for a job that had none when the correction window opened.
    auto points = [this](int column) {
        int n = 0;
        for (int j = 1; j <= 31; ++j) n += valueOf(Text1[gridBox(column, j)]) > 0;
        return n;
    };
    if (points(1) < 31) return StandardMissingPointsText;
    const int sample = points(2);
    if (sample > 0 && sample < 31) return SampleMissingPointsText;
    if (sample == 0 && colour::isPresent(cw->JobHandIn.sample)) return SampleEmptiedText;
    return 0;
}

void CIERRR::Form_Unload(int& /*cancel*/) {
    // END and the frame close leave the table ended; a take has left its mark for the
    // correction window.
    if (shared().RecordTableState == 1) shared().RecordTableState = 0;
}

void CIERRR::closeWith(int16_t state) {
    const int16_t before = shared().RecordTableState;
    shared().RecordTableState = state;
    Unload();
    if (isLoaded()) shared().RecordTableState = before;  // refused: still open
}

void CIERRR::emptyBoxes() {
    for (const auto& [index, box] : Text1) putText(*box, "");
    // Headers coloured for curves that are gone would be stale.
    for (int c = 0; c < engine::GridColumns; ++c) plainHeader(Label1[c]);
}

bool CIERRR::nothingToKeep() {
    for (int k = 0; k < engine::GridElements; ++k)
        if (valueOf(Text1[k]) > 0) return false;
    for (int a = 1; a <= 9; ++a)
        if (!trimmed(textOf(Text1[CodeBox0 + a])).empty() || valueOf(Text1[RecipeBox0 + a]) > 0 ||
            valueOf(Text1[DyedBox0 + a]) > 0)
            return false;
    return true;
}

void CIERRR::clearAndList() {
    emptyBoxes();
    for (int i = 0; i < engine::QcJobListCells; ++i) paint(Label3[i], 7);
    PRINT1(0);
    OnFile = workToFile();  // saved or dropped: the empty grid holds nothing
}

void CIERRR::Command1_Click(int index) {
    const int64_t top = static_cast<int64_t>(valueOf(Label3[0]));
    if ((index == 1 || index == 6) && correctionSearchRunning()) {
        ui::refuseWhile(Command1[index], {SearchRunningText, {}}, [] { return correctionSearchRunning(); });
        return;
    }
    switch (index) {
        case 0:
            if (refusedOverUnfiledWork(Command1[0])) return;
            closeWith(0);
            break;
        case 1:
            // A record of nothing would only bury the kept ones in the list.
            if (nothingToKeep()) {
                ui::refuseWhile(Command1[1], {reason::EmptyGrid, {}}, [this] { return nothingToKeep(); });
                break;
            }
            // Only a save that was checked on disk empties the grid; any failure keeps it.
            if (putget(2, 0)) paint(Command1[1], 7);
            else ui::refuse(Command1[1], {reason::RecordNotSaved, {}});
            break;
        case 2:
            PRINT1(top + engine::QcJobListCells);
            break;
        case 3:
            PRINT1(top - engine::QcJobListCells);
            break;
        case 4:
            PRINT1(0);
            break;
        case 5:
            clearAndList();
            break;
        case 6:
            // Only to the job the table was filled for.
            if (refusedOverAnotherJob(Command1[6])) break;
            // A take is whole or refused, here where it was asked for: the table keeps its work.
            if (const int why = takeRefusal(); why != 0) {
                ui::refuseWhile(Command1[6], {why, {}}, [this, why] { return isLoaded() && takeRefusal() == why; });
                break;
            }
            // A take keeps the correction window's corrections (but for the rows the table
            // cleared): they stay unconfirmed work there.
            PUTGETRRR(1);
            break;
        default:
            break;
    }
}

void CIERRR::Label3_Click(int index, QWidget* clicked) {
    // A recall loads over the typed grid: refused where it was asked for (the name or the number).
    if (refusedOverUnfiledWork(clicked ? *clicked : Label3[index])) return;
    for (int i = 0; i < engine::QcJobListCells; ++i) paint(Label3[i], 7);
    paint(Label3[index], 11);
    const auto r = static_cast<int32_t>(valueOf(Label3[index]));
    putText(Label1[29], recordNumber(r));
    if (r < 1)
        emptyBoxes();
    else if (!putget(0, r))
        ui::refuse(Label3[index], {reason::RecordNotRead, {}});
    OnFile = workToFile();  // the grid as the record holds it
}

void CIERRR::refuseEntry(int index, int reasonText) {
    Text1[index].setText(FocusText);
    ui::refuseWhile(Text1[index], {reasonText, {}}, [this, index, refused = FocusText] { return isLoaded() && Text1[index].text() == refused; });
}

void CIERRR::Text1_LostFocus(int index) {
    QWidget& box = Text1[index];
    ui::clearRefusal(box);  // each entry gets its own verdict
    // A text takes no more than its field keeps: a longer entry is refused and the box shows
    // what it showed before.
    if (const std::size_t bytes = fieldBytes(index);
        bytes > 0 && platform::encodeCp950(Text1[index].text().trimmed().toStdString()).size() > bytes) {
        refuseEntry(index, reason::TextTooLong);
        return;
    }
    double v = 0;
    const bool number = entryNumber(box, v);
    // A number that cannot be the box's quantity is refused, and the box keeps what it showed:
    // a reflectance from 0 to 150 of at most 6 characters; a level or a dyed amount from 0 to
    // below 100 of at most 9.
    if (index <= engine::GridElements - 1) {
        if (ui::caption(&box).trimmed().size() > 6 || !number || v > 150 || v < 0) {
            refuseEntry(index, reason::ReflectanceOutside);
            return;
        }
        // The record keeps hundredths: a third place would be rounded away.
        if (ui::decimalPlaces(ui::caption(&box)) > 2) {
            refuseEntry(index, ui::TooManyPlacesText);
            return;
        }
        F31F31();
    } else if ((index > RecipeBox0 && index <= RecipeBox0 + 9) || (index > DyedBox0 && index <= DyedBox0 + 9)) {
        if (ui::caption(&box).trimmed().size() > 9 || !number || v < 0 || v >= 100) refuseEntry(index, reason::AmountOutside);
    } else if (index == StartBox) {
        // A record number: none below 0, none beyond what a record number holds, no fraction.
        if (!number || v < 0 || v > std::numeric_limits<int32_t>::max() || v != std::nearbyint(v)) {
            refuseEntry(index, reason::RecordNumberOutside);
            return;
        }
        const double start = std::nearbyint(v);
        PRINT1(static_cast<int64_t>(std::fmax(-1e12, std::fmin(1e12, start))));
    }
}

void CIERRR::PUTGETRRR(int mode) {
    auto& s = shared();
    if (mode == 0) {
        emptyBoxes();
        for (int j = 1; j <= 31; ++j) {
            putText(Text1[gridBox(1, j)], positiveOrEmpty(s.StandardReflectance[j], "##0.00"));
            putText(Text1[gridBox(2, j)], positiveOrEmpty(s.BatchReflectance[j], "##0.00"));
        }
        if (s.StandardReflectance[3] > 0) showSwatch(Label1[0], s.StandardReflectance);
        if (s.BatchReflectance[3] > 0) showSwatch(Label1[1], s.BatchReflectance);
        for (int d = 1; d <= 9; ++d) {
            if (!(s.RecipeLevelConcentrations[d] > 0)) continue;
            putText(Text1[RecipeBox0 + d], positiveOrEmpty(s.RecipeLevelConcentrations[d], "##0.00###"));
            putText(Text1[CodeBox0 + d], trimmed(s.RecipeDyeNames[d]));
            putText(Text1[DyedBox0 + d], positiveOrEmpty(s.DyedConcentrations[d], "##0.0####"));
            colour::Curve work;
            for (int j = 1; j <= 31; ++j) {
                const double r = engine::reflectanceOfUnitKs(s.UnitKsMatrix[31 * d + j]);
                work[j] = static_cast<float>(r);
                putText(Text1[gridBox(d + 2, j)], positiveOrEmpty(r, "##0.00"));
            }
            showSwatch(Label1[d + 1], work);
        }
        return;
    }
    // Take back.
    KSSKSS* cw = openCorrectionWindow();
    for (int j = 1; j <= 31; ++j) {
        s.StandardReflectance[j] = static_cast<float>(valueOf(Text1[gridBox(1, j)]));
        s.BatchReflectance[j] = static_cast<float>(valueOf(Text1[gridBox(2, j)]));
    }
    if (cw) {
        if (s.StandardReflectance[3] > 0) showSwatch(cw->Label2[6], s.StandardReflectance);
        else plainHeader(cw->Label2[6]);
        if (s.BatchReflectance[3] > 0) showSwatch(cw->Label2[19], s.BatchReflectance);
        else plainHeader(cw->Label2[19]);
    }
    for (int a = 1; a <= 9; ++a) {
        const double level = valueOf(Text1[RecipeBox0 + a]);
        const std::string code = trimmed(textOf(Text1[CodeBox0 + a]));
        colour::Curve curve;
        bool complete = !code.empty() && level > 0;
        for (int j = 1; j <= 31 && complete; ++j) {
            curve[j] = static_cast<float>(valueOf(Text1[gridBox(a + 2, j)]));
            complete = curve[j] > 0;
        }
        if (complete) {
            s.DyedConcentrations[a] = static_cast<float>(valueOf(Text1[DyedBox0 + a]));
            s.RecipeLevelConcentrations[a] = static_cast<float>(level);
            s.RecipeDyeNames[a] = code;
            for (int j = 1; j <= 31; ++j)
                s.UnitKsMatrix[31 * a + j] = static_cast<float>(engine::unitKsOfReflectance(curve[j]));
            if (cw) {
                int16_t r = 0, g = 0, b = 0, text = 0;
                colour::CurveSwatch(curve, r, g, b, text);
                ui::setBackColour(&cw->Label1[a - 1], QColor(r, g, b));
            }
        } else {
            s.RecipeLevelConcentrations[a] = 0;
            s.RecipeDyeNames[a] = "";
            s.DyedConcentrations[a] = 0;
            if (cw) paint(cw->Label1[a - 1], 7);
        }
    }
    OnFile = workToFile();  // handed to the correction window
    closeWith(2);
}

bool CIERRR::putget(int mode, int32_t record) {
    auto& buffer = engine::qcJobFile().QcJobBuffer;
    if (mode == 2) {
        engine::QcJobRecord r;  // a new record: the unused fields are zeros
        r.Name = trimmed(textOf(Text1[NameBox]));
        if (r.Name.empty()) r.Name = platform::stamp12(platform::clock().now());
        for (int k = 1; k <= 5; ++k) r.TextLines[k] = trimmed(textOf(Text1[TextLineBox0 + k]));
        for (int a = 1; a <= 9; ++a) {
            r.DyeCodes[a] = trimmed(textOf(Text1[CodeBox0 + a]));
            r.RecipeColumn[a] = static_cast<float>(valueOf(Text1[RecipeBox0 + a]));
            r.DyedAmounts[a] = static_cast<float>(valueOf(Text1[DyedBox0 + a]));
        }
        for (int k = 1; k <= engine::GridElements; ++k) r.Grid[k] = engine::storedGridValue(valueOf(Text1[k - 1]));
        int32_t before = 0;
        if (!engine::AccessQcJobRecord(engine::CountRecords, before)) return false;
        buffer = r;
        int32_t target = 0;
        if (!engine::AccessQcJobRecord(engine::WriteRecord, target)) return false;
        // What the record holds on disk: texts in code page 950 (a character it lacks is "?").
        std::vector<uint8_t> image(engine::QcJobRecord::Size);
        buffer.encode(image);
        const engine::QcJobRecord written = engine::QcJobRecord::decode(image);
        // The save counts only when the file grew by this one record and it reads back whole.
        int32_t after = 0;
        if (!engine::AccessQcJobRecord(engine::CountRecords, after) || after != before + 1 || target != after)
            return false;
        if (!engine::AccessQcJobRecord(engine::ReadRecord, target) || !(buffer == written)) return false;
        clearAndList();
        return true;
    }
    emptyBoxes();
    int32_t count = 0;
    engine::AccessQcJobRecord(engine::CountRecords, count);
    putText(Label1[28], recordNumber(count));
    if (count < 1 || record < 1 || record > count) return true;
    if (!engine::AccessQcJobRecord(engine::ReadRecord, record)) return false;
    const engine::QcJobRecord& r = buffer;
    putText(Text1[NameBox], r.Name);
    for (int k = 1; k <= 5; ++k) putText(Text1[TextLineBox0 + k], r.TextLines[k]);
    for (int a = 1; a <= 9; ++a) {
        putText(Text1[RecipeBox0 + a], positiveOrEmpty(r.RecipeColumn[a], "##0.00###"));
        putText(Text1[DyedBox0 + a], positiveOrEmpty(r.DyedAmounts[a], "##0.00###"));
        putText(Text1[CodeBox0 + a], r.DyeCodes[a]);
    }
    for (int k = 1; k <= engine::GridElements; ++k)
        putText(Text1[k - 1], positiveOrEmpty(r.Grid[k] / 100.0, "##0.00"));
    for (int c = 1; c <= engine::GridColumns; ++c) {
        colour::Curve curve;
        bool whole = true;
        for (int j = 1; j <= 31; ++j) {
            curve[j] = static_cast<float>(r.Grid[engine::gridElement(c, j)] / 100.0);
            whole = whole && curve[j] > 0;
        }
        if (whole) showSwatch(Label1[c - 1], curve);
        else plainHeader(Label1[c - 1]);
    }
    return true;
}

void CIERRR::PRINT1(int64_t start) {
    const engine::QcJobListPage page = engine::ListQcJobRecords(start);
    putText(Label1[29], recordNumber(static_cast<int64_t>(page.count) + 1));
    for (int i = 0; i < engine::QcJobListCells; ++i) {
        const engine::QcJobListCell& cell = page.cells[static_cast<std::size_t>(i)];
        putText(Label3[i], cell.record >= 1 ? recordNumber(cell.record) : "");
        putText(Label4[i], cell.record >= 1 ? cell.name : "");
    }
}

void CIERRR::F31F31() {
    for (int c = 1; c <= engine::GridColumns; ++c) {
        colour::Curve curve;
        for (int j = 1; j <= 31; ++j) {
            const double v = valueOf(Text1[gridBox(c, j)]);
            curve[j] = v > 0 ? static_cast<float>(v) : 0.1f;
        }
        showSwatch(Label1[c - 1], curve);
    }
}

// ---- The window's one instance.

namespace {
std::unique_ptr<CIERRR>& instance() {
    static std::unique_ptr<CIERRR> window;
    return window;
}
}  // namespace

CIERRR* recordTableWindow() {
    if (!instance()) instance() = std::make_unique<CIERRR>();
    return instance().get();
}

void releaseRecordTableWindow() { instance().reset(); }

void registerRecordTableWindow() {
    ui::registerForm("CIERRR", []() -> ui::Form* { return recordTableWindow(); });
}

}  // namespace tinctor::correction
