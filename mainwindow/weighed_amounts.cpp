// What the dyer puts on the scale: the weighed amount of each recipe row for the fabric
// weight (pggggpg), the stock solutions and water of the bath when its total weight is given
// (print7), and the row swatches in the colours of the dyes (P7P7AA).
#include <algorithm>
#include <optional>

#include "colour/caption_table.h"
#include "colour/display_colour.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_swatch.h"
#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"
#include "mainwindow/recipe_arithmetic.h"
#include "mainwindow/recipe_cells.h"
#include "ui/refusal.h"

namespace tinctor::mainwindow {

using engine::shared;

namespace {

// The stock strength of row r in percent; not above 0 counts as 100.
float stockStrength(MPPPM& w, int r) {
    const float u = amountIn(w.Text1[25 + r]);
    return u > 0 ? u : 100.0f;
}

float unitDivisor(const MPPPM& w) { return w.ConcentrationUnit == 1 ? 10.0f : 1.0f; }

// The bath of the weights and columns on the screen; none when the total leaves no liquor.
std::optional<Bath> screenBath(MPPPM& w) {
    Rows strengths, additions, corrected;
    for (int r = 1; r <= 9; ++r) {
        strengths[r] = stockStrength(w, r);
        additions[r] = amountIn(w.Label8[r - 1]);
        corrected[r] = amountIn(w.Label8[35 + r]);
    }
    return bathQuantities(amountIn(w.Text1[3]), amountIn(w.Text1[36]), strengths, additions, corrected);
}

// The amount of row r the weighed column is taken from: the corrected recipe in adjust mode,
// the additions in addition mode, the recipe to dye without a dyed sample.
QWidget& weighedSource(MPPPM& w, int r) {
    const auto& s = shared();
    const bool sample = s.BatchReflectance[3] != 0;
    if (sample && w.WorkingMode == 1) return w.Label8[35 + r];
    if (sample) return w.Label8[r - 1];
    return w.Text1[15 + r];
}

}  // namespace

double MPPPM::weighedAmount(int r, float W, float stock) {
    const float c = amountIn(weighedSource(*this, r));
    const float u = stock > 0 ? stock : 100.0f;
    const float weighed = 100.0f / u * W * c / 100.0f;
    return weighed * WeighingUnit / unitDivisor(*this);
}

void MPPPM::pggggpg() {
    auto& s = shared();
    for (int i = 27; i <= 35; ++i) clearCell(Label8[i]);
    const float W = amountIn(Text1[3]);
    if (!(W > 0) || s.StandardReflectance[3] == 0) return;

    const bool sample = s.BatchReflectance[3] != 0;
    setBack(Label1[6], sample && WorkingMode == 1 ? 11 : 7);
    setBack(Label1[26], sample && WorkingMode != 1 ? 11 : 7);
    for (int r = 1; r <= 9; ++r) {
        const double weighed = weighedAmount(r, W, stockStrength(*this, r));
        if (weighed > 0) showValue(Label8[26 + r], weighed, "#####0.0##");
    }
    setBack(Label1[32], 7);
}

void MPPPM::print7() {
    const auto bath = screenBath(*this);
    ui::clearRefusal(Label1[132]);
    ui::clearRefusal(Label1[133]);
    if (!bath) {
        // These weights give no bath: no figure of an earlier bath stays, and the total's
        // caption shows the refusal while a total is typed that gives none.
        dropBathQuantities();
        ui::refuseWhile(Label1[132], {4168 /* the total must leave liquor */, {}},
                        [this] { return amountIn(Text1[36]) > 0 && !screenBath(*this); });
        return;
    }

    // The "Last" boxes take the shares; what they held comes back when the bath goes.
    if (!BathQuantitiesShown)
        for (int r = 1; r <= 9; ++r) LastBeforeBath[static_cast<std::size_t>(r - 1)] = Text1[40 + r].text();
    for (int r = 1; r <= 9; ++r) {
        const float v = bath->stock[r];
        if (v > 0) {
            showValue(Text1[40 + r], static_cast<double>(v) / bath->total * bath->percent, "##0.0#####");
            showValue(Label8[26 + r], v * 1000 / unitDivisor(*this), "#####0.0##");
        } else {
            showText(Text1[40 + r], "-");
            showText(Label8[26 + r], "-");
        }
    }
    showValue(Label1[134], bath->water, "###0.000");
    if (bath->water >= 0) {
        for (int i : {132, 133}) setBack(Label1[i], 14);
    } else {
        // More stock solution than liquor: refused while this water figure stands.
        const QString water = Label1[134].text();
        for (int i : {132, 133})
            ui::refuseWhile(Label1[i], {4182 /* more stock solution than liquor */, {}},
                            [this, water] { return BathQuantitiesShown == 1 && Label1[134].text() == water; });
    }
    showText(Label1[38], colour::captionText(2531));
    setBack(Label1[38], 14);
    setBack(Label1[22], 14);
    setBack(Label1[26], 7);
    BathQuantitiesShown = 1;
}

void MPPPM::dropBathQuantities() {
    if (BathQuantitiesShown)
        for (int r = 1; r <= 9; ++r) Text1[40 + r].setText(LastBeforeBath[static_cast<std::size_t>(r - 1)]);
    BathQuantitiesShown = 0;
    clearCell(Label1[134]);
    for (int i : {132, 133}) {
        ui::clearRefusal(Label1[i]);
        setBack(Label1[i], 7);
    }
    showText(Label1[38], "%");
    setBack(Label1[38], ConcentrationUnit == 0 ? 9 : 0);
    setBack(Label1[22], 7);
    pggggpg();
}

void MPPPM::P7P7AA() {
    auto& db = engine::dyeDatabase();
    for (int r = 1; r <= 9; ++r) {
        const std::string name = trimmedText(Text1[6 + r]);
        int16_t R = 100, G = 100, B = 100;
        int32_t k = 0;
        int16_t material = rowMaterial(r);
        const UnderMaterial underRowMaterial(material);
        if (!name.empty() && engine::DyeHeaderFile(engine::FindByName, k, name, material) && k >= 1) {
            // A stored count of levels outside 0..24 is brought inside: it names a level record.
            const int n = std::clamp<int>(db.DyeHeaderBuffer.validLevels, 0, engine::LevelsPerDye);
            const int32_t level = 24 * k + n / 2 + 1;
            int16_t text = 0;
            if (level > 0) engine::DyeLevelSwatch(level, R, G, B, text);
        }
        auto channel = [](int16_t c) { return std::clamp<int>(c, 0, 255); };
        Label13[r - 1].setBackColour(QColor(channel(R), channel(G), channel(B)));
        setFore(Label13[r - 1], R + G + B <= 450 ? 15 : 0);
    }
}

}  // namespace tinctor::mainwindow
