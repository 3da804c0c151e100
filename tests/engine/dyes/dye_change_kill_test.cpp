// Changes of a material's dye files killed at random moments: an editor save, a compaction of
// 16 dyes spread over the file, a copy and a move into another material, a reorder. After
// every kill the next open finds each material exactly as before or exactly as after the
// change, every dye found by name carries its own header and levels, and the files are
// consistent (see dye_change_harness.h).
#include "engine/dyes/dye_maintenance.h"
#include "engine/dyes/dye_reorder.h"
#include "engine/dyes/dye_store.h"
#include "tests/engine/dyes/dye_change_harness.h"

namespace tinctor::engine::test {
namespace {

class DyeChangeKillTest : public DyeDatabaseTest {
protected:
    void TearDown() override {
        fileChangeHooks().reset();
        DyeDatabaseTest::TearDown();
    }
    // The change run once from `before`: the image it leaves is the "after".
    Materials afterOf(const Materials& before, const std::function<void()>& change) {
        restoreImages(before);
        change();
        std::vector<int16_t> ms;
        for (const auto& [m, f] : before) ms.push_back(m);
        Materials after = imagesOf(ms);
        EXPECT_FALSE(after == before) << "the change changes nothing";
        return after;
    }
    void killAndCheck(const std::vector<int16_t>& materials, const std::function<void()>& change, uint32_t seed) {
        const Materials before = imagesOf(materials);
        const Materials after = afterOf(before, change);
        const KillCounts counts = killRepeatedly(change, before, after, seed);
        // The kills fell before the change counted as made and after.
        EXPECT_GT(counts.before, 0);
        EXPECT_GT(counts.after, 0);
    }
};

TEST_F(DyeChangeKillTest, AnEditorSaveKilledAnywhereLeavesTheDyeAllOldOrAllNew) {
    for (int32_t d = 1; d <= 20; ++d) putTracedDye(1, d, "Dye " + std::to_string(d), d, 3 + d % 6);
    // Dye 7 saved again with 9 other levels and another price, as the editor's save does.
    std::array<DyeLevelRecord, LevelsPerDye> levels{};
    for (int k = 1; k <= 9; ++k) levels[static_cast<std::size_t>(k - 1)] = tracedLevel(700, k);
    DyeHeaderRecord h = header(1, 7);
    h.unitPrice = 99.99f;
    summariseLevels(h, levels, 7);
    killAndCheck({1}, [&] { ASSERT_TRUE(StoreDye(1, 7, h, levels)); }, 51001);
}

TEST_F(DyeChangeKillTest, ACompactionOf16DyesSpreadOverTheFileKilledAnywhereLeavesNoDyeWithAnothersLevels) {
    for (int i = 0; i < 16; ++i) {
        const int32_t d = 3 + i * 26;  // records 3, 29, ... 393
        putTracedDye(1, d, "Spread " + std::to_string(i), 100 + i, 2 + i % 5);
    }
    killAndCheck({1}, [] { ASSERT_TRUE(CompactDyeFiles(1)); }, 51002);
}

class DyeCopyKillTest : public DyeChangeKillTest {
protected:
    void SetUp() override {
        DyeChangeKillTest::SetUp();
        for (int32_t d = 1; d <= 12; ++d) putTracedDye(1, d, "Src " + std::to_string(d), d, 2 + d % 4);
        // The target has dyes with gaps between them, and one name of the source.
        for (int32_t d : {1, 2, 4, 7}) putTracedDye(2, d, "Tgt " + std::to_string(d), 200 + d, 3);
        putTracedDye(2, 9, "Src 5", 5, 2 + 5 % 4);
    }
};

TEST_F(DyeCopyKillTest, ACopyIntoAnotherMaterialKilledAnywhereIsAllOrNothing) {
    killAndCheck({1, 2}, [] {
        int16_t target = 2;
        std::vector<int16_t> list = {0, 3, 5, 8, 11};
        ASSERT_TRUE(CopyDyesToMaterial(target, list, 4, 0));
    }, 51003);
}

TEST_F(DyeCopyKillTest, AMoveIntoAnotherMaterialKilledAnywhereIsAllOrNothingInBothMaterials) {
    killAndCheck({1, 2}, [] {
        int16_t target = 2;
        std::vector<int16_t> list = {0, 3, 5, 8, 11};
        ASSERT_TRUE(CopyDyesToMaterial(target, list, 4, 1));
    }, 51004);
}

TEST_F(DyeChangeKillTest, AReorderKilledAnywhereNeverPairsADyesNameWithAnothersLevels) {
    for (int32_t d = 1; d <= 20; ++d) putTracedDye(1, d, "Dye " + std::to_string(d), d, 1 + d % 7);
    killAndCheck({1}, [] {
        const std::vector<int16_t> slots = {7, 3, 15};
        ASSERT_EQ(ReorderDyesByInsertion(1, slots, 2), ReorderOutcome::Done);
    }, 51005);
}

}  // namespace
}  // namespace tinctor::engine::test
