#pragma once
// The matching run VRL333: for the current standard it tries every three-dye combination of
// one material (or of the dyes ticked in the dye table), shows the fitting ones 49 to a page
// (the refined recipe's curve against the standard's, the score, the peak difference, the
// dyes and their amounts), and hands one combination to the main window ("ok 1") or up to
// eight to the metamerism-index list ("ok 8"). Opened from the automatic search, it leaves
// the dye names of its best results there and closes itself. Its variables outlast closing:
// reopening for the standard last matched shows the stored results without a new search.
#include <array>
#include <cstdint>
#include <string>

#include "colour/curve.h"
#include "ui/caption_loader.h"
#include "ui/colour_settings.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/picture_box.h"
#include "ui/position_memory.h"
#include "ui/timer.h"

namespace tinctor::search {

inline constexpr int MatchPictures = 49;
inline constexpr int MatchPages = 42;
inline constexpr int MatchMaterials = 26;
inline constexpr int MatchMaxPicks = 8;

class VRL333 : public ui::Form {
    Q_OBJECT

public:
    VRL333();

    ui::ButtonArray Command1{*this, "Command1"};  // END, VRL, ok 8, ok 1, 代碼, CLS
    ui::LabelArray Label1{*this, "Label1"};       // materials 1..26
    ui::LabelArray Label2{*this, "Label2"};       // their named dyes
    ui::LabelArray Label3{*this, "Label3"};       // wavelengths
    ui::LabelArray Label4{*this, "Label4"};       // the standard's reflectance
    ui::LabelArray Label5{*this, "Label5"};       // reference depth, run counts, switches
    ui::LabelArray Label8{*this, "Label8"};       // result pages 1..42
    ui::LabelArray Label9{*this, "Label9"};       // least hue-point difference of paired dyes
    std::array<ui::PictureBox*, MatchPictures> Picture1{};
    ui::Timer Timer1{*this};

    // Window variables: they keep their values while the window is closed. The score mode, the
    // hue-point limit and the run flags, which the search reads as it goes, are the engine's
    // matchRunWindow().
    int16_t PeakFilter = 0;
    int16_t CurrentPage = 0;
    int32_t SelectedResult = 0;  // record of the result last clicked, 0 none
    // The picks made in this opening: the window's own until "ok 8" hands their count over (the
    // candidate list holds their records) or "ok 1" the last one.
    int16_t PickCount = 0;
    // The settings the run and its pages are computed under; the material is the one clicked
    // here, which chooses what the run goes over and nothing outside the window.
    ui::OwnColourSettings Own;
    int16_t RunStarted = 0;
    int16_t ResultsShown = 0;
    int16_t FirstActivationDone = 0;
    int16_t CloseWhenIdle = 0;
    float LastTick = 0;
    ui::WindowPosition Position{60, 5, ui::PositionRule::AlwaysSave};

    // Handlers.
    void Command1_Click(int index);
    void Label1_Click(int index);
    void Label5_Click(int index);
    void Label8_Click(int index);
    void Label9_Click(int index);
    void Picture1_Click(int index);
    void Timer1_Timer();
    void showPickButtons();

    // Material buttons with their dye counts, the standard's row, the reference depth.
    void PRINT1();
    // The search over CandidateDyeList (the engine's run, with this window's labels).
    void VRLPRINT();
    // Draws result page `page` (1..42) into the 49 pictures.
    void VRLPRINT2(int16_t page);
    // The window's curve plot: dashed, without frame or grid, in palette colour `colour`.
    void ZQ03C(int picture, int mode, const colour::Curve& curve, int colour);
    void pvbvb();

    // A page is being drawn (its solver lets events through).
    bool drawingPage() const { return drawingPage_; }

    // What "ok 1" / "ok 8" would hand over: the picks and the result last picked; the main
    // window holds none of them until a confirm.
    ui::WorkImage workToFile() const override;
    ui::WorkImage workOnFile() const override { return {}; }
    QWidget* closeControl() override { return &Command1[0]; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

private:
    void clearPictures();
    void handBack();          // restores the main window when the main window opened this one
    void closeWindow(bool savePosition);
    void deleteCandidateList();
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool drawingPage_ = false;
    bool stopPage_ = false;     // END while a page is drawn: the page ends early ...
    bool endAfterPage_ = false; // ... and END acts after it
    bool closingByHandler_ = false;
};

const std::vector<ui::ControlSpec>& matchingRunLayout();
const std::vector<ui::CaptionEntry>& matchingRunCaptions();
int matchingRunWidth();
int matchingRunHeight();
// The place of picture i (0..48) in twips: seven columns of seven, down each column.
QRect matchPicturePlace(int index);

}  // namespace tinctor::search
