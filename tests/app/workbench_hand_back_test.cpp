// The recipe workbench opened from the main window, with a column B whose solve takes one
// dye below 0: where column B's K/S is not above 0 its curve reflects 100 %, every colour
// difference shown is that of the amounts shown, and confirm sends no amount without a code.
#include "colour/colour_difference.h"
#include "conversion/recipe_workbench.h"
#include "platform/format_pattern.h"
#include "tests/app/conversion_workflow_fixture.h"
#include "tests/support/cie_reference.h"
#include "tests/support/screen_checks.h"

namespace tinctor::mainwindow::test {
namespace {

using conversion::SWAP9;
using engine::shared;

constexpr int ConversionButton = 24;

// Reflectance of a K/S written out here: a point without positive K/S reflects 100 %.
double reflectanceOf(double ks) { return ks > 0 ? 100 * (1 + ks - std::sqrt(ks * ks + 2 * ks)) : 100.0; }

class WorkbenchHandBack : public conversion_workflow::ConversionWorkflow {};

TEST_F(WorkbenchHandBack, ANegativeAmountShowsTheCurveAndDifferencesOfTheAmountsShown) {
    type(7, "Golden Yellow GR");
    type(16, "1.2");
    type(8, "Red 3B");
    type(17, "0.35");
    testing::click(&w->Command1[ConversionButton]);
    SWAP9& b = *conversion::recipeWorkbench();
    ASSERT_TRUE(b.isVisible());
    const char* columnB[3] = {"Yellow 3R", "Rubine 5B", "Blue BR"};
    for (int r = 1; r <= 3; ++r) typeIn(b, r + 17, columnB[r - 1]);
    // Blue BR is not in column A: the best fit takes a little of it out.
    ASSERT_LT(numberOf(b.Text1[33]), 0.0f);
    EXPECT_EQ(rgbOf(b.Text1[33].backColour()), qbOf(13));

    // Column B's mixture of the amounts the solve kept (shown rounded to 5 decimals, too coarse
    // where K/S is near 0), from the levels' curves and the substrate.
    const auto& m = b.m;
    const Curve& substrate = shared().SubstrateReflectance;
    Curve fresh, received;
    int withoutKs = 0;
    for (int i = 1; i <= 31; ++i) {
        double k = 0;
        for (int r = 1; r <= 3; ++r) {
            const double unit = km(m.RowLevelReflectance[size_t(r)][i]) - km(substrate[i]);
            EXPECT_NEAR(numberOf(b.Text1[r + 30]), m.WorkingAmounts[r], 0.000005) << r;
            k += m.WorkingAmounts[r] / m.RowLevelConcentration[r] * unit;
        }
        fresh[i] = static_cast<float>(reflectanceOf(k));
        received[i] = static_cast<float>(reflectanceOf(m.ReceivedKs[i]));
        const std::string shown = textOf(b.Label9[i - 1]);
        if (!(m.WorkingKs[i] > 0)) {
            ++withoutKs;
            EXPECT_EQ(shown, "100.00") << "point " << i;
        } else {
            EXPECT_NEAR(std::atof(shown.c_str()), fresh[i], 0.05) << "point " << i;
        }
    }
    ASSERT_GT(withoutKs, 0);  // the case this test is about
    // CIE 1976 under each of the six illuminants, computed here from the two curves and the
    // published CIE tables.
    for (size_t k = 0; k < 6; ++k) {
        const int16_t illuminant = engine::ConversionIlluminants[k];
        const auto a = testing::cieReferenceColour(received, illuminant, colour::colorimetry().CurrentObserver);
        const auto c = testing::cieReferenceColour(fresh, illuminant, colour::colorimetry().CurrentObserver);
        ASSERT_TRUE(a && c) << illuminant;
        const double dE = testing::cie76Difference(*a, *c);
        EXPECT_NEAR(std::atof(textOf(b.Label1[11 + int(k)]).c_str()), dE, 0.011)
            << "illuminant " << engine::ConversionIlluminants[k];
    }

    // "100.00" fits the curve cells.
    for (int i = 0; i <= 30; ++i)
        for (QWidget* cell : {static_cast<QWidget*>(&b.Label8[i]), static_cast<QWidget*>(&b.Label9[i])})
            EXPECT_EQ(testing::captionMisfit(cell), "") << ui::caption(cell).toStdString();
    if (const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR"))
        b.grab().save(QString::fromStdString(std::string(keep) + "/recipe_workbench_negative_amount.png"));

    // The code of row 3 removed by hand: its amount stays in the box, but confirm sends none.
    typeIn(b, 20, "");
    ASSERT_EQ(textOf(b.Text1[20]), "");
    ASSERT_NE(textOf(b.Text1[33]), "");
    const std::string first = textOf(b.Text1[31]);
    testing::click(&b.Command1[1]);
    ASSERT_FALSE(b.isLoaded());
    EXPECT_EQ(textOf(w->Text1[7]), "Yellow 3R");
    EXPECT_EQ(textOf(w->Text1[16]), first);
    EXPECT_EQ(textOf(w->Text1[9]), "");
    EXPECT_EQ(textOf(w->Text1[18]), "");
}

}  // namespace
}  // namespace tinctor::mainwindow::test
