// A window computes under its own colour settings: applying them puts its illuminant, observer
// (with their weighting tables) and material in force for the computation about to run, and a
// computation run under them puts back whatever was in force, so that another window's figures
// never stand on settings this one chose.
#include <gtest/gtest.h>

#include "colour/colorimetry.h"
#include "engine/state/working_state.h"
#include "tests/support/cie_reference.h"
#include "tests/support/temp_root.h"
#include "tests/support/weighting_table.h"
#include "ui/colour_settings.h"

namespace tinctor::ui::own_settings {
namespace {

class OwnColourSettingsTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        colour::colorimetry().reset();
        engine::shared().reset();
        if (!testing::installWeightingTable()) GTEST_SKIP() << "no CIE tables on this machine";
        // A reddish curve: its CIELAB moves with the illuminant and the observer.
        for (int i = 1; i <= 31; ++i) curve[i] = 10.0f + 2.5f * static_cast<float>(i);
    }
    colour::Curve curve{};
};

TEST_F(OwnColourSettingsTest, TheWindowsSettingsAreInForceForItsComputationAndPutBackAfterIt) {
    // What another window left: D65/10 and material 2.
    ASSERT_TRUE(applyColourSettings({6, 10, 2}));
    const ColourSettings left = colourSettingsInForce();

    const OwnColourSettings own{1, 2, 3};  // illuminant A, 2 degrees, material 3
    float L = 0, a = 0, b = 0;
    const int16_t materialInside = computeUnder(own, [&] {
        EXPECT_TRUE(colour::ReflectanceToLabOnly(curve, L, a, b));
        return engine::shared().CurrentMaterial;
    });
    EXPECT_EQ(materialInside, 3);
    const auto reference = testing::cieReferenceColour(curve, 1, 2);
    ASSERT_TRUE(reference.has_value());
    EXPECT_NEAR(L, reference->L, 0.02);
    EXPECT_NEAR(a, reference->a, 0.02);
    EXPECT_NEAR(b, reference->b, 0.02);
    EXPECT_EQ(colourSettingsInForce(), left) << "the computation left its own settings in force";

    // Applied without putting back, the window's settings stay for the shared routines.
    ASSERT_TRUE(applyColourSettings(own));
    EXPECT_EQ(colour::colorimetry().CurrentIlluminant, 1);
    EXPECT_EQ(colour::colorimetry().CurrentObserver, 2);
    EXPECT_EQ(engine::shared().CurrentMaterial, 3);
    // Material 0 leaves the material in force as it is.
    ASSERT_TRUE(applyColourSettings({6, 10, 0}));
    EXPECT_EQ(engine::shared().CurrentMaterial, 3);
    const auto d65 = testing::cieReferenceColour(curve, 6, 10);
    ASSERT_TRUE(colour::ReflectanceToLabOnly(curve, L, a, b));
    EXPECT_NEAR(L, d65->L, 0.02);
    EXPECT_NEAR(b, d65->b, 0.02);
}

}  // namespace
}  // namespace tinctor::ui::own_settings
