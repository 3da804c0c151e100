#pragma once
// The reorder of a material's dyes by insertion: the picked dyes, in slot order, move to a
// chosen position and the other dyes keep their order; each dye takes its 24 level records
// along, and its number of levels with a concentration is counted anew from those levels.
//
// Everything is checked before anything is written: at least one pick, no dye picked twice,
// every pick and the position within 1..n (n = the header file's record count, at most 420).
// The new order goes first to the work files c:\dat4A.dat and c:\dat4B.dat (deleted and
// written anew, left on disk), is read back from them, and is then written into the
// material's two files as one change (dye_file_change.h): a refusal or a failed write leaves
// the material as it was, and after a kill at any moment the next open finds both files old
// or both new. The material is held busy from the read to the write, and the reorder writes
// nothing when its files changed meanwhile.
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

// Called while the reorder runs: dyes left, and the level being written back (0 while the
// work files are written).
using ReorderProgress = std::function<void(int32_t dyesLeft, int32_t level)>;

// `slots`: the record of each pick slot in slot order, 0 for an empty slot.
ReorderOutcome ReorderDyesByInsertion(int16_t material, std::span<const int16_t> slots, int32_t position,
                                      const ReorderProgress& progress = {});

std::filesystem::path reorderHeaderWorkPath();  // c:\dat4A.dat
std::filesystem::path reorderLevelWorkPath();   // c:\dat4B.dat

}  // namespace tinctor::engine
