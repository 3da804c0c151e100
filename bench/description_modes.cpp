// The colour description workbench's illuminant display mode ("光源") on a nine-dye recipe of
// the demo material, beside its floor: the same work called bare (the three-dye ranking and
// solves, the rows' strengths from the dye database, the engine's correction search by colour
// difference and the differences under six illuminants, the description of both recipes, the
// display colours and the eight bracketing solves), without the window's captions, drawings
// and event pumps.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <fstream>
#include <sstream>

#include "colour/colorimetry.h"
#include "colour/colour_difference.h"
#include "engine/recipes/colour_difference_correction.h"
#include "engine/huecircle/dch_display_colour.h"
#include "engine/recipes/sample_evaluation.h"
#include "engine/huecircle/recipe_description.h"
#include "engine/state/search_control.h"
#include "engine/state/working_state.h"
#include "huecircle/bracketing_trials.h"
#include "huecircle/description_window.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "tests/support/weighting_table.h"
#include "tools/lib/demo_material.h"

namespace {

using namespace tinctor;

const char* const Dyes[9] = {"Lemon Yellow 4G", "Golden Yellow GR", "Orange 3R",   "Scarlet 2G", "Rubine 5B",
                              "Royal Blue R",    "Turquoise G",      "Brown GR",    "Navy R"};
const float Amounts[9] = {0.3f, 0.2f, 0.15f, 0.1f, 0.08f, 0.12f, 0.05f, 0.2f, 0.1f};

// A data root with the demo material and the weighting table, a standard and the recipe.
bool prepare() {
    static const bool ready = [] {
        char folder[] = "/tmp/tinctor-bench-XXXXXX";
        if (!::mkdtemp(folder)) return false;
        ::setenv("TINCTOR_ROOT", folder, 1);
        auto& s = engine::shared();
        s.DataRoot = "D:\\ZQ18VRL";
        s.CurrentMaterial = 1;
        s.SubstrateRecord = 1;
        std::ifstream in(tools::demoMaterialSource(tinctor::testing::sourceDataDir()));
        std::stringstream text;
        text << in.rdbuf();
        const tools::DemoMaterial demo = tools::parseDemoMaterial(text.str());
        if (!tools::isUsable(demo) || tools::writeDemoMaterial(demo, 1) == tools::InstallResult::Failed) return false;
        if (!tinctor::testing::installWeightingTable()) return false;
        colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
        colour::colorimetry().CurrentObserver = colour::Observer10;
        colour::loadWeightingTables();
        // A standard of one dye and a dyeing of it 15 % weak.
        for (const tools::DemoDye& d : demo.dyes)
            if (d.name == "Golden Yellow GR") {
                s.StandardReflectance = tools::demoLevelCurve(demo, d, 1.0f);
                s.BatchReflectance = tools::demoLevelCurve(demo, d, 0.85f);
            }
        for (int r = 1; r <= 9; ++r) {
            s.RecipeDyeNames[r] = Dyes[r - 1];
            s.RecipeConcentrations[r] = s.BaseRecipeAmounts[r] = Amounts[r - 1];
            s.RecipeLevelConcentrations[r] = 1;
        }
        s.DescriptionMode = 1;
        return true;
    }();
    return ready;
}

void IlluminantMode(benchmark::State& state) {
    tinctor::testing::qtApp();
    if (!prepare()) return state.SkipWithError("no demo material or weighting table");
    huecircle::DCH3131 w;
    w.Show();
    for (auto _ : state) w.Label2_Click(65);
    state.counters["rows"] = 9;
    state.counters["colours"] = static_cast<double>(engine::searchControl().LastCounts.colourEvaluations);
}
BENCHMARK(IlluminantMode)->Unit(benchmark::kMicrosecond);

void IlluminantModeFloor(benchmark::State& state) {
    tinctor::testing::qtApp();
    if (!prepare()) return state.SkipWithError("no demo material or weighting table");
    auto& s = engine::shared();
    colour::DiagramGeometry g;
    g[0] = g[1] = 4028, g[2] = 3624.75f;
    platform::Bounded<std::string, 1, 9> codes;
    engine::DescriptionAmounts used;
    for (int r = 1; r <= 9; ++r) codes[r] = Dyes[r - 1], used[r] = Amounts[r - 1];
    for (auto _ : state) {
        engine::RowYrbTable table;
        for (int r = 1; r <= 9; ++r) s.RecipeConcentrations[r] = Amounts[r - 1];
        benchmark::DoNotOptimize(engine::rankTriads());
        // The correction page: the engine's search by colour difference and the differences
        // under six illuminants.
        float objective = 0, M = 1, mi = 0;
        engine::RowAmounts corrections;
        int16_t mode = 1;
        engine::CorrectRecipeByColourDifference(objective, corrections, M, mode);
        state.counters["colours"] = static_cast<double>(engine::searchControl().LastCounts.colourEvaluations);
        colour::MetamerismIndex(s.StandardReflectance, s.BatchReflectance, mi);
        auto& c = colour::colorimetry();
        const int16_t saved = c.CurrentIlluminant;
        for (int16_t illuminant : {6, 1, 10, 9, 8, 3}) {
            c.CurrentIlluminant = illuminant;
            float Xs, Ys, Zs, Xb, Yb, Zb, cc, lc;
            engine::CompareStandardSample(s.StandardReflectance, s.MixtureKs, Xs, Ys, Zs, Xb, Yb, Zb, cc, lc);
        }
        c.CurrentIlluminant = saved;
        colour::loadWeightingTables();
        engine::strengthsFromDyeDatabase(codes, used, table);
        const engine::Description d = engine::describeRecipes(table, used, used, g);
        int16_t red = 0, green = 0, blue = 0, text = 0;
        engine::DchToRgb(d.used.D, d.used.C, d.used.H, red, green, blue, text);
        engine::DchToRgb(d.adjusted.D, d.adjusted.C, d.adjusted.H, red, green, blue, text);
        const auto points = huecircle::bracketPoints(g, d.adjusted, huecircle::bracketSteps(d.adjusted, 0.5f));
        for (const engine::DchPoint& p : points) {
            engine::DescriptionAmounts out;
            benchmark::DoNotOptimize(
                engine::solveForPoint(table, p, engine::Triad{}, used, s.RecipeLevelConcentrations, out));
        }
    }
}
BENCHMARK(IlluminantModeFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
// The mode's pieces one by one: 0 the triad ranking and strengths (PRINT1), 1 a description
// with its diagram redrawn (M111M), 2 the bracketing trials, 3 an idle event pump, 4 the
// dye cells.
void Piece(benchmark::State& state) {
    tinctor::testing::qtApp();
    if (!prepare()) return state.SkipWithError("no demo material or weighting table");
    tinctor::huecircle::DCH3131 w;
    w.Show();
    for (auto _ : state) {
        switch (state.range(0)) {
            case 0: w.PRINT1(); break;
            case 1: w.M111M(); break;
            case 2: w.M4444M(w.AdjustedPoint.D, w.AdjustedPoint.C, w.AdjustedPoint.H); break;
            case 3: QApplication::processEvents(); break;
            case 4: w.P7P7AA(); break;
        }
    }
}
BENCHMARK(Piece)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
}  // namespace
