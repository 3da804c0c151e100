// The main window opens the concept pages window by its "MOD" button and by its label 20(0):
// the program registers it, so neither shows the refusal colour, and the main window is left
// as it was.
#include <gtest/gtest.h>

#include "app/program.h"
#include "concept/concept_window.h"
#include "concept/registration.h"
#include "mainwindow/main_window.h"
#include "tests/support/program_windows.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "ui/palette.h"
#include "ui/windows.h"

namespace tinctor::app {
namespace {

class ConceptWindowOpening : public testing::ProgramWindowTest {
protected:
    void TearDown() override {
        concepts::releaseConceptWindow();
        ui::windows().reset();
    }
};

TEST_F(ConceptWindowOpening, TheMainWindowsButtonAndLabelOpenIt) {
    Program program;
    ASSERT_TRUE(startProgram(program));
    testing::click(&program.title->Label1[0]);
    ASSERT_TRUE(program.main);
    mainwindow::MPPPM& main = *program.main;
    for (QWidget* opener : {static_cast<QWidget*>(&main.Command1[26]), static_cast<QWidget*>(&main.Label20[0])}) {
        const QColor before = ui::backColour(opener);
        testing::click(opener);
        concepts::MODZQ* w = concepts::conceptWindow();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(ui::backColour(opener), before);
        EXPECT_NE(ui::backColour(opener), ui::qb(ui::RefusalColour));
        EXPECT_FALSE(main.isMinimized());
        testing::click(&w->Command1[0]);
        EXPECT_FALSE(w->isVisible());
    }
    EXPECT_TRUE(ui::windows().refusals.empty()) << ui::windows().refusals.front();
}

}  // namespace
}  // namespace tinctor::app
