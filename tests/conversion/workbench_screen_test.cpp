// The recipe workbench after a solve and a substitute listing, in the three languages: every
// caption fits its control, no two controls overlap, and a picture of each screen (set
// TINCTOR_SCREENSHOT_DIR to keep them).
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <cstdlib>
#include <vector>

#include "conversion/recipe_workbench.h"
#include "tests/conversion/conversion_fixture.h"
#include "tests/support/entry_box_input.h"
#include "tests/support/screen_checks.h"
#include "ui/caption_loader.h"

namespace tinctor::conversion::test {
namespace {

class Screen : public ConversionData {};

TEST_F(Screen, EveryCaptionFitsAndNothingOverlapsInEveryLanguage) {
    install(false);
    if (IsSkipped()) return;
    auto& s = engine::shared();
    const char* codes[3] = {"Golden Yellow GR", "Red 3B", "Blue BR"};
    const float amounts[3] = {1.2f, 0.35f, 0.08f};
    for (int r = 1; r <= 3; ++r) {
        s.TransferDyeCodes[r] = codes[r - 1];
        s.TransferRecipe[r] = amounts[r - 1];
    }
    s.ConversionMode = 1;
    SWAP9 w;
    w.Show();
    w.noteActivated();
    testing::typeInto(w.Text1[18], "Yellow 3R");
    testing::typeInto(w.Text1[20], "Royal Blue R");
    testing::click(&w.Label2[1]);  // substitutes of Red 3B
    ASSERT_NE(ui::caption(&w.Label15[0]), "");
    // No two controls overlap.
    std::vector<std::pair<std::string, QWidget*>> all;
    for (const auto& [name, array] : w.arrays())
        for (int i : array->indices()) all.push_back({name + "(" + std::to_string(i) + ")", array->widget(i)});
    for (auto* p : w.Picture1) all.push_back({"Picture1", p});
    for (size_t a = 0; a < all.size(); ++a)
        for (size_t b = a + 1; b < all.size(); ++b)
            EXPECT_FALSE(all[a].second->geometry().intersects(all[b].second->geometry()))
                << all[a].first << " overlaps " << all[b].first;
    const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR");
    for (int16_t language = 1; language <= 3; ++language) {
        ui::chooseLanguage(language);
        w.pvbvb();
        for (const std::string& misfit : testing::captionMisfits(w)) ADD_FAILURE() << "language " << language << ": " << misfit;
        QPixmap shot = w.grab();
        ASSERT_TRUE(shot.save(QString::fromStdString((root.path() / "recipe_workbench.png").string())));
        if (keep)
            shot.save(QString::fromStdString(std::string(keep) + "/recipe_workbench_" + std::to_string(language) + ".png"));
    }
}

}  // namespace
}  // namespace tinctor::conversion::test

namespace tinctor::conversion::test {
namespace {

// The description and shot panels filled: a move by total difference and fourteen shots.
TEST_F(Screen, TheAdjustmentPanelsFilledFitInEveryLanguage) {
    install(true);
    if (IsSkipped()) return;
    handOverTestRecipe();
    SWAP9 w;
    w.Show();
    // The shot headings take the layer names of the language at the rebuild.
    ui::chooseLanguage(1);
    w.pvbvb();
    w.Text1[29].setText("90.0");
    testing::click(&w.Label17[5]);
    testing::click(&w.Command1[7]);
    testing::click(&w.Command1[7]);
    testing::click(&w.Label1[38]);
    testing::click(&w.Label1[46]);
    ASSERT_NE(ui::caption(&w.Label13[0]), "");
    EXPECT_TRUE(testing::overlaps(w).empty()) << testing::overlaps(w).front();
    // Nothing of either panel lies on the pictures (the shot panel stands right of the circle).
    for (const auto& [name, array] : w.arrays())
        for (int i : array->indices())
            for (auto* p : w.Picture1)
                EXPECT_FALSE(array->widget(i)->geometry().intersects(p->geometry())) << name << "(" << i << ")";
    const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR");
    for (int16_t language = 1; language <= 3; ++language) {
        ui::chooseLanguage(language);
        w.pvbvb();
        const auto misfits = testing::captionMisfits(w);
        EXPECT_TRUE(misfits.empty()) << "language " << language << ": " << misfits.front();
        QPixmap shot = w.grab();
        ASSERT_FALSE(shot.isNull());
        if (keep)
            shot.save(QString::fromStdString(std::string(keep) + "/recipe_workbench_adjustment_" +
                                             std::to_string(language) + ".png"));
    }
}

}  // namespace
}  // namespace tinctor::conversion::test

namespace tinctor::conversion::test {
namespace {

// The title is the name on the main window's button that opens the workbench, in the language
// chosen, never the window's internal name; and the window fits a 1080-line screen with its
// title bar.
TEST_F(Screen, TheTitleIsTheUserFacingNameAndTheWindowFitsTheScreen) {
    install(false);
    if (IsSkipped()) return;
    SWAP9 w;
    w.Show();
    const char* expected[3] = {"Convert", "配方轉換", nullptr};
    for (int16_t language = 1; language <= 3; ++language) {
        ui::chooseLanguage(language);
        w.pvbvb();
        EXPECT_NE(w.windowTitle(), QStringLiteral("SWAP9"));
        EXPECT_FALSE(w.windowTitle().isEmpty()) << "language " << language;
        if (expected[language - 1]) {
            EXPECT_EQ(w.windowTitle().toStdString(), expected[language - 1]);
        }
    }
    EXPECT_LE(w.height() + 40, 1080);
    EXPECT_LE(w.width() + 16, 1920);
}

}  // namespace
}  // namespace tinctor::conversion::test
