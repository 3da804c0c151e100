// What the QC access routines do with the files: the cases a colourist's quality history
// depends on, refused writes, the find by name and the scratch list.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/qc/qc_files.h"
#include "platform/record_write_watch.h"
#include "tests/engine/qc/qc_fixture.h"

namespace tinctor::engine {
namespace {

using testing::batchImage;
using testing::chars;
using testing::joined;
using testing::le16;
using testing::le32;
using testing::readBytes;
using testing::slice;
using testing::standardImage;
using testing::writeBytes;
namespace fs = std::filesystem;

// Adds file builders and a folder listing to the shared fixture of the same name. The tests below
// put known bytes in the folder, call the access routines, then compare the shared buffers, the
// record number passed by reference and the bytes on disk. Within this namespace `testing` means
// the project's own helpers, so GoogleTest has to be written `::testing`.
class QcFilesTest : public testing::QcFilesTest {
protected:
    // A standard of each name, record 1 first.
    void writeStandards(const std::string& file, const std::vector<std::string>& names) {
        // Record i + 1 gets the kind "kind i+1" and the number i + 1 in its curve, so a test can
        // tell which record was loaded even when names repeat: record 4 reads back as "kind 4"
        // with Curve[3] equal to 4.
        std::vector<std::vector<uint8_t>> records;
        for (std::size_t i = 0; i < names.size(); ++i)
            records.push_back(standardImage(names[i], "kind " + std::to_string(i + 1), static_cast<int>(i + 1)));
        writeBytes(qc(file), joined(records));
    }
    // Directory order is unspecified, so callers compare the result only when it is empty or holds
    // one name, or look at its size. The iterator throws when the folder is missing; the test that
    // removes the folder therefore asks fs::exists instead.
    std::vector<std::string> folderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(qc("")))
            names.push_back(entry.path().filename().string());
        return names;
    }
    // A file of `records` records that takes no disk space.
    void sparseFile(const std::string& name, int64_t bytes) {
        // The length is passed in bytes, so callers multiply the record count by the record size.
        // ftruncate extends the file with a hole that reads as zeros, which lets a test start one
        // record short of a limit without writing megabytes.
        int fd = ::open(qc(name).c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, bytes), 0);
        ::close(fd);
    }
};

// ---- The cases of the files' description, one table ----

class QcEdgeCaseTest;

// One row of the table: a name and a body that is given the running fixture. The fixture is
// declared ahead because the body's signature refers to it before its definition.
struct EdgeCase {
    // Becomes part of the GoogleTest test name, so it has to be unique in the table and made of
    // letters, digits or underscores; spaces or dashes would be rejected when the tests are
    // registered.
    const char* name;
    std::function<void(QcEdgeCaseTest&)> run;
};

// The bodies in the table are lambdas and not members of the fixture, so they cannot reach its
// protected helpers. The using-declarations republish those helpers as public. GoogleTest builds a
// new fixture object for each row.
class QcEdgeCaseTest : public QcFilesTest, public ::testing::WithParamInterface<EdgeCase> {
public:
    // For the table's cases.
    using QcFilesTest::exists;
    using QcFilesTest::folderNames;
    using QcFilesTest::qc;
    using QcFilesTest::sizeOf;
    using QcFilesTest::writeStandards;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failing row would be shown as a dump of the struct's bytes.
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

// The row's body is the whole test, so an ASSERT that returns early from the lambda ends the test
// just as it would in an ordinary test body.
TEST_P(QcEdgeCaseTest, Holds) { GetParam().run(*this); }

// The first argument of the access routines is the mode. As used here, 0 counts, 1 reads, 2 writes
// (the daily log appends), 3 deletes the file, 4 clears the buffer and for the scratch list also
// writes 448 cleared slots, 5 writes a standard emptied, and 6 finds a standard by name. List 0 is
// the scratch list for batches and the hand-off file for standards.
EdgeCase edgeCases[] = {
    {"CountOfAMissingYearIsZeroAndMakesNoFile",
     [](QcEdgeCaseTest& t) {
         // Starts at 77 so that the zero must come from the call and not from the variable's
         // initial value.
         int32_t record = 77;
         EXPECT_TRUE(AccessQcStandard(0, record, 2025));
         EXPECT_EQ(record, 0);
         record = 77;
         EXPECT_TRUE(AccessQcBatchCurve(0, record, 2025));
         EXPECT_EQ(record, 0);
         EXPECT_TRUE(t.folderNames().empty());
     }},
    {"RecordFiveOfAMissingYearIsBlankAndMakesNoFile",
     [](QcEdgeCaseTest& t) {
         // The buffer is filled first, since a read that merely skipped a missing file would leave
         // these values behind. Name, curve and list number must go back to those of a default
         // record.
         qcFiles().QcStandardBuffer.Name.setText("left over");
         qcFiles().QcStandardBuffer.Curve[3] = 1500;
         qcFiles().QcStandardBuffer.ListNumber = 2024;
         int32_t record = 5;
         EXPECT_TRUE(AccessQcStandard(1, record, 2025));
         EXPECT_EQ(qcFiles().QcStandardBuffer, QcStandardRecord{});
         // A read leaves the caller's record number alone, even when nothing was there to read.
         EXPECT_EQ(record, 5);
         qcFiles().QcBatchBuffer.Curve[3] = 1500;
         EXPECT_TRUE(AccessQcBatchCurve(1, record, 2025));
         EXPECT_FALSE(qcFiles().QcBatchBuffer.holdsBatch());
         EXPECT_TRUE(t.folderNames().empty());
     }},
    {"AnEmptyYearFileIsRemovedByALookAtIt",
     [](QcEdgeCaseTest& t) {
         // Zero-length files, unlike missing ones, have to disappear. One is looked at by a read
         // and the other by a count, so both modes are covered.
         writeBytes(t.qc("qc2025.aaa"), {});
         writeBytes(t.qc("qc2025.r41"), {});
         int32_t record = 3;
         EXPECT_TRUE(AccessQcStandard(1, record, 2025));
         EXPECT_TRUE(AccessQcBatchCurve(0, record, 2025));
         EXPECT_EQ(record, 0);
         EXPECT_TRUE(t.folderNames().empty());
     }},
    {"ModeFourPresizesAMissingScratchListTo448ClearedSlotsKeepingTheDate",
     [](QcEdgeCaseTest& t) {
         // Each field set here differs from its cleared value, so the slot comparison below shows
         // which ones mode 4 resets. The date is the one expected to survive, both in the buffer
         // and in the slots written from it.
         QcBatchRecord& buffer = qcFiles().QcBatchBuffer;
         buffer.Curve[3] = 1500;
         buffer.Next = 9;
         buffer.Slot = 4;
         buffer.Name.setText("old");
         buffer.Time.setText("10:00");
         buffer.Date.setText("12/10");
         int32_t record = 0;
         ASSERT_TRUE(AccessQcBatchCurve(4, record, 0));
         auto b = readBytes(t.qc("qc0000.r41"));
         ASSERT_EQ(b.size(), 448u * 138u);
         // The expected slot is a blank batch with the date's characters placed at byte 128. The
         // file must be 448 * 138 = 61,824 bytes, each slot equal to this image.
         std::vector<uint8_t> slot = batchImage(0);
         testing::putChars(slot, 128, "12/10");
         for (std::size_t s = 0; s < 448; ++s) ASSERT_EQ(slice(b, s * 138, 138), slot) << "slot " << s + 1;
         EXPECT_EQ(buffer.Name.text(), "");
         EXPECT_EQ(buffer.Date.text(), "12/10");
     }},
    {"ModeFourClearsTheFirst448RecordsOfALongerFileAndKeepsRecord449",
     [](QcEdgeCaseTest& t) {
         // Curve values run from 1001 to 1500, so no record starts out looking empty and a slot
         // that mode 4 missed would show.
         std::vector<std::vector<uint8_t>> records;
         for (int r = 1; r <= 500; ++r) records.push_back(batchImage(1000 + r, "batch " + std::to_string(r), r % 448));
         writeBytes(t.qc("qc0000.r41"), joined(records));
         int32_t record = 0;
         ASSERT_TRUE(AccessQcBatchCurve(4, record, 0));
         auto b = readBytes(t.qc("qc0000.r41"));
         ASSERT_EQ(b.size(), 500u * 138u);
         // Curve points are 16-bit values counted from 1, so Curve[3], the 420 nm point, lies at
         // byte 4 of a record. Zero there marks the slot as empty.
         for (std::size_t s = 0; s < 448; ++s) ASSERT_EQ(le16(b, s * 138 + 4), 0) << "slot " << s + 1;
         // Index 448 is record 449, the first one beyond the scratch slots; from there on the
         // bytes must be those written above.
         for (std::size_t r = 448; r < 500; ++r) ASSERT_EQ(slice(b, r * 138, 138), records[r]) << "record " << r + 1;
     }},
    {"ModeFourOverwritesAShorterFileWithBatchesToo",
     [](QcEdgeCaseTest& t) {
         std::vector<std::vector<uint8_t>> records(10, batchImage(2500, "kept?"));
         auto image = joined(records);
         // Ten records and 50 stray bytes make 1,430 bytes, which is not a whole number of
         // records. Pre-sizing has to cover the tail too and end at exactly 448 records.
         image.resize(image.size() + 50, 'x');  // and a torn tail
         writeBytes(t.qc("qc0000.r41"), image);
         int32_t record = 0;
         ASSERT_TRUE(AccessQcBatchCurve(4, record, 0));
         auto b = readBytes(t.qc("qc0000.r41"));
         ASSERT_EQ(b.size(), 448u * 138u);
         for (std::size_t s = 0; s < 448; ++s) {
             ASSERT_EQ(le16(b, s * 138 + 4), 0) << "slot " << s + 1;
             // The name takes 30 bytes from byte 88. Checking it as well as the curve shows that
             // the old batch is gone and not just marked empty.
             ASSERT_EQ(chars(b, s * 138 + 88, 30), std::string(30, ' '));
         }
     }},
    {"ModeFiveOnRecordThreeOfFiveLeavesFiveRecordsWithRecordThreeEmpty",
     [](QcEdgeCaseTest& t) {
         t.writeStandards("qc2026.aaa", {"one", "two", "three", "four", "five"});
         const auto before = readBytes(t.qc("qc2026.aaa"));
         // Mode 5 clears the shared buffer before writing it, so the name set here must not reach
         // the file, whereas the list number must.
         qcFiles().QcStandardBuffer.Name.setText("three");
         qcFiles().QcStandardBuffer.ListNumber = 2026;
         int32_t record = 3;
         ASSERT_TRUE(AccessQcStandard(5, record, 2026));
         auto b = readBytes(t.qc("qc2026.aaa"));
         ASSERT_EQ(b.size(), 5u * 432u);
         // The neighbours on both sides are compared byte for byte; emptying record 3 may touch
         // only bytes 864 to 1295 of the file.
         for (std::size_t r : {0u, 1u, 3u, 4u}) EXPECT_EQ(slice(b, r * 432, 432), slice(before, r * 432, 432));
         std::vector<uint8_t> empty = standardImage("");
         testing::putLe16(empty, 232, 2026);  // the list number stays with the buffer
         EXPECT_EQ(slice(b, 2 * 432, 432), empty);
     }},
    {"ModeFourOfTheStandardsClearsTheBufferAndTouchesNoFile",
     [](QcEdgeCaseTest& t) {
         t.writeStandards("qc2026.aaa", {"one", "two"});
         const auto before = readBytes(t.qc("qc2026.aaa"));
         // The time stamp catches a rewrite with identical bytes, which comparing the contents
         // alone would miss.
         const auto stamp = fs::last_write_time(t.qc("qc2026.aaa"));
         QcStandardRecord& s = qcFiles().QcStandardBuffer;
         s.Name.setText("n");
         s.Kind.setText("k");
         s.Fields[4].setText("f");
         s.Curve[41] = 3;
         s.FirstBatch = 1;
         s.LastBatch = 2;
         s.BatchCount = 3;
         s.ListNumber = 2026;
         s.Spare.setText("spare");
         // A list with a file, a list without one and the hand-off list 0: mode 4 must leave the
         // folder alone for each, where the batch routine would write the scratch list.
         for (int16_t list : {2026, 2027, 0}) {
             int32_t record = 1;
             ASSERT_TRUE(AccessQcStandard(4, record, list));
         }
         // Starting from a default record and putting back two fields states the rule: the list
         // number and the spare text survive the clearing, and the other fields return to their
         // defaults.
         QcStandardRecord expected;
         expected.ListNumber = 2026;
         expected.Spare.setText("spare");
         EXPECT_EQ(s, expected);
         EXPECT_EQ(readBytes(t.qc("qc2026.aaa")), before);
         EXPECT_EQ(fs::last_write_time(t.qc("qc2026.aaa")), stamp);
         EXPECT_EQ(t.folderNames(), std::vector<std::string>{"qc2026.aaa"});
     }},
    {"TwoEqualNamesFindTheHigherRecord",
     [](QcEdgeCaseTest& t) {
         // "red" stands in records 2 and 4. The find works from the last record down, so it meets
         // 4 first; the kind and curve checks then show that record 4 was loaded into the buffer
         // too.
         t.writeStandards("qc2026.aaa", {"blue", "red", "green", "red", "navy"});
         qcFiles().QcSearchName = "red";
         int32_t record = 0;
         ASSERT_TRUE(AccessQcStandard(6, record, 2026));
         EXPECT_EQ(record, 4);
         EXPECT_EQ(qcFiles().QcStandardBuffer.Kind.text(), "kind 4");
         EXPECT_EQ(qcFiles().QcStandardBuffer.Curve[3], 4);
     }},
    {"BlanksAndCapitalsAroundTheSearchNameStillFindIt",
     [](QcEdgeCaseTest& t) {
         // The third name is stored with blanks around it, so trimming has to happen on the file's
         // side as well as on the key's. Blanks inside a name count: "navyblue 2" misses and
         // leaves the record at -1.
         t.writeStandards("qc2026.aaa", {"red", "blue", "  Navy Blue 2  "});
         struct {
             const char* key;
             int32_t found;
         } keys[] = {{"  ReD ", 1}, {"RED", 1}, {"navy blue 2", 3}, {" NAVY BLUE 2", 3}, {"navyblue 2", -1}};
         for (const auto& k : keys) {
             qcFiles().QcSearchName = k.key;
             int32_t record = -1;
             ASSERT_TRUE(AccessQcStandard(6, record, 2026));
             EXPECT_EQ(record, k.found) << k.key;
         }
     }},
    {"OnlyLatinLettersChangeCaseAfterDecoding",
     [](QcEdgeCaseTest& t) {
         // 乙 is A4 41 in code page 950 and 兀 is A4 61: their trail bytes are "A" and "a".
         t.writeStandards("qc2026.aaa", {"\xA4\x41 Red", "x"});
         // Folding the raw bytes would turn 41 into 61 and so make the first character equal to
         // the second; the key with the other character would then hit record 1. It has to miss,
         // which leaves the starting value 0.
         struct {
             const char* key;
             int32_t found;
         } keys[] = {{"乙 RED", 1}, {"乙 red", 1}, {"兀 red", 0}};
         for (const auto& k : keys) {
             qcFiles().QcSearchName = k.key;
             int32_t record = 0;
             ASSERT_TRUE(AccessQcStandard(6, record, 2026));
             EXPECT_EQ(record, k.found) << k.key;
         }
     }},
    {"AFindWithoutAHitKeepsTheRecordTheBufferAndMakesNoFile",
     [](QcEdgeCaseTest& t) {
         t.writeStandards("qc2026.aaa", {"blue", ""});
         qcFiles().QcStandardBuffer.Name.setText("held");
         // List 2026 has a file and 2030 has none. A miss in either leaves record at 12 and the
         // held name in the buffer, and the search of 2030 must not create its file.
         for (const char* key : {"red", "", "   "}) {
             qcFiles().QcSearchName = key;
             int32_t record = 12;
             ASSERT_TRUE(AccessQcStandard(6, record, 2026));
             EXPECT_EQ(record, 12) << "'" << key << "'";  // a blank key does not find the blank record 2
             ASSERT_TRUE(AccessQcStandard(6, record, 2030));
             EXPECT_EQ(record, 12);
         }
         EXPECT_EQ(qcFiles().QcStandardBuffer.Name.text(), "held");
         EXPECT_EQ(t.folderNames(), std::vector<std::string>{"qc2026.aaa"});
     }},
    {"ASlotWithItsFourHundredTwentyPointAtZeroOrBelowIsEmpty",
     [](QcEdgeCaseTest& t) {
         // The value is a signed 16-bit number, so the rows take both ends of its range and the
         // two sides of the boundary: 0 is empty, 1 is a batch.
         struct {
             int point3;
             bool holds;
         } slots[] = {{0, false}, {-1, false}, {-32768, false}, {1, true}, {32767, true}};
         std::vector<std::vector<uint8_t>> records;
         for (const auto& s : slots) {
             auto image = batchImage(s.point3, "full name", 3);
             // The other fields are made to look like a real batch: earlier curve points above
             // zero, a name and a next record. Only the 420 nm point may decide.
             testing::putLe16(image, 0, 5000);   // 400 nm
             testing::putLe16(image, 2, 5000);   // 410 nm
             testing::putLe32(image, 82, 12);    // next
             records.push_back(image);
         }
         writeBytes(t.qc("qc0000.r41"), joined(records));
         for (int32_t r = 1; r <= 5; ++r) {
             int32_t record = r;
             ASSERT_TRUE(AccessQcBatchCurve(1, record, 0));
             EXPECT_EQ(qcFiles().QcBatchBuffer.holdsBatch(), slots[r - 1].holds) << slots[r - 1].point3;
             // An empty slot is still loaded in full; holdsBatch is a judgement on the buffer and
             // does not blank it.
             EXPECT_EQ(qcFiles().QcBatchBuffer.Name.text(), "full name");
         }
     }},
    {"EachLogAppendAddsExactly183Bytes",
     [](QcEdgeCaseTest& t) {
         for (int32_t n = 1; n <= 4; ++n) {
             qcFiles().QcDailyLogBuffer.Name.setText("line " + std::to_string(n));
             // An append takes no position from the caller. It puts the new line's number into
             // record, which is why 0 goes in and n comes out.
             int32_t record = 0;
             ASSERT_TRUE(AccessQcDailyLog(2, record, 2026, 12, 10));
             EXPECT_EQ(record, n);
             ASSERT_EQ(t.sizeOf("qc2600120010.dat"), 183u * static_cast<std::size_t>(n));
             // Line n begins at byte 183 * (n - 1), so the fourth is looked for at byte 549.
             EXPECT_EQ(chars(readBytes(t.qc("qc2600120010.dat")), 183 * static_cast<std::size_t>(n - 1), 6),
                       "line " + std::to_string(n));
         }
         int32_t count = 0;
         ASSERT_TRUE(AccessQcDailyLog(0, count, 2026, 12, 10));
         EXPECT_EQ(count, 4);
         int32_t record = 2;
         ASSERT_TRUE(AccessQcDailyLog(1, record, 2026, 12, 10));
         EXPECT_EQ(qcFiles().QcDailyLogBuffer.Name.text(), "line 2");
     }},
    {"AnAppendAfterATornTailReplacesTheTail",
     [](QcEdgeCaseTest& t) {
         // That is 486 bytes: two whole lines and 120 bytes of a third. The append must go to byte
         // 366, after the whole lines, so the new line becomes number 3 and the file ends at 549
         // bytes. Writing at the old end would put this line and later ones off the 183-byte grid.
         std::vector<uint8_t> image(183 * 2 + 120, 'L');  // two lines and most of a third
         writeBytes(t.qc("qc2600120010.dat"), image);
         qcFiles().QcDailyLogBuffer.Name.setText("next");
         int32_t record = 0;
         ASSERT_TRUE(AccessQcDailyLog(2, record, 2026, 12, 10));
         EXPECT_EQ(record, 3);
         auto b = readBytes(t.qc("qc2600120010.dat"));
         ASSERT_EQ(b.size(), 3u * 183u);
         EXPECT_EQ(slice(b, 0, 366), std::vector<uint8_t>(366, 'L'));
         EXPECT_EQ(chars(b, 366, 5), "next ");
     }},
    {"ReadsOfAMissingLogOrToleranceAreBlankAndMakeNoFile",
     [](QcEdgeCaseTest& t) {
         // Nonzero values go in first, so the zeros checked below must have been put there by the
         // reads.
         qcFiles().QcDailyLogBuffer.Strength = 5;
         qcFiles().QcSettingBuffer.Tolerance = 2;
         int32_t record = 1;
         EXPECT_TRUE(AccessQcDailyLog(1, record, 2026, 12, 10));
         EXPECT_TRUE(AccessQcSettingRecord(1, record));
         EXPECT_EQ(qcFiles().QcDailyLogBuffer.Strength, 0);
         EXPECT_EQ(qcFiles().QcSettingBuffer.Tolerance, 0);
         EXPECT_TRUE(AccessQcDailyLog(0, record, 2026, 12, 10));
         EXPECT_EQ(record, 0);
         record = 9;
         EXPECT_TRUE(AccessQcSettingRecord(0, record));
         EXPECT_EQ(record, 0);
         EXPECT_TRUE(t.folderNames().empty());
     }},
    {"ReadsPastTheEndOrOfATornTailAreBlank",
     [](QcEdgeCaseTest& t) {
         auto image = joined({standardImage("one", "", 10), standardImage("two", "", 20)});
         // The file is 2 * 432 + 300 = 1,164 bytes. The count rounds up and gives 3, unlike the
         // log's append, which places its line after the last whole record.
         image.resize(image.size() + 300, 'z');  // counts as a third record, torn
         writeBytes(t.qc("qc2026.aaa"), image);
         int32_t record = 0;
         ASSERT_TRUE(AccessQcStandard(0, record, 2026));
         EXPECT_EQ(record, 3);
         // Record 3 is torn, 4 lies just past the end and 1000 far past it. The buffer is made
         // stale again before each read, so a blank from the previous round cannot pass for this
         // one's.
         for (int32_t r : {3, 4, 1000}) {
             qcFiles().QcStandardBuffer.Name.setText("stale");
             record = r;
             ASSERT_TRUE(AccessQcStandard(1, record, 2026));
             EXPECT_EQ(qcFiles().QcStandardBuffer, QcStandardRecord{}) << r;
         }
         // Looking at a torn file must not repair or shorten it.
         EXPECT_EQ(readBytes(t.qc("qc2026.aaa")), image);
     }},
    {"ReadsOfRecordZeroOrBelowLeaveTheBuffer",
     [](QcEdgeCaseTest& t) {
         t.writeStandards("qc2026.aaa", {"one"});
         qcFiles().QcStandardBuffer.Name.setText("held");
         // Here the buffer keeps its contents, whereas a read past the end blanks it. Both report
         // success, so callers cannot tell the two apart by the return value.
         for (int32_t r : {0, -1}) {
             int32_t record = r;
             ASSERT_TRUE(AccessQcStandard(1, record, 2026));
             EXPECT_EQ(qcFiles().QcStandardBuffer.Name.text(), "held");
         }
     }},
    {"DeleteRemovesTheFile",
     [](QcEdgeCaseTest& t) {
         t.writeStandards("qc2026.aaa", {"one"});
         writeBytes(t.qc("qc2026.r41"), batchImage(5));
         writeBytes(t.qc("zqdezq2.dat"), std::vector<uint8_t>(80, ' '));
         // Deleting works on the whole file, so a record number of 0, which a write would refuse,
         // does no harm here.
         int32_t record = 0;
         EXPECT_TRUE(AccessQcStandard(3, record, 2026));
         EXPECT_TRUE(AccessQcBatchCurve(3, record, 2026));
         EXPECT_TRUE(AccessQcSettingRecord(3, record));
         EXPECT_TRUE(t.folderNames().empty());
     }},
};

// Without the name function GoogleTest would number the rows, and a failure or a test filter would
// show an index that shifts when a row is inserted.
INSTANTIATE_TEST_SUITE_P(QcFiles, QcEdgeCaseTest, ::testing::ValuesIn(edgeCases),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

// ---- Refused writes ----

TEST_F(QcFilesTest, RefusedWritesChangeNoFileSizeAndMakeNoFile) {
    // One file of each kind except the daily log stands in the folder beforehand, so a refused
    // write that still touched a file, or a refused log append that created one, shows up in the
    // comparison.
    writeStandards("qc2026.aaa", {"one", "two"});
    writeBytes(qc("qc2026.r41"), joined({batchImage(5), batchImage(6)}));
    writeBytes(qc("qc0000.aaa"), standardImage("hand-off"));
    writeBytes(qc("qc0000.r41"), batchImage(7));
    writeBytes(qc("zqdezq2.dat"), std::vector<uint8_t>(80, ' '));
    const std::vector<std::string> files{"qc2026.aaa", "qc2026.r41", "qc0000.aaa", "qc0000.r41", "zqdezq2.dat"};
    std::vector<std::vector<uint8_t>> before;
    for (const auto& f : files) before.push_back(readBytes(qc(f)));

    // Each row keeps its record number in a local variable, because the routines take it by
    // reference. The numbers lie just outside the accepted ranges: standards 1 to 99,999, batches
    // 1 to 999,999, scratch slots 1 to 448, and record 1 alone for the hand-off and the
    // tolerances.
    struct Refusal {
        const char* what;
        std::function<bool()> write;
    } refusals[] = {
        {"standard 0", [] { int32_t r = 0; return AccessQcStandard(2, r, 2026); }},
        {"standard -1", [] { int32_t r = -1; return AccessQcStandard(2, r, 2026); }},
        {"standard 100000", [] { int32_t r = 100000; return AccessQcStandard(2, r, 2026); }},
        {"cleared standard 0", [] { int32_t r = 0; return AccessQcStandard(5, r, 2026); }},
        {"cleared standard 100000", [] { int32_t r = 100000; return AccessQcStandard(5, r, 2026); }},
        {"hand-off record 2", [] { int32_t r = 2; return AccessQcStandard(2, r, 0); }},
        {"batch 0", [] { int32_t r = 0; return AccessQcBatchCurve(2, r, 2026); }},
        {"batch 1000000", [] { int32_t r = 1000000; return AccessQcBatchCurve(2, r, 2026); }},
        {"scratch slot 449", [] { int32_t r = 449; return AccessQcBatchCurve(2, r, 0); }},
        {"scratch slot 0", [] { int32_t r = 0; return AccessQcBatchCurve(2, r, 0); }},
        {"tolerance record 2", [] { int32_t r = 2; return AccessQcSettingRecord(2, r); }},
        {"tolerance record 0", [] { int32_t r = 0; return AccessQcSettingRecord(2, r); }},
        {"standard of a negative list", [] { int32_t r = 1; return AccessQcStandard(2, r, -1); }},
        {"log of 29 February 2026", [] { int32_t r = 0; return AccessQcDailyLog(2, r, 2026, 2, 29); }},
        {"log of month 13", [] { int32_t r = 0; return AccessQcDailyLog(2, r, 2026, 13, 1); }},
        {"scratch run 447-449", [] {
             // Three slots from 447 would reach 449. The run is refused as a whole; the two slots
             // that would fit must not be written either.
             std::vector<QcBatchRecord> run(3);
             return writeScratchSlots(447, run);
         }},
        {"scratch run from 0", [] {
             // Slots count from 1, so a start at 0 is refused although the run's second slot would
             // be valid.
             std::vector<QcBatchRecord> run(2);
             return writeScratchSlots(0, run);
         }},
        {"empty scratch run", [] { return writeScratchSlots(1, {}); }},
        {"unknown mode", [] { int32_t r = 1; return AccessQcStandard(7, r, 2026); }},
    };
    for (const Refusal& r : refusals) {
        EXPECT_FALSE(r.write()) << r.what;
        // ASSERT stops at the first changed file. Going on would blame later rows for damage done
        // by an earlier one.
        for (std::size_t i = 0; i < files.size(); ++i) ASSERT_EQ(readBytes(qc(files[i])), before[i]) << r.what;
        EXPECT_EQ(folderNames().size(), files.size()) << r.what;
    }
}

TEST_F(QcFilesTest, TheLargestRecordsAreAcceptedAndOneMoreIsRefused) {
    // Files of nearly their largest size without taking the disk space.
    sparseFile("qc2026.aaa", int64_t{99'998} * 432);
    // The file is one record short of the limit, so this write adds the last permitted record; the
    // next number must be refused without the file growing.
    int32_t record = 99'999;
    EXPECT_TRUE(AccessQcStandard(2, record, 2026));
    EXPECT_EQ(sizeOf("qc2026.aaa"), 99'999u * 432u);
    record = 100'000;
    EXPECT_FALSE(AccessQcStandard(2, record, 2026));
    EXPECT_EQ(sizeOf("qc2026.aaa"), 99'999u * 432u);

    sparseFile("qc2026.r41", int64_t{999'998} * 138);
    record = 999'999;
    EXPECT_TRUE(AccessQcBatchCurve(2, record, 2026));
    record = 1'000'000;
    EXPECT_FALSE(AccessQcBatchCurve(2, record, 2026));
    EXPECT_EQ(sizeOf("qc2026.r41"), 999'999u * 138u);

    // The daily log: record numbers beyond 32 767 are fine, 999 999 is the last.
    sparseFile("qc2600120010.dat", int64_t{40'000} * 183);
    // The append has to count 40,000 existing lines and return 40,001, a number that would not fit
    // a signed 16-bit record counter.
    record = 0;
    EXPECT_TRUE(AccessQcDailyLog(2, record, 2026, 12, 10));
    EXPECT_EQ(record, 40'001);
    ASSERT_TRUE(AccessQcDailyLog(0, record, 2026, 12, 10));
    EXPECT_EQ(record, 40'001);
    sparseFile("qc2600120011.dat", int64_t{999'998} * 183);
    // Record still holds 40,001 from the other day's log. The result of 999,999 shows that the
    // number comes from the file and not from what the caller passed.
    EXPECT_TRUE(AccessQcDailyLog(2, record, 2026, 12, 11));
    EXPECT_EQ(record, 999'999);
    EXPECT_FALSE(AccessQcDailyLog(2, record, 2026, 12, 11));
    EXPECT_EQ(sizeOf("qc2600120011.dat"), 999'999u * 183u);

    // The scratch list and the hand-off file have limits of their own, 448 slots and a single
    // record, much lower than those of a year's files.
    record = 448;
    EXPECT_TRUE(AccessQcBatchCurve(2, record, 0));
    EXPECT_EQ(sizeOf("qc0000.r41"), 448u * 138u);
    record = 1;
    EXPECT_TRUE(AccessQcStandard(2, record, 0));
    EXPECT_EQ(sizeOf("qc0000.aaa"), 432u);
}

TEST_F(QcFilesTest, WithoutTheQcFolderReadsAreBlankAndWritesFail) {
    // Takes away the folder itself, not just its files. A read treats that like a missing file and
    // succeeds with a blank record, while a write has to report failure.
    fs::remove_all(qc(""));
    qcFiles().QcStandardBuffer.Name.setText("stale");
    int32_t record = 1;
    EXPECT_TRUE(AccessQcStandard(1, record, 2026));
    EXPECT_EQ(qcFiles().QcStandardBuffer.Name.text(), "");
    record = 1;
    EXPECT_FALSE(AccessQcStandard(2, record, 2026));
    EXPECT_FALSE(AccessQcBatchCurve(4, record, 0));
    EXPECT_FALSE(AccessQcDailyLog(2, record, 2026, 12, 10));
    record = 1;
    EXPECT_FALSE(AccessQcSettingRecord(2, record));
    std::vector<QcBatchRecord> run(1);
    EXPECT_FALSE(writeScratchSlots(1, run));
    // None of the failed writes may have created the folder on the way.
    EXPECT_FALSE(fs::exists(qc("")));
}

TEST_F(QcFilesTest, AFolderInPlaceOfAYearFileReadsBlankAndRefusesWrites) {
    // A path that exists but cannot be read as a file. The two reads are judged by what they leave
    // behind, a blank buffer and a count of 0; their return values are not checked.
    fs::create_directories(qc("qc2026.aaa"));
    qcFiles().QcStandardBuffer.Name.setText("stale");
    int32_t record = 2;
    AccessQcStandard(1, record, 2026);
    EXPECT_EQ(qcFiles().QcStandardBuffer.Name.text(), "");
    record = 9;
    AccessQcStandard(0, record, 2026);
    EXPECT_EQ(record, 0);
    record = 1;
    EXPECT_FALSE(AccessQcStandard(2, record, 2026));
    // The directory is empty, so this also shows that the removal of empty year files does not
    // extend to a directory of that name.
    EXPECT_TRUE(fs::is_directory(qc("qc2026.aaa")));
}

// A standard saved, read back, chained: what the window does with these files.
TEST_F(QcFilesTest, AStandardAndItsBatchChainComeBackAsSaved) {
    QcFiles& q = qcFiles();
    for (int k = 1; k <= 3; ++k) {
        q.QcBatchBuffer = QcBatchRecord{};
        q.QcBatchBuffer.Curve[3] = static_cast<int16_t>(1000 * k);
        q.QcBatchBuffer.Slot = static_cast<int16_t>(10 + k);
        // Links the batches 1 to 2 to 3; a next of 0 ends the chain.
        q.QcBatchBuffer.Next = k < 3 ? k + 1 : 0;
        q.QcBatchBuffer.Name.setText("lot " + std::to_string(k));
        int32_t record = k;
        ASSERT_TRUE(AccessQcBatchCurve(2, record, 2026));
    }
    q.QcStandardBuffer.Name.setText("Olive");
    q.QcStandardBuffer.FirstBatch = 1;
    q.QcStandardBuffer.LastBatch = 3;
    q.QcStandardBuffer.BatchCount = 3;
    const QcStandardRecord saved = q.QcStandardBuffer;
    int32_t record = 1;
    ASSERT_TRUE(AccessQcStandard(2, record, 2026));

    // The buffers are reset so that the comparison with the saved copy rests on what the find
    // loads from disk.
    q.reset();
    q.QcSearchName = "olive";
    record = 0;
    ASSERT_TRUE(AccessQcStandard(6, record, 2026));
    ASSERT_EQ(record, 1);
    EXPECT_EQ(q.QcStandardBuffer, saved);
    std::vector<int> slots;
    // The step expression reads Next from the batch that the body has just loaded, so the read
    // must come before the loop moves on. The limit of 10 keeps a chain that loops back on itself
    // from running for ever.
    for (int32_t r = q.QcStandardBuffer.FirstBatch; r > 0 && slots.size() < 10; r = q.QcBatchBuffer.Next) {
        // A copy is passed because the routine takes its record number by reference and r is the
        // loop's own variable.
        int32_t at = r;
        ASSERT_TRUE(AccessQcBatchCurve(1, at, 2026));
        slots.push_back(q.QcBatchBuffer.Slot);
    }
    EXPECT_EQ(slots, (std::vector<int>{11, 12, 13}));
}

// ---- The find by name lets events through ----

TEST_F(QcFilesTest, TheFindLetsEventsThroughAfterEvery101Records) {
    // 303 is three times 101. The search runs from record 303 down, so a key that misses passes
    // three full groups and pumps 3 times; "first" in record 1 is reached after 302 misses and 2
    // pumps; "other" matches at once with none.
    std::vector<std::string> names(303, "other");
    names[0] = "first";
    writeStandards("qc2026.aaa", names);
    int pumps = 0;
    int32_t countAtPump = -1;
    // The handler calls back into the same routine in the middle of a find. The find must still
    // return the right record and the inner count must be 303, so the two calls may not disturb
    // each other.
    searchControl().PumpEvents = [&] {
        ++pumps;
        // A handler reached through the pump may use the routines itself.
        AccessQcStandard(0, countAtPump, 2026);
    };
    struct {
        const char* key;
        int32_t found;
        int pumps;
    } cases[] = {{"none", -1, 3}, {"first", 1, 2}, {"other", 303, 0}};
    for (const auto& c : cases) {
        pumps = 0;
        qcFiles().QcSearchName = c.key;
        int32_t record = -1;
        ASSERT_TRUE(AccessQcStandard(6, record, 2026));
        EXPECT_EQ(record, c.found) << c.key;
        EXPECT_EQ(pumps, c.pumps) << c.key;
    }
    EXPECT_EQ(countAtPump, 303);
}

// ---- The scratch list in one open ----

TEST_F(QcFilesTest, TheBlockReadGivesWhat448SlotReadsGive) {
    // Slots of every kind: batches, empty ones, garbage, and a torn tail at slot 301.
    std::vector<uint8_t> image;
    for (int s = 1; s <= 300; ++s) {
        // Every third slot is empty and the others carry s * 7 in the curve, so slot 2 holds 14.
        // Each 17th slot is then overwritten with a byte pattern, to show that both ways of
        // reading decode arbitrary bytes alike.
        std::vector<uint8_t> r = s % 3 == 0 ? batchImage(0) : batchImage(s * 7, "slot " + std::to_string(s), s);
        if (s % 17 == 0)
            for (std::size_t i = 0; i < r.size(); ++i) r[i] = static_cast<uint8_t>((i * 31 + static_cast<std::size_t>(s)) & 0xFF);
        image.insert(image.end(), r.begin(), r.end());
    }
    // 100 bytes are less than a record, so slot 301 is torn, and slots 302 to 448 lie past the end
    // of the file.
    image.resize(image.size() + 100, 0xA4);
    writeBytes(qc("qc0000.r41"), image);

    auto compare = [&](const char* what) {
        // The list holds 448 records, so it is kept on the heap.
        auto slots = std::make_unique<ScratchList>();
        // The block read must not go through the shared buffer. This has to be checked before the
        // loop below, whose slot reads overwrite that buffer.
        qcFiles().QcBatchBuffer.Name.setText("untouched");
        ASSERT_TRUE(readScratchList(*slots));
        EXPECT_EQ(qcFiles().QcBatchBuffer.Name.text(), "untouched");
        for (int32_t s = 1; s <= ScratchListSlots; ++s) {
            int32_t record = s;
            ASSERT_TRUE(AccessQcBatchCurve(1, record, 0));
            ASSERT_EQ((*slots)[s], qcFiles().QcBatchBuffer) << what << " slot " << s;
        }
    };
    compare("torn");
    EXPECT_EQ(readBytes(qc("qc0000.r41")), image);
    EXPECT_EQ(le16(image, 2 * 138 + 4), 0);  // the fixture holds what it says: slot 3 empty,
    EXPECT_EQ(le16(image, 1 * 138 + 4), 14); // slot 2 a batch

    fs::remove(qc("qc0000.r41"));
    compare("missing");
    EXPECT_FALSE(exists("qc0000.r41"));

    // A zero-length list is removed by the block read too, as it is by the slot routine.
    writeBytes(qc("qc0000.r41"), {});
    auto slots = std::make_unique<ScratchList>();
    ASSERT_TRUE(readScratchList(*slots));
    EXPECT_FALSE(exists("qc0000.r41"));
}

// The list made outside under capitals: the block read and the pre-size find it there, as the
// slot routine does, and no second file under the lower-case name appears.
TEST_F(QcFilesTest, AScratchListNamedInCapitalsIsReadAndPresizedWhereItIs) {
    std::vector<uint8_t> image;
    for (int s = 1; s <= 5; ++s) {
        const auto r = batchImage(s * 11, "lot " + std::to_string(s), s);
        image.insert(image.end(), r.begin(), r.end());
    }
    writeBytes(qc("QC0000.R41"), image);
    auto slots = std::make_unique<ScratchList>();
    ASSERT_TRUE(readScratchList(*slots));
    for (int32_t s = 1; s <= ScratchListSlots; ++s) {
        int32_t record = s;
        ASSERT_TRUE(AccessQcBatchCurve(1, record, 0));
        ASSERT_EQ((*slots)[s], qcFiles().QcBatchBuffer) << s;
    }
    // Two blank results would also agree with each other, so one known value is checked: slot 4
    // was written with 4 * 11 = 44.
    EXPECT_EQ((*slots)[4].Curve[3], 44);
    int32_t none = 0;
    ASSERT_TRUE(AccessQcBatchCurve(4, none, 0));
    // On a case-sensitive file system a second file could appear under the lower-case name, after
    // which reads and writes might go to different lists.
    EXPECT_FALSE(exists("qc0000.r41"));
    const auto presized = readBytes(qc("QC0000.R41"));
    ASSERT_EQ(presized.size(), 448u * 138);
    EXPECT_EQ(le16(presized, 3 * 138 + 4), 0);
    // Pre-sized again once a lower-case file exists: that one is written.
    writeBytes(qc("qc0000.r41"), image);
    // With both spellings present the lower-case file is the one chosen: its five records, 690
    // bytes, grow to the full 448 slots.
    ASSERT_TRUE(AccessQcBatchCurve(4, none, 0));
    EXPECT_EQ(readBytes(qc("qc0000.r41")).size(), 448u * 138);
}

TEST_F(QcFilesTest, ARunOfSlotsIsWrittenAsSlotWritesWouldWriteIt) {
    std::vector<QcBatchRecord> run(3);
    for (int i = 0; i < 3; ++i) {
        run[static_cast<std::size_t>(i)].Curve[3] = static_cast<int16_t>(100 + i);
        run[static_cast<std::size_t>(i)].Slot = static_cast<int16_t>(10 + i);
        run[static_cast<std::size_t>(i)].Name.setText("run " + std::to_string(i));
    }
    int32_t record = 0;
    ASSERT_TRUE(AccessQcBatchCurve(4, record, 0));
    // Fills slots 10, 11 and 12 of a pre-sized list in one call; the bytes are kept for comparison
    // with three single writes.
    ASSERT_TRUE(writeScratchSlots(10, run));
    const auto byRun = readBytes(qc("qc0000.r41"));

    ASSERT_TRUE(AccessQcBatchCurve(3, record, 0));
    // Mode 4 carries the buffer's date into each slot it writes. A fresh buffer makes the second
    // list start from the same blank slots as the first.
    qcFiles().QcBatchBuffer = QcBatchRecord{};
    ASSERT_TRUE(AccessQcBatchCurve(4, record, 0));
    for (int i = 0; i < 3; ++i) {
        qcFiles().QcBatchBuffer = run[static_cast<std::size_t>(i)];
        record = 10 + i;
        ASSERT_TRUE(AccessQcBatchCurve(2, record, 0));
    }
    EXPECT_EQ(readBytes(qc("qc0000.r41")), byRun);
    ASSERT_EQ(byRun.size(), 448u * 138u);
    // The run's last record went into slot 12, which begins at byte 11 * 138. Its curve value is
    // 100 + 2 and its slot number, at byte 86, is 10 + 2.
    EXPECT_EQ(le16(byRun, 11 * 138 + 4), 102);
    EXPECT_EQ(le16(byRun, 11 * 138 + 86), 12);

    // The last three slots, into a missing file: the slots before them are blank.
    fs::remove(qc("qc0000.r41"));
    // Slots 446 to 448 are the highest run of three that is accepted. With no file there, slots 1
    // to 445 have to be filled with blank records and not with zero bytes.
    ASSERT_TRUE(writeScratchSlots(446, run));
    auto b = readBytes(qc("qc0000.r41"));
    ASSERT_EQ(b.size(), 448u * 138u);
    EXPECT_EQ(slice(b, 0, 138), batchImage(0));
    EXPECT_EQ(le16(b, 447 * 138 + 4), 102);
}

// The opening of the QC window, held: the list cleared twice and a batch filed into its slot,
// read back between as the window reads it, give the bytes the same calls give on disk, and
// reach the disk in one write at the release; until then the disk holds the list as before.
TEST_F(QcFilesTest, AHeldScratchListLandsInOneWriteWithTheBytesOfTheCallsOnDisk) {
    // One state of the disk before the window opens. The same calls are made twice from it, once
    // directly and once held.
    struct Case {
        const char* what;
        std::vector<uint8_t> before;  // the list on disk before the opening (empty: none)
    };
    std::vector<uint8_t> five;
    for (int s = 1; s <= 5; ++s) {
        const auto r = batchImage(s * 11, "lot " + std::to_string(s), s);
        five.insert(five.end(), r.begin(), r.end());
    }
    // The bytes after record 448 are neither cleared nor cut off: two more records and 40 stray
    // bytes must come through the held write as they do through the direct calls.
    std::vector<uint8_t> longer(450 * 138 + 40, 7);  // records past 448 and a torn tail stay
    const Case cases[] = {{"no list yet", {}}, {"five batches listed", five}, {"a list longer than 448 slots", longer}};
    // The opening's calls; what each read gave is noted.
    auto opening = [](std::vector<QcBatchRecord>& seen, std::vector<int32_t>& counts) {
        int32_t none = 0;
        qcFiles().QcBatchBuffer.Date.setText("1231");
        EXPECT_TRUE(AccessQcBatchCurve(4, none, 0));
        int32_t count = 0;
        EXPECT_TRUE(AccessQcBatchCurve(0, count, 0));
        counts.push_back(count);
        // The date changes between the two clearings, so the slots of the second differ from those
        // of the first. A hold that kept the earlier clearing would leave "1231" in the file.
        qcFiles().QcBatchBuffer.Date.setText("0101");
        EXPECT_TRUE(AccessQcBatchCurve(4, none, 0));
        int32_t slot = 3;
        EXPECT_TRUE(AccessQcBatchCurve(1, slot, 0));
        // Changes the buffer that the read just filled and files it back into slot 3, so the write
        // depends on the held list having been read correctly.
        qcFiles().QcBatchBuffer.Curve[3] = 4321;
        qcFiles().QcBatchBuffer.Name.setText("dyed");
        EXPECT_TRUE(AccessQcBatchCurve(2, slot, 0));
        auto list = std::make_unique<ScratchList>();
        EXPECT_TRUE(readScratchList(*list));
        // Slot 3 shows the batch just filed and slot 4 a slot that was only cleared. Slot 3 is
        // then read once more by the slot routine, so both ways of reading are tried while the
        // list is held.
        seen.push_back((*list)[3]);
        seen.push_back((*list)[4]);
        slot = 3;
        EXPECT_TRUE(AccessQcBatchCurve(1, slot, 0));
        seen.push_back(qcFiles().QcBatchBuffer);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores the disk and the shared buffers. The buffers matter as much as the file,
        // because a date left from the first run would find its way into the cleared slots.
        auto start = [&] {
            fs::remove(qc("qc0000.r41"));
            if (!c.before.empty()) writeBytes(qc("qc0000.r41"), c.before);
            qcFiles().reset();
        };
        start();
        std::vector<QcBatchRecord> direct, held;
        std::vector<int32_t> directCounts, heldCounts;
        opening(direct, directCounts);
        // Has to be read before the next start, which removes the file.
        const auto onDisk = readBytes(qc("qc0000.r41"));

        start();
        int steps = 0;
        // Counts the steps that write to disk. The count is raised before it is compared, so the
        // hook returns true each time.
        platform::recordWriteWatch().beforeStep = [&] { return ++steps > 0; };
        {
            ScratchListHold hold;
            opening(held, heldCounts);
            EXPECT_EQ(steps, 0) << "nothing written while held";
            // Without a list beforehand there is no file to read, so an empty vector is used in
            // its place.
            EXPECT_EQ(c.before.empty() ? std::vector<uint8_t>{} : readBytes(qc("qc0000.r41")), c.before)
                << "the disk holds the list as before the opening";
            // Released explicitly inside the scope, so that the result of the one write can be
            // checked.
            EXPECT_TRUE(hold.release());
        }
        // The hook refers to the local step counter, so it is taken out before the loop goes on
        // and that counter ends.
        platform::recordWriteWatch().reset();
        EXPECT_EQ(steps, 1) << "one write at the release";
        EXPECT_EQ(readBytes(qc("qc0000.r41")), onDisk);
        EXPECT_EQ(held, direct);
        EXPECT_EQ(heldCounts, directCounts);
    }
}

}  // namespace
}  // namespace tinctor::engine
