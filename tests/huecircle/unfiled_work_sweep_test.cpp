// Every control of the colour description workbench and of the hue-circle dye data editor used
// once from a state that holds unfiled work (an adjusted recipe not handed back; a typed dye
// value not saved), plus the frame close: the work is still held, was filed, or the control
// shows the refusal colour. Only the workbench's "0" (no adjustment) drops its moves; the editor
// has no control that drops typed values.
// The editor's boxes are also swept for the stored values they show. The tables are printed.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/huecircle/dch_dye_texts.h"
#include "engine/records/list_files.h"
#include "engine/records/settings_store.h"
#include "engine/state/working_state.h"
#include "huecircle/description_window.h"
#include "huecircle/dye_data_editor.h"
#include "platform/host_path.h"
#include "tests/engine/huecircle/dch_file_images.h"
#include "tests/engine/records/file_bytes.h"
#include "tests/support/qt_app.h"
#include "tests/support/stored_value_sweep.h"
#include "tests/support/temp_root.h"
#include "tests/support/unfiled_work_sweep.h"
#include "tests/support/window_modules.h"
#include "ui/controls.h"
#include "ui/recipe_grid_writer.h"
#include "tools/lib/data_install.h"
#include "ui/windows.h"

namespace tinctor::huecircle::test {
namespace {

namespace fs = std::filesystem;
using engine::shared;
using tinctor::testing::click;

constexpr const char* EditorCode = "4172039586*";

void printTable(const tinctor::testing::SweepTable& table) {
    std::cout << table.summary() << "\n";
    for (const auto& row : table.rows)
        if (row.outcome != tinctor::testing::SweepOutcome::Kept)
            std::cout << "  " << row.control.first << "(" << row.control.second << "): "
                      << tinctor::testing::outcomeName(row.outcome) << "\n";
}

// The main window's grid as the workbench sees it: a job with a colour number, a recipe in
// its cells, and what the workbench hands back.
struct SweepGrid : ui::RecipeGridWriter {
    std::vector<std::string> corrected;
    void setDyeCode(int, const std::string&) override {}
    void setConcentration(int, const std::string&) override {}
    void setAddition(int, const std::string&) override {}
    void setCorrectedRecipe(int r, const std::string& t) override {
        if (r == 1) corrected.push_back(t);
    }
    void setReflectanceRows(const colour::Curve&, const colour::Curve&) override {}
    void markRecipeSentBack() override {}
    void restoreMainWindow() override {}
    std::string headerText(int box) const override { return box == 0 ? "BR-001" : ""; }
    std::string cellText(int row, ui::GridCell cell) const override {
        const char* codes[3] = {"Y", "R", "B"};
        const char* amounts[3] = {"0.3", "0.3", "0.4"};
        if (row > 3) return {};
        switch (cell) {
            case ui::GridCell::DyeCode: return codes[row - 1];
            case ui::GridCell::Concentration: return amounts[row - 1];
            default: return {};
        }
    }
};

class UnfiledWork : public ::testing::Test, public tinctor::testing::QtAppFirst {
protected:
    void SetUp() override {
        tinctor::testing::resetWindowModules();
        engine::listFiles().reset();
        shared().DataRoot = "D:\\ZQ18VRL";
        platform::makeFolders("D:\\ZQ18VRL");
        fs::create_directories(engine::settingsFilePath(60).parent_path());
        // A refusal is judged by the reason its title bar shows, read from the caption tables.
        ASSERT_TRUE(tools::installCaptions(tinctor::testing::sourceDataDir()));
        tinctor::testing::writeBytes(dyes(), tinctor::testing::dyeFileImage(720, {{1, {"Y", 40, 100, 0, 1, 11}},
                                                                               {2, {"R", 40, 100, 120, 1, 22}},
                                                                               {3, {"B", 40, 100, 240, 1, 33}},
                                                                               {4, {"G", 36, 80, 300, 2.5f, 44}}}));
        tinctor::testing::writeBytes(sets(), tinctor::testing::setFileImage(
                                                 240, {{1, {{"Y", "R", "B"}, 34, 40, 60, {0.5f, 0.3f, 0.2f}, {0, 0, 0}}},
                                                       {82, {{"X81", "", ""}, 0, 0, 0, {}, {}}}}));
        ui::setRecipeGrid(&grid);
    }
    void TearDown() override {
        description.reset();
        editor.reset();
        ui::setRecipeGrid(nullptr);
        tinctor::testing::resetWindowModules();
    }
    fs::path dyes() const { return root.path() / "d" / "zq18vrl" / "dchr.dat"; }
    fs::path sets() const { return root.path() / "d" / "zq18vrl" / "dchr2.dat"; }
    static void type(ui::EntryBox& box, const std::string& text) {
        box.onGotFocus();
        box.setText(QString::fromStdString(text));
        box.onLostFocus();
    }

    // The workbench opened on the grid's recipe, widened (the demonstration recipes in view),
    // the adjusted recipe set to the used one with "0", then row 1 raised by two steps of 0.005
    // (a step back still leaves a move to hand back).
    ui::Form* openDescriptionWithWork() {
        description.reset();
        grid.corrected.clear();
        auto& s = shared();
        const char* names[3] = {"Y", "R", "B"};
        const float used[3] = {0.3f, 0.3f, 0.4f};
        for (int r = 1; r <= 9; ++r) {
            s.RecipeDyeNames[r] = r <= 3 ? names[r - 1] : "";
            s.RecipeConcentrations[r] = r <= 3 ? used[r - 1] : 0.0f;
            s.RecipeLevelConcentrations[r] = r <= 3 ? 1.0f : 0.0f;
        }
        s.DescriptionMode = 1;
        description = std::make_unique<DCH3131>();
        description->Show();
        click(&description->Label9[3]);
        click(&description->Command1[23]);  // "0": the adjusted recipe as used
        s.RecipeLevelConcentrations[1] = 1;
        click(&description->Command1[1]);
        click(&description->Command1[1]);
        return description.get();
    }
    // The editor on its first page with the access code typed and row 1's depth typed over.
    ui::Form* openEditorWithWork() {
        editor.reset();
        editor = std::make_unique<DCHDAT>();
        editor->Show();
        type(editor->Text1[0], EditorCode);
        type(editor->Text1[engine::rowBox(1, 1)], "33");
        return editor.get();
    }

    tinctor::testing::TempRoot root;
    SweepGrid grid;
    std::unique_ptr<DCH3131> description;
    std::unique_ptr<DCHDAT> editor;
};

TEST_F(UnfiledWork, EveryControlOfTheDescriptionWorkbenchKeepsOrHandsBackTheAdjustedRecipe) {
    tinctor::testing::UnfiledWorkCase c;
    c.window = "colour description workbench DCH3131";
    c.arrange = [this] { return openDescriptionWithWork(); };
    c.workHeld = [this] { return description->holdsUnfiledWork(); };
    c.workFiled = [this] { return !grid.corrected.empty() && grid.corrected.back() == "0.31000"; };
    c.tidy = [this] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != description.get()) top->hide();
    };
    c.droppers = {{"Command1", 23}};  // "0": no adjustment, the moves dropped
    // Sanity of the arranged state: the raised amount is what the window would hand back.
    openDescriptionWithWork();
    ASSERT_EQ(description->Text1[18].text().toStdString(), "0.31000");
    const tinctor::testing::SweepTable table = tinctor::testing::sweepUnfiledWork(c);
    printTable(table);
    EXPECT_EQ(table.losses(), std::vector<std::string>{});
    EXPECT_LE(table.count(tinctor::testing::SweepOutcome::Dropped), 1);
    EXPECT_GT(table.count(tinctor::testing::SweepOutcome::Refused) + table.count(tinctor::testing::SweepOutcome::Kept), 100);
}

TEST_F(UnfiledWork, EveryControlOfTheHueCircleDyeDataEditorKeepsOrSavesTheTypedValues) {
    tinctor::testing::UnfiledWorkCase c;
    c.window = "hue-circle dye data editor DCHDAT";
    c.arrange = [this] { return openEditorWithWork(); };
    c.workHeld = [this] { return editor->Text1[engine::rowBox(1, 1)].text() == "33"; };
    c.workFiled = [this] { return tinctor::testing::leF32(tinctor::testing::readBytes(dyes()), 20) == 33.0f; };
    const auto original = tinctor::testing::readBytes(dyes());
    c.tidy = [this, original] {
        // What a SAVE filed is put back for the next control.
        tinctor::testing::writeBytes(dyes(), original);
    };
    const tinctor::testing::SweepTable table = tinctor::testing::sweepUnfiledWork(c);
    printTable(table);
    EXPECT_EQ(table.losses(), std::vector<std::string>{});
    EXPECT_EQ(table.count(tinctor::testing::SweepOutcome::Dropped), 0);
}

// Every box of the editor entered and left with what it shows, then both SAVEs: the files as
// they were; each box given an entry it refuses: the refusal colour, its earlier text, and the
// files unchanged after the SAVEs.
TEST_F(UnfiledWork, TheEditorsBoxesKeepEveryStoredValue) {
    tinctor::testing::StoredBoxCase c;
    c.window = "hue-circle dye data editor DCHDAT";
    c.arrange = [this]() -> ui::Form* {
        editor.reset();
        editor = std::make_unique<DCHDAT>();
        editor->Show();
        // A set whose calculator cannot complete: its factors stay the stored zeros.
        click(&editor->Label12[2]);
        click(&editor->Label4[1]);
        type(editor->Text1[0], EditorCode);
        return editor.get();
    };
    c.files = {dyes(), sets()};
    c.save = [this] {
        type(editor->Text1[0], EditorCode);
        click(&editor->Command1[1]);
        type(editor->Text1[0], EditorCode);
        click(&editor->Command1[2]);
    };
    c.leftOut[{"Text1", 0}] = "the access code, no stored value";
    for (int row = 1; row <= engine::DyePageRows; ++row)
        c.refusedEntry[{"Text1", engine::rowBox(row, 0)}] = "A code of more than twenty bytes";
    const std::vector<tinctor::testing::StoredBoxFault> faults = tinctor::testing::sweepStoredBoxes(c);
    std::cout << c.window << ": " << faults.size() << " faults over the stored values\n";
    for (const auto& f : faults) ADD_FAILURE() << f.box.first << "(" << f.box.second << "): " << f.what;
}

}  // namespace
}  // namespace tinctor::huecircle::test
