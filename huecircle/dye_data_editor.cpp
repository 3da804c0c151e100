// The hue-circle dye data editor: building, load, activation, closing (End and the frame),
// the dye page, the set page, the calculator with its calibration, and the diagram marks.
#include "huecircle/dye_data_editor.h"

#include <QLineEdit>
#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/huecircle/dch_dye_texts.h"
#include "engine/records/record_batch.h"
#include "engine/records/list_files.h"
#include "huecircle/dye_data_editor_layout.h"
#include "huecircle/editor_registration.h"
#include "platform/format_pattern.h"
#include "ui/caption_loader.h"
#include "ui/twips.h"
#include "ui/work_image.h"
#include "colour/caption_table.h"
#include "ui/palette.h"
#include "ui/number_entry.h"
#include "ui/refusal.h"
#include "huecircle/refusal_reasons.h"
#include "ui/refusal_reason.h"
#include "ui/refused_because.h"

namespace tinctor::huecircle {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
std::string trimmedText(const QString& s) { return s.trimmed().toStdString(); }
std::string fmt(double v, std::string_view pattern) { return platform::formatPattern(v, pattern); }
// Refuses the handler running: its control shows the reason (a caption text) on the title bar.
[[noreturn]] void refuse(int reasonText) { throw ui::RefusedBecause({reasonText, {}}); }

// Colours of the switches and selections (palette indexes).
constexpr int Off = 7, On = 11, PageOff = 0, PageOn = 9, DeleteOn = 13;
constexpr int EntryBack = 15;  // the entry boxes' own white
constexpr int16_t RowMarkColour = 15, TargetMarkColour = 0;
// The heads over the boxes, which name them in a held note: the code, the target, the amount dyed.
constexpr int CodeHeadText = 302, TargetHeadText = 2952, DyedAmountHeadText = 2953;
constexpr int FirstResultLabel = 13, SecondResultLabel = 20, SlotLabel = 10, SlotCodeLabel = 16;

// A set's dye amount is a part of the fabric: at most all of it (100 %); the set record's
// amounts show in "#0.0####".
constexpr double MostSetAmount = 100;
bool amountFits(int index, const QString& text) {
    if (index < engine::FirstAmountBox || index > engine::LastAmountBox) return true;
    bool number = false;
    const double v = text.trimmed().toDouble(&number);
    return !number || v <= MostSetAmount;
}
}  // namespace

DCHDAT::DCHDAT() : ui::Form("DCHDAT", ui::FormLook{}) {
    setClientSize(EditorWidth, EditorHeight);
    setBackColour(QColor(128, 128, 128));
    build(dyeDataEditorLayout());
    Picture1 = new ui::PictureBox(this);
    Picture1->setGeometryTwips(EditorDiagramX, EditorDiagramY, EditorDiagramSide, EditorDiagramSide);
    Picture1->setBackColor(QColor(192, 192, 192));
    Text1[engine::AccessBox].setEchoMode(QLineEdit::Password);
    Text1.wrapAfter = engine::LastAmountBox;  // Enter on the last amount goes to the access box
    Command1.Click = [this](int i) { Command1_Click(i); };
    Label1.Click = [this](int i) { Label1_Click(i); };
    Label2.Click = [this](int i) { Label2_Click(i); };
    Label3.Click = [this](int i) { Label3_Click(i); };
    Label4.Click = [this](int i) { Label4_Click(i); };
    Label12.Click = [this](int i) { Label12_Click(i); };
    Text1.LostFocus = [this](int i) { Text1_LostFocus(i); };
}

HueDiagram DCHDAT::diagram() {
    drawKind_ = DiagramKind == EditorCircle ? DiagramCircle : DiagramHexagon;
    return HueDiagram{*Picture1, DiagramGeometry, drawKind_, DiagramVariant::Editor};
}

float DCHDAT::boxValue(int index) const { return engine::boxNumber(Text1[index].text().toStdString()); }

void DCHDAT::showInBox(int index, const QString& text) {
    Text1[index].setText(text);
    Text1[index].setBackColour(ui::qb(EntryBack));
    ShownText[index] = text;
    StoredText[index] = text;
}

bool DCHDAT::holdsUnfiledWork() const {
    if (!isLoaded() || closing_ || FirstActivationDone == 0) return false;
    for (const auto& [index, stored] : StoredText)
        if (Text1.exists(index) && Text1[index].text() != stored) return true;
    for (int k = 0; k < 3; ++k)
        if (Label1[SlotCodeLabel + k].caption() != StoredSlotCodes[static_cast<std::size_t>(k)]) return true;
    return false;
}

std::string DCHDAT::heldBecause() const {
    if (!openedForJobOnDisplay() || !openedForGridOnDisplay()) return Form::heldBecause();
    // The heads the colourist reads above the boxes: the code, then D, C, H and R.
    static const char* const columnLetters[] = {"", "D", "C", "H", "R"};
    auto differing = [this]() -> std::string {
        for (const auto& [index, stored] : StoredText) {
            if (!Text1.exists(index) || Text1[index].text() == stored) continue;
            if (index >= 1 && index <= 120) {
                const int column = (index - 1) % 5;
                const std::string head = column == 0 ? ui::itemName(CodeHeadText) : columnLetters[column];
                return ui::itemName(word::Row, std::to_string((index - 1) / 5 + 1)) + " " + head;
            }
            if (index >= 121 && index <= 123) return ui::itemName(TargetHeadText, columnLetters[index - 120]);
            if (index >= 124 && index <= 126) return ui::itemName(DyedAmountHeadText, "R" + std::to_string(index - 123));
            return ui::itemName(word::Box, std::to_string(index));
        }
        for (int k = 0; k < 3; ++k)
            if (Label1[SlotCodeLabel + k].caption() != StoredSlotCodes[static_cast<std::size_t>(k)])
                return ui::itemName(CodeHeadText, "R" + std::to_string(k + 1));
        return {};
    };
    const std::string item = differing();
    return item.empty() ? std::string() : item + " " + colour::captionText(ui::NotSavedText);
}

int32_t DCHDAT::selectedSetRecord() const { return engine::setPageRecord(SetPage, SelectedSet); }

// ---- Life cycle.

void DCHDAT::Form_Load() {
    closing_ = false;
    FirstActivationDone = 0;
    ui::kk28ss(*this, 1, Position);
    Picture1->setGeometryTwips(EditorDiagramX, EditorDiagramY, EditorDiagramSide, EditorDiagramSide);
    setWorkbenchGeometry(DiagramGeometry, static_cast<float>(EditorDiagramSide));
    DeleteSwitch = CalibrationSwitch = 0;
    Label1[19].setBackColour(ui::qb(Off));
    Label1[63].setBackColour(ui::qb(Off));
    // The access code opens saving for the opening it is typed in.
    Text1[engine::AccessBox].setText({});
    applyAccessCode();
    ui::chooseLanguage(0);
    pvbvb();
}

void DCHDAT::Form_Activate() {
    pvbvb();
    if (FirstActivationDone != 0) return;
    FirstActivationDone = 1;
    Label1_Click(8);
    Label3_Click(0);
    Label12_Click(0);
    Label2_Click(0);
}

void DCHDAT::pvbvb() { ui::loadCaptions(*this, dyeDataEditorCaptions()); }

void DCHDAT::endWindow() { ui::kk28ss(*this, ui::PositionSave, Position); }

void DCHDAT::Form_Unload(int& /*cancel*/) {
    if (closing_) return;
    closing_ = true;  // until the next load: boxes losing the focus now rerun nothing
    endWindow();      // closed through the frame: as End
}

// ---- Buttons and labels.

void DCHDAT::Command1_Click(int index) {
    switch (index) {
        case 0:
            if (refusedOverUnfiledWork(Command1[0])) return;
            closing_ = true;
            endWindow();
            Unload();
            break;
        case 1: getput(2); break;
        case 2: GET333(2); break;
        default: Command1[index]; break;
    }
}

void DCHDAT::Label1_Click(int index) {
    switch (index) {
        case 8:
        case 9:
            DiagramKind = index == 8 ? EditorHexagon : EditorCircle;
            Label1[8].setBackColour(ui::qb(index == 8 ? On : Off));
            Label1[9].setBackColour(ui::qb(index == 9 ? On : Off));
            redrawDiagram();
            break;
        case 10: case 11: case 12: slotClick(index - 9); break;
        case 16: case 17: case 18: slotClick(index - 15); break;
        case 19:
            CalibrationSwitch = CalibrationSwitch == 0 ? 1 : 0;
            Label1[19].setBackColour(ui::qb(CalibrationSwitch ? On : Off));
            break;
        case 20: case 21: case 22: {
            const bool aside = ui::twips(Picture1->x()) >= EditorDiagramAsideX;
            Picture1->setGeometryTwips(aside ? EditorDiagramX : EditorDiagramAsideX, EditorDiagramY, EditorDiagramSide,
                                       EditorDiagramSide);
            break;
        }
        case 63:
            DeleteSwitch = DeleteSwitch == 0 ? 1 : 0;
            Label1[63].setBackColour(ui::qb(DeleteSwitch ? DeleteOn : Off));
            // Armed, DEL shows its own magenta, not a refusal.
            if (DeleteSwitch) ui::showsDesignColour(Label1[63]);
            break;
        default: break;
    }
}

void DCHDAT::Label2_Click(int index) {
    Label2[index];  // a missing row is refused before anything changes
    for (auto& [i, label] : Label2) label->setBackColour(ui::qb(i == index ? On : Off));
    SelectedRow = static_cast<int16_t>(index + 1);
    if (!trimmedText(Text1[engine::rowBox(SelectedRow, 0)].text()).empty())
        PPCCB(MarkerRedraw, boxValue(engine::rowBox(SelectedRow, 2)), boxValue(engine::rowBox(SelectedRow, 3)),
              RowMarkColour);
    else
        redrawDiagram();
    if (boxValue(engine::TargetDepthBox) >= engine::CalculatorMinimumDepth)
        PPCCB(MarkerAdd, boxValue(engine::TargetChromaBox), boxValue(engine::TargetHueBox), TargetMarkColour);
}

void DCHDAT::Label3_Click(int index) {
    Label3[index];
    if (refusedOverUnfiledWork(Label3[index])) return;  // another page loads over the boxes
    for (auto& [p, label] : Label3) label->setBackColour(ui::qb(p == index ? PageOn : PageOff));
    CurrentPage = static_cast<int16_t>(index);
    for (int i = 0; i < engine::DyePageRows; ++i)
        Label2[i].setCaption(q(fmt(engine::dyePageRecord(CurrentPage, i + 1), "###0")));
    getput(0);
}

void DCHDAT::Label12_Click(int index) {
    Label12[index];
    if (refusedOverUnfiledWork(Label12[index])) return;
    for (auto& [p, label] : Label12) label->setBackColour(ui::qb(p == index ? On : Off));
    SetPage = static_cast<int16_t>(index);
    for (int j = 0; j < engine::SetPageEntries; ++j) {
        const QString number = q(fmt(engine::setPageRecord(SetPage, j + 1), "###"));
        Label4[j].setCaption(number);
        Label5[j].setCaption(number);
    }
    Label4_Click(0);
    PRINT77();
}

void DCHDAT::Label4_Click(int index) {
    Label4[index];
    if (refusedOverUnfiledWork(Label4[index])) return;
    for (auto& [j, label] : Label4) label->setBackColour(ui::qb(j == index ? PageOn : PageOff));
    SelectedSet = static_cast<int16_t>(index + 1);
    GET333(0);
    Y999H();
}

// A slot takes the selected row's code, unless the code is in a slot already; with the delete
// switch on it is emptied instead. The calculator then runs for the slots as they now are.
void DCHDAT::slotClick(int slot) {
    if (DeleteSwitch != 0) {
        Label1[SlotCodeLabel + slot - 1].setCaption({});
        DeleteSwitch = 0;
        Label1[63].setBackColour(ui::qb(Off));
        Y999H();
        return;
    }
    const std::string code = trimmedText(Text1[engine::rowBox(SelectedRow, 0)].text());
    if (!code.empty())
        for (int k = 0; k < 3; ++k)
            if (trimmedText(Label1[SlotCodeLabel + k].caption()) == code) return;
    Label1[SlotCodeLabel + slot - 1].setCaption(q(code));
    for (int k = 1; k <= 3; ++k) Label1[SlotLabel + k - 1].setBackColour(ui::qb(k == slot ? On : Off));
    if (SelectedRow < engine::DyePageRows) Label2_Click(SelectedRow);
    Y999H();
}

void DCHDAT::applyAccessCode() {
    const bool given = trimmedText(Text1[engine::AccessBox].text()) == engine::DchDataAccessCode;
    Command1[1].setEnabled(given);
    Command1[2].setEnabled(given);
}

void DCHDAT::Text1_LostFocus(int index) {
    // A box that loses the focus because the window closes reruns nothing.
    if (closing_ || !isVisible()) return;
    if (index == engine::AccessBox) {
        applyAccessCode();
        return;
    }
    ui::EntryBox& box = Text1[index];
    // A box left with what it showed keeps it, whatever range the stored value lies in; a
    // typed value outside the box's range is refused and the value shown before comes back.
    QString& shown = ShownText[index];
    // A number box of the dye page emptied over its stored value is refused as an entry that is
    // no number is (the calculator's boxes hold no stored value).
    const bool numberBox = index >= 1 && index < engine::TargetDepthBox && (index - 1) % 5 != 0;
    const bool emptied = numberBox && ui::emptiedOverValue(box.text(), shown);
    const bool refused = emptied || (box.text() != shown && !(engine::editorBoxKeeps(index, box.text().toStdString()) &&
                                                              amountFits(index, box.text())));
    if (refused) box.setText(shown);
    shown = box.text();
    // A refusal lasts until the next save or load (or an entry the box keeps).
    if (refused) {
        ui::refuseWhile(box, {emptied ? ui::EmptiedNumberText : reason::OutsideBoxRange, {}},
                        [this, generation = EditGeneration] { return EditGeneration == generation; });
    } else {
        box.setBackColour(ui::qb(EntryBack));
    }
    // The figures shown must be those of the boxes as they now are.
    Y999H();
}

// ---- Dye page.

void DCHDAT::getput(int mode) {
    ++EditGeneration;
    if (mode == 2) {
        Command1[1].setEnabled(false);
        if (trimmedText(Text1[engine::AccessBox].text()) != engine::DchDataAccessCode)
            refuse(reason::PageNeedsAccessCode);
        // The page's rows land together, or none does.
        std::vector<std::pair<int32_t, engine::DyeRowTexts>> rows;
        for (int i = 1; i <= engine::DyePageRows; ++i)
            rows.emplace_back(engine::dyePageRecord(CurrentPage, i),
                              engine::DyeRowTexts{Text1[engine::rowBox(i, 0)].text().toStdString(),
                                                  Text1[engine::rowBox(i, 1)].text().toStdString(),
                                                  Text1[engine::rowBox(i, 2)].text().toStdString(),
                                                  Text1[engine::rowBox(i, 3)].text().toStdString(),
                                                  Text1[engine::rowBox(i, 4)].text().toStdString()});
        if (!engine::writeDyeRows(rows)) refuse(reason::DyeDataNotWritten);
    }
    for (int i = 1; i <= engine::DyePageRows; ++i) {
        engine::DyeRowTexts t;
        if (!engine::readDyeRow(engine::dyePageRecord(CurrentPage, i), t)) refuse(reason::DyeDataNotRead);
        const std::string* texts[5] = {&t.Code, &t.Depth, &t.Chroma, &t.Hue, &t.Reference};
        for (int c = 0; c < 5; ++c) showInBox(engine::rowBox(i, c), q(*texts[c]));
    }
}

std::array<engine::DyeRowTexts, engine::DyePageRows> DCHDAT::storedPage() const {
    std::array<engine::DyeRowTexts, engine::DyePageRows> page;
    for (int i = 1; i <= engine::DyePageRows; ++i)
        if (!engine::readDyeRow(engine::dyePageRecord(CurrentPage, i), page[static_cast<std::size_t>(i - 1)]))
            refuse(reason::DyeDataNotRead);
    return page;
}

void DCHDAT::showCalibratedRows(const std::array<engine::DyeRowTexts, engine::DyePageRows>& before) {
    // Calibration writes only reference amounts: a row of the page whose record it changed
    // shows its new R; every other box keeps what the user typed and has not saved.
    const std::array<engine::DyeRowTexts, engine::DyePageRows> after = storedPage();
    for (int i = 1; i <= engine::DyePageRows; ++i) {
        const std::size_t k = static_cast<std::size_t>(i - 1);
        if (after[k] == before[k]) continue;
        showInBox(engine::rowBox(i, 4), q(after[k].Reference));
    }
}

// ---- Sets.

void DCHDAT::PRINT77() {
    auto& buffer = engine::listFiles().DchDyeSetBuffer;
    for (int j = 0; j < engine::SetPageEntries; ++j) {
        int32_t record = engine::setPageRecord(SetPage, j + 1);
        buffer = engine::DchDyeSetRecord{};
        if (!engine::DchDyeSetFile(1, record)) refuse(reason::DyeDataNotRead);
        const engine::DyeSetListTexts t = engine::dyeSetListTexts(buffer);
        ui::LabelArray* codes[3] = {&Label6, &Label7, &Label8};
        ui::LabelArray* factors[3] = {&Label9, &Label10, &Label11};
        for (int k = 0; k < 3; ++k) {
            (*codes[k])[j].setCaption(q(t.Codes[k]));
            (*factors[k])[j].setCaption(q(t.Factors[k]));
        }
    }
}

void DCHDAT::GET333(int mode) {
    auto& buffer = engine::listFiles().DchDyeSetBuffer;
    int32_t record = selectedSetRecord();
    ++EditGeneration;
    if (mode == 2) {
        Command1[2].setEnabled(false);
        if (trimmedText(Text1[engine::AccessBox].text()) != engine::DchDataAccessCode)
            refuse(reason::SetNeedsAccessCode);
        // The factors saved, and those calibration writes, belong to the boxes as saved.
        if (!(calculatorInput() == LastCalculationInput)) Y999H();
        const engine::ThreeDyeInput input = calculatorInput();
        // The set as it is on disk: a box or slot that still shows its stored value keeps that
        // value (never the number its rounded text reads).
        buffer = engine::DchDyeSetRecord{};
        if (!engine::DchDyeSetFile(1, record)) refuse(reason::DyeDataNotRead);
        const engine::DchDyeSetRecord stored = buffer;
        const engine::DyeSetTexts storedTexts = engine::dyeSetTexts(stored);
        const auto kept = [this](int box, const std::string& storedText, float storedValue, float typed) {
            return trimmedText(Text1[box].text()) == storedText ? storedValue : typed;
        };
        engine::DchDyeSetRecord written = stored;
        for (int k = 1; k <= 3; ++k) {
            const std::size_t slot = static_cast<std::size_t>(k - 1);
            if (input.Codes[slot] != storedTexts.Codes[slot]) written.Codes[k] = input.Codes[slot];
            written.Amounts[k] = kept(engine::FirstAmountBox + k - 1, storedTexts.Amounts[slot], stored.Amounts[k],
                                      input.Amounts[slot]);
        }
        written.TargetDepth = kept(engine::TargetDepthBox, storedTexts.TargetDepth, stored.TargetDepth, input.TargetDepth);
        written.TargetChroma =
            kept(engine::TargetChromaBox, storedTexts.TargetChroma, stored.TargetChroma, input.TargetChroma);
        written.TargetHue = kept(engine::TargetHueBox, storedTexts.TargetHue, stored.TargetHue, input.TargetHue);
        // The factors of the set as it is written: computed from its exact numbers, never from
        // the rounded texts of the boxes.
        engine::ThreeDyeInput exact = input;
        for (int k = 1; k <= 3; ++k) exact.Amounts[static_cast<std::size_t>(k - 1)] = written.Amounts[k];
        exact.TargetDepth = written.TargetDepth;
        exact.TargetChroma = written.TargetChroma;
        exact.TargetHue = written.TargetHue;
        const engine::ThreeDyeResult factors = engine::calculateThreeDyeSet(exact);
        for (int k = 1; k <= 3; ++k)
            written.CorrectionFactors[k] = factors.complete() ? factors.Factors[static_cast<std::size_t>(k - 1)] : 0.0f;
        buffer = written;
        // The set and the reference amounts its calibration writes land together, or none does.
        engine::RecordBatch change;
        engine::putDchDyeSet(change, record, written);
        bool failed = false;
        const bool calibrating = CalibrationSwitch != 0;
        std::array<engine::DyeRowTexts, engine::DyePageRows> before;
        if (calibrating) {
            CalibrationSwitch = 0;
            Label1[19].setBackColour(ui::qb(Off));
            before = storedPage();
            const engine::CalibrationOutcome outcome =
                engine::calibrateReferenceAmounts(LastCalculationInput, LastCalculation, input, change);
            if (outcome != engine::CalibrationOutcome::Written) ui::refuse(Label1[19], {reason::CalibrationNotWritten, {}});
            failed = outcome == engine::CalibrationOutcome::FileFailed;
        }
        if (failed) refuse(reason::DyeDataNotRead);
        if (!change.commit()) refuse(reason::DyeDataNotWritten);
        if (calibrating) showCalibratedRows(before);
        PRINT77();  // the list shows the factors just saved
    }
    buffer = engine::DchDyeSetRecord{};
    if (!engine::DchDyeSetFile(1, record)) refuse(reason::DyeDataNotRead);
    const engine::DyeSetTexts t = engine::dyeSetTexts(buffer);
    for (int k = 0; k < 3; ++k) {
        Label1[SlotCodeLabel + k].setCaption(q(t.Codes[k]));
        StoredSlotCodes[static_cast<std::size_t>(k)] = Label1[SlotCodeLabel + k].caption();
        showInBox(engine::FirstAmountBox + k, q(t.Amounts[k]));
    }
    showInBox(engine::TargetDepthBox, q(t.TargetDepth));
    showInBox(engine::TargetChromaBox, q(t.TargetChroma));
    showInBox(engine::TargetHueBox, q(t.TargetHue));
    if (mode == 2) Y999H();
}

// ---- Calculator.

engine::ThreeDyeInput DCHDAT::calculatorInput() const {
    engine::ThreeDyeInput in;
    for (int k = 0; k < 3; ++k) {
        in.Codes[k] = trimmedText(Label1[SlotCodeLabel + k].caption());
        in.Amounts[k] = boxValue(engine::FirstAmountBox + k);
    }
    in.TargetDepth = boxValue(engine::TargetDepthBox);
    in.TargetChroma = boxValue(engine::TargetChromaBox);
    in.TargetHue = boxValue(engine::TargetHueBox);
    return in;
}

void DCHDAT::Y999H() {
    LastCalculationInput = calculatorInput();
    LastCalculation = engine::calculateThreeDyeSet(LastCalculationInput);
    CorrectionFactors = LastCalculation.complete() ? LastCalculation.Factors : std::array<float, 3>{};
    showCalculation();
    if (LastCalculation.Solved)
        PPCCB(MarkerAdd, LastCalculationInput.TargetChroma, LastCalculationInput.TargetHue, TargetMarkColour);
    if (LastCalculation.Stop == engine::CalculatorStop::FileFailed) refuse(reason::DyeDataNotRead);
}

void DCHDAT::showCalculation() {
    const engine::ThreeDyeResult& r = LastCalculation;
    for (int k = 0; k < 3; ++k) {
        Label1[FirstResultLabel + k].setCaption(r.complete() ? q(fmt(r.First[k], "#0.00000")) : QString());
        Label1[SecondResultLabel + k].setCaption(r.complete() && r.SecondShown ? q(fmt(r.Second[k], "#0.00000"))
                                                                                : QString());
    }
}

// ---- Diagram.

void DCHDAT::redrawDiagram() { WUDA333(diagram()); }

void DCHDAT::PPCCB(int16_t mode, float C, float H, int16_t colour) {
    huecircle::PPCCB(diagram(), mode, 0, C, H, colour);
}

// ---- The one instance.

namespace {
std::unique_ptr<DCHDAT>& editorInstance() {
    static std::unique_ptr<DCHDAT> window;
    return window;
}
}  // namespace

DCHDAT* dyeDataEditor() {
    auto& window = editorInstance();
    if (!window) window = std::make_unique<DCHDAT>();
    return window.get();
}

void releaseDyeDataEditor() { editorInstance().reset(); }

}  // namespace tinctor::huecircle
