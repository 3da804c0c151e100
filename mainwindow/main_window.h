#pragma once
// The main window MPPPM: one fixed screen on which a dyeing job is worked. Its controls come
// from the layout table (main_window_layout.cpp); its member functions live in files by
// concern: life cycle and services (main_window_life_cycle.cpp), graphs
// (main_window_graphs.cpp), the handlers (main_window_handlers.cpp) and the options the load
// presses (main_window_options.cpp).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "colour/curve.h"
#include "colour/measurement_request.h"
#include "colour/weighting_table_cache.h"
#include "engine/dyes/ks_model.h"
#include "engine/jobs/job_records.h"
#include "mainwindow/recipe_grid_link.h"
#include "platform/bounded.h"
#include "ui/colour_settings.h"
#include "ui/form.h"
#include "ui/hue_circle.h"
#include "ui/picture_box.h"
#include "ui/position_memory.h"
#include "ui/timer.h"

namespace tinctor::mainwindow {

// The product's English title: the window caption and the title window's subtitles.
inline constexpr const char* ProductTitle = "Tinctor";

// The folders the load creates (existing ones are left alone).
inline constexpr const char* MainFolders[12] = {
    "D:\\DOZI",       "D:\\DOZI\\ADMSZQ",  "D:\\DOZI\\ADMSZQ\\KS", "D:\\ZQ18VRL",
    "D:\\ZQ18VRL\\QC", "D:\\ZQ18VRL\\DAT", "D:\\ZQ18VRL\\zqvrl",  "D:\\ZQ18VRL\\YUN",
    "D:\\ZQ18VRL\\VRL", "d:\\ZQ18VRL\\ADMSZQ", "D:\\ZQ18VRL\\zqKS", "D:\\ZQ18VRL\\admsr"};

inline constexpr const char* DefaultDataRoot = "D:\\ZQ18VRL";

class MPPPM : public ui::Form {
    Q_OBJECT

public:
    MPPPM();

    // Control arrays, by the names the other windows use.
    ui::ButtonArray Command1{*this, "Command1"};
    ui::TextArray Text1{*this, "Text1"};
    ui::LabelArray Label1{*this, "Label1"}, Label2{*this, "Label2"}, Label3{*this, "Label3"},
        Label4{*this, "Label4"}, Label5{*this, "Label5"}, Label6{*this, "Label6"}, Label7{*this, "Label7"},
        Label8{*this, "Label8"}, Label9{*this, "Label9"}, Label10{*this, "Label10"}, Label11{*this, "Label11"},
        Label12{*this, "Label12"}, Label13{*this, "Label13"}, Label14{*this, "Label14"},
        Label15{*this, "Label15"}, Label16{*this, "Label16"}, Label17{*this, "Label17"},
        Label18{*this, "Label18"}, Label19{*this, "Label19"}, Label20{*this, "Label20"},
        Label21{*this, "Label21"}, Label22{*this, "Label22"}, Label23{*this, "Label23"},
        Label24{*this, "Label24"}, Label25{*this, "Label25"}, Label26{*this, "Label26"},
        Label27{*this, "Label27"}, Label28{*this, "Label28"}, Label29{*this, "Label29"},
        Label30{*this, "Label30"}, Label31{*this, "Label31"};
    ui::PictureBox* Picture1;  // curve graph
    ui::PictureBox* Picture2;  // hue circle
    ui::Timer Timer1{*this};   // guidance prompts, 10 ms from load
    ui::Timer Timer2{*this};   // measurement poll

    // Window variables (set at load; the other main-window files use them).
    int16_t WorkingMode = 0;  // 0 none, 1 adjust, 2 addition
    int16_t DyeTablePickPending = 0;
    int32_t DyeTablePickOpening = 0;  // the dye table's opening the pending pick belongs to
    int16_t DepthChangeSign = 0;
    int16_t DataRootChoice = 0;
    int16_t AwaitingDyedSample = 0;
    int16_t YearIndex = 0;
    int32_t SelectedJobRow = 0;
    int16_t DeleteArmed = 0;
    int16_t RememberNextChoice = 0;
    int16_t LibraryListMode = 0;
    int16_t BookIndex = 0;
    int16_t CurrentRound = 0;
    int16_t SubstrateMeasureMode = 0;
    int16_t AutoMeasure = 0;
    int16_t CandidateListInUse = 0;
    int16_t LanguageCycle = 0;
    int16_t WindowReady = 0;
    int16_t ConcentrationUnit = 0;  // 0 %, 1 g/l
    ui::CircleGeometry MainCircleGeometry;
    ui::WindowPosition Position{60, 1, ui::PositionRule::KeepUnlessChanged};

    // ---- Recipe workflow: measurement (measurement.cpp), evaluation panel
    // (evaluation_panel.cpp), recipe calculation (recipe_calculation.cpp), corrected recipe and
    // additions (corrected_recipe.cpp), weighed amounts and bath (weighed_amounts.cpp), grid
    // entry (grid_entry.cpp) and the options they rely on (recipe_options.cpp).
    using RecipeRows = platform::Bounded<float, 1, 9>;
    using RowMarks = platform::Bounded<int16_t, 0, 9>;
    int16_t CalculationRunning = 0;  // 1 while bddbabB runs; only its scope guard changes it
    int16_t RecalculationRequested = 0;
    int16_t FixedFlagsChanged = 0;
    std::string RecipeSourceFlag;
    int16_t BathQuantitiesShown = 0;
    int16_t WeighingUnit = 1000;  // 1000 fabric weight in kg, 1 in g
    int16_t JobVerdict = 0;
    int16_t VerdictCode = 0;
    platform::Bounded<int16_t, 0, 5> EvaluationHighlights;
    int16_t JobFromArchive = 0;
    std::string FocusText;
    // The box's text exactly as it showed at its last focus: a refused entry puts it back.
    QString TextAtFocus;
    // The "Last" boxes as they were before the bath shares took them; back when the bath goes.
    std::array<QString, 9> LastBeforeBath;
    // Boxes 7-25 and 40 left while a calculation ran, and a CLS clicked meanwhile: taken up
    // in full once it has ended (afterCalculation).
    std::vector<int> EntriesLeftWhileCalculating;
    int16_t ClearAfterCalculation = 0;
    int32_t MeasureRequestStart = 0;
    RecipeRows UsedRecipe;
    RecipeRows UnscaledCorrectedRecipe;
    colour::Curve MeasuredSubstrateKs;  // K/S of the last substrate measurement
    // The pending measurement and the button that sent it (5 dyed sample, 7 standard).
    std::unique_ptr<colour::MeasurementRequest> Measurement;
    colour::MeasurementRequestOptions MeasurementOptions;
    int MeasuringButton = 0;
    // The measure button whose request gave up keeps its refusal colour until it is clicked
    // again: the guidance prompts do not paint over it (0 none).
    int MeasureRefusalButton = 0;

    void bddbabB();
    void DDKKDD8();
    void DDKKDD7();
    void P11PZZ(int mode);
    void PPeeeeee(const RecipeRows& used, RecipeRows& delta, RecipeRows& fresh);
    void P8XXXX(RecipeRows& additions, float strength, int flag);
    void DDKKDD5(const RowMarks& marks, RecipeRows& additions);
    void DDKKDD6(const RowMarks& marks, const RecipeRows& used, RecipeRows& fresh);
    void pggggpg();
    void print7();
    // The bath quantities go (their total cleared, a new calculation, another job): the water,
    // the shares and the bath captions leave, the "Last" boxes show what they held before,
    // and the weighed column is that of the fabric weight again.
    void dropBathQuantities();
    // The recipe column's header names what the column holds now: the recipe that was dyed
    // when a dyed sample is on the screen, the predicted recipe after a prediction, else the
    // recipe to dye.
    void showRecipeColumnHeader();
    // A new job keeps nothing of the last one's calculation: its bath quantities, the band
    // colours of its multiplier and bath strength, and the recipe column's header go.
    void dropCalculationFigures();
    void P7P7AA();
    void ddd999q();
    void afterCalculation();
    void PRINT31();
    // The measure buttons' request (index 5 or 7).
    void measureButton(int index);
    // One deferred recalculation when asked for and nothing runs (the guidance timer's part).
    void runDeferredRecalculation();
    // The Label1 options of the recipe workflow; false when `index` is not one of them.
    bool recipeOption(int index);
    // The depth factor f = 1 + Text1(25) / 100.
    float depthFactor() const;

    // ---- Navigation: command buttons and tool windows (tool_navigation.cpp), the activation
    // pick-up (activation.cpp), label buttons and options (label_options.cpp), guidance
    // prompts (guidance_prompts.cpp) and the grid link of the tool windows
    // (recipe_grid_link.cpp).
    // The archive position that navigation reads; the job archive's selectors and load set it.
    std::string ArchiveYear;     // "yyyy" of the year selector
    std::string ArchiveMonthId;  // "yymm" of the job list
    int32_t SelectedJobRecord = 0;  // the job selected in the job list, 0 none
    platform::Bounded<int32_t, 0, 10> RoundRecordNumbers;  // rounds 1-10 of the job on screen
    // Where the job on the screen was read from, with the record as read: the right-hand SAVE
    // writes the job buffer back only there, and only while the buffer still holds that job.
    // The job load and SAVE call noteLoadedJob (after the buffer holds the job); clearing
    // sets LoadedJob = {}.
    struct JobOrigin {
        std::string book, monthId;
        int32_t record = 0;  // 0: no job read
        engine::JobRecord job;
    };
    JobOrigin LoadedJob;
    void noteLoadedJob(const std::string& book, const std::string& monthId, int32_t record);
    // The eight bookmarks, each with its book, month, record and round (record 0: empty). The
    // bookmark labels keep entry k (0-7) with keepBookmark, which also shows it in Label29(k)
    // and Label30(k); the List button composes the list request from them.
    struct Bookmark {
        std::string book, monthId;
        int32_t record = 0;
        int16_t round = 0;
    };
    std::array<Bookmark, 8> Bookmarks;
    void keepBookmark(int k, const Bookmark& entry);
    int16_t JobResavePending = 0;
    int16_t PhraseKind = 0;             // 10-13: the header box a phrase is picked for
    int16_t MeasurementPickTarget = 0;  // 1 standard, 2 dyed sample
    int16_t MeasureButtonToggle = 0;
    colour::Curve LibraryTargetCurve;
    double PromptCycleStart = 0, VerdictCycleStart = 0;  // seconds of the day
    RecipeGridLink GridLink{*this};
    // Form_Activate's ordered pick-up of what the tool windows left: the first hand-over found
    // (none, the dye table's pick, or another window's) is taken by takeHandOver.
    void pickUpResults();
    enum class HandOver { None, TablePick, Other };
    HandOver takeHandOver();
    // The Command1 and Label1 cases of navigation; false when `index` is not one of them.
    bool navigationButton(int index);
    bool navigationLabel(int index);
    // Steps of the job archive and the colour-library link that navigation calls; until those
    // define them they do nothing (archive_steps.cpp).
    void clscls();
    void PRINT333(int32_t start);
    void CCSPRINT(int32_t start);
    void PINTTOO();

    // ---- Job archive: clearing, SAVE and loading a job or a round (job_archive_view.cpp), the
    // book, year, month, job-row, round, mark and bookmark selectors (archive_selectors.cpp),
    // the job list and the search by colour number (job_list.cpp) and the colour-library hit
    // behind a list row (library_hit.cpp). clscls, PRINT333 and PINTTOO (the colour number of
    // Text1(0)) are declared with navigation above.
    std::string SaveBook;     // book letter SAVE writes into
    std::string SaveMonthId;  // month id SAVE writes into
    int16_t ArchiveMonth = 0;  // 1-12 of the month selector, 0 until a month was chosen
    int16_t MonthIndex = 0;
    // The record of the job on the screen when it was loaded from ArchiveMonthId; 0 for a new
    // job, whose record SAVE takes as the month's count + 1 at the moment it writes.
    int32_t ScreenJobRecord = 0;
    // clscls; with `keepLibrarySearch` the colour-library search and list stay (a list row is
    // being chosen), and in its list the standard, which is the library's target, stays too.
    void clearJob(bool keepLibrarySearch);
    // The SAVE button; saveyun stores the job (false when nothing was saved: no dye code, no
    // amount above 0, or a failed write).
    void saveButton();
    bool saveyun();
    // Loading (each false when it loaded nothing; a record past the end is refused).
    bool print888(int32_t record);
    void PRINT222();
    bool print222B(int32_t record);
    // The month selector; only a direct click deletes the month while delete is armed. Each
    // empties the screen for a new job, unless `keepJob` (the list shown afresh under a job).
    void chooseMonth(int index, bool directClick, bool keepJob = false);
    void chooseYear(int index, bool keepJob = false);
    void chooseBook(int index, bool keepJob = false);
    // Where SAVE writes, by the selectors' indices (what the month selector last set SaveBook
    // and SaveMonthId from): after a save the selectors show that month again.
    struct SelectorPosition {
        int16_t book = 0, year = 0, month = 0;
        bool operator==(const SelectorPosition&) const = default;
    };
    SelectorPosition SavePosition;
    // "DEL" of the archive panel: the month files of the chosen year that hold no job go.
    void deleteEmptyMonths();
    // A job row (its click on any of the row's cells, `clicked`) and a round (Label18, Label23
    // or the round's record cell).
    void chooseJobRow(int r, QWidget& clicked, unsigned carried = 0);
    void chooseRound(int k, QWidget& clicked);
    // A hit of the colour-library list: its job's record, book and month; false when the hit
    // number is not one of the last search's hits.
    bool CCS222(int32_t entry, int32_t& record, std::string& book, std::string& month);
    void ccstovrl(int32_t entry);

    // ---- What the figures on the screen were worked out from (calculation_inputs.cpp): the
    // stored records of the grid's dyes and of the substrate, the material, the K/S options and
    // weighting-table files, and the standard and dyed-sample rows. A plain activation recalculates only when these moved
    // since the last calculation, job load or clearing noted them.
    struct CalculationInputs {
        std::vector<uint8_t> dyeRecords;
        engine::RowMaterials materials;
        int16_t observer = 0;
        std::optional<colour::FileIdentity> ksOptions, weightingTables;
        colour::Curve standard, sample;
        bool operator==(const CalculationInputs&) const = default;
    };
    std::optional<CalculationInputs> NotedCalculationInputs;
    CalculationInputs calculationInputs() const;
    void noteCalculationInputs();
    // The job's curves are its standard and dyed-sample rows: a shared curve that another
    // window left (a recipe sheet loads its jobs' curves there) gives way to what the row
    // shows; one the row shows, to its last figure, is kept as it is.
    void takeCurvesFromRows();
    bool calculationInputsChanged() const;
    // Raised whenever the screen's job changes (cleared, loaded, saved): a tool window that
    // took a job's recipe hands its result back only to that same job.
    uint64_t JobIdentity = 1;

    // ---- The job's identity and the tool windows' work on it (job_archive_view.cpp,
    // unfiled_work.cpp): every route that empties the screen or puts another job or standard on
    // it raises the program's job identity (ui/job_identity.h), JobIdentity following it; the
    // routes a user takes are refused while a tool window holds unfiled work for the job.
    void raiseJobIdentity();
    // The job on the screen is held: by its own unfiled work or by a tool window's work for it.
    // A look at the archive (book, year, month) then keeps it on the screen.
    bool jobIsHeld() const;
    // The dyed sample a colour-library hit put on the screen (library_link.cpp): it is in the
    // archive already. A dyed sample the screen shows otherwise and that is not filed is a
    // measurement: a hit row or "Library" does not take it away.
    colour::Curve LibraryHitSample;
    bool showsUnfiledSample() const;
    // The figures a recipe written into the grid by a tool window implies, worked out by the
    // recipe calculation's own steps without predicting anew (handed_recipe.cpp).
    void showHandedRecipeFigures();

    // ---- What was dyed is history (handed_recipe.cpp): a hand-over (a tool window through the
    // grid writer, the dye table's picks) over a job with a dyed sample never changes the codes
    // and amounts that were dyed. The grid as the hand-over found it is noted first; what the
    // tool then wrote is taken as the recipe to dye next: a dyed dye's next amount stands in its
    // own row's corrected recipe, a dye not dyed takes a free row with no dyed amount, and the
    // additions and percentages are worked out again by the one addition path.
    struct GridRowTexts {
        QString code, amount, addition, corrected;
        bool operator==(const GridRowTexts&) const = default;
    };
    // What a hand-over wrote into a row: the amount cell, the corrected-recipe cell.
    enum HandOverWrote : unsigned { WroteAmount = 1, WroteCorrected = 2 };
    struct HandOverStart {
        bool dyedSample = false;
        // The hand-over carries the dyed sample with the recipe that dyed it (the correction
        // window's used rows, which the colourist may correct there): it is the record of
        // what was dyed itself.
        bool handsDyedRecord = false;
        uint64_t job = 0;
        std::array<GridRowTexts, 10> rows;   // rows 1 to 9
        std::array<int16_t, 10> materials{};  // each row's dye material (DyeMaterials)
        std::array<unsigned, 10> wrote{};    // HandOverWrote bits of rows 1 to 9
    };
    HandOverStart handOverStart() const;
    // The grid after a hand-over that began at `start`, with what was dyed kept. False when the
    // nine rows cannot hold the dyes handed over beside those dyed: the grid is then as at
    // `start` and the hand-over is refused.
    bool keepWhatWasDyed(const HandOverStart& start);
    void showRowMaterial(int r, const QString& code, int16_t material);
    // Why the dye table's picks (slot by slot, an empty name for an empty slot) would not fit
    // the nine rows: a pick beyond them, or, over a dyed job, too many beside the dyes dyed.
    // Empty when they fit, and when no pick of the table's opening is awaited.
    int refusalOfTablePicks(const std::vector<std::string>& dyes) const;

    // ---- Unfiled work (unfiled_work.cpp; jobOnScreen and the field widths with SAVE in
    // job_archive_view.cpp): the job as SAVE would store it (its header, job
    // state, standard and dyed-sample rows, dye codes and both amount rows by the amount rule),
    // against the job as it was last cleared, loaded from the archive or saved. Any difference
    // is work the colourist would lose: a measurement, a corrected recipe or additions, typed
    // values. Clearing, a job or round load and a save note the job anew (noteFiledJob).
    engine::JobRecord jobOnScreen() const;
    void noteFiledJob(bool withStandard = true);
    ui::WorkImage workToFile() const override;
    ui::WorkImage workOnFile() const override;
    // What a control carries over itself and so does not count as lost by it.
    enum Carried : unsigned { CarriesNothing = 0, CarriesStandard = 1, CarriesColourNumber = 2 };
    bool holdsUnfiledWorkBeyond(unsigned carried) const;
    // The question every route that empties the screen or puts another job or standard on it
    // asks first: refused while a tool window holds unfiled work for the job on the screen
    // (ui::refusedWhileToolsHoldTheJob), or over the main window's own unfiled work beyond
    // what the control carries over itself.
    bool refusedOverUnfiledWorkBeyond(QWidget& source, unsigned carried);
    // END; the frame close asks the same through Form_Unload. END is magenta by design, so a
    // refused close also shows what keeps the program: SAVE in the attention colour for the
    // job's work, and each other window with unfiled work brought to the front.
    QWidget* closeControl() override;
    void endButton();
    void showWhatKeepsTheProgram();
    // Ending the program is refused while another loaded window holds unfiled work: `source`
    // shows the refusal colour as long as one does.
    bool refusedOverOtherWindowsWork(QWidget& source);
    // Each header box and dye-code box takes no more than its field of the job record keeps.
    void limitBoxesToStoredFields();
    std::optional<engine::JobRecord> FiledJob;

    // ---- The settings the main window's figures are computed under (recipe_calculation.cpp,
    // evaluation_panel.cpp, job_list.cpp, grid_entry.cpp, calculation_inputs.cpp): its own, put
    // in force at the start of every computation it runs, so that no figure depends on an
    // illuminant, observer or material another window left in force.
    // D65 and the observer chosen for the whole program (10, or QC's choice).
    ui::OwnColourSettings ownColourSettings() const;
    // The material lit under the grid (Label14): a code typed now is looked up in it.
    int16_t MaterialInForce = 0;
    // Row r's material: the one it was handed over with, loaded with or typed under
    // (DyeMaterials); the material in force for a row that has none.
    int16_t rowMaterial(int r) const;
    engine::RowMaterials rowMaterials() const;
    // The material the prediction's solver looks the named dyes up in: that of the first row
    // with a code (the solver takes one material for all its rows).
    int16_t recipeMaterial() const;
    // A corrected recipe and its additions confirmed in a tool window stay as handed while the
    // job, the dyed recipe, the codes and both curves are those they were handed for: a
    // recalculation (VRL, a material click) shows them again instead of its own.
    struct HandedCorrection {
        uint64_t job = 0;
        int16_t mode = 0;
        std::array<QString, 9> codes, dyed, corrected, additions;
        colour::Curve standard, sample;
        bool operator==(const HandedCorrection&) const = default;
    };
    std::optional<HandedCorrection> KeptHandedCorrection;
    HandedCorrection handedCorrectionOnScreen() const;
    bool keepsHandedCorrection();

    // ---- What the number boxes take (grid_entry.cpp, weighed_amounts.cpp): a value its
    // quantity cannot have, or that its stored field or the figures shown from it cannot hold,
    // is refused and the box keeps what it showed.
    // Row r's weighed amount as the weighed column shows it, for fabric weight W (kg) and stock
    // strength `stock` (%; not above 0 counts as 100).
    double weighedAmount(int r, float W, float stock);

    // Services other parts of the window call.
    void Disabled();
    bool kk28ss(int mode);
    void KS50GET(int16_t unused);
    void getput22(int16_t mode);
    void U833333();
    void pvbvb();
    // The captions that say what the screen shows now, in the current language: the window's
    // title and the recipe column's header (text RecipeHeaderText).
    void showStateCaptions();
    void showRecipeHeader(int textNumber);
    int RecipeHeaderText = 23;  // "Recipe" until a calculation or a working mode names the column

    // Graphs: the curve graph on Picture1 and the hue circle on Picture2.
    void ZQ03C(int mode, const colour::Curve& curve, int colour, int style);
    void PPCCA();
    void PPCCB(int mode, float D, float& C, float H, int colour);

    // Handlers, each with the index of the control in its array.
    void Command1_Click(int index);
    void Label1_Click(int index);
    void Label2_Click(int index);
    void Label3_Click(int index);
    void Label4_Click(int index);
    void Label5_Click(int index);
    void Label6_Click(int index);
    void Label7_Click(int index);
    void Label8_Click(int index);
    void Label9_Click(int index);
    void Label10_Click(int index);
    void Label11_Click(int index);
    void Label12_Click(int index);
    void Label13_Click(int index);
    void Label14_Click(int index);
    void Label15_Click(int index);
    void Label16_Click(int index);
    void Label17_Click(int index);
    void Label18_Click(int index);
    void Label19_Click(int index);
    void Label20_Click(int index);
    void Label21_Click(int index);
    void Label22_Click(int index);
    void Label23_Click(int index);
    void Label24_Click(int index);
    void Label25_Click(int index);
    void Label26_Click(int index);
    void Label27_Click(int index);
    void Label28_Click(int index);
    void Label29_Click(int index);
    void Label30_Click(int index);
    void Label31_Click(int index);
    void Text1_GotFocus(int index);
    void Text1_LostFocus(int index);
    void Text1_KeyDown(int index, int keyCode, int shift);
    void Text1_KeyPress(int index, int& keyAscii);
    void Timer1_Timer();
    void Timer2_Timer();

protected:
    void closeEvent(QCloseEvent* e) override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

private:
    void wireHandlers();
    // Runs one step of the load; a step that fails is logged and skipped.
    void loadStep(const char* what, const std::function<void()>& step);
};

}  // namespace tinctor::mainwindow
