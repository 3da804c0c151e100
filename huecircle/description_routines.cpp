// The colour description workbench's description routines: the rows' dyes looked up
// (P7P7AA), the triad table and the rows' strengths (PRINT1), the used and adjusted recipes
// described as points of the hue diagram (M111M), a move of the adjusted point solved into
// amounts (M333M) and the page emptied (clscls).
#include <QColor>
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "colour/hue_circle_geometry.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_swatch.h"
#include "engine/huecircle/dch_display_colour.h"
#include "engine/state/working_state.h"
#include "huecircle/description_text.h"
#include "huecircle/description_window.h"
#include "platform/format_pattern.h"
#include "ui/palette.h"
#include "huecircle/refusal_reasons.h"
#include "ui/refusal_reason.h"
#include "ui/refused_because.h"

namespace tinctor::huecircle {

using engine::shared;

namespace {
// The addition cell of a row whose code is not a dye of the current material.
constexpr int16_t UnknownDyeGrey = 100;
}  // namespace

void DCH3131::P7P7AA() {
    // Each row's dye is looked up by its code in the current material: a found dye gives the
    // row its full name, the material in the lock cell and the colour of its middle level on
    // the addition cell; an unknown code leaves the row grey with an empty lock cell.
    auto& s = shared();
    auto& db = engine::dyeDatabase();
    for (int r = 1; r <= 9; ++r) {
        const std::string code = trimmed(Text1[r - 1].text().toStdString());
        int16_t R = UnknownDyeGrey, G = UnknownDyeGrey, B = UnknownDyeGrey;
        QString lock;
        int32_t record = 0;
        int16_t material = s.CurrentMaterial;
        if (!code.empty() && engine::DyeHeaderFile(engine::FindByName, record, code, material) && record >= 1 &&
            record <= engine::DyesPerMaterial) {
            lock = q(fmt(material, "#0"));
            s.RecipeDyeNames[r] = trimmed(db.DyeHeaderBuffer.name);
            // A level count from the file is trusted only within 0..24, so that the swatch
            // stays among this dye's own levels.
            const int32_t levels = std::clamp<int32_t>(db.DyeHeaderBuffer.validLevels, 0, engine::LevelsPerDye);
            int16_t text = 0;
            engine::DyeLevelSwatch(record * engine::LevelsPerDye + levels / 2 + 1, R, G, B, text);
        } else {
            // The row no longer names the dye it held: it must not keep that dye's strengths.
            s.RecipeDyeNames[r] = code;
        }
        Label2[160 + r].setCaption(lock);
        Label18[r - 1].setBackColour(QColor(std::clamp<int>(R, 0, 255), std::clamp<int>(G, 0, 255),
                                            std::clamp<int>(B, 0, 255)));
        Label18[r - 1].setForeColour(ui::qb(R + G + B < 451 ? 15 : 0));
    }
    markHueCircleData();
}

void DCH3131::markHueCircleData() {
    // The code cells of the bracketing table: light blue where the dye has complete hue-circle
    // dye data, light red where it is missing or incomplete (the strengths then come from the
    // dye database), white for an empty row.
    engine::RowYrbTable scratch;
    const engine::DchDataStrengths dch = engine::strengthsFromDchData(shared().RecipeDyeNames, scratch);
    for (int r = 1; r <= 9; ++r) {
        const bool named = !trimmed(Text1[r - 1].text().toStdString()).empty();
        Label4[r - 1].setBackColour(!named ? QColor(255, 255, 255)
                                           : ui::qb(dch.complete[static_cast<std::size_t>(r)] ? 11 : 12));
    }
}

void DCH3131::PRINT1() {
    auto& s = shared();
    for (int n = 0; n < engine::TriadTableRows; ++n) {
        Label10[n].setCaption(q(fmt(n + 1, "##0")));
        Label10[n].setForeColour(ui::qb(0));
        Label11[n].setCaption({});
        Label14[n].setCaption({});
        Label15[n].setCaption({});
        Label16[n].setCaption({});
    }
    Triads = engine::rankTriads();
    for (int n = 0; n < Triads.count; ++n) {
        const engine::TriadEntry& e = Triads.entries[static_cast<size_t>(n)];
        Label11[n].setCaption(q(fmt(e.rows.r1, "0") + fmt(e.rows.r2, "0") + fmt(e.rows.r3, "0")));
        const float amounts[3] = {e.amount1, e.amount2, e.amount3};
        ui::LabelArray* cells[3] = {&Label14, &Label15, &Label16};
        for (int k = 0; k < 3; ++k) {
            (*cells[k])[n].setCaption(q(fmt(amounts[k], "#0.00000")));
            (*cells[k])[n].setForeColour(ui::qb(amounts[k] < -0.0001f ? 14 : 7));
        }
        Label10[n].setForeColour(ui::qb(e.smallest < 0.003f ? 12 : 0));
    }
    if (YrbSource == 1) {
        const engine::DchDataStrengths dch = engine::strengthsFromDchData(s.RecipeDyeNames, RowYrbTable);
        if (dch.found >= 3) return;
    }
    platform::Bounded<std::string, 1, 9> codes;
    for (int r = 1; r <= 9; ++r) codes[r] = Text1[r - 1].text().toStdString();
    engine::strengthsFromDyeDatabase(codes, s.RecipeConcentrations, RowYrbTable);
}

void DCH3131::showPoint(int firstLabel, const engine::DchPoint& p) {
    Label2[firstLabel].setCaption(q(fmt(p.D, "#0.00")));
    Label2[firstLabel + 1].setCaption(q(fmt(p.C, "#0.00")));
    Label2[firstLabel + 2].setCaption(q(fmt(p.H, "#0.0")));
}

void DCH3131::M111M() {
    auto& s = shared();
    engine::DescriptionAmounts used;
    AdjustedDescribed = false;
    for (int r = 1; r <= 9; ++r) {
        used[r] = s.RecipeConcentrations[r] = boxValue(8 + r);
        AdjustedAmounts[r] = boxValue(17 + r);
        AdjustedDescribed = AdjustedDescribed || AdjustedAmounts[r] > 0;
    }
    const engine::Description d = engine::describeRecipes(RowYrbTable, used, AdjustedAmounts, DiagramGeometry);
    int16_t red = 0, green = 0, blue = 0, text = 0;
    engine::DchToRgb(d.used.D, d.used.C, d.used.H, red, green, blue, text);
    Label2[9].setBackColour(QColor(red, green, blue));
    UsedPoint = d.used;
    showPoint(81, d.used);
    float c = d.used.C;
    PPCCB(diagram(), MarkerRedraw, 0, c, d.used.H, 9);
    if (!AdjustedDescribed) {
        // The adjusted column holds no recipe (the addition page shows "-" there): nothing of
        // an adjusted recipe is shown, and a move starts from the used recipe.
        AdjustedPoint = d.used;
        ClickedHue = colour::HueCircleNoResult;
        Label2[27].setBackColour(QColor(UnknownDyeGrey, UnknownDyeGrey, UnknownDyeGrey));
        Label2[25].setForeColour(ui::qb(8));
        Label2[26].setForeColour(ui::qb(8));
        for (int k = 84; k <= 86; ++k) Label2[k].setCaption(QStringLiteral("-"));
        Text1[27].setText({});
        Text1[28].setText({});
        M4444M(AdjustedPoint.D, AdjustedPoint.C, AdjustedPoint.H);
        return;
    }
    engine::DchToRgb(d.adjusted.D, d.adjusted.C, d.adjusted.H, red, green, blue, text);
    Label2[27].setBackColour(QColor(red, green, blue));
    Label2[25].setForeColour(ui::qb(d.adjusted.D < d.used.D ? 11 : 8));
    Label2[26].setForeColour(ui::qb(d.adjusted.D >= d.used.D ? 11 : 8));
    AdjustedPoint = d.adjusted;
    showPoint(84, d.adjusted);
    c = d.adjusted.C;
    PPCCB(diagram(), MarkerAdd, 0, c, d.adjusted.H, 15);
    ClickedHue = d.rimHue;
    if (d.rimHue != colour::HueCircleNoResult) {
        Picture1->DrawWidth = 3;
        Picture1->Line(d.x1, d.y1, d.bx, d.by, ui::qb(12));
        Picture1->DrawWidth = 1;
    }
    Text1[27].setText(q(fmt(d.total, "##0.00")));
    Text1[28].setText(q(fmt(d.depthPart, "#0.00")));
    M4444M(AdjustedPoint.D, AdjustedPoint.C, AdjustedPoint.H);
}

void DCH3131::M333M() {
    auto& s = shared();
    Label2[25].setForeColour(ui::qb(AdjustedPoint.D < UsedPoint.D ? 11 : 8));
    Label2[26].setForeColour(ui::qb(AdjustedPoint.D >= UsedPoint.D ? 11 : 8));
    const float wantedTotal = boxValue(27);
    const float wantedDepth = std::clamp(boxValue(28), 0.0f, engine::WantedDepthLimit);
    const std::optional<engine::Triad> triad = chosenTriad();
    if (!triad) refuse(reason::TriadNotThreeRows);
    const std::optional<engine::DchPoint> moved =
        engine::movedPoint(DiagramGeometry, UsedPoint, AdjustedPoint, wantedTotal, wantedDepth, ClickedHue);
    if (!moved) refuse(reason::NoDirectionToMove);
    AdjustedPoint = *moved;
    engine::DescriptionAmounts amounts;
    if (engine::solveForPoint(RowYrbTable, *moved, *triad, s.RecipeConcentrations, s.RecipeLevelConcentrations,
                              amounts))
        AdjustedAmounts = amounts;
    for (int r = 1; r <= 9; ++r) Text1[17 + r].setText(q(engine::amountBoxText(AdjustedAmounts[r])));
    M111M();
}

std::optional<engine::Triad> DCH3131::chosenTriad() const {
    if (TriadRow <= 0 || TriadRow > engine::TriadTableRows) return engine::Triad{};
    return engine::triadFromCaption(textOf(Label11[TriadRow - 1]));
}

void DCH3131::clscls() {
    // Every box and every figure of the recipe shown: the D, C, H figures, the differences of
    // both curves under six illuminants with their MI, the percentages, additions, the
    // addition result's strength and difference, the multiplier and the K/S column.
    for (int k = 0; k <= 37; ++k)
        if (Text1.exists(k)) Text1[k].setText({});
    for (int k = 81; k <= 98; ++k) Label2[k].setCaption({});
    Label2[100].setCaption({});
    Label2[41].setCaption({});
    Label2[66].setCaption({});
    Label2[49].setCaption(QStringLiteral("-"));
    Label2[59].setCaption(QStringLiteral("-"));
    Label2[32].setCaption(QStringLiteral("100"));
    for (int r = 0; r <= 8; ++r) {
        Label6[r].setCaption({});
        Label18[r].setCaption({});
    }
    for (int i = 0; i <= 30; ++i) Label24[i].setCaption({});
}

}  // namespace tinctor::huecircle
