// The correction window after a search, in the three languages: every caption fits its
// control, and a picture of each screen (set TINCTOR_SCREENSHOT_DIR to keep them).
#include <QFontMetrics>
#include <QPixmap>
#include <cstdlib>

#include "correction/correction_window.h"
#include "tests/correction/correction_fixture.h"
#include "tests/support/screen_checks.h"
#include "ui/caption_loader.h"

namespace tinctor::correction::test {
namespace {

class Screen : public DemoMaterial {};

TEST_F(Screen, EveryCaptionFitsInEveryLanguage) {
    handOver(dyedRecipe(), dyeing(dyedRecipe(), 1.0), dyeing(dyedRecipe(), 0.9));
    KSSKSS w;
    w.Show();
    testing::click(&w.Label2[99]);  // slow mode: the search shows its trials
    testing::click(&w.Command1[32]);
    testing::click(&w.Label1[1]);   // a slot selected: its level table
    const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR");
    for (int16_t language = 1; language <= 3; ++language) {
        ui::chooseLanguage(language);
        w.pvbvb();
        for (const std::string& misfit : testing::captionMisfits(w)) ADD_FAILURE() << "language " << language << ": " << misfit;
        QPixmap shot = w.grab();
        EXPECT_EQ(shot.size(), QSize(1320, 847));
        ASSERT_TRUE(shot.save(QString::fromStdString((root.path() / "correction_window.png").string())));
        if (keep)
            shot.save(QString::fromStdString(std::string(keep) + "/correction_window_" + std::to_string(language) + ".png"));
    }
}

}  // namespace
}  // namespace tinctor::correction::test
