// The factor set editor, the dilution-series window and the K/S ladder page in the three
// languages, filled with a series: every caption fits its control, no control overlaps another
// or leaves the window, and a picture of each (set TINCTOR_SCREENSHOT_DIR to keep them).
#include <QPixmap>

#include "dyedata/dilution_series.h"
#include "dyedata/ks_factor_editor.h"
#include "dyedata/ks_ladder.h"
#include "tests/dyedata/ks_tables_fixture.h"
#include "tests/support/demo_material_setup.h"
#include "tests/support/screen_checks.h"
#include "tools/lib/demo_data.h"
#include "tools/lib/data_install.h"
#include "ui/caption_loader.h"

namespace tinctor::dyedata::test {
namespace {

class KsTablesScreensTest : public KsTablesTest {
protected:
    void SetUp() override {
        KsTablesTest::SetUp();
        ASSERT_TRUE(tools::installCaptions(repoData()));
        // A series of 60 measured patches at 520 nm, s 3.5, q 0.85, in record 1.
        auto& r = colour::depthScale().DepthScaleRecord;
        r.clear();
        r.name = "Red A";
        for (int i = 1; i <= 60; ++i) r.measured[i] = r.working[i] = 1.2f + 1.55f * static_cast<float>(i);
        r.point = 13;
        r.firstStep = 3.5f;
        r.ratio = 0.85f;
        int32_t n = 1;
        ASSERT_TRUE(colour::DepthScaleFile(2, n));
        ASSERT_TRUE(colour::BuildDepthScale(1));
    }
    void check(ui::Form& w, int language, const std::string& picture) {
        SCOPED_TRACE("language " + std::to_string(language));
        EXPECT_EQ(testing::overlaps(w), std::vector<std::string>{});
        EXPECT_EQ(testing::captionMisfits(w), std::vector<std::string>{});
        const QPixmap shot = w.grab();
        ASSERT_TRUE(shot.save(QString::fromStdString((root.path() / picture).string())));
        if (const char* dir = std::getenv("TINCTOR_SCREENSHOT_DIR"))
            shot.save(QString::fromStdString((fs::path(dir) / picture).string()));
    }
};

const char* const Languages[] = {"", "en", "zh_hant", "zh_hans"};

TEST_F(KsTablesScreensTest, TheThreeWindowsShowWholeCaptionsWithoutOverlapsInEveryLanguage) {
    for (int language = 1; language <= 3; ++language) {
        ui::chooseLanguage(static_cast<int16_t>(language));
        const std::string suffix = std::string("_") + Languages[language] + ".png";
        {
            KS31ZQ w;
            w.Show();
            check(w, language, "ks_factor_editor" + suffix);
        }
        {
            print48 w;
            w.Show();
            w.Label11_Click(2);
            w.Command1_Click(103);
            w.Command1_Click(102);
            w.Label1_Click(6);
            check(w, language, "dilution_series" + suffix);
            const char* measure[] = {"", "Measure", "測色", "测色"};
            EXPECT_EQ(textOf(w.Command1[2]), measure[language]);
        }
        {
            KSYRB w;
            w.Show();
            check(w, language, "ks_ladder" + suffix);
        }
    }
}

// The shipped series in record 1: its name is read whole in the name box, and leaving the box
// and saving keep it.
TEST_F(KsTablesScreensTest, TheShippedSeriesNameIsReadWholeAndKeptBySave) {
    colour::depthScale().DepthScaleRecord = tools::demoDepthScaleRecord(testing::readDemoMaterial(repoData()));
    const std::string name = colour::depthScale().DepthScaleRecord.name;
    ASSERT_FALSE(name.empty());
    int32_t n = 1;
    ASSERT_TRUE(colour::DepthScaleFile(2, n));
    print48 w;
    w.Show();
    ASSERT_EQ(w.Text1[2].text().toStdString(), name);
    EXPECT_EQ(testing::captionMisfit(&w.Text1[2]), "");
    w.Text1_LostFocus(2);
    EXPECT_EQ(w.Text1[2].text().toStdString(), name) << "a Tab through the box keeps the shipped name";
    click(&w.Label6[1]);  // the access code
    click(&w.Command1[99]);
    colour::depthScale().DepthScaleRecord.clear();
    ASSERT_TRUE(colour::DepthScaleFile(1, n));
    EXPECT_EQ(colour::depthScale().DepthScaleRecord.name, name);
}

}  // namespace
}  // namespace tinctor::dyedata::test
