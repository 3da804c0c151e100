// The dye selection table shows the material clicked in it for itself only: END after a look at
// another material leaves the material in force as it found it, and "確認" hands the ticked dyes
// over with the material they were listed in, each handed row naming it.
#include "tests/dyedata/selection_fixture.h"

namespace tinctor::dyedata::test {
namespace {

using testing::click;

class DyeSelectionMaterial : public SelectionTest {};

TEST_F(DyeSelectionMaterial, EndAfterALookAtAnotherMaterialLeavesTheMaterialInForce) {
    putSimple(1, 1, 5);
    putSimple(3, 1, 20);
    putSimple(3, 2, 22);
    auto& s = engine::shared();
    s.CurrentMaterial = 1;
    open();
    click(&w->Label4[2]);  // material 3
    EXPECT_NE(textOf(w->Label2[1]).find("Dye 2"), std::string::npos) << "the table lists material 3";
    EXPECT_EQ(s.CurrentMaterial, 1) << "between its steps the table leaves the material in force alone";
    click(&w->Command1[0]);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(s.CurrentMaterial, 1);
}

TEST_F(DyeSelectionMaterial, ConfirmHandsTheTickedDyesOverWithTheirMaterial) {
    putSimple(1, 1, 5);
    putSimple(3, 1, 20);
    putSimple(3, 2, 22);
    auto& s = engine::shared();
    s.CurrentMaterial = 1;
    for (int k = 1; k <= 24; ++k) s.DyeMaterials[k] = 1;
    s.CandidateDyeHues[0] = 777;
    open();
    click(&w->Label4[2]);  // material 3
    click(&w->Label1[0]);
    click(&w->Label1[1]);
    click(&w->Command1[1]);
    EXPECT_FALSE(w->isVisible());
    ASSERT_EQ(s.SelectionDyeRecords[0], 2);
    EXPECT_EQ(s.DyeMaterials[1], 3);
    EXPECT_EQ(s.DyeMaterials[2], 3);
    EXPECT_EQ(s.DyeMaterials[3], 1) << "a row not handed keeps its material";
    EXPECT_EQ(s.CurrentMaterial, 3) << "the taking window reads the dyes from their material";
}

}  // namespace
}  // namespace tinctor::dyedata::test
