// A correction round end to end: the main window measures a standard and a dyeing that came
// out 10 % weak through the stand-in measuring program, its correction button opens the
// correction window, the illuminant method searches, and confirm writes the curves, codes,
// corrected recipe and additions back into the main window's grid.
#include "correction/correction_window.h"
#include "tests/mainwindow/workflow_fixture.h"
#include "ui/refusal.h"

namespace tinctor::mainwindow::test {
namespace {

using correction::KSSKSS;
using engine::shared;

constexpr int StandardButton = 7, SampleButton = 5, CorrectionButton = 3;

// Stands in for the dye selection table until it exists: it notes that it is open and
// closes itself, as its timer does, once the correction window has asked it to.
class DyeTableStandIn : public ui::Form {
public:
    DyeTableStandIn() : ui::Form("DAT420", ui::FormLook{}) { setClientSize(3000, 2000); }
    void tick() {
        if (shared().SharedFlags[0] != 1) return;
        shared().SharedFlags[0] = shared().SharedFlags[4] = 0;
        shared().DyeTableState = 0;
        Unload();
    }

protected:
    void Form_Load() override { shared().DyeTableState = 1; }
};

class CorrectionRound : public RecipeWorkflow {
protected:
    void SetUp() override {
        RecipeWorkflow::SetUp();
        if (IsSkipped()) return;
        correction::registerCorrectionWindows();
        dyeTablePtr = std::make_unique<DyeTableStandIn>();
        ui::registerForm("DAT420", [this]() -> ui::Form* { return dyeTablePtr.get(); });
    }
    void TearDown() override {
        correction::releaseCorrectionWindows();
        dyeTablePtr.reset();
        RecipeWorkflow::TearDown();
    }
    // The levels the correction window picks for the dyed amounts.
    std::array<float, 3> levelsFor(const float (&amounts)[3]) {
        auto& s = shared();
        const auto saved = s;
        for (int r = 1; r <= 9; ++r) {
            s.RecipeDyeNames[r] = r <= 3 ? standardDyes()[r - 1].name : "";
            s.RecipeConcentrations[r] = r <= 3 ? amounts[r - 1] : 0.0f;
        }
        s.BatchReflectance[3] = 50;
        engine::BuildKsMatrix();
        std::array<float, 3> levels{};
        for (int r = 1; r <= 3; ++r) levels[size_t(r - 1)] = s.RecipeLevelConcentrations[r];
        s = saved;
        return levels;
    }
    // Standard and weak dyeing measured, the recipe in the grid.
    void measureRound() {
        float amounts[3], levels[3];
        for (int r = 0; r < 3; ++r) amounts[r] = standardDyes()[size_t(r)].amount;
        const auto picked = levelsFor(amounts);
        std::copy(picked.begin(), picked.end(), levels);
        measure(StandardButton, dyeing(levels, amounts, 1.0));
        typeRecipe(amounts);
        measure(SampleButton, dyeing(levels, amounts, 0.9));
        ASSERT_TRUE(colour::isPresent(shared().BatchReflectance));
    }
    KSSKSS& openCorrection() {
        testing::click(&w->Command1[CorrectionButton]);
        KSSKSS* k = correction::correctionWindow();
        EXPECT_TRUE(k->isVisible());
        EXPECT_TRUE(w->isMinimized());
        return *k;
    }
    std::vector<std::string> gridTexts() {
        std::vector<std::string> t;
        for (int i = 7; i <= 24; ++i) t.push_back(textOf(w->Text1[i]));
        for (int i : {0, 1, 2, 36, 37, 38}) t.push_back(textOf(w->Label8[i]));
        for (int i = 0; i <= 30; ++i) t.push_back(textOf(w->Label17[i]) + "|" + textOf(w->Label20[i]));
        return t;
    }
    std::unique_ptr<DyeTableStandIn> dyeTablePtr;
};

// The dyeing took 90 % of each dye, so the sample's K/S falls short of the standard's by 10 %
// of the recipe the curves were mixed from: worked by hand, each dye's addition is 0.1 x its
// amount in that recipe and its corrected amount the amount handed over (which the main
// window's own correction has adjusted) plus that addition; no dye goes down, so nothing is
// rescaled.
TEST_F(CorrectionRound, ConfirmHandsTheCorrectedRecipeBack) {
    measureRound();
    const Curve standard = shared().StandardReflectance, sample = shared().BatchReflectance;
    double handed[4] = {};
    for (int r = 1; r <= 3; ++r) {
        handed[r] = numberOf(w->Text1[15 + r]);
        ASSERT_GT(handed[r], 0) << r;
    }
    KSSKSS& k = openCorrection();
    EXPECT_EQ(textOf(k.Text1[1]), standardDyes()[1].name);
    testing::click(&k.Command1[32]);  // the illuminant method
    EXPECT_LT(k.m.ChosenDeltaE, 0.3f);

    testing::click(&k.Command1[23]);
    EXPECT_FALSE(k.isVisible());
    EXPECT_FALSE(w->isMinimized());
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(standardDyes()[size_t(r - 1)].name);
        EXPECT_EQ(textOf(w->Text1[6 + r]), standardDyes()[size_t(r - 1)].name);
        const double mixed = standardDyes()[size_t(r - 1)].amount;
        const double corrected = numberOf(w->Label8[35 + r]), addition = numberOf(w->Label8[r - 1]);
        EXPECT_NEAR(addition, 0.1 * mixed, 0.02 * mixed);
        EXPECT_NEAR(corrected, handed[r] + 0.1 * mixed, 0.02 * mixed);
        EXPECT_NEAR(corrected - addition, handed[r], 2e-5) << "the addition is what the corrected recipe adds";
    }
    for (int i = 1; i <= 31; ++i) {
        EXPECT_NEAR(numberOf(w->Label17[i - 1]), standard[i], 0.006) << i;
        EXPECT_NEAR(numberOf(w->Label20[i - 1]), sample[i], 0.006) << i;
    }
    // The main window's next activation takes the recipe: its SAVE is enabled.
    w->Command1[6].setEnabled(false);
    w->noteActivated();
    EXPECT_TRUE(w->Command1[6].isEnabled());
    EXPECT_EQ(shared().SharedFlags[1], 0);
}

TEST_F(CorrectionRound, EndChangesNoCellAndALaterDyeTableStaysOpen) {
    measureRound();
    const auto before = gridTexts();
    KSSKSS& k = openCorrection();
    testing::click(&k.Command1[32]);
    // The search's correction is not confirmed: END keeps the window open until CLS drops it.
    testing::click(&k.Command1[0]);  // END
    EXPECT_TRUE(k.isVisible());
    EXPECT_TRUE(ui::showsRefusalLook(k.Command1[0]));
    EXPECT_EQ(gridTexts(), before);
    testing::click(&k.Command1[22]);  // CLS
    testing::click(&k.Command1[0]);   // END
    EXPECT_FALSE(k.isVisible());
    EXPECT_FALSE(w->isMinimized());
    EXPECT_EQ(gridTexts(), before);
    EXPECT_EQ(shared().SharedFlags[0], 0);
    // The dye selection table opened afterwards is not closed by that END.
    DyeTableStandIn& dyeTable = *dyeTablePtr;
    KSSKSS& again = openCorrection();
    testing::click(&again.Command1[26]);
    EXPECT_TRUE(dyeTable.isVisible());
    dyeTable.tick();
    EXPECT_TRUE(dyeTable.isVisible());
    // Closing the correction window while it is open closes it.
    testing::click(&again.Command1[0]);
    dyeTable.tick();
    EXPECT_FALSE(dyeTable.isVisible());
}

}  // namespace
}  // namespace tinctor::mainwindow::test
