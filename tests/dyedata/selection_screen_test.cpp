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
    const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR");
    EXPECT_GE(w->List.listedDyes[0], 9) << "the demo material's dyes are listed";
    EXPECT_EQ(testing::overlaps(*w), std::vector<std::string>{});
    for (int16_t language = 1; language <= 3; ++language) {
        ui::chooseLanguage(language);
        w->pvbvb();
        EXPECT_EQ(testing::captionMisfits(*w), std::vector<std::string>{}) << "language " << language;
        const QPixmap shot = w->grab();
        EXPECT_EQ(shot.size(), QSize(dyeSelectionWidth() / 15, dyeSelectionHeight() / 15));
        const std::string name = "dye_selection_" + std::to_string(language) + ".png";
        ASSERT_TRUE(shot.save(QString::fromStdString((root.path() / name).string())));
        if (keep) shot.save(QString::fromStdString((fs::path(keep) / name).string()));
    }
    EXPECT_EQ(textOf(w->Label5[3]), "全选");  // the last language shown: Simplified Chinese
}

}  // namespace
}  // namespace tinctor::dyedata::test
