// ZQdata by clicks and typing: every field of a stored record at its offset with the
// reserved bytes kept, the code search, the box checks, the four-digit code, the row chosen
// after a store, refused values, paging and the focus moves.
#include "dyedata/auxiliaries_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <cstring>

#include "engine/records/settings_store.h"
#include "tests/dyedata/dyedata_fixture.h"
#include "tests/engine/records/file_bytes.h"
#include "tests/support/entry_box_input.h"
#include "ui/refusal.h"

namespace tinctor::dyedata::test {
namespace {

using testing::chars;
using testing::click;
using testing::le16;
using testing::le32;
using testing::leF32;
using testing::readBytes;
using testing::writeBytes;

constexpr std::size_t Length = 168;

// A record image written by hand: texts blank-padded, numbers little-endian.
struct RawRecord {
    std::vector<uint8_t> b = std::vector<uint8_t>(Length, 0);
    RawRecord() {
        for (auto [at, width] : {std::pair<int, int>{0, 20}, {32, 1}, {33, 1}, {34, 1}, {35, 50}, {85, 4}, {101, 24},
                                 {145, 4}, {149, 19}})
            std::memset(b.data() + at, ' ', static_cast<std::size_t>(width));
    }
    RawRecord& text(std::size_t at, const std::string& s) {
        std::memcpy(b.data() + at, s.data(), s.size());
        return *this;
    }
    RawRecord& i16(std::size_t at, int16_t v) {
        b[at] = static_cast<uint8_t>(v & 0xff);
        b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xff);
        return *this;
    }
    RawRecord& i32(std::size_t at, int32_t v) {
        for (int k = 0; k < 4; ++k) b[at + static_cast<std::size_t>(k)] = static_cast<uint8_t>((static_cast<uint32_t>(v) >> (8 * k)) & 0xff);
        return *this;
    }
    RawRecord& f32(std::size_t at, float v) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        return i32(at, static_cast<int32_t>(u));
    }
};

class AuxiliariesWindowTest : public DyedataTest {
protected:
    fs::path file() const { return root.path() / "d" / "zq18vrl" / "dat" / "thhzz.dat"; }

    // Writes records 1..n of the file (a missing one is a blank record).
    void writeFile(const std::map<int, RawRecord>& records, int n) {
        std::vector<uint8_t> all;
        for (int r = 1; r <= n; ++r) {
            const auto it = records.find(r);
            const RawRecord raw = it == records.end() ? RawRecord{} : it->second;
            all.insert(all.end(), raw.b.begin(), raw.b.end());
        }
        fs::create_directories(file().parent_path());
        writeBytes(file(), all);
    }
    static RawRecord fullRecord() {
        RawRecord r;
        r.text(0, "SODA ASH").i32(20, 7).i32(24, 15).f32(28, 98.5f).text(32, "%").text(33, "D").text(34, "2");
        r.text(35, "sodium carbonate").text(85, "R1R1").i32(89, 1234).i32(93, -56).i16(97, 150).i16(99, 0x1357);
        r.text(101, "dash text").i16(125, 0x2468).f32(127, 1.75f).i16(131, 11).i16(133, 12).i16(135, 13);
        r.i16(137, 40).i16(139, 60).i16(141, 77).i16(143, 0x0A0B).text(145, "3000").text(149, "reserved nineteen!!");
        return r;
    }
    std::unique_ptr<ZQdata> open() {
        auto w = std::make_unique<ZQdata>();
        w->Show();
        return w;
    }
    static void type(ZQdata& w, int box, const char* text) {
        w.Text1[box].setText(QString::fromUtf8(text));
        w.Text1_LostFocus(box);
    }
};

TEST_F(AuxiliariesWindowTest, EveryFieldIsStoredAtItsOffsetAndTheReservedBytesAreKept) {
    writeFile({{1, fullRecord()}}, 1);
    auto w = open();
    EXPECT_EQ(textOf(w->Text1[1]), "SODA ASH");
    EXPECT_EQ(textOf(w->Text1[3]), "98.5");
    EXPECT_EQ(textOf(w->Text1[15]), "1234");
    EXPECT_EQ(textOf(w->Label20[0]), "2");
    EXPECT_EQ(textOf(w->Label21[0]), "3000");
    EXPECT_EQ(textOf(w->Label18[0]), "77");  // the list value shows in the list only

    type(*w, 1, "CAUSTIC");
    type(*w, 2, "燒鹼 sodium hydroxide 50 per cent liquid, for scouring");  // longer than 50 bytes
    EXPECT_EQ(textOf(w->Text1[2]), "sodium carbonate") << "refused, not cut: the name shown stays";
    EXPECT_EQ(backOf(w->Text1[2]), qbOf(13));
    type(*w, 2, "燒鹼 sodium hydroxide 50 per cent liquid, for scou");  // 50 bytes
    type(*w, 3, "12.25");
    type(*w, 4, "d");
    type(*w, 5, "8");
    type(*w, 6, "g/l");
    type(*w, 7, "192");
    type(*w, 8, "20");
    type(*w, 9, "0.5");
    type(*w, 10, "21");
    type(*w, 11, "22");
    type(*w, 12, "23");
    // A fraction in a 16-bit field is one place more than it keeps: refused, never rounded.
    const std::string before13 = textOf(w->Text1[13]);
    type(*w, 13, "24.5");
    EXPECT_EQ(textOf(w->Text1[13]), before13) << "refused: the box shows what it showed";
    EXPECT_EQ(backOf(w->Text1[13]), qbOf(13));
    type(*w, 13, "24");
    type(*w, 14, "26");
    click(&w->Label20[0]);  // 2 -> 0
    click(&w->Label20[0]);  // 0 -> 1
    type(*w, 17, "41");
    click(&w->Label1[22]);
    EXPECT_EQ(textOf(w->Label21[0]), "4100");
    click(&w->Label1[9]);  // gives the access code
    ASSERT_TRUE(w->Command1[1].isEnabled());
    click(&w->Command1[1]);

    const auto b = readBytes(file());
    ASSERT_EQ(b.size(), Length);
    EXPECT_EQ(chars(b, 0, 20), "CAUSTIC             ");
    EXPECT_EQ(le32(b, 20), 8);
    EXPECT_EQ(le32(b, 24), 20);
    EXPECT_EQ(leF32(b, 28), 12.25f);
    EXPECT_EQ(chars(b, 32, 3), "gD1");
    // 50 bytes: the two Chinese characters are 2 bytes each in code page 950.
    EXPECT_GE(b[35], 0x81) << "a double-byte character first";
    EXPECT_EQ(chars(b, 39, 46), " sodium hydroxide 50 per cent liquid, for scou");
    EXPECT_EQ(chars(b, 85, 4), "R1R1");
    EXPECT_EQ(le32(b, 89), 1234);
    EXPECT_EQ(le32(b, 93), -56);
    EXPECT_EQ(le16(b, 97), 192);
    EXPECT_EQ(le16(b, 99), 0x1357);
    EXPECT_EQ(chars(b, 101, 24), "21                      ");
    EXPECT_EQ(le16(b, 125), 0x2468);
    EXPECT_EQ(leF32(b, 127), 0.5f);
    EXPECT_EQ(le16(b, 131), 21);
    EXPECT_EQ(le16(b, 133), 22);
    EXPECT_EQ(le16(b, 135), 23);
    EXPECT_EQ(le16(b, 137), 24);
    EXPECT_EQ(le16(b, 139), 26);
    EXPECT_EQ(le16(b, 141), 77);
    EXPECT_EQ(le16(b, 143), 0x0A0B);
    EXPECT_EQ(chars(b, 145, 4), "4100");
    EXPECT_EQ(chars(b, 149, 19), "reserved nineteen!!");
}

TEST_F(AuxiliariesWindowTest, SevenRecordsWithOneCodeGiveSixHits) {
    std::map<int, RawRecord> records;
    for (int r : {3, 4, 8, 20, 33, 200, 500}) records[r] = RawRecord{}.text(0, "NAOH");
    records[5] = RawRecord{}.text(0, "naoh");   // another case is another code
    records[6] = RawRecord{}.text(0, "NAOH2");
    writeFile(records, 500);
    auto w = open();
    click(&w->Label2[2]);  // row 3: record 3, the search runs for its code
    const char* expected[] = {"3", "4", "8", "20", "33", "200"};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(textOf(w->Label1[16 + k]), expected[k]);
    // A hit shows its record on the first row; the chosen row and loaded record stay.
    click(&w->Label1[20]);
    EXPECT_EQ(textOf(w->Label2[0]), "33");
    EXPECT_EQ(textOf(w->Label3[0]), "NAOH");
    EXPECT_EQ(textOf(w->Label2[31]), "64");
    EXPECT_EQ(w->LoadedRecord, 3);
    EXPECT_EQ(w->ChosenRow, 3);
}

TEST_F(AuxiliariesWindowTest, BoxChecksOnLeaving) {
    auto w = open();
    EXPECT_FALSE(fs::exists(file())) << "showing the list and the edit row makes no file";
    struct Case {
        int box;
        const char* typed;
        const char* after;
    };
    // An entry the field does not take is refused: the box shows what it showed before.
    const Case cases[] = {{7, "193", ""},  {7, "0192", ""}, {7, "192", "192"}, {7, "12", "12"},
                          {4, "d", "D"},   {4, "x", "D"},   {4, "D", "D"},     {6, "g", ""},
                          {6, "g/l", "g/l"}, {6, "", ""}};  // the empty record's own text again
    for (const Case& c : cases) {
        type(*w, c.box, c.typed);
        EXPECT_EQ(textOf(w->Text1[c.box]), c.after) << "box " << c.box << " \"" << c.typed << "\"";
    }
    click(&w->Label1[3]);
    EXPECT_EQ(textOf(w->Text1[4]), "A");
    click(&w->Label1[3]);
    EXPECT_EQ(textOf(w->Text1[4]), "D");
    click(&w->Label1[5]);  // box 6 holds nothing: not "%"
    EXPECT_EQ(textOf(w->Text1[6]), "%");
    click(&w->Label1[5]);
    EXPECT_EQ(textOf(w->Text1[6]), "g/l");
}

TEST_F(AuxiliariesWindowTest, TheFourDigitCodeSteps) {
    auto w = open();
    const std::pair<const char*, const char*> steps[] = {{"3250", "4000"}, {"4000", "0000"}, {"", "1000"}, {"0000", "1000"}};
    for (auto [from, to] : steps) {
        w->Label21[0].setCaption(QString::fromUtf8(from));
        click(&w->Label21[0]);
        EXPECT_EQ(textOf(w->Label21[0]), to) << "from \"" << from << "\"";
    }
    type(*w, 17, "12");
    click(&w->Label1[22]);
    EXPECT_EQ(textOf(w->Label21[0]), "1200");
}

TEST_F(AuxiliariesWindowTest, StoringRowThirtyTwoChoosesRowOneWhichShowsItsOwnState) {
    writeFile({{1, fullRecord()}}, 1);
    auto w = open();
    click(&w->Label2[31]);
    EXPECT_EQ(w->LoadedRecord, 32);
    type(*w, 1, "ACID");
    click(&w->Label1[9]);
    click(&w->Command1[1]);
    EXPECT_EQ(w->ChosenRow, 1);
    EXPECT_EQ(backOf(w->Label2[0]), qbOf(9));
    EXPECT_EQ(backOf(w->Label2[31]), qbOf(0));
    EXPECT_EQ(textOf(w->Label20[0]), "2") << "record 1's own state digit";
    EXPECT_EQ(textOf(w->Label3[31]), "ACID");
    const auto b = readBytes(file());
    ASSERT_EQ(b.size(), 32 * Length) << "the gap is filled with blank records";
    EXPECT_EQ(chars(b, 31 * Length, 20), "ACID                ");
    EXPECT_EQ(chars(b, 5 * Length, 20), std::string(20, ' '));
}

TEST_F(AuxiliariesWindowTest, AStoreAfterLoadingAnEmptyRecordWritesNothingOfThePreviousRecord) {
    writeFile({{1, fullRecord()}}, 1);
    auto w = open();
    click(&w->Label2[1]);  // record 2 is empty: the whole edit row is cleared
    for (int box = 1; box <= 16; ++box) EXPECT_EQ(textOf(w->Text1[box]), "") << "box " << box;
    EXPECT_EQ(textOf(w->Label21[0]), "");
    type(*w, 1, "NEW");
    click(&w->Label1[9]);
    click(&w->Command1[1]);
    const auto b = readBytes(file());
    ASSERT_EQ(b.size(), 2 * Length);
    const std::size_t at = Length;
    EXPECT_EQ(chars(b, at, 20), "NEW                 ");
    EXPECT_EQ(chars(b, at + 32, 3), "gA0");
    EXPECT_EQ(chars(b, at + 35, 50), std::string(50, ' '));
    for (std::size_t off : {20, 24, 89, 93}) EXPECT_EQ(le32(b, at + off), 0) << "offset " << off;
    for (std::size_t off : {97, 131, 133, 135, 137, 139}) EXPECT_EQ(le16(b, at + off), 0) << "offset " << off;
    EXPECT_EQ(leF32(b, at + 28), 0.0f);
    EXPECT_EQ(chars(b, at + 145, 4), "0000");
}

// A value its field cannot hold is refused as the box is left (it used to be caught only at the
// store): the box shows what it showed, and a store then writes the record as it was.
TEST_F(AuxiliariesWindowTest, AValueThatDoesNotFitItsFieldIsRefused) {
    writeFile({{1, fullRecord()}}, 1);
    auto w = open();
    const auto before = readBytes(file());
    click(&w->Label1[9]);
    type(*w, 13, "40000");  // above a 16-bit field
    EXPECT_EQ(backOf(w->Text1[13]), qbOf(13));
    EXPECT_EQ(textOf(w->Text1[13]), "40");
    type(*w, 5, "3000000000");  // above a 32-bit field
    EXPECT_EQ(backOf(w->Text1[5]), qbOf(13));
    EXPECT_EQ(textOf(w->Text1[5]), "7");
    type(*w, 11, "-22");  // no value of an auxiliary is below 0
    EXPECT_EQ(backOf(w->Text1[11]), qbOf(13));
    EXPECT_EQ(textOf(w->Text1[11]), "12");
    testing::typeInto(w->Text1[17], "12345");  // the four-character code takes no fifth
    EXPECT_EQ(backOf(w->Text1[17]), qbOf(13));
    EXPECT_EQ(textOf(w->Text1[17]), "");
    click(&w->Command1[1]);
    EXPECT_EQ(readBytes(file()), before);
    click(&w->Label2[0]);  // row 1 again: a store chooses the next row
    type(*w, 5, "2147483647");
    click(&w->Command1[1]);
    EXPECT_EQ(le32(readBytes(file()), 20), 2147483647);
}

TEST_F(AuxiliariesWindowTest, WithoutTheCodeNothingIsStoredAndPagingWraps) {
    writeFile({{1, fullRecord()}}, 1);
    auto w = open();
    type(*w, 0, "6813227409");  // not the code
    type(*w, 1, "OTHER");
    EXPECT_FALSE(w->Command1[1].isEnabled());
    click(&w->Command1[1]);
    EXPECT_EQ(chars(readBytes(file()), 0, 20), "SODA ASH            ");
    type(*w, 0, " 6813227409* ");
    EXPECT_TRUE(w->Command1[1].isEnabled());
    EXPECT_EQ(w->Text1[0].displayText(), QString(13, QChar('*')));
    // The typed code is not saved: the pages are refused until it is typed back.
    click(&w->Label13[4]);
    EXPECT_EQ(w->CurrentPage, 1) << "refused over the typed code";
    type(*w, 1, "SODA ASH");

    click(&w->Label13[4]);
    click(&w->Command1[4]);
    EXPECT_EQ(w->CurrentPage, 6);
    EXPECT_EQ(textOf(w->Label2[0]), "161");
    click(&w->Label13[18]);
    EXPECT_EQ(textOf(w->Label2[31]), "608");
    click(&w->Command1[3]);
    EXPECT_EQ(w->CurrentPage, 1);
    EXPECT_EQ(backOf(w->Label13[0]), qbOf(9));
    EXPECT_EQ(backOf(w->Label13[18]), qbOf(0));

    // "X" and "Z" only show which is chosen; "XZ" and usage change nothing.
    click(&w->Label1[33]);
    EXPECT_EQ(backOf(w->Label1[33]), qbOf(11));
    EXPECT_EQ(backOf(w->Label1[32]), qbOf(7));
    click(&w->Label1[32]);
    EXPECT_EQ(backOf(w->Label1[32]), qbOf(11));
    EXPECT_EQ(backOf(w->Label1[33]), qbOf(7));
    const auto before = readBytes(file());
    const std::string box15 = textOf(w->Text1[15]);
    click(&w->Label1[26]);
    click(&w->Command1[2]);
    EXPECT_EQ(textOf(w->Text1[15]), box15);
    EXPECT_EQ(readBytes(file()), before);
    EXPECT_TRUE(ui::windows().refusals.empty());
}

// "+" and "-" over an edit row not stored are refused on the button clicked, and the page stays;
// the refusal goes once the row is typed back.
TEST_F(AuxiliariesWindowTest, PagingOverAnEditRowNotStoredIsRefusedOnTheButton) {
    writeFile({{1, fullRecord()}}, 1);
    auto w = open();
    for (int button : {3, 4}) {
        type(*w, 1, "OTHER");
        click(&w->Command1[button]);
        EXPECT_EQ(w->CurrentPage, 1) << button;
        EXPECT_EQ(backOf(w->Command1[button]), qbOf(ui::RefusalColour)) << button;
        EXPECT_NE(backOf(w->Label13[1]), qbOf(ui::RefusalColour)) << button << ": not on a tab not clicked";
        type(*w, 1, "SODA ASH");
        QApplication::processEvents();
        ui::recheckRefusals();
        EXPECT_NE(backOf(w->Command1[button]), qbOf(ui::RefusalColour)) << button;
    }
}

TEST_F(AuxiliariesWindowTest, EnterAndUpPassOverTheDisplayOnlyBoxes) {
    auto w = open();
    w->activateWindow();
    auto key = [&](int box, int qtKey) { return testing::keyInBox(w->Text1[box], qtKey); };
    if (key(3, Qt::Key_Return) != &w->Text1[4]) GTEST_SKIP() << "no keyboard focus on this platform";
    EXPECT_EQ(key(1, Qt::Key_Return), &w->Text1[3]) << "the name box is passed over";
    EXPECT_EQ(key(14, Qt::Key_Return), &w->Text1[17]);
    EXPECT_EQ(key(17, Qt::Key_Up), &w->Text1[14]);
    EXPECT_EQ(key(17, Qt::Key_Return), &w->Text1[0]) << "without the code the focus goes to the code box";
    w->Text1[0].setText(QLatin1String(AuxiliaryAccessCode));
    EXPECT_EQ(key(17, Qt::Key_Return), &w->Command1[1]);
}

TEST_F(AuxiliariesWindowTest, EndKeepsThePositionInRecordTenOfSettingsFileSixty) {
    fs::create_directories(engine::settingsFilePath(60).parent_path());  // made by the main window's load
    auto w = open();
    w->moveTo(1500, 3000);
    click(&w->Command1[0]);
    EXPECT_FALSE(w->isVisible());
    const auto b = readBytes(engine::settingsFilePath(60));
    ASSERT_GE(b.size(), 200u);
    EXPECT_EQ(chars(b, 180, 10), "0150003000");
}

}  // namespace
}  // namespace tinctor::dyedata::test
