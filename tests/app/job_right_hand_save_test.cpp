// The right-hand SAVE, which writes a reloaded job back in its place, can be reached as the
// README says: the 690 nm cell of the dyed-sample row widens the window so that the panel lies
// inside it, and the SAVE made ready by its label writes the job back.
#include <fstream>
#include <string>

#include "tests/app/readme_walk_fixture.h"
#include "ui/refusal.h"

namespace tinctor::app::readme {
namespace {

class JobRightHandSave : public ReadmeWalk {};

bool insideWindow(const QWidget* window, const QWidget* control) {
    const QRect inWindow(control->mapTo(window, QPoint(0, 0)), control->size());
    return window->rect().contains(inWindow);
}

TEST_F(JobRightHandSave, The690nmCellOfTheDyedSampleRowShowsTheRightHandPanel) {
    std::ifstream readme(testing::sourceDataDir().parent_path() / "README.md");
    std::string words, word;
    while (readme >> word) words += word + " ";  // line breaks and indents as single spaces
    EXPECT_NE(words.find("a click on the 690 nm cell of the dyed-sample row"), std::string::npos)
        << "the README says how the right-hand panel is reached";

    firstMatch();
    testing::click(captioned(main, "SAVE", Where::Left));
    QWidget* row = captioned(main, "BR-001");
    ASSERT_TRUE(row);
    testing::click(row);
    QWidget* writeBack = &main->Command1[9];
    EXPECT_FALSE(insideWindow(main, writeBack)) << "the panel lies right of the window as it opens";
    testing::click(&main->Label20[29]);  // the 690 nm cell of the dyed-sample row
    QApplication::processEvents();
    EXPECT_TRUE(insideWindow(main, writeBack)) << "the right-hand SAVE is inside the widened window";
    EXPECT_TRUE(insideWindow(main, &main->Label1[8]));
    testing::click(&main->Label1[8]);  // "FFFF": the write-back made ready
    ASSERT_TRUE(writeBack->isEnabled());
    testing::click(writeBack);
    EXPECT_FALSE(ui::showsRefusalLook(*writeBack)) << "the reloaded job is written back";
}

}  // namespace
}  // namespace tinctor::app::readme
