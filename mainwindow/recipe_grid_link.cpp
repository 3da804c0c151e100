// What a confirmed correction, conversion or colour-description window writes into the main
// window: row r's dye code Text1(6 + r), concentration Text1(15 + r), addition Label8(r - 1),
// corrected recipe Label8(35 + r), and the reflectance rows Label17 and Label20.
#include "mainwindow/recipe_grid_link.h"

#include <cctype>
#include <stdexcept>

#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"
#include "mainwindow/recipe_cells.h"
#include "mainwindow/recipe_workflow.h"
#include "platform/bounded.h"
#include "ui/job_identity.h"

namespace tinctor::mainwindow {

namespace {

int checkedRow(int row) {
    if (row < 1 || row > 9) throw platform::IndexError("recipe row " + std::to_string(row) + " is not 1 to 9");
    return row;
}

// A tool window confirmed from inside the recipe calculation's event pump would have its cells
// overwritten by that calculation's results: the write is refused and can be made again.
void checkNotCalculating(const MPPPM& w) {
    if (w.CalculationRunning == 1) throw std::runtime_error("the main window is calculating its recipe");
}

// An amount below 0 is no amount to weigh: the text of a negative number becomes "0"; any
// other text (a number, "---", empty) is written as given.
std::string amountText(const std::string& text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos || text[i] != '-') return text;
    const std::size_t next = i + 1;
    if (next < text.size() && (std::isdigit(static_cast<unsigned char>(text[next])) || text[next] == '.')) return "0";
    return text;
}

}  // namespace

struct RecipeGridLink::Pending {
    MPPPM::HandOverStart start;
};

RecipeGridLink::RecipeGridLink(MPPPM& window) : w_(window) { ui::setRecipeGrid(this); }

void RecipeGridLink::noteHandOverStart() {
    // A hand-over left unfinished (its tool refused midway) for another job is no start.
    if (pending_ && pending_->start.job != ui::jobOnDisplay()) pending_.reset();
    if (!pending_) pending_ = std::make_unique<Pending>(Pending{w_.handOverStart()});
}

void RecipeGridLink::noteWrote(int row, unsigned what) {
    noteHandOverStart();
    pending_->start.wrote[static_cast<std::size_t>(row)] |= what;
}

RecipeGridLink::~RecipeGridLink() {
    if (ui::recipeGrid() == this) ui::setRecipeGrid(nullptr);
}

void RecipeGridLink::setDyeCode(int row, const std::string& code) {
    checkNotCalculating(w_);
    noteWrote(checkedRow(row), 0);
    showText(w_.Text1[6 + row], code);
}

void RecipeGridLink::setDyeMaterial(int row, int16_t material) {
    checkNotCalculating(w_);
    noteWrote(checkedRow(row), 0);
    if (material >= 1 && material <= 26) engine::shared().DyeMaterials[row] = material;
}

void RecipeGridLink::setConcentration(int row, const std::string& text) {
    checkNotCalculating(w_);
    noteWrote(checkedRow(row), MPPPM::WroteAmount);
    showText(w_.Text1[15 + row], amountText(text));
}

void RecipeGridLink::setAddition(int row, const std::string& text) {
    checkNotCalculating(w_);
    noteWrote(checkedRow(row), 0);
    showText(w_.Label8[row - 1], amountText(text));
}

void RecipeGridLink::setCorrectedRecipe(int row, const std::string& text) {
    checkNotCalculating(w_);
    noteWrote(checkedRow(row), MPPPM::WroteCorrected);
    showText(w_.Label8[35 + row], amountText(text));
}

void RecipeGridLink::setReflectanceRows(const colour::Curve& standard, const colour::Curve& sample) {
    checkNotCalculating(w_);
    noteHandOverStart();
    pending_->start.handsDyedRecord = true;
    auto& s = engine::shared();
    s.StandardReflectance = standard;
    s.BatchReflectance = sample;
    showCurveRows(w_);
}

void RecipeGridLink::markRecipeSentBack() {
    if (pending_) {
        const MPPPM::HandOverStart start = pending_->start;
        pending_.reset();
        if (!w_.keepWhatWasDyed(start)) {
            // Refused: the grid is as the hand-over found it, and nothing was sent back.
            engine::shared().SharedFlags[1] = 0;
            throw std::runtime_error("the nine rows do not hold the dyes handed over beside the dyes that were dyed");
        }
    }
    engine::shared().SharedFlags[1] = 1;
    w_.showHandedRecipeFigures();
}

void RecipeGridLink::restoreMainWindow() { w_.showNormal(); }

void RecipeGridLink::minimiseMainWindow() { w_.showMinimized(); }

std::string RecipeGridLink::evaluationCaption(int index) const {
    if (index != 13 && index != 19) throw platform::IndexError("evaluation caption " + std::to_string(index));
    return w_.Label1[index].caption().toStdString();
}

std::string RecipeGridLink::headerText(int box) const {
    if (box != 0 && box != 4 && box != 5 && box != 6) throw platform::IndexError("header box " + std::to_string(box));
    return w_.Text1[box].text().toStdString();
}

std::string RecipeGridLink::cellText(int row, ui::GridCell cell) const {
    const int r = checkedRow(row);
    switch (cell) {
        case ui::GridCell::DyeCode: return w_.Text1[6 + r].text().toStdString();
        case ui::GridCell::Concentration: return w_.Text1[15 + r].text().toStdString();
        case ui::GridCell::Addition: return w_.Label8[r - 1].caption().toStdString();
        case ui::GridCell::CorrectedRecipe: return w_.Label8[35 + r].caption().toStdString();
    }
    return {};
}

std::string RecipeGridLink::gridImage() const {
    // Amounts as the cells show them: a figure the main window computes again from unchanged
    // entries reads as before, so only a change of the job's recipe or curves moves the grid.
    std::string image;
    for (int r = 1; r <= 9; ++r)
        for (const QString& cell : {w_.Text1[6 + r].text(), w_.Label19[r - 1].caption(), w_.Text1[15 + r].text(),
                                    w_.Label8[35 + r].caption()})
            image += cell.trimmed().toStdString() + '\t';
    for (int p = 0; p <= 30; ++p) image += w_.Label17[p].caption().toStdString() + '\t' + w_.Label20[p].caption().toStdString() + '\t';
    return image;
}

int RecipeGridLink::refusalOfTablePicks(const std::vector<std::string>& dyes) const {
    return w_.refusalOfTablePicks(dyes);
}

}  // namespace tinctor::mainwindow
