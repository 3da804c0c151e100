#pragma once
// The hand-overs of the tool windows as the colourist uses them over the job on the main window:
// the recipe changed in the window first (another dye, a step of "+", a move of the adjusted
// recipe), then its confirm. Shared by the sweeps that judge what a hand-over leaves.
#include <chrono>
#include <set>
#include <string>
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

namespace tinctor::app::readme {

// ---- The hand-overs, each changing the recipe before its confirm.

inline constexpr int CorrectionButton = 3;

inline const std::vector<std::string>& handOvers() {
    static const std::vector<std::string> all = {
        "workbench OK", "workbench panel ok", "dye table OK", "correction OK", "record table take, correction OK",
        "description OK", "description Add, OK", "description dyed amount typed, OK", "matching run ok 1",
        "automatic search Ok 1", "automatic search ok 8",
    };
    return all;
}

class HandOverUses : public ProgramSweep {
protected:
    // Clicks `button` once its window's timer has lit it (at most 10 s); false when it stayed dark.
    static bool whenLit(QWidget* button) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (button && !button->isEnabled() && std::chrono::steady_clock::now() < end) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
        if (!button || !button->isEnabled()) return false;
        testing::click(button);
        return true;
    }
    // Uses the window named on the job on display as the colourist does, the recipe changed before
    // the confirm; "" when every step was there, otherwise what was missing.
    std::string useHandOver(const std::string& name);
    // After an "ok 8": the main window, active again, opens the metamerism-index list over the
    // picks ("" when it did).
    std::string listOpenedSince(const std::set<QWidget*>& shownBefore) {
        return miListOpenedSince(shownBefore) ? "" : "no metamerism-index list after \"ok 8\"";
    }
};

// A hand-over whose confirm opens the metamerism-index list over the picks ("ok 8").
inline bool handsToTheList(const std::string& handOver) {
    return handOver.size() > 4 && handOver.substr(handOver.size() - 4) == "ok 8";
}

inline std::string HandOverUses::useHandOver(const std::string& name) {
    if (name == "workbench OK" || name == "workbench panel ok") {
        auto* bench = dynamic_cast<conversion::SWAP9*>(clickOpens(captioned(main, "Convert")));
        if (!bench) return "no workbench";
        if (name == "workbench OK") {
            // Navy R for Blue BR in column B, "Calculate", OK.
            type(&bench->Text1[20], "Navy R");
            testing::click(&bench->Command1[6]);
            testing::click(&bench->Command1[1]);
        } else {
            // The adjusted recipe's first row a step up, the panel's ok.
            const std::string was = textOf(bench->Label16[0]);
            testing::click(&bench->Command1[31]);
            if (textOf(bench->Label16[0]) == was) return "the adjusted recipe did not move";
            testing::click(&bench->Command1[4]);
        }
        return bench->isVisible() ? "the confirm was refused" : "";
    }
    if (name == "dye table OK") {
        // From the top "Dyes" header: the table's own "清除", three other dyes, OK.
        auto* table = dynamic_cast<search::TO25B*>(clickOpens(captioned(main, "Dyes", Where::Top)));
        if (!table) return "no dye table";
        press(button(table, "Clear"));
        for (const char* dye : {"Navy R", "Black B", "Yellow 3R"}) press(captioned(table, dye, Where::Left));
        press(button(table, "OK"));
        return table->isVisible() ? "OK was refused" : "";
    }
    if (name == "correction OK" || name == "record table take, correction OK") {
        testing::click(&main->Command1[CorrectionButton]);
        correction::KSSKSS* k = correction::correctionWindow();
        if (!k->isVisible()) return "no correction window";
        if (name == "correction OK") {
            testing::click(&k->Command1[1]);  // "+" of row 1
        } else {
            // The line method, the record table's take (取): the first OK shows the take.
            testing::click(&k->Command1[25]);
            testing::click(&k->Command1[35]);
            correction::CIERRR* t = correction::recordTableWindow();
            if (!t->isVisible()) return "no record table";
            testing::click(&t->Command1[6]);
            testing::click(&k->Command1[23]);
        }
        if (k->isVisible()) testing::click(&k->Command1[23]);
        return k->isVisible() ? "OK was refused" : "";
    }
    if (name == "description OK" || name == "description Add, OK" || name == "description dyed amount typed, OK") {
        auto* d = dynamic_cast<huecircle::DCH3131*>(clickOpens(captioned(main, "Adjust", Where::Left)));
        if (!d) return "no description window";
        if (name == "description OK") {
            // "+" twice on row 1: the adjusted recipe moved by hand.
            const std::string was = textOf(d->Text1[18]);
            testing::click(&d->Command1[1]);
            testing::click(&d->Command1[1]);
            if (textOf(d->Text1[18]) == was) return "the adjusted recipe did not move";
        } else if (name == "description Add, OK") {
            press(captioned(d, "Add", Where::Bottom));  // addition mode: the additions searched
        } else {
            type(&d->Text1[9], "1.5");  // row 1 of its own dyed column typed over
        }
        press(button(d, "OK"));  // which files the job as well
        return d->isVisible() ? "OK was refused" : "";
    }
    if (name == "matching run ok 1" || name == "matching run ok 8") {
        // "CCN (3)": the run ("VRL"), its second result (not the dyes dyed) picked, "ok 1"
        // (its dyes to the grid) or "ok 8" (the metamerism-index list opened over it).
        auto* run = dynamic_cast<search::VRL333*>(clickOpens(captioned(main, "CCN (3)", Where::Left)));
        if (!run) return "no matching run";
        press(captioned(run, "VRL"));
        testing::click(run->Picture1[1]);
        const char* ok = name == "matching run ok 1" ? "ok 1" : "ok 8";
        const auto shownBefore = shownWindows();
        if (!whenLit(captioned(run, ok))) return std::string("\"") + ok + "\" not lit";
        if (run->isVisible()) return std::string("\"") + ok + "\" was refused";
        return handsToTheList(name) ? listOpenedSince(shownBefore) : "";
    }
    if (name == "automatic search Ok 1" || name == "automatic search ok 8") {
        // "Dye sets": Yellow 3R / Rubine 5B / Navy R stored, "end"; the automatic search over
        // the dyed job, its first picture picked, "Ok 1" (its dyes to the grid) or "ok 8" (the
        // metamerism-index list opened over the pick, ended as it opened).
        QWidget* sets = clickOpens(captioned(main, "Dye sets"));
        if (!sets) return "no dye sets";
        const auto boxes = boxesBelow(sets, captioned(sets, "Dyes"));
        if (boxes.size() < 3) return "no boxes in the dye sets";
        const char* codes[3] = {"Yellow 3R", "Rubine 5B", "Navy R"};
        for (std::size_t k = 0; k < 3; ++k) type(boxes[k], codes[k]);
        press(captioned(sets, "save"));
        press(captioned(sets, "end"));
        // The main window's "Auto" stays closed over a dyed sample being corrected: the search
        // is then opened by its name, for the job on display, as another window opens it.
        press(captioned(main, "Auto", Where::Left));
        QApplication::processEvents();
        auto* automatic = dynamic_cast<search::TO25*>(ui::openForm("TO25"));
        if (!automatic || !automatic->isVisible()) {
            ui::showForm("TO25");
            QApplication::processEvents();
            automatic = dynamic_cast<search::TO25*>(ui::openForm("TO25"));
        }
        if (!automatic || !automatic->isVisible()) return "no automatic search";
        testing::click(automatic->Picture1[0]);
        const bool one = name == "automatic search Ok 1";
        const auto shownBefore = shownWindows();
        if (!whenLit(captioned(automatic, one ? "Ok 1" : "Ok 8"))) return one ? "\"Ok 1\" not lit" : "\"ok 8\" not lit";
        if (automatic->isVisible()) return one ? "\"Ok 1\" was refused" : "\"ok 8\" was refused";
        return one ? "" : listOpenedSince(shownBefore);
    }
    return "no such hand-over";
}

}  // namespace tinctor::app::readme
