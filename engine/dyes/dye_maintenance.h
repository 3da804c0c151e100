#pragma once
// Maintenance of a material's dye table: copying (or moving) dyes to another material,
// deleting a dye or a material's dye files, and compacting a material so that its dyes fill
// records 1, 2, 3 ...
//
// Each operation reads the material's files whole, builds the result in memory and writes it
// as one change (dye_file_change.h): after a kill, a full disk or a failing write the next
// open finds the material as before or as after, never between. Each holds its materials busy
// while it runs and refuses (false, nothing written) when one of them is held already.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tinctor::engine {

// Copies the dyes list[1..count] (header records of CurrentMaterial; entries <= 0 skipped)
// into the first free entries of the target material, each with its 24 level records. A dye
// whose name exists anywhere in the target, or that finds no free entry, is skipped. With
// move = 1 the dyes actually copied are deleted from CurrentMaterial, which is then compacted,
// and `target` becomes CurrentMaterial; the copy, the deletes and the compaction are one
// change. list[0..count] are 0 on return. Returns false when a file could not be opened or
// the change could not be written (nothing then changed).
// `leftOut`, when given, receives the listed dyes that were not copied and why, in list order.
struct LeftOutDye {
    int16_t dye = 0;
    std::string name;
    bool nameInTarget = false;  // false: the target had no free entry left
};
bool CopyDyesToMaterial(int16_t& target, std::span<int16_t> list, int32_t count, int16_t move,
                        std::vector<LeftOutDye>* leftOut = nullptr);

// Clears dye `dye` of the material: a blank header and its 24 levels empty. Nothing happens
// when the material or the dye is not above 0 or the dye lies past the material's entries.
bool DeleteDye(int16_t material, int32_t dye);
// DeleteDye for several dyes of one material as one change.
bool DeleteDyes(int16_t material, std::span<const int16_t> dyes);

// Moves every named dye down to the next free entry, in record order, with its levels; the
// entries after the last dye become blank headers with all-zero levels.
bool CompactDyeFiles(int16_t material);

// DeleteDyes and then CompactDyeFiles as one change: the dye table's range delete, never a
// material with the dyes gone and the gaps still open, nor compacted over dyes still there.
bool DeleteDyesAndCompact(int16_t material, std::span<const int16_t> dyes);

// Removes both dye files of the material, together.
bool DeleteDyeFiles(int16_t material);

}  // namespace tinctor::engine
