// The confirms of the tool windows that hand the main window something other than a recipe (a
// library hit, a curve taken in the record table, the metamerism-index list's filed lines) or
// nothing at all (the dye-code sets, the recipe sheet, quality control, the combination
// counter), over the same four jobs as the recipe hand-overs (hand_over_figures_sweep_test.cpp).
// After each the main window is read as the colourist reads it:
// - a window whose work is no curve leaves both curve rows as they were; the record table's take
//   leaves them as the table held them (the point typed there, the rest as before); a library hit
//   shows the hit's curve as the dyed sample, read from the job file's bytes;
// - what was dyed stays (the grid's dyed rows character for character, and the round SAVE then
//   files, read back from the round file: byte for byte the round filed before, or the amounts
//   the grid showed); a library hit's dyed rows are the hit's filed codes and amount B of every
//   row with a code, and SAVE files them byte for byte;
// - a window that hands nothing changes no text of the main window's boxes, figures and curves;
// - the additions, "+%", "100", grams and price are those worked out in the test from the grid
//   (tests/app/hand_over_figures.h).
// A table (confirm | job | hands over | curves | dyed | figures) is printed for the closing note.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <iostream>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "correction/record_table_layout.h"
#include "engine/jobs/layout_profile.h"
#include "library/recipe_sheet_window.h"
#include "mainwindow/phrase_picker.h"
#include "mainwindow/reflectance_file_picker.h"
#include "mainwindow/stored_measurement_picker.h"
#include "platform/host_path.h"
#include "search/code_sets.h"
#include "tests/app/hand_over_jobs.h"
#include "tests/support/temp_root.h"
#include "ui/refusal.h"

namespace tinctor::app::readme {
namespace hand_over_other_confirms {

using Job = HandOverJob;

// ---- The archive's bytes: a job is 650 bytes (its product name from byte 30, its standard's 31 hundredths from byte
// 96, its dyed sample's from 158, nine codes of 20 bytes from 220, nine amounts A from 400, its mode at 550, nine
// amounts B from 592); a round is 433 bytes (nine codes from 92, nine amounts dyed from 272).
constexpr std::size_t JobSize = 650, JobProduct = 30, JobStandard = 96, JobSample = 158, JobCodes = 220,
                      JobAmountsA = 400, JobMode = 550, JobAmountsB = 592;
constexpr std::size_t RoundSize = 433, RoundCodes = 92, RoundAmounts = 272, CodeWidth = 20;

// A row of a recipe as filed: the code's 20 bytes and the amount's 4.
struct FiledDye {
    std::string code;
    std::array<uint8_t, 4> amount{};
    bool operator==(const FiledDye&) const = default;
    std::string name() const {
        std::string n = code;
        while (!n.empty() && (n.back() == ' ' || n.back() == '\0')) n.pop_back();
        return n;
    }
    float value() const {
        float v = 0;
        std::memcpy(&v, amount.data(), sizeof v);
        return v;
    }
};
using FiledRecipe = std::array<FiledDye, 9>;

FiledRecipe recipeAt(const std::vector<uint8_t>& bytes, std::size_t codes, std::size_t amounts) {
    FiledRecipe out;
    for (std::size_t r = 0; r < 9; ++r) {
        out[r].code.assign(reinterpret_cast<const char*>(bytes.data() + codes + r * CodeWidth), CodeWidth);
        std::memcpy(out[r].amount.data(), bytes.data() + amounts + r * 4, 4);
    }
    return out;
}

int16_t i16At(const std::vector<uint8_t>& bytes, std::size_t at) {
    return static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// An amount as the grid shows it ("###0.0####": at least one decimal, at most five).
std::string amountText(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.5f", static_cast<double>(v));
    std::string out = text;
    while (out.size() > 1 && out.back() == '0' && out[out.size() - 2] != '.') out.pop_back();
    return out;
}

// A curve point as the curve rows show it, from its filed hundredths.
std::string pointText(int16_t hundredths) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", hundredths / 100.0);
    return text;
}

// What a confirm may change, as the use found it; empty members: nothing of that kind.
struct Expected {
    std::string note;                                // "" when every step was there
    bool handsNothing = false;                       // no text of the main window may change
    std::optional<std::vector<std::string>> sample;  // the dyed-sample row the confirm leaves
    std::optional<FiledRecipe> dyed;                 // the rows dyed after it, as filed
    std::string handsOver = "nothing";               // for the table
    std::vector<std::string> mayChange;              // cells (name prefixes) the confirm may change beside
    std::string productName;                         // a product name handed to the job header
};

// A use that could not be made: what was missing.
Expected missing(const std::string& what) {
    Expected out;
    out.note = what;
    return out;
}

enum class Confirm {
    LibraryOk,
    CodeSetsSave,
    CodeSetsTableOk,
    MiListOk,
    MiListPrint,
    MiListDropped,
    RecordTableTake,
    RecipeSheet,
    QualityControlEnd,
    CombinationCounter,
    PhrasePick,
    ReflectanceFileOk,
    StoredMeasurementPick,
    PlainTools,
};

struct ConfirmRow {
    Confirm confirm;
    const char* name;
};

const std::vector<ConfirmRow>& confirms() {
    static const std::vector<ConfirmRow> all = {
        {Confirm::LibraryOk, "colour library OK"},
        {Confirm::CodeSetsSave, "dye sets save, end"},
        {Confirm::CodeSetsTableOk, "dye sets' dye table OK, save, end"},
        {Confirm::MiListOk, "MI list OK"},
        {Confirm::MiListPrint, "MI list Print, sheet End"},
        {Confirm::MiListDropped, "MI list line recorded, Del, Clear, End"},
        {Confirm::RecordTableTake, "record table take of a typed point, correction OK"},
        {Confirm::RecipeSheet, "recipe sheet: every control, End"},
        {Confirm::QualityControlEnd, "QC End"},
        {Confirm::CombinationCounter, "combination counter Calculate, END"},
        {Confirm::PhrasePick, "phrase picker: a product name picked"},
        {Confirm::ReflectanceFileOk, "reflectance file OK onto the dyed sample"},
        {Confirm::StoredMeasurementPick, "stored measurement picked for the dyed sample"},
        {Confirm::PlainTools, "dye, K/S, basis, concept, print setup, QC index and hue dye windows: opened and closed"},
    };
    return all;
}

class HandOverOtherConfirms : public HandOverJobs, public ::testing::WithParamInterface<std::tuple<ConfirmRow, Job>> {
protected:
    Expected use(Confirm confirm, Job job);

    Expected libraryOk();
    Expected codeSets(bool throughTheDyeTable);
    enum class MiListEnd { Ok, Print, Dropped };
    Expected miList(MiListEnd end);
    Expected recordTableTake();
    Expected recipeSheet();
    Expected qualityControlEnd();
    Expected combinationCounter();
    Expected phrasePick();
    Expected reflectanceFileOk();
    Expected storedMeasurementPick();
    Expected plainTools();

    // The recipe of the last round filed in the job's month.
    std::optional<FiledRecipe> lastRound() const {
        if (!fs::exists(roundFile())) return std::nullopt;
        const std::vector<uint8_t> bytes = testing::readBytes(roundFile());
        if (bytes.size() < RoundSize) return std::nullopt;
        const std::size_t at = bytes.size() / RoundSize * RoundSize - RoundSize;
        return recipeAt(bytes, at + RoundCodes, at + RoundAmounts);
    }
};

Expected HandOverOtherConfirms::use(Confirm confirm, Job) {
    switch (confirm) {
        case Confirm::LibraryOk: return libraryOk();
        case Confirm::CodeSetsSave: return codeSets(false);
        case Confirm::CodeSetsTableOk: return codeSets(true);
        case Confirm::MiListOk: return miList(MiListEnd::Ok);
        case Confirm::MiListPrint: return miList(MiListEnd::Print);
        case Confirm::MiListDropped: return miList(MiListEnd::Dropped);
        case Confirm::RecordTableTake: return recordTableTake();
        case Confirm::RecipeSheet: return recipeSheet();
        case Confirm::QualityControlEnd: return qualityControlEnd();
        case Confirm::CombinationCounter: return combinationCounter();
        case Confirm::PhrasePick: return phrasePick();
        case Confirm::ReflectanceFileOk: return reflectanceFileOk();
        case Confirm::StoredMeasurementPick: return storedMeasurementPick();
        case Confirm::PlainTools: return plainTools();
    }
    return missing("no such confirm");
}

// "Library": the standards searched, the index built, BR-001 picked where it is listed, OK. The
// hit is read from the job file: its standard is the dyed sample loaded, and its dyed recipe
// (amount B of every row with a code, of a job saved in adjust mode with a dyed sample; the
// recipe itself otherwise) is what was dyed.
Expected HandOverOtherConfirms::libraryOk() {
    Expected out;
    // Over a dyed sample not yet saved "Library" is refused: the search would let it go.
    QWidget* libraryButton = captioned(main, "Library", Where::Left);
    if (!libraryButton) return missing("no \"Library\"");
    const auto before = shownWindows();
    testing::click(libraryButton);
    QApplication::processEvents();
    QWidget* library = nullptr;
    for (QWidget* top : shownWindows())
        if (!before.count(top)) library = top;
    if (!library) {
        out.handsNothing = true;
        out.handsOver = ui::showsRefusalLook(*libraryButton) ? "refused on \"Library\" (the dyed sample not saved)"
                                                             : "\"LIBRARY\" NEITHER OPENED NOR REFUSED";
        return out;
    }
    press(captioned(library, "Standard"));
    press(captioned(library, "Build library"));
    press(captioned(library, "Search", Where::Right));
    if (shows(library, "BR-001") && fs::exists(jobFile())) {
        testing::click(captioned(library, "BR-001"));
        const std::vector<uint8_t> bytes = testing::readBytes(jobFile());
        if (bytes.size() < JobSize) return missing("no job filed");
        std::vector<std::string> sample;
        for (std::size_t p = 0; p < 31; ++p) sample.push_back(pointText(i16At(bytes, JobStandard + 2 * p)));
        bool dyedSample = false;
        for (std::size_t p = 0; p < 31; ++p) dyedSample = dyedSample || i16At(bytes, JobSample + 2 * p) != 0;
        const bool amountB = i16At(bytes, JobMode) == 1 && dyedSample;
        FiledRecipe dyed = recipeAt(bytes, JobCodes, amountB ? JobAmountsB : JobAmountsA);
        // A row's material and place: the rows with a code, in order, from row 1.
        FiledRecipe packed{};
        for (FiledDye& d : packed) d.code.assign(CodeWidth, ' ');  // a row without a dye, as filed
        std::size_t k = 0;
        for (const FiledDye& d : dyed)
            if (!d.name().empty()) packed[k++] = d;
        out.sample = sample;
        out.dyed = packed;
        out.handsOver =
            std::string("a hit: its standard as the dyed sample, its ") + (amountB ? "amounts B" : "recipe");
    } else {
        // The search takes the standard and lets the dyed sample go; OK keeps the job.
        out.handsNothing = true;
        out.sample = std::vector<std::string>(31, "");
        out.mayChange = {"Label20("};
        out.handsOver = "nothing (no hit; the search let the dyed sample go)";
    }
    press(captioned(library, "OK"));
    if (library->isVisible()) out.note = "OK was refused";
    return out;
}

// "Dye sets": three codes typed (or picked in the dye table its "代碼" label opens, whose OK fills
// the boxes), "save", "end". The sets are the automatic search's; the main window takes nothing.
Expected HandOverOtherConfirms::codeSets(bool throughTheDyeTable) {
    Expected out;
    out.handsNothing = true;
    out.handsOver = throughTheDyeTable ? "nothing (the picks fill the dye sets' boxes)" : "nothing";
    QWidget* sets = clickOpens(captioned(main, "Dye sets"));
    if (!sets) return missing("no dye sets");
    const auto boxes = boxesBelow(sets, captioned(sets, "Dyes"));
    if (boxes.size() < 3) return missing("no boxes in the dye sets");
    if (throughTheDyeTable) {
        auto* codeSets = dynamic_cast<search::COD999*>(sets);
        if (!codeSets) return missing("no dye sets");
        auto* table = dynamic_cast<search::TO25B*>(clickOpens(&codeSets->Label5[9]));
        if (!table) return missing("no dye table from the dye sets");
        press(button(table, "Clear"));
        for (const char* dye : {"Navy R", "Black B", "Yellow 3R"}) press(captioned(table, dye, Where::Left));
        press(button(table, "OK"));
        if (table->isVisible()) return missing("the dye table's OK was refused");
        settleMain();  // the main window active between the table and the sets: it takes nothing
        sets->activateWindow();
        QApplication::processEvents();
        if (textOf(*boxes[0]) != "Navy R") out.note = "the picks did not reach the dye sets";
    } else {
        const char* codes[3] = {"Yellow 3R", "Rubine 5B", "Navy R"};
        for (std::size_t k = 0; k < 3; ++k) type(boxes[k], codes[k]);
    }
    press(captioned(sets, "save"));
    press(captioned(sets, "end"));
    if (sets->isVisible()) out.note += out.note.empty() ? "end was refused" : "; end was refused";
    return out;
}

// "CCN (3)": the run, two results picked, "ok 8": the metamerism-index list opens over them;
// row 1 recorded in line 1 under the job's colour number, then "確認" (OK: the line filed as a
// job of the month, which the job list shows), "列印" (Print: filed and the recipe sheet opened,
// ended at once) or its drops ("Del" empties the lines, "Clear" the candidates, then "Enb").
// The job on the screen stays as it was.
Expected HandOverOtherConfirms::miList(MiListEnd end) {
    Expected out;
    out.handsNothing = true;
    out.handsOver = end == MiListEnd::Dropped ? "nothing (nothing filed)" : "nothing (a job of the month filed)";
    if (end != MiListEnd::Dropped)
        out.mayChange = {"Label1(0)", "Label1(29)"};  // the month's job count and the next job's number
    auto* run = dynamic_cast<search::VRL333*>(clickOpens(captioned(main, "CCN (3)", Where::Left)));
    if (!run) return missing("no matching run");
    press(captioned(run, "VRL"));
    testing::click(run->Picture1[0]);
    testing::click(run->Picture1[1]);
    const auto shownBefore = shownWindows();
    if (!whenLit(captioned(run, "ok 8"))) return missing("\"ok 8\" not lit");
    search::MIVRL* list = miListOpenedSince(shownBefore);
    if (!list) return missing("no metamerism-index list after \"ok 8\"");
    if (textOf(list->Text1[0]).empty()) type(&list->Text1[0], "BR-001");
    testing::click(&list->Label3[1]);   // row 1's number
    testing::click(&list->Label10[0]);  // line 1's black cell
    const std::uintmax_t jobBytes = fs::exists(jobFile()) ? fs::file_size(jobFile()) : 0;
    switch (end) {
        case MiListEnd::Ok: testing::click(&list->Command1[2]); break;
        case MiListEnd::Print:
            testing::click(&list->Command1[3]);
            if (ui::Form* sheet = ui::openForm("LIST9"))
                press(captioned(sheet, "End"));
            else
                out.note = "no recipe sheet after Print";
            if (list->isVisible()) testing::click(&list->Command1[0]);  // the list's End
            break;
        case MiListEnd::Dropped:
            press(captioned(list, "Del"));
            testing::click(&list->Command1[4]);  // Clear
            testing::click(&list->Command1[0]);  // End
            break;
    }
    const bool filedJob = (fs::exists(jobFile()) ? fs::file_size(jobFile()) : 0) > jobBytes;
    if (filedJob != (end != MiListEnd::Dropped)) out.note = filedJob ? "a job was filed" : "no job was filed";
    if (list->isVisible()) out.note += out.note.empty() ? "the list stayed open" : "; the list stayed open";
    return out;
}

// The correction window's "Import": the record table, 10.50 typed at 400 nm of its dyed sample,
// "取", the correction window's OK. A table without a whole dyed sample refuses the take (the
// typed point is no curve) and keeps its work; the correction window then ends.
Expected HandOverOtherConfirms::recordTableTake() {
    Expected out;
    testing::click(&main->Command1[CorrectionButton]);
    correction::KSSKSS* k = correction::correctionWindow();
    if (!k->isVisible()) return missing("no correction window");
    testing::click(&k->Command1[35]);  // Import
    correction::CIERRR* t = correction::recordTableWindow();
    if (!t->isVisible()) return missing("no record table");
    QWidget* at400 = &t->Text1[correction::gridBox(2, 1)];
    std::vector<std::string> sample;
    for (int p = 1; p <= 31; ++p) sample.push_back(textOf(t->Text1[correction::gridBox(2, p)]));
    type(at400, "10.50");
    sample[0] = "10.50";
    testing::click(&t->Command1[6]);  // 取
    if (t->isVisible()) {
        out.handsNothing = true;
        out.handsOver = ui::showsRefusalLook(t->Command1[6]) ? "refused (the dyed sample is no whole curve)"
                                                             : "TAKE NEITHER DONE NOR REFUSED";
        if (textOf(*at400) != "10.50") out.note = "the table dropped its typed point";
        testing::click(&t->Command1[5]);  // CLS: the table's drop
        testing::click(&t->Command1[0]);  // END
        testing::click(&k->Command1[0]);  // the correction window's end
        return out;
    }
    out.sample = sample;
    out.handsOver = "a curve (the dyed sample with its typed point)";
    testing::click(&k->Command1[23]);
    if (k->isVisible()) testing::click(&k->Command1[23]);
    if (k->isVisible()) out.note = "OK was refused";
    return out;
}

// "List": the recipe sheet, and every control it has used once: the "List" toggle and LIST (the
// job on display drawn and printed), the job sheet's references and candidate slots, every field
// and illuminant switch, the sheet options, the graph and diagram switches, the picture moved and
// back, every layout box entered (the first changed), LIST again, the access code and SAVE (the
// edited profile filed), each of the six profiles, the copy mode armed and disarmed, End.
// The sheet only reads the job: the main window hands nothing over and changes no figure.
Expected HandOverOtherConfirms::recipeSheet() {
    Expected out;
    out.handsNothing = true;
    auto* sheet = dynamic_cast<library::LIST9*>(clickOpens(captioned(main, "List")));
    if (!sheet) return missing("no recipe sheet");
    press(captioned(sheet, "List"));
    press(captioned(sheet, "LIST"));
    // The job sheet's references and the candidate slots (each loads what it names into the
    // sheet's labels and the shared curves).
    for (int k = 0; k < 8; ++k) {
        testing::click(&sheet->Label14[k]);
        testing::click(&sheet->Label15[k]);
        testing::click(&sheet->Label16[k]);
        testing::click(&sheet->Label6[k]);
    }
    for (int k = 0; k < 20; ++k) testing::click(&sheet->Label12[k]);
    for (int k = 0; k < 6; ++k) testing::click(&sheet->Label5[k]);
    for (int k = 0; k < 4; ++k) testing::click(&sheet->Label11[k]);
    for (int index : {71, 84}) testing::click(&sheet->Label1[index]);
    testing::click(sheet->Picture1);
    testing::click(sheet->Picture1);
    // Every layout box entered again as it reads, and the first given another size.
    for (int box = 1; box <= engine::LayoutBoxCount; ++box) type(&sheet->Text1[box], textOf(sheet->Text1[box]));
    type(&sheet->Text1[1], std::to_string(std::atoi(textOf(sheet->Text1[1]).c_str()) + 1));
    press(captioned(sheet, "LIST"));
    testing::click(&sheet->Label1[43]);  // "DH": the access code
    press(button(sheet, "SAVE"));
    for (int k = 0; k < 6; ++k) testing::click(&sheet->Label13[k]);
    testing::click(&sheet->Label1[80]);
    testing::click(&sheet->Label1[80]);
    press(captioned(sheet, "End"));
    if (sheet->isVisible()) out.note = "End was refused";
    return out;
}

// "QC": the quality-control window with the job's standard and dyeing, ended at once.
Expected HandOverOtherConfirms::qualityControlEnd() {
    Expected out;
    out.handsNothing = true;
    QWidget* qc = clickOpens(captioned(main, "QC"));
    if (!qc) return missing("no QC window");
    press(button(qc, "End"));
    if (qc->isVisible()) out.note = "End was refused";
    main->showNormal();
    return out;
}

// "~": the combination counter, "Calculate", END.
Expected HandOverOtherConfirms::combinationCounter() {
    Expected out;
    out.handsNothing = true;
    QWidget* counter = clickOpens(captioned(main, "~"));
    if (!counter) return missing("no combination counter");
    press(captioned(counter, "Calculate"));
    const auto ends = allCaptioned(counter, "END");
    if (!ends.empty()) testing::click(ends.front());
    if (counter->isVisible()) out.note = "END was refused";
    return out;
}

// The shipped standard's curve as a curve row shows it: what the two curve pickers hand to the
// dyed-sample row here (a curve other than the trial dyeing's).
std::vector<std::string> theStandardShown() {
    const colour::Curve standard = shippedMeasurement("standard.txt");
    std::vector<std::string> out;
    for (int p = 1; p <= 31; ++p) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(standard[p]));
        out.push_back(text);
    }
    return out;
}

// The product name's label ("Product"): the phrase picker, a text typed into its first box and
// picked there. The job header takes it; nothing else changes.
Expected HandOverOtherConfirms::phrasePick() {
    Expected out;
    testing::click(&main->Label1[52]);
    auto* picker = dynamic_cast<mainwindow::GET420*>(ui::openForm("GET420"));
    if (!picker) return missing("no phrase picker");
    type(&picker->Text1[1], "Knit 40s");
    testing::click(&picker->Label1[0]);
    if (picker->isVisible()) return missing("the pick did not close the picker");
    out.handsNothing = true;
    out.mayChange = {"Text1(4)"};
    out.productName = "Knit 40s";
    out.handsOver = "a product name";
    return out;
}

// The dyed-sample row's file label: the reflectance file picker over d:\zqr31\, a file holding
// the shipped standard's curve picked, OK.
Expected HandOverOtherConfirms::reflectanceFileOk() {
    Expected out;
    std::ifstream in(testing::sourceDataDir() / "measurements" / "standard.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    text += "\r\n" + std::string(400, ' ');
    platform::makeFolders("d:\\zqr31");
    std::ofstream(platform::hostPath("d:\\zqr31") / "dyed.qtx", std::ios::binary) << text;
    testing::click(&main->Label1[131]);
    auto* picker = dynamic_cast<mainwindow::PATHDIR*>(ui::openForm("PATHDIR"));
    if (!picker) return missing("no reflectance file picker");
    QWidget* row = nullptr;
    for (int i = 0; i < mainwindow::ReflectanceRows; ++i)
        if (textOf(picker->Label2[i]) == "dyed") row = &picker->Label1[i];
    if (!row) return missing("the file is not listed");
    testing::click(row);
    press(button(picker, "OK"));
    if (picker->isVisible()) return missing("OK did not close the picker");
    out.sample = theStandardShown();
    out.handsOver = "a curve (the file's, as the dyed sample)";
    return out;
}

// The dyed-sample row's measurement number ("---"): the stored measurements, the oldest listed
// (the standard measured) picked.
Expected HandOverOtherConfirms::storedMeasurementPick() {
    Expected out;
    testing::click(&main->Label1[136]);
    auto* picker = dynamic_cast<mainwindow::RRRGET*>(ui::openForm("RRRGET"));
    if (!picker) return missing("no stored-measurement picker");
    QWidget* first = nullptr;
    for (int i = 0; i < mainwindow::StoredCells; ++i) {
        const int n = std::atoi(textOf(picker->Label1[i]).c_str());
        if (n > 0 && (!first || n < std::atoi(textOf(*first).c_str()))) first = &picker->Label1[i];
    }
    if (!first) return missing("no measurement listed");
    testing::click(first);
    if (picker->isVisible()) return missing("the pick did not close the picker");
    out.sample = theStandardShown();
    out.mayChange = {"Label1(136)"};
    out.handsOver = "a curve (the standard's measurement, as the dyed sample)";
    return out;
}

// The windows that take nothing from the main window and hand nothing back (the dye selection,
// the K/S window, the basis data, the dye data, the concept window, the print setup, and the
// windows those open), each opened and closed by its frame: no activation after them changes a
// figure.
Expected HandOverOtherConfirms::plainTools() {
    Expected out;
    out.handsNothing = true;
    // The main window's button (a label's, negative), or 0 for the windows other windows open
    // (the K/S and basis editors, the QC index windows, the hue-circle dye editor): shown by name.
    const std::pair<int, const char*> tools[] = {{14, "DAT420"}, {18, "KS31ZQ"},   {25, "ZQdata"}, {19, "zqma1"},
                                                 {26, "MODZQ"},  {-59, "print48"}, {0, "KSYRB"},   {0, "YRB31"},
                                                 {0, "LABQC"},   {0, "WIYI"},      {0, "DCHDAT"}};
    for (const auto& [opener, name] : tools) {
        const std::string window = name;
        if (opener > 0)
            testing::click(&main->Command1[opener]);
        else if (opener < 0)
            testing::click(&main->Label1[-opener]);
        else
            ui::showForm(window);
        ui::Form* tool = ui::openForm(window);
        if (!tool) {
            out.note += (out.note.empty() ? "" : "; ") + window + " did not open";
            continue;
        }
        tool->Unload();
        if (tool->isVisible()) tool->hide();
        main->showNormal();
        main->activateWindow();  // its activation after this window, before the next opens
        for (int k = 0; k < 3; ++k) QApplication::processEvents();
    }
    return out;
}

TEST_P(HandOverOtherConfirms, TheMainWindowKeepsItsJobAndWorksOutEveryFigureAgain) {
    const auto [row, job] = GetParam();
    ASSERT_NO_FATAL_FAILURE(jobOnDisplay(job));
    const std::vector<std::string> curves = curveRows(), dyed = dyedRows();
    ASSERT_EQ(dyed.size(), dyedJob(job) ? 3u : 0u) << "the dyes dyed";
    const auto screen = mainScreen();
    const std::optional<FiledRecipe> roundBefore = lastRound();

    const Expected expected = use(row.confirm, job);
    const std::string atConfirm = figures::departuresFromTheRules(*main);
    closeOthers(nullptr);
    settleMain();

    std::string faults;
    // The curve rows: as they were, but for the dyed sample a window's work handed over.
    std::vector<std::string> sampleNow, sampleWas;
    for (int p = 0; p < 31; ++p) sampleNow.push_back(textOf(main->Label20[p]));
    for (const std::string& c : curves) sampleWas.push_back(c.substr(c.find(" / ") + 3));
    bool curvesKept = true;
    for (std::size_t p = 0; p < 31; ++p)
        if (textOf(main->Label17[int(p)]) != curves[p].substr(0, curves[p].find(" / "))) curvesKept = false;
    if (!curvesKept) faults += "the standard's row changed; ";
    const std::vector<std::string>& sampleExpected = expected.sample ? *expected.sample : sampleWas;
    for (std::size_t p = 0; p < 31; ++p)
        if (sampleNow[p] != sampleExpected[p]) {
            faults += "the dyed sample at " + std::to_string(400 + 10 * p) + " nm shows \"" + sampleNow[p] +
                      "\" where \"" + sampleExpected[p] + "\" is " + (expected.sample ? "handed over" : "kept") + "; ";
            curvesKept = false;
            break;
        }
    // The rows dyed: as they were, or the hit's as filed.
    bool dyedKept = true;
    if (expected.dyed) {
        for (int r = 1; r <= 9; ++r) {
            const FiledDye& d = (*expected.dyed)[std::size_t(r - 1)];
            const std::string shownCode = textOf(main->Text1[6 + r]), shownAmount = textOf(main->Text1[15 + r]);
            const std::string wantAmount = d.name().empty() || !(d.value() > 0) ? "" : amountText(d.value());
            if (shownCode != d.name() || shownAmount != wantAmount) {
                faults += "row " + std::to_string(r) + " shows \"" + shownCode + "\" " + shownAmount +
                          " where the hit filed \"" + d.name() + "\" " + wantAmount + "; ";
                dyedKept = false;
            }
        }
    } else if (sameRows(dyed) != dyed) {
        for (std::size_t k = 0; k < dyed.size(); ++k)
            if (sameRows(dyed)[k] != dyed[k]) faults += "dyed row " + dyed[k] + " now \"" + sameRows(dyed)[k] + "\"; ";
        dyedKept = false;
    }
    // Nothing handed over: no text of the main window changed.
    if (expected.handsNothing) {
        auto screenNow = mainScreen();
        for (auto& [cell, text] : screenNow)
            for (const std::string& allowed : expected.mayChange)
                if (cell.rfind(allowed, 0) == 0) text = screen.at(cell);
        const std::string changed = changes(screen, screenNow);
        if (!changed.empty()) faults += "changed with nothing handed over: " + changed;
    }
    const std::string figures = figures::departuresFromTheRules(*main);

    if (!expected.productName.empty() && textOf(main->Text1[4]) != expected.productName)
        faults +=
            "\"Product\" shows \"" + textOf(main->Text1[4]) + "\" where \"" + expected.productName + "\" was picked; ";
    // A curve handed over is the job's to file: SAVE lights for it.
    bool curveMoved = false;
    for (int p = 0; p < 31; ++p)
        curveMoved = curveMoved || figures::figure(main->Label20[p]) != std::atof(sampleWas[std::size_t(p)].c_str());
    if (expected.sample && curveMoved && !main->Command1[6].isEnabled())
        faults += "the curve handed over lights no SAVE; ";
    // SAVE as the main window then offers it: the round filed holds what was dyed, byte for byte.
    std::string filed = "SAVE dark";
    if (main->Command1[6].isEnabled() && figures::figure(main->Label20[2]) > 0) {
        filed.clear();
        // A dyed sample is filed with its mode: "Adjust" chosen first where none is.
        if (main->WorkingMode == 0) {
            press(captioned(main, "Adjust", Where::Top));
            filed = "Adjust chosen; ";
        }
        press(captioned(main, "SAVE", Where::Left));
        const std::optional<FiledRecipe> round = lastRound();
        if (!round || (roundBefore && *round == *roundBefore && !expected.dyed && job != Job::DyedRound)) {
            filed += "SAVE FILED NO ROUND";
            faults += "SAVE, lit, filed no round (\"Colour no.\" reads \"" + textOf(main->Text1[0]) + "\"); ";
        } else if (expected.dyed) {
            filed +=
                *round == *expected.dyed ? "SAVE: the hit's dyed rows byte for byte" : "SAVE: HIT'S DYED ROWS CHANGED";
            for (std::size_t r = 0; r < 9; ++r)
                if (!((*round)[r] == (*expected.dyed)[r]))
                    faults += "the round filed row " + std::to_string(r + 1) + " as \"" + (*round)[r].name() + "\" " +
                              amountText((*round)[r].value()) + " where the hit filed \"" + (*expected.dyed)[r].name() +
                              "\" " + amountText((*expected.dyed)[r].value()) + "; ";
        } else if (job == Job::DyedRound && roundBefore) {
            bool same = true;
            for (std::size_t r = 0; r < 9; ++r)
                if ((*roundBefore)[r].value() > 0 && !((*round)[r] == (*roundBefore)[r])) {
                    same = false;
                    faults += "the round filed row " + std::to_string(r + 1) + " as \"" + (*round)[r].name() + "\" " +
                              amountText((*round)[r].value()) + " where round 1 filed \"" + (*roundBefore)[r].name() +
                              "\" " + amountText((*roundBefore)[r].value()) + "; ";
                }
            filed += same ? "SAVE: round 1's dyed rows byte for byte" : "SAVE: DYED ROWS CHANGED";
        } else {
            bool same = true;
            for (const std::string& d : dyed) {
                const int r = std::stoi(d);
                const FiledDye& f = (*round)[std::size_t(r - 1)];
                if (std::to_string(r) + ": " + f.name() + " " + amountText(f.value()) != d) {
                    same = false;
                    faults += "the round filed row " + std::to_string(r) + " as \"" + f.name() + "\" " +
                              amountText(f.value()) + " where " + d + " was dyed; ";
                }
            }
            filed += same ? "SAVE: the dyed rows as shown" : "SAVE: DYED ROWS CHANGED";
        }
    }
    // A header text handed to the job: shown in its box (read before SAVE empties the window),
    // and filed by the SAVE it lights.
    if (!expected.productName.empty()) {
        if (!main->Command1[6].isEnabled() && filed == "SAVE dark") {
            faults += "the product name picked lights no SAVE; ";
        } else {
            if (main->Command1[6].isEnabled()) {
                press(captioned(main, "SAVE", Where::Left));
                if (filed == "SAVE dark") filed = "SAVE lit by the pick";
            }
            const std::vector<uint8_t> bytes =
                fs::exists(jobFile()) ? testing::readBytes(jobFile()) : std::vector<uint8_t>{};
            bool found = false;
            for (std::size_t at = 0; at + JobSize <= bytes.size(); at += JobSize)
                found = found || std::string(reinterpret_cast<const char*>(bytes.data() + at + JobProduct),
                                             expected.productName.size()) == expected.productName;
            filed += found ? "; the product name filed" : "; THE PRODUCT NAME NOT FILED";
            if (!found) faults += "SAVE filed no job with the product name picked; ";
        }
    }
    std::cout << "| " << row.name << " | " << handOverJobName(job) << " | " << expected.handsOver << " | "
              << (curvesKept ? (expected.sample ? "as handed over" : "kept") : "CHANGED") << " | "
              << (dyed.empty() && !expected.dyed ? "none dyed"
                  : dyedKept                     ? "kept"
                                                 : "CHANGED")
              << "; " << filed << " | " << (atConfirm.empty() ? "" : "AT THE CONFIRM: DEPART; ")
              << (figures.empty() ? "as worked out" : "DEPART")
              << (expected.note.empty() ? "" : " (" + expected.note + ")") << " |" << std::endl;
    EXPECT_EQ(expected.note, "") << row.name;
    EXPECT_EQ(faults, "") << row.name;
    EXPECT_EQ(atConfirm, "") << row.name << ", as the confirm left the main window";
    EXPECT_EQ(figures, "") << row.name;
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<ConfirmRow, Job>>& info) {
    std::string out = std::string(std::get<0>(info.param).name) + "_" + handOverJobName(std::get<1>(info.param));
    for (char& ch : out) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryOtherConfirm, HandOverOtherConfirms,
                         ::testing::Combine(::testing::ValuesIn(confirms()),
                                            ::testing::Values(Job::Unsaved, Job::Saved, Job::Dyed, Job::DyedRound)),
                         caseName);

}  // namespace hand_over_other_confirms
}  // namespace tinctor::app::readme
