// The whiteness window's handlers: measuring, the panels, grading, CLEAR and the code boxes
// (the report: whiteness_report.cpp).
#include "qc/whiteness_window.h"

#include "qc/qc_reasons.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>

#include "colour/colorimetry.h"
#include "colour/measurement_exchange.h"
#include "colour/measurement_record.h"
#include "engine/qc/wiswap_file.h"
#include "qc/qc_text.h"
#include "qc/whiteness_window_layout.h"
#include "ui/caption_loader.h"
#include "ui/colour_settings.h"
#include "ui/palette.h"

namespace tinctor::qc {

namespace {
constexpr int Measure2 = 0, End = 1, Print = 2, Clear = 3, Measure1 = 4;

// A sample is there when its 420 nm value is above 0, as every curve of the system.
bool present(const colour::Curve& c) { return c[3] > 0; }
}  // namespace

WIYI::WIYI() : ui::Form("WIYI", ui::FormLook{ui::rgb(128, 128, 128)}) {
    setClientSize(WhitenessWidth, WhitenessHeight);
    build(whitenessWindowLayout());
    PicR16 = new ui::PictureBox(this);
    PicR16->setGeometryTwips(600, 3360, 7455, 1935);
    PicR16->setBackColor(QColor(192, 192, 192));

    Command1.Click = [this](int i) { Command1_Click(i); };
    Command2.Click = [this](int i) { Command2_Click(i); };
    Label1.Click = [this](int i) { Label1_Click(i); };
    Label2.Click = [this](int i) { Label2_Click(i); };
    Label6.Click = [this](int i) { Label6_Click(i); };
    Text2.LostFocus = [this](int i) { Text2_LostFocus(i); };
    // The two code boxes hold at most 7 characters; Up from the first and Enter from the last
    // go to the first measure button rather than wrapping between the two boxes.
    Text2.GotFocus = [this](int i) { Text2[i].setMaxLength(7); };
    Text2.KeyDown = [this](int i, int key, int) {
        if (key == ui::KeyUp && i == 0) Command1[Measure2].setFocus();
    };
    Text2.KeyPress = [this](int i, int& key) {
        if (key == ui::KeyEnter && i == 1) {
            Command1[Measure2].setFocus();
            key = 0;
        }
    };
    Text1.KeyDown = [this](int, int key, int) {
        if (key == ui::KeyUp || key == ui::KeyEnter) Command1[Measure2].setFocus();
    };
    Timer1.Tick = [this] { Timer1_Timer(); };
}

WIYI::~WIYI() = default;

void WIYI::Form_Load() {
    const QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry() : QRect();
    if (screen.isValid()) move(screen.center() - rect().center());
    ReportFontSize = 14;
    // A refusal of the last opening's measurement is not this opening's.
    paint(Command1[Measure1], 7);
    paint(Command1[Measure2], 7);
    WhitenessView = 1;
    SelectedRow = 1;
    GradePercent = 100;
    PrintStarted = false;
    firstActivationDone_ = false;
    putText(Label1[0], "W.I. ( CIE D65-10 )");  // the view in force from load
    paint(Label1[0], 14);
    putText(Label5[0], "100%");
    putText(Label6[0], "14");
    for (int k = 1; k <= 31; ++k) putText(Label8[k - 1], formatted(400 + 10 * (k - 1), "000"));
    Timer1.setInterval(0);
    ui::chooseLanguage(0);
    ui::loadCaptions(*this, whitenessWindowCaptions());
}

void WIYI::Form_Activate() {
    if (!firstActivationDone_) {
        // A new opening shows no figure of the last one's samples.
        clearSamples();
        firstActivationDone_ = true;
    }
    Text1[0].setFocus();
}

void WIYI::Form_Unload(int& /*cancel*/) {
    // Closed through the frame: the pending request ends and the report is printed, as END.
    if (Measurement && Measurement->waiting()) Measurement->cancel();
    Timer1.setInterval(0);
    endReport();
}

// ---- Measuring.

void WIYI::measure(int16_t mode) {
    if (Measurement && Measurement->waiting()) return;
    paint(Command1[Measure1], 7);
    paint(Command1[Measure2], 7);
    MeasuringButton = mode == 1 ? Measure1 : Measure2;
    Measurement = std::make_unique<colour::MeasurementRequest>(MeasurementOptions);
    if (!Measurement->send(mode)) {
        ui::refuse(Command1[mode == 1 ? Measure1 : Measure2], {ui::MeasurementNotSentText, {}});
        return;
    }
    Command1[Measure1].setEnabled(false);
    Command1[Measure2].setEnabled(false);
    Timer1.setInterval(10);
}

void WIYI::Timer1_Timer() {
    if (!Measurement || !Measurement->waiting()) {
        Timer1.setInterval(0);
        return;
    }
    const colour::MeasureState state = Measurement->tick();
    int32_t count = 0;
    colour::MeasurementExchangeFile(colour::ExchangeCount, count);
    putText(Label3[6], formatted(count, "##0"));
    if (state == colour::MeasureState::Waiting) return;
    putText(Label3[7], "111");  // the poll has ended
    Timer1.setInterval(0);
    Command1[Measure1].setEnabled(true);
    Command1[Measure2].setEnabled(true);
    if (state != colour::MeasureState::Answered) {
        // The button whose measurement brought nothing; the next request or CLEAR takes the
        // colour away again.
        ui::refuse(Command1[MeasuringButton], {ui::MeasurementMissedText, {}});
        return;
    }
    putText(Label3[7], "222");
    // The samples are this window's own: a fabric measured for its whiteness or grade is
    // never the standard or the dyed sample of the job open in the main window.
    const auto take = [](const colour::MeasurementRecord& slot, colour::Curve& sample) {
        if (!(slot[3] > 0)) return;  // an empty slot leaves the sample as it was
        const colour::Curve curve = colour::recordCurve(slot);
        for (int k = 1; k <= 31; ++k) sample[k] = curve[k];
    };
    take(Measurement->standardSlot(), Sample1);
    putText(Label3[7], "333");
    take(Measurement->sampleSlot(), Sample2);
    showColumns();
    PP16();
    putText(Label3[7], "444");
    Indices = ui::computeUnder(OwnSettings, [&] { return engine::whitenessIndices(Sample1); });
    putText(Label3[7], "555");
    if (present(Sample2)) {
        putText(Label3[7], "666");
        regrade();
    } else {
        Grades.reset();
    }
    wiisP();
}

void WIYI::showColumns() {
    // Each column shows its sample, or nothing when the sample is not there.
    for (int k = 1; k <= 31; ++k) {
        putText(Label9[k - 1], present(Sample1) ? formatted(Sample1[k], "#0.00") : std::string());
        putText(Label10[k - 1], present(Sample2) ? formatted(Sample2[k], "#0.00") : std::string());
    }
}

void WIYI::regrade() {
    Grades = ui::computeUnder(OwnSettings, [&] { return engine::gradeSamples(Sample1, Sample2, GradePercent); });
}

// ---- Panels.

void WIYI::wiisP() {
    // The index grid follows sample 1 whether or not the panel shows it; each cell keeps the
    // index its title names.
    const auto index = [&](int cell, std::optional<float> v) {
        putText(Label2[cell], v ? formatted(*v, "#0.0#") : std::string());
    };
    index(1, Indices ? std::optional<float>(Indices->wiCie) : std::nullopt);
    index(2, Indices ? std::optional<float>(Indices->twCie) : std::nullopt);
    index(3, Indices ? std::optional<float>(Indices->wiAstm) : std::nullopt);
    index(4, Indices ? std::optional<float>(Indices->yiAstm) : std::nullopt);
    // Only the selected row's panel shows figures, and only of the samples measured now: the
    // others are blank rather than left from an earlier row or sample.
    for (int cell : {0, 5, 6}) putText(Label2[cell], "");
    putText(Label7[0], "");
    for (int cell = 0; cell <= 3; ++cell) putText(Label3[cell], "");
    if (!present(Sample1)) return;
    if (SelectedRow == 1) {
        // The panel shows the whiteness its title names, sample 1 over sample 2; the narrow
        // cells beside them carry no figure (the tint stands in the grid under its title).
        const bool cie = WhitenessView == 1;
        putText(Label1[0], cie ? "W.I. ( CIE D65-10 )" : "W.I. (ASTM)");
        const auto whiteness = [cie](const std::optional<engine::WhitenessIndices>& w) {
            return w ? formatted(cie ? w->wiCie : w->wiAstm, "##0.##") : std::string();
        };
        putText(Label2[0], whiteness(Indices));
        putText(Label2[5], present(Sample2) ? whiteness(ui::computeUnder(OwnSettings, [&] {
                               return engine::whitenessIndices(Sample2);
                           }))
                                           : std::string());
    }
    if (SelectedRow == 3 && Grades) {
        putText(Label3[0], formatted(Grades->change.grade, "#0.##"));
        putText(Label3[1], Grades->change.text);
    }
    if (SelectedRow == 4 && Grades) {
        putText(Label3[2], formatted(Grades->staining.grade, "#0.##"));
        putText(Label3[3], Grades->staining.text);
    }
}

void WIYI::PPP() {
    // Every title of a row is reset, the index grid's included: only the selected one is marked.
    for (int i : {0, 1, 2, 3, 4, 5, 6}) paint(Label1[i], 7);
    paint(Label1[SelectedRow - 1], 14);
    wiisP();
}

void WIYI::PP16() {
    PicR16->Cls();
    PicR16->FontSize = 9;
    const auto list = [&](const colour::Curve& c, double top) {
        for (int n = 1; n <= 16; ++n) {
            PicR16->CurrentX = 750 + 800 * ((n - 1) % 8);
            PicR16->CurrentY = top + (n <= 8 ? 0 : 200);
            PicR16->Print(QString::fromStdString(formatted(c[n], "000.00")));
        }
    };
    list(Sample1, 200);
    list(Sample2, 1200);
}

// Every figure of both samples goes: the next fabric's report line never carries one of
// the last fabric's.
void WIYI::clearSamples() {
    paint(Command1[Measure1], 7);
    paint(Command1[Measure2], 7);
    Indices.reset();
    Grades.reset();
    Sample1 = Sample2 = colour::Curve{};
    showColumns();
    wiisP();
    PP16();
}

// ---- Handlers.

void WIYI::Command1_Click(int index) {
    switch (index) {
        case Measure1: measure(1); break;
        case Measure2: measure(2); break;
        case End:
            if (Measurement && Measurement->waiting()) Measurement->cancel();
            Timer1.setInterval(0);
            endReport();
            Unload();
            break;
        case Print:
            paint(Command1[Print], 7);
            if (LISTP()) clearSamples();
            else ui::refuse(Command1[Print], {QcWhitenessPrintText, {}});
            break;
        case Clear: clearSamples(); break;
        default: break;
    }
}

void WIYI::Command2_Click(int index) {
    GradePercent = engine::steppedGradePercent(GradePercent, index == 0);
    putText(Label5[0], formatted(GradePercent, "###") + "%");
    if (present(Sample2)) {
        regrade();
        wiisP();
    }
    PP16();
}

void WIYI::Label1_Click(int index) {
    SelectedRow = static_cast<int16_t>(index + 1);
    PPP();
}

void WIYI::Label2_Click(int /*index*/) {
    WhitenessView = static_cast<int16_t>(WhitenessView % 2 + 1);
    wiisP();
}

void WIYI::Label6_Click(int /*index*/) {
    ReportFontSize = static_cast<int16_t>(ReportFontSize % 16 + 1);
    putText(Label6[0], formatted(ReportFontSize, "##0"));
}

void WIYI::Text2_LostFocus(int index) {
    paint(Text2[index], 7);
    if (!engine::writeWiswap(index + 1, textOf(Text2[index]))) ui::refuse(Text2[index], {QcWhitenessTextNotStoredText, {}});
    else ui::setBackColour(&Text2[index], QColor(224, 224, 224));
}

}  // namespace tinctor::qc
