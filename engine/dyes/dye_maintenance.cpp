/*
 * Deletes, compacts, copies and moves the dyes of a material by editing whole-file images in
 * memory. Each such operation first holds its materials busy, then loads a "before" image, edits a
 * copy of it and commits the differences between the two as one change. The order matters: an
 * image loaded before the hold could be out of date by the time its differences are written. The
 * images are shared between the operations, so one must finish before the next begins. Removing a
 * material's files takes the same hold but needs no images.
 */
#include "engine/dyes/dye_maintenance.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_file_change.h"
#include "engine/dyes/dye_file_generation.h"
#include "engine/state/working_state.h"

namespace tinctor::engine {

namespace {

// The header gets the blank record image and the levels get zero bytes. A zeroed level reads as
// concentration 0, which the level choice and lookup pass over.
void clearDye(MaterialImage& image, int32_t dye) {
    const std::vector<uint8_t> blank = blankHeaderImage();
    std::copy(blank.begin(), blank.end(), image.header(dye).begin());
    platform::Bytes levels = image.dyeLevels(dye);
    std::fill(levels.begin(), levels.end(), uint8_t{0});
}

int32_t entriesOf(const MaterialImage& image) { return std::min(image.headerRecords, DyesPerMaterial); }

// The compaction of an image in memory: named dyes to records 1, 2, 3 ... with their levels
// (w <= d, so no dye is overwritten before it is moved), the rest blank through dye 420.
void compact(MaterialImage& image) {
    // With names at 1, 3 and 4, dye 3 moves to 2 and dye 4 to 3; the final loop then blanks 4 to
    // 420, which also removes the leftover copy at 4. Dye numbers taken before a compaction may
    // therefore mean another dye afterwards.
    const int32_t last = entriesOf(image);
    int32_t w = 0;
    for (int32_t d = 1; d <= last; ++d) {
        if (!headerHasName(image.header(d))) continue;
        ++w;
        if (w == d) continue;
        std::memmove(image.header(w).data(), image.header(d).data(), DyeHeaderRecord::Size);
        platform::Bytes from = image.dyeLevels(d), to = image.dyeLevels(w);
        std::memmove(to.data(), from.data(), from.size());
    }
    for (int32_t d = w + 1; d <= DyesPerMaterial; ++d) clearDye(image, d);
}

// Deletes `dyes` from the image (those within its entries).
void deleteFrom(MaterialImage& image, std::span<const int16_t> dyes) {
    for (int16_t d : dyes)
        if (d >= 1 && d <= entriesOf(image)) clearDye(image, d);
}

// The images of the operations, kept from call to call so that their pages are not taken
// afresh for every change (the operations let no events through, so none runs inside another).
struct Scratch {
    // They still hold the previous operation's data, so an operation has to load or assign an
    // image before reading it.
    MaterialImage sourceBefore, sourceAfter, targetBefore, targetAfter;
};
Scratch& scratch() {
    static Scratch images;
    return images;
}

bool commitDifferences(const MaterialImage& before, const MaterialImage& after) {
    DyeFileChange change;
    change.differences(before, after);
    return change.commit();
}

// One material's files read whole, edited in memory and written back as one change, while the
// material is held busy against every other writer.
template <class Edit>
bool changeMaterial(int16_t material, Edit edit) {
    if (material <= 0) return true;
    DyeFilesBusy busy{material};
    if (!busy.held()) return false;
    MaterialImage& before = scratch().sourceBefore;
    MaterialImage& after = scratch().sourceAfter;
    if (!loadMaterialImage(material, before)) return false;
    // `before` must stay unedited, because the commit finds what to write by comparing the two.
    after = before;
    edit(after);
    return commitDifferences(before, after);
}

}  // namespace

bool DeleteDyes(int16_t material, std::span<const int16_t> dyes) {
    return changeMaterial(material, [&](MaterialImage& image) { deleteFrom(image, dyes); });
}

bool DeleteDye(int16_t material, int32_t dye) {
    // A number that cannot name a dye counts as nothing to delete, hence true. The check also
    // makes the narrowing to 16 bits lossless.
    if (material <= 0 || dye <= 0 || dye > DyesPerMaterial) return true;
    const int16_t d = static_cast<int16_t>(dye);
    return DeleteDyes(material, std::span<const int16_t>(&d, 1));
}

bool CompactDyeFiles(int16_t material) {
    return changeMaterial(material, [](MaterialImage& image) { compact(image); });
}

// Deletion comes first because the numbers refer to the uncompacted records. With names at 1, 3
// and 4, compacting first would bring dye 4 to record 3, and a request to delete 3 would hit the
// wrong dye.
bool DeleteDyesAndCompact(int16_t material, std::span<const int16_t> dyes) {
    return changeMaterial(material, [&](MaterialImage& image) {
        deleteFrom(image, dyes);
        compact(image);
    });
}

bool DeleteDyeFiles(int16_t material) {
    if (material <= 0) return true;
    DyeFilesBusy busy{material};
    if (!busy.held()) return false;
    DyeFileChange change;
    change.removeFiles(material);
    return change.commit();
}

bool CopyDyesToMaterial(int16_t& target, std::span<int16_t> list, int32_t count, int16_t move,
                        std::vector<LeftOutDye>* leftOut) {
    if (leftOut) leftOut->clear();
    auto& s = shared();
    const int16_t source = s.CurrentMaterial < 1 ? int16_t{1} : s.CurrentMaterial;
    const int16_t into = target;
    // Dye numbers start at element 1, so the list must have an element 0 and can hold at most size
    // - 1 of them.
    count = std::clamp<int32_t>(count, 0, static_cast<int32_t>(list.size()) - 1);
    const std::vector<int16_t> listed(list.begin() + 1, list.begin() + 1 + count);
    // The numbers are saved in `listed` first, because the caller's list is emptied even when the
    // call is refused or fails later. `into` likewise keeps the requested material before a move
    // sets `target` to the source.
    for (int32_t i = 0; i <= count; ++i) list[i] = 0;
    if (move == 1) target = source;
    const bool copying = into >= 1 && into != source;
    // A move without another valid target passes this test, copies nothing and only compacts the
    // source.
    if (!copying && move != 1) return into == source;  // no such material: refused

    DyeFilesBusy busy = copying ? DyeFilesBusy{source, into} : DyeFilesBusy{source};
    if (!busy.held()) return false;
    Scratch& images = scratch();
    MaterialImage &sourceBefore = images.sourceBefore, &targetBefore = images.targetBefore;
    MaterialImage &sourceAfter = images.sourceAfter, &targetAfter = images.targetAfter;
    if (!loadMaterialImage(source, sourceBefore)) return false;
    if (copying && !loadMaterialImage(into, targetBefore)) return false;
    sourceAfter = sourceBefore;
    if (copying) targetAfter = targetBefore;

    std::vector<int16_t> copied;
    if (copying) {
        const int32_t n = entriesOf(targetAfter);
        std::vector<std::string> targetNames(static_cast<std::size_t>(n) + 1);
        for (int32_t r = 1; r <= n; ++r) targetNames[static_cast<std::size_t>(r)] = headerName(targetAfter.header(r));
        for (int16_t t : listed) {
            if (t < 1 || t > DyesPerMaterial) continue;
            const std::string name = headerName(sourceBefore.header(t));
            if (name.empty()) continue;  // an unused entry is not a dye
            int32_t freeSlot = 0;
            bool exists = false;
            // The search goes on past the first free place, since a dye of the same name may stand
            // further down. Only the target's existing entries are searched.
            for (int32_t r = 1; r <= n && !exists; ++r) {
                const std::string& there = targetNames[static_cast<std::size_t>(r)];
                if (there.empty()) {
                    if (freeSlot == 0) freeSlot = r;
                } else if (there == name) {
                    exists = true;
                }
            }
            if (exists || freeSlot == 0) {
                // `exists` tells the caller the reason: true for a name already present, false for
                // no free place.
                if (leftOut) leftOut->push_back({t, name, exists});
                continue;
            }
            const platform::Bytes header = sourceBefore.header(t);
            std::copy(header.begin(), header.end(), targetAfter.header(freeSlot).begin());
            const platform::Bytes levels = sourceBefore.dyeLevels(t);
            std::copy(levels.begin(), levels.end(), targetAfter.dyeLevels(freeSlot).begin());
            // Keeps the name table in step with the image, so the place is not given away twice
            // and a dye listed twice is left out the second time.
            targetNames[static_cast<std::size_t>(freeSlot)] = name;
            copied.push_back(t);
        }
    }
    if (move == 1) {
        // Only the dyes that now exist in the target leave the source.
        deleteFrom(sourceAfter, copied);
        compact(sourceAfter);
    }
    // Both materials go into one change, so a move's copy and its deletion are committed together.
    // For a plain copy the two source images are equal.
    DyeFileChange change;
    if (copying) change.differences(targetBefore, targetAfter);
    change.differences(sourceBefore, sourceAfter);
    return change.commit() && into >= 1;
}

}  // namespace tinctor::engine
