#include "engine/search/slot_ranking.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/record_file.h"
#include "platform/rounding.h"

namespace tinctor::engine {

int32_t nominalSlot(float difference) {
    if (!std::isfinite(difference)) return 0;
    // The product in single precision, as the difference itself is a single.
    const float scaled = 1000.0f * difference;
    const int32_t slot = platform::toInt32(scaled);
    return slot < 1 ? 1 : slot;
}

SlotRanking::SlotRanking(platform::RecordFile& file, SlotPolicy policy, bool keepOccupancy)
    : file_(file), policy_(policy), keep_(keepOccupancy) {
    if (keep_) slots_.resize(static_cast<std::size_t>(policy_.top));
}

bool SlotRanking::occupied(int32_t slot) const {
    if (keep_) return slots_[static_cast<std::size_t>(slot - 1)].Index > 0;
    std::array<uint8_t, ResultPairRecord::Size> image{};
    file_.read(slot, image);  // past the end: the blank record, a free slot
    return ResultPairRecord::decode(image).Index > 0;
}

int32_t SlotRanking::place(int16_t index, float difference) {
    int32_t slot = nominalSlot(difference);
    if (slot == 0 || index <= 0) return 0;
    if (slot > policy_.top) {
        if (!policy_.clampToTop) return 0;
        slot = policy_.top;
    }
    for (; slot <= policy_.top; ++slot) {
        ++probes_;
        if (!occupied(slot)) break;
    }
    if (slot > policy_.top) return 0;
    const ResultPairRecord record{index, difference};
    if (keep_) {
        // Kept slots reach the file when the ranking is packed.
        slots_[static_cast<std::size_t>(slot - 1)] = record;
    } else {
        std::array<uint8_t, ResultPairRecord::Size> image{};
        record.encode(image);
        if (!file_.write(slot, image)) return 0;
    }
    if (slot > maxSlot_) maxSlot_ = slot;
    ++stored_;
    return slot;
}

int32_t SlotRanking::packOnto(std::vector<uint8_t>& run) const {
    // Slots 1..maxSlot as placing each result in its slot and then packing would leave them:
    // the packed records first, then the placed results in their slots, and what `run` held
    // in the slots no result took.
    constexpr std::size_t Size = ResultPairRecord::Size;
    std::array<uint8_t, ResultPairRecord::Size> image{};
    if (run.size() < static_cast<std::size_t>(maxSlot_) * Size) run.resize(static_cast<std::size_t>(maxSlot_) * Size, 0);
    std::size_t packed = 0;
    for (int32_t s = 1; s <= maxSlot_; ++s) {
        const ResultPairRecord& r = slots_[static_cast<std::size_t>(s - 1)];
        if (r.Index <= 0) continue;
        r.encode(image);
        std::copy(image.begin(), image.end(), run.begin() + static_cast<std::ptrdiff_t>((s - 1) * Size));
    }
    for (int32_t s = 1; s <= maxSlot_; ++s) {
        const ResultPairRecord& r = slots_[static_cast<std::size_t>(s - 1)];
        if (r.Index <= 0) continue;
        r.encode(image);
        std::copy(image.begin(), image.end(), run.begin() + static_cast<std::ptrdiff_t>(packed++ * Size));
    }
    return static_cast<int32_t>(packed);
}

int32_t SlotRanking::pack() {
    std::array<uint8_t, ResultPairRecord::Size> image{};
    if (keep_) {
        // The kept slots reach the file in one positioned write.
        std::vector<uint8_t> run(static_cast<std::size_t>(maxSlot_) * ResultPairRecord::Size);
        if (maxSlot_ > 0) file_.readRun(1, run);  // past the end: blank records
        const int32_t packed = packOnto(run);
        if (!run.empty()) file_.writeRun(1, run);
        return packed;
    }
    int32_t packed = 0;
    for (int32_t s = 1; s <= maxSlot_; ++s) {
        file_.read(s, image);
        if (ResultPairRecord::decode(image).Index <= 0) continue;
        file_.write(++packed, image);
    }
    return packed;
}

}  // namespace tinctor::engine
