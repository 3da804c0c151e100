// The job sheet: bookmarked jobs of the job archive, one sheet each on one page. The jobs are
// written through the archive routines into a fresh data root with the demo material and the
// weighting table built from the CIE tables; the sheets are read from the operations noted on
// the picture (texts and their places, the diagram's circles) and from the labels.
#include <QImage>
#include <QProcess>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "colour/colorimetry.h"
#include "engine/dyes/dye_file_generation.h"
#include "engine/jobs/job_archive.h"
#include "engine/jobs/job_sheet.h"
#include "engine/dyes/ks_model.h"
#include "engine/recipes/named_dye_set_solver.h"
#include "engine/recipes/sample_evaluation.h"
#include "engine/state/search_control.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "library/recipe_sheet_window.h"
#include "library/registration.h"
#include "platform/format_pattern.h"
#include "platform/host_path.h"
#include "tests/support/command_output.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "tests/support/weighting_table.h"
#include "tests/support/window_modules.h"
#include "tools/lib/data_install.h"
#include "tools/lib/demo_material.h"
#include "ui/caption_loader.h"
#include "ui/palette.h"
#include "ui/windows.h"

namespace tinctor::library {
namespace {

namespace fs = std::filesystem;
using engine::shared;
using ui::DrawKind;

std::string text(const QWidget& w) { return ui::caption(&w).toStdString(); }

const char* const Month = "2611";
const char* const jobDyes[3] = {"Golden Yellow GR", "Red 3B", "Blue BR"};

colour::Curve rising(float from, float step) {
    colour::Curve c;
    for (int i = 1; i <= 31; ++i) c[i] = from + step * static_cast<float>(i);
    return c;
}

class JobSheetTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        testing::resetWindowModules();
        engine::jobArchive().reset();
        if (!testing::installWeightingTable()) GTEST_SKIP() << "no CIE tables";
        auto& s = shared();
        s.DataRoot = "D:\\ZQ18VRL";
        s.SubstrateRecord = 1;
        s.ArchiveBook.setText("A");
        s.ArchiveBookSaved.setText("A");
        s.SelectedIlluminant = colour::IlluminantD65;
        platform::makeFolders("D:\\ZQ18VRL\\zqKS");
        platform::makeFolders("D:\\ZQ18VRL\\yun");
        std::ifstream in(tools::demoMaterialSource(testing::sourceDataDir()));
        std::stringstream demoText;
        demoText << in.rdbuf();
        ASSERT_NE(tools::writeDemoMaterial(tools::parseDemoMaterial(demoText.str()), 1), tools::InstallResult::Failed);
        tools::installCaptions(testing::sourceDataDir());
        ui::chooseLanguage(1);
        colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
        colour::colorimetry().CurrentObserver = colour::Observer10;
        ASSERT_TRUE(colour::loadWeightingTables());
        registerLibraryWindow();
        s.ListRequest.clear();
        s.ListRequest.setChars(99, 2, "BB");
        s.ListProfileIndex = 1;
        ASSERT_TRUE(ui::showForm("LIST9"));
        w = recipeSheetWindow();
        w->noteActivated();
        w->pictureRecord = &picture;
        w->printerRecord = &paper;
        // Field 2 (colour number) at (200, 300), nothing else.
        for (int k = 1; k <= 20; ++k) w->FieldFlags[static_cast<std::size_t>(k)] = 0;
        w->FieldFlags[2] = 1;
        set(4, "9");
        set(5, "200");
        set(6, "300");
        w->GraphOn = 0;
        w->LabDiagramOn = 0;
    }
    void TearDown() override {
        releaseRecipeSheetWindow();
        ui::windows().reset();
        engine::searchControl().reset();
    }

    void set(int box, const char* value) { w->Text1[box].setText(QString::fromUtf8(value)); }

    // Appends a job to the month file of `book`; its record number.
    int32_t addJob(const engine::JobRecord& job, const std::string& book = "A", const std::string& month = Month) {
        auto& s = shared();
        const auto kept = s.ArchiveBook;
        s.ArchiveBook.setText(book);
        engine::jobArchive().JobBuffer = job;
        int32_t record = 0;
        EXPECT_TRUE(engine::JobArchiveFile(engine::WriteRecord, record, month));
        s.ArchiveBook = kept;
        return record;
    }
    int32_t addRound(const engine::CorrectionRoundRecord& round) {
        engine::jobArchive().CorrectionRoundBuffer = round;
        int32_t record = 0;
        EXPECT_TRUE(engine::CorrectionRoundFile(engine::WriteRecord, record, Month));
        return record;
    }
    // A dyed job: a standard, a sample, the three demo dyes with amounts and corrected amounts.
    static engine::JobRecord measuredJob(const std::string& colourNumber, int16_t mode) {
        engine::JobRecord job;
        job.ColourNumber = colourNumber;
        job.ProductName = "Polo";
        job.StandardReflectance = rising(20, 1.5f);
        job.BatchReflectance = rising(22, 1.4f);
        const float amounts[3] = {1.2f, 0.35f, 0.08f}, corrected[3] = {1.3f, 0.3f, 0.1f};
        for (int j = 1; j <= 3; ++j) {
            job.DyeCodes[j] = jobDyes[j - 1];
            job.Amounts[j] = amounts[j - 1];
            job.SecondAmounts[j] = corrected[j - 1];
            job.DyeMaterials[j] = 1;
        }
        job.WorkingMode = mode;
        return job;
    }
    // A standard mixed on the demo material from the three job dyes (1.2, 0.35, 0.08 %), by
    // the mixing model over the unit K/S of the dyes' levels near those amounts.
    static colour::Curve mixedStandard() {
        auto& s = shared();
        const engine::WorkingState kept = s;
        s.CurrentMaterial = 1;
        const float levels[3] = {1.0f, 0.25f, 0.1f}, amounts[3] = {1.2f, 0.35f, 0.08f};
        for (int r = 1; r <= 3; ++r) {
            s.RecipeDyeNames[r] = jobDyes[r - 1];
            s.RecipeConcentrations[r] = levels[r - 1];
        }
        for (int i = 1; i <= 31; ++i) s.StandardReflectance[i] = 50.0f;
        engine::BuildKsMatrix();
        colour::Curve ks, standard;
        for (int r = 1; r <= 3; ++r)
            for (int i = 1; i <= 31; ++i)
                ks[i] += amounts[r - 1] / s.RecipeLevelConcentrations[r] * s.UnitKsMatrix[31 * r + i];
        engine::predictedReflectance(ks, standard);
        s = kept;
        return standard;
    }
    static engine::JobRecord forecastJob(const std::string& colourNumber) {
        engine::JobRecord job = measuredJob(colourNumber, 0);
        job.StandardReflectance = mixedStandard();
        job.BatchReflectance = colour::Curve{};
        return job;
    }
    // Reference k (1..8) in the request.
    void refer(int k, const std::string& month, int32_t record, int16_t round, const std::string& book = " ") {
        auto& r = shared().ListRequest;
        r.setChars(4 * k - 3, 4, month);
        r.setChars(32 + k, 1, book);
        r.setChars(7 * k + 34, 7, platform::formatPattern(record, "00000") + platform::formatPattern(round, "00"));
    }
    // The colour-number texts of the page, in drawing order.
    std::vector<ui::DrawOp> colourNumbers() const {
        std::vector<ui::DrawOp> out;
        for (const auto& op : picture)
            if (op.kind == DrawKind::Text && op.text.startsWith(QStringLiteral("Colour no."))) out.push_back(op);
        return out;
    }
    int circles() const {
        int n = 0;
        for (const auto& op : picture) n += op.kind == DrawKind::Circle;
        return n;
    }
    void list() {
        picture.clear();
        testing::click(&w->Command1[2]);
    }
    // Every file of the data root as changed ten seconds ago, so that the cache may keep what
    // was computed from it.
    void settleFiles() {
        for (const auto& e : fs::recursive_directory_iterator(root.path()))
            if (e.is_regular_file()) settle(e.path());
    }
    static void settle(const fs::path& file) {
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::seconds(10));
    }

    LIST9* w = nullptr;
    ui::DrawRecord picture, paper;
};

TEST_F(JobSheetTest, OneReferenceDrawsOneSheetAtTheShiftAndIsListed) {
    for (int n = 1; n <= 12; ++n) addJob(measuredJob("C-" + std::to_string(n), 1));
    refer(1, Month, 12, 3);  // round slot 3 is empty: the job itself
    set(61, "100");
    set(62, "50");
    list();
    EXPECT_EQ(text(w->Label14[0]), Month);
    EXPECT_EQ(text(w->Label15[0]), "12");
    EXPECT_EQ(text(w->Label16[0]), "3");
    for (int k = 1; k < 8; ++k) {
        EXPECT_EQ(text(w->Label14[k]), "") << k;
        EXPECT_EQ(text(w->Label15[k]), "") << k;
        EXPECT_EQ(text(w->Label16[k]), "") << k;
    }
    const auto t = colourNumbers();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, "Colour no.  C-12");
    EXPECT_EQ(t[0].x1, 300);
    EXPECT_EQ(t[0].y1, 350);
    EXPECT_EQ(text(w->Label1[81]), "1");
    EXPECT_EQ(text(w->Label9[0]), "21.50");
    EXPECT_EQ(text(w->Label10[30]), "65.40");
    // The cost of the corrected amounts shown, at the demo's prices per kg of dye:
    // 1.3 % x 36.80 + 0.3 % x 48.60 + 0.1 % x 47.80 = 0.4784 + 0.1458 + 0.0478 = 0.672.
    EXPECT_EQ(text(w->Label1[54]), "0.67");
    // After the page the shift is the profile's again.
    EXPECT_EQ(w->SheetShiftX, 100);
    EXPECT_EQ(w->SheetShiftY, 50);
}

TEST_F(JobSheetTest, TheModeChoosesTheAmountColumnAndAJobSavedWithoutCorrectionIsAForecast) {
    struct Case {
        int16_t mode;
        const char* firstAmount;
        bool measured;
    };
    const Case cases[] = {{1, "1.3", true}, {2, "1.2", true}, {0, "1.2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        engine::jobArchive().reset();
        fs::remove_all(root.path() / "d/zq18vrl/yun");
        platform::makeFolders("D:\\ZQ18VRL\\yun");
        engine::JobRecord job = measuredJob("M", c.mode);
        if (!c.measured) job.StandardReflectance = mixedStandard();
        addJob(job);
        refer(1, Month, 1, 0);
        w->LabDiagramOn = 1;
        list();
        EXPECT_EQ(text(w->Label2[0]), "Golden Yellow GR");
        EXPECT_EQ(text(w->Label2[9]), c.firstAmount);
        EXPECT_EQ(text(w->Label2[18]), "");
        EXPECT_EQ(text(w->Label1[81]), std::to_string(c.mode));
        ASSERT_EQ(colourNumbers().size(), 1u);
        // The diagram belongs to a measured sheet only; a forecast shows the predicted curve,
        // not the stored sample.
        EXPECT_EQ(circles(), c.measured ? 3 : 0);
        EXPECT_EQ(text(w->Label10[0]) == platform::formatPattern(job.BatchReflectance[1], "#0.00"), c.measured);
    }
}

TEST_F(JobSheetTest, ARoundSlotShowsTheRoundAndAnEmptySlotOrRoundElevenShowsTheJob) {
    engine::CorrectionRoundRecord round;
    round.ColourNumber = "C-7R";
    round.BatchReflectance = rising(25, 1.2f);
    round.DyeCodes[1] = "Red 3B";
    round.Amounts[1] = 0.4f;
    round.Result[1] = 0.45f;
    round.Mode = 1;
    const int32_t roundRecord = addRound(round);
    engine::JobRecord job = measuredJob("C-7", 1);
    job.RoundRecords[2] = roundRecord;
    addJob(job);
    refer(1, Month, 1, 2);
    refer(2, Month, 1, 3);
    refer(3, Month, 1, 11);
    list();
    const auto t = colourNumbers();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].text, "Colour no.  C-7R");
    EXPECT_EQ(t[1].text, "Colour no.  C-7");
    EXPECT_EQ(t[2].text, "Colour no.  C-7");
    // A click shows one reference in the labels, and leaves the main window's curves.
    shared().StandardReflectance = rising(60, 0.1f);
    shared().BatchReflectance = colour::Curve{};
    const engine::WorkingState mainWindow = shared();
    w->Label15_Click(0);
    EXPECT_EQ(shared().StandardReflectance, mainWindow.StandardReflectance);
    EXPECT_EQ(shared().BatchReflectance, mainWindow.BatchReflectance);
    EXPECT_EQ(text(w->Label1[22]), "C-7R");
    // Its MI is that of the standard against the round's sample (D65 to A), not the job's.
    auto mi = [](const colour::Curve& a, const colour::Curve& b) {
        engine::EvaluateStandardBatch(a, b);
        engine::DifferencesUnderIlluminants(a, b);
        return platform::formatPattern(engine::sampleEvaluation().QcResultVector[40], "##0.00");
    };
    const std::string roundMi = mi(job.StandardReflectance, round.BatchReflectance);
    EXPECT_EQ(text(w->Label1[20]), roundMi);
    EXPECT_NE(roundMi, mi(job.StandardReflectance, job.BatchReflectance));
    EXPECT_EQ(text(w->Label2[0]), "Red 3B");
    EXPECT_EQ(text(w->Label2[9]), "0.4");
    EXPECT_EQ(text(w->Label2[18]), "0.45");
    EXPECT_EQ(text(w->Label10[0]), "26.20");
    EXPECT_EQ(ui::backColour(&w->Label15[0]), ui::qb(11));
    w->Label16_Click(2);
    EXPECT_EQ(text(w->Label1[22]), "C-7");
    EXPECT_EQ(text(w->Label2[9]), "1.3");
    EXPECT_EQ(text(w->Label10[0]), "23.40");
    EXPECT_EQ(ui::backColour(&w->Label15[2]), ui::qb(11));
    EXPECT_EQ(ui::backColour(&w->Label15[0]), ui::qb(7));
}

TEST_F(JobSheetTest, AMissingMonthOrARecordBeyondTheCountDrawsNothingAndDoesNotMove) {
    addJob(measuredJob("C-1", 1));
    addJob(measuredJob("C-2", 1));
    set(78, "4000");
    refer(1, "2612", 1, 0);  // no such month file
    refer(2, Month, 3, 0);   // beyond the count of 2
    refer(3, Month, 2, 0);
    list();
    const auto t = colourNumbers();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, "Colour no.  C-2");
    EXPECT_EQ(t[0].x1, 200);  // the first place of the page
    // A click on the missing month loads nothing: the labels keep the job shown.
    w->Label15_Click(0);
    EXPECT_EQ(text(w->Label1[22]), "C-2");
    EXPECT_FALSE(fs::exists(engine::jobFilePath("A", "2612")));
}

TEST_F(JobSheetTest, EightReferencesTakeTheirPlacesTwoAndThreeToARow) {
    for (int n = 1; n <= 8; ++n) addJob(measuredJob("C-" + std::to_string(n), 1));
    for (int k = 1; k <= 8; ++k) refer(k, Month, k, 0);
    set(78, "4000");
    set(79, "3000");
    set(61, "100");
    list();
    auto t = colourNumbers();
    ASSERT_EQ(t.size(), 8u);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(t[k].text.toStdString(), "Colour no.  C-" + std::to_string(k + 1));
        EXPECT_EQ(t[k].x1, 300 + 4000 * (k % 2)) << k;
        EXPECT_EQ(t[k].y1, 300 + 3000 * (k / 2)) << k;
    }
    // Three to a row, with a right step of 400 replaced by 3500.
    w->SheetOptions = {0, 1, 1, 1, 0};
    set(78, "400");
    list();
    EXPECT_EQ(text(w->Text1[78]), "3500");
    t = colourNumbers();
    ASSERT_EQ(t.size(), 8u);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(t[k].x1, 300 + 3500 * (k % 3)) << k;
        EXPECT_EQ(t[k].y1, 300 + 3000 * (k / 3)) << k;
    }
}

TEST_F(JobSheetTest, AForecastShowsThePredictedCurveAndLeavesTheMainWindowAsItWas) {
    // The job lies in book B; the request names B for it while book A is in force.
    addJob(forecastJob("F-1"), "B");
    refer(1, Month, 1, 0, "B");
    auto& s = shared();
    s.SelectedIlluminant = colour::IlluminantTL84;
    // The main window's own job, on material 3.
    s.StandardReflectance = rising(40, 0.5f);
    s.BatchReflectance = rising(41, 0.5f);
    s.RecipeDyeNames[1] = "Lemon Yellow 4G";
    s.RecipeConcentrations[1] = 0.5f;
    s.DyeMaterials[1] = 3;
    s.CurrentMaterial = 3;
    s.MixtureKs[5] = 1.5f;
    s.BestMixtureKs[5] = 2.5f;
    const engine::WorkingState before = s;
    w->FieldFlags[11] = 1;  // CMC 2:1
    set(31, "9");
    set(32, "200");
    set(33, "600");
    list();
    ASSERT_EQ(colourNumbers().size(), 1u);
    EXPECT_EQ(colourNumbers()[0].text, "Colour no.  F-1");

    // The main window's working state is as it was; the book in force too.
    EXPECT_EQ(s.StandardReflectance, before.StandardReflectance);
    EXPECT_EQ(s.BatchReflectance, before.BatchReflectance);
    EXPECT_EQ(s.RecipeDyeNames, before.RecipeDyeNames);
    EXPECT_EQ(s.RecipeConcentrations, before.RecipeConcentrations);
    EXPECT_EQ(s.DyeMaterials, before.DyeMaterials);
    EXPECT_EQ(s.CurrentMaterial, 3);
    EXPECT_EQ(s.MixtureKs, before.MixtureKs);
    EXPECT_EQ(s.BestMixtureKs, before.BestMixtureKs);
    EXPECT_EQ(s.ArchiveBook.text(), "A");
    // The sheet computes under its own settings and leaves in force what was in force before it
    // (the forecast's selected illuminant is the sheet's own while it computes).
    EXPECT_EQ(colour::colorimetry().CurrentIlluminant, colour::IlluminantD65);

    // Label10 shows the predicted curve: the forecast of the job's own dyes in material 1.
    // (The job file keeps the standard in hundredths of a percent.)
    colour::Curve standard = forecastJob("F-1").StandardReflectance;
    for (int i = 1; i <= 31; ++i) standard[i] = static_cast<float>(std::nearbyint(standard[i] * 100.0) / 100.0);
    s.StandardReflectance = standard;
    s.CurrentMaterial = 1;
    platform::Bounded<std::string, 1, 9> dyes;
    for (int j = 1; j <= 3; ++j) dyes[j] = jobDyes[j - 1];
    colour::Curve predicted;
    platform::Bounded<float, 1, 9> amounts;
    ASSERT_EQ(engine::forecastJobSheet(dyes, predicted, amounts), engine::ForecastMade);
    for (int i = 1; i <= 31; ++i)
        EXPECT_EQ(text(w->Label10[i - 1]), platform::formatPattern(predicted[i], "#0.00")) << i;
    // The amounts come back near those the standard was mixed from.
    EXPECT_NEAR(amounts[1], 1.2f, 0.1f);
    EXPECT_NEAR(amounts[2], 0.35f, 0.05f);
    // Its CMC(2:1) against the standard, on the sheet and evaluated apart, is below 0.5.
    const double sheetCmc = platform::numericValue(text(w->Label1[18]));
    EXPECT_LT(sheetCmc, 0.5);
    EXPECT_GE(sheetCmc, 0.0);
    colour::colorimetry().CurrentIlluminant = colour::IlluminantTL84;
    colour::loadWeightingTables();
    float x[8] = {};
    engine::CompareStandardSample(standard, predicted, x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7]);
    EXPECT_LT(engine::sampleEvaluation().CompareVector[20], 0.5f);
    bool cmcPrinted = false;
    for (const auto& op : picture) cmcPrinted |= op.kind == DrawKind::Text && op.text.toStdString() == "CMC 2:1  " + text(w->Label1[18]);
    EXPECT_TRUE(cmcPrinted);
}

TEST_F(JobSheetTest, ARedrawFromTheCacheEqualsRecomputingPixelForPixel) {
    addJob(forecastJob("F-1"));
    addJob(measuredJob("C-2", 1));
    refer(1, Month, 1, 0);
    refer(2, Month, 2, 0);
    w->GraphOn = w->LabDiagramOn = 1;
    for (int k : {1, 10, 11, 12, 13, 14, 15, 16}) w->FieldFlags[static_cast<std::size_t>(k)] = 1;
    w->IlluminantFlags = {0, 1, 1, 0, 0, 0, 1};
    const int places[][2] = {{1, 200}, {10, 500}, {11, 1500}, {12, 1700}, {13, 1900}, {14, 2100}, {15, 2700}, {16, 3000}};
    for (const auto& p : places) {
        set(3 * p[0] - 2, "8");
        set(3 * p[0] - 1, "2200");
        set(3 * p[0], std::to_string(p[1]).c_str());
    }
    set(68, "200");  // the recipe table
    set(69, "2000");
    set(83, "300");
    set(84, "3200");
    set(79, "6000");
    list();  // the dye files take their full size at the first use
    settleFiles();
    list();  // the engine notices the dye files' new times
    list();
    ASSERT_EQ(w->JobSheets.size(), 2u);
    const int computed = w->JobSheetComputations;
    const engine::WorkingState kept = shared();

    // A box edit draws from the cache: nothing is computed.
    set(5, "250");
    picture.clear();
    w->Text1_LostFocus(5);
    EXPECT_EQ(w->JobSheetComputations, computed);
    const QImage cached = w->Picture1->image().copy();
    const ui::DrawRecord cachedOps = picture;
    // Recomputing the same page gives the same picture.
    w->JobSheets.enabled = false;
    picture.clear();
    w->Text1_LostFocus(5);
    EXPECT_EQ(w->JobSheetComputations, computed + 2);
    EXPECT_TRUE(cached == w->Picture1->image());
    ASSERT_EQ(cachedOps.size(), picture.size());
    for (std::size_t i = 0; i < picture.size(); ++i) {
        EXPECT_EQ(cachedOps[i].kind, picture[i].kind) << i;
        EXPECT_EQ(cachedOps[i].text, picture[i].text) << i;
        EXPECT_EQ(cachedOps[i].x1, picture[i].x1) << i;
        EXPECT_EQ(cachedOps[i].y2, picture[i].y2) << i;
    }
    EXPECT_EQ(shared().BatchReflectance, kept.BatchReflectance);
    w->JobSheets.enabled = true;
    list();
    ASSERT_EQ(w->JobSheets.size(), 2u);

    // A change of a source drops what was computed from it.
    auto editComputes = [&] {
        const int before = w->JobSheetComputations;
        w->Text1_LostFocus(5);
        return w->JobSheetComputations - before;
    };
    EXPECT_EQ(editComputes(), 0);
    addJob(measuredJob("C-3", 1));  // the month's job file
    settle(engine::jobFilePath("A", Month));
    EXPECT_EQ(editComputes(), 2);
    EXPECT_EQ(editComputes(), 0);  // kept again
    engine::raiseDyeFileGeneration();  // the material's dye files
    EXPECT_EQ(editComputes(), 2);
    ASSERT_TRUE(testing::installWeightingTable());  // the weighting table, written anew
    settle(colour::weightingTablePath());
    EXPECT_EQ(editComputes(), 2);
    EXPECT_EQ(editComputes(), 0);
}

std::string output(const std::string& command) { return testing::commandOutput(command); }

TEST_F(JobSheetTest, ListWithPrinterOutputWritesThePageIntoAPdf) {
    if (output("command -v pdftotext").empty() || output("command -v pdfinfo").empty())
        GTEST_SKIP() << "no pdftotext / pdfinfo (scripts/setup installs poppler-utils)";
    addJob(measuredJob("C-101", 1));
    addJob(measuredJob("C-102", 2));
    refer(1, Month, 1, 0);
    refer(2, Month, 2, 0);
    set(78, "5000");
    set(68, "200");  // the recipe table
    set(69, "900");
    w->FieldFlags[12] = 1;  // strength
    set(34, "9");
    set(35, "200");
    set(36, "2400");
    // A fuller sheet: graph with its figures, diagram, the differences and the title.
    w->GraphOn = w->LabDiagramOn = 1;
    set(63, "2000");
    set(64, "1400");
    set(65, "2600");
    set(66, "300");
    set(83, "2600");
    set(84, "1900");
    set(82, "1500");
    for (int k : {1, 3, 10, 11, 14, 15, 18}) w->FieldFlags[static_cast<std::size_t>(k)] = 1;
    w->IlluminantFlags = {0, 1, 1, 1, 0, 0, 0};
    const int places[][3] = {{1, 200, 150}, {3, 200, 500}, {10, 200, 2700}, {11, 200, 3400}, {14, 1500, 2700},
                             {15, 200, 3700}, {18, 200, 1500}};
    for (const auto& p : places) {
        set(3 * p[0] - 2, "8");
        set(3 * p[0] - 1, std::to_string(p[1]).c_str());
        set(3 * p[0], std::to_string(p[2]).c_str());
    }
    set(75, "JOB SHEET");
    set(79, "4600");
    testing::click(&w->Label1[82]);  // printer output on
    list();
    ASSERT_FALSE(w->lastPrintTarget.isEmpty());
    if (const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR")) {
        fs::copy_file(w->lastPrintTarget.toStdString(), fs::path(keep) / "job_sheet_page.pdf",
                      fs::copy_options::overwrite_existing);
        w->grab().save(QString::fromStdString(std::string(keep) + "/job_sheet_window.png"));
    }
    const std::string pdf = w->lastPrintTarget.toStdString();
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_NE(output("pdfinfo '" + pdf + "'").find("Pages:           1"), std::string::npos);
    const std::string t = output("pdftotext -layout '" + pdf + "' -");
    for (const char* expected : {"Colour no.", "C-101", "C-102", "0.35", "Blue BR"})
        EXPECT_NE(t.find(expected), std::string::npos) << expected << "\n" << t;
    // The whole name, the amount in the next column on the same line.
    const auto nameThenAmount = [&t](const std::string& amount) {
        for (std::size_t at = t.find("Golden Yellow GR"); at != std::string::npos; at = t.find("Golden Yellow GR", at + 1)) {
            std::size_t next = at + std::string("Golden Yellow GR").size();
            if (next >= t.size() || t[next] != ' ') continue;
            while (next < t.size() && t[next] == ' ') ++next;
            if (t.compare(next, amount.size(), amount) == 0) return true;
        }
        return false;
    };
    for (const char* amount : {"1.3", "1.2"})
        EXPECT_TRUE(nameThenAmount(amount)) << "Golden Yellow GR, blanks, " << amount << "\n" << t;
    // The screen shows the same two sheets.
    EXPECT_EQ(colourNumbers().size(), 2u);
}

TEST_F(JobSheetTest, EightReferencesOnePerRowPassThePaperAndTakeTwoPagesWhileTheScreenKeepsItsPlaces) {
    if (output("command -v pdftotext").empty() || output("command -v pdfinfo").empty())
        GTEST_SKIP() << "no pdftotext / pdfinfo (scripts/setup installs poppler-utils)";
    for (int n = 1; n <= 8; ++n) addJob(measuredJob("C-" + std::to_string(700 + n), 1));
    for (int k = 1; k <= 8; ++k) refer(k, Month, k, 0);
    w->SheetOptions = {0, 1, 0, 0, 1};  // one sheet per row
    set(79, "3600");
    testing::click(&w->Label1[82]);  // printer output on
    paper.clear();
    list();
    const std::string pdf = w->lastPrintTarget.toStdString();
    ASSERT_TRUE(fs::exists(pdf));
    // Rows of 3600 twips from 0 on A4 (16838 twips): a row at 14400 would end at 18000, so the
    // fifth row starts the second page.
    EXPECT_NE(output("pdfinfo '" + pdf + "'").find("Pages:           2"), std::string::npos);
    const std::string first = output("pdftotext -f 1 -l 1 '" + pdf + "' -");
    const std::string second = output("pdftotext -f 2 -l 2 '" + pdf + "' -");
    for (int n = 1; n <= 8; ++n) {
        const std::string number = "C-" + std::to_string(700 + n);
        EXPECT_EQ(first.find(number) != std::string::npos, n <= 4) << number;
        EXPECT_EQ(second.find(number) != std::string::npos, n > 4) << number;
    }
    // The screen keeps one long column; the paper starts its second page at the first row's place.
    const auto t = colourNumbers();
    ASSERT_EQ(t.size(), 8u);
    std::vector<int> paperY;
    for (const auto& op : paper)
        if (op.kind == DrawKind::Text && op.text.startsWith(QStringLiteral("Colour no."))) paperY.push_back(op.y1);
    ASSERT_EQ(paperY.size(), 8u);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(t[k].x1, 200) << k;
        EXPECT_EQ(t[k].y1, 300 + 3600 * k) << k;
        EXPECT_EQ(paperY[static_cast<std::size_t>(k)], 300 + 3600 * (k % 4)) << k;
    }
    // After the page neither shift is left over for the next drawing.
    EXPECT_EQ(w->PaperShiftY, 0);
    EXPECT_EQ(w->SheetShiftY, 0);
}

TEST_F(JobSheetTest, DuringAForecastOnlyEndPassesAndWaitsForTheWholePage) {
    addJob(forecastJob("F-1"));
    addJob(measuredJob("C-2", 1));
    refer(1, Month, 1, 0);
    refer(2, Month, 2, 0);
    // The layout the test typed is saved first: END is refused over unsaved layout values.
    w->Text1[0].setText(QString::fromUtf8(SheetAccessCode));
    w->Text1_LostFocus(0);
    testing::click(&w->Command1[1]);
    ASSERT_FALSE(w->holdsUnfiledWork()) << w->workToFile().firstDifference(w->workOnFile());
    int pumps = 0;
    const int refusedBefore = w->busyState().refusedClicks();
    engine::searchControl().PumpEvents = [&] {
        if (pumps++ > 0) return;
        testing::click(&w->Label12[5]);    // a field switch: refused
        testing::click(&w->Command1[0]);   // END: deferred to the end of the page
        EXPECT_NE(shared().ListRequest.chars(100, 1), "c");
    };
    list();
    EXPECT_GT(pumps, 0);
    EXPECT_EQ(colourNumbers().size(), 2u);  // the page was drawn whole
    EXPECT_EQ(w->FieldFlags[6], 0);
    EXPECT_EQ(w->busyState().refusedClicks(), refusedBefore + 1);
    EXPECT_EQ(shared().ListRequest.chars(1, 100), std::string(99, ' ') + "c");
}

TEST_F(JobSheetTest, AForecastWithoutADyeOfTheMaterialShowsNoSampleAndNoFigures) {
    engine::JobRecord job = forecastJob("F-9");
    for (int j = 1; j <= 3; ++j) job.DyeCodes[j] = "NOT A DYE " + std::to_string(j);
    addJob(measuredJob("C-1", 1));
    addJob(job);
    refer(1, Month, 1, 0);
    refer(2, Month, 2, 0);
    w->FieldFlags[11] = 1;
    set(31, "9");
    set(32, "200");
    set(33, "600");
    list();
    ASSERT_EQ(colourNumbers().size(), 2u);
    for (int i = 0; i < 31; ++i) EXPECT_EQ(text(w->Label10[i]), "") << i;
    // Not the first job's figures, nor those of a white "prediction".
    EXPECT_EQ(text(w->Label1[18]), "");
    EXPECT_EQ(text(w->Label7[0]), "");
    EXPECT_EQ(text(w->Label1[20]), "");
}

TEST_F(JobSheetTest, ListIsRefusedWhileAnotherSearchRuns) {
    addJob(measuredJob("C-1", 1));
    refer(1, Month, 1, 0);
    engine::searchControl().Running = true;
    list();
    EXPECT_TRUE(colourNumbers().empty());
    EXPECT_EQ(ui::backColour(&w->Command1[2]), ui::qb(13));
    engine::searchControl().Running = false;
    list();
    EXPECT_EQ(colourNumbers().size(), 1u);
    EXPECT_EQ(ui::backColour(&w->Command1[2]), ui::qb(7));
}

}  // namespace
}  // namespace tinctor::library
