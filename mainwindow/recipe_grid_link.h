#pragma once
// The main window's side of the grid writer (ui/recipe_grid_writer.h): it writes the cells of
// MPPPM and is the registered writer for as long as the window exists.
#include <memory>
#include <string>
#include <vector>

#include "ui/recipe_grid_writer.h"

namespace tinctor::mainwindow {

class MPPPM;

class RecipeGridLink : public ui::RecipeGridWriter {
public:
    explicit RecipeGridLink(MPPPM& window);
    ~RecipeGridLink() override;
    RecipeGridLink(const RecipeGridLink&) = delete;
    RecipeGridLink& operator=(const RecipeGridLink&) = delete;

    void setDyeCode(int row, const std::string& code) override;
    void setDyeMaterial(int row, int16_t material) override;
    void setConcentration(int row, const std::string& text) override;
    void setAddition(int row, const std::string& text) override;
    void setCorrectedRecipe(int row, const std::string& text) override;
    void setReflectanceRows(const colour::Curve& standard, const colour::Curve& sample) override;
    void markRecipeSentBack() override;
    void restoreMainWindow() override;
    void minimiseMainWindow() override;
    std::string evaluationCaption(int index) const override;
    std::string headerText(int box) const override;
    std::string cellText(int row, ui::GridCell cell) const override;
    std::string gridImage() const override;
    int refusalOfTablePicks(const std::vector<std::string>& dyes) const override;

private:
    // The grid as a hand-over found it, noted at its first write and used by its last call
    // (markRecipeSentBack): what was dyed is kept (MPPPM::keepWhatWasDyed).
    void noteHandOverStart();
    void noteWrote(int row, unsigned what);
    MPPPM& w_;
    struct Pending;
    std::unique_ptr<Pending> pending_;
};

}  // namespace tinctor::mainwindow
