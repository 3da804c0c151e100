// Writing a run of records in one write: the gap before it and a torn tail become blank
// records, records after it stay, and a run that leaves the file type's bounds writes nothing.
#include <gtest/gtest.h>

#include <string>

#include "platform/record_file.h"
#include "tests/support/temp_root.h"

namespace tinctor::platform {
namespace {

using testing::readBytes;
using testing::writeBytes;

class RecordRunWriteTest : public testing::WithTempRoot {
protected:
    std::filesystem::path file() const { return root.path() / "run.dat"; }
    static std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }
    std::string onDisk() const {
        auto b = readBytes(file());
        return {b.begin(), b.end()};
    }
};

TEST_F(RecordRunWriteTest, RunsLandWhereTheirRecordsAre) {
    struct Case {
        const char* before;  // file bytes, records of 4
        int32_t first;
        const char* run;
        const char* after;
    } cases[] = {
        {"", 1, "XXXXYYYY", "XXXXYYYY"},
        {"", 3, "XXXXYYYY", "        XXXXYYYY"},              // the gap is blank records
        {"AAAABBBBCCCCDDDD", 2, "XXXXYYYY", "AAAAXXXXYYYYDDDD"},  // records after the run stay
        {"AAAABB", 3, "XXXX", "AAAA    XXXX"},                // the torn tail becomes a blank record
        {"AAAABB", 2, "XXXX", "AAAAXXXX"},
        {"AAAABB", 1, "XXXX", "XXXXBB"},                      // nothing before the run is looked at
    };
    for (const Case& c : cases) {
        writeBytes(file(), bytes(c.before));
        RecordFile f(file(), blankText(4));
        ASSERT_TRUE(f.writeRun(c.first, bytes(c.run))) << c.before << " @" << c.first;
        EXPECT_EQ(onDisk(), c.after) << c.before << " @" << c.first;
    }
}

TEST_F(RecordRunWriteTest, RefusedRunsWriteNothing) {
    writeBytes(file(), bytes("AAAABBBB"));
    RecordFile f(file(), blankText(4));
    EXPECT_FALSE(f.writeRun(0, bytes("XXXX")));
    EXPECT_FALSE(f.writeRun(-1, bytes("XXXX")));
    EXPECT_FALSE(f.writeRun(4, bytes("XXXXYYYY"), 4));  // would end at record 5
    EXPECT_FALSE(f.writeRun(1, bytes("XXXXY")));        // not whole records
    EXPECT_FALSE(f.writeRun(1, {}));
    EXPECT_EQ(onDisk(), "AAAABBBB");
    EXPECT_TRUE(f.writeRun(3, bytes("XXXXYYYY"), 4));
    EXPECT_EQ(onDisk(), "AAAABBBBXXXXYYYY");
    RecordFile readOnly(file(), blankText(4), RecordFile::Open::ReadOnly);
    EXPECT_FALSE(readOnly.writeRun(1, bytes("ZZZZ")));
    EXPECT_EQ(onDisk(), "AAAABBBBXXXXYYYY");
}

// Long gaps and pre-sizing: thousands of blank records, each a whole copy of the file type's
// blank (7 bytes that do not divide any power of two, with a NUL and a 0xFF in them; and 7 zero
// bytes, the blank that the file is lengthened for instead of written), across the sizes where
// the writer's block of blanks ends and where one gathered write is not enough.
TEST_F(RecordRunWriteTest, LongRunsOfBlankRecordsAreWholeCopiesOfTheBlank) {
    for (const std::vector<uint8_t>& blank :
         {std::vector<uint8_t>{'b', 0x00, 'l', 0xFF, 'a', 'n', 'k'}, std::vector<uint8_t>(7, 0)}) {
        SCOPED_TRACE(static_cast<int>(blank[0]));
        auto blanks = [&](std::size_t n) {
            std::vector<uint8_t> out;
            for (std::size_t i = 0; i < n; ++i) out.insert(out.end(), blank.begin(), blank.end());
            return out;
        };
        const std::vector<uint8_t> record = {'R', 'E', 'C', 'O', 'R', 'D', '!'};
        for (int32_t gap : {1, 2339, 2340, 2341, 4681, 10104, 1030 * 2340 + 3}) {
            SCOPED_TRACE(gap);
            writeBytes(file(), {'A', 'A', 'A', 'A', 'A', 'A', 'A', 'T', 'T'});  // a record and a torn tail
            {
                RecordFile f(file(), blank);
                ASSERT_TRUE(f.write(gap + 2, record));
            }
            std::vector<uint8_t> expected = {'A', 'A', 'A', 'A', 'A', 'A', 'A'};
            const auto gapBytes = blanks(static_cast<std::size_t>(gap));
            expected.insert(expected.end(), gapBytes.begin(), gapBytes.end());
            expected.insert(expected.end(), record.begin(), record.end());
            ASSERT_EQ(readBytes(file()), expected);
        }
        for (int32_t n : {1, 2340, 2341, 10104}) {
            SCOPED_TRACE(n);
            writeBytes(file(), {});
            RecordFile f(file(), blank);
            EXPECT_EQ(f.presize(n), n);
            EXPECT_EQ(readBytes(file()), blanks(static_cast<std::size_t>(n)));
        }
        // A torn tail and nothing after the gap (the file brought to its size).
        writeBytes(file(), {'A', 'A', 'A', 'A', 'A', 'A', 'A', 'T', 'T'});
        {
            RecordFile f(file(), blank);
            ASSERT_TRUE(f.write(5, blank));
        }
        std::vector<uint8_t> expected = {'A', 'A', 'A', 'A', 'A', 'A', 'A'};
        const auto rest = blanks(4);
        expected.insert(expected.end(), rest.begin(), rest.end());
        EXPECT_EQ(readBytes(file()), expected);
    }
}

}  // namespace
}  // namespace tinctor::platform
