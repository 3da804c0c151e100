// What the correction window hands back on confirm, end to end through the main window: the
// recipe on screen for the job on screen. A take from the record table serves one opening;
// a cleared slot or a dropped dyed sample is evaluated before anything goes back; no row
// without a dye code gets an amount; the table's take and SAVE wait for a running search.

#include "correction/correction_window.h"
#include "correction/record_table.h"
#include "correction/record_table_layout.h"
#include "engine/qc/qc_job_record.h"
#include "engine/records/settings_store.h"
#include "platform/format_pattern.h"
#include "tests/app/correction_workflow_fixture.h"
#include "ui/pump_action.h"

namespace tinctor::mainwindow::test {
namespace {

using correction::CIERRR;
using correction::KSSKSS;
using correction_workflow::jobOne;
using correction_workflow::jobTwo;
using engine::shared;

// The way the correction window shows an amount of its two recipes.
std::string shown(float amount) { return amount != 0 ? platform::formatPattern(amount, "##0.00000") : std::string(); }
std::string shownAddition(const engine::CorrectionModel& m, int slot) {
    const float a = m.AdditionRecipe[slot];
    return m.CorrectionRecipe[slot] != 0 && std::fabs(a) > 0.00001f ? platform::formatPattern(a, "##0.00000")
                                                                     : std::string();
}

class CorrectionHandBack : public correction_workflow::CorrectionWorkflow {
protected:
    // Corrections of +0.1 on the first `count` slots, by the window's buttons. With the
    // absorption multiplier off (a fresh root keeps no switch) the corrected amount of a slot
    // is its dyed amount plus 0.1 and its addition 0.1.
    void correctBy(KSSKSS& k, int count) {
        ASSERT_EQ(k.m.MultiplierSwitch, 0);
        testing::click(&k.Label13[4]);  // step 0.1
        for (int s = 1; s <= count; ++s) testing::click(&k.Command1[s]);
    }
    // Job one's corrected amounts after correctBy, worked by hand: 1.2 + 0.1, 0.35 + 0.1, 0.08 + 0.1.
    static std::string correctedByHand(int slot) {
        static const char* const amounts[3] = {"1.30000", "0.45000", "0.18000"};
        return amounts[slot - 1];
    }
    // The window's corrected recipe evaluated afresh by the engine, from a copy of its model.
    // The window computes on its own job (its curves and recipe as handed at its opening, kept
    // apart from the main window's): the engine runs on the same.
    engine::CorrectionModel freshEvaluation(KSSKSS& k) {
        engine::CorrectionModel fresh = k.m;
        fresh.DisplayOn = 1;
        fresh.UseTableCache = false;
        k.onOwnJob([&] {
            const auto saved = shared();
            engine::evaluateCorrections(fresh);
            engine::R99RPP(fresh);
            shared() = saved;
        });
        return fresh;
    }
    void expectScreenIsFresh(KSSKSS& k, const std::string& when) {
        const engine::CorrectionModel fresh = freshEvaluation(k);
        for (int s = 1; s <= 9; ++s) {
            EXPECT_EQ(textOf(k.Label16[s - 1]), shown(fresh.CorrectionRecipe[s])) << when << ", slot " << s;
            EXPECT_EQ(textOf(k.Label18[s - 1]), shownAddition(fresh, s)) << when << ", slot " << s;
        }
        for (int j = 1; j <= 6; ++j)
            EXPECT_EQ(textOf(k.Label14[36 + j]), platform::formatPattern(fresh.SixDeltaE[j], "#0.00")) << when << ", ΔE " << j;
    }
    // No row of the main window's grid has an amount without a dye code.
    void expectNoAmountWithoutCode(const std::string& when) {
        for (int r = 1; r <= 9; ++r) {
            if (!textOf(w->Text1[6 + r]).empty()) continue;
            EXPECT_EQ(textOf(w->Text1[15 + r]), "") << when << ", row " << r;
            EXPECT_EQ(textOf(w->Label8[r - 1]), "") << when << ", row " << r;
            EXPECT_EQ(textOf(w->Label8[35 + r]), "") << when << ", row " << r;
        }
    }
};

TEST_F(CorrectionHandBack, ATakeServesOneOpeningAndTheNextJobStartsAsAtItsFirstOpening) {
    // Job one: searched, a snapshot taken back from the record table, closed.
    enterJob(jobOne());
    KSSKSS& k = openCorrection();
    testing::click(&k.Command1[25]);  // the line method
    ASSERT_NE(textOf(k.Text1[18]), "");
    CIERRR& t = openTable(k);
    testing::click(&t.Command1[6]);  // 取
    ASSERT_FALSE(t.isVisible());
    EXPECT_EQ(shared().RecordTableState, 2);
    ui::windows().lastActive = nullptr;
    k.noteActivated();
    EXPECT_EQ(shared().RecordTableState, 0);  // the activation used the take
    // The search's correction is not confirmed: END is refused until CLS drops it.
    testing::click(&k.Command1[0]);  // END
    ASSERT_TRUE(k.isVisible());
    testing::click(&k.Command1[22]);  // CLS
    testing::click(&k.Command1[0]);   // END
    ASSERT_FALSE(k.isVisible());

    // Job two, of other dyes.
    enterJob(jobTwo());
    const Curve standard = shared().StandardReflectance, sample = shared().BatchReflectance;
    KSSKSS& again = openCorrection();
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(textOf(again.Text1[r - 1]), jobTwo()[size_t(r - 1)].name);
    EXPECT_EQ(textOf(again.Text1[18]), "");  // no correction of job one
    testing::click(&again.Command1[2]);      // "+" of slot 2 at the first activation's step 0.01
    testing::click(&again.Command1[23]);     // confirm
    ASSERT_FALSE(again.isVisible());

    // Job two's correction computed by the engine from the hand-over alone.
    auto& s = shared();
    for (int r = 1; r <= 9; ++r) {
        s.RecipeDyeNames[r] = r <= 3 ? jobTwo()[size_t(r - 1)].name : "";
        s.DyedConcentrations[r] = r <= 3 ? jobTwo()[size_t(r - 1)].amount : 0.0f;
    }
    s.StandardReflectance = standard;
    s.BatchReflectance = sample;
    engine::CorrectionModel e;
    int32_t record = 1;  // the absorption multiplier switch, as the settings keep it
    engine::SettingsFile(engine::ReadRecord, record, 31);
    e.MultiplierSwitch = s.SettingsBuffer.text().substr(0, 1) == "1" ? 1 : 0;
    engine::prepareCurves(e);
    engine::P1111(e, s.DyedConcentrations, false);
    for (int r = 1; r <= 9; ++r) s.RecipeConcentrations[r] = 0;
    s.RecipeConcentrations[2] = 0.01f;
    engine::evaluateCorrections(e);
    engine::R99RPP(e);
    EXPECT_NEAR(e.CorrectionRecipe[2], 0.26f, 0.001f);  // 0.25 dyed, 0.01 more (times the multiplier)

    for (int r = 1; r <= 9; ++r) {
        const bool used = r <= 3;
        EXPECT_EQ(textOf(w->Text1[6 + r]), used ? jobTwo()[size_t(r - 1)].name : "") << r;
        EXPECT_EQ(textOf(w->Label8[35 + r]), used ? shown(e.CorrectionRecipe[r]) : "") << r;
        EXPECT_EQ(textOf(w->Label8[r - 1]), used ? shownAddition(e, r) : "") << r;
    }
    expectNoAmountWithoutCode("job two");
}

TEST_F(CorrectionHandBack, ClearedSlotsTakeTheirAmountsWithThem) {
    enterJob(jobOne());
    enum Clear { Slot, All, Typed };
    for (Clear how : {Slot, All, Typed}) {
        const bool all = how == All;
        SCOPED_TRACE(how == All ? "all slots (清除, new)" : how == Slot ? "slot 2 (清除, its level label)"
                                                                        : "slot 2's code typed away");
        typeRecipe(jobOne());
        KSSKSS& k = openCorrection();
        correctBy(k, 3);
        ASSERT_NE(textOf(k.Label16[1]), "");
        if (how == Typed) {
            k.Text1[1].onGotFocus();
            k.Text1[1].setText("");
            k.Text1[1].onLostFocus();
        } else {
            testing::click(&k.Label2[0]);  // 清除
            if (all)
                testing::click(&k.Label2[4]);  // new: every slot
            else
                testing::click(&k.Label12[1]);  // slot 2
        }
        EXPECT_EQ(textOf(k.Text1[1]), "");
        EXPECT_EQ(textOf(k.Label16[1]), "");
        EXPECT_EQ(textOf(k.Label18[1]), "");
        EXPECT_EQ(textOf(k.Text1[19]), "");
        expectScreenIsFresh(k, "after the clear");
        testing::click(&k.Command1[23]);
        ASSERT_FALSE(k.isVisible());
        expectNoAmountWithoutCode("after confirm");
        // What was dyed is history: a row cleared there (清除, or its code typed away) keeps its
        // dyed code and amount, with nothing to add.
        for (int r = 1; r <= (all ? 3 : 2); ++r) {
            if (!all && r == 1) continue;
            EXPECT_EQ(textOf(w->Text1[6 + r]), jobOne()[size_t(r - 1)].name) << r;
            EXPECT_DOUBLE_EQ(numberOf(w->Text1[15 + r]), std::stod(platform::formatPattern(jobOne()[size_t(r - 1)].amount, "##0.0####"))) << r;
            EXPECT_EQ(textOf(w->Label8[r - 1]), "") << r;
            EXPECT_EQ(textOf(w->Label8[35 + r]), "") << r;
        }
        if (!all) {
            // The other slots keep their corrected amounts and additions.
            EXPECT_EQ(textOf(w->Text1[7]), "Golden Yellow GR");
            EXPECT_EQ(textOf(w->Label8[36]), correctedByHand(1));
            EXPECT_EQ(textOf(w->Label8[38]), correctedByHand(3));
            EXPECT_EQ(textOf(w->Label8[0]), "0.10000");
            EXPECT_EQ(textOf(w->Label8[2]), "0.10000");
        }
    }
}

TEST_F(CorrectionHandBack, ConfirmRightAfterDroppingTheSampleHandsBackTheRecipeShown) {
    enterJob(jobOne());
    KSSKSS& k = openCorrection();
    correctBy(k, 3);
    ASSERT_GT(numberOf(k.Label16[0]), 1.29);  // dyed 1.2, corrected by 0.1 x the multiplier
    testing::click(&k.Label2[0]);  // 清除
    testing::click(&k.Label5[4]);  // a point of the dyed sample: the window works without it
    EXPECT_EQ(textOf(k.Label5[4]), "-");
    // Without a dyed sample the corrections are the whole recipe: the screen says so at once.
    expectScreenIsFresh(k, "after the drop");
    EXPECT_EQ(textOf(k.Label16[0]), "0.10000");
    EXPECT_EQ(textOf(k.Label2[74]), "100");
    testing::click(&k.Command1[23]);
    ASSERT_FALSE(k.isVisible());
    for (int r = 1; r <= 9; ++r) {
        // The addition multiplier is 1: the recipe handed back is the corrections themselves,
        // 0.1 on each of the three slots.
        EXPECT_EQ(textOf(w->Text1[15 + r]), r <= 3 ? "0.10000" : "") << r;
        EXPECT_EQ(textOf(w->Label8[r - 1]), "") << r;
        EXPECT_EQ(textOf(w->Label8[35 + r]), "") << r;
    }
    expectNoAmountWithoutCode("after confirm");
}

TEST_F(CorrectionHandBack, TheRecordTablesTakeAndSaveWaitForARunningSearch) {
    enterJob(jobOne());
    KSSKSS& k = openCorrection();
    CIERRR& t = openTable(k);
    bool running = false;
    std::vector<int> during;
    const std::vector<int> own = {rgbOf(t.Command1[6].backColour()), rgbOf(t.Command1[1].backColour())};
    ui::atNextPump([&] {
        running = k.m.SearchRunning == 1;
        testing::click(&t.Command1[6]);  // 取
        testing::click(&t.Command1[1]);  // SAVE
        during = {rgbOf(t.Command1[6].backColour()), rgbOf(t.Command1[1].backColour())};
    });
    testing::click(&k.Command1[25]);
    ASSERT_TRUE(running);
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(shared().RecordTableState, 1);
    // Refused while the search ran; once it has ended the refusal has no cause left.
    EXPECT_EQ(during, std::vector<int>(2, qbOf(ui::RefusalColour)));
    EXPECT_EQ((std::vector<int>{rgbOf(t.Command1[6].backColour()), rgbOf(t.Command1[1].backColour())}), own);
    int32_t count = -1;
    engine::AccessQcJobRecord(engine::CountRecords, count);
    EXPECT_EQ(count, 0);
    // The search ran on the three dyes the window shows.
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(textOf(k.Text1[r - 1]), jobOne()[size_t(r - 1)].name) << r;
        EXPECT_GT(shared().RecipeLevelConcentrations[r], 0) << r;
        EXPECT_NE(textOf(k.Label16[r - 1]), "") << r;
    }
    expectScreenIsFresh(k, "after the search");
    // Once the search has ended the take is served, and the window shows it before confirm
    // can hand anything back.
    testing::click(&t.Command1[6]);
    EXPECT_FALSE(t.isVisible());
    EXPECT_EQ(shared().RecordTableState, 2);
    ui::windows().lastActive = nullptr;
    k.noteActivated();
    EXPECT_EQ(shared().RecordTableState, 0);
    expectScreenIsFresh(k, "after the take");
    testing::click(&k.Command1[23]);
    ASSERT_FALSE(k.isVisible());
    for (int r = 1; r <= 3; ++r) EXPECT_NE(textOf(w->Label8[35 + r]), "") << r;
}

TEST_F(CorrectionHandBack, AConfirmBeforeTheTakeIsShownShowsItAndHandsNothingBack) {
    enterJob(jobOne());
    KSSKSS& k = openCorrection();
    correctBy(k, 3);
    CIERRR& t = openTable(k);
    // The grid's standard changed before the take: the window has not shown it yet.
    t.Text1[correction::gridBox(1, 11)].setText("12.34");
    testing::click(&t.Command1[6]);
    ASSERT_EQ(shared().RecordTableState, 2);
    const int sentBefore = shared().SharedFlags[1];
    testing::click(&k.Command1[23]);
    EXPECT_TRUE(k.isVisible());
    EXPECT_EQ(shared().SharedFlags[1], sentBefore);
    EXPECT_EQ(rgbOf(k.Command1[23].backColour()), qbOf(ui::RefusalColour));
    EXPECT_EQ(textOf(k.Text1[37]), "12.34");
    EXPECT_EQ(shared().RecordTableState, 0);
    expectScreenIsFresh(k, "after the take");
    // The taken grid's recipe as the engine evaluates it, apart from the window's labels.
    const engine::CorrectionModel fresh = freshEvaluation(k);
    testing::click(&k.Command1[23]);
    ASSERT_FALSE(k.isVisible());
    EXPECT_EQ(textOf(w->Label17[10]), "12.34");
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(textOf(w->Label8[35 + r]), shown(fresh.CorrectionRecipe[r])) << r;
        EXPECT_EQ(textOf(w->Label8[r - 1]), shownAddition(fresh, r)) << r;
    }
}

}  // namespace
}  // namespace tinctor::mainwindow::test

namespace tinctor::mainwindow::test {
namespace {

// The absorption multiplier of a dyeing is one figure. A dyeing that came out at 90 % of its
// recipe's strength holds 0.9 of the dye K/S the dye data predict for the recipe (the
// substrate's own K/S is no dye), so the multiplier is 1 / 0.9 = 1.111. The main window and the
// correction window show it alike, before and after the correction window's OK.
TEST_F(CorrectionHandBack, TheAbsorptionMultiplierIsOneFigureInBothWindows) {
    enterJob(jobOne());
    testing::click(&w->Label1[20]);  // adjust: the main window's multiplier is the dyed sample's
    ASSERT_EQ(w->WorkingMode, 1);
    testing::click(&w->Command1[17]);  // VRL: the correction worked out in adjust mode
    const double byHand = 1.0 / 0.9;
    EXPECT_NEAR(numberOf(w->Label1[97]), byHand, 0.002) << textOf(w->Label1[97]);
    KSSKSS& k = openCorrection();
    EXPECT_NEAR(numberOf(k.Label2[89]), byHand, 0.002) << textOf(k.Label2[89]);
    const std::string inCorrection = textOf(k.Label2[89]);
    testing::click(&k.Command1[23]);  // OK: the recipe goes back
    ASSERT_FALSE(k.isVisible());
    ui::windows().lastActive = nullptr;
    w->noteActivated();
    EXPECT_EQ(platform::formatPattern(numberOf(w->Label1[97]), "#0.000"), inCorrection);
}

}  // namespace
}  // namespace tinctor::mainwindow::test
