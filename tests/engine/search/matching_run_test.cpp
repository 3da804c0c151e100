// The matching run's three-dye search and its dye list, on dye files built for the tests:
// the result file's bytes are read straight from disk.
#include "engine/search/matching_run.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

#include "colour/three_dye_solve.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_file_generation.h"
#include "engine/dyes/dye_records.h"
#include "engine/dyes/ks_model.h"
#include "engine/records/list_files.h"
#include "engine/search/matching_dye_list.h"
#include "engine/state/search_control.h"
#include "engine/state/working_state.h"
#include "platform/record_file.h"
#include "tests/engine/dyes/dye_fixture.h"
#include "tests/engine/records/file_bytes.h"

namespace tinctor::engine {
namespace {

using testing::le16;
using testing::leF32;
using testing::readBytes;

// A dye's K/S on the grid: a base and one absorption band.
struct Band {
    float centre, width, height;
};
double bandKs(const Band& b, int p) {
    const double z = (p - b.centre) / b.width;
    return 0.05 + b.height * std::exp(-z * z);
}
// Reflectance in percent of a K/S value (the inverse of (1 - R)^2 / 2R).
double percentOfKs(double ks) { return 100.0 * (1 + ks - std::sqrt(ks * ks + 2 * ks)); }

const Band Dyes[] = {{5, 4, 3.0f}, {14, 4, 2.0f}, {24, 4, 1.5f}, {9, 6, 2.0f}, {19, 3, 4.0f}, {28, 5, 2.5f}};

struct Record {
    int16_t a, b, c;
    float score;
    int16_t peak;
    bool blank() const { return a == 0 && b == 0 && c == 0 && score == 0 && peak == 0; }
};

class MatchingRunTest : public test::DyeDatabaseTest {
protected:
    void SetUp() override {
        DyeDatabaseTest::SetUp();
        matchRunWindow().reset();
        searchControl().reset();
        colour::threeDyeSolve().reset();
        auto& s = shared();
        s.KsWeights.fill(1.0f);  // loaded (element 0 = 1), every factor 1
        s.WeightSetNumber = 1;
        matchRunWindow().ScoreMode = 1;
        matchRunWindow().ClassLimit = -1;
    }

    // Dye `record` of material 1 with one level (level `level`, concentration `c`); the
    // header's level minimum and hue point are those of the stored curve.
    void putBandDye(int32_t record, const Band& band, int level = 1, float c = 1.0f, const char* name = nullptr) {
        platform::RecordFile header(dyeHeaderPath(1), blankHeaderImage());
        platform::RecordFile levels(dyeLevelPath(1), blankLevelImage());
        DyeLevelRecord l;
        for (int p = 1; p <= 31; ++p) l.reflectance[p] = std::nearbyint(percentOfKs(bandKs(band, p)) * 100) / 100;
        l.concentration = c;
        std::vector<uint8_t> image(DyeLevelRecord::Size);
        encodeLevel(l, image);
        ASSERT_TRUE(levels.write(record * 24 + level, image));
        DyeHeaderRecord h;
        h.name = name ? name : "DYE " + std::to_string(record);
        const LowestPoint low = lowestPoint(l.reflectance);
        h.levelSummary[level] = low.value;
        h.huePoint = low.point;
        h.validLevels = 1;
        std::vector<uint8_t> himage(DyeHeaderRecord::Size);
        encodeHeader(h, himage);
        ASSERT_TRUE(header.write(record, himage));
        stored_[record] = l.reflectance;
    }
    void putDyes(int count) {
        for (int d = 1; d <= count; ++d) putBandDye(d, Dyes[d - 1]);
    }
    // The standard whose K/S is the sum of amount x the stored dye's K/S.
    void standardOf(std::initializer_list<std::pair<int, double>> parts) {
        auto& R = shared().StandardReflectance;
        for (int p = 1; p <= 31; ++p) {
            double ks = 0;
            for (auto [dye, amount] : parts) ks += amount * kubelkaMunk(stored_[dye][p]);
            R[p] = static_cast<float>(percentOfKs(ks));
        }
        float lowest = 1e9f;
        for (int p = 1; p <= 31; ++p) lowest = std::min(lowest, R[p]);
        matchRunWindow().ReferenceDepth = std::nearbyint(lowest * 100) / 100;
    }
    void listCandidates() {
        int16_t count = -1;
        GET111(1, count);
        shared().CandidateDyeList[0] = std::min<int16_t>(count, 150);
    }
    static Record recordOnDisk(const std::vector<uint8_t>& bytes, int32_t r) {
        const std::size_t at = static_cast<std::size_t>(r - 1) * 12;
        return {le16(bytes, at), le16(bytes, at + 2), le16(bytes, at + 4), leF32(bytes, at + 6), le16(bytes, at + 10)};
    }
    std::vector<uint8_t> resultBytes() { return readBytes(matchRunResultPath()); }

    std::map<int, colour::Curve> stored_;
};

TEST(MatchRunSlot, ThousandTimesTheScoreHalvesToEvenHeldBelowTheSummary) {
    struct Case {
        float score;
        int32_t slot;
    } cases[] = {{0.0004f, 1}, {0.0005f, 1}, {0.0015f, 2}, {0.0025f, 2}, {0.0f, 1},       {1.2345f, 1234},
                 {2.9994f, 2999}, {2.9996f, 2999}, {3.0f, 2999}, {3.0001f, 0}, {NAN, 0}, {INFINITY, 0}};
    for (const Case& c : cases) EXPECT_EQ(matchRunSlot(c.score), c.slot) << c.score;
}

TEST(MatchAmounts, SmallNegativeAmountsStayLargerOnesReject) {
    // Total 1: -0.4 % of it is kept, -0.6 % is not; a total of 0 or below rejects.
    EXPECT_TRUE(matchAmountsAccepted(0.504f, 0.5f, -0.004f));
    EXPECT_FALSE(matchAmountsAccepted(0.506f, 0.5f, -0.006f));
    EXPECT_TRUE(matchAmountsAccepted(0.2f, 0.3f, 0.5f));
    EXPECT_FALSE(matchAmountsAccepted(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(matchAmountsAccepted(-1.0f, 0.5f, 0.4f));
    EXPECT_FALSE(matchAmountsAccepted(NAN, 0.5f, 0.4f));
}

TEST_F(MatchingRunTest, AnExactThreeDyeStandardComesFirstWithScoreNearZeroAndNoPeakDifference) {
    putDyes(6);
    standardOf({{2, 1.0}, {3, 1.0}, {5, 1.0}});
    listCandidates();
    for (int16_t mode : {int16_t{1}, int16_t{2}}) {
        matchRunWindow().ScoreMode = mode;
        const MatchRunOutcome out = VRLPRINT();
        ASSERT_TRUE(out.ran);
        EXPECT_FALSE(out.stopped);
        EXPECT_EQ(out.combinations, 20);
        EXPECT_EQ(out.evaluated, 20);
        ASSERT_GE(out.packed, 1);
        const auto bytes = resultBytes();
        ASSERT_EQ(bytes.size(), 3000u * 12);
        const Record first = recordOnDisk(bytes, 1);
        EXPECT_EQ(first.a, 2);
        EXPECT_EQ(first.b, 3);
        EXPECT_EQ(first.c, 5);
        EXPECT_LT(first.score, 0.0005f) << mode;
        EXPECT_EQ(first.peak, 0);
        // Summary: material, 0, 0, the count as a single.
        const Record summary = recordOnDisk(bytes, 3000);
        EXPECT_EQ(summary.a, 1);
        EXPECT_EQ(summary.b, 0);
        EXPECT_EQ(summary.c, 0);
        EXPECT_EQ(summary.score, static_cast<float>(out.packed));
        // Packed in slot order: scores never fall by a whole slot.
        for (int32_t r = 2; r <= out.packed; ++r)
            EXPECT_GE(matchRunSlot(recordOnDisk(bytes, r).score), matchRunSlot(recordOnDisk(bytes, r - 1).score) - 0);
        EXPECT_GE(shared().PeakMatchedList[0], 1);
        EXPECT_EQ(shared().PeakMatchedList[1], 1);
        EXPECT_EQ(matchRunWindow().SearchRunning, 0);
        EXPECT_EQ(matchRunWindow().StopRequest, 0);
        for (long m = 1; m <= 9; ++m) EXPECT_EQ(shared().DyeMaterials[m], 1);
        const MatchRunResults read = readMatchRunResults();
        EXPECT_EQ(read.material, 1);
        EXPECT_EQ(read.count, out.packed);
        ASSERT_EQ(read.records.size(), static_cast<std::size_t>(out.packed));
        EXPECT_EQ(read.records[0].DyeRecords[3], 5);
    }
}

TEST_F(MatchingRunTest, ThreeCandidatesGiveOneCombinationAndSmallNegativeAmountsAreKept) {
    putDyes(3);
    listCandidates();
    // Dye 3 at -0.4 % of the total (f / (2 - f) = 0.004) is kept; at -0.6 % it rejects.
    struct Case {
        double share;
        bool kept;
    } cases[] = {{0.004, true}, {0.006, false}};
    for (const Case& c : cases) {
        const double f = 2 * c.share / (1 + c.share);
        standardOf({{1, 1.0}, {2, 1.0}, {3, -f}});
        const MatchRunOutcome out = VRLPRINT();
        ASSERT_TRUE(out.ran);
        EXPECT_EQ(out.combinations, 1);
        EXPECT_EQ(out.evaluated, 1);
        EXPECT_EQ(out.packed, c.kept ? 1 : 0) << c.share;
        const auto bytes = resultBytes();
        EXPECT_FLOAT_EQ(recordOnDisk(bytes, 3000).score, c.kept ? 1.0f : 0.0f);
        // The solve's amounts: dye 3 negative at the share asked for.
        const float x1 = colour::threeDyeSolve().SolveRow1[4], x2 = colour::threeDyeSolve().SolveRow2[4],
                    x3 = colour::threeDyeSolve().SolveRow3[4];
        EXPECT_NEAR(-x3 / (x1 + x2 + x3), c.share, 0.0002);
    }
}

TEST_F(MatchingRunTest, FewerThanThreeCandidatesOrNoStandardLeaveTheResultFileAlone) {
    putDyes(3);
    standardOf({{1, 1.0}, {2, 1.0}, {3, 1.0}});
    listCandidates();
    ASSERT_TRUE(VRLPRINT().ran);
    const auto before = resultBytes();
    shared().CandidateDyeList[0] = 2;
    EXPECT_FALSE(VRLPRINT().ran);
    shared().CandidateDyeList[0] = 3;
    shared().StandardReflectance[3] = 0;
    EXPECT_FALSE(VRLPRINT().ran);
    EXPECT_EQ(resultBytes(), before);
    EXPECT_EQ(matchRunWindow().SearchRunning, 0);
}

TEST_F(MatchingRunTest, StoppedRunIsLeftUnpackedAndTheNextRunGoesToTheEnd) {
    putDyes(6);
    standardOf({{1, 1.0}, {4, 0.5}, {6, 1.0}});
    listCandidates();
    // A complete run for comparison.
    const MatchRunOutcome whole = VRLPRINT();
    const auto complete = resultBytes();
    ASSERT_GE(whole.packed, 2);  // (1, 4, 6) near 0 and (1, 2, 6) near 1.49, both in pass 1

    // END is clicked during the second outer pass's events.
    int pumps = 0;
    searchControl().PumpEvents = [&] {
        if (++pumps == 2) matchRunWindow().StopRequest = 1;
    };
    const MatchRunOutcome stopped = VRLPRINT();
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(matchRunWindow().StopRequest, 2);
    EXPECT_EQ(matchRunWindow().SearchRunning, 0);
    EXPECT_EQ(stopped.evaluated, 10);  // the first outer pass: C(5, 2) combinations
    for (long k = 0; k <= 1000; ++k) ASSERT_EQ(shared().PeakMatchedList[k], 0);
    const auto bytes = resultBytes();
    EXPECT_TRUE(recordOnDisk(bytes, 3000).blank());
    // Each stored result stands in its slot, not packed: at or above its score's slot, and
    // one of them beyond the number stored.
    int32_t found = 0, highest = 0;
    for (int32_t r = 1; r < 3000; ++r) {
        const Record rec = recordOnDisk(bytes, r);
        if (rec.a == 0) continue;
        ++found;
        highest = r;
        EXPECT_EQ(rec.a, 1);
        EXPECT_GE(r, matchRunSlot(rec.score));
    }
    EXPECT_EQ(found, stopped.stored);
    EXPECT_EQ(found, 2);
    EXPECT_GT(highest, found);
    EXPECT_TRUE(recordOnDisk(bytes, 2).blank());

    // The next run starts afresh, even with a stop still asked, and runs to the end.
    searchControl().PumpEvents = nullptr;
    matchRunWindow().StopRequest = 1;
    const MatchRunOutcome again = VRLPRINT();
    EXPECT_FALSE(again.stopped);
    EXPECT_EQ(again.evaluated, 20);
    EXPECT_EQ(matchRunWindow().StopRequest, 0);
    EXPECT_EQ(resultBytes(), complete);
}

TEST_F(MatchingRunTest, HuePointsCloserThanTheClassLimitArePassedOver) {
    putDyes(3);
    standardOf({{1, 1.0}, {2, 1.0}, {3, 1.0}});
    listCandidates();
    auto& hues = shared().CandidateDyeHues;
    hues[1] = 5;
    hues[2] = 5;
    hues[3] = 9;
    matchRunWindow().ClassLimit = -1;  // caption "0": no condition
    EXPECT_EQ(VRLPRINT().evaluated, 1);
    matchRunWindow().ClassLimit = 0;  // the first two need different hue points
    EXPECT_EQ(VRLPRINT().evaluated, 0);
    hues[2] = 6;  // |5 - 6| > 0; the third differs from one of them
    EXPECT_EQ(VRLPRINT().evaluated, 1);
    matchRunWindow().ClassLimit = 3;  // |5 - 6| is not above 3
    EXPECT_EQ(VRLPRINT().evaluated, 0);
}

TEST_F(MatchingRunTest, TheNearestLevelToTheReferenceDepthIsUsedTheLowerOnATie) {
    putDyes(3);
    standardOf({{1, 1.0}, {2, 1.0}, {3, 1.0}});
    listCandidates();
    // Dye 2 gains a level 5 of another shape at the same stored minimum as its level 1... but
    // placed before it in distance: a tie keeps level 1, a nearer level 5 replaces it.
    platform::RecordFile header(dyeHeaderPath(1), blankHeaderImage());
    std::vector<uint8_t> image(DyeHeaderRecord::Size);
    ASSERT_TRUE(header.read(2, image));
    DyeHeaderRecord h;
    decodeHeader(image, h);
    const float depth = matchRunWindow().ReferenceDepth;
    const float level1 = h.levelSummary[1];
    platform::RecordFile levels(dyeLevelPath(1), blankLevelImage());
    DyeLevelRecord other;
    for (int p = 1; p <= 31; ++p) other.reflectance[p] = 50;
    other.concentration = 1;
    std::vector<uint8_t> limage(DyeLevelRecord::Size);
    encodeLevel(other, limage);
    ASSERT_TRUE(levels.write(2 * 24 + 5, limage));

    h.levelSummary[5] = depth + (depth - level1);  // as far on the other side: a tie
    encodeHeader(h, image);
    ASSERT_TRUE(header.write(2, image));
    MatchRunOutcome out = VRLPRINT();
    EXPECT_EQ(out.packed, 1);
    EXPECT_LT(recordOnDisk(resultBytes(), 1).score, 0.0005f);

    h.levelSummary[5] = depth + 0.5f * std::fabs(depth - level1);  // nearer: the flat level
    encodeHeader(h, image);
    ASSERT_TRUE(header.write(2, image));
    out = VRLPRINT();
    EXPECT_TRUE(out.packed == 0 || recordOnDisk(resultBytes(), 1).score > 0.01f);
}

// The candidates' data kept for a run equals reading each dye every time it enters a slot,
// also when a dye file is written through an event let through during the run.
TEST_F(MatchingRunTest, KeptDyeDataGivesTheSameResultsAsReadingEachDyeEachTime) {
    putDyes(6);
    standardOf({{2, 0.7}, {4, 1.0}, {5, 0.3}});
    listCandidates();
    const auto headerBytes = readBytes(dyeHeaderPath(1));
    const auto levelBytes = readBytes(dyeLevelPath(1));
    auto restore = [&] {
        testing::writeBytes(dyeHeaderPath(1), headerBytes);
        testing::writeBytes(dyeLevelPath(1), levelBytes);
    };
    // At the second outer pass dye 5 gets another curve through the access routine.
    int pumps = 0;
    auto rewrite = [&] {
        if (++pumps != 2) return;
        colour::Curve curve;
        for (int p = 1; p <= 31; ++p) curve[p] = static_cast<float>(percentOfKs(bandKs({12, 5, 1.0f}, p)));
        int32_t record = 5 * 24 + 1;
        float c = 1.0f;
        int16_t material = 1;
        ASSERT_TRUE(DyeLevelFile(WriteRecord, record, curve, c, material));
    };
    std::vector<uint8_t> results[3];
    for (int run = 0; run < 3; ++run) {
        for (int16_t mode : {int16_t{1}, int16_t{2}}) {
            restore();
            pumps = 0;
            searchControl().PumpEvents = run < 2 ? std::function<void()>(rewrite) : std::function<void()>();
            matchRunWindow().ScoreMode = mode;
            const MatchRunOutcome out = VRLPRINT({}, run != 1);
            EXPECT_EQ(out.evaluated, 20);
            auto bytes = resultBytes();
            bytes.push_back(static_cast<uint8_t>(mode));
            if (mode == 1) results[run] = bytes;
            else results[run].insert(results[run].end(), bytes.begin(), bytes.end());
        }
    }
    EXPECT_EQ(results[0], results[1]);  // kept == read each time, with the write
    EXPECT_NE(results[0], results[2]);  // the write did change the results
}

TEST_F(MatchingRunTest, StatusCaptionsAndButtonsFollowTheRun) {
    putDyes(4);
    standardOf({{1, 1.0}, {2, 1.0}, {3, 1.0}});
    listCandidates();
    std::map<int, std::vector<std::string>> shown;
    std::vector<bool> buttons;
    MatchRunHooks hooks;
    hooks.status = [&](int i, const std::string& t) { shown[i].push_back(t); };
    hooks.resultButtons = [&](bool on) { buttons.push_back(on); };
    const MatchRunOutcome out = VRLPRINT(hooks);
    EXPECT_EQ(buttons, (std::vector<bool>{false, true}));
    EXPECT_EQ(shown[1], (std::vector<std::string>{"-", "4"}));
    EXPECT_EQ(shown[2], (std::vector<std::string>{"4"}));
    EXPECT_EQ(shown[5], (std::vector<std::string>{"2", "1"}));
    ASSERT_FALSE(shown[4].empty());
    EXPECT_EQ(shown[4].back(), std::to_string(out.packed));
    EXPECT_EQ(shown[3].size(), static_cast<std::size_t>(out.stored));
}

TEST_F(MatchingRunTest, StandardPointsAtOrBelowZeroHaveNoKs) {
    shared().KsWeights[7] = 2.0f;
    colour::Curve R = test::flatCurve(50);
    R[4] = 0;
    R[5] = -3;
    R[6] = NAN;
    colour::KsCurve ks;
    ks.fill(99);
    matchStandardKs(R, ks);
    EXPECT_EQ(ks[4], 0.0f);
    EXPECT_EQ(ks[5], 0.0f);
    EXPECT_EQ(ks[6], 0.0f);
    EXPECT_FLOAT_EQ(ks[1], 0.25f);  // (1 - 0.5)^2 / (2 x 0.5)
    EXPECT_FLOAT_EQ(ks[7], 0.5f);   // weighted by the point's factor
}

TEST(FirstPeakPoint, TheFirstPointOfTheHighestPositiveValue) {
    colour::KsCurve c;
    c.fill(0);
    EXPECT_EQ(firstPeakPoint(c), 0);
    c[3] = 5;
    c[9] = 7;
    c[20] = 7;
    EXPECT_EQ(firstPeakPoint(c), 9);
    c.fill(-1);
    EXPECT_EQ(firstPeakPoint(c), 0);
}

TEST_F(MatchingRunTest, TheSummaryNamesTheMaterialWhoseDyesWereSearched) {
    putDyes(4);
    standardOf({{1, 1.0}, {2, 1.0}, {3, 1.0}});
    listCandidates();
    // Another material is picked in the window while the run goes on.
    searchControl().PumpEvents = [] { shared().CurrentMaterial = 2; };
    const MatchRunOutcome out = VRLPRINT();
    ASSERT_GE(out.packed, 1);
    EXPECT_EQ(recordOnDisk(resultBytes(), 3000).a, 1);
    EXPECT_EQ(readMatchRunResults().material, 1);
}

TEST_F(MatchingRunTest, ARunRefusedWhileAnotherSearchRunsChangesNothing) {
    putDyes(3);
    standardOf({{1, 1.0}, {2, 1.0}, {3, 1.0}});
    listCandidates();
    ASSERT_TRUE(VRLPRINT().ran);
    const auto before = resultBytes();
    matchRunWindow().StopRequest = 2;
    searchControl().Running = true;  // the automatic search is under way
    EXPECT_FALSE(VRLPRINT().ran);
    searchControl().Running = false;
    EXPECT_EQ(matchRunWindow().StopRequest, 2);
    EXPECT_EQ(resultBytes(), before);
}

TEST_F(MatchingRunTest, TwoResultsOfOneSlotKeepTheOrderFoundTheLaterMovesUp) {
    putDyes(3);
    putBandDye(4, Dyes[0]);  // dye 4 is dye 1 again: (1, 2, 3) and (2, 3, 4) both match exactly
    standardOf({{1, 1.0}, {2, 1.0}, {3, 1.0}});
    listCandidates();
    const MatchRunOutcome out = VRLPRINT();
    ASSERT_GE(out.packed, 2);
    const auto bytes = resultBytes();
    const Record first = recordOnDisk(bytes, 1), second = recordOnDisk(bytes, 2);
    EXPECT_EQ(matchRunSlot(first.score), 1);
    EXPECT_EQ(matchRunSlot(second.score), 1);
    EXPECT_EQ((std::array<int16_t, 3>{first.a, first.b, first.c}), (std::array<int16_t, 3>{1, 2, 3}));
    EXPECT_EQ((std::array<int16_t, 3>{second.a, second.b, second.c}), (std::array<int16_t, 3>{2, 3, 4}));
}

TEST(PeakMatchedList, CountsEveryPeakMatchedResultAndListsTheFirstThousand) {
    // 2500 packed results; every other one (records 2, 4, ..., 2500) has peak difference 0.
    std::vector<MatchRunResultRecord> packed(2500);
    for (std::size_t r = 1; r <= packed.size(); ++r) {
        packed[r - 1].DyeRecords[1] = 1;
        packed[r - 1].PeakDifference = r % 2 == 0 ? 0 : 3;
    }
    PeakMatchedRecords list;
    list.fill(77);
    std::vector<int32_t> shown;
    listPeakMatched(packed, list, [&](int32_t n) { shown.push_back(n); });
    EXPECT_EQ(list[0], 1250);
    EXPECT_EQ(list[1], 2);
    EXPECT_EQ(list[1000], 2000);
    EXPECT_EQ(shown.size(), 1250u);
    EXPECT_EQ(shown.back(), 1250);
    packed.resize(5);
    listPeakMatched(packed, list);
    EXPECT_EQ(list[0], 2);
    EXPECT_EQ(list[2], 4);
    EXPECT_EQ(list[3], 0);  // the earlier entries do not stay
}

// --- The dye list -------------------------------------------------------------------------

TEST_F(MatchingRunTest, DyeListTakesNamedRecordsInOrderWithTheirHuePoints) {
    putBandDye(2, Dyes[0]);
    putBandDye(5, Dyes[1]);
    putBandDye(9, Dyes[4]);
    auto& s = shared();
    s.CandidateDyeList.fill(-7);
    s.CandidateDyeHues.fill(-7);
    int16_t count = 0;
    GET111(1, count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(s.CandidateDyeList[1], -7);  // counting lists nothing
    count = -1;
    GET111(1, count);
    EXPECT_EQ(count, 3);
    const auto bytes = readBytes(dyeHeaderPath(1));
    const int16_t expected[][2] = {{2, 0}, {5, 0}, {9, 0}};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(s.CandidateDyeList[k], expected[k - 1][0]);
        EXPECT_EQ(s.CandidateDyeHues[k], le16(bytes, (expected[k - 1][0] - 1) * 348 + 96));
        EXPECT_GT(s.CandidateDyeHues[k], 0);
    }
    EXPECT_EQ(s.CandidateDyeList[0], -7);  // element 0 is the caller's
    EXPECT_EQ(s.CandidateDyeList[4], -7);
}

TEST_F(MatchingRunTest, DyeListCountsEveryNamedDyeAndListsTheFirst150) {
    std::vector<uint8_t> file(420 * 348);
    for (int r = 1; r <= 420; ++r) {
        DyeHeaderRecord h;
        if (r % 5 != 0) h.name = "D" + std::to_string(r);  // 336 named
        h.huePoint = static_cast<int16_t>(r % 31 + 1);
        encodeHeader(h, platform::Bytes(file.data() + (r - 1) * 348, 348));
    }
    testing::writeBytes(dyeHeaderPath(3), file);
    auto& s = shared();
    int16_t count = -1;
    GET111(3, count);
    EXPECT_EQ(count, 336);
    // The 150th named record: 150 named records need 187 records (every fifth unnamed).
    EXPECT_EQ(s.CandidateDyeList[1], 1);
    EXPECT_EQ(s.CandidateDyeList[4], 4);
    EXPECT_EQ(s.CandidateDyeList[5], 6);
    EXPECT_EQ(s.CandidateDyeList[150], 187);
    EXPECT_EQ(s.CandidateDyeHues[150], 187 % 31 + 1);
}

TEST_F(MatchingRunTest, CountingAMaterialWithoutHeaderFileCreatesNothing) {
    const auto path = dyeHeaderPath(7);
    ASSERT_FALSE(std::filesystem::exists(path));
    int16_t count = 0;
    GET111(7, count);
    EXPECT_EQ(count, 0);
    count = -1;
    GET111(7, count);
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(MatchingDyeScan, APartialLastRecordCountsWhenHalfPresentAndReadsBlank) {
    std::vector<uint8_t> file(2 * 348 + 200);
    DyeHeaderRecord h;
    h.name = "A";
    encodeHeader(h, platform::Bytes(file.data(), 348));
    encodeHeader(h, platform::Bytes(file.data() + 348, 348));
    // The partial third record carries a name's bytes, but only 200 of its 348 bytes exist.
    for (std::size_t i = 2 * 348 + 98; i < file.size(); ++i) file[i] = 'Z';
    const MatchingDyeScan scan = scanMatchingDyeHeaders(file, true);
    EXPECT_EQ(scan.named, 2);
    ASSERT_EQ(scan.listed.size(), 2u);
    EXPECT_EQ(scan.listed[1].record, 2);
}

TEST(MatchRunResultsReader, CountComesFromTheSummaryAndIsHeldToTheResultSlots) {
    std::vector<uint8_t> file(3000 * 12, 0);
    auto put = [&](int32_t r, int16_t a, float score) {
        MatchRunResultRecord rec;
        rec.DyeRecords[1] = a;
        rec.Score = score;
        rec.encode(platform::Bytes(file.data() + (r - 1) * 12, 12));
    };
    put(1, 4, 0.5f);
    put(2, 6, 0.7f);
    put(3000, 12, 2.5f);  // 2.5 -> 2 (halves to even)
    MatchRunResults r = parseMatchRunResults(file);
    EXPECT_EQ(r.material, 12);
    EXPECT_EQ(r.count, 2);
    ASSERT_EQ(r.records.size(), 2u);
    EXPECT_EQ(r.records[1].DyeRecords[1], 6);
    put(3000, 12, 1e9f);
    EXPECT_EQ(parseMatchRunResults(file).count, 2999);
    put(3000, 12, NAN);
    EXPECT_EQ(parseMatchRunResults(file).count, 0);
    file.resize(100);  // no summary
    EXPECT_EQ(parseMatchRunResults(file).count, 0);
}

}  // namespace
}  // namespace tinctor::engine
