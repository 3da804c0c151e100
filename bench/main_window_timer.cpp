// What the guidance timer of an idle main window costs: one Timer1 tick on a loaded window
// with both curves, a verdict and a fixed-dye change pending (the most prompts blinking),
// beside the floor of reading the time of day that every tick does. The counter
// "core_percent" is the share of one core that ticks every 10 ms take.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <memory>

#include "engine/working_state.h"
#include "mainwindow/main_window.h"
#include "platform/clock.h"
#include "tests/support/temp_root.h"
#include "ui/windows.h"

namespace {
using namespace tinctor;

QApplication& app() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// The loop's seconds per iteration over the 10 ms interval, in percent of one core.
template <typename Body>
void runAndReportShare(benchmark::State& state, Body body) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) body();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (state.iterations() > 0) state.counters["core_percent"] = 100.0 * seconds / double(state.iterations()) / 0.010;
}

void IdleTick(benchmark::State& state) {
    app();
    tinctor::testing::TempRoot root;
    engine::shared().reset();
    engine::shared().DataRoot = mainwindow::DefaultDataRoot;
    ui::windows().EndProgram = [] {};
    auto w = std::make_unique<mainwindow::MPPPM>();
    w->Show();
    w->Timer1.setInterval(0);
    w->Timer2.setInterval(0);
    auto& s = engine::shared();
    s.StandardReflectance[3] = 40;
    s.BatchReflectance[3] = 30;
    w->VerdictCode = 3;
    w->FixedFlagsChanged = 1;
    runAndReportShare(state, [&] { w->Timer1_Timer(); });
    w.reset();
    ui::windows().reset();
}
BENCHMARK(IdleTick);

void TimeOfDayFloor(benchmark::State& state) {
    runAndReportShare(state, [] { benchmark::DoNotOptimize(platform::clock().secondsSinceMidnight()); });
}
BENCHMARK(TimeOfDayFloor);

}  // namespace
