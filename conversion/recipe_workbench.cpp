// The recipe workbench's life cycle: building, load, the first activation from the main
// window's hand-over, the pick-up of the dye table's result, closing (End, confirm, the
// frame) and the hand-back of column B on confirm.
#include "conversion/recipe_workbench.h"

#include <QPointer>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "colour/caption_table.h"
#include "conversion/recipe_workbench_layout.h"
#include "conversion/workbench_picture.h"
#include "conversion/workbench_text.h"
#include "engine/dyes/dye_database.h"
#include "engine/state/search_control.h"
#include "engine/state/working_state.h"
#include "platform/format_pattern.h"
#include "ui/caption_loader.h"
#include "platform/numeric_text.h"
#include "ui/palette.h"
#include "ui/recipe_grid_writer.h"
#include "ui/refusal.h"
#include "ui/windows.h"
#include "conversion/refusal_reasons.h"
#include "ui/refusal_reason.h"

namespace tinctor::conversion {

using engine::shared;

SWAP9::SWAP9() : ui::Form("SWAP9", ui::FormLook{ui::rgb(60, 60, 60), ui::rgb(255, 255, 255)}) {
    // The title is set with the captions, in the user's language.
    setClientSize(WindowWidth, WindowHeight);
    build(recipeWorkbenchLayout());
    struct Place {
        int x, y, w, h;
    };
    constexpr Place places[2] = {{12000, 120, 8655, 3855}, {12000, 4080, 8655, 8655}};
    for (int k = 0; k < 2; ++k) {
        auto* picture = new WorkbenchPicture(this);
        picture->setGeometryTwips(places[k].x, places[k].y, places[k].w, places[k].h);
        picture->setBackColor(QColor(0, 0, 0));
        picture->setMouseTracking(true);
        picture->onMove = [this, k](float x, float y) { Picture1_MouseMove(k, x, y); };
        picture->onClick = [this, k] { underOwnSettings([this, k] { Picture1_Click(k); }); };
        Picture1[static_cast<size_t>(k)] = picture;
    }
    // Every handler computes under the window's own settings.
    Label17.Click = [this](int i) { underOwnSettings([this, i] { Label17_Click(i); }); };
    Label14.Click = [this](int i) { underOwnSettings([this, i] { Label14_Click(i); }); };
    Command1.Click = [this](int i) { underOwnSettings([this, i] { Command1_Click(i); }); };
    Label1.Click = [this](int i) { underOwnSettings([this, i] { Label1_Click(i); }); };
    Label2.Click = [this](int i) { underOwnSettings([this, i] { Label2_Click(i); }); };
    Label3.Click = [this](int i) { underOwnSettings([this, i] { Label3_Click(i); }); };
    Label4.Click = [this](int i) { underOwnSettings([this, i] { Label4_Click(i); }); };
    Label6.Click = [this](int i) { underOwnSettings([this, i] { Label6_Click(i); }); };
    Label15.Click = [this](int i) { underOwnSettings([this, i] { Label15_Click(i); }); };
    Label12.Click = [this](int i) { underOwnSettings([this, i] { Label15_Click(i); }); };
    Text1.GotFocus = [this](int i) { Text1_GotFocus(i); };
    Text1.KeyPress = [this](int i, int& key) { Text1_KeyPress(i, key); };
    Text1.LostFocus = [this](int i) { underOwnSettings([this, i] { Text1_LostFocus(i); }); };
    Text1.wrapAfter = 39;
    Text1.insertBoxes = {13};

    // While a solve or a listing runs, End, the two confirms and a frame close stop it and act
    // after it; every other click is refused, and a box left is applied once afterwards.
    ui::BusyState& busy = busyState();
    busy.addClosingControl("Command1", 0);
    busy.addClosingControl("Command1", 1);
    busy.addClosingControl("Command1", 4);
    busy.requestStop = [] { engine::searchControl().StopRequested = true; };
    // It works on the main window's job: its confirms hand over only to that job.
    worksOnTheJob();
}

void SWAP9::underOwnSettings(const std::function<void()>& handler) {
    handedMaterial_ = 0;
    ownJob_.run(*this, [&] { ui::computeUnder(Own, handler); });
    // A confirm hands column B's dyes over with their material.
    if (handedMaterial_ > 0) shared().CurrentMaterial = handedMaterial_;
    handedMaterial_ = 0;
}

SWAP9::~SWAP9() = default;

void SWAP9::Form_Load() {
    closing_ = false;
    moveTo((screenWidth() - Width()) / 2, (screenHeight() - Height()) / 2);
    startOfJob();
    for (int i = 1; i <= 31; ++i) putText(Label7[i - 1], platform::formatPattern(400 + 10 * (i - 1), "000"));
    kk28ss(1);
    pvbvb();
}

void SWAP9::startOfJob() {
    // Every control as designed: no amount, figure, shot table, direction, lock or substitute
    // of the last job; the first activation then fills the window from the new hand-over.
    restoreDesign(recipeWorkbenchLayout());
    setBackColour(QColor(60, 60, 60));
    for (ui::PictureBox* picture : Picture1) {
        picture->setBackColor(QColor(0, 0, 0));
        picture->Cls();
    }
    WorkbenchInitialised = 0;
    Own = ui::OwnColourSettings{};
    startColumnB_ = {};
    startPanel_ = {};
    panelAmounts_ = startPanelAmounts_ = {};
    ShownEntry = {};
    openedMode_ = 0;
    SubstituteRow = PickedSubstitute = 0;
    SubstituteRecords.fill(0);
    m = engine::ConversionModel{};
    // The description and the shots start from the new job's column A, with the first
    // activation's choices.
    Loaded = engine::LoadedRecipe{};
    StartPoint = MovedPoint = engine::DchPoint{};
    StartStrengths = AdjustedStrengths = engine::YrbStrengths{};
    StartStrengthSum = MovedStrengthSum = NormalizingFactor = 0;
    AdjustedKs = colour::KsCurve{};
    AdjustStep = 0.1f;
    LastMouseX = LastMouseY = 0;
    ShotRadius = 0.3f;
    ShotCounts = {0, 0, 6, 0};
    Shots = engine::ShotPattern{};
}

void SWAP9::pvbvb() {
    ui::chooseLanguage(0);
    ui::loadCaptions(*this, recipeWorkbenchCaptions());
}

bool SWAP9::kk28ss(int mode) { return ui::kk28ss(*this, mode, Position); }

void SWAP9::Form_Activate() {
    if (PickerTarget >= 1) {
        // The dye table's result is of the material in force as it handed it over.
        const int16_t picked = shared().CurrentMaterial;
        underOwnSettings([this, picked] {
            shared().CurrentMaterial = picked;
            pickUp();
        });
        return;
    }
    if (WorkbenchInitialised == 0) {
        // The hand-over's material is the window's until another is chosen here.
        const int16_t handed = shared().CurrentMaterial;
        Own.material = handed >= 1 && handed <= 26 ? handed : 1;
        underOwnSettings([this] { firstActivation(); });
    }
}

void SWAP9::firstActivation() {
    auto& s = shared();
    PPCCA();
    Label1_Click(5);
    for (int r = 1; r <= 9; ++r) {
        const std::string code = trimmed(s.TransferDyeCodes[r]);
        std::string amount;
        if (s.ConversionMode == 1) amount = formatOr(s.TransferRecipe[r], "##0.0####");
        if (s.ConversionMode >= 2) amount = formatOr(s.TransferCorrectedRecipe[r], "##0.0####");
        putText(Text1[r - 1], code);
        putText(Text1[r + 8], amount);
        putText(Text1[r + 17], code);
    }
    GET111();
    // A material outside the 26 of the window was taken as the first.
    Label4_Click(Own.material - 1);
    Command1_Click(6);
    for (int r = 0; r < 9; ++r) paint(Label2[r], 11);
    // The description panel: step 0.1, the signs of the strength change, the start.
    Label17_Click(4);
    paint(Label1[66], 11);
    paint(Label1[67], 7);
    m001();
    // The shot panel's choices (0, 6, 0 points; radius 0.3), shown without a rebuild yet.
    for (int index : {35, 42, 43}) chooseShotLayer(index);
    chooseShotRadius(4);
    WorkbenchInitialised = 1;
    openedMode_ = s.ConversionMode;
    for (int r = 1; r <= 9; ++r) startPanel_[static_cast<size_t>(r - 1)] = textOf(Label16[r - 1]);
    startPanelAmounts_ = panelAmounts_;
    startColumnB_ = columnBImage();
}

void SWAP9::startAgainFromGrid() {
    // Over the job it works on, the window starts from the main window's curves and recipe as
    // they stand; over another job, from its own.
    if (openedForJobOnDisplay()) ownJob_.startFromMainWindow();
    auto& s = shared();
    // The recipe is handed to this restart alone: the hand-over values the main window's button
    // leaves are put back after it.
    struct KeptHandOver {
        engine::WorkingState& s;
        const decltype(s.TransferDyeCodes) codes = s.TransferDyeCodes;
        const decltype(s.TransferRecipe) recipe = s.TransferRecipe;
        const decltype(s.TransferCorrectedRecipe) corrected = s.TransferCorrectedRecipe;
        const int16_t mode = s.ConversionMode;
        ~KeptHandOver() {
            s.TransferDyeCodes = codes;
            s.TransferRecipe = recipe;
            s.TransferCorrectedRecipe = corrected;
            s.ConversionMode = mode;
        }
    } kept{s};
    const ui::GridRecipe grid = ui::gridRecipe();
    if (grid.present && openedForJobOnDisplay()) {
        // The recipe as the main window's button hands it over, read from the grid now.
        bool recipe = false, corrected = false;
        for (int r = 1; r <= 9; ++r) {
            s.TransferDyeCodes[r] = grid.codes[r];
            s.TransferRecipe[r] = grid.amounts[r];
            s.TransferCorrectedRecipe[r] = grid.corrected[r];
            recipe = recipe || s.TransferRecipe[r] > 0;
            corrected = corrected || s.TransferCorrectedRecipe[r] > 0;
        }
        s.ConversionMode = corrected ? 2 : recipe ? 1 : 0;
        noteGridAtDrop();
    } else {
        s.ConversionMode = openedMode_;
    }
    const ui::OwnColourSettings keptSettings = Own;
    startOfJob();
    for (int i = 1; i <= 31; ++i) putText(Label7[i - 1], platform::formatPattern(400 + 10 * (i - 1), "000"));
    pvbvb();
    Own = keptSettings;
    // Dropped before any activation gave it a material: the one in force, as an activation takes it.
    if (Own.material < 1 || Own.material > 26)
        Own.material = s.CurrentMaterial >= 1 && s.CurrentMaterial <= 26 ? s.CurrentMaterial : 1;
    ui::applyColourSettings(Own);
    firstActivation();
}

namespace {
// An amount as a confirm hands it over: none for an empty text, 0 or no number, else the
// number the text reads, exactly.
std::string handedAmount(const std::string& text) {
    const double v = platform::numericValue(trimmed(text));
    if (!std::isfinite(v) || !(v > 0)) return {};
    return ui::exactText(static_cast<float>(v));
}
}  // namespace

bool SWAP9::columnBSendsAmount() const {
    for (int r = 1; r <= 9; ++r)
        if (!textOf(Text1[r + 17]).empty() && numberIn(Text1[r + 30]) > 0) return true;
    return false;
}

namespace {
// The items' names as the held note shows them (caption texts): "row 3: amount of column B".
constexpr int BenchRowItem = 4210, BenchColumnBDyeItem = 4219, BenchColumnBAmountItem = 4220, BenchAdjustedItem = 4221;
std::string benchItem(int row, int item) { return ui::itemName(BenchRowItem, std::to_string(row) + ":") + " " + ui::itemName(item); }
}  // namespace

ui::WorkImage SWAP9::columnBImage() const {
    ui::WorkImage image;
    for (int r = 1; r <= 9; ++r) {
        const std::string code = textOf(Text1[r + 17]);
        image.add(benchItem(r, BenchColumnBDyeItem), code);
        image.add(benchItem(r, BenchColumnBAmountItem),
                  code.empty() ? std::string() : handedAmount(textOf(Text1[r + 30])));
    }
    return image;
}

ui::WorkImage SWAP9::panelImage() const {
    ui::WorkImage image;
    for (int r = 1; r <= 9; ++r)
        image.add(benchItem(r, BenchAdjustedItem),
                  panelAmounts_[r] > 0 ? ui::exactText(panelAmounts_[r]) : std::string());
    return image;
}

bool SWAP9::columnBHeld() const {
    // Column B hands over a recipe the colourist made: other dyes or amounts than the opening
    // gave, with an amount to send (a column B without one hands nothing over).
    return columnBSendsAmount() && columnBImage() != startColumnB_;
}

bool SWAP9::panelHeld() const {
    // The panel's adjusted amounts moved from where the panel started (the opening, or Restore).
    return panelAmounts_ != startPanelAmounts_;
}

ui::WorkImage SWAP9::workToFile() const {
    if (!isLoaded() || WorkbenchInitialised != 1) return {};
    // Two works, one for each confirm: column B's recipe (its OK) and the panel's adjusted
    // recipe (the panel's OK). Each is held only once the colourist changed it; both go into
    // the same cells of the main window's grid, so each confirm is refused while the other
    // work is held (its close would lose that work).
    ui::WorkImage image;
    if (columnBHeld()) image.addAll("", columnBImage());
    if (panelHeld()) image.addAll("", panelImage());
    return image;
}

ui::WorkImage SWAP9::gridImage() const {
    ui::WorkImage image;
    ui::RecipeGridWriter* grid = ui::recipeGrid();
    if (!grid) return image;
    const ui::GridCell amounts = openedMode_ == 1 ? ui::GridCell::Concentration : ui::GridCell::CorrectedRecipe;
    for (int r = 1; r <= 9; ++r) {
        const std::string code = trimmed(grid->cellText(r, ui::GridCell::DyeCode));
        image.add(benchItem(r, BenchColumnBDyeItem), code);
        image.add(benchItem(r, BenchColumnBAmountItem),
                  code.empty() ? std::string() : handedAmount(grid->cellText(r, amounts)));
    }
    for (int r = 1; r <= 9; ++r)
        image.add(benchItem(r, BenchAdjustedItem),
                  handedAmount(grid->cellText(r, ui::GridCell::CorrectedRecipe)));
    return image;
}

ui::WorkImage SWAP9::gridHoldsOf(const ui::WorkImage& work) const {
    const ui::WorkImage grid = gridImage();
    ui::WorkImage onFile;
    for (const ui::WorkItem& item : work.items())
        for (const ui::WorkItem& cell : grid.items())
            if (cell.name == item.name) onFile.add(cell.name, cell.value);
    return onFile;
}

// What the main window's grid holds of the items of the work held.
ui::WorkImage SWAP9::workOnFile() const { return gridHoldsOf(workToFile()); }

std::string SWAP9::heldBecause() const {
    // Both works held (each confirm refused over the other): the title names an item of each.
    if (!columnBHeld() || !panelHeld() || !openedForJobOnDisplay() || !openedForGridOnDisplay())
        return ui::Form::heldBecause();
    std::string because;
    for (const ui::WorkImage& part : {columnBImage(), panelImage()}) {
        const std::string item = part.firstDifference(gridHoldsOf(part));
        if (!item.empty()) because += (because.empty() ? "" : ", ") + item + " " + colour::captionText(ui::NotSavedText);
    }
    return because;
}

bool SWAP9::refusedOverOtherWork(QWidget& confirmControl, bool columnB) {
    // A confirm closes the window: the other work, held, would go with it unsent.
    auto otherHeld = [form = QPointer<SWAP9>(this), columnB] {
        return form && form->isLoaded() && (columnB ? form->panelHeld() : form->columnBHeld());
    };
    if (!otherHeld()) return false;
    ui::refuseWhile(confirmControl, {columnB ? reason::PanelHeld : reason::ColumnBHeld, {}}, otherHeld);
    showHeld();
    return true;
}

void SWAP9::pickUp() {
    auto& s = shared();
    if (s.CurrentMaterial < 1 || s.CurrentMaterial > 26) s.CurrentMaterial = 1;
    Label4_Click(s.CurrentMaterial - 1);
    const int16_t target = PickerTarget;
    PickerTarget = 0;
    if (s.SelectionDyeRecords[0] < 1) {
        P3333W();
        return;
    }
    paint(Command1[6], 11);
    std::array<std::string, 10> codesA;
    for (int r = 1; r <= 9; ++r) codesA[static_cast<size_t>(r)] = textOf(Text1[r - 1]);
    for (int k = 1; k <= 9; ++k) {
        int32_t record = s.SelectionDyeRecords[k];
        if (record <= 0) continue;
        int16_t material = s.CurrentMaterial;
        engine::DyeHeaderFile(engine::ReadRecord, record, "", material);
        const std::string name = trimmed(engine::dyeDatabase().DyeHeaderBuffer.name);
        QWidget& cell = target == 1 ? static_cast<QWidget&>(Text1[k - 1]) : Text1[k + 17];
        // A dye already in column A in another row would stand twice: the cell is emptied.
        bool elsewhere = false;
        for (int r = 1; r <= 9; ++r)
            if (r != k && codesA[static_cast<size_t>(r)] == name) elsewhere = true;
        if (elsewhere) {
            putText(cell, "");
            paint(cell, 0);
            paintText(cell, 15);
        } else {
            putText(cell, name);
        }
    }
    P3333W();
}

void SWAP9::confirm() {
    // Column B is the recipe of the job the window was opened for, never of another.
    if (refusedOverAnotherJob(Command1[1])) return;
    if (refusedOverOtherWork(Command1[1], true)) return;
    auto& s = shared();
    // An amount goes over only with its dye: a row whose column B code is empty sends none.
    auto amountOf = [this](int r) { return textOf(Text1[r + 17]).empty() ? std::string() : textOf(Text1[r + 30]); };
    // With nothing to send the confirm is refused and the window stays open: an emptied
    // column B would empty the job's recipe. Without a mode from the main window, column B's
    // amounts go into the concentration cells.
    if (!columnBSendsAmount()) {
        ui::refuse(Command1[1], {reason::NoAmountInColumnB, {}});
        return;
    }
    const int mode = openedMode_ >= 1 ? openedMode_ : 1;
    ui::RecipeGridWriter* grid = ui::recipeGrid();
    if (!grid) throw std::runtime_error("there is no main window to take the recipe");
    // Handed over with the material chosen here: column B's dyes are that material's.
    s.CurrentMaterial = Own.material;
    // The writer keeps what was dyed: over a dyed job column B becomes the recipe to dye next
    // (corrected-recipe cells), the dyed codes and amounts stay as they were.
    for (int r = 1; r <= 9; ++r) {
        grid->setDyeCode(r, textOf(Text1[r + 17]));
        if (mode == 1)
            grid->setConcentration(r, amountOf(r));
        else
            grid->setCorrectedRecipe(r, amountOf(r));
    }
    grid->markRecipeSentBack();
    grid->restoreMainWindow();
    s.ConversionMode = 0;
    startColumnB_ = columnBImage();  // handed over
    handedMaterial_ = Own.material;  // stays in force once the handler is done
    closeWindow(false);
}

void SWAP9::confirmPanel() {
    if (refusedOverAnotherJob(Command1[4])) return;
    if (refusedOverOtherWork(Command1[4], false)) return;
    // The adjusted amounts belong to column A's dyes, as the recipe to dye next.
    bool any = false;
    for (int r = 1; r <= 9; ++r) any = any || panelAmounts_[r] > 0;
    if (!any || WorkbenchInitialised != 1) {
        ui::refuse(Command1[4], {reason::NoAdjustedRecipe, {}});
        return;
    }
    ui::RecipeGridWriter* grid = ui::recipeGrid();
    if (!grid) throw std::runtime_error("there is no main window to take the recipe");
    // The adjusted amounts as the panel holds them, not as its display rounds them.
    for (int r = 1; r <= 9; ++r) {
        const float v = panelAmounts_[r];
        grid->setCorrectedRecipe(r, v > 0 && !textOf(Text1[r - 1]).empty() ? formatOr(v, "##0.0######") : std::string());
    }
    grid->markRecipeSentBack();
    grid->restoreMainWindow();
    shared().ConversionMode = 0;
    startPanelAmounts_ = panelAmounts_;  // handed over
    closeWindow(false);
}

void SWAP9::closeWindow(bool savePosition) {
    if (savePosition) kk28ss(ui::PositionSave);
    closing_ = true;
    Unload();
    closing_ = false;
}

void SWAP9::Form_Unload(int& /*cancel*/) {
    if (closing_) return;
    // Closed through the frame: as End.
    kk28ss(ui::PositionSave);
}

// ---- The window's one instance.

namespace {
std::unique_ptr<SWAP9>& instance() {
    static std::unique_ptr<SWAP9> window;
    return window;
}
}  // namespace

SWAP9* recipeWorkbench() {
    if (!instance()) instance() = std::make_unique<SWAP9>();
    return instance().get();
}

void releaseConversionWindows() { instance().reset(); }

void registerConversionWindows() {
    ui::registerForm("SWAP9", []() -> ui::Form* { return recipeWorkbench(); });
}

}  // namespace tinctor::conversion
