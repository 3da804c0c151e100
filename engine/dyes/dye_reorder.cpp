#include "engine/dyes/dye_reorder.h"

#include <algorithm>
#include <vector>

#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_file_change.h"
#include "engine/dyes/dye_file_generation.h"
#include "engine/records/file_identity.h"
#include "engine/dyes/dye_records.h"
#include "engine/records/list_files.h"

namespace tinctor::engine {

std::filesystem::path reorderHeaderWorkPath() { return driveRootFile("c", "dat4A.dat"); }
std::filesystem::path reorderLevelWorkPath() { return driveRootFile("c", "dat4B.dat"); }

namespace {
constexpr std::size_t HeaderRecordSize = DyeHeaderRecord::Size;
constexpr std::size_t LevelRecordSize = DyeLevelRecord::Size;
}  // namespace

ReorderOutcome ReorderDyesByInsertion(int16_t material, std::span<const int16_t> slots, int32_t position,
                                      const ReorderProgress& progress) {
    if (material < 1 || material > 99) return ReorderOutcome::MaterialOutOfRange;
    // Held from the read to the write: stores from other windows, let through by the
    // progress, are refused meanwhile.
    DyeFilesBusy busy{material};
    static bool running = false;
    if (!busy.held() || running) return ReorderOutcome::Busy;
    struct Running {
        Running() { running = true; }
        ~Running() { running = false; }
    } runningNow;
    // Kept from call to call (no fresh pages for every reorder); the reorder holds its material
    // busy, and a second reorder let through by its progress is refused before it loads.
    // (the flag above, released on every way out).
    static MaterialImage before, old, after;
    if (!loadMaterialImage(material, before)) return ReorderOutcome::FileFailed;
    const uint64_t generation = dyeFileGeneration();
    const FileIdentity headerId = identityOf(dyeHeaderPath(material)), levelId = identityOf(dyeLevelPath(material));
    const int32_t n = std::min(before.headerRecords, DyesPerMaterial);

    // The checks, all before anything is written.
    std::vector<int32_t> picks;
    for (int16_t r : slots)
        if (r > 0) picks.push_back(r);
    if (picks.empty()) return ReorderOutcome::NoPick;
    for (std::size_t i = 0; i < picks.size(); ++i)
        for (std::size_t j = i + 1; j < picks.size(); ++j)
            if (picks[i] == picks[j]) return ReorderOutcome::PickedTwice;
    for (int32_t r : picks)
        if (r > n) return ReorderOutcome::PickOutOfRange;
    if (position < 1 || position > n) return ReorderOutcome::PositionOutOfRange;

    std::vector<int32_t> order;  // order[m - 1] = the dye that becomes dye m
    std::vector<bool> picked(static_cast<std::size_t>(n) + 1, false);
    for (int32_t r : picks) picked[static_cast<std::size_t>(r)] = true;
    for (int32_t r = 1; r <= n; ++r) {
        if (progress) progress(n - r, 0);
        if (r == position) order.insert(order.end(), picks.begin(), picks.end());
        if (!picked[static_cast<std::size_t>(r)]) order.push_back(r);
    }

    // The new order in memory: record m of the header run and records 24 m + 1..24 of the level
    // image hold the m-th dye. Nothing is written before the one change of the material's files.
    old = before;
    std::vector<uint8_t> workHeaders(static_cast<std::size_t>(n) * HeaderRecordSize);
    std::vector<uint8_t> workLevels(static_cast<std::size_t>(n) * LevelsPerDye * LevelRecordSize);
    for (int32_t m = 1; m <= n; ++m) {
        const int32_t d = order[static_cast<std::size_t>(m - 1)];
        const platform::Bytes header = old.header(d), levels = old.dyeLevels(d);
        std::copy(header.begin(), header.end(), workHeaders.begin() + static_cast<long>(static_cast<std::size_t>(m - 1) * HeaderRecordSize));
        std::copy(levels.begin(), levels.end(),
                  workLevels.begin() + static_cast<long>(static_cast<std::size_t>(m - 1) * LevelsPerDye * LevelRecordSize));
    }

    after = before;
    for (int32_t r = 1; r <= n; ++r) {
        int16_t c = 0;
        const platform::Bytes levels = after.dyeLevels(r);
        for (int k = 1; k <= LevelsPerDye; ++k) {
            if (progress) progress(n - r, k);
            const std::size_t at = (static_cast<std::size_t>(r - 1) * LevelsPerDye + (k - 1)) * LevelRecordSize;
            const platform::ConstBytes stored(workLevels.data() + at, LevelRecordSize);
            DyeLevelRecord level;
            decodeLevel(stored, level);
            if (level.concentration > 0 && level.reflectance[3] > 0) ++c;
            std::copy(stored.begin(), stored.end(), levels.begin() + static_cast<long>(static_cast<std::size_t>(k - 1) * LevelRecordSize));
        }
        const platform::Bytes header = after.header(r);
        std::copy_n(workHeaders.begin() + static_cast<long>(static_cast<std::size_t>(r - 1) * HeaderRecordSize), HeaderRecordSize, header.begin());
        platform::putI16(header, header_at::ValidLevels, c);
    }

    // The files must be as they were read: a change made meanwhile (another program, a window
    // let through by the progress) would be overwritten with the early image.
    if (dyeFileGeneration() != generation || identityOf(dyeHeaderPath(material)) != headerId ||
        identityOf(dyeLevelPath(material)) != levelId)
        return ReorderOutcome::ChangedMeanwhile;
    DyeFileChange change;
    change.differences(before, after);
    return change.commit() ? ReorderOutcome::Done : ReorderOutcome::FileFailed;
}

}  // namespace tinctor::engine
