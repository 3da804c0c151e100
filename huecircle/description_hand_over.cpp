// The colour description workbench's work and its hand-over: what OK would hand over beside
// what the main window's grid holds (the unfiled work), the refusals of OK, and the hand-back
// of the rows into the grid.
#include <QPointer>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/state/working_state.h"
#include "huecircle/description_text.h"
#include "huecircle/description_window.h"
#include "platform/format_pattern.h"
#include "platform/numeric_text.h"
#include "ui/controls.h"
#include "ui/recipe_grid_writer.h"
#include "ui/refusal.h"
#include "ui/windows.h"
#include "ui/work_image.h"
#include "huecircle/refusal_reasons.h"
#include "ui/refusal_reason.h"
#include "ui/refused_because.h"

namespace tinctor::huecircle {

using engine::shared;

namespace {
// An amount of the hand-over as the grid takes it: none for an empty text, 0 or no number (the
// grid writes nothing or "0" for those), else the number the text reads, exactly.
std::string handedAmount(const std::string& text) {
    const double v = platform::numericValue(trimmed(text));
    if (!std::isfinite(v) || !(v > 0)) return {};
    return ui::exactText(static_cast<float>(v));
}
// One row's items, as OK hands them over and as the grid holds them.
void addRow(ui::WorkImage& image, int r, const std::string& code, const std::string& used,
            const std::string& adjusted, const std::string& addition) {
    const std::string row = ui::itemName(word::Row, std::to_string(r)) + ": ";
    image.add(row + ui::itemName(word::Dye), trimmed(code));
    image.add(row + ui::itemName(word::Amount), handedAmount(used));
    image.add(row + ui::itemName(word::AdjustedAmount), handedAmount(adjusted));
    image.add(row + ui::itemName(word::Addition), handedAmount(addition));
}
bool gridHasNoColourNumber() {
    ui::RecipeGridWriter* grid = ui::recipeGrid();
    return grid && trimmed(grid->headerText(0)).empty();
}
}  // namespace

ui::WorkImage DCH3131::workToFile() const {
    ui::WorkImage image;
    // Before its first activation, and while a demonstration is on show, nothing here is the job's.
    if (!isLoaded() || FirstActivationDone != 1 || ShowsDemonstration) return image;
    for (int i = 1; i <= 9; ++i) {
        // In "上次" mode the additions made last time are added to those handed back.
        std::string addition = textOf(Label18[i - 1]);
        if (GramsMode == 0)
            addition = fmt(platform::numericValue(addition) + boxValue(i + 28), "#0.0####");
        addRow(image, i, Text1[i - 1].text().toStdString(), Text1[i + 8].text().toStdString(),
               Text1[i + 17].text().toStdString(), addition);
    }
    return image;
}

ui::WorkImage DCH3131::gridImage() const {
    ui::WorkImage image;
    ui::RecipeGridWriter* grid = ui::recipeGrid();
    if (!grid) return image;
    for (int r = 1; r <= 9; ++r)
        addRow(image, r, grid->cellText(r, ui::GridCell::DyeCode), grid->cellText(r, ui::GridCell::Concentration),
               grid->cellText(r, ui::GridCell::CorrectedRecipe), grid->cellText(r, ui::GridCell::Addition));
    return image;
}

namespace {
// Each row gives four items (addRow): its dye, amount, adjusted amount and addition; the last
// two are what the window computes.
constexpr std::size_t ItemsOfARow = 4;
bool computedItem(std::size_t k) { return k % ItemsOfARow >= 2; }
}  // namespace

bool DCH3131::adjustedMovedByHand() const {
    const ui::WorkImage now = workToFile();
    if (now.empty() || StartImage.items().size() != now.items().size() || now == gridImage()) return false;
    for (std::size_t k = 0; k < now.items().size(); ++k)
        if (computedItem(k) && now.items()[k].value != StartImage.items()[k].value) return true;
    return false;
}

bool DCH3131::refusedOverMovedRecipe(QWidget& source) {
    if (!adjustedMovedByHand()) return false;
    ui::refuseWhile(source, {reason::AdjustedMovedByHand, {}}, [w = QPointer<DCH3131>(this)] { return w && w->isVisible() && w->adjustedMovedByHand(); });
    showHeld();
    return true;
}

void DCH3131::noteComputed() {
    // The adjusted column and the additions the window computed itself are no work of the
    // colourist's: they become what a hand move is measured against. Codes and used amounts
    // keep their start: one typed here stays work the mode's new result does not file.
    const ui::WorkImage now = workToFile();
    if (now.empty() || StartImage.items().size() != now.items().size()) {
        StartImage = now;
        return;
    }
    ui::WorkImage start;
    for (std::size_t k = 0; k < now.items().size(); ++k) {
        const ui::WorkItem& item = now.items()[k];
        start.add(item.name, computedItem(k) ? item.value : StartImage.items()[k].value);
    }
    StartImage = start;
}

ui::WorkImage DCH3131::workOnFile() const {
    // What OK would hand over is filed when the grid holds it; otherwise the window's work is
    // what it changed of the page it made from the grid's recipe at its opening.
    const ui::WorkImage now = workToFile();
    if (now.empty()) return now;
    const ui::WorkImage grid = gridImage();
    return now == grid ? grid : StartImage.namedAs(now);
}

bool DCH3131::confirmRefused(QWidget& source) {
    // The main window went on to another job: this recipe is the job's the window opened for.
    if (refusedOverAnotherJob(source)) {
        ui::logRefusal("DCH3131: the main window shows another job than the one this window opened for");
        return true;
    }
    if (!ui::recipeGrid()) refuse(reason::NoMainWindow);
    // A demonstration recipe is not the job's: OK hands none of it over.
    if (ShowsDemonstration) {
        ui::refuseWhile(source, {reason::DemonstrationOnShow, {}}, [this] { return isVisible() && ShowsDemonstration; });
        return true;
    }
    // The main window saves the job at once with what OK hands over; without a colour number
    // that save is refused, so OK waits until one is typed and the recipe stays here.
    if (gridHasNoColourNumber()) {
        ui::refuseWhile(source, {reason::OkNeedsColourNumber, {}}, [this] { return isVisible() && gridHasNoColourNumber(); });
        return true;
    }
    return false;
}

bool DCH3131::handOver(QWidget& source) {
    if (confirmRefused(source)) return false;
    ui::RecipeGridWriter* grid = ui::recipeGrid();
    // The main window may still refuse the recipe (its rows cannot keep what was dyed beside
    // it): it then puts its grid back and throws, and nothing here may have changed either.
    std::array<QString, 9> additionsBefore;
    for (int i = 1; i <= 9; ++i) additionsBefore[static_cast<std::size_t>(i - 1)] = Label18[i - 1].caption();
    const int16_t sentBackBefore = shared().SharedFlags[1];
    try {
        for (int i = 1; i <= 9; ++i) {
            if (GramsMode == 0) {
                const double sum = platform::numericValue(textOf(Label18[i - 1])) + boxValue(i + 28);
                Label18[i - 1].setCaption(q(fmt(sum, "#0.0####")));
            }
            grid->setAddition(i, textOf(Label18[i - 1]));
            grid->setCorrectedRecipe(i, Text1[i + 17].text().toStdString());
            grid->setDyeCode(i, Text1[i - 1].text().toStdString());
            grid->setConcentration(i, Text1[i + 8].text().toStdString());
        }
        shared().SharedFlags[1] = 1;
        grid->markRecipeSentBack();
    } catch (...) {
        for (int i = 1; i <= 9; ++i) Label18[i - 1].setCaption(additionsBefore[static_cast<std::size_t>(i - 1)]);
        shared().SharedFlags[1] = sentBackBefore;
        throw;
    }
    StartImage = workToFile();  // filed: handed over
    return true;
}

void DCH3131::closeAfterHandOver() {
    closing_ = true;
    if (ui::RecipeGridWriter* grid = ui::recipeGrid()) grid->restoreMainWindow();
    shared().LabWindowSize = 0;
    Unload();
}

void DCH3131::confirm(QWidget& source) {
    if (handOver(source)) closeAfterHandOver();
}

}  // namespace tinctor::huecircle
