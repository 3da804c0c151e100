#pragma once
// The kill sweep of the writers of several records, each driven through its window's own
// control. The window is prepared once in the test process, with its work on screen; every run
// is a child forked from that prepared process that clicks the control, so that each kill costs
// one fork and not a program start. Kill points come from one step counter: every write step of
// the record file layer (platform/record_write_watch.h) and every step of a folder change
// (engine/records/file_change_set.h) is a step. A child is killed
//   - held before each step in turn (once per state of the judged files: a step after which
//     they stand as after an earlier one, a write into a window's working area, leaves what
//     the kill before the earlier one left),
//   - at random moments: a random step reached and a random few microseconds after it, or a
//     random time after the click began;
// a child also meets a full disk (a file-size limit) and a step that fails. After each run
// another child makes the system's next open of the files (which completes or discards a change
// a kill left), and the files are read back and compared record by record with the state
// before and after: every record as before or every record as after, never some of each, no
// record that is neither and nothing left beside them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/records/file_change_set.h"
#include "platform/record_write_watch.h"
#include "tests/engine/records/file_kill_loop.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/several_record_actions.h"

namespace tinctor::testing {

// A file a writer changes, read as records of `blank`'s length; a record past the end reads
// as `blank`, as the system's reader reads it. Records before `firstRecord` are a window's
// working area (the dye editor's working levels), not stored data: they are not judged.
struct RecordFileOf {
    std::filesystem::path path;
    std::vector<uint8_t> blank;
    int32_t firstRecord = 1;
};

// The files of a row as one run leaves them: each file's bytes, none where it is missing.
using KillSweepFiles = std::map<std::filesystem::path, std::optional<std::vector<uint8_t>>>;

// Record r (from 1) of `file` in `files`, `length` bytes, empty where the file does not hold it.
inline std::vector<uint8_t> recordIn(const KillSweepFiles& files, const std::filesystem::path& file, int32_t r,
                                     std::size_t length) {
    const auto at = files.find(file);
    if (at == files.end() || !at->second || r < 1) return {};
    const std::size_t from = static_cast<std::size_t>(r - 1) * length;
    if (from + length > at->second->size()) return {};
    return {at->second->begin() + static_cast<long>(from), at->second->begin() + static_cast<long>(from + length)};
}

// One row of the sweep: a writer, its files, the click on its prepared window, and the
// system's next open of its files.
struct KillSweepRow {
    std::string writer;
    std::vector<RecordFileOf> files;
    std::function<void()> click;
    std::function<void()> nextOpen;
    // The write the row is named for, as the files before and after the whole click show it:
    // "" when they show it, else what they lack. Without it, every file of the row must change
    // (from its first judged record on). A click that does not make its named write proves
    // nothing of that write's kills: the row fails.
    std::function<std::string(const KillSweepFiles& before, const KillSweepFiles& after)> madeItsWrite{};
};

// What `row`'s click is named for and the files do not show ("" when they show it).
inline std::string namedWriteMissing(const KillSweepRow& row, const KillSweepFiles& before, const KillSweepFiles& after) {
    if (row.madeItsWrite) return row.madeItsWrite(before, after);
    std::string missing;
    for (const RecordFileOf& f : row.files) {
        const auto side = [&f](const KillSweepFiles& files) {
            const auto at = files.find(f.path);
            std::vector<uint8_t> bytes = at != files.end() && at->second ? *at->second : std::vector<uint8_t>{};
            const std::size_t from = std::min(bytes.size(), static_cast<std::size_t>(f.firstRecord - 1) * f.blank.size());
            return std::vector<uint8_t>(bytes.begin() + static_cast<long>(from), bytes.end());
        };
        if (side(before) == side(after)) missing += (missing.empty() ? "" : ", ") + f.path.filename().string() + " unchanged";
    }
    return missing;
}

// What one run left, read back after the next open.
enum class RunVerdict { AllOld, AllNew, Mixed, Unreadable };
inline const char* verdictName(RunVerdict v) {
    switch (v) {
        case RunVerdict::AllOld: return "all old";
        case RunVerdict::AllNew: return "all new";
        case RunVerdict::Mixed: return "MIXED";
        case RunVerdict::Unreadable: return "UNREADABLE";
    }
    return "?";
}

struct SweepCounts {
    int steps = 0;           // write steps of one whole run
    int outsideSteps = 0;    // the writes of the one click a kill can part: records outside a change, and changes
    int partableNotOpen = 0;  // the same where the click is not listed open (several_record_actions.h)
    long long runMicros = 0;
    int heldKills = 0, randomKills = 0, failureRuns = 0;  // held: before each step of a new state
    std::map<RunVerdict, int> verdicts;
    std::string firstBad;         // how the first mixed or unreadable run came about
    std::string firstUnreadable;  // and the first unreadable one
    int bad() const {
        auto at = [&](RunVerdict v) { return verdicts.count(v) ? verdicts.at(v) : 0; };
        return at(RunVerdict::Mixed) + at(RunVerdict::Unreadable);
    }
};

namespace killsweep {

using Image = KillSweepFiles;

inline std::set<std::filesystem::path> foldersOf(const KillSweepRow& row) {
    std::set<std::filesystem::path> out;
    for (const auto& f : row.files) out.insert(f.path.parent_path());
    return out;
}

// The files of the row and every other file of their folders (a journal left is one of them).
inline Image imageOf(const KillSweepRow& row) {
    Image out;
    for (const auto& folder : foldersOf(row)) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.is_regular_file()) out[entry.path()] = bytesOf(entry.path());
    }
    for (const auto& f : row.files)
        if (!out.count(f.path)) out[f.path] = std::nullopt;
    return out;
}

inline void restore(const Image& image, const KillSweepRow& row) {
    const Image now = imageOf(row);
    for (const auto& [path, bytes] : now)
        if (!image.count(path) || !image.at(path)) std::filesystem::remove(path);
    for (const auto& [path, bytes] : image) {
        if (!bytes || (now.count(path) && now.at(path) == bytes)) continue;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) continue;
        (void)!::write(fd, bytes->data(), bytes->size());
        ::close(fd);
    }
}

// Record r (from 0) of a file's bytes, or the blank record past its end (no copy: the sweep
// reads files of ten thousand records hundreds of times).
inline std::string_view recordAt(const std::optional<std::vector<uint8_t>>& bytes, std::size_t r,
                                 const std::vector<uint8_t>& blank) {
    const std::size_t L = blank.size(), at = r * L;
    if (!bytes || at + L > bytes->size()) return {reinterpret_cast<const char*>(blank.data()), L};
    return {reinterpret_cast<const char*>(bytes->data()) + at, L};
}

// The verdict of what the files hold now against before and after, record by record.
inline RunVerdict judge(const KillSweepRow& row, const Image& before, const Image& after, const Image& now,
                        std::string& why) {
    // Nothing beside the files that neither state has (a journal the next open left).
    for (const auto& [path, bytes] : now)
        if (bytes && !before.count(path) && !after.count(path)) {
            why = "left beside the files: " + path.filename().string();
            return RunVerdict::Unreadable;
        }
    int old = 0, fresh = 0;
    for (const auto& f : row.files) {
        const auto& b = before.at(f.path);
        const auto& a = after.at(f.path);
        const auto& n = now.at(f.path);
        const std::size_t L = f.blank.size();
        const auto whole = [L](const std::optional<std::vector<uint8_t>>& x) { return !x || x->size() % L == 0; };
        if (whole(b) && whole(a) && !whole(n)) {
            why = f.path.filename().string() + " holds part of a record";
            return RunVerdict::Unreadable;
        }
        std::size_t records = 0;
        for (const auto* x : {&b, &a, &n})
            if (*x) records = std::max(records, ((*x)->size() + L - 1) / L);
        for (std::size_t r = static_cast<std::size_t>(f.firstRecord - 1); r < records; ++r) {
            const std::string_view rb = recordAt(b, r, f.blank), ra = recordAt(a, r, f.blank), rn = recordAt(n, r, f.blank);
            if (rb == ra) {
                if (rn == rb) continue;
            } else if (rn == rb) {
                ++old;
                continue;
            } else if (rn == ra) {
                ++fresh;
                continue;
            }
            why = f.path.filename().string() + " record " + std::to_string(r + 1) + " is neither as before nor as after";
            return RunVerdict::Unreadable;
        }
    }
    if (old > 0 && fresh > 0) {
        why = std::to_string(old) + " records old, " + std::to_string(fresh) + " new";
        return RunVerdict::Mixed;
    }
    return fresh > 0 ? RunVerdict::AllNew : RunVerdict::AllOld;
}

// One step of either layer; `atStep` decides what happens there (true: carried out).
inline void onEveryStep(const std::function<bool()>& atStep) {
    platform::recordWriteWatch().beforeStep = atStep;
    engine::fileChangeHooks().beforeStep = [atStep](engine::ChangeStep, int) { return atStep(); };
    engine::fileChangeHooks().flushToDisk = false;  // a kill leaves the writes with the system all the same
}

// A child forked from the prepared process: runs `body` and ends without the parent's exit work.
inline pid_t forkChild(const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        body();
        ::_exit(0);
    }
    return child;
}

// Waits for a byte from `fd` (at most `ms`); false when none came.
inline bool readByte(int fd, char& got, int ms = 20000) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return false;
    return ::read(fd, &got, 1) == 1;
}

// Reads `bytes` bytes from `fd` (waiting at most a minute for each part); false when they did
// not all come.
inline bool readAll(int fd, void* into, std::size_t bytes) {
    auto* at = static_cast<char*>(into);
    while (bytes > 0) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 60000) <= 0) return false;
        const ssize_t got = ::read(fd, at, bytes);
        if (got <= 0) return false;
        at += got;
        bytes -= static_cast<std::size_t>(got);
    }
    return true;
}

// What the verdict reads of the files now, as one number: every file of the folders (a
// journal too) with its bytes, a row's file from its first judged record on.
inline uint64_t judgedState(const KillSweepRow& row) {
    uint64_t state = 0;
    const auto mix = [&state](std::size_t h) { state = (state ^ h) * 1099511628211ull; };
    for (const auto& [path, bytes] : imageOf(row)) {
        mix(std::hash<std::string>{}(path.string()));
        if (!bytes) {
            mix(1);
            continue;
        }
        std::size_t from = 0;
        for (const auto& f : row.files)
            if (f.path == path) from = std::min(bytes->size(), static_cast<std::size_t>(f.firstRecord - 1) * f.blank.size());
        mix(std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(bytes->data()) + from, bytes->size() - from)));
    }
    return state;
}

inline bool reap(pid_t child, int seconds = 30) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (::waitpid(child, &status, WNOHANG) == child) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return false;
}

}  // namespace killsweep

// The sweep of one row; the caller asserts on the counts (see expectAllOrNothing).
class WriterKillSweep {
public:
    WriterKillSweep(KillSweepRow row, uint32_t seed) : row_(std::move(row)), random_(seed) {}

    // The whole click once (the "after"), then a kill before each step and `randomKills` at
    // random moments. A step after which the judged files stand exactly as after an earlier
    // one (a write into a window's working area) leaves what a kill before the earlier one
    // left: the kill before it is not repeated. False when the whole run could not be had.
    bool killEverywhere(int randomKills) {
        if (!wholeRun()) return false;
        std::set<uint64_t> statesKilled;
        for (int s = 0; s < counts_.steps; ++s) {
            if (!statesKilled.insert(stateBeforeStep_[static_cast<std::size_t>(s)]).second) continue;
            runKilled(s, -1);
            ++counts_.heldKills;
        }
        const long long perStep = std::max<long long>(counts_.runMicros / std::max(counts_.steps, 1), 1);
        for (int k = 0; k < randomKills; ++k) {
            if (k % 3 == 2) {
                runKilled(-1, std::uniform_int_distribution<long long>(0, counts_.runMicros * 3 / 2 + 20)(random_));
            } else {
                const int s = std::uniform_int_distribution<int>(0, std::max(counts_.steps - 1, 0))(random_);
                runKilled(s, std::uniform_int_distribution<long long>(0, 2 * perStep + 20)(random_));
            }
            ++counts_.randomKills;
        }
        killsweep::restore(before_, row_);
        return true;
    }

    // A full disk: the click under each file-size limit from none at all to the largest file
    // the writer leaves; then the click with each step in turn failing.
    bool failEverywhere() {
        if (!haveAfter_ && !wholeRun()) return false;
        std::vector<rlim_t> limits = {0, 1, 512, 4096};
        std::size_t largest = 0;
        for (const auto& [path, bytes] : after_)
            if (bytes) largest = std::max(largest, bytes->size());
        for (std::size_t at : {largest / 4, largest / 2, largest - 1})
            if (at > 4096) limits.push_back(static_cast<rlim_t>(at));
        for (rlim_t limit : limits)
            runFailing("file-size limit " + std::to_string(limit), [limit] {
                static std::optional<FileSizeLimit> held;  // kept to the child's end
                held.emplace(limit);
            });
        for (int s = 0; s < counts_.steps; ++s)
            runFailing("step " + std::to_string(s) + " failing", [s] {
                auto step = std::make_shared<int>(0);
                killsweep::onEveryStep([s, step] { return (*step)++ != s; });
            });
        killsweep::restore(before_, row_);
        return true;
    }

    const SweepCounts& counts() const { return counts_; }
    const KillSweepRow& row() const { return row_; }

private:
    bool wholeRun() {
        before_ = killsweep::imageOf(row_);
        int fds[2];
        if (::pipe(fds) != 0) return false;
        const pid_t child = killsweep::forkChild([&] {
            ::close(fds[0]);
            // Each step: the judged state the files stand in before it (the time its look
            // takes is not the click's).
            std::vector<uint64_t> states;
            std::chrono::steady_clock::duration looking{};
            killsweep::onEveryStep([&] {
                const auto lookBegan = std::chrono::steady_clock::now();
                states.push_back(killsweep::judgedState(row_));
                looking += std::chrono::steady_clock::now() - lookBegan;
                return true;
            });
            platform::recordWriteWatch().severalStepActions.clear();
            const auto began = std::chrono::steady_clock::now();
            row_.click();
            const int64_t took = std::chrono::duration_cast<std::chrono::microseconds>(
                                     std::chrono::steady_clock::now() - began - looking).count();
            // The writes a kill can part (outside a change, and changes) of the click, and of
            // those not yet listed open (several_record_actions.h).
            int32_t outside = 0, notOpen = 0;
            for (const std::string& action : platform::recordWriteWatch().severalStepActions) {
                const int32_t writes = std::atoi(action.substr(action.rfind(' ') + 1).c_str());
                outside = std::max(outside, writes);
                if (!notYetAtomic(action.substr(0, action.rfind(' ')))) notOpen = std::max(notOpen, writes);
            }
            const int64_t report[4] = {static_cast<int64_t>(states.size()), took, outside, notOpen};
            (void)!::write(fds[1], report, sizeof report);
            (void)!::write(fds[1], states.data(), states.size() * sizeof(uint64_t));
        });
        ::close(fds[1]);
        int64_t report[4] = {0, 0, 0, 0};
        const bool got = killsweep::readAll(fds[0], report, sizeof report);
        stateBeforeStep_.assign(got ? static_cast<std::size_t>(report[0]) : 0, 0);
        const bool gotStates = got && killsweep::readAll(fds[0], stateBeforeStep_.data(), stateBeforeStep_.size() * sizeof(uint64_t));
        ::close(fds[0]);
        killsweep::reap(child);
        if (!gotStates) {
            ADD_FAILURE() << row_.writer << ": the whole run did not finish";
            return false;
        }
        counts_.steps = static_cast<int>(report[0]);
        counts_.runMicros = report[1];
        counts_.outsideSteps = static_cast<int>(report[2]);
        counts_.partableNotOpen = static_cast<int>(report[3]);
        nextOpen();
        after_ = killsweep::imageOf(row_);
        haveAfter_ = true;
        killsweep::restore(before_, row_);
        if (after_ == before_) {
            ADD_FAILURE() << row_.writer << ": the click changed no file";
            return false;
        }
        if (const std::string missing = namedWriteMissing(row_, before_, after_); !missing.empty()) {
            ADD_FAILURE() << row_.writer << ": the click did not make the write the row is named for: " << missing;
            return false;
        }
        for (const auto& [path, bytes] : after_) before_.emplace(path, std::nullopt);  // a file only the after has
        return true;
    }

    // The same files present with the same bytes (a file only one side has is absent in `a`).
    static bool sameFiles(const killsweep::Image& now, const killsweep::Image& side) {
        for (const auto& [path, bytes] : now)
            if (bytes && (!side.count(path) || side.at(path) != bytes)) return false;
        for (const auto& [path, bytes] : side)
            if (bytes && (!now.count(path) || now.at(path) != bytes)) return false;
        return true;
    }

    void nextOpen() {
        const pid_t child = killsweep::forkChild([&] {
            engine::fileChangeHooks().reset();
            platform::recordWriteWatch().beforeStep = nullptr;
            row_.nextOpen();
        });
        killsweep::reap(child);
    }

    void record(const std::string& how) {
        // Files exactly as before or as after, with nothing beside them, leave the next open
        // nothing to complete or discard: it is made only when there is.
        killsweep::Image now = killsweep::imageOf(row_);
        if (!sameFiles(now, before_) && !sameFiles(now, after_)) {
            nextOpen();
            now = killsweep::imageOf(row_);
        }
        std::string why;
        const RunVerdict v = killsweep::judge(row_, before_, after_, now, why);
        ++counts_.verdicts[v];
        if ((v == RunVerdict::Mixed || v == RunVerdict::Unreadable) && counts_.firstBad.empty())
            counts_.firstBad = how + ": " + verdictName(v) + " (" + why + ")";
        if (v == RunVerdict::Unreadable && counts_.firstUnreadable.empty()) counts_.firstUnreadable = how + ": " + why;
        killsweep::restore(before_, row_);
    }

    // A run killed when step `step` is reached (-1: counted from the click's start), held there
    // (spinMicros < 0) or left to go on for `spinMicros` first.
    void runKilled(int step, long long spinMicros) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        const pid_t child = killsweep::forkChild([&] {
            ::close(fds[0]);
            auto seen = std::make_shared<int>(0);
            if (step >= 0)
                killsweep::onEveryStep([&, seen] {
                    if ((*seen)++ != step) return true;
                    const char at = 's';
                    (void)!::write(fds[1], &at, 1);
                    if (spinMicros < 0)
                        for (;;) ::pause();  // held here until killed
                    return true;
                });
            else
                killsweep::onEveryStep([] { return true; });
            const char ready = 'r';
            (void)!::write(fds[1], &ready, 1);
            row_.click();
            const char done = 'd';
            (void)!::write(fds[1], &done, 1);
            for (;;) ::pause();
        });
        ::close(fds[1]);
        char got = 0;
        killsweep::readByte(fds[0], got);  // ready
        if (step >= 0) killsweep::readByte(fds[0], got);  // the step reached (or the click done)
        if (spinMicros > 0) std::this_thread::sleep_for(std::chrono::microseconds(spinMicros));
        ::kill(child, SIGKILL);
        killsweep::reap(child);
        ::close(fds[0]);
        record(step >= 0 ? "killed at step " + std::to_string(step) + (spinMicros >= 0 ? " + " + std::to_string(spinMicros) + " us" : " (held)")
                         : "killed " + std::to_string(spinMicros) + " us into the click");
    }

    void runFailing(const std::string& how, const std::function<void()>& arrange) {
        const pid_t child = killsweep::forkChild([&] {
            killsweep::onEveryStep([] { return true; });
            arrange();
            row_.click();
        });
        killsweep::reap(child);
        ++counts_.failureRuns;
        record(how);
    }

    KillSweepRow row_;
    std::mt19937 random_;
    killsweep::Image before_, after_;
    std::vector<uint64_t> stateBeforeStep_;  // the judged state before each step of the whole run
    bool haveAfter_ = false;
    SweepCounts counts_;
};

// The row's line of the printed table.
inline void printSweepLine(const WriterKillSweep& sweep) {
    const SweepCounts& c = sweep.counts();
    auto at = [&](RunVerdict v) { return c.verdicts.count(v) ? c.verdicts.at(v) : 0; };
    std::printf("KILL SWEEP | %s | steps %d (writes a kill can part %d) | %lld us | held %d, random %d, failing %d | "
                "old %d, new %d, mixed %d, unreadable %d%s%s%s%s\n",
                sweep.row().writer.c_str(), c.steps, c.outsideSteps, c.runMicros, c.heldKills, c.randomKills,
                c.failureRuns, at(RunVerdict::AllOld), at(RunVerdict::AllNew), at(RunVerdict::Mixed),
                at(RunVerdict::Unreadable), c.firstBad.empty() ? "" : " | first: ", c.firstBad.c_str(),
                c.firstUnreadable.empty() ? "" : " | first unreadable: ", c.firstUnreadable.c_str());
    std::fflush(stdout);
}

}  // namespace tinctor::testing
