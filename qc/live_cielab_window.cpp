// The live CIELAB window: layout, load, the tick that decides when to refresh, and the
// refresh itself, done inside a scope that leaves the program's colorimetric setting as it
// found it.
#include "qc/live_cielab_window.h"

#include <algorithm>
#include <cmath>

#include "colour/colorimetry.h"
#include "colour/colour_difference.h"
#include "engine/state/search_control.h"
#include "engine/state/working_state.h"
#include "platform/clock.h"
#include "qc/qc_text.h"
#include "ui/caption_loader.h"
#include "ui/job_identity.h"

namespace tinctor::qc {

using engine::shared;

namespace {

constexpr auto L = ui::ControlKind::Label;
constexpr auto B = ui::ControlKind::Button;
constexpr ui::Colour title = ui::rgb(224, 224, 224), black = ui::rgb(0, 0, 0), cell = ui::rgb(192, 192, 192);
constexpr float Small = 9, Big = 12;
constexpr int DiagramLeft = 1700;

const ui::ControlSpec liveLayout[] = {
    // Rows abut: each cell ends where the next begins.
    {B, "Command1", 0, "End", 0, 480, 240, 735, 255, ui::rgb(255, 0, 255), black, Small},
    {L, "Label2", 9, "", 0, 360, 600, 975, 255, cell, black, Small},
    {L, "Label1", 8, "CMC 2:1", 0, 240, 960, 1215, 360, black, title, Big},
    {L, "Label2", 8, "", 0, 240, 1320, 1215, 375, cell, black, Big},
    {L, "Label1", 0, "L", 0, 240, 1800, 480, 240, black, title, Small},
    {L, "Label2", 0, "", 0, 720, 1800, 735, 240, cell, black, Small},
    {L, "Label1", 1, "A", 0, 240, 2040, 480, 240, black, title, Small},
    {L, "Label2", 1, "", 0, 720, 2040, 735, 240, cell, black, Small},
    {L, "Label1", 2, "B", 0, 240, 2280, 480, 255, black, title, Small},
    {L, "Label2", 2, "", 0, 720, 2280, 735, 255, cell, black, Small},
    {L, "Label1", 3, "DL", 0, 120, 2640, 480, 360, black, title, Big},
    {L, "Label2", 3, "", 0, 600, 2640, 975, 360, cell, black, Big},
    {L, "Label1", 4, "DA", 0, 120, 3000, 480, 360, black, title, Big},
    {L, "Label2", 4, "", 0, 600, 3000, 975, 360, cell, black, Big},
    {L, "Label1", 5, "DB", 0, 120, 3360, 480, 375, black, title, Big},
    {L, "Label2", 5, "", 0, 600, 3360, 975, 375, cell, black, Big},
    {L, "Label1", 6, "DC", 0, 120, 3840, 480, 360, black, title, Big},
    {L, "Label2", 6, "", 0, 600, 3840, 975, 360, cell, black, Big},
    {L, "Label1", 7, "DH", 0, 120, 4200, 480, 375, black, title, Big},
    {L, "Label2", 7, "", 0, 600, 4200, 975, 375, cell, black, Big},
};

}  // namespace

const char* illuminantName(int code) {
    static const char* names[] = {"A", "B", "C", "D50", "D55", "D65", "D75", "U3000", "CWF", "TL84"};
    return code >= 1 && code <= 10 ? names[code - 1] : "";
}

LABQC::LABQC() : ui::Form("LABQC", ui::FormLook{ui::rgb(64, 64, 64)}) {
    build(liveLayout);
    Picture1 = new ui::PictureBox(this);
    Picture1->setBackColor(QColor(128, 128, 128));
    removeCloseButton();
    Command1.Click = [this](int i) { Command1_Click(i); };
    Timer1.Tick = [this] { Timer1_Timer(); };
}

LABQC::~LABQC() = default;

void LABQC::drawDiagram(float dL, float da, float db, int number, bool withPoint) {
    // Not above 0: the window draws nothing and closes at its next tick.
    const int side = shared().LabWindowSize;
    if (side <= 0) return;
    ui::LabDifferenceVariant v = ui::liveLabDifference(side);
    // Drawn as a mode-0 call of the one-point-a-call look: the empty diagram, no point.
    if (!withPoint) v.call = ui::LabDiagramCall::GridOrPoint;
    Picture1->setGeometryTwips(DiagramLeft, 0, static_cast<int>(std::lround(v.widthRatio * side)), side);
    ui::LINE1(*Picture1, v, 0, dL, da, db, number);
    // The window holds the panel and the diagram: 1.6 S wide and 1.14 S high.
    setClientSize(static_cast<int>(std::lround(1.6 * side)), static_cast<int>(std::lround(1.14 * side)));
}

void LABQC::Form_Load() {
    ui::loadTitle(*this, 3364);
    ui::kk28ss(*this, 0, Position);
    SavedIlluminant = colour::colorimetry().CurrentIlluminant;
    LastRefresh = 0;
    ShownJob = ui::jobOnDisplay();
    drawDiagram(0, 0, 0, 0);
    // 50 ms: the one- and three-second rules need no finer tick.
    Timer1.setInterval(50);
}

void LABQC::Timer1_Timer() {
    if (shared().LabWindowSize <= 0) {
        Timer1.setInterval(0);
        Unload();
        return;
    }
    // Another job on display, or the job's standard gone (the job cleared): no figure of the
    // job before stays.
    if (ShownJob != ui::jobOnDisplay() || (!(shared().StandardReflectance[3] > 0) && ShownStandard[3] > 0))
        followTheJob();
    // A search of another window runs on the program's tables: never change them under it.
    if (engine::searchControl().Running) return;
    const double now = platform::clock().secondsSinceMidnight();
    const double d = std::fabs(now - LastRefresh);
    if (d < 1) return;
    const int16_t illuminant = colour::colorimetry().CurrentIlluminant;
    if (d <= 3 && SavedIlluminant == illuminant) return;
    if (shared().StandardReflectance[3] > 0) {
        PRINTS();
        SavedIlluminant = illuminant;
    }
    LastRefresh = now;
}

void LABQC::followTheJob() {
    ShownJob = ui::jobOnDisplay();
    // Blank at once (the cleared job's figures go even while no standard is measured), and the
    // next refresh shows the new job's standard as a new one.
    for (int i = 0; i <= 2; ++i) putText(Label2[i], "");
    emptyDifferences();
    ShownStandard = colour::Curve{};
    LastRefresh = 0;
}

void LABQC::emptyDifferences() {
    for (int i = 3; i <= 8; ++i) putText(Label2[i], "");
    drawDiagram(0, 0, 0, 0, false);
}

void LABQC::PRINTS() {
    const auto& s = shared();
    // Without a standard there is nothing new to show against: the window keeps what it shows.
    if (!(s.StandardReflectance[3] > 0)) return;
    auto& c = colour::colorimetry();
    const bool batch = s.BatchReflectance[3] > 0;
    // A standard alone changes the window only when it is new, or to be shown under another
    // illuminant; then no difference of the batch shown before stays. The standard shown
    // without its batch keeps the cells and the diagram as they are.
    if (!batch && s.StandardReflectance == ShownStandard && c.CurrentIlluminant == SavedIlluminant) return;
    // The values are those of the current setting; the scope puts back the tables it found.
    colour::ColorimetricSettingScope scope;
    putText(Label2[9], illuminantName(c.CurrentIlluminant));
    ShownStandard = s.StandardReflectance;
    ++Refreshes;
    colour::ColourCoordinates one, two;
    if (!scope.use(c.CurrentIlluminant, c.CurrentObserver) || !colour::ReflectanceToLab(s.StandardReflectance, one)) {
        // A standard that cannot be converted shows no figures rather than stale ones.
        for (int i = 0; i <= 2; ++i) putText(Label2[i], "");
        emptyDifferences();
        return;
    }
    putText(Label2[0], formatted(one.L, "##0.00"));
    putText(Label2[1], formatted(one.a, "##0.00"));
    putText(Label2[2], formatted(one.b, "##0.00"));
    // No batch, or one that cannot be converted: its cells and its point are emptied.
    if (!batch || !colour::ReflectanceToLab(s.BatchReflectance, two)) {
        emptyDifferences();
        return;
    }
    float C1 = one.C, h1 = one.h, C2 = two.C, h2 = two.h, cmc = 0, sl = 0, sc = 0, sh = 0;
    colour::CmcDifference(one.L, one.a, one.b, C1, h1, two.L, two.a, two.b, C2, h2, cmc, sl, sc, sh);
    float dL = 0, da = 0, db = 0, dC = 0, dH = 0, dE = 0;
    C1 = one.C, h1 = one.h, C2 = two.C, h2 = two.h;
    colour::LabDifference(one.L, one.a, one.b, two.L, two.a, two.b, dL, da, db, C1, C2, h1, h2, dC, dH, dE);
    const float values[] = {dL, da, db, dC, dH, cmc};
    for (int i = 0; i < 6; ++i) putText(Label2[3 + i], formatted(values[i], "##0.00"));
    drawDiagram(dL, da, db, 1);
}

void LABQC::Command1_Click(int index) {
    if (index != 0) return;
    ui::kk28ss(*this, ui::PositionSave, Position);
    Timer1.setInterval(0);
    Unload();
}

}  // namespace tinctor::qc
