// The job list of a month: where a page starts, which records its rows show, the colours of
// the difference and colour-number cells, the differences of a row, and the search by colour
// number.
#include "engine/jobs/job_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "colour/colorimetry.h"
#include "engine/jobs/job_archive.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "tests/colour/synthetic_tables.h"
#include "tests/support/cie_reference.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

constexpr const char* Month = "2405";

class JobListTest : public testing::WithTempRoot {
protected:
    JobListTest() {
        shared().reset();
        jobArchive().reset();
        shared().DataRoot = "D:\\ZQ18VRL";
        shared().ArchiveBook.setText("A");
        platform::makeFolders("D:\\ZQ18VRL\\yun");
    }
    ~JobListTest() override {
        shared().reset();
        jobArchive().reset();
        colour::colorimetry().reset();
    }

    // Appends `count` jobs "C1", "C2", ... (or the colour numbers given).
    static void appendJobs(const std::vector<std::string>& colourNumbers) {
        for (const auto& c : colourNumbers) {
            jobArchive().JobBuffer = JobRecord{};
            jobArchive().JobBuffer.ColourNumber = c;
            int32_t record = 0;
            ASSERT_TRUE(JobArchiveFile(2, record, Month));
        }
    }
    static void appendJobs(int count) {
        std::vector<std::string> numbers;
        for (int k = 1; k <= count; ++k) numbers.push_back("C" + std::to_string(k));
        appendJobs(numbers);
    }
};

struct PageCase {
    int32_t count, start, page;
    int32_t first;  // record of row 0 (0: no rows)
    int rows;       // rows filled, counting down by one
};

// Each case as the list is asked for it, including what the paging buttons ask for ("+" on
// the newest page, "-" from the newest page and below the first record).
const PageCase pageCases[] = {
    {100, 0, 24, 100, 24},   // newest page
    {100, 5, 24, 24, 24},    // raised to the page size: 24 down to 1
    {10, 0, 24, 10, 10},     // ten jobs, rows 10-23 empty
    {100, 150, 24, 100, 24}, // beyond the count: the newest page
    {30, 54, 24, 30, 24},    // "+" on the newest page of 30 shows it again
    {30, 6, 24, 24, 24},     // "-" from the newest page of 30
    {10, -14, 24, 10, 10},   // "-" with ten jobs asks for a negative start
    {100, 5, 20, 20, 20},    // page size 20: 20 down to 1, rows 20-23 empty
    {100, 0, 20, 100, 24},   // the rows are always 24, whatever the page size
    {0, 0, 24, 0, 0},        // a month without jobs
};

TEST_F(JobListTest, PagingTableGivesTheRecordsOfEachRow) {
    int32_t made = 0;
    for (const PageCase& c : pageCases) {
        SCOPED_TRACE("count " + std::to_string(c.count) + " start " + std::to_string(c.start) + " page " +
                     std::to_string(c.page));
        if (c.count != made) {
            int32_t unused = 0;
            JobArchiveFile(3, unused, Month);
            appendJobs(c.count);
            made = c.count;
        }
        std::vector<JobListEntry> rows;
        EXPECT_EQ(readJobListPage(Month, c.start, c.page, rows), c.count);
        ASSERT_EQ(static_cast<int>(rows.size()), c.rows);
        for (int r = 0; r < c.rows; ++r) {
            EXPECT_EQ(rows[r].record, c.first - r);
            EXPECT_EQ(rows[r].colourNumber, "C" + std::to_string(c.first - r));
        }
    }
}

// The page is read in one run from one open of the month file: every row is what the archive
// routine gives for that record read on its own, with stored curves, marks and stamps.
TEST_F(JobListTest, PageReadInOneRunEqualsTheRecordsReadOneByOne) {
    tinctor::testing::writeSyntheticTable(16);
    colour::colorimetry().CurrentObserver = 10;
    colour::colorimetry().CurrentIlluminant = 6;
    ASSERT_TRUE(colour::loadWeightingTables());
    for (int k = 1; k <= 30; ++k) {
        JobRecord& j = jobArchive().JobBuffer;
        j = JobRecord{};
        j.ColourNumber = "N" + std::to_string(k);
        j.JobState = k % 2 ? "dyeing" : "done";
        j.DeletionMark = k % 5 == 0 ? "1" : "";
        for (int p = 1; p <= 31; ++p) {
            if (k % 7 != 0) j.StandardReflectance[p] = 10.0f + static_cast<float>((p * 3 + k) % 70);
            if (k % 3 != 0) j.BatchReflectance[p] = 12.0f + static_cast<float>((p * 5 + k) % 60);
        }
        int32_t record = 0;
        ASSERT_TRUE(JobArchiveFile(2, record, Month));
    }
    for (int32_t start : {0, 17, 24}) {
        std::vector<JobListEntry> rows;
        ASSERT_EQ(readJobListPage(Month, start, 24, rows), 30);
        ASSERT_EQ(rows.size(), 24u);
        for (const JobListEntry& row : rows) {
            SCOPED_TRACE(row.record);
            int32_t record = row.record;
            ASSERT_TRUE(JobArchiveFile(1, record, Month));  // read
            const JobListEntry alone = jobListEntry(row.record, jobArchive().JobBuffer);
            EXPECT_EQ(row.colourNumber, alone.colourNumber);
            EXPECT_EQ(row.jobState, alone.jobState);
            EXPECT_EQ(row.marked, alone.marked);
            EXPECT_EQ(row.day + row.hour + row.minute, alone.day + alone.hour + alone.minute);
            EXPECT_EQ(row.hasStandard, alone.hasStandard);
            EXPECT_EQ(row.hasDifference, alone.hasDifference);
            EXPECT_EQ(std::tie(row.red, row.green, row.blue), std::tie(alone.red, alone.green, alone.blue));
            EXPECT_EQ(row.total, alone.total);
            EXPECT_EQ(row.chromaHue, alone.chromaHue);
            EXPECT_EQ(row.lightness, alone.lightness);
        }
    }
}

TEST_F(JobListTest, StartIsKeptWithinTheList) {
    EXPECT_EQ(jobListStart(0, 100, 24), 100);
    EXPECT_EQ(jobListStart(23, 100, 24), 24);
    EXPECT_EQ(jobListStart(24, 100, 24), 24);
    EXPECT_EQ(jobListStart(101, 100, 24), 100);
    EXPECT_EQ(jobListStart(-5, 10, 24), 10);
    EXPECT_EQ(jobListStart(-5, 10, 0), 1);  // whatever the page size, a month's list shows a job
}

TEST_F(JobListTest, DifferenceAndColourNumberTextColoursAtTheirEdges) {
    EXPECT_EQ(differenceTextColour(1.00f, 0.9f, 0.1f), 15);  // exactly 1 is white
    EXPECT_EQ(differenceTextColour(1.01f, 0.9f, 0.5f), 12);  // chroma and hue above lightness
    EXPECT_EQ(differenceTextColour(1.01f, 0.5f, 0.9f), 14);
    EXPECT_EQ(differenceTextColour(1.01f, 0.7f, 0.7f), 14);  // equal parts: yellow
    EXPECT_EQ(colourNumberTextColour(149, 150, 150), 15);    // 449: white text
    EXPECT_EQ(colourNumberTextColour(150, 150, 150), 0);     // 450: black text
}

TEST_F(JobListTest, RowShowsTheStampPartsStateAndMark) {
    JobRecord job;
    job.ColourNumber = "紅 12";
    job.Stamp = "202405171342";
    job.JobState = "waiting for lab dip";
    job.DeletionMark = "1";
    const JobListEntry e = jobListEntry(7, job);
    EXPECT_EQ(e.record, 7);
    EXPECT_EQ(e.colourNumber, "紅 12");
    EXPECT_EQ(e.day, "17");
    EXPECT_EQ(e.hour, "13");
    EXPECT_EQ(e.minute, "42");
    EXPECT_EQ(e.jobState, "waiting for lab dip");
    EXPECT_TRUE(e.marked);
    EXPECT_FALSE(e.hasStandard);  // no standard: the cell keeps its colours
    EXPECT_FALSE(e.hasDifference);
}

// The lightness part is |ΔL*| / (2 SL) with SL of the standard's L*; the CMC weights come
// from the standard alone, so the total is the root of the sum of the squares of the
// lightness part and the chroma-and-hue part.
TEST_F(JobListTest, RowDifferencesSplitIntoLightnessAndChromaHue) {
    testing::writeSyntheticTable(16);
    auto& c = colour::colorimetry();
    c.CurrentObserver = 10;
    c.CurrentIlluminant = 6;
    ASSERT_TRUE(colour::loadWeightingTables());
    JobRecord job;
    for (int p = 1; p <= 31; ++p) {
        job.StandardReflectance[p] = 20.0f + 1.5f * static_cast<float>(p);
        job.BatchReflectance[p] = 17.0f + 1.1f * static_cast<float>(p) + (p > 20 ? 3.0f : 0.0f);
    }
    const JobListEntry e = jobListEntry(1, job);
    ASSERT_TRUE(e.hasStandard);
    ASSERT_TRUE(e.hasDifference);
    // Both colours in double precision from the table's own records (10-degree observer,
    // illuminant code 6), outside the program's conversion.
    auto reference = [](const colour::Curve& curve) {
        const testing::Lab lab = testing::referenceLab(curve, testing::syntheticRecord(4), testing::syntheticRecord(5),
                                                       testing::syntheticRecord(6), testing::syntheticRecord(12),
                                                       testing::allPoints());
        testing::CieReferenceColour c;
        c.L = lab.L;
        c.a = lab.a;
        c.b = lab.b;
        return c;
    };
    const testing::CmcTerms cmc = testing::cmcTerms(reference(job.StandardReflectance), reference(job.BatchReflectance));
    EXPECT_NEAR(e.lightness, cmc.lightness, 1e-3);
    EXPECT_NEAR(e.chromaHue, cmc.chromaHue(), 1e-3);
    EXPECT_NEAR(e.total, cmc.total(), 1e-3);
    EXPECT_GT(e.chromaHue, 0.1f);
    EXPECT_GT(e.lightness, 0.1f);

    job.BatchReflectance = job.StandardReflectance;  // the same colour: no difference
    const JobListEntry same = jobListEntry(1, job);
    EXPECT_NEAR(same.total, 0, 1e-4);
    EXPECT_EQ(differenceTextColour(same.total, same.chromaHue, same.lightness), 15);
}

TEST_F(JobListTest, SearchIsCaseSensitiveAndFindsTheNewestDuplicate) {
    appendJobs({"AB12", "X1", "AB12", "ab13", "Y2"});
    int32_t examined = 0;
    EXPECT_EQ(findJobByColourNumber(Month, "AB12", examined), 3);
    EXPECT_EQ(examined, 3);
    EXPECT_EQ(findJobByColourNumber(Month, "ab12", examined), 0);  // not AB12
    EXPECT_EQ(examined, 1);                                       // every job looked at
    EXPECT_EQ(findJobByColourNumber(Month, "ab13", examined), 4);
    EXPECT_EQ(findJobByColourNumber(Month, "AB1", examined), 0);   // whole numbers only
}

// The search compares the number as the list shows it: control characters read as blanks,
// double-byte numbers, and runs of records far from the newest.
TEST_F(JobListTest, SearchMatchesTheNumberAsTheListShowsIt) {
    std::vector<std::string> numbers(600, "N");
    numbers[0] = "紅12";
    numbers[1] = "A?B";
    appendJobs(numbers);
    // Job 3's number as another program wrote it, with a line feed.
    const auto file = jobFilePath("A", Month);
    auto bytes = testing::readBytes(file);
    const std::string raw = "  A\nB";
    std::copy(raw.begin(), raw.end(), bytes.begin() + 2 * 650);
    testing::writeBytes(file, bytes);
    int32_t examined = 0;
    EXPECT_EQ(findJobByColourNumber(Month, "A B", examined), 3);
    EXPECT_EQ(findJobByColourNumber(Month, "紅12", examined), 1);
    EXPECT_EQ(examined, 1);
    EXPECT_EQ(findJobByColourNumber(Month, "A?B", examined), 2);
    EXPECT_EQ(findJobByColourNumber(Month, "N", examined), 600);
}

// Colour-number fields as other programs may have left them, each searched for a printable
// number: found exactly when the field reads as that number in the list (control bytes NUL,
// LF and CR read as blanks, blanks at both ends trimmed, double-byte text never equal).
TEST_F(JobListTest, SearchComparesEachFieldAsTheListReadsIt) {
    struct Case {
        std::string field;  // the field's first bytes; the rest of the 30 are blanks
        std::string number;
        bool found;
    };
    const std::vector<Case> cases = {
        {"CN999999", "CN999999", true},
        {"   CN999999", "CN999999", true},                        // blanks before it
        {std::string("\0\r\nCN999999\r\n", 13), "CN999999", true},  // control bytes at both ends
        {"CN\r99", "CN 99", true},                                // a line feed read as the blank
        {std::string("CN\0" "99", 5), "CN 99", true},              // so is a NUL
        {"CN 99", "CN 99", true},
        {"CN  99", "CN 99", false},
        {"CN9999990", "CN999999", false},                          // a longer number
        {"XCN999999", "CN999999", false},
        {"CN999999", "CN99999", false},                            // a shorter number
        {"CN99 9999", "CN999999", false},
        {"cn999999", "CN999999", false},                           // letter case counts
        {"\xA4\x40" "CN999999", "CN999999", false},                // a double-byte character before it
        {"CN999999 \xA4", "CN999999", false},                      // a lone lead byte after it
        {std::string(30, '7'), std::string(30, '7'), true},         // the whole field
        {std::string(30, '\0'), "N", false},                       // a field of NULs reads empty
    };
    const auto file = jobFilePath("A", Month);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        std::filesystem::remove(file);
        appendJobs({"ZZ", "ZZ"});
        auto bytes = testing::readBytes(file);
        ASSERT_EQ(bytes.size(), 2u * 650u);
        std::string field = c.field;
        field.resize(30, ' ');
        std::copy(field.begin(), field.end(), bytes.begin() + 650);  // job 2's colour number
        testing::writeBytes(file, bytes);
        int32_t examined = 0;
        EXPECT_EQ(findJobByColourNumber(Month, c.number, examined), c.found ? 2 : 0) << '"' << c.field << '"';
        EXPECT_EQ(examined, c.found ? 2 : 1);
    }
}

TEST_F(JobListTest, SearchOfAMonthWithoutJobsLooksAtNothingAndCreatesNoFile) {
    int32_t examined = 7;
    EXPECT_EQ(findJobByColourNumber("2406", "AB12", examined), 0);
    EXPECT_EQ(examined, 0);
    EXPECT_FALSE(std::filesystem::exists(jobFilePath("A", "2406")));
}

// An interrupted save can leave the first 400 bytes of a fourth job at the end of the month
// file. 2350 bytes / 650 rounds to 4 records; the list shows the three whole jobs only, and
// the next save replaces the tail with a whole record 4.
TEST_F(JobListTest, TornTailOfAMonthIsNotListedAsAJob) {
    appendJobs({"J1", "J2", "J3"});
    const auto file = jobFilePath("A", Month);
    auto bytes = testing::readBytes(file);
    ASSERT_EQ(bytes.size(), 3u * 650u);
    std::vector<uint8_t> torn(bytes.begin(), bytes.begin() + 400);  // half a job's bytes
    const std::string number = "TORN";
    std::copy(number.begin(), number.end(), torn.begin());
    bytes.insert(bytes.end(), torn.begin(), torn.end());
    testing::writeBytes(file, bytes);

    std::vector<JobListEntry> rows;
    EXPECT_EQ(readJobListPage(Month, 0, 24, rows), 3);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].record, 3);
    EXPECT_EQ(rows[0].colourNumber, "J3");
    EXPECT_EQ(rows[2].colourNumber, "J1");
    int32_t examined = 0;
    EXPECT_EQ(findJobByColourNumber(Month, "TORN", examined), 0);
    EXPECT_EQ(examined, 1);  // from record 3 down; the tail is not a record

    appendJobs({"J4"});
    EXPECT_EQ(testing::readBytes(file).size(), 4u * 650u);
    EXPECT_EQ(readJobListPage(Month, 0, 24, rows), 4);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].colourNumber, "J4");
}

}  // namespace
}  // namespace tinctor::engine
