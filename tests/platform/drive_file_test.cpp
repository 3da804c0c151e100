#include "platform/drive_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/temp_root.h"

namespace tinctor::platform {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::writeBytes;

class DriveFileTest : public testing::WithTempRoot {
protected:
    static std::vector<uint8_t> text(const std::string& s) { return {s.begin(), s.end()}; }
    // The one record of a file opened through its drive path, and the path opened.
    std::string firstRecord(const std::string& drive, RecordFile::Open how, fs::path& opened) {
        RecordFile file = openDriveFile(DrivePath{drive}, blankText(4), how, opened);
        std::vector<uint8_t> record(4);
        file.read(1, record);
        return {record.begin(), record.end()};
    }
};

// Every way the file may lie, opened through the drive path and through hostPath: the same
// file, and the same files on disk afterwards.
TEST_F(DriveFileTest, OpensTheFileThatHostPathNamesAndMakesNothingElse) {
    struct Case {
        const char* name;
        std::vector<fs::path> files;  // made before the open, relative to the root, "ABCD" each
        RecordFile::Open how;
        fs::path opened;       // relative to the root
        const char* record;    // record 1 as read
        std::vector<fs::path> after;  // every file under the root afterwards
    };
    const std::vector<Case> cases = {
        {"lower case", {"d/zqks/zqqc05.dat"}, RecordFile::Open::CreateIfMissing, "d/zqks/zqqc05.dat", "ABCD",
         {"d/zqks/zqqc05.dat"}},
        {"file of another case", {"d/zqks/ZQQC05.DAT"}, RecordFile::Open::CreateIfMissing, "d/zqks/ZQQC05.DAT",
         "ABCD", {"d/zqks/ZQQC05.DAT"}},
        {"folder of another case", {"d/ZQKS/zqqc05.dat"}, RecordFile::Open::CreateIfMissing, "d/ZQKS/zqqc05.dat",
         "ABCD", {"d/ZQKS/zqqc05.dat"}},
        {"read only, another case", {"d/zqks/ZqQc05.Dat"}, RecordFile::Open::ReadOnly, "d/zqks/ZqQc05.Dat", "ABCD",
         {"d/zqks/ZqQc05.Dat"}},
        {"missing, made", {"d/zqks/other.dat"}, RecordFile::Open::CreateIfMissing, "d/zqks/zqqc05.dat", "    ",
         {"d/zqks/other.dat", "d/zqks/zqqc05.dat"}},
        {"missing, read only", {"d/zqks/other.dat"}, RecordFile::Open::ReadOnly, "d/zqks/zqqc05.dat", "    ",
         {"d/zqks/other.dat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root.path() / "d");
        for (const fs::path& f : c.files) {
            fs::create_directories((root.path() / f).parent_path());
            writeBytes(root.path() / f, text("ABCD"));
        }
        const fs::path resolved = hostPath("D:\\zqKS\\ZQQC05.DAT");
        fs::path opened;
        EXPECT_EQ(firstRecord("D:\\zqKS\\ZQQC05.DAT", c.how, opened), c.record);
        EXPECT_EQ(opened, root.path() / c.opened);
        EXPECT_EQ(opened, resolved);
        std::vector<fs::path> after;
        for (const auto& e : fs::recursive_directory_iterator(root.path() / "d"))
            if (e.is_regular_file()) after.push_back(fs::relative(e.path(), root.path()));
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, c.after);
    }
}

TEST_F(DriveFileTest, AFolderAtTheNameAndAPathLeavingTheRootAreRefused) {
    fs::create_directories(root.path() / "d" / "zqks" / "zqqc05.dat");
    fs::path opened;
    EXPECT_FALSE(openDriveFile(DrivePath{"D:\\zqKS\\ZQQC05.DAT"}, blankText(4), RecordFile::Open::CreateIfMissing, opened).ok());
    EXPECT_FALSE(openDriveFile(DrivePath{"D:\\zqKS\\ZQQC05.DAT"}, blankText(4), RecordFile::Open::ReadOnly, opened).ok());
    EXPECT_FALSE(openDriveFile(DrivePath{"D:\\..\\..\\x.dat"}, blankText(4), RecordFile::Open::CreateIfMissing, opened).ok());
    EXPECT_TRUE(opened.empty());
}

// A routine that looks for a folder's journal before each open is told the resolved path
// only when the file is not opened under its lower-case name.
TEST_F(DriveFileTest, TheResolvedPathIsHandedOverBeforeItsOpenOnly) {
    fs::create_directories(root.path() / "d" / "VRL");
    writeBytes(root.path() / "d" / "VRL" / "vrla001.dat", text("ABCD"));
    std::vector<fs::path> handed;
    auto note = [&handed](const fs::path& p) { handed.push_back(p); };
    fs::path opened;
    const DrivePath drive{"D:\\vrl\\VRLA001.DAT"};
    EXPECT_TRUE(openDriveFile(drive, lowerCaseHostPath(drive.text), blankText(4), RecordFile::Open::ReadOnly, opened, note).ok());
    EXPECT_EQ(handed, std::vector<fs::path>{root.path() / "d" / "VRL" / "vrla001.dat"});
    fs::rename(root.path() / "d" / "VRL", root.path() / "d" / "vrl");
    handed.clear();
    EXPECT_TRUE(openDriveFile(drive, lowerCaseHostPath(drive.text), blankText(4), RecordFile::Open::ReadOnly, opened, note).ok());
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(opened, root.path() / "d" / "vrl" / "vrla001.dat");
}

class RecordFileLookTest : public testing::WithTempRoot {
protected:
    fs::path file() const { return root.path() / "f.dat"; }
};

// The open's look stands for the length until the file is written through; then a fresh look
// gives what the write left. The look is the file's own (stat) at the open.
TEST_F(RecordFileLookTest, TheOpensLookServesUntilAWriteThroughTheFile) {
    writeBytes(file(), std::vector<uint8_t>(10, 'A'));
    RecordFile f(file(), blankText(4));
    ASSERT_TRUE(f.ok());
    EXPECT_EQ(f.lengthSinceOpen(), 10);
    ASSERT_NE(f.lookSinceOpen(), nullptr);
    EXPECT_EQ(f.lookSinceOpen()->st_size, 10);
    EXPECT_EQ(f.presize(5), 2);  // 10 bytes / 4 = 2.5, halves to even; a file with records stays
    EXPECT_EQ(readBytes(file()).size(), 10u);
    ASSERT_TRUE(f.write(4, std::vector<uint8_t>(4, 'B')));  // the torn record and a gap filled
    EXPECT_EQ(f.lookSinceOpen(), nullptr);
    EXPECT_EQ(f.lengthSinceOpen(), 16);
    ASSERT_TRUE(f.truncate(1));
    EXPECT_EQ(f.lengthSinceOpen(), 4);
}

TEST_F(RecordFileLookTest, PresizeOfAFileJustMadeWritesTheBlanksOnce) {
    RecordFile f(file(), blankText(4));
    EXPECT_EQ(f.lengthSinceOpen(), 0);
    EXPECT_EQ(f.presize(3), 3);
    EXPECT_EQ(readBytes(file()), std::vector<uint8_t>(12, ' '));
    EXPECT_EQ(f.presize(5), 3);  // it holds records now
    EXPECT_EQ(readBytes(file()).size(), 12u);
}

TEST_F(RecordFileLookTest, AMovedFileIsOpenInItsNewPlaceOnly) {
    writeBytes(file(), {'A', 'B', 'C', 'D'});
    RecordFile a(file(), blankText(4), RecordFile::Open::ReadOnly);
    RecordFile b(std::move(a));
    EXPECT_FALSE(a.ok());  // NOLINT: the moved-from file is closed
    EXPECT_EQ(a.lengthSinceOpen(), 0);
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(b.lengthSinceOpen(), 4);
    RecordFile c(root.path() / "other.dat", blankText(4));
    c = std::move(b);
    std::vector<uint8_t> record(4);
    EXPECT_TRUE(c.read(1, record));
    EXPECT_EQ(record, (std::vector<uint8_t>{'A', 'B', 'C', 'D'}));
    EXPECT_FALSE(c.write(1, record));  // still the read-only file
}

}  // namespace
}  // namespace tinctor::platform
