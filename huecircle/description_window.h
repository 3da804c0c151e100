#pragma once
// The colour description workbench DCH3131: the used and an adjusted recipe side by side as
// points of the hue diagram, moved by row steps, a percentage, a wanted total or depth
// difference or a click on the diagram (three dyes solved, the others kept), and handed back
// into the main window's grid on confirm. The arithmetic is engine/recipe_description; this
// class holds the controls and the handlers. Files: layout (description_window_layout.cpp),
// life cycle and handlers (description_window.cpp), the unfiled work and the hand-back
// (description_hand_over.cpp), the description routines (description_routines.cpp).
#include <QMouseEvent>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "colour/curve.h"
#include "engine/recipes/addition_search.h"
#include "engine/huecircle/recipe_description.h"
#include "huecircle/hue_diagram.h"
#include "platform/bounded.h"
#include "ui/colour_settings.h"
#include "ui/form.h"
#include "ui/own_job.h"
#include "ui/picture_box.h"
#include "ui/position_memory.h"
#include "ui/refusal_reason.h"

namespace tinctor::ui {
class Printer;
}

namespace tinctor::huecircle {

// The hue diagram's picture: remembers the pointer and reports a click.
class DiagramPicture : public ui::PictureBox {
public:
    using ui::PictureBox::PictureBox;
    std::function<void(float x, float y)> onClick;  // twips

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

class DCH3131 : public ui::Form {
    Q_OBJECT

public:
    DCH3131();

    ui::ButtonArray Command1{*this, "Command1"};
    ui::TextArray Text1{*this, "Text1"};
    ui::LabelArray Label1{*this, "Label1"}, Label2{*this, "Label2"}, Label6{*this, "Label6"},
        Label10{*this, "Label10"}, Label11{*this, "Label11"}, Label14{*this, "Label14"},
        Label15{*this, "Label15"}, Label16{*this, "Label16"}, Label18{*this, "Label18"}, Label9{*this, "Label9"},
        Label17{*this, "Label17"}, Label22{*this, "Label22"}, Label23{*this, "Label23"}, Label12{*this, "Label12"},
        Label13{*this, "Label13"}, Label24{*this, "Label24"}, Label7{*this, "Label7"}, Label3{*this, "Label3"},
        Label4{*this, "Label4"}, Label5{*this, "Label5"};
    DiagramPicture* Picture1 = nullptr;
    DiagramPicture* Picture2 = nullptr;  // the reflectance and K/S graph
    // The hue diagram as last drawn before its markers (redraws of the same drawing copy it).
    KeptWorkbenchDiagram KeptDiagram;

    // Window state (kept for the life of the window).
    colour::DiagramGeometry DiagramGeometry;
    int16_t DiagramKind = DiagramHexagon;
    int16_t FirstActivationDone = 0;
    // The illuminant and observer its figures are computed under (its own choice, D65 and 10
    // degrees at the first activation), put in force at the start of each of its handlers.
    ui::OwnColourSettings Own;
    // A demonstration recipe is on show: its standard, sample and recipe are the window's
    // own, never the job's (the main window keeps computing with the job's curves), and OK
    // hands nothing of it over.
    bool ShowsDemonstration = false;
    struct RecipeOnShow {
        colour::Curve standard, sample;
        platform::Bounded<std::string, 1, 9> names;
        platform::Bounded<float, 1, 9> concentrations, levelConcentrations, baseAmounts;
    };
    RecipeOnShow Demonstration;
    float AmountStep = 0.005f;
    float AbsorptionSwitch = 1;      // 1: the absorption multiplier is applied
    int16_t SiblingProgramFlag = 0;  // 1: "ZQ color" starts the second sibling program
    int16_t ListFontSize = 9;        // 9 or 12: the bracketing list's font and layout set
    int16_t PrintListFlag = 1;       // 1: LIST also prints, then confirms
    platform::Bounded<int16_t, 1, 9> RowLocks;
    int16_t ModeLabel = 0;
    int16_t DisplayModeLabel = 0;
    int16_t GramsMode = 1;
    float ClickedHue = colour::HueCircleNoResult;
    int16_t TriadRow = 0;
    int16_t YrbSource = 2;
    int16_t PickerPending = 0;
    float PointerX = 0, PointerY = 0;
    engine::DchPoint UsedPoint, AdjustedPoint;
    engine::DescriptionAmounts AdjustedAmounts;
    bool AdjustedDescribed = true;  // false while the adjusted column holds no recipe
    engine::DescriptionAmounts SolvedAmounts;  // the recipe a spectral page computed
    engine::RowYrbTable RowYrbTable;
    engine::TriadTable Triads;
    ui::WindowPosition Position{60, 15, ui::PositionRule::AlwaysSave};
    // Runs inside the display modes' busy stretch, where their spectral comparison runs.
    std::function<void()> DisplayModeSearch;

    // Handlers.
    void Command1_Click(int index);
    void Label1_Click(int index);
    void Label2_Click(int index);
    void Label10_Click(int index);
    void Label9_Click(int index);
    void Label17_Click(int index);
    void Label22_Click(int index);
    void Picture2_Click();
    void Text1_LostFocus(int index);
    void Picture1_Click();

    // Back from the dye picker (the activation that follows it).
    void takePickedDyes();

    // The description routines.
    void P7P7AA();
    void PRINT1();
    void M111M();
    void M333M();
    void clscls();
    // The bracketing trials around the adjusted point and their list (on paper too when a
    // printer is given).
    void M4444M(float D2, float C2, float H2);
    void LIST8(ui::Printer* printer);
    // The spectral pages: the triad solve and the engine's correction into the adjusted
    // recipe (mode 1 by colour difference, 0 by K/S; false when another search runs), and the
    // differences of a curve from the standard under six illuminants (column 0 or 1).
    void PRINT2();
    bool P98765(int16_t& mode);
    void DE666(int16_t column, const colour::Curve& curve);
    // The additions to a running bath from the dyed sample, and the predicted result's figures.
    void VRLADD1();
    void VRLADD0();
    engine::AdditionResult LastAddition;  // what the last addition search gave
    bool AdditionTableCache = true;       // the search keeps its tables for the run

    // Unfiled work: what OK would hand over (each row's code, used amount, adjusted amount and
    // addition, as the grid would take them) where it is neither what the main window's grid
    // holds of the same cells nor what the window made of the grid's recipe at its opening
    // (StartImage): a recipe moved by hand stays held whatever the main grid does meanwhile.
    // OK files it; "0" drops it (the adjusted column back to the used recipe).
    ui::WorkImage workToFile() const override;
    ui::WorkImage workOnFile() const override;
    QWidget* closeControl() override { return &Command1[0]; }
    // The image of the main window's grid: the same items, read from its cells.
    ui::WorkImage gridImage() const;
    ui::WorkImage StartImage;
    // A recipe the window computed itself (a display or addition mode, a triad row) is what a
    // hand move is measured against from then on.
    void noteComputed();
    // The adjusted column or the additions moved by hand and not handed over: a click that
    // computes them afresh is refused (true) while this holds.
    bool adjustedMovedByHand() const;
    bool refusedOverMovedRecipe(QWidget& source);
    // A typed number the box cannot hold (description_entries.h): refused, the box shows what it
    // showed as it was entered (true).
    bool entryRefused(int index);
    // An amount typed into box `index` of row `r`, which holds no dye: refused as entryRefused.
    bool amountWithoutDyeRefused(int index, int r);
    // Box `index` shows `before` again, in the refusal look until it is changed; `why` is logged.
    void refuseShowing(int index, const QString& before, ui::Reason why);
    std::map<int, QString> EnteredText;
    // The codes and used amounts (boxes 0 to 17) the display or addition mode last ran on.
    std::vector<QString> ModeInputs;
    std::vector<QString> modeInputs() const;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    // A language chosen while the window is open: its captions in that language at once.
    void languageChanged() override;
    // Shown again for another job: nothing of the last job's page stays.
    void startForNextJob() override;

private:
    // Runs a handler on the window's own job (ui/own_job.h), under its own settings and, while
    // a demonstration is on show, with the demonstration's curves and recipe in the shared
    // state, the job's put back after.
    void underOwnState(const std::function<void()>& handler);
    void underOwnSettingsAndRecipe(const std::function<void()>& handler);
    // The job's values the window computes from, taken at its opening.
    ui::OwnJob ownJob_;
    // Whether a click on Label2(index) computes the adjusted column afresh.
    static bool recomputesAdjusted(int label2Index);
    void activate();
    HueDiagram diagram();
    void firstActivation();
    void displayMode(int index);
    void additionMode();
    void chooseIlluminant(int index);
    void printList();
    void startSiblingProgram();
    bool loadPreset(int index, bool firstSeries);
    void adjustedFromUsedWhenEmpty();
    void showPercentages();
    void showPoint(int firstLabel, const engine::DchPoint& p);  // D, C, H into three labels
    void endWindow();
    // OK (and LIST with printing on, through `source`): the hand-back, refused while the main
    // window shows another job than the one the window was opened for, while a demonstration
    // recipe is on show, and without a colour number for the save that follows.
    void confirm(QWidget& source);
    bool confirmRefused(QWidget& source);
    // The hand-back itself: false when refused here (nothing handed over); a refusal of the
    // main window's throws, with nothing here changed. The close that follows it.
    bool handOver(QWidget& source);
    void closeAfterHandOver();
    // The grid's corrected recipe as the adjusted column, in adjust mode with one in the grid:
    // the window starts from the recipe the main window shows (a correction just confirmed
    // included). The figures of the window's own solve do not belong to it and are blanked.
    void startFromGridCorrection();
    // A drop over a moved grid: the recipe and mode handed over again as the adjust button hands
    // them (codes and amounts read from the grid now), before the window starts from them.
    void takeRecipeFromGrid();
    int16_t HandedMode = 1;  // the main window's working mode the window was opened in
    // The demonstration recipe clicked last: a refusal shown on another one goes.
    const QWidget* LastPresetClicked = nullptr;
    void toggleStartOption();
    void chooseOne(std::initializer_list<int> labels, int chosen, int onColour = 11, int offColour = 7);
    float boxValue(int index) const;
    void showMeasuredCurves();
    float percentScale();
    // The three rows the solves use: the chosen triad row's (rows 1-3 when none is chosen);
    // nullopt when its caption names no three rows.
    std::optional<engine::Triad> chosenTriad() const;
    // The code cells of the bracketing table marked by whether the rows' dyes have complete
    // hue-circle dye data.
    void markHueCircleData();
    // Runs a move of the adjusted recipe; a refused move leaves everything as it was.
    void moveAdjusted(const std::function<void()>& step);
    bool closing_ = false;
};

// An addition as percent of the used amount, at most 99.9; -1 (nothing shown) unless both are
// above 0.
float additionPercent(float used, float addition);

// The window's one instance (made on first use), for the program and the tests.
DCH3131* descriptionWindow();

}  // namespace tinctor::huecircle
