// The request and its poll, with the measuring program played by the test: it appends the
// answer records itself, and the program's start, life and the clock are injected.
#include "colour/measurement_request.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "colour/measurement_exchange.h"
#include "platform/file_lock.h"
#include "platform/record_write_watch.h"
#include "tests/support/temp_root.h"

namespace tinctor::colour {
namespace {

using testing::readBytes;
using testing::writeBytes;

// Plays everything outside the request: the clock, the start of the measuring program and whether
// it lives. The tests change these members between ticks, so time passes without sleeping and no
// real program runs.
class RequestTest : public testing::WithTempRoot {
protected:
    void SetUp() override { measurementExchange().reset(); }

    MeasurementRequestOptions options() {
        // The callbacks capture the fixture, not copies of its values, so a change to now,
        // startWorks or programAlive after the request was made is seen the next time it asks.
        MeasurementRequestOptions o;
        o.seconds = [this] { return now; };
        o.startProgram = [this](int& pid) {
            // Counted before the result is given, so a failed start counts too.
            ++starts;
            pid = 4242;
            return startWorks;
        };
        // Only the pid handed out by startProgram counts as running; a request that asked about
        // another one would see the program as ended.
        o.programRunning = [this](int pid) { return pid == 4242 && programAlive; };
        return o;
    }
    void fileOfRecords(int32_t n) { writeBytes(exchangeFilePath(), std::vector<uint8_t>(n * MeasurementRecordBytes, 0)); }
    // Appends records as the measuring program would; element 3 = 100 + k marks answer k.
    void programAppends(int records, std::size_t extraBytes = 0) {
        // extraBytes leaves zeros after the whole records, like an answer caught in the middle of
        // being written.
        std::vector<uint8_t> bytes(records * MeasurementRecordBytes + extraBytes, 0);
        for (int k = 0; k < records; ++k) {
            MeasurementRecord r;
            // Numbering begins again at 101 with each call, so two calls of one record both give
            // 101, while one call of two records gives 101 and 102.
            r[3] = static_cast<int16_t>(101 + k);
            encodeMeasurementRecord(r, std::span(bytes).subspan(k * MeasurementRecordBytes, MeasurementRecordBytes));
        }
        // The temporary stream closes at the end of the statement, so the bytes are on file before
        // the next tick looks. Opening for append also creates a missing file.
        std::ofstream(exchangeFilePath(), std::ios::binary | std::ios::app)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    int64_t fileLength() { return static_cast<int64_t>(std::filesystem::file_size(exchangeFilePath())); }
    // Both slots have to be blank as well as the state given up: a caller that reads them after a
    // failure must not find part of an answer.
    void expectNothingTaken(const MeasurementRequest& r, GiveUpReason why) {
        EXPECT_EQ(r.state(), MeasureState::GaveUp);
        EXPECT_EQ(r.reason(), why);
        EXPECT_FALSE(r.waiting()) << "the measure buttons must be usable again";
        EXPECT_EQ(r.standardSlot(), MeasurementRecord{});
        EXPECT_EQ(r.sampleSlot(), MeasurementRecord{});
    }

    double now = 1000.0;
    bool startWorks = true;
    bool programAlive = true;
    int starts = 0;
};

// With 4 records on file the request fills 5 (standard slot), 6 (sample slot) and 7 (the request
// itself). requestStart() is that last number, 7, and the answer is due as records 8 and 9.
TEST_F(RequestTest, FourRecordsBeforeRequestAnswerTakenAtNine) {
    fileOfRecords(4);
    MeasurementRequest request(options());
    Curve sample;
    // Steps of 0.125 are exact in single precision, so every odd k gives a true half in
    // hundredths, which the checks of record 6 rely on.
    for (int k = 1; k <= 31; ++k) sample[k] = 40.0f + 0.125f * static_cast<float>(k);
    ASSERT_TRUE(request.send(1, nullptr, &sample));
    EXPECT_EQ(request.requestStart(), 7);
    EXPECT_EQ(starts, 1);

    const auto bytes = readBytes(exchangeFilePath());
    ASSERT_EQ(bytes.size(), 7 * MeasurementRecordBytes);
    auto at = [&](int record, int element) {
        // Records and elements both count from 1: element 3 of record 6 starts at byte 5 * 82 + 2
        // * 2 = 414.
        const std::size_t o = (record - 1) * MeasurementRecordBytes + 2 * (element - 1);
        return static_cast<int16_t>(bytes[o] | bytes[o + 1] << 8);
    };
    for (int e = 1; e <= 41; ++e) EXPECT_EQ(at(5, e), 0) << "standard slot sent empty, element " << e;
    EXPECT_EQ(at(6, 1), 4012);   // 40.125 % -> 4012.5 -> halves to even
    EXPECT_EQ(at(6, 3), 4038);   // 40.375 % -> 4037.5 -> 4038
    EXPECT_EQ(at(6, 31), 4388);  // 43.875 % -> 4387.5 -> 4388
    EXPECT_EQ(at(7, 1), -999);
    EXPECT_EQ(at(7, 2), 1);
    EXPECT_EQ(at(7, 3), 0);
    EXPECT_EQ(at(7, 40), 1);
    EXPECT_EQ(at(7, 41), 999);

    EXPECT_EQ(request.tick(), MeasureState::Waiting);
    programAppends(1);  // count 8: the answer is not complete
    EXPECT_EQ(request.tick(), MeasureState::Waiting);
    programAppends(1);  // count 9
    EXPECT_EQ(request.tick(), MeasureState::Answered);
    EXPECT_EQ(request.standardSlot()[3], 101) << "record 8";
    // Also 101, because record 9 came from a second call of programAppends, which starts its marks
    // afresh.
    EXPECT_EQ(request.sampleSlot()[3], 101) << "record 9";
    EXPECT_FALSE(request.waiting());
}

TEST_F(RequestTest, HalfWrittenAnswerIsNeverTaken) {
    fileOfRecords(4);
    MeasurementRequest request(options());
    ASSERT_TRUE(request.send(2));
    // 8.73 records would count as 9: the count alone would take a half answer.
    programAppends(1, 60);
    EXPECT_EQ(request.tick(), MeasureState::Waiting);
    // Cuts the torn answer off again, back to the request's own 7 records. Appended behind the 60
    // stray bytes, the two new records would not start on a record boundary.
    std::filesystem::resize_file(exchangeFilePath(), 7 * MeasurementRecordBytes);
    programAppends(2);
    EXPECT_EQ(request.tick(), MeasureState::Answered);
    EXPECT_EQ(request.sampleSlot()[3], 102);
}

TEST_F(RequestTest, GiveUpsTakeNothing) {
    struct Case {
        const char* what;
        int appended;          // answer records the program appends
        bool alive;            // the program still runs
        double after;          // seconds since the request
        int keepRecords;       // the file is cut to this many records (-1: left alone, -2: deleted)
        GiveUpReason reason;
    } cases[] = {
        {"three-record answer", 3, true, 0.01, -1, GiveUpReason::WrongAnswer},
        {"program ended without answer", 0, false, 0.01, -1, GiveUpReason::ProgramEnded},
        {"program ended after one record", 1, false, 0.01, -1, GiveUpReason::ProgramEnded},
        {"no answer in 120 s", 0, true, 120.0, -1, GiveUpReason::TimeLimit},
        {"file shrank below the request", 0, true, 0.01, 6, GiveUpReason::FileShrank},
        {"file deleted by another window", 0, true, 0.01, -2, GiveUpReason::FileShrank},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fileOfRecords(4);
        // The fixture's members outlive a case: an earlier one may have left the program dead, and
        // now keeps growing. Only differences from the moment of sending matter.
        programAlive = true;
        MeasurementRequest request(options());
        ASSERT_TRUE(request.send(1));
        // Must come before the file is cut or removed: even an append of no bytes opens the file
        // and would bring a deleted one back.
        programAppends(c.appended);
        if (c.keepRecords >= 0) std::filesystem::resize_file(exchangeFilePath(), c.keepRecords * MeasurementRecordBytes);
        if (c.keepRecords == -2) std::filesystem::remove(exchangeFilePath());
        programAlive = c.alive;
        now += c.after;
        request.tick();
        expectNothingTaken(request, c.reason);
        now += 1.0;
        request.tick();
        EXPECT_EQ(request.reason(), c.reason) << "a given-up request stays given up";
    }
}

TEST_F(RequestTest, WaitsUpToTheTimeLimit) {
    // No exchange file is laid down first, so this also shows that send works when there is none
    // yet.
    MeasurementRequest request(options());
    ASSERT_TRUE(request.send(1));
    now += 119.99;
    EXPECT_EQ(request.tick(), MeasureState::Waiting);
    now += 0.01;
    request.tick();
    expectNothingTaken(request, GiveUpReason::TimeLimit);
}

TEST_F(RequestTest, SecondClickCancelsAndALateAnswerIsNotTaken) {
    fileOfRecords(4);
    MeasurementRequest request(options());
    ASSERT_TRUE(request.send(1));
    request.cancel();
    expectNothingTaken(request, GiveUpReason::Cancelled);
    programAppends(2);
    request.tick();
    expectNothingTaken(request, GiveUpReason::Cancelled);
    // The next request starts after the late answer.
    ASSERT_TRUE(request.send(1));
    // The late answer took records 8 and 9, so the new request fills 10 to 12 and cannot mistake
    // the old answer for its own. The same object may send again after a cancel.
    EXPECT_EQ(request.requestStart(), 12);
}

TEST_F(RequestTest, ProgramThatCannotStartGivesUpAtOnce) {
    startWorks = false;
    MeasurementRequest request(options());
    EXPECT_FALSE(request.send(1));
    expectNothingTaken(request, GiveUpReason::NotStarted);
    // A tick after the failed start has to leave the request given up, not go back to waiting.
    EXPECT_EQ(request.tick(), MeasureState::GaveUp);
}

TEST_F(RequestTest, BusyFileSendsNothingAndSkipsTicks) {
    fileOfRecords(4);
    {
        platform::FileLock program(exchangeFilePath(), platform::FileLock::Kind::Exclusive);
        MeasurementRequest refused(options());
        EXPECT_FALSE(refused.send(1));
        expectNothingTaken(refused, GiveUpReason::FileUnusable);
        EXPECT_EQ(starts, 0) << "nothing is started for a request that was not sent";
        EXPECT_EQ(fileLength(), 4 * static_cast<int64_t>(MeasurementRecordBytes));
    }
    MeasurementRequest request(options());
    ASSERT_TRUE(request.send(1));
    programAppends(2);
    {
        platform::FileLock program(exchangeFilePath(), platform::FileLock::Kind::Exclusive);
        programAlive = false;  // it ended while it still held the file: seen at the next tick
        EXPECT_EQ(request.tick(), MeasureState::Waiting);
    }
    // The program has ended, but its answer is complete, and the answer counts first. The tick on
    // the busy file must therefore not have given up because of the dead program.
    EXPECT_EQ(request.tick(), MeasureState::Answered);
}

TEST_F(RequestTest, LongFileIsDeletedAtTheNextRequest) {
    struct Case {
        int32_t records;
        // Up to 10000 records the request is appended, ending at 10003. One more and the old file
        // goes, so the three records become 1 to 3.
        int32_t start;
    } cases[] = {{10000, 10003}, {10001, 3}};
    for (const Case& c : cases) {
        fileOfRecords(c.records);
        MeasurementRequest request(options());
        ASSERT_TRUE(request.send(1));
        EXPECT_EQ(request.requestStart(), c.start) << c.records;
        EXPECT_EQ(fileLength(), static_cast<int64_t>(c.start) * MeasurementRecordBytes) << c.records;
        std::filesystem::remove(exchangeFilePath());
    }
}

// The request's three records reach the file in one write: a kill or a failing disk leaves
// all three or none, never a curve record without its request for the program to answer. A
// torn tail left by an earlier cut-off append is written over as three appends would.
TEST_F(RequestTest, TheThreeRecordsLandInOneWriteOrNotAtAll) {
    struct Case {
        const char* what;
        std::size_t tail;  // bytes of a cut-off record after the four whole ones
        bool fails;        // the write fails as on a full disk
    } cases[] = {{"whole records", 0, false}, {"a torn tail", 30, false}, {"the write fails", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> before(4 * MeasurementRecordBytes + c.tail, 0);
        // The pattern does not repeat from one 82-byte record to the next, so an old record that
        // was moved or overwritten shows in the comparison.
        for (std::size_t i = 0; i < before.size(); ++i) before[i] = static_cast<uint8_t>(i % 251);
        writeBytes(exchangeFilePath(), before);
        int steps = 0;
        // The watch is shared by the whole process and this callback refers to locals of the loop.
        // It is reset right after send, before a failing ASSERT could leave the test with it still
        // set.
        platform::recordWriteWatch().beforeStep = [&] {
            ++steps;
            return !c.fails;
        };
        MeasurementRequest request(options());
        Curve sample;
        for (int k = 1; k <= 31; ++k) sample[k] = 50.0f;
        const bool sent = request.send(2, nullptr, &sample, 2);
        platform::recordWriteWatch().reset();
        EXPECT_EQ(steps, 1) << "the three records in one write";
        const auto after = readBytes(exchangeFilePath());
        if (c.fails) {
            EXPECT_FALSE(sent);
            expectNothingTaken(request, GiveUpReason::FileUnusable);
            EXPECT_EQ(after, before) << "nothing of the request on file";
            continue;
        }
        ASSERT_TRUE(sent);
        EXPECT_EQ(request.requestStart(), 7);
        // In the torn case the file had 328 + 30 bytes. Appending behind the tail would give 604;
        // writing over it from byte 328 gives 574, which is 7 whole records.
        ASSERT_EQ(after.size(), 7 * MeasurementRecordBytes);
        EXPECT_TRUE(std::equal(after.begin(), after.begin() + 4 * MeasurementRecordBytes, before.begin()));
        auto element = [&](int record, int e) {
            const std::size_t o = static_cast<std::size_t>(record - 1) * MeasurementRecordBytes + 2 * static_cast<std::size_t>(e - 1);
            return static_cast<int16_t>(after[o] | after[o + 1] << 8);
        };
        // With a torn tail, bytes 328 to 357 held the values 77 to 106, so zeros here also show
        // that nothing of the tail is left in record 5.
        for (int e = 1; e <= 41; ++e) EXPECT_EQ(element(5, e), 0) << "the standard's slot sent empty, element " << e;
        EXPECT_EQ(element(6, 1), 5000);  // 50 % in hundredths
        EXPECT_EQ(element(7, 40), 2);    // the request's mode
        EXPECT_EQ(element(7, 3), 2);     // and its element 3
    }
}

}  // namespace
}  // namespace tinctor::colour
