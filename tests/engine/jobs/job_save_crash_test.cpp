// A save of a job with its correction round survives the program being killed at any moment:
// a child process saves in a loop (new jobs and jobs saved again with one more round, as SAVE
// does) until it is killed at a random moment, 100 times over the same month. After every kill
// no earlier round has changed, every job still reads back as itself with every round it had,
// every round a job links to is on file and names that job, and every save the child reported
// finished is on disk. Part of a record that a cut-off write left at the end of a file never
// reads as a record, and the next save removes it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/jobs/job_archive.h"
#include "engine/jobs/job_save.h"
#include "engine/state/working_state.h"
#include "platform/cp950.h"
#include "platform/host_path.h"
#include "platform/le_codec.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

constexpr const char* Month = "2407";

std::string colourNumberOf(int32_t job) { return "J" + std::to_string(job); }

// Saves forever: every third save is a new job, the others save the newest job again with
// one more round (the eleventh and later replace slot 10). Each finished save is reported.
[[noreturn]] void saveForever(int reportFd) {
    const auto file = jobFilePath("D", Month);
    for (int32_t n = 0;; ++n) {
        // The jobs the save will follow: the whole records (part of one is dropped by the save).
        std::error_code ec;
        const auto length = std::filesystem::file_size(file, ec);
        const auto count = static_cast<int32_t>(ec ? 0 : length / JobRecord::Size);
        JobRecord job;
        int32_t record = 0;
        if (n % 3 != 0 && count > 0) {
            record = count;
            if (!JobArchiveFile(1, record, Month)) _exit(3);
            job = jobArchive().JobBuffer;
        } else {
            job.ColourNumber = colourNumberOf(count + 1);
        }
        job.Stamp = "202407010000";
        CorrectionRoundRecord round;
        round.ColourNumber = job.ColourNumber;
        round.TotalDifference = static_cast<float>(n);
        for (int p = 1; p <= 31; ++p) round.BatchReflectance[p] = static_cast<float>((n + p) % 9000) / 100.0f;
        const JobSaveResult saved = saveJobWithRound(Month, record, job, &round, roundSlot(job.RoundRecords, 0));
        if (!saved.saved) _exit(4);
        const int32_t report[2] = {saved.jobRecord, saved.roundRecord};
        if (::write(reportFd, report, sizeof report) != sizeof report) _exit(5);
    }
}

// The whole file in one read.
std::vector<uint8_t> bytesOf(const std::filesystem::path& file) {
    std::error_code ec;
    const auto length = std::filesystem::file_size(file, ec);
    if (ec) return {};
    std::vector<uint8_t> bytes(length);
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return {};
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    return bytes;
}

class JobSaveCrashTest : public testing::WithTempRoot {
protected:
    JobSaveCrashTest() {
        shared().reset();
        jobArchive().reset();
        shared().DataRoot = "D:\\ZQ18VRL";
        shared().ArchiveBook.setText("D");
        platform::makeFolders("D:\\ZQ18VRL\\yun");
    }
    ~JobSaveCrashTest() override {
        shared().reset();
        jobArchive().reset();
    }
};

TEST_F(JobSaveCrashTest, KilledSavesNeverLoseOrCorruptEarlierJobsAndRounds) {
    const auto jobFile = jobFilePath("D", Month), roundFile = roundFilePath("D", Month);
    std::mt19937 random(20240701);
    std::uniform_int_distribution<int> delayMicroseconds(0, 250);
    std::vector<uint8_t> roundsBefore;                   // whole round records after the last kill
    std::map<int32_t, std::set<int32_t>> roundsOfJob;   // rounds each job linked after the last kill
    int tornTails = 0;
    for (int kill = 0; kill < 100; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            saveForever(fds[1]);
        }
        ::close(fds[1]);
        int32_t report[2];
        ASSERT_EQ(::read(fds[0], report, sizeof report), static_cast<ssize_t>(sizeof report));
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself, status " << status;
        std::vector<std::pair<int32_t, int32_t>> reported{{report[0], report[1]}};
        while (::read(fds[0], report, sizeof report) == sizeof report) reported.push_back({report[0], report[1]});
        ::close(fds[0]);

        const std::vector<uint8_t> jobBytes = bytesOf(jobFile), roundBytes = bytesOf(roundFile);
        tornTails += (jobBytes.size() % JobRecord::Size != 0) + (roundBytes.size() % CorrectionRoundRecord::Size != 0);
        const auto jobs = static_cast<int32_t>(jobBytes.size() / JobRecord::Size);
        const auto rounds = static_cast<int32_t>(roundBytes.size() / CorrectionRoundRecord::Size);

        // Rounds are only ever appended: every earlier one is byte for byte as it was.
        ASSERT_GE(roundBytes.size(), roundsBefore.size());
        ASSERT_TRUE(std::equal(roundsBefore.begin(), roundsBefore.end(), roundBytes.begin()));
        // Every job is itself, keeps the rounds it had and links only rounds that name it.
        ASSERT_GE(jobs, static_cast<int32_t>(roundsOfJob.size()));
        std::map<int32_t, std::set<int32_t>> linked;
        for (int32_t k = 1; k <= jobs; ++k) {
            // Read from the bytes as stored: the colour number (all ASCII) at 0, the round
            // links at 510; in a round, the colour number at 0 and the job's record at 329.
            const std::size_t at = static_cast<std::size_t>(k - 1) * JobRecord::Size;
            const std::string colourNumber = platform::trimmed(std::string(jobBytes.begin() + at, jobBytes.begin() + at + 30));
            ASSERT_EQ(colourNumber, colourNumberOf(k));
            for (int s = 1; s <= 10; ++s) {
                const int32_t r = platform::getI32(jobBytes, at + 510 + 4 * static_cast<std::size_t>(s - 1));
                if (r == 0) continue;
                ASSERT_LE(r, rounds) << "job " << k << " links a round that is not on file";
                const std::size_t ra = static_cast<std::size_t>(r - 1) * CorrectionRoundRecord::Size;
                ASSERT_EQ(platform::getI32(roundBytes, ra + 329), k);
                ASSERT_EQ(platform::trimmed(std::string(roundBytes.begin() + ra, roundBytes.begin() + ra + 30)), colourNumber);
                linked[k].insert(r);
            }
            // Ten slots are kept; from the eleventh round on slot 10 is replaced, so a job keeps
            // at least its first nine rounds.
            const auto& before = roundsOfJob[k];
            int kept = 0;
            for (int32_t r : before) kept += linked[k].count(r) ? 1 : 0;
            ASSERT_GE(kept, std::min<int>(static_cast<int>(before.size()), 9)) << "job " << k << " lost a round";
        }
        for (const auto& [job, round] : reported) {
            ASSERT_LE(job, jobs) << "a reported job is missing";
            ASSERT_LE(round, rounds) << "a reported round is missing";
        }
        roundsBefore.assign(roundBytes.begin(), roundBytes.begin() + static_cast<long>(rounds) * CorrectionRoundRecord::Size);
        roundsOfJob = linked;
    }
    // One more save after the last kill leaves both files whole numbers of records.
    const CorrectionRoundRecord round;
    JobRecord job;
    int32_t count = 0;
    ASSERT_TRUE(JobArchiveFile(0, count, Month));
    job.ColourNumber = colourNumberOf(count + 1);
    ASSERT_TRUE(saveJobWithRound(Month, 0, job, &round, 1).saved);
    EXPECT_EQ(bytesOf(jobFile).size() % JobRecord::Size, 0u);
    EXPECT_EQ(bytesOf(roundFile).size() % CorrectionRoundRecord::Size, 0u);
    RecordProperty("tornTails", tornTails);
    RecordProperty("jobs", count);
}

}  // namespace
}  // namespace tinctor::engine
