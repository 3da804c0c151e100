// What the correction window shows of its model: the evaluation's tables and figures, the
// two recipes, the search's window side, and the drawings.
#include <cmath>
#include <algorithm>
#include <stdexcept>

#include "colour/colorimetry.h"
#include "correction/correction_text.h"
#include "correction/correction_window.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/ks_model.h"
#include "engine/state/working_state.h"
#include "ui/busy_state.h"
#include "colour/hue_circle_geometry.h"
#include "colour/hue_circle_model.h"
#include "engine/recipes/colour_difference_panel.h"
#include "engine/dyes/dye_swatch.h"
#include "engine/recipes/three_band_sums.h"
#include "platform/rounding.h"
#include "ui/curve_plot.h"
#include "ui/lab_difference_diagram.h"
#include "ui/palette.h"
#include "ui/timer.h"
#include "correction/refusal_reasons.h"
#include "ui/refusal_reason.h"

namespace tinctor::correction {

using engine::shared;

// The search's side of the window: its evaluations, presses and pumps are the window's own.
class WindowHooks : public engine::CorrectionHooks {
public:
    // Keeps a reference to the window, which must outlive the hooks; P0000 creates them as a local
    // for one search.
    explicit WindowHooks(KSSKSS& window) : engine::CorrectionHooks(window.m), w(window) {}
    void evaluate() override { w.P3333(); }
    void press(int index) override { w.Command1_Click(index); }
    // The search starts from no correction over the recipe as it stands: the rows typed stay
    // (CLS, which drops them with the rest of the work, is the colourist's own).
    void clearAll() override {
        // P1111 redraws the starting state first. The corrections are then zeroed in the shared
        // state before P3333 evaluates, so that evaluation already sees none.
        w.P1111();
        for (int s = 1; s <= 9; ++s) shared().RecipeConcentrations[s] = 0;
        w.P3333();
    }
    void pump() override { ui::doEvents(); }
    // Shows the raw trial concentrations in cells 18 to 26. R99RPP writes the same cells with the
    // effective corrections when it next runs.
    void acceptedTrial() override {
        for (int s = 1; s <= 9; ++s) {
            const float c = shared().RecipeConcentrations[s];
            putText(w.Text1[s + 17], c == 0 ? std::string() : formatOr(c, "###0.00000"));
        }
    }
    // The predicted strength is refreshed in coarse steps only; the colour of the step figure
    // tells fine (11) from coarse (14).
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

// Draws the state before any correction. The first ZQ03C call uses mode 2, which clears the plot,
// so the other curves and the printed figures have to follow it.
void KSSKSS::P1111() {
    auto& s = shared();
    platform::Bounded<float, 1, 9> used;
    for (int slot = 1; slot <= 9; ++slot) used[slot] = usedAmount(slot);
    const engine::InitialFigures f = engine::P1111(m, used, LevelPickMode == 1);
    showIn(Label2[88], formatOr(m.AdditionMultiplier, "##0.00"));
    ZQ03C(2, s.WorkStandardKsNorm, 11, 0);
    ZQ03C(3, s.WorkBatchKsScaled, 12, 1);
    printPlotFigures(f.shapeDifference, f.lineDifference);
    for (int slot = 1; slot <= 9; ++slot) {
        showIn(Label12[slot - 1], s.RecipeDyeLevels[slot] > 0 ? formatOr(s.RecipeDyeLevels[slot], "##") : "-");
        int r = 100, g = 100, b = 100;
        if (s.RecipeLevelConcentrations[slot] > 0) {
            // Swatches lie in threes from element 1: slot 2 reads elements 4, 5 and 6.
            r = s.RecipeDyeSwatches[3 * slot - 2], g = s.RecipeDyeSwatches[3 * slot - 1], b = s.RecipeDyeSwatches[3 * slot];
        }
        ui::setBackColour(&Label1[slot - 1], QColor(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255)));
        // A dark swatch gets text colour 15 and a lighter one 0. The default 100, 100, 100 sums to
        // 300, below 401, and so counts as dark.
        paintText(Label1[slot - 1], r + g + b < 401 ? 15 : 0);
    }
    ZQ03C(3, f.dyedRecipeKs, 0, 0);
    showMultiplier();
}

void KSSKSS::showFigures() {
    // Without a dyed sample and without a correction nothing is predicted: no figure compares
    // the standard with the bare substrate.
    if (!engine::correctionsPredict()) {
        for (int k = 1; k <= 6; ++k) showIn(Label14[36 + k], "-");
        for (int i : {78, 80, 82, 1, 76, 84}) showIn(Label2[i], "-");
        return;
    }
    for (int k = 1; k <= 6; ++k) showIn(Label14[36 + k], formatOr(m.SixDeltaE[k], "#0.00"));
    showIn(Label2[78], formatOr(m.ChosenDeltaE, "#0.00"));
    showIn(Label2[80], formatOr(m.ChromaticDifference, "#0.00"));
    showIn(Label2[82], formatOr(m.LightnessDifference, "#0.00"));
    showIn(Label2[1], formatOr(m.ChromaticDifference, "####0.00"));
    showIn(Label2[76], m.PredictedStrengthShown ? formatOr(m.PredictedStrength, "###0.0") : "-");
    showIn(Label2[84], formatOr(m.MetamerismIndexValue, "#0.00"));
}

// The evaluation runs whether or not the display is on; DisplayOn governs just the drawing. Events
// are pumped at the end in both cases, so other handlers may run before this returns.
void KSSKSS::P3333() {
    auto& s = shared();
    engine::evaluateCorrections(m);
    if (m.DisplayOn == 1) {
        const bool predicted = engine::correctionsPredict();
        for (int i = 1; i <= 31; ++i)
            showIn(Label14[i - 1], predicted ? formatOr(m.PredictedReflectance[i], "#0.00") : std::string("-"));
        showFigures();
        if (predicted) LINE1(m.DeltaL, m.DeltaA, m.DeltaB, 1);
        else LINE1(0, 0, 0, 0);
        // Mode 2 clears the plot, so this call must come before P31P31 and the overlays below.
        ZQ03C(2, s.NormalizedStandardKs, 11, 0);
        P31P31();
        if (predicted) {
            ZQ03C(3, s.MixtureKs, 12, 0);
            ZQ03C(3, s.NormalizedCompareKs, 7, 0);
            printPlotFigures(m.ShapeFigure, m.LineDifference);
        }
        // An empty curve makes markHues stop after the standard's mark.
        markHues(predicted ? m.PredictedReflectance : colour::Curve{});
        // A one-time overlay: the flag is reset once drawn, and a fine search puts it off.
        // MixtureKs and BestMixtureKs serve as scratch space here, so the mixture curve had to be
        // drawn above, before its values are replaced by the standard's shape.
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

// The engine function of the same name fills the model's recipe figures; this method then puts
// them in the cells. P3333 calls it after an evaluation, and P0000 once more when a search ends.
void KSSKSS::R99RPP() {
    auto& s = shared();
    engine::R99RPP(m);
    const bool sample = engine::dyedSamplePresent();
    for (int slot = 1; slot <= 9; ++slot) {
        // A slot needs both a nonzero concentration and a dye name; otherwise its correction and
        // percentage are blanked, which also removes what an earlier recipe left there.
        const bool corrected = s.RecipeConcentrations[slot] != 0 && !trimmed(s.RecipeDyeNames[slot]).empty();
        putText(Text1[slot + 17], corrected ? formatOr(m.EffectiveCorrection[slot], "##0.00000") : std::string());
        showIn(Label3[slot - 1], corrected ? formatOr(m.CorrectionPercent[slot], "##0.0") : std::string());
        const float r = m.CorrectionRecipe[slot];
        showIn(Label16[slot - 1], r != 0 ? formatOr(r, "##0.00000") : std::string());
    }
    // The scale factor is shown as a percentage, so 0.853 reads 85.3. Without a dyed sample the
    // text is a fixed 100.
    showIn(Label2[74], sample ? formatOr(100.0 * m.ScaleFactor, "##0.0") : std::string("100"));
    for (int slot = 1; slot <= 9; ++slot) paint(Text1[slot + 8], sample ? 7 : 12);
    for (int slot = 1; slot <= 9; ++slot) {
        const float a = m.AdditionRecipe[slot];
        // An addition no larger than 0.00001, the last decimal the pattern prints, is left blank,
        // as is one whose slot has no corrected amount.
        const bool shown = m.CorrectionRecipe[slot] != 0 && std::fabs(a) > 0.00001f;
        showIn(Label18[slot - 1], shown ? formatOr(a, "##0.00000") : std::string());
    }
}

// The method's button shows the state of the search: 14 while it runs, 11 when it is done, and
// back to 7 if the engine refuses to start. Both buttons are reset first so that the other
// method's colour does not linger.
void KSSKSS::P0000() {
    ui::BusyScope busy(busyState());
    paintText(Label2[92], 14);
    const double started = Clock();
    paint(Command1[25], 7);
    paint(Command1[32], 7);
    const int chosen = m.SearchMethod == 1 ? 25 : 32;
    paint(Command1[chosen], 14);
    WindowHooks hooks(*this);
    // A false return means that another search is running. Leaving here keeps the plot, the recipe
    // cells and the last search time as they were.
    if (!engine::P0000(hooks)) {
        paint(Command1[chosen], 7);
        ui::refuse(Command1[chosen], {reason::AnotherSearchRuns, {}});
        return;
    }
    paint(Command1[chosen], 11);
    // The result over the evaluation's plot: the standard's and the prediction's reflectance
    // shapes.
    auto& s = shared();
    // The prediction is read back from the 31 cells that P3333 filled, so this comparison uses the
    // values as displayed, rounded to two decimals.
    colour::Curve shown;
    for (int i = 1; i <= 31; ++i) shown[i] = numberIn(Label14[i - 1]);
    float f1 = 0, f2 = 0;
    engine::NormaliseCurve(s.StandardReflectance, s.MixtureKs, f1);
    engine::NormaliseCurve(shown, s.BestMixtureKs, f2);
    // Mode 3 draws without clearing, which leaves the evaluation's curves underneath.
    ZQ03C(3, s.BestMixtureKs, 0, 0);
    ZQ03C(3, s.MixtureKs, 14, 2);
    R99RPP();
    // Taken after the final drawing, so the time shown includes it as well as the search.
    SearchSeconds = Clock() - started;
    showIn(Label2[19], formatOr(SearchSeconds, "###0.0"));
    ui::doEvents();
}

namespace {

// Text on the curve plot, its top left at (x, y) in twips.
void printAt(ui::PictureBox& p, double x, double y, const std::string& text, int colour, double size) {
    // The font size goes back to 9 at the end, but the text colour and the print position stay
    // changed; a caller that prints by other means must set them itself.
    p.FontSize = size;
    p.ForeColor = ui::qb(colour);
    p.CurrentX = x;
    p.CurrentY = y;
    p.Print(QString::fromStdString(text));
    p.FontSize = 9;
}

}  // namespace

// Has to follow the mode 2 call of ZQ03C, whose clearing would remove both figures.
void KSSKSS::printPlotFigures(float shape, float line) {
    ui::PictureBox& p = *Picture1[0];
    printAt(p, 8300, 150, formatOr(line, "#0.00"), 15, 24);
    printAt(p, 150, 150, formatOr(shape, "#0.000"), 15, 24);
}

// Draws over the current plot without clearing it, so it belongs after the grid. The slots' peak
// lines come first and need no standard; the band marks and wavelengths do.
void KSSKSS::P31P31() {
    const engine::BandMinima b = engine::P31P31();
    ui::PictureBox& p = *Picture1[0];
    const double W = p.ScaleWidth(), H = p.ScaleHeight();
    p.DrawWidth = 2;
    p.DrawStyle = ui::DrawDash;
    for (int slot = 1; slot <= 9; ++slot) {
        // Points count from 1, and anything lower means the slot has no peak to mark.
        if (b.peakPoint[slot] < 1) continue;
        // The 31 points span 30 intervals: point 1 falls on 0 and point 16 on W / 2. The added 50
        // shifts the dashed line off the position where a band line for the same point would be
        // drawn.
        const double x = (b.peakPoint[slot] - 1) * W / 30 + 50;
        p.Line(x, 0, x, H, ui::qb(8));
    }
    // Width and style belong to the picture, so they are restored before the solid band lines and
    // before the early return below.
    p.DrawWidth = 1;
    p.DrawStyle = ui::DrawSolid;
    if (!colour::isPresent(shared().StandardReflectance)) return;
    static constexpr int bandColour[3] = {14, 13, 11};
    static constexpr double column[3] = {1000, 4000, 7000};
    const bool sample = engine::dyedSamplePresent();
    for (int band = 0; band < 3; ++band) {
        // A band whose minima do not differ is printed in 7 and gets no vertical lines; a
        // differing one has its own colour.
        const int colour = b.differs[band] ? bandColour[band] : 7;
        if (b.differs[band]) {
            for (int point : {b.standardPoint[band], b.samplePoint[band]})
                if (point > 0) p.Line((point - 1) * W / 30, 0, (point - 1) * W / 30, H, ui::qb(0));
        }
        printAt(p, column[band], 4000, formatOr(colour::wavelengthOf(b.standardPoint[band]), "##0"), colour, 24);
        if (sample)
            printAt(p, column[band], 4500, formatOr(colour::wavelengthOf(b.samplePoint[band]), "##0"), colour, 24);
    }
}

// ---- Displays.

void KSSKSS::ZQ03C(int mode, const colour::Curve& curve, int colour, int style) {
    ui::PictureBox& picture = *Picture1[0];
    // Mode 2 starts a new plot with its grid; any other mode lays a curve over what is there. A
    // sequence of curves therefore begins with mode 2.
    if (mode == 2) {
        picture.Cls();
        // Point 3 stands for the whole curve as a presence test. The picture has already been
        // cleared, so an absent curve leaves it blank, without a grid.
        if (!(curve[3] > 0)) return;
        ui::ZQ03C(picture, ui::PlotGridAndCurve, curve, colour, style, ui::CorrectionCurvePlot);
        return;
    }
    ui::ZQ03C(picture, ui::PlotCurve, curve, colour, style, ui::CorrectionCurvePlot);
}

void KSSKSS::PRINT111() {
    auto& db = engine::dyeDatabase();
    const int16_t current = shared().CurrentMaterial;
    for (int row = 1; row <= 32; ++row) {
        // Page 0 lists records 1 to 32; row 5 of page 2 is record 69.
        const int32_t r = 32 * CorrectionListPage + row;
        showIn(Label7[row - 1], "");
        showIn(Label6[row - 1], formatOr(r, "####0"));
        int32_t record = r;
        int16_t material = current;
        std::string name;
        // The name and level count come from the database's header buffer, so they must be used
        // before another header is read into it. A failed read leaves the name empty and is shown
        // like an unnamed record.
        if (engine::DyeHeaderFile(engine::ReadRecord, record, "", material)) name = trimmed(db.DyeHeaderBuffer.name);
        if (name.empty()) {
            showIn(Label17[row - 1], "");
            paint(Label7[row - 1], 0);
            continue;
        }
        // A damaged level count must not reach another dye's levels.
        const int n = std::clamp<int>(db.DyeHeaderBuffer.validLevels, 0, 24);
        int16_t R = 0, G = 0, B = 0, text = 0;
        // Picks a middle level for the swatch. Level k of dye r is record r * 24 + k, so dye 3
        // with 5 levels gives 72 + 2 + 1 = 75, its third level.
        engine::DyeLevelSwatch(r * 24 + n / 2 + 1, R, G, B, text);
        showIn(Label7[row - 1], name);
        ui::setBackColour(&Label7[row - 1], QColor(std::clamp<int>(R, 0, 255), std::clamp<int>(G, 0, 255),
                                                   std::clamp<int>(B, 0, 255)));
        paintText(Label7[row - 1], text == 15 ? 15 : 0);
        showIn(Label17[row - 1], formatOr(n, "#0"));
    }
}

// Fills the eight level rows with concentration and mean K/S over the 31 points. A dye of 0 or
// less skips the file read and blanks the rows, which clears the list.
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
        // Written even when the level could not be used, so that no value of an earlier dye
        // remains. PRINT2 relies on this, since it takes an empty K/S cell as a level not to draw.
        showIn(Label9[k - 1], conc);
        showIn(Label10[k - 1], ks);
    }
}

// Overlays one level of SelectedDye on the plot. The test on Label10 assumes PRINT1 last ran for
// the same dye; the record is still read and checked again before it is drawn.
void KSSKSS::PRINT2(int level) {
    if (level < 1 || level > 8 || !(numberIn(Label10[level - 1]) > 0)) return;
    int32_t record = SelectedDye * 24 + level;
    colour::Curve curve;
    float concentration = 0;
    int16_t material = shared().CurrentMaterial;
    if (SelectedDye <= 0 || !engine::DyeLevelFile(engine::ReadRecord, record, curve, concentration, material)) return;
    if (!(concentration > 0) || !(curve[3] > 0)) return;
    colour::KsCurve ks, normalised;
    float factor = 0;
    engine::ReflectanceToKs(curve, ks);
    // Normalising lets levels of different depth be compared by the shape of their curves.
    engine::NormaliseCurve(ks, normalised, factor);
    ZQ03C(3, normalised, 7, ui::DrawDot);
}

// Levels that are missing or unusable are skipped inside PRINT2, so the eight calls need no check
// here.
void KSSKSS::print3() {
    for (int level = 1; level <= 8; ++level) PRINT2(level);
}

void KSSKSS::PPCCA() { ui::PPCCA(*Picture1[2], HueCircleSide, CircleGeometry); }

void KSSKSS::PPCCB(int mode, float chroma, float hue, int colour) {
    ui::PPCCB(*Picture1[2], HueCircleSide, CircleGeometry, mode, 0, chroma, hue, colour);
}

// The standard is marked with a redraw, which must come first, and the prediction is then added to
// that circle.
void KSSKSS::markHues(const colour::Curve& predicted) {
    auto& s = shared();
    // The standard's hue and chroma from its band sums, then the prediction's, and the line
    // from the standard through the prediction to the rim.
    auto hueOf = [](const colour::KsCurve& ks, float& hue, float& chroma) {
        int16_t set = 0;
        float yellow = 0, red = 0, blue = 0, total = 0;
        engine::ThreeBandSums(set, ks, yellow, red, blue);
        colour::PrimariesToHueSaturation(1, yellow, red, blue, hue, chroma, total);
    };
    float Hs = 0, Cs = 0, Hp = 0, Cp = 0;
    hueOf(s.WorkStandardKs, Hs, Cs);
    PPCCB(ui::MarkerRedraw, Cs, Hs, 11);
    if (!colour::isPresent(predicted)) return;  // nothing predicted: the standard alone
    // Overwrites the shared WorkBatchKs with the prediction's K/S. Code that reads it after
    // markHues gets the prediction and not what was stored before.
    engine::ReflectanceToKs(predicted, s.WorkBatchKs);
    hueOf(s.WorkBatchKs, Hp, Cp);
    PPCCB(1, Cp, Hp, 15);
    float x1 = 0, y1 = 0, bx = 0, by = 0, boundaryHue = 0;
    const int16_t c = platform::toInt16(CircleGeometry[0]);
    colour::SolidBoundarySearch(c, c, CircleGeometry[1], Hs, Cs, Hp, Cp, x1, y1, bx, by, boundaryHue);
    // Without a boundary point there is no end for the line, and the two marks stand alone.
    if (boundaryHue == colour::HueCircleNoResult) return;
    ui::PictureBox& p = *Picture1[2];
    p.DrawWidth = 3;
    p.Line(x1, y1, bx, by, ui::qb(12));
    // The pen width stays with the picture, so it is reset for later drawing.
    p.DrawWidth = 1;
}

// P3333 and PRINTDE pass number 1 with real differences, and 0 with zeros when there is no
// prediction or sample to compare.
void KSSKSS::LINE1(float dL, float da, float db, int number) {
    ui::LINE1(*Picture1[1], ui::CorrectionLabDifference, 0, dL, da, db, number);
}

// Shows the wavelength of the curve point nearest to the mouse; moving over another picture
// empties the readout.
void KSSKSS::Picture1_MouseMove(int index, double x) {
    if (index != 0) {
        showIn(Label2[6], "");
        return;
    }
    const int w = static_cast<int>(std::nearbyint(Picture1[0]->ScaleWidth()));
    int best = 1;
    double nearest = 0;
    for (int i = 1; i <= 31; ++i) {
        // The strict comparison keeps the lower point on a tie. The result stays within 1 to 31
        // even for x outside the picture, so the label reads 400 to 700; point 16 gives 550.
        const double d = std::fabs(x - (i - 1) * static_cast<double>(w) / 31);
        if (i == 1 || d < nearest) nearest = d, best = i;
    }
    showIn(Label2[6], formatOr(400 + 10 * (best - 1), "000"));
}

namespace {

// A swatch of CompareVector's screen colour starting at element `first`.
QColor screenColour(const platform::Bounded<float, 1, 40>& v, int first) {
    // Channels are limited to 0 to 255, the range QColor accepts, and NaN or infinity becomes 0
    // before the conversion to int.
    auto channel = [&](int i) {
        const float c = std::isfinite(v[i]) ? std::clamp(v[i], 0.0f, 255.0f) : 0.0f;
        return static_cast<int>(std::nearbyint(c));
    };
    return QColor(channel(first), channel(first + 1), channel(first + 2));
}

}  // namespace

// Compares the standard with the dyed sample for the chosen illuminant. Without a standard it
// returns at once and leaves the cells untouched; with a standard alone, the standard's figures
// are written and the sample's are blanked.
void KSSKSS::PRINTDE() {
    auto& s = shared();
    const engine::ColourDifferencePanel p =
        engine::colourDifferencePanel(s.StandardReflectance, s.BatchReflectance, m.CorrectionIlluminant);
    if (!p.standardPresent) return;
    const auto& v = p.Compare;
    const bool b = p.samplePresent;
    // Figures of the dyed sample and of the differences: empty without a sample, so that none
    // of an earlier sample stays on screen.
    auto sampleFigure = [&](QWidget& cell, double value, std::string_view pattern) {
        showIn(cell, b ? formatOr(value, pattern) : std::string());
    };
    sampleFigure(Label2[56], p.MetamerismIndexValue, "#0.00");
    for (int k = 1; k <= 6; ++k) sampleFigure(Label14[30 + k], p.SixDeltaE[k], "#0.00");
    sampleFigure(Label2[18], v[20], "#0.00");
    sampleFigure(Label2[71], p.Chromatic, "#0.00");
    sampleFigure(Label2[72], p.Lightness, "#0.00");
    for (int i = 0; i < 3; ++i) {
        sampleFigure(Label14[43 + i], v[17 + i], "#0.00");
        showIn(Label2[34 + i], formatOr(v[1 + i], "#0.00"));
        sampleFigure(Label2[37 + i], v[6 + i], "#0.00");
        sampleFigure(Label2[52 + i], v[11 + i], "#0.00");
        // Rounded before formatting, with halves going to the even neighbour in the default mode:
        // 126.5 shows 126.
        showIn(Label2[40 + i], formatOr(std::nearbyint(v[25 + i]), "##0"));
        sampleFigure(Label2[46 + i], std::nearbyint(v[28 + i]), "##0");
    }
    const float standardXyz[3] = {p.Xs, p.Ys, p.Zs}, sampleXyz[3] = {p.Xb, p.Yb, p.Zb};
    for (int i = 0; i < 3; ++i) {
        showIn(Label2[43 + i], formatOr(standardXyz[i], "##0.00"));
        sampleFigure(Label2[49 + i], sampleXyz[i], "##0.00");
    }
    // Only the background is set here: the text of this label is the wavelength readout of
    // Picture1_MouseMove, and that of label 19 is the search time from P0000.
    ui::setBackColour(&Label2[6], screenColour(v, 25));
    if (b) {
        ui::setBackColour(&Label2[19], screenColour(v, 28));
        showIn(Label2[33], p.AreaShown ? formatOr(p.AreaStrength, "###0.0") : "-");
        showIn(Label2[61], p.PeakShown ? formatOr(p.PeakStrength, "###0.0") : "-");
        // This display method also changes the model: the area strength becomes the
        // PredictedStrength that showStep prints, but only when the panel offers one.
        if (p.AreaShown) m.PredictedStrength = p.AreaStrength;
        LINE1(v[11], v[12], v[13], 1);
    } else {
        // Without a sample the swatch turns black and the difference diagram is reset, so neither
        // keeps showing an earlier sample.
        ui::setBackColour(&Label2[19], QColor(0, 0, 0));
        showIn(Label2[33], "");
        showIn(Label2[61], "");
        LINE1(0, 0, 0, 0);
    }
}

}  // namespace tinctor::correction
