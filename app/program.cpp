#include "app/program.h"

#include <QApplication>
#include <QStyleFactory>

#include "dyedata/registration.h"
#include "dyedata/basis_registration.h"
#include "correction/correction_window.h"
#include "engine/search_control.h"
#include "library/registration.h"
#include "mainwindow/pickers.h"
#include "platform/process.h"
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
    correction::registerCorrectionWindows();
    library::registerLibraryWindow();
    program.title = std::make_unique<mainwindow::OPENZQ>([] { ui::showForm("MPPPM"); });
    program.title->Show();
    return true;
}

int runProgram(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tinctor"));
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
    Program program;
    if (!startProgram(program)) return 0;
    int code = QApplication::exec();
    ui::windows().registry.clear();
    mainwindow::pickers().reset();
    dyedata::dyeDataWindows().reset();
    dyedata::basisAndAuxiliaryWindows().reset();
    correction::releaseCorrectionWindows();
    library::releaseLibraryWindow();
    return code;
}

}  // namespace tinctor::app
