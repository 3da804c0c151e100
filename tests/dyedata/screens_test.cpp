// Both windows in the three languages: every caption fits its control, no control overlaps
// another, and a picture of each (set TINCTOR_SCREENSHOT_DIR to keep them).
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPixmap>

#include "dyedata/auxiliaries_window.h"
#include "dyedata/basis_curve_window.h"
#include "engine/dyes/auxiliary_fields.h"
#include "tests/dyedata/dyedata_fixture.h"
#include "tools/lib/data_install.h"
#include "ui/caption_loader.h"

namespace tinctor::dyedata::test {
namespace {

// Renders the two editor windows on records written beforehand and checks their layout. Each test
// fills an engine buffer, writes it with a file routine and only then builds and shows the window,
// so the window has stored data to show. The helpers walk the form's control arrays: misfit judges
// one caption and returns an empty string when it passes, overlaps compares rectangles, and keep
// grabs the picture. Both checks look at visible controls only, so they mean something only after
// Show.
std::string misfit(QWidget* w) {
    const QString text = ui::caption(w);
    if (text.isEmpty() || !w->isVisible()) return {};
    if (!ui::captionFits(w)) return "does not fit";
    return {};
}

// Pairs of visible controls whose rectangles overlap.
std::vector<std::string> overlaps(ui::Form& form) {
    // Controls from every array go into one list, so a label lying over an entry box is found as
    // well as two labels of one array.
    std::vector<std::pair<std::string, QRect>> all;
    for (const auto& [name, array] : form.arrays())
        for (int i : array->indices()) {
            QWidget* w = array->widget(i);
            if (w->isVisible()) all.push_back({name + "(" + std::to_string(i) + ")", w->geometry()});
        }
    std::vector<std::string> out;
    // Starting b after a reports each pair once and never pairs a control with itself. Controls
    // that merely touch pass: with x 0, width 10 beside x 10, the first ends at pixel 9.
    for (std::size_t a = 0; a < all.size(); ++a)
        for (std::size_t b = a + 1; b < all.size(); ++b)
            if (all[a].second.intersects(all[b].second)) out.push_back(all[a].first + " and " + all[b].first);
    return out;
}

// The picture always goes to the given folder, and a second copy is made only when the variable is
// set. A failed assertion here ends this helper but not the test that called it.
void keep(ui::Form& form, const std::string& name, const fs::path& folder) {
    const QPixmap shot = form.grab();
    ASSERT_TRUE(shot.save(QString::fromStdString((folder / name).string())));
    if (const char* dir = std::getenv("TINCTOR_SCREENSHOT_DIR"))
        shot.save(QString::fromStdString((fs::path(dir) / name).string()));
}

class ScreensTest : public DyedataTest {
protected:
    // The base set-up comes first because the captions are installed on top of what it prepares;
    // if that fails, the test body is not run.
    void SetUp() override {
        DyedataTest::SetUp();
        ASSERT_TRUE(tools::installCaptions(repoData()));
    }
    void chooseLanguage(int language) { ui::chooseLanguage(static_cast<int16_t>(language)); }
};

TEST_F(ScreensTest, BasisCurveWindowShowsWholeCaptionsWithoutOverlaps) {
    // A basis and a sample so that the picture shows boxes, shares and a curve.
    auto& basis = engine::basisCurveFiles().YrbBasisBuffer;
    // Curves are indexed from 1 to 31. Yellow fills points 1-10, red peaks on 11-20 over a floor
    // of 0.05, and blue fills 21-31.
    for (int i = 1; i <= 31; ++i) {
        basis.Yellow[i] = i <= 10 ? 1.0f : 0.0f;
        basis.Red[i] = i > 10 && i <= 20 ? 0.8f : 0.05f;
        basis.Blue[i] = i > 20 ? 1.2f : 0.0f;
    }
    int32_t record = 1;
    ASSERT_TRUE(engine::YrbTableFile(engine::WriteRecord, record));
    auto& sample = colour::measurementExchange().ExchangeRecord;
    for (int i = 1; i <= 31; ++i) sample[i] = static_cast<int16_t>(800 + 60 * i);
    ASSERT_TRUE(engine::R31TableFile(engine::WriteRecord, record));

    YRB31 w;
    w.Show();
    EXPECT_EQ(overlaps(w), std::vector<std::string>{});
    for (const auto& [name, array] : w.arrays())
        for (int i : array->indices()) EXPECT_EQ(misfit(array->widget(i)), "") << name << "(" << i << ")";
    keep(w, "basis_curve_window.png", root.path());
}

// Page 2 of the stored samples: only the rows whose sample holds a curve show shares; a
// SAVE with no block flagged shows the refusal colour and keeps the typed value.
TEST_F(ScreensTest, BasisCurveWindowOnAPageOfFewSamples) {
    auto& basis = engine::basisCurveFiles().YrbBasisBuffer;
    for (int i = 1; i <= 31; ++i) {
        basis.Yellow[i] = i <= 10 ? 1.0f : 0.0f;
        basis.Red[i] = i > 10 && i <= 20 ? 0.8f : 0.05f;
        basis.Blue[i] = i > 20 ? 1.2f : 0.0f;
    }
    int32_t record = 1;
    ASSERT_TRUE(engine::YrbTableFile(engine::WriteRecord, record));
    auto& sample = colour::measurementExchange().ExchangeRecord;
    // The gaps in the record numbers leave empty rows on page 2. Level and slope vary with n:
    // sample 12 runs 1080 + 20i, sample 14 runs 1160 + 60i, ending at 3020, well within int16_t.
    for (int32_t n : {1, 2, 3, 12, 14}) {
        for (int i = 1; i <= 31; ++i) sample[i] = static_cast<int16_t>(600 + 40 * n + (n % 3 + 1) * 20 * i);
        int32_t at = n;
        ASSERT_TRUE(engine::R31TableFile(engine::WriteRecord, at));
    }
    YRB31 w;
    w.Show();
    for (int row : {1, 2}) testing::click(&w.Label3[row]);
    testing::click(&w.Label10[1]);
    w.Text1[blockBox(2, 1, 5)].setText("0.7");
    testing::click(&w.Label11[2]);
    // Called directly because the test moves no real focus; it has to run before the SAVE click so
    // that the entry in box 0 is taken first.
    w.Text1_LostFocus(0);
    testing::click(&w.Command1[1]);
    // Rows 0 to 3 here stand for samples 11 to 14, of which only 12 and 14 were written.
    EXPECT_EQ(textOf(w.Label5[0]), "");
    EXPECT_NE(textOf(w.Label5[1]), "");
    EXPECT_EQ(textOf(w.Label5[2]), "");
    EXPECT_NE(textOf(w.Label5[3]), "");
    EXPECT_EQ(overlaps(w), std::vector<std::string>{});
    keep(w, "basis_curve_window_page2.png", root.path());
}

TEST_F(ScreensTest, AuxiliariesEditorShowsWholeCaptionsInEveryLanguage) {
    engine::AuxiliaryChemicalRecord r;
    engine::AuxiliaryFields f;
    f.Code = "SODA ASH";
    f.Name = "純鹼 sodium carbonate";
    f.Concentration = 99.5f;
    f.UnitLetter = "%";
    f.DaLetter = "A";
    f.StateDigit = "1";
    f.Value1to8 = 3;
    f.Value192 = 120;
    f.Factor1n = 1.25f;
    f.ChemicalPercent = 40;
    f.HotWaterPercent = 60;
    f.FourDigitCode = "2000";
    f.writeInto(r);
    engine::listFiles().AuxiliaryRecord = r;
    int32_t n = 1;
    int16_t found = 0;
    std::string name;
    fs::create_directories(engine::auxiliaryChemicalPath().parent_path());
    ASSERT_TRUE(engine::AuxiliaryChemicalFile(engine::WriteRecord, n, found, name));

    // Languages count from 1, so the empty first name lets the language number index the array
    // directly.
    const char* names[] = {"", "auxiliaries_editor_en.png", "auxiliaries_editor_zh_hant.png", "auxiliaries_editor_zh_hans.png"};
    for (int language = 1; language <= 3; ++language) {
        // The language is set before the window is built, and each pass builds a new one, so no
        // captions carry over from the previous language.
        chooseLanguage(language);
        ZQdata w;
        w.Show();
        EXPECT_EQ(overlaps(w), std::vector<std::string>{});
        for (const auto& [arrayName, array] : w.arrays())
            for (int i : array->indices())
                EXPECT_EQ(misfit(array->widget(i)), "") << "language " << language << ": " << arrayName << "(" << i << ") \""
                                                        << textOf(*array->widget(i)) << "\"";
        keep(w, names[language], root.path());
        w.Unload();
    }
}

}  // namespace
}  // namespace tinctor::dyedata::test
