// DAT420 as a window: load, first activation, the buttons, the switches, the materials, the
// weight sets, the watch timer and the closing.
#include "dyedata/dye_selection.h"

#include "dyedata/dye_data_reasons.h"

#include <QPointer>

#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_swatch.h"
#include "engine/state/working_state.h"
#include "ui/controls.h"
#include "ui/palette.h"
#include "ui/refusal.h"
#include "ui/windows.h"

namespace tinctor::dyedata {

using engine::shared;

namespace {

ui::FormLook selectionLook() {
    ui::FormLook look;
    look.back = ui::rgb(160, 160, 160);
    return look;
}

// The wait of the hand-off mark of the matching run in CurveShape(0): three dyes accepted
// there and not yet taken by the main window.
constexpr int16_t AcceptedDyesMark = 12345;

}  // namespace

DAT420::DAT420() : ui::Form("DAT420", selectionLook()) {
    setClientSize(dyeSelectionWidth(), dyeSelectionHeight());
    build(dyeSelectionLayout());
    // Every step runs under the table's own material (own_material.h).
    auto own = [this](void (DAT420::*handler)(int)) {
        return [this, handler](int i) { Own.step([&] { (this->*handler)(i); }); };
    };
    Command1.Click = own(&DAT420::Command1_Click);
    Label1.Click = own(&DAT420::Label1_Click);
    Label2.Click = own(&DAT420::Label1_Click);
    Label3.Click = own(&DAT420::Label1_Click);
    Label4.Click = own(&DAT420::Label4_Click);
    Label5.Click = own(&DAT420::Label5_Click);
    Label6.Click = own(&DAT420::Label6_Click);
    Timer1.Tick = [this] { Own.step([this] { Timer1_Timer(); }); };
}

DAT420::Mode DAT420::mode() {
    const auto& s = shared();
    if (s.UsedDyeIndex[0] == 1) return Mode::UsedDyeMarking;
    if (s.CandidateDyeHues[0] == 777) return Mode::RecipePick;
    if (s.CandidateDyeHues[0] == -9) return Mode::CandidatePick;
    return Mode::Browse;
}

void DAT420::Form_Load() {
    auto& s = shared();
    closingByHandler_ = false;
    // Each opening starts on the material in force then; the first activation takes it.
    Own.material = 0;
    s.DyeTableState = 1;
    // A close request left from a time the table was not open would close this one at once.
    s.SharedFlags[0] = 0;
    // While the matching run's mark waits for the main window, the curve features stay unread
    // so that the main window still takes the three accepted dyes.
    if (s.CurveShape[0] != AcceptedDyesMark) engine::CurveShapeDescriptor(s.StandardReflectance);
    TickList = {};
    if (s.CandidateDyeHues[0] == 777 || s.CandidateDyeHues[0] == -9) {
        PreTickPending = -1;
        Command1[1].setEnabled(true);
    } else {
        PreTickPending = 0;
        Command1[1].setEnabled(false);
    }
    ClearArmed = RangeArmed = 0;
    for (int i : {6, 7}) tableBack(Label5[i], 7);
    Label5[8].setCaption({});
    Label5[10].setCaption({});
    tableBack(Command1[1], 7);
    Timer1.setInterval(10);
    ui::kk28ss(*this, 0, Position);
    pvbvb();
    SavedWeightSet = s.WeightSetNumber;
    FileOrder = 0;
    tableBack(Label5[2], 7);
    for (int k = 0; k < 9; ++k) tableBack(Label5[18 + k], s.WeightSetNumber == k + 1 ? 11 : 7);
}

void DAT420::pvbvb() { ui::loadCaptions(*this, dyeSelectionCaptions()); }

void DAT420::Form_Activate() {
    if (DyeTableActivated != 0) return;
    Own.step([this] {
        const int16_t inForce = Own.material > 0 ? Own.material : shared().CurrentMaterial;
        Label4_Click(inForce >= 1 && inForce <= 26 ? inForce - 1 : 0);
        if (PreTickPending == -1) {
            recolourRows();
            PreTickPending = 0;
        }
        DyeTableActivated = 1;
    });
}

void DAT420::Command1_Click(int index) {
    if (index == 0) closeWithEnd();
    else if (index == 1) confirm();
}

void DAT420::confirm() {
    auto& s = shared();
    if (!Command1[1].isEnabled()) return;
    if (s.UsedDyeIndex[0] == 1) s.WeightSetNumber = SavedWeightSet;
    if (s.CandidateDyeHues[0] == 777) {
        int16_t appended = 0;
        for (int k = 1; k <= RecipeTickSlots; ++k) {
            s.CandidateDyeList[k] = 0;
            s.CandidateDyeHues[k] = 0;
            if (TickList[k] > 0) s.SelectionDyeRecords[++appended] = TickList[k];
        }
        s.SelectionDyeRecords[0] = appended;
        // Each handed row names its material.
        for (int k = 1; k <= appended; ++k) s.DyeMaterials[k] = Own.material;
        s.CandidateDyeHues[0] = 0;
    } else {
        int16_t appended = 0;
        for (int k = 1; k <= TickSlots; ++k) {
            s.CandidateDyeList[k] = 0;
            s.CandidateDyeHues[k] = 0;
            if (TickList[k] > 0) s.CandidateDyeList[++appended] = TickList[k];
        }
        s.CandidateDyeList[0] = appended;
        PZZZZPQ();
        s.CandidateDyeHues[0] = 2;
    }
    // The dyes go with the material they are listed in: it is the material the taking window
    // reads them from.
    Own.handOver();
    DyeTableActivated = 0;
    s.WeightSetNumber = SavedWeightSet;
    // The table is no longer open, as after END.
    s.DyeTableState = 0;
    Timer1.setInterval(0);
    closingByHandler_ = true;
    Unload();
}

void DAT420::closeWithEnd() {
    auto& s = shared();
    s.SelectionDyeRecords[0] = 0;
    s.CandidateDyeHues[0] = 0;
    s.SharedFlags[4] = 0;
    s.SharedFlags[0] = 0;
    s.DyeTableState = 0;
    s.UsedDyeIndex[0] = 99;
    ui::kk28ss(*this, ui::PositionSave, Position);
    DyeTableActivated = 0;
    s.WeightSetNumber = SavedWeightSet;
    Timer1.setInterval(0);
    if (!isLoaded()) return;  // a frame close runs these steps from Form_Unload
    closingByHandler_ = true;
    Unload();
}

void DAT420::Form_Unload(int& cancel) {
    cancel = 0;
    Timer1.setInterval(0);
    if (closingByHandler_) return;
    // A close by the window frame acts as END.
    closingByHandler_ = true;
    auto& s = shared();
    s.SelectionDyeRecords[0] = 0;
    s.CandidateDyeHues[0] = 0;
    s.SharedFlags[4] = 0;
    s.SharedFlags[0] = 0;
    s.DyeTableState = 0;
    s.UsedDyeIndex[0] = 99;
    ui::kk28ss(*this, ui::PositionSave, Position);
    DyeTableActivated = 0;
    s.WeightSetNumber = SavedWeightSet;
}

void DAT420::Timer1_Timer() {
    if (!isLoaded()) return;
    auto& s = shared();
    if (s.DyeTableState != 1 || s.SharedFlags[0] == 1) {
        closeWithEnd();
        return;
    }
    if (s.SharedFlags[4] < 0) {
        s.SharedFlags[4] = 0;
        allRowsBack(7);
    }
}

bool DAT420::holdsTicks() const {
    for (int k = 1; k <= TickSlots; ++k)
        if (TickList[k] > 0) return true;
    return false;
}

namespace {
// Another material or the file order lists the table afresh, and the ticks held would go with
// it: the control is refused while any is ticked (untick them, or clear them, and it passes).
bool refusedOverTicks(DAT420& table, QWidget& control) {
    if (!table.holdsTicks()) return false;
    ui::refuseWhile(control, {TicksHeldText, {}}, [held = QPointer<DAT420>(&table)] { return held && held->holdsTicks(); });
    return true;
}
}  // namespace

void DAT420::Label5_Click(int index) {
    auto& s = shared();
    switch (index) {
        case 2:  // file order
            if (refusedOverTicks(*this, Label5[2])) return;
            TickList = {};
            allRowsBack(7);
            Label5[5].setCaption(QStringLiteral("0"));
            FileOrder = FileOrder == 0 ? 1 : 0;
            tableBack(Label5[2], FileOrder == 1 ? 11 : 7);
            Label6_Click(0);
            return;
        case 3: {  // select all
            const Mode m = mode();
            if (m == Mode::UsedDyeMarking) {
                if (ClearArmed == 1) {
                    for (int i = 1; i <= 421; ++i) s.UsedDyeIndex[i] = 0;
                } else {
                    int32_t record = 0;
                    int16_t material = s.CurrentMaterial;
                    engine::DyeHeaderFile(engine::InvertUsedIndex, record, "", material);
                }
                recolourRows();
            } else if (m == Mode::CandidatePick) {
                if (ClearArmed == 1) {
                    TickList = {};
                    allRowsBack(7);
                    ClearArmed = 0;
                    tableBack(Label5[6], 7);
                    Label5[5].setCaption(QStringLiteral("0"));
                } else {
                    for (int r = 0; r < SelectionRows; ++r) {
                        const double n = Label1[r].caption().toDouble();
                        if (n > 0) PPEEZZ(static_cast<int16_t>(n), 0);
                    }
                }
            }
            return;
        }
        case 6:
            ClearArmed = ClearArmed == 0 ? 1 : 0;
            tableBack(Label5[6], ClearArmed == 1 ? 14 : 7);
            return;
        case 7:
            RangeArmed = RangeArmed == 0 ? 1 : 0;
            tableBack(Label5[7], RangeArmed == 1 ? 11 : 7);
            Label5[8].setCaption({});
            Label5[10].setCaption({});
            return;
        default:
            if (index >= 18 && index <= 26) {
                for (int k = 18; k <= 26; ++k) tableBack(Label5[k], 7);
                tableBack(Label5[index], 11);
                s.WeightSetNumber = static_cast<int16_t>(index - 17);
                Label6_Click(0);
            }
            return;
    }
}

void DAT420::Label4_Click(int index) {
    auto& s = shared();
    if (refusedOverTicks(*this, Label4[index])) return;  // a missing index throws here
    for (int k = 0; k < 26; ++k) tableBack(Label4[k], 7);
    tableBack(Label4[index], 11);  // a missing index throws before anything changes
    Own.choose(static_cast<int16_t>(index + 1));
    TickList = {};
    allRowsBack(7);
    int32_t record = 0;
    int16_t material = s.CurrentMaterial;
    engine::DyeHeaderFile(engine::BuildUsedIndex, record, "", material);
    PRINT9();
    Label6_Click(0);
}

void DAT420::allRowsBack(int colour) {
    for (int r = 0; r < SelectionRows; ++r) tableBack(Label1[r], colour);
}

}  // namespace tinctor::dyedata
