#include "platform/host_path.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tinctor::platform
