// A build of the colour library replaces its index and empties its result list as one change:
// killed at random moments of the build (the short write steps of its commit included) or
// made to fail at each step of the commit, it leaves the index and the list byte for byte
// both as before or both as built, and the next look at either completes or removes what a
// cut-off build left.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/library/colour_library.h"
#include "engine/records/file_change_set.h"
#include "engine/records/list_files.h"
#include "tests/engine/records/file_kill_loop.h"
#include "tests/engine/library/library_fixture.h"

namespace tinctor::engine {
namespace {

class LibraryBuildAtomicTest : public testing::LibraryFixture {
protected:
    static constexpr int Year = 2026;

    void SetUp() override {
        LibraryFixture::SetUp();
        for (int k = 0; k < 30; ++k) addJob("A", "2612", job("A" + std::to_string(k), "P", "M", "X", 20 + k, 21 + k));
        addJob("C", "2611", job("C1", "P", "M", "X", 38, 39));
        // The old index (three entries) and the hits of the last search naming them.
        writeIndex(1, {{50, 1, 2, 1, "B", "2501"}, {60, 3, 4, 2, "B", "2501"}, {70, 5, 6, 3, "B", "2501"}});
        listFiles().ResultPair = {2, 0.75f};
        for (int32_t r : {1, 10000}) {
            int32_t at = r, unused = 0;
            ASSERT_TRUE(ResultListFile(WriteRecord, at, 1, unused));
        }
        files = {colourLibraryPath(1), resultListPath(1)};
        before = testing::imagesOf(files);
    }
    void TearDown() override { fileChangeHooks().reset(); }
    static LibraryBuildResult build() {
        int16_t stop = 0;
        return buildColourLibrary(1, 10000, Year, {}, stop);
    }
    static void nextOpen() {
        int32_t n = 0;
        ColourLibraryFile(CountRecords, n, 1);
    }
    std::filesystem::path journal() const { return colourLibraryPath(1).parent_path() / LibraryJournalName; }

    std::vector<std::filesystem::path> files;
    testing::FileImages before;
};

TEST_F(LibraryBuildAtomicTest, ABuildKilledAnywhereLeavesTheIndexAndTheListBothOldOrBothNew) {
    ASSERT_TRUE(build().ok);
    const testing::FileImages after = testing::imagesOf(files);
    // The new pair, checked apart from the build: 31 entries of 21 bytes, every hit emptied.
    const auto& index = *after.at(files[0]);
    const auto& list = *after.at(files[1]);
    ASSERT_EQ(index.size(), 31u * 21u);
    EXPECT_EQ(std::string(index.begin() + 16, index.begin() + 21), "A2612");
    ASSERT_EQ(list.size(), 10000u * 6u);
    EXPECT_TRUE(std::all_of(list.begin(), list.end(), [](uint8_t b) { return b == 0; }));
    const testing::KillSplit split =
        testing::killAtRandom([] { ASSERT_TRUE(build().ok); }, nextOpen, before, after, journal(), 62001);
    EXPECT_GT(split.before, 0);
    EXPECT_GT(split.after, 0);
}

TEST_F(LibraryBuildAtomicTest, EachStepOfTheCommitFailingInTurnLeavesTheOldIndexAndList) {
    int steps = 0;
    fileChangeHooks().beforeStep = [&](ChangeStep, int) {
        ++steps;
        return true;
    };
    ASSERT_TRUE(build().ok);
    testing::restoreImages(before, journal());
    for (int failing = 0; failing < steps; ++failing) {
        SCOPED_TRACE("failing step " + std::to_string(failing));
        int step = 0;
        ChangeStep kind{};
        fileChangeHooks().beforeStep = [&](ChangeStep s, int) {
            if (step++ == failing) kind = s;
            return step - 1 != failing;
        };
        const bool ok = build().ok;
        fileChangeHooks().beforeStep = nullptr;
        nextOpen();
        if (kind != ChangeStep::JournalRemove) {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(testing::imagesOf(files) == before);
        }
        EXPECT_FALSE(std::filesystem::exists(journal()));
        testing::restoreImages(before, journal());
    }
    EXPECT_GT(steps, 4);
}

// While the walk runs (events pass), the index and the list on disk are still the old ones.
TEST_F(LibraryBuildAtomicTest, TheOldIndexAndListStayWhileTheWalkRuns) {
    int checked = 0;
    int16_t stop = 0;
    buildColourLibrary(1, 10000, Year, [&](const LibraryBuildProgress& p) {
        if (p.step != LibraryBuildProgress::Step::MonthFileDone) return;
        ++checked;
        EXPECT_TRUE(testing::imagesOf(files) == before);
    }, stop);
    EXPECT_EQ(checked, 2);
    EXPECT_FALSE(testing::imagesOf(files) == before);
}

}  // namespace
}  // namespace tinctor::engine
