/*
 * Checks the month files that hold archived jobs and correction rounds, both through the two
 * routines that read and write them and directly in the files' bytes. Data travels through shared
 * buffers: a test fills JobBuffer or CorrectionRoundBuffer, calls the routine with an action code,
 * a record number and a month, then looks at the buffer, the number or the file. Code 0 counts, 1
 * reads, 2 writes and 3 deletes the month's file. A write with record 0 appends and hands the new
 * number back in the same variable, so that variable must be set to 0 again before the next
 * append.
 */
#include "engine/jobs/job_archive.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "tests/engine/records/file_bytes.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

using testing::chars;
using testing::FixedClock;
using testing::le16;
using testing::le32;
using testing::leF32;
using testing::readBytes;
using testing::writeBytes;
namespace fs = std::filesystem;

// Each test starts with book A and an existing but empty archive folder. The working state and the
// archive buffers live outside the fixture, so they are reset on both sides of a test to keep its
// book, root and jobs out of the next one.
class JobArchiveTest : public testing::WithTempRoot {
protected:
    // The resets come first because they would otherwise wipe the root and book set below. The
    // folder has to be made here: an append into a root without it fails, as
    // AFailedAppendIsReportedAndKeepsRecordZero shows.
    JobArchiveTest() : clock({2008, 3, 5, 14, 30, 59}) {
        shared().reset();
        jobArchive().reset();
        shared().DataRoot = "D:\\ZQ18VRL";
        shared().ArchiveBook.setText("A");
        platform::makeFolders("D:\\ZQ18VRL\\yun");
    }
    ~JobArchiveTest() override {
        shared().reset();
        jobArchive().reset();
    }
    // Gives the host path of a file that the archive addresses as D:\ZQ18VRL\yun; drive and
    // folders appear in lower case below the temporary root, so expected file names are written in
    // lower case too.
    fs::path yun(const char* name) const { return root.path() / "d" / "zq18vrl" / "yun" / name; }

    // Fills the fields with values that survive storage exactly, so whole records can be compared
    // with ==: reflectances are quarters and halves, which fit in hundredths, and amounts are
    // multiples of 0.125 and 0.5, which are exact in binary. Stamp is left unset because the
    // append supplies it.
    static JobRecord sampleJob(const std::string& colourNumber) {
        JobRecord j;
        j.ColourNumber = colourNumber;
        j.ProductName = "紅 T-shirt";
        j.VatNumber = "V12";
        j.MachineNumber = "M7";
        j.FabricWeight = "250";
        for (int k = 1; k <= 31; ++k) {
            j.StandardReflectance[k] = 10.0f + static_cast<float>(k) / 4.0f;
            j.BatchReflectance[k] = 20.0f + static_cast<float>(k) / 2.0f;
        }
        for (int r = 1; r <= 9; ++r) {
            j.DyeCodes[r] = "DYE" + std::to_string(r);
            j.Amounts[r] = 0.125f * static_cast<float>(r);
            j.SecondAmounts[r] = -0.5f * static_cast<float>(r);
            j.DyeMaterials[r] = static_cast<int16_t>(r + 10);
        }
        j.Verdict = 3;
        j.Material = "cotton";
        j.FreeText = "note";
        for (int s = 1; s <= 10; ++s) j.RoundRecords[s] = 100 * s;
        j.WorkingMode = 2;
        j.JobState = "state";
        j.RecipeSource = "1";
        j.DeletionMark = "";
        return j;
    }

    // Stands at 59 seconds so that a stamp rounded to the minute would end in 1431, while one that
    // drops the seconds ends in 1430.
    FixedClock clock;
};

TEST_F(JobArchiveTest, AppendIntoEmptyMonthWritesTheJobLayoutAndStampsTheMinute) {
    jobArchive().JobBuffer = sampleJob("C-001");
    int32_t record = 0;
    ASSERT_TRUE(JobArchiveFile(2, record, "0803"));
    EXPECT_EQ(record, 1);
    EXPECT_EQ(jobArchive().JobBuffer.Stamp, "200803051430");

    auto b = readBytes(yun("a_yun0803.dat"));
    ASSERT_EQ(b.size(), 650u);
    // Text fields are padded with blanks to their full width: 5 characters and 25 blanks fill the
    // 30 bytes before the product name.
    EXPECT_EQ(chars(b, 0, 30), "C-001" + std::string(25, ' '));
    EXPECT_EQ(chars(b, 30, 11), "\xAC\xF5 T-shirt ");  // code page 950
    EXPECT_EQ(chars(b, 60, 12), "V12         ");
    EXPECT_EQ(chars(b, 72, 3), "M7 ");
    EXPECT_EQ(chars(b, 84, 4), "250 ");
    // Reflectances are 16-bit hundredths of a percent, 31 points in 62 bytes. Point 1 is 10 + 1/4
    // = 10.25, stored as 1025; point 31 lies 30 x 2 = 60 bytes further on and is 10 + 31/4 =
    // 17.75.
    EXPECT_EQ(le16(b, 96), 1025);        // 10.25 % at 400 nm
    EXPECT_EQ(le16(b, 96 + 60), 1775);   // 17.75 % at 700 nm
    EXPECT_EQ(le16(b, 158), 2050);
    EXPECT_EQ(le16(b, 158 + 60), 3550);
    EXPECT_EQ(chars(b, 220, 20), "DYE1" + std::string(16, ' '));
    // Arrays count from 1 in the record but from 0 in the file, so row 9 of the 20-byte dye codes
    // begins 8 x 20 bytes after row 1.
    EXPECT_EQ(chars(b, 220 + 8 * 20, 5), "DYE9 ");
    EXPECT_EQ(leF32(b, 400), 0.125f);
    EXPECT_EQ(leF32(b, 400 + 32), 1.125f);
    EXPECT_EQ(le16(b, 436), 3);
    EXPECT_EQ(chars(b, 438, 12), "200803051430");
    EXPECT_EQ(chars(b, 450, 7), "cotton ");
    EXPECT_EQ(chars(b, 480, 5), "note ");
    EXPECT_EQ(le32(b, 510), 100);
    EXPECT_EQ(le32(b, 510 + 36), 1000);
    EXPECT_EQ(le16(b, 550), 2);
    EXPECT_EQ(chars(b, 552, 6), "state ");
    // The second amounts do not follow the first ones at 400; they come after the job state, so a
    // change to either block must leave the other's offset alone.
    EXPECT_EQ(leF32(b, 592), -0.5f);
    EXPECT_EQ(leF32(b, 592 + 32), -4.5f);
    EXPECT_EQ(chars(b, 628, 1), "1");
    EXPECT_EQ(le16(b, 629), 11);
    EXPECT_EQ(le16(b, 629 + 16), 19);
    EXPECT_EQ(chars(b, 647, 3), "   ");
}

TEST_F(JobArchiveTest, ReadBackGivesTheSameJob) {
    JobRecord job = sampleJob("C-002");
    jobArchive().JobBuffer = job;
    int32_t record = 0;
    ASSERT_TRUE(JobArchiveFile(2, record, "0803"));
    // The sample carries no stamp, so the expected job takes the one the append wrote. Clearing
    // the buffer next makes sure that the comparison sees what came from the file and not what was
    // left in memory.
    job.Stamp = "200803051430";
    jobArchive().JobBuffer = JobRecord{};
    ASSERT_TRUE(JobArchiveFile(1, record, "0803"));
    EXPECT_EQ(jobArchive().JobBuffer, job);
}

TEST_F(JobArchiveTest, RewriteKeepsTheStoredStamp) {
    for (int i = 1; i <= 3; ++i) {
        jobArchive().JobBuffer = sampleJob("J" + std::to_string(i));
        int32_t record = 0;
        ASSERT_TRUE(JobArchiveFile(2, record, "0803"));
        ASSERT_EQ(record, i);
    }
    // With the clock moved to another year, a rewrite that stamped again would show up in the
    // bytes at 438 of the third record.
    clock.set({2009, 12, 31, 23, 59, 0});
    int32_t record = 3;
    ASSERT_TRUE(JobArchiveFile(1, record, "0803"));
    jobArchive().JobBuffer.ProductName = "changed";
    ASSERT_TRUE(JobArchiveFile(2, record, "0803"));
    EXPECT_EQ(record, 3);
    auto b = readBytes(yun("a_yun0803.dat"));
    ASSERT_EQ(b.size(), 3u * 650);
    EXPECT_EQ(chars(b, 2 * 650 + 438, 12), "200803051430");
    EXPECT_EQ(chars(b, 2 * 650 + 30, 8), "changed ");
    EXPECT_EQ(chars(b, 2 * 650, 3), "J3 ");
}

TEST_F(JobArchiveTest, WritesOutsideOneToCountPlusOneAreRefused) {
    jobArchive().JobBuffer = sampleJob("J");
    int32_t record = 0;
    ASSERT_TRUE(JobArchiveFile(2, record, "0803"));
    const auto before = readBytes(yun("a_yun0803.dat"));
    // One job is stored, so 1 rewrites it and 2 appends; 3 is the first number that would leave a
    // gap. Zero is absent from the list because it asks for an append.
    for (int32_t bad : {3, 100, -1, INT32_MIN}) {
        int32_t r = bad;
        EXPECT_FALSE(JobArchiveFile(2, r, "0803")) << bad;
        EXPECT_EQ(r, bad);
        EXPECT_EQ(readBytes(yun("a_yun0803.dat")), before) << bad;
    }
    int32_t next = 2;  // count + 1 is a plain append
    EXPECT_TRUE(JobArchiveFile(2, next, "0803"));
    EXPECT_EQ(fs::file_size(yun("a_yun0803.dat")), 1300u);
}

TEST_F(JobArchiveTest, AFailedAppendIsReportedAndKeepsRecordZero) {
    shared().DataRoot = "D:\\NOWHERE";
    int32_t record = 0;
    EXPECT_FALSE(JobArchiveFile(2, record, "0803"));
    // The number must stay 0 on failure, or a caller would hold the number of a job that was never
    // stored.
    EXPECT_EQ(record, 0);
    EXPECT_FALSE(CorrectionRoundFile(2, record, "0803"));
    EXPECT_EQ(record, 0);
}

TEST_F(JobArchiveTest, LookingAtAMonthWithoutJobsCreatesNoFile) {
    // Starts at a value no empty month can give, so the 0 checked below must have been written by
    // the call.
    int32_t count = 77;
    EXPECT_TRUE(JobArchiveFile(0, count, "0804"));
    EXPECT_EQ(count, 0);
    jobArchive().JobBuffer = sampleJob("held");
    int32_t record = 1;
    EXPECT_TRUE(JobArchiveFile(1, record, "0804"));
    // Reading a record that does not exist succeeds and blanks the buffer, so the job held there
    // before cannot pass for the one asked for.
    EXPECT_EQ(jobArchive().JobBuffer, JobRecord{});
    EXPECT_TRUE(JobArchiveFile(9, record, "0804"));
    EXPECT_TRUE(CorrectionRoundFile(0, count, "0804"));
    EXPECT_FALSE(fs::exists(yun("a_yun0804.dat")));
    EXPECT_FALSE(fs::exists(yun("a_0804.dat")));
}

TEST_F(JobArchiveTest, EmptyFilesAreRemovedByAnyCallAndRefusedWritesLeaveNone) {
    writeBytes(yun("a_yun0805.dat"), {});
    int32_t count = 0;
    EXPECT_TRUE(JobArchiveFile(9, count, "0805"));
    EXPECT_FALSE(fs::exists(yun("a_yun0805.dat")));
    // Record 4 of a month without jobs is beyond count + 1, so the write is refused, and it must
    // not leave behind an empty file made while trying.
    int32_t record = 4;
    EXPECT_FALSE(JobArchiveFile(2, record, "0805"));
    EXPECT_FALSE(fs::exists(yun("a_yun0805.dat")));
}

TEST_F(JobArchiveTest, ReadPastTheEndGivesABlankJob) {
    jobArchive().JobBuffer = sampleJob("J");
    int32_t record = 0;
    ASSERT_TRUE(JobArchiveFile(2, record, "0803"));
    record = 2;
    EXPECT_TRUE(JobArchiveFile(1, record, "0803"));
    EXPECT_EQ(jobArchive().JobBuffer, JobRecord{});
    // The blank job exists only in the buffer: the file keeps its single record of 650 bytes.
    EXPECT_EQ(fs::file_size(yun("a_yun0803.dat")), 650u);
}

TEST_F(JobArchiveTest, APartialTailIsIgnoredOnReadAndAppendsStayWhole) {
    for (int i = 1; i <= 2; ++i) {
        jobArchive().JobBuffer = sampleJob("J" + std::to_string(i));
        int32_t record = 0;
        ASSERT_TRUE(JobArchiveFile(2, record, "0803"));
    }
    auto bytes = readBytes(yun("a_yun0803.dat"));
    auto torn = bytes;
    torn.insert(torn.end(), 100, 'X');  // less than half a record: not counted
    writeBytes(yun("a_yun0803.dat"), torn);
    int32_t count = 0;
    ASSERT_TRUE(JobArchiveFile(0, count, "0803"));
    EXPECT_EQ(count, 2);
    jobArchive().JobBuffer = sampleJob("J3");
    int32_t record = 0;
    ASSERT_TRUE(JobArchiveFile(2, record, "0803"));
    EXPECT_EQ(record, 3);
    auto after = readBytes(yun("a_yun0803.dat"));
    // The third job starts at 2 x 650 = 1300, over the 100 stray bytes. Had it been added at the
    // file's end, it would start at 1400 and every later record would be out of step.
    ASSERT_EQ(after.size(), 3u * 650);
    EXPECT_EQ(chars(after, 1300, 3), "J3 ");

    torn = after;
    torn.insert(torn.end(), 400, 'X');  // more than half: counted, but reads blank
    writeBytes(yun("a_yun0803.dat"), torn);
    // Only 400 of the fourth record's 650 bytes exist, so the read must give a blank job and not a
    // mix of real and missing bytes; the whole record 3 before it stays readable.
    record = 4;
    jobArchive().JobBuffer = sampleJob("held");
    ASSERT_TRUE(JobArchiveFile(1, record, "0803"));
    EXPECT_EQ(jobArchive().JobBuffer, JobRecord{});
    record = 3;
    ASSERT_TRUE(JobArchiveFile(1, record, "0803"));
    EXPECT_EQ(jobArchive().JobBuffer.ColourNumber, "J3");
}

TEST_F(JobArchiveTest, BlankBookFallsBackToTheSavedBookForJobsAndRounds) {
    shared().ArchiveBook.setText(" ");
    shared().ArchiveBookSaved.setText("C");
    jobArchive().JobBuffer = sampleJob("J");
    int32_t record = 0;
    ASSERT_TRUE(JobArchiveFile(2, record, "0803"));
    EXPECT_TRUE(fs::exists(yun("c_yun0803.dat")));
    // The fallback also replaces the current book itself, so later calls keep to the same book.
    EXPECT_EQ(shared().ArchiveBook.text(), "C");

    shared().ArchiveBook.setText("");
    record = 0;
    ASSERT_TRUE(CorrectionRoundFile(2, record, "0803"));
    EXPECT_EQ(record, 1);
    EXPECT_TRUE(fs::exists(yun("c_0803.dat")));
    // A blank letter used as it stands would have produced a file name that begins with a space.
    for (const auto& entry : fs::directory_iterator(yun("")))
        EXPECT_NE(entry.path().filename().string()[0], ' ') << entry.path();
}

// M is replaced by the saved L, which shows both sides of the limit: L is still accepted as a
// book. A mere count is enough to settle the letter.
TEST_F(JobArchiveTest, LettersBeyondLAreNotBooks) {
    shared().ArchiveBook.setText("M");
    shared().ArchiveBookSaved.setText("L");
    int32_t count = 0;
    JobArchiveFile(0, count, "0803");
    EXPECT_EQ(shared().ArchiveBook.text(), "L");
}

TEST_F(JobArchiveTest, RoundAppendWritesTheRoundLayout) {
    // A reference, so the assignments below fill the very buffer that CorrectionRoundFile writes
    // from and reads into.
    auto& round = jobArchive().CorrectionRoundBuffer;
    round.ColourNumber = "C-001";
    for (int k = 1; k <= 31; ++k) round.BatchReflectance[k] = static_cast<float>(k);
    for (int r = 1; r <= 9; ++r) {
        round.DyeCodes[r] = "R" + std::to_string(r);
        round.Amounts[r] = 0.25f * static_cast<float>(r);
        round.Result[r] = 2.0f * static_cast<float>(r);
        round.DyeMaterials[r] = static_cast<int16_t>(r);
    }
    round.FixedFlags = "100000001";
    round.JobRecord = 7;
    round.Mode = 1;
    round.TotalDifference = 1.5f;
    round.DeletionMark = "1";
    int32_t record = 0;
    ASSERT_TRUE(CorrectionRoundFile(2, record, "0803"));
    EXPECT_EQ(record, 1);
    auto b = readBytes(yun("a_0803.dat"));
    ASSERT_EQ(b.size(), 433u);
    EXPECT_EQ(chars(b, 0, 6), "C-001 ");
    EXPECT_EQ(le16(b, 30), 100);
    EXPECT_EQ(le16(b, 30 + 60), 3100);
    EXPECT_EQ(chars(b, 92, 3), "R1 ");
    EXPECT_EQ(chars(b, 92 + 160, 3), "R9 ");
    EXPECT_EQ(leF32(b, 272), 0.25f);
    EXPECT_EQ(leF32(b, 272 + 32), 2.25f);
    EXPECT_EQ(chars(b, 308, 9), "100000001");
    EXPECT_EQ(chars(b, 317, 12), "200803051430");
    EXPECT_EQ(le32(b, 329), 7);
    EXPECT_EQ(leF32(b, 333), 2.0f);
    EXPECT_EQ(leF32(b, 333 + 32), 18.0f);
    // Bytes 369 to 392, and the 15 at the end, belong to no field set above and must be written as
    // blanks, which keeps the record at 433 bytes.
    EXPECT_EQ(chars(b, 369, 24), std::string(24, ' '));
    EXPECT_EQ(le16(b, 393), 1);
    EXPECT_EQ(leF32(b, 395), 1.5f);
    EXPECT_EQ(le16(b, 399), 1);
    EXPECT_EQ(le16(b, 399 + 16), 9);
    EXPECT_EQ(chars(b, 417, 1), "1");
    EXPECT_EQ(chars(b, 418, 15), std::string(15, ' '));

    // The copy is taken after the append so that it includes the stamp. The buffer is then emptied
    // through the reference, and the read has to restore every field.
    auto stored = round;
    round = CorrectionRoundRecord{};
    ASSERT_TRUE(CorrectionRoundFile(1, record, "0803"));
    EXPECT_EQ(round, stored);
}

TEST_F(JobArchiveTest, DeletingTheJobFileLeavesTheRoundFile) {
    int32_t record = 0;
    ASSERT_TRUE(JobArchiveFile(2, record, "0803"));
    record = 0;
    ASSERT_TRUE(CorrectionRoundFile(2, record, "0803"));
    EXPECT_TRUE(JobArchiveFile(3, record, "0803"));
    EXPECT_FALSE(fs::exists(yun("a_yun0803.dat")));
    EXPECT_TRUE(fs::exists(yun("a_0803.dat")));
}

TEST_F(JobArchiveTest, NonFiniteAmountsAreStoredAsZero) {
    jobArchive().JobBuffer.Amounts[1] = std::numeric_limits<float>::quiet_NaN();
    jobArchive().JobBuffer.SecondAmounts[2] = std::numeric_limits<float>::infinity();
    int32_t record = 0;
    ASSERT_TRUE(JobArchiveFile(2, record, "0803"));
    auto b = readBytes(yun("a_yun0803.dat"));
    // Comparing the raw 32 bits proves a plain zero, which a float comparison would not tell from
    // negative zero. The second amount of row 2 lies at 592 + 4 = 596.
    EXPECT_EQ(le32(b, 400), 0);
    EXPECT_EQ(le32(b, 596), 0);
}

TEST_F(JobArchiveTest, AMonthThatNamesAnotherFolderIsRefused) {
    int32_t record = 0;
    // The month becomes part of the file name, so a separator of either kind, backslash or slash,
    // would lead out of the archive folder.
    EXPECT_FALSE(JobArchiveFile(2, record, "..\\..\\x"));
    EXPECT_FALSE(JobArchiveFile(2, record, "08/03"));
    EXPECT_EQ(record, 0);
}

// The month files' folder found alone is the folder of every month file's path: under its
// lower-case name, under another case, and missing.
TEST_F(JobArchiveTest, TheArchiveFolderIsTheMonthFilesFolder) {
    const auto root = platform::hostPath("D:\\ZQ18VRL");
    for (const char* folder : {"yun", "YUN", ""}) {
        SCOPED_TRACE(folder);
        // Both spellings are removed on each pass, including the folder made by the fixture, so
        // that at most the one under test exists.
        std::filesystem::remove_all(root / "yun");
        std::filesystem::remove_all(root / "YUN");
        if (*folder) std::filesystem::create_directories(root / folder);
        EXPECT_EQ(jobArchiveFolder(), jobFilePath("A", "0000").parent_path());
        EXPECT_EQ(jobArchiveFolder(), jobFilePath("L", "2612").parent_path());
        // For a missing folder only the agreement of the two functions is checked; for an existing
        // one the path must also carry the spelling found on disk.
        if (*folder) {
            EXPECT_EQ(jobArchiveFolder(), root / folder);
        }
    }
}

}  // namespace
}  // namespace tinctor::engine
