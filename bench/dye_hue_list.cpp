// The dye selection table's list build over a full material (420 dyes of 6 levels), read
// directly from the two dye files in one opening each, beside its floor: the same hue
// wavelengths and the same ordering computed from the files' bytes already in memory. And
// the rows of one page (138 headers and levels) beside the decoding of the same bytes.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_hue_list.h"
#include "engine/dyes/dye_records.h"
#include "engine/state/working_state.h"
#include "tests/support/temp_root.h"

namespace {
using namespace tinctor;
using engine::DyeHeaderRecord;
using engine::DyeLevelRecord;

constexpr int Levels = 6;

struct Bench {
    std::unique_ptr<tinctor::testing::TempRoot> root;
    std::vector<uint8_t> headers, levels;
};

Bench& bench() {
    static Bench b;
    if (b.root) return b;
    b.root = std::make_unique<tinctor::testing::TempRoot>();
    engine::shared().DataRoot = "D:\\ZQ18VRL";
    std::filesystem::create_directories(engine::dyeHeaderPath(1).parent_path());
    std::vector<uint8_t> image(DyeHeaderRecord::Size), levelImage(DyeLevelRecord::Size);
    b.levels.assign(static_cast<std::size_t>(engine::LastLevelRecord) * DyeLevelRecord::Size, 0);
    for (int d = 1; d <= engine::DyesPerMaterial; ++d) {
        DyeHeaderRecord h;
        h.name = "Dye " + std::to_string(d);
        h.validLevels = Levels;
        for (int k = 1; k <= Levels; ++k) {
            DyeLevelRecord l;
            for (int i = 1; i <= 31; ++i) l.reflectance[i] = 80.0f - static_cast<float>((i * 7 + d + k * 3) % 60);
            l.concentration = 0.1f * static_cast<float>(k);
            engine::encodeLevel(l, levelImage);
            std::copy(levelImage.begin(), levelImage.end(),
                      b.levels.begin() + static_cast<long>((d * engine::LevelsPerDye + k - 1) * DyeLevelRecord::Size));
        }
        engine::encodeHeader(h, image);
        b.headers.insert(b.headers.end(), image.begin(), image.end());
    }
    tinctor::testing::writeBytes(engine::dyeHeaderPath(1), b.headers);
    tinctor::testing::writeBytes(engine::dyeLevelPath(1), b.levels);
    return b;
}

void BM_ListBuild(benchmark::State& state) {
    bench();
    engine::DyeHueList list;
    for (auto _ : state) {
        engine::buildDyeHueList(1, engine::DyesPerMaterial, list);
        benchmark::DoNotOptimize(list.listedDyes[0]);
    }
}
BENCHMARK(BM_ListBuild)->Unit(benchmark::kMicrosecond);

// Floor: the hue wavelength of every record and the ordering, from bytes in memory.
void BM_ListBuildFloor(benchmark::State& state) {
    Bench& b = bench();
    engine::DyeHueList list;
    for (auto _ : state) {
        list.clear();
        for (int16_t j = 1; j <= engine::DyesPerMaterial; ++j) {
            const platform::ConstBytes header(b.headers.data() + static_cast<std::size_t>(j - 1) * DyeHeaderRecord::Size,
                                              DyeHeaderRecord::Size);
            const int level = engine::hueLevelOf(platform::getI16(header, engine::header_at::ValidLevels));
            const platform::ConstBytes bytes(
                b.levels.data() + static_cast<std::size_t>(j * engine::LevelsPerDye + level - 1) * DyeLevelRecord::Size,
                DyeLevelRecord::Size);
            list.recordHues[j] = engine::hueWavelength(header, bytes);
        }
        int16_t n = 0;
        for (int16_t w = 400; w <= 700; w += 10)
            for (int16_t j = 1; j <= engine::DyesPerMaterial; ++j)
                if (list.recordHues[j] == w) {
                    list.listedDyes[++n] = j;
                    list.listedHues[n] = w;
                }
        list.listedDyes[0] = n;
        benchmark::DoNotOptimize(list.listedDyes[0]);
    }
}
BENCHMARK(BM_ListBuildFloor)->Unit(benchmark::kMicrosecond);

void BM_PageRows(benchmark::State& state) {
    bench();
    std::vector<int16_t> dyes;
    for (int16_t d = 1; d <= 138; ++d) dyes.push_back(d);
    for (auto _ : state) benchmark::DoNotOptimize(engine::readDyeRows(1, dyes, true));
}
BENCHMARK(BM_PageRows)->Unit(benchmark::kMicrosecond);

// Floor: the names and hue-level curves of the same 138 dyes decoded from bytes in memory.
void BM_PageRowsFloor(benchmark::State& state) {
    Bench& b = bench();
    for (auto _ : state) {
        std::vector<engine::DyeRowData> rows(138);
        for (int16_t d = 1; d <= 138; ++d) {
            const platform::ConstBytes header(b.headers.data() + static_cast<std::size_t>(d - 1) * DyeHeaderRecord::Size,
                                              DyeHeaderRecord::Size);
            auto& row = rows[static_cast<std::size_t>(d - 1)];
            row.dye = d;
            row.name = engine::headerName(header);
            const int level = engine::hueLevelOf(platform::getI16(header, engine::header_at::ValidLevels));
            DyeLevelRecord l;
            engine::decodeLevel(platform::ConstBytes(b.levels.data() + static_cast<std::size_t>(d * engine::LevelsPerDye + level - 1) *
                                                                            DyeLevelRecord::Size,
                                                     DyeLevelRecord::Size),
                                l);
            row.curve = l.reflectance;
            row.concentration = l.concentration;
        }
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_PageRowsFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
