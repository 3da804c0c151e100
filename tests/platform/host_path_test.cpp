#include "platform/host_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_root.h"

namespace tinctor::platform {
namespace {

class HostPathTest : public testing::WithTempRoot {};

TEST_F(HostPathTest, DriveBecomesFolderAndComponentsLowerCase) {
    EXPECT_EQ(hostPath("D:\\ZQ18VRL\\vrl\\VRLA001.DAT"), root.path() / "d" / "zq18vrl" / "vrl" / "vrla001.dat");
    EXPECT_EQ(hostPath("c:\\rrr41.rrr"), root.path() / "c" / "rrr41.rrr");
}

TEST_F(HostPathTest, ExistingNameUnderOtherCaseIsUsed) {
    std::filesystem::create_directories(root.path() / "D" / "Dozi");
    EXPECT_EQ(hostPath("d:\\DOZI\\x.zq"), root.path() / "D" / "Dozi" / "x.zq");
}

TEST_F(HostPathTest, LeavingTheRootIsRefused) {
    EXPECT_TRUE(hostPath("D:\\..\\..\\etc\\passwd").empty());
    EXPECT_TRUE(hostPath("..\\x").empty());
}

TEST_F(HostPathTest, MakeFoldersCreatesTheTree) {
    EXPECT_TRUE(makeFolders("D:\\ZQ18VRL\\zqKS"));
    EXPECT_TRUE(std::filesystem::is_directory(root.path() / "d" / "zq18vrl" / "zqks"));
}

namespace fs = std::filesystem;

void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    testing::writeBytes(file, {'x'});
}

// The lookup without shortcuts: the drive and every component found by findIgnoringCase.
fs::path walked(const fs::path& root, const std::string& drive, const std::vector<std::string>& parts) {
    fs::path result = findIgnoringCase(root, drive);
    for (const std::string& part : parts) result = findIgnoringCase(result, part);
    return result;
}

TEST_F(HostPathTest, EveryLayoutResolvesAsTheWalkOfItsComponents) {
    touch(root.path() / "d" / "zq18vrl" / "qc" / "qc2026.aaa");
    touch(root.path() / "d" / "zq18vrl" / "qc" / "QC2025.R41");
    touch(root.path() / "d" / "zq18vrl" / "VRL" / "VRLA001.DAT");
    touch(root.path() / "D" / "Other" / "x.dat");
    fs::create_directories(root.path() / "d" / "zq18vrl" / "qc" / "Sub");
    const std::vector<std::vector<std::string>> cases = {
        {"ZQ18VRL", "QC", "QC2026.AAA"},  // exact lower-case file
        {"zq18vrl", "qc", "qc2025.r41"},  // file under capitals
        {"ZQ18VRL", "QC", "QC2024.AAA"},  // missing file in a lower-case folder
        {"ZQ18VRL", "QC", "sub"},         // folder under capitals
        {"ZQ18VRL", "QC", "SUB", "a.dat"},
        {"zq18vrl", "vrl", "vrla001.dat"},  // file and folder under capitals
        {"zq18vrl", "vrl", "vrla002.dat"},  // missing file in a folder under capitals
        {"other", "X.DAT"},                 // the drive both as "d" and "D"
        {"nowhere", "x.dat"},
        {"nowhere", "Deeper", "X.DAT"},  // below a missing folder
        {"zq18vrl", "none", "qc", "x.dat"},
    };
    for (const auto& parts : cases) {
        std::string windows = "D:";
        for (const std::string& part : parts) windows += "\\" + part;
        EXPECT_EQ(hostPath(windows), walked(root.path(), "D", parts)) << windows;
    }
    EXPECT_EQ(hostPath("d:\\zq18vrl\\qc\\qc2025.r41"), root.path() / "d" / "zq18vrl" / "qc" / "QC2025.R41");
    EXPECT_EQ(hostPath("d:\\zq18vrl\\vrl\\vrla002.dat"), root.path() / "d" / "zq18vrl" / "VRL" / "vrla002.dat");
}

// The text of a found path is the one appending the lower-cased components to the root folder
// gives, also when the root is named with a closing separator.
TEST_F(HostPathTest, AFoundPathReadsAsTheRootWithItsComponentsAppended) {
    touch(root.path() / "d" / "zq18vrl" / "vrl" / "vrla001.dat");
    for (const std::string& named : {root.path().string(), root.path().string() + "/"}) {
        ::setenv("TINCTOR_ROOT", named.c_str(), 1);
        const fs::path appended = fs::path(named) / "d" / "zq18vrl" / "vrl" / "vrla001.dat";
        EXPECT_EQ(hostPath("D:\\ZQ18VRL\\VRL\\VRLA001.DAT").native(), appended.native()) << named;
        EXPECT_EQ(hostPath("D:").native(), (fs::path(named) / "d").native()) << named;
    }
    ::setenv("TINCTOR_ROOT", root.path().c_str(), 1);
}

// The lower-cased path, made without looking at the disk, is what hostPath finds for a file the
// system made itself, and refuses what hostPath refuses.
TEST_F(HostPathTest, TheLowerCasedPathIsWhatAFileMadeByTheSystemIsFoundAs) {
    touch(root.path() / "d" / "zq18vrl" / "vrl" / "vrla001.dat");
    touch(root.path() / "c" / "rrr41.rrr");
    for (const char* drivePath : {"D:\\ZQ18VRL\\VRL\\VRLA001.DAT", " d:\\zq18vrl\\.\\vrl\\Vrla001.dat ", "C:\\RRR41.RRR", "D:"})
        EXPECT_EQ(lowerCaseHostPath(drivePath).native(), hostPath(drivePath).native()) << drivePath;
    EXPECT_EQ(lowerCaseHostPath("D:\\NEW\\File.Dat"), root.path() / "d" / "new" / "file.dat");
    EXPECT_TRUE(lowerCaseHostPath("D:\\..\\etc\\passwd").empty());
}

TEST_F(HostPathTest, FolderNamesFindAsFindIgnoringCaseAndTheNextRunSeesOutsideChanges) {
    const fs::path qc = root.path() / "d" / "zq18vrl" / "qc";
    touch(qc / "qc2026.aaa");
    touch(qc / "QC2025.R41");
    fs::create_directories(qc / "Sub");
    // Exact names before and after the listing that the first name under capitals makes.
    const std::vector<std::string> names = {"QC2026.AAA", "qc2025.r41", "qc2026.aaa", "QC2024.AAA", "SUB", "qc0000.r41"};
    FolderNames first(qc);
    for (const std::string& name : names) EXPECT_EQ(first.find(name), findIgnoringCase(qc, name)) << name;
    EXPECT_EQ(first.find("QC2025.R41"), qc / "QC2025.R41");
    EXPECT_EQ(first.find("QC2024.AAA"), qc / "qc2024.aaa");

    // From outside between two runs: a rename to capitals, a new file under capitals, a removal.
    fs::rename(qc / "qc2026.aaa", qc / "Qc2026.Aaa");
    touch(qc / "QC2024.AAA");
    fs::remove(qc / "QC2025.R41");
    FolderNames second(qc);
    for (const std::string& name : names) EXPECT_EQ(second.find(name), findIgnoringCase(qc, name)) << name;
    EXPECT_EQ(second.find("qc2026.aaa"), qc / "Qc2026.Aaa");
    EXPECT_EQ(second.find("qc2024.aaa"), qc / "QC2024.AAA");
    EXPECT_EQ(second.find("qc2025.r41"), qc / "qc2025.r41");

    // A folder that hostPath refused names no file.
    EXPECT_TRUE(FolderNames(fs::path{}).find("x.dat").empty());
}

}  // namespace
}  // namespace tinctor::platform
