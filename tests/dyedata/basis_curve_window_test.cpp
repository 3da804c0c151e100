// YRB31 by clicks: shares of recalled samples against hand-computed values, the block save of
// flagged blocks, assignments, quick values, the stored-sample pages, storing the sample on
// show, the access code and the measurement picker.
#include "dyedata/basis_curve_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "tests/dyedata/dyedata_fixture.h"
#include "tests/engine/records/file_bytes.h"

namespace tinctor::dyedata::test {
namespace {

using testing::click;
using testing::le16;
using testing::leF32;
using testing::readBytes;

// K/S of a reflectance in percent, worked by hand from (1 - R)^2 / 2R.
double ksOf(double percent) {
    const double r = percent / 100;
    return (1 - r) * (1 - r) / (2 * r);
}

class BasisCurveWindowTest : public DyedataTest {
protected:
    fs::path basisFile() const { return root.path() / "d" / "dozi" / "admszq" / "zqyrb.dat"; }
    fs::path sampleFile() const { return root.path() / "d" / "dozi" / "admszq" / "zqr31.dat"; }

    // Record 1: yellow 1 on 400-490 nm, red 1 on 500-590 nm, blue 1 on 600-700 nm.
    void writeBandBasis(int32_t record = 1) {
        auto& b = engine::basisCurveFiles().YrbBasisBuffer;
        b = engine::YrbBasisRecord{};
        for (int i = 1; i <= 31; ++i) {
            b.Yellow[i] = i <= 10 ? 1.0f : 0.0f;
            b.Red[i] = i > 10 && i <= 20 ? 1.0f : 0.0f;
            b.Blue[i] = i > 20 ? 1.0f : 0.0f;
        }
        ASSERT_TRUE(engine::YrbTableFile(engine::WriteRecord, record));
    }
    // A stored sample of three flat bands, in hundredths of a percent.
    void writeSample(int32_t record, int16_t low, int16_t middle, int16_t high) {
        auto& r = colour::measurementExchange().ExchangeRecord;
        r = colour::MeasurementRecord{};
        for (int i = 1; i <= 31; ++i) r[i] = i <= 10 ? low : i <= 20 ? middle : high;
        ASSERT_TRUE(engine::R31TableFile(engine::WriteRecord, record));
    }
    std::unique_ptr<YRB31> open() {
        auto w = std::make_unique<YRB31>();
        w->Show();
        return w;
    }
    void giveCode(YRB31& w) {
        click(&w.Label11[2]);
        w.Text1_LostFocus(0);  // leaving the code box
    }
};

TEST_F(BasisCurveWindowTest, SharesOfARecalledSampleAddUpToTenAndMatchTheHandValues) {
    writeBandBasis();
    writeSample(1, 2000, 5000, 8000);  // 20 %, 50 %, 80 %
    writeSample(2, 1000, 2500, 4000);  // deeper: half the reflectance
    auto w = open();  // the first activation recalls stored sample 1 into row 1

    // By hand: Y = 10 K(20 %) = 10 x 1.6 = 16, R = 10 K(50 %) = 10 x 0.25 = 2.5,
    // B = 11 K(80 %) = 11 x 0.025 = 0.275; T = 18.775 / 10, Y / T = 8.5220, R / T = 1.3316.
    const double Y = 10 * ksOf(20), R = 10 * ksOf(50), B = 11 * ksOf(80), T = (Y + R + B) / 10;
    ASSERT_NEAR(Y, 16.0, 1e-12);
    EXPECT_NEAR(std::stod(textOf(w->Label5[0])), Y / T, 0.0005);
    EXPECT_NEAR(std::stod(textOf(w->Label6[0])), R / T, 0.0005);
    EXPECT_NEAR(std::stod(textOf(w->Label7[0])), B / T, 0.0005);
    EXPECT_EQ(textOf(w->Label5[0]), "8.522");
    EXPECT_EQ(textOf(w->Label6[0]), "1.332");
    EXPECT_EQ(textOf(w->Label8[0]), "1.88");
    const double sum = std::stod(textOf(w->Label5[0])) + std::stod(textOf(w->Label6[0])) + std::stod(textOf(w->Label7[0]));
    EXPECT_NEAR(sum, 10.0, 0.0015);
    EXPECT_EQ(w->SampleCurve[1], 20.0f);
    EXPECT_FALSE(colour::isPresent(engine::shared().StandardReflectance)) << "the window's own sample, no standard";
    EXPECT_EQ(textOf(w->Label12[30]), "80.00");

    // The deeper sample: same rule, a larger total.
    click(&w->Label3[1]);
    const double Y2 = 10 * ksOf(10), R2 = 10 * ksOf(25), B2 = 11 * ksOf(40), T2 = (Y2 + R2 + B2) / 10;
    EXPECT_NEAR(std::stod(textOf(w->Label8[1])), T2, 0.005);
    EXPECT_GT(T2, T);
    EXPECT_NEAR(std::stod(textOf(w->Label5[1])) + std::stod(textOf(w->Label6[1])) + std::stod(textOf(w->Label7[1])), 10.0,
                0.0015);
    EXPECT_EQ(backOf(w->Label3[1]), qbOf(11));
}

TEST_F(BasisCurveWindowTest, AnEmptyBasisLeavesTheShareCellsEmpty) {
    writeSample(1, 2000, 5000, 8000);
    auto w = open();  // record 1 of the basis file is blank: the total is 0
    for (ui::LabelArray* column : {&w->Label5, &w->Label6, &w->Label7, &w->Label8})
        EXPECT_EQ(textOf((*column)[0]), "");
    EXPECT_EQ(textOf(w->Label12[0]), "20.00") << "the sample itself is shown";
    EXPECT_TRUE(w->Picture1->image().pixelColor(w->Picture1->width() / 2, 2) != QColor(0, 0, 0)) << "grid drawn";
}

TEST_F(BasisCurveWindowTest, PageThreeRowFiveRecallsSampleTwentyFive) {
    writeBandBasis();
    writeSample(25, 3000, 3500, 4000);
    auto w = open();
    click(&w->Label10[2]);
    EXPECT_EQ(textOf(w->Label3[0]), "21");
    EXPECT_EQ(textOf(w->Label3[9]), "30");
    EXPECT_EQ(backOf(w->Label10[2]), qbOf(9));
    EXPECT_EQ(backOf(w->Label10[0]), qbOf(0));
    click(&w->Label3[4]);
    EXPECT_EQ(w->CurrentSample, 25);
    EXPECT_EQ(w->SampleCurve[1], 30.0f);
    EXPECT_EQ(w->SampleCurve[15], 35.0f);
    EXPECT_EQ(w->SampleCurve[31], 40.0f);
    EXPECT_EQ(textOf(w->Label12[14]), "35.00");
    EXPECT_FALSE(textOf(w->Label5[4]).empty());
}

TEST_F(BasisCurveWindowTest, TwoFlaggedBlocksOnOneSetSaveTheLaterBlocksValues) {
    auto w = open();
    // Curve set 7 into blocks 1 and 3.
    click(&w->Label2[31]);
    click(&w->Label4[6]);
    click(&w->Label2[33]);
    click(&w->Label4[6]);
    EXPECT_EQ(textOf(w->Label2[35]), "7");
    EXPECT_EQ(textOf(w->Label2[37]), "7");
    w->Text1[blockBox(1, 0, 1)].setText("1.25");
    w->Text1[blockBox(3, 0, 1)].setText("2.5");
    w->Text1[blockBox(3, 2, 31)].setText("4");
    giveCode(*w);
    click(&w->Label2[27]);
    click(&w->Label2[29]);
    EXPECT_EQ(w->EditFlags, "1 1 ");
    EXPECT_EQ(backOf(w->Label2[27]), qbOf(11));
    ASSERT_TRUE(w->Command1[1].isEnabled());
    click(&w->Command1[1]);

    const auto bytes = readBytes(basisFile());
    const std::size_t at = 6 * 386;  // record 7
    EXPECT_EQ(leF32(bytes, at + 12), 2.5f) << "block 3 was written after block 1";
    EXPECT_EQ(leF32(bytes, at + 260 + 30 * 4), 4.0f);
    EXPECT_EQ(std::string(bytes.begin() + at, bytes.begin() + at + 12), std::string(12, ' '));
    EXPECT_EQ(textOf(w->Text1[blockBox(1, 0, 1)]), "2.50");
    EXPECT_EQ(textOf(w->Text1[blockBox(3, 0, 1)]), "2.50");
    EXPECT_EQ(textOf(w->Label2[15]), "2.50");  // column 1 sum after the reload
    EXPECT_EQ(textOf(w->Label2[21]), "2.50");  // column 7: block 3's yellow
    EXPECT_EQ(textOf(w->Label2[23]), "4.00");  // column 9: block 3's blue
    EXPECT_EQ(w->EditFlags, "1 1 ") << "a save keeps the flags";
}

TEST_F(BasisCurveWindowTest, SaveWithNoBlockFlaggedRefusesAndKeepsTheTypedValues) {
    writeBandBasis(2);
    auto w = open();
    w->Text1[blockBox(2, 1, 5)].setText("0.7");
    w->Text1_LostFocus(blockBox(2, 1, 5));
    const std::string sum = textOf(w->Label2[19]);  // column 5: block 2's red
    giveCode(*w);
    ASSERT_TRUE(w->Command1[1].isEnabled());
    ASSERT_EQ(w->EditFlags, "    ");
    const auto before = readBytes(basisFile());
    click(&w->Command1[1]);
    EXPECT_EQ(backOf(w->Command1[1]), qbOf(13));
    EXPECT_EQ(textOf(w->Text1[blockBox(2, 1, 5)]), "0.7") << "the typed value stays";
    EXPECT_EQ(textOf(w->Text1[blockBox(2, 0, 1)]), "1.00") << "the other boxes as loaded";
    EXPECT_EQ(textOf(w->Label2[19]), sum);
    EXPECT_EQ(readBytes(basisFile()), before);
    // Flagged, the same click saves the typed value and the button loses the refusal colour.
    click(&w->Label2[28]);
    click(&w->Command1[1]);
    EXPECT_EQ(backOf(w->Command1[1]), qbOf(7));
    EXPECT_EQ(leF32(readBytes(basisFile()), 386 + 136 + 4 * 4), 0.7f);
}

TEST_F(BasisCurveWindowTest, EveryShareRowBelongsToTheSampleItShows) {
    writeBandBasis();
    writeSample(1, 2000, 5000, 8000);
    writeSample(2, 1000, 2500, 4000);
    writeSample(3, 3000, 3500, 4000);
    writeSample(12, 3000, 4000, 6000);  // samples 11 and 13 hold no curve
    auto w = open();
    click(&w->Label3[1]);
    click(&w->Label3[2]);
    for (int row : {0, 1, 2}) ASSERT_FALSE(textOf(w->Label5[row]).empty()) << row;

    // Page 2: rows 11 and 13 show nothing, row 12 its own shares. By hand with the band
    // basis: Y = 10 K(30 %), R = 10 K(40 %), B = 11 K(60 %), T = (Y + R + B) / 10.
    click(&w->Label10[1]);
    const double Y = 10 * ksOf(30), R = 10 * ksOf(40), B = 11 * ksOf(60), T = (Y + R + B) / 10;
    for (int row : {0, 2})
        for (ui::LabelArray* column : {&w->Label5, &w->Label6, &w->Label7, &w->Label8})
            EXPECT_EQ(textOf((*column)[row]), "") << "row " << row;
    EXPECT_NEAR(std::stod(textOf(w->Label5[1])), Y / T, 0.0005);
    EXPECT_NEAR(std::stod(textOf(w->Label6[1])), R / T, 0.0005);
    EXPECT_NEAR(std::stod(textOf(w->Label7[1])), B / T, 0.0005);
    EXPECT_NEAR(std::stod(textOf(w->Label8[1])), T, 0.005);
    for (int row = 3; row < 10; ++row) EXPECT_EQ(textOf(w->Label5[row]), "") << "row " << row;

    // Sample 12 emptied behind the window, then recalled: its row is cleared.
    writeSample(12, 0, 0, 0);
    click(&w->Label3[1]);
    for (ui::LabelArray* column : {&w->Label5, &w->Label6, &w->Label7, &w->Label8})
        EXPECT_EQ(textOf((*column)[1]), "");
    EXPECT_EQ(textOf(w->Label12[0]), "-");

    // Back on page 1 each row shows its own sample again: row 3 that of sample 3.
    click(&w->Label10[0]);
    const double Y3 = 10 * ksOf(30), R3 = 10 * ksOf(35), B3 = 11 * ksOf(40), T3 = (Y3 + R3 + B3) / 10;
    EXPECT_NEAR(std::stod(textOf(w->Label5[2])), Y3 / T3, 0.0005);
    EXPECT_NEAR(std::stod(textOf(w->Label8[2])), T3, 0.005);
    for (int row = 3; row < 10; ++row) EXPECT_EQ(textOf(w->Label8[row]), "") << "row " << row;
}

TEST_F(BasisCurveWindowTest, ABlockSaveKeepsEachRecordsOwnNameAndSpareInteger) {
    // Record 1 (read by every share calculation) and record 2 carry different names.
    auto& b = engine::basisCurveFiles().YrbBasisBuffer;
    b.Name = "ACTIVE";
    b.Spare = 11;
    int32_t one = 1, two = 2;
    ASSERT_TRUE(engine::YrbTableFile(engine::WriteRecord, one));
    b.Name = "SECOND";
    b.Spare = 22;
    ASSERT_TRUE(engine::YrbTableFile(engine::WriteRecord, two));
    writeSample(1, 2000, 5000, 8000);
    auto w = open();  // the recall reads record 1 into the buffer last
    giveCode(*w);
    click(&w->Label2[28]);
    w->Text1[blockBox(2, 1, 5)].setText("0.7");
    click(&w->Command1[1]);
    const auto bytes = readBytes(basisFile());
    EXPECT_EQ(std::string(bytes.begin() + 386, bytes.begin() + 386 + 12), "SECOND      ");
    EXPECT_EQ(le16(bytes, 386 + 384), 22);
    EXPECT_EQ(leF32(bytes, 386 + 136 + 4 * 4), 0.7f);
}

TEST_F(BasisCurveWindowTest, AssigningASetOverUnsavedEditsIsRefusedAndQuickValuesWriteTheCurrentColumn) {
    auto& b = engine::basisCurveFiles().YrbBasisBuffer;
    b = engine::YrbBasisRecord{};
    b.Red[3] = 0.45f;
    int32_t seven = 7;
    ASSERT_TRUE(engine::YrbTableFile(engine::WriteRecord, seven));
    auto w = open();
    // An unsaved edit: the assignment (a reload of the blocks) is refused and the edit stays;
    // with the box back at its stored text the same click goes through.
    w->Text1[blockBox(1, 0, 2)].setText("3");
    click(&w->Label2[33]);
    click(&w->Label4[6]);
    EXPECT_EQ(backOf(w->Label4[6]), qbOf(ui::RefusalColour));
    EXPECT_EQ(textOf(w->Text1[blockBox(1, 0, 2)]), "3") << "the unsaved edit stays";
    EXPECT_NE(textOf(w->Text1[blockBox(3, 1, 3)]), "0.45");
    w->Text1[blockBox(1, 0, 2)].setText("");
    click(&w->Label4[6]);
    EXPECT_EQ(textOf(w->Text1[blockBox(3, 1, 3)]), "0.45");
    EXPECT_EQ(backOf(w->Label4[6]), qbOf(9));
    EXPECT_EQ(backOf(w->Label4[0]), qbOf(0));

    click(&w->Label2[22]);  // column 8: block 3, red
    click(&w->Label9[10]);  // 0.4
    click(&w->Label1[36]);  // 450 nm, second column
    EXPECT_EQ(textOf(w->Text1[blockBox(3, 1, 6)]), "0.40");
    click(&w->Label1[2]);  // 420 nm, first column counts as the second
    EXPECT_EQ(textOf(w->Text1[blockBox(3, 1, 3)]), "0.40");
    EXPECT_EQ(textOf(w->Label2[22]), "0.80");
    EXPECT_EQ(backOf(w->Label1[33]), qbOf(11));
    click(&w->Label9[23]);  // 0
    click(&w->Label1[36]);
    EXPECT_EQ(textOf(w->Text1[blockBox(3, 1, 6)]), "");
    EXPECT_EQ(textOf(w->Label2[22]), "0.40");
    // CLS, then a column click empties that column.
    click(&w->Label2[42]);
    EXPECT_EQ(backOf(w->Label2[42]), qbOf(11));
    click(&w->Label2[22]);
    EXPECT_EQ(textOf(w->Text1[blockBox(3, 1, 3)]), "");
    EXPECT_EQ(textOf(w->Label2[22]), "");
    EXPECT_EQ(w->ClearColumnMode, 0);
    // A box value outside 0-5 is refused on leaving it: the box shows what it showed.
    w->Text1[blockBox(2, 2, 9)].setText("5.5");
    w->Text1_LostFocus(blockBox(2, 2, 9));
    EXPECT_EQ(textOf(w->Text1[blockBox(2, 2, 9)]), "");
    EXPECT_EQ(backOf(w->Text1[blockBox(2, 2, 9)]), qbOf(ui::RefusalColour));
    w->Text1[blockBox(2, 2, 9)].setText("5");
    w->Text1_LostFocus(blockBox(2, 2, 9));
    EXPECT_EQ(textOf(w->Text1[blockBox(2, 2, 9)]), "5");
    EXPECT_EQ(textOf(w->Label2[20]), "5.00");
}

TEST_F(BasisCurveWindowTest, WithoutTheCodeFlagsAndSampleSaveDoNothing) {
    writeSample(1, 2000, 5000, 8000);
    auto w = open();
    const auto before = readBytes(sampleFile());
    click(&w->Label2[27]);
    EXPECT_EQ(w->EditFlags, "    ");
    EXPECT_FALSE(w->Command1[1].isEnabled());
    EXPECT_EQ(backOf(w->Label2[27]), qbOf(7));
    w->Text1[0].setText("*KD604218");  // not the code
    click(&w->Command1[3]);
    EXPECT_EQ(backOf(w->Command1[3]), qbOf(13));
    EXPECT_EQ(readBytes(sampleFile()), before);
}

TEST_F(BasisCurveWindowTest, ArmedSaveChoosesSampleEighteenAndStoresTheValuesOnShow) {
    writeSample(1, 2000, 5000, 8000);
    auto w = open();
    colour::measurementExchange().ExchangeRecord[40] = 7;  // what the exchange buffer last held
    colour::measurementExchange().ExchangeRecord[41] = 1234;
    click(&w->Label2[44]);
    EXPECT_EQ(backOf(w->Label2[44]), qbOf(11));
    click(&w->Label10[1]);  // page 2: row 1 is chosen, not recalled
    click(&w->Label3[7]);
    EXPECT_EQ(w->CurrentSample, 18);
    EXPECT_EQ(w->SampleCurve[1], 20.0f) << "sample 1 stays on show";
    w->Label12[4].setText("33.335");  // halves to even: 3333.5 -> 3334
    giveCode(*w);
    click(&w->Command1[3]);
    EXPECT_FALSE(w->Command1[3].isEnabled());
    EXPECT_EQ(w->SampleSaveArmed, 1);
    const auto bytes = readBytes(sampleFile());
    const std::size_t at = 17 * 82;
    EXPECT_EQ(le16(bytes, at), 2000);
    EXPECT_EQ(le16(bytes, at + 2 * 4), 3334);
    EXPECT_EQ(le16(bytes, at + 2 * 30), 8000);
    for (int i = 32; i <= 41; ++i) EXPECT_EQ(le16(bytes, at + 2 * (i - 1)), 0) << "element " << i;
}

TEST_F(BasisCurveWindowTest, ASampleWithAPointNotAboveZeroIsNotStored) {
    auto& r = colour::measurementExchange().ExchangeRecord;
    for (int i = 1; i <= 31; ++i) r[i] = i == 17 ? 0 : 4000;
    int32_t one = 1;
    ASSERT_TRUE(engine::R31TableFile(engine::WriteRecord, one));
    auto w = open();
    EXPECT_EQ(textOf(w->Label12[16]), "-");
    const auto before = readBytes(sampleFile());
    click(&w->Label2[44]);
    click(&w->Label3[2]);  // choose sample 3 to store into
    giveCode(*w);
    click(&w->Command1[3]);
    EXPECT_EQ(backOf(w->Command1[3]), qbOf(14));
    EXPECT_TRUE(w->Command1[3].isEnabled());
    EXPECT_EQ(readBytes(sampleFile()), before);
}

TEST_F(BasisCurveWindowTest, TablesThatCannotBeOpenedShowTheRefusalColour) {
    // The program folder is a file: neither table can be opened or made.
    fs::create_directories(basisFile().parent_path().parent_path());
    std::ofstream(basisFile().parent_path()) << "not a folder";
    auto w = open();
    EXPECT_EQ(backOf(w->Label2[35]), qbOf(13));
    EXPECT_EQ(backOf(w->Label3[0]), qbOf(13));
    EXPECT_EQ(textOf(w->Label5[0]), "");
    giveCode(*w);
    click(&w->Label2[27]);
    click(&w->Command1[1]);
    EXPECT_EQ(backOf(w->Command1[1]), qbOf(13));
    for (int i = 0; i <= 30; ++i) w->Label12[i].setText("50.00");
    click(&w->Command1[3]);
    EXPECT_EQ(backOf(w->Command1[3]), qbOf(13));
    EXPECT_TRUE(w->Command1[3].isEnabled()) << "nothing was stored";
}

TEST_F(BasisCurveWindowTest, TheCodeEnablesBothSaveButtonsAndThePickerIsOpenedByName) {
    auto w = open();
    click(&w->Label2[44]);  // disarm... arm, then disarm: the sample SAVE goes off
    click(&w->Label2[44]);
    EXPECT_FALSE(w->Command1[3].isEnabled());
    giveCode(*w);
    EXPECT_TRUE(w->Command1[1].isEnabled());
    EXPECT_TRUE(w->Command1[3].isEnabled());

    // Without a picker registered the label refuses.
    click(&w->Label2[43]);
    EXPECT_EQ(backOf(w->Label2[43]), qbOf(13));
    EXPECT_EQ(engine::shared().MeasurementPick, 0);
    // A stand-in picker under the name: it is shown with the pick aimed at the standard.
    ui::Form picker("RRRGET", ui::FormLook{});
    ui::registerForm("RRRGET", [&picker]() -> ui::Form* { return &picker; });
    click(&w->Label2[43]);
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(engine::shared().MeasurementPick, 1);
    // The picker leaves a pick in the shared standard: the next activation shows it as the
    // window's own sample and puts the standard it found back; the pick is no main window's.
    const colour::Curve standard = engine::shared().StandardReflectance;
    for (int i = 1; i <= 31; ++i) engine::shared().StandardReflectance[i] = 12.5f + i;
    engine::shared().MeasurementPick = 481;
    w->Show();
    EXPECT_EQ(engine::shared().MeasurementPick, 481) << "nothing taken while the picker is open";
    picker.noteActivated();  // back in the picker, which closes
    picker.Unload();
    w->Show();
    EXPECT_EQ(textOf(w->Label12[0]), "13.50");
    EXPECT_EQ(textOf(w->Label12[30]), "43.50");
    EXPECT_EQ(w->SampleCurve[1], 13.5f);
    EXPECT_EQ(engine::shared().StandardReflectance, standard);
    EXPECT_EQ(engine::shared().MeasurementPick, 0);
    // END closes the window and saves nothing.
    click(&w->Command1[0]);
    EXPECT_FALSE(w->isVisible());
}

}  // namespace
}  // namespace tinctor::dyedata::test
