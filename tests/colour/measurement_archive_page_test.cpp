// The page reader of the measurement archive gives what the archive routine gives, number by
// number, across the end of one archive file and the placeholder of the next.
#include "colour/measurement_archive_page.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "colour/measurement_archive.h"
#include "colour/measurement_exchange.h"
#include "platform/record_file.h"
#include "tests/support/temp_root.h"

namespace tinctor::colour {
namespace {

constexpr const char* Root = "D:\\ZQ18VRL";

class ArchivePageTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        measurementExchange().reset();
        std::filesystem::create_directories(archiveIndexPath(Root).parent_path());
    }
    void writeFile(int32_t file, int32_t records) {
        std::vector<uint8_t> bytes(static_cast<std::size_t>(records) * MeasurementRecordBytes, 0);
        for (int32_t r = 1; r <= records; ++r) {
            MeasurementRecord m;
            m[1] = static_cast<int16_t>(file);
            m[2] = static_cast<int16_t>(r % 30000);
            encodeMeasurementRecord(m, platform::Bytes(bytes).subspan((r - 1) * MeasurementRecordBytes, MeasurementRecordBytes));
        }
        testing::writeBytes(archiveFilePath(Root, file), bytes);
    }
    // Reads measurement n through the page and through the archive routine alone: both must
    // answer alike and give the same record (the page's record starts dirty, so a read that
    // leaves it alone shows). Whether the page read it; its record in `fromPage`.
    bool readBothWays(MeasurementArchivePage& page, int32_t n, MeasurementRecord& fromPage) {
        fromPage = MeasurementRecord{};
        fromPage[3] = 77;
        const bool pageRead = page.read(n, fromPage);
        int32_t m = n;
        const bool routineRead = MeasurementArchiveFile(ArchiveRead, m, Root);
        EXPECT_EQ(pageRead, routineRead);
        EXPECT_EQ(fromPage, measurementExchange().ExchangeRecord);
        return pageRead;
    }
};

TEST_F(ArchivePageTest, SameRecordsAsTheArchiveRoutine) {
    testing::writeBytes(archiveIndexPath(Root), std::vector<uint8_t>(2 * ArchiveIndexRecordBytes, ' '));
    writeFile(1, ArchiveFileRecords);
    writeFile(2, 5);
    MeasurementArchivePage page(Root);
    EXPECT_EQ(page.newest(), ArchiveFileRecords + 5);
    // Forward and backward, so that the reader changes its open file both ways.
    for (int32_t n : {0, 1, 2, 39999, 40000, 40001, 40002, 40005, 40006, 39998, 3, -5}) {
        SCOPED_TRACE(n);
        MeasurementRecord fromPage;
        readBothWays(page, n, fromPage);
    }
    MeasurementRecord r;
    EXPECT_TRUE(page.read(40002, r));
    EXPECT_EQ(r[1], 2);
    EXPECT_EQ(r[2], 2);
    EXPECT_FALSE(page.read(40001, r)) << "the placeholder of file 2";
    EXPECT_FALSE(page.read(1, r)) << "the placeholder of file 1";
}

// A page is read in runs of records: every measurement, read newest first as the picker reads
// a page, then oldest first, and jumping about, is the one the archive routine reads alone,
// up to a last record cut short that neither gives.
TEST_F(ArchivePageTest, RecordsReadInRunsAreTheRecordsReadAlone) {
    testing::writeBytes(archiveIndexPath(Root), std::vector<uint8_t>(ArchiveIndexRecordBytes, ' '));
    constexpr int32_t Records = 1300;
    writeFile(1, Records);
    {  // a last record cut short
        std::vector<uint8_t> bytes = testing::readBytes(archiveFilePath(Root, 1));
        bytes.resize(bytes.size() - MeasurementRecordBytes / 2);
        testing::writeBytes(archiveFilePath(Root, 1), bytes);
    }
    std::vector<int32_t> order;
    for (int32_t n = Records + 1; n >= 0; --n) order.push_back(n);
    for (int32_t n = 0; n <= Records + 1; ++n) order.push_back(n);
    for (int32_t n : {700, 5, 1299, 1300, 2, 513, 512, 1024, 1025, 3}) order.push_back(n);
    MeasurementArchivePage page(Root);
    int32_t read = 0;
    for (int32_t n : order) {
        SCOPED_TRACE(n);
        MeasurementRecord fromPage;
        const bool pageRead = readBothWays(page, n, fromPage);
        if (HasFailure()) return;  // one wrong read says it; the rest of 2 600 would repeat it
        if (pageRead) {
            ++read;
            EXPECT_EQ(fromPage[2], n % 30000) << "the record's own number, as written";
        }
    }
    EXPECT_EQ(read, 2 * (Records - 2) + 9) << "records 2..1299 both ways and 9 of the jumps";
}

// Files under other letter cases are the archive's files too: the index and the first archive
// file renamed to upper case give the page reader what they give the archive routine.
TEST_F(ArchivePageTest, FilesUnderUpperCaseNamesAreReadAsTheRoutineReadsThem) {
    testing::writeBytes(archiveIndexPath(Root), std::vector<uint8_t>(2 * ArchiveIndexRecordBytes, ' '));
    writeFile(1, ArchiveFileRecords);
    writeFile(2, 40);
    for (const char* name : {"OPa10.ZQS", "ZQ32A001.ZQS"}) {
        const auto folder = archiveIndexPath(Root).parent_path();
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::filesystem::rename(folder / lower, folder / name);
    }
    MeasurementArchivePage page(Root);
    int32_t next = 0;
    MeasurementArchiveFile(ArchiveNextNumber, next, Root);
    EXPECT_EQ(page.newest(), next - 1);
    EXPECT_EQ(page.newest(), ArchiveFileRecords + 40);
    for (int32_t n : {40040, 40002, 39999, 2, 1, 40001, 40003}) {
        SCOPED_TRACE(n);
        MeasurementRecord fromPage;
        const bool pageRead = readBothWays(page, n, fromPage);
        if (n != 1 && n != 40001) {
            EXPECT_TRUE(pageRead);
            EXPECT_EQ(fromPage[1], n > ArchiveFileRecords ? 2 : 1) << "the file it lies in";
        }
    }
}

TEST_F(ArchivePageTest, AnEmptyArchiveHasNoMeasurementAndGainsNoFile) {
    MeasurementArchivePage page(Root);
    EXPECT_EQ(page.newest(), 0);
    MeasurementRecord r;
    EXPECT_FALSE(page.read(1, r));
    EXPECT_FALSE(std::filesystem::exists(archiveIndexPath(Root)));
    EXPECT_FALSE(std::filesystem::exists(archiveFilePath(Root, 1)));
}

}  // namespace
}  // namespace tinctor::colour
