// Finding a dye by name in a full material of 420 dyes: the scan of every header record, the
// name index (rebuilt only when the file changed), and the floor: what a lookup through an index
// kept in memory cannot avoid (the dye folder looked at for a change left half made, which
// must be completed before anything is read; the header file opened on its known path, one
// look at it for a change, the name found in the kept index, the found dye's header read and
// decoded, the file closed). The dye sought is record 400, near the end of the scan.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_file_change.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "bench/floor_io.h"
#include "engine/dyes/dye_records.h"
#include "tests/support/temp_root.h"

namespace {
using namespace tinctor;

std::string dyeName(int d) { return "Reactive Dye " + std::to_string(d); }

void fillMaterial() {
    engine::shared().reset();
    engine::dyeDatabase().reset();
    engine::shared().DataRoot = "D:\\ZQ18VRL";
    platform::makeFolders("D:\\ZQ18VRL\\vrl");
    for (int32_t d = 1; d <= 420; ++d) {
        auto& h = engine::dyeDatabase().DyeHeaderBuffer;
        h.clear();
        h.name = dyeName(d);
        int32_t record = d;
        int16_t material = 1;
        engine::DyeHeaderFile(engine::WriteRecord, record, "", material);
    }
}

void find(benchmark::State& state, bool indexed) {
    tinctor::testing::TempRoot root;
    fillMaterial();
    engine::dyeDatabase().nameIndexEnabled = indexed;
    const std::string wanted = dyeName(400);
    for (auto _ : state) {
        int32_t record = 0;
        int16_t material = 1;
        engine::DyeHeaderFile(engine::FindByName, record, wanted, material);
        if (record != 400) state.SkipWithError("wrong record");
        benchmark::DoNotOptimize(record);
    }
}

void FindByScan(benchmark::State& state) { find(state, false); }
BENCHMARK(FindByScan);

void FindByIndex(benchmark::State& state) { find(state, true); }
BENCHMARK(FindByIndex);

void KeptIndexFloor(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    fillMaterial();
    std::unordered_map<std::string, int32_t> names;
    for (int d = 1; d <= 420; ++d) names.emplace(dyeName(d), d);
    const auto path = engine::dyeHeaderPath(1);
    const auto journal = path.parent_path() / engine::DyeJournalName;
    const std::string wanted = dyeName(400);
    std::vector<uint8_t> image(engine::DyeHeaderRecord::Size);
    engine::DyeHeaderRecord header;
    for (auto _ : state) {
        if (::access(journal.c_str(), F_OK) == 0) state.SkipWithError("a change left half made");
        const int fd = ::open(path.c_str(), O_RDONLY);
        struct stat st {};
        ::fstat(fd, &st);
        benchmark::DoNotOptimize(st);
        const auto hit = names.find(wanted);
        const int32_t record = hit == names.end() ? 0 : hit->second;
        bench::readAt(fd, image.data(), image.size(), static_cast<std::size_t>(record - 1) * image.size());
        engine::decodeHeader(image, header);
        ::close(fd);
        if (record != 400 || header.name != wanted) state.SkipWithError("wrong record");
        benchmark::DoNotOptimize(header);
    }
}
BENCHMARK(KeptIndexFloor);

}  // namespace
