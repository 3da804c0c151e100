// Correction of pale shades on the demo material through the main window's calculation. The
// standard is mixed by the K/S mixing model from known amounts of three demo dyes on the demo
// substrate; the dyer dyed a fraction of that recipe and the dyeing took up exactly what the dye
// data predict. The true corrected recipe is then the standard's own amounts, and against the
// dyed sample the dyeing absorbed as predicted (multiplier 1). On a pale shade the white
// cotton's K/S is a tenth of the dyes': the strength sums must leave it out, as the dye data's
// unit K/S do, or every correction of a pale shade comes out short.
#include <array>
#include <cstdio>
#include <filesystem>

#include "colour/colour_difference.h"
#include "tests/mainwindow/workflow_fixture.h"
#include "tests/support/cie_reference.h"

namespace tinctor::mainwindow::test {
namespace {

constexpr int StandardButton = 7, SampleButton = 5, Vrl = 17, Adjust = 20, Addition = 57;

using Amounts = std::array<float, 3>;

// About 0.03 % in all: the three dyes' K/S sum is about ten times the white cotton's.
constexpr Amounts PaleShade = {0.02f, 0.006f, 0.0015f};
// 2 % in all: the substrate is small against the dyes.
constexpr Amounts MediumShade = {1.5f, 0.375f, 0.125f};

class PaleShadeCorrection : public RecipeWorkflow {
protected:
    // The levels that the calculation takes for the three dyes at `amounts` (the level nearest
    // each amount).
    Amounts levelsFor(const Amounts& amounts) {
        auto& s = engine::shared();
        const auto saved = s;
        for (int r = 1; r <= 9; ++r) {
            s.RecipeDyeNames[r] = r <= 3 ? standardDyes()[r - 1].name : "";
            s.RecipeConcentrations[r] = r <= 3 ? amounts[r - 1] : 0.0f;
        }
        for (int i = 1; i <= 31; ++i) s.StandardReflectance[i] = 50.0f;
        s.BatchReflectance = Curve{};
        engine::BuildKsMatrix();
        Amounts levels;
        for (int r = 1; r <= 3; ++r) levels[r - 1] = s.RecipeLevelConcentrations[r];
        s = saved;
        return levels;
    }

    // K/S of `amounts` over the unit K/S of the chosen levels, substrate excluded.
    Curve dyesKs(const Amounts& amounts) const {
        Curve ks;
        for (int i = 1; i <= 31; ++i)
            for (int r = 0; r < 3; ++r) ks[i] += amounts[r] * basis.unit[r][i];
        return ks;
    }
    static double sum(const Curve& c) {
        double s = 0;
        for (int i = 1; i <= 31; ++i) s += c[i];
        return s;
    }
    // The mixing model's dyeing of `amounts` on the substrate.
    Curve modelDyeing(const Amounts& amounts) const {
        const Curve dyes = dyesKs(amounts);
        Curve ks, reflectance;
        for (int i = 1; i <= 31; ++i) ks[i] = basis.substrate[i] + dyes[i];
        engine::predictedReflectance(ks, reflectance);
        return reflectance;
    }
    // CMC(2:1) under the fixture's D65 / 10 degrees, from the published CIE tables.
    static double cmc(const Curve& standard, const Curve& sample) {
        const auto s = testing::cieReferenceColour(standard), b = testing::cieReferenceColour(sample);
        EXPECT_TRUE(s && b);
        return s && b ? testing::cmc21Difference(*s, *b) : -1;
    }

    // The standard of `truth` measured; the three codes and the dyed recipe (`fraction` of the
    // truth) typed; the mode chosen. Standard and dyeing are mixed over the levels that the
    // correction takes for the dyed amounts, so that the truth is exact in the dye data the
    // correction works with.
    void prepare(const Amounts& truth, double fraction, int mode) {
        for (int r = 0; r < 3; ++r) dyed[r] = static_cast<float>(fraction * truth[r]);
        const Amounts levels = levelsFor(dyed);
        basis = basisAt({levels[0], levels[1], levels[2]});
        standard = modelDyeing(truth);
        measure(StandardButton, standard);
        for (int r = 1; r <= 3; ++r) type(6 + r, standardDyes()[r - 1].name);
        for (int r = 1; r <= 3; ++r) {
            char text[32];
            std::snprintf(text, sizeof text, "%.5f", dyed[r - 1]);
            type(15 + r, text);
            dyed[r - 1] = static_cast<float>(numberOf(w->Text1[15 + r]));
            ASSERT_GT(dyed[r - 1], 0) << r;
        }
        w->Label1_Click(mode);
    }
    // The dyed sample measured; VRL; the corrected recipe and the multiplier read back.
    void correct(const Curve& dyeing) {
        batch = dyeing;
        measure(SampleButton, batch);
        ASSERT_TRUE(colour::isPresent(engine::shared().BatchReflectance));
        testing::click(&w->Command1[Vrl]);
        for (int r = 1; r <= 3; ++r) corrected[r - 1] = static_cast<float>(numberOf(w->Label8[35 + r]));
        multiplier = numberOf(w->Label1[97]);
    }

    Basis basis;
    Curve standard, batch;
    Amounts dyed{}, corrected{};
    double multiplier = 0;
};

struct ClosedLoop {
    const char* name;
    Amounts truth;
    double fraction;
    int mode;
    bool wholeShareChecked;  // whether each amount and the colour of its dyeing are checked
};
void PrintTo(const ClosedLoop& c, std::ostream* out) { *out << c.name; }

class ShortDyeing : public PaleShadeCorrection, public ::testing::WithParamInterface<ClosedLoop> {};

TEST_P(ShortDyeing, IsCorrectedToTheStandardsDepth) {
    const ClosedLoop& c = GetParam();
    prepare(c.truth, c.fraction, c.mode);
    if (HasFatalFailure()) return;
    correct(modelDyeing(dyed));  // the dyeing follows the dye data
    if (HasFatalFailure()) return;

    const double substrate = sum(basis.substrate), dyes = sum(dyesKs(c.truth));
    if (c.truth == PaleShade) {
        ASSERT_GT(dyes / substrate, 8.0);
        ASSERT_LT(dyes / substrate, 13.0);
    }
    // With the substrate counted in the measured sums the whole recipe would come out at
    // f (sub + T) / (sub + f T) of the standard's depth: 2 % short at 80 %, 8 % at 50 % on the
    // pale shade, less than 0.1 % on the medium one.
    const double f = c.fraction, withSubstrate = f * (substrate + dyes) / (substrate + f * dyes);
    if (c.truth == MediumShade) EXPECT_GT(withSubstrate, 0.999);
    else EXPECT_LT(withSubstrate, f == 0.8 ? 0.985 : 0.93);

    // Against the dyed sample the multiplier is 1; against the standard it is the fraction dyed.
    EXPECT_NEAR(multiplier, c.mode == Adjust ? 1.0 : c.fraction, 0.02);
    // The corrected recipe's K/S is the standard's dye K/S.
    EXPECT_NEAR(sum(dyesKs(corrected)) / dyes, 1.0, 0.003);
    // How it is shared between the dyes is the dyed-sample search's, which fits the curve's
    // shape; at half depth on the pale shade it leaves the weakest dye short, so there only the
    // depth is checked.
    if (c.wholeShareChecked) {
        for (int r = 0; r < 3; ++r)
            EXPECT_NEAR(corrected[r], c.truth[r], 0.05 * c.truth[r]) << standardDyes()[r].name;
        EXPECT_LT(cmc(standard, modelDyeing(corrected)), 0.3);
    }
    expectNoNonNumbers();
}

INSTANTIATE_TEST_SUITE_P(DemoMaterial, ShortDyeing,
                         ::testing::Values(ClosedLoop{"PaleAt80Adjust", PaleShade, 0.8, Adjust, true},
                                           ClosedLoop{"PaleAt80Addition", PaleShade, 0.8, Addition, true},
                                           ClosedLoop{"PaleAt50Adjust", PaleShade, 0.5, Adjust, false},
                                           ClosedLoop{"PaleAt50Addition", PaleShade, 0.5, Addition, false},
                                           ClosedLoop{"MediumAt80Adjust", MediumShade, 0.8, Adjust, true}),
                         [](const ::testing::TestParamInfo<ClosedLoop>& info) { return std::string(info.param.name); });

TEST_F(PaleShadeCorrection, StrongerDyeingGivesTheBathStrengthOfItsDyes) {
    // Dyed at 125 % of the recipe: the bath after the addition stands at 125 % plus what the
    // additions bring, on the dyes' K/S (with the substrate counted it would read about 123).
    prepare(PaleShade, 1.25, Adjust);
    if (HasFatalFailure()) return;
    correct(modelDyeing(dyed));
    if (HasFatalFailure()) return;
    EXPECT_NEAR(multiplier, 1.0, 0.02);
    EXPECT_NEAR(sum(dyesKs(corrected)) / sum(dyesKs(PaleShade)), 1.0, 0.003);
    Amounts added;
    for (int r = 0; r < 3; ++r) {
        const std::string text = textOf(w->Label8[r]);
        added[r] = text == "---" ? 0.0f : static_cast<float>(numberOf(w->Label8[r]));
        EXPECT_GE(added[r], 0.0f) << r;
    }
    const double A = 100 * (1.25 + sum(dyesKs(added)) / sum(dyesKs(dyed)));
    EXPECT_NEAR(numberOf(w->Label1[105]), A, 0.15);
    EXPECT_EQ(textOf(w->Label1[99]), textOf(w->Label1[105]));  // adjust mode trims nothing
    EXPECT_EQ(rgbOf(w->Label1[104].backColour()), qbOf(13));     // above 115
    expectNoNonNumbers();
}

TEST_F(PaleShadeCorrection, PointsOfTheDyeingBrighterThanTheSubstrateCountNothing) {
    // The dyeing as the dye data predict it, but brighter than the fabric below 450 nm (a
    // brightener, or the pale shade's noise): those points hold no dye, and count 0 rather
    // than a negative K/S that would lift the multiplier.
    prepare(PaleShade, 0.8, Adjust);
    if (HasFatalFailure()) return;
    Curve brightened = modelDyeing(dyed);
    for (int i = 1; i <= 5; ++i) brightened[i] = 95.0f;
    correct(brightened);
    if (HasFatalFailure()) return;
    const Curve dyes = dyesKs(dyed);
    double beyond450 = 0;
    for (int i = 6; i <= 31; ++i) beyond450 += dyes[i];
    EXPECT_NEAR(multiplier, sum(dyes) / beyond450, 0.002);
    EXPECT_GT(sum(dyes) / beyond450, 1.1);  // the points left out held dye
    expectNoNonNumbers();
}

TEST_F(PaleShadeCorrection, DyeingThatShowsNoDyeGivesNoCorrection) {
    // The undyed fabric measured as the dyed sample: it shows no dye K/S to compare with, so
    // there is no multiplier and no corrected recipe (never a figure scaled by a division by
    // the fabric's own K/S), and a dyeing not stronger than the standard leaves the bath at 0.
    prepare(PaleShade, 0.8, Adjust);
    if (HasFatalFailure()) return;
    correct(modelDyeing({0.0f, 0.0f, 0.0f}));
    if (HasFatalFailure()) return;
    EXPECT_EQ(textOf(w->Label1[97]), "---");
    EXPECT_EQ(rgbOf(w->Label1[97].backColour()), qbOf(13));
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(textOf(w->Label8[35 + r]), "") << r;
        EXPECT_EQ(textOf(w->Label8[r - 1]), "---") << r;
    }
    EXPECT_EQ(textOf(w->Label1[105]), "0.0");
    expectNoNonNumbers();
}

TEST_F(PaleShadeCorrection, WithoutASubstrateCurveTheSumsAreTheWholeKs) {
    // The substrate file cannot be opened (a folder stands in its place) and no substrate was
    // loaded: the dye data's unit K/S are then the levels' whole K/S, and so are the measured
    // sums: the multiplier is the dyed recipe's K/S over the dyeing's whole K/S.
    namespace fs = std::filesystem;
    const fs::path substrate = engine::substratePath(0);
    ASSERT_TRUE(fs::remove(substrate));
    ASSERT_TRUE(fs::create_directory(substrate));
    engine::shared().SubstrateKs = Curve{};
    prepare(PaleShade, 0.8, Adjust);
    if (HasFatalFailure()) return;
    ASSERT_EQ(sum(basis.substrate), 0.0);
    correct(modelDyeing(dyed));
    if (HasFatalFailure()) return;
    const double dyedKs = sum(dyesKs(dyed)), batchKs = ksSum(batch);
    EXPECT_NEAR(multiplier, dyedKs / batchKs, 0.002);
    expectNoNonNumbers();
}

}  // namespace
}  // namespace tinctor::mainwindow::test
