// What the correction window shows of its model: the evaluation's tables and figures, the
// two recipes, the search's window side, and the drawings.
#include <cmath>
#include <algorithm>
#include <stdexcept>

#include "colour/colorimetry.h"
#include "correction/correction_text.h"
#include "correction/correction_window.h"
#include "engine/dye_database.h"
#include "engine/ks_model.h"
#include "engine/working_state.h"
#include "ui/busy_state.h"
#include "ui/curve_plot.h"
#include "ui/timer.h"

namespace tinctor::correction {

using engine::shared;

// The search's side of the window: its evaluations, presses and pumps are the window's own.
class WindowHooks : public engine::CorrectionHooks {
public:
    explicit WindowHooks(KSSKSS& window) : engine::CorrectionHooks(window.m), w(window) {}
    void evaluate() override { w.P3333(); }
    void press(int index) override { w.Command1_Click(index); }
    void clearAll() override { w.Command1_Click(22); }
    void pump() override { ui::doEvents(); }
    void acceptedTrial() override {
        for (int s = 1; s <= 9; ++s) {
            const float c = shared().RecipeConcentrations[s];
            putText(w.Text1[s + 17], c == 0 ? std::string() : formatOr(c, "###0.00000"));
        }
    }
    void showStep(float step, bool fine) override {
        if (!fine) showIn(w.Label2[1], formatOr(m.PredictedStrength, "####0.0"));
        paintText(w.Label2[92], fine ? 11 : 14);
        showIn(w.Label2[92], formatOr(step, "0.000000"));
    }
    void buttonColour(int index, int colour) override { paint(w.Command1[index], colour); }
    platform::Bounded<float, 1, 9> usedAmounts() const override {
        platform::Bounded<float, 1, 9> u;
        for (int s = 1; s <= 9; ++s) u[s] = w.usedAmount(s);
        return u;
    }
    bool levelPickMode() const override { return w.LevelPickMode == 1; }

    KSSKSS& w;
};

void KSSKSS::P1111() {
    auto& s = shared();
    platform::Bounded<float, 1, 9> used;
    for (int slot = 1; slot <= 9; ++slot) used[slot] = usedAmount(slot);
    const engine::InitialFigures f = engine::P1111(m, used, LevelPickMode == 1);
    showIn(Label2[88], formatOr(m.AdditionMultiplier, "##0.00"));
    ZQ03C(2, s.WorkStandardKsNorm, 11, 0);
    ZQ03C(3, s.WorkBatchKsScaled, 12, 1);
    for (int slot = 1; slot <= 9; ++slot) {
        showIn(Label12[slot - 1], s.RecipeDyeLevels[slot] > 0 ? formatOr(s.RecipeDyeLevels[slot], "##") : "-");
        int r = 100, g = 100, b = 100;
        if (s.RecipeLevelConcentrations[slot] > 0) {
            r = s.RecipeDyeSwatches[3 * slot - 2], g = s.RecipeDyeSwatches[3 * slot - 1], b = s.RecipeDyeSwatches[3 * slot];
        }
        ui::setBackColour(&Label1[slot - 1], QColor(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255)));
        paintText(Label1[slot - 1], r + g + b < 401 ? 15 : 0);
    }
    ZQ03C(3, f.dyedRecipeKs, 0, 0);
    showIn(Label2[76], m.DyedStrengthShown ? formatOr(m.DyedStrength, "##0.0") : "-");
    showIn(Label2[87], formatOr(m.AbsorptionMultiplierInUse, "#0.000"));
    showIn(Label2[89], formatOr(m.ComputedMultiplier, "#0.000"));
}

void KSSKSS::showFigures() {
    for (int k = 1; k <= 6; ++k) showIn(Label14[36 + k], formatOr(m.SixDeltaE[k], "#0.00"));
    showIn(Label2[78], formatOr(m.ChosenDeltaE, "#0.00"));
    showIn(Label2[80], formatOr(m.ChromaticDifference, "#0.00"));
    showIn(Label2[82], formatOr(m.LightnessDifference, "#0.00"));
    showIn(Label2[1], formatOr(m.ChromaticDifference, "####0.00"));
    showIn(Label2[76], m.PredictedStrengthShown ? formatOr(m.PredictedStrength, "###0.0") : "-");
    showIn(Label2[84], formatOr(m.MetamerismIndexValue, "#0.00"));
}

void KSSKSS::P3333() {
    auto& s = shared();
    engine::evaluateCorrections(m);
    if (m.DisplayOn == 1) {
        for (int i = 1; i <= 31; ++i) showIn(Label14[i - 1], formatOr(m.PredictedReflectance[i], "#0.00"));
        showFigures();
        LINE1(m.DeltaL, m.DeltaA, m.DeltaB, 1);
        ZQ03C(2, s.NormalizedStandardKs, 11, 0);
        P31P31();
        ZQ03C(3, s.MixtureKs, 12, 0);
        ZQ03C(3, s.NormalizedCompareKs, 7, 0);
        if (m.ShowShapeCompare == 1 && m.FineSearchRunning == 0) {
            float f1 = 0, f2 = 0;
            engine::NormaliseCurve(s.StandardReflectance, s.MixtureKs, f1);
            engine::NormaliseCurve(m.PredictedReflectance, s.BestMixtureKs, f2);
            ZQ03C(3, s.BestMixtureKs, 0, 0);
            ZQ03C(3, s.MixtureKs, 14, 2);
            m.ShowShapeCompare = 0;
        }
        R99RPP();
    }
    ui::doEvents();
}

void KSSKSS::R99RPP() {
    auto& s = shared();
    engine::R99RPP(m);
    const bool sample = engine::dyedSamplePresent();
    for (int slot = 1; slot <= 9; ++slot) {
        const bool corrected = s.RecipeConcentrations[slot] != 0;
        putText(Text1[slot + 17], corrected ? formatOr(m.EffectiveCorrection[slot], "##0.00000") : std::string());
        showIn(Label3[slot - 1], corrected ? formatOr(m.CorrectionPercent[slot], "##0.0") : std::string());
        const float r = m.CorrectionRecipe[slot];
        showIn(Label16[slot - 1], r != 0 ? formatOr(r, "##0.00000") : std::string());
    }
    showIn(Label2[74], sample ? formatOr(100.0 * m.ScaleFactor, "##0.0") : std::string("100"));
    for (int slot = 1; slot <= 9; ++slot) paint(Text1[slot + 8], sample ? 7 : 12);
    for (int slot = 1; slot <= 9; ++slot) {
        const float a = m.AdditionRecipe[slot];
        const bool shown = m.CorrectionRecipe[slot] != 0 && std::fabs(a) > 0.00001f;
        showIn(Label18[slot - 1], shown ? formatOr(a, "##0.00000") : std::string());
    }
}

void KSSKSS::P0000() {
    ui::BusyScope busy(busyState());
    paintText(Label2[92], 14);
    const double started = Clock();
    paint(Command1[25], 7);
    paint(Command1[32], 7);
    const int chosen = m.SearchMethod == 1 ? 25 : 32;
    paint(Command1[chosen], 14);
    WindowHooks hooks(*this);
    if (!engine::P0000(hooks)) throw std::runtime_error("another search is running");
    paint(Command1[chosen], 11);
    // The result over the evaluation's plot: the standard's and the prediction's reflectance
    // shapes.
    auto& s = shared();
    colour::Curve shown;
    for (int i = 1; i <= 31; ++i) shown[i] = numberIn(Label14[i - 1]);
    float f1 = 0, f2 = 0;
    engine::NormaliseCurve(s.StandardReflectance, s.MixtureKs, f1);
    engine::NormaliseCurve(shown, s.BestMixtureKs, f2);
    ZQ03C(3, s.BestMixtureKs, 0, 0);
    ZQ03C(3, s.MixtureKs, 14, 2);
    R99RPP();
    SearchSeconds = Clock() - started;
    showIn(Label2[19], formatOr(SearchSeconds, "###0.0"));
    ui::doEvents();
}

void KSSKSS::P31P31() {
    const engine::BandMinima b = engine::P31P31();
    (void)b;  // the marks on the plot are drawn with the window's displays
}

// ---- Displays.

void KSSKSS::ZQ03C(int mode, const colour::Curve& curve, int colour, int style) {
    ui::PictureBox& picture = *Picture1[0];
    if (mode == 2) {
        picture.Cls();
        if (!(curve[3] > 0)) return;
        ui::ZQ03C(picture, ui::PlotGridAndCurve, curve, colour, style);
        return;
    }
    ui::ZQ03C(picture, ui::PlotCurve, curve, colour, style);
}

void KSSKSS::PRINT111() {
    auto& db = engine::dyeDatabase();
    const int16_t current = shared().CurrentMaterial;
    for (int row = 1; row <= 32; ++row) {
        const int32_t r = 32 * CorrectionListPage + row;
        showIn(Label7[row - 1], "");
        showIn(Label6[row - 1], formatOr(r, "####0"));
        int32_t record = r;
        int16_t material = current;
        std::string name;
        if (engine::DyeHeaderFile(engine::ReadRecord, record, "", material)) name = trimmed(db.DyeHeaderBuffer.name);
        if (name.empty()) {
            showIn(Label17[row - 1], "");
            paint(Label7[row - 1], 0);
            continue;
        }
        showIn(Label7[row - 1], name);
        paint(Label7[row - 1], 0);
        paintText(Label7[row - 1], 15);
        showIn(Label17[row - 1], formatOr(db.DyeHeaderBuffer.validLevels, "#0"));
    }
}

void KSSKSS::PRINT1(int32_t dye) {
    for (int k = 1; k <= 8; ++k) {
        int32_t record = dye * 24 + k;
        colour::Curve curve;
        float concentration = 0;
        int16_t material = shared().CurrentMaterial;
        std::string conc, ks;
        if (dye > 0 && engine::DyeLevelFile(engine::ReadRecord, record, curve, concentration, material) &&
            curve[3] > 0 && concentration > 0) {
            colour::KsCurve k2;
            engine::ReflectanceToKs(curve, k2);
            double sum = 0;
            for (int i = 1; i <= 31; ++i) sum += k2[i];
            conc = formatOr(concentration, "##0.0###");
            ks = formatOr(sum / 31, "##0.0##");
        }
        showIn(Label9[k - 1], conc);
        showIn(Label10[k - 1], ks);
    }
}

// The level overlays, the hue circle, the CIELAB difference diagram and the colour-difference
// panel of the measured dyed sample are drawn by the window's display routines, which this
// window does not have yet: until then these draw nothing.
void KSSKSS::PRINT2(int /*level*/) {}
void KSSKSS::print3() {
    for (int level = 1; level <= 8; ++level) PRINT2(level);
}
void KSSKSS::PPCCA() {}
void KSSKSS::LINE1(float, float, float, int) {}
void KSSKSS::PRINTDE() {}

}  // namespace tinctor::correction
