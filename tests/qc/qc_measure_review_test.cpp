// Measuring into the quality-control window end to end through the stand-in measuring
// program, and reviewing the batch list: the centre and standard orders page by page, the
// trend pass on the difference diagram, the search-hit stepper and the standards paging.
#include <signal.h>

#include <QApplication>
#include <QKeyEvent>
#include <QThread>
#include <chrono>
#include <cstdlib>
#include <set>

#include "engine/qc/qc_review_order.h"
#include "platform/process.h"
#include "tests/qc/qc_fixture.h"
#include "tests/support/measuring_standin.h"
#include "ui/pump_action.h"

namespace tinctor::qc::test {
namespace {

using testing::chars;
using testing::click;
using testing::le16;
using testing::le32;

class QcMeasureTest : public QcWindowTest {
protected:
    void SetUp() override {
        QcWindowTest::SetUp();
        if (IsSkipped()) return;
        queue = testing::installMeasuringStandin(root.path());
        ASSERT_FALSE(queue.empty());
    }
    void TearDown() override {
        testing::endMeasuringStandins(started);
        QcWindowTest::TearDown();
    }
    // The window with a named new standard, so that Measure is usable.
    qc* openNamed() {
        qc* w = open();
        w->MeasurementOptions.timeLimitSeconds = 20;
        w->Text1[0].setText("Red 7");
        w->Text1_LostFocus(0);
        EXPECT_TRUE(w->Command2[3].isEnabled());
        return w;
    }
    void measure(qc* w, const Curve& curve) {
        testing::queueReflectance(queue, ++queued, curve);
        click(&w->Command2[3]);
        ASSERT_TRUE(w->Measurement);
        started.push_back(w->Measurement->programId());
        testing::awaitMeasurement(*w->Measurement);
        ASSERT_FALSE(w->Measurement->waiting());
    }

    // The colourist types a name: a click puts the focus into the name box, the box is emptied
    // and the keys typed, and Tab leaves it. False when the platform gives no keyboard focus.
    static bool typeName(qc* w, const char* name) {
        ui::EntryBox& box = w->Text1[0];
        QApplication::setActiveWindow(w);  // a window shown again after End is not active by itself offscreen
        click(&box);
        box.setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        if (QApplication::focusWidget() != &box) return false;
        box.clear();
        for (const QChar ch : QString::fromUtf8(name)) {
            QKeyEvent press(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
            QApplication::sendEvent(&box, &press);
        }
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(&box, &tab);
        QApplication::processEvents();
        return QApplication::focusWidget() != &box;
    }

    // Two standards filed in 2026 as records 1 and 2, "Navy" and "Teal", with no batches.
    static void fileNavyAndTeal() {
        for (const char* filedName : {"Navy", "Teal"}) {
            engine::ScratchLinkTable none;
            for (long k = 1; k <= 1000; ++k) none[k] = 0;
            int32_t count = 0;
            ASSERT_EQ(engine::fileQcStandard(2026, 1, {filedName, "", {}}, redCurve(72), true, none, count),
                      engine::QcFileOutcome::Filed);
        }
    }

    fs::path queue;
    int queued = 0;
    std::vector<int> started;
};

TEST_F(QcMeasureTest, MeasureWithoutANameShowsTheRefusalAndMeasuresNothing) {
    qc* w = open();
    ASSERT_EQ(text(w->Text1[0]), "");
    ASSERT_TRUE(w->Command2[3].isEnabled()) << "a click the user can make, not a dead button";
    click(&w->Command2[3]);
    EXPECT_EQ(back(w->Command2[3]), ui::qb(ui::RefusalColour));
    EXPECT_FALSE(w->Measurement) << "no request was sent";
    EXPECT_FALSE(fs::exists(colour::exchangeFilePath()));
    EXPECT_EQ(w->QcStandardCurve[3], 0.0f);
    // With the name typed the same click measures the standard.
    w->Text1[0].setText("Red 7");
    w->Text1_LostFocus(0);
    measure(w, redCurve(70));
    EXPECT_EQ(back(w->Command2[3]), ui::qb(7));
    EXPECT_GT(w->QcStandardCurve[3], 0.0f);
}

TEST_F(QcMeasureTest, TheStandardIsReplacedAndBatchesAreFiledRowAfterRow) {
    qc* w = openNamed();
    ASSERT_EQ(w->MeasureStandard, 1);
    const auto scratchBefore = bytes("qc0000.r41");
    const Curve standard = redCurve(70), batch = redCurve(66, 4);
    measure(w, standard);
    EXPECT_EQ(w->Measurement->state(), colour::MeasureState::Answered);
    for (int i = 1; i <= 31; ++i) EXPECT_FLOAT_EQ(w->QcStandardCurve[i], standard[i]) << i;
    EXPECT_EQ(text(w->Label7[36]), "aaa");
    EXPECT_EQ(w->BatchRow, 0) << "the list and the row stay";
    EXPECT_EQ(bytes("qc0000.r41"), scratchBefore);
    EXPECT_EQ(w->MeasureStandard, 0);
    EXPECT_EQ(back(w->Label7[10]), ui::qb(8));
    EXPECT_TRUE(w->Command2[3].isEnabled());
    EXPECT_EQ(back(w->Command2[3]), ui::qb(7));
    // The request: two blank curve records and the request of mode 1; then the two answers.
    const auto exchange = testing::readBytes(colour::exchangeFilePath());
    ASSERT_EQ(exchange.size(), 5u * 82);
    EXPECT_EQ(le16(exchange, 4), 0);
    EXPECT_EQ(le16(exchange, 82 + 4), 0);
    EXPECT_EQ(le16(exchange, 164), -999);
    EXPECT_EQ(le16(exchange, 164 + 78), 1);
    EXPECT_EQ(le16(exchange, 164 + 80), 999);
    EXPECT_EQ(text(w->Label7[32]), "3");

    // A batch in row 0: slot 1 with today's time and date, row 1 selected next.
    measure(w, batch);
    EXPECT_EQ(text(w->Label7[36]), "eee");
    auto scratch = bytes("qc0000.r41");
    ASSERT_EQ(scratch.size(), 448u * 138);
    for (int i = 1; i <= 31; ++i)
        EXPECT_EQ(le16(scratch, 2 * (i - 1)), static_cast<int16_t>(std::nearbyint(batch[i] * 100))) << i;
    EXPECT_EQ(chars(scratch, 118, 8), "14:35:20");
    EXPECT_EQ(chars(scratch, 128, 5), "12/10");
    EXPECT_EQ(w->BatchRow, 1);
    EXPECT_EQ(w->BatchSlot, 2);
    EXPECT_EQ(back(w->Label2[1]), ui::qb(9));
    // Row 0 graded by CMC(2:1) against the measured standard.
    double s[3], b[3];
    lab(standard, s);
    lab(batch, b);
    EXPECT_NEAR(std::stod(text(w->Label8[0])), cmc21(s, b), 0.006);

    // Row 15 keeps the selection: the next measurement replaces that slot's batch.
    click(&w->Label2[15]);
    measure(w, redCurve(60, 8));
    EXPECT_EQ(w->BatchRow, 15);
    scratch = bytes("qc0000.r41");
    EXPECT_EQ(le16(scratch, 15 * 138 + 4), static_cast<int16_t>(std::nearbyint(redCurve(60, 8)[3] * 100)));
    measure(w, redCurve(55, 9));
    scratch = bytes("qc0000.r41");
    EXPECT_EQ(le16(scratch, 15 * 138 + 4), static_cast<int16_t>(std::nearbyint(redCurve(55, 9)[3] * 100)));
    EXPECT_EQ(w->BatchRow, 15);
    EXPECT_EQ(w->BatchSlot, 16);
}

TEST_F(QcMeasureTest, AYearClickKeepsTheUnfiledMeasurementsAndSaveFilesThemIntoTheYearShown) {
    // A named new standard measured with two batches, then last year's row: nothing on screen
    // or in the scratch list is dropped, and Save files standard and batches as a new standard
    // of the year the window shows then (back on this year, or staying on last year).
    struct Case {
        const char* what;
        bool backToThisYear;
        const char* filedYear;
        const char* otherYear;
    };
    const Case cases[] = {{"back on this year", true, "2026", "2025"}, {"staying on last year", false, "2025", "2026"}};
    const Curve standard = redCurve(70), batch1 = redCurve(66, 4), batch2 = redCurve(64, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* year : {"2025", "2026"})
            for (const char* ext : {".aaa", ".r41"}) fs::remove(qcFile(std::string("qc") + year + ext));
        qc* w = openNamed();
        measure(w, standard);
        measure(w, batch1);
        measure(w, batch2);
        ASSERT_NE(text(w->Label8[1]), "");
        const auto scratch = bytes("qc0000.r41");
        ASSERT_EQ(le16(scratch, 138 + 4), static_cast<int16_t>(std::nearbyint(batch2[3] * 100)));

        click(&w->Label15[4]);
        EXPECT_EQ(w->QcYear, 2025);
        EXPECT_EQ(text(w->Text1[0]), "Red 7");
        for (int i = 1; i <= 31; ++i) ASSERT_FLOAT_EQ(w->QcStandardCurve[i], standard[i]) << i;
        EXPECT_EQ(bytes("qc0000.r41"), scratch) << "the listed batches stay on disk";
        EXPECT_NE(text(w->Label8[1]), "") << "the list still shows its graded batches";
        EXPECT_EQ(text(w->Label7[12]), "1") << "the first standard of the year shown";
        if (c.backToThisYear) {
            click(&w->Label15[5]);
            EXPECT_EQ(w->QcYear, 2026);
        }

        click(&w->Command1[1]);
        EXPECT_EQ(back(w->Command1[1]), ui::qb(7)) << "filed";
        const auto standards = bytes(std::string("qc") + c.filedYear + ".aaa");
        const auto batches = bytes(std::string("qc") + c.filedYear + ".r41");
        ASSERT_EQ(standards.size(), 432u);
        EXPECT_EQ(chars(standards, 0, 6), "Red 7 ");
        for (int i = 1; i <= 31; ++i)
            EXPECT_EQ(le16(standards, 140 + 2 * (i - 1)), static_cast<int16_t>(std::nearbyint(standard[i] * 100))) << i;
        EXPECT_EQ(le32(standards, 222), 1);
        EXPECT_EQ(le32(standards, 226), 2);
        EXPECT_EQ(le16(standards, 230), 2);
        ASSERT_EQ(batches.size(), 2u * 138);
        EXPECT_EQ(le16(batches, 4), static_cast<int16_t>(std::nearbyint(batch1[3] * 100)));
        EXPECT_EQ(le16(batches, 138 + 4), static_cast<int16_t>(std::nearbyint(batch2[3] * 100)));
        EXPECT_EQ(le32(batches, 82), 2) << "the first batch links to the second";
        EXPECT_FALSE(fs::exists(qcFile(std::string("qc") + c.otherYear + ".aaa")));
        EXPECT_FALSE(fs::exists(qcFile(std::string("qc") + c.otherYear + ".r41")));
        click(&w->Command1[0]);
    }
}

TEST_F(QcMeasureTest, APickOfAnotherStandardIsRefusedWhileAMeasurementIsUnfiledUntilSaveOrClsEndsIt) {
    // A pick loads the picked standard's curve and batch chain over what the window shows: while
    // a measured new standard, or a batch measured into an opened standard, is not filed, a
    // click on a standard's number or name is refused on that row and nothing on screen or on
    // disk changes; after Save or "Cls" the same click picks the standard.
    struct Case {
        const char* what;
        bool batchOfAnOpenedStandard;
        int ending;  // Command1: 1 Save, 4 Cls
        bool byName;
    };
    const Case cases[] = {{"new standard, Save", false, 1, false},
                          {"new standard, Cls", false, 4, true},
                          {"batch of an opened standard, Save", true, 1, true},
                          {"batch of an opened standard, Cls", true, 4, false}};
    const Curve standard = redCurve(70), batch = redCurve(66, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"qc2026.r41", "qc0000.r41"}) fs::remove(qcFile(name));
        fs::remove(qcFile("qc2026.aaa"));
        ASSERT_NO_FATAL_FAILURE(fileNavyAndTeal());
        qc* w = open();
        w->MeasurementOptions.timeLimitSeconds = 20;
        if (c.batchOfAnOpenedStandard) {
            click(&w->Label12[0]);
            ASSERT_EQ(text(w->Text1[0]), "Teal");
        } else {
            w->Text1[0].setText("Red 7");
            w->Text1_LostFocus(0);
            measure(w, standard);
            ASSERT_EQ(w->QcStandardCurve[3], standard[3]);
        }
        measure(w, batch);  // Save files a standard only with a graded batch
        ASSERT_EQ(w->QcBatchCurve[3], batch[3]);
        const std::string name = text(w->Text1[0]), firstBatch = text(w->Label8[0]);
        const Curve shownStandard = w->QcStandardCurve;
        const int32_t record = w->StandardRecordNo;
        const auto scratch = bytes("qc0000.r41"), filed = bytes("qc2026.aaa");
        ASSERT_EQ(text(w->Label12[1]), "1");
        ui::LabelArray& column = c.byName ? w->Label13 : w->Label12;
        click(&column[1]);
        EXPECT_EQ(back(w->Label12[1]), ui::qb(ui::RefusalColour));
        EXPECT_EQ(w->StandardRecordNo, record);
        EXPECT_EQ(text(w->Text1[0]), name);
        EXPECT_EQ(text(w->Label8[0]), firstBatch);
        for (int i = 1; i <= 31; ++i) ASSERT_FLOAT_EQ(w->QcStandardCurve[i], shownStandard[i]) << i;
        EXPECT_EQ(bytes("qc0000.r41"), scratch) << "the listed batches stay";
        EXPECT_EQ(bytes("qc2026.aaa"), filed);

        click(&w->Command1[c.ending]);
        if (c.ending == 1) {
            EXPECT_EQ(back(w->Command1[1]), ui::qb(7)) << "filed";
        }
        const std::string picked = text(w->Label12[1]), pickedName = text(w->Label13[1]);
        click(&column[1]);
        EXPECT_EQ(back(w->Label12[1]), ui::qb(9)) << "the pick goes through";
        EXPECT_EQ(std::to_string(w->StandardRecordNo), picked);
        EXPECT_EQ(text(w->Text1[0]), pickedName);
        click(&w->Command1[0]);
    }
}

TEST_F(QcMeasureTest, ANameTypedForAnotherStandardIsRefusedWhileAMeasurementIsUnfiledUntilSaveOrClsEndsIt) {
    // The name of a filed standard typed into the name box loads that standard over what the
    // window shows: while a batch measured into the opened standard, or that standard measured
    // again, is not filed, the load is refused. The name box shows the refusal colour with the
    // name it showed before, and nothing on screen or on disk changes; after Save or "Cls" the
    // same name loads the standard.
    struct Case {
        const char* what;
        bool standardMeasuredAgain;
        int ending;  // Command1: 1 Save, 4 Cls
    };
    const Case cases[] = {{"batch, Save", false, 1}, {"batch, Cls", false, 4}, {"standard measured again, Cls", true, 4}};
    const Curve again = redCurve(68, 2), batch = redCurve(66, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"qc2026.r41", "qc0000.r41", "qc2026.aaa"}) fs::remove(qcFile(name));
        ASSERT_NO_FATAL_FAILURE(fileNavyAndTeal());
        qc* w = open();
        w->MeasurementOptions.timeLimitSeconds = 20;
        click(&w->Label12[0]);
        ASSERT_EQ(text(w->Text1[0]), "Teal");
        ASSERT_EQ(w->StandardRecordNo, 2);
        if (c.standardMeasuredAgain) {
            click(&w->Label7[10]);
            ASSERT_EQ(w->MeasureStandard, 1);
            measure(w, again);
            ASSERT_EQ(w->QcStandardCurve[3], again[3]);
        } else {
            measure(w, batch);
            ASSERT_EQ(w->QcBatchCurve[3], batch[3]);
        }
        const std::string firstBatch = text(w->Label8[0]);
        const Curve shownStandard = w->QcStandardCurve;
        const auto scratch = bytes("qc0000.r41"), filed = bytes("qc2026.aaa");

        if (!typeName(w, "Navy")) GTEST_SKIP() << "no keyboard focus on this platform";
        EXPECT_EQ(text(w->Text1[0]), "Teal") << "the name shown before comes back";
        EXPECT_EQ(back(w->Text1[0]), ui::qb(ui::RefusalColour));
        if (const char* dir = std::getenv("TINCTOR_SCREENSHOT_DIR"); dir && c.ending == 1)
            w->grab().save(QString::fromStdString((fs::path(dir) / "qc_name_refused.png").string()));
        EXPECT_EQ(w->StandardRecordNo, 2);
        EXPECT_EQ(text(w->Label7[12]), "2");
        EXPECT_EQ(text(w->Label8[0]), firstBatch);
        for (int i = 1; i <= 31; ++i) ASSERT_FLOAT_EQ(w->QcStandardCurve[i], shownStandard[i]) << i;
        EXPECT_EQ(bytes("qc0000.r41"), scratch) << "the listed batches stay";
        EXPECT_EQ(bytes("qc2026.aaa"), filed);

        click(&w->Command1[c.ending]);
        if (c.ending == 1) {
            EXPECT_EQ(back(w->Command1[1]), ui::qb(7)) << "filed";
            const auto batches = bytes("qc2026.r41");
            ASSERT_EQ(batches.size(), 138u) << "the batch went into Teal's chain";
            EXPECT_EQ(le16(batches, 4), static_cast<int16_t>(std::nearbyint(batch[3] * 100)));
        }
        EXPECT_NE(back(w->Text1[0]), ui::qb(ui::RefusalColour)) << "the cause is gone";
        ASSERT_TRUE(typeName(w, "Navy"));
        EXPECT_NE(back(w->Text1[0]), ui::qb(ui::RefusalColour));
        EXPECT_EQ(text(w->Text1[0]), "Navy") << "the load goes through";
        EXPECT_EQ(w->StandardRecordNo, 1);
        EXPECT_EQ(text(w->Label7[12]), "1");
        click(&w->Command1[0]);
    }
}

TEST_F(QcMeasureTest, AnAnswerThatIsNotExactlyTwoRecordsOrNoneTakesNothing) {
    struct Case {
        const char* what;
        const char* variable;
        const char* value;
    };
    const Case cases[] = {{"three records", "TINCTOR_MEASURE_RECORDS", "3"},
                          {"silent", "TINCTOR_MEASURE_SILENT", "1"},
                          {"missing program", nullptr, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qc* w = openNamed();
        w->MeasureStandard = 0;  // a batch would be filed in slot 1
        const Curve standardBefore = w->QcStandardCurve;
        const auto scratchBefore = bytes("qc0000.r41");
        if (c.variable) ::setenv(c.variable, c.value, 1);
        else fs::remove(colour::measuringProgramPath());
        measure(w, redCurve(50));
        EXPECT_NE(w->Measurement->state(), colour::MeasureState::Answered);
        EXPECT_EQ(bytes("qc0000.r41"), scratchBefore);
        for (int i = 1; i <= 31; ++i) EXPECT_EQ(w->QcStandardCurve[i], standardBefore[i]);
        EXPECT_EQ(w->BatchRow, 0);
        EXPECT_TRUE(w->Command2[3].isEnabled());
        EXPECT_EQ(back(w->Command2[3]), ui::qb(13));
        EXPECT_EQ(w->Timer2.interval(), 0);
        if (c.variable) ::unsetenv(c.variable);
        else queue = testing::installMeasuringStandin(root.path());
        fs::remove_all(queue);
        fs::create_directories(queue);
        releaseQcWindows();
        registerQcWindows();
    }
}

TEST_F(QcMeasureTest, NoAnswerWithinTheTimeLimitTakesNothing) {
    qc* w = openNamed();
    double now = 0;
    w->MeasurementOptions.seconds = [&now] { return now += 1; };  // a second a poll
    w->MeasurementOptions.timeLimitSeconds = 120;
    ::setenv("TINCTOR_MEASURE_SLOW_MS", "20000", 1);
    measure(w, redCurve(70));
    EXPECT_EQ(w->Measurement->reason(), colour::GiveUpReason::TimeLimit);
    EXPECT_EQ(w->QcStandardCurve[3], 0.0f);
    EXPECT_EQ(back(w->Command2[3]), ui::qb(13));
    EXPECT_TRUE(w->Command2[3].isEnabled());
    EXPECT_GE(std::stoi(text(w->Label7[29])), 100) << "the elapsed seconds were shown";
}

TEST_F(QcMeasureTest, ASecondClickCancelsAndClosingStopsThePoll) {
    qc* w = openNamed();
    ::setenv("TINCTOR_MEASURE_SLOW_MS", "3000", 1);
    testing::queueReflectance(queue, ++queued, redCurve(70));
    click(&w->Command2[3]);
    ASSERT_TRUE(w->Measurement && w->Measurement->waiting());
    started.push_back(w->Measurement->programId());
    EXPECT_EQ(w->Timer2.interval(), 10);
    click(&w->Command2[3]);
    EXPECT_FALSE(w->Measurement->waiting());
    EXPECT_EQ(w->Timer2.interval(), 0);
    EXPECT_EQ(back(w->Command2[3]), ui::qb(13));
    EXPECT_TRUE(w->Command2[3].isEnabled());
    EXPECT_EQ(w->QcStandardCurve[3], 0.0f);
    // A new request, then End: the poll stops with the window.
    testing::queueReflectance(queue, ++queued, redCurve(70));
    click(&w->Command2[3]);
    ASSERT_TRUE(w->Measurement->waiting());
    started.push_back(w->Measurement->programId());
    click(&w->Command1[0]);
    EXPECT_FALSE(w->Measurement->waiting());
    EXPECT_EQ(w->Timer2.interval(), 0);
}

// A row of a review page that shows no slot cannot take a batch: the measurement is refused
// on the button, nothing is filed and the panel stays as it was. A row that shows a slot takes
// it, and the page stays a review page (CIE 1976 against the order's first batch, no grade).
TEST_F(QcMeasureTest, ABatchMeasuredIntoAnEmptyRowOfAReviewPageIsRefusedAndNothingIsFiled) {
    shared().StandardReflectance = redCurve(70);
    qc* w = openNamed();
    for (int s = 1; s <= 3; ++s) {
        engine::QcBatchRecord r;
        engine::storeReflectance(r.Curve, redCurve(60 + 3 * s));
        ASSERT_TRUE(engine::writeScratchSlots(s, std::span<const engine::QcBatchRecord>(&r, 1)));
    }
    click(&w->Label7[52]);  // the standard order: rows 0-2 hold slots 3, 2, 1
    ASSERT_EQ(text(w->Label2[0]), "3");
    ASSERT_EQ(text(w->Label2[2]), "1");
    ASSERT_EQ(text(w->Label2[3]), "");
    click(&w->Label2[5]);
    if (w->MeasureStandard == 1) click(&w->Label7[10]);  // the next measurement is a batch
    ASSERT_EQ(w->MeasureStandard, 0);
    auto panel = [w] {
        std::vector<std::string> all;
        for (int i = 0; i <= 30; ++i) all.push_back(text(w->Label6[i]));
        for (int k : {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 29, 31, 33})
            all.push_back(text(w->Label5[k]));
        for (int k : {11, 52, 54, 55, 56, 57, 59}) all.push_back(text(w->Label7[k]));
        for (int r = 0; r <= 15; ++r) all.push_back(text(w->Label2[r]) + "|" + text(w->Label8[r]) + "|" + text(w->Label10[r]));
        return all;
    };
    const auto shownBefore = panel();
    const auto scratchBefore = bytes("qc0000.r41");
    const Curve curveBefore = w->QcBatchCurve;
    measure(w, redCurve(55, 9));
    EXPECT_EQ(back(w->Command2[3]), ui::qb(ui::RefusalColour));
    EXPECT_TRUE(w->Command2[3].isEnabled());
    EXPECT_EQ(bytes("qc0000.r41"), scratchBefore);
    EXPECT_EQ(panel(), shownBefore);
    EXPECT_EQ(w->QcBatchCurve, curveBefore);
    EXPECT_EQ(w->BatchRow, 5);

    // Row 0 shows slot 3, the head of the order: the batch replaces it, and the page is
    // evaluated as a review page against it.
    click(&w->Label2[0]);
    measure(w, redCurve(67.5, 2));
    EXPECT_EQ(back(w->Command2[3]), ui::qb(7));
    EXPECT_EQ(le16(bytes("qc0000.r41"), 2 * 138 + 4), static_cast<int16_t>(std::nearbyint(redCurve(67.5, 2)[3] * 100)));
    ASSERT_EQ(text(w->Label2[1]), "2");
    EXPECT_EQ(w->PlotMode, 2);
    double head[3], b[3];
    lab(redCurve(67.5, 2), head);
    lab(redCurve(66), b);
    EXPECT_EQ(text(w->Label8[0]), "0.00");
    EXPECT_NEAR(std::stod(text(w->Label8[1])), cmc21(head, b), 0.006) << "the list's formula, CMC 2:1";
    for (int r = 0; r <= 15; ++r) EXPECT_EQ(text(w->Label10[r]), "") << r;
    EXPECT_EQ(w->BatchRow, 1);
}

// ---- Review orders.

class QcReviewTest : public QcWindowTest {
protected:
    // Batches in the given slots of the scratch list, each with its curve and name.
    void fill(const std::vector<std::pair<int, Curve>>& batches) {
        for (const auto& [slot, curve] : batches) {
            engine::QcBatchRecord r;
            engine::storeReflectance(r.Curve, curve);
            r.Name.setText("b" + std::to_string(slot));
            ASSERT_TRUE(engine::writeScratchSlots(slot, std::span<const engine::QcBatchRecord>(&r, 1)));
        }
    }
    // Standard 1 of 2026 with `name` and `standard` filed with three batches, from slots 1-3
    // of the scratch list.
    static void fileStandardWithThreeBatches(const char* name, const Curve& standard, const Curve (&curves)[3]) {
        std::vector<engine::QcBatchRecord> list;
        for (const Curve& c : curves) {
            engine::QcBatchRecord r;
            engine::storeReflectance(r.Curve, c);
            list.push_back(r);
        }
        ASSERT_TRUE(engine::writeScratchSlots(1, list));
        engine::ScratchLinkTable links;
        for (long s = 1; s <= 1000; ++s) links[s] = 0;
        int32_t count = 0;
        ASSERT_EQ(engine::fileQcStandard(2026, 1, {name, "", {}}, standard, false, links, count),
                  engine::QcFileOutcome::Filed);
    }
    static std::string slotShown(qc* w, int row) { return text(w->Label2[row]); }
    void centreOrder(qc* w, const char* centre) {
        w->Text1[8].setText(centre);
        click(&w->Label7[11]);
    }
};

TEST(QcReviewOrder, ThreeBatchesAtEqualDistancesMakeTheFirstTheCentre) {
    // Corners of a regular tetrahedron: every pairwise difference is exactly sqrt 2.
    const std::vector<engine::QcListedBatch> batches = {{4, 50, 0, 0}, {9, 51, 1, 0}, {12, 51, 0, 1}};
    bool named = true;
    EXPECT_EQ(engine::centreOf(batches, 0, named), 0);
    EXPECT_FALSE(named);
    EXPECT_EQ(engine::centreOf(batches, 12, named), 2);
    EXPECT_TRUE(named);
    EXPECT_EQ(engine::centreOf(batches, 5, named), 0);  // no batch in slot 5: automatic
    EXPECT_FALSE(named);
    // The automatic centre minimises the summed differences: (0,0,0), (1,0,0), (10,0,0) give
    // the sums 11, 10 and 19.
    const std::vector<engine::QcListedBatch> line = {{1, 0, 0, 0}, {2, 1, 0, 0}, {3, 10, 0, 0}};
    EXPECT_EQ(engine::centreOf(line, -3, named), 1);
    const auto order = engine::orderFrom(line, 1, 0, 0);
    EXPECT_EQ(order.batchSlots, (std::vector<int16_t>{2, 1, 3}));
    EXPECT_EQ(order.distances, (std::vector<float>{0, 1, 9}));
}

TEST_F(QcReviewTest, TheCentreOrderHeadsWithItsCentreAndEveryPageIsMeasuredAgainstIt) {
    // 22 batches: slots 1-16 and 21-26, slots 17-20 empty.
    std::vector<std::pair<int, Curve>> batches;
    for (int s = 1; s <= 16; ++s) batches.push_back({s, redCurve(40 + s, 0.5 * s)});
    for (int s = 21; s <= 26; ++s) batches.push_back({s, redCurve(40 + s, 0.5 * s)});
    qc* w = open();  // opening empties the list: the batches come after
    fill(batches);
    centreOrder(w, "21");
    EXPECT_EQ(w->PlotMode, 1);
    EXPECT_EQ(back(w->Label7[11]), ui::qb(5));
    EXPECT_EQ(slotShown(w, 0), "21") << "the batch in slot 21, not the 21st listed batch";
    EXPECT_EQ(text(w->Label8[0]), "0.00");
    EXPECT_EQ(text(w->Label9[0]), "100.00");
    // Each row shows its CMC 2:1 from the centre (the list's formula, worked out here), and the
    // rows ascend by it.
    double centre[3];
    lab(redCurve(61, 10.5), centre);
    double previous = -1;
    for (int r = 0; r <= 15; ++r) {
        const int slot = std::stoi(slotShown(w, r));
        double b[3];
        lab(redCurve(40 + slot, 0.5 * slot), b);
        const double d = cmc21(centre, b);
        EXPECT_NEAR(std::stod(text(w->Label8[r])), d, 0.006) << slot;
        EXPECT_GE(d, previous - 1e-4);
        previous = d;
        EXPECT_EQ(text(w->Label10[r]), "") << "no grade in a review order";
    }
    // Page 1 holds the last 6, the rest of its rows empty, grade column included.
    click(&w->Label11[1]);
    for (int r = 0; r <= 5; ++r) EXPECT_NE(slotShown(w, r), "") << r;
    for (int r = 6; r <= 15; ++r) {
        EXPECT_EQ(slotShown(w, r), "");
        EXPECT_EQ(text(w->Label8[r]), "");
        EXPECT_EQ(text(w->Label9[r]), "");
        EXPECT_EQ(text(w->Label10[r]), "");
        EXPECT_EQ(text(w->Text2[r]), "");
    }
    const std::string lastShown = slotShown(w, 5);
    // Page 2 lies beyond the last batch: the rows stay.
    click(&w->Label11[2]);
    EXPECT_EQ(slotShown(w, 5), lastShown);
    EXPECT_EQ(slotShown(w, 0), text(w->Label2[0]));
    EXPECT_NE(slotShown(w, 0), "");
}

TEST_F(QcReviewTest, AnEqualSumMakesTheEarliestTheCentreAndOddCentresAreAutomatic) {
    // Slots 5 and 12 hold the same colour, slot 9 another: sums d, 2d, d → slot 5.
    qc* w = open();
    fill({{5, redCurve(60)}, {9, redCurve(50, 6)}, {12, redCurve(60)}});
    for (const char* centre : {"0", "-4", "99999", "abc", "500", "7"}) {
        SCOPED_TRACE(centre);
        centreOrder(w, centre);
        EXPECT_EQ(slotShown(w, 0), "5");
        EXPECT_EQ(slotShown(w, 1), "12");
        EXPECT_EQ(slotShown(w, 2), "9");
        EXPECT_EQ(text(w->Label8[1]), "0.00");
        double a[3], b[3];
        lab(redCurve(60), a);
        lab(redCurve(50, 6), b);
        EXPECT_NEAR(std::stod(text(w->Label8[2])), cmc21(a, b), 0.006);
    }
    // Only a positive centre without a batch is answered with "0".
    centreOrder(w, "500");
    EXPECT_EQ(w->Text1[8].text().toStdString(), "0");
    centreOrder(w, "-4");
    EXPECT_EQ(w->Text1[8].text().toStdString(), "-4");
    centreOrder(w, "9");
    EXPECT_EQ(slotShown(w, 0), "9");
}

TEST_F(QcReviewTest, TheStandardOrderSortsByTheDifferenceFromTheStandard) {
    shared().StandardReflectance = redCurve(70);
    qc* w = open();
    fill({{1, redCurve(50)}, {2, redCurve(69)}, {3, redCurve(60)}});
    click(&w->Label7[52]);
    EXPECT_EQ(w->PlotMode, 2);
    EXPECT_EQ(back(w->Label7[52]), ui::qb(5));
    EXPECT_EQ(slotShown(w, 0), "2");
    EXPECT_EQ(slotShown(w, 1), "3");
    EXPECT_EQ(slotShown(w, 2), "1");
    EXPECT_EQ(slotShown(w, 3), "");
    // The page is measured against the order's first batch, with the list's formula (CMC 2:1).
    double head[3], b[3];
    lab(redCurve(69), head);
    lab(redCurve(50), b);
    EXPECT_NEAR(std::stod(text(w->Label8[2])), cmc21(head, b), 0.006);
    EXPECT_EQ(text(w->Label8[0]), "0.00");
    EXPECT_EQ(text(w->Label9[0]), "100.00");
    EXPECT_EQ(text(w->Label10[2]), "");
}

// Formula and observer clicks during a review keep the review page, without grades; its figures
// follow the formula chosen (the tolerance is that formula's).
TEST_F(QcReviewTest, AFormulaOrObserverClickDuringAReviewKeepsTheReviewPage) {
    // Standard 1 with three batches, filed in slots 1-3.
    const Curve curves[3] = {redCurve(50), redCurve(69), redCurve(60)};
    ASSERT_NO_FATAL_FAILURE(fileStandardWithThreeBatches("Navy", redCurve(70), curves));
    qc* w = open();
    click(&w->Label12[0]);
    click(&w->Label7[52]);
    ASSERT_EQ(text(w->Label2[0]), "2");
    auto reviewPage = [&](const char* what, bool cmc) {
        SCOPED_TRACE(what);
        // Rows: slots 2, 3, 1, each against slot 2 in the formula chosen under the observer in force.
        const int shownSlots[3] = {2, 3, 1};
        double head[3];
        lab(curves[1], head);
        for (int r = 0; r < 3; ++r) {
            double b[3];
            lab(curves[shownSlots[r] - 1], b);
            EXPECT_EQ(text(w->Label2[r]), std::to_string(shownSlots[r]));
            EXPECT_NEAR(std::stod(text(w->Label8[r])), cmc ? cmc21(head, b) : cie76(head, b), 0.006) << r;
        }
        EXPECT_EQ(text(w->Label7[1]), cmc ? "Cmc 2:1" : "Cie DE");
        for (int r = 0; r <= 15; ++r) EXPECT_EQ(text(w->Label10[r]), "") << r;
        EXPECT_EQ(w->PlotMode, 2);
    };
    reviewPage("standard order", true);
    click(&w->Label7[69]);
    reviewPage("after CIE 1976", false);
    click(&w->Label7[23]);
    reviewPage("after CMC 2:1", true);
    click(&w->Label5[35]);
    ASSERT_EQ(colour::colorimetry().CurrentObserver, colour::Observer2);
    reviewPage("after the 2-degree observer", true);
    click(&w->Label7[69]);
    w->Text1[7].setText("0.5");
    w->Text1_LostFocus(7);
    reviewPage("after the tolerance", false);
    // Picking the standard ends the review: the list is graded by the formula chosen meanwhile.
    click(&w->Label12[0]);
    EXPECT_EQ(w->PlotMode, 0);
    double s[3], b[3];
    lab(redCurve(70), s);
    lab(curves[0], b);
    EXPECT_NEAR(std::stod(text(w->Label8[0])), cie76(s, b), 0.006);
    EXPECT_NE(text(w->Label10[0]), "");
}

// A chain of three batches under CMC 2:1: the difference column's header names the figure
// under it and the colour judges that figure against the tolerance, which is the one of the
// list's formula: CMC 2:1 in the batch list and in both review orders (whose pages are measured
// against the order's first batch), so a batch that passes by CMC 2:1 never shows red for its
// larger CIE 1976 difference.
TEST_F(QcReviewTest, TheDifferenceHeaderNamesTheFigureItsColourJudges) {
    const Curve standard = redCurve(70), curves[3] = {redCurve(67), redCurve(65, 1.5), redCurve(62, 3)};
    ASSERT_NO_FATAL_FAILURE(fileStandardWithThreeBatches("Brown", standard, curves));
    qc* w = open();
    click(&w->Label7[23]);
    double s[3], b[3][3];
    lab(standard, s);
    for (int k = 0; k < 3; ++k) lab(curves[k], b[k]);
    // A tolerance between the CMC and the CIE 1976 difference of the last batch: it passes by
    // the one and fails by the other.
    double tolerance = std::nearbyint((cmc21(s, b[2]) + cie76(s, b[2])) / 2 * 100) / 100;
    ASSERT_LT(cmc21(s, b[2]) + 0.01, tolerance);
    ASSERT_GT(cie76(s, b[2]) - 0.01, tolerance);
    w->Text1[7].setText(QString::number(tolerance, 'f', 2));
    w->Text1_LostFocus(7);
    // Each shown figure, its verdict colour and the figure worked here.
    // The rows hold the three batches, `first` in row 0.
    auto rows = [&](const char* header, const double (&reference)[3], int first, bool cmc) {
        SCOPED_TRACE(header);
        EXPECT_EQ(text(w->Label7[1]), header);
        std::set<int> seen;
        for (int row = 0; row < 3; ++row) {
            const int slot = std::stoi(text(w->Label2[row]));
            ASSERT_TRUE(slot >= 1 && slot <= 3);
            seen.insert(slot);
            const double* batch = b[slot - 1];
            const double expected = cmc ? cmc21(reference, batch) : cie76(reference, batch);
            const double shown = std::stod(text(w->Label8[row]));
            EXPECT_NEAR(shown, expected, 0.006) << "slot " << slot;
            EXPECT_EQ(fore(w->Label8[row]), ui::qb(shown <= tolerance ? 10 : 12)) << "slot " << slot;
        }
        EXPECT_EQ(seen.size(), 3u);
        EXPECT_EQ(text(w->Label2[0]), std::to_string(first));
    };
    click(&w->Label12[0]);
    rows("Cmc 2:1", s, 1, true);
    EXPECT_EQ(fore(w->Label8[2]), ui::qb(10)) << "the last batch passes by CMC 2:1";
    click(&w->Label7[52]);  // By standard: measured against batch 1, the nearest to the standard
    rows("Cmc 2:1", b[0], 1, true);
    // A tolerance between batch 3's CMC 2:1 and CIE 1976 from batch 1: it passes, green.
    tolerance = std::nearbyint((cmc21(b[0], b[2]) + cie76(b[0], b[2])) / 2 * 100) / 100;
    ASSERT_LT(cmc21(b[0], b[2]) + 0.01, tolerance);
    ASSERT_GT(cie76(b[0], b[2]) - 0.01, tolerance);
    w->Text1[7].setText(QString::number(tolerance, 'f', 2));
    w->Text1_LostFocus(7);
    rows("Cmc 2:1", b[0], 1, true);
    for (int row = 0; row < 3; ++row)
        if (text(w->Label2[row]) == "3") {
            EXPECT_EQ(fore(w->Label8[row]), ui::qb(10)) << "batch 3 passes by CMC 2:1";
        }
    click(&w->Label7[11]);  // By centre: batch 2 lies between the others
    rows("Cmc 2:1", b[1], 2, true);
    click(&w->Label12[0]);
    rows("Cmc 2:1", s, 1, true);
}

// ---- Trend pass.

TEST_F(QcReviewTest, TheTrendGridCountStaysWithin2And80) {
    qc* w = open();
    EXPECT_EQ(text(w->Label7[16]), "20");
    const struct {
        const char* shown;
        int button;
        const char* after;
    } cases[] = {{"80", 0, "80"}, {"79", 0, "80"}, {"2", 1, "2"}, {"3", 1, "2"}, {"57", 2, "20"}, {"1", 2, "20"}};
    for (const auto& c : cases) {
        putText(w->Label7[16], c.shown);
        click(&w->Command3[c.button]);
        EXPECT_EQ(text(w->Label7[16]), c.after) << c.shown << " " << c.button;
    }
}

TEST_F(QcReviewTest, TrendPointsLandAtTheBatchesDifferencesFromTheStandard) {
    shared().StandardReflectance = redCurve(60);
    const Curve batch = redCurve(58, 2);
    qc* w = open();
    fill({{3, batch}});
    click(&w->Command3[2]);  // n = 20: the square spans ±9.5 units
    double s[3], b[3];
    lab(shared().StandardReflectance, s);
    lab(batch, b);
    const double da = b[1] - s[1], db = b[2] - s[2];
    ASSERT_LT(std::fabs(da), 9);
    ASSERT_LT(std::fabs(db), 9);
    const double H = ui::QcLabDifference.height, c = H / 2, k = 9.5;
    const double x = (c + c * da / k) / 15, y = (c - c * db / k) / 15;  // pixels
    // The disc outline (light red) surrounds the expected centre.
    const QImage& image = w->Picture2->image();
    double sx = 0, sy = 0;
    int found = 0;
    for (int py = static_cast<int>(y) - 12; py <= static_cast<int>(y) + 12; ++py)
        for (int px = static_cast<int>(x) - 12; px <= static_cast<int>(x) + 12; ++px)
            if (image.valid(px, py) && image.pixelColor(px, py) == ui::qb(12)) {
                sx += px;
                sy += py;
                ++found;
            }
    ASSERT_GT(found, 10);
    EXPECT_NEAR(sx / found, x, 1.5);
    EXPECT_NEAR(sy / found, y, 1.5);
    // Without a standard: the empty diagram only, no disc anywhere.
    w->QcStandardCurve = Curve{};
    click(&w->Command3[2]);
    int discs = 0;
    for (int py = 0; py < image.height(); ++py)
        for (int px = 0; px < static_cast<int>(H / 15); ++px)
            if (image.pixelColor(px, py) == ui::qb(12)) ++discs;
    EXPECT_EQ(discs, 0);
}

// ---- Search hits and standards paging.

TEST_F(QcReviewTest, ClicksDuringATrendPassAreRefused) {
    shared().StandardReflectance = redCurve(60);
    qc* w = open();
    std::vector<std::pair<int, Curve>> all;
    for (int s = 1; s <= engine::ScratchListSlots; ++s) all.push_back({s, redCurve(50 + s % 10, s % 7)});
    fill(all);
    const int refusedBefore = w->busyState().refusedClicks();
    // Clicked while the pass lets events through: the page button and "+" change nothing.
    ui::atNextPump([w] {
        click(&w->Label11[3]);
        click(&w->Command3[0]);
    });
    click(&w->Command3[2]);
    QApplication::processEvents();
    EXPECT_EQ(w->BatchPage, 0);
    EXPECT_EQ(text(w->Label7[16]), "20");
    EXPECT_EQ(w->busyState().refusedClicks(), refusedBefore + 2);
    // After the pass they act again.
    click(&w->Label11[3]);
    EXPECT_EQ(w->BatchPage, 3);
}

TEST_F(QcReviewTest, TheHitStepperWrapsBothWaysAndLoadsEachHitsStandard) {
    standards({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
    qc* w = open();
    // No hits: nothing happens.
    click(&w->Command4[1]);
    EXPECT_EQ(text(w->Label7[18]), "");
    w->SearchHits[0] = 3;
    w->SearchHitsYear = w->QcYear;  // hits of the year shown
    w->SearchHits[1] = 2;
    w->SearchHits[2] = 5;
    w->SearchHits[3] = 11;
    putText(w->Label7[17], "400");  // a progress figure, not the total
    putText(w->Label7[18], "3");
    const struct {
        int button;
        const char* current;
        const char* record;
        const char* name;
    } steps[] = {{1, "1", "2", "b"}, {1, "2", "5", "e"}, {0, "1", "2", "b"}, {0, "3", "11", "k"}, {1, "1", "2", "b"}};
    // While Search runs the stepper does nothing.
    w->SearchRunning = true;
    click(&w->Command4[1]);
    EXPECT_EQ(text(w->Label7[18]), "3");
    w->SearchRunning = false;
    for (const auto& s : steps) {
        click(&w->Command4[s.button]);
        EXPECT_EQ(text(w->Label7[18]), s.current);
        EXPECT_EQ(text(w->Label7[12]), s.record);
        EXPECT_EQ(w->StandardRecordNo, std::stoi(s.record));
        EXPECT_EQ(w->Text1[0].text().toStdString(), s.name);
        EXPECT_EQ(w->PlotMode, 0);
    }
}

TEST_F(QcReviewTest, TheStandardsPageNeverGoesAboveTheCountOrBelow12) {
    std::vector<std::string> names;
    for (int k = 1; k <= 30; ++k) names.push_back("s" + std::to_string(k));
    standards(names);
    qc* w = open();
    EXPECT_EQ(text(w->Label12[0]), "30");
    click(&w->Command5[0]);
    EXPECT_EQ(text(w->Label12[0]), "30") << "+ on the newest page shows it again";
    click(&w->Command5[1]);
    EXPECT_EQ(text(w->Label12[0]), "18");
    click(&w->Command5[0]);
    EXPECT_EQ(text(w->Label12[0]), "30");
    int32_t top = 20;
    w->psppp(top);
    EXPECT_EQ(text(w->Label12[0]), "20");
    click(&w->Command5[1]);
    EXPECT_EQ(text(w->Label12[0]), "12");
    EXPECT_EQ(text(w->Label13[0]), "s12");
    click(&w->Command5[1]);
    EXPECT_EQ(text(w->Label12[0]), "12");
    click(&w->Command5[2]);
    EXPECT_EQ(text(w->Label12[0]), "30");
}

TEST_F(QcReviewTest, FewerThan12StandardsShowTheNewestPage) {
    standards({"a", "b", "c", "d", "e"});
    qc* w = open();
    for (int button : {0, 1}) {
        click(&w->Command5[button]);
        EXPECT_EQ(text(w->Label12[0]), "5");
        EXPECT_EQ(text(w->Label13[0]), "e");
    }
}

}  // namespace
}  // namespace tinctor::qc::test
