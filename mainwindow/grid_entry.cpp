// Typing into the main window: the entry boxes' focus and leaving rules by box index, the
// dye-code check (ddd999q), and the pickers around the recipe grid: quick depth percentages
// (Label10), row buttons (Label13), material (Label14) and the fixed-dye toggles (Label24).
// The weight set (Label16) and substrate (Label27) pickers stand with the load's options.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "colour/depth_scale.h"
#include "colour/display_colour.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_level_choice.h"
#include "engine/records/list_files.h"
#include "engine/records/settings_store.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"
#include "mainwindow/recipe_arithmetic.h"
#include "mainwindow/recipe_cells.h"
#include "platform/format_pattern.h"
#include "platform/numeric_text.h"
#include "platform/rounding.h"
#include "platform/cp950.h"
#include "ui/palette.h"
#include "ui/number_entry.h"
#include "ui/refusal.h"
#include "ui/refusal_reason.h"
#include "ui/windows.h"

namespace tinctor::mainwindow {

using engine::shared;

namespace {

// "save" armed: used up by this choice.
bool takeRememberedChoice(MPPPM& w) {
    if (w.RememberNextChoice <= 0) return false;
    w.RememberNextChoice = 0;
    setBack(w.Label1[114], 0);
    return true;
}

void passLimitsLeft(MPPPM& w) {
    if (!takeRememberedChoice(w)) return;
    int32_t record = 1;
    engine::SettingsFile(engine::ReadRecord, record, 57);
    std::string limits = platform::formatNumber(cellValue(w.Text1[37]), "0.00") +
                         platform::formatNumber(cellValue(w.Text1[38]), "0.00");
    limits.resize(std::min<std::size_t>(limits.size(), 8));
    shared().SettingsBuffer.setChars(1, limits.size(), limits);
    engine::SettingsFile(engine::WriteRecord, record, 57);
}

// ---- Entries a box refuses. A box left with the text it showed at its focus keeps what it
// holds, whatever that text is; a changed text that the box cannot hold (not a number where a
// number belongs, below 0, out of range, longer than its stored field, or a grid entry before
// adjust or addition is chosen) is refused: the box shows again what it showed, in the refusal
// colour until it shows something else, and nothing it held or fed changes.

// The whole text is one finite number (an empty box is no entry, not a bad one).
// An empty box (0), or one number in plain digits.
bool wholeNumber(const std::string& t, double& v) {
    v = 0;
    if (t.empty()) return true;
    return platform::wholeNumber(t, v);
}

bool amountText(const std::string& t) {
    double v = 0;
    return wholeNumber(t, v) && v >= 0;
}

// The stored width of the header's texts (the job record's fields), in bytes on disk.
std::size_t fieldWidth(int index) {
    switch (index) {
        case 0: case 4: case 5: case 6: return 30;
        case 1: case 2: case 3: return 12;
        case 35: return 20;  // the free text's settings record
        case 39: return 40;
        default: return 0;
    }
}

bool fitsField(int index, const std::string& t) {
    const std::size_t width = fieldWidth(index);
    return width == 0 || platform::encodeCp950(t).size() <= width;
}

// Both curves on screen: an entry into the grid needs adjust or addition chosen first.
bool gridWaitsForMode(const MPPPM& w, int index) {
    const auto& s = shared();
    return index >= 7 && index <= 24 && w.WorkingMode == 0 && colour::isPresent(s.StandardReflectance) &&
           colour::isPresent(s.BatchReflectance);
}

// The ranges of the quantities the number boxes hold. A weight in kg (the fabric, the whole
// bath) is at most what a dye house weighs in one bath, and what is weighed from it for one dye
// must show in the weighed column's six places; a recipe amount (% of the fabric, or g/l) is
// at most all of the bath; a depth change at least -100 % (nothing left to dye).
constexpr double MostKilograms = 99999;
constexpr double MostWeighed = 999999.999;
constexpr double MostPercent = 100;
constexpr double MostGramsPerLitre = 1000;
constexpr double LeastDepthChange = -100, MostDepthChange = 1000;
// A pass limit above the largest either limit may be (15, limit 2's bound) is no limit; one
// within is taken and brought to its own bound by the evaluation.
constexpr double MostPassLimit = 15;

bool recipeAmountText(const MPPPM& w, const std::string& t) {
    double v = 0;
    return wholeNumber(t, v) && v >= 0 && v <= (w.ConcentrationUnit == 1 ? MostGramsPerLitre : MostPercent);
}

// The weighed column with fabric weight W and row `stockRow`'s strength `stock` (the other
// rows as they stand) shows every amount in its places.
bool weighedAmountsFit(MPPPM& w, float W, int stockRow, float stock) {
    for (int r = 1; r <= 9; ++r) {
        const float u = r == stockRow ? stock : amountIn(w.Text1[25 + r]);
        if (!(w.weighedAmount(r, W, u) <= MostWeighed)) return false;
    }
    return true;
}

// Whether box `index` takes the changed text `t`.
bool takesEntry(MPPPM& w, int index, const std::string& t) {
    if (!fitsField(index, t)) return false;
    if (gridWaitsForMode(w, index)) return false;
    double v = 0;
    if (index == 3) {
        // The fabric weight: a weight the job record and the weighed column can hold.
        if (!wholeNumber(t, v) || v < 0 || v > MostKilograms) return false;
        return weighedAmountsFit(w, static_cast<float>(v), 0, 0);
    }
    if (index >= 26 && index <= 34) {
        // A stock solution's strength: above 0 and at most 100 % (an empty box is 100 %).
        if (t.empty()) return true;
        if (!wholeNumber(t, v) || !(v > 0) || v > MostPercent) return false;
        return weighedAmountsFit(w, amountIn(w.Text1[3]), index - 25, static_cast<float>(v));
    }
    if (index == 37 || index == 38) return amountText(t) && std::strtod(t.c_str(), nullptr) <= MostPassLimit;
    if (index >= 16 && index <= 24) return t == "-" || t == "---" || recipeAmountText(w, t);
    if (index >= 41 && index <= 49) return w.WorkingMode == 2 && recipeAmountText(w, t);
    if (index == 25) {
        // "-" and "--" (the quick percentages' "-") are a depth change of 0.
        if (t == "-" || t == "--") return true;
        return wholeNumber(t, v) && v >= LeastDepthChange && v <= MostDepthChange;
    }
    if (index == 36) {
        if (!wholeNumber(t, v) || v < 0 || v > MostKilograms) return false;
        // A total that leaves no liquor, or less than a tenth of the fabric weight, is no bath.
        const float W = amountIn(w.Text1[3]);
        return v == 0 || !(W > 0) || bathQuantities(W, static_cast<float>(v), {}, {}, {}).has_value();
    }
    if (index == 40) return QString::fromStdString(t).size() <= 2 && wholeNumber(t, v);
    return true;
}

// Why a box refused an entry (caption texts shown on the title bar).
enum EntryReasonText : int {
    PastJobFieldText = 4160, ChooseModeFirstText, FabricWeightText, StockStrengthText, PassLimitText, PercentAmountText,
    AdjustedColumnText, DepthChangeText, TotalBathText, DepthScaleText, GramsPerLitreAmountText, NoEntryText,
    WaitsForCalculationText
};

// Why box `index` does not take `t`: the field's width, the grid waiting for adjust or add to be
// chosen, or the quantity the box holds.
int entryReason(const MPPPM& w, int index, const std::string& t) {
    if (!fitsField(index, t)) return PastJobFieldText;
    if (gridWaitsForMode(w, index)) return ChooseModeFirstText;
    if (index == 3) return FabricWeightText;
    if (index >= 26 && index <= 34) return StockStrengthText;
    if (index == 37 || index == 38) return PassLimitText;
    if (index >= 41 && index <= 49 && w.WorkingMode != 2) return AdjustedColumnText;
    if ((index >= 16 && index <= 24) || (index >= 41 && index <= 49))
        return w.ConcentrationUnit == 1 ? GramsPerLitreAmountText : PercentAmountText;
    if (index == 25) return DepthChangeText;
    if (index == 36) return TotalBathText;
    if (index == 40) return DepthScaleText;
    return NoEntryText;
}

// Refuses the entry of box `index` when it cannot take it; true when refused.
bool entryRefused(MPPPM& w, int index) {
    ui::EntryBox& box = w.Text1[index];
    ui::clearRefusal(box);  // each entry gets its own verdict
    if (box.text() == w.TextAtFocus || trimmedText(box) == w.FocusText) return false;
    // The fabric weight is the job record's: emptied, it keeps its value as an entry that is
    // no number does (a colourist who means 0 types 0), and the title bar says why.
    const bool emptiedWeight = index == 3 && ui::emptiedOverValue(box.text(), w.TextAtFocus);
    if (!emptiedWeight && takesEntry(w, index, trimmedText(box))) {
        ui::clearRefusal(box);
        return false;
    }
    const QString shown = w.TextAtFocus;
    const int why = emptiedWeight ? ui::EmptiedNumberText : entryReason(w, index, trimmedText(box));
    box.setText(shown);
    box.setCursorPosition(0);
    const bool waitsForMode = gridWaitsForMode(w, index);
    ui::refuseWhile(box, {why, {}}, [&w, &box, shown, index, waitsForMode, job = w.JobIdentity] {
        if (box.text() != shown || w.JobIdentity != job) return false;
        if (waitsForMode) return gridWaitsForMode(w, index);
        if (index >= 41 && index <= 49) return w.WorkingMode != 2;
        return true;
    });
    return true;
}

// A job state typed as -n fetches phrase n of list 10.
void jobStateLeft(MPPPM& w) {
    const double v = cellValue(w.Text1[39]);
    if (!(v < 0) || std::fabs(v) > 420) return;
    const int32_t n = platform::toInt32(std::fabs(v));
    if (n < 1) return;
    auto& s = shared();
    s.PhraseListNumber = 10;
    int32_t record = n;
    int16_t list = 10;
    if (!engine::TextListFile(engine::ReadRecord, record, list)) return;
    showText(w.Text1[39], platform::trimmed(s.TextListBuffer.text()));
}

void depthScaleLeft(MPPPM& w) {
    const std::string t = trimmedText(w.Text1[40]);
    int32_t n = platform::toInt32(platform::numericValue(t));
    if (n <= 0 || n > colour::DepthScaleRecords) n = 1;
    if (takeRememberedChoice(w)) {
        int32_t record = 1;
        engine::Ks20File(engine::ReadRecord, record);
        shared().SettingsBuffer.setChars(3, 2, platform::formatNumber(n, "00"));
        engine::Ks20File(engine::WriteRecord, record);
    }
    shared().DepthScaleNumber = static_cast<int16_t>(n);
    colour::BuildDepthScale(n);
    if (w.WindowReady > 0) w.Command1_Click(17);
}

// Box 25 in bath mode: the corrected recipe scaled anew and the bath recomputed.
void depthChangeInBath(MPPPM& w) {
    const float f = w.depthFactor();
    if (f == 0) return;
    for (int r = 1; r <= 9; ++r) {
        const float c = f * w.UnscaledCorrectedRecipe[r];
        if (c > 0) showValue(w.Label8[35 + r], c, "#0.000##");
        else clearCell(w.Label8[35 + r]);
    }
    w.print7();
}

// While a calculation runs (this click came through its event pump) a pick that would change
// the recipe rows, the material or the fixed rows under the running search is refused.
bool refusedWhileCalculating(MPPPM& w, QWidget& control) {
    if (w.CalculationRunning != 1) return false;
    ui::refuseWhile(control, {WaitsForCalculationText, {}}, [&w] { return w.CalculationRunning == 1; });
    return true;
}

}  // namespace

void MPPPM::Text1_GotFocus(int index) {
    FocusText = trimmedText(Text1[index]);
    TextAtFocus = Text1[index].text();
}

void MPPPM::afterCalculation() {
    if (CalculationRunning != 0) return;
    // A CLS clicked during the calculation clears the job; what was typed meanwhile goes
    // with it.
    if (ClearAfterCalculation) {
        ClearAfterCalculation = 0;
        EntriesLeftWhileCalculating.clear();
        clscls();
        return;
    }
    // Each entry as though its box were left now; one that starts a calculation may note
    // further entries, taken in the next round.
    for (int round = 0; round < 10 && CalculationRunning == 0 && !EntriesLeftWhileCalculating.empty(); ++round) {
        std::vector<int> entries;
        entries.swap(EntriesLeftWhileCalculating);
        const std::string focusText = FocusText;
        for (int index : entries) {
            // SAVE was made available, and the entry refused or taken, when it was left.
            FocusText = trimmedText(Text1[index]);
            TextAtFocus = Text1[index].text();
            Text1_LostFocus(index);
        }
        FocusText = focusText;
    }
}

void MPPPM::Text1_LostFocus(int index) {
    auto& s = shared();
    // A box left as another window opens is applied to this job, not to the curves the new
    // window put in the shared state as it loaded.
    takeCurvesFromRows();
    ui::EntryBox& box = Text1[index];
    if (entryRefused(*this, index)) return;
    // A header text typed is the job's to file: the middle SAVE lights wherever the job on the
    // screen now differs from what the archive holds of it, a reloaded job's included.
    const bool headerBox = (index >= 1 && index <= 6) || index == 39;
    if (headerBox && holdsUnfiledWork()) Command1[6].setEnabled(true);
    if (index == 0) {
        for (int b : {7, 5, 6}) Command1[b].setEnabled(true);
        return;
    }
    if (index == 3 || (index >= 26 && index <= 34)) {
        if (BathQuantitiesShown) Label1_Click(132);
        else pggggpg();
        return;
    }
    // An entry that asks for a calculation while one runs is applied in full once the
    // calculation has ended (its own calculation included); a changed recipe box makes SAVE
    // available at once, as it would have.
    const bool asksCalculation = (index >= 7 && index <= 25) || index == 40;
    if (asksCalculation && CalculationRunning == 1) {
        if (index <= 24 && trimmedText(box) != FocusText) Command1[6].setEnabled(true);
        auto& pending = EntriesLeftWhileCalculating;
        if (std::find(pending.begin(), pending.end(), index) == pending.end()) pending.push_back(index);
        RecalculationRequested = 1;
        return;
    }
    if (index >= 7 && index <= 24) {
        if (trimmedText(box) != FocusText) Command1[6].setEnabled(true);
        // Both curves on screen and no mode chosen: the box was left as it showed (a changed
        // entry was refused above), and nothing is calculated.
        if (gridWaitsForMode(*this, index)) return;
        if (index <= 15) {
            // The code typed is a dye of the material lit under the grid, whatever material
            // another window looked at since.
            if (JobFromArchive == 0) s.DyeMaterials[index - 6] = MaterialInForce >= 1 ? MaterialInForce : s.CurrentMaterial;
            ddd999q();
        } else {
            RecalculationRequested = 1;
        }
        return;
    }
    switch (index) {
        case 25:
            if (BathQuantitiesShown) depthChangeInBath(*this);
            else Command1_Click(17);
            return;
        case 36:
            if (amountIn(Text1[3]) > 0 && amountIn(Text1[36]) > 0) Label1_Click(132);
            else if (!(amountIn(Text1[36]) > 0)) dropBathQuantities();
            return;
        case 37:
        case 38:
            passLimitsLeft(*this);
            return;
        case 39:
            jobStateLeft(*this);
            return;
        case 40:
            depthScaleLeft(*this);
            return;
        default:
            break;
    }
    // The previous additions count in addition mode only; outside it a box left as it showed
    // keeps what it holds (a changed entry was refused above).
    if (index >= 41 && index <= 49 && WorkingMode == 2) RecalculationRequested = 1;
}

void MPPPM::ddd999q() {
    auto& s = shared();
    auto& db = engine::dyeDatabase();
    for (int r = 1; r <= 9; ++r) {
        s.RecipeDyeNames[r].clear();
        clearCell(Label11[r - 1]);
        int16_t R = 0, G = 0, B = 0;
        const std::string name = trimmedText(Text1[6 + r]);
        int32_t k = 0;
        int16_t material = rowMaterial(r);
        const UnderMaterial underRowMaterial(material);
        if (!name.empty() && engine::DyeHeaderFile(engine::FindByName, k, name, material) && k > 0) {
            s.RecipeDyeNames[r] = platform::trimmed(db.DyeHeaderBuffer.name);
            showText(Label11[r - 1], db.DyeHeaderBuffer.unit);
            if (s.StandardReflectance[3] == 0) {
                float reflectance = 0, concentration = 0;
                colour::Curve curve;
                int16_t level = 0, text = 0;
                engine::BestDyeLevel(k, 0, reflectance, curve, concentration, 0, level);
                colour::CurveSwatch(curve, R, G, B, text);
            }
        }
        auto channel = [](int16_t c) { return std::clamp<int>(c, 0, 255); };
        Label13[r - 1].setBackColour(QColor(channel(R), channel(G), channel(B)));
    }
    Command1_Click(17);
}

void MPPPM::Label10_Click(int index) {
    ui::Label& cell = Label10[index];
    for (int i = 0; i <= 19; ++i) setBack(Label10[i], 0);
    if (DepthChangeSign == 0) return;
    setBack(cell, 9);
    const std::string caption = trimmedText(cell);
    Text1_GotFocus(25);
    showText(Text1[25], DepthChangeSign == 2 ? "-" + caption : caption);
    setBack(Label1[33], 7);
    setBack(Label1[34], 7);
    DepthChangeSign = 0;
    Text1_LostFocus(25);
}

void MPPPM::Label13_Click(int index) {
    auto& s = shared();
    ui::Label& row = Label13[index];
    if (s.SharedFlags[4] <= 0 || refusedWhileCalculating(*this, row)) return;
    int32_t k = s.SharedFlags[4];
    s.SharedFlags[4] = -1;
    int16_t material = s.CurrentMaterial;
    engine::DyeHeaderFile(engine::ReadRecord, k, "", material);
    Text1_GotFocus(7 + index);
    showText(Text1[7 + index], platform::trimmed(engine::dyeDatabase().DyeHeaderBuffer.name));
    Text1_LostFocus(7 + index);
}

void MPPPM::Label14_Click(int index) {
    ui::Label& chosen = Label14[index];
    if (refusedWhileCalculating(*this, chosen)) return;
    for (int i = 0; i <= 25; ++i) setBack(Label14[i], 0);
    setBack(chosen, 9);
    MaterialInForce = static_cast<int16_t>(index + 1);
    shared().CurrentMaterial = MaterialInForce;
    if (WindowReady == 1) Command1_Click(17);
}

void MPPPM::Label24_Click(int index) {
    ui::Label& toggle = Label24[index];
    if (refusedWhileCalculating(*this, toggle)) return;
    auto& flag = shared().FixedDyeFlags[index + 1];
    flag = flag == 1 ? 0 : 1;
    setBack(toggle, flag == 1 ? 12 : 0);
    FixedFlagsChanged = 1;
}

}  // namespace tinctor::mainwindow
