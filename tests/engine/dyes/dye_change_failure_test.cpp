// Changes of a material's dye files that fail part way: a file-size limit standing for a full
// disk (SIGXFSZ ignored, so the write fails instead of ending the program), and each step of
// the commit made to fail in turn (the journal, every write into the files, whose undoing
// then runs, the flushes). Each leaves the materials byte for byte as before, no journal, and
// reports the failure. Also: a material held by a maintenance operation refuses stores, a
// reorder whose files changed between its read and its write writes nothing, and a journal
// left whole is completed at the next open while one cut short is removed.
#include <signal.h>
#include <sys/resource.h>

#include "engine/dyes/dye_file_generation.h"
#include "engine/dyes/dye_hue_list.h"
#include "engine/dyes/dye_maintenance.h"
#include "engine/dyes/dye_reorder.h"
#include "engine/dyes/dye_store.h"
#include "tests/engine/dyes/dye_change_harness.h"
#include "tests/support/file_size_limit.h"

namespace tinctor::engine::test {
namespace {

using testing::FileSizeLimit;

struct Change {
    const char* what;
    std::vector<int16_t> materials;
    std::function<bool()> run;
    bool writesRecords = true;  // false: only removes files, which a full disk does not stop
};

class DyeChangeFailureTest : public DyeDatabaseTest {
protected:
    void SetUp() override {
        DyeDatabaseTest::SetUp();
        for (int32_t d = 1; d <= 20; ++d) putTracedDye(1, d, "Dye " + std::to_string(d), d, 2 + d % 5);
        for (int32_t d : {2, 5, 9}) putTracedDye(1, d + 30, "Far " + std::to_string(d), 300 + d, 4);
        for (int32_t d : {1, 2, 3, 4, 5, 6, 8}) putTracedDye(2, d, "Tgt " + std::to_string(d), 200 + d, 3);
        std::array<DyeLevelRecord, LevelsPerDye> levels{};
        for (int k = 1; k <= 9; ++k) levels[static_cast<std::size_t>(k - 1)] = tracedLevel(700, k);
        saved = header(1, 7);
        saved.unitPrice = 99.99f;
        summariseLevels(saved, levels, 7);
        savedLevels = levels;
    }
    void TearDown() override {
        fileChangeHooks().reset();
        DyeDatabaseTest::TearDown();
    }
    std::vector<Change> changes() {
        return {
            {"editor save", {1}, [this] { return StoreDye(1, 7, saved, savedLevels); }},
            {"editor delete", {1}, [] { return ClearDyeEntry(1, 39); }},
            {"compaction", {1}, [] { return CompactDyeFiles(1); }},
            {"copy", {1, 2}, [] {
                 int16_t target = 2;
                 std::vector<int16_t> list = {0, 3, 5, 32};
                 return CopyDyesToMaterial(target, list, 3, 0);
             }},
            {"move", {1, 2}, [] {
                 int16_t target = 2;
                 std::vector<int16_t> list = {0, 3, 5, 32};
                 return CopyDyesToMaterial(target, list, 3, 1);
             }},
            {"reorder", {1}, [] {
                 const std::vector<int16_t> slots = {7, 3};
                 return ReorderDyesByInsertion(1, slots, 2) == ReorderOutcome::Done;
             }},
            {"delete of the files", {1}, [] { return DeleteDyeFiles(1); }, false},
        };
    }
    // After a failed change: the next open, then the materials as before and no journal.
    void expectUnchanged(const Materials& before) {
        for (const auto& [m, f] : before) {
            int32_t count = 0;
            int16_t material = m;
            DyeHeaderFile(CountRecords, count, "", material);
        }
        EXPECT_FALSE(std::filesystem::exists(journalPath()));
        for (const auto& [m, f] : before) EXPECT_TRUE(filesOf(m) == f) << "material " << m << " changed";
    }

    DyeHeaderRecord saved;
    std::array<DyeLevelRecord, LevelsPerDye> savedLevels{};
};

TEST_F(DyeChangeFailureTest, AFileSizeLimitStandingForAFullDiskLeavesEveryMaterialAsBefore) {
    // 1 KB: even the journal cannot be written; 8 KB: the journal of a small change fits,
    // the dye's level records lie past the limit.
    for (rlim_t limit : {rlim_t{1024}, rlim_t{8 * 1024}}) {
        for (const Change& c : changes()) {
            if (!c.writesRecords) continue;
            SCOPED_TRACE(std::string(c.what) + ", limit " + std::to_string(limit));
            const Materials before = imagesOf(c.materials);
            bool ok = true;
            {
                FileSizeLimit full(limit);
                ok = c.run();
            }
            EXPECT_FALSE(ok);
            expectUnchanged(before);
        }
    }
}

TEST_F(DyeChangeFailureTest, EachStepOfTheCommitFailingInTurnLeavesEveryMaterialAsBefore) {
    for (const Change& c : changes()) {
        const Materials before = imagesOf(c.materials);
        // How many steps the change has before its journal is removed.
        int steps = 0;
        fileChangeHooks().beforeStep = [&](ChangeStep s, int) {
            if (s != ChangeStep::JournalRemove) ++steps;
            return true;
        };
        ASSERT_TRUE(c.run()) << c.what;
        fileChangeHooks().beforeStep = nullptr;
        ASSERT_FALSE(imagesOf(c.materials) == before) << c.what;
        ASSERT_GE(steps, 3) << c.what;
        for (int failing = 0; failing < steps; ++failing) {
            SCOPED_TRACE(std::string(c.what) + ", step " + std::to_string(failing) + " fails");
            restoreImages(before);
            int step = 0;
            ChangeStep failed{};
            fileChangeHooks().beforeStep = [&](ChangeStep s, int) {
                if (step++ != failing) return true;
                failed = s;
                return false;
            };
            const bool ok = c.run();
            fileChangeHooks().beforeStep = nullptr;
            if (failed == ChangeStep::FileRemove && failing > 0) {
                // A removal cannot be taken back: the journal stays and the next open
                // completes the change (both files gone).
                EXPECT_FALSE(ok);
                continue;
            }
            EXPECT_FALSE(ok);
            expectUnchanged(before);
        }
        restoreImages(before);
    }
}

TEST_F(DyeChangeFailureTest, AJournalLeftWholeIsCompletedAtTheNextOpenAndOneCutShortIsRemoved) {
    const Materials before = imagesOf({1});
    // The change counts as made once its journal is whole: a process stopped right before
    // removing it leaves the journal, which the next open completes.
    fileChangeHooks().beforeStep = [](ChangeStep s, int index) { return !(s == ChangeStep::FileWrite && index == 0); };
    // With the first write failing the change is undone...
    EXPECT_FALSE(StoreDye(1, 7, saved, savedLevels));
    fileChangeHooks().beforeStep = nullptr;
    expectUnchanged(before);
    // ...and a journal written whole by hand (as a killed change leaves it) is completed.
    ASSERT_TRUE(StoreDye(1, 7, saved, savedLevels));
    const Materials after = imagesOf({1});
    restoreImages(before);
    std::vector<JournalEntry> entries = {
        {JournalEntry::Write, "vrla001.dat", 6 * 348, std::vector<uint8_t>(after.at(1).headers.begin() + 6 * 348, after.at(1).headers.begin() + 7 * 348)},
        {JournalEntry::Write, "vrlb001.dat", (7 * 24) * 66, std::vector<uint8_t>(after.at(1).levels.begin() + 7 * 24 * 66, after.at(1).levels.begin() + 8 * 24 * 66)},
    };
    std::vector<uint8_t> journal = journalImage(entries);
    testing::writeBytes(journalPath(), journal);
    int32_t record = 0;
    int16_t m = 1;
    ASSERT_TRUE(DyeHeaderFile(FindByName, record, "Dye 7", m));
    EXPECT_EQ(record, 7);
    EXPECT_EQ(dyeDatabase().DyeHeaderBuffer.unitPrice, 99.99f);
    EXPECT_FALSE(std::filesystem::exists(journalPath()));
    EXPECT_TRUE(filesOf(1) == after.at(1));
    // Cut short by one byte anywhere: removed unread, the files as they are.
    restoreImages(before);
    for (std::size_t cut : {std::size_t{3}, journal.size() / 2, journal.size() - 1}) {
        testing::writeBytes(journalPath(), std::vector<uint8_t>(journal.begin(), journal.begin() + static_cast<long>(cut)));
        DyeHeaderFile(FindByName, record, "Dye 7", m);
        EXPECT_EQ(dyeDatabase().DyeHeaderBuffer.unitPrice, 7.5f) << cut;
        EXPECT_FALSE(std::filesystem::exists(journalPath()));
        EXPECT_TRUE(filesOf(1) == before.at(1)) << cut;
    }
    // A journal naming a file outside the folder is never followed.
    entries[0].name = "../vrla001.dat";
    EXPECT_FALSE(parseJournal(journalImage(entries), entries));
}

// The dye table's rows and list read both files after one look for the folder's journal: a
// change left whole is completed before either file is read, so neither shows the material
// half changed (the header new and the levels old).
TEST_F(DyeChangeFailureTest, TheHueListAndItsRowsReadAMaterialWhoseChangeWasLeftWholeAsChanged) {
    const Materials before = imagesOf({1});
    const std::vector<int16_t> dyes = {6, 7, 8};
    const std::vector<DyeRowData> beforeRows = readDyeRows(1, dyes, true);
    ASSERT_TRUE(StoreDye(1, 7, saved, savedLevels));
    const Materials after = imagesOf({1});
    const std::vector<DyeRowData> changedRows = readDyeRows(1, dyes, true);
    DyeHueList changedList;
    buildDyeHueList(1, DyesPerMaterial, changedList);
    ASSERT_FALSE(beforeRows[1].curve == changedRows[1].curve);  // the change shows in dye 7's row
    const std::vector<uint8_t> journal = journalImage({
        {JournalEntry::Write, "vrla001.dat", 6 * 348, std::vector<uint8_t>(after.at(1).headers.begin() + 6 * 348, after.at(1).headers.begin() + 7 * 348)},
        {JournalEntry::Write, "vrlb001.dat", (7 * 24) * 66, std::vector<uint8_t>(after.at(1).levels.begin() + 7 * 24 * 66, after.at(1).levels.begin() + 8 * 24 * 66)},
    });
    for (const bool rows : {true, false}) {
        SCOPED_TRACE(rows ? "rows" : "list");
        restoreImages(before);
        ASSERT_FALSE(filesOf(1) == after.at(1));
        testing::writeBytes(journalPath(), journal);
        if (rows) {
            const std::vector<DyeRowData> read = readDyeRows(1, dyes, true);
            ASSERT_EQ(read.size(), changedRows.size());
            for (std::size_t i = 0; i < read.size(); ++i) {
                EXPECT_EQ(read[i].name, changedRows[i].name);
                EXPECT_EQ(read[i].curve, changedRows[i].curve);
                EXPECT_EQ(read[i].concentration, changedRows[i].concentration);
            }
        } else {
            DyeHueList list;
            buildDyeHueList(1, DyesPerMaterial, list);
            EXPECT_EQ(list.listedDyes, changedList.listedDyes);
            EXPECT_EQ(list.recordHues, changedList.recordHues);
        }
        EXPECT_FALSE(std::filesystem::exists(journalPath()));
        EXPECT_TRUE(filesOf(1) == after.at(1));
    }
}

TEST_F(DyeChangeFailureTest, StoresToAMaterialHeldByAMaintenanceOperationAreRefused) {
    const Materials before = imagesOf({1, 2});
    {
        DyeFilesBusy reorder{1};
        ASSERT_TRUE(reorder.held());
        EXPECT_FALSE(StoreDye(1, 7, saved, savedLevels));
        EXPECT_FALSE(ClearDyeEntry(1, 4));
        int32_t record = 3;
        int16_t m = 1;
        dyeDatabase().DyeHeaderBuffer = header(1, 3);
        EXPECT_FALSE(DyeHeaderFile(WriteRecord, record, "", m));
        colour::Curve curve = flatCurve(40);
        float c = 1;
        record = 3 * 24 + 1;
        EXPECT_FALSE(DyeLevelFile(WriteRecord, record, curve, c, m));
        EXPECT_FALSE(CompactDyeFiles(1));
        int16_t target = 1;
        std::vector<int16_t> list = {0, 1};
        m = 2;
        shared().CurrentMaterial = 2;
        EXPECT_FALSE(CopyDyesToMaterial(target, list, 1, 0));  // into the held material
        shared().CurrentMaterial = 1;
        const std::vector<int16_t> slots = {7};
        EXPECT_EQ(ReorderDyesByInsertion(1, slots, 1), ReorderOutcome::Busy);
        EXPECT_TRUE(imagesOf({1, 2}) == before);
        // The editor's working copy (records 1-24, no dye's) stays open, and so do other materials.
        record = 5;
        EXPECT_TRUE(DyeLevelFile(WriteRecord, record, curve, c, m = 1));
        EXPECT_TRUE(StoreDye(2, 3, header(2, 3), {}));
    }
    EXPECT_TRUE(StoreDye(1, 7, saved, savedLevels));
}

TEST_F(DyeChangeFailureTest, AReorderWhoseFilesChangedBetweenItsReadAndItsWriteWritesNothing) {
    const std::vector<int16_t> slots = {7, 3};
    bool stored = false;
    const Materials before = imagesOf({1, 2});
    // A store into another material, let through by the reorder's progress, moves the
    // generation: the reorder's early image is not written.
    const ReorderOutcome outcome = ReorderDyesByInsertion(1, slots, 2, [&](int32_t, int32_t level) {
        if (level == 1 && !stored) stored = StoreDye(2, 3, header(2, 3), {});
    });
    EXPECT_TRUE(stored);
    EXPECT_EQ(outcome, ReorderOutcome::ChangedMeanwhile);
    EXPECT_TRUE(filesOf(1) == before.at(1));
}

}  // namespace
}  // namespace tinctor::engine::test
