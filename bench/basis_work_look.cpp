// The basis-curve window's look at its unfiled work, which the guard takes after every use of a
// control: what the four blocks' sets hold on file (workOnFile(), 372 items) read through the
// kept image of the basis-curve file, beside its floor that reads the file afresh at every look
// (the kept image switched off: one open and read of the whole file, the same items built); and
// the guard's own question (holdsUnfiledWork(), the values compared without the items' names)
// beside comparing the two images as the guard did before. The file is settled (written two
// seconds before), as a colourist's is.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

#include "dyedata/basis_curve_window.h"
#include "engine/dyes/basis_curve_files.h"
#include "engine/state/working_state.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "ui/windows.h"

namespace {
using namespace tinctor;

struct Bench {
    std::unique_ptr<tinctor::testing::TempRoot> root;
    dyedata::YRB31* window = nullptr;  // left to the end of the program, after Qt's
};

Bench& bench() {
    static Bench b;
    if (b.root) return b;
    b.root = std::make_unique<tinctor::testing::TempRoot>();
    tinctor::testing::qtApp();
    ui::windows().EndProgram = [] {};
    engine::shared().DataRoot = "D:\\ZQ18VRL";
    auto& buffer = engine::basisCurveFiles().YrbBasisBuffer;
    for (int32_t r = 1; r <= 4; ++r) {
        buffer = engine::YrbBasisRecord{};
        for (int i = 1; i <= 31; ++i) {
            buffer.Yellow[i] = static_cast<float>(r) / 7.0f;
            buffer.Red[i] = 0.25f * static_cast<float>(i % 5);
            buffer.Blue[i] = i > 20 ? 1.5f : 0.0f;
        }
        int32_t n = r;
        engine::YrbTableFile(engine::WriteRecord, n);
    }
    b.window = new dyedata::YRB31();
    b.window->Show();
    // A value typed into the last box of block 4: the window holds unfiled work, as in the
    // sweeps, and the guard compares every value before it finds it.
    b.window->Text1[dyedata::blockBox(4, 2, 31)].setText(QStringLiteral("0.7"));
    b.window->Text1_LostFocus(dyedata::blockBox(4, 2, 31));
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));  // the file settled
    return b;
}

void WorkOnFileKept(benchmark::State& state) {
    Bench& b = bench();
    engine::keptBasisCurveFile().enabled = true;
    for (auto _ : state) benchmark::DoNotOptimize(b.window->workOnFile());
}
BENCHMARK(WorkOnFileKept);

void WorkOnFileRereadFloor(benchmark::State& state) {
    Bench& b = bench();
    engine::keptBasisCurveFile().enabled = false;
    for (auto _ : state) benchmark::DoNotOptimize(b.window->workOnFile());
    engine::keptBasisCurveFile().enabled = true;
}
BENCHMARK(WorkOnFileRereadFloor);

void GuardByValues(benchmark::State& state) {
    Bench& b = bench();
    engine::keptBasisCurveFile().enabled = true;
    for (auto _ : state) benchmark::DoNotOptimize(b.window->holdsUnfiledWork());
}
BENCHMARK(GuardByValues);

void GuardByImages(benchmark::State& state) {
    Bench& b = bench();
    engine::keptBasisCurveFile().enabled = true;
    for (auto _ : state) benchmark::DoNotOptimize(b.window->workToFile() != b.window->workOnFile());
}
BENCHMARK(GuardByImages);

}  // namespace
