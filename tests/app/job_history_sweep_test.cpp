// The job-history sweep: every route that files a job, taken over BR-001 reloaded from the job
// list with one and with three filed rounds: the middle SAVE after a header text, the right-hand
// SAVE, the MI list's OK and Print, a library hit then SAVE, SAVE after each hand-over (a new
// dyeing measured first), after a refused and an accepted new standard, after a recalled earlier
// round, and SAVE after a recipe handed over with no dyeing. After each, the month's job and round records are read back from the disk and compared
// with what was filed plus what the route changed: no round rewritten or unlinked, no dyed amount
// or curve lost, the standard unchanged, no other job rewritten. The data root is prepared once a
// state and the archive put back before each route. The table (route x state -> verdict) is printed.
#include <functional>
#include <iostream>
#include <map>

#include "search/mi_list.h"
#include "tests/app/job_history_fixture.h"

namespace tinctor::app::readme::job_history {
namespace {

constexpr int MiListConfirm = 2, MiListPrint = 3, RightHandSave = 9, FfffLabel = 8, Cell690 = 29;

class JobHistorySweep;
struct Route {
    std::string name;
    // Takes the route over the reloaded job; "" when every step was there, otherwise what was missing.
    std::function<std::string(JobHistorySweep&)> take;
    HistoryChange change;
};

class JobHistorySweep : public JobHistory {
public:
    // A text typed into header box `box` (1 under "Vat no.", 4 the product name), the middle SAVE.
    std::string typeAndSave(int box, const char* text) {
        type(&main->Text1[box], text);
        press(middleSave());
        return "";
    }
    std::string rightHandSave() {
        testing::click(&main->Label20[Cell690]);
        testing::click(&main->Label1[FfffLabel]);
        if (!main->Command1[RightHandSave].isEnabled()) return "the right-hand SAVE stayed dark";
        testing::click(&main->Command1[RightHandSave]);
        return "";
    }
    // "Auto"'s pick handed on by "ok 8", the metamerism-index list's first line recorded and
    // filed by `control`.
    std::string miList(int control) {
        if (const std::string missing = useHandOver("automatic search ok 8"); !missing.empty()) return missing;
        auto* list = dynamic_cast<search::MIVRL*>(ui::openForm("MIVRL"));
        if (!list || !list->isVisible()) return "no metamerism-index list";
        testing::click(list->control("Label3", 0));
        testing::click(list->control("Label10", 0));
        testing::click(list->control("Command1", control));
        settleMain();
        return "";
    }
    std::string libraryHitThenSave() {
        if (!clickOpens(captioned(main, "Library", Where::Left))) return "no colour library";
        QWidget* library = ui::openForm("CCSAAA");
        if (!library || !pickLibraryHit(library, "BR-001")) return "no hit BR-001";
        settleMain();
        if (main->LibraryListMode != 1) return "no hits listed";
        type(boxUnder("Colour no."), "BR-LIB");
        press(middleSave());
        return "";
    }
    std::string handOverThenSave(const std::string& handOver, bool dyeingFirst = true) {
        if (dyeingFirst) measureInMain("trial_dyeing.txt", "Dyed");
        if (const std::string missing = useHandOver(handOver); !missing.empty()) return missing;
        closeOthers(nullptr);
        settleMain();
        if (main->Command1[6].isEnabled()) press(middleSave());
        else if (!dyeingFirst) return "SAVE stayed dark";  // (a description's OK files the job itself)
        return "";
    }
    std::string refusedStandardThenSave() {
        // Taken or not, the colourist goes on: a header text, SAVE.
        const bool taken = anotherStandardMeasured();
        const std::string missing = typeAndSave(1, "V-77");
        return taken ? "the new standard was taken" : missing;
    }
    std::string acceptedStandardThenSave() {
        press(button(main, "Clear"));
        if (!anotherStandardMeasured()) return "the new standard was refused after Clear";
        typeTheDyes(dyeBoxes());
        press(button(main, "VRL"));
        type(boxUnder("Colour no."), "BR-NEW");
        press(middleSave());
        return "";
    }
    std::string recalledRoundThenSave() {
        testing::click(&main->Label18[0]);  // round 1
        press(captioned(main, "Adjust", Where::Top));  // corrected again, which lights SAVE
        press(middleSave());
        return "";
    }

    // The archive as prepared, put back before each route (and the job list shown again).
    void putBack(const ArchiveBytes& prepared) {
        closeOthers(nullptr);
        if (main->LibraryListMode == 1) testing::click(&main->Label1[119]);
        testing::click(&main->Command1[20]);  // "Clear", in whichever language
        for (auto [file, records] : {std::pair{jobFile(), &prepared.jobs}, std::pair{roundFile(), &prepared.rounds}}) {
            if (records->empty()) {
                fs::remove(file);
                continue;
            }
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            for (const Bytes& r : *records) out.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size()));
        }
        main->PRINT333(0);
        QApplication::processEvents();
    }
};

const std::vector<Route>& routes() {
    static const std::vector<Route> all = [] {
        std::vector<Route> r = {
            {"middle SAVE, vat number typed", [](JobHistorySweep& s) { return s.typeAndSave(1, "V-77"); }, {{"vat"}}},
            {"middle SAVE, product typed", [](JobHistorySweep& s) { return s.typeAndSave(4, "Cotton Brown 2"); },
             {{"product"}}},
            {"right-hand SAVE", [](JobHistorySweep& s) { return s.rightHandSave(); }, {}},
            {"MI list OK", [](JobHistorySweep& s) { return s.miList(MiListConfirm); }, {{}, false, 1, 0}},
            {"MI list Print", [](JobHistorySweep& s) { return s.miList(MiListPrint); }, {{}, false, 1, 0}},
            {"library hit, SAVE", [](JobHistorySweep& s) { return s.libraryHitThenSave(); }, {{}, false, 1, 1}},
            {"refused new standard, vat typed, SAVE", [](JobHistorySweep& s) { return s.refusedStandardThenSave(); },
             {{"vat"}}},
            {"Clear, accepted new standard, SAVE", [](JobHistorySweep& s) { return s.acceptedStandardThenSave(); },
             {{}, false, 1, 0}},
            {"recalled round 1, SAVE", [](JobHistorySweep& s) { return s.recalledRoundThenSave(); }, {{}, true}},
        };
        // A recipe handed over the reloaded job, no dyeing: the recipe to dye next.
        for (const std::string h : {"workbench OK", "dye table OK", "matching run ok 1", "automatic search Ok 1"}) {
            HistoryChange change;
            change.recipeHandedOver = true;
            r.push_back({h + ", SAVE", [h](JobHistorySweep& s) { return s.handOverThenSave(h, false); }, change});
        }
        for (const std::string& h : handOvers())
            r.push_back({"dyeing measured, " + h + ", SAVE", [h](JobHistorySweep& s) { return s.handOverThenSave(h); },
                         {{}, true}});
        return r;
    }();
    return all;
}

TEST_F(JobHistorySweep, EveryRouteThatFilesAJobKeepsItsHistory) {
    std::map<std::string, std::map<int, std::string>> table;
    for (int rounds : {1, 3}) {
        ASSERT_NO_FATAL_FAILURE(putBack({}));
        ASSERT_NO_FATAL_FAILURE(fileWithRounds(rounds));
        const ArchiveBytes prepared = archive();
        for (const Route& route : routes()) {
            SCOPED_TRACE(route.name + ", " + std::to_string(rounds) + " rounds");
            putBack(prepared);
            reload();
            const std::string missing = route.take(*this);
            awaitMeasurements();
            const std::string broke = historyKept(prepared, archive(), route.change);
            EXPECT_EQ(missing, "");
            EXPECT_EQ(broke, "");
            std::string verdict = missing.empty() ? "" : "NOT TAKEN: " + missing + "; ";
            if (!broke.empty()) verdict += "BROKEN: " + broke;
            table[route.name][rounds] = verdict.empty() ? "kept" : verdict;
        }
    }
    std::cout << "| route | 1 round | 3 rounds |\n|---|---|---|\n";
    for (const Route& route : routes())
        std::cout << "| " << route.name << " | " << table[route.name][1] << " | " << table[route.name][3] << " |\n";
}

}  // namespace
}  // namespace tinctor::app::readme::job_history
