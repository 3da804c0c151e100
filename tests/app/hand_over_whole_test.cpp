// A hand-over is whole or refused where the colourist acted, keeps what was dyed, and leaves the
// main window's figures as the main window's own rules work them out; a window that hands
// nothing over changes none of them. Each case walks the program as the colourist does, over the
// README's first match (Golden Yellow GR 1.19986 / Red 3B 0.34994 / Blue BR 0.08002 dyed).
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "conversion/recipe_workbench.h"
#include "correction/correction_window.h"
#include "correction/record_table.h"
#include "correction/record_table_layout.h"
#include "engine/jobs/job_archive.h"
#include "huecircle/description_window.h"
#include "library/colour_library_window.h"
#include "library/registration.h"
#include "search/dye_table.h"
#include "tests/app/hand_over_figures.h"
#include "tests/support/sweep_program_fixture.h"
#include "ui/refusal.h"

namespace tinctor::app::readme {
namespace hand_over_whole {

constexpr int CorrectionButton = 3;

class HandOverWhole : public ProgramSweep {
protected:
    static std::string changes(const std::map<std::string, std::string>& was, const std::map<std::string, std::string>& is) {
        std::string out;
        for (const auto& [name, text] : was) {
            const auto now = is.find(name);
            if (now != is.end() && now->second != text) out += name + " \"" + text + "\" -> \"" + now->second + "\"; ";
        }
        return out;
    }
    std::vector<std::string> gridRows() const {
        std::vector<std::string> out;
        for (int r = 1; r <= 9; ++r)
            out.push_back(textOf(main->Text1[6 + r]) + " | " + textOf(main->Text1[15 + r]) + " | " +
                          textOf(main->Label8[35 + r]));
        return out;
    }
    // "A first match" once more on a cleared main window, its captions English already.
    void firstMatchAgain() {
        ASSERT_NO_FATAL_FAILURE(predictTheFirstMatch());
        type(boxUnder("Colour no."), "BR-001");
        testing::click(captioned(main, "Adjust", Where::Top));
        measureInMain("trial_dyeing.txt", "Dyed");
    }
    // With TINCTOR_SCREENSHOT_DIR set, `window` as it shows now, as <name>.png.
    static void grab(QWidget* window, const char* name) {
        QApplication::processEvents();
        if (const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR")) {
            EXPECT_TRUE(window->grab().save(QString("%1/%2.png").arg(keep).arg(name)));
        }
    }
    correction::KSSKSS* openCorrection() {
        testing::click(&main->Command1[CorrectionButton]);
        correction::KSSKSS* k = correction::correctionWindow();
        EXPECT_TRUE(k->isVisible()) << "the correction window";
        return k;
    }
    // The rows of the last round of the month the job is filed in: code and amount dyed.
    std::vector<std::pair<std::string, float>> lastRound() const {
        const auto file = engine::roundFilePath(engine::archiveBook(), main->ArchiveMonthId);
        const std::vector<uint8_t> bytes = testing::readBytes(file);
        std::vector<std::pair<std::string, float>> rows;
        if (bytes.size() < 433) return rows;
        const std::size_t at = bytes.size() - 433;
        for (std::size_t r = 0; r < 9; ++r) {
            std::string code(reinterpret_cast<const char*>(bytes.data() + at + 92 + 20 * r), 20);
            code.erase(code.find_last_not_of(' ') + 1);
            float amount = 0;
            std::memcpy(&amount, bytes.data() + at + 272 + 4 * r, 4);
            rows.emplace_back(code, amount);
        }
        return rows;
    }
    // The dye names the dye table lists, top to bottom.
    static std::vector<std::string> listedDyes(search::TO25B& table) {
        std::vector<std::string> names;
        for (int row = 0; row < 40; ++row)
            if (!textOf(table.Label4[row]).empty()) names.push_back(textOf(table.Label4[row]));
        return names;
    }
    // The dye table opened from the grid's "Dyes" header, emptied, and `count` dyes picked that
    // are not in the grid.
    search::TO25B* tableWithPicks(int count) {
        auto* table = dynamic_cast<search::TO25B*>(clickOpens(captioned(main, "Dyes", Where::Top)));
        if (!table) return nullptr;
        press(button(table, "Clear"));
        int picked = 0;
        for (const std::string& dye : listedDyes(*table)) {
            if (picked == count) break;
            if (dye == "Golden Yellow GR" || dye == "Red 3B" || dye == "Blue BR") continue;
            press(captioned(table, dye.c_str(), Where::Left));
            ++picked;
        }
        EXPECT_EQ(picked, count) << "dyes to pick";
        return table;
    }
};

// An emptied record table, a curve with a point missing, a table whose correction window has
// closed: 取 is refused on the table, which keeps what it shows, and the job keeps its curves.
TEST_F(HandOverWhole, ARecordTableTakeIsRefusedOnTheTableWhenItCannotBeWhole) {
    firstMatch();
    const auto standardRow = mainScreen();
    correction::KSSKSS* k = openCorrection();
    testing::click(&k->Command1[35]);  // Import: the record table
    correction::CIERRR* t = correction::recordTableWindow();
    ASSERT_TRUE(t->isVisible());

    // One point of the standard missing.
    const std::string at400 = textOf(t->Text1[correction::gridBox(1, 1)]);
    type(&t->Text1[correction::gridBox(1, 5)], "");
    testing::click(&t->Command1[6]);
    EXPECT_TRUE(t->isVisible()) << "a standard with a point missing is not taken";
    EXPECT_TRUE(ui::showsRefusalLook(t->Command1[6]));

    // CLS: the whole table empty.
    testing::click(&t->Command1[5]);
    ASSERT_EQ(textOf(t->Text1[correction::gridBox(1, 1)]), "");
    testing::click(&t->Command1[6]);
    EXPECT_TRUE(t->isVisible()) << "an emptied table is not taken";
    EXPECT_TRUE(ui::showsRefusalLook(t->Command1[6]));
    grab(t, "record_table_take_refused");

    // The table ended; the correction window's OK hands nothing that empties the job.
    testing::click(&t->Command1[0]);
    ASSERT_FALSE(t->isVisible());
    testing::click(&k->Command1[23]);
    if (k->isVisible()) testing::click(&k->Command1[0]);
    settleMain();
    const auto after = mainScreen();
    for (int p = 0; p < 31; ++p) {
        const std::string s = "Label17(" + std::to_string(p) + ")", d = "Label20(" + std::to_string(p) + ")";
        EXPECT_EQ(after.at(s), standardRow.at(s)) << "the standard row";
        EXPECT_EQ(after.at(d), standardRow.at(d)) << "the dyed-sample row";
    }
    EXPECT_NE(textOf(main->Label8[36]), "") << "the corrected recipe stays";

    // A table left open after its correction window closed: a typed 10.50 is not handed nowhere.
    k = openCorrection();
    testing::click(&k->Command1[35]);
    ASSERT_TRUE(t->isVisible());
    ASSERT_EQ(textOf(t->Text1[correction::gridBox(1, 1)]), at400);
    testing::click(&k->Command1[0]);  // the correction window's end
    ASSERT_FALSE(k->isVisible());
    ASSERT_TRUE(t->isVisible());
    type(&t->Text1[correction::gridBox(1, 1)], "10.50");
    testing::click(&t->Command1[6]);
    EXPECT_TRUE(t->isVisible()) << "with no correction window to take it, 取 is refused";
    EXPECT_TRUE(ui::showsRefusalLook(t->Command1[6]));
    EXPECT_EQ(textOf(t->Text1[correction::gridBox(1, 1)]), "10.50") << "the table keeps its work";
}

// Row 3's code emptied in the correction window: OK keeps Blue BR as it was dyed, and SAVE
// files it in the round.
TEST_F(HandOverWhole, ARowClearedInTheCorrectionWindowKeepsWhatWasDyed) {
    firstMatch();
    ASSERT_EQ(textOf(main->Text1[9]), "Blue BR");
    ASSERT_EQ(textOf(main->Text1[18]), "0.08002");
    correction::KSSKSS* k = openCorrection();
    type(&k->Text1[2], "");
    ASSERT_EQ(textOf(k->Text1[2]), "");
    testing::click(&k->Command1[23]);
    if (k->isVisible()) testing::click(&k->Command1[23]);
    ASSERT_FALSE(k->isVisible()) << "OK";
    settleMain();
    EXPECT_EQ(textOf(main->Text1[9]), "Blue BR");
    EXPECT_EQ(textOf(main->Text1[18]), "0.08002");
    press(captioned(main, "SAVE", Where::Left));
    const auto round = lastRound();
    ASSERT_EQ(round.size(), 9u);
    EXPECT_EQ(round[2].first, "Blue BR");
    EXPECT_EQ(round[2].second, 0.08002f);
}

// A job whose next recipe dropped Blue BR for Navy R, filed and hit in the colour library: the
// hit loads what was dyed, Blue BR 0.08002 included, and no dyed amount for Navy R.
TEST_F(HandOverWhole, ALibraryHitLoadsTheAmountDyedOfEveryRowWithACode) {
    firstMatch();
    auto* bench = dynamic_cast<conversion::SWAP9*>(clickOpens(captioned(main, "Convert")));
    ASSERT_TRUE(bench);
    type(&bench->Text1[20], "Navy R");
    testing::click(&bench->Command1[6]);
    testing::click(&bench->Command1[1]);
    ASSERT_FALSE(bench->isVisible()) << "the workbench's OK";
    settleMain();
    press(captioned(main, "SAVE", Where::Left));
    measureInMain("standard.txt", "Standard");
    ASSERT_TRUE(clickOpens(captioned(main, "Library", Where::Left)));
    ASSERT_TRUE(pickLibraryHit(library::libraryWindow(), "BR-001"));
    settleMain();
    std::map<std::string, std::string> dyed;
    for (int r = 1; r <= 9; ++r)
        if (!textOf(main->Text1[6 + r]).empty()) dyed[textOf(main->Text1[6 + r])] = textOf(main->Text1[15 + r]);
    EXPECT_EQ(dyed, (std::map<std::string, std::string>{
                        {"Golden Yellow GR", "1.19986"}, {"Red 3B", "0.34994"}, {"Blue BR", "0.08002"}, {"Navy R", ""}}));
}

// The colour description's OK and the workbench panel's ok: the additions, "+%", "100", grams
// and price are the main window's own, and the panel hands over its value, not its display.
TEST_F(HandOverWhole, AfterADescriptionOrPanelHandOverEveryFigureIsWorkedOutAgain) {
    firstMatch();
    auto* d = dynamic_cast<huecircle::DCH3131*>(clickOpens(captioned(main, "Adjust", Where::Left)));
    ASSERT_TRUE(d);
    testing::click(&d->Command1[1]);
    testing::click(&d->Command1[1]);
    press(button(d, "OK"));
    ASSERT_FALSE(d->isVisible());
    // As the OK leaves the grid, before the main window's activation files the job.
    EXPECT_EQ(figures::departuresFromTheRules(*main), "") << "after the description's OK";
    settleMain();

    testing::click(button(main, "Clear"));
    firstMatchAgain();
    auto* bench = dynamic_cast<conversion::SWAP9*>(clickOpens(captioned(main, "Convert")));
    ASSERT_TRUE(bench);
    const double start = numberOf(bench->Label16[0]);
    ASSERT_GT(start, 0);
    testing::click(&bench->Command1[31]);  // row 1 a step (0.1) up
    testing::click(&bench->Command1[4]);   // the panel's ok
    ASSERT_FALSE(bench->isVisible());
    settleMain();
    EXPECT_NEAR(figures::figure(main->Label8[36]), start + 0.1, 3e-6) << "the panel's value, not its four places";
    EXPECT_EQ(figures::departuresFromTheRules(*main), "") << "after the panel's ok";
    // VRL with nothing changed keeps them.
    testing::click(button(main, "VRL"));
    settleMain();
    EXPECT_EQ(figures::departuresFromTheRules(*main), "") << "after VRL";
}

// Ten picks, or seven beside three dyes dyed: the dye table refuses its OK and keeps its picks;
// the main window's grid and its "Dyes" header stay as they were.
TEST_F(HandOverWhole, ARecipeThatDoesNotFitTheNineRowsIsRefusedInTheDyeTable) {
    struct Case {
        bool dyed;
        int picks;
    };
    for (const Case c : {Case{false, 10}, Case{true, 7}}) {
        SCOPED_TRACE(c.dyed ? "seven picks beside three dyes dyed" : "ten picks");
        if (c.dyed) {
            testing::click(button(main, "Clear"));
            firstMatchAgain();
        } else {
            toEnglish();
            predictTheFirstMatch();
        }
        settleMain();
        const auto grid = gridRows();
        search::TO25B* table = tableWithPicks(c.picks);
        ASSERT_TRUE(table);
        ASSERT_EQ(table->pickCount(), c.picks);
        QWidget* ok = button(table, "OK");
        press(ok);
        EXPECT_TRUE(table->isVisible()) << "OK refused";
        EXPECT_TRUE(ok && ui::showsRefusalLook(*ok));
        EXPECT_EQ(table->pickCount(), c.picks) << "the picks kept";
        if (c.dyed) grab(table, "dye_table_ok_refused");
        settleMain();
        EXPECT_EQ(gridRows(), grid);
        EXPECT_FALSE(ui::showsRefusalLook(main->Command1[10])) << "the refusal is shown where the colourist acted";
        // The last pick emptied ("清除" armed, its slot): one fewer fits, and OK hands it over.
        table->activateWindow();  // the colourist back in the table
        QApplication::processEvents();
        testing::click(&table->Label6[0]);
        testing::click(&table->Label2[c.picks - 1]);
        ASSERT_EQ(table->pickCount(), c.picks - 1);
        press(ok);
        EXPECT_FALSE(table->isVisible()) << "nine rows hold it";
        settleMain();
        EXPECT_NE(gridRows(), grid) << "the picks handed over";
        closeOthers(nullptr);
    }
}

// Product and vat number typed on a reloaded job light the middle SAVE, which files them.
TEST_F(HandOverWhole, HeaderTextsTypedOnAReloadedJobAreFiledByTheMiddleSave) {
    toEnglish();
    predictTheFirstMatch();
    type(boxUnder("Colour no."), "BR-001");
    press(captioned(main, "SAVE", Where::Left));
    press(jobRow("BR-001"));
    settleMain();
    ASSERT_FALSE(main->Command1[6].isEnabled()) << "the job as it was filed";
    type(&main->Text1[4], "Knit 40s");  // "Product"
    type(&main->Text1[1], "V-7");  // "Vat no."
    EXPECT_TRUE(main->Command1[6].isEnabled()) << "typed work has a SAVE that files it";
    press(captioned(main, "SAVE", Where::Left));
    EXPECT_FALSE(main->holdsUnfiledWork()) << main->workToFile().firstDifference(main->workOnFile());
    press(button(main, "Clear"));
    press(jobRow("BR-001"));
    settleMain();
    EXPECT_EQ(textOf(main->Text1[4]), "Knit 40s");
    EXPECT_EQ(textOf(main->Text1[1]), "V-7");
}

// The recipe sheet's "List", LIST and End over a reloaded round: the main window's every figure,
// grid and curve row stays as it was.
TEST_F(HandOverWhole, TheRecipeSheetChangesNoFigureOfTheMainWindow) {
    firstMatch();
    press(captioned(main, "SAVE", Where::Left));
    for (const char* state : {"reloaded", "round", "dyed"}) {
        SCOPED_TRACE(state);
        press(jobRow("BR-001"));
        if (std::string(state) != "reloaded") testing::click(&main->Label18[0]);  // its round
        if (std::string(state) == "dyed") measureInMain("trial_dyeing.txt", "Dyed");
        settleMain();
        const auto before = mainScreen();
        auto* sheet = clickOpens(captioned(main, "List"));
        ASSERT_TRUE(sheet);
        testing::click(captioned(sheet, "List"));
        testing::click(captioned(sheet, "LIST"));
        testing::click(captioned(sheet, "End"));
        ASSERT_FALSE(sheet->isVisible());
        settleMain();
        EXPECT_EQ(changes(before, mainScreen()), "");
        press(button(main, "Clear"));
    }
}

}  // namespace hand_over_whole
}  // namespace tinctor::app::readme
