// YRB31: construction, load, activation and the dispatch of its controls.
#include "dyedata/basis_curve_window.h"

#include "dyedata/dye_data_reasons.h"

#include "engine/state/working_state.h"
#include "platform/format_pattern.h"
#include "platform/numeric_text.h"
#include "ui/caption_loader.h"
#include "ui/palette.h"
#include "ui/refusal.h"
#include "ui/windows.h"

namespace tinctor::dyedata {

using engine::shared;

namespace {
ui::FormLook basisLook() {
    ui::FormLook look;
    look.back = ui::rgb(0, 0, 0);
    look.labelBack = ui::qbColour(7);
    look.labelFore = ui::rgb(0, 0, 0);
    look.textBack = ui::rgb(0, 0, 64);
    look.textFore = ui::rgb(224, 224, 224);
    look.controlPoints = 9;
    return look;
}
}  // namespace

YRB31::YRB31() : ui::Form("YRB31", basisLook()) {
    setClientSize(BasisWindowWidth, BasisWindowHeight);
    build(basisCurveWindowLayout());
    Picture1 = new ui::PictureBox(this);
    Picture1->setGeometryTwips(BasisPlotX, BasisPlotY, BasisPlotWidth, BasisPlotHeight);
    Picture1->setBackColor(QColor(0, 0, 0));
    // The shared entry-box behaviour: Enter to the next box (from 372 back to 0), typing
    // overwrites, except in box 13.
    Text1.insertBoxes = {13};
    Command1.Click = [this](int i) { Command1_Click(i); };
    Label1.Click = [this](int i) { Label1_Click(i); };
    Label2.Click = [this](int i) { Label2_Click(i); };
    Label3.Click = [this](int i) { Label3_Click(i); };
    Label4.Click = [this](int i) { Label4_Click(i); };
    Label9.Click = [this](int i) { Label9_Click(i); };
    Label10.Click = [this](int i) { Label10_Click(i); };
    Label11.Click = [this](int i) { Label11_Click(i); };
    Text1.LostFocus = [this](int i) { Text1_LostFocus(i); };
    Timer2.Tick = [this] { Timer2_Timer(); };
}

void YRB31::Form_Load() {
    ui::loadCaptions(*this, basisCurveWindowCaptions());
    moveTo((screenWidth() - Width()) / 2, (screenHeight() - Height()) / 2);
    for (int i = 0; i <= 30; ++i)
        Label11[i].setCaption(QString::fromStdString(platform::formatPattern(400 + 10 * i, "##0")));
    QuickValue = 0;
    ChosenCurveSet = CurrentBlock = CurrentColumn = 0;
    ClearColumnMode = AssignmentPending = Activated = SampleSaveArmed = CurrentSample = CopyMode = 0;
    EditFlags = "    ";
    // A new opening asks for the access code again before the blocks can be saved.
    Text1[0].clear();
    Command1[1].setEnabled(false);
    SampleCurve = colour::Curve{};
    PickPending = false;
    Label4_Click(0);
    Label2_Click(15);
    Label9_Click(22);
}

void YRB31::Form_Activate() {
    // While the picker is still open its pick is yet to come.
    const bool pickerOpen = ui::openForm("RRRGET") != nullptr;
    const bool backFromPicker = PickPending && !pickerOpen;
    const int32_t pick = backFromPicker ? shared().MeasurementPick : 0;
    if (!Activated) {
        Label2_Click(31);
        ZQ03C(nullptr);
        if (pick <= 0) Label10_Click(0);
        putget(0, 0);
        Activated = 1;
    }
    // Back from the picker (a pick, or left without one): the pick is this window's sample.
    if (backFromPicker) takePick(pick);
}

void YRB31::Form_Unload(int&) {
    // A waiting measurement ends with the window; it takes nothing.
    if (Measurement && Measurement->waiting()) Measurement->cancel();
    Timer2.setInterval(0);
    Command1[2].setEnabled(true);
}

bool YRB31::codeGiven() const { return Text1[0].text().trimmed() == QLatin1String(BasisAccessCode); }

void YRB31::Command1_Click(int index) {
    switch (index) {
        case 0: Unload(); break;
        case 1:
            // Nothing flagged: nothing to save, and the typed values stay on screen.
            if (EditFlags.find('1') == std::string::npos) {
                ui::refuseWhile(Command1[1], {NothingFlaggedText, {}}, [this] { return EditFlags.find('1') == std::string::npos; });
                break;
            }
            // The reload after the save would drop the changes of a block not flagged.
            for (int b = 1; b <= 4; ++b)
                if (EditFlags[static_cast<std::size_t>(b - 1)] != '1' && blockChanged(b)) {
                    ui::refuseWhile(Command1[1], {BlockNotFlaggedText, {}}, [this, b] {
                        return EditFlags[static_cast<std::size_t>(b - 1)] != '1' && blockChanged(b);
                    });
                    return;
                }
            putget(2, 0);
            break;
        case 2: measure(); break;
        case 3: storeSample(); break;
        default: Command1[index]; break;
    }
}

void YRB31::Label2_Click(int index) {
    auto toggle = [&](int16_t& flag, ui::Label& label) {
        flag = flag ? 0 : 1;
        label.setBackColour(ui::qb(flag ? 11 : 7));
    };
    if (index >= 15 && index <= 26) return columnChoice(index - 14);
    if (index >= 27 && index <= 30) return blockFlag(index - 26);
    if (index >= 31 && index <= 34) return blockSelector(index - 30);
    if (index >= 35 && index <= 38) {
        if (refusedOverUnfiledWork(Label2[index])) return;
        putget(1, 0);
        return;
    }
    switch (index) {
        case 42: toggle(ClearColumnMode, Label2[42]); break;
        case 43:
            StandardBeforePick = shared().StandardReflectance;
            PickPending = true;
            shared().MeasurementPick = 1;
            if (!ui::showForm("RRRGET")) {
                shared().MeasurementPick = 0;
                PickPending = false;
                ui::refuse(Label2[43], {ui::WindowNotOpenedText, {}});
            }
            break;
        case 44:
            toggle(SampleSaveArmed, Label2[44]);
            Command1[3].setEnabled(SampleSaveArmed == 1);
            break;
        case 45: toggle(CopyMode, Label2[45]); break;
        default: break;  // headings and captions
    }
}

void YRB31::Label11_Click(int index) {
    if (index == 2) Text1[0].setText(QLatin1String(BasisAccessCode));
}

void YRB31::Text1_LostFocus(int index) {
    if (index == 0) {
        if (codeGiven()) {
            Command1[1].setEnabled(true);
            Command1[3].setEnabled(true);
        }
        return;
    }
    // A value is a number from 0 to 5, or nothing; a stored one outside stays while its box
    // shows it.
    Stored.leave(Text1[index], [](const QString& typed) {
        double v = 0;
        return typed.isEmpty() || (platform::wholeNumber(typed.toStdString(), v) && v >= 0 && v <= 5);
    }, BasisValueText, StoredBoxes::Kind::Number);
    // Leaving a box changes its own column's sum alone (every other change of the boxes sums
    // them all again).
    columnSum((index - 1) / 31 + 1);
}

}  // namespace tinctor::dyedata
