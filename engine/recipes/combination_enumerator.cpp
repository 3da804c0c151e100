/*
 * Generates the k-out-of-n slot choices size by size and passes each to one routine that counts
 * it, stores it and decides whether to go on. The shared TriadCodes and the caller's count select
 * the output on entry and are then overwritten, so a caller must set them again before every call.
 */
#include "engine/recipes/combination_enumerator.h"

#include <array>
#include <memory>
#include <string>

#include "engine/records/list_files.h"
#include "engine/state/working_state.h"
#include "platform/record_file.h"

namespace tinctor::engine {

std::filesystem::path combinationListPath() { return driveRootFile("c", "ZQ1199.DAT"); }
std::filesystem::path counterListPath() { return driveRootFile("c", "ZQ1199K.DAT"); }

namespace {

std::string combinationText(const std::array<int, 9>& slots, int k) {
    std::string text;
    for (int i = 0; i < k; ++i) {
        text += static_cast<char>('0' + slots[i] / 10);
        text += static_cast<char>('0' + slots[i] % 10);
    }
    return text;
}

}  // namespace

bool EnumerateCombinations(int16_t& n, int16_t& kmin, int16_t& kmax, int16_t& count) {
    return EnumerateCombinations(n, kmin, kmax, count, combinationListPath());
}

bool EnumerateCombinations(int16_t& n, int16_t& kmin, int16_t& kmax, int16_t& count,
                           const std::filesystem::path& list) {
    auto& state = shared();
    const bool triads = state.TriadCodes == "???";
    const bool countOnly = count == CountOnly;
    count = 0;
    state.TriadCodes.clear();
    if (n == 0) return true;
    if (n >= 100) return false;  // a slot number must fit two digits

    if (kmax < 1) kmax = 1;
    if (kmax > 9) kmax = 9;
    if (kmax > n) kmax = n;
    std::unique_ptr<platform::RecordFile> file;
    bool ok = true;
    if (!countOnly) {
        platform::RecordFile::remove(list);
        // Nine slots of two digits take 18 characters, so the largest choice fits a 20-character
        // record.
        file = std::make_unique<platform::RecordFile>(list, platform::blankText(20));
        ok = file->ok();
    }
    if (kmin < 2) kmin = 2;

    // Hands one combination over; false when the enumeration is to stop.
    auto take = [&](const std::array<int, 9>& slots, int k) {
        ++count;
        if (triads) {
            if (countOnly) return count < CombinationFileLimit;
            state.TriadCodes += combinationText(slots, k);
            return count < TriadLimit;
        }
        // After a failed open or write no more writes are tried, yet counting goes on: count tells
        // the choices generated, not the records stored.
        if (!countOnly && ok) {
            state.SettingsBuffer.setText(combinationText(slots, k));
            ok = file->write(count, state.SettingsBuffer.bytes());
        }
        // The choice that reaches the limit is still kept; stopping there also keeps the 16-bit
        // count from overflowing.
        return count < CombinationFileLimit;
    };

    for (int k = kmin; k <= 9; ++k) {
        if (k <= n) {
            std::array<int, 9> slots{};
            for (int i = 0; i < k; ++i) slots[i] = i + 1;
            while (true) {
                if (!take(slots, k)) return ok;
                // Next in lexicographic order: raise the rightmost slot that can still rise.
                int i = k - 1;
                while (i >= 0 && slots[i] == n - k + 1 + i) --i;
                if (i < 0) break;
                // With n = 5 and k = 3, slots 1 4 5 have their last two at the top, so the first
                // rises to 2 and the others restart right behind it, giving 2 3 4.
                ++slots[i];
                for (int j = i + 1; j < k; ++j) slots[j] = slots[j - 1] + 1;
            }
        }
        if (k == kmax) break;
    }
    return ok;
}

}  // namespace tinctor::engine
