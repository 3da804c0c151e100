// The main window's load and unload (its activation is activation.cpp), and the services of
// its life cycle: the window position memory, the K/S options, the pass limits, the dye-name
// repair and the caption loader.
#include <algorithm>
#include <cmath>
#include <string>

#include "colour/caption_table.h"
#include "colour/colorimetry.h"
#include "colour/depth_scale.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/ks_model.h"
#include "engine/records/list_files.h"
#include "engine/records/settings_store.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "mainwindow/recipe_cells.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_layout.h"
#include "platform/host_path.h"
#include "platform/numeric_text.h"
#include "platform/rounding.h"
#include "ui/caption_loader.h"
#include "ui/palette.h"
#include "ui/windows.h"

namespace tinctor::mainwindow {

using engine::shared;

namespace {

// Record `record` of settings file `file`, copied out of the shared buffer at once.
platform::FixedText<20> settingsRecord(int16_t file, int32_t record) {
    engine::SettingsFile(engine::ReadRecord, record, file);
    return shared().SettingsBuffer;
}

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

}  // namespace

void MPPPM::Form_Load() {
    auto& s = shared();
    Disabled();
    setWidth(MainWindowWidth);
    DyeTablePickPending = DepthChangeSign = DataRootChoice = 0;
    AwaitingDyedSample = 1;
    s.DataRoot = DefaultDataRoot;
    YearIndex = 3;
    Label31_Click(0);
    s.PlotScale = 200;
    for (const char* folder : MainFolders) platform::makeFolders(folder);

    loadStep("job selection", [&] {
        SelectedJobRow = -1;
        for (int r = 1; r <= 9; ++r) s.FixedDyeFlags[r] = 0;
    });
    loadStep("weighting tables", [&] {
        auto& c = colour::colorimetry();
        c.DifferenceFormula = 0;
        c.CurrentObserver = 10;
        c.CurrentIlluminant = 6;
        colour::loadWeightingTables();
    });
    loadStep("wavelength ruler", [&] {
        DeleteArmed = RememberNextChoice = LibraryListMode = BookIndex = 0;
        for (int p = 0; p <= 30; ++p) {
            Label9[p].setCaption(QString::fromStdString(platform::formatNumber(400 + 10 * p, "0")));
            setBack(Label9[p], 0);
            Label9[p].setForeColour(ui::qb(11));
        }
    });
    loadStep("round selectors", [&] {
        CurrentRound = SubstrateMeasureMode = AutoMeasure = 0;
        for (int k = 0; k <= 9; ++k) setBack(Label18[k], 7);
    });
    loadStep("combination limits", [&] {
        s.CombinationLimitIndex = 8;
        s.MinDyesPerCombination = 1;
        s.MaxDyesPerCombination = 3;
    });
    loadStep("substrate", [&] {
        // Substrates are 1..26: a stored value outside is brought inside.
        int32_t stored = platform::toInt32(settingsRecord(59, 1).number(1, 2));
        s.SubstrateRecord = static_cast<int16_t>(std::clamp<int32_t>(stored, 1, 26));
        Label27_Click(s.SubstrateRecord - 1);
    });
    loadStep("stored field widths", [&] { limitBoxesToStoredFields(); });
    loadStep("captions", [&] { pvbvb(); });
    loadStep("window caption", [&] { showStateCaptions(); });
    loadStep("K/S options", [&] { KS50GET(0); });
    loadStep("window position", [&] { kk28ss(0); });
    loadStep("pass label", [&] { setBack(Label1[61], 3); });
    loadStep("new job", [&] {
        s.NewJobState = 1;
        setBack(Label1[143], 11);
    });
    loadStep("follow-up options", [&] { s.FollowUpOptions = settingsRecord(97, 1); });
    loadStep("K/S factors", [&] { engine::LoadKsWeights(); });
    loadStep("candidate list", [&] {
        CandidateListInUse = 0;
        int32_t record = 0;
        engine::TextListFileBySet(engine::DeleteFile, record, 99);
    });
    loadStep("guidance timer", [&] { Timer1.setInterval(10); });
}

void MPPPM::Form_Unload(int& cancel) {
    // Unloading the main window in any way ends the program: not while another window holds
    // unfiled work (the job's own was asked for before this runs), which END then shows.
    if (refusedOverOtherWindowsWork(Command1[0])) {
        cancel = 1;
        return;
    }
    ui::endProgram();
}

void MPPPM::Disabled() { removeCloseButton(); }

bool MPPPM::kk28ss(int mode) { return ui::kk28ss(*this, mode, Position); }

void MPPPM::KS50GET(int16_t) {
    int32_t record = 1;
    engine::Ks20File(engine::ReadRecord, record);
    // Each step reads the record as it was read, whatever the handlers do to the buffer.
    const platform::FixedText<20> options = shared().SettingsBuffer;
    auto& s = shared();
    Label1_Click(platform::toInt32(options.number(19, 1)) == 1 ? 56 : 38);
    int32_t set = platform::toInt32(options.number(5, 1));
    if (set < 1 || set > 9) set = 1;  // the nine weight-set buttons
    Label16_Click(set - 1);
    s.KsMode = platform::toInt16(options.number(1, 2));
    s.DepthScaleNumber = std::max<int16_t>(1, platform::toInt16(options.number(3, 2)));
    Text1[40].setCaption(QString::fromStdString(platform::formatNumber(s.DepthScaleNumber, "0")));
    Label1_Click(s.KsMode > 0 ? 139 : 138);
    colour::BuildDepthScale(s.DepthScaleNumber);
}

void MPPPM::getput22(int16_t) {
    Text1[35].setCaption(QString::fromStdString(settingsRecord(66, 1).text()));
    struct Limit {
        int32_t record;
        int box;
        const char* longText;  // what a text longer than 7 characters is taken as
        double high, fallback;
    };
    static constexpr Limit limits[] = {{2, 37, "0.5", 5, 0.65}, {3, 38, "6.5", 15, 6.5}};
    for (const Limit& limit : limits) {
        std::string text = settingsRecord(66, limit.record).text();
        if (text.size() > 7) text = limit.longText;
        double v = platform::numericValue(text);
        if (!(v >= 0.25 && v <= limit.high)) v = limit.fallback;
        std::string shown = platform::formatNumber(v, "0.00");
        if (shown.back() == '0') shown.pop_back();  // "#0.0#": a second decimal only when needed
        Text1[limit.box].setCaption(QString::fromStdString(shown));
    }
}

void MPPPM::U833333() {
    auto& s = shared();
    int32_t record = 1;
    int16_t material = s.CurrentMaterial;
    if (!engine::DyeHeaderFile(engine::ReadRecord, record, {}, material)) return;
    auto& header = engine::dyeDatabase().DyeHeaderBuffer;
    std::string name = header.name;
    if (platform::trimmed(name).empty()) return;
    bool replaced = false;
    for (char& ch : name)
        if (ch == '\0' || ch == '\n' || ch == '\r') {
            ch = ' ';
            replaced = true;
        }
    if (!replaced) return;
    header.name = platform::trimmed(name);
    engine::DyeHeaderFile(engine::WriteRecord, record, {}, material);
}

void MPPPM::pvbvb() {
    ui::chooseLanguage(LanguageCycle);
    ui::loadCaptions(*this, mainWindowCaptions());
}

void MPPPM::showStateCaptions() {
    QString line1 = QString::fromStdString(colour::captionText(2718));
    QString line2 = QString::fromStdString(colour::captionText(2719));
    // The product and its two title lines: no build date or screen size, which say nothing to
    // the user.
    QString title = QString::fromLatin1(ProductTitle) + blanks(8) + line1 + blanks(8) + line2;
    // A refusal's reason or a sign of what was taken away stands after the title, in the
    // language in use.
    if (TitleNoteText > 0) title += QStringLiteral("  \u2014  ") + QString::fromStdString(colour::captionText(TitleNoteText));
    setCaption(title);
    showText(Label1[5], colour::captionText(RecipeHeaderText));
}

void MPPPM::showRecipeHeader(int textNumber) {
    RecipeHeaderText = textNumber;
    showText(Label1[5], colour::captionText(textNumber));
}

}  // namespace tinctor::mainwindow
