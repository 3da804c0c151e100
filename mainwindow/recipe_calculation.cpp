// The VRL calculation of the main window (bddbabB): prediction for the standard, correction
// of a trial dyeing, or a recipe for the dyed sample itself; the three-dye solve of rows 1-3
// (DDKKDD8), the prediction around kept rows (DDKKDD7) and the recipe line (P11PZZ).
#include <cmath>

#include "colour/caption_table.h"
#include "colour/curve_comparison.h"
#include "colour/three_dye_solve.h"
#include "engine/dyes/ks_model.h"
#include "engine/recipes/recipe_prediction.h"
#include "engine/recipes/three_band_sums.h"
#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"
#include "mainwindow/recipe_cells.h"
#include "mainwindow/recipe_workflow.h"
#include "platform/format_pattern.h"
#include "ui/colour_settings.h"
#include "ui/palette.h"
#include "ui/refusal.h"
#include "ui/windows.h"

namespace tinctor::mainwindow {

using colour::Curve;
using engine::shared;

namespace {

// CalculationRunning is 1 for the life of one calculation and is released on every way out,
// a failing file step or engine call included.
class CalculationGuard {
public:
    explicit CalculationGuard(int16_t& flag) : flag_(flag) { flag_ = 1; }
    ~CalculationGuard() { flag_ = 0; }
    CalculationGuard(const CalculationGuard&) = delete;
    CalculationGuard& operator=(const CalculationGuard&) = delete;

private:
    int16_t& flag_;
};

// The boxes left while the calculation ran are applied once it has ended, on every way out.
class EntriesAfterCalculation {
public:
    explicit EntriesAfterCalculation(MPPPM& w) : w_(w) {}
    ~EntriesAfterCalculation() {
        try {
            w_.afterCalculation();
        } catch (const std::exception& e) {
            ui::logRefusal(std::string("entries after the calculation: ") + e.what());
        }
    }
    EntriesAfterCalculation(const EntriesAfterCalculation&) = delete;
    EntriesAfterCalculation& operator=(const EntriesAfterCalculation&) = delete;

private:
    MPPPM& w_;
};

// Both reflectance rows are loaded back into the curves on every way out, so that no branch
// leaves a curve changed.
class CurvesFromRows {
public:
    explicit CurvesFromRows(MPPPM& w) : w_(w) {}
    ~CurvesFromRows() { load(w_); }
    static void load(MPPPM& w) {
        shared().BatchReflectance = rowCurve(w.Label20);
        shared().StandardReflectance = rowCurve(w.Label17);
    }

private:
    MPPPM& w_;
};

// What this calculation was worked out from is noted when it ends (unless it was deferred), so
// that an activation knows whether the figures on the screen are still those of the inputs.
class InputsNoted {
public:
    explicit InputsNoted(MPPPM& w) : w_(w) {}
    ~InputsNoted() {
        if (!on_) return;
        try {
            w_.noteCalculationInputs();
        } catch (const std::exception& e) {
            w_.NotedCalculationInputs.reset();
            ui::logRefusal(std::string("calculation inputs: ") + e.what());
        }
    }
    void cancel() { on_ = false; }
    InputsNoted(const InputsNoted&) = delete;
    InputsNoted& operator=(const InputsNoted&) = delete;

private:
    MPPPM& w_;
    bool on_ = true;
};

// AdditionMode is 1 only during one engine call.
class AdditionModeOn {
public:
    AdditionModeOn() { shared().AdditionMode = 1; }
    ~AdditionModeOn() { shared().AdditionMode = 0; }
};

Curve normalised(const Curve& ks) {
    Curve out;
    float factor = 0;
    engine::NormaliseCurve(ks, out, factor);
    return out;
}

// The standard's K/S, less the substrate when no dyed sample is present.
void standardKsLessSubstrate() {
    auto& s = shared();
    engine::ReflectanceToKs(s.StandardReflectance, s.StandardKs);
    if (s.BatchReflectance[3] == 0)
        for (int i = 1; i <= 31; ++i) s.StandardKs[i] -= s.SubstrateKs[i];
}

float fitFigure(const Curve& a, const Curve& b) {
    float F = 0;
    for (int i = 1; i <= 31; ++i) F += std::fabs(a[i] - b[i]);
    return F;
}

void printOnGraph(ui::PictureBox& p, double x, double y, int colour, const std::string& text) {
    p.FontSize = 24;
    p.ForeColor = ui::qb(colour);
    p.CurrentX = x;
    p.CurrentY = y;
    p.Print(QString::fromStdString(text));
}

// The fit of the mixture against the standard's normalised K/S, printed on the curve graph.
void showMixtureFit(MPPPM& w) {
    auto& s = shared();
    float factor = 0;
    engine::NormaliseCurve(s.StandardKs, s.NormalizedStandardKs, factor);
    printOnGraph(*w.Picture1, 5400, 650, 11,
                 platform::formatPattern(fitFigure(s.NormalizedStandardKs, s.BestMixtureKs) / 100, "#0.00"));
}

void correction(MPPPM& w, const MPPPM::RowMarks& marks) {
    auto& s = shared();
    w.P11PZZ(0);
    for (int i = 1; i <= 31; ++i) s.BatchKs[i] = s.WorkBatchKsScaled[i] = 0;
    CurvesFromRows::load(w);
    for (int r = 1; r <= 9; ++r) {
        s.RecipeConcentrations[r] = s.RecipeLevelConcentrations[r] > 0 ? amountIn(w.Text1[15 + r]) : 0.0f;
        w.UsedRecipe[r] = s.RecipeConcentrations[r];
    }
    engine::BuildKsMatrix(w.rowMaterials());
    predictOrThrow(w);
    MPPPM::RecipeRows delta, fresh;
    for (int r = 1; r <= 9; ++r) {
        showValue(w.Label1[151 + r], s.ChosenLevels[r], "##");
        delta[r] = s.RecipeConcentrations[r];
    }
    w.PPeeeeee(w.UsedRecipe, delta, fresh);

    if (marks[0] > 0 && (w.WorkingMode == 1 || w.WorkingMode == 2)) {
        const Curve batchKs = s.BatchKs;  // the engine clears it in addition mode
        if (w.WorkingMode == 2) w.DDKKDD5(marks, delta);
        else w.DDKKDD6(marks, w.UsedRecipe, fresh);
        s.BatchKs = batchKs;
    }

    // The cost and the weighed amounts are taken from the columns as the fixed rows left
    // them: a fixed dye that gets no addition is not weighed, and a fixed dye that keeps its
    // dyed amount is weighed and costed at that amount.
    showRecipeCost(w);
    w.pggggpg();

    MPPPM::RecipeRows added;
    for (int r = 1; r <= 9; ++r) added[r] = static_cast<float>(cellValue(w.Label8[r - 1]));
    const Curve addedKs = rowsKs(added);
    for (int i = 1; i <= 31; ++i) s.MixtureKs[i] = s.BatchKs[i] + addedKs[i];
    s.BestMixtureKs = normalised(s.MixtureKs);
    engine::ReflectanceToKs(s.StandardReflectance, s.StandardKs);
    showMixtureFit(w);
    w.ZQ03C(2, s.BestMixtureKs, 15, 2);
    w.Command1[17].setEnabled(true);
}

// The dyed sample as target, nothing typed: the recipe predicted for the sample is shown.
void sampleAsTargetEnd(MPPPM& w, const MPPPM::RecipeRows& scaled) {
    auto& s = shared();
    for (int r = 1; r <= 9; ++r) {
        if (scaled[r] > 0) showValue(w.Label8[r - 1], scaled[r], "##0.00000");
        else showText(w.Label8[r - 1], "-");
    }
    engine::ReflectanceToKs(s.BatchReflectance, s.BatchKs);
    const Curve ks = rowsKs(scaled);
    for (int i = 1; i <= 31; ++i) s.MixtureKs[i] = s.BatchKs[i] + ks[i];
    s.BestMixtureKs = normalised(s.MixtureKs);
    w.ZQ03C(2, s.BestMixtureKs, 15, 0);
    // StandardReflectance still holds the dyed sample's curve here.
    engine::ReflectanceToKs(s.StandardReflectance, s.StandardKs);
    showMixtureFit(w);
}

// At least 16 points with reflectance, and none at or below 0 where the K/S is formed (all
// 31 points of the standard).
bool formsKsEverywhere(const Curve& standard) {
    int positive = 0;
    bool everyPoint = true;
    for (int i = 1; i <= 31; ++i) {
        if (standard[i] > 0 && std::isfinite(standard[i])) ++positive;
        else everyPoint = false;
    }
    return positive >= 16 && everyPoint;
}

// No prediction: the recipe cells say so, and the standard's label shows the refusal colour.
void refuseStandard(MPPPM& w) {
    for (int r = 1; r <= 9; ++r)
        if (shared().FixedDyeFlags[r] != 1) showText(w.Text1[15 + r], "---");
    for (int i = 95; i <= 97; ++i) clearCell(w.Label8[i]);
    // The standard's label shows the refusal while the standard on the screen is one that
    // forms no K/S.
    ui::refuseWhile(w.Label1[92], {4183 /* the standard forms no K/S at some point */, {}}, [&w] {
        const Curve standard = rowCurve(w.Label17);
        return colour::isPresent(standard) && !formsKsEverywhere(standard);
    });
}

void calculate(MPPPM& w) {
    auto& s = shared();
    CurvesFromRows restore(w);
    w.PRINT31();
    s.BatchReflectance = Curve{};
    s.StandardReflectance = rowCurve(w.Label17);

    const RecipeRowCount rows = loadRecipeRows(w);
    const int typed = rows.typed;
    if (rows.found == 0) return;

    const float f = w.depthFactor();
    showThreeDyeColumn(w, rows.found);

    for (int i = 1; i <= 31; ++i) s.BatchKs[i] = s.WorkBatchKsScaled[i] = 0;
    MPPPM::RecipeRows scaled;
    const Curve sample = rowCurve(w.Label20);
    if (sample[3] > 0 && typed == 0) {
        s.StandardReflectance = sample;
        s.BatchReflectance = Curve{};
        predictOrThrow(w);
        for (int r = 1; r <= 9; ++r) {
            showValue(w.Label1[151 + r], s.ChosenLevels[r], "##");
            if (s.RecipeConcentrations[r] > 0) {
                scaled[r] = f * s.RecipeConcentrations[r];
                showValue(w.Label8[35 + r], s.RecipeConcentrations[r], "##0.00000");
            } else {
                showText(w.Label8[35 + r], "-");
            }
            s.RecipeConcentrations[r] = 0;
        }
    }
    s.BatchReflectance = sample;
    if (colour::isPresent(s.BatchReflectance)) {
        MPPPM::RowMarks marks;
        for (int r = 1; r <= 9; ++r) {
            if (s.RecipeLevelConcentrations[r] > 0 && s.FixedDyeFlags[r] > 0) {
                marks[r] = 1;
                ++marks[0];
            }
            s.FixedDyeFlags[r] = 0;
            setBack(w.Label24[r - 1], marks[r] ? 12 : 0);
        }
        w.showRecipeColumnHeader();
        if (typed > 0) correction(w, marks);
        else sampleAsTargetEnd(w, scaled);
    } else {
        w.showRecipeHeader(1412);
        w.DDKKDD7();
        showRecipeCost(w);
        w.pggggpg();
        w.P11PZZ(1);
    }
}

}  // namespace

RecipeRowCount loadRecipeRows(MPPPM& w) {
    auto& s = shared();
    for (int r = 1; r <= 9; ++r) {
        s.RecipeConcentrations[r] = 0;
        s.RecipeDyeNames[r] = trimmedText(w.Text1[6 + r]);
    }
    // Every row is looked up in its own material, whatever material is in force.
    engine::BuildKsMatrix(w.rowMaterials());

    RecipeRowCount count;
    for (int r = 1; r <= 9; ++r) {
        setBack(w.Text1[6 + r], 0);
        setBack(w.Text1[15 + r], 1);
        s.RecipeConcentrations[r] = 0;
        QColor swatch(0, 0, 0);
        if (s.RecipeLevelConcentrations[r] > 0) {
            ++count.found;
            auto channel = [&](int k) { return std::clamp<int>(s.RecipeDyeSwatches[3 * r - k], 0, 255); };
            swatch = QColor(channel(2), channel(1), channel(0));
        } else if (!trimmedText(w.Text1[6 + r]).empty()) {
            setBack(w.Text1[6 + r], 12);
            setBack(w.Text1[15 + r], 12);
        }
        if (amountIn(w.Text1[15 + r]) > 0) ++count.typed;
        w.Label13[r - 1].setBackColour(swatch);
    }
    auto& solve = colour::threeDyeSolve();
    for (int i = 1; i <= 3; ++i) solve.row(i)[4] = 0;
    return count;
}

void showThreeDyeColumn(MPPPM& w, int found) {
    if (found < 3) return;
    auto& solve = colour::threeDyeSolve();
    const float f = w.depthFactor();
    w.DDKKDD8();
    // Three amounts of which one is negative are no recipe: none is shown.
    bool negative = false;
    for (int i = 1; i <= 3; ++i) negative = negative || solve.row(i)[4] < 0;
    for (int i = 1; i <= 3; ++i) {
        if (negative) showText(w.Label8[94 + i], "---");
        else showValue(w.Label8[94 + i], f * solve.row(i)[4], "##0.00000");
    }
}

void showRecipeCost(MPPPM& w) {
    auto& s = shared();
    bool corrected = false;
    for (int r = 1; r <= 9; ++r) corrected = corrected || amountIn(w.Label8[35 + r]) > 0;
    float cost = 0;
    bool priced = true;
    for (int r = 1; r <= 9; ++r) {
        const float c = corrected ? amountIn(w.Label8[35 + r]) : amountIn(w.Text1[15 + r]);
        if (!(c > 0)) continue;
        // A dye whose stored price is below 0 (or no number) has no price: a sum without it
        // would be a cost that looks right and is not, so the cost says it is unknown.
        const float price = s.RecipeUnitPrices[r];
        if (!(price >= 0) || !std::isfinite(price)) priced = false;
        else cost += c / 100 * price;
    }
    if (priced) showValue(w.Label1[55], cost, "##0.00");
    else showText(w.Label1[55], "---");
}

void MPPPM::showRecipeColumnHeader() {
    int text = 23;  // the recipe to dye: typed, handed over or reloaded
    if (colour::isPresent(rowCurve(Label20))) text = WorkingMode == 2 ? 1329 : 1303;  // the recipe that was dyed
    else if (RecipeHeaderText == 1412) text = 1412;
    showRecipeHeader(text);
}

void predictOrThrow(const MPPPM& w) {
    // Each row's dyes are those of its own material, whatever material is in force.
    if (!engine::PredictRecipe(w.rowMaterials())) throw EngineBusy();
}

float MPPPM::depthFactor() const {
    const double f = 1 + cellValue(Text1[25]) / 100;
    // A depth change of -100 % or beyond leaves nothing to dye; a change that is not a number
    // changes nothing.
    if (!std::isfinite(f)) return 1.0f;
    return static_cast<float>(std::clamp(f, 0.0, 1000.0));
}

void MPPPM::bddbabB() {
    auto& s = shared();
    setBack(Label1[10], 11);
    FixedFlagsChanged = 0;
    if (CalculationRunning == 1) return;
    // The window's own illuminant and observer, whatever another window left in force.
    ui::applyColourSettings(ownColourSettings());
    // A correction confirmed in a tool window stays as it was handed: what is derived from it
    // is worked out again, under this window's settings.
    if (keepsHandedCorrection()) {
        RecipeSourceFlag = "1";
        showHandedRecipeFigures();
        return;
    }
    RecipeSourceFlag = "0";

    // Made before the running flag's guard, so that it acts after the flag is released.
    EntriesAfterCalculation entriesAfter(*this);
    InputsNoted inputsNoted(*this);
    setBack(Command1[17], 7);
    setBack(Label1[49], 7);
    clearCell(Label1[99]);
    clearCell(Label1[105]);
    CalculationGuard running(CalculationRunning);
    s.FastSearch = 0;
    for (int r = 1; r <= 9; ++r) {
        clearCell(Label8[r - 1]);
        clearCell(Label8[35 + r]);
        clearCell(Label8[17 + r]);
        setFore(Label8[r - 1], 14);
        setBack(Label8[r - 1], 0);
    }
    // The cost, the multiplier, the corrected recipe's percentages and the weighed amounts
    // belong to this calculation only: a branch that does not compute them leaves them empty.
    clearCell(Text1[36]);
    dropBathQuantities();
    clearCell(Label1[55]);
    clearCell(Label1[97]);
    for (int r = 1; r <= 9; ++r) {
        clearCell(Label8[82 + r]);
        clearCell(Label8[26 + r]);
    }
    if (!colour::isPresent(s.StandardReflectance)) return;
    // A standard that gives no K/S at some point predicts nothing: a recipe from it would be
    // a guess, with amounts that may come out negative.
    if (!formsKsEverywhere(s.StandardReflectance)) {
        refuseStandard(*this);
        return;
    }
    Label1[92].setBackColour(ui::backColour(this));

    try {
        // The shared routines that look dyes up in the material in force (the prediction's
        // solver, the level choices) look them up in the recipe's own.
        const UnderMaterial recipeOwn(recipeMaterial());
        calculate(*this);
    } catch (const EngineBusy&) {
        // Another search holds the engine: this calculation is run again once it is free.
        inputsNoted.cancel();
        RecalculationRequested = 1;
        ui::refuseWhile(Command1[17], {4184 /* another search runs: the calculation follows it */, {}},
                        [this] { return RecalculationRequested == 1; });
    }
}

void MPPPM::DDKKDD8() {
    auto& s = shared();
    auto& solve = colour::threeDyeSolve();
    standardKsLessSubstrate();
    MPPPM::RecipeRows background;
    for (int r = 4; r <= 9; ++r)
        if (s.FixedDyeFlags[r] == 1) background[r] = amountIn(Text1[15 + r]);
    const Curve kept = rowsKs(background);
    for (int i = 1; i <= 31; ++i) s.StandardKs[i] -= kept[i];

    int16_t set = s.WeightSetNumber;
    engine::ThreeBandSums(set, s.StandardKs, solve.SolveRow1[0], solve.SolveRow2[0], solve.SolveRow3[0]);
    for (int j = 1; j <= 3; ++j) {
        Curve unit;
        for (int i = 1; i <= 31; ++i) unit[i] = s.UnitKsMatrix[31 * j + i];
        float A = 0, B = 0, C = 0;
        set = s.WeightSetNumber;
        engine::ThreeBandSums(set, unit, A, B, C);
        solve.SolveRow1[j] = A;
        solve.SolveRow2[j] = B;
        solve.SolveRow3[j] = C;
    }
    for (int j = 1; j <= 3; ++j) {
        solve.row(j)[4] = 0;
        solve.row(j)[10] = s.RecipeLevelConcentrations[j];
    }
    colour::SolveThreeByThree();
    for (int j = 1; j <= 3; ++j) s.RecipeConcentrations[j] = solve.row(j)[4];
}

void MPPPM::DDKKDD7() {
    auto& s = shared();
    MPPPM::RecipeRows kept;
    for (int r = 1; r <= 9; ++r) {
        const float c = amountIn(Text1[15 + r]);
        if (c > 0 && s.RecipeLevelConcentrations[r] > 0 && s.FixedDyeFlags[r] == 1) {
            kept[r] = c;
            setBack(Label24[r - 1], 12);
        } else {
            clearCell(Text1[15 + r]);
            s.FixedDyeFlags[r] = 0;
            setBack(Label24[r - 1], 0);
        }
    }
    for (int i = 1; i <= 31; ++i) s.BatchKs[i] = 0;
    standardKsLessSubstrate();
    const Curve background = rowsKs(kept);
    for (int i = 1; i <= 31; ++i) s.StandardKs[i] -= background[i];

    const float f = depthFactor();
    {
        AdditionModeOn additionMode;
        predictOrThrow(*this);
    }
    for (int r = 1; r <= 9; ++r) {
        if (s.FixedDyeFlags[r] != 0) continue;
        if (s.RecipeConcentrations[r] > 0) showValue(Text1[15 + r], f * s.RecipeConcentrations[r], "##0.0####");
        else showText(Text1[15 + r], "---");
    }
}

void MPPPM::P11PZZ(int mode) {
    auto& s = shared();
    Picture1->DrawWidth = 2;
    Picture1->FillStyle = ui::FillSolid;
    Picture1->FontSize = 24;
    MPPPM::RecipeRows typed;
    for (int r = 1; r <= 9; ++r) typed[r] = amountIn(Text1[15 + r]);
    const Curve recipe = normalised(rowsKs(typed));
    ZQ03C(2, recipe, 0, 0);
    if (mode != 1) return;

    standardKsLessSubstrate();
    float factor = 0;
    engine::NormaliseCurve(s.StandardKs, s.NormalizedStandardKs, factor);
    printOnGraph(*Picture1, 5400, 150, 11,
                 platform::formatPattern(fitFigure(s.NormalizedStandardKs, recipe) / 100, "#0.00"));
    float D = 0;
    colour::CurveShapeDifference(s.NormalizedStandardKs, recipe, D);
    printOnGraph(*Picture1, 150, 150, 15, std::isfinite(D) ? platform::formatPattern(D, "#0.000") : "---");
}

Curve rowsKs(const MPPPM::RecipeRows& amounts) {
    auto& s = shared();
    Curve ks;
    for (int r = 1; r <= 9; ++r) {
        const float c = s.RecipeLevelConcentrations[r];
        if (!(c > 0) || !(amounts[r] > 0)) continue;
        for (int i = 1; i <= 31; ++i) ks[i] += amounts[r] / c * s.UnitKsMatrix[31 * r + i];
    }
    return ks;
}

}  // namespace tinctor::mainwindow
