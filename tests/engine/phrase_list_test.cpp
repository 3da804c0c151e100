// The phrase lists: pages of 70 records, list 10 pre-sized on first use, a page saved as
// 40-character code page 950 records, and the text a pick hands back.
#include "engine/phrase_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/list_files.h"
#include "engine/working_state.h"
#include "platform/cp950.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::writeBytes;

class PhraseListTest : public testing::WithTempRoot {
protected:
    // Makes the folder but no list file, so a test that needs an existing list writes it first.
    void SetUp() override {
        shared().reset();
        shared().DataRoot = "D:\\ZQ18VRL";
        fs::create_directories(textListPath(10).parent_path());
    }
    // The list file with `records` 40-byte records, record r holding "r<r>".
    void writeNumberedList(int16_t list, int records) {
        std::string bytes;
        for (int r = 1; r <= records; ++r) {
            std::string text = "r" + std::to_string(r);
            // Padding to the full 40 bytes keeps record r at byte (r - 1) * 40; "r7" alone would
            // shift every record after it.
            text.resize(40, ' ');
            bytes += text;
        }
        writeBytes(textListPath(list), std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
};

TEST_F(PhraseListTest, List10IsPresizedTo420BlankTextsOnFirstUse) {
    shared().PhraseListNumber = 10;
    PhrasePage texts;
    // Filled beforehand so that an entry the read leaves untouched shows up as a failure.
    texts.fill("stale");
    ASSERT_TRUE(readPhrasePage(1, texts));
    for (const auto& t : texts) EXPECT_EQ(t, "");
    const auto bytes = readBytes(textListPath(10));
    // Six pages of 70 records, 16800 bytes, although just page 1 was asked for.
    ASSERT_EQ(bytes.size(), 420u * 40u);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), ' '), 420 * 40);
}

// Page p starts at record (p - 1) * 70 + 1, so page 6 starts at 351 and record 400 is texts[49].
// The list ends inside the page, which shows both the held records and the blanks after them.
TEST_F(PhraseListTest, PageSixHoldsRecords351To420AndPastTheEndReadsBlank) {
    writeNumberedList(12, 400);
    shared().PhraseListNumber = 12;
    PhrasePage texts;
    ASSERT_TRUE(readPhrasePage(6, texts));
    EXPECT_EQ(firstPhraseRecord(6), 351);
    EXPECT_EQ(texts[0], "r351");
    EXPECT_EQ(texts[49], "r400");
    EXPECT_EQ(texts[50], "") << "record 401 is past the end";
    EXPECT_EQ(texts[69], "");
    EXPECT_EQ(fs::file_size(textListPath(12)), 400u * 40u) << "reading never grows a list that holds records";
}

// Page 2 covers records 71 to 140, so texts[i] is checked as record 71 + i. The list does not
// exist before the save.
TEST_F(PhraseListTest, ASavedPageIsSeventyRecordsOf40Characters) {
    shared().PhraseListNumber = 11;
    PhrasePage texts;
    texts[0] = "  染色  ";
    texts[1] = "line\nend";
    texts[2] = std::string(50, 'w');
    texts[69] = "last";
    ASSERT_TRUE(savePhrasePage(2, texts));

    const auto bytes = readBytes(textListPath(11));
    ASSERT_EQ(bytes.size(), 140u * 40u) << "records 1-70 before the page are filled with blanks";
    // Takes record numbers from 1: record 71 is bytes 2800 up to 2840.
    auto record = [&](int r) { return std::string(bytes.begin() + (r - 1) * 40, bytes.begin() + r * 40); };
    EXPECT_EQ(record(1), std::string(40, ' '));
    const auto big5 = platform::encodeCp950("染色");
    // Two characters take four bytes, so 36 blanks fill the record: its width counts bytes, not
    // characters.
    ASSERT_EQ(big5.size(), 4u);
    EXPECT_EQ(record(71), std::string(big5.begin(), big5.end()) + std::string(36, ' ')) << "trimmed, code page 950";
    EXPECT_EQ(record(72), "line end" + std::string(32, ' ')) << "a line feed is stored as a blank";
    EXPECT_EQ(record(73), std::string(40, 'w')) << "cut to 40 characters";
    // texts[3] was never set; an empty text is stored as 40 blanks.
    EXPECT_EQ(record(74), std::string(40, ' '));
    EXPECT_EQ(record(140), "last" + std::string(36, ' '));

    // Reading back turns the bytes into the original characters again and drops the padding.
    PhrasePage back;
    ASSERT_TRUE(readPhrasePage(2, back));
    EXPECT_EQ(back[0], "染色");
    EXPECT_EQ(back[2], std::string(40, 'w'));
}

// Line ends become blanks before the trim takes effect, which is why "\r\n" comes out empty and
// not as two blanks.
TEST(PhrasePick, TrimmedWithLineEndsBlanked) {
    EXPECT_EQ(phrasePickText("  dyed twice  "), "dyed twice");
    EXPECT_EQ(phrasePickText(" a\nb\rc "), "a b c");
    // The length is given because a plain literal would end at the null character, which must
    // become a blank too.
    EXPECT_EQ(phrasePickText(std::string("x\0y", 3)), "x y");
    EXPECT_EQ(phrasePickText("\r\n"), "");
    EXPECT_EQ(phrasePickText(""), "");
}

}  // namespace
}  // namespace tinctor::engine
