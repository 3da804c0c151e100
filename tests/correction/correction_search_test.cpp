// The automatic correction search on the demo material: a three-dye dyeing that came out at
// 90 % strength must be corrected to 1.1 x its recipe.
#include <array>
#include <chrono>
#include <filesystem>
#include <set>
#include <vector>

#include "tests/correction/correction_fixture.h"

namespace tinctor::correction::test {
namespace {

using engine::shared;

// The model's own hooks, with a log of the presses and a way to stop from the pump (where a
// user's click arrives).
class LoggingHooks : public engine::CorrectionHooks {
public:
    using engine::CorrectionHooks::CorrectionHooks;
    void press(int index) override {
        presses.push_back(index);
        engine::CorrectionHooks::press(index);
    }
    void pump() override {
        ++pumps;
        if (stopWhen && stopWhen(*this)) m.StopRequest = 1;
    }
    void showStep(float step, bool fine) override { (fine ? fineSteps : coarseSteps).push_back(step); }
    void evaluate() override {
        fineSeen = fineSeen || m.FineSearchRunning == 1;
        engine::CorrectionHooks::evaluate();
    }
    std::vector<int> presses;
    std::vector<float> fineSteps, coarseSteps;
    std::function<bool(LoggingHooks&)> stopWhen;
    int pumps = 0;
    bool fineSeen = false;
};

class Search : public DemoMaterial {
protected:
    void SetUp() override {
        DemoMaterial::SetUp();
        if (IsSkipped()) return;
        handOver(dyedRecipe(), dyeing(dyedRecipe(), 1.0), dyeing(dyedRecipe(), 0.9));
        engine::prepareCurves(m);
        engine::P1111(m, shared().DyedConcentrations, false);
        engine::evaluateCorrections(m);
        startLine = m.LineDifference;
        startDeltaE = m.ChosenDeltaE;
    }
    engine::CorrectionModel m;
    float startLine = 0, startDeltaE = 0;
};

TEST_F(Search, TheLineMethodLowersTheLineDifference) {
    m.SearchMethod = 1;
    LoggingHooks hooks(m);
    ASSERT_TRUE(engine::P0000(hooks));
    EXPECT_LT(m.LineDifference, 0.5f * startLine);
    EXPECT_FALSE(hooks.fineSeen);
    EXPECT_EQ(hooks.coarseSteps.size(), 18u);  // 0.2 halved down to 0.2 / 2^17
    EXPECT_EQ(m.SearchRunning, 0);
}

TEST_F(Search, TheIlluminantMethodFindsTheRecipeOfTheStandard) {
    m.SearchMethod = 0;
    LoggingHooks hooks(m);
    ASSERT_TRUE(engine::P0000(hooks));
    engine::R99RPP(m);
    EXPECT_LT(m.ChosenDeltaE, 0.3f);
    EXPECT_LT(m.ChosenDeltaE, startDeltaE);
    for (int s = 1; s <= 3; ++s) {
        const double wanted = 1.1 * dyedRecipe()[size_t(s - 1)].amount;
        EXPECT_NEAR(m.CorrectionRecipe[s], wanted, 0.05 * wanted) << dyedRecipe()[size_t(s - 1)].name;
    }
    EXPECT_EQ(hooks.fineSteps.size(), 13u);  // 0.006 halved down to 0.006 / 2^12
    EXPECT_EQ(m.CorrectionStep, 0.01f);       // the window's step is back
    EXPECT_EQ(m.FineSearchRunning, 0);
    EXPECT_EQ(m.DisplayOn, 1);
}

TEST_F(Search, ALockedSlotMovesOnlyByTheCommonStep) {
    m.DyeLocks[2] = 1;
    m.SearchMethod = 1;
    LoggingHooks line(m);
    ASSERT_TRUE(engine::P0000(line));
    EXPECT_EQ(shared().RecipeConcentrations[2], 0.0f);  // the coarse search leaves it alone
    m.SearchMethod = 0;
    LoggingHooks fine(m);
    ASSERT_TRUE(engine::P0000(fine));
    for (int index : fine.presses) EXPECT_TRUE(index != 2 && index != 11) << "pressed " << index;
    EXPECT_TRUE(std::count(fine.presses.begin(), fine.presses.end(), 24) > 0);
}

TEST_F(Search, AStopEndsTheCoarseStageAndNoFineSearchFollows) {
    m.SearchMethod = 0;
    m.CorrectionStep = 0.1f;
    LoggingHooks hooks(m);
    hooks.stopWhen = [](LoggingHooks& h) { return h.coarseSteps.size() == 3; };
    ASSERT_TRUE(engine::P0000(hooks));
    EXPECT_EQ(hooks.coarseSteps.size(), 3u);
    EXPECT_FALSE(hooks.fineSeen);
    EXPECT_TRUE(hooks.fineSteps.empty());
    EXPECT_EQ(m.CorrectionStep, 0.1f);
    EXPECT_EQ(m.SearchRunning, 0);
    EXPECT_EQ(m.DisplayOn, 1);
}

TEST_F(Search, AStopArrivingAsTheCoarseSearchEndsIsNotDropped) {
    // The pumps of a whole coarse search: those before the fine search shows its first step.
    m.SearchMethod = 0;
    LoggingHooks count(m);
    int coarsePumps = -1;
    count.stopWhen = [&](LoggingHooks& h) {
        if (coarsePumps < 0 && h.fineSteps.size() == 1) coarsePumps = h.pumps - 1;
        return false;
    };
    ASSERT_TRUE(engine::P0000(count));
    ASSERT_GT(coarsePumps, 0);
    // The same search with a stop (a click on the plot, or an END or confirm deferred until
    // the search ends) arriving at the coarse search's very last pump, after its last pass.
    LoggingHooks hooks(m);
    hooks.stopWhen = [&](LoggingHooks& h) { return h.pumps == coarsePumps; };
    ASSERT_TRUE(engine::P0000(hooks));
    EXPECT_EQ(hooks.coarseSteps.size(), 18u);  // the coarse search had ended
    EXPECT_TRUE(hooks.fineSteps.empty());
    EXPECT_FALSE(hooks.fineSeen);
    EXPECT_EQ(m.SearchRunning, 0);
    EXPECT_EQ(m.DisplayOn, 1);
}

TEST_F(Search, AStopEndsTheFineSearchAfterItsCurrentRefinement) {
    m.SearchMethod = 0;
    m.CorrectionStep = 0.1f;
    LoggingHooks hooks(m);
    hooks.stopWhen = [](LoggingHooks& h) { return h.fineSteps.size() == 2; };
    ASSERT_TRUE(engine::P0000(hooks));
    EXPECT_EQ(hooks.fineSteps.size(), 2u);
    EXPECT_EQ(m.CorrectionStep, 0.1f);
    EXPECT_EQ(m.FineSearchRunning, 0);
}

TEST_F(Search, AClampedMinusEndsAtTheBestPoint) {
    // A trace of a dye on a standard without it: the best correction takes it all out, which
    // "-" reaches only by its clamp at minus the used amount. Undoing the last press by "+"
    // would land one step above it.
    const std::vector<Slot> trace = {{"Black B", 0.004f}};
    handOver(trace, dyeing({}, 1.0), dyeing(trace, 1.0));
    engine::prepareCurves(m);
    engine::P1111(m, shared().DyedConcentrations, false);
    ASSERT_GT(shared().RecipeLevelConcentrations[1], 0);
    shared().RecipeConcentrations[1] = 0;
    LoggingHooks hooks(m);
    engine::evaluateCorrections(m);
    const float start = m.ChosenDeltaE;
    EXPECT_GT(start, 0.1f);
    engine::pp0000(hooks);
    EXPECT_EQ(shared().RecipeConcentrations[1], -0.004f);
    EXPECT_LT(m.ChosenDeltaE, 0.01f);
    // The clamp was met: "-" presses were made beyond it.
    EXPECT_TRUE(std::count(hooks.presses.begin(), hooks.presses.end(), 27) >= 2);
    // The figures belong to the corrections left.
    const float left = m.ChosenDeltaE;
    engine::evaluateCorrections(m);
    EXPECT_EQ(m.ChosenDeltaE, left);
}

TEST_F(Search, TheTableCacheGivesTheSameCorrections) {
    m.SearchMethod = 0;
    m.UseTableCache = false;
    LoggingHooks plain(m);
    ASSERT_TRUE(engine::P0000(plain));
    std::array<float, 10> uncached{};
    for (int s = 1; s <= 9; ++s) uncached[size_t(s)] = shared().RecipeConcentrations[s];
    const float deltaE = m.ChosenDeltaE;
    const auto sixDeltaE = m.SixDeltaE;
    const int64_t plainLoads = m.TableLoads;

    m.UseTableCache = true;
    m.TableLoads = 0;
    LoggingHooks cached(m);
    ASSERT_TRUE(engine::P0000(cached));
    for (int s = 1; s <= 9; ++s) EXPECT_EQ(shared().RecipeConcentrations[s], uncached[size_t(s)]) << "slot " << s;
    EXPECT_EQ(m.ChosenDeltaE, deltaE);
    EXPECT_EQ(m.SixDeltaE, sixDeltaE);  // every illuminant's white from its own tables
    EXPECT_EQ(cached.presses, plain.presses);
    EXPECT_LT(m.TableLoads, plainLoads / 100);
    std::printf("table loads per search: %lld without the cache, %lld with it\n", (long long)plainLoads,
                (long long)m.TableLoads);
}

// The six illuminants' tables a search kept serve the next search while the table file is the
// one they came from: the corrections and every figure stay those of a search that loads the
// tables afresh. When another program rewrites the file, the next search loads them anew and
// follows the new tables.
TEST_F(Search, KeptIlluminantTablesServeTheNextSearchUntilTheTableFileChanges) {
    namespace fs = std::filesystem;
    const fs::path path = colour::weightingTablePath();
    // A file changed within the last two seconds is never kept: its changes are dated back.
    auto settle = [&](int secondsAgo) {
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
    };
    // The same table with illuminant A's power 3 % higher below 550 nm, as another program
    // might write it.
    const std::vector<uint8_t> original = testing::readBytes(path);
    auto& c = colour::colorimetry();
    c.CurrentIlluminant = colour::IlluminantA;
    ASSERT_TRUE(colour::loadWeightingTables());
    for (int i = 1; i <= 16; ++i) c.IlluminantPower.Values[i] *= 1.03f;
    int32_t record = 6 + colour::IlluminantA;
    ASSERT_TRUE(colour::WeightingTableFile(colour::WeightingWrite, record));
    const std::vector<uint8_t> changed = testing::readBytes(path);
    ASSERT_NE(changed, original);
    testing::writeBytes(path, original);
    settle(10);
    ASSERT_TRUE(testing::useD65TenDegree());

    struct Outcome {
        std::array<float, 10> corrections{};
        float chosen = 0, strength = 0;
        platform::Bounded<float, 1, 6> six;
        std::vector<int> presses;
        int64_t loads = 0;
    };
    auto run = [&](bool cache) {
        m.UseTableCache = cache;
        m.TableLoads = 0;
        m.SearchMethod = 0;
        m.CorrectionIlluminant = colour::IlluminantA;
        LoggingHooks hooks(m);
        EXPECT_TRUE(engine::P0000(hooks));
        Outcome o;
        for (int s = 1; s <= 9; ++s) o.corrections[size_t(s)] = shared().RecipeConcentrations[s];
        o.chosen = m.ChosenDeltaE, o.strength = m.PredictedStrength, o.six = m.SixDeltaE;
        o.presses = hooks.presses;
        o.loads = m.TableLoads;
        return o;
    };
    auto expectSame = [](const Outcome& a, const Outcome& b, const char* what) {
        EXPECT_EQ(a.corrections, b.corrections) << what;
        EXPECT_EQ(a.chosen, b.chosen) << what;
        EXPECT_EQ(a.strength, b.strength) << what;
        EXPECT_EQ(a.six, b.six) << what;
        EXPECT_EQ(a.presses, b.presses) << what;
    };
    const Outcome fresh = run(false);
    const Outcome first = run(true), second = run(true);
    EXPECT_EQ(first.loads, 6);   // one load per illuminant
    EXPECT_EQ(second.loads, 0);  // the kept ones
    expectSame(first, fresh, "first search");
    expectSame(second, fresh, "second search");

    testing::writeBytes(path, changed);
    settle(5);
    const Outcome afterChange = run(true);
    const Outcome freshAfterChange = run(false);
    EXPECT_EQ(afterChange.loads, 6);
    expectSame(afterChange, freshAfterChange, "after the change");
    EXPECT_NE(afterChange.six[2], fresh.six[2]);  // illuminant A's difference follows the file
    m.UseTableCache = true;
}

// The lean evaluation forms the standard's side of the predicted strength once: it is formed
// again when the K/S weights change, so the strength stays that of the full routine.
TEST_F(Search, TheLeanStrengthFollowsChangedKsWeights) {
    m.DisplayOn = 0;
    m.CorrectionIlluminant = colour::IlluminantD65;
    engine::fillIlluminantTables(m);
    shared().RecipeConcentrations[1] = 0.05f;
    auto strengthNow = [&] {
        engine::evaluateCorrections(m);
        float full = -1;
        EXPECT_TRUE(engine::predictedStrength(shared().StandardReflectance, m.PredictedReflectance, full));
        EXPECT_EQ(m.PredictedStrength, full);
        return m.PredictedStrength;
    };
    const float before = strengthNow();
    auto& weights = shared().KsWeights;
    const auto kept = weights;
    for (int i = 1; i <= 10; ++i) weights[i] *= 2.0f;  // more weight on the blue end
    const float after = strengthNow();
    EXPECT_NE(after, before);
    weights = kept;
    EXPECT_EQ(strengthNow(), before);
    engine::dropIlluminantTables(m);
    m.DisplayOn = 1;
}

// A fast search (no displays while it runs) forms only the figures it compares, under the
// chosen illuminant; it must press the same buttons and end with the same corrections and
// every figure as a search forming all of them at every evaluation.
TEST_F(Search, TheLeanFastEvaluationGivesTheSameSearch) {
    struct Figures {
        std::array<float, 10> corrections{};
        float line, strength, chosen, chromatic, lightness, dL, da, db;
        platform::Bounded<float, 1, 6> six;
        platform::Bounded<float, 1, 40> compare;
        std::vector<int> presses;
    };
    auto run = [&](bool lean, int16_t illuminant) {
        m.FastMode = 1;
        m.SearchMethod = 0;
        m.CorrectionIlluminant = illuminant;
        m.LeanSearchEvaluation = lean;
        LoggingHooks hooks(m);
        EXPECT_TRUE(engine::P0000(hooks));
        Figures f{};
        for (int s = 1; s <= 9; ++s) f.corrections[size_t(s)] = shared().RecipeConcentrations[s];
        f.line = m.LineDifference, f.strength = m.PredictedStrength, f.chosen = m.ChosenDeltaE;
        f.chromatic = m.ChromaticDifference, f.lightness = m.LightnessDifference;
        f.dL = m.DeltaL, f.da = m.DeltaA, f.db = m.DeltaB;
        f.six = m.SixDeltaE;
        f.compare = engine::sampleEvaluation().CompareVector;
        f.presses = hooks.presses;
        return f;
    };
    for (int16_t illuminant : {colour::IlluminantD65, colour::IlluminantA, colour::IlluminantTL84}) {
        const Figures full = run(false, illuminant);
        const Figures lean = run(true, illuminant);
        EXPECT_FALSE(full.presses.empty()) << illuminant;
        EXPECT_EQ(lean.presses, full.presses) << illuminant;
        EXPECT_EQ(lean.corrections, full.corrections) << illuminant;
        EXPECT_EQ(lean.line, full.line) << illuminant;
        EXPECT_EQ(lean.strength, full.strength) << illuminant;
        EXPECT_EQ(lean.chosen, full.chosen) << illuminant;
        EXPECT_EQ(lean.chromatic, full.chromatic) << illuminant;
        EXPECT_EQ(lean.lightness, full.lightness) << illuminant;
        EXPECT_EQ(lean.dL, full.dL) << illuminant;
        EXPECT_EQ(lean.da, full.da) << illuminant;
        EXPECT_EQ(lean.db, full.db) << illuminant;
        EXPECT_EQ(lean.six, full.six) << illuminant;
        EXPECT_EQ(lean.compare, full.compare) << illuminant;
    }
    m.LeanSearchEvaluation = true;
    m.FastMode = 0;
}

// The displayed evaluation a search ends with takes the metamerism index's tables (D65 and A,
// 10 degrees) from the search's kept ones: the index, and the setting left in force, are
// those of the routine that loads them. Under the 2-degree observer the kept tables are not
// the index's, and it loads them.
TEST_F(Search, TheMetamerismIndexFromTheKeptTablesIsTheLoadedOnes) {
    struct Shown {
        float index = 0;
        int16_t illuminant = 0, observer = 0;
        float whiteX = 0, whiteZ = 0;
        colour::WeightingRecord x, power;
        bool loaded = false;
        bool fileLoadsInEvaluation = false;
    };
    auto& c = colour::colorimetry();
    auto displayed = [&](bool kept, int16_t observer) {
        c.CurrentObserver = observer;
        c.CurrentIlluminant = colour::IlluminantD65;
        EXPECT_TRUE(colour::loadWeightingTables());
        m.UseTableCache = kept;
        m.DisplayOn = 1;
        m.MetamerismIndexValue = -1;
        engine::fillIlluminantTables(m);
        EXPECT_EQ(m.Tables.filled, kept);
        shared().RecipeConcentrations[1] = 0.04f;
        shared().RecipeConcentrations[2] = -0.01f;
        const uint64_t lastLoad = c.LastLoad.generation;
        engine::evaluateCorrections(m);
        engine::dropIlluminantTables(m);
        return Shown{m.MetamerismIndexValue, c.CurrentIlluminant, c.CurrentObserver, c.WhitePointX,
                     c.WhitePointZ, c.ColourMatchingX, c.IlluminantPower, c.TablesLoaded,
                     c.LastLoad.generation != lastLoad};
    };
    for (const int16_t observer : {colour::Observer10, colour::Observer2}) {
        SCOPED_TRACE(observer);
        const Shown loaded = displayed(false, observer);
        const Shown kept = displayed(true, observer);
        EXPECT_GT(loaded.index, 0.0f);
        EXPECT_EQ(kept.index, loaded.index);
        EXPECT_EQ(kept.illuminant, loaded.illuminant);
        EXPECT_EQ(kept.observer, observer);
        EXPECT_EQ(kept.observer, loaded.observer);
        EXPECT_EQ(kept.whiteX, loaded.whiteX);
        EXPECT_EQ(kept.whiteZ, loaded.whiteZ);
        EXPECT_EQ(kept.x.Values, loaded.x.Values);
        EXPECT_EQ(kept.power.Values, loaded.power.Values);
        EXPECT_EQ(kept.loaded, loaded.loaded);
        EXPECT_TRUE(loaded.fileLoadsInEvaluation);
        // Under 10 degrees the displayed evaluation goes to the table file no more.
        EXPECT_EQ(kept.fileLoadsInEvaluation, observer != colour::Observer10);
    }
    c.CurrentObserver = colour::Observer10;
    m.UseTableCache = true;
}

}  // namespace
}  // namespace tinctor::correction::test
