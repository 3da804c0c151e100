// The recipe workbench keeps its illuminant and material to itself: its solve ends under
// illuminant C and a look at another material changes the material, but after END or the
// frame close the program is on the settings it had before the opening; a confirm hands over
// the material whose dyes it sends, and nothing else.
#include <sstream>

#include "tests/conversion/workbench_fixture.h"
#include "tools/lib/demo_material.h"
#include "ui/colour_settings.h"

namespace tinctor::conversion::test {
namespace {

using testing::click;

class WorkbenchColourSettings : public HandedWorkbench {};

TEST_F(WorkbenchColourSettings, EndAndTheFrameCloseLeaveTheSettingsOfTheOpening) {
    if (IsSkipped()) return;
    struct Case {
        const char* name;
        bool lookAtMaterial5;
        bool frame;
    };
    for (const Case c : {Case{"END", false, false}, Case{"frame", false, true}, Case{"material 5, END", true, false}}) {
        SCOPED_TRACE(c.name);
        const ui::ColourSettings before = ui::colourSettingsInForce();
        ASSERT_EQ(before.illuminant, colour::IlluminantD65);
        ASSERT_EQ(before.material, 1);
        SWAP9& w = openWith({{"Alpha", 1.0f}, {"Beta", 0.3f}});
        ASSERT_EQ(shown(w.Text1[31]), "1.00000") << "solved at the opening";
        // Its solve ends under C, for its own figures only: the program's settings stay in force.
        EXPECT_EQ(ui::colourSettingsInForce(), before);
        if (c.lookAtMaterial5) {
            click(&w.Label4[4]);
            ASSERT_EQ(w.Own.material, 5) << "the window's own material";
            EXPECT_EQ(engine::shared().CurrentMaterial, 1) << "the program's stays";
        }
        if (c.frame)
            w.close();
        else
            click(&w.Command1[0]);
        ASSERT_FALSE(w.isLoaded());
        const ui::ColourSettings after = ui::colourSettingsInForce();
        EXPECT_EQ(after, before) << after.describe() << " after, " << before.describe() << " before";
    }
}

// Material 2 holds the same test dyes: the colourist chooses it, solves Alpha into Alpha2x and
// confirms. The main window takes column B's dyes of material 2, under its own illuminant.
TEST_F(WorkbenchColourSettings, AConfirmHandsOverTheMaterialOfColumnBAndNothingElse) {
    if (IsSkipped()) return;
    std::string substrate;
    {
        std::ifstream in(tools::demoMaterialSource(testing::sourceDataDir()));
        for (std::string line; std::getline(in, line);)
            if (line.rfind("substrate", 0) == 0) substrate = line;
    }
    const tools::DemoMaterial second = tools::parseDemoMaterial(substrate + "\n" + testDyeText());
    ASSERT_NE(tools::writeDemoMaterial(second, 2), tools::InstallResult::Failed);
    const ui::ColourSettings before = ui::colourSettingsInForce();
    SWAP9& w = openWith({{"Alpha", 1.0f}});
    click(&w.Label4[1]);
    ASSERT_EQ(w.Own.material, 2);
    typeInto(0, "Alpha");
    typeInto(9, "1.0");
    typeInto(18, "Alpha2x");
    ASSERT_NEAR(std::stof(shown(w.Text1[31])), 0.5f, 0.005f);
    click(&w.Command1[1]);
    ASSERT_FALSE(w.isLoaded());
    ASSERT_EQ(received.sentBack, 1);
    EXPECT_EQ(received.codes[1], "Alpha2x");
    ui::ColourSettings expected = before;
    expected.material = 2;
    const ui::ColourSettings after = ui::colourSettingsInForce();
    EXPECT_EQ(after, expected) << after.describe();
}

}  // namespace
}  // namespace tinctor::conversion::test
