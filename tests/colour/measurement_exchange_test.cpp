// The exchange file and its record on disk: byte layout, counts, appends, reads past the end,
// deletion, and the lock that the measuring program holds while it answers.
#include "colour/measurement_exchange.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/file_lock.h"
#include "tests/support/temp_root.h"

namespace tinctor::colour {
namespace {

using testing::readBytes;
using testing::writeBytes;

// Each test starts with measurementExchange() reset, since that one shared object holds the record
// buffer through which appends send and reads deliver.
class ExchangeFileTest : public testing::WithTempRoot {
protected:
    void SetUp() override { measurementExchange().reset(); }
    // MeasurementExchangeFile answers through its second argument. Taking n by value and returning
    // it lets a test compare the count, record number or ExchangeFailed in one expression.
    int32_t op(int16_t code, int32_t n = 0) {
        MeasurementExchangeFile(code, n);
        return n;
    }
    MeasurementRecord& buffer() { return measurementExchange().ExchangeRecord; }
};

// The buffer starts as 0xAA, so a byte the encoder skipped would differ from the zeros expected.
// Element e lies at byte 2(e - 1), low byte first, which puts element 40 at byte 78.
TEST(MeasurementRecordLayout, RequestRecordBytes) {
    std::vector<uint8_t> bytes(MeasurementRecordBytes, 0xAA);
    encodeMeasurementRecord(requestRecord(2, 2), bytes);
    std::vector<uint8_t> expected(MeasurementRecordBytes, 0);
    // -999 is 0xFC19 in two's complement, so 0x19 comes first.
    expected[0] = 0x19, expected[1] = 0xFC;   // element 1 = -999
    expected[2] = 0x01;                       // element 2 = 1
    expected[4] = 0x02;                       // element 3 = the mode while Auto is on
    expected[78] = 0x02;                      // element 40 = mode 2
    expected[80] = 0xE7, expected[81] = 0x03; // element 41 = 999
    EXPECT_EQ(bytes, expected);
}

TEST(MeasurementRecordLayout, CurveIsHundredthsHalvesToEvenAndSaturates) {
    Curve curve;
    // 12.125 and 12.375 are exact in binary, so times 100 they are true halves and the rounding
    // rule alone decides: down to the even 1212, up to the even 1238.
    curve[1] = 12.125f;   // 1212.5 -> 1212
    curve[2] = 12.375f;   // 1237.5 -> 1238
    curve[3] = 400.0f;    // beyond the 16-bit field: 32767, not wrapped
    curve[31] = 0.5f;
    MeasurementRecord record;
    record[40] = 7;
    putRecordCurve(record, curve);
    std::vector<uint8_t> bytes(MeasurementRecordBytes, 0);
    encodeMeasurementRecord(record, bytes);
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 1212);
    EXPECT_EQ(bytes[2] | bytes[3] << 8, 1238);
    EXPECT_EQ(bytes[4] | bytes[5] << 8, 32767);
    EXPECT_EQ(bytes[60] | bytes[61] << 8, 50);
    EXPECT_EQ(record[40], 7) << "a curve touches elements 1-31 only";
    // Storing loses the third decimal: 12.375 went to disk as 1238 and comes back as 12.38.
    EXPECT_FLOAT_EQ(recordCurve(record)[2], 12.38f);
}

TEST(MeasurementRecordLayout, ArchiveNumberIsElement40TimesTenThousandPlus41) {
    MeasurementRecord record;
    record[40] = 12;
    record[41] = 345;
    EXPECT_EQ(archiveNumber(record), 120345);
    putArchiveNumber(record, 40002);
    EXPECT_EQ(record[40], 4);
    EXPECT_EQ(record[41], 2);
}

TEST_F(ExchangeFileTest, CountReadAppendDeleteOnDisk) {
    EXPECT_EQ(op(ExchangeCount), 0);
    EXPECT_FALSE(std::filesystem::exists(exchangeFilePath())) << "a count creates nothing";

    buffer() = requestRecord(1);
    EXPECT_EQ(op(ExchangeAppend), 1);
    buffer()[5] = -2;
    EXPECT_EQ(op(ExchangeAppend), 2);
    const auto bytes = readBytes(exchangeFilePath());
    ASSERT_EQ(bytes.size(), 2 * MeasurementRecordBytes);
    // Record 2 starts at byte 82 and its element 5 lies 8 bytes further on. -2 is 0xFFFE, low byte
    // first.
    EXPECT_EQ(bytes[82 + 8], 0xFE);
    EXPECT_EQ(bytes[82 + 9], 0xFF);

    EXPECT_EQ(op(ExchangeRead, 1), 1);
    EXPECT_TRUE(isRequestRecord(buffer()));
    // The buffer had -2 here before the append of record 2, so a 0 shows that the read really
    // refilled it from record 1.
    EXPECT_EQ(buffer()[5], 0);

    // Past the end, or below 1: -999 and a blank buffer, never the previous record.
    for (int32_t n : {0, -1, 3}) {
        // A marker that a refused read has to wipe out; without it a buffer left alone could pass
        // for a blank one.
        buffer()[7] = 77;
        EXPECT_EQ(op(ExchangeRead, n), ExchangeFailed) << n;
        EXPECT_EQ(buffer(), MeasurementRecord{}) << n;
    }
    EXPECT_EQ(op(ExchangeCount), 2);
    op(ExchangeDelete);
    EXPECT_FALSE(std::filesystem::exists(exchangeFilePath()));
    EXPECT_EQ(op(ExchangeCount), 0);
}

TEST_F(ExchangeFileTest, CountsBeyondSixteenBitsAndRoundsHalvesToEven) {
    struct Case {
        int64_t length;
        // In records of 82 bytes these lengths are 0.5, 1.5, 2.5 and 40000, so the halves go to 0,
        // 2 and 2.
        int32_t count;
    } cases[] = {{41, 0}, {123, 2}, {205, 2}, {82 * 40000, 40000}};
    for (const Case& c : cases) {
        writeBytes(exchangeFilePath(), {});
        // resize_file needs an existing file, hence the empty one written first; the growth is
        // filled with zeros.
        std::filesystem::resize_file(exchangeFilePath(), static_cast<uintmax_t>(c.length));
        EXPECT_EQ(op(ExchangeCount), c.count) << c.length;
    }
    // Builds on the last case, which left 40000 records on file, so that case has to stay last.
    buffer() = requestRecord(1);
    EXPECT_EQ(op(ExchangeAppend), 40001) << "no wrap at 32767";
}

TEST_F(ExchangeFileTest, FileHeldByTheMeasuringProgramGivesMinus999) {
    writeBytes(exchangeFilePath(), std::vector<uint8_t>(3 * MeasurementRecordBytes, 0));
    platform::FileLock held(exchangeFilePath(), platform::FileLock::Kind::Exclusive);
    // Without the lock truly held, the failures expected below would have no cause.
    ASSERT_TRUE(held.held());
    EXPECT_EQ(op(ExchangeCount), ExchangeFailed);
    EXPECT_EQ(op(ExchangeRead, 1), ExchangeFailed);
    EXPECT_EQ(measurementExchangeLength(), ExchangeFailed);
    buffer() = requestRecord(1);
    EXPECT_EQ(op(ExchangeAppend), ExchangeFailed);
    EXPECT_EQ(readBytes(exchangeFilePath()).size(), 3 * MeasurementRecordBytes) << "nothing appended";
}

}  // namespace
}  // namespace tinctor::colour
