// Every entry box of every registered window, inside the whole program over the README's first
// match, given in turn the entries its quantity cannot hold, as the table of quantities
// (program_entry_quantities.h) says what it holds: a number box a negative number and a
// fraction between -1 and 0 (where its quantity has no sign), an exponent form, the value one
// above its range, a text of letters, a value within its range, one with a decimal place more
// than its stored field keeps, and nothing (emptied over the value it shows: taken where that
// value is not a stored one); a name box a name one byte longer than its stored field (for a
// dye code, the name of a dye that exists); a free text box a long text. Each entry is refused
// with the box's value kept and the refusal shown and nothing written, or taken whole. Taken,
// any of them but the free text and the value within range is a fault, as is a box that cuts
// or alters what it takes, a refusal that does not keep the value, a value kept without the
// refusal shown (an amount dropped unseen), a refused entry that writes and a box the table
// knows nothing of. The table (window × box × entry × refused / taken) is printed for the
// closing note.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/refusal_seen.h"
#include "tests/app/dye_named_like.h"
#include "tests/app/program_entry_quantities.h"
#include "tests/support/sweep_program_fixture.h"
#include "ui/refusal_reason.h"

namespace tinctor::app::readme {
namespace {

using testing::ControlName;

struct SweepEntry {
    const char* what;
    QString text;
    bool taking;  // taking it is a fault of the box's quantity
};

// The value one above `most`, in plain digits.
QString entrySweepOneAbove(double most) { return QString::number(most + 1, 'f', most == std::floor(most) ? 0 : 2); }

// A value the box's quantity holds, other than the one it shows: 1, or 2 where it shows 1 (the
// least where 1 is below it). Taken, or refused with the refusal shown (a row that holds no dye
// takes no amount), never dropped unseen.
QString entrySweepWithin(double least, double most, const ui::Form& form, int index) {
    QWidget* box = form.control("Text1", index);
    double shown = 0;
    const bool showsOne = box && testing::readsAsNumber(ui::caption(box), &shown) && shown == 1;
    const double v = std::max(least, showsOne ? 2.0 : 1.0);
    return v <= most ? QString::number(v) : QString::number(least);
}

// A dye's name `bytes` long, of a dye the sweep puts into material 1 (widths below the 40 bytes
// a dye's own name keeps).
std::string entrySweepDyeName(std::size_t bytes) { return "Golden Yellow GR-" + std::string(bytes - 17, 'X'); }

// A value within range written with one decimal place more than its field keeps: "1.5" for a
// whole number, "1.005" for hundredths.
QString entrySweepOnePlaceMore(double least, double most, int places) {
    const double base = std::clamp(std::floor(std::max(least, 1.0)), least, most);
    return QString::number(base, 'f', 0) + "." + QString(places, QChar('0')) + "5";
}

std::vector<SweepEntry> sweepEntriesFor(const BoxQuantity& q, const ui::Form& form, int index) {
    switch (q.holds) {
        case Holds::Number: {
            const double least = q.leastOf ? q.leastOf(form, index) : q.least;
            std::vector<SweepEntry> entries = {{"negative", QStringLiteral("-3"), -3 < least},
                                               {"fraction below 0", QStringLiteral("-0.5"), -0.5 < least},
                                               {"exponent", QStringLiteral("1e1"), true},
                                               {"above range", entrySweepOneAbove(q.most), true},
                                               {"letters", QString(60, QChar('x')), true},
                                               {"within range", entrySweepWithin(least, q.most, form, index), false}};
            const int places = q.places >= 0 ? q.places : placesOf(q.window, index);
            if (places >= 0)
                entries.push_back({"one place too many", entrySweepOnePlaceMore(least, q.most, places), true});
            // Emptied over a value it shows: an entry that is no number, where that value is a
            // stored one; elsewhere it is printed, not judged.
            QWidget* box = form.control(q.array, index);
            if (box && !ui::caption(box).trimmed().isEmpty())
                entries.push_back({"emptied over its value", QString(), showsStoredValue(q.window, index)});
            return entries;
        }
        case Holds::Dye:
            if (q.width + 1 < 40)
                return {{"a dye's name one byte over its field", QString::fromStdString(entrySweepDyeName(q.width + 1)), true}};
            [[fallthrough]];
        case Holds::Name:
            return {{"a name one byte over its field", QString(static_cast<int>(q.width) + 1, QChar('N')), true}};
        case Holds::Free:
            break;
    }
    return {{"long text", QStringLiteral("ABCDEFGHIJ").repeated(8), false}};
}

// Faults of the boxes' quantities this sweep finds that are not mended yet: printed as OPEN
// with the rows they hold, not failed. Each is a product fault still to mend.
struct OpenEntryFault {
    const char* window;
    int first, last;
    const char* entry;  // the entry's what; "" for every entry
    const char* why;
};
const std::vector<OpenEntryFault>& openEntryFaults() {
    static const std::vector<OpenEntryFault> open = {};
    return open;
}
const OpenEntryFault* openFaultOf(const std::string& window, int index, const std::string& entry) {
    for (const OpenEntryFault& o : openEntryFaults())
        if (window == o.window && index >= o.first && index <= o.last && (!*o.entry || entry == o.entry)) return &o;
    return nullptr;
}

class ProgramEntrySweep : public ProgramSweep, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        ReadmeWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The dyes whose names are one byte over the dye-code fields.
        std::set<std::size_t> widths;
        for (const BoxQuantity& q : boxQuantities())
            if (q.holds == Holds::Dye && q.width + 1 < 40) widths.insert(q.width + 1);
        for (std::size_t w : widths) ASSERT_GT(addDyeNamedLike(entrySweepDyeName(w), "Golden Yellow GR"), 0);
        firstMatch(true);
        settleMain();
    }
};

// Taken whole: the box shows the entry, or the same number in its own format.
bool sweepTakenWhole(const QString& shown, const QString& entry) {
    if (shown.trimmed() == entry) return true;
    double a = 0, b = 0;
    return testing::readsAsNumber(shown, &a) && testing::readsAsNumber(entry, &b) &&
           std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(b));
}

TEST_P(ProgramEntrySweep, EachEntryIsRefusedWithItsValueKeptOrTakenWithinItsQuantity) {
    const std::string name = GetParam();
    ui::Form* form = ui::windows().registry.at(name)();
    ui::showForm(name);
    QApplication::processEvents();
    const std::vector<ControlName> boxes = testing::storedBoxesOf(*form);
    int refused = 0, taken = 0, open = 0;
    std::vector<std::string> faults;
    for (const ControlName& b : boxes) {
        if (!form->isVisible()) ui::showForm(name);
        ui::EntryBox* box = testing::boxOf(*form, b);
        if (!box || !testing::detail::usable(box) || box->isReadOnly()) continue;
        const QString shown = box->text();
        const BoxQuantity* q = quantityOf(name, b.first, b.second);
        if (!q) {
            faults.push_back(name + " " + testing::controlText(b) + ": no quantity known for this box");
            continue;
        }
        for (const SweepEntry& entry : sweepEntriesFor(*q, *form, b.second)) {
            const std::size_t faultsBefore = faults.size();
            const QString before = box->text();
            const testing::detail::LookBefore look = testing::detail::lookOf(box);
            const std::string files = testing::filesFingerprint(root.path());
            testing::typeInto(box, entry.text);
            const QString after = box->text();
            const bool refusal = testing::detail::refusedSince(box, look);
            const std::string row = name + " " + testing::controlText(b) + " (" + q->what + ", \"" + before.toStdString() +
                                    "\") × " + entry.what;
            if (refusal) {
                ++refused;
                // Every refusal says why on the screen, in the language in use.
                const std::string reason = testing::reasonShownOn(*form);
                std::cout << "| " << row << ": refused" << (reason.empty() ? "" : ", \"" + reason + "\"") << std::endl;
                if (const std::string unexplained = testing::reasonFault(*box); !unexplained.empty())
                    faults.push_back(row + ": " + unexplained);
                if (after != before) faults.push_back(row + ": refused, and shows \"" + after.toStdString() + "\"");
                const std::string now = testing::filesFingerprint(root.path());
                if (now != files) faults.push_back(row + ": refused, and wrote " + testing::filesThatDiffer(files, now));
            } else if (after == before && entry.text != before) {
                ++refused;
                std::cout << "| " << row << ": REFUSED UNSEEN (value kept, no refusal shown)" << std::endl;
                faults.push_back(row + ": the value was kept but no refusal shows");
            } else {
                ++taken;
                std::cout << "| " << row << ": taken, shows \"" << after.toStdString() << "\"" << std::endl;
                if (!sweepTakenWhole(after, entry.text))
                    faults.push_back(row + ": taken, and shows \"" + after.toStdString() + "\" (cut or altered)");
                else if (entry.taking)
                    faults.push_back(row + ": took \"" + entry.text.left(24).toStdString() + "\", which its quantity cannot hold");
            }
            if (faults.size() > faultsBefore)
                if (const OpenEntryFault* o = openFaultOf(name, b.second, entry.what)) {
                    for (std::size_t k = faultsBefore; k < faults.size(); ++k) std::cout << "| OPEN " << faults[k] << " (" << o->why << ")" << std::endl;
                    open += static_cast<int>(faults.size() - faultsBefore);
                    faults.resize(faultsBefore);
                }
            // Back to what it showed, the windows the entry opened closed.
            testing::typeInto(box, shown);
            closeOthers(form);
        }
    }
    for (const std::string& f : faults) std::cout << "| FAULT " << f << std::endl;
    std::cout << "| " << name << ": " << boxes.size() << " boxes, " << refused << " entries refused, " << taken << " taken, "
              << faults.size() << " faults, " << open << " open" << std::endl;
    EXPECT_EQ(faults, std::vector<std::string>{});
    closeOthers(nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryRegisteredWindow, ProgramEntrySweep,
                         ::testing::ValuesIn([] {
                             std::vector<std::string> all = sweptWindows();
                             all.push_back(MainWindowName);
                             return all;
                         }()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace tinctor::app::readme
