// The correction window's handlers: buttons, labels, slot labels, the dye list and level
// table, the entry boxes.
#include <QString>
#include <cmath>
#include <algorithm>
#include <stdexcept>

#include "platform/cp950.h"
#include "platform/numeric_text.h"

#include "colour/colorimetry.h"
#include "colour/offered_illuminants.h"
#include "correction/correction_text.h"
#include "correction/correction_window.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_records.h"
#include "engine/dyes/ks_model.h"
#include "engine/qc/qc_files.h"
#include "engine/records/settings_store.h"
#include "engine/state/working_state.h"
#include "ui/number_entry.h"
#include "ui/refusal.h"
#include "ui/refusal_reason.h"
#include "ui/recipe_grid_writer.h"
#include "ui/windows.h"
#include "correction/refusal_reasons.h"
#include "ui/refusal_reason.h"

namespace tinctor::correction {

using engine::shared;

float KSSKSS::usedAmount(int slot) const { return numberIn(Text1[slot + 8]); }

void KSSKSS::toggleLook(int16_t& mode, QWidget& label, int onColour) {
    mode = static_cast<int16_t>(mode + 1 > 1 ? 0 : mode + 1);
    paint(label, mode == 1 ? onColour : 7);
}

void KSSKSS::Command1_Click(int index) {
    auto& s = shared();
    if (index >= 1 && index <= 18) {
        m.ShowShapeCompare = 1;
        const int slot = index <= 9 ? index : index - 9;
        if (!engine::pressCorrection(m, index)) return;
        putText(Text1[slot + 17], formatOr(s.RecipeConcentrations[slot], "##0.0####"));
        P3333();
        return;
    }
    switch (index) {
        case 0:
            if (refusedOverUnfiledWork(Command1[0])) return;
            endEffects();
            closeWindow();
            return;
        case 19:
            CorrectionListPage = static_cast<int16_t>(CorrectionListPage + 1 > 11 ? 0 : CorrectionListPage + 1);
            Label15_Click(CorrectionListPage);
            return;
        case 20:
            if (CorrectionListPage > 0) --CorrectionListPage;
            Label15_Click(CorrectionListPage);
            return;
        case 21:
            CorrectionListPage = 0;
            Label15_Click(0);
            return;
        case 22:
            // CLS drops the work: the job as the main window's grid stands, nothing corrected.
            dropWork();
            return;
        case 23:
            // Only to the job it was opened for: over another job nothing goes over.
            if (refusedOverAnotherJob(Command1[23])) return;
            if (s.RecordTableState == 2) {
                // A take from the record table that this window has not shown yet: it is
                // shown and evaluated now, and this confirm hands nothing back, so that what
                // goes over is what the screen shows.
                takeUpRecordTable();
                ui::refuse(Command1[23], {reason::ConfirmAgainAfterTake, {}});
                return;
            }
            if (s.SharedFlags[1] != 1) s.SharedFlags[1] = 0;
            TOSAVE1();
            handed_ = workToFile();  // filed: handed over
            s.SharedFlags[1] = 1;
            if (ui::RecipeGridWriter* grid = ui::recipeGrid()) grid->markRecipeSentBack();
            closeWindow();
            return;
        case 24:
        case 27:
            m.ShowShapeCompare = 1;
            engine::pressCorrection(m, index);
            P3333();
            return;
        case 25:
        case 32:
            m.SearchMethod = index == 25 ? 1 : 0;
            P0000();
            return;
        case 26:
            ui::showFormFor("DAT420", Command1[26], "KSSKSS");
            return;
        case 28: {
            if (!ui::windows().registry.count("qc")) {
                ui::showFormFor("qc", Command1[28], "KSSKSS");
                return;
            }
            s.QcCaller = 1;
            // The opening clears the scratch list and files this dyeing into its slot: one
            // write of the list when the window has opened, never a list cleared without it.
            engine::ScratchListHold opening;
            ui::showFormFor("qc", Command1[28], "KSSKSS");
            if (!opening.release()) ui::refuse(Command1[28], {reason::QcListNotWritten, {}});
            if (ui::RecipeGridWriter* grid = ui::recipeGrid()) grid->minimiseMainWindow();
            return;
        }
        case 30:
        case 31: {
            const float d = std::min(m.CorrectionStep, 0.1f);
            m.AbsorptionMultiplierInUse += index == 30 ? d : -d;
            showIn(Label2[87], formatOr(m.AbsorptionMultiplierInUse, "##0.00"));
            R99RPP();
            return;
        }
        case 33:
        case 34:
            m.AdditionMultiplier += index == 33 ? 0.05f : -0.05f;
            showIn(Label2[88], formatOr(m.AdditionMultiplier, "##0.00"));
            R99RPP();
            return;
        case 35:
            ui::showFormFor("CIERRR", Command1[35], "KSSKSS");
            return;
        default:
            return;
    }
}

void KSSKSS::Label2_Click(int index) {
    auto& s = shared();
    if (index >= 10 && index <= 15) {
        if (m.SearchRunning == 1) {
            ui::refuse(Label2[index], {reason::IlluminantDuringSearch, {}});
            return;
        }
        for (int k = 10; k <= 15; ++k) paint(Label2[k], 0);
        paint(Label2[index], 9);
        m.CorrectionIlluminant = colour::OfferedIlluminants[index - 10];
        Own.illuminant = m.CorrectionIlluminant;
        applyOwnSettings();
        PRINTDE();
        return;
    }
    switch (index) {
        case 0:
            toggleLook(ClearMode, Label2[0], 14);
            return;
        case 4:
            if (ClearMode == 1) {
                clearingAll_ = true;
                for (int slot = 1; slot <= 9; ++slot) {
                    s.DyedConcentrations[slot] = 0;
                    ClearMode = 1;
                    Label12_Click(slot - 1);
                }
                clearingAll_ = false;
                P3333();
                return;
            }
            ListPickMode = 0;
            paint(Label2[7], 7);
            toggleLook(LevelPickMode, Label2[4], 14);
            return;
        case 7:
            LevelPickMode = 0;
            paint(Label2[4], 7);
            toggleLook(ListPickMode, Label2[7], 11);
            return;
        case 9:
            print3();
            return;
        case 16:
        case 17:
            paint(Label2[16], index == 16 ? 9 : 0);
            paint(Label2[17], index == 17 ? 9 : 0);
            Own.observer = index == 16 ? colour::Observer10 : colour::Observer2;
            applyOwnSettings();
            PRINTDE();
            return;
        case 86:
            if (SaveArmed == 1) {
                SaveArmed = 0;
                paint(Label2[90], 7);
                s.SettingsBuffer.clear();
                s.SettingsBuffer.setChars(1, 1, m.MultiplierSwitch == 1 ? "1" : "0");
                int32_t record = 1;
                if (!engine::SettingsFile(engine::WriteRecord, record, 31))
                    ui::refuse(Label2[86], {reason::MultiplierSwitchNotStored, {}});
                return;
            }
            toggleLook(m.MultiplierSwitch, Label2[86], 11);
            R99RPP();
            return;
        case 89:
            m.AbsorptionMultiplierInUse = numberIn(Label2[89]);
            showIn(Label2[87], formatOr(m.AbsorptionMultiplierInUse, "##0.00"));
            R99RPP();
            return;
        case 90:
            toggleLook(SaveArmed, Label2[90], 11);
            return;
        case 93:
            SelectionPickPending = 1;
            for (int slot = 1; slot <= 9; ++slot) s.DyeSetNames[slot] = textOf(Text1[slot - 1]);
            ui::showFormFor("TO25B", Label2[93], "KSSKSS");
            return;
        case 94:
            if (ClearMode != 1) return;
            ClearMode = 0;
            paint(Label2[0], 7);
            handedIn_ = true;  // emptied by the window, not typed
            for (int box = 9; box <= 17; ++box) {
                putText(Text1[box], "");
                Text1_LostFocus(box);
            }
            handedIn_ = false;
            P0000();
            return;
        case 97:
            m.DyeLocks.fill(0.0f);
            for (int k = 0; k < 9; ++k) paint(Label19[k], 7);
            return;
        case 98:
            Command1_Click(23);
            return;
        case 99:
            toggleLook(m.FastMode, Label2[99], 11);
            return;
        default:
            return;
    }
}

// ---- Slot labels.

void KSSKSS::selectSlot(int index, bool evaluate) {
    auto& s = shared();
    if (evaluate) P3333();
    SelectedSlot = static_cast<int16_t>(index + 1);
    const std::string code = textOf(Text1[index]);
    if (code.empty()) return;
    int32_t record = 0;
    int16_t material = s.CurrentMaterial;
    engine::DyeHeaderFile(engine::FindByName, record, code, material);
    if (record < 1) return;
    SelectedDye = record;
    PRINT1(record);
    showIn(Label2[19], formatOr(s.RecipeLevelConcentrations[index + 1], "#0.00"));
    paintText(Label2[19], 15);
    for (int i = 1; i <= 31; ++i)
        showIn(Label14[i - 1], formatOr(s.UnitKsMatrix[31 * (index + 1) + i], "#0.000"));
    if (!evaluate) return;
    colour::Curve unit, normalised;
    for (int i = 1; i <= 31; ++i) unit[i] = s.UnitKsMatrix[31 * (index + 1) + i];
    float factor = 0;
    engine::NormaliseCurve(unit, normalised, factor);
    ZQ03C(3, normalised, 7, 2);
}

void KSSKSS::Label1_Click(int index) {
    if (shared().SharedFlags[4] < 1 && ClearMode == 0) {
        selectSlot(index, true);
        return;
    }
    Label12_Click(index);
}

void KSSKSS::clearSlot(int index) {
    auto& s = shared();
    const int slot = index + 1;
    s.RecipeLevelConcentrations[slot] = 0;
    putText(Text1[index], "");
    putText(Text1[index + 9], "");
    paint(Label1[index], 7);
    showIn(Label12[index], "-");
    s.RecipeDyeNames[slot].clear();
    // The slot's used amount, correction, corrected amount and addition go with its dye: a
    // recipe row without a dye has nothing to weigh.
    s.DyedConcentrations[slot] = 0;
    s.RecipeConcentrations[slot] = 0;
    putText(Text1[index + 18], "");
}

void KSSKSS::Label12_Click(int index) {
    auto& s = shared();
    for (int k = 0; k < 9; ++k) paint(Label12[k], 0);
    paint(Label12[index], 9);
    if (s.SharedFlags[4] > 0) {
        int32_t record = s.SharedFlags[4];
        s.SharedFlags[4] = -1;
        int16_t material = s.CurrentMaterial;
        engine::DyeHeaderFile(engine::ReadRecord, record, "", material);
        putText(Text1[index], trimmed(engine::dyeDatabase().DyeHeaderBuffer.name));
        handedIn_ = true;  // picked, not typed
        Text1_LostFocus(index);
        handedIn_ = false;
        return;
    }
    if (ListPickMode == 1) {
        ListPickMode = 0;
        paint(Label2[7], 7);
        LevelPickMode = 0;
        int32_t record = SelectedDye;
        int16_t material = s.CurrentMaterial;
        std::string name;
        if (record > 0 && engine::DyeHeaderFile(engine::ReadRecord, record, "", material))
            name = trimmed(engine::dyeDatabase().DyeHeaderBuffer.name);
        putText(Text1[index], name);
        handedIn_ = true;  // picked, not typed
        Text1_LostFocus(index);
        handedIn_ = false;
        return;
    }
    if (ClearMode == 1) {
        ClearMode = 0;
        paint(Label2[0], 7);
        clearSlot(index);
        if (!clearingAll_) P3333();  // the recipe on screen without the slot
        return;
    }
    selectSlot(index, false);
}

void KSSKSS::Label19_Click(int index) {
    float& lock = m.DyeLocks[index + 1];
    lock = lock == 0 ? 1.0f : 0.0f;
    paint(Label19[index], lock == 1 ? 13 : 7);
    // Locked, the cell shows its own magenta, not a refusal.
    if (lock == 1) ui::showsDesignColour(Label19[index]);
}

// ---- Dye list, levels, options.

void KSSKSS::Label6_Click(int index) {
    for (int k = 0; k < 9; ++k) paint(Label12[k], 0);
    SelectedSlot = 0;
    for (int k = 0; k < 32; ++k) paint(Label6[k], 7);
    paint(Label6[index], 11);
    const double v = std::nearbyint(numberIn(Label6[index]));
    SelectedDye = static_cast<int32_t>(v);
    PRINT1(SelectedDye);
}

void KSSKSS::Label17_Click(int /*index*/) { shared().SharedFlags[4] = -1; }

void KSSKSS::Label8_Click(int index) {
    for (int k = 0; k < 8; ++k) paint(Label8[k], 7);
    paint(Label8[index], 11);
    if (LevelPickMode == 0)
        PRINT2(index + 1);
    else
        P4444(index + 1);
}

void KSSKSS::Label11_Click(int index) {
    for (int k = 0; k < 6; ++k) paint(Label11[k], 0);
    paint(Label11[index], 9);
    Own.material = static_cast<int16_t>(index + 1);
    applyOwnSettings();
    Label15_Click(0);
}

void KSSKSS::Label13_Click(int index) {
    for (int k = 0; k < 6; ++k) paint(Label13[k], 7);
    paint(Label13[index], 11);
    m.CorrectionStep = numberIn(Label13[index]);
}

void KSSKSS::Label15_Click(int index) {
    for (int k = 0; k < 12; ++k) paint(Label15[k], 7);
    paint(Label15[index], 11);
    CorrectionListPage = static_cast<int16_t>(index);
    PRINT111();
}

void KSSKSS::Label5_Click(int /*index*/) {
    if (ClearMode != 1) return;
    ClearMode = 0;
    paint(Label2[0], 7);
    auto& s = shared();
    for (int i = 1; i <= 31; ++i) {
        s.BatchKs[i] = 0;
        s.BatchReflectance[i] = 0;
        showIn(Label5[i - 1], "-");
    }
    m.PredictedStrength = 0;
    // From here the window predicts without a dyed sample: the multiplier, the measured
    // sample's panel and the corrected recipe on screen follow at once.
    engine::P2222(m);
    showMultiplier();
    PRINTDE();
    P3333();
}

void KSSKSS::P4444(int level) {
    auto& s = shared();
    if (SelectedSlot == 0) {
        LevelPickMode = 0;
        paint(Label2[4], 7);
        return;
    }
    const int slot = SelectedSlot;
    const std::string code = textOf(Text1[slot - 1]);
    if (code.empty()) return;
    int32_t dye = 0;
    int16_t material = s.CurrentMaterial;
    engine::DyeHeaderFile(engine::FindByName, dye, code, material);
    if (dye < 1) return;
    int32_t record = dye * 24 + level;
    colour::Curve curve;
    float concentration = 0;
    material = s.CurrentMaterial;
    engine::DyeLevelFile(engine::ReadRecord, record, curve, concentration, material);
    if (!(concentration > 0)) return;
    s.RecipeDyeLevels[slot] = static_cast<int16_t>(level);
    showIn(Label12[slot - 1], formatOr(level, "#0"));
    s.RecipeLevelConcentrations[slot] = concentration;
    colour::KsCurve ks;
    engine::ReflectanceToKs(curve, ks);
    for (int i = 1; i <= 31; ++i) s.UnitKsMatrix[31 * slot + i] = ks[i] - s.SubstrateKs[i];
    showIn(Label2[19], formatOr(concentration, "#0.00"));
    for (int i = 1; i <= 31; ++i) showIn(Label14[i - 1], formatOr(s.UnitKsMatrix[31 * slot + i], "#0.000"));
}

// ---- Entry boxes.

void KSSKSS::Text1_GotFocus(int index) { FocusText = textOf(Text1[index]); }

namespace {

// The bytes a dye code keeps in the dye files.
constexpr std::size_t CodeBytes = 20;

// What an amount box can hold: nothing, or a number of at most 9 characters from 0 to below 100
// (an amount of dye in % of the goods). A negative amount, an exponent beyond it or a long text
// cannot be one.
bool possibleAmount(const std::string& text) {
    if (text.empty()) return true;
    double v = 0;
    return platform::wholeNumber(text, v) && text.size() <= 9 && v >= 0 && v < 100;
}

}  // namespace

void KSSKSS::refuseEntry(int index, int reasonText) {
    putText(Text1[index], FocusText);
    ui::refuseWhile(Text1[index], {reasonText, {}}, [this, index, kept = FocusText] { return isLoaded() && textOf(Text1[index]) == kept; });
}

void KSSKSS::Text1_LostFocus(int index) {
    auto& s = shared();
    ui::clearRefusal(Text1[index]);  // each entry gets its own verdict
    if (index <= 17) {
        const std::string typed = trimmed(textOf(Text1[index]));
        if (index <= 8 ? platform::encodeCp950(typed).size() > CodeBytes : !possibleAmount(typed)) {
            refuseEntry(index, index <= 8 ? reason::TextTooLong : reason::AmountOutside);
            return;
        }
        const int slot = index <= 8 ? index + 1 : index - 8;
        if (!handedIn_ && typed != trimmed(FocusText) && !typed.empty()) {
            // A code that names no dye of the material would empty the row, and an amount in a
            // row without a dye would be dropped unseen: both are refused, the row kept.
            int32_t dye = 0;
            int16_t material = s.CurrentMaterial;
            if (index <= 8) engine::DyeHeaderFile(engine::FindByName, dye, typed, material);
            if (index <= 8 ? dye <= 0 : trimmed(textOf(Text1[slot - 1])).empty()) {
                refuseEntry(index, index <= 8 ? reason::CodeNamesNoDye : reason::AmountWithoutDye);
                return;
            }
        }
        if (!handedIn_ && typed != trimmed(FocusText)) UsedRowTyped[static_cast<size_t>(slot)] = true;
        // A code typed here names a dye of the window's own material; a box left as it stands
        // keeps its row's. The main window's rows hear of it only with a confirm.
        if (index <= 8 && typed != trimmed(FocusText)) RowMaterials[static_cast<std::size_t>(slot)] = s.CurrentMaterial;
        std::string name = textOf(Text1[slot - 1]);
        int16_t R = 0, G = 0, B = 0, textColour = 0;
        // The row's dye is loaded in the row's own material (a row handed in without one, in the
        // hand-in's): another material chosen for the dye list since would find no such dye there
        // and empty the row.
        const int16_t inForce = s.CurrentMaterial, row = RowMaterials[static_cast<std::size_t>(slot)];
        s.CurrentMaterial = row >= 1 ? row : JobHandIn.material;
        engine::LoadDyeIntoKsMatrix(static_cast<int16_t>(slot), name, usedAmount(slot), R, G, B, textColour);
        s.CurrentMaterial = inForce;
        putText(Text1[slot - 1], name);
        ui::setBackColour(&Label1[slot - 1], QColor(std::clamp<int>(R, 0, 255), std::clamp<int>(G, 0, 255),
                                                   std::clamp<int>(B, 0, 255)));
        paintText(Label1[slot - 1], textColour);
        showIn(Label12[slot - 1], formatOr(s.RecipeDyeLevels[slot], "##"));
        if (index >= 9) s.DyedConcentrations[slot] = usedAmount(slot);
        P3333();
        return;
    }
    if (index <= 26) {
        const std::string text = textOf(Text1[index]);
        // The box shows the effective correction (F x c): leaving it unchanged keeps c.
        if (text == FocusText) return;
        // A correction takes away no more than the amount used: below minus it the row would
        // dye a negative amount.
        double v = 0;
        const bool number = platform::wholeNumber(text, v);
        // A row without a dye takes no correction: it would be dropped unseen.
        const bool dye = !trimmed(textOf(Text1[index - 18])).empty();
        if (dye && text.size() < 9 && number && v >= -usedAmount(index - 17) && v < 100) {
            s.RecipeConcentrations[index - 17] = static_cast<float>(v);
            P3333();
        } else {
            refuseEntry(index, dye ? reason::CorrectionOutside : reason::AmountWithoutDye);
        }
        return;
    }
    // A standard point is taken on confirm; one outside what a reflectance can be gets its
    // previous text back.
    const std::string text = textOf(Text1[index]);
    double v = 0;
    if (!text.empty() && !(text.size() <= 6 && platform::wholeNumber(text, v) && v >= 0 && v <= 150)) {
        refuseEntry(index, reason::ReflectanceOutside);
    } else if (ui::decimalPlaces(QString::fromStdString(text)) > 2) {
        // The job and the record table keep hundredths: a third place would be rounded away.
        refuseEntry(index, ui::TooManyPlacesText);
    }
}

void KSSKSS::Picture1_Click(int index) {
    if (index == 0 && m.StopRequest == 0) m.StopRequest = 1;
}

}  // namespace tinctor::correction
