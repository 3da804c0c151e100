/*
 * Runs EnumerateCombinations in its three modes: listing to a file of 20-byte records, collecting
 * triads in shared text, and counting alone. The count passed in and the shared TriadCodes choose
 * the mode, so a test sets both before the call. Results come back through the arguments, which
 * the call overwrites, and through the list file and shared state. Since that state outlives a
 * test, the fixture resets it on both sides.
 */
#include "engine/recipes/combination_enumerator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/state/working_state.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

using testing::readBytes;
using testing::writeBytes;
namespace fs = std::filesystem;

class EnumeratorTest : public testing::WithTempRoot {
protected:
    // Without this reset, a TriadCodes text left by an earlier test could choose the mode of the
    // next one.
    EnumeratorTest() { shared().reset(); }
    ~EnumeratorTest() override { shared().reset(); }
    fs::path listFile() const { return root.path() / "c" / "zq1199.dat"; }

    // The records of c:\ZQ1199.DAT, each trimmed of its padding.
    std::vector<std::string> records() const {
        auto b = readBytes(listFile());
        EXPECT_EQ(b.size() % 20, 0u);
        std::vector<std::string> out;
        // Records follow each other without separators. The bound keeps a short tail from being
        // read past the end; the size check above reports it.
        for (std::size_t at = 0; at + 20 <= b.size(); at += 20) {
            std::string r(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + 20));
            out.push_back(r.substr(0, r.find(' ')));
            // Past the digits only spaces may follow. Nine slots, the largest size, take 18 digits
            // and so leave two spaces.
            EXPECT_EQ(r.find_first_not_of(' ', out.back().size()), std::string::npos) << r;
        }
        return out;
    }
};

struct Enumeration {
    int16_t n, kmin, kmax, count;
    bool ok;
};

// The arguments are copied into the result first, so the call's changes to the limits and the
// count land there and the caller's values stay as they were.
Enumeration enumerate(int16_t n, int16_t kmin, int16_t kmax, int16_t count = 0) {
    Enumeration r{n, kmin, kmax, count, false};
    r.ok = EnumerateCombinations(r.n, r.kmin, r.kmax, r.count);
    return r;
}

TEST_F(EnumeratorTest, FileModeListsBySizeThenInLexicographicOrder) {
    struct Case {
        int16_t n, kmin, kmax;
        int16_t kminAfter, kmaxAfter;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {4, 2, 3, 2, 3, {"0102", "0103", "0104", "0203", "0204", "0304", "010203", "010204", "010304", "020304"}},
        {3, 2, 9, 2, 3, {"0102", "0103", "0203", "010203"}},
        {1, 2, 3, 2, 1, {}},
        {4, 0, 12, 2, 4, {"0102", "0103", "0104", "0203", "0204", "0304", "010203", "010204", "010304", "020304",
                          "01020304"}},
        // kmin above kmax runs on to size 9: with four slots that is sizes 3 and 4.
        {4, 3, 2, 3, 2, {"010203", "010204", "010304", "020304", "01020304"}},
        {5, 5, 5, 5, 5, {"0102030405"}},
    };
    // One folder serves the whole loop, so each listing must replace the last: the second case
    // expects 4 records where the first left 10.
    for (const Case& c : cases) {
        Enumeration r = enumerate(c.n, c.kmin, c.kmax);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.kmin, c.kminAfter) << c.n;
        EXPECT_EQ(r.kmax, c.kmaxAfter) << c.n;
        EXPECT_EQ(r.count, static_cast<int16_t>(c.expected.size())) << c.n;
        ASSERT_TRUE(fs::exists(listFile())) << c.n;
        EXPECT_EQ(records(), c.expected) << c.n << " " << c.kmin << " " << c.kmax;
    }
}

TEST_F(EnumeratorTest, TwentySlotsStopAtThirtyTwoThousandRecordsPairsFirst) {
    Enumeration r = enumerate(20, 2, 9);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.kmax, 9);
    EXPECT_EQ(r.count, 32000);
    auto list = records();
    // Must stop the test on failure, as the fixed indexes below reach 21679.
    ASSERT_EQ(list.size(), 32000u);
    // C(20,2) = 190 pairs, then the triads; C(20,3) = 1140, C(20,4) = 4845, C(20,5) = 15504,
    // so the list ends inside the six-dye combinations: record 32000 is the
    // 32000 - 190 - 1140 - 4845 - 15504 = 10321st of them.
    for (std::size_t i = 0; i < 190; ++i) EXPECT_EQ(list[i].size(), 4u) << i;
    EXPECT_EQ(list[189], "1920");
    EXPECT_EQ(list[190], "010203");
    EXPECT_EQ(list[190 + 1140 + 4845 + 15504 - 1], "1617181920");
    EXPECT_EQ(list[190 + 1140 + 4845 + 15504], "010203040506");
    EXPECT_EQ(list.back().size(), 12u);
    EXPECT_EQ(shared().SettingsBuffer.text(), list.back());  // written through the shared buffer
}

TEST_F(EnumeratorTest, TriadModeAppendsUpToOneHundredTriads) {
    struct Case { int16_t n; int16_t count; std::size_t digits; const char* last; };
    // Nine slots give 84 triads of 6 digits, 504 in all. Ten would give 120 but stop at 100: 36
    // begin with 01, 28 with 02, 21 with 03 and 15 with 04, so the last is 040910.
    for (Case c : {Case{9, 84, 504, "070809"}, {10, 100, 600, "040910"}, {3, 1, 6, "010203"}}) {
        // Set again on every pass, because the call replaces the request with the codes it
        // collects.
        shared().TriadCodes = "???";
        Enumeration r = enumerate(c.n, 3, 3);
        EXPECT_EQ(r.count, c.count) << c.n;
        const std::string& codes = shared().TriadCodes;
        // A text shorter than six digits would make the size() - 6 below wrap round, so a wrong
        // length ends the test here.
        ASSERT_EQ(codes.size(), c.digits) << c.n;
        EXPECT_EQ(codes.substr(0, 6), "010203");
        EXPECT_EQ(codes.substr(codes.size() - 6), c.last) << c.n;
        ASSERT_TRUE(fs::exists(listFile()));
        EXPECT_EQ(fs::file_size(listFile()), 0u);  // made anew and left empty
    }
}

TEST_F(EnumeratorTest, AnyOtherTriadTextMeansFileModeAndIsCleared) {
    shared().TriadCodes = "010203";
    Enumeration r = enumerate(3, 2, 2);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(shared().TriadCodes, "");
    EXPECT_EQ(records(), (std::vector<std::string>{"0102", "0103", "0203"}));
}

TEST_F(EnumeratorTest, CountOnlyTouchesNoFileAndStopsAtThirtyTwoThousand) {
    // A marker file: creating the list anew or writing records to it would change these bytes.
    writeBytes(listFile(), std::vector<uint8_t>(20, 'x'));
    struct Case { int16_t n, kmin, kmax; bool triads; int16_t count; };
    // 2^10 - 1 - 10 = 1013 combinations of 2 to 10 slots, of which sizes up to 9 are 1012.
    for (Case c : {Case{10, 2, 9, false, 1012}, {20, 2, 9, false, 32000}, {10, 3, 3, true, 120},
                   {60, 2, 9, true, 32000}}) {
        shared().TriadCodes = c.triads ? "???" : "";
        Enumeration r = enumerate(c.n, c.kmin, c.kmax, CountOnly);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.count, c.count) << c.n;
        EXPECT_EQ(shared().TriadCodes, "");
        EXPECT_EQ(readBytes(listFile()), std::vector<uint8_t>(20, 'x'));
    }
}

TEST_F(EnumeratorTest, NoSlotsDoesNothingAndTooManySlotsAreRefused) {
    writeBytes(listFile(), std::vector<uint8_t>(20, 'x'));
    shared().TriadCodes = "010203";
    // The 55 passed in shows that the count is set to zero, not just left alone.
    Enumeration none = enumerate(0, 2, 3, 55);
    EXPECT_TRUE(none.ok);
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(none.kmax, 3);  // not clamped: the call stops before
    EXPECT_EQ(shared().TriadCodes, "");

    Enumeration refused = enumerate(100, 2, 3);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.count, 0);
    // Checked once for both calls: neither the empty nor the refused one may touch the list.
    EXPECT_EQ(readBytes(listFile()), std::vector<uint8_t>(20, 'x'));
}

}  // namespace
}  // namespace tinctor::engine
