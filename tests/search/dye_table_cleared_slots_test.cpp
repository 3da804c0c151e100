// The dye table's "清除" empties its slots: with no pick "確認" hands nothing over, so the
// emptied slots are no work of the table (the job may change under it), and a confirm then
// leaves the opener's recipe rows, their materials included, as they were.
#include "tests/search/dye_table_fixture.h"

namespace tinctor::search::test {
namespace {

using testing::click;

class DyeTableClearedSlots : public DyeTableTest {
protected:
    // The table opened over an opener whose rows hold dyes 1-3 of material 1 (as the main
    // window's recipe rows do when the table is opened from them).
    void openOverThreeRows() {
        for (int r = 1; r <= 4; ++r) putDye(1, r, "Dye " + std::to_string(r));
        auto& s = engine::shared();
        for (int k = 0; k <= Slots; ++k) s.SelectionDyeRecords[k] = 0;
        for (int k = 1; k <= 3; ++k) {
            s.SelectionDyeRecords[k] = static_cast<int16_t>(k);
            s.DyeMaterials[k] = 1;
        }
        for (int k = 4; k <= 9; ++k) s.DyeMaterials[k] = 0;
        open();
        ASSERT_EQ(w->pickCount(), 3);
        ASSERT_FALSE(w->holdsUnfiledWork()) << "opened with what the opener holds";
    }
};

TEST_F(DyeTableClearedSlots, EmptiedSlotsAreNoWorkAndAPickAfterThemIs) {
    openOverThreeRows();
    click(&w->Command1[2]);
    ASSERT_EQ(w->pickCount(), 0);
    EXPECT_FALSE(w->holdsUnfiledWork()) << w->workToFile().firstDifference(w->workOnFile());
    pick(4);
    EXPECT_TRUE(w->holdsUnfiledWork()) << "a pick is what the confirm would hand over";
    click(&w->Command1[2]);
    EXPECT_FALSE(w->holdsUnfiledWork());
}

TEST_F(DyeTableClearedSlots, AConfirmWithNoPickLeavesTheOpenersRowsAndTheirMaterials) {
    openOverThreeRows();
    click(&w->Command1[2]);
    click(&w->Command1[1]);
    auto& s = engine::shared();
    EXPECT_EQ(s.SelectionDyeRecords[0], 0) << "no pick handed over";
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(s.DyeMaterials[k], 1) << "row " << k << " keeps its material";
}

}  // namespace
}  // namespace tinctor::search::test
