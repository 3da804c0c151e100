// A tool window computes only from what it was handed at its opening: once the main window's
// grid moved (a dyed amount typed there, another round of the job put on it), the window's
// controls still give the figures of its own job, and its confirm is refused. Walked through
// the real program over the README's first match.
#include <QApplication>
#include <string>
#include <vector>

#include "correction/correction_window.h"
#include "tests/app/grid_moved_fixture.h"

namespace tinctor::app::readme {
namespace own_job_windows {

class OwnJobWindows : public GridMovedWalk {
protected:
    // The dyed first match with two rounds on file: the first as dyed, the second after a
    // correction confirmed on it (its corrected recipe another). The job is loaded again from
    // its row, the first round on display.
    void twoRoundsOnFile() {
        ASSERT_NO_FATAL_FAILURE(dyedJobReloaded());
        correction::KSSKSS* k = openCorrection();
        ASSERT_TRUE(k);
        for (int i = 0; i < 5; ++i) testing::click(&k->Command1[1]);  // "+" on row 1, five steps
        testing::click(&k->Command1[23]);                               // its confirm
        settleMain();
        ASSERT_FALSE(k->isVisible());
        testing::click(&main->Command1[GridMainSave]);  // the second round
        settleMain();
        press(jobRow("BR-001"));
        settleMain();
        ASSERT_NE(textOf(main->Label1[64]), "") << "a second round on file";
        testing::click(&main->Label18[0]);
        settleMain();
    }
    // The correction window's corrected amounts of rows 1-3 and the figures beside them.
    static std::vector<std::string> correctionFigures(const correction::KSSKSS& k) {
        std::vector<std::string> out;
        for (int r = 1; r <= 3; ++r) out.push_back(textOf(k.Label16[r - 1]));
        for (int i : {76, 78, 80, 82, 84}) out.push_back(textOf(k.Label2[i]));
        return out;
    }
};

// The correction window opened on the first round; the second round then put on the main
// window. Its "+" gives the figures the same "+" gave on its own round, not the second's.
TEST_F(OwnJobWindows, TheCorrectionWindowOnAnEarlierRoundComputesFromThatRound) {
    ASSERT_NO_FATAL_FAILURE(twoRoundsOnFile());
    const std::vector<std::string> roundOne = gridCells();
    correction::KSSKSS* k = openCorrection();
    ASSERT_TRUE(k);
    testing::click(&k->Command1[1]);
    const std::vector<std::string> onItsRound = correctionFigures(*k);
    testing::click(&k->Command1[22]);  // CLS: no work, so the main window may go on
    ASSERT_FALSE(k->holdsUnfiledWork());

    testing::click(&main->Label18[1]);  // the second round
    settleMain();
    const std::vector<std::string> roundTwo = gridCells();
    ASSERT_NE(roundTwo, roundOne) << "the second round's grid reads otherwise";
    k->activateWindow();
    QApplication::processEvents();
    testing::click(&k->Command1[1]);
    EXPECT_EQ(correctionFigures(*k), onItsRound) << "the \"+\" computes from the window's own round";
    testing::click(&k->Command1[23]);
    settleMain();
    EXPECT_TRUE(k->isVisible());
    EXPECT_TRUE(magenta(&k->Command1[23]));
    EXPECT_EQ(gridCells(), roundTwo) << "nothing of the first round reached the second";
}

}  // namespace own_job_windows
}  // namespace tinctor::app::readme
