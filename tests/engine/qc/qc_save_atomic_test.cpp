// A Save of the quality-control window files the year's batches, the standard and the day's
// log line as one change: killed at random moments (the short write steps included), made to
// fail at each step of its commit, or stopped by a full disk, it leaves the QC files byte for
// byte all as before or all as filed, and the next look at a QC file completes or removes
// what the cut-off change left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "engine/qc/qc_chain.h"
#include "engine/qc/qc_file_change.h"
#include "engine/records/text_record_file.h"
#include "tests/engine/records/file_kill_loop.h"
#include "tests/engine/qc/qc_fixture.h"
#include "tests/support/file_size_limit.h"

namespace tinctor::testing {
namespace {

using engine::QcFileOutcome;

constexpr int16_t Year = 2026;
const std::string LogName = "qc2600030005.dat";  // the log of 5 March 2026

using testing::FileSizeLimit;

struct SaveCase {
    const char* what;
    bool existingChain;  // standard 1 holds batches 1 and 2 (slots 1, 2); else the year is empty
    bool logThere;       // the day's log holds a line and a torn tail already
};

class QcSaveAtomicTest : public QcFilesTest, public ::testing::WithParamInterface<SaveCase> {
protected:
    void SetUp() override {
        for (long s = 1; s <= 1000; ++s) links[s] = 0;
        for (int i = 1; i <= 31; ++i) curve[i] = 40.0f + i;
        const SaveCase& c = GetParam();
        if (c.existingChain) {
            auto standard = standardImage("Navy 12", "Cotton", 4100);
            putLe32(standard, 222, 1);
            putLe32(standard, 226, 2);
            putLe16(standard, 230, 2);
            writeBytes(qc("qc2026.aaa"), joined({standard, standardImage("Other", "", 3000)}));
            auto first = batchImage(3900, "b1", 1);
            putLe32(first, 82, 2);
            writeBytes(qc("qc2026.r41"), joined({first, batchImage(3800, "b2", 2), batchImage(3700, "other", 1)}));
            links[1] = 1;
            links[2] = 2;
        }
        if (c.logThere) writeBytes(qc(LogName), joined({std::vector<uint8_t>(183, 'L'), std::vector<uint8_t>(50, 'T')}));
        // The list: the chain's two batches and a new one in slot 3.
        std::vector<engine::QcBatchRecord> list(engine::ScratchListSlots);
        for (int s = 1; s <= 3; ++s) {
            list[static_cast<std::size_t>(s - 1)].Curve[3] = static_cast<int16_t>(5000 + s);
            list[static_cast<std::size_t>(s - 1)].Name.setText("n" + std::to_string(s));
        }
        ASSERT_TRUE(engine::writeScratchSlots(1, list));
        log.line.Name.setText("Navy 12");
        log.line.Time.setText("10:15");
        log.year = 2026;
        log.month = 3;
        log.day = 5;
        files = {qc("qc2026.aaa"), qc("qc2026.r41"), qc(LogName)};
        before = imagesOf(files);
    }
    void TearDown() override { engine::fileChangeHooks().reset(); }

    QcFileOutcome save() {
        engine::ScratchLinkTable l = links;
        int32_t count = 0;
        engine::QcStandardTexts texts{"Navy 12", "Cotton", {"f1", "", "", ""}};
        return engine::fileQcStandard(Year, 1, texts, curve, false, l, count, nullptr, &log);
    }
    // The next look at the QC files.
    static void nextOpen() {
        int32_t n = 0;
        engine::AccessQcStandard(engine::CountRecords, n, Year);
    }
    std::filesystem::path journal() const { return qc(engine::QcJournalName); }

    engine::ScratchLinkTable links;
    colour::Curve curve;
    engine::QcDayLogLine log;
    std::vector<std::filesystem::path> files;
    FileImages before;
};

// The filed image, checked field by field against what the Save must file.
TEST_P(QcSaveAtomicTest, ASaveFilesTheBatchesTheStandardAndTheLogLineTogether) {
    ASSERT_EQ(save(), QcFileOutcome::Filed);
    EXPECT_FALSE(std::filesystem::exists(journal()));
    const auto batches = readBytes(qc("qc2026.r41"));
    const auto standards = readBytes(qc("qc2026.aaa"));
    const auto day = readBytes(qc(LogName));
    const bool chain = GetParam().existingChain;
    // The new batch follows the year's batches; with a chain, batch 2 (the chain's last) links to it.
    const std::size_t newBatch = chain ? 4 : 3;
    ASSERT_EQ(batches.size(), (chain ? 4u : 3u) * 138u);
    EXPECT_EQ(le16(batches, 138 * (newBatch - 1) + 4), 5003);
    if (chain) {
        EXPECT_EQ(le32(batches, 138 * 1 + 82), 4);  // batch 2's next
        EXPECT_EQ(le16(batches, 138 * 1 + 4), 5002);  // rewritten in place from the list
        EXPECT_EQ(chars(batches, 138 * 2 + 88, 5), "other");  // another standard's batch stays
    }
    EXPECT_EQ(le16(standards, 230), 3);  // batch count
    EXPECT_EQ(le32(standards, 226), static_cast<int32_t>(chain ? 4 : 3));  // last batch
    EXPECT_EQ(chars(standards, 0, 7), "Navy 12");
    // The log line after the last whole line, over the torn tail.
    const std::size_t lines = GetParam().logThere ? 2 : 1;
    ASSERT_EQ(day.size(), lines * 183u);
    EXPECT_EQ(chars(day, (lines - 1) * 183, 7), "Navy 12");
}

TEST_P(QcSaveAtomicTest, ASaveKilledAnywhereLeavesTheQcFilesAllAsBeforeOrAllAsFiled) {
    ASSERT_EQ(save(), QcFileOutcome::Filed);
    const FileImages after = imagesOf(files);
    ASSERT_FALSE(after == before);
    const KillSplit split = killAtRandom([this] { ASSERT_EQ(save(), QcFileOutcome::Filed); }, nextOpen, before, after,
                                         journal(), GetParam().existingChain ? 61001 : 61002);
    EXPECT_GT(split.before, 0);
    EXPECT_GT(split.after, 0);
}

TEST_P(QcSaveAtomicTest, EachStepOfTheCommitFailingInTurnLeavesTheQcFilesAsBefore) {
    int steps = 0;
    engine::fileChangeHooks().beforeStep = [&](engine::ChangeStep, int) {
        ++steps;
        return true;
    };
    ASSERT_EQ(save(), QcFileOutcome::Filed);
    restoreImages(before, journal());
    for (int failing = 0; failing < steps; ++failing) {
        SCOPED_TRACE("failing step " + std::to_string(failing));
        int step = 0;
        engine::ChangeStep kind{};
        engine::fileChangeHooks().beforeStep = [&](engine::ChangeStep s, int) {
            if (step++ == failing) kind = s;
            return step - 1 != failing;
        };
        const QcFileOutcome outcome = save();
        engine::fileChangeHooks().beforeStep = nullptr;
        nextOpen();
        if (kind == engine::ChangeStep::JournalRemove) {
            EXPECT_EQ(outcome, QcFileOutcome::Filed);  // the change counted as made: the next look removes the journal
        } else {
            EXPECT_EQ(outcome, QcFileOutcome::Failed);
            EXPECT_TRUE(imagesOf(files) == before);
        }
        EXPECT_FALSE(std::filesystem::exists(journal()));
        restoreImages(before, journal());
    }
    EXPECT_GT(steps, 4);
}

TEST_P(QcSaveAtomicTest, AFullDiskLeavesTheQcFilesAsBeforeAndTheSaveFails) {
    // Room for the files as they are, not for the journal of the change.
    {
        FileSizeLimit full(1000);
        EXPECT_EQ(save(), QcFileOutcome::Failed);
    }
    nextOpen();
    EXPECT_TRUE(imagesOf(files) == before);
    EXPECT_FALSE(std::filesystem::exists(journal()));
}

INSTANTIATE_TEST_SUITE_P(Saves, QcSaveAtomicTest,
                         ::testing::Values(SaveCase{"chain rewritten and extended, log there", true, true},
                                           SaveCase{"new year, new log", false, false}),
                         [](const auto& info) { return info.param.existingChain ? std::string("ExistingChain") : std::string("NewYear"); });

// A journal left whole in the QC folder is completed by any look at a QC file; one cut short
// is removed and changes nothing.
class QcJournalRecoveryTest : public QcFilesTest {};

TEST_F(QcJournalRecoveryTest, AWholeJournalIsCompletedAndOneCutShortRemovedAtTheNextLook) {
    const auto path = qc("qc2026.aaa");
    writeBytes(path, standardImage("Old"));
    std::vector<engine::JournalEntry> entries = {{engine::JournalEntry::Write, "qc2026.aaa", 0, {'N', 'e', 'w'}},
                                                 {engine::JournalEntry::Length, "qc2600030005.dat", 0, {}}};
    auto image = engine::journalImage(entries);
    // Cut short: discarded.
    writeBytes(qc(engine::QcJournalName), std::vector<uint8_t>(image.begin(), image.end() - 5));
    int32_t n = 0;
    ASSERT_TRUE(engine::AccessQcStandard(engine::CountRecords, n, Year));
    EXPECT_EQ(chars(readBytes(path), 0, 3), "Old");
    EXPECT_FALSE(exists("qc2600030005.dat"));
    EXPECT_FALSE(exists(engine::QcJournalName));
    // Whole: completed, the log made.
    writeBytes(qc(engine::QcJournalName), image);
    ASSERT_TRUE(engine::AccessQcDailyLog(engine::CountRecords, n, 2026, 3, 5));
    EXPECT_EQ(chars(readBytes(path), 0, 3), "New");
    EXPECT_TRUE(exists("qc2600030005.dat"));
    EXPECT_FALSE(exists(engine::QcJournalName));
}

}  // namespace
}  // namespace tinctor::testing
