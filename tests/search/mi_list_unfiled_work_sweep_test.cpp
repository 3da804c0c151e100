// The metamerism-index list holding unfiled work, every control used once from that state and
// the frame close: a candidate recorded in a line under a colour number, not yet filed as a job.
// After each use the line must still be there, or be filed in the archive, or the control must
// show the refusal colour; only "清除" (the candidate list) and "Del" (the lines) may drop it.
#include <iostream>

#include "engine/jobs/job_archive.h"
#include "tests/search/mi_list_fixture.h"
#include "tests/support/unfiled_work_sweep.h"
#include "tools/lib/data_install.h"
#include "ui/refusal.h"

namespace tinctor::search::test {
namespace {

constexpr const char* SweepColourNumber = "K-9";

class MiListSweep : public MiListTest {
protected:
    // The window with line 1 recording row 1 under "K-9", nothing filed: restored from whatever
    // the last use left, recomputing rows only when the candidate list or the window was lost.
    ui::Form* arrange() {
        std::filesystem::remove(monthFile());
        if (testing::readBytes(engine::textListPath(99)) != candidates) {
            testing::writeBytes(engine::textListPath(99), candidates);
            if (w && w->isVisible()) {
                int16_t count = 0, first = 0, last = 0;
                w->HUGET(count, first, last);
            }
        }
        if (!w || !w->isVisible()) open();
        w->Filings.clear();
        w->DeleteArmed = w->CopyArmed = w->SelectAllOn = 0;
        w->PickTargetRow = 0;
        for (int i : {33, 36, 37}) ui::setBackColour(&w->Label6[i], ui::qb(7));
        for (const auto& [name, array] : w->arrays())
            for (int index : array->indices())
                if (QWidget* c = w->control(name, index)) ui::clearRefusal(*c);
        for (int j = 1; j <= MiRows; ++j) {
            w->LineRows[j] = 0;
            w->Text1[j + 3].setText(QString());
            w->Label10[j - 1].setCaption(QString());
        }
        w->Text1[0].setText(SweepColourNumber);
        testing::click(&w->Label3[0]);
        testing::click(&w->Label10[0]);
        return w.get();
    }
    bool workHeld() const {
        return w && w->isVisible() && w->LineRows[1] == 1 && textOf(w->Label10[0]) == "1" &&
               w->Text1[4].text().toStdString() == SweepColourNumber && w->holdsUnfiledWork();
    }
    static bool workFiled() {
        const std::vector<uint8_t> jobs = testing::readBytes(monthFile());
        for (std::size_t at = 0; at + 650 <= jobs.size(); at += 650)
            if (platform::trimmed(std::string(jobs.begin() + static_cast<long>(at), jobs.begin() + static_cast<long>(at + 30))) ==
                SweepColourNumber)
                return true;
        return false;
    }
    // Whatever a use opened beyond the list (the dye table, a picker) is closed again.
    void tidy() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || top == w.get()) continue;
            if (auto* form = dynamic_cast<ui::Form*>(top)) form->Unload();
            if (top->isVisible()) top->hide();
        }
        QCoreApplication::processEvents();
    }

    std::vector<uint8_t> candidates;
};

TEST_F(MiListSweep, NoControlDropsALineNotFiledButClearAndDel) {
    putCandidate(1, 1, {2, 5});
    candidates = testing::readBytes(engine::textListPath(99));
    // A refusal is judged by the reason its title bar shows, read from the caption tables.
    ASSERT_TRUE(tools::installCaptions(testing::sourceDataDir()));
    testing::UnfiledWorkCase c;
    c.window = "MIVRL (metamerism-index list)";
    c.arrange = [this] { return arrange(); };
    c.workHeld = [this] { return workHeld(); };
    c.workFiled = [] { return workFiled(); };
    c.droppers = {{"Command1", 4}, {"Label6", 23}};  // "清除" the candidates, "Del" the lines
    c.tidy = [this] { tidy(); };
    const testing::SweepTable table = testing::sweepUnfiledWork(c);
    std::cout << table.summary() << "\n";
    for (const testing::SweepRow& row : table.rows)
        if (row.outcome != testing::SweepOutcome::Kept && row.outcome != testing::SweepOutcome::NotShown)
            std::cout << "  " << row.control.first << "(" << row.control.second << "): " << testing::outcomeName(row.outcome)
                      << "\n";
    EXPECT_EQ(table.losses(), std::vector<std::string>{});
    // The controls that close the list or file its lines were used: the table says what they did.
    auto outcomeOf = [&](const testing::ControlName& name) {
        for (const testing::SweepRow& row : table.rows)
            if (row.control == name) return row.outcome;
        return testing::SweepOutcome::LeftOut;
    };
    EXPECT_EQ(outcomeOf({"Command1", 0}), testing::SweepOutcome::Refused) << "Enb refused, and the refusal shows";
    EXPECT_EQ(outcomeOf({"Frame", 0}), testing::SweepOutcome::Refused) << "the frame close shows its refusal on Enb";
    EXPECT_EQ(outcomeOf({"Command1", 2}), testing::SweepOutcome::Filed) << "確認 files the line";
    EXPECT_EQ(outcomeOf({"Label6", 23}), testing::SweepOutcome::Dropped);
}

}  // namespace
}  // namespace tinctor::search::test
