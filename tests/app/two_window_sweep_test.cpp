// Two tool windows on one job: the first confirm wins. Over the README's first match in each of
// three states (not saved, a prediction on screen; saved and loaded again from its row; dyed,
// loaded with its round), every tool window that hands over to the main window is opened on the
// job and given work: the colour library (its index built and searched, a hit chosen), the
// correction window ("+" on row 1) and its record table (a point typed over), the description
// window ("+" on row 1), the workbench (another dye in column B, calculated, and the panel moved),
// the dye table (three dyes picked), the matching run (a run, a result picked), the automatic
// search (a combination picked) and the metamerism-index list (a line recorded). Then one of
// them, the first, confirms; and every control of every other one that hands over is used.
// Each ordered pair (first, second) is one row: the main window's grid (its boxes, figures and
// curves as shown) must read after every use of the second's controls as it read after the
// first's confirm, and each such control must show the refusal. A window that cannot open over
// the job (the description window without a dyed sample, the automatic search over a dyed job)
// is a row that says so. The table is printed for the closing note.
#include <QApplication>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "conversion/recipe_workbench.h"
#include "correction/correction_window.h"
#include "correction/record_table.h"
#include "huecircle/description_window.h"
#include "search/auto_search.h"
#include "search/dye_table.h"
#include "search/matching_run.h"
#include "search/mi_list.h"
#include "tests/support/sweep_program_fixture.h"
#include "ui/refusal.h"

namespace tinctor::app::readme {
namespace two_window_sweep {

using testing::ControlName;

enum class JobState { Unsaved, Saved, Dyed };
const char* stateName(JobState s) {
    switch (s) {
        case JobState::Unsaved: return "unsaved";
        case JobState::Saved: return "saved";
        case JobState::Dyed: return "dyed";
    }
    return "?";
}

// The windows in the order they are opened; the workbench confirms as first by its OK or by its
// description panel's ok.
const std::vector<std::string>& toolWindows() {
    static const std::vector<std::string> names = {"KSSKSS", "CIERRR", "DCH3131", "SWAP9", "TO25B",
                                                   "VRL333", "MIVRL",  "TO25",    "CCSAAA"};
    return names;
}
const std::vector<std::string>& firstConfirms() {
    static const std::vector<std::string> names = {"KSSKSS", "CIERRR", "DCH3131", "SWAP9",  "SWAP9 panel",
                                                   "TO25B",  "VRL333", "TO25",    "MIVRL",  "CCSAAA"};
    return names;
}
constexpr int CorrectionButton = 3, ConvertButton = 24, MiListButton = 15, MainSave = 6, MainClear = 20;

class TwoWindowSweep : public ProgramSweep, public ::testing::WithParamInterface<std::tuple<JobState, std::string>> {
protected:
    void SetUp() override {
        ReadmeWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The first match dyed and saved with its round: the job the library finds and the
        // rows the saved states load; its dyes stored as a set for the automatic search.
        ASSERT_NO_FATAL_FAILURE(firstMatch(true));
        ASSERT_NO_FATAL_FAILURE(storeTheDyesAsASet());
        testing::click(&main->Command1[MainSave]);
        settleMain();
    }
    void jobOn(JobState state) {
        if (state == JobState::Unsaved) {
            testing::click(&main->Command1[MainClear]);
            predictTheFirstMatch();
            type(boxUnder("Colour no."), "BR-009");
        } else {
            press(jobRow("BR-001"));
            if (state == JobState::Dyed) testing::click(&main->Label18[0]);
        }
        settleMain();
    }
    // The main window's grid as shown: every box and figure of it, and both curves.
    std::vector<std::string> grid() const {
        std::vector<std::string> out;
        for (const auto& [name, array] : main->arrays())
            if (name == "Text1" || name == "Label8" || name == "Label17" || name == "Label20")
                for (int i : array->indices()) out.push_back(name + std::to_string(i) + "=" + textOf(*array->widget(i)));
        return out;
    }
    static std::string firstChange(const std::vector<std::string>& was, const std::vector<std::string>& is) {
        for (size_t i = 0; i < was.size() && i < is.size(); ++i)
            if (was[i] != is[i]) return was[i] + " now " + is[i].substr(is[i].find('=') + 1);
        return was.size() == is.size() ? std::string() : "the grid's size";
    }
    static bool whenLit(QWidget* button, int seconds = 10) {
        return button && waitFor([button] { return button->isEnabled(); }, seconds);
    }
    ui::Form* form(const std::string& name) { return ui::windows().registry.at(name)(); }

    // Opens `name` on the job on display and gives it work; "" when it holds work, otherwise why not.
    std::string openWithWork(const std::string& name) {
        if (name == "CCSAAA") {
            ui::showForm("CCSAAA");
            QWidget* library = form(name);
            if (!library->isVisible()) return "not opened";
            press(captioned(library, "Build library"));
            press(captioned(library, "Search", Where::Right));
            const auto hits = allCaptioned(library, QStringLiteral("BR-001"));
            if (hits.empty()) return "no hit listed";
            testing::click(hits.front());
            return "";
        }
        if (name == "KSSKSS") {
            testing::click(&main->Command1[CorrectionButton]);
            correction::KSSKSS* k = correction::correctionWindow();
            if (!k->isVisible()) return "not opened";
            testing::click(&k->Command1[1]);
            return k->holdsUnfiledWork() ? "" : "\"+\" made no work";
        }
        if (name == "CIERRR") {
            correction::KSSKSS* k = correction::correctionWindow();
            if (!k->isVisible()) return "no correction window";
            testing::click(&k->Command1[35]);
            correction::CIERRR* t = correction::recordTableWindow();
            if (!t->isVisible()) return "not opened";
            const auto boxes = testing::storedBoxesOf(*t);
            if (boxes.empty()) return "no box to type in";
            testing::typeInto(testing::boxOf(*t, boxes.front()), testing::typedOver(testing::boxOf(*t, boxes.front())->text()));
            return "";
        }
        if (name == "DCH3131") {
            const auto before = shownWindows();
            testing::click(captioned(main, "Adjust", Where::Left));
            QApplication::processEvents();
            auto* d = huecircle::descriptionWindow();
            if (!d->isVisible()) return before == shownWindows() ? "refused to open (no dyed sample)" : "not opened";
            testing::click(&d->Command1[1]);
            return d->holdsUnfiledWork() ? "" : "\"+\" made no work";
        }
        if (name == "SWAP9") {
            testing::click(&main->Command1[ConvertButton]);
            auto* bench = conversion::recipeWorkbench();
            if (!bench->isVisible()) return "not opened";
            type(&bench->Text1[20], "Navy R");
            testing::click(&bench->Command1[6]);
            testing::click(&bench->Command1[31]);  // the description panel a step
            return bench->holdsUnfiledWork() ? "" : "no work";
        }
        if (name == "TO25B") {
            auto* table = dynamic_cast<search::TO25B*>(clickOpens(captioned(main, "Dyes", Where::Top)));
            if (!table) return "not opened";
            press(button(table, "Clear"));
            for (const char* dye : {"Navy R", "Black B", "Yellow 3R"}) press(captioned(table, dye, Where::Left));
            return "";
        }
        if (name == "VRL333") {
            auto* run = dynamic_cast<search::VRL333*>(clickOpens(captioned(main, "CCN (3)", Where::Left)));
            if (!run) return "not opened";
            press(captioned(run, "VRL"));
            testing::click(run->Picture1[1]);
            return whenLit(captioned(run, "ok 1")) ? "" : "\"ok 1\" not lit";
        }
        if (name == "TO25") {
            const auto before = shownWindows();
            testing::click(captioned(main, "Auto", Where::Left));
            QApplication::processEvents();
            auto* automatic = dynamic_cast<search::TO25*>(form(name));
            if (!automatic || !automatic->isVisible())
                return before == shownWindows() ? "stays closed over a dyed job" : "not opened";
            testing::click(automatic->Picture1[0]);
            return whenLit(captioned(automatic, "Ok 1")) ? "" : "\"Ok 1\" not lit";
        }
        if (name == "MIVRL") {
            testing::click(&main->Command1[MiListButton]);
            QApplication::processEvents();
            ui::Form* list = form(name);
            if (!list->isVisible()) return "not opened";
            testing::click(list->control("Label3", 0));
            testing::click(list->control("Label10", 0));
            return "";
        }
        return "unknown window";
    }
    // The first's confirm; the control used.
    QWidget* confirmControl(const std::string& first) {
        if (first == "KSSKSS") return &correction::correctionWindow()->Command1[23];
        if (first == "CIERRR") return &correction::recordTableWindow()->Command1[6];
        if (first == "DCH3131") return &huecircle::descriptionWindow()->Command1[24];
        if (first == "SWAP9") return &conversion::recipeWorkbench()->Command1[1];
        if (first == "SWAP9 panel") return &conversion::recipeWorkbench()->Command1[4];
        if (first == "TO25B") return form(first)->control("Command1", 1);
        if (first == "VRL333") return form(first)->control("Command1", 3);
        if (first == "TO25") return form(first)->control("Command1", 10);
        if (first == "MIVRL") return form(first)->control("Command1", 2);
        if (first == "CCSAAA") return form(first)->control("Command1", 8);
        return nullptr;
    }
    // The controls of `window` that hand its work over to the main window (the record table's
    // take, to the correction window): its own files' SAVE and the options are not among them.
    static std::vector<QWidget*> handOverControls(const ui::Form& window) {
        static const std::map<std::string, std::vector<int>> buttons = {
            {"KSSKSS", {23}},        // 確認
            {"CIERRR", {6}},         // the take
            {"DCH3131", {24, 32}},   // OK, and LIST, which ends in OK
            {"SWAP9", {1, 4}},       // OK, the description panel's ok
            {"TO25B", {1}},          // OK
            {"VRL333", {3, 2}},      // ok 1, ok 8 (the picks to the metamerism-index list)
            {"TO25", {10, 11}},      // Ok 1, Ok 8
            {"MIVRL", {2, 3}},       // 確認 and 列印: the recorded lines become jobs
            {"CCSAAA", {8}},         // OK: the hit loaded
        };
        std::vector<QWidget*> out;
        for (int index : buttons.at(window.formName())) out.push_back(window.control("Command1", index));
        return out;
    }
};

TEST_P(TwoWindowSweep, TheFirstConfirmWinsOverEveryOtherWindow) {
    const auto [state, first] = GetParam();
    const std::string firstWindow = first == "SWAP9 panel" ? "SWAP9" : first;
    ASSERT_NO_FATAL_FAILURE(jobOn(state));
    std::map<std::string, std::string> notOpened;
    for (const std::string& name : toolWindows()) {
        const std::vector<std::string> was = grid();
        if (const std::string why = openWithWork(name); !why.empty()) notOpened[name] = why;
    }
    const std::string row = std::string("| ") + stateName(state) + " | " + first + " | ";
    if (notOpened.count(firstWindow) || (first == "CIERRR" && notOpened.count("KSSKSS"))) {
        std::cout << row << "(every other) | first not opened: " << notOpened[firstWindow] << " |" << std::endl;
        closeOthers(nullptr);
        return;
    }
    const std::vector<std::string> before = grid();
    QWidget* confirm = confirmControl(first);
    ASSERT_TRUE(confirm && confirm->isVisible()) << first << ": its confirm is not shown";
    ui::Form* firstForm = form(firstWindow);
    testing::click(confirm);
    // The record table's take reaches the main window through the correction window's confirm:
    // its first press shows the take, the next hands it over.
    if (first == "CIERRR") {
        firstForm = correction::correctionWindow();
        for (int press = 0; press < 2 && firstForm->isVisible(); ++press) testing::click(&correction::correctionWindow()->Command1[23]);
    }
    settleMain();
    awaitMeasurements();
    std::vector<std::string> handed = grid();
    const std::string firstChanged = firstChange(before, handed);
    if (firstChanged.empty()) {
        // Nothing reached the grid (the list's confirm files jobs; a confirm refused for a reason
        // of its own): no second has a moved grid to be refused over.
        std::cout << row << "(every other) | the first's confirm changed nothing on the grid"
                  << (firstForm->isVisible() ? " (refused: " + firstForm->windowTitle().toStdString() + ")" : std::string())
                  << " |" << std::endl;
        closeOthers(nullptr);
        return;
    }

    for (const std::string& second : toolWindows()) {
        if (second == firstWindow || (first == "CIERRR" && second == "KSSKSS")) continue;
        std::string verdict, usedNames;
        int used = 0, refused = 0;
        bool failed = false;
        if (notOpened.count(second)) {
            verdict = "not opened: " + notOpened[second];
        } else {
            ui::Form* w = form(second);
            for (QWidget* control : handOverControls(*w)) {
                if (!testing::detail::usable(control) || !w->isVisible()) continue;
                const testing::detail::LookBefore look = testing::detail::lookOf(control);
                testing::click(control);
                // The refusal as the click left it (a search window's timer paints its buttons
                // again a second later).
                const bool refusedNow = testing::detail::refusedSince(control, look) || testing::detail::showsRefusal(control);
                settleMain();
                awaitMeasurements();
                ++used;
                usedNames += (usedNames.empty() ? "" : ", ") + std::string("\"") + textOf(*control) + "\"";
                if (refusedNow) ++refused;
                else verdict += " \"" + textOf(*control) + "\" NOT REFUSED;";
                if (const std::string undone = firstChange(handed, grid()); !undone.empty()) {
                    verdict += " \"" + textOf(*control) + "\" CHANGED THE GRID (" + undone + ");";
                    failed = true;
                    // The rows after it are judged on the grid as this left it.
                    handed = grid();
                    break;
                }
            }
            if (used == 0) verdict = "no hand-over control shown";
            else if (verdict.empty())
                verdict = "refused " + std::to_string(refused) + "/" + std::to_string(used) + " (" + usedNames + "), grid kept";
            EXPECT_TRUE(used > 0 && refused == used && !failed)
                << stateName(state) << ", " << first << " then " << second << ":" << verdict;
        }
        std::cout << row << second << " | " << verdict << " |" << std::endl;
    }
    closeOthers(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Pairs, TwoWindowSweep,
                         ::testing::Combine(::testing::Values(JobState::Unsaved, JobState::Saved, JobState::Dyed),
                                            ::testing::ValuesIn(firstConfirms())),
                         [](const ::testing::TestParamInfo<std::tuple<JobState, std::string>>& info) {
                             std::string name = std::string(stateName(std::get<0>(info.param))) + "_" + std::get<1>(info.param);
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

}  // namespace two_window_sweep
}  // namespace tinctor::app::readme
