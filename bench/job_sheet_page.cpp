// A page of eight job sheets, each a forecast of a job never dyed (three demo dyes on the demo
// material, under the weighting table the data builders make): the first drawing (each job
// read, forecast and evaluated), the redraw after a box edit (from the job sheet cache), and
// the floor: the drawing alone with the forecasts' results given (each sheet's labels and
// evaluation put in place, then drawn).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "colour/colorimetry.h"
#include "engine/jobs/job_archive.h"
#include "engine/dyes/ks_model.h"
#include "engine/records/text_record_file.h"
#include "engine/recipes/named_dye_set_solver.h"
#include "engine/state/working_state.h"
#include "library/recipe_sheet_window.h"
#include "library/registration.h"
#include "platform/format_pattern.h"
#include "platform/host_path.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "tests/support/weighting_table.h"
#include "tools/lib/demo_material.h"
#include "ui/windows.h"

namespace {
using namespace tinctor;
namespace fs = std::filesystem;

const char* const Dyes[3] = {"Golden Yellow GR", "Red 3B", "Blue BR"};

// A standard of the three dyes at `amounts` by the mixing model over their unit K/S.
colour::Curve mixed(const float (&amounts)[3]) {
    auto& s = engine::shared();
    const engine::WorkingState kept = s;
    s.CurrentMaterial = 1;
    const float levels[3] = {1.0f, 0.25f, 0.1f};
    for (int r = 1; r <= 3; ++r) {
        s.RecipeDyeNames[r] = Dyes[r - 1];
        s.RecipeConcentrations[r] = levels[r - 1];
    }
    for (int i = 1; i <= 31; ++i) s.StandardReflectance[i] = 50.0f;
    engine::BuildKsMatrix();
    colour::Curve ks, standard;
    for (int r = 1; r <= 3; ++r)
        for (int i = 1; i <= 31; ++i)
            ks[i] += amounts[r - 1] / s.RecipeLevelConcentrations[r] * s.UnitKsMatrix[31 * r + i];
    engine::predictedReflectance(ks, standard);
    s = kept;
    return standard;
}

struct Page {
    tinctor::testing::TempRoot root;
    library::LIST9* w = nullptr;
    std::vector<library::JobSheetContent> given;
    bool ok = false;

    Page() {
        tinctor::testing::qtApp();
        auto& s = engine::shared();
        s.DataRoot = "D:\\ZQ18VRL";
        s.SubstrateRecord = 1;
        s.SelectedIlluminant = colour::IlluminantD65;
        s.ArchiveBook.setText("A");
        if (!tinctor::testing::installWeightingTable()) return;
        platform::makeFolders("D:\\ZQ18VRL\\zqKS");
        platform::makeFolders("D:\\ZQ18VRL\\yun");
        std::ifstream in(tools::demoMaterialSource(tinctor::testing::sourceDataDir()));
        std::stringstream text;
        text << in.rdbuf();
        if (tools::writeDemoMaterial(tools::parseDemoMaterial(text.str()), 1) == tools::InstallResult::Failed) return;
        colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
        colour::colorimetry().CurrentObserver = colour::Observer10;
        colour::loadWeightingTables();
        s.ListRequest.clear();
        for (int k = 1; k <= 8; ++k) {
            engine::JobRecord job;
            job.ColourNumber = "C-" + std::to_string(k);
            const float amounts[3] = {0.4f + 0.2f * static_cast<float>(k), 0.1f + 0.05f * static_cast<float>(k), 0.08f};
            job.StandardReflectance = mixed(amounts);
            for (int j = 1; j <= 3; ++j) {
                job.DyeCodes[j] = Dyes[j - 1];
                job.Amounts[j] = amounts[j - 1];
                job.DyeMaterials[j] = 1;
            }
            engine::jobArchive().JobBuffer = job;
            int32_t record = 0;
            engine::JobArchiveFile(engine::WriteRecord, record, "2611");
            s.ListRequest.setChars(4 * k - 3, 4, "2611");
            s.ListRequest.setChars(7 * k + 34, 7, platform::formatPattern(record, "00000") + "00");
        }
        s.ListRequest.setChars(99, 2, "BB");
        library::registerLibraryWindow();
        if (!ui::showForm("LIST9")) return;
        w = library::recipeSheetWindow();
        w->noteActivated();
        // A sheet of fields, graph with its figures, recipe table; two sheets a row.
        w->GraphOn = 1;
        for (int k : {1, 2, 3, 10, 11, 12, 13, 14, 15, 16}) w->FieldFlags[static_cast<std::size_t>(k)] = 1;
        w->IlluminantFlags = {0, 1, 1, 1, 0, 0, 1};
        for (int k : {1, 2, 3, 10, 11, 12, 13, 14, 15, 16}) {
            w->Text1[3 * k - 2].setText(QStringLiteral("8"));
            w->Text1[3 * k - 1].setText(QStringLiteral("2000"));
            w->Text1[3 * k].setText(QString::number(200 * k));
        }
        w->Text1[68].setText(QStringLiteral("200"));
        w->Text1[69].setText(QStringLiteral("2000"));
        w->Text1[79].setText(QStringLiteral("4000"));
        firstDrawing();
        // The files as changed long ago, so that the cache keeps what it computes.
        const auto past = fs::file_time_type::clock::now() - std::chrono::seconds(10);
        for (const auto& e : fs::recursive_directory_iterator(root.path()))
            if (e.is_regular_file()) fs::last_write_time(e.path(), past);
        firstDrawing();  // the engine notices the dye files' new times
        firstDrawing();
        for (int k = 0; k < 8; ++k) {
            const engine::JobReference r = engine::jobReferenceOf(s.ListRequest, k + 1, "A");
            if (const library::JobSheetContent* c = w->JobSheets.find(r)) given.push_back(*c);
        }
        ok = given.size() == 8;
    }
    ~Page() { library::releaseRecipeSheetWindow(); }

    void firstDrawing() {
        w->JobSheetRecompute = true;
        w->drawRequestedSheets();
    }
    void redraw() { w->Text1_LostFocus(5); }
    // The drawing alone: each sheet's given results into the labels, then the sheet.
    void drawingAlone() {
        w->Picture1->Cls();
        const float x0 = 0, y0 = 0;
        for (std::size_t k = 0; k < given.size(); ++k) {
            w->SheetShiftX = x0 + static_cast<float>(3500 * (k % 2));
            w->SheetShiftY = y0 + static_cast<float>(4000 * (k / 2));
            w->showJobSheetContent(given[k]);
            w->drawJobSheet(given[k].measured);
        }
    }
};

Page& page() {
    static Page p;
    return p;
}

void BM_JobSheetPageFirstDrawing(benchmark::State& state) {
    Page& p = page();
    if (!p.ok) {
        state.SkipWithError("no CIE tables or demo material");
        return;
    }
    for (auto _ : state) p.firstDrawing();
}
BENCHMARK(BM_JobSheetPageFirstDrawing)->Unit(benchmark::kMillisecond);

void BM_JobSheetPageRedrawAfterEdit(benchmark::State& state) {
    Page& p = page();
    if (!p.ok) {
        state.SkipWithError("no CIE tables or demo material");
        return;
    }
    p.firstDrawing();
    const int before = p.w->JobSheetComputations;
    for (auto _ : state) p.redraw();
    if (p.w->JobSheetComputations != before) state.SkipWithError("the redraw computed a sheet");
}
BENCHMARK(BM_JobSheetPageRedrawAfterEdit)->Unit(benchmark::kMillisecond);

void BM_JobSheetPageDrawingAlone(benchmark::State& state) {
    Page& p = page();
    if (!p.ok) {
        state.SkipWithError("no CIE tables or demo material");
        return;
    }
    for (auto _ : state) p.drawingAlone();
}
BENCHMARK(BM_JobSheetPageDrawingAlone)->Unit(benchmark::kMillisecond);

}  // namespace
