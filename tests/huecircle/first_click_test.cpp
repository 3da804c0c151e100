// The description window's first click acts, whatever had the focus: LIST, clicked when the
// window is active again with the focus back in the amount box typed into before, takes the
// amount (the display mode has run on it, letting events through) and prints the list.
#include "tests/huecircle/demo_yellow_job.h"
#include "tests/huecircle/workbench_fixture.h"
#include "tests/support/demo_material_setup.h"
#include "tests/support/window_click.h"
#include "tools/lib/demo_material.h"
#include "ui/printer.h"

namespace tinctor::huecircle::test {
namespace {

constexpr int DescriptionListButton = 32, FirstRowAmountBox = 9;

class FirstClick : public ::testing::Test, public testing::QtAppFirst {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing::startOnDemoMaterial(demo));
        putDemoYellowJob(demo);
        auto& s = shared();
        s.DescriptionMode = 1;  // the illuminant mode runs at opening, and on every amount left
        ui::setRecipeGrid(&grid);
        w = std::make_unique<DCH3131>();
        w->Show();
    }
    void TearDown() override {
        other.hide();
        w.reset();
        ui::setRecipeGrid(nullptr);
    }
    int printedLists() const {
        const std::filesystem::path folder = std::filesystem::path(ui::printTarget("DCH3131").toStdString()).parent_path();
        int n = 0;
        if (std::filesystem::exists(folder))
            for (const auto& f : std::filesystem::directory_iterator(folder)) n += f.path().extension() == ".pdf";
        return n;
    }
    testing::TempRoot root;
    tools::DemoMaterial demo;
    GridRecord grid;
    std::unique_ptr<DCH3131> w;
    QWidget other;  // another window of the desktop the user went to meanwhile
};

TEST_F(FirstClick, ListAfterTheWindowIsActiveAgainTakesTheAmountAndPrints) {
    ASSERT_EQ(w->ModeLabel, 65);
    ASSERT_TRUE(testing::focusInto(&w->Text1[FirstRowAmountBox]));
    w->Text1[FirstRowAmountBox].setText(QStringLiteral("0.9"));
    // Away to another window and back: the box has the focus again.
    other.show();
    other.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(testing::focusInto(&w->Text1[FirstRowAmountBox]));
    int pumps = 0;
    w->DisplayModeSearch = [&] { ++pumps; };
    const int before = printedLists();

    testing::clickWithReleaseWaiting(&w->Command1[DescriptionListButton]);
    // The display mode ran on the amount typed (when the box was left, going away or at the
    // click), and not again over a recipe with nothing new to run on.
    EXPECT_LE(pumps, 1);
    ASSERT_EQ(w->ModeInputs.size(), 18u);
    EXPECT_EQ(w->ModeInputs[FirstRowAmountBox], QStringLiteral("0.9")) << "the display mode ran on the amount typed";
    EXPECT_EQ(printedLists(), before + 1) << "the first click prints the list";
    EXPECT_EQ(shared().RecipeConcentrations[1], 0.9f) << "with the amount typed";
    const auto& calls = grid.calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "conc1=0.9"), calls.end()) << "and hands the recipe back";
}

}  // namespace
}  // namespace tinctor::huecircle::test
