// The caption sources in data/captions, the caption files built from them, and installing
// data files without ever overwriting a user's file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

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

// Caption text is followed here from its tab-separated UTF-8 source, through parsing and code page
// checks, into records of fixed length and on to the installed files. The early tests hold the
// repository's own sources to account and feed the parser small made-up ones; the middle ones
// compare built images byte by byte. The install tests call installFile directly or run the built
// install_data program, then read the results back through colour::captions(), which is shared
// state and is reset around each use. repoData supplies the source directory both to the parser
// tests and to the program's command line.
fs::path repoData() { return tinctor::testing::sourceDataDir(); }

// Indexing with texts[n] inserts an empty string when number n is absent, so a missing text and an
// empty one fail the same check. That is also why source is not const.
TEST(CaptionSources, EveryLanguageHoldsTheTextsInUseAndEncodesCleanly) {
    for (int16_t language = 1; language <= 3; ++language) {
        SCOPED_TRACE(language);
        CaptionSource source = readCaptionSource(captionSourcePath(repoData(), language), language);
        // Among the problems: a text number defined twice, a text its code page cannot hold.
        for (const std::string& problem : source.problems) ADD_FAILURE() << problem;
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
        "16\t한국\n", 2);
    // A repeated number is reported, yet the later text replaces the earlier one.
    EXPECT_EQ(s.texts.at(12), "second");
    // Nothing after the tab is a valid empty text: it is stored and raises no problem.
    EXPECT_EQ(s.texts.at(13), "");
    EXPECT_EQ(s.texts.count(14), 0u);
    EXPECT_EQ(s.texts.count(0), 0u);
    // Being reported does not always mean being dropped. The overlong text 15 and the unencodable
    // text 16 stay in the map, while lines without a usable number or tab add nothing.
    EXPECT_EQ(s.texts.size(), 4u);  // 12, 13, 15, 16
    ASSERT_EQ(s.problems.size(), 7u);
    EXPECT_EQ(s.problems[0], "line 4: text 12 is defined twice (first on line 3)");
    EXPECT_EQ(s.problems[1].rfind("line 6:", 0), 0u);
    EXPECT_NE(s.problems[5].find("longer than the 70"), std::string::npos);
    EXPECT_NE(s.problems[6].find("code page 950"), std::string::npos);
}

TEST(CaptionSources, EachLanguageIsCheckedAgainstItsOwnCodePage) {
    // Simplified characters: not in code page 950, in code page 936.
    const std::string source = "1\t偏红微蓝\n2\t测色\n";
    // One problem is raised per text, not per character: 偏红微蓝 has two characters the code page
    // lacks, 红 and 蓝, but counts once, and 测色 adds the second.
    EXPECT_EQ(parseCaptionSource(source, 2).problems.size(), 2u);
    EXPECT_EQ(parseCaptionSource(source, 1).problems.size(), 2u);
    EXPECT_TRUE(parseCaptionSource(source, 3).problems.empty());
    const CaptionSource korean = parseCaptionSource("3\t한국\n", 3);
    // Language 3 is no looser than the others: Korean passes neither code page, and the message
    // must name 936 here where language 2 names 950.
    ASSERT_EQ(korean.problems.size(), 1u);
    EXPECT_NE(korean.problems[0].find("code page 936"), std::string::npos);
}

// The characters of the Traditional texts that have a Simplified form, and those forms, one
// for one (from a general Traditional-to-Simplified table, read through by hand).
const std::string traditionalForms =
    "淺黃紅藍綠電腦統預測與質碼礎較樣標準庫濃設機號轉換過總組輸狀態刪動調積後線單價類別尋稱熱確認選連續頁結彈圓還計筆數"
    "順實參驗檔擇圖間寬長變級堅";
// Only the number of characters in this string is used, as a check that the two lists still pair
// up. Add or remove a character in both strings together.
const std::string simplifiedForms =
    "浅黄红蓝绿电脑统预测与质码础较样标准库浓设机号转换过总组输状态删动调积后线单价类别寻称热确认选连续页结弹圆还计笔数"
    "顺实参验档择图间宽长变级坚";

// The characters of a UTF-8 text, one string each.
std::vector<std::string> characters(const std::string& text) {
    // The lead byte gives the length of each character: below 0x80 one byte, from 0xF0 four, from
    // 0xE0 three, otherwise two. 偏 starts with 0xE5, so three bytes are taken. The text must be
    // valid UTF-8, since continuation bytes are not examined.
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

TEST(CaptionSources, LanguageThreeIsSimplifiedWhereverTheTraditionalTextHasASimplifiedForm) {
    const auto traditional = characters(traditionalForms);
    // Checked before the set is built, so that a slip in editing the two lists stops the test at
    // once.
    ASSERT_EQ(traditional.size(), characters(simplifiedForms).size());
    const std::set<std::string> traditionalOnly(traditional.begin(), traditional.end());

    const CaptionSource chinese = readCaptionSource(captionSourcePath(repoData(), 2), 2);
    const CaptionSource simplified = readCaptionSource(captionSourcePath(repoData(), 3), 3);
    const CaptionSource english = readCaptionSource(captionSourcePath(repoData(), 1), 1);
    // Equal sizes here, together with the lookup of each Traditional number in the loop, prove
    // that the three languages define exactly the same numbers. Either check alone would let an
    // extra or a swapped number through.
    ASSERT_EQ(chinese.texts.size(), simplified.texts.size());
    ASSERT_EQ(chinese.texts.size(), english.texts.size());
    int converted = 0;
    for (const auto& [number, text] : chinese.texts) {
        SCOPED_TRACE(number);
        ASSERT_EQ(simplified.texts.count(number), 1u);
        ASSERT_EQ(english.texts.count(number), 1u);
        const std::string& own = simplified.texts.at(number);
        bool hasSimplifiedForm = false;
        for (const std::string& ch : characters(text)) hasSimplifiedForm = hasSimplifiedForm || traditionalOnly.count(ch);
        if (hasSimplifiedForm) {
            EXPECT_NE(own, text) << text;
            ++converted;
        } else if (own != text) {
            // A text without such characters may still take the mainland word (打印 for 列印).
            EXPECT_FALSE(own.empty());
        }
        // Applies to each Simplified text, including those whose Traditional counterpart has no
        // listed character, so a Traditional character brought in by a different wording is caught
        // too.
        for (const std::string& ch : characters(own)) EXPECT_EQ(traditionalOnly.count(ch), 0u) << own << " holds " << ch;
    }
    // Keeps the test from passing on an empty or nearly empty source, where the loop would have
    // little to compare.
    EXPECT_GT(converted, 100);
}

// Text n occupies the 82 bytes from (n - 1) * 82: 80 for the text, padded with spaces, then a
// two-byte number, low byte first. Text 1571 therefore starts at 1570 * 82 = 128740.
TEST(CaptionFileImage, RecordsOnDisk) {
    CaptionSource s = parseCaptionSource("1571\t偏淺\n2720\tQuality\n", 2);
    auto image1 = captionFileImage(s, 1);
    auto image2 = captionFileImage(s, 2);
    // The highest number in the source sets the length: text 2720 is the last, so there are 2720
    // records although only two texts are given.
    ASSERT_EQ(image1.size(), 2720u * 82);
    const std::size_t at = 1570 * 82;
    // Two characters become four bytes in code page 950, so padding is expected from byte 4 of the
    // record up to byte 79.
    const auto text = platform::encodeCp950("偏淺");
    EXPECT_TRUE(std::equal(text.begin(), text.end(), image1.begin() + static_cast<std::ptrdiff_t>(at)));
    EXPECT_EQ(image1[at + text.size()], ' ');
    EXPECT_EQ(image1[at + 79], ' ');
    EXPECT_EQ(image1[999 * 82 + 80], 2);  // language file 1, record 1000: the default language
    EXPECT_EQ(image1[999 * 82 + 81], 0);
    // The same record in language file 2 carries 0: the default language is written to file 1
    // alone of these two.
    EXPECT_EQ(image2[999 * 82 + 80], 0);
    // Without any texts the image still has its minimum of 1200 records, which keeps record 1000
    // within the file.
    EXPECT_EQ(captionFileImage(CaptionSource{}, 2).size(), 1200u * 82);
}

TEST(CaptionFileImage, LanguageThreeIsStoredInCodePage936) {
    // 测色 in code page 936: B2 E2 C9 AB; 測色 in code page 950: B4 FA A6 E2.
    const auto simplified = captionFileImage(parseCaptionSource("1395\t测色\n", 3), 3);
    const auto traditional = captionFileImage(parseCaptionSource("1395\t測色\n", 2), 2);
    const std::size_t at = 1394 * 82;
    const std::vector<uint8_t> expected3 = {0xB2, 0xE2, 0xC9, 0xAB};
    const std::vector<uint8_t> expected2 = {0xB4, 0xFA, 0xA6, 0xE2};
    EXPECT_TRUE(std::equal(expected3.begin(), expected3.end(), simplified.begin() + static_cast<std::ptrdiff_t>(at)));
    EXPECT_TRUE(std::equal(expected2.begin(), expected2.end(), traditional.begin() + static_cast<std::ptrdiff_t>(at)));
    // The remaining 76 bytes of the text field must be spaces; the two number bytes at 80 and 81
    // are left out of the range.
    EXPECT_TRUE(std::all_of(simplified.begin() + static_cast<std::ptrdiff_t>(at + 4),
                            simplified.begin() + static_cast<std::ptrdiff_t>(at + 80), [](uint8_t b) { return b == ' '; }));
}

// Gives each install test a temporary root. The install program runs as a separate process, so it
// and the path functions called here must resolve to the same root for the checks to mean
// anything.
class InstallTest : public testing::WithTempRoot {};

TEST_F(InstallTest, KeepsUserFilesAndReplacesOnlyEmptyOrZeroOnes) {
    const fs::path file = root.path() / "sub" / "data.zq";
    const std::vector<uint8_t> shipped = {1, 2, 3, 4};
    EXPECT_EQ(installFile(file, shipped), InstallResult::Installed);
    EXPECT_EQ(readBytes(file), shipped);

    // Leading zeros do not make a file replaceable: a single non-zero byte marks it as the user's,
    // even when it is shorter than the shipped data.
    const std::vector<uint8_t> user = {0, 0, 9};
    writeBytes(file, user);
    EXPECT_EQ(installFile(file, shipped), InstallResult::Kept);
    EXPECT_EQ(readBytes(file), user);

    // A file of no bytes and one of 5000 zero bytes both count as holding nothing of the user's,
    // and the shipped bytes replace them entirely, including the greater length.
    for (const std::vector<uint8_t>& empty : {std::vector<uint8_t>{}, std::vector<uint8_t>(5000, 0)}) {
        writeBytes(file, empty);
        EXPECT_EQ(installFile(file, shipped), InstallResult::Installed);
        EXPECT_EQ(readBytes(file), shipped);
    }
    // No file with the .installing suffix may be left beside the target once the installs are
    // done.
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
    // Three records of the letter u: far shorter than a built caption file, but not empty or zero,
    // so it must survive.
    const std::vector<uint8_t> user(82 * 3, 'u');
    writeBytes(colour::captionFilePath(2), user);

    // Keeping a user's file is not a failure: the program still exits with 0 and installs the
    // other files.
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(readBytes(colour::weightingTablePath()).size(), 66u * 180);
    EXPECT_EQ(readBytes(colour::captionFilePath(2)), user);
    const auto english = readBytes(colour::captionFilePath(1));
    // A lower bound, because texts numbered above 2720 would lengthen the file. The assertion also
    // guards the later comparison against two empty reads.
    ASSERT_GE(english.size(), 2720u * 82);

    // Through the system's own reader: language 1, the difference word "lighter".
    colour::captions().reset();
    // The language must be chosen after the reset and before the first lookup, and the reset that
    // follows keeps the choice from reaching other tests.
    colour::captions().CurrentLanguage = 1;
    EXPECT_EQ(colour::captionText(1571), "lighter");
    colour::captions().reset();

    // On the second run the files exist and have content, so the English one must come out byte
    // for byte the same.
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(readBytes(colour::captionFilePath(1)), english);
}

// The shipped language 3 on disk: text 1395 (the dye editor's and the dilution series'
// measure button) in code page 936, B2 E2 C9 AB for 测色, read back by the system's reader.
TEST_F(InstallTest, LanguageThreeIsInstalledInCodePage936AndAnEarlierCodePage950FileIsReplaced) {
    const char* build = std::getenv("TINCTOR_BUILD_DIR");
    if (!build) GTEST_SKIP() << "TINCTOR_BUILD_DIR not set";
    const std::string command =
        (fs::path(build) / "tools" / "install_data").string() + " " + repoData().string() + " >/dev/null";

    // An earlier install's language-3 file: Traditional texts in code page 950.
    std::vector<uint8_t> earlier(2720 * 82, ' ');
    // Text 2718 goes to record offset 2717 * 82, leaving the rest blank. The file is neither empty
    // nor zero, so the rule for user files alone would keep it; its replacement shows that the
    // program treats an old code page 950 file for language 3 separately.
    const std::vector<uint8_t> title = platform::encodeCp950("電腦配色系統");
    std::copy(title.begin(), title.end(), earlier.begin() + 2717 * 82);
    fs::create_directories(colour::captionFilePath(3).parent_path());
    writeBytes(colour::captionFilePath(3), earlier);

    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto simplified = readBytes(colour::captionFilePath(3));
    ASSERT_GE(simplified.size(), 2720u * 82);
    const std::vector<uint8_t> measure = {0xB2, 0xE2, 0xC9, 0xAB, ' ', ' '};
    EXPECT_TRUE(std::equal(measure.begin(), measure.end(), simplified.begin() + 1394 * 82));
    // The same record that held the Traditional title must now hold 电脑配色系统, six characters in
    // twelve bytes of code page 936.
    const std::vector<uint8_t> computerMatching = {0xB5, 0xE7, 0xC4, 0xD4, 0xC5, 0xE4, 0xC9, 0xAB, 0xCF, 0xB5, 0xCD, 0xB3};
    EXPECT_TRUE(std::equal(computerMatching.begin(), computerMatching.end(), simplified.begin() + 2717 * 82));
    // Language 2 stays in code page 950: the same text number gives different bytes in the two
    // files.
    const auto traditional = readBytes(colour::captionFilePath(2));
    const std::vector<uint8_t> measure950 = {0xB4, 0xFA, 0xA6, 0xE2};
    EXPECT_TRUE(std::equal(measure950.begin(), measure950.end(), traditional.begin() + 1394 * 82));

    colour::captions().reset();
    // The reader has to decode by the current language, since the bytes checked above would give
    // other characters in code page 950.
    colour::captions().CurrentLanguage = 3;
    EXPECT_EQ(colour::captionText(1395), "测色");
    EXPECT_EQ(colour::captionText(1580), "偏蓝");
    colour::captions().reset();

    // Today's file (or anyone's own) is kept by the next install.
    std::vector<uint8_t> own = simplified;
    // Byte 10 lies in the padding after the four bytes of 测色, so the file differs from the shipped
    // one by a single byte and is still in code page 936. It must not be taken for an old file.
    own[1394 * 82 + 10] = 'x';
    writeBytes(colour::captionFilePath(3), own);
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(readBytes(colour::captionFilePath(3)), own);
}

}  // namespace
}  // namespace tinctor::tools
