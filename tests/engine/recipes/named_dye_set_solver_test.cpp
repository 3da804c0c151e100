// The named dye-set solver, its colour objective and the dye-level lookup with its cache.
#include "engine/recipes/named_dye_set_solver.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <tuple>
#include <vector>

#include "engine/dyes/dye_level_lookup.h"
#include "engine/dyes/dye_maintenance.h"
#include "tests/engine/recipes/recipe_fixture.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

using colour::colorimetry;
using test::mixedReflectance;

class NamedDyeSetTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        test::setUpRecipeEngine();
        int32_t record = 1;
        float unused = 0;
        SubstrateCurve(ReadRecord, record, unused, 0);
        shared().StandardReflectance = mixedReflectance({{0, 1.2}, {1, 0.35}, {2, 0.08}});
    }
    void name(int entry, int dye) { shared().DyeSetNames[entry] = test::fixtureDyes()[static_cast<std::size_t>(dye)].name; }
    float solve(float flag) {
        KsCurve normalised, mixture;
        float difference = -1;
        EXPECT_TRUE(SolveNamedDyeSet(normalised, mixture, difference, flag));
        return flag;
    }
    // Stores levels (position, concentration, flat reflectance) for dye record `dye` of material 1.
    void storeDye(int32_t dye, const char* dyeName, const std::vector<std::pair<int, float>>& levels) {
        int16_t material = 1;
        auto& h = dyeDatabase().DyeHeaderBuffer;
        h.clear();
        h.name = dyeName;
        int32_t record = dye;
        DyeHeaderFile(WriteRecord, record, "", material);
        for (const auto& [position, concentration] : levels) {
            Curve curve;
            for (int i = 1; i <= 31; ++i) curve[i] = 80.0f - 10.0f * concentration - static_cast<float>(i == 15);
            float c = concentration;
            int32_t levelRecord = dye * 24 + position;
            DyeLevelFile(WriteRecord, levelRecord, curve, c, material);
        }
        int32_t unused = 0;
        DyeHeaderFile(RecomputeSummaries, unused, "", material);
    }
};

TEST_F(NamedDyeSetTest, ColourStageRunsOnlyOnItsExactRequest) {
    for (int e = 1; e <= 3; ++e) name(e, e - 1);
    for (float flag : {-666.0f, -665.9f, 0.0f}) {
        colorimetry().CurrentIlluminant = colour::IlluminantA;
        const float difference = solve(flag);
        EXPECT_EQ(searchControl().LastCounts.colourEvaluations > 0, flag == -666.0f) << flag;
        EXPECT_EQ(colorimetry().CurrentIlluminant, colour::IlluminantD65);
        // The flag returns the D65 difference of the result: tiny for a standard the dyes make.
        EXPECT_GE(difference, 0.0f);
        EXPECT_LT(difference, 0.5f);
        for (int d = 1; d <= 3; ++d) EXPECT_GT(shared().RecipeConcentrations[d], 0.0f);
    }
}

// Standards dyed on the substrate, as every real dyeing is: the dyes are fitted to the K/S they
// add to it, so a pale shade is not made stronger to absorb the substrate's share, and a set of
// dyes with alike curves (Red 3B, Rubine 5B, Violet B) is searched down to its own amounts, by
// the shape stages alone (as the searches rank) and with the colour stage.
TEST_F(NamedDyeSetTest, ShadesOnTheSubstrateGiveTheirOwnAmounts) {
    const double substrate = test::ksOfReflectance(90);
    struct Case {
        const char* name;
        std::vector<std::pair<int, double>> amounts;
        double tolerance;
    };
    const std::vector<Case> cases = {{"pale", {{0, 0.03}, {1, 0.01}, {2, 0.004}}, 0.02},
                                     {"medium", {{0, 1.2}, {1, 0.35}, {2, 0.08}}, 0.02},
                                     {"alike", {{1, 0.6}, {6, 0.4}, {4, 0.3}}, 0.05}};
    for (const Case& c : cases)
        for (const float request : {0.0f, ColourStageRequest}) {
            shared().StandardReflectance = mixedReflectance(c.amounts, 1, substrate);
            for (int e = 1; e <= 3; ++e) name(e, c.amounts[static_cast<std::size_t>(e - 1)].first);
            const float difference = solve(request);
            for (int e = 1; e <= 3; ++e) {
                const double amount = c.amounts[static_cast<std::size_t>(e - 1)].second;
                EXPECT_NEAR(shared().RecipeConcentrations[e], amount, c.tolerance * amount)
                    << c.name << " entry " << e << (request == 0 ? " by shape" : " by colour");
            }
            EXPECT_LT(difference, 0.05f) << c.name;
        }
}

// The recipe of a dye set does not depend on the rows its dyes stand in, to the last digit
// that the pages and the main window show (five decimals).
TEST_F(NamedDyeSetTest, OrderOfTheRowsLeavesTheRecipe) {
    shared().StandardReflectance = mixedReflectance({{1, 0.6}, {6, 0.4}, {4, 0.3}}, 1, test::ksOfReflectance(90));
    const std::vector<std::array<int, 3>> orders = {{1, 6, 4}, {4, 1, 6}, {6, 4, 1}, {4, 6, 1}};
    std::vector<std::array<float, 9>> recipes;  // amount of fixture dye k
    for (const auto& order : orders) {
        for (int e = 1; e <= 9; ++e) shared().DyeSetNames[e].clear();
        for (int e = 1; e <= 3; ++e) name(e, order[static_cast<std::size_t>(e - 1)]);
        solve(ColourStageRequest);
        std::array<float, 9> recipe{};
        for (int e = 1; e <= 3; ++e) recipe[static_cast<std::size_t>(order[static_cast<std::size_t>(e - 1)])] = shared().RecipeConcentrations[e];
        recipes.push_back(recipe);
    }
    for (std::size_t k = 1; k < recipes.size(); ++k)
        for (int dye : {1, 6, 4})
            EXPECT_NEAR(recipes[k][static_cast<std::size_t>(dye)], recipes[0][static_cast<std::size_t>(dye)], 1e-5)
                << "order " << k << " dye " << dye;
}

TEST_F(NamedDyeSetTest, EntryNotFoundStaysAtZeroAndOthersMove) {
    shared().DyeSetNames[2] = "No Such Dye";
    name(5, 0);
    shared().StandardReflectance = mixedReflectance({{0, 0.7}});
    solve(0);
    EXPECT_EQ(shared().RecipeConcentrations[2], 0.0f);
    EXPECT_NEAR(shared().RecipeConcentrations[5], 0.7, 0.014);
}

TEST_F(NamedDyeSetTest, WithoutStandardEveryAmountStaysZero) {
    for (int e = 1; e <= 3; ++e) name(e, e - 1);
    shared().StandardReflectance = Curve{};
    colorimetry().CurrentIlluminant = colour::IlluminantA;
    EXPECT_EQ(solve(-666.0f), 0.0f);
    for (int d = 1; d <= 9; ++d) EXPECT_EQ(shared().RecipeConcentrations[d], 0.0f);
    EXPECT_EQ(colorimetry().CurrentIlluminant, colour::IlluminantA);
}

TEST_F(NamedDyeSetTest, CurveColourDifferenceOfAnAbsentCurveChangesNothing) {
    colorimetry().CurrentIlluminant = colour::IlluminantA;
    float difference = 7.0f;
    CurveColourDifference(colour::IlluminantTL84, shared().StandardReflectance, Curve{}, difference);
    EXPECT_EQ(difference, 7.0f);
    EXPECT_EQ(colorimetry().CurrentIlluminant, colour::IlluminantA);
    const Curve other = mixedReflectance({{0, 1.1}, {1, 0.35}, {2, 0.08}});
    CurveColourDifference(colour::IlluminantTL84, shared().StandardReflectance, other, difference);
    EXPECT_EQ(colorimetry().CurrentIlluminant, colour::IlluminantTL84);
    const auto ref = [&](const Curve& c) {
        return testing::referenceLab(c, testing::syntheticRecord(4), testing::syntheticRecord(5),
                                     testing::syntheticRecord(6), testing::syntheticRecord(16), testing::allPoints());
    };
    const testing::Lab a = ref(shared().StandardReflectance), b = ref(other);
    EXPECT_NEAR(difference, std::sqrt(std::pow(b.L - a.L, 2) + std::pow(b.a - a.a, 2) + std::pow(b.b - a.b, 2)), 2e-3);
}

TEST_F(NamedDyeSetTest, LevelByConcentrationTakesTheNearestFirstOfEquals) {
    storeDye(20, "Two Levels", {{1, 1.0f}, {2, 2.0f}});
    for (const auto& [requested, position, concentration] :
         {std::tuple{1.5f, 1, 1.0f}, std::tuple{1.6f, 2, 2.0f}, std::tuple{0.2f, 1, 1.0f}}) {
        int16_t material = 0;
        Curve curve;
        float c = requested;
        FindDyeLevel(material, "Two Levels", shared().StandardReflectance, curve, c, 0);
        EXPECT_EQ(material, 1);
        EXPECT_EQ(shared().ChosenLevels[0], position) << requested;
        EXPECT_EQ(c, concentration);
        EXPECT_FLOAT_EQ(curve[1], 80.0f - 10.0f * concentration);
    }
}

TEST_F(NamedDyeSetTest, LevelWithoutReferencePointIsTheMiddleOne) {
    // Five valid levels, but the middle position 2 is empty: no reference point.
    storeDye(21, "Gap", {{1, 0.1f}, {3, 0.3f}, {4, 0.4f}, {5, 0.5f}, {6, 0.6f}});
    int16_t material = 1;
    Curve curve;
    float c = 0;
    FindDyeLevel(material, "Gap", shared().StandardReflectance, curve, c, 0);
    EXPECT_EQ(dyeLevelLookup().DyeLevelCache[21], 0);
    EXPECT_EQ(shared().ChosenLevels[0], 2);
    EXPECT_EQ(c, 0.0f);  // the level is empty: callers test the concentration

    // "E" is never looked up.
    c = 0.5f;
    shared().ChosenLevels[0] = 9;
    FindDyeLevel(material, "E", shared().StandardReflectance, curve, c, 0);
    EXPECT_EQ(c, 0.5f);
    EXPECT_EQ(shared().ChosenLevels[0], 0);
}

TEST_F(NamedDyeSetTest, LevelByReflectanceMatchesTheTargetAtTheReferencePoint) {
    // Yellow 3R's middle level (7 levels: position 3, 0.25 %) reflects least at 430 nm, point 4.
    int16_t material = 1;
    Curve curve;
    float c = 0;
    const Curve target = mixedReflectance({{0, 0.9}});
    FindDyeLevel(material, "Yellow 3R", target, curve, c, 0);
    EXPECT_EQ(dyeLevelLookup().DyeLevelCache[1], 4);
    // The level whose lowest reflectance lies nearest the target's at point 4: 1 % (position 5).
    EXPECT_EQ(shared().ChosenLevels[0], 5);
    EXPECT_EQ(c, 1.0f);
}

TEST_F(NamedDyeSetTest, CacheAnswersWhatAFreshBuildWouldAfterEveryWrite) {
    int16_t material = 1;
    Curve curve;
    float c = 0;
    FindDyeLevel(material, "Yellow 3R", shared().StandardReflectance, curve, c, 0);
    ASSERT_EQ(dyeLevelLookup().DyeLevelCache[1], 4);
    // Rewrite the middle level at once so that it reflects least at point 20.
    Curve moved;
    for (int i = 1; i <= 31; ++i) moved[i] = i == 20 ? 10.0f : 60.0f;
    float concentration = 0.25f;
    int32_t record = 1 * 24 + 3;
    ASSERT_TRUE(DyeLevelFile(WriteRecord, record, moved, concentration, material));
    FindDyeLevel(material, "Yellow 3R", shared().StandardReflectance, curve, c, 0);
    const auto afterWrite = dyeLevelLookup().DyeLevelCache;
    EXPECT_EQ(afterWrite[1], 20);
    dyeLevelLookup().reset();
    int16_t again = 1;
    RebuildDyeLevelCache(again);
    EXPECT_EQ(dyeLevelLookup().DyeLevelCache, afterWrite);

    // Another data root is another cache.
    shared().DataRoot = "D:\\ZQ18VRL9";
    platform::makeFolders("D:\\ZQ18VRL9\\vrl");
    FindDyeLevel(material, "Yellow 3R", shared().StandardReflectance, curve, c, 0);
    EXPECT_EQ(c, 0.0f);
    EXPECT_EQ(dyeLevelLookup().DyeLevelCache[1], 0);
}

TEST_F(NamedDyeSetTest, SeriesOfLookupsAnswersWhatFreshLookupsWould) {
    // One series checks the files once; a write through the dye-file routines inside the
    // series (as a pumped event could make) must still be seen by the next lookup of it.
    const DyeFiles files(1);
    const Curve target = mixedReflectance({{0, 0.9}});
    struct Answer {
        Curve curve;
        float concentration = 0;
        int16_t level = 0;
        bool operator==(const Answer&) const = default;
    };
    auto inSeries = [&](const char* dye) {
        Answer a;
        findDyeLevelIn(files, dye, target, a.curve, a.concentration);
        a.level = shared().ChosenLevels[0];
        return a;
    };
    auto fresh = [&](const char* dye) {
        dyeLevelLookup().reset();
        dyeDatabase().nameIndex.dropAll();
        Answer a;
        int16_t material = 1;
        FindDyeLevel(material, dye, target, a.curve, a.concentration, 0);
        a.level = shared().ChosenLevels[0];
        return a;
    };
    const Answer yellow = inSeries("Yellow 3R");
    ASSERT_EQ(dyeLevelLookup().DyeLevelCache[1], 4);
    const std::string second = test::fixtureDyes()[1].name;
    EXPECT_EQ(inSeries(second.c_str()), fresh(second.c_str()));
    EXPECT_EQ(yellow, fresh("Yellow 3R"));

    // Yellow 3R's middle level is rewritten to reflect least at point 20, inside the series.
    const Answer before = inSeries("Yellow 3R");
    int16_t material = 1;
    Curve moved;
    for (int i = 1; i <= 31; ++i) moved[i] = i == 20 ? 10.0f : 60.0f;
    float concentration = 0.25f;
    int32_t record = 1 * 24 + 3;
    ASSERT_TRUE(DyeLevelFile(WriteRecord, record, moved, concentration, material));
    const Answer after = inSeries("Yellow 3R");
    EXPECT_EQ(dyeLevelLookup().DyeLevelCache[1], 20);
    EXPECT_EQ(after, fresh("Yellow 3R"));
    EXPECT_FALSE(after == before);
    // Compaction rewrites both files inside the series.
    ASSERT_TRUE(DeleteDye(1, 1));
    ASSERT_TRUE(CompactDyeFiles(1));
    EXPECT_EQ(inSeries(second.c_str()), fresh(second.c_str()));
    EXPECT_EQ(inSeries("Yellow 3R").concentration, 0.0f);

    // A lookup of another data root in between leaves the series' own root rebuilt.
    const Answer kept = inSeries(second.c_str());
    ASSERT_GT(kept.concentration, 0.0f);
    const std::string root = shared().DataRoot;
    shared().DataRoot = "D:\\ZQ18VRL9";
    platform::makeFolders("D:\\ZQ18VRL9\\vrl");
    Curve curve;
    float c = 0;
    FindDyeLevel(material, "Yellow 3R", target, curve, c, 0);
    ASSERT_EQ(c, 0.0f);
    shared().DataRoot = root;
    EXPECT_EQ(inSeries(second.c_str()), kept);

    // The header file removed through its routine: the series no longer finds the dye.
    int32_t none = 0;
    ASSERT_TRUE(DyeHeaderFile(DeleteFile, none, "", material));
    const Answer removed = inSeries(second.c_str());
    EXPECT_EQ(removed.concentration, 0.0f);
    EXPECT_EQ(removed, fresh(second.c_str()));
}

TEST_F(NamedDyeSetTest, StoredLevelCountBeyond24NeverReachesAnotherDye) {
    // Dye 30's header claims 100 valid levels. Unclamped, its middle level 50 would be record
    // 30 x 24 + 50 = 770 = dye 32, level 2. Clamped to 24 levels the middle is its own level 12.
    int16_t material = 1;
    auto& h = dyeDatabase().DyeHeaderBuffer;
    h.clear();
    h.name = "Wild Count";
    h.validLevels = 100;
    int32_t record = 30;
    ASSERT_TRUE(DyeHeaderFile(WriteRecord, record, "", material));
    Curve other;
    for (int i = 1; i <= 31; ++i) other[i] = i == 9 ? 5.0f : 50.0f;
    float otherConcentration = 0.7f;
    int32_t otherLevel = 32 * 24 + 2;
    ASSERT_TRUE(DyeLevelFile(WriteRecord, otherLevel, other, otherConcentration, material));

    Curve curve;
    float c = 0;
    dyeLevelLookup().reset();
    FindDyeLevel(material, "Wild Count", shared().StandardReflectance, curve, c, 0);
    EXPECT_EQ(dyeLevelLookup().DyeLevelCache[30], 0);  // level 12 of dye 30 is empty
    EXPECT_EQ(shared().ChosenLevels[0], 12);
    EXPECT_EQ(c, 0.0f);
}

TEST_F(NamedDyeSetTest, EveryDyeFileWriteDropsTheLevelCache) {
    int16_t material = 1;
    auto built = [&] {
        dyeLevelLookup().reset();
        int16_t m = 1;
        RebuildDyeLevelCache(m);
        return dyeLevelLookup().DyeLevelCache[0] == 1;
    };
    auto dropped = [] { return dyeLevelLookup().DyeLevelCache[0] == 0; };

    ASSERT_TRUE(built());
    int32_t record = 1;
    DyeHeaderFile(ReadRecord, record, "", material);
    ASSERT_TRUE(DyeHeaderFile(WriteRecord, record, "", material));
    EXPECT_TRUE(dropped()) << "header write";

    ASSERT_TRUE(built());
    Curve curve;
    float c = 0.25f;
    record = 1 * 24 + 3;
    DyeLevelFile(ReadRecord, record, curve, c, material);
    ASSERT_TRUE(DyeLevelFile(WriteRecord, record, curve, c, material));
    EXPECT_TRUE(dropped()) << "level write";

    ASSERT_TRUE(built());
    record = 40;
    DyeHeaderFile(ClearRecord, record, "", material);
    EXPECT_TRUE(dropped()) << "cleared header";

    ASSERT_TRUE(built());
    ASSERT_TRUE(DeleteDye(1, 40));
    EXPECT_TRUE(dropped()) << "deleted dye";

    ASSERT_TRUE(built());
    ASSERT_TRUE(CompactDyeFiles(1));
    EXPECT_TRUE(dropped()) << "compaction";

    ASSERT_TRUE(built());
    int16_t target = 2;
    std::array<int16_t, 2> list{0, 1};
    CopyDyesToMaterial(target, list, 1, 0);
    EXPECT_TRUE(dropped()) << "copy";

    // The next lookup sees what was written: Yellow 3R's middle level now reflects least at
    // point 20.
    ASSERT_TRUE(built());
    ASSERT_EQ(dyeLevelLookup().DyeLevelCache[1], 4);
    Curve moved;
    for (int i = 1; i <= 31; ++i) moved[i] = i == 20 ? 10.0f : 60.0f;
    c = 0.25f;
    record = 1 * 24 + 3;
    ASSERT_TRUE(DyeLevelFile(WriteRecord, record, moved, c, material));
    float found = 0;
    FindDyeLevel(material, "Yellow 3R", shared().StandardReflectance, curve, found, 0);
    EXPECT_EQ(dyeLevelLookup().DyeLevelCache[1], 20);
}

}  // namespace
}  // namespace tinctor::engine
