// One VRL calculation of the main window beside the engine work inside it: a prediction of
// nine demo dyes for a standard, and a correction of a nine-dye dyeing at 80 % strength. The
// window's share is the evaluation panel, the three-dye solve, the recipe line and the cells;
// the floor is the engine's BuildKsMatrix and PredictRecipe as the window calls them on the
// same input, so the ratio of the two reads off one run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "colour/colorimetry.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/ks_model.h"
#include "engine/recipes/named_dye_set_solver.h"
#include "engine/recipes/recipe_prediction.h"
#include "engine/state/search_control.h"
#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "tools/lib/demo_material.h"
#include "tools/lib/cie_tables.h"
#include "tools/lib/weighting_table_builder.h"
#include "ui/windows.h"

namespace {
using namespace tinctor;
using colour::Curve;

const char* const nineDyes[9] = {"Golden Yellow GR", "Red 3B",   "Blue BR",   "Orange 3R", "Violet B",
                                 "Turquoise G",      "Rubine 5B", "Brown GR", "Navy R"};

struct Bench {
    std::unique_ptr<tinctor::testing::TempRoot> root;
    std::unique_ptr<mainwindow::MPPPM> window;
    Curve standard, dyed;
    bool ready = false;
};

Bench& benchState() {
    static Bench b;
    return b;
}

Bench& bench() {
    Bench& b = benchState();
    if (b.root) return b;
    b.root = std::make_unique<tinctor::testing::TempRoot>();
    tinctor::testing::qtApp();
    std::string error;
    const auto table = tools::weightingTableImage(tools::colordFolder(), error);
    if (table.empty()) return b;
    std::filesystem::create_directories(colour::weightingTablePath().parent_path());
    tinctor::testing::writeBytes(colour::weightingTablePath(), table);
    auto& s = engine::shared();
    s.DataRoot = mainwindow::DefaultDataRoot;
    std::ifstream in(tools::demoMaterialSource(tinctor::testing::sourceDataDir()));
    std::stringstream text;
    text << in.rdbuf();
    tools::writeDemoMaterial(tools::parseDemoMaterial(text.str()), 1);
    ui::windows().EndProgram = [] {};
    b.window = std::make_unique<mainwindow::MPPPM>();
    b.window->Show();
    b.window->Timer1.setInterval(0);
    b.window->WindowReady = 1;
    // The dye files and the weighting table are settled before the runs, as a user's are long
    // before a calculation: the table is kept only once its last change is two seconds old.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));

    // A standard of five of the nine dyes, and a dyeing of it at 80 % strength.
    s.CurrentMaterial = 1;
    for (int r = 1; r <= 9; ++r) {
        s.RecipeDyeNames[r] = nineDyes[r - 1];
        s.RecipeConcentrations[r] = 0.5f;
    }
    for (int i = 1; i <= 31; ++i) s.StandardReflectance[i] = 50;
    engine::BuildKsMatrix();
    const float amounts[9] = {0.6f, 0.2f, 0.15f, 0, 0, 0.1f, 0, 0.3f, 0};
    Curve ks, dyedKs;
    for (int i = 1; i <= 31; ++i) {
        ks[i] = dyedKs[i] = s.SubstrateKs[i];
        for (int r = 1; r <= 9; ++r) {
            ks[i] += amounts[r - 1] / 0.5f * s.UnitKsMatrix[31 * r + i];
            dyedKs[i] += 0.8f * amounts[r - 1] / 0.5f * s.UnitKsMatrix[31 * r + i];
        }
    }
    engine::predictedReflectance(ks, b.standard);
    engine::predictedReflectance(dyedKs, b.dyed);
    b.ready = true;
    return b;
}

// The window's screen for one case: the standard (and the dyeing) in the rows, nine codes,
// and for the correction the dyed amounts typed.
void setScreen(Bench& b, bool correction) {
    auto& w = *b.window;
    auto& s = engine::shared();
    s.StandardReflectance = b.standard;
    s.BatchReflectance = correction ? b.dyed : Curve{};
    w.WorkingMode = correction ? 1 : 0;
    for (int r = 1; r <= 9; ++r) {
        w.Text1[6 + r].setText(QString::fromLatin1(nineDyes[r - 1]));
        w.Text1[15 + r].setText(correction ? QStringLiteral("0.2") : QString());
    }
    w.PRINT31();  // the rows show the curves
}

// The evaluations of the last search, so that a reader sees both sides search alike.
void countEvaluations(benchmark::State& state) {
    state.counters["shape"] = static_cast<double>(engine::searchControl().LastCounts.shapeEvaluations);
    state.counters["colour"] = static_cast<double>(engine::searchControl().LastCounts.colourEvaluations);
}

void Window(benchmark::State& state, bool correction) {
    Bench& b = bench();
    if (!b.ready) {
        state.SkipWithError("no CIE tables");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        setScreen(b, correction);
        state.ResumeTiming();
        b.window->Command1_Click(17);
    }
    countEvaluations(state);
}

// The engine calls the window's calculation makes, on the same input: the dye rows loaded
// (BuildKsMatrix) and the search. A prediction without a dyed sample is searched in addition
// mode for the standard's K/S less the substrate (the window keeps no row fixed here); a
// correction searches the additions for the dyed sample.
void EngineFloor(benchmark::State& state, bool correction) {
    Bench& b = bench();
    if (!b.ready) {
        state.SkipWithError("no CIE tables");
        return;
    }
    auto& s = engine::shared();
    for (auto _ : state) {
        state.PauseTiming();
        s.StandardReflectance = b.standard;
        s.BatchReflectance = correction ? b.dyed : Curve{};
        s.AdditionMode = 0;
        for (int r = 1; r <= 9; ++r) {
            s.RecipeDyeNames[r] = nineDyes[r - 1];
            s.RecipeConcentrations[r] = correction ? 0.2f : 0.0f;
            s.FixedDyeFlags[r] = 0;
        }
        state.ResumeTiming();
        engine::BuildKsMatrix();
        if (!correction) {
            engine::ReflectanceToKs(s.StandardReflectance, s.StandardKs);
            for (int i = 1; i <= 31; ++i) s.StandardKs[i] -= s.SubstrateKs[i];
            s.AdditionMode = 1;
        }
        engine::PredictRecipe();
        s.AdditionMode = 0;
        benchmark::DoNotOptimize(s.RecipeConcentrations);
    }
    countEvaluations(state);
}

BENCHMARK_CAPTURE(Window, Prediction9, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EngineFloor, Prediction9, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Window, Correction9, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EngineFloor, Correction9, true)->Unit(benchmark::kMillisecond);

}  // namespace

// The window and its data root are let go before the program's static objects end: the window
// must not outlive Qt's globals.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Bench& b = benchState();
    b.window.reset();
    ui::windows().reset();
    b.root.reset();
    return 0;
}
