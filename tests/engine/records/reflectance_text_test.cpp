// Reflectance text files: the scanner of the "STD_R=" list as a table of texts and values,
// the reader's record count and its read-only probing, the all-or-nothing copy into a curve,
// and the folder listing.
#include "engine/records/reflectance_text.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host_path.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::writeBytes;

std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// The length of `values` is also the expected count, so a case with an empty list checks that
// nothing is read.
struct ScanCase {
    const char* name;
    std::string text;
    std::vector<double> values;
};

// A value counts only once a separator follows it, and a separator with nothing before it yields
// 0. In "STD_R=1, 2, 3," the comma ends 1, the blank ends an empty value (0), the next comma ends
// 2, the blank gives 0 again and the last comma ends 3. Without the exact key the reading starts
// at the sixth character, which in "std_r=1,2," is the equals sign: it separates, hence the
// leading 0.
TEST(QtxScanner, TextsToValues) {
    const std::string digits100(100, '7');
    const ScanCase cases[] = {
        {"commas, the last value ended by the line end is dropped", "STD_R=12.5,40,60\r\n", {12.5, 40}},
        {"comma and blank: the blank ends an empty value", "STD_R=1, 2, 3,\r\n", {1, 0, 2, 0, 3}},
        {"two separators in a row give 0", "STD_R=5,,6,\r\n", {5, 0, 6}},
        {"any character but digit, point and line end separates", "STD_R=5;6 7\t8x\r\n", {5, 6, 7, 8}},
        {"no key: read from the sixth character", "ABCDE12,13,\r\n", {12, 13}},
        {"the key is case-sensitive", "std_r=1,2,\r\n", {0, 1, 2}},
        {"the key after a header line", "NAME=demo\r\nSTD_R=5,6,\r\n", {5, 6}},
        {"the first key counts", "STD_R=1,\r\nSTD_R=2,\r\n", {1}},
        {"a second point ends the number", "STD_R=12.3.4,5,\r\n", {12.3, 5}},
        {"a lone point is 0", "STD_R=.,7,\r\n", {0, 7}},
        {"LF ends the list", "STD_R=1,2,\n3,", {1, 2}},
        {"CR ends the list", "STD_R=1,2,\r3,", {1, 2}},
        {"the end of the text drops an unended value", "STD_R=1,2", {1}},
        {"a run of 100 characters is a value", "STD_R=" + digits100 + ",2,\r\n", {7.777777777777778e99, 2}},
        {"a run of 101 characters ends the reading", "STD_R=4," + digits100 + "7,2,\r\n", {4}},
        {"at most 31 values", "STD_R=" + repeated("9,", 40), std::vector<double>(31, 9)},
        {"empty text", "", {}},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QtxValues got = scanQtxRecord(c.text);
        // Fatal on purpose: the loop below indexes the result by the expected length, which means
        // something only when both counts agree.
        ASSERT_EQ(got.count, static_cast<int>(c.values.size()));
        for (std::size_t j = 0; j < c.values.size(); ++j) EXPECT_DOUBLE_EQ(got.value[j], c.values[j]) << "value " << j + 1;
    }
}

// The reader keeps its last text in state shared by the whole process, so each test starts by
// resetting it; otherwise a buffer left by an earlier test could satisfy or spoil a check.
class QtxReaderTest : public testing::WithTempRoot {
protected:
    void SetUp() override { reflectanceText().reset(); }
    // Makes the folder on every call, so a test may write through the returned host path straight
    // away. The file itself is not created, which lets the same call serve for checks that a file
    // is absent.
    fs::path file(const std::string& name) {
        platform::makeFolders("d:\\zqr31");
        return platform::hostPath("d:\\zqr31\\" + name);
    }
    void put(const std::string& name, const std::string& text) {
        writeBytes(file(name), std::vector<uint8_t>(text.begin(), text.end()));
    }
    // Operation 1 reads a record, operation 0 reports the count through the record argument. That
    // argument is passed on by reference, so the copy taken here keeps the caller's number out of
    // reach.
    int16_t read(const std::string& path, int32_t record = 1) {
        int16_t status = 0;
        ReadQtxRecord(1, record, path, status);
        return status;
    }
};

// Both files carry the same complete list (6 + 31 * 3 + 2 = 101 bytes) and differ only in padding,
// 320 blanks against 321, so the length alone decides whether there is a record.
TEST_F(QtxReaderTest, FilesOf421BytesOrFewerHoldNoRecord) {
    const std::string values = "STD_R=" + repeated("50,", 31) + "\r\n";  // 101 bytes
    put("short.qtx", values + std::string(421 - values.size(), ' '));
    put("long.qtx", values + std::string(422 - values.size(), ' '));

    // Starts at -1 so that the 0 expected below can only come from the call.
    int32_t count = -1;
    int16_t status = 0;
    ReadQtxRecord(0, count, "D:\\ZQR31\\short.qtx", status);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(status, QtxEmpty);
    EXPECT_EQ(read("D:\\ZQR31\\short.qtx"), QtxEmpty);
    EXPECT_TRUE(reflectanceText().QtxBuffer.empty());
    EXPECT_EQ(fs::file_size(file("short.qtx")), 421u) << "an empty-counted file is never deleted or changed";

    ReadQtxRecord(0, count, "D:\\ZQR31\\long.qtx", status);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(read("D:\\ZQR31\\long.qtx"), QtxRead);
    EXPECT_EQ(reflectanceText().QtxBuffer.size(), 422u) << "only the bytes on file, no padding";
    EXPECT_EQ(scanQtxRecord(reflectanceText().QtxBuffer).count, 31);
}

TEST_F(QtxReaderTest, OnlyTheFirst843BytesAreRead) {
    // A header of 774 characters, the key and 30 values fill bytes 1-840; the 31st value
    // "2345," starts at byte 841, is cut after "234" and, not ended, is dropped.
    const std::string text = std::string(774, 'H') + "STD_R=" + repeated("1,", 30) + "2345,\r\n" + std::string(200, 'x');
    put("cut.qtx", text);
    ASSERT_EQ(read("D:\\ZQR31\\cut.qtx"), QtxRead);
    EXPECT_EQ(reflectanceText().QtxBuffer, text.substr(0, 843));
    const QtxValues v = scanQtxRecord(reflectanceText().QtxBuffer);
    // Taking the cut for the end of a value would give a 31st value of 234 and a count of 31, a
    // curve that looks complete but is wrong.
    EXPECT_EQ(v.count, 30);
    EXPECT_DOUBLE_EQ(v.value[29], 1);
}

// The text is 6 + 62 + 400 = 468 bytes, past the 421 that still count as empty, so a failed read
// here can only come from the name.
TEST_F(QtxReaderTest, FileNamesIgnoreLetterCase) {
    put("Sample.QTX", "STD_R=" + repeated("5,", 31) + std::string(400, ' '));
    EXPECT_EQ(read("D:\\ZQR31\\SAMPLE.qtx"), QtxRead);
    EXPECT_EQ(read("d:\\zqr31\\sample.qtx"), QtxRead);
}

// The missing file and the folder are each tried after a good read has filled the buffer, so
// finding it empty proves that the failing read cleared it.
TEST_F(QtxReaderTest, AFileThatCannotBeReadIsAFailureAndShowsNothingOfTheOneBefore) {
    put("good.qtx", "STD_R=" + repeated("5,", 31) + std::string(400, ' '));
    ASSERT_EQ(read("D:\\ZQR31\\good.qtx"), QtxRead);
    ASSERT_FALSE(reflectanceText().QtxBuffer.empty());

    EXPECT_EQ(read("D:\\ZQR31\\missing.qtx"), QtxUnreadable);
    EXPECT_TRUE(reflectanceText().QtxBuffer.empty());
    EXPECT_FALSE(fs::exists(file("missing.qtx"))) << "a probe never creates a file";

    // On Linux a folder can be opened for reading and fails only when bytes are asked for, so a
    // successful open is not enough to report a file as read.
    fs::create_directories(file("folder.qtx"));
    ASSERT_EQ(read("D:\\ZQR31\\good.qtx"), QtxRead);
    EXPECT_EQ(read("D:\\ZQR31\\folder.qtx"), QtxUnreadable);
    EXPECT_TRUE(reflectanceText().QtxBuffer.empty());

    EXPECT_EQ(read("D:\\ZQR31\\..\\..\\etc\\passwd"), QtxUnreadable) << "a path out of the data root";
    EXPECT_EQ(read("D:\\ZQR31\\good.qtx", 2), QtxEmpty) << "a record the file does not hold";
    EXPECT_TRUE(reflectanceText().QtxBuffer.empty());
}

TEST_F(QtxReaderTest, ReadsAReadOnlyFileAndChangesNoByte) {
    const std::string text = "STD_R=" + repeated("5,", 31) + "\r\n" + std::string(1000, 'x');
    put("kept.qtx", text);
    ::chmod(file("kept.qtx").c_str(), 0444);
    EXPECT_EQ(read("D:\\ZQR31\\kept.qtx"), QtxRead);
    // A process running as root can write despite mode 0444, so the comparison of the bytes is
    // needed besides the successful read.
    const auto after = readBytes(file("kept.qtx"));
    EXPECT_EQ(std::string(after.begin(), after.end()), text);
}

// The array counts from 0 and the curve from 1: values[0] = 10 goes to curve[1] and values[30] =
// 40 to curve[31]. The 99 in element 0 marks a place the copy must not touch.
TEST(QtxCurve, CopiesOnlyAWholeValidCurve) {
    std::array<double, QtxValueCount> values{};
    for (int i = 0; i < QtxValueCount; ++i) values[std::size_t(i)] = 10 + i;
    colour::Curve curve;
    curve[0] = 99;
    ASSERT_TRUE(copyQtxCurve(values, curve));
    EXPECT_FLOAT_EQ(curve[1], 10);
    EXPECT_FLOAT_EQ(curve[31], 40);
    EXPECT_FLOAT_EQ(curve[0], 99) << "element 0 is no wavelength and stays";

    const colour::Curve before = curve;
    struct Bad {
        int at;
        double value;
    };
    // Zero is tried at both ends to catch a check that misses the first or last value. 327.68 lies
    // just above the largest storable 327.67, and NaN compares false with everything, so a test
    // for "too small or too large" alone would let it through.
    for (Bad bad : {Bad{0, 0}, Bad{30, 0}, Bad{15, -1}, Bad{15, 327.68}, Bad{15, 1e99}, Bad{15, std::nan("")}}) {
        auto changed = values;
        for (double& v : changed) v = 77;  // every other value valid and different
        // The curve holds 10 to 40 at this point, so a single 77 copied before the bad value is
        // met would show in the comparison.
        changed[std::size_t(bad.at)] = bad.value;
        EXPECT_FALSE(copyQtxCurve(changed, curve)) << bad.at << " " << bad.value;
        EXPECT_EQ(curve, before) << "a partly valid file changes nothing";
    }
    // The upper limit itself is valid; index 5 lands in element 6.
    values[5] = MaxStoredPercent;
    EXPECT_TRUE(copyQtxCurve(values, curve));
    EXPECT_FLOAT_EQ(curve[6], 327.67f);
}

// A name is split at its first point, so "c.two.points" has the extension "two.points". A name
// that begins with its point is left out as well, and a folder is listed like a file.
TEST_F(QtxReaderTest, FolderListedInNameOrderWithoutNamesLackingAPoint) {
    // Names as they lie on disk, letter case kept.
    const fs::path folder = file("x").parent_path();
    for (const char* name : {"b.qtx", "A.QTX", "c.two.points", "noextension", ".hidden", "ab.txt"})
        writeBytes(folder / name, {'x'});
    fs::create_directories(folder / "dir.qtx");
    const auto entries = listQtxFolder("d:\\zqr31\\", 45);
    std::vector<std::string> shown;
    for (const auto& e : entries) shown.push_back(e.base + "|" + e.extension);
    EXPECT_EQ(shown, (std::vector<std::string>{"A|QTX", "ab|txt", "b|qtx", "c|two.points", "dir|qtx"}));

    // With the five entries above this makes 51 names. Cut at 45, the list keeps those five and
    // the first forty of f100 to f145, so it ends with f139.
    for (int i = 0; i < 46; ++i) put("f" + std::to_string(100 + i) + ".qtx", "x");
    const auto cut = listQtxFolder("d:\\zqr31\\", 45);
    EXPECT_EQ(cut.size(), 45u);
    EXPECT_EQ(cut.back().base, "f139");
}

}  // namespace
}  // namespace tinctor::engine
