// A tool window's work belongs to the job it was opened for. Each tool window that works on the
// main window's job is opened over job 1 (the README's first match, saved as BR-001 and loaded
// again from its row with its round, so that the main window holds nothing unfiled of its own)
// by the main window's button where it has one, and given work (each stored box typed over; the
// dye table a pick, the matching run a result picked, the metamerism-index list a line
// recorded). Then every route that empties the main window or puts another job or standard on
// it is tried in turn, the tool window minimised first: each is refused, shows the refusal look,
// brings the tool window to the front with its title bar naming what keeps it, and changes
// nothing (the grid, the standard and the dyed sample, the colour number, the job's identity,
// the files). The tool's work is then dropped by its drop control and every route taken, one
// after the other: each goes through and gives the job a new identity. Job 2 (BR-002) is loaded
// from its row, and every control of the tool window that hands back or prints is used: nothing
// of job 1 (its dyes, its colour number, its amounts) reaches job 2's grid, a record filed as
// BR-002 or a printed page. Opened again for job 2, what it prints holds nothing of job 1. The
// table (windows × routes × controls) is printed.
#include <algorithm>
#include <chrono>
#include <cctype>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/jobs/job_archive.h"
#include "platform/cp950.h"
#include "search/matching_run.h"
#include "tests/support/pdf_words.h"
#include "tests/support/sweep_program_fixture.h"
#include "ui/job_identity.h"
#include "ui/refusal.h"

namespace tinctor::app::readme {
namespace job_identity_sweep {

using testing::ControlName;

const std::vector<std::string>& toolWindows() {
    static const std::vector<std::string> names = {"KSSKSS", "CIERRR", "DCH3131", "SWAP9", "TO25B",
                                                   "TO25",   "VRL333", "MIVRL",   "CCSAAA", "LIST9"};
    return names;
}
// Every route that empties the main window or puts another job or standard on it.
enum class JobRoute { Save, Clear, JobRow, Round, ColourNumberSearch, New, Dh, NewStandard, DataRoot, LibraryHit };
// The order the routes are tried in while the tool holds work (each refused, nothing changes).
constexpr JobRoute HeldOrder[] = {JobRoute::Save, JobRoute::Clear,       JobRoute::JobRow, JobRoute::Round,
                                  JobRoute::ColourNumberSearch, JobRoute::New, JobRoute::Dh, JobRoute::NewStandard,
                                  JobRoute::DataRoot, JobRoute::LibraryHit};
// The order they are taken in once the work is dropped: each leaves the main window where the
// next one can be taken (a round over job 1 first, SAVE of job 1, job 2 by its row and by its
// colour number, a library hit on job 2's standard, then the routes of an emptied window, the
// standard measured last, as "Dh" keeps it).
constexpr JobRoute TakenOrder[] = {JobRoute::Round, JobRoute::Save, JobRoute::JobRow, JobRoute::ColourNumberSearch,
                                   JobRoute::LibraryHit, JobRoute::Clear, JobRoute::New, JobRoute::DataRoot,
                                   JobRoute::NewStandard, JobRoute::Dh};
const char* routeName(JobRoute r) {
    switch (r) {
        case JobRoute::Save: return "SAVE";
        case JobRoute::Clear: return "Cls";
        case JobRoute::JobRow: return "job row BR-002";
        case JobRoute::Round: return "round 1";
        case JobRoute::ColourNumberSearch: return "colour-number search BR-002";
        case JobRoute::New: return "NEW";
        case JobRoute::Dh: return "Dh";
        case JobRoute::NewStandard: return "a new standard measured";
        case JobRoute::DataRoot: return "data-root label";
        case JobRoute::LibraryHit: return "a library hit";
    }
    return "?";
}
constexpr int MainSave = 6, MainClear = 20, MainJobNumber = 29, MainColourNumberSearch = 24, MainDataRoot = 92;
const char* const JobOneDyes[3] = {"Golden Yellow GR", "Red 3B", "Blue BR"};
const char* const JobTwoDyes[3] = {"Yellow 3R", "Rubine 5B", "Navy R"};
// The printed words of job 1's dye names that no word of job 2's names matches, and its colour number.
const char* const JobOneWords[] = {"Golden", "GR", "3B", "Blue", "BR", "BR-001"};

// The main window's button that opens a tool window on the job (-1: none).
int mainOpenerOf(const std::string& window) {
    static const std::map<std::string, int> openers = {{"KSSKSS", 3}, {"DCH3131", 28}, {"SWAP9", 24},
                                                       {"TO25B", 10}, {"TO25", 1},     {"VRL333", 21},
                                                       {"MIVRL", 15}, {"LIST9", 29}};
    const auto found = openers.find(window);
    return found == openers.end() ? -1 : found->second;
}

// A control whose caption hands back or prints.
bool handsBackOrPrints(const QWidget* w) {
    const QString c = testing::plainCaption(w);
    return testing::captionFiles(w) || c.startsWith(QStringLiteral("print")) || c == QStringLiteral("list") ||
           c == QStringLiteral("pdf") || c == QStringLiteral("列印");
}

// Every word of every page of `pdf`.
std::vector<std::string> pdfWords(const fs::path& pdf) {
    std::vector<std::string> words;
    for (int page = 1; page <= 50; ++page) {
        const testing::PdfPage p = testing::pdfPageWords(pdf.string(), page);
        if (p.words.empty() && p.width == 0) break;
        for (const testing::PdfWord& w : p.words) words.push_back(w.text);
    }
    return words;
}

class JobIdentitySweep : public ProgramSweep, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        ReadmeWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Job 2, saved: its row stands in the job list.
        toEnglish();
        measureInMain("standard.txt", "Standard");
        const auto boxes = dyeBoxes();
        ASSERT_GE(boxes.size(), 3u);
        for (int r = 0; r < 3; ++r) type(boxes[size_t(r)], JobTwoDyes[r]);
        press(button(main, "VRL"));
        type(boxUnder("Colour no."), "BR-002");
        testing::click(&main->Command1[MainSave]);
        ASSERT_TRUE(shows(main, "BR-002"));
        // Job 1: the README's first match (the language is English now), saved, and loaded
        // again from its row with its round: on the screen, with nothing of it unfiled.
        measureInMain("standard.txt", "Standard");
        const auto again = dyeBoxes();
        for (int r = 0; r < 3; ++r) type(again[size_t(r)], JobOneDyes[r]);
        press(button(main, "VRL"));
        type(boxUnder("kg"), "10");
        type(boxUnder("Colour no."), "BR-001");
        press(captioned(main, "Adjust", Where::Top));
        measureInMain("trial_dyeing.txt", "Dyed");
        settleMain();
        for (int r = 1; r <= 3; ++r)
            for (QWidget* amount : {static_cast<QWidget*>(&main->Text1[15 + r]), static_cast<QWidget*>(&main->Label8[35 + r])})
                if (const std::string a = textOf(*amount); a.size() >= 3) jobOneAmounts.push_back(a);
        testing::click(&main->Command1[MainSave]);
        press(jobRow("BR-001"));
        testing::click(&main->Label18[0]);
        settleMain();
        ASSERT_EQ(colourNumber(), "BR-001");
        ASSERT_FALSE(main->holdsUnfiledWork()) << "job 1 is on the screen as filed";
        jobOneGrid = grid();
    }
    // Job 1's figures (its amounts, corrected amounts, price…) standing in job 2's grid at their
    // own places, where they did not stand before the use: what of job 1 reached job 2.
    std::string jobOneFiguresIn(const std::vector<std::string>& before, const std::vector<std::string>& after) const {
        for (size_t i = 0; i < after.size() && i < jobOneGrid.size() && i < before.size(); ++i)
            if (after[i].size() >= 3 && after[i].find_first_of("123456789") != std::string::npos &&
                after[i] == jobOneGrid[i] && before[i] != after[i])
                return after[i];
        return {};
    }
    // Job 1's words (its dyes, its colour number, its amounts) among printed words.
    std::string jobOneWordIn(const std::vector<std::string>& words) const {
        for (const std::string& w : words) {
            for (const char* j : JobOneWords)
                if (w == j) return w;
            if (std::find(jobOneAmounts.begin(), jobOneAmounts.end(), w) != jobOneAmounts.end()) return w;
        }
        return {};
    }
    std::vector<std::string> jobOneGrid, jobOneAmounts;

    // What the main window's grid shows (its boxes and figures).
    std::vector<std::string> grid() {
        std::vector<std::string> out;
        for (const auto& [name, array] : main->arrays())
            if (name == "Text1" || name == "Label8")
                for (int i : array->indices()) out.push_back(ui::caption(array->widget(i)).trimmed().toStdString());
        return out;
    }
    static bool holdsJobOne(const std::vector<std::string>& shown) {
        for (const std::string& s : shown)
            for (const char* d : JobOneDyes)
                if (s == d) return true;
        return std::find(shown.begin(), shown.end(), "BR-001") != shown.end();
    }
    // The standard and the dyed sample the main window shows.
    std::vector<std::string> curvesShown() {
        std::vector<std::string> out;
        for (int p = 0; p <= 30; ++p) out.push_back(textOf(main->Label17[p]));
        for (int p = 0; p <= 30; ++p) out.push_back(textOf(main->Label20[p]));
        return out;
    }
    std::string colourNumber() { return textOf(main->Text1[0]); }
    // The control a route is taken by (the one that shows its refusal).
    QWidget* routeControl(JobRoute r) {
        switch (r) {
            case JobRoute::Save: return &main->Command1[MainSave];
            case JobRoute::Clear: return &main->Command1[MainClear];
            case JobRoute::JobRow: return jobRow("BR-002");
            case JobRoute::Round: return &main->Label18[0];
            case JobRoute::ColourNumberSearch: return &main->Label1[MainColourNumberSearch];
            case JobRoute::New: return captioned(main, "NEW");
            case JobRoute::Dh: return captioned(main, "Dh");
            case JobRoute::NewStandard: return button(main, "Standard");
            case JobRoute::DataRoot: return &main->Label1[MainDataRoot];
            // A library hit starts at "Library", which lets the job's dyed sample go.
            case JobRoute::LibraryHit: return captioned(main, "Library", Where::Left);
        }
        return nullptr;
    }
    // Takes route `r` as the colourist does; returns the control that shows its refusal.
    QWidget* take(JobRoute r) {
        QWidget* control = routeControl(r);
        if (!control) return nullptr;
        switch (r) {
            case JobRoute::Save:
                // A job loaded from its row is saved again once its number is clicked.
                testing::click(&main->Label1[MainJobNumber]);
                break;
            case JobRoute::ColourNumberSearch:
                type(&main->Text1[0], "BR-002");
                break;
            case JobRoute::NewStandard: {
                // Another colour than job 1's standard: the trial dyeing's curve measured as the standard.
                const testing::detail::LookBefore look = testing::detail::lookOf(control);
                const char* curve = "trial_dyeing.txt";
                fs::copy_file(testing::sourceDataDir() / "measurements" / curve, queue / curve,
                              fs::copy_options::overwrite_existing);
                testing::click(control);
                // A refused Standard starts no measurement: its curve is taken out of the queue
                // again, so that no later measurement reads it.
                if (testing::detail::refusedSince(control, look)) {
                    fs::remove(queue / curve);
                    return control;
                }
                if (main->Measurement) started.push_back(main->Measurement->programId());
                const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                while ((fs::exists(queue / curve) || !main->Measurement || main->Measurement->waiting()) &&
                       std::chrono::steady_clock::now() < end) {
                    QApplication::processEvents();
                    QThread::msleep(5);
                }
                QApplication::processEvents();
                EXPECT_FALSE(fs::exists(queue / curve)) << "the stand-in took the file";
                return control;
            }
            default:
                break;
        }
        testing::click(control);
        QApplication::processEvents();
        return control;
    }
    // A library hit taken on the standard on the screen: "Library", the library built and
    // searched, its hit BR-001 picked and OK; the main window lists the hits and loads the first
    // as a trial dyeing. Returns the library's OK (null when a step is not found).
    QWidget* takeLibraryHit() {
        QWidget* open = routeControl(JobRoute::LibraryHit);
        if (!open) return nullptr;
        testing::click(open);
        QApplication::processEvents();
        ui::Form* library = ui::windows().registry.at("CCSAAA")();
        if (!library->isVisible()) return open;
        QWidget* ok = pickLibraryHit(library, "BR-001");
        settleMain();
        return ok;
    }
    // The words of job 1 on the pages `written` (a fingerprint difference) names, empty when none.
    std::string jobOneOnPages(const std::string& written) {
        std::istringstream in(written);
        for (std::string path; std::getline(in, path, ',');) {
            path.erase(0, path.find_first_not_of(' '));
            if (fs::path(path).extension() != ".pdf") continue;
            if (const std::string w = jobOneWordIn(pdfWords(path)); !w.empty())
                return "\"" + w + "\" in " + fs::path(path).filename().string();
        }
        return {};
    }
    // Every record of the month filed as BR-002 that holds one of job 1's dyes.
    std::string jobOneInJobTwosRecords() {
        int32_t count = 0;
        if (!engine::JobArchiveFile(0, count, main->ArchiveMonthId)) return {};
        for (int32_t r = 1; r <= count; ++r) {
            int32_t record = r;
            if (!engine::JobArchiveFile(1, record, main->ArchiveMonthId)) continue;
            const engine::JobRecord& job = engine::jobArchive().JobBuffer;
            if (platform::trimmed(job.ColourNumber) != "BR-002") continue;
            for (int d = 1; d <= 9; ++d)
                for (const char* one : JobOneDyes)
                    if (platform::trimmed(job.DyeCodes[d]) == one) return "record " + std::to_string(r) + " holds " + one;
        }
        return {};
    }
};

TEST_P(JobIdentitySweep, NothingOfJobOneReachesJobTwo) {
    const std::string name = GetParam();
    ui::Form* tool = ui::windows().registry.at(name)();
    // Opened as the colourist opens it, by the main window's button, which hands it the job;
    // the record table, and the colour library (whose button lets the dyed sample go), directly.
    const int opener = mainOpenerOf(name);
    if (opener >= 0) testing::click(&main->Command1[opener]);
    QApplication::processEvents();
    const bool openedByMain = opener >= 0 && tool->isVisible();
    if (!openedByMain) ui::showForm(name);
    QApplication::processEvents();
    // Work for job 1: every stored box typed over; in the dye table a pick (Navy R's row).
    // The recipe sheets draw their pages again at every box left: one layout box that holds a
    // text is their work (the access code box, box 0, is none).
    const bool oneBox = name == "LIST9";
    std::vector<std::pair<ControlName, QString>> typed;
    for (const ControlName& b : testing::storedBoxesOf(*tool)) {
        ui::EntryBox* box = testing::boxOf(*tool, b);
        if (!box || (oneBox && (b.second == 0 || box->text().trimmed().isEmpty()))) continue;
        typed.push_back({b, box->text()});
        testing::typeInto(box, testing::typedOver(box->text()));
        if (oneBox) break;
    }
    if (name == "TO25B")
        for (QWidget* row : allCaptioned(tool, QStringLiteral("Navy R"))) testing::click(row);
    // The matching run: a run on job 1's standard and its first result picked.
    auto pickAMatch = [&] {
        press(captioned(tool, "VRL"));
        if (auto* run = dynamic_cast<search::VRL333*>(tool)) press(run->Picture1[0]);
    };
    if (name == "VRL333") pickAMatch();
    // The metamerism-index list: its first line recorded.
    if (name == "MIVRL") {
        testing::click(tool->control("Label3", 0));
        testing::click(tool->control("Label10", 0));
    }
    closeOthers(tool);
    const bool held = tool->holdsUnfiledWork();
    std::cout << "| " << name << (openedByMain ? ": opened by the main window's button" : ": opened directly")
              << " for job " << tool->jobOpenedFor()
              << (tool->worksOnAJob() ? "" : " (does not note the job)") << (held ? ", holds work" : ", holds no work")
              << std::endl;
    std::set<ControlName> filers, droppers;
    testing::filersAndDroppers(*tool, filers, droppers);
    // Its drop control; a window without one (the recipe sheets' layout) is given back what
    // was typed, as the colourist types it back.
    auto dropToolWork = [&] {
        for (const ControlName& d : droppers)
            if (QWidget* w = tool->control(d.first, d.second); testing::detail::usable(w)) testing::click(w);
        if (droppers.empty())
            for (const auto& [b, text] : typed) testing::typeInto(testing::boxOf(*tool, b), text);
    };

    // Every route, tried while the tool holds work for job 1.
    if (held) {
        const QString titleBefore = tool->windowTitle();
        for (JobRoute route : HeldOrder) {
            // Out of the way (minimised: still open, as a window behind the main window is).
            tool->showMinimized();
            QApplication::processEvents();
            const uint64_t job = main->JobIdentity;
            const std::vector<std::string> gridBefore = grid(), curvesBefore = curvesShown();
            const std::string files = testing::filesFingerprint(root.path());
            QWidget* control = routeControl(route);
            const testing::detail::LookBefore look = testing::detail::lookOf(control);
            take(route);
            const bool refused = testing::detail::refusedSince(control, look);
            // The colour number typed for the search is the colourist's own entry: typed back.
            if (route == JobRoute::ColourNumberSearch && colourNumber() == "BR-002") type(&main->Text1[0], "BR-001");
            closeOthers(tool);
            std::string changed;
            if (ui::jobOnDisplay() != job) changed = "the job's identity";
            else if (curvesShown() != curvesBefore) changed = "the standard or the dyed sample";
            else if (grid() != gridBefore) changed = "the grid";
            else if (const std::string now = testing::filesFingerprint(root.path()); now != files)
                changed = "the files (" + testing::filesThatDiffer(files, now) + ")";
            std::string verdict = refused ? "refused" : "NOT REFUSED";
            const bool forward = tool->isVisible() && !tool->isMinimized();
            if (!forward) verdict += ", the tool window NOT BROUGHT FORWARD";
            // Its title bar names what keeps it ("held: …").
            const bool named = tool->windowTitle() != titleBefore;
            if (!named) verdict += ", its title bar NOT NAMING what keeps it";
            if (!changed.empty()) verdict += ", CHANGED " + changed;
            std::cout << "|   held, " << routeName(route) << ": " << verdict << std::endl;
            EXPECT_TRUE(refused && changed.empty() && forward && named)
                << name << " holding work, " << routeName(route) << ": " << verdict;
            if (!forward) tool->showNormal();
        }
        dropToolWork();
        const bool stillHeld = tool->holdsUnfiledWork() && tool->openedForJobOnDisplay();
        std::cout << "|   dropped by " << (droppers.empty() ? "typing back (no drop control)" : "its drop control")
                  << (stillHeld ? ": STILL HOLDS WORK (" + tool->workToFile().firstDifference(tool->workOnFile()) + ")"
                                : std::string())
                  << std::endl;
        EXPECT_FALSE(stillHeld) << name << ": its drop leaves work for the job: "
                                << tool->workToFile().firstDifference(tool->workOnFile());
    }

    // Every route taken, one after the other: each goes through and gives the job a new identity.
    for (JobRoute route : TakenOrder) {
        if (route == JobRoute::LibraryHit && name == "CCSAAA") {
            std::cout << "|   taken, " << routeName(route) << ": through the window itself, not taken here" << std::endl;
            continue;
        }
        const uint64_t job = ui::jobOnDisplay();
        QWidget* control = routeControl(route);
        const testing::detail::LookBefore look = testing::detail::lookOf(control);
        QWidget* shownOn = route == JobRoute::LibraryHit ? takeLibraryHit() : take(route);
        settleMain();
        if (route == JobRoute::DataRoot) {
            // The other data root's archive is shown: the label again shows this root's.
            const uint64_t there = ui::jobOnDisplay();
            take(route);
            settleMain();
            EXPECT_NE(ui::jobOnDisplay(), there) << name << ": the data-root label back";
        }
        closeOthers(tool);
        // A refusal look left from the tries above ends with the work dropped: one shown now is this route's.
        const bool refused =
            shownOn && (testing::detail::refusedSince(shownOn, look) || testing::detail::showsRefusal(shownOn));
        const bool raised = ui::jobOnDisplay() != job;
        const std::string verdict = !shownOn  ? "A STEP NOT FOUND"
                                    : refused ? "REFUSED"
                                    : raised  ? "taken"
                                              : "taken, THE JOB'S IDENTITY NOT RAISED";
        std::cout << "|   taken, " << routeName(route) << ": " << verdict << std::endl;
        EXPECT_EQ(verdict, "taken") << name << ", its work dropped, " << routeName(route);
        if (!tool->isVisible()) ui::showForm(name);
    }

    // Job 2 on display: its row (the main window's own job cleared first where it holds one).
    press(jobRow("BR-002"));
    settleMain();
    if (colourNumber() != "BR-002") {
        testing::click(&main->Command1[MainClear]);
        press(jobRow("BR-002"));
        settleMain();
    }
    ASSERT_EQ(colourNumber(), "BR-002") << "job 2 on display";
    ASSERT_FALSE(holdsJobOne(grid())) << "job 2's grid holds nothing of job 1 before the tool's controls";

    // The matching run shows its OKs only beside a pick: one made again (in the run opened for
    // job 1) shows them.
    if (name == "VRL333") pickAMatch();
    // Every control of the tool window that hands back or prints, used over job 2.
    // The labels first: a label captioned so is an option of the buttons (printer output on,
    // the OK that also saves), which they then act under.
    std::vector<ControlName> uses;
    for (bool labels : {true, false})
        for (const auto& [arrayName, array] : tool->arrays())
            for (int i : array->indices())
                if (handsBackOrPrints(array->widget(i)) && array->widget(i)->inherits("QPushButton") != labels)
                    uses.push_back({arrayName, i});
    for (const ControlName& c : uses) {
        if (!tool->isVisible()) {
            ui::showForm(name);
            QApplication::processEvents();
        }
        QWidget* w = tool->control(c.first, c.second);
        if (!testing::detail::usable(w)) {
            std::cout << "|   " << testing::controlText(c) << " \"" << testing::plainCaption(w).toStdString() << "\": not shown"
                      << std::endl;
            continue;
        }
        const std::vector<std::string> before = grid();
        const std::string files = testing::filesFingerprint(root.path());
        const testing::detail::LookBefore l = testing::detail::lookOf(w);
        testing::click(w);
        settleMain();
        closeOthers(tool);
        const std::vector<std::string> after = grid();
        const std::string now = testing::filesFingerprint(root.path());
        const bool r = testing::detail::refusedSince(w, l);
        std::string verdict = r ? "refused" : after == before && now == files ? "nothing handed" : "handed";
        const std::string figure = jobOneFiguresIn(before, after);
        if ((holdsJobOne(after) && !holdsJobOne(before)) || !figure.empty()) {
            verdict = "JOB 1 REACHED JOB 2'S GRID" + (figure.empty() ? std::string() : " (" + figure + ")");
            ADD_FAILURE() << name << " " << testing::controlText(c) << ": " << verdict;
        }
        if (now != files) {
            const std::string written = testing::filesThatDiffer(files, now);
            verdict += "; wrote " + written;
            if (const std::string page = jobOneOnPages(written); !page.empty()) {
                verdict += "; JOB 1 PRINTED FOR JOB 2: " + page;
                ADD_FAILURE() << name << " " << testing::controlText(c) << ": job 1 printed over job 2: " << page;
            }
            if (const std::string record = jobOneInJobTwosRecords(); !record.empty()) {
                verdict += "; JOB 1 FILED AS JOB 2: " + record;
                ADD_FAILURE() << name << " " << testing::controlText(c) << ": " << record;
            }
        }
        std::cout << "|   " << testing::controlText(c) << " \"" << testing::plainCaption(w).toStdString() << "\": " << verdict
                  << std::endl;
    }

    // Opened again for job 2, holding no work, it starts as at a first opening: what it prints
    // is job 2's, nothing of job 1 on the page.
    closeOthers(nullptr);
    if (tool->isVisible()) {
        tool->Unload();
        if (tool->isVisible()) tool->hide();
    }
    if (opener >= 0) testing::click(&main->Command1[opener]);
    QApplication::processEvents();
    if (!tool->isVisible()) ui::showForm(name);
    QApplication::processEvents();
    for (const ControlName& c : uses) {
        QWidget* w = tool->control(c.first, c.second);
        const QString caption = testing::plainCaption(w);
        if (testing::captionFiles(w) || !testing::detail::usable(w)) continue;  // the prints only
        const std::string files = testing::filesFingerprint(root.path());
        testing::click(w);
        settleMain();
        closeOthers(tool);
        const std::string now = testing::filesFingerprint(root.path());
        std::string verdict = now == files ? "nothing written" : "wrote " + testing::filesThatDiffer(files, now);
        if (now != files)
            if (const std::string page = jobOneOnPages(testing::filesThatDiffer(files, now)); !page.empty()) {
                verdict += "; JOB 1 PRINTED FOR JOB 2: " + page;
                ADD_FAILURE() << name << " opened for job 2, " << testing::controlText(c) << ": " << page;
            }
        std::cout << "|   opened for job 2, " << testing::controlText(c) << " \"" << caption.toStdString() << "\": " << verdict
                  << std::endl;
    }
    closeOthers(nullptr);
}

INSTANTIATE_TEST_SUITE_P(ToolWindows, JobIdentitySweep, ::testing::ValuesIn(toolWindows()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace job_identity_sweep
}  // namespace tinctor::app::readme

