// The dye database editor and the dye table on one material: a save clicked in the editor
// while the dye table's reorder lets events through is refused with the refusal colour, and
// afterwards the reorder's new order stands and the dye the editor tried to store is intact
// (its old record, moved with it).
#include <gtest/gtest.h>


#include "app/program.h"
#include "dyedata/dye_editor.h"
#include "dyedata/registration.h"
#include "dyedata/selection_registration.h"
#include "engine/dyes/dye_database.h"
#include "engine/state/working_state.h"
#include "mainwindow/pickers.h"
#include "platform/le_codec.h"
#include "search/dye_table.h"
#include "search/registration.h"
#include "tests/app/dye_and_search_windows_fixture.h"
#include "tests/support/program_windows.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "ui/palette.h"
#include "ui/windows.h"
#include "ui/pump_action.h"

namespace tinctor::app {
namespace {

class DyeFilesBusyTest : public DyeAndSearchWindowsTest {
protected:
    // Dye d of the material: one level whose curve carries d, a price of d.
    static void putDye(int16_t material, int32_t d) {
        auto& h = engine::dyeDatabase().DyeHeaderBuffer;
        h.clear();
        h.name = "Busy " + std::to_string(d);
        h.unitPrice = static_cast<float>(d);
        h.validLevels = 1;
        int32_t record = d;
        int16_t m = material;
        ASSERT_TRUE(engine::DyeHeaderFile(engine::WriteRecord, record, "", m));
        colour::Curve curve;
        for (int i = 1; i <= 31; ++i) curve[i] = 20.0f + static_cast<float>(d);
        float concentration = 1.0f;
        int32_t level = d * 24 + 1;
        ASSERT_TRUE(engine::DyeLevelFile(engine::WriteRecord, level, curve, concentration, m));
    }
    static engine::DyeHeaderRecord headerOf(int16_t material, int32_t d) {
        int32_t record = d;
        int16_t m = material;
        engine::DyeHeaderFile(engine::ReadRecord, record, "", m);
        return engine::dyeDatabase().DyeHeaderBuffer;
    }
    static void clickRecord(search::TO25B& table, int record) {
        for (int i = 0; i < search::ListRowsPerPage; ++i)
            if (ui::caption(&table.Label3[i]).toStdString() == std::to_string(record)) {
                testing::click(&table.Label4[i]);
                return;
            }
        ADD_FAILURE() << "record " << record << " not listed";
    }
};

TEST_F(DyeFilesBusyTest, AnEditorSaveLetThroughByAReorderIsRefusedAndBothStayWhole) {
    Program program;
    ASSERT_TRUE(startProgram(program));
    testing::click(&program.title->Label1[0]);
    constexpr int16_t Material = 3;
    for (int32_t d = 1; d <= 12; ++d) putDye(Material, d);

    testing::click(&program.main->Command1[19]);
    dyedata::zqma1* editor = dyedata::dyeDataWindows().editor.get();
    ASSERT_NE(editor, nullptr);
    testing::click(&editor->Label17[Material - 1]);  // material 3: page 1, dye 1 loaded
    ASSERT_EQ(editor->SelectedDye, 1);
    testing::click(&editor->Label4[13]);  // the access code: "save" enabled
    ASSERT_TRUE(editor->Command1[1].isEnabled());
    editor->Text1[25].setText(QStringLiteral("99.99"));

    testing::click(&editor->Command1[13]);  // the dye table
    search::TO25B* table = search::searchWindows().dyeTable.get();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(engine::shared().CurrentMaterial, Material);
    clickRecord(*table, 7);
    clickRecord(*table, 3);
    testing::click(&table->Label6[6]);  // "save"
    testing::click(&table->Label6[9]);  // "插入"
    clickRecord(*table, 2);
    ASSERT_TRUE(table->Command1[3].isEnabled());
    // The editor's save is clicked from the first pump of the reorder.
    bool clicked = false;
    ui::atNextPump([&] {
        clicked = true;
        testing::click(&editor->Command1[1]);
    });
    testing::click(&table->Command1[3]);
    ASSERT_TRUE(clicked) << "the reorder let no event through";
    EXPECT_EQ(ui::backColour(&editor->Command1[1]), ui::qb(ui::RefusalColour));

    // The reorder's order: 1, 7, 3, 2, 4, ...; dye 1 with its own price and level, not 99.99.
    const int expected[] = {1, 7, 3, 2, 4, 5, 6, 8, 9, 10, 11, 12};
    for (int m = 1; m <= 12; ++m) {
        const engine::DyeHeaderRecord h = headerOf(Material, m);
        EXPECT_EQ(h.name, "Busy " + std::to_string(expected[m - 1])) << m;
        EXPECT_EQ(h.unitPrice, static_cast<float>(expected[m - 1])) << m;
        int32_t level = m * 24 + 1;
        int16_t mat = Material;
        colour::Curve curve;
        float concentration = 0;
        engine::DyeLevelFile(engine::ReadRecord, level, curve, concentration, mat);
        EXPECT_EQ(curve[10], 20.0f + static_cast<float>(expected[m - 1])) << m;
    }
    editor->Unload();
}

}  // namespace
}  // namespace tinctor::app
