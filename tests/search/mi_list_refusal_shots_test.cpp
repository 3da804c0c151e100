// The metamerism-index list's "select all" turned off over lines not filed, refused on the switch,
// as the colourist sees it in each of the three languages, every caption fitting and no control
// overlapping: the lines and their colour numbers kept. With TINCTOR_SCREENSHOT_DIR naming a folder
// the window is kept there as mi_list_select_all_refused_<language>.png.
#include <string>
#include <vector>

#include "colour/caption_table.h"
#include "tests/search/mi_list_fixture.h"
#include "tests/support/screen_checks.h"
#include "tests/support/titled_shot.h"
#include "tools/lib/data_install.h"
#include "ui/caption_loader.h"

namespace tinctor::search::test {
namespace {

class MiListRefusalShots : public MiListTest {
protected:
    void TearDown() override {
        MiListTest::TearDown();
        colour::captions().reset();
    }
};

TEST_F(MiListRefusalShots, SelectAllOffOverUnfiledLinesShowsItsRefusalInEveryLanguage) {
    ASSERT_TRUE(tools::installCaptions(tinctor::testing::sourceDataDir()));
    colour::captions().reset();
    putCandidate(1, 1, {2, 5});
    putCandidate(2, 1, {1, 2});
    putCandidate(3, 1, {2, 3});
    for (int16_t language = 1; language <= 3; ++language) {
        SCOPED_TRACE(tinctor::testing::languageTag(language));
        ui::chooseLanguage(language);
        w.reset();
        open();
        w->Text1[0].setText("K-9");
        testing::click(&w->Label6[33]);  // on: rows 1 to 3 recorded in lines 1 to 3
        ASSERT_EQ(w->SelectAllOn, 1);
        testing::click(&w->Label6[33]);  // off would empty the lines not filed
        EXPECT_TRUE(refused(w->Label6[33])) << "on the switch";
        EXPECT_EQ(w->SelectAllOn, 1);
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(w->LineRows[j], j);
            EXPECT_EQ(textOf(w->Label10[j - 1]), std::to_string(j));
            EXPECT_EQ(w->Text1[j + 3].text().toStdString(), "K-9");
        }
        EXPECT_EQ(tinctor::testing::overlaps(*w), std::vector<std::string>{});
        EXPECT_EQ(tinctor::testing::captionMisfits(*w), std::vector<std::string>{});
        tinctor::testing::keepTitledShot(*w, "mi_list_select_all_refused", language);
    }
}

}  // namespace
}  // namespace tinctor::search::test
