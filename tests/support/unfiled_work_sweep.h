#pragma once
// The sweep over every control of a window that holds unfiled work: the window is put in a
// state with work a colourist would lose (a measurement not filed, a recipe not handed over,
// typed values not saved), then each control in turn (every index of every array, and the
// frame close) is used once from that state: a click on a label or button, an entry box entered
// and left with the text it shows. After each use the work must still be held, or have been
// filed, or the control must show the refusal colour; only the controls the case names as
// droppers (their caption says they drop the work: "Cls", "Clear", "清除") may drop it.
#include <QCloseEvent>
#include <QCoreApplication>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/qt_app.h"
#include "ui/control_array.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/palette.h"
#include "ui/refusal.h"

namespace tinctor::testing {

using ControlName = std::pair<std::string, int>;  // array, index; {"Frame", 0} is the frame close

struct UnfiledWorkCase {
    std::string window;
    // Puts the window in a state that holds unfiled work (from a fresh start or by restoring the
    // state a copy of which it kept) and returns it shown. Called once before every control.
    std::function<ui::Form*()> arrange;
    // The work is still held (on screen or kept for the next opening).
    std::function<bool()> workHeld;
    // The work was filed (on disk, or handed over to the window that files it).
    std::function<bool()> workFiled;
    // Controls whose caption says that they drop the work.
    std::set<ControlName> droppers;
    // Controls not used, each with the reason (for the closing table).
    std::map<ControlName, std::string> leftOut;
    // Ends whatever a use opened or started beyond the window (another window, a measurement).
    std::function<void()> tidy;
};

enum class SweepOutcome { Kept, Filed, Refused, Dropped, NotShown, LeftOut, Lost };

inline const char* outcomeName(SweepOutcome o) {
    switch (o) {
        case SweepOutcome::Kept: return "kept";
        case SweepOutcome::Filed: return "filed";
        case SweepOutcome::Refused: return "refused";
        case SweepOutcome::Dropped: return "dropped (its caption says so)";
        case SweepOutcome::NotShown: return "not shown or disabled";
        case SweepOutcome::LeftOut: return "left out";
        case SweepOutcome::Lost: return "LOST";
    }
    return "?";
}

struct SweepRow {
    ControlName control;
    SweepOutcome outcome;
};

struct SweepTable {
    std::string window;
    std::vector<SweepRow> rows;

    int count(SweepOutcome o) const {
        int n = 0;
        for (const SweepRow& r : rows) n += r.outcome == o;
        return n;
    }
    std::vector<std::string> losses() const {
        std::vector<std::string> lost;
        for (const SweepRow& r : rows)
            if (r.outcome == SweepOutcome::Lost) lost.push_back(window + " " + r.control.first + "(" + std::to_string(r.control.second) + ")");
        return lost;
    }
    // One line for the closing table: window, controls used, refused / kept / filed / dropped.
    std::string summary() const {
        return window + ": " + std::to_string(rows.size()) + " controls, " + std::to_string(count(SweepOutcome::Refused)) +
               " refused, " + std::to_string(count(SweepOutcome::Kept)) + " kept, " + std::to_string(count(SweepOutcome::Filed)) +
               " filed, " + std::to_string(count(SweepOutcome::Dropped)) + " dropped by caption, " +
               std::to_string(count(SweepOutcome::NotShown)) + " not shown, " + std::to_string(count(SweepOutcome::LeftOut)) +
               " left out, " + std::to_string(count(SweepOutcome::Lost)) + " lost";
    }
};

namespace detail {

inline bool usable(QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

inline bool showsRefusal(QWidget* w) { return w && ui::showsRefusalLook(*w); }

// Uses one control the way a colourist would.
inline void use(QWidget* w) {
    if (auto* box = dynamic_cast<ui::EntryBox*>(w)) {
        if (box->onGotFocus) box->onGotFocus();
        if (box->onLostFocus) box->onLostFocus();
    } else {
        click(w);
    }
    QCoreApplication::processEvents();
}

// `refusedBefore`: the control showed the refusal colour before it was used (an END whose
// design colour is the refusal colour): then its colour says nothing about this use.
inline SweepOutcome judge(const UnfiledWorkCase& c, const ControlName& name, QWidget* used, bool refusedBefore) {
    const bool refused = !refusedBefore && showsRefusal(used);
    if (c.workHeld()) return refused ? SweepOutcome::Refused : SweepOutcome::Kept;
    if (c.workFiled()) return SweepOutcome::Filed;
    if (refused) return SweepOutcome::Refused;
    if (c.droppers.count(name)) return SweepOutcome::Dropped;
    return SweepOutcome::Lost;
}

}  // namespace detail

// Uses every control of the case's window once, each from the arranged state, then the frame
// close; returns what became of the work after each.
inline SweepTable sweepUnfiledWork(const UnfiledWorkCase& c) {
    SweepTable table{c.window, {}};
    std::vector<ControlName> names;
    {
        ui::Form* form = c.arrange();
        for (const auto& [arrayName, array] : form->arrays())
            for (int index : array->indices()) names.push_back({arrayName, index});
        if (c.tidy) c.tidy();
    }
    for (const ControlName& name : names) {
        if (auto why = c.leftOut.find(name); why != c.leftOut.end()) {
            table.rows.push_back({name, SweepOutcome::LeftOut});
            continue;
        }
        ui::Form* form = c.arrange();
        if (!c.workHeld()) throw std::logic_error(c.window + ": the arranged state holds no work");
        QWidget* w = form->control(name.first, name.second);
        if (!detail::usable(w)) {
            table.rows.push_back({name, SweepOutcome::NotShown});
            if (c.tidy) c.tidy();
            continue;
        }
        const bool refusedBefore = detail::showsRefusal(w);
        detail::use(w);
        table.rows.push_back({name, detail::judge(c, name, w, refusedBefore)});
        if (c.tidy) c.tidy();
    }
    // The frame close.
    const ControlName frame{"Frame", 0};
    ui::Form* form = c.arrange();
    QWidget* end = form->closeControl();
    const bool refusedBefore = detail::showsRefusal(end);
    form->close();
    QCoreApplication::processEvents();
    table.rows.push_back({frame, detail::judge(c, frame, end, refusedBefore)});
    if (c.tidy) c.tidy();
    return table;
}

}  // namespace tinctor::testing
