// After a trial dyeing: the absorption multiplier, the corrected recipe for the next dyeing,
// the additions that reach it without removing dye, their percentages and the bath strength
// after the addition (PPeeeeee); the trim of a repeated addition (P8XXXX); and the fixed rows
// in addition mode (DDKKDD5) and adjust mode (DDKKDD6).
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/dyes/ks_model.h"
#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"
#include "mainwindow/recipe_arithmetic.h"
#include "mainwindow/recipe_cells.h"
#include "mainwindow/main_window_layout.h"
#include "mainwindow/recipe_workflow.h"
#include "ui/controls.h"
#include "ui/palette.h"
#include "ui/refusal.h"

namespace tinctor::mainwindow {

using colour::Curve;
using engine::shared;

namespace {

float sum(const Curve& c) {
    float s = 0;
    for (int i = 1; i <= 31; ++i) s += c[i];
    return s;
}

std::optional<float> ratio(float numerator, float divisor) {
    if (divisor == 0 || !std::isfinite(divisor) || !std::isfinite(numerator)) return std::nullopt;
    const float q = numerator / divisor;
    return std::isfinite(q) ? std::optional<float>(q) : std::nullopt;
}

// A percentage of the dyed amount, capped at 999.9: whole numbers from 100 up.
void showPercentage(QWidget& cell, float p) {
    p = std::min(999.9f, p);
    showValue(cell, p, p >= 100 ? "##0" : "##0.0");
}

// Why a figure shows the magenta band (caption texts).
constexpr int MultiplierOutOfRangeText = 4194, BathTooStrongText = 4195;

// A band colour of a figure; the magenta band is the refusal colour, with its reason `why`, and it
// goes with the figure it marks (another job, or another figure in `figure`).
void paintBand(MPPPM& w, QWidget& cell, int colour, QWidget& figure, int why) {
    ui::clearRefusal(cell);
    if (colour != ui::RefusalColour) {
        setBack(cell, colour);
        return;
    }
    ui::markWhile(cell, {why, {}}, [&w, &figure, shown = ui::caption(&figure), job = w.JobIdentity] {
        return w.JobIdentity == job && ui::caption(&figure) == shown;
    });
}

class AdditionModeOn {
public:
    AdditionModeOn() { shared().AdditionMode = 1; }
    ~AdditionModeOn() { shared().AdditionMode = 0; }
};

}  // namespace

void MPPPM::PPeeeeee(const RecipeRows& used, RecipeRows& delta, RecipeRows& fresh) {
    auto& s = shared();
    engine::ReflectanceToKs(s.StandardReflectance, s.StandardKs);
    engine::ReflectanceToKs(s.BatchReflectance, s.BatchKs);
    // The measured sums count the dyes only, as the dye data's prediction for the dyed recipe
    // does; the multiplier, the strength scaling and the bath strength compare like with like.
    const float Sstd = dyeKsSum(s.StandardKs, s.SubstrateKs), Sbat = dyeKsSum(s.BatchKs, s.SubstrateKs);
    RecipeRows dyed;
    for (int r = 1; r <= 9; ++r) dyed[r] = used[r] > 0 ? used[r] : 0.0f;
    const float Sused = sum(rowsKs(dyed));

    // The multiplier: with the dyed sample in adjust mode, with the standard otherwise; the
    // correction window shows the same figure for the dyed sample.
    const std::optional<float> m =
        engine::absorptionMultiplier(Sused, WorkingMode == 1 ? s.BatchKs : s.StandardKs, s.SubstrateKs);
    const float mValue = m.value_or(0.0f);
    for (int r = 1; r <= 9; ++r) delta[r] = mValue * delta[r];

    for (int r = 1; r <= 9; ++r) fresh[r] = used[r] + delta[r];
    const float Snew = sum(rowsKs(fresh));
    const float q = ratio(Sbat, Sstd).value_or(0.0f);
    const float t = Snew > 0 ? Sused / Snew : 0.0f;
    const float u = q > 0 ? t / q : 0.0f;
    for (int r = 1; r <= 9; ++r) {
        fresh[r] = u * fresh[r];
        UnscaledCorrectedRecipe[r] = fresh[r];
    }

    // The corrected recipe at the depth asked for, and the additions that reach it from the
    // amounts dyed: k x corrected - dyed, and in a row of a dye not dyed k x corrected. One rule
    // for every row and every path: a correction handed over by a tool window or recalled with
    // its round is worked out by the same (showHandedRecipeFigures), so the figures a job shows
    // do not depend on how its corrected recipe reached the grid.
    const float f = depthFactor();
    for (int r = 1; r <= 9; ++r)
        if (fresh[r] > 0) fresh[r] *= f;
    delta = additionsReaching(used, fresh);
    for (int r = 1; r <= 9; ++r) {
        if (fresh[r] > 0) showValue(Label8[35 + r], fresh[r], "##0.0####");
        else clearCell(Label8[35 + r]);
        if (delta[r] > 0) showValue(Label8[r - 1], delta[r], "##0.0####");
        else showText(Label8[r - 1], "---");
    }
    s.MixtureKs = rowsKs(delta);
    const float Sadd = sum(s.MixtureKs);
    if (m) showValue(Label1[97], *m, "##0.0##");
    else showText(Label1[97], "---");
    const CellColours band = multiplierBand(m);
    setFore(Label1[97], band.fore);
    paintBand(*this, Label1[97], band.back, Label1[97], MultiplierOutOfRangeText);

    // Strength of the bath after the addition; no value without a dyed recipe to compare.
    std::optional<float> A = 0.0f;
    if (Sbat > Sstd) {
        const std::optional<float> added = ratio(Sadd, Sused), dyedRatio = ratio(Sbat, Sstd);
        A = added && dyedRatio ? std::optional<float>(std::min(999.9f, 100 * (*dyedRatio + *added))) : std::nullopt;
    }
    for (int i : {105, 99}) {
        if (A) showValue(Label1[i], *A, "##0.0");
        else showText(Label1[i], "---");
    }
    const float strength = A.value_or(0.0f);
    paintBand(*this, Label1[104], strength > 115 ? 13 : strength > 110 ? 14 : 7, Label1[105], BathTooStrongText);
    for (int r = 1; r <= 9; ++r) setBack(Label8[r - 1], cellValue(Label8[r - 1]) > 0 && strength > 110 ? 5 : 0);
    P8XXXX(delta, strength, 0);

    showRecipePercentages(*this, used, fresh, delta);
}

void showRecipePercentages(MPPPM& w, const MPPPM::RecipeRows& used, const MPPPM::RecipeRows& corrected,
                           const MPPPM::RecipeRows& additions) {
    for (int r = 1; r <= 9; ++r) {
        if (used[r] > 0) {
            showValue(w.Label8[82 + r], std::min(999.9f, corrected[r] / used[r] * 100), "##0");  // whole percent
            showPercentage(w.Label8[17 + r], additions[r] / used[r] * 100);
        } else {
            showText(w.Label8[82 + r], "-");
            showText(w.Label8[17 + r], "-");
        }
    }
}

void MPPPM::P8XXXX(RecipeRows& additions, float strength, int) {
    if (WorkingMode != 2) {
        for (int r = 1; r <= 9; ++r) clearCell(Text1[40 + r]);
        return;
    }
    RecipeRows used;
    int previous = 0;
    bool dyedWithoutAddition = false;
    for (int r = 1; r <= 9; ++r) {
        used[r] = amountIn(Text1[15 + r]);
        if (cellValue(Text1[40 + r]) > 0) ++previous;
        if (additions[r] > 0) showValue(Label8[r - 1], additions[r], "##0.0####");
        else clearCell(Label8[r - 1]);
        dyedWithoutAddition = dyedWithoutAddition || (used[r] > 0 && !(additions[r] > 0));
    }
    if (strength < 100 || previous == 0 || dyedWithoutAddition) return;

    const int steps = additionTrimSteps(strength, additions, used);
    const double t = steps / 1000.0;
    for (int r = 1; r <= 9; ++r) {
        if (additions[r] > 0 && used[r] > 0) additions[r] = std::max(0.0f, static_cast<float>(additions[r] - t * used[r]));
        if (additions[r] > 0) showValue(Label8[r - 1], additions[r], "##0.0####");
        else clearCell(Label8[r - 1]);
    }
    showValue(Label1[99], strength - 100 * t, "##0.0");
}

void MPPPM::DDKKDD5(const RowMarks& marks, RecipeRows& additions) {
    auto& s = shared();
    for (int i = 1; i <= 31; ++i) s.StandardKs[i] = 0;
    for (int r = 1; r <= 9; ++r) {
        if (marks[r] <= 0) continue;
        s.FixedDyeFlags[r] = 1;
        const float c = s.RecipeLevelConcentrations[r];
        if (additions[r] > 0 && c > 0)
            for (int i = 1; i <= 31; ++i) s.StandardKs[i] += additions[r] / c * s.UnitKsMatrix[31 * r + i];
        additions[r] = 0;
    }
    {
        AdditionModeOn additionMode;
        predictOrThrow(*this);
    }
    for (int r = 1; r <= 9; ++r) {
        additions[r] = s.RecipeConcentrations[r] + additions[r];
        if (additions[r] > 0) showValue(Label8[r - 1], additions[r], "##0.0####");
        else showText(Label8[r - 1], "---");
        if (additions[r] > 0 && UsedRecipe[r] > 0) showPercentage(Label8[17 + r], additions[r] / UsedRecipe[r] * 100);
        else clearCell(Label8[17 + r]);
    }
}

void MPPPM::DDKKDD6(const RowMarks& marks, const RecipeRows& used, RecipeRows& fresh) {
    auto& s = shared();
    for (int r = 1; r <= 9; ++r)
        if (marks[r] > 0) s.FixedDyeFlags[r] = 1;
    for (int r = 1; r <= 9; ++r) {
        if (s.FixedDyeFlags[r] != 1 || !(fresh[r] > 0)) continue;
        const float d = fresh[r] - used[r];
        fresh[r] = used[r];  // the fixed dye keeps its dyed amount; the others take its change
        const float c = s.RecipeLevelConcentrations[r];
        for (int i = 1; i <= 31; ++i) s.StandardKs[i] = c > 0 ? std::fabs(d) / c * s.UnitKsMatrix[31 * r + i] : 0.0f;
        {
            AdditionModeOn additionMode;
            predictOrThrow(*this);
        }
        for (int k = 1; k <= 9; ++k) {
            fresh[k] += d < 0 ? -s.RecipeConcentrations[k] : s.RecipeConcentrations[k];
            if (fresh[k] != 0) showValue(Label8[35 + k], fresh[k], "##0.0####");
            else showText(Label8[35 + k], "---");
        }
    }
    float k = 1;
    for (int r = 1; r <= 9; ++r)
        if (fresh[r] > 0 && used[r] > 0 && used[r] > fresh[r]) k = std::max(k, used[r] / fresh[r]);
    for (int r = 1; r <= 9; ++r) {
        if (fresh[r] > 0) showValue(Label8[r - 1], k * fresh[r] - used[r], "##0.0####");
        else clearCell(Label8[r - 1]);
    }
}

}  // namespace tinctor::mainwindow

namespace tinctor::mainwindow {

namespace {

// The multiplier and the bath-strength caption in their own colours again.
void clearCorrectionBands(MPPPM& w) {
    for (ui::Label* cell : {&w.Label1[97], &w.Label1[104]}) ui::clearRefusal(*cell);
    for (const ui::ControlSpec& row : mainWindowLayout())
        if (std::string_view(row.array) == "Label1" && row.index == 97) w.Label1.restore(row);
    setBack(w.Label1[104], 7);
}

}  // namespace

void MPPPM::dropCalculationFigures() {
    dropBathQuantities();
    clearCorrectionBands(*this);
    showRecipeHeader(23);
}

}  // namespace tinctor::mainwindow
