// print48 by clicks on the offscreen window: the concentration series, the adjustments and
// their limits, K/S, ratios and averages worked by hand, a saved record's bytes at their
// offsets, blank records, the box rules, and back-calculation against the scale built from
// the series itself.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "dyedata/dilution_series.h"
#include "tests/dyedata/ks_tables_fixture.h"
#include "tests/support/entry_box_input.h"
#include "tests/support/screen_checks.h"

namespace tinctor::dyedata::test {
namespace {

using colour::depthScale;

class DilutionSeriesTest : public KsTablesTest {
protected:
    void open() {
        w = std::make_unique<print48>();
        w->Show();
    }
    void leave(int box, const char* text) {
        w->Text1[box].setText(QString::fromUtf8(text));
        w->Text1_LostFocus(box);
    }
    std::string box(int i) const { return w->Text1[i].text().toStdString(); }
    static std::string hundredths(double v) {
        char s[32];
        std::snprintf(s, sizeof s, "%.2f", v);
        return s;
    }
    // A key pressed in a box that has the focus; the box that has it afterwards.
    QWidget* key(int index, int qtKey) {
        return testing::keyInBox(w->Text1[index], qtKey);
    }
    std::unique_ptr<print48> w;
};

TEST_F(DilutionSeriesTest, StartTenAndRatioPointEightGiveTheSeriesWithFiveDecimals) {
    open();
    leave(0, "10");
    leave(1, "0.8");
    click(&w->Command1[1]);
    // c(i) = 10 x 0.8^(i-1): 10, 8, 6.4, ..., c(11) = 1.0737418, c(72) = 1.3e-6.
    EXPECT_EQ(textOf(w->Label2[0]), "10.00000");
    EXPECT_EQ(textOf(w->Label2[1]), "8.00000");
    EXPECT_EQ(textOf(w->Label2[2]), "6.40000");
    EXPECT_EQ(textOf(w->Label2[10]), "1.07374");
    EXPECT_EQ(textOf(w->Label2[71]), "0.00000");
    EXPECT_EQ(textOf(w->Label1[71]), "72");
    // An emptied start is refused and 10 stays; a ratio box emptied and not left builds the
    // series with the default ratio, which the box then shows.
    leave(0, "");
    EXPECT_EQ(box(0), "10");
    w->Text1[1].setText("");
    click(&w->Command1[1]);
    EXPECT_EQ(box(0), "10");
    EXPECT_EQ(box(1), "0.85");
    EXPECT_EQ(textOf(w->Label2[1]), "8.50000");
}

TEST_F(DilutionSeriesTest, AdjustmentsStopAtNinetyNineAndAtOneHundredth) {
    open();
    w->Label4[4].setCaption("98.99");
    w->Label4[5].setCaption("0.03");
    click(&w->Label11[2]);  // step 0.05
    EXPECT_EQ(backOf(w->Label11[2]), qbOf(11));
    EXPECT_EQ(backOf(w->Label11[0]), qbOf(7));
    click(&w->Command1[3 + 4]);   // "+" of patch 5
    click(&w->Command1[51 + 5]);  // "-" of patch 6
    EXPECT_EQ(textOf(w->Label4[4]), "99.00");
    EXPECT_EQ(textOf(w->Label4[5]), "0.01");
    click(&w->Label11[5]);  // step 1
    click(&w->Command1[51 + 4]);
    EXPECT_EQ(textOf(w->Label4[4]), "98.00");
    // The K/S follows each adjustment: 98 % gives 0.02^2 / 1.96 = 0.00020.
    EXPECT_EQ(textOf(w->Label12[4]), "0.00020");
}

TEST_F(DilutionSeriesTest, KsRatiosAndAveragesCountEmptyPatchesAsNothing) {
    open();
    for (int i = 0; i < 72; ++i) w->Label3[i].setCaption({});
    w->Label3[0].setCaption("10.00");
    w->Label3[1].setCaption("20.00");
    click(&w->Command1[101]);  // copy measured to working values, then K/S
    EXPECT_EQ(textOf(w->Label4[1]), "20.00");
    // K/S of 10 %: 0.81 / 0.2 = 4.05; of 20 %: 0.64 / 0.4 = 1.6; ratio 1.6 / 4.05 = 0.39506.
    EXPECT_EQ(textOf(w->Label12[0]), "4.05000");
    EXPECT_EQ(textOf(w->Label12[1]), "1.60000");
    EXPECT_EQ(textOf(w->Label12[2]), "");
    EXPECT_EQ(textOf(w->Label10[1]), "0.3951");
    EXPECT_EQ(textOf(w->Label10[2]), "0.0000") << "an empty patch over a K/S";
    EXPECT_EQ(textOf(w->Label10[3]), "") << "nothing to divide by";
    click(&w->Command1[103]);
    EXPECT_EQ(textOf(w->Label6[5]), "0.0359");  // 0.3951 / 11
    EXPECT_EQ(textOf(w->Label6[6]), "0.0000");
    EXPECT_EQ(textOf(w->Label6[9]), "0.0000");
}

TEST_F(DilutionSeriesTest, SaveWritesTheWindowAtItsOffsetsAndKeepsTheTextsOnFile) {
    {
        auto& r = depthScale().DepthScaleRecord;
        r.clear();
        r.name = "old name";
        r.text10 = "TEXT-TEN";
        r.text20 = "twenty chars here";
        for (int i = 1; i <= 72; ++i) r.measured[i] = r.working[i] = 50;
        int32_t n = 2;
        ASSERT_TRUE(colour::DepthScaleFile(2, n));
    }
    open();
    click(&w->Label5[1]);
    EXPECT_EQ(backOf(w->Label5[1]), qbOf(9));
    EXPECT_EQ(box(2), "old name");
    leave(2, "Red A");
    leave(0, "10");
    leave(1, "0.8");
    leave(PointBox, "15");
    w->Label3[0].setCaption("12.34");
    w->Label4[0].setCaption("12.30");
    w->Label3[71].setCaption("80.00");
    w->Label4[71].setCaption("");
    const auto path = colour::depthScalePath();
    const auto before = readBytes(path);
    click(&w->Command1[99]);  // disabled without the code
    w->Command1_Click(99);    // and refused however it is called
    EXPECT_EQ(readBytes(path), before);

    click(&w->Label6[1]);  // puts the code in and checks it
    ASSERT_TRUE(w->Command1[99].isEnabled());
    click(&w->Command1[99]);
    EXPECT_FALSE(w->Command1[99].isEnabled()) << "each save needs the code again";
    const auto bytes = readBytes(path);
    ASSERT_EQ(bytes.size(), 81u * 666u);
    const std::size_t at = 666;  // record 2
    EXPECT_EQ(std::string(bytes.begin() + at, bytes.begin() + at + 50), "Red A" + std::string(45, ' '));
    EXPECT_EQ(f32At(bytes, at + 50), 12.34f);
    EXPECT_EQ(f32At(bytes, at + 50 + 4), 50.0f);
    EXPECT_EQ(f32At(bytes, at + 50 + 71 * 4), 80.0f);
    EXPECT_EQ(f32At(bytes, at + 338), 12.3f);
    EXPECT_EQ(f32At(bytes, at + 338 + 71 * 4), 0.0f);
    EXPECT_EQ(i16At(bytes, at + 626), 15);
    EXPECT_EQ(f32At(bytes, at + 628), 10.0f);
    EXPECT_EQ(f32At(bytes, at + 632), 0.8f);
    EXPECT_EQ(std::string(bytes.begin() + at + 636, bytes.begin() + at + 646), "TEXT-TEN  ");
    EXPECT_EQ(std::string(bytes.begin() + at + 646, bytes.begin() + at + 666), "twenty chars here   ");
    // Other records are untouched.
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 666, before.begin()));
    EXPECT_TRUE(std::equal(bytes.begin() + 2 * 666, bytes.end(), before.begin() + 2 * 666));
    // The record is loaded back after the save.
    EXPECT_EQ(textOf(w->Label3[0]), "12.34");
    EXPECT_EQ(textOf(w->Label4[71]), "0.00");
    EXPECT_EQ(box(PointBox), "15");
    EXPECT_EQ(backOf(w->Label7[14]), qbOf(11));
}

TEST_F(DilutionSeriesTest, AFileThatCannotBeOpenedIsRefusedAndTheWindowKeepsWhatItShowed) {
    open();
    leave(2, "Keep");
    w->Label3[0].setCaption("12.00");
    fs::remove(colour::depthScalePath());
    fs::create_directory(colour::depthScalePath());  // a folder where the file belongs
    click(&w->Label5[3]);
    EXPECT_EQ(backOf(w->Label5[3]), qbOf(13));
    EXPECT_EQ(backOf(w->Label5[0]), qbOf(9));
    EXPECT_EQ(w->CurrentRecord, 1);
    EXPECT_EQ(box(2), "Keep");
    EXPECT_EQ(textOf(w->Label3[0]), "12.00");
    click(&w->Label6[1]);
    click(&w->Command1[99]);
    EXPECT_EQ(backOf(w->Command1[99]), qbOf(13));
    EXPECT_TRUE(w->Command1[99].isEnabled()) << "the user can try again";
    EXPECT_EQ(box(2), "Keep");
}

TEST_F(DilutionSeriesTest, ABlankRecordLoadsAsTheDefaultSeriesWithoutAPoint) {
    open();
    click(&w->Label5[40]);
    EXPECT_EQ(box(0), "10");
    EXPECT_EQ(box(1), "0.85");
    EXPECT_EQ(box(2), "");
    EXPECT_EQ(box(PointBox), "");
    EXPECT_EQ(textOf(w->Label2[0]), "10.00000");
    EXPECT_EQ(textOf(w->Label3[0]), "");
    EXPECT_EQ(textOf(w->Label4[0]), "0.00");
    EXPECT_EQ(textOf(w->Label12[0]), "");
    for (int k = 0; k <= 30; ++k) EXPECT_EQ(backOf(w->Label7[k]), qbOf(7)) << k;
}

TEST_F(DilutionSeriesTest, AStartAndRatioWithMorePlacesLoadAsStored) {
    auto& r = depthScale().DepthScaleRecord;
    r.clear();
    r.firstStep = 1.25f;
    r.ratio = 0.8125f;
    r.point = 7;
    int32_t n = 1;
    ASSERT_TRUE(colour::DepthScaleFile(2, n));
    open();
    EXPECT_EQ(box(0), "1.25");
    EXPECT_EQ(box(1), "0.8125");
    EXPECT_EQ(textOf(w->Label2[0]), "1.25000");
    EXPECT_EQ(textOf(w->Label2[1]), "1.01562");  // 1.25 x 0.8125 = 1.015625, halves to even
    EXPECT_EQ(box(PointBox), "7");
    EXPECT_EQ(backOf(w->Label7[6]), qbOf(11));
}

// A typed start, ratio or name the box refuses shows the refusal colour with the text the box
// showed before; a taken one takes the colour off. The other boxes keep their own rules.
TEST_F(DilutionSeriesTest, BoxesKeepTheirRules) {
    open();
    ASSERT_EQ(box(0), "10");
    ASSERT_EQ(box(1), "0.85");
    const int refused = qbOf(ui::RefusalColour);
    struct Case {
        int box;
        const char* typed;
        const char* kept;
        bool refused;
    };
    for (const Case& c : {Case{0, "0.3", "10", true},        Case{0, "0.5", "0.5", false},
                          Case{0, "123456789", "0.5", true}, Case{0, "abc", "0.5", true},
                          Case{0, "2x", "0.5", true},        Case{0, "", "0.5", true},
                          Case{0, "1e400", "0.5", true},     Case{0, "12.5", "12.5", false},
                          Case{0, "1000", "1000", false},    Case{0, "1000.5", "1000", true},
                          Case{1, "1", "0.85", true},        Case{1, "0.6", "0.85", true},
                          Case{1, "-0.7", "0.85", true},     Case{1, "0.65", "0.65", false},
                          Case{1, "", "0.65", true},         Case{1, "0.99", "0.99", false},
                          Case{2, "12345678", "", true},     Case{2, "Red 7", "Red 7", false}}) {
        SCOPED_TRACE(std::to_string(c.box) + " " + c.typed);
        leave(c.box, c.typed);
        EXPECT_EQ(box(c.box), c.kept);
        EXPECT_EQ(backOf(w->Text1[c.box]) == refused, c.refused);
    }
    // The analysis point: a whole number 1-31; any other entry is refused and the point the box
    // showed stays (it used to be emptied).
    for (const Case& c : {Case{PointBox, "40", "", true}, Case{PointBox, "0", "", true},
                          Case{PointBox, "abc", "", true}, Case{PointBox, "15.4", "", true},
                          Case{PointBox, "31", "31", false}, Case{PointBox, "32", "31", true},
                          Case{PointBox, "12345678", "31", true}}) {
        SCOPED_TRACE(std::to_string(c.box) + " " + c.typed);
        leave(c.box, c.typed);
        EXPECT_EQ(box(c.box), c.kept);
        EXPECT_EQ(backOf(w->Text1[c.box]) == refused, c.refused);
    }
    for (int k = 0; k <= 30; ++k) EXPECT_EQ(backOf(w->Label7[k]), qbOf(k == 30 ? 11 : 7)) << "point 31 stays selected";
    leave(CodeBox, "4172039586");
    EXPECT_FALSE(w->Command1[99].isEnabled());
    leave(CodeBox, "4172039586*");
    EXPECT_TRUE(w->Command1[99].isEnabled());
}

// A start and a ratio of more places than a typed text may have (a ratio of 10^-0.05 is a
// common one): Tab through their boxes and a save keep both, in the boxes, in the series
// built from them and in the record's bytes, exactly as stored.
TEST_F(DilutionSeriesTest, AStartAndRatioTheRecordHoldsAreKeptByATabAndASaveWhateverTheirLength) {
    const float start = 12.34567f, ratio = 0.8912509f;  // 10^-0.05 in single precision
    {
        auto& r = depthScale().DepthScaleRecord;
        r.clear();
        r.name = "Navy";
        r.firstStep = start;
        r.ratio = ratio;
        r.point = 9;
        int32_t n = 3;
        ASSERT_TRUE(colour::DepthScaleFile(2, n));
    }
    open();
    click(&w->Label5[2]);
    ASSERT_EQ(box(0), "12.34567");
    ASSERT_EQ(box(1), "0.891251");
    w->activateWindow();
    if (key(0, Qt::Key_Tab) == &w->Text1[0]) GTEST_SKIP() << "no keyboard focus on this platform";
    key(1, Qt::Key_Tab);
    EXPECT_EQ(box(0), "12.34567");
    EXPECT_EQ(box(1), "0.891251");
    for (int k : {0, 1}) EXPECT_NE(backOf(w->Text1[k]), qbOf(ui::RefusalColour)) << k;
    click(&w->Command1[1]);  // the series built from the boxes
    // 12.34567 x 0.8912509 = 11.00309, x 0.8912509 again = 9.80651 (in single precision).
    EXPECT_EQ(textOf(w->Label2[0]), "12.34567");
    EXPECT_EQ(textOf(w->Label2[1]), "11.00309");
    EXPECT_EQ(textOf(w->Label2[2]), "9.80651");
    click(&w->Label6[1]);  // the access code
    click(&w->Command1[99]);
    const auto bytes = readBytes(colour::depthScalePath());
    const std::size_t at = 2 * 666;  // record 3
    ASSERT_GE(bytes.size(), at + 666);
    EXPECT_EQ(f32At(bytes, at + 628), start) << "the start as stored, not as read back from its box";
    EXPECT_EQ(f32At(bytes, at + 632), ratio) << "0.891251 read back would be another single";
    EXPECT_EQ(i16At(bytes, at + 626), 9);
    EXPECT_EQ(box(0), "12.34567") << "and loaded back";
    EXPECT_EQ(box(1), "0.891251");
}

// A refused start or ratio never reaches the record: the box shows the value it showed before,
// and a save while a box holds a text it refuses stores nothing.
TEST_F(DilutionSeriesTest, ARefusedStartOrRatioIsNeverSaved) {
    open();
    leave(0, "6");
    leave(1, "0.8");
    leave(1, "1.5");
    ASSERT_EQ(box(1), "0.8");
    ASSERT_EQ(backOf(w->Text1[1]), qbOf(ui::RefusalColour));
    if (const char* dir = std::getenv("TINCTOR_SCREENSHOT_DIR"))  // a picture of the refusal
        w->grab().save(QString::fromStdString((fs::path(dir) / "dilution_series_ratio_refused.png").string()));
    click(&w->Label6[1]);
    click(&w->Command1[99]);
    auto bytes = readBytes(colour::depthScalePath());
    ASSERT_GE(bytes.size(), 666u);
    EXPECT_EQ(f32At(bytes, 628), 6.0f);
    EXPECT_EQ(f32At(bytes, 632), 0.8f);
    EXPECT_NE(backOf(w->Text1[1]), qbOf(ui::RefusalColour)) << "the record loaded again";

    // A start typed and not yet left when SAVE is clicked is refused there.
    w->Text1[0].setText("0.2");
    click(&w->Label6[1]);
    click(&w->Command1[99]);
    EXPECT_EQ(readBytes(colour::depthScalePath()), bytes);
    EXPECT_EQ(backOf(w->Command1[99]), qbOf(ui::RefusalColour));
    EXPECT_TRUE(w->Command1[99].isEnabled()) << "the user can save again";
    EXPECT_EQ(box(0), "6.0") << "the start of the record loaded after the first save";
    EXPECT_EQ(backOf(w->Text1[0]), qbOf(ui::RefusalColour));
    click(&w->Command1[99]);
    bytes = readBytes(colour::depthScalePath());
    EXPECT_EQ(f32At(bytes, 628), 6.0f);
    EXPECT_NE(backOf(w->Command1[99]), qbOf(ui::RefusalColour));
}

// A record whose name is longer than a typed name may be: Tab through its box and a save keep
// the name whole, in the box and in the bytes of the record.
TEST_F(DilutionSeriesTest, ALongerNameTheRecordHoldsIsKeptByATabAndASave) {
    const std::string name = "Red 3BS lot 2417";
    {
        auto& r = depthScale().DepthScaleRecord;
        r.clear();
        r.name = name;
        r.firstStep = 8.0f;
        r.ratio = 0.85f;
        int32_t n = 1;
        ASSERT_TRUE(colour::DepthScaleFile(2, n));
    }
    open();
    ASSERT_EQ(box(2), name);
    EXPECT_EQ(tinctor::testing::captionMisfit(&w->Text1[2]), "") << "the whole name is in sight";
    w->activateWindow();
    if (key(2, Qt::Key_Tab) == &w->Text1[2]) GTEST_SKIP() << "no keyboard focus on this platform";
    EXPECT_EQ(box(2), name);
    EXPECT_NE(backOf(w->Text1[2]), qbOf(ui::RefusalColour));
    click(&w->Label6[1]);  // the access code
    click(&w->Command1[99]);
    const auto bytes = readBytes(colour::depthScalePath());
    ASSERT_GE(bytes.size(), 50u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 50), name + std::string(50 - name.size(), ' '));
    EXPECT_EQ(box(2), name) << "and loaded back";
}

// A typed name over 7 characters is refused: the box shows the refusal colour and the name it
// showed before, until a valid entry takes the colour away; the record's own name stays
// allowed whatever its length.
TEST_F(DilutionSeriesTest, ATypedNameOverSevenCharactersIsRefusedAndThePreviousNamePutBack) {
    {
        auto& r = depthScale().DepthScaleRecord;
        r.clear();
        r.name = "Navy 2GL deep";
        int32_t n = 1;
        ASSERT_TRUE(colour::DepthScaleFile(2, n));
    }
    open();
    const int refused = qbOf(ui::RefusalColour);
    struct Case {
        const char* typed;
        const char* kept;
        bool refused;
    };
    for (const Case& c : {Case{"Navy 2GL dark", "Navy 2GL deep", true}, Case{"Navy 2", "Navy 2", false},
                          Case{"12345678", "Navy 2", true}, Case{"1234567", "1234567", false},
                          Case{"Navy 2GL deep", "Navy 2GL deep", false}, Case{"Navy 2GL deeper", "Navy 2GL deep", true},
                          Case{"", "", false}}) {
        SCOPED_TRACE(c.typed);
        leave(2, c.typed);
        EXPECT_EQ(box(2), c.kept);
        EXPECT_EQ(backOf(w->Text1[2]) == refused, c.refused);
    }
    leave(2, "Navy 2GL deep");  // the record's own name again: nothing left unsaved
    leave(2, "Navy 2GL dark");
    ASSERT_EQ(backOf(w->Text1[2]), refused);
    click(&w->Label5[0]);  // the record loaded again: the cause is gone
    EXPECT_EQ(box(2), "Navy 2GL deep");
    EXPECT_NE(backOf(w->Text1[2]), refused);
    // The refused text never reaches the record.
    leave(2, "Navy 2GL dark");
    click(&w->Label6[1]);
    click(&w->Command1[99]);
    const auto bytes = readBytes(colour::depthScalePath());
    ASSERT_GE(bytes.size(), 50u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 50), "Navy 2GL deep" + std::string(37, ' '));
}

TEST_F(DilutionSeriesTest, EnterWalksTheBoxesAndLeavingABoxAppliesItsRule) {
    open();
    w->activateWindow();
    if (key(0, Qt::Key_Return) != &w->Text1[1]) GTEST_SKIP() << "no keyboard focus on this platform";
    EXPECT_EQ(key(3, Qt::Key_Return), &w->Text1[CodeBox]);
    EXPECT_EQ(key(CodeBox, Qt::Key_Return), &w->Text1[0]);
    EXPECT_EQ(key(9, Qt::Key_Return), &w->Text1[0]) << "from a range box back to the start";
    EXPECT_EQ(key(2, Qt::Key_Up), &w->Text1[1]);
    w->Text1[1].setText("1.2");
    key(1, Qt::Key_Return);
    EXPECT_EQ(box(1), "0.85") << "refused, the ratio shown before put back";
    EXPECT_EQ(backOf(w->Text1[1]), qbOf(ui::RefusalColour));
    w->Text1[PointBox].setText("99");
    key(PointBox, Qt::Key_Return);
    EXPECT_EQ(box(PointBox), "") << "refused: no point was shown, none is";
    EXPECT_EQ(backOf(w->Text1[PointBox]), qbOf(ui::RefusalColour));
}

TEST_F(DilutionSeriesTest, APatchIsChosenOnlyWithAnAnalysisPoint) {
    open();
    click(&w->Label1[4]);
    EXPECT_EQ(w->CurrentPatch, 0);
    EXPECT_EQ(backOf(w->Label1[4]), qbOf(9));
    leave(PointBox, "12");
    click(&w->Label1[4]);
    EXPECT_EQ(w->CurrentPatch, 5);
    EXPECT_EQ(backOf(w->Label8[11]), qbOf(9));
    EXPECT_EQ(backOf(w->Label8[10]), qbOf(0));
}

TEST_F(DilutionSeriesTest, BackCalculationAgainstTheScaleOfTheSameSeriesGivesFiftyNineLessThePatch) {
    open();
    leave(0, "10");
    leave(1, "0.8");
    leave(PointBox, "12");
    for (int i = 1; i <= 72; ++i) w->Label4[i - 1].setCaption(QString::fromStdString(hundredths(1.0 + 1.37 * i)));
    click(&w->Label6[1]);
    click(&w->Command1[99]);  // stored into record 1
    ASSERT_TRUE(colour::BuildDepthScale(1));
    click(&w->Command1[102]);
    for (int i = 1; i <= 48; ++i) {
        EXPECT_EQ(textOf(w->Label14[i - 1]), hundredths(59 - i)) << "patch " << i;
        EXPECT_EQ(textOf(w->Label15[i - 1]), std::to_string(59 - i));
    }
    // Levels and averages worked from earlier values do not stay on screen.
    click(&w->Command1[103]);
    EXPECT_NE(textOf(w->Label6[5]), "");
    click(&w->Command1[3 + 9]);  // "+" of patch 10
    EXPECT_EQ(textOf(w->Label14[0]), "");
    EXPECT_EQ(textOf(w->Label6[5]), "");
    w->Label4[2].setCaption("");
    click(&w->Command1[102]);
    EXPECT_EQ(textOf(w->Label14[2]), "") << "no working value, no level";
    EXPECT_EQ(textOf(w->Label14[3]), hundredths(59 - 4));
    click(&w->Label6[1]);
    click(&w->Command1[99]);  // saved: another record may be loaded
    click(&w->Label5[7]);  // another record
    for (int i = 0; i < 48; ++i) EXPECT_EQ(textOf(w->Label14[i]), "") << i;
}

}  // namespace
}  // namespace tinctor::dyedata::test
