#pragma once
// The recipe workbench SWAP9: the received recipe (column A) turned into a working recipe of
// other dyes (column B) by the engine's solve (engine/conversion_solve.h), substitutes ranked
// for a row, and on confirm column B into the main window's grid. This class holds the
// controls and the handlers. Files: layout (recipe_workbench_layout.cpp), life cycle and
// hand-back (recipe_workbench.cpp), handlers (workbench_handlers.cpp), the solve's window side
// (workbench_solve.cpp), the substitute list (substitute_list.cpp), the description panel
// (workbench_description.cpp), the shot panel (workbench_shots.cpp), the hue circle
// (workbench_hue_circle.cpp).
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/recipes/conversion_solve.h"
#include "engine/huecircle/adjustment_steps.h"
#include "engine/huecircle/shot_pattern.h"
#include "engine/recipes/substitute_dyes.h"
#include "engine/huecircle/workbench_description.h"
#include "platform/bounded.h"
#include "ui/colour_settings.h"
#include "ui/form.h"
#include "ui/hue_circle.h"
#include "ui/own_job.h"
#include "ui/picture_box.h"
#include "ui/timer.h"
#include "ui/position_memory.h"
#include "ui/refusal_reason.h"

namespace tinctor::conversion {

// The swatch of a substitute's level in the list (grey with black text when it has none).
struct SubstituteSwatch {
    int16_t red = 192, green = 192, blue = 192, text = 0;
};

class SWAP9 : public ui::Form {
    Q_OBJECT

public:
    SWAP9();
    ~SWAP9() override;

    ui::ButtonArray Command1{*this, "Command1"};
    ui::TextArray Text1{*this, "Text1"};
    ui::LabelArray Label1{*this, "Label1"}, Label2{*this, "Label2"}, Label3{*this, "Label3"},
        Label4{*this, "Label4"}, Label5{*this, "Label5"}, Label6{*this, "Label6"}, Label7{*this, "Label7"},
        Label8{*this, "Label8"}, Label9{*this, "Label9"}, Label12{*this, "Label12"}, Label15{*this, "Label15"},
        Label16{*this, "Label16"}, Label17{*this, "Label17"}, Label10{*this, "Label10"},
        Label19{*this, "Label19"}, Label11{*this, "Label11"}, Label13{*this, "Label13"}, Label14{*this, "Label14"};
    std::array<ui::PictureBox*, 2> Picture1{};  // K/S plot, hue circle

    // The two-column model and the solve's figures.
    engine::ConversionModel m;

    // Window variables.
    int16_t WorkbenchInitialised = 0;
    int16_t PickerTarget = 0;
    int16_t SubstituteRow = 0;
    int16_t PickedSubstitute = 0;
    platform::Bounded<int16_t, 0, 48> SubstituteRecords;
    void clearSubstitutes();  // the list empty, nothing chosen from it
    ui::WindowPosition Position{60, 6, ui::PositionRule::AlwaysSave};
    ui::CircleGeometry HueCircleGeometry;  // centre coordinate, radius (twips of Picture1(1))

    // The description panel: column A as loaded, the received recipe's point and the moved one.
    engine::LoadedRecipe Loaded;
    engine::DchPoint StartPoint, MovedPoint;
    // The description panel's adjusted amount of row `row`: the value kept, `shown` its display
    // (a rounded figure, "-" or empty). What the panel steps, computes with and hands over is the
    // value, never the display.
    void showPanelAmount(int row, float value, const std::string& shown);
    engine::YrbStrengths StartStrengths, AdjustedStrengths;
    float StartStrengthSum = 0, MovedStrengthSum = 0;
    colour::KsCurve AdjustedKs{};
    float NormalizingFactor = 0;
    float AdjustStep = 0.1f;
    float LastMouseX = 0, LastMouseY = 0;  // twips of the picture last moved over
    // How the description's line search and the shot rebuild let events through (tests
    // click from here).
    std::function<void()> pumpEvents = [] { ui::doEvents(); };

    // The shot panel: radius, layer counts (1 upper, 2 middle, 3 lower) and the last pattern.
    float ShotRadius = 0.3f;
    std::array<int16_t, 4> ShotCounts{0, 0, 6, 0};
    engine::ShotPattern Shots;

    // The settings its figures are computed under: D65 and 10 degrees, and the material chosen
    // with its material labels (the main window's at the first activation). Put in force at
    // the start of each of its handlers; the main window's come back after each.
    ui::OwnColourSettings Own;

    // Unfiled work: what its two confirms would hand over (column B's codes with their amounts,
    // the description panel's adjusted amounts), each once the colourist changed it from what
    // the window made of the handed-over recipe, where the main window's grid does not hold it. END and the frame close are refused while it is held, and so are the
    // clicks that would replace it without a choice of the colourist's (another material,
    // column B from column A); the clearing buttons ("清除", "Cls") drop it as their captions say.
    ui::WorkImage workToFile() const override;
    ui::WorkImage workOnFile() const override;
    ui::WorkImage gridImage() const;
    ui::WorkImage gridHoldsOf(const ui::WorkImage& work) const;  // the grid's values of its items
    std::string heldBecause() const override;
    // A refused close shows on the confirm that would hand the recipe over: END itself is
    // magenta by design, where the refusal colour would not be seen.
    QWidget* closeControl() override { return &Command1[1]; }

    // Handlers.
    void Command1_Click(int index);
    void Label1_Click(int index);
    void Label2_Click(int index);
    void Label3_Click(int index);
    void Label4_Click(int index);
    void Label6_Click(int index);
    void Label15_Click(int index);
    void Text1_GotFocus(int index);
    void Text1_KeyPress(int index, int& keyAscii);
    void Text1_LostFocus(int index);
    void Label17_Click(int index);
    void Picture1_MouseMove(int index, float x, float y);
    void Picture1_Click(int index);

    // The adjustment by colour description: start, load column A, describe the adjusted
    // amounts, move by total difference, show the move, target strengths, three-dye solve.
    void m001();
    void p66666();
    void YRBJJJ();
    void M000();
    void M002();
    void M003();
    void M004(float yellowTarget, float redTarget, float blueTarget);
    void Label14_Click(int index);
    // The shot panel: rebuild from column A, targets and solves, one shot's solve, the dots.
    void p6699A();
    void P6699C();
    void M004B(float yellowTarget, float redTarget, float blueTarget, int shot);
    void P8888A8(float hue, float chroma, float offset);

    // Column A, the two solves, the substitute list, the displays.
    void PRINT1();
    void P3333W();
    void P3333();
    void print5(int16_t material, std::string name);
    void ZQ03C(int picture, int mode, const colour::Curve& curve, int colour, int width);
    // The hue circle on Picture1(1) with its centre disc, and a colour marked on it by a ring of
    // chroma C (percent of the radius) and a spoke at hue H; mode 0 redraws the circle first.
    void PPCCA();
    void PPCCB(int mode, float C, float H, int colour);
    void GET111();
    void pvbvb();
    bool kk28ss(int mode);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    // Every handler runs on the window's own job (ui/own_job.h) under its own settings.
    void underOwnSettings(const std::function<void()>& handler);
    // Open beside the main window, it follows the main window's language switch.
    void languageChanged() override { pvbvb(); }

private:
    // Opened for a job (at load): the window as at its first opening, nothing of the last job.
    void startOfJob();
    void firstActivation();
    void pickUp();
    void confirm();
    // The description panel's 確認: its adjusted amounts as the job's corrected recipe.
    void confirmPanel();
    // Whether column B hands over any amount (a code with an amount above 0).
    bool columnBSendsAmount() const;
    // The two works: column B changed from what the opening solved, the panel's amounts moved
    // from where it started (the opening, Restore).
    bool columnBHeld() const;
    bool panelHeld() const;
    // A confirm refused while the other confirm's work is held (true): column B's (`columnB`)
    // over the panel's moved amounts, the panel's over column B's recipe.
    bool refusedOverOtherWork(QWidget& confirmControl, bool columnB);
    ui::WorkImage columnBImage() const;
    ui::WorkImage panelImage() const;
    // A typed amount, total, depth or hue the box cannot hold: refused, the box shows what it
    // showed before (true).
    bool entryRefused(int index);
    void refuseEntry(int index, std::string before, ui::Reason why);  // the box shows `before` again, refused
    std::array<std::string, 40> ShownEntry{};
    void closeWindow(bool savePosition);
    // A drop ("Clear", "Cls"): the window as at its opening, on the main window's recipe as it
    // stands now (as handed at the opening while another job is on display), under its own
    // settings; nothing of the work dropped (columns, panel, substitutes, plots) stays on show.
    void startAgainFromGrid();
    // The drop of a window opened with no job handed to it: its columns emptied.
    void clearAll();
    void clearColumnB();
    engine::ConversionRows readRows() const;
    void solve(engine::SolveEntry entry);
    void showColumnA();
    void showAccepted(engine::SolveEntry entry);
    void plotCurves(int receivedWidth);
    void showFigures(const engine::ConversionRows& rows, engine::SolveEntry entry);
    SubstituteSwatch swatchOf(int32_t levelRecord);
    void showSubstitute(int position, const std::string& name, float score, const SubstituteSwatch& swatch);
    void descriptionButton(int index);
    void chooseShotLayer(int index);
    void chooseShotRadius(int index);
    void adjustRow(int row, engine::StepSign sign);
    void showPoint(int firstLabel, const engine::DchPoint& point);
    void showAdjustedAmounts(const engine::RowAmounts& amounts);
    // The panel back to the amounts it started from at the first activation.
    void restoreStartPanel();
    engine::RowAmounts adjustedAmounts() const { return panelAmounts_; }
    bool refuseWhileBusy(QWidget& control);
    bool closing_ = false;
    // What the window made of the handed-over recipe at its first activation (column B, the
    // panel as Restore leaves it too), and the hand-over's mode then (the grid cell column B's
    // amounts go to).
    ui::WorkImage startColumnB_;
    std::array<std::string, 9> startPanel_{};
    engine::RowAmounts panelAmounts_{}, startPanelAmounts_{};
    int16_t openedMode_ = 0;
    int16_t handedMaterial_ = 0;  // the material a confirm handed over with column B
    // The job's curves and recipe the window computes from, taken at its opening.
    ui::OwnJob ownJob_;
};

// Registers "SWAP9" with the window registry.
void registerConversionWindows();
// The window's one instance (made on first use), for the program and the tests.
SWAP9* recipeWorkbench();
void releaseConversionWindows();

}  // namespace tinctor::conversion
