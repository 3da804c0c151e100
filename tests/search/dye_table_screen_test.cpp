// The dye table on the demo material and the shipped captions: every caption of every
// language fits, no two controls overlap, and a picture per language (set
// TINCTOR_SCREENSHOT_DIR to keep them).
#include <QPixmap>
#include <cstdlib>

#include "colour/caption_table.h"
#include "tests/search/dye_table_fixture.h"
#include "tests/support/screen_checks.h"
#include "tools/lib/data_install.h"
#include "tools/lib/demo_material.h"
#include "ui/caption_loader.h"

namespace tinctor::search::test {
namespace {

class DyeTableScreen : public DemoMaterialScreenTest {
protected:
    void SetUp() override {
        DemoMaterialScreenTest::SetUp();
        if (HasFatalFailure()) return;
        open();
        for (int r : {1, 4, 6, 9, 12}) pick(r);
    }
};

TEST_F(DyeTableScreen, EveryCaptionFitsNothingOverlapsAndAPicturePerLanguage) {
    EXPECT_EQ(w->pickCount(), 5) << "the demo material's dyes are picked";
    EXPECT_EQ(testing::overlaps(*w), std::vector<std::string>{});
    const QSize size(dyeTableWidth() / 15, dyeTableHeight() / 15);
    ASSERT_NO_FATAL_FAILURE(testing::expectEachLanguageFitsAndPictured(*w, size, root.path(), "dye_table"));
}

}  // namespace
}  // namespace tinctor::search::test
