// The label buttons: data root, "save" with the K/S options on disk, toggles, pickers, the
// round deletion marks on disk, the grid shortcuts and the small handlers.
#include <filesystem>

#include "engine/jobs/job_archive.h"
#include "engine/records/settings_store.h"
#include "tests/mainwindow/navigation_fixture.h"

namespace tinctor::mainwindow::navtest {
namespace {

using engine::shared;
using testing::click;
using testing::readBytes;
using testing::writeBytes;

// Adds nothing to the navigation fixture; it names this suite and serves as the base of
// RoundMarkTest. The tests act only through clicks on the window's labels and buttons, then read
// back the window's fields, the shared state, the label colours and the bytes on disk.
class LabelOptionsTest : public NavigationTest {};

// One window goes through all the steps, so each row starts from the root that the row before it
// left. For example, 92 goes from ZQ18VRL9 back to ZQ18VRL, and a click on either label leaves
// ZQ18VRLZ for ZQ18VRL.
TEST_F(LabelOptionsTest, DataRootCyclesThroughTheTwoOtherRootsAndBack) {
    struct Step {
        int label;
        const char* root;
        // Colour numbers for qbOf, not RGB values: 11 on the label whose root is in use, 7 on a
        // label that is off.
        int back92, back93;
    };
    const Step steps[] = {
        {92, "D:\\ZQ18VRL9", 11, 7}, {92, "D:\\ZQ18VRL", 7, 7}, {93, "D:\\ZQ18VRLZ", 7, 11},
        {92, "D:\\ZQ18VRL", 7, 7},   {93, "D:\\ZQ18VRLZ", 7, 11}, {93, "D:\\ZQ18VRL", 7, 7},
    };
    // The first row clicks only 92 but checks both labels, so 93 needs a known colour beforehand.
    w->Label1[93].setBackColour(ui::qb(7));
    for (const Step& s : steps) {
        click(&w->Label1[s.label]);
        SCOPED_TRACE(s.root);
        EXPECT_EQ(shared().DataRoot, s.root);
        EXPECT_EQ(backOf(w->Label1[92]), qbOf(s.back92));
        EXPECT_EQ(backOf(w->Label1[93]), qbOf(s.back93));
    }
}

// Arming has to survive a click that stores nothing and end with the first one that stores. The
// file holds two 20-character records, so a write that touched another character, cut the file
// short or reached the second record would show up in the comparison of all bytes.
TEST_F(LabelOptionsTest, ArmedSaveWritesOnlyCharacter19OfTheKsOptions) {
    const std::string stored = "01057xyzABCDEFGHIJ0Z";  // characters 1-20
    std::vector<uint8_t> bytes(stored.begin(), stored.end());
    const std::string second = "second record.......";
    bytes.insert(bytes.end(), second.begin(), second.end());
    writeBytes(engine::ks20FilePath(), bytes);

    click(&w->Label1[114]);  // arm "save"
    EXPECT_EQ(w->RememberNextChoice, 1);
    EXPECT_EQ(backOf(w->Label1[114]), qbOf(9));
    click(&w->Label1[11]);  // "kg" does not use the arming
    EXPECT_EQ(w->RememberNextChoice, 1);
    EXPECT_EQ(readBytes(engine::ks20FilePath()), bytes);

    click(&w->Label1[56]);  // "g/l" is stored
    auto expected = bytes;
    // Character 19 is at offset 18, where the stored text has '0' after the letters A to J.
    expected[18] = '1';
    EXPECT_EQ(readBytes(engine::ks20FilePath()), expected);
    EXPECT_EQ(w->RememberNextChoice, 0);
    EXPECT_EQ(backOf(w->Label1[114]), qbOf(0));
    click(&w->Label1[38]);  // not armed any more: nothing stored
    EXPECT_EQ(readBytes(engine::ks20FilePath()), expected);
    // The choice itself still takes effect in memory, while the file keeps the '1' from "g/l".
    EXPECT_EQ(w->ConcentrationUnit, 0);
}

// Four clicks on each label expect 1, 0, 1, 0, which shows that the counter returns to zero
// instead of running on to 2. The pointer to member lets one loop check four different fields of
// the window.
TEST_F(LabelOptionsTest, TogglesCountZeroOneZeroAndShowTheirState) {
    struct Toggle {
        int label;
        int16_t MPPPM::*counter;
        int on, off;
    };
    const Toggle toggles[] = {{39, &MPPPM::DeleteArmed, 12, 0},
                              {114, &MPPPM::RememberNextChoice, 9, 0},
                              {162, &MPPPM::AutoMeasure, 11, 7},
                              {1, &MPPPM::MeasureButtonToggle, 12, 0}};
    for (const Toggle& t : toggles) {
        SCOPED_TRACE(t.label);
        for (int expected : {1, 0, 1, 0}) {
            click(&w->Label1[t.label]);
            EXPECT_EQ((*w).*(t.counter), expected);
            EXPECT_EQ(backOf(w->Label1[t.label]), qbOf(expected ? t.on : t.off));
        }
    }
    // A negative total in Label1(1) does not toggle.
    w->Label1[1].setText("-3");
    click(&w->Label1[1]);
    EXPECT_EQ(w->MeasureButtonToggle, 0);
    w->Label1[1].setText("12");
    // Disabled first, so that the check after the click passes only if the click enabled it.
    w->Command1[6].setEnabled(false);
    click(&w->Label1[1]);
    EXPECT_TRUE(w->Command1[6].isEnabled());
}

TEST_F(LabelOptionsTest, PickerLabelsHandOverTheirKindOrRefuseWithoutThePicker) {
    click(&w->Label1[52]);  // no phrase picker in the program: nothing is asked for
    EXPECT_EQ(backOf(w->Label1[52]), qbOf(13));
    EXPECT_EQ(w->PhraseKind, 0);
    click(&w->Label1[136]);
    EXPECT_EQ(shared().MeasurementPick, 0);  // never taken as a pick of measurement 2

    ToolStandIn& phrases = tool("GET420");
    ToolStandIn& measurements = tool("RRRGET");
    w->Label1[52].setText("  Product  ");
    click(&w->Label1[52]);
    EXPECT_EQ(phrases.shown, 1);
    EXPECT_EQ(w->PhraseKind, 12);
    EXPECT_EQ(shared().PhraseListNumber, 12);
    // The picker receives the label's text without the blanks around it.
    EXPECT_EQ(shared().PhrasePickerText, "Product");
    click(&w->Label1[136]);
    EXPECT_EQ(measurements.shown, 1);
    EXPECT_EQ(shared().MeasurementPick, 2);
    EXPECT_EQ(w->MeasurementPickTarget, 2);
}

TEST_F(LabelOptionsTest, DeleteArmedEmptiesACurveInsteadOfOpeningThePicker) {
    // The picker is available here, so a count of 0 proves that the click passed it over and did
    // not merely fail to find it.
    ToolStandIn& measurements = tool("RRRGET");
    // The curves count their points from 1 and the label arrays from 0, so point 3 is shown in
    // Label20(2) and Label17(2).
    for (int p = 1; p <= 31; ++p) {
        shared().BatchReflectance[p] = 30;
        w->Label20[p - 1].setText("30.00");
        shared().StandardReflectance[p] = 50;
        w->Label17[p - 1].setText("50.00");
    }
    click(&w->Label1[39]);
    click(&w->Label1[136]);
    EXPECT_EQ(measurements.shown, 0);
    EXPECT_EQ(w->DeleteArmed, 0);
    EXPECT_EQ(backOf(w->Label1[39]), qbOf(0));
    EXPECT_FALSE(colour::isPresent(shared().BatchReflectance));
    EXPECT_NE(textOf(w->Label20[2]), "30.00");  // emptied, then shown by the recalculation
    EXPECT_EQ(shared().StandardReflectance[3], 50);
    EXPECT_EQ(textOf(w->Label17[2]), "50.00");
}

TEST_F(LabelOptionsTest, LastAdditionsAreAddedToTheAdditionsAndEmptied) {
    w->Text1[42].setText("0.5");
    w->Label8[1].setText("1.2");
    w->Text1[43].setText("-1");
    w->Label8[2].setText("0.3");
    click(&w->Label1[10]);
    EXPECT_EQ(textOf(w->Label8[1]), "1.7");
    EXPECT_EQ(textOf(w->Label8[2]), "0.3");
    EXPECT_EQ(w->Text1[42].text(), "");
    EXPECT_EQ(w->Text1[43].text(), "");
    EXPECT_EQ(backOf(w->Label1[10]), qbOf(11));
}

TEST_F(LabelOptionsTest, SmallHandlers) {
    click(&w->Label1[120]);
    click(&w->Label1[120]);
    EXPECT_EQ(textOf(w->Label1[120]), "20");

    click(&w->Label8[82]);
    EXPECT_EQ(backOf(w->Label8[82]), qbOf(9));
    EXPECT_EQ(backOf(w->Label8[81]), qbOf(0));

    w->Command1[11].setEnabled(false);
    click(&w->Label9[30]);
    EXPECT_TRUE(w->Command1[11].isEnabled());

    EXPECT_EQ(w->Width(), 21000);
    click(&w->Label20[29]);
    // At 15 twips to a pixel the window grows from 1400 to 1600 pixels, which brings in the
    // right-hand panel that starts at 22200 twips.
    EXPECT_EQ(w->Width(), 24000);

    click(&w->Label1[118]);  // the next measurement is the substrate's
    EXPECT_EQ(w->SubstrateMeasureMode, 1);
    EXPECT_FALSE(w->Command1[7].isEnabled());
    EXPECT_EQ(backOf(w->Label27[3]), qbOf(8));

    w->CurrentRound = 4;
    click(&w->Label1[37]);
    EXPECT_EQ(w->CurrentRound, 0);
    // Round 4 is shown in Label18(3), because that array counts from 0.
    EXPECT_EQ(backOf(w->Label18[3]), qbOf(7));
}

TEST_F(LabelOptionsTest, LiveCielabWindowOpensAndIsToldToClose) {
    click(&w->Label1[31]);  // not in the program: refused, nothing asked of it
    EXPECT_EQ(shared().LabWindowSize, 0);
    ToolStandIn& live = tool("LABQC");
    click(&w->Label1[31]);
    EXPECT_EQ(shared().LabWindowSize, 4700);
    EXPECT_EQ(live.shown, 1);
    click(&w->Label1[31]);
    EXPECT_EQ(shared().LabWindowSize, 0);
    // Opens it again, so that END finds a size other than 0 to reset.
    click(&w->Label1[31]);
    click(&w->Command1[0]);  // END tells it to close as well
    EXPECT_EQ(shared().LabWindowSize, 0);
    EXPECT_EQ(ended, 1);
}

// Round cells with delete armed toggle the round's mark on disk (offset 417 of its record).
class RoundMarkTest : public LabelOptionsTest {
protected:
    // Three calls with the record number at 0 leave three records in the round file of book A,
    // month 2503. The book must be set before them. A failed assertion here keeps the test body
    // from running.
    void SetUp() override {
        LabelOptionsTest::SetUp();
        shared().ArchiveBook.setText("A");
        for (int k = 1; k <= 3; ++k) {
            engine::jobArchive().CorrectionRoundBuffer = engine::CorrectionRoundRecord{};
            int32_t record = 0;
            ASSERT_TRUE(engine::CorrectionRoundFile(2, record, "2503"));
        }
        path = engine::roundFilePath("A", "2503");
        w->ArchiveMonthId = "2503";
        // Round 3 belongs to record 3; its cells are Label1(65) and Label23(2).
        w->RoundRecordNumbers[3] = 3;
        w->Label23[2].setText("1.23");
    }
    // Records count from 1 and are 433 bytes long, so the mark of record 3 is at 2 * 433 + 417 =
    // 1283. A file that is too short makes at() throw, which fails the test.
    uint8_t markOf(int record) { return readBytes(path).at((record - 1) * 433 + 417); }
    std::filesystem::path path;
};

// Each click on the round uses up the arming, so label 39 has to be clicked again before the mark
// can be taken back.
TEST_F(RoundMarkTest, MarkOfRoundThreeTogglesOnDisk) {
    const auto before = readBytes(path);
    click(&w->Label1[39]);
    click(&w->Label1[65]);
    EXPECT_EQ(markOf(3), '1');
    EXPECT_EQ(backOf(w->Label1[65]), qbOf(14));
    EXPECT_EQ(w->DeleteArmed, 0);
    auto after = readBytes(path);
    // Puts the old mark back into the copy, so that the comparison covers every other byte and the
    // file length.
    after[2 * 433 + 417] = before[2 * 433 + 417];
    EXPECT_EQ(after, before);  // nothing else changed
    click(&w->Label1[39]);
    click(&w->Label1[65]);
    EXPECT_EQ(markOf(3), ' ');
    EXPECT_EQ(backOf(w->Label1[65]), qbOf(7));
}

// Record 9 would start at byte 3464, far beyond the three records of the file. The refusal must
// leave the length unchanged as well as the contents.
TEST_F(RoundMarkTest, ARoundBeyondItsFileIsRefusedNeverAppended) {
    const auto before = readBytes(path);
    w->RoundRecordNumbers[3] = 9;
    click(&w->Label1[39]);
    click(&w->Label1[65]);
    EXPECT_EQ(backOf(w->Label1[65]), qbOf(13));
    EXPECT_EQ(readBytes(path), before);
}

TEST_F(RoundMarkTest, WithoutDeleteArmedTheRoundCellSelectsAndWritesNothing) {
    const auto before = readBytes(path);
    click(&w->Label1[65]);
    EXPECT_EQ(readBytes(path), before);
}

}  // namespace
}  // namespace tinctor::mainwindow::navtest
