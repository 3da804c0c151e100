// The colour description workbench: building, load, activation, closing (End, the frame) and
// the handlers of its buttons and labels.
#include "huecircle/description_window.h"

#include "huecircle/description_text.h"

#include <QApplication>
#include <QPointer>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "colour/caption_table.h"
#include "colour/colorimetry.h"
#include "colour/offered_illuminants.h"
#include "colour/hue_circle_geometry.h"
#include "engine/huecircle/dch_display_colour.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_swatch.h"
#include "engine/state/search_control.h"
#include "engine/records/settings_store.h"
#include "engine/state/working_state.h"
#include "huecircle/description_entries.h"
#include "huecircle/description_presets.h"
#include "huecircle/description_window_layout.h"
#include "huecircle/registration.h"
#include "platform/format_pattern.h"
#include "platform/host_path.h"
#include "platform/numeric_text.h"
#include "platform/process.h"
#include "ui/busy_state.h"
#include "ui/caption_loader.h"
#include "ui/palette.h"
#include "ui/printer.h"
#include "ui/recipe_grid_writer.h"
#include "ui/number_entry.h"
#include "ui/refusal.h"
#include "ui/refusal_reason.h"
#include "ui/timer.h"
#include "ui/twips.h"
#include "ui/windows.h"
#include "huecircle/refusal_reasons.h"
#include "ui/refusal_reason.h"
#include "ui/refused_because.h"

namespace tinctor::huecircle {

using engine::shared;

namespace {
constexpr int SettingsOfLabWindow = 67;
// Beside the demonstration recipes: why the last one clicked loaded nothing.
constexpr int PresetReasonLabel = 143, PresetNumbersLabel = 144, PresetReasonText = 3396;
constexpr int DefaultLabWindowSize = 4700;
constexpr int WidenedWidth = 25440;
constexpr int LabSizeLow = 1000, LabSizeHigh = 10000;
// The lock cell of a row whose addition the addition search keeps.
constexpr int LockedRowColour = 13;
// Buttons are grey unless a handler colours them.
constexpr int ButtonColour = 7;
// The sibling colour programs of "ZQ color"; the second takes one fixed ten-digit argument.
constexpr const char* FirstSiblingProgram = "d:\\dozi\\duzuder.exe";
constexpr const char* SecondSiblingProgram = "d:\\DOZI\\VAZOZ.exe";
constexpr const char* SecondSiblingArgument = "0000000000";
int storedLabSize(double value) {
    const long size = std::lround(std::isfinite(value) ? std::clamp(value, -1e6, 1e6) : 0.0);
    return size >= LabSizeLow && size <= LabSizeHigh ? static_cast<int>(size) : DefaultLabWindowSize;
}
}  // namespace

void DiagramPicture::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && onClick)
        onClick(static_cast<float>(ui::twips(e->position().toPoint().x())),
                static_cast<float>(ui::twips(e->position().toPoint().y())));
    ui::PictureBox::mousePressEvent(e);
}

DCH3131::DCH3131() : ui::Form("DCH3131", ui::FormLook{}) {
    // It works on the main window's job: its OK and printed list hand over only to that job.
    worksOnTheJob();
    setClientSize(DescriptionWidth, DescriptionHeight);
    setBackColour(QColor(128, 128, 128));
    build(descriptionWindowLayout());
    Picture1 = new DiagramPicture(this);
    Picture1->setGeometryTwips(DiagramX, DiagramY, DiagramSide, DiagramSide);
    Picture1->setBackColor(QColor(0, 0, 0));
    Picture1->onClick = [this](float x, float y) {
        PointerX = x;
        PointerY = y;
        click(Picture1, "Picture1", 0, [this] { underOwnState([this] { Picture1_Click(); }); });
    };
    Picture2 = new DiagramPicture(this);
    Picture2->setGeometryTwips(DiagramX, GraphY, GraphWidth, GraphHeight);
    Picture2->setBackColor(QColor(255, 255, 255));
    Picture2->onClick = [this](float, float) { click(Picture2, "Picture2", 0, [this] { Picture2_Click(); }); };
    // Every handler computes under the window's own settings and recipe on show.
    Command1.Click = [this](int i) { underOwnState([this, i] { Command1_Click(i); }); };
    Label9.Click = [this](int i) { Label9_Click(i); };
    Label17.Click = [this](int i) { underOwnState([this, i] { Label17_Click(i); }); };
    Label22.Click = [this](int i) { underOwnState([this, i] { Label22_Click(i); }); };
    Label1.Click = [this](int i) { Label1_Click(i); };
    // A click that computes the adjusted column afresh (a display or addition mode, a setting it
    // is computed under, a row flag, a triad row) is refused over a recipe of the colourist's
    // not handed over: OK hands it over, "0" drops it.
    Label2.Click = [this](int i) {
        underOwnState([this, i] {
            if (recomputesAdjusted(i) && refusedOverMovedRecipe(Label2[i])) return;
            Label2_Click(i);
        });
    };
    Label10.Click = [this](int i) {
        underOwnState([this, i] {
            if (refusedOverMovedRecipe(Label10[i])) return;
            Label10_Click(i);
        });
    };
    // What a box shows as the colourist enters it: a refused entry shows it again.
    Text1.GotFocus = [this](int i) { EnteredText[i] = Text1[i].text(); };
    Text1.LostFocus = [this](int i) {
        underOwnState([this, i] {
            if (!entryRefused(i)) Text1_LostFocus(i);
        });
    };
    Text1.insertBoxes = {13};
    Text1.wrapAfter = 37;  // Enter from box 37 and above goes back to the first code box
    // While a display mode searches, End and confirm wait for it; every other click is refused.
    ui::BusyState& busy = busyState();
    busy.addClosingControl("Command1", 0);
    busy.addClosingControl("Command1", 24);
    // Closing asks a running engine search to stop; it ends with what it reached.
    busy.requestStop = [] { engine::searchControl().StopRequested = true; };
}

bool DCH3131::recomputesAdjusted(int label2Index) {
    const int i = label2Index;
    return (i >= 10 && i <= 18) || i == 38 || i == 43 || i == 54 || i == 55 || i == 64 ||
           i == 65 || i == 67 || i == 69 || i == 70 || (i >= 72 && i <= 77) || i == 139 || (i >= 161 && i <= 169);
}

HueDiagram DCH3131::diagram() {
    return HueDiagram{*Picture1, DiagramGeometry, DiagramKind, DiagramVariant::Workbench, &KeptDiagram};
}

float DCH3131::boxValue(int index) const {
    const double v = platform::numericValue(Text1[index].text().toStdString());
    return std::isfinite(v) ? static_cast<float>(std::clamp(v, -1e9, 1e9)) : 0.0f;
}

void DCH3131::chooseOne(std::initializer_list<int> labels, int chosen, int onColour, int offColour) {
    for (int i : labels) Label2[i].setBackColour(ui::qb(i == chosen ? onColour : offColour));
}

// ---- Life cycle.

void DCH3131::Form_Load() {
    auto& s = shared();
    closing_ = false;
    setWidth(DescriptionWidth);
    FirstActivationDone = 0;
    setWorkbenchGeometry(DiagramGeometry, static_cast<float>(DiagramSide));
    DiagramKind = DiagramHexagon;
    chooseOne({50, 51}, 51);
    TriadRow = SiblingProgramFlag = ModeLabel = DisplayModeLabel = PickerPending = 0;
    ui::kk28ss(*this, 1, Position);
    StartImage = {};
    ShowsDemonstration = false;
    Own = ui::OwnColourSettings{};
    LastPresetClicked = nullptr;
    for (int k = 0; k <= 30; ++k) {
        Label23[k].setCaption(q(fmt(400 + 10 * k, "##0")));
        Label12[k].setCaption(QStringLiteral("-"));
        Label13[k].setCaption(QStringLiteral("-"));
    }
    for (int r = 1; r <= 9; ++r) RowLocks[r] = 0;
    for (int r = 1; r <= 9; ++r) {
        Text1[r - 1].setText(q(trimmed(s.RecipeDyeNames[r])));
        Text1[r + 8].setText(s.RecipeConcentrations[r] > 0 ? q(fmt(s.RecipeConcentrations[r], "#0.0####")) : QString());
    }
    ui::chooseLanguage(0);
    ui::loadCaptions(*this, descriptionWindowCaptions());
}

void DCH3131::languageChanged() { ui::loadCaptions(*this, descriptionWindowCaptions()); }

void DCH3131::startForNextJob() {
    clscls();
    Form_Load();
}

namespace {
DCH3131::RecipeOnShow recipeInSharedState() {
    const auto& s = shared();
    return {s.StandardReflectance, s.BatchReflectance, s.RecipeDyeNames, s.RecipeConcentrations,
            s.RecipeLevelConcentrations, s.BaseRecipeAmounts};
}
void putIntoSharedState(const DCH3131::RecipeOnShow& r) {
    auto& s = shared();
    s.StandardReflectance = r.standard;
    s.BatchReflectance = r.sample;
    s.RecipeDyeNames = r.names;
    s.RecipeConcentrations = r.concentrations;
    s.RecipeLevelConcentrations = r.levelConcentrations;
    s.BaseRecipeAmounts = r.baseAmounts;
}
}  // namespace

void DCH3131::underOwnState(const std::function<void()>& handler) {
    ownJob_.run(*this, [&] { underOwnSettingsAndRecipe(handler); });
}

void DCH3131::underOwnSettingsAndRecipe(const std::function<void()>& handler) {
    ui::computeUnder(Own, [&] {
        // The job's curves and recipe as the main window computes with them.
        const RecipeOnShow job = recipeInSharedState();
        const bool demonstrationAtStart = ShowsDemonstration;
        if (demonstrationAtStart) putIntoSharedState(Demonstration);
        struct PutBack {
            DCH3131& w;
            const RecipeOnShow& job;
            bool demonstrationAtStart;
            ~PutBack() {
                if (w.ShowsDemonstration) w.Demonstration = recipeInSharedState();
                if (w.ShowsDemonstration || demonstrationAtStart) putIntoSharedState(job);
            }
        } putBack{*this, job, demonstrationAtStart};
        handler();
    });
}

void DCH3131::Form_Activate() {
    underOwnState([this] { activate(); });
}

void DCH3131::activate() {
    if (PickerPending == 1) {
        takePickedDyes();
        return;
    }
    if (FirstActivationDone == 0) firstActivation();
}

void DCH3131::takePickedDyes() {
    auto& s = shared();
    // Back from the dye picker: each picked dye goes into the first empty code box once.
    if (s.SelectionDyeRecords[0] > 0) {
        for (int j = 1; j <= 9; ++j) {
            int32_t record = s.SelectionDyeRecords[j];
            if (record <= 0) continue;
            auto& db = engine::dyeDatabase();
            db.DyeHeaderBuffer.name.clear();
            int16_t material = s.CurrentMaterial;
            if (!engine::DyeHeaderFile(1, record, "", material)) continue;
            const std::string name = trimmed(db.DyeHeaderBuffer.name);
            if (name.empty()) continue;
            bool present = false;
            int empty = -1;
            for (int k = 0; k <= 8; ++k) {
                const std::string code = trimmed(Text1[k].text().toStdString());
                present = present || code == name;
                if (code.empty() && empty < 0) empty = k;
            }
            if (!present && empty >= 0) Text1[empty].setText(q(name));
        }
        P7P7AA();
        int rows = 0;
        for (int r = 1; r <= 9; ++r)
            if (!trimmed(Text1[r - 1].text().toStdString()).empty() && boxValue(r + 8) > 0) ++rows;
        if (rows >= 1 && ModeLabel > 0) Label2_Click(ModeLabel);
    }
    s.SelectionDyeRecords[0] = 0;
    PickerPending = 0;
}

void DCH3131::firstActivation() {
    auto& s = shared();
    Own = ui::OwnColourSettings{colour::IlluminantD65, colour::Observer10, 0};
    ui::applyColourSettings(Own);
    Label2[69].setBackColour(ui::qb(9));
    Label2[70].setBackColour(ui::qb(0));
    // The live CIELAB window option of settings file 67.
    int32_t record = 1;
    const bool read = engine::SettingsFile(1, record, SettingsOfLabWindow);
    const int size = read ? storedLabSize(s.SettingsBuffer.number(2, 5)) : DefaultLabWindowSize;
    Text1[44].setText(q(fmt(size, "####0")));
    if (read && s.SettingsBuffer.chars(1, 1) == "1") {
        guarded(&Label2[156], [this] { Label2_Click(156); });
        Label2[157].setBackColour(ui::qb(11));
    }
    const int16_t handedMode = s.DescriptionMode;
    HandedMode = handedMode;
    Label24[0].setToolTip(Label2[65].text());
    Label7[0].setToolTip(Label2[63].text());
    if (ui::RecipeGridWriter* grid = ui::recipeGrid()) {
        Label2[102].setCaption(q(grid->evaluationCaption(13)));
        Label2[57].setCaption(q(grid->evaluationCaption(19)));
    }
    Label2_Click(141);
    Label2_Click(22);
    Label2_Click(38);
    s.SelectedIlluminant = colour::IlluminantD65;
    chooseOne({72, 73, 74, 75, 76, 77}, 72);
    s.RowFlags.clear();
    for (int r = 1; r <= 12; ++r) s.TriadRows[r] = 0;
    Label1_Click(2);
    PPCCA(diagram());
    YrbSource = 2;
    chooseOne({54, 55}, 55);
    // The recipe as handed over is the baseline every display mode returns to.
    for (int r = 1; r <= 9; ++r) s.BaseRecipeAmounts[r] = s.RecipeConcentrations[r];
    if (s.StandardReflectance[3] > 0) Label2_Click(64);
    const engine::DchDataStrengths dch = engine::strengthsFromDchData(s.RecipeDyeNames, RowYrbTable);
    Label2_Click(dch.missing ? 55 : 54);
    FirstActivationDone = 1;
    PrintListFlag = 1;
    Label2[142].setBackColour(ui::qb(11));
    if (handedMode == 1)
        Label2_Click(65);
    else
        guarded(&Label2[139], [this] { Label2_Click(139); });
    // Without a standard no display mode has run: the recipe is still described, from the
    // strengths of the source just chosen.
    if (ModeLabel == 0) {
        adjustedFromUsedWhenEmpty();
        PRINT1();
        M111M();
        P7P7AA();
    }
    if (handedMode == 1) startFromGridCorrection();
    StartImage = workToFile();
}

void DCH3131::takeRecipeFromGrid() {
    const ui::GridRecipe grid = ui::gridRecipe();
    if (!grid.present) return;
    auto& s = shared();
    for (int r = 1; r <= 9; ++r) {
        s.RecipeDyeNames[r] = grid.codes[r];
        s.RecipeConcentrations[r] = grid.amounts[r];
    }
    s.DescriptionMode = HandedMode;
}

void DCH3131::endWindow() {
    auto& s = shared();
    s.DescriptionMode = 0;
    s.SharedFlags[1] = 0;
    ui::kk28ss(*this, 2, Position);
    s.LabWindowSize = 0;
    if (ui::RecipeGridWriter* grid = ui::recipeGrid()) grid->restoreMainWindow();
}

void DCH3131::Form_Unload(int& /*cancel*/) {
    if (closing_) return;
    closing_ = true;  // until the next load: boxes losing the focus now rerun nothing
    endWindow();      // closed through the frame: as End
}

// ---- Handlers.

void DCH3131::Command1_Click(int index) {
    auto& s = shared();
    if (index == 0) {
        if (refusedOverUnfiledWork(Command1[0])) return;
        closing_ = true;
        endWindow();
        Unload();
    } else if (index >= 1 && index <= 18) {
        const int r = index <= 9 ? index : index - 9;
        for (int k = 1; k <= 18; ++k) Command1[k].setBackColour(ui::qb(k == index ? 11 : 7));
        if (!(s.RecipeLevelConcentrations[r] > 0)) {
            // A row without a usable dye has no amount to step: refused on the button.
            ui::refuseWhile(Command1[index], {reason::NoDyeToStep, std::to_string(r)},
                            [this, r] { return isVisible() && !(shared().RecipeLevelConcentrations[r] > 0); });
            return;
        }
        const float v = std::max(0.0f, AdjustedAmounts[r] + (index <= 9 ? AmountStep : -AmountStep));
        Text1[r + 17].setText(q(fmt(v, "#0.00000")));
        AdjustedAmounts[r] = v;
    } else if (index == 19 || index == 20) {
        moveAdjusted([&] {
            const float step = std::clamp(AmountStep, 0.05f, 0.1f);
            const float v = std::clamp(boxValue(27) + (index == 19 ? step : -step), 0.1f, 10.0f);
            Text1[27].setText(q(fmt(v, "#0.00")));
            M333M();
        });
    } else if (index == 21 || index == 22) {
        moveAdjusted([&] {
            const float a = UsedPoint.D, b = AdjustedPoint.D;
            float d = boxValue(28);
            if (b < a) d = -d;
            float n = d + (index == 21 ? 0.05f : -0.05f);
            n = std::clamp(n, -engine::WantedDepthLimit, engine::WantedDepthLimit);
            if (std::abs(n) > boxValue(27)) Text1[27].setText(q(fmt(std::abs(n), "#0.00")));
            const std::optional<float> depth = engine::depthAtDifference(b, n);
            if (!depth) refuse(reason::DepthBeyondScale);
            AdjustedPoint.D = *depth;
            Text1[28].setText(q(fmt(std::abs(n), "#0.00")));
            M333M();
        });
    } else if (index == 23) {
        if (FirstActivationDone == 1 && openedForJobOnDisplay() && !openedForGridOnDisplay()) {
            // The main window's grid moved since the opening: "0" starts the window again from
            // the job as it stands, its recipe read from the grid as the adjust button hands it
            // over (what was dyed, not the prediction the main window computed since), and no
            // figure of the work dropped stays on show.
            noteGridAtDrop();
            ownJob_.startFromMainWindow();
            takeRecipeFromGrid();
            startForNextJob();
            firstActivation();
            return;
        }
        for (int r = 1; r <= 9; ++r) {
            AdjustedAmounts[r] = s.RecipeConcentrations[r];
            Text1[r + 17].setText(q(engine::amountBoxText(AdjustedAmounts[r])));
        }
        M111M();
        // "0", no adjustment: the moves made are dropped, and so is the work they were.
        if (FirstActivationDone == 1) StartImage = workToFile();
    } else if (index == 24) {
        confirm(Command1[24]);
    } else if (index == 25 || index == 26 || index == 28) {
        // The percent shows p % of the kept adjusted amounts; the amounts themselves stay.
        float p = static_cast<float>(platform::numericValue(textOf(Label2[32]))) + (index == 25 ? 1.0f : -1.0f);
        if (index == 28) p = 100;
        p = std::clamp(std::isfinite(p) ? p : 100.0f, 10.0f, 999.0f);
        Label2[32].setCaption(q(fmt(p, "##0")));
        for (int r = 1; r <= 9; ++r)
            Text1[r + 17].setText(AdjustedAmounts[r] > 0 ? q(fmt(p / 100 * AdjustedAmounts[r], "#0.00000")) : QString());
    } else if (index == 27) {
        if (!ui::showForm("DCHDAT")) refuse(reason::WindowNotOpened);
    } else if (index == 32) {
        printList();
    } else if (index == 34) {
        startSiblingProgram();
    }
}

void DCH3131::startSiblingProgram() {
    Command1[34].setEnabled(false);
    const bool second = SiblingProgramFlag == 1;
    int pid = 0;
    if (!platform::startDetached(platform::hostPath(second ? SecondSiblingProgram : FirstSiblingProgram),
                                 second ? SecondSiblingArgument : "", pid))
        refuse(reason::ColourProgramMissing);
}

void DCH3131::printList() {
    // The list of bracketing trials on the picture and, with printing on, on paper from the
    // page's top left corner. With printing on LIST ends in OK: the page goes to paper only once
    // the recipe is handed over (a hand-over refused prints nothing), and a list that could not
    // be printed keeps the window open, its recipe handed over.
    std::unique_ptr<ui::Printer> printer;
    if (PrintListFlag == 1 && confirmRefused(Command1[32])) return;
    if (PrintListFlag == 1) {
        printer = std::make_unique<ui::Printer>(ui::printTarget("DCH3131"));
        printer->CurrentX = printer->CurrentY = 0;
        printer->FontBold = false;
    }
    LIST8(printer.get());
    if (!printer) return;
    if (!handOver(Command1[32])) return;
    if (!printer->EndDoc()) refuse(reason::ListNotPrinted);
    closeAfterHandOver();
}

void DCH3131::Label1_Click(int index) {
    if (index < 0 || index > 29) return;
    for (int k = 0; k < 30; ++k) Label1[k].setBackColour(ui::qb(k == index ? 11 : 7));
    AmountStep = static_cast<float>(platform::numericValue(textOf(Label1[index])));
}

void DCH3131::Label2_Click(int index) {
    auto& s = shared();
    switch (index) {
    case 22:
    case 68:
        for (int k = 29; k <= 37; ++k) Text1[k].setText({});
        GramsMode = index == 22 ? 1 : 0;
        chooseOne({22, 68}, index);
        break;
    case 24:
        moveAdjusted([&] {
            const float t = boxValue(28);
            Text1[27].setText(q(fmt(std::clamp(AmountStep, 0.1f, 10.0f), "##0.00")));
            if (t > AmountStep) Text1[28].setText(Text1[27].text());
            M333M();
        });
        Label2[24].setBackColour(ui::qb(ButtonColour));  // no refusal colour left from before
        break;
    case 25:
    case 26:
        moveAdjusted([&] {
            float T = index == 25 ? -AmountStep : AmountStep;
            const std::optional<float> depth = engine::depthAtDifference(UsedPoint.D, T);
            if (!depth) refuse(reason::DepthBeyondScale);
            Text1[28].setText(q(fmt(std::min(AmountStep, engine::WantedDepthLimit), "##0.00")));
            Label2[25].setBackColour(ui::qb(index == 25 ? 9 : 0));
            Label2[26].setBackColour(ui::qb(index == 26 ? 9 : 0));
            AdjustedPoint.D = *depth;
            M333M();
        });
        break;
    case 50:
    case 51:
        DiagramKind = static_cast<int16_t>(index - 50);
        chooseOne({50, 51}, index);
        PPCCA(diagram());
        // Only the drawing changes: the points of the recipes on show are drawn on it again. No
        // mode runs again, so the adjusted recipe and the additions stay as they are (a rerun
        // would replace them, or leave the addition page for a correction).
        if (FirstActivationDone == 1) M111M();
        break;
    case 19:
        for (int r = 1; r <= 9; ++r) s.DyeSetNames[r] = trimmed(Text1[r - 1].text().toStdString());
        if (!ui::showForm("TO25B")) refuse(reason::WindowNotOpened);
        PickerPending = 1;
        break;
    case 52:
    case 53: {
        // The gap of the bracketing trials follows the step, within 0.25 .. 1.5.
        const float gap = std::clamp(AmountStep, 0.25f, 1.5f);
        Label2[53].setCaption(q(fmt(gap, "0.0#")));
        M4444M(AdjustedPoint.D, AdjustedPoint.C, AdjustedPoint.H);
        break;
    }
    case 38:
    case 43:
        AbsorptionSwitch = index == 38 ? 1.0f : 0.0f;
        chooseOne({38, 43}, index);
        if (FirstActivationDone == 1) Label2_Click(65);
        break;
    case 69:
    case 70: {
        // The window's own observer: its tables must load before the choice is taken.
        ui::OwnColourSettings chosen = Own;
        chosen.observer = index == 69 ? colour::Observer10 : colour::Observer2;
        if (!ui::applyColourSettings(chosen)) {
            ui::applyColourSettings(Own);
            refuse(reason::WeightingTablesMissing);
        }
        Own = chosen;
        chooseOne({69, 70}, index);
        Label2_Click(65);
        break;
    }
    case 72:
    case 73:
    case 74:
    case 75:
    case 76:
    case 77:
        chooseIlluminant(index);
        break;
    case 78:
        Command1[34].setEnabled(true);
        Label2[78].setBackColour(ui::qb(11));
        SiblingProgramFlag = 1;
        break;
    case 139:
        additionMode();
        break;
    case 141:
    case 155: {
        // The list layout sets of font sizes 9 and 12 (line step, margins, columns in twips).
        static constexpr const char* Nine[5] = {"200", "300", "300", "1000", "1200"};
        static constexpr const char* Twelve[5] = {"300", "300", "300", "1300", "1600"};
        for (int k = 0; k < 5; ++k) Text1[39 + k].setText(QString::fromLatin1(index == 141 ? Nine[k] : Twelve[k]));
        ListFontSize = static_cast<int16_t>(index == 141 ? 9 : 12);
        chooseOne({141, 155}, index);
        break;
    }
    case 142:
        PrintListFlag = static_cast<int16_t>(PrintListFlag == 1 ? 0 : 1);
        Label2[142].setBackColour(ui::qb(PrintListFlag == 1 ? 11 : 7));
        break;
    case 60:
        for (int k = 10; k <= 18; ++k) Label2[k].setBackColour(ui::qb(7));
        s.RowFlags.clear();
        break;
    case 54:
    case 55:
        YrbSource = static_cast<int16_t>(index == 54 ? 1 : 2);
        chooseOne({54, 55}, index);
        s.RowFlags.clear();
        if (FirstActivationDone == 0) break;
        PRINT1();
        Label2_Click(65);
        break;
    case 64:
    case 65:
    case 67:
        displayMode(index);
        break;
    case 156: {
        // Sizes the live CIELAB window can take; any other is refused and changes nothing.
        const long size = std::lround(std::clamp(boxValue(44), -1e6f, 1e6f));
        if (size < LabSizeLow || size > LabSizeHigh) refuse(reason::LabSizeOutside);
        const int16_t before = s.LabWindowSize;
        s.LabWindowSize = static_cast<int16_t>(size);
        if (!ui::showForm("LABQC")) {
            s.LabWindowSize = before;
            refuse(reason::WindowNotOpened);
        }
        Label2[156].setBackColour(ui::qb(ButtonColour));
        break;
    }
    case 157:
        toggleStartOption();
        break;
    default:
        if (index >= 10 && index <= 18) {
            // A row flag keeps the row out of the correction; the display mode follows.
            const std::size_t r = static_cast<std::size_t>(index - 9);
            s.RowFlags.setChars(r, 1, s.RowFlags.chars(r, 1) == "1" ? " " : "1");
            for (int k = 10; k <= 18; ++k)
                Label2[k].setBackColour(ui::qb(s.RowFlags.chars(static_cast<std::size_t>(k - 9), 1) == "1" ? 14 : 7));
            Label2_Click(65);
        } else if (index >= 161 && index <= 169) {
            // A locked row keeps its addition in the addition search, which then runs again.
            const int r = index - 160;
            const auto paintLocks = [this] {
                for (int k = 1; k <= 9; ++k) {
                    Label2[160 + k].setBackColour(ui::qb(RowLocks[k] == 1 ? LockedRowColour : 7));
                    // A locked row's colour is the cell's own signal, not a refusal.
                    if (RowLocks[k] == 1) ui::showsDesignColour(Label2[160 + k]);
                }
            };
            RowLocks[r] = static_cast<int16_t>(RowLocks[r] == 1 ? 0 : 1);
            paintLocks();
            try {
                Label2_Click(139);
            } catch (...) {
                // A search refused leaves the lock as it was.
                RowLocks[r] = static_cast<int16_t>(RowLocks[r] == 1 ? 0 : 1);
                paintLocks();
                throw;
            }
        }
        break;
    }
}

void DCH3131::chooseIlluminant(int index) {
    auto& s = shared();
    const int16_t illuminant = colour::OfferedIlluminants[index - 72];
    // The chosen illuminant's tables must load before anything changes; the display mode
    // then runs under the illuminant the window had, and the window's later figures are
    // computed under the chosen one.
    ui::OwnColourSettings chosen = Own;
    chosen.illuminant = illuminant;
    const bool loaded = ui::applyColourSettings(chosen);
    ui::applyColourSettings(Own);
    if (!loaded) refuse(reason::WeightingTablesMissing);
    chooseOne({72, 73, 74, 75, 76, 77}, index);
    s.SelectedIlluminant = illuminant;
    Label2_Click(65);
    Own = chosen;
    ui::applyColourSettings(Own);
}

void DCH3131::additionMode() {
    auto& s = shared();
    // The additions to a running bath are searched from the dyed sample: without one the click
    // is refused and the mode stays as it was.
    if (!(s.BatchReflectance[3] > 0)) refuse(reason::AdditionNeedsSample);
    if (!(s.StandardReflectance[3] > 0)) refuse(reason::AdditionNeedsStandard);
    s.DescriptionMode = 2;
    ModeLabel = 139;
    chooseOne({64, 65, 67}, -1, 0, 0);
    Label2[139].setBackColour(ui::qb(9));
    // The page shows the used recipe as described from the strengths of the source in force
    // (a description depends on nothing else), and no adjusted recipe: its column shows "-".
    for (int r = 1; r <= 9; ++r) s.RecipeConcentrations[r] = boxValue(8 + r);
    PRINT1();
    VRLADD1();
    M111M();
    ModeInputs = modeInputs();
    noteComputed();
}

void DCH3131::Label9_Click(int index) {
    if (index != 3) return;
    // The width as the screen holds it, in whole pixels.
    const bool normal = Width() == ui::twips(ui::px(DescriptionWidth));
    setWidth(normal ? WidenedWidth : DescriptionWidth);
}

void DCH3131::Picture2_Click() {
    shared().QcCaller = 3;
    if (!ui::showForm("qc")) refuse(reason::WindowNotOpened);
}

void DCH3131::toggleStartOption() {
    auto& s = shared();
    int32_t record = 1;
    if (!engine::SettingsFile(1, record, SettingsOfLabWindow)) refuse(reason::SettingsNotReadOrWritten);
    const bool on = s.SettingsBuffer.chars(1, 1) != "1";
    const int size = storedLabSize(boxValue(44));
    s.SettingsBuffer.setChars(1, 6, std::string(on ? "1" : " ") + fmt(size, "00000"));
    record = 1;
    if (!engine::SettingsFile(2, record, SettingsOfLabWindow)) refuse(reason::SettingsNotReadOrWritten);
    Label2[157].setBackColour(ui::qb(on ? 11 : 7));
    if (on && !ui::showForm("LABQC")) refuse(reason::WindowNotOpened);
}

void DCH3131::displayMode(int index) {
    auto& s = shared();
    chooseOne({64, 65, 67}, index, 9, 0);
    ModeLabel = static_cast<int16_t>(index);
    s.DescriptionMode = 1;
    Label2[139].setBackColour(ui::qb(0));
    for (int r = 1; r <= 9; ++r) s.RecipeConcentrations[r] = s.BaseRecipeAmounts[r];
    if (index == 67) {
        for (int r = 1; r <= 9; ++r) s.RecipeConcentrations[r] = s.BaseRecipeAmounts[r] = boxValue(r + 8);
        PRINT1();
        Label10_Click(0);
    } else {
        ui::BusyScope busy(busyState());
        // The red ground shows while the search runs (where the window is painted meanwhile).
        ui::BusyGround ground(*this, QColor(255, 0, 0), QColor(60, 60, 60),
                              [this](const QColor& colour) { setBackColour(colour); });
        ui::doEventsNow();  // input passes; the window is painted once after
        PRINT1();
        int16_t mode = index == 65 ? 1 : 0;
        const bool searched = P98765(mode);
        if (DisplayModeSearch) DisplayModeSearch();
        ground.end();
        ui::doEventsNow();
        // Another search held the engine: the page stays as it was, the label shows why.
        if (!searched) {
            ui::refuse(Label2[index], {reason::EngineHeld, {}});
            return;
        }
    }
    M111M();
    DisplayModeLabel = static_cast<int16_t>(index);
    P7P7AA();
    showPercentages();
    ModeInputs = modeInputs();
    noteComputed();
    // The addition result's strength and difference belong to the addition page.
    Label2[49].setCaption(QStringLiteral("-"));
    Label2[59].setCaption(QStringLiteral("-"));
    Label2[63].setBackColour(ui::qb(7));
}

void DCH3131::adjustedFromUsedWhenEmpty() {
    // An adjusted column without any amount starts as the used recipe, so that the adjusted
    // point is never that of an empty recipe beside a real one.
    for (int r = 1; r <= 9; ++r)
        if (boxValue(r + 17) > 0) return;
    for (int r = 1; r <= 9; ++r) Text1[r + 17].setText(q(engine::amountBoxText(boxValue(r + 8))));
}

bool DCH3131::loadPreset(int index, bool firstSeries) {
    auto& s = shared();
    const std::optional<Preset> p = preset(index + 1);
    if (!p) return false;
    const PresetSeries& series = firstSeries ? p->first : p->second;
    // Both measurements are read before anything changes: a missing one refuses the preset.
    const std::optional<PresetCurves> curves = presetCurves(series, s.DataRoot);
    // The reason beside the list: the two measurement numbers the preset reads.
    Label2[PresetReasonLabel].setCaption(curves ? QString() : q(colour::captionText(PresetReasonText)));
    Label2[PresetNumbersLabel].setCaption(curves ? QString()
                                                 : q(fmt(series.standard, "0") + ", " + fmt(series.sample, "0")));
    if (!curves) {
        // The refusal stays while this is the recipe clicked last: the reason beside the list
        // names its measurements.
        QWidget& clicked = (firstSeries ? Label17 : Label22)[index];
        ui::refuseWhile(clicked, {reason::DemonstrationNotArchived, {}}, [this, at = &clicked] { return LastPresetClicked == at; });
        return false;
    }
    if (!firstSeries) clscls();
    // From here the window shows the demonstration's recipe, not the job's.
    ShowsDemonstration = true;
    for (int k = 0; k < PresetCount; ++k) {
        Label17[k].setBackColour(ui::qb(0));
        Label22[k].setBackColour(ui::qb(0));
    }
    (firstSeries ? Label17 : Label22)[index].setBackColour(ui::qb(firstSeries ? 11 : 9));
    s.StandardReflectance = curves->standard;
    s.BatchReflectance = curves->sample;
    // The preset's recipe goes into the rows, the baseline and the boxes every routine reads;
    // the adjusted column starts as the preset's recipe.
    for (int r = 1; r <= 9; ++r) {
        const bool held = r <= PresetRows && !series.codes[static_cast<std::size_t>(r - 1)].empty();
        const std::string code = held ? std::string(series.codes[static_cast<std::size_t>(r - 1)]) : std::string();
        const float amount = held ? p->firstAmounts[static_cast<std::size_t>(r - 1)] : 0.0f;
        s.RecipeDyeNames[r] = code;
        s.RecipeConcentrations[r] = s.BaseRecipeAmounts[r] = amount;
        Text1[r - 1].setText(q(code));
        Text1[r + 8].setText(amount > 0 ? q(fmt(amount, "#0.0####")) : QString());
        Text1[r + 17].setText(q(engine::amountBoxText(amount)));
    }
    for (int k = 0; k < PresetRows; ++k) {
        const float second = p->secondAmounts[static_cast<std::size_t>(k)];
        Label17[26 + k].setCaption(q(std::string(series.codes[static_cast<std::size_t>(k)])));
        Label22[26 + k].setCaption(k < 3 || second != 0 ? q(fmt(second, "0.0####")) : QString());
    }
    return true;
}

void DCH3131::Label17_Click(int index) {
    if (index < 0 || index >= PresetCount) return;
    if (refusedOverUnfiledWork(Label17[index])) return;  // a demonstration recipe loads over the work
    LastPresetClicked = &Label17[index];
    if (!loadPreset(index, true)) return;
    P7P7AA();
    PRINT1();
    Label10_Click(0);
    M111M();
}

void DCH3131::Label22_Click(int index) {
    if (index < 0 || index >= PresetCount) return;
    if (refusedOverUnfiledWork(Label22[index])) return;
    LastPresetClicked = &Label22[index];
    if (!loadPreset(index, false)) return;
    shared().RowFlags.clear();
    PRINT1();
    Label2_Click(64);
}

void DCH3131::showPercentages() {
    for (int r = 1; r <= 9; ++r) {
        const float u = boxValue(r + 8), a = boxValue(r + 17);
        Label6[r - 1].setCaption(u > 0 && a > 0 ? q(fmt(std::min(a / u * 100.0f, 999.0f), "##0")) : QString());
    }
}

void DCH3131::Label10_Click(int index) {
    if (index < 0 || index >= engine::TriadTableRows) return;
    for (int n = 0; n < engine::TriadTableRows; ++n) Label10[n].setBackColour(ui::qb(n == index ? 11 : 7));
    chooseOne({64, 65}, -1, 0, 0);
    Label2[67].setBackColour(ui::qb(9));
    TriadRow = static_cast<int16_t>(index + 1);
    for (int k = 10; k <= 18; ++k) Label2[k].setBackColour(ui::qb(7));
    shared().RowFlags.clear();
    PRINT2();
    noteComputed();
}

void DCH3131::Text1_LostFocus(int index) {
    auto& s = shared();
    // A box that loses the focus because the window closes reruns nothing.
    if (closing_ || !isVisible()) return;
    const bool typed = Text1[index].isModified();  // typed into since the window last set it
    Text1[index].setModified(false);
    // An adjusted amount typed in is a recipe moved by hand, and a wanted difference the input
    // of the next move: the mode does not run again over them (it would compute its recipe over
    // the one typed). The recipe typed is described, so that the percent scales its amounts.
    if (index >= 18 && index <= 28) {
        // An adjusted amount goes only with a dye the window can step and solve: one whose code
        // names no dye of the material has none, and every move puts it back.
        const int r = index - 17;
        if (index <= 26 && !(s.RecipeLevelConcentrations[r] > 0) && amountWithoutDyeRefused(index, r)) return;
        if (index <= 26 && FirstActivationDone == 1) {
            M111M();
            // The column as it shows now is the kept adjusted recipe: 100 % of it, so that the
            // percent's next step scales what the colourist sees.
            Label2[32].setCaption(QStringLiteral("100"));
        }
        return;
    }
    if (index >= 0 && index <= 8) P7P7AA();
    if (index >= 9 && index <= 17) {
        const int r = index - 8;
        if (trimmed(Text1[r - 1].text().toStdString()).empty()) {
            if (!amountWithoutDyeRefused(index, r)) Text1[index].setText({});  // no amount without a code
            return;
        }
        s.RecipeConcentrations[r] = boxValue(index);
    }
    // A box left with the codes and used amounts the mode last ran on, and nothing typed, is no
    // reason to compute the mode's recipe over one the colourist moved by hand and has not
    // handed back.
    // A box left because another window came forward (the correction window opened) changes
    // nothing either: the adjusted column stays as it is until the colourist changes an input.
    if (ModeLabel > 0 && (typed || modeInputs() != ModeInputs)) Label2_Click(ModeLabel);
}

bool DCH3131::amountWithoutDyeRefused(int index, int r) {
    // A row without a dye holds no amount: one typed there is refused, the box showing what it
    // showed (OK would hand the grid an amount no dye goes with).
    const auto entered = EnteredText.find(index);
    const QString before = entered == EnteredText.end() ? QString() : entered->second;
    if (Text1[index].text().trimmed().isEmpty() || Text1[index].text() == before) return false;
    refuseShowing(index, before, {reason::NoDyeNoAmount, std::to_string(r)});
    return true;
}

bool DCH3131::entryRefused(int index) {
    ui::clearRefusal(Text1[index]);  // each entry gets its own verdict
    const QString typed = Text1[index].text();
    const auto entered = EnteredText.find(index);
    if (entered == EnteredText.end() || typed == entered->second ||
        descriptionEntryKeeps(index, typed.toStdString()))
        return false;
    // The layout and window-size boxes keep whole twips: a fraction is one place too many.
    const int twips = index >= 39 && index <= 44 ? ui::numberEntryRefusal(typed, entered->second, true, 0) : 0;
    refuseShowing(index, entered->second, {twips ? twips : reason::OutsideBoxRange, {}});
    return true;
}

void DCH3131::refuseShowing(int index, const QString& before, ui::Reason why) {
    Text1[index].setText(before);
    Text1[index].setModified(false);
    ui::EntryBox* box = &Text1[index];
    ui::refuseWhile(*box, std::move(why), [box, before] { return box->isVisible() && box->text() == before; });
}

std::vector<QString> DCH3131::modeInputs() const {
    std::vector<QString> texts;
    for (int k = 0; k <= 17; ++k) texts.push_back(Text1[k].text().trimmed());
    return texts;
}

void DCH3131::Picture1_Click() {
    moveAdjusted([&] {
        float chroma = 0, x = PointerX, y = PointerY, hue = ClickedHue;
        const auto cx = static_cast<int16_t>(std::lround(DiagramGeometry[0]));
        const auto cy = static_cast<int16_t>(std::lround(DiagramGeometry[1]));
        colour::DiagramPolar(1, hue, chroma, DiagramGeometry[2], cx, cy, x, y);
        ClickedHue = hue;
        M333M();
    });
}

void DCH3131::moveAdjusted(const std::function<void()>& step) {
    // What a move may have changed before it is refused: the hidden adjusted point and
    // direction, the adjusted amounts and the boxes that show them, the wanted boxes and the
    // depth labels' colours.
    const engine::DchPoint adjusted = AdjustedPoint;
    const engine::DescriptionAmounts amounts = AdjustedAmounts;
    const float hue = ClickedHue;
    std::array<QString, 11> boxes;
    for (int k = 0; k < 11; ++k) boxes[static_cast<std::size_t>(k)] = Text1[18 + k].text();
    const QColor colours[4] = {Label2[25].backColour(), Label2[26].backColour(), Label2[25].foreColour(),
                               Label2[26].foreColour()};
    try {
        step();
    } catch (...) {
        AdjustedPoint = adjusted;
        AdjustedAmounts = amounts;
        ClickedHue = hue;
        for (int k = 0; k < 11; ++k) Text1[18 + k].setText(boxes[static_cast<std::size_t>(k)]);
        Label2[25].setBackColour(colours[0]);
        Label2[26].setBackColour(colours[1]);
        Label2[25].setForeColour(colours[2]);
        Label2[26].setForeColour(colours[3]);
        throw;
    }
}

// ---- The window's one instance.

namespace {
std::unique_ptr<DCH3131>& instance() {
    static std::unique_ptr<DCH3131> window;
    return window;
}
}  // namespace

DCH3131* descriptionWindow() {
    if (!instance()) instance() = std::make_unique<DCH3131>();
    return instance().get();
}

void releaseDescriptionWindow() { instance().reset(); }

}  // namespace tinctor::huecircle
