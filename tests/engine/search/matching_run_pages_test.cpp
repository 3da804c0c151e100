// The matching run's result pages apart from the window: which record each picture of a page
// shows (page ends, the peak filter, damaged lists), the dye names read without creating a
// file, the standard's peak with a point at 0 %, the names collected for the automatic search,
// and a result solved as a page shows it.
#include "engine/search/matching_run_pages.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/dyes/dye_database.h"
#include "engine/state/working_state.h"
#include "tests/engine/recipes/recipe_fixture.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

MatchRunResults results(int n) {
    MatchRunResults r;
    r.material = 1;
    r.count = n;
    for (int k = 1; k <= n; ++k) {
        MatchRunResultRecord rec;
        rec.DyeRecords[1] = static_cast<int16_t>(k);
        rec.Score = 0.001f * static_cast<float>(k);
        r.records.push_back(rec);
    }
    return r;
}

std::vector<int32_t> recordsOf(const std::vector<MatchRunPageEntry>& entries) {
    std::vector<int32_t> out;
    for (const auto& e : entries) out.push_back(e.record);
    return out;
}

TEST(MatchRunPageEntries, PagesOf49InFileOrder) {
    const MatchRunResults r = results(60);
    const std::vector<int16_t> none(1001, 0);
    struct Case {
        int page;
        std::size_t shown;
        int32_t firstRecord;
        int firstPicture;
    } cases[] = {{1, 49, 1, 1}, {2, 11, 50, 1}, {3, 0, 0, 0}, {42, 0, 0, 0}, {0, 0, 0, 0}, {43, 0, 0, 0}};
    for (const Case& c : cases) {
        const auto e = matchRunPageEntries(r, c.page, false, none);
        ASSERT_EQ(e.size(), c.shown) << "page " << c.page;
        if (c.shown == 0) continue;
        EXPECT_EQ(e.front().record, c.firstRecord);
        EXPECT_EQ(e.front().position, c.firstRecord);
        EXPECT_EQ(e.front().picture, c.firstPicture);
        EXPECT_EQ(e.front().result.DyeRecords[1], c.firstRecord);
        EXPECT_EQ(e.back().picture, static_cast<int>(c.shown));
    }
}

TEST(MatchRunPageEntries, ThePeakFilterShowsTheListedRecordsUnderTheirPositions) {
    const MatchRunResults r = results(12);
    std::vector<int16_t> peak(1001, 0);
    const int16_t listed[] = {2, 5, 7, 8, 10, 11, 12};
    peak[0] = 7;
    for (int k = 0; k < 7; ++k) peak[static_cast<std::size_t>(k + 1)] = listed[k];
    const auto e = matchRunPageEntries(r, 1, true, peak);
    EXPECT_EQ(recordsOf(e), (std::vector<int32_t>{2, 5, 7, 8, 10, 11, 12}));
    for (std::size_t k = 0; k < e.size(); ++k) {
        EXPECT_EQ(e[k].position, static_cast<int32_t>(k + 1));
        EXPECT_EQ(e[k].picture, static_cast<int>(k + 1));
    }
}

TEST(MatchRunPageEntries, DamagedPeakEntriesShowNothing) {
    const MatchRunResults r = results(10);
    std::vector<int16_t> peak(1001, 0);
    peak[1] = -4;    // not a record
    peak[2] = 11;    // past the count
    peak[3] = 3000;  // the summary
    peak[4] = 4;
    EXPECT_EQ(recordsOf(matchRunPageEntries(r, 1, true, peak)), (std::vector<int32_t>{4}));
    // A list shorter than the page's positions: those past it show nothing.
    const std::vector<int16_t> shortList = {1, 3, 2};
    EXPECT_EQ(recordsOf(matchRunPageEntries(r, 1, true, shortList)), (std::vector<int32_t>{3, 2}));
}

TEST(MatchRunPageEntries, PositionsPastThe1000thHaveNoPeakEntry) {
    const MatchRunResults r = results(1050);
    std::vector<int16_t> peak(1001, 1);
    // Page 21 holds positions 981..1029: 20 of them are listed.
    EXPECT_EQ(matchRunPageEntries(r, 21, true, peak).size(), 20u);
    EXPECT_EQ(matchRunPageEntries(r, 21, false, peak).size(), 49u);
}

TEST(MatchRunPageEntries, ACountBeyondTheRecordsReadIsHeldToThem) {
    MatchRunResults r = results(5);
    r.count = 60;
    EXPECT_EQ(matchRunPageEntries(r, 1, false, {}).size(), 5u);
}

class MatchRunPagesWithDyes : public testing::WithTempRoot {
protected:
    void SetUp() override { test::setUpRecipeEngine(); }
    void TearDown() override { test::resetEngineOnMaterialOne(); }
};

TEST_F(MatchRunPagesWithDyes, NamesComeFromTheHeaderFileAndAMissingFileStaysMissing) {
    MatchRunResultRecord r;
    r.DyeRecords[1] = 2;
    r.DyeRecords[2] = 0;    // no dye
    r.DyeRecords[3] = 421;  // past the material's dyes
    auto names = matchRunDyeNames(dyeHeaderPath(1), r);
    EXPECT_EQ(names[0], "Red 3B");
    EXPECT_EQ(names[1], "");
    EXPECT_EQ(names[2], "");
    r.DyeRecords[2] = 12;  // a blank header
    EXPECT_EQ(matchRunDyeNames(dyeHeaderPath(1), r)[1], "");
    const auto missing = dyeHeaderPath(7);
    names = matchRunDyeNames(missing, r);
    EXPECT_EQ(names[0], "");
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(MatchRunPagesWithDyes, AStandardPointAtOrBelowZeroCountsNoKs) {
    // A grey standard with a dip at 550 nm (point 16); points 1 and 2 read 0 % and -1 %, whose
    // K/S would otherwise be the highest (infinite) and put the peak at 400 nm.
    colour::Curve standard;
    for (int p = 1; p <= 31; ++p) standard[p] = 60.0f;
    standard[16] = 20.0f;
    standard[1] = 0.0f;
    standard[2] = -1.0f;
    EXPECT_EQ(matchStandardPeak(standard), 16);
    standard[1] = 60.0f;
    standard[2] = 60.0f;
    EXPECT_EQ(matchStandardPeak(standard), 16);
}

TEST(MatchRunNames, DistinctNamesInOrderUpTo24) {
    platform::Bounded<std::string, 0, 23> list;
    collectMatchRunNames(list, {"A", "B", "A"});
    collectMatchRunNames(list, {"", "C", "B"});
    EXPECT_EQ(list[0], "A");
    EXPECT_EQ(list[1], "B");
    EXPECT_EQ(list[2], "C");
    EXPECT_EQ(list[3], "");
    for (int k = 0; k < 10; ++k)
        collectMatchRunNames(list, {"x" + std::to_string(3 * k), "x" + std::to_string(3 * k + 1), "x" + std::to_string(3 * k + 2)});
    EXPECT_EQ(list[3], "x0");
    EXPECT_EQ(list[23], "x20");  // 3 + 21 names fill the list; x21.. are dropped
}

TEST_F(MatchRunPagesWithDyes, TheStandardsOwnTripleSolvesToItsAmountsWithScoreZero) {
    auto& s = shared();
    s.StandardReflectance = test::mixedReflectance({{0, 0.4}, {1, 0.3}, {2, 0.2}});
    int32_t record = 1;
    float unused = 0;
    SubstrateCurve(ReadRecord, record, unused, 0);
    const int16_t peak = matchStandardPeak(s.StandardReflectance);
    // Another window's rows: the solve leaves them, and the current material, as they were.
    for (int d = 1; d <= 9; ++d) s.DyeMaterials[d] = 7;
    s.DyeSetNames[1] = "Kept";
    s.CurrentMaterial = 5;
    for (int16_t mode : {int16_t{1}, int16_t{2}}) {
        MatchRunShown shown;
        ASSERT_TRUE(solveMatchRunResult({"Yellow 3R", "Red 3B", "Blue BR"}, 1, mode, peak, shown));
        EXPECT_NEAR(shown.amounts[0], 0.4, 0.01);
        EXPECT_NEAR(shown.amounts[1], 0.3, 0.01);
        EXPECT_NEAR(shown.amounts[2], 0.2, 0.01);
        EXPECT_LT(shown.score, 0.01f);
        EXPECT_EQ(shown.peakDifference, 0);
        for (int d = 1; d <= 9; ++d) EXPECT_EQ(s.DyeMaterials[d], 7);
        EXPECT_EQ(s.DyeSetNames[1], "Kept");
        EXPECT_EQ(s.CurrentMaterial, 5);
    }
}

}  // namespace
}  // namespace tinctor::engine
