#include "ui/refusal.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "ui/controls.h"
#include "ui/palette.h"
#include "ui/refusal_reason.h"

namespace tinctor::ui {

namespace {

constexpr const char* BeforeRefusal = "tinctorBeforeRefusal";
// A control whose colour at rest is the refusal colour (an END in magenta) shows a refusal with
// its back and text colours exchanged; the property holds the colours it had at rest.
constexpr const char* InvertedBack = "tinctorInvertedBack";
constexpr const char* InvertedFore = "tinctorInvertedFore";

struct Cause {
    QPointer<QWidget> control;
    std::function<bool()> holds;
};

std::vector<Cause>& causes() {
    static std::vector<Cause> list;
    return list;
}

// A refusal of one action: the control, and the press of the user's it was painted in.
struct OneAction {
    QPointer<QWidget> control;
    std::uint64_t press;
};

std::vector<OneAction>& oneActionRefusals() {
    static std::vector<OneAction> list;
    return list;
}

// The presses of the user's: each press of a mouse button or a key that the window system
// delivers begins one; so does a click that came without one.
struct Presses : QObject {
    std::uint64_t count = 1;
    bool sinceLastClick = false;
    int clicksRunning = 0;  // handlers of passing clicks running now (nested ones included)
    bool eventFilter(QObject* to, QEvent* e) override {
        // Counted where the window system hands it over: the window, before it goes on to
        // the widget (and moves the focus on its way).
        const auto t = e->type();
        if (to->isWindowType() && e->spontaneous() &&
            (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick || t == QEvent::KeyPress)) {
            ++count;
            sinceLastClick = true;
        }
        return false;
    }
};

Presses& presses() {
    static Presses* p = nullptr;
    static QCoreApplication* watched = nullptr;
    if (!p) p = new Presses;
    if (QCoreApplication* app = QCoreApplication::instance(); app && app != watched) {
        app->installEventFilter(p);
        watched = app;
    }
    return *p;
}

// The presses are counted from the application's start, before any window is shown.
void watchPresses() { presses(); }

bool invertedRefusal(const QWidget& control) { return control.property(InvertedBack).isValid(); }

bool showsRefusal(const QWidget& control) {
    return invertedRefusal(control) || backColour(&control) == qb(RefusalColour);
}

// Shows a refusal on a control that is in the refusal colour at rest: back and text exchanged.
void invert(QWidget& control) {
    const QColor back = backColour(&control), fore = foreColour(&control);
    control.setProperty(InvertedBack, back);
    control.setProperty(InvertedFore, fore);
    setBackColour(&control, fore == back ? qb(0) : fore);
    setForeColour(&control, back);
}

void uninvert(QWidget& control) {
    const QVariant back = control.property(InvertedBack), fore = control.property(InvertedFore);
    control.setProperty(InvertedBack, QVariant());
    control.setProperty(InvertedFore, QVariant());
    setBackColour(&control, back.value<QColor>());
    setForeColour(&control, fore.value<QColor>());
    detail::forgetColourBeforeRefusal(control);  // its colour at rest, not a refusal painted now
}

bool hasCause(const QWidget& control) {
    return std::any_of(causes().begin(), causes().end(), [&](const Cause& c) { return c.control == &control; });
}

void forgetOneAction(const QWidget& control) {
    auto& list = oneActionRefusals();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const OneAction& r) { return !r.control || r.control == &control; }),
               list.end());
}

void restore(QWidget& control) {
    detail::reasonGone(control);
    if (invertedRefusal(control)) {
        uninvert(control);
        return;
    }
    const QVariant before = control.property(BeforeRefusal);
    if (before.isValid() && showsRefusal(control)) setBackColour(&control, before.value<QColor>());
    control.setProperty(BeforeRefusal, QVariant());
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watchPresses)

void detail::noteRefusalPainted(QWidget& control, const QColor& before) {
    reasonGone(control);  // painted again: a reason given after this names this refusal
    if (before != qb(RefusalColour)) control.setProperty(BeforeRefusal, before);
    forgetOneAction(control);
    oneActionRefusals().push_back({QPointer<QWidget>(&control), presses().count});
}

void detail::forgetColourBeforeRefusal(QWidget& control) {
    control.setProperty(BeforeRefusal, QVariant());
    forgetOneAction(control);
}

void showsDesignColour(QWidget& control) {
    detail::reasonGone(control);
    auto& list = causes();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Cause& c) { return !c.control || c.control == &control; }),
               list.end());
    detail::forgetColourBeforeRefusal(control);
}

void refuseWhile(QWidget& control, std::function<bool()> cause) {
    // At rest in the refusal colour (no colour noted from before a refusal): a refusal that
    // changed nothing visible could not be told from a hang, so it shows inverted.
    const bool atRestInRefusalColour = backColour(&control) == qb(RefusalColour) &&
                                       !control.property(BeforeRefusal).isValid() && !invertedRefusal(control);
    detail::reasonGone(control);  // a reason given after this names this refusal
    if (atRestInRefusalColour) invert(control);
    else if (!invertedRefusal(control)) setBackColour(&control, qb(RefusalColour));
    forgetOneAction(control);  // it has its cause
    auto& list = causes();
    auto same = std::find_if(list.begin(), list.end(), [&](const Cause& c) { return c.control == &control; });
    if (same != list.end()) same->holds = std::move(cause);
    else list.push_back({QPointer<QWidget>(&control), std::move(cause)});
}

void setColourAtRest(QWidget& control, const QColor& colour) {
    if (invertedRefusal(control)) {
        control.setProperty(InvertedBack, colour);
        return;
    }
    if (showsRefusal(control) && control.property(BeforeRefusal).isValid()) {
        control.setProperty(BeforeRefusal, colour);
        return;
    }
    setBackColour(&control, colour);
}

namespace {
unsigned long long rechecksBegun = 0, recheckNow = 0;
}  // namespace

unsigned long long recheckRunning() { return recheckNow; }

void recheckRefusals() {
    auto& list = causes();
    if (list.empty()) return;
    // A cause may look at windows that a check ends; the list is walked on a copy.
    std::vector<Cause> kept, gone;
    recheckNow = ++rechecksBegun;
    struct RecheckEnds {
        ~RecheckEnds() { recheckNow = 0; }
    } ends;
    for (Cause& c : std::exchange(list, {})) {
        if (!c.control || !showsRefusal(*c.control)) continue;  // shown no more: nothing to take off
        bool holds = true;
        try {
            holds = c.holds && c.holds();
        } catch (...) {
            holds = false;
        }
        (holds ? kept : gone).push_back(std::move(c));
    }
    for (Cause& c : gone)
        if (c.control) restore(*c.control);
    // Refusals shown while the checks ran stay listed too.
    for (Cause& c : kept) list.push_back(std::move(c));
}

void clearRefusal(QWidget& control) {
    auto& list = causes();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Cause& c) { return !c.control || c.control == &control; }),
               list.end());
    forgetOneAction(control);
    restore(control);
}

void beginPassingAction(const QWidget& window, bool click) {
    Presses& p = presses();
    if (click) {
        if (!p.sinceLastClick) ++p.count;  // a click the program made: an action of its own
        p.sinceLastClick = false;
    }
    std::vector<QPointer<QWidget>> going;
    auto& list = oneActionRefusals();
    for (auto it = list.begin(); it != list.end();) {
        if (!it->control) {
            it = list.erase(it);
            continue;
        }
        const bool earlier = it->press < p.count && it->control->window() == &window && !hasCause(*it->control);
        if (earlier) {
            going.push_back(it->control);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    for (const QPointer<QWidget>& c : going)
        if (c) restore(*c);
}

PassingClick::PassingClick(const QWidget& window) {
    if (presses().clicksRunning++ == 0) beginPassingAction(window, true);
}

PassingClick::~PassingClick() { --presses().clicksRunning; }

bool showsRefusalLook(const QWidget& control) {
    // The refusal colour over another colour at rest, or the exchanged colours of a control in
    // the refusal colour at rest; that colour alone on such a control is its design.
    return invertedRefusal(control) ||
           (backColour(&control) == qb(RefusalColour) && control.property(BeforeRefusal).isValid());
}

int refusalsWithoutCause() {
    int n = 0;
    for (const OneAction& r : oneActionRefusals()) n += r.control && showsRefusal(*r.control);
    return n;
}

int refusalsWithCause() {
    int n = 0;
    for (const Cause& c : causes()) n += c.control && showsRefusal(*c.control);
    return n;
}

}  // namespace tinctor::ui
