// print48's patches: the concentration series, K/S and successive ratios of patches 1-48,
// the ratio averages, the "+" and "-" adjustments, the copy of measured into working values
// and the depth levels back-calculated through the depth scale in use.
#include <algorithm>

#include "colour/depth_scale.h"
#include "dyedata/dilution_series.h"
#include "dyedata/editor_text.h"

namespace tinctor::dyedata {

namespace {

// K/S of a reflectance in percent, in single precision; 0 when R is not above 0.
float ksOf(float percent) {
    if (!(percent > 0)) return 0;
    const float rho = percent / 100.0f;
    return (1 - rho) * (1 - rho) / (2 * rho);
}

}  // namespace

void print48::print5() {
    // A blank record's boxes show the series built for them.
    // (The defaults count as the record's own: they are what a save of it writes.)
    float s = seriesValue(StartBox);
    if (!(s > 0)) {
        s = 10;
        Stored.show(Text1[StartBox], QStringLiteral("10"), s);
    }
    float q = seriesValue(RatioBox);
    if (!(q > 0)) {
        q = 0.85f;
        Stored.show(Text1[RatioBox], QStringLiteral("0.85"), q);
    }
    float c = s;
    for (int i = 1; i <= SeriesPatches; ++i) {
        Label1[i - 1].setCaption(shown(i, "##0"));
        Label2[i - 1].setCaption(shown(c, "#0.00000"));
        c *= q;  // repeated multiplication in single precision
    }
}

void print48::pkspks() {
    float ks[FiguredPatches + 1] = {};
    for (int i = 1; i <= FiguredPatches; ++i) {
        const float r = single(valueOf(Label4[i - 1]));
        ks[i] = ksOf(r);
        Label12[i - 1].setCaption(r > 0 ? shown(ks[i], "###0.00000") : QString());
    }
    for (int i = 2; i <= FiguredPatches; ++i)
        Label10[i - 1].setCaption(ks[i - 1] > 0 ? shown(ks[i] / ks[i - 1], "#0.0000") : QString());
    // The averages and the depth levels were worked from the values before: they are asked
    // for again rather than left standing beside figures they no longer match.
    for (int k : {5, 6, 7, 9}) Label6[k].setCaption({});
    for (int i = 1; i <= FiguredPatches; ++i) Label14[i - 1].setCaption({});
}

void print48::CC48CC() {
    // Empty ratios count as 0; each block still divides by its number of patches.
    auto average = [this](int first, int last, double divisor) {
        double sum = 0;
        for (int i = first; i <= last; ++i) sum += valueOf(Label10[i - 1]);
        return shown(sum / divisor, "#0.0000");
    };
    Label6[5].setCaption(average(2, 12, 11));
    Label6[6].setCaption(average(13, 24, 12));
    Label6[7].setCaption(average(25, 36, 12));
    Label6[9].setCaption(average(37, 48, 12));
}

void print48::adjust(int patch, float by) {
    ui::Label& working = Label4[patch - 1];
    float v = single(valueOf(working)) + by;
    v = by > 0 ? std::min(v, 99.0f) : std::max(v, 0.01f);
    working.setCaption(shown(v, "#0.00"));
    pkspks();
}

void print48::copyMeasured() {
    for (int i = 1; i <= FiguredPatches; ++i) Label4[i - 1].setCaption(Label3[i - 1].caption());
    pkspks();
}

void print48::backCalculate() {
    for (int i = 1; i <= FiguredPatches; ++i) {
        const float r = single(valueOf(Label4[i - 1]));
        if (!(r > 0)) {
            Label14[i - 1].setCaption({});  // no level without a working value
            continue;
        }
        float concentration = 0, level = 0;
        colour::DepthLevel(r, concentration, level);
        Label14[i - 1].setCaption(shown(level, "##0.00"));
    }
}

}  // namespace tinctor::dyedata
