// The matching run and the automatic search compute under their own settings: a material
// clicked in the run chooses what it goes over and nothing outside it, its pages leave the
// main window's row materials alone, and the automatic search draws the same figures whatever
// illuminant and observer another window left in force, which it leaves as it found them.
#include "colour/colorimetry.h"
#include "engine/state/working_state.h"
#include "search/auto_search.h"
#include "search/matching_run.h"
#include "search/registration.h"
#include "tests/app/readme_walk_fixture.h"
#include "ui/colour_settings.h"
#include "ui/picture_box.h"

namespace tinctor::app::readme {
namespace {

class SearchJobSettings : public ReadmeWalk {};

// The run over material 1 with its pages, a look at material 3, END: the program's material and
// the main window's rows' materials are as before.
TEST_F(SearchJobSettings, TheMatchingRunsMaterialAndPagesStayInsideIt) {
    measureInMain("standard.txt", "標準樣");
    toEnglish();
    const auto& s = engine::shared();
    const int16_t material = s.CurrentMaterial;
    const auto rowMaterials = s.DyeMaterials;
    auto* run = dynamic_cast<search::VRL333*>(clickOpens(captioned(main, "CCN (3)", Where::Left)));
    ASSERT_TRUE(run);
    press(captioned(run, "VRL"));
    EXPECT_TRUE(s.DyeMaterials == rowMaterials) << "the pages' solves leave the rows' materials";
    EXPECT_EQ(s.CurrentMaterial, material);
    press(&run->Label1[2]);  // material 3: a look
    EXPECT_EQ(ui::backColour(&run->Label1[2]), ui::qb(11)) << "the run shows material 3";
    EXPECT_EQ(s.CurrentMaterial, material) << "while the window is open";
    press(captioned(run, "END"));
    ASSERT_FALSE(run->isVisible());
    settleMain();
    EXPECT_EQ(s.CurrentMaterial, material);
    EXPECT_TRUE(s.DyeMaterials == rowMaterials);
}

// The ranked dye set drawn with D65/10 in force, and drawn again with A/2 in force (as quality
// control may leave it): the same picture, and A/2 still in force afterwards.
TEST_F(SearchJobSettings, TheAutomaticSearchDrawsUnderItsOwnSettingsAndLeavesThoseInForce) {
    toEnglish();
    measureInMain("standard.txt", "Standard");
    ASSERT_NO_FATAL_FAILURE(storeTheDyesAsASet());

    ui::applyColourSettings({colour::IlluminantD65, 10, 0});
    auto* autoSearch = dynamic_cast<search::TO25*>(clickOpens(captioned(main, "Auto", Where::Left)));
    ASSERT_TRUE(autoSearch);
    press(&autoSearch->Label5[0]);  // the stored sets' first page
    const QImage first = autoSearch->Picture1[0]->image().copy();
    press(captioned(autoSearch, "END"));
    ASSERT_FALSE(autoSearch->isVisible());

    ui::applyColourSettings({colour::IlluminantA, 2, 0});
    const ui::ColourSettings inForce = ui::colourSettingsInForce();
    ASSERT_EQ(clickOpens(captioned(main, "Auto", Where::Left)), autoSearch);
    press(&autoSearch->Label5[0]);  // the stored sets' first page, drawn again
    const QImage again = autoSearch->Picture1[0]->image().copy();
    EXPECT_TRUE(again == first) << "the same figures under the window's own settings";
    EXPECT_EQ(ui::colourSettingsInForce().illuminant, inForce.illuminant);
    EXPECT_EQ(ui::colourSettingsInForce().observer, inForce.observer);
    EXPECT_TRUE(ui::colourSettingsInForce() == inForce) << "the settings in force are left as they were";
}

}  // namespace
}  // namespace tinctor::app::readme
