// The quality-control window, headless, by clicking: opened with and without the main
// window's curves, the tolerance read at the first activation, the grades and the formula
// switch against an independent CMC(2:1) and CIE 1976, Save with the bytes it files and logs,
// Search, DEL, the batch names, the observer, End and the registration.
#include <QApplication>
#include <QKeyEvent>

#include "colour/caption_table.h"
#include "platform/cp950.h"

#include "qc/index_windows_registration.h"
#include "qc/whiteness_window.h"
#include "ui/caption_loader.h"
#include "tests/qc/qc_fixture.h"
#include "ui/pump_action.h"

namespace tinctor::qc::test {
namespace {

using testing::click;
using testing::le16;
using testing::le32;
using testing::leF32;
using testing::chars;

TEST_F(QcWindowTest, OpenedWithTheMainWindowsCurvesTheBatchBecomesSlot1AndRow1IsNext) {
    shared().StandardReflectance = redCurve(70);
    shared().BatchReflectance = redCurve(66, 4);
    qc* w = open();
    const auto scratch = bytes("qc0000.r41");
    ASSERT_EQ(scratch.size(), 448u * 138);
    EXPECT_EQ(le16(scratch, 4), static_cast<int16_t>(std::nearbyint(shared().BatchReflectance[3] * 100)));
    EXPECT_EQ(chars(scratch, 128, 5), "12/10");
    EXPECT_EQ(chars(scratch, 118, 8), "14:35:20");
    EXPECT_EQ(le16(scratch, 138 + 4), 0);  // slot 2 waits for the next batch
    EXPECT_EQ(w->BatchRow, 1);
    EXPECT_EQ(w->BatchSlot, 2);
    EXPECT_EQ(back(w->Label2[1]), ui::qb(9));
    EXPECT_EQ(back(w->Label7[10]), ui::qb(8));
    EXPECT_EQ(w->MeasureStandard, 0);
    // The observer was 10 degrees and stays so; row 0 is graded by CMC(2:1) against the tolerance 1.
    EXPECT_EQ(colour::colorimetry().CurrentObserver, colour::Observer10);
    double s[3], b[3];
    lab(shared().StandardReflectance, s);
    lab(shared().BatchReflectance, b);
    const double cmc = cmc21(s, b);
    EXPECT_NEAR(std::stod(text(w->Label8[0])), cmc, 0.006);
    EXPECT_EQ(text(w->Label7[1]), "Cmc 2:1");
    EXPECT_EQ(text(w->Text1[7]), "1.0");
    EXPECT_EQ(fore(w->Label8[0]), ui::qb(cmc <= 1 ? 10 : 12));
    // The panel shows the same pair.
    EXPECT_NEAR(std::stod(text(w->Label7[54])), cmc, 0.006);
    EXPECT_NEAR(std::stod(text(w->Label7[57])), cie76(s, b), 0.006);
    EXPECT_NEAR(std::stod(text(w->Label5[5])), s[0], 0.006);
    EXPECT_NEAR(std::stod(text(w->Label5[10])), b[0], 0.006);
}

TEST_F(QcWindowTest, OpenedWithNothingTheNextMeasurementIsTheStandardOfANewRecord) {
    standards({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
    qc* w = open();
    EXPECT_EQ(back(w->Label7[10]), ui::qb(12));
    EXPECT_EQ(w->MeasureStandard, 1);
    EXPECT_EQ(text(w->Label7[12]), "13");
    EXPECT_EQ(text(w->Label7[25]), "12");
    EXPECT_EQ(text(w->Label15[5]), "2026");
    EXPECT_EQ(text(w->Label15[0]), "2021");
    EXPECT_EQ(text(w->Label13[0]), "l");
    EXPECT_EQ(text(w->Label12[11]), "1");
    EXPECT_EQ(text(w->Label12[12]), "");
    // The observer was 10 degrees: the option shows it; Cls again keeps 13.
    EXPECT_EQ(back(w->Label5[28]), ui::qb(9));
    click(&w->Command1[4]);
    EXPECT_EQ(text(w->Label7[12]), "13");
    // Without a standard curve the next measurement stays the standard.
    click(&w->Label7[10]);
    EXPECT_EQ(w->MeasureStandard, 1);
    EXPECT_EQ(back(w->Label7[10]), ui::qb(12));
    // Save as new toggles with its colour.
    click(&w->Label7[4]);
    EXPECT_EQ(back(w->Label7[4]), ui::qb(12));
    click(&w->Label7[4]);
    EXPECT_EQ(back(w->Label7[4]), ui::qb(8));
}

TEST_F(QcWindowTest, AStoredToleranceOutside0Point1To99Shows1) {
    const std::pair<float, const char*> cases[] = {{0.05f, "1.0"}, {120, "1.0"}, {0.1f, "0.1"}, {99, "99.0"}, {2.5f, "2.5"}};
    for (const auto& [stored, shown] : cases) {
        std::vector<uint8_t> record(80, ' ');
        float v = stored;
        std::memcpy(record.data(), &v, 4);
        testing::writeBytes(qcFile("zqdezq2.dat"), record);
        qc* w = open();
        EXPECT_EQ(text(w->Text1[7]), shown) << stored;
        releaseQcWindows();
        registerQcWindows();
    }
    fs::remove(qcFile("zqdezq2.dat"));
    EXPECT_EQ(text(open()->Text1[7]), "1.0");
}

TEST_F(QcWindowTest, TheFormulaSwitchMovesValueGradeAndVerdictTogether) {
    shared().StandardReflectance = redCurve(70);
    shared().BatchReflectance = redCurve(50, 12);
    qc* w = open();
    double s[3], b[3];
    lab(shared().StandardReflectance, s);
    lab(shared().BatchReflectance, b);
    const double cmc = cmc21(s, b), cie = cie76(s, b);
    ASSERT_GT(std::fabs(cmc - cie), 0.2);  // the two formulas tell the rows apart
    auto grade = [](double d) {
        const double t[8] = {0.4, 0.99, 1.99, 2.85, 3.8, 5.2, 7.3, 10.2};
        const char* g[9] = {"5", "4-5", "4", "3-4", "3", "2-3", "2", "1-2", "1"};
        int k = 0;
        while (k < 8 && d > t[k]) ++k;
        return std::string(g[k]);
    };
    // A tolerance between the two values: one formula passes, the other fails.
    const double between = (cmc + cie) / 2;
    w->Text1[7].setText(QString::number(between, 'f', 3));
    w->Text1_LostFocus(7);
    for (int formula : {69, 23, 69}) {
        click(&w->Label7[formula]);
        const double expected = formula == 69 ? cie : cmc;
        EXPECT_NEAR(std::stod(text(w->Label8[0])), expected, 0.006) << formula;
        EXPECT_EQ(text(w->Label10[0]), grade(std::stod(text(w->Label8[0])))) << formula;
        EXPECT_EQ(fore(w->Label8[0]), ui::qb(expected <= between ? 10 : 12)) << formula;
        EXPECT_EQ(text(w->Label7[1]), formula == 69 ? "Cie DE" : "Cmc 2:1");
        EXPECT_EQ(back(w->Label7[formula]), ui::qb(12));
    }
    // The panel's CMC stays what the daily log takes, whatever the list shows.
    EXPECT_NEAR(std::stod(text(w->Label7[54])), cmc, 0.006);
}

TEST_F(QcWindowTest, ABatchEqualToTheStandardIsGrade5AtStrength100AndAToleranceEqualToTheDifferencePasses) {
    shared().StandardReflectance = redCurve(70);
    shared().BatchReflectance = redCurve(70);
    qc* w = open();
    EXPECT_EQ(text(w->Label8[0]), "0.00");
    EXPECT_EQ(text(w->Label9[0]), "100.00");
    EXPECT_EQ(text(w->Label10[0]), "5");
    w->Text1[7].setText("0");  // ΔE 0 against a tolerance of 0: equal passes
    w->Text1_LostFocus(7);
    EXPECT_EQ(fore(w->Label8[0]), ui::qb(10));
}

TEST_F(QcWindowTest, WithoutAStandardThatConvertsRowsShowOnlyTheirNames) {
    shared().BatchReflectance = redCurve(66, 4);
    qc* w = open();
    // No standard: the batch is not filed into a graded row; put one into slot 1 by hand.
    engine::QcBatchRecord b;
    engine::storeReflectance(b.Curve, redCurve(66, 4));
    b.Name.setText("lot 7");
    ASSERT_TRUE(engine::writeScratchSlots(1, std::vector<engine::QcBatchRecord>{b}));
    click(&w->Label7[3]);  // names
    EXPECT_EQ(text(w->Label7[3]), colour::captionText(3374));
    click(&w->Label11[0]);
    EXPECT_EQ(text(w->Text2[0]), "lot 7");
    EXPECT_EQ(text(w->Label8[0]), "");
    EXPECT_EQ(text(w->Label9[0]), "");
    EXPECT_EQ(text(w->Label10[0]), "");
    click(&w->Label7[3]);
    EXPECT_EQ(text(w->Label7[3]), colour::captionText(1552));
}

// The text column's switch keeps its mode in every language: the caption is the mode's text
// in the chosen language, and the rows show the names only in name mode.
TEST_F(QcWindowTest, TheTextColumnSwitchesBetweenNamesAndDescriptionsInEveryLanguage) {
    shared().BatchReflectance = redCurve(66, 4);
    engine::QcBatchRecord b;
    engine::storeReflectance(b.Curve, redCurve(66, 4));
    b.Name.setText("lot 7");
    for (int16_t language = 1; language <= 3; ++language) {
        SCOPED_TRACE(language);
        ui::chooseLanguage(language);
        const std::string name = colour::captionText(3374), describe = colour::captionText(1552);
        ASSERT_FALSE(name.empty());
        ASSERT_NE(name, describe);
        qc* w = open();
        ASSERT_TRUE(engine::writeScratchSlots(1, std::vector<engine::QcBatchRecord>{b}));
        EXPECT_EQ(text(w->Label7[3]), describe);
        click(&w->Label7[3]);
        EXPECT_EQ(text(w->Label7[3]), name);
        click(&w->Label11[0]);
        EXPECT_EQ(text(w->Text2[0]), "lot 7") << "name mode lists the batch's name";
        EXPECT_FALSE(w->Text2[0].isReadOnly()) << "a name is typed here";
        click(&w->Label7[3]);
        EXPECT_EQ(text(w->Label7[3]), describe);
        click(&w->Label11[0]);
        EXPECT_NE(text(w->Text2[0]), "lot 7") << "describe mode lists no names";
        EXPECT_TRUE(w->Text2[0].isReadOnly()) << "a described difference is not typed over";
        click(&w->Command1[0]);
    }
    ui::chooseLanguage(1);
}

TEST_F(QcWindowTest, SaveFilesTheStandardWithItsBatchesAndThenLogsTheDay) {
    shared().StandardReflectance = redCurve(70);
    shared().BatchReflectance = redCurve(66, 4);
    qc* w = open();
    // Batches measured into slots 2 and 5 as well (the window's slot 1 holds the first).
    engine::ScratchList scratch;
    ASSERT_TRUE(engine::readScratchList(scratch));
    scratch[2] = scratch[1];
    scratch[5] = scratch[1];
    ASSERT_TRUE(engine::writeScratchSlots(1, std::vector<engine::QcBatchRecord>(scratch.begin(), scratch.end())));
    // Refused without a name: nothing filed, the window keeps its list.
    click(&w->Command1[1]);
    EXPECT_EQ(back(w->Command1[1]), ui::qb(13));
    EXPECT_FALSE(fs::exists(qcFile("qc2026.aaa")));
    w->Text1[0].setText("Navy 12");
    w->Text1_LostFocus(0);
    w->Text1[1].setText("Cotton");
    const std::string panelCmc = text(w->Label7[54]), description = text(w->Label5[29]);
    const std::string strength = text(w->Label7[59]);
    click(&w->Command1[1]);
    EXPECT_EQ(back(w->Command1[1]), ui::qb(7));
    const auto standard = bytes("qc2026.aaa");
    ASSERT_EQ(standard.size(), 432u);
    EXPECT_EQ(chars(standard, 0, 8), "Navy 12 ");
    EXPECT_EQ(chars(standard, 30, 7), "Cotton ");
    EXPECT_EQ(le32(standard, 222), 1);
    EXPECT_EQ(le32(standard, 226), 3);
    EXPECT_EQ(le16(standard, 230), 3);
    EXPECT_EQ(le16(standard, 140 + 2 * 2), static_cast<int16_t>(std::nearbyint(redCurve(70)[3] * 100)));
    const auto batches = bytes("qc2026.r41");
    ASSERT_EQ(batches.size(), 3u * 138);
    EXPECT_EQ(le16(batches, 86), 1);
    EXPECT_EQ(le16(batches, 138 + 86), 2);
    EXPECT_EQ(le16(batches, 276 + 86), 5);
    EXPECT_EQ(le32(batches, 82), 2);
    EXPECT_EQ(le32(batches, 138 + 82), 3);
    EXPECT_EQ(le32(batches, 276 + 82), 0);
    // The day's log: QC + yy + mmmm + dddd, one record of 183 bytes from the panel.
    const auto log = bytes("qc2600120010.dat");
    ASSERT_EQ(log.size(), 183u);
    EXPECT_EQ(chars(log, 0, 8), "Navy 12 ");
    EXPECT_FLOAT_EQ(leF32(log, 144), std::stof(panelCmc));
    EXPECT_FLOAT_EQ(leF32(log, 140), std::stof(strength));
    const std::vector<uint8_t> stored(log.begin() + 148, log.begin() + 178);
    EXPECT_EQ(platform::trimmed(platform::decodeCp950(stored)), platform::trimmed(description));
    EXPECT_EQ(chars(log, 178, 5), "14:35");
    // The window is ready for the next standard.
    EXPECT_EQ(text(w->Text1[0]), "");
    EXPECT_EQ(text(w->Label7[12]), "2");
    EXPECT_FALSE(w->Command1[1].isEnabled());
    EXPECT_EQ(back(w->Label7[10]), ui::qb(12));
}

TEST_F(QcWindowTest, AfterClsOfTheBatchListSaveChainsTheNewBatchesBehindTheChain) {
    // Standard 1 of 2026 with five batches filed from slots 1-5.
    auto batchIn = [](float high) {
        engine::QcBatchRecord b;
        engine::storeReflectance(b.Curve, redCurve(high, 3));
        return b;
    };
    std::vector<engine::QcBatchRecord> five;
    for (int k = 0; k < 5; ++k) five.push_back(batchIn(60.0f + k));
    ASSERT_TRUE(engine::writeScratchSlots(1, five));
    engine::ScratchLinkTable links;
    for (long s = 1; s <= 1000; ++s) links[s] = 0;
    int32_t count = 0;
    ASSERT_EQ(engine::fileQcStandard(2026, 1, {"Navy", "", {}}, redCurve(70), false, links, count),
              engine::QcFileOutcome::Filed);
    qc* w = open();
    click(&w->Label12[0]);
    EXPECT_EQ(text(w->Text1[0]), "Navy");
    EXPECT_EQ(text(w->Label7[0]), "5");
    EXPECT_NE(text(w->Label8[4]), "");  // the fifth batch is graded
    click(&w->Command1[5]);
    EXPECT_EQ(text(w->Label8[0]), "");
    // Two batches measured into rows 1 and 2.
    ASSERT_TRUE(engine::writeScratchSlots(1, std::vector<engine::QcBatchRecord>{batchIn(66), batchIn(67)}));
    click(&w->Label11[0]);
    click(&w->Command1[1]);
    EXPECT_EQ(back(w->Command1[1]), ui::qb(7));
    EXPECT_EQ(le16(bytes("qc2026.aaa"), 230), 7);
    // Picked again: seven batches, each slot once.
    click(&w->Label12[0]);
    EXPECT_EQ(text(w->Label7[0]), "7");
    const auto scratch = bytes("qc0000.r41");
    for (int s = 1; s <= 7; ++s) EXPECT_GT(le16(scratch, 138u * (s - 1) + 4), 0) << s;
    EXPECT_EQ(le16(scratch, 138u * 7 + 4), 0);
    for (int s = 1; s <= 7; ++s) EXPECT_EQ(w->ScratchLinks[s], s) << s;
    // Print hands the open standard over with its chain (to the list program, here a stand-in).
    installListProgram();
    click(&w->Command1[2]);
    const auto handOff = bytes("qc0000.aaa"), standard = bytes("qc2026.aaa");
    ASSERT_EQ(handOff.size(), 432u);
    EXPECT_EQ(le32(handOff, 222), le32(standard, 222));
    EXPECT_EQ(le32(handOff, 226), 7);
    EXPECT_EQ(le16(handOff, 230), 7);
    EXPECT_EQ(chars(handOff, 0, 5), "Navy ");
}

TEST_F(QcWindowTest, AFailedFilingShowsTheRefusalOnSaveAndKeepsTheWindow) {
    shared().StandardReflectance = redCurve(70);
    shared().BatchReflectance = redCurve(66, 4);
    qc* w = open();
    w->Text1[0].setText("Navy 12");
    w->Text1_LostFocus(0);
    fs::create_directories(qcFile("qc2026.r41"));  // the year's batch file cannot be written
    click(&w->Command1[1]);
    EXPECT_EQ(back(w->Command1[1]), ui::qb(13));
    EXPECT_EQ(text(w->Text1[0]), "Navy 12");
    EXPECT_NE(text(w->Label8[0]), "");
    EXPECT_FALSE(fs::exists(qcFile("qc2026.aaa")));
    EXPECT_FALSE(fs::exists(qcFile("qc2600120010.dat")));  // no log of a standard not filed
}

// The standard, its batches and the day's log line are filed together: a log that cannot be
// written leaves the standard and its batches unfiled too, and the window as it was.
TEST_F(QcWindowTest, ASaveWhoseLogLineCannotBeWrittenFilesNothing) {
    shared().StandardReflectance = redCurve(70);
    shared().BatchReflectance = redCurve(66, 4);
    qc* w = open();
    w->Text1[0].setText("Navy 12");
    w->Text1_LostFocus(0);
    fs::create_directories(qcFile("qc2600120010.dat"));  // the day's log cannot be written
    click(&w->Command1[1]);
    EXPECT_EQ(back(w->Command1[1]), ui::qb(13));
    EXPECT_EQ(text(w->Text1[0]), "Navy 12");
    EXPECT_FALSE(fs::exists(qcFile("qc2026.aaa")));
    EXPECT_FALSE(fs::exists(qcFile("qc2026.r41")));
    EXPECT_FALSE(fs::exists(qcFile("qcchange.jnl")));
}

TEST_F(QcWindowTest, PrintWritesTheHandOffRecordOnlyWithTheListProgram) {
    shared().StandardReflectance = redCurve(70);
    qc* w = open();
    click(&w->Command1[2]);  // no name yet
    EXPECT_EQ(back(w->Command1[2]), ui::qb(13));
    EXPECT_FALSE(fs::exists(qcFile("qc0000.aaa")));
    w->Text1[0].setText("Navy 12");
    w->Text1[2].setText("field one");
    // Without the list program (d:\DOZI\TESO.exe) Print is refused and writes nothing.
    click(&w->Command1[2]);
    EXPECT_EQ(back(w->Command1[2]), ui::qb(13));
    EXPECT_FALSE(fs::exists(qcFile("qc0000.aaa")));
    // With it, the hand-off record.
    installListProgram();
    click(&w->Command1[2]);
    EXPECT_EQ(back(w->Command1[2]), ui::qb(7));
    const auto handOff = bytes("qc0000.aaa");
    ASSERT_EQ(handOff.size(), 432u);
    EXPECT_EQ(chars(handOff, 0, 8), "Navy 12 ");
    EXPECT_EQ(chars(handOff, 60, 10), "field one ");
    EXPECT_EQ(le16(handOff, 232), 2026);
    EXPECT_EQ(le32(handOff, 222), 0);  // a new standard: no chain
    EXPECT_EQ(le32(handOff, 226), 0);
    EXPECT_EQ(le16(handOff, 230), 0);
    EXPECT_EQ(le16(handOff, 140 + 4), static_cast<int16_t>(std::nearbyint(redCurve(70)[3] * 100)));
    ui::windows().refusals.clear();
}

TEST_F(QcWindowTest, EnterMovesThroughTheBoxesAndFromTheLastFieldToSaveWhenItIsEnabled) {
    qc* w = open();
    auto enterIn = [](ui::EntryBox& box) {
        box.setFocus();
        QApplication::processEvents();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(&box, &enter);
        QApplication::processEvents();
        return QApplication::focusWidget();
    };
    w->Command1[1].setEnabled(false);  // as after a Save
    EXPECT_EQ(enterIn(w->Text1[5]), &w->Text1[6]);  // Save disabled: the next box
    EXPECT_EQ(enterIn(w->Text1[8]), &w->Text1[0]);  // from the last box back to the first
    EXPECT_EQ(enterIn(w->Text1[2]), &w->Text1[3]);
    w->Command1[1].setEnabled(true);
    EXPECT_EQ(enterIn(w->Text1[5]), &w->Command1[1]);
}

TEST_F(QcWindowTest, AStandardPickedByNameFromAnotherPageIsShownFromItsRecordAndLoaded) {
    std::vector<std::string> names;
    for (int k = 1; k <= 30; ++k) names.push_back("shade " + std::to_string(k));
    standards(names, std::vector<std::string>(30, "cotton"));
    qc* w = open();
    EXPECT_EQ(text(w->Label12[0]), "30");
    w->Text1[0].setText("SHADE 4");
    w->Text1_LostFocus(0);
    EXPECT_EQ(text(w->Text1[0]), "shade 4");
    EXPECT_EQ(text(w->Text1[1]), "cotton");
    EXPECT_EQ(text(w->Label12[0]), "4");
    EXPECT_EQ(text(w->Label12[3]), "1");
    EXPECT_EQ(text(w->Label7[12]), "4");
    EXPECT_EQ(w->StandardRecordNo, 4);
    EXPECT_EQ(back(w->Label12[0]), ui::qb(9));
}

TEST_F(QcWindowTest, SearchFindsNamesWithoutCaseAndAKindThatDiffersFindsNothing) {
    standards({"red", "blue", "Red"}, {"cotton", "", "wool"});
    qc* w = open();
    w->Text1[0].setText("Red");
    click(&w->Command1[3]);
    EXPECT_EQ(text(w->Label7[17]), "2");
    EXPECT_EQ(text(w->Label7[18]), "1");
    EXPECT_EQ(w->SearchHits[1], 3);
    EXPECT_EQ(w->SearchHits[2], 1);
    w->Text1[1].setText("silk");
    click(&w->Command1[3]);
    EXPECT_EQ(text(w->Label7[17]), "0");
    EXPECT_EQ(text(w->Label7[18]), "0");
}

TEST_F(QcWindowTest, ArmedDeleteEmptiesTheClickedStandardAndKeepsItsBatches) {
    standards({"one", "two", "three"});
    std::vector<uint8_t> batch(138, 0);
    batch[4] = 0x10;
    testing::writeBytes(qcFile("qc2026.r41"), batch);
    qc* w = open();
    // The code with a trailing blank unlocks the tolerance save but not DEL.
    w->Text1[6].setText(QString::fromLatin1(AccessCode) + " ");
    click(&w->Label7[15]);
    EXPECT_EQ(w->DeleteArmed, 0);
    w->Text1[6].setText(QString::fromLatin1(AccessCode));
    click(&w->Label7[15]);
    EXPECT_EQ(w->DeleteArmed, 1);
    EXPECT_EQ(back(w->Label7[15]), ui::qb(12));
    ASSERT_EQ(text(w->Label12[1]), "2");
    click(&w->Label12[1]);
    const auto all = bytes("qc2026.aaa");
    ASSERT_EQ(all.size(), 3u * 432);
    EXPECT_EQ(chars(all, 432, 30), std::string(30, ' '));
    EXPECT_EQ(le16(all, 432 + 230), 0);
    EXPECT_EQ(chars(all, 0, 5), "one  ");
    EXPECT_EQ(chars(all, 864, 5), "three");
    EXPECT_EQ(bytes("qc2026.r41"), batch);
    EXPECT_EQ(w->DeleteArmed, 0);
    EXPECT_EQ(back(w->Label7[15]), ui::qb(0));
    // A pick by name does not delete, even armed.
    click(&w->Label7[15]);
    w->Text1[0].setText("one");
    w->Text1_LostFocus(0);
    EXPECT_EQ(chars(bytes("qc2026.aaa"), 0, 3), "one");
}

TEST_F(QcWindowTest, TheToleranceIsSavedOnlyBehindTheCodeAndWithin0Point1To99) {
    qc* w = open();
    w->Text1[6].setText(QString::fromLatin1(AccessCode) + " ");
    w->Text1[7].setText("99");
    click(&w->Label7[24]);
    EXPECT_EQ(back(w->Label7[24]), ui::qb(11));
    auto record = bytes("zqdezq2.dat");
    ASSERT_EQ(record.size(), 80u);
    EXPECT_FLOAT_EQ(leF32(record, 0), 99.0f);
    w->Text1[7].setText("120");
    click(&w->Label7[24]);
    EXPECT_FLOAT_EQ(leF32(bytes("zqdezq2.dat"), 0), 99.0f);
}

TEST_F(QcWindowTest, ABatchNameLongerThanItsFieldIsRefusedAndTheStoredNameStays) {
    shared().StandardReflectance = redCurve(70);
    shared().BatchReflectance = redCurve(66, 4);
    qc* w = open();
    click(&w->Label7[3]);
    ASSERT_EQ(text(w->Label7[3]), colour::captionText(3374));
    const std::string fits = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", longer = fits + "4567890abc";
    w->Text2_GotFocus(0);
    w->Text2[0].setText(QString::fromStdString(fits));
    w->Text2_LostFocus(0);
    EXPECT_EQ(chars(bytes("qc0000.r41"), 88, 30), fits);
    // 40 characters do not fit the 30 of the field: refused, nothing cut, the name as it was.
    const auto stored = bytes("qc0000.r41");
    w->Text2_GotFocus(0);
    w->Text2[0].setText(QString::fromStdString(longer));
    w->Text2_LostFocus(0);
    EXPECT_EQ(text(w->Text2[0]), fits);
    EXPECT_EQ(back(w->Text2[0]), ui::qb(ui::RefusalColour));
    EXPECT_EQ(bytes("qc0000.r41"), stored);
    // Left empty, the box gets its name back, and the refusal goes.
    w->Text2_GotFocus(0);
    EXPECT_EQ(text(w->Text2[0]), "");
    w->Text2_LostFocus(0);
    EXPECT_EQ(text(w->Text2[0]), fits);
    EXPECT_NE(back(w->Text2[0]), ui::qb(ui::RefusalColour));
}

TEST_F(QcWindowTest, TheObserverChosenHereStaysAfterTheWindowCloses) {
    qc* w = open();
    click(&w->Label5[35]);
    EXPECT_EQ(back(w->Label5[35]), ui::qb(9));
    EXPECT_EQ(back(w->Label5[28]), ui::qb(0));
    click(&w->Command1[0]);
    EXPECT_FALSE(w->isLoaded());
    EXPECT_EQ(colour::colorimetry().CurrentObserver, colour::Observer2);
}

TEST_F(QcWindowTest, AnIlluminantCodeOutsideTheRowsSelectsNoneAndIsKept) {
    colour::colorimetry().CurrentIlluminant = 12;
    qc* w = open();
    for (int i = 0; i <= 9; ++i) EXPECT_NE(back(w->Label4[i]), ui::qb(9)) << i;
    EXPECT_EQ(colour::colorimetry().CurrentIlluminant, 12);
    EXPECT_EQ(text(w->Label4[7]), "U3000");
}

TEST_F(QcWindowTest, AnIlluminantChangeReevaluatesTheShownPairWithoutTakingTheMainWindowsCurves) {
    shared().StandardReflectance = redCurve(70);
    shared().BatchReflectance = redCurve(66, 4);
    qc* w = open();
    shared().StandardReflectance = redCurve(30);  // the main window measured something else since
    click(&w->Label4[0]);                         // illuminant A
    EXPECT_EQ(colour::colorimetry().CurrentIlluminant, 1);
    EXPECT_FLOAT_EQ(w->QcStandardCurve[20], redCurve(70)[20]);
    double s[3], b[3];
    lab(redCurve(70), s);
    lab(redCurve(66, 4), b);
    EXPECT_NEAR(std::stod(text(w->Label5[5])), s[0], 0.006);
    EXPECT_NEAR(std::stod(text(w->Label8[0])), cmc21(s, b), 0.006);
}

TEST_F(QcWindowTest, EndRestoresTheMainWindowOnlyForCaller1) {
    ui::Form main("MPPPM", ui::FormLook{});
    ui::registerForm("MPPPM", [&]() -> ui::Form* { return &main; });
    for (int16_t caller : {1, 3}) {
        main.show();
        main.showMinimized();
        shared().QcCaller = caller;
        qc* w = open();
        click(&w->Command1[0]);
        EXPECT_FALSE(w->isLoaded());
        EXPECT_EQ(main.isMinimized(), caller == 3) << caller;
    }
    // A close through the frame runs End.
    main.showMinimized();
    shared().QcCaller = 1;
    qc* w = open();
    w->close();
    EXPECT_FALSE(main.isMinimized());
    main.hide();
}

TEST_F(QcWindowTest, EndDuringSearchClosesOnceSearchHasEnded) {
    standards(std::vector<std::string>(3000, "navy"));
    qc* w = open();
    w->Text1[0].setText("navy");
    bool endedWhileRunning = false;
    ui::atNextPump([&] {
        endedWhileRunning = w->SearchRunning;
        click(&w->Label7[4]);  // any other click is refused while Search runs
        EXPECT_EQ(back(w->Label7[4]), ui::qb(13));
        EXPECT_EQ(w->SaveAsNew, 0);
        click(&w->Command1[0]);
        EXPECT_TRUE(w->isLoaded());  // deferred: the search ends first
    });
    click(&w->Command1[3]);
    EXPECT_TRUE(endedWhileRunning);
    EXPECT_FALSE(w->isLoaded());
    EXPECT_LT(w->SearchHits[0], 500);  // stopped early
}

TEST_F(QcWindowTest, TheMainWindowsQcButtonOpensTheRegisteredWindow) {
    ASSERT_TRUE(ui::windows().registry.count("qc"));
    EXPECT_TRUE(ui::showForm("qc"));
    EXPECT_EQ(qcWindow()->formName(), "qc");
}

// Option 34 shows the whiteness window, modal over the QC window; only when no window answers
// to its name does the option show the refusal colour.
TEST_F(QcWindowTest, OptionThirtyFourShowsTheWhitenessWindowModalAndRefusesWithoutIt) {
    qc* w = open();
    const QColor normal = back(w->Label7[34]);
    registerIndexWindows();
    click(&w->Label7[34]);
    WIYI* white = whitenessWindow();
    EXPECT_TRUE(white->isVisible());
    EXPECT_EQ(white->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(back(w->Label7[34]), normal);
    EXPECT_EQ(w->PlotMode, 0);
    releaseIndexWindows();

    ui::windows().registry.erase("WIYI");
    click(&w->Label7[34]);
    EXPECT_EQ(back(w->Label7[34]), ui::qb(13));
    EXPECT_EQ(w->PlotMode, 0);
}

}  // namespace
}  // namespace tinctor::qc::test
