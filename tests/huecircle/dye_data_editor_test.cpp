// The hue-circle dye data editor headless: what its page, set and slot clicks show, which
// typed texts its boxes keep, SAVE and its access code, calibration through the window with
// the bytes on disk, the marks on the diagram, its position record, and its screen in the
// three languages (set TINCTOR_SCREENSHOT_DIR to keep the pictures).
#include "huecircle/dye_data_editor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "colour/caption_table.h"
#include "engine/huecircle/dch_dye_texts.h"
#include "engine/records/list_files.h"
#include "engine/records/settings_store.h"
#include "engine/state/working_state.h"
#include "huecircle/dye_data_editor_layout.h"
#include "huecircle/editor_registration.h"
#include "platform/host_path.h"
#include "tests/engine/huecircle/dch_file_images.h"
#include "tests/engine/records/file_bytes.h"
#include "tests/huecircle/dye_data_editor_fixture.h"
#include "tests/support/qt_app.h"
#include "tests/support/screen_checks.h"
#include "tests/support/temp_root.h"
#include "tests/support/window_modules.h"
#include "tools/lib/data_install.h"
#include "ui/caption_loader.h"
#include "ui/controls.h"
#include "ui/palette.h"
#include "ui/windows.h"

namespace tinctor::huecircle::test {
namespace {

namespace fs = std::filesystem;
using engine::rowBox;
using testing::click;
using testing::DyeImage;
using testing::dyeFileImage;
using testing::leF32;
using testing::readBytes;
using testing::SetImage;
using testing::setFileImage;
using testing::writeBytes;

std::string textOf(const QWidget& w) { return ui::caption(&w).toStdString(); }
double depthAmount(double step) { return 10 * std::pow(0.892, 67 - step) - 0.004; }

constexpr const char* Code = "4172039586*";

class Editor : public DyeDataEditorTest {
protected:
    void SetUp() override {
        prepareDataRoot();
        // Page 1: the three primaries at depth 40, a green, an empty-code row with numbers;
        // page 3 (records 49-72) one dye.
        writeBytes(dyes(), dyeFileImage(720, {{1, {"Y", 40, 100, 0, 1, 11}},
                                              {2, {"R", 40, 100, 120, 1, 22}},
                                              {3, {"B", 40, 100, 240, 1, 33}},
                                              {4, {"G", 36, 80, 300, 2.5f, 44}},
                                              {5, {"", 30, 40, 50, 1, 55}},
                                              {49, {"Page3", 30, 20, 10, 0.5f, 66}}}));
        // Set 1: the primaries for the target 34 / 40 / 60 with amounts 0.5, 0.3, 0.2; set 2
        // names a dye that is not there; set 3 aims at the yellow dye itself; set 81 is the first of set page 3.
        writeBytes(sets(), setFileImage(240, {{1, {{"Y", "R", "B"}, 34, 40, 60, {0.5f, 0.3f, 0.2f}, {0, 0, 0}}},
                                              {2, {{"Y", "Violet", "B"}, 34, 40, 60, {0.5f, 0.3f, 0.2f}, {}}},
                                              {3, {{"Y", "R", "B"}, 40, 100, 0, {0.5f, 0.3f, 0.2f}, {}}},
                                              {81, {{"G", "R", "B"}, 30, 10, 200, {0.1f, 0, 0}, {1.25f, 0, 2}}},
                                              {82, {{"X81", "", ""}, 0, 0, 0, {}, {}}}}));
        showEditor();
    }
    std::string slot(int k) const { return textOf(w->Label1[15 + k]); }
    QColor pixelAt(double xTwips, double yTwips) const {
        return w->Picture1->image().pixelColor(static_cast<int>(std::lround(xTwips / 15)),
                                               static_cast<int>(std::lround(yTwips / 15)));
    }
};

TEST_F(Editor, OpensOnPage1WithSet1CalculatedAndTheHexagonChosen) {
    EXPECT_EQ(textOf(w->Label2[0]), "1");
    EXPECT_EQ(textOf(w->Label2[23]), "24");
    EXPECT_EQ(w->SelectedRow, 1);
    EXPECT_EQ(ui::backColour(&w->Label2[0]), ui::qb(11));
    EXPECT_EQ(ui::backColour(&w->Label1[8]), ui::qb(11));
    EXPECT_EQ(ui::backColour(&w->Label1[9]), ui::qb(7));
    EXPECT_EQ(ui::backColour(&w->Label3[0]), ui::qb(9));
    const char* row4[5] = {"G", "36.0", "80.0", "300.0", "2.5"};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(w->Text1[rowBox(4, c)].text().toStdString(), row4[c]);
    // The empty-code row shows nothing of its stored numbers.
    for (int c = 0; c < 5; ++c) EXPECT_EQ(w->Text1[rowBox(5, c)].text().toStdString(), "");
    EXPECT_EQ(slot(1) + slot(2) + slot(3), "YRB");
    EXPECT_EQ(w->Text1[121].text().toStdString(), "34.0");
    EXPECT_EQ(w->Text1[124].text().toStdString(), "0.5");
    // x = share x v(34) / v(40): 0.4, 0.4 and 0.2 of 0.49934.
    EXPECT_EQ(textOf(w->Label1[13]), "0.19973");
    EXPECT_EQ(textOf(w->Label1[14]), "0.19973");
    EXPECT_EQ(textOf(w->Label1[15]), "0.09987");
    EXPECT_EQ(textOf(w->Label1[20]), "0.50000");
    EXPECT_EQ(textOf(w->Label1[21]), "0.30000");
    EXPECT_EQ(textOf(w->Label1[22]), "0.20000");
    EXPECT_FALSE(w->Command1[1].isEnabled());
    EXPECT_FALSE(w->Command1[2].isEnabled());
}

TEST_F(Editor, SetPage3ListsRecords81To120AndSelects81) {
    click(&w->Label12[2]);
    EXPECT_EQ(textOf(w->Label4[0]), "81");
    EXPECT_EQ(textOf(w->Label4[39]), "120");
    EXPECT_EQ(textOf(w->Label5[0]), "81");
    EXPECT_EQ(textOf(w->Label5[39]), "120");
    EXPECT_EQ(w->selectedSetRecord(), 81);
    EXPECT_EQ(ui::backColour(&w->Label4[0]), ui::qb(9));
    EXPECT_EQ(ui::backColour(&w->Label12[2]), ui::qb(11));
    EXPECT_EQ(slot(1) + "|" + slot(2) + "|" + slot(3), "G|R|B");
    EXPECT_EQ(w->Text1[123].text().toStdString(), "200.0");
    EXPECT_EQ(w->Text1[125].text().toStdString(), "");  // amount 0 shows empty
    EXPECT_EQ(textOf(w->Label6[0]) + textOf(w->Label9[0]) + textOf(w->Label10[0]) + textOf(w->Label11[0]),
              "G1.252.0");
    EXPECT_EQ(textOf(w->Label6[1]), "X81");
    // Target D 30 with an amount of 0: the first results stand, nothing to solve again.
    EXPECT_NE(textOf(w->Label1[13]), "");
    EXPECT_EQ(textOf(w->Label1[20]), "");
    // Dye page 3 lists records 49 to 72.
    click(&w->Label3[2]);
    EXPECT_EQ(textOf(w->Label2[0]), "49");
    EXPECT_EQ(w->Text1[1].text().toStdString(), "Page3");
}

TEST_F(Editor, SlotsTakeTheSelectedRowOnceAndTheDeleteSwitchEmptiesOne) {
    click(&w->Label2[1]);  // row 2: R, already in slot 2
    click(&w->Label1[16]);
    EXPECT_EQ(slot(1) + slot(2) + slot(3), "YRB");
    EXPECT_EQ(w->SelectedRow, 2);
    click(&w->Label2[3]);  // row 4: G into slot 1
    click(&w->Label1[10]);
    EXPECT_EQ(slot(1) + slot(2) + slot(3), "GRB");
    EXPECT_EQ(w->SelectedRow, 5);
    EXPECT_EQ(ui::backColour(&w->Label1[10]), ui::qb(11));
    EXPECT_EQ(ui::backColour(&w->Label1[11]), ui::qb(7));
    EXPECT_NE(textOf(w->Label1[13]), "0.19973");  // calculated for G, R, B
    click(&w->Label1[63]);
    EXPECT_EQ(ui::backColour(&w->Label1[63]), ui::qb(13));
    click(&w->Label1[17]);
    EXPECT_EQ(slot(2), "");
    EXPECT_EQ(w->DeleteSwitch, 0);
    EXPECT_EQ(ui::backColour(&w->Label1[63]), ui::qb(7));
    for (int i : {13, 14, 15, 20, 21, 22}) EXPECT_EQ(textOf(w->Label1[i]), "") << i;
    EXPECT_EQ(w->CorrectionFactors, (std::array<float, 3>{}));
}

TEST_F(Editor, BoxesKeepOnlyTheirRangeAndAnAcceptedValueRerunsTheCalculator) {
    // A value outside a box's range is refused with the refusal colour and the value shown
    // before comes back; an accepted one takes the refusal colour off.
    type(121, "43");
    EXPECT_EQ(w->Text1[121].text().toStdString(), "34.0");
    EXPECT_EQ(ui::backColour(&w->Text1[121]), ui::qb(ui::RefusalColour));
    EXPECT_EQ(textOf(w->Label1[13]), "0.19973");  // still the set's target
    type(121, "40");
    EXPECT_EQ(w->Text1[121].text().toStdString(), "40");
    EXPECT_EQ(ui::backColour(&w->Text1[121]), ui::qb(15));
    // x = 0.4 x v(40) / v(40).
    EXPECT_EQ(textOf(w->Label1[13]), "0.40000");
    type(rowBox(3, 1), "53");
    EXPECT_EQ(w->Text1[rowBox(3, 1)].text().toStdString(), "40.0");
    EXPECT_EQ(ui::backColour(&w->Text1[rowBox(3, 1)]), ui::qb(ui::RefusalColour));
    type(rowBox(3, 4), "0.01");
    EXPECT_EQ(w->Text1[rowBox(3, 4)].text().toStdString(), "0.01");
    // An amount that is no number is refused like any other box's entry (it would be
    // stored as 0); a code longer than its 20-byte field too.
    type(126, "x");
    EXPECT_EQ(w->Text1[126].text().toStdString(), "0.2");
    EXPECT_EQ(ui::backColour(&w->Text1[126]), ui::qb(ui::RefusalColour));
    // An amount above all of the fabric (100 %) is no set's amount.
    for (const char* above : {"100.5", "1e9", "99999999999"}) {
        type(125, above);
        EXPECT_EQ(w->Text1[125].text().toStdString(), "0.3") << above;
        EXPECT_EQ(ui::backColour(&w->Text1[125]), ui::qb(ui::RefusalColour)) << above;
    }
    type(125, "100");
    EXPECT_EQ(w->Text1[125].text().toStdString(), "100");
    type(rowBox(2, 0), "Reactive Red 3BS 150 percent");
    EXPECT_EQ(w->Text1[rowBox(2, 0)].text().toStdString(), "R");
    EXPECT_EQ(ui::backColour(&w->Text1[rowBox(2, 0)]), ui::qb(ui::RefusalColour));
    // A number of the dye page emptied over its stored value is refused like an entry that is no
    // number (the colourist who means 0 types 0, which is taken); an emptied code clears it.
    type(rowBox(3, 2), "");
    EXPECT_EQ(w->Text1[rowBox(3, 2)].text().toStdString(), "100.0");
    EXPECT_EQ(ui::backColour(&w->Text1[rowBox(3, 2)]), ui::qb(ui::RefusalColour));
    type(rowBox(3, 2), "0");
    EXPECT_EQ(w->Text1[rowBox(3, 2)].text().toStdString(), "0");
    EXPECT_EQ(ui::backColour(&w->Text1[rowBox(3, 2)]), ui::qb(15));
}

// What the installed data holds, the editor keeps: a depth of 24.1 (below the 26 a typed depth
// must reach) is shown; clicked into and left with Tab unchanged it stays, and SAVE stores it
// as it was. A depth typed outside the range over it is refused and 24.1 comes back.
TEST_F(Editor, AStoredDepthOutsideTheRangeIsKeptWhenTheBoxIsLeftUnchangedAndSaved) {
    auto image = dyeFileImage(720, {{1, {"Lemon Yellow 4G", 24.1f, 61.5f, 12.5f, 1, 11}},
                                    {2, {"R", 40, 100, 120, 1, 22}}});
    writeBytes(dyes(), image);
    click(&w->Label3[0]);  // page 1 read again
    ui::EntryBox& depth = w->Text1[rowBox(1, 1)];
    ASSERT_EQ(depth.text().toStdString(), "24.1");
    w->activateWindow();
    QApplication::processEvents();
    depth.setFocus(Qt::MouseFocusReason);  // clicked into, left with Tab
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &depth);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(&depth, &tab);
    QApplication::processEvents();
    ASSERT_NE(QApplication::focusWidget(), &depth) << "Tab left the box";
    EXPECT_EQ(depth.text().toStdString(), "24.1");
    EXPECT_EQ(ui::backColour(&depth), ui::qb(15));
    type(0, Code);
    click(&w->Command1[1]);
    EXPECT_EQ(readBytes(dyes()), image) << "SAVE wrote the page back as it was";
    EXPECT_EQ(leF32(readBytes(dyes()), 20), 24.1f);

    // Typed over with a depth the box refuses: refused, the stored 24.1 back, and a SAVE
    // still stores 24.1; after reopening the page shows it.
    type(rowBox(1, 1), "25");
    EXPECT_EQ(depth.text().toStdString(), "24.1");
    EXPECT_EQ(ui::backColour(&depth), ui::qb(ui::RefusalColour));
    type(0, Code);
    click(&w->Command1[1]);
    EXPECT_EQ(leF32(readBytes(dyes()), 20), 24.1f);
    click(&w->Label3[1]);
    click(&w->Label3[0]);
    EXPECT_EQ(depth.text().toStdString(), "24.1");
    EXPECT_EQ(ui::backColour(&depth), ui::qb(15));
}

TEST_F(Editor, SaveNeedsTheAccessCodeAndIsDisabledAfterEachSave) {
    const auto dyesBefore = readBytes(dyes()), setsBefore = readBytes(sets());
    type(rowBox(1, 1), "33");
    type(0, "4172039586");
    EXPECT_FALSE(w->Command1[1].isEnabled());
    click(&w->Command1[1]);
    click(&w->Command1[2]);
    EXPECT_EQ(readBytes(dyes()), dyesBefore);
    EXPECT_EQ(readBytes(sets()), setsBefore);
    type(0, std::string("  ") + Code + " ");
    EXPECT_TRUE(w->Command1[1].isEnabled());
    EXPECT_TRUE(w->Command1[2].isEnabled());
    click(&w->Command1[1]);
    EXPECT_FALSE(w->Command1[1].isEnabled());
    const auto after = readBytes(dyes());
    EXPECT_EQ(leF32(after, 20), 33.0f);
    EXPECT_EQ(after[36], 11);  // the unused bytes as they were
    // The empty-code row 5 is saved with zeros.
    EXPECT_EQ(std::vector<uint8_t>(after.begin() + 4 * 80 + 20, after.begin() + 4 * 80 + 36),
              std::vector<uint8_t>(16, 0));
    EXPECT_EQ(w->Text1[rowBox(1, 1)].text().toStdString(), "33.0");
    EXPECT_EQ(readBytes(sets()), setsBefore);
}

TEST_F(Editor, ASetSaveKeepsTheDyePageEditsThatAreNotSaved) {
    const auto dyesBefore = readBytes(dyes());
    type(0, Code);
    type(rowBox(4, 1), "35");  // G's depth, not saved
    click(&w->Command1[2]);    // the set, calibration off
    EXPECT_EQ(w->Text1[rowBox(4, 1)].text().toStdString(), "35");
    EXPECT_EQ(readBytes(dyes()), dyesBefore);
    // With calibration on the dyes of the set show their new R; the edit of G stays.
    type(0, Code);
    click(&w->Label1[19]);
    click(&w->Command1[2]);
    EXPECT_EQ(w->Text1[rowBox(1, 4)].text().toStdString(), "2.5033");
    EXPECT_EQ(w->Text1[rowBox(4, 1)].text().toStdString(), "35");
    EXPECT_EQ(leF32(readBytes(dyes()), 3 * 80 + 20), 36.0f);
    // Saving the page then stores the edit.
    type(0, Code);
    click(&w->Command1[1]);
    EXPECT_EQ(leF32(readBytes(dyes()), 3 * 80 + 20), 35.0f);
}

TEST_F(Editor, ADyePageSaveWritesUntouchedBoxesFromTheirStoredValues) {
    // Numbers the page shows rounded, unused bytes of their own.
    const auto image = dyeFileImage(720, {{1, {"Y", 40.123456f, 99.987654f, 0.0312f, 0.0123456f, 11}},
                                          {2, {"R", 26.5f, 33.3333f, 359.96f, 59.99999f, 22}},
                                          {24, {"Last", 51.999f, 0.004f, 180.04f, 1.23456f, 33}}});
    writeBytes(dyes(), image);
    click(&w->Label3[0]);  // page 1 read again
    ASSERT_EQ(w->Text1[rowBox(1, 1)].text().toStdString(), "40.12");
    ASSERT_EQ(w->Text1[rowBox(1, 4)].text().toStdString(), "0.0123");
    type(0, Code);
    click(&w->Command1[1]);
    EXPECT_EQ(readBytes(dyes()), image);
    // An edited box is stored as typed; the row's other numbers keep theirs.
    type(rowBox(1, 2), "50");
    type(0, Code);
    click(&w->Command1[1]);
    const auto after = readBytes(dyes());
    EXPECT_EQ(leF32(after, 24), 50.0f);
    EXPECT_EQ(leF32(after, 20), 40.123456f);
    EXPECT_EQ(leF32(after, 32), 0.0123456f);
    EXPECT_EQ(std::vector<uint8_t>(after.begin() + 80, after.end()), std::vector<uint8_t>(image.begin() + 80, image.end()));
}

TEST_F(Editor, CalibrationThroughTheWindowWritesTheFactorsAndTurnsTheSwitchOff) {
    type(0, Code);
    click(&w->Label1[19]);
    EXPECT_EQ(ui::backColour(&w->Label1[19]), ui::qb(11));
    click(&w->Command1[2]);
    EXPECT_EQ(w->CalibrationSwitch, 0);
    EXPECT_EQ(ui::backColour(&w->Label1[19]), ui::qb(7));
    const double ratio = depthAmount(34) / depthAmount(40);
    const auto d = readBytes(dyes());
    EXPECT_NEAR(leF32(d, 0 * 80 + 32), 0.5 / (0.4 * ratio), 1e-3);
    EXPECT_NEAR(leF32(d, 1 * 80 + 32), 0.3 / (0.4 * ratio), 1e-3);
    EXPECT_NEAR(leF32(d, 2 * 80 + 32), 0.2 / (0.2 * ratio), 1e-3);
    EXPECT_EQ(leF32(d, 3 * 80 + 32), 2.5f);  // G is not in the set
    EXPECT_EQ(d[36], 11);
    // The set keeps its factors, and the page shows the new R.
    const auto s = readBytes(sets());
    EXPECT_NEAR(leF32(s, 84), 0.5 / (0.4 * ratio), 1e-3);
    EXPECT_EQ(leF32(s, 72), 0.5f);
    EXPECT_EQ(w->Text1[rowBox(1, 4)].text().toStdString(), "2.5033");
    EXPECT_EQ(textOf(w->Label9[0]), "2.50332");
}

TEST_F(Editor, ASavedSetKeepsTheFactorsOfTheAmountsItSaves) {
    type(0, Code);
    w->Text1[124].setText("1.0");  // changed without leaving the box
    click(&w->Label1[19]);
    click(&w->Command1[2]);
    const double x1 = 0.4 * depthAmount(34) / depthAmount(40);
    const auto s = readBytes(sets());
    EXPECT_EQ(leF32(s, 72), 1.0f);
    EXPECT_NEAR(leF32(s, 84), 1.0 / x1, 1e-3);
    EXPECT_NEAR(leF32(readBytes(dyes()), 32), 1.0 / x1, 1e-3);
}

TEST_F(Editor, AStaleSetOrAZeroFirstResultSavesTheSetButNoReferenceAmount) {
    type(0, Code);
    const auto dyesBefore = readBytes(dyes());
    // Set 2 names a dye that is not there: the calculator stopped, its figures are gone.
    click(&w->Label4[1]);
    for (int i : {13, 14, 15, 20, 21, 22}) EXPECT_EQ(textOf(w->Label1[i]), "") << i;
    click(&w->Label1[19]);
    click(&w->Command1[2]);
    EXPECT_EQ(readBytes(dyes()), dyesBefore);
    EXPECT_EQ(ui::backColour(&w->Label1[19]), ui::qb(13));
    const auto s = readBytes(sets());
    EXPECT_EQ(testing::chars(s, 96 + 20, 20), "Violet" + std::string(14, ' '));
    EXPECT_EQ(leF32(s, 96 + 84), 0.0f);
    // Set 3 aims at yellow itself: red and blue take no part (first results 0).
    type(0, Code);
    click(&w->Label4[2]);
    EXPECT_EQ(textOf(w->Label1[13]), "");
    EXPECT_EQ(w->CorrectionFactors, (std::array<float, 3>{}));
    click(&w->Label1[19]);
    click(&w->Command1[2]);
    EXPECT_EQ(readBytes(dyes()), dyesBefore);
    EXPECT_EQ(ui::backColour(&w->Label1[19]), ui::qb(13));
}

TEST_F(Editor, ARowClickMarksTheDyeAndTheTargetOnTheDiagram) {
    const float cx = w->DiagramGeometry[0], cy = w->DiagramGeometry[1], R = w->DiagramGeometry[2];
    EXPECT_FLOAT_EQ(cx, 12255 / 2.0f);
    EXPECT_FLOAT_EQ(R, 0.9f * 12255 / 2);
    const double rim = 0.99 * R;  // outside the spots (0.95 R + R / 36), inside the ring of C 100
    const double s60 = std::sin(M_PI / 3), c60 = std::cos(M_PI / 3);
    click(&w->Label2[0]);  // Y: hue 0, the spoke runs up from the centre
    EXPECT_EQ(pixelAt(cx, cy - rim), QColor(255, 255, 255));
    EXPECT_EQ(pixelAt(cx + rim * s60, cy - rim * c60), QColor(0, 0, 0));  // the target at hue 60
    click(&w->Label2[2]);  // B: hue 240; the mark of Y is gone with the redraw
    EXPECT_EQ(pixelAt(cx - rim * s60, cy + rim * c60), QColor(255, 255, 255));
    EXPECT_EQ(pixelAt(cx, cy - rim), QColor(192, 192, 192));
    // Without a target depth from 26 only the dye is marked.
    type(121, "");
    click(&w->Label2[1]);
    EXPECT_EQ(pixelAt(cx + rim * s60, cy - rim * c60), QColor(192, 192, 192));
    // The circle is drawn cleared first, and the set list lies under the diagram until moved.
    click(&w->Label1[9]);
    EXPECT_EQ(w->DiagramKind, EditorCircle);
    EXPECT_EQ(pixelAt(cx, cy - rim), QColor(192, 192, 192));
    EXPECT_EQ(w->Picture1->x() * 15, EditorDiagramX);
    click(&w->Label1[20]);
    EXPECT_EQ(w->Picture1->x() * 15, EditorDiagramAsideX);
    click(&w->Label1[21]);
    EXPECT_EQ(w->Picture1->x() * 15, EditorDiagramX);
}

TEST_F(Editor, EndAndTheFrameStoreThePositionInRecord14) {
    w->moveTo(1500, 1200);
    const std::string stored = platform::formatNumber(w->Left(), "00000") + platform::formatNumber(w->Top(), "00000");
    click(&w->Command1[0]);
    EXPECT_FALSE(w->isVisible());
    auto b = readBytes(engine::settingsFilePath(60));
    ASSERT_GE(b.size(), 14u * 20);
    EXPECT_EQ(testing::chars(b, 13 * 20, 10), stored);
    // Opened again and closed through the frame: stored the same way.
    w->Show();
    w->moveTo(3000, 600);
    const std::string again = platform::formatNumber(w->Left(), "00000") + platform::formatNumber(w->Top(), "00000");
    w->close();
    b = readBytes(engine::settingsFilePath(60));
    EXPECT_EQ(testing::chars(b, 13 * 20, 10), again);
}

// The access code opens saving for the opening it is typed in: opened again, the box is empty
// and both SAVE buttons are off until it is typed again.
TEST_F(Editor, TheAccessCodeOpensSavingOnlyForTheOpeningItWasTypedIn) {
    type(0, Code);
    ASSERT_TRUE(w->Command1[1].isEnabled());
    click(&w->Command1[0]);
    ASSERT_FALSE(w->isVisible());
    w->Show();
    EXPECT_EQ(w->Text1[0].text().toStdString(), "");
    EXPECT_FALSE(w->Command1[1].isEnabled());
    EXPECT_FALSE(w->Command1[2].isEnabled());
    const auto before = readBytes(dyes());
    type(rowBox(1, 1), "33");
    click(&w->Command1[1]);
    EXPECT_EQ(readBytes(dyes()), before) << "nothing saved without the code of this opening";
}

// A refused entry's colour goes with its cause: after a SAVE (of the dye page or of the set) the
// entry it refused is no longer what the box is about.
TEST_F(Editor, ARefusedEntryLosesItsRefusalColourAtTheNextSave) {
    type(0, Code);
    type(121, "43");  // a target depth beyond 42
    ASSERT_EQ(ui::backColour(&w->Text1[121]), ui::qb(ui::RefusalColour));
    click(&w->Command1[1]);  // SAVE of the dye page
    EXPECT_EQ(ui::backColour(&w->Text1[121]), ui::qb(15));
    EXPECT_EQ(w->Text1[121].text().toStdString(), "34.0");
    type(0, Code);
    type(rowBox(3, 1), "53");  // a row depth beyond 52
    ASSERT_EQ(ui::backColour(&w->Text1[rowBox(3, 1)]), ui::qb(ui::RefusalColour));
    click(&w->Command1[2]);  // SAVE of the set
    EXPECT_EQ(ui::backColour(&w->Text1[rowBox(3, 1)]), ui::qb(15));
    EXPECT_EQ(w->Text1[rowBox(3, 1)].text().toStdString(), "40.0");
}

// Typed values not saved keep the window open: End and the frame close are refused (End shows
// the refusal colour for as long as they are held), and so is a page or set click that would
// load over them; SAVE files them, and End then closes.
TEST_F(Editor, TypedValuesNotSavedKeepTheWindowOpenAndNoPageLoadsOverThem) {
    type(rowBox(1, 1), "33");
    click(&w->Command1[0]);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(ui::backColour(&w->Command1[0]), ui::qb(ui::RefusalColour));
    w->close();
    EXPECT_TRUE(w->isVisible());
    click(&w->Label3[2]);
    EXPECT_EQ(w->CurrentPage, 0);
    EXPECT_EQ(w->Text1[rowBox(1, 1)].text().toStdString(), "33");
    EXPECT_EQ(ui::backColour(&w->Label3[2]), ui::qb(ui::RefusalColour));
    click(&w->Label4[5]);
    EXPECT_EQ(w->SelectedSet, 1);
    type(0, Code);
    click(&w->Command1[1]);
    EXPECT_EQ(leF32(readBytes(dyes()), 20), 33.0f);
    EXPECT_NE(ui::backColour(&w->Command1[0]), ui::qb(ui::RefusalColour)) << "its cause is gone";
    EXPECT_NE(ui::backColour(&w->Label3[2]), ui::qb(ui::RefusalColour));
    click(&w->Command1[0]);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(Editor, RegisteredUnderTheNameTheDescriptionWorkbenchOpens) {
    w->Unload();  // only the registered instance is open
    registerDyeDataEditor();
    ASSERT_TRUE(ui::showForm("DCHDAT"));
    EXPECT_EQ(ui::openForm("DCHDAT"), dyeDataEditor());
    releaseDyeDataEditor();
}

TEST_F(Editor, EveryCaptionFitsNothingOverlapsAndAPicturePerLanguage) {
    ASSERT_TRUE(tools::installCaptions(testing::sourceDataDir()));
    colour::captions().reset();
    type(0, Code);
    click(&w->Label2[3]);
    const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR");
    EXPECT_EQ(testing::overlaps(*w), std::vector<std::string>{});
    const char* names[3] = {"hue_circle_dye_editor.png", "hue_circle_dye_editor_zh_hant.png",
                            "hue_circle_dye_editor_zh_hans.png"};
    const char* calibrate[3] = {"Calibrate", "校正", "校正"};
    for (int16_t language = 1; language <= 3; ++language) {
        ui::chooseLanguage(language);
        w->pvbvb();
        EXPECT_EQ(textOf(w->Label1[19]), calibrate[language - 1]);
        EXPECT_EQ(testing::captionMisfits(*w), std::vector<std::string>{}) << "language " << language;
        const QPixmap shot = w->grab();
        EXPECT_EQ(shot.size(), QSize(EditorWidth / 15, EditorHeight / 15));
        ASSERT_TRUE(shot.save(QString::fromStdString((root.path() / names[language - 1]).string())));
        if (keep) shot.save(QString::fromStdString((fs::path(keep) / names[language - 1]).string()));
    }
    // The set list beneath the diagram, uncovered.
    ui::chooseLanguage(1);
    w->pvbvb();
    click(&w->Label1[20]);
    EXPECT_EQ(textOf(w->Label6[0]) + textOf(w->Label9[0]), "Y");  // no factor saved yet
    const QPixmap sets = w->grab();
    ASSERT_TRUE(sets.save(QString::fromStdString((root.path() / "sets.png").string())));
    if (keep) sets.save(QString::fromStdString((fs::path(keep) / "hue_circle_dye_editor_sets.png").string()));
}

}  // namespace
}  // namespace tinctor::huecircle::test
