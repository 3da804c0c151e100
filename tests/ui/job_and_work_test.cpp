// A tool window's work belongs to the job it was opened for, and its unfiled work is what its
// SAVE would write beside what the file holds: a close is refused while they differ (the title
// bar names what keeps the window), the main window's job-changing routes are refused while a
// tool holds work for the job on display, and a confirm over another job hands nothing over.
#include <gtest/gtest.h>

#include <QApplication>
#include <string>

#include "tests/support/qt_app.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/job_identity.h"
#include "ui/palette.h"
#include "ui/refusal.h"
#include "ui/windows.h"
#include "ui/work_image.h"

namespace tinctor::ui::job_and_work {
namespace {

constexpr auto B = ControlKind::Button;
constexpr auto T = ControlKind::Text;

const ControlSpec toolTable[] = {
    {B, "Command1", 0, "END", 0, 0, 0, 1215, 375, qbColour(RefusalColour)},
    {B, "Command1", 1, "OK", 0, 1300, 0, 1215, 375},
    {B, "Command1", 2, "Clear", 0, 2600, 0, 1215, 375},
    {B, "Command1", 3, "SAVE", 0, 3900, 0, 1215, 375},
    {T, "Text1", 0, "", 0, 0, 600, 1215, 375},
};

// A tool window whose one box is a stored price: SAVE writes the box to its "file", Clear
// shows the file's value again, OK hands the box over to the main window's "grid".
class PriceTool : public Form {
public:
    PriceTool() : Form("PRICETOOL", FormLook{}) {
        worksOnTheJob();
        setClientSize(5400, 1200);
        build(toolTable);
        setCaption(QStringLiteral("Price tool"));
        Command1.Click = [this](int i) {
            if (i == 0) Unload();
            if (i == 1 && !refusedOverAnotherJob(Command1[1])) handedOver = Text1[0].text().toStdString();
            if (i == 2) Text1[0].setText(QString::fromStdString(file));
            if (i == 3) file = Text1[0].text().toStdString();
        };
    }
    WorkImage workToFile() const override { return WorkImage().add("price", Text1[0].text().toStdString()); }
    WorkImage workOnFile() const override { return WorkImage().add("price", file); }
    QWidget* closeControl() override { return &Command1[0]; }

    std::string file = "42.5";
    std::string handedOver;
    int loads = 0;
    ButtonArray Command1{*this, "Command1"};
    TextArray Text1{*this, "Text1"};

protected:
    void Form_Load() override {
        ++loads;
        Text1[0].setText(QString::fromStdString(file));
    }
};

const ControlSpec mainTable[] = {{B, "Command1", 0, "Clear", 0, 0, 0, 1215, 375}};

// The main window's one route that puts another job on the screen.
class JobWindow : public Form {
public:
    JobWindow() : Form("JOBWINDOW", FormLook{}) {
        setClientSize(1500, 600);
        build(mainTable);
        Command1.Click = [this](int) {
            if (!refusedWhileToolsHoldTheJob(Command1[0])) jobChanged();
        };
    }
    ButtonArray Command1{*this, "Command1"};
};

class JobAndWork : public ::testing::Test {
protected:
    void SetUp() override {
        testing::qtApp();
        windows().reset();
        resetJobIdentity();
    }
};

TEST_F(JobAndWork, ATypedValueNotSavedKeepsTheWindowVisiblyAndTypingTheStoredValueBackLetsItGo) {
    PriceTool tool;
    tool.Show();
    EXPECT_FALSE(tool.holdsUnfiledWork());
    tool.Text1[0].setText("12.3456");
    testing::click(&tool.Command1[0]);
    ASSERT_TRUE(tool.isVisible()) << "END closed over a price not saved";
    // END is magenta at rest: its refusal shows in exchanged colours, not as the same magenta.
    EXPECT_TRUE(showsRefusalLook(tool.Command1[0]));
    EXPECT_NE(backColour(&tool.Command1[0]), qb(RefusalColour));
    EXPECT_TRUE(tool.windowTitle().contains("price")) << tool.windowTitle().toStdString();
    EXPECT_TRUE(tool.windowTitle().startsWith("Price tool"));
    // The frame close is refused the same way.
    tool.close();
    EXPECT_TRUE(tool.isVisible());
    // Typing the stored value back is enough: nothing is unfiled any more.
    tool.Text1[0].setText("42.5");
    testing::click(&tool.Command1[1]);  // any passing click rechecks the causes
    EXPECT_FALSE(showsRefusalLook(tool.Command1[0]));
    EXPECT_EQ(backColour(&tool.Command1[0]), qb(RefusalColour)) << "END did not get its own colour back";
    EXPECT_EQ(tool.windowTitle(), "Price tool");
    testing::click(&tool.Command1[0]);
    EXPECT_FALSE(tool.isVisible());
}

TEST_F(JobAndWork, TheJobDoesNotChangeUnderAToolsWorkUntilTheToolDropsIt) {
    JobWindow main;
    main.Show();
    PriceTool tool;
    tool.Show();
    tool.Text1[0].setText("34.7");
    const uint64_t job = jobOnDisplay();
    main.Show();
    testing::click(&main.Command1[0]);
    EXPECT_EQ(jobOnDisplay(), job) << "the job changed under the tool's work";
    EXPECT_TRUE(showsRefusalLook(main.Command1[0]));
    EXPECT_TRUE(tool.showsHeld()) << "the tool holding the job does not say so";
    // The tool's own drop frees the main window.
    testing::click(&tool.Command1[2]);
    EXPECT_FALSE(showsRefusalLook(main.Command1[0]));
    testing::click(&main.Command1[0]);
    EXPECT_NE(jobOnDisplay(), job);
}

TEST_F(JobAndWork, AConfirmOverAnotherJobHandsNothingAndTheNextOpeningStartsAfresh) {
    PriceTool tool;
    tool.Show();
    ASSERT_EQ(tool.loads, 1);
    jobChanged();  // the main window moved to another job while the tool held nothing
    testing::click(&tool.Command1[1]);
    EXPECT_EQ(tool.handedOver, "") << "a confirm over another job handed over";
    EXPECT_TRUE(showsRefusalLook(tool.Command1[1]));
    EXPECT_TRUE(tool.showsHeld());
    // Opened again for the job on display, holding no work: as at a first opening.
    tool.Show();
    EXPECT_EQ(tool.loads, 2);
    EXPECT_TRUE(tool.openedForJobOnDisplay());
    testing::click(&tool.Command1[1]);
    EXPECT_EQ(tool.handedOver, "42.5");
    EXPECT_FALSE(tool.showsHeld());
}

TEST_F(JobAndWork, AToolHoldingWorkKeepsTheJobItWasOpenedForWhenShownAgain) {
    PriceTool tool;
    tool.Show();
    tool.Text1[0].setText("1.20986");
    jobChanged();
    tool.Show();
    EXPECT_EQ(tool.loads, 1) << "the work of the first job was thrown away";
    EXPECT_EQ(tool.Text1[0].text(), "1.20986");
    testing::click(&tool.Command1[1]);
    EXPECT_EQ(tool.handedOver, "") << "the first job's work reached the next job";
}

TEST(WorkImageTest, ValuesAreComparedExactlyAndTheFirstDifferenceIsNamed) {
    WorkImage typed, filed;
    typed.add("name", "Black B").add("price", 36.408157f).add("levels", 3);
    filed.add("name", "Black B").add("price", 36.408161f).add("levels", 3);
    EXPECT_NE(typed, filed) << "two prices that differ in their last digit were taken as one";
    EXPECT_EQ(typed.firstDifference(filed), "price");
    WorkImage same;
    same.add("name", "Black B").add("price", 36.408157f).add("levels", 3);
    EXPECT_EQ(typed, same);
    EXPECT_EQ(typed.firstDifference(same), "");
    // An item on one side only counts.
    same.add("substrate", "measured");
    EXPECT_EQ(typed.firstDifference(same), "substrate");
    EXPECT_EQ(exactText(0.1f), "0.1");
    EXPECT_EQ(exactText(12.345678f), "12.345678");
}

}  // namespace
}  // namespace tinctor::ui::job_and_work
