// Every control of the recipe workbench used once while it holds an adjusted recipe not yet
// handed over (column B solved into another dye than the opening gave), and the frame close:
// the recipe is still there, was handed to the main window by the confirm, or the control
// shows the refusal colour; only "清除" and "Cls" drop it, as their captions say.
#include <functional>
#include <iostream>

#include "tests/conversion/workbench_fixture.h"
#include "tests/support/unfiled_work_sweep.h"

namespace tinctor::conversion::test {
namespace {

using testing::click;

class WorkbenchUnfiledWork : public HandedWorkbench {
protected:
    std::array<std::string, 9> columnBCodes() const {
        std::array<std::string, 9> codes;
        for (int r = 1; r <= 9; ++r) codes[size_t(r - 1)] = shown(workbench->Text1[r + 17]);
        return codes;
    }
};

TEST_F(WorkbenchUnfiledWork, EveryControlKeepsHandsOverOrRefusesTheAdjustedRecipe) {
    if (IsSkipped()) return;
    std::array<std::string, 9> arrangedCodes;
    testing::UnfiledWorkCase c;
    c.window = "SWAP9 recipe workbench";
    c.arrange = [&]() -> ui::Form* {
        // The state a control left is used again while it still holds the same adjusted
        // recipe (most do): a fresh opening only after a control dropped or sent it.
        if (workbench && workbench->isVisible() && workbench->holdsUnfiledWork() && columnBCodes() == arrangedCodes)
            return workbench.get();
        SWAP9& w = openWith({{"Alpha", 1.0f}, {"Beta", 0.3f}});
        // The colourist's own adjustment: row 1 of column B solved into Alpha2x.
        typeInto(18, "Alpha2x");
        arrangedCodes = columnBCodes();
        return &w;
    };
    c.workHeld = [&] {
        return workbench && workbench->isLoaded() && workbench->holdsUnfiledWork() && columnBCodes() == arrangedCodes;
    };
    c.workFiled = [&] { return received.sentBack > 0 && received.codes[1] == "Alpha2x"; };
    c.droppers = {{"Command1", 3}, {"Command1", 19}, {"Label1", 83}};
    const testing::SweepTable table = testing::sweepUnfiledWork(c);
    std::cout << table.summary() << "\n";
    for (const testing::SweepRow& row : table.rows)
        if (row.outcome != testing::SweepOutcome::Kept && row.outcome != testing::SweepOutcome::NotShown)
            std::cout << "  " << row.control.first << "(" << row.control.second << "): " << testing::outcomeName(row.outcome)
                      << "\n";
    for (const std::string& lost : table.losses()) ADD_FAILURE() << "lost at " << lost;
    EXPECT_EQ(table.count(testing::SweepOutcome::Filed), 1) << "the confirm";
}

// The closes and the clicks that would replace the adjusted recipe keep it and show the
// refusal colour (a close on "OK", which would send it: END is magenta by design) for as long
// as column B holds it; after "清除" empties column B, END closes.
TEST_F(WorkbenchUnfiledWork, ClosesAndReplacingClicksAreRefusedUntilColumnBIsCleared) {
    if (IsSkipped()) return;
    SWAP9& plain = openWith({{"Alpha", 1.0f}, {"Beta", 0.3f}});
    click(&plain.Command1[0]);
    ASSERT_FALSE(plain.isLoaded()) << "nothing adjusted: END closes";
    struct Case {
        const char* what;
        std::function<void(SWAP9&)> use;
        int refusedButton;  // Command1 index, or -1 for material label 5
    };
    const Case cases[] = {
        {"END", [](SWAP9& w) { click(&w.Command1[0]); }, 1},
        {"frame", [](SWAP9& w) { w.close(); }, 1},
        {"Restore (column B from A)", [](SWAP9& w) { click(&w.Command1[5]); }, 5},
        {"material 5", [](SWAP9& w) { click(&w.Label4[4]); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SWAP9& w = openWith({{"Alpha", 1.0f}, {"Beta", 0.3f}});
        typeInto(18, "Alpha2x");
        const std::array<std::string, 9> adjusted = columnBCodes();
        const std::string amount = shown(w.Text1[31]);
        c.use(w);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(columnBCodes(), adjusted);
        EXPECT_EQ(shown(w.Text1[31]), amount);
        EXPECT_EQ(engine::shared().CurrentMaterial, 1);
        QWidget& refused = c.refusedButton >= 0 ? static_cast<QWidget&>(w.Command1[c.refusedButton]) : w.Label4[4];
        EXPECT_EQ(ui::backColour(&refused), ui::qb(ui::RefusalColour));
        if (const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR"); keep && c.refusedButton == 1)
            w.grab().save(QString::fromStdString(std::string(keep) + "/recipe_workbench_refused_end.png"));
        click(&w.Command1[19]);  // 清除: column B
        EXPECT_NE(ui::backColour(&refused), ui::qb(ui::RefusalColour)) << "the cause is gone";
        click(&w.Command1[0]);
        EXPECT_FALSE(w.isLoaded());
    }
}

}  // namespace
}  // namespace tinctor::conversion::test
