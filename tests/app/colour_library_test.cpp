// The colour library in the program: the main window's colour library button opens it (no
// longer refused), it searches at once with the main window's standard, product and material,
// and after confirm the main window's next activation lists the hits in its job list.
#include <gtest/gtest.h>

#include "app/program.h"
#include "library/colour_library_window.h"
#include "library/registration.h"
#include "mainwindow/pickers.h"
#include "platform/clock.h"
#include "tests/engine/library/library_fixture.h"
#include "tests/support/program_windows.h"
#include "tests/support/qt_app.h"
#include "ui/palette.h"
#include "ui/windows.h"

namespace tinctor::app {
namespace {

class ColourLibraryInProgram : public testing::LibraryFixture {
protected:
    void SetUp() override {
        testing::startProgramWindows();
        LibraryFixture::SetUp();
    }
    void TearDown() override {
        library::releaseLibraryWindow();
        ui::windows().reset();
        mainwindow::pickers().reset();
    }
};

TEST_F(ColourLibraryInProgram, ConfirmedHitsAreListedByTheMainWindow) {
    const int year = platform::clock().now().year;
    const std::string month = std::to_string(year).substr(2) + "03";
    addJob("A", month, job("K-NEAR", "Cotton Red", "Wool", "x1", 30, 31.24f));
    addJob("A", month, job("K-FAR", "Cotton Red", "Wool", "x3", 30, 80));
    int16_t stop = 0;
    ASSERT_EQ(engine::buildColourLibrary(2, 100, year, {}, stop).entries, 2);

    Program program;
    ASSERT_TRUE(startProgram(program));
    testing::click(&program.title->Label1[0]);
    ASSERT_TRUE(program.main);
    auto& main = *program.main;
    colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
    colour::colorimetry().CurrentObserver = colour::Observer10;
    ASSERT_TRUE(colour::loadWeightingTables());
    for (int p = 0; p < 31; ++p) main.Label17[p].setCaption(QStringLiteral("31.24"));
    main.Text1[4].setText(QStringLiteral("Cotton Red"));
    main.Text1[5].setText(QStringLiteral("Wool"));

    testing::click(&main.Command1[2]);
    EXPECT_NE(main.Command1[2].backColour(), ui::qb(ui::RefusalColour));
    library::CCSAAA* w = library::libraryWindow();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(ui::caption(&w->Label1[7]).toStdString(), "1");  // K-NEAR only, within 6

    testing::click(&w->Command1[8]);
    EXPECT_FALSE(w->isVisible());
    main.noteActivated();
    EXPECT_EQ(engine::shared().LibraryPicked, 0);  // taken
    EXPECT_EQ(ui::caption(&main.Label6[0]).toStdString(), "K-NEAR");
    EXPECT_EQ(ui::caption(&main.Label7[0]).toStdString(), "0.00");
}

}  // namespace
}  // namespace tinctor::app
