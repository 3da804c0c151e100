/*
 * Drives the record-file routines through their operation codes and checks the bytes they leave on
 * disk, so record sizes, field offsets and limits are pinned apart from the code that writes them.
 * The first argument picks the operation: 1 reads, 2 writes, and the meaning of 0, 3, 4 and 7
 * depends on the routine. Except for the target log, which takes its curve as an argument, record
 * contents travel through buffers in shared() and listFiles(). A test therefore fills a buffer
 * before a write and blanks or changes it before a read, or a stale value could pass as one read
 * from the file. Record numbers start at 1, so record r begins at byte (r - 1) * record size.
 */
#include "engine/records/list_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "tests/engine/records/file_bytes.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

using testing::chars;
using testing::le16;
using testing::le32;
using testing::leF32;
using testing::readBytes;
using testing::writeBytes;
namespace fs = std::filesystem;

class ListFilesTest : public testing::WithTempRoot {
protected:
    // Both state objects outlive a single test, so they are reset before DataRoot is set; a reset
    // after it could undo the setting.
    ListFilesTest() {
        shared().reset();
        listFiles().reset();
        shared().DataRoot = "D:\\ZQ18VRL";
        // The three folders hold the phrase and candidate lists, the dye-code sets and the
        // auxiliaries, in that order. They are made through the platform layer from drive-letter
        // paths, as the routines under test name them.
        for (const char* folder : {"D:\\ZQ18VRL\\zqKS", "D:\\ZQ18VRL\\vrl", "D:\\ZQ18VRL\\DAT"})
            platform::makeFolders(folder);
    }
    // Resets again so that this DataRoot and the filled buffers do not reach a later test in the
    // same process.
    ~ListFilesTest() override {
        shared().reset();
        listFiles().reset();
    }
    // The host side of DataRoot: drive D: is the folder "d" under the temporary root, and names
    // are in lower case there, so "D:\ZQ18VRL\zqKS" is looked for as d/zq18vrl/zqks.
    fs::path data(const char* name) const { return root.path() / "d" / "zq18vrl" / name; }
    fs::path drive(const char* letter, const char* name) const { return root.path() / letter / name; }
};

// ---- text lists ------------------------------------------------------------------------

TEST_F(ListFilesTest, PhraseListIsPresizedToFourHundredTwentyOtherListsStayEmpty) {
    struct Case { int16_t list; int32_t count; const char* file; };
    for (Case c : {Case{10, 420, "bbmm10.dat"}, {14, 0, "bbmm14.dat"}}) {
        shared().PhraseListNumber = c.list;
        // Both start at -1, a value neither case expects, so the checks prove that the call sets
        // them, even where the count is 0.
        int16_t list = -1;
        int32_t record = -1;
        ASSERT_TRUE(TextListFile(0, record, list));
        EXPECT_EQ(list, c.list);
        EXPECT_EQ(record, c.count);
        auto path = data("zqks") / c.file;
        ASSERT_TRUE(fs::exists(path)) << path;
        // List 10 must be 420 * 40 = 16800 blanks; list 14 must exist with no bytes at all.
        EXPECT_EQ(readBytes(path), std::vector<uint8_t>(40 * static_cast<std::size_t>(c.count), ' '));
    }
}

TEST_F(ListFilesTest, CandidateListWritesPastTheEndWithBlankGapAndRefusesBeyondItsUse) {
    shared().TextListBuffer.setText("0100120034");
    // Writing record 3 to a list not yet on file gives 3 * 40 = 120 bytes: records 1 and 2 are
    // blanks, and the text starts at byte 80.
    int32_t record = 3;
    ASSERT_TRUE(TextListFileBySet(2, record, 99));
    auto b = readBytes(data("zqks") / "bbmm99.dat");
    ASSERT_EQ(b.size(), 120u);
    EXPECT_EQ(chars(b, 0, 80), std::string(80, ' '));
    EXPECT_EQ(chars(b, 80, 40), "0100120034" + std::string(30, ' '));

    // Zero, a negative number and 1801 must each fail without touching the file, which the size
    // check after the loop confirms.
    for (int32_t bad : {0, -2, 1801}) {
        int32_t r = bad;
        EXPECT_FALSE(TextListFileBySet(2, r, 99)) << bad;
    }
    EXPECT_EQ(fs::file_size(data("zqks") / "bbmm99.dat"), 120u);

    shared().TextListBuffer.setText("kept");
    record = 3;
    ASSERT_TRUE(TextListFileBySet(4, record, 99));  // blanks the record, not the buffer
    EXPECT_EQ(readBytes(data("zqks") / "bbmm99.dat"), std::vector<uint8_t>(120, ' '));
    EXPECT_EQ(shared().TextListBuffer.text(), "kept");
}

TEST_F(ListFilesTest, DeletingAMissingListLeavesNoFile) {
    int32_t record = 0;
    // Deleting what is not there counts as success, and the call must not create the file on its
    // way.
    EXPECT_TRUE(TextListFileBySet(3, record, 99));
    EXPECT_FALSE(fs::exists(data("zqks") / "bbmm99.dat"));
}

TEST_F(ListFilesTest, CountingOrReadingAMissingCandidateListLeavesItMissingUntilAWrite) {
    const fs::path path = data("zqks") / "bbmm99.dat";
    int32_t count = -1;
    ASSERT_TRUE(TextListFileBySet(0, count, 99));
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(fs::exists(path));

    // The stale text makes the blank result meaningful: the read has to clear the buffer even
    // though there is no file to read from.
    shared().TextListBuffer.setText("stale");
    int32_t record = 2;
    ASSERT_TRUE(TextListFileBySet(1, record, 99));
    EXPECT_TRUE(shared().TextListBuffer.isBlank());  // a record not on file reads as blanks
    EXPECT_FALSE(fs::exists(path));

    shared().TextListBuffer.setText("0100120034");
    record = 2;
    ASSERT_TRUE(TextListFileBySet(2, record, 99));
    const std::string expected = std::string(40, ' ') + "0100120034" + std::string(30, ' ');
    EXPECT_EQ(readBytes(path), std::vector<uint8_t>(expected.begin(), expected.end()));
}

TEST_F(ListFilesTest, ReadPastTheEndOfAListGivesBlanks) {
    shared().PhraseListNumber = 12;
    shared().TextListBuffer.setText("phrase");
    int32_t record = 1;
    int16_t list = 0;
    ASSERT_TRUE(TextListFile(2, record, list));
    // The missing record 2 is read first, which blanks the buffer. The later read of record 1 can
    // then give "phrase" only from the file, not from the text set above.
    record = 2;
    ASSERT_TRUE(TextListFile(1, record, list));
    EXPECT_TRUE(shared().TextListBuffer.isBlank());
    record = 1;
    ASSERT_TRUE(TextListFile(1, record, list));
    EXPECT_EQ(shared().TextListBuffer.text(), "phrase");
}

// ---- dye-code sets ---------------------------------------------------------------------

TEST_F(ListFilesTest, CodeSetFileHasThirteenHundredFiftyRecordsOfNineFields) {
    int32_t count = 0;
    ASSERT_TRUE(DyeCodeSetFile(0, count));
    EXPECT_EQ(count, 1350);
    EXPECT_EQ(fs::file_size(data("vrl") / "d9d9d9a.dat"), 1350u * 180);

    auto& set = listFiles().DyeCodeSetBuffer;
    set.Fields[1].setChars(1, 18, "Yellow 4GL");
    set.Fields[1].setChars(19, 2, "03");
    set.Fields[9].setChars(1, 18, "Navy R");
    set.Fields[9].setChars(19, 2, "12");
    int32_t record = 1350;
    ASSERT_TRUE(DyeCodeSetFile(2, record));
    auto b = readBytes(data("vrl") / "d9d9d9a.dat");
    const std::size_t at = 1349 * 180;
    EXPECT_EQ(chars(b, at, 20), "Yellow 4GL        03");
    EXPECT_EQ(chars(b, at + 20, 140), std::string(140, ' '));
    EXPECT_EQ(chars(b, at + 160, 20), "Navy R            12");

    record = 1351;
    EXPECT_FALSE(DyeCodeSetFile(2, record));
    // Emptied so that the 12 read back below has to come from record 1350 on disk.
    listFiles().DyeCodeSetBuffer = DyeCodeSetRecord{};
    record = 1350;
    ASSERT_TRUE(DyeCodeSetFile(1, record));
    EXPECT_EQ(listFiles().DyeCodeSetBuffer.Fields[9].number(19, 2), 12);
}

TEST_F(ListFilesTest, AShortCodeSetFileKeepsItsRecordsAndGrowsToFullSize) {
    // Two whole records, with "Red" at the start of the second. The count call must extend the
    // file to 1350 records without shifting or blanking these.
    std::vector<uint8_t> two(360, ' ');
    std::copy_n("Red", 3, two.begin() + 180);
    writeBytes(data("vrl") / "d9d9d9a.dat", two);
    int32_t count = 0;
    ASSERT_TRUE(DyeCodeSetFile(0, count));
    EXPECT_EQ(count, 1350);
    auto b = readBytes(data("vrl") / "d9d9d9a.dat");
    ASSERT_EQ(b.size(), 1350u * 180);
    EXPECT_EQ(chars(b, 180, 4), "Red ");
}

// ---- colour libraries ------------------------------------------------------------------

TEST_F(ListFilesTest, LibraryTwoIsTheDyedSamplesAnyOtherTheStandards) {
    struct Case { int16_t library; const char* file; };
    for (Case c : {Case{0, "ccsa1a.dat"}, {1, "ccsa1a.dat"}, {2, "ccsa2a.dat"}, {3, "ccsa1a.dat"}}) {
        listFiles().LibraryBuffer = {50.5f, -3.25f, 12.0f, 1234, "B", "2403"};
        int32_t record = 1;
        ASSERT_TRUE(ColourLibraryFile(2, record, c.library)) << c.library;
        auto b = readBytes(drive("c", c.file));
        // One record is 21 bytes: three floats, a 4-byte integer at 12, then one character and
        // four more, which read together as "B2403".
        ASSERT_EQ(b.size(), 21u) << c.library;
        EXPECT_EQ(leF32(b, 0), 50.5f);
        EXPECT_EQ(leF32(b, 4), -3.25f);
        EXPECT_EQ(leF32(b, 8), 12.0f);
        EXPECT_EQ(le32(b, 12), 1234);
        EXPECT_EQ(chars(b, 16, 5), "B2403");
        // Three of the four cases use the same file, so it is removed each time; otherwise a case
        // could pass on bytes left by the one before.
        fs::remove(drive("c", c.file));
    }
}

TEST_F(ListFilesTest, LibraryIndexRefusesEntriesBeyondItsLimitAndReadsBlankPastTheEnd) {
    int32_t record = 32768;
    EXPECT_FALSE(ColourLibraryFile(2, record, 1));
    record = 0;
    EXPECT_FALSE(ColourLibraryFile(2, record, 1));
    // The refused writes leave the file present but empty.
    EXPECT_EQ(fs::file_size(drive("c", "ccsa1a.dat")), 0u);
    // A nonzero field makes the buffer differ from an empty record, so the read of record 4 must
    // really reset it.
    listFiles().LibraryBuffer.JobRecord = 5;
    record = 4;
    ASSERT_TRUE(ColourLibraryFile(1, record, 1));
    EXPECT_EQ(listFiles().LibraryBuffer, ColourLibraryRecord{});
}

// ---- matching-run results --------------------------------------------------------------

TEST_F(ListFilesTest, MatchRunCountReadsTheSummaryOnlyFromThreeThousandRecords) {
    auto& result = listFiles().MatchRunBuffer;
    result.DyeRecords[1] = 7;
    result.DyeRecords[2] = 8;
    result.DyeRecords[3] = 9;
    result.Score = 1.75f;
    result.PeakDifference = -4;
    // One short of the 3000 at which the count also reads the summary: the file is 2999 * 12
    // bytes, and the count must leave `value` at its -1.
    int32_t record = 2999;
    int32_t value = -1;
    ASSERT_TRUE(MatchRunResultFile(2, record, value));
    auto b = readBytes(drive("d", "de11.dat"));
    ASSERT_EQ(b.size(), 2999u * 12);
    const std::size_t at = 2998 * 12;
    EXPECT_EQ(le16(b, at), 7);
    EXPECT_EQ(le16(b, at + 4), 9);
    EXPECT_EQ(leF32(b, at + 6), 1.75f);
    EXPECT_EQ(le16(b, at + 10), -4);
    EXPECT_EQ(le16(b, 0), 0);  // the gap is blank records

    int32_t count = 0;
    ASSERT_TRUE(MatchRunResultFile(0, count, value));
    EXPECT_EQ(count, 2999);
    EXPECT_EQ(value, -1);

    // Scores halfway between two counts go to the even one.
    for (auto [score, expected] : {std::pair{41.5f, 42}, {42.5f, 42}, {43.4f, 43}}) {
        result = MatchRunResultRecord{};
        result.DyeRecords[1] = 5;
        result.Score = score;
        record = 3000;
        ASSERT_TRUE(MatchRunResultFile(2, record, value));
        // Cleared after the write, so the 5 checked below shows that the count call itself loads
        // record 3000 into the buffer. Each pass rewrites that same record, which keeps the count
        // at 3000.
        result = MatchRunResultRecord{};
        ASSERT_TRUE(MatchRunResultFile(0, count, value));
        EXPECT_EQ(count, 3000);
        EXPECT_EQ(value, expected) << score;
        EXPECT_EQ(result.DyeRecords[1], 5);
    }
    record = 3001;
    EXPECT_FALSE(MatchRunResultFile(2, record, value));
}

// ---- log of matched standards ----------------------------------------------------------

colour::Curve flatCurve(float percent) {
    colour::Curve c;
    for (int i = 1; i <= 31; ++i) c[i] = percent;
    return c;
}

// The result is 9 when no logged curve matches and 0 when one does. Operation 0 only looks;
// operation 2 also adds a curve that was not found. Points are stored as hundredths in 2 bytes, so
// 40.0 becomes 4000, and point 31 with 55.55 becomes 5555 at byte 30 * 2 = 60.
TEST_F(ListFilesTest, TargetLogTellsTheSameStandardWithinOneHundredth) {
    float result = -1;
    colour::Curve standard = flatCurve(40.0f);
    standard[31] = 55.55f;
    ASSERT_TRUE(SameTargetLog(0, standard, result));
    EXPECT_EQ(result, 9);  // empty log
    EXPECT_EQ(fs::file_size(drive("d", "k22k.dat")), 0u);

    ASSERT_TRUE(SameTargetLog(2, standard, result));
    EXPECT_EQ(result, 9);
    auto b = readBytes(drive("d", "k22k.dat"));
    ASSERT_EQ(b.size(), 66u);
    EXPECT_EQ(le16(b, 0), 4000);
    EXPECT_EQ(le16(b, 60), 5555);

    colour::Curve close = standard;
    // A change of 0.005 at one point still counts as the same standard; the 0.02 used further down
    // makes it a different one.
    close[10] += 0.005f;
    ASSERT_TRUE(SameTargetLog(2, close, result));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(fs::file_size(drive("d", "k22k.dat")), 66u);  // the same standard is not logged again

    colour::Curve other = standard;
    other[10] += 0.02f;
    ASSERT_TRUE(SameTargetLog(0, other, result));
    EXPECT_EQ(result, 9);
    EXPECT_EQ(fs::file_size(drive("d", "k22k.dat")), 66u);
    ASSERT_TRUE(SameTargetLog(2, other, result));
    EXPECT_EQ(fs::file_size(drive("d", "k22k.dat")), 132u);
}

TEST_F(ListFilesTest, TargetLogIgnoresACurveWithoutPointThree) {
    float result = 5;
    colour::Curve none = flatCurve(40.0f);
    none[3] = 0;
    EXPECT_TRUE(SameTargetLog(2, none, result));
    // The call succeeds but leaves the caller's 5 in place, so a caller can't take the result as
    // an answer for such a curve.
    EXPECT_EQ(result, 5);
    EXPECT_FALSE(fs::exists(drive("d", "k22k.dat")));
    // NaN needs its own check because it compares unequal to everything, zero included, and a
    // plain test against 0 would let it through.
    none[3] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(SameTargetLog(2, none, result));
    EXPECT_EQ(result, 5);
}

TEST_F(ListFilesTest, TargetLogStartsAgainAfterFifteenHundredCurves) {
    // With 1501 curves on file the write removes the log and reports 9, and the new curve is not
    // kept either. With exactly 1500 it is still added, giving 1501.
    writeBytes(drive("d", "k22k.dat"), std::vector<uint8_t>(1501u * 66, 0));
    float result = 0;
    ASSERT_TRUE(SameTargetLog(2, flatCurve(30.0f), result));
    EXPECT_EQ(result, 9);
    EXPECT_FALSE(fs::exists(drive("d", "k22k.dat")));
    writeBytes(drive("d", "k22k.dat"), std::vector<uint8_t>(1500u * 66, 0));
    ASSERT_TRUE(SameTargetLog(2, flatCurve(30.0f), result));
    EXPECT_EQ(fs::file_size(drive("d", "k22k.dat")), 1501u * 66);
}

// ---- result lists ----------------------------------------------------------------------

TEST_F(ListFilesTest, ResultListClearWritesZeroPairsAndKeepsRecordsBeyond) {
    auto& pair = listFiles().ResultPair;
    pair = {321, 2.5f};
    // A pair is 6 bytes, a 2-byte integer and a float, so record 10000 starts at 59994 and ends
    // the file at 60000.
    int32_t record = 10000, count = 0;
    ASSERT_TRUE(ResultListFile(2, record, 1, count));
    auto b = readBytes(drive("c", "swps01.dat"));
    ASSERT_EQ(b.size(), 60000u);
    EXPECT_EQ(le16(b, 59994), 321);
    EXPECT_EQ(leF32(b, 59996), 2.5f);
    record = 10001;
    EXPECT_FALSE(ResultListFile(2, record, 1, count));

    pair = {3, 1.0f};
    for (int32_t r : {1, 2, 700}) ASSERT_TRUE(ResultListFile(2, r, 1, count));
    // Counts the filled pairs: 1, 2, 700 and the earlier 10000 make 4, with the zero pairs between
    // them left out. `record` still holds the refused 10001, which this operation accepts.
    ASSERT_TRUE(ResultListFile(7, record, 1, count));
    EXPECT_EQ(count, 4);

    // Clearing also zeroes the pair in the buffer, and the file keeps its 60000 bytes.
    ASSERT_TRUE(ResultListFile(0, record, 1, count));
    EXPECT_EQ(pair, ResultPairRecord{});
    EXPECT_EQ(readBytes(drive("c", "swps01.dat")), std::vector<uint8_t>(60000, 0));
    ASSERT_TRUE(ResultListFile(7, record, 1, count));
    EXPECT_EQ(count, 0);
}

TEST_F(ListFilesTest, CombinationResultClearIsFiveThousandAndKeepsHigherSlots) {
    auto& pair = listFiles().ResultPair;
    pair = {9, 0.75f};
    // Record 6000 lies beyond the 5000 that a clear covers and record 10 within it, so one clear
    // shows both effects: bytes from 54 become zero, those from 35994 stay.
    int32_t record = 6000, count = 0;
    ASSERT_TRUE(CombinationResultFile(2, record, count));
    record = 10;
    ASSERT_TRUE(CombinationResultFile(2, record, count));
    ASSERT_TRUE(CombinationResultFile(0, record, count));
    auto b = readBytes(drive("c", "swps9.dat"));
    ASSERT_EQ(b.size(), 36000u);
    EXPECT_EQ(le16(b, 9 * 6), 0);
    EXPECT_EQ(le16(b, 5999 * 6), 9);
    EXPECT_EQ(leF32(b, 5999 * 6 + 2), 0.75f);

    fs::remove(drive("c", "swps9.dat"));
    // With no file, the clear creates one of exactly 5000 * 6 = 30000 bytes.
    ASSERT_TRUE(CombinationResultFile(0, record, count));
    EXPECT_EQ(fs::file_size(drive("c", "swps9.dat")), 30000u);
}

// ---- hue-circle dye data and auxiliaries -----------------------------------------------

TEST_F(ListFilesTest, DchFilesArePresizedAndFindADyeByItsCode) {
    auto& dye = listFiles().DchDyeBuffer;
    dye = {"Red 3B", 55.0f, 48.5f, 12.25f, 1.0f};
    int32_t record = 5;
    ASSERT_TRUE(DchDyeFile(2, record, ""));
    auto b = readBytes(data("dchr.dat"));
    // Writing record 5 already gives the full 720 records of 80 bytes. Unused ones have blank text
    // and zero numbers, as the checks on record 1 show.
    ASSERT_EQ(b.size(), 720u * 80);
    EXPECT_EQ(chars(b, 4 * 80, 20), "Red 3B" + std::string(14, ' '));
    EXPECT_EQ(leF32(b, 4 * 80 + 20), 55.0f);
    EXPECT_EQ(leF32(b, 4 * 80 + 32), 1.0f);
    EXPECT_EQ(chars(b, 4 * 80 + 36, 44), std::string(44, ' '));
    EXPECT_EQ(chars(b, 0, 20), std::string(20, ' '));
    EXPECT_EQ(le32(b, 20), 0);

    dye = DchDyeRecord{};
    ASSERT_TRUE(DchDyeFile(7, record, "Red 3B"));
    EXPECT_EQ(record, 5);
    EXPECT_EQ(dye.Hue, 12.25f);
    // A code must match as a whole, so the leading part "Red" does not find "Red 3B", and 0 means
    // not found.
    ASSERT_TRUE(DchDyeFile(7, record, "Red"));
    EXPECT_EQ(record, 0);
    // An empty code must give 0 although the unused records have blank codes; starting from 9
    // shows that the call sets the number.
    record = 9;
    ASSERT_TRUE(DchDyeFile(7, record, ""));
    EXPECT_EQ(record, 0);

    auto& set = listFiles().DchDyeSetBuffer;
    set.Codes[2] = "Blue";
    set.TargetHue = 200.0f;
    set.Amounts[3] = 0.5f;
    set.CorrectionFactors[1] = 1.25f;
    record = 240;
    ASSERT_TRUE(DchDyeSetFile(2, record));
    b = readBytes(data("dchr2.dat"));
    ASSERT_EQ(b.size(), 240u * 96);
    // Record 240 is the last one allowed. In its 96 bytes the second code is at 20, the target hue
    // at 68, the third amount at 80 and the first correction factor at 84.
    const std::size_t at = 239 * 96;
    EXPECT_EQ(chars(b, at + 20, 5), "Blue ");
    EXPECT_EQ(leF32(b, at + 68), 200.0f);
    EXPECT_EQ(leF32(b, at + 80), 0.5f);
    EXPECT_EQ(leF32(b, at + 84), 1.25f);
    record = 241;
    EXPECT_FALSE(DchDyeSetFile(2, record));
}

TEST_F(ListFilesTest, AuxiliaryFoundByCodeInUpperCase) {
    auto& aux = listFiles().AuxiliaryRecord;
    aux.setCode("SODA ASH");
    aux.Image[40] = 'x';  // a field this routine does not know stays as it is
    int32_t record = 3;
    int16_t flag = 7;
    std::string name;
    ASSERT_TRUE(AuxiliaryChemicalFile(2, record, flag, name));
    EXPECT_EQ(flag, 0);
    auto b = readBytes(data("dat") / "thhzz.dat");
    ASSERT_EQ(b.size(), 3u * 168);
    EXPECT_EQ(chars(b, 336, 20), "SODA ASH            ");
    EXPECT_EQ(b[336 + 40], 'x');
    EXPECT_EQ(le32(b, 20), 0);  // an empty record: numbers 0, texts blank
    EXPECT_EQ(chars(b, 35, 50), std::string(50, ' '));

    aux = AuxiliaryChemicalRecord{};
    // The lookup ignores case and hands back the code as stored, replacing the caller's spelling;
    // a leading part such as "soda" is not a match.
    name = "soda ash";
    ASSERT_TRUE(AuxiliaryChemicalFile(7, record, flag, name));
    EXPECT_EQ(record, 3);
    EXPECT_EQ(name, "SODA ASH");
    EXPECT_EQ(aux.Image[40], 'x');
    name = "soda";
    ASSERT_TRUE(AuxiliaryChemicalFile(7, record, flag, name));
    EXPECT_EQ(record, 0);

    // Here operation 3 must succeed and still leave the file in place.
    ASSERT_TRUE(AuxiliaryChemicalFile(3, record, flag, name));
    EXPECT_TRUE(fs::exists(data("dat") / "thhzz.dat"));
}

}  // namespace
}  // namespace tinctor::engine
