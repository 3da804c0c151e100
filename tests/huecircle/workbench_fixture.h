#pragma once
// The colour description workbench on a fresh data root with a three-dye recipe handed over
// (yellow, red, blue with strengths set by hand) and a record of what reached the main
// window's grid.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/records/settings_store.h"
#include "engine/state/working_state.h"
#include "huecircle/description_window.h"
#include "tests/support/entry_box_input.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "ui/controls.h"
#include "ui/palette.h"
#include "ui/recipe_grid_writer.h"

namespace tinctor::huecircle::test {

using engine::shared;
using testing::click;

inline std::string textOf(const QWidget& w) { return ui::caption(&w).toStdString(); }

// What the main window's grid received, in the order it came.
struct GridRecord : ui::RecipeGridWriter {
    std::vector<std::string> calls;
    int sentBack = 0, restored = 0;
    void setDyeCode(int r, const std::string& t) override { calls.push_back("code" + std::to_string(r) + "=" + t); }
    void setConcentration(int r, const std::string& t) override { calls.push_back("conc" + std::to_string(r) + "=" + t); }
    void setAddition(int r, const std::string& t) override { calls.push_back("add" + std::to_string(r) + "=" + t); }
    void setCorrectedRecipe(int r, const std::string& t) override { calls.push_back("corr" + std::to_string(r) + "=" + t); }
    void setReflectanceRows(const colour::Curve&, const colour::Curve&) override {}
    // The main window refuses the recipe (its nine rows cannot keep what was dyed beside it):
    // it puts its grid back and throws, as the real one does.
    bool refusesRecipe = false;
    void markRecipeSentBack() override {
        if (refusesRecipe) throw std::runtime_error("the nine rows cannot keep what was dyed");
        ++sentBack;
    }
    void restoreMainWindow() override { ++restored; }
    std::string evaluationCaption(int index) const override { return index == 13 ? "1.23" : "98.7"; }
    // The job has a colour number: the save that follows a confirm can go through.
    std::string headerText(int box) const override { return box == 0 ? "BR-001" : ""; }
};

class Workbench : public ::testing::Test, public testing::QtAppFirst {
protected:
    void SetUp() override {
        auto& s = shared();
        s = engine::WorkingState{};
        s.DataRoot = "D:\\ZQ18VRL";
        std::filesystem::create_directories(engine::settingsFilePath(67).parent_path());
        const char* names[3] = {"Y", "R", "B"};
        const float used[3] = {0.3f, 0.3f, 0.4f};
        for (int r = 1; r <= 3; ++r) {
            s.RecipeDyeNames[r] = names[r - 1];
            s.RecipeConcentrations[r] = used[r - 1];
            s.RecipeLevelConcentrations[r] = 1;
        }
        s.DescriptionMode = 1;
        ui::setRecipeGrid(&grid);
        w = std::make_unique<DCH3131>();
        w->Show();
        // Strengths as the dye data would give them: nearly pure yellow, red and blue at 1 %.
        w->RowYrbTable[1] = {1.0f, 0.1f, 0.0f, 1};
        w->RowYrbTable[2] = {0.1f, 1.0f, 0.1f, 1};
        w->RowYrbTable[3] = {0.0f, 0.2f, 1.0f, 1};
        click(&w->Command1[23]);  // adjusted := used, described
    }
    void TearDown() override {
        w.reset();
        ui::setRecipeGrid(nullptr);
    }
    void type(int index, const std::string& text) {
        testing::typeInto(w->Text1[index], text);
    }
    testing::TempRoot root;
    GridRecord grid;
    std::unique_ptr<DCH3131> w;
};

}  // namespace tinctor::huecircle::test
