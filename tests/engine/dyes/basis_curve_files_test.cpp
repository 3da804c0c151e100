// The basis-curve and stored-sample tables: minimum sizes, records kept when a short file is
// brought to size, writes past the end, record 0, and failures reported to the caller.
#include "engine/dyes/basis_curve_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "colour/measurement_exchange.h"
#include "tests/engine/records/file_bytes.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

using testing::chars;
using testing::le16;
using testing::leF32;
using testing::readBytes;
using testing::writeBytes;
namespace fs = std::filesystem;

// Runs the two table routines against files below a temporary root and compares the raw bytes on
// disk with what the shared buffers held. Both routines take an operation and a number passed by
// reference, which is the record to use or receives the count. Record contents travel through
// global buffers instead of arguments, so a test fills the buffer before a write and looks at it
// after a read. The first call on a missing or short file also brings it to its minimum size,
// whatever the operation. The tables differ past that size: a basis write extends the file, a
// sample write is refused.
constexpr std::size_t BasisLength = 386, SampleLength = 82;

// Both buffers outlive a single test, so they are reset before and after each one; otherwise
// values left by one test could pass for a record read by the next.
class BasisCurveFilesTest : public testing::WithTempRoot {
protected:
    BasisCurveFilesTest() {
        basisCurveFiles().reset();
        colour::measurementExchange().reset();
    }
    ~BasisCurveFilesTest() override {
        basisCurveFiles().reset();
        colour::measurementExchange().reset();
    }
    fs::path basis() const { return root.path() / "d" / "dozi" / "admszq" / "zqyrb.dat"; }
    fs::path samples() const { return root.path() / "d" / "dozi" / "admszq" / "zqr31.dat"; }

    // A blank basis record as the file holds it: 12 blanks, then zeros.
    static bool isBlankBasis(const std::vector<uint8_t>& b, std::size_t record) {
        // Records are numbered from 1: record 51 starts at 50 * 386 = 19300, right behind the 50
        // records of a new file.
        const std::size_t at = (record - 1) * BasisLength;
        if (chars(b, at, 12) != std::string(12, ' ')) return false;
        for (std::size_t i = 12; i < BasisLength; ++i)
            if (b.at(at + i) != 0) return false;
        return true;
    }
    // A record image of recognisable bytes: byte i of record r is (r * 7 + i) & 0xff.
    static std::vector<uint8_t> patterned(std::size_t records, std::size_t length) {
        // The loop counts records from 0, hence the r + 1 in the formula: byte 12 of record 3 is 3
        // * 7 + 12 = 33.
        std::vector<uint8_t> b(records * length);
        for (std::size_t r = 0; r < records; ++r)
            for (std::size_t i = 0; i < length; ++i) b[r * length + i] = static_cast<uint8_t>(((r + 1) * 7 + i) & 0xff);
        return b;
    }
};

TEST_F(BasisCurveFilesTest, FirstCallOnAMissingBasisFileMakesFiftyBlankRecords) {
    int32_t count = 0;
    ASSERT_TRUE(YrbTableFile(CountRecords, count));
    EXPECT_EQ(count, 50);
    const auto bytes = readBytes(basis());
    // 50 records of 386 bytes.
    ASSERT_EQ(bytes.size(), 19300u);
    for (std::size_t r = 1; r <= 50; ++r) EXPECT_TRUE(isBlankBasis(bytes, r)) << "record " << r;
}

TEST_F(BasisCurveFilesTest, FirstCallOnAMissingSampleFileMakesThreeHundredZeroRecords) {
    int32_t count = 0;
    ASSERT_TRUE(R31TableFile(CountRecords, count));
    EXPECT_EQ(count, 300);
    const auto bytes = readBytes(samples());
    ASSERT_EQ(bytes.size(), 24600u);
    // 300 records of 82 bytes make 24600. A sample record has no name field, so blank means zero
    // in every byte.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), 24600);
}

TEST_F(BasisCurveFilesTest, BasisRecordFieldsStandAtTheirOffsets) {
    auto& buffer = basisCurveFiles().YrbBasisBuffer;
    buffer.Name = "GREY SET";
    // The curves are indexed from 1: 31 points from 400 to 700 nm in steps of 10. The values are
    // multiples of a quarter, which a float holds exactly, so the comparisons below can ask for
    // equality.
    for (int i = 1; i <= 31; ++i) {
        buffer.Yellow[i] = 0.25f * i;
        buffer.Red[i] = 0.5f;
        buffer.Blue[i] = i == 31 ? 5.0f : 0.0f;
    }
    buffer.Spare = -2;
    // The file does not exist yet, so this one write has to create the 50 records, fill 51 to 59
    // with blanks and then store record 60.
    int32_t record = 60;  // past the end of the 50 records made first
    ASSERT_TRUE(YrbTableFile(WriteRecord, record));
    const auto bytes = readBytes(basis());
    ASSERT_EQ(bytes.size(), 60u * 386u);
    for (std::size_t r = 51; r <= 59; ++r) EXPECT_TRUE(isBlankBasis(bytes, r)) << "gap record " << r;
    // Layout within the record: name at 0, yellow at 12, red at 12 + 31 * 4 = 136, blue at 260 and
    // the 16-bit spare at 384, which ends it at 386. The name is padded with blanks to 12
    // characters.
    const std::size_t at = 59 * BasisLength;
    EXPECT_EQ(chars(bytes, at, 12), "GREY SET    ");
    EXPECT_EQ(leF32(bytes, at + 12), 0.25f);        // yellow, 400 nm
    EXPECT_EQ(leF32(bytes, at + 12 + 30 * 4), 7.75f);  // yellow, 700 nm
    EXPECT_EQ(leF32(bytes, at + 136), 0.5f);        // red, 400 nm
    EXPECT_EQ(leF32(bytes, at + 260 + 30 * 4), 5.0f);  // blue, 700 nm
    EXPECT_EQ(le16(bytes, at + 384), -2);
    int32_t count = 0;
    ASSERT_TRUE(YrbTableFile(CountRecords, count));
    EXPECT_EQ(count, 60);
}

TEST_F(BasisCurveFilesTest, AShortFileKeepsItsRecordsWhenBroughtToSize) {
    fs::create_directories(basis().parent_path());
    const auto before = patterned(10, BasisLength);
    writeBytes(basis(), before);
    int32_t record = 3;
    // A read is enough to bring the file to size; no write is needed.
    ASSERT_TRUE(YrbTableFile(ReadRecord, record));
    const auto bytes = readBytes(basis());
    ASSERT_EQ(bytes.size(), 50u * BasisLength);
    // Only the 10 old records are compared here; the loop below covers the 40 added ones.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), bytes.begin()));
    for (std::size_t r = 11; r <= 50; ++r) EXPECT_TRUE(isBlankBasis(bytes, r)) << "record " << r;
    // The buffer holds record 3 as it is on file: yellow 400 nm is bytes 12..15 of it.
    const std::vector<uint8_t> third(before.begin() + 2 * BasisLength, before.begin() + 3 * BasisLength);
    // In the pattern these four bytes are 33 to 36, an ordinary float and not a NaN, so equality
    // is meaningful.
    EXPECT_EQ(basisCurveFiles().YrbBasisBuffer.Yellow[1], leF32(third, 12));
}

TEST_F(BasisCurveFilesTest, AWriteIntoAShortFileStoresItsRecordAndKeepsTheOthers) {
    fs::create_directories(samples().parent_path());
    // 10 records and half of one: the half record is no record and becomes blank.
    auto before = patterned(10, SampleLength);
    // The file is now 820 + 41 = 861 bytes long. The half record starts at byte 820, just where
    // record 11 belongs.
    before.resize(before.size() + SampleLength / 2, 0x55);
    writeBytes(samples(), before);
    auto& buffer = colour::measurementExchange().ExchangeRecord;
    // 41 values of 16 bits fill the 82 bytes of a sample record.
    for (int i = 1; i <= 41; ++i) buffer[i] = static_cast<int16_t>(1000 + i);
    int32_t record = 11;
    ASSERT_TRUE(R31TableFile(WriteRecord, record));
    const auto bytes = readBytes(samples());
    ASSERT_EQ(bytes.size(), 300u * SampleLength);
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 10 * SampleLength, bytes.begin()));
    for (int i = 1; i <= 41; ++i) EXPECT_EQ(le16(bytes, 10 * SampleLength + 2 * (i - 1)), 1000 + i);
    // Behind record 11 come 300 - 11 = 289 blank records, so none of the 0x55 bytes is left over.
    EXPECT_EQ(std::count(bytes.begin() + 11 * SampleLength, bytes.end(), 0), 289 * 82);
}

TEST_F(BasisCurveFilesTest, RecordZeroLeavesSampleFileAndBufferAlone) {
    int32_t count = 0;
    // The count creates the file first, so the image taken below is already of full size and any
    // later difference could come only from the calls on records 0 and -4.
    ASSERT_TRUE(R31TableFile(CountRecords, count));
    auto& buffer = colour::measurementExchange().ExchangeRecord;
    // None of these values is zero, so a buffer cleared by mistake would show.
    for (int i = 1; i <= 41; ++i) buffer[i] = static_cast<int16_t>(-i);
    // A copy, although buffer is a reference: plain auto drops the reference, and the comparison
    // needs the old values.
    const auto kept = buffer;
    const auto before = readBytes(samples());
    int32_t zero = 0;
    // Reading record 0 reports success but does nothing, whereas writing it reports failure.
    // Callers cannot take a true result here as a sign that the buffer was filled.
    EXPECT_TRUE(R31TableFile(ReadRecord, zero));
    EXPECT_EQ(buffer, kept);
    EXPECT_FALSE(R31TableFile(WriteRecord, zero)) << "a write to record 0 is refused";
    int32_t negative = -4;
    EXPECT_FALSE(R31TableFile(WriteRecord, negative));
    EXPECT_EQ(readBytes(samples()), before);
    EXPECT_EQ(buffer, kept);
}

TEST_F(BasisCurveFilesTest, ReadsPastTheEndGiveBlankRecordsAndWritesPastThreeHundredAreRefused) {
    auto& basisBuffer = basisCurveFiles().YrbBasisBuffer;
    // Stale values, put there to show that a read past the end clears the buffer and does not
    // leave the previous record standing.
    basisBuffer.Name = "OLD";
    basisBuffer.Yellow[4] = 3;
    int32_t record = 70;
    ASSERT_TRUE(YrbTableFile(ReadRecord, record));
    EXPECT_EQ(basisBuffer, YrbBasisRecord{});
    EXPECT_EQ(readBytes(basis()).size(), 19300u) << "a read does not extend the file";

    auto& sample = colour::measurementExchange().ExchangeRecord;
    sample[3] = 77;
    int32_t past = 301;
    EXPECT_FALSE(R31TableFile(WriteRecord, past));
    // The refused write leaves the file at its minimum of 300 records and does not add a 301st.
    EXPECT_EQ(readBytes(samples()).size(), 24600u);
    // Reading the same number is allowed and gives zeros, so the 77 set above must be gone.
    ASSERT_TRUE(R31TableFile(ReadRecord, past));
    EXPECT_EQ(sample[3], 0);
}

TEST_F(BasisCurveFilesTest, AFolderThatCannotBeMadeIsReportedAndDeleteRemovesTheFile) {
    int32_t count = 0;
    // The file has to exist before the delete, or its absence afterwards would prove nothing.
    ASSERT_TRUE(YrbTableFile(CountRecords, count));
    ASSERT_TRUE(YrbTableFile(DeleteFile, count));
    EXPECT_FALSE(fs::exists(basis()));
    // The program folder is a file: nothing can be opened there.
    fs::remove_all(basis().parent_path());
    // A plain file now has the folder's name, so the folder cannot be created again and neither
    // table can be opened below it.
    std::ofstream(basis().parent_path()) << "x";
    EXPECT_FALSE(YrbTableFile(CountRecords, count));
    // The assignment yields count itself, which can be passed by reference. It asks for record 1
    // because a read of record 0 can succeed without giving any data.
    EXPECT_FALSE(R31TableFile(ReadRecord, count = 1));
}

}  // namespace
}  // namespace tinctor::engine
