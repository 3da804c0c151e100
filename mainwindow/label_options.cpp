// The label buttons of the main window that are not options of the recipe workflow: toggles
// (measure buttons, delete, "save", Auto, the live CIELAB window), the data root, the picker
// openers, the grid and measurement shortcuts, the archive shortcuts, and the small handlers
// of the right-hand panel, the dyed-sample row and the wavelength ruler.
#include <algorithm>

#include "colour/curve.h"
#include "engine/jobs/job_archive.h"
#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_layout.h"
#include "mainwindow/navigation.h"
#include "mainwindow/recipe_cells.h"
#include "platform/rounding.h"
#include "ui/palette.h"

namespace tinctor::mainwindow {

using engine::shared;

namespace {

// A click that would change the job while the recipe calculation runs (it lets clicks
// through its event pump) is refused.
// Why a click of the labels refused (caption texts).
constexpr int LabelWaitsForCalculationText = 4172, RoundNotMarkedText = 4181;

bool calculationRunning(MPPPM& w, QWidget& source) {
    if (w.CalculationRunning != 1) return false;
    ui::refuse(source, {LabelWaitsForCalculationText, {}});
    return true;
}

// A counter that counts 0, 1, 0, ...; the label shows the new state.
template <typename Counter>
bool toggle(Counter& counter, QWidget& label, int on, int off) {
    counter = counter + 1 > 1 ? 0 : counter + 1;
    setBack(label, counter == 1 ? on : off);
    return counter == 1;
}

void measureButtonToggle(MPPPM& w) {
    if (platform::toInt32(numberIn(w.Label1[1])) < 0) return;
    if (toggle(w.MeasureButtonToggle, w.Label1[1], 12, 0))
        for (int i : {5, 7, 6}) w.Command1[i].setEnabled(true);
}

void liveCielab(MPPPM& w) {
    auto& size = shared().LabWindowSize;
    if (size != 0) {
        size = 0;  // the live window closes itself
        return;
    }
    if (!toolAvailable("LABQC", w.Label1[31])) return;
    size = 4700;
    showTool("LABQC");
}

constexpr const char* OtherRootOf92 = "D:\\ZQ18VRL9";
constexpr const char* OtherRootOf93 = "D:\\ZQ18VRLZ";

// The first click on either label switches to its root; any further click on either goes
// back to the default root with both labels grey. Then the current year is selected again.
void dataRoot(MPPPM& w, int index) {
    auto& s = shared();
    w.DataRootChoice = static_cast<int16_t>(w.DataRootChoice + 1);
    if (w.DataRootChoice > 1) {
        w.DataRootChoice = 0;
        if (index == 93) setBack(w.Label1[92], 7);
    }
    if (w.DataRootChoice == 1) {
        setBack(w.Label1[index], 11);
        s.DataRoot = index == 92 ? OtherRootOf92 : OtherRootOf93;
    } else {
        setBack(w.Label1[index], 7);
        s.DataRoot = DefaultDataRoot;
        if (index == 92) setBack(w.Label1[93], 7);
    }
    w.Label2_Click(3);
}

void phrasePicker(MPPPM& w, int index) {
    if (!toolAvailable("GET420", w.Label1[index])) return;
    auto& s = shared();
    w.PhraseKind = index == 141 ? 10 : index == 35 ? 11 : index == 52 ? 12 : 13;
    s.PhrasePickerText = trimmedText(w.Label1[index]);
    s.PhraseListNumber = w.PhraseKind;
    showTool("GET420");
}

void textFilePicker(MPPPM& w, int index) {
    if (!toolAvailable("PATHDIR", w.Label1[index])) return;
    shared().QtxPickTarget = index == 121 ? 1 : 2;
    showTool("PATHDIR");
}

// 135 standard, 136 dyed sample: the stored-measurement picker, or with delete armed the
// curve is deleted.
void storedMeasurement(MPPPM& w, int index) {
    auto& s = shared();
    const bool standard = index == 135;
    if (w.DeleteArmed == 1) {
        if (calculationRunning(w, w.Label1[index])) return;
        w.Command1[6].setEnabled(true);
        w.DeleteArmed = 0;
        setBack(w.Label1[39], 0);
        ui::LabelArray& row = standard ? w.Label17 : w.Label20;
        colour::Curve& curve = standard ? s.StandardReflectance : s.BatchReflectance;
        for (int p = 1; p <= 31; ++p) {
            clearCell(row[p - 1]);
            curve[p] = 0;
        }
        w.bddbabB();
        return;
    }
    if (!toolAvailable("RRRGET", w.Label1[index])) return;
    w.Command1[6].setEnabled(true);
    s.MeasurementPick = standard ? 1 : 2;
    w.MeasurementPickTarget = standard ? 1 : 2;
    showTool("RRRGET");
}

// "上次": each last addition above 0 is added to the addition of its row.
void addLastAdditions(MPPPM& w) {
    setBack(w.Label1[10], 11);
    for (int r = 1; r <= 9; ++r) {
        const float last = numberIn(w.Text1[40 + r]);
        if (last > 0) showValue(w.Label8[r - 1], numberIn(w.Label8[r - 1]) + last, "#0.0####");
        clearCell(w.Text1[40 + r]);
    }
}

void substrateNext(MPPPM& w) {
    paintRow(w.Label27, 0, 25, 8);
    setBack(w.Label1[118], 13);
    w.SubstrateMeasureMode = 1;
    w.Command1[7].setEnabled(false);
    setBack(w.Command1[7], 8);
}

// "Dh": the standard is kept and a new job begins.
void keepStandardNewJob(MPPPM& w) {
    auto& s = shared();
    const colour::Curve standard = rowCurve(w.Label17);
    for (int p = 1; p <= 31; ++p) s.BatchReflectance[p] = 0;
    w.Command1_Click(20);
    int lowest = 0;
    float lowestValue = 99999;
    for (int p = 1; p <= 31; ++p) {
        s.StandardReflectance[p] = standard[p];
        showValue(w.Label17[p - 1], standard[p], "#0.00");
        setFore(w.Label17[p - 1], 7);
        if (standard[p] < lowestValue) {
            lowestValue = standard[p];
            lowest = p;
        }
    }
    if (lowest > 0) setFore(w.Label17[lowest - 1], 11);
}

void newJob(MPPPM& w) {
    shared().NewJobState = 1;
    setBack(w.Label1[143], 11);
    for (int i : {5, 7}) {
        w.Command1[i].setEnabled(true);
        setBack(w.Command1[i], 7);
    }
    w.Command1_Click(20);
}

// A round cell (63-72): with delete armed the round's deletion mark is toggled on file, else
// the round is selected. A round that is not in its month file is refused, never appended.
void roundCell(MPPPM& w, int index) {
    const int k = index - 62;
    if (w.DeleteArmed != 1 || trimmedText(w.Label23[index - 63]).empty()) {
        w.chooseRound(index - 63, w.Label1[index]);
        return;
    }
    w.DeleteArmed = 0;
    setBack(w.Label1[39], 0);
    int32_t record = w.RoundRecordNumbers[k];
    if (record <= 0) return;
    auto refuse = [&] { ui::refuse(w.Label1[index], {RoundNotMarkedText, {}}); };
    int32_t count = 0;
    if (w.ArchiveMonthId.empty() || !engine::CorrectionRoundFile(0, count, w.ArchiveMonthId) || record > count)
        return refuse();
    if (!engine::CorrectionRoundFile(1, record, w.ArchiveMonthId)) return refuse();
    auto& mark = engine::jobArchive().CorrectionRoundBuffer.DeletionMark;
    const bool marked = mark != "1";
    mark = marked ? "1" : " ";
    if (!engine::CorrectionRoundFile(2, record, w.ArchiveMonthId)) return refuse();
    setBack(w.Label1[index], marked ? 14 : 7);
}

}  // namespace

void programmaticOption(MPPPM& w, int index) {
    struct KeepArming {
        MPPPM& w;
        int16_t armed;
        ~KeepArming() { w.RememberNextChoice = armed; }
    } keep{w, w.RememberNextChoice};
    w.RememberNextChoice = 0;
    w.Label1_Click(index);
}

bool MPPPM::navigationLabel(int index) {
    ui::Label& label = Label1[index];
    switch (index) {
        case 1:
            measureButtonToggle(*this);
            return true;
        case 39:
            toggle(DeleteArmed, label, 12, 0);
            return true;
        case 114:
            toggle(RememberNextChoice, label, 9, 0);
            return true;
        case 162:
            toggle(AutoMeasure, label, 11, 7);
            return true;
        case 31:
            liveCielab(*this);
            return true;
        case 92:
        case 93:
            if (calculationRunning(*this, label) || refusedOverUnfiledWorkBeyond(label, CarriesNothing)) return true;
            dataRoot(*this, index);
            return true;
        case 141:
        case 35:
        case 52:
        case 53:
            phrasePicker(*this, index);
            return true;
        case 121:
        case 131:
            textFilePicker(*this, index);
            return true;
        case 135:
        case 136:
            storedMeasurement(*this, index);
            return true;
        case 59:
            if (toolAvailable("print48", label)) showTool("print48");
            return true;
        case 10:
            if (calculationRunning(*this, label)) return true;
            addLastAdditions(*this);
            return true;
        case 142:
            for (int r = 41; r <= 49; ++r) clearCell(Text1[r]);
            return true;
        case 113:
            if (calculationRunning(*this, label)) return true;
            for (int r = 16; r <= 24; ++r) clearCell(Text1[r]);
            bddbabB();
            return true;
        case 118:
            substrateNext(*this);
            return true;
        case 88:
            if (calculationRunning(*this, label) || refusedOverUnfiledWorkBeyond(label, CarriesStandard)) return true;
            keepStandardNewJob(*this);
            return true;
        case 143:
            if (calculationRunning(*this, label) || refusedOverUnfiledWorkBeyond(label, CarriesNothing)) return true;
            newJob(*this);
            return true;
        case 24:
            if (!trimmedText(Text1[0]).empty()) PINTTOO();
            return true;
        case 37:
            paintRow(Label18, 0, 9, 7);
            CurrentRound = 0;
            return true;
        case 8:
            JobResavePending = 1;
            setBack(label, 9);
            Command1[9].setEnabled(true);
            return true;
        case 18:
            Command1[8].setEnabled(true);
            return true;
        case 29:
            Command1[6].setEnabled(true);
            return true;
        case 30:
            Command1[14].setEnabled(true);
            return true;
        case 120:
            if (trimmedText(label) == "24") showText(label, "20");
            return true;
        default:
            if (index >= 63 && index <= 72) {
                roundCell(*this, index);
                return true;
            }
            return false;
    }
}

void MPPPM::Label8_Click(int index) {
    Label8[index];
    if (index != 81 && index != 82) return;
    setBack(Label8[index], 9);
    setBack(Label8[index == 81 ? 82 : 81], 0);
}

void MPPPM::Label9_Click(int index) {
    ui::Label& cell = Label9[index];
    if (index == 0 && toolAvailable("KSYRB", cell)) showTool("KSYRB");
    if (index == 2 && toolAvailable("YRB31", cell)) showTool("YRB31");
    if (index == 30) Command1[11].setEnabled(true);
}

void MPPPM::Label15_Click(int index) { Label15[index]; }

void MPPPM::Label20_Click(int index) {
    ui::Label& cell = Label20[index];
    if (index == 0 && toolAvailable("MODZQ", cell)) showTool("MODZQ");
    if (index == 29) {
        setWidth(MainWindowWideWidth);
        moveTo((screenWidth() - Width()) / 2, Top());
    }
}

}  // namespace tinctor::mainwindow
