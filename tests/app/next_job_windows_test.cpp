// A tool window opened again from the main window for the next job starts clean: it shows
// exactly what the same window shows when it is opened for that job for the first time of
// the run, nothing of the job it was used for before (its figures, tables, boxes, colours and
// pictures). Each on the demo material with the stand-in measuring program: a first job
// measured (and, where the window works on one, dyed and corrected), the window used on it and
// closed, then Clear, a second job measured and predicted, and the window opened again.
#include <QPointer>

#include "colour/caption_table.h"
#include "colour/colorimetry.h"
#include "conversion/recipe_workbench.h"
#include "correction/correction_window.h"
#include "search/auto_search.h"
#include "search/matching_run.h"
#include "search/mi_list.h"
#include "search/registration.h"
#include "engine/recipes/sample_evaluation.h"
#include "tests/mainwindow/workflow_fixture.h"
#include "tests/support/window_screen.h"

namespace tinctor::mainwindow::test::next_job {
namespace {

using engine::shared;

constexpr int StandardButton = 7, SampleButton = 5, Vrl = 17, Clear = 20, AdjustMode = 20, CorrectionButton = 3,
              ConversionButton = 24, AutomaticButton = 1, MiListButton = 15, MatchingRunButton = 21;

class NextJobWindows : public RecipeWorkflow {
protected:
    void SetUp() override {
        RecipeWorkflow::SetUp();
        if (IsSkipped()) return;
        conversion::registerConversionWindows();
        correction::registerCorrectionWindows();
        search::registerSearchWindows();
    }
    void TearDown() override {
        conversion::releaseConversionWindows();
        correction::releaseCorrectionWindows();
        search::searchWindows().reset();
        RecipeWorkflow::TearDown();
    }

    // The three demo dyes at `amounts` measured as the standard, typed with those amounts,
    // 10 kg of fabric and colour number `colourNumber`; with `dyed`, adjust mode, a dyeing
    // 10 % weak measured and VRL: the main window's correction. Without, VRL predicts.
    void job(const float (&amounts)[3], bool dyed, const char* colourNumber) {
        float levels[3] = {1.0f, 0.25f, 0.1f};
        measure(StandardButton, dyeing(levels, amounts, 1.0));
        typeRecipe(amounts);
        type(0, colourNumber);
        type(3, "10");
        if (dyed) {
            testing::click(&w->Label1[AdjustMode]);
            measure(SampleButton, dyeing(levels, amounts, 0.9f));
            ASSERT_TRUE(colour::isPresent(shared().BatchReflectance));
        }
        testing::click(&w->Command1[Vrl]);
    }
    void firstJob(bool dyed = true) {
        const float amounts[3] = {1.2f, 0.35f, 0.08f};
        job(amounts, dyed, "BR-001");
    }
    // Clear, and another shade of the same dyes, predicted.
    void secondJob() {
        w->noteActivated();  // back in the main window
        testing::click(&w->Command1[Clear]);
        const float amounts[3] = {0.4f, 0.9f, 0.3f};
        job(amounts, false, "RD-002");
    }

    // `window` reopened for the second job shows what a window of the program's first opening
    // shows for it: the reopened screen is taken, the working state put back as it was before
    // the opening, the window's instance ended (`release`) and the window opened afresh.
    void expectAsAFreshOpening(ui::Form& reopened, QWidget& opener, const std::function<void()>& close,
                               const std::function<void()>& release, const std::function<ui::Form*()> instance) {
        const std::vector<std::string> seen = testing::screenOf(reopened);
        close();
        w->noteActivated();
        shared() = before;
        colour::colorimetry() = colorimetryBefore;
        engine::sampleEvaluation() = evaluationBefore;
        // Whether the instance ended is told by the object itself: a new instance may well be
        // given the ended one's address.
        const QPointer<ui::Form> ended(&reopened);
        release();
        ASSERT_TRUE(ended.isNull()) << "the window's instance ended";
        testing::click(&opener);
        ui::Form* fresh = instance();
        ASSERT_TRUE(fresh && fresh->isVisible());
        const std::vector<std::string> wanted = testing::screenOf(*fresh);
        for (const std::string& d : testing::screenDifferences(wanted, seen)) ADD_FAILURE() << d;
    }
    // The working state just before the second opening.
    void noteStateBeforeOpening() {
        before = shared();
        colorimetryBefore = colour::colorimetry();
        evaluationBefore = engine::sampleEvaluation();
    }
    engine::WorkingState before;
    colour::Colorimetry colorimetryBefore;
    engine::SampleEvaluation evaluationBefore;
};

std::string textOfBox(const ui::EntryBox& box) { return ui::caption(&box).toStdString(); }

TEST_F(NextJobWindows, TheWorkbenchKeepsNoShotDirectionLockOrFigureOfTheLastJob) {
    firstJob();
    testing::click(&w->Command1[ConversionButton]);
    conversion::SWAP9* b = conversion::recipeWorkbench();
    ASSERT_TRUE(b->isVisible());
    // The first job's description, shots, a direction and a locked row.
    ASSERT_NE(textOf(b->Label1[72]), "") << "the corrected recipe's point";
    testing::click(&b->Label14[4]);  // shots at 0.3
    int shots = 0;
    for (int k = 0; k < 135; ++k) shots += !textOf(b->Label13[k]).empty();
    ASSERT_GE(shots, 6 * 3);
    testing::click(&b->Command1[11]);  // the hue direction one step on
    ASSERT_NE(textOfBox(b->Text1[29]), "");
    testing::click(&b->Label3[0]);  // row 1 locked
    ASSERT_EQ(rgbOf(b->Label3[0].backColour()), qbOf(13));
    testing::click(&b->Command1[0]);  // End
    ASSERT_FALSE(b->isVisible());

    secondJob();  // a prediction: no dyed sample, no corrected recipe
    noteStateBeforeOpening();
    testing::click(&w->Command1[ConversionButton]);
    ASSERT_TRUE(b->isVisible());
    ASSERT_EQ(textOfBox(b->Text1[0]), standardDyes()[0].name);
    for (int k = 0; k < 135; ++k) EXPECT_EQ(textOf(b->Label13[k]), "") << "shot amount " << k;
    for (int k = 0; k < 15; ++k) EXPECT_EQ(textOf(b->Label10[k]), std::to_string(k + 1)) << "shot block " << k + 1;
    for (int i : {80, 81, 82, 72, 73, 74, 75, 76, 77, 69}) EXPECT_EQ(textOf(b->Label1[i]), "") << "Label1(" << i << ")";
    EXPECT_EQ(textOfBox(b->Text1[29]), "") << "no direction of the last job";
    EXPECT_EQ(textOfBox(b->Text1[28]), "");
    EXPECT_NE(rgbOf(b->Label3[0].backColour()), qbOf(13)) << "no lock of the last job";
    EXPECT_EQ(b->m.RowLocked[1], 0);
    expectAsAFreshOpening(
        *b, w->Command1[ConversionButton], [&] { testing::click(&b->Command1[0]); },
        [] { conversion::releaseConversionWindows(); }, [] { return conversion::recipeWorkbench(); });

    // The workbench reopened for the predicted job in each language, kept where
    // TINCTOR_SCREENSHOT_DIR names a folder.
    const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR");
    if (!keep) return;
    for (int language = 1; language <= 3; ++language) {
        testing::click(&conversion::recipeWorkbench()->Command1[0]);
        w->noteActivated();
        while (w->LanguageCycle != language) testing::click(&w->Label1[36]);
        testing::click(&w->Command1[ConversionButton]);
        EXPECT_TRUE(conversion::recipeWorkbench()->grab().save(
            QString::fromStdString(std::string(keep) + "/recipe_workbench_next_job_" + std::to_string(language) + ".png")));
    }
}

TEST_F(NextJobWindows, TheCorrectionWindowShowsOnlyTheNextJob) {
    firstJob();
    testing::click(&w->Command1[CorrectionButton]);
    correction::KSSKSS* k = correction::correctionWindow();
    ASSERT_TRUE(k->isVisible());
    testing::click(&k->Command1[0]);  // END
    ASSERT_FALSE(k->isVisible());

    secondJob();
    noteStateBeforeOpening();
    testing::click(&w->Command1[CorrectionButton]);
    ASSERT_TRUE(k->isVisible());
    expectAsAFreshOpening(
        *k, w->Command1[CorrectionButton], [&] { testing::click(&k->Command1[0]); },
        [] { correction::releaseCorrectionWindows(); }, [] { return correction::correctionWindow(); });
}

// The workbench stays open beside the main window: a language switched there renames it at
// once (its title, panel names and buttons), in each of the three languages.
TEST_F(NextJobWindows, TheWorkbenchOpenBesideTheMainWindowFollowsItsLanguageSwitch) {
    firstJob();
    testing::click(&w->Command1[ConversionButton]);
    conversion::SWAP9* b = conversion::recipeWorkbench();
    ASSERT_TRUE(b->isVisible());
    for (int step = 1; step <= 3; ++step) {
        testing::click(&w->Label1[36]);  // the main window's next language
        SCOPED_TRACE("language " + std::to_string(w->LanguageCycle));
        EXPECT_EQ(b->windowTitle().toStdString(), colour::captionText(1415));
        EXPECT_EQ(textOf(b->Label1[55]), colour::captionText(1415));
        EXPECT_EQ(textOf(b->Label1[54]), colour::captionText(2760));
        EXPECT_EQ(textOf(b->Command1[0]), colour::captionText(80));
        EXPECT_EQ(textOf(b->Command1[1]), colour::captionText(2079));
    }
}

// The search windows, opened from the main window for a predicted job, closed, and opened again
// for the next one.
struct SearchCase {
    const char* name;
    int button;
    std::function<ui::Form*()> window;
    int end;  // the window's END button
};

class NextJobSearchWindows : public NextJobWindows, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(NextJobSearchWindows, ShowOnlyTheNextJob) {
    const SearchCase& c = GetParam();
    firstJob(false);
    testing::click(&w->Command1[c.button]);
    ui::Form* window = c.window();
    ASSERT_TRUE(window && window->isVisible());
    auto end = [&] { testing::click(window->control("Command1", c.end)); };
    end();
    ASSERT_FALSE(window->isVisible());

    secondJob();
    noteStateBeforeOpening();
    testing::click(&w->Command1[c.button]);
    ASSERT_TRUE(window->isVisible());
    expectAsAFreshOpening(
        *window, w->Command1[c.button], end, [] { search::searchWindows().reset(); }, c.window);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, NextJobSearchWindows,
    ::testing::Values(SearchCase{"AutomaticSearch", AutomaticButton,
                                 [] { return static_cast<ui::Form*>(search::searchWindows().autoSearch.get()); }, 0},
                      SearchCase{"MiList", MiListButton,
                                 [] { return static_cast<ui::Form*>(search::searchWindows().miList.get()); }, 0},
                      SearchCase{"MatchingRun", MatchingRunButton,
                                 [] { return static_cast<ui::Form*>(search::searchWindows().matchingRun.get()); }, 0}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tinctor::mainwindow::test::next_job
