/*
 * Checks how a layout profile, a file of 100 records of 20 bytes each, is read, written and
 * copied. The fixture builds such files byte by byte and reads them back raw, so a test can
 * compare the fields of a LayoutProfile with what is on disk. Records 1 to 84 carry box texts and
 * 98 to 100 carry flags and options; reading and writing deal with these, while copying takes over
 * the whole file. The tests depend on the shared working state, which SetUp resets and points at
 * the data root before each one.
 */
#include "engine/jobs/layout_profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/records/settings_store.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

using testing::readBytes;
using testing::writeBytes;

// Record numbers start at 1 here, as in the profile: record r covers bytes 20 * (r - 1) up to, but
// not including, 20 * r, so record 3 is bytes 40 to 59.
class LayoutProfileTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        shared().reset();
        // The root is given with a drive and in upper case, yet file() looks for it below the
        // temporary root as d/zq18vrl: the drive letter becomes a folder and the names turn to
        // lower case.
        shared().DataRoot = "D:\\ZQ18VRL";
        platform::makeFolders("D:\\ZQ18VRL\\zqKS");
    }
    std::filesystem::path file(int n) { return root.path() / ("d/zq18vrl/zqks/zqqc" + std::to_string(n) + ".dat"); }
    std::string record(int n, int r) {
        auto bytes = readBytes(file(n));
        // A file too short to hold record r gives an empty string, so a comparison with 20
        // expected bytes fails instead of reading past the end.
        if (bytes.size() < static_cast<std::size_t>(20 * r)) return {};
        return std::string(bytes.begin() + 20 * (r - 1), bytes.begin() + 20 * r);
    }
    // A file of 100 records, record r holding `texts[r]` (blank when not given).
    void writeProfile(int n, const std::vector<std::pair<int, std::string>>& texts) {
        std::string image(2000, ' ');
        // Replacing exactly t.size() bytes keeps the image at 2000; a text over 20 bytes would
        // spill into the next record.
        for (auto& [r, t] : texts) image.replace(static_cast<std::size_t>(20 * (r - 1)), t.size(), t);
        writeBytes(file(n), std::vector<uint8_t>(image.begin(), image.end()));
    }
};

TEST_F(LayoutProfileTest, MissingFileIsCreatedWithHundredBlankRecordsAndReadsEmpty) {
    const LayoutProfile p = readLayoutProfile(71);
    EXPECT_EQ(readBytes(file(71)), std::vector<uint8_t>(2000, ' '));
    for (int r = 1; r <= 84; ++r) EXPECT_EQ(p.boxTexts[static_cast<std::size_t>(r)], "");
    // Blank options give options 1 and 2: two sheets per row.
    EXPECT_EQ(p.sheetOptions, (SheetOptions{0, 1, 1, 0, 0}));
    EXPECT_EQ(sheetsPerRow(p.sheetOptions), 2);
    EXPECT_EQ(p.graphOn, 0);
    EXPECT_EQ(p.labDiagramOn, 0);
}

TEST_F(LayoutProfileTest, ReadsBoxesSwitchesAndOptions) {
    writeProfile(73, {{1, "  9  "}, {2, "1200"}, {75, "TITLE ONE"}, {84, "-45"},
                      {98, "1 1                1"}, {99, "1    1"}, {100, "1111              11"}});
    const LayoutProfile p = readLayoutProfile(73);
    EXPECT_EQ(p.boxTexts[1], "9");
    EXPECT_EQ(p.boxTexts[2], "1200");
    EXPECT_EQ(p.boxTexts[75], "TITLE ONE");
    EXPECT_EQ(p.boxTexts[84], "-45");
    EXPECT_EQ(p.fieldFlags[1], 1);
    EXPECT_EQ(p.fieldFlags[2], 0);
    EXPECT_EQ(p.fieldFlags[3], 1);
    EXPECT_EQ(p.fieldFlags[20], 1);
    EXPECT_EQ(p.illuminantFlags[1], 1);
    EXPECT_EQ(p.illuminantFlags[6], 1);
    EXPECT_EQ(p.illuminantFlags[2], 0);
    EXPECT_EQ(p.labDiagramOn, 1);
    EXPECT_EQ(p.graphOn, 1);
}

// The fourth character wins over the others and gives one sheet per row. Without it, the third
// brings option 2 along and gives three, so "  1 " becomes options 1, 2 and 3. Option 1 is on in
// each case, and element 0 stays 0 because options count from 1.
TEST_F(LayoutProfileTest, ArrangementOptionsFromRecord100) {
    struct Case { const char* chars; SheetOptions options; int perRow; };
    for (Case c : {Case{"    ", {0, 1, 1, 0, 0}, 2}, {"1111", {0, 1, 0, 0, 1}, 1}, {"111 ", {0, 1, 1, 1, 0}, 3},
                   {"  1 ", {0, 1, 1, 1, 0}, 3}, {"   1", {0, 1, 0, 0, 1}, 1}, {"1 1 ", {0, 1, 1, 1, 0}, 3}}) {
        writeProfile(72, {{100, c.chars}});
        const LayoutProfile p = readLayoutProfile(72);
        EXPECT_EQ(p.sheetOptions, c.options) << c.chars;
        EXPECT_EQ(sheetsPerRow(p.sheetOptions), c.perRow) << c.chars;
    }
}

TEST_F(LayoutProfileTest, WriteStoresRecords1To84And98To100AndLeaves85To97) {
    // Records 85 and 97 are the two ends of the range a write must pass over.
    writeProfile(74, {{85, "KEEP 85"}, {97, "KEEP 97"}, {3, "OLD"}});
    LayoutProfile p;
    p.boxTexts[1] = "  12 ";
    p.boxTexts[2] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";  // longer than 20: first 20 kept
    p.boxTexts[75] = "標題";
    p.fieldFlags[1] = p.fieldFlags[20] = 1;
    p.illuminantFlags[2] = p.illuminantFlags[6] = 1;
    p.sheetOptions = {0, 1, 1, 1, 0};
    p.labDiagramOn = 1;
    ASSERT_TRUE(writeLayoutProfile(74, p));
    EXPECT_EQ(readBytes(file(74)).size(), 2000u);
    EXPECT_EQ(record(74, 1), "12                  ");
    EXPECT_EQ(record(74, 2), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(record(74, 3), std::string(20, ' '));  // emptied box overwrites the old text
    // code page 950: 標 BC D0, 題 C3 44
    EXPECT_EQ(record(74, 75), std::string("\xBC\xD0\xC3\x44") + std::string(16, ' '));
    EXPECT_EQ(record(74, 85), "KEEP 85             ");
    EXPECT_EQ(record(74, 97), "KEEP 97             ");
    EXPECT_EQ(record(74, 98), "1                  1");
    EXPECT_EQ(record(74, 99), " 1   1              ");
    // Only the Lab diagram is on, which tells the two switches apart: it sits in character 19, the
    // graph in character 20.
    EXPECT_EQ(record(74, 100), "111               1 ");
    const LayoutProfile back = readLayoutProfile(74);
    EXPECT_EQ(back.boxTexts[75], "標題");
    EXPECT_EQ(back.fieldFlags, p.fieldFlags);
    EXPECT_EQ(back.illuminantFlags, p.illuminantFlags);
    EXPECT_EQ(back.sheetOptions, p.sheetOptions);
    EXPECT_EQ(back.labDiagramOn, 1);
    EXPECT_EQ(back.graphOn, 0);
}

TEST_F(LayoutProfileTest, CopyTakesAllHundredStoredRecords) {
    // Record 90 lies in the range that writeLayoutProfile leaves alone, so a copy made by reading
    // and then writing a profile would lose it.
    writeProfile(71, {{1, "10"}, {90, "EIGHTY NINE"}, {100, "1111              11"}});
    writeProfile(76, {{1, "99"}, {50, "OTHER"}});
    ASSERT_TRUE(copyLayoutProfile(71, 76));
    EXPECT_EQ(readBytes(file(76)), readBytes(file(71)));
    // Copy onto itself changes nothing.
    const auto before = readBytes(file(71));
    ASSERT_TRUE(copyLayoutProfile(71, 71));
    EXPECT_EQ(readBytes(file(71)), before);
}

TEST_F(LayoutProfileTest, CopyIntoMissingFileCreatesItWholly) {
    writeProfile(71, {{2, "300"}});
    ASSERT_TRUE(copyLayoutProfile(71, 75));
    EXPECT_EQ(readBytes(file(75)), readBytes(file(71)));
}

TEST_F(LayoutProfileTest, LayoutNumbersRoundHalfToEvenAndStayIn16Bits) {
    struct Case { const char* text; int16_t value; };
    for (Case c : {Case{"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"", 0}, {"abc", 0}, {"40000", 32767}, {"-99999", -32768},
                   {"1e300", 32767}, {"150", 150}})
        EXPECT_EQ(layoutNumber(c.text), c.value) << c.text;
}

// Only a missing file is created in full; one that exists but ends inside record 1 is neither
// padded nor rewritten, and its two stray characters do not reach the box text.
TEST_F(LayoutProfileTest, ShortFileReadsTheTornRecordAsBlankAndKeepsTheFile) {
    writeBytes(file(72), std::vector<uint8_t>{'7', '7'});
    const LayoutProfile p = readLayoutProfile(72);
    EXPECT_EQ(readBytes(file(72)), (std::vector<uint8_t>{'7', '7'}));
    EXPECT_EQ(p.boxTexts[1], "");
    EXPECT_EQ(p.boxTexts[2], "");
    EXPECT_EQ(p.sheetOptions, (SheetOptions{0, 1, 1, 0, 0}));
}

}  // namespace
}  // namespace tinctor::engine
