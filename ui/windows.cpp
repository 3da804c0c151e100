#include "ui/windows.h"

#include <QApplication>
#include <QWidget>
#include <QtGlobal>

#include "ui/controls.h"
#include "ui/form.h"
#include "ui/palette.h"
#include "ui/refusal.h"
#include "ui/refusal_reason.h"

namespace tinctor::ui {

Windows& windows() {
    static Windows state;
    return state;
}

void registerForm(const std::string& name, std::function<Form*()> instance) {
    windows().registry[name] = std::move(instance);
}

namespace {
Form* registeredForm(const std::string& name) {
    auto it = windows().registry.find(name);
    if (it == windows().registry.end() || !it->second) return nullptr;
    return it->second();
}
}  // namespace

bool showForm(const std::string& name) {
    Form* form = registeredForm(name);
    if (!form) return false;
    form->Show();
    return true;
}

bool showFormModal(const std::string& name) {
    Form* form = registeredForm(name);
    if (!form) return false;
    if (!form->isVisible()) form->setWindowModality(Qt::ApplicationModal);  // set only while hidden
    form->Show();
    return true;
}

void showFormFor(const std::string& name, QWidget& source, const std::string& caller) {
    const auto& registry = windows().registry;
    auto it = registry.find(name);
    if (it == registry.end() || !it->second) {
        // Refused for as long as the window is not there to open.
        refuseWhile(source, {WindowNotOpenedText, {}}, [name] {
            const auto& r = windows().registry;
            const auto found = r.find(name);
            return found == r.end() || !found->second;
        });
        logRefusal(caller + ": the window " + name + " could not be opened");
        return;
    }
    showForm(name);
}

void endProgram() {
    if (windows().EndProgram) {
        windows().EndProgram();
        return;
    }
    QCoreApplication::exit(0);
}

void logRefusal(const std::string& what) {
    auto& log = windows().refusals;
    if (log.size() >= 1000) log.erase(log.begin());  // a long run keeps the latest
    log.push_back(what);
    qWarning("refused: %s", what.c_str());
}

}  // namespace tinctor::ui

namespace tinctor::ui {

Form* openForm(const std::string& name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<Form*>(widget);
        if (form && form->formName() == name && form->isLoaded() && form->isVisible()) return form;
    }
    return nullptr;
}

std::vector<Form*> formsHoldingUnfiledWork() {
    std::vector<Form*> holding;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<Form*>(widget);
        if (form && form->isLoaded() && form->holdsUnfiledWork()) holding.push_back(form);
    }
    return holding;
}

}  // namespace tinctor::ui

namespace tinctor::ui {

std::vector<Form*> formsHoldingWorkForTheJob() {
    std::vector<Form*> holding;
    for (Form* form : formsHoldingUnfiledWork())
        if (form->worksOnAJob() && form->openedForJobOnDisplay()) holding.push_back(form);
    return holding;
}

void bringForwardHeld(const std::vector<Form*>& forms) {
    for (Form* form : forms) {
        form->showHeld();
        form->showNormal();
        form->raise();
    }
}

bool refusedWhileToolsHoldTheJob(QWidget& source) {
    const std::vector<Form*> holding = formsHoldingWorkForTheJob();
    if (holding.empty()) return false;
    refuseWhile(source, {ToolsHoldTheJobText, {}}, [] { return !formsHoldingWorkForTheJob().empty(); });
    bringForwardHeld(holding);
    return true;
}

}  // namespace tinctor::ui
