#pragma once
// The recipe workbench opened as the main window opens it (the handed-over recipe in the
// transfer rows, a conversion mode, the material in force), with a grid that records what a
// confirm sends back; for the tests of what the window keeps to itself and what it hands over.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "conversion/recipe_workbench.h"
#include "tests/conversion/conversion_fixture.h"
#include "tests/support/entry_box_input.h"
#include "ui/caption_loader.h"
#include "ui/recipe_grid_writer.h"
#include "ui/timer.h"

namespace tinctor::conversion::test {

// What the main window's grid received from a confirm.
struct ReceivedRecipe : ui::RecipeGridWriter {
    std::map<int, std::string> codes, amounts;
    int sentBack = 0;
    void setDyeCode(int r, const std::string& t) override { codes[r] = t; }
    void setConcentration(int r, const std::string& t) override { amounts[r] = t; }
    void setAddition(int, const std::string&) override {}
    void setCorrectedRecipe(int r, const std::string& t) override { amounts[r] = t; }
    void setReflectanceRows(const Curve&, const Curve&) override {}
    void markRecipeSentBack() override { ++sentBack; }
    void restoreMainWindow() override {}
};

struct HandedRow {
    const char* code;
    float amount;
};

class HandedWorkbench : public ConversionData {
protected:
    void SetUp() override {
        install(true);
        if (IsSkipped()) return;
        engine::searchControl().PumpEvents = [] { ui::doEvents(); };
        ui::setRecipeGrid(&received);
        ui::chooseLanguage(0);  // the stored language in force, as the main window's load leaves it
    }
    void TearDown() override {
        workbench.reset();
        ui::setRecipeGrid(nullptr);
        ConversionData::TearDown();
    }
    // A fresh window for the handed-over rows (mode 1: the concentrations), shown and
    // activated as from the main window.
    SWAP9& openWith(const std::vector<HandedRow>& rows) {
        workbench.reset();
        received = ReceivedRecipe{};
        auto& s = engine::shared();
        for (int r = 1; r <= 9; ++r) {
            const bool used = r <= int(rows.size());
            s.TransferDyeCodes[r] = used ? rows[size_t(r - 1)].code : "";
            s.TransferRecipe[r] = used ? rows[size_t(r - 1)].amount : 0.0f;
            s.TransferCorrectedRecipe[r] = 0;
        }
        s.ConversionMode = 1;
        workbench = std::make_unique<SWAP9>();
        workbench->Show();
        workbench->noteActivated();
        return *workbench;
    }
    // Types into a box of the window as the user does: focus, the text, leave.
    void typeInto(int index, const std::string& text) {
        testing::typeInto(workbench->Text1[index], text);
    }
    static std::string shown(const QWidget& w) { return ui::caption(&w).toStdString(); }

    ReceivedRecipe received;
    std::unique_ptr<SWAP9> workbench;
};

}  // namespace tinctor::conversion::test
