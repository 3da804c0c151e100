#include "app/program.h"

#include <QApplication>
#include <QStyleFactory>
#include <iostream>

#include "concept/registration.h"
#include "conversion/recipe_workbench.h"
#include "correction/correction_window.h"
#include "dyedata/basis_registration.h"
#include "dyedata/ks_registration.h"
#include "dyedata/registration.h"
#include "dyedata/selection_registration.h"
#include "engine/state/search_control.h"
#include "huecircle/editor_registration.h"
#include "huecircle/registration.h"
#include "library/registration.h"
#include "mainwindow/pickers.h"
#include "platform/host_path.h"
#include "platform/process.h"
#include "qc/index_windows_registration.h"
#include "qc/qc_window.h"
#include "search/registration.h"
#include "ui/timer.h"
#include "ui/windows.h"

namespace tinctor::app {

bool startProgram(Program& program) {
    // A second copy ends here, before any window exists.
    if (!platform::claimSingleInstance(InstanceName)) return false;
    engine::searchControl().PumpEvents = [] { ui::doEvents(); };
    ui::registerForm("MPPPM", [&program]() -> ui::Form* {
        if (!program.main) program.main = std::make_unique<mainwindow::MPPPM>();
        return program.main.get();
    });
    mainwindow::registerPickers();
    dyedata::registerDyeDataWindows();
    dyedata::registerBasisAndAuxiliaryWindows();
    dyedata::registerKsTableWindows();
    correction::registerCorrectionWindows();
    dyedata::registerDyeSelectionWindow();
    search::registerSearchWindows();
    concepts::registerConceptWindow();
    huecircle::registerDescriptionWindow();
    huecircle::registerDyeDataEditor();
    conversion::registerConversionWindows();
    library::registerLibraryWindow();
    qc::registerQcWindows();
    qc::registerIndexWindows();
    program.title = std::make_unique<mainwindow::OPENZQ>([] { ui::showForm("MPPPM"); });
    program.title->Show();
    return true;
}

void releaseProgramWindows() {
    ui::windows().registry.clear();
    mainwindow::pickers().reset();
    dyedata::dyeDataWindows().reset();
    dyedata::basisAndAuxiliaryWindows().reset();
    dyedata::ksTableWindows().reset();
    correction::releaseCorrectionWindows();
    dyedata::dyeSelectionWindow().reset();
    search::searchWindows().reset();
    conversion::releaseConversionWindows();
    library::releaseLibraryWindow();
    library::releaseRecipeSheetWindow();
    huecircle::releaseDyeDataEditor();
    qc::releaseQcWindows();
    qc::releaseIndexWindows();
    huecircle::releaseDescriptionWindow();
    concepts::releaseConceptWindow();
}

int runProgram(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tinctor"));
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
    Program program;
    if (!startProgram(program)) {
        // Said where the user started it: a copy that ends silently looks like a crash.
        std::cerr << "tinctor: another copy is already running on the data root " << platform::rootFolder().string()
                  << "\n";
        return 1;
    }
    int code = QApplication::exec();
    releaseProgramWindows();
    return code;
}

}  // namespace tinctor::app
