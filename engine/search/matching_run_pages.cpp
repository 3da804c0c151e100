// The matching run's result pages without the window: the page's records, the dye names and
// the refined recipe of each result.
#include "engine/search/matching_run_pages.h"

#include <functional>

#include <cmath>

#include "colour/curve_comparison.h"
#include "engine/dyes/dye_records.h"
#include "engine/dyes/ks_model.h"
#include "engine/records/list_files.h"
#include "engine/recipes/named_dye_set_solver.h"
#include "engine/state/working_state.h"
#include "platform/record_file.h"
#include "platform/rounding.h"

namespace tinctor::engine {

using platform::RecordFile;

// Taking the smaller of the summary's count and the records actually read keeps the index record -
// 1 inside the vector. Page 2 begins at position (2 - 1) x 49 + 1 = 50, so with 60 results it
// fills pictures 1..11.
std::vector<MatchRunPageEntry> matchRunPageEntries(const MatchRunResults& results, int page, bool peakFilter,
                                                   std::span<const int16_t> peakMatched) {
    std::vector<MatchRunPageEntry> out;
    if (page < 1 || page > MatchRunPages) return out;
    const int32_t count = std::min<int32_t>(results.count, static_cast<int32_t>(results.records.size()));
    for (int i = 1; i <= MatchRunPagePictures; ++i) {
        const int32_t position = (page - 1) * MatchRunPagePictures + i;
        if (position > count) break;
        int32_t record = position;
        if (peakFilter) {
            // Element 0 of the list is its count, so position 1 reads element 1. An unusable entry
            // skips just its own picture; the later ones keep their places on the page.
            if (position > MatchRunPeakListed || static_cast<std::size_t>(position) >= peakMatched.size()) continue;
            record = peakMatched[static_cast<std::size_t>(position)];
            if (record < 1 || record > count) continue;
        }
        out.push_back({i, position, record, results.records[static_cast<std::size_t>(record - 1)]});
    }
    return out;
}

// Each name stays at the index of its dye slot, so a dye that can't be read leaves a blank there
// and the other names do not move up.
std::array<std::string, 3> matchRunDyeNames(const std::filesystem::path& headerFile, const MatchRunResultRecord& result) {
    std::array<std::string, 3> names;
    const RecordFile headers(headerFile, std::vector<uint8_t>(DyeHeaderRecord::Size, ' '), RecordFile::Open::ReadOnly);
    if (!headers.ok()) return names;
    std::array<uint8_t, DyeHeaderRecord::Size> image{};
    for (int k = 1; k <= 3; ++k) {
        const int16_t dye = result.DyeRecords[k];
        if (dye < 1 || dye > DyesPerMaterial) continue;
        if (!headers.read(dye, image)) continue;
        names[static_cast<std::size_t>(k - 1)] = headerName(image);
    }
    return names;
}

int16_t matchStandardPeak(const colour::Curve& reflectance) {
    colour::KsCurve ks, normalised;
    matchStandardKs(reflectance, ks);
    float factor = 0;
    NormaliseCurve(ks, normalised, factor);
    return firstPeakPoint(normalised);
}

bool solveMatchRunResult(const std::array<std::string, 3>& names, int16_t material, int16_t scoreMode,
                         int16_t standardPeak, MatchRunShown& shown) {
    auto& s = shared();
    shown = MatchRunShown{};
    shown.names = names;
    // The solver reads its dyes from the shared names, materials and current material: they
    // stand there for this solve alone, and every other window finds them as they were.
    const auto setNames = s.DyeSetNames;
    const auto rowMaterials = s.DyeMaterials;
    const int16_t current = s.CurrentMaterial;
    // Declared after the three copies its lambda refers to, so it is destroyed before them, on the
    // early return as well as at the end.
    struct PutBack {
        std::function<void()> undo;
        ~PutBack() { undo(); }
    } putBack{[&] {
        s.DyeSetNames = setNames;
        s.DyeMaterials = rowMaterials;
        s.CurrentMaterial = current;
    }};
    s.CurrentMaterial = material >= 1 ? material : int16_t{1};
    // Slots 4..9 are emptied so that names set by another window do not join the three-dye solve.
    for (int d = 1; d <= 9; ++d) s.DyeSetNames[d] = d <= 3 ? names[static_cast<std::size_t>(d - 1)] : std::string();
    for (int d = 1; d <= 9; ++d) s.DyeMaterials[d] = s.CurrentMaterial;
    float difference = 0, flag = ColourStageRequest;
    if (!SolveNamedDyeSet(shown.standard, shown.mixture, difference, flag)) return false;
    // The amounts come from the shared recipe slots the solver fills, so they are copied before
    // another solve can replace them.
    for (int d = 1; d <= 3; ++d) shown.amounts[static_cast<std::size_t>(d - 1)] = s.RecipeConcentrations[d];
    // Mode 1 adds the gaps at all 31 points: a gap of 2 at each gives 62 / 100 = 0.62.
    if (scoreMode == 1) {
        float sum = 0;
        for (int p = 1; p <= 31; ++p) sum += std::fabs(shown.standard[p] - shown.mixture[p]);
        shown.score = sum / 100.0f;
    } else {
        colour::CurveShapeDifference(shown.standard, shown.mixture, shown.score);
    }
    if (!std::isfinite(shown.score)) shown.score = 0;
    // Peaks at points 12 and 15 give 3. A mixture without a positive value has peak 0, so the
    // difference is then standardPeak itself.
    shown.peakDifference = static_cast<int16_t>(std::abs(standardPeak - firstPeakPoint(shown.mixture)));
    return true;
}

bool solveMatchRunResult(const std::array<std::string, 3>& names, int16_t scoreMode, int16_t standardPeak,
                         MatchRunShown& shown) {
    return solveMatchRunResult(names, shared().CurrentMaterial, scoreMode, standardPeak, shown);
}

void collectMatchRunNames(platform::Bounded<std::string, 0, 23>& list, const std::array<std::string, 3>& names) {
    for (const std::string& name : names) {
        if (name.empty()) continue;
        bool listed = false;
        int blank = -1;
        // The loop runs on past the first blank entry, because the name may stand further down;
        // stopping there could list it twice. A name repeated within one result is found on its
        // second turn.
        for (int k = 0; k <= 23; ++k) {
            if (list[k] == name) listed = true;
            if (blank < 0 && list[k].empty()) blank = k;
        }
        if (!listed && blank >= 0) list[blank] = name;
    }
}

}  // namespace tinctor::engine
