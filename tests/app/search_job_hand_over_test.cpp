// The recipe-search windows hand their work to the main window only through a confirm, and only
// for the job they were opened for: a pick, a marked range or an armed delete in the dye table,
// a pick in the automatic search or the matching run, then the main window brought forward
// (no control clicked), leave its recipe, its dyes and its windows as they were; END drops the
// picks; a confirm over another job is refused. Walked through the real program on a fresh data
// root, read off the main window's grid.
#include <QPushButton>

#include "search/auto_search.h"
#include "search/dye_table.h"
#include "search/matching_run.h"
#include "search/mi_list.h"
#include "search/registration.h"
#include "tests/app/readme_walk_fixture.h"
#include "ui/busy_state.h"
#include "ui/job_identity.h"
#include "ui/recipe_grid_writer.h"
#include "ui/refusal.h"

namespace tinctor::app::readme {
namespace {

class SearchJobHandOver : public ReadmeWalk {
protected:
    // The main window's recipe as its grid shows it: every row's dye, amount, addition and
    // corrected recipe.
    static std::vector<std::string> recipe() {
        std::vector<std::string> out;
        ui::RecipeGridWriter* grid = ui::recipeGrid();
        if (!grid) return out;
        for (int r = 1; r <= 9; ++r)
            for (ui::GridCell cell : {ui::GridCell::DyeCode, ui::GridCell::Concentration, ui::GridCell::Addition,
                                      ui::GridCell::CorrectedRecipe})
                out.push_back(grid->cellText(r, cell));
        return out;
    }
    // The main window brought forward, as a click on its frame does: its activation takes what
    // a confirm handed over, and nothing else.
    void bringMainForward() {
        main->activateWindow();
        for (int k = 0; k < 40; ++k) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
    }
    static bool miListShown() {
        const auto& list = search::searchWindows().miList;
        return list && list->isVisible();
    }
    // The dye table from the "Dyes" header at the top left of the recipe grid.
    search::TO25B* openDyeTable() {
        return dynamic_cast<search::TO25B*>(clickOpens(captioned(main, "Dyes", Where::Top)));
    }
    // A label of the dye table's maintenance row (not a button of the same words).
    static QWidget* tableLabel(search::TO25B* table, const char* caption) {
        std::vector<QWidget*> labels;
        for (QWidget* w : allCaptioned(table, QString::fromUtf8(caption)))
            if (!w->inherits("QPushButton")) labels.push_back(w);
        EXPECT_EQ(labels.size(), 1u) << "labels reading \"" << caption << "\"";
        return labels.size() == 1 ? labels.front() : nullptr;
    }
    static std::vector<std::string> pickedSlots(const search::TO25B* table) {
        std::vector<std::string> out;
        for (int k = 0; k < search::Slots; ++k) out.push_back(textOf(table->Label2[k]));
        while (!out.empty() && out.back().empty()) out.pop_back();
        return out;
    }
    // The README's first match, filed as BR-001 and loaded again from the job list.
    void reloadedFirstMatch() {
        firstMatch();
        press(captioned(main, "SAVE", Where::Left));
        press(captioned(main, "BR-001"));
        QApplication::processEvents();
    }
};

// A click on Navy R's row, then the main window brought forward: the reloaded job keeps its
// dyes and amounts; END leaves them as they were.
TEST_F(SearchJobHandOver, ADyeTablePickReachesTheMainWindowOnlyThroughOk) {
    reloadedFirstMatch();
    const std::vector<std::string> before = recipe();
    ASSERT_EQ(before.at(0), "Golden Yellow GR");
    ASSERT_FALSE(before.at(1).empty()) << "the job's amount of row 1";
    search::TO25B* table = openDyeTable();
    ASSERT_TRUE(table);
    EXPECT_EQ(pickedSlots(table), (std::vector<std::string>{"Golden Yellow GR", "Red 3B", "Blue BR"}));
    press(captioned(table, "Navy R", Where::Left));
    EXPECT_EQ(pickedSlots(table).size(), 4u) << "Navy R picked into slot 4";
    bringMainForward();
    EXPECT_EQ(recipe(), before) << "a pick is no hand-over";
    ASSERT_TRUE(table->isVisible());
    press(button(table, "END"));
    EXPECT_FALSE(table->isVisible());
    bringMainForward();
    EXPECT_EQ(recipe(), before) << "END leaves the recipe as it was";

    // "OK" hands the picks over.
    table = openDyeTable();
    ASSERT_TRUE(table);
    press(captioned(table, "Navy R", Where::Left));
    press(button(table, "OK"));
    EXPECT_FALSE(table->isVisible());
    bringMainForward();
    EXPECT_EQ(recipe().at(4 * 3), "Navy R") << "row 4 after OK";
}

// "Range" then two rows marks them and picks nothing; a row click with only "DEL" armed deletes
// nothing and picks nothing, and shows the refusal on the row's number. OK hands over no dye.
TEST_F(SearchJobHandOver, MarkingARangeOrArmingDelAlonePicksNothing) {
    toEnglish();
    search::TO25B* table = openDyeTable();
    ASSERT_TRUE(table);
    ASSERT_TRUE(pickedSlots(table).empty()) << "an empty grid: no slot filled";
    press(tableLabel(table, "Range"));
    press(captioned(table, "Red 3B", Where::Left));
    press(captioned(table, "Scarlet 2G", Where::Left));
    EXPECT_TRUE(pickedSlots(table).empty()) << "the range's rows are marked, not picked";
    EXPECT_EQ(textOf(table->Label6[19]), "5");
    EXPECT_EQ(textOf(table->Label6[21]), "6");
    press(tableLabel(table, "Range"));  // off again

    press(tableLabel(table, "DEL"));
    QWidget* navy = captioned(table, "Navy R", Where::Left);
    ASSERT_TRUE(navy);
    press(navy);
    EXPECT_TRUE(pickedSlots(table).empty()) << "an armed delete is no pick";
    int row = -1;
    for (int j = 0; j < search::ListRowsPerPage; ++j)
        if (&table->Label4[j] == navy) row = j;
    ASSERT_GE(row, 0);
    EXPECT_TRUE(ui::showsRefusalLook(table->Label3[row])) << "the row's number shows the refusal";
    EXPECT_TRUE(shows(table, "Navy R")) << "nothing deleted";
    press(tableLabel(table, "DEL"));
    press(button(table, "OK"));
    bringMainForward();
    for (std::size_t k = 0; k < recipe().size(); k += 4) EXPECT_EQ(recipe().at(k), "") << "row " << k / 4 + 1;
}

// Picks made for job 1: once the main window shows another job, the table's OK hands nothing
// over (or the main window's Clear is refused while the table holds them).
TEST_F(SearchJobHandOver, DyeTablePicksDoNotReachAnotherJob) {
    reloadedFirstMatch();
    search::TO25B* table = openDyeTable();
    ASSERT_TRUE(table);
    press(captioned(table, "Navy R", Where::Left));
    EXPECT_TRUE(table->holdsUnfiledWork()) << "the pick is the table's work";
    const uint64_t job1 = ui::jobOnDisplay();
    QWidget* clear = captioned(main, "Clear", Where::Top);
    ASSERT_TRUE(clear);
    main->activateWindow();
    press(clear);
    QApplication::processEvents();
    if (ui::showsRefusalLook(*clear)) {
        EXPECT_EQ(ui::jobOnDisplay(), job1) << "Clear refused while the table holds the job";
        return;
    }
    // Clear went through: the job on display is another.
    EXPECT_NE(ui::jobOnDisplay(), job1) << "the main window's Clear puts another job on display";
    const std::vector<std::string> cleared = recipe();
    press(button(table, "OK"));
    EXPECT_TRUE(ui::showsRefusalLook(table->Command1[1])) << "OK over another job is refused";
    EXPECT_TRUE(table->isVisible());
    bringMainForward();
    EXPECT_EQ(recipe(), cleared) << "nothing of job 1 reaches the emptied main window";
}

// The reorder ("save", the "Insert" label, a row, the "Insert" button) renumbers the material's
// dyes: the reloaded job on display keeps its dyes and amounts.
TEST_F(SearchJobHandOver, TheDyeTablesReorderLeavesTheJobOnDisplay) {
    reloadedFirstMatch();
    const std::vector<std::string> before = recipe();
    search::TO25B* table = openDyeTable();
    ASSERT_TRUE(table);
    ASSERT_EQ(pickedSlots(table).size(), 3u) << "the job's three dyes stand in the slots";
    press(tableLabel(table, "save"));
    press(tableLabel(table, "Insert"));
    press(captioned(table, "Lemon Yellow 4G", Where::Left));
    QWidget* insert = button(table, "Insert");
    ASSERT_TRUE(insert && insert->isEnabled());
    press(insert);
    ASSERT_TRUE(waitFor([table] { return !table->isVisible(); }, 20)) << "the reorder closes the table";
    bringMainForward();
    EXPECT_EQ(recipe(), before) << "the job's dyes keep their names and amounts";
}

// A pick in the matching run, then the main window brought forward: no metamerism-index list
// opens (only "ok 8" hands picks on), and END drops the pick.
TEST_F(SearchJobHandOver, AMatchingRunPickOpensNoMiListWithoutOk8) {
    search::VRL333* run = matchingRunOnTheStandard();
    ASSERT_TRUE(run);
    const std::vector<std::string> before = recipe();
    press(run->Picture1[0]);
    EXPECT_TRUE(run->holdsUnfiledWork());
    bringMainForward();
    EXPECT_FALSE(miListShown()) << "a pick is no hand-over";
    EXPECT_EQ(recipe(), before);
    run->activateWindow();
    press(captioned(run, "END"));
    EXPECT_FALSE(run->isVisible());
    bringMainForward();
    EXPECT_FALSE(miListShown()) << "END hands nothing on";
    EXPECT_EQ(recipe(), before);
}

// A pick in the automatic search, then the main window brought forward: the grid keeps its dyes
// and no list opens; "Ok 1" then hands the picked set's dyes over.
TEST_F(SearchJobHandOver, AnAutomaticSearchPickIsNoHandOverUntilOk1) {
    toEnglish();
    measureInMain("standard.txt", "Standard");
    ASSERT_NO_FATAL_FAILURE(storeTheDyesAsASet());

    auto* autoSearch = dynamic_cast<search::TO25*>(clickOpens(captioned(main, "Auto", Where::Left)));
    ASSERT_TRUE(autoSearch);
    const std::vector<std::string> before = recipe();
    press(autoSearch->Picture1[0]);
    ASSERT_TRUE(waitFor([&] { return textOf(autoSearch->Label1[14]) == "1"; }, 10)) << "one pick";
    bringMainForward();
    EXPECT_EQ(recipe(), before) << "a pick is no hand-over";
    EXPECT_FALSE(miListShown());
    autoSearch->activateWindow();
    QWidget* ok1 = captioned(autoSearch, "Ok 1");
    ASSERT_TRUE(waitFor([ok1] { return ok1 && ok1->isEnabled(); }, 10));
    press(ok1);
    bringMainForward();
    EXPECT_EQ(recipe().at(0), "Golden Yellow GR") << "Ok 1 hands the pick's dyes over";
}

// "Ok 1" pressed while the window's loop runs (a ranking or a page: its busy state held here) is
// not dropped: the loop is asked to stop and the confirm hands the pick over when it has ended.
TEST_F(SearchJobHandOver, AnOk1PressedWhileTheSearchRunsHandsOverWhenTheSearchEnds) {
    toEnglish();
    measureInMain("standard.txt", "Standard");
    ASSERT_NO_FATAL_FAILURE(storeTheDyesAsASet());
    auto* autoSearch = dynamic_cast<search::TO25*>(clickOpens(captioned(main, "Auto", Where::Left)));
    ASSERT_TRUE(autoSearch);
    press(autoSearch->Picture1[0]);
    ASSERT_TRUE(waitFor([&] { return textOf(autoSearch->Label1[14]) == "1"; }, 10)) << "one pick";
    QWidget* ok1 = captioned(autoSearch, "Ok 1");
    ASSERT_TRUE(waitFor([ok1] { return ok1 && ok1->isEnabled(); }, 10));
    const std::vector<std::string> before = recipe();
    {
        const ui::BusyScope running(autoSearch->busyState());
        press(ok1);
        EXPECT_TRUE(autoSearch->isVisible()) << "the confirm waits for the run";
        EXPECT_EQ(autoSearch->StopRequested, 1) << "the run is asked to stop";
        EXPECT_EQ(recipe(), before);
    }
    EXPECT_FALSE(autoSearch->isVisible()) << "the confirm went through when the run ended";
    bringMainForward();
    EXPECT_EQ(recipe().at(0), "Golden Yellow GR") << "Ok 1 hands the pick's dyes over";
}

// The metamerism-index list with a line recorded and not filed: its End is refused so that it
// shows (END is magenta at rest: the refusal inverts it), and the title bar names the line.
TEST_F(SearchJobHandOver, TheMiListsRefusedEndShowsAndItsTitleNamesTheLine) {
    search::VRL333* run = matchingRunOnTheStandard();
    ASSERT_TRUE(run);
    press(run->Picture1[0]);
    press(run->Picture1[1]);
    QWidget* ok8 = captioned(run, "ok 8");
    ASSERT_TRUE(waitFor([ok8] { return ok8 && ok8->isEnabled(); }, 10));
    press(ok8);
    main->activateWindow();
    ASSERT_TRUE(waitFor(miListShown, 30)) << "ok 8 opens the list";
    search::MIVRL* list = search::searchWindows().miList.get();
    type(rightOf(list, captioned(list, "Colour no.", Where::Top)), "BR-009");
    press(&list->Label3[0]);
    press(&list->Label10[0]);
    QWidget* end = captioned(list, "End");
    ASSERT_TRUE(end);
    EXPECT_FALSE(ui::showsRefusalLook(*end));
    press(end);
    EXPECT_TRUE(list->isVisible()) << "a recorded line keeps the list";
    EXPECT_TRUE(ui::showsRefusalLook(*end)) << "the refusal shows on the magenta End";
    EXPECT_NE(list->windowTitle().indexOf(QStringLiteral("line 1")), -1) << list->windowTitle().toStdString();
}

}  // namespace
}  // namespace tinctor::app::readme
