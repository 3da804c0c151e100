#pragma once
// The two searches of the automatic combination search, Qt-free: the code-set ranking solves
// every stored dye-code set against the standard and ranks the sets by shape difference in the
// scratch table C:\C25C.dat; the AUTO run solves every combination of the picked dyes listed
// in c:\ZQ1199.DAT and ranks those below the combination limit in the result list c:\swps9.DAT.
// Both hold the engine's running guard for their whole run (no other search starts meanwhile)
// and solve each candidate with the solver's form for a holder of the guard.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "colour/curve.h"

namespace tinctor::engine {

using colour::Curve;

// The shape difference of the dyes named in DyeSetNames 1..9 against the standard.
using ShapeSolver = std::function<float()>;

// The named dye-set solver without its colour stage, for a holder of the running guard: writes
// the normalised standard K/S to MixtureKs and the mixture to BestMixtureKs. Each solve has the
// evaluation allowance of one search; the evaluations are summed in LastCounts over the run.
// The searches rank by shape: the D65 difference of a result is not formed, but the colour
// state a solve with it leaves is set once when a ranking or AUTO run ends.
float solveCurrentDyeSet();

struct CodeSetRanking {
    bool ran = false;        // false: another search was running, nothing changed
    int32_t ranked = 0;      // RankedSetCount: sets stored and packed
    int32_t maxSlot = 0;     // RankingMaxSlot
    bool stopped = false;    // STOP ended it: the sets solved before it are ranked
    bool written = true;     // false: the scratch table could not take the ranking (it holds the one before)
};

// Ranks every set of the code-set file (a set with no dye name is skipped). `stored` is called
// with the running count after each stored set (the window's label). After each set the
// ranking ends, ranking what it stored, when `stopRequested` says so (the window's STOP) or the
// engine's stop flag is set.
CodeSetRanking RankCodeSets(const ShapeSolver& solve, const std::function<void(int32_t)>& stored = {},
                            const std::function<bool()>& stopRequested = {});

struct AutoRunHooks {
    std::function<void(int32_t remaining)> progress;  // every 10 combinations
    std::function<void(int32_t accepted)> accepted;   // after each accepted combination
    std::function<bool()> stopRequested;              // the window's STOP, tested after each one
    std::function<void()> pump;                       // lets window events through between them
};

struct AutoRun {
    bool ran = false;      // false: no standard, or another search was running; nothing changed
    int32_t accepted = 0;  // counted as accepted
    int32_t packed = 0;    // counted as packed (equal)
    int32_t combinations = 0;
};

// The AUTO run over c:\ZQ1199.DAT with the slots of SelectionDyeRecords. `keepDyes` keeps the
// loaded dye of each slot while the dye-file generation and the material are unchanged (off:
// every combination loads its dyes anew, the uncached path).
AutoRun RunCombinationSearch(const ShapeSolver& solve, const AutoRunHooks& hooks, bool keepDyes = true);

// A dye of the selection as the AUTO run and the AUTO result pages load it: its header name,
// the concentration of the level BestDyeLevel chooses (requested concentration 0) and that
// level's K/S minus the substrate K/S, as the solver fits it.
struct SlotDye {
    std::string name;
    float level = 0.0f;
    Curve unitKs;
};
// The dye of selection slot `slot` (through SelectionDyeRecords): none for an unpicked slot, an
// unreadable or unnamed header, or a dye without a usable level.
std::optional<SlotDye> loadSlotDye(int16_t slot);
// The slots of a combination record: two digits each after trimming (a pair that is not a
// number gives slot 0).
std::vector<int16_t> combinationSlots(const std::string& record);
// Loads a combination into recipe rows 1..9 as the AUTO run does: every row cleared, then one
// dye per slot in rows 1.. (names, level concentrations, unit K/S rows, UnitKsMatrix(0)).
// False when the combination is empty or any of its dyes does not load.
bool loadCombinationRows(const std::vector<int16_t>& slots,
                         const std::function<std::optional<SlotDye>(int16_t)>& dyeOf = loadSlotDye);

// The limit of the AUTO run: CombinationLimit, replaced (and written back) by 1.5 when 0 or less.
float combinationLimit();

}  // namespace tinctor::engine
