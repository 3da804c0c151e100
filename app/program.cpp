#include "app/program.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTimer>
#include <iostream>
#include <string_view>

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
#include "ui/caption_loader.h"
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
    ui::recoverLanguageChoice();  // before the title reads the stored language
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

namespace {
// "--check-start": the start-up check of a fresh installation. The program starts as it always
// does; once the main window is shown and its first activation has run (it has read the
// settings and opened the current month) it says so on standard output and ends with status 0.
// A main window that has not come up within the time limit ends it with status 3.
bool checkStartRequested(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--check-start") return true;
    return false;
}

constexpr int CheckStartLimitSeconds = 60;

void watchStart(Program& program) {
    auto* poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, [&program, poll] {
        ui::Form* main = program.main.get();
        if (!main || !main->isVisible() || ui::windows().lastActive != main) return;
        poll->stop();
        std::cout << "tinctor: main window shown" << std::endl;
        QCoreApplication::exit(0);
    });
    poll->start(20);
    QTimer::singleShot(CheckStartLimitSeconds * 1000, [] {
        std::cerr << "tinctor: the main window did not come up within " << CheckStartLimitSeconds << " s\n";
        QCoreApplication::exit(3);
    });
}
}  // namespace

int runProgram(int argc, char** argv) {
    const bool checkStart = checkStartRequested(argc, argv);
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
    if (checkStart) watchStart(program);
    int code = QApplication::exec();
    releaseProgramWindows();
    return code;
}

}  // namespace tinctor::app
