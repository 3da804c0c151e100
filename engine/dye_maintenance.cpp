/*
 * Deletes, compacts and copies the dyes of a material, where a dye is one header record and 24
 * level records under the same number. The three operations work through MaterialFiles, which
 * opens both files and brings them to size. CopyDyesToMaterial takes its source from the shared
 * working state and, for a move, goes on to DeleteDye and CompactDyeFiles. A failed write makes
 * the result false but does not stop the remaining records.
 */
#include "engine/dye_maintenance.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/dye_database.h"
#include "engine/typed_record_file.h"
#include "engine/working_state.h"
#include "platform/record_file.h"

namespace tinctor::engine {

using platform::RecordFile;

namespace {

// The header and level files of one material, opened and brought to their size.
struct MaterialFiles {
    // Materials from 100 up use the level file of material 100. Constructing this can already
    // change the disk, since short files are extended.
    explicit MaterialFiles(int16_t material)
        : levelMaterial_(material >= 100 ? int16_t{100} : material),
          headers(dyeHeaderPath(material), blankHeaderImage()),
          levels(dyeLevelPath(levelMaterial_), blankLevelImage()) {
        headerCount = extendToSize(headers, DyesPerMaterial);
        extendToSize(levels, levelFileRecords(levelMaterial_));
        dropDyeFileCaches();  // every caller writes
    }
    bool ok() const { return headers.ok() && levels.ok(); }

    // Copies the 24 level records of dye `from` in `source` to dye `to` here.
    bool copyLevels(const RecordFile& source, int32_t from, int32_t to) {
        std::vector<uint8_t> image(DyeLevelRecord::Size);
        bool written = true;
        // Dye 5 copied to dye 3 takes records 121..144 to 73..96.
        for (int k = 1; k <= LevelsPerDye; ++k) {
            source.read(from * LevelsPerDye + k, image);
            // The write stands left of the &&, so it is still carried out after an earlier one has
            // failed.
            written = levels.write(to * LevelsPerDye + k, image, LastLevelRecord) && written;
        }
        return written;
    }
    bool clearDye(int32_t dye) {
        bool written = headers.write(dye, blankHeaderImage(), DyesPerMaterial);
        for (int k = 1; k <= LevelsPerDye; ++k)
            written = levels.write(dye * LevelsPerDye + k, blankLevelImage(), LastLevelRecord) && written;
        return written;
    }

    // Must stay declared before `levels`: members are initialised in this order, and the level
    // path is built from it.
    int16_t levelMaterial_;
    RecordFile headers;
    RecordFile levels;
    int32_t headerCount = 0;
};

}  // namespace

bool DeleteDye(int16_t material, int32_t dye) {
    // Numbers that name no dye count as success, as does a dye past the end of the file below.
    if (material <= 0 || dye <= 0) return true;
    MaterialFiles files(material);
    if (!files.ok()) return false;
    if (dye > std::min(files.headerCount, DyesPerMaterial)) return true;
    return files.clearDye(dye);
}

bool CompactDyeFiles(int16_t material) {
    if (material <= 0) return true;
    MaterialFiles files(material);
    if (!files.ok()) return false;
    const int32_t last = std::min(files.headerCount, DyesPerMaterial);
    std::vector<uint8_t> image(DyeHeaderRecord::Size);
    bool written = true;
    int32_t w = 0;
    // `w` is the last place filled. With names in 1, 3 and 4, dye 1 stays, 3 goes to 2 and 4 goes
    // to 3.
    for (int32_t d = 1; d <= last; ++d) {
        files.headers.read(d, image);
        if (!headerHasName(image)) continue;
        ++w;
        if (w == d) continue;  // already in place
        // w < d: record w was read (or is free) before it is overwritten.
        written = files.headers.write(w, image, DyesPerMaterial) && written;
        written = files.copyLevels(files.levels, d, w) && written;
    }
    // Blanks the places the moved dyes came from, which would otherwise appear twice.
    for (int32_t d = w + 1; d <= DyesPerMaterial; ++d) written = files.clearDye(d) && written;
    return written;
}

bool CopyDyesToMaterial(int16_t& target, std::span<int16_t> list, int32_t count, int16_t move) {
    auto& s = shared();
    const int16_t source = s.CurrentMaterial < 1 ? int16_t{1} : s.CurrentMaterial;
    // Dyes stand in list[1] onwards, so a span of 10 holds at most 9. The span needs at least one
    // element, or the upper bound falls below 0.
    count = std::clamp<int32_t>(count, 0, static_cast<int32_t>(list.size()) - 1);
    bool ok = true;
    std::vector<int32_t> copied;
    if (target < 1) ok = false;  // no such material: refused
    // With the source as target nothing is copied, and a move only compacts. The block also closes
    // both materials' files before DeleteDye opens the source again.
    if (target >= 1 && target != source) {
        MaterialFiles from(source);
        MaterialFiles to(target);
        ok = from.ok() && to.ok();
        if (ok) {
            const int32_t n = std::min(to.headerCount, DyesPerMaterial);
            // The target's names are held in memory and updated after each copy, so a name listed
            // twice is copied once.
            std::vector<std::string> targetNames(static_cast<std::size_t>(n) + 1);
            std::vector<uint8_t> image(DyeHeaderRecord::Size);
            for (int32_t r = 1; r <= n; ++r) {
                to.headers.read(r, image);
                targetNames[r] = headerName(image);
            }
            for (int32_t i = 1; i <= count; ++i) {
                const int32_t t = list[i];
                if (t < 1 || t > DyesPerMaterial) continue;
                from.headers.read(t, image);
                const std::string name = headerName(image);
                if (name.empty()) continue;  // an unused entry is not a dye
                int32_t freeSlot = 0;
                bool exists = false;
                // Goes on after finding a free slot, because the name may stand further down: free
                // at 2 but present at 7 means no copy.
                for (int32_t r = 1; r <= n && !exists; ++r) {
                    if (targetNames[r].empty()) {
                        if (freeSlot == 0) freeSlot = r;
                    } else if (targetNames[r] == name) {
                        exists = true;
                    }
                }
                // Skipping a dye leaves `ok` alone, so true does not mean that every listed dye
                // was copied.
                if (exists || freeSlot == 0) continue;
                bool written = to.headers.write(freeSlot, image, DyesPerMaterial);
                written = to.copyLevels(from.levels, t, freeSlot) && written;
                ok = written && ok;
                // The slot still counts as free, so the next dye may overwrite the incomplete
                // copy.
                if (!written) continue;
                targetNames[freeSlot] = name;
                copied.push_back(t);
            }
        }
    }
    if (move == 1) {
        target = source;
        // Only the dyes that now exist in the target leave the source.
        for (int32_t t : copied) ok = DeleteDye(source, t) && ok;
        // Comes after the deletions because compacting renumbers the dyes, while `copied` holds
        // their old numbers.
        ok = CompactDyeFiles(source) && ok;
    }
    // The caller's list is cleared whatever the result, element 0 included.
    for (int32_t i = 0; i <= count; ++i) list[i] = 0;
    return ok;
}

}  // namespace tinctor::engine
