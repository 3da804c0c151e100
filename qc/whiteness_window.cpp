// The whiteness window's handlers: measuring, the panels, grading, CLEAR, the report and
// the code boxes.
#include "qc/whiteness_window.h"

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
#include "ui/palette.h"

namespace tinctor::qc {

namespace {
constexpr int Measure2 = 0, End = 1, Print = 2, Clear = 3, Measure1 = 4;
constexpr double ReportTop = 1500;     // twips: where the report starts on every page
constexpr double ReportBottom = 1000;  // twips kept free above the paper's bottom edge
const QString Dashes = QString(140, QLatin1Char('-'));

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
        Sample1 = Sample2 = colour::Curve{};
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
        paint(Command1[mode == 1 ? Measure1 : Measure2], ui::RefusalColour);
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
        paint(Command1[MeasuringButton], ui::RefusalColour);
        return;
    }
    putText(Label3[7], "222");
    // The samples are this window's own: a fabric measured for its whiteness or grade is
    // never the standard or the dyed sample of the job open in the main window.
    const auto take = [](const colour::MeasurementRecord& slot, colour::Curve& sample, ui::LabelArray& column) {
        if (!(slot[3] > 0)) return;  // an empty slot leaves the sample as it was
        const colour::Curve curve = colour::recordCurve(slot);
        for (int k = 1; k <= 31; ++k) {
            sample[k] = curve[k];
            putText(column[k - 1], formatted(curve[k], "#0.00"));
        }
    };
    take(Measurement->standardSlot(), Sample1, Label9);
    putText(Label3[7], "333");
    take(Measurement->sampleSlot(), Sample2, Label10);
    PP16();
    putText(Label3[7], "444");
    Indices = engine::whitenessIndices(Sample1);
    putText(Label3[7], "555");
    if (present(Sample2)) {
        putText(Label3[7], "666");
        regrade();
    }
    wiisP();
}

void WIYI::regrade() { Grades = engine::gradeSamples(Sample1, Sample2, GradePercent); }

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
    if (!present(Sample1)) return;
    putText(Label2[0], "");
    putText(Label3[0], "");
    putText(Label3[2], "");
    putText(Label3[3], "");
    if (SelectedRow == 1) {
        // The panel shows the whiteness its title names, sample 1 over sample 2; the narrow
        // cells beside them carry no figure (the tint stands in the grid under its title).
        const bool cie = WhitenessView == 1;
        if (cie) {
            // The CIE view leaves the program on D65 and the 10-degree observer.
            auto& c = colour::colorimetry();
            c.CurrentIlluminant = colour::IlluminantD65;
            c.CurrentObserver = colour::Observer10;
            colour::loadWeightingTables();
        }
        putText(Label1[0], cie ? "W.I. ( CIE D65-10 )" : "W.I. (ASTM)");
        const auto whiteness = [cie](const std::optional<engine::WhitenessIndices>& w) {
            return w ? formatted(cie ? w->wiCie : w->wiAstm, "##0.##") : std::string();
        };
        putText(Label2[0], whiteness(Indices));
        putText(Label7[0], "");
        putText(Label2[5], present(Sample2) ? whiteness(engine::whitenessIndices(Sample2)) : std::string());
        putText(Label2[6], "");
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
    for (int i = 0; i <= 30; ++i) {
        putText(Label9[i], "");
        putText(Label10[i], "");
    }
    for (int i = 0; i <= 6; ++i) putText(Label2[i], "");
    putText(Label7[0], "");
    for (int i = 0; i <= 3; ++i) putText(Label3[i], "");
    Indices.reset();
    Grades.reset();
    Sample1 = Sample2 = colour::Curve{};
    PP16();
}

// ---- The report.

void WIYI::printLine(const QString& head, const QString& value, int valueColour) {
    ui::Printer& p = *Report;
    p.FontSize = ReportFontSize;
    // A line that would pass the bottom margin starts a new page at the top.
    if (p.CurrentY + p.TextHeight(QStringLiteral("Xg")) > p.ScaleHeight() - ReportBottom) {
        p.NewPage();
        p.CurrentY = ReportTop;
    }
    const double y = p.CurrentY;
    p.ForeColor = ui::qb(head == Dashes ? 0 : 1);
    if (!value.isEmpty()) p.ForeColor = ui::qb(0);
    p.CurrentX = 0;
    p.Print(head);
    if (!value.isEmpty()) {
        const double after = p.CurrentY;
        p.CurrentX = p.TextWidth(head);
        p.CurrentY = y;
        p.ForeColor = ui::qb(valueColour);
        p.Print(value);
        p.CurrentY = after;
    }
}

bool WIYI::LISTP() {
    // A result that is not there prints nothing.
    QString head, value;
    if (SelectedRow == 1) {
        if (!present(Sample1) || textOf(Label2[0]).empty()) return false;
        // The line names the whiteness the panel shows.
        head = WhitenessView == 1 ? QStringLiteral(" Whiteness ( CIE D65-10 ) : ") : QStringLiteral(" Whiteness ( ASTM ) : ");
        value = QString::fromStdString(formatted(numberIn(Label2[0]), " ##0.00  "));
        if (numberIn(Label2[5]) != 0) value += QStringLiteral("     ") + QString::fromStdString(textOf(Label2[5]));
    } else if (SelectedRow == 3 && Grades) {
        head = QStringLiteral(" Grey Scale for colour change (AATCC 1992) :");
        value = QString::fromStdString(Grades->change.text);
    } else if (SelectedRow == 4 && Grades) {
        head = QStringLiteral(" Grey Scale for staining (AATCC 1992) : ");
        value = QString::fromStdString(Grades->staining.text);
    } else {
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!Report) {
        if (ReportTarget.isEmpty()) ReportTarget = ui::printTarget("WIYI");
        Report = std::make_unique<ui::Printer>(ReportTarget);
        Report->record = ReportRecord;
    }
    if (!PrintStarted) {
        Report->DrawStyle = ui::DrawSolid;
        Report->CurrentY = ReportTop;
        PrintStarted = true;
        printLine(Dashes, {}, 0);
    }
    printLine(QStringLiteral(" Name :  ") + QString::fromStdString(textOf(Text1[0])), {}, 1);
    printLine(head, value, 12);
    printLine(Dashes, {}, 0);
    clearSamples();
    QApplication::restoreOverrideCursor();
    Command1[Measure2].setFocus();
    return true;
}

void WIYI::endReport() {
    if (!Report) return;
    ReportPages = Report->pageCount();
    Report->EndDoc();
    Report.reset();
    ReportTarget.clear();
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
            else paint(Command1[Print], ui::RefusalColour);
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
    if (!engine::writeWiswap(index + 1, textOf(Text2[index]))) ui::setBackColour(&Text2[index], ui::qb(ui::RefusalColour));
    else ui::setBackColour(&Text2[index], QColor(224, 224, 224));
}

}  // namespace tinctor::qc
