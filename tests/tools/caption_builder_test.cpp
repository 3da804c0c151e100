// The caption sources in data/captions, the caption files built from them, and installing
// data files without ever overwriting a user's file.
#include <gtest/gtest.h>

#include <cstdlib>

#include "colour/caption_table.h"
#include "colour/colorimetry.h"
#include "platform/cp950.h"
#include "tests/support/temp_root.h"
#include "tools/lib/caption_builder.h"
#include "tools/lib/data_install.h"

namespace tinctor::tools {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::writeBytes;

fs::path repoData() { return tinctor::testing::sourceDataDir(); }

TEST(CaptionSources, EveryLanguageHoldsTheTextsInUseAndEncodesCleanly) {
    for (int16_t language = 1; language <= 3; ++language) {
        SCOPED_TRACE(language);
        CaptionSource source = readCaptionSource(captionSourcePath(repoData(), language));
        EXPECT_TRUE(source.problems.empty()) << source.problems.front();
        for (int32_t n = 1571; n <= 1584; ++n) EXPECT_FALSE(source.texts[n].empty()) << n;
        for (int32_t n = 2718; n <= 2720; ++n) EXPECT_FALSE(source.texts[n].empty()) << n;
        // The main window's caption loader and its two replaced headers.
        for (int32_t n : {8, 18, 23, 30, 45, 51, 52, 53, 63, 80, 97, 351, 1304, 1330, 1345, 1412, 1415, 1426, 1427,
                          1428, 1433, 1434, 1435, 1436, 1437, 1438, 1439, 1440, 1451, 1498, 1548, 1855, 2024, 2221,
                          2236, 2530, 2531, 2562, 2589, 2591, 2592, 2593, 2597, 2599, 2600, 2721, 2722, 2766, 2886})
            EXPECT_FALSE(source.texts[n].empty()) << n;
    }
}

TEST(CaptionSources, FormatAndProblems) {
    CaptionSource s = parseCaptionSource(
        "# comment\n"
        "\n"
        "12\tfirst\r\n"
        "12\tsecond\n"
        "13\t\n"
        "x\tbad number\n"
        "14 no tab\n"
        "0\tzero\n"
        "12345\ttoo big\n"
        "15\t" + std::string(71, 'w') + "\n"
        "16\t한국\n");
    EXPECT_EQ(s.texts.at(12), "second");
    EXPECT_EQ(s.texts.at(13), "");
    EXPECT_EQ(s.texts.count(14), 0u);
    EXPECT_EQ(s.texts.count(0), 0u);
    EXPECT_EQ(s.texts.size(), 4u);  // 12, 13, 15, 16
    ASSERT_EQ(s.problems.size(), 6u);
    EXPECT_EQ(s.problems[0].rfind("line 6:", 0), 0u);
    EXPECT_NE(s.problems[4].find("longer than the 70"), std::string::npos);
    EXPECT_NE(s.problems[5].find("code page 950"), std::string::npos);
}

TEST(CaptionFileImage, RecordsOnDisk) {
    CaptionSource s = parseCaptionSource("1571\t偏淺\n2720\tQuality\n");
    auto image1 = captionFileImage(s, 1);
    auto image2 = captionFileImage(s, 2);
    ASSERT_EQ(image1.size(), 2720u * 82);
    const std::size_t at = 1570 * 82;
    const auto text = platform::encodeCp950("偏淺");
    EXPECT_TRUE(std::equal(text.begin(), text.end(), image1.begin() + static_cast<std::ptrdiff_t>(at)));
    EXPECT_EQ(image1[at + text.size()], ' ');
    EXPECT_EQ(image1[at + 79], ' ');
    EXPECT_EQ(image1[999 * 82 + 80], 2);  // language file 1, record 1000: the default language
    EXPECT_EQ(image1[999 * 82 + 81], 0);
    EXPECT_EQ(image2[999 * 82 + 80], 0);
    EXPECT_EQ(captionFileImage(CaptionSource{}, 2).size(), 1200u * 82);
}

class InstallTest : public testing::WithTempRoot {};

TEST_F(InstallTest, KeepsUserFilesAndReplacesOnlyEmptyOrZeroOnes) {
    const fs::path file = root.path() / "sub" / "data.zq";
    const std::vector<uint8_t> shipped = {1, 2, 3, 4};
    EXPECT_EQ(installFile(file, shipped), InstallResult::Installed);
    EXPECT_EQ(readBytes(file), shipped);

    const std::vector<uint8_t> user = {0, 0, 9};
    writeBytes(file, user);
    EXPECT_EQ(installFile(file, shipped), InstallResult::Kept);
    EXPECT_EQ(readBytes(file), user);

    for (const std::vector<uint8_t>& empty : {std::vector<uint8_t>{}, std::vector<uint8_t>(5000, 0)}) {
        writeBytes(file, empty);
        EXPECT_EQ(installFile(file, shipped), InstallResult::Installed);
        EXPECT_EQ(readBytes(file), shipped);
    }
    EXPECT_FALSE(fs::exists(file.string() + ".installing"));
}

TEST_F(InstallTest, InstallDataProgramInstallsOnceAndKeepsAfterwards) {
    const char* build = std::getenv("TINCTOR_BUILD_DIR");
    if (!build) GTEST_SKIP() << "TINCTOR_BUILD_DIR not set";
    const fs::path program = fs::path(build) / "tools" / "install_data";
    ASSERT_TRUE(fs::exists(program));
    const std::string command = program.string() + " " + repoData().string() + " >/dev/null";

    // A user's caption file 2 is there already.
    fs::create_directories(colour::captionFilePath(2).parent_path());
    const std::vector<uint8_t> user(82 * 3, 'u');
    writeBytes(colour::captionFilePath(2), user);

    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(readBytes(colour::weightingTablePath()).size(), 66u * 180);
    EXPECT_EQ(readBytes(colour::captionFilePath(2)), user);
    const auto english = readBytes(colour::captionFilePath(1));
    ASSERT_GE(english.size(), 2720u * 82);

    // Through the system's own reader: language 1, the difference word "lighter".
    colour::captions().reset();
    colour::captions().CurrentLanguage = 1;
    EXPECT_EQ(colour::captionText(1571), "lighter");
    colour::captions().reset();

    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(readBytes(colour::captionFilePath(1)), english);
}

}  // namespace
}  // namespace tinctor::tools
