// The colour library window's life cycle: building, load, activation, the option labels, the
// picked row with its job, and the hand-back to the main window (END, confirm, the frame).
#include "library/colour_library_window.h"
#include "library/library_reasons.h"

#include <filesystem>
#include <span>
#include <system_error>
#include <vector>

#include "colour/colorimetry.h"
#include "engine/library/colour_library.h"
#include "engine/jobs/job_archive.h"
#include "engine/records/list_files.h"
#include "engine/state/working_state.h"
#include "library/colour_library_layout.h"
#include "library/library_text.h"
#include "platform/clock.h"
#include "platform/cp950.h"
#include "platform/record_file.h"
#include "engine/records/text_record_file.h"
#include "ui/caption_loader.h"
#include "ui/palette.h"
#include "ui/recipe_grid_writer.h"
#include "ui/windows.h"

namespace tinctor::library {

using engine::shared;

namespace {

ui::FormLook libraryLook() {
    ui::FormLook look;
    look.back = ui::rgb(64, 64, 64);
    look.fore = ui::qbColour(7);
    return look;
}

// Entries of a library index on disk, without creating the file.
int32_t entryCountOf(int16_t library) {
    std::error_code error;
    const auto size = std::filesystem::file_size(engine::colourLibraryPath(library), error);
    return error ? 0 : platform::recordCountOf(static_cast<int64_t>(size), engine::ColourLibraryRecord::Size);
}

}  // namespace

CCSAAA::CCSAAA() : ui::Form("CCSAAA", libraryLook()) {
    setClientSize(WindowWidth, WindowHeight);
    build(libraryWindowLayout());
    Command1.Click = [this](int i) { Command1_Click(i); };
    Label1.Click = [this](int i) { Label1_Click(i); };
    Label2.Click = [this](int i) { Label2_Click(i); };
    Label3.Click = [this](int i) { Label3_Click(i); };
    Label6.Click = [this](int i) { Label6_Click(i); };
    // A result row is picked by a click on any of its cells, not only on its number.
    for (ui::LabelArray* cells : {&Label7, &Label8, &Label12, &Label13, &Label14})
        cells->Click = [this](int i) { Label6_Click(i); };
    Label11.Click = [this](int i) { Label11_Click(i); };
    Label16.Click = [this](int i) { Label16_Click(i); };
    Text1.GotFocus = [this](int i) { Text1_GotFocus(i); };
    Text1.LostFocus = [this](int i) { Text1_LostFocus(i); };
    // END and confirm wait for a running build or search to stop; the stop control is set by
    // the loop that runs.
    busyState().addClosingControl("Command1", 0);
    busyState().addClosingControl("Command1", 8);
    // Its confirm hands hits to the job it was opened for, never to another one.
    worksOnTheJob();
}

CCSAAA::~CCSAAA() = default;

void CCSAAA::pvbvb() {
    ui::chooseLanguage(0);
    ui::loadCaptions(*this, libraryWindowCaptions());
}

void CCSAAA::Form_Load() {
    auto& s = shared();
    handingOff_ = false;
    moveTo((screenWidth() - Width()) / 2, (screenHeight() - Height()) / 2);
    setBackColour(QColor(64, 64, 64));

    // A new opening starts from the layout's state.
    clscls();
    for (int k = 0; k < 9; ++k) {
        display(Label18[k], "");
        display(Label19[k], "");
        display(Label20[k], "");
    }
    for (int i : {1, 5, 6, 7, 30, 31, 32, 33, 34, 37}) display(Label1[i], "");
    for (int k = 0; k < 12; ++k) display(Label5[k], "");
    for (int i = 0; i <= 4; ++i) display(Text1[i], "");
    for (int i = 0; i < 31; ++i) display(Label15[i], "");
    for (const auto& [k, label] : Label11) paint(*label, 7);
    for (const auto& [k, label] : Label16) paint(*label, 7);
    for (const auto& [k, label] : Label6) paint(*label, 7);
    Command1[1].setEnabled(true);
    Command1[2].setEnabled(false);
    Command1[3].setEnabled(true);
    Command1[8].setEnabled(true);
    ResultPageShown = false;
    SearchedLibrary = 0;
    RebuiltSinceSearch = {};

    const int year = platform::clock().now().year;
    for (int k = 0; k <= 3; ++k) display(Label2[3 - k], format(year - k, "0000"));

    LibrarySearchStop = LibrarySearchMode = LibraryPhraseKind = 0;
    s.LibraryPickList = 2;
    LibraryChoice = 2;
    paint(Label1[8], 7);
    paint(Label1[9], 11);
    display(Label1[10], format(entryCountOf(1), "#####0"));
    display(Label1[11], format(entryCountOf(2), "#####0"));

    for (int i = 1; i <= 31; ++i) display(Label9[i - 1], format(colour::wavelengthOf(i), "##0"));
    showTargetRow();
    if (!colour::isPresent(s.StandardReflectance)) {
        for (const auto& [k, label] : Label9) paint(*label, 14);
        Command1[3].setEnabled(false);
        Command1[8].setEnabled(false);
    }
    LibraryBuildStop = LibraryActivated = LibraryResultStart = LibraryPage = 0;
    LibrarySavedBook = s.ArchiveBook.text();
    pvbvb();
}

void CCSAAA::Form_Activate() {
    auto& s = shared();
    if (LibraryPhraseKind > 0) {
        // The picker answers when it closes: while it is open there is nothing to take yet.
        if (ui::openForm("GET420")) return;
        const int box = LibraryPhraseKind == 11 ? 4 : LibraryPhraseKind == 12 ? 2 : LibraryPhraseKind == 13 ? 3 : -1;
        if (!s.PhrasePickerText.empty() && box >= 0) display(Text1[box], s.PhrasePickerText);
        LibraryPhraseKind = 0;
        s.PhrasePickerText.clear();
        return;
    }
    if (LibraryActivated == 0) firstActivation();
}

void CCSAAA::firstActivation() {
    auto& s = shared();
    Label2_Click(3);
    LibraryActivated = 1;
    for (int k = 0; k <= 62; ++k) display(Label16[k], format(k, "#0"));
    Label3_Click(0);
    Label11_Click(13);
    display(Text1[2], platform::trimmed(s.LibraryProductName));
    display(Text1[3], platform::trimmed(s.LibraryMaterialName));
    const float point3 = s.StandardReflectance[3];
    if (point3 > 0)
        Label1_Click(16);
    else if (point3 < 0)
        Label1_Click(17);
    else
        Label16_Click(0);
}

void CCSAAA::Form_Unload(int& cancel) {
    cancel = 0;
    // A close through the frame is END.
    if (!handingOff_) handOff(false);
}

void CCSAAA::handOff(bool confirm) {
    auto& s = shared();
    handingOff_ = true;
    s.ArchiveBook.setText(LibrarySavedBook);
    if (confirm) {
        s.LibraryPicked = 1;
        if (!colour::isPresent(s.StandardReflectance))
            for (int i = 1; i <= 31; ++i) s.StandardReflectance[i] = numberOf(Label15[i - 1]);
        // The main window lists hits only of a search of this library shown in this window.
        if (!(ResultPageShown && SearchedLibrary == engine::libraryNumber(LibraryChoice))) s.LibraryPickEntry = 0;
    } else {
        s.LibraryPicked = 0;
    }
    if (ui::RecipeGridWriter* grid = ui::recipeGrid()) grid->restoreMainWindow();
}

namespace {
// The items' names as the held note shows them (caption texts).
constexpr int LibraryHitsItem = 4225, LibraryStandardItem = 4208;
}  // namespace

ui::WorkImage CCSAAA::workToFile() const {
    const auto& s = shared();
    ui::WorkImage image;
    const int16_t library = engine::libraryNumber(LibraryChoice);
    // As Command1_Click(8) and handOff: refused over another job or a stale library, it hands
    // nothing over; otherwise the main window lists the hits of a search shown here.
    const bool confirms = Command1[8].isEnabled() && openedForJobOnDisplay() && !chosenLibraryStale();
    const bool lists = confirms && ResultPageShown && SearchedLibrary == library && s.LibraryPickEntry > 0;
    image.add(ui::itemName(LibraryHitsItem), lists ? "library " + std::to_string(library) + ", " + std::to_string(s.LibraryPickEntry)
                            : std::string("none"));
    const bool picked = confirms && !colour::isPresent(s.StandardReflectance);
    std::vector<float> standard(31);
    for (int i = 1; i <= 31; ++i)
        standard[std::size_t(i - 1)] = picked ? static_cast<float>(numberOf(Label15[i - 1])) : s.StandardReflectance[i];
    image.add(ui::itemName(LibraryStandardItem), std::span<const float>(standard));
    return image;
}

bool CCSAAA::chosenLibraryStale() const {
    return RebuiltSinceSearch[static_cast<std::size_t>(engine::libraryNumber(LibraryChoice))];
}

void CCSAAA::Command1_Click(int index) {
    switch (index) {
        case 8:
            if (refusedOverAnotherJob(Command1[8])) return;
            // What the main window would take (the result list, the hit count) belongs to the
            // index before the build: a confirm needs a new search first.
            if (chosenLibraryStale()) {
                ui::refuse(Command1[8], {LibrarySearchAgainText, {}});
                return;
            }
            [[fallthrough]];
        case 0:
            handOff(index == 8);
            Unload();
            // The main window becomes the active window again and takes the hand-back now,
            // whether or not the window system activates it on its own.
            if (ui::windows().registry.count("MPPPM")) ui::showForm("MPPPM");
            return;
        case 1: return runBuild();
        case 2:
            LibraryBuildStop = 1;
            Command1[2].setEnabled(false);
            Command1[1].setEnabled(true);
            return;
        case 3: return runSearch();
        case 4:
            LibrarySearchStop = 1;
            Command1[4].setEnabled(false);
            return;
        case 5:
        case 6:
        case 7: return resultPaging(index);
        case 9:
        case 12:
        case 13: return libraryPaging(index);
        case 11: return showSavedTarget();
        default: return;
    }
}

void CCSAAA::setLibrary(int16_t library) {
    shared().LibraryPickList = library;
    LibraryChoice = library;
    paint(Label1[8], library == 1 ? 11 : 7);
    paint(Label1[9], library == 1 ? 7 : 11);
    if (Command1[3].isEnabled()) runSearch();
}

void CCSAAA::Label1_Click(int index) {
    auto& s = shared();
    switch (index) {
        case 3:
        case 4:
        case 13: {
            if (ui::windows().registry.count("GET420") == 0) {
                ui::refuse(Label1[index], {ui::WindowNotOpenedText, {}});  // no phrase picker in this program
                return;
            }
            LibraryPhraseKind = static_cast<int16_t>(index == 3 ? 12 : index == 4 ? 13 : 11);
            s.PhrasePickerText = textOf(Label1[index]);
            s.PhraseListNumber = LibraryPhraseKind;
            ui::showForm("GET420");
            return;
        }
        case 6:
        case 10:
        case 8: return setLibrary(1);
        case 7:
        case 11:
        case 9: return setLibrary(2);
        case 16:
            clscls();
            Command1[3].setEnabled(true);
            if (!colour::isPresent(s.StandardReflectance)) return Label1_Click(17);
            runSearch();
            paint(Label1[16], 11);
            paint(Label1[17], 7);
            return;
        case 17:
            clscls();
            Command1[3].setEnabled(true);
            Label16_Click(0);
            paint(Label1[16], 7);
            paint(Label1[17], 11);
            return;
        default: return;
    }
}

void CCSAAA::Label11_Click(int index) {
    for (const auto& [k, label] : Label11) paint(*label, 7);
    paint(Label11[index], 11);
    LibraryLimit = static_cast<float>(numberOf(Label11[index]));
}

void CCSAAA::showTargetRow() {
    const auto& curve = shared().StandardReflectance;
    for (int i = 1; i <= 31; ++i) {
        display(Label10[i - 1], positiveOrEmpty(curve[i], "#0.00"));
        Label10[i - 1].setForeColour(ui::qb(7));
        paint(Label9[i - 1], 7);
    }
    if (const int p = lowestPositivePoint(curve)) {
        Label10[p - 1].setForeColour(ui::qb(11));
        paint(Label9[p - 1], 11);
    }
}

void CCSAAA::showPickedRow(const colour::Curve& curve) {
    for (int i = 1; i <= 31; ++i) {
        display(Label15[i - 1], positiveOrEmpty(curve[i], "#0.00"));
        Label15[i - 1].setForeColour(ui::qb(7));
    }
    if (const int p = lowestPositivePoint(curve)) Label15[p - 1].setForeColour(ui::qb(11));
}

void CCSAAA::Label6_Click(int index) {
    for (const auto& [k, label] : Label6) paint(*label, 7);
    paint(Label6[index], 11);
    const int32_t n = wholeNumberOf(Label6[index]);
    if (n <= 0) return;
    // A row shown for the other library names no entry of the chosen one.
    if (PageLibrary != engine::libraryNumber(LibraryChoice)) {
        ui::refuse(Label6[index], {LibraryRowOfOtherText, {}});
        return;
    }
    int32_t at = n;
    engine::ColourLibraryFile(engine::ReadRecord, at, engine::libraryNumber(LibraryChoice));
    const engine::ColourLibraryRecord entry = engine::listFiles().LibraryBuffer;
    engine::JobRecord job;
    if (!engine::readLibraryJob(entry, job)) {
        ui::refuse(Label6[index], {LibraryJobGoneText, {}});
        return;
    }
    Command1[8].setEnabled(true);
    // The hit shows here alone: nothing of it reaches the program-wide state another window
    // computes from before the confirm (which hands over the hits of the search, not this row).
    const colour::Curve& curve = LibraryChoice == 1 ? job.StandardReflectance : job.BatchReflectance;
    showTargetRow();
    showPickedRow(curve);
    display(Text1[1], job.ColourNumber);
    display(Text1[2], job.ProductName);
    display(Text1[3], job.Material);
    display(Text1[4], job.FreeText);
    Command1[3].setEnabled(true);
    print99(n);
}

void CCSAAA::print99(int32_t entryNumber) {
    auto& s = shared();
    for (int k = 0; k < 9; ++k) {
        display(Label18[k], "");
        display(Label19[k], "");
        display(Label20[k], "");
    }
    if (entryNumber <= 0) return;
    int32_t at = entryNumber;
    engine::ColourLibraryFile(engine::ReadRecord, at, engine::libraryNumber(s.LibraryPickList));
    const engine::ColourLibraryRecord entry = engine::listFiles().LibraryBuffer;
    display(Label1[37], "-");
    colour::ColourCoordinates target;
    if (colour::isPresent(s.StandardReflectance) && colour::ReflectanceToLab(s.StandardReflectance, target))
        display(Label1[37], format(engine::libraryDifference(target.L, target.a, target.b, entry), "##0.00"));
    engine::JobRecord job;
    if (!engine::readLibraryJob(entry, job)) return;
    for (int c = 1; c <= 9; ++c) {
        const std::string code = platform::trimmed(job.DyeCodes[c]);
        if (code.empty()) continue;
        display(Label18[c - 1], code);
        display(Label19[c - 1], format(job.SecondAmounts[c], "#0.0####"));
        display(Label20[c - 1], format(job.DyeMaterials[c], "0"));
    }
    const std::string stamp = job.Stamp + std::string(12, ' ');
    display(Label1[30], platform::trimmed(stamp.substr(0, 4)));
    display(Label1[31], platform::trimmed(stamp.substr(4, 2)));
    display(Label1[32], platform::trimmed(stamp.substr(6, 2)));
    display(Label1[33], platform::trimmed(stamp.substr(8, 2)));
    display(Label1[34], platform::trimmed(stamp.substr(10, 2)));
}

}  // namespace tinctor::library
