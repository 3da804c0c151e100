// Every entry box of every registered window, inside the whole program over the README's first
// match, given in turn a negative number, an exponent form, a value above any quantity's range
// and a long text (a name box: a text longer than any of its fields): each entry is refused with
// the box's value kept and nothing written, or taken whole. A box that cuts or alters what it
// takes, a number box that takes a text that is no number, a refusal that does not keep the value
// and a refused entry that writes are faults. The table (window × box × entry × refused / taken)
// is printed for the closing note.
#include <iostream>
#include <string>
#include <vector>

#include "tests/support/sweep_program_fixture.h"

namespace tinctor::app::readme {
namespace {

using testing::ControlName;

struct SweepEntry {
    const char* what;
    QString text;
    bool number;  // a number (the box may show it in its own format)
};

const std::vector<SweepEntry>& sweepNumberEntries() {
    static const std::vector<SweepEntry> entries = {
        {"negative", QStringLiteral("-3"), true},
        {"exponent", QStringLiteral("1e9"), true},
        {"above range", QStringLiteral("99999999999"), true},
        {"long text", QString(60, QChar('x')), false},
    };
    return entries;
}
const std::vector<SweepEntry>& sweepNameEntries() {
    static const std::vector<SweepEntry> entries = {
        {"longer than its field", QStringLiteral("ABCDEFGHIJ").repeated(8), false},
    };
    return entries;
}

class ProgramEntrySweep : public ProgramSweep, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        ReadmeWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        firstMatch(true);
        settleMain();
    }
};

// The stored width of the name boxes whose field is known (bytes), 0 where it is not.
int fieldWidth(const std::string& window, const ControlName& box) {
    if (window == "COD999" && box.first == "Text1") return 18;  // a code-set name
    return 0;
}

// Taken whole: the box shows the entry, or the same number in its own format.
bool sweepTakenWhole(const QString& shown, const SweepEntry& entry) {
    if (shown.trimmed() == entry.text) return true;
    double a = 0, b = 0;
    return entry.number && testing::readsAsNumber(shown, &a) && testing::readsAsNumber(entry.text, &b) &&
           std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(b));
}

TEST_P(ProgramEntrySweep, EachEntryIsRefusedWithItsValueKeptOrTakenWhole) {
    const std::string name = GetParam();
    ui::Form* form = ui::windows().registry.at(name)();
    ui::showForm(name);
    QApplication::processEvents();
    const std::vector<ControlName> boxes = testing::storedBoxesOf(*form);
    int refused = 0, taken = 0;
    std::vector<std::string> faults;
    for (const ControlName& b : boxes) {
        if (!form->isVisible()) ui::showForm(name);
        ui::EntryBox* box = testing::boxOf(*form, b);
        if (!box || !testing::detail::usable(box) || box->isReadOnly()) continue;
        const QString shown = box->text();
        const bool numberBox = testing::readsAsNumber(shown);
        const auto& entries = numberBox ? sweepNumberEntries() : sweepNameEntries();
        for (const SweepEntry& entry : entries) {
            const QString before = box->text();
            const testing::detail::LookBefore look = testing::detail::lookOf(box);
            const std::string files = testing::filesFingerprint(root.path());
            testing::typeInto(box, entry.text);
            const QString after = box->text();
            const bool refusal = testing::detail::refusedSince(box, look);
            const std::string row = name + " " + testing::controlText(b) + " (" + (numberBox ? "number" : "name") + ", \"" +
                                    before.toStdString() + "\") × " + entry.what;
            if (refusal) {
                ++refused;
                std::cout << "| " << row << ": refused" << std::endl;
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
                const int width = fieldWidth(name, b);
                if (numberBox && !entry.number) faults.push_back(row + ": a number box took a text that is no number");
                else if (!sweepTakenWhole(after, entry))
                    faults.push_back(row + ": taken, and shows \"" + after.toStdString() + "\" (cut or altered)");
                else if (numberBox && std::string(entry.what) == "above range")
                    faults.push_back(row + ": took 99999999999, beyond every quantity of the system");
                else if (width > 0 && entry.text.toUtf8().size() > width)
                    faults.push_back(row + ": took a name longer than its " + std::to_string(width) + "-byte field");
            }
            // Back to what it showed, the windows the entry opened closed.
            testing::typeInto(box, shown);
            closeOthers(form);
        }
    }
    std::cout << "| " << name << ": " << boxes.size() << " boxes, " << refused << " entries refused, " << taken << " taken, "
              << faults.size() << " faults" << std::endl;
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
