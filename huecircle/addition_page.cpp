// The addition page: the additions that bring a running dyeing to the standard (VRLADD1),
// searched by the engine's addition search (VRLADD2) while the window is busy, and the figures
// of the predicted result (VRLADD0).
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "colour/curve_comparison.h"
#include "engine/recipes/addition_search.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/ks_model.h"
#include "engine/recipes/sample_evaluation.h"
#include "engine/state/working_state.h"
#include "huecircle/description_window.h"
#include "platform/format_pattern.h"
#include "platform/numeric_text.h"
#include "ui/busy_state.h"
#include "ui/controls.h"
#include "ui/curve_plot.h"
#include "ui/palette.h"
#include "huecircle/refusal_reasons.h"
#include "ui/refusal_reason.h"
#include "ui/refused_because.h"

namespace tinctor::huecircle {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
std::string fmt(double v, std::string_view pattern) { return platform::formatPattern(v, pattern); }
// The result is clamped to plus or minus 1e9 before it is narrowed to float, and a value that is
// not finite counts as 0. Callers get the digits shown in the caption, not the unrounded figure
// behind them.
float valueOf(const QWidget& w) {
    const double v = platform::numericValue(ui::caption(&w).toStdString());
    return std::isfinite(v) ? static_cast<float>(std::clamp(v, -1e9, 1e9)) : 0.0f;
}
}  // namespace

// Returns -1 when there is no percentage to show; the negated comparisons send NaN there too. A
// used amount of 2 with an addition of 0.5 gives 25, while 1 with 3 gives 300 and is returned as
// 99.9.
float additionPercent(float used, float addition) {
    if (!(used > 0) || !(addition > 0)) return -1;
    const float p = addition / used * 100;
    return p > 99.99f ? 99.9f : p;
}

void DCH3131::VRLADD1() {
    auto& s = engine::shared();
    // Without a standard there is nothing to add toward.
    if (!(s.StandardReflectance[3] > 0)) throw ui::RefusedBecause({reason::AdditionNeedsStandard, {}});
    showMeasuredCurves();
    // All nine rows are looked up in one material: that of row 1 when it is set, otherwise the
    // current one.
    const int16_t material = s.DyeMaterials[1] > 0 ? s.DyeMaterials[1] : s.CurrentMaterial;
    for (int r = 1; r <= 9; ++r) {
        s.RecipeDyeNames[r].clear();
        const std::string code = Text1[r - 1].text().trimmed().toStdString();
        // Starts true so that an empty row keeps the normal colour; just a code that was typed and
        // not found is marked.
        bool found = true;
        if (!code.empty()) {
            int32_t record = 0;
            int16_t m = material;
            // The header buffer is shared by all lookups, so its name is emptied first and a name
            // left by an earlier row cannot be taken for this one.
            engine::dyeDatabase().DyeHeaderBuffer.name.clear();
            found = engine::DyeHeaderFile(engine::FindByName, record, code, m) && record > 0;
            if (found) s.RecipeDyeNames[r] = QString::fromStdString(engine::dyeDatabase().DyeHeaderBuffer.name)
                                                 .trimmed()
                                                 .toStdString();
        }
        Text1[r - 1].setBackColour(ui::qb(found ? 1 : 5));
        Text1[r - 1].setForeColour(ui::qb(15));  // readable on both
        // Row r's used amount is box 8 + r, so rows 1 to 9 read boxes 9 to 17. It is stored even
        // when the code is blank or unknown.
        s.RecipeConcentrations[r] = boxValue(8 + r);
    }
    Label2[32].setCaption(QStringLiteral("100"));
    // The correction search's K/S ratio does not run here: the page shows none.
    Label2[66].setCaption(QStringLiteral("-"));
    engine::AdditionRequest request;
    for (int r = 1; r <= 9; ++r) {
        request.previous[r] = boxValue(28 + r);
        request.locks[r] = RowLocks[r];
    }
    request.keepTables = AdditionTableCache;
    engine::AdditionResult result;
    bool searched = false;
    {
        // The search lets events through after every pass: the window is busy meanwhile.
        ui::BusyScope busy(busyState());
        searched = engine::AdditionSearch(request, result);
    }
    // The busy scope has ended by now, so the refusal is raised outside it. LastAddition and the
    // addition captions still hold the previous result.
    if (!searched) throw ui::RefusedBecause({reason::EngineHeld, {}});
    LastAddition = result;
    // MixtureKs is handled as a reflectance curve here: VRLADD0 reads these captions back and
    // converts them to K/S, so they must be filled before it is called.
    for (int i = 1; i <= 31; ++i) Label24[i - 1].setCaption(q(fmt(s.MixtureKs[i], "#0.00")));
    VRLADD0();
    for (int r = 1; r <= 9; ++r) {
        Text1[17 + r].setText(QStringLiteral("-"));
        const float a = result.additions[r];
        Label18[r - 1].setCaption(a > 0 && std::isfinite(a) ? q(fmt(a, "#0.00000")) : QString());
    }
    for (int r = 1; r <= 9; ++r) {
        // The percentage is taken from the addition as displayed, with its five decimals, so
        // Label18 has to be written first.
        const float p = additionPercent(boxValue(8 + r), valueOf(Label18[r - 1]));
        Label6[r - 1].setCaption(p >= 0 ? q(fmt(p, "##0.0")) : QString());
    }
    Label2[63].setBackColour(ui::qb(11));
}

// Works from the captions of Label12 and Label24 rather than from the shared curves, so both
// columns must be up to date before the call.
void DCH3131::VRLADD0() {
    colour::Curve S, P;
    for (int i = 1; i <= 31; ++i) {
        S[i] = valueOf(Label12[i - 1]);
        P[i] = valueOf(Label24[i - 1]);
    }
    colour::KsCurve KS, KP, NS, NP;
    engine::ReflectanceToKs(S, KS);
    engine::ReflectanceToKs(P, KP);
    float f = 1;
    engine::NormaliseCurve(KS, NS, f);
    // The prediction is scaled by the standard's factor, not by one of its own, so a difference in
    // depth stays visible in the plot and in the summed difference.
    for (int i = 1; i <= 31; ++i) NP[i] = f * KP[i];
    float sp = 0, ss = 0;
    // The strength compares the K/S sums over points 4 to 28, leaving out three points at either
    // end. Sums of 12 for the prediction and 10 for the standard show 120.0.
    for (int i = 4; i <= 28; ++i) sp += KP[i], ss += KS[i];
    // A standard without K/S gives no strength rather than a division by zero.
    Label2[49].setCaption(ss > 0 && std::isfinite(sp / ss) ? q(fmt(sp / ss * 100, "###0.0")) : QStringLiteral("-"));
    float Xs, Ys, Zs, Xb, Yb, Zb, cc = 0, lc = 0;
    engine::CompareStandardSample(S, P, Xs, Ys, Zs, Xb, Yb, Zb, cc, lc);
    // The comparison leaves its figures in the shared CompareVector, so this element is read
    // straight after the call.
    Label2[59].setCaption(q(fmt(engine::sampleEvaluation().CompareVector[20], "###0.00")));
    Picture2->Cls();
    ui::ZQ03C(*Picture2, ui::PlotGridAndCurve, NS, 11, 0);
    ui::ZQ03C(*Picture2, ui::PlotCurve, NP, 13, 0);
    float d = 0, shape = 0;
    for (int i = 1; i <= 31; ++i) d += std::abs(NS[i] - NP[i]);
    colour::CurveShapeDifference(NS, NP, shape);
    Picture2->FontSize = 24;
    Picture2->ForeColor = ui::qb(15);
    Picture2->CurrentX = 5400;
    Picture2->CurrentY = 100;
    Picture2->Print(q(fmt(d / 100, "#0.000")));
    Picture2->CurrentX = 100;
    Picture2->CurrentY = 100;
    Picture2->Print(q(fmt(shape, "#0.000")));
}

}  // namespace tinctor::huecircle
