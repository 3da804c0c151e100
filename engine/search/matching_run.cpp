#include "engine/search/matching_run.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "colour/curve_comparison.h"
#include "colour/three_dye_solve.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_file_generation.h"
#include "engine/dyes/dye_records.h"
#include "engine/dyes/ks_model.h"
#include "engine/search/matching_dye_list.h"
#include "engine/records/list_files.h"
#include "engine/records/record_batch.h"
#include "engine/dyes/mixing_kernel.h"
#include "engine/state/search_control.h"
#include "engine/search/slot_ranking.h"
#include "engine/recipes/three_band_sums.h"
#include "engine/state/working_state.h"
#include "platform/clock.h"
#include "platform/numeric_text.h"
#include "platform/record_file.h"
#include "platform/rounding.h"

namespace tinctor::engine {

using colour::Curve;
using colour::KsCurve;

MatchRunWindow& matchRunWindow() {
    static MatchRunWindow state;
    return state;
}

void matchStandardKs(const Curve& reflectance, KsCurve& ks) {
    auto& w = shared().KsWeights;
    if (w[0] != 1.0f) LoadKsWeights();
    ks[0] = 0;
    for (int p = 1; p <= 31; ++p) ks[p] = static_cast<float>(kubelkaMunk(reflectance[p])) * w[p];
}

int16_t firstPeakPoint(const KsCurve& curve) {
    float highest = 0;
    int16_t peak = 0;
    for (int p = 1; p <= 31; ++p)
        if (curve[p] > highest) {
            highest = curve[p];
            peak = static_cast<int16_t>(p);
        }
    return peak;
}

int32_t matchRunSlot(float score) {
    if (!(score <= MatchRunScoreLimit)) return 0;
    return std::min(nominalSlot(score), MatchRunResultSlots);
}

bool matchAmountsAccepted(float x1, float x2, float x3) {
    const float total = x1 + x2 + x3;
    if (!(total > 0)) return false;
    for (float a : {x1, x2, x3})
        if (a < 0 && -a / total > MatchRunNegativeShare) return false;
    return true;
}

void listPeakMatched(const std::vector<MatchRunResultRecord>& packed, PeakMatchedRecords& list,
                     const std::function<void(int32_t)>& each) {
    list.fill(0);
    int32_t matched = 0;
    for (std::size_t r = 1; r <= packed.size(); ++r) {
        if (packed[r - 1].PeakDifference != 0) continue;
        ++matched;
        list[0] = static_cast<int16_t>(std::min<int32_t>(matched, INT16_MAX));
        if (matched <= 1000) list[matched] = static_cast<int16_t>(r);
        if (each) each(matched);
    }
}

namespace {

// A candidate as it stands in a slot: name, working level concentration, weighted K/S and
// its three band sums.
struct SlotCandidate {
    bool loads = false;
    std::string name;
    float concentration = 0;
    KsCurve ks{};
    float bands[3] = {};
};

class RunFiles {
public:
    explicit RunFiles(int16_t material)
        : header_(dyeHeaderPath(material), blankHeaderImage(), platform::RecordFile::Open::ReadOnly),
          level_(dyeLevelPath(material), blankLevelImage(), platform::RecordFile::Open::ReadOnly) {}

    // Loads dye record r at the reference depth (weights and weight set as they stand now).
    SlotCandidate load(int16_t r, float referenceDepth) const {
        SlotCandidate dye;
        if (r < 1) return dye;
        std::array<uint8_t, DyeHeaderRecord::Size> head{};
        header_.read(r, head);
        DyeHeaderRecord header;
        decodeHeader(head, header);
        if (header.name.empty()) return dye;
        int level = 0;
        float nearest = 0;
        for (int k = 1; k <= LevelsPerDye; ++k) {
            const float minimum = header.levelSummary[k];
            if (!(minimum > 0)) continue;
            const float distance = std::fabs(minimum - referenceDepth);
            if (level == 0 || distance < nearest) {
                level = k;
                nearest = distance;
            }
        }
        if (level == 0) return dye;
        std::array<uint8_t, DyeLevelRecord::Size> image{};
        level_.read(static_cast<int32_t>(r) * LevelsPerDye + level, image);
        DyeLevelRecord record;
        decodeLevel(image, record);
        // A concentration that is not a number would carry into every amount and score.
        if (!std::isfinite(record.concentration)) return dye;
        auto& w = shared().KsWeights;
        if (w[0] != 1.0f) LoadKsWeights();
        for (int p = 1; p <= 31; ++p) {
            const float R = record.reflectance[p];
            dye.ks[p] = (R > 0 ? static_cast<float>(kubelkaMunk(R)) : 0.01f) * w[p];
        }
        int16_t set = 0;
        ThreeBandSums(set, dye.ks, dye.bands[0], dye.bands[1], dye.bands[2]);
        dye.name = header.name;
        dye.concentration = record.concentration;
        dye.loads = true;
        return dye;
    }

private:
    platform::RecordFile header_, level_;
};

// The candidates' loaded data, kept for the run while no dye file is written and the weights
// stay as they were (the uncached path loads every time).
class DyeKeeper {
public:
    DyeKeeper(const RunFiles& files, float referenceDepth, bool keep)
        : files_(files), depth_(referenceDepth), keep_(keep) {
        if (keep_) {
            index_.assign(32768, -1);
            kept_.reserve(MatchRunMaxCandidates);
            remember();
        }
    }

    // The dye of record r; the reference stays valid until the next load.
    const SlotCandidate& load(int16_t r) {
        if (!keep_ || r < 1) {
            fresh_ = files_.load(r, depth_);
            return fresh_;
        }
        if (generation_ != dyeFileGeneration()) drop();
        int32_t& at = index_[static_cast<std::size_t>(r)];
        if (at < 0) {
            at = static_cast<int32_t>(kept_.size());
            kept_.push_back(files_.load(r, depth_));
        }
        return kept_[static_cast<std::size_t>(at)];
    }

    // After window events ran: a dye file written, or the factor set or weight set changed
    // meanwhile, drops the kept data.
    void revalidate() {
        if (!keep_) return;
        const WorkingState& s = shared();
        if (generation_ != dyeFileGeneration() || weights_ != s.KsWeights || weightSet_ != s.WeightSetNumber) drop();
    }

private:
    void remember() {
        generation_ = dyeFileGeneration();
        weights_ = shared().KsWeights;
        weightSet_ = shared().WeightSetNumber;
    }
    void drop() {
        kept_.clear();
        std::fill(index_.begin(), index_.end(), -1);
        remember();
    }

    const RunFiles& files_;
    float depth_;
    bool keep_;
    SlotCandidate fresh_;
    std::vector<int32_t> index_;  // record -> position in kept_, -1 when not loaded
    std::vector<SlotCandidate> kept_;
    uint64_t generation_ = 0;
    platform::Bounded<float, 0, 32> weights_{};
    int16_t weightSet_ = 0;
};

// The result slots 1..2999, kept in memory while the run goes; the list reaches the file in
// one change at its end. A result takes the first free slot at or above its own; the free slots
// are found through a next-free chain (with path halving), so that a run whose slots are nearly
// all taken does not look at every taken slot again for each result.
class ResultSlots {
public:
    ResultSlots() : slots_(MatchRunResultSlots + 1), next_(MatchRunResultSlots + 2) {
        for (std::size_t s = 0; s < next_.size(); ++s) next_[s] = static_cast<int32_t>(s);
    }

    // Places a result; false when no slot is free up to 2999.
    bool place(const MatchRunResultRecord& result) {
        const int32_t own = matchRunSlot(result.Score);
        if (own < 1) return false;
        const int32_t slot = freeFrom(own);
        if (slot > MatchRunResultSlots) return false;
        slots_[static_cast<std::size_t>(slot)] = result;
        next_[static_cast<std::size_t>(slot)] = slot + 1;
        return true;
    }

    std::vector<MatchRunResultRecord> packed() const {
        std::vector<MatchRunResultRecord> out;
        for (int32_t s = 1; s <= MatchRunResultSlots; ++s)
            if (slots_[static_cast<std::size_t>(s)].DyeRecords[1] > 0) out.push_back(slots_[static_cast<std::size_t>(s)]);
        return out;
    }

    // Records 1..3000 as the run leaves them: each result in its slot, then, for a run that
    // ended, the packed list over records 1..count and the summary; a stopped run has none.
    std::vector<MatchRunResultRecord> records(const std::vector<MatchRunResultRecord>* packedList,
                                              const MatchRunResultRecord* summary) const {
        std::vector<MatchRunResultRecord> out(slots_.begin() + 1, slots_.end());
        out.emplace_back();  // the summary record
        if (packedList) std::copy(packedList->begin(), packedList->end(), out.begin());
        if (summary) out.back() = *summary;
        return out;
    }

private:
    // The first free slot at or above s (2999 + 1 when none).
    int32_t freeFrom(int32_t s) {
        while (next_[static_cast<std::size_t>(s)] != s) {
            const int32_t up = next_[static_cast<std::size_t>(s)];
            next_[static_cast<std::size_t>(s)] = next_[static_cast<std::size_t>(up)];
            s = up;
        }
        return s;
    }

    std::vector<MatchRunResultRecord> slots_;
    std::vector<int32_t> next_;  // next_[s] == s: free (s = 3000 stands for "none")
};

// The run's result list in one change: a kill or a failing disk leaves the list of the run
// before or this one's, never records of both.
bool writeResultList(const std::vector<MatchRunResultRecord>& records) {
    const auto path = matchRunResultPath();
    const std::vector<uint8_t> blank(MatchRunResultRecord::Size, 0);
    RecordBatch batch;
    std::array<uint8_t, MatchRunResultRecord::Size> image{};
    for (std::size_t r = 0; r < records.size(); ++r) {
        records[r].encode(image);
        batch.put(path, static_cast<int32_t>(r + 1), image, blank);
    }
    return batch.commit();
}

std::string counted(double value) { return platform::formatNumber(value, "0"); }

}  // namespace

MatchRunOutcome VRLPRINT(const MatchRunHooks& hooks, bool keepDyes) {
    MatchRunOutcome outcome;
    SearchRun guard;
    if (!guard.acquired()) return outcome;  // another search is under way: nothing changes

    WorkingState& s = shared();
    MatchRunWindow& w = matchRunWindow();
    auto status = [&](int index, const std::string& text) {
        if (hooks.status) hooks.status(index, text);
    };
    auto buttons = [&](bool enabled) {
        if (hooks.resultButtons) hooks.resultButtons(enabled);
    };
    auto finishFlags = [&] {
        w.SearchRunning = 0;
        buttons(true);
    };

    // 1. A run starts afresh: a stop asked of an earlier run does not end this one.
    w.StopRequest = 0;
    buttons(false);
    w.SearchRunning = 1;
    status(1, "-");

    // 2. A standard and at least three candidates.
    const int32_t n = std::min<int32_t>(s.CandidateDyeList[0], MatchRunMaxCandidates);
    const int16_t material = s.CurrentMaterial;
    if (!colour::isPresent(s.StandardReflectance) || n < 3 || material < 1) {
        finishFlags();
        return outcome;
    }

    // 3.
    outcome.combinations = n * (n - 1) * (n - 2) / 6;
    status(2, counted(n));
    status(1, counted(outcome.combinations));
    s.PeakMatchedList.fill(0);

    // 4. The three files, open for the whole run; the dye files are only read.
    const RunFiles dyes(material);
    recoverRecordChanges(matchRunResultPath().parent_path());
    if (!platform::RecordFile(matchRunResultPath(), std::vector<uint8_t>(MatchRunResultRecord::Size, 0)).ok()) {
        outcome.written = false;
        finishFlags();
        return outcome;
    }
    outcome.ran = true;

    // 5. The standard: weighted K/S, normalised, its peak point and band sums.
    KsCurve standardKs{}, standardNorm{};
    matchStandardKs(s.StandardReflectance, standardKs);
    float factor = 0;
    NormaliseCurve(standardKs, standardNorm, factor);
    const int16_t standardPeak = firstPeakPoint(standardNorm);
    colour::ThreeDyeSolve& solve = colour::threeDyeSolve();
    {
        int16_t set = 0;
        ThreeBandSums(set, standardKs, solve.SolveRow1[0], solve.SolveRow2[0], solve.SolveRow3[0]);
    }

    // 6.
    const float depth = w.ReferenceDepth;
    for (long m = 1; m <= 9; ++m) s.DyeMaterials[m] = material;
    const double started = platform::clock().secondsSinceMidnight();

    auto keeper = std::make_unique<DyeKeeper>(dyes, depth, keepDyes);
    SearchCounts& counts = searchControl().LastCounts;
    ResultSlots slots;
    // The dyes in slots 1 and 2 are copied: a later load may refill the keeper after a drop.
    SlotCandidate slotDye[4];
    const SlotCandidate* third = nullptr;
    auto put = [&](int index, const SlotCandidate& dye) {
        solve.SolveRow1[index] = dye.bands[0];
        solve.SolveRow2[index] = dye.bands[1];
        solve.SolveRow3[index] = dye.bands[2];
        solve.row(index)[10] = dye.concentration;
    };
    auto stopAsked = [&] { return w.StopRequest == 1 || searchControl().StopRequested; };
    auto hue = [&](int32_t d) { return static_cast<int32_t>(s.CandidateDyeHues[d]); };
    KsCurve predicted{}, predictedNorm{};

    auto evaluate = [&](int32_t i, int32_t j, int32_t k) {
        for (int r = 1; r <= 3; ++r) solve.row(r)[4] = 0;
        colour::SolveThreeByThree();
        const float x[3] = {solve.SolveRow1[4], solve.SolveRow2[4], solve.SolveRow3[4]};
        ++outcome.evaluated;
        ++counts.shapeEvaluations;
        if (!matchAmountsAccepted(x[0], x[1], x[2])) return;
        const SlotCandidate* in[3] = {&slotDye[1], &slotDye[2], third};
        kernel::MixRows rows;
        rows.count = 3;
        for (int r = 0; r < 3; ++r) {
            rows.perUnit[r] = x[r] / in[r]->concentration;
            rows.unit[r] = in[r]->ks.data();
        }
        kernel::mixture(nullptr, rows, predicted.data());
        float scale = 0;
        NormaliseCurve(predicted, predictedNorm, scale);
        const int16_t peak = firstPeakPoint(predictedNorm);
        float score = 0;
        if (w.ScoreMode == 1) {
            score = kernel::absDistance(standardNorm.data(), predictedNorm.data(), 1, 31) / 100.0f;
        } else {
            float index = 0;
            colour::CurveShapeDifference(standardNorm, predictedNorm, index);
            score = 10.0f * index;
        }
        if (matchRunSlot(score) == 0) return;  // above 3, or not a number
        MatchRunResultRecord result;
        result.DyeRecords[1] = s.CandidateDyeList[i];
        result.DyeRecords[2] = s.CandidateDyeList[j];
        result.DyeRecords[3] = s.CandidateDyeList[k];
        result.Score = score;
        result.PeakDifference = static_cast<int16_t>(std::abs(standardPeak - peak));
        if (!slots.place(result)) return;
        ++outcome.stored;
        status(3, counted(outcome.stored));
    };

    // 7. Every combination, the dyes in list order.
    bool stopped = false;
    for (int32_t i = 1; i <= n - 2 && !stopped; ++i) {
        status(5, counted(n - i - 1));
        if (stopAsked()) {
            stopped = true;
            break;
        }
        pumpAndTestStop();
        keeper->revalidate();
        slotDye[1] = keeper->load(s.CandidateDyeList[i]);
        if (!slotDye[1].loads) continue;
        put(1, slotDye[1]);
        for (int32_t j = i + 1; j <= n - 1 && !stopped; ++j) {
            if (stopAsked()) {
                stopped = true;
                break;
            }
            const int32_t limit = w.ClassLimit;
            if (!(std::abs(hue(i) - hue(j)) > limit)) continue;
            slotDye[2] = keeper->load(s.CandidateDyeList[j]);
            if (!slotDye[2].loads) continue;
            put(2, slotDye[2]);
            for (int32_t k = j + 1; k <= n; ++k) {
                if (stopAsked()) {
                    stopped = true;
                    break;
                }
                const int32_t classLimit = w.ClassLimit;
                if (!(std::abs(hue(i) - hue(k)) > classLimit || std::abs(hue(j) - hue(k)) > classLimit)) continue;
                third = &keeper->load(s.CandidateDyeList[k]);
                if (!third->loads) continue;
                put(3, *third);
                evaluate(i, j, k);
            }
        }
    }

    if (!stopped) {
        // 10. Pack the slots to records 1..count, then list the peak-matched results.
        status(4, "");
        const std::vector<MatchRunResultRecord> packed = slots.packed();
        const int32_t count = static_cast<int32_t>(packed.size());
        listPeakMatched(packed, s.PeakMatchedList, [&](int32_t matched) {
            status(7, counted(matched));
            pumpAndTestStop();
        });
        outcome.packed = count;
        // 11. The summary names the material whose files the run read; it lands with the list.
        status(4, counted(count));
        MatchRunResultRecord summary;
        summary.DyeRecords[1] = material;
        summary.Score = static_cast<float>(count);
        if (!writeResultList(slots.records(&packed, &summary))) outcome.written = false;
    } else if (!writeResultList(slots.records(nullptr, nullptr))) {
        outcome.written = false;  // a stopped run leaves its results unpacked and no count
    }
    outcome.stopped = stopped;

    // 12.
    double elapsed = platform::clock().secondsSinceMidnight() - started;
    if (elapsed < 0) elapsed += 86400;  // past midnight
    status(6, counted(elapsed));
    pumpAndTestStop();
    if (w.StopRequest == 1 || stopped) w.StopRequest = 2;
    finishFlags();
    return outcome;
}

MatchRunResults parseMatchRunResults(platform::ConstBytes file) {
    MatchRunResults out;
    const std::size_t size = MatchRunResultRecord::Size;
    auto recordAt = [&](int32_t r) {
        const std::size_t at = static_cast<std::size_t>(r - 1) * size;
        if (at + size > file.size()) return MatchRunResultRecord{};
        return MatchRunResultRecord::decode(file.subspan(at, size));
    };
    const MatchRunResultRecord summary = recordAt(MatchRunSummaryRecord);
    const int32_t count = platform::toInt32(summary.Score);
    if (count < 1) return out;
    out.material = summary.DyeRecords[1];
    out.count = std::min(count, MatchRunResultSlots);
    out.records.reserve(static_cast<std::size_t>(out.count));
    for (int32_t r = 1; r <= out.count; ++r) out.records.push_back(recordAt(r));
    return out;
}

MatchRunResults readMatchRunResults() { return readMatchRunResults(matchRunResultPath()); }

MatchRunResults readMatchRunResults(const std::filesystem::path& path) {
    recoverRecordChanges(path.parent_path());  // a list cut off in its change: completed or gone
    if (!platform::RecordFile::exists(path)) return {};
    platform::RecordFile file(path, std::vector<uint8_t>(MatchRunResultRecord::Size, 0),
                              platform::RecordFile::Open::ReadOnly);
    if (!file.ok()) return {};
    std::vector<uint8_t> bytes(static_cast<std::size_t>(MatchRunSummaryRecord) * MatchRunResultRecord::Size);
    file.readRun(1, bytes);
    return parseMatchRunResults(bytes);
}

}  // namespace tinctor::engine
