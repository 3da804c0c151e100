// The program's start: one running copy, the title window first, then the main window.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/program.h"
#include "dyedata/dye_editor.h"
#include "dyedata/registration.h"
#include "platform/host_path.h"
#include "tests/support/program_windows.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "ui/windows.h"

namespace tinctor::app {
namespace {

namespace fs = std::filesystem;

fs::path builtProgram() {
    const char* build = std::getenv("TINCTOR_BUILD_DIR");
    return build ? fs::path(build) / "app" / "tinctor" : fs::path();
}

// Starts the built program headless with the test's data root; its standard error goes to
// `errors` when one is named.
pid_t startTinctor(const fs::path& errors = {}) {
    fs::path program = builtProgram();
    pid_t child = ::fork();
    if (child == 0) {
        if (!errors.empty()) {
            const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) ::dup2(fd, 2);
        }
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

// Its exit code, or -1 when it was still running after `seconds`.
int waitFor(pid_t child, double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (::waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

void stop(pid_t child) {
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
}

class ProgramTest : public testing::ProgramWindowTest {
};

TEST_F(ProgramTest, TitleWindowHandsOverToTheMainWindow) {
    Program program;
    ASSERT_TRUE(startProgram(program));
    ASSERT_TRUE(program.title);
    EXPECT_TRUE(program.title->isVisible());
    EXPECT_FALSE(program.main);  // the main window comes with the hand-over
    testing::click(&program.title->Label1[0]);
    ASSERT_TRUE(program.main);
    EXPECT_TRUE(program.main->isVisible());
    EXPECT_TRUE(program.main->isLoaded());
    EXPECT_FALSE(program.title->isVisible());
    EXPECT_TRUE(fs::is_directory(platform::hostPath("D:\\ZQ18VRL\\zqKS")));
}

TEST_F(ProgramTest, TheMainWindowsDyeDataButtonShowsTheDyeDatabaseEditor) {
    Program program;
    ASSERT_TRUE(startProgram(program));
    testing::click(&program.title->Label1[0]);
    ASSERT_TRUE(program.main);
    QWidget& button = program.main->Command1[19];
    testing::click(&button);
    dyedata::zqma1* editor = dyedata::dyeDataWindows().editor.get();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_NE(ui::backColour(&button), ui::qb(ui::RefusalColour));
    editor->Unload();
    dyedata::dyeDataWindows().reset();
}

TEST_F(ProgramTest, SecondCopyEndsBeforeShowingAWindow) {
    if (!fs::exists(builtProgram())) GTEST_SKIP() << "tinctor not built";
    pid_t first = startTinctor();
    // The first copy has claimed the data root once its lock file is there.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(root.path() / ".tinctor.lock") && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(waitFor(first, 0), -1) << "the first copy runs on";
    const fs::path errors = root.path() / "second.err";
    pid_t second = startTinctor(errors);
    int code = waitFor(second, 20);
    if (code == -1) stop(second);
    stop(first);
    EXPECT_EQ(code, 1);  // ended on its own, as a failure to start, without a window of its own
    // One line of its own says why, naming the data root (the toolkit may add its own).
    std::ifstream in(errors);
    std::string line, said;
    int lines = 0;
    while (std::getline(in, line))
        if (line.rfind("tinctor:", 0) == 0) {
            ++lines;
            said = line;
        }
    EXPECT_EQ(lines, 1);
    EXPECT_NE(said.find("already running"), std::string::npos) << said;
    EXPECT_NE(said.find(platform::rootFolder().string()), std::string::npos) << said;
}

}  // namespace
}  // namespace tinctor::app
