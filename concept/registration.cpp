/*
 * Keeps the window behind one function-local pointer, filled on request and emptied by release, so
 * a request after a release makes a new window. The registry is given a factory, not a window.
 */
#include "concept/registration.h"

#include <QCoreApplication>
#include <memory>

#include "concept/concept_window.h"
#include "ui/windows.h"

namespace tinctor::concepts {

namespace {
std::unique_ptr<MODZQ>& instance() {
    static std::unique_ptr<MODZQ> window;
    return window;
}
}  // namespace

MODZQ* conceptWindow() {
    if (!instance()) instance() = std::make_unique<MODZQ>();
    return instance().get();
}

void releaseConceptWindow() { instance().reset(); }

// Call it once the application object exists; without one, the release at quit is not connected.
void registerConceptWindow() {
    ui::registerForm("MODZQ", []() -> ui::Form* { return conceptWindow(); });
    // The window goes while the application still exists.
    if (auto* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { releaseConceptWindow(); });
}

}  // namespace tinctor::concepts
