// "Ok 1" of the automatic combination search hands each dye to the main window with the
// material it was found in: a code set whose fields name material 3, picked while material 1
// is the current one, reaches the main window's rows, and the job saved from them, as the
// material-1 dyes the search solved (and material 3 for a name that material 1 does not hold).
#include <gtest/gtest.h>

#include "engine/dyes/dye_code_sets.h"
#include "engine/jobs/job_archive.h"
#include "engine/records/list_files.h"
#include "engine/state/working_state.h"
#include "search/auto_search.h"
#include "tests/app/program_on_fixture_dyes.h"
#include "tests/engine/recipes/recipe_fixture.h"

namespace tinctor::app {
namespace {

std::string textOf(const QWidget& w) { return ui::caption(&w).toStdString(); }

class AutoSearchPickMaterialsTest : public ProgramOnFixtureDyes {
protected:
    static std::string dye(int record) { return engine::test::fixtureDyes()[static_cast<std::size_t>(record - 1)].name; }
};

TEST_F(AutoSearchPickMaterialsTest, Ok1FromACodeSetOfAnotherMaterialCarriesTheMaterialsFound) {
    // One code set: the standard's two dyes and a dye that only material 3 holds, all marked 3.
    auto& buffer = engine::listFiles().DyeCodeSetBuffer;
    buffer = engine::DyeCodeSetRecord{};
    buffer.Fields[1] = engine::codeSetField(dye(2), 3);
    buffer.Fields[2] = engine::codeSetField(dye(5), 3);
    buffer.Fields[3] = engine::codeSetField("Only In Three", 3);
    int32_t record = 1;
    ASSERT_TRUE(engine::DyeCodeSetFile(engine::WriteRecord, record));

    ASSERT_NO_FATAL_FAILURE(startOverAStandardOfDyes1And4());
    auto& s = engine::shared();
    program.main->Text1[0].setText("K-56");
    testing::click(&program.main->Command1[1]);  // the search ranks the code set at once
    search::TO25* automatic = search::searchWindows().autoSearch.get();
    ASSERT_TRUE(automatic && automatic->isVisible());
    ASSERT_EQ(automatic->RankedSetCount, 1);
    // A later page of another set must not change what the pick hands over.
    testing::click(automatic->Picture1[0]);
    ASSERT_EQ(automatic->PickCount, 1);
    for (int r = 1; r <= 9; ++r) s.DyeMaterials[r] = 7;
    automatic->LastTick = -10;
    automatic->Timer1_Timer();
    testing::click(&automatic->Command1[10]);  // "Ok 1"
    EXPECT_FALSE(automatic->isVisible());
    const int16_t expected[] = {1, 1, 3, 0, 0, 0, 0, 0, 0};
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(s.DyeMaterials[r], expected[r - 1]) << r;

    program.main->noteActivated();  // takes the dyes and predicts the recipe
    EXPECT_EQ(textOf(program.main->Text1[7]), dye(2));
    EXPECT_EQ(textOf(program.main->Text1[8]), dye(5));
    EXPECT_EQ(textOf(program.main->Text1[9]), "Only In Three");
    EXPECT_EQ(textOf(program.main->Label19[0]), "1");
    EXPECT_EQ(textOf(program.main->Label19[1]), "1");
    EXPECT_EQ(textOf(program.main->Label19[2]), "3");
    EXPECT_EQ(textOf(program.main->Label19[3]), "-");

    // The job saved from the grid keeps them.
    ASSERT_TRUE(program.main->saveyun());
    int32_t jobs = 0;
    const std::string month = program.main->ArchiveMonthId;
    ASSERT_TRUE(engine::JobArchiveFile(engine::CountRecords, jobs, month));
    ASSERT_GE(jobs, 1);
    engine::jobArchive().JobBuffer = engine::JobRecord{};
    ASSERT_TRUE(engine::JobArchiveFile(engine::ReadRecord, jobs, month));
    const engine::JobRecord& job = engine::jobArchive().JobBuffer;
    EXPECT_EQ(job.DyeCodes[1], dye(2));
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(job.DyeMaterials[r], expected[r - 1]) << r;
}

}  // namespace
}  // namespace tinctor::app
