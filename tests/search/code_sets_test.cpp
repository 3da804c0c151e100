// COD999 on a fresh data root, clicked as the user does, with the code-set file checked byte
// for byte: storing, the clear mode (a tab, a header, and the events that never empty a set),
// a short file brought to 1350 records, the listing's colours and the return from the dye
// table.
#include "engine/dyes/dye_swatch.h"
#include "engine/records/list_files.h"
#include "search/code_sets.h"
#include "search/registration.h"
#include "tests/search/dye_table_fixture.h"

namespace tinctor::search::test {
namespace {

constexpr std::size_t SetBytes = 180;

class CodeSetsTest : public DyeTableTest {
protected:
    void TearDown() override {
        cs.reset();
        searchWindows().reset();
        DyeTableTest::TearDown();
    }
    fs::path codeSetFile() const { return engine::dyeCodeSetPath(); }
    void openCodeSets() {
        if (!cs) cs = std::make_unique<COD999>();
        cs->Show();
    }
    // Activation coming from another window of the program.
    void activateAgain() {
        ui::windows().lastActive = nullptr;
        cs->noteActivated();
    }
    // A file of `records` sets, set r naming "S<r>" in slot 1 (material 2) and "T<r>" in
    // slot 9 (material 11).
    std::vector<uint8_t> filledFile(int records) {
        std::vector<uint8_t> bytes(static_cast<std::size_t>(records) * SetBytes, ' ');
        for (int r = 1; r <= records; ++r) {
            auto put = [&](int slot, const std::string& field) {
                std::copy(field.begin(), field.end(), bytes.begin() + (r - 1) * SetBytes + (slot - 1) * 20);
            };
            std::string s = "S" + std::to_string(r), t = "T" + std::to_string(r);
            put(1, s + std::string(18 - s.size(), ' ') + "02");
            put(9, t + std::string(18 - t.size(), ' ') + "11");
        }
        return bytes;
    }
    std::string boxText(int k) const { return cs->Text1[k].text().toStdString(); }
    // Types `text` into box k and leaves it for another box, as the user does; false where the
    // platform gives no keyboard focus.
    bool enter(int k, const QString& text) {
        cs->activateWindow();
        cs->Text1[k].setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        if (QApplication::focusWidget() != &cs->Text1[k]) return false;
        cs->Text1[k].setText(text);
        cs->Text1[k == 8 ? 0 : k + 1].setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        return true;
    }

    std::unique_ptr<COD999> cs;
};

// Each box names a dye of the material shown when it was typed (the material row chooses it, and
// nothing outside the window); a name longer than the 18 bytes a set keeps is refused, never cut.
TEST_F(CodeSetsTest, StoringWritesTheExactFieldsAndChoosesTheNextSet) {
    putDye(3, 1, "Red 3B");
    putDye(3, 2, "ABCDEFGHIJKLMNOPQR");
    putDye(5, 1, "abcde\u7d05\u8272\u67d3\u6599\u4e00\u865f");
    auto& s = engine::shared();
    s.CurrentMaterial = 3;
    for (int k = 1; k <= 9; ++k) s.DyeMaterials[k] = 0;
    openCodeSets();
    EXPECT_EQ(backOf(cs->Label7[2]), qbOf(11)) << "the material row marks the current material";
    testing::click(&cs->Label4[1]);  // page 2: sets 26..50
    testing::click(&cs->Label1[24]); // block 25: set 50
    EXPECT_EQ(cs->CurrentRecord, 50);
    if (!enter(0, "Red 3B")) GTEST_SKIP() << "no keyboard focus on this platform";
    testing::click(&cs->Label7[4]);  // material 5 for the next box
    enter(1, QString::fromUtf8("abcde紅色染料一號"));
    testing::click(&cs->Label7[2]);
    enter(3, "ABCDEFGHIJKLMNOPQRSTUV");
    EXPECT_EQ(boxText(3), "") << "22 bytes: refused, not cut";
    EXPECT_EQ(backOf(cs->Text1[3]), qbOf(ui::RefusalColour));
    enter(3, "ABCDEFGHIJKLMNOPQR");
    EXPECT_EQ(s.CurrentMaterial, 3) << "a material click chooses nothing outside the window";
    testing::click(&cs->Command1[1]);

    std::vector<uint8_t> expected(1350 * SetBytes, ' ');
    const std::string set = std::string("Red 3B            03") +
                            "abcde\xac\xf5\xa6\xe2\xac\x56\xae\xc6\xa4\x40\xb8\xb9 05" +
                            std::string(18, ' ') + "03" + "ABCDEFGHIJKLMNOPQR03" +
                            std::string(18, ' ') + "03" + std::string(18, ' ') + "03" + std::string(18, ' ') + "03" +
                            std::string(18, ' ') + "03" + std::string(18, ' ') + "03";
    ASSERT_EQ(set.size(), SetBytes);
    std::copy(set.begin(), set.end(), expected.begin() + 49 * SetBytes);
    EXPECT_TRUE(testing::readBytes(codeSetFile()) == expected);
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(s.DyeMaterials[k], 0) << "no recipe row's material is set here";
    // Block 25 is followed by block 1 of the same page, whose (empty) set fills the boxes.
    EXPECT_EQ(cs->CurrentBlock, 1);
    EXPECT_EQ(cs->CurrentRecord, 26);
    EXPECT_EQ(backOf(cs->Label1[0]), qbOf(11));
    EXPECT_EQ(backOf(cs->Label1[24]), qbOf(7));
    EXPECT_EQ(boxText(0), "");
    EXPECT_EQ(textOf(cs->Label3[9 * 24 + 3]), "ABCDEFGHIJKLMNOPQR");
    EXPECT_EQ(textOf(cs->Label8[9 * 24 + 2]), "-") << "an empty row shows no material";
    testing::click(&cs->Label4[1]);
    EXPECT_EQ(textOf(cs->Label3[9 * 24 + 3]), "ABCDEFGHIJKLMNOPQR");
    EXPECT_EQ(textOf(cs->Label8[9 * 24 + 1]), "5");
    EXPECT_EQ(textOf(cs->Label2[9 * 24 + 1]), "2");
    EXPECT_EQ(backOf(cs->Label2[9 * 24 + 1]), qbOf(12)) << "a dye of another material than the first";
    EXPECT_EQ(backOf(cs->Label2[9 * 24 + 3]), qbOf(7));
    EXPECT_EQ(textOf(cs->Label2[9 * 24 + 2]), "-") << "an empty slot";
    EXPECT_EQ(textOf(cs->Label8[9 * 24 + 2]), "-");
}

TEST_F(CodeSetsTest, ClearWithATabEmptiesThatPageOnlyWhileOtherEventsEmptyNothing) {
    const std::vector<uint8_t> full = filledFile(1350);
    testing::writeBytes(codeSetFile(), full);
    for (int r = 1; r <= 2; ++r) {
        putDye(2, r, "S" + std::to_string(r));
        putDye(11, r, "T" + std::to_string(r));
    }
    openCodeSets();
    EXPECT_EQ(boxText(0), "S1");
    EXPECT_EQ(boxText(8), "T1");

    // Armed, the activation, the swatch switch (twice) and storing change no byte of the file
    // other than the stored set, and the clear mode stays armed.
    testing::click(&cs->Label6[0]);
    EXPECT_EQ(backOf(cs->Label6[0]), qbOf(13));
    activateAgain();
    testing::click(&cs->Label1[25]);
    testing::click(&cs->Label1[25]);
    EXPECT_TRUE(testing::readBytes(codeSetFile()) == full);
    EXPECT_TRUE(cs->ClearArmed);
    // Storing set 1 as it stands moves on to set 2 without emptying it: each dye keeps the
    // material the set names it in.
    testing::click(&cs->Command1[1]);
    std::vector<uint8_t> stored = full;
    std::string first = "S1                02";
    for (int k = 2; k <= 8; ++k) first += std::string(18, ' ') + "01";
    first += "T1                11";
    std::copy(first.begin(), first.end(), stored.begin());
    EXPECT_TRUE(testing::readBytes(codeSetFile()) == stored);
    EXPECT_EQ(boxText(0), "S2");
    EXPECT_TRUE(cs->ClearArmed);

    // A tab click empties the 25 sets of its page and nothing else.
    testing::click(&cs->Label4[2]);  // page 3: sets 51..75
    std::vector<uint8_t> expected = stored;
    std::fill(expected.begin() + 50 * SetBytes, expected.begin() + 75 * SetBytes, ' ');
    EXPECT_TRUE(testing::readBytes(codeSetFile()) == expected);
    EXPECT_FALSE(cs->ClearArmed);
    EXPECT_EQ(backOf(cs->Label6[0]), qbOf(7));
    EXPECT_EQ(boxText(0), "");

    // A header click empties only its set.
    testing::click(&cs->Label4[3]);  // page 4: sets 76..100
    testing::click(&cs->Label6[0]);
    testing::click(&cs->Label1[4]);  // set 80
    std::fill(expected.begin() + 79 * SetBytes, expected.begin() + 80 * SetBytes, ' ');
    EXPECT_TRUE(testing::readBytes(codeSetFile()) == expected);
    EXPECT_FALSE(cs->ClearArmed);
    EXPECT_EQ(textOf(cs->Label3[9 * 4]), "");
    EXPECT_EQ(textOf(cs->Label3[9 * 5]), "S81");
}

TEST_F(CodeSetsTest, AFileOfTenSetsIsBroughtToThirteenHundredFiftyKeepingThem) {
    const std::vector<uint8_t> ten = filledFile(10);
    testing::writeBytes(codeSetFile(), ten);
    openCodeSets();
    std::vector<uint8_t> expected(1350 * SetBytes, ' ');
    std::copy(ten.begin(), ten.end(), expected.begin());
    EXPECT_TRUE(testing::readBytes(codeSetFile()) == expected);
    EXPECT_EQ(textOf(cs->Label3[9 * 9]), "S10");
    EXPECT_EQ(textOf(cs->Label8[9 * 9 + 8]), "11");
    EXPECT_EQ(textOf(cs->Label3[9 * 10]), "");
}

TEST_F(CodeSetsTest, SwatchesComeFromTheDyeOfTheSlotsMaterial) {
    putDye(3, 1, "Navy", 25);
    putDye(3, 2, "Lemon", 3);
    std::vector<uint8_t> bytes(1350 * SetBytes, ' ');
    const std::string set = std::string("Navy              03") + "Lemon             03" + "Missing           03";
    std::copy(set.begin(), set.end(), bytes.begin());
    testing::writeBytes(codeSetFile(), bytes);
    openCodeSets();
    for (int k = 0; k < 3; ++k) {
        int16_t R, G, B, text;
        engine::DyeSwatchByDyeName(3, textOf(cs->Label3[k]), R, G, B, text);
        EXPECT_EQ(backOf(cs->Label3[k]), rgbOf(QColor(R, G, B))) << k;
        EXPECT_EQ(foreOf(cs->Label3[k]), qbOf(text)) << k;
    }
    EXPECT_EQ(backOf(cs->Label3[2]), 0) << "a name that is no dye of its material: black";
    EXPECT_EQ(foreOf(cs->Label3[2]), qbOf(7));
    EXPECT_NE(backOf(cs->Label3[0]), backOf(cs->Label3[1]));
    testing::click(&cs->Label1[25]);  // swatches off
    EXPECT_EQ(backOf(cs->Label3[0]), 0xbebebe);
    EXPECT_EQ(backOf(cs->Label1[25]), qbOf(7));
}

// The swatch switch only changes the look: the set on show stays the one chosen, its codes in the
// boxes, as at every click of the switch.
TEST_F(CodeSetsTest, TheSwatchSwitchKeepsTheSetOnShow) {
    testing::writeBytes(codeSetFile(), filledFile(1350));
    openCodeSets();
    testing::click(&cs->Label1[2]);  // block 3: set 3
    ASSERT_EQ(cs->CurrentRecord, 3);
    ASSERT_EQ(boxText(0), "S3");
    for (int click = 1; click <= 2; ++click) {
        testing::click(&cs->Label1[25]);
        EXPECT_EQ(cs->CurrentRecord, 3) << "click " << click;
        EXPECT_EQ(boxText(0), "S3") << "click " << click;
        EXPECT_EQ(boxText(8), "T3") << "click " << click;
    }
}

// What SAVE stored shows on its block as the page's own drawing shows it (a slot number for each
// dye, its material, its swatch): the swatch switch, which draws the page again, changes nothing.
TEST_F(CodeSetsTest, AStoredSetShowsAsThePageDrawsIt) {
    putDye(3, 1, "Red 3B");
    putDye(5, 1, "Navy R");
    engine::shared().CurrentMaterial = 3;
    openCodeSets();
    ASSERT_EQ(backOf(cs->Label1[25]), qbOf(11)) << "the swatches are on from the opening";
    if (!enter(0, "Red 3B")) GTEST_SKIP() << "no keyboard focus on this platform";
    testing::click(&cs->Label7[4]);  // material 5 for the next box
    enter(2, "Navy R");
    testing::click(&cs->Command1[1]);
    ASSERT_EQ(cs->CurrentRecord, 2) << "stored, and the next set chosen";
    const auto block1 = [this] {
        std::vector<std::string> shownNow;
        for (int c = 0; c < 9; ++c)
            for (const ui::Label* l : {&cs->Label2[c], &cs->Label3[c], &cs->Label8[c]})
                shownNow.push_back(textOf(*l) + " " + ui::backColour(l).name().toStdString() + " " +
                                   ui::foreColour(l).name().toStdString());
        return shownNow;
    };
    const std::vector<std::string> afterSave = block1();
    EXPECT_EQ(textOf(cs->Label2[0]), "1");
    EXPECT_EQ(textOf(cs->Label2[2]), "3");
    EXPECT_EQ(backOf(cs->Label2[2]), qbOf(12)) << "a dye of another material than the first";
    EXPECT_EQ(textOf(cs->Label8[2]), "5");
    testing::click(&cs->Label1[25]);
    testing::click(&cs->Label1[25]);
    EXPECT_EQ(block1(), afterSave);
}

TEST_F(CodeSetsTest, ReturningFromTheDyeTableFillsBoxesOneToThreeAndEmptiesTheRest) {
    for (int d = 1; d <= 5; ++d) putDye(1, d, "Dye " + std::to_string(d), 4 + 2 * d);
    registerSearchWindows();
    openCodeSets();
    for (int k = 0; k < 9; ++k) cs->Text1[k].setText("typed");
    testing::click(&cs->Label5[9]);
    TO25B* table = searchWindows().dyeTable.get();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->isVisible());
    for (int r : {4, 2, 5}) {
        for (int i = 0; i < ListRowsPerPage; ++i)
            if (textOf(table->Label3[i]) == std::to_string(r)) testing::click(&table->Label4[i]);
    }
    const std::string listedBefore = textOf(cs->Label3[0]);
    testing::click(&table->Command1[1]);  // confirm
    cs->Show();                            // the code sets become active again
    EXPECT_EQ(boxText(0), "Dye 4");
    EXPECT_EQ(boxText(1), "Dye 2");
    EXPECT_EQ(boxText(2), "Dye 5");
    for (int k = 3; k < 9; ++k) EXPECT_EQ(boxText(k), "") << k;
    EXPECT_FALSE(cs->DyeTableReturn);
    EXPECT_EQ(textOf(cs->Label3[0]), listedBefore);
    // Storing them writes the three dyes with the material they were picked in.
    testing::click(&cs->Command1[1]);
    const std::vector<uint8_t> bytes = testing::readBytes(codeSetFile());
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 60), "Dye 4             01Dye 2             01Dye 5             01");
    // Another activation changes nothing: the set on show and its boxes stay.
    activateAgain();
    EXPECT_EQ(cs->CurrentRecord, 2);
    EXPECT_EQ(boxText(0), "");
}

// A box left takes a code as a dye of the material shown in this window; the recipe rows'
// materials and the program's material stay as they were, and SAVE writes the box's material.
TEST_F(CodeSetsTest, LeavingABoxNamesADyeOfTheMaterialShownAndNothingOutsideTheWindow) {
    putDye(4, 1, "Navy R");
    auto& s = engine::shared();
    s.CurrentMaterial = 1;
    openCodeSets();
    for (int k = 1; k <= 9; ++k) s.DyeMaterials[k] = 9;
    testing::click(&cs->Label7[3]);  // material 4, in this window
    EXPECT_EQ(s.CurrentMaterial, 1);
    if (!enter(2, "Navy R")) GTEST_SKIP() << "no keyboard focus on this platform";
    EXPECT_EQ(cs->BoxMaterials[2], 4);
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(s.DyeMaterials[k], 9) << k;
    testing::click(&cs->Label1[1]);  // another set over the typed code: refused
    EXPECT_EQ(boxText(2), "Navy R");
    EXPECT_EQ(cs->CurrentRecord, 1);
    testing::click(&cs->Command1[1]);
    const std::vector<uint8_t> bytes = testing::readBytes(codeSetFile());
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 60),
              std::string(18, ' ') + "04" + std::string(18, ' ') + "04" + "Navy R            04");
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(s.DyeMaterials[k], 9) << k;
}

}  // namespace
}  // namespace tinctor::search::test
