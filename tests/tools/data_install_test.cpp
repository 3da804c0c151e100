/*
 * Plants files with and without real content, installs three bytes over each, and compares both
 * the reported result and the bytes on disk. Blank content gives way; a single character protects
 * the whole file.
 */
#include "tools/lib/data_install.h"

#include <gtest/gtest.h>

#include "tests/support/temp_root.h"

namespace tinctor::tools {
namespace {

class DataInstallTest : public testing::WithTempRoot {};

TEST_F(DataInstallTest, OnlyFilesWithoutDataAreReplaced) {
    struct Case { const char* name; std::vector<uint8_t> bytes; bool replaced; };
    std::vector<uint8_t> blankCaptions(82 * 1200, ' ');
    // Each 82-byte record is 80 spaces and two zero bytes: record 0 has its zeros at 80 and 81,
    // record 1 at 162 and 163.
    for (std::size_t r = 0; r < 1200; ++r) blankCaptions[r * 82 + 80] = blankCaptions[r * 82 + 81] = 0;
    std::vector<uint8_t> oneText = blankCaptions;
    // Byte 328 opens the record of index 4.
    oneText[82 * 4] = 'X';
    const Case cases[] = {{"empty", {}, true},
                          {"zeros", std::vector<uint8_t>(100, 0), true},
                          {"blank records made by a first read", blankCaptions, true},
                          {"one text of the user's", oneText, false}};
    for (const Case& c : cases) {
        auto file = root.path() / "file.dat";
        testing::writeBytes(file, c.bytes);
        EXPECT_EQ(installFile(file, {'n', 'e', 'w'}), c.replaced ? InstallResult::Installed : InstallResult::Kept)
            << c.name;
        EXPECT_EQ(testing::readBytes(file), c.replaced ? std::vector<uint8_t>({'n', 'e', 'w'}) : c.bytes) << c.name;
    }
    // The folder "missing" is not made here, so the install has to create it.
    EXPECT_EQ(installFile(root.path() / "missing" / "new.dat", {'a'}), InstallResult::Installed);
}

}  // namespace
}  // namespace tinctor::tools
