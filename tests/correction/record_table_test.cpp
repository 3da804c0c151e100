// The reflectance record table headless: the fill from the correction window, save and recall
// through clicks with the bytes they leave on disk, the list's pages, the entry-box checks,
// refusals, and the take back into the correction window, which shows it at its next
// activation without evaluating.
#include <sys/stat.h>
#include <unistd.h>

#include <QPixmap>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "colour/display_colour.h"
#include "correction/correction_window.h"
#include "correction/record_table.h"
#include "correction/record_table_layout.h"
#include "engine/qc/qc_job_record.h"
#include "engine/records/text_record_file.h"
#include "platform/host_path.h"
#include "tests/correction/correction_fixture.h"
#include "tests/engine/records/file_bytes.h"
#include "tests/support/entry_box_input.h"
#include "tests/support/no_write_override.h"
#include "tests/support/screen_checks.h"
#include "ui/caption_loader.h"
#include "ui/palette.h"
#include "ui/refusal.h"

namespace tinctor::correction::test {
namespace {

using engine::shared;
using testing::click;

constexpr std::size_t L = 1168;
int rgbOf(const QColor& c) { return int(c.rgb() & 0xffffff); }
int qbOf(int n) { return rgbOf(ui::qb(n)); }
std::string textOf(const QWidget& w) { return ui::caption(&w).toStdString(); }

class RecordTable : public DemoMaterial {
protected:
    void SetUp() override {
        DemoMaterial::SetUp();
        if (IsSkipped()) return;
        engine::qcJobFile().reset();
        fs::create_directories(file().parent_path());
        t = std::make_unique<CIERRR>();
    }
    void TearDown() override {
        t.reset();
        w.reset();
        DemoMaterial::TearDown();
    }
    static fs::path file() { return engine::qcJobRecordPath(); }
    // The correction window on the demo recipe, registered under its name and shown.
    void openCorrectionWindow() {
        handOver(dyedRecipe(), dyeing(dyedRecipe(), 1.0), dyeing(dyedRecipe(), 0.9));
        w = std::make_unique<KSSKSS>();
        ui::registerForm("KSSKSS", [this]() -> ui::Form* { return w.get(); });
        w->Show();
    }
    void open() {
        ui::registerForm("CIERRR", [this]() -> ui::Form* { return t.get(); });
        t->Show();
    }
    void type(int index, const std::string& text) {
        testing::typeInto(t->Text1[index], text);
    }
    void appendNamed(int n) {
        for (int i = 1; i <= n; ++i) {
            engine::QcJobRecord r;
            r.Name = "job " + std::to_string(i);
            engine::qcJobFile().QcJobBuffer = r;
            int32_t record = 0;
            ASSERT_TRUE(engine::AccessQcJobRecord(engine::WriteRecord, record));
        }
    }
    // The record numbers the list shows, cell by cell ("" for an empty cell).
    std::vector<std::string> listed() const {
        std::vector<std::string> out;
        for (int i = 0; i < 40; ++i) out.push_back(textOf(t->Label3[i]));
        return out;
    }
    static std::vector<std::string> range(int from, int to) {
        std::vector<std::string> out;
        for (int r = from; r >= to; --r) out.push_back(std::to_string(r));
        while (out.size() < 40) out.push_back("");
        return out;
    }
    testing::FixedClock clock{{2026, 12, 12, 17, 34, 0}};
    std::unique_ptr<KSSKSS> w;
    std::unique_ptr<CIERRR> t;
};

TEST_F(RecordTable, PagesOfAHundredRecordsNewestFirst) {
    appendNamed(100);
    open();
    EXPECT_EQ(listed(), range(100, 61));
    EXPECT_EQ(textOf(t->Label4[0]), "job 100");
    EXPECT_EQ(textOf(t->Label4[39]), "job 61");
    EXPECT_EQ(textOf(t->Label1[29]), "101");
    click(&t->Command1[3]);
    EXPECT_EQ(listed(), range(60, 21));
    click(&t->Command1[3]);
    EXPECT_EQ(listed(), range(40, 1));
    click(&t->Command1[3]);  // record 0 asked: the newest page again
    EXPECT_EQ(listed(), range(100, 61));
    click(&t->Command1[3]);
    click(&t->Command1[2]);  // from 60-21 back up
    EXPECT_EQ(listed(), range(100, 61));
    type(StartBox, "77");
    EXPECT_EQ(listed(), range(77, 38));
    type(StartBox, "nonsense");  // no record number: refused, the list stays
    EXPECT_EQ(listed(), range(77, 38));
    type(StartBox, "0");  // record 0 asked: the newest page
    EXPECT_EQ(listed(), range(100, 61));
    EXPECT_TRUE(fs::exists(file()));
    EXPECT_EQ(testing::readBytes(file()).size(), 100 * L);
}

TEST_F(RecordTable, TwentyFiveRecordsLeaveFifteenCellsEmpty) {
    appendNamed(25);
    open();
    EXPECT_EQ(listed(), range(25, 1));
    for (int i = 25; i < 40; ++i) EXPECT_EQ(textOf(t->Label4[i]), "") << i;
    EXPECT_EQ(textOf(t->Label1[29]), "26");
    // A pick past the count (an empty cell) empties the grid and changes no file; over a typed
    // value not saved it is refused (the value kept) until CLS drops it.
    const auto before = testing::readBytes(file());
    type(gridBox(1, 1), "55");
    click(&t->Label3[30]);
    EXPECT_EQ(textOf(t->Text1[gridBox(1, 1)]), "55");
    EXPECT_EQ(rgbOf(t->Label3[30].backColour()), qbOf(ui::RefusalColour));
    click(&t->Command1[5]);  // CLS
    click(&t->Label3[30]);
    EXPECT_EQ(textOf(t->Text1[gridBox(1, 1)]), "");
    EXPECT_EQ(rgbOf(t->Label3[30].backColour()), qbOf(11));
    EXPECT_EQ(textOf(t->Label1[29]), "0");
    t->putget(0, 26);
    EXPECT_EQ(textOf(t->Label1[28]), "25");
    EXPECT_EQ(testing::readBytes(file()), before);
}

TEST_F(RecordTable, AnEmptyFileListsNothingAndCreatesNothing) {
    open();
    EXPECT_EQ(listed(), range(0, 1));
    EXPECT_EQ(textOf(t->Label1[29]), "1");
    click(&t->Label3[0]);
    click(&t->Command1[4]);
    click(&t->Command1[5]);
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(RecordTable, SaveKeepsTheGridOnDiskAndARecallBringsItBack) {
    open();
    click(&t->Command1[5]);  // an empty grid to type into
    type(gridBox(1, 1), "12.5");
    // A third decimal place is more than the record's hundredths keep: refused, never rounded.
    type(gridBox(1, 2), "0.125");
    EXPECT_EQ(textOf(t->Text1[gridBox(1, 2)]), "");
    EXPECT_EQ(rgbOf(t->Text1[gridBox(1, 2)].backColour()), qbOf(ui::RefusalColour));
    type(gridBox(1, 2), "0.12");
    type(gridBox(3, 31), "150");
    type(CodeBox0 + 1, "ABCDEFGHIJKLMNOPQRSTU");  // 21 characters: more than the field keeps
    EXPECT_EQ(textOf(t->Text1[CodeBox0 + 1]), "");
    EXPECT_EQ(rgbOf(t->Text1[CodeBox0 + 1].backColour()), qbOf(ui::RefusalColour));
    type(CodeBox0 + 1, "ABCDEFGHIJKLMNOPQRST");  // 20
    type(RecipeBox0 + 1, "0.5");
    type(DyedBox0 + 1, "1.25");
    type(TextLineBox0 + 2, "second line");
    click(&t->Command1[1]);
    EXPECT_EQ(rgbOf(t->Command1[1].backColour()), qbOf(7));
    EXPECT_EQ(textOf(t->Text1[gridBox(1, 1)]), "");  // emptied after the checked save
    EXPECT_EQ(listed(), range(1, 1));
    EXPECT_EQ(textOf(t->Label4[0]), "202612121734");  // an empty name is the save time
    EXPECT_EQ(textOf(t->Label1[29]), "2");

    const std::vector<uint8_t> b = testing::readBytes(file());
    ASSERT_EQ(b.size(), L);
    EXPECT_EQ(testing::chars(b, 0, 40), "202612121734" + std::string(28, ' '));
    EXPECT_EQ(testing::chars(b, 60, 20), "second line         ");
    EXPECT_EQ(testing::chars(b, 140, 20), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(testing::leF32(b, 320), 0.5f);
    EXPECT_EQ(testing::leF32(b, 356), 1.25f);
    EXPECT_EQ(testing::le16(b, 392), 0);
    EXPECT_EQ(testing::le16(b, 394), 1250);
    EXPECT_EQ(testing::le16(b, 396), 12);
    EXPECT_EQ(testing::le16(b, 394 + 2 * (engine::gridElement(3, 31) - 1)), 15000);
    EXPECT_EQ(testing::le16(b, 398), 0);
    EXPECT_EQ(testing::chars(b, 1076, 12), "202612121734");
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 1088, b.end()), std::vector<uint8_t>(80, 0));

    click(&t->Label3[0]);
    EXPECT_EQ(textOf(t->Label1[28]), "1");
    EXPECT_EQ(textOf(t->Label1[29]), "1");
    EXPECT_EQ(textOf(t->Text1[gridBox(1, 1)]), "12.50");
    EXPECT_EQ(textOf(t->Text1[gridBox(1, 2)]), "0.12");
    EXPECT_EQ(textOf(t->Text1[gridBox(1, 3)]), "");
    EXPECT_EQ(textOf(t->Text1[gridBox(3, 31)]), "150.00");
    EXPECT_EQ(textOf(t->Text1[CodeBox0 + 1]), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(textOf(t->Text1[RecipeBox0 + 1]), "0.50");
    EXPECT_EQ(textOf(t->Text1[DyedBox0 + 1]), "1.25");
    EXPECT_EQ(textOf(t->Text1[TextLineBox0 + 2]), "second line");
    EXPECT_EQ(textOf(t->Text1[NameBox]), "202612121734");
    // A column with empty cells keeps the plain header.
    EXPECT_EQ(rgbOf(t->Label1[0].backColour()), qbOf(7));
    EXPECT_EQ(testing::readBytes(file()), b);  // a recall changes no byte

    // Saved again as it was recalled: the second record is the first one's twin.
    click(&t->Command1[1]);
    const std::vector<uint8_t> two = testing::readBytes(file());
    ASSERT_EQ(two.size(), 2 * L);
    EXPECT_EQ(std::vector<uint8_t>(two.begin() + L, two.end()), b);
}

TEST_F(RecordTable, ANameWithACharacterOutsideTheCodePageIsSavedWithAQuestionMark) {
    open();
    type(gridBox(1, 1), "40");
    type(NameBox, "navy \u2603 藍");
    click(&t->Command1[1]);
    EXPECT_EQ(rgbOf(t->Command1[1].backColour()), qbOf(7));
    EXPECT_EQ(textOf(t->Label4[0]), "navy ? 藍");
}

TEST_F(RecordTable, SaveOfAnEmptyGridIsRefusedAndWritesNothing) {
    open();
    click(&t->Command1[5]);
    type(NameBox, "only a name");
    type(TextLineBox0 + 1, "and a line");
    click(&t->Command1[1]);
    EXPECT_EQ(rgbOf(t->Command1[1].backColour()), qbOf(ui::RefusalColour));
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(textOf(t->Text1[NameBox]), "only a name");  // kept for the user to go on
    // One dye code in a recipe row is something to keep: with it the refusal has no cause
    // left, and SAVE shows its own colour before it is clicked again.
    type(CodeBox0 + 1, "Red 3B");
    EXPECT_EQ(rgbOf(t->Command1[1].backColour()), qbOf(7)) << "the refusal goes with its cause";
    click(&t->Command1[1]);
    EXPECT_EQ(rgbOf(t->Command1[1].backColour()), qbOf(7));
    EXPECT_EQ(testing::readBytes(file()).size(), L);
}

TEST_F(RecordTable, AFullColumnRecalledTakesItsCurvesSwatch) {
    open();
    click(&t->Command1[5]);
    colour::Curve curve;
    for (int j = 1; j <= 31; ++j) {
        curve[j] = 20.0f + j;
        type(gridBox(2, j), std::to_string(20 + j));
    }
    type(NameBox, "swatch");
    click(&t->Command1[1]);
    click(&t->Label3[0]);
    int16_t r = 0, g = 0, b = 0, text = 0;
    colour::CurveSwatch(curve, r, g, b, text);
    EXPECT_EQ(rgbOf(t->Label1[1].backColour()), rgbOf(QColor(r, g, b)));
    EXPECT_EQ(rgbOf(t->Label1[1].foreColour()), qbOf(text));
}

TEST_F(RecordTable, SaveRefusedWithoutTheQcFolderOrOnAReadOnlyFileKeepsTheGrid) {
    open();
    click(&t->Command1[5]);
    fs::remove_all(file().parent_path());
    type(gridBox(1, 1), "40");
    type(NameBox, "kept");
    click(&t->Command1[1]);
    EXPECT_EQ(rgbOf(t->Command1[1].backColour()), qbOf(ui::RefusalColour));
    EXPECT_EQ(textOf(t->Text1[gridBox(1, 1)]), "40");
    EXPECT_EQ(textOf(t->Text1[NameBox]), "kept");
    EXPECT_FALSE(fs::exists(file().parent_path()));

    fs::create_directories(file().parent_path());
    appendNamed(2);
    const auto before = testing::readBytes(file());
    ASSERT_EQ(::chmod(file().c_str(), 0444), 0);
    {
        testing::WithoutWriteOverride guard;
        if (guard.writable(file())) GTEST_SKIP() << "the file stays writable for this user";
        click(&t->Command1[1]);
    }
    ::chmod(file().c_str(), 0644);
    EXPECT_EQ(rgbOf(t->Command1[1].backColour()), qbOf(ui::RefusalColour));
    EXPECT_EQ(textOf(t->Text1[gridBox(1, 1)]), "40");
    EXPECT_EQ(testing::readBytes(file()), before);
    // The next save that holds shows no refusal any more.
    click(&t->Command1[1]);
    EXPECT_EQ(rgbOf(t->Command1[1].backColour()), qbOf(7));
    EXPECT_EQ(testing::readBytes(file()).size(), 3 * L);
}

// A value that cannot be its box's quantity is refused as it is typed: the box shows the
// refusal and keeps what it showed; one that can be is taken.
TEST_F(RecordTable, EntryBoxesRefuseWhatCannotBeTheirQuantityAndKeepTheirValue) {
    open();
    static const std::string longName(41, 'N');
    struct Case {
        int box;
        const char* typed;
        bool taken;
    };
    const Case cases[] = {
        {gridBox(1, 1), "150", true},      {gridBox(1, 1), "150.01", false}, {gridBox(4, 7), "-0.01", false},
        {gridBox(11, 31), "12.3456", false}, {gridBox(2, 5), "1234567", false}, {gridBox(2, 5), "0", true},
        {gridBox(2, 5), "abc", false},     {gridBox(2, 5), "45.5", true},    {RecipeBox0 + 1, "99.99", true},
        {RecipeBox0 + 1, "100", false},    {RecipeBox0 + 9, "-100", false},  {RecipeBox0 + 2, "x1", false},
        {CodeBox0 + 1, "any text at all", true},                             {DyedBox0 + 3, "120", false},
        {DyedBox0 + 3, "-0.5", false},     {DyedBox0 + 3, "1e300", false},   {DyedBox0 + 3, "0.5", true},
        {DyedBox0 + 4, "1234567890", false},
        {gridBox(6, 6), "1e-99", false},    {gridBox(6, 7), "1e99", false},   {RecipeBox0 + 3, "1e300", false},
        {NameBox, longName.c_str(), false},
    };
    for (const Case& c : cases) {
        const std::string before = textOf(t->Text1[c.box]);
        type(c.box, c.typed);
        EXPECT_EQ(textOf(t->Text1[c.box]), c.taken ? std::string(c.typed) : before) << c.typed << " in box " << c.box;
        EXPECT_EQ(ui::showsRefusalLook(t->Text1[c.box]), !c.taken) << c.typed << " in box " << c.box;
    }
}

TEST_F(RecordTable, StateIsOneWhileOpenAndZeroAfterEndOrTheFrame) {
    open();
    EXPECT_EQ(shared().RecordTableState, 1);
    type(NameBox, "typed");
    type(gridBox(5, 5), "42");
    // Typed values not saved keep the table open; CLS drops them.
    click(&t->Command1[0]);
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(shared().RecordTableState, 1);
    EXPECT_TRUE(ui::showsRefusalLook(t->Command1[0]));
    click(&t->Command1[5]);
    click(&t->Command1[0]);
    EXPECT_EQ(shared().RecordTableState, 0);
    EXPECT_FALSE(t->isVisible());
    open();
    EXPECT_EQ(shared().RecordTableState, 1);
    EXPECT_EQ(textOf(t->Text1[NameBox]), "");  // the grid is not kept between openings
    EXPECT_EQ(textOf(t->Text1[gridBox(5, 5)]), "");
    t->close();
    EXPECT_EQ(shared().RecordTableState, 0);
    EXPECT_FALSE(t->isLoaded());
}

TEST_F(RecordTable, TheCorrectionWindowsButtonOpensTheTableFilledFromIt) {
    openCorrectionWindow();
    auto& s = shared();
    ASSERT_GT(s.RecipeLevelConcentrations[1], 0);
    s.UnitKsMatrix[31 * 2 + 5] = -0.5f;  // a level that reflects more than the substrate
    registerCorrectionWindows();
    ui::registerForm("KSSKSS", [this]() -> ui::Form* { return w.get(); });
    click(&w->Command1[35]);
    EXPECT_NE(rgbOf(w->Command1[35].backColour()), qbOf(ui::RefusalColour));
    CIERRR* table = recordTableWindow();
    ASSERT_TRUE(table->isVisible());
    EXPECT_EQ(s.RecordTableState, 1);
    EXPECT_EQ(textOf(table->Text1[gridBox(1, 1)]), platform::formatNumber(s.StandardReflectance[1], "0.00"));
    EXPECT_EQ(textOf(table->Text1[gridBox(2, 31)]), platform::formatNumber(s.BatchReflectance[31], "0.00"));
    EXPECT_EQ(textOf(table->Text1[CodeBox0 + 1]), "Golden Yellow GR");
    // Readable whole: in the box, or in its tool tip where the box is too narrow.
    EXPECT_TRUE(ui::captionFits(&table->Text1[CodeBox0 + 1]) ||
                table->Text1[CodeBox0 + 1].toolTip().toStdString() == "Golden Yellow GR");
    EXPECT_EQ(textOf(table->Text1[DyedBox0 + 2]), "0.35");
    EXPECT_EQ(textOf(table->Text1[gridBox(4, 5)]), "100.00");
    // Row 1's reflectance from its unit K/S by the inverse written out here.
    const double u = s.UnitKsMatrix[31 + 10];
    const double R = 100 * (1 + u - std::sqrt(u * u + 2 * u));
    EXPECT_EQ(textOf(table->Text1[gridBox(3, 10)]), platform::formatNumber(R, "0.00"));
    for (int d = 4; d <= 9; ++d) EXPECT_EQ(textOf(table->Text1[CodeBox0 + d]), "") << d;
    EXPECT_NE(rgbOf(table->Label1[0].backColour()), qbOf(7));
    table->close();
    releaseRecordTableWindow();
}

class Take : public RecordTable {
protected:
    void SetUp() override {
        RecordTable::SetUp();
        if (IsSkipped()) return;
        openCorrectionWindow();
        open();
    }
    // The correction window activated coming from the table.
    void reactivate() {
        ui::windows().lastActive = nullptr;
        w->noteActivated();
    }
};

// An emptied grid is no curve to correct against: 取 is refused on the table, which stays open
// with what it shows, and the correction window keeps its curves and rows.
TEST_F(Take, AnEmptyGridIsNotTaken) {
    auto& s = shared();
    const auto standard = s.StandardReflectance, sample = s.BatchReflectance;
    const auto names = s.RecipeDyeNames;
    const int16_t state = s.RecordTableState;
    click(&t->Command1[5]);
    click(&t->Command1[6]);
    EXPECT_TRUE(t->isVisible());
    EXPECT_TRUE(ui::showsRefusalLook(t->Command1[6]));
    EXPECT_EQ(s.RecordTableState, state);
    for (int j = 1; j <= 31; ++j) {
        EXPECT_EQ(s.StandardReflectance[j], standard[j]) << j;
        EXPECT_EQ(s.BatchReflectance[j], sample[j]) << j;
    }
    for (int a = 1; a <= 9; ++a) EXPECT_EQ(s.RecipeDyeNames[a], names[a]) << a;
}

TEST_F(Take, ARowWithOneEmptyCellIsClearedAndAFullRowLoadsItsUnitKs) {
    // The fill shows rows 1-3; row 2 loses one cell, row 1 gets a value typed in.
    ASSERT_EQ(textOf(t->Text1[CodeBox0 + 2]), "Red 3B");
    type(gridBox(4, 17), "");
    type(gridBox(3, 10), "25");
    type(DyedBox0 + 1, "1.3");
    type(DyedBox0 + 3, "1e300");  // no amount of dye: refused, the box keeps what it showed
    type(gridBox(1, 1), "33.3");
    std::array<double, 32> typedRow1{};
    for (int j = 1; j <= 31; ++j) typedRow1[size_t(j)] = platform::numericValue(textOf(t->Text1[gridBox(3, j)]));
    const float level1 = static_cast<float>(platform::numericValue(textOf(t->Text1[RecipeBox0 + 1])));
    click(&t->Command1[6]);
    auto& s = shared();
    EXPECT_EQ(s.RecordTableState, 2);
    EXPECT_EQ(s.RecipeDyeNames[2], "");
    EXPECT_EQ(s.RecipeLevelConcentrations[2], 0.0f);
    EXPECT_EQ(s.DyedConcentrations[2], 0.0f);
    EXPECT_EQ(rgbOf(w->Label1[1].backColour()), qbOf(7));
    EXPECT_EQ(s.RecipeDyeNames[1], "Golden Yellow GR");
    EXPECT_EQ(s.RecipeLevelConcentrations[1], level1);
    EXPECT_EQ(s.DyedConcentrations[1], 1.3f);
    EXPECT_FLOAT_EQ(s.UnitKsMatrix[31 + 10], 0.75f * 0.75f / 0.5f);  // (1 - 0.25)^2 / (2 x 0.25)
    for (int j = 1; j <= 31; ++j) {
        const double r = static_cast<float>(typedRow1[size_t(j)]) / 100.0;  // the grid holds singles
        EXPECT_FLOAT_EQ(s.UnitKsMatrix[31 + j], static_cast<float>((1 - r) * (1 - r) / (2 * r))) << j;
    }
    EXPECT_NE(rgbOf(w->Label1[0].backColour()), qbOf(7));
    EXPECT_EQ(s.StandardReflectance[1], 33.3f);
    EXPECT_EQ(s.RecipeDyeNames[3], "Blue BR");
    EXPECT_EQ(s.DyedConcentrations[3], 0.08f);

    const int64_t evaluations = w->m.Evaluations;
    reactivate();
    EXPECT_EQ(textOf(w->Text1[27]), "33.30");
    EXPECT_EQ(textOf(w->Text1[0]), "Golden Yellow GR");
    EXPECT_EQ(textOf(w->Text1[9]), "1.3");
    EXPECT_EQ(textOf(w->Text1[1]), "");
    EXPECT_EQ(textOf(w->Text1[10]), "");
    EXPECT_EQ(textOf(w->Text1[2]), "Blue BR");
    EXPECT_EQ(w->m.Evaluations, evaluations + 1);  // the taken grid evaluated once
    EXPECT_EQ(shared().RecordTableState, 0);
}

TEST_F(RecordTable, ScreenWithARecalledRecordInEveryLanguage) {
    openCorrectionWindow();
    open();
    type(NameBox, "Navy 2026-12 trial 2");
    type(TextLineBox0 + 1, "customer lot 4471");
    type(TextLineBox0 + 2, "dyed 95 %, weak");
    click(&t->Command1[1]);
    ASSERT_EQ(rgbOf(t->Command1[1].backColour()), qbOf(7));
    appendNamed(3);
    click(&t->Command1[4]);
    click(&t->Label3[3]);  // the trial
    ASSERT_EQ(textOf(t->Text1[NameBox]), "Navy 2026-12 trial 2");
    EXPECT_NEAR(t->Left() * 2 + t->Width(), t->screenWidth(), 30) << "centred";
    const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR");
    const char* names[] = {"", "record_table_en", "record_table", "record_table_zh_hans"};
    for (int16_t language = 1; language <= 3; ++language) {
        ui::chooseLanguage(language);
        ui::loadCaptions(*t, recordTableCaptions());
        // Captions of labels and buttons; entry boxes scroll what they hold (a 20-character code).
        std::vector<std::string> misfits;
        for (const std::string& m : testing::captionMisfits(*t))
            if (m.rfind("Text1(", 0) != 0) misfits.push_back(m);
        EXPECT_EQ(misfits, std::vector<std::string>{}) << "language " << language;
        EXPECT_EQ(testing::overlaps(*t), std::vector<std::string>{});
        QPixmap shot = t->grab();
        EXPECT_FALSE(shot.isNull());
        if (keep) shot.save(QString::fromStdString(std::string(keep) + "/" + names[language] + ".png"));
    }
    EXPECT_EQ(textOf(t->Command1[6]), "取");
}

}  // namespace
}  // namespace tinctor::correction::test
