// The dye selection table's list build over a full material (420 dyes of 6 levels), read
// directly from the two dye files in one opening each, beside its floor: the dye folder's
// journal looked for once (a change left half made is completed before anything is read),
// the same two runs of records read by plain calls on paths known in advance (one open, one
// read, one close per file, into buffers the floor keeps), then the same hue wavelengths and
// ordering. And the
// rows of one page (138 headers and levels) beside the same reads and decoding.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_file_change.h"
#include "engine/dyes/dye_hue_list.h"
#include "engine/dyes/dye_records.h"
#include "engine/state/working_state.h"
#include "floor_io.h"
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

// The dye folder's journal, looked for once a call (a change left half made, which the path
// must complete before it reads): true when there is none.
bool noJournal(const std::filesystem::path& journal) { return ::access(journal.c_str(), F_OK) != 0; }

// Records first..last of the file at `path` into `into` (kept by the caller): open, one
// positioned read, close.
bool readRecordRun(const std::filesystem::path& path, std::size_t length, int32_t first, int32_t last,
                   std::vector<uint8_t>& into) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = bench::readAt(fd, into.data(), into.size(), static_cast<std::size_t>(first - 1) * length) &&
                    into.size() == static_cast<std::size_t>(last - first + 1) * length;
    ::close(fd);
    return ok;
}

// Floor: the path's two runs (headers 1..420, the level blocks of dyes 1..420) read by plain
// calls, then the hue wavelength of every record and the ordering.
void BM_ListBuildFloor(benchmark::State& state) {
    Bench& b = bench();
    const std::filesystem::path headerPath = engine::dyeHeaderPath(1), levelPath = engine::dyeLevelPath(1);
    const std::filesystem::path journal = headerPath.parent_path() / engine::DyeJournalName;
    constexpr int32_t FirstLevel = engine::LevelsPerDye + 1,
                      LastLevel = engine::DyesPerMaterial * engine::LevelsPerDye + engine::LevelsPerDye;
    std::vector<uint8_t> headers(static_cast<std::size_t>(engine::DyesPerMaterial) * DyeHeaderRecord::Size),
        levels(static_cast<std::size_t>(LastLevel - FirstLevel + 1) * DyeLevelRecord::Size);
    engine::DyeHueList list;
    for (auto _ : state) {
        if (!noJournal(journal) ||
            !readRecordRun(headerPath, DyeHeaderRecord::Size, 1, engine::DyesPerMaterial, headers) ||
            !readRecordRun(levelPath, DyeLevelRecord::Size, FirstLevel, LastLevel, levels))
            state.SkipWithError("not read");
        list.clear();
        for (int16_t j = 1; j <= engine::DyesPerMaterial; ++j) {
            const platform::ConstBytes header(headers.data() + static_cast<std::size_t>(j - 1) * DyeHeaderRecord::Size,
                                              DyeHeaderRecord::Size);
            const int level = engine::hueLevelOf(platform::getI16(header, engine::header_at::ValidLevels));
            const platform::ConstBytes bytes(
                levels.data() + static_cast<std::size_t>(j * engine::LevelsPerDye + level - FirstLevel) * DyeLevelRecord::Size,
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
    engine::DyeHueList built;
    engine::buildDyeHueList(1, engine::DyesPerMaterial, built);
    if (b.headers.empty() || built.listedDyes != list.listedDyes || built.listedHues != list.listedHues)
        state.SkipWithError("not the path's list");
}
BENCHMARK(BM_ListBuildFloor)->Unit(benchmark::kMicrosecond);

void BM_PageRows(benchmark::State& state) {
    bench();
    std::vector<int16_t> dyes;
    for (int16_t d = 1; d <= 138; ++d) dyes.push_back(d);
    for (auto _ : state) benchmark::DoNotOptimize(engine::readDyeRows(1, dyes, true));
}
BENCHMARK(BM_PageRows)->Unit(benchmark::kMicrosecond);

// Floor: the path's two runs (headers 1..138, the level blocks of dyes 1..138) read by plain
// calls, then the names and hue-level curves of the 138 dyes decoded.
void BM_PageRowsFloor(benchmark::State& state) {
    bench();
    const std::filesystem::path headerPath = engine::dyeHeaderPath(1), levelPath = engine::dyeLevelPath(1);
    const std::filesystem::path journal = headerPath.parent_path() / engine::DyeJournalName;
    constexpr int32_t Dyes = 138, FirstLevel = engine::LevelsPerDye + 1, LastLevel = Dyes * engine::LevelsPerDye + engine::LevelsPerDye;
    std::vector<uint8_t> headers(static_cast<std::size_t>(Dyes) * DyeHeaderRecord::Size),
        levels(static_cast<std::size_t>(LastLevel - FirstLevel + 1) * DyeLevelRecord::Size);
    for (auto _ : state) {
        if (!noJournal(journal) || !readRecordRun(headerPath, DyeHeaderRecord::Size, 1, Dyes, headers) ||
            !readRecordRun(levelPath, DyeLevelRecord::Size, FirstLevel, LastLevel, levels))
            state.SkipWithError("not read");
        std::vector<engine::DyeRowData> rows(138);
        for (int16_t d = 1; d <= 138; ++d) {
            const platform::ConstBytes header(headers.data() + static_cast<std::size_t>(d - 1) * DyeHeaderRecord::Size,
                                              DyeHeaderRecord::Size);
            auto& row = rows[static_cast<std::size_t>(d - 1)];
            row.dye = d;
            row.name = engine::headerName(header);
            const int level = engine::hueLevelOf(platform::getI16(header, engine::header_at::ValidLevels));
            DyeLevelRecord l;
            engine::decodeLevel(platform::ConstBytes(levels.data() + static_cast<std::size_t>(d * engine::LevelsPerDye + level - FirstLevel) *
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
