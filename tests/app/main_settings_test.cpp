// The main window computes under its own settings: D65 and the program's observer, each recipe
// row under the material it was typed, handed or loaded with. Another window that put another
// material, illuminant or observer in force for its own figures (a look at material 2 or 3 in
// the code sets, the dye editor or the dye table; the correction window under the 2-degree
// observer) and ended without putting them back changes none of its figures: VRL, an unsaved
// correction, the next job's SAVE, the job list graded at a SAVE, and a correction confirmed
// in the correction window.
#include "colour/colorimetry.h"
#include "correction/correction_window.h"
#include "engine/dyes/dye_database.h"
#include "engine/jobs/job_archive.h"
#include "engine/jobs/job_records.h"
#include "engine/state/working_state.h"
#include "platform/format_pattern.h"
#include "tests/app/readme_walk_fixture.h"
#include "tests/support/cie_reference.h"
#include "platform/cp950.h"

namespace tinctor::app::mainsettings {
namespace {

using readme::ReadmeWalk;
using readme::numberOf;
using readme::textOf;

// What another window may have left in force when it ended.
struct LeftInForce {
    const char* what;
    int16_t material, illuminant, observer;
};
const LeftInForce Leftovers[] = {
    {"material 2 looked at (code sets)", 2, colour::IlluminantD65, colour::Observer10},
    {"material 3 looked at, A and 2 degrees (a tool window's own view)", 3, colour::IlluminantA, colour::Observer2},
    {"illuminant C and 2 degrees (a solve that ends under C)", 1, colour::IlluminantC, colour::Observer2},
};

void leaveInForce(const LeftInForce& l) {
    engine::shared().CurrentMaterial = l.material;
    auto& c = colour::colorimetry();
    c.CurrentIlluminant = l.illuminant;
    c.CurrentObserver = l.observer;
    colour::loadWeightingTables();
}

class MainSettings : public ReadmeWalk {
protected:
    // Back in the main window from another window, as after a tool window's END.
    void backFromAnotherWindow() {
        QWidget other;
        other.show();
        other.activateWindow();
        QApplication::processEvents();
        other.hide();
        ui::windows().lastActive = nullptr;  // a tool window of the program was the last active
        settleMain();
    }
    QWidget* figureRightOf(const char* caption) { return rightOf(main, captioned(main, caption)); }
    // The corrected recipe, its additions, the absorption multiplier and the price.
    std::vector<std::string> correctionFigures() {
        std::vector<std::string> out;
        for (int r = 1; r <= 3; ++r) out.push_back(textOf(main->Label8[35 + r]));
        for (int r = 1; r <= 3; ++r) out.push_back(textOf(main->Label8[r - 1]));
        out.push_back(textOf(*figureRightOf("Absorption")));
        out.push_back(textOf(main->Label1[55]));  // the price, under "Price"
        return out;
    }
    // The job list's difference of the row whose colour number is `number` ("" when none).
    std::string listedDifference(const std::string& number) {
        for (int r = 0; r < 24; ++r)
            if (textOf(main->Label6[r]) == number) return textOf(main->Label7[r]);
        return {};
    }
    // The last job filed in the month SAVE writes into.
    engine::JobRecord lastFiledJob() {
        const std::filesystem::path jobs = engine::jobFilePath(main->SaveBook, main->SaveMonthId);
        const std::vector<uint8_t> bytes = testing::readBytes(jobs);
        EXPECT_GE(bytes.size(), engine::JobRecord::Size);
        if (bytes.size() < engine::JobRecord::Size) return {};
        return engine::JobRecord::decode(
            platform::ConstBytes(bytes.data() + bytes.size() - engine::JobRecord::Size, engine::JobRecord::Size));
    }
};

// The README's first match with its trial dyeing: VRL shows absorption 1.176 and price 0.75.
// Whatever another window left in force, VRL again shows the same figures.
TEST_F(MainSettings, VrlShowsTheSameFiguresWhateverAnotherWindowLeftInForce) {
    firstMatch();
    testing::click(button(main, "VRL"));
    const std::vector<std::string> own = correctionFigures();
    ASSERT_EQ(own[6], "1.176");
    ASSERT_EQ(own[7], "0.75");
    for (const LeftInForce& l : Leftovers) {
        SCOPED_TRACE(l.what);
        leaveInForce(l);
        backFromAnotherWindow();
        testing::click(button(main, "VRL"));
        EXPECT_EQ(correctionFigures(), own);
    }
}

// An unsaved correction on the screen stays through an activation and VRL after a look at
// another material; the next job's codes, typed while that material is still in force, are the
// dyes of the material lit under the grid and are filed with their amounts and material 1.
TEST_F(MainSettings, AnUnsavedCorrectionAndTheNextJobsDyesStayWithTheirOwnMaterial) {
    firstMatch();
    testing::click(button(main, "VRL"));
    const std::vector<std::string> own = correctionFigures();
    ASSERT_FALSE(own[0].empty());
    leaveInForce(Leftovers[1]);
    backFromAnotherWindow();
    EXPECT_EQ(correctionFigures(), own) << "after the activation";
    testing::click(button(main, "VRL"));
    EXPECT_EQ(correctionFigures(), own) << "after VRL";

    testing::click(captioned(main, "SAVE", Where::Left));
    ASSERT_TRUE(shows(main, "BR-001"));
    testing::click(button(main, "Clear"));
    leaveInForce(Leftovers[1]);
    measureInMain("standard.txt", "Standard");
    const auto boxes = dyeBoxes();
    ASSERT_GE(boxes.size(), 3u);
    const char* codes[3] = {"Golden Yellow GR", "Red 3B", "Blue BR"};
    for (int r = 0; r < 3; ++r) type(boxes[static_cast<std::size_t>(r)], codes[r]);
    testing::click(button(main, "VRL"));
    for (int r = 1; r <= 3; ++r) EXPECT_GT(numberOf(main->Text1[15 + r]), 0) << "row " << r << " predicted";
    type(boxUnder("Colour no."), "BR-002");
    testing::click(captioned(main, "SAVE", Where::Left));
    const engine::JobRecord filed = lastFiledJob();
    EXPECT_EQ(platform::trimmed(filed.ColourNumber), "BR-002");
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(platform::trimmed(filed.DyeCodes[r]), codes[r - 1]);
        EXPECT_GT(filed.Amounts[r], 0) << codes[r - 1];
        EXPECT_EQ(filed.DyeMaterials[r], 1) << codes[r - 1];
    }
}

// An activation that works the figures out again (a recipe dye's record changed meanwhile)
// keeps the material lit under the grid: material 3, left in force by another window's look,
// is neither lit nor the material of a code typed afterwards.
TEST_F(MainSettings, AnActivationKeepsTheMaterialLitUnderTheGrid) {
    firstMatch(false);
    ASSERT_EQ(ui::backColour(&main->Label14[0]), ui::qb(9));
    int32_t record = 0;
    int16_t material = 1;
    ASSERT_TRUE(engine::DyeHeaderFile(engine::FindByName, record, "Blue BR", material));
    engine::dyeDatabase().DyeHeaderBuffer.unitPrice += 1;  // saved in the dye editor, say
    ASSERT_TRUE(engine::DyeHeaderFile(engine::WriteRecord, record, {}, material));
    leaveInForce(Leftovers[1]);
    backFromAnotherWindow();
    EXPECT_EQ(ui::backColour(&main->Label14[0]), ui::qb(9)) << "material 1 stays lit";
    EXPECT_NE(ui::backColour(&main->Label14[2]), ui::qb(9)) << "material 3 is not lit";
    type(dyeBoxes()[3], "Turquoise G");
    EXPECT_EQ(engine::shared().DyeMaterials[4], 1);
}

// The job list graded at a SAVE: CMC(2:1) of the trial dyeing against the standard under D65
// and the 10-degree observer, as the CIE tables give it, whatever another window left in force.
TEST_F(MainSettings, TheJobListGradesUnderTheMainWindowsOwnSettings) {
    firstMatch();
    const auto s = testing::cieReferenceColour(engine::shared().StandardReflectance);
    const auto b = testing::cieReferenceColour(engine::shared().BatchReflectance);
    if (!s || !b) GTEST_SKIP() << "the CIE reference tables are not on this machine";
    const std::string byCie = platform::formatPattern(testing::cmc21Difference(*s, *b), "#0.00");
    const auto s2 = testing::cieReferenceColour(engine::shared().StandardReflectance, colour::IlluminantA, colour::Observer2);
    const auto b2 = testing::cieReferenceColour(engine::shared().BatchReflectance, colour::IlluminantA, colour::Observer2);
    ASSERT_TRUE(s2 && b2);
    ASSERT_NE(platform::formatPattern(testing::cmc21Difference(*s2, *b2), "#0.00"), byCie)
        << "the leftover settings would grade the job otherwise";
    leaveInForce(Leftovers[1]);
    testing::click(captioned(main, "SAVE", Where::Left));
    EXPECT_EQ(listedDifference("BR-001"), byCie);
}

// A correction confirmed in the correction window stays as it was handed: a click on the
// material lit under the grid, or VRL, shows it again with its price, under the main window's
// own settings.
TEST_F(MainSettings, ACorrectionConfirmedInTheCorrectionWindowStaysAsHanded) {
    firstMatch();
    QWidget* opened = clickOpens(captioned(main, "Adjust", Where::Bottom));
    auto* k = dynamic_cast<correction::KSSKSS*>(opened);
    ASSERT_TRUE(k);
    for (int i = 0; i < 3; ++i) testing::click(&k->Command1[1]);  // "+" on row 1
    std::vector<std::string> confirmed;
    for (int r = 0; r < 3; ++r) confirmed.push_back(textOf(k->Label16[r]));
    testing::click(&k->Command1[23]);  // confirm
    ASSERT_FALSE(k->isVisible());
    settleMain();
    std::vector<std::string> handed;
    for (int r = 1; r <= 3; ++r) handed.push_back(textOf(main->Label8[35 + r]));
    ASSERT_EQ(handed, confirmed);
    const std::vector<std::string> figures = correctionFigures();
    leaveInForce(Leftovers[1]);
    testing::click(&main->Label14[0]);  // material 1, lit already
    EXPECT_EQ(correctionFigures(), figures) << "after the material click";
    testing::click(button(main, "VRL"));
    EXPECT_EQ(correctionFigures(), figures) << "after VRL";
    // Another dyed amount is another dyeing: its correction is worked out afresh.
    type(&main->Text1[16], "1.3");
    testing::click(button(main, "VRL"));
    EXPECT_NE(textOf(main->Label8[36]), handed[0]);
    EXPECT_FALSE(textOf(main->Label8[36]).empty());
}

}  // namespace
}  // namespace tinctor::app::mainsettings
