// The slot ranking of the recipe searches, the scratch table of the code-set ranking and the
// two searches (code-set ranking and AUTO run) with a solver of known differences and the real one.
#include "engine/search/combination_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/recipes/combination_enumerator.h"
#include "colour/colorimetry.h"
#include "engine/dyes/dye_code_sets.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_file_generation.h"
#include "engine/dyes/dye_records.h"
#include "engine/recipes/named_dye_set_solver.h"
#include "engine/records/list_files.h"
#include "engine/state/search_control.h"
#include "engine/search/search_scratch.h"
#include "engine/search/slot_ranking.h"
#include "engine/state/working_state.h"
#include "platform/record_file.h"
#include "tests/engine/records/file_bytes.h"
#include "tests/engine/recipes/recipe_fixture.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

using testing::leF32;
using testing::le16;
using testing::readBytes;

struct Pair {
    int16_t index;
    float value;
};

// Records 1..n straight from the bytes: index at offset 0 (16-bit LE), value at 2 (single LE).
std::vector<Pair> pairsOnDisk(const std::filesystem::path& path, std::size_t n) {
    const auto bytes = readBytes(path);
    std::vector<Pair> out;
    for (std::size_t r = 0; r < n && 6 * r + 6 <= bytes.size(); ++r) out.push_back({le16(bytes, 6 * r), leF32(bytes, 6 * r + 2)});
    return out;
}

class SlotRankingTest : public testing::WithTempRoot {
protected:
    std::filesystem::path path = root.path() / "ranking.dat";
    platform::RecordFile file{path, std::vector<uint8_t>(6, 0)};
};

TEST(NominalSlot, ThousandTimesTheDifferenceHalvesToEvenAtLeastOne) {
    struct Case {
        float d;
        int32_t slot;
    } cases[] = {{1.0004f, 1000}, {1.0003f, 1000}, {1.0012f, 1001}, {1.0009f, 1001}, {0.0005f, 1},
                 {0.0f, 1},       {-2.0f, 1},      {3.4995f, 3500}, {0.0125f, 12},  {0.0135f, 14},
                 {12.0f, 12000},  {NAN, 0},        {INFINITY, 0}};
    for (const Case& c : cases) EXPECT_EQ(nominalSlot(c.d), c.slot) << c.d;
}

TEST_F(SlotRankingTest, RunsOfOccupiedSlotsKeepTheOrderOfEvaluation) {
    SlotRanking ranking(file, CodeSetRankingSlots);
    EXPECT_EQ(ranking.place(1, 1.0004f), 1000);
    EXPECT_EQ(ranking.place(2, 1.0003f), 1001);
    EXPECT_EQ(ranking.place(3, 1.0012f), 1002);
    EXPECT_EQ(ranking.place(4, 1.0009f), 1003);
    EXPECT_EQ(ranking.maxSlot(), 1003);
    EXPECT_EQ(ranking.pack(), 4);
    const auto packed = pairsOnDisk(path, 4);
    ASSERT_EQ(packed.size(), 4u);
    const float expected[] = {1.0004f, 1.0003f, 1.0012f, 1.0009f};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(packed[k].index, k + 1);
        EXPECT_EQ(packed[k].value, expected[k]);
    }
    // The slots after the packed records keep what they held (slot 1000..1003 are stale).
    EXPECT_EQ(pairsOnDisk(path, 1003)[1002].index, 4);
}

TEST_F(SlotRankingTest, CodeSetTableKeepsOnlyTheFirstResultAtItsTop) {
    SlotRanking ranking(file, CodeSetRankingSlots);
    EXPECT_EQ(ranking.place(1, 3.4995f), 3500);
    EXPECT_EQ(ranking.place(2, 16.0f), 0);
    EXPECT_EQ(ranking.place(3, 3.5f), 0);
    EXPECT_EQ(ranking.place(4, 3.499f), 3499);
    EXPECT_EQ(ranking.place(5, 3.499f), 0);  // its probe passes 3500: dropped, not counted
    EXPECT_EQ(ranking.stored(), 2);
    EXPECT_EQ(ranking.pack(), 2);
    const auto packed = pairsOnDisk(path, 2);
    EXPECT_EQ(packed[0].index, 4);
    EXPECT_EQ(packed[1].index, 1);
}

TEST_F(SlotRankingTest, AutoListDropsWhatPassesTenThousand) {
    SlotRanking ranking(file, AutoRunSlots);
    EXPECT_EQ(ranking.place(1, 12.0f), 0);      // nominal 12000: no clamp
    EXPECT_EQ(ranking.place(2, 9.999f), 9999);
    EXPECT_EQ(ranking.place(3, 9.999f), 10000);
    EXPECT_EQ(ranking.place(4, 9.999f), 0);
    EXPECT_EQ(ranking.place(5, NAN), 0);
    EXPECT_EQ(ranking.place(6, 0.0001f), 1);
    EXPECT_EQ(ranking.pack(), 3);
    EXPECT_EQ(platform::RecordFile(path, std::vector<uint8_t>(6, 0)).count(), 10000);
    const auto packed = pairsOnDisk(path, 3);
    EXPECT_EQ(packed[0].index, 6);
    EXPECT_EQ(packed[1].index, 2);
    EXPECT_EQ(packed[2].index, 3);
}

TEST_F(SlotRankingTest, KeptOccupancyWritesTheBytesOfTheFileProbingPath) {
    const auto other = root.path() / "uncached.dat";
    platform::RecordFile plain(other, std::vector<uint8_t>(6, 0));
    SlotRanking kept(file, AutoRunSlots), probing(plain, AutoRunSlots, false);
    uint32_t x = 12345;
    for (int16_t k = 1; k <= 400; ++k) {
        x = x * 1103515245u + 12345u;
        const float d = static_cast<float>((x >> 8) % 3000) / 1000.0f;  // many collisions
        EXPECT_EQ(kept.place(k, d), probing.place(k, d));
    }
    EXPECT_EQ(kept.pack(), probing.pack());
    EXPECT_EQ(readBytes(path), readBytes(other));
}

TEST_F(SlotRankingTest, KeptOccupancyKeepsWhatTheFileHeldInSlotsNoResultTook) {
    // Both files hold stale records in slots 1..40 (a free slot reads as Index 0, so the stale
    // ones are records with Index 0 and a value); the kept ranking writes its slots only when
    // packing, and must leave the bytes the probing path leaves.
    const auto other = root.path() / "uncached.dat";
    std::vector<uint8_t> stale(40 * 6);
    for (std::size_t r = 0; r < 40; ++r) stale[6 * r + 5] = static_cast<uint8_t>(r + 1);
    testing::writeBytes(path, stale);
    testing::writeBytes(other, stale);
    platform::RecordFile plain(other, std::vector<uint8_t>(6, 0));
    platform::RecordFile reopened(path, std::vector<uint8_t>(6, 0));
    SlotRanking kept(reopened, AutoRunSlots), probing(plain, AutoRunSlots, false);
    const float ds[] = {0.030f, 0.010f, 0.030f, 0.020f, 0.0301f, 0.055f};
    for (int16_t k = 0; k < 6; ++k) EXPECT_EQ(kept.place(k + 1, ds[k]), probing.place(k + 1, ds[k]));
    EXPECT_EQ(kept.pack(), 6);
    EXPECT_EQ(probing.pack(), 6);
    const auto bytes = readBytes(path);
    EXPECT_EQ(bytes, readBytes(other));
    // Slot 31 was taken by the second 0.030 (its nominal slot 30 held the first), slot 40 by
    // nothing: its stale byte stays.
    EXPECT_EQ(le16(bytes, 6 * 30), 3);
    EXPECT_EQ(le16(bytes, 6 * 31), 5);
    EXPECT_EQ(bytes[6 * 39 + 5], 40);
    EXPECT_EQ(bytes.size(), 55u * 6);
}

class ScratchTest : public testing::WithTempRoot {};

TEST_F(ScratchTest, RecordsAreSixBytesIndexThenSingle) {
    ASSERT_TRUE(AccessSearchScratchRecord(ScratchClear, 0));
    EXPECT_EQ(readBytes(searchScratchPath()), std::vector<uint8_t>(21000, 0));
    SearchScratchBuffer() = {12, 1.25f};
    ASSERT_TRUE(AccessSearchScratchRecord(ScratchWrite, 7));
    const auto bytes = readBytes(searchScratchPath());
    // Slot 7 at offset 36: 12 = 0C 00; 1.25 = 0x3FA00000 little-endian.
    const std::vector<uint8_t> slot(bytes.begin() + 36, bytes.begin() + 42);
    EXPECT_EQ(slot, (std::vector<uint8_t>{0x0C, 0x00, 0x00, 0x00, 0xA0, 0x3F}));
    SearchScratchBuffer() = {};
    ASSERT_TRUE(AccessSearchScratchRecord(ScratchRead, 7));
    EXPECT_EQ(SearchScratchBuffer(), (ResultPairRecord{12, 1.25f}));
    EXPECT_FALSE(AccessSearchScratchRecord(ScratchWrite, 3501));
    EXPECT_FALSE(AccessSearchScratchRecord(ScratchWrite, 0));
    EXPECT_EQ(readBytes(searchScratchPath()).size(), 21000u);
    ASSERT_TRUE(AccessSearchScratchRecord(ScratchRead, 3600));  // past the end: empty
    EXPECT_EQ(SearchScratchBuffer(), ResultPairRecord{});
    ASSERT_TRUE(AccessSearchScratchRecord(ScratchDelete, 0));
    EXPECT_FALSE(platform::RecordFile::exists(searchScratchPath()));
}

TEST_F(ScratchTest, NonFiniteValuesReadAsZero) {
    testing::writeBytes(searchScratchPath(), {0x05, 0x00, 0x00, 0x00, 0xC0, 0x7F, 0x01});  // NaN, then a partial record
    ASSERT_TRUE(AccessSearchScratchRecord(ScratchRead, 1));
    EXPECT_EQ(SearchScratchBuffer(), (ResultPairRecord{5, 0.0f}));
    ASSERT_TRUE(AccessSearchScratchRecord(ScratchRead, 2));
    EXPECT_EQ(SearchScratchBuffer(), ResultPairRecord{});
}

// The searches on the nine fixture dyes (records 1..9 of material 1).
class CombinationSearchTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        test::setUpRecipeEngine();
        int32_t record = 1;
        float unused = 0;
        SubstrateCurve(ReadRecord, record, unused, 0);
        // Dyed on the substrate, as the dyes' levels are: their own pair reaches it exactly.
        shared().StandardReflectance = test::mixedReflectance({{1, 0.5}, {4, 0.3}}, 1, test::ksOfReflectance(90));
    }
    static std::string dye(int record) { return test::fixtureDyes()[static_cast<std::size_t>(record - 1)].name; }
    // Picks dye records into slots 1.. and writes their combinations of kmin..kmax dyes.
    static int16_t pick(const std::vector<int16_t>& records, int16_t kmin, int16_t kmax) {
        auto& s = shared();
        s.SelectionDyeRecords[0] = static_cast<int16_t>(records.size());
        for (std::size_t k = 0; k < records.size(); ++k) s.SelectionDyeRecords[static_cast<long>(k + 1)] = records[k];
        int16_t n = static_cast<int16_t>(records.size()), count = 0;
        EXPECT_TRUE(EnumerateCombinations(n, kmin, kmax, count));
        return count;
    }
    static std::string names() {
        std::string out;
        for (int l = 1; l <= 9; ++l)
            if (!shared().DyeSetNames[l].empty()) out += shared().DyeSetNames[l] + "|";
        return out;
    }
};

TEST_F(CombinationSearchTest, CodeSetRankingWithKnownDifferences) {
    // Sets 1..5: set 3 is blank (not solved); set 5's material number is blank (material 1).
    const std::vector<std::vector<std::string>> sets = {{dye(1), dye(2)}, {dye(3)}, {}, {dye(4), "", dye(5)}, {dye(6)}};
    for (std::size_t m = 0; m < sets.size(); ++m) {
        auto& buffer = listFiles().DyeCodeSetBuffer;
        buffer = DyeCodeSetRecord{};
        for (std::size_t l = 0; l < sets[m].size(); ++l)
            buffer.Fields[static_cast<long>(l + 1)] = codeSetField(sets[m][l], static_cast<int16_t>(m == 4 ? 0 : 7));
        int32_t record = static_cast<int32_t>(m + 1);
        ASSERT_TRUE(DyeCodeSetFile(WriteRecord, record));
    }
    std::map<std::string, float> differences = {{dye(1) + "|" + dye(2) + "|", 1.0004f},
                                                {dye(3) + "|", 1.0003f},
                                                {dye(4) + "|" + dye(5) + "|", 0.2f},
                                                {dye(6) + "|", 16.0f}};
    int solved = 0;
    std::vector<int32_t> labels;
    const CodeSetRanking r = RankCodeSets(
        [&] {
            ++solved;
            EXPECT_TRUE(searchControl().Running);  // the guard is held throughout
            return differences.at(names());
        },
        [&](int32_t c) { labels.push_back(c); });
    EXPECT_TRUE(r.ran);
    EXPECT_EQ(solved, 4);
    EXPECT_EQ(r.ranked, 4);
    EXPECT_EQ(r.maxSlot, 3500);
    EXPECT_EQ(labels, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_FALSE(searchControl().Running);
    // Set 5's material number "00" reads as 1.
    EXPECT_EQ(shared().DyeMaterials[1], 1);
    const auto packed = pairsOnDisk(searchScratchPath(), 4);
    ASSERT_EQ(packed.size(), 4u);
    EXPECT_EQ(packed[0].index, 4);
    EXPECT_FLOAT_EQ(packed[0].value, 0.2f);
    EXPECT_EQ(packed[1].index, 1);
    EXPECT_EQ(packed[2].index, 2);
    EXPECT_EQ(packed[3].index, 5);
    EXPECT_EQ(readBytes(searchScratchPath()).size(), 21000u);
}

// STOP ends the ranking after the set being solved; the sets solved before it are ranked and
// packed. Both the window's STOP and the engine's stop flag (set from a pumped event) count.
TEST_F(CombinationSearchTest, StopEndsTheRankingWithTheSetsSolvedSoFar) {
    for (int m = 1; m <= 6; ++m) {
        auto& buffer = listFiles().DyeCodeSetBuffer;
        buffer = DyeCodeSetRecord{};
        buffer.Fields[1] = codeSetField(dye(m), 7);
        int32_t record = m;
        ASSERT_TRUE(DyeCodeSetFile(WriteRecord, record));
    }
    for (bool engineFlag : {false, true}) {
        int solved = 0;
        bool stop = false;
        const CodeSetRanking r = RankCodeSets(
            [&] {
                // The third set's solve sees the STOP press.
                if (++solved == 3) {
                    if (engineFlag)
                        searchControl().StopRequested = true;
                    else
                        stop = true;
                }
                return 0.01f - 0.001f * static_cast<float>(solved);
            },
            {}, [&] { return stop; });
        EXPECT_TRUE(r.ran) << engineFlag;
        EXPECT_TRUE(r.stopped) << engineFlag;
        EXPECT_EQ(solved, 3) << engineFlag;
        EXPECT_EQ(r.ranked, 3) << engineFlag;
        EXPECT_FALSE(searchControl().Running);
        const auto packed = pairsOnDisk(searchScratchPath(), 3);
        ASSERT_EQ(packed.size(), 3u);
        EXPECT_EQ(packed[0].index, 3);  // smallest difference first
        EXPECT_EQ(packed[2].index, 1);
    }
    // A ranking that is not stopped solves every set.
    int solved = 0;
    const CodeSetRanking all = RankCodeSets([&] { return 0.001f * static_cast<float>(++solved); });
    EXPECT_FALSE(all.stopped);
    EXPECT_EQ(solved, 6);
    EXPECT_EQ(all.ranked, 6);
}

TEST_F(CombinationSearchTest, RankingIsRefusedWhileAnotherSearchRuns) {
    SearchRun other;
    int solved = 0;
    EXPECT_FALSE(RankCodeSets([&] { return static_cast<float>(++solved); }).ran);
    EXPECT_FALSE(RunCombinationSearch([&] { return static_cast<float>(++solved); }, {}).ran);
    EXPECT_EQ(solved, 0);
    EXPECT_FALSE(platform::RecordFile::exists(searchScratchPath()));
}

TEST_F(CombinationSearchTest, StopDuringCombinationKEndsAfterKWithKPacked) {
    ASSERT_EQ(pick({1, 2, 3, 4, 5, 6}, 2, 2), 15);
    shared().CombinationLimit = 0;
    bool stop = false;
    int solved = 0, pumps = 0;
    AutoRunHooks hooks;
    hooks.stopRequested = [&] { return stop; };
    hooks.pump = [&] { ++pumps; };
    const AutoRun r = RunCombinationSearch(
        [&] {
            if (++solved == 4) stop = true;  // STOP clicked while combination 4 is solved
            return 0.001f * static_cast<float>(10 - solved);
        },
        hooks);
    EXPECT_EQ(solved, 4);
    EXPECT_EQ(r.accepted, 4);
    EXPECT_EQ(r.packed, 4);
    EXPECT_EQ(pumps, 3);
    EXPECT_EQ(shared().CombinationLimit, 1.5f);
    const auto packed = pairsOnDisk(combinationResultPath(), 5);
    EXPECT_EQ(packed[0].index, 4);  // 0.006
    EXPECT_EQ(packed[3].index, 1);  // 0.009
    EXPECT_EQ(packed[4].index, 0);  // the rest of the 5000 cleared records
    EXPECT_EQ(readBytes(combinationResultPath()).size(), 30000u);
}

TEST_F(CombinationSearchTest, AutoRunGoesOverTheListAsItStoodWhenItStarted) {
    // An event let through during the run (the combination counter) writes another list: the
    // run still goes over the pairs it started with, as its window's pages do, whether the
    // window's pump or the engine's lets the event through.
    for (const bool windowPump : {true, false}) {
        auto runOnce = [&](bool rewrite, std::vector<std::string>& seen, std::vector<uint8_t>& results) {
            EXPECT_EQ(pick({1, 2, 3, 4, 5, 6}, 2, 2), 15);
            shared().CombinationLimit = 99;
            int pumps = 0;
            auto pump = [&] {
                if (!rewrite || ++pumps != 3) return;
                int16_t n = 6, fewest = 3, most = 3, count = 0;
                EXPECT_TRUE(EnumerateCombinations(n, fewest, most, count));  // the 20 triples
            };
            AutoRunHooks hooks;
            if (windowPump)
                hooks.pump = pump;
            else
                searchControl().PumpEvents = pump;
            const AutoRun r = RunCombinationSearch(
                [&] {
                    seen.push_back(names());
                    return 0.001f * static_cast<float>(seen.size());
                },
                hooks);
            searchControl().PumpEvents = nullptr;
            EXPECT_EQ(r.combinations, 15);
            results = readBytes(combinationResultPath());
        };
        std::vector<std::string> plain, rewritten;
        std::vector<uint8_t> plainResults, rewrittenResults;
        runOnce(false, plain, plainResults);
        runOnce(true, rewritten, rewrittenResults);
        ASSERT_EQ(plain.size(), 15u) << windowPump;
        EXPECT_EQ(plain.front(), dye(1) + "|" + dye(2) + "|") << windowPump;
        EXPECT_EQ(plain.back(), dye(5) + "|" + dye(6) + "|") << windowPump;
        EXPECT_EQ(rewritten, plain) << windowPump;
        EXPECT_EQ(rewrittenResults, plainResults) << windowPump;
        EXPECT_EQ(readBytes(combinationListPath()).size(), 20u * 20u) << windowPump;  // the triples stay on file
    }
}

TEST_F(CombinationSearchTest, AutoRunLoadsTheSlotsDyesAndSkipsUnusableOnes) {
    // Slot 3 holds dye record 9, which is removed: its combinations are skipped, not counted.
    ASSERT_EQ(pick({2, 5, 9, 4}, 2, 2), 6);
    int16_t material = 1;
    int32_t nine = 9;
    DyeHeaderFile(ClearRecord, nine, "", material);
    shared().CombinationLimit = 0.5f;
    std::vector<std::string> seen;
    std::vector<float> rows;
    const AutoRun r = RunCombinationSearch(
        [&] {
            seen.push_back(names());
            rows.push_back(shared().UnitKsMatrix[0]);
            EXPECT_GT(shared().RecipeLevelConcentrations[2], 0.0f);
            return seen.size() == 1 ? 0.5f : 0.25f;  // the first is at the limit: left out
        },
        {});
    EXPECT_EQ(seen, (std::vector<std::string>{dye(2) + "|" + dye(5) + "|", dye(2) + "|" + dye(4) + "|",
                                              dye(5) + "|" + dye(4) + "|"}));
    EXPECT_EQ(r.accepted, 2);
    EXPECT_EQ(rows, (std::vector<float>{2, 2, 2}));
    const auto packed = pairsOnDisk(combinationResultPath(), 2);
    EXPECT_EQ(packed[0].index, 3);  // "0104"
    EXPECT_EQ(packed[1].index, 5);  // "0204"
}

TEST_F(CombinationSearchTest, WithoutAStandardNothingChanges) {
    pick({1, 2}, 1, 2);
    shared().StandardReflectance = Curve{};
    int solved = 0;
    EXPECT_FALSE(RunCombinationSearch([&] { return static_cast<float>(++solved); }, {}).ran);
    EXPECT_EQ(solved, 0);
    EXPECT_FALSE(platform::RecordFile::exists(combinationResultPath()));
}

TEST_F(CombinationSearchTest, RealSolverRanksTheDyesOfTheStandardFirst) {
    // The standard is mixed from dyes 2 and 5; pairs of dyes 1..5 are records
    // 0102 0103 0104 0105 0203 0204 0205 ...: {2, 5} is combination 7.
    ASSERT_EQ(pick({1, 2, 3, 4, 5}, 2, 2), 10);
    shared().CombinationLimit = 99;
    std::vector<float> solved;
    const AutoRun r = RunCombinationSearch([&] { return solved.emplace_back(solveCurrentDyeSet()); }, {});
    ASSERT_EQ(solved.size(), 10u);
    // Under the limit 99 every pair is accepted, except those past slot 10 000 (d >= 10.0005).
    int32_t withinSlots = 0;
    for (float d : solved) withinSlots += d < 10.0005f;
    EXPECT_EQ(r.accepted, withinSlots);
    EXPECT_LT(withinSlots, 10);  // the yellow and blue pairs are far from a red-violet standard
    const auto packed = pairsOnDisk(combinationResultPath(), static_cast<std::size_t>(withinSlots) + 1);
    EXPECT_EQ(packed[0].index, 7);
    EXPECT_LT(packed[0].value, 0.01f);
    EXPECT_GT(packed[1].value, 10 * packed[0].value);
    EXPECT_EQ(packed[static_cast<std::size_t>(withinSlots)].index, 0);
    EXPECT_GT(searchControl().LastCounts.shapeEvaluations, 0);
    const auto cached = readBytes(combinationResultPath());
    RunCombinationSearch(solveCurrentDyeSet, {}, false);
    EXPECT_EQ(readBytes(combinationResultPath()), cached);
}


TEST_F(CombinationSearchTest, AnotherProgramsChangeIsSeenAlsoAfterAnotherMaterialWasRead) {
    auto& s = shared();
    s.DyeSetNames[1] = dye(2);
    s.DyeSetNames[2] = dye(5);
    Curve normalised, mixture;
    float before = 0, flag = 0;
    ASSERT_TRUE(SolveNamedDyeSet(normalised, mixture, before, flag));
    // Material 2's files are read through the kept files meanwhile (material 1's are closed),
    // then another program rewrites the levels of dye 5 of material 1 with the bands of dye 7.
    keptDyeFiles().header(2);
    keptDyeFiles().level(2);
    const auto path = dyeLevelPath(1);
    auto bytes = readBytes(path);
    const double substrateKs = test::ksOfReflectance(90);
    int k = 0;
    for (float level : test::fixtureLevels()) {
        DyeLevelRecord record;
        record.concentration = level;
        for (int i = 1; i <= 31; ++i)
            record.reflectance[i] = static_cast<float>(test::reflectanceOfKs(substrateKs + level * test::absorption(6, i)));
        const std::size_t at = static_cast<std::size_t>(5 * 24 + k++) * DyeLevelRecord::Size;
        encodeLevel(record, platform::Bytes(bytes.data() + at, DyeLevelRecord::Size));
    }
    testing::writeBytes(path, bytes);
    float after = 0;
    ASSERT_TRUE(SolveNamedDyeSet(normalised, mixture, after, flag));
    const auto kept = s.RecipeConcentrations;
    detail::solverDyeKeep().enabled = false;
    keptDyeFiles().enabled = false;
    float fresh = 0;
    ASSERT_TRUE(SolveNamedDyeSet(normalised, mixture, fresh, flag));
    detail::solverDyeKeep().enabled = true;
    keptDyeFiles().enabled = true;
    EXPECT_EQ(after, fresh);
    EXPECT_EQ(kept, s.RecipeConcentrations);
    EXPECT_GT(after, 10 * before);  // dye 7's bands no longer make the standard
}

// What a ranking and an AUTO run with the real solver leave behind: the two result files, the
// last solve's recipe, what the lookups left in the buffers, and the colour state.
struct RunOutputs {
    std::vector<uint8_t> scratch, results;
    std::vector<float> concentrations;
    int16_t chosenLevel = 0, illuminant = 0;
    std::string headerName;
    float levelConcentration = 0, whiteX = 0, whiteZ = 0;
    bool tablesLoaded = false;
    bool operator==(const RunOutputs&) const = default;
};

class SearchCachesTest : public CombinationSearchTest {
protected:
    void SetUp() override {
        CombinationSearchTest::SetUp();
        // Sets of two and three dyes, one naming a dye that is not stored and one naming "E".
        const std::vector<std::vector<std::string>> sets = {
            {dye(2), dye(5)}, {dye(1), dye(5), dye(3)}, {dye(2), "Not stored", dye(7)}, {dye(5), "E"},
            {dye(4), dye(9)}, {dye(2), dye(7), dye(5)}, {dye(6), dye(8)},           {dye(5), dye(1)}};
        for (std::size_t m = 0; m < sets.size(); ++m) {
            auto& buffer = listFiles().DyeCodeSetBuffer;
            buffer = DyeCodeSetRecord{};
            for (std::size_t l = 0; l < sets[m].size(); ++l) buffer.Fields[static_cast<long>(l + 1)] = codeSetField(sets[m][l], 1);
            int32_t record = static_cast<int32_t>(m + 1);
            ASSERT_TRUE(DyeCodeSetFile(WriteRecord, record));
        }
        ASSERT_EQ(pick({1, 2, 3, 5, 7, 9}, 2, 3), 35);
        shared().CombinationLimit = 99;
    }
    void TearDown() override {
        detail::solverDyeKeep() = {};
        keptDyeFiles().enabled = true;
        searchControl().PumpEvents = nullptr;
    }
    // Stores the levels of dye record 5 with the bands of fixture dye `as` (0-based).
    static void storeDyeFiveAs(int as) {
        int16_t material = 1;
        const double substrateKs = test::ksOfReflectance(90);
        int k = 0;
        for (float level : test::fixtureLevels()) {
            Curve curve;
            for (int i = 1; i <= 31; ++i)
                curve[i] = static_cast<float>(test::reflectanceOfKs(substrateKs + level * test::absorption(as, i)));
            float concentration = level;
            int32_t record = 5 * 24 + ++k;
            ASSERT_TRUE(DyeLevelFile(WriteRecord, record, curve, concentration, material));
        }
        int32_t unused = 0;
        DyeHeaderFile(RecomputeSummaries, unused, "", material);
    }
    // The ranking and an AUTO run with keeping on or off. `writeAt` > 0: the pump of that number
    // (counted over both searches; the solves pump after every pass of their second stage)
    // stores dye 5 with other bands; 0: the pump does nothing; -1: no pump at all.
    static RunOutputs run(bool keep, int writeAt) {
        storeDyeFiveAs(4);  // as set up
        detail::solverDyeKeep().enabled = keep;
        keptDyeFiles().enabled = keep;
        auto& c = colour::colorimetry();
        c.CurrentIlluminant = 2;  // another illuminant in force before the searches
        colour::loadWeightingTables();
        int pumps = 0;
        searchControl().PumpEvents = nullptr;
        if (writeAt >= 0)
            searchControl().PumpEvents = [&pumps, writeAt] {
                if (++pumps == writeAt) storeDyeFiveAs(6);
            };
        RunOutputs out;
        EXPECT_TRUE(RankCodeSets(solveCurrentDyeSet).ran);
        out.scratch = readBytes(searchScratchPath());

        EXPECT_TRUE(RunCombinationSearch(solveCurrentDyeSet, {}, keep).ran);
        out.results = readBytes(combinationResultPath());

        auto& s = shared();
        for (int r = 1; r <= 9; ++r) out.concentrations.push_back(s.RecipeConcentrations[r]);
        out.chosenLevel = s.ChosenLevels[0];
        out.headerName = dyeDatabase().DyeHeaderBuffer.name;
        out.levelConcentration = dyeDatabase().DyeLevelBuffer.concentration;
        out.illuminant = c.CurrentIlluminant;
        out.tablesLoaded = c.TablesLoaded;
        out.whiteX = c.WhitePointX;
        out.whiteZ = c.WhitePointZ;
        searchControl().PumpEvents = nullptr;
        return out;
    }
};

TEST_F(SearchCachesTest, KeepingGivesTheUncachedOutputsAlsoAcrossAWriteFromAPumpedEvent) {
    const RunOutputs plain = run(false, -1);
    EXPECT_EQ(run(true, -1), plain);
    // Read record by record when events can come through, a block at a time when not.
    EXPECT_EQ(run(false, 0), plain);
    EXPECT_EQ(run(true, 0), plain);
    // The standard's own dyes (records 2 and 5, set 1) rank first with d near 0.
    EXPECT_EQ(le16(plain.scratch, 0), 1);
    EXPECT_LT(leF32(plain.scratch, 2), 0.01f);
    // The run leaves D65 in force, as a solve with its D65 difference does.
    EXPECT_EQ(plain.illuminant, colour::IlluminantD65);
    EXPECT_TRUE(plain.tablesLoaded);

    // Dye 5 rewritten with the bands of another dye from an event pumped during the ranking,
    // and again during the AUTO run: the kept dyes follow the write.
    for (int writeAt : {30, 400}) {
        const RunOutputs written = run(false, writeAt);
        EXPECT_NE(written.scratch == plain.scratch && written.results == plain.results, true) << writeAt;
        EXPECT_EQ(run(true, writeAt), written) << writeAt;
    }
}

TEST_F(SearchCachesTest, EachDyeIsLookedUpOnceWhileTheFilesStayAsTheyWere) {
    // Six picks, 2 to 3 dyes: 15 + 20 combinations naming 30 + 60 dyes.
    storeDyeFiveAs(4);
    detail::solverDyeKeep().lookups = 0;
    RunCombinationSearch(solveCurrentDyeSet, {});
    EXPECT_EQ(detail::solverDyeKeep().lookups, 6);
    detail::solverDyeKeep().enabled = false;
    detail::solverDyeKeep().lookups = 0;
    RunCombinationSearch(solveCurrentDyeSet, {});
    EXPECT_EQ(detail::solverDyeKeep().lookups, 90);
    // A write between runs: each dye once more.
    detail::solverDyeKeep().enabled = true;
    storeDyeFiveAs(4);
    detail::solverDyeKeep().lookups = 0;
    RunCombinationSearch(solveCurrentDyeSet, {});
    EXPECT_EQ(detail::solverDyeKeep().lookups, 6);
    // The same dyes for another standard are looked up again: the level chosen depends on it.
    shared().StandardReflectance = test::mixedReflectance({{2, 0.4}});
    detail::solverDyeKeep().lookups = 0;
    RunCombinationSearch(solveCurrentDyeSet, {});
    EXPECT_EQ(detail::solverDyeKeep().lookups, 6);
}

}  // namespace
}  // namespace tinctor::engine
