// One row of the metamerism-index list computed by the engine: reading a candidate record,
// the two passes from zero amounts, the differences with and without the kept weighting
// tables, and what the row leaves of the program-wide state.
#include "engine/search/mi_list_row.h"

#include <gtest/gtest.h>

#include <cstring>

#include "colour/colorimetry.h"
#include "colour/weighting_table_set.h"
#include "engine/recipes/sample_evaluation.h"
#include "tests/engine/recipes/recipe_fixture.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

// Walks the record text by position: two characters give the material, then each group of four
// gives one slot. "0100020005" splits into 01, 0002 and 0005, so material 1 with dyes 2 and 5 and
// the other seven slots at 0.
TEST(CandidateRecordTest, ReadsTheMaterialAndNineDyeNumbers) {
    struct Case {
        std::string record;
        int16_t material;
        std::vector<int32_t> dyes;  // slots 1..9
    };
    // A field that cannot be used reads as 0 without shifting those after it: in the fifth record
    // the groups 0421, 0000, -003 and 0010 leave dye 10 in slot 4. The second record has a tenth
    // group, 0420, which is ignored because there are nine slots.
    const std::vector<Case> cases = {
        {"0100020005", 1, {2, 5, 0, 0, 0, 0, 0, 0, 0}},
        {"260001000200030004000500060007000800090420", 26, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"27000100020003", 0, {1, 2, 3, 0, 0, 0, 0, 0, 0}},   // material outside 1..26
        {"00000100020003", 0, {1, 2, 3, 0, 0, 0, 0, 0, 0}},
        {"0104210000-0030010", 1, {0, 0, 0, 10, 0, 0, 0, 0, 0}},  // 421 and -3 are no dyes
        {"xx0001zz  0002", 0, {1, 0, 2, 0, 0, 0, 0, 0, 0}},
        {"", 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"1", 1, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {" 203.6", 2, {4, 0, 0, 0, 0, 0, 0, 0, 0}},  // 3.6 rounds to 4
    };
    for (const Case& c : cases) {
        const CandidateCombination read = readCandidateRecord(c.record);
        EXPECT_EQ(read.material, c.material) << c.record;
        for (int d = 1; d <= 9; ++d) EXPECT_EQ(read.dyes[d], c.dyes[static_cast<std::size_t>(d - 1)]) << c.record << " slot " << d;
    }
    // A material alone is not a combination. In the second record the first group is 0000 and the
    // second 0002, so the check has to look past an empty first slot.
    EXPECT_FALSE(readCandidateRecord("010000").anyDye());
    EXPECT_TRUE(readCandidateRecord("0100000002").anyDye());
}

// The expected values are indexed by the choice itself. 0 and 7 lie just outside the six choices
// and both fall back to code 6, which choice 1 also gives.
TEST(RowIlluminantTest, SixChoicesAndD65Otherwise) {
    const int16_t expected[] = {6, 6, 1, 10, 9, 8, 3, 6};
    for (int choice = 0; choice <= 7; ++choice) EXPECT_EQ(rowIlluminantCode(choice), expected[choice]) << choice;
}

class MiRowTest : public testing::WithTempRoot {
protected:
    // The standard is mixed from fixture dyes 1, 4 and 8 at 0.5, 0.3 and 0.4. The test that
    // recovers amounts and cost depends on these numbers, so change them together.
    void SetUp() override {
        test::setUpRecipeEngine();
        sampleEvaluation().reset();
        int32_t record = 1;
        float unused = 0;
        SubstrateCurve(ReadRecord, record, unused, 0);
        shared().StandardReflectance = test::mixedReflectance({{1, 0.5}, {4, 0.3}, {8, 0.4}});
    }
    // Takes zero-based positions in the fixture's dye list, the same numbering the mixtures use,
    // and fills the slots from 1. Slots past the list keep an empty name; more than nine dyes
    // would run past the bounds.
    static platform::Bounded<std::string, 1, 9> names(const std::vector<int>& dyes) {
        platform::Bounded<std::string, 1, 9> out;
        for (std::size_t k = 0; k < dyes.size(); ++k)
            out[static_cast<int>(k + 1)] = test::fixtureDyes()[static_cast<std::size_t>(dyes[k])].name;
        return out;
    }
    static bool same(const MiRowResult& a, const MiRowResult& b) {
        // Compares the bytes of elements 0 to 31, so even a difference between 0.0 and -0.0
        // counts. The single figures below use ==, where a NaN makes two rows unequal.
        auto bits = [](const Curve& c1, const Curve& c2) { return std::memcmp(c1.data(), c2.data(), sizeof(float) * 32) == 0; };
        bool equal = a.computed == b.computed && bits(a.predicted, b.predicted) && bits(a.standardNorm, b.standardNorm) &&
                     bits(a.predictionNorm, b.predictionNorm) && a.cost == b.cost && a.lineFigure == b.lineFigure &&
                     a.shapeFigure == b.shapeFigure && a.differences.valid == b.differences.valid &&
                     a.differences.metamerismIndex == b.differences.metamerismIndex &&
                     a.differences.differences == b.differences.differences;
        for (int d = 1; d <= 9; ++d) equal = equal && a.amounts[d] == b.amounts[d] && a.usable[d] == b.usable[d];
        return equal;
    }
};

// The plain row is computed before the scope opens, so it cannot draw on the kept tables. The set
// outlives the loop over choices, which is why the load count is taken anew after each choice's
// first row.
TEST_F(MiRowTest, KeptWeightingTablesGiveTheUncachedResultsBitForBit) {
    colour::WeightingTableSet tables;
    for (int choice = 1; choice <= 6; ++choice) {
        const MiRowResult plain = computeMiRow(names({1, 4}), 1, choice, nullptr);
        MiRowResult kept;
        {
            colour::WeightingTableSetScope scope(tables);
            kept = computeMiRow(names({1, 4}), 1, choice, &tables);
            // A second row in the same loop takes its tables from the set.
            const int64_t loads = tables.fileLoads;
            // Overwrites the first row, so the comparison with the plain result is made on a row
            // that caused no further file loads.
            kept = computeMiRow(names({1, 4}), 1, choice, &tables);
            EXPECT_EQ(tables.fileLoads, loads) << choice;
        }
        ASSERT_TRUE(plain.computed);
        EXPECT_TRUE(plain.differences.valid);
        EXPECT_TRUE(same(plain, kept)) << "choice " << choice;
    }
    // The differences alone, on curves the fixture's dyes do not reach.
    const Curve standard = test::mixedReflectance({{0, 1.0}, {2, 0.2}});
    for (const Curve& sample : {test::mixedReflectance({{3, 0.8}, {5, 0.3}}), test::mixedReflectance({{0, 1.1}, {2, 0.15}}),
                                test::mixedReflectance({{6, 2.0}})}) {
        const RowDifferences plain = rowDifferences(standard, sample, nullptr);
        colour::WeightingTableSetScope scope(tables);
        const RowDifferences kept = rowDifferences(standard, sample, &tables);
        EXPECT_TRUE(plain.valid);
        EXPECT_EQ(plain.metamerismIndex, kept.metamerismIndex);
        EXPECT_EQ(plain.differences, kept.differences);
        // Guards the equality checks above: two indices that were both zero would agree without
        // showing anything.
        EXPECT_GT(plain.metamerismIndex, 0.0f);
    }
}

// The same row is computed twice with disturbances between: a recipe of other dyes with amounts
// set, then a row under another illuminant choice. That row has four dyes against three, so a
// value left in slot 4 would show up in the comparison.
TEST_F(MiRowTest, ARowDependsNeitherOnTheRowBeforeNorOnTheAmountsLeft) {
    const MiRowResult alone = computeMiRow(names({1, 2, 3}), 1, 2, nullptr);
    test::setRecipe({{6, 3.5f}, {7, 0.02f}, {0, 1.0f}});
    const MiRowResult other = computeMiRow(names({0, 1, 4, 8}), 1, 4, nullptr);
    ASSERT_TRUE(other.computed);
    const MiRowResult after = computeMiRow(names({1, 2, 3}), 1, 2, nullptr);
    EXPECT_TRUE(same(alone, after));
}

// The selected illuminant stays at that of the second pass, while the colorimetry state is back at
// D65 with its power table equal to the copy taken before the row. The batch curve is filled
// beforehand so that the zeros found afterwards must come from the row.
TEST_F(MiRowTest, TheRowLeavesIlluminantObserverMaterialAndSampleAsTheyWere) {
    auto& c = colour::colorimetry();
    const colour::WeightingRecord power = c.IlluminantPower;
    shared().CurrentMaterial = 1;
    shared().BatchReflectance = test::mixedReflectance({{0, 0.7}});
    const MiRowResult row = computeMiRow(names({1, 4}), 1, 3, nullptr);  // second pass under TL84
    ASSERT_TRUE(row.computed);
    EXPECT_EQ(shared().SelectedIlluminant, colour::IlluminantTL84);
    EXPECT_EQ(c.CurrentIlluminant, colour::IlluminantD65);
    EXPECT_EQ(c.CurrentObserver, colour::Observer10);
    EXPECT_TRUE(c.IlluminantPower == power);
    EXPECT_EQ(shared().CurrentMaterial, 1);
    for (int p = 0; p <= 31; ++p) EXPECT_EQ(shared().BatchReflectance[p], 0.0f);
}

TEST_F(MiRowTest, TheStandardsOwnDyesComeBackWithTheirCost) {
    const MiRowResult row = computeMiRow(names({1, 4, 8}), 1, 1, nullptr);
    ASSERT_TRUE(row.computed);
    EXPECT_NEAR(row.amounts[1], 0.5f, 0.01f);
    EXPECT_NEAR(row.amounts[2], 0.3f, 0.01f);
    EXPECT_NEAR(row.amounts[3], 0.4f, 0.01f);
    EXPECT_FALSE(row.usable[4]);
    // Prices 41, 44 and 48: 0.5 x 0.41 + 0.3 x 0.44 + 0.4 x 0.48.
    EXPECT_NEAR(row.cost, 0.529f, 0.01f);
    EXPECT_LT(row.differences.differences[0], 0.05f);
    EXPECT_LT(row.differences.metamerismIndex, 0.05f);
    EXPECT_LT(row.lineFigure, 0.2f);
}

// One name that is not found does not stop the row: its slot gets amount 0 and is marked unusable
// while the known dye is still solved. With no names at all, nothing is computed.
TEST_F(MiRowTest, AnUnknownDyeHasNoLevelAndNoCost) {
    platform::Bounded<std::string, 1, 9> n = names({1});
    n[2] = "No such dye";
    const MiRowResult row = computeMiRow(n, 1, 1, nullptr);
    ASSERT_TRUE(row.computed);
    EXPECT_TRUE(row.usable[1]);
    EXPECT_FALSE(row.usable[2]);
    EXPECT_EQ(row.amounts[2], 0.0f);
    EXPECT_FALSE(computeMiRow(platform::Bounded<std::string, 1, 9>{}, 1, 1, nullptr).computed);
}

}  // namespace
}  // namespace tinctor::engine
