// The refusals of the dye-data editors as the colourist sees them, in the three languages: the
// dilution series with 40 refused in "1-31" (27 kept) and "end" refused over a patch measured
// and not saved; the factor set editor with a factor refused and "end" refused over a typed one;
// the dye editor with another dye's name refused. Every caption fits, no control overlaps, and
// a picture of each (set TINCTOR_SCREENSHOT_DIR to keep them).
#include <QPixmap>

#include "dyedata/dilution_series.h"
#include "dyedata/ks_factor_editor.h"
#include "tests/dyedata/sweep_fixture.h"
#include "tests/support/screen_checks.h"
#include "tools/lib/data_install.h"
#include "ui/caption_loader.h"
#include "ui/refusal.h"

namespace tinctor::dyedata::test {
namespace {

using testing::click;

const char* const LanguageNames[] = {"", "en", "zh_hant", "zh_hans"};

class RefusalScreens : public DyeDataSweep {
protected:
    void SetUp() override {
        DyeDataSweep::SetUp();
        ASSERT_TRUE(tools::installCaptions(repoData()));
        colour::captions().reset();
    }
    void keep(ui::Form& form, const std::string& picture) {
        EXPECT_EQ(testing::overlaps(form), std::vector<std::string>{});
        EXPECT_EQ(testing::captionMisfits(form), std::vector<std::string>{});
        const QPixmap shot = form.grab();
        ASSERT_TRUE(shot.save(QString::fromStdString((root.path() / picture).string())));
        if (const char* dir = std::getenv("TINCTOR_SCREENSHOT_DIR"))
            shot.save(QString::fromStdString((fs::path(dir) / picture).string()));
    }
    static void leave(ui::EntryBox& box, const char* text) {
        box.setText(QString::fromUtf8(text));
        box.onLostFocus();
    }
};

TEST_F(RefusalScreens, TheEditorsShowTheirRefusalsInEveryLanguage) {
    writeBlackB();
    writeFactorSetThree();
    writeDyes();
    for (int16_t language = 1; language <= 3; ++language) {
        SCOPED_TRACE(LanguageNames[language]);
        ui::chooseLanguage(language);
        const std::string suffix = std::string("_") + LanguageNames[language] + ".png";
        {
            print48 series;
            series.Show();
            leave(series.Text1[PointBox], "40");
            series.Label3[0].setCaption(QStringLiteral("31.25"));  // patch 1 as a measurement leaves it
            click(&series.Command1[0]);
            ASSERT_TRUE(series.isVisible());
            EXPECT_EQ(textOf(series.Text1[PointBox]), "27");
            EXPECT_EQ(backOf(series.Text1[PointBox]), qbOf(ui::RefusalColour));
            EXPECT_TRUE(ui::showsRefusalLook(series.Command1[0]));
            keep(series, "dilution_series_refused" + suffix);
            series.Label3[0].setCaption(QStringLiteral("79.01"));  // as stored: nothing left to lose
            series.Unload();
        }
        {
            KS31ZQ factors;
            factors.Show();
            leave(factors.Text1[3], "2.2");
            leave(factors.Text1[5], "5");
            click(&factors.Command1[0]);
            ASSERT_TRUE(factors.isVisible());
            EXPECT_EQ(backOf(factors.Text1[5]), qbOf(ui::RefusalColour));
            EXPECT_EQ(backOf(factors.Command1[1]), qbOf(ui::RefusalColour)) << "shown on save: end is magenta anyway";
            keep(factors, "ks_factor_editor_refused" + suffix);
            leave(factors.Text1[3], "1.25");
            factors.Unload();
        }
        {
            if (!w) open();
            w->pvbvb();
            click(&w->Label8[0]);
            type(24, "Red");
            w->Text1[24].onLostFocus();
            EXPECT_EQ(textOf(w->Text1[24]), "Blue");
            EXPECT_EQ(backOf(w->Text1[24]), qbOf(ui::RefusalColour));
            keep(*w, "dye_editor_name_refused" + suffix);
        }
    }
}

}  // namespace
}  // namespace tinctor::dyedata::test
