// The correction window headless: clicks and entries as the user makes them, what the screen
// and the settings file show after them, and the window during its search.
#include <algorithm>
#include <functional>
#include <memory>

#include "correction/correction_window.h"
#include "engine/records/settings_store.h"
#include "platform/format_pattern.h"
#include "tests/correction/correction_fixture.h"
#include "tests/support/entry_box_input.h"
#include "ui/caption_loader.h"
#include "ui/palette.h"
#include "ui/pump_action.h"
#include "ui/recipe_grid_writer.h"
#include "ui/refusal.h"

namespace tinctor::correction::test {
namespace {

using engine::shared;
using testing::click;

int rgbOf(const QColor& c) { return int(c.rgb() & 0xffffff); }
int qbOf(int n) { return rgbOf(ui::qb(n)); }
std::string textOf(const QWidget& w) { return ui::caption(&w).toStdString(); }

const std::vector<Slot>& windowRecipe() {
    static const std::vector<Slot> r = {{"Golden Yellow GR", 1.2f}, {"Red 3B", 0.2f}, {"Blue BR", 0.08f}};
    return r;
}

// What the main window's grid received.
struct GridRecord : ui::RecipeGridWriter {
    std::map<int, std::string> codes, concentrations, additions, corrected;
    Curve standard, sample;
    int sentBack = 0, restored = 0, minimised = 0;
    void setDyeCode(int r, const std::string& t) override { codes[r] = t; }
    void setConcentration(int r, const std::string& t) override { concentrations[r] = t; }
    void setAddition(int r, const std::string& t) override { additions[r] = t; }
    void setCorrectedRecipe(int r, const std::string& t) override { corrected[r] = t; }
    void setReflectanceRows(const Curve& s, const Curve& b) override { standard = s, sample = b; }
    void markRecipeSentBack() override { ++sentBack; }
    void restoreMainWindow() override { ++restored; }
    void minimiseMainWindow() override { ++minimised; }
    // The grid's cells as they stand: the recipe handed in, then what was written.
    std::string cellText(int r, ui::GridCell cell) const override {
        const std::map<int, std::string>& column = cell == ui::GridCell::DyeCode         ? codes
                                                   : cell == ui::GridCell::Concentration ? concentrations
                                                   : cell == ui::GridCell::Addition      ? additions
                                                                                         : corrected;
        const auto it = column.find(r);
        return it == column.end() ? std::string() : it->second;
    }
    // The main window's grid holding `recipe` as the correction window is opened over it.
    void holdRecipe(const std::vector<Slot>& recipe) {
        for (int r = 1; r <= int(recipe.size()); ++r) {
            codes[r] = recipe[size_t(r - 1)].name;
            concentrations[r] = platform::formatPattern(recipe[size_t(r - 1)].amount, "##0.0####");
        }
    }
};

class Window : public DemoMaterial {
protected:
    void SetUp() override {
        DemoMaterial::SetUp();
        if (IsSkipped()) return;
        handOver(windowRecipe(), dyeing(windowRecipe(), 1.0), dyeing(windowRecipe(), 0.9));
        grid.holdRecipe(windowRecipe());
        ui::setRecipeGrid(&grid);
        w = std::make_unique<KSSKSS>();
        w->Show();
    }
    void TearDown() override {
        w.reset();
        ui::setRecipeGrid(nullptr);
        DemoMaterial::TearDown();
    }
    // Types into box `index` as the user does: focus, the text, leave.
    void type(int index, const std::string& text) {
        testing::typeInto(w->Text1[index], text);
    }
    std::array<float, 10> corrections() const {
        std::array<float, 10> c{};
        for (int s = 1; s <= 9; ++s) c[size_t(s)] = shared().RecipeConcentrations[s];
        return c;
    }
    GridRecord grid;
    std::unique_ptr<KSSKSS> w;
};

TEST_F(Window, FirstActivationSetsItsChoicesAndShowsTheDyedSampleAsPrediction) {
    EXPECT_EQ(w->m.CorrectionStep, 0.01f);
    EXPECT_EQ(w->m.CorrectionIlluminant, colour::IlluminantD65);
    EXPECT_EQ(colour::colorimetry().CurrentObserver, colour::Observer10);
    EXPECT_EQ(shared().CurrentMaterial, 1);
    EXPECT_EQ(textOf(w->Text1[0]), "Golden Yellow GR");
    EXPECT_EQ(textOf(w->Text1[10]), "0.2");
    EXPECT_EQ(textOf(w->Label4[30]), "700");
    const Curve sample = shared().BatchReflectance;
    EXPECT_EQ(textOf(w->Label5[0]), platform::formatPattern(sample[1], "#0.00"));
    // No corrections: the predicted reflectance is the dyed sample's.
    for (int i = 1; i <= 31; ++i) EXPECT_NEAR(std::atof(textOf(w->Label14[i - 1]).c_str()), sample[i], 0.011);
    EXPECT_EQ(textOf(w->Label2[74]), "100.0");
    EXPECT_EQ(textOf(w->Text1[18]), "");
}

TEST_F(Window, MinusStopsAtTheUsedAmount) {
    click(&w->Label13[4]);  // step 0.1
    ASSERT_EQ(w->m.CorrectionStep, 0.1f);
    struct Press {
        float correction;
        const char *box, *percent;
    };
    const Press expected[3] = {{-0.1f, "-0.10000", "-50.0"}, {-0.2f, "-0.20000", "-100.0"}, {-0.2f, "-0.20000", "-100.0"}};
    for (const Press& want : expected) {
        click(&w->Command1[11]);  // "-" of slot 2, dyed with 0.2
        EXPECT_FLOAT_EQ(shared().RecipeConcentrations[2], want.correction);
        EXPECT_EQ(textOf(w->Text1[19]), want.box);
        EXPECT_EQ(textOf(w->Label3[1]), want.percent);
    }
    EXPECT_EQ(textOf(w->Label16[1]), "");  // 0.2 - 0.2: nothing left to dye
}

TEST_F(Window, TypedCorrections) {
    struct Case {
        const char* typed;
        float correction;  // of slot 3 afterwards
        const char* shown;
    };
    const Case cases[] = {
        {"-0.05", -0.05f, "-0.05000"},      // within minus the used 0.08
        {"-0.5", -0.05f, "-0.05000"},       // below minus the used 0.08: refused, the previous text back
        {"123456789", -0.05f, "-0.05000"},  // 9 characters: the previous text back
        {"100", -0.05f, "-0.05000"},        // size 100: refused
        {"-99.99", -0.05f, "-0.05000"},     // far below minus the used amount: refused
        {"0.25", 0.25f, "0.25000"},
    };
    for (const Case& c : cases) {
        type(20, c.typed);
        EXPECT_FLOAT_EQ(shared().RecipeConcentrations[3], c.correction) << c.typed;
        EXPECT_EQ(textOf(w->Text1[20]), c.shown) << c.typed;
    }
}

TEST_F(Window, TabbingThroughACorrectionKeepsIt) {
    click(&w->Label2[86]);  // the absorption multiplier applies
    ASSERT_EQ(w->m.MultiplierSwitch, 1);
    w->Label2[89].setText("0.8");
    click(&w->Label2[89]);
    ASSERT_FLOAT_EQ(w->m.AbsorptionMultiplierInUse, 0.8f);
    click(&w->Label13[4]);
    click(&w->Command1[1]);  // slot 1 "+"
    ASSERT_FLOAT_EQ(shared().RecipeConcentrations[1], 0.1f);
    EXPECT_EQ(textOf(w->Text1[18]), "0.08000");  // the box shows F x c
    w->Text1[18].onGotFocus();
    w->Text1[18].onLostFocus();
    EXPECT_FLOAT_EQ(shared().RecipeConcentrations[1], 0.1f);
    EXPECT_EQ(textOf(w->Label16[0]), "1.28000");  // 1.2 + 0.8 x 0.1
}

TEST_F(Window, SavingTheMultiplierSwitchWritesItsRecord) {
    const fs::path file = engine::settingsFilePath(31);
    fs::create_directories(file.parent_path());  // made by the main window's load
    click(&w->Label2[86]);  // switch on
    click(&w->Label2[90]);  // SAVE armed
    EXPECT_EQ(rgbOf(w->Label2[90].backColour()), qbOf(11));
    click(&w->Label2[86]);  // stores instead of toggling
    EXPECT_EQ(w->m.MultiplierSwitch, 1);
    EXPECT_EQ(w->SaveArmed, 0);
    std::vector<uint8_t> bytes = testing::readBytes(file);
    ASSERT_GE(bytes.size(), 20u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 20), "1" + std::string(19, ' '));
    click(&w->Label2[86]);  // switch off
    click(&w->Label2[90]);
    click(&w->Label2[86]);
    bytes = testing::readBytes(file);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 20), "0" + std::string(19, ' '));
}

TEST_F(Window, CorrectedAndAdditionRecipes) {
    struct Case {
        const char* what;
        std::vector<std::pair<float, float>> usedAndCorrection;
        bool sample;
        int16_t multiplierSwitch;
        float multiplierInUse;
        std::vector<const char*> corrected, additions;
        const char* scale;
    };
    const Case cases[] = {
        {"a dye goes down", {{1.0f, -0.5f}, {2.0f, 0.5f}}, true, 0, 1, {"0.50000", "2.50000"}, {"", "3.00000"}, "200.0"},
        {"more taken out than dyed", {{0.2f, -0.3f}, {1.0f, 0.1f}}, true, 0, 1, {"-0.10000", "1.10000"},
         {"-0.30000", "0.10000"}, "100.0"},
        {"exactly all taken out", {{0.5f, -0.5f}, {1.0f, 0.1f}}, true, 0, 1, {"", "1.10000"}, {"", "0.10000"}, "100.0"},
        {"tiny additions", {{1.0f, 0.000005f}, {1.0f, 0.00002f}}, true, 0, 1, {"1.00001", "1.00002"}, {"", "0.00002"},
         "100.0"},
        {"switch off: F is 1", {{1.0f, 0.1f}}, true, 0, 0.5f, {"1.10000"}, {"0.10000"}, "100.0"},
        {"switch on", {{1.0f, 0.1f}}, true, 1, 0.5f, {"1.05000"}, {"0.05000"}, "100.0"},
        {"no dyed sample", {{0.0f, 0.3f}}, false, 0, 1, {"0.30000"}, {"0.30000"}, "100"},
    };
    for (const Case& c : cases) {
        auto& s = shared();
        for (int slot = 1; slot <= 9; ++slot) s.DyedConcentrations[slot] = s.RecipeConcentrations[slot] = 0;
        for (size_t k = 0; k < c.usedAndCorrection.size(); ++k) {
            s.DyedConcentrations[int(k) + 1] = c.usedAndCorrection[k].first;
            s.RecipeConcentrations[int(k) + 1] = c.usedAndCorrection[k].second;
        }
        s.BatchReflectance[3] = c.sample ? 40.0f : 0.0f;
        w->m.MultiplierSwitch = c.multiplierSwitch;
        w->m.AbsorptionMultiplierInUse = c.multiplierInUse;
        w->m.AdditionMultiplier = 1;
        w->R99RPP();
        for (size_t k = 0; k < c.corrected.size(); ++k) {
            EXPECT_EQ(textOf(w->Label16[int(k)]), c.corrected[k]) << c.what << ", slot " << k + 1;
            EXPECT_EQ(textOf(w->Label18[int(k)]), c.additions[k]) << c.what << ", slot " << k + 1;
        }
        EXPECT_EQ(textOf(w->Label2[74]), c.scale) << c.what;
        EXPECT_EQ(rgbOf(w->Text1[9].backColour()), qbOf(c.sample ? 7 : 12)) << c.what;
    }
}

TEST_F(Window, WindowsNotBuiltShowTheRefusalColour) {
    click(&w->Command1[26]);
    click(&w->Command1[28]);
    click(&w->Command1[35]);
    click(&w->Label2[93]);
    EXPECT_EQ(rgbOf(w->Command1[26].backColour()), qbOf(ui::RefusalColour));
    EXPECT_EQ(rgbOf(w->Command1[28].backColour()), qbOf(ui::RefusalColour));
    EXPECT_EQ(rgbOf(w->Command1[35].backColour()), qbOf(ui::RefusalColour));
    EXPECT_EQ(rgbOf(w->Label2[93].backColour()), qbOf(ui::RefusalColour));
    EXPECT_EQ(grid.minimised, 0);
    // A registered window is shown by name.
    ui::Form standIn("DAT420", ui::FormLook{});
    ui::registerForm("DAT420", [&]() -> ui::Form* { return &standIn; });
    click(&w->Command1[26]);
    EXPECT_TRUE(standIn.isVisible());
    ui::Form qc("qc", ui::FormLook{});
    ui::registerForm("qc", [&]() -> ui::Form* { return &qc; });
    click(&w->Command1[28]);
    EXPECT_TRUE(qc.isVisible());
    EXPECT_EQ(shared().QcCaller, 1);
    EXPECT_EQ(grid.minimised, 1);
}

TEST_F(Window, WithoutTheDyedSampleConfirmHandsBackTheSolvedRecipe) {
    click(&w->Label2[0]);  // clear mode
    click(&w->Label5[4]);  // a dyed-sample point: from now on a prediction
    EXPECT_EQ(textOf(w->Label5[0]), "-");
    EXPECT_EQ(shared().BatchReflectance[3], 0.0f);
    type(18, "1.1");
    click(&w->Command1[34]);  // addition multiplier 0.95
    EXPECT_EQ(textOf(w->Label2[88]), "0.95");
    EXPECT_EQ(textOf(w->Label16[0]), "1.10000");
    EXPECT_EQ(textOf(w->Label18[0]), "1.04500");
    EXPECT_EQ(textOf(w->Label2[74]), "100");
    click(&w->Command1[23]);
    EXPECT_EQ(grid.concentrations[1], "1.04500");  // the solved recipe times the addition multiplier
    EXPECT_EQ(grid.additions[1], "");
    EXPECT_EQ(grid.corrected[1], "");
    EXPECT_FALSE(colour::isPresent(grid.sample));
    EXPECT_EQ(grid.sentBack, 1);
}

TEST_F(Window, ActivationTakesTheRecordTablesGridOnceAndEvaluatesIt) {
    const int64_t evaluations = w->m.Evaluations;
    auto& s = shared();
    s.RecordTableState = 2;
    s.RecipeDyeNames[4] = "Black B";
    s.DyedConcentrations[4] = 0.5f;
    s.StandardReflectance[1] = 12.345f;
    w->noteActivated();  // coming from the record table
    ui::windows().lastActive = nullptr;
    w->noteActivated();
    EXPECT_EQ(textOf(w->Text1[3]), "Black B");
    EXPECT_EQ(textOf(w->Text1[12]), "0.5");
    EXPECT_EQ(textOf(w->Text1[27]), "12.35");
    // The take is one hand-over: evaluated once for the screen, then used up.
    EXPECT_EQ(w->m.Evaluations, evaluations + 1);
    EXPECT_EQ(s.RecordTableState, 0);
    ui::windows().lastActive = nullptr;
    w->noteActivated();
    EXPECT_EQ(w->m.Evaluations, evaluations + 1);
}

TEST_F(Window, ActivationTakesTheDyesPickedInTheDyeTable) {
    ui::Form picker("TO25B", ui::FormLook{});
    ui::registerForm("TO25B", [&]() -> ui::Form* { return &picker; });
    click(&w->Label2[93]);
    EXPECT_EQ(shared().DyeSetNames[2], "Red 3B");
    EXPECT_EQ(w->SelectionPickPending, 1);
    auto& s = shared();
    s.SelectionDyeRecords[0] = 2;
    s.SelectionDyeRecords[1] = 16;  // Black B
    s.SelectionDyeRecords[2] = 0;
    s.SelectionDyeRecords[3] = 6;   // Red 3B
    ui::windows().lastActive = &picker;
    w->noteActivated();
    EXPECT_EQ(textOf(w->Text1[0]), "Black B");
    EXPECT_EQ(textOf(w->Text1[1]), "");
    EXPECT_EQ(textOf(w->Text1[2]), "Red 3B");
    EXPECT_GT(s.RecipeLevelConcentrations[1], 0);
    EXPECT_EQ(s.RecipeLevelConcentrations[2], 0);
    EXPECT_EQ(w->SelectionPickPending, 0);
}

TEST_F(Window, AStandardPointOutsideReflectanceGetsItsTextBack) {
    const std::string before = textOf(w->Text1[30]);
    type(30, "400");
    EXPECT_EQ(textOf(w->Text1[30]), before);
    type(30, "-1");
    EXPECT_EQ(textOf(w->Text1[30]), before);
    type(30, "55.5");
    EXPECT_EQ(textOf(w->Text1[30]), "55.5");
}

TEST_F(Window, APickedLevelBecomesTheSlotsReference) {
    click(&w->Label2[4]);    // levels picked by hand
    click(&w->Label12[1]);   // slot 2 (Red 3B) selected, its level table shown
    ASSERT_EQ(w->SelectedSlot, 2);
    ASSERT_EQ(w->LevelPickMode, 1);
    const std::string secondLevel = textOf(w->Label9[1]);
    ASSERT_NE(secondLevel, "");
    click(&w->Label8[1]);    // level 2
    EXPECT_EQ(shared().RecipeDyeLevels[2], 2);
    EXPECT_EQ(textOf(w->Label12[1]), "2");
    EXPECT_FLOAT_EQ(shared().RecipeLevelConcentrations[2], std::stof(secondLevel));
    // A level without a concentration changes nothing: the eighth of a dye with seven.
    type(1, "Lemon Yellow 4G");  // seven levels
    click(&w->Label12[1]);
    ASSERT_EQ(textOf(w->Label9[7]), "");
    const float level = shared().RecipeLevelConcentrations[2];
    const int16_t number = shared().RecipeDyeLevels[2];
    click(&w->Label8[7]);
    EXPECT_EQ(shared().RecipeLevelConcentrations[2], level);
    EXPECT_EQ(shared().RecipeDyeLevels[2], number);
}

TEST_F(Window, EndStoresThePositionAndRestoresTheMainWindow) {
    const fs::path file = engine::settingsFilePath(60);
    fs::create_directories(file.parent_path());  // made by the main window's load
    w->moveTo(1500, 3000);
    shared().SharedFlags[1] = 0;
    click(&w->Command1[0]);
    EXPECT_FALSE(w->isLoaded());
    EXPECT_EQ(grid.restored, 1);
    EXPECT_EQ(grid.sentBack, 0);
    EXPECT_EQ(w->m.StopRequest, 1);
    const std::vector<uint8_t> bytes = testing::readBytes(file);
    ASSERT_GE(bytes.size(), 40u);
    EXPECT_EQ(std::string(bytes.begin() + 20, bytes.begin() + 40), "0150003000" + std::string(10, ' '));
}

// A row's boxes left after another material is chosen for the dye list keep the row's dye, of
// the material it was dyed in: the row is not emptied and its typed amount stays.
TEST_F(Window, ARowLeftUnderAnotherListMaterialKeepsItsDye) {
    ui::chooseLanguage(1);  // the work's items named in English
    type(9, "1.5");
    click(&w->Label11[1]);  // the dye list of material 2
    for (int box : {0, 9}) {
        testing::typeInto(w->Text1[box], textOf(w->Text1[box]));  // entered and left as it stands
        EXPECT_EQ(textOf(w->Text1[0]), "Golden Yellow GR") << box;
        EXPECT_EQ(textOf(w->Text1[9]), "1.5") << box;
        EXPECT_FLOAT_EQ(shared().DyedConcentrations[1], 1.5f) << box;
        const std::vector<ui::WorkItem> work = w->workToFile().items();
        EXPECT_TRUE(std::count(work.begin(), work.end(), ui::WorkItem{"amount of row 1", "1.50000"})) << box;
    }
    type(9, "1.6");
    EXPECT_EQ(textOf(w->Text1[0]), "Golden Yellow GR");
    EXPECT_FLOAT_EQ(shared().DyedConcentrations[1], 1.6f);
}

// ---- The window during its search.

class SearchWindow : public Window {
protected:
    // Runs the illuminant method; `during` runs at the search's first event pump, however
    // fast the search is.
    void search(std::function<void()> during = {}) {
        bool ran = false, whileSearching = false;
        if (during) ui::atNextPump([&] {
            ran = true;
            whileSearching = w->m.SearchRunning == 1;
            during();
        });
        click(&w->Command1[32]);
        ui::atNextPump(nullptr);
        EXPECT_EQ(ran, bool(during)) << "the search let no event through";
        EXPECT_EQ(whileSearching, bool(during)) << "the event came outside the search";
    }
};

TEST_F(SearchWindow, OtherClicksAreRefusedAndChangeNothing) {
    search();
    const auto plain = corrections();
    const std::string shown = textOf(w->Label16[0]);
    EXPECT_NE(shown, "");
    bool running = false;
    std::vector<int> during;
    search([&] {
        running = w->m.SearchRunning == 1;
        click(&w->Command1[22]);  // CLS
        click(&w->Command1[26]);  // dye selection table
        click(&w->Label2[11]);    // illuminant A
        click(&w->Command1[1]);   // a slot's "+"
        type(9, "1.5");           // a used amount: applied after the search
        during = {rgbOf(w->Command1[22].backColour()), rgbOf(w->Command1[26].backColour()),
                  rgbOf(w->Label2[11].backColour())};
    });
    EXPECT_TRUE(running);
    // (the search itself paints the ± buttons it presses) Refused while the search ran; the
    // refusals go with it.
    EXPECT_EQ(during, std::vector<int>(3, qbOf(ui::RefusalColour)));
    for (int index : {22, 26}) EXPECT_NE(rgbOf(w->Command1[index].backColour()), qbOf(ui::RefusalColour)) << index;
    EXPECT_NE(rgbOf(w->Label2[11].backColour()), qbOf(ui::RefusalColour));
    EXPECT_EQ(w->m.CorrectionIlluminant, colour::IlluminantD65);
    EXPECT_EQ(corrections(), plain);
    EXPECT_FLOAT_EQ(shared().DyedConcentrations[1], 1.5f);  // the box left during the search, applied once after
    EXPECT_EQ(textOf(w->Label16[0]), platform::formatPattern(1.5 + shared().RecipeConcentrations[1], "##0.00000"));
}

// Each search method starts from no correction over the recipe as typed: an amount typed over
// the dyed one stays, and the search corrects it (it is no drop of the work).
TEST_F(SearchWindow, EachSearchKeepsTheRecipeAsTyped) {
    ui::chooseLanguage(1);  // the work's items named in English
    for (int method : {25, 32}) {
        type(9, "1.5");
        ASSERT_FLOAT_EQ(shared().DyedConcentrations[1], 1.5f);
        click(&w->Command1[method]);
        EXPECT_EQ(textOf(w->Text1[9]), "1.5") << method;
        EXPECT_FLOAT_EQ(shared().DyedConcentrations[1], 1.5f) << method;
        const std::vector<ui::WorkItem> work = w->workToFile().items();
        EXPECT_TRUE(std::count(work.begin(), work.end(), ui::WorkItem{"amount of row 1", "1.50000"})) << method;
        EXPECT_NE(corrections(), (std::array<float, 10>{})) << method << ": the search corrected the typed recipe";
        click(&w->Command1[22]);  // CLS: the typed amount goes, as the colourist asks
        EXPECT_NE(textOf(w->Text1[9]), "1.5") << method;
    }
}

TEST_F(SearchWindow, AClickOnThePlotStopsTheSearch) {
    search();
    const int64_t full = w->m.Evaluations;
    click(&w->Label13[2]);  // step 0.001
    w->m.Evaluations = 0;
    search([&] { click(w->Picture1[0]); });
    EXPECT_LT(w->m.Evaluations, full / 3);
    EXPECT_EQ(w->m.CorrectionStep, 0.001f);
    EXPECT_EQ(w->m.SearchRunning, 0);
    EXPECT_EQ(rgbOf(w->Command1[32].backColour()), qbOf(11));
}

TEST_F(SearchWindow, ConfirmStopsTheSearchAndHandsBackAfterIt) {
    search([&] { click(&w->Command1[23]); });
    EXPECT_FALSE(w->isLoaded());
    EXPECT_EQ(w->m.SearchRunning, 0);
    EXPECT_EQ(grid.sentBack, 1);
    EXPECT_EQ(grid.restored, 1);
    EXPECT_EQ(grid.codes[1], "Golden Yellow GR");
    EXPECT_EQ(grid.concentrations[2], "0.2");
    EXPECT_EQ(grid.corrected[1], textOf(w->Label16[0]));
    EXPECT_EQ(shared().SharedFlags[1], 1);
    EXPECT_EQ(shared().SharedFlags[0], 0);  // no dye selection table open
}

// A box refuses what cannot be its quantity, shows the refusal and keeps what it showed: a
// negative or exponent-sized amount, a long text, a code longer than the dye files keep or that
// names no dye of the material, an amount in a row without a dye, a reflectance beyond 150;
// what can be is taken.
TEST_F(Window, EntryBoxesRefuseWhatCannotBeAndKeepTheirValue) {
    struct Case {
        int box;
        const char* typed;
        bool taken;
    };
    const Case cases[] = {
        {9, "-0.5", false},        {9, "1e9", false},   {9, "1234567890", false}, {9, "abc", false},
        {9, "1.3", true},          {10, "0", true},     {0, "A dye name of 21 char", false},
        {0, "Golden Yellow GR", true},                  {0, "No Dye Of This Name", false}, {1, "Golden Yellow GA", false},
        {12, "0.5", false},        {18, "1e9", false},       {18, "123456789", false},
        {18, "-0.05", true},       {27, "-1", false},   {27, "150.5", false},     {27, "45.5", true},
    };
    for (const Case& c : cases) {
        const std::string before = textOf(w->Text1[c.box]);
        const std::string rowDye = c.box <= 17 ? shared().RecipeDyeNames[c.box % 9 + 1] : std::string();
        type(c.box, c.typed);
        if (!c.taken) {
            EXPECT_EQ(textOf(w->Text1[c.box]), before) << c.typed << " in box " << c.box;
            // A refused code or amount leaves its row's dye as it was.
            if (c.box <= 17) {
                EXPECT_EQ(shared().RecipeDyeNames[c.box % 9 + 1], rowDye) << c.typed << " in box " << c.box;
            }
        }
        EXPECT_EQ(ui::showsRefusalLook(w->Text1[c.box]), !c.taken) << c.typed << " in box " << c.box;
    }
}

TEST_F(Window, FrameCloseActsAsEnd) {
    shared().DyeTableState = 1;
    w->close();
    EXPECT_FALSE(w->isLoaded());
    EXPECT_EQ(grid.restored, 1);
    EXPECT_EQ(grid.sentBack, 0);
    EXPECT_EQ(shared().SharedFlags[0], 1);  // the open dye selection table closes on it
}

}  // namespace
}  // namespace tinctor::correction::test
