// A job archive survives a program killed while it appends: a child process appends jobs to
// one month until it is killed at a random moment, 200 times over the same file; every job
// that was written before a kill must read back whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/jobs/job_archive.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

constexpr const char* Month = "2403";

// The job that the appender writes as job k, recognisable in every field kind.
JobRecord jobFor(int32_t k) {
    JobRecord j;
    j.ColourNumber = "K" + std::to_string(k);
    j.ProductName = "product of " + std::to_string(k);
    for (int p = 1; p <= 31; ++p) j.StandardReflectance[p] = static_cast<float>((k * 7 + p) % 10000) / 100.0f;
    for (int r = 1; r <= 9; ++r) j.Amounts[r] = static_cast<float>(k) + 0.5f * static_cast<float>(r);
    for (int s = 1; s <= 10; ++s) j.RoundRecords[s] = k * 10 + s;
    j.JobState = "state " + std::to_string(k);
    j.DeletionMark = "";
    return j;
}

// An append lands after the last whole record (replacing the torn tail of a killed one).
int32_t wholeRecords(const std::filesystem::path& file) {
    std::error_code ec;
    const auto length = std::filesystem::file_size(file, ec);
    return ec ? 0 : static_cast<int32_t>(length / JobRecord::Size);
}

[[noreturn]] void appendForever(const std::filesystem::path& file, int reportFd) {
    for (;;) {
        const int32_t next = wholeRecords(file) + 1;
        jobArchive().JobBuffer = jobFor(next);
        int32_t record = 0;
        if (!JobArchiveFile(2, record, Month) || record != next) _exit(2);
        if (::write(reportFd, &record, sizeof record) != sizeof record) _exit(3);
    }
}

std::vector<int32_t> drain(int fd) {
    std::vector<int32_t> reported;
    int32_t r = 0;
    while (::read(fd, &r, sizeof r) == sizeof r) reported.push_back(r);
    return reported;
}

class JobArchiveCrashTest : public testing::WithTempRoot {
protected:
    JobArchiveCrashTest() {
        shared().reset();
        jobArchive().reset();
        shared().DataRoot = "D:\\ZQ18VRL";
        shared().ArchiveBook.setText("B");
        platform::makeFolders("D:\\ZQ18VRL\\yun");
    }
    ~JobArchiveCrashTest() override {
        shared().reset();
        jobArchive().reset();
    }

    static void expectJob(const JobRecord& got, int32_t k) {
        JobRecord expected = jobFor(k);
        ASSERT_EQ(got.Stamp.size(), 12u) << "job " << k;
        expected.Stamp = got.Stamp;
        ASSERT_EQ(got, expected) << "job " << k;
    }

    // Checks jobs first..last: the first and the newest two as the archive routine reads
    // them, all of them decoded from the file's bytes (one read, so that the test stays fast).
    void expectJobsIntact(const std::filesystem::path& file, int32_t first, int32_t last) {
        for (int32_t k : {first, last - 1, last}) {
            if (k < first || k > last) continue;
            int32_t record = k;
            ASSERT_TRUE(JobArchiveFile(1, record, Month));
            expectJob(jobArchive().JobBuffer, k);
        }
        if (last < first) return;
        std::vector<uint8_t> bytes(static_cast<std::size_t>(last - first + 1) * JobRecord::Size);
        std::ifstream in(file, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(first - 1) * static_cast<std::streamoff>(JobRecord::Size));
        ASSERT_TRUE(in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())));
        for (int32_t k = first; k <= last; ++k)
            expectJob(JobRecord::decode(platform::ConstBytes(bytes).subspan((k - first) * JobRecord::Size, JobRecord::Size)), k);
    }
};

TEST_F(JobArchiveCrashTest, EveryJobWrittenBeforeAKillReadsBackIntact) {
    const auto file = jobFilePath("B", Month);
    std::mt19937 random(20240301);
    std::uniform_int_distribution<int> delayMicroseconds(0, 300);
    int32_t verified = 0;
    int tornTails = 0;
    for (int kill = 0; kill < 200; ++kill) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            appendForever(file, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Once the appender runs (its first job is saved), it is killed at a random moment.
        int32_t first = 0;
        ASSERT_EQ(::read(pipeFds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the appender stopped by itself, status " << status;
        std::vector<int32_t> reported = drain(pipeFds[0]);
        reported.push_back(first);
        ::close(pipeFds[0]);

        const int32_t whole = wholeRecords(file);
        if (std::filesystem::exists(file) && std::filesystem::file_size(file) % JobRecord::Size != 0) {
            ++tornTails;
            int32_t partial = whole + 1;  // a half-written job never shows
            ASSERT_TRUE(JobArchiveFile(1, partial, Month));
            EXPECT_EQ(jobArchive().JobBuffer, JobRecord{}) << "a partial record read as a job";
        }
        for (int32_t r : reported) ASSERT_LE(r, whole) << "a reported job is missing after kill " << kill;
        ASSERT_GE(whole, verified) << "jobs were lost at kill " << kill;
        expectJobsIntact(file, verified + 1, whole);
        if (::testing::Test::HasFatalFailure()) return;
        verified = whole;
    }
    expectJobsIntact(file, 1, verified);  // and the earliest ones are still there at the end
    RecordProperty("jobs", verified);
    RecordProperty("tornTails", tornTails);
}

}  // namespace
}  // namespace tinctor::engine
