/*
 * Checks what RecordFile leaves on disk, using records of 4 bytes whose blank is four spaces. Raw
 * bytes are put down or written through the class, then read back with readBytes, so the class is
 * not its own witness. Records count from 1, so record n starts at byte (n - 1) * 4.
 */
#include "platform/record_file.h"

#include <gtest/gtest.h>

#include "tests/support/temp_root.h"

namespace tinctor::platform {
namespace {

using testing::readBytes;
using testing::writeBytes;

class RecordFileTest : public testing::WithTempRoot {
protected:
    std::filesystem::path file() const { return root.path() / "f.dat"; }
    static std::vector<uint8_t> rec(char c) { return std::vector<uint8_t>(4, static_cast<uint8_t>(c)); }
};

TEST(RecordCount, RoundsHalvesToEven) {
    struct Case { int64_t length; int32_t expected; };
    // 30 / 20 = 1.5 and 70 / 20 = 3.5 go up to 2 and 4, while 50 / 20 = 2.5 goes down to 2. A
    // negative length counts as no records.
    for (Case c : {Case{0, 0}, {20, 1}, {29, 1}, {30, 2}, {50, 2}, {70, 4}, {-5, 0}})
        EXPECT_EQ(recordCountOf(c.length, 20), c.expected) << c.length;
}

TEST_F(RecordFileTest, WritePastEndFillsGapWithBlankRecordsInOneFile) {
    RecordFile f(file(), blankText(4));
    ASSERT_TRUE(f.ok());
    // Record 3 starts at byte 8, so the 8 bytes of records 1 and 2 must be filled with spaces
    // first.
    ASSERT_TRUE(f.write(3, rec('C')));
    EXPECT_EQ(readBytes(file()), std::vector<uint8_t>({' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 'C', 'C', 'C', 'C'}));
    EXPECT_EQ(f.count(), 3);
}

TEST_F(RecordFileTest, RefusedWritesLeaveTheFileAlone) {
    RecordFile f(file(), blankText(4));
    ASSERT_TRUE(f.write(1, rec('A')));
    EXPECT_FALSE(f.write(0, rec('X')));
    EXPECT_FALSE(f.write(-1, rec('X')));
    // The third argument is the highest record number allowed. Record 10 is past 9, and the
    // refusal must come before any gap is filled.
    EXPECT_FALSE(f.write(10, rec('X'), 9));
    EXPECT_EQ(readBytes(file()), rec('A'));
}

TEST_F(RecordFileTest, ReadPastEndOrOfPartialRecordGivesBlankAndKeepsFile) {
    writeBytes(file(), {'A', 'A', 'A', 'A', 'B', 'B'});  // one record and a torn half
    RecordFile f(file(), blankText(4));
    std::vector<uint8_t> out(4, 'Z');
    EXPECT_EQ(f.count(), 2);  // 1.5 records round to 2
    EXPECT_TRUE(f.read(1, out));
    EXPECT_EQ(out, rec('A'));
    // count() includes the torn record, yet reading it fails, so a caller looping up to count()
    // must still check the result of read.
    EXPECT_FALSE(f.read(2, out));
    EXPECT_EQ(out, rec(' '));
    // Filled with Z again, since the blanks left by the previous read would hide a read that does
    // not touch the buffer.
    out.assign(4, 'Z');
    EXPECT_FALSE(f.read(7, out));
    EXPECT_EQ(out, rec(' '));
    EXPECT_EQ(readBytes(file()).size(), 6u);
}

TEST_F(RecordFileTest, ExtendingWithBlanksKeepsEveryRecordAndReadsAsBefore) {
    writeBytes(file(), {'A', 'A', 'A', 'A', 'B', 'B'});  // one record and a torn half
    RecordFile f(file(), blankText(4));
    ASSERT_TRUE(f.extendWithBlanks(3));
    // The torn half read blank before; it is now a blank record, followed by one more.
    EXPECT_EQ(readBytes(file()), std::vector<uint8_t>({'A', 'A', 'A', 'A', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}));
    // A file already that long is left as it is.
    ASSERT_TRUE(f.extendWithBlanks(2));
    EXPECT_EQ(readBytes(file()).size(), 12u);
}

TEST_F(RecordFileTest, WriteAfterTornTailReplacesItWithWholeRecords) {
    writeBytes(file(), {'A', 'A', 'A', 'A', 'B', 'B'});
    RecordFile f(file(), blankText(4));
    // Record 2 is the gap here, and its two torn bytes B must not survive inside the blank record.
    ASSERT_TRUE(f.write(3, rec('C')));
    EXPECT_EQ(readBytes(file()), std::vector<uint8_t>({'A', 'A', 'A', 'A', ' ', ' ', ' ', ' ', 'C', 'C', 'C', 'C'}));
}

TEST_F(RecordFileTest, PresizeOnlyWhenEmpty) {
    {
        RecordFile f(file(), blankText(4));
        EXPECT_EQ(f.presize(3), 3);
        EXPECT_EQ(readBytes(file()).size(), 12u);
    }
    writeBytes(file(), rec('A'));
    RecordFile f(file(), blankText(4));
    // The file already holds a record, so nothing is added and the present count, 1, comes back
    // instead of 50.
    EXPECT_EQ(f.presize(50), 1);
    EXPECT_EQ(readBytes(file()), rec('A'));
}

// The default mode creates a missing file; these two must report it through ok() and leave the
// disk as it was.
TEST_F(RecordFileTest, ExistingOnlyAndReadOnlyNeverCreate) {
    RecordFile a(file(), blankText(4), RecordFile::Open::ExistingOnly);
    RecordFile b(file(), blankText(4), RecordFile::Open::ReadOnly);
    EXPECT_FALSE(a.ok());
    EXPECT_FALSE(b.ok());
    EXPECT_FALSE(RecordFile::exists(file()));
}

TEST_F(RecordFileTest, AFolderOrAnEmptyPathIsNotAFile) {
    std::filesystem::create_directories(file());
    EXPECT_FALSE(RecordFile(file(), blankText(4)).ok());
    EXPECT_FALSE(RecordFile(file(), blankText(4), RecordFile::Open::ReadOnly).ok());
    EXPECT_FALSE(RecordFile({}, blankText(4)).ok());
}

}  // namespace
}  // namespace tinctor::platform
