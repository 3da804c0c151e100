// The dye editor keeps a level or a substrate measured and not saved through every click that
// does not file or drop it: the K/S display switch, a substrate record, the closes after them.
// Measured end to end through the real stand-in measuring program.
#include "tests/dyedata/editor_fixture.h"

#include <functional>

namespace tinctor::dyedata::test {
namespace {

using testing::click;

class UnsavedLevelsGuard : public EditorTest {
protected:
    // Dye 1 loaded, level 3 given 1.5 and measured; the working record holds it.
    Curve measureLevelThree() {
        installStandin();
        // A dye of one level, whatever an earlier round saved.
        fs::remove(headerFile(1));
        fs::remove(levelFile(1));
        putDye(1, 1, "Blue", {{dipCurve(12, 30), 1}});
        return openAndMeasureLevelThree();
    }
};

// The K/S display switch shows the levels again; it must not forget that level 3 is unsaved:
// 確認, end and the frame's close are still refused and the level stays in the working copy.
TEST_F(UnsavedLevelsGuard, TheKsDisplaySwitchKeepsAMeasuredLevelUnsaved) {
    struct Close {
        const char* what;
        std::function<void(zqma1&)> close;
        int refused;  // the button that shows the refusal
    };
    const std::vector<Close> closes = {
        {"確認", [](zqma1& w) { click(&w.Command1[5]); }, 5},
        {"end", [](zqma1& w) { click(&w.Command1[0]); }, 0},
        {"the window frame", [](zqma1& w) { w.close(); }, 5},
    };
    for (int display : {17, 16}) {
        for (const Close& c : closes) {
            SCOPED_TRACE(std::string(c.what) + ", display label " + std::to_string(display));
            const Curve measured = measureLevelThree();
            click(&w->Label4[display]);
            c.close(*w);
            EXPECT_TRUE(w->isVisible()) << "the close is refused";
            EXPECT_EQ(backOf(w->Command1[c.refused]), qbOf(ui::RefusalColour));
            expectLevel(level(1, 3), measured, 1.5f, "working 3");
            // Saved, the level is the dye's: the close goes through.
            enterCode();
            click(&w->Command1[1]);
            expectLevel(level(1, 1 * 24 + 2), measured, 1.5f, "dye 1, level 2");
            c.close(*w);
            EXPECT_FALSE(w->isVisible()) << "closed once the level was saved";
            w.reset();
            endStandins();
        }
    }
}

// A click on a substrate record would load the record's curve over a measured substrate not
// saved: it is refused on the clicked label and the measured curve stays; saved, it is stored.
TEST_F(UnsavedLevelsGuard, ASubstrateRecordClickKeepsAMeasuredSubstrate) {
    installStandin();
    open();
    Curve undyed;
    for (int i = 1; i <= 31; ++i) undyed[i] = 84.0f + 0.5f * static_cast<float>(i % 5);
    const int16_t chosen = w->SubstrateChoice;
    click(&w->Label4[20]);
    queueMeasurement(undyed);
    measure();
    ASSERT_TRUE(w->SubstrateMeasured);
    const int other = chosen == 3 ? 4 : 3;
    click(&w->Label16[other - 1]);
    EXPECT_EQ(backOf(w->Label16[other - 1]), qbOf(ui::RefusalColour));
    EXPECT_EQ(w->SubstrateChoice, chosen) << "the record chosen stays";
    EXPECT_TRUE(w->SubstrateMeasured);
    for (int i = 1; i <= 31; ++i) ASSERT_EQ(engine::shared().SubstrateReflectance[i], undyed[i]) << i;
    click(&w->Command1[5]);
    EXPECT_TRUE(w->isVisible()) << "確認 is refused too";
    // Saved into its record, the substrate is filed; the other record's click then goes through
    // and the refusal colour has gone with its cause.
    enterCode();
    click(&w->Command1[1]);
    EXPECT_FALSE(w->SubstrateMeasured);
    EXPECT_NE(backOf(w->Label16[other - 1]), qbOf(ui::RefusalColour));
    click(&w->Label16[other - 1]);
    EXPECT_EQ(w->SubstrateChoice, other);
}

// "DEL" over a level measured and not saved: neither the dye's deletion (the "DEL" label armed,
// then the dye's own row) nor the deletion of the material's header file (the "DEL" button,
// armed with the code) goes through: each is refused on the control clicked, the dye files keep
// their bytes and the measured level stays in the working copy. "清除" drops the level; the
// armed button then deletes the file.
TEST_F(UnsavedLevelsGuard, DelIsRefusedOverAMeasuredLevel) {
    const Curve measured = measureLevelThree();
    const auto headers = testing::readBytes(headerFile(1));
    const auto levels = testing::readBytes(levelFile(1));
    auto dyeRecords = [](const std::vector<uint8_t>& bytes) {
        return std::vector<uint8_t>(bytes.begin() + std::min<std::ptrdiff_t>(24 * 66, std::ssize(bytes)), bytes.end());
    };
    click(&w->Label4[2]);  // "DEL" armed for a dye
    click(&w->Label8[0]);  // the dye's own row
    EXPECT_EQ(backOf(w->Label8[0]), qbOf(ui::RefusalColour));
    EXPECT_EQ(testing::readBytes(headerFile(1)), headers) << "the dye is not deleted";
    EXPECT_EQ(dyeRecords(testing::readBytes(levelFile(1))), dyeRecords(levels));
    expectLevel(level(1, 3), measured, 1.5f, "working 3");

    enterCode();
    click(&w->Label4[4]);  // arms "DEL" for the material's header file
    ASSERT_TRUE(w->Command1[7].isEnabled());
    click(&w->Command1[7]);
    EXPECT_EQ(backOf(w->Command1[7]), qbOf(ui::RefusalColour));
    ASSERT_TRUE(fs::exists(headerFile(1))) << "the header file stays";
    EXPECT_EQ(testing::readBytes(headerFile(1)), headers);
    expectLevel(level(1, 3), measured, 1.5f, "working 3");

    click(&w->Command1[6]);  // "清除" drops the measured level
    click(&w->Command1[7]);
    EXPECT_FALSE(fs::exists(headerFile(1))) << "with nothing held, DEL deletes the file";
}

}  // namespace
}  // namespace tinctor::dyedata::test
