// The editor on the shipped captions: every caption of every language fits its control,
// no two controls overlap, and a picture of the window with a dye and its levels loaded (set
// TINCTOR_SCREENSHOT_DIR to a folder to keep one per language).
#include "tests/dyedata/editor_fixture.h"

#include <QPixmap>

#include "tests/support/screen_checks.h"
#include "ui/caption_loader.h"

namespace tinctor::dyedata::test {
namespace {

using testing::click;

class EditorScreen : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        tools::installCaptions(repoData());
        colour::captions().reset();
        // A dye of eight levels from light to deep, and a measured substrate value row.
        std::vector<Level> levels;
        const float conc[] = {0.05f, 0.1f, 0.2f, 0.4f, 0.8f, 1.5f, 3.0f, 5.0f};
        for (int k = 0; k < 8; ++k) {
            Curve c;
            for (int i = 1; i <= 31; ++i) {
                const double nm = 400 + 10 * (i - 1);
                const double absorb = std::exp(-std::pow((nm - 610) / 45.0, 2)) * conc[k];
                const double ks = 0.02 + 6 * absorb;
                const double r = 1 + ks - std::sqrt(ks * ks + 2 * ks);
                c[i] = static_cast<float>(std::nearbyint(r * 10000) / 100);
            }
            levels.push_back({c, conc[k]});
        }
        putDye(1, 1, "Reactive Blue BR", levels, 47.8f);
        putDye(1, 2, "Reactive Golden Yellow GR", {{dipCurve(5, 50), 1}}, 36.8f);
        putDye(1, 3, "Reactive Red 3B", {{dipCurve(15, 55), 1}}, 48.6f);
        open();
        click(&w->Label8[0]);
    }
};

TEST_F(EditorScreen, EveryCaptionOfEveryLanguageFitsAndNothingOverlaps) {
    for (int16_t language = 1; language <= 3; ++language) {
        ui::chooseLanguage(language);
        w->pvbvb();
        for (const std::string& misfit : testing::captionMisfits(*w)) ADD_FAILURE() << "language " << language << ": " << misfit;
    }
    EXPECT_EQ(textOf(w->Command1[5]), "确认");  // the last language shown: Simplified Chinese
    std::vector<std::pair<std::string, QRect>> placed;
    for (const auto& [name, array] : w->arrays())
        for (int i : array->indices()) placed.push_back({name + "(" + std::to_string(i) + ")", array->widget(i)->geometry()});
    placed.push_back({"Picture1", w->Picture1->geometry()});
    for (std::size_t a = 0; a < placed.size(); ++a) {
        EXPECT_TRUE(w->rect().contains(placed[a].second)) << placed[a].first << " lies outside the window";
        for (std::size_t b = a + 1; b < placed.size(); ++b)
            EXPECT_FALSE(placed[a].second.intersects(placed[b].second)) << placed[a].first << " overlaps " << placed[b].first;
    }
}

TEST_F(EditorScreen, ScreenPictureInEachLanguage) {
    const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR");
    for (int16_t language = 1; language <= 3; ++language) {
        ui::chooseLanguage(language);
        w->pvbvb();
        click(&w->Label1[3]);
        const QPixmap shot = w->grab();
        EXPECT_EQ(shot.size(), QSize(EditorWidth / 15, EditorHeight / 15));
        const std::string name = "dye_editor_" + std::to_string(language) + ".png";
        ASSERT_TRUE(shot.save(QString::fromStdString((root.path() / name).string())));
        if (keep) shot.save(QString::fromStdString((fs::path(keep) / name).string()));
    }
}

// Level 4 measured again (its linearity and that of level 5 refreshed), then a request for
// level 5 cancelled: the measuring button keeps the refusal colour.
TEST_F(EditorScreen, AReMeasuredLevelAndACancelledRequestInEachLanguage) {
    installStandin();
    click(&w->Label1[3]);
    queueMeasurement(dipCurve(22, 62));
    measure();
    ASSERT_EQ(w->Measurement->state(), colour::MeasureState::Answered);
    ::setenv("TINCTOR_MEASURE_SLOW_MS", "3000", 1);
    queueMeasurement(dipCurve(22, 70));
    click(&w->Command1[2]);
    ASSERT_TRUE(w->Measurement->waiting());
    started.push_back(w->Measurement->programId());
    click(&w->Command1[2]);
    ::unsetenv("TINCTOR_MEASURE_SLOW_MS");
    EXPECT_EQ(backOf(w->Command1[2]), qbOf(13));
    EXPECT_NE(textOf(w->Label13[4]), "");
    const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR");
    for (int16_t language = 1; language <= 3; ++language) {
        ui::chooseLanguage(language);
        w->pvbvb();
        const QPixmap shot = w->grab();
        const std::string name = "dye_editor_remeasured_" + std::to_string(language) + ".png";
        ASSERT_TRUE(shot.save(QString::fromStdString((root.path() / name).string())));
        if (keep) shot.save(QString::fromStdString((fs::path(keep) / name).string()));
    }
}

}  // namespace
}  // namespace tinctor::dyedata::test
