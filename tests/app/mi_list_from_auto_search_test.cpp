// The road from the automatic combination search to the metamerism-index list in the
// program: three candidates picked after an AUTO run and "Ok 8"; the main window's next
// activation opens the list, which shows and computes the three candidates as rows 1-3.
#include <gtest/gtest.h>

#include "colour/colorimetry.h"
#include "engine/jobs/job_archive.h"
#include "engine/records/list_files.h"
#include "engine/records/text_record_file.h"
#include "platform/bounded.h"
#include "ui/recipe_grid_writer.h"
#include "engine/state/working_state.h"
#include "search/auto_search.h"
#include "search/dye_table.h"
#include "search/mi_list.h"
#include "tests/app/program_on_fixture_dyes.h"
#include "tests/engine/recipes/recipe_fixture.h"

namespace tinctor::app {
namespace {

std::string textOf(const QWidget& w) { return ui::caption(&w).toStdString(); }

class MiListFromAutoSearchTest : public ProgramOnFixtureDyes {};

TEST_F(MiListFromAutoSearchTest, ThreePicksAndOk8OpenTheListWithThreeComputedRows) {
    ASSERT_NO_FATAL_FAILURE(startOverAStandardOfDyes1And4());
    auto& s = engine::shared();
    // The job header the list copies from the main window.
    program.main->Text1[0].setText("K-55");
    program.main->Text1[4].setText("Knit");
    program.main->Text1[5].setText("Cotton");
    program.main->Text1[6].setText("Lot 7");
    testing::click(&program.main->Command1[1]);  // the automatic combination search
    search::TO25* automatic = search::searchWindows().autoSearch.get();
    ASSERT_TRUE(automatic && automatic->isVisible());

    // Four dyes picked in the dye table, combined two at a time under the limit 99.
    testing::click(&automatic->Label4[11]);
    testing::click(&automatic->Label6[1]);
    testing::click(&automatic->Label2[1]);
    testing::click(&automatic->Command1[4]);
    if (search::TO25B* table = search::searchWindows().dyeTable.get()) table->Unload();
    for (int k = 0; k <= 24; ++k) s.SelectionDyeRecords[k] = 0;
    const int16_t picks[] = {1, 2, 5, 3};
    for (int k = 0; k < 4; ++k) s.SelectionDyeRecords[k + 1] = picks[k];
    s.SelectionDyeRecords[0] = 4;
    automatic->noteActivated();
    for (int i = 0; i < 3; ++i) testing::click(automatic->Picture1[static_cast<std::size_t>(i)]);
    ASSERT_EQ(automatic->PickCount, 3);
    EXPECT_EQ(s.PickedCombinationCount, 0) << "the picks are the search's own until Ok 8";
    automatic->LastTick = -10;  // the once-a-second tick that enables the Ok buttons is due
    automatic->Timer1_Timer();
    testing::click(&automatic->Command1[11]);  // "Ok 8"
    for (const auto& r : ui::windows().refusals) ADD_FAILURE() << r;
    EXPECT_TRUE(automatic->Command1[11].isEnabled());
    EXPECT_FALSE(automatic->isVisible());

    // The main window's next activation opens the list at once.
    program.main->noteActivated();
    search::MIVRL* list = search::searchWindows().miList.get();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(s.PickedCombinationCount, 0);
    EXPECT_EQ(s.SearchOpenedByMain, 1);
    EXPECT_EQ(list->RowsLoaded, 1);
    EXPECT_EQ(textOf(list->Label6[34]), "3");
    for (int r = 1; r <= 3; ++r) {
        EXPECT_FALSE(textOf(list->Label1[9 * (r - 1)]).empty()) << r;
        EXPECT_FALSE(textOf(list->Label1[9 * (r - 1) + 1]).empty()) << r;
        EXPECT_FALSE(textOf(list->Label12[r - 1]).empty()) << r;
        EXPECT_FALSE(textOf(list->Label13[r - 1]).empty()) << r;
    }
    EXPECT_TRUE(textOf(list->Label1[27]).empty());
    EXPECT_TRUE(textOf(list->Label12[3]).empty());
    EXPECT_EQ(colour::colorimetry().CurrentIlluminant, colour::IlluminantD65);
    const char* header[] = {"K-55", "Knit", "Cotton", "Lot 7", "K-55"};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(list->Text1[k].text().toStdString(), header[k]) << k;
    EXPECT_THROW(ui::recipeGrid()->headerText(3), platform::IndexError);

    // "列印" saves the line and shows the program's recipe sheet.
    testing::click(&list->Label3[1]);
    testing::click(&list->Label10[0]);
    testing::click(&list->Command1[3]);
    EXPECT_NE(ui::openForm("LIST9"), nullptr);
    EXPECT_EQ(s.PickedCombinationCount, -777);
    int32_t jobs = 0;
    ASSERT_TRUE(engine::JobArchiveFile(engine::CountRecords, jobs, engine::jobArchive().JobBuffer.Stamp.substr(2, 4)));
    EXPECT_EQ(jobs, 1);
    EXPECT_EQ(engine::jobArchive().JobBuffer.ColourNumber, "K-55");
    if (ui::Form* sheet = ui::openForm("LIST9")) sheet->Unload();

    // "Enb" sets the main window back and clears the hand-over.
    testing::click(&list->Command1[0]);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(s.SearchOpenedByMain, 0);
}

}  // namespace
}  // namespace tinctor::app
