// What was dyed is history. Over a dyed job (the README's first match: Golden Yellow GR / Red 3B
// / Blue BR dyed and the trial dyeing measured), saved and reloaded or not yet saved, each
// hand-over of a tool window (its controls captioned OK, 確認, Take, "ok 8") and each dye-table
// maintenance action (reorder by "Insert", compaction by "Adjust", copy, move) is used; SAVE then
// appends a round whose dyed codes and amounts, read from the round file's bytes, are byte for
// byte those of the round a SAVE with no hand-over files. The table (hand-over × saved / unsaved
// × dyed round kept / CHANGED) is printed for the closing note.
#include <cstring>
#include <iostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/jobs/job_archive.h"
#include "engine/jobs/job_records.h"
#include "tests/support/sweep_program_fixture.h"

namespace tinctor::app::readme {
namespace {

using testing::ControlName;

// The tool windows that hand a recipe over, each with the main window's button that opens it
// over the job (-1: opened by its name).
struct HandOver {
    const char* window;
    int mainButton;
};
const std::vector<HandOver>& handOvers() {
    static const std::vector<HandOver> all = {
        {"SWAP9", 24}, {"TO25B", -1}, {"DCH3131", -1}, {"KSSKSS", 3}, {"CIERRR", -1},
        {"CCSAAA", -1}, {"COD999", -1}, {"TO25", -1},   {"VRL333", 21}, {"MIVRL", 15},
    };
    return all;
}
const std::vector<std::string>& maintenance() {
    static const std::vector<std::string> all = {"reorder", "compaction", "copy", "move"};
    return all;
}

constexpr int DyedMainSave = 6;

// The dyed codes and amounts of the last round of `file`, as its bytes hold them.
std::vector<uint8_t> dyedBytesOfLastRound(const fs::path& file) {
    const std::vector<uint8_t> bytes = testing::readBytes(file);
    const std::size_t size = engine::CorrectionRoundRecord::Size;
    if (bytes.size() < size) return {};
    const engine::CorrectionRoundRecord round =
        engine::CorrectionRoundRecord::decode(platform::ConstBytes(bytes.data() + bytes.size() - size, size));
    std::vector<uint8_t> out;
    for (int r = 1; r <= 9; ++r) {
        const std::string& code = round.DyeCodes[r];
        out.insert(out.end(), code.begin(), code.end());
        out.push_back('|');
        uint8_t amount[sizeof(float)];
        std::memcpy(amount, &round.Amounts[r], sizeof amount);
        out.insert(out.end(), amount, amount + sizeof amount);
    }
    return out;
}
std::string shownBytes(const std::vector<uint8_t>& b) {
    std::string out;
    for (uint8_t c : b) out += (c >= 32 && c < 127) ? std::string(1, char(c)) : "\\x" + std::to_string(c);
    return out;
}

class DyedRecipeSweep : public ProgramSweep, public ::testing::WithParamInterface<std::tuple<std::string, bool>> {
protected:
    void SetUp() override {
        ReadmeWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // What was dyed: the round a SAVE with nothing handed over files.
        firstMatch(true);
        testing::click(&main->Command1[DyedMainSave]);
        month = main->ArchiveMonthId;
        roundFile = engine::roundFilePath(engine::archiveBook(), month);
        dyed = dyedBytesOfLastRound(roundFile);
        ASSERT_FALSE(dyed.empty()) << "the dyed round filed";
    }
    // The dyed job on display again: reloaded from its row, or matched afresh and not saved.
    void dyedJob(bool saved) {
        if (saved) {
            press(jobRow("BR-001"));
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
    ui::Form* open(const std::string& name, int mainButton) {
        if (mainButton >= 0) testing::click(&main->Command1[mainButton]);
        else ui::showForm(name);
        QApplication::processEvents();
        return ui::openForm(name);
    }
    // The one shown control of `form` reading `caption` of the kind asked (a button or a label).
    static QWidget* control(ui::Form* form, const char* caption, bool pushButton) {
        for (QWidget* w : allCaptioned(form, QString::fromUtf8(caption)))
            if (w->inherits("QPushButton") == pushButton) return w;
        return nullptr;
    }
    // Clicks in order; "" skips, a missing control fails the step.
    bool clicks(ui::Form* form, std::vector<std::pair<const char*, bool>> steps, std::vector<QWidget*> rows = {}) {
        for (const auto& [caption, isButton] : steps) {
            if (std::string(caption) == "#row") {
                if (rows.empty()) return false;
                testing::click(rows.front());
                rows.erase(rows.begin());
                continue;
            }
            QWidget* w = control(form, caption, isButton);
            if (!w) return false;
            testing::click(w);
        }
        return true;
    }
    // The dye table's rows of names, top to bottom (the first few).
    static std::vector<QWidget*> dyeRows(ui::Form* form) {
        std::vector<QWidget*> rows;
        for (const char* name : {"Golden Yellow GR", "Red 3B", "Blue BR", "Navy R", "Yellow 3R"})
            for (QWidget* w : allCaptioned(form, QString::fromUtf8(name))) {
                rows.push_back(w);
                break;
            }
        return rows;
    }

    std::string month;
    fs::path roundFile;
    std::vector<uint8_t> dyed;
};

// SAVE, then the round appended holds what was dyed.
#define EXPECT_DYED_KEPT(what)                                                                                   \
    do {                                                                                                        \
        closeOthers(nullptr);                                                                                   \
        settleMain();                                                                                           \
        const auto roundsBefore = testing::readBytes(roundFile).size();                                         \
        testing::click(&main->Command1[DyedMainSave]);                                                          \
        const auto now = testing::readBytes(roundFile);                                                         \
        const bool appended = now.size() > roundsBefore;                                                        \
        const std::vector<uint8_t> filed = dyedBytesOfLastRound(roundFile);                                     \
        std::cout << "| " << (what) << " | " << (saved ? "saved" : "unsaved") << " | "                          \
                  << (!appended ? "SAVE filed no round" : filed == dyed ? "dyed round kept" : "DYED ROUND CHANGED")  \
                  << std::endl;                                                                                 \
        if (appended) { EXPECT_EQ(shownBytes(filed), shownBytes(dyed)) << (what); }                           \
    } while (0)

TEST_P(DyedRecipeSweep, EveryHandOverKeepsWhatWasDyed) {
    const auto [name, saved] = GetParam();
    int mainButton = -1;
    for (const HandOver& h : handOvers())
        if (name == h.window) mainButton = h.mainButton;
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
    if (confirms.empty()) std::cout << "| " << name << " | " << (saved ? "saved" : "unsaved") << " | no hand-over control" << std::endl;
    for (const ControlName& c : confirms) {
        dyedJob(saved);
        ui::Form* tool = open(name, mainButton);
        ASSERT_TRUE(tool);
        QWidget* w = tool->control(c.first, c.second);
        const std::string what = name + " " + testing::controlText(c) + " \"" + testing::plainCaption(w).toStdString() + "\"";
        if (!testing::detail::usable(w)) {
            std::cout << "| " << what << " | " << (saved ? "saved" : "unsaved") << " | not shown" << std::endl;
            continue;
        }
        testing::click(w);
        EXPECT_DYED_KEPT(what);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryHandOver, DyedRecipeSweep,
                         ::testing::Combine(::testing::ValuesIn([] {
                                                std::vector<std::string> names;
                                                for (const HandOver& h : handOvers()) names.push_back(h.window);
                                                return names;
                                            }()),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<std::string, bool>>& info) {
                             return std::get<0>(info.param) + (std::get<1>(info.param) ? "_saved" : "_unsaved");
                         });

class DyeTableMaintenanceSweep : public DyedRecipeSweep {};

TEST_P(DyeTableMaintenanceSweep, EveryMaintenanceActionKeepsWhatWasDyed) {
    const auto [action, saved] = GetParam();
    dyedJob(saved);
    // The dye table from the "Dyes" header at the top of the recipe grid.
    press(captioned(main, "Dyes", Where::Top));
    QApplication::processEvents();
    ui::Form* table = ui::openForm("TO25B");
    ASSERT_TRUE(table) << "the dye table opened";
    const std::vector<QWidget*> rows = dyeRows(table);
    bool done = false;
    if (action == "reorder") {
        // The third dye picked, "save" armed, "Insert", the first row, the "Insert" button.
        done = rows.size() >= 3 && clicks(table, {{"#row", false}, {"save", false}, {"Insert", false}, {"#row", false}, {"Insert", true}},
                                          {rows[2], rows[0]});
    } else if (action == "compaction") {
        done = clicks(table, {{"Adjust", false}});
    } else if (action == "copy" || action == "move") {
        // A range of the first two rows copied (moved, with "Clear" and "DEL" armed) to material 2.
        std::vector<std::pair<const char*, bool>> steps = {{"Range", false}, {"#row", false}, {"#row", false}, {"COPY", false}};
        if (action == "move") steps.insert(steps.end(), {{"Clear", false}, {"DEL", false}});
        done = rows.size() >= 2 && clicks(table, steps, {rows[0], rows[1]});
        if (done) {
            // The target material: the second material number (the labels reading "2").
            const auto twos = allCaptioned(table, QStringLiteral("2"));
            done = !twos.empty();
            if (done) testing::click(twos.front());
            done = done && clicks(table, {{"COPY", true}});
        }
    }
    std::cout << "| dye table " << action << (done ? "" : " (a step not found)") << std::endl;
    if (table->isVisible()) {
        if (QWidget* end = control(table, "END", true)) testing::click(end);
        else table->hide();
    }
    EXPECT_DYED_KEPT("dye table " + action);
}

INSTANTIATE_TEST_SUITE_P(EveryAction, DyeTableMaintenanceSweep,
                         ::testing::Combine(::testing::ValuesIn(maintenance()), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<std::string, bool>>& info) {
                             return std::get<0>(info.param) + (std::get<1>(info.param) ? "_saved" : "_unsaved");
                         });

}  // namespace
}  // namespace tinctor::app::readme
