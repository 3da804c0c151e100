// The colour library's OK as the main window takes it, walked through the real windows with the
// standard measured through the stand-in measuring program: with hits the job list lists them
// with their differences and the first is loaded as a trial dyeing; with none the job on the
// screen, its measured standard included, stays as it was.
#include "library/colour_library_window.h"
#include "library/registration.h"
#include "mainwindow/main_window.h"
#include "platform/format_pattern.h"
#include "tests/app/readme_walk_fixture.h"

namespace tinctor::app::readme {
namespace {

class LibraryHandBack : public ReadmeWalk {
protected:
    // Lets the events after a closing window through; with `activate` the window system also
    // makes the main window the active one (the hand-back must not wait for that).
    void settleMain(bool activate) {
        if (activate) main->activateWindow();
        for (int k = 0; k < 20; ++k) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
    }
    // The job on the screen as the user reads it: every standard and dyed-sample point, the
    // header boxes and the recipe grid.
    std::vector<std::string> jobOnScreen() const {
        std::vector<std::string> shown;
        for (int p = 0; p < 31; ++p) shown.push_back(textOf(main->Label17[p]));
        for (int p = 0; p < 31; ++p) shown.push_back(textOf(main->Label20[p]));
        for (int i = 0; i <= 25; ++i) shown.push_back(textOf(main->Text1[i]));
        return shown;
    }
    // The first match saved as BR-001, today's standard measured again into the empty window,
    // and the library opened on it.
    library::CCSAAA* libraryOnTodaysStandard(bool secondJob = false) {
        firstMatch();
        testing::click(captioned(main, "SAVE", Where::Left));  // the job's SAVE, not the write-back
        if (secondJob) {
            // BR-002: today's standard with the same dyes predicted, saved without a dyeing.
            measureInMain("standard.txt", "Standard");
            const auto boxes = dyeBoxes();
            for (int r = 0; r < 3; ++r) type(boxes.at(static_cast<std::size_t>(r)), FirstMatchDyes[r]);
            testing::click(button(main, "VRL"));
            type(boxUnder("Total kg"), "10");
            type(boxUnder("Colour no."), "BR-002");
            testing::click(captioned(main, "SAVE", Where::Left));
        }
        measureInMain("standard.txt", "Standard");
        QWidget* opened = clickOpens(captioned(main, "Library", Where::Left));
        return opened ? library::libraryWindow() : nullptr;
    }
};

TEST_F(LibraryHandBack, OkWithHitsListsThemWithTheirDifferencesAndLoadsTheFirst) {
    library::CCSAAA* library = libraryOnTodaysStandard(true);
    ASSERT_TRUE(library);
    const std::string standardShown = textOf(main->Label17[10]);
    testing::click(captioned(library, "Standard"));
    ASSERT_TRUE(pickLibraryHit(library, "BR-001"));
    ASSERT_FALSE(library->isVisible());
    settleMain(false);

    // The job list is the hit list: two hits, numbered, with their colour numbers and the
    // difference 0.00 (both standards are today's).
    EXPECT_EQ(main->LibraryListMode, 1);
    EXPECT_EQ(textOf(main->Label1[0]), "2");
    std::set<std::string> listed;
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(textOf(main->Label26[r]), std::to_string(r + 1));
        EXPECT_EQ(textOf(main->Label7[r]), "0.00") << "row " << r;
        listed.insert(textOf(main->Label6[r]));
    }
    EXPECT_EQ(listed, (std::set<std::string>{"BR-001", "BR-002"}));
    for (int r = 2; r < 24; ++r) EXPECT_EQ(textOf(main->Label6[r]), "") << "row " << r;
    // The hit is loaded as a trial dyeing of this job: its standard as the dyed sample under
    // the standard searched with, its dyes in the grid, adjust mode chosen.
    EXPECT_EQ(textOf(main->Label17[10]), standardShown);
    EXPECT_EQ(textOf(main->Label20[10]), standardShown);
    EXPECT_EQ(textOf(main->Text1[7]), "Golden Yellow GR");
    EXPECT_EQ(textOf(main->Text1[8]), "Red 3B");
    EXPECT_EQ(textOf(main->Text1[9]), "Blue BR");
    QWidget* adjust = captioned(main, "Adjust", Where::Top);
    ASSERT_TRUE(adjust);
    EXPECT_EQ(ui::backColour(adjust), ui::qb(11)) << "adjust mode chosen";

    // The library again (it opens on the dyed samples, none indexed): OK without a hit leaves
    // the hits for the month's jobs and keeps the job on the screen, its standard included.
    ASSERT_TRUE(clickOpens(captioned(main, "Library", Where::Left)));
    library = library::libraryWindow();
    testing::click(captioned(library, "Search", Where::Right));
    ASSERT_EQ(engine::shared().LibraryPickEntry, 0);
    const auto before = jobOnScreen();
    ASSERT_EQ(before[10], standardShown);
    testing::click(captioned(library, "OK"));
    settleMain(false);
    EXPECT_EQ(main->LibraryListMode, 0);
    EXPECT_EQ(jobOnScreen(), before);
    listed.clear();
    for (int r = 0; r < 2; ++r) listed.insert(textOf(main->Label6[r]));
    EXPECT_EQ(listed, (std::set<std::string>{"BR-001", "BR-002"})) << "the month's jobs";
}

TEST_F(LibraryHandBack, OkWithoutAHitKeepsTheMeasuredStandardAndTheJobList) {
    library::CCSAAA* library = libraryOnTodaysStandard();
    ASSERT_TRUE(library);
    // Dyed mode (the library opens in it) searched at once: no dyed sample is indexed.
    testing::click(captioned(library, "Search", Where::Right));
    ASSERT_EQ(engine::shared().LibraryPickEntry, 0);
    const auto before = jobOnScreen();
    std::vector<std::string> list;
    for (int r = 0; r < 24; ++r) list.push_back(textOf(main->Label6[r]));
    ASSERT_NE(before[10], "") << "a measured standard";
    testing::click(captioned(library, "OK"));
    ASSERT_FALSE(library->isVisible());
    settleMain(true);
    EXPECT_EQ(engine::shared().LibraryPicked, 0) << "the pick was taken";
    EXPECT_EQ(jobOnScreen(), before) << "the measured standard and the job stay";
    for (int r = 0; r < 24; ++r) EXPECT_EQ(textOf(main->Label6[r]), list[static_cast<std::size_t>(r)]) << r;
    EXPECT_EQ(main->LibraryListMode, 0);
    // The standard is still the job's: SAVE files it.
    const auto standard = engine::shared().StandardReflectance;
    EXPECT_EQ(platform::formatPattern(standard[11], "##0.00"), before[10]);
}

}  // namespace
}  // namespace tinctor::app::readme
