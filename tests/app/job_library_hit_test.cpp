// A colour-library hit loaded into the main window as a trial dyeing of the job: its amounts as
// the archive keeps them (not rounded on the way), evaluated at once as VRL evaluates the same
// job, so that VRL with nothing changed shows the same figures. In the list of hits a measured
// dyed sample that is not filed stays: a hit row and "Library" are refused over it.
#include "library/colour_library_window.h"
#include "library/registration.h"
#include "mainwindow/main_window.h"
#include "tests/app/readme_walk_fixture.h"
#include "ui/refusal.h"

namespace tinctor::app::readme {
namespace {

class JobLibraryHit : public ReadmeWalk {
protected:
    void settle() {
        for (int k = 0; k < 20; ++k) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
    }
    // The first match saved as BR-001 (its dyed recipe noted), today's standard measured, a
    // library built and searched, BR-001 picked and OK: the main window lists the
    // hits and loads the first as a trial dyeing.
    void hitsListed(bool dyedLibrary) {
        firstMatch();
        for (int r = 1; r <= 3; ++r) dyedAmounts.push_back(textOf(main->Text1[15 + r]));
        testing::click(captioned(main, "SAVE", Where::Left));
        measureInMain("standard.txt", "Standard");
        ASSERT_TRUE(clickOpens(captioned(main, "Library", Where::Left)));
        library::CCSAAA* library = library::libraryWindow();
        // The library of dyed samples (the one it opens in): the hit is BR-001's trial dyeing,
        // another curve than the standard, so that the absorption multiplier against the dyed
        // sample and the one against the standard differ. In the library of standards the hit
        // is BR-001's standard.
        if (!dyedLibrary) testing::click(captioned(library, "Standard"));
        ASSERT_TRUE(pickLibraryHit(library, "BR-001"));
        ASSERT_FALSE(library->isVisible());
        settle();
        ASSERT_EQ(main->LibraryListMode, 1);
        ASSERT_EQ(textOf(main->Text1[7]), "Golden Yellow GR");
    }
    // The figures the evaluation of the job shows: the corrected recipe and its additions.
    std::vector<std::string> figures() {
        std::vector<std::string> out;
        for (int r = 1; r <= 3; ++r) {
            out.push_back(textOf(main->Text1[15 + r]));
            out.push_back(textOf(main->Label8[35 + r]));
            out.push_back(textOf(main->Label8[r - 1]));
        }
        return out;
    }
    std::vector<std::string> dyedAmounts;
};

TEST_F(JobLibraryHit, AHitKeepsItsAmountsAndIsEvaluatedAsVrlEvaluatesIt) {
    hitsListed(true);
    ASSERT_EQ(dyedAmounts, (std::vector<std::string>{"1.19986", "0.34994", "0.08002"}));
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(textOf(main->Text1[15 + r]), dyedAmounts[static_cast<std::size_t>(r - 1)]) << "row " << r;
    const std::vector<std::string> atTheHit = figures();
    EXPECT_NE(atTheHit[1], "") << "the hit is corrected at once";
    testing::click(button(main, "VRL"));
    settle();
    EXPECT_EQ(figures(), atTheHit) << "VRL with nothing changed gives the hit's own figures";
}

TEST_F(JobLibraryHit, AMeasuredDyedSampleInTheListOfHitsIsNotReplacedOrEmptied) {
    hitsListed(false);  // the hit's dyed sample is BR-001's standard: the trial dyeing differs
    measureInMain("trial_dyeing.txt", "Dyed");
    std::vector<std::string> measured;
    for (int p = 0; p < 31; ++p) measured.push_back(textOf(main->Label20[p]));
    ASSERT_TRUE(main->holdsUnfiledWork()) << "a measurement not filed";

    QWidget* second = &main->Label6[0];  // the hit's row
    ASSERT_NE(textOf(*second), "");
    testing::click(second);
    settle();
    std::vector<std::string> shown;
    for (int p = 0; p < 31; ++p) shown.push_back(textOf(main->Label20[p]));
    EXPECT_EQ(shown, measured) << "a hit row replaced the measured dyed sample";
    EXPECT_TRUE(ui::showsRefusalLook(*second));

    QWidget* libraryButton = captioned(main, "Library", Where::Left);
    ASSERT_TRUE(libraryButton);
    testing::click(libraryButton);
    settle();
    shown.clear();
    for (int p = 0; p < 31; ++p) shown.push_back(textOf(main->Label20[p]));
    EXPECT_EQ(shown, measured) << "\"Library\" emptied the measured dyed sample";
    EXPECT_TRUE(ui::showsRefusalLook(*libraryButton));
    EXPECT_FALSE(library::libraryWindow()->isVisible());
}

}  // namespace
}  // namespace tinctor::app::readme
