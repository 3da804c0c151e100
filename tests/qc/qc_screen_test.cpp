// The quality-control window's screen in the three languages: every caption fits, no two
// controls overlap, the pictures lie clear of every control, and the screenshots
// (TINCTOR_SCREENSHOT_DIR) for a look.
#include <QPixmap>
#include <cstdlib>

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
        for (const std::string& misfit : testing::captionMisfits(*w)) ADD_FAILURE() << "language " << language << ": " << misfit;
        for (const std::string& overlap : testing::overlaps(*w)) ADD_FAILURE() << overlap;
        if (keep)
            w->grab().save(QString::fromStdString(std::string(keep) + "/qc_review" +
                                                  (language == 1 ? std::string() : "_" + std::to_string(language)) + ".png"));
    }
}

}  // namespace
}  // namespace tinctor::qc::test
