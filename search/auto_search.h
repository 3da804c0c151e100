#pragma once
// The automatic combination search TO25: finds which dyes of the current material can make the
// standard. It ranks the stored dye-code sets ("組合"), and runs AUTO over every combination of
// the dyes picked in the dye table, the dye selection table or the matching run; the
// candidates are shown 25 to a page (curves, difference, dyes and concentrations), up to
// eight are picked, and "Ok 1" / "Ok 8" hand them to the main window. Its variables outlast
// closing, so reopening for the same standard shows the last results without searching again.
#include <array>
#include <cstdint>
#include <string>

#include "platform/bounded.h"
#include "ui/caption_loader.h"
#include "ui/colour_settings.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/picture_box.h"
#include "ui/position_memory.h"
#include "ui/timer.h"

namespace tinctor::search {

inline constexpr int AutoPictures = 25;
inline constexpr int AutoResultPages = 27;
inline constexpr int TablePages = 50;
inline constexpr int ShortRankingPages = 5;
inline constexpr int MaxPicks = 8;

class TO25 : public ui::Form {
    Q_OBJECT

public:
    TO25();

    ui::ButtonArray Command1{*this, "Command1"};
    ui::LabelArray Label1{*this, "Label1"};  // headings, counts, toggles
    ui::LabelArray Label2{*this, "Label2"};  // most dyes per combination
    ui::LabelArray Label3{*this, "Label3"};  // AUTO result pages
    ui::LabelArray Label4{*this, "Label4"};  // search limit
    ui::LabelArray Label5{*this, "Label5"};  // code-set table / ranking pages
    ui::LabelArray Label6{*this, "Label6"};  // fewest dyes per combination
    ui::LabelArray Label7{*this, "Label7"};  // short ranking pages
    ui::LabelArray Label8{*this, "Label8"};  // matching-run names to take
    std::array<ui::PictureBox*, AutoPictures> Picture1{};
    ui::Timer Timer1{*this};

    // Window variables: they keep their values while the window is closed.
    int16_t SearchActivated = 0;
    int16_t StopRequested = 0;
    int16_t SelectionPending = 0;
    int16_t AutoResultPage = 1;
    int16_t TablePage = 0;
    int16_t RankingPage = 0;
    int16_t SearchBusy = 0;
    float AutoStartTime = 0;
    int16_t SaveArmed = 0;
    int16_t RankedSetCount = 0;
    int16_t RankingMaxSlot = 0;
    int16_t RankedView = 0;
    float LastTick = -10;
    platform::Bounded<int16_t, 0, 25> PictureCombination;
    platform::Bounded<int16_t, 0, 24> AutoSelection;
    platform::Bounded<float, 0, 32> LastSearchStandard;
    // The combination list of the last AUTO run, kept from its generation: the result pages and
    // the picks read the run's combinations from it, and the list on disk is written again from
    // it whenever another writer replaced it.
    int16_t AutoFewest = 0, AutoMost = 0;
    std::string AutoListImage;  // the bytes of the list that run used
    bool AutoListKept = false;
    // The dyes of the last pick and the material each was found in, handed over by "Ok 1".
    platform::Bounded<std::string, 1, 9> PickedNames;
    platform::Bounded<int16_t, 1, 24> PickedMaterials;
    ui::WindowPosition Position{60, 8, ui::PositionRule::AlwaysSave};
    // The picks of this opening: the window's own until "Ok 1" hands the last one over or
    // "Ok 8" their count (the candidate list holds them).
    int16_t PickCount = 0;
    // The settings its searches are computed under (each dye row names its own material).
    ui::OwnColourSettings Own{6, 10, 0};

    // What "Ok 1" / "Ok 8" would hand over (the picks, the last pick's dyes with their
    // materials); the main window holds none of it until one of them is clicked.
    ui::WorkImage workToFile() const override;
    ui::WorkImage workOnFile() const override { return {}; }
    QWidget* closeControl() override { return &Command1[0]; }

    // Handlers.
    void Command1_Click(int index);
    void Label1_Click(int index);
    void Label2_Click(int index);
    void Label3_Click(int index);
    void Label4_Click(int index);
    void Label5_Click(int index);
    void Label6_Click(int index);
    void Label7_Click(int index);
    void Label8_Click(int index);
    void Picture1_Click(int index);
    void Timer1_Timer();
    // "Ok 1" and "Ok 8" enabled and coloured by the number of picks (the timer's look).
    void showPickButtons();

    // The searches and pages.
    void PPC5AUTO(int16_t mode, int16_t page);
    void vrl25(int16_t& accepted, int16_t& packed);
    void PP25PA(int16_t unused);
    // The curve of a candidate in picture `picture` (mode 2 or 3 draws), in QB colour `colour`.
    void ZQ03C(int picture, int mode, const platform::Bounded<float, 0, 31>& curve, int colour);
    void pvbvb();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void generateAndRun();
    void rankOrDrawSets(int16_t mode, int16_t page);
    void runAuto(int16_t& accepted, int16_t& packed);
    void drawAutoPage();
    bool generateList();
    // Record `record` of the run's combination list (blank past its end).
    std::string autoListRecord(int32_t record);
    int32_t autoListCount();
    void packSelection();
    void restoreAutoList();
    void autoAction();
    void rankingAction();
    void clearPictures();
    void closeWith(int how);  // 0 END, 1 "Ok 1", 8 "Ok 8"
    bool refuseWhileBusy(QWidget& control);
    void drawCandidate(int picture, int number, float difference, const platform::Bounded<float, 0, 31>& mixture,
                       const platform::Bounded<float, 0, 31>& standard, bool listByLevel);
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool closingByHandler_ = false;
};

const std::vector<ui::ControlSpec>& autoSearchLayout();
const std::vector<ui::CaptionEntry>& autoSearchCaptions();
int autoSearchWidth();
int autoSearchHeight();
// The place of picture i (0..24) in twips: five columns of five, down each column.
QRect autoPicturePlace(int index);

}  // namespace tinctor::search
