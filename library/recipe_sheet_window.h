#pragma once
// The recipe sheet window LIST9: shows one of six layout profiles in its entry boxes and
// switches, loads, edits, saves and copies them, and lays out recipe sheets on Picture1
// (printed through the system's printer by LIST while printer output is on). The profile's
// records are the engine's (engine/layout_profile.h); the layout is recipe_sheet_layout.cpp.
#include <QRectF>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/jobs/job_sheet.h"
#include "engine/jobs/layout_profile.h"
#include "library/job_sheet_cache.h"
#include "ui/colour_settings.h"
#include "ui/form.h"
#include "colour/curve.h"
#include "ui/draw_record.h"
#include "ui/picture_box.h"
#include "ui/printer.h"

namespace tinctor::library {

struct MiListSnapshot;

inline constexpr const char* SheetAccessCode = "4172039586*";
// A layout record keeps 20 characters; a column of the recipe table is at most 255 wide.
inline constexpr std::size_t LayoutRecordWidth = 20;
inline constexpr int MostTableColumnWidth = 255;
// The way out the held note names: "a click on the profile drops the edits".
inline constexpr int ProfileDropText = 3570;

// Whether layout box `index` (1..84) takes the trimmed text `text`: a text box a text its record
// keeps whole, a number box a number (rounded) of 16 bits and not below 0 (the sheet shift,
// boxes 61 and 62, may be), a column width at most 255.
bool layoutEntryTaken(int index, const std::string& text);

// The settings a sheet's figures are computed under: D65 and the observer in force, as the main
// window computes its own (the sheet puts them in force only while it computes).
ui::OwnColourSettings sheetSettings();

// The size a text of the sheet is printed at: 0 gives 9 points, and no size passes the
// largest one a surface is asked for.
int printedTextSize(int size);

class LIST9 : public ui::Form {
    Q_OBJECT

public:
    LIST9();
    ~LIST9() override;

    ui::ButtonArray Command1{*this, "Command1"};
    ui::TextArray Text1{*this, "Text1"};
    ui::LabelArray Label1{*this, "Label1"}, Label2{*this, "Label2"}, Label3{*this, "Label3"},
        Label4{*this, "Label4"}, Label5{*this, "Label5"}, Label6{*this, "Label6"}, Label7{*this, "Label7"},
        Label8{*this, "Label8"}, Label9{*this, "Label9"}, Label10{*this, "Label10"}, Label11{*this, "Label11"},
        Label12{*this, "Label12"}, Label13{*this, "Label13"}, Label14{*this, "Label14"},
        Label15{*this, "Label15"}, Label16{*this, "Label16"};
    ui::PictureBox* Picture1 = nullptr;

    // Window state.
    int16_t CurrentProfileFile = engine::FirstLayoutProfileFile;
    int16_t PrinterOutput = 0;
    int16_t GraphOn = 0;
    int16_t LabDiagramOn = 0;
    std::array<int16_t, 21> FieldFlags{};
    std::array<int16_t, 7> IlluminantFlags{};
    engine::SheetOptions SheetOptions{};
    int16_t ProfileCopyMode = 0;
    int16_t ListActivated = 0;
    int32_t PictureShift = 0;
    std::string FocusText;

    // The profile's unfiled edits, derived: what SAVE would write (every box's text, the
    // switches and options) beside what the profile file holds, a default the drawing put into
    // a box counting as the file's own value. END is refused while they differ (the title bar
    // names the first edit and the way out: a click on a profile button loads it from its file
    // and drops them), and so is a change of the main window's job.
    ui::WorkImage workToFile() const override;
    ui::WorkImage workOnFile() const override;
    std::string heldBecause() const override;
    QWidget* closeControl() override { return &Command1[0]; }
    // A box the drawing filled with its default: the text it replaced and the default.
    struct DrawnDefault {
        std::string replaced, shown;
    };
    std::array<std::optional<DrawnDefault>, engine::LayoutBoxCount + 1> DrawnDefaults{};
    // Shows the drawing's default `text` in box i, noting what it replaced.
    void showDrawnDefault(int i, const std::string& text);
    bool ProfileLoaded = false;  // a profile was loaded into the boxes this opening
    // The sheets show the job on display (the candidates of its standard, or the job itself
    // with no bookmark): their LIST is refused once another job is on display. Sheets of
    // bookmarked jobs name their own jobs.
    bool ShowsTheJobOnDisplay = false;

    // Handlers.
    void Command1_Click(int index);
    void Label13_Click(int k);
    void Label1_Click(int index);
    void Label11_Click(int index);
    void Label12_Click(int index);
    void Label5_Click(int index);
    void Picture1_Click();
    void Text1_GotFocus(int index);
    void Text1_LostFocus(int index);

    // The sheet's drawing primitives: on Picture1 and, during a LIST with printer output on,
    // the same on the printer (recipe_sheet_rendering.cpp).
    void printOneText(const std::string& text, double x, double y, int size);
    void print3();
    // One text of a printable field as it is to be printed (field coordinates, before the shift).
    struct FieldText {
        std::string text;
        double x = 0, y = 0;
        int size = 0;
    };
    // The texts of field k; the illuminant table (10) with its heading on a line of its own
    // above the first illuminant, or without it, the first illuminant at the field's place.
    std::vector<FieldText> fieldTexts(int k, bool illuminantHeading);
    // Where a text printed at (x, y) in `size` stands on the sheet (the shift added).
    QRectF sheetTextArea(const std::string& text, double x, double y, int size);
    // The areas the sheet being drawn has inked so far (texts, the graph's frame, the CIELAB
    // diagram): the fields printed last keep clear of them. Emptied after each sheet's fields.
    std::vector<QRectF> SheetInk;
    // `paperStyle`: the curve's line on paper, solid or dashed (black either way).
    void ZQ03C(int mode, const colour::Curve& curve, int& colour, int lineStyle, int paperStyle = ui::DrawSolid);
    void print4(int16_t& mode);
    // The sheet's evaluations (recipe_sheet_evaluation.cpp).
    void DE666B();
    void print5(const colour::Curve& standard, const colour::Curve& sample);
    colour::Curve SheetStandardCurve{}, SheetSampleCurve{};
    void LINE1(int16_t mode, int32_t originX, int32_t originY, float dL, float da, float db);
    // One sheet at the profile's shift, and one at the current SheetShiftX/Y.
    void drawSheet();
    void drawSheetAtShift();
    // The candidate sheets of an "AA" request, one for each filled print slot, the slot
    // preview, and the recipe table and graph figures of a sheet (recipe_sheet_candidates.cpp).
    void P8888L();
    void Label6_Click(int index);
    void getlist(int16_t row, int16_t mode);
    void PRINT1();
    void PRINT2();
    // The place of the sheet after sheet number `count` of a page (sheet_placement.cpp).
    void moveToNextSheet(int count, int perRow, int right, int down);
    // Before the first sheet of a row after the page's first: a row that would pass the
    // paper's bottom starts a new paper page at the first row's shift `firstRowY`. The screen
    // keeps its placing; PaperShiftY is what the paper adds to every y of the screen.
    void placeRowOnPaper(float firstRowY, int down);
    float PaperShiftY = 0;
    // Runs after each sheet of a drawing (tests: an event arriving while a page is drawn).
    std::function<void()> sheetDrawn;
    int16_t GraphX = 0, GraphY = 0;
    float SheetShiftX = 0, SheetShiftY = 0;
    // The printer of the LIST in progress (none between LISTs), and the file it printed last.
    ui::Printer* printer = nullptr;
    QString lastPrintTarget;
    // When set, picture and printer note their operations here (tests).
    ui::DrawRecord* pictureRecord = nullptr;
    ui::DrawRecord* printerRecord = nullptr;

    // Loads the profile in use into the boxes and switches.
    void GETPPP();
    // Draws the sheets the request asks for (LIST without ending the printer document).
    void drawRequestedSheets();
    // LIST: the sheets, printed as one document while printer output is on.
    void printSheets();
    void pvbvb();

    // The job sheet page of a "BB" request and its parts (recipe_sheet_job_sheet.cpp).
    void PRINT000();
    // Loads one reference (in `book`, the book in force when empty) into the labels and the
    // shared curves; false when nothing was loaded.
    bool print888(int32_t record, int16_t round, const std::string& monthId, const std::string& book = {});
    void showJobSheetCost(const engine::JobRecord& job);
    void Label14_Click(int i);
    void Label15_Click(int i);
    void Label16_Click(int i);
    std::array<std::string, 8> JobSheetBooks;  // the book of each reference in Label14-16
    engine::JobSheetRecords JobSheetLoaded;    // what print888 read last
    JobSheetCache JobSheets;
    bool JobSheetRecompute = false;  // the next page computes every sheet afresh (LIST, first activation)
    int JobSheetComputations = 0;    // sheets computed rather than taken from the cache (tests)
    // Puts a sheet's kept content back into the labels and the evaluation, and draws one job
    // sheet at the current shift from the labels as they stand.
    void showJobSheetContent(const JobSheetContent& content);
    void drawJobSheet(bool measured);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    // The field names and captions in the new language, and the sheets drawn with them.
    void languageChanged() override;

private:
    // The curve of the graph in `paperArea` on the printer as a dashed black line.
    void dashOnPaper(const colour::Curve& curve, const QRectF& paperArea);
    void showOptions();
    void showSwitches();
    engine::LayoutProfile editedProfile() const;
    // A layout number of box i; below `least` (or above `most`) the default is written back.
    int16_t layoutDefault(int i, int least, int most, int fallback);
    void connectJobSheet();
    std::vector<QWidget*> jobSheetLabels() const;
    // A reference's sheet content, computed or from the cache: 0 no sheet, 1 forecast, 2 measured.
    int jobSheetContent(const engine::JobReference& reference, bool recompute);
    void showJobReference(int i);
};

}  // namespace tinctor::library
