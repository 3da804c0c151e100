// TO25's searches and result pages: the code-set ranking and its table pages (PPC5AUTO), the
// AUTO run (vrl25), the short ranking and AUTO result pages (PP25PA) and the picture plot.
// Every search and page holds the engine's running guard throughout and the window's busy
// state: only STOP (and END or a frame close, which stop first) act meanwhile.
#include <QString>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numeric>

#include "engine/search/combination_pages.h"
#include "engine/search/combination_search.h"
#include "engine/dyes/dye_code_sets.h"
#include "engine/dyes/dye_database.h"
#include "engine/recipes/combination_enumerator.h"
#include "engine/dyes/ks_model.h"
#include "engine/records/list_files.h"
#include "engine/recipes/named_dye_set_solver.h"
#include "engine/state/search_control.h"
#include "engine/search/search_scratch.h"
#include "engine/state/working_state.h"
#include "platform/clock.h"
#include "platform/format_pattern.h"
#include "platform/numeric_text.h"
#include "platform/record_file.h"
#include "search/auto_search.h"
#include "ui/busy_state.h"
#include "ui/colour_settings.h"
#include "ui/curve_plot.h"
#include "ui/palette.h"
#include "ui/timer.h"
#include "ui/windows.h"
#include "search/refusal_reasons.h"
#include "ui/refusal_reason.h"

namespace tinctor::search {

using engine::shared;
using Curve = platform::Bounded<float, 0, 31>;

namespace {

void back(QWidget& control, int colour) { ui::setBackColour(&control, ui::qb(colour)); }
// Patterns follow platform::formatPattern, so "#0.00" gives two decimals; the double parameter
// lets counts and concentrations share the one helper.
QString shown(double value, const char* pattern) { return QString::fromStdString(platform::formatPattern(value, pattern)); }
// Several captions are working state as well as display: the page code reads its counts and first
// and last numbers back through here.
double captionValue(const QWidget& control) { return platform::numericValue(ui::caption(&control).toStdString()); }
float now() { return static_cast<float>(platform::clock().secondsSinceMidnight()); }

// SearchBusy and the window's busy state for the life of a run or a page.
struct Busy {
    // Declaration order matters: w is bound before scope is built from it. On destruction
    // SearchBusy goes back to 0 first and the window's busy scope ends after it, on an early
    // return or an exception too.
    TO25& w;
    ui::BusyScope scope;
    explicit Busy(TO25& window) : w(window), scope(window.busyState()) { w.SearchBusy = 1; }
    ~Busy() { w.SearchBusy = 0; }
};

// A candidate's listed rows: name and concentration.
struct Row {
    std::string name;
    float concentration;
};

// The solve of the loaded rows with the colour stage, for a holder of the guard.
float solveWithColour(Curve& standard, Curve& mixture) {
    // The solver returns its results through its arguments: both curves and d are filled for the
    // caller, and the flag asks for the colour stage. It takes no guard itself, so calling this
    // without a held SearchRun would let two solves share the same rows.
    float d = 0.0f, flag = engine::ColourStageRequest;
    engine::detail::solveNamedDyeSetUnguarded(standard, mixture, d, flag);
    return d;
}

// Room kept free at a picture's right edge, and between a name and its concentration (twips).
constexpr double EdgeMargin = 45, NameGap = 60;

// Binary mode keeps the bytes exactly as stored. A file that cannot be opened gives an empty
// string, not an error.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

namespace {

// The shared rows the solver reads and writes (its dye names, row materials and amounts):
// another window's, which a search here leaves as it found them.
class AutoSearchRowsKept {
public:
    // The members are full copies, not references, so the rows can be overwritten freely until the
    // destructor puts them back.
    AutoSearchRowsKept()
        : names_(shared().DyeSetNames), recipeNames_(shared().RecipeDyeNames), materials_(shared().DyeMaterials),
          amounts_(shared().RecipeConcentrations) {}
    ~AutoSearchRowsKept() {
        auto& s = shared();
        s.DyeSetNames = names_;
        s.RecipeDyeNames = recipeNames_;
        s.DyeMaterials = materials_;
        s.RecipeConcentrations = amounts_;
    }
    // A copy would write the same old rows back a second time, possibly over newer ones, so one
    // object stands for one save and restore.
    AutoSearchRowsKept(const AutoSearchRowsKept&) = delete;
    AutoSearchRowsKept& operator=(const AutoSearchRowsKept&) = delete;

private:
    // decltype ties each copy to the type of its WorkingState field, so a change of array bounds
    // there needs no change here.
    decltype(engine::WorkingState::DyeSetNames) names_;
    decltype(engine::WorkingState::RecipeDyeNames) recipeNames_;
    decltype(engine::WorkingState::DyeMaterials) materials_;
    decltype(engine::WorkingState::RecipeConcentrations) amounts_;
};

}  // namespace

// Each search and page is computed under this window's own settings, and leaves the program's
// settings and the shared rows as they were.
void TO25::PPC5AUTO(int16_t mode, int16_t page) {
    // Declared outside computeUnder, so the shared rows are put back after the window's settings
    // have been left, on every way out.
    const AutoSearchRowsKept rows;
    ui::computeUnder(Own, [&] { rankOrDrawSets(mode, page); });
}

// Both results are written only when a standard is present; otherwise runAuto returns at once and
// the caller's values stay as they were.
void TO25::vrl25(int16_t& accepted, int16_t& packed) {
    const AutoSearchRowsKept rows;
    ui::computeUnder(Own, [&] { runAuto(accepted, packed); });
}

// The argument is ignored: RankingPage and the captions decide what is drawn.
void TO25::PP25PA(int16_t) {
    const AutoSearchRowsKept rows;
    ui::computeUnder(Own, [&] { drawAutoPage(); });
}

void TO25::ZQ03C(int picture, int mode, const Curve& curve, int colour) {
    // Modes 2 and 3 draw alike; another mode draws nothing.
    if (mode != 2 && mode != 3) return;
    ui::ZQ03C(*Picture1[static_cast<std::size_t>(picture)], ui::PlotCurve, curve, colour, ui::DrawDash,
              ui::AutoSearchCurvePlot);
}

void TO25::drawCandidate(int picture, int number, float difference, const Curve& mixture, const Curve& standard,
                         bool listByLevel) {
    // The curves go first, so the texts lie over them and a candidate without listed rows still
    // shows its curves.
    auto& s = shared();
    ZQ03C(picture, 2, mixture, 15);
    ZQ03C(picture, 2, standard, 12);
    std::vector<Row> rows;
    for (int r = 1; r <= 9; ++r) {
        // By level, a dye is listed once it has a level concentration, even if the solve gave it
        // no amount. Otherwise a name is enough, which suits code sets, whose slots carry no
        // level.
        const bool listed = listByLevel ? s.RecipeLevelConcentrations[r] > 0 : !s.RecipeDyeNames[r].empty();
        if (listed) rows.push_back({s.RecipeDyeNames[r], s.RecipeConcentrations[r]});
    }
    if (rows.empty()) return;
    const engine::CandidateTextLayout layout = engine::candidateTextLayout(static_cast<int>(rows.size()));
    ui::PictureBox& p = *Picture1[static_cast<std::size_t>(picture)];
    p.FontSize = layout.fontSize;
    // Every text stays inside the picture: a number that would pass its right edge moves left
    // (a figure is never cut); a name that would reach the concentration column, and the dashes
    // of a dye without a concentration that would pass the edge, are shown smaller (only a
    // text too wide at the smallest size is cut, marked as cut).
    const double right = p.ScaleWidth() - EdgeMargin;
    // With right at 3000, a text 700 wide asked for at 2500 starts at 2300, and one 400 wide stays
    // at 2500. The outer max keeps a text wider than the picture from starting left of 0.
    auto inside = [&](double left, const QString& text) {
        return std::max(0.0, std::min(left, right - p.TextWidth(text)));
    };
    // Callers pass 0 to leave the corner number out.
    if (number > 0) {
        p.CurrentX = 150;
        p.CurrentY = 20;
        p.ForeColor = ui::qb(15);
        p.Print(shown(number, "###0"));
    }
    const QString differenceText = shown(difference, "#0.00");
    p.CurrentX = inside(2500, differenceText);
    p.CurrentY = 20;
    p.ForeColor = ui::qb(14);
    p.Print(differenceText);
    double y = layout.firstY;
    p.ForeColor = ui::qb(11);
    for (const Row& row : rows) {
        const QString concentration = QString::fromStdString(engine::candidateConcentrationText(row.concentration));
        const bool dashes = concentration.startsWith(QLatin1Char('-'));
        double concentrationLeft = layout.concentrationLeft;
        // A wide figure moves left, but never past the start of the name column. The name's room
        // below is measured from this moved position, so the two cannot overlap.
        if (!dashes) concentrationLeft = std::max<double>(layout.nameLeft, inside(concentrationLeft, concentration));
        p.CurrentX = layout.nameLeft;
        p.CurrentY = y;
        p.PrintWithin(QString::fromStdString(row.name), concentrationLeft - NameGap - layout.nameLeft);
        p.CurrentX = concentrationLeft;
        p.CurrentY = y;
        if (dashes)
            p.PrintWithin(concentration, right - concentrationLeft);
        else
            p.Print(concentration);
        // The layout was chosen for the number of listed rows, so the step has to be taken once
        // per row, whatever its concentration text.
        y += layout.lineStep;
    }
}

void TO25::rankOrDrawSets(int16_t mode, int16_t page) {
    auto& s = shared();
    // Events can be handled while a search runs, so a second request may arrive in the middle of
    // one; it is dropped without a message.
    if (SearchBusy > 0) return;
    if (mode == 0) {
        Busy busy(*this);
        Label1[10].setCaption(QStringLiteral("0"));
        // LastSearchStandard carries more than the curve: 1 to 31 hold the standard, 32 the
        // ranking's running count, and 0 the accepted count of an AUTO run.
        LastSearchStandard[32] = 0;
        StopRequested = 0;
        Command1[5].setEnabled(true);
        // No SearchRun is taken here, unlike for the page below; r.ran tells whether the ranking
        // got to run. The count shown by the progress callback is read back by drawAutoPage as a
        // limit on the ranks it draws.
        const engine::CodeSetRanking r = engine::RankCodeSets(
            engine::solveCurrentDyeSet,
            [this](int32_t c) {
                Label1[10].setCaption(shown(c, "###0"));
                LastSearchStandard[32] = static_cast<float>(c);
            },
            [this] { return StopRequested > 0; });
        if (!r.ran) {
            ui::refuse(Command1[6], {reason::AnotherSearchRuns, {}});
            return;
        }
        RankingMaxSlot = static_cast<int16_t>(r.maxSlot);
        RankedSetCount = static_cast<int16_t>(r.ranked);
        for (int i = 1; i <= 31; ++i) LastSearchStandard[i] = s.StandardReflectance[i];
        return;
    }
    // Page 1 starts at record 1; page 0 would ask for records -24 to 0.
    if (page < 1) return;
    Busy busy(*this);
    engine::SearchRun run;
    if (!run.acquired()) return;
    clearPictures();
    std::vector<int32_t> records;
    // Page 2 covers 26 to 50. In mode 2 these are ranks, turned into record numbers through the
    // scratch file; in other modes they are the record numbers themselves.
    for (int p = (page - 1) * 25 + 1; p <= page * 25; ++p) {
        int32_t record = p;
        if (mode == 2) {
            // 0 marks a picture without a set, used for a rank past the end or one that cannot be
            // read. The entry is still pushed, so position k keeps matching picture k.
            record = 0;
            if (p <= RankedSetCount && engine::AccessSearchScratchRecord(engine::ScratchRead, static_cast<int16_t>(p)))
                record = engine::SearchScratchBuffer().Index;
        }
        records.push_back(record);
    }
    // One call reads the whole page, and the result is used by the same index as records.
    // AutoPictures must not exceed the 25 entries collected above.
    const auto sets = engine::readCodeSetRecords(engine::dyeCodeSetPath(), records);
    for (int k = 0; k < AutoPictures; ++k) {
        if (records[static_cast<std::size_t>(k)] < 1) continue;
        const engine::CodeSetSlots9& set = sets[static_cast<std::size_t>(k)];
        // File slots count from 0 and shared rows from 1. All nine rows are overwritten, empty
        // slots included, so nothing of the previous set reaches the next solve.
        for (int l = 1; l <= 9; ++l) {
            const engine::CodeSetSlot& field = set[static_cast<std::size_t>(l - 1)];
            s.DyeSetNames[l] = field.name;
            s.RecipeDyeNames[l] = field.name;
            s.DyeMaterials[l] = field.material;
            s.RecipeConcentrations[l] = 0;
        }
        Curve standard, mixture;
        const float d = solveWithColour(standard, mixture);
        // In mode 2 this is the rank and not the record number: the first picture of page 2 shows
        // 26 whichever set it holds.
        const int number = (page - 1) * 25 + k + 1;
        drawCandidate(k, number, d, mixture, standard, false);
    }
}

void TO25::runAuto(int16_t& accepted, int16_t& packed) {
    auto& s = shared();
    // Point 3 of the reflectance stands for the whole standard: 0 there means none is present. The
    // test precedes the colour change, so this exit has nothing to undo.
    if (s.StandardReflectance[3] == 0) return;
    setBackColour(ui::qb(3));
    s.FastSearch = 1;
    back(Label1[8], 11);
    clearPictures();
    Label1[5].setCaption(QStringLiteral("-"));
    // Cleared before the run, or an earlier stop request would end this one at its first check.
    StopRequested = 0;
    Command1[5].setEnabled(true);
    // The list this run goes over, as generated for it: its pages and picks read it from here,
    // whatever writes the list file later.
    const std::string list = fileBytes(engine::combinationListPath());
    engine::AutoRun r;
    {
        // The inner block ends the busy state before the closing captions and a possible refusal
        // are shown.
        Busy busy(*this);
        engine::AutoRunHooks hooks;
        hooks.progress = [this](int32_t remaining) {
            Label1[4].setCaption(shown(remaining, "###0"));
            Label1[9].setCaption(shown(std::fabs(now() - AutoStartTime), "####"));
        };
        hooks.accepted = [this](int32_t a) { Label1[5].setCaption(shown(a, "###0")); };
        hooks.stopRequested = [this] { return StopRequested > 0; };
        // Handling events during the search is what lets a click set StopRequested, which the hook
        // above then reports.
        hooks.pump = [] { ui::doEvents(); };
        r = engine::RunCombinationSearch(engine::solveCurrentDyeSet, hooks);
    }
    accepted = static_cast<int16_t>(r.accepted);
    packed = static_cast<int16_t>(r.packed);
    Label1[4].setCaption(QStringLiteral("---"));
    Label1[9].setCaption(shown(std::fabs(now() - AutoStartTime), "####"));
    setBackColour(ui::qb(8));
    // A refused run leaves the remembered selection, standard, limits and list of the last run
    // together; they are replaced only below, as one set.
    if (!r.ran) {
        ui::refuse(Command1[8], {reason::AnotherSearchRuns, {}});
        return;
    }
    for (int k = 0; k <= 24; ++k) AutoSelection[k] = s.SelectionDyeRecords[k];
    for (int i = 1; i <= 31; ++i) LastSearchStandard[i] = s.StandardReflectance[i];
    LastSearchStandard[0] = static_cast<float>(r.accepted);
    AutoFewest = s.MinDyesPerCombination;
    AutoMost = s.MaxDyesPerCombination;
    AutoListImage = list;
    AutoListKept = true;
}

void TO25::drawAutoPage() {
    auto& s = shared();
    if (s.StandardReflectance[3] == 0 || SearchBusy > 0) return;
    setBackColour(ui::qb(3));
    s.FastSearch = 1;
    back(Label1[8], 11);
    {
        Busy busy(*this);
        // When the guard is not free nothing is drawn, but control still reaches the last line,
        // which resets the background.
        engine::SearchRun run;
        if (run.acquired()) {
            if (RankingPage >= 1) {
                const int n = static_cast<int>(captionValue(Label1[10]));
                for (int i = 1; i <= AutoPictures; ++i) {
                    // Cleared before any test, so a picture whose rank has no set ends up empty
                    // instead of keeping the last page's drawing.
                    Picture1[static_cast<std::size_t>(i - 1)]->Cls();
                    const int p = (RankingPage - 1) * 25 + i;
                    if (p > n || p > RankedSetCount) continue;
                    if (!engine::AccessSearchScratchRecord(engine::ScratchRead, static_cast<int16_t>(p))) continue;
                    const int32_t record = engine::SearchScratchBuffer().Index;
                    if (record < 1) continue;
                    const int32_t records[] = {record};
                    // The element is copied out, so it outlives the temporary vector returned by
                    // the call.
                    const auto set = engine::readCodeSetRecords(engine::dyeCodeSetPath(), records)[0];
                    int found = 0;
                    s.UnitKsMatrix[0] = 0;
                    for (int f = 1; f <= 9; ++f) {
                        // Each row is emptied before its lookup. A dye that is not found or does
                        // not load then has level 0, which keeps it out of both the mixture sum
                        // and the list.
                        s.RecipeDyeNames[f].clear();
                        s.DyeSetNames[f].clear();
                        s.RecipeLevelConcentrations[f] = 0;
                        s.RecipeConcentrations[f] = 0;
                        const std::string& name = set[static_cast<std::size_t>(f - 1)].name;
                        if (name.empty()) continue;
                        // The lookup uses the material now current, not the one stored in the
                        // set's slot.
                        int16_t material = s.CurrentMaterial;
                        int32_t dye = 0;
                        if (!engine::DyeHeaderFile(engine::FindByName, dye, name, material) || dye < 1) continue;
                        ++found;
                        // The dye loads as a dye of an AUTO combination, through a one-slot view.
                        const int16_t saved = s.SelectionDyeRecords[24];
                        s.SelectionDyeRecords[24] = static_cast<int16_t>(dye);
                        const auto loaded = engine::loadSlotDye(24);
                        // Put back before the result is tested, so a failed load leaves the
                        // selection unchanged too.
                        s.SelectionDyeRecords[24] = saved;
                        if (!loaded) continue;
                        s.RecipeDyeNames[f] = loaded->name;
                        s.DyeSetNames[f] = loaded->name;
                        s.RecipeLevelConcentrations[f] = loaded->level;
                        // Row f starts after 31 * f: dye 1 fills 32 to 62 and dye 9 fills 280 to
                        // 310.
                        for (int q = 1; q <= 31; ++q) s.UnitKsMatrix[31 * f + q] = loaded->unitKs[q];
                    }
                    if (found == 0) continue;
                    Curve mixture;
                    // Only the standard curve and the amounts left in the shared rows are used
                    // from this solve; the mixture and the difference are worked out again below.
                    solveWithColour(s.NormalizedStandardKs, mixture);
                    // The mixture of the rows with both concentrations, normalised by its own factor.
                    for (int q = 1; q <= 31; ++q) {
                        // Each dye's unit curve is scaled by its amount over its level: 0.5 at
                        // level 2 with a unit value of 8 adds 2. Testing both for more than 0 also
                        // rules out a division by zero.
                        float sum = 0;
                        for (int f = 1; f <= 9; ++f)
                            if (s.RecipeLevelConcentrations[f] > 0 && s.RecipeConcentrations[f] > 0)
                                sum += s.RecipeConcentrations[f] / s.RecipeLevelConcentrations[f] * s.UnitKsMatrix[31 * f + q];
                        // A dyed sample's K/S only when one is present (the window opens without).
                        if (colour::isPresent(s.BatchReflectance)) sum += s.BatchKs[q];
                        s.MixtureKs[q] = sum;
                    }
                    float factor = 0;
                    engine::NormaliseCurve(s.MixtureKs, s.BestMixtureKs, factor);
                    float d = 0;
                    // The difference is the summed gap over 31 points divided by 100, so a gap of
                    // 10 at every point gives 3.1.
                    for (int q = 1; q <= 31; ++q) d += std::fabs(s.NormalizedStandardKs[q] - s.BestMixtureKs[q]);
                    d /= 100.0f;
                    // Without a single amount the picture shows its curves alone, with no
                    // difference or dye list.
                    bool any = false;
                    for (int f = 1; f <= 9; ++f) any = any || s.RecipeConcentrations[f] > 0;
                    ZQ03C(i - 1, 2, s.BestMixtureKs, 15);
                    ZQ03C(i - 1, 2, s.NormalizedStandardKs, 12);
                    if (any) {
                        Curve none;
                        drawCandidate(i - 1, 0, d, none, none, true);
                    }
                }
            } else {
                const int first = static_cast<int>(captionValue(Label1[6]));
                const int last = static_cast<int>(captionValue(Label1[7]));
                int n = static_cast<int>(captionValue(Label1[5]));
                restoreAutoList();
                platform::RecordFile results(engine::combinationResultPath(), std::vector<uint8_t>(6, 0),
                                             platform::RecordFile::Open::ReadOnly);
                const int32_t combinations = autoListCount();
                bool show = true;
                // A count of 0 need not mean an empty page: the last run's list may still be
                // usable, if its selection was remembered and the standard is unchanged.
                if (n == 0) {
                    // The remembered selection is put back only for the standard of its run.
                    bool same = true;
                    for (int q = 1; q <= 31; ++q) same = same && s.StandardReflectance[q] == LastSearchStandard[q];
                    if (AutoSelection[0] == 0 || !same) {
                        show = false;
                    } else {
                        for (int k = 0; k <= 24; ++k) s.SelectionDyeRecords[k] = AutoSelection[k];
                        // The caption is set along with n, so the next page reads this count and
                        // does not have to restore the selection again.
                        Label1[5].setCaption(shown(combinations, "####0"));
                        n = combinations;
                    }
                }
                // Result number and picture advance together: with first at 26, picture 1 shows
                // result 26. Both limits apply, and with show false no picture is even cleared.
                for (int p = first, i = 1; show && p <= last && i <= AutoPictures; ++p, ++i) {
                    Picture1[static_cast<std::size_t>(i - 1)]->Cls();
                    // 0 means no combination in this picture; the number is entered only after a
                    // successful drawing. This array counts from 1 while Picture1 counts from 0.
                    PictureCombination[i] = 0;
                    if (p > n) continue;
                    std::array<uint8_t, 6> pair{};
                    results.read(p, pair);
                    const engine::ResultPairRecord result = engine::ResultPairRecord::decode(pair);
                    // The result file holds only a reference: Index is the record of the
                    // combination in the run's own list, from which its dye slots are then loaded.
                    if (result.Index < 1) continue;
                    if (!engine::loadCombinationRows(engine::combinationSlots(autoListRecord(result.Index)))) continue;
                    Curve mixture;
                    const float d = solveWithColour(s.NormalizedStandardKs, mixture);
                    s.BestMixtureKs = mixture;
                    drawCandidate(i - 1, 0, d, mixture, s.NormalizedStandardKs, true);
                    PictureCombination[i] = result.Index;
                    // Lets each picture appear as soon as it is ready. SearchBusy is still set, so
                    // a page request handled here returns at once.
                    ui::doEvents();
                }
            }
        }
    }
    setBackColour(ui::qb(8));
}

}  // namespace tinctor::search
