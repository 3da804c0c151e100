// The request against the real stand-in measuring program, a separate process started the
// way every measuring window starts it: the answer, the archive it keeps, and its failure
// switches. The program is found in $TINCTOR_BUILD_DIR/tools.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "colour/measurement_archive.h"
#include "colour/measurement_exchange.h"
#include "colour/measurement_request.h"
#include "platform/process.h"
#include "tests/support/program_file.h"
#include "tests/support/temp_root.h"

namespace tinctor::colour {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::writeBytes;

// A queued measurement with known decimal text, and its hundredths worked out by hand.
constexpr const char* QueuedText =
    "NAME=demo\r\nSTD_R=12.345,12.355,0.004,100,327.67,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,"
    "88.125,\r\n";
const int16_t QueuedHundredths[] = {1234, 1236, 1, 10000, 32767, 500, 500, 500, 500, 500, 500,
                                    500,  500,  500, 500, 500, 500, 500, 500, 500, 500, 500,
                                    500,  500,  500, 500, 500, 500, 500, 500, 8812};

// Gives each test a freshly installed program, an empty queue folder under the temporary root and
// a reset exchange. The program gets its settings through environment variables, so whatever a
// test sets must be undone before the next one.
class MeasuringProgramTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        measurementExchange().reset();
        const char* build = std::getenv("TINCTOR_BUILD_DIR");
        // Must come before the path is built: constructing fs::path from a null pointer is
        // undefined, and the fatal check leaves SetUp first.
        ASSERT_NE(build, nullptr) << "TINCTOR_BUILD_DIR names the build folder";
        built = fs::path(build) / "tools" / "measuring_standin";
        ASSERT_TRUE(fs::exists(built)) << built << " is not built";
        installProgram();
        queue = root.path() / "queue";
        fs::create_directories(queue);
        ::setenv("TINCTOR_MEASURE_QUEUE", queue.c_str(), 1);
        // Switches left in the caller's environment would reach the program and turn a normal
        // answer into a failure.
        for (const char* name : Switches) ::unsetenv(name);
    }
    void TearDown() override {
        for (int pid : started)
            if (platform::isRunning(pid)) ::kill(pid, SIGKILL);  // only the programs this test started
        ::unsetenv("TINCTOR_MEASURE_QUEUE");
        for (const char* name : Switches) ::unsetenv(name);
    }

    void installProgram() { testing::installProgramFile(built, measuringProgramPath()); }
    // The temporary stream closes at the end of the statement, so the whole text is written out
    // before a program is started.
    void queueMeasurement(const std::string& name, const std::string& text) { std::ofstream(queue / name) << text; }
    void fileOfRecords(int32_t n) { writeBytes(exchangeFilePath(), std::vector<uint8_t>(n * MeasurementRecordBytes, 0)); }

    // Ticks every 10 ms, as the window's timer does, until the request stops waiting.
    // Generous: the wait ends as soon as the request settles, and a loaded sanitizer run can take
    // seconds to start the stand-in.
    void poll(MeasurementRequest& request, double seconds = 60.0) {
        // Noted before waiting, so that TearDown can end the program even when the wait runs out.
        // Running out is not reported here: the state stays Waiting and the caller's check of it
        // fails.
        started.push_back(request.programId());
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (request.tick() == MeasureState::Waiting && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    int64_t fileLength() { return static_cast<int64_t>(fs::file_size(exchangeFilePath())); }

    // A new switch belongs in this list: SetUp, TearDown and the loop over the failure cases clear
    // just these names.
    static constexpr const char* Switches[] = {"TINCTOR_MEASURE_SLOW_MS", "TINCTOR_MEASURE_SILENT",
                                               "TINCTOR_MEASURE_RECORDS"};
    fs::path built, queue;
    std::vector<int> started;
};

TEST_F(MeasuringProgramTest, AnswersIntoTheSlotTheModeNamesAndKeepsTheArchive) {
    // Four records stand in the file, so the request is expected at record 7 and the two answer
    // slots at 8 and 9. The second request finds nine records and is expected at 12, again three
    // further.
    fileOfRecords(4);
    queueMeasurement("a.txt", QueuedText);
    Curve standard;
    for (int k = 1; k <= 31; ++k) standard[k] = 20.0f + static_cast<float>(k);

    // Dyed sample (mode 2): the standard goes out in the first slot and comes back as sent.
    MeasurementRequest request;
    // The curve to be measured is passed as null and the other one is supplied: mode 2 sends the
    // standard, mode 1 further down sends the sample.
    ASSERT_TRUE(request.send(2, &standard, nullptr));
    EXPECT_EQ(request.requestStart(), 7);
    poll(request);
    ASSERT_EQ(request.state(), MeasureState::Answered) << static_cast<int>(request.reason());
    EXPECT_EQ(fileLength(), 9 * static_cast<int64_t>(MeasurementRecordBytes)) << "answer = records 8 and 9";
    for (int k = 1; k <= 31; ++k) {
        EXPECT_EQ(request.sampleSlot()[k], QueuedHundredths[k - 1]) << "point " << k;
        EXPECT_EQ(request.standardSlot()[k], 2000 + 100 * k) << "echo, point " << k;
    }
    EXPECT_TRUE(slotHasCurve(request.sampleSlot())) << "420 nm of 0.004 % is raised to 0.01 %";
    EXPECT_EQ(archiveNumber(request.sampleSlot()), 2) << "record 1 of the first archive file is the placeholder";
    // The echoed curve was not measured now, so it carries no archive number.
    EXPECT_EQ(archiveNumber(request.standardSlot()), 0);
    EXPECT_TRUE(fs::exists(queue / "taken" / "a.txt"));

    // The archive as the system reads it back.
    int32_t n = 2;
    ASSERT_TRUE(MeasurementArchiveFile(ArchiveRead, n, "D:\\ZQ18VRL"));
    EXPECT_EQ(measurementExchange().ExchangeRecord, request.sampleSlot());
    const auto placeholder = readBytes(archiveFilePath("D:\\ZQ18VRL", 1));
    ASSERT_EQ(placeholder.size(), 2 * MeasurementRecordBytes);
    EXPECT_EQ(std::vector<uint8_t>(placeholder.begin(), placeholder.begin() + 82), std::vector<uint8_t>(82, 0));
    const auto index = readBytes(archiveIndexPath("D:\\ZQ18VRL"));
    ASSERT_EQ(index.size(), ArchiveIndexRecordBytes);
    EXPECT_EQ(index[4], '/');
    EXPECT_EQ(index[7], '/');

    // Standard (mode 1): the new curve in the first slot, the dyed sample echoed.
    queueMeasurement("b.txt", std::string("STD_R=") + [] {
        std::string values;
        // Values 51 to 81, so point 1 is expected as 5100 and point 31 as 8100.
        for (int k = 1; k <= 31; ++k) values += std::to_string(50 + k) + ",";
        return values;
    }());
    Curve sample;
    for (int k = 1; k <= 31; ++k) sample[k] = 0.5f * static_cast<float>(k);
    MeasurementRequest second;
    ASSERT_TRUE(second.send(1, nullptr, &sample));
    EXPECT_EQ(second.requestStart(), 12);
    poll(second);
    ASSERT_EQ(second.state(), MeasureState::Answered);
    EXPECT_EQ(second.standardSlot()[1], 5100);
    EXPECT_EQ(second.standardSlot()[31], 8100);
    EXPECT_EQ(archiveNumber(second.standardSlot()), 3);
    for (int k = 1; k <= 31; ++k) EXPECT_EQ(second.sampleSlot()[k], 50 * k) << "echo, point " << k;
}

// Each case must end in GaveUp with its own reason and leave both slots empty. The 120 s limits
// are longer than the 60 s that poll waits, so the time limit can decide only the case that sets
// 0.2 s against a program delayed by 20 s.
TEST_F(MeasuringProgramTest, FailuresEndWithButtonsUsableAndNothingTaken) {
    struct Case {
        const char* what;
        const char* switchName;
        const char* switchValue;
        double timeLimit;
        bool removeProgram;
        bool killProgram;
        GiveUpReason reason;
    } cases[] = {
        {"silent: ends without answering", "TINCTOR_MEASURE_SILENT", "1", 120, false, false, GiveUpReason::ProgramEnded},
        {"three-record answer", "TINCTOR_MEASURE_RECORDS", "3", 120, false, false, GiveUpReason::WrongAnswer},
        {"slow beyond the time limit", "TINCTOR_MEASURE_SLOW_MS", "20000", 0.2, false, false, GiveUpReason::TimeLimit},
        {"missing program", nullptr, nullptr, 120, true, false, GiveUpReason::NotStarted},
        {"killed while measuring", "TINCTOR_MEASURE_SLOW_MS", "20000", 120, false, true, GiveUpReason::ProgramEnded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : Switches) ::unsetenv(name);
        if (c.switchName) ::setenv(c.switchName, c.switchValue, 1);
        if (c.removeProgram)
            fs::remove(measuringProgramPath());
        else
            installProgram();
        fs::remove(exchangeFilePath());
        queueMeasurement("m.txt", QueuedText);

        MeasurementRequestOptions options;
        options.timeLimitSeconds = c.timeLimit;
        MeasurementRequest request(options);
        request.send(1);
        if (c.killProgram) {
            // The request must still be waiting when the program is killed, and the id must be
            // above 0, because kill with 0 signals the test's own process group. The 20 s delay
            // leaves time for this.
            ASSERT_EQ(request.tick(), MeasureState::Waiting);
            ASSERT_GT(request.programId(), 0);
            ::kill(request.programId(), SIGKILL);
        }
        poll(request);
        EXPECT_EQ(request.state(), MeasureState::GaveUp);
        EXPECT_EQ(request.reason(), c.reason);
        EXPECT_FALSE(request.waiting());
        EXPECT_EQ(request.standardSlot(), MeasurementRecord{});
        EXPECT_EQ(request.sampleSlot(), MeasurementRecord{});
        // After the time limit the program may still be in its delay; it is ended here so that it
        // does not run on into the next case.
        if (request.programId() > 0 && platform::isRunning(request.programId())) ::kill(request.programId(), SIGKILL);
        fs::remove_all(queue);
        fs::create_directories(queue);
    }
}

TEST_F(MeasuringProgramTest, AnswersOnlyARequestAndTakesTheOldestMeasurementFirst) {
    queueMeasurement("z-old.txt", QueuedText);
    queueMeasurement("a-new.txt", "STD_R=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,");
    // The queue must go by write time, not by name: by name a-new.txt would come before z-old.txt.
    // The times are set apart by hand because the files are written within moments of each other.
    fs::last_write_time(queue / "z-old.txt", fs::last_write_time(queue / "a-new.txt") - std::chrono::seconds(5));
    // The empty third field makes this file unreadable. It is then dated oldest of all, 9 s before
    // a-new.txt, so that the program has to set it aside and go on to the next.
    queueMeasurement("bad.txt", "STD_R=1,2,,4\r\n");
    fs::last_write_time(queue / "bad.txt", fs::last_write_time(queue / "a-new.txt") - std::chrono::seconds(9));

    // A file whose last record is not a request (or is cut short) gets no answer.
    fileOfRecords(3);
    int pid = 0;
    ASSERT_TRUE(platform::startDetached(measuringProgramPath(), pid));
    started.push_back(pid);
    for (int i = 0; i < 500 && platform::isRunning(pid); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(fileLength(), 3 * static_cast<int64_t>(MeasurementRecordBytes));

    MeasurementRequest request;
    ASSERT_TRUE(request.send(1));
    poll(request);
    ASSERT_EQ(request.state(), MeasureState::Answered);
    // 1234 is the first value of QueuedText; a-new.txt would have given 100.
    EXPECT_EQ(request.standardSlot()[1], 1234) << "the oldest readable file, z-old.txt";
    EXPECT_TRUE(fs::exists(queue / "refused" / "bad.txt"));
    EXPECT_TRUE(fs::exists(queue / "a-new.txt"));
}

}  // namespace
}  // namespace tinctor::colour
