// Saving a job with its correction round: the slot a new round takes, the job number taken
// when the job is written, the round linked both ways, and refusals that write nothing.
#include "engine/jobs/job_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>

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

}  // namespace
}  // namespace tinctor::engine
