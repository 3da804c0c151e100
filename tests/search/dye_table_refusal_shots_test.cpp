// The dye table's "Adjust" refused while a pick held names a dye of the marked range, as the
// colourist sees it in each of the three languages, every caption fitting and no control
// overlapping: the refusal colour on the button, the picks and the range kept, the files untouched.
// With TINCTOR_SCREENSHOT_DIR naming a folder the window is kept there as
// dye_table_adjust_refused_<language>.png.
#include <string>
#include <vector>

#include "colour/caption_table.h"
#include "tests/search/dye_table_fixture.h"
#include "tests/support/screen_checks.h"
#include "tests/support/titled_shot.h"
#include "tools/lib/data_install.h"
#include "ui/caption_loader.h"
#include "ui/refusal.h"

namespace tinctor::search::test {
namespace {

class DyeTableRefusalShots : public DyeFilesTest {
protected:
    void SetUp() override {
        DyeFilesTest::SetUp();
        ASSERT_TRUE(tools::installCaptions(testing::sourceDataDir()));
        colour::captions().reset();
    }
    void TearDown() override {
        DyeFilesTest::TearDown();
        colour::captions().reset();
    }
};

TEST_F(DyeTableRefusalShots, AdjustOverAPickedDyeShowsItsRefusalInEveryLanguage) {
    putDyes(1, 8);
    for (int16_t language = 1; language <= 3; ++language) {
        SCOPED_TRACE(testing::languageTag(language));
        ui::chooseLanguage(language);
        reopen();
        pick(3);
        pick(7);
        testing::click(&w->Label6[18]);  // range: rows 2 to 4, dye 3 picked among them
        clickRow(2);
        clickRow(4);
        testing::click(&w->Label6[0]);
        testing::click(&w->Label6[17]);
        const auto before = allFiles();
        testing::click(&w->Command1[5]);
        ui::recheckRefusals();
        EXPECT_TRUE(ui::showsRefusalLook(w->Command1[5])) << "on Adjust";
        EXPECT_TRUE(allFiles() == before);
        EXPECT_EQ(textOf(w->Label2[0]), "Dye 3");
        EXPECT_EQ(textOf(w->Label2[1]), "Dye 7");
        EXPECT_EQ(textOf(w->Label6[19]), "2") << "the range still marked";
        EXPECT_EQ(textOf(w->Label6[21]), "4");
        EXPECT_EQ(testing::overlaps(*w), std::vector<std::string>{});
        EXPECT_EQ(testing::captionMisfits(*w), std::vector<std::string>{});
        testing::keepTitledShot(*w, "dye_table_adjust_refused", language);
    }
}

}  // namespace
}  // namespace tinctor::search::test
