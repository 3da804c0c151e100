#pragma once
// The event pump the program sets for every search: the window layer's throttled doEvents
// (events pass at most every 10 ms) on an application without windows. The benchmarks that
// include this are linked with the window layer (TINCTOR_BENCH_EVENTS).
#include <QApplication>

#include "engine/state/search_control.h"
#include "ui/timer.h"

namespace tinctor::bench {

inline void pumpAsTheProgramDoes() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);  // lives to the end of the run
    (void)app;
    engine::searchControl().PumpEvents = [] { ui::doEvents(); };
}

}  // namespace tinctor::bench
