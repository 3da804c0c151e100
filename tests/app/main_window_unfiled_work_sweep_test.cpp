// Every control of the main window, inside the program with all its windows, used once from a
// state with unfiled work: (1) a measured standard and three dyes typed, nothing saved; (2) a
// job reloaded from the archive, its next dyeing measured and corrected, a colour number typed.
// After each use the work must still be on the screen (a look, a pick, a recalculation, a tool
// window opened on it), have been filed, or the control must show the refusal colour; only
// "Clear" drops it. The windows a control opens are closed again before the next one, and they
// must not have taken the work either. The tables are printed for the closing note.
#include <iostream>
#include <set>

#include "concept/registration.h"
#include "conversion/recipe_workbench.h"
#include "correction/correction_window.h"
#include "dyedata/basis_registration.h"
#include "dyedata/dye_editor.h"
#include "dyedata/ks_registration.h"
#include "dyedata/registration.h"
#include "dyedata/selection_registration.h"
#include "engine/jobs/job_archive.h"
#include "huecircle/editor_registration.h"
#include "huecircle/registration.h"
#include "library/registration.h"
#include "mainwindow/pickers.h"
#include "mainwindow/recipe_cells.h"
#include "qc/index_windows_registration.h"
#include "qc/qc_window.h"
#include "search/registration.h"
#include "tests/mainwindow/workflow_fixture.h"
#include "tests/support/unfiled_work_sweep.h"

namespace tinctor::mainwindow::test::unfiled_work_sweep {
namespace {

using engine::shared;
using testing::ControlName;

constexpr int StandardButton = 7, SampleButton = 5, Vrl = 17, Save = 6, Clear = 20, AdjustMode = 20;
constexpr const char* ReloadedNumber = "BR-001 second";

class MainWindowSweep : public RecipeWorkflow {
protected:
    void SetUp() override {
        RecipeWorkflow::SetUp();
        if (IsSkipped()) return;
        registerPickers();
        correction::registerCorrectionWindows();
        conversion::registerConversionWindows();
        huecircle::registerDescriptionWindow();
        huecircle::registerDyeDataEditor();
        concepts::registerConceptWindow();
        dyedata::registerKsTableWindows();
        dyedata::registerDyeSelectionWindow();
        search::registerSearchWindows();
        dyedata::registerBasisAndAuxiliaryWindows();
        qc::registerQcWindows();
        qc::registerIndexWindows();
        library::registerLibraryWindow();
        dyedata::registerDyeDataWindows();
        ui::windows().EndProgram = [this] { ++programEnds; };
        float levels[3] = {1.0f, 0.25f, 0.1f};
        for (int r = 0; r < 3; ++r) amounts[r] = standardDyes()[size_t(r)].amount;
        standard = standardCurve();
        firstDyeing = dyeing(levels, amounts, 0.9f);
        nextDyeing = dyeing(levels, amounts, 0.85f);
    }
    void TearDown() override {
        closeOtherWindows();
        correction::releaseCorrectionWindows();
        conversion::releaseConversionWindows();
        huecircle::releaseDescriptionWindow();
        huecircle::releaseDyeDataEditor();
        dyedata::dyeSelectionWindow().reset();
        concepts::releaseConceptWindow();
        dyedata::ksTableWindows() = {};
        search::searchWindows().reset();
        dyedata::basisAndAuxiliaryWindows().reset();
        qc::releaseIndexWindows();
        qc::releaseQcWindows();
        library::releaseRecipeSheetWindow();
        library::releaseLibraryWindow();
        dyedata::dyeDataWindows().reset();
        pickers().reset();
        RecipeWorkflow::TearDown();
    }

    // Every window but the main window is closed again (a close its work refuses is forced:
    // the sweep judges the main window's work, and the window must not stay over the next use).
    void closeOtherWindows() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* form = qobject_cast<ui::Form*>(top);
            if (!form || form == w.get() || !form->isVisible()) continue;
            form->Unload();
            if (form->isVisible()) form->hide();
        }
        QCoreApplication::processEvents();
    }
    // After a use: a measurement it started ends, the queue is emptied, the other windows close,
    // and what a use arms or switches program-wide (delete, "save", Auto, the data root, the
    // substrate measurement) is put back, so that the next control starts from the same place.
    void tidy() {
        noteRefusals();
        if (w->Measurement && w->Measurement->waiting()) testing::awaitMeasurement(*w->Measurement);
        for (const auto& entry : fs::directory_iterator(queue))
            if (entry.is_regular_file()) fs::remove(entry.path());
        closeOtherWindows();
        w->showNormal();
        w->DeleteArmed = w->RememberNextChoice = w->AutoMeasure = 0;
        if (w->SubstrateMeasureMode > 0 || shared().DataRoot != DefaultDataRoot || !w->isLoaded() || programEnds > 0) {
            // A window that ended, or left on another data root or a substrate measurement, is
            // started afresh.
            w->Timer1.setInterval(0);
            w.reset();
            shared().DataRoot = DefaultDataRoot;
            w = std::make_unique<MPPPM>();
            arrangedScreen.clear();
            w->Show();
            w->WindowReady = 1;
            w->Timer1.setInterval(0);
            w->MeasurementOptions.timeLimitSeconds = 20;
            programEnds = 0;
        }
    }
    // The controls that show the refusal colour after a use (the sweep judges a refused use
    // that kept the work as kept; the table names them apart).
    void noteRefusals() {
        if (!w) return;
        for (const auto& [name, array] : w->arrays())
            for (int index : array->indices())
                if (rgbOf(ui::backColour(array->widget(index))) == qbOf(ui::RefusalColour) &&
                    !magentaWhenArranged.count({name, index}))  // END and others are magenta by design
                    refusedSeen.insert({name, index});
    }
    // Starts each use from a new job, and queues a spare measurement of the same curves for a
    // use of the measure buttons.
    void startFresh() {
        w->showNormal();
        testing::click(&w->Command1[Clear]);
        ASSERT_FALSE(w->holdsUnfiledWork());
    }
    void spareMeasurement(const Curve& curve) { queueMeasurement(curve); }

    // The controls in the order the sweep uses them.
    std::vector<ControlName> controlOrder() {
        std::vector<ControlName> order;
        for (const auto& [name, array] : w->arrays())
            for (int index : array->indices()) order.push_back({name, index});
        return order;
    }
    void noteMagentaWhenArranged() {
        magentaWhenArranged.clear();
        for (const auto& [name, array] : w->arrays())
            for (int index : array->indices())
                if (rgbOf(ui::backColour(array->widget(index))) == qbOf(ui::RefusalColour)) magentaWhenArranged.insert({name, index});
    }
    // Every caption and text of the main window (the colours aside: a refusal shown by the last
    // use says nothing about the state).
    std::vector<QString> screen() {
        std::vector<QString> shown;
        for (const auto& [name, array] : w->arrays())
            for (int index : array->indices()) shown.push_back(ui::caption(array->widget(index)));
        return shown;
    }
    // The state is restored by arranging it again, unless the last use left the screen exactly
    // as it was arranged (most controls): then it stands as it is, with its spare measurement.
    bool stillArranged(const Curve& spare) {
        if (!w->isLoaded() || programEnds > 0 || arrangedScreen.empty() || screen() != arrangedScreen) return false;
        if (w->isMinimized()) w->showNormal();
        spareMeasurement(spare);
        return true;
    }

    // State 1: the standard measured, the three dyes typed, the recipe predicted.
    ui::Form* measuredStandardWithDyes() {
        if (stillArranged(standard)) return w.get();
        startFresh();
        measure(StandardButton, standard);
        for (int r = 1; r <= 3; ++r) type(6 + r, standardDyes()[size_t(r - 1)].name);
        arranged = shownWork();
        arrangedScreen = screen();
        noteMagentaWhenArranged();
        spareMeasurement(standard);
        return w.get();
    }
    // State 2: the saved job reloaded, its next dyeing measured and corrected, a colour number
    // typed over the stored one.
    ui::Form* reloadedJobCorrected() {
        ++arranges;
        // A measure button used next measures its own row again: the spare is that row's curve.
        const std::vector<ControlName> order = controlOrder();
        const bool standardNext = arranges >= 2 && size_t(arranges - 2) < order.size() &&
                                  order[size_t(arranges - 2)] == ControlName{"Command1", StandardButton};
        const Curve& spare = standardNext ? standard : nextDyeing;
        if (stillArranged(spare)) {
            roundsArranged = roundCount();
            return w.get();
        }
        startFresh();
        // The month of the saved job, whatever the last use looked at.
        testing::click(&w->Label25[0]);
        testing::click(&w->Label2[3]);
        testing::click(&w->Label3[jobMonthIndex]);
        testing::click(&w->Label6[0]);
        measure(SampleButton, nextDyeing);
        testing::click(&w->Command1[Vrl]);
        type(0, ReloadedNumber);
        if (!correctedRecipeStands())
            std::cout << "no corrected recipe after the use before arrange " << arranges << " ("
                      << (arranges >= 3 ? controlOrder()[size_t(arranges - 3)].first + "(" +
                                              std::to_string(controlOrder()[size_t(arranges - 3)].second) + ")"
                                        : std::string("-"))
                      << "): number \"" << textOf(w->Text1[0]) << "\" recipe "
                      << textOf(w->Text1[16]) << " corrected " << textOf(w->Label8[36]) << " mode " << w->WorkingMode
                      << " sample " << textOf(w->Label20[10]) << std::endl;
        arranged = shownWork();
        arrangedSample = rowCurve(w->Label20);
        roundsArranged = roundCount();
        arrangedScreen = screen();
        noteMagentaWhenArranged();
        spareMeasurement(spare);
        return w.get();
    }
    void saveFirstJob() {
        startFresh();
        measure(StandardButton, standard);
        typeRecipe(amounts);
        type(0, "BR-001");
        testing::click(&w->Label1[AdjustMode]);
        measure(SampleButton, firstDyeing);
        testing::click(&w->Command1[Vrl]);
        testing::click(&w->Command1[Save]);
        ASSERT_EQ(textOf(w->Text1[0]), "") << "saved";
        month = w->ArchiveMonthId;
        jobMonthIndex = w->MonthIndex;
    }

    struct Work {
        std::vector<std::string> standard, sample, codes;
        std::string colourNumber;
        bool operator==(const Work&) const = default;
    };
    Work shownWork() {
        Work work;
        for (int p = 0; p <= 30; ++p) {
            work.standard.push_back(textOf(w->Label17[p]));
            work.sample.push_back(textOf(w->Label20[p]));
        }
        for (int r = 1; r <= 3; ++r) work.codes.push_back(textOf(w->Text1[6 + r]));
        work.colourNumber = textOf(w->Text1[0]);
        return work;
    }
    bool correctedRecipeStands() {
        for (int c = 36; c <= 38; ++c)
            if (!(numberOf(w->Label8[c]) > 0)) return false;
        return true;
    }
    // The window is still the program's, and shows the arranged measurements and dyes (a
    // recalculation may work the recipe out again from them: it is not lost).
    bool workHeld(bool corrected) {
        // A measurement the use started is judged by what it brings.
        if (w->Measurement && w->Measurement->waiting()) testing::awaitMeasurement(*w->Measurement);
        if (!w->isLoaded() || programEnds > 0) return false;
        Work shown = shownWork();
        // A dyed sample measured over a new job adds to its work.
        if (!corrected) shown.sample = arranged.sample;
        // The corrected recipe is worked out from the measurements: under another material
        // chosen it is worked out for that material's dyes, and again when material 1 is back.
        return shown == arranged && (!corrected || correctedRecipeStands() || shared().CurrentMaterial != 1);
    }
    int32_t roundCount() {
        int32_t count = 0;
        engine::CorrectionRoundFile(engine::CountRecords, count, month);
        return count;
    }
    // This use saved the reloaded job: a round of the dyeing measured was appended, and the job
    // holds the typed colour number.
    bool reloadedJobFiled() {
        const int32_t count = roundCount();
        if (count <= roundsArranged) return false;
        int32_t record = count;
        if (!engine::CorrectionRoundFile(engine::ReadRecord, record, month)) return false;
        const engine::CorrectionRoundRecord& round = engine::jobArchive().CorrectionRoundBuffer;
        if (round.ColourNumber != ReloadedNumber || round.BatchReflectance != arrangedSample) return false;
        record = round.JobRecord;
        return engine::JobArchiveFile(engine::ReadRecord, record, month) &&
               engine::jobArchive().JobBuffer.ColourNumber == ReloadedNumber;
    }

    testing::UnfiledWorkCase sweepCase(const std::string& name, bool corrected) {
        testing::UnfiledWorkCase c;
        c.window = name;
        c.workHeld = [this, corrected] { return workHeld(corrected); };
        c.workFiled = corrected ? std::function<bool()>([this] { return reloadedJobFiled(); }) : [] { return false; };
        c.droppers = {{"Command1", Clear}};
        c.tidy = [this] { tidy(); };
        return c;
    }

    // Prints the table, the controls that did not simply keep the work, and those that kept it
    // by refusing; no control may lose it, and the frame close keeps it, refused where it shows.
    void expectSweptWhole(const testing::SweepTable& table) {
        std::cout << table.summary() << std::endl;
        for (const testing::SweepRow& row : table.rows)
            if (row.outcome != testing::SweepOutcome::Kept && row.outcome != testing::SweepOutcome::NotShown)
                std::cout << "  " << row.control.first << "(" << row.control.second << "): " << testing::outcomeName(row.outcome)
                          << std::endl;
        std::cout << "  controls that showed the refusal colour after a use (" << refusedSeen.size() << "):";
        for (const ControlName& name : refusedSeen) std::cout << " " << name.first << "(" << name.second << ")";
        std::cout << std::endl;
        EXPECT_EQ(table.losses(), std::vector<std::string>{}) << "controls that lost the work";
        EXPECT_EQ(table.rows.back().control, (ControlName{"Frame", 0}));
        // Refused, and seen: END (magenta at rest) shows the refusal with its colours exchanged.
        EXPECT_EQ(table.rows.back().outcome, testing::SweepOutcome::Refused) << "the frame close";
    }

    float amounts[3];
    Curve standard, firstDyeing, nextDyeing;
    Work arranged;
    std::set<ControlName> refusedSeen, magentaWhenArranged;
    std::vector<QString> arrangedScreen;
    int arranges = 0;
    int jobMonthIndex = 0;
    Curve arrangedSample;
    int32_t roundsArranged = 0;
    std::string month;
    int programEnds = 0;
};

TEST_F(MainWindowSweep, AMeasuredStandardWithItsDyesSurvivesEveryControl) {
    testing::UnfiledWorkCase c = sweepCase("main window, measured standard and dyes", false);
    c.arrange = [this] { return measuredStandardWithDyes(); };
    expectSweptWhole(testing::sweepUnfiledWork(c));
}

TEST_F(MainWindowSweep, AReloadedJobWithACorrectedRecipeSurvivesEveryControl) {
    saveFirstJob();
    testing::UnfiledWorkCase c = sweepCase("main window, reloaded job corrected", true);
    c.arrange = [this] { return reloadedJobCorrected(); };
    expectSweptWhole(testing::sweepUnfiledWork(c));
}

}  // namespace
}  // namespace tinctor::mainwindow::test::unfiled_work_sweep
