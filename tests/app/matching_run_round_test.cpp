// The matching run end to end with the main window on the demo material: "ok 1" hands three
// dyes to the main window's next activation with the material of the result file; two picks
// and "ok 8" make the main window open the metamerism-index list over them; the automatic
// search's "VRL 3" with "12" gets page 1's dye names, the matching run closes itself and the
// automatic search runs over those names.
#include <memory>

#include "engine/dyes/dye_database.h"
#include "engine/records/list_files.h"
#include "engine/search/matching_run.h"
#include "search/auto_search.h"
#include "search/matching_run.h"
#include "search/mi_list.h"
#include "search/registration.h"
#include "tests/engine/records/file_bytes.h"
#include "tests/mainwindow/workflow_fixture.h"
#include "tests/search/matching_run_fixture.h"

namespace tinctor::mainwindow::test {
namespace {

using engine::shared;

class MatchingRunRound : public RecipeWorkflow {
protected:
    void SetUp() override {
        RecipeWorkflow::SetUp();
        if (IsSkipped()) return;
        search::registerSearchWindows();
        engine::matchRunWindow().reset();
        platform::setClock(&clock);
        shared().StandardReflectance = standardCurve();
        float result = 0;
        ASSERT_TRUE(engine::SameTargetLog(engine::WriteRecord, shared().StandardReflectance, result));
        for (int k = 0; k < 3; ++k) records[k] = recordOf(standardDyes()[static_cast<std::size_t>(k)].name);
    }
    void TearDown() override {
        platform::setClock(nullptr);
        search::searchWindows().reset();
        engine::matchRunWindow().reset();
        RecipeWorkflow::TearDown();
    }
    static int16_t recordOf(const std::string& name) {
        int32_t record = 0;
        int16_t material = 1;
        engine::DyeHeaderFile(engine::FindByName, record, name, material);
        return static_cast<int16_t>(record);
    }
    search::VRL333& openFromMain() {
        testing::click(&w->Command1[21]);
        search::VRL333* run = search::searchWindows().matchingRun.get();
        EXPECT_NE(run, nullptr);
        EXPECT_TRUE(run->isVisible());
        EXPECT_EQ(shared().SearchOpenedByMain, 1);
        return *run;
    }
    std::string candidateRecord(int r) {
        const auto bytes = testing::readBytes(engine::textListPath(99));
        if (bytes.size() < static_cast<std::size_t>(r) * 40) return {};
        return platform::trimmed(std::string(bytes.begin() + (r - 1) * 40, bytes.begin() + r * 40));
    }
    testing::StepClock clock;
    int16_t records[3] = {};
};

TEST_F(MatchingRunRound, OkOneWritesTheThreeDyesWithTheMaterialOfTheResults) {
    ASSERT_GT(records[2], 0);
    testing::writeMatchResults({{records[0], records[1], records[2], 0.001f, 0}}, 1);
    search::VRL333& run = openFromMain();
    // The stored result is shown; then material 2 is clicked: the dyes still come from 1.
    testing::click(&run.Label1[1]);
    EXPECT_EQ(run.Own.material, 2);
    EXPECT_EQ(shared().CurrentMaterial, 1) << "a look in the run chooses nothing outside it";
    testing::click(run.Picture1[0]);
    clock.seconds += 1.5;
    run.Timer1_Timer();  // a second later "ok 1" is enabled for the pick
    testing::click(&run.Command1[3]);
    EXPECT_FALSE(run.isVisible());
    EXPECT_EQ(shared().CurveShape[0], 12345);
    w->noteActivated();
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(textOf(w->Text1[6 + k]), standardDyes()[static_cast<std::size_t>(k - 1)].name) << k;
        EXPECT_EQ(textOf(w->Label19[k - 1]), "1") << k;
    }
    EXPECT_EQ(shared().CurveShape[0], 0);
    EXPECT_FALSE(w->isMinimized());
}

TEST_F(MatchingRunRound, TwoPicksAndOkEightOpenTheMetamerismListOverThem) {
    testing::writeMatchResults({{records[0], records[1], records[2], 0.001f, 0}, {records[0], records[2], records[1], 0.002f, 1}}, 1);
    search::VRL333& run = openFromMain();
    testing::click(run.Picture1[0]);
    testing::click(run.Picture1[1]);
    clock.seconds += 1.5;
    run.Timer1_Timer();
    ASSERT_TRUE(run.Command1[2].isEnabled());
    testing::click(&run.Command1[2]);
    EXPECT_FALSE(run.isVisible());
    EXPECT_EQ(shared().PickedCombinationCount, 2);
    auto row = [](int16_t a, int16_t b, int16_t c) {
        char text[32];
        std::snprintf(text, sizeof text, "01%04d%04d%04d", a, b, c);
        return std::string(text);
    };
    EXPECT_EQ(candidateRecord(1), row(records[0], records[1], records[2]));
    EXPECT_EQ(candidateRecord(2), row(records[0], records[2], records[1]));
    w->noteActivated();
    search::MIVRL* list = search::searchWindows().miList.get();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(shared().PickedCombinationCount, 0);
    // The list shows the two picks as rows 1 and 2, computed, and nothing in row 3.
    EXPECT_EQ(textOf(list->Label6[34]), "2");
    for (int r = 1; r <= 2; ++r) {
        EXPECT_FALSE(textOf(list->Label1[9 * (r - 1)]).empty()) << r;
        EXPECT_FALSE(textOf(list->Label12[r - 1]).empty()) << r;
    }
    EXPECT_TRUE(textOf(list->Label1[18]).empty());
    EXPECT_TRUE(textOf(list->Label12[2]).empty());
}

TEST_F(MatchingRunRound, TheAutomaticSearchsVrl3GetsTheNamesAndRunsOverThem) {
    testing::writeMatchResults({{records[0], records[1], records[2], 0.001f, 0}}, 1);
    // Without pumped events the window's timer ticks only when this test says so.
    engine::searchControl().PumpEvents = {};
    testing::click(&w->Command1[1]);
    QApplication::processEvents();  // the window system's activations of the shown windows
    search::TO25* automatic = search::searchWindows().autoSearch.get();
    ASSERT_NE(automatic, nullptr);
    testing::click(&automatic->Label8[2]);  // "12"
    EXPECT_EQ(shared().SearchDyeRequest[1], 12);
    testing::click(&automatic->Command1[9]);
    search::VRL333* run = search::searchWindows().matchingRun.get();
    ASSERT_NE(run, nullptr);
    // Page 1 is shown at once (the standard was matched before) and leaves its names.
    EXPECT_EQ(run->CloseWhenIdle, 1);
    EXPECT_EQ(shared().SearchDyeNames[0], standardDyes()[0].name);
    EXPECT_EQ(shared().SearchDyeNames[2], standardDyes()[2].name);
    EXPECT_TRUE(run->isVisible());
    clock.seconds += 1.2;
    run->Timer1_Timer();
    EXPECT_FALSE(run->isVisible());
    EXPECT_EQ(shared().MatchRunFromSearch, 0);
    // The automatic search, active again, takes the three names and runs AUTO over them.
    automatic->noteActivated();
    EXPECT_EQ(shared().SearchDyeRequest[1], 0);
    EXPECT_EQ(shared().SelectionDyeRecords[0], 3);
    EXPECT_EQ(textOf(automatic->Label1[2]), "3");
    EXPECT_NE(textOf(automatic->Label1[3]), "");
    testing::click(&automatic->Command1[0]);
}

}  // namespace
}  // namespace tinctor::mainwindow::test
