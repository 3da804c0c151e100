// Every window of the program's registry, inside the whole program over the README's first match
// (a measured standard, three dyes, a colour number, Adjust, the trial dyeing measured; or the job
// the sweep's table, sweepJobOf, names for a window whose filing needs another): each of
// its stored boxes typed over (a window whose work is picks is opened as the colourist opens it
// and given picks by clicks, tests/support/sweep_pick_work.h), then every control used from that
// state. A use of a filing control counts as filed only where the sweep's own reading of the
// files (or of the main window's rows, for a hand-over) holds every item of the work held
// (tests/support/sweep_read_back.h); a window it cannot fill, file or read back fails unless its
// open rows say so (tests/support/unfiled_work_open_rows.h). The truth is the work:
// what the window's SAVE, confirm or OK would write now (its workToFile(), or what its stored
// boxes show where it derives none) and the bytes of every file under the data root. A use that
// changes either without filing by its caption (SAVE, OK, 確認, Take) or dropping by its caption
// (Cls, Clear, 清除) loses the work; so does a refused use that changed it. A registered window
// with a save, confirm or OK that this sweep does not list fails. A use that wrote several
// records outside the all-or-nothing change fails too (tests/support/several_record_actions.h).
// The tables are printed for the closing note.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "colour/curve.h"
#include "engine/jobs/job_archive.h"
#include "engine/library/colour_library.h"
#include "engine/qc/qc_files.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "platform/clock.h"
#include "tests/support/several_record_actions.h"
#include "tests/support/sweep_pick_work.h"
#include "tests/support/sweep_program_fixture.h"
#include "tests/support/sweep_program_windows.h"
#include "tests/support/sweep_read_back.h"
#include "tests/support/sweep_stored_fields.h"
#include "tests/support/unfiled_work_open_rows.h"
#include "tests/support/unfiled_work_sweep.h"
#include "dyedata/dye_editor.h"
#include "qc/qc_window.h"

namespace tinctor::app::readme {
namespace {

using testing::ControlName;

// Windows whose typed work, once a use filed it, is not filed back before the next arrangement
// (their later uses are then judged over filed work): found, not mended yet, each with why.
const std::map<std::string, std::string>& filedWorkNotPutBack() {
    static const std::map<std::string, std::string> open = {
    };
    return open;
}

class ProgramUnfiledWorkSweep : public ProgramSweep, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        ReadmeWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        arrangeTheJob(GetParam());
        settleMain();
        testing::forgetSeveralRecordActions();  // the walk to the first match is not swept here
    }

    ui::Form* formOf(const std::string& name) { return ui::windows().registry.at(name)(); }

    // The job the window's work is arranged over (the sweep's table, sweepJobOf).
    void arrangeTheJob(const std::string& name) {
        const testing::SweepJob job = testing::sweepJobOf(name);
        firstMatch(job != testing::SweepJob::Predicted);
        // OK of a hand-over saves the job, which needs a colour number.
        if (job == testing::SweepJob::Predicted) type(boxUnder("Colour no."), "BR-001");
        if (job == testing::SweepJob::DyedWithLibraryHit) archiveAJobDyedToTheStandard();
    }
    // Two earlier jobs of this month, in book A: one dyed far from today's standard (so that the
    // search's page of hits differs from the library's first page), then one dyed to it (the
    // newest, which a build limited to one entry keeps); and the dyed samples' library (2) built
    // over the archive, as the build button builds it.
    void archiveAJobDyedToTheStandard() {
        auto& s = engine::shared();
        const std::string book = s.ArchiveBook.text();
        s.ArchiveBook.setText("A");
        const platform::DateTime now = platform::clock().now();
        char month[8];
        std::snprintf(month, sizeof month, "%02d%02d", now.year % 100, now.month);
        colour::Curve far;
        for (int p = 1; p <= 31; ++p) far[p] = 80;
        const colour::Curve near = s.StandardReflectance;
        for (const auto& [colourNumber, dyed] : {std::pair{"BR-009", far}, std::pair{"BR-010", near}}) {
            engine::JobRecord job;
            job.ColourNumber = colourNumber;
            job.StandardReflectance = s.StandardReflectance;
            job.BatchReflectance = dyed;
            for (int r = 1; r <= 3; ++r) {
                job.DyeCodes[r] = FirstMatchDyes[r - 1];
                job.SecondAmounts[r] = 1;
                job.DyeMaterials[r] = 1;
            }
            engine::jobArchive().JobBuffer = job;
            int32_t record = 0;
            ASSERT_TRUE(engine::JobArchiveFile(engine::WriteRecord, record, month));
        }
        s.ArchiveBook.setText(book);
        int16_t stop = 0;
        ASSERT_EQ(engine::buildColourLibrary(2, engine::libraryEntryLimit(0), now.year, {}, stop).entries, 2);
    }

    // The dye the editor opens on given a measured level in every row, through the measuring
    // stand-in as the colourist measures, and saved: a concentration typed in a row not measured
    // refuses the save, so only over such a dye is every level box the sweep types one SAVE files.
    void measureEveryDyeLevel() {
        auto* w = dynamic_cast<dyedata::zqma1*>(formOf("zqma1"));
        ASSERT_TRUE(w);
        openAsTheColouristDoes("zqma1");
        QApplication::processEvents();
        ASSERT_GE(w->SelectedDye, 1);
        testing::typeInto(&w->Text1[29], QString::fromLatin1(dyedata::AccessCode));
        for (int k = 1; k <= dyedata::Levels; ++k) {
            if (w->Records.level(w->Own.material, k).reflectance[3] > 0) continue;
            testing::typeInto(&w->Text1[k - 1], QString::number(100 + k));  // above the dye's own levels
            testing::click(&w->Label1[k - 1]);
            measure("trial_dyeing.txt", &w->Command1[2], [w] { return w->Measurement && !w->Measurement->waiting(); });
            if (w->Measurement) started.push_back(w->Measurement->programId());
        }
        testing::click(&w->Command1[1]);
        ASSERT_EQ(w->workToFile(), w->workOnFile()) << "the dye's 24 levels saved";
        testing::typeInto(&w->Text1[29], QString());
        w->Unload();
        QApplication::processEvents();
    }

    // The auxiliary the window opens on (page 1, row 1: record 1) stored with a code and an X and
    // a Z of its own (bytes 89 and 93 of its 168), so that each shown-only box must show its own
    // field and a SAVE keep it there.
    void storeAuxiliaryWithXAndZ() {
        const testing::FieldPlace at{engine::auxiliaryChemicalPath(), 1, 168};
        std::vector<uint8_t> bytes = testing::fields::recordBytes(at);
        bytes.resize(at.length, 0);
        const std::string code = "XZ FIELDS";
        std::fill(bytes.begin(), bytes.begin() + 20, ' ');
        std::copy(code.begin(), code.end(), bytes.begin());
        for (const auto& [offset, value] : {std::pair<std::size_t, uint32_t>{89, 123456789u}, {93, 987654321u}})
            for (std::size_t k = 0; k < 4; ++k) bytes[offset + k] = static_cast<uint8_t>(value >> (8 * k));
        if (!fs::exists(at.file)) {
            fs::create_directories(at.file.parent_path());
            std::ofstream(at.file, std::ios::binary);
        }
        std::fstream file(at.file, std::ios::binary | std::ios::in | std::ios::out);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(file.good()) << at.file;
    }

    // The boxes' values at the opening read again (the files changed under the window since
    // its first arrangement), with the texts typed over them.
    void readOpeningValues(const std::string& name) {
        ui::Form* form = formOf(name);
        openAsTheColouristDoes(name);
        QApplication::processEvents();
        const std::map<ControlName, QString> codes = testing::sweepAccessCodesOf(name);
        for (const ControlName& b : boxes) {
            original[b] = testing::boxOf(*form, b)->text();
            typed[b] = codes.count(b) ? codes.at(b) : testing::typedOverIn(name, original[b], b);
            typedOther[b] = codes.count(b) ? codes.at(b) : testing::typedOverIn(name, typed[b], b);
        }
        arrangedScreen.clear();
        tidy(name);
    }

    // The window shown, every stored box typed over (the same text at every arrangement until a
    // use files it, then a second text), and what the window's arrangement chooses beyond them
    // (sweepArrangeIn).
    ui::Form* arrange(const std::string& name) {
        ui::Form* form = formOf(name);
        // A use that left the window showing exactly the arranged state leaves it arranged.
        if (stillArranged(*form)) {
            testing::sweepArrangeIn(*form);
            return form;
        }
        // A window given work by clicks is opened as the colourist opens it, by the main
        // window's button where it has one.
        const testing::SweepPickWork* picks = testing::sweepPickWorkOf(name);
        if (!form->isVisible() && picks && picks->mainOpener >= 0 && main) testing::click(&main->Command1[picks->mainOpener]);
        if (!form->isVisible() && picks && !picks->openedFrom.empty()) {
            ui::Form* from = formOf(picks->openedFrom);
            if (!from->isVisible()) ui::showForm(picks->openedFrom);
            QApplication::processEvents();
            testing::click(from->control(picks->openedBy.first, picks->openedBy.second));
        }
        if (!form->isVisible()) openAsTheColouristDoes(name);
        QApplication::processEvents();
        if (!discovered) {
            discovered = true;
            boxes = testing::storedBoxesOf(*form);
            const std::map<ControlName, QString> codes = testing::sweepAccessCodesOf(name);
            for (const ControlName& b : boxes) {
                original[b] = testing::boxOf(*form, b)->text();
                typed[b] = codes.count(b) ? codes.at(b) : testing::typedOverIn(name, original[b], b);
                typedOther[b] = codes.count(b) ? codes.at(b) : testing::typedOverIn(name, typed[b], b);
            }
            testing::filersAndDroppers(*form, filers, droppers);
            for (const auto& [arming, why] : testing::sweepArmingControlsOf(name)) {
                droppers.erase(arming);
                filers.erase(arming);
            }
            // A control the table names an editor enters a value into the window's own work
            // (the auxiliaries' code-entry SAVE label): no filing, whatever its caption.
            for (const auto& [editor, what] : testing::sweepEditorsOf(name)) filers.erase(editor);
            if (picks)
                for (const auto& [drop, why] : picks->dropsWithoutDropWord) droppers.insert(drop);
            // Every box not in the sweep's table of filters, looks and access codes is work:
            // typing into it alone changes what the window would file.
            const std::map<ControlName, std::string> notWork = testing::sweepBoxesNotWorkOf(name);
            // The window's own arrangement first where the boxes are work only with it (the MI
            // list's texts go into the jobs of the lines recorded).
            if (testing::sweepArrangesBeforeBoxes(name)) testing::sweepArrangeIn(*form);
            // Where the window derives no work its boxes are read as the work: its work boxes,
            // not the filters, looks and access codes of the table.
            for (const ControlName& b : boxes)
                if (!notWork.count(b) && !codes.count(b)) workBoxes.push_back(b);
            for (const ControlName& b : boxes) {
                ui::EntryBox* box = testing::boxOf(*form, b);
                // The work as the sweep reads it: what the window derives, or, where it derives
                // none, its boxes themselves.
                const ui::WorkImage before = testing::workOf(*form, boxes);
                testing::typeInto(box, typed[b]);
                const ui::WorkImage first = testing::workOf(*form, boxes);
                bool changed = first != before;
                // A typing the box refuses where it shows (a code of no dye, an amount in an
                // empty row) is no work the window leaves out.
                testing::detail::settle();
                bool refused = testing::detail::showsRefusal(box);
                // The other value typed over it changes the work again: a record composed from an
                // empty row changes with any box typed, whether or not it takes that box's value.
                if (changed && !refused && typedOther[b] != typed[b]) {
                    testing::typeInto(box, typedOther[b]);
                    changed = testing::workOf(*form, boxes) != first;
                    testing::detail::settle();
                    refused = testing::detail::showsRefusal(box);
                }
                testing::typeInto(box, original[b]);
                if (!changed && !refused && !notWork.count(b)) boxesNotInWork.push_back(testing::controlText(b));
            }
        }
        if (name == "qc") readyQcOverTheJob(*static_cast<qc::qc*>(form));
        typeArranged(*form);
        if (name == "qc") finishQcArrangement(*static_cast<qc::qc*>(form));
        // A filing use left what is typed on file: the other value is typed from then on, so
        // that every use is still made over work the files do not hold.
        if (const ui::WorkImage work = form->workToFile();
            testing::sweepTypesAgainOverFiledWork(name) && !work.empty() && work == form->workOnFile()) {
            typedOtherNow = !typedOtherNow;
            typeArranged(*form);
        }
        if (testing::sweepTypesAnewOnceFiled(name) && !form->workToFile().empty() && form->workToFile() == form->workOnFile()) {
            // What is typed was filed by an earlier use: the next value over each box is new work.
            const std::map<ControlName, QString> codes = testing::sweepAccessCodesOf(name);
            for (const ControlName& b : boxes) {
                if (codes.count(b)) continue;
                typed[b] = testing::typedOverIn(name, typed[b], b);
                ui::EntryBox* box = testing::boxOf(*form, b);
                if (box && testing::detail::usable(box) && !box->isReadOnly()) testing::typeInto(box, typed[b]);
            }
            testing::sweepArrangeIn(*form);
        }
        if (picks) picks->give(*form);
        const bool unfiled = form->workToFile() != onFileNow(*form);
        if (!arrangedOnce) typedWorkUnfiled = unfiled;
        arrangedOnce = true;
        // A use before filed the typed work (a SAVE, a hand-over to the main window): the same
        // typing now leaves nothing unfiled, and every later use would be judged over filed work.
        // The opening's values, filed by the window's own filing controls, put the files (or the
        // main window's grid) back as they were, and the window is arranged again over them.
        if (typedWorkUnfiled && !unfiled && !fillingBack && !filedWorkNotPutBack().count(name)) {
            fillingBack = true;
            typeBack(name);
            for (const ControlName& f : filers) {
                if (QWidget* w = form->control(f.first, f.second); testing::detail::usable(w)) testing::click(w);
                QApplication::processEvents();
                if (!form->isVisible() || form->workToFile() == form->workOnFile()) break;
            }
            closeOthers(form);
            form = arrange(name);
            fillingBack = false;
            return form;
        }
        // The drop control lit in this arrangement (the set on show) replaces the one lit before.
        for (const ControlName& d : litDroppers) droppers.erase(d);
        litDroppers = testing::litDroppersOf(*form);
        droppers.insert(litDroppers.begin(), litDroppers.end());
        arrangedScreen = testing::detail::shownBy(*form);
        arrangedArming = armingLook(*form);
        arrangedWork = workNow(*form);
        return form;
    }
    void typeArranged(ui::Form& form) {
        for (const ControlName& b : boxes) {
            ui::EntryBox* box = testing::boxOf(form, b);
            if (box && testing::detail::usable(box) && !box->isReadOnly())
                testing::typeInto(box, typedOtherNow ? typedOther[b] : typed[b]);
        }
        testing::sweepArrangeIn(form);
    }
    // A tool window opened from the main window's own control where it works for it (the
    // workbench takes the job's recipe, the text-file picker the curve it is to load); the
    // others by their name.
    void openAsTheColouristDoes(const std::string& name) {
        if (name == "SWAP9" && main) press(&main->Command1[24]);
        if (name == "PATHDIR" && main) press(&main->Label1[121]);  // the standard from a text file
        if (!formOf(name)->isVisible()) ui::showForm(name);
    }
    // QC opened over the job (its standard and dyed sample, taken from the main window) and a
    // batch measured in it through the stand-in measuring program: the batch list, a file, keeps
    // it for every arrangement until Save files it.
    void measureQcBatch() {
        auto* w = dynamic_cast<qc::qc*>(formOf("qc"));
        ASSERT_TRUE(w);
        openAsTheColouristDoes("qc");
        QApplication::processEvents();
        if (w->Text1[0].text().trimmed().isEmpty()) testing::typeInto(&w->Text1[0], main->Text1[0].text());
        measure("trial_dyeing.txt", &w->Command2[3], [w] { return w->Measurement && !w->Measurement->waiting(); });
        if (w->Measurement) started.push_back(w->Measurement->programId());
    }
    // Whether a standard of `name` is filed in `year` (the files' own find by name).
    static bool qcNameFiled(int16_t year, const QString& name) {
        auto& q = engine::qcFiles();
        const engine::QcStandardRecord kept = q.QcStandardBuffer;
        const std::string keptName = q.QcSearchName;
        q.QcSearchName = name.trimmed().toStdString();
        int32_t found = 0;
        engine::AccessQcStandard(6, found, year);
        q.QcStandardBuffer = kept;
        q.QcSearchName = keptName;
        return found > 0;
    }
    // Whether QC's list holds a batch (measured here) that the files do not hold.
    static bool qcHoldsUnfiledBatch(const qc::qc& w) {
        const ui::WorkImage onFile = w.workOnFile(), held = w.workToFile();
        for (const ui::WorkItem& item : held.items()) {
            if (item.name.rfind("batch ", 0) != 0) continue;
            const std::string* filed = testing::detail::valueOf(onFile, item.name);
            if (!filed || *filed != item.value) return true;
        }
        return false;
    }
    // QC arranged over the work a colourist saves: the job's standard, a name no standard of the
    // year holds and a batch measured here that the files do not hold. A Save files all three
    // and leaves QC open and cleared: the name typed again there would load the standard just
    // filed (the work then all on file), and typed over the job's standard the name box refuses
    // it (an empty name, which Save and Print refuse); the batch measured went with the filing,
    // and a close the sweep makes drops a measured batch (Cls). So QC is opened again over the
    // job where it holds no standard, the name numbered anew while the year holds it, and a
    // batch measured where none is unfiled.
    void readyQcOverTheJob(qc::qc& w) {
        if (w.isVisible() && w.QcStandardCurve[3] == 0) {
            // The tolerance typed is the one work left (Pass/fail files it): typed back as the
            // settings file holds it, End no longer refuses the close.
            const ui::WorkImage onFile = w.workOnFile();
            if (const std::string* t = testing::detail::valueOf(onFile, "tolerance")) testing::typeInto(&w.Text1[7], QString::fromStdString(*t));
            w.Unload();
            QApplication::processEvents();
            openAsTheColouristDoes("qc");
            QApplication::processEvents();
        }
        const ControlName nameBox{"Text1", 0};
        if (qcFirstName.isEmpty()) qcFirstName = typed[nameBox];
        // A name filed already is followed by its next of the same width (the name's field's
        // whole width, as the sweep types it): its last characters give way to the number.
        for (int n = 2; qcNameFiled(w.QcYear, typed[nameBox]) && n < 100; ++n)
            typed[nameBox] = qcFirstName.left(qcFirstName.size() - QString::number(n).size()) + QString::number(n);
    }
    // The standard QC holds is the job's (the main window's, to its stored precision), and a
    // batch measured here is unfiled: measured where none is. A QC that holds another standard
    // fails the sweep once, since every use would then be judged over other work.
    void finishQcArrangement(qc::qc& w) {
        const auto& job = engine::shared().StandardReflectance;
        bool jobStandard = job[3] > 0;
        for (int i = 1; i <= 31; ++i) jobStandard = jobStandard && std::abs(w.QcStandardCurve[i] - job[i]) <= 0.006f;
        if (!jobStandard && !qcOtherStandardSeen) {
            qcOtherStandardSeen = true;
            ADD_FAILURE() << "qc: arranged over the job, QC holds no standard of the job (its standard reads "
                          << w.QcStandardCurve[3] << " at 420 nm, the job's " << job[3] << ")";
        }
        if (qcHoldsUnfiledBatch(w)) return;
        measure("trial_dyeing.txt", &w.Command2[3], [&w] { return w.Measurement && !w.Measurement->waiting(); });
        if (w.Measurement) started.push_back(w.Measurement->programId());
    }
    // A second Save of a name filed in the year: the work filed once by Save under the name
    // typed; then QC arranged again, that name typed while the year before is shown (no standard
    // there holds it, so the name box takes it) and the year of the filing clicked again. The
    // name box has passed it: Save's own check of the year's names is what must refuse it.
    ui::Form* arrangeQcOverFiledName() {
        auto* w = static_cast<qc::qc*>(arrange("qc"));
        const QString name = w->Text1[0].text();
        testing::click(&w->Command1[1]);
        QApplication::processEvents();
        if (!qcNameFiled(w->QcYear, name)) return nullptr;
        tidy("qc");
        w = static_cast<qc::qc*>(arrange("qc"));
        testing::click(&w->Label15[4]);
        testing::typeInto(&w->Text1[0], name);
        testing::click(&w->Label15[5]);
        QApplication::processEvents();
        if (w->Text1[0].text() != name || !qcNameFiled(w->QcYear, name) || w->QcStandardCurve[3] == 0 || !qcHoldsUnfiledBatch(*w))
            return nullptr;
        return w;
    }
    QString qcFirstName;  // the name first typed into QC's name box; later names number it
    bool qcOtherStandardSeen = false;

    // What the files hold of the window's work: the window's own workOnFile(), or, for a window
    // that keeps its typed work across a close (its workOnFile() is its work), the sweep's own
    // reading of the files (sweepReadsOnFileItself).
    ui::WorkImage onFileNow(const ui::Form& form) const {
        return readsOnFile ? readsOnFile(form.workToFile()) : form.workOnFile();
    }
    // The window shows what it showed when arranged; a window given work by clicks also holds
    // the same work (a use that dropped its picks may leave every caption as it was).
    bool stillArranged(const ui::Form& form) const {
        return form.isVisible() && !arrangedScreen.empty() && testing::detail::shownBy(form) == arrangedScreen &&
               armingLook(form) == arrangedArming &&
               (!testing::sweepPickWorkOf(form.formName()) || workNow(form) == arrangedWork);
    }
    // The colours of the window's arming controls (the sweep's table): a mode armed by the last
    // use (its control lit) is no arranged state, since the next click would act in it.
    std::vector<QColor> armingLook(const ui::Form& form) const {
        std::vector<QColor> look;
        for (const auto& [arming, why] : testing::sweepArmingControlsOf(form.formName()))
            if (const QWidget* w = form.control(arming.first, arming.second)) look.push_back(ui::backColour(w));
        return look;
    }
    // The work held now: the window's own, or the sweep's reading of the picks where the window
    // has no work function.
    ui::WorkImage workNow(const ui::Form& form, bool* fromBoxes = nullptr) const {
        if (const testing::SweepPickWork* picks = testing::sweepPickWorkOf(form.formName()); picks && picks->work) {
            if (fromBoxes) *fromBoxes = false;
            return picks->work(form);
        }
        return testing::workOf(form, workBoxes, fromBoxes);
    }
    // Back to rest: the other windows closed, the swept window's boxes typed back and the window
    // closed, through its drop control where typing back does not free it.
    void tidy(const std::string& name) {
        awaitMeasurements();
        ui::Form* form = formOf(name);
        const testing::SweepPickWork* picks = testing::sweepPickWorkOf(name);
        closeOthers(form, picks && !picks->openedFrom.empty() ? formOf(picks->openedFrom) : nullptr);
        if (stillArranged(*form)) return;
        arrangedScreen.clear();
        for (const ControlName& b : boxes) {
            ui::EntryBox* box = testing::boxOf(*form, b);
            if (box && testing::detail::usable(box) && !box->isReadOnly()) testing::typeInto(box, original[b]);
        }
        form->Unload();
        for (const ControlName& d : droppers) {
            if (!form->isLoaded()) break;
            if (QWidget* w = form->control(d.first, d.second); testing::detail::usable(w)) testing::click(w);
            form->Unload();
        }
        if (form->isVisible()) form->hide();
        closeOthers(nullptr);
        if (main && !main->isVisible()) main->show();
    }

    // Types every box back to what it showed at the opening: the work taken away. The filters,
    // looks and access codes of the sweep's table stay as arranged (an access code is no work,
    // only the gate to the filing controls): without the work the window differs from its
    // arranged state by the work alone.
    void typeBack(const std::string& name) {
        ui::Form* form = formOf(name);
        const std::map<ControlName, std::string> notWork = testing::sweepBoxesNotWorkOf(name);
        const std::map<ControlName, QString> codes = testing::sweepAccessCodesOf(name);
        for (const ControlName& b : boxes) {
            if (notWork.count(b) || codes.count(b)) continue;
            ui::EntryBox* box = testing::boxOf(*form, b);
            if (box && testing::detail::usable(box) && !box->isReadOnly()) testing::typeInto(box, original[b]);
        }
        arrangedScreen.clear();
    }

    testing::SweepReadBack readsOnFile;  // where the sweep reads what is on file itself
    bool discovered = false;
    bool arrangedOnce = false, typedWorkUnfiled = false, fillingBack = false;
    std::vector<std::string> boxesNotInWork;  // boxes whose typing the window's work leaves out
    std::vector<ControlName> boxes;
    std::vector<ControlName> workBoxes;  // the boxes read as the work where the window derives none
    std::map<ControlName, QString> original, typed, typedOther;
    bool typedOtherNow = false;  // typedOther is the text typed (what was typed is on file)
    std::set<ControlName> filers, droppers;
    std::set<ControlName> litDroppers;  // the droppers lit in the last arrangement (litDroppersOf)
    std::vector<QString> arrangedScreen;  // what the window showed when it was last arranged
    std::vector<QColor> arrangedArming;   // and the colours of its arming controls then
    ui::WorkImage arrangedWork;           // and the work it held then
};

// Whether the open table holds `key`, or its whole array ("Label15(*)" for "Label15(30) …").
bool heldOpen(const std::string& window, const std::string& key) {
    const std::set<std::string>& open = openRowsOf(window);
    if (open.count(key)) return true;
    const std::size_t from = key.find('('), to = key.find(')');
    return from != std::string::npos && to != std::string::npos &&
           open.count(key.substr(0, from + 1) + "*)");
}

// A loss row without what was lost and without the test's own folder: the key of the open table.
std::string openKey(const std::string& row) {
    std::string key = row.substr(0, std::min(row.find(" [typed into every stored box]"), row.find(" [picks made by clicks]")));
    const std::size_t space = key.find(' ');
    return space == std::string::npos ? std::string("every way out refused") : key.substr(space + 1);
}

TEST_P(ProgramUnfiledWorkSweep, TypedWorkIsKeptFiledOrDroppedByCaption) {
    const std::string name = GetParam();
    ASSERT_TRUE(ui::windows().registry.count(name)) << name << " is registered";
    testing::UnfiledWorkCase c;
    c.window = name;
    c.kind = testing::sweepPickWorkOf(name) ? "picks made by clicks" : "typed into every stored box";
    // Each arrangement names its lit drop control anew (the code sets' set on show).
    c.arrange = [this, name, &c] {
        ui::Form* form = arrange(name);
        c.droppers = droppers;
        return form;
    };
    bool fromBoxes = false;
    // A window a use closed is opened again: its work is what it holds for the next opening.
    // A window given work by clicks holds none once closed: its picks went with the close (or
    // its hand-over, which only its opener's next activation takes).
    c.work = [this, name, &fromBoxes] {
        if (!formOf(name)->isVisible() && testing::sweepPickWorkOf(name)) return ui::WorkImage{};
        if (!formOf(name)->isVisible()) {
            // The main window comes forward as the closed window goes, as on the desktop.
            if (main && main->isVisible()) {
                main->activateWindow();
                QApplication::processEvents();
            }
            openAsTheColouristDoes(name);
            QApplication::processEvents();
        }
        return workNow(*formOf(name), &fromBoxes);
    };
    c.files = [this, name] { return testing::filesFingerprintFor(root.path(), name); };
    c.allFiles = [this] { return testing::filesFingerprint(root.path()); };
    c.leftOutOfFiles = [name](const std::string& path) {
        return testing::sweepLeavesOut(name, path) && !testing::sweepFilingAlsoWrites(name, path);
    };
    // What the files hold of the same items, where the window derives its work.
    if (testing::sweepReadsOnFileItself(name)) readsOnFile = testing::sweepReadBackOf(name, formOf(name));
    c.onFile = [this, name, &fromBoxes] {
        if (const testing::SweepPickWork* picks = testing::sweepPickWorkOf(name); picks && picks->onFile) return picks->onFile();
        return fromBoxes ? ui::WorkImage{} : onFileNow(*formOf(name));
    };
    c.tidy = [this, name] { tidy(name); };
    // The work taken away: typed back, or, where that leaves the window holding work, filed by
    // its filing controls from the arranged state.
    c.removeCause = [this, name] {
        typeBack(name);
        ui::Form* form = formOf(name);
        if (form->workToFile() == form->workOnFile()) return;
        arrange(name);
        for (const ControlName& f : filers) {
            if (QWidget* w = form->control(f.first, f.second); testing::detail::usable(w)) testing::click(w);
            QApplication::processEvents();
            if (form->workToFile() == form->workOnFile()) break;
        }
        arrangedScreen.clear();
    };
    // The fields the window's SAVE files, read back at their own offsets: every box the sweep
    // typed over (one that shows its opening value keeps the stored one).
    c.fieldsFiled = [this, name](const ControlName& control) -> std::function<std::string()> {
        const std::optional<testing::StoredRecordWindow> table = testing::storedFieldsOf(name);
        if (!table || control != table->save) return nullptr;
        const testing::FieldsToFile fields = testing::fieldsToFile(name, *formOf(name), original);
        return [fields] { return fields.notFiled(); };
    };
    c.readBack = testing::sweepReadBackOf(name, formOf(name));
    c.readBackOf = testing::sweepReadBacksByControlOf(name);
    if (name == "qc")
        c.arrangedUses.push_back({"over a name filed in the year", [this] { return arrangeQcOverFiledName(); }, {"Command1", 1}, ControlName{"Label15", 5}});
    // The dye table's picks stored as a pick set: save armed, then set 3 clicked.
    if (name == "TO25B") {
        c.arrangedUses.push_back({"save armed, the picks stored as set 3", [this] {
                                      ui::Form* form = arrange("TO25B");
                                      testing::click(form->control("Label6", 6));
                                      return form;
                                  },
                                  {"Label10", 2}, ControlName{"Label6", 6}});
    }
    c.filedOnlyByReadBack = true;
    c.waysOutMustPass = true;
    // The text-file picker lists the reflectance files of its folder: one there to pick.
    if (name == "PATHDIR") testing::putSweptReflectanceFile();
    // The MI list over the candidate list a search handed it: a row for every line.
    if (name == "MIVRL") testing::putSweptCandidateList();
    if (name == "qc") {
        testing::putSweptQcListProgram();
        measureQcBatch();
    }
    if (name == "ZQdata") storeAuxiliaryWithXAndZ();
    if (name == "COD999") testing::putFullWidthCodeSetDyes();
    // The captions are read at the first arrangement.
    arrange(name);
    tidy(name);
    // The dye editor's boxes are checked (above, at the first arrangement) over the dye it opens
    // on; its uses are swept over that dye measured in every row, whose opening values are then
    // the ones typed back.
    if (name == "zqma1") {
        measureEveryDyeLevel();
        readOpeningValues(name);
    }
    {
        std::vector<std::string> unexplained;
        for (const std::string& b : boxesNotInWork)
            if (!heldOpen(name, "box " + b)) unexplained.push_back(b);
            else std::cout << "| OPEN: " << name << " box " << b << ": its typing leaves the work unchanged" << std::endl;
        EXPECT_EQ(unexplained, std::vector<std::string>{})
            << name << ": boxes whose typing leaves the window's work unchanged, and that the sweep's table names no filter, look or code";
    }
    if (const auto o = filedWorkNotPutBack().find(name); o != filedWorkNotPutBack().end())
        std::cout << "| OPEN, filed work not put back: " << name << ": " << o->second << std::endl;
    c.filers = filers;
    if (name == "TO25B") c.filers.insert({"Label10", 2});  // with save armed it files the picks (above)
    c.droppers = droppers;
    for (const auto& [arming, why] : testing::sweepArmingControlsOf(name)) c.arming.insert(arming);
    c.leftOut = testing::sweepLeftOutOf(name);
    c.editors = testing::sweepEditorsOf(name);
    c.toggles = testing::sweepTogglesOf(name);
    // The controls that only change what is shown (a page, a set, a record): found by their use,
    // each then used before the others (those it makes usable, and one of every array).
    c.findViews = 3;
    c.sampleAfterViews = true;
    if (filers.empty() && boxes.empty()) {
        std::cout << "| " << name << ": no box and no save, confirm or OK: it holds no typed work" << std::endl;
        return;
    }
    if (filers.empty()) {
        // Every box is then a filter or a look of the sweep's own table: a window that files
        // nothing has no work to read a box's typing into, so the table names each.
        const std::map<ControlName, std::string> notWork = testing::sweepBoxesNotWorkOf(name);
        std::vector<std::string> unnamed;
        for (const ControlName& b : boxes)
            if (!notWork.count(b) && !heldOpen(name, "box " + testing::controlText(b))) unnamed.push_back(testing::controlText(b));
        EXPECT_EQ(unnamed, std::vector<std::string>{})
            << name << ": boxes of a window that files nothing, which the sweep's table names no filter, look or code";
        std::cout << "| " << name << ": no save, confirm or OK; its " << boxes.size()
                  << " boxes are filters or looks by the sweep's table" << std::endl;
        return;
    }
    if (boxes.empty() && !testing::sweepPickWorkOf(name)) {
        std::cout << "| CANNOT FILL: " << name << ": filing controls and no box the sweep can type into" << std::endl;
        if (!openRowsOf(name).count("cannot fill")) ADD_FAILURE() << name << ": the sweep cannot fill it, so its filing controls are never judged";
        return;
    }
    if (!c.readBack) {
        std::cout << "| CANNOT JUDGE FILED: " << name << ": the sweep has no reading of its files" << std::endl;
        if (!openRowsOf(name).count("cannot judge filed"))
            ADD_FAILURE() << name << ": the sweep has no reading of its files, so no use of its filing controls is judged filed";
    }
    // A window whose sweep runs too long for the test run: printed as open, not swept.
    static const std::map<std::string, std::string> notSwept = {
    };
    if (const auto o = notSwept.find(name); o != notSwept.end()) {
        std::cout << "| OPEN, not swept: " << name << ": " << o->second << std::endl;
        return;
    }
    const testing::SweepTable table = testing::sweepUnfiledWork(c);
    std::cout << "| work read from " << (fromBoxes ? "the stored boxes" : "workToFile()") << std::endl;
    table.print();
    // A window none of whose filing controls came out filed never had what it writes read back.
    if (table.count(testing::SweepOutcome::Filed) == 0) {
        std::cout << "| CANNOT FILE: " << name << ": no use of a filing control came out filed" << std::endl;
        if (!openRowsOf(name).count("cannot file")) ADD_FAILURE() << name << ": the sweep cannot file it, so what it writes is never read back";
    }
    // Every filing control is used over the work: one never usable in the arranged state leaves
    // the window's filing unjudged.
    bool filingUsed = false;
    for (const testing::SweepRow& r : table.rows)
        filingUsed = filingUsed || (filers.count(r.control) && r.outcome != testing::SweepOutcome::NotShown &&
                                    r.outcome != testing::SweepOutcome::LeftOut);
    if (!filingUsed) {
        std::cout << "| CANNOT FILE: " << name << ": no filing control usable over the work" << std::endl;
        if (!openRowsOf(name).count("cannot file")) ADD_FAILURE() << name << ": none of its filing controls could be used over the work";
    }
    // A window's other work (the sweep's table, sweepOtherWorkOf): each filing control used
    // again over it, judged as above.
    if (const std::optional<testing::SweepOtherWork> other = testing::sweepOtherWorkOf(name)) {
        testing::UnfiledWorkCase o = c;
        o.kind = other->kind;
        o.arrange = [this, name, &other] {
            const bool stillInIt = stillArranged(*formOf(name));
            ui::Form* form = arrange(name);
            if (!stillInIt) {
                other->make(*form);
                arrangedScreen = testing::detail::shownBy(*form);
                arrangedWork = workNow(*form);
            }
            return form;
        };
        testing::SweepTable otherTable{name, {}, o.kind};
        for (const ControlName& f : filers) {
            ui::Form* form = testing::detail::arranged(o);
            testing::detail::useAndJudge(o, form, f, otherTable);
            tidy(name);
        }
        otherTable.print();
        if (otherTable.count(testing::SweepOutcome::Filed) == 0)
            ADD_FAILURE() << name << ": over " << o.kind << " no use of a filing control came out filed";
        for (const std::string& row : otherTable.losses()) ADD_FAILURE() << "lost: " << row;
    }
    std::vector<std::string> notYetAtomic;
    const std::vector<std::string> several = testing::severalRecordActions(&notYetAtomic);
    for (const std::string& a : std::set<std::string>(notYetAtomic.begin(), notYetAtomic.end()))
        std::cout << "| OPEN, writes a kill can part: " << a << std::endl;
    EXPECT_EQ(several, std::vector<std::string>{}) << "uses that wrote records a kill can part (one after another, beside a change, or two changes)";
    // The rows the sweep's own table holds open (found, not mended yet) are printed as OPEN; any
    // other loss fails.
    std::vector<std::string> lost;
    for (const std::string& row : table.losses()) {
        if (heldOpen(name, openKey(row))) std::cout << "| OPEN: " << row << std::endl;
        else lost.push_back(row);
    }
    EXPECT_EQ(lost, std::vector<std::string>{}) << "uses that lost the work";
}

INSTANTIATE_TEST_SUITE_P(EveryRegisteredWindow, ProgramUnfiledWorkSweep, ::testing::ValuesIn(sweptWindows()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The windows whose boxes file into fixed records (tests/support/sweep_stored_fields.h), each
// over the sweep's own arrangement: every box typed with a value that uses every place its field
// keeps (a text its whole width, each box a value of its own), then SAVE: each field read back
// at its offset holds what its box held. Then each box alone typed one place or character too
// many: the box refuses it and shows what it showed, or SAVE files the cut the README states.
class ProgramStoredFields : public ProgramUnfiledWorkSweep {};

TEST_P(ProgramStoredFields, EveryStoredPlaceIsFiledAndOneMoreIsRefusedOrCut) {
    const std::string name = GetParam();
    const std::optional<testing::StoredRecordWindow> table = testing::storedFieldsOf(name);
    ASSERT_TRUE(table) << name;
    if (name == "ZQdata") storeAuxiliaryWithXAndZ();
    if (name == "COD999") testing::putFullWidthCodeSetDyes();
    if (name == "qc") {
        testing::putSweptQcListProgram();
        measureQcBatch();
    }
    arrange(name);
    tidy(name);
    if (name == "zqma1") {
        measureEveryDyeLevel();
        readOpeningValues(name);
    }
    if (name == "ZQdata") {
        // Opened, the row shows the record as filed: X and Z each in its own box.
        const ControlName codeBox{"Text1", 1};
        EXPECT_EQ(original[codeBox].trimmed(), "XZ FIELDS") << "the row opens on the record written";
        const testing::FieldsToFile shown = testing::fieldsToFile(name, *formOf(name), {});
        testing::FieldsToFile shownOnly;
        for (const testing::FieldsToFile::One& o : shown.fields)
            if (o.field->shownOnly) shownOnly.fields.push_back(o);
        EXPECT_EQ(shownOnly.notFiled(), "") << "ZQdata: the shown-only boxes show the fields at their offsets";
    }
    auto save = [&](ui::Form& form) {
        // The access code again where a SAVE closed the filing (each SAVE of the factor sets).
        for (const auto& [codeBox, code] : testing::sweepAccessCodesOf(name))
            if (ui::EntryBox* b = testing::boxOf(form, codeBox); b && testing::detail::usable(b)) testing::typeInto(b, code);
        QWidget* w = form.control(table->save.first, table->save.second);
        ASSERT_TRUE(testing::detail::usable(w)) << name << ": " << testing::controlText(table->save) << " not usable";
        testing::click(w);
        QApplication::processEvents();
    };
    {
        ui::Form* form = arrange(name);
        const testing::FieldsToFile fields = testing::fieldsToFile(name, *form, {});
        for (const testing::FieldsToFile::One& o : fields.fields)
            if (!o.field->shownOnly)
                EXPECT_EQ(o.typed.trimmed(), typed.count(o.field->box) ? typed.at(o.field->box).trimmed() : QString())
                << name << " " << testing::controlText(o.field->box) << ": the arrangement typed the value that uses every place";
        EXPECT_EQ(fields.fields.size(), table->fields.size()) << name << ": a box of the table not on the window";
        save(*form);
        EXPECT_EQ(fields.notFiled(), "") << name << ": SAVE of values that use every stored place";
        tidy(name);
    }
    for (const testing::StoredField& f : table->fields) {
        if (f.shownOnly || f.ruleOfTheRunsFirst) continue;
        ui::Form* form = arrange(name);
        ui::EntryBox* box = testing::boxOf(*form, f.box);
        ASSERT_TRUE(box && testing::detail::usable(box)) << name << " " << testing::controlText(f.box);
        const QString shown = box->text();
        testing::typeInto(box, f.tooMany);
        testing::detail::settle();
        const std::string row = name + " " + testing::controlText(f.box) + " (" + f.what + ") \"" + f.tooMany.toStdString() + "\"";
        if (!f.cutTo) {
            EXPECT_TRUE(testing::detail::showsRefusal(box)) << row << ": one place too many, not refused";
            EXPECT_EQ(box->text(), shown) << row << ": the refused box shows what it showed";
        } else {
            testing::FieldsToFile one;
            one.fields.push_back({testing::storedFieldOf(name, f.box), f.place(*form), *f.cutTo});
            save(*form);
            EXPECT_EQ(one.notFiled(), "") << row << ": one place too many, SAVE files the stated cut";
        }
        tidy(name);
    }
}

INSTANTIATE_TEST_SUITE_P(RecordWindows, ProgramStoredFields, ::testing::Values("ZQdata", "zqma1", "print48", "KS31ZQ", "DCHDAT", "CIERRR", "qc", "COD999"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// A registered window with a control that files or confirms (SAVE, OK, 確認, Take) is one the
// sweep lists; the table names each window and its filing controls.
TEST_F(ProgramSweep, EveryRegisteredWindowThatFilesIsSwept) {
    std::set<std::string> listed(sweptWindows().begin(), sweptWindows().end());
    listed.insert(MainWindowName);
    std::vector<std::string> names;
    for (const auto& [name, make] : ui::windows().registry) names.push_back(name);
    for (const std::string& name : names) {
        ui::Form* form = ui::windows().registry.at(name)();
        ASSERT_NE(form, nullptr) << name;
        std::set<ControlName> filers, droppers;
    std::set<ControlName> litDroppers;  // the droppers lit in the last arrangement (litDroppersOf)
        testing::filersAndDroppers(*form, filers, droppers);
        std::cout << "| " << name << ": " << filers.size() << " filing, " << droppers.size() << " dropping controls";
        for (const ControlName& f : filers)
            std::cout << " " << testing::controlText(f) << " \"" << ui::caption(form->control(f.first, f.second)).toStdString()
                      << "\"";
        std::cout << std::endl;
        if (!filers.empty()) {
            EXPECT_TRUE(listed.count(name)) << name << " files or confirms, and the sweep does not list it";
        }
    }
}

}  // namespace
}  // namespace tinctor::app::readme
