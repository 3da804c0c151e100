/*
 * Checks how reflectance curves become weighted K/S values, how one stored level of a dye is
 * chosen to represent it, and how both feed the matrix a recipe is solved from. Inputs go through
 * the real files: the fixtures write factor texts, a substrate, dyes and levels, then call the
 * engine routine and read its results from output arguments and from the state behind shared().
 * That state also holds the loaded weights, the standard and the chosen levels, so a test sets
 * what it depends on before the call and reads the results before the next one.
 */
#include "engine/dyes/ks_model.h"

#include <gtest/gtest.h>

#include <numeric>

#include "engine/dyes/dye_level_choice.h"
#include "platform/record_file.h"
#include "tests/engine/dyes/dye_fixture.h"

namespace tinctor::engine::test {
namespace {

// Adds writers for the two inputs that the K/S routines read besides the dyes. Their ASSERT_TRUE
// ends just the helper on failure, not the calling test, which runs on with the failure recorded.
class KsModelTest : public DyeDatabaseTest {
protected:
    // The factor is stored as text, so that parsing and clamping are exercised when LoadKsWeights
    // reads it back. The text has to be in SettingsBuffer before the write, because the call
    // itself carries just the record and the set.
    void setFactor(int16_t set, int32_t point, const std::string& text) {
        int32_t record = point;
        shared().SettingsBuffer.setText(text);
        ASSERT_TRUE(KsFactorFile(WriteRecord, record, set));
    }
    void putSubstrate(float percent) {
        shared().SubstrateReflectance = flatCurve(percent);
        int32_t record = 1;
        float value = 0;
        ASSERT_TRUE(SubstrateCurve(WriteRecord, record, value, 0));
    }
};

TEST_F(KsModelTest, KubelkaMunkAtDefaultFactors) {
    colour::Curve r = flatCurve(50);
    r[2] = 10;
    r[3] = 100;
    colour::KsCurve ks;
    ReflectanceToKs(r, ks);
    EXPECT_EQ(shared().KsWeights[0], 1.0f);  // loaded on first use
    EXPECT_FLOAT_EQ(ks[1], 0.25f);            // 0.25 / 1.0
    EXPECT_FLOAT_EQ(ks[2], 4.05f);            // 0.81 / 0.2
    EXPECT_EQ(ks[3], 0.0f);
}

TEST_F(KsModelTest, FactorTextsAreClampedTo001Through3) {
    struct Case {
        const char* text;
        float factor;
    };
    // Values beyond the range go to its nearer end, 5 to 3 and 0.001 to 0.01, but -2 and text that
    // is no number give the neutral factor 1. A negative factor is therefore not raised to 0.01.
    const Case cases[] = {{"abc", 1}, {"5", 3}, {"0.001", 0.01f}, {"-2", 1}, {"1.5", 1.5f}, {"", 1}, {"3.00", 3}};
    for (int i = 0; i < 7; ++i) setFactor(1, i + 1, cases[i].text);
    // Names set 1 directly, so the result does not depend on an index record.
    shared().KsWeights[32] = 1;
    LoadKsWeights();
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(shared().KsWeights[i + 1], cases[i].factor) << cases[i].text;
    // No factor was written for point 31, and a point without one weighs 1.
    EXPECT_EQ(shared().KsWeights[31], 1.0f);
}

TEST_F(KsModelTest, ActiveSetFromElement32OrTheIndexRecord) {
    setFactor(1, 1, "1.1");
    setFactor(2, 1, "2.2");
    setFactor(7, 1, "0.7");
    struct Case {
        float element32;
        const char* index;
        float chosenSet;
        float factor;
    };
    // A usable set number in element 32 wins over the index record. With 25 or 0 the index
    // decides: "07" gives set 7, while "00", "99" and "xx" lead to set 1. For 2.5 the factors come
    // from set 2 and element 32 keeps its 2.5; in the other cases it receives the set used.
    for (Case c : {Case{25, "00", 1, 1.1f}, {25, "99", 1, 1.1f}, {0, "07", 7, 0.7f}, {2.5f, "07", 2.5f, 2.2f},
                   {-3, "xx", 1, 1.1f}}) {
        setFactor(999, 1, c.index);
        // Element 0 is 1 once weights are loaded; clearing it starts each case as if nothing had
        // been loaded yet.
        shared().KsWeights[0] = 0;
        shared().KsWeights[32] = c.element32;
        LoadKsWeights();
        EXPECT_EQ(shared().KsWeights[32], c.chosenSet) << c.element32 << " " << c.index;
        EXPECT_FLOAT_EQ(shared().KsWeights[1], c.factor) << c.element32 << " " << c.index;
    }
}

TEST_F(KsModelTest, PointWithoutReflectanceKeepsItsValueUnweighted) {
    setFactor(1, 3, "2");
    setFactor(1, 4, "2");
    shared().KsWeights[32] = 1;
    colour::Curve r = flatCurve(50);
    // K/S divides by the reflectance, so a point at 0 has no value and its old entry must stay.
    // The factor 2 must not touch it either: weighting the kept 0.7 on each of the three calls
    // would end at 5.6.
    r[3] = 0;
    colour::KsCurve ks;
    ks[3] = 0.7f;
    for (int call = 0; call < 3; ++call) ReflectanceToKs(r, ks);
    EXPECT_EQ(ks[3], 0.7f);
    EXPECT_FLOAT_EQ(ks[4], 0.5f);  // 0.25 x 2, once per call, not compounded
}

TEST_F(KsModelTest, NormalisationTo500Or1600) {
    // Builds a curve with the given number of points at 2 and returns the sum of the positive
    // results. Sixteen points sum to 32 and are scaled to 500, seventeen sum to 34 and are scaled
    // to 1600. The number of positive points decides, not their sum: the flat curve of 1 further
    // down sums to 31 and still goes to 1600.
    auto normalisedSum = [](int positive, float& factor) {
        colour::KsCurve ks, out;
        for (int i = 1; i <= 31; ++i) ks[i] = i <= positive ? 2.0f : 0.0f;
        ks[31] = -1;  // scaled too, not summed
        NormaliseCurve(ks, out, factor);
        double sum = 0;
        for (int i = 1; i <= 31; ++i)
            if (out[i] > 0) sum += out[i];
        EXPECT_FLOAT_EQ(out[31], -factor);
        return sum;
    };
    float factor = 0;
    EXPECT_NEAR(normalisedSum(16, factor), 500.0, 1e-3);
    EXPECT_FLOAT_EQ(factor, 500.0f / 32);
    EXPECT_NEAR(normalisedSum(17, factor), 1600.0, 1e-3);
    EXPECT_FLOAT_EQ(factor, 1600.0f / 34);

    // A curve without positive points has no sum to divide by. The factor keeps the caller's
    // value, and the output is still overwritten, here from 9 to 0.
    colour::KsCurve zero, out = flatCurve(9);
    factor = 3.25f;
    NormaliseCurve(zero, out, factor);
    EXPECT_EQ(factor, 3.25f);
    for (int i = 1; i <= 31; ++i) EXPECT_EQ(out[i], 0.0f);

    colour::KsCurve same = flatCurve(1);  // one array for both
    NormaliseCurve(same, same, factor);
    EXPECT_FLOAT_EQ(same[5], 1600.0f / 31);
}

// Dye 1 "Pale" with levels 0.5 / 1 / 2 / 4 % whose curves bottom out at 40, 10, 2 and 1 %.
class LevelChoiceTest : public KsModelTest {
protected:
    // The base SetUp runs first because the dye and its levels are written into the database it
    // prepares. Each level has its lowest reflectance at a point of its own, so the reflectance
    // returned from the standard shows which level's hue point was used.
    void SetUp() override {
        KsModelTest::SetUp();
        putDye(1, 1, "Pale");
        const float concentration[] = {0.5f, 1, 2, 4};
        const float lowest[] = {40, 10, 2, 1};
        for (int k = 1; k <= 4; ++k) {
            colour::Curve c = flatCurve(60);
            c[10 + k] = lowest[k - 1];  // hue points 11..14
            putLevel(1, 1, k, c, concentration[k - 1]);
        }
    }
    // The -1 defaults differ from the 0 expected when nothing is found, so an output left
    // unwritten shows up as a failure.
    struct Result {
        float concentration = -1, reflectance = -1;
        int16_t level = -1, chosen = -1;
        colour::Curve curve;
    };
    // Keeps both level numbers: level is the first choice, and chosen is the one whose curve and
    // concentration are returned. They differ when the routine falls back to the middle level.
    // ChosenLevels is shared, so it is read before another call can replace it.
    Result choose(int32_t dye, float requested) {
        Result r;
        BestDyeLevel(dye, requested, r.reflectance, r.curve, r.concentration, 0, r.level);
        r.chosen = shared().ChosenLevels[0];
        return r;
    }
};

TEST_F(LevelChoiceTest, WithoutStandardTheMiddleLevelWhateverIsRequested) {
    for (float requested : {0.0f, 0.5f, 4.0f}) {
        Result r = choose(1, requested);
        EXPECT_EQ(r.level, 3);  // 4 \ 2 + 1
        EXPECT_EQ(r.concentration, 2.0f);
        EXPECT_EQ(r.curve[13], 2.0f);
    }
}

TEST_F(LevelChoiceTest, NearestRequestedConcentrationFirstOfATie) {
    shared().StandardReflectance = flatCurve(50);
    Result r = choose(1, 1.5f);  // 1 and 2 are both 0.5 away
    EXPECT_EQ(r.level, 2);
    EXPECT_EQ(r.chosen, 2);
    EXPECT_EQ(r.concentration, 1.0f);
    EXPECT_EQ(r.reflectance, 50.0f);  // the standard at the middle level's hue point
}

TEST_F(LevelChoiceTest, WithoutRequestTheLevelNearestTheStandardsDepth) {
    shared().StandardReflectance = flatCurve(60);
    // The distances from 9 to the lowest values 40, 10, 2 and 1 are 31, 1, 7 and 8, which makes
    // level 2 the nearest.
    shared().StandardReflectance[13] = 9;  // the middle level's hue point
    Result r = choose(1, 0);
    EXPECT_EQ(r.reflectance, 9.0f);
    EXPECT_EQ(r.level, 2);  // lowest 10 % is nearest 9 %
}

TEST_F(LevelChoiceTest, FallsBackToTheMiddleLevelForADeepStandard) {
    // Middle level lowest 2 % (K/S 24.01); chosen level 4 lowest 1 %: 24.01 / 1 > 10, and the
    // standard's K/S at 15 % (2.41) exceeds 2.
    shared().StandardReflectance = flatCurve(60);
    // Point 20 is not the hue point of a level, so the depth of the standard has to be looked for
    // beyond the hue points.
    shared().StandardReflectance[20] = 15;
    Result r = choose(1, 4);
    EXPECT_EQ(r.level, 4);
    EXPECT_EQ(r.chosen, 3);
    EXPECT_EQ(r.concentration, 2.0f);
    EXPECT_EQ(r.curve[13], 2.0f);

    shared().StandardReflectance[20] = 40;  // K/S 0.45: no fall-back
    r = choose(1, 4);
    EXPECT_EQ(r.chosen, 4);
    EXPECT_EQ(r.concentration, 4.0f);
}

TEST_F(LevelChoiceTest, ZeroPointInTheChosenCurveKeepsTheFirstChoice) {
    colour::Curve c = flatCurve(60);
    c[14] = 1;
    // Same request and standard as in the fall-back case above; the zero at point 31 alone keeps
    // level 4, since no K/S can be formed there.
    c[31] = 0;
    putLevel(1, 1, 4, c, 4);
    shared().StandardReflectance = flatCurve(60);
    shared().StandardReflectance[20] = 15;
    Result r = choose(1, 4);
    EXPECT_EQ(r.chosen, 4);
    EXPECT_EQ(r.concentration, 4.0f);
}

TEST_F(LevelChoiceTest, DyeOutsideTheTableOrWithoutLevelsGivesNothing) {
    // Dyes 0 and -3 lie before the table, 421 and 30000 after its last dye 420, and dye 2 is
    // inside it but has no levels.
    for (int32_t dye : {0, -3, 2, 421, 30000}) {
        Result r = choose(dye, 1);
        EXPECT_EQ(r.level, 0) << dye;
        EXPECT_EQ(r.chosen, 0) << dye;
        EXPECT_EQ(r.concentration, 0.0f) << dye;
    }
}

TEST_F(LevelChoiceTest, ChoiceInAnOpenLevelFileEqualsTheRoutinesOwn) {
    const platform::RecordFile levels(dyeLevelPath(1), blankLevelImage(), platform::RecordFile::Open::ReadOnly);
    for (bool standard : {false, true}) {
        // A flat 8 % has K/S 0.8464 / 0.16 = 5.29, deep enough to pass the limit of 2 in the
        // fall-back rule, while the empty curve takes the path without a standard.
        shared().StandardReflectance = standard ? flatCurve(8) : colour::Curve{};
        for (int32_t dye : {1, 2, 0, 421})
            for (float requested : {0.0f, 0.9f, 3.0f}) {
                const Result own = choose(dye, requested);
                Result in;
                bestDyeLevelIn(levels, dye, requested, in.reflectance, in.curve, in.concentration, in.level);
                in.chosen = shared().ChosenLevels[0];
                EXPECT_EQ(in.concentration, own.concentration) << dye << " " << requested;
                EXPECT_EQ(in.reflectance, own.reflectance) << dye << " " << requested;
                EXPECT_EQ(in.level, own.level) << dye << " " << requested;
                EXPECT_EQ(in.chosen, own.chosen) << dye << " " << requested;
                EXPECT_EQ(in.curve, own.curve) << dye << " " << requested;
            }
    }
}

TEST_F(LevelChoiceTest, LevelsAtTheEndOfTheFileAndACutRecord) {
    // Dye 420's levels lie past the pre-sized 10080 records. Levels 1-3 at 1, 2 and 3 %; the
    // file is then cut in the middle of level 3 (record 10083), which must read as blank: two
    // valid levels remain and the middle one is level 2 (2 \ 2 + 1).
    putDye(1, 420, "Last");
    for (int k = 1; k <= 3; ++k) {
        colour::Curve c = flatCurve(50);
        c[7] = 10.0f * k;
        putLevel(1, 420, k, c, static_cast<float>(k));
    }
    const auto file = vrl("vrlb001.dat");
    // Records are 66 bytes long, so the third level ends the file exactly; the cut below then
    // leaves 30 bytes of it.
    ASSERT_EQ(std::filesystem::file_size(file), 10083u * 66);
    std::filesystem::resize_file(file, 10082u * 66 + 30);
    shared().StandardReflectance = flatCurve(60);

    Result r = choose(420, 3);  // nearest 3 % among 1 and 2 %: level 2
    EXPECT_EQ(r.level, 2);
    EXPECT_EQ(r.concentration, 2.0f);
    EXPECT_EQ(r.curve[7], 20.0f);
    EXPECT_EQ(r.reflectance, 60.0f);
    // The level buffer holds the record looked at last, as a read through the file leaves it.
    EXPECT_EQ(dyeDatabase().DyeLevelBuffer.concentration, 2.0f);
    EXPECT_EQ(dyeDatabase().DyeLevelBuffer.reflectance[7], 20.0f);

    r = choose(420, 0.5f);  // level 1 at 1 %
    EXPECT_EQ(r.level, 1);
    EXPECT_EQ(r.concentration, 1.0f);
    EXPECT_EQ(r.curve[7], 10.0f);
    EXPECT_EQ(std::filesystem::file_size(file), 10082u * 66 + 30);  // the read changed nothing
}

TEST_F(KsModelTest, UnitKsMatrixRowsAndTarget) {
    putSubstrate(90);  // K/S 0.01 / 1.8
    putDye(1, 2, "Red", 40);
    putLevel(1, 2, 1, flatCurve(20), 1.0f);  // K/S 0.64 / 0.4 = 1.6
    putDye(1, 3, "Blue", 55);
    putLevel(1, 3, 1, flatCurve(50), 0.5f);  // K/S 0.25
    auto& s = shared();
    // Slots 2 and 4 stay unnamed, so a row must follow its slot number and not the order in which
    // dyes are found. Point p of row r is element r * 31 + p, and row 10, from element 311 to 341,
    // holds the standard.
    s.RecipeDyeNames[1] = "Red";
    s.RecipeDyeNames[3] = "Missing";
    s.RecipeDyeNames[5] = "Blue";
    s.RecipeUnitPrices[3] = 7;
    s.StandardReflectance = flatCurve(10);  // K/S 4.05
    // A leftover in the row of a dye that is not found; unless it is cleared, it would enter the
    // recipe as if the dye had that K/S.
    s.UnitKsMatrix[3 * 31 + 4] = 9;

    BuildKsMatrix();
    const double substrate = 0.01 / 1.8;
    EXPECT_EQ(s.UnitKsMatrix[0], 2.0f);
    EXPECT_NEAR(s.UnitKsMatrix[31 + 1], 1.6 - substrate, 1e-6);
    // The substrate's share is taken off, 0.25 - 0.0056 = 0.2444, but the value is not divided by
    // the level's 0.5 %; that concentration is kept separately.
    EXPECT_NEAR(s.UnitKsMatrix[5 * 31 + 31], 0.25 - substrate, 1e-6);
    EXPECT_EQ(s.UnitKsMatrix[3 * 31 + 4], 0.0f);
    EXPECT_EQ(s.RecipeLevelConcentrations[3], 0.0f);
    EXPECT_EQ(s.RecipeDyeNames[3], "Missing");
    EXPECT_EQ(s.RecipeUnitPrices[3], 7.0f);
    EXPECT_EQ(s.RecipeUnitPrices[1], 40.0f);
    EXPECT_EQ(s.RecipeLevelConcentrations[5], 0.5f);
    EXPECT_EQ(s.RecipeDyeLevels[5], 1);
    EXPECT_NEAR(s.StandardKs[7], 4.05 - substrate, 1e-6);
    EXPECT_NEAR(s.UnitKsMatrix[310 + 7], 4.05 - substrate, 1e-6);

    s.BatchReflectance = flatCurve(30);  // with a dyed sample the standard stays whole
    BuildKsMatrix();
    EXPECT_NEAR(s.StandardKs[7], 4.05, 1e-6);
    EXPECT_NEAR(s.UnitKsMatrix[341], 4.05, 1e-6);
}

TEST_F(KsModelTest, OneRowLoadedOrEmptied) {
    putSubstrate(90);
    putDye(1, 1, "Red", 40);
    putLevel(1, 1, 1, flatCurve(20), 1.0f);
    auto& s = shared();
    int16_t r = 0, g = 0, b = 0, text = 0;
    // Dye rows lie between these two. Row 10 belongs to the standard, so an existing dye is
    // refused there and its name emptied.
    for (int16_t row : {0, 10}) {
        std::string name = "Red";
        LoadDyeIntoKsMatrix(row, name, 1, r, g, b, text);
        EXPECT_EQ(name, "");
        EXPECT_EQ(text, 7);
    }
    std::string name = "Red";
    LoadDyeIntoKsMatrix(4, name, 0, r, g, b, text);
    EXPECT_EQ(name, "Red");
    EXPECT_EQ(s.RecipeDyeNames[4], "Red");
    EXPECT_EQ(s.RecipeLevelConcentrations[4], 1.0f);
    EXPECT_EQ(s.RecipeUnitPrices[4], 40.0f);
    EXPECT_NEAR(s.UnitKsMatrix[4 * 31 + 9], 1.6 - 0.01 / 1.8, 1e-6);

    // Loading a dye that does not exist empties the row filled just before, name and concentration
    // included. BuildKsMatrix, by contrast, keeps a missing dye's name. Element 0 lies outside the
    // rows and stays as it was.
    name = "Missing";
    s.UnitKsMatrix[0] = 5;
    LoadDyeIntoKsMatrix(4, name, 0, r, g, b, text);
    EXPECT_EQ(name, "");
    EXPECT_EQ(s.RecipeDyeNames[4], "");
    EXPECT_EQ(s.RecipeLevelConcentrations[4], 0.0f);
    EXPECT_EQ(s.UnitKsMatrix[4 * 31 + 9], 0.0f);
    EXPECT_EQ(s.UnitKsMatrix[0], 5.0f);
    EXPECT_EQ(r, 100);
    EXPECT_EQ(text, 7);
}

}  // namespace
}  // namespace tinctor::engine::test
