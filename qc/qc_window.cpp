// The quality-control window's life cycle: building, load, the first activation, End (also
// when the window is closed through its frame) and the window's one instance.
#include "qc/qc_window.h"

#include <filesystem>
#include <memory>

#include "colour/colorimetry.h"
#include "engine/qc/qc_files.h"
#include "engine/records/settings_store.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "platform/clock.h"
#include "platform/host_path.h"
#include "qc/qc_text.h"
#include "qc/qc_window_layout.h"
#include "ui/caption_loader.h"
#include "ui/windows.h"

namespace tinctor::qc {

using engine::qcFiles;
using engine::shared;

qc::qc() : ui::Form("qc", ui::FormLook{}) {
    setClientSize(WindowWidth, WindowHeight);
    build(qcWindowLayout());
    Picture1 = new ui::PictureBox(this);
    Picture1->setGeometryTwips(CurvePlotPlace.x, CurvePlotPlace.y, CurvePlotPlace.width, CurvePlotPlace.height);
    Picture1->setBackColor(QColor(0, 0, 0));
    Picture2 = new ui::PictureBox(this);
    Picture2->setGeometryTwips(DiagramPlace.x, DiagramPlace.y, DiagramPlace.width, DiagramPlace.height);
    Picture2->setBackColor(QColor(128, 128, 128));
    Text1[6].setEchoMode(QLineEdit::Password);

    Command1.Click = [this](int i) { Command1_Click(i); };
    Command2.Click = [this](int i) { Command2_Click(i); };
    Command3.Click = [this](int i) { Command3_Click(i); };
    Command4.Click = [this](int i) { Command4_Click(i); };
    Command5.Click = [this](int i) { Command5_Click(i); };
    Label2.Click = [this](int i) { Label2_Click(i); };
    Label4.Click = [this](int i) { Label4_Click(i); };
    Label5.Click = [this](int i) { Label5_Click(i); };
    Label7.Click = [this](int i) { Label7_Click(i); };
    Label10.Click = [this](int i) { Label10_Click(i); };
    Label11.Click = [this](int i) { Label11_Click(i); };
    Label12.Click = [this](int i) { Label12_Click(i); };
    Label13.Click = [this](int i) { Label13_Click(i); };
    Label14.Click = [this](int i) { Label14_Click(i); };
    Label15.Click = [this](int i) { Label15_Click(i); };
    Text1.GotFocus = [this](int i) { Text1_GotFocus(i); };
    Text1.KeyPress = [this](int i, int& key) { Text1_KeyPress(i, key); };
    Text1.LostFocus = [this](int i) { Text1_LostFocus(i); };
    Text2.GotFocus = [this](int i) { Text2_GotFocus(i); };
    Text2.LostFocus = [this](int i) { Text2_LostFocus(i); };
    Timer2.Tick = [this] { Timer2_Timer(); };
    // Typed characters insert: every key press first drops the selection.
    for (int k = 0; k <= 8; ++k) Text1.insertBoxes.push_back(k);
    for (int k = 0; k <= 15; ++k) Text2.insertBoxes.push_back(k);

    // While Search runs, End and a frame close stop it and complete once it has ended.
    ui::BusyState& busy = busyState();
    busy.addClosingControl("Command1", 0);
    busy.requestStop = [this] { SearchStop = true; };
    GreyScaleThresholds = engine::defaultGreyScaleLimits();
}

qc::~qc() = default;

void qc::Form_Load() {
    closing_ = false;
    kk28ss(0);
    MeasureStandard = FirstActivationDone = DeleteArmed = NameModeCount = SaveAsNew = MainBatchSlot = 0;
    StandardFromMainWindow = false;
    PlotMode = 0;
    for (int i = 0; i <= 30; ++i) putText(Label1[i], formatted(400 + 10 * i, "##0"));
    // The year list: the current year in row 5, five years back in row 0.
    int year = platform::clock().now().year;
    for (int k = 5; k >= 0; --k, --year) putText(Label15[k], formatted(year, "0000"));
    showYearCounts();
    // The QC files live in the data root's QC folder, made here when the data root is new.
    platform::makeFolders(shared().DataRoot + "\\QC");
    int32_t none = 0;
    engine::AccessQcBatchCurve(4, none, 0);
    pvbvb();
    std::error_code ignored;
    std::filesystem::create_directories(platform::hostPath("d:\\zqQC"), ignored);
}

void qc::showYearCounts() {
    for (int k = 0; k <= 5; ++k) {
        int32_t count = 0;
        engine::AccessQcBatchCurve(engine::CountRecords, count, static_cast<int16_t>(numberIn(Label15[k])));
        putText(Label16[k], formatted(count, "#####0"));
    }
}

void qc::pvbvb() {
    ui::chooseLanguage(0);
    ui::loadCaptions(*this, qcWindowCaptions());
    showTextColumnCaption();  // the caption follows the text column's mode, not the other way
    showDifferenceCaption();  // and the difference header the figure under it
}

bool qc::kk28ss(int mode) { return ui::kk28ss(*this, mode, Position); }

void qc::Form_Activate() {
    if (FirstActivationDone == 0) {
        firstActivation();
        return;
    }
    // Back from another window: QC's own settings are the ones in force again.
    if (OwnSettingsChosen) ui::applyColourSettings(OwnSettings);
}

void qc::takeMainWindowCurves() {
    const auto& s = shared();
    for (int i = 1; i <= 31; ++i) QcStandardCurve[i] = QcBatchCurve[i] = 0;
    if (s.StandardReflectance[3] > 0)
        for (int i = 1; i <= 31; ++i) QcStandardCurve[i] = s.StandardReflectance[i];
    StandardFromMainWindow = s.StandardReflectance[3] > 0;
    for (int k = 0; k <= 5; ++k) MainWindowTexts[k] = textOf(Text1[k]);
    if (s.BatchReflectance[3] > 0)
        for (int i = 1; i <= 31; ++i) QcBatchCurve[i] = s.BatchReflectance[i];
}

void qc::firstActivation() {
    // Grey-scale limits from settings file 11; a blank or unusable record gives the default.
    const engine::GreyScaleLimits defaults = engine::defaultGreyScaleLimits();
    for (int32_t i = 1; i <= 9; ++i) {
        int32_t record = i;
        auto& buffer = shared().SettingsBuffer;
        buffer.clear();
        engine::SettingsFile(engine::ReadRecord, record, 11);
        GreyScaleThresholds[i] = engine::greyScaleLimitOr(buffer.number(1, 5), defaults[i]);
    }
    // The tolerance: 0.1..99 as stored, anything else 1.
    int32_t record = 1;
    auto& q = qcFiles();
    engine::AccessQcSettingRecord(engine::ReadRecord, record);
    q.QcSettingBuffer.Tolerance = engine::toleranceOrDefault(q.QcSettingBuffer.Tolerance);
    showTolerance(q.QcSettingBuffer.Tolerance);
    // The illuminant and observer: QC's own from its last opening; at the first opening those in
    // force, the observer 10 degrees kept and anything else 2 degrees. They are put in force
    // program-wide (the main window follows QC's observer).
    auto& c = colour::colorimetry();
    if (!OwnSettingsChosen) {
        OwnSettings.illuminant = c.CurrentIlluminant;
        OwnSettings.observer = c.CurrentObserver == colour::Observer10 ? colour::Observer10 : colour::Observer2;
        OwnSettingsChosen = true;
    }
    ui::applyColourSettings(OwnSettings);
    c.ChosenObserver = OwnSettings.observer;  // program-wide: the main window follows it
    selectFormula(FormulaCmc);
    paint(Label5[28], OwnSettings.observer == colour::Observer10 ? 9 : 0);
    paint(Label5[35], OwnSettings.observer == colour::Observer10 ? 0 : 9);
    // An illuminant code outside the ten rows selects none and is kept.
    if (OwnSettings.illuminant >= 1 && OwnSettings.illuminant <= 10) Label4_Click(OwnSettings.illuminant - 1);
    Label15_Click(5);
    Command1_Click(4);
    Label11_Click(0);
    takeMainWindowCurves();
    // The main window's standard is the job's: the next measurement is a batch against it
    // (row 0 selected), never a new standard over it unless "Standard" is clicked.
    MeasureStandard = QcStandardCurve[3] == 0 ? 1 : 0;
    paint(Label7[10], MeasureStandard == 1 ? 12 : 8);
    PRINTS();
    if (QcBatchCurve[3] > 0) {
        // The main window's dyeing becomes the batch of the current slot; the next measured
        // batch goes into the next row.
        MainBatchSlot = BatchSlot;
        saver(1);
        SkipBatchReload = 1;
        BatchRow = static_cast<int16_t>(std::min(BatchRow + 1, 15));
        Label2_Click(BatchRow);
        MeasureStandard = 0;
        paint(Label7[10], 8);
    }
    Text1[0].setFocus();
    FirstActivationDone = 1;
}

// ---- End, and a close through the frame.

void qc::endEffects() {
    stopMeasurement();  // no poll outlives the window
    // Opened by the main or the correction window: the main window comes back.
    if (shared().QcCaller == 1 && ui::windows().registry.count("MPPPM")) ui::showForm("MPPPM");
    kk28ss(ui::PositionSave);
}

void qc::endWindow() {
    // A refused End changes nothing: the measurement goes on, the main window stays as it is.
    if (refusedOverUnfiledWork(Command1[0])) return;
    endEffects();
    closing_ = true;
    Unload();
    closing_ = false;
}

void qc::Form_Unload(int& /*cancel*/) {
    if (closing_) return;
    endEffects();  // closed through the frame: as End
}

// ---- The window's one instance.

namespace {
std::unique_ptr<qc>& instance() {
    static std::unique_ptr<qc> window;
    return window;
}
}  // namespace

qc* qcWindow() {
    if (!instance()) instance() = std::make_unique<qc>();
    return instance().get();
}

void releaseQcWindows() { instance().reset(); }

void registerQcWindows() {
    ui::registerForm("qc", []() -> ui::Form* { return qcWindow(); });
}

}  // namespace tinctor::qc
