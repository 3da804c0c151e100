// The colour library's search: slots by thousandths of the difference, the limit, the filters,
// the listing, jobs that are marked or gone, the full list, the differences against an
// independent CMC(2:1), and the bytes on disk compared with the call-by-call path.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <filesystem>

#include "colour/colour_difference.h"
#include "platform/code_page.h"
#include "tests/engine/library/library_fixture.h"

namespace tinctor::engine {
namespace {

// The entries made by at() share this a and b, so they differ from the target in lightness alone.
constexpr double TL = 50, Ta = 10, Tb = 10;  // the target

// SetUp stores one unmarked job in A/2612, and each test then writes an index whose entries point
// at that job or at others it adds. The search reads index and month files and leaves its hits in
// the result list on disk, which the tests read back with pairOnDisk.
class LibrarySearchTest : public testing::LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        plain = addJob("A", "2612", job("K1", "Cotton Red", "Wool", "x", 30, 31));
    }
    // An entry `d` CMC units lighter than the target, on job `record` of A/2612.
    static ColourLibraryRecord at(double d, int32_t record) {
        // CMC(2:1) divides a lightness difference by twice the lightness weight, so multiplying by
        // the same amount gives exactly d back. For d = 0.5 the entry lies one full weight above
        // 50, and weight / (2 * weight) = 0.5.
        const double L = TL + d * 2 * testing::cmcLightnessWeight(TL);
        return {static_cast<float>(L), static_cast<float>(Ta), static_cast<float>(Tb), record, "A", "2612"};
    }
    // The four filters stand in the order of the four texts passed to job(). byDifference keeps
    // its default, which searches by difference; a test that wants the plain listing sets it to
    // false.
    static LibrarySearchRequest request(float limit, LibraryFilters filters = {}) {
        LibrarySearchRequest r;
        r.library = 2;
        r.L = TL;
        r.a = Ta;
        r.b = Tb;
        r.limit = limit;
        r.filters = filters;
        return r;
    }
    // Runs without a progress callback and with a stop flag that nobody sets, so the search goes
    // to its end. Tests that interrupt it or change files on the way call searchColourLibrary
    // themselves.
    LibrarySearchResult search(const LibrarySearchRequest& r) {
        int16_t stop = 0;
        return searchColourLibrary(r, {}, stop);
    }
    // Record number of the job stored by SetUp, for use as the job of an index entry.
    int32_t plain = 0;
};

// A hit goes to the slot of its difference in rounded thousandths, or to the next free one if that
// is taken: 0.5004 and 0.4996 both round to 500, so the second lands in 501. Slots start at 1,
// which moves 0.0 to slot 1 and 0.0003 to slot 2. They end at 9999, so 9.9996, which rounds to
// 10000, is held at 9999.
TEST_F(LibrarySearchTest, SlotsByThousandthsOfTheDifference) {
    struct Case {
        std::vector<double> d;
        float limit;
        std::vector<std::pair<int32_t, int16_t>> slots;  // record -> entry, before packing
        int32_t hits;
    };
    const std::vector<Case> cases = {
        {{0.5004, 0.4996}, 6, {{500, 1}, {501, 2}}, 2},
        {{0.0, 0.0003}, 6, {{1, 1}, {2, 2}}, 2},
        {{3.0, 9.9996}, 10, {{3000, 1}, {9999, 2}}, 2},
        {{9.0, 6.2, 5.9}, 6, {{5900, 3}}, 1},
    };
    for (const auto& c : cases) {
        std::vector<ColourLibraryRecord> entries;
        for (double d : c.d) entries.push_back(at(d, plain));
        writeIndex(2, entries);
        const auto result = search(request(c.limit));
        EXPECT_EQ(result.hits, c.hits);
        // Record 10000 is no slot: its Index holds the number of hits.
        EXPECT_EQ(pairOnDisk(2, 10000).Index, c.hits);
        // Packing copies the hits down to records 1 to hits and leaves the slots above them
        // standing, so the original places can still be read afterwards. In the second case both
        // slots lie within the packed range and are skipped.
        for (const auto& [record, entry] : c.slots) {
            if (record <= c.hits) continue;  // packed over
            EXPECT_EQ(pairOnDisk(2, record).Index, entry) << "slot " << record;
        }
        // Packed in order of slot, each with its difference.
        for (int32_t k = 1; k <= c.hits; ++k) {
            const auto pair = pairOnDisk(2, k);
            // Index counts entries from 1, the vector from 0.
            const auto& e = entries[static_cast<std::size_t>(pair.Index - 1)];
            EXPECT_NEAR(pair.Value, testing::cmc21(TL, Ta, Tb, e.L, e.a, e.b), 2e-4);
        }
    }
    // 0.5004 read first takes slot 500: it is packed first.
    writeIndex(2, {at(0.5004, plain), at(0.4996, plain)});
    search(request(6));
    EXPECT_EQ(pairOnDisk(2, 1).Index, 1);
    EXPECT_EQ(pairOnDisk(2, 2).Index, 2);
}

TEST_F(LibrarySearchTest, ADifferenceEqualToTheLimitIsAHit) {
    // A limit of 0 is a real limit: the entry with no difference passes, the one a thousandth away
    // does not.
    writeIndex(2, {at(0, plain), at(0.001, plain)});
    EXPECT_EQ(search(request(0)).hits, 1);
}

TEST_F(LibrarySearchTest, DifferencesAgreeWithAnIndependentCmc) {
    // These entries differ from the target in chroma and hue as well as lightness. Their
    // differences are roughly 5.9, 4.6, 5.4 and 4.1, all within the limit of 10 and not ascending
    // in index order, so the check on `last` proves that the packed list is sorted.
    const std::vector<ColourLibraryRecord> entries = {
        {52.0f, 12.0f, 7.0f, plain, "A", "2612"}, {48.5f, 9.0f, 13.0f, plain, "A", "2612"},
        {50.0f, 6.0f, 10.0f, plain, "A", "2612"}, {55.0f, 12.0f, 9.0f, plain, "A", "2612"}};
    writeIndex(2, entries);
    const auto result = search(request(10));
    ASSERT_EQ(result.hits, 4);
    double last = -1;
    for (int32_t k = 1; k <= 4; ++k) {
        const auto pair = pairOnDisk(2, k);
        const auto& e = entries[static_cast<std::size_t>(pair.Index - 1)];
        const double independent = testing::cmc21(TL, Ta, Tb, e.L, e.a, e.b);
        EXPECT_NEAR(pair.Value, independent, 2e-3 * independent + 1e-4);
        EXPECT_GE(pair.Value, last);
        last = pair.Value;
    }
}

// The difference a page shows for an entry is the full CMC routine's, bit for bit.
TEST_F(LibrarySearchTest, TheShownDifferenceIsTheFullRoutinesBitForBit) {
    // Each row is a target followed by an entry, chosen around the places where CMC changes its
    // formula or its hue is delicate: target lightness below 16 and at 16, a hue that crosses 0
    // degrees, one just under 345 degrees (a = 30.9, b = -8.35), and greys without any chroma.
    const std::vector<std::array<float, 6>> pairs = {
        {50, 10, 10, 52, 11, 9},   {12, 3, -4, 14, 2, -5},    {16, 10, 10, 17, 11, 9},
        {50, 20, 0.5f, 50, 20, -0.5f}, {45, 65, 40, 44, 63, 43}, {30, 20, -60, 31, 18, -58},
        {55, 30.9f, -8.35f, 55.5f, 31, -9}, {90, -5, 80, 20, 40, -60}, {50, 0, 0, 50, 0, 0}};
    for (const auto& [L1, a1, b1, L2, a2, b2] : pairs) {
        float C1, h1, C2, h2, d, lt, ct, ht;
        colour::CmcDifference(L1, a1, b1, C1, h1, L2, a2, b2, C2, h2, d, lt, ct, ht);
        const float shown = libraryDifference(L1, a1, b1, ColourLibraryRecord{L2, a2, b2, 1, "A", "2612"});
        // Comparing the bits is stricter than comparing floats, which would let 0.0 and -0.0 pass
        // as equal.
        EXPECT_EQ(std::bit_cast<uint32_t>(shown), std::bit_cast<uint32_t>(d)) << L1 << " " << a1 << " " << b1;
    }
}

TEST_F(LibrarySearchTest, FiltersMatchWholeTrimmedTextsWithCase) {
    const int32_t blanks = addJob("A", "2612", job("K2", "  Cotton Red  ", "Wool", "x", 30, 31));
    const int32_t lower = addJob("A", "2612", job("K3", "cotton red", "Wool", "x", 30, 31));
    const int32_t shortName = addJob("A", "2612", job("K4", "Cotton", "Wool", "x", 30, 31));
    writeIndex(2, {at(0.1, plain), at(0.2, blanks), at(0.3, lower), at(0.4, shortName)});
    // "Cotton Red" finds K1 and K2, whose blanks are trimmed, but not the lower-case K3. "Cotton"
    // finds only K4, because the beginning of a longer name is no match.
    const std::vector<std::pair<LibraryFilters, int32_t>> cases = {
        {{"", "Cotton Red", "", ""}, 2}, {{"", "Cotton", "", ""}, 1}, {{"", "cotton red", "", ""}, 1},
        {{"", "", "Wool", ""}, 4},       {{"K2", "", "", ""}, 1},     {{"", "", "", "y"}, 0},
        {{"", "", "wool", ""}, 0}};
    for (const auto& [filters, hits] : cases) EXPECT_EQ(search(request(6, filters)).hits, hits) << filters[1];
}

TEST_F(LibrarySearchTest, ListingGivesEveryMatchingEntryInIndexOrder) {
    const int32_t cotton = addJob("A", "2612", job("K2", "P", "Cotton", "x", 30, 31));
    // The listing ignores the limit of 6: the entry at 9 and the black one are listed too. The
    // cotton job is nearest to the target and is left out by the filter alone.
    writeIndex(2, {at(5, plain), at(0.1, cotton), at(9, plain), {0, 0, 0, plain, "A", "2612"}});
    LibrarySearchRequest r = request(6, {"", "", "Wool", ""});
    r.byDifference = false;
    EXPECT_EQ(search(r).hits, 3);
    for (auto [k, entry] : std::vector<std::pair<int32_t, int16_t>>{{1, 1}, {2, 3}, {3, 4}}) {
        EXPECT_EQ(pairOnDisk(2, k).Index, entry);
        // A listing works out no difference; -9 stands in its place.
        EXPECT_EQ(pairOnDisk(2, k).Value, -9.0f);
    }
}

TEST_F(LibrarySearchTest, MarkedAndVanishedJobsAreNeverHits) {
    const int32_t marked = addJob("A", "2612", job("K9", "P", "Wool", "x", 30, 31, true));
    // All six colours lie within the limit, so only the job behind an entry can rule it out: a
    // marked job, a record past the end of the month file, a book and month without a file, and a
    // month text that names none.
    writeIndex(2, {at(0.1, plain), at(0.2, marked), at(0.3, 99), {50, 10, 10, 1, "B", "2612"},
                   {50, 10, 10, 1, "Z", "2612"}, {50, 10, 10, 1, "A", "../x"}});
    EXPECT_EQ(search(request(6)).hits, 1);
    EXPECT_EQ(search(request(6, {"", "", "", "x"})).hits, 1);  // marked jobs stay out with only the extra text
}

TEST_F(LibrarySearchTest, AFullListEndsTheSearchWith9999Hits) {
    // More entries than the 9999 records that can hold hits. In the search by difference all of
    // them round to the same slot, so each moves on to the next free one until the list is filled
    // from 1 to 9999.
    std::vector<ColourLibraryRecord> entries(10050, at(0, plain));
    writeIndex(2, entries);
    LibrarySearchRequest r = request(6, {"", "", "Wool", ""});
    r.byDifference = false;
    const auto listing = search(r);
    EXPECT_TRUE(listing.full);
    EXPECT_EQ(listing.hits, 9999);
    EXPECT_EQ(pairOnDisk(2, 10000).Index, 9999);
    const auto byDifference = search(request(6));
    EXPECT_TRUE(byDifference.full);
    EXPECT_EQ(byDifference.hits, 9999);
}

TEST_F(LibrarySearchTest, StopPacksWhatWasFound) {
    std::vector<ColourLibraryRecord> entries(2000, at(0.5, plain));
    writeIndex(2, entries);
    int16_t stop = 0;
    auto progress = [&](const LibrarySearchProgress& p) {
        // The report for an entry comes before that entry is examined, so a stop set here leaves
        // the entries before it as hits, one fewer than LibrarySearchPumpEvery.
        if (p.entry >= LibrarySearchPumpEvery) stop = 1;
    };
    const auto result = searchColourLibrary(request(6), progress, stop);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.hits, LibrarySearchPumpEvery - 1);
    EXPECT_EQ(pairOnDisk(2, 10000).Index, LibrarySearchPumpEvery - 1);
}

TEST_F(LibrarySearchTest, EqualsTheCallByCallPath) {
    const int32_t marked = addJob("A", "2612", job("K9", "P", "Wool", "x", 30, 31, true));
    const int32_t other = addJob("C", "2611", job("K5", "Linen", "Wool", "x", 30, 31));
    std::vector<ColourLibraryRecord> entries;
    for (int k = 0; k < 700; ++k) {
        // Mixes the kinds of entry: every 11th points at a marked job, every 13th of the rest at
        // record 50, which does not exist, and every 5th is then replaced by a job in another
        // month file. Since 37 and 900 share no factor, the 700 differences passed to at() are all
        // distinct, from 0 up to 8.99.
        const int32_t record = k % 11 == 0 ? marked : k % 13 == 0 ? 50 : plain;
        auto e = at((k * 37 % 900) / 100.0, record);
        if (k % 5 == 0) e = {e.L, e.a + 1.5f, e.b, other, "C", "2611"};
        entries.push_back(e);
    }
    writeIndex(2, entries);
    // The list takes 10000 records of 6 bytes, so this leaves 10000 old bytes behind its end, and
    // old values in every record, for the search to deal with.
    testing::writeBytes(resultListPath(2), std::vector<uint8_t>(70000, 7));  // longer than the list
    for (const auto& r : {request(6), request(3, {"", "Linen", "", ""}), request(10, {"", "", "Wool", ""})}) {
        for (bool listing : {false, true}) {
            auto q = r;
            q.byDifference = !listing;
            int16_t stop = 0;
            const auto fast = searchColourLibrary(q, {}, stop);
            // Both paths write the same file, so these bytes must be taken before the second
            // search runs.
            const auto fastBytes = testing::readBytes(resultListPath(2));
            const auto calls = searchColourLibraryByCalls(q, {}, stop);
            EXPECT_EQ(fast.hits, calls.hits);
            EXPECT_EQ(testing::readBytes(resultListPath(2)), fastBytes);
        }
    }
}

// The filters are held to the texts as the routines hand them out (control characters blanked,
// then trimmed; code-page text decoded), whatever bytes a job file holds; entries whose book or
// month bytes name no month file are no hits. Each case as the call-by-call path.
TEST_F(LibrarySearchTest, FiltersMeetTheTextsAsTheRoutinesHandThemOut) {
    const std::vector<uint8_t> cotton = platform::encodeText("\xE6\xA3\x89\xE5\xB8\x83", platform::CodePage::Cp950);
    // A failed encoding would leave the field blank, and the code-page case would then test
    // nothing.
    ASSERT_FALSE(cotton.empty());
    // Blanking comes before trimming: the first and third become "Wool", while the line feed
    // inside the second becomes a blank and gives "Wo ol". Together with the fixture's own job
    // that makes three hits for "Wool".
    const std::vector<std::vector<uint8_t>> materials = {
        {0, 'W', 'o', 'o', 'l', '\r'}, {'W', 'o', '\n', 'o', 'l'}, {' ', ' ', 'W', 'o', 'o', 'l', 0, 0}, cotton,
        {'W', 'o', 'o', 'l', 'e', 'n'}};
    const auto path = jobFilePath("A", "2612");
    std::vector<ColourLibraryRecord> entries;
    for (const auto& material : materials) {
        const int32_t record = addJob("A", "2612", job("K", "P", "x", "x", 30, 31));
        auto bytes = testing::readBytes(path);
        // The material is the 30 bytes at offset 450 of the job's record. It is patched in the
        // file itself so that control characters get there unchanged; the file is read anew on
        // each turn because addJob has just made it longer.
        const auto field = static_cast<long>(static_cast<std::size_t>(record - 1) * JobRecord::Size + 450);
        std::fill(bytes.begin() + field, bytes.begin() + field + 30, ' ');
        std::copy(material.begin(), material.end(), bytes.begin() + field);
        testing::writeBytes(path, bytes);
        entries.push_back(at(0.5, record));
    }
    // These three carry the colour and record number of a job that does match "Wool", so taking
    // any of them for book A, month 2612 would raise the count above 3.
    entries.push_back({at(0.5, plain).L, Ta, Tb, plain, "a", "2612"});
    entries.push_back({at(0.5, plain).L, Ta, Tb, plain, "A", "26 2"});
    entries.push_back({at(0.5, plain).L, Ta, Tb, plain, "\xE6\xA3\x89", "2612"});
    entries.push_back(at(0.5, plain));
    writeIndex(2, entries);
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"Wool", 3}, {"Wo ol", 1}, {"\xE6\xA3\x89\xE5\xB8\x83", 1}, {"Woolen", 1}, {"Wo", 0}};
    for (const auto& [material, hits] : cases) {
        for (bool listing : {false, true}) {
            auto q = request(6, {"", "", material, ""});
            q.byDifference = !listing;
            int16_t stop = 0;
            EXPECT_EQ(searchColourLibrary(q, {}, stop).hits, hits) << material << listing;
            const auto fastBytes = testing::readBytes(resultListPath(2));
            EXPECT_EQ(searchColourLibraryByCalls(q, {}, stop).hits, hits) << material << listing;
            EXPECT_EQ(testing::readBytes(resultListPath(2)), fastBytes) << material << listing;
        }
    }
}

// Month files are found by name ignoring case: one under its lower-case name, one under an
// upper-case name, one missing and one that is a folder, met in either order (the first
// miss lists the folder), give the hits and the bytes of the call-by-call path.
TEST_F(LibrarySearchTest, MonthFilesUnderAnyCaseMissingOrFoldersAsTheCallByCallPath) {
    const int32_t upper = addJob("B", "2611", job("K2", "P", "Wool", "x", 30, 31));
    const auto lowerPath = jobFilePath("B", "2611");
    // jobFilePath gives the lower-case name, so after the rename the file can only be found by
    // ignoring case.
    std::filesystem::rename(lowerPath, lowerPath.parent_path() / "B_YUN2611.DAT");
    // A folder stands where the month file of E/2608 would be; it must count as no file, not as an
    // error.
    std::filesystem::create_directories(jobFilePath("E", "2608"));
    const std::vector<ColourLibraryRecord> kinds = {
        at(0.5, plain), {at(0.6, upper).L, Ta, Tb, upper, "B", "2611"}, {at(0.7, 1).L, Ta, Tb, 1, "D", "2609"},
        {at(0.8, 1).L, Ta, Tb, 1, "E", "2608"}};
    for (bool missingFirst : {false, true}) {
        SCOPED_TRACE(missingFirst);
        std::vector<ColourLibraryRecord> entries;
        // Runs through the four kinds twice, as A, B, D, E or backwards. Backwards, the folder and
        // the missing file are met before any month file has been found.
        for (int k = 0; k < 8; ++k) entries.push_back(kinds[static_cast<std::size_t>(missingFirst ? 3 - k % 4 : k % 4)]);
        writeIndex(2, entries);
        for (bool listing : {false, true}) {
            auto q = request(6);
            q.byDifference = !listing;
            int16_t stop = 0;
            const auto fast = searchColourLibrary(q, {}, stop);
            const auto fastBytes = testing::readBytes(resultListPath(2));
            EXPECT_EQ(fast.hits, 4) << "the jobs of A and of B, each twice";
            const auto calls = searchColourLibraryByCalls(q, {}, stop);
            EXPECT_EQ(calls.hits, fast.hits);
            EXPECT_EQ(testing::readBytes(resultListPath(2)), fastBytes);
        }
    }
}

TEST_F(LibrarySearchTest, AMonthFileChangedDuringTheSearchIsReadAgain) {
    std::vector<ColourLibraryRecord> entries(1200, at(0.5, plain));
    // Record 2 does not exist when the search starts, as SetUp stored only one job. The callback
    // adds it at the first report from entry 512 on, well before entry 1001 needs it; a search
    // that kept its first reading of the file would find 1199 hits.
    entries[1000] = at(0.5, 2);  // a job saved while the search runs
    writeIndex(2, entries);
    int16_t stop = 0;
    bool saved = false;
    auto progress = [&](const LibrarySearchProgress& p) {
        if (!saved && p.entry >= 512) {
            saved = true;
            addJob("A", "2612", job("NEW", "P", "Wool", "x", 30, 31));
        }
    };
    EXPECT_EQ(searchColourLibrary(request(6), progress, stop).hits, 1200);
}

// A job saved again within one tick of the file clock keeps the file's size and modification
// time: the search still reads it afresh after the events let through.
TEST_F(LibrarySearchTest, AJobRewrittenWithinOneClockTickIsNotReadStale) {
    writeIndex(2, std::vector<ColourLibraryRecord>(1200, at(0.5, plain)));
    const auto path = jobFilePath("A", "2612");
    int16_t stop = 0;
    bool saved = false;
    auto progress = [&](const LibrarySearchProgress& p) {
        if (saved || p.entry < 512) return;
        saved = true;
        const auto before = std::filesystem::last_write_time(path);
        const auto size = std::filesystem::file_size(path);
        // JobArchiveFile is given only a record number and a month; the book comes from the shared
        // state and the job from JobBuffer, so both are set before the call.
        shared().ArchiveBook.setText("A");
        jobArchive().JobBuffer = job("K1", "Cotton Blue", "Wool", "x", 30, 31);
        int32_t record = plain;
        ASSERT_TRUE(JobArchiveFile(WriteRecord, record, "2612"));
        // With the old time put back and the record overwritten in place, neither time nor size
        // shows the change. A search relying on those two would go on using the old product name
        // and count all 1200 entries.
        std::filesystem::last_write_time(path, before);
        ASSERT_EQ(std::filesystem::file_size(path), size);
    };
    // Entries 1-511 were examined before the save; the rest find the new product name.
    EXPECT_EQ(searchColourLibrary(request(6, {"", "Cotton Red", "", ""}), progress, stop).hits, 511);
}

}  // namespace
}  // namespace tinctor::engine
