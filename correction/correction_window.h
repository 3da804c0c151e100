#pragma once
// The correction window KSSKSS: a dyed sample against its standard, corrections by hand or by
// the automatic search, the predicted result after every change, and on confirm the curves,
// the recipe, the corrected recipe and the additions back into the main window's grid. Its
// arithmetic is the engine's (engine/correction_model.h, correction_search.h); this class
// holds the controls and the handlers. Files: layout (correction_window_layout.cpp), life
// cycle and hand-back (correction_window.cpp), handlers (correction_handlers.cpp), displays
// and the search's window side (correction_display.cpp).
#include <QMouseEvent>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/recipes/correction_model.h"
#include "engine/recipes/correction_search.h"
#include "platform/bounded.h"
#include "ui/colour_settings.h"
#include "ui/form.h"
#include "ui/hue_circle.h"
#include "ui/own_job.h"
#include "ui/picture_box.h"
#include "ui/position_memory.h"

namespace tinctor::correction {

// A picture of the window that can be clicked (the curve plot stops the fine search).
class ClickablePicture : public ui::PictureBox {
public:
    using ui::PictureBox::PictureBox;
    std::function<void()> onClick;
    std::function<void(double x)> onMove;  // x in twips

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
};

class KSSKSS : public ui::Form {
    Q_OBJECT

public:
    KSSKSS();
    ~KSSKSS() override;

    ui::ButtonArray Command1{*this, "Command1"};
    ui::TextArray Text1{*this, "Text1"};
    ui::LabelArray Label1{*this, "Label1"}, Label2{*this, "Label2"}, Label3{*this, "Label3"},
        Label4{*this, "Label4"}, Label5{*this, "Label5"}, Label6{*this, "Label6"}, Label7{*this, "Label7"},
        Label8{*this, "Label8"}, Label9{*this, "Label9"}, Label10{*this, "Label10"}, Label11{*this, "Label11"},
        Label12{*this, "Label12"}, Label13{*this, "Label13"}, Label14{*this, "Label14"},
        Label15{*this, "Label15"}, Label16{*this, "Label16"}, Label17{*this, "Label17"},
        Label18{*this, "Label18"}, Label19{*this, "Label19"};
    std::array<ClickablePicture*, 3> Picture1{};  // curve plot, CIELAB diagram, hue circle

    // The model shared with the engine's evaluation and search.
    engine::CorrectionModel m;

    // Window variables.
    int16_t CorrectionListPage = 0;
    int32_t SelectedDye = 0;
    int16_t CorrectionInitialised = 0;
    int16_t SelectionPickPending = 0;
    int16_t SelectedSlot = 0;
    int16_t SaveArmed = 0;
    int16_t LevelPickMode = 0;
    int16_t ClearMode = 0;
    int16_t ListPickMode = 0;
    std::string FocusText;
    double SearchSeconds = 0;
    ui::WindowPosition Position{60, 2, ui::PositionRule::AlwaysSave};
    // The hue circle's centre and radius, kept by PPCCA for the markers; its side in twips.
    ui::CircleGeometry CircleGeometry;
    static constexpr int HueCircleSide = 5170;
    static inline const QColor ConfirmColour{0, 255, 0};
    // Replaceable clock of the search time display (seconds).
    std::function<double()> Clock;

    // Handlers.
    void Command1_Click(int index);
    void Label1_Click(int index);
    void Label2_Click(int index);
    void Label5_Click(int index);
    void Label6_Click(int index);
    void Label8_Click(int index);
    void Label11_Click(int index);
    void Label12_Click(int index);
    void Label13_Click(int index);
    void Label15_Click(int index);
    void Label17_Click(int index);
    void Label19_Click(int index);
    void Text1_GotFocus(int index);
    void Text1_LostFocus(int index);
    void Picture1_Click(int index);
    // The wavelength under the mouse over the curve plot (x in twips of the picture).
    void Picture1_MouseMove(int index, double x);

    // Evaluation with its displays, the search, the recipes, the hand-back.
    void P1111();
    void P3333();
    void P0000();
    void R99RPP();
    void TOSAVE1();
    void P4444(int level);
    void P31P31();

    // Displays of the window (curve plot, dye list, level table, hue circle, diagram).
    void ZQ03C(int mode, const colour::Curve& curve, int colour, int style);
    void PRINT111();
    void PRINT1(int32_t dye);
    void PRINT2(int level);
    void print3();
    void PPCCA();
    void PPCCB(int mode, float chroma, float hue, int colour);
    void LINE1(float dL, float da, float db, int number);
    void PRINTDE();
    void pvbvb();
    bool kk28ss(int mode);

    // Unfiled work, derived: workToFile() is what confirm would hand the main window now (the
    // codes, the amounts it writes as the recipe, the corrected amounts of the rows corrected,
    // the two curves); workOnFile() what the main window holds of the same items (its grid's
    // cells, read through the grid writer, and the curves it handed in). A "+" not confirmed, a
    // search's result, a typed code or amount, a dropped dyed sample or a take from the record
    // table is work until confirm hands it over or CLS drops it; END, the frame close and the
    // main window's job routes are refused meanwhile.
    ui::WorkImage workToFile() const override;
    ui::WorkImage workOnFile() const override;
    QWidget* closeControl() override { return &Command1[0]; }

    // The job as the main window handed it in at this opening: the curves, the codes and the
    // dyed amounts of its rows. CLS goes back to it.
    struct HandIn {
        colour::Curve standard, sample;
        platform::Bounded<std::string, 1, 9> codes;
        platform::Bounded<float, 1, 9> dyed;
        int16_t material = 1;  // in force at the hand-in: the material of its rows without their own
    };
    HandIn JobHandIn;
    // The used rows (code or dyed amount) the user typed in this opening: the only dyed codes
    // and amounts a confirm over a dyed job may change.
    std::array<bool, 10> UsedRowTyped{};
    // The material each row's dye is looked up in: as handed in, or the window's own when its
    // code was typed here. Only a confirm hands it over, with the dye.
    std::array<int16_t, 10> RowMaterials{};
    // The illuminant, observer and material this window's figures are computed under.
    ui::OwnColourSettings Own{6, 10, 1};

    // The job's working values the window computes from (its curves and K/S, the recipe rows,
    // the dyes' unit K/S and levels), kept after every handler: once the main window shows
    // another job or grid, every handler and activation of the window, and of its record table,
    // runs with them in force and puts the main window's back after it, so that nothing the
    // main window shows later enters the window's figures.
    void onOwnJob(const std::function<void()>& handler);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    // A language chosen while the window is open: its captions in that language at once.
    void languageChanged() override { pvbvb(); }
    void startForNextJob() override;

private:
    friend class WindowHooks;
    void closeWindow();
    void endEffects();
    void firstActivation();
    void activate();
    // Set up from the job on display, as at a first opening.
    void startAfresh();
    // The rows and curves of the hand-in put on the window, evaluated with no correction.
    void takeUpHandIn();
    // CLS: back to the job as it was handed in (a take, typed rows and corrections go).
    void dropWork();
    void takeUpRecordTable();
    void showMultiplier();
    void showSlotFromLevel(int slot);
    void selectSlot(int index, bool evaluate);
    void clearSlot(int index);
    void showFigures();
    void printPlotFigures(float shape, float line);
    void toggleLook(int16_t& mode, QWidget& label, int onColour);
    float usedAmount(int slot) const;
    // The slot shows a correction of its own (the window's work until confirm).
    bool corrected(int slot) const;
    void markHues(const colour::Curve& predicted);
    // The settings of this window put in force before one of its handlers computes.
    void applyOwnSettings();
    // Its handlers compute under its own illuminant, observer and material, and leave none of them.
    const ui::OwnColourSettings* keptColourSettings() const override { return &Own; }
    // An entry that cannot be what its box holds: the box shows what it showed and the refusal.
    void refuseEntry(int index, int reasonText);
    // Set while "new" in clear mode clears all nine slots: they are evaluated once at the end.
    bool clearingAll_ = false;
    // Set while the window puts texts in its own boxes (no typing of the user's).
    bool handedIn_ = false;
    // What the last confirm handed over: the main window may keep its dyed cells as they were.
    ui::WorkImage handed_;
    // The window's job values (ui/own_job.h).
    ui::OwnJob ownJob_;
};

// Runs `handler` on the correction window's job while that window works on one (its record
// table's handlers), otherwise as it stands.
void onCorrectionJob(const std::function<void()>& handler);

// Registers "KSSKSS" and its reflectance record table "CIERRR" with the window registry.
void registerCorrectionWindows();
// The window's one instance (made on first use), for the program and the tests.
KSSKSS* correctionWindow();
void releaseCorrectionWindows();

}  // namespace tinctor::correction
