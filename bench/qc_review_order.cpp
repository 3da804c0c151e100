// The centre order of the quality-control window over a full scratch list (448 batches): the
// slots read in one open, converted and ordered around the automatic centre, beside the same
// work on curves already in memory (the floor: 448 conversions and 448² differences) and
// beside the slots read one open at a time.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "colour/colorimetry.h"
#include "colour/colour_difference.h"
#include "engine/qc_files.h"
#include "engine/qc_review_order.h"
#include "engine/working_state.h"
#include "platform/host_path.h"
#include "tests/support/temp_root.h"
#include "tests/support/weighting_table.h"

namespace {
using namespace tinctor;
using engine::QcBatchRecord;
using engine::ScratchListSlots;

colour::Curve batchCurve(int s) {
    colour::Curve c;
    for (int k = 1; k <= 31; ++k) c[k] = 8.0f + 0.05f * static_cast<float>(s % 37) + (k > 18 ? 40.0f + 0.1f * static_cast<float>(s % 11) : 0);
    return c;
}

struct FullList {
    tinctor::testing::TempRoot root;
    bool ready = false;
    FullList() {
        engine::shared().DataRoot = "D:\\ZQ18VRL";
        platform::makeFolders("D:\\ZQ18VRL\\QC");
        if (!tinctor::testing::installWeightingTable()) return;
        colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
        colour::colorimetry().CurrentObserver = colour::Observer10;
        colour::loadWeightingTables();
        std::vector<QcBatchRecord> list(ScratchListSlots);
        for (int s = 1; s <= ScratchListSlots; ++s) engine::storeReflectance(list[static_cast<std::size_t>(s - 1)].Curve, batchCurve(s));
        ready = engine::writeScratchSlots(1, list);
    }
};

engine::QcReviewOrder centreOrder(const std::vector<engine::QcListedBatch>& batches) {
    bool named = false;
    const int c = engine::centreOf(batches, 0, named);
    return engine::orderFrom(batches, batches[static_cast<std::size_t>(c)].L, batches[static_cast<std::size_t>(c)].a,
                             batches[static_cast<std::size_t>(c)].b);
}

void CentreOrder448OneOpen(benchmark::State& state) {
    FullList list;
    if (!list.ready) return state.SkipWithError("no weighting table");
    auto slots = std::make_unique<engine::ScratchList>();
    for (auto _ : state) {
        engine::readScratchList(*slots);
        const auto order = centreOrder(engine::collectListedBatches(*slots));
        benchmark::DoNotOptimize(order.batchSlots.data());
    }
}
BENCHMARK(CentreOrder448OneOpen)->Unit(benchmark::kMicrosecond);

// One open per slot, as the access routine reads a single slot.
void CentreOrder448OpenPerSlot(benchmark::State& state) {
    FullList list;
    if (!list.ready) return state.SkipWithError("no weighting table");
    auto slots = std::make_unique<engine::ScratchList>();
    for (auto _ : state) {
        for (int32_t s = 1; s <= ScratchListSlots; ++s) {
            int32_t record = s;
            engine::AccessQcBatchCurve(1, record, 0);
            (*slots)[s] = engine::qcFiles().QcBatchBuffer;
        }
        const auto order = centreOrder(engine::collectListedBatches(*slots));
        benchmark::DoNotOptimize(order.batchSlots.data());
    }
}
BENCHMARK(CentreOrder448OpenPerSlot)->Unit(benchmark::kMicrosecond);

// The floor: the curves in memory, 448 conversions, 448² CIE 1976 differences for the
// centre and 448 for the order.
void CentreOrder448InMemory(benchmark::State& state) {
    FullList list;
    if (!list.ready) return state.SkipWithError("no weighting table");
    std::vector<colour::Curve> curves;
    for (int s = 1; s <= ScratchListSlots; ++s) curves.push_back(batchCurve(s));
    std::vector<float> L(curves.size()), a(curves.size()), b(curves.size()), d(curves.size());
    for (auto _ : state) {
        for (std::size_t k = 0; k < curves.size(); ++k) {
            float X, Y, Z, C, h;
            colour::ReflectanceToLab(curves[k], X, Y, Z, L[k], a[k], b[k], C, h);
        }
        std::size_t centre = 0;
        float best = 90000;
        for (std::size_t k = 0; k < curves.size(); ++k) {
            float sum = 0;
            for (std::size_t j = 0; j < curves.size(); ++j) {
                float dL, da, db, C1, C2, h1, h2, dC, dH, dE;
                colour::LabDifference(L[k], a[k], b[k], L[j], a[j], b[j], dL, da, db, C1, C2, h1, h2, dC, dH, dE);
                sum += dE;
            }
            if (sum < best) best = sum, centre = k;
        }
        for (std::size_t k = 0; k < curves.size(); ++k) {
            float dL, da, db, C1, C2, h1, h2, dC, dH;
            colour::LabDifference(L[centre], a[centre], b[centre], L[k], a[k], b[k], dL, da, db, C1, C2, h1, h2, dC, dH, d[k]);
        }
        benchmark::DoNotOptimize(d.data());
    }
}
BENCHMARK(CentreOrder448InMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
