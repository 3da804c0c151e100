#include "ui/refusal.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "ui/controls.h"
#include "ui/palette.h"

namespace tinctor::ui {

namespace {

constexpr const char* BeforeRefusal = "tinctorBeforeRefusal";

struct Cause {
    QPointer<QWidget> control;
    std::function<bool()> holds;
};

std::vector<Cause>& causes() {
    static std::vector<Cause> list;
    return list;
}

bool showsRefusal(const QWidget& control) { return backColour(&control) == qb(RefusalColour); }

void restore(QWidget& control) {
    const QVariant before = control.property(BeforeRefusal);
    if (before.isValid() && showsRefusal(control)) setBackColour(&control, before.value<QColor>());
    control.setProperty(BeforeRefusal, QVariant());
}

}  // namespace

void detail::noteColourBeforeRefusal(QWidget& control, const QColor& before) {
    if (before != qb(RefusalColour)) control.setProperty(BeforeRefusal, before);
}

void detail::forgetColourBeforeRefusal(QWidget& control) { control.setProperty(BeforeRefusal, QVariant()); }

void refuseWhile(QWidget& control, std::function<bool()> cause) {
    setBackColour(&control, qb(RefusalColour));
    auto& list = causes();
    auto same = std::find_if(list.begin(), list.end(), [&](const Cause& c) { return c.control == &control; });
    if (same != list.end()) same->holds = std::move(cause);
    else list.push_back({QPointer<QWidget>(&control), std::move(cause)});
}

void recheckRefusals() {
    auto& list = causes();
    if (list.empty()) return;
    // A cause may look at windows that a check ends; the list is walked on a copy.
    std::vector<Cause> kept, gone;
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
    restore(control);
}

}  // namespace tinctor::ui
