// Every control of the main window, inside the program with all its windows, used once from a
// state with unfiled work: (1) a measured standard and three dyes typed, nothing saved; (2) a
// job reloaded from the archive, its next dyeing measured and corrected, a colour number typed.
// After each use the work must still be on the screen (a look, a pick, a recalculation, a tool
// window opened on it), have been filed, or the control must show the refusal colour; only
// "Clear" drops it. The windows a control opens are closed again before the next one, and they
// must not have taken the work either. The tables are printed for the closing note.
#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>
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
#include "library/colour_library_window.h"
#include "library/registration.h"
#include "mainwindow/pickers.h"
#include "mainwindow/recipe_cells.h"
#include "qc/index_windows_registration.h"
#include "qc/qc_window.h"
#include "search/registration.h"
#include "tests/mainwindow/workflow_fixture.h"
#include "tests/support/sweep_program_windows.h"
#include "tests/support/unfiled_work_sweep.h"
#include "tools/lib/measuring_standin.h"

namespace tinctor::mainwindow::test::unfiled_work_sweep {
namespace {

using engine::shared;
using testing::ControlName;

constexpr int StandardButton = 7, SampleButton = 5, Vrl = 17, Save = 6, Clear = 20, AdjustMode = 20;
// The colour library: the main window's "Library", and in the library window its library of
// standards, "Build library", "Search" and the confirm.
constexpr int LibraryButton = 2, StandardsLibrary = 8, BuildLibrary = 1, SearchLibrary = 3, ConfirmPick = 8;
// The correction window: the main window's button that opens it, its "+" of every slot and its
// confirm.
constexpr int CorrectionButton = 3, CorrectionStepUp = 24, CorrectionConfirm = 23;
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
        emptyQueue();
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
    // A measurement of an arrangement: the first of the test through the stand-in's program; the
    // others by the stand-in's own answer run in this process, which writes the same answer
    // records without starting a program each time, taken by the window's own poll (the tick
    // of its timer) run at once rather than waited for. Only the arrangement's request is
    // answered so: the uses the sweep judges measure through the program.
    void arrangeMeasure(int button, const Curve& curve) {
        if (!arrangedByProgram) {
            arrangedByProgram = true;
            measure(button, curve);
            return;
        }
        queueMeasurement(curve);
        const auto byProgram = w->MeasurementOptions.startProgram;
        w->MeasurementOptions.startProgram = [](int& pid) {
            pid = 0;
            return tools::answerRequest(tools::standinSwitchesFromEnvironment({})) == tools::StandinOutcome::Answered;
        };
        testing::click(&w->Command1[button]);
        w->MeasurementOptions.startProgram = byProgram;
        for (int k = 0; k < 3 && w->Measurement && w->Measurement->waiting(); ++k) {
            w->Timer2.Tick();
            QCoreApplication::processEvents();
        }
        if (w->Measurement) testing::awaitMeasurement(*w->Measurement);
        EXPECT_TRUE(w->Measurement && !w->Measurement->waiting()) << "the arrangement's measurement ended";
    }
    bool arrangedByProgram = false;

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
        arrangeMeasure(StandardButton, standard);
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
        arrangeMeasure(SampleButton, nextDyeing);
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

    // State 3: the colour library's list of hits. Today's standard is measured, the library of
    // standards searched for it, the saved job picked and confirmed: the main window lists the
    // hits and loads the first as a trial dyeing of the job; the next dyeing is then measured
    // over it and not saved.
    ui::Form* listOfHitsMeasured() {
        answerMeasurement();
        if (w->LibraryListMode == 1 && stillArrangedAsWork()) return w.get();
        startFresh();  // Clear ends the list of hits as well
        arrangeMeasure(StandardButton, standard);
        testing::click(&w->Command1[LibraryButton]);
        library::CCSAAA* library = library::libraryWindow();
        if (!library || !library->isVisible()) {
            ADD_FAILURE() << "\"Library\" opened no colour library";
            return w.get();
        }
        testing::click(&library->Label1[StandardsLibrary]);
        if (!libraryBuilt) testing::click(&library->Command1[BuildLibrary]);
        libraryBuilt = true;
        testing::click(&library->Command1[SearchLibrary]);
        QWidget* hit = controlReading(*library, "BR-001");
        if (!hit) {
            ADD_FAILURE() << "the search of the library of standards found no BR-001";
            return w.get();
        }
        testing::click(hit);
        testing::click(&library->Command1[ConfirmPick]);
        // The main window becomes the active one again and takes the pick, as at its activation
        // (each activation takes the first hand-over it finds: one an earlier use left comes first).
        w->showNormal();
        for (int k = 0; k < 4 && shared().LibraryPicked == 1; ++k) {
            ui::windows().lastActive = library;
            w->noteActivated();
            QCoreApplication::processEvents();
        }
        if (w->LibraryListMode != 1) ADD_FAILURE() << "the confirmed pick did not list the hits";
        arrangeMeasure(SampleButton, nextDyeing);
        noteArrangedWork();
        return w.get();
    }
    static QWidget* controlReading(const ui::Form& form, const char* text) {
        for (const auto& [name, array] : form.arrays())
            for (int index : array->indices())
                if (ui::caption(array->widget(index)).trimmed() == QString::fromUtf8(text)) return array->widget(index);
        return nullptr;
    }
    // A measure button used from the arranged state measures its own row again: the stand-in is
    // given that row's curve once the request is out.
    // A curve the request did not take (it gave up first, or its stand-in had already looked at
    // an empty queue) is taken out again: left in the queue, it would be "measured" by whichever
    // later use next starts a measurement, and a standard measured there works the job's
    // correction out again, which the sweep would take for the use's loss.
    void answerMeasurement() {
        if (!w || !w->Measurement || !w->Measurement->waiting()) return;
        queueMeasurement(w->MeasuringButton == StandardButton ? standard : nextDyeing);
        started.push_back(w->Measurement->programId());
        testing::awaitMeasurement(*w->Measurement);
        emptyQueue();
    }
    // A measurement a use started, before its work is read: answered with the row's own curve
    // (answerMeasurement), or, where the case measures nothing again, let end unanswered. Either
    // way the same in every run: a curve queued after the request is out would be taken or not
    // as the stand-in looked at its queue before or after.
    bool answerMeasureButtons = true;
    void settleMeasurement() {
        if (answerMeasureButtons) answerMeasurement();
        else if (w && w->Measurement && w->Measurement->waiting()) testing::awaitMeasurement(*w->Measurement);
    }
    void emptyQueue() {
        for (const auto& entry : fs::directory_iterator(queue))
            if (entry.is_regular_file()) fs::remove(entry.path());
    }
    // The bytes of every file the program writes: the whole data root, the archive, the stored
    // measurements and the settings files (pick sets, limits, choices in force) among them, as
    // the program-wide sweep fingerprints them. Left out: the stand-in's queue, which the test
    // fills and the stand-in empties (no file of the program's), and what the sweep's table
    // names no work of the main window's.
    std::string filesOfTheProgram() {
        const std::string all = testing::filesFingerprintFor(root.path(), "MPPPM");
        const std::string queued = queue.string() + "/";
        std::string out;
        for (std::size_t at = 0, end; (end = all.find('\n', at)) != std::string::npos; at = end + 1)
            if (all.compare(at, queued.size(), queued) != 0) out += all.substr(at, end - at + 1);
        return out;
    }

    // State 4: a new job's standard measured, its recipe typed, adjust mode, the dyed sample
    // measured and corrected; the correction window's correction adjusted (every slot's "+"
    // three times) and confirmed.
    ui::Form* correctionConfirmed() {
        // A measurement the last use started ends unanswered here (nothing is queued for it): had
        // the curve been queued after the request was out, the use would have been judged by
        // whether the stand-in looked at its queue before or after, which is the machine's
        // speed. The measure buttons of this state are therefore judged by their refusal.
        if (w && w->Measurement && w->Measurement->waiting()) testing::awaitMeasurement(*w->Measurement);
        if (stillArrangedAsWork()) return w.get();
        startFresh();
        arrangeMeasure(StandardButton, standard);
        typeRecipe(amounts);
        type(0, "BR-002");
        testing::click(&w->Label1[AdjustMode]);
        arrangeMeasure(SampleButton, nextDyeing);
        testing::click(&w->Command1[Vrl]);
        testing::click(&w->Command1[CorrectionButton]);
        correction::KSSKSS* k = correction::correctionWindow();
        if (!k || !k->isVisible()) {
            ADD_FAILURE() << "no correction window opened";
            return w.get();
        }
        for (int i = 0; i < 3; ++i) testing::click(&k->Command1[CorrectionStepUp]);
        const std::string confirmed = textOf(k->Label16[0]);
        testing::click(&k->Command1[CorrectionConfirm]);
        ui::windows().lastActive = k;
        w->noteActivated();
        QCoreApplication::processEvents();
        if (textOf(w->Label8[36]) != confirmed) ADD_FAILURE() << "the confirmed correction " << confirmed << " is not in the grid";
        noteArrangedWork();
        return w.get();
    }
    // The arranged state stands as it was arranged: the same screen and work, the window the
    // program's (a use that left it so leaves the state for the next use).
    bool stillArrangedAsWork() {
        if (!w->isLoaded() || programEnds > 0 || arrangedScreen.empty() || screen() != arrangedScreen ||
            w->workToFile() != arrangedImage)
            return false;
        if (w->isMinimized()) w->showNormal();
        return true;
    }
    void noteArrangedWork() {
        arrangedImage = w->workToFile();
        arrangedWeightSet = shared().WeightSetNumber;
        arrangedScreen = screen();
        noteMagentaWhenArranged();
    }
    // A case judged by the work itself: what SAVE would file (workToFile()) and the bytes of
    // every file the program writes, before and after each use.
    testing::UnfiledWorkCase workCase(const std::string& name, const std::string& kind, std::function<ui::Form*()> arrange) {
        testing::UnfiledWorkCase c;
        c.window = name;
        c.kind = kind;
        c.arrange = std::move(arrange);
        c.workHeld = [this] {
            settleMeasurement();
            return w && w->isLoaded() && programEnds == 0;
        };
        c.work = [this] {
            settleMeasurement();
            return w ? w->workToFile() : ui::WorkImage{};
        };
        c.onFile = [this] { return w ? w->workOnFile() : ui::WorkImage{}; };
        c.files = [this] { return filesOfTheProgram(); };
        c.tidy = [this] {
            tidy();
            // The weight set chosen is kept program-wide: the arranged state's is chosen again.
            if (w && arrangedWeightSet > 0 && shared().WeightSetNumber != arrangedWeightSet) w->Label16_Click(arrangedWeightSet - 1);
        };
        c.droppers = {{"Command1", Clear}};
        c.arrange();
        EXPECT_TRUE(w->holdsUnfiledWork()) << name << ": the arranged state holds unfiled work";
        std::set<ControlName> droppers;
        testing::filersAndDroppers(*w, c.filers, droppers);
        // Edits, each judged by the data (every unfiled value kept or moved on): the working mode
        // "Add" files the dyed recipe and its additions in place of the corrected recipe and the
        // dyed one (the same figures: corrected = dyed + addition); a verdict word is the
        // colourist's verdict on the dyed sample, entered by a click; a weight set works the
        // correction out again from the measurements and the dyed recipe, which stay.
        c.editors[{"Label1", 57}] = "addition mode: the dyed recipe and its additions";
        for (int index : w->Label5.indices()) c.editors[{"Label5", index}] = "the verdict on the dyed sample";
        for (int index : w->Label16.indices()) c.editors[{"Label16", index}] = "the weight set the correction is worked out under";
        // A control another control draws over (the labels under the hue-circle picture) takes
        // no click of a colourist's.
        for (const auto& [arrayName, array] : w->arrays())
            for (int index : array->indices()) {
                QWidget* control = array->widget(index);
                if (!control->isVisible()) continue;
                QWidget* over = w->childAt(control->mapTo(w.get(), control->rect().center()));
                if (over && over != control && !control->isAncestorOf(over))
                    c.leftOut[{arrayName, index}] = "covered by another control: no click reaches it";
            }
        c.sampleAfterViews = true;
        return c;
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
    // Losses found and not mended yet are named in `open` with what is known of them: printed as
    // open, not counted.
    void expectSweptWhole(const testing::SweepTable& table, const std::map<ControlName, std::string>& open = {}) {
        std::cout << table.summary() << std::endl;
        for (const testing::SweepRow& row : table.rows)
            if (row.outcome != testing::SweepOutcome::Kept && row.outcome != testing::SweepOutcome::NotShown)
                std::cout << "  " << row.control.first << "(" << row.control.second << "): " << testing::outcomeName(row.outcome)
                          << std::endl;
        std::cout << "  controls that showed the refusal colour after a use (" << refusedSeen.size() << "):";
        for (const ControlName& name : refusedSeen) std::cout << " " << name.first << "(" << name.second << ")";
        std::cout << std::endl;
        std::vector<std::string> losses;
        for (const testing::SweepRow& row : table.rows) {
            if (row.outcome != testing::SweepOutcome::Lost && row.outcome != testing::SweepOutcome::Unexplained) continue;
            const std::string name = testing::SweepTable::rowName(row) + ": " + row.what;
            if (const auto o = open.find(row.control); o != open.end())
                std::cout << "| OPEN, not mended yet: " << name << " (" << o->second << ")" << std::endl;
            else
                losses.push_back(name);
        }
        EXPECT_EQ(losses, std::vector<std::string>{}) << "controls that lost the work";
        // Refused, and seen: END (magenta at rest) shows the refusal with its colours exchanged.
        const auto frame = std::find_if(table.rows.begin(), table.rows.end(), [](const testing::SweepRow& row) {
            return row.control == ControlName{"Frame", 0} && !row.after;
        });
        ASSERT_NE(frame, table.rows.end()) << "the frame close was used";
        EXPECT_EQ(frame->outcome, testing::SweepOutcome::Refused) << "the frame close";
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
    ui::WorkImage arrangedImage;
    bool libraryBuilt = false;
    int16_t arrangedWeightSet = 0;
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

// The list of hits with a dyed sample measured over the loaded hit and not saved.
TEST_F(MainWindowSweep, AMeasuredDyedSampleInTheListOfHitsSurvivesEveryControl) {
    saveFirstJob();
    const auto began = std::chrono::steady_clock::now();
    testing::UnfiledWorkCase c = workCase("main window, list of hits", "dyed sample measured over a hit",
                                          [this] { return listOfHitsMeasured(); });
    ASSERT_EQ(w->LibraryListMode, 1) << "the list of hits";
    // The switch from the hits to the month's jobs and the hit list's paging only change what is
    // shown: each is also used before the others (those it makes usable and one of each array),
    // as are the first three other controls found to change only what is shown.
    c.views = {{"Label1", 119}, {"Command1", 12}};
    c.findViews = 5;
    const testing::SweepTable table = testing::sweepUnfiledWork(c);
    table.print();
    std::cout << "| took " << std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - began).count()
              << " s" << std::endl;
    expectSweptWhole(table);
}

// A new job's dyed sample measured, the correction window's correction adjusted (every slot's
// "+" three times) and confirmed, nothing saved.
TEST_F(MainWindowSweep, ACorrectionConfirmedFromTheCorrectionWindowSurvivesEveryControl) {
    const auto began = std::chrono::steady_clock::now();
    // Its measure buttons are judged by their refusal (the measurement ends unanswered): a
    // standard measured again would work the confirmed correction out again from the curves.
    answerMeasureButtons = false;
    testing::UnfiledWorkCase c = workCase("main window, correction confirmed", "measured, adjusted in the correction window, confirmed",
                                          [this] { return correctionConfirmed(); });
    c.findViews = 3;
    const testing::SweepTable table = testing::sweepUnfiledWork(c);
    table.print();
    std::cout << "| took " << std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - began).count()
              << " s" << std::endl;
    // Found by this case: the dyed sample measured again (after a weight set was chosen) came
    // back with the standard sent along, which put another job on display and let the
    // window's own correction take the confirmed one's place.
    expectSweptWhole(table);
}

}  // namespace
}  // namespace tinctor::mainwindow::test::unfiled_work_sweep
