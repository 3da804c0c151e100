// The dye selection table clicked as a user does: the hue order of the list, the colours of
// marked wavelengths and curve features, the tick modes with what confirm hands back, the
// used-dye marks, the closing by END, by the frame and by another window's request, and the
// remembered position on disk.
#include "tests/dyedata/selection_fixture.h"

#include "colour/curve_shape.h"
#include "colour/display_colour.h"
#include "engine/records/settings_store.h"
#include "engine/records/text_record_file.h"
#include "ui/refusal.h"

namespace tinctor::dyedata::test {
namespace {

using testing::click;

class DyeSelection : public SelectionTest {};

TEST_F(DyeSelection, DyesAreListedByHueWavelengthEqualOnesInRecordOrder) {
    putSimple(1, 1, 15);  // 540 nm
    putSimple(1, 2, 5);   // 440 nm
    putSimple(1, 3, 15);  // 540 nm, after dye 1
    // Four levels: the middle level is level 2 (4 \ 2), whose dip is at 600 nm; levels 1
    // and 3 would say 460 and 640.
    putDye(1, 4, "Four Levels", {{dipCurve(7, 40), 0.1f}, {dipCurve(21, 40), 0.5f}, {dipCurve(25, 40), 1}, {dipCurve(25, 60), 2}});
    putDye(1, 5, "No Levels", {{dipCurve(9, 40), 1}}, 0, 0);            // level count 0
    putDye(1, 6, "No Concentration", {{dipCurve(9, 40), 0}});           // middle level without one
    putDye(1, 7, "Beyond 200", {{flatCurve(200.0f), 1}});               // every value 20000
    putDye(1, 8, "", {{dipCurve(9, 40), 1}});                           // no name
    putDye(1, 9, "Equal Minima", {{[] { Curve c = flatCurve(90); c[12] = 30; c[20] = 30; return c; }(), 1}});
    open();
    // Dye 9's equal minima at 510 and 590 nm: the first counts.
    EXPECT_EQ(column(w->Label1, 0, 5), (std::vector<std::string>{"2", "9", "1", "3", "4", ""}));
    EXPECT_EQ(column(w->Label3, 0, 5), (std::vector<std::string>{"440", "510", "540", "540", "600", ""}));
    EXPECT_EQ(textOf(w->Label2[2]), "Dye 1");
    EXPECT_EQ(textOf(w->Label2[4]), "Four Levels");
    // Rows beyond the list are blank on grey 80; pages 2 to 4 are empty.
    EXPECT_EQ(backOf(w->Label2[5]), 0x505050);
    EXPECT_EQ(backOf(w->Label6[0]), qbOf(11));
    click(&w->Label6[3]);
    EXPECT_EQ(textOf(w->Label1[0]), "");
    EXPECT_EQ(backOf(w->Label6[3]), qbOf(11));
    EXPECT_EQ(backOf(w->Label6[0]), qbOf(7));
}

TEST_F(DyeSelection, FileOrderShowsEveryRecordWithItsOwnHueWavelength) {
    putSimple(1, 1, 15);
    putDye(1, 2, "No Levels", {{dipCurve(9, 40), 1}}, 0, 0);
    putSimple(1, 3, 5);
    open();
    click(&w->Label5[2]);
    EXPECT_EQ(backOf(w->Label5[2]), qbOf(11));
    EXPECT_EQ(column(w->Label1, 0, 3), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(column(w->Label3, 0, 3), (std::vector<std::string>{"540", "0", "440", "0"}));
    EXPECT_EQ(textOf(w->Label2[3]), "");
    click(&w->Label6[3]);  // page 4: records 415..420 only
    EXPECT_EQ(textOf(w->Label1[5]), "420");
    EXPECT_EQ(textOf(w->Label1[6]), "");
    click(&w->Label5[2]);
    click(&w->Label6[0]);
    EXPECT_EQ(column(w->Label1, 0, 2), (std::vector<std::string>{"3", "1", ""}));
}

TEST_F(DyeSelection, MarkedWavelengthsAndCurveFeaturesColourTheHueWavelength) {
    // The standard's first curve feature, as the colour layer finds it.
    auto& s = engine::shared();
    s.StandardReflectance = dipCurve(20, 60);
    colour::CurveShapeVector shape;
    colour::CurveShapeDescriptor(s.StandardReflectance, shape);
    ASSERT_GE(shape[0], 1);
    const int featurePoint = (shape[1] - 400) / 10 + 1;
    ASSERT_NE(featurePoint, 5);
    ASSERT_NE(featurePoint, 6);
    ASSERT_NE(featurePoint, 8);
    putSimple(1, 1, 5);   // 440: marked exactly
    putSimple(1, 2, 6);   // 450: one step from 440, and marked exactly by the later flag
    putSimple(1, 3, 8);   // 470: three steps away from both
    putSimple(1, 4, featurePoint);
    s.SharedFlags[1] = 440;
    s.SharedFlags[2] = 450;
    open();
    // Rows in hue order: 440, 450, 470 and the feature (which lies above 470 or below 440).
    auto rowOf = [&](const std::string& number) {
        for (int r = 0; r < SelectionRows; ++r)
            if (textOf(w->Label1[r]) == number) return r;
        return -1;
    };
    EXPECT_EQ(foreOf(w->Label3[rowOf("1")]), qbOf(15));  // 440: exact on flag 1, then one step from flag 2
    EXPECT_EQ(foreOf(w->Label3[rowOf("2")]), qbOf(11));  // 450: exact on flag 2
    EXPECT_EQ(foreOf(w->Label3[rowOf("3")]), qbOf(7));
    EXPECT_EQ(foreOf(w->Label3[rowOf("4")]), qbOf(14));
    EXPECT_EQ(s.CurveShape[0], shape[0]);
}

TEST_F(DyeSelection, AWaitingHandOffMarkOfTheMatchingRunIsLeftForTheMainWindow) {
    auto& s = engine::shared();
    s.StandardReflectance = dipCurve(20, 60);
    s.CurveShape[0] = 12345;
    s.CurveShape[1] = 590;  // a stale value beyond the mark: never compared
    putSimple(1, 1, 20);
    s.CandidateDyeHues[0] = -9;
    open();
    EXPECT_EQ(s.CurveShape[0], 12345);
    EXPECT_EQ(foreOf(w->Label3[0]), qbOf(7));
    EXPECT_EQ(backOf(w->Label1[0]), qbOf(7));  // not pre-ticked
}

TEST_F(DyeSelection, RecipePickIgnoresThe25thTickAndConfirmGivesTheSlotsInOrder) {
    for (int r = 1; r <= 30; ++r) putSimple(1, r, 1 + (r - 1));  // hue order = record order
    auto& s = engine::shared();
    s.CandidateDyeHues[0] = 777;
    s.WeightSetNumber = 4;
    open();
    ASSERT_TRUE(w->Command1[1].isEnabled());
    for (int row = 0; row < 25; ++row) click(&w->Label1[row]);
    EXPECT_EQ(backOf(w->Label1[23]), qbOf(11));
    EXPECT_EQ(backOf(w->Label1[24]), qbOf(7));  // the 25th is ignored
    EXPECT_EQ(textOf(w->Label5[5]), "24");
    click(&w->Label5[3]);                       // select all: nothing in this mode
    EXPECT_EQ(backOf(w->Label1[25]), qbOf(7));
    EXPECT_EQ(textOf(w->Label5[5]), "24");
    click(&w->Label2[2]);                       // untick dye 3 (through its name): slot 3 is free
    click(&w->Label3[27]);                      // dye 28 fills slot 3
    click(&w->Label5[22]);                      // weight set 5 while open
    EXPECT_EQ(s.WeightSetNumber, 5);
    click(&w->Command1[1]);
    EXPECT_FALSE(w->isVisible());
    ASSERT_EQ(s.SelectionDyeRecords[0], 24);
    std::vector<int> expected;
    for (int k = 1; k <= 24; ++k) expected.push_back(k == 3 ? 28 : k);
    std::vector<int> got;
    for (int k = 1; k <= 24; ++k) got.push_back(s.SelectionDyeRecords[k]);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(s.CandidateDyeHues[0], 0);
    EXPECT_EQ(s.WeightSetNumber, 4);  // back to the value at opening
    EXPECT_EQ(s.DyeTableState, 0);
    EXPECT_EQ(w->DyeTableActivated, 0);
}

TEST_F(DyeSelection, TheCountShowsTheFilledSlotsOnEveryPage) {
    // 140 dyes of one hue: page 1 lists 1-138, page 2 lists 139 and 140.
    for (int r = 1; r <= 140; ++r) putDye(1, r, "D" + std::to_string(r), {{dipCurve(10, 50), 1}});
    auto& s = engine::shared();
    for (int16_t mode : {int16_t(777), int16_t(-9)}) {
        SCOPED_TRACE(mode);
        w.reset();
        s.CandidateDyeHues[0] = mode;
        open();
        click(&w->Label1[0]);
        click(&w->Label1[5]);
        EXPECT_EQ(textOf(w->Label5[5]), "2");
        click(&w->Label6[1]);
        ASSERT_EQ(textOf(w->Label1[0]), "139");
        EXPECT_EQ(textOf(w->Label5[5]), "2") << "page 2 before a tick there";
        click(&w->Label1[0]);
        EXPECT_EQ(textOf(w->Label5[5]), "3");
        click(&w->Label6[0]);
        EXPECT_EQ(textOf(w->Label5[5]), "3") << "page 1 again";
        click(&w->Label1[5]);  // unticked
        EXPECT_EQ(textOf(w->Label5[5]), "2");
        click(&w->Label6[2]);  // a page without dyes
        EXPECT_EQ(textOf(w->Label5[5]), "2");
        click(&w->Command1[1]);
        const int handedBack = mode == 777 ? s.SelectionDyeRecords[0] : s.CandidateDyeList[0];
        EXPECT_EQ(handedBack, 2);
    }
}

TEST_F(DyeSelection, CandidateModeSelectAllTogglesThePageAndConfirmGivesHuePoints) {
    for (int r = 1; r <= 5; ++r) putSimple(1, r, 2 * r, static_cast<int16_t>(100 + r));
    auto& s = engine::shared();
    s.CandidateDyeHues[0] = -9;
    open();
    click(&w->Label1[1]);  // dye 2
    click(&w->Label1[3]);  // dye 4
    click(&w->Label5[3]);  // select all: 2 and 4 unticked, 1, 3, 5 ticked
    for (int row : {0, 2, 4}) EXPECT_EQ(backOf(w->Label1[row]), qbOf(11)) << row;
    for (int row : {1, 3, 5}) EXPECT_EQ(backOf(w->Label1[row]), qbOf(7)) << row;
    EXPECT_EQ(textOf(w->Label5[5]), "3");
    click(&w->Command1[1]);
    ASSERT_EQ(s.CandidateDyeList[0], 3);
    // Slot order, row by row: dye 1 into free slot 3; dye 2 leaves slot 1, which dye 3
    // takes; dye 4 leaves slot 2, which dye 5 takes.
    EXPECT_EQ(s.CandidateDyeList[1], 3);
    EXPECT_EQ(s.CandidateDyeList[2], 5);
    EXPECT_EQ(s.CandidateDyeList[3], 1);
    EXPECT_EQ(s.CandidateDyeHues[1], 103);
    EXPECT_EQ(s.CandidateDyeHues[2], 105);
    EXPECT_EQ(s.CandidateDyeHues[3], 101);
    EXPECT_EQ(s.CandidateDyeHues[4], 0);
    EXPECT_EQ(s.CandidateDyeHues[0], 2);
}

TEST_F(DyeSelection, SelectAllWithClearArmedEmptiesTheCandidateTicks) {
    for (int r = 1; r <= 3; ++r) putSimple(1, r, 3 * r);
    engine::shared().CandidateDyeHues[0] = -9;
    open();
    click(&w->Label1[0]);
    click(&w->Label5[6]);
    EXPECT_EQ(backOf(w->Label5[6]), qbOf(14));
    click(&w->Label5[3]);
    EXPECT_EQ(backOf(w->Label1[0]), qbOf(7));
    EXPECT_EQ(backOf(w->Label5[6]), qbOf(7));
    EXPECT_EQ(textOf(w->Label5[5]), "0");
    click(&w->Command1[1]);
    EXPECT_EQ(engine::shared().CandidateDyeList[0], 0);
}

TEST_F(DyeSelection, RangeTicksTheRowsBetweenInEitherDirection) {
    for (int r = 1; r <= 6; ++r) putSimple(1, r, 3 * r);
    engine::shared().CandidateDyeHues[0] = -9;
    open();
    click(&w->Label5[7]);
    click(&w->Label1[4]);  // start at row 5
    EXPECT_EQ(textOf(w->Label5[8]), "5");
    click(&w->Label1[1]);  // end at row 2, above the start
    EXPECT_EQ(textOf(w->Label5[10]), "2");
    EXPECT_EQ(w->RangeArmed, 0);
    for (int row = 0; row < 6; ++row) EXPECT_EQ(backOf(w->Label1[row]), qbOf(row >= 1 && row <= 4 ? 11 : 7)) << row;
    EXPECT_EQ(backOf(w->Command1[1]), qbOf(11));
}

TEST_F(DyeSelection, UsedDyeMarksToggleAndCount) {
    for (int r = 1; r <= 4; ++r) putSimple(1, r, 4 * r);
    auto& s = engine::shared();
    s.UsedDyeIndex[0] = 1;
    s.CandidateDyeHues[0] = -9;
    open();
    // The material's named dyes with levels are all marked at first.
    EXPECT_EQ(s.UsedDyeIndex[421], 4);
    EXPECT_EQ(textOf(w->Label5[5]), "4");
    click(&w->Label1[1]);  // dye 2 unmarked
    EXPECT_EQ(s.UsedDyeIndex[2], 0);
    EXPECT_EQ(s.UsedDyeIndex[421], 3);
    EXPECT_EQ(backOf(w->Label1[1]), qbOf(7));
    EXPECT_EQ(textOf(w->Label5[5]), "3");
    click(&w->Label5[3]);  // invert
    EXPECT_EQ(s.UsedDyeIndex[2], 2);
    EXPECT_EQ(s.UsedDyeIndex[1], 0);
    EXPECT_EQ(textOf(w->Label5[5]), "1");
    click(&w->Command1[1]);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(s.CandidateDyeList[0], 0);  // the tick list stays empty in this mode
    EXPECT_EQ(s.CandidateDyeHues[0], 2);
    EXPECT_EQ(s.UsedDyeIndex[2], 2);
}

TEST_F(DyeSelection, BrowsePicksOneDyeAndConfirmIsDisabled) {
    putSimple(1, 1, 10);
    putSimple(1, 2, 20);
    open();
    EXPECT_FALSE(w->Command1[1].isEnabled());
    click(&w->Label1[1]);
    auto& s = engine::shared();
    EXPECT_EQ(s.SharedFlags[4], 2);
    EXPECT_EQ(textOf(w->Label5[0]), "Dye 2");
    EXPECT_EQ(textOf(w->Label5[1]), "590");
    EXPECT_EQ(textOf(w->Label5[4]), "2");
    EXPECT_EQ(backOf(w->Label1[1]), qbOf(11));
    s.SharedFlags[4] = -1;  // another window asks to clear the highlight
    runTimer(40);
    EXPECT_EQ(s.SharedFlags[4], 0);
    EXPECT_EQ(backOf(w->Label1[1]), qbOf(7));
}

TEST_F(DyeSelection, StateMinusOneClosesWithinATickAndStoresThePosition) {
    putSimple(1, 1, 10);
    auto& s = engine::shared();
    s.CandidateDyeHues[0] = -9;
    s.SharedFlags[0] = 1;  // a request left from before the table opened
    open();
    runTimer(30);
    ASSERT_TRUE(w->isVisible()) << "a stale close request closed the new table";
    w->moveTo(1230, 4560);
    s.DyeTableState = -1;
    runTimer(40);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(s.UsedDyeIndex[0], 99);
    EXPECT_EQ(s.CandidateDyeHues[0], 0);
    EXPECT_EQ(s.DyeTableState, 0);
    const std::vector<uint8_t> file = testing::readBytes(platform::hostPath("D:\\ZQ18VRL\\zqKS\\ZQQC60.DAT"));
    ASSERT_GE(file.size(), 60u);
    const std::string record3(file.begin() + 40, file.begin() + 60);
    const std::string expected = platform::formatNumber(w->Left(), "00000") + platform::formatNumber(w->Top(), "00000");
    EXPECT_EQ(record3.substr(0, 10), expected);
    EXPECT_EQ(record3.substr(10), std::string(10, ' '));
}

TEST_F(DyeSelection, AFrameCloseActsAsEnd) {
    putSimple(1, 1, 10);
    auto& s = engine::shared();
    s.CandidateDyeHues[0] = 777;
    s.SelectionDyeRecords[0] = 5;
    s.WeightSetNumber = 2;
    open();
    click(&w->Label1[0]);
    click(&w->Label5[19]);
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(s.SelectionDyeRecords[0], 0);
    EXPECT_EQ(s.CandidateDyeHues[0], 0);
    EXPECT_EQ(s.UsedDyeIndex[0], 99);
    EXPECT_EQ(s.DyeTableState, 0);
    EXPECT_EQ(s.WeightSetNumber, 2);
    EXPECT_EQ(w->DyeTableActivated, 0);
}

// The table shows material 1 for a material in force outside its buttons; the material it shows
// is its own: END leaves the material in force as it found it.
TEST_F(DyeSelection, AMaterialOutsideTheButtonsShowsOneAndEndLeavesTheMaterialInForce) {
    putSimple(2, 1, 12);
    auto& s = engine::shared();
    s.CurrentMaterial = 40;
    open();
    EXPECT_EQ(w->Own.material, 1);
    EXPECT_EQ(backOf(w->Label4[0]), qbOf(11));
    click(&w->Label4[1]);
    EXPECT_EQ(textOf(w->Label1[0]), "1");
    EXPECT_EQ(textOf(w->Label3[0]), "510");
    click(&w->Command1[0]);
    EXPECT_EQ(s.CurrentMaterial, 40);
}

TEST_F(DyeSelection, ARowWithoutBandSumsShowsNoChromaNorHue) {
    putDye(1, 1, "White", {{flatCurve(100.0f), 1}});  // no absorption: K/S 0 everywhere
    putSimple(1, 2, 16);
    open();
    ASSERT_EQ(textOf(w->Label1[0]), "1");
    EXPECT_EQ(textOf(w->Label7[0]), "");
    EXPECT_EQ(textOf(w->Label8[0]), "");
    // A green-absorbing dye reads reddish. Its shade worked here in double precision: the
    // K/S of its curve, the three band sums of weight set 1 (scaled), then hue and chroma of their
    // shares (the smallest share decides the sector; chroma shown at 95 %).
    ASSERT_EQ(textOf(w->Label1[1]), "2");
    const Curve curve = dipCurve(16, 50);
    const std::vector<std::pair<int, double>> yellowBand = {{1, 0.1}, {2, 0.2}, {3, 1},   {4, 1.5}, {5, 2},
                                                            {6, 1.2}, {7, 0.7}, {8, 0.5}, {9, 0.3}};
    const std::vector<std::pair<int, double>> redBand = {{9, 0.5},  {10, 0.7}, {11, 0.9}, {12, 1},   {13, 1.3},
                                                         {14, 1.5}, {15, 1.2}, {16, 0.9}, {17, 0.3}, {18, 0.1}};
    const std::vector<std::pair<int, double>> blueBand = {{19, 0.1}, {20, 0.2}, {21, 0.5}, {22, 0.9}, {23, 1.1},
                                                          {24, 1.2}, {25, 1.6}, {26, 1.1}, {27, 0.8}, {28, 0.6},
                                                          {29, 0.5}, {30, 0.05}, {31, 0.01}};
    auto band = [&](const std::vector<std::pair<int, double>>& weights) {
        double sum = 0;
        for (const auto& [point, weight] : weights) {
            const double R = curve[point] / 100.0;
            sum += weight * (1 - R) * (1 - R) / (2 * R);
        }
        return sum;
    };
    // Every set's sums are scaled by 1.05, 0.95 and 0.75.
    const double yellow = 1.05 * band(yellowBand), red = 0.95 * band(redBand), blue = 0.75 * band(blueBand);
    const double total = yellow + red + blue, y = yellow / total, r = red / total, b = blue / total;
    ASSERT_TRUE(y < r && b < r) << "the red share leads";
    double hue = 0, smallest = 0;
    if (y <= b) {
        smallest = y;
        hue = 120 + 120 * (b - y) / ((r - y) + (b - y));
    } else {
        smallest = b;
        hue = 120 * (r - b) / ((y - b) + (r - b));
    }
    const double chroma = (1 - 3 * smallest) * 100 * 0.95;
    EXPECT_NEAR(std::stod(textOf(w->Label8[1])), hue, 0.5 + 1e-3) << "shown as a whole number";
    EXPECT_NEAR(std::stod(textOf(w->Label7[1])), chroma, 0.05 + 1e-3) << "shown to one decimal";
}

}  // namespace
}  // namespace tinctor::dyedata::test

namespace tinctor::dyedata::test {
namespace {

// A two-level dye: the selection table shows level 2 \ 2 = 1 (yellow), in swatch and hue.
TEST_F(DyeSelection, TheSwatchAndHueComeFromTheMiddleLevelCountHalved) {
    const Curve yellow = dipCurve(4, 60), blue = dipCurve(22, 60);
    putDye(1, 1, "Two Levels", {{yellow, 0.5f}, {blue, 1}});
    open();
    ASSERT_EQ(textOf(w->Label1[0]), "1");
    EXPECT_EQ(textOf(w->Label3[0]), "430");
    int16_t R = 0, G = 0, B = 0, text = 0;
    colour::CurveSwatch(yellow, R, G, B, text);
    EXPECT_EQ(backOf(w->Label2[0]), (R << 16) | (G << 8) | B);
    EXPECT_EQ(foreOf(w->Label2[0]), qbOf(text));
}

// Another material or the file order lists the table afresh: refused on the control used while
// a row is ticked, the ticks kept; unticked, the refusals go and the controls pass.
TEST_F(DyeSelection, AnotherMaterialOrTheFileOrderIsRefusedWhileARowIsTicked) {
    for (int r = 1; r <= 3; ++r) putSimple(1, r, 3 * r);
    engine::shared().CandidateDyeHues[0] = -9;
    open();
    click(&w->Label1[0]);
    ASSERT_EQ(textOf(w->Label5[5]), "1");
    const auto ticks = w->TickList;
    click(&w->Label4[1]);  // material 2
    click(&w->Label5[2]);  // file order
    ui::recheckRefusals();
    EXPECT_TRUE(ui::showsRefusalLook(w->Label4[1]));
    EXPECT_TRUE(ui::showsRefusalLook(w->Label5[2]));
    EXPECT_EQ(w->TickList, ticks);
    EXPECT_EQ(textOf(w->Label5[5]), "1");
    EXPECT_EQ(backOf(w->Label1[0]), qbOf(11));
    EXPECT_EQ(w->FileOrder, 0);
    click(&w->Label1[0]);  // unticked
    EXPECT_FALSE(ui::showsRefusalLook(w->Label4[1]));
    EXPECT_FALSE(ui::showsRefusalLook(w->Label5[2]));
    click(&w->Label5[2]);
    EXPECT_EQ(w->FileOrder, 1);
    click(&w->Label4[1]);
    EXPECT_EQ(w->Own.material, 2);
}

}  // namespace
}  // namespace tinctor::dyedata::test
