// The dye editor's SAVE refused over a level typed and not measured, as the colourist sees it in
// each of the three languages, every caption fitting and no control overlapping: the refusal colour
// on SAVE and on the level's box, which keeps what was typed, and nothing written. With
// TINCTOR_SCREENSHOT_DIR naming a folder the window is kept there as
// dye_editor_save_refused_<language>.png.
#include <string>
#include <vector>

#include "colour/caption_table.h"
#include "tests/dyedata/editor_fixture.h"
#include "tests/support/screen_checks.h"
#include "tests/support/titled_shot.h"
#include "tools/lib/data_install.h"
#include "ui/caption_loader.h"
#include "ui/refusal.h"

namespace tinctor::dyedata::test {
namespace {

class DyeEditorRefusalShots : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        ASSERT_TRUE(tools::installCaptions(testing::sourceDataDir()));
        colour::captions().reset();
    }
    void TearDown() override {
        EditorTest::TearDown();
        colour::captions().reset();
    }
};

TEST_F(DyeEditorRefusalShots, SaveOverALevelNotMeasuredShowsItsRefusalInEveryLanguage) {
    for (int16_t language = 1; language <= 3; ++language) {
        SCOPED_TRACE(testing::languageTag(language));
        ui::chooseLanguage(language);
        w.reset();
        open();
        testing::click(&w->Label8[0]);
        putWorking(1, dipCurve(8, 40), 0);  // level 1 measured into the working copy
        type(0, "1");
        type(2, "3");  // level 3 typed, no curve measured for it
        type(24, "Blue BR");
        enterCode();
        const std::vector<uint8_t> levelsBefore = testing::readBytes(levelFile(1));
        testing::click(&w->Command1[1]);
        EXPECT_EQ(backOf(w->Text1[2]), qbOf(ui::RefusalColour)) << "on the level's box";
        EXPECT_EQ(backOf(w->Command1[1]), qbOf(ui::RefusalColour)) << "on SAVE";
        EXPECT_EQ(textOf(w->Text1[2]), "3");
        EXPECT_EQ(testing::readBytes(levelFile(1)), levelsBefore);
        EXPECT_EQ(testing::overlaps(*w), std::vector<std::string>{});
        EXPECT_EQ(testing::captionMisfits(*w), std::vector<std::string>{});
        testing::keepTitledShot(*w, "dye_editor_save_refused", language);
    }
}

}  // namespace
}  // namespace tinctor::dyedata::test
