// Saving a job with its correction round: the slot a new round takes, the job number taken
// when the job is written, the round linked both ways, and refusals that write nothing.
#include "engine/jobs/job_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/jobs/job_archive.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "tests/engine/records/file_bytes.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

using testing::le32;
using testing::readBytes;
namespace fs = std::filesystem;

constexpr const char* Month = "2405";

platform::Bounded<int32_t, 1, 10> slotsOf(std::initializer_list<int32_t> taken) {
    platform::Bounded<int32_t, 1, 10> slots;
    int k = 1;
    for (int32_t r : taken) slots[k++] = r;
    return slots;
}

TEST(RoundSlot, FirstFreeSlotElseTheSelectedRoundElseTen) {
    struct Case {
        platform::Bounded<int32_t, 1, 10> slots;
        int current, slot;
    };
    const Case cases[] = {
        {slotsOf({}), 0, 1},
        {slotsOf({5, 9}), 2, 3},
        {slotsOf({5, 0, 9}), 0, 2},  // a freed slot in the middle is taken first
        {slotsOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 0, 10},
        {slotsOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 4, 4},
        {slotsOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 11, 10},
    };
    for (const Case& c : cases) EXPECT_EQ(roundSlot(c.slots, c.current), c.slot);
}

class JobSaveTest : public testing::WithTempRoot {
protected:
    JobSaveTest() {
        shared().reset();
        jobArchive().reset();
        shared().DataRoot = "D:\\ZQ18VRL";
        shared().ArchiveBook.setText("C");
        platform::makeFolders("D:\\ZQ18VRL\\yun");
    }
    ~JobSaveTest() override {
        shared().reset();
        jobArchive().reset();
    }
    static JobRecord job(const std::string& colourNumber) {
        JobRecord j;
        j.ColourNumber = colourNumber;
        j.StandardReflectance[3] = 40;
        j.Stamp = "202405171342";
        return j;
    }
    static CorrectionRoundRecord round(float total) {
        CorrectionRoundRecord r;
        r.ColourNumber = "R";
        r.TotalDifference = total;
        return r;
    }
    static std::uintmax_t size(const fs::path& p) { return fs::exists(p) ? fs::file_size(p) : 0; }
    // After the constructor, which sets the data root the paths lie under.
    fs::path jobsFile() const { return jobFilePath("C", Month); }
    fs::path roundsFile() const { return roundFilePath("C", Month); }
};

TEST_F(JobSaveTest, NewJobWithRoundLinksBothWays) {
    testing::FixedClock clock({2024, 5, 17, 13, 42, 0});
    const CorrectionRoundRecord r = round(1.5f);
    const JobSaveResult saved = saveJobWithRound(Month, 0, job("A1"), &r, 1);
    ASSERT_TRUE(saved.saved);
    EXPECT_EQ(saved.jobRecord, 1);
    EXPECT_EQ(saved.roundRecord, 1);
    const auto jobBytes = readBytes(jobsFile());
    const auto roundBytes = readBytes(roundsFile());
    ASSERT_EQ(jobBytes.size(), 650u);
    ASSERT_EQ(roundBytes.size(), 433u);
    EXPECT_EQ(le32(jobBytes, 510), 1);       // slot 1 holds round 1
    EXPECT_EQ(le32(jobBytes, 514), 0);
    EXPECT_EQ(le32(roundBytes, 329), 1);     // the round names job 1
    EXPECT_EQ(testing::chars(roundBytes, 317, 12), "202405171342");
    EXPECT_EQ(testing::chars(jobBytes, 438, 12), "202405171342");
}

TEST_F(JobSaveTest, NewJobNumberIsTakenWhenItIsWritten) {
    ASSERT_TRUE(saveJobWithRound(Month, 0, job("A1"), nullptr, 0).saved);
    // Another window appends a job after this one was started.
    jobArchive().JobBuffer = job("OTHER");
    int32_t appended = 0;
    ASSERT_TRUE(JobArchiveFile(2, appended, Month));
    ASSERT_EQ(appended, 2);
    const CorrectionRoundRecord r = round(2);
    const JobSaveResult saved = saveJobWithRound(Month, 0, job("A3"), &r, 1);
    ASSERT_TRUE(saved.saved);
    EXPECT_EQ(saved.jobRecord, 3);
    int32_t record = 2;
    ASSERT_TRUE(JobArchiveFile(1, record, Month));
    EXPECT_EQ(jobArchive().JobBuffer.ColourNumber, "OTHER");
    EXPECT_EQ(le32(readBytes(roundsFile()), 329), 3);
}

TEST_F(JobSaveTest, ResavedJobKeepsItsRecordAndAddsTheRoundToItsSlot) {
    ASSERT_TRUE(saveJobWithRound(Month, 0, job("A1"), nullptr, 0).saved);
    ASSERT_TRUE(saveJobWithRound(Month, 0, job("A2"), nullptr, 0).saved);
    JobRecord loaded = job("A1");
    loaded.RoundRecords[1] = 0;
    loaded.RoundRecords[2] = 0;
    const CorrectionRoundRecord r = round(0.7f);
    const JobSaveResult saved = saveJobWithRound(Month, 1, loaded, &r, 1);
    ASSERT_TRUE(saved.saved);
    EXPECT_EQ(saved.jobRecord, 1);
    EXPECT_EQ(size(jobsFile()), 2 * 650u);
    int32_t record = 1;
    ASSERT_TRUE(JobArchiveFile(1, record, Month));
    EXPECT_EQ(jobArchive().JobBuffer.RoundRecords[1], 1);
}

TEST_F(JobSaveTest, RefusedSaveWritesNeitherFile) {
    ASSERT_TRUE(saveJobWithRound(Month, 0, job("A1"), nullptr, 0).saved);
    const auto jobSize = size(jobsFile()), roundSize = size(roundsFile());
    const CorrectionRoundRecord r = round(1);
    EXPECT_FALSE(saveJobWithRound(Month, 3, job("gap"), &r, 1).saved);  // beyond count + 1
    EXPECT_FALSE(saveJobWithRound(Month, 1, job("slot"), &r, 11).saved);
    EXPECT_FALSE(saveJobWithRound(Month, -1, job("neg"), &r, 1).saved);
    EXPECT_FALSE(saveJobWithRound("24/05", 0, job("path"), &r, 1).saved);  // a month id names no folder
    EXPECT_EQ(size(jobsFile()), jobSize);
    EXPECT_EQ(size(roundsFile()), roundSize);
}

TEST_F(JobSaveTest, FailedRoundAppendLeavesTheJobUnwritten) {
    ASSERT_TRUE(saveJobWithRound(Month, 0, job("A1"), nullptr, 0).saved);
    fs::create_directories(roundsFile());  // the round file cannot be written
    const CorrectionRoundRecord r = round(1);
    EXPECT_FALSE(saveJobWithRound(Month, 0, job("A2"), &r, 1).saved);
    EXPECT_EQ(size(jobsFile()), 650u);
}

// A job with a filed round, as the main window files it after a dyeing in adjust mode: its
// recipe to dye next in the first amounts, the amounts dyed in the second, the dyed curve.
JobRecord dyedJob() {
    JobRecord j;
    j.ColourNumber = "BR-001";
    j.StandardReflectance[3] = 40;
    j.BatchReflectance[3] = 43;
    j.WorkingMode = 1;
    j.Verdict = 3;
    j.RecipeSource = "0";
    const char* codes[3] = {"Yellow", "Red", "Blue"};
    const float next[3] = {1.4f, 0.38f, 0.094f}, dyed[3] = {1.2f, 0.35f, 0.08f};
    for (int d = 1; d <= 3; ++d) {
        j.DyeCodes[d] = codes[d - 1];
        j.Amounts[d] = next[d - 1];
        j.SecondAmounts[d] = dyed[d - 1];
        j.DyeMaterials[d] = 1;
    }
    return j;
}

// A job reloaded and saved without a dyed sample, as the screen gives it: a vat number typed,
// another standard, no dyed curve, no slots, no second amounts, the recipe's rows in another
// order. Written over its record, it keeps its round, standard and last dyeing; the vat number
// and the recipe to dye next are what was given.
TEST_F(JobSaveTest, ASaveOverAJobWithRoundsKeepsItsHistory) {
    const CorrectionRoundRecord r = round(1.43f);
    ASSERT_TRUE(saveJobWithRound(Month, 0, dyedJob(), &r, 1).saved);
    JobRecord screen;
    screen.ColourNumber = "BR-001";
    screen.VatNumber = "V-77";
    screen.StandardReflectance[3] = 41;
    screen.WorkingMode = 2;
    screen.DyeCodes[1] = "Blue";
    screen.Amounts[1] = 0.1f;
    screen.DyeCodes[2] = "Yellow";
    screen.Amounts[2] = 1.5f;
    ASSERT_TRUE(saveJobWithRound(Month, 1, screen, nullptr, 0).saved);
    int32_t record = 1;
    ASSERT_TRUE(JobArchiveFile(1, record, Month));
    const JobRecord& filed = jobArchive().JobBuffer;
    EXPECT_EQ(filed.VatNumber, "V-77");
    EXPECT_EQ(filed.RoundRecords[1], 1);
    EXPECT_EQ(filed.StandardReflectance[3], 40);
    EXPECT_EQ(filed.BatchReflectance[3], 43);
    EXPECT_EQ(filed.WorkingMode, 1);
    EXPECT_EQ(filed.Verdict, 3);
    // The recipe to dye next as given; the amounts dyed with their dyes: Blue 0.08 in row 1,
    // Yellow 1.2 in row 2, and Red, dyed but left out, in the first free row with nothing to dye.
    EXPECT_EQ(filed.DyeCodes[1], "Blue");
    EXPECT_FLOAT_EQ(filed.Amounts[1], 0.1f);
    EXPECT_FLOAT_EQ(filed.SecondAmounts[1], 0.08f);
    EXPECT_EQ(filed.DyeCodes[2], "Yellow");
    EXPECT_FLOAT_EQ(filed.Amounts[2], 1.5f);
    EXPECT_FLOAT_EQ(filed.SecondAmounts[2], 1.2f);
    EXPECT_EQ(filed.DyeCodes[3], "Red");
    EXPECT_FLOAT_EQ(filed.Amounts[3], 0);
    EXPECT_FLOAT_EQ(filed.SecondAmounts[3], 0.35f);
    EXPECT_EQ(filed.DyeMaterials[3], 1);

    // With a round, the new dyeing is the job's and the round takes the next slot; the standard
    // stays the one the rounds were judged against.
    screen.BatchReflectance[3] = 45;
    const CorrectionRoundRecord second = round(0.6f);
    const JobSaveResult saved = saveJobWithRound(Month, 1, screen, &second, 1);
    ASSERT_TRUE(saved.saved);
    record = 1;
    ASSERT_TRUE(JobArchiveFile(1, record, Month));
    EXPECT_EQ(jobArchive().JobBuffer.RoundRecords[1], 1);
    EXPECT_EQ(jobArchive().JobBuffer.RoundRecords[2], 2);
    EXPECT_EQ(jobArchive().JobBuffer.StandardReflectance[3], 40);
    EXPECT_EQ(jobArchive().JobBuffer.BatchReflectance[3], 45);
}

// Nine rows of another recipe leave the dyes dyed no row: nothing is written. A job without
// rounds is written as given, its standard included; the MI list's replacing write keeps the
// history as SAVE does.
TEST_F(JobSaveTest, AJobsHistoryThatFindsNoRowIsNotWrittenAndAJobWithoutRoundsIsWrittenAsGiven) {
    const CorrectionRoundRecord r = round(1.43f);
    ASSERT_TRUE(saveJobWithRound(Month, 0, dyedJob(), &r, 1).saved);
    JobRecord full;
    full.ColourNumber = "BR-001";
    for (int d = 1; d <= 9; ++d) {
        full.DyeCodes[d] = "Other " + std::to_string(d);
        full.Amounts[d] = 0.1f;
    }
    const auto before = readBytes(jobsFile());
    EXPECT_FALSE(saveJobWithRound(Month, 1, full, nullptr, 0).saved);
    EXPECT_EQ(readBytes(jobsFile()), before);

    std::vector<JobFiling> nine = {{1, full}};
    EXPECT_FALSE(fileJobs(Month, nine));
    EXPECT_EQ(readBytes(jobsFile()), before);

    // Six other dyes leave rows 7-9 to the three dyed, in their filed order.
    std::vector<JobFiling> lines = {{1, full}};
    for (int d = 7; d <= 9; ++d) {
        lines[0].job.DyeCodes[d].clear();
        lines[0].job.Amounts[d] = 0;
    }
    lines[0].job.StandardReflectance[3] = 41;
    ASSERT_TRUE(fileJobs(Month, lines));
    int32_t record = 1;
    ASSERT_TRUE(JobArchiveFile(1, record, Month));
    const JobRecord& filed = jobArchive().JobBuffer;
    EXPECT_EQ(filed.RoundRecords[1], 1);
    EXPECT_EQ(filed.StandardReflectance[3], 40);
    EXPECT_EQ(filed.DyeCodes[7], "Yellow");
    EXPECT_FLOAT_EQ(filed.SecondAmounts[7], 1.2f);
    EXPECT_EQ(filed.DyeCodes[9], "Blue");
    EXPECT_FLOAT_EQ(filed.SecondAmounts[9], 0.08f);

    JobRecord fresh = job("A2");
    ASSERT_TRUE(saveJobWithRound(Month, 0, fresh, nullptr, 0).saved);
    fresh.StandardReflectance[3] = 55;
    ASSERT_TRUE(saveJobWithRound(Month, 2, fresh, nullptr, 0).saved);
    record = 2;
    ASSERT_TRUE(JobArchiveFile(1, record, Month));
    EXPECT_EQ(jobArchive().JobBuffer.StandardReflectance[3], 55);
}

}  // namespace
}  // namespace tinctor::engine
