// What was dyed is history: a recipe handed over a dyed job becomes the recipe to dye next. The
// dyed codes and amounts of the job stay in their rows (the grid, and the round SAVE files, byte
// for byte as the file holds them); a dye that was not dyed takes a row of its own with no dyed
// amount. And only a confirm hands over: a dye table row clicked, the main window brought
// forward, changes nothing of the job.
#include <QApplication>

#include "conversion/recipe_workbench.h"
#include "engine/jobs/job_archive.h"
#include "engine/jobs/job_records.h"
#include "engine/state/working_state.h"
#include "huecircle/description_window.h"
#include "search/dye_table.h"
#include "search/matching_run.h"
#include "ui/refusal.h"
#include "tests/app/readme_walk_fixture.h"
#include "tests/support/temp_root.h"

namespace tinctor::app::readme {
namespace {

struct Dyed {
    std::string code;
    float amount = 0;
};

class DyedRecipeHistory : public ReadmeWalk {
protected:
    // The first match, dyed and adjusted: what the grid says was dyed.
    std::vector<Dyed> dyedJob() {
        firstMatch();
        std::vector<Dyed> dyed;
        for (int r = 1; r <= 9; ++r) {
            const std::string code = textOf(main->Text1[6 + r]);
            if (code.empty()) continue;
            dyed.push_back({code, static_cast<float>(numberOf(main->Text1[15 + r]))});
        }
        EXPECT_EQ(dyed.size(), 3u);
        return dyed;
    }
    // The grid's rows as they stand: code and the dyed amount's text.
    std::vector<std::pair<std::string, std::string>> gridRows() {
        std::vector<std::pair<std::string, std::string>> rows;
        for (int r = 1; r <= 9; ++r) rows.emplace_back(textOf(main->Text1[6 + r]), textOf(main->Text1[15 + r]));
        return rows;
    }
    // The last round of this month's round file, as its bytes decode.
    engine::CorrectionRoundRecord lastRound() {
        const fs::path file = engine::roundFilePath(engine::archiveBook(), main->ArchiveMonthId);
        const std::vector<uint8_t> bytes = testing::readBytes(file);
        EXPECT_GE(bytes.size(), engine::CorrectionRoundRecord::Size) << file;
        if (bytes.size() < engine::CorrectionRoundRecord::Size) return {};
        const std::size_t last = bytes.size() / engine::CorrectionRoundRecord::Size - 1;
        return engine::CorrectionRoundRecord::decode(
            platform::ConstBytes(bytes.data() + last * engine::CorrectionRoundRecord::Size, engine::CorrectionRoundRecord::Size));
    }
    void expectRoundHolds(const std::vector<Dyed>& dyed, const std::string& when) {
        const engine::CorrectionRoundRecord round = lastRound();
        for (std::size_t d = 0; d < dyed.size(); ++d) {
            const int r = static_cast<int>(d) + 1;
            EXPECT_EQ(round.DyeCodes[r], dyed[d].code) << when << ", dyed row " << r;
            EXPECT_EQ(round.Amounts[r], dyed[d].amount) << when << ", dyed row " << r;  // the same bits
        }
    }
};

// "Convert", Navy R for Blue BR in column B, "Calculate", OK: row 3 still reads Blue BR with its
// dyed amount, Navy R stands in row 4 with none, and the round SAVE files says what was dyed.
TEST_F(DyedRecipeHistory, AWorkbenchRecipeOverADyedJobIsTheRecipeToDyeNext) {
    const std::vector<Dyed> dyed = dyedJob();
    ASSERT_EQ(dyed.size(), 3u);
    const auto before = gridRows();
    auto* bench = dynamic_cast<conversion::SWAP9*>(clickOpens(captioned(main, "Convert")));
    ASSERT_TRUE(bench);
    type(&bench->Text1[20], "Navy R");  // column B, row 3
    testing::click(&bench->Command1[6]);  // Calculate
    testing::click(&bench->Command1[1]);  // OK
    settleMain();
    ASSERT_FALSE(bench->isVisible()) << "the workbench handed its recipe over";

    const auto after = gridRows();
    for (int r = 0; r < 3; ++r) EXPECT_EQ(after[r], before[r]) << "dyed row " << r + 1;
    EXPECT_EQ(after[3].first, "Navy R") << "a dye not dyed takes its own row";
    EXPECT_EQ(after[3].second, "") << "with no dyed amount";
    EXPECT_GT(numberOf(main->Label8[35 + 4]), 0.0) << "Navy R's amount is the recipe to dye next";
    EXPECT_EQ(textOf(main->Label8[35 + 3]), "") << "Blue BR is not in the recipe to dye next";

    testing::click(captioned(main, "SAVE", Where::Left));
    expectRoundHolds(dyed, "saved after the workbench");
}

// The dye table opened over the dyed job, its own "Clear", three other dyes picked, "OK": the dyed
// rows stay as dyed, the picks take rows 4 to 6 with no dyed amount, and SAVE files what was dyed.
TEST_F(DyedRecipeHistory, DyeTablePicksOverADyedJobAreTheDyesToDyeNext) {
    const std::vector<Dyed> dyed = dyedJob();
    ASSERT_EQ(dyed.size(), 3u);
    const auto before = gridRows();
    auto* table = dynamic_cast<search::TO25B*>(clickOpens(captioned(main, "Dyes", Where::Top)));
    ASSERT_TRUE(table);
    testing::click(button(table, "Clear"));
    const char* picks[3] = {"Navy R", "Black B", "Yellow 3R"};
    for (const char* dye : picks) testing::click(captioned(table, dye, Where::Left));
    testing::click(button(table, "OK"));
    settleMain();
    ASSERT_FALSE(table->isVisible());

    const auto after = gridRows();
    for (int r = 0; r < 3; ++r) EXPECT_EQ(after[r], before[r]) << "dyed row " << r + 1;
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(after[3 + k].first, picks[k]) << "a pick takes a row of its own";
        EXPECT_EQ(numberOf(main->Text1[19 + k]), 0.0) << picks[k] << " was not dyed";
    }
    testing::click(captioned(main, "SAVE", Where::Left));
    expectRoundHolds(dyed, "saved after the dye table");
    const engine::CorrectionRoundRecord round = lastRound();
    for (int r = 4; r <= 6; ++r) EXPECT_EQ(round.Amounts[r], 0.0f) << "row " << r << " was not dyed";
}

// "CCN (3)" over the dyed job: the run, its second result (dyes not all dyed) picked, "ok 1": the
// dyed rows stay with their dyed amounts, a dye of the result that was not dyed takes a row of
// its own with none, and the round SAVE files says what was dyed.
TEST_F(DyedRecipeHistory, AMatchingRunsResultOverADyedJobIsTheRecipeToDyeNext) {
    const std::vector<Dyed> dyed = dyedJob();
    ASSERT_EQ(dyed.size(), 3u);
    const auto before = gridRows();
    auto* run = dynamic_cast<search::VRL333*>(clickOpens(captioned(main, "CCN (3)", Where::Left)));
    ASSERT_TRUE(run);
    testing::click(captioned(run, "VRL"));
    testing::click(run->Picture1[1]);
    QWidget* ok = captioned(run, "ok 1");
    ASSERT_TRUE(ok);
    for (int k = 0; k < 400 && !ok->isEnabled(); ++k) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    testing::click(ok);
    settleMain();
    ASSERT_FALSE(run->isVisible());

    const auto after = gridRows();
    for (int r = 0; r < 3; ++r) EXPECT_EQ(after[r], before[r]) << "dyed row " << r + 1;
    int added = 0;
    for (int r = 3; r < 9; ++r)
        if (!after[r].first.empty()) {
            ++added;
            EXPECT_EQ(after[r].second, "") << after[r].first << " was not dyed";
        }
    EXPECT_GE(added, 1) << "the result's dye that was not dyed takes its own row";
    testing::click(captioned(main, "SAVE", Where::Left));
    expectRoundHolds(dyed, "saved after the matching run");
}

// The dye table over the dyed job: a move of its dyes out of their material would make the main
// window work the job out again without them. It is refused with the sign on "COPY"; the dyes
// stay, and the job keeps every figure.
TEST_F(DyedRecipeHistory, TheDyeTableMovesNoDyeOfTheJobOnDisplay) {
    const std::vector<Dyed> dyed = dyedJob();
    ASSERT_EQ(dyed.size(), 3u);
    const auto before = gridRows();
    std::vector<std::string> corrected;
    for (int r = 1; r <= 3; ++r) corrected.push_back(textOf(main->Label8[35 + r]));
    auto* table = dynamic_cast<search::TO25B*>(clickOpens(captioned(main, "Dyes", Where::Top)));
    ASSERT_TRUE(table);
    auto rowOf = [&](const char* dye) {
        for (int row = 0; row < 40; ++row)
            if (textOf(table->Label4[row]) == dye) return row;
        return -1;
    };
    const int first = rowOf("Golden Yellow GR"), last = rowOf("Red 3B");
    ASSERT_GE(first, 0);
    ASSERT_GT(last, first);
    testing::click(&table->Label6[18]);  // 連續
    testing::click(&table->Label3[first]);
    testing::click(&table->Label3[last]);
    testing::click(&table->Label6[13]);  // COPY
    testing::click(&table->Label5[1]);   // material 2
    testing::click(&table->Label6[0]);   // 清除
    testing::click(&table->Label6[17]);  // DEL
    testing::click(&table->Command1[4]);
    EXPECT_TRUE(ui::showsRefusalLook(table->Command1[4])) << "the move is refused with the sign";
    EXPECT_EQ(rowOf("Golden Yellow GR"), first) << "the job's dyes stay in material 1";
    EXPECT_EQ(rowOf("Red 3B"), last);
    testing::click(button(table, "END"));
    settleMain();
    EXPECT_EQ(gridRows(), before);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(textOf(main->Label8[35 + r]), corrected[size_t(r - 1)]) << "the recipe to dye next, row " << r;
}

// The description window over the dyed job: a dyed amount typed over in its own column, OK
// (which files the job): what was dyed is changed only in the main window's dyed column or the
// correction window's used rows, so the round filed keeps what was dyed.
TEST_F(DyedRecipeHistory, TheDescriptionWindowChangesNoDyedAmount) {
    const std::vector<Dyed> dyed = dyedJob();
    ASSERT_EQ(dyed.size(), 3u);
    auto* d = dynamic_cast<huecircle::DCH3131*>(clickOpens(captioned(main, "Adjust", Where::Left)));
    ASSERT_TRUE(d);
    ASSERT_EQ(numberOf(d->Text1[9]), numberOf(main->Text1[16])) << "its dyed column holds what was dyed";
    type(&d->Text1[9], "1.5");
    testing::click(button(d, "OK"));
    settleMain();
    ASSERT_FALSE(d->isVisible());
    expectRoundHolds(dyed, "filed by the description window's OK");
}

// A row of the dye table clicked, then the main window brought forward with no control of the
// table clicked: the job stays as it was; END of the table leaves it so.
TEST_F(DyedRecipeHistory, ADyeTableRowClickedIsNoHandOver) {
    firstMatch(false);
    const auto before = gridRows();
    const std::string price = textOf(main->Label1[55]);
    auto* table = dynamic_cast<search::TO25B*>(clickOpens(captioned(main, "Dyes", Where::Top)));
    ASSERT_TRUE(table);
    QWidget* navy = captioned(table, "Navy R");
    ASSERT_TRUE(navy);
    testing::click(navy);
    settleMain();
    EXPECT_EQ(gridRows(), before) << "a pick is not a hand-over";
    EXPECT_EQ(textOf(main->Label1[55]), price);
    ASSERT_TRUE(table->isVisible());
    testing::click(button(table, "END"));
    settleMain();
    EXPECT_EQ(gridRows(), before) << "END leaves the recipe as it was";
}

}  // namespace
}  // namespace tinctor::app::readme
