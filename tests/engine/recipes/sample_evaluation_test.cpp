// Standard-against-sample evaluation: CompareVector and QcResultVector against values formed
// independently from the synthetic weighting table, the curve-shape routines by hand.
#include "engine/recipes/sample_evaluation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "colour/curve_comparison.h"
#include "engine/dyes/ks_model.h"
#include "tests/engine/recipes/recipe_fixture.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

using colour::colorimetry;

class SampleEvaluationTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        test::setUpRecipeEngine();
        sampleEvaluation().reset();
        standard = test::mixedReflectance({{0, 0.6}, {2, 0.2}}, 1, test::ksOfReflectance(88));
        sample = test::mixedReflectance({{0, 0.55}, {2, 0.23}}, 1, test::ksOfReflectance(88));
    }
    // CIELAB of a curve under illuminant `code` and the 10-degree observer, in double.
    testing::Lab reference(const Curve& c, int code) {
        return testing::referenceLab(c, testing::syntheticRecord(4), testing::syntheticRecord(5),
                                     testing::syntheticRecord(6), testing::syntheticRecord(6 + code),
                                     testing::allPoints());
    }
    Curve standard, sample;
};

TEST_F(SampleEvaluationTest, CompareVectorHoldsBothColoursAndTheirDifferences) {
    float x[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    CompareStandardSample(standard, sample, x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7]);
    const auto& v = sampleEvaluation().CompareVector;
    const testing::Lab s = reference(standard, 6), b = reference(sample, 6);
    EXPECT_NEAR(x[1], s.Y, 1e-3);
    EXPECT_NEAR(x[4], b.Y, 1e-3);
    EXPECT_NEAR(v[1], s.L, 2e-3);
    EXPECT_NEAR(v[7], b.a, 2e-3);
    EXPECT_NEAR(v[11], b.L - s.L, 2e-3);
    EXPECT_NEAR(v[13], b.b - s.b, 2e-3);
    EXPECT_NEAR(v[16], std::sqrt(std::pow(b.L - s.L, 2) + std::pow(b.a - s.a, 2) + std::pow(b.b - s.b, 2)), 2e-3);
    EXPECT_GT(v[20], 0.0f);
    // ΔE CMC is the root of the squares of its three terms.
    EXPECT_NEAR(v[20], std::sqrt(v[17] * v[17] + v[18] * v[18] + v[19] * v[19]), 1e-4);
    EXPECT_GT(v[25] + v[26] + v[27], 0.0f);
    for (int k = 21; k <= 24; ++k) EXPECT_EQ(v[k], 0.0f) << k;
    for (int k = 31; k <= 40; ++k) EXPECT_EQ(v[k], 0.0f) << k;
    // The two parts: lightness alone and chroma-hue alone, each smaller than the whole.
    EXPECT_GT(x[6], 0.0f);
    EXPECT_GT(x[7], 0.0f);
    EXPECT_LE(x[6], v[20] + 1e-4);
    EXPECT_NEAR(x[7], std::fabs(v[17]), 1e-4);  // only ΔL differs: the lightness term alone
}

TEST_F(SampleEvaluationTest, IdenticalCurvesGiveNoDifferenceFullStrengthAndEqualPeaks) {
    float x[8] = {};
    CompareStandardSample(standard, standard, x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7]);
    const auto& c = sampleEvaluation().CompareVector;
    for (int k = 11; k <= 20; ++k) EXPECT_EQ(c[k], 0.0f) << k;

    EvaluateStandardBatch(standard, standard);
    const auto& v = sampleEvaluation().QcResultVector;
    for (int k = 11; k <= 20; ++k) EXPECT_EQ(v[k], 0.0f) << k;
    EXPECT_FLOAT_EQ(v[24], 100.0f);
    EXPECT_EQ(v[38], 0.0f);
    EXPECT_EQ(v[39], 0.0f);
    EXPECT_FLOAT_EQ(v[51], 100.0f);
    EXPECT_EQ(v[0], 6.0f);
}

TEST_F(SampleEvaluationTest, AbsentSampleLeavesOnlyTheStandard) {
    Curve absent;
    float x[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    CompareStandardSample(standard, absent, x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7]);
    const auto& v = sampleEvaluation().CompareVector;
    const testing::Lab s = reference(standard, 6);
    EXPECT_NEAR(v[1], s.L, 2e-3);
    EXPECT_NEAR(v[3], s.b, 2e-3);
    for (int k = 6; k <= 24; ++k) EXPECT_EQ(v[k], 0.0f) << k;
    for (int k = 28; k <= 40; ++k) EXPECT_EQ(v[k], 0.0f) << k;
    EXPECT_EQ(x[3], 4.0f);  // the sample's X, Y, Z and both CMC parts unchanged
    EXPECT_EQ(x[5], 6.0f);
    EXPECT_EQ(x[6], 7.0f);
    EXPECT_EQ(x[7], 8.0f);
}

TEST_F(SampleEvaluationTest, AnEvaluationWithoutSampleKeepsNothingOfTheSampleBefore) {
    EvaluateStandardBatch(standard, sample);
    DifferencesUnderIlluminants(standard, sample);
    const auto& e = sampleEvaluation();
    ASSERT_GT(e.QcResultVector[51], 0.0f);
    ASSERT_GT(e.QcBatchKsScaled[10], 0.0f);
    ASSERT_GT(e.QcResultVector[42], 0.0f);
    const Curve standardNorm = e.QcStandardKsNorm;

    EvaluateStandardBatch(standard, Curve{});
    for (int i = 1; i <= 31; ++i) {
        EXPECT_EQ(e.QcBatchKsScaled[i], 0.0f) << i;
        EXPECT_EQ(e.QcBatchKsNorm[i], 0.0f) << i;
        EXPECT_EQ(e.QcStandardKsNorm[i], standardNorm[i]) << i;  // the standard's own curve stays
    }
    for (int k : {24, 35, 40, 41, 42, 46, 49, 50, 51, 52, 55}) EXPECT_EQ(e.QcResultVector[k], 0.0f) << k;
    EXPECT_GT(e.QcResultVector[48], 0.0f);  // the standard's peak

    // And the other way round: a sample alone leaves no standard's curve behind.
    EvaluateStandardBatch(Curve{}, sample);
    for (int i = 1; i <= 31; ++i) EXPECT_EQ(e.QcStandardKsNorm[i], 0.0f) << i;
    EXPECT_EQ(e.QcResultVector[47], 0.0f);
    EXPECT_EQ(e.QcResultVector[48], 0.0f);
}

TEST_F(SampleEvaluationTest, FullEvaluationFillsStrengthPeaksAndCurves) {
    colorimetry().CurrentIlluminant = 0;
    colorimetry().CurrentObserver = 0;
    EvaluateStandardBatch(standard, sample);
    const auto& v = sampleEvaluation().QcResultVector;
    EXPECT_EQ(v[0], 6.0f);
    EXPECT_EQ(colorimetry().CurrentObserver, 10);
    const testing::Lab s = reference(standard, 6), b = reference(sample, 6);
    EXPECT_NEAR(v[21], s.X, 2e-3);
    EXPECT_NEAR(v[33], b.Z, 2e-3);
    // K/S sums over 430-670 nm and the strength, formed here from the reflectance.
    double sumS = 0, sumB = 0;
    for (int i = 4; i <= 28; ++i) {
        sumS += test::ksOfReflectance(standard[i]);
        sumB += test::ksOfReflectance(sample[i]);
    }
    EXPECT_NEAR(v[34], sumS, 1e-3 * sumS);
    EXPECT_NEAR(v[35], sumB, 1e-3 * sumB);
    EXPECT_NEAR(v[24], sumB / sumS * 100, 0.01);
    // Yellow 3R peaks at 430 nm, point 4.
    EXPECT_EQ(v[47], 4.0f);
    EXPECT_NEAR(v[48], test::ksOfReflectance(standard[4]), 1e-4);
    EXPECT_NEAR(v[51], v[50] / v[48] * 100, 1e-3);
    // The scaled batch curve carries the standard's factor: 1600 / the standard's K/S sum.
    double all = 0;
    for (int i = 1; i <= 31; ++i) all += test::ksOfReflectance(standard[i]);
    EXPECT_NEAR(sampleEvaluation().QcBatchKsScaled[10], 1600 / all * test::ksOfReflectance(sample[10]), 1e-3);
    EXPECT_GT(v[38], 0.0f);
}

TEST_F(SampleEvaluationTest, FirstOfTwoEqualPeaksWinsAndZeroDivisorsGiveNoValue) {
    Curve twoMinima = test::mixedReflectance({}, 1, test::ksOfReflectance(80));
    twoMinima[10] = twoMinima[12] = 20.0f;
    EvaluateStandardBatch(twoMinima, twoMinima);
    EXPECT_EQ(sampleEvaluation().QcResultVector[47], 10.0f);

    // A standard at 100 % over 430-670 nm has no K/S there: strength and peak ratio give 0.
    Curve white = test::mixedReflectance({});
    EvaluateStandardBatch(white, sample);
    const auto& v = sampleEvaluation().QcResultVector;
    EXPECT_EQ(v[34], 0.0f);
    EXPECT_EQ(v[24], 0.0f);
    EXPECT_EQ(v[51], 0.0f);
    EXPECT_TRUE(std::isfinite(v[39]));
}

TEST_F(SampleEvaluationTest, StrengthRatiosBeyondSinglePrecisionGiveNoValue) {
    // A standard whose K/S over 430-670 nm is almost nothing (R just below 100 % in single
    // precision: K/S about 1.8e-15 a point) against a sample of K/S about 5e31 a point: the
    // ratios 24 and 51 (about 1e48 %) have no single-precision value and show none.
    Curve white, black;
    for (int i = 1; i <= 31; ++i) {
        white[i] = std::nextafter(100.0f, 0.0f);
        black[i] = 1e-30f;
    }
    EvaluateStandardBatch(white, black);
    const auto& v = sampleEvaluation().QcResultVector;
    EXPECT_GT(v[35], 1e30f);
    EXPECT_GT(v[34], 0.0f);
    EXPECT_EQ(v[24], 0.0f);
    EXPECT_EQ(v[51], 0.0f);
    for (int e = 0; e <= 55; ++e) EXPECT_TRUE(std::isfinite(v[e])) << e;
}

TEST_F(SampleEvaluationTest, DifferencesUnderTenIlluminantsRestoreTheSetting) {
    colorimetry().CurrentIlluminant = colour::IlluminantA;
    colorimetry().CurrentObserver = colour::Observer2;
    colour::loadWeightingTables();
    const auto power = colorimetry().IlluminantPower;
    const auto x = colorimetry().ColourMatchingX;
    DifferencesUnderIlluminants(standard, sample);
    EXPECT_EQ(colorimetry().CurrentIlluminant, colour::IlluminantA);
    EXPECT_EQ(colorimetry().CurrentObserver, colour::Observer2);
    EXPECT_EQ(colorimetry().IlluminantPower, power);
    EXPECT_EQ(colorimetry().ColourMatchingX, x);
    const auto& v = sampleEvaluation().QcResultVector;
    const struct {
        int element, code;
    } order[] = {{41, 6}, {42, 1}, {43, 10}, {44, 9}, {45, 8}, {46, 3}, {52, 2}, {53, 4}, {54, 5}, {55, 7}};
    for (const auto& [element, code] : order) {
        const testing::Lab s = reference(standard, code), b = reference(sample, code);
        const double dE = std::sqrt(std::pow(b.L - s.L, 2) + std::pow(b.a - s.a, 2) + std::pow(b.b - s.b, 2));
        EXPECT_NEAR(v[element], dE, 2e-3) << element;
    }
}

// A search's standard: each trial's lean CMC is CompareVector(20) to the last bit, and the
// tables and the standard are kept across window events unless they moved; a table file that
// changed is loaded anew.
TEST_F(SampleEvaluationTest, TrialStandardGivesTheComparisonsDifferenceAndFollowsTheTableFile) {
    const auto table = colour::weightingTablePath();
    auto age = [&] {
        std::filesystem::last_write_time(table, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    };
    age();
    std::vector<Curve> trials;
    for (double a : {0.3, 0.55, 0.6, 0.9})
        for (double b : {0.1, 0.2, 0.35}) trials.push_back(test::mixedReflectance({{0, a}, {2, b}}, 1, test::ksOfReflectance(88)));
    trials.push_back(standard);
    auto fullCmc = [&](const Curve& trial) {
        float X, Y, Z, chromatic = 0, lightness = 0;
        colorimetry().CurrentIlluminant = colour::IlluminantD65;
        CompareStandardSample(standard, trial, X, Y, Z, X, Y, Z, chromatic, lightness);
        return sampleEvaluation().CompareVector[20];
    };
    auto expectSameAsFull = [&](TrialStandard& t, const char* when) {
        std::vector<float> lean;
        for (const Curve& trial : trials) lean.push_back(t.cmcOf(trial).value());
        for (std::size_t k = 0; k < trials.size(); ++k) EXPECT_EQ(lean[k], fullCmc(trials[k])) << when << " " << k;
        return lean;
    };

    TrialStandard t;
    t.prepare(colour::IlluminantD65, standard);
    const std::vector<float> before = expectSameAsFull(t, "first");
    EXPECT_EQ(before.back(), 0.0f);

    // Events that changed nothing: the tables stay in force as they were.
    t.prepare(colour::IlluminantD65, standard);
    const uint64_t generation = colorimetry().TableGeneration;
    t.recheck();
    std::this_thread::sleep_for(std::chrono::milliseconds(colour::TableLookIntervalMs + 20));
    t.prepare(colour::IlluminantD65, standard);
    EXPECT_EQ(colorimetry().TableGeneration, generation);

    // Another program puts illuminant A's values in D65's record: the next look loads them.
    auto image = testing::readBytes(table);
    std::copy_n(image.begin() + 6 * 180, 180, image.begin() + 11 * 180);
    testing::writeBytes(table, image);
    age();
    t.recheck();
    std::this_thread::sleep_for(std::chrono::milliseconds(colour::TableLookIntervalMs + 20));
    t.prepare(colour::IlluminantD65, standard);
    EXPECT_NE(colorimetry().TableGeneration, generation);
    EXPECT_EQ(colorimetry().IlluminantPower, testing::syntheticRecord(7));
    const std::vector<float> after = expectSameAsFull(t, "after the file changed");
    EXPECT_NE(after[0], before[0]);

    // A standard changed by window events is evaluated anew.
    standard = trials[0];
    t.recheck();
    t.prepare(colour::IlluminantD65, standard);
    EXPECT_EQ(t.cmcOf(trials[0]).value(), 0.0f);
    EXPECT_FALSE(t.cmcOf(Curve{}).has_value());  // an absent trial has no difference
}

TEST(CurveComparison, ShapeDifferenceOfOneRaisedPoint) {
    Curve flat, raised;
    for (int i = 1; i <= 31; ++i) flat[i] = raised[i] = 1.0f;
    raised[9] = 2.0f;  // slot 5 of the odd points: ratios 2 (slot 4 to 5) and 0.5 (5 to 6)
    float index = -1;
    colour::CurveShapeDifference(flat, raised, index);
    EXPECT_NEAR(index, (1.0 + 0.5) / 4, 1e-5);
    colour::CurveShapeDifference(flat, flat, index);
    EXPECT_EQ(index, 0.0f);
}

TEST(CurveComparison, PlotScalingTakesCurveAsFactor) {
    Curve a, b, a2, b2;
    for (int i = 1; i <= 16; ++i) a[i] = 2.0f;
    for (int i = 1; i <= 31; ++i) b[i] = 1.0f;
    colour::NormalizeCurvesForPlot(a, b, a2, b2);
    EXPECT_FLOAT_EQ(a2[1], 2.0f * 500 / 32);
    EXPECT_FLOAT_EQ(b2[31], 500.0f / 32);
    a[17] = 2.0f;
    colour::NormalizeCurvesForPlot(a, b, a2, b2);
    EXPECT_FLOAT_EQ(a2[1], 2.0f * 1200 / 34);
}

TEST_F(SampleEvaluationTest, WeightedKsSpectrumDividesByTheLampScale) {
    Curve half;
    for (int i = 1; i <= 31; ++i) half[i] = 50.0f;  // K/S 0.25 everywhere
    for (int code : {6, 10}) {
        colorimetry().CurrentIlluminant = static_cast<int16_t>(code);
        colour::loadWeightingTables();
        float mean = 0, peak = 0;
        int16_t point = 0;
        Curve weighted;
        WeightedKsSpectrum(half, mean, peak, point, weighted);
        const double divisor = code == 6 ? 35 : 10;
        const auto power = testing::syntheticRecord(6 + code);
        EXPECT_NEAR(weighted[7], 0.25 * power.Values[9] / divisor, 1e-5) << code;
        // The synthetic lamps rise with wavelength: the peak is the last point.
        EXPECT_EQ(point, 31);
        double sum = 0;
        for (int i = 4; i <= 29; ++i) sum += 0.25 * power.Values[i + 2] / divisor;
        EXPECT_NEAR(mean, sum / 26, 1e-4);
    }
}

}  // namespace
}  // namespace tinctor::engine
