// The correction window's life cycle: building, load, the three cases of activation, closing
// (END, confirm, the frame) and the hand-back to the main window on confirm.
#include "correction/correction_window.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

#include "colour/colorimetry.h"
#include "correction/correction_text.h"
#include "correction/correction_window_layout.h"
#include "correction/record_table.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/ks_model.h"
#include "engine/records/settings_store.h"
#include "engine/state/working_state.h"
#include "ui/caption_loader.h"
#include "platform/numeric_text.h"
#include "ui/palette.h"
#include "ui/recipe_grid_writer.h"
#include "ui/timer.h"
#include "ui/twips.h"
#include "ui/windows.h"
#include "correction/refusal_reasons.h"
#include "ui/work_image.h"

namespace tinctor::correction {

using engine::shared;

void ClickablePicture::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && onClick) onClick();
    ui::PictureBox::mousePressEvent(e);
}

void ClickablePicture::mouseMoveEvent(QMouseEvent* e) {
    if (onMove) onMove(ui::twips(1) * e->position().x());
    ui::PictureBox::mouseMoveEvent(e);
}

namespace {
double secondsNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

KSSKSS::KSSKSS() : ui::Form("KSSKSS", ui::FormLook{}) {
    // It works on the main window's job: its confirm hands over only to the job it was opened
    // for, and opened again for another job while it holds no work it starts afresh.
    worksOnTheJob();
    setClientSize(WindowWidth, WindowHeight);
    build(correctionWindowLayout());
    struct Place {
        int x, y, w, h;
    };
    constexpr Place places[3] = {{2440, 3460, 9495, 5175}, {12150, 5340, 5175, 4335}, {12150, 60, 5175, 5175}};
    for (int k = 0; k < 3; ++k) {
        auto* picture = new ClickablePicture(this);
        picture->setGeometryTwips(places[k].x, places[k].y, places[k].w, places[k].h);
        picture->setBackColor(k == 1 ? QColor(64, 64, 64) : QColor(0, 0, 0));
        picture->onClick = [this, picture, k] {
            click(picture, "Picture1", k, [this, k] { onOwnJob([this, k] { Picture1_Click(k); }); });
        };
        picture->onMove = [this, k](double x) { onOwnJob([this, k, x] { Picture1_MouseMove(k, x); }); };
        picture->setMouseTracking(true);
        Picture1[static_cast<size_t>(k)] = picture;
    }
    // Every handler computes on the window's own job under its own settings.
    auto onOwn = [this](void (KSSKSS::*handler)(int)) {
        return [this, handler](int i) { onOwnJob([this, handler, i] { applyOwnSettings(); (this->*handler)(i); }); };
    };
    Command1.Click = onOwn(&KSSKSS::Command1_Click);
    Label1.Click = onOwn(&KSSKSS::Label1_Click);
    Label2.Click = onOwn(&KSSKSS::Label2_Click);
    Label5.Click = onOwn(&KSSKSS::Label5_Click);
    Label6.Click = onOwn(&KSSKSS::Label6_Click);
    Label8.Click = onOwn(&KSSKSS::Label8_Click);
    Label11.Click = onOwn(&KSSKSS::Label11_Click);
    Label12.Click = onOwn(&KSSKSS::Label12_Click);
    Label13.Click = onOwn(&KSSKSS::Label13_Click);
    Label15.Click = onOwn(&KSSKSS::Label15_Click);
    Label17.Click = onOwn(&KSSKSS::Label17_Click);
    Label19.Click = onOwn(&KSSKSS::Label19_Click);
    Text1.GotFocus = [this](int i) { Text1_GotFocus(i); };
    Text1.LostFocus = onOwn(&KSSKSS::Text1_LostFocus);
    Text1.wrapAfter = 57;
    Text1.insertBoxes = {13};

    // While the search runs only the curve plot (its stop) passes; END and confirm stop it
    // and complete after it.
    ui::BusyState& busy = busyState();
    busy.setStopControl("Picture1", 0);
    busy.addClosingControl("Command1", 0);
    busy.addClosingControl("Command1", 23);
    busy.addClosingControl("Label2", 98);
    busy.requestStop = [this] { m.StopRequest = 1; };
    Clock = secondsNow;
}

namespace {
std::unique_ptr<KSSKSS>& instance() {
    static std::unique_ptr<KSSKSS> window;
    return window;
}
}  // namespace

KSSKSS::~KSSKSS() = default;

void KSSKSS::applyOwnSettings() { ui::applyColourSettings(Own); }

void KSSKSS::Form_Load() {
    kk28ss(0);
    const auto& s = shared();
    for (int i = 1; i <= 31; ++i) {
        showIn(Label4[i - 1], formatOr(colour::wavelengthOf(i), "##0"));
        putText(Text1[26 + i], positiveOrEmpty(s.StandardReflectance[i], "#0.00"));
        showIn(Label5[i - 1], positiveOrEmpty(s.BatchReflectance[i], "#0.00"));
    }
    m.DyeLocks.fill(0.0f);
    for (int s2 = 0; s2 < 9; ++s2) paint(Label19[s2], 7);
    handed_ = {};
    handedIn_ = false;
    UsedRowTyped.fill(false);
    CorrectionInitialised = SelectionPickPending = SelectedSlot = SaveArmed = 0;
    m.SearchMethod = LevelPickMode = ClearMode = ListPickMode = 0;
    m.ShowShapeCompare = m.FineSearchRunning = m.FastMode = 0;
    // A take that no activation of an earlier opening used belongs to that opening, not to
    // the job this opening is for: the window is set up from the hand-over.
    if (s.RecordTableState == 2) engine::shared().RecordTableState = 0;
    ui::setBackColour(&Command1[23], ConfirmColour);  // a confirm refused last time is forgotten
    pvbvb();
}

void KSSKSS::pvbvb() {
    ui::chooseLanguage(0);
    ui::loadCaptions(*this, correctionWindowCaptions());
}

bool KSSKSS::kk28ss(int mode) { return ui::kk28ss(*this, mode, Position); }

void KSSKSS::onOwnJob(const std::function<void()>& handler) { ownJob_.run(*this, handler); }

void onCorrectionJob(const std::function<void()>& handler) {
    KSSKSS* k = instance() ? instance().get() : nullptr;
    if (k && k->isLoaded() && k->CorrectionInitialised == 1) k->onOwnJob(handler);
    else handler();
}

void KSSKSS::startForNextJob() {
    // A drop over a moved grid, inside a handler that put the window's own values in: the main
    // window's are put back, and the window starts from them.
    ownJob_.startFromMainWindow();
    onOwnJob([this] { startAfresh(); });
}

void KSSKSS::startAfresh() {
    // Nothing of the last job's opening stays: its search, curves, dyes and amounts, the dye
    // list and levels it showed; the window is set up from the job on display.
    m = engine::CorrectionModel{};
    SelectedDye = 0;
    CorrectionListPage = 0;
    for (int k = 0; k < 9; ++k) paint(Label12[k], 0);
    Form_Load();
    applyOwnSettings();
    firstActivation();
}

void KSSKSS::Form_Activate() {
    // A window shown again for the same job starts its first activation from the job on display.
    if (CorrectionInitialised != 1 && !ownJob_.running()) ownJob_.startFromMainWindow();
    onOwnJob([this] { activate(); });
}

void KSSKSS::activate() {
    applyOwnSettings();
    auto& s = shared();
    if (s.RecordTableState == 2) {
        takeUpRecordTable();
        return;
    }
    if (s.SelectionDyeRecords[0] > 0 && SelectionPickPending == 1) {
        SelectionPickPending = 0;
        for (int slot = 1; slot <= 9; ++slot) {
            putText(Text1[slot - 1], "");
            int32_t record = s.SelectionDyeRecords[slot];
            if (record <= 0) continue;
            int16_t material = s.CurrentMaterial;
            engine::DyeHeaderFile(engine::ReadRecord, record, "", material);
            putText(Text1[slot - 1], trimmed(engine::dyeDatabase().DyeHeaderBuffer.name));
        }
        handedIn_ = true;  // picked, not typed
        for (int slot = 1; slot <= 9; ++slot) Text1_LostFocus(slot - 1);
        handedIn_ = false;
        return;
    }
    if (CorrectionInitialised == 1) return;
    firstActivation();
}

void KSSKSS::takeUpRecordTable() {
    auto& s = shared();
    // The take is one hand-over: used here, so that a later activation (another job, a
    // dye-table pick) is not taken for it again.
    s.RecordTableState = 0;
    for (int i = 1; i <= 31; ++i) {
        putText(Text1[26 + i], positiveOrEmpty(s.StandardReflectance[i], "#0.00"));
        showIn(Label5[i - 1], positiveOrEmpty(s.BatchReflectance[i], "#0.00"));
    }
    for (int slot = 1; slot <= 9; ++slot) {
        paint(Text1[slot + 8], 7);
        putText(Text1[slot - 1], trimmed(s.RecipeDyeNames[slot]));
        putText(Text1[slot + 8], positiveOrEmpty(s.DyedConcentrations[slot], "##0.0####"));
        // A row the table cleared takes its correction with it.
        if (trimmed(s.RecipeDyeNames[slot]).empty() || !(s.RecipeLevelConcentrations[slot] > 0)) {
            s.RecipeConcentrations[slot] = 0;
            s.RecipeDyeLevels[slot] = 0;
            showIn(Label12[slot - 1], "-");
        }
    }
    // The curves, the multiplier and every figure of the corrected recipe now belong to the
    // taken grid.
    engine::prepareCurves(m);
    engine::P2222(m);
    showMultiplier();
    PRINTDE();
    P3333();
}

void KSSKSS::showMultiplier() {
    showIn(Label2[76], m.DyedStrengthShown ? formatOr(m.DyedStrength, "##0.0") : "-");
    showIn(Label2[87], formatOr(m.AbsorptionMultiplierInUse, "#0.000"));
    showIn(Label2[89], formatOr(m.ComputedMultiplier, "#0.000"));
}

void KSSKSS::firstActivation() {
    auto& s = shared();
    m.FastMode = 1;
    paint(Label2[99], 11);
    // A 1 in element 1 is the sent-back mark that the main window has not taken yet.
    if (s.SharedFlags[1] != 1) s.SharedFlags[1] = 0;
    s.SharedFlags[2] = s.SharedFlags[3] = 0;
    PPCCA();
    LINE1(0, 0, 0, 0);
    // The job is the recipe the main window's grid shows, however the window came to be opened:
    // a hand-in that differs from the grid would count as work that nothing typed and no CLS drops.
    if (const ui::GridRecipe grid = ui::gridRecipe(); grid.present)
        for (int slot = 1; slot <= 9; ++slot) {
            s.RecipeDyeNames[slot] = grid.codes[slot];
            s.DyedConcentrations[slot] = grid.amounts[slot];
        }
    // The job as the main window handed it in: what CLS goes back to, and what the window's
    // work is told from.
    JobHandIn.standard = s.StandardReflectance;
    JobHandIn.sample = s.BatchReflectance;
    JobHandIn.material = s.CurrentMaterial;
    for (int slot = 1; slot <= 9; ++slot) {
        JobHandIn.codes[slot] = trimmed(s.RecipeDyeNames[slot]);
        JobHandIn.dyed[slot] = s.DyedConcentrations[slot];
        RowMaterials[static_cast<std::size_t>(slot)] = s.DyeMaterials[slot];
    }
    UsedRowTyped.fill(false);
    ui::doEvents();
    int32_t record = 1;
    engine::SettingsFile(engine::ReadRecord, record, 31);
    m.MultiplierSwitch = s.SettingsBuffer.text().substr(0, 1) == "1" ? 1 : 0;
    paint(Label2[86], m.MultiplierSwitch == 1 ? 11 : 7);
    Label13_Click(3);
    Label2_Click(10);
    Label2_Click(16);
    Label11_Click(0);
    takeUpHandIn();
    CorrectionInitialised = 1;
}

void KSSKSS::takeUpHandIn() {
    auto& s = shared();
    applyOwnSettings();
    s.StandardReflectance = JobHandIn.standard;
    s.BatchReflectance = JobHandIn.sample;
    handedIn_ = true;
    for (int i = 1; i <= 31; ++i) {
        putText(Text1[26 + i], positiveOrEmpty(s.StandardReflectance[i], "#0.00"));
        showIn(Label5[i - 1], positiveOrEmpty(s.BatchReflectance[i], "#0.00"));
    }
    for (int slot = 1; slot <= 9; ++slot) {
        s.RecipeDyeNames[slot] = JobHandIn.codes[slot];
        s.DyedConcentrations[slot] = JobHandIn.dyed[slot];
        paint(Text1[slot + 8], 7);
        putText(Text1[slot - 1], JobHandIn.codes[slot]);
        putText(Text1[slot + 8], positiveOrEmpty(s.DyedConcentrations[slot], "##0.0####"));
        // A row without a dye shows no level or amount an earlier job's dye left there.
        if (JobHandIn.codes[slot].empty()) {
            s.RecipeDyeLevels[slot] = 0;
            s.RecipeLevelConcentrations[slot] = 0;
        }
    }
    handedIn_ = false;
    engine::ReflectanceToKs(s.StandardReflectance, s.StandardKs);
    // Without a dyed sample nothing was dyed: the window predicts, and the recipe handed over
    // (a job that waits for its next dyed sample, as one reloaded from the job list does)
    // stands as the corrections, so that the prediction is the colour that recipe dyes.
    platform::Bounded<float, 1, 9> handedRecipe;
    if (s.BatchReflectance[3] != 0) {
        engine::ReflectanceToKs(s.BatchReflectance, s.BatchKs);
    } else {
        m.PredictedStrength = 0;
        s.BatchKs.fill(0.0f);
        for (int slot = 1; slot <= 9; ++slot) {
            if (s.DyedConcentrations[slot] > 0) handedRecipe[slot] = s.DyedConcentrations[slot];
            s.DyedConcentrations[slot] = 0;
            putText(Text1[slot + 8], "");
        }
    }
    engine::NormaliseCurve(s.StandardKs, s.NormalizedStandardKs, m.StandardNormFactor);
    P1111();
    for (int slot = 1; slot <= 9; ++slot) {
        putText(Text1[slot + 17], "");
        s.RecipeConcentrations[slot] = 0;
    }
    P3333();
    bool handed = false;
    for (int slot = 1; slot <= 9; ++slot) {
        if (!(handedRecipe[slot] > 0) || !(s.RecipeLevelConcentrations[slot] > 0)) continue;
        s.RecipeConcentrations[slot] = handedRecipe[slot];
        handed = true;
    }
    if (handed) P3333();
    PRINTDE();
}

void KSSKSS::dropWork() {
    // A take not shown yet goes with the rest.
    if (shared().RecordTableState == 2) shared().RecordTableState = 0;
    UsedRowTyped.fill(false);
    if (openedForJobOnDisplay() && !openedForGridOnDisplay()) {
        // The main window's grid moved since the opening: the window starts again from it as it
        // stands, and nothing of the work dropped stays on show.
        noteGridAtDrop();
        startForNextJob();
        return;
    }
    takeUpHandIn();
}

namespace {

// An amount as the window's work compares it: to the five places the grid is written with.
std::string amountItem(double amount) { return amount != 0 ? formatOr(amount, "##0.00000") : std::string(); }
std::string pointItem(double reflectance) { return reflectance > 0 ? formatOr(reflectance, "#0.00") : std::string(); }
std::string at(int point) { return ui::itemName(word::At, std::to_string(colour::wavelengthOf(point)) + " nm"); }
std::string ofRow(int slot) { return " " + ui::itemName(word::OfRow, std::to_string(slot)); }
// The items' words, read from the caption table once for a whole image rather than for each item.
struct ItemWords {
    std::string code = ui::itemName(word::Code), amount = ui::itemName(word::Amount),
                corrected = ui::itemName(word::CorrectedAmount), standard = ui::itemName(word::Standard) + " ",
                sample = ui::itemName(word::DyedSample) + " ";
};

}  // namespace

bool KSSKSS::corrected(int slot) const { return !trimmed(textOf(Text1[slot + 17])).empty(); }

ui::WorkImage KSSKSS::workToFile() const {
    ui::WorkImage image;
    if (!isLoaded() || CorrectionInitialised != 1) return image;
    const bool sample = numberIn(Label5[2]) > 0;
    const ItemWords words;
    for (int slot = 1; slot <= 9; ++slot) {
        const std::string row = ofRow(slot), code = trimmed(textOf(Text1[slot - 1]));
        // A dyed row cleared here goes over as it was dyed (TOSAVE1): clearing it is no work.
        if (code.empty() && JobHandIn.sample[3] > 0 && !JobHandIn.codes[slot].empty() && JobHandIn.dyed[slot] > 0) {
            image.add(words.code + row, JobHandIn.codes[slot]);
            image.add(words.amount + row, amountItem(JobHandIn.dyed[slot]));
            continue;
        }
        image.add(words.code + row, code);
        image.add(words.amount + row, code.empty() ? std::string() : amountItem(sample ? usedAmount(slot) : numberIn(Label18[slot - 1])));
        if (sample && !code.empty() && corrected(slot))
            image.add(words.corrected + row, amountItem(numberIn(Label16[slot - 1])));
    }
    for (int i = 1; i <= 31; ++i) {
        image.add(words.standard + at(i), pointItem(numberIn(Text1[26 + i])));
        image.add(words.sample + at(i), pointItem(numberIn(Label5[i - 1])));
    }
    return image;
}

ui::WorkImage KSSKSS::workOnFile() const {
    ui::WorkImage image;
    if (!isLoaded() || CorrectionInitialised != 1) return image;
    const ui::WorkImage toFile = workToFile();
    // What this window handed over is filed, whatever the main window kept of it (what was
    // dyed stays as it was dyed).
    if (!handed_.empty() && toFile.sameValues(handed_)) return toFile;
    // Over another job the main window's grid holds that job: of this window's job there is
    // only what was handed in.
    // Over a grid that moved since the opening, the same: the window's job is what it was handed.
    const ui::RecipeGridWriter* grid = openedForJobOnDisplay() && openedForGridOnDisplay() ? ui::recipeGrid() : nullptr;
    const bool sample = numberIn(Label5[2]) > 0;
    const ItemWords words;
    for (int slot = 1; slot <= 9; ++slot) {
        const std::string row = ofRow(slot);
        const std::string code = grid ? trimmed(grid->cellText(slot, ui::GridCell::DyeCode)) : JobHandIn.codes[slot];
        const double amount = grid ? platform::numericValue(grid->cellText(slot, ui::GridCell::Concentration)) : JobHandIn.dyed[slot];
        image.add(words.code + row, code);
        image.add(words.amount + row, code.empty() || !std::isfinite(amount) ? std::string() : amountItem(amount));
        if (sample && !trimmed(textOf(Text1[slot - 1])).empty() && corrected(slot)) {
            const double corrected = grid ? platform::numericValue(grid->cellText(slot, ui::GridCell::CorrectedRecipe)) : 0;
            image.add(words.corrected + row, std::isfinite(corrected) ? amountItem(corrected) : std::string());
        }
    }
    for (int i = 1; i <= 31; ++i) {
        image.add(words.standard + at(i), pointItem(JobHandIn.standard[i]));
        image.add(words.sample + at(i), pointItem(JobHandIn.sample[i]));
    }
    return image;
}

void KSSKSS::endEffects() {
    m.StopRequest = 1;
    auto& flags = shared().SharedFlags;
    if (flags[1] != 1) flags[1] = 0;
}

void KSSKSS::closeWindow() { Unload(); }

void KSSKSS::Form_Unload(int& /*cancel*/) {
    // END, confirm and the frame close pass the one guard before this; the frame closes as END.
    endEffects();
    auto& s = shared();
    if (s.DyeTableState == 1) s.SharedFlags[0] = 1;
    if (ui::RecipeGridWriter* grid = ui::recipeGrid()) grid->restoreMainWindow();
    kk28ss(ui::PositionSave);
}

void KSSKSS::TOSAVE1() {
    ui::RecipeGridWriter* grid = ui::recipeGrid();
    if (!grid) throw std::runtime_error("there is no main window to take the recipe");
    auto& s = shared();
    colour::Curve standard, sample;
    for (int i = 1; i <= 31; ++i) {
        standard[i] = numberIn(Text1[26 + i]);
        sample[i] = numberIn(Label5[i - 1]);
    }
    grid->setReflectanceRows(standard, sample);
    s.StandardReflectance = standard;
    s.BatchReflectance = sample;
    const bool present = sample[3] > 0;
    // Over a dyed job what was dyed is history: a dyed row's code and amount change only where
    // the user typed them in this window's used rows. A row whose dye went another way (a pick,
    // a take, a clear) keeps what was dyed; a dye that was not dyed goes over with no dyed amount.
    const bool dyedJob = JobHandIn.sample[3] > 0;
    for (int slot = 1; slot <= 9; ++slot) {
        const std::string code = trimmed(textOf(Text1[slot - 1]));
        const std::string dyedCode = JobHandIn.codes[slot];
        const bool dyedInJob = dyedJob && !dyedCode.empty() && JobHandIn.dyed[slot] > 0;
        const bool dyedRow = dyedInJob && !UsedRowTyped[slot];
        std::string dyedText = grid->cellText(slot, ui::GridCell::Concentration);
        if (trimmed(dyedText).empty()) dyedText = positiveOrEmpty(JobHandIn.dyed[slot], "##0.0####");
        if (dyedInJob && code.empty()) {
            // Cleared here (its code emptied, typed or not): the dyed row stays, with nothing to add.
            grid->setDyeCode(slot, dyedCode);
            grid->setConcentration(slot, dyedText);
            grid->setAddition(slot, "");
            grid->setCorrectedRecipe(slot, "");
            continue;
        }
        grid->setDyeCode(slot, code);
        if (!code.empty()) grid->setDyeMaterial(slot, RowMaterials[static_cast<std::size_t>(slot)]);
        if (dyedRow && code != dyedCode) {
            // Another dye put in the row (a pick, a take): it was not dyed.
            grid->setConcentration(slot, "");
            grid->setAddition(slot, textOf(Label18[slot - 1]));
            grid->setCorrectedRecipe(slot, textOf(Label16[slot - 1]));
            continue;
        }
        if (code.empty()) {
            // No amount goes over without a dye to weigh it for.
            grid->setConcentration(slot, "");
            grid->setAddition(slot, "");
            grid->setCorrectedRecipe(slot, "");
        } else if (present) {
            grid->setConcentration(slot, dyedRow ? dyedText : textOf(Text1[slot + 8]));
            grid->setAddition(slot, textOf(Label18[slot - 1]));
            grid->setCorrectedRecipe(slot, textOf(Label16[slot - 1]));
        } else {
            grid->setConcentration(slot, textOf(Label18[slot - 1]));
            grid->setAddition(slot, "");
            grid->setCorrectedRecipe(slot, "");
        }
    }
}

// ---- The window's one instance.


KSSKSS* correctionWindow() {
    if (!instance()) instance() = std::make_unique<KSSKSS>();
    return instance().get();
}

void releaseCorrectionWindows() {
    releaseRecordTableWindow();
    instance().reset();
}

void registerCorrectionWindows() {
    ui::registerForm("KSSKSS", []() -> ui::Form* { return correctionWindow(); });
    registerRecordTableWindow();
}

}  // namespace tinctor::correction
