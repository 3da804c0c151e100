#pragma once
// The one slot ranking of the recipe searches: results (an index and its difference) are
// ranked without sorting in a file of ResultPair records. A result goes into the first free
// slot at or above its nominal slot, 1000 x difference to the nearest integer (halves to even);
// at the end the occupied slots are packed to records 1, 2, 3, ... in slot order. Results of
// one nominal slot thus keep the order in which they were placed.
//
// The end policy: slots run from 1 to `top`; a nominal slot below 1 is taken as 1, one above
// the top is taken as the top when `clampToTop` is set (the code-set ranking), and otherwise
// the result cannot be placed (the AUTO run). A result that finds no free slot up to the top
// is dropped: not stored, not counted. A difference that is not finite is dropped as well.
//
// The ranking keeps which slots are occupied (and what they hold) in memory while it runs, so a
// probe reads nothing from the file and the placed results reach it in one write when packing;
// with `keepOccupancy` off every result is written to its slot when placed and every probed
// slot is read from the file, the uncached path that leaves the same bytes.
#include <cstdint>
#include <vector>

#include "engine/records/list_records.h"

namespace tinctor::platform {
class RecordFile;
}

namespace tinctor::engine {

struct SlotPolicy {
    int32_t top = 0;
    bool clampToTop = false;
};
// The code-set ranking's scratch table: 3500 slots, a result above them goes into the last.
inline constexpr SlotPolicy CodeSetRankingSlots{3500, true};
// The AUTO run's result list: slots 1 to 10 000, the largest record of the result lists.
inline constexpr SlotPolicy AutoRunSlots{10000, false};

// The nominal slot of a difference (1000 x d, halves to even, at least 1), saturated at
// INT32_MAX; 0 for a difference that is not finite.
int32_t nominalSlot(float difference);

class SlotRanking {
public:
    // `file` holds ResultPair records and has been cleared over the slots it uses (every slot
    // past its end counts as free).
    SlotRanking(platform::RecordFile& file, SlotPolicy policy, bool keepOccupancy = true);

    // Places (index, difference). Returns the slot taken, 0 when the result was dropped or the
    // write failed.
    int32_t place(int16_t index, float difference);

    // Writes the occupied slots 1..maxSlot() to records 1, 2, ... of the file (records after
    // the last packed one keep what they held). Returns the number packed.
    int32_t pack();
    // The same packing onto `run` (the bytes of slots 1.. as they stand, extended with blank
    // records to maxSlot()) instead of the file, for a caller that writes it in a change of its
    // own; kept slots only. Returns the number packed.
    int32_t packOnto(std::vector<uint8_t>& run) const;

    int32_t maxSlot() const { return maxSlot_; }
    int32_t stored() const { return stored_; }
    // Slots looked at by the probes so far (the benchmarks' count of the probing work).
    int64_t probes() const { return probes_; }

private:
    bool occupied(int32_t slot) const;

    platform::RecordFile& file_;
    SlotPolicy policy_;
    bool keep_;
    std::vector<ResultPairRecord> slots_;  // element s - 1 is slot s, when kept
    int32_t maxSlot_ = 0;
    int32_t stored_ = 0;
    int64_t probes_ = 0;
};

}  // namespace tinctor::engine
