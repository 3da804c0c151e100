// Reading stored measurements: where a number lies, the placeholder of each archive file,
// numbers outside the archive, and that reading never creates a file.
#include "colour/measurement_archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "colour/measurement_exchange.h"
#include "platform/record_file.h"
#include "tests/support/temp_root.h"

namespace tinctor::colour {
namespace {

constexpr const char* Root = "D:\\ZQ18VRL";

class ArchiveTest : public testing::WithTempRoot {
protected:
    void SetUp() override { measurementExchange().reset(); }

    void writeIndex(int32_t files) {
        std::filesystem::create_directories(archiveIndexPath(Root).parent_path());
        platform::RecordFile index(archiveIndexPath(Root), platform::blankText(ArchiveIndexRecordBytes));
        index.write(files, platform::blankText(ArchiveIndexRecordBytes));
    }
    // Record `record` of archive file `file` marked with `tag` in element 1 (the file is
    // filled up to it with zero records).
    void writeMeasurement(int32_t file, int32_t record, int16_t tag) {
        platform::RecordFile f(archiveFilePath(Root, file), std::vector<uint8_t>(MeasurementRecordBytes, 0));
        MeasurementRecord m;
        m[1] = tag;
        m[3] = 1;
        std::vector<uint8_t> bytes(MeasurementRecordBytes);
        encodeMeasurementRecord(m, bytes);
        ASSERT_TRUE(f.write(record, bytes));
    }
    // Reads measurement n; gives element 1 of what was read, or -1 when it was refused.
    int readTag(int32_t n) {
        measurementExchange().ExchangeRecord[1] = 555;  // what a previous read left
        const bool read = MeasurementArchiveFile(ArchiveRead, n, Root);
        if (!read) {
            EXPECT_EQ(measurementExchange().ExchangeRecord, MeasurementRecord{}) << "not blank after refusing " << n;
            return -1;
        }
        return measurementExchange().ExchangeRecord[1];
    }
};

TEST_F(ArchiveTest, NumbersAcrossTwoArchiveFiles) {
    writeIndex(2);
    writeMeasurement(1, 2, 102);
    writeMeasurement(1, 39999, 1399);
    writeMeasurement(1, 40000, 1400);
    writeMeasurement(2, 1, 201);  // the placeholder of file 2 holds junk here on purpose
    writeMeasurement(2, 150, 2150);
    int32_t next = 0;
    ASSERT_TRUE(MeasurementArchiveFile(ArchiveNextNumber, next, Root));
    EXPECT_EQ(next, 40151);

    struct Case {
        int32_t number;
        int tag;
    } cases[] = {
        {2, 102}, {39999, 1399}, {40000, 1400}, {40150, 2150},
        {1, -1}, {40001, -1},              // the placeholders read as no measurement
        {0, -1}, {-5, -1}, {40151, -1},    // outside 1..newest
    };
    for (const Case& c : cases) EXPECT_EQ(readTag(c.number), c.tag) << c.number;
}

TEST_F(ArchiveTest, ReadingAnEmptyArchiveCreatesNothing) {
    int32_t next = 0;
    ASSERT_TRUE(MeasurementArchiveFile(ArchiveNextNumber, next, Root));
    EXPECT_EQ(next, 1);
    EXPECT_EQ(readTag(1), -1);
    EXPECT_EQ(readTag(2), -1);
    EXPECT_TRUE(std::filesystem::is_empty(root.path())) << "the archive belongs to the measuring program";
}

TEST_F(ArchiveTest, ShortArchiveFileReadsBlank) {
    writeIndex(1);
    writeMeasurement(1, 3, 103);
    // 2.73 records count as 3, so measurement 3 lies inside the archive but is cut short.
    std::filesystem::resize_file(archiveFilePath(Root, 1), 2 * MeasurementRecordBytes + 60);
    int32_t next = 0;
    MeasurementArchiveFile(ArchiveNextNumber, next, Root);
    EXPECT_EQ(next, 4);
    EXPECT_EQ(readTag(3), -1) << "a partial record is no measurement";
}

TEST_F(ArchiveTest, FileNumbersNeverWrap) {
    EXPECT_EQ(archiveFilePath(Root, 1).filename(), "zq32a001.zqs");
    EXPECT_EQ(archiveFilePath(Root, 9001).filename(), "zq32a9001.zqs");
    writeIndex(9001);
    writeMeasurement(1, 5, 1005);
    writeMeasurement(9001, 5, 9005);
    EXPECT_EQ(readTag(9000 * 40000 + 5), 9005);
    EXPECT_EQ(readTag(5), 1005);
}

}  // namespace
}  // namespace tinctor::colour
