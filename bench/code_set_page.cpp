// One page of the code-set window's listing: 25 full sets (225 swatches) read straight from
// the code-set file with their swatches found through the dye files read once per material
// and the name index, kept from page to page while the files are unchanged, against the
// swatch routine called slot by slot (each call opens the files; no pair), and against the
// floor: the page's 25 sets read from the code-set file in one read (as the page must), and
// the same 225 swatches from dye data held in memory (names found in a hash map, the middle
// level's curve turned into its colour).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "colour/colorimetry.h"
#include "colour/display_colour.h"
#include "engine/dyes/dye_code_sets.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_swatch.h"
#include "engine/records/list_files.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "tests/support/temp_root.h"
#include "tests/support/weighting_table.h"

namespace {
using namespace tinctor;

constexpr int Dyes = 420, Levels = 6;

std::string dyeName(int material, int d) { return "Dye " + std::to_string(material) + "-" + std::to_string(d); }

colour::Curve levelCurve(int d, int k) {
    colour::Curve c;
    for (int i = 1; i <= 31; ++i) {
        const double x = i - (d % 31 + 1);
        c[i] = static_cast<float>(std::nearbyint((85.0 - 10.0 * k * std::exp(-x * x / 20.0)) * 100.0) / 100.0);
    }
    return c;
}

// Two materials of 420 dyes with six levels each, and a code-set file whose first 25 sets
// hold eight dyes of material 1 and one of material 2.
struct Page {
    std::vector<int32_t> records;
    std::vector<std::pair<int16_t, std::string>> slots;  // 225, in page order
    Page() {
        engine::shared().reset();
        engine::dyeDatabase().reset();
        engine::shared().DataRoot = "D:\\ZQ18VRL";
        platform::makeFolders("D:\\ZQ18VRL\\vrl");
        // Swatches are CIELAB colours under D65/10 degrees, as on screen.
        if (tinctor::testing::installWeightingTable()) {
            colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
            colour::colorimetry().CurrentObserver = colour::Observer10;
            colour::loadWeightingTables();
        }
        for (int16_t m = 1; m <= 2; ++m)
            for (int32_t d = 1; d <= Dyes; ++d) {
                auto& h = engine::dyeDatabase().DyeHeaderBuffer;
                h.clear();
                h.name = dyeName(m, d);
                h.validLevels = Levels;
                int32_t record = d;
                int16_t material = m;
                engine::DyeHeaderFile(engine::WriteRecord, record, "", material);
                for (int k = 1; k <= Levels; ++k) {
                    int32_t level = d * 24 + k;
                    colour::Curve c = levelCurve(d, k);
                    float concentration = 0.1f * k;
                    material = m;
                    engine::DyeLevelFile(engine::WriteRecord, level, c, concentration, material);
                }
            }
        auto& buffer = engine::listFiles().DyeCodeSetBuffer;
        for (int32_t b = 1; b <= 25; ++b) {
            for (int k = 1; k <= 9; ++k) {
                const int16_t m = k == 9 ? 2 : 1;
                const std::string name = dyeName(m, (b * 37 + k * 11) % Dyes + 1);
                buffer.Fields[k] = engine::codeSetField(name, m);
                slots.push_back({m, name});
            }
            int32_t record = b;
            engine::DyeCodeSetFile(engine::WriteRecord, record);
            records.push_back(b);
        }
    }
};

void PageThroughTheIndex(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    Page page;
    // A user's dye files were written long before a listing: past the file-time margin, so
    // that a page may keep what it read for the next page.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    for (auto _ : state) {
        const auto sets = engine::readCodeSetRecords(engine::dyeCodeSetPath(), page.records);
        engine::CodeSetSwatches swatches;
        int sum = 0;
        for (const auto& set : sets)
            for (const auto& slot : set) sum += swatches.swatch(slot.material, slot.name).R;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(PageThroughTheIndex)->Unit(benchmark::kMicrosecond);

void PageSlotBySlot(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    Page page;
    for (auto _ : state) {
        int sum = 0;
        for (int32_t r : page.records) {
            engine::DyeCodeSetFile(engine::ReadRecord, r);
            for (int k = 1; k <= 9; ++k) {
                const engine::CodeSetSlot slot = engine::readCodeSetField(engine::listFiles().DyeCodeSetBuffer.Fields[k]);
                int16_t R, G, B, text;
                engine::DyeSwatchByDyeName(slot.material, slot.name, R, G, B, text);
                sum += R;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(PageSlotBySlot)->Unit(benchmark::kMicrosecond);

void SwatchesInMemoryFloor(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    Page page;
    std::unordered_map<std::string, int> index[3];
    std::vector<colour::Curve> middle[3];
    for (int m = 1; m <= 2; ++m) {
        middle[m].resize(Dyes + 1);
        for (int d = 1; d <= Dyes; ++d) {
            index[m][dyeName(m, d)] = d;
            middle[m][static_cast<std::size_t>(d)] = levelCurve(d, Levels / 2 + 1);
        }
    }
    for (auto _ : state) {
        // The page's sets must be read from the code-set file: the one read the page makes.
        benchmark::DoNotOptimize(engine::readCodeSetRecords(engine::dyeCodeSetPath(), page.records).size());
        int sum = 0;
        for (const auto& [m, name] : page.slots) {
            const auto hit = index[m].find(name);
            int16_t R = 0, G = 0, B = 0, text = 7;
            if (hit != index[m].end()) colour::CurveSwatch(middle[m][static_cast<std::size_t>(hit->second)], R, G, B, text);
            sum += R;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(SwatchesInMemoryFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
