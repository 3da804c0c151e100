// The level half of the editor: the level read-outs against values computed by hand, deleting
// a level, the K/S display modes, and measuring levels and substrates end to end through the
// real stand-in measuring program.
#include "tests/dyedata/editor_fixture.h"

#include <QKeyEvent>
#include <functional>
#include <cstdio>

namespace tinctor::dyedata::test {
namespace {

using testing::click;

// Kubelka-Munk of a reflectance in percent, as the textbook writes it.
double km(double percent) {
    const double r = percent / 100.0;
    return (1 - r) * (1 - r) / (2 * r);
}

std::string fixed(double v, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

double numberIn(const QWidget& w) { return std::atof(textOf(w).c_str()); }

class Levels : public EditorTest {};

TEST_F(Levels, ReadOutsOfEachLevelAgainstHandValues) {
    const Curve light = dipCurve(12, 30), deep = dipCurve(12, 55);
    putDye(1, 1, "Blue", {{light, 1}, {deep, 2}});
    open();
    // Level 1: lowest reflectance 50.00 at point 12; K/S figure at that point.
    EXPECT_EQ(textOf(w->Label2[0]), "50.00");
    EXPECT_EQ(textOf(w->Label12[0]), "12");
    EXPECT_EQ(textOf(w->Label3[0]), fixed(km(50), 5));
    EXPECT_EQ(textOf(w->Label2[1]), "25.00");
    EXPECT_EQ(textOf(w->Label3[1]), fixed(km(25), 5));
    // Strength linearity of level 2: the K/S step predicts km(25) / km(50) x 1.
    const double predicted = km(25) / km(50) * 1;
    EXPECT_NEAR(numberIn(w->Label13[1]), predicted, 0.00005);
    EXPECT_NEAR(numberIn(w->Label14[1]), predicted / 2, 0.0005);
    EXPECT_EQ(textOf(w->Label13[0]), "");
    // An empty row is black and empty; the middle level is level 2 \ 2 = 1.
    EXPECT_EQ(backOf(w->Label3[2]), 0);
    EXPECT_EQ(textOf(w->Label3[2]), "");
    EXPECT_EQ(textOf(w->Label4[9]), "12");
    EXPECT_EQ(textOf(w->Label4[10]), "2026");
    EXPECT_EQ(textOf(w->Label4[11]), "12");
    EXPECT_EQ(textOf(w->Label4[12]), "12");

    // Mode 2: the sum of the 31 K/S values; the boxes keep what was typed.
    type(0, "0.5");
    click(&w->Label4[17]);
    double sum = 0;
    for (int i = 1; i <= 31; ++i) sum += km(light[i]);
    EXPECT_EQ(textOf(w->Label3[0]), fixed(sum, 5));
    EXPECT_EQ(textOf(w->Text1[0]), "0.5");
    EXPECT_EQ(backOf(w->Label4[17]), qbOf(11));
    EXPECT_EQ(backOf(w->Label4[16]), qbOf(7));
    double deepSum = 0;
    for (int i = 1; i <= 31; ++i) deepSum += km(deep[i]);
    EXPECT_NEAR(numberIn(w->Label13[1]), deepSum / sum * 0.5, 0.00005);
}

TEST_F(Levels, TheLinearityRatioStaysEmptyWithoutAnEnteredConcentration) {
    putDye(1, 1, "Blue", {{dipCurve(12, 30), 1}, {dipCurve(12, 55), 2}});
    open();
    type(1, "abc");
    click(&w->Label13[0]);
    EXPECT_NE(textOf(w->Label13[1]), "");
    EXPECT_EQ(textOf(w->Label14[1]), "");
}

// Keys typed into a level concentration box through the box itself, as the keyboard sends them.
void press(QWidget& box, char key) {
    const QString text(QChar::fromLatin1(key));
    QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(&box, &down);
}

TEST_F(Levels, ALetterInALevelConcentrationIsRefusedAsItIsTyped) {
    putDye(1, 1, "Blue", {{dipCurve(12, 30), 1}});
    open();
    ui::EntryBox& box = w->Text1[2];
    box.setFocus();
    const int plain = backOf(box);
    press(box, '2');
    press(box, 'a');
    EXPECT_EQ(textOf(box), "2") << "the letter is not taken";
    EXPECT_EQ(backOf(box), qbOf(ui::RefusalColour));
    press(box, '.');
    press(box, '5');
    EXPECT_EQ(textOf(box), "2.5");
    EXPECT_EQ(backOf(box), plain) << "the next good key takes the refusal back";
    // What arrives past the keys (a paste) and is no number is removed with the same sign.
    box.setText("1x");
    w->Text1_LostFocus(2);
    EXPECT_EQ(textOf(box), "");
    EXPECT_EQ(backOf(box), qbOf(ui::RefusalColour));
    // Other boxes keep their letters: the dye name takes any text.
    w->Text1[24].clear();
    press(w->Text1[24], 'a');
    EXPECT_EQ(textOf(w->Text1[24]), "a");
}

// A level concentration above 1000 (% or g/l) and a unit price above seven digits are slips of
// the keys: refused, the box showing what it showed; the highest values themselves are taken.
TEST_F(Levels, AConcentrationOrPriceBeyondItsRangeIsRefusedAndTheBoxKeepsItsValue) {
    putDye(1, 1, "Blue", {{dipCurve(12, 30), 1}});
    open();
    struct Case {
        int box;
        const char* typed;
        bool taken;
    };
    const Case cases[] = {{0, "1000", true},      {0, "1000.5", false},   {0, "99999999999", false},
                          {25, "9999999", true},  {25, "10000000", false}, {25, "99999999999", false}};
    for (const Case& c : cases) {
        ui::EntryBox& box = w->Text1[c.box];
        box.setText("2.5");
        w->Text1_LostFocus(c.box);
        ASSERT_EQ(textOf(box), "2.5");
        box.setText(QString::fromLatin1(c.typed));
        w->Text1_LostFocus(c.box);
        SCOPED_TRACE(std::to_string(c.box) + " " + c.typed);
        EXPECT_EQ(textOf(box), c.taken ? std::string(c.typed) : std::string("2.5"));
        EXPECT_EQ(backOf(box) == qbOf(ui::RefusalColour), !c.taken);
    }
}

TEST_F(Levels, SelectingALevelShowsItsValues) {
    const Curve c = dipCurve(9, 40);
    putDye(1, 1, "Red", {{c, 1}});
    open();
    click(&w->Label1[0]);
    EXPECT_EQ(w->SelectedLevel, 1);
    EXPECT_EQ(backOf(w->Label1[0]), qbOf(9));
    EXPECT_EQ(textOf(w->Label6[8]), "40.00");
    EXPECT_EQ(textOf(w->Label6[0]), fixed(c[1], 2));
    click(&w->Label1[3]);  // an empty level shows no values
    EXPECT_EQ(textOf(w->Label6[8]), "");
}

TEST_F(Levels, DeletingALevelEmptiesOnlyTheWorkingRecord) {
    putDye(1, 1, "Red", {{dipCurve(9, 30), 1}, {dipCurve(9, 50), 2}});
    open();
    type(5, "3");  // entered but not measured: emptied too
    click(&w->Label4[2]);
    click(&w->Label1[0]);
    expectEmptyLevel(level(1, 1), "working 1");
    expectLevel(level(1, 24 + 1), dipCurve(9, 30), 1, "the dye's own level 1");
    EXPECT_EQ(textOf(w->Text1[0]), "");
    EXPECT_EQ(textOf(w->Text1[1]), "2.0000");
    EXPECT_EQ(textOf(w->Text1[5]), "");
    EXPECT_EQ(backOf(w->Label4[2]), qbOf(7));
    EXPECT_EQ(w->DeleteArmed, 0);
}

TEST_F(Levels, MeasuredLevelLandsInItsWorkingRecordAndTheNextLevelIsSelected) {
    installStandin();
    const Curve measured = openAndMeasureLevelThree();
    expectLevel(level(1, 3), measured, 1.5f, "working 3");
    for (int i = 1; i <= 31; ++i) EXPECT_EQ(engine::shared().StandardReflectance[i], measured[i]) << i;
    EXPECT_EQ(w->SelectedLevel, 4);
    EXPECT_EQ(backOf(w->Label1[3]), qbOf(9));
    EXPECT_EQ(backOf(w->Label1[2]), qbOf(0));
    EXPECT_EQ(textOf(w->Label12[2]), "17");
    EXPECT_EQ(backOf(w->Label6[16]), qbOf(11));
    EXPECT_EQ(textOf(w->Label6[16]), "35.00");
    EXPECT_EQ(textOf(w->Label2[2]), "35.00");
    EXPECT_TRUE(w->Command1[2].isEnabled());
    EXPECT_FALSE(w->Command1[1].isEnabled());  // no code typed

    // The next level has no concentration: refused before measuring, its box coloured.
    const auto before = snapshot();
    click(&w->Command1[2]);
    EXPECT_EQ(backOf(w->Text1[3]), qbOf(5));
    EXPECT_EQ(snapshot(), before);
    // With the code the measured levels can be stored at once.
    type(3, "3");
    queueMeasurement(dipCurve(17, 60));
    type(29, AccessCode);
    measure();
    EXPECT_TRUE(w->Command1[1].isEnabled());
    type(0, "0.5");  // the save needs the first box above 0
    putWorking(1, dipCurve(17, 20), 0.5f);
    type(24, "Measured Dye");
    click(&w->Command1[1]);
    expectLevel(level(1, 24 + 1), dipCurve(17, 20), 0.5f, "level 1");
    expectLevel(level(1, 24 + 2), measured, 1.5f, "level 2");
    expectLevel(level(1, 24 + 3), dipCurve(17, 60), 3, "level 3");
}

TEST_F(Levels, MeasuringLevelTwentyFourLeavesItSelected) {
    installStandin();
    open();
    click(&w->Label8[0]);
    type(23, "9");
    click(&w->Label1[23]);
    queueMeasurement(dipCurve(11, 30));
    measure();
    queueMeasurement(dipCurve(12, 40));
    measure();  // the next measurement overwrites it
    EXPECT_EQ(w->SelectedLevel, 24);
    EXPECT_EQ(backOf(w->Label1[23]), qbOf(9));
    expectLevel(level(1, 24), dipCurve(12, 40), 9, "working 24");
}

TEST_F(Levels, TheListShowsEachDyeOnTheSwatchOfLevelCountHalvedPlusOne) {
    // Three levels of clearly different colours: the list takes level 3 \ 2 + 1 = 2.
    putDye(1, 1, "Three Levels", {{dipCurve(5, 50), 1}, {dipCurve(16, 50), 2}, {dipCurve(26, 50), 3}});
    open();
    if (backOf(w->Label3[0]) == 0) GTEST_SKIP() << "no weighting table to colour the swatches";
    EXPECT_EQ(backOf(w->Label9[0]), backOf(w->Label3[1]));
    EXPECT_NE(backOf(w->Label9[0]), backOf(w->Label3[0]));
    EXPECT_NE(backOf(w->Label9[0]), backOf(w->Label3[2]));
}

TEST_F(Levels, MeasuringWithoutASelectedLevelColoursTheRows) {
    open();
    w->SelectedLevel = 0;
    click(&w->Command1[2]);
    EXPECT_EQ(backOf(w->Label1[0]), qbOf(12));
    EXPECT_FALSE(w->Measurement);
}

TEST_F(Levels, SubstrateMeasuredAndStoredIntoRecordThirteenExtendsTheFile) {
    installStandin();
    open();
    const fs::path substrates = levelFile(0);
    ASSERT_EQ(fs::file_size(substrates), 12u * 66);  // made with 12 records
    click(&w->Label16[12]);
    EXPECT_EQ(backOf(w->Label16[12]), qbOf(13));  // an empty record
    click(&w->Label4[20]);
    EXPECT_EQ(backOf(w->Label4[20]), qbOf(11));
    Curve undyed;
    for (int i = 1; i <= 31; ++i) undyed[i] = 86.0f + 0.25f * static_cast<float>(i % 7);
    queueMeasurement(undyed);
    measure();
    EXPECT_EQ(textOf(w->Label6[0]), fixed(undyed[1], 2));
    enterCode();
    click(&w->Command1[1]);
    EXPECT_EQ(fs::file_size(substrates), 13u * 66);
    expectLevel(recordBytes(substrates, 13, 66), undyed, 0, "substrate 13");
    EXPECT_EQ(backOf(w->Label4[20]), qbOf(7));
    EXPECT_EQ(textOf(w->Label6[0]), "");
    click(&w->Label16[12]);
    EXPECT_EQ(backOf(w->Label16[12]), qbOf(11));
    // The chosen substrate became the default (the code is typed): "13" in file 59.
    const std::vector<uint8_t> settings = testing::readBytes(platform::hostPath("D:\\ZQ18VRL\\zqKS\\ZQQC59.DAT"));
    ASSERT_GE(settings.size(), 2u);
    EXPECT_EQ(chars(settings, 0, 2), "13");
}

TEST_F(Levels, AGivenUpMeasurementTakesNothingAndTheButtonComesBack) {
    installStandin();
    struct Case {
        const char* what;
        const char* variable;
        const char* value;
    };
    for (const Case& c : {Case{"silent", "TINCTOR_MEASURE_SILENT", "1"}, Case{"three records", "TINCTOR_MEASURE_RECORDS", "3"}}) {
        SCOPED_TRACE(c.what);
        ::setenv(c.variable, c.value, 1);
        w.reset();
        open();
        click(&w->Label8[0]);
        type(1, "2");
        click(&w->Label1[1]);
        engine::shared().StandardReflectance = dipCurve(5, 10);
        queueMeasurement(dipCurve(20, 50));
        const std::vector<uint8_t> working = level(1, 2);
        measure();
        EXPECT_EQ(w->Measurement->state(), colour::MeasureState::GaveUp);
        EXPECT_TRUE(w->Command1[2].isEnabled());
        EXPECT_EQ(backOf(w->Command1[2]), qbOf(13));
        EXPECT_EQ(level(1, 2), working);
        EXPECT_EQ(engine::shared().StandardReflectance[5], dipCurve(5, 10)[5]);
        EXPECT_EQ(w->SelectedLevel, 2);
        ::unsetenv(c.variable);
    }
}

TEST_F(Levels, ASecondClickCancelsAWaitingMeasurement) {
    installStandin();
    ::setenv("TINCTOR_MEASURE_SLOW_MS", "3000", 1);
    open();
    click(&w->Label8[0]);
    type(0, "1");
    click(&w->Label1[0]);
    queueMeasurement(dipCurve(20, 50));
    click(&w->Command1[2]);
    ASSERT_TRUE(w->Measurement && w->Measurement->waiting());
    started.push_back(w->Measurement->programId());
    click(&w->Command1[2]);
    EXPECT_EQ(w->Measurement->state(), colour::MeasureState::GaveUp);
    EXPECT_EQ(w->Timer2.interval(), 0);
    EXPECT_EQ(backOf(w->Command1[2]), qbOf(13));
    expectEmptyLevel(level(1, 1), "working 1");
    ::unsetenv("TINCTOR_MEASURE_SLOW_MS");
}

}  // namespace
}  // namespace tinctor::dyedata::test

namespace tinctor::dyedata::test {
namespace {

// OK and END would leave a measured level that was never saved in the working records, where
// the next dye chosen overwrites it: both are refused and the level stays, until SAVE keeps it
// or clearing drops it.
TEST_F(Levels, OkAndEndAfterAnUnsavedMeasurementAreRefusedAndKeepTheLevel) {
    installStandin();
    const Curve measured = openAndMeasureLevelThree();
    for (int button : {5, 0}) {
        click(&w->Command1[button]);
        EXPECT_TRUE(w->isVisible()) << button;
        EXPECT_EQ(backOf(w->Command1[button]), qbOf(ui::RefusalColour)) << button;
        expectLevel(level(1, 3), measured, 1.5f, "working 3");
    }
    click(&w->Command1[6]);  // clearing drops the measured levels: OK closes
    click(&w->Command1[5]);
    EXPECT_FALSE(w->isVisible());
}

// Every close, the window frame's too, is refused while a level or a substrate was measured and
// not saved, and the measurement stays; "清除" drops either, and the same close then closes.
TEST_F(Levels, EveryCloseAfterAnUnsavedLevelOrSubstrateIsRefusedUntilClearingDropsIt) {
    installStandin();
    struct Close {
        const char* what;
        std::function<void(zqma1&)> close;
    };
    const std::vector<Close> closes = {
        {"確認", [](zqma1& w) { click(&w.Command1[5]); }},
        {"end", [](zqma1& w) { click(&w.Command1[0]); }},
        {"the window frame", [](zqma1& w) { w.close(); }},
    };
    Curve undyed;
    for (int i = 1; i <= 31; ++i) undyed[i] = 84.0f + 0.5f * static_cast<float>(i % 5);
    const Curve measured = dipCurve(17, 45);
    for (const bool substrate : {false, true}) {
        for (const Close& c : closes) {
            SCOPED_TRACE(std::string(substrate ? "substrate, " : "level, ") + c.what);
            open();
            ASSERT_TRUE(w->isVisible());
            const Curve substrateBefore = engine::shared().SubstrateReflectance;
            if (substrate) {
                click(&w->Label4[20]);
                queueMeasurement(undyed);
            } else {
                click(&w->Label8[0]);
                type(2, "1.5");
                click(&w->Label1[2]);
                queueMeasurement(measured);
            }
            measure();
            c.close(*w);
            EXPECT_TRUE(w->isVisible()) << "refused";
            EXPECT_EQ(backOf(w->Command1[c.what == std::string("end") ? 0 : 5]), qbOf(ui::RefusalColour));
            if (substrate) {
                EXPECT_TRUE(w->SubstrateMeasured);
                EXPECT_EQ(engine::shared().SubstrateReflectance[3], undyed[3]) << "the measured substrate stays";
            } else {
                expectLevel(level(1, 3), measured, 1.5f, "working 3");
            }

            click(&w->Command1[6]);
            EXPECT_FALSE(w->SubstrateMeasured);
            for (int i = 1; i <= 31; ++i)
                ASSERT_EQ(engine::shared().SubstrateReflectance[i], substrateBefore[i]) << "the chosen record's again, " << i;
            c.close(*w);
            EXPECT_FALSE(w->isVisible()) << "closed after clearing";
            w.reset();  // a fresh window (substrate mode off) for the next round
        }
    }
}

}  // namespace
}  // namespace tinctor::dyedata::test

namespace tinctor::dyedata::test {
namespace {

// Picking another dye, page or material loads other levels into the working records: while a
// level or a substrate was measured and not saved, every such pick is refused on the clicked
// control and the measurement stays; "清除" drops it, and the same pick then goes through.
TEST_F(Levels, EveryPickOfAnotherDyeAfterAnUnsavedLevelOrSubstrateIsRefusedUntilClearingDropsIt) {
    installStandin();
    struct Pick {
        const char* what;
        std::function<QWidget&(zqma1&)> control;  // the control the click lands on
        std::function<QWidget&(zqma1&)> refused;  // the control that shows the refusal
        std::function<bool(const zqma1&)> done;   // what the pick shows once it goes through
    };
    const std::vector<Pick> picks = {
        {"another dye's number", [](zqma1& w) -> QWidget& { return w.Label8[1]; },
         [](zqma1& w) -> QWidget& { return w.Label8[1]; }, [](const zqma1& w) { return w.SelectedDye == 2; }},
        {"the same dye's name", [](zqma1& w) -> QWidget& { return w.Label9[0]; },
         [](zqma1& w) -> QWidget& { return w.Label9[0]; }, [](const zqma1& w) { return w.SelectedDye == 1; }},
        {"another dye's level count", [](zqma1& w) -> QWidget& { return w.Label10[4]; },
         [](zqma1& w) -> QWidget& { return w.Label10[4]; }, [](const zqma1& w) { return w.SelectedDye == 5; }},
        {"the next dye", [](zqma1& w) -> QWidget& { return w.Command1[10]; },
         [](zqma1& w) -> QWidget& { return w.Command1[10]; }, [](const zqma1& w) { return w.ListRow == 1; }},
        {"another page", [](zqma1& w) -> QWidget& { return w.Label7[1]; },
         [](zqma1& w) -> QWidget& { return w.Label7[1]; }, [](const zqma1& w) { return w.ListPage == 1; }},
        {"another material", [](zqma1& w) -> QWidget& { return w.Label17[1]; },
         [](zqma1& w) -> QWidget& { return w.Label17[1]; },
         [](const zqma1& w) { return w.Own.material == 2; }},
    };
    Curve undyed;
    for (int i = 1; i <= 31; ++i) undyed[i] = 84.0f + 0.5f * static_cast<float>(i % 5);
    const Curve measured = dipCurve(17, 45);
    for (const bool substrate : {false, true}) {
        for (const Pick& p : picks) {
            SCOPED_TRACE(std::string(substrate ? "substrate, " : "level, ") + p.what);
            open();
            click(&w->Label8[0]);
            ASSERT_EQ(w->SelectedDye, 1);
            const int16_t material = w->Own.material;
            if (substrate) {
                click(&w->Label4[20]);
                queueMeasurement(undyed);
            } else {
                type(2, "1.5");
                click(&w->Label1[2]);
                queueMeasurement(measured);
            }
            measure();
            click(&p.control(*w));
            EXPECT_EQ(backOf(p.refused(*w)), qbOf(ui::RefusalColour));
            EXPECT_EQ(w->SelectedDye, 1) << "the dye shown stays";
            EXPECT_EQ(w->ListPage, 0);
            EXPECT_EQ(w->ListRow, 0);
            EXPECT_EQ(w->Own.material, material);
            if (substrate) {
                EXPECT_TRUE(w->SubstrateMeasured);
                EXPECT_EQ(engine::shared().SubstrateReflectance[3], undyed[3]) << "the measured substrate stays";
            } else {
                expectLevel(level(1, 3), measured, 1.5f, "working 3");
                EXPECT_TRUE(w->holdsUnfiledWork());
            }

            click(&w->Command1[6]);
            click(&w->Label8[0]);  // "清除" leaves no dye chosen
            click(&p.control(*w));
            EXPECT_TRUE(p.done(*w)) << "the pick goes through after clearing";
            EXPECT_NE(backOf(p.refused(*w)), qbOf(ui::RefusalColour));
            w.reset();
            engine::shared().CurrentMaterial = material;
        }
    }
}

}  // namespace
}  // namespace tinctor::dyedata::test
