#pragma once
// The sweep over every control of a window that holds unfiled work. The window is put in a state
// with work a colourist would lose (a measurement not filed, a recipe not handed over, typed
// values not saved), then each control in turn (every index of every array, and the frame close)
// is used from that state: a click on a label or button, an entry box entered and left with the
// text it shows. The truth is the work itself, never the window's own guard: where the case
// gives the work (what the window's SAVE, confirm or OK would write now) and the files' bytes,
// a use LOSES the work when either changed without a filing or a drop by caption, and a refused
// use that changed the work loses it too. Every control that only changes what is shown (a
// page, a set, a record, a display mode) is also used before every other control, and the
// controls that state enables are used as well.
#include <QCloseEvent>
#include <QApplication>
#include <QCoreApplication>
#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "colour/caption_table.h"
#include "tests/support/qt_app.h"
#include "tests/support/refusal_seen.h"
#include "ui/control_array.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/palette.h"
#include "ui/refusal.h"
#include "ui/work_image.h"

namespace tinctor::testing {

using ControlName = std::pair<std::string, int>;  // array, index; {"Frame", 0} is the frame close

inline std::string controlText(const ControlName& c) { return c.first + "(" + std::to_string(c.second) + ")"; }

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
    // The work itself: what the window's SAVE, confirm or OK would write or hand over now (the
    // window's workToFile(), or what its stored boxes show). Judged before and after each use.
    std::function<ui::WorkImage()> work{};
    // The bytes of the files the window writes (any text that changes when a byte does).
    std::function<std::string()> files{};
    // Controls whose caption says that they file or hand over the work (SAVE, OK, 確認, Take).
    std::set<ControlName> filers{};
    // Controls that only change what is shown: each is also used before every other control.
    std::vector<ControlName> views{};
    // The kind of work the arranged state holds ("typed", "measured", "adjusted", ...).
    std::string kind{"arranged"};
    // After a view, use only the controls that view made usable and the first usable index of
    // each other array (a window with hundreds of rows), rather than every control.
    bool sampleAfterViews = false;
    // Also take as views (up to this many, one of each array) the controls whose use kept the
    // work and the files and changed what the window shows.
    int findViews = 0;
    // What the files (or the main window) hold of the same items as the work (the window's
    // workOnFile()): with it, a use of an editing control is judged an edit or a loss.
    std::function<ui::WorkImage()> onFile{};
    // Controls whose use edits the work (a step button, a label that enters the value it shows),
    // each with what it edits. Such a use is an edit, not a loss, only when the data says so: no
    // file changed, the window still holds work the files do not, and every item that was not
    // filed before the use is still there and does not read as the files hold it.
    std::map<ControlName, std::string> editors{};
    // Editors whose use the same use again undoes (a tick clicked again unticks), each with why:
    // a use that takes an unfiled item away is an edit only where the control used once more
    // gives the work back exactly as it was before, files unchanged and nothing refused.
    std::map<ControlName, std::string> toggles{};
    // The sweep's own reading of the files (through the engine's readers, or the main window's
    // grid for a hand-over): what they hold now of each item of `held`, by the item's name (an
    // item they do not hold is left out). With it a use of a filing control counts as filed only
    // when every item of the work held before the use reads back equal; with `filedOnlyByReadBack`
    // and no reading, a filing use is a loss, since nothing proves it filed.
    std::function<ui::WorkImage(const ui::WorkImage& held)> readBack{};
    bool filedOnlyByReadBack = false;
    // A filing control that writes a record of its own (a hand-off for another program), with
    // the work's items it writes and the reading of that record: its use counts as filed only
    // where those items read back equal and the window still holds the rest as it was.
    struct OwnReadBack {
        std::set<std::string> items;
        std::function<ui::WorkImage(const ui::WorkImage& held)> read;
    };
    std::map<ControlName, OwnReadBack> readBackOf{};
    // Uses made each from an arrangement of their own (a Save over a name the files already
    // hold): `arrange` returns the window arranged, `after` the control it used last (the row's
    // "then"), or nullptr where the arrangement cannot be made, which fails the row.
    struct ArrangedUse {
        std::string what;
        std::function<ui::Form*()> arrange;
        ControlName control;
        std::optional<ControlName> after{};
    };
    std::vector<ArrangedUse> arrangedUses{};
    // Takes away the cause of a refusal over the work (the work put back as the files hold it):
    // with it a refusal counts only when it is gone at the next use made without the work, and a
    // use that changed nothing and showed nothing is made again without the work, where showing
    // anything then means it was refused unseen.
    std::function<void()> removeCause{};
    // The window's ways out that drop the work (its Clear, its record button): each one refused
    // is a loss, and a window whose every way out (these, the filing controls, the frame close)
    // is refused or keeps the work fails.
    bool waysOutMustPass = false;
    // Controls that arm a mode the next click acts in (a clear mode): used without the work, the
    // state is arranged again after them, so that no later use there acts in the mode.
    std::set<ControlName> arming{};
    // The sweep's own note of the state without the work (what the window showed right after
    // removeCause), so that uses that change nothing there follow one another without arranging
    // again.
    // Every file's bytes with none left out, and whether a file is one the case leaves out of
    // `files`: a filing use that writes into a file left out shows the leaving-out too wide.
    std::function<std::string()> allFiles{};
    std::function<bool(const std::string& path)> leftOutOfFiles{};
    // The sweep's own reading of what a filing control files, field by field at the offsets the
    // test states (never through the window's record composer): called before the use of `control`,
    // it notes the records and what each box holds and gives the reading to make after it (null
    // where the control files no such fields). A use judged filed whose reading names a field
    // that does not hold what its box held is a loss.
    std::function<std::function<std::string()>(const ControlName& control)> fieldsFiled{};
    mutable std::vector<QString> restScreen{};
    mutable std::vector<QWidget*> restWindows{};
    mutable ui::Form* restForm = nullptr;
};

enum class SweepOutcome { Kept, Edited, Filed, Refused, Dropped, NotShown, LeftOut, Lost, Unexplained };

inline const char* outcomeName(SweepOutcome o) {
    switch (o) {
        case SweepOutcome::Kept: return "kept";
        case SweepOutcome::Edited: return "edited";
        case SweepOutcome::Filed: return "filed";
        case SweepOutcome::Refused: return "refused";
        case SweepOutcome::Dropped: return "dropped by caption";
        case SweepOutcome::NotShown: return "not shown or disabled";
        case SweepOutcome::LeftOut: return "left out";
        case SweepOutcome::Lost: return "LOST";
        case SweepOutcome::Unexplained: return "REFUSED WITHOUT A REASON SHOWN";
    }
    return "?";
}

struct SweepRow {
    ControlName control;
    SweepOutcome outcome;
    std::string what{};                  // what was lost (the first item that changed, or the files)
    std::optional<ControlName> after{};  // the control that only changes what is shown, used first
    std::string caption{};               // what the control read when it was used
    bool quiet = false;                  // kept the work and changed nothing on show
};

struct SweepTable {
    std::string window;
    std::vector<SweepRow> rows;
    std::string kind{"arranged"};

    int count(SweepOutcome o) const {
        int n = 0;
        for (const SweepRow& r : rows) n += r.outcome == o;
        return n;
    }
    static std::string rowName(const SweepRow& r) {
        return (r.after ? controlText(*r.after) + " then " : std::string()) + controlText(r.control) +
               (r.caption.empty() ? std::string() : " \"" + r.caption + "\"");
    }
    // Set where every way out of the window (its drops, its filing controls, the frame close)
    // was refused or kept the work: the colourist cannot leave it while it holds work.
    std::string shutIn{};

    // Each loss: window × control × kind of work, and what was lost.
    std::vector<std::string> losses() const {
        std::vector<std::string> lost;
        if (!shutIn.empty()) lost.push_back(window + " [" + kind + "]: " + shutIn);
        for (const SweepRow& r : rows)
            if (r.outcome == SweepOutcome::Lost || r.outcome == SweepOutcome::Unexplained)
                lost.push_back(window + " " + rowName(r) + " [" + kind + "]" + (r.what.empty() ? "" : ": " + r.what));
        return lost;
    }
    // One line for the closing table: window, kind of work, controls used, and their outcomes.
    std::string summary() const {
        return window + " [" + kind + "]: " + std::to_string(rows.size()) + " uses, " +
               std::to_string(count(SweepOutcome::Refused)) + " refused, " + std::to_string(count(SweepOutcome::Kept)) +
               " kept, " + std::to_string(count(SweepOutcome::Edited)) + " edited, " + std::to_string(count(SweepOutcome::Filed)) + " filed, " +
               std::to_string(count(SweepOutcome::Dropped)) + " dropped by caption, " +
               std::to_string(count(SweepOutcome::NotShown)) + " not shown, " +
               std::to_string(count(SweepOutcome::LeftOut)) + " left out, " + std::to_string(count(SweepOutcome::Lost)) +
               " lost";
    }
    // The summary and every use that did not simply keep the work, for the closing table.
    void print(std::ostream& out = std::cout) const {
        out << "| " << summary() << std::endl;
        for (const SweepRow& r : rows)
            if (r.outcome != SweepOutcome::Kept && r.outcome != SweepOutcome::NotShown)
                out << "|   " << rowName(r) << ": " << outcomeName(r.outcome) << (r.what.empty() ? "" : " — " + r.what)
                    << std::endl;
    }
};

namespace detail {

inline bool usable(QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

// The refusal as the control shows it: the refusal colour, or, on a control in the refusal
// colour at rest, its colours exchanged.
inline bool showsRefusal(QWidget* w) { return w && ui::showsRefusalLook(*w); }

struct LookBefore {
    bool refusal = false;
    QColor back;
    bool titleHeld = false;
};
// The use showed a refusal: the control shows the refusal look now and did not before, or it
// showed the refusal colour at rest and now shows it exchanged.
// A refusal shown before the use that still shows after it counts too: a click that passes
// takes any refusal off its control, so one that still shows was refused again.
inline bool refusedSince(QWidget* w, const LookBefore& /*before*/) { return w && showsRefusal(w); }

// The title bar of the window of `w` names what keeps it ("— held: … not saved").
inline QString titleOf(QWidget* w) { return w && w->window() ? w->window()->windowTitle() : QString(); }
inline bool titleSaysHeld(const QString& title) {
    return title.contains(QString::fromStdString(" \u2014  " + colour::captionText(ui::HeldText)));
}

// The events of a few seconds after a use, as the program lets them run: the pending events, and
// what every handler and timer tick does after it (refusals whose cause has gone taken off).
inline void settle() {
    QCoreApplication::processEvents();
    ui::recheckRefusals();
    QCoreApplication::processEvents();
}

inline LookBefore lookOf(QWidget* w) {
    return w ? LookBefore{showsRefusal(w), ui::backColour(w), titleSaysHeld(titleOf(w))} : LookBefore{};
}

// The use showed a refusal where the colourist sees it, still after the events that follow: on
// the control used, or in its window's title.
inline bool refusalSeen(QWidget* w, const LookBefore& before) {
    settle();
    return refusedSince(w, before) || (!before.titleHeld && titleSaysHeld(titleOf(w)));
}

// What the window shows: every control's caption.
inline std::vector<QString> shownBy(const ui::Form& form) {
    std::vector<QString> shown;
    for (const auto& [name, array] : form.arrays())
        for (int index : array->indices()) shown.push_back(ui::caption(array->widget(index)));
    return shown;
}

// The first control whose caption differs from `before` (shownBy of the same form), with both.
inline std::string firstShownChange(const ui::Form& form, const std::vector<QString>& before) {
    std::size_t k = 0;
    for (const auto& [name, array] : form.arrays())
        for (int index : array->indices()) {
            const QString now = ui::caption(array->widget(index));
            if (k < before.size() && before[k] != now)
                return name + "(" + std::to_string(index) + ") \"" + before[k].trimmed().toStdString() + "\" to \"" +
                       now.trimmed().toStdString() + "\"";
            ++k;
        }
    return {};
}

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

// What a case's work and files are now (empty where the case gives neither).
struct Evidence {
    std::optional<ui::WorkImage> work;
    std::optional<std::string> files;
    std::optional<ui::WorkImage> onFile;
    std::optional<std::string> allFiles;
    std::optional<ui::WorkImage> readBack;  // the case's reading of the work's items (before a filing use)
};
// What `read` returns with the items named in English: the windows name them in the language in
// use, and a use that switches the language renames them without changing the work.
template <class Read>
auto namedInEnglish(const Read& read) {
    struct Back {
        int16_t language = colour::captions().CurrentLanguage;
        ~Back() { colour::captions().CurrentLanguage = language; }
    } back;
    colour::captions().CurrentLanguage = 1;
    return read();
}

inline Evidence evidence(const UnfiledWorkCase& c, bool all = false) {
    Evidence e;
    if (c.work) e.work = namedInEnglish(c.work);
    if (c.files) e.files = c.files();
    if (c.onFile) e.onFile = namedInEnglish(c.onFile);
    if (all && c.allFiles) e.allFiles = c.allFiles();
    if (all && c.readBack && e.work) e.readBack = namedInEnglish([&] { return c.readBack(*e.work); });
    return e;
}

// The first file left out of the case's files that `after` shows written since `before`.
inline std::string leftOutFileWritten(const UnfiledWorkCase& c, const Evidence& before, const Evidence& after) {
    if (!c.leftOutOfFiles || !before.allFiles || !after.allFiles) return {};
    std::set<std::string> was;
    for (size_t at = 0, end; (end = before.allFiles->find('\n', at)) != std::string::npos; at = end + 1)
        was.insert(before.allFiles->substr(at, end - at));
    for (size_t at = 0, end; (end = after.allFiles->find('\n', at)) != std::string::npos; at = end + 1)
        if (const std::string line = after.allFiles->substr(at, end - at); !was.count(line))
            if (const std::string path = line.substr(0, line.rfind('=')); c.leftOutOfFiles(path)) return path;
    return {};
}

inline const std::string* valueOf(const ui::WorkImage& image, const std::string& name) {
    for (const ui::WorkItem& item : image.items())
        if (item.name == name) return &item.value;
    return nullptr;
}

// Why a change of the work is no edit (empty when it is one): the work and what the files hold,
// before and after the use, are compared item by item.
inline std::string notAnEdit(const Evidence& before, const Evidence& after) {
    if (!before.work || !after.work || !before.onFile || !after.onFile || before.onFile->empty() ||
        after.onFile->empty())
        return "no record of what the files hold";
    if (before.files && after.files && *before.files != *after.files) return "a file changed";
    if (*after.work == *after.onFile) return "nothing unfiled is left";
    for (const ui::WorkItem& item : before.work->items()) {
        const std::string* filed = valueOf(*before.onFile, item.name);
        if (filed && *filed == item.value) continue;  // this item was filed already
        const std::string* now = valueOf(*after.work, item.name);
        if (!now) return item.name + " is gone";
        const std::string* filedNow = valueOf(*after.onFile, item.name);
        if (filedNow && *now == *filedNow && *now != item.value) return item.name + " reads as filed again";
    }
    return {};
}

// The first item of `held` that `readBack` (what the files hold of its items) does not hold
// equal, with both values; empty when every item reads back. An item the files held equal before
// the use (`readBefore`) may give its place to another item of the work, unfiled before, that the
// use filed there (the workbench's column B into the corrected recipe its panel started from):
// it then reads back as that item, which reads back itself; any other change of it is a loss.
inline std::string notReadBack(const ui::WorkImage& held, const ui::WorkImage& readBack,
                               const std::optional<ui::WorkImage>& readBefore = std::nullopt) {
    auto givenPlace = [&](const ui::WorkItem& item) {
        const std::string* was = readBefore ? valueOf(*readBefore, item.name) : nullptr;
        const std::string* now = valueOf(readBack, item.name);
        if (!was || *was != item.value || !now || now->empty()) return false;
        for (const ui::WorkItem& other : held.items()) {
            if (other.name == item.name || other.value != *now) continue;
            const std::string* otherWas = valueOf(*readBefore, other.name);
            const std::string* otherNow = valueOf(readBack, other.name);
            if ((!otherWas || *otherWas != other.value) && otherNow && *otherNow == other.value) return true;
        }
        return false;
    };
    for (const ui::WorkItem& item : held.items()) {
        if (givenPlace(item)) continue;
        const std::string* filed = valueOf(readBack, item.name);
        if (!filed) return item.name + " is not in the files";
        if (*filed != item.value) return item.name + " reads back " + *filed + ", was " + item.value;
    }
    return {};
}

// A use of a filing control: filed only where the files read back every item of the work held.
// An item the files do not hold that the window still holds as it was after the use (the part
// of a window's work that another of its filing controls files) is not lost by this use, where
// the use visibly took the rest (the work changed): a use that left the work as it was must
// read back whole.
inline SweepRow filedOrLost(const UnfiledWorkCase& c, const ControlName& name, const Evidence& before,
                            const Evidence* after = nullptr) {
    if (c.readBack && before.work) {
        ui::WorkImage notStillHeld;
        const bool workChanged = after && after->work && *after->work != *before.work;
        // A use that left the work as it was and changed what the files hold of some items (a
        // control that files one item, the tolerance) took those: they must read back, and the
        // rest, still held as it was, is not lost by it.
        const bool onFileChanged = !workChanged && after && after->onFile && before.onFile && *after->onFile != *before.onFile;
        for (const ui::WorkItem& item : before.work->items()) {
            if (onFileChanged) {
                const std::string* was = valueOf(*before.onFile, item.name);
                const std::string* is = valueOf(*after->onFile, item.name);
                if ((was ? *was : std::string()) != (is ? *is : std::string())) notStillHeld.add(item.name, item.value);
                continue;
            }
            const std::string* now = workChanged ? valueOf(*after->work, item.name) : nullptr;
            if (!now || *now != item.value) notStillHeld.add(item.name, item.value);
        }
        const std::string missing = notReadBack(notStillHeld, namedInEnglish([&] { return c.readBack(*before.work); }), before.readBack);
        if (missing.empty()) return {name, SweepOutcome::Filed, {}, {}};
        return {name, SweepOutcome::Lost, "not filed: " + missing, {}};
    }
    if (c.filedOnlyByReadBack) return {name, SweepOutcome::Lost, "no reading of the files proves it filed", {}};
    return {name, SweepOutcome::Filed, {}, {}};
}

// A use of a filing control with a read-back of its own: the items it writes read back equal,
// every other item still held as it was before the use.
inline SweepRow filedByItsOwnRecord(const UnfiledWorkCase& c, const ControlName& name, const Evidence& before,
                                    const Evidence& after) {
    const UnfiledWorkCase::OwnReadBack& own = c.readBackOf.at(name);
    if (!before.work) return {name, SweepOutcome::Lost, "no work to read back", {}};
    ui::WorkImage written;
    for (const ui::WorkItem& item : before.work->items()) {
        if (own.items.count(item.name)) {
            written.add(item.name, item.value);
            continue;
        }
        const std::string* now = after.work ? valueOf(*after.work, item.name) : nullptr;
        if (!now || *now != item.value) return {name, SweepOutcome::Lost, item.name + " is no longer held, and the use does not write it", {}};
    }
    if (written.empty()) return {name, SweepOutcome::Lost, "used unrefused over none of the items it writes", {}};
    const std::string missing = notReadBack(written, own.read(*before.work));
    if (missing.empty()) return {name, SweepOutcome::Filed, {}, {}};
    return {name, SweepOutcome::Lost, "not written: " + missing, {}};
}

// What changed between two evidences, empty when nothing did.
inline std::string changeBetween(const Evidence& before, const Evidence& after) {
    if (before.work && after.work && *before.work != *after.work) {
        const std::string item = after.work->firstDifference(*before.work);
        return "the work changed: " + (item.empty() ? std::string("its items") : item);
    }
    if (before.files && after.files && *before.files != *after.files) {
        // The first line of the files' text that is new (a file's name, where the text names them).
        std::set<std::string> was;
        for (size_t at = 0, end; (end = before.files->find('\n', at)) != std::string::npos; at = end + 1)
            was.insert(before.files->substr(at, end - at));
        for (size_t at = 0, end; (end = after.files->find('\n', at)) != std::string::npos; at = end + 1)
            if (const std::string line = after.files->substr(at, end - at); !was.count(line))
                return "the files' bytes changed: " + line.substr(0, line.find('='));
        return "the files' bytes changed";
    }
    return {};
}

// Why a toggle's use is not undone by using it once more (empty when it is): the control used
// again, unrefused, must give back the work and the files exactly as they were before the first use.
inline std::string undoneByUseAgain(const UnfiledWorkCase& c, QWidget* used, const Evidence& before) {
    if (!usable(used)) return "it cannot be used again";
    const LookBefore look = lookOf(used);
    use(used);
    if (refusalSeen(used, look)) return "used again it is refused";
    const Evidence again = evidence(c);
    if (const std::string change = changeBetween(before, again); !change.empty()) return "used again, " + change;
    return {};
}

inline SweepRow judgeUse(const UnfiledWorkCase& c, const ControlName& name, QWidget* used, const LookBefore& look,
                         const Evidence& before) {
    const bool refused = refusalSeen(used, look);
    // A refusal says why on the screen, in the language in use.
    if (refused && used && showsRefusal(used))
        if (const std::string fault = reasonFault(*used); !fault.empty()) return {name, SweepOutcome::Unexplained, fault, {}};
    // Before the work is read again (which opens a closed window again).
    const bool closedIt = used && used->window() && !used->window()->isVisible();
    const bool filedByHandOver = c.workFiled && c.workFiled();
    if (c.work || c.files) {
        const Evidence after = evidence(c);
        const std::string change = changeBetween(before, after);
        const bool held = !c.workHeld || c.workHeld();
        const bool filesChanged = before.files && after.files && *before.files != *after.files;
        // Where nothing was unfiled before the use (the work read as the files hold it) and no
        // file changed, nothing could be lost: the use only moved what is on show.
        // Before a filing use the files' own reading says it, not the window's (a picker whose
        // preview the main window does not hold yet).
        const bool nothingUnfiled = before.work && before.onFile && !before.onFile->empty() &&
                                    *before.work == *before.onFile &&
                                    (!before.readBack || notReadBack(*before.work, *before.readBack).empty());
        // A window whose every item is empty (a window cleared: the work boxes the sweep reads
        // where it derives no work, all emptied) held nothing a use could lose: a use of another
        // control that wrote the files is still judged by them, a filing control's by nothing.
        const bool heldNothing = before.work && std::all_of(before.work->items().begin(), before.work->items().end(),
                                                            [](const ui::WorkItem& i) { return i.value.empty(); });
        if (heldNothing && (c.filers.count(name) || !filesChanged))
            return {name, refused ? SweepOutcome::Refused : SweepOutcome::Kept, {}, {}};
        if (!refused && held && c.filers.count(name) && c.readBackOf.count(name)) return filedByItsOwnRecord(c, name, before, after);
        // A way out refused while the window holds work, where the table says it must pass.
        if (refused && c.waysOutMustPass && c.droppers.count(name) && !nothingUnfiled)
            return {name, SweepOutcome::Lost, "its way out refused while it holds work", {}};
        // A filing control used over held work files it (read back) or shows its refusal.
        // The reading decides, since a file the case's fingerprint leaves out (the settings
        // store) may be the one written.
        if (!refused && c.readBack && c.filers.count(name) && held && !nothingUnfiled && !filesChanged &&
            change.empty()) {
            const std::string missing =
                before.work ? notReadBack(*before.work, namedInEnglish([&] { return c.readBack(*before.work); }), before.readBack)
                            : "no work";
            if (missing.empty()) return {name, SweepOutcome::Filed, {}, {}};
            return {name, SweepOutcome::Lost, "filed nothing and showed no refusal: " + missing, {}};
        }
        // A filing control that wrote the files, or handed over and closed its window, is judged
        // by what the files (or the window that took it) read back, work changed or not.
        const bool wroteFiles = (filesChanged || closedIt) && !refused && c.readBack && c.filers.count(name);
        if (change.empty() && held && !wroteFiles) return {name, refused ? SweepOutcome::Refused : SweepOutcome::Kept, {}, {}};
        if (nothingUnfiled && !filesChanged && held && !wroteFiles)
            return {name, refused ? SweepOutcome::Refused : SweepOutcome::Kept, {}, {}};
        // A control that files or hands over files what it takes: read back from the files where
        // the case reads them; one refused that changed the work did not.
        if (!refused && c.filers.count(name)) {
            SweepRow row = filedOrLost(c, name, before, &after);
            if (const std::string file = leftOutFileWritten(c, before, evidence(c, true));
                row.outcome == SweepOutcome::Filed && !file.empty())
                return {name, SweepOutcome::Lost, "filed into " + file + ", which the sweep leaves out of its files", {}};
            return row;
        }
        if (!refused && filedByHandOver) return {name, SweepOutcome::Filed, {}, {}};
        if (c.droppers.count(name) && !filesChanged) return {name, SweepOutcome::Dropped, {}, {}};
        std::string why;
        if (!refused && c.editors.count(name) && held) {
            why = notAnEdit(before, after);
            if (why.empty()) return {name, SweepOutcome::Edited, c.editors.at(name), {}};
            if (c.toggles.count(name) && !filesChanged) {
                const std::string undone = undoneByUseAgain(c, used, before);
                if (undone.empty()) return {name, SweepOutcome::Edited, c.toggles.at(name), {}};
                why += "; " + undone;
            }
            why = " (no edit: " + why + ")";
        }
        return {name, SweepOutcome::Lost,
                (refused ? "refused, and " : "") +
                    (change.empty() ? std::string("the work is no longer held") : change) + why,
                {}};
    }
    if (c.workHeld()) return {name, refused ? SweepOutcome::Refused : SweepOutcome::Kept, {}, {}};
    if (filedByHandOver) return {name, SweepOutcome::Filed, {}, {}};
    if (c.droppers.count(name)) return {name, SweepOutcome::Dropped, {}, {}};
    return {name, SweepOutcome::Lost, refused ? "refused, and the work is no longer held" : "the work is no longer held", {}};
}

// The use judged; a refusal that kept the work carries the reason its window shows, for the table.
inline SweepRow judge(const UnfiledWorkCase& c, const ControlName& name, QWidget* used, const LookBefore& look,
                      const Evidence& before) {
    SweepRow row = judgeUse(c, name, used, look, before);
    if (row.outcome == SweepOutcome::Refused && row.what.empty() && used && used->window())
        row.what = "shows: " + reasonShownOn(*used->window());
    return row;
}

inline void tidyAfter(const UnfiledWorkCase& c) {
    if (c.tidy) c.tidy();
}

// The program's windows on show, for telling whether a use opened one.
inline std::vector<QWidget*> windowsShown() {
    std::vector<QWidget*> shown;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible()) shown.push_back(top);
    std::sort(shown.begin(), shown.end());
    return shown;
}

inline ui::Form* arranged(const UnfiledWorkCase& c);

// What the use of `name` does once the work is gone (the case's removeCause after arranging,
// `view` used first where given): the first thing it changes, empty when it changes nothing.
inline std::string doesWithoutTheWork(const UnfiledWorkCase& c, const ControlName& name,
                                      const std::optional<ControlName>& view) {
    ui::Form* form = c.restForm;
    if (view || !form || c.restScreen.empty() || !form->isVisible() || shownBy(*form) != c.restScreen ||
        windowsShown() != c.restWindows) {
        tidyAfter(c);
        form = arranged(c);
        if (view)
            if (QWidget* v = form->control(view->first, view->second); usable(v)) use(v);
        c.removeCause();
        settle();
        c.restForm = view ? nullptr : form;
        c.restScreen = view ? std::vector<QString>{} : shownBy(*form);
        c.restWindows = windowsShown();
    }
    QWidget* w = form->control(name.first, name.second);
    if (!usable(w)) return {};
    const std::vector<QString> shownBefore = shownBy(*form);
    const std::vector<QWidget*> openBefore = windowsShown();
    const Evidence before = evidence(c);
    const LookBefore look = lookOf(w);
    use(w);
    if (c.arming.count(name)) c.restForm = nullptr;  // the next use without the work starts unarmed
    if (refusalSeen(w, look)) return {};  // refused without the work too: not over the work
    if (!form->isVisible()) return "closes the window";
    if (windowsShown() != openBefore) return "opens a window";
    if (shownBy(*form) != shownBefore) {
        const std::string change = firstShownChange(*form, shownBefore);
        // The state without the work may carry a look the earlier uses left (a count stepped, a
        // page of a standard filed since) that the arranged state lacks: made once more from a
        // fresh arrangement with the cause removed, it is refused unseen only where it changes
        // what the window shows there too.
        if (view) return "changes what the window shows: " + change;
        tidyAfter(c);
        c.restForm = nullptr;
        c.restScreen.clear();
        ui::Form* fresh = arranged(c);
        c.removeCause();
        settle();
        QWidget* again = fresh->control(name.first, name.second);
        if (!usable(again) || !fresh->isVisible()) return {};
        const std::vector<QString> shownFresh = shownBy(*fresh);
        const std::vector<QWidget*> openFresh = windowsShown();
        const LookBefore lookFresh = lookOf(again);
        use(again);
        if (refusalSeen(again, lookFresh) || shownBy(*fresh) == shownFresh) return {};
        if (!fresh->isVisible() || windowsShown() != openFresh) return {};
        return "changes what the window shows: " + change;
    }
    if (const std::string change = changeBetween(before, evidence(c)); !change.empty()) return change;
    return {};
}

// Arranges the case and checks that the arranged state holds work.
inline ui::Form* arranged(const UnfiledWorkCase& c) {
    ui::Form* form = c.arrange();
    if (c.workHeld && !c.workHeld()) throw std::logic_error(c.window + ": the arranged state holds no work");
    return form;
}

// Uses `name` on the arranged `form`, judges it and appends its row.
inline bool useAndJudge(const UnfiledWorkCase& c, ui::Form* form, const ControlName& name, SweepTable& table,
                        std::optional<ControlName> after = {}) {
    QWidget* w = form->control(name.first, name.second);
    if (!usable(w)) {
        table.rows.push_back({name, SweepOutcome::NotShown, {}, after});
        return false;
    }
    const Evidence before = evidence(c, c.filers.count(name) > 0);
    const LookBefore look = lookOf(w);
    const std::string caption = ui::caption(w).trimmed().left(24).toStdString();
    const std::vector<QString> shownBefore = shownBy(*form);
    const std::vector<QWidget*> openBefore = windowsShown();
    const std::function<std::string()> fieldsRead = c.fieldsFiled && c.filers.count(name) ? c.fieldsFiled(name) : nullptr;
    use(w);
    SweepRow row = judge(c, name, w, look, before);
    if (row.outcome == SweepOutcome::Filed && fieldsRead)
        if (const std::string wrong = fieldsRead(); !wrong.empty()) {
            row.outcome = SweepOutcome::Lost;
            row.what = "filed, but read back at each field's offset " + wrong;
        }
    row.after = after;
    row.caption = caption;
    // A use that kept the work and showed nothing at all is made again without the work
    // (quietRows): it must then do nothing either, or it was refused unseen.
    row.quiet = row.outcome == SweepOutcome::Kept && !after && form->isVisible() && shownBy(*form) == shownBefore &&
                windowsShown() == openBefore;
    table.rows.push_back(row);
    return row.outcome == SweepOutcome::Kept || row.outcome == SweepOutcome::Refused;
}

// The edit judgement alone, for tests of the sweep itself.
inline std::string notAnEditFor(const ui::WorkImage& workBefore, const ui::WorkImage& onFileBefore,
                                const ui::WorkImage& workAfter, const ui::WorkImage& onFileAfter) {
    return notAnEdit({workBefore, std::nullopt, onFileBefore, std::nullopt, std::nullopt},
                     {workAfter, std::nullopt, onFileAfter, std::nullopt, std::nullopt});
}

}  // namespace detail

// Uses every control of the case's window, each from the arranged state, then the frame close,
// then every control after each control that only changes what is shown; returns what became of
// the work after each use.
inline SweepTable sweepUnfiledWork(const UnfiledWorkCase& c) {
    SweepTable table{c.window, {}, c.kind};
    std::vector<ControlName> names;
    std::vector<ControlName> views = c.views;
    std::set<std::string> viewArrays;
    for (const ControlName& v : views) viewArrays.insert(v.first);
    {
        ui::Form* form = c.arrange();
        for (const auto& [arrayName, array] : form->arrays())
            for (int index : array->indices()) names.push_back({arrayName, index});
        detail::tidyAfter(c);
    }
    for (const ControlName& name : names) {
        if (c.leftOut.count(name)) {
            table.rows.push_back({name, SweepOutcome::LeftOut, c.leftOut.at(name), {}});
            continue;
        }
        ui::Form* form = detail::arranged(c);
        const std::vector<QString> shownBefore = c.findViews > 0 ? detail::shownBy(*form) : std::vector<QString>{};
        const bool kept = detail::useAndJudge(c, form, name, table);
        if (kept && table.rows.back().outcome == SweepOutcome::Kept && int(views.size()) < c.findViews &&
            !viewArrays.count(name.first) && form->isVisible() && detail::shownBy(*form) != shownBefore &&
            !dynamic_cast<ui::EntryBox*>(form->control(name.first, name.second))) {
            views.push_back(name);
            viewArrays.insert(name.first);
        }
        detail::tidyAfter(c);
    }
    // The frame close.
    bool closedKeepingWork = false;
    {
        const ControlName frame{"Frame", 0};
        ui::Form* form = detail::arranged(c);
        QWidget* end = form->closeControl();
        const detail::LookBefore look = detail::lookOf(end);
        const detail::Evidence before = detail::evidence(c);
        form->close();
        QCoreApplication::processEvents();
        const bool closed = !form->isVisible();
        table.rows.push_back(detail::judge(c, frame, end, look, before));
        // A close that closed the window unrefused and kept the work (for its next opening) lets
        // the colourist leave it: a way out.
        closedKeepingWork = closed && table.rows.back().outcome == SweepOutcome::Kept;
        detail::tidyAfter(c);
    }
    // The uses that need an arrangement of their own.
    for (const UnfiledWorkCase::ArrangedUse& u : c.arrangedUses) {
        ui::Form* form = u.arrange();
        if (!form) {
            table.rows.push_back({u.control, SweepOutcome::Lost, "its arrangement (" + u.what + ") could not be made", u.after, u.what});
            detail::tidyAfter(c);
            continue;
        }
        detail::useAndJudge(c, form, u.control, table, u.after);
        table.rows.back().caption += " " + u.what;
        table.rows.back().quiet = false;
        detail::tidyAfter(c);
    }
    if (c.waysOutMustPass) {
        bool wayOut = closedKeepingWork;
        for (const SweepRow& r : table.rows)
            if (!r.after && (r.outcome == SweepOutcome::Filed || r.outcome == SweepOutcome::Dropped)) wayOut = true;
        if (!wayOut) table.shutIn = "every way out (drops, filing controls, the frame close) refused over held work";
    }
    // Each control that only changes what is shown, then every other control from the state it
    // leaves (the controls that state enables among them).
    for (const ControlName& view : views) {
        std::vector<ControlName> after = names;
        if (c.sampleAfterViews) {
            // The controls usable after the view but not before it, and one of each array.
            std::set<ControlName> usableBefore;
            {
                ui::Form* form = detail::arranged(c);
                for (const ControlName& n : names)
                    if (detail::usable(form->control(n.first, n.second))) usableBefore.insert(n);
                if (QWidget* v = form->control(view.first, view.second); detail::usable(v)) detail::use(v);
                after.clear();
                std::set<std::string> arraysTaken;
                for (const ControlName& n : names) {
                    const bool usableNow = detail::usable(form->control(n.first, n.second));
                    if (usableNow && (!usableBefore.count(n) || arraysTaken.insert(n.first).second)) after.push_back(n);
                }
                detail::tidyAfter(c);
            }
        }
        for (const ControlName& name : after) {
            if (name == view || c.leftOut.count(name)) continue;
            ui::Form* form = detail::arranged(c);
            SweepTable first{c.window, {}, c.kind};
            if (!detail::useAndJudge(c, form, view, first)) {
                // The look itself lost the work (or is not shown): one row says so for the view.
                if (first.rows.back().outcome != SweepOutcome::NotShown) table.rows.push_back(first.rows.back());
                detail::tidyAfter(c);
                break;
            }
            detail::useAndJudge(c, form, name, table, view);
            detail::tidyAfter(c);
        }
    }
    // Last (the cause removed may have filed the work), the uses that kept the work and showed nothing, made again without the work: every one of
    // an array of a few, and the first, middle and last of a longer array (a refusal that no
    // longer shows is lost for a whole handler, and the control of the state on show may do
    // nothing without the work either; the sample keeps the sweep's time in bounds).
    if (c.removeCause) {
        std::map<std::string, std::vector<SweepRow*>> quietOf;
        for (SweepRow& r : table.rows)
            if (r.quiet) quietOf[r.control.first].push_back(&r);
        std::vector<SweepRow*> sample;
        for (auto& [array, rows] : quietOf) {
            if (rows.size() <= 8) {
                sample.insert(sample.end(), rows.begin(), rows.end());
                continue;
            }
            for (std::size_t k : {std::size_t{0}, rows.size() / 2, rows.size() - 1}) sample.push_back(rows[k]);
        }
        for (SweepRow* row : sample) {
            SweepRow& r = *row;
            if (const std::string did = detail::doesWithoutTheWork(c, r.control, std::nullopt); !did.empty()) {
                r.outcome = SweepOutcome::Lost;
                r.what = "refused unseen: without the work it " + did;
            }
        }
        detail::tidyAfter(c);
        c.restForm = nullptr;
    }
    return table;
}

}  // namespace tinctor::testing

