// Reading a run of records in one read: the records on file come whole, every one before
// record 1, past the end or partial comes blank, and the file is left alone.
#include <gtest/gtest.h>

#include <string>

#include "platform/record_file.h"
#include "tests/support/temp_root.h"

namespace tinctor::platform {
namespace {

using testing::readBytes;
using testing::writeBytes;

class RecordRunTest : public testing::WithTempRoot {
protected:
    std::filesystem::path file() const { return root.path() / "run.dat"; }
    // Records of 4 bytes "AAAA", "BBBB", "CCCC" and a partial "DD".
    void writeFile() { writeBytes(file(), {'A', 'A', 'A', 'A', 'B', 'B', 'B', 'B', 'C', 'C', 'C', 'C', 'D', 'D'}); }
    static std::string text(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }
};

TEST_F(RecordRunTest, RunsAcrossTheEdgesOfTheFile) {
    writeFile();
    RecordFile f(file(), blankText(4), RecordFile::Open::ReadOnly);
    ASSERT_TRUE(f.ok());
    struct Case {
        int32_t first, records;
        const char* expected;
        int32_t read;
    };
    const Case cases[] = {
        {1, 3, "AAAABBBBCCCC", 3},
        {2, 4, "BBBBCCCC        ", 2},  // the partial fourth and the fifth are blank
        {0, 2, "    AAAA", 1},          // record 0 does not exist
        {-3, 2, "        ", 0},
        {5, 1, "    ", 0},
        {3, 0, "", 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out(static_cast<std::size_t>(c.records) * 4, 'x');
        EXPECT_EQ(f.readRun(c.first, out), c.read) << c.first;
        EXPECT_EQ(text(out), c.expected) << c.first;
    }
    EXPECT_EQ(readBytes(file()).size(), 14u);
}

// Writing a run: over a partial tail, past the end with blank gap records, and the refusals.
TEST_F(RecordRunTest, WritesARunInPlaceOfATornTailAndRefusesWhatWriteRefuses) {
    writeFile();
    {
        RecordFile f(file(), blankText(4));
        ASSERT_TRUE(f.ok());
        const std::string run = "EEEEFFFF";
        EXPECT_TRUE(f.writeRun(4, std::vector<uint8_t>(run.begin(), run.end()), 5));
    }
    EXPECT_EQ(text(readBytes(file())), "AAAABBBBCCCCEEEEFFFF");
    RecordFile f(file(), blankText(4));
    const std::string two = "GGGGHHHH";
    const std::vector<uint8_t> records(two.begin(), two.end());
    EXPECT_FALSE(f.writeRun(5, records, 5));                                // would reach record 6
    EXPECT_FALSE(f.writeRun(0, records));                                   // before record 1
    EXPECT_FALSE(f.writeRun(1, std::vector<uint8_t>{'x', 'y', 'z'}));       // not whole records
    EXPECT_EQ(text(readBytes(file())), "AAAABBBBCCCCEEEEFFFF");
    EXPECT_TRUE(f.writeRun(7, records));
    EXPECT_EQ(text(readBytes(file())), "AAAABBBBCCCCEEEEFFFF    GGGGHHHH");  // record 6 blank
}

TEST_F(RecordRunTest, UnopenedFileGivesBlanks) {
    RecordFile f(file(), blankText(4), RecordFile::Open::ReadOnly);  // no such file
    std::vector<uint8_t> out(8, 'x');
    EXPECT_EQ(f.readRun(1, out), 0);
    EXPECT_EQ(text(out), "        ");
    EXPECT_FALSE(std::filesystem::exists(file()));
}

}  // namespace
}  // namespace tinctor::platform
