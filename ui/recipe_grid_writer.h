#pragma once
// The one way in which the correction, conversion and colour-description windows write their
// result into the main window when they are confirmed: the dye code, concentration, addition
// and corrected-recipe cells of a recipe row, the two reflectance rows, and the mark that a
// recipe was sent back (which enables saving the correction round). The main window
// registers its writer while it exists; a tool window finds it through recipeGrid().
// Rows are 1 to 9; another row is refused with platform::IndexError, and every write while the
// main window's recipe calculation runs with std::runtime_error: the tool window's handler
// shows either as its refusal. An amount below 0 (a concentration, addition or corrected
// recipe whose text is a negative number, "-0.00005" or "-0.00000" alike) is written as "0".
#include <cstdint>
#include <string>
#include <vector>

#include "colour/curve.h"
#include "platform/bounded.h"

namespace tinctor::ui {

// The cells of a recipe row that a tool window reads back.
enum class GridCell { DyeCode, Concentration, Addition, CorrectedRecipe };

class RecipeGridWriter {
public:
    virtual ~RecipeGridWriter() = default;
    // Texts as the tool window formatted them; an empty text empties the cell.
    virtual void setDyeCode(int row, const std::string& code) = 0;
    virtual void setConcentration(int row, const std::string& text) = 0;
    virtual void setAddition(int row, const std::string& text) = 0;
    virtual void setCorrectedRecipe(int row, const std::string& text) = 0;
    // The material row `row`'s dye was chosen in (1-26; another changes nothing): the main
    // window computes the row under it.
    virtual void setDyeMaterial(int /*row*/, int16_t /*material*/) {}
    // The standard and dyed-sample rows show these curves (a curve that is not present shows
    // an empty row).
    virtual void setReflectanceRows(const colour::Curve& standard, const colour::Curve& sample) = 0;
    // A recipe was written back, the last call of a hand-over: the main window works out the
    // figures it implies (weighed amounts, percentages, price, evaluation) at once, and its
    // next activation takes it (SAVE enabled). Over a job with a dyed sample what was dyed stays:
    // the recipe written is the recipe to dye next (a dye not dyed takes a free row with no dyed
    // amount), unless the hand-over carried the reflectance rows with the recipe that dyed them
    // (the correction window's used rows). When the nine rows cannot hold the dyes dyed beside
    // those written, the grid is put back as the hand-over found it and std::runtime_error
    // refuses the hand-over.
    virtual void markRecipeSentBack() = 0;
    // Which job the main window holds: the program's job identity (ui/job_identity.h), which
    // changes whenever the job on its screen is cleared, loaded, saved or given another standard.
    // A tool window that took a job's recipe hands its result back only while this is what it
    // was when it took it.
    virtual uint64_t jobIdentity() const;
    // The main window back to its normal state (the tool window is closing).
    virtual void restoreMainWindow() = 0;
    // The main window minimised (the tool window opens the quality-control window).
    virtual void minimiseMainWindow() {}
    // The caption of the main window's evaluation label Label1(index) (13 the total colour
    // difference, 19 the strength), for the tool windows that show them beside their own.
    virtual std::string evaluationCaption(int /*index*/) const { return {}; }
    // The text of the main window's job header box Text1(box): 0 the colour number, 4 the
    // product name, 5 the material text, 6 the extra text (another box: IndexError), for the
    // tool windows that copy the job header.
    virtual std::string headerText(int /*box*/) const { return {}; }
    // The text of a recipe row's cell as the grid shows it now, for the tool windows that start
    // from the grid's recipe as it stands and hand back only over the recipe they started from.
    virtual std::string cellText(int /*row*/, GridCell /*cell*/) const { return {}; }
    // Everything of the grid a tool window's work stands on, as one text: every row's code,
    // material, amount and corrected amount and the two curves as shown. Two texts differ
    // exactly when the grid moved (ui/job_identity.h, gridOnDisplay).
    virtual std::string gridImage() const { return {}; }
    // Why the dye table's picks (`dyes`, slot by slot, an empty name for an empty slot) would
    // not fit the recipe's nine rows, beside what was dyed, as the caption text of the reason; 0
    // when they fit or when the main window awaits no pick of the table. The table refuses its
    // OK with it and keeps its picks.
    virtual int refusalOfTablePicks(const std::vector<std::string>& /*dyes*/) const { return 0; }
};

// The main window's writer, or nullptr while there is no main window.
RecipeGridWriter* recipeGrid();
void setRecipeGrid(RecipeGridWriter* writer);

// The job's recipe rows as the main window's grid shows them now: each row's trimmed code, its
// amount (over a dyed round the round's dyed amount: what was dyed, never a prediction), its
// addition and its corrected amount; a cell that reads no number above 0 gives 0. A tool window
// opened from the grid, and a drop that starts one again from the job as it stands, take the
// job from here; `present` is false (all rows empty) without a main window.
struct GridRecipe {
    bool present = false;
    platform::Bounded<std::string, 1, 9> codes;
    platform::Bounded<float, 1, 9> amounts, additions, corrected;
};
GridRecipe gridRecipe();

}  // namespace tinctor::ui
