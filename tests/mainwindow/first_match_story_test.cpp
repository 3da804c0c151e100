// The README's "A first match", step by step, as a new user takes it: a data root made by the
// real data installer (as scripts/run makes it), the real stand-in measuring program reading
// its default queue, the sample measurements shipped in data/measurements/, and the main
// window clicked and typed into. The recipe found is checked against the amounts the sample
// standard was mixed from (1.2 % Golden Yellow GR, 0.35 % Red 3B, 0.08 % Blue BR), and the
// correction of the trial dyeing (85 % strength) against the figures the README gives.
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QThread>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "colour/caption_table.h"
#include "colour/colorimetry.h"
#include "colour/measurement_exchange.h"
#include "engine/dyes/dye_database.h"
#include "engine/jobs/job_archive.h"
#include "engine/state/search_control.h"
#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"
#include "platform/host_path.h"
#include "platform/process.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "ui/controls.h"
#include "ui/palette.h"
#include "ui/timer.h"
#include "ui/windows.h"

namespace tinctor::mainwindow {
namespace {

namespace fs = std::filesystem;

const fs::path& repoData() {
    static const fs::path data = tinctor::testing::sourceDataDir();
    return data;
}
std::string textOf(const QWidget& w) { return ui::caption(&w).toStdString(); }
double numberOf(const QWidget& w) { return std::atof(textOf(w).c_str()); }

class FirstMatchStory : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        const char* build = std::getenv("TINCTOR_BUILD_DIR");
        ASSERT_NE(build, nullptr) << "TINCTOR_BUILD_DIR names the build folder";
        // The installer of scripts/run, on this test's data root; the stand-in then reads the
        // queue beside it, as the README says.
        ::unsetenv("TINCTOR_MEASURE_QUEUE");
        const std::string install =
            (fs::path(build) / "tools" / "install_data").string() + " '" + repoData().string() + "' > /dev/null";
        ASSERT_EQ(std::system(install.c_str()), 0);
        queue = platform::hostPath("d:\\dozi\\measure_queue");
        ASSERT_TRUE(fs::is_directory(queue)) << queue;

        engine::shared().reset();
        engine::dyeDatabase().reset();
        engine::jobArchive().reset();
        engine::searchControl().reset();
        colour::colorimetry().reset();
        colour::measurementExchange().reset();
        colour::captions().reset();
        ui::windows().reset();
        ui::windows().EndProgram = [] {};
        engine::searchControl().PumpEvents = [] { ui::doEvents(); };
        w = std::make_unique<MPPPM>();
        w->Show();  // the load and the first activation, as after the title window
        w->Timer1.setInterval(0);  // the prompts' blinking is not what this test reads
    }
    void TearDown() override {
        for (int pid : started)
            if (pid > 0 && platform::isRunning(pid)) ::kill(pid, SIGKILL);  // only what this test started
        w.reset();
        engine::searchControl().reset();
        ui::windows().reset();
    }

    // "Copy data/measurements/<name> into the queue and click the button."
    void measure(const char* name, int button) {
        fs::copy_file(repoData() / "measurements" / name, queue / name);
        testing::click(&w->Command1[button]);
        ASSERT_TRUE(w->Measurement);
        started.push_back(w->Measurement->programId());
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (w->Measurement->waiting() && std::chrono::steady_clock::now() < end) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
        QApplication::processEvents();
        ASSERT_FALSE(w->Measurement->waiting());
        EXPECT_FALSE(fs::exists(queue / name)) << "the stand-in took the file";
    }
    // Typing into a box and leaving it, as the user does.
    void type(int index, const std::string& text) {
        w->Text1[index].setFocus(Qt::OtherFocusReason);
        w->Text1_GotFocus(index);
        w->Text1[index].setText(QString::fromStdString(text));
        w->Text1_LostFocus(index);
    }

    std::unique_ptr<MPPPM> w;
    fs::path queue;
    std::vector<int> started;
};

TEST_F(FirstMatchStory, TheReadmeWalkthroughWorksWordForWord) {
    constexpr int StandardButton = 7, SampleButton = 5, Vrl = 17, Save = 6;
    const struct {
        const char* code;
        double amount;
    } recipe[3] = {{"Golden Yellow GR", 1.2}, {"Red 3B", 0.35}, {"Blue BR", 0.08}};

    // The window opens in Traditional Chinese; a click on the job list's "狀態" header
    // switches to English.
    EXPECT_EQ(textOf(w->Command1[StandardButton]), "標準樣");
    ASSERT_EQ(textOf(w->Label1[36]).rfind("狀態", 0), 0u) << textOf(w->Label1[36]);
    testing::click(&w->Label1[36]);
    EXPECT_EQ(textOf(w->Command1[StandardButton]), "Standard");
    EXPECT_EQ(textOf(w->Command1[SampleButton]), "Dyed");

    // 1. The sample standard, measured by the standard button.
    measure("standard.txt", StandardButton);
    EXPECT_NEAR(numberOf(w->Label17[0]), 9.20, 0.006);
    EXPECT_NEAR(numberOf(w->Label17[30]), 47.83, 0.006);

    // 2. Three dye codes of the demo material, then VRL: the recipe the standard was mixed
    // from, within 3 %.
    for (int r = 1; r <= 3; ++r) type(6 + r, recipe[r - 1].code);
    testing::click(&w->Command1[Vrl]);
    float predicted[3];
    for (int r = 1; r <= 3; ++r) {
        predicted[r - 1] = static_cast<float>(numberOf(w->Text1[15 + r]));
        EXPECT_NEAR(predicted[r - 1], recipe[r - 1].amount, 0.03 * recipe[r - 1].amount) << recipe[r - 1].code;
    }

    // 3. The batch weight (10 kg): each dye weighed as 10 000 g x amount / 100.
    type(3, "10");
    for (int r = 1; r <= 3; ++r)
        EXPECT_NEAR(numberOf(w->Label8[26 + r]), 100.0 * predicted[r - 1], 0.002 + 1e-4 * 100 * predicted[r - 1]) << r;

    // 4. A colour number and adjust mode, then the trial dyeing by the dyed-sample button:
    // the corrected recipe the README states, yellow and blue about 18 % above the dyed
    // amounts (1 / 0.85), red about 9 %, with its cost.
    type(0, "BR-001");
    testing::click(&w->Label1[20]);
    ASSERT_EQ(w->WorkingMode, 1);
    measure("trial_dyeing.txt", SampleButton);
    ASSERT_TRUE(colour::isPresent(engine::shared().BatchReflectance));
    double cost = 0;
    const double prices[3] = {36.80, 48.60, 47.80};
    for (int r = 1; r <= 3; ++r) {
        const double corrected = numberOf(w->Label8[35 + r]);
        const double lift[3] = {1.18, 1.09, 1.18};
        EXPECT_NEAR(corrected, predicted[r - 1] * lift[r - 1], 0.03 * predicted[r - 1] * lift[r - 1]) << recipe[r - 1].code;
        cost += corrected / 100 * prices[r - 1];
    }
    EXPECT_NEAR(numberOf(w->Label1[55]), cost, 0.006);
    EXPECT_GE(w->JobVerdict, 2) << "a dyeing 15 % weak does not pass";

    // 5. SAVE keeps the job: one record more in the month's job file, and the window is
    // ready for the next job with the saved one at the top of the job list.
    ASSERT_FALSE(w->SaveMonthId.empty()) << "the month shown is the month saved into";
    const fs::path jobs = engine::jobFilePath(w->SaveBook, w->SaveMonthId);
    const auto before = fs::exists(jobs) ? fs::file_size(jobs) : 0;
    testing::click(&w->Command1[Save]);
    ASSERT_TRUE(fs::exists(jobs));
    EXPECT_EQ(fs::file_size(jobs), before + engine::JobRecord::Size);
    EXPECT_EQ(textOf(w->Text1[0]), "");
    EXPECT_EQ(textOf(w->Label6[0]), "BR-001");
}

}  // namespace
}  // namespace tinctor::mainwindow
