// The stand-in measuring program's parts in process: its strict reader of queued
// reflectance files, the archive it writes, and its install beside the system.
#include "tools/lib/measuring_standin.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "colour/measurement_archive.h"
#include "colour/measurement_exchange.h"
#include "platform/record_file.h"
#include "tests/support/temp_root.h"

namespace tinctor::tools {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::writeBytes;

// Exercises three pieces: text under an STD_R= key parsed into 31 hundredths, a measurement stored
// as an archive record, and a built program copied to the measuring program's path. The parser
// cases build their text with the helper below, whose first argument must already carry the key,
// one value and its comma; fives are then appended up to the count. The archive and install cases
// run in a temporary root, and each step builds on the files left by the step before, so their
// order matters.
std::string values(const std::string& first, int count) {
    std::string text = first;
    for (int k = 2; k <= count; ++k) text += "5,";
    return text;
}

// Rounding works on the written digits: 12.345 is an exact tie at 1234.5 and goes to the even
// 1234, 12.355 goes to 1236, and the trailing 1 in 12.3450001 breaks the tie upward to 1235. A
// binary float cannot hold 12.345 exactly, so going through one would lose the tie.
TEST(StandinReflectance, RoundsTheDecimalDigitsHalvesToEven) {
    struct Case {
        const char* value;
        int16_t hundredths;
    } cases[] = {
        {"12.345", 1234}, {"12.355", 1236}, {"12.3450001", 1235}, {"12.34499", 1234},
        {"0.005", 0},     {"0.015", 2},     {"7", 700},           {".5", 50},
        {"327.67", 32767}, {"99.999", 10000},
    };
    for (const Case& c : cases) {
        auto parsed = parseStandinReflectance(values(std::string("STD_R=") + c.value + ",", 31) + "\r\n");
        ASSERT_TRUE(parsed) << c.value;
        EXPECT_EQ((*parsed)[0], c.hundredths) << c.value;
        // Index 30 is the last value, a plain 5 from the helper, so a parser that shifts or stops
        // early shows here.
        EXPECT_EQ((*parsed)[30], 500);
    }
}

TEST(StandinReflectance, RefusesAnythingButThirtyOneEndedValues) {
    // Six characters of key, then 31 pairs of digit and comma. The cuts below rely on this:
    // substr(6) drops the key, substr(8) the first value too, and substr(10) the first two.
    const std::string good = values("STD_R=5,", 31);
    ASSERT_TRUE(parseStandinReflectance(good));
    ASSERT_TRUE(parseStandinReflectance("header line\nSTD_R=" + good.substr(6) + "\r\nmore"));
    const std::string refused[] = {
        good.substr(6),                         // no key
        values("STD_R=5,", 30),                 // 30 values
        values("STD_R=5,", 32),                 // 32 values
        good.substr(0, good.size() - 1),        // the last value not ended by a separator
        good.substr(0, good.size() - 1) + "\r\n",
        "STD_R=5,," + good.substr(8),           // 31 values, but two separators: an empty one
        values("STD_R=1.2.3,", 31),
        values("STD_R=327.68,", 31),            // beyond the 16-bit field
        values("STD_R=-1,", 31),
        values("STD_R=.,", 31),
        values("STD_R=1000,", 31),
        "STD_R=5,5\r\n" + good.substr(10),      // cut by a line end
        "",
    };
    for (const std::string& text : refused) EXPECT_FALSE(parseStandinReflectance(text)) << text;
}

class StandinArchiveTest : public testing::WithTempRoot {};

TEST_F(StandinArchiveTest, PlaceholderFirstAndANewFileEveryFortyThousand) {
    const platform::DateTime day{2026, 3, 9, 10, 0, 0};
    colour::MeasurementRecord m;
    m[1] = 4321;
    // Number 1 belongs to the zeroed placeholder, so the first real measurement gets 2, which is
    // also written into m.
    EXPECT_EQ(archiveMeasurement(StandinDataRoot, m, day), 2);
    EXPECT_EQ(colour::archiveNumber(m), 2);
    const auto index = readBytes(colour::archiveIndexPath(StandinDataRoot));
    EXPECT_EQ(std::string(index.begin(), index.end()), "2026/03/09");
    auto first = readBytes(colour::archiveFilePath(StandinDataRoot, 1));
    ASSERT_EQ(first.size(), 2 * colour::MeasurementRecordBytes);
    EXPECT_EQ(std::vector<uint8_t>(first.begin(), first.begin() + 82), std::vector<uint8_t>(82, 0));
    // The second record starts at byte 82, and element k lies 2 * (k - 1) bytes into it, low byte
    // first.
    EXPECT_EQ(first[82] | first[83] << 8, 4321);
    EXPECT_EQ(first[82 + 80] | first[82 + 81] << 8, 2) << "element 41 holds the archive number's last four digits";

    // File 1 full: the next measurement opens file 2 behind its placeholder.
    fs::resize_file(colour::archiveFilePath(StandinDataRoot, 1), 40000 * colour::MeasurementRecordBytes);
    m[1] = 99;
    // Numbers run on across files: 40001 is file 2's placeholder, so this is 40002, split into 4
    // ten-thousands in m[40] and the remaining 2 in m[41].
    EXPECT_EQ(archiveMeasurement(StandinDataRoot, m, day), 40002);
    EXPECT_EQ(m[40], 4);
    EXPECT_EQ(m[41], 2);
    // Ten bytes more than before: opening file 2 added one entry as long as a date.
    EXPECT_EQ(readBytes(colour::archiveIndexPath(StandinDataRoot)).size(), 20u);
    EXPECT_EQ(readBytes(colour::archiveFilePath(StandinDataRoot, 2)).size(), 2 * colour::MeasurementRecordBytes);

    // The system reads back what the program stored.
    colour::measurementExchange().reset();
    int32_t n = 40002;
    ASSERT_TRUE(colour::MeasurementArchiveFile(colour::ArchiveRead, n, StandinDataRoot));
    EXPECT_EQ(colour::measurementExchange().ExchangeRecord[1], 99);
    n = 0;
    // n carries the answer back by reference; the 0 put in beforehand shows that the call set it.
    colour::MeasurementArchiveFile(colour::ArchiveNextNumber, n, StandinDataRoot);
    EXPECT_EQ(n, 40003);
}

TEST_F(StandinArchiveTest, InstallsReplacesItselfButKeepsAnotherProgram) {
    const fs::path built = root.path() / "build" / "measuring_standin";
    EXPECT_EQ(installMeasuringStandin(built), StandinInstall::Failed) << "nothing built";
    EXPECT_FALSE(fs::exists(colour::measuringProgramPath()));

    // The literal is split because a hex escape takes in as many hex digits as follow, and the E
    // of ELF is one.
    std::string marker = std::string("\x7f" "ELF...") + standinMarker();
    writeBytes(built, std::vector<uint8_t>(marker.begin(), marker.end()));
    EXPECT_EQ(installMeasuringStandin(built), StandinInstall::Installed);
    EXPECT_EQ(readBytes(colour::measuringProgramPath()), readBytes(built));
    EXPECT_EQ(::access(colour::measuringProgramPath().c_str(), X_OK), 0);

    marker += " rebuilt";
    writeBytes(built, std::vector<uint8_t>(marker.begin(), marker.end()));
    EXPECT_EQ(installMeasuringStandin(built), StandinInstall::Replaced);
    EXPECT_EQ(readBytes(colour::measuringProgramPath()), readBytes(built));

    const std::vector<uint8_t> other = {'M', 'Z', 1, 2, 3};
    writeBytes(colour::measuringProgramPath(), other);
    // The file now in place lacks the marker, so it must survive byte for byte, unlike the marked
    // one replaced above.
    EXPECT_EQ(installMeasuringStandin(built), StandinInstall::KeptOtherProgram);
    EXPECT_EQ(readBytes(colour::measuringProgramPath()), other);
}

}  // namespace
}  // namespace tinctor::tools
