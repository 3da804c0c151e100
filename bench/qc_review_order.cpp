// The centre order of the quality-control window over a full scratch list (448 batches): the
// slots read in one open, converted and ordered around the automatic centre, beside the same
// least work that gives the same order (the floor: the same read of the list, 448 conversions
// to L*, a*, b* alone, 448² + 448 ΔE*ab and the same exchange order), and the slots read one
// open at a time (what one open saves; no pair).
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "colour/colorimetry.h"
#include "colour/colour_difference.h"
#include "engine/qc/qc_files.h"
#include "engine/qc/qc_records.h"
#include "engine/qc/qc_review_order.h"
#include "engine/state/working_state.h"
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

// The floor: the same one read of the list (the window must read it), each batch's curve
// decoded and only its L*, a*, b* formed, the 448² ΔE*ab of the centre and the 448 of the
// order, and the same exchange order (equal distances keep the order the path gives them).
void CentreOrder448Floor(benchmark::State& state) {
    FullList list;
    if (!list.ready) return state.SkipWithError("no weighting table");
    auto slots = std::make_unique<engine::ScratchList>();
    std::vector<float> L(ScratchListSlots), a(ScratchListSlots), b(ScratchListSlots), d(ScratchListSlots);
    std::vector<int16_t> order(ScratchListSlots);
    for (auto _ : state) {
        engine::readScratchList(*slots);
        std::size_t n = 0;
        for (int32_t s = 1; s <= ScratchListSlots; ++s) {
            const QcBatchRecord& record = (*slots)[s];
            if (!record.holdsBatch()) continue;
            colour::Curve curve;
            engine::loadReflectance(record.Curve, curve);
            if (!colour::ReflectanceToLabOnly(curve, L[n], a[n], b[n])) L[n] = a[n] = b[n] = 0;
            order[n++] = static_cast<int16_t>(s);
        }
        std::size_t centre = 0;
        float best = 90000;
        for (std::size_t k = 0; k < n; ++k) {
            float sum = 0;
            for (std::size_t j = 0; j < n; ++j) sum += colour::DeltaEab(L[k], a[k], b[k], L[j], a[j], b[j]);
            if (sum < best) best = sum, centre = k;
        }
        for (std::size_t k = 0; k < n; ++k) d[k] = colour::DeltaEab(L[centre], a[centre], b[centre], L[k], a[k], b[k]);
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = i + 1; j < n; ++j)
                if (d[i] > d[j]) {
                    std::swap(d[i], d[j]);
                    std::swap(order[i], order[j]);
                }
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(CentreOrder448Floor)->Unit(benchmark::kMicrosecond);

}  // namespace
