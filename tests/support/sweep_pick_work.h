#pragma once
// The windows whose work is picks and clicks rather than typed boxes, as the program-wide
// unfiled-work sweep gives them work: opened as the colourist opens them (the main window's
// button, which hands them the job), their earlier picks dropped by their own drop control, then
// a pick made that the main window does not hold yet. Also the controls that drop their picks
// without a drop word on them (END, and the frame close, which acts as END), each with why.
#include <QApplication>
#include <QString>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/records/list_files.h"
#include "engine/search/matching_run.h"
#include "engine/state/working_state.h"
#include "engine/search/matching_run_pages.h"
#include "engine/dyes/dye_code_sets.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_hue_list.h"
#include "platform/cp950.h"
#include "dyedata/dye_selection.h"
#include "search/auto_search.h"
#include "search/dye_table.h"
#include "search/matching_run.h"
#include "tests/support/sweep_program_windows.h"
#include "tests/support/unfiled_work_sweep.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/windows.h"

namespace tinctor::testing {

// The main window's recipe rows as the colourist reads them once it is active again: each row's
// dye code and the material shown beside it (rows 1-9).
struct SweepGridRow {
    std::string code;
    std::string material;
};
inline std::vector<SweepGridRow> sweepMainGridRows() {
    std::vector<SweepGridRow> rows;
    ui::Form* main = ui::openForm("MPPPM");
    if (!main) return rows;
    // The main window takes what a closed window handed it when it is active again; while another
    // window is still open (a reading before its confirm) the main window is read as it stands.
    bool otherOpen = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        otherOpen = otherOpen || (w != main && w->isVisible() && dynamic_cast<ui::Form*>(w));
    if (!otherOpen) {
        main->activateWindow();
        for (int k = 0; k < 20; ++k) QApplication::processEvents();
    }
    for (int r = 1; r <= 9; ++r) {
        auto* code = dynamic_cast<ui::EntryBox*>(main->control("Text1", 6 + r));
        QWidget* material = main->control("Label19", r - 1);
        rows.push_back({code ? code->text().trimmed().toStdString() : std::string(),
                        material ? ui::caption(material).trimmed().toStdString() : std::string()});
    }
    return rows;
}
// Whether a row shows `code` with `material` beside it (any material, or none shown, where
// `material` is 0).
inline bool sweepGridHolds(const std::vector<SweepGridRow>& rows, const std::string& code, int material) {
    for (const SweepGridRow& r : rows)
        if (r.code == code && (material == 0 || r.material == std::to_string(material))) return true;
    return false;
}

// The material of the matching run's results: the one they were run over, or the one shown.
inline int16_t sweepMatchResultMaterial(const search::VRL333& run) {
    const engine::MatchRunResults results = engine::readMatchRunResults();
    return results.material >= 1 && results.material <= search::MatchMaterials ? results.material : run.Own.material;
}

namespace pickwork {

// The dye table: its "Clear", then the row of the first of these dyes that no slot showed.
inline void dyeTable(ui::Form& form) {
    std::set<std::string> shown;
    for (int k = 0; k < 24; ++k)
        if (QWidget* slot = form.control("Label2", k)) shown.insert(ui::caption(slot).trimmed().toStdString());
    if (QWidget* clear = form.control("Command1", 2); detail::usable(clear)) click(clear);
    for (const char* dye : {"Navy R", "Black B", "Yellow 3R"}) {
        if (shown.count(dye)) continue;
        for (int row = 0; row < 112; ++row)
            if (QWidget* name = form.control("Label4", row); name && ui::caption(name).trimmed() == QString::fromUtf8(dye)) {
                click(form.control("Label3", row));
                return;
            }
    }
}

// The dye table's picks by the dye each names: every filled slot's entry read back through the
// engine in the slot's material ("slot k": the name found there, "slot k material"), never the
// name the table keeps for it. A pick that followed its dye to another entry reads as before; one
// left on an entry that another dye holds now reads as that dye, and one emptied is missing.
// With no pick the table hands nothing over: the opener keeps what it holds (as its work says).
inline ui::WorkImage dyeTablePicks(const ui::Form& form) {
    const auto& table = static_cast<const search::TO25B&>(form);
    if (!table.isLoaded()) return {};
    if (table.pickCount() <= 0) return table.workOnFile();
    ui::WorkImage image;
    for (int k = 1; k <= search::Slots; ++k) {
        const int16_t record = table.SlotRecords[k], material = table.SlotMaterials[k];
        if (record < 1) continue;
        const int16_t one[1] = {record};
        const std::vector<engine::DyeRowData> row =
            material >= 1 ? engine::readDyeRows(material, one, false) : std::vector<engine::DyeRowData>{};
        const std::string slot = "slot " + std::to_string(k);
        image.add(slot, row.empty() ? std::string() : platform::trimmed(row[0].name));
        image.add(slot + " material", static_cast<int>(material));
    }
    return image;
}

// The result pictures of the matching run or the automatic search: their "cls" (none: -1), then the first
// picture none of whose dyes the main window's grid holds already (`dyesOf` names them), so that
// each dye a hand-over leaves out shows; where every picture shares a dye with the grid, the
// first whose dyes the grid does not all hold.
inline void firstNewPicture(ui::Form& form, const std::vector<ui::PictureBox*>& pictures, int clearButton,
                            const std::function<std::vector<std::string>(int picture)>& dyesOf) {
    if (QWidget* clear = clearButton < 0 ? nullptr : form.control("Command1", clearButton); detail::usable(clear))
        click(clear);
    const std::vector<SweepGridRow> grid = sweepMainGridRows();
    form.activateWindow();
    for (const bool noneHeld : {true, false})
        for (int p = 0; p < int(pictures.size()); ++p) {
            const std::vector<std::string> dyes = dyesOf(p);
            if (dyes.empty()) continue;
            int held = 0;
            for (const std::string& d : dyes) held += sweepGridHolds(grid, d, 0) ? 1 : 0;
            if (noneHeld ? held > 0 : held == int(dyes.size())) continue;
            click(pictures[static_cast<std::size_t>(p)]);
            return;
        }
}

// The matching run: its results (a run over the standard first, where none is shown), "CLS",
// then a result picked whose dyes the grid does not hold.
inline void matchingRun(ui::Form& form) {
    auto& run = static_cast<search::VRL333&>(form);
    // (The results of the first match's own run hold only the dyes dyed: a run over the
    // standard lists the other combinations.)
    if (engine::readMatchRunResults().records.size() < 2 || run.CurrentPage < 1) {
        click(&run.Command1[1]);  // "VRL": the run over the standard on the screen
        QApplication::processEvents();
    }
    std::vector<ui::PictureBox*> pictures(run.Picture1.begin(), run.Picture1.end());
    firstNewPicture(
        form, pictures, 5,
        [&run](int p) {
            const engine::MatchRunResults results = engine::readMatchRunResults();
            const int position = (run.CurrentPage - 1) * search::MatchPictures + p + 1;
            if (run.PeakFilter == 1 || position < 1 || position > results.count ||
                position > int(results.records.size()))
                return std::vector<std::string>{};
            const auto names = engine::matchRunDyeNames(engine::dyeHeaderPath(sweepMatchResultMaterial(run)),
                                                        results.records[std::size_t(position - 1)]);
            std::vector<std::string> dyes;
            for (const std::string& name : names) dyes.push_back(platform::trimmed(name));
            return dyes;
        });
}

// Whether dye-code set `set` names a dye, as the code-set file holds it.
inline std::vector<std::string> codeSetDyes(int32_t set) {
    std::vector<std::string> dyes;
    const int32_t records[] = {set};
    const std::vector<engine::CodeSetSlots9> read = engine::readCodeSetRecords(engine::dyeCodeSetPath(), records);
    if (read.empty()) return dyes;
    for (const engine::CodeSetSlot& slot : read.front())
        if (!platform::trimmed(slot.name).empty()) dyes.push_back(platform::trimmed(slot.name));
    return dyes;
}

// The automatic search: its "cls", the first page of its table of dye-code sets (where no page
// of it is shown), then a set picked whose dyes the grid does not hold. Where the code-set file
// holds no set, two are stored first in the code-set window, as the colourist stores them.
inline void automaticSearch(ui::Form& form) {
    auto& search = static_cast<search::TO25&>(form);
    if (codeSetDyes(1).empty()) {
        if (ui::Form* sets = ui::openForm("COD999"); sets || ui::showForm("COD999")) {
            sets = ui::openForm("COD999");
            if (!sets->isVisible()) ui::showForm("COD999");
            // Two sets of other dyes than the first match's, so that a pick of one finds the grid
            // without its dyes after the other was handed over. SAVE moves on to the next set.
            const char* dyes[2][3] = {{"Yellow 3R", "Rubine 5B", "Navy R"}, {"Lemon Yellow 4G", "Scarlet 2G", "Royal Blue R"}};
            for (const auto& set : dyes) {
                for (int k = 0; k < 3; ++k) typeInto(boxOf(*sets, {"Text1", k}), QString::fromUtf8(set[k]));
                click(sets->control("Command1", 1));  // save
            }
            click(sets->control("Command1", 0));  // end
            form.activateWindow();
            QApplication::processEvents();
        }
    }
    // Its "cls" (which shows the search's own results), then the table by set number rather than
    // the sets ranked for the standard (the opening's view).
    if (detail::usable(&search.Command1[12])) click(&search.Command1[12]);
    if (search.RankedView == 1) click(&search.Label1[13]);
    if (search.TablePage < 1 || search.RankedView == 1) click(&search.Label5[0]);
    std::vector<ui::PictureBox*> pictures(search.Picture1.begin(), search.Picture1.end());
    firstNewPicture(form, pictures, -1, [&search](int p) {
        if (search.TablePage < 1 || search.RankedView == 1) return std::vector<std::string>{};
        return codeSetDyes((search.TablePage - 1) * search::AutoPictures + p + 1);
    });
}

// The dye selection table in its recipe-pick mode: the ticks it opened with dropped by its own
// "file order" switch clicked twice (each click empties the ticks), then two rows ticked.
inline void dyeSelection(ui::Form& form) {
    for (int k = 0; k < 2; ++k) click(form.control("Label5", 2));
    int ticked = 0;
    for (int row = 0; row < 138 && ticked < 2; ++row)
        if (QWidget* number = form.control("Label1", row); number && ui::caption(number).trimmed().toInt() > 0) {
            click(number);
            ++ticked;
        }
}

}  // namespace pickwork

// The dye selection table holds its ticks with no work function of its own: the sweep reads
// them from the table's state ("tick k": the record ticked in slot k, and the material listed).
inline ui::WorkImage sweepDyeSelectionTicks(const ui::Form& form) {
    ui::WorkImage image;
    const auto& table = static_cast<const dyedata::DAT420&>(form);
    for (int k = 1; k <= dyedata::TickSlots; ++k)
        if (table.TickList[k] > 0) image.add("tick " + std::to_string(k), static_cast<int>(table.TickList[k]));
    if (!image.empty()) image.add("material", static_cast<int>(table.Own.material));
    return image;
}
// What the opener holds of the same items: the shared selection the confirm hands the ticks into
// ("tick k" its k-th record) and the material in force.
inline ui::WorkImage sweepDyeSelectionOpenerHolds() {
    ui::WorkImage image;
    const auto& s = engine::shared();
    for (int k = 1; k <= std::clamp<int>(s.SelectionDyeRecords[0], 0, 24); ++k)
        if (s.SelectionDyeRecords[k] > 0) image.add("tick " + std::to_string(k), static_cast<int>(s.SelectionDyeRecords[k]));
    return image.add("material", static_cast<int>(s.CurrentMaterial));
}

// A window the sweep gives work by clicks: the main window's button that opens it (-1: opened by
// its name), what the clicks give it, and its controls that drop the picks without a drop word.
struct SweepPickWork {
    int mainOpener = -1;
    std::function<void(ui::Form&)> give;
    std::map<ControlName, std::string> dropsWithoutDropWord;
    // Where another window opens it: that window shown and its control clicked.
    std::string openedFrom{};
    ControlName openedBy{};
    // The sweep's reading of the picks held, for a window with no work function, and of what its
    // opener holds of the same items (for telling an edit from a loss).
    std::function<ui::WorkImage(const ui::Form&)> work{};
    std::function<ui::WorkImage()> onFile{};
};

inline const SweepPickWork* sweepPickWorkOf(const std::string& window) {
    static const std::map<std::string, SweepPickWork> windows = {
        {"TO25B",
         {10, pickwork::dyeTable,
          {{{"Command1", 0}, "END hands nothing over: the picks go, as the table's header says"},
           {{"Frame", 0}, "the frame close acts as END"}},
          {}, {}, pickwork::dyeTablePicks}},
        {"DAT420",
         {-1, pickwork::dyeSelection,
          {{{"Command1", 0}, "END discards the ticks, as the table's header says"}, {{"Frame", 0}, "the frame close acts as END"}},
          "TO25", {"Command1", 7}, sweepDyeSelectionTicks, sweepDyeSelectionOpenerHolds}},
        {"TO25",
         {-1, pickwork::automaticSearch,
          {{{"Command1", 0}, "END hands nothing over: the picks go"}, {{"Frame", 0}, "the frame close acts as END"}}}},
        {"VRL333",
         {21, pickwork::matchingRun,
          {{{"Command1", 0}, "END hands nothing over: the picks go"}}}},
    };
    const auto found = windows.find(window);
    return found == windows.end() ? nullptr : &found->second;
}

}  // namespace tinctor::testing
