// The recipe workbench headless: the hand-over from the main window, clicks and entries as
// the user makes them, what the boxes show and what the main window's grid receives.
#include <QApplication>
#include <QTimer>
#include <map>
#include <memory>

#include "conversion/recipe_workbench.h"
#include "tests/conversion/conversion_fixture.h"
#include "tests/support/entry_box_input.h"
#include "ui/palette.h"
#include "ui/recipe_grid_writer.h"
#include "ui/refusal.h"
#include "ui/timer.h"

namespace tinctor::conversion::test {
namespace {

using engine::shared;
using testing::click;

int rgbOf(const QColor& c) { return int(c.rgb() & 0xffffff); }
int qbOf(int n) { return rgbOf(ui::qb(n)); }
std::string textOf(const QWidget& w) { return ui::caption(&w).toStdString(); }
QColor backOf(const QWidget& w) { return w.palette().color(w.backgroundRole()); }

// What the main window's grid received.
struct GridRecord : ui::RecipeGridWriter {
    std::map<int, std::string> codes, concentrations, additions, corrected;
    int sentBack = 0, restored = 0;
    void setDyeCode(int r, const std::string& t) override { codes[r] = t; }
    void setConcentration(int r, const std::string& t) override { concentrations[r] = t; }
    void setAddition(int r, const std::string& t) override { additions[r] = t; }
    void setCorrectedRecipe(int r, const std::string& t) override { corrected[r] = t; }
    void setReflectanceRows(const Curve&, const Curve&) override {}
    void markRecipeSentBack() override { ++sentBack; }
    void restoreMainWindow() override { ++restored; }
};

struct Handed {
    const char* code;
    float recipe, corrected;
};

class Workbench : public ConversionData {
protected:
    void open(const std::vector<Handed>& rows, int mode, bool testDyes = true, int16_t material = 1) {
        install(testDyes);
        if (IsSkipped()) return;
        auto& s = shared();
        s.CurrentMaterial = material;
        for (int r = 1; r <= 9; ++r) {
            const bool used = r <= int(rows.size());
            s.TransferDyeCodes[r] = used ? rows[size_t(r - 1)].code : "";
            s.TransferRecipe[r] = used ? rows[size_t(r - 1)].recipe : 0.0f;
            s.TransferCorrectedRecipe[r] = used ? rows[size_t(r - 1)].corrected : 0.0f;
        }
        s.ConversionMode = int16_t(mode);
        engine::searchControl().PumpEvents = [] { ui::doEvents(); };
        ui::setRecipeGrid(&grid);
        w = std::make_unique<SWAP9>();
        w->Show();
        w->noteActivated();
    }
    void TearDown() override {
        w.reset();
        ui::setRecipeGrid(nullptr);
        ConversionData::TearDown();
    }
    void type(int index, const std::string& text) {
        testing::typeInto(w->Text1[index], text);
    }
    GridRecord grid;
    std::unique_ptr<SWAP9> w;
};

TEST_F(Workbench, FirstActivationShowsTheRecipeAndSolvesColumnB) {
    open({{"Alpha", 1.0f, 0.0f}, {"Beta", 0.3f, 0.0f}}, 1);
    if (IsSkipped()) return;
    EXPECT_EQ(textOf(w->Text1[0]), "Alpha");
    EXPECT_EQ(textOf(w->Text1[9]), "1.0");
    EXPECT_EQ(textOf(w->Text1[10]), "0.3");
    EXPECT_EQ(textOf(w->Text1[18]), "Alpha");
    // Column B equals column A: its amounts come back as column A's.
    EXPECT_EQ(textOf(w->Text1[31]), "1.00000");
    EXPECT_EQ(textOf(w->Text1[32]), "0.30000");
    EXPECT_EQ(textOf(w->Label1[11]), "0.00");
    EXPECT_EQ(textOf(w->Label7[0]), "400");
    EXPECT_EQ(textOf(w->Label7[30]), "700");
    EXPECT_EQ(w->m.WorkbenchIlluminant, 6);
    // The solve ended under C for the window's own figures; the program's illuminant stays.
    EXPECT_EQ(colour::colorimetry().CurrentIlluminant, colour::IlluminantD65);
    EXPECT_EQ(rgbOf(backOf(*w)), 0x3c3c3c);
    // 8 named test dyes in material 1; material 2 has no file and gets none.
    EXPECT_EQ(textOf(w->Label5[0]), "8");
    EXPECT_EQ(textOf(w->Label5[1]), "");
    EXPECT_FALSE(fs::exists(engine::dyeHeaderPath(2)));
}

TEST_F(Workbench, AnotherDyeInColumnBIsSolvedAndANegativeAmountShowsMagenta) {
    open({{"Alpha", 1.0f, 0.0f}, {"Gamma", 0.0f, 0.0f}}, 1);
    if (IsSkipped()) return;
    type(18, "Alpha2x");
    EXPECT_NEAR(std::stof(textOf(w->Text1[31])), 0.5f, 0.005f);
    type(18, "AlphaGamma");
    type(19, "Gamma");
    // Gamma's row has no column A amount: its column B amount box shows what the solve found.
    const float gamma = std::stof(textOf(w->Text1[32]));
    EXPECT_NEAR(gamma, -1.0f, 0.01f);
    EXPECT_EQ(rgbOf(backOf(w->Text1[32])), qbOf(13));
    EXPECT_EQ(rgbOf(backOf(w->Text1[31])), qbOf(7));
}

TEST_F(Workbench, ConfirmHandsBackByMode) {
    struct Case {
        int mode;
        bool concentration;
    };
    for (const Case c : {Case{1, true}, Case{2, false}, Case{0, true}}) {
        SCOPED_TRACE(c.mode);
        open({{"Alpha", 1.0f, 0.8f}}, c.mode);
        if (IsSkipped()) return;
        grid = GridRecord{};
        if (c.mode == 0) {
            type(9, "1.0");  // the mode-0 hand-over brought no amount
        }
        type(18, "Alpha2x");
        const std::string amount = textOf(w->Text1[31]);
        ASSERT_NE(amount, "");
        click(&w->Command1[1]);
        EXPECT_EQ(grid.codes[1], "Alpha2x");
        EXPECT_EQ(grid.codes[2], "");
        EXPECT_EQ((c.concentration ? grid.concentrations : grid.corrected)[1], amount);
        EXPECT_TRUE((c.concentration ? grid.corrected : grid.concentrations).empty());
        EXPECT_EQ(grid.sentBack, 1);
        EXPECT_EQ(grid.restored, 1);
        EXPECT_EQ(shared().ConversionMode, 0);
        EXPECT_FALSE(w->isLoaded());
        w.reset();
    }
}

TEST_F(Workbench, ConfirmWithoutModeAndAmountIsRefused) {
    open({{"Alpha", 0.0f, 0.0f}}, 0);
    if (IsSkipped()) return;
    EXPECT_EQ(textOf(w->Text1[31]), "");
    click(&w->Command1[1]);
    EXPECT_TRUE(grid.codes.empty());
    EXPECT_EQ(grid.sentBack, 0);
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(rgbOf(backOf(w->Command1[1])), qbOf(ui::RefusalColour));
}

TEST_F(Workbench, PickedDyesGoToTheirRowsAndADuplicateEmptiesTheCell) {
    open({{"Alpha", 1.0f, 0.0f}, {"Beta", 0.3f, 0.0f}}, 1);
    if (IsSkipped()) return;
    ui::Form picker("TO25B", ui::FormLook{});
    ui::registerForm("TO25B", [&]() -> ui::Form* { return &picker; });
    auto& s = shared();
    // Column B: slot 1 Alpha2x (dye 2), slot 2 Alpha (dye 1, column A's code of row 1).
    click(&w->Label1[2]);
    EXPECT_EQ(w->PickerTarget, 2);
    EXPECT_EQ(s.DyeSetNames[1], "Alpha");
    s.SelectionDyeRecords[0] = 2;
    s.SelectionDyeRecords[1] = 2;
    s.SelectionDyeRecords[2] = 1;
    ui::windows().lastActive = &picker;
    w->noteActivated();
    EXPECT_EQ(w->PickerTarget, 0);
    EXPECT_EQ(textOf(w->Text1[18]), "Alpha2x");
    EXPECT_EQ(textOf(w->Text1[19]), "");
    EXPECT_EQ(rgbOf(backOf(w->Text1[19])), qbOf(0));
    // Row 2 has no column B code: it takes no part, its amount box stays empty.
    EXPECT_NE(textOf(w->Text1[31]), "");
    EXPECT_EQ(textOf(w->Text1[32]), "");
    // Column A: slot 1 Alpha again (its own row keeps it), slot 2 Gamma (dye 4).
    click(&w->Label1[0]);
    EXPECT_EQ(w->PickerTarget, 1);
    s.SelectionDyeRecords[1] = 1;
    s.SelectionDyeRecords[2] = 4;
    ui::windows().lastActive = &picker;
    w->noteActivated();
    EXPECT_EQ(textOf(w->Text1[0]), "Alpha");
    EXPECT_EQ(textOf(w->Text1[1]), "Gamma");
}

TEST_F(Workbench, EnterInAColumnBCodeGoesToItsAmount) {
    open({{"Alpha", 1.0f, 0.0f}}, 1);
    if (IsSkipped()) return;
    w->Text1[20].setFocus();
    QApplication::processEvents();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(&w->Text1[20], &enter);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &w->Text1[33]);
}

// A key pressed in box `index` as the keyboard sends it; returns the widgets that took the
// focus, in order (leaving a column B amount box moves the focus on to confirm).
std::vector<QWidget*> press(SWAP9& w, int index, int key, const QString& text = {}) {
    for (int attempt = 0; attempt < 2 && QApplication::focusWidget() != &w.Text1[index]; ++attempt) {
        w.Text1[index].setFocus();  // a box left before may move the focus on once
        QApplication::processEvents();
    }
    std::vector<QWidget*> focused;
    auto watch = QObject::connect(qApp, &QApplication::focusChanged,
                                  [&](QWidget*, QWidget* now) { focused.push_back(now); });
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&w.Text1[index], &event);
    QApplication::processEvents();
    QObject::disconnect(watch);
    return focused;
}

TEST_F(Workbench, EnterAndUpMoveTheFocusAsTheGridRuns) {
    open({{"Alpha", 1.0f, 0.0f}}, 1);
    if (IsSkipped()) return;
    QWidget* confirm = &w->Command1[1];
    struct Case {
        int from, key, to;
        bool thenConfirm;  // a column B amount left: its solve sends the focus to confirm
    } cases[] = {
        {0, Qt::Key_Return, 1, false},  {8, Qt::Key_Return, 9, false},  {17, Qt::Key_Return, 18, false},
        {18, Qt::Key_Return, 31, false}, {26, Qt::Key_Return, 39, false},  // column B code to its amount
        {31, Qt::Key_Return, 32, true},  {39, Qt::Key_Return, 0, true},
        {5, Qt::Key_Up, 4, false},       {32, Qt::Key_Up, 31, true},       // Up: the previous box
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "box " << c.from << " key " << c.key);
        const QString text = c.key == Qt::Key_Return ? QStringLiteral("\r") : QString();
        const std::vector<QWidget*> focused = press(*w, c.from, c.key, text);
        ASSERT_FALSE(focused.empty());
        if (c.thenConfirm)
            EXPECT_EQ(focused.back(), confirm);  // the left box's solve moves the focus on at once
        else
            EXPECT_EQ(focused, std::vector<QWidget*>{&w->Text1[c.to]});
    }
    // Up in the first box goes nowhere.
    EXPECT_TRUE(press(*w, 0, Qt::Key_Up).empty());
    EXPECT_EQ(QApplication::focusWidget(), &w->Text1[0]);
}

TEST_F(Workbench, TypingOverwritesExceptInBox13AndAFocusPutsTheCaretFirst) {
    open({{"Alpha", 1.0f, 0.0f}, {"Beta", 0.3f, 0.0f}, {"Gamma", 0.2f, 0.0f}, {"Alpha2x", 0.1f, 0.0f},
          {"Near540", 0.1f, 0.0f}},
         1);
    if (IsSkipped()) return;
    // Box 13 (row 5's amount) inserts, box 12 (row 4's) overwrites the character after the caret.
    ASSERT_EQ(textOf(w->Text1[12]), "0.1");
    ASSERT_EQ(textOf(w->Text1[13]), "0.1");
    press(*w, 12, Qt::Key_9, QStringLiteral("9"));
    EXPECT_EQ(textOf(w->Text1[12]), "9.1");
    press(*w, 13, Qt::Key_9, QStringLiteral("9"));
    EXPECT_EQ(textOf(w->Text1[13]), "90.1");
    // The focus puts the caret at the start and lifts any length limit.
    w->Text1[10].setMaxLength(2);
    w->Text1[10].setCursorPosition(3);
    w->Text1[10].setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w->Text1[10].cursorPosition(), 0);
    EXPECT_EQ(w->Text1[10].maxLength(), 32767);
}

TEST_F(Workbench, LeavingABoxChecksItAndSolves) {
    open({{"Alpha", 1.0f, 0.0f}, {"Beta", 0.3f, 0.0f}}, 1);
    if (IsSkipped()) return;
    const std::string amountB = textOf(w->Text1[31]);
    // A typed code that names no dye is refused: the box shows the code it showed, in the
    // refusal look; "E" empties the box. Nothing is solved.
    const std::string codeB = textOf(w->Text1[18]);
    for (const std::string& code : {std::string("NoSuchDye"), std::string("ABCDEFGHIJ").append(70, 'K')}) {
        type(18, code);
        EXPECT_EQ(textOf(w->Text1[18]), codeB) << code;
        EXPECT_TRUE(ui::showsRefusalLook(w->Text1[18])) << code;
        EXPECT_EQ(textOf(w->Text1[31]), amountB) << code;
    }
    type(18, "E");
    EXPECT_EQ(textOf(w->Text1[18]), "");
    EXPECT_FALSE(ui::showsRefusalLook(w->Text1[18]));
    EXPECT_EQ(textOf(w->Text1[31]), amountB);
    // Each entry gets its own verdict: a second refused amount shows the refusal afresh.
    type(27, "-3");
    ASSERT_TRUE(ui::showsRefusalLook(w->Text1[27]));
    const std::string weight = textOf(w->Text1[27]);
    type(27, weight);
    EXPECT_FALSE(ui::showsRefusalLook(w->Text1[27]));
    type(27, "99999999999");
    EXPECT_TRUE(ui::showsRefusalLook(w->Text1[27]));
    EXPECT_EQ(textOf(w->Text1[27]), weight);
    // An amount in column B whose row has no code is refused: the box shows what it showed,
    // in the refusal look, and nothing is solved.
    type(20, "");
    const std::string amountRow3 = textOf(w->Text1[33]);
    const std::string amountRow1 = textOf(w->Text1[31]);
    w->Text1[33].setFocus();
    QApplication::processEvents();
    w->Text1[33].setText("0.4");
    w->Command1[5].setFocus();  // leaving the box
    QApplication::processEvents();
    EXPECT_EQ(textOf(w->Text1[33]), amountRow3);
    EXPECT_TRUE(ui::showsRefusalLook(w->Text1[33]));
    EXPECT_EQ(textOf(w->Text1[31]), amountRow1);
    // A known code solves: column B's row 1 refitted with the stronger dye.
    type(18, "Alpha2x");
    EXPECT_NEAR(std::stof(textOf(w->Text1[31])), 0.5f, 0.005f);
}

TEST_F(Workbench, AMaterialOutsideTheWindowsChoiceIsTakenAsTheFirst) {
    open({{"Alpha", 1.0f, 0.0f}}, 1, true, 40);
    if (IsSkipped()) return;
    EXPECT_EQ(w->Own.material, 1);
    EXPECT_EQ(rgbOf(backOf(w->Label4[0])), qbOf(11));
    EXPECT_NEAR(std::stof(textOf(w->Text1[31])), 1.0f, 0.001f);
}

TEST_F(Workbench, AnotherMaterialClearsBothColumnsWithoutASolve) {
    open({{"Alpha", 1.0f, 0.0f}}, 1);
    if (IsSkipped()) return;
    const std::string strength = textOf(w->Label1[29]);
    click(&w->Label2[0]);  // a substitute list for row 1
    ASSERT_NE(textOf(w->Label15[0]), "");
    click(&w->Label4[0]);  // the current material again: nothing cleared
    EXPECT_EQ(textOf(w->Text1[0]), "Alpha");
    click(&w->Label4[4]);
    EXPECT_EQ(w->Own.material, 5);
    for (int i : {0, 9, 18, 31}) EXPECT_EQ(textOf(w->Text1[i]), "") << i;
    for (int p : {0, 1, 47}) {
        EXPECT_EQ(textOf(w->Label15[p]), "") << p;
        EXPECT_EQ(textOf(w->Label12[p]), "") << p;
    }
    EXPECT_EQ(textOf(w->Label1[29]), strength);
    EXPECT_EQ(rgbOf(backOf(w->Label4[4])), qbOf(11));
}

TEST_F(Workbench, DuringASolveAToggleIsRefusedAndALeftBoxIsAppliedAfter) {
    open({{"Alpha", 1.0f, 0.0f}}, 1);
    if (IsSkipped()) return;
    engine::searchControl().PumpEvents = [] { ui::doEventsNow(); };
    bool running = false;
    std::string duringText;
    int lockDuring = 0;
    duringSolve(*w, [&] {
        running = w->m.SolveRunning == 1;
        click(&w->Label3[0]);   // lock: refused
        lockDuring = rgbOf(backOf(w->Label3[0]));
        click(&w->Label6[1]);   // added dye: refused
        // An amount in a row without a code: emptied by its lost focus, after the solve.
        type(13, "5");
        duringText = textOf(w->Text1[13]);
        // Another column B dye typed during the solve: solved once the running solve ends.
        type(18, "Alpha2x");
    });
    ASSERT_TRUE(w->Command1[6].isEnabled());
    click(&w->Command1[6]);
    EXPECT_TRUE(running);
    EXPECT_EQ(w->m.RowLocked[1], 0);
    EXPECT_EQ(w->m.RowAdded[2], 0);
    EXPECT_EQ(lockDuring, qbOf(ui::RefusalColour));
    EXPECT_NE(rgbOf(backOf(w->Label3[0])), qbOf(ui::RefusalColour)) << "the refusal goes with the solve";
    EXPECT_EQ(duringText, "5");
    EXPECT_EQ(textOf(w->Text1[13]), "");
    EXPECT_NEAR(std::stof(textOf(w->Text1[31])), 0.5f, 0.005f);
    EXPECT_EQ(w->m.SolveRunning, 0);
}

// END during a solve stops it; column B then holds a recipe the colourist adjusted (Near540 in
// place of Alpha) and not handed over, so the close is refused until "清除" empties it.
TEST_F(Workbench, EndDuringASolveStopsItAndClosesOnceNothingAdjustedIsLeft) {
    open({{"Alpha", 1.0f, 0.0f}}, 1);
    if (IsSkipped()) return;
    type(18, "Near540");
    engine::searchControl().PumpEvents = [] { ui::doEventsNow(); };
    bool running = false;
    duringSolve(*w, [&] {
        running = w->m.SolveRunning == 1;
        click(&w->Command1[0]);
    });
    click(&w->Command1[6]);
    EXPECT_TRUE(running);
    EXPECT_EQ(w->m.SolveRunning, 0);
    ASSERT_TRUE(w->isLoaded()) << "the adjusted column B is not handed over";
    EXPECT_EQ(rgbOf(backOf(w->Command1[1])), qbOf(ui::RefusalColour)) << "on OK, which would hand it over";
    click(&w->Command1[19]);
    click(&w->Command1[0]);
    EXPECT_FALSE(w->isLoaded());
    EXPECT_TRUE(grid.codes.empty());
}

}  // namespace
}  // namespace tinctor::conversion::test
