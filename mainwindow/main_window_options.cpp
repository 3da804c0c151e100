// The option labels that the load presses: the concentration unit (38 / 56), the K/S mode
// (138 / 139), the caption language (36), the weight set (Label16), the substrate (Label27)
// and the sheet layout option (Label31).
#include "colour/curve.h"
#include "engine/dyes/dye_database.h"
#include "engine/records/settings_store.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "mainwindow/recipe_cells.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_options.h"
#include "platform/numeric_text.h"
#include "ui/palette.h"

namespace tinctor::mainwindow {

using engine::shared;

namespace {

// With "save" armed, the choice is stored in the K/S options record: read, replace the
// characters, write back; the arming is used up.
void storeKsOption(MPPPM& w, std::size_t pos, std::size_t len, const std::string& text) {
    if (w.RememberNextChoice <= 0) return;
    w.RememberNextChoice = 0;
    setBack(w.Label1[114], 0);
    int32_t record = 1;
    engine::Ks20File(engine::ReadRecord, record);
    shared().SettingsBuffer.setChars(pos, len, text);
    engine::Ks20File(engine::WriteRecord, record);
}

// One of a pair of option labels chosen: it gets `on`, its partner `off`.
void choosePair(MPPPM& w, int chosen, int other, int on, int off) {
    setBack(w.Label1[chosen], on);
    setBack(w.Label1[other], off);
}

}  // namespace

// Options of Label1 handled here; true when `index` is one of them.
bool mainWindowOption(MPPPM& w, int index) {
    auto& s = shared();
    switch (index) {
        case 38:
        case 56:
            w.ConcentrationUnit = index == 56 ? 1 : 0;
            choosePair(w, index, index == 56 ? 38 : 56, 9, 0);
            storeKsOption(w, 19, 1, platform::formatNumber(w.ConcentrationUnit, "0"));
            if (w.WindowReady > 0) w.Command1_Click(17);
            return true;
        case 138:
        case 139:
            s.KsMode = index == 139 ? 1 : 0;
            choosePair(w, index, index == 139 ? 138 : 139, 11, 7);
            storeKsOption(w, 1, 2, platform::formatNumber(s.KsMode, "00"));
            if (w.WindowReady > 0) w.Command1_Click(17);
            return true;
        case 36:
            w.LanguageCycle = static_cast<int16_t>(w.LanguageCycle + 1);
            if (w.LanguageCycle > 3) w.LanguageCycle = 1;
            w.pvbvb();
            w.showStateCaptions();  // the loader's table gives the design captions only
            return true;
        default:
            return false;
    }
}

void MPPPM::Label16_Click(int index) {
    auto& s = shared();
    ui::Label& chosen = Label16[index];  // a missing index is refused before anything changes
    for (int i = 0; i <= 8; ++i) setBack(Label16[i], 0);
    setBack(chosen, 9);
    s.WeightSetNumber = static_cast<int16_t>(index + 1);
    storeKsOption(*this, 5, 1, platform::formatNumber(s.WeightSetNumber, "0"));
    Command1_Click(17);
}

void MPPPM::Label27_Click(int index) {
    auto& s = shared();
    ui::Label& chosen = Label27[index];
    SubstrateMeasureMode = 0;
    setBack(Label1[118], 7);
    Command1[7].setEnabled(true);
    setBack(Command1[7], 7);
    for (int i = 0; i <= 25; ++i) setBack(Label27[i], 8);
    s.SubstrateRecord = static_cast<int16_t>(index + 1);
    int32_t record = index + 1;
    float unused = 0;
    engine::SubstrateCurve(engine::ReadRecord, record, unused, 0);
    // The record as stored tells an empty one (the working curve takes 90 % in its place).
    if (engine::dyeDatabase().DyeLevelBuffer.reflectance[3] != 0) {
        setBack(chosen, 11);
    } else {
        constexpr int NoSubstrateCurveText = 4325;  // the record holds no curve: measure it
        ui::markWithReason(chosen, {NoSubstrateCurveText, {}});
    }
}

void MPPPM::Label31_Click(int index) {
    ui::Label& chosen = Label31[index];
    for (int i = 0; i <= 6; ++i) setBack(Label31[i], 7);
    setBack(chosen, 11);
    shared().ListOption = static_cast<int16_t>(index);
}

}  // namespace tinctor::mainwindow
