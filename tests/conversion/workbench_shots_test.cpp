// The workbench's shot panel headless: offsets per radius, the shot list per layer counts, the
// blocks after a rebuild and the strength each shot's recipe reaches, and no rebuild before
// the first activation.
#include <memory>

#include "conversion/recipe_workbench.h"
#include "tests/conversion/conversion_fixture.h"
#include "ui/palette.h"

namespace tinctor::conversion::test {
namespace {

using engine::shared;
using testing::click;

std::string textOf(const QWidget& w) { return ui::caption(&w).toStdString(); }
int foreOf(const QWidget& w) { return int(w.palette().color(w.foregroundRole()).rgb() & 0xffffff); }
int qbOf(int n) { return int(ui::qb(n).rgb() & 0xffffff); }
float numberOf(const QWidget& w) { return std::stof("0" + textOf(w) + " "); }

class Shots : public ConversionData {
protected:
    void make(bool activate) {
        install(true);
        if (IsSkipped()) return;
        handOverTestRecipe();
        w = std::make_unique<SWAP9>();
        // Shown, a window is activated at once; loaded only, it has not been.
        if (activate)
            w->Show();
        else
            w->Load();
    }
    void TearDown() override {
        w.reset();
        ConversionData::TearDown();
    }
    // The strength sum of block b's recipe: sum of amount / level x the level's strength sum.
    float blockStrength(int b) const {
        float sum = 0;
        for (int r = 1; r <= 9; ++r) {
            const float c = w->Loaded.LoadedLevelConcentration[r];
            if (c > 0) sum += numberOf(w->Label13[9 * (b - 1) + r - 1]) / c * w->Loaded.RowStrengths[size_t(r)].sum();
        }
        return sum;
    }
    std::unique_ptr<SWAP9> w;
};

struct RadiusCase {
    int index;
    const char *chroma, *depth, *inner;
};

TEST_F(Shots, TheOffsetsOfEachRadius) {
    make(true);
    if (IsSkipped()) return;
    for (const RadiusCase& k : {RadiusCase{4, "0.715", "0.232", "0.472"}, RadiusCase{0, "0.239", "0.078", "0.158"},
                                RadiusCase{10, "1.905", "0.616", "1.257"}}) {
        click(&w->Label14[k.index]);
        EXPECT_EQ(int(w->Label14[k.index].palette().color(w->Label14[k.index].backgroundRole()).rgb() & 0xffffff), qbOf(11));
        EXPECT_EQ(textOf(w->Label1[80]), k.chroma) << k.index;
        EXPECT_EQ(textOf(w->Label1[81]), k.depth) << k.index;
        EXPECT_EQ(textOf(w->Label1[82]), k.inner) << k.index;
    }
}

TEST_F(Shots, SixMiddleShotsHoldRecipesOfTheCentresStrength) {
    make(true);
    if (IsSkipped()) return;
    click(&w->Label14[4]);
    EXPECT_EQ(textOf(w->Label1[47]), "6");
    const std::string middle = textOf(w->Label1[33]);
    for (int b = 1; b <= 6; ++b) {
        EXPECT_EQ(textOf(w->Label10[b - 1]), middle + " No. " + std::to_string(b));
        // The triple 1-2-3 in palette 11, the unused rows "-" in palette 7.
        for (int r = 1; r <= 3; ++r) {
            EXPECT_EQ(foreOf(w->Label11[9 * (b - 1) + r - 1]), qbOf(11));
            EXPECT_GT(numberOf(w->Label13[9 * (b - 1) + r - 1]), 0.0f);
        }
        EXPECT_EQ(foreOf(w->Label11[9 * (b - 1) + 3]), qbOf(7));
        EXPECT_EQ(textOf(w->Label13[9 * (b - 1) + 3]), "-");
        // At depth 32 the target sum is the centre's S itself.
        EXPECT_NEAR(blockStrength(b), w->StartStrengths.sum(), 2e-4f * w->StartStrengths.sum()) << b;
    }
    EXPECT_EQ(textOf(w->Label13[9 * 6]), "");
    EXPECT_EQ(textOf(w->Label10[6]), "7");
}

TEST_F(Shots, FourSixFourGiveFourteenShotsInLayerOrder) {
    make(true);
    if (IsSkipped()) return;
    click(&w->Label1[38]);  // upper 4
    click(&w->Label1[46]);  // lower 4
    EXPECT_EQ(textOf(w->Label1[47]), "14");
    const std::string up = textOf(w->Label1[32]), low = textOf(w->Label1[34]);
    EXPECT_EQ(textOf(w->Label10[6]), up + " No. 0");
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(textOf(w->Label10[6 + k]), up + " No. " + std::to_string(k));
    EXPECT_EQ(textOf(w->Label10[10]), low + " No. 0");
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(textOf(w->Label10[10 + k]), low + " No. " + std::to_string(k));
    // Upper and lower centres: S x (1 +/- 0.09 x 0.232...) with the depth offset shown.
    const float S = w->StartStrengths.sum(), d = w->Shots.ShotDepthOffset;
    EXPECT_NEAR(d, 0.232f, 0.0006f);
    EXPECT_NEAR(blockStrength(7), S * (1 + 0.09f * d), 2e-4f * S);
    EXPECT_NEAR(blockStrength(11), S * (1 - 0.09f * d), 2e-4f * S);
    EXPECT_NEAR(blockStrength(1), S, 2e-4f * S);
    EXPECT_EQ(textOf(w->Label13[9 * 14]), "");  // block 15 is never used
}

TEST_F(Shots, AClickDuringTheRebuildIsRefused) {
    make(true);
    if (IsSkipped()) return;
    const int refused = w->busyState().refusedClicks();
    int pumps = 0;
    w->pumpEvents = [&] {
        if (pumps++ == 0) click(&w->Label14[0]);  // another radius while the shots are built
    };
    click(&w->Label14[4]);
    EXPECT_GT(pumps, 0);
    EXPECT_EQ(w->busyState().refusedClicks(), refused + 1);
    EXPECT_FLOAT_EQ(w->ShotRadius, 0.3f);
    EXPECT_EQ(textOf(w->Label1[80]), "0.715");
}

TEST_F(Shots, ChoicesBeforeTheFirstActivationRunNoShots) {
    make(false);
    if (IsSkipped()) return;
    click(&w->Label14[2]);
    click(&w->Label1[36]);
    // The choices are taken (radius 0.2, upper count 1), nothing is built.
    EXPECT_FLOAT_EQ(w->ShotRadius, 0.2f);
    EXPECT_EQ(w->ShotCounts[1], 1);
    EXPECT_EQ(textOf(w->Label1[80]), "");
    for (int k = 0; k < 135; ++k) EXPECT_EQ(textOf(w->Label13[k]), "") << k;
}

}  // namespace
}  // namespace tinctor::conversion::test
