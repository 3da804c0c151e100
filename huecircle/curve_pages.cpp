// The workbench's spectral pages: the triad page (PRINT2) puts a three-dye solve into the
// adjusted recipe, the correction page (P98765) the recipe engine's correction of the dyed
// recipe; both show the standard and the dyed sample point by point, a K/S plot and the
// differences under six illuminants (DE666).
#include <algorithm>
#include <cmath>

#include "colour/colorimetry.h"
#include "colour/colour_difference.h"
#include "colour/curve_comparison.h"
#include "colour/three_dye_solve.h"
#include "engine/recipes/colour_difference_correction.h"
#include "engine/dyes/ks_model.h"
#include "engine/recipes/sample_evaluation.h"
#include "engine/state/working_state.h"
#include "huecircle/description_window.h"
#include "platform/format_pattern.h"
#include "platform/numeric_text.h"
#include "ui/controls.h"
#include "ui/curve_plot.h"
#include "ui/palette.h"
#include "ui/recipe_grid_writer.h"

namespace tinctor::huecircle {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
std::string fmt(double v, std::string_view pattern) { return platform::formatPattern(v, pattern); }
// Zero, negative and non-finite values are shown as a dash.
QString shown(float v) { return v > 0 && std::isfinite(v) ? q(fmt(v, "#0.00")) : QStringLiteral("-"); }
// The six illuminants of the difference table, in its row order.
constexpr int16_t TableIlluminants[6] = {colour::IlluminantD65, colour::IlluminantA,     colour::IlluminantTL84,
                                         colour::IlluminantCWF, colour::IlluminantU3000, colour::IlluminantC};
}  // namespace

// Curves count from 1 and the labels from 0, so point 1 goes to label 0 and point 31 to label 30.
void DCH3131::showMeasuredCurves() {
    const auto& s = engine::shared();
    for (int i = 1; i <= 31; ++i) {
        Label12[i - 1].setCaption(shown(s.StandardReflectance[i]));
        Label13[i - 1].setCaption(shown(s.BatchReflectance[i]));
    }
}

// Takes the grid's corrected recipe over into the adjusted boxes 18 to 26. Without a grid, or
// without a single positive amount in it, the window is left as it was.
void DCH3131::startFromGridCorrection() {
    ui::RecipeGridWriter* grid = ui::recipeGrid();
    if (!grid) return;
    engine::DescriptionAmounts corrected;
    bool any = false;
    for (int r = 1; r <= 9; ++r) {
        const double v = platform::numericValue(grid->cellText(r, ui::GridCell::CorrectedRecipe));
        // Negative and non-finite cells count as 0, and large ones are capped at 1e6 before the
        // narrowing to float.
        corrected[r] = std::isfinite(v) && v > 0 ? static_cast<float>(std::min(v, 1e6)) : 0.0f;
        any = any || corrected[r] > 0;
    }
    // All rows are gathered before a box is written, so a grid without a correction cannot wipe
    // the recipe already there.
    if (!any) return;
    for (int r = 1; r <= 9; ++r) Text1[r + 17].setText(q(engine::amountBoxText(corrected[r])));
    Label2[32].setCaption(QStringLiteral("100"));
    // The predicted figures of the window's own solve belong to another recipe: blank, and the
    // K/S plot shows the standard and the dyed sample only.
    for (int i = 0; i <= 30; ++i) Label24[i].setCaption({});
    // Labels 93 to 98, with label 41 below, are the ones DE666 fills for a column other than 0.
    for (int k = 93; k <= 98; ++k) Label2[k].setCaption({});
    Label2[41].setCaption({});
    const auto& s = engine::shared();
    colour::KsCurve standard, sample, normalised;
    engine::ReflectanceToKs(s.StandardReflectance, standard);
    engine::ReflectanceToKs(s.BatchReflectance, sample);
    float f = 1;
    engine::NormaliseCurve(standard, normalised, f);
    // The sample takes the standard's factor, which keeps their difference in depth visible in the
    // plot.
    for (int i = 1; i <= 31; ++i) sample[i] *= f;
    Picture2->Cls();
    ui::ZQ03C(*Picture2, ui::PlotGridAndCurve, sample, 12, 0);
    ui::ZQ03C(*Picture2, ui::PlotCurve, normalised, 11, 0);
    M111M();
    showPercentages();
}

// Turns the percentage in label 32 into a factor: 100 gives 1 and 50 gives 0.5. Zero, negative or
// non-finite input gives 0, which brings every amount multiplied by it to 0.
float DCH3131::percentScale() {
    const double p = platform::numericValue(ui::caption(&Label2[32]).toStdString()) / 100;
    return p > 0 && std::isfinite(p) ? static_cast<float>(p) : 0.0f;
}

void DCH3131::PRINT2() {
    auto& s = engine::shared();
    // Set before percentScale reads it below, so the solved amounts start at full scale.
    Label2[32].setCaption(QStringLiteral("100"));
    showMeasuredCurves();
    // A triad read back as three digits 1-9 is solved through TriadRows 10-12; any other
    // caption solves nothing and the used amounts are copied.
    const std::optional<engine::Triad> triad = chosenTriad();
    float solved[4] = {0, 0, 0, 0};
    if (triad) {
        s.TriadRows[10] = static_cast<int16_t>(triad->r1);
        s.TriadRows[11] = static_cast<int16_t>(triad->r2);
        s.TriadRows[12] = static_cast<int16_t>(triad->r3);
        float smallest = 0;
        engine::SolveThreeDyesMin(smallest);
        // Column 4 of the solve's row k is the amount of the triad's k-th dye. The amounts are
        // copied in triad order, not in recipe row order.
        for (int k = 1; k <= 3; ++k) solved[k] = colour::threeDyeSolve().row(k)[4];
    }
    const float k = percentScale();
    colour::KsCurve change;
    for (int r = 1; r <= 9; ++r) {
        s.RecipeConcentrations[r] = boxValue(8 + r);
        // Maps a recipe row to its place in the triad, 0 meaning not part of it. With the triad 2,
        // 5, 7, row 5 gets place 2 and row 3 gets 0.
        const int place = !triad ? 0 : r == triad->r1 ? 1 : r == triad->r2 ? 2 : r == triad->r3 ? 3 : 0;
        if (place > 0) {
            const float amount = std::isfinite(solved[place]) ? solved[place] : 0.0f;
            Text1[17 + r].setText(q(fmt(amount, "#0.00000")));
            SolvedAmounts[r] = k * amount;
            // The K/S the change of this row adds to the dyed sample.
            const float level = s.RecipeLevelConcentrations[r];
            // UnitKsMatrix holds 31 points a row starting at index 31 r + 1, valid for the row's
            // level concentration, hence the division; a row without a level adds nothing. Going
            // from 1.0 to 1.5 at level 2 with a matrix value of 0.8 adds 0.5 * 0.8 / 2 = 0.2; a
            // reduced amount subtracts.
            if (level > 0)
                for (int i = 1; i <= 31; ++i)
                    change[i] += (amount - s.RecipeConcentrations[r]) * s.UnitKsMatrix[31 * r + i] / level;
        } else {
            // A row outside the triad keeps its used amount, unscaled by the percentage.
            const float used = s.RecipeConcentrations[r];
            Text1[17 + r].setText(used > 0 ? q(fmt(used, "#0.0####")) : QStringLiteral("-"));
            SolvedAmounts[r] = used;
        }
        AdjustedAmounts[r] = SolvedAmounts[r];
    }
    float f = 1;
    engine::NormaliseCurve(s.WorkStandardKs, s.WorkStandardKsNorm, f);
    colour::KsCurve sample, changed;
    for (int i = 1; i <= 31; ++i) {
        sample[i] = f * s.WorkBatchKs[i];
        // Both sample curves use the standard's factor, so the gap between them is the effect of
        // the new amounts alone.
        changed[i] = f * (s.WorkBatchKs[i] + change[i]);
    }
    Picture2->Cls();
    ui::ZQ03C(*Picture2, ui::PlotGridAndCurve, s.WorkStandardKsNorm, 11, 0);
    ui::ZQ03C(*Picture2, ui::PlotCurve, sample, 12, 0);
    ui::ZQ03C(*Picture2, ui::PlotCurve, changed, 0, 0);
    // Column 0 refreshes the dyed sample's figures; those of the predicted column are not touched
    // here.
    DE666(0, s.BatchReflectance);
}

// Returns false just when the engine does not deliver a correction; a missing standard counts as
// handled and returns true.
bool DCH3131::P98765(int16_t& mode) {
    auto& s = engine::shared();
    // Without a standard there is nothing to correct toward: the page stays as it was.
    if (!(s.StandardReflectance[3] > 0)) return true;
    for (int r = 1; r <= 9; ++r) s.RecipeConcentrations[r] = boxValue(8 + r);
    float objective = 0, M = 1;
    engine::RowAmounts c;
    // The captions are written after this point, so a failed correction leaves the page showing
    // what it did before.
    if (!engine::CorrectRecipeByColourDifference(objective, c, M, mode)) return false;
    showMeasuredCurves();
    Label2[32].setCaption(QStringLiteral("100"));
    Label2[66].setCaption(std::isfinite(M) ? q(fmt(M, "#0.00")) : QStringLiteral("-"));
    for (int i = 1; i <= 31; ++i) Label24[i - 1].setCaption(q(fmt(s.MixtureKs[i], "#0.00")));
    // The caption above shows the engine's M even where the amounts do not use it. With the switch
    // at 0, an M of 1.2 and a correction of 0.5, the page shows 1.20 but the row changes by 0.5,
    // not 0.6.
    if (AbsorptionSwitch == 0 || !std::isfinite(M)) M = 1;
    // Mode 1 compares the predicted curve with the standard and fills the predicted column; other
    // modes compare the dyed sample and fill its column.
    if (mode == 1)
        DE666(1, s.MixtureKs);
    else
        DE666(0, s.BatchReflectance);
    float f = 1, g = 1;
    engine::NormaliseCurve(s.StandardKs, s.NormalizedStandardKs, f);
    // From here MixtureKs is reused for the dyed sample's scaled K/S. The captions and DE666 above
    // need its former content, the predicted reflectance, so they have to run first.
    for (int i = 1; i <= 31; ++i) s.MixtureKs[i] = f * s.BatchKs[i];
    // The prediction is normalised by its own factor, unlike the sample, so the differences below
    // compare it with the standard after each has been normalised separately.
    engine::NormaliseCurve(s.BestMixtureKs, s.NormalizedCompareKs, g);
    Picture2->Cls();
    ui::ZQ03C(*Picture2, ui::PlotGridAndCurve, s.MixtureKs, 12, 0);
    ui::ZQ03C(*Picture2, ui::PlotCurve, s.NormalizedStandardKs, 11, 0);
    ui::ZQ03C(*Picture2, ui::PlotCurve, s.NormalizedCompareKs, 0, 2);
    float d = 0, shape = 0;
    // Three points at either end are left out of the sum, though the plotted curves include them.
    for (int i = 4; i <= 28; ++i) d += std::abs(s.NormalizedStandardKs[i] - s.NormalizedCompareKs[i]);
    colour::CurveShapeDifference(s.NormalizedStandardKs, s.NormalizedCompareKs, shape);
    Picture2->FontSize = 24;
    Picture2->ForeColor = ui::qb(15);
    Picture2->CurrentX = 5400;
    Picture2->CurrentY = 100;
    Picture2->Print(q(fmt(d / 100, "#0.000")));
    Picture2->CurrentX = 100;
    Picture2->CurrentY = 100;
    Picture2->Print(q(fmt(shape, "#0.000")));
    const float k = percentScale();
    for (int r = 1; r <= 9; ++r) {
        Label18[r - 1].setCaption(QStringLiteral("-"));
        // The engine's c is a change, not a new amount, and may be negative: with 1.0 used, c =
        // -0.2 and M = 1.5 the change is -0.3 and the row becomes 0.7. A value that is not finite
        // changes nothing.
        const float change = M * (std::isfinite(c[r]) ? c[r] : 0.0f);
        SolvedAmounts[r] = 0;
        QString text = QStringLiteral("-");
        // A row without a level concentration takes no correction: it shows a dash and its solved
        // amount is 0.
        if (s.RecipeLevelConcentrations[r] > 0) {
            SolvedAmounts[r] = change + s.RecipeConcentrations[r];
            AdjustedAmounts[r] = SolvedAmounts[r];
            text = q(fmt(k * SolvedAmounts[r], "#0.0####"));
        }
        Text1[17 + r].setText(text);
    }
    return true;
}

// Both curves must be reflectances. Column 0 writes labels 87 to 92 and 100, other columns 93 to
// 98 and 41. If either curve has no positive value at point 3, the method returns early and the
// old figures stay.
void DCH3131::DE666(int16_t column, const colour::Curve& curve) {
    const auto& s = engine::shared();
    if (!(s.StandardReflectance[3] > 0) || !(curve[3] > 0)) return;
    auto& c = colour::colorimetry();
    const int16_t saved = c.CurrentIlluminant;
    // The negative start value means no index, so a dash appears unless the call sets one.
    float mi = -1;
    colour::MetamerismIndex(s.StandardReflectance, curve, mi);
    (column == 0 ? Label2[100] : Label2[41]).setCaption(mi >= 0 ? q(fmt(mi, "#0.00")) : QStringLiteral("-"));
    for (int j = 0; j < 6; ++j) {
        // The illuminant is shared state that the comparison works under, so it is switched before
        // each call.
        c.CurrentIlluminant = TableIlluminants[j];
        float Xs = 0, Ys = 0, Zs = 0, Xb = 0, Yb = 0, Zb = 0, cc = 0, lc = 0;
        engine::CompareStandardSample(s.StandardReflectance, curve, Xs, Ys, Zs, Xb, Yb, Zb, cc, lc);
        // Read within the pass, because the next illuminant's comparison overwrites the shared
        // vector.
        const float dE = engine::sampleEvaluation().CompareVector[16];
        (column == 0 ? Label2[87 + j] : Label2[93 + j])
            .setCaption(std::isfinite(dE) ? q(fmt(dE, "#0.00")) : QStringLiteral("-"));
    }
    c.CurrentIlluminant = saved;
    // The tables are loaded after the illuminant is put back, so that later colour calculations
    // find those of the saved illuminant and not of the last one in the table.
    colour::loadWeightingTables();
}

}  // namespace tinctor::huecircle
