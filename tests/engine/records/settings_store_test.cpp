/*
 * Checks the settings files, whose 20-byte records pass through one buffer in the shared working
 * state. A test calls a file routine with an operation (0 opens and returns the record count, 1
 * reads, 2 writes, 3 deletes) and then compares the bytes on disk under the temporary root. The
 * record number is passed by reference and replaced by the count on opening, so it must be set
 * again before a read or write. The folders have to exist before the first call.
 */
#include "engine/records/settings_store.h"

#include <gtest/gtest.h>

#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

using testing::readBytes;
using testing::writeBytes;

class SettingsStoreTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        // The state outlives a single test, so it is reset first and the data root set afterwards.
        shared().reset();
        shared().DataRoot = "D:\\ZQ18VRL";
        platform::makeFolders("D:\\ZQ18VRL\\zqKS");
        platform::makeFolders(KsFolder);
    }
    WorkingState& s = shared();
};

TEST_F(SettingsStoreTest, NewFile60IsOneBlankRecord) {
    int32_t record = 0;
    ASSERT_TRUE(SettingsFile(0, record, 60));
    EXPECT_EQ(record, 1);
    EXPECT_EQ(readBytes(root.path() / "d/zq18vrl/zqks/zqqc60.dat"), std::vector<uint8_t>(20, ' '));
}

// File numbers take at least two digits in the name, so 5 gives "05" and -1 gives "-01". The count
// starts at -7 so that even the 0 of file 9, which is not pre-sized, must have been set by the
// call.
TEST_F(SettingsStoreTest, PresizeTableOnDisk) {
    struct Case { int16_t file; int32_t records; const char* name; };
    for (Case c : {Case{0, 50, "zqqc00.dat"}, {5, 50, "zqqc05.dat"}, {-1, 50, "zqqc-01.dat"}, {24, 1200, "zqqc24.dat"},
                   {99, 1800, "zqqc99.dat"}, {9, 0, "zqqc09.dat"}, {66, 10, "zqqc66.dat"}, {12, 216, "zqqc12.dat"}}) {
        int32_t record = -7;
        ASSERT_TRUE(SettingsFile(0, record, c.file));
        EXPECT_EQ(record, c.records) << c.file;
        auto bytes = readBytes(root.path() / "d/zq18vrl/zqks" / c.name);
        EXPECT_EQ(bytes, std::vector<uint8_t>(20u * static_cast<std::size_t>(c.records), ' ')) << c.file;
    }
}

// Record 5 begins at byte (5 - 1) * 20 = 80; the four records before it are filled with blanks and
// the text is padded to 20 characters.
TEST_F(SettingsStoreTest, WritePastEndOfUnsizedFileExtendsWithBlanks) {
    int32_t record = 0;
    SettingsFile(0, record, 9);
    s.SettingsBuffer.setText("hello");
    record = 5;
    ASSERT_TRUE(SettingsFile(2, record, 9));
    auto bytes = readBytes(root.path() / "d/zq18vrl/zqks/zqqc09.dat");
    ASSERT_EQ(bytes.size(), 100u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 80), std::string(80, ' '));
    EXPECT_EQ(std::string(bytes.begin() + 80, bytes.end()), "hello               ");
}

// The file must still be empty afterwards: a refusal has to come before any extending, or record
// 10000 would leave blanks behind.
TEST_F(SettingsStoreTest, WritesBelowOneOrBeyondTheLargestAreRefused) {
    s.SettingsBuffer.setText("x");
    for (int32_t bad : {0, -3, 10000}) {
        int32_t record = bad;
        EXPECT_FALSE(SettingsFile(2, record, 9)) << bad;
    }
    EXPECT_EQ(readBytes(root.path() / "d/zq18vrl/zqks/zqqc09.dat").size(), 0u);
}

// A new file 5 gets 50 records, but an existing one keeps its length and reports the 2 it has. The
// "stale" text shows that a read past the end blanks the buffer instead of leaving it alone.
TEST_F(SettingsStoreTest, ShortFileIsNeitherExtendedNorShortenedByReads) {
    auto path = root.path() / "d/zq18vrl/zqks/zqqc05.dat";
    std::vector<uint8_t> two(40, 'a');
    writeBytes(path, two);
    int32_t record = 0;
    SettingsFile(0, record, 5);
    EXPECT_EQ(record, 2);
    record = 30;  // past the end: blanks, file unchanged
    s.SettingsBuffer.setText("stale");
    ASSERT_TRUE(SettingsFile(1, record, 5));
    EXPECT_TRUE(s.SettingsBuffer.isBlank());
    EXPECT_EQ(readBytes(path), two);
}

// Positions count from 1, so characters 3 and 4 change from "99" to "07". The read beforehand is
// essential: a write puts out the whole buffer, and the other 18 characters come from that read.
TEST_F(SettingsStoreTest, ReadChangeWriteOfKs20KeepsOtherCharacters) {
    auto path = root.path() / "d/dozi/admszq/ks/ks20.dat";
    const std::string original = "01995xxxxxxxxxxxxx1z";
    writeBytes(path, std::vector<uint8_t>(original.begin(), original.end()));
    int32_t record = 1;
    ASSERT_TRUE(Ks20File(1, record));
    s.SettingsBuffer.setChars(3, 2, platform::formatNumber(7, "00"));
    ASSERT_TRUE(Ks20File(2, record));
    auto bytes = readBytes(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "01075xxxxxxxxxxxxx1z");
}

TEST_F(SettingsStoreTest, Ks20ReadBeyondItsOneRecordGivesBlanks) {
    int32_t record = 1;
    s.SettingsBuffer.setText("01");
    ASSERT_TRUE(Ks20File(2, record));
    record = 5;
    s.SettingsBuffer.setText("stale");
    Ks20File(1, record);
    EXPECT_TRUE(s.SettingsBuffer.isBlank());
    EXPECT_EQ(readBytes(root.path() / "d/dozi/admszq/ks/ks20.dat").size(), 20u);
}

TEST_F(SettingsStoreTest, NewFactorSetIs32BlankRecords) {
    int32_t record = 0;
    ASSERT_TRUE(KsFactorFile(0, record, 3));
    EXPECT_EQ(record, 32);
    EXPECT_EQ(readBytes(root.path() / "d/dozi/admszq/ks/ksfks03.dat"), std::vector<uint8_t>(640, ' '));
}

// A caller must take what it needs from the buffer before calling another of these routines. Here
// file 60 has no text, so its read replaces the record just loaded with blanks.
TEST_F(SettingsStoreTest, SharedBufferIsOverwrittenByAnyTwentyCharacterCall) {
    int32_t one = 1;
    s.SettingsBuffer.setText("01  3");
    Ks20File(2, one);
    Ks20File(1, one);
    SettingsFile(1, one, 60);  // another routine in between replaces the buffer
    EXPECT_TRUE(s.SettingsBuffer.isBlank());
}

TEST_F(SettingsStoreTest, DeleteRemovesTheFile) {
    int32_t record = 0;
    SettingsFile(0, record, 60);
    SettingsFile(3, record, 60);
    EXPECT_FALSE(std::filesystem::exists(root.path() / "d/zq18vrl/zqks/zqqc60.dat"));
}

// Only the root changes and its folder is not made, so the false return is how a caller learns of
// it.
TEST_F(SettingsStoreTest, MissingFolderIsReportedNotCrashed) {
    s.DataRoot = "D:\\NOWHERE";
    int32_t record = 0;
    EXPECT_FALSE(SettingsFile(0, record, 60));
}

}  // namespace
}  // namespace tinctor::engine
