// The caption table files: language choice, pre-sizing, the 70 shown characters, bytes on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "colour/caption_table.h"
#include "platform/cp950.h"
#include "tests/support/temp_root.h"

namespace tinctor::colour {
namespace {

using testing::readBytes;
using testing::writeBytes;

class CaptionTableTest : public testing::WithTempRoot {
protected:
    void SetUp() override { captions().reset(); }
    void TearDown() override { captions().reset(); }

    // Writes `text` as record n of a language file through the access routine.
    void put(int16_t language, int32_t n, const std::string& text) {
        captions().TextRecord = CaptionRecord{};
        captions().TextRecord.Text.setText(text);
        ASSERT_TRUE(CaptionTableFile(CaptionWrite, n, language));
    }
    std::string get(int16_t language, int32_t n) {
        CaptionTableFile(CaptionRead, n, language);
        return captions().CurrentText;
    }
    Captions& s = captions();
};

std::size_t recordAt(int32_t n) { return static_cast<std::size_t>(n - 1) * CaptionRecordBytes; }

TEST_F(CaptionTableTest, LanguageChoiceRoundTrip) {
    put(3, 2718, "Title three");
    put(2, 2718, "Title two");
    ASSERT_TRUE(storeLanguageChoice(3));

    auto bytes = readBytes(captionFilePath(1));
    ASSERT_EQ(bytes.size(), 1200u * 82);
    EXPECT_EQ(bytes[recordAt(1000) + 80], 3);  // little-endian 16-bit 3
    EXPECT_EQ(bytes[recordAt(1000) + 81], 0);

    captions().reset();  // a new start of the program
    EXPECT_EQ(readStoredLanguage(), 3);
    EXPECT_EQ(s.CurrentLanguage, 3);
    EXPECT_EQ(captionText(2718), "Title three");

    // A language below 1 only re-reads the stored choice.
    s.CurrentLanguage = 1;
    ASSERT_TRUE(storeLanguageChoice(0));
    EXPECT_EQ(s.CurrentLanguage, 3);
}

TEST_F(CaptionTableTest, LanguageArgumentRules) {
    put(3, 5, "three");
    put(2, 5, "two");

    s.CurrentLanguage = 3;
    int16_t language = 0;
    int32_t n = 5;
    CaptionTableFile(CaptionRead, n, language);
    EXPECT_EQ(language, 3);
    EXPECT_EQ(s.CurrentText, "three");

    s.CurrentLanguage = 0;
    language = 0;
    CaptionTableFile(CaptionRead, n, language);
    EXPECT_EQ(s.CurrentLanguage, 2);
    EXPECT_EQ(language, 2);
    EXPECT_EQ(s.CurrentText, "two");

    // Outside 1..3: language 2, and no other file is ever created.
    for (int16_t odd : {4, 7, -1, 99}) {
        language = odd;
        CaptionTableFile(CaptionRead, n, language);
        EXPECT_EQ(language, 2);
        EXPECT_EQ(s.CurrentText, "two");
    }
    s.CurrentLanguage = 9;
    EXPECT_EQ(captionText(5), "two");
    EXPECT_EQ(s.CurrentLanguage, 2);
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(captionFilePath(1).parent_path())) {
        ++files;
        EXPECT_TRUE(e.path().filename() == "advrl2.zq" || e.path().filename() == "advrl3.zq") << e.path();
    }
    EXPECT_EQ(files, 2);
}

TEST_F(CaptionTableTest, ShortFileIsPaddedAndKeepsItsTexts) {
    std::vector<uint8_t> image(5 * CaptionRecordBytes, ' ');
    for (int32_t n = 1; n <= 5; ++n) {
        std::string text = "text " + std::to_string(n);
        std::copy(text.begin(), text.end(), image.begin() + static_cast<std::ptrdiff_t>(recordAt(n)));
        image[recordAt(n) + 80] = static_cast<uint8_t>(n);
        image[recordAt(n) + 81] = 0;
    }
    std::filesystem::create_directories(captionFilePath(2).parent_path());
    writeBytes(captionFilePath(2), image);

    int32_t count = 0;
    int16_t language = 2;
    ASSERT_TRUE(CaptionTableFile(CaptionCount, count, language));
    EXPECT_EQ(count, 1200);
    auto bytes = readBytes(captionFilePath(2));
    ASSERT_EQ(bytes.size(), 1200u * 82);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), bytes.begin()));
    // Padding records are blank text with a zero integer.
    EXPECT_EQ(bytes[recordAt(6)], ' ');
    EXPECT_EQ(bytes[recordAt(1200) + 79], ' ');
    EXPECT_EQ(bytes[recordAt(1200) + 80], 0);
    EXPECT_EQ(get(2, 4), "text 4");

    // A missing file is created with 1200 blank records; its captions are empty.
    EXPECT_EQ(get(1, 17), "");
    EXPECT_EQ(readBytes(captionFilePath(1)).size(), 1200u * 82);
}

TEST_F(CaptionTableTest, OnlySeventyCharactersAreShown) {
    std::string long80(80, 'x');
    long80.replace(0, 3, "abc");
    put(2, 10, long80);
    EXPECT_EQ(get(2, 10), "abc" + std::string(67, 'x'));
    EXPECT_EQ(s.TextRecord.Text.chars(71, 10), std::string(10, ' '));

    // A double-byte character on columns 70-71 is dropped whole, never cut in half.
    std::string text = std::string(69, 'y') + "中文";  // 中 at bytes 70-71, 文 at 72-73
    put(2, 11, text);
    EXPECT_EQ(readBytes(captionFilePath(2))[recordAt(11) + 69], platform::encodeCp950("中")[0]);
    EXPECT_EQ(get(2, 11), std::string(69, 'y'));

    std::string fits = std::string(68, 'z') + "中";  // ends exactly at column 70
    put(2, 12, fits);
    EXPECT_EQ(get(2, 12), fits);
}

// Language 3 is Simplified Chinese in code page 936; languages 1 and 2 read code page 950.
// The record bytes below are the code-page-936 encoding of 偏红微蓝 ("redder, slightly
// bluer") and 测色 ("measure") as a code-page-936 system stores them.
TEST_F(CaptionTableTest, LanguageThreeReadsCodePage936) {
    const std::vector<uint8_t> redderBluer = {0xC6, 0xAB, 0xBA, 0xEC, 0xCE, 0xA2, 0xC0, 0xB6};
    const std::vector<uint8_t> measure = {0xB2, 0xE2, 0xC9, 0xAB};
    std::vector<uint8_t> image(1600 * CaptionRecordBytes, ' ');
    std::copy(redderBluer.begin(), redderBluer.end(), image.begin() + static_cast<std::ptrdiff_t>(recordAt(1578)));
    std::copy(measure.begin(), measure.end(), image.begin() + static_cast<std::ptrdiff_t>(recordAt(1395)));
    std::filesystem::create_directories(captionFilePath(3).parent_path());
    writeBytes(captionFilePath(3), image);
    writeBytes(captionFilePath(2), image);

    EXPECT_EQ(get(3, 1578), "偏红微蓝");
    EXPECT_EQ(get(3, 1395), "测色");
    s.CurrentLanguage = 3;
    EXPECT_EQ(captionText(1395), "测色");
    // The same bytes in the file of language 2 are code page 950, other characters.
    EXPECT_NE(get(2, 1395), "测色");
    EXPECT_EQ(get(2, 1395), platform::decodeCp950(measure));
}

TEST_F(CaptionTableTest, LanguageThreeShowsSeventyBytesWithoutCuttingACharacter) {
    // 'a' and 35 two-byte characters: 71 bytes; the last character would straddle column 70.
    std::string text = "a";
    for (int i = 0; i < 35; ++i) text += "测";
    std::vector<uint8_t> image(1200 * CaptionRecordBytes, ' ');
    image[recordAt(30)] = 'a';
    for (int i = 0; i < 35; ++i) {
        image[recordAt(30) + 1 + 2 * static_cast<std::size_t>(i)] = 0xB2;
        image[recordAt(30) + 2 + 2 * static_cast<std::size_t>(i)] = 0xE2;
    }
    std::filesystem::create_directories(captionFilePath(3).parent_path());
    writeBytes(captionFilePath(3), image);
    std::string shown = "a";
    for (int i = 0; i < 34; ++i) shown += "测";
    EXPECT_EQ(get(3, 30), shown);
}

TEST_F(CaptionTableTest, ReadRules) {
    put(2, 20, "  padded  ");
    EXPECT_EQ(get(2, 20), "padded");
    // n of 0 or less returns the text of the last record read.
    EXPECT_EQ(get(2, 0), "padded");
    EXPECT_EQ(get(2, -5), "padded");
    // A text number beyond the file reads as an empty text, and the file is not extended to it.
    EXPECT_EQ(get(2, 5000), "");
    EXPECT_EQ(readBytes(captionFilePath(2)).size(), 1200u * 82);
}

TEST_F(CaptionTableTest, WritesCodePage950AndBlanksNul) {
    s.TextRecord = CaptionRecord{};
    s.TextRecord.Text.setText("偏紅");
    s.TextRecord.Text.bytes()[10] = 0;
    s.TextRecord.Number = -2;
    int32_t n = 1571;
    int16_t language = 2;
    ASSERT_TRUE(CaptionTableFile(CaptionWrite, n, language));
    auto bytes = readBytes(captionFilePath(2));
    ASSERT_EQ(bytes.size(), 1571u * 82);  // grown to the record written
    const std::size_t at = recordAt(1571);
    const auto expected = platform::encodeCp950("偏紅");
    ASSERT_EQ(expected.size(), 4u);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at)));
    EXPECT_EQ(bytes[at + 4], ' ');
    EXPECT_EQ(bytes[at + 10], ' ');  // the NUL was written as a blank
    EXPECT_EQ(bytes[at + 80], 0xFE);  // -2 little-endian
    EXPECT_EQ(bytes[at + 81], 0xFF);
    EXPECT_EQ(get(2, 1571), "偏紅");

    for (int32_t bad : {10000, 32767}) {
        n = bad;
        EXPECT_FALSE(CaptionTableFile(CaptionWrite, n, language));
    }
    EXPECT_EQ(readBytes(captionFilePath(2)).size(), 1571u * 82);
}

TEST_F(CaptionTableTest, WriteBelowRecordOneIsRefused) {
    put(2, 1571, "kept");
    const auto before = readBytes(captionFilePath(2));
    for (int32_t bad : {0, -1, -32768}) {
        s.TextRecord = CaptionRecord{};
        s.TextRecord.Text.setText("never written");
        int32_t n = bad;
        int16_t language = 2;
        EXPECT_FALSE(CaptionTableFile(CaptionWrite, n, language)) << "record " << bad;
    }
    EXPECT_EQ(readBytes(captionFilePath(2)), before);
}

TEST(BlankControlChars, BlanksOnlyTheFirstCharacters) {
    std::string text("a\nb\rc\0d\ne\r", 10);
    BlankControlChars(text, 5);
    EXPECT_EQ(text, std::string("a b c\0d\ne\r", 10));
    std::string chinese = "中\n文\r";  // counted in characters, not bytes
    BlankControlChars(chinese, 2);
    EXPECT_EQ(chinese, "中 文\r");
}

}  // namespace
}  // namespace tinctor::colour
