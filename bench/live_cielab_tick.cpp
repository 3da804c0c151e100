// What the live CIELAB window costs while it only waits: one tick within the second after a
// refresh, beside the floor of reading the time of day that every tick does. The counter
// "core_percent" is the share of one core that ticks every 50 ms take.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>

#include "engine/working_state.h"
#include "platform/clock.h"
#include "qc/index_windows_registration.h"
#include "qc/live_cielab_window.h"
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

template <typename Body>
void runAndReportShare(benchmark::State& state, Body body) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) body();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (state.iterations() > 0) state.counters["core_percent"] = 100.0 * seconds / double(state.iterations()) / 0.050;
}

void LiveIdleTick(benchmark::State& state) {
    app();
    tinctor::testing::TempRoot root;
    engine::shared().reset();
    engine::shared().LabWindowSize = 4700;
    qc::LABQC* w = qc::liveCielabWindow();
    w->Show();
    w->Timer1.setInterval(0);
    // Both curves present, as in use: a tick decides within the second and does nothing.
    engine::shared().StandardReflectance[3] = 40;
    engine::shared().BatchReflectance[3] = 30;
    w->LastRefresh = platform::clock().secondsSinceMidnight();
    runAndReportShare(state, [&] { w->Timer1_Timer(); });
    engine::shared().LabWindowSize = 0;
    qc::releaseIndexWindows();
    ui::windows().reset();
}
BENCHMARK(LiveIdleTick);

void TimeOfDayFloor(benchmark::State& state) {
    runAndReportShare(state, [] { benchmark::DoNotOptimize(platform::clock().secondsSinceMidnight()); });
}
BENCHMARK(TimeOfDayFloor);

}  // namespace
