#pragma once
// The stand-in measuring program of tools/ where the windows start it, and its queue of
// "measurements" (reflectance text files, taken oldest first), for the end-to-end tests.
#include <gtest/gtest.h>

#include <signal.h>

#include <QApplication>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "colour/curve.h"
#include "colour/measurement_exchange.h"
#include "platform/process.h"
#include "tests/support/program_file.h"
#include "tests/support/qt_app.h"

namespace tinctor::testing {

// Copies the built stand-in to where the measuring windows start it and points its queue at
// <root>/queue. Returns the queue folder; an empty path (and a test failure) when the program
// is not built or the build folder is not named.
inline std::filesystem::path installMeasuringStandin(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    const char* build = std::getenv("TINCTOR_BUILD_DIR");
    if (!build) {
        ADD_FAILURE() << "TINCTOR_BUILD_DIR names the build folder";
        return {};
    }
    const fs::path built = fs::path(build) / "tools" / "measuring_standin";
    if (!fs::exists(built)) {
        ADD_FAILURE() << built << " is not built";
        return {};
    }
    installProgramFile(built, colour::measuringProgramPath());
    const fs::path queue = root / "queue";
    fs::create_directories(queue);
    ::setenv("TINCTOR_MEASURE_QUEUE", queue.c_str(), 1);
    return queue;
}

// Puts one "measurement" into the queue as the file m<number>.txt, in the "STD_R=" form.
inline void queueReflectance(const std::filesystem::path& queue, int number, const colour::Curve& curve) {
    std::ostringstream text;
    text << "STD_R=";
    for (int i = 1; i <= 31; ++i) {
        char value[32];
        std::snprintf(value, sizeof value, "%.2f,", curve[i]);
        text << value;
    }
    text << "\r\n";
    std::ofstream(queue / ("m" + std::to_string(number) + ".txt")) << text.str();
}

// Ends the stand-ins a test started (only those) and clears the settings it was given.
inline void endMeasuringStandins(const std::vector<int>& started) {
    for (int pid : started)
        if (pid > 0 && platform::isRunning(pid)) ::kill(pid, SIGKILL);
    for (const char* name : {"TINCTOR_MEASURE_QUEUE", "TINCTOR_MEASURE_SLOW_MS", "TINCTOR_MEASURE_RECORDS",
                             "TINCTOR_MEASURE_SILENT"})
        ::unsetenv(name);
}

// Lets the window's timer poll until the request is no longer waiting (at most 25 s).
template <typename Request>
void awaitMeasurement(const Request& request) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(25);
    while (request.waiting() && std::chrono::steady_clock::now() < end) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    QApplication::processEvents();
}

// The stand-in side of one measuring-window test: its queue, the curves queued and the
// programs the test started. A fixture derives from it beside its own base, installs in SetUp
// and ends in TearDown.
struct StandinSession {
    std::filesystem::path queue;
    int queued = 0;
    std::vector<int> started;

    // The stand-in where the windows start it, with its queue folder under `root`.
    void installStandin(const std::filesystem::path& root) {
        queue = installMeasuringStandin(root);
        ASSERT_FALSE(queue.empty());
    }
    // A "measurement" for the stand-in: the curve as reflectance text, oldest first. Without a
    // queue (the stand-in not installed) nothing is written: not into the working folder.
    void queueMeasurement(const colour::Curve& curve) {
        if (queue.empty()) {
            ADD_FAILURE() << "the stand-in measuring program is not installed";
            return;
        }
        queueReflectance(queue, ++queued, curve);
    }
    // Clicks a window's measure button and lets the window's timer poll until its request ends.
    template <typename Request>
    void measureWith(QWidget& button, const std::unique_ptr<Request>& request) {
        click(&button);
        ASSERT_TRUE(request);
        started.push_back(request->programId());
        awaitMeasurement(*request);
        ASSERT_FALSE(request->waiting());
    }
    // Ends the stand-ins this test started (only those) and clears their settings.
    void endStandins() { endMeasuringStandins(started); }
};

}  // namespace tinctor::testing
