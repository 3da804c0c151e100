#include "ui/form.h"

#include <QCloseEvent>
#include <QPointer>
#include <QGuiApplication>
#include <QScreen>
#include <exception>
#include <stdexcept>

#include "ui/click_order.h"
#include "colour/caption_table.h"
#include "ui/fonts.h"
#include "ui/job_identity.h"
#include "ui/refusal.h"
#include "ui/refusal_reason.h"
#include "ui/twips.h"
#include "ui/windows.h"
#include "platform/record_write_watch.h"
#include "ui/refused_because.h"

namespace tinctor::ui {

void placeTwips(QWidget* control, int x, int y, int width, int height) {
    // Both edges are rounded, so neighbours that touch in twips touch on screen.
    int left = px(x), top = px(y);
    control->setGeometry(left, top, std::max(1, px(x + width) - left), std::max(1, px(y + height) - top));
}

namespace {
// Refusals shown or gone redraw the title bar of their window.
void redrawTitleOf(QWidget& window) {
    if (auto* form = dynamic_cast<Form*>(&window)) form->redrawTitle();
}
}  // namespace

Form::Form(std::string name, FormLook look) : QWidget(nullptr), name_(std::move(name)), look_(look) {
    detail::setTitleRedraw(redrawTitleOf);
    setObjectName(QString::fromStdString(name_));
    setAutoFillBackground(true);
    setBackColour(look_.back.toQColor());
    QPalette p = palette();
    p.setColor(QPalette::WindowText, look_.fore.toQColor());
    setPalette(p);
    setFont(uiFont(look_.windowPoints, look_.windowBold));
    keepClicksInOrder();
}

Form::~Form() {
    if (windows().lastActive == this) windows().lastActive = nullptr;
}

void Form::registerArray(ArrayBase* array) { arrays_[array->name()] = array; }

void Form::setClientSize(int widthTwips, int heightTwips) { setFixedSize(px(widthTwips), px(heightTwips)); }
void Form::resizeClient(int widthTwips, int heightTwips) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(px(widthTwips), px(heightTwips));
}
int Form::Width() const { return twips(width()); }
int Form::Height() const { return twips(height()); }
void Form::setWidth(int twipsWide) { setFixedSize(px(twipsWide), height()); }
int Form::Left() const { return twips(pos().x()); }
int Form::Top() const { return twips(pos().y()); }
void Form::moveTo(int leftTwips, int topTwips) { move(px(leftTwips), px(topTwips)); }

int Form::screenWidth() const {
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? twips(s->geometry().width()) : 0;
}
int Form::screenHeight() const {
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? twips(s->geometry().height()) : 0;
}

void Form::setBackColour(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

void Form::removeCloseButton() {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
}

void Form::build(std::span<const ControlSpec> table) {
    for (const ControlSpec& layoutRow : table) {
        auto it = arrays_.find(layoutRow.array);
        if (it == arrays_.end()) throw std::logic_error(name_ + " has no control array " + std::string(layoutRow.array));
        if (it->second->kind() != layoutRow.kind)
            throw std::logic_error(name_ + "." + std::string(layoutRow.array) + " is not of the kind its row says");
        it->second->create(layoutRow);
    }
}

void Form::restoreDesign(std::span<const ControlSpec> table) {
    for (const ControlSpec& layoutRow : table) {
        ArrayBase& controls = array(layoutRow.array);
        clearRefusal(*controls.widget(layoutRow.index));  // no refusal of the last job stays noted
        controls.restore(layoutRow);
    }
}

ArrayBase& Form::array(std::string_view name) const {
    auto it = arrays_.find(name);
    if (it == arrays_.end()) throw platform::IndexError(name_ + " has no control array " + std::string(name));
    return *it->second;
}

QWidget* Form::control(std::string_view arrayName, int index) const { return array(arrayName).widget(index); }

void Form::Load() {
    if (loaded_) return;
    loaded_ = true;
    if (worksOnTheJob_) {
        jobOpenedFor_ = jobOnDisplay();
        gridOpenedAt_ = gridOnDisplay();
    }
    guarded(nullptr, [this] { Form_Load(); });
}

void Form::noteJobAtShow() {
    if (!worksOnTheJob_ || !loaded_ || jobOpenedFor_ == jobOnDisplay() || holdsUnfiledWork()) return;
    // Holding no work, it starts from the job and the grid as they stand now. Over the same job
    // it keeps what it was handed: a grid moved since refuses its confirm until its drop.
    jobOpenedFor_ = jobOnDisplay();
    gridOpenedAt_ = gridOnDisplay();
    guarded(nullptr, [this] { startForNextJob(); });
}

void Form::startForNextJob() { Form_Load(); }

void Form::noteGridAtDrop() {
    if (worksOnTheJob_ && openedForJobOnDisplay()) gridOpenedAt_ = gridOnDisplay();
}

bool Form::openedForJobOnDisplay() const { return !worksOnTheJob_ || jobOpenedFor_ == jobOnDisplay(); }

bool Form::openedForGridOnDisplay() const { return !worksOnTheJob_ || gridOpenedAt_ == gridOnDisplay(); }

bool Form::refusedOverAnotherJob(QWidget& source) {
    if (openedForJobOnDisplay() && openedForGridOnDisplay()) return false;
    refuseWhile(source, [form = QPointer<Form>(this)] {
        return form && !(form->openedForJobOnDisplay() && form->openedForGridOnDisplay());
    });
    showHeld();
    return true;
}

std::string Form::heldBecause() const {
    if (!openedForJobOnDisplay()) return colour::captionText(HeldForAnotherJobText);
    if (!openedForGridOnDisplay()) return colour::captionText(HeldForMovedGridText);
    const std::string item = workToFile().firstDifference(workOnFile());
    return item.empty() ? std::string() : item + " " + colour::captionText(NotSavedText);
}

void Form::setCaption(const QString& caption) {
    caption_ = caption;
    redrawTitle();
}

void Form::showHeld() {
    showsHeld_ = true;
    heldNote_ = QString::fromStdString(colour::captionText(HeldText));
    if (const std::string because = heldBecause(); !because.empty()) heldNote_ += QStringLiteral(" ") + QString::fromStdString(because);
    redrawTitle();
}

void Form::refreshHeld() {
    if (!showsHeld_) {
        redrawTitle();  // a refusal's reason may have gone with its look
        return;
    }
    if (holdsUnfiledWork() || !openedForJobOnDisplay() || !openedForGridOnDisplay()) {
        showHeld();  // what keeps it may have changed
        return;
    }
    showsHeld_ = false;
    redrawTitle();
}

void Form::redrawTitle() {
    QString title = caption_;
    if (showsHeld_) title += QStringLiteral("  \u2014  ") + heldNote_;
    if (const QString reason = reasonToShow(*this); !reason.isEmpty())
        title += QStringLiteral("  \u2014  ") + QString::fromStdString(textOrEnglish(RefusedText)) + QStringLiteral(" ") + reason;
    if (title != windowTitle()) setWindowTitle(title);
}

void Form::Show() {
    noteJobAtShow();
    Load();
    show();
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    noteActivated();  // a shown window is the active one at once, as the hand-over expects
}

bool Form::refusedOverUnfiledWork(QWidget& source) {
    if (!holdsUnfiledWork()) return false;
    refuseWhile(source, [form = QPointer<Form>(this)] {
        if (!form) return false;
        const unsigned long long recheck = recheckRunning();
        if (recheck == 0) return form->holdsUnfiledWork();
        if (form->heldRecheck_ != recheck) {
            form->heldAtRecheck_ = form->holdsUnfiledWork();
            form->heldRecheck_ = recheck;
        }
        return form->heldAtRecheck_;
    });
    showHeld();
    return true;
}

bool Form::mayUnload() {
    if (QWidget* end = closeControl(); end ? refusedOverUnfiledWork(*end) : holdsUnfiledWork()) {
        showHeld();
        return false;
    }
    int cancel = 0;
    guarded(nullptr, [&] { Form_Unload(cancel); });
    return cancel == 0;
}

// A window that closes hands the turn back through the window system: whichever window becomes
// active next comes from another window of the program, and its activation runs, even when the
// closing window's own activation had not yet been delivered (a confirm clicked the moment the
// window came up, before the window system said it was active). Otherwise the main window, still
// noted as the last active one, would skip the activation that takes the confirm's hand-over.
namespace {
void forgetLastActive() { windows().lastActive = nullptr; }
}  // namespace

void Form::Unload() {
    if (!mayUnload()) return;
    loaded_ = false;
    hide();
    forgetLastActive();
    emit unloaded();
}

bool Form::guarded(QWidget* source, const std::function<void()>& handler) {
    bool ran = false;
    Reason why{HandlerFailedText, {}};
    try {
        if (const OwnColourSettings* own = keptColourSettings()) computeUnder(*own, handler);
        else handler();
        ran = true;
    } catch (const RefusedBecause& refused) {
        // Its reason, given to the control below, goes to the log there.
        if (!source) logRefusal(name_ + ": " + refused.what());
        why = refused.reason;
    } catch (const std::exception& e) {
        logRefusal(name_ + ": " + e.what());
    } catch (...) {
        logRefusal(name_ + ": unknown failure");
    }
    if (!ran && source) {
        if (why.text != HandlerFailedText) {
            refuse(*source, why);  // logged here, as the reason given to the control
        } else {
            ui::setBackColour(source, qb(RefusalColour));
            detail::attachReason(*source, why);  // logged above with what failed
        }
    }
    // What the handler did may have taken away the cause of a refusal shown anywhere.
    recheckRefusals();
    refreshHeld();
    return ran;
}

void Form::click(QWidget* source, std::string_view array, int index, std::function<void()> handler) {
    // One click is one user action: the record writes it makes outside a change are counted.
    const std::string action = name_ + "." + std::string(array) + "(" + std::to_string(index) + ")";
    auto later = [this, source, handler, action] {
        const platform::UserAction counted(action);
        guarded(source, handler);
    };
    switch (busy_.admitClick(array, index, later)) {
        case BusyState::Gate::Run:
        {
            // A click that passes takes off the refusals that earlier actions in this window
            // left without a cause, and any on its own control; the handler shows them again
            // when the reason still holds.
            const platform::UserAction counted(action);
            const PassingClick passing(*this);
            if (source) clearRefusal(*source);
            guarded(source, handler);
            return;
        }
        case BusyState::Gate::Deferred:
            return;
        case BusyState::Gate::Refused:
            if (source) refuseWhile(*source, {BusyText, {}}, [form = QPointer<Form>(this)] { return form && form->busy_.busy(); });
            return;
    }
}

void Form::lostFocus(QWidget* source, std::string_view array, int index, std::function<void()> handler) {
    auto later = [this, source, handler] { guarded(source, handler); };
    if (busy_.admitLostFocus(array, index, later)) guarded(source, handler);
}

void Form::noteActivated() {
    if (windows().lastActive == this) return;  // focus came back from outside the program
    windows().lastActive = this;
    guarded(nullptr, [this] { Form_Activate(); });
    // Coming back to work whose grid moved meanwhile, the title bar says so before any confirm.
    if (loaded_ && openedForJobOnDisplay() && !openedForGridOnDisplay() && holdsUnfiledWork()) showHeld();
}

void Form::noteLanguageChanged() {
    if (!loaded_) return;
    auto relabel = [this] { guarded(nullptr, [this] { languageChanged(); }); };
    if (busy_.admitOutsideStep("language", relabel)) relabel();
}

bool Form::event(QEvent* e) {
    // An activation the window system delivers after the window was closed (queued while it
    // was still shown) is none: a hidden window takes no turn as the active one, or its next
    // opening would find itself active already and skip its activation.
    if (e->type() == QEvent::WindowActivate && isVisible()) noteActivated();
    return QWidget::event(e);
}

void Form::closeEvent(QCloseEvent* e) {
    // A close through the frame while a loop runs stops the loop and closes after it.
    if (!busy_.admitClose([this] { close(); })) {
        e->ignore();
        return;
    }
    if (!mayUnload()) {
        e->ignore();
        return;
    }
    loaded_ = false;
    forgetLastActive();
    e->accept();
    emit unloaded();
}

}  // namespace tinctor::ui
