// Typing into the main window: the Enter / Up walk, the depth-scale box, the pass limits,
// the quick percentages, the weighed amounts and bath cells, the trim of a repeated addition,
// and odd input, which is refused or ignored, never shown as a number that is not one.
#include <QKeyEvent>

#include "colour/depth_scale.h"
#include "engine/records/settings_store.h"
#include "mainwindow/recipe_workflow.h"
#include "tests/mainwindow/workflow_fixture.h"
#include "ui/refusal.h"

namespace tinctor::mainwindow::test {
namespace {

using testing::readBytes;

class GridEntry : public RecipeWorkflow {
protected:
    void key(int box, int qtKey) {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, qtKey == Qt::Key_Return ? "\r" : "");
        QApplication::sendEvent(&w->Text1[box], &press);
    }
    int focused() {
        for (int i : w->Text1.indices())
            if (w->Text1[i].hasFocus()) return i;
        return -1;
    }
    std::string ks20() {
        const auto bytes = readBytes(engine::ks20FilePath());
        return std::string(bytes.begin(), bytes.begin() + std::min<std::size_t>(bytes.size(), 20));
    }
};

TEST_F(GridEntry, EnterWalksToTheNextBoxAndFromFortyBackToTheFirst) {
    QApplication::setActiveWindow(w.get());
    struct Step {
        int from, qtKey, to;
    };
    const Step walk[] = {
        {0, Qt::Key_Return, 1},  {38, Qt::Key_Return, 39}, {39, Qt::Key_Return, 40}, {40, Qt::Key_Return, 0},
        {45, Qt::Key_Return, 0}, {49, Qt::Key_Return, 0},  {5, Qt::Key_Up, 4},       {0, Qt::Key_Up, 0},
        {16, Qt::Key_Return, 17},
    };
    for (const Step& s : walk) {
        w->Text1[s.from].setFocus();
        QApplication::processEvents();
        ASSERT_EQ(focused(), s.from);
        key(s.from, s.qtKey);
        QApplication::processEvents();
        EXPECT_EQ(focused(), s.to) << "from " << s.from;
    }
}

TEST_F(GridEntry, DepthScaleBoxTakesOneToEightyOne) {
    struct Case {
        const char* typed;
        const char* shown;  // what the box holds afterwards
        int record;         // DepthScaleNumber, 0: unchanged
    };
    // Three characters or letters are refused: the box shows what it showed, in the refusal
    // colour, and the record in use stays.
    const Case cases[] = {{"82", "82", 1}, {"7", "7", 7},   {".5", ".5", 1}, {"123", ".5", 0}, {"5.5", ".5", 0},
                          {"0", "0", 1},   {"-3", "-3", 1}, {"ab", "-3", 0}};
    for (const Case& c : cases) {
        engine::shared().DepthScaleNumber = 99;
        type(40, c.typed);
        EXPECT_EQ(textOf(w->Text1[40]), c.shown) << c.typed;
        EXPECT_EQ(engine::shared().DepthScaleNumber, c.record ? c.record : 99) << c.typed;
        EXPECT_EQ(rgbOf(w->Text1[40].backColour()) == qbOf(ui::RefusalColour), c.record == 0) << c.typed;
    }
    // With "save" armed the record goes into characters 3-4 of the K/S options, once.
    std::string before = ks20();
    if (before.empty()) before.assign(20, ' ');  // a K/S options file with no record reads blank
    w->RememberNextChoice = 1;
    type(40, "7");
    std::string after = ks20();
    ASSERT_EQ(after.size(), 20u);
    EXPECT_EQ(after.substr(2, 2), "07");
    EXPECT_EQ(after.substr(0, 2), before.substr(0, 2));
    EXPECT_EQ(after.substr(4), before.substr(4));
    EXPECT_EQ(w->RememberNextChoice, 0);
    type(40, "9");
    EXPECT_EQ(ks20().substr(2, 2), "07");
}

TEST_F(GridEntry, PassLimitsAreStoredWhenSaveIsArmedAndReplacedWhenOutOfRange) {
    w->Text1[37].setText("0.5");
    w->Text1[38].setText("3");
    w->RememberNextChoice = 1;
    type(38, "3");
    const auto bytes = readBytes(engine::settingsFilePath(57));
    ASSERT_GE(bytes.size(), 20u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "0.503.00");

    // The evaluation replaces missing and out-of-range limits and writes them back.
    const Curve standard = standardCurve();
    float levels[3] = {1.0f, 0.25f, 0.1f}, amounts[3] = {1.2f, 0.35f, 0.08f};
    const Curve sample = dyeing(levels, amounts, 0.97);
    struct Case {
        const char* limit1;
        const char* limit2;
        const char* shown1;
        const char* shown2;
    };
    const Case cases[] = {{"0.1", "3", "0.65", "3"}, {"0", "0", "0.75", "3"}, {"7", "12", "5", "8"},
                          {"abc", "0.5", "0.75", "1"}, {"0.5", "6.5", "0.5", "6.5"}};
    for (const Case& c : cases) {
        w->Text1[37].setText(c.limit1);
        w->Text1[38].setText(c.limit2);
        engine::shared().StandardReflectance = standard;
        engine::shared().BatchReflectance = sample;
        w->PRINT31();
        EXPECT_EQ(textOf(w->Text1[37]), c.shown1) << c.limit1;
        EXPECT_EQ(textOf(w->Text1[38]), c.shown2) << c.limit2;
    }
}

TEST_F(GridEntry, QuickPercentagesNeedASignFirst) {
    w->Label10_Click(13);  // "25" without a sign: only the highlight goes
    EXPECT_EQ(textOf(w->Text1[25]), "");
    w->Label1_Click(34);  // "-"
    w->Label10_Click(13);
    EXPECT_EQ(textOf(w->Text1[25]), "-25");
    EXPECT_FLOAT_EQ(w->depthFactor(), 0.75f);
    EXPECT_EQ(rgbOf(w->Label10[13].backColour()), qbOf(9));
    EXPECT_EQ(w->DepthChangeSign, 0);
    w->Label1_Click(34);
    w->Label10_Click(0);  // the cell "-": a change of 0
    EXPECT_EQ(textOf(w->Text1[25]), "--");
    EXPECT_FLOAT_EQ(w->depthFactor(), 1.0f);
}

TEST_F(GridEntry, WeighedAmountsFollowFabricWeightStockAndUnit) {
    engine::shared().StandardReflectance = standardCurve();
    showCurveRows(*w);  // the job's standard, as its row shows it
    struct Case {
        const char* stock;
        int16_t unit;
        const char* shown;
    };
    // W = 10 kg and 2 %: 200.0 g of powder; 2000.0 g of a 10 % stock; 20.0 in g/l.
    const Case cases[] = {{"100", 0, "200.0"}, {"", 0, "200.0"}, {"10", 0, "2000.0"}, {"100", 1, "20.0"},
                          {"-5", 0, "200.0"}};
    for (const Case& c : cases) {
        w->ConcentrationUnit = c.unit;
        w->Text1[16].setText("2");
        w->Text1[26].setText(c.stock);
        type(3, "10");
        EXPECT_EQ(textOf(w->Label8[27]), c.shown) << c.stock << " " << c.unit;
    }
    w->ConcentrationUnit = 0;
    type(3, "0");
    EXPECT_EQ(textOf(w->Label8[27]), "");
}

// Letters in the batch or water weight are refused at once: the box shows the refusal colour
// and what it showed before, and the weighed amounts stay those of that weight ("10kg" is not
// 10 kg); the next number brings the box's own colour back.
TEST_F(GridEntry, LettersInTheWeightBoxesAreRefusedAtOnce) {
    engine::shared().StandardReflectance = standardCurve();
    showCurveRows(*w);  // the job's standard, as its row shows it
    w->Text1[16].setText("2");
    type(3, "10");
    ASSERT_EQ(textOf(w->Label8[27]), "200.0");
    const auto own = rgbOf(w->Text1[3].backColour());
    for (const char* typed : {"10kg", "abc", "1..5", "-4"}) {
        type(3, typed);
        EXPECT_EQ(rgbOf(w->Text1[3].backColour()), qbOf(13)) << typed;
        EXPECT_EQ(textOf(w->Text1[3]), "10") << typed;
        EXPECT_EQ(textOf(w->Label8[27]), "200.0") << typed;
    }
    type(3, "5");
    EXPECT_EQ(rgbOf(w->Text1[3].backColour()), own);
    EXPECT_EQ(textOf(w->Label8[27]), "100.0");
    type(36, "zz");
    EXPECT_EQ(rgbOf(w->Text1[36].backColour()), qbOf(13));
    EXPECT_EQ(textOf(w->Text1[36]), "");
}

// Each entry gets its own verdict: a refused entry's look goes when the box is left as it
// shows, so the next refused entry shows its refusal afresh (the box in the refusal look
// would otherwise say nothing new). A pass limit above 15, the largest either limit may be, is
// refused like any out-of-range entry.
TEST_F(GridEntry, EachRefusedEntryShowsItsRefusalAfresh) {
    engine::shared().StandardReflectance = standardCurve();
    type(3, "10");
    w->Text1[37].setText("0.75");
    struct Case {
        int box;
        const char* kept;
        const char* typed;
    };
    const Case cases[] = {{3, "10", "-3"},       {3, "10", "1e9"}, {3, "10", "99999999999"}, {37, "0.75", "15.5"},
                          {37, "0.75", "1e9"},   {38, "6.5", "99999999999"}, {40, "1", "xxx"}};
    for (const Case& c : cases) {
        type(c.box, c.kept);
        ASSERT_FALSE(ui::showsRefusalLook(w->Text1[c.box])) << c.box << " left as it shows";
        type(c.box, c.typed);
        EXPECT_TRUE(ui::showsRefusalLook(w->Text1[c.box])) << c.box << " " << c.typed;
        EXPECT_EQ(textOf(w->Text1[c.box]), c.kept) << c.box << " " << c.typed;
    }
    type(38, "15");
    EXPECT_FALSE(ui::showsRefusalLook(w->Text1[38]));
    EXPECT_EQ(textOf(w->Text1[38]), "15");
}

TEST_F(GridEntry, AnAmountBelowZeroIsRefusedAndNotTaken) {
    measure(7, standardCurve());
    for (int r = 1; r <= 3; ++r) type(6 + r, standardDyes()[size_t(r - 1)].name);
    testing::click(&w->Command1[17]);
    const std::string shown = textOf(w->Text1[17]);
    ASSERT_GT(numberOf(w->Text1[17]), 0);
    const auto own = rgbOf(w->Text1[17].backColour());
    // Typed with the hyphen, with the minus sign, and as a number in exponent form.
    for (const char* typed : {"-0.5", "\u22120.5", "-5e-1", " -0.5"}) {
        w->RecalculationRequested = 0;
        type(17, typed);
        EXPECT_EQ(textOf(w->Text1[17]), shown) << typed << ": the amount is not taken";
        EXPECT_EQ(rgbOf(w->Text1[17].backColour()), qbOf(ui::RefusalColour)) << typed;
        EXPECT_EQ(w->RecalculationRequested, 0) << typed;
    }
    // An amount of 0 or above is taken again, in the box's own colour.
    type(17, "0.4");
    EXPECT_EQ(w->RecalculationRequested, 1);
    EXPECT_EQ(rgbOf(w->Text1[17].backColour()), own);
    EXPECT_EQ(textOf(w->Text1[17]), "0.4");
    // The previous additions of addition mode likewise.
    testing::click(&w->Label1[57]);
    ASSERT_EQ(w->WorkingMode, 2);
    type(42, "0.2");
    w->RecalculationRequested = 0;
    type(42, "-0.2");
    EXPECT_EQ(textOf(w->Text1[42]), "0.2");
    EXPECT_EQ(rgbOf(w->Text1[42].backColour()), qbOf(ui::RefusalColour));
    EXPECT_EQ(w->RecalculationRequested, 0);
}

TEST_F(GridEntry, BathQuantitiesOfCorrectedRecipeAndAddition) {
    w->Label8[36].setText("1");
    w->Label8[0].setText("0.5");
    w->Text1[3].setText("10");
    type(36, "100");
    EXPECT_EQ(textOf(w->Text1[41]), "1.055556");
    EXPECT_EQ(textOf(w->Label8[27]), "950.0");
    EXPECT_EQ(textOf(w->Label1[134]), "89.050");
    EXPECT_EQ(rgbOf(w->Label1[132].backColour()), qbOf(14));
    for (int r = 2; r <= 9; ++r) EXPECT_EQ(textOf(w->Text1[40 + r]), "-") << r;
    // A bath of 10.9 kg for 10 kg of fabric is refused: the box shows its total again in the
    // refusal colour, and the bath of that total stays.
    type(36, "10.9");
    EXPECT_EQ(rgbOf(w->Text1[36].backColour()), qbOf(13));
    EXPECT_EQ(textOf(w->Text1[36]), "100");
    EXPECT_EQ(textOf(w->Text1[41]), "1.055556");
    EXPECT_EQ(textOf(w->Label1[134]), "89.050");
    // The total cleared: the bath goes, water and shares with it.
    type(36, "");
    EXPECT_EQ(textOf(w->Label1[134]), "");
    EXPECT_EQ(textOf(w->Text1[41]), "");
    EXPECT_NE(rgbOf(w->Label1[132].backColour()), qbOf(13));
}

TEST_F(GridEntry, RepeatedAdditionIsTrimmedToFullStrength) {
    w->WorkingMode = 2;
    w->Text1[16].setText("2.0");
    w->Text1[17].setText("1.0");
    w->Text1[41].setText("0.1");
    MPPPM::RecipeRows additions;
    additions[1] = 0.4f;
    additions[2] = 0.2f;
    w->P8XXXX(additions, 103.46f, 0);
    EXPECT_EQ(textOf(w->Label8[0]), "0.33");
    EXPECT_EQ(textOf(w->Label8[1]), "0.165");
    EXPECT_EQ(textOf(w->Label1[99]), "100.0");
    // Without a previous addition, or below full strength, nothing is trimmed.
    w->Text1[41].setText("");
    additions[1] = 0.4f;
    additions[2] = 0.2f;
    w->P8XXXX(additions, 103.46f, 0);
    EXPECT_EQ(textOf(w->Label8[0]), "0.4");
    // Outside addition mode the previous additions are cleared.
    w->WorkingMode = 1;
    w->Text1[41].setText("0.1");
    w->P8XXXX(additions, 103.46f, 0);
    EXPECT_EQ(textOf(w->Text1[41]), "");
}

TEST_F(GridEntry, OddInputIsRefusedOrIgnoredNeverShownAsANonNumber) {
    measure(7, standardCurve());
    // An unknown code is marked and its row left out; the others are solved.
    type(7, "Golden Yellow GR");
    type(8, "No Such Dye");
    type(9, "Red 3B");
    type(10, "Blue BR");
    testing::click(&w->Command1[17]);
    EXPECT_EQ(rgbOf(w->Text1[8].backColour()), qbOf(12));
    EXPECT_EQ(rgbOf(w->Text1[17].backColour()), qbOf(12));
    EXPECT_EQ(rgbOf(w->Label13[1].backColour()), 0);
    for (int box : {16, 18, 19}) EXPECT_GT(numberOf(w->Text1[box]), 0) << box;
    EXPECT_EQ(textOf(w->Text1[17]), "---");
    expectNoNonNumbers();

    // Letters, huge and negative amounts, depth changes beyond reason, an empty code.
    const std::pair<int, const char*> entries[] = {
        {3, "abc"}, {3, "1e300"}, {25, "-500"}, {25, "1e400"}, {26, "-1"}, {36, "zz"},
        {7, ""},    {37, "x"},    {38, "-4"},   {39, "-99999"}, {41, "5"}};
    for (const auto& [box, text] : entries) {
        type(box, text);
        testing::click(&w->Command1[17]);
        expectNoNonNumbers();
    }
    // A dyed recipe of letters and huge, negative amounts against a dyeing.
    float levels[3] = {1.0f, 0.25f, 0.1f}, amounts[3] = {1.2f, 0.35f, 0.08f};
    measure(5, dyeing(levels, amounts, 0.8));
    w->Label1_Click(20);
    type(7, "Golden Yellow GR");
    w->Text1[16].setText("99999999");
    w->Text1[18].setText("-3");
    w->Text1[19].setText("abc");
    testing::click(&w->Command1[17]);
    expectNoNonNumbers();
    EXPECT_EQ(w->CalculationRunning, 0);

    // A 100 % white standard: no colour to predict, no failure.
    Curve white;
    for (int i = 1; i <= 31; ++i) white[i] = 100;
    measure(7, white);
    testing::click(&w->Command1[17]);
    expectNoNonNumbers();
    EXPECT_EQ(w->CalculationRunning, 0);
}

TEST_F(GridEntry, FixedToggleAndMaterialAndRowButton) {
    w->Label24_Click(2);
    EXPECT_EQ(engine::shared().FixedDyeFlags[3], 1);
    EXPECT_EQ(rgbOf(w->Label24[2].backColour()), qbOf(12));
    EXPECT_EQ(w->FixedFlagsChanged, 1);
    w->Label24_Click(2);
    EXPECT_EQ(engine::shared().FixedDyeFlags[3], 0);

    w->Label14_Click(25);
    EXPECT_EQ(engine::shared().CurrentMaterial, 26);
    w->Label14_Click(0);
    EXPECT_EQ(engine::shared().CurrentMaterial, 1);

    // A dye picked in the dye table goes into the row of the button, once.
    engine::shared().SharedFlags[4] = 6;  // dye record 6 of the demo material
    w->Label13_Click(4);
    EXPECT_EQ(textOf(w->Text1[11]), "Red 3B");
    EXPECT_EQ(engine::shared().SharedFlags[4], -1);
    w->Text1[11].setText("");
    w->Label13_Click(4);
    EXPECT_EQ(textOf(w->Text1[11]), "");
}

TEST_F(GridEntry, FixedColumnHeaderRecalculatesOnlyAChangeOfTheFixedRowsAndNeverDuringARun) {
    struct Case {
        int16_t changed, running;
        bool recalculates;
    };
    const Case cases[] = {{1, 0, true}, {0, 0, false}, {1, 1, false}, {0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "changed " << c.changed << ", running " << c.running);
        w->FixedFlagsChanged = c.changed;
        w->CalculationRunning = c.running;
        w->RecalculationRequested = 0;
        w->Label1[10].setBackColour(ui::qb(7));  // the calculation's first step lights it
        testing::click(&w->Label1[49]);
        EXPECT_EQ(rgbOf(w->Label1[10].backColour()), qbOf(c.recalculates ? 11 : 7));
        // A change not taken stays asked for (the prompt keeps blinking), and nothing is queued.
        EXPECT_EQ(w->FixedFlagsChanged, c.recalculates ? 0 : c.changed);
        EXPECT_EQ(w->RecalculationRequested, 0);
        EXPECT_EQ(w->CalculationRunning, c.running);
    }
    w->CalculationRunning = 0;
}

TEST_F(GridEntry, WhileACalculationRunsPicksAreRefusedAndEntriesDeferred) {
    w->CalculationRunning = 1;  // as seen from a click let through by a running search
    w->Label14_Click(3);
    EXPECT_NE(engine::shared().CurrentMaterial, 4);
    EXPECT_EQ(rgbOf(w->Label14[3].backColour()), qbOf(13));
    w->Label24_Click(0);
    EXPECT_EQ(engine::shared().FixedDyeFlags[1], 0);
    EXPECT_EQ(rgbOf(w->Label24[0].backColour()), qbOf(13));
    type(7, "Red 3B");
    EXPECT_EQ(engine::shared().RecipeDyeNames[1], "");
    EXPECT_EQ(w->RecalculationRequested, 1);
    // The calculation asked for runs once nothing runs, and only then.
    w->runDeferredRecalculation();
    EXPECT_EQ(w->RecalculationRequested, 1);
    w->CalculationRunning = 0;
    w->runDeferredRecalculation();
    EXPECT_EQ(w->RecalculationRequested, 0);
    EXPECT_EQ(rgbOf(w->Label1[10].backColour()), qbOf(11));  // the calculation's first step ran
}

}  // namespace
}  // namespace tinctor::mainwindow::test
