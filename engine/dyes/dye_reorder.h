#pragma once
// The reorder of a material's dyes by insertion: the picked dyes, in slot order, move to a
// chosen position and the other dyes keep their order; each dye takes its 24 level records
// along, and its number of levels with a concentration is counted anew from those levels.
//
// Everything is checked before anything is written: at least one pick, no dye picked twice,
// every pick and the position within 1..n (n = the header file's record count, at most 420).
// The new order is built in memory and written into the material's two files as one change
// (dye_file_change.h), the click's only write: a refusal or a failed write leaves the material
// as it was, and after a kill at any moment the next open finds both files old or both new. No
// work file is written on the way (a work copy written beside the change would be a second
// write that a kill can part from it). The material is held busy from the read to the write,
// and the reorder writes nothing when its files changed meanwhile.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

namespace tinctor::engine {

enum class ReorderOutcome {
    Done,
    NoPick,
    PickedTwice,
    PickOutOfRange,
    PositionOutOfRange,
    MaterialOutOfRange,  // only materials 1..99 have files of their own
    Busy,                // another maintenance operation holds the material: nothing was written
    ChangedMeanwhile,    // the dye files changed between the read and the write: nothing was written
    FileFailed,          // a file could not be read or written: nothing was replaced
};

// Called while the reorder runs: dyes left, and the level being put in place (0 while the new
// order is made).
using ReorderProgress = std::function<void(int32_t dyesLeft, int32_t level)>;

// `slots`: the record of each pick slot in slot order, 0 for an empty slot.
ReorderOutcome ReorderDyesByInsertion(int16_t material, std::span<const int16_t> slots, int32_t position,
                                      const ReorderProgress& progress = {});

// Where a reorder's work copies of the new order would lie: the reorder writes neither.
std::filesystem::path reorderHeaderWorkPath();  // c:\dat4A.dat
std::filesystem::path reorderLevelWorkPath();   // c:\dat4B.dat

}  // namespace tinctor::engine
