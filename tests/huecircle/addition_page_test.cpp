// The addition page on the demo material: a dyeing short of a known amount of one dye gets
// that amount back (times the absorption multiplier), groups of free rows, locked and flagged
// rows, the percent column, a white dyed sample, the table cache, and the window while the
// search runs.
#include <cmath>
#include <fstream>
#include <sstream>

#include "colour/colorimetry.h"
#include "colour/caption_table.h"
#include "engine/dyes/ks_model.h"
#include "huecircle/description_window_layout.h"
#include "tools/lib/data_install.h"
#include "ui/caption_loader.h"
#include "engine/recipes/named_dye_set_solver.h"
#include "engine/state/search_control.h"
#include "tests/huecircle/demo_description_fixture.h"
#include "tests/support/demo_material_setup.h"
#include "tests/support/weighting_table.h"
#include "platform/format_pattern.h"
#include "tools/lib/demo_material.h"
#include "ui/refusal.h"
#include "ui/timer.h"

namespace tinctor::huecircle::test {
namespace {

class AdditionPage : public DemoDescription {
protected:
    // The recipe of `rows` rows; the standard dyed from it and the sample short of `missing`
    // on row `shortRow`, both mixed by the search's own model over the levels it picks.
    void dye(int rows, int shortRow, float missing) {
        auto& s = shared();
        for (int r = 1; r <= 9; ++r) {
            s.RecipeDyeNames[r] = r <= rows ? DemoCodes[r - 1] : "";
            s.RecipeConcentrations[r] = r <= rows ? DemoAmounts[r - 1] : 0.0f;
        }
        colour::Curve standard, sample;
        for (int i = 1; i <= 31; ++i) standard[i] = sample[i] = 50;
        for (int round = 0; round < 4; ++round) {
            s.StandardReflectance = standard;
            s.BatchReflectance = sample;
            engine::BuildKsMatrix();
            colour::KsCurve full = s.SubstrateKs, weak = s.SubstrateKs;
            for (int r = 1; r <= rows; ++r) {
                const float level = s.RecipeLevelConcentrations[r];
                ASSERT_GT(level, 0) << DemoCodes[r - 1];
                const float lacking = r == shortRow ? missing : 0.0f;
                for (int i = 1; i <= 31; ++i) {
                    full[i] += DemoAmounts[r - 1] / level * s.UnitKsMatrix[31 * r + i];
                    weak[i] += (DemoAmounts[r - 1] - lacking) / level * s.UnitKsMatrix[31 * r + i];
                }
            }
            engine::predictedReflectance(full, standard);
            engine::predictedReflectance(weak, sample);
        }
        s.StandardReflectance = standard;
        s.BatchReflectance = sample;
    }
    void open() {
        shared().DescriptionMode = 2;
        ui::setRecipeGrid(&grid);
        w = std::make_unique<DCH3131>();
        w->Show();
    }
};

TEST_F(AdditionPage, ADyeingShortOfOneDyeGetsTheMissingAmountBack) {
    dye(3, 2, 0.03f);
    open();  // handed over in addition mode: the page is built at once
    EXPECT_EQ(w->ModeLabel, 139);
    const engine::AdditionResult& a = w->LastAddition;
    EXPECT_EQ(a.groups, 1);
    ASSERT_GT(a.multiplier, 0);
    EXPECT_NEAR(a.additions[2] / a.multiplier, 0.03, 0.02 * 0.03);
    EXPECT_NEAR(a.additions[1] / a.multiplier, 0, 0.004);
    EXPECT_NEAR(a.additions[3] / a.multiplier, 0, 0.002);
    EXPECT_LT(a.objective, 0.05);
    // The page: the additions, their percent of the used amount, "-" in the adjusted column.
    EXPECT_EQ(textOf(w->Label18[1]), platform::formatPattern(a.additions[2], "#0.00000"));
    EXPECT_EQ(textOf(w->Label6[1]), platform::formatPattern(a.additions[2] / 0.1 * 100, "##0.0"));
    EXPECT_EQ(textOf(w->Text1[19]), "-");
    EXPECT_EQ(ui::backColour(&w->Label2[63]), ui::qb(11));
    EXPECT_EQ(colour::colorimetry().CurrentIlluminant, colour::IlluminantD65);
    if (const char* out = std::getenv("TINCTOR_SCREENSHOT_DIR")) {
        for (int language : {1, 2, 3}) {
            ui::chooseLanguage(static_cast<int16_t>(language));
            ui::loadCaptions(*w, descriptionWindowCaptions());
            w->grab().save(QString("%1/colour_description_addition_%2.png").arg(out).arg(language));
        }
    }
    // Confirm hands the additions to the main window's addition column.
    click(&w->Command1[24]);
    EXPECT_EQ(grid.calls[4], "add2=" + textOf(w->Label18[1]));
    EXPECT_EQ(shared().DescriptionMode, 2);
}

// The addition result's strength and CMC difference belong to the addition page: the display
// modes show "-" there, and the addition page shows "-" beside the correction search's K/S
// ratio, which it does not compute.
TEST_F(AdditionPage, TheDisplayModesKeepNoFigureOfTheAdditionResult) {
    dye(3, 2, 0.03f);
    open();
    ASSERT_EQ(w->ModeLabel, 139);
    ASSERT_NE(textOf(w->Label2[49]), "-");
    ASSERT_NE(textOf(w->Label2[59]), "-");
    EXPECT_EQ(textOf(w->Label2[66]), "-");
    for (int mode : {64, 65}) {
        click(&w->Label2[139]);
        ASSERT_NE(textOf(w->Label2[49]), "-");
        click(&w->Label2[mode]);
        ASSERT_EQ(w->ModeLabel, mode);
        EXPECT_EQ(textOf(w->Label2[49]), "-") << mode;
        EXPECT_EQ(textOf(w->Label2[59]), "-") << mode;
        EXPECT_NE(textOf(w->Label2[66]), "-") << mode << ": the page's own K/S ratio";
    }
}

TEST_F(AdditionPage, FourFreeRowsMakeFourGroupsALockedRowKeepsItsPreviousAdditionAndAFlaggedRowIsSkipped) {
    dye(4, 2, 0.03f);
    open();
    EXPECT_EQ(w->LastAddition.groups, 4);
    EXPECT_EQ(shared().TriadCodes.substr(0, 24), "010203010204010304020304");
    // Lock row 2 with a previous addition of 0.01: it returns 0.01 and is not moved; the
    // three free rows make one group.
    w->Text1[30].setText("0.01");
    click(&w->Label2[162]);
    EXPECT_EQ(w->RowLocks[2], 1);
    EXPECT_EQ(w->LastAddition.groups, 1);
    EXPECT_EQ(w->LastAddition.additions[2], 0.01f);
    click(&w->Label2[162]);  // unlocked again
    // A row flagged "1" is never moved: its result is its previous addition.
    shared().RowFlags.setChars(2, 1, "1");
    click(&w->Label2[139]);
    EXPECT_EQ(w->LastAddition.additions[2], 0.01f);
}

// The diagram's kind changes only the drawing: the addition page keeps its mode, its additions
// and its "-" column. A locked row's cell shows its own colour, which reads as no refusal.
TEST_F(AdditionPage, TheDiagramKindKeepsTheAdditionsAndALockedRowIsNoRefusal) {
    dye(3, 2, 0.03f);
    open();
    ASSERT_EQ(w->ModeLabel, 139);
    ASSERT_NE(textOf(w->Label18[1]), "");
    const ui::WorkImage work = w->workToFile();
    for (int kind : {50, 51}) {
        click(&w->Label2[kind]);
        EXPECT_EQ(w->DiagramKind, kind - 50);
        EXPECT_EQ(w->ModeLabel, 139) << kind;
        EXPECT_EQ(shared().DescriptionMode, 2) << kind;
        EXPECT_EQ(w->workToFile(), work) << kind;
        EXPECT_EQ(textOf(w->Text1[19]), "-") << kind;
    }
    click(&w->Label2[162]);
    ASSERT_EQ(w->RowLocks[2], 1);
    EXPECT_EQ(ui::backColour(&w->Label2[162]), ui::qb(13));
    EXPECT_FALSE(ui::showsRefusalLook(w->Label2[162]));
}

TEST_F(AdditionPage, TwoFreeRowsMakeOneGroupMovingOnlyThoseTwo) {
    dye(2, 2, 0.02f);
    open();
    EXPECT_EQ(w->LastAddition.groups, 1);
    EXPECT_EQ(shared().TriadCodes, "010203");
    EXPECT_NEAR(w->LastAddition.additions[2] / w->LastAddition.multiplier, 0.02, 0.02 * 0.02);
    for (int r = 3; r <= 9; ++r) EXPECT_EQ(w->LastAddition.additions[r], 0.0f) << r;
}

TEST_F(AdditionPage, AWhiteDyedSampleGivesMultiplierOneAndNoNonNumbers) {
    dye(3, 2, 0.03f);
    for (int i = 1; i <= 31; ++i) shared().BatchReflectance[i] = 100;
    open();
    EXPECT_EQ(w->LastAddition.multiplier, 1.0f);
    for (int r = 1; r <= 9; ++r) EXPECT_TRUE(std::isfinite(w->LastAddition.additions[r])) << r;
    for (const auto& [name, array] : w->arrays())
        for (int i : array->indices()) {
            const QString t = ui::caption(array->widget(i)).toLower();
            EXPECT_FALSE(t.contains("nan") || t.contains("inf")) << name << "(" << i << ")";
        }
}

TEST_F(AdditionPage, TheTableCacheGivesTheSameAdditions) {
    dye(4, 3, 0.01f);
    open();
    const engine::AdditionResult cached = w->LastAddition;
    w->AdditionTableCache = false;
    click(&w->Label2[139]);
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(w->LastAddition.additions[r], cached.additions[r]) << r;
    EXPECT_EQ(w->LastAddition.objective, cached.objective);
}

TEST_F(AdditionPage, DuringTheSearchALockIsRefusedAndALeftBoxRerunsOnce) {
    dye(3, 2, 0.03f);
    open();
    // One search alone: the pumps of its passes.
    int pumps = 0;
    engine::searchControl().PumpEvents = [&] { ++pumps; };
    click(&w->Label2[139]);
    const int onePass = pumps;
    ASSERT_GE(onePass, 13);
    // A lock click and a box left twice during the search: the click is refused, the box
    // reruns the addition mode once after it (the same search again).
    pumps = 0;
    int refused = -1;
    QColor whileRunning;
    engine::searchControl().PumpEvents = [&] {
        if (++pumps != 1) return;
        const int before = w->busyState().refusedClicks();
        click(&w->Label2[161]);
        refused = w->busyState().refusedClicks() - before;
        whileRunning = ui::backColour(&w->Label2[161]);
        for (int k = 0; k < 2; ++k) {  // a used amount typed and left twice
            w->Text1[9].onGotFocus();
            w->Text1[9].setText(w->Text1[9].text());  // typed over with the same amount
            w->Text1[9].setModified(true);
            w->Text1[9].onLostFocus();
        }
    };
    click(&w->Label2[139]);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(w->RowLocks[1], 0);
    EXPECT_EQ(whileRunning, ui::qb(ui::RefusalColour));
    EXPECT_NE(ui::backColour(&w->Label2[161]), ui::qb(ui::RefusalColour)) << "the refusal goes with the search";
    EXPECT_EQ(pumps, 2 * onePass);
}

TEST(AdditionPercent, AnAdditionAboveTheUsedAmountShows99Point9) {
    EXPECT_EQ(additionPercent(2, 2.5f), 99.9f);
    EXPECT_FLOAT_EQ(additionPercent(2, 0.5f), 25.0f);
    EXPECT_EQ(additionPercent(0, 0.5f), -1.0f);
    EXPECT_EQ(additionPercent(2, 0), -1.0f);
}

}  // namespace
}  // namespace tinctor::huecircle::test

namespace tinctor::huecircle::test {
namespace {

// Closing the window while the search runs stops it; the page shows what it had reached and
// the window closes after it, as End.
TEST_F(AdditionPage, ClosingDuringTheSearchStopsItWithTheAdditionsReached) {
    dye(3, 2, 0.03f);
    open();
    int pumps = 0;
    engine::searchControl().PumpEvents = [&] {
        if (++pumps == 1) w->close();
    };
    click(&w->Label2[139]);
    EXPECT_EQ(pumps, 1);  // no pass after the stop
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(shared().DescriptionMode, 0);
    EXPECT_TRUE(std::isfinite(w->LastAddition.additions[2]));
}

// A white standard has no K/S: the predicted strength shows "-", never a division by zero.
TEST_F(AdditionPage, AWhiteStandardShowsNoStrength) {
    dye(3, 2, 0.03f);
    for (int i = 1; i <= 31; ++i) shared().StandardReflectance[i] = 100;
    open();
    EXPECT_EQ(w->ModeLabel, 139);
    EXPECT_EQ(textOf(w->Label2[49]), "-");
}

}  // namespace
}  // namespace tinctor::huecircle::test
