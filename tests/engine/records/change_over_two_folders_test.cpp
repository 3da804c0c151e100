// A change whose files lie in two folders (a result list and the target it was searched for):
// one journal in the first folder, a pointer to it in the second under the name its readers
// look for. Killed before each step of the commit, the next open (from either folder first)
// finds every file as before or every file as after, and nothing is left beside them; a step
// that fails leaves everything as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/records/file_change_set.h"
#include "engine/records/record_batch.h"
#include "tests/engine/records/file_kill_loop.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

namespace fs = std::filesystem;

class ChangeOverTwoFolders : public testing::WithTempRoot {
protected:
    void SetUp() override {
        lists = root.path() / "c";
        targets = root.path() / "d" / "zq18vrl" / "zqks";
        fs::create_directories(lists);
        fs::create_directories(targets);
        fileChangeHooks().reset();
        fileChangeHooks().flushToDisk = false;
        testing::writeBytes(lists / "swps02.dat", std::vector<uint8_t>(60, 'o'));
        testing::writeBytes(targets / "zqqc10.dat", std::vector<uint8_t>(40, 'o'));
    }
    void TearDown() override { fileChangeHooks().reset(); }

    // Records 1-3 of the list and 1-2 of the target (a third target record past its end).
    void change() const {
        RecordBatch batch("library.jnl");
        batch.alsoIn(targets, "recchange.jnl");
        for (int32_t r = 1; r <= 3; ++r) batch.put(lists / "swps02.dat", r, std::vector<uint8_t>(6, 'n'), std::vector<uint8_t>(6, 0));
        for (int32_t r = 1; r <= 3; ++r) batch.put(targets / "zqqc10.dat", r, std::vector<uint8_t>(20, 'n'), std::vector<uint8_t>(20, ' '));
        EXPECT_TRUE(batch.commit());
    }
    std::vector<fs::path> files() const {
        return {lists / "swps02.dat", targets / "zqqc10.dat", lists / "library.jnl", targets / "recchange.jnl"};
    }
    testing::FileImages imageNow() const { return testing::imagesOf(files()); }

    fs::path lists, targets;
};

TEST_F(ChangeOverTwoFolders, KilledBeforeEachStepTheNextOpenFromEitherFolderFindsAllOldOrAllNew) {
    const testing::FileImages before = imageNow();
    change();
    const testing::FileImages after = imageNow();
    ASSERT_NE(before, after);
    EXPECT_FALSE(after.at(lists / "library.jnl")) << "the journal goes";
    EXPECT_FALSE(after.at(targets / "recchange.jnl")) << "the pointer goes";
    for (const bool targetsFirst : {true, false}) {
        SCOPED_TRACE(targetsFirst ? "the target's folder opened first" : "the list's folder opened first");
        const int steps = testing::killBeforeEachStep(
            [&] { testing::restoreImages(before, lists / "library.jnl"); }, [&] { change(); },
            [&] {
                // The first open of one folder alone already leaves its files whole.
                const fs::path first = targetsFirst ? targets : lists, second = targetsFirst ? lists : targets;
                recoverFileChanges(first, targetsFirst ? "recchange.jnl" : "library.jnl");
                const testing::FileImages half = imageNow();
                const auto same = [&](const testing::FileImages& side, const fs::path& file) {
                    return half.at(file) == side.at(file);
                };
                const bool oldThere = same(before, lists / "swps02.dat") && same(before, targets / "zqqc10.dat");
                const bool newThere = same(after, lists / "swps02.dat") && same(after, targets / "zqqc10.dat");
                recoverFileChanges(second, targetsFirst ? "library.jnl" : "recchange.jnl");
                recoverFileChanges(first, targetsFirst ? "recchange.jnl" : "library.jnl");
                const testing::FileImages now = imageNow();
                if (!oldThere && !newThere) return testing::KillOutcome::Mixed;
                return now == before && oldThere ? testing::KillOutcome::AllBefore
                       : now == after && newThere ? testing::KillOutcome::AllAfter
                                                  : testing::KillOutcome::Mixed;
            });
        // The pointer, the journal and its flush, two file writes, their flush, the journal's
        // removal and the pointer's.
        EXPECT_EQ(steps, 8);
    }
}

TEST_F(ChangeOverTwoFolders, AStepThatFailsLeavesEveryFileAsBeforeAndNothingBeside) {
    const testing::FileImages before = imageNow();
    for (int failing = 0; failing < 6; ++failing) {
        SCOPED_TRACE("step " + std::to_string(failing) + " failing");
        int seen = 0;
        fileChangeHooks().beforeStep = [&](ChangeStep, int) { return seen++ != failing; };
        RecordBatch batch("library.jnl");
        batch.alsoIn(targets, "recchange.jnl");
        batch.put(lists / "swps02.dat", 1, std::vector<uint8_t>(6, 'n'), std::vector<uint8_t>(6, 0));
        batch.put(targets / "zqqc10.dat", 3, std::vector<uint8_t>(20, 'n'), std::vector<uint8_t>(20, ' '));
        EXPECT_FALSE(batch.commit());
        fileChangeHooks().beforeStep = nullptr;
        EXPECT_EQ(imageNow(), before);
    }
}

TEST_F(ChangeOverTwoFolders, AFileInAFolderNotDeclaredRefusesTheChange) {
    const testing::FileImages before = imageNow();
    RecordBatch batch("library.jnl");
    batch.put(lists / "swps02.dat", 1, std::vector<uint8_t>(6, 'n'), std::vector<uint8_t>(6, 0));
    batch.put(targets / "zqqc10.dat", 1, std::vector<uint8_t>(20, 'n'), std::vector<uint8_t>(20, ' '));
    EXPECT_FALSE(batch.commit());
    EXPECT_EQ(imageNow(), before);
}

TEST_F(ChangeOverTwoFolders, AJournalNamesOnlyFoldersOfPlainNamesAndParents) {
    for (const char* good : {"", "..", "../../c", "d/zq18vrl/zqks", "../d"}) EXPECT_TRUE(isRelativeFolder(good)) << good;
    for (const char* bad : {"/etc", "a//b", "a/", "./a", "a/./b"}) EXPECT_FALSE(isRelativeFolder(bad)) << bad;
    // An entry of another folder reads back as written.
    const std::vector<JournalEntry> entries = {{JournalEntry::Write, "swps02.dat", 6, {1, 2, 3}, "../../c"},
                                               {JournalEntry::Length, "zqqc10.dat", 60, {}, ""}};
    std::vector<JournalEntry> read;
    ASSERT_TRUE(parseJournal(journalImage(entries), read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].folder, "../../c");
    EXPECT_EQ(read[0].bytes, entries[0].bytes);
    EXPECT_EQ(read[1].folder, "");
}

}  // namespace
}  // namespace tinctor::engine
