// The correction window and its record table work on the job they were opened for, through the
// real main window: an unconfirmed correction holds the job (CLS frees it), a confirm or a take
// over another job is refused and hands nothing over, a window opened again for another job
// while it holds no work starts afresh, a dyed curve with missing points is not taken, what was
// dyed changes only where the user typed it, and the window's figures are computed under its
// own illuminant and observer whatever another window left in force.
#include <QString>

#include "colour/caption_table.h"
#include "colour/colorimetry.h"
#include "correction/correction_window.h"
#include "correction/record_table.h"
#include "correction/record_table_layout.h"
#include "correction/refusal_reasons.h"
#include "platform/format_pattern.h"
#include "tests/app/correction_workflow_fixture.h"
#include "tests/support/cie_reference.h"
#include "ui/colour_settings.h"
#include "ui/job_identity.h"
#include "ui/palette.h"
#include "ui/refusal.h"
#include "ui/windows.h"

namespace tinctor::mainwindow::test::correction_job {
namespace {

using correction::CIERRR;
using correction::KSSKSS;
using correction_workflow::jobOne;
using correction_workflow::jobTwo;
using engine::shared;

constexpr int ClearButton = 20;

class CorrectionJob : public correction_workflow::CorrectionWorkflow {
protected:
    // Opened as from the main window just activated.
    KSSKSS& openCorrection() {
        w->noteActivated();
        return CorrectionWorkflow::openCorrection();
    }
    static bool titleSays(const QWidget& window, int text) {
        return window.windowTitle().contains(QString::fromStdString(colour::captionText(text)));
    }
    std::vector<std::string> gridRows() const {
        std::vector<std::string> rows;
        for (int r = 1; r <= 9; ++r)
            rows.push_back(textOf(w->Text1[6 + r]) + " | " + textOf(w->Text1[15 + r]) + " | " + textOf(w->Label8[35 + r]));
        return rows;
    }
};

// A "+" not confirmed is work for the job: the main window's job routes are refused while it is
// held, END shows its refusal (magenta at rest, so inverted) with the title naming what keeps
// the window; CLS drops it and END closes.
TEST_F(CorrectionJob, AnUnconfirmedCorrectionHoldsTheJobUntilCLSDropsIt) {
    enterJob(jobOne());
    KSSKSS& k = openCorrection();
    EXPECT_FALSE(k.holdsUnfiledWork()) << k.workToFile().firstDifference(k.workOnFile());
    testing::click(&k.Command1[1]);  // "+" on row 1
    ASSERT_TRUE(k.holdsUnfiledWork());
    const std::vector<ui::Form*> holding = ui::formsHoldingWorkForTheJob();
    EXPECT_EQ(holding, std::vector<ui::Form*>{&k});
    EXPECT_TRUE(ui::refusedWhileToolsHoldTheJob(w->Command1[ClearButton]));
    const QColor atRest = ui::backColour(&k.Command1[0]);
    ASSERT_EQ(atRest, ui::qb(ui::RefusalColour));  // END is magenta at rest
    testing::click(&k.Command1[0]);  // END
    EXPECT_TRUE(k.isVisible());
    EXPECT_TRUE(ui::showsRefusalLook(k.Command1[0]));
    EXPECT_NE(ui::backColour(&k.Command1[0]), atRest);  // the refusal changes what END shows
    EXPECT_TRUE(titleSays(k, ui::HeldText));
    // The row named in the language in use ("of row 1", "列 1").
    EXPECT_TRUE(k.windowTitle().contains(QString::fromStdString(colour::captionText(tinctor::correction::word::OfRow) + " 1")))
        << k.windowTitle().toStdString();
    k.close();  // the frame close passes the same guard
    EXPECT_TRUE(k.isVisible());
    testing::click(&k.Command1[22]);  // CLS
    EXPECT_FALSE(k.holdsUnfiledWork()) << k.workToFile().firstDifference(k.workOnFile());
    EXPECT_TRUE(ui::formsHoldingWorkForTheJob().empty());
    EXPECT_EQ(ui::backColour(&k.Command1[0]), atRest);
    EXPECT_FALSE(titleSays(k, ui::HeldText));
    testing::click(&k.Command1[0]);
    EXPECT_FALSE(k.isVisible());
}

// The job on display changed under the window (the main window cleared it and the next job's
// recipe was typed): the window's confirm is refused, its title says why, and the next job's
// grid keeps its own recipe.
TEST_F(CorrectionJob, AConfirmOverAnotherJobIsRefusedAndTheNextJobKeepsItsGrid) {
    enterJob(jobOne());
    KSSKSS& k = openCorrection();
    testing::click(&k.Command1[1]);  // "+" on row 1, not confirmed
    ui::jobChanged();                // the main window puts another job on the screen
    typeRecipe(jobTwo());
    const std::vector<std::string> nextJob = gridRows();
    const int sentBefore = shared().SharedFlags[1];
    testing::click(&k.Command1[23]);  // confirm
    EXPECT_TRUE(k.isVisible());
    EXPECT_TRUE(ui::showsRefusalLook(k.Command1[23]));
    EXPECT_TRUE(titleSays(k, ui::HeldForAnotherJobText)) << k.windowTitle().toStdString();
    EXPECT_EQ(gridRows(), nextJob);
    EXPECT_EQ(shared().SharedFlags[1], sentBefore);
    testing::click(&k.Label2[98]);  // the area around confirm: the same confirm
    EXPECT_EQ(gridRows(), nextJob);
}

// The record table filled for one job takes nothing back once another job is on display.
TEST_F(CorrectionJob, TheRecordTablesTakeOverAnotherJobIsRefused) {
    enterJob(jobOne());
    KSSKSS& k = openCorrection();
    CIERRR& t = openTable(k);
    const Curve standard = shared().StandardReflectance;
    ui::jobChanged();
    testing::click(&t.Command1[6]);  // 取
    EXPECT_TRUE(t.isVisible());
    EXPECT_TRUE(ui::showsRefusalLook(t.Command1[6]));
    EXPECT_EQ(shared().RecordTableState, 1);
    EXPECT_EQ(shared().StandardReflectance, standard);
}

// A dyed curve of one point is no curve: the take is refused where it is made, the dyed sample
// of the job stays, and nothing is computed from the curve.
TEST_F(CorrectionJob, ATakeOfADyedCurveWithMissingPointsIsRefused) {
    enterJob(jobOne());
    KSSKSS& k = openCorrection();
    CIERRR& t = openTable(k);
    const Curve sample = shared().BatchReflectance;
    const int64_t evaluations = k.m.Evaluations;
    for (int j = 1; j <= 31; ++j)
        if (j != 3) t.Text1[correction::gridBox(2, j)].setText("");
    testing::click(&t.Command1[6]);
    EXPECT_TRUE(t.isVisible());
    EXPECT_TRUE(ui::showsRefusalLook(t.Command1[6]));
    EXPECT_EQ(shared().RecordTableState, 1);
    EXPECT_EQ(shared().BatchReflectance, sample);
    EXPECT_EQ(k.m.Evaluations, evaluations);
    // The whole curve typed back: taken.
    for (int j = 1; j <= 31; ++j)
        t.Text1[correction::gridBox(2, j)].setText(QString::fromStdString(platform::formatPattern(sample[j], "##0.00")));
    testing::click(&t.Command1[6]);
    EXPECT_FALSE(t.isVisible());
    EXPECT_EQ(shared().RecordTableState, 2);
}

// Left open with no work for the first job, the window shown again by "Adjust" for the second
// job starts as at a first opening: the second job's dyes, its own step, observer and material.
TEST_F(CorrectionJob, OpenedAgainForAnotherJobWithoutWorkItStartsAfresh) {
    enterJob(jobOne());
    KSSKSS& k = openCorrection();
    testing::click(&k.Label13[4]);  // step 0.1
    testing::click(&k.Label2[17]);  // observer 2
    testing::click(&k.Label11[1]);  // material 2
    ASSERT_FALSE(k.holdsUnfiledWork());
    ui::jobChanged();
    enterJob(jobTwo());
    KSSKSS& again = openCorrection();
    ASSERT_EQ(&again, &k);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(textOf(k.Text1[r - 1]), jobTwo()[size_t(r - 1)].name) << r;
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(numberOf(k.Text1[r + 8]), std::stod(platform::formatPattern(jobTwo()[size_t(r - 1)].amount, "##0.0####"))) << r;
    EXPECT_FLOAT_EQ(k.m.CorrectionStep, 0.01f);
    EXPECT_EQ(ui::backColour(&k.Label2[16]), ui::qb(9)) << "observer 10 lit";
    EXPECT_EQ(ui::backColour(&k.Label2[17]), ui::qb(0));
    EXPECT_EQ(ui::backColour(&k.Label11[0]), ui::qb(9)) << "material 1 lit";
    EXPECT_FALSE(k.holdsUnfiledWork()) << k.workToFile().firstDifference(k.workOnFile());
    // Its confirm now serves the second job.
    testing::click(&k.Command1[1]);
    testing::click(&k.Command1[23]);
    EXPECT_FALSE(k.isVisible());
    EXPECT_EQ(textOf(w->Text1[7]), jobTwo()[0].name);
}

// Over a dyed job the confirm changes a dyed amount only where the user typed it in the used
// rows: a row cleared in the window keeps what was dyed, a corrected row keeps its dyed amount.
TEST_F(CorrectionJob, OverADyedJobOnlyTypedUsedRowsChangeWhatWasDyed) {
    enterJob(jobOne());
    const std::string dyedRed = textOf(w->Text1[17]), dyedBlue = textOf(w->Text1[18]);
    KSSKSS& k = openCorrection();
    ui::EntryBox& used1 = k.Text1[9];
    used1.onGotFocus();
    used1.setText("1.25");
    used1.onLostFocus();           // typed: what was dyed, corrected by the user
    testing::click(&k.Label2[0]);  // 清除
    testing::click(&k.Label12[1]); // row 2 cleared in the window
    testing::click(&k.Label13[4]); // step 0.1
    testing::click(&k.Command1[3]);// "+" on row 3
    testing::click(&k.Command1[23]);
    ASSERT_FALSE(k.isVisible()) << k.windowTitle().toStdString();
    EXPECT_EQ(textOf(w->Text1[7]), jobOne()[0].name);
    EXPECT_DOUBLE_EQ(numberOf(w->Text1[16]), 1.25);
    EXPECT_EQ(textOf(w->Text1[8]), jobOne()[1].name);
    EXPECT_EQ(textOf(w->Text1[17]), dyedRed);
    EXPECT_EQ(textOf(w->Label8[1]), "");   // nothing added to the cleared row
    EXPECT_EQ(textOf(w->Label8[37]), "");
    EXPECT_EQ(textOf(w->Text1[9]), jobOne()[2].name);
    EXPECT_EQ(textOf(w->Text1[18]), dyedBlue);
    EXPECT_NE(textOf(w->Label8[38]), "");
}

// The window's figures are its own: observer 2 chosen there, another window leaving A and
// 10 degrees in force, a take shown by the window gives the standard's CIELAB under D65 and
// 2 degrees, as the CIE tables give it.
TEST_F(CorrectionJob, ItsFiguresAreComputedUnderItsOwnObserverWhateverAnotherWindowLeft) {
    enterJob(jobOne());
    KSSKSS& k = openCorrection();
    testing::click(&k.Label2[17]);  // observer 2
    // Another window computes under its own settings and leaves them in force.
    ui::applyColourSettings(ui::OwnColourSettings{static_cast<int16_t>(colour::IlluminantA), colour::Observer10, 2});
    CIERRR& t = openTable(k);
    testing::click(&t.Command1[6]);  // 取: the window shows the taken grid at its activation
    ui::windows().lastActive = nullptr;
    k.noteActivated();
    const auto reference = testing::cieReferenceColour(shared().StandardReflectance, colour::IlluminantD65, colour::Observer2);
    ASSERT_TRUE(reference);
    EXPECT_NEAR(numberOf(k.Label2[34]), reference->L, 0.006);
    EXPECT_NEAR(numberOf(k.Label2[35]), reference->a, 0.006);
    EXPECT_NEAR(numberOf(k.Label2[36]), reference->b, 0.006);
    const auto tenDegrees = testing::cieReferenceColour(shared().StandardReflectance, colour::IlluminantD65, colour::Observer10);
    ASSERT_TRUE(tenDegrees);
    EXPECT_GT(std::fabs(tenDegrees->L - reference->L) + std::fabs(tenDegrees->a - reference->a), 0.02);
}

}  // namespace
}  // namespace tinctor::mainwindow::test::correction_job
