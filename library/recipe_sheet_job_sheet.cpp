// The job sheet: one recipe sheet per job reference of a "BB" request, all on one page.
// print888 loads a reference into the sheet's labels and the shared curves; a job without a
// dyed sample gets a forecast of its own dyes in its own material; PRINT000 lays the sheets
// out. What a reference's loading, forecast and evaluation produce is kept per reference
// (JobSheetCache): LIST, the first activation and a reference click compute it afresh, a box
// edit or a field switch draws from it. The main window's working state is put back after a
// page and after a reference click, so that its next evaluation still uses its own job.
#include <QString>
#include <cmath>
#include <string_view>

#include "colour/colorimetry.h"
#include "engine/jobs/job_archive.h"
#include "engine/jobs/job_sheet.h"
#include "engine/recipes/sample_evaluation.h"
#include "engine/state/search_control.h"
#include "engine/state/working_state.h"
#include "library/library_text.h"
#include "library/library_reasons.h"
#include "library/recipe_sheet_window.h"
#include "ui/colour_settings.h"
#include "ui/refusal.h"
#include "ui/busy_state.h"

namespace tinctor::library {

namespace {
// A sheet refused while another engine search runs shows so until that search has ended.
void refuseWhileSearching(QWidget& control) {
    ui::refuseWhile(control, {SheetWaitsForSearchText, {}}, [] { return engine::searchControl().Running; });
}
}  // namespace


using engine::shared;

namespace {

// The sheet's value labels that an evaluation writes: emptied before each job is loaded, so a
// sheet never shows the figures of the job before it.
// An amount as the recipe cells show it: empty unless it is a number above `least`.
std::string amountText(float value, std::string_view pattern, float least = 0.0f) {
    return std::isfinite(value) && value > least ? format(value, pattern) : std::string();
}

void clearEvaluationLabels(LIST9& w) {
    for (int n = 0; n < 6; ++n) display(w.Label7[n], "");
    for (int i : {18, 19, 20, 44, 45, 46, 47, 48, 49, 50, 51, 54, 66, 67, 68, 70}) display(w.Label1[i], "");
}

}  // namespace

void LIST9::connectJobSheet() {
    Label14.Click = [this](int i) { Label14_Click(i); };
    Label15.Click = [this](int i) { Label15_Click(i); };
    Label16.Click = [this](int i) { Label16_Click(i); };
}

std::vector<QWidget*> LIST9::jobSheetLabels() const {
    std::vector<QWidget*> out;
    for (int i : {18, 19, 20, 22, 23, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 66, 67, 68, 70, 81})
        out.push_back(&Label1[i]);
    for (int k = 0; k <= 26; ++k) out.push_back(&Label2[k]);
    for (int n = 0; n < 6; ++n) out.push_back(&Label7[n]);
    for (int i = 0; i < 31; ++i) out.push_back(&Label9[i]);
    for (int i = 0; i < 31; ++i) out.push_back(&Label10[i]);
    return out;
}

bool LIST9::print888(int32_t record, int16_t round, const std::string& monthId, const std::string& book) {
    const engine::JobReference reference{book.empty() ? engine::archiveBook() : book, monthId, record, round};
    if (!engine::readJobReference(reference, JobSheetLoaded)) return false;
    const engine::JobRecord& job = JobSheetLoaded.job;
    auto& s = shared();
    for (int k = 0; k <= 26; ++k) display(Label2[k], "");
    display(Label1[81], format(job.WorkingMode, "0"));
    clearEvaluationLabels(*this);
    for (int i = 1; i <= 31; ++i) {
        s.StandardReflectance[i] = job.StandardReflectance[i];
        s.BatchReflectance[i] = job.BatchReflectance[i];
    }
    if (!(s.StandardReflectance[3] > 0)) return true;  // loaded, but no sheet
    for (int i = 1; i <= 31; ++i) {
        display(Label9[i - 1], format(s.StandardReflectance[i], "#0.00"));
        display(Label10[i - 1], positiveOrEmpty(s.BatchReflectance[i], "#0.00"));
    }
    display(Label1[22], platform::trimmed(job.ColourNumber));
    display(Label1[23], platform::trimmed(job.ProductName));
    display(Label1[52], platform::trimmed(job.Material));
    display(Label1[53], platform::trimmed(job.FreeText));
    if (JobSheetLoaded.roundShown) {
        // The round replaces the job's sample and recipe.
        const engine::CorrectionRoundRecord& r = JobSheetLoaded.round;
        display(Label1[22], platform::trimmed(r.ColourNumber));
        for (int i = 1; i <= 31; ++i) {
            s.BatchReflectance[i] = r.BatchReflectance[i];
            display(Label10[i - 1], format(r.BatchReflectance[i], "##0.00"));
        }
        for (int j = 1; j <= 9; ++j) {
            display(Label2[j - 1], platform::trimmed(r.DyeCodes[j]));
            display(Label2[j + 8], amountText(r.Amounts[j], "#0.0####"));
            display(Label2[j + 17], amountText(r.Result[j], "#0.0####", 0.000001f));
        }
    } else {
        const bool corrected = s.BatchReflectance[3] > 0 && job.WorkingMode == 1;
        for (int j = 1; j <= 9; ++j) {
            display(Label2[j - 1], platform::trimmed(job.DyeCodes[j]));
            display(Label2[j + 8], amountText(corrected ? job.SecondAmounts[j] : job.Amounts[j], "###0.0####"));
        }
        // A job saved without a correction counts as a job without a dyed sample.
        if (job.WorkingMode == 0)
            for (int i = 1; i <= 31; ++i) s.BatchReflectance[i] = 0.0f;
    }
    showJobSheetCost(job);
    // A measured sheet is evaluated under D65 (which stays in force).
    if (s.BatchReflectance[3] > 0) print5(s.StandardReflectance, s.BatchReflectance);
    return true;
}

void LIST9::showJobSheetCost(const engine::JobRecord& job) {
    // The cost of the recipe the sheet shows (its first amount column), priced as the main
    // window prices it; blank when none of its dyes is found.
    platform::Bounded<std::string, 1, 9> names;
    platform::Bounded<float, 1, 9> amounts;
    for (int j = 1; j <= 9; ++j) {
        names[j] = textOf(Label2[j - 1]);
        amounts[j] = static_cast<float>(numberOf(Label2[j + 8]));
    }
    const auto cost = engine::jobSheetCost(names, amounts, job.DyeMaterials, engine::jobSheetMaterial(job));
    display(Label1[54], cost ? format(*cost, "##0.00") : std::string());
}

int LIST9::jobSheetContent(const engine::JobReference& reference, bool recompute) {
    if (!recompute)
        if (const JobSheetContent* kept = JobSheets.find(reference)) {
            showJobSheetContent(*kept);
            return kept->drawn ? (kept->measured ? 2 : 1) : 0;
        }
    ++JobSheetComputations;
    const engine::JobSheetSources before = engine::jobSheetSources(reference, 1);
    JobSheetContent c;
    c.loaded = print888(reference.record, reference.round, reference.monthId, reference.book);
    if (c.loaded) c.material = engine::jobSheetMaterial(JobSheetLoaded.job);
    const engine::JobSheetSources read = engine::jobSheetSources(reference, c.material);
    bool keep = true;
    auto& s = shared();
    if (c.loaded && s.StandardReflectance[3] > 0) {
        c.drawn = true;
        for (int i = 1; i <= 31; ++i) {
            display(Label9[i - 1], positiveOrEmpty(s.StandardReflectance[i], "#0.00"));
            display(Label10[i - 1], positiveOrEmpty(s.BatchReflectance[i], "#0.00"));
        }
        c.measured = s.BatchReflectance[3] > 0;
        if (!c.measured) {
            // The forecast, in the job's own material, of the dyes the sheet shows.
            platform::Bounded<std::string, 1, 9> dyes;
            for (int j = 1; j <= 9; ++j) dyes[j] = textOf(Label2[j - 1]);
            s.CurrentMaterial = c.material;
            colour::Curve predicted;
            platform::Bounded<float, 1, 9> amounts;
            const engine::ForecastResult forecast = engine::forecastJobSheet(dyes, predicted, amounts);
            if (forecast == engine::ForecastMade) {
                for (int i = 1; i <= 31; ++i) display(Label10[i - 1], format(predicted[i], "#0.00"));
                s.BatchReflectance = predicted;
            }
            // Refused: the sheet shows no sample, and is computed again next time.
            if (forecast == engine::ForecastRefused) keep = false;
        }
        DE666B();
        // The MI of the sheet's own standard and sample, from the evaluation just made.
        if (SheetStandardCurve[3] > 0 && SheetSampleCurve[3] > 0)
            display(Label1[20], format(engine::sampleEvaluation().QcResultVector[40], "##0.00"));
    }
    // Kept only when no source changed while the sheet was computed (the forecast lets events
    // through); the K/S factors are taken as the computation left them.
    const engine::JobSheetSources sources = engine::jobSheetSources(reference, c.material);
    keep = keep && sources.jobFile == before.jobFile && sources.roundFile == before.roundFile &&
           sources.dyeGeneration == read.dyeGeneration && sources.dyeHeaders == read.dyeHeaders &&
           sources.dyeLevels == read.dyeLevels && sources.weightingTable == read.weightingTable;
    for (QWidget* label : jobSheetLabels()) c.captions.push_back(ui::caption(label).toStdString());
    const auto& e = engine::sampleEvaluation();
    c.QcResultVector = e.QcResultVector;
    c.QcStandardKsNorm = e.QcStandardKsNorm;
    c.QcBatchKsNorm = e.QcBatchKsNorm;
    c.QcBatchKsScaled = e.QcBatchKsScaled;
    c.SheetStandardCurve = SheetStandardCurve;
    c.SheetSampleCurve = SheetSampleCurve;
    c.illuminant = colour::colorimetry().CurrentIlluminant;
    if (keep && c.drawn)
        JobSheets.store(reference, sources, c);
    else
        JobSheets.drop(reference);
    return c.drawn ? (c.measured ? 2 : 1) : 0;
}

void LIST9::showJobSheetContent(const JobSheetContent& c) {
    if (!c.drawn) return;
    const std::vector<QWidget*> labels = jobSheetLabels();
    // Only the captions that differ are set: most stay from sheet to sheet.
    for (std::size_t k = 0; k < labels.size() && k < c.captions.size(); ++k) {
        const QString caption = QString::fromStdString(c.captions[k]);
        if (ui::caption(labels[k]) != caption) ui::setCaption(labels[k], caption);
    }
    auto& e = engine::sampleEvaluation();
    e.QcResultVector = c.QcResultVector;
    e.QcStandardKsNorm = c.QcStandardKsNorm;
    e.QcBatchKsNorm = c.QcBatchKsNorm;
    e.QcBatchKsScaled = c.QcBatchKsScaled;
    SheetStandardCurve = c.SheetStandardCurve;
    SheetSampleCurve = c.SheetSampleCurve;
    // The illuminant the computed sheet left in force, with its tables.
    auto& colorimetry = colour::colorimetry();
    if (colorimetry.CurrentIlluminant != c.illuminant) {
        colorimetry.CurrentIlluminant = c.illuminant;
        colour::loadWeightingTables();
    }
}

void LIST9::drawJobSheet(bool measured) {
    PRINT2();
    if (measured) {
        int16_t diagram = 0;
        print4(diagram);
    }
    PRINT1();
    print3();
}

void LIST9::PRINT000() {
    const bool recompute = JobSheetRecompute;
    JobSheetRecompute = false;
    // No sheet without its forecast: refused while another engine search runs.
    if (engine::searchControl().Running) {
        refuseWhileSearching(Command1[2]);
        return;
    }
    paint(Command1[2], 7);
    auto& s = shared();
    SheetShiftX = static_cast<float>(platform::numericValue(textOf(Text1[61])));
    SheetShiftY = static_cast<float>(platform::numericValue(textOf(Text1[62])));
    if (printer) printer->ScaleLeft = printer->ScaleTop = 0;
    const std::string fallback = engine::archiveBook();
    for (int k = 0; k < 8; ++k) {
        const engine::JobReference r = engine::jobReferenceOf(s.ListRequest, k + 1, fallback);
        JobSheetBooks[static_cast<std::size_t>(k)] = r.book;
        display(Label14[k], r.monthId);
        display(Label15[k], format(r.record, "######"));
        display(Label16[k], format(r.round, "######"));
    }
    Picture1->Cls();
    if (printer) printer->Cls();
    SheetInk.clear();
    const float firstY = SheetShiftY;
    PaperShiftY = 0;
    const int right = layoutDefault(78, 500, 32767, 3500), down = layoutDefault(79, 500, 32767, 3500);
    const int perRow = engine::sheetsPerRow(SheetOptions);
    engine::WorkingStateKeeper keep;
    int n = 0;
    for (int k = 0; k < 8; ++k) {
        const engine::JobReference r{JobSheetBooks[static_cast<std::size_t>(k)], textOf(Label14[k]),
                                     wholeNumberOf(Label15[k]), platform::toInt16(numberOf(Label16[k]))};
        if (r.record < 1) continue;
        const int kind = jobSheetContent(r, recompute);
        if (kind == 0) continue;  // nothing loaded, or no standard: no sheet, no move
        // A row that would pass the paper's bottom starts a new paper page.
        if (n > 0 && n % perRow == 0) placeRowOnPaper(firstY, down);
        drawJobSheet(kind == 2);
        ++n;
        moveToNextSheet(n, perRow, right, down);
    }
    SheetShiftX = static_cast<float>(platform::numericValue(textOf(Text1[61])));
    SheetShiftY = static_cast<float>(platform::numericValue(textOf(Text1[62])));
    PaperShiftY = 0;
}

void LIST9::showJobReference(int i) {
    if (i < 0 || i > 7) return;
    const engine::JobReference r{JobSheetBooks[static_cast<std::size_t>(i)], textOf(Label14[i]),
                                 wholeNumberOf(Label15[i]), platform::toInt16(numberOf(Label16[i]))};
    if (engine::searchControl().Running) {
        refuseWhileSearching(Label15[i]);
        return;
    }
    ui::BusyScope busy(busyState());
    engine::WorkingStateKeeper keep;
    ui::computeUnder(sheetSettings(), [&] { jobSheetContent(r, true); });
}

void LIST9::Label15_Click(int i) {
    for (int k = 0; k < 8; ++k) paint(Label15[k], 7);
    paint(Label15[i], 11);
    showJobReference(i);
}

void LIST9::Label14_Click(int i) { Label15_Click(i); }
void LIST9::Label16_Click(int i) { Label15_Click(i); }

}  // namespace tinctor::library
