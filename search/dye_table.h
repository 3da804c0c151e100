#pragma once
// The dye table TO25B of the recipe search: the dyes of one material in 12 pages of 112 rows
// with their swatches; 24 pick slots that a click on a row fills; the number of combinations
// the picks give under the fewest and most dyes per combination; 24 stored pick sets; the
// combination limits shared with the automatic combination search; and the best dyes of the
// matching run taken into the slots. The picks are the table's own until "確認" hands them over
// through the shared selection (END and the frame drop them); it works on the main window's job.
#include <QString>
#include <functional>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/dyes/dye_maintenance.h"
#include "platform/bounded.h"
#include "ui/caption_loader.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/refusal_reason.h"
#include "ui/layout.h"
#include "ui/palette.h"
#include "ui/position_memory.h"

namespace tinctor::search {

inline constexpr int ListRowsPerPage = 112;
inline constexpr int ListColumnRows = 28;
inline constexpr int ListPageCount = 12;
inline constexpr int Slots = 24;

class TO25B : public ui::Form {
    Q_OBJECT

public:
    TO25B();

    ui::ButtonArray Command1{*this, "Command1"};  // END, confirm, clear, insert, COPY, adjust, dyes
    ui::LabelArray Label1{*this, "Label1"};    // slot numbers
    ui::LabelArray Label2{*this, "Label2"};    // slots: name on the swatch
    ui::LabelArray Label12{*this, "Label12"};  // slots: material
    ui::LabelArray Label3{*this, "Label3"};    // list: record number
    ui::LabelArray Label4{*this, "Label4"};    // list: name on the swatch
    ui::LabelArray Label5{*this, "Label5"};    // materials 1..26
    ui::LabelArray Label6{*this, "Label6"};    // toggles, headings, count, matching-run names
    ui::LabelArray Label7{*this, "Label7"};    // combination limit
    ui::LabelArray Label8{*this, "Label8"};    // fewest dyes per combination
    ui::LabelArray Label9{*this, "Label9"};    // most dyes per combination
    ui::LabelArray Label10{*this, "Label10"};  // stored pick sets
    ui::LabelArray Label11{*this, "Label11"};  // list pages

    // Window variables.
    int16_t ListPage = 1;
    // The material listed. Looking at a material is not choosing it: CurrentMaterial changes
    // only when "確認" hands the picks over (to their material).
    int16_t ShownMaterial = 1;
    // A pick names one dye of one material: slot k holds record SlotRecords(k) of material
    // SlotMaterials(k), whose name is SlotNames(k). They are the table's own: only "確認"
    // copies them into the shared selection (SelectionDyeRecords) that its opener reads.
    platform::Bounded<int16_t, 1, Slots> SlotRecords;
    platform::Bounded<std::string, 1, Slots> SlotNames;
    platform::Bounded<int16_t, 1, Slots> SlotMaterials;
    // The shared selection as the table last saw it: a number that another window wrote
    // meanwhile (the selection table's confirm) is a new pick of the current material.
    platform::Bounded<int16_t, 1, Slots> SlotRecordsSeen;
    // The number of filled slots.
    int pickCount() const;
    int16_t RemoveArmed = 0;
    int16_t SaveArmed = 0;
    int16_t InsertArmed = 0;
    int16_t MaterialCopyArmed = 0;
    int16_t DyeDeleteArmed = 0;
    int16_t RangeMode = 0;
    ui::WindowPosition Position{60, 9, ui::PositionRule::AlwaysSave};

    // Handlers.
    void Command1_Click(int index);
    void Slot_Click(int index);  // Label1 and Label2
    void Row_Click(int index);   // Label3 and Label4
    void Label5_Click(int index);
    void Label6_Click(int index);
    void Label7_Click(int index);
    void Label8_Click(int index);
    void Label9_Click(int index);
    void Label10_Click(int index);
    void Label11_Click(int index);

    // Window procedures.
    void PRINT11();
    void PRINT22();
    void showCombinationCount();
    void PPWWPP();
    void pvbvb();
    void closeTable(bool withEnd);
    void intuudd();

    // The dye database of the material shown, by whole rows (maintenance operations).
    void copyDyes();          // COPY: copy, or move with both delete toggles armed
    void adjustMaterial();    // 調整: delete the armed range, then compact

    // What "確認" would hand over now (each slot's dye with its material, the limits it does
    // not own aside), and what its opener holds of the same: the picks the table opened with.
    ui::WorkImage workToFile() const override;
    ui::WorkImage workOnFile() const override;
    QWidget* closeControl() override { return &Command1[0]; }

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void selectMaterial(int index);
    void applyLimit(ui::LabelArray& labels, int index, int count);
    void storeLimitWhenArmed(int field, int16_t value);
    void matchingRunNames(int index);
    // What END (with the pick count 0) and confirm hand back, and the position kept; false when
    // confirm is refused (picks of more than one material).
    bool handBack(bool withEnd);
    // The refusal colour on `control` while `cause` holds, with its reason on the title bar
    // (ui/refusal_reason.h); without a cause, while the window stands as it was refused in
    // (toggles, fields, picks and list unchanged).
    void refuse(QWidget& control, ui::Reason reason, std::function<bool()> cause = {});
    std::string tableState() const;
    // The material of the picks: 0 with no pick, -1 when they are of more than one material.
    int pickMaterial() const;
    // Each pick checked against the dye files: it stays on its dye, follows it to the record it
    // moved to in its material, or leaves its slot when the dye is gone.
    void followPicks();
    // The maintenance steps of a row click, a material click and the toggles; true when the
    // click ends there.
    bool maintenanceRowClick(int index);
    bool insertionRowClick(int index);
    void maintenanceToggle(int index);
    void chooseCopyTarget(int index);
    bool deleteMaterialFiles(int16_t material);  // false: refused, nothing deleted
    void deleteRowDye(int index);
    void emptyRows();
    void showMaterialRow();
    int rangeValue(int label) const;
    int16_t rowRecord(int row) const;
    // The marked range: its rows marked again after a click repaints the list, or unmarked
    // and its boxes emptied.
    void markRange();
    void clearRange();
    void emptySlot(int k);
    void setSlot(int k, int16_t record, int16_t material, const std::string& name);
    // What the last copy or move left out, shown under the slots (empty: nothing).
    void showLeftOut(int16_t target, const std::vector<engine::LeftOutDye>& left);
    // The last report, kept so that a change of language words it again.
    int16_t leftOutTarget_ = 0;
    std::vector<engine::LeftOutDye> leftOut_;
    bool closingByHandler_ = false;
    // The picks the table opened with (what its opener holds); END and the frame put them back.
    struct Picks {
        platform::Bounded<int16_t, 1, Slots> records;
        platform::Bounded<std::string, 1, Slots> names;
        platform::Bounded<int16_t, 1, Slots> materials;
    };
    Picks currentPicks() const;
    static ui::WorkImage imageOf(const Picks& picks);
    void dropPicks();
    Picks openedWith_;
};

const std::vector<ui::ControlSpec>& dyeTableLayout();
const std::vector<ui::CaptionEntry>& dyeTableCaptions();
int dyeTableWidth();
int dyeTableHeight();

inline void tableBack(QWidget& control, int colour) { ui::setBackColour(&control, ui::qb(colour)); }

}  // namespace tinctor::search
