// The evaluation panel of the main window: the standard against the dyed sample, with the
// reflectance rows, colour differences, strength, three-band figures, curve graph, hue circle,
// swatches and the verdict (PRINT31), and the verdict chosen by hand (Label5_Click).
#include <cmath>
#include <optional>

#include "colour/depth_scale.h"
#include "colour/hue_circle_difference.h"
#include "colour/hue_circle_geometry.h"
#include "colour/hue_circle_model.h"
#include "engine/recipes/sample_evaluation.h"
#include "engine/recipes/three_band_sums.h"
#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"
#include "mainwindow/recipe_arithmetic.h"
#include "mainwindow/recipe_cells.h"
#include "mainwindow/recipe_workflow.h"
#include "mainwindow/verdict.h"
#include "platform/format_pattern.h"
#include "platform/rounding.h"
#include "ui/colour_settings.h"
#include "ui/palette.h"

namespace tinctor::mainwindow {

using engine::shared;

namespace {

struct BandSums {
    float yellow = 0, red = 0, blue = 0;
    float total() const { return yellow + red + blue; }
};

BandSums bandSums(const colour::Curve& ks) {
    BandSums s;
    int16_t set = shared().WeightSetNumber;
    engine::ThreeBandSums(set, ks, s.yellow, s.red, s.blue);
    return s;
}

// A swatch disc on the hue-circle picture.
void swatch(ui::PictureBox& p, double x, double R, double G, double B) {
    p.DrawWidth = 2;
    p.FillStyle = ui::FillSolid;
    p.FillColor = QColor(std::clamp(platform::toInt32(R), 0, 255), std::clamp(platform::toInt32(G), 0, 255),
                         std::clamp(platform::toInt32(B), 0, 255));
    p.Circle(x, 520, 450, QColor(0, 0, 0));
}

void printAt(ui::PictureBox& p, double x, double y, double points, int colour, const std::string& text) {
    p.FontSize = points;
    p.ForeColor = ui::qb(colour);
    p.CurrentX = x;
    p.CurrentY = y;
    p.Print(QString::fromStdString(text));
}

// A pass limit of the first evaluation, replaced (and written back) when out of range.
float passLimit(ui::EntryBox& box, float none, float low, float lowValue, float high) {
    auto replace = [&](float v) {
        showText(box, platform::formatPattern(v, "0.##"));
        return v;
    };
    float v = static_cast<float>(cellValue(box));
    if (!std::isfinite(v) || v <= 0) v = replace(none);
    if (v < low) v = replace(lowValue);
    if (v > high) v = replace(high);
    return v;
}

// Without a dyed sample nothing of one stays on the panel: no figure of an earlier job's
// sample stands beside a new standard.
void clearSampleFigures(MPPPM& w) {
    for (int i : {19, 21, 28, 51, 54, 58, 140}) clearCell(w.Label1[i]);
    showText(w.Label1[115], "---");
    for (int i : {54, 55, 56}) clearCell(w.Label8[i]);
    for (int i : {83, 84, 85, 89, 90, 91, 108, 109, 110, 125, 126, 127}) showText(w.Label1[i], "-");
}

}  // namespace

void showCurveRows(MPPPM& w) {
    auto& s = shared();
    // Each cell gets its final text at once: a cell whose text does not change is not fitted
    // again.
    auto show = [](QWidget& cell, float value) {
        if (value > 0) showValue(cell, value, "##0.00");
        else showText(cell, "-");
        setFore(cell, 7);
        setBack(cell, 0);
    };
    for (int p = 1; p <= 31; ++p) {
        show(w.Label17[p - 1], s.StandardReflectance[p]);
        show(w.Label20[p - 1], s.BatchReflectance[p]);
    }
}

void MPPPM::PRINT31() {
    auto& s = shared();
    auto& ev = engine::sampleEvaluation();
    for (int i : {95, 96, 97}) clearCell(Label8[i]);
    for (int i : {13, 16, 17}) clearCell(Label1[i]);
    for (int i = 0; i <= 4; ++i) setBack(Label5[i], 0);
    for (int i : {12, 14, 15, 18}) setBack(Label1[i], 7);
    for (int i = 1; i <= 5; ++i) EvaluationHighlights[i] = 0;
    VerdictCode = 0;
    if (WindowReady == 0 || !colour::isPresent(s.StandardReflectance)) return;

    ui::doEvents();
    showCurveRows(*this);
    // D65 and the program's observer, whatever another window left in force.
    ui::applyColourSettings(ownColourSettings());
    engine::EvaluateStandardBatch(s.StandardReflectance, s.BatchReflectance);
    const auto& q = ev.QcResultVector;
    const bool sample = colour::isPresent(s.BatchReflectance);

    // A peak point outside the row (none found on a flat curve) is not highlighted.
    auto peak = [](ui::LabelArray& row, float point) {
        const int p = platform::toInt32(point);
        if (p >= 1 && p <= 31) setFore(row[p - 1], 13);
    };
    peak(Label17, q[47]);
    for (int k = 0; k < 3; ++k) showValue(Label1[122 + k], q[25 + k], "###");

    Picture1->Cls();
    ZQ03C(3, ev.QcStandardKsNorm, 11, 0);
    // The standard's swatch is drawn at the end: the circle drawn below clears the picture.

    const BandSums standardBands = bandSums(ev.QcStandardKsNorm);
    showValue(Label1[1], standardBands.total(), "###0.00");
    showValue(Label8[51], standardBands.yellow, "###0.0");
    showValue(Label8[52], standardBands.red, "###0.0");
    showValue(Label8[53], standardBands.blue, "###0.0");

    float Ys = standardBands.yellow, Rs = standardBands.red, Bs = standardBands.blue;
    float Hs = 0, Cs = 0, Ts = 0;
    colour::PrimariesToHueSaturation(1, Ys, Rs, Bs, Hs, Cs, Ts);
    PPCCB(0, Ts, Cs, Hs, 11);

    float unused = 0, Ds = 0, Db = 0;
    colour::DepthLevel(q[48], unused, Ds);
    colour::DepthLevel(q[50], unused, Db);

    if (!sample) clearSampleFigures(*this);
    if (sample) {
        showValue(Label1[19], q[24], "##0.0");
        for (int k = 0; k < 3; ++k) showValue(Label1[125 + k], q[28 + k], "###");
        showValue(Label1[28], q[51], "###0.0");
        ZQ03C(2, ev.QcBatchKsScaled, 12, 1);
        peak(Label20, q[49]);
        printAt(*Picture1, 150, 150, 24, 15, platform::formatPattern(q[39], "#0.00"));
        printAt(*Picture1, 5400, 150, 24, 15, platform::formatPattern(q[38], "#0.00"));
        for (int k = 0; k < 3; ++k) {
            showValue(Label1[83 + k], q[1 + k], "##0.00");
            showValue(Label1[89 + k], q[17 + k], "##0.00");
            showValue(Label1[108 + k], q[11 + k], "##0.00");
        }
        showValue(Label1[13], q[20], "##0.00");
        showValue(Label1[16], q[36], "##0.00");
        showValue(Label1[17], q[37], "##0.00");

        // The dyed sample's bands on the standard's normalising factor: had each curve its own
        // factor, both totals would be about the same whatever the strength, and darker or
        // lighter would follow the curve shape instead of the depth of the dyeing.
        const BandSums sampleBands = bandSums(ev.QcBatchKsScaled);
        showValue(Label1[21], sampleBands.total(), "###0.00");
        showValue(Label8[54], sampleBands.yellow, "###0.0");
        showValue(Label8[55], sampleBands.red, "###0.0");
        showValue(Label8[56], sampleBands.blue, "###0.0");
        // B, the band-sum ratio: no value when the standard's total is 0.
        std::optional<float> B;
        if (standardBands.total() != 0) B = sampleBands.total() / standardBands.total() * 100;
        if (B && std::isfinite(*B)) showValue(Label1[140], *B, "###0.0");
        else showText(Label1[140], "---");
        // First evaluation. The shade is judged against the lightness part of the CMC
        // difference (element 37), as the job list judges it.
        const float limit1 = passLimit(Text1[37], 0.75f, 0.05f, 0.75f, 5.0f);
        const float limit2 = passLimit(Text1[38], 3.0f, 1.0f, 1.0f, 8.0f);
        // The second evaluation's own lower limit (replaced, and written back, when too small).
        float limit1b = static_cast<float>(cellValue(Text1[37]));
        if (!std::isfinite(limit1b) || limit1b < 0.25f) {
            limit1b = 0.65f;
            showText(Text1[37], "0.65");
        }
        VerdictFigures figures;
        figures.E = q[20];
        figures.h = q[36];
        figures.shadeReference = q[37];
        if (B && std::isfinite(*B)) figures.B = B;
        figures.sampleHasColour = sampleBands.total() > 0;
        const Verdicts verdicts = judgeSample(figures, limit1, limit2, limit1b);
        setBack(Label5[verdicts.first - 1], 9);
        JobVerdict = VerdictCode = static_cast<int16_t>(verdicts.first);
        switch (verdicts.mark) {
            case 0:
                EvaluationHighlights[0] = 11;
                EvaluationHighlights[1] = 12;
                setBack(Label1[12], 11);
                break;
            case 12:
                setVerdictBack(Label1[12], 13);
                EvaluationHighlights[0] = 13;
                EvaluationHighlights[1] = 12;
                break;
            case 14:
                setVerdictBack(Label1[14], 13);
                EvaluationHighlights[2] = 14;
                break;
            default:
                setVerdictBack(Label1[15], 13);
                EvaluationHighlights[3] = 15;
        }
        const int strengthColour = B ? strengthBand(B) : 7;
        setVerdictBack(Label1[18], strengthColour);
        EvaluationHighlights[4] = 18;
        EvaluationHighlights[5] = static_cast<int16_t>(strengthColour);

        float Yb = sampleBands.yellow, Rb = sampleBands.red, Bb = sampleBands.blue;
        float Hb = 0, Cb = 0, Tb = 0;
        colour::PrimariesToHueSaturation(1, Yb, Rb, Bb, Hb, Cb, Tb);
        PPCCB(1, Tb, Cb, Hb, 15);

        // The shade line from the standard towards the rim through the dyed sample; no line
        // when there is no rim point (a colour on the rim, or the two colours together).
        float x1 = 0, y1 = 0, bx = 0, by = 0, boundaryHue = 0;
        const int16_t c = platform::toInt16(MainCircleGeometry[0]);
        colour::SolidBoundarySearch(c, c, MainCircleGeometry[1], Hs, Cs, Hb, Cb, x1, y1, bx, by, boundaryHue);
        if (boundaryHue != colour::HueCircleNoResult) {
            Picture2->DrawWidth = 3;
            Picture2->Line(x1, y1, bx, by, ui::qb(12));
        }

        // Second evaluation: the verdict shown and kept with the job.
        for (int i = 0; i <= 4; ++i) setBack(Label5[i], 0);
        setBack(Label5[verdicts.kept - 1], 9);
        JobVerdict = static_cast<int16_t>(verdicts.kept);

        showValue(Label1[51], Ys - Yb, "###0.00");
        showValue(Label1[54], Rs - Rb, "###0.00");
        showValue(Label1[58], Bs - Bb, "###0.00");

        struct Figures {
            double x;
            int colour;
            float D, C, H;
        };
        for (const Figures& f : {Figures{150, 11, Ds, Cs, Hs}, Figures{5470, 15, Db, Cb, Hb}}) {
            printAt(*Picture2, f.x, 5600, 12, f.colour, "D: " + platform::formatPattern(f.D, "00.00"));
            printAt(*Picture2, f.x, 5900, 12, f.colour, "C: " + platform::formatPattern(f.C, "00.00"));
            printAt(*Picture2, f.x, 6200, 12, f.colour, "H: " + platform::formatPattern(f.H, "000.0"));
        }
        float chromatic = 0, depthPart = 0, total = 0;
        colour::SolidColourDifference(Hs, Cs, Ds, Hb, Cb, Db, chromatic, depthPart, total);
        showValue(Label1[115], total, "###0.00");
        swatch(*Picture2, 5950, q[28], q[29], q[30]);
    }
    swatch(*Picture2, 550, q[25], q[26], q[27]);
}

void MPPPM::Label5_Click(int index) {
    ui::Label& chosen = Label5[index];
    for (int i = 0; i <= 4; ++i) setBack(Label5[i], 0);
    setBack(chosen, 9);
    JobVerdict = static_cast<int16_t>(index + 1);
    showText(Text1[39], trimmedText(chosen));
}

}  // namespace tinctor::mainwindow
