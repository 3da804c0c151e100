// The recipe workbench holding both its works (column B changed, the panel moved) with one OK
// clicked and refused, as the colourist sees it in each of the three languages, every caption
// fitting and no control overlapping: the refusal look on that OK and the title naming an item of
// each work. With TINCTOR_SCREENSHOT_DIR naming a folder the window is kept there, title bar drawn,
// as recipe_workbench_both_works_refused_<language>.png.
#include <string>
#include <vector>

#include "colour/caption_table.h"
#include "conversion/recipe_workbench.h"
#include "tests/app/readme_walk_fixture.h"
#include "tests/support/screen_checks.h"
#include "tests/support/titled_shot.h"
#include "ui/refusal.h"

namespace tinctor::app::readme {
namespace {

class WorkbenchRefusalShots : public ReadmeWalk, public ::testing::WithParamInterface<int16_t> {};

TEST_P(WorkbenchRefusalShots, BothWorksHeldShowTheRefusedOkAndTheTitleNamingThem) {
    const int16_t language = GetParam();
    firstMatch();
    for (int16_t l = 1; l < language; ++l) ASSERT_NO_FATAL_FAILURE(nextLanguage());
    auto* w = dynamic_cast<conversion::SWAP9*>(clickOpens(&main->Command1[24]));
    ASSERT_TRUE(w) << "the main window's button opens the recipe workbench";
    w->activateWindow();
    QApplication::processEvents();
    testing::click(&w->Command1[31]);  // the panel moved: row 1 stepped up
    type(&w->Text1[9], "2.5");         // column B changed: column A's row 1 typed over
    testing::click(&w->Command1[1]);   // column B's OK, over the panel's work
    ui::recheckRefusals();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(ui::showsRefusalLook(w->Command1[1])) << "on the OK clicked";
    const std::string title = w->windowTitle().toStdString();
    // The held items, named in the language in use: column B's amount and the panel's.
    EXPECT_NE(title.find(colour::captionText(4220)), std::string::npos) << title;
    EXPECT_NE(title.find(colour::captionText(4221)), std::string::npos) << title;
    EXPECT_EQ(testing::overlaps(*w), std::vector<std::string>{});
    EXPECT_EQ(testing::captionMisfits(*w), std::vector<std::string>{});
    testing::keepTitledShot(*w, "recipe_workbench_both_works_refused", language);
}

INSTANTIATE_TEST_SUITE_P(Languages, WorkbenchRefusalShots, ::testing::Values<int16_t>(1, 2, 3));

}  // namespace
}  // namespace tinctor::app::readme
