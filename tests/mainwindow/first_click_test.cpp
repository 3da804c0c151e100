// The first click acts, whatever had the focus: a press on a button that ends an edit in the
// recipe grid both takes the edit and does what the button does, even when taking the edit
// recalculates and lets events through before the press reaches the button.
#include <QApplication>

#include "engine/jobs/job_archive.h"
#include "tests/mainwindow/workflow_fixture.h"
#include "tests/support/window_click.h"
#include "ui/form.h"

namespace tinctor::mainwindow::test {
namespace {

constexpr int StandardMeasureButton = 7, VrlButton = 17, SaveButton = 6, ConvertButton = 24;

// The recipe workbench as far as the main window sees it: a window opened by name.
class WorkbenchStandIn : public ui::Form {
public:
    WorkbenchStandIn() : ui::Form("SWAP9", ui::FormLook{}) {}
    int shown = 0;

protected:
    void Form_Activate() override { ++shown; }
};

class FirstClick : public RecipeWorkflow {
protected:
    // The standard measured and predicted from two dyes; then the third dye's code is typed
    // into its box, which keeps the focus, and every pump of the calculation that leaving
    // the box starts is counted (each one lets the waiting release through, were it let).
    void typeThirdCodeAndKeepTheFocus(const std::string& colourNumber = "") {
        measure(StandardMeasureButton, standardCurve());
        if (!colourNumber.empty()) type(0, colourNumber);
        for (int r = 1; r <= 2; ++r) type(6 + r, standardDyes()[r - 1].name);
        testing::click(&w->Command1[VrlButton]);
        engine::searchControl().PumpEvents = [this] {
            ++pumps;
            ui::doEventsNow();
        };
        ASSERT_TRUE(testing::focusInto(&w->Text1[9]));
        w->Text1[9].setText(QString::fromUtf8(standardDyes()[2].name));
    }
    int pumps = 0;
};

TEST_F(FirstClick, ConvertAfterTypingADyeCodeOpensTheWorkbenchWithThatCode) {
    WorkbenchStandIn workbench;
    ui::registerForm("SWAP9", [&] { return &workbench; });
    typeThirdCodeAndKeepTheFocus();

    testing::clickWithReleaseWaiting(&w->Command1[ConvertButton]);
    EXPECT_GT(pumps, 0) << "leaving the box recalculated with the new code";
    EXPECT_EQ(workbench.shown, 1) << "the first click opens the workbench";
    EXPECT_EQ(engine::shared().TransferDyeCodes[3], standardDyes()[2].name) << "with the code just typed";
    workbench.hide();
}

TEST_F(FirstClick, SaveAfterTypingADyeCodeSavesTheJobWithThatCode) {
    typeThirdCodeAndKeepTheFocus("FC-001");
    ASSERT_FALSE(w->SaveMonthId.empty());
    const fs::path jobs = engine::jobFilePath(w->SaveBook, w->SaveMonthId);
    const auto before = fs::exists(jobs) ? fs::file_size(jobs) : 0;

    testing::clickWithReleaseWaiting(&w->Command1[SaveButton]);
    EXPECT_GT(pumps, 0);
    ASSERT_TRUE(fs::exists(jobs));
    ASSERT_EQ(fs::file_size(jobs), before + engine::JobRecord::Size) << "the first click saves";
    // The saved job carries the code typed last.
    int32_t record = static_cast<int32_t>(fs::file_size(jobs) / engine::JobRecord::Size);
    ASSERT_TRUE(engine::JobArchiveFile(engine::ReadRecord, record, w->SaveMonthId));
    EXPECT_EQ(engine::jobArchive().JobBuffer.DyeCodes[3], standardDyes()[2].name);
    EXPECT_EQ(engine::jobArchive().JobBuffer.ColourNumber, "FC-001");
}

}  // namespace
}  // namespace tinctor::mainwindow::test
