// The phrase lists: pages of 70 records, list 10 pre-sized on first use, a page saved as
// 40-character code page 950 records, and the text a pick hands back.
#include "engine/records/phrase_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/records/list_files.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "platform/cp950.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::writeBytes;

class PhraseListTest : public testing::WithTempRoot {
protected:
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
            text.resize(40, ' ');
            bytes += text;
        }
        writeBytes(textListPath(list), std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
};

TEST_F(PhraseListTest, List10IsPresizedTo420BlankTextsOnFirstUse) {
    shared().PhraseListNumber = 10;
    PhrasePage texts;
    texts.fill("stale");
    ASSERT_TRUE(readPhrasePage(1, texts));
    for (const auto& t : texts) EXPECT_EQ(t, "");
    const auto bytes = readBytes(textListPath(10));
    ASSERT_EQ(bytes.size(), 420u * 40u);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), ' '), 420 * 40);
}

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
    auto record = [&](int r) { return std::string(bytes.begin() + (r - 1) * 40, bytes.begin() + r * 40); };
    EXPECT_EQ(record(1), std::string(40, ' '));
    const auto big5 = platform::encodeCp950("染色");
    ASSERT_EQ(big5.size(), 4u);
    EXPECT_EQ(record(71), std::string(big5.begin(), big5.end()) + std::string(36, ' ')) << "trimmed, code page 950";
    EXPECT_EQ(record(72), "line end" + std::string(32, ' ')) << "a line feed is stored as a blank";
    EXPECT_EQ(record(73), std::string(40, 'w')) << "cut to 40 characters";
    EXPECT_EQ(record(74), std::string(40, ' '));
    EXPECT_EQ(record(140), "last" + std::string(36, ' '));

    PhrasePage back;
    ASSERT_TRUE(readPhrasePage(2, back));
    EXPECT_EQ(back[0], "染色");
    EXPECT_EQ(back[2], std::string(40, 'w'));
}

// A page is read in one open and one run read; it must answer exactly what 70 single reads
// through TextListFile answer: the same texts, the same last text left in the list buffer,
// the same bytes on disk afterwards (list 10 pre-sized only when empty), the same result.
TEST_F(PhraseListTest, APageReadsAsSeventySingleRecordReadsWould) {
    auto singleReads = [](int page, PhrasePage& texts) {
        bool ok = true;
        for (int i = 0; i < PhrasesPerPage; ++i) {
            int32_t record = firstPhraseRecord(page) + i;
            int16_t list = 0;
            shared().TextListBuffer.clear();
            if (!TextListFile(ReadRecord, record, list)) ok = false;
            texts[static_cast<std::size_t>(i)] = shared().TextListBuffer.text();
        }
        return ok;
    };
    std::vector<uint8_t> odd;  // 3 whole records (a NUL, a line feed, code page 950) and a 17-byte tail
    for (const std::string& text : {std::string("a\0b", 3), std::string("line\nend"), std::string("\xAC\xF5\xA6\xE2")}) {
        std::string record = text;
        record.resize(40, ' ');
        odd.insert(odd.end(), record.begin(), record.end());
    }
    odd.insert(odd.end(), 17, 'T');
    struct Case {
        const char* what;
        int16_t list;
        int records;                 // numbered records written first; -1: no file
        bool oddFile;                // the odd file instead
        bool folderMissing;
    };
    const Case cases[] = {
        {"list 10 absent: pre-sized to 420 blanks", 10, -1, false, false},
        {"list 10 empty: pre-sized", 10, 0, false, false},
        {"list 10 with 5 records: left as it is", 10, 5, false, false},
        {"list 12 of 400 records", 12, 400, false, false},
        {"list 13 absent: made empty, never pre-sized", 13, -1, false, false},
        {"odd bytes and a partial last record", 12, 0, true, false},
        {"no list folder: refused, texts empty", 12, -1, false, true},
    };
    for (const Case& c : cases) {
        for (int page : {1, 2, 6}) {
            SCOPED_TRACE(std::string(c.what) + ", page " + std::to_string(page));
            auto prepare = [&] {
                fs::remove_all(textListPath(c.list).parent_path());
                if (c.folderMissing) return;
                fs::create_directories(textListPath(c.list).parent_path());
                if (c.oddFile) writeBytes(textListPath(c.list), odd);
                else if (c.records >= 0) writeNumberedList(c.list, c.records);
            };
            shared().PhraseListNumber = c.list;
            prepare();
            PhrasePage expected;
            expected.fill("stale");
            const bool expectedOk = singleReads(page, expected);
            const std::string expectedBuffer = shared().TextListBuffer.text();
            const bool existed = fs::exists(textListPath(c.list));
            const auto expectedBytes = existed ? readBytes(textListPath(c.list)) : std::vector<uint8_t>{};

            prepare();
            shared().TextListBuffer.setText("stale");
            PhrasePage texts;
            texts.fill("stale");
            EXPECT_EQ(readPhrasePage(page, texts), expectedOk);
            EXPECT_EQ(texts, expected);
            EXPECT_EQ(shared().TextListBuffer.text(), expectedBuffer);
            ASSERT_EQ(fs::exists(textListPath(c.list)), existed);
            if (existed) {
                EXPECT_EQ(readBytes(textListPath(c.list)), expectedBytes);
            }
        }
    }
    // The independent values of the odd file: a NUL and a line feed read back as stored
    // (a pick blanks them), the code page 950 text decoded, the partial record blank.
    shared().PhraseListNumber = 12;
    writeBytes(textListPath(12), odd);
    PhrasePage texts;
    ASSERT_TRUE(readPhrasePage(1, texts));
    EXPECT_EQ(phrasePickText(texts[0]), "a b");
    EXPECT_EQ(phrasePickText(texts[1]), "line end");
    EXPECT_EQ(texts[2], "\xE7\xB4\x85\xE8\x89\xB2");  // 紅色 (Big5 AC F5 A6 E2)
    EXPECT_EQ(texts[3], "");
}

TEST(PhrasePick, TrimmedWithLineEndsBlanked) {
    EXPECT_EQ(phrasePickText("  dyed twice  "), "dyed twice");
    EXPECT_EQ(phrasePickText(" a\nb\rc "), "a b c");
    EXPECT_EQ(phrasePickText(std::string("x\0y", 3)), "x y");
    EXPECT_EQ(phrasePickText("\r\n"), "");
    EXPECT_EQ(phrasePickText(""), "");
}

}  // namespace
}  // namespace tinctor::engine
