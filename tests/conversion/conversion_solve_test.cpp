// The conversion solve on test dyes whose K/S is linear in the amount: the amounts it must
// reach are known from the band heights, and the figures it leaves must equal a fresh
// evaluation of the amounts it reports.
#include <vector>

#include "colour/colour_difference.h"
#include "engine/recipes/named_dye_set_solver.h"
#include "engine/recipes/substitute_dyes.h"
#include "tests/conversion/conversion_fixture.h"
#include "tests/support/cie_reference.h"

namespace tinctor::conversion::test {
namespace {

using engine::ConversionModel;
using engine::ConversionRows;
using engine::SolveEntry;

struct Row {
    const char* a;
    float amountA;
    const char* b;
    float amountB = 0;
};

ConversionRows rowsOf(const std::vector<Row>& rows) {
    ConversionRows out;
    for (int r = 1; r <= 9; ++r) {
        if (r > int(rows.size())) continue;
        const Row& x = rows[size_t(r - 1)];
        out.codeA[r] = x.a;
        out.amountA[r] = x.amountA;
        out.codeB[r] = x.b;
        out.amountB[r] = x.amountB;
    }
    return out;
}

class Solve : public ConversionData {
protected:
    void SetUp() override { install(true); }
    ConversionModel m;
};

TEST_F(Solve, ColumnBTwiceAsStrongTakesHalfTheAmount) {
    ConversionRows rows = rowsOf({{"Alpha", 1.0f, "Alpha2x"}});
    ASSERT_TRUE(engine::solveConversion(m, rows, SolveEntry::Window));
    EXPECT_NEAR(rows.amountB[1], 0.5f, 0.005f);
    EXPECT_LT(m.Differences[0], 0.05f);
}

TEST_F(Solve, ColumnBEqualToColumnAKeepsItsAmountsWithNoDifference) {
    ConversionRows rows = rowsOf({{"Alpha", 1.2f, "Alpha"}, {"Beta", 0.35f, "Beta"}, {"Gamma", 0.08f, "Gamma"}});
    ASSERT_TRUE(engine::solveConversion(m, rows, SolveEntry::Window));
    EXPECT_NEAR(rows.amountB[1], 1.2f, 0.0005f);
    EXPECT_NEAR(rows.amountB[2], 0.35f, 0.0005f);
    EXPECT_NEAR(rows.amountB[3], 0.08f, 0.0005f);
    for (float d : m.Differences) EXPECT_LT(d, 0.005f);  // shown as 0.00
    EXPECT_LT(m.MetamerismIndexValue, 0.005f);
}

TEST_F(Solve, ALockedRowKeepsItsAmountButCountsInColumnB) {
    // Beta locked at its column A amount; Alpha2x must then supply only Alpha's part: 0.5 x
    // 1.0. Were Beta not counted, the solve would have to bend Alpha2x towards Beta's band.
    m.RowLocked[2] = 1;
    ConversionRows rows = rowsOf({{"Alpha", 1.0f, "Alpha2x"}, {"Beta", 0.6f, "Beta"}});
    ASSERT_TRUE(engine::solveConversion(m, rows, SolveEntry::Window));
    EXPECT_EQ(rows.amountB[2], 0.6f);
    EXPECT_NEAR(rows.amountB[1], 0.5f, 0.005f);
    EXPECT_LT(m.Differences[0], 0.05f);
}

TEST_F(Solve, AnAmountMayGoBelowZeroWhenThatFitsBetter) {
    // AlphaGamma 1.0 holds Alpha's band plus Gamma's: Alpha alone is matched by AlphaGamma 1.0
    // with Gamma -1.0.
    ConversionRows rows = rowsOf({{"Alpha", 1.0f, "AlphaGamma"}, {"Gamma", 0.0f, "Gamma"}});
    rows.amountA[2] = 0.0f;
    // Gamma's row has no column A amount: the solve starts it at 0, and it takes part in B.
    ASSERT_TRUE(engine::solveConversion(m, rows, SolveEntry::Substitute));
    EXPECT_NEAR(rows.amountB[1], 1.0f, 0.01f);
    EXPECT_NEAR(rows.amountB[2], -1.0f, 0.01f);
}

TEST_F(Solve, LeavesIlluminantCAndFiguresOfTheAmountsShown) {
    ConversionRows rows = rowsOf({{"Alpha", 0.8f, "Near540"}, {"Beta", 0.3f, "Beta"}, {"Gamma", 0.2f, "Mid570"}});
    ASSERT_TRUE(engine::solveConversion(m, rows, SolveEntry::Window));
    EXPECT_EQ(colour::colorimetry().CurrentIlluminant, 3);
    // A fresh mixture of the amounts reported, from the level curves and the substrate.
    const auto& s = engine::shared();
    Curve fresh, received;
    for (int i = 1; i <= 31; ++i) {
        double k = 0, ka = 0;
        for (int r = 1; r <= 3; ++r) {
            const double unit = km(m.RowLevelReflectance[size_t(r)][i]) - km(s.SubstrateReflectance[i]);
            k += rows.amountB[r] / m.RowLevelConcentration[r] * unit;
        }
        fresh[i] = float(reflectanceOfKs(k));
        ka = m.ReceivedKs[i];
        received[i] = float(reflectanceOfKs(ka));
        EXPECT_NEAR(m.WorkingReflectance[i], fresh[i], 0.02f) << "point " << i;
        EXPECT_NEAR(m.ReceivedReflectance[i], received[i], 0.02f) << "point " << i;
    }
    // CIE 1976 under each of the six illuminants, computed here from the fresh curves and the
    // published CIE tables.
    for (size_t k = 0; k < 6; ++k) {
        const int16_t illuminant = engine::ConversionIlluminants[k];
        const auto a = testing::cieReferenceColour(received, illuminant, colour::colorimetry().CurrentObserver);
        const auto b = testing::cieReferenceColour(fresh, illuminant, colour::colorimetry().CurrentObserver);
        ASSERT_TRUE(a && b) << illuminant;
        const double dE = testing::cie76Difference(*a, *b);
        EXPECT_NEAR(m.Differences[k], dE, 0.01) << "illuminant " << engine::ConversionIlluminants[k];
    }
}

TEST_F(Solve, NoSolveWithoutStrengthInColumnA) {
    ConversionRows rows = rowsOf({{"Alpha", 0.0f, "Alpha2x", 0.7f}, {"Nothing", 1.0f, "Beta", 0.3f}});
    EXPECT_FALSE(engine::solveConversion(m, rows, SolveEntry::Window));
    EXPECT_EQ(m.ReceivedStrength, 0.0f);
    EXPECT_EQ(m.SolveRunning, 0);
    EXPECT_EQ(rows.amountB[1], 0.7f);
}

TEST_F(Solve, UnknownAndEmptyColumnBCodesTakeNoPart) {
    ConversionRows rows = rowsOf({{"Alpha", 1.0f, "Alpha2x"}, {"Beta", 0.4f, "NoSuchDye", 0.3f},
                                  {"Gamma", 0.2f, "E", 0.1f}, {"Beta", 0.1f, ""}});
    ASSERT_TRUE(engine::solveConversion(m, rows, SolveEntry::Window));
    EXPECT_EQ(rows.codeB[2], "");
    EXPECT_EQ(rows.codeB[3], "");
    for (int r = 2; r <= 4; ++r) {
        EXPECT_EQ(rows.amountB[r], 0.0f) << r;
        EXPECT_EQ(m.RowInColumnB[r], 0) << r;
    }
}

TEST_F(Solve, TheCachesGiveTheSameAmountsAndScores) {
    // Every cache on (the tables kept per illuminant for the solve, the table file's image,
    // the white sums, the dye-level and dye-name caches), then every one off; under illuminant
    // A the solve switches between A, D65 and the six illuminants of its figures.
    const ConversionRows start = rowsOf({{"Alpha", 0.8f, "Near540"}, {"Beta", 0.3f, "Beta"}, {"Gamma", 0.2f, "Mid570"}});
    ConversionRows cached = start, plain = start;
    ConversionModel other;
    m.WorkbenchIlluminant = other.WorkbenchIlluminant = 1;
    ASSERT_TRUE(engine::solveConversion(m, cached, SolveEntry::Window));
    EXPECT_EQ(m.Tables.fileLoads, 6);  // each of the six illuminants read once
    auto& c = colour::colorimetry();
    auto& db = engine::dyeDatabase();
    c.UseTableCache = c.UseWhiteSumCache = db.nameIndexEnabled = other.Tables.enabled = false;
    engine::dropDyeLevelCache();
    ASSERT_TRUE(engine::solveConversion(other, plain, SolveEntry::Window));
    EXPECT_GT(other.Tables.fileLoads, 100);  // one load per colour evaluation
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(cached.amountB[r], plain.amountB[r]) << r;
    EXPECT_EQ(m.Differences, other.Differences);
    EXPECT_EQ(m.IlluminantDifference, other.IlluminantDifference);
    EXPECT_EQ(m.MetamerismIndexValue, other.MetamerismIndexValue);
    EXPECT_EQ(m.WorkingReflectance, other.WorkingReflectance);
    // Substitute scores and the candidate list of a listing, caches off then on.
    engine::prepareReceivedRecipe(m, start);
    engine::prepareReceivedRecipe(other, start);
    std::vector<float> plainScores, cachedScores;
    engine::SubstituteList plainList, cachedList;
    engine::FindSubstituteDyes("Alpha", plainList);
    for (const char* name : {"Alpha2x", "Near540", "Far600", "NoSuchDye"})
        plainScores.push_back(engine::fitSubstitute(other, 1, name));
    c.UseTableCache = c.UseWhiteSumCache = db.nameIndexEnabled = true;
    engine::FindSubstituteDyes("Alpha", cachedList);
    for (const char* name : {"Alpha2x", "Near540", "Far600", "NoSuchDye"})
        cachedScores.push_back(engine::fitSubstitute(m, 1, name));
    EXPECT_EQ(cachedScores, plainScores);
    for (int k = 1; k <= engine::SubstituteSlots; ++k) {
        EXPECT_EQ(cachedList.dyeRecords[k], plainList.dyeRecords[k]) << k;
        EXPECT_EQ(cachedList.differences[k], plainList.differences[k]) << k;
    }
}

// The window shows each accepted trial: its reflectance must be the one of the amounts it
// shows (a colour trial's own, a shape trial's formed for the showing), and a solve with the
// window's callback ends where one without it ends, to the last bit.
TEST_F(Solve, EveryAcceptedTrialShowsTheReflectanceOfItsAmounts) {
    const ConversionRows start = rowsOf({{"Alpha", 0.8f, "Near540"}, {"Beta", 0.3f, "Beta"}, {"Gamma", 0.2f, "Mid570"}});
    ConversionRows watched = start, plain = start;
    ConversionModel other;
    int shown = 0, wrong = 0;
    m.onAccepted = [&] {
        ++shown;
        colour::Curve expected{};
        engine::predictedReflectance(m.WorkingKs, expected);
        if (!(expected == m.WorkingReflectance)) ++wrong;
    };
    ASSERT_TRUE(engine::solveConversion(m, watched, SolveEntry::Window));
    ASSERT_TRUE(engine::solveConversion(other, plain, SolveEntry::Window));
    EXPECT_GT(shown, 10);
    EXPECT_EQ(wrong, 0);
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(watched.amountB[r], plain.amountB[r]) << r;
    EXPECT_EQ(m.WorkingReflectance, other.WorkingReflectance);
    EXPECT_EQ(m.Differences, other.Differences);
    EXPECT_EQ(m.IlluminantDifference, other.IlluminantDifference);
    EXPECT_EQ(m.MetamerismIndexValue, other.MetamerismIndexValue);
}

TEST_F(Solve, ASubstituteFitScoresBySimilarity) {
    engine::prepareReceivedRecipe(m, rowsOf({{"Alpha", 1.0f, ""}, {"Beta", 0.3f, ""}}));
    const float twice = engine::fitSubstitute(m, 1, "Alpha2x");
    engine::prepareReceivedRecipe(m, rowsOf({{"Alpha", 1.0f, ""}, {"Beta", 0.3f, ""}}));
    const float near = engine::fitSubstitute(m, 1, "Near540");
    const float far = engine::fitSubstitute(m, 1, "Far600");
    EXPECT_LT(twice, 0.05f * near);
    EXPECT_LT(near, far);
    EXPECT_EQ(engine::fitSubstitute(m, 1, "NoSuchDye"), 999.0f);
    ConversionModel empty;
    EXPECT_EQ(engine::fitSubstitute(empty, 1, "Alpha"), 999.0f);
}

}  // namespace
}  // namespace tinctor::conversion::test
