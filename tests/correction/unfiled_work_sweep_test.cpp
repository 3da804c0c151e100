// Every control of the correction window and of its reflectance record table used once from a
// state that holds unfiled work (a correction not confirmed; a name typed into the table and
// not saved), plus the frame close: the work is still held, was filed (handed to the main
// window, saved as a record, taken back into the correction window), or the control shows the
// refusal colour; only "CLS" may drop it. The tables are printed.
#include <QApplication>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "correction/correction_window.h"
#include "correction/record_table.h"
#include "correction/record_table_layout.h"
#include "engine/qc/qc_job_record.h"
#include "engine/records/text_record_file.h"
#include "platform/format_pattern.h"
#include "tests/correction/correction_fixture.h"
#include "tests/support/unfiled_work_sweep.h"
#include "ui/recipe_grid_writer.h"

namespace tinctor::correction::test {
namespace {

using engine::shared;
using tinctor::testing::click;

void printTable(const tinctor::testing::SweepTable& table) {
    std::cout << table.summary() << "\n";
    for (const auto& row : table.rows)
        if (row.outcome != tinctor::testing::SweepOutcome::Kept)
            std::cout << "  " << row.control.first << "(" << row.control.second << "): "
                      << tinctor::testing::outcomeName(row.outcome) << "\n";
}

// What reached the main window's grid from a confirm.
struct ConfirmedGrid : ui::RecipeGridWriter {
    int confirms = 0;
    std::map<std::pair<int, ui::GridCell>, std::string> cells;  // the grid as it stands
    void setDyeCode(int r, const std::string& t) override { cells[{r, ui::GridCell::DyeCode}] = t; }
    void setConcentration(int r, const std::string& t) override { cells[{r, ui::GridCell::Concentration}] = t; }
    void setAddition(int r, const std::string& t) override { cells[{r, ui::GridCell::Addition}] = t; }
    void setCorrectedRecipe(int r, const std::string& t) override { cells[{r, ui::GridCell::CorrectedRecipe}] = t; }
    std::string cellText(int r, ui::GridCell cell) const override {
        const auto it = cells.find({r, cell});
        return it == cells.end() ? std::string() : it->second;
    }
    void setReflectanceRows(const colour::Curve&, const colour::Curve&) override {}
    void markRecipeSentBack() override { ++confirms; }
    void restoreMainWindow() override {}
};

class UnfiledCorrection : public DemoMaterial {
protected:
    void SetUp() override {
        DemoMaterial::SetUp();
        if (IsSkipped()) return;
        engine::qcJobFile().reset();
        fs::create_directories(engine::qcJobRecordPath().parent_path());
        standard = dyeing(dyedRecipe(), 1.0);
        sample = dyeing(dyedRecipe(), 0.9);
        ui::setRecipeGrid(&grid);
        ui::registerForm("KSSKSS", [this]() -> ui::Form* { return w.get(); });
        ui::registerForm("CIERRR", [this]() -> ui::Form* {
            if (!t) t = std::make_unique<CIERRR>();
            return t.get();
        });
    }
    void TearDown() override {
        t.reset();
        w.reset();
        ui::setRecipeGrid(nullptr);
        DemoMaterial::TearDown();
    }
    void openCorrection() {
        t.reset();
        w.reset();
        handOver(dyedRecipe(), standard, sample);
        shared().RecordTableState = 0;
        grid.confirms = 0;
        grid.cells.clear();
        for (int r = 1; r <= int(dyedRecipe().size()); ++r) {
            grid.setDyeCode(r, dyedRecipe()[size_t(r - 1)].name);
            grid.setConcentration(r, platform::formatPattern(dyedRecipe()[size_t(r - 1)].amount, "##0.0####"));
        }
        w = std::make_unique<KSSKSS>();
        w->Show();
    }
    void hideOthers(QWidget* keep) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != keep && top != w.get()) top->hide();
    }
    int32_t records() {
        int32_t n = 0;
        engine::AccessQcJobRecord(engine::CountRecords, n);
        return n;
    }
    Curve standard, sample;
    ConfirmedGrid grid;
    std::unique_ptr<KSSKSS> w;
    std::unique_ptr<CIERRR> t;
};

TEST_F(UnfiledCorrection, EveryControlOfTheCorrectionWindowKeepsConfirmsOrClearsTheCorrection) {
    tinctor::testing::UnfiledWorkCase c;
    c.window = "correction window KSSKSS";
    c.arrange = [this]() -> ui::Form* {
        openCorrection();
        // "+" twice on the yellow dye: a correction by hand (one step back still leaves one).
        click(&w->Command1[1]);
        click(&w->Command1[1]);
        return w.get();
    };
    c.workHeld = [this] { return w->holdsUnfiledWork(); };
    c.workFiled = [this] { return grid.confirms > 0; };
    c.droppers = {{"Command1", 22}};  // CLS
    c.tidy = [this] { hideOthers(nullptr); };
    const tinctor::testing::SweepTable table = tinctor::testing::sweepUnfiledWork(c);
    printTable(table);
    EXPECT_EQ(table.losses(), std::vector<std::string>{});
}

TEST_F(UnfiledCorrection, EveryControlOfTheRecordTableKeepsSavesHandsBackOrClearsTheTypedName) {
    tinctor::testing::UnfiledWorkCase c;
    c.window = "reflectance record table CIERRR";
    int32_t before = 0;
    c.arrange = [this, &before]() -> ui::Form* {
        if (!w) openCorrection();
        shared().RecordTableState = 0;
        t.reset();
        t = std::make_unique<CIERRR>();
        t->Show();
        before = records();
        ui::EntryBox& name = t->Text1[NameBox];
        name.onGotFocus();
        name.setText("Sweep shade");
        name.onLostFocus();
        return t.get();
    };
    c.workHeld = [this] { return t->holdsUnfiledWork(); };
    c.workFiled = [this, &before] { return records() > before || shared().RecordTableState == 2; };
    c.droppers = {{"Command1", 5}};  // CLS
    c.tidy = [this] { hideOthers(t.get()); };
    const tinctor::testing::SweepTable table = tinctor::testing::sweepUnfiledWork(c);
    printTable(table);
    EXPECT_EQ(table.losses(), std::vector<std::string>{});
}

// The record table's name is kept in 40 bytes: a longer name is refused with the refusal
// colour as it is typed and the box shows what it showed, so nothing typed is cut at the save.
TEST_F(UnfiledCorrection, ARecordNameLongerThanItsFieldIsRefusedNotCut) {
    openCorrection();
    t = std::make_unique<CIERRR>();
    t->Show();
    ui::EntryBox& name = t->Text1[NameBox];
    const std::string sixty(60, 'N');
    name.onGotFocus();
    name.setText(QString::fromStdString(sixty));
    name.onLostFocus();
    EXPECT_EQ(name.text().toStdString(), "");
    EXPECT_EQ(ui::backColour(&name), ui::qb(ui::RefusalColour));
    const std::string forty(40, 'F');
    name.onGotFocus();
    name.setText(QString::fromStdString(forty));
    name.onLostFocus();
    EXPECT_NE(ui::backColour(&name), ui::qb(ui::RefusalColour));
    click(&t->Command1[1]);  // SAVE
    ASSERT_EQ(records(), 1);
    const std::vector<uint8_t> bytes = tinctor::testing::readBytes(engine::qcJobRecordPath());
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 40), forty) << "the name whole on disk";
    // Twenty Chinese characters are 40 bytes in code page 950; twenty-one are refused.
    const QString chinese = QString::fromUtf8("藍").repeated(21);
    name.onGotFocus();
    name.setText(chinese);
    name.onLostFocus();
    EXPECT_EQ(ui::backColour(&name), ui::qb(ui::RefusalColour));
    EXPECT_NE(name.text(), chinese);
}

}  // namespace
}  // namespace tinctor::correction::test
