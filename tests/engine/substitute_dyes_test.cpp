// Substitute dyes: the other dyes of a material closest in hue-circle shade to a named dye.
#include "engine/substitute_dyes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/engine/recipe_fixture.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

class SubstituteDyesTest : public testing::WithTempRoot {
protected:
    void SetUp() override { test::setUpRecipeEngine(); }

    // A dye with one level of a single absorption band centred at `centre` nm.
    void storeBandDye(int16_t material, int32_t dye, const std::string& name, double centre) {
        auto& h = dyeDatabase().DyeHeaderBuffer;
        h.clear();
        h.name = name;
        int32_t record = dye;
        DyeHeaderFile(WriteRecord, record, "", material);
        Curve curve;
        for (int i = 1; i <= 31; ++i) {
            const double t = (400 + 10 * (i - 1) - centre) / 40;
            curve[i] = static_cast<float>(test::reflectanceOfKs(0.01 + 3 * std::exp(-t * t / 2)));
        }
        float concentration = 1.0f;
        int32_t level = dye * 24 + 1;
        DyeLevelFile(WriteRecord, level, curve, concentration, material);
    }
    void summarise(int16_t material) {
        int32_t unused = 0;
        DyeHeaderFile(RecomputeSummaries, unused, "", material);
    }
    SubstituteList list;
};

TEST_F(SubstituteDyesTest, FewCandidatesAreListedInRecordOrder) {
    FindSubstituteDyes("Red 3B", list);
    for (int e = 1; e <= 8; ++e) {
        const int16_t dye = list.dyeRecords[e];
        EXPECT_EQ(dye, e < 2 ? e : e + 1) << e;
        EXPECT_EQ(list.levelRecords[e], dye * 24 + 3);  // seven valid levels: the middle is level 3
        EXPECT_GE(list.differences[e], 0.0f);
    }
    for (int e = 9; e <= SubstituteSlots; ++e) {
        EXPECT_EQ(list.dyeRecords[e], 0);
        EXPECT_EQ(list.differences[e], 99999.0f);
    }
    // Rubine (548 nm) is a nearer substitute for the red (530 nm) than Turquoise (665 nm).
    EXPECT_LT(list.differences[6], list.differences[5]);
    EXPECT_EQ(dyeLevelLookup().DyeLevelCache[0], 0);  // the cache is not marked built
}

TEST_F(SubstituteDyesTest, UnknownOrEmptyNameGivesAnEmptyList) {
    list.dyeRecords[40] = 5;
    FindSubstituteDyes("", list);
    EXPECT_EQ(list.dyeRecords[40], 0);
    FindSubstituteDyes("No Such Dye", list);
    for (int e = 1; e <= SubstituteSlots; ++e) EXPECT_EQ(list.dyeRecords[e], 0);
}

TEST_F(SubstituteDyesTest, StoredLevelCountBeyond24NeverReachesAnotherDye) {
    // Material 3: dye 10 claims 100 valid levels but holds none; dye 12 has a shade at level 2.
    // Unclamped, dye 10's middle level 50 would be record 10 x 24 + 50 = 290 = dye 12, level 2;
    // clamped to 24 levels it is dye 10's own empty level 12, so dye 10 has no shade.
    shared().CurrentMaterial = 3;
    storeBandDye(3, 12, "Neighbour", 530);
    int32_t level = 12 * 24 + 1, moved = 12 * 24 + 2;
    Curve curve;
    float concentration = 0;
    int16_t material = 3;
    DyeLevelFile(ReadRecord, level, curve, concentration, material);
    DyeLevelFile(WriteRecord, moved, curve, concentration, material);
    auto& h = dyeDatabase().DyeHeaderBuffer;
    h.clear();
    h.name = "Wild Count";
    h.validLevels = 100;
    int32_t record = 10;
    ASSERT_TRUE(DyeHeaderFile(WriteRecord, record, "", material));
    summarise(3);  // dye 12: two valid levels; dye 10 has none and keeps its stored count

    FindSubstituteDyes("Wild Count", list);
    for (int e = 1; e <= SubstituteSlots; ++e) EXPECT_EQ(list.dyeRecords[e], 0) << e;
}

TEST_F(SubstituteDyesTest, ManyCandidatesKeepTheFortyEightNearest) {
    // Material 2: the named dye and 55 others with bands from 400 to 670 nm; a second record
    // carries the named dye's name and is listed like any other.
    const int16_t material = 2;
    shared().CurrentMaterial = material;
    storeBandDye(material, 1, "Named", 520);
    for (int32_t d = 2; d <= 56; ++d) storeBandDye(material, d, "Dye " + std::to_string(d), 400 + 5.0 * (d - 2));
    storeBandDye(material, 57, "Named", 600);
    summarise(material);
    FindSubstituteDyes("Named", list);
    float largest = 0;
    std::vector<int16_t> kept;
    for (int e = 1; e <= SubstituteSlots; ++e) {
        ASSERT_GT(list.dyeRecords[e], 1);
        kept.push_back(list.dyeRecords[e]);
        largest = std::max(largest, list.differences[e]);
    }
    // The dyes left out, measured alone against the named dye in material 3, are no nearer.
    const int16_t other = 3;
    shared().CurrentMaterial = other;
    storeBandDye(other, 1, "Named", 520);
    int32_t slot = 1;
    for (int32_t d = 2; d <= 57; ++d) {
        if (std::find(kept.begin(), kept.end(), d) != kept.end()) continue;
        storeBandDye(other, ++slot, "Left out " + std::to_string(d), d == 57 ? 600 : 400 + 5.0 * (d - 2));
    }
    ASSERT_EQ(slot, 1 + 56 - SubstituteSlots);
    summarise(other);
    SubstituteList leftOut;
    FindSubstituteDyes("Named", leftOut);
    for (int e = 1; e < slot; ++e) EXPECT_GE(leftOut.differences[e], largest) << e;
}

}  // namespace
}  // namespace tinctor::engine
