#pragma once
// The dye selection table DAT420: the dyes of one material as 4 pages of 138 rows ordered by
// hue wavelength, each with its swatch, hue wavelength, chroma and hue angle. Its opener
// chooses the mode through the shared values: marking the dyes of the matching run
// (UsedDyeIndex(0) = 1), ticking up to 24 dyes for a recipe (CandidateDyeHues(0) = 777), up
// to 150 candidates (-9), or browsing. Confirm hands the ticks back, END discards them; a
// 10 ms watch timer closes the table when another window asks.
#include <QString>
#include <cstdint>
#include <vector>

#include "dyedata/own_material.h"
#include "engine/dyes/dye_hue_list.h"
#include "platform/bounded.h"
#include "ui/caption_loader.h"
#include "ui/controls.h"
#include "ui/palette.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/position_memory.h"
#include "ui/timer.h"

namespace tinctor::dyedata {

inline constexpr int SelectionRows = 138;
inline constexpr int SelectionPages = 4;
inline constexpr int TickSlots = 150;
inline constexpr int RecipeTickSlots = 24;

// Palette colour n as a control's back colour.
inline void tableBack(QWidget& control, int colour) { ui::setBackColour(&control, ui::qb(colour)); }

class DAT420 : public ui::Form {
    Q_OBJECT

public:
    DAT420();

    enum class Mode { UsedDyeMarking, RecipePick, CandidatePick, Browse };
    // The mode of this moment, from the shared values.
    static Mode mode();

    ui::ButtonArray Command1{*this, "Command1"};  // 0 END, 1 confirm
    ui::LabelArray Label1{*this, "Label1"};  // rows: record number, tick or mark
    ui::LabelArray Label2{*this, "Label2"};  // rows: name on the swatch
    ui::LabelArray Label3{*this, "Label3"};  // rows: hue wavelength
    ui::LabelArray Label7{*this, "Label7"};  // rows: chroma
    ui::LabelArray Label8{*this, "Label8"};  // rows: hue angle
    ui::LabelArray Label4{*this, "Label4"};  // materials 1..26
    ui::LabelArray Label5{*this, "Label5"};  // switches, detail, count, headings, weight sets
    ui::LabelArray Label6{*this, "Label6"};  // pages 1..4
    ui::Timer Timer1{*this};

    // Window state.
    platform::Bounded<int16_t, 1, TickSlots> TickList;
    engine::DyeHueList List;
    int16_t FileOrder = 0;
    int16_t ClearArmed = 0;
    int16_t RangeArmed = 0;
    int16_t PreTickPending = 0;
    int16_t SavedWeightSet = 0;
    int CurrentPage = 0;
    // 0: the next activation is the first and initialises the table.
    int16_t DyeTableActivated = 0;
    ui::WindowPosition Position{60, 3, ui::PositionRule::AlwaysSave};
    // The material the table shows: its own, in force only while its steps run; 確認 hands it
    // over with the dyes.
    OwnMaterial Own;

    // Whether a row is ticked: ticks the confirm has not handed over.
    bool holdsTicks() const;

    // Handlers.
    void Command1_Click(int index);
    void Label1_Click(int index);
    void Label4_Click(int index);
    void Label5_Click(int index);
    void Label6_Click(int page);
    void Timer1_Timer();

    // Window procedures.
    void PRINT9();
    void PPEEZZ(int16_t n, int flag);
    void PPEEZZ24(int16_t n, int flag);
    void PZZZZPQ();
    void pvbvb();
    void closeWithEnd();
    void confirm();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

private:
    int slotsInUse() const;
    void toggleTick(int16_t n, int slotCount);
    void recolourRows();
    void allRowsBack(int colour);
    bool closingByHandler_ = false;
};

const std::vector<ui::ControlSpec>& dyeSelectionLayout();
const std::vector<ui::CaptionEntry>& dyeSelectionCaptions();
int dyeSelectionWidth();
int dyeSelectionHeight();

}  // namespace tinctor::dyedata
