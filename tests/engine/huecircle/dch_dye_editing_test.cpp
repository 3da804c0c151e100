// The hue-circle dye data as its editor reads and writes it: the two files' sizes and bytes,
// a short dye file growing without losing a dye, a page row's round trip with its unused bytes,
// the box ranges, and the three-dye calculator and calibration against values worked out here
// from the depth scale v(s) = 10 x 0.892^(67 - s) - 0.004 and the hue shares.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/huecircle/dch_dye_texts.h"
#include "engine/records/list_files.h"
#include "engine/huecircle/three_dye_calibration.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "tests/engine/huecircle/dch_file_images.h"
#include "tests/engine/records/file_bytes.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

using testing::chars;
using testing::DyeImage;
using testing::dyeFileImage;
using testing::leF32;
using testing::readBytes;
using testing::SetImage;
using testing::setFileImage;
using testing::writeBytes;
namespace fs = std::filesystem;

// Worked out in double precision apart from the engine. Depth 40 gives about 0.453 and depth 34
// about 0.226. Because of the subtracted 0.004 their ratio is 0.49934, not the plain power 0.892^6
// = 0.5037.
double depthAmount(double step) { return 10 * std::pow(0.892, 67 - step) - 0.004; }

// Shares of yellow, red and blue at (hue, chroma): grey (1 - k) / 3 each, k divided linearly
// between the two primaries of the hue's sector.
std::array<double, 3> shares(double hue, double chroma) {
    // The three shares add up to 1. Hue 60 at chroma 40 gives grey 0.2 each and splits the
    // remaining 0.4 evenly between yellow and red: 0.4, 0.4, 0.2.
    const double k = chroma / 100, grey = (1 - k) / 3;
    std::array<double, 3> s{grey, grey, grey};
    // The hue must be from 0 to below 360; 360 itself would give sector 3, past the end of the
    // array.
    const int sector = static_cast<int>(hue / 120);
    const double t = (hue - 120 * sector) / 120;
    s[sector] += k * (1 - t);
    // The remainder closes the circle: in the last sector blue's neighbour is yellow, so hue 300
    // at chroma 100 is half blue and half yellow.
    s[(sector + 1) % 3] += k * t;
    return s;
}

std::array<double, 3> strengths(double D, double C, double H) {
    // As the shares add up to 1, the three strengths add up to the depth amount of D.
    auto s = shares(H, C);
    for (double& v : s) v *= depthAmount(D);
    return s;
}

// Cramer's rule in double precision: columns a[k] (dye k), right-hand side b.
std::array<double, 3> solve3(const std::array<std::array<double, 3>, 3>& col, const std::array<double, 3>& b) {
    // The first index is the column and the second the row; the expansion runs along row 0.
    auto det = [](const std::array<std::array<double, 3>, 3>& c) {
        return c[0][0] * (c[1][1] * c[2][2] - c[2][1] * c[1][2]) - c[1][0] * (c[0][1] * c[2][2] - c[2][1] * c[0][2]) +
               c[2][0] * (c[0][1] * c[1][2] - c[1][1] * c[0][2]);
    };
    // The three dyes must be independent. Two dyes of equal hue and chroma make this 0, and the
    // divisions below would give no usable numbers.
    const double d = det(col);
    std::array<double, 3> x{};
    for (int k = 0; k < 3; ++k) {
        // A new copy for each unknown, so that the column replaced for one dye is back in place
        // for the next.
        auto ck = col;
        ck[k] = b;
        x[k] = det(ck) / d;
    }
    return x;
}

// Runs the editor on files in a temporary folder. The working state and the list files are global,
// so they are reset on both sides of a test to keep one test's records out of the next.
class DchEditing : public testing::WithTempRoot {
protected:
    DchEditing() {
        shared().reset();
        listFiles().reset();
        shared().DataRoot = "D:\\ZQ18VRL";
        // The base class is constructed first, so this folder is made under the temporary root,
        // where the host path is the drive letter and folder in lower case, as in dyes() and
        // sets().
        platform::makeFolders("D:\\ZQ18VRL");
    }
    ~DchEditing() override {
        shared().reset();
        listFiles().reset();
    }
    fs::path dyes() const { return root.path() / "d" / "zq18vrl" / "dchr.dat"; }
    fs::path sets() const { return root.path() / "d" / "zq18vrl" / "dchr2.dat"; }
};

TEST_F(DchEditing, FreshFilesAreBlankAndOfFullSize) {
    // Filled with text beforehand, so that a read which leaves the row untouched cannot pass for a
    // blank record.
    DyeRowTexts row{"x", "x", "x", "x", "x"};
    ASSERT_TRUE(readDyeRow(1, row));
    EXPECT_EQ(row, DyeRowTexts{});
    int32_t record = 1;
    ASSERT_TRUE(DchDyeSetFile(1, record));
    const auto d = readBytes(dyes()), s = readBytes(sets());
    // 720 records of 80 bytes; the set file below is 240 records of 96.
    ASSERT_EQ(d.size(), 57600u);
    ASSERT_EQ(s.size(), 23040u);
    EXPECT_EQ(d, dyeFileImage(720, {}));
    EXPECT_EQ(s, setFileImage(240, {}));
}

TEST_F(DchEditing, AShortDyeFileKeepsItsDyesAndGrowsByBlankRecords) {
    std::vector<std::pair<int, DyeImage>> stored;
    // The last number of an image fills the record's unused bytes, so the comparison at the end
    // also proves that those survive the growth from 8000 to 57600 bytes.
    for (int r = 1; r <= 100; ++r) stored.push_back({r, {"DYE " + std::to_string(r), 30, 50, 3.0f * r, 1, 7}});
    const auto before = dyeFileImage(100, stored);
    writeBytes(dyes(), before);
    DyeRowTexts row;
    ASSERT_TRUE(readDyeRow(100, row));
    EXPECT_EQ(row, (DyeRowTexts{"DYE 100", "30.0", "50.0", "300.0", "1.0"}));
    const auto after = readBytes(dyes());
    ASSERT_EQ(after.size(), 57600u);
    EXPECT_EQ(after, dyeFileImage(720, stored));
}

TEST_F(DchEditing, APageRowRoundTripsWithItsUnusedBytesAsTheyWere) {
    const auto before = dyeFileImage(720, {{7, {"OLD", 44, 10, 20, 2, 100}}, {8, {"NEXT", 30, 40, 50, 1, 50}}});
    writeBytes(dyes(), before);
    ASSERT_TRUE(writeDyeRow(7, {"  Red 3B ", "30.5", "80", "120", "1.25"}));
    const auto after = readBytes(dyes());
    ASSERT_EQ(after.size(), before.size());
    // Record 7 starts at byte 480. Its code takes 20 bytes, trimmed and padded with spaces, then
    // come four 4-byte numbers; the 44 bytes from 36 on are unused.
    const std::size_t at = 6 * 80;
    EXPECT_EQ(chars(after, at, 20), "Red 3B" + std::string(14, ' '));
    // 30.5 = 0x41F40000, 80 = 0x42A00000, 120 = 0x42F00000, 1.25 = 0x3FA00000, little-endian.
    const std::vector<uint8_t> numbers{0, 0, 0xF4, 0x41, 0, 0, 0xA0, 0x42, 0, 0, 0xF0, 0x42, 0, 0, 0xA0, 0x3F};
    EXPECT_EQ(std::vector<uint8_t>(after.begin() + at + 20, after.begin() + at + 36), numbers);
    EXPECT_EQ(std::vector<uint8_t>(after.begin() + at + 36, after.begin() + at + 80),
              std::vector<uint8_t>(before.begin() + at + 36, before.begin() + at + 80));
    // Every other byte of the file is as it was.
    for (std::size_t i = 0; i < after.size(); ++i)
        if (i < at || i >= at + 36) {
            ASSERT_EQ(after[i], before[i]) << "byte " << i;
        }
    DyeRowTexts row;
    ASSERT_TRUE(readDyeRow(7, row));
    EXPECT_EQ(row, (DyeRowTexts{"Red 3B", "30.5", "80.0", "120.0", "1.25"}));
}

TEST_F(DchEditing, AnEmptyCodeShowsEmptyBoxesAndIsSavedWithZeros) {
    // The record holds numbers but no code, so its boxes show nothing. Saving those empty boxes
    // replaces the hidden 30, 40, 50 and 1 by zeros.
    writeBytes(dyes(), dyeFileImage(720, {{3, {"", 30, 40, 50, 1, 9}}}));
    DyeRowTexts row{"x", "x", "x", "x", "x"};
    ASSERT_TRUE(readDyeRow(3, row));
    EXPECT_EQ(row, DyeRowTexts{});
    ASSERT_TRUE(writeDyeRow(3, row));
    const auto after = readBytes(dyes());
    EXPECT_EQ(chars(after, 160, 20), std::string(20, ' '));
    EXPECT_EQ(std::vector<uint8_t>(after.begin() + 180, after.begin() + 196), std::vector<uint8_t>(16, 0));
    EXPECT_EQ(after[196], 9);  // the unused bytes stay
}

TEST_F(DchEditing, StoredNumbersThatAreNotFiniteShowEmptyBoxes) {
    auto image = dyeFileImage(720, {{1, {"Y", 30, 40, 50, 1, 0}}});
    const uint8_t nan[4] = {0, 0, 0xC0, 0x7F}, inf[4] = {0, 0, 0x80, 0x7F};
    // Offset 20 is the depth and 32 the reference amount. Just these two boxes come up empty; the
    // code and the numbers between them still show.
    std::copy(nan, nan + 4, image.begin() + 20);
    std::copy(inf, inf + 4, image.begin() + 32);
    writeBytes(dyes(), image);
    DyeRowTexts row;
    ASSERT_TRUE(readDyeRow(1, row));
    EXPECT_EQ(row, (DyeRowTexts{"Y", "", "40.0", "50.0", ""}));
    EXPECT_EQ(readBytes(dyes()), image);  // a read changes nothing
}

TEST_F(DchEditing, SetTextsShowOnlyNumbersAbove0) {
    DchDyeSetRecord set;
    // Codes, amounts and factors count from 1, while the texts they become count from 0. Codes are
    // trimmed for display.
    set.Codes[1] = " A ";
    set.Codes[2] = "B";
    set.TargetDepth = 30.25f;
    set.TargetChroma = 0;
    set.TargetHue = 0.5f;
    set.Amounts[1] = 0.125f;
    set.Amounts[2] = -1;
    set.Amounts[3] = 2;
    // The target texts drop a leading zero, .5 for 0.5, while the amounts keep it, 0.125. Zero and
    // negative numbers show as empty boxes.
    EXPECT_EQ(dyeSetTexts(set), (DyeSetTexts{{"A", "B", ""}, "30.25", "", ".5", {"0.125", "", "2.0"}}));
    // The list shows the correction factors in place of the amounts, rounded to five decimals.
    set.CorrectionFactors[1] = 123.456789f;
    set.CorrectionFactors[3] = 1.5f;
    EXPECT_EQ(dyeSetListTexts(set), (DyeSetListTexts{{"A", "B", ""}, {"123.45679", "", "1.5"}}));
}

TEST(DchEditorBoxes, RangesKeepOrRemoveTheTypedText) {
    struct Case {
        int box;
        const char* text;
        bool kept;
    };
    // Both ends of a range are allowed, as with 26 and 52 for a row's depth, except that the
    // target hue stops below 360 although a row's hue may be 360. The target ranges are narrower
    // than the rows': depth to 42 instead of 52, chroma to 70 instead of 100. Text with a number
    // followed by something else, such as 30x, is not a number. Ten of the Chinese characters fit
    // the code box although they take 30 bytes in UTF-8, so the stored form is what counts.
    const Case cases[] = {
        {rowBox(1, 0), "any code", true}, {rowBox(1, 1), "26", true},    {rowBox(1, 1), "25.99", false},
        {rowBox(1, 1), "52", true},       {rowBox(1, 1), "52.01", false}, {rowBox(1, 1), "abc", false},
        {rowBox(1, 1), "30x", false},     {rowBox(1, 1), "", true},       {rowBox(1, 2), "0", true},
        {rowBox(1, 2), "100", true},      {rowBox(1, 2), "100.5", false}, {rowBox(1, 2), "-1", false},
        {rowBox(1, 3), "360", true},      {rowBox(1, 3), "360.1", false}, {rowBox(1, 4), "0.01", true},
        {rowBox(1, 4), "0.009", false},   {rowBox(1, 4), "60", true},     {rowBox(1, 4), "61", false},
        {rowBox(24, 1), " 27 ", true},    {rowBox(24, 4), "nan", false},  {TargetDepthBox, "26", true},
        {TargetDepthBox, "42", true},     {TargetDepthBox, "43", false},  {TargetDepthBox, "25", false},
        {TargetChromaBox, "70", true},    {TargetChromaBox, "70.1", false}, {TargetHueBox, "0", true},
        {TargetHueBox, "359.9", true},    {TargetHueBox, "360", false},   {TargetHueBox, "inf", false},
        // An amount is a number of 0 and above (no number would be stored as 0); a code takes no
        // more than its 20 bytes (a Chinese character is two).
        {FirstAmountBox, "abc", false},   {LastAmountBox, "-5", false},   {LastAmountBox, "0.125", true},
        {FirstAmountBox, "", true},       {rowBox(1, 0), "ABCDEFGHIJKLMNOPQRST", true},
        {rowBox(1, 0), "ABCDEFGHIJKLMNOPQRSTU", false}, {rowBox(1, 0), "\u85cd\u85cd\u85cd\u85cd\u85cd\u85cd\u85cd\u85cd\u85cd\u85cd", true},
        {rowBox(1, 0), "\u85cd\u85cd\u85cd\u85cd\u85cd\u85cd\u85cd\u85cd\u85cd\u85cd\u85cd", false},
    };
    for (const Case& c : cases) EXPECT_EQ(editorBoxKeeps(c.box, c.text), c.kept) << c.box << " \"" << c.text << "\"";
}

// ---- The calculator.

struct DyeAt {
    const char* code;
    float D, C, H;
};

// Stores a small dye list and solves the same target independently, so that the engine's figures
// are compared with a second calculation and not with copied results.
class Calculator : public DchEditing {
protected:
    // The dyes take the records from 1 on in list order, each with reference amount 1; the
    // calibration test relies on these positions.
    void store(const std::vector<DyeAt>& list) {
        std::vector<std::pair<int, DyeImage>> stored;
        int r = 1;
        for (const DyeAt& d : list) stored.push_back({r++, {d.code, d.D, d.C, d.H, 1, 33}});
        writeBytes(dyes(), dyeFileImage(720, stored));
    }
    // The first results worked out independently.
    std::array<double, 3> expectedFirst(const std::vector<DyeAt>& list, float D, float C, float H) {
        // Uses the first three dyes of the list as columns, so they must stand in the same order
        // as the codes in the calculator's slots.
        std::array<std::array<double, 3>, 3> col{};
        for (int k = 0; k < 3; ++k) col[k] = strengths(list[k].D, list[k].C, list[k].H);
        return solve3(col, strengths(D, C, H));
    }
};

TEST_F(Calculator, FirstResultsSolveTheTargetAndSecondResultsGiveBackTheAmounts) {
    struct Case {
        std::vector<DyeAt> dyes;
        float D, C, H;
    };
    const Case cases[] = {
        // Pure primaries at depth 40: x = share x v(34) / v(40), here 0.4, 0.4, 0.2 of it.
        {{{"Y", 40, 100, 0}, {"R", 40, 100, 120}, {"B", 40, 100, 240}}, 34, 40, 60},
        // Greyish dyes at other depths.
        {{{"Gold", 36, 80, 30}, {"Rubine", 38, 70, 150}, {"Navy", 42, 60, 250}}, 30, 20, 100},
    };
    for (const Case& c : cases) {
        store(c.dyes);
        const ThreeDyeInput in{{c.dyes[0].code, c.dyes[1].code, c.dyes[2].code}, c.D, c.C, c.H, {0.5f, 0.3f, 0.2f}};
        const ThreeDyeResult r = calculateThreeDyeSet(in);
        ASSERT_TRUE(r.complete());
        const auto x = expectedFirst(c.dyes, c.D, c.C, c.H);
        for (int k = 0; k < 3; ++k) {
            // The tolerance is relative because the engine returns floats and the results differ
            // in size.
            EXPECT_NEAR(r.First[k], x[k], 2e-4 * std::abs(x[k])) << k;
            // A factor is the amount given divided by the first result, for example 0.5 / 0.19973
            // = 2.503. Applying it to the same target has to lead back to the amount, which the
            // next check asks of the second results.
            EXPECT_NEAR(r.Factors[k], in.Amounts[k] / x[k], 2e-4 * in.Amounts[k] / std::abs(x[k])) << k;
            EXPECT_NEAR(r.Second[k], in.Amounts[k], 1e-5) << k;
        }
        EXPECT_TRUE(r.SecondShown);
        EXPECT_TRUE(r.calibrates(in));
    }
    // The primaries' case by hand: v(34) / v(40) = 0.49934, so 0.19973, 0.19973, 0.09987.
    store(cases[0].dyes);
    // The shares 0.4, 0.4 and 0.2 are each multiplied by the depth ratio, since a pure primary at
    // depth 40 supplies its own component alone.
    const ThreeDyeResult r = calculateThreeDyeSet({{"Y", "R", "B"}, 34, 40, 60, {0.5f, 0.3f, 0.2f}});
    const double ratio = depthAmount(34) / depthAmount(40);
    EXPECT_NEAR(ratio, 0.49934, 1e-5);
    EXPECT_NEAR(r.First[0], 0.19973, 2e-5);
    EXPECT_NEAR(r.First[1], 0.19973, 2e-5);
    EXPECT_NEAR(r.First[2], 0.09987, 2e-5);
}

TEST_F(Calculator, StopsLeaveNoFiguresAndAZeroFirstResultDoesNotFail) {
    store({{"Y", 40, 100, 0}, {"R", 40, 100, 120}, {"B", 40, 100, 240}});
    struct Case {
        ThreeDyeInput in;
        CalculatorStop stop;
        bool solved;
    };
    // The slots are filled and found in the last two cases, but 25.9 is just below the least
    // target depth of 26. In the last one the equations are solved, yet amount divided by 0 has no
    // value, so Solved is true while the calculation still stops.
    const Case cases[] = {
        {{{"Y", "", "B"}, 34, 40, 60, {1, 1, 1}}, CalculatorStop::EmptySlot, false},
        {{{"Y", "R", "Violet"}, 34, 40, 60, {1, 1, 1}}, CalculatorStop::CodeNotFound, false},
        {{{"Y", "R", "B"}, 25.9f, 40, 60, {1, 1, 1}}, CalculatorStop::TargetTooPale, false},
        // The target is the yellow dye's own colour: red and blue take no part (x = 0).
        {{{"Y", "R", "B"}, 40, 100, 0, {1, 1, 1}}, CalculatorStop::FirstResultZero, true},
    };
    for (const Case& c : cases) {
        const ThreeDyeResult r = calculateThreeDyeSet(c.in);
        EXPECT_EQ(r.Stop, c.stop);
        EXPECT_EQ(r.Solved, c.solved);
        // A stop clears the figures even when the equations were solved: yellow's first result
        // would be 1 in the last case, but it must not be shown or used for calibration.
        EXPECT_EQ(r.First, (std::array<float, 3>{}));
        EXPECT_EQ(r.Factors, (std::array<float, 3>{}));
        EXPECT_EQ(r.Second, (std::array<float, 3>{}));
        EXPECT_FALSE(r.calibrates(c.in));
    }
    // No amounts given: the first results stand, the factors are 0 and nothing is solved again.
    const ThreeDyeInput none{{"Y", "R", "B"}, 34, 40, 60, {0, 0, 0}};
    const ThreeDyeResult r = calculateThreeDyeSet(none);
    EXPECT_TRUE(r.complete());
    EXPECT_FALSE(r.SecondShown);
    EXPECT_NEAR(r.First[0], 0.19973, 2e-5);
    EXPECT_FALSE(r.calibrates(none));
}

TEST_F(Calculator, CalibrationWritesTheFactorsAsReferenceAmountsOnlyWhenCurrent) {
    store({{"Y", 40, 100, 0}, {"R", 40, 100, 120}, {"B", 40, 100, 240}, {"G", 40, 100, 300}});
    // The slots are in another order than the records, so the factors reach the right dyes only if
    // each is matched by its code.
    const ThreeDyeInput in{{"R", "Y", "B"}, 34, 40, 60, {0.5f, 0.3f, 0.2f}};
    const ThreeDyeResult r = calculateThreeDyeSet(in);
    const auto before = readBytes(dyes());
    // Stale: the slots changed since the calculation; then a calculation that did not complete.
    ThreeDyeInput changed = in;
    // G exists in the file, so the refusal comes from the changed slot and not from a code that is
    // missing.
    changed.Codes[2] = "G";
    EXPECT_EQ(calibrateReferenceAmounts(in, r, changed), CalibrationOutcome::Refused);
    // This target is yellow's own colour, so red and blue come out as 0 and the calculation stops
    // without factors to write.
    const ThreeDyeInput pale{{"R", "Y", "B"}, 40, 100, 0, {0.5f, 0.3f, 0.2f}};
    EXPECT_EQ(calibrateReferenceAmounts(pale, calculateThreeDyeSet(pale), pale), CalibrationOutcome::Refused);
    EXPECT_EQ(readBytes(dyes()), before);

    ASSERT_EQ(calibrateReferenceAmounts(in, r, in), CalibrationOutcome::Written);
    const auto after = readBytes(dyes());
    const double ratio = depthAmount(34) / depthAmount(40);
    // Y is record 1, R record 2, B record 3: R := amount / first result.
    EXPECT_NEAR(leF32(after, 0 * 80 + 32), 0.3 / (0.4 * ratio), 1e-3);
    // The red dye was in the first slot with amount 0.5, so record 2 receives 0.5 / 0.19973, about
    // 2.503. Yellow from the second slot gives record 1 about 1.502, and blue about 2.003.
    EXPECT_NEAR(leF32(after, 1 * 80 + 32), 0.5 / (0.4 * ratio), 1e-3);
    EXPECT_NEAR(leF32(after, 2 * 80 + 32), 0.2 / (0.2 * ratio), 1e-3);
    for (std::size_t i = 0; i < after.size(); ++i) {
        const std::size_t field = i % 80;
        // Just the reference amounts of the first three records may differ, bytes 32 to 35 of
        // each. Record 4, the dye G that took no part, is compared in full.
        if (i < 3 * 80 && field >= 32 && field < 36) continue;
        ASSERT_EQ(after[i], before[i]) << "byte " << i;
    }
}

}  // namespace
}  // namespace tinctor::engine
