#pragma once
// The quality-control window qc: a standard of a year's QC files with the batches dyed
// against it, each batch graded (colour difference, grey-scale grade, strength, pass or fail
// against the tolerance), the result panel with the curve plot and the CIELAB difference
// diagram, and Save, which files the standard with its batches and logs the day's result.
// What is filed is decided by the engine (engine/qc_chain.h, engine/qc_files.h); this class
// holds the controls and the handlers. Files: layout (qc_window_layout.cpp), life cycle and
// End (qc_window.cpp), the standards page and the chain (qc_chain_view.cpp), evaluation and
// panel (qc_evaluation.cpp), commands (qc_commands.cpp), options and entry boxes
// (qc_options.cpp).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "colour/curve.h"
#include "colour/measurement_request.h"
#include "engine/qc/qc_chain.h"
#include "engine/qc/qc_records.h"
#include "engine/qc/qc_review_order.h"
#include "platform/bounded.h"
#include "ui/colour_settings.h"
#include "qc/qc_reasons.h"
#include "ui/form.h"
#include "ui/lab_difference_diagram.h"
#include "ui/picture_box.h"
#include "ui/position_memory.h"
#include "ui/timer.h"

namespace tinctor::qc {


// Difference formulas of the batch list: the indices of their option labels.
inline constexpr int16_t FormulaCmc = 23;
inline constexpr int16_t FormulaCie = 69;
// Search keeps at most this many hits.
inline constexpr int32_t SearchHitLimit = 500;
// The access code that unlocks deleting a standard and saving the tolerance.
inline constexpr const char* AccessCode = "4172039586*";

// The difference as a batch row shows it ("#0.00"): the value its verdict and grade are taken
// from, so that what the colourist reads and the verdict agree.
float shownDifference(float difference);
// A shown difference against the tolerance, both in single precision: equal passes.
bool passesTolerance(float shown, double tolerance);

class qc : public ui::Form {
    Q_OBJECT

public:
    qc();
    ~qc() override;

    ui::ButtonArray Command1{*this, "Command1"}, Command2{*this, "Command2"}, Command3{*this, "Command3"},
        Command4{*this, "Command4"}, Command5{*this, "Command5"};
    ui::TextArray Text1{*this, "Text1"}, Text2{*this, "Text2"};
    ui::LabelArray Label1{*this, "Label1"}, Label2{*this, "Label2"}, Label3{*this, "Label3"},
        Label4{*this, "Label4"}, Label5{*this, "Label5"}, Label6{*this, "Label6"}, Label7{*this, "Label7"},
        Label8{*this, "Label8"}, Label9{*this, "Label9"}, Label10{*this, "Label10"}, Label11{*this, "Label11"},
        Label12{*this, "Label12"}, Label13{*this, "Label13"}, Label14{*this, "Label14"},
        Label15{*this, "Label15"}, Label16{*this, "Label16"}, Label20{*this, "Label20"};
    ui::PictureBox* Picture1 = nullptr;  // curve plot
    ui::PictureBox* Picture2 = nullptr;  // CIELAB difference diagram
    ui::Timer Timer2{*this};               // measurement poll, 10 ms while a request waits

    // The measurement in progress (made by Measure); tests shorten its time limit.
    std::unique_ptr<colour::MeasurementRequest> Measurement;
    colour::MeasurementRequestOptions MeasurementOptions;
    int32_t RequestEndCount = 0;
    double RequestStartTime = 0;
    // The review order: element 0 the number of listed batches, element k the slot of the
    // k-th batch shown, with its difference from the order's reference.
    platform::Bounded<int16_t, 0, 448> BatchOrder;
    platform::Bounded<float, 0, 448> OrderDistance;

    // The open standard's and the current batch's reflectance (percent, points 1-31).
    colour::Curve QcStandardCurve, QcBatchCurve;

    // Window state.
    int16_t QcYear = 0;
    int16_t YearRow = 0;
    int32_t StandardRecordNo = 0;
    // The standard whose chain the list was loaded from (GETGET): its year and record, record
    // 0 when none is open. Save rewrites only this standard, and only in this year.
    int16_t OpenYear = 0;
    int32_t OpenRecordNo = 0;
    int16_t StandardRow = 0;
    int16_t DeleteArmed = 0;
    int16_t SaveAsNew = 0;
    int16_t MeasureStandard = 0;
    int16_t BatchPage = 0;
    int16_t BatchRow = 0;
    int16_t BatchSlot = 1;
    int16_t SkipBatchReload = 0;
    int16_t FirstActivationDone = 0;
    int16_t PlotMode = 0;
    int16_t NameModeCount = 0;  // 1: the text column shows the batches' names
    bool nameMode() const { return NameModeCount == 1; }
    void showTextColumnCaption();
    int16_t QcFormula = FormulaCmc;
    engine::ScratchLinkTable ScratchLinks;
    platform::Bounded<int32_t, 0, 500> SearchHits;
    // The year the hits were found in: they name records of that year's standards file only.
    int16_t SearchHitsYear = 0;
    engine::GreyScaleLimits GreyScaleThresholds;
    std::string OldBatchName;
    std::string NameBeforeTyping;  // the name box's text when it took the focus
    // The texts of the standard's boxes 0-5 when they took the focus (a refused entry gets it back).
    std::string TextBeforeTyping[6];
    // The review's centre box when it took the focus (a refused entry gets it back).
    std::string CentreBeforeTyping;
    // The standard's boxes 0-5 as they showed when the main window's standard was taken: what
    // is typed over them afterwards is this window's to file.
    std::string MainWindowTexts[6];
    // The tolerance in force, at full precision, and the text the box showed for it: a box left
    // with that text keeps the value; another text is taken only as a number within 0.1..99.
    float ToleranceValue = 1.0f;
    std::string ToleranceShown;
    void showTolerance(float value);
    // Takes the tolerance box's text: true when it is the value in force or a new one within
    // 0.1..99; anything else is refused and the box shows the tolerance in force again.
    bool takeToleranceEntry();
    bool takeCentreEntry();
    // A refused entry: the box shows `earlier` with the refusal colour until an entry is taken.
    // The box shows `earlier` again with the refusal and its reason `why` (a caption text).
    void refuseEntry(ui::EntryBox& box, const std::string& earlier, int why);
    ui::WindowPosition Position{60, 4, ui::PositionRule::AlwaysSave};
    // Set while Search runs; a stop request (End, a frame close) ends it at its next pump.
    bool SearchRunning = false;
    bool SearchStop = false;

    // Handlers.
    void Command1_Click(int index);
    void Command2_Click(int index);
    void Command3_Click(int index);
    void Command4_Click(int index);
    void Command5_Click(int index);
    void Label2_Click(int index);
    void Label4_Click(int index);
    void Label5_Click(int index);
    void Label7_Click(int index);
    void Label10_Click(int index);
    void Label11_Click(int index);
    void Label12_Click(int index);
    void Label13_Click(int index);
    // The window's unfiled work, derived: what Save would file now (the standard's texts and
    // curve, every batch of the list with its name, the tolerance in force) beside what the
    // files hold of them (the standard the list was loaded from with its chain, the stored
    // tolerance) or the main window (its standard and dyed sample taken at the opening). End
    // and the frame close are refused while they differ, and every handler that would load
    // another standard or measure a new one over it asks refusedOverUnfiledWork() first. Save
    // files it; the left "Cls" drops it, the batch list's "Cls" drops the batches; a tolerance
    // is dropped by typing the stored one back.
    ui::WorkImage workToFile() const override;
    ui::WorkImage workOnFile() const override;
    // The illuminant and observer QC shows its figures under: its own, kept from one opening
    // to the next, and put in force program-wide by its selectors (the main window follows
    // QC's observer) and at the start of every evaluation, whatever another window left.
    ui::OwnColourSettings OwnSettings;
    // The standard or a batch not filed (the tolerance aside): what a load of another standard,
    // or a new standard measured, would replace.
    bool measurementsUnfiled() const;
    bool refusedOverUnfiledMeasurements(QWidget& source);
    bool refusedOverUnfiledStandard(QWidget& source);
    bool standardUnfiled() const;
    bool refusedWhileUnfiled(QWidget& source, bool (qc::*unfiled)() const);
    // What the files (or the main window) hold; `typedTextsFiled`: the texts typed for the main
    // window's standard counted with it.
    ui::WorkImage filedImage(bool typedTextsFiled) const;
    bool OwnSettingsChosen = false;
    // The list slot the main window's dyed sample went into at the opening (0: none): that
    // batch is the main window's, not this window's to file.
    int16_t MainBatchSlot = 0;
    // The standard shown is the one taken from the main window at the opening (not measured or
    // loaded here since).
    bool StandardFromMainWindow = false;
    QWidget* closeControl() override { return &Command1[0]; }
    // The search hits go (a year click, a standard emptied): the stepper has nothing to step to.
    void dropSearchHits();
    void Label14_Click(int index);
    void Label15_Click(int index);
    void Text1_GotFocus(int index);
    void Text1_KeyPress(int index, int& keyAscii);
    void Text1_LostFocus(int index);
    void Text2_GotFocus(int index);
    void Text2_LostFocus(int index);
    void Timer2_Timer();

    // The review orders: the centre order (centre slot, or 0 for the automatic centre), the
    // standard order, and the evaluation of page BatchPage of the order.
    void PTOTOP(int16_t& centre);
    void PTOTOPB(int16_t ignored);
    void DEPRINT();

    // The standards page, the chain, Save.
    void psppp(int32_t& first);
    void GETGET();
    // Files the standard with its batches and, when given, the day's log line, as one change.
    // `filedCount` (when given) := the standard's batch count as filed.
    engine::QcFileOutcome savesss(const engine::QcDayLogLine* log = nullptr, int32_t* filedCount = nullptr,
                                  bool emptyScratchList = false);
    // Evaluation of the batch page, the result panel, the plot and the diagram.
    void saver(int mode);
    void PRINTS();
    void ZQ03C(int mode, const colour::Curve& curve, int colour, int style);
    void LINE1(int mode, float dL, float da, float db, int number);
    // The daily-log record of the standard and batch shown (written by Save after filing).
    engine::QcDailyLogRecord SAVE1111() const;
    void pvbvb();
    bool kk28ss(int mode);

    // The grade shown for a difference with the window's limits.
    std::string gradeOf(float difference) const;
    // Files QcBatchCurve into the selected row's slot with the time and date; false (nothing
    // written) when the row shows no slot or the slot could not be written.
    bool fileBatchIntoSlot();
    // Evaluates the shown page: the batch list by saver, a review order by DEPRINT.
    void evaluatePage();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

private:
    void firstActivation();
    void endWindow();
    void endEffects();
    void search();
    // `listEmptied`: the filing emptied the scratch list in its own change already.
    void clearForNewStandard(bool listEmptied = false);
    void clearBatchList();
    void save();
    void print();
    void pickStandard(int row, bool mayDelete);
    void showYearCounts();
    void selectFormula(int16_t formula);
    // The difference column's header names the figure the page shows: the list's formula, in
    // the batch list and in a review order alike (the tolerance is that formula's).
    void showDifferenceCaption();
    // Empties batch row r: its figures, its text and the pass or fail colour of its difference
    // (the row's border), so that no earlier chain's verdict stays on an empty row.
    void emptyBatchRow(int r);
    void rebuildReviewOrder();
    // The difference the review orders sort by: the list's formula.
    engine::QcOrderDifference orderDifference() const;
    void showReviewOrder(const std::vector<int16_t>& order, const std::vector<float>& distances);
    void trendPass();
    void measure();
    void measurementEnded(bool taken);
    void stopMeasurement();
    void takeMainWindowCurves();
    bool closing_ = false;
};

// Registers "qc" with the window registry.
void registerQcWindows();
// The window's one instance (made on first use), for the program and the tests.
qc* qcWindow();
void releaseQcWindows();

}  // namespace tinctor::qc
