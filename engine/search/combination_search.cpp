/*
 * Ranks candidate dye sets by the shape difference of their solved mixture. Both loops put one
 * candidate at a time into the shared working state, call the solver passed in, which finds its
 * input there, and place the returned difference in a SlotRanking under the candidate's number.
 * The code-set ranking is gathered in memory and committed as one batch, while the combination run
 * ranks on a result file whose old content was deleted first. Both take the SearchRun guard before
 * they change the state, and a stop leaves the loop but still packs what was ranked.
 */
#include "engine/search/combination_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "engine/recipes/combination_enumerator.h"
#include "engine/dyes/dye_code_sets.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_file_generation.h"
#include "engine/dyes/dye_level_choice.h"
#include "engine/dyes/ks_model.h"
#include "engine/records/list_files.h"
#include "engine/records/record_batch.h"
#include "engine/recipes/named_dye_set_solver.h"
#include "engine/state/search_control.h"
#include "engine/search/search_scratch.h"
#include "engine/search/slot_ranking.h"
#include "engine/state/working_state.h"
#include "platform/cp950.h"
#include "platform/record_file.h"

namespace tinctor::engine {

float solveCurrentDyeSet() {
    WorkingState& s = shared();
    SearchCounts& counts = searchControl().LastCounts;
    const SearchCounts before = counts;
    // The solve starts from zero counts, so evaluations of earlier candidates do not use up its
    // allowance. The earlier sums are added back afterwards: 300 before and 40 in this solve leave
    // 340 in LastCounts.
    counts = SearchCounts{};
    float difference = 0.0f;
    detail::solveNamedDyeSetShape(s.MixtureKs, s.BestMixtureKs, difference);
    counts.shapeEvaluations += before.shapeEvaluations;
    counts.colourEvaluations += before.colourEvaluations;
    counts.rowAdditions += before.rowAdditions;
    return difference;
}

float combinationLimit() {
    float& limit = shared().CombinationLimit;
    // The negated comparison catches a NaN as well, with which the test `d < limit` would fail for
    // every candidate.
    if (!(limit > 0.0f)) limit = 1.5f;
    return limit;
}

CodeSetRanking RankCodeSets(const ShapeSolver& solve, const std::function<void(int32_t)>& stored,
                            const std::function<bool()>& stopRequested) {
    CodeSetRanking result;
    SearchRun run;
    if (!run.acquired()) return result;
    result.ran = true;
    WorkingState& s = shared();
    detail::ShapeSolveSeries series;

    // The ranking is kept in memory and reaches the scratch table in one change at the end.
    const auto scratchPath = searchScratchPath();
    // Settles a record change that was cut off earlier before the table is opened and handed to
    // the ranking.
    recoverRecordChanges(scratchPath.parent_path());
    platform::RecordFile scratch(scratchPath, std::vector<uint8_t>(ResultPairRecord::Size, 0));
    if (!scratch.ok()) return result;
    SlotRanking ranking(scratch, CodeSetRankingSlots);

    // The sets are read once, straight from the file; a missing file has no set.
    const auto path = dyeCodeSetPath();
    int32_t sets = 0;
    {
        platform::RecordFile file(path, std::vector<uint8_t>(180, ' '), platform::RecordFile::Open::ReadOnly);
        // A set's number goes into the ranking as int16_t, so the sets are held to 32767; a higher
        // number would not fit.
        if (file.ok()) sets = std::min<int32_t>(file.count(), INT16_MAX);
    }
    // The sets are read all at once when window events can come through during the solves
    // (one of them could rewrite the file); otherwise a block at a time, which spares the
    // system the page faults of one large fresh buffer.
    const int32_t block = searchControl().PumpEvents ? std::max<int32_t>(sets, 1) : 64;
    std::vector<int32_t> numbers;
    std::vector<CodeSetSlots9> records;
    int32_t blockFirst = 1;
    for (int32_t m = 1; m <= sets; ++m) {
        // With blocks of 64 and 70 sets, set 65 starts the second block, which asks for min(64, 70
        // - 65 + 1) = 6 records, numbers 65 to 70.
        if (m == 1 || m >= blockFirst + block) {
            blockFirst = m;
            numbers.resize(static_cast<std::size_t>(std::min(block, sets - m + 1)));
            std::iota(numbers.begin(), numbers.end(), m);
            records = readCodeSetRecords(path, numbers);
        }
        const CodeSetSlots9& set = records[static_cast<std::size_t>(m - blockFirst)];
        int dyes = 0;
        for (int l = 1; l <= CodeSetSlots; ++l) {
            const CodeSetSlot& field = set[static_cast<std::size_t>(l - 1)];
            // Both names are cleared before the test for an empty field, so a dye of the set
            // before cannot stay in a slot this set leaves unused.
            s.DyeSetNames[l].clear();
            s.RecipeDyeNames[l].clear();
            if (field.name.empty()) continue;
            s.DyeMaterials[l] = field.material;
            s.RecipeDyeNames[l] = field.name;
            s.DyeSetNames[l] = field.name;
            ++dyes;
        }
        if (dyes == 0) continue;
        const float d = solve();
        if (ranking.place(static_cast<int16_t>(m), d) != 0 && stored) stored(ranking.stored());
        // Tested after the set was placed, so the set being solved when the stop came is still
        // ranked.
        if (searchControl().StopRequested || (stopRequested && stopRequested())) {
            result.stopped = true;
            break;
        }
    }
    // The table as clearing it and packing the ranking left it, its 3500 slots in one change:
    // a kill leaves the ranking before or this one, never slots of both.
    std::vector<uint8_t> table(static_cast<std::size_t>(SearchScratchSlots) * ResultPairRecord::Size, 0);
    result.ranked = ranking.packOnto(table);
    result.maxSlot = ranking.maxSlot();
    const std::vector<uint8_t> blank(ResultPairRecord::Size, 0);
    RecordBatch batch;
    for (int32_t r = 1; r <= SearchScratchSlots; ++r) {
        const std::size_t at = static_cast<std::size_t>(r - 1) * ResultPairRecord::Size;
        // The zero slots are put as well, so that entries of a longer earlier ranking do not
        // remain behind the new one.
        batch.put(scratchPath, r, platform::ConstBytes(table.data() + at, ResultPairRecord::Size), blank);
    }
    // A failed commit shows in `written` alone; `ranked` and `maxSlot` still describe the ranking
    // made in memory.
    result.written = batch.commit();
    return result;
}

// Goes from the slot to its header record, lets BestDyeLevel choose the level and its reflectance
// curve, converts the curve to K/S and takes off the substrate. The header arrives in the shared
// DyeHeaderBuffer, so a call replaces what a caller had there.
std::optional<SlotDye> loadSlotDye(int16_t slot) {
    WorkingState& s = shared();
    if (slot < 1 || slot > 24) return std::nullopt;
    int32_t r = s.SelectionDyeRecords[slot];
    if (r <= 0) return std::nullopt;
    int16_t material = s.CurrentMaterial;
    if (!DyeHeaderFile(ReadRecord, r, "", material)) return std::nullopt;
    SlotDye dye;
    dye.name = platform::trimmed(dyeDatabase().DyeHeaderBuffer.name);
    if (dye.name.empty()) return std::nullopt;
    float reflectance = 0.0f;
    Curve curve;
    int16_t level = 0;
    BestDyeLevel(r, 0.0f, reflectance, curve, dye.level, 0.0f, level);
    // A level concentration of 0, infinity or NaN gives no dye, and loadCombinationRows then
    // refuses the whole combination.
    if (!(dye.level != 0.0f) || !std::isfinite(dye.level)) return std::nullopt;
    Curve ks;
    ReflectanceToKs(curve, ks);
    // This is the K/S of the whole level, not divided by its concentration, so `level` must travel
    // with the curve.
    for (int i = 1; i <= 31; ++i) dye.unitKs[i] = ks[i] - s.SubstrateKs[i];
    return dye;
}

// Takes the trimmed text two characters at a time, a blank tens digit being allowed: "0312 7"
// gives 3, 12 and 7. The slot 0 of an unreadable pair is kept in the list, so that loadSlotDye
// finds no dye for it and the combination is dropped instead of being solved with a dye less.
std::vector<int16_t> combinationSlots(const std::string& text) {
    const std::string record = platform::trimmed(text);
    std::vector<int16_t> slots;
    const std::size_t count = record.size() / 2;
    for (std::size_t l = 0; l < count; ++l) {
        const char a = record[2 * l], b = record[2 * l + 1];
        int16_t v = 0;
        if (a == ' ' && b >= '0' && b <= '9')
            v = static_cast<int16_t>(b - '0');
        else if (a >= '0' && a <= '9' && b >= '0' && b <= '9')
            v = static_cast<int16_t>((a - '0') * 10 + (b - '0'));
        slots.push_back(v);
    }
    return slots;
}

bool loadCombinationRows(const std::vector<int16_t>& slots,
                         const std::function<std::optional<SlotDye>(int16_t)>& dyeOf) {
    WorkingState& s = shared();
    if (slots.empty() || slots.size() > 9) return false;
    // Element 0 is the number of loaded rows, raised as each row is completed. The K/S rows of the
    // combination before are not cleared, so rows above this count can hold old values.
    s.UnitKsMatrix[0] = 0.0f;
    for (int l = 1; l <= 9; ++l) {
        s.RecipeConcentrations[l] = 0.0f;
        s.RecipeLevelConcentrations[l] = 0.0f;
        s.RecipeDyeNames[l].clear();
        s.DyeSetNames[l].clear();
    }
    for (std::size_t l = 1; l <= slots.size(); ++l) {
        const std::optional<SlotDye> dye = dyeOf(slots[l - 1]);
        // The rows before the failing one stay loaded, so the state must not be solved after a
        // false return.
        if (!dye) return false;
        const int row = static_cast<int>(l);
        s.RecipeDyeNames[row] = dye->name;
        s.DyeSetNames[row] = dye->name;
        s.RecipeLevelConcentrations[row] = dye->level;
        // Row l fills elements 31 * l + 1 to 31 * l + 31: row 1 is 32..62 and row 9 ends at 310.
        for (int p = 1; p <= 31; ++p) s.UnitKsMatrix[31 * row + p] = dye->unitKs[p];
        s.UnitKsMatrix[0] += 1.0f;
    }
    return true;
}

AutoRun RunCombinationSearch(const ShapeSolver& solve, const AutoRunHooks& hooks, bool keepDyes) {
    AutoRun result;
    WorkingState& s = shared();
    if (s.StandardReflectance[3] == 0.0f) return result;
    SearchRun run;
    if (!run.acquired()) return result;
    result.ran = true;
    detail::ShapeSolveSeries series;

    int32_t unused = 0, count = 0;
    // The old results go before the file is opened below, so the ranking does not start among
    // entries of an earlier run.
    CombinationResultFile(DeleteFile, unused, count);
    CombinationResultFile(CountRecords, unused, count);
    platform::RecordFile results(combinationResultPath(), std::vector<uint8_t>(ResultPairRecord::Size, 0));
    platform::RecordFile list(combinationListPath(), platform::blankText(20));
    if (!results.ok()) return result;
    // A list that cannot be opened counts as empty: the run still reports `ran`, with 0
    // combinations.
    const int32_t n = list.ok() ? list.count() : 0;
    result.combinations = n;
    SlotRanking ranking(results, AutoRunSlots);

    // The loaded dye of each slot, kept while the dye files and the material stay as they were.
    std::array<std::optional<std::optional<SlotDye>>, 25> kept;
    uint64_t generation = dyeFileGeneration();
    int16_t material = s.CurrentMaterial;
    auto dyeOf = [&](int16_t slot) -> std::optional<SlotDye> {
        if (!keepDyes || slot < 1 || slot > 24) return loadSlotDye(slot);
        // Checked at each lookup, because events let through between combinations may write a dye
        // file or change the material. The new values are noted at once, so one change empties the
        // store once.
        if (dyeFileGeneration() != generation || s.CurrentMaterial != material) {
            kept.fill(std::nullopt);
            generation = dyeFileGeneration();
            material = s.CurrentMaterial;
        }
        auto& entry = kept[static_cast<std::size_t>(slot)];
        // The outer optional tells whether the slot was tried, the inner one whether it gave a
        // dye; a slot without a dye is therefore not loaded again for each combination.
        if (!entry) entry = loadSlotDye(slot);
        return *entry;
    };

    // While window events can come through between combinations, one of them could rewrite
    // the list (the combination counter writes it): the run goes over the list as it stood
    // when the run started, as its window's pages do, read all at once. Otherwise nothing can
    // rewrite it meanwhile and it is read a block of records at a time.
    const bool pumping = hooks.pump || searchControl().PumpEvents;
    const int32_t Block = pumping ? std::max<int32_t>(n, 1) : 256;
    std::vector<uint8_t> block(static_cast<std::size_t>(Block) * 20);
    int32_t blockFirst = 0, blockCount = 0;
    auto record = [&](int32_t i) -> platform::ConstBytes {
        // blockCount starts at 0, so the first call reads. With 300 records and blocks of 256,
        // record 257 reads the remaining 44. The returned view points into `block` and holds until
        // the next refill.
        if (i < blockFirst || i >= blockFirst + blockCount) {
            blockFirst = i;
            blockCount = std::min(Block, n - i + 1);
            list.readRun(i, platform::Bytes(block.data(), static_cast<std::size_t>(blockCount) * 20));
        }
        return platform::ConstBytes(block.data() + static_cast<std::size_t>(i - blockFirst) * 20, 20);
    };
    int32_t progress = 0;
    for (int32_t i = 1; i <= n; ++i) {
        // Reported before the combination is solved, and the number leaves that one out: with n =
        // 25 the hook gets 15 at i = 10 and 5 at i = 20.
        if (++progress == 10) {
            progress = 0;
            if (hooks.progress) hooks.progress(n - i);
        }
        const bool usable = loadCombinationRows(combinationSlots(platform::getText(record(i), 0, 20)), dyeOf);
        if (usable) {
            const float d = solve();
            // place stands last, so a candidate at or over the limit, or with a NaN difference,
            // takes no slot. The int16_t test keeps a combination number that does not fit out of
            // the ranking.
            if (d < combinationLimit() && i <= INT16_MAX && ranking.place(static_cast<int16_t>(i), d) != 0) {
                ++result.accepted;
                if (hooks.accepted) hooks.accepted(result.accepted);
            }
        }
        // The stop is tested before events are let through, so a STOP pressed during the pump
        // takes effect after the next combination.
        if (hooks.stopRequested && hooks.stopRequested()) break;
        if (hooks.pump)
            hooks.pump();
        else if (searchControl().PumpEvents)
            searchControl().PumpEvents();
    }
    result.packed = ranking.pack();
    return result;
}

}  // namespace tinctor::engine
