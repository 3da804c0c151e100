// The level half of zqma1: the display of the working levels (lowest reflectance, swatch,
// K/S figure, strength linearity), selecting and deleting a level, the K/S display mode and
// the curve graph.
#include "colour/display_colour.h"
#include "dyedata/dye_editor.h"
#include "dyedata/editor_text.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/ks_model.h"
#include "engine/state/working_state.h"
#include "ui/curve_plot.h"

namespace tinctor::dyedata {

using engine::shared;

namespace {

// Working record k as the click sees it (what it staged, or what the file holds).
void readWorking(const engine::DyeEditorRecords& records, int k, colour::Curve& curve, float& concentration) {
    const engine::DyeLevelRecord level = records.level(shared().CurrentMaterial, k);
    curve = colour::Curve{};
    for (int i = 1; i <= 31; ++i) curve[i] = level.reflectance[i];
    concentration = level.concentration;
}

colour::KsCurve ksOf(const colour::Curve& curve) {
    colour::KsCurve ks;
    engine::ReflectanceToKs(curve, ks);
    return ks;
}

}  // namespace

void zqma1::ZQ03C(int mode, const colour::Curve& curve, int colour, int style) {
    ui::ZQ03C(*Picture1, mode, curve, colour, style, ui::DyeEditorCurvePlot);
}

void zqma1::gridForCurve(const colour::Curve& curve) { ZQ03C(ui::PlotGrid, curve, 0, 0); }

void zqma1::showLevelSwatch(int k, const colour::Curve& curve) {
    const colour::KsCurve ks = ksOf(curve);
    const engine::LowestPoint low = engine::lowestPoint(curve);
    double sum = 0;
    for (int i = 1; i <= 31; ++i) sum += ks[i];
    const double figure = KsDisplayMode == 2 ? sum : ks[low.point];
    int16_t R = 0, G = 0, B = 0, text = 0;
    colour::CurveSwatch(curve, R, G, B, text);
    Label3[k - 1].setBackColour(QColor(R, G, B));
    Label3[k - 1].setForeColour(ui::qb(R + G + B > 450 ? 0 : 15));
    Label3[k - 1].setCaption(shown(figure, "##0.00000"));
    Label2[k - 1].setCaption(shown(low.value, "##0.00"));
    Label12[k - 1].setCaption(shown(low.point, "##0"));
    Figure[k] = figure;
}

void zqma1::showDye(int32_t r) {
    gridForCurve(colour::Curve{});
    for (int k = 1; k <= Levels; ++k) Figure[k] = 0;
    if (r >= 1 && !putget1(PutGetLoad, r)) {
        // An empty record: no date and no hue point of the dye shown before.
        for (int i : {9, 10, 11, 12}) Label4[i].setCaption({});
        showLinearity();
        return;
    }
    int n = 0;
    for (int k = 1; k <= Levels; ++k) {
        colour::Curve curve;
        float c = 0;
        readWorking(Records, k, curve, c);
        if (!(curve[3] > 0 && c > 0)) {
            Label3[k - 1].setBackColour(QColor(0, 0, 0));
            Label3[k - 1].setCaption({});
            continue;
        }
        ++n;
        showLevelSwatch(k, curve);
        if (!KeepBoxesRefresh) Stored.show(Text1[k - 1], shown(c, "##0.0000"), c);
        colour::KsCurve ks = ksOf(curve);
        for (int i = 1; i <= 31; ++i) ks[i] *= 30;
        ZQ03C(ui::PlotCurve, curve, 7, 0);
        ZQ03C(ui::PlotCurve, ks, 13, 0);
    }
    showLinearity();
    // The point of the middle level's lowest reflectance; 0 without a valid level.
    int middlePoint = 0;
    if (n > 0) {
        colour::Curve middle;
        float c = 0;
        readWorking(Records, std::max(n / 2, 1), middle, c);
        middlePoint = engine::lowestPoint(middle).point;
    }
    Label4[9].setCaption(shown(middlePoint, "#0"));
    if (r >= 1) {
        const std::string date = LoadedDate + std::string(8, ' ');
        Label4[10].setCaption(QString::fromStdString(date.substr(0, 4)).trimmed());
        Label4[11].setCaption(QString::fromStdString(date.substr(4, 2)).trimmed());
        Label4[12].setCaption(QString::fromStdString(date.substr(6, 2)).trimmed());
    }
}

void zqma1::showLinearity() {
    for (int k = 1; k <= Levels; ++k) {
        Label13[k - 1].setCaption({});
        Label14[k - 1].setCaption({});
        // The concentration that the K/S step from the row above predicts.
        if (k < 2 || !(Figure[k] > 0) || !(Figure[k - 1] > 0)) continue;
        const double predicted = Figure[k] / Figure[k - 1] * valueOf(Text1[k - 2]);
        Label13[k - 1].setCaption(shown(predicted, "#0.0###"));
        const double entered = valueOf(Text1[k - 1]);
        if (entered > 0) Label14[k - 1].setCaption(shown(predicted / entered, "#0.0##"));
    }
}

void zqma1::Label1_Click(int index) { selectLevel(index, true); }

void zqma1::selectLevel(int index, bool direct) {
    Label1[index];
    for (int k = 0; k < Levels; ++k) paint(Label1[k], 0);
    paint(Label1[index], 9);
    SelectedLevel = index + 1;
    readWorking(Records, SelectedLevel, LevelCurve, LevelConcentration);
    if (DeleteArmed && direct) {
        // The level goes from the working copy only; the dye's records change when it is saved.
        LevelCurve = colour::Curve{};
        LevelConcentration = 0;
        Records.putLevel(shared().CurrentMaterial, SelectedLevel, engine::DyeLevelRecord{});
        DeleteArmed = 0;
        paint(Label4[2], 7);
        for (int k = 0; k < Levels; ++k) Text1[k].clear();
        showDye(0);
        if (!writeClickRecords()) ui::refuse(Label1[index], {ui::RecordNotWrittenText, {}});
        return;
    }
    if (SelectedDye == 0) return;
    for (int j = 1; j <= 31; ++j)
        Label6[j - 1].setCaption(LevelCurve[j] > 0 && LevelConcentration > 0 ? shown(LevelCurve[j], "##0.00") : QString());
    Command1[2].setEnabled(true);
}

void zqma1::Label13_Click(int index) {
    Label13[index];
    if (index != 0) return;
    KeepBoxesRefresh = 1;
    showDye(SelectedDye);
    KeepBoxesRefresh = 0;
}

}  // namespace tinctor::dyedata
