// The recipe workbench's shot panel: a pattern of target colours around the received recipe
// (engine/shot_pattern.h), a recipe of the loaded dyes for each by the description panel's
// three-dye solve, the blocks of amounts and the dots of the middle ring on the hue circle.
#include <algorithm>
#include <cmath>

#include "colour/hue_circle_geometry.h"
#include "colour/hue_circle_model.h"
#include "conversion/recipe_workbench.h"
#include "conversion/workbench_text.h"
#include "engine/dyes/ks_model.h"
#include "engine/state/working_state.h"
#include "platform/format_pattern.h"
#include "ui/busy_state.h"
#include "ui/palette.h"
#include "ui/timer.h"
#include "ui/windows.h"

namespace tinctor::conversion {

using engine::shared;

namespace {
int16_t whole(float v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int16_t>(std::nearbyint(std::clamp(v, -32768.0f, 32767.0f)));
}
}  // namespace

// The layers own cells 35 to 38, 39 to 42 and 43 to 46. Index 40 gives group 2 and first 39, so
// cells 39 to 42 lose the highlight before 40 takes it. The count is read from the cell's own
// text.
void SWAP9::chooseShotLayer(int index) {
    const int group = index <= 38 ? 1 : index <= 42 ? 2 : 3;
    const int first = 35 + 4 * (group - 1);
    for (int k = first; k < first + 4; ++k) paint(Label1[k], 7);
    paint(Label1[index], 11);
    ShotCounts[static_cast<size_t>(group)] = static_cast<int16_t>(numberIn(Label1[index]));
    putText(Label1[47], formatOr(ShotCounts[1] + ShotCounts[2] + ShotCounts[3], "##0"));
}

void SWAP9::chooseShotRadius(int index) {
    for (int k = 0; k < 11; ++k) paint(Label14[k], 7);
    paint(Label14[index], 11);
    ShotRadius = numberIn(Label14[index]);
}

// Until the workbench is initialised a click just records the radius; afterwards it solves the
// whole pattern again.
void SWAP9::Label14_Click(int index) {
    chooseShotRadius(index);
    if (WorkbenchInitialised == 1) p6699A();
}

void SWAP9::p6699A() {
    ui::BusyScope busy(busyState());
    // The shots are solved from the received recipe: column A is loaded afresh.
    p66666();
    auto& s = shared();
    // StartStrengths must be set before P6699C, which takes the pattern's centre and depth from
    // it. The normalised received curve goes into the shared MixtureKs, where M004B picks it up
    // for its solves.
    StartStrengths = engine::mixtureOf(Loaded, m.RowUnitKs, Loaded.LoadedAmount, m.ReceivedKs);
    float factor = 0;
    engine::NormaliseCurve(m.ReceivedKs, s.MixtureKs, factor);
    engine::ShotLayerNames names{textOf(Label1[32]), textOf(Label1[33]), textOf(Label1[34])};
    Shots = engine::buildShotPattern(ShotRadius, ShotCounts, names);
    putText(Label1[80], formatOr(Shots.ShotChromaOffset, "#0.000"));
    putText(Label1[81], formatOr(Shots.ShotDepthOffset, "#0.000"));
    putText(Label1[82], formatOr(Shots.ShotInnerOffset, "#0.000"));
    P6699C();
    if (pumpEvents) pumpEvents();
}

void SWAP9::P6699C() {
    auto& s = shared();
    engine::DchPoint base;
    engine::hueAndChroma(StartStrengths, base);
    const float S = StartStrengths.sum();
    // With a batch present the ring is added to the circle as it stands, at offset 25; otherwise
    // the circle is redrawn with the recipe's mark first.
    if (s.BatchReflectance[3] != 0) {
        P8888A8(base.H, base.C, 25);
    } else {
        PPCCB(0, base.C, base.H, 11);
        P8888A8(base.H, base.C, 8);
    }
    const int16_t c = whole(HueCircleGeometry[0]);
    const float R = HueCircleGeometry[1];
    float bh = base.H, bc = base.C, bx = 0, by = 0;
    colour::DiagramPolar(2, bh, bc, R, c, c, bx, by);
    for (int k = 0; k < 135; ++k) putText(Label13[k], "");
    int b = 0;
    for (const engine::ShotEntry& e : Shots.ShotList) {
        if (++b > 14) break;
        putText(Label10[b - 1], e.label);
        // Direction and offset start at the recipe's point, not at the centre. Mode 2 turns them
        // into a position, and mode 1 turns that position back into hue and chroma about the
        // centre, ready for the split into shares.
        float dir = e.direction, off = e.chromaOffset, tx = 0, ty = 0;
        colour::DiagramPolar(2, dir, off, R, whole(bx), whole(by), tx, ty);
        float H = 0, C = 0;
        colour::DiagramPolar(1, H, C, R, c, c, tx, ty);
        engine::YrbStrengths share;
        float total = 0;
        colour::PrimariesToHueSaturation(2, share.yellow, share.red, share.blue, H, C, total);
        const float sum = engine::shotTargetSum(S, e.depth);
        M004B(share.yellow * sum, share.red * sum, share.blue * sum, b);
    }
}

// Shots count from 1, so shot 3 and row 2 land in cell 19. Without a solution the amounts stay
// blank, as P6699C cleared them.
void SWAP9::M004B(float yellowTarget, float redTarget, float blueTarget, int shot) {
    auto& s = shared();
    const auto result = engine::solveThreeDyesKept(Loaded, m.RowUnitKs, s.MixtureKs,
                                                   {yellowTarget, redTarget, blueTarget}, s.BestMixtureKs);
    if (!result) return;
    for (int r = 1; r <= 9; ++r) {
        const int k = 9 * (shot - 1) + r - 1;
        const bool inTriple = r == result->triple[0] || r == result->triple[1] || r == result->triple[2];
        paintText(Label11[k], inTriple ? 11 : 7);
        const float a = result->amounts[r];
        putText(Label13[k], a == 0 ? std::string("-") : formatOr(a, "##0.00000"));
    }
}

void SWAP9::P8888A8(float hue, float chroma, float offset) {
    ui::PictureBox& pic = *Picture1[1];
    const int16_t c = whole(HueCircleGeometry[0]);
    const float R = HueCircleGeometry[1];
    float h = hue, ch = chroma, bx = 0, by = 0;
    colour::DiagramPolar(2, h, ch, R, c, c, bx, by);
    pic.FillStyle = ui::FillSolid;
    pic.FillColor = ui::qb(12);
    // An empty middle layer falls back to six dots, 60 degrees apart, which also keeps the
    // division below from meeting zero.
    const int n = ShotCounts[2] > 0 ? ShotCounts[2] : 6;
    for (int i = 1; i <= n; ++i) {
        float dir = static_cast<float>(i - 1) * 360.0f / static_cast<float>(n), off = offset, x = 0, y = 0;
        colour::DiagramPolar(2, dir, off, R, whole(bx), whole(by), x, y);
        pic.Circle(x, y, 100, ui::qb(11));
    }
    // Back to transparent, or later circles on this picture would come out filled.
    pic.FillStyle = ui::FillTransparent;
}

}  // namespace tinctor::conversion
