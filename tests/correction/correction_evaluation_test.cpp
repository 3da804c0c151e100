// The correction window's evaluation on the demo material: the prediction from the dyed
// sample's K/S plus the corrections, its strength, shape and colour differences, and the
// reflectance minima published for the dye selection table.
#include "tests/correction/correction_fixture.h"

namespace tinctor::correction::test {
namespace {

using engine::shared;

class Evaluation : public DemoMaterial {
protected:
    // The window's first activation, as far as the model goes: curves, levels, corrections 0.
    void start() {
        engine::prepareCurves(m);
        engine::P1111(m, shared().DyedConcentrations, false);
        for (int s = 1; s <= 9; ++s) shared().RecipeConcentrations[s] = 0;
        engine::evaluateCorrections(m);
    }
    engine::CorrectionModel m;
};

TEST_F(Evaluation, WithoutCorrectionsThePredictionIsTheDyedSample) {
    const Curve standard = dyeing(dyedRecipe(), 1.0), sample = dyeing(dyedRecipe(), 0.9);
    handOver(dyedRecipe(), standard, sample);
    start();
    double ksStandard = 0, ksSample = 0;
    for (int i = 1; i <= 31; ++i) {
        EXPECT_NEAR(m.PredictedReflectance[i], sample[i], 0.01) << "point " << i;
        ksStandard += km(standard[i]);
        ksSample += km(sample[i]);
    }
    EXPECT_NEAR(m.PredictedStrength, 100 * ksSample / ksStandard, 0.01);
    EXPECT_NEAR(m.DyedStrength, 100 * ksSample / ksStandard, 0.01);
    EXPECT_TRUE(m.PredictedStrengthShown);
    // Every evaluation leaves illuminant C in force, the last of its six.
    EXPECT_EQ(colour::colorimetry().CurrentIlluminant, colour::IlluminantC);
}

TEST_F(Evaluation, ACorrectionOnASlotWithoutALevelChangesNothing) {
    handOver(dyedRecipe(), dyeing(dyedRecipe(), 1.0), dyeing(dyedRecipe(), 0.9));
    start();
    shared().RecipeConcentrations[1] = 0.05f;
    engine::evaluateCorrections(m);
    const engine::CorrectionModel before = m;
    shared().RecipeConcentrations[6] = 0.7f;  // slot 6 holds no dye
    engine::evaluateCorrections(m);
    EXPECT_EQ(m.LineDifference, before.LineDifference);
    EXPECT_EQ(m.ChosenDeltaE, before.ChosenDeltaE);
    EXPECT_EQ(m.PredictedStrength, before.PredictedStrength);
    for (int i = 1; i <= 31; ++i) EXPECT_EQ(m.PredictedReflectance[i], before.PredictedReflectance[i]);
}

TEST_F(Evaluation, LineDifferenceIgnoresStrength) {
    const Curve standard = dyeing(dyedRecipe(), 1.0), sample = dyeing(dyedRecipe(), 0.9);
    handOver(dyedRecipe(), standard, sample);
    start();
    const float c[4] = {0, 0.1f, 0.05f, 0.01f};
    for (int s = 1; s <= 3; ++s) shared().RecipeConcentrations[s] = c[s];
    engine::evaluateCorrections(m);
    const float single = m.LineDifference;
    EXPECT_GT(single, 0.01f);
    // The same dyeing at double depth: the dyed sample's K/S and every correction doubled.
    Curve doubled;
    for (int i = 1; i <= 31; ++i) doubled[i] = static_cast<float>(reflectanceOfKs(2 * km(sample[i])));
    shared().BatchReflectance = doubled;
    engine::prepareCurves(m);
    for (int s = 1; s <= 3; ++s) shared().RecipeConcentrations[s] = 2 * c[s];
    engine::evaluateCorrections(m);
    EXPECT_NEAR(m.LineDifference, single, 1e-4 * single);
}

TEST_F(Evaluation, WithoutADyedSampleTheStandardsOwnRecipeMatchesIt) {
    // The standard mixed over the levels that the window picks for it (by its reflectance,
    // since there are no used amounts), found by a few rounds of agreement.
    Curve standard = dyeing(dyedRecipe(), 1.0);
    for (int round = 0; round < 5; ++round) {
        handOver(dyedRecipe(), standard, Curve{});
        for (int s = 1; s <= 9; ++s) shared().DyedConcentrations[s] = 0;
        start();
        Curve next;
        for (int i = 1; i <= 31; ++i) {
            double k = shared().SubstrateKs[i];
            for (int s = 1; s <= 3; ++s)
                k += dyedRecipe()[size_t(s - 1)].amount * shared().UnitKsMatrix[31 * s + i] /
                     shared().RecipeLevelConcentrations[s];
            next[i] = static_cast<float>(reflectanceOfKs(k));
        }
        if (next == standard) break;
        standard = next;
    }
    EXPECT_EQ(m.AbsorptionMultiplierInUse, 1.0f);
    for (int s = 1; s <= 3; ++s) shared().RecipeConcentrations[s] = dyedRecipe()[size_t(s - 1)].amount;
    engine::evaluateCorrections(m);
    for (int k = 1; k <= 6; ++k) EXPECT_LT(m.SixDeltaE[k], 0.02) << "illuminant " << k;
    EXPECT_NEAR(m.PredictedStrength, 100, 0.1);
}

TEST_F(Evaluation, APointWithoutPositiveKsReflectsEverything) {
    handOver(dyedRecipe(), dyeing(dyedRecipe(), 1.0), dyeing(dyedRecipe(), 0.9));
    start();
    shared().RecipeConcentrations[3] = -50;  // far more blue taken out than there is
    engine::evaluateCorrections(m);
    int whites = 0;
    for (int i = 1; i <= 31; ++i) {
        ASSERT_TRUE(std::isfinite(m.PredictedReflectance[i]));
        if (!(shared().BestMixtureKs[i] > 0)) {
            EXPECT_EQ(m.PredictedReflectance[i], 100.0f);
            ++whites;
        } else {
            EXPECT_LT(m.PredictedReflectance[i], 100.0f);
        }
    }
    EXPECT_GT(whites, 0);
    EXPECT_TRUE(std::isfinite(m.ChosenDeltaE));
}

TEST_F(Evaluation, StrengthsWithoutADivisorShowNoValueAndKeepTheMultiplier) {
    Curve white;
    for (int i = 1; i <= 31; ++i) white[i] = 100;  // K/S 0 everywhere: no strength sum
    handOver(dyedRecipe(), white, dyeing(dyedRecipe(), 0.9));
    m.AbsorptionMultiplierInUse = m.ComputedMultiplier = 1.234f;
    engine::prepareCurves(m);
    engine::P1111(m, shared().DyedConcentrations, false);
    EXPECT_FALSE(m.DyedStrengthShown);
    EXPECT_EQ(m.AbsorptionMultiplierInUse, 1.234f);
    engine::evaluateCorrections(m);
    EXPECT_FALSE(m.PredictedStrengthShown);
    EXPECT_TRUE(std::isfinite(m.PredictedStrength));
    EXPECT_TRUE(std::isfinite(m.LineDifference));
}

// Reflectance minima: a flat curve with a dip at the given points.
Curve dips(std::initializer_list<int> points) {
    Curve c;
    for (int i = 1; i <= 31; ++i) c[i] = 60;
    for (int p : points) c[p] = 20;
    return c;
}

TEST_F(Evaluation, MinimaThatDifferArePublishedForTheDyeTable) {
    auto& flags = shared().SharedFlags;
    shared().StandardReflectance = dips({10, 15, 25});  // 490, 540, 640 nm
    shared().BatchReflectance = dips({9, 15, 25});      // 480 nm in the first band
    engine::P31P31();
    EXPECT_EQ(flags[1], 490);
    EXPECT_EQ(flags[2], 0);
    EXPECT_EQ(flags[3], 0);
    // Without a dyed sample every band differs.
    shared().BatchReflectance = Curve{};
    engine::P31P31();
    EXPECT_EQ(flags[1], 490);
    EXPECT_EQ(flags[2], 540);
    EXPECT_EQ(flags[3], 640);
    // A recipe sent back to the main window (1) is not overwritten by a wavelength.
    flags[1] = 1;
    engine::P31P31();
    EXPECT_EQ(flags[1], 1);
    EXPECT_EQ(flags[2], 540);
}

}  // namespace
}  // namespace tinctor::correction::test
