// A click on a hit of the colour library changes only the library window's own display: the
// hit's curve and recipe show there, and nothing reaches another window before the library's
// OK. Walked through the real program: the dyed first match filed, the same standard measured
// again with the same dyes predicted (no dyed sample), the library opened on it and the
// workbench beside it; the library's hit (the filed job's standard, in the library of standards)
// is clicked: the workbench's shots and the main window's rows read as before, and END hands
// nothing over.
#include <QApplication>
#include <string>
#include <vector>

#include "conversion/recipe_workbench.h"
#include "library/colour_library_window.h"
#include "library/registration.h"
#include "tests/app/grid_moved_fixture.h"
#include "ui/picture_box.h"

namespace tinctor::app::readme {
namespace library_hit_own_display {

class LibraryHitOwnDisplay : public GridMovedWalk {
protected:
    // The main window's standard and dyed-sample rows, as shown.
    std::vector<std::string> curveRows() const {
        std::vector<std::string> out;
        for (int p = 0; p < 31; ++p) out.push_back(textOf(main->Label17[p]) + " | " + textOf(main->Label20[p]));
        return out;
    }
};

TEST_F(LibraryHitOwnDisplay, AHitClickChangesNoOtherWindowsFigures) {
    // The first match dyed and filed as BR-001; the standard measured again into the emptied
    // window and the same dyes predicted: a job with no dyed sample.
    firstMatch(true);
    testing::click(&main->Command1[GridMainSave]);
    settleMain();
    ASSERT_NO_FATAL_FAILURE(predictTheFirstMatch());
    settleMain();
    ASSERT_EQ(textOf(main->Label20[10]), "-") << "no dyed sample on the main window";
    ASSERT_TRUE(clickOpens(captioned(main, "Library", Where::Left)));
    library::CCSAAA* lib = library::libraryWindow();
    ASSERT_TRUE(lib->isVisible());
    const std::vector<std::string> rows = curveRows();
    const std::vector<std::string> grid = gridCells();
    // The workbench opened beside the library, its shots drawn (around the dyed sample where
    // there is one).
    auto* bench = dynamic_cast<conversion::SWAP9*>(clickOpens(&main->Command1[GridConvertButton]));
    ASSERT_TRUE(bench);
    const std::vector<ui::PictureBox*> pictures(bench->Picture1.begin(), bench->Picture1.end());
    const auto drawShots = [bench] {
        bench->activateWindow();
        QApplication::processEvents();
        testing::click(&bench->Label1[35]);  // a layer of shots chosen: the shots drawn again
    };
    drawShots();
    const std::vector<std::string> page = readingOf(*bench, pictures);

    lib->activateWindow();
    QApplication::processEvents();
    testing::click(captioned(lib, "Standard"));  // the library of standards
    press(captioned(lib, "Build library"));
    press(captioned(lib, "Search", Where::Right));
    QWidget* hit = captioned(lib, "BR-001");
    ASSERT_TRUE(hit);
    testing::click(hit);
    // The library shows the hit: its curve (the job's standard) in its own row.
    for (int p = 0; p < 31; ++p)
        EXPECT_EQ(textOf(lib->Label15[p]), textOf(main->Label17[p])) << "point " << p << " of the hit's curve";

    // The workbench draws its shots again: with no dyed sample, as before.
    drawShots();
    EXPECT_EQ(firstDifference(page, readingOf(*bench, pictures)), "") << "the hit reached the workbench";
    main->activateWindow();
    settleMain();
    EXPECT_EQ(curveRows(), rows) << "the hit reached the main window";
    EXPECT_EQ(gridCells(), grid);

    // END: nothing handed over.
    lib->activateWindow();
    QApplication::processEvents();
    testing::click(&lib->Command1[0]);
    settleMain();
    EXPECT_FALSE(lib->isVisible());
    EXPECT_EQ(curveRows(), rows);
    EXPECT_EQ(gridCells(), grid);
    drawShots();
    EXPECT_EQ(firstDifference(page, readingOf(*bench, pictures)), "") << "after the library's END";
}

}  // namespace library_hit_own_display
}  // namespace tinctor::app::readme
