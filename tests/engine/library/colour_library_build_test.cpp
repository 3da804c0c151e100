// The colour library's index build on a small archive of four years and one older year:
// the order of the entries, which jobs enter which library, the limit, the stop, and the
// bytes on disk, compared with the call-by-call path.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "tests/engine/library/library_fixture.h"
#include "tests/support/no_write_override.h"

namespace tinctor::engine {
namespace {

using Address = std::tuple<int32_t, std::string, std::string>;  // record, book, month

class LibraryBuildTest : public testing::LibraryFixture {
protected:
    static constexpr int Year = 2026;

    void SetUp() override {
        LibraryFixture::SetUp();
        addJob("A", "2612", job("A1", "P", "M", "X", 30, 31));
        addJob("A", "2612", job("A2", "P", "M", "X", 32, 0));  // measured only as a standard
        addJob("A", "2612", job("A3", "P", "M", "X", 34, 35, true));  // marked
        addJob("C", "2612", job("C1", "P", "M", "X", 36, 37));
        addJob("C", "2611", job("C2", "P", "M", "X", 38, 39));  // book A holds no job this month
        addJob("C", "2611", job("C3", "P", "M", "X", 40, 41));
        engine::JobRecord few = job("F", "P", "M", "X", 42, 43);
        for (int p = 16; p <= 31; ++p) few.StandardReflectance[p] = few.BatchReflectance[p] = 0;  // 15 points
        addJob("A", "2610", few);
        addJob("B", "2501", job("B1", "P", "M", "X", 44, 45));
        addJob("L", "2301", job("L1", "P", "M", "X", 46, 47));
        addJob("A", "2212", job("OLD", "P", "M", "X", 48, 49));  // before the four years
    }

    static std::vector<ColourLibraryRecord> index(int16_t library) {
        const auto bytes = testing::readBytes(colourLibraryPath(library));
        std::vector<ColourLibraryRecord> out;
        for (std::size_t at = 0; at + ColourLibraryRecord::Size <= bytes.size(); at += ColourLibraryRecord::Size)
            out.push_back(ColourLibraryRecord::decode(platform::ConstBytes(bytes.data() + at, ColourLibraryRecord::Size)));
        EXPECT_EQ(bytes.size() % ColourLibraryRecord::Size, 0u);
        return out;
    }
    static std::vector<Address> addresses(const std::vector<ColourLibraryRecord>& entries) {
        std::vector<Address> out;
        for (const auto& e : entries) out.emplace_back(e.JobRecord, e.Book, e.Month);
        return out;
    }
    static float lightnessOf(float flat) {
        colour::ColourCoordinates lab;
        EXPECT_TRUE(colour::ReflectanceToLab(testing::flatCurve(flat), lab));
        return lab.L;
    }
};

TEST_F(LibraryBuildTest, StandardsAreIndexedNewestMonthFirstBooksAToLLastJobFirst) {
    int16_t stop = 0;
    const auto result = buildColourLibrary(1, 10000, Year, {}, stop);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.entries, 7);
    const std::vector<Address> expected = {{2, "A", "2612"}, {1, "A", "2612"}, {1, "C", "2612"}, {2, "C", "2611"},
                                           {1, "C", "2611"}, {1, "B", "2501"}, {1, "L", "2301"}};
    const auto entries = index(1);
    EXPECT_EQ(addresses(entries), expected);
    // Library 1 takes the standard's curve: job A2 has the 32 % standard.
    EXPECT_FLOAT_EQ(entries[0].L, lightnessOf(32));
    // The bytes of entry 1: record number, book and month after the three singles.
    const auto bytes = testing::readBytes(colourLibraryPath(1));
    ASSERT_EQ(bytes.size(), 7u * 21u);
    EXPECT_EQ(platform::getI32(bytes, 12), 2);
    EXPECT_EQ(std::string(bytes.begin() + 16, bytes.begin() + 21), "A2612");
}

TEST_F(LibraryBuildTest, DyedSamplesLeaveOutJobsWithoutASample) {
    int16_t stop = 0;
    EXPECT_EQ(buildColourLibrary(2, 10000, Year, {}, stop).entries, 6);
    const std::vector<Address> expected = {{1, "A", "2612"}, {1, "C", "2612"}, {2, "C", "2611"},
                                           {1, "C", "2611"}, {1, "B", "2501"}, {1, "L", "2301"}};
    const auto entries = index(2);
    EXPECT_EQ(addresses(entries), expected);
    EXPECT_FLOAT_EQ(entries[0].L, lightnessOf(31));  // job A1's dyed sample
}

TEST_F(LibraryBuildTest, LimitOfOneTakesTheFirstJobTheWalkMeets) {
    int16_t stop = 0;
    EXPECT_EQ(buildColourLibrary(1, 1, Year, {}, stop).entries, 1);
    EXPECT_EQ(addresses(index(1)), (std::vector<Address>{{2, "A", "2612"}}));
}

TEST_F(LibraryBuildTest, EntryLimitFromTheBox) {
    const std::vector<std::pair<double, int32_t>> cases = {
        {0, 10000}, {-5, 10000}, {0.4, 10000}, {0.5, 10000}, {1.5, 2}, {2.5, 2}, {12, 12},
        {32767, 32767}, {32768, 32767}, {1e12, 32767}, {std::nan(""), 10000}};
    for (const auto& [typed, limit] : cases) EXPECT_EQ(libraryEntryLimit(typed), limit) << typed;
}

TEST_F(LibraryBuildTest, StopLeavesAShorterValidIndexAndTheOtherLibraryUntouched) {
    const std::vector<uint8_t> other = {1, 2, 3, 4, 5};
    testing::writeBytes(colourLibraryPath(2), other);
    int16_t stop = 0;
    std::vector<LibraryBuildProgress::Step> steps;
    auto progress = [&](const LibraryBuildProgress& p) {
        steps.push_back(p.step);
        if (p.step == LibraryBuildProgress::Step::MonthFileDone) stop = 1;  // the stop button, pressed during the pump
    };
    const auto result = buildColourLibrary(1, 10000, Year, progress, stop);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.entries, 2);  // the jobs of book A, December
    EXPECT_EQ(addresses(index(1)), (std::vector<Address>{{2, "A", "2612"}, {1, "A", "2612"}}));
    EXPECT_EQ(testing::readBytes(colourLibraryPath(2)), other);
}

// A build's index numbers its entries anew: the library's last hits are emptied with it, the
// other library's stay.
TEST_F(LibraryBuildTest, ABuildEmptiesItsLibrarysResultListOnly) {
    for (int16_t list : {1, 2}) {
        listFiles().ResultPair = {7, 0.5f};
        for (int32_t r : {1, 10000}) {
            int32_t at = r, unused = 0;
            ASSERT_TRUE(ResultListFile(WriteRecord, at, list, unused));
        }
    }
    const auto other = testing::readBytes(resultListPath(2));
    int16_t stop = 0;
    ASSERT_TRUE(buildColourLibrary(1, 10000, Year, {}, stop).ok);
    const auto emptied = testing::readBytes(resultListPath(1));
    ASSERT_EQ(emptied.size(), 10000u * 6u);
    EXPECT_TRUE(std::all_of(emptied.begin(), emptied.end(), [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(testing::readBytes(resultListPath(2)), other);
    // A list that cannot be emptied leaves the old index as it was.
    const auto index1 = testing::readBytes(colourLibraryPath(1));
    std::filesystem::permissions(resultListPath(1), std::filesystem::perms::owner_read);
    testing::WithoutWriteOverride noOverride;
    if (testing::WithoutWriteOverride::writable(resultListPath(1))) GTEST_SKIP() << "read-only files are writable here";
    EXPECT_FALSE(buildColourLibrary(1, 10000, Year, {}, stop).ok);
    EXPECT_EQ(testing::readBytes(colourLibraryPath(1)), index1);
    EXPECT_EQ(testing::readBytes(resultListPath(1)), emptied);
}

TEST_F(LibraryBuildTest, MonthsWithoutAnyJobAreReportedEmptyOnlyThen) {
    int16_t stop = 0;
    std::vector<std::string> empty;
    auto progress = [&](const LibraryBuildProgress& p) {
        if (p.step == LibraryBuildProgress::Step::MonthEmpty) empty.push_back(std::to_string(p.year) + "/" + std::to_string(p.month));
    };
    buildColourLibrary(1, 10000, Year, progress, stop);
    EXPECT_EQ(std::count(empty.begin(), empty.end(), "2026/11"), 0);  // only book C holds jobs
    EXPECT_EQ(std::count(empty.begin(), empty.end(), "2026/9"), 1);
    EXPECT_EQ(empty.size(), 48u - 5u);
}

TEST_F(LibraryBuildTest, ManyEntriesPumpEveryElevenAndEqualTheCallByCallBuild) {
    for (int k = 0; k < 40; ++k) addJob("D", "2605", job("D" + std::to_string(k), "P", "M", "X", 20 + k, 21 + k, k % 7 == 3));
    for (int16_t library : {int16_t{1}, int16_t{2}}) {
        int16_t stop = 0;
        int walking = 0;
        auto progress = [&](const LibraryBuildProgress& p) {
            if (p.step == LibraryBuildProgress::Step::Walking) ++walking;
            // The old index stays on disk until the walk is over (the fixture has none).
            if (p.step == LibraryBuildProgress::Step::MonthFileDone) {
                EXPECT_FALSE(std::filesystem::exists(colourLibraryPath(library)));
            }
        };
        const auto fast = buildColourLibrary(library, 10000, Year, progress, stop);
        EXPECT_EQ(walking, 3);  // after 11, 22 and 33 of the 34 entries of May's file
        const auto fastBytes = testing::readBytes(colourLibraryPath(library));
        const auto calls = buildColourLibraryByCalls(library, 10000, Year, {}, stop);
        EXPECT_EQ(fast.entries, calls.entries);
        EXPECT_EQ(testing::readBytes(colourLibraryPath(library)), fastBytes);
    }
}

// A job saved over a record the walk has not reached yet, while events are let through, is
// indexed with its new colour (the month file is looked at again after every report); one
// saved within the same tick of the file clock, keeping the file's size and times, too.
TEST_F(LibraryBuildTest, AJobSavedDuringTheWalkIsIndexedAsSaved) {
    for (int k = 0; k < 30; ++k) addJob("D", "2605", job("D" + std::to_string(k), "P", "M", "X", 20 + k, 21 + k));
    const auto path = jobFilePath("D", "2605");
    for (bool keepTimes : {false, true}) {
        int16_t stop = 0;
        bool saved = false;
        auto progress = [&](const LibraryBuildProgress& p) {
            if (saved || p.step != LibraryBuildProgress::Step::Walking || p.month != 5) return;
            saved = true;  // after records 30..20: record 5 is still to come
            const auto before = std::filesystem::last_write_time(path);
            shared().ArchiveBook.setText("D");
            jobArchive().JobBuffer = job("NEW", "P", "M", "X", keepTimes ? 70 : 80, keepTimes ? 71 : 81);
            int32_t record = 5;
            ASSERT_TRUE(JobArchiveFile(WriteRecord, record, "2605"));
            if (keepTimes) std::filesystem::last_write_time(path, before);
        };
        ASSERT_TRUE(buildColourLibrary(1, 10000, Year, progress, stop).ok);
        ASSERT_TRUE(saved);
        const auto built = index(1);
        const auto at = std::find_if(built.begin(), built.end(), [](const ColourLibraryRecord& e) {
            return e.Book == "D" && e.Month == "2605" && e.JobRecord == 5;
        });
        ASSERT_NE(at, built.end());
        EXPECT_FLOAT_EQ(at->L, lightnessOf(keepTimes ? 70 : 80)) << keepTimes;
        const auto fastBytes = testing::readBytes(colourLibraryPath(1));
        buildColourLibraryByCalls(1, 10000, Year, {}, stop);
        EXPECT_EQ(testing::readBytes(colourLibraryPath(1)), fastBytes) << keepTimes;
    }
}

// Builds one after the other with fewer entries, then more, each give the bytes of the
// call-by-call build (the index's buffer is kept from build to build).
TEST_F(LibraryBuildTest, BuildsOfFewerAndMoreEntriesInTurnEqualTheCallByCallBuild) {
    for (int k = 0; k < 40; ++k) addJob("D", "2605", job("D" + std::to_string(k), "P", "M", "X", 20 + k, 21 + k));
    for (int32_t limit : {45, 3, 1, 20, 45}) {
        int16_t stop = 0;
        const auto fast = buildColourLibrary(2, limit, Year, {}, stop);
        const auto fastBytes = testing::readBytes(colourLibraryPath(2));
        const auto calls = buildColourLibraryByCalls(2, limit, Year, {}, stop);
        EXPECT_EQ(fast.entries, std::min(limit, calls.entries)) << limit;
        EXPECT_EQ(fast.entries, calls.entries) << limit;
        EXPECT_EQ(testing::readBytes(colourLibraryPath(2)), fastBytes) << limit;
    }
}

}  // namespace
}  // namespace tinctor::engine
