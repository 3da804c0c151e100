// Substitute dyes: the other dyes of a material closest in hue-circle shade to a named dye.
#include "engine/recipes/substitute_dyes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "tests/engine/recipes/recipe_fixture.h"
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

// The scans decode only names and level counts; the header buffer still ends holding the whole
// of the last header read, as the header routine leaves it.
TEST_F(SubstituteDyesTest, TheHeaderBufferEndsWithTheLastHeaderReadWhole) {
    const int16_t material = 5;
    shared().CurrentMaterial = material;
    storeBandDye(material, 1, "Named", 520);
    storeBandDye(material, 420, "Last", 600);
    summarise(material);
    auto& h = dyeDatabase().DyeHeaderBuffer;
    int32_t record = 420;
    int16_t m = material;
    ASSERT_TRUE(DyeHeaderFile(ReadRecord, record, "", m));
    h.description3 = "kept text";
    h.unitPrice = 12.5f;
    ASSERT_TRUE(DyeHeaderFile(WriteRecord, record, "", m));
    for (const char* name : {"Named", "No Such Dye"}) {
        h.clear();
        FindSubstituteDyes(name, list);
        EXPECT_EQ(h.name, "Last") << name;
        EXPECT_EQ(h.description3, "kept text") << name;
        EXPECT_EQ(h.unitPrice, 12.5f) << name;
        EXPECT_GT(h.validLevels, 0) << name;
    }
    EXPECT_EQ(list.dyeRecords[1], 0);  // the unknown name lists nothing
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

// The dye headers are read a run of 64 records at a time: dyes on both sides of a run's end and
// in a later run are found as record-by-record reading found them, and a cut-short last record
// is no dye. Each band dye reflects least at its band's centre, the point its reference is.
TEST_F(SubstituteDyesTest, DyesAcrossRunsOfHeaderRecordsAreAllFound) {
    const int16_t material = 4;
    shared().CurrentMaterial = material;
    const std::pair<int32_t, double> bands[] = {{63, 450}, {64, 500}, {65, 550}, {130, 600}};
    for (const auto& [dye, centre] : bands) storeBandDye(material, dye, "Dye " + std::to_string(dye), centre);
    storeBandDye(material, 70, "Named", 520);
    summarise(material);
    {
        // 300 of a header's 348 bytes: counted as a record, read as a blank one.
        std::ofstream tail(dyeHeaderPath(material), std::ios::binary | std::ios::app);
        tail << std::string(300, 'A');
    }

    FindSubstituteDyes("Named", list);
    for (int e = 1; e <= 4; ++e) {
        EXPECT_EQ(list.dyeRecords[e], bands[e - 1].first) << e;
        EXPECT_EQ(list.levelRecords[e], bands[e - 1].first * 24 + 1) << e;  // one level: the middle is 1
    }
    for (int e = 5; e <= SubstituteSlots; ++e) EXPECT_EQ(list.dyeRecords[e], 0) << e;

    int16_t m = material;
    RebuildDyeLevelCache(m);
    const auto& cache = dyeLevelLookup().DyeLevelCache;
    EXPECT_EQ(cache[63], 6);    // 450 nm
    EXPECT_EQ(cache[64], 11);   // 500 nm
    EXPECT_EQ(cache[65], 16);   // 550 nm
    EXPECT_EQ(cache[70], 13);   // 520 nm
    EXPECT_EQ(cache[130], 21);  // 600 nm
    EXPECT_EQ(cache[131], 0);

    Curve target, curve;
    for (int i = 1; i <= 31; ++i) target[i] = 50;
    float concentration = 0;
    FindDyeLevel(m, "Dye 130", target, curve, concentration, 0);  // found by name in the third run
    EXPECT_EQ(concentration, 1.0f);
    EXPECT_EQ(shared().ChosenLevels[0], 1);
}

}  // namespace
}  // namespace tinctor::engine
