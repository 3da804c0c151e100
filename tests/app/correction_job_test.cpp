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
#include "engine/qc/qc_job_record.h"
#include "platform/format_pattern.h"
#include "tests/mainwindow/workflow_fixture.h"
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
using engine::shared;

constexpr int StandardButton = 7, SampleButton = 5, CorrectionButton = 3, ClearButton = 20;

struct Row {
    const char* name;
    float amount;
};
const std::vector<Row>& firstRecipe() {
    static const std::vector<Row> r = {{"Golden Yellow GR", 1.2f}, {"Red 3B", 0.35f}, {"Blue BR", 0.08f}};
    return r;
}
const std::vector<Row>& secondRecipe() {
    static const std::vector<Row> r = {{"Lemon Yellow 4G", 1.1f}, {"Rubine 5B", 0.25f}, {"Turquoise G", 0.3f}};
    return r;
}

class CorrectionJob : public RecipeWorkflow {
protected:
    void SetUp() override {
        RecipeWorkflow::SetUp();
        if (IsSkipped()) return;
        correction::registerCorrectionWindows();
        std::filesystem::create_directories(engine::qcJobRecordPath().parent_path());
    }
    void TearDown() override {
        correction::releaseCorrectionWindows();
        RecipeWorkflow::TearDown();
    }

    // Substrate + strength x the recipe over the levels the correction window picks, as reflectance.
    Curve mixOf(const std::vector<Row>& rows, double strength) {
        auto& s = shared();
        const auto saved = s;
        for (int r = 1; r <= 9; ++r) {
            s.RecipeDyeNames[r] = r <= int(rows.size()) ? rows[size_t(r - 1)].name : "";
            s.RecipeConcentrations[r] = r <= int(rows.size()) ? rows[size_t(r - 1)].amount : 0.0f;
        }
        for (int i = 1; i <= 31; ++i) s.StandardReflectance[i] = s.BatchReflectance[i] = 50.0f;
        engine::BuildKsMatrix();
        Curve ks, reflectance;
        for (int i = 1; i <= 31; ++i) {
            double k = s.SubstrateKs[i];
            for (int r = 1; r <= int(rows.size()); ++r)
                k += strength * rows[size_t(r - 1)].amount / s.RecipeLevelConcentrations[r] * s.UnitKsMatrix[31 * r + i];
            ks[i] = static_cast<float>(k);
        }
        engine::predictedReflectance(ks, reflectance);
        s = saved;
        return reflectance;
    }
    void typeRows(const std::vector<Row>& rows) {
        const auto& s = shared();
        if (colour::isPresent(s.StandardReflectance) && colour::isPresent(s.BatchReflectance) && w->WorkingMode == 0)
            testing::click(&w->Label1[20]);  // adjust
        for (int r = 1; r <= 9; ++r) {
            const bool used = r <= int(rows.size());
            type(6 + r, used ? rows[size_t(r - 1)].name : "");
            type(15 + r, used ? platform::formatPattern(rows[size_t(r - 1)].amount, "##0.0####") : "");
        }
    }
    // A job: its standard measured, its recipe typed, a dyeing that came out 10 % weak measured.
    void dyedJob(const std::vector<Row>& rows) {
        measure(StandardButton, mixOf(rows, 1.0));
        typeRows(rows);
        measure(SampleButton, mixOf(rows, 0.9));
        ASSERT_TRUE(colour::isPresent(shared().BatchReflectance));
    }
    KSSKSS& openCorrection() {
        w->noteActivated();
        testing::click(&w->Command1[CorrectionButton]);
        KSSKSS* k = correction::correctionWindow();
        EXPECT_TRUE(k->isVisible());
        return *k;
    }
    CIERRR& openTable(KSSKSS& k) {
        testing::click(&k.Command1[35]);
        CIERRR* t = correction::recordTableWindow();
        EXPECT_TRUE(t->isVisible());
        return *t;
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
    dyedJob(firstRecipe());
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
    EXPECT_TRUE(k.windowTitle().contains("row 1")) << k.windowTitle().toStdString();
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
    dyedJob(firstRecipe());
    KSSKSS& k = openCorrection();
    testing::click(&k.Command1[1]);  // "+" on row 1, not confirmed
    ui::jobChanged();                // the main window puts another job on the screen
    typeRows(secondRecipe());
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
    dyedJob(firstRecipe());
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
    dyedJob(firstRecipe());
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
    dyedJob(firstRecipe());
    KSSKSS& k = openCorrection();
    testing::click(&k.Label13[4]);  // step 0.1
    testing::click(&k.Label2[17]);  // observer 2
    testing::click(&k.Label11[1]);  // material 2
    ASSERT_FALSE(k.holdsUnfiledWork());
    ui::jobChanged();
    dyedJob(secondRecipe());
    KSSKSS& again = openCorrection();
    ASSERT_EQ(&again, &k);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(textOf(k.Text1[r - 1]), secondRecipe()[size_t(r - 1)].name) << r;
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(numberOf(k.Text1[r + 8]), std::stod(platform::formatPattern(secondRecipe()[size_t(r - 1)].amount, "##0.0####"))) << r;
    EXPECT_FLOAT_EQ(k.m.CorrectionStep, 0.01f);
    EXPECT_EQ(ui::backColour(&k.Label2[16]), ui::qb(9)) << "observer 10 lit";
    EXPECT_EQ(ui::backColour(&k.Label2[17]), ui::qb(0));
    EXPECT_EQ(ui::backColour(&k.Label11[0]), ui::qb(9)) << "material 1 lit";
    EXPECT_FALSE(k.holdsUnfiledWork()) << k.workToFile().firstDifference(k.workOnFile());
    // Its confirm now serves the second job.
    testing::click(&k.Command1[1]);
    testing::click(&k.Command1[23]);
    EXPECT_FALSE(k.isVisible());
    EXPECT_EQ(textOf(w->Text1[7]), secondRecipe()[0].name);
}

// Over a dyed job the confirm changes a dyed amount only where the user typed it in the used
// rows: a row cleared in the window keeps what was dyed, a corrected row keeps its dyed amount.
TEST_F(CorrectionJob, OverADyedJobOnlyTypedUsedRowsChangeWhatWasDyed) {
    dyedJob(firstRecipe());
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
    EXPECT_EQ(textOf(w->Text1[7]), firstRecipe()[0].name);
    EXPECT_DOUBLE_EQ(numberOf(w->Text1[16]), 1.25);
    EXPECT_EQ(textOf(w->Text1[8]), firstRecipe()[1].name);
    EXPECT_EQ(textOf(w->Text1[17]), dyedRed);
    EXPECT_EQ(textOf(w->Label8[1]), "");   // nothing added to the cleared row
    EXPECT_EQ(textOf(w->Label8[37]), "");
    EXPECT_EQ(textOf(w->Text1[9]), firstRecipe()[2].name);
    EXPECT_EQ(textOf(w->Text1[18]), dyedBlue);
    EXPECT_NE(textOf(w->Label8[38]), "");
}

// The window's figures are its own: observer 2 chosen there, another window leaving A and
// 10 degrees in force, a take shown by the window gives the standard's CIELAB under D65 and
// 2 degrees, as the CIE tables give it.
TEST_F(CorrectionJob, ItsFiguresAreComputedUnderItsOwnObserverWhateverAnotherWindowLeft) {
    dyedJob(firstRecipe());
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
