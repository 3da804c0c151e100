/*
 * Moves the picked dyes of one material to a new position and renumbers its dyes to match. The
 * header and level files are read whole into memory, and bad input is refused before anything is
 * written. The new order is worked out as a list of old dye numbers, and the records go in that
 * order through two work files. What is read back from those becomes the new file images, which
 * are written beside the material's files and then renamed over them, headers first.
 */
#include "engine/dye_reorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/dye_database.h"
#include "engine/dye_records.h"
#include "engine/list_files.h"
#include "platform/record_file.h"

namespace tinctor::engine {

using platform::RecordFile;

std::filesystem::path reorderHeaderWorkPath() { return driveRootFile("c", "dat4A.dat"); }
std::filesystem::path reorderLevelWorkPath() { return driveRootFile("c", "dat4B.dat"); }

namespace {

// Record lengths in bytes. Record numbers start at 1, so record r begins at byte (r - 1) times its
// length.
constexpr std::size_t H = DyeHeaderRecord::Size;
constexpr std::size_t L = DyeLevelRecord::Size;

// The whole file's bytes; an empty vector for a missing file. False when it exists but cannot
// be read.
bool readWhole(const std::filesystem::path& path, std::vector<uint8_t>& out) {
    out.clear();
    if (!RecordFile::exists(path)) return true;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    uint8_t chunk[65536];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0) break;
        out.insert(out.end(), chunk, chunk + got);
    }
    ::close(fd);
    // After a failed read `out` still holds the bytes gathered so far, so the result must be
    // looked at before them.
    return ok;
}

// Writes `bytes` as the whole file at `path` (made anew) and puts it on the disk.
bool writeWhole(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    bool ok = true;
    while (done < bytes.size()) {
        // One write may take fewer bytes than it was given, so the loop goes on from `done` until
        // all are out.
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put <= 0) {
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(put);
    }
    // fsync and close stand before `&& ok` so that both run even after a failed write; a failure
    // of either makes the result false.
    ok = ::fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

// Record r (from 1) of an image of records of `size` bytes; blanks past its end.
void copyRecord(const std::vector<uint8_t>& from, int64_t r, std::size_t size, uint8_t* to,
                const std::vector<uint8_t>& blank) {
    // For r below 1 this product wraps round, but the test of r comes first and `at` is then not
    // used. A record cut short by the end of the image counts as past the end.
    const std::size_t at = static_cast<std::size_t>(r - 1) * size;
    if (r >= 1 && at + size <= from.size())
        std::copy_n(from.begin() + static_cast<long>(at), size, to);
    else
        std::copy_n(blank.begin(), size, to);
}

// An image of `records` records: the whole records of `old`, blank records after them.
std::vector<uint8_t> widened(const std::vector<uint8_t>& old, int64_t records, std::size_t size,
                             const std::vector<uint8_t>& blank) {
    std::vector<uint8_t> image(static_cast<std::size_t>(records) * size);
    for (int64_t r = 1; r <= records; ++r) copyRecord(old, r, size, image.data() + (r - 1) * size, blank);
    return image;
}

}  // namespace

// `slots` holds dye numbers, entries of 0 or below being skipped, and `position` counts in the old
// numbering. Input with several errors gets the outcome of the first check it fails.
ReorderOutcome ReorderDyesByInsertion(int16_t material, std::span<const int16_t> slots, int32_t position,
                                      const ReorderProgress& progress) {
    if (material < 1 || material > 99) return ReorderOutcome::MaterialOutOfRange;
    const std::filesystem::path headerPath = dyeHeaderPath(material), levelPath = dyeLevelPath(material);
    std::vector<uint8_t> oldHeaders, oldLevels;
    if (!readWhole(headerPath, oldHeaders) || !readWhole(levelPath, oldLevels)) return ReorderOutcome::FileFailed;
    // Dyes beyond DyesPerMaterial take no part: they can't be picked and their header records keep
    // their place.
    const int32_t n = std::min(platform::recordCountOf(static_cast<int64_t>(oldHeaders.size()), H), DyesPerMaterial);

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
    // Indexed by the dye number itself, hence n + 1 entries; the range check above keeps each pick
    // inside.
    std::vector<bool> picked(static_cast<std::size_t>(n) + 1, false);
    for (int32_t r : picks) picked[static_cast<std::size_t>(r)] = true;
    for (int32_t r = 1; r <= n; ++r) {
        if (progress) progress(n - r, 0);
        // The picks go in before r itself is tested, so a position that is also picked still
        // works. With 5 dyes, picks 4 and 2 and position 3, the order becomes 1, 4, 2, 3, 5: the
        // first pick lands at 2, because dye 2 has left its place before the position.
        if (r == position) order.insert(order.end(), picks.begin(), picks.end());
        if (!picked[static_cast<std::size_t>(r)]) order.push_back(r);
    }

    // The work files: record m of dat4A and records 24 m + 1..24 of dat4B hold the m-th dye.
    const std::vector<uint8_t> blankHeader = blankHeaderImage(), blankLevel = blankLevelImage();
    std::vector<uint8_t> workHeaders(static_cast<std::size_t>(n) * H);
    // This buffer begins with dye 1, while in a level file the first LevelsPerDye records come
    // before dye 1. Dye m is therefore block m - 1 here but block m in the file.
    std::vector<uint8_t> workLevels(static_cast<std::size_t>(n) * LevelsPerDye * L);
    for (int32_t m = 1; m <= n; ++m) {
        const int32_t d = order[static_cast<std::size_t>(m - 1)];
        copyRecord(oldHeaders, d, H, workHeaders.data() + static_cast<std::size_t>(m - 1) * H, blankHeader);
        for (int k = 1; k <= LevelsPerDye; ++k)
            copyRecord(oldLevels, static_cast<int64_t>(d) * LevelsPerDye + k, L,
                       workLevels.data() + (static_cast<std::size_t>(m - 1) * LevelsPerDye + (k - 1)) * L, blankLevel);
    }
    const std::filesystem::path workA = reorderHeaderWorkPath(), workB = reorderLevelWorkPath();
    // Removed first so that records from an earlier, longer run can't be mixed with this one's.
    RecordFile::remove(workA);
    RecordFile::remove(workB);
    {
        // The inner scope ends both RecordFile objects before the work files are read back.
        RecordFile a(workA, blankHeader), b(workB, blankLevel);
        if (!a.ok() || !b.ok() || !a.writeRun(1, workHeaders) || !b.writeRun(LevelsPerDye + 1, workLevels))
            return ReorderOutcome::FileFailed;
    }
    // Read back: the material's new files are made from what the work files hold.
    std::vector<uint8_t> backA, backB;
    if (!readWhole(workA, backA) || !readWhole(workB, backB)) return ReorderOutcome::FileFailed;
    // The level file needs n + 1 blocks, since its run was written after one block of blanks. A
    // shorter file would make the copies below read past the end.
    if (backA.size() < workHeaders.size() || backB.size() < static_cast<std::size_t>(n + 1) * LevelsPerDye * L)
        return ReorderOutcome::FileFailed;

    const int64_t headerRecords = std::max<int64_t>(static_cast<int64_t>(oldHeaders.size() / H), n);
    // Dye n ends at record 24 n + 24, so 3 dyes need at least 96 level records.
    const int64_t levelRecords =
        std::max<int64_t>(static_cast<int64_t>(oldLevels.size() / L), static_cast<int64_t>(n + 1) * LevelsPerDye);
    // Starting from the old contents keeps what the loop doesn't overwrite: headers past n, the
    // level block before dye 1 and the levels of dyes past n.
    std::vector<uint8_t> newHeaders = widened(oldHeaders, headerRecords, H, blankHeader);
    std::vector<uint8_t> newLevels = widened(oldLevels, levelRecords, L, blankLevel);
    for (int32_t r = 1; r <= n; ++r) {
        int16_t c = 0;
        for (int k = 1; k <= LevelsPerDye; ++k) {
            if (progress) progress(n - r, k);
            const std::size_t at = (static_cast<std::size_t>(r) * LevelsPerDye + (k - 1)) * L;
            const platform::ConstBytes stored(backB.data() + at, L);
            DyeLevelRecord level;
            decodeLevel(stored, level);
            // The count is taken afresh from the stored levels; levels that qualify need not be
            // consecutive.
            if (level.concentration > 0 && level.reflectance[3] > 0) ++c;
            // The stored bytes are copied as they are; the decoded level serves only for the
            // count.
            std::copy_n(backB.begin() + static_cast<long>(at), L, newLevels.begin() + static_cast<long>(at));
        }
        uint8_t* header = newHeaders.data() + static_cast<std::size_t>(r - 1) * H;
        std::copy_n(backA.begin() + static_cast<long>(static_cast<std::size_t>(r - 1) * H), H, header);
        // Must come after the header copy, which would otherwise put the old count back.
        platform::putI16(platform::Bytes(header, H), header_at::ValidLevels, c);
    }

    // Both new files whole beside the material's, then the two renames.
    std::filesystem::path newHeaderPath = headerPath, newLevelPath = levelPath;
    // The same folder means the same file system, which rename needs to replace the old file in
    // one step.
    newHeaderPath += ".new";
    newLevelPath += ".new";
    const bool written = writeWhole(newHeaderPath, newHeaders) && writeWhole(newLevelPath, newLevels);
    if (!written) {
        RecordFile::remove(newHeaderPath);
        RecordFile::remove(newLevelPath);
        return ReorderOutcome::FileFailed;
    }
    dropDyeFileCaches();
    if (std::rename(newHeaderPath.c_str(), headerPath.c_str()) != 0) {
        RecordFile::remove(newHeaderPath);
        RecordFile::remove(newLevelPath);
        return ReorderOutcome::FileFailed;
    }
    const bool levelsReplaced = std::rename(newLevelPath.c_str(), levelPath.c_str()) == 0;
    dropDyeFileCaches();
    return levelsReplaced ? ReorderOutcome::Done : ReorderOutcome::FileFailed;
}

}  // namespace tinctor::engine
