// The level summary of all materials as the dye database editor runs it at closing (pt5656:
// the direct count of each material's named dyes, then the summary of every named dye from
// its 24 level records) over 26 full materials of 420 dyes with 24 levels each, beside its
// floor: each material's two files read whole by plain calls, the same summaries computed
// from their bytes. Both run on
// summaries that are already up to date, as after a save of one dye, so neither writes.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "bench/floor_io.h"
#include "dyedata/dye_editor.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_level_summary.h"
#include "engine/dyes/dye_records.h"
#include "engine/state/working_state.h"
#include "tests/support/qt_app.h"
#include "bench/settled_files.h"
#include "tests/support/temp_root.h"
#include "ui/windows.h"

namespace {
using namespace tinctor;
using engine::DyeHeaderRecord;
using engine::DyeLevelRecord;

constexpr int Materials = 26;

struct Bench {
    std::unique_ptr<tinctor::testing::TempRoot> root;
    std::unique_ptr<dyedata::zqma1> window;
    std::vector<std::vector<uint8_t>> headers, levels;  // the floor's buffers for the files
};

Bench& bench() {
    static Bench b;
    if (b.root) return b;
    b.root = std::make_unique<tinctor::testing::TempRoot>();
    tinctor::testing::qtApp();
    ui::windows().EndProgram = [] {};
    auto& s = engine::shared();
    s.DataRoot = "D:\\ZQ18VRL";
    for (int i = 0; i <= 31; ++i) s.KsWeights[i] = 1;
    std::filesystem::create_directories(engine::dyeHeaderPath(1).parent_path());
    std::vector<uint8_t> image(DyeHeaderRecord::Size), levelImage(DyeLevelRecord::Size);
    for (int16_t m = 1; m <= Materials; ++m) {
        std::vector<uint8_t> header, level(static_cast<std::size_t>(engine::LastLevelRecord) * DyeLevelRecord::Size, 0);
        for (int d = 1; d <= engine::DyesPerMaterial; ++d) {
            DyeHeaderRecord h;
            h.name = "Dye " + std::to_string(m) + "-" + std::to_string(d);
            std::array<DyeLevelRecord, engine::LevelsPerDye> dyeLevels{};
            for (int k = 1; k <= engine::LevelsPerDye; ++k) {
                DyeLevelRecord& l = dyeLevels[static_cast<std::size_t>(k - 1)];
                for (int i = 1; i <= 31; ++i)
                    l.reflectance[i] = 80.0f - static_cast<float>((i * 7 + d + k * 3) % 60);
                l.concentration = 0.1f * static_cast<float>(k);
                engine::encodeLevel(l, levelImage);
                std::copy(levelImage.begin(), levelImage.end(),
                          level.begin() + static_cast<long>((d * engine::LevelsPerDye + k - 1) * DyeLevelRecord::Size));
            }
            engine::summariseLevels(h, dyeLevels, d);
            engine::encodeHeader(h, image);
            header.insert(header.end(), image.begin(), image.end());
        }
        tinctor::testing::writeBytes(engine::dyeHeaderPath(m), header);
        tinctor::testing::writeBytes(engine::dyeLevelPath(m), level);
        b.headers.push_back(std::move(header));
        b.levels.push_back(std::move(level));
    }
    bench::settleDataFiles(b.root->path());
    b.window = std::make_unique<dyedata::zqma1>();
    return b;
}

void BM_LevelSummaryOfAllMaterials(benchmark::State& state) {
    Bench& b = bench();
    for (auto _ : state) b.window->pt5656();
    state.counters["materials"] = Materials;
}
BENCHMARK(BM_LevelSummaryOfAllMaterials)->Unit(benchmark::kMillisecond);

// Floor: each material's header and level files read whole by plain calls (the summary must
// read them), the count, the decoding of every named dye's header and 24 levels, its summary
// and the comparison with the stored header.
void BM_LevelSummaryFloor(benchmark::State& state) {
    Bench& b = bench();
    DyeHeaderRecord h;
    std::array<DyeLevelRecord, engine::LevelsPerDye> dyeLevels{};
    std::vector<uint8_t> image(DyeHeaderRecord::Size);
    for (auto _ : state) {
        int changed = 0;
        for (int m = 0; m < Materials; ++m) {
            std::vector<uint8_t>& headers = b.headers[static_cast<std::size_t>(m)];
            bench::readWhole(engine::dyeHeaderPath(static_cast<int16_t>(m + 1)), headers);
            bench::readWhole(engine::dyeLevelPath(static_cast<int16_t>(m + 1)), b.levels[static_cast<std::size_t>(m)]);
            benchmark::DoNotOptimize(engine::countNamedDyes(headers));
            const platform::ConstBytes levels(b.levels[static_cast<std::size_t>(m)]);
            for (int d = 1; d <= engine::DyesPerMaterial; ++d) {
                const platform::ConstBytes stored =
                    platform::ConstBytes(headers).subspan(static_cast<std::size_t>(d - 1) * DyeHeaderRecord::Size,
                                                          DyeHeaderRecord::Size);
                if (engine::headerName(stored).empty()) continue;
                engine::decodeHeader(stored, h);
                for (int k = 1; k <= engine::LevelsPerDye; ++k)
                    engine::decodeLevel(levels.subspan(static_cast<std::size_t>(d * engine::LevelsPerDye + k - 1) *
                                                           DyeLevelRecord::Size,
                                                       DyeLevelRecord::Size),
                                        dyeLevels[static_cast<std::size_t>(k - 1)]);
                engine::summariseLevels(h, dyeLevels, d);
                engine::encodeHeader(h, image);
                if (!std::equal(image.begin(), image.end(), stored.begin())) ++changed;
            }
        }
        benchmark::DoNotOptimize(changed);
    }
}
BENCHMARK(BM_LevelSummaryFloor)->Unit(benchmark::kMillisecond);

}  // namespace
