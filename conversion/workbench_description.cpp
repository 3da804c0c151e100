// The recipe workbench's description panel: the received recipe as a hue-circle point, the
// adjusted amounts described against it, the moves of the moved point and the three-dye solve
// of a move (engine/workbench_description.h computes; this shows and reads the controls).
#include <QMouseEvent>
#include <cmath>

#include "colour/hue_circle_difference.h"
#include "colour/hue_circle_geometry.h"
#include "conversion/recipe_workbench.h"
#include "conversion/workbench_picture.h"
#include "conversion/workbench_text.h"
#include "engine/dyes/ks_model.h"
#include "engine/state/working_state.h"
#include "platform/format_pattern.h"
#include "ui/busy_state.h"
#include "ui/palette.h"
#include "ui/timer.h"
#include "ui/twips.h"
#include "ui/windows.h"
#include "conversion/refusal_reasons.h"
#include "ui/refusal_reason.h"

namespace tinctor::conversion {

using engine::shared;
using engine::StepSign;

void WorkbenchPicture::mouseMoveEvent(QMouseEvent* e) {
    if (onMove)
        onMove(static_cast<float>(ui::twips(e->position().toPoint().x())),
               static_cast<float>(ui::twips(e->position().toPoint().y())));
    ui::PictureBox::mouseMoveEvent(e);
}

void WorkbenchPicture::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        // The position goes out before the click, since onClick carries no coordinates and a press
        // can come without a move before it.
        if (onMove)
            onMove(static_cast<float>(ui::twips(e->position().toPoint().x())),
                   static_cast<float>(ui::twips(e->position().toPoint().y())));
        if (onClick) onClick();
    }
    ui::PictureBox::mousePressEvent(e);
}

namespace {
// Each is the first of three labels that showPoint fills with D, C and H: 72 to 74 for the start,
// 75 to 77 for the moved point.
constexpr int FirstStartLabel = 72, FirstMovedLabel = 75;
}

// True tells the caller to return at once. Needed because the walk in M000 pumps events, so a
// second click can arrive in the middle of it.
bool SWAP9::refuseWhileBusy(QWidget& control) {
    if (!busyState().busy()) return false;
    ui::refuse(control, {reason::AdjustmentMoving, {}});
    return true;
}

// The number is kept beside its text because the text may be a dash, empty or rounded; adjustRow
// steps from the number. Rows run from 1 to 9, their labels from 0.
void SWAP9::showPanelAmount(int row, float value, const std::string& shown) {
    panelAmounts_[row] = value;
    putText(Label16[row - 1], shown);
}

// Puts back the amounts and texts that button 37 saved in descriptionButton; the texts return as
// they were, not formatted anew.
void SWAP9::restoreStartPanel() {
    panelAmounts_ = startPanelAmounts_;
    for (int r = 1; r <= 9; ++r) putText(Label16[r - 1], startPanel_[static_cast<size_t>(r - 1)]);
}

void SWAP9::showPoint(int firstLabel, const engine::DchPoint& p) {
    putText(Label1[firstLabel], formatOr(p.D, "#0.00"));
    putText(Label1[firstLabel + 1], formatOr(p.C, "#0.00"));
    putText(Label1[firstLabel + 2], formatOr(p.H, "##0.0"));
}

void SWAP9::showAdjustedAmounts(const engine::RowAmounts& amounts) {
    for (int r = 1; r <= 9; ++r)
        showPanelAmount(r, amounts[r], amounts[r] == 0 ? std::string("-") : formatOr(amounts[r], "##0.00000"));
}

void SWAP9::m001() {
    auto& s = shared();
    // Dashes first: the early return below then leaves no amounts of an earlier recipe standing.
    for (int r = 1; r <= 9; ++r) showPanelAmount(r, 0.0f, "-");
    colour::KsCurve ks{};
    engine::ReflectanceToKs(s.StandardReflectance, ks);
    s.StandardKs = ks;
    engine::NormaliseCurve(s.StandardKs, s.NormalizedStandardKs, NormalizingFactor);
    bool handedOver = false;
    for (int r = 1; r <= 9; ++r)
        handedOver = handedOver || (!trimmed(s.TransferDyeCodes[r]).empty() && s.TransferRecipe[r] > 0 &&
                                    s.TransferCorrectedRecipe[r] > 0);
    if (!(s.StandardReflectance[3] > 0) || !(s.BatchReflectance[3] > 0) || !handedOver) return;
    for (int r = 1; r <= 9; ++r) {
        const float v = s.TransferCorrectedRecipe[r];
        showPanelAmount(r, v > 0 ? v : 0.0f, v > 0 ? formatOr(v, "##0.0####") : std::string());
    }
    // Must come before the start point is worked out: it fills StartStrengths from column A, and
    // YRBJJJ then measures against StartPoint and StartStrengthSum.
    p66666();
    StartPoint.D = engine::standardDepth(s.StandardReflectance);
    StartStrengthSum = StartStrengths.sum();
    engine::hueAndChroma(StartStrengths, StartPoint);
    showPoint(FirstStartLabel, StartPoint);
    YRBJJJ();
    if (pumpEvents) pumpEvents();
}

// Reads column A from its boxes, row 1 from Text1[0] and Text1[9], row 9 from Text1[8] and
// Text1[17]. Loaded and m.RowUnitKs, passed to loadColumnA here, are what YRBJJJ and M004
// calculate with later.
void SWAP9::p66666() {
    platform::Bounded<std::string, 1, 9> codes;
    engine::RowAmounts amounts;
    for (int r = 1; r <= 9; ++r) {
        codes[r] = textOf(Text1[r - 1]);
        amounts[r] = numberIn(Text1[r + 8]);
    }
    StartStrengths = engine::loadColumnA(Loaded, m.RowUnitKs, m.ReceivedKs, codes, amounts);
    if (pumpEvents) pumpEvents();
}

// Goes from amounts to colour: the panel's amounts give the moved point. M003 and M004 go the
// other way, from a moved point to amounts.
void SWAP9::YRBJJJ() {
    AdjustedStrengths = engine::mixtureOf(Loaded, m.RowUnitKs, adjustedAmounts(), AdjustedKs);
    MovedStrengthSum = AdjustedStrengths.sum();
    // A start without strength has nothing to measure a change against.
    if (!(StartStrengthSum > 0)) {
        for (int r = 1; r <= 9; ++r) showPanelAmount(r, 0.0f, "-");
        return;
    }
    // Depth is the start's depth plus the change between the two strength sums, whereas hue and
    // chroma come from the mixture's own strengths.
    MovedPoint.D = StartPoint.D + engine::depthChangeOfSums(StartStrengthSum, MovedStrengthSum);
    engine::hueAndChroma(AdjustedStrengths, MovedPoint);
    showPoint(FirstMovedLabel, MovedPoint);
    M002();
}

// Walks from the start point in the hue direction of Text1[29] to the total difference in
// Text1[27], then solves the amounts for the point found. MovedPoint.D goes in as it stands, so a
// change of depth must be made before the call.
void SWAP9::M000() {
    const float T = numberIn(Text1[27]);
    const float h = numberIn(Text1[29]);
    // -999 (no rim point) or a typed value outside a turn is no direction to walk toward.
    if (!(h >= 0 && h <= 360) || !(StartStrengthSum > 0)) {
        ui::refuse(Text1[29], {reason::HueOutsideTurn, {}});
        return;
    }
    paint(Text1[29], 15);
    if (!(T > 0) && WorkbenchInitialised == 1) {
        // At a total difference of 0 the moved colour is the received one, with the amounts the
        // panel started from: a walk to 0 would move them by its own rounding.
        MovedPoint = StartPoint;
        restoreStartPanel();
        showPoint(FirstMovedLabel, MovedPoint);
        M002();
        return;
    }
    engine::HueChroma hc;
    {
        // The walk pumps events, so the scope marks the window busy; its braces end that before
        // the redraw and the solve.
        ui::BusyScope busy(busyState());
        hc = engine::moveToTotalDifference(HueCircleGeometry[0], HueCircleGeometry[1], StartPoint, MovedPoint.D, T,
                                           h, pumpEvents);
    }
    MovedPoint.H = hc.H;
    MovedPoint.C = hc.C;
    showPoint(FirstMovedLabel, MovedPoint);
    M002();
    M003();
}

// Draws both points and rewrites the boxes from them, so a typed total in Text1[27] gives way to
// the total computed for the moved point.
void SWAP9::M002() {
    ui::PictureBox& pic = *Picture1[1];
    PPCCB(0, StartPoint.C, StartPoint.H, 15);
    pic.DrawWidth = 3;
    PPCCB(1, StartPoint.C, StartPoint.H, 15);
    PPCCB(1, MovedPoint.C, MovedPoint.H, 11);
    const auto c = static_cast<int16_t>(std::nearbyint(HueCircleGeometry[0]));
    float x1 = 0, y1 = 0, bx = 0, by = 0, rimHue = 0;
    colour::SolidBoundarySearch(c, c, HueCircleGeometry[1], StartPoint.H, StartPoint.C, MovedPoint.H, MovedPoint.C,
                                x1, y1, bx, by, rimHue);
    // Without a rim point (no move yet, or a point on the rim) there is neither a line nor a
    // direction: the box keeps the direction it holds, which the next move by total difference
    // walks along, and never shows the search's "no rim point" marker as a hue.
    if (rimHue != colour::HueCircleNoResult) {
        putText(Text1[29], formatOr(rimHue, "##0.0"));
        pic.Line(x1, y1, bx, by, ui::qb(12));
    }
    pic.DrawWidth = 1;

    const float dD = MovedPoint.D - StartPoint.D;
    // Shown as a percentage of the start's strength: a factor of 1.05 reads 105.0.
    putText(Label1[69], formatOr(engine::strengthFactorOfDepthChange(dD) * 100.0f, "##0.0"));
    float chromatic = 0, depthPart = 0, total = 0;
    colour::SolidColourDifference(StartPoint.H, StartPoint.C, StartPoint.D, MovedPoint.H, MovedPoint.C, MovedPoint.D,
                                  chromatic, depthPart, total);
    putText(Text1[27], formatOr(total, "##0.000"));
    putText(Text1[28], formatOr(depthPart, "##0.000"));
    // Changes under 0.01 light neither label. With dD = 0.5 label 70 gets colour 11 and label 78
    // colour 8; with dD = -0.5 they swap. Chroma does the same below with labels 49 and 79.
    const bool darker = dD > 0, depthSame = std::fabs(dD) < 0.01f;
    paintText(Label1[70], depthSame ? 8 : darker ? 11 : 8);
    paintText(Label1[78], depthSame ? 8 : darker ? 8 : 11);
    const float dC = MovedPoint.C - StartPoint.C;
    const bool chromaSame = std::fabs(dC) < 0.01f;
    paintText(Label1[49], chromaSame ? 8 : dC > 0 ? 11 : 8);
    paintText(Label1[79], chromaSame ? 8 : dC > 0 ? 8 : 11);

    pic.FontSize = 12;
    auto lines = [&](const engine::DchPoint& p, float x, int colour) {
        pic.ForeColor = ui::qb(colour);
        const std::pair<const char*, std::string> texts[3] = {{"D: ", formatOr(p.D, "00.00")},
                                                               {"C: ", formatOr(p.C, "00.00")},
                                                               {"H: ", formatOr(p.H, "000.0")}};
        for (int k = 0; k < 3; ++k) {
            pic.CurrentX = x;
            pic.CurrentY = 7600 + 300 * k;
            pic.Print(QString::fromStdString(texts[k].first + texts[k].second));
        }
    };
    lines(StartPoint, 350, 15);
    lines(MovedPoint, 7200, 11);
}

// Turns the moved point into yellow, red and blue target strengths for M004. A start without
// strength returns early and the shown amounts stay.
void SWAP9::M003() {
    if (!(StartStrengthSum > 0)) return;
    MovedStrengthSum = StartStrengthSum * engine::strengthFactorOfDepthChange(MovedPoint.D - StartPoint.D);
    const engine::YrbStrengths t = engine::targetStrengths(StartPoint, MovedPoint, StartStrengthSum);
    M004(t.yellow, t.red, t.blue);
}

void SWAP9::M004(float yellowTarget, float redTarget, float blueTarget) {
    auto& s = shared();
    const auto result = engine::solveThreeDyesKept(Loaded, m.RowUnitKs, s.NormalizedStandardKs,
                                                   {yellowTarget, redTarget, blueTarget}, s.BestMixtureKs);
    // Without a solution the panel keeps the amounts it shows.
    if (result) showAdjustedAmounts(result->amounts);
}

// ---- Controls of the panel.

void SWAP9::Label17_Click(int index) {
    for (int k = 0; k < 8; ++k) paint(Label17[k], 7);
    paint(Label17[index], 11);
    // The step is read from the label's own text, so changing that caption changes the step.
    AdjustStep = numberIn(Label17[index]);
}

void SWAP9::adjustRow(int row, StepSign sign) {
    if (trimmed(shared().TransferDyeCodes[row]).empty()) return;
    const float value = engine::steppedAmount(panelAmounts_[row], AdjustStep, sign);
    showPanelAmount(row, value, engine::adjustedAmountText(value));
    YRBJJJ();
}

void SWAP9::descriptionButton(int index) {
    if (refuseWhileBusy(Command1[index])) return;
    // For buttons 7 to 12 and 15 to 18 an odd number steps up and an even one down: 7 is up, 8
    // down. The row buttons from 31 on pass their own sign.
    const StepSign sign = index % 2 == 1 ? StepSign::Up : StepSign::Down;
    if (index >= 7 && index <= 12) {
        if (index <= 8) {
            putText(Text1[27], formatOr(engine::steppedTotal(numberIn(Text1[27]), AdjustStep, sign), "##0.00"));
        } else if (index <= 10) {
            MovedPoint.D = engine::steppedDepth(MovedPoint.D, AdjustStep, sign);
            putText(Label1[75], formatOr(MovedPoint.D, "#0.00"));
            float chromatic = 0, depthPart = 0, total = 0;
            colour::SolidColourDifference(StartPoint.H, StartPoint.C, StartPoint.D, MovedPoint.H, MovedPoint.C,
                                          MovedPoint.D, chromatic, depthPart, total);
            putText(Text1[28], formatOr(depthPart, "##0.000"));
            // A depth part of 1.2 cannot fit in a wanted total of 1.0, so the box then takes the
            // total of the point as it now stands.
            if (depthPart > numberIn(Text1[27])) putText(Text1[27], formatOr(total, "##0.000"));
        } else {
            putText(Text1[29],
                    formatOr(engine::steppedHueDirection(numberIn(Text1[29]), AdjustStep, sign), "##0.0"));
        }
        // M000 reads the boxes, so a stepped total or direction has to be written there first.
        M000();
        return;
    }
    // Chroma and hue are moved directly, without the walk; M002 then writes the total and
    // direction that result.
    if (index >= 15 && index <= 18) {
        if (index <= 16)
            MovedPoint.C = engine::steppedChroma(MovedPoint.C, AdjustStep, sign);
        else
            MovedPoint.H = engine::steppedHue(MovedPoint.H, AdjustStep, sign);
        showPoint(FirstMovedLabel, MovedPoint);
        M002();
        M003();
        return;
    }
    // Tested before the range 31 to 40, which contains it.
    if (index == 37) {
        // The panel starts again from column A: its moves dropped, as its caption says.
        m001();
        M003();
        // Saved after the solve, so restoreStartPanel returns to the solved amounts.
        startPanelAmounts_ = panelAmounts_;
        for (int r = 1; r <= 9; ++r) startPanel_[static_cast<size_t>(r - 1)] = textOf(Label16[r - 1]);
        return;
    }
    if (index >= 31 && index <= 40) {
        // Number 37 lies in the middle of the row buttons: 36 is row 6, 38 is row 7.
        adjustRow(index <= 36 ? index - 30 : index - 31, StepSign::Up);
        return;
    }
    if (index >= 41 && index <= 49) adjustRow(index - 40, StepSign::Down);
}

void SWAP9::Picture1_MouseMove(int /*index*/, float x, float y) {
    LastMouseX = x;
    LastMouseY = y;
}

void SWAP9::Picture1_Click(int index) {
    if (refuseWhileBusy(*Picture1[static_cast<size_t>(index)])) return;
    const auto c = static_cast<int16_t>(std::nearbyint(HueCircleGeometry[0]));
    float hue = 0, chroma = 0, x = LastMouseX, y = LastMouseY;
    // The clicked point gives a hue and a chroma; just the hue is used, as the direction.
    colour::DiagramPolar(1, hue, chroma, HueCircleGeometry[1], c, c, x, y);
    putText(Text1[29], formatOr(hue, "##0.0"));
    // Recorded as the box's shown text, so a later refused entry falls back to this hue.
    ShownEntry[29] = textOf(Text1[29]);
    // At a total difference of 0 the click only sets the direction the next move walks along:
    // a walk to a total of 0 would move the recipe by its own rounding.
    if (!(numberIn(Text1[27]) > 0)) return;
    M000();
}

}  // namespace tinctor::conversion
