#pragma once
// The kill loop for files that change together, on any set of files: a child process runs the
// change and is killed at a random moment of it (a third of the kills), held at a random step
// of its commit (a third), or a random few microseconds after such a step (a third), the short
// write steps included. After each kill the parent makes the next open, and the files must be
// byte for byte all as before or all as after, with no journal left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/records/file_change_set.h"

namespace tinctor::testing {

inline int killsToRun() {
#if defined(__SANITIZE_ADDRESS__)
    return 30;  // the sanitizers make every fork and run many times slower
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return 30;
#else
    return 200;
#endif
#else
    return 200;
#endif
}

// Each file's bytes; nullopt for a file that is not there.
using FileImages = std::map<std::filesystem::path, std::optional<std::vector<uint8_t>>>;

inline std::optional<std::vector<uint8_t>> bytesOf(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::vector<uint8_t> bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0) bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    ::close(fd);
    return bytes;
}

inline FileImages imagesOf(const std::vector<std::filesystem::path>& files) {
    FileImages out;
    for (const auto& f : files) out[f] = bytesOf(f);
    return out;
}

inline void restoreImages(const FileImages& images, const std::filesystem::path& journal) {
    std::filesystem::remove(journal);
    for (const auto& [path, bytes] : images) {
        std::filesystem::remove(path);
        if (!bytes) continue;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) continue;
        (void)!::write(fd, bytes->data(), bytes->size());
        ::close(fd);
    }
}

struct KillSplit {
    int before = 0, after = 0;
};

// What a kill left, as the caller judges it after the next open.
enum class KillOutcome { AllBefore, AllAfter, Mixed };

// A killed process leaves its writes with the system: the flushes change nothing of what a
// kill leaves, and would make the loops many times slower.
struct NoFlushWhileKilling {
    NoFlushWhileKilling() { engine::fileChangeHooks().flushToDisk = false; }
    ~NoFlushWhileKilling() { engine::fileChangeHooks().reset(); }
    NoFlushWhileKilling(const NoFlushWhileKilling&) = delete;
    NoFlushWhileKilling& operator=(const NoFlushWhileKilling&) = delete;
};

// Runs the change here once, counting the steps of its commit.
inline int stepsOfChange(const std::function<void()>& change) {
    int steps = 0;
    engine::fileChangeHooks().beforeStep = [&](engine::ChangeStep, int) {
        ++steps;
        return true;
    };
    change();
    engine::fileChangeHooks().beforeStep = nullptr;
    return steps;
}

// The killed child: says 'r' on `fd` and runs the change; `how` 0 runs it free, 1 holds it
// before step `stopAt` (saying 's'), 2 spins `spin` microseconds there (saying 's'). Says 'd'
// when the change is done, then waits to be killed.
[[noreturn]] inline void runChangeToBeKilled(const std::function<void()>& change, int fd, int how, int stopAt,
                                             int64_t spin) {
    int step = 0;
    if (how != 0)
        engine::fileChangeHooks().beforeStep = [&](engine::ChangeStep, int) {
            if (step++ != stopAt) return true;
            const char at = 's';
            (void)!::write(fd, &at, 1);
            if (how == 1)
                for (;;) ::pause();  // held here until killed
            const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(spin);
            while (std::chrono::steady_clock::now() < until) {
            }
            return true;
        };
    const char ready = 'r';
    (void)!::write(fd, &ready, 1);
    change();
    const char done = 'd';
    (void)!::write(fd, &done, 1);
    for (;;) ::pause();
}

inline void killAndReap(pid_t child) {
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
}

// The loop itself, on any files. `restore` puts the files as before the change; `change` runs
// in the killed child; `judge` makes the next open and says what it found (it may add its own
// failures). One run in this process first counts the commit's steps and times the change;
// `afterOneRun` checks what that run left.
inline KillSplit killRepeatedly(const std::function<void()>& restore, const std::function<void()>& change,
                                const std::function<void()>& afterOneRun, const std::function<KillOutcome()>& judge,
                                uint32_t seed) {
    KillSplit split;
    const NoFlushWhileKilling noFlush;
    restore();
    const auto began = std::chrono::steady_clock::now();
    const int steps = stepsOfChange(change);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began).count();
    afterOneRun();
    EXPECT_GT(steps, 3);

    std::mt19937 random(seed);
    const int kills = killsToRun();
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        restore();
        // A change that takes no step of a journal writes outside it: only killed at random times.
        const int how = steps > 0 ? kill % 3 : 0;
        const int stopAt = std::uniform_int_distribution<int>(0, std::max(steps, 1) - 1)(random);
        const int64_t spin = std::uniform_int_distribution<int64_t>(0, 40)(random);
        int fds[2];
        if (::pipe(fds) != 0) {
            ADD_FAILURE() << "no pipe";
            return split;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            runChangeToBeKilled(change, fds[1], how, stopAt, spin);
        }
        ::close(fds[1]);
        char got = 0;
        EXPECT_EQ(::read(fds[0], &got, 1), 1);  // ready
        if (how == 0) {
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<int64_t>(0, took * 3 / 2 + 20)(random)));
        } else {
            (void)!::read(fds[0], &got, 1);  // the step reached (or the change done)
            if (how == 2)
                std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int64_t>(0, 40)(random)));
        }
        killAndReap(child);
        ::close(fds[0]);

        const KillOutcome outcome = judge();
        if (outcome == KillOutcome::Mixed) {
            ADD_FAILURE() << "the files are neither all as before nor all as after (" << how << ", step " << stopAt << ")";
            return split;
        }
        if (::testing::Test::HasFatalFailure()) return split;
        outcome == KillOutcome::AllBefore ? ++split.before : ++split.after;
    }
    std::cout << "[ kills ] one change " << took << " us, " << steps << " steps; " << kills << " kills: before "
              << split.before << ", after " << split.after << "\n";
    return split;
}

// One kill held before each step of the commit in turn (the journal's write and flush, each
// file write, the flush of the files, the journal's removal): after each the next open must find
// the files all as before or all as after. Returns how many steps were killed at.
inline int killBeforeEachStep(const std::function<void()>& restore, const std::function<void()>& change,
                              const std::function<KillOutcome()>& judge) {
    const NoFlushWhileKilling noFlush;
    restore();
    const int steps = stepsOfChange(change);
    for (int stopAt = 0; stopAt < steps; ++stopAt) {
        SCOPED_TRACE("killed before step " + std::to_string(stopAt));
        restore();
        int fds[2];
        if (::pipe(fds) != 0) {
            ADD_FAILURE() << "no pipe";
            return stopAt;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            runChangeToBeKilled(change, fds[1], 1, stopAt, 0);
        }
        ::close(fds[1]);
        char got[2] = {};
        EXPECT_EQ(::read(fds[0], &got[0], 1), 1);  // ready
        EXPECT_EQ(::read(fds[0], &got[1], 1), 1);
        EXPECT_EQ(got[1], 's');  // held at the step, not done
        killAndReap(child);
        ::close(fds[0]);
        if (judge() == KillOutcome::Mixed) {
            ADD_FAILURE() << "the files are neither all as before nor all as after";
            return stopAt;
        }
    }
    return steps;
}

// The loop on plain files: after each kill `nextOpen` makes the next look at them, and the
// files must be byte for byte all as before or all as after, with no journal left.
inline KillSplit killAtRandom(const std::function<void()>& change, const std::function<void()>& nextOpen,
                              const FileImages& before, const FileImages& after, const std::filesystem::path& journal,
                              uint32_t seed) {
    std::vector<std::filesystem::path> files;
    for (const auto& [path, bytes] : before) files.push_back(path);
    return killRepeatedly(
        [&] { restoreImages(before, journal); }, change,
        [&] { EXPECT_TRUE(imagesOf(files) == after) << "the change itself does not give the expected files"; },
        [&] {
            nextOpen();
            EXPECT_FALSE(std::filesystem::exists(journal));
            const FileImages now = imagesOf(files);
            return now == before ? KillOutcome::AllBefore : now == after ? KillOutcome::AllAfter : KillOutcome::Mixed;
        },
        seed);
}

}  // namespace tinctor::testing
