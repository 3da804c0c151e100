// The quality-control window's screen in the three languages: every caption fits, no two
// controls overlap, the pictures lie clear of every control, and the screenshots
// (TINCTOR_SCREENSHOT_DIR) for a look.
#include <QPixmap>
#include <cmath>
#include <cstdlib>

#include "colour/colour_difference.h"
#include "tests/qc/qc_fixture.h"
#include "tests/support/screen_checks.h"
#include "ui/caption_loader.h"

namespace tinctor::qc::test {
namespace {

TEST_F(QcWindowTest, EveryCaptionFitsAndNothingOverlapsInEveryLanguage) {
    // A filed standard with a graded batch, so that the rows and the panel show figures.
    shared().StandardReflectance = redCurve(70);
    shared().BatchReflectance = redCurve(62, 5);
    qc* w = open();
    w->Text1[0].setText("Navy 12");
    w->Text1[1].setText("Cotton 40/1");
    const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR");
    for (int16_t language = 1; language <= 3; ++language) {
        ui::chooseLanguage(language);
        w->pvbvb();
        for (const std::string& misfit : testing::captionMisfits(*w)) ADD_FAILURE() << "language " << language << ": " << misfit;
        for (const std::string& overlap : testing::overlaps(*w)) ADD_FAILURE() << overlap;
        for (const ui::PictureBox* picture : {w->Picture1, w->Picture2}) {
            EXPECT_TRUE(w->rect().contains(picture->geometry()));
            for (const auto& [name, array] : w->arrays())
                for (int i : array->indices())
                    EXPECT_FALSE(array->widget(i)->geometry().intersects(picture->geometry())) << name << "(" << i << ")";
        }
        EXPECT_FALSE(w->Picture1->geometry().intersects(w->Picture2->geometry()));
        QPixmap shot = w->grab();
        if (keep)
            shot.save(QString::fromStdString(std::string(keep) + "/qc_window" +
                                             (language == 1 ? std::string() : "_" + std::to_string(language)) + ".png"));
    }
}

TEST_F(QcWindowTest, TheReviewScreenFitsInEveryLanguage) {
    // A centre order of 20 batches with their trend drawn into the diagram.
    shared().StandardReflectance = redCurve(62);
    qc* w = open();
    for (int s = 1; s <= 20; ++s) {
        engine::QcBatchRecord r;
        engine::storeReflectance(r.Curve, redCurve(58 + 0.4 * s, 0.3 * (s % 6)));
        r.Name.setText("Lot " + std::to_string(s));
        ASSERT_TRUE(engine::writeScratchSlots(s, std::span<const engine::QcBatchRecord>(&r, 1)));
    }
    testing::click(&w->Label7[11]);
    testing::click(&w->Command3[2]);
    const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR");
    for (int16_t language = 1; language <= 3; ++language) {
        ui::chooseLanguage(language);
        w->pvbvb();
        testing::click(&w->Label7[11]);  // the described differences in this language
        testing::click(&w->Command3[2]);
        for (const std::string& misfit : testing::captionMisfits(*w)) ADD_FAILURE() << "language " << language << ": " << misfit;
        for (const std::string& overlap : testing::overlaps(*w)) ADD_FAILURE() << overlap;
        if (keep)
            w->grab().save(QString::fromStdString(std::string(keep) + "/qc_review" +
                                                  (language == 1 ? std::string() : "_" + std::to_string(language)) + ".png"));
    }
}

// Every wording a batch row's text column can show (each hue direction, alone and with
// lighter or darker) is read whole in its box, in every language.
TEST_F(QcWindowTest, EveryDescribedDifferenceFitsTheTextColumnInEveryLanguage) {
    qc* w = open();
    const double pi = std::acos(-1.0);
    for (int16_t language = 1; language <= 3; ++language) {
        ui::chooseLanguage(language);
        w->pvbvb();
        // The middle of each hue direction's range of angles.
        for (double angle : {0.0, 30.0, 57.0, 75.0, 90.0, 120.0, 170.0, 215.0, 250.0, 280.0, 305.0, 333.0}) {
            for (float dL : {0.0f, 1.0f, -1.0f}) {
                std::string hue, depth, joined;
                colour::DescribeColourDifference(dL, static_cast<float>(std::cos(angle * pi / 180)),
                                                 static_cast<float>(std::sin(angle * pi / 180)), hue, depth, joined);
                ASSERT_FALSE(hue.empty());
                for (int r : {0, 15}) {
                    w->Text2[r].setText(QString::fromStdString(joined));
                    EXPECT_EQ(testing::captionMisfit(&w->Text2[r]), "") << "language " << language << ": " << joined;
                }
            }
        }
    }
}

}  // namespace
}  // namespace tinctor::qc::test
