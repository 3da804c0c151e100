// A refusal colour in the dye-data editors stays only as long as its cause: the dye editor's
// save refused for a first level without a concentration, and the basis-curve window's block
// SAVE refused with no block flagged, each lose the colour when the cause is gone, before any
// further click on them.
#include "dyedata/basis_curve_window.h"
#include "tests/dyedata/sweep_fixture.h"

namespace tinctor::dyedata::test {
namespace {

using testing::click;

class RefusalCauses : public DyeDataSweep {};

TEST_F(RefusalCauses, TheSaveRefusedForAFirstLevelWithoutConcentrationClearsWhenOneIsTyped) {
    putDye(1, 1, "Blue", {{dipCurve(12, 30), 1}});
    open();
    click(&w->Label8[0]);
    const int header = backOf(w->Label4[0]);
    enterCode();
    type(0, "0");  // no concentration (an emptied box would keep the stored one)
    w->Text1[0].onLostFocus();
    click(&w->Command1[1]);
    ASSERT_EQ(backOf(w->Label4[0]), qbOf(ui::RefusalColour));
    ASSERT_EQ(backOf(w->Label4[3]), qbOf(ui::RefusalColour));
    type(0, "1.5");
    w->Text1[0].onLostFocus();  // the cause is gone: no click on the save needed
    EXPECT_EQ(backOf(w->Label4[0]), header);
    EXPECT_NE(backOf(w->Label4[3]), qbOf(ui::RefusalColour));
}

TEST_F(RefusalCauses, TheBlockSaveRefusedWithNoBlockFlaggedClearsWhenOneIsFlagged) {
    writeBasis();
    YRB31 basis;
    basis.Show();
    click(&basis.Label11[2]);
    basis.Text1[0].onLostFocus();
    ASSERT_TRUE(basis.Command1[1].isEnabled());
    const int own = backOf(basis.Command1[1]);
    click(&basis.Command1[1]);
    ASSERT_EQ(backOf(basis.Command1[1]), qbOf(ui::RefusalColour));
    click(&basis.Label2[28]);  // block 2 flagged
    EXPECT_EQ(backOf(basis.Command1[1]), own);
}

}  // namespace
}  // namespace tinctor::dyedata::test
