// The reflectance record file on disk: every field at its offset and width, little-endian,
// code page 950; the grid's rounding and saturation; appends, torn tails, failed writes that
// leave the file as it was, and looks that create nothing. Expected bytes are written out here
// by hand.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/qc/qc_job_record.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "platform/cp950.h"
#include "platform/host_path.h"
#include "tests/engine/records/file_bytes.h"
#include "tests/support/no_write_override.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

namespace fs = std::filesystem;
using testing::chars;
using testing::le16;
using testing::leF32;
using testing::readBytes;
using testing::writeBytes;

constexpr std::size_t L = 1168;

class QcJobFileTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        shared().reset();
        qcJobFile().reset();
        shared().DataRoot = "D:\\ZQ18VRL";
        // The folder has to exist before the first append, because a write does not make it.
        fs::create_directories(qcJobRecordPath().parent_path());
    }
    fs::path file() const { return qcJobRecordPath(); }
    // Appends `r` through the buffer; returns the record number written (0 on failure).
    int32_t append(const QcJobRecord& r) {
        // The buffer is shared with reads, so an append replaces whatever an earlier read left
        // there.
        qcJobFile().QcJobBuffer = r;
        int32_t record = 0;
        return AccessQcJobRecord(WriteRecord, record) ? record : 0;
    }
    static QcJobRecord named(const std::string& name) {
        QcJobRecord r;
        r.Name = name;
        return r;
    }
    // Writes take their stamp from this time: year, month, day, hour and minute give 202612121734,
    // without the seconds.
    testing::FixedClock clock{{2026, 12, 12, 17, 34, 0}};
};

TEST_F(QcJobFileTest, ASavedRecordHasEveryFieldAtItsOffset) {
    QcJobRecord r;
    r.Name = "Navy trial 3";
    r.TextLines[1] = "first line";
    r.TextLines[5] = "last line";
    r.DyeCodes[1] = "Golden Yellow GR";
    r.DyeCodes[9] = "Black B";
    // Powers of two and short binary fractions have exact single-precision patterns, so their four
    // bytes can be compared one by one.
    r.RecipeColumn[1] = 0.5f;   // 0x3F000000
    r.RecipeColumn[9] = 2.0f;   // 0x40000000
    r.DyedAmounts[1] = 1.25f;   // 0x3FA00000
    r.Grid[1] = 1234;
    r.Grid[2] = -2;             // 0xFFFE
    r.Grid[341] = 32767;
    ASSERT_EQ(append(r), 1);
    const std::vector<uint8_t> b = readBytes(file());
    ASSERT_EQ(b.size(), L);
    EXPECT_EQ(chars(b, 0, 40), "Navy trial 3" + std::string(28, ' '));
    EXPECT_EQ(chars(b, 40, 20), "first line" + std::string(10, ' '));
    EXPECT_EQ(chars(b, 60, 60), std::string(60, ' '));
    EXPECT_EQ(chars(b, 120, 20), "last line" + std::string(11, ' '));
    EXPECT_EQ(chars(b, 140, 20), "Golden Yellow GR    ");
    EXPECT_EQ(chars(b, 300, 20), "Black B" + std::string(13, ' '));
    EXPECT_EQ((std::vector<uint8_t>(b.begin() + 320, b.begin() + 324)), (std::vector<uint8_t>{0, 0, 0, 0x3F}));
    // Element 9 lies eight singles after element 1: 320 + 4 * 8 = 352. The dyed amounts follow
    // directly at 356.
    EXPECT_EQ((std::vector<uint8_t>(b.begin() + 352, b.begin() + 356)), (std::vector<uint8_t>{0, 0, 0, 0x40}));
    EXPECT_EQ((std::vector<uint8_t>(b.begin() + 356, b.begin() + 360)), (std::vector<uint8_t>{0, 0, 0xA0, 0x3F}));
    EXPECT_EQ(leF32(b, 360), 0.0f);
    // Two unused bytes stand between the last dyed amount, which ends at 392, and the grid, which
    // begins at 394.
    EXPECT_EQ(b[392], 0);
    EXPECT_EQ(b[393], 0);
    EXPECT_EQ(b[394], 0xD2);  // 1234 = 0x04D2, low byte first
    EXPECT_EQ(b[395], 0x04);
    EXPECT_EQ(b[396], 0xFE);
    EXPECT_EQ(b[397], 0xFF);
    // The last grid value, element 341, is at 394 + 680 = 1074 and ends where the stamp begins.
    EXPECT_EQ(le16(b, 394 + 2 * 340), 32767);
    EXPECT_EQ(chars(b, 1076, 12), "202612121734");
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 1088, b.end()), std::vector<uint8_t>(80, 0));
}

TEST_F(QcJobFileTest, GridValuesAreRoundedHalvesToEvenAndSaturated) {
    struct Case {
        double percent;
        int16_t stored;
    };
    // The values 0.125, 0.375 and 0.625 are exact in binary, so times 100 they are true ties: 12.5
    // goes to 12, 37.5 to 38 and 62.5 to 62. Large finite values stop at 32767, while negative
    // values, NaN and both infinities give 0.
    const Case cases[] = {
        {0.125, 12},   {0.375, 38},     {0.625, 62},  {12.34, 1234},     {150, 15000},     {327.67, 32767},
        {327.68, 32767}, {500, 32767},  {1e30, 32767}, {-0.01, 0},       {-500, 0},        {0, 0},
        {NAN, 0},      {INFINITY, 0},   {-INFINITY, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(storedGridValue(c.percent), c.stored) << c.percent;
}

TEST_F(QcJobFileTest, TextsAreCutToTheirWidthWithoutSplittingADoubleByteCharacter) {
    QcJobRecord r;
    r.DyeCodes[1] = "ABCDEFGHIJKLMNOPQRSTU";                 // 21 characters
    // The width counts code page 950 bytes, not the three bytes the character has in UTF-8.
    // Cutting at 20 would leave a lone lead byte, so a blank takes its place.
    r.DyeCodes[2] = std::string(19, 'x') + "藍";            // 19 + 2 bytes: the character goes whole
    r.DyeCodes[3] = std::string(18, 'x') + "藍";            // 18 + 2 bytes: fits exactly
    // The NUL is added as a one-character string, because inside a literal it would end the text
    // early. Line breaks and the NUL are each stored as one blank.
    r.Name = "a\nb\rc" + std::string(1, '\0') + "d";
    ASSERT_EQ(append(r), 1);
    const std::vector<uint8_t> b = readBytes(file());
    EXPECT_EQ(chars(b, 140, 20), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(chars(b, 160, 20), std::string(19, 'x') + " ");
    EXPECT_EQ(chars(b, 180, 18), std::string(18, 'x'));
    EXPECT_EQ(b[198], 0xC2);  // 藍 in code page 950
    EXPECT_EQ(b[199], 0xC5);
    EXPECT_EQ(chars(b, 0, 8), "a b c d ");
    int32_t one = 1;
    // Reading back shows that the cut text stays cut and that the double-byte character returns as
    // UTF-8.
    ASSERT_TRUE(AccessQcJobRecord(ReadRecord, one));
    EXPECT_EQ(qcJobFile().QcJobBuffer.DyeCodes[1], "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(qcJobFile().QcJobBuffer.DyeCodes[3], std::string(18, 'x') + "藍");
}

TEST_F(QcJobFileTest, RecallGivesBackExactlyWhatWasKept) {
    QcJobRecord r;
    r.Name = "標準 navy";
    for (int k = 1; k <= 5; ++k) r.TextLines[k] = "line " + std::to_string(k);
    for (int a = 1; a <= 9; ++a) {
        r.DyeCodes[a] = "Dye " + std::to_string(a);
        r.RecipeColumn[a] = 0.1f * static_cast<float>(a);
        r.DyedAmounts[a] = 0.37f * static_cast<float>(a);
    }
    // The remainder keeps the values within 0 to 15000 and makes neighbours differ: k = 164 gives
    // 14924 and k = 165 gives 14. A shift by one element would therefore show.
    for (int k = 1; k <= GridElements; ++k) r.Grid[k] = static_cast<int16_t>(k * 91 % 15001);
    // A record on either side of the full one would expose a read or write that lands one record
    // off.
    ASSERT_EQ(append(named("first")), 1);
    ASSERT_EQ(append(r), 2);
    ASSERT_EQ(append(named("third")), 3);
    // Clearing the buffer first proves that the values come from the file and not from the append.
    qcJobFile().reset();
    int32_t two = 2;
    ASSERT_TRUE(AccessQcJobRecord(ReadRecord, two));
    QcJobRecord expected = r;
    // The stamp is set by the write, so the record as filled in above lacks it.
    expected.Stamp = "202612121734";
    EXPECT_EQ(qcJobFile().QcJobBuffer, expected);
    EXPECT_EQ(readBytes(file()).size(), 3 * L);
    int32_t count = -1;
    ASSERT_TRUE(AccessQcJobRecord(CountRecords, count));
    EXPECT_EQ(count, 3);
}

TEST_F(QcJobFileTest, ANewRecordWritesTheUnusedFieldsAsZerosWhateverWasReadBefore) {
    std::vector<uint8_t> odd(L, 'Z');  // a record made elsewhere, with bytes in the unused fields
    writeBytes(file(), odd);
    int32_t one = 1;
    ASSERT_TRUE(AccessQcJobRecord(ReadRecord, one));
    int32_t record = 0;
    // Passing 0 as the record number appends; the call hands back the number it wrote, here 2.
    ASSERT_TRUE(AccessQcJobRecord(WriteRecord, record));  // the buffer as read, written anew
    ASSERT_EQ(record, 2);
    const std::vector<uint8_t> b = readBytes(file());
    ASSERT_EQ(b.size(), 2 * L);
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + L), odd);  // record 1 untouched
    // The read took in Z bytes at these offsets too, yet none of them may travel into the new
    // record.
    EXPECT_EQ(le16(b, L + 392), 0);
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + L + 1088, b.end()), std::vector<uint8_t>(80, 0));
}

TEST_F(QcJobFileTest, LooksAtAMissingFileCreateNothing) {
    int32_t count = -1;
    EXPECT_TRUE(AccessQcJobRecord(CountRecords, count));
    EXPECT_EQ(count, 0);
    // Text left in the buffer shows that a read beyond the end blanks it, while the call still
    // reports success.
    qcJobFile().QcJobBuffer.Name = "held";
    int32_t three = 3;
    EXPECT_TRUE(AccessQcJobRecord(ReadRecord, three));
    EXPECT_EQ(qcJobFile().QcJobBuffer, QcJobRecord{});
    const QcJobListPage page = ListQcJobRecords(0);
    EXPECT_EQ(page.count, 0);
    EXPECT_EQ(page.cells[0].record, 0);
    EXPECT_FALSE(fs::exists(file()));
    // A file without a byte does not stay.
    writeBytes(file(), {});
    // Even a count removes an empty file, so a later look finds it missing and again answers 0.
    EXPECT_TRUE(AccessQcJobRecord(CountRecords, count));
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(QcJobFileTest, ATornTailIsNoRecordAndTheNextAppendReplacesIt) {
    ASSERT_EQ(append(named("one")), 1);
    ASSERT_EQ(append(named("two")), 2);
    std::vector<uint8_t> b = readBytes(file());
    const std::vector<uint8_t> whole = b;
    // Two records and 700 bytes are 3036 bytes, or 2.6 records; the count has to round down to 2.
    b.insert(b.end(), 700, 'T');  // more than half a record: rounding would count it
    writeBytes(file(), b);
    int32_t count = 0;
    ASSERT_TRUE(AccessQcJobRecord(CountRecords, count));
    EXPECT_EQ(count, 2);
    int32_t three = 3;
    ASSERT_TRUE(AccessQcJobRecord(ReadRecord, three));
    EXPECT_EQ(qcJobFile().QcJobBuffer, QcJobRecord{});
    EXPECT_EQ(ListQcJobRecords(0).cells[0].record, 2);
    EXPECT_EQ(readBytes(file()), b);  // the looks changed no byte
    // The third record starts at 2 * 1168 = 2336, over the torn bytes, and its 1168 bytes cover
    // all 700 of them.
    ASSERT_EQ(append(named("three")), 3);
    b = readBytes(file());
    ASSERT_EQ(b.size(), 3 * L);
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 2 * L), whole);
    EXPECT_EQ(chars(b, 2 * L, 5), "three");
}

TEST_F(QcJobFileTest, AWriteCutOffByAFullDiskLeavesTheFileAsItWas) {
    ASSERT_EQ(append(named("one")), 1);
    const std::vector<uint8_t> before = readBytes(file());
    // The file may grow by 500 bytes only: the write stops part-way, as on a full disk.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit cap = old;
    // The limit applies to the size of the whole file: 1168 + 500 = 1668, while the second record
    // would end at 2336. Only the soft limit is lowered, so the old one can be put back without
    // special rights.
    cap.rlim_cur = L + 500;
    // By default SIGXFSZ ends the process; when it is ignored, the write fails with an error that
    // the code under test can handle.
    auto* previous = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &cap), 0);
    // The result is kept and checked only after the limit and the signal handler are restored, so
    // that a failure cannot leave them in force for later tests.
    const int32_t written = append(named("two"));
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, previous);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(readBytes(file()), before);
}

TEST_F(QcJobFileTest, AMissingQcFolderRefusesTheWriteAndCreatesNothing) {
    // With the folder gone the append must fail, and must not make the folder on its way.
    fs::remove_all(file().parent_path());
    EXPECT_EQ(append(named("one")), 0);
    EXPECT_FALSE(fs::exists(file().parent_path()));
}

TEST_F(QcJobFileTest, AReadOnlyFileRefusesTheWriteAndKeepsItsBytes) {
    ASSERT_EQ(append(named("one")), 1);
    const std::vector<uint8_t> before = readBytes(file());
    ASSERT_EQ(::chmod(file().c_str(), 0444), 0);
    {
        testing::WithoutWriteOverride guard;
        // A privileged process can write despite mode 0444, and a refusal could then not be
        // observed.
        if (guard.writable(file())) GTEST_SKIP() << "the file stays writable for this user";
        EXPECT_EQ(append(named("two")), 0);
    }
    ::chmod(file().c_str(), 0644);
    EXPECT_EQ(readBytes(file()), before);
}

TEST_F(QcJobFileTest, AFileOfNSavesHoldsNRecords) {
    for (int n = 1; n <= 5; ++n) {
        ASSERT_EQ(append(named("r" + std::to_string(n))), n);
        EXPECT_EQ(readBytes(file()).size(), static_cast<std::size_t>(n) * L);
    }
    int32_t record = 0;
    // DeleteFile takes the whole file away, whatever number of records it holds.
    ASSERT_TRUE(AccessQcJobRecord(DeleteFile, record));
    EXPECT_FALSE(fs::exists(file()));
}

TEST(QcJobListStart, PagesOfFortyNewestFirst) {
    struct Case {
        int64_t start;
        int32_t count, top;
    };
    // A start of 0 means the newest record. Other starts are held between 40 and the count, so
    // that a page stays full: 20 of 100 becomes 40 and shows 40 down to 1. With fewer than 40
    // records the top is the count. INT64_MAX checks that the clamp comes before any narrowing.
    const Case cases[] = {
        {0, 100, 100}, {60, 100, 60}, {20, 100, 40}, {-20, 100, 40}, {140, 100, 100},
        {0, 25, 25},   {40, 25, 25},  {0, 0, 0},     {-5, 0, 0},     {INT64_MAX, 100, 100},
    };
    for (const Case& c : cases) EXPECT_EQ(qcJobListStart(c.start, c.count), c.top) << c.start << " of " << c.count;
}

TEST(UnitKsReflectance, InverseOfKubelkaMunkAndNoValueForNoAbsorption) {
    // K/S 0.5: (1 - R)^2 = R, R = (3 - sqrt 5) / 2.
    EXPECT_NEAR(reflectanceOfUnitKs(0.5), 100 * (3 - std::sqrt(5.0)) / 2, 1e-9);
    // K/S 4: (1 - R)^2 = 8R, R = 5 - sqrt 24.
    EXPECT_NEAR(reflectanceOfUnitKs(4.0), 100 * (5 - std::sqrt(24.0)), 1e-9);
    // Between -2 and 0 the root in 1 + u - sqrt(u(u + 2)) would be of a negative number, and from
    // -2 down the result would be negative; no absorption counts as full reflectance instead.
    for (double u : {0.0, -0.5, -1.0, -1.999, -2.0, -7.0}) EXPECT_EQ(reflectanceOfUnitKs(u), 100.0) << u;
    EXPECT_EQ(reflectanceOfUnitKs(NAN), 0.0);
    // At this size the two large terms of that formula would cancel, yet the result must stay
    // above 0.
    EXPECT_GT(reflectanceOfUnitKs(1e30), 0.0);
    EXPECT_NEAR(unitKsOfReflectance(100 * (3 - std::sqrt(5.0)) / 2), 0.5, 1e-12);
    EXPECT_EQ(unitKsOfReflectance(0), 0.0);
    // (1 - 0.0001)^2 / 0.0002 for anything below the grid's step; finite in single precision.
    EXPECT_NEAR(unitKsOfReflectance(0.01), 0.9999 * 0.9999 / 0.0002, 1e-6);
    // Positive reflectances below 0.01 percent are treated as 0.01, which keeps the division from
    // running towards infinity. Zero and negative ones give 0 instead.
    EXPECT_EQ(unitKsOfReflectance(1e-99), unitKsOfReflectance(0.01));
    EXPECT_TRUE(std::isfinite(static_cast<float>(unitKsOfReflectance(1e-300))));
    // The square of 1e298 overflows a double, so this input needs a bound of its own.
    EXPECT_TRUE(std::isfinite(unitKsOfReflectance(1e300)));
    EXPECT_EQ(unitKsOfReflectance(-3), 0.0);
}

}  // namespace
}  // namespace tinctor::engine
