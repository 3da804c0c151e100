// The colour description workbench headless: what a click on its buttons, labels and diagram
// shows and hands back to the main window, the start option's bytes in its settings file,
// and the window while a display mode searches.
#include "huecircle/description_window.h"
#include "huecircle/description_window_layout.h"
#include "tests/huecircle/workbench_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>

#include "colour/caption_table.h"
#include "engine/dyes/dye_database.h"
#include "engine/records/settings_store.h"
#include "tools/lib/data_install.h"
#include "engine/state/working_state.h"
#include "tests/support/demo_material_setup.h"
#include "tests/support/qt_app.h"
#include "tests/support/screen_checks.h"
#include "tests/support/temp_root.h"
#include "ui/caption_loader.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/palette.h"
#include "ui/recipe_grid_writer.h"
#include "ui/refusal.h"
#include "ui/windows.h"

namespace tinctor::huecircle::test {
namespace {

TEST_F(Workbench, OpensWithTheHandedRecipeAndEqualPointsGiveNoDirection) {
    EXPECT_EQ(textOf(w->Text1[0]), "Y");
    EXPECT_EQ(textOf(w->Text1[10]), "0.3");
    EXPECT_EQ(textOf(w->Text1[12]), "");  // row 4 has no amount
    EXPECT_EQ(textOf(w->Text1[20]), "0.40000");
    EXPECT_EQ(textOf(w->Label2[102]), "1.23");
    EXPECT_EQ(textOf(w->Label2[57]), "98.7");
    EXPECT_EQ(w->ClickedHue, colour::HueCircleNoResult);
    EXPECT_EQ(textOf(w->Label2[81]), textOf(w->Label2[84]));
    // A move without a direction is refused and changes nothing.
    const std::string before = textOf(w->Text1[18]);
    click(&w->Command1[19]);
    EXPECT_EQ(textOf(w->Text1[18]), before);
    EXPECT_EQ(ui::backColour(&w->Command1[19]), ui::qb(ui::RefusalColour));
}

TEST_F(Workbench, AClickOnTheDiagramMovesToTheWantedTotalWithTheThirdDyeSolved) {
    w->Text1[27].setText("1.50");
    w->Text1[28].setText("0");
    // The rim to the right of the centre: hue 90.
    w->PointerX = w->DiagramGeometry[0] + w->DiagramGeometry[2];
    w->PointerY = w->DiagramGeometry[1];
    w->Picture1_Click();
    EXPECT_NEAR(std::stof(textOf(w->Text1[27])), 1.5, 0.011);
    EXPECT_NE(textOf(w->Text1[18]) + textOf(w->Text1[19]) + textOf(w->Text1[20]), "0.300000.300000.40000");
    // The adjusted amounts shown are those the description reads back.
    EXPECT_EQ(w->AdjustedAmounts[1], std::stof(textOf(w->Text1[18])));
}

// Everything a move shows: the adjusted point, the adjusted and wanted boxes, the figures,
// the direction and the bracketing trials.
struct Shown {
    float D = 0, C = 0, H = 0, direction = 0;
    std::string texts;
    bool operator==(const Shown&) const = default;
};
Shown shown(const DCH3131& w) {
    Shown s{w.AdjustedPoint.D, w.AdjustedPoint.C, w.AdjustedPoint.H, w.ClickedHue, {}};
    for (int k = 18; k <= 28; ++k) s.texts += textOf(w.Text1[k]) + "|";
    for (int k = 81; k <= 86; ++k) s.texts += textOf(w.Label2[k]) + "|";
    for (int k = 0; k < 72; ++k) s.texts += textOf(w.Label5[k]) + "|";
    return s;
}
std::ostream& operator<<(std::ostream& o, const Shown& s) {
    return o << s.D << "/" << s.C << "/" << s.H << " " << s.direction << " " << s.texts;
}
float trialTotal(const DCH3131& w, int k) {
    float sum = 0;
    for (int r = 1; r <= 9; ++r) sum += std::stof("0" + textOf(w.Label5[9 * (k - 1) + r - 1]));
    return sum;
}

TEST_F(Workbench, RefusedMovesChangeNothingAndTheTrialsBracketTheRecipeShown) {
    // A move to a depth difference of 1 at a total of 1 leaves no hue direction for the next.
    w->Text1[27].setText("1.00");
    w->Text1[28].setText("0.95");
    w->PointerX = w->DiagramGeometry[0] + w->DiagramGeometry[2];  // the rim at hue 90
    w->PointerY = w->DiagramGeometry[1];
    w->Picture1_Click();
    click(&w->Command1[21]);
    ASSERT_NE(w->Command1[21].backColour(), ui::qb(ui::RefusalColour));
    ASSERT_EQ(w->ClickedHue, colour::HueCircleNoResult);
    const Shown before = shown(*w);
    for (int button : {21, 22, 19, 20}) {
        click(&w->Command1[button]);
        EXPECT_EQ(w->Command1[button].backColour(), ui::qb(ui::RefusalColour)) << button;
        EXPECT_EQ(shown(*w), before) << button;
    }
    // A typed wanted depth beyond the depth scale: the wanted total stays as it was too.
    w->Text1[28].setText("80");
    click(&w->Command1[21]);
    EXPECT_EQ(w->Command1[21].backColour(), ui::qb(ui::RefusalColour));
    EXPECT_EQ(textOf(w->Text1[27]), "1.00");
    EXPECT_EQ(textOf(w->Text1[28]), "80");
    w->Text1[28].setText("0");
    // The trials are those of the recipe on screen: the lighter one below it, the darker above.
    click(&w->Label2[53]);
    float shownTotal = 0;
    for (int r = 1; r <= 9; ++r) shownTotal += std::stof("0" + textOf(w->Text1[17 + r]));
    EXPECT_LT(trialTotal(*w, 7), shownTotal);
    EXPECT_GT(trialTotal(*w, 8), shownTotal);
    // From the used recipe again and given a direction, the next press goes through and takes
    // the refusal colour off.
    click(&w->Command1[23]);
    w->Text1[27].setText("1.00");
    w->Picture1->onClick(w->DiagramGeometry[0], w->DiagramGeometry[1] - w->DiagramGeometry[2]);  // hue 0
    click(&w->Command1[19]);
    EXPECT_EQ(w->Command1[19].backColour(), ui::qb(7));
    EXPECT_NEAR(std::stod(textOf(w->Text1[27])), 1.05, 0.011);
}

TEST_F(Workbench, ARefusedDiagramClickKeepsTheDirectionAndThePoint) {
    w->ClickedHue = 90;
    click(&w->Command1[19]);
    const Shown before = shown(*w);
    // A chosen triad whose caption names no three rows refuses every move.
    w->Label11[0].setCaption("1-3");
    w->TriadRow = 1;
    w->Picture1->onClick(w->DiagramGeometry[0], w->DiagramGeometry[1] + w->DiagramGeometry[2]);  // hue 180
    EXPECT_EQ(shown(*w), before);
}

TEST_F(Workbench, RowStepsAndTheWantedTotalKeepTheirLimits) {
    click(&w->Label1[4]);  // step 0.1
    for (int k = 0; k < 5; ++k) click(&w->Command1[12]);  // "-" of row 3: 0.4 -> 0
    EXPECT_EQ(textOf(w->Text1[20]), "0.00000");
    click(&w->Command1[3]);
    EXPECT_EQ(textOf(w->Text1[20]), "0.10000");
    // A row without a usable dye does not step.
    click(&w->Command1[5]);
    EXPECT_EQ(textOf(w->Text1[22]), "");
}

// The wanted total moves by the step held within 0.05 .. 0.1 and stays within 0.1 .. 10.
TEST_F(Workbench, TheWantedTotalStepsWithinItsLimits) {
    w->Text1[27].setText("1.00");
    w->Text1[28].setText("0");
    w->PointerX = w->DiagramGeometry[0];
    w->PointerY = w->DiagramGeometry[1] - w->DiagramGeometry[2];  // the top of the rim: hue 0
    w->Picture1_Click();
    const struct {
        int step, button;
        const char* from;
        double to;
    } cases[] = {{2, 19, "1.00", 1.05}, {29, 19, "1.00", 1.10}, {4, 20, "1.00", 0.90},
                 {29, 19, "9.98", 10.0}, {29, 20, "0.12", 0.10}, {29, 20, "0.10", 0.10}};
    for (const auto& c : cases) {
        click(&w->Label1[c.step]);
        w->Text1[27].setText(c.from);
        click(&w->Command1[c.button]);
        // The box then shows the difference the move reached.
        EXPECT_NEAR(std::stod(textOf(w->Text1[27])), c.to, 0.011) << c.step << " " << c.from;
    }
}

TEST_F(Workbench, ConfirmHandsTheRowsBackInOrderAndLastAdditionsAreAdded) {
    click(&w->Label2[68]);  // "上次"
    w->Label18[0].setCaption("0.02");
    w->Text1[29].setText("0.01");
    w->Text1[18].setText("0.35000");
    click(&w->Command1[24]);
    ASSERT_EQ(grid.calls.size(), 36u);
    EXPECT_EQ(grid.calls[0], "add1=0.03");
    EXPECT_EQ(grid.calls[1], "corr1=0.35000");
    EXPECT_EQ(grid.calls[2], "code1=Y");
    EXPECT_EQ(grid.calls[3], "conc1=0.3");
    EXPECT_EQ(grid.calls[10], "code3=B");
    EXPECT_EQ(grid.calls[35], "conc9=");
    EXPECT_EQ(grid.sentBack, 1);
    EXPECT_EQ(shared().SharedFlags[1], 1);
    EXPECT_EQ(shared().LabWindowSize, 0);
    EXPECT_FALSE(w->isVisible());
}

// The main window may refuse the recipe OK hands back (its nine rows cannot keep the dyed
// recipe beside it): OK shows the refusal, the additions are not added twice, the work stays
// held and End is refused over it; once the main window takes it, OK hands it back.
TEST_F(Workbench, ARecipeTheMainWindowRefusesStaysHeldWithItsAdditions) {
    click(&w->Label2[68]);  // "上次": the additions made last time are added at the hand-back
    w->Label18[0].setCaption("0.02");
    w->Text1[29].setText("0.01");
    w->Text1[18].setText("0.35000");
    const ui::WorkImage work = w->workToFile();
    ASSERT_TRUE(w->holdsUnfiledWork());
    grid.refusesRecipe = true;
    click(&w->Command1[24]);
    EXPECT_TRUE(ui::showsRefusalLook(w->Command1[24]));
    EXPECT_EQ(textOf(w->Label18[0]), "0.02");
    EXPECT_EQ(w->workToFile(), work);
    EXPECT_EQ(shared().SharedFlags[1], 0);
    EXPECT_TRUE(w->isVisible());
    click(&w->Command1[0]);  // End: refused, the recipe is still the window's
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->holdsUnfiledWork());
    EXPECT_EQ(w->workToFile(), work);
    grid.refusesRecipe = false;
    grid.calls.clear();
    click(&w->Command1[24]);
    ASSERT_FALSE(grid.calls.empty());
    EXPECT_EQ(grid.calls[0], "add1=0.03");
    EXPECT_EQ(grid.calls[1], "corr1=0.35000");
    EXPECT_EQ(grid.sentBack, 1);
    EXPECT_FALSE(w->isVisible());
}

// An adjusted amount typed in is a recipe moved by hand: leaving its box runs no mode over it,
// and the percent scales the amount typed (OK hands back what the column shows).
TEST_F(Workbench, AnAdjustedAmountTypedInStaysAndThePercentScalesIt) {
    ASSERT_GT(w->ModeLabel, 0);
    ui::EntryBox& box = w->Text1[18];
    box.onGotFocus();
    box.setText("0.5");
    box.setModified(true);
    box.onLostFocus();
    EXPECT_EQ(textOf(box), "0.5");
    EXPECT_TRUE(w->holdsUnfiledWork());
    click(&w->Command1[25]);  // 101 %
    EXPECT_EQ(textOf(w->Label2[32]), "101");
    EXPECT_EQ(textOf(box), "0.50500");
    click(&w->Command1[28]);  // back to 100 %
    EXPECT_EQ(textOf(box), "0.50000");
    EXPECT_EQ(textOf(w->Text1[19]), "0.30000");
}

// An adjusted amount typed in while the column shows another percent than 100: the column as it
// shows is the recipe kept from then on, so the percent reads 100 again and its next step scales
// what is on show (row 2 at 98 % of 0.3 is 0.294; 1 % more of it is 0.29694).
TEST_F(Workbench, AnAdjustedAmountTypedAfterAPercentStepIsTheHundredPercentTheNextStepScales) {
    click(&w->Command1[26]);
    click(&w->Command1[26]);  // 98 %
    ASSERT_EQ(textOf(w->Label2[32]), "98");
    ASSERT_EQ(textOf(w->Text1[19]), "0.29400");
    ui::EntryBox& box = w->Text1[18];
    box.onGotFocus();
    box.setText("0.5");
    box.setModified(true);
    box.onLostFocus();
    EXPECT_EQ(textOf(w->Label2[32]), "100");
    click(&w->Command1[25]);  // 101 % of what was on show
    EXPECT_EQ(textOf(box), "0.50500");
    EXPECT_EQ(textOf(w->Text1[19]), "0.29694");
}

TEST_F(Workbench, EndHandsNothingBackAndResetsTheModes) {
    shared().LabWindowSize = 4700;
    click(&w->Command1[0]);
    EXPECT_TRUE(grid.calls.empty());
    EXPECT_EQ(shared().DescriptionMode, 0);
    EXPECT_EQ(shared().LabWindowSize, 0);
    EXPECT_EQ(grid.restored, 1);
}

TEST_F(Workbench, ClosingThroughTheFrameActsAsEnd) {
    shared().LabWindowSize = 4700;
    w->close();
    EXPECT_TRUE(grid.calls.empty());
    EXPECT_EQ(shared().DescriptionMode, 0);
    EXPECT_EQ(shared().LabWindowSize, 0);
    EXPECT_EQ(grid.restored, 1);
}

TEST_F(Workbench, OpenedAgainAfterEndItShowsTheNewRecipeAndRerunsItsModeOnEdits) {
    click(&w->Command1[0]);
    shared().RecipeDyeNames[1] = "O";
    shared().RecipeConcentrations[1] = 0.5f;
    shared().DescriptionMode = 1;
    w->Show();
    EXPECT_EQ(textOf(w->Text1[0]), "O");
    EXPECT_EQ(textOf(w->Text1[9]), "0.5");
    type(9, "0.6");
    EXPECT_EQ(shared().DescriptionMode, 1);  // the illuminant mode ran again
    EXPECT_EQ(shared().BaseRecipeAmounts[1], 0.5f);
}

// Stand-in windows registered under the names the workbench shows; unregistered at the end.
struct StandInWindows {
    explicit StandInWindows(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            auto form = std::make_unique<ui::Form>(name, ui::FormLook{});
            ui::Form* shown = form.get();
            ui::registerForm(name, [shown]() -> ui::Form* { return shown; });
            forms.emplace(name, std::move(form));
        }
    }
    ~StandInWindows() {
        for (const auto& [name, form] : forms) ui::windows().registry.erase(name);
    }
    std::map<std::string, std::unique_ptr<ui::Form>> forms;
};

// LAB shows the live CIELAB window at the size in its box when that is 1000 to 10000; any
// other size is refused and leaves the size in force as it was.
TEST_F(Workbench, LabTakesSizesOf1000To10000AndRefusesOthers) {
    StandInWindows live({"LABQC"});
    for (const char* size : {"1000", "4700", "10000"}) {
        live.forms["LABQC"]->hide();
        w->Text1[44].setText(size);
        click(&w->Label2[156]);
        EXPECT_EQ(shared().LabWindowSize, std::stoi(size)) << size;
        EXPECT_TRUE(live.forms["LABQC"]->isVisible()) << size;
        EXPECT_NE(ui::backColour(&w->Label2[156]), ui::qb(ui::RefusalColour)) << size;
    }
    live.forms["LABQC"]->hide();
    for (const char* size : {"500", "999", "10001", "32767", "x"}) {
        w->Text1[44].setText(size);
        click(&w->Label2[156]);
        EXPECT_EQ(textOf(w->Text1[44]), size);
        EXPECT_EQ(shared().LabWindowSize, 10000) << size;
        EXPECT_FALSE(live.forms["LABQC"]->isVisible()) << size;
        EXPECT_EQ(ui::backColour(&w->Label2[156]), ui::qb(ui::RefusalColour)) << size;
    }
}

// LAB, the hue-circle dye data editor and the dye picker each show their window while it is
// registered; once it is not, the control takes the refusal colour and nothing changes.
TEST_F(Workbench, WindowsNotRegisteredShowTheRefusalColour) {
    struct Case {
        const char* window;
        QWidget* control;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"LABQC", &w->Label2[156], [&] { click(&w->Label2[156]); }},
        {"DCHDAT", &w->Command1[27], [&] { click(&w->Command1[27]); }},
        {"TO25B", &w->Label2[19], [&] { click(&w->Label2[19]); }},
    };
    w->Text1[44].setText("4700");
    for (const Case& c : cases) {
        StandInWindows standIn({c.window});
        c.press();
        EXPECT_TRUE(standIn.forms[c.window]->isVisible()) << c.window;
        EXPECT_NE(ui::backColour(c.control), ui::qb(ui::RefusalColour)) << c.window;
        standIn.forms[c.window]->hide();
    }
    EXPECT_EQ(shared().LabWindowSize, 4700);
    EXPECT_EQ(w->PickerPending, 1);
    shared().LabWindowSize = 0;
    w->PickerPending = 0;
    w->Text1[44].setText("10000");
    for (const Case& c : cases) {
        c.press();
        EXPECT_EQ(ui::backColour(c.control), ui::qb(ui::RefusalColour)) << c.window;
    }
    EXPECT_EQ(shared().LabWindowSize, 0);
    EXPECT_EQ(w->PickerPending, 0);
    EXPECT_EQ(shared().DyeSetNames[2], "R");
}

TEST_F(Workbench, AStepOfOneSetsBothWantedDifferencesAndAnUnreadableTriadSolvesNothing) {
    click(&w->Label1[13]);  // step 1.0
    w->Text1[28].setText("1.5");
    click(&w->Label2[24]);  // no direction yet: refused, both boxes as they were
    EXPECT_EQ(w->Label2[24].backColour(), ui::qb(ui::RefusalColour));
    EXPECT_EQ(textOf(w->Text1[28]), "1.5");
    w->ClickedHue = 90;  // a direction to move in
    click(&w->Label2[24]);
    EXPECT_EQ(w->Label2[24].backColour(), ui::qb(7));
    // The move went to both wanted differences of 1; the boxes show what it reached.
    EXPECT_NEAR(std::stod(textOf(w->Text1[27])), 1.0, 0.011);
    EXPECT_NEAR(std::stod(textOf(w->Text1[28])), 1.0, 0.011);
    // A chosen triad whose caption is no three digits 1-9 refuses the move (the move made is
    // dropped first: a triad row is not chosen over it).
    click(&w->Command1[23]);
    w->Label11[0].setCaption("1-3");
    click(&w->Label10[0]);
    ASSERT_EQ(w->TriadRow, 1);
    w->ClickedHue = 90;
    const std::string before = textOf(w->Text1[18]) + textOf(w->Text1[19]) + textOf(w->Text1[20]);
    click(&w->Command1[19]);
    EXPECT_EQ(textOf(w->Text1[18]) + textOf(w->Text1[19]) + textOf(w->Text1[20]), before);
    EXPECT_EQ(ui::backColour(&w->Command1[19]), ui::qb(ui::RefusalColour));
}

TEST_F(Workbench, TheStartOptionWritesItsFlagAndSizeIntoRecord1OfSettingsFile67) {
    w->Text1[44].setText("500");  // outside 1000..10000: stored as 4700
    click(&w->Label2[157]);
    const std::vector<uint8_t> bytes = testing::readBytes(engine::settingsFilePath(67));
    ASSERT_GE(bytes.size(), 20u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "104700");
    w->Text1[44].setText("5200");
    click(&w->Label2[157]);
    const std::vector<uint8_t> again = testing::readBytes(engine::settingsFilePath(67));
    EXPECT_EQ(std::string(again.begin(), again.begin() + 6), " 05200");
}

TEST_F(Workbench, DuringTheIlluminantModeClicksAreRefusedAndALeftBoxRerunsOnce) {
    int runs = 0;
    w->DisplayModeSearch = [&] {
        ++runs;
        if (runs > 1) return;
        const int refusedBefore = w->busyState().refusedClicks();
        click(&w->Command1[1]);
        EXPECT_EQ(w->busyState().refusedClicks(), refusedBefore + 1);
        EXPECT_EQ(ui::backColour(&w->Command1[1]), ui::qb(ui::RefusalColour));
        // A used amount typed and left twice: one rerun after the search.
        for (int k = 0; k < 2; ++k) {
            w->Text1[9].setText("0.3");  // typed over with the same amount
            w->Text1[9].setModified(true);
            w->Text1[9].onLostFocus();
        }
    };
    click(&w->Label2[65]);
    EXPECT_EQ(runs, 2);  // the run and one rerun for the boxes left during it
    EXPECT_EQ(w->palette().color(w->backgroundRole()), QColor(60, 60, 60));
}

TEST_F(Workbench, PercentAndGapKeepTheirLimits) {
    click(&w->Command1[28]);
    EXPECT_EQ(textOf(w->Label2[32]), "100");
    for (int k = 0; k < 95; ++k) click(&w->Command1[26]);
    EXPECT_EQ(textOf(w->Label2[32]), "10");
    // 10 % of the kept adjusted amounts; the amounts themselves are not changed.
    EXPECT_EQ(textOf(w->Text1[20]), "0.04000");
    EXPECT_EQ(w->AdjustedAmounts[3], 0.4f);
    EXPECT_EQ(textOf(w->Text1[21]), "");
    w->Label2[32].setCaption("999");
    click(&w->Command1[25]);
    EXPECT_EQ(textOf(w->Label2[32]), "999");
    EXPECT_EQ(textOf(w->Text1[18]), "2.99700");
    const struct {
        int step;
        const char* gap;
    } gaps[] = {{2, "0.25"}, {8, "0.5"}, {29, "1.5"}};
    for (const auto& g : gaps) {
        click(&w->Label1[g.step]);
        click(&w->Label2[52]);
        EXPECT_EQ(textOf(w->Label2[53]), g.gap) << g.step;
    }
}

TEST_F(Workbench, PickedDyesFillTheFirstEmptyCodeBoxesOnce) {
    auto& s = shared();
    s.CurrentMaterial = 1;
    std::filesystem::create_directories(engine::dyeHeaderPath(1).parent_path());
    const std::pair<int32_t, const char*> dyes[] = {{5, "Navy"}, {6, "Y"}, {7, "Scarlet"}};
    for (auto [record, name] : dyes) {
        engine::dyeDatabase().DyeHeaderBuffer = engine::DyeHeaderRecord{};
        engine::dyeDatabase().DyeHeaderBuffer.name = name;
        int16_t material = 1;
        int32_t r = record;
        ASSERT_TRUE(engine::DyeHeaderFile(2, r, "", material));
    }
    s.SelectionDyeRecords[0] = 4;
    s.SelectionDyeRecords[1] = 5;
    s.SelectionDyeRecords[2] = 5;  // picked twice
    s.SelectionDyeRecords[3] = 6;  // already a code of the recipe
    s.SelectionDyeRecords[4] = 7;
    w->PickerPending = 1;
    w->takePickedDyes();
    EXPECT_EQ(textOf(w->Text1[3]), "Navy");
    EXPECT_EQ(textOf(w->Text1[4]), "Scarlet");
    EXPECT_EQ(textOf(w->Text1[5]), "");
    EXPECT_EQ(s.SelectionDyeRecords[0], 0);
    EXPECT_EQ(w->PickerPending, 0);
}

// Each demo dye's full name is readable in a row's code box, an amount of 12.34567 in the
// used and adjusted boxes, in every language; the row columns overlap nothing and end left of
// the hue diagram.
TEST_F(Workbench, ADyesFullNameAndAnAmountFitTheirBoxesAndTheRowsStayLeftOfTheDiagram) {
    ASSERT_TRUE(tools::installCaptions(testing::sourceDataDir()));
    colour::captions().reset();
    const tools::DemoMaterial demo = testing::readDemoMaterial(testing::sourceDataDir());
    ASSERT_FALSE(demo.dyes.empty());
    for (int language : {1, 2, 3}) {
        ui::chooseLanguage(static_cast<int16_t>(language));
        ui::loadCaptions(*w, descriptionWindowCaptions());
        for (const tools::DemoDye& dye : demo.dyes) {
            w->Text1[0].setText(QString::fromStdString(dye.name));
            EXPECT_EQ(testing::captionMisfit(&w->Text1[0]), "") << dye.name;
        }
        for (int box : {9, 18}) {
            w->Text1[box].setText("12.34567");
            EXPECT_EQ(testing::captionMisfit(&w->Text1[box]), "") << box;
        }
        const QRect diagram = w->Picture1->geometry();
        for (const auto& [name, array] : w->arrays())
            for (int i : array->indices())
                EXPECT_FALSE(array->widget(i)->geometry().intersects(diagram)) << name << "(" << i << ")";
        std::vector<std::string> rows;
        for (const std::string& o : testing::overlaps(*w))
            if (o.find("Text1(") != std::string::npos || o.find("Label6(") != std::string::npos ||
                o.find("Label18(") != std::string::npos)
                rows.push_back(o);
        EXPECT_EQ(rows, std::vector<std::string>{}) << "language " << language;
    }
}

TEST_F(Workbench, Screenshot) {
    ASSERT_TRUE(tools::installCaptions(testing::sourceDataDir()));
    colour::captions().reset();
    for (int language : {1, 2, 3}) {
        ui::chooseLanguage(static_cast<int16_t>(language));
        ui::loadCaptions(*w, descriptionWindowCaptions());
        const QImage image = w->grab().toImage();
        ASSERT_FALSE(image.isNull());
        image.save(QString::fromStdString((root.path() / ("description_" + std::to_string(language) + ".png")).string()));
        if (const char* out = std::getenv("TINCTOR_SCREENSHOT_DIR"))
            image.save(QString("%1/colour_description_window_%2.png").arg(out).arg(language));
    }
    // Widened, the demonstration recipes are in view; one clicked without its measurements in
    // the archive names them beside the list.
    click(&w->Label9[3]);
    click(&w->Label17[0]);
    EXPECT_EQ(textOf(w->Label2[144]), "2804, 2805");
    const QImage widened = w->grab().toImage();
    ASSERT_FALSE(widened.isNull());
    EXPECT_GT(widened.width(), 1650);
    if (const char* out = std::getenv("TINCTOR_SCREENSHOT_DIR"))
        widened.save(QString("%1/colour_description_window_widened.png").arg(out));
}

// A row without a dye holds no amount, used or adjusted: an amount typed there is refused on its
// box, which shows what it showed, and OK hands the grid none. Row 4 has no code; row 5 a code
// that names no dye of the material (nothing to step, solve or move, so every move would put its
// adjusted amount back). Row 1, which holds a dye, takes both.
TEST_F(Workbench, AnAmountTypedIntoARowWithoutADyeIsRefusedShowingWhatItShowed) {
    type(4, "Z9");  // row 5: a code of no dye
    ASSERT_FALSE(shared().RecipeLevelConcentrations[5] > 0);
    struct Entry {
        int box;
        bool taken;
    };
    const Entry entries[] = {{12, false}, {21, false}, {22, false}, {18, true}};
    for (const Entry& e : entries) {
        ui::EntryBox& box = w->Text1[e.box];
        const QString before = box.text();
        type(e.box, "0.5");
        if (e.taken) {
            EXPECT_EQ(box.text().trimmed(), "0.5") << e.box;
            EXPECT_FALSE(ui::showsRefusalLook(box)) << e.box;
        } else {
            EXPECT_EQ(box.text(), before) << e.box;
            EXPECT_TRUE(ui::showsRefusalLook(box)) << e.box;
        }
    }
    grid.calls.clear();
    click(&w->Command1[24]);
    ASSERT_FALSE(grid.calls.empty());
    for (const std::string& call : grid.calls)
        for (const char* refused : {"conc4=0.5", "corr4=0.5", "corr5=0.5"}) EXPECT_NE(call, refused);
}

}  // namespace
}  // namespace tinctor::huecircle::test
