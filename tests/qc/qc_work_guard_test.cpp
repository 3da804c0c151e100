// The quality-control window keeps what the colourist measured until Save files it or "Cls"
// drops it: End and the frame close are refused while it holds a measurement not filed, the
// search-hit stepper does not load over it, search hits go with the year they were found in,
// and a job's standard taken from the main window is never replaced by the first Measure.
// Measured end to end through the stand-in measuring program.
#include <QApplication>
#include <cstdlib>

#include "tests/qc/qc_fixture.h"
#include "ui/refusal.h"
#include "tests/support/measuring_standin.h"

namespace tinctor::qc::test {
namespace {

using testing::click;
using testing::le16;
using testing::le32;

class QcGuardTest : public QcWithStandinTest {
protected:
    void measure(qc* w, const Curve& curve) {
        queueMeasurement(curve);
        measureWith(w->Command2[3], w->Measurement);
        ASSERT_EQ(w->Measurement->state(), colour::MeasureState::Answered);
    }
    qc* openNamed(const char* name) {
        qc* w = open();
        w->MeasurementOptions.timeLimitSeconds = 20;
        w->Text1[0].setText(name);
        w->Text1_LostFocus(0);
        return w;
    }
    // Standards of `year` filed as records 1, 2, ... without batches.
    static void fileStandards(int16_t year, const std::vector<const char*>& names) {
        for (const char* filedName : names) {
            engine::ScratchLinkTable none;
            for (long k = 1; k <= 1000; ++k) none[k] = 0;
            int32_t count = 0;
            ASSERT_EQ(engine::fileQcStandard(year, 1, {filedName, "", {}}, redCurve(72), true, none, count),
                      engine::QcFileOutcome::Filed);
        }
    }
};

const Curve guardStandard = redCurve(70), guardBatch1 = redCurve(66, 4), guardBatch2 = redCurve(64, 6);

TEST_F(QcGuardTest, EndAndTheFrameCloseAreRefusedWhileMeasurementsAreUnfiledUntilSaveOrClsEndsThem) {
    struct Case {
        const char* what;
        int ending;  // Command1: 1 Save, 4 Cls
    };
    // Opened from the main window, which minimised itself: a refused End leaves it so.
    ui::Form main("MPPPM", ui::FormLook{});
    ui::registerForm("MPPPM", [&]() -> ui::Form* { return &main; });
    shared().QcCaller = 1;
    for (const Case& c : {Case{"Save", 1}, Case{"Cls", 4}}) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"qc2026.aaa", "qc2026.r41"}) fs::remove(qcFile(name));
        main.show();
        main.showMinimized();
        qc* w = openNamed("Red 7");
        measure(w, guardStandard);
        measure(w, guardBatch1);
        measure(w, guardBatch2);
        const auto scratch = bytes("qc0000.r41");
        const std::string firstRow = text(w->Label8[0]), secondRow = text(w->Label8[1]);
        ASSERT_NE(secondRow, "");
        const QColor endColour = back(w->Command1[0]);
        ASSERT_NE(endColour, ui::qb(ui::RefusalColour)) << "a refusal on End must be seen";

        click(&w->Command1[0]);
        EXPECT_TRUE(w->isVisible()) << "End is refused";
        EXPECT_EQ(back(w->Command1[0]), ui::qb(ui::RefusalColour));
        if (const char* dir = std::getenv("TINCTOR_SCREENSHOT_DIR"); dir && c.ending == 1)
            w->grab().save(QString::fromStdString((fs::path(dir) / "qc_end_refused.png").string()));
        w->close();
        QApplication::processEvents();
        EXPECT_TRUE(w->isVisible()) << "the frame close is refused the same way";
        EXPECT_TRUE(main.isMinimized()) << "nothing of End ran";
        EXPECT_EQ(text(w->Text1[0]), "Red 7");
        for (int i = 1; i <= 31; ++i) ASSERT_FLOAT_EQ(w->QcStandardCurve[i], guardStandard[i]) << i;
        EXPECT_EQ(bytes("qc0000.r41"), scratch) << "the listed batches stay";
        EXPECT_EQ(text(w->Label8[0]), firstRow);
        EXPECT_EQ(text(w->Label8[1]), secondRow);
        EXPECT_FALSE(fs::exists(qcFile("qc2026.aaa")));

        click(&w->Command1[c.ending]);
        EXPECT_EQ(back(w->Command1[0]), endColour) << "the refusal goes with its cause";
        if (c.ending == 1) {
            const auto standards = bytes("qc2026.aaa");
            ASSERT_EQ(standards.size(), 432u);
            EXPECT_EQ(le16(standards, 230), 2) << "both batches filed";
            EXPECT_EQ(bytes("qc2026.r41").size(), 2u * 138);
        }
        click(&w->Command1[0]);
        EXPECT_FALSE(w->isVisible()) << "nothing unfiled: End closes";
        EXPECT_FALSE(main.isMinimized()) << "and brings the main window back";
    }
    main.hide();
}

TEST_F(QcGuardTest, TheHitStepperDoesNotLoadOverAnUnfiledBatch) {
    ASSERT_NO_FATAL_FAILURE(fileStandards(2026, {"Navy"}));
    qc* w = open();
    w->MeasurementOptions.timeLimitSeconds = 20;
    click(&w->Label12[0]);
    ASSERT_EQ(text(w->Text1[0]), "Navy");
    measure(w, guardBatch1);
    click(&w->Command1[3]);  // Search: the one hit is Navy itself
    ASSERT_EQ(text(w->Label7[17]), "1");
    const auto scratch = bytes("qc0000.r41");
    ASSERT_EQ(le16(scratch, 4), static_cast<int16_t>(std::nearbyint(guardBatch1[3] * 100)));
    const std::string row = text(w->Label8[0]);

    click(&w->Command4[1]);
    EXPECT_EQ(back(w->Command4[1]), ui::qb(ui::RefusalColour));
    EXPECT_EQ(bytes("qc0000.r41"), scratch) << "the batch stays listed";
    EXPECT_EQ(text(w->Label8[0]), row);

    click(&w->Command1[1]);
    EXPECT_EQ(back(w->Command1[1]), ui::qb(7)) << "filed";
    const auto batches = bytes("qc2026.r41");
    ASSERT_EQ(batches.size(), 138u) << "Save filed the batch into Navy's chain";
    EXPECT_EQ(le16(batches, 4), static_cast<int16_t>(std::nearbyint(guardBatch1[3] * 100)));
    EXPECT_EQ(le16(bytes("qc2026.aaa"), 230), 1);
    EXPECT_NE(back(w->Command4[1]), ui::qb(ui::RefusalColour)) << "the cause is gone";
}

TEST_F(QcGuardTest, SearchHitsGoWithTheYearTheyWereFoundIn) {
    ASSERT_NO_FATAL_FAILURE(fileStandards(2026, {"Navy"}));
    ASSERT_NO_FATAL_FAILURE(fileStandards(2025, {"Olive"}));
    qc* w = open();
    w->Text1[0].setText("Navy");
    click(&w->Command1[3]);
    ASSERT_EQ(text(w->Label7[17]), "1");
    ASSERT_EQ(text(w->Label7[18]), "1");

    click(&w->Label15[4]);  // last year
    ASSERT_EQ(w->QcYear, 2025);
    EXPECT_EQ(text(w->Label7[17]), "") << "the hits named 2026's records";
    click(&w->Command4[1]);
    EXPECT_NE(text(w->Text1[0]), "Olive") << "never last year's standard of the same record number";
    EXPECT_NE(w->StandardRecordNo, 1);
    click(&w->Label15[5]);
    click(&w->Command4[1]);
    EXPECT_NE(w->StandardRecordNo, 1) << "the hits went with the year; nothing to step to";

    // A search in last year steps through last year's standards.
    click(&w->Label15[4]);
    w->Text1[0].setText("Olive");
    click(&w->Command1[3]);
    click(&w->Command4[1]);
    EXPECT_EQ(text(w->Text1[0]), "Olive");
    EXPECT_EQ(w->StandardRecordNo, 1);
    EXPECT_EQ(w->QcYear, 2025);
}

TEST_F(QcGuardTest, TheFirstMeasureOnAJobWithoutABatchIsABatchAgainstTheJobsStandard) {
    shared().StandardReflectance = guardStandard;  // a reloaded job: its standard, no dyeing yet
    qc* w = openNamed("Job 12");
    EXPECT_EQ(w->MeasureStandard, 0);
    EXPECT_EQ(back(w->Label7[10]), ui::qb(8)) << "\"Standard\" is not pre-selected";
    EXPECT_EQ(back(w->Label2[0]), ui::qb(9)) << "the first batch row is";
    measure(w, guardBatch1);
    for (int i = 1; i <= 31; ++i) ASSERT_FLOAT_EQ(w->QcStandardCurve[i], guardStandard[i]) << i;
    const auto scratch = bytes("qc0000.r41");
    EXPECT_EQ(le16(scratch, 4), static_cast<int16_t>(std::nearbyint(guardBatch1[3] * 100)));
    EXPECT_EQ(text(w->Label7[36]), "eee");
    EXPECT_EQ(w->BatchRow, 1);
    // Graded against the job's standard.
    double s[3], b[3];
    lab(guardStandard, s);
    lab(guardBatch1, b);
    EXPECT_NEAR(std::stod(text(w->Label8[0])), cmc21(s, b), 0.006);
    // "Standard" clicked: the next measurement is a standard, by choice and with its sign; over
    // the batch not filed Measure is refused (the batch would be filed against the new standard)
    // until the batch list's "Cls" drops the batch.
    click(&w->Label7[10]);
    EXPECT_EQ(back(w->Label7[10]), ui::qb(12));
    click(&w->Command2[3]);
    EXPECT_TRUE(ui::showsRefusalLook(w->Command2[3]));
    ASSERT_TRUE(w->Measurement);
    EXPECT_FALSE(w->Measurement->waiting()) << "nothing measured";
    for (int i = 1; i <= 31; ++i) ASSERT_FLOAT_EQ(w->QcStandardCurve[i], guardStandard[i]) << i;
    click(&w->Command1[5]);
    EXPECT_FALSE(ui::showsRefusalLook(w->Command2[3]));
    measure(w, guardBatch2);
    EXPECT_FLOAT_EQ(w->QcStandardCurve[3], guardBatch2[3]);
    ui::windows().refusals.clear();
}

TEST_F(QcGuardTest, AfterSaveTheCountBoxShowsTheFiledCountAndEmptyRowsKeepNoVerdictColour) {
    qc* w = openNamed("Red 9");
    putText(w->Text1[7], "0.1");  // every batch fails: red rows
    w->Text1_LostFocus(7);
    measure(w, guardStandard);
    measure(w, guardBatch1);
    measure(w, guardBatch2);
    ASSERT_EQ(fore(w->Label8[1]), ui::qb(12));
    click(&w->Command1[1]);
    ASSERT_EQ(back(w->Command1[1]), ui::qb(7)) << "filed";
    EXPECT_EQ(le16(bytes("qc2026.aaa"), 230), 2);
    EXPECT_EQ(text(w->Label7[0]), "2") << "the count just filed";
    EXPECT_EQ(text(w->Label16[5]), "2") << "the year's batch records";
    for (int r = 0; r <= 15; ++r) {
        EXPECT_EQ(text(w->Label8[r]), "") << r;
        EXPECT_EQ(fore(w->Label8[r]), ui::qb(15)) << "no earlier verdict on an empty row " << r;
    }
    // Picked again: its two rows red, the others without a verdict colour.
    click(&w->Label12[0]);
    EXPECT_EQ(text(w->Label7[0]), "2");
    EXPECT_EQ(fore(w->Label8[1]), ui::qb(12));
    EXPECT_EQ(fore(w->Label8[2]), ui::qb(15));
}

// The name of a standard filed in the year shown, typed over a standard whose texts were typed
// and not filed, would load that standard over them: refused on the name box, which shows the
// name before, and every text typed stays.
TEST_F(QcGuardTest, ANameFiledInTheYearShownDoesNotLoadItsStandardOverTextsTyped) {
    fileStandards(2025, {"Job 30", "Job 29"});
    shared().StandardReflectance = guardStandard;
    qc* w = openNamed("Job 31");
    w->Text1_GotFocus(1);
    w->Text1[1].setText("cotton");
    w->Text1_LostFocus(1);
    ASSERT_EQ(text(w->Label15[4]), "2025");
    click(&w->Label15[4]);
    w->Text1_GotFocus(0);
    w->Text1[0].setText("Job 30");
    w->Text1_LostFocus(0);
    ui::recheckRefusals();
    EXPECT_EQ(w->Text1[1].text().toStdString(), "cotton") << "the kind typed";
    EXPECT_TRUE(ui::showsRefusalLook(w->Text1[0]));
    EXPECT_NE(w->Text1[0].text().toStdString(), "Job 30");
    for (int i = 1; i <= 31; ++i) ASSERT_FLOAT_EQ(w->QcStandardCurve[i], guardStandard[i]) << i;
    ui::windows().refusals.clear();
}

}  // namespace
}  // namespace tinctor::qc::test
