// The workbench's option labels and buttons: observer and illuminants (with the tables they
// load), absorption multiplier, list layout and printing, the widened window, the sibling
// colour programs, the graph's quality-control window, addition mode with its lock cells and
// the entry boxes' key rules.
#include <QKeyEvent>
#include <chrono>
#include <fstream>
#include <thread>

#include "colour/colorimetry.h"
#include "huecircle/description_window_layout.h"
#include "platform/host_path.h"
#include "tests/huecircle/workbench_fixture.h"
#include "tests/support/weighting_table.h"
#include "ui/colour_settings.h"
#include "ui/windows.h"

namespace tinctor::huecircle::test {
namespace {

class WorkbenchOptions : public Workbench {
protected:
    void key(int box, int qtKey, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, qtKey == Qt::Key_Return ? QStringLiteral("\r") : text);
        QApplication::sendEvent(&w->Text1[box], &press);
    }
    int focused() {
        for (int i : w->Text1.indices())
            if (w->Text1[i].hasFocus()) return i;
        return -1;
    }
    QColor back(QWidget& c) { return ui::backColour(&c); }
};

TEST_F(WorkbenchOptions, ObserverAndIlluminantLabelsLoadTheirTablesAndRefuseWithoutThem) {
    ASSERT_TRUE(testing::installWeightingTable());
    auto& c = colour::colorimetry();
    const int16_t programObserver = c.CurrentObserver;
    click(&w->Label2[70]);  // the 2-degree observer: the window's own
    EXPECT_EQ(w->Own.observer, colour::Observer2);
    EXPECT_EQ(c.CurrentObserver, programObserver) << "the program's observer stays in force";
    EXPECT_EQ(back(w->Label2[70]), ui::qb(11));
    EXPECT_EQ(back(w->Label2[69]), ui::qb(7));
    EXPECT_EQ(w->ModeLabel, 65);  // the illuminant mode ran again
    // D65's power as the window's own settings load it. What the program has in force is no
    // measure: the window puts its settings back after each computation, and on a fresh program
    // no tables are loaded at all.
    ASSERT_TRUE(ui::applyColourSettings(w->Own));
    const colour::WeightingRecord d65 = c.IlluminantPower;
    ASSERT_GT(d65.Values[1], 0.0f) << "D65 has power at 400 nm";
    // Label order D65, A, TL84, CWF, U3000, C gives the codes 6, 1, 10, 9, 8, 3.
    const struct {
        int label;
        int16_t code;
    } cases[] = {{73, 1}, {74, 10}, {75, 9}, {76, 8}, {77, 3}, {72, 6}};
    for (const auto& k : cases) {
        click(&w->Label2[k.label]);
        EXPECT_EQ(shared().SelectedIlluminant, k.code) << k.label;
        EXPECT_EQ(w->Own.illuminant, k.code) << k.label;
        // What the window puts in force for its computations: the chosen illuminant's tables.
        ASSERT_TRUE(ui::applyColourSettings(w->Own)) << k.label;
        EXPECT_EQ(c.CurrentIlluminant, k.code) << k.label;
        EXPECT_TRUE(c.TablesLoaded) << k.label;
        for (int other = 72; other <= 77; ++other)
            EXPECT_EQ(back(w->Label2[other]), ui::qb(other == k.label ? 11 : 7)) << k.label << " " << other;
        if (k.code == 1) {  // illuminant A: far more power at 700 nm than at 400 nm, unlike D65
            EXPECT_GT(c.IlluminantPower.Values[31] / c.IlluminantPower.Values[1], 5 * d65.Values[31] / d65.Values[1]);
        }
    }
    // Without the weighting table nothing changes and the label shows the refusal.
    std::filesystem::remove(colour::weightingTablePath());
    c.TableCache = {};
    click(&w->Label2[74]);
    EXPECT_EQ(back(w->Label2[74]), ui::qb(ui::RefusalColour));
    EXPECT_EQ(shared().SelectedIlluminant, 6);
    EXPECT_EQ(w->Own.illuminant, 6);
    EXPECT_EQ(back(w->Label2[72]), ui::qb(11));
}

TEST_F(WorkbenchOptions, AbsorptionAndListLabelsSetTheirValues) {
    click(&w->Label2[43]);
    EXPECT_EQ(w->AbsorptionSwitch, 0.0f);
    EXPECT_EQ(back(w->Label2[43]), ui::qb(11));
    EXPECT_EQ(back(w->Label2[38]), ui::qb(7));
    click(&w->Label2[38]);
    EXPECT_EQ(w->AbsorptionSwitch, 1.0f);
    // The list layout sets of the two font sizes; the first activation chose size 9.
    EXPECT_EQ(w->ListFontSize, 9);
    click(&w->Label2[155]);
    EXPECT_EQ(w->ListFontSize, 12);
    std::string boxes;
    for (int k = 39; k <= 43; ++k) boxes += textOf(w->Text1[k]) + " ";
    EXPECT_EQ(boxes, "300 300 300 1300 1600 ");
    click(&w->Label2[141]);
    boxes.clear();
    for (int k = 39; k <= 43; ++k) boxes += textOf(w->Text1[k]) + " ";
    EXPECT_EQ(boxes, "200 300 300 1000 1200 ");
    EXPECT_EQ(back(w->Label2[141]), ui::qb(11));
    EXPECT_EQ(back(w->Label2[155]), ui::qb(7));
    // Printing starts on and toggles.
    EXPECT_EQ(w->PrintListFlag, 1);
    click(&w->Label2[142]);
    EXPECT_EQ(w->PrintListFlag, 0);
    EXPECT_EQ(back(w->Label2[142]), ui::qb(7));
    click(&w->Label2[142]);
    EXPECT_EQ(w->PrintListFlag, 1);
    EXPECT_EQ(back(w->Label2[142]), ui::qb(11));
}

TEST_F(WorkbenchOptions, OnlyTheNineToOneHeadWidensTheWindow) {
    // Widths in whole pixels of 15 twips: 20950 is held as 20955, 25440 as 25440.
    EXPECT_EQ(w->Width(), 20955);
    click(&w->Label9[0]);
    EXPECT_EQ(w->Width(), 20955);
    click(&w->Label9[3]);
    EXPECT_EQ(w->Width(), 25440);
    EXPECT_TRUE(w->Label17[0].isVisible());
    EXPECT_TRUE(w->Label22[11].isVisible());
    click(&w->Label9[3]);
    EXPECT_EQ(w->Width(), 20955);
}

// A stand-in colour program that writes its command line into a file beside it.
std::filesystem::path installProgram(const char* windowsPath) {
    const std::filesystem::path program = platform::hostPath(windowsPath);
    std::filesystem::create_directories(program.parent_path());
    std::ofstream(program) << "#!/bin/sh\necho \"$#:$*\" > \"$0.args.tmp\" && mv \"$0.args.tmp\" \"$0.args\"\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    return program;
}
std::string argumentsSeen(const std::filesystem::path& program) {
    std::filesystem::path file = program;
    file += ".args";
    for (int k = 0; k < 500 && !std::filesystem::exists(file); ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

TEST_F(WorkbenchOptions, ColourProgramsStartWithTheirArgumentsAndAnAbsentOneIsRefused) {
    click(&w->Command1[34]);  // nothing installed
    EXPECT_EQ(back(w->Command1[34]), ui::qb(ui::RefusalColour));
    EXPECT_FALSE(w->Command1[34].isEnabled());
    const std::filesystem::path first = installProgram("d:\\dozi\\duzuder.exe");
    const std::filesystem::path second = installProgram("d:\\DOZI\\VAZOZ.exe");
    click(&w->Label2[78]);  // "D": the second program from now on
    EXPECT_TRUE(w->Command1[34].isEnabled());
    EXPECT_EQ(w->SiblingProgramFlag, 1);
    click(&w->Command1[34]);
    EXPECT_EQ(argumentsSeen(second), "1:0000000000");
    EXPECT_FALSE(w->Command1[34].isEnabled());
    // The first program, started while the flag is 0, takes no argument.
    w->SiblingProgramFlag = 0;
    w->Command1[34].setEnabled(true);
    click(&w->Command1[34]);
    EXPECT_EQ(argumentsSeen(first), "0:");
}

class QcStandIn : public ui::Form {
public:
    QcStandIn() : ui::Form("qc", ui::FormLook{}) { setClientSize(2000, 1000); }
};

TEST_F(WorkbenchOptions, TheGraphOpensTheQualityControlWindowAsItsThirdCaller) {
    ui::windows().registry.erase("qc");
    const std::size_t refused = ui::windows().refusals.size();
    click(w->Picture2);
    EXPECT_EQ(shared().QcCaller, 3);
    EXPECT_EQ(ui::windows().refusals.size(), refused + 1);
    QcStandIn qc;
    ui::registerForm("qc", [&qc]() -> ui::Form* { return &qc; });
    click(w->Picture2);
    EXPECT_TRUE(qc.isVisible());
    ui::windows().registry.erase("qc");
}

TEST_F(WorkbenchOptions, AdditionModeNeedsADyedSampleAndLockCellsRerunIt) {
    click(&w->Label2[64]);
    click(&w->Label2[139]);  // no dyed sample: refused, nothing changes
    EXPECT_EQ(w->ModeLabel, 64);
    EXPECT_EQ(shared().DescriptionMode, 1);
    EXPECT_EQ(back(w->Label2[139]), ui::qb(ui::RefusalColour));
    for (int i = 1; i <= 31; ++i) shared().BatchReflectance[i] = 40;
    click(&w->Label2[139]);  // no standard: refused, nothing changes
    EXPECT_EQ(back(w->Label2[139]), ui::qb(ui::RefusalColour));
    EXPECT_EQ(w->ModeLabel, 64);
    EXPECT_EQ(shared().DescriptionMode, 1);
    for (int i = 1; i <= 31; ++i) shared().StandardReflectance[i] = 30;
    click(&w->Label2[139]);
    EXPECT_EQ(w->ModeLabel, 139);
    EXPECT_EQ(shared().DescriptionMode, 2);
    EXPECT_EQ(back(w->Label2[139]), ui::qb(9));
    for (int k : {64, 65, 67}) EXPECT_EQ(back(w->Label2[k]), ui::qb(0)) << k;
    // A lock cell marks its row and runs the addition mode again.
    click(&w->Label2[64]);
    click(&w->Label2[163]);
    EXPECT_EQ(w->RowLocks[3], 1);
    EXPECT_EQ(back(w->Label2[163]), ui::qb(13));
    EXPECT_EQ(back(w->Label2[162]), ui::qb(7));
    EXPECT_EQ(w->ModeLabel, 139);
    click(&w->Label2[163]);
    EXPECT_EQ(w->RowLocks[3], 0);
    EXPECT_EQ(back(w->Label2[163]), ui::qb(7));
    // Confirm leaves the addition mode for the main window to take.
    click(&w->Command1[24]);
    EXPECT_EQ(shared().DescriptionMode, 2);
}

// The mode handed over decides where the first activation ends.
TEST(WorkbenchFirstActivation, HandedModeTwoEndsInAdditionModeOnlyWithADyedSample) {
    testing::qtApp();
    const struct {
        bool standard, sample;
        int16_t modeLabel, descriptionMode;
    } cases[] = {{true, true, 139, 2}, {true, false, 64, 1}, {false, false, 0, 2}};
    for (const auto& k : cases) {
        testing::TempRoot root;
        auto& s = shared();
        s = engine::WorkingState{};
        s.DataRoot = "D:\\ZQ18VRL";
        s.RecipeDyeNames[1] = "Y";
        s.RecipeConcentrations[1] = 0.5f;
        for (int i = 1; i <= 31; ++i) {
            s.StandardReflectance[i] = k.standard ? 30.0f : 0.0f;
            s.BatchReflectance[i] = k.sample ? 35.0f : 0.0f;
        }
        s.DescriptionMode = 2;
        DCH3131 w;
        w.Show();
        EXPECT_EQ(w.ModeLabel, k.modeLabel) << k.standard << k.sample;
        EXPECT_EQ(s.DescriptionMode, k.descriptionMode) << k.standard << k.sample;
        // With a standard the correction page fills the adjusted column: "-" for a dye without
        // dye data. Without one no page runs and the adjusted column starts as the used one.
        EXPECT_EQ(textOf(w.Text1[18]), k.standard ? "-" : "0.50000");
        EXPECT_NE(textOf(w.Label2[81]), "");
    }
}

TEST_F(WorkbenchOptions, EntryBoxesWalkByEnterAndUpAndTypingOverwritesExceptInBox13) {
    QApplication::setActiveWindow(w.get());
    const struct {
        int from, qtKey, to;
    } walk[] = {{0, Qt::Key_Return, 1},  {36, Qt::Key_Return, 37}, {37, Qt::Key_Return, 0}, {39, Qt::Key_Return, 0},
                {44, Qt::Key_Return, 0}, {5, Qt::Key_Up, 4},       {39, Qt::Key_Up, 37},    {0, Qt::Key_Up, 0}};
    for (const auto& s : walk) {
        w->Text1[s.from].setFocus();
        QApplication::processEvents();
        ASSERT_EQ(focused(), s.from);
        key(s.from, s.qtKey);
        QApplication::processEvents();
        EXPECT_EQ(focused(), s.to) << "from " << s.from;
    }
    // A typed character replaces the one after the caret; in box 13 it is inserted.
    for (const auto& [box, shown] : {std::pair{10, "5.3"}, std::pair{13, "50.3"}, std::pair{27, "5.00"}}) {
        w->Text1[box].setText(box == 27 ? "0.00" : "0.3");
        w->Text1[box].setFocus();
        QApplication::processEvents();
        w->Text1[box].setCursorPosition(0);
        key(box, Qt::Key_5, QStringLiteral("5"));
        EXPECT_EQ(textOf(w->Text1[box]), shown) << box;
    }
}

}  // namespace
}  // namespace tinctor::huecircle::test

#include "engine/records/list_files.h"

namespace tinctor::huecircle::test {
namespace {

// The hue-circle source takes the stored points only when at least three recipe dyes have
// them; with two the rows' strengths come from the dye database (none here: all zero).
TEST_F(Workbench, TheHueCircleSourceNeedsThreeStoredDyesElseTheDyeDatabaseGivesTheStrengths) {
    std::filesystem::create_directories(engine::dchDyePath().parent_path());
    auto store = [](int32_t record, const char* code, float reference) {
        engine::DchDyeRecord& b = engine::listFiles().DchDyeBuffer;
        b = engine::DchDyeRecord{};
        b.Code = code, b.Depth = 30, b.Chroma = 50, b.Hue = 90, b.ReferenceAmount = reference;
        int32_t r = record;
        ASSERT_TRUE(engine::DchDyeFile(2, r, ""));
    };
    store(1, "Y", 0.5f);
    store(2, "R", 0.5f);
    click(&w->Label2[54]);
    EXPECT_EQ(w->YrbSource, 1);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(w->RowYrbTable[r].reference, 0.0f) << r;
    store(3, "B", 0.25f);
    click(&w->Label2[54]);
    EXPECT_EQ(w->RowYrbTable[1].reference, 0.5f);
    EXPECT_EQ(w->RowYrbTable[3].reference, 0.25f);
    // A dye at its reference amount lies at its stored point.
    const engine::DchPoint p = engine::recipePoint(w->RowYrbTable, [] {
        engine::DescriptionAmounts a;
        a[3] = 0.25f;
        return a;
    }());
    EXPECT_NEAR(p.D, 30, 0.01);
    EXPECT_NEAR(p.C, 50, 0.05);
    EXPECT_NEAR(p.H, 90, 0.05);
}

}  // namespace
}  // namespace tinctor::huecircle::test
