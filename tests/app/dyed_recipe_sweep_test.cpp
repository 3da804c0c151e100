// What was dyed is history. Over a dyed job (the README's first match: Golden Yellow GR / Red 3B
// / Blue BR dyed and the trial dyeing measured), saved and reloaded from its job row or not yet
// saved, each hand-over of a tool window is used as the colourist uses it (the automatic
// search's "Ok 1" and "ok 8" included; a hand-over that cannot be made fails): the recipe changed
// there first (another dye, a step of "+", a move of the adjusted recipe), then its confirm;
// and each dye-table maintenance action (reorder by "插入", compaction, copy, move) is taken.
// SAVE, as the main window then offers it (never lit by the sweep), appends a round; its dyed
// codes and amounts, read at their offsets in the round file's bytes, must be byte for byte those
// a SAVE with nothing handed over files: every row dyed keeps its code and amount bits, every
// other row holds no dyed amount. A SAVE kept dark is judged as the colourist meets it: the
// rounds the use filed itself are judged the same way; a grid changed with nothing filed fails;
// with nothing to file, the rounds filed before stand byte for byte. The table
// (hand-over × saved / unsaved × verdict) is printed for the closing note.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "conversion/recipe_workbench.h"
#include "correction/correction_window.h"
#include "correction/record_table.h"
#include "engine/jobs/job_archive.h"
#include "engine/jobs/job_records.h"
#include "huecircle/description_window.h"
#include "search/auto_search.h"
#include "search/dye_table.h"
#include "search/matching_run.h"
#include "tests/app/hand_over_uses.h"
#include "ui/refusal.h"

namespace tinctor::app::readme {
namespace dyed_recipe_sweep {

using testing::ControlName;

// ---- The round file's bytes: 433 bytes a round, the nine dye codes (20 bytes each) from byte
// 92, the nine amounts dyed (little-endian singles) from byte 272.
constexpr std::size_t RoundSize = 433, RoundCodes = 92, CodeWidth = 20, RoundAmounts = 272;
static_assert(engine::CorrectionRoundRecord::Size == RoundSize);

struct FiledRow {
    std::string code;                // the 20 bytes as filed
    std::array<uint8_t, 4> amount{};  // the single's 4 bytes as filed
    bool dyed() const { return amount != std::array<uint8_t, 4>{}; }
    std::string shown() const {
        float v = 0;
        std::memcpy(&v, amount.data(), sizeof v);
        std::ostringstream out;
        std::string name = code;
        while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
        out << '"' << name << "\" " << std::setprecision(9) << v;
        return out.str();
    }
};
using FiledRows = std::array<FiledRow, 10>;  // rows 1 to 9

// The rows of every round appended to `file` after its first `from` bytes.
std::vector<FiledRows> roundsAppended(const fs::path& file, std::size_t from) {
    const std::vector<uint8_t> bytes = fs::exists(file) ? testing::readBytes(file) : std::vector<uint8_t>{};
    std::vector<FiledRows> rounds;
    for (std::size_t at = from; at + RoundSize <= bytes.size(); at += RoundSize) {
        FiledRows rows;
        for (std::size_t r = 1; r <= 9; ++r) {
            const uint8_t* code = bytes.data() + at + RoundCodes + (r - 1) * CodeWidth;
            rows[r].code.assign(reinterpret_cast<const char*>(code), CodeWidth);
            std::memcpy(rows[r].amount.data(), bytes.data() + at + RoundAmounts + (r - 1) * 4, 4);
        }
        rounds.push_back(rows);
    }
    return rounds;
}

// Where `filed` departs from what was dyed, row by row (empty: what was dyed is kept).
std::string departures(const FiledRows& dyed, const FiledRows& filed) {
    std::string out;
    for (int r = 1; r <= 9; ++r) {
        const FiledRow& was = dyed[size_t(r)];
        const FiledRow& is = filed[size_t(r)];
        if (was.dyed() && (is.code != was.code || is.amount != was.amount))
            out += "row " + std::to_string(r) + " filed as dyed " + is.shown() + " where " + was.shown() + " was dyed; ";
        else if (!was.dyed() && is.dyed())
            out += "row " + std::to_string(r) + " filed as dyed " + is.shown() + " where nothing was dyed; ";
    }
    return out;
}

struct GridRow {
    std::string code, dyed, corrected;
    bool operator==(const GridRow&) const = default;
};

class DyedRecipeSweep : public HandOverUses, public ::testing::WithParamInterface<std::tuple<std::string, bool>> {
protected:
    void SetUp() override {
        ReadmeWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // What was dyed: the round a SAVE with nothing handed over files over the job just dyed.
        firstMatch(true);
        month = main->ArchiveMonthId;
        roundFile = engine::roundFilePath(engine::archiveBook(), month);
        press(captioned(main, "SAVE", Where::Left));
        const auto rounds = roundsAppended(roundFile, 0);
        ASSERT_EQ(rounds.size(), 1u) << "SAVE with nothing handed over files one round";
        dyed = rounds.front();
        // Worked by hand: the three dyes typed are the rows dyed, and nothing else.
        const char* codes[3] = {"Golden Yellow GR", "Red 3B", "Blue BR"};
        for (int r = 1; r <= 9; ++r) {
            EXPECT_EQ(dyed[size_t(r)].dyed(), r <= 3) << "row " << r;
            if (r <= 3) { EXPECT_EQ(dyed[size_t(r)].code.substr(0, std::strlen(codes[r - 1])), codes[r - 1]) << "row " << r; }
        }
    }
    // The dyed job on display again: reloaded from its row and its round (the row alone shows
    // the job waiting for its next dyed sample), or matched afresh and not saved.
    void dyedJob(bool saved) {
        if (saved) {
            press(jobRow("BR-001"));
            testing::click(&main->Label18[0]);  // its first round: the dyed sample and what dyed it
            EXPECT_NE(textOf(main->Label20[3]), "-") << "the round's dyed sample on display";
        } else {
            testing::click(&main->Command1[20]);  // Cls
            measureInMain("standard.txt", "Standard");
            const auto boxes = dyeBoxes();
            const char* codes[3] = {"Golden Yellow GR", "Red 3B", "Blue BR"};
            for (int r = 0; r < 3; ++r) type(boxes.at(size_t(r)), codes[r]);
            press(button(main, "VRL"));
            type(boxUnder("kg"), "10");
            type(boxUnder("Colour no."), "BR-001");
            press(captioned(main, "Adjust", Where::Top));
            measureInMain("trial_dyeing.txt", "Dyed");
        }
        settleMain();
    }
    std::vector<GridRow> gridRows() const {
        std::vector<GridRow> rows;
        for (int r = 1; r <= 9; ++r)
            rows.push_back({textOf(main->Text1[6 + r]), textOf(main->Text1[15 + r]), textOf(main->Label8[35 + r])});
        return rows;
    }
    // Before a use: the round file's size and bytes and the grid, which the judge compares with.
    std::size_t startUse() {
        roundsBefore = fs::exists(roundFile) ? testing::readBytes(roundFile) : std::vector<uint8_t>{};
        gridBefore = gridRows();
        return roundsBefore.size();
    }
    // SAVE as the main window offers it (the sweep never lights it), then every round appended
    // since `from` is judged against what was dyed; one line of the table. A SAVE kept dark is
    // judged as the colourist meets it: over rounds the use filed itself, those rounds are
    // judged; over a grid the use changed with nothing filed, it is a fault (the work cannot be
    // filed); over a grid as it was, there is nothing to file, and the rounds filed before must
    // stand byte for byte.
    void saveAndJudge(const std::string& what, bool saved, std::size_t from, const std::string& note = {}) {
        closeOthers(nullptr);
        settleMain();
        const bool lit = main->Command1[6].isEnabled();
        const bool filedByTheUse = roundBytes() > from;
        const bool gridChanged = gridRows() != gridBefore;
        if (lit) press(captioned(main, "SAVE", Where::Left));
        const std::vector<FiledRows> rounds = roundsAppended(roundFile, from);
        std::string faults;
        for (std::size_t k = 0; k < rounds.size(); ++k) {
            const std::string d = departures(dyed, rounds[k]);
            if (!d.empty()) faults += "round " + std::to_string(k + 1) + " of " + std::to_string(rounds.size()) + ": " + d;
        }
        std::string verdict;
        if (lit) {
            verdict = rounds.empty() ? "SAVE filed no round" : faults.empty() ? "dyed round kept" : "DYED ROUND CHANGED";
            EXPECT_FALSE(rounds.empty()) << what << ": SAVE filed the round";
        } else if (filedByTheUse) {
            verdict = std::string(faults.empty() ? "dyed round kept" : "DYED ROUND CHANGED") +
                      " (filed by the use itself, SAVE dark after it)";
        } else if (gridChanged) {
            verdict = "SAVE DARK OVER A CHANGED GRID, NOTHING FILED";
            ADD_FAILURE() << what << (saved ? ", saved" : ", unsaved") << ": " << verdict;
        } else {
            const std::vector<uint8_t> now = fs::exists(roundFile) ? testing::readBytes(roundFile) : std::vector<uint8_t>{};
            const bool kept = now.size() >= roundsBefore.size() && std::equal(roundsBefore.begin(), roundsBefore.end(), now.begin());
            verdict = kept ? "nothing to file, SAVE dark; the rounds filed stand byte for byte"
                           : "SAVE DARK, THE ROUNDS FILED BEFORE REWRITTEN";
            EXPECT_TRUE(kept) << what << (saved ? ", saved" : ", unsaved") << ": " << verdict;
        }
        std::cout << "| " << what << " | " << (saved ? "saved" : "unsaved") << " | " << verdict
                  << (note.empty() ? "" : " (" + note + ")") << " |" << std::endl;
        EXPECT_EQ(faults, "") << what << (saved ? ", saved" : ", unsaved");
    }
    std::size_t roundBytes() const { return fs::exists(roundFile) ? fs::file_size(roundFile) : 0; }

    std::string month;
    fs::path roundFile;
    FiledRows dyed;
    std::vector<uint8_t> roundsBefore;
    std::vector<GridRow> gridBefore;
};

// ---- The hand-overs made over the dyed job (the ones handing to the metamerism-index list too).

const std::vector<std::string>& dyedSweepHandOvers() {
    static const std::vector<std::string> all = {
        "workbench OK", "workbench panel ok", "dye table OK", "correction OK", "record table take, correction OK",
        "description OK", "description Add, OK", "description dyed amount typed, OK", "matching run ok 1",
        "matching run ok 8", "automatic search Ok 1", "automatic search ok 8",
    };
    return all;
}

// The confirms of the search windows need a pick first: each is made in the hand-over table,
// under the name given here, and not pressed as it stands.
const std::map<std::pair<std::string, std::string>, std::string>& confirmsMadeAsHandOvers() {
    static const std::map<std::pair<std::string, std::string>, std::string> all = {
        {{"TO25", "ok 1"}, "automatic search Ok 1"}, {{"TO25", "ok 8"}, "automatic search ok 8"},
        {{"VRL333", "ok 1"}, "matching run ok 1"},   {{"VRL333", "ok 8"}, "matching run ok 8"},
    };
    return all;
}

// The windows whose confirms hand no recipe to the main window (a pick, a list, a set stored):
// each of their confirms is pressed as it stands; one not shown over the dyed job fails.
struct PlainConfirms {
    const char* window;
    int mainButton;  // the main window's button that opens it over the job (-1: by its name)
};
const std::vector<PlainConfirms>& plainConfirms() {
    static const std::vector<PlainConfirms> all = {
        {"CIERRR", -1}, {"CCSAAA", -1}, {"COD999", -1}, {"TO25", -1}, {"VRL333", 21}, {"MIVRL", 15},
    };
    return all;
}

TEST_P(DyedRecipeSweep, EveryHandOverKeepsWhatWasDyed) {
    const auto [name, saved] = GetParam();
    dyedJob(saved);
    const std::vector<GridRow> before = gridRows();
    const std::size_t from = startUse();
    const std::string missing = useHandOver(name);
    EXPECT_EQ(missing, "") << name << (saved ? ", saved" : ", unsaved") << ": the hand-over could not be made";
    settleMain();
    const std::vector<GridRow> after = gridRows();
    // The hand-over carried another recipe to dye next (or the window filed the job itself);
    // "ok 8" hands its picks to the metamerism-index list, not to the grid.
    const bool changed = after != before || roundBytes() != from;
    if (!handsToTheList(name)) {
        EXPECT_TRUE(changed) << name << ": the hand-over changed nothing of the job";
    }
    saveAndJudge(name, saved, from, !missing.empty() ? missing : changed ? "" : "nothing handed over");
}

std::string caseName(const std::string& what) {
    std::string out;
    for (char ch : what) out += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryHandOver, DyedRecipeSweep,
                         ::testing::Combine(::testing::ValuesIn([] {
                                                return dyedSweepHandOvers();
                                            }()),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<std::string, bool>>& info) {
                             return caseName(std::get<0>(info.param)) + (std::get<1>(info.param) ? "_saved" : "_unsaved");
                         });

// The confirms of the windows that hand no recipe over, each pressed as it stands.
class PlainConfirmSweep : public DyedRecipeSweep {
protected:
    ui::Form* open(const std::string& name, int mainButton) {
        if (mainButton >= 0) testing::click(&main->Command1[mainButton]);
        else ui::showForm(name);
        QApplication::processEvents();
        return ui::openForm(name);
    }
};

TEST_P(PlainConfirmSweep, EveryConfirmKeepsWhatWasDyed) {
    const auto [name, saved] = GetParam();
    int mainButton = -1;
    for (const PlainConfirms& p : plainConfirms())
        if (name == p.window) mainButton = p.mainButton;
    std::vector<ControlName> confirms;
    {
        dyedJob(saved);
        ui::Form* tool = open(name, mainButton);
        ASSERT_TRUE(tool) << name << " opened";
        std::set<ControlName> filers, droppers;
        testing::filersAndDroppers(*tool, filers, droppers);
        confirms.assign(filers.begin(), filers.end());
        closeOthers(nullptr);
    }
    if (confirms.empty()) std::cout << "| " << name << " | " << (saved ? "saved" : "unsaved") << " | no confirm |" << std::endl;
    for (const ControlName& c : confirms) {
        dyedJob(saved);
        const std::size_t from = startUse();
        ui::Form* tool = open(name, mainButton);
        ASSERT_TRUE(tool);
        QWidget* w = tool->control(c.first, c.second);
        const std::string what = name + " " + testing::controlText(c) + " \"" + testing::plainCaption(w).toStdString() + "\"";
        if (const auto made = confirmsMadeAsHandOvers().find({name, testing::plainCaption(w).toStdString()});
            made != confirmsMadeAsHandOvers().end()) {
            std::cout << "| " << what << " | " << (saved ? "saved" : "unsaved") << " | made with a pick as \"" << made->second
                      << "\" |" << std::endl;
            closeOthers(nullptr);
            continue;
        }
        if (!testing::detail::usable(w)) {
            std::cout << "| " << what << " | " << (saved ? "saved" : "unsaved") << " | NOT SHOWN |" << std::endl;
            ADD_FAILURE() << what << (saved ? ", saved" : ", unsaved") << ": not shown over the dyed job, so never pressed";
            closeOthers(nullptr);
            continue;
        }
        testing::click(w);
        saveAndJudge(what, saved, from);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, PlainConfirmSweep,
                         ::testing::Combine(::testing::ValuesIn([] {
                                                std::vector<std::string> names;
                                                for (const PlainConfirms& p : plainConfirms()) names.push_back(p.window);
                                                return names;
                                            }()),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<std::string, bool>>& info) {
                             return std::get<0>(info.param) + (std::get<1>(info.param) ? "_saved" : "_unsaved");
                         });

// ---- The dye table's maintenance: never a hand-over.

class DyeTableMaintenanceSweep : public DyedRecipeSweep {
protected:
    // The row of the table's list (material 1 on show) that reads `dye` (-1: none).
    static int rowOf(search::TO25B& table, const std::string& dye) {
        for (int row = 0; row < 40; ++row)
            if (textOf(table.Label4[row]) == dye) return row;
        return -1;
    }
    static std::vector<std::string> namesShown(search::TO25B& table) {
        std::vector<std::string> names;
        for (int row = 0; row < 40; ++row)
            if (!textOf(table.Label4[row]).empty()) names.push_back(textOf(table.Label4[row]));
        return names;
    }
    static bool showsDye(search::TO25B& table, const std::string& dye) {
        const auto names = namesShown(table);
        return std::find(names.begin(), names.end(), dye) != names.end();
    }
    // Takes the action over the job's own dyes, so that their records move; "" when every step
    // was taken as the user takes it and did what it says, otherwise what was missing.
    std::string maintain(search::TO25B& table, const std::string& action) {
        auto lit = [](QWidget& w) { return w.isVisible() && w.isEnabled(); };
        if (action == "reorder") {
            // Blue BR picked, "save" armed, "插入", the first row as the position, the "插入"
            // button: Blue BR becomes the material's first dye, every dye before it one later.
            const int pick = rowOf(table, "Blue BR"), at = 0;
            if (pick <= at) return "no Blue BR after the first row";
            testing::click(&table.Label4[pick]);
            testing::click(&table.Label6[6]);  // save
            testing::click(&table.Label6[9]);  // 插入
            testing::click(&table.Label4[at]);
            if (!lit(table.Command1[3])) return "the reorder was not lit";
            testing::click(&table.Command1[3]);
            return table.isVisible() ? "the reorder was refused" : "";
        }
        if (action == "compaction") {
            // The first dye, none of the job's, deleted ("清除" and "DEL" armed, its row): a gap
            // before the job's dyes, which the compaction closes, one record earlier each.
            if (textOf(table.Label4[0]) == "Golden Yellow GR" || textOf(table.Label4[1]).empty()) return "no dye to delete";
            const std::string next = textOf(table.Label4[1]);
            testing::click(&table.Label6[0]);   // 清除
            testing::click(&table.Label6[17]);  // DEL
            testing::click(&table.Label3[0]);
            if (!textOf(table.Label4[0]).empty()) return "the dye was not deleted";
            if (!lit(table.Command1[5])) return "the compaction was not lit";
            testing::click(&table.Command1[5]);
            return textOf(table.Label4[0]) == next ? "" : "the compaction left the gap";
        }
        // Copy: the range from Golden Yellow GR to Red 3B (two of the job's dyes) to material 2.
        // Move: first a range of dyes the job does not use (Orange 3R, Scarlet 2G), which goes;
        // then the job's range, and the whole of material 1, both refused with the sign: the
        // job's dyes stay in material 1.
        const std::string from = action == "copy" ? "Golden Yellow GR" : "Orange 3R";
        const std::string to = action == "copy" ? "Red 3B" : "Scarlet 2G";
        if (std::string done = copyRange(table, from, to, action == "move"); !done.empty()) return done;
        testing::click(&table.Label5[1]);
        if (!showsDye(table, from) || !showsDye(table, to)) return "material 2 holds no copy";
        testing::click(&table.Label5[0]);
        if (showsDye(table, from) != (action == "copy")) return "material 1 after the " + action;
        if (action == "copy") return "";
        const std::string refused = copyRange(table, "Golden Yellow GR", "Red 3B", true);
        if (refused.empty()) return "the job's dyes were moved";
        if (!ui::showsRefusalLook(table.Command1[4])) return "no refusal shown: " + refused;
        if (!showsDye(table, "Golden Yellow GR") || !showsDye(table, "Red 3B")) return "the job's dyes left material 1";
        // "清除" and "DEL" still armed, material 1 clicked: its dye files are the job's, kept.
        testing::click(&table.Label5[0]);
        if (!ui::showsRefusalLook(table.Label5[0])) return "material 1's files deleted under the job";
        if (!showsDye(table, "Golden Yellow GR") || !showsDye(table, "Red 3B")) return "the job's dyes left material 1";
        return "";
    }
    // The range `from` to `to` of material 1 copied (moved) to material 2: "連續", its rows,
    // "COPY", the material, for a move "清除" and "DEL" armed, the "COPY" button; "" when done.
    std::string copyRange(search::TO25B& table, const std::string& from, const std::string& to, bool move) {
        testing::click(&table.Label5[0]);
        const int first = rowOf(table, from), last = rowOf(table, to);
        if (first < 0 || last < first) return "no range " + from + " to " + to;
        testing::click(&table.Label6[18]);  // 連續: a range
        testing::click(&table.Label3[first]);
        testing::click(&table.Label3[last]);
        testing::click(&table.Label6[13]);  // COPY
        testing::click(&table.Label5[1]);   // material 2
        if (move) {
            testing::click(&table.Label6[0]);
            testing::click(&table.Label6[17]);
        }
        if (!table.Command1[4].isVisible() || !table.Command1[4].isEnabled()) return "the copy was not lit";
        testing::click(&table.Command1[4]);
        if (ui::showsRefusalLook(table.Command1[4])) return "the copy was refused";
        if (!ui::caption(&table.Label6[31]).isEmpty()) return "left out: " + ui::caption(&table.Label6[31]).toStdString();
        return "";
    }
};

TEST_P(DyeTableMaintenanceSweep, EveryMaintenanceActionKeepsWhatWasDyed) {
    const auto [action, saved] = GetParam();
    dyedJob(saved);
    const std::vector<GridRow> before = gridRows();
    const std::size_t from = startUse();
    auto* table = dynamic_cast<search::TO25B*>(clickOpens(captioned(main, "Dyes", Where::Top)));
    ASSERT_TRUE(table) << "the dye table opened";
    const std::string missing = maintain(*table, action);
    EXPECT_EQ(missing, "") << action;
    if (table->isVisible()) testing::click(button(table, "END"));
    settleMain();
    // The job on display keeps its dyes' names and amounts, and what is to be dyed next.
    const std::vector<GridRow> after = gridRows();
    for (std::size_t r = 0; r < after.size(); ++r)
        EXPECT_EQ(std::tie(after[r].code, after[r].dyed, after[r].corrected),
                  std::tie(before[r].code, before[r].dyed, before[r].corrected))
            << "dye table " << action << ", row " << r + 1;
    saveAndJudge("dye table " + action, saved, from, missing.empty() ? (after == before ? "" : "grid changed") : missing);
}

INSTANTIATE_TEST_SUITE_P(EveryAction, DyeTableMaintenanceSweep,
                         ::testing::Combine(::testing::Values("reorder", "compaction", "copy", "move"), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<std::string, bool>>& info) {
                             return std::get<0>(info.param) + (std::get<1>(info.param) ? "_saved" : "_unsaved");
                         });

// A round reloaded as it was filed keeps SAVE dark; a recipe the dye table hands over changes
// the job, which SAVE then files as it stands (lit as typing a code lights it), without the
// colour number entered again.
class ReloadedRoundHandOver : public DyedRecipeSweep {};

TEST_F(ReloadedRoundHandOver, ADyeTableRecipeLightsSaveAndSaveFilesItBesideWhatWasDyed) {
    dyedJob(true);
    settleMain();
    ASSERT_FALSE(main->Command1[6].isEnabled()) << "the round as it was filed";
    const std::size_t from = startUse();
    ASSERT_EQ(useHandOver("dye table OK"), "");
    settleMain();
    EXPECT_TRUE(main->Command1[6].isEnabled()) << "the job on screen differs from its record";
    press(captioned(main, "SAVE", Where::Left));
    const std::vector<FiledRows> rounds = roundsAppended(roundFile, from);
    ASSERT_EQ(rounds.size(), 1u) << "SAVE filed the round";
    EXPECT_EQ(departures(dyed, rounds.front()), "");
    bool navy = false;
    for (int r = 1; r <= 9; ++r) navy = navy || rounds.front()[size_t(r)].code.rfind("Navy R", 0) == 0;
    EXPECT_TRUE(navy) << "the dye handed over is filed as the dye to dye next";
}

}  // namespace dyed_recipe_sweep
}  // namespace tinctor::app::readme
