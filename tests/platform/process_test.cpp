/*
 * Runs real processes and swaps the program's clock to check both from outside. The started script
 * and the forked second copy run alongside the test, so their timing has to be bridged: a marker
 * file is polled for, and a pipe holds the child back until the parent has its claim.
 */
#include "platform/process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/clock.h"
#include "tests/support/temp_root.h"

namespace tinctor::platform {
namespace {

class ProcessTest : public testing::WithTempRoot {};

TEST_F(ProcessTest, StartsAProgramDetachedAndRefusesAMissingOne) {
    auto script = root.path() / "touch.sh";
    auto marker = root.path() / "started";
    std::ofstream(script) << "#!/bin/sh\ntouch '" << marker.string() << "'\n";
    ::chmod(script.c_str(), 0755);
    EXPECT_TRUE(startDetached(script));
    // Waits at most 200 x 10 ms = 2 seconds, because a detached start can return before the script
    // has run.
    for (int i = 0; i < 200 && !std::filesystem::exists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(marker));
    EXPECT_FALSE(startDetached(root.path() / "missing.exe"));
    EXPECT_FALSE(startDetached(root.path()));
}

TEST(ClockFormat, StampsAndDates) {
    // The 59 seconds are dropped, not rounded up: the stamp ends in 0905.
    DateTime t{2026, 12, 3, 9, 5, 59};
    EXPECT_EQ(stamp12(t), "202612030905");
    EXPECT_EQ(date8(t), "20261203");
}

TEST(ClockInjection, ReplacementIsUsedUntilRestored) {
    struct Fixed : Clock {
        DateTime now() const override { return {2001, 2, 3, 4, 5, 6}; }
        double secondsSinceMidnight() const override { return 42.5; }
    } fixed;
    setClock(&fixed);
    EXPECT_EQ(clock().secondsSinceMidnight(), 42.5);
    EXPECT_EQ(stamp12(clock().now()), "200102030405");
    // Null brings back another clock; without this, later callers would reach a local object that
    // is gone.
    setClock(nullptr);
    EXPECT_NE(&clock(), &fixed);
}

}  // namespace
}  // namespace tinctor::platform

namespace tinctor::platform {
namespace {

TEST_F(ProcessTest, SecondCopyCannotClaimTheSingleInstance) {
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char c;
        // Exit code 0 needs both the byte and a refused claim. _exit ends the child here, so it
        // never runs the parent's checks or the inherited exit handlers.
        ssize_t got = ::read(go[0], &c, 1);  // wait until the first copy holds the claim
        ::_exit(got == 1 && !claimSingleInstance("tinctor-test") ? 0 : 1);
    }
    EXPECT_TRUE(claimSingleInstance("tinctor-test"));
    ASSERT_EQ(::write(go[1], "x", 1), 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second copy was let in";
}

}  // namespace
}  // namespace tinctor::platform
