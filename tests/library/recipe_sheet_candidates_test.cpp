// The candidate sheets of an "AA" request: which slotRows give sheets and where they go, the
// recipe table's lines, the graph's figures, the slot preview, a new paper page for a row past
// the paper's bottom, and END while a page is drawn.
#include <QApplication>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/recipes/sample_evaluation.h"
#include "engine/state/working_state.h"
#include "library/recipe_sheet_window.h"
#include "library/recipe_table.h"
#include "library/registration.h"
#include "platform/host_path.h"
#include "tests/library/mi_list_standin.h"
#include "tests/library/recipe_sheet_fixture.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "tests/support/weighting_table.h"
#include "tools/lib/data_install.h"
#include "ui/caption_loader.h"
#include "ui/controls.h"
#include "ui/palette.h"
#include "ui/windows.h"

namespace tinctor::library {
namespace {

using engine::shared;
using ui::DrawKind;

std::string text(const QWidget& w) { return ui::caption(&w).toStdString(); }

std::vector<ui::DrawOp> textsOf(const ui::DrawRecord& r) {
    std::vector<ui::DrawOp> out;
    for (const auto& op : r)
        if (op.kind == DrawKind::Text) out.push_back(op);
    return out;
}

// The MI list's print request: slot s holds the row at character s.
void requestSlots(const char* slotRows) {
    shared().ListRequest.clear();
    shared().ListRequest.setChars(1, 8, slotRows);
    shared().ListRequest.setChars(99, 2, "AA");
}

class CandidateSheetsTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        testing::prepareRecipeSheetRun();
        weighting = testing::installWeightingTable();
        ui::registerForm("MIVRL", [this]() -> ui::Form* { return &list; });
        ASSERT_TRUE(ui::showForm("MIVRL"));
        requestSlots("        ");
        ASSERT_TRUE(ui::showForm("LIST9"));
        w = recipeSheetWindow();
        w->noteActivated();
        w->pictureRecord = &picture;
        w->printerRecord = &paper;
        for (int k = 1; k <= 20; ++k) w->FieldFlags[static_cast<std::size_t>(k)] = 0;
        w->GraphOn = 0;
        // The standard: flat at 50 %; only field 2 (colour number) at (100, 200).
        for (int i = 0; i < 31; ++i) w->Label9[i].setCaption(QStringLiteral("50.00"));
        w->FieldFlags[2] = 1;
        set(4, "9");
        set(5, "100");
        set(6, "200");
        for (int s = 1; s <= 8; ++s) list.Text1[3 + s].setText(QStringLiteral("C-%1").arg(100 + s));
    }
    void TearDown() override {
        releaseRecipeSheetWindow();
        ui::windows().reset();
    }
    void set(int box, const char* value) { w->Text1[box].setText(QString::fromUtf8(value)); }
    // The colour-number texts drawn, with their places.
    std::vector<ui::DrawOp> colourNumbers(const ui::DrawRecord& r) {
        std::vector<ui::DrawOp> out;
        for (const auto& op : textsOf(r))
            if (op.text.startsWith(QStringLiteral("Colour no."))) out.push_back(op);
        return out;
    }
    testing::QtAppFirst app;
    testing::MiListStandIn list;
    LIST9* w = nullptr;
    ui::DrawRecord picture, paper;
    bool weighting = false;
};

TEST_F(CandidateSheetsTest, TheFirstEmptySlotEndsThePage) {
    for (int r = 1; r <= 3; ++r) list.setRow(r, 40);
    requestSlots("31 2    ");
    testing::click(&w->Command1[2]);
    const auto c = colourNumbers(picture);
    ASSERT_EQ(c.size(), 2u);
    // Rows 3 and 1 in slot order; the colour number is the slot's.
    EXPECT_EQ(c[0].text, "Colour no.  C-101");
    EXPECT_EQ(c[1].text, "Colour no.  C-102");
    EXPECT_EQ(ui::backColour(&w->Label6[1]), ui::qb(11));  // the last slot drawn
    EXPECT_EQ(ui::backColour(&w->Label6[0]), ui::qb(7));
    EXPECT_EQ(ui::backColour(&w->Label6[3]), ui::qb(7));
}

TEST_F(CandidateSheetsTest, SheetsGoSideBySideAtTheStepsAndTheShiftComesBack) {
    for (int r = 1; r <= 8; ++r) list.setRow(r, 40);
    struct Case {
        engine::SheetOptions options;
        std::vector<std::pair<double, double>> places;
    };
    const Case cases[] = {
        {{0, 1, 0, 0, 1}, {{0, 0}, {0, 3500}, {0, 7000}, {0, 10500}, {0, 14000}}},
        {{0, 1, 1, 0, 0}, {{0, 0}, {3500, 0}, {0, 3500}, {3500, 3500}, {0, 7000}}},
        {{0, 1, 1, 1, 0}, {{0, 0}, {3500, 0}, {7000, 0}, {0, 3500}, {3500, 3500}}},
    };
    set(78, "3500");
    set(79, "3500");
    for (const auto& c : cases) {
        w->SheetOptions = c.options;
        requestSlots("12345   ");
        picture.clear();
        testing::click(&w->Command1[2]);
        const auto n = colourNumbers(picture);
        ASSERT_EQ(n.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(n[i].x1, 100 + c.places[i].first) << i;
            EXPECT_EQ(n[i].y1, 200 + c.places[i].second) << i;
        }
        EXPECT_EQ(w->SheetShiftX, 0);
        EXPECT_EQ(w->SheetShiftY, 0);
    }
}

TEST_F(CandidateSheetsTest, ARowWithoutAPredictedCurveLeavesNoGapAndShortStepsBecome3500) {
    list.setRow(1, 40);
    list.setRow(2, 0);  // no predicted curve
    list.setRow(3, 45);
    w->SheetOptions = {0, 1, 1, 0, 0};
    requestSlots("123     ");
    set(61, "250");
    set(78, "400");
    set(79, "");
    testing::click(&w->Command1[2]);
    EXPECT_EQ(text(w->Text1[78]), "3500");
    EXPECT_EQ(text(w->Text1[79]), "3500");
    const auto n = colourNumbers(picture);
    ASSERT_EQ(n.size(), 2u);
    EXPECT_EQ(n[0].text, "Colour no.  C-101");
    EXPECT_EQ(n[0].x1, 350);
    EXPECT_EQ(n[1].text, "Colour no.  C-103");  // slot 3 takes slot 2's place
    EXPECT_EQ(n[1].x1, 350 + 3500);
    EXPECT_EQ(n[1].y1, 200);
}

TEST(RecipeTableRows, EachAmountIsCutToItsColumnsCharactersAndANameIsKeptWhole) {
    struct Case {
        const char *name, *first, *second;
        int w1, w2, w3;
        const char *shownName, *cutFirst, *cutSecond;
    };
    const Case cases[] = {
        {"Navy RBL", "1.5", "0.75", 15, 10, 10, "Navy RBL", "1.5", "0.75"},
        // A name longer than its column is kept whole: the column widens to it.
        {"ABCDEFGHIJKLMNOPQRST", "2.5", "", 15, 10, 10, "ABCDEFGHIJKLMNOPQRST", "2.5", ""},
        {"Golden Yellow GR", "1.416", "", 15, 10, 10, "Golden Yellow GR", "1.416", ""},
        // Amounts longer than their columns keep their first characters.
        {"Red", "123456", "98765", 4, 3, 2, "Red", "123", "98"},
        // Widths are taken as 1..255.
        {"AB", " 1 ", "2", 0, 1, 1, "AB", "1", "2"},
        {"活性艷紅染料三號", "0.5", "", 6, 10, 10, "活性艷紅染料三號", "0.5", ""},
    };
    for (const auto& c : cases) {
        const RecipeTableRow row = recipeTableRow(QString::fromUtf8(c.name), QString::fromUtf8(c.first),
                                                  QString::fromUtf8(c.second), c.w1, c.w2, c.w3);
        EXPECT_EQ(row.name.toStdString(), c.shownName) << c.name;
        EXPECT_EQ(row.first.toStdString(), c.cutFirst) << c.name;
        EXPECT_EQ(row.second.toStdString(), c.cutSecond) << c.name;
    }
    EXPECT_EQ(recipeTableRow(QString(300, QLatin1Char('A')), {}, {}, 300, 300, 300).name.size(), 300);
}

TEST(RecipeTableRows, ColumnsTakeTheirCharactersOrTheirWidestTextAndABlank) {
    // A width of 10 a character, 20 a Chinese one.
    auto widthOf = [](const QString& t) {
        double w = 0;
        for (QChar c : t) w += c.unicode() >= 0x3000 ? 20 : 10;
        return w;
    };
    std::vector<RecipeTableRow> rows = {{"Navy", "2.15", ""}, {"Red", "0.5", "0.75"}};
    // Names fit into 14 characters (140), amounts into 10 (100).
    RecipeTableColumns c = recipeTableColumns(rows, 15, 10, widthOf);
    EXPECT_EQ(c.first, 140);
    EXPECT_EQ(c.second, 240);
    // Eight Chinese characters (160) and a blank widen the names' column for every row.
    rows.push_back({QString::fromUtf8("活性艷紅染料三號"), "12345678901", ""});
    c = recipeTableColumns(rows, 15, 10, widthOf);
    EXPECT_EQ(c.first, 170);
    EXPECT_EQ(c.second, 170 + 120);
}

TEST_F(CandidateSheetsTest, RecipeTableLinesCloseUpOverEmptyRowsAndTakeDefaultWidths) {
    list.setRow(1, 40, {{"Yellow 4GL", "0.123"}, {"Red 3BS", "0.45"}, {"", ""}, {"", ""}, {"Blue RR", "1.2"}});
    requestSlots("1       ");
    w->Label2[18].setCaption(QStringLiteral("0.75"));  // a second column left from a job sheet: not printed
    set(67, "");
    set(68, "500");
    set(69, "3000");
    set(70, "");
    set(71, "0");
    set(72, "");
    set(73, "-3");
    testing::click(&w->Command1[2]);
    EXPECT_EQ(text(w->Text1[67]), "9");
    EXPECT_EQ(text(w->Text1[70]), "150");
    EXPECT_EQ(text(w->Text1[71]), "15");
    EXPECT_EQ(text(w->Text1[72]), "10");
    EXPECT_EQ(text(w->Text1[73]), "10");
    std::vector<ui::DrawOp> cells;
    for (const auto& op : textsOf(picture))
        if (!op.text.startsWith(QStringLiteral("Colour"))) cells.push_back(op);
    // Three rows one pitch apart; the amounts in columns 14 and 24 digits right of the names.
    w->Picture1->FontSize = 9;
    const double digit = w->Picture1->TextWidth(QStringLiteral("0"));
    const struct {
        const char* text;
        double x, y;
    } expected[] = {{"Yellow 4GL", 500, 3000}, {"0.123", 500 + 14 * digit, 3000},
                    {"Red 3BS", 500, 3150},    {"0.45", 500 + 14 * digit, 3150},
                    {"Blue RR", 500, 3300},    {"1.2", 500 + 14 * digit, 3300}};
    ASSERT_EQ(cells.size(), std::size(expected));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].text.toStdString(), expected[i].text);
        EXPECT_NEAR(cells[i].x1, expected[i].x, 1e-9) << expected[i].text;
        EXPECT_EQ(cells[i].y1, expected[i].y) << expected[i].text;
        EXPECT_EQ(cells[i].fontSize, 9);
    }
    // X not above 0: no table.
    set(68, "0");
    picture.clear();
    testing::click(&w->Command1[2]);
    EXPECT_EQ(textsOf(picture).size(), 1u);
}

TEST_F(CandidateSheetsTest, GraphOffDrawsNeitherGraphNorFiguresAndOnPlacesTheFigures) {
    if (!weighting) GTEST_SKIP() << "no CIE tables";
    list.setRow(1, 40);
    requestSlots("1       ");
    testing::click(&w->Command1[2]);
    for (const auto& op : picture) EXPECT_EQ(op.kind, DrawKind::Text);
    EXPECT_EQ(textsOf(picture).size(), 1u);
    EXPECT_EQ(text(w->Text1[63]), "");

    w->GraphOn = 1;
    picture.clear();
    testing::click(&w->Command1[2]);
    EXPECT_EQ(text(w->Text1[63]), "1600");  // the graph's defaults, read by the figures
    int boxes = 0;
    for (const auto& op : picture) boxes += op.kind == DrawKind::Box;
    EXPECT_EQ(boxes, 1);
    std::vector<ui::DrawOp> figures;
    for (const auto& op : textsOf(picture))
        if (!op.text.startsWith(QStringLiteral("Colour"))) figures.push_back(op);
    ASSERT_EQ(figures.size(), 2u);
    // W 1600 at (100, 100): 8 points, 1244.4 and 44.4 twips into the graph.
    EXPECT_NEAR(figures[0].x1, 100 + 1600 - 1600 / 4.5, 1e-9);
    EXPECT_NEAR(figures[0].y1, 100 + 1600 / 36.0, 1e-9);
    EXPECT_NEAR(figures[1].x1, 100 + 1600 / 36.0, 1e-9);
    EXPECT_EQ(figures[1].y1, figures[0].y1);
    EXPECT_EQ(figures[0].fontSize, 8);
    // Two flat curves have normalised K/S curves of one shape.
    EXPECT_EQ(figures[1].text.toStdString(), "0.00");
}

TEST_F(CandidateSheetsTest, ASlotClickShowsItsRowAndItsRowNumber) {
    list.setRow(5, 42, {{"Navy S-2G", "2.15"}}, "12.50", "0.37", {"1.10", "2.20", "3.30", "4.40", "5.50", "6.60"});
    list.setRow(1, 30, {{"Other", "9"}});
    requestSlots("15      ");
    testing::click(&w->Label6[1]);
    EXPECT_EQ(text(w->Label1[58]), "5");
    EXPECT_EQ(text(w->Label10[0]), "42.00");
    EXPECT_EQ(text(w->Label10[30]), "42.00");
    EXPECT_EQ(text(w->Label2[0]), "Navy S-2G");
    EXPECT_EQ(text(w->Label2[9]), "2.15");
    EXPECT_EQ(text(w->Label1[54]), "12.50");
    EXPECT_EQ(text(w->Label1[20]), "0.37");
    EXPECT_EQ(text(w->Label7[5]), "6.60");
    EXPECT_EQ(text(w->Label1[22]), "C-102");
    EXPECT_EQ(ui::backColour(&w->Label6[1]), ui::qb(11));
    EXPECT_TRUE(picture.empty());  // the picture waits for the next LIST
    // An empty slot changes nothing.
    testing::click(&w->Label6[4]);
    EXPECT_EQ(text(w->Label1[58]), "5");
    EXPECT_EQ(ui::backColour(&w->Label6[1]), ui::qb(11));
}

TEST_F(CandidateSheetsTest, OnPaperARowPastTheBottomStartsANewPageAtTheFirstRowsShift) {
    for (int r = 1; r <= 8; ++r) list.setRow(r, 40);
    w->SheetOptions = {0, 1, 0, 0, 1};  // one per row
    set(62, "300");
    set(79, "3500");
    requestSlots("12345678");
    testing::click(&w->Label1[82]);
    testing::click(&w->Command1[2]);
    const auto screen = colourNumbers(picture), onPaper = colourNumbers(paper);
    ASSERT_EQ(screen.size(), 8u);
    ASSERT_EQ(onPaper.size(), 8u);
    // A4 is 16838 twips: rows from 300 on at 3500 fit four (the fifth would end at 17800).
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(screen[i].y1, 500 + 3500.0 * i) << i;
        EXPECT_EQ(onPaper[i].y1, 500 + 3500.0 * (i % 4)) << i;
    }
    EXPECT_EQ(w->PaperShiftY, 0);
}

TEST_F(CandidateSheetsTest, EndWhileAPageIsDrawnWaitsForTheDrawing) {
    for (int r = 1; r <= 3; ++r) list.setRow(r, 40);
    requestSlots("123     ");
    int sheets = 0;
    bool loadedAfterEnd = false;
    std::string requestAfterEnd;
    bool refusedWhileDrawing = false;
    w->sheetDrawn = [&] {
        if (++sheets != 1) return;
        testing::click(&w->Command1[0]);
        loadedAfterEnd = w->isLoaded();
        requestAfterEnd = shared().ListRequest.chars(99, 2);
        testing::click(&w->Label11[3]);  // any other click is refused
        refusedWhileDrawing = ui::backColour(&w->Label11[3]) == ui::qb(13);
    };
    // The layout the test typed is saved first: END is refused over unsaved layout values.
    w->Text1[0].setText(QString::fromUtf8(SheetAccessCode));
    w->Text1_LostFocus(0);
    testing::click(&w->Command1[1]);
    ASSERT_FALSE(w->holdsUnfiledWork()) << w->workToFile().firstDifference(w->workOnFile());
    testing::click(&w->Label1[82]);
    testing::click(&w->Command1[2]);
    EXPECT_TRUE(loadedAfterEnd);
    EXPECT_EQ(requestAfterEnd, "AA");
    EXPECT_EQ(sheets, 3);  // the page was drawn whole
    EXPECT_TRUE(refusedWhileDrawing);
    EXPECT_NE(ui::backColour(&w->Label11[3]), ui::qb(13)) << "the refusal goes with the drawing";
    EXPECT_EQ(w->SheetOptions[4], 0);
    EXPECT_FALSE(w->isLoaded());
    std::string ended(100, ' ');
    ended[99] = 'c';
    EXPECT_EQ(shared().ListRequest.chars(1, 100), ended);
    // The printing finished before the window went.
    ASSERT_FALSE(w->lastPrintTarget.isEmpty());
    EXPECT_TRUE(std::filesystem::exists(w->lastPrintTarget.toStdString()));
}

}  // namespace
}  // namespace tinctor::library
