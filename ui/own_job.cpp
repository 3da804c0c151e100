#include "ui/own_job.h"

#include <utility>

#include "engine/state/working_state.h"
#include "ui/form.h"

namespace tinctor::ui {

namespace {

// The values of the working state a tool window's figures are computed from: its job's curves
// and K/S, the recipe rows, the dyes' unit K/S and levels, the recipe as handed to the window
// and the baseline its display modes return to. `f(a's, b's)` for each. Hand-off flags between
// windows (a take, a pick, a mode) are no part of the job: they stay program-wide.
template <class F>
void eachOwnJobValue(engine::WorkingState& a, engine::WorkingState& b, F f) {
    f(a.StandardReflectance, b.StandardReflectance);
    f(a.BatchReflectance, b.BatchReflectance);
    f(a.SubstrateKs, b.SubstrateKs);
    f(a.StandardKs, b.StandardKs);
    f(a.BatchKs, b.BatchKs);
    f(a.NormalizedStandardKs, b.NormalizedStandardKs);
    f(a.NormalizedCompareKs, b.NormalizedCompareKs);
    f(a.MixtureKs, b.MixtureKs);
    f(a.BestMixtureKs, b.BestMixtureKs);
    f(a.WorkStandardKs, b.WorkStandardKs);
    f(a.WorkBatchKs, b.WorkBatchKs);
    f(a.WorkStandardKsNorm, b.WorkStandardKsNorm);
    f(a.WorkBatchKsScaled, b.WorkBatchKsScaled);
    f(a.UnitKsMatrix, b.UnitKsMatrix);
    f(a.KsWeights, b.KsWeights);
    f(a.SubstrateRecord, b.SubstrateRecord);
    f(a.RecipeDyeNames, b.RecipeDyeNames);
    f(a.RecipeConcentrations, b.RecipeConcentrations);
    f(a.RecipeLevelConcentrations, b.RecipeLevelConcentrations);
    f(a.RecipeDyeLevels, b.RecipeDyeLevels);
    f(a.RecipeDyeSwatches, b.RecipeDyeSwatches);
    f(a.RecipeUnitPrices, b.RecipeUnitPrices);
    f(a.DyeMaterials, b.DyeMaterials);
    f(a.DyedConcentrations, b.DyedConcentrations);
    f(a.ChosenLevels, b.ChosenLevels);
    f(a.BaseRecipeAmounts, b.BaseRecipeAmounts);
    f(a.TransferDyeCodes, b.TransferDyeCodes);
    f(a.TransferRecipe, b.TransferRecipe);
    f(a.TransferCorrectedRecipe, b.TransferCorrectedRecipe);
}
void swapOwnJobValues(engine::WorkingState& a, engine::WorkingState& b) {
    eachOwnJobValue(a, b, [](auto& x, auto& y) { std::swap(x, y); });
}
void copyOwnJobValues(engine::WorkingState& to, engine::WorkingState& from) {
    eachOwnJobValue(to, from, [](auto& x, const auto& y) { x = y; });
}
bool worksFromGridOnDisplay(const Form& form) {
    return form.openedForJobOnDisplay() && form.openedForGridOnDisplay();
}

}  // namespace

OwnJob::OwnJob() = default;
OwnJob::~OwnJob() = default;

void OwnJob::run(const Form& form, const std::function<void()>& handler) {
    if (depth_ > 0) {
        handler();
        return;
    }
    engine::WorkingState& s = engine::shared();
    swapped_ = values_ && !worksFromGridOnDisplay(form);
    if (swapped_) swapOwnJobValues(s, *values_);
    struct PutBack {
        OwnJob& own;
        const Form& form;
        ~PutBack() {
            --own.depth_;
            const bool swapped = std::exchange(own.swapped_, false);
            // Still apart from the main window: its values come back, the form's are kept.
            if (swapped && !worksFromGridOnDisplay(form)) {
                swapOwnJobValues(engine::shared(), *own.values_);
                return;
            }
            // In common (again, after a drop or a confirm): the form's values are the state's.
            if (!own.values_) own.values_ = std::make_unique<engine::WorkingState>();
            copyOwnJobValues(*own.values_, engine::shared());
        }
    } putBack{*this, form};
    ++depth_;
    handler();
}

void OwnJob::startFromMainWindow() {
    if (depth_ == 0) {
        values_.reset();
        return;
    }
    // The main window's values are kept aside while the form's are in force.
    if (swapped_ && values_) copyOwnJobValues(engine::shared(), *values_);
}

}  // namespace tinctor::ui
