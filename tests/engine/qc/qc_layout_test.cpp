// The bytes that the QC access routines put on disk: every field of the four records at its
// offset, code page 950 texts, little-endian numbers, and the blank records of a gap.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/qc/qc_files.h"
#include "tests/engine/qc/qc_fixture.h"

namespace tinctor::engine {
namespace {

using testing::chars;
using testing::le16;
using testing::le32;
using testing::leF32;
using testing::readBytes;

// Each test fills a shared buffer, writes it through an access routine and compares the raw file.
class QcLayoutTest : public testing::QcFilesTest {};

TEST_F(QcLayoutTest, StandardAsRecordThreeHasEveryFieldAtItsOffsetAndBlankRecordsBeforeIt) {
    QcStandardRecord& s = qcFiles().QcStandardBuffer;
    s.Name.setText("紅 Red 7");
    s.Kind.setText("cotton knit");
    for (int k = 1; k <= 4; ++k) s.Fields[k].setText("field " + std::to_string(k));
    // Points 1 to 31 are 400 to 700 nm in steps of 10; the record has room for 41, and the
    // remaining ten are stored as 0.
    for (int k = 1; k <= 41; ++k) s.Curve[k] = static_cast<int16_t>(k <= 31 ? 1000 + 37 * k : 0);
    s.Curve[2] = -5;
    // Both batch numbers exceed 65535, so a field of only two bytes would lose part of them.
    s.FirstBatch = 70001;
    s.LastBatch = 123456;
    s.BatchCount = 321;
    s.ListNumber = 2026;
    // The file does not exist yet, so writing record 3 must also lay down records 1 and 2.
    int32_t record = 3;
    // The first argument 2 writes and 1 reads; the last one supplies the digits in the file name.
    ASSERT_TRUE(AccessQcStandard(2, record, 2026));

    auto b = readBytes(qc("qc2026.aaa"));
    ASSERT_EQ(b.size(), 3u * 432u);
    const std::size_t at = 2 * 432;
    // The character takes two bytes in code page 950, so the text is 8 bytes long and 22 blanks
    // fill the field.
    EXPECT_EQ(chars(b, at + 0, 30), "\xAC\xF5 Red 7" + std::string(22, ' '));
    EXPECT_EQ(chars(b, at + 30, 30), "cotton knit" + std::string(19, ' '));
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(chars(b, at + 60 + 20 * static_cast<std::size_t>(k - 1), 20),
                  "field " + std::to_string(k) + std::string(13, ' '));
    EXPECT_EQ(le16(b, at + 140), 1037);  // 400 nm
    EXPECT_EQ(le16(b, at + 142), -5);
    // Point 31 is 30 steps of two bytes after the first, and holds 1000 + 37 * 31 = 2147.
    EXPECT_EQ(le16(b, at + 140 + 2 * 30), 1000 + 37 * 31);  // 700 nm
    for (int k = 32; k <= 41; ++k) EXPECT_EQ(le16(b, at + 140 + 2 * static_cast<std::size_t>(k - 1)), 0);
    // The curve ends at 140 + 82 = 222. The 4-byte numbers follow without padding, although 222 is
    // no multiple of 4.
    EXPECT_EQ(le32(b, at + 222), 70001);
    EXPECT_EQ(le32(b, at + 226), 123456);
    EXPECT_EQ(le16(b, at + 230), 321);
    EXPECT_EQ(le16(b, at + 232), 2026);
    // The unused rest of a standard is blanks; in the reflectance record file the unused bytes are
    // zeros.
    EXPECT_EQ(chars(b, at + 234, 198), std::string(198, ' '));
    // Records 1 and 2 are empty standards, not NUL bytes.
    for (std::size_t r = 0; r < 2; ++r) {
        EXPECT_EQ(chars(b, r * 432, 140), std::string(140, ' '));
        // ASSERT stops at the first wrong byte instead of reporting up to 94 of them.
        for (std::size_t i = 140; i < 234; ++i) ASSERT_EQ(b[r * 432 + i], 0) << "record " << r + 1 << " byte " << i;
        EXPECT_EQ(chars(b, r * 432 + 234, 198), std::string(198, ' '));
    }
}

TEST_F(QcLayoutTest, BatchRecordHasCurveNextSlotNameTimeAndDateAtTheirOffsets) {
    QcBatchRecord& batch = qcFiles().QcBatchBuffer;
    for (int k = 1; k <= 31; ++k) batch.Curve[k] = static_cast<int16_t>(2000 + k);
    // The last point is set although it lies beyond 700 nm, to show that all 41 are written and
    // that point 41 ends just before the next number at 82.
    batch.Curve[41] = 7;
    batch.Next = 654321;
    batch.Slot = 448;
    batch.Name.setText("Lot 17 乙");
    batch.Time.setText("14:05:09");
    batch.Date.setText("12/10");
    int32_t record = 2;
    ASSERT_TRUE(AccessQcBatchCurve(2, record, 2026));

    auto b = readBytes(qc("qc2026.r41"));
    ASSERT_EQ(b.size(), 2u * 138u);
    const std::size_t at = 138;
    EXPECT_EQ(le16(b, at + 0), 2001);
    EXPECT_EQ(le16(b, at + 4), 2003);
    EXPECT_EQ(le16(b, at + 60), 2031);
    EXPECT_EQ(le16(b, at + 80), 7);
    EXPECT_EQ(le32(b, at + 82), 654321);
    EXPECT_EQ(le16(b, at + 86), 448);
    // The second byte of this character is 0x41, the same as the letter A, so a byte can be judged
    // only together with the one before it.
    EXPECT_EQ(chars(b, at + 88, 30), "Lot 17 \xA4\x41" + std::string(21, ' '));
    EXPECT_EQ(chars(b, at + 118, 10), "14:05:09  ");
    EXPECT_EQ(chars(b, at + 128, 5), "12/10");
    // The date field is ten bytes wide like the time, and together they end the record at 138.
    EXPECT_EQ(chars(b, at + 133, 5), "     ");
    // Record 1, the gap, is an empty slot.
    for (std::size_t i = 0; i < 88; ++i) ASSERT_EQ(b[i], 0);
    EXPECT_EQ(chars(b, 88, 50), std::string(50, ' '));
}

TEST_F(QcLayoutTest, LogLineIsAppendedToTheLogNamedAfterTheDay) {
    QcDailyLogRecord& line = qcFiles().QcDailyLogBuffer;
    line.Name.setText("Navy 3");
    line.Kind.setText("polyester");
    // The four fields get B, C, D and E, so a field written to a neighbour's place would show.
    for (int k = 1; k <= 4; ++k) line.Fields[k].setText(std::string(1, static_cast<char>('A' + k)));
    line.Strength = 97.5f;
    line.ColourDifference = 1.25f;
    line.Description.setText("redder, weaker");
    line.Time.setText("09:07");
    // A record number of 0 appends, and the call returns the number given to the line.
    int32_t record = 0;
    ASSERT_TRUE(AccessQcDailyLog(2, record, 2026, 12, 10));
    EXPECT_EQ(record, 1);

    auto b = readBytes(qc("qc2600120010.dat"));
    // The widths add up: two texts of 30, four fields of 20, two singles, a description of 30 and
    // a time of 5 make 183.
    ASSERT_EQ(b.size(), 183u);
    EXPECT_EQ(chars(b, 0, 30), "Navy 3" + std::string(24, ' '));
    EXPECT_EQ(chars(b, 30, 30), "polyester" + std::string(21, ' '));
    EXPECT_EQ(chars(b, 60, 20), "B" + std::string(19, ' '));
    EXPECT_EQ(chars(b, 120, 20), "E" + std::string(19, ' '));
    EXPECT_EQ(leF32(b, 140), 97.5f);
    EXPECT_EQ(leF32(b, 144), 1.25f);
    EXPECT_EQ(chars(b, 148, 30), "redder, weaker" + std::string(16, ' '));
    EXPECT_EQ(chars(b, 178, 5), "09:07");
}

TEST_F(QcLayoutTest, ToleranceIsASingleAtOffsetZeroOfRecordOne) {
    qcFiles().QcSettingBuffer.Tolerance = 1.75f;
    int32_t record = 1;
    ASSERT_TRUE(AccessQcSettingRecord(2, record));
    auto b = readBytes(qc("zqdezq2.dat"));
    ASSERT_EQ(b.size(), 80u);
    EXPECT_EQ(leF32(b, 0), 1.75f);
    // Only the first four of the 80 bytes carry a number; the others are blanks.
    EXPECT_EQ(chars(b, 4, 76), std::string(76, ' '));

    // The buffer is cleared so that the value seen after the read can only come from the file.
    qcFiles().QcSettingBuffer.Tolerance = 0;
    ASSERT_TRUE(AccessQcSettingRecord(1, record));
    EXPECT_EQ(qcFiles().QcSettingBuffer.Tolerance, 1.75f);
}

TEST_F(QcLayoutTest, NonFiniteSinglesAreStoredAsZero) {
    qcFiles().QcDailyLogBuffer.Strength = std::numeric_limits<float>::quiet_NaN();
    qcFiles().QcDailyLogBuffer.ColourDifference = std::numeric_limits<float>::infinity();
    int32_t record = 0;
    ASSERT_TRUE(AccessQcDailyLog(2, record, 2026, 1, 2));
    auto b = readBytes(qc("qc2600010002.dat"));
    ASSERT_EQ(b.size(), 183u);
    // The raw bits are compared as an integer, so a negative zero would fail here although it
    // equals 0 as a float.
    EXPECT_EQ(le32(b, 140), 0);
    EXPECT_EQ(le32(b, 144), 0);
}

TEST_F(QcLayoutTest, LongTextsAreCutWithoutSplittingADoubleByteCharacter) {
    auto repeat = [](const std::string& piece, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += piece;
        return s;
    };
    struct Case {
        std::string text;
        std::string bytes;  // the 30 bytes of the name field
    } cases[] = {
        // 15 two-byte characters fill the field exactly.
        {repeat("紅", 15), repeat("\xAC\xF5", 15)},
        // One byte more in front: the last character no longer fits whole and goes.
        {"a" + repeat("紅", 15), "a" + repeat("\xAC\xF5", 14) + " "},
        {std::string(40, 'x'), std::string(30, 'x')},
        // Control characters are blanked.
        {"a\nb\rc", "a b c" + std::string(25, ' ')},
    };
    // Every case overwrites record 1, so the name field also has to lose what a longer text left
    // before.
    int32_t record = 1;
    for (const Case& c : cases) {
        qcFiles().QcBatchBuffer.Name.setText(c.text);
        ASSERT_TRUE(AccessQcBatchCurve(2, record, 2026));
        EXPECT_EQ(chars(readBytes(qc("qc2026.r41")), 88, 30), c.bytes) << c.text;
    }
}

// Unlike the job grid, this curve keeps negative values and saturates at both ends: -400 percent
// gives -32768 and infinity gives 32767. NaN still gives 0, and the ties -0.125 and 0.125 go to
// the even -12 and 12.
TEST(QcCurveValues, ReflectanceIsStoredInHundredthsHalvesToEvenAndSaturated) {
    struct Case {
        float percent;
        int16_t stored;
    } cases[] = {
        {12.34f, 1234}, {0.125f, 12}, {0.375f, 38}, {0.0f, 0},   {-0.125f, -12},
        {327.67f, 32767}, {400.0f, 32767}, {-400.0f, -32768},
        {std::numeric_limits<float>::infinity(), 32767}, {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        colour::Curve percent;
        percent[7] = c.percent;
        QcCurve stored;
        // Only points 1 to 31 belong to the spectrum, so the marker in point 35 must survive the
        // store.
        stored[35] = 99;  // beyond 700 nm: untouched
        storeReflectance(stored, percent);
        EXPECT_EQ(stored[7], c.stored) << c.percent;
        EXPECT_EQ(stored[35], 99);
    }
    QcCurve stored;
    stored[3] = 1234;
    stored[31] = -250;
    colour::Curve percent;
    // Element 0 has no stored counterpart; the value 5 shows that loading leaves it alone.
    percent[0] = 5;
    loadReflectance(stored, percent);
    EXPECT_FLOAT_EQ(percent[3], 12.34f);
    EXPECT_FLOAT_EQ(percent[31], -2.5f);
    EXPECT_EQ(percent[0], 5);
}

// Month and day are padded to four digits, so 10 December 2026 gives 26, 0012 and 0010. Years 26
// and 2026 share the same two digits. The date is checked first, with the full leap-year rule:
// 2000 has a 29 February and 2100 has none. Years below 1 or above 9999 also give an empty name.
TEST(QcDailyLogNames, FourDigitMonthAndDayAfterTheYearsLastTwoDigits) {
    struct Case {
        int year, month, day;
        const char* name;
    } cases[] = {
        {2026, 12, 10, "QC2600120010.DAT"}, {2005, 1, 1, "QC0500010001.DAT"}, {26, 3, 31, "QC2600030031.DAT"},
        {2024, 2, 29, "QC2400020029.DAT"},  {2000, 2, 29, "QC0000020029.DAT"},
        // No calendar dates: no name.
        {2023, 2, 29, ""}, {2100, 2, 29, ""}, {2026, 4, 31, ""}, {2026, 13, 1, ""}, {2026, 0, 1, ""},
        {2026, 1, 0, ""}, {0, 1, 1, ""}, {-2026, 1, 1, ""}, {10000, 1, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qcDailyLogName(static_cast<int16_t>(c.year), static_cast<int16_t>(c.month),
                                 static_cast<int16_t>(c.day)),
                  c.name)
            << c.year << "-" << c.month << "-" << c.day;
}

}  // namespace
}  // namespace tinctor::engine
