// A tool window's work belongs to the job it was opened for. Each tool window that works on the
// main window's job is opened over job 1 (the README's first match, saved as BR-001 and loaded
// again from its row with its round, so that the main window holds nothing unfiled of its own) by
// the main window's button where it has one, and given work (each stored box typed over; the dye
// table a pick, the matching run a result picked, the metamerism-index list a line recorded, the
// colour library a hit picked): a tool given work that reports none fails (the colour library,
// whose hits Search lists again, holds none by design, as its table says). Then every route that
// empties the main window or puts another job or standard on it is tried in turn, the tool window
// minimised first: each is refused, shows the refusal look, brings the tool window to the front
// with its title bar naming what keeps it, and changes nothing (the grid, the standard and the dyed
// sample, the colour number, the job's identity, the files); SAVE is tried as the main window
// offers it (dark, it is no route). The tool's work is then dropped (typed back, or by its drop
// control) and every route taken, one after the other: each goes through and gives the job a new
// identity, and the tool stays open for job 1. Job 2 (BR-002) is loaded from its row, the tool
// given job 1's work again, and every control of the tool window that hands back or prints is used
// over job 2 with that work held: a use that hands nothing counts only with its refusal seen (on
// the control or the title bar) and still shown after two seconds of events; nothing of job 1 (its
// dyes, its colour number, its amounts, its dyed sample's curve, the values typed for it) reaches
// job 2's grid, the job archive (job 2's records, its amounts, rounds and curves, or any record
// written over job 2, read from the archive's bytes) or a printed page. Dropped and ended, it is
// opened again for job 2 by each of its openers (the recipe sheets also as the metamerism-index
// list's candidate sheets), its prints used as it opened, then given work of job 2's and every
// control used; and every look it shows of work not the job's (a demonstration recipe, a marked
// range, "DEL" armed alone) is shown and every control used over it: nothing of the look reaches
// the grid or the job's records, and nothing of job 1 (its colour number, what its dyed sample
// gave) reaches job 2's grid, records or pages. The live CIELAB window, which shows the job and holds no
// work, is swept with the same routes: after each, none of job 1's figures stays where job 1's
// curves are no longer on display. The table (windows x routes x controls) is printed.
#include <algorithm>
#include <chrono>
#include <functional>
#include <cctype>
#include <cmath>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "colour/caption_table.h"
#include "colour/curve.h"
#include "colour/measurement_archive.h"
#include "engine/jobs/job_archive.h"
#include "engine/jobs/job_records.h"
#include "platform/bounded.h"
#include "platform/cp950.h"
#include "platform/le_codec.h"
#include "library/recipe_sheet_window.h"
#include "mainwindow/main_window.h"
#include "qc/live_cielab_window.h"
#include "search/auto_search.h"
#include "search/matching_run.h"
#include "tests/support/pdf_words.h"
#include "tests/support/sweep_program_fixture.h"
#include "tests/support/temp_root.h"
#include "ui/form.h"
#include "ui/job_identity.h"
#include "ui/refusal.h"
#include "ui/work_image.h"

namespace tinctor::app::readme {
namespace job_identity_sweep {

using testing::ControlName;

// The tool windows that work on the main window's job and hold work for it, and those that
// only show the job (the live CIELAB window), which hold none.
const std::vector<std::string>& toolWindows() {
    static const std::vector<std::string> names = {"KSSKSS", "CIERRR", "DCH3131", "SWAP9", "TO25B", "TO25",
                                                   "VRL333", "MIVRL",  "CCSAAA",  "LIST9", "LABQC"};
    return names;
}
bool showsTheJobOnly(const std::string& window) { return window == "LABQC"; }
// Tool windows that work on the job and hold nothing to lose, each with why: they are given
// what their confirm hands over all the same, and must report no work (the table says so).
const std::map<std::string, std::string>& holdNoWork() {
    static const std::map<std::string, std::string> windows = {
        {"CCSAAA", "a hit picked is a search's result, which Search lists again: nothing unfiled"},
    };
    return windows;
}

// The looks a tool window shows of work that is not the job's (a demonstration recipe, rows
// marked as a range or under an armed delete): no work of the colourist's, and no control used
// over them may put any of it on the main window's grid or into the job's records. Each is
// shown by the colourist's clicks; "" once the window shows it, otherwise what it shows instead.
struct LookOfOtherWork {
    const char* window;
    const char* name;
    std::string (*show)(ui::Form& tool);
};
// The row of the dye table's list that reads `dye` (null: none shown).
QWidget* dyeTableRow(ui::Form& table, const char* dye) {
    for (int j = 0; j < 40; ++j)
        if (QWidget* row = table.control("Label4", j); row && row->isVisible() && ui::caption(row).trimmed() == dye)
            return row;
    return nullptr;
}
const std::vector<LookOfOtherWork>& looksOfOtherWork() {
    static const std::vector<LookOfOtherWork> looks = {
        {"DCH3131", "the first demonstration recipe shown",
         [](ui::Form& d) -> std::string {
             const QString before = testing::plainCaption(d.control("Text1", 0));
             testing::click(d.control("Label9", 3));  // widened: the demonstrations in view
             testing::click(d.control("Label17", 0));
             const QString shown = testing::plainCaption(d.control("Text1", 0));
             return !shown.isEmpty() && shown != before ? "" : "no demonstration recipe shown";
         }},
        {"TO25B", "a range marked, Red 3B to Scarlet 2G",
         [](ui::Form& t) -> std::string {
             QWidget* first = dyeTableRow(t, "Red 3B");
             QWidget* last = dyeTableRow(t, "Scarlet 2G");
             if (!first || !last) return "no Red 3B or Scarlet 2G in the list";
             testing::click(t.control("Label6", 18));  // the range mode
             testing::click(first);
             testing::click(last);
             const bool marked = !testing::plainCaption(t.control("Label6", 19)).isEmpty() &&
                                 !testing::plainCaption(t.control("Label6", 21)).isEmpty();
             return marked ? "" : "no range marked";
         }},
        {"TO25B", "\"DEL\" armed alone, Scarlet 2G's row clicked",
         [](ui::Form& t) -> std::string {
             QWidget* row = dyeTableRow(t, "Scarlet 2G");
             if (!row) return "no Scarlet 2G in the list";
             testing::click(t.control("Label6", 17));  // DEL
             testing::click(row);
             return dyeTableRow(t, "Scarlet 2G") ? "" : "Scarlet 2G deleted";
         }},
    };
    return looks;
}
bool showsADemonstration(const std::string& window) { return window == "DCH3131"; }

// Every route that empties the main window or puts another job or standard on it.
enum class JobRoute { Save, Clear, JobRow, Round, ColourNumberSearch, New, Dh, NewStandard, DataRoot, LibraryHit };
// The order the routes are tried in while the tool holds work (each refused, nothing changes).
constexpr JobRoute HeldOrder[] = {JobRoute::Save, JobRoute::Clear,       JobRoute::JobRow, JobRoute::Round,
                                  JobRoute::ColourNumberSearch, JobRoute::New, JobRoute::Dh, JobRoute::NewStandard,
                                  JobRoute::DataRoot, JobRoute::LibraryHit};
// The order they are taken in once the work is dropped: each leaves the main window where the
// next one can be taken (a round over job 1 first, job 2 by its row and by its colour number, a
// library hit on job 2's standard, then the routes of an emptied window; a new standard
// measured, which SAVE, lit by that measurement as the main window lights it, files; "Dh",
// which keeps the standard, last).
constexpr JobRoute TakenOrder[] = {JobRoute::Round, JobRoute::JobRow, JobRoute::ColourNumberSearch,
                                   JobRoute::LibraryHit, JobRoute::Clear, JobRoute::New, JobRoute::DataRoot,
                                   JobRoute::NewStandard, JobRoute::Save, JobRoute::Dh};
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
constexpr int MainSave = 6, MainClear = 20, MainColourNumberSearch = 24, MainDataRoot = 92;
const char* const JobOneDyes[3] = {"Golden Yellow GR", "Red 3B", "Blue BR"};
const char* const JobTwoDyes[3] = {"Yellow 3R", "Rubine 5B", "Navy R"};
// The printed words of job 1's dye names that no word of job 2's names matches, and its colour number.
const char* const JobOneWords[] = {"Golden", "GR", "3B", "Blue", "BR", "BR-001"};
// Events a refusal must outlast to count as seen (the windows' timers tick within it).
constexpr int RefusalOutlastsMs = 2000;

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

// The bytes of the settings records under `root` (the window places, the choices in force, the
// recipe sheets' layout profiles), which the files' fingerprint leaves out: a use that writes
// only there still handed something.
std::string settingsRecords(const fs::path& root) {
    std::string out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && it->path().filename().string().rfind("zqqc", 0) == 0) {
            const std::vector<uint8_t> bytes = testing::readBytes(it->path());
            out += it->path().string() + "=" + std::string(bytes.begin(), bytes.end()) + "\n";
        }
    return out;
}

// A figure as a colourist reads it: a number with a decimal point and a non-zero digit.
bool isFigure(const std::string& text) {
    return text.find('.') != std::string::npos && text.find_first_of("123456789") != std::string::npos &&
           testing::readsAsNumber(QString::fromStdString(text));
}
// The decimals a printed number shows (-1: no number).
int decimalsOf(const std::string& text, double& value) {
    if (!testing::readsAsNumber(QString::fromStdString(text), &value)) return -1;
    const auto dot = text.find('.');
    return dot == std::string::npos ? 0 : int(text.size() - dot - 1);
}
bool roundsTo(double exact, double shown, int decimals) {
    const double unit = std::pow(10.0, -decimals);
    return std::fabs(exact - shown) <= unit / 2 + 1e-9 && std::fabs(shown) >= unit;
}

// Every record of a fixed-record file of the job archive, decoded from its bytes as they lie.
template <class Record>
std::vector<Record> recordsIn(const fs::path& file) {
    std::vector<Record> out;
    if (!fs::exists(file)) return out;
    const std::vector<uint8_t> bytes = testing::readBytes(file);
    for (std::size_t at = 0; at + Record::Size <= bytes.size(); at += Record::Size)
        out.push_back(Record::decode(platform::ConstBytes(bytes.data() + at, Record::Size)));
    return out;
}

// What the job archive holds of one job: its job records and its rounds.
struct FiledJob {
    std::vector<engine::JobRecord> jobs;
    std::vector<engine::CorrectionRoundRecord> rounds;
    bool operator==(const FiledJob&) const = default;
};
// What the month's archive holds of the job `colourNumber` (of every job where it is empty).
FiledJob filedJob(const std::string& month, const std::string& colourNumber) {
    FiledJob out;
    const std::string book = engine::archiveBook();
    auto ofTheJob = [&](const std::string& filed) { return colourNumber.empty() || platform::trimmed(filed) == colourNumber; };
    for (const engine::JobRecord& j : recordsIn<engine::JobRecord>(engine::jobFilePath(book, month)))
        if (ofTheJob(j.ColourNumber)) out.jobs.push_back(j);
    for (const engine::CorrectionRoundRecord& r : recordsIn<engine::CorrectionRoundRecord>(engine::roundFilePath(book, month)))
        if (ofTheJob(r.ColourNumber)) out.rounds.push_back(r);
    return out;
}

// What marks job 1 wherever it turns up: its dyes and colour number, the figures its grid showed,
// the amounts and the dyed sample's curve its records hold, and what was typed into the tool
// for it.
struct JobOneTrace {
    std::set<std::string> figures;       // as the grid showed them (and the tool's typed values)
    std::vector<float> amounts;          // as filed: dyed, corrected and second amounts, round results
    colour::Curve dyedCurve{};           // the dyed sample as filed
    colour::Curve standardCurve{};       // the standard, which job 2 shares
    std::vector<std::string> dyedShown;  // the dyed sample as the main window showed it
    std::vector<float> jobTwoAmounts;    // job 2's own amounts, which a page may print for job 2
    std::set<std::string> typed;         // the figures typed into the tool's stored boxes for job 1
    std::set<std::string> predicted;     // job 1's figures predicted from the standard alone
    // Whether job 1's dye codes mark it: not over a tool opened for job 2, which may rightly
    // offer the dyes of the standard both jobs share (its colour number always marks it).
    bool byCodes = true;
    bool marksJobOne(const std::string& code) const { return code == "BR-001" || (byCodes && isJobOneCode(code)); }

    static bool isJobOneCode(const std::string& code) {
        for (const char* d : JobOneDyes)
            if (code == d) return true;
        return code == "BR-001";
    }
    bool isJobOneAmount(float v) const {
        return v != 0 && std::find(amounts.begin(), amounts.end(), v) != amounts.end() &&
               std::find(jobTwoAmounts.begin(), jobTwoAmounts.end(), v) == jobTwoAmounts.end();
    }
    bool isJobOneCurve(const colour::Curve& c) const {
        if (!colour::isPresent(dyedCurve)) return false;
        for (int p = 1; p <= 31; ++p)
            if (c[p] != dyedCurve[p]) return false;
        return true;
    }
    // Job 1 in one record filed for job 2 (empty: nothing).
    template <class Record>
    std::string inRecord(const Record& r, const platform::Bounded<float, 1, 9>& amountsFiled) const {
        for (int d = 1; d <= 9; ++d) {
            if (marksJobOne(platform::trimmed(r.DyeCodes[d]))) return "dye " + platform::trimmed(r.DyeCodes[d]);
            if (isJobOneAmount(amountsFiled[d])) return "amount " + ui::exactText(amountsFiled[d]) + " of row " + std::to_string(d);
        }
        if (isJobOneCurve(r.BatchReflectance)) return "job 1's dyed sample";
        return {};
    }
    // Job 1 in what the month's archive holds now (every job's records) that was not there
    // `before`: a job record written over job 2 that holds job 1's dyes, amounts or dyed
    // sample, whatever its colour number, or any round filed for job 2, which was never dyed.
    std::string inRecords(const FiledJob& before, const FiledJob& now) const {
        for (std::size_t k = 0; k < now.jobs.size(); ++k) {
            if (k < before.jobs.size() && now.jobs[k] == before.jobs[k]) continue;
            const engine::JobRecord& j = now.jobs[k];
            std::string found = inRecord(j, j.Amounts);
            if (found.empty()) found = inRecord(j, j.SecondAmounts);
            if (!found.empty())
                return "job record " + std::to_string(k + 1) + " (" + platform::trimmed(j.ColourNumber) + ") holds " + found;
        }
        for (std::size_t k = before.rounds.size(); k < now.rounds.size(); ++k) {
            const engine::CorrectionRoundRecord& r = now.rounds[k];
            std::string found = inRecord(r, r.Amounts);
            if (found.empty()) found = inRecord(r, r.Result);
            // (Opened for job 2, the tool may file job 2's own round over the dyed sample
            // measured for it; before, job 2 was never dyed.)
            if (byCodes && platform::trimmed(r.ColourNumber) == "BR-002")
                return "a round filed for BR-002, which was never dyed" + (found.empty() ? std::string() : ", holding " + found);
            if (!found.empty()) return "a round filed for " + platform::trimmed(r.ColourNumber) + " holds " + found;
        }
        return {};
    }
    // Job 1 among printed words: its codes, a figure its grid showed, an amount it filed (to
    // three decimals or more), or five points of its dyed sample's curve.
    std::string inWords(const std::vector<std::string>& words) const {
        int curvePoints = 0;
        for (const std::string& w : words) {
            for (const char* j : JobOneWords)
                if (w == j && (byCodes || w == "BR-001")) return w;
            if (figures.count(w)) return w;
            double v = 0;
            const int places = decimalsOf(w, v);
            if (places >= 3)
                for (float a : amounts)
                    if (isJobOneAmount(a) && roundsTo(a, v, places)) return w + " (amount " + ui::exactText(a) + ")";
            bool standardPoint = false;
            for (int p = 1; p <= 31 && places >= 2; ++p) standardPoint = standardPoint || roundsTo(standardCurve[p], v, places);
            if (places >= 2 && !standardPoint && colour::isPresent(dyedCurve))
                for (int p = 1; p <= 31; ++p)
                    if (roundsTo(dyedCurve[p], v, places)) {
                        ++curvePoints;
                        break;
                    }
        }
        if (curvePoints >= 5) return std::to_string(curvePoints) + " points of job 1's dyed sample";
        return {};
    }
};

class JobIdentitySweep : public ProgramSweep, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        ReadmeWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The measuring program's archive pre-sized with 2803 blank numbers where a window
        // shows a demonstration recipe: its standard and sample, 2804 and 2805, are then the
        // first measurements below.
        if (showsADemonstration(GetParam())) presizeTheArchive();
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
        testing::click(&main->Command1[MainSave]);
        press(jobRow("BR-001"));
        testing::click(&main->Label18[0]);
        settleMain();
        ASSERT_EQ(colourNumber(), "BR-001");
        ASSERT_FALSE(main->holdsUnfiledWork()) << "job 1 is on the screen as filed";
        jobOneGrid = grid();
        jobOneCurves = curvesShown();
        // (The amounts to dye and the three-dye column both come from the standard.)
        for (int r = 1; r <= 9; ++r) trace.predicted.insert(textOf(main->Text1[15 + r]));
        for (int i = 95; i <= 97; ++i) trace.predicted.insert(textOf(main->Label8[i]));
        for (const std::string& cell : jobOneGrid)
            if (isFigure(cell)) trace.figures.insert(cell);
        trace.dyedShown.assign(jobOneCurves.begin() + 31, jobOneCurves.end());
        // What the job archive holds of job 1, read from its bytes.
        const FiledJob one = filedJob(main->ArchiveMonthId, "BR-001");
        ASSERT_FALSE(one.jobs.empty()) << "job 1 filed";
        ASSERT_FALSE(one.rounds.empty()) << "job 1's round filed";
        for (const engine::JobRecord& j : one.jobs)
            for (int d = 1; d <= 9; ++d) trace.amounts.insert(trace.amounts.end(), {j.Amounts[d], j.SecondAmounts[d]});
        for (const engine::CorrectionRoundRecord& r : one.rounds)
            for (int d = 1; d <= 9; ++d) trace.amounts.insert(trace.amounts.end(), {r.Amounts[d], r.Result[d]});
        trace.dyedCurve = one.rounds.front().BatchReflectance;
        trace.standardCurve = one.jobs.front().StandardReflectance;
        ASSERT_TRUE(colour::isPresent(trace.dyedCurve)) << "job 1's dyed sample filed";
        for (const engine::JobRecord& j : filedJob(main->ArchiveMonthId, "BR-002").jobs)
            for (int d = 1; d <= 9; ++d) trace.jobTwoAmounts.insert(trace.jobTwoAmounts.end(), {j.Amounts[d], j.SecondAmounts[d]});
    }
    std::vector<std::string> jobOneGrid, jobOneCurves;
    JobOneTrace trace;

    // Job 1 in job 2's grid after a use: a dye or colour number of job 1's, a figure job 1's grid
    // showed or the tool was given for it, or job 1's dyed sample, where it was not before.
    std::string jobOneInGrid(const std::vector<std::string>& before, const std::vector<std::string>& after,
                             const std::vector<std::string>& curvesBefore) {
        for (size_t i = 0; i < after.size() && i < before.size(); ++i) {
            if (after[i] == before[i]) continue;
            if (trace.marksJobOne(after[i])) return "\"" + after[i] + "\"";
            if (trace.figures.count(after[i])) return "figure " + after[i] + " in " + gridCellName(i);
        }
        const std::vector<std::string> curves = curvesShown();
        if (curves != curvesBefore && std::equal(curves.begin() + 31, curves.end(), trace.dyedShown.begin()))
            return "job 1's dyed sample";
        return {};
    }
    // Job 1 on the pages `written` (a fingerprint difference) names, empty when none.
    std::string jobOneOnPages(const std::string& written) {
        std::istringstream in(written);
        for (std::string path; std::getline(in, path, ',');) {
            path.erase(0, path.find_first_not_of(' '));
            if (fs::path(path).extension() != ".pdf") continue;
            if (const std::string w = trace.inWords(pdfWords(path)); !w.empty())
                return "\"" + w + "\" in " + fs::path(path).filename().string();
        }
        return {};
    }

    // What the main window's grid shows (its boxes and figures).
    std::vector<std::string> grid() {
        std::vector<std::string> out;
        for (const auto& [name, array] : main->arrays())
            if (name == "Text1" || name == "Label8")
                for (int i : array->indices()) out.push_back(ui::caption(array->widget(i)).trimmed().toStdString());
        return out;
    }
    // The grid's cells whose value changed from `before` to `after`: an empty cell, "-" and "---"
    // all read as no value (a cell going from empty to "---" was given none).
    static std::string cellsGivenAValue(const std::vector<std::string>& before, const std::vector<std::string>& after) {
        auto noValue = [](const std::string& t) { return t.empty() || t == "-" || t == "---"; };
        std::string cells;
        for (std::size_t i = 0; i < after.size() && i < before.size(); ++i)
            if (after[i] != before[i] && !(noValue(after[i]) && noValue(before[i])))
                cells += (cells.empty() ? "" : ", ") + ("\"" + before[i] + "\" -> \"" + after[i] + "\"");
        return cells;
    }
    // The name of the grid's cell `at` (as grid() lists them).
    std::string gridCellName(std::size_t at) {
        for (const auto& [name, array] : main->arrays())
            if (name == "Text1" || name == "Label8")
                for (int i : array->indices())
                    if (at-- == 0) return name + "(" + std::to_string(i) + ")";
        return "?";
    }
    static bool holdsJobOne(const std::vector<std::string>& shown) {
        for (const std::string& s : shown)
            if (JobOneTrace::isJobOneCode(s)) return true;
        return false;
    }
    // The standard and the dyed sample the main window shows (31 points each).
    std::vector<std::string> curvesShown() {
        std::vector<std::string> out;
        for (int p = 0; p <= 30; ++p) out.push_back(textOf(main->Label17[p]));
        for (int p = 0; p <= 30; ++p) out.push_back(textOf(main->Label20[p]));
        return out;
    }
    std::string colourNumber() { return textOf(main->Text1[0]); }
    // The title bar of `tool` names what keeps it.
    static bool titleNamesTheHold(const ui::Form& tool) {
        return tool.windowTitle().contains(QString::fromStdString(colour::captionText(ui::HeldText)));
    }
    static void pumpFor(int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            QApplication::processEvents();
            QThread::msleep(10);
        }
    }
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
                // Over a new standard, a new job as the colourist makes one to save: its dyes,
                // VRL and its colour number.
                if (colourNumber().empty()) {
                    const auto boxes = dyeBoxes();
                    for (std::size_t k = 0; k < 3 && k < boxes.size(); ++k) type(boxes[k], JobTwoDyes[k]);
                    press(button(main, "VRL"));
                    type(boxUnder("Colour no."), "BR-003");
                }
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
    // Takes route `r` (the data-root label there and back); "" when it went through and gave
    // the job a new identity, otherwise what happened.
    std::string takeThrough(JobRoute r) {
        const uint64_t job = ui::jobOnDisplay();
        QWidget* control = routeControl(r);
        if (r == JobRoute::Save && control && !control->isEnabled()) return "SAVE DARK";
        const testing::detail::LookBefore look = testing::detail::lookOf(control);
        QWidget* shownOn = r == JobRoute::LibraryHit ? takeLibraryHit() : take(r);
        settleMain();
        if (r == JobRoute::DataRoot) {
            // The other data root's archive is shown: the label again shows this root's.
            const uint64_t there = ui::jobOnDisplay();
            take(r);
            settleMain();
            if (ui::jobOnDisplay() == there) return "THE DATA-ROOT LABEL BACK NOT TAKEN";
        }
        // A refusal look left from the tries before ends with the work dropped: one shown now is this route's.
        const bool refused =
            shownOn && (testing::detail::refusedSince(shownOn, look) || testing::detail::showsRefusal(shownOn));
        return !shownOn                       ? "A STEP NOT FOUND"
               : refused                      ? "REFUSED"
               : ui::jobOnDisplay() == job    ? "THE JOB'S IDENTITY NOT RAISED"
                                              : "";
    }

    // A way the colourist opens the tool window over the job on display; "" once it is asked to
    // open, otherwise the step missing. `ownJob`: it opens for the job on display.
    struct Opener {
        std::string name;
        bool ownJob;
        std::function<std::string()> open;
    };
    // Every way `window` is opened: the recipe sheets also as the metamerism-index list's
    // candidate sheets (first, so that they follow the job sheet job 1 left on them).
    std::vector<Opener> openersOf(const std::string& window, int mainButton) {
        std::vector<Opener> out;
        if (window == "LIST9")
            out.push_back({"by the MI list's Print (the candidate sheets)", false, [this]() -> std::string {
                               testing::click(&main->Command1[mainOpenerOf("MIVRL")]);
                               QApplication::processEvents();
                               ui::Form* list = ui::windows().registry.at("MIVRL")();
                               if (!list->isVisible()) return "no MI list";
                               testing::click(list->control("Label3", 0));   // its first line
                               testing::click(list->control("Label10", 0));  // to be printed
                               QWidget* print = list->control("Command1", 3);
                               if (!testing::detail::usable(print)) return "no Print in the MI list";
                               testing::click(print);
                               companion = list;  // the candidate sheets print what it lists
                               return "";
                           }});
        // The description window opens over a dyed sample: job 2's measured first (the standard
        // measured as the dyed sample, no curve of job 1's), in adjust mode, as for job 1.
        if (window == "DCH3131") {
            out.push_back({"by the main window's Adjust, job 2's dyed sample measured", true, [this, mainButton]() -> std::string {
                               if (textOf(main->Label20[3]) == "-" || textOf(main->Label20[3]).empty()) {
                                   press(captioned(main, "Adjust", Where::Top));
                                   measureInMain("standard.txt", "Dyed");
                                   settleMain();
                               }
                               testing::click(&main->Command1[mainButton]);
                               return "";
                           }});
            return out;
        }
        if (mainButton >= 0)
            out.push_back({"by the main window's button", true,
                           [this, mainButton, window]() -> std::string {
                               testing::click(&main->Command1[mainButton]);
                               QApplication::processEvents();
                               if (ui::windows().registry.at(window)()->isVisible()) return "";
                               std::cout << "|   (the main window's button opened nothing: opened by its name)" << std::endl;
                               ui::showForm(window);
                               return "";
                           }});
        else
            out.push_back({"by its name", true, [window]() -> std::string {
                               ui::showForm(window);
                               return "";
                           }});
        return out;
    }
    // The window the tool window was opened from and works from while it is open (none: null).
    ui::Form* companion = nullptr;
    void presizeTheArchive() {
        const std::string dataRoot = mainwindow::DefaultDataRoot;
        fs::create_directories(colour::archiveIndexPath(dataRoot).parent_path());
        testing::writeBytes(colour::archiveIndexPath(dataRoot), std::vector<uint8_t>(colour::ArchiveIndexRecordBytes, ' '));
        testing::writeBytes(colour::archiveFilePath(dataRoot, 1),
                            std::vector<uint8_t>(2803 * colour::MeasurementRecordBytes, 0));
    }

    // The live CIELAB window: every route taken, none of job 1's figures kept once job 1's
    // curves are off the screen.
    void sweepTheLiveFigures();
};

void JobIdentitySweep::sweepTheLiveFigures() {
    auto* live = dynamic_cast<qc::LABQC*>(clickOpens(captioned(main, "CMC 2:1")));
    ASSERT_TRUE(live) << "the live CIELAB window opened by the main window's CMC(2:1)";
    ASSERT_TRUE(waitFor([live] { return !textOf(live->Label2[8]).empty(); }, 6)) << "job 1's CMC(2:1) shown";
    // Job 1's figures: L*, a*, b* of its standard (job 2's as well) and its differences.
    std::vector<std::string> jobOneFigures;
    for (int i = 0; i <= 8; ++i) jobOneFigures.push_back(textOf(live->Label2[i]));
    std::cout << "| LABQC: opened by the main window's CMC(2:1) for job " << ui::jobOnDisplay() << ", shows job 1's CMC "
              << jobOneFigures[8] << (live->holdsUnfiledWork() ? ", HOLDS WORK" : ", holds no work (shows the job)") << std::endl;
    EXPECT_FALSE(live->holdsUnfiledWork()) << "LABQC holds nothing to file";
    for (JobRoute route : TakenOrder) {
        std::string verdict = takeThrough(route);
        closeOthers(live);
        // Job 1's figures that stay where job 1's curves are off the screen (L*, a*, b* of the
        // standard, which job 2 shares, only where no standard is shown).
        auto keptFigures = [&] {
            const bool standardShown = textOf(main->Label17[3]) != "-" && !textOf(main->Label17[3]).empty();
            std::string kept;
            for (int i = standardShown ? 3 : 0; i <= 8 && curvesShown() != jobOneCurves; ++i)
                if (!jobOneFigures[size_t(i)].empty() && textOf(live->Label2[i]) == jobOneFigures[size_t(i)])
                    kept += (kept.empty() ? "" : ", ") + ("cell " + std::to_string(i) + " " + jobOneFigures[size_t(i)]);
            return kept;
        };
        // The window's ticks: it follows the job within them (two seconds at most).
        waitFor([&] { return keptFigures().empty(); }, 2);
        if (!live->isVisible()) verdict += std::string(verdict.empty() ? "" : ", ") + "THE WINDOW CLOSED";
        const std::string kept = keptFigures();
        if (!kept.empty()) verdict += std::string(verdict.empty() ? "" : ", ") + "KEEPS JOB 1'S FIGURES (" + kept + ")";
        std::cout << "|   taken, " << routeName(route) << ": " << (verdict.empty() ? "taken, figures follow the job" : verdict)
                  << std::endl;
        EXPECT_EQ(verdict, "") << "LABQC, " << routeName(route);
        if (!live->isVisible()) return;
    }
    testing::click(&live->Command1[0]);
}

TEST_P(JobIdentitySweep, NothingOfJobOneReachesJobTwo) {
    const std::string name = GetParam();
    if (showsTheJobOnly(name)) return sweepTheLiveFigures();
    // The automatic search combines the stored dye sets: job 1's dyes stored as one.
    if (name == "TO25") {
        ASSERT_NO_FATAL_FAILURE(storeTheDyesAsASet());
    }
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
    // text is their work (the access code box, box 0, is none). The same work is given again
    // over job 2.
    const bool oneBox = name == "LIST9";
    std::vector<std::pair<ControlName, QString>> typed;
    // (`forJobOne`: what is typed marks job 1 wherever it turns up later.)
    auto giveWork = [&](bool forJobOne = true) {
        typed.clear();
        // The colour library's boxes are its search filters, no work of the job's: left empty.
        for (const ControlName& b : name == "CCSAAA" ? std::vector<ControlName>{} : testing::storedBoxesOf(*tool)) {
            ui::EntryBox* box = testing::boxOf(*tool, b);
            if (!box || (oneBox && (b.second == 0 || box->text().trimmed().isEmpty()))) continue;
            typed.push_back({b, box->text()});
            const QString over = testing::typedOver(box->text());
            // (Typed over job 2, the same value is job 2's own, no trace of job 1.)
            if (isFigure(over.trimmed().toStdString())) {
                if (forJobOne) {
                    trace.figures.insert(over.trimmed().toStdString());
                    trace.typed.insert(over.trimmed().toStdString());
                }
                else trace.figures.erase(over.trimmed().toStdString());
            }
            testing::typeInto(box, over);
            if (oneBox) break;
        }
        if (name == "TO25B")
            for (QWidget* row : allCaptioned(tool, QStringLiteral("Navy R"))) testing::click(row);
        // The matching run: a run on the standard on the screen and its first result picked.
        if (name == "VRL333") {
            press(captioned(tool, "VRL"));
            if (auto* run = dynamic_cast<search::VRL333*>(tool)) press(run->Picture1[0]);
        }
        // The metamerism-index list: its first line recorded.
        if (name == "MIVRL") {
            testing::click(tool->control("Label3", 0));
            testing::click(tool->control("Label10", 0));
        }
        // The automatic search: its first picture picked
        // (on the first page of its table of dye sets, where it opened).
        if (auto* automatic = dynamic_cast<search::TO25*>(tool)) {
            if (automatic->TablePage < 1) testing::click(&automatic->Label5[0]);
            testing::click(automatic->Picture1[0]);
        }
        // The colour library: built, searched on the standard on the screen, its hit (job 1,
        // its one dyed entry) picked.
        if (name == "CCSAAA") {
            press(captioned(tool, "Build library"));
            press(captioned(tool, "Search", Where::Right));  // the button, not the order switch
            for (QWidget* hit : allCaptioned(tool, "BR-001"))
                if (!hit->inherits("QLineEdit")) {
                    testing::click(hit);
                    break;
                }
        }
        closeOthers(tool);
    };
    giveWork();
    const uint64_t jobOne = ui::jobOnDisplay();
    const bool held = tool->holdsUnfiledWork();
    std::cout << "| " << name << (openedByMain ? ": opened by the main window's button" : ": opened directly")
              << " for job " << tool->jobOpenedFor() << (tool->worksOnAJob() ? "" : " (DOES NOT NOTE THE JOB)")
              << (held ? ", holds work" : holdNoWork().count(name) ? ", holds no work" : ", HOLDS NO WORK") << std::endl;
    if (const auto none = holdNoWork().find(name); none != holdNoWork().end()) {
        std::cout << "|   holds no work by design: " << none->second << std::endl;
        EXPECT_FALSE(held) << name << " holds nothing to lose, yet reports work";
    } else {
        EXPECT_TRUE(held) << name << ": given work for job 1, it reports none, so no route is tried over its work";
    }
    EXPECT_TRUE(tool->worksOnAJob() && tool->jobOpenedFor() == jobOne) << name << " notes job 1";
    std::set<ControlName> filers, droppers;
    testing::filersAndDroppers(*tool, filers, droppers);
    // What was typed, typed back, as the colourist types it back (so that the window keeps
    // what it was opened with, and the same work can be given again over job 2); where work
    // stays (a pick, a run), its drop control.
    auto dropToolWork = [&]() -> std::string {
        for (const auto& [b, text] : typed) testing::typeInto(testing::boxOf(*tool, b), text);
        if (!tool->holdsUnfiledWork() || droppers.empty()) return "typing back";
        for (const ControlName& d : droppers)
            if (QWidget* w = tool->control(d.first, d.second); testing::detail::usable(w)) testing::click(w);
        return "its drop control";
    };

    // Every route, tried while the tool holds work for job 1.
    if (held) {
        for (JobRoute route : HeldOrder) {
            // Out of the way (minimised: still open, as a window behind the main window is).
            tool->showMinimized();
            QApplication::processEvents();
            QWidget* control = routeControl(route);
            // SAVE is tried as the main window offers it: dark over a job as filed, it is no route.
            if (route == JobRoute::Save && control && !control->isEnabled()) {
                std::cout << "|   held, SAVE: dark (job 1 as filed), no route" << std::endl;
                continue;
            }
            const uint64_t job = main->JobIdentity;
            const std::vector<std::string> gridBefore = grid(), curvesBefore = curvesShown();
            const std::string files = testing::filesFingerprint(root.path());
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
            const bool named = titleNamesTheHold(*tool);
            if (!named) verdict += ", its title bar NOT NAMING what keeps it";
            if (!changed.empty()) verdict += ", CHANGED " + changed;
            std::cout << "|   held, " << routeName(route) << ": " << verdict << std::endl;
            EXPECT_TRUE(refused && changed.empty() && forward && named)
                << name << " holding work, " << routeName(route) << ": " << verdict;
            if (!forward) tool->showNormal();
        }
        const std::string droppedBy = dropToolWork();
        const bool stillHeld = tool->holdsUnfiledWork() && tool->openedForJobOnDisplay();
        std::cout << "|   dropped by " << droppedBy
                  << (stillHeld ? ": STILL HOLDS WORK (" + tool->workToFile().firstDifference(tool->workOnFile()) + ")"
                                : std::string())
                  << std::endl;
        EXPECT_FALSE(stillHeld) << name << ": its drop leaves work for the job: "
                                << tool->workToFile().firstDifference(tool->workOnFile());
    }

    // Every route taken, one after the other: each goes through and gives the job a new
    // identity; the tool, holding nothing, stays open for job 1 (shown again, it would start
    // for the job on display).
    for (JobRoute route : TakenOrder) {
        if (route == JobRoute::LibraryHit && name == "CCSAAA") {
            std::cout << "|   taken, " << routeName(route) << ": through the window itself, not taken here" << std::endl;
            continue;
        }
        std::string verdict = takeThrough(route);
        closeOthers(tool);
        if (!tool->isVisible()) verdict += std::string(verdict.empty() ? "" : ", ") + "THE TOOL CLOSED";
        std::cout << "|   taken, " << routeName(route) << ": " << (verdict.empty() ? "taken" : verdict) << std::endl;
        EXPECT_EQ(verdict, "") << name << ", its work dropped, " << routeName(route);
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
    // What job 2's grid shows of its own is no trace of job 1.
    for (const std::string& cell : grid()) trace.figures.erase(cell);

    // Job 1's work given again in the tool, which works for job 1 still: its controls are used
    // over job 2 with that work held.
    if (!tool->isVisible()) tool->showNormal();
    tool->raise();
    giveWork();
    const bool heldAgain = tool->holdsUnfiledWork(), forJobOne = tool->jobOpenedFor() == jobOne;
    std::cout << "|   over job 2: " << (forJobOne ? "works for job 1" : "NO LONGER WORKS FOR JOB 1")
              << (heldAgain ? ", holds job 1's work" : ", job 1's work given again (it reports none over another job)")
              << std::endl;
    EXPECT_TRUE(forJobOne) << name << ": the routes taken made it work for another job than job 1";
    // (A window whose work is what its confirm would hand over reports none over another job:
    // the work was given all the same.)
    // The recipe sheets' SAVE stands behind their access code: typed, as the colourist types it.
    if (name == "LIST9") testing::typeInto(testing::boxOf(*tool, {"Text1", 0}), QString::fromUtf8(library::SheetAccessCode));
    // Every control of the tool window that hands back or prints: the labels first (a label
    // captioned so is an option of the buttons, printer output on or the OK that also saves,
    // which they then act under).
    std::vector<ControlName> uses;
    for (bool labels : {true, false})
        for (const auto& [arrayName, array] : tool->arrays())
            for (int i : array->indices())
                if (handsBackOrPrints(array->widget(i)) && array->widget(i)->inherits("QPushButton") != labels)
                    uses.push_back({arrayName, i});
    const std::string month = main->ArchiveMonthId;
    // Uses control `c` and judges what it did: over job 2 with job 1's work held, a use that
    // hands nothing counts only with its refusal seen and lasting; over a look of work not the
    // job's, nothing may reach the grid or the job's records; in every phase nothing of job 1
    // may reach job 2's grid, records or pages. Prints the row; false when the control was not
    // there to use.
    enum class Phase { OverJobTwoHeld, OwnJob, Look };
    auto useAndJudge = [&](const ControlName& c, Phase phase, const std::string& heading) {
        QWidget* w = tool->control(c.first, c.second);
        const std::string row = heading + testing::controlText(c) + " \"" + testing::plainCaption(w).toStdString() + "\"";
        // A control its window's timer lights (the automatic search's OKs once a second) is
        // waited for, as the colourist waits for it.
        waitFor([&] { return !tool->isVisible() || testing::detail::usable(w); }, 2);
        if (!tool->isVisible() || !testing::detail::usable(w)) {
            std::cout << "|   " << row << ": NOT SHOWN" << (tool->isVisible() ? "" : " (THE TOOL CLOSED)") << std::endl;
            ADD_FAILURE() << name << " " << row << ": not shown, so never used";
            return false;
        }
        const std::vector<std::string> before = grid(), curvesBefore = curvesShown();
        const std::string files = testing::filesFingerprint(root.path()), settings = settingsRecords(root.path());
        const FiledJob archiveBefore = filedJob(month, "");
        const testing::detail::LookBefore l = testing::detail::lookOf(w);
        testing::click(w);
        settleMain();
        closeOthers(tool, companion);
        const std::vector<std::string> after = grid();
        const std::string now = testing::filesFingerprint(root.path());
        const bool settingsWritten = settingsRecords(root.path()) != settings;
        const bool gridChanged = after != before || curvesShown() != curvesBefore;
        const bool changed = gridChanged || now != files || settingsWritten;
        // The refusal as seen: on the control used, or on the title bar naming what keeps the
        // tool; and still there after the events of two seconds.
        auto refusalSeen = [&] {
            return testing::detail::refusedSince(w, l) || (tool->isVisible() && titleNamesTheHold(*tool));
        };
        bool refused = refusalSeen();
        // A label so captioned is an option the buttons act under: set, not a hand-over.
        const bool option = !w->inherits("QPushButton");
        std::string verdict;
        if (option && !changed) {
            verdict = "an option of the buttons, set";
        } else if (refused && !changed) {
            pumpFor(RefusalOutlastsMs);
            refused = refusalSeen();
            verdict = refused ? "refused" : "nothing handed, THE REFUSAL GONE WITHIN 2 S";
        } else if (!changed) {
            verdict = phase == Phase::OverJobTwoHeld ? "NOTHING HANDED, NO REFUSAL SEEN" : "nothing handed";
        } else {
            verdict = refused ? "refused, yet handed" : "handed";
        }
        bool fault = phase == Phase::OverJobTwoHeld && !changed && !refused && !option;
        if (const std::string found = jobOneInGrid(before, after, curvesBefore); !found.empty()) {
            verdict += "; JOB 1 REACHED JOB 2'S GRID (" + found + ")";
            fault = true;
        } else if (std::string cells = phase == Phase::Look ? cellsGivenAValue(before, after) : std::string();
                   !cells.empty() || (phase == Phase::Look && curvesShown() != curvesBefore)) {
            verdict += "; THE LOOK REACHED THE GRID (" + (cells.empty() ? std::string("the curves") : cells) + ")";
            fault = true;
        }
        if (settingsWritten) verdict += "; wrote the settings records";
        if (now != files) {
            const std::string written = testing::filesThatDiffer(files, now);
            verdict += "; wrote " + written;
            if (const std::string page = jobOneOnPages(written); !page.empty()) {
                verdict += "; JOB 1 PRINTED FOR JOB 2: " + page;
                fault = true;
            }
            const FiledJob archiveNow = filedJob(month, "");
            if (const std::string record = trace.inRecords(archiveBefore, archiveNow); !record.empty()) {
                verdict += "; JOB 1 FILED OVER JOB 2: " + record;
                fault = true;
            } else if (phase == Phase::Look && !(archiveNow == archiveBefore)) {
                verdict += "; THE LOOK FILED AS THE JOB";
                fault = true;
            }
        }
        std::cout << "|   " << row << ": " << verdict << std::endl;
        if (fault) ADD_FAILURE() << name << " " << row << ": " << verdict;
        return true;
    };
    // Every control used over job 2 with job 1's work held.
    for (const ControlName& c : uses) {
        useAndJudge(c, Phase::OverJobTwoHeld, "");
        if (tool->isVisible() && !tool->holdsUnfiledWork()) giveWork();  // the work, handed or dropped, given again
    }

    // Dropped and ended, then opened again for job 2 by each of its openers, it starts as at a
    // first opening: given work of job 2's own where it takes some, every control used (the
    // window opened again wherever a use closed it), and every look of work not the job's shown
    // and every control used over it; nothing of job 1 reaches job 2's grid, records or pages.
    if (tool->isVisible()) {
        dropToolWork();
        closeOthers(tool, companion);
        tool->Unload();
        std::cout << "|   dropped and ended: " << (tool->holdsUnfiledWork() ? "STILL HOLDS WORK" : "holds none")
                  << (tool->isLoaded() ? ", STILL LOADED" : "") << std::endl;
        if (tool->isVisible()) tool->hide();
    }
    // Opened for job 2, what was typed into its stored boxes for job 1 is the window's stored
    // setting, and the dyes and amounts the shared standard predicts may rightly be offered
    // again: job 1 is its colour number and what its dyed sample gave (its curve, its corrected
    // recipe and the figures from it).
    for (const std::string& t : trace.typed) trace.figures.erase(t);
    for (const std::string& t : trace.predicted) trace.figures.erase(t);
    trace.byCodes = false;
    for (const Opener& opening : openersOf(name, opener)) {
        auto openAgain = [&]() -> bool {
            if (tool->isVisible()) return true;
            companion = nullptr;
            const std::string missing = opening.open();
            QApplication::processEvents();
            if (!missing.empty() || !tool->isVisible()) {
                std::cout << "|   opened for job 2 " << opening.name << ": NOT OPENED (" << missing << ")" << std::endl;
                ADD_FAILURE() << name << " not opened for job 2 " << opening.name << ": " << missing;
                return false;
            }
            closeOthers(tool, companion);
            return true;
        };
        if (!openAgain()) continue;
        if (opening.ownJob) {
            EXPECT_EQ(tool->jobOpenedFor(), ui::jobOnDisplay()) << name << " opened again for job 2";
        }
        // As it opened, its prints; then given work of job 2's, every control.
        std::cout << "|   opened for job 2 " << opening.name << std::endl;
        for (const ControlName& c : uses) {
            if (!openAgain()) break;
            if (testing::captionFiles(tool->control(c.first, c.second))) continue;
            useAndJudge(c, Phase::OwnJob, "as opened, ");
        }
        if (!openAgain()) continue;
        // A window that holds no work by design (the colour library, whose hits are filed jobs it
        // hands on) is given none.
        if (holdNoWork().count(name)) continue;
        giveWork(false);
        std::cout << "|   given work: " << (tool->holdsUnfiledWork() ? "holds work of job 2's" : "takes none over job 2")
                  << std::endl;
        for (const ControlName& c : uses) {
            if (!openAgain()) break;
            if (!tool->holdsUnfiledWork()) giveWork(false);
            if (name == "LIST9") testing::typeInto(testing::boxOf(*tool, {"Text1", 0}), QString::fromUtf8(library::SheetAccessCode));
            useAndJudge(c, Phase::OwnJob, "given work, ");
        }
        for (const LookOfOtherWork& look : looksOfOtherWork()) {
            if (name != look.window) continue;
            for (const ControlName& c : uses) {
                if (tool->isVisible()) {
                    dropToolWork();
                    tool->Unload();
                    if (tool->isVisible()) tool->hide();
                }
                if (!openAgain()) break;
                if (const std::string missing = look.show(*tool); !missing.empty()) {
                    std::cout << "|   " << look.name << ": NOT SHOWN (" << missing << ")" << std::endl;
                    ADD_FAILURE() << name << ", " << look.name << ": " << missing;
                    break;
                }
                useAndJudge(c, Phase::Look, std::string(look.name) + ", ");
            }
        }
        closeOthers(nullptr);
        if (tool->isVisible()) {
            tool->Unload();
            if (tool->isVisible()) tool->hide();
        }
    }
    closeOthers(nullptr);
}

INSTANTIATE_TEST_SUITE_P(ToolWindows, JobIdentitySweep, ::testing::ValuesIn(toolWindows()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace job_identity_sweep
}  // namespace tinctor::app::readme
