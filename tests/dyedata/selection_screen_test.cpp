// The dye selection table on the demo material and the shipped captions: every caption of
// every language fits, no two controls overlap, and a picture per language (set
// TINCTOR_SCREENSHOT_DIR to keep them).
#include <QPixmap>
#include <cstdlib>

#include "tests/dyedata/selection_fixture.h"
#include "tests/support/screen_checks.h"
#include "tools/lib/data_install.h"
#include "tools/lib/demo_material.h"
#include "ui/caption_loader.h"

namespace tinctor::dyedata::test {
namespace {

class SelectionScreen : public SelectionTest {
protected:
    void SetUp() override {
        SelectionTest::SetUp();
        ASSERT_TRUE(tools::installCaptions(testing::sourceDataDir()));
        ASSERT_TRUE(tools::installDemoMaterial(testing::sourceDataDir()));
        colour::captions().reset();
        engine::shared().CandidateDyeHues[0] = -9;
        engine::shared().SharedFlags[1] = 540;
        open();
        testing::click(&w->Label1[2]);
        testing::click(&w->Label1[5]);
    }
};

TEST_F(SelectionScreen, EveryCaptionFitsNothingOverlapsAndAPicturePerLanguage) {
    EXPECT_GE(w->List.listedDyes[0], 9) << "the demo material's dyes are listed";
    EXPECT_EQ(testing::overlaps(*w), std::vector<std::string>{});
    const QSize size(dyeSelectionWidth() / 15, dyeSelectionHeight() / 15);
    ASSERT_NO_FATAL_FAILURE(testing::expectEachLanguageFitsAndPictured(*w, size, root.path(), "dye_selection"));
    EXPECT_EQ(textOf(w->Label5[3]), "全选");  // the last language shown: Simplified Chinese
}

}  // namespace
}  // namespace tinctor::dyedata::test
