// The recipe sheet's drawing, read from the operations noted on the picture and the printer:
// defaults written back into the boxes, the fields and their lines, the graph's numbers, and
// LIST printing into a PDF when no printer is set up.
#include <QApplication>
#include <QRectF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/recipes/sample_evaluation.h"
#include "engine/state/working_state.h"
#include "library/recipe_sheet_window.h"
#include "library/registration.h"
#include "platform/host_path.h"
#include "tests/library/mi_list_standin.h"
#include "tests/library/recipe_sheet_fixture.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "tools/lib/data_install.h"
#include "ui/caption_loader.h"
#include "ui/palette.h"
#include "ui/printer.h"
#include "ui/windows.h"

namespace tinctor::library {
namespace {

using engine::shared;
using ui::DrawKind;

std::string text(const QWidget& w) { return ui::caption(&w).toStdString(); }

class RecipeSheetRenderingTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        testing::prepareRecipeSheetRun();
        shared().ListRequest.setChars(99, 2, "BB");
        ASSERT_TRUE(ui::showForm("LIST9"));
        w = recipeSheetWindow();
        w->noteActivated();
        w->pictureRecord = &picture;
        w->printerRecord = &paper;
        for (int k = 1; k <= 20; ++k) w->FieldFlags[static_cast<std::size_t>(k)] = 0;
        w->GraphOn = 0;
    }
    void TearDown() override {
        releaseRecipeSheetWindow();
        ui::windows().reset();
    }
    void set(int box, const char* value) { w->Text1[box].setText(QString::fromUtf8(value)); }
    // One sheet from the labels as they stand, on the screen and, for printOne, into a PDF.
    void drawOne() {
        w->Picture1->Cls();
        w->drawSheet();
    }
    void printOne() {
        w->lastPrintTarget = ui::printTarget("LIST9");
        ui::Printer paperDoc(w->lastPrintTarget);
        w->printer = &paperDoc;
        drawOne();
        w->printer = nullptr;
        paperDoc.EndDoc();
    }
    std::vector<ui::DrawOp> texts(const ui::DrawRecord& r) {
        std::vector<ui::DrawOp> out;
        for (const auto& op : r)
            if (op.kind == DrawKind::Text) out.push_back(op);
        return out;
    }
    LIST9* w = nullptr;
    ui::DrawRecord picture, paper;
};

TEST_F(RecipeSheetRenderingTest, IlluminantFieldListsTheCheckedOnesLineByLineAndWritesDefaultsBack) {
    w->FieldFlags[10] = 1;
    set(28, "9");   // size
    set(29, "1000");
    set(30, "2000");
    set(80, "5");   // line step below 10: 200
    set(81, "50");  // distance below 100: 800
    w->IlluminantFlags = {0, 1, 0, 0, 0, 0, 1};  // D65 and C
    w->Label7[0].setCaption(QStringLiteral("0.42"));
    w->Label7[5].setCaption(QStringLiteral("1.234567"));
    drawOne();
    EXPECT_EQ(text(w->Text1[80]), "200");
    EXPECT_EQ(text(w->Text1[81]), "800");
    auto t = texts(picture);
    ASSERT_EQ(t.size(), 5u);
    // The field's name heads the figures at (X, Y): they are ΔE*ab, not the CMC of the field
    // beside them.
    EXPECT_EQ(t[0].text, "ΔE*ab");
    EXPECT_EQ(t[0].x1, 1000);
    EXPECT_EQ(t[0].y1, 2000);
    t.erase(t.begin());
    // Names and values left-aligned in six characters, values 800 to the right, lines 200 apart.
    EXPECT_EQ(t[0].text, "D65   ");
    EXPECT_EQ(t[0].x1, 1000);
    EXPECT_EQ(t[0].y1, 2200);
    EXPECT_EQ(t[1].text, "0.42  ");
    EXPECT_EQ(t[1].x1, 1800);
    EXPECT_EQ(t[2].text, "C     ");
    EXPECT_EQ(t[2].y1, 2400);
    EXPECT_EQ(t[3].text, "1.2345");
    EXPECT_EQ(t[3].fontSize, 9);
    EXPECT_TRUE(paper.empty());  // drawings outside LIST stay on the screen
}

TEST_F(RecipeSheetRenderingTest, TheIlluminantFiguresStandUnderTheirNameInEveryLanguage) {
    w->FieldFlags[10] = w->FieldFlags[11] = 1;
    for (auto [box, value] : {std::pair{28, "9"}, {29, "3000"}, {30, "500"}, {31, "9"}, {32, "300"}, {33, "500"}})
        set(box, value);
    w->IlluminantFlags = {0, 1, 1, 1, 1, 1, 1};
    const char* headings[4] = {"", "ΔE*ab", "色差ΔE*ab", "色差ΔE*ab"};
    for (int16_t language = 1; language <= 3; ++language) {
        SCOPED_TRACE(language);
        ui::chooseLanguage(language);
        w->pvbvb();
        picture.clear();
        drawOne();
        const auto t = texts(picture);
        // The heading first at the field's place, then the six illuminants one line step below it.
        auto at = std::find_if(t.begin(), t.end(), [](const ui::DrawOp& op) { return op.x1 == 3000; });
        ASSERT_NE(at, t.end());
        EXPECT_EQ(at->text.toStdString(), headings[language]);
        EXPECT_EQ(at->y1, 500);
        ASSERT_LT(at + 1, t.end());
        EXPECT_EQ(at[1].text, "D65   ");
        EXPECT_EQ(at[1].y1, 700);
    }
    ui::chooseLanguage(1);
}

// The illuminant table's heading takes a line of its own only where the layout leaves it free:
// the table of D65, A and TL84 at (200, 2700) in 8 points, 200 twips a line, and the CMC figure
// at (200, y). At 3400 the moved table's TL84 line (3300, about 190 twips high) would meet it:
// the lines stand at 2700, 2900 and 3100 without the heading; at 4000 the heading stands at 2700.
TEST_F(RecipeSheetRenderingTest, TheIlluminantHeadingTakesALineOnlyWhereTheLayoutLeavesItFree) {
    w->FieldFlags[10] = w->FieldFlags[11] = 1;
    w->IlluminantFlags = {0, 1, 1, 1, 0, 0, 0};
    for (auto [box, value] : {std::pair{28, "8"}, {29, "200"}, {30, "2700"}, {31, "8"}, {32, "200"}, {80, "200"}})
        set(box, value);
    const struct {
        const char* cmcY;
        bool headed;
        double firstLine;
    } cases[] = {{"3400", false, 2700}, {"4000", true, 2900}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cmcY);
        set(33, c.cmcY);
        picture.clear();
        drawOne();
        const auto t = texts(picture);
        const bool headed = std::any_of(t.begin(), t.end(), [](const ui::DrawOp& op) { return op.text == "ΔE*ab"; });
        EXPECT_EQ(headed, c.headed);
        for (const auto& [name, line] : {std::pair{"D65   ", 0}, {"A     ", 1}, {"TL84  ", 2}}) {
            const QString heading = QString::fromUtf8(name);
            const auto at = std::find_if(t.begin(), t.end(), [&](const ui::DrawOp& op) { return op.text == heading; });
            ASSERT_NE(at, t.end()) << name;
            EXPECT_EQ(at->y1, c.firstLine + 200 * line) << name;
        }
        // No text of the sheet meets another.
        for (std::size_t i = 0; i < t.size(); ++i)
            for (std::size_t j = i + 1; j < t.size(); ++j) {
                w->Picture1->FontSize = t[i].fontSize;
                const QRectF a(t[i].x1, t[i].y1, w->Picture1->TextWidth(t[i].text.trimmed()), w->Picture1->TextHeight(t[i].text));
                w->Picture1->FontSize = t[j].fontSize;
                const QRectF b(t[j].x1, t[j].y1, w->Picture1->TextWidth(t[j].text.trimmed()), w->Picture1->TextHeight(t[j].text));
                EXPECT_FALSE(a.adjusted(1, 1, -1, -1).intersects(b)) << t[i].text.toStdString() << " / " << t[j].text.toStdString();
            }
    }
}

// The graph's right-hand figure ends inside the frame on the screen and on paper: a figure as
// wide as "12.34" at W / 200 points would pass the frame's right edge from the place W / 4.5 in
// from it, so it ends a point (20 twips) short of the edge; "0.00" keeps that place.
TEST_F(RecipeSheetRenderingTest, TheGraphsRightHandFigureEndsInsideTheFrame) {
    w->GraphOn = 1;
    for (auto [box, value] : {std::pair{63, "2500"}, {64, "2100"}, {65, "300"}, {66, "200"}}) set(box, value);
    for (const auto& [figure, at] : {std::pair{12.34f, -1.0}, {0.0f, 300 + 2500 - 2500 / 4.5}}) {
        SCOPED_TRACE(figure);
        engine::sampleEvaluation().QcResultVector[38] = figure;
        picture.clear();
        paper.clear();
        printOne();
        for (const ui::DrawRecord* record : {&picture, &paper}) {
            const auto t = texts(*record);
            ASSERT_EQ(t.size(), 2u);
            const ui::DrawOp& right = t[0];
            ui::Printer measure;
            measure.FontSize = right.fontSize;
            EXPECT_EQ(right.fontSize, 12.5);
            const double end = right.x1 + measure.TextWidth(right.text);
            EXPECT_LE(end, 300 + 2500 - 20 + 1e-9) << right.text.toStdString();
            if (at > 0) EXPECT_NEAR(right.x1, at, 1e-9);
            else EXPECT_LT(right.x1, 300 + 2500 - 2500 / 4.5);
        }
    }
}

TEST_F(RecipeSheetRenderingTest, NameAndValueFieldsSizesAndTheSheetShift) {
    w->FieldFlags[2] = w->FieldFlags[3] = w->FieldFlags[4] = w->FieldFlags[18] = 1;
    set(4, "0");  // size 0 prints at 9, the box keeps "0"
    set(5, "300");
    set(6, "400");
    set(7, "12");
    set(8, "300");
    set(9, "700");
    w->Label1[23].setCaption(QStringLiteral("Cotton Red"));
    set(10, "10");
    set(11, "0");  // X not above 0: field 4 left out
    set(12, "900");
    set(52, "11");
    set(53, "500");
    set(54, "1100");
    set(75, "TITLE A");
    set(61, "3500");  // sheet shift
    set(62, "100");
    drawOne();
    EXPECT_EQ(text(w->Text1[4]), "0");
    const auto t = texts(picture);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].text, "Colour no.  ");  // an empty value: the name and two spaces
    EXPECT_EQ(t[0].fontSize, 9);
    EXPECT_EQ(t[0].x1, 3800);
    EXPECT_EQ(t[0].y1, 500);
    EXPECT_EQ(t[1].text, "Product  Cotton Red");
    EXPECT_EQ(t[1].fontSize, 12);
    EXPECT_EQ(t[2].text, "TITLE A");
    EXPECT_EQ(t[2].x1, 4000);
    EXPECT_EQ(t[2].y1, 1200);
    for (const auto& op : t) EXPECT_EQ(op.colour, ui::qb(0));
}

TEST_F(RecipeSheetRenderingTest, DifferenceLinesStepDown) {
    w->FieldFlags[15] = 1;
    set(43, "8");
    set(44, "600");
    set(45, "800");
    set(80, "250");
    const char* values[5] = {"0.10", "-6.50", "1.00", "0.20", "-0.30"};
    for (int i = 0; i < 5; ++i) w->Label1[47 + i].setCaption(QString::fromUtf8(values[i]));
    drawOne();
    const auto t = texts(picture);
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[1].text, "DA: -6.50");
    EXPECT_EQ(t[4].text, "DH: -0.30");
    EXPECT_EQ(t[4].y1, 800 + 4 * 250);
}

TEST_F(RecipeSheetRenderingTest, EmptyGraphBoxesTakeTheirDefaultsAndTheCurveClosesAtTheCorner) {
    w->GraphOn = 1;
    auto& e = engine::sampleEvaluation();
    for (int i = 1; i <= 31; ++i) e.QcStandardKsNorm[i] = 100;
    set(61, "500");
    set(62, "250");
    drawOne();
    EXPECT_EQ(text(w->Text1[63]), "1600");
    EXPECT_EQ(text(w->Text1[64]), "1200");
    EXPECT_EQ(text(w->Text1[65]), "100");
    EXPECT_EQ(text(w->Text1[66]), "100");
    EXPECT_EQ(w->GraphX, 600);
    EXPECT_EQ(w->GraphY, 350);
    std::vector<ui::DrawOp> boxes, grid, curve;
    for (const auto& op : picture) {
        if (op.kind == DrawKind::Box) boxes.push_back(op);
        if (op.kind == DrawKind::Line && op.colour == QColor(150, 150, 150)) grid.push_back(op);
        if (op.kind == DrawKind::Line && op.colour == ui::qb(11)) curve.push_back(op);
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].colour, QColor(50, 50, 50));
    EXPECT_EQ(boxes[0].x1, 600);
    EXPECT_EQ(boxes[0].y2, 350 + 1200);
    EXPECT_EQ(grid.size(), 9u + 30u);
    ASSERT_EQ(curve.size(), 31u);  // 32 vertices
    // 100 on the fixed scale of 200: mid-height, y = 350 + 1200 - 600.
    EXPECT_DOUBLE_EQ(curve[0].y1, 950);
    EXPECT_NEAR(curve[29].x2, 600 + 30 * 1600 / 31.0, 1e-9);
    EXPECT_DOUBLE_EQ(curve[29].y2, 950);
    EXPECT_DOUBLE_EQ(curve[30].x2, 2200);  // closing vertex: the frame's bottom-right corner
    EXPECT_DOUBLE_EQ(curve[30].y2, 1550);
    EXPECT_EQ(curve[30].width, 2);
    EXPECT_EQ(curve[30].style, ui::DrawDash);
}

TEST_F(RecipeSheetRenderingTest, ListWithPrinterOutputPrintsTheSameSheetIntoAPdf) {
    w->GraphOn = 1;
    auto& e = engine::sampleEvaluation();
    for (int i = 1; i <= 31; ++i) e.QcStandardKsNorm[i] = 50;
    w->FieldFlags[1] = 1;
    set(2, "700");
    set(3, "2000");
    printOne();
    ASSERT_FALSE(w->lastPrintTarget.isEmpty());
    const std::filesystem::path pdf = w->lastPrintTarget.toStdString();
    EXPECT_EQ(pdf.parent_path(), root.path() / "d/zq18vrl/print");
    EXPECT_EQ(pdf.filename().string().substr(0, 6), "LIST9_");
    std::ifstream in(pdf, std::ios::binary);
    std::string head(4, ' ');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");
    // The paper got the same texts at the same places; its curve is black, 1 pixel, solid,
    // while the screen keeps light cyan on every segment.
    // (The field and the graph's two figures.)
    const auto onScreen = texts(picture), onPaper = texts(paper);
    ASSERT_EQ(onPaper.size(), 3u);
    ASSERT_EQ(onScreen.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(onPaper[i].text, onScreen[i].text);
        EXPECT_EQ(onPaper[i].x1, onScreen[i].x1);
        EXPECT_EQ(onPaper[i].y1, onScreen[i].y1);
    }
    EXPECT_EQ(onScreen[2].x1, 700);
    int paperCurve = 0, screenCurve = 0;
    for (const auto& op : paper)
        if (op.kind == DrawKind::Line && op.colour == ui::qb(0)) {
            ++paperCurve;
            EXPECT_EQ(op.width, 1);
            EXPECT_EQ(op.style, ui::DrawSolid);
        }
    for (const auto& op : picture)
        if (op.kind == DrawKind::Line && op.colour == ui::qb(11)) ++screenCurve;
    EXPECT_EQ(paperCurve, 31);
    EXPECT_EQ(screenCurve, 31);
    // Without a printer nothing more is printed.
    paper.clear();
    drawOne();
    EXPECT_TRUE(paper.empty());
}

}  // namespace
}  // namespace tinctor::library

namespace tinctor::library {
namespace {

// The circles of a record (centre dot, point, lightness mark), in drawing order.
std::vector<ui::DrawOp> circles(const ui::DrawRecord& r) {
    std::vector<ui::DrawOp> out;
    for (const auto& op : r)
        if (op.kind == DrawKind::Circle) out.push_back(op);
    return out;
}

TEST_F(RecipeSheetRenderingTest, DiagramWithEmptyBoxesLandsAt300AndTakesSide2500) {
    w->LabDiagramOn = 1;
    drawOne();
    EXPECT_EQ(text(w->Text1[83]), "300");
    EXPECT_EQ(text(w->Text1[84]), "300");
    EXPECT_EQ(text(w->Text1[82]), "2500");
    const auto c = circles(picture);
    ASSERT_EQ(c.size(), 3u);
    // Centre dot at (300 + 1250, 300 + 1250), radius 30; all differences 0: the point covers it.
    EXPECT_DOUBLE_EQ(c[0].x1, 1550);
    EXPECT_DOUBLE_EQ(c[0].y1, 1550);
    EXPECT_DOUBLE_EQ(c[0].x2, 30);
    EXPECT_DOUBLE_EQ(c[1].x1, 1550);
    EXPECT_NEAR(c[1].x2, 2500 / 60.0, 1e-9);  // 41.67
    // The lightness mark at 1.03 × 2500 + 190 = 2765 from the diagram's left edge.
    EXPECT_DOUBLE_EQ(c[2].x1, 300 + 2765);
    EXPECT_DOUBLE_EQ(c[2].y1, 1550);
    EXPECT_EQ(w->Picture1->ScaleLeft, 0);
    EXPECT_EQ(w->Picture1->ScaleTop, 0);
    // Black tick 6 lies 96 twips above the mark: 1250 - 6 × 192.31.
    bool tick6 = false;
    for (const auto& op : picture)
        if (op.kind == DrawKind::Line && op.colour == QColor(0, 0, 0) && op.x1 == 300 + 2575)
            tick6 = std::abs((1550 - op.y1) - 96.15) < 0.01;
    EXPECT_TRUE(tick6);
}

TEST_F(RecipeSheetRenderingTest, DiagramFollowsTheShiftAndPlacesTheDifferencesByUnit) {
    w->LabDiagramOn = 1;
    set(61, "3500");  // an empty X box with a shift of 3500: X = 3500
    set(84, "1000");
    set(82, "2600");  // u = 200 twips a unit
    w->Label1[47].setCaption(QStringLiteral("1.00"));
    w->Label1[48].setCaption(QStringLiteral("6.50"));
    w->Label1[49].setCaption(QStringLiteral("-6.50"));
    drawOne();
    EXPECT_EQ(text(w->Text1[83]), "");
    const auto c = circles(picture);
    ASSERT_EQ(c.size(), 3u);
    // Δa* 6.5, Δb* -6.5: the square's corner, 80 twips below the frame's bottom line; held where
    // its line from the centre (1300, 1300) meets that line: 1220 down and 1220 right.
    EXPECT_DOUBLE_EQ(c[1].x1, 3500 + 1300 + 1220);
    EXPECT_DOUBLE_EQ(c[1].y1, 1000 + 1300 + 1220);
    EXPECT_DOUBLE_EQ(c[2].y1, 1000 + 1300 - 200);   // ΔL* 1: one unit up
    EXPECT_DOUBLE_EQ(c[2].x1, 3500 + 1.03 * 2600 + 190);
    EXPECT_TRUE(paper.empty());
}

TEST_F(RecipeSheetRenderingTest, PrintedDiagramHasTheLightRedRimAndPaperLetters) {
    w->LabDiagramOn = 1;
    printOne();
    const auto onPaper = circles(paper), onScreen = circles(picture);
    ASSERT_EQ(onPaper.size(), 3u);
    EXPECT_EQ(onPaper[1].colour, ui::qb(12));
    EXPECT_EQ(onScreen[1].colour, ui::qb(0));
    double screenMinusL = 0, paperMinusL = 0;
    for (const auto& op : picture)
        if (op.kind == DrawKind::Text && op.text == "-L") screenMinusL = op.y1;
    for (const auto& op : paper)
        if (op.kind == DrawKind::Text && op.text == "-L") paperMinusL = op.y1;
    EXPECT_NEAR(screenMinusL, 300 + 2500 - 2500 / 70.0, 1e-9);
    EXPECT_NEAR(paperMinusL, 300 + 2500 + 2500 / 70.0, 1e-9);
}

}  // namespace
}  // namespace tinctor::library

namespace tinctor::library {
namespace {

using testing::MiListStandIn;

class CandidateSheetTest : public RecipeSheetRenderingTest {
protected:
    void SetUp() override {
        RecipeSheetRenderingTest::SetUp();
        // Slot 1 holds row 3, slot 2 row 8; "9" and "x" are empty slots.
        shared().ListRequest.clear();
        shared().ListRequest.setChars(1, 8, "38 9x   ");
        shared().ListRequest.setChars(99, 2, "AA");
        w->FieldFlags[2] = w->FieldFlags[13] = w->FieldFlags[3] = 1;
        set(4, "9");
        set(5, "200");
        set(6, "300");
        set(7, "9");
        set(8, "200");
        set(9, "600");
        set(37, "9");
        set(38, "200");
        set(39, "900");
    }
};

TEST_F(CandidateSheetTest, WithTheListClosedNothingIsDrawnAndThePictureStays) {
    w->Picture1->Line(0, 0, 100, 100, QColor(0, 0, 0));
    picture.clear();
    testing::click(&w->Command1[2]);
    EXPECT_TRUE(picture.empty());
    EXPECT_EQ(w->Picture1->image().pixelColor(3, 3), QColor(0, 0, 0));
}

TEST_F(CandidateSheetTest, EachFilledSlotDrawsItsRowsTextsSideBySide) {
    MiListStandIn list;
    ui::registerForm("MIVRL", [&list]() -> ui::Form* { return &list; });
    ASSERT_TRUE(ui::showForm("MIVRL"));
    // A sheet needs a standard and the row's predicted curve.
    for (int i = 0; i < 31; ++i) w->Label9[i].setCaption(QStringLiteral("50.00"));
    list.setRow(3, 40);
    list.setRow(8, 45);
    list.Text1[1].setText(QStringLiteral("Polo Navy"));
    list.Text1[4].setText(QStringLiteral("C-101"));
    list.Text1[5].setText(QStringLiteral("C-108"));
    list.Label12[2].setText(QStringLiteral("0.31"));
    list.Label12[7].setText(QStringLiteral("1.05"));
    set(78, "4000");  // step to the right
    testing::click(&w->Command1[2]);
    const auto t = texts(picture);
    ASSERT_EQ(t.size(), 6u);
    EXPECT_EQ(t[0].text, "Colour no.  C-101");
    EXPECT_EQ(t[1].text, "Product  Polo Navy");
    EXPECT_EQ(t[2].text, "MI  0.31");
    EXPECT_EQ(t[2].x1, 200);
    EXPECT_EQ(t[3].text, "Colour no.  C-108");
    EXPECT_EQ(t[5].text, "MI  1.05");
    EXPECT_EQ(t[5].x1, 4200);  // the second sheet of the row, one step to the right
    EXPECT_EQ(t[5].y1, 900);
    // The list's texts changed after the drawing reach the next drawing only.
    list.Label12[2].setText(QStringLiteral("9.99"));
    EXPECT_EQ(t[2].text, "MI  0.31");
    ui::windows().registry.erase("MIVRL");
}

}  // namespace
}  // namespace tinctor::library

#include "tests/support/weighting_table.h"

namespace tinctor::library {
namespace {

// Flat curves have a* = b* = 0 under every illuminant and L* = 116 (R/100)^(1/3) - 16:
// 50 % gives 76.0693, 40 % gives 69.4695, so ΔL* = ΔE*ab = -6.5998 / 6.60 everywhere.
TEST_F(RecipeSheetRenderingTest, SheetEvaluationOfFlatCurvesGivesTheHandWorkedDifferences) {
    if (!testing::installWeightingTable()) GTEST_SKIP() << "no CIE tables";
    colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
    for (int i = 0; i < 31; ++i) {
        w->Label9[i].setCaption(QStringLiteral("50.00"));
        w->Label10[i].setCaption(QStringLiteral("40.00"));
    }
    w->FieldFlags[16] = 1;
    set(46, "9");
    set(47, "100");
    set(48, "100");
    drawOne();
    EXPECT_EQ(text(w->Label1[44]), "76.07");
    EXPECT_EQ(text(w->Label1[45]), "0.00");
    EXPECT_EQ(text(w->Label1[47]), "-6.60");
    EXPECT_EQ(text(w->Label1[48]), "0.00");
    for (int n = 0; n < 6; ++n) EXPECT_EQ(text(w->Label7[n]), "6.60") << n;
    EXPECT_EQ(text(w->Label1[70]), "D65");
    const auto t = texts(picture);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, "Illuminant  D65");
}

TEST_F(RecipeSheetRenderingTest, SheetEvaluationWithoutASampleChangesNoLabel) {
    for (int i = 0; i < 31; ++i) {
        w->Label9[i].setCaption(QStringLiteral("50.00"));
        w->Label10[i].setCaption(QStringLiteral("-"));
    }
    w->Label1[47].setCaption(QStringLiteral("keep"));
    w->DE666B();
    EXPECT_EQ(text(w->Label1[47]), "keep");
}

}  // namespace
}  // namespace tinctor::library

#include <QFile>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cctype>

namespace tinctor::library {
namespace {

// The layout of a whole sheet: fields, illuminant table, graph, diagram and a recipe table
// whose second row is a dye name in Chinese characters.
void layOutWholeSheet(LIST9* w) {
    auto set = [w](int box, const std::string& value) { w->Text1[box].setText(QString::fromStdString(value)); };
    w->GraphOn = w->LabDiagramOn = 1;
    for (int k : {1, 2, 3, 10, 11, 12, 14, 15, 16, 17, 18}) w->FieldFlags[static_cast<std::size_t>(k)] = 1;
    w->IlluminantFlags = {0, 1, 1, 1, 0, 0, 1};
    const int places[][3] = {{1, 200, 1500}, {2, 200, 1700}, {3, 200, 1900}, {10, 2700, 1500}, {11, 200, 2300},
                             {12, 200, 2500}, {14, 200, 2900}, {15, 1200, 2900}, {16, 200, 4000}, {17, 200, 4200},
                             {18, 200, 300}};
    for (const auto& p : places) {
        set(3 * p[0] - 2, "9");
        set(3 * p[0] - 1, std::to_string(p[1]));
        set(3 * p[0], std::to_string(p[2]));
    }
    set(75, "RECIPE SHEET");
    set(65, "4200");
    set(66, "300");
    set(83, "4200");
    set(84, "1800");
    set(67, "9");  // recipe table: size, X, Y, pitch
    set(68, "200");
    set(69, "4600");
    set(70, "250");
    w->Label1[22].setCaption(QStringLiteral("C-101"));
    w->Label1[23].setCaption(QStringLiteral("Polo Navy"));
    w->Label2[0].setCaption(QStringLiteral("Navy S-2G"));
    w->Label2[9].setCaption(QStringLiteral("2.15"));
    w->Label2[1].setCaption(QString::fromUtf8("活性艷紅染料三號"));
    w->Label2[10].setCaption(QStringLiteral("0.5"));
    w->Label2[19].setCaption(QStringLiteral("0.75"));
}

// The texts of the diagram's axes and lightness strip (placed by the diagram's own tests).
bool diagramLetter(const ui::DrawOp& op) {
    static const QStringList letters = {"+b", "-b", "-a", "+a", "+L", "-L"};
    return letters.contains(op.text) && op.x1 >= 4200 && op.y1 >= 1500 && op.y1 <= 1800 + 2600;
}

// A whole sheet on the screen, flat curves of 50 % and 40 % (L* 76.07, ΔL* = ΔE*ab = -6.60
// under every illuminant, a* = b* = 0; CMC(2:1) = 6.5998 / (2 × 1.33053) = 2.48; strength
// K/S(0.4) / K/S(0.5) = 0.45 / 0.25 = 180 %): every text at its place (kept as a picture).
TEST_F(RecipeSheetRenderingTest, AWholeSheetOnTheScreen) {
    if (!testing::installWeightingTable()) GTEST_SKIP() << "no CIE tables";
    colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
    for (int i = 0; i < 31; ++i) {
        w->Label9[i].setCaption(QStringLiteral("50.00"));
        w->Label10[i].setCaption(QStringLiteral("40.00"));
    }
    layOutWholeSheet(w);
    drawOne();
    const std::string date = text(w->Label1[21]);
    ASSERT_EQ(date.size(), 17u);  // yyyy:mm:dd  hh:mm
    auto name = [&](int k) { return text(w->Label3[k - 1]) + "  "; };
    struct Expected {
        std::string text;
        double x, y;
    };
    const Expected expected[] = {
        {"RECIPE SHEET", 200, 300},
        {name(1) + date, 200, 1500},
        {name(2) + "C-101", 200, 1700},
        {name(3) + "Polo Navy", 200, 1900},
        {"ΔE*ab", 2700, 1500},
        {"D65   ", 2700, 1700}, {"6.60  ", 3500, 1700},
        {"A     ", 2700, 1900}, {"6.60  ", 3500, 1900},
        {"TL84  ", 2700, 2100}, {"6.60  ", 3500, 2100},
        {"C     ", 2700, 2300}, {"6.60  ", 3500, 2300},
        {name(11) + "2.48", 200, 2300},
        {name(12) + "180.0", 200, 2500},
        {"L: 76.07", 200, 2900}, {"A: 0.00", 200, 3100}, {"B: 0.00", 200, 3300},
        {"DL: -6.60", 1200, 2900}, {"DA: 0.00", 1200, 3100}, {"DB: 0.00", 1200, 3300},
        {"DC: 0.00", 1200, 3500}, {"DH: 0.00", 1200, 3700},
        {name(16) + "D65", 200, 4000},
        {"Navy S-2G", 200, 4600},
        {"活性艷紅染料三號", 200, 4850},
        // The graph's two figures (one shape: both 0): W 1600 at (4200, 300).
        {"0.00", 4200 + 1600 - 1600 / 4.5, 300 + 1600 / 36.0},
        {"0.00", 4200 + 1600 / 36.0, 300 + 1600 / 36.0},
    };
    std::vector<ui::DrawOp> rest;
    for (const auto& op : texts(picture))
        if (!diagramLetter(op)) rest.push_back(op);
    for (const Expected& e : expected) {
        const auto found = std::find_if(rest.begin(), rest.end(), [&](const ui::DrawOp& op) {
            return op.text.toStdString() == e.text && std::abs(op.x1 - e.x) < 1e-6 && std::abs(op.y1 - e.y) < 1e-6;
        });
        EXPECT_NE(found, rest.end()) << "\"" << e.text << "\" at " << e.x << ", " << e.y;
        if (found != rest.end()) rest.erase(found);
    }
    // Left: the three amounts and field 17 (the standard's screen colour after its name).
    ASSERT_EQ(rest.size(), 4u);
    EXPECT_EQ(rest[3].text.toStdString().rfind(name(17), 0), 0u);
    EXPECT_EQ(rest[3].x1, 200);
    EXPECT_EQ(rest[3].y1, 4200);
    // The amounts stand in one column right of the widest name, whatever its characters; the
    // second amount one column further.
    const ui::DrawOp &first1 = rest[0], &first2 = rest[1], &second2 = rest[2];
    EXPECT_EQ(first1.text, QStringLiteral("2.15"));
    EXPECT_EQ(first2.text, QStringLiteral("0.5"));
    EXPECT_EQ(second2.text, QStringLiteral("0.75"));
    EXPECT_EQ(first1.y1, 4600);
    EXPECT_EQ(first2.y1, 4850);
    EXPECT_EQ(second2.y1, 4850);
    EXPECT_EQ(first1.x1, first2.x1);
    w->Picture1->FontSize = 9;
    EXPECT_GT(first1.x1, 200 + w->Picture1->TextWidth(QString::fromUtf8("活性艷紅染料三號")));
    EXPECT_GT(second2.x1, first1.x1 + w->Picture1->TextWidth(QStringLiteral("2.15")));
    for (const auto& op : texts(picture)) EXPECT_EQ(op.colour, ui::qb(0)) << op.text.toStdString();
    // The graph's frame and the diagram's centre.
    int frames = 0, centres = 0;
    for (const auto& op : picture) {
        frames += op.kind == DrawKind::Box && op.x1 == 4200 && op.y1 == 300 && op.x2 == 5800 && op.y2 == 1500;
        centres += op.kind == DrawKind::Circle && op.x1 == 4200 + 1250 && op.y1 == 1800 + 1250;
    }
    EXPECT_EQ(frames, 1);
    EXPECT_GE(centres, 1);
    if (const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR"))
        w->grab().save(QString::fromStdString(std::string(keep) + "/recipe_sheet_drawn.png"));
}

// The output of a poppler tool, empty when it is missing or failed.
QByteArray poppler(const QString& tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) return {};
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return p.readAllStandardOutput();
}

// A grey page image (PGM) of pdftoppm.
struct GreyPage {
    int width = 0, height = 0;
    QByteArray pixels;
    int at(int x, int y) const { return static_cast<unsigned char>(pixels[y * width + x]); }
};

GreyPage readPgm(const QByteArray& bytes) {
    GreyPage page;
    QList<QByteArray> head;
    int at = 0;
    while (head.size() < 4 && at < bytes.size()) {  // "P5", width, height, maximum
        while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
        const int from = at;
        while (at < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
        head.push_back(bytes.mid(from, at - from));
    }
    if (head.size() < 4 || head[0] != "P5") return page;
    page.width = head[1].toInt();
    page.height = head[2].toInt();
    page.pixels = bytes.mid(at + 1);
    if (page.pixels.size() < page.width * page.height) page = {};
    return page;
}

// The share of the pixel columns from x1 to x2 at which a dark pixel lies within two pixels
// of row y, and the number of gaps (runs of columns without one).
struct RowProbe {
    double dark = 0;
    int gaps = 0;
};
RowProbe probeRow(const GreyPage& page, int x1, int x2, int y) {
    RowProbe probe;
    int darkColumns = 0;
    bool inGap = false;
    for (int x = x1; x <= x2; ++x) {
        bool dark = false;
        for (int dy = -2; dy <= 2; ++dy) dark = dark || page.at(x, y + dy) < 110;
        darkColumns += dark;
        if (!dark && !inGap) ++probe.gaps;
        inGap = !dark;
    }
    probe.dark = static_cast<double>(darkColumns) / (x2 - x1 + 1);
    return probe;
}

// The printed sheet, drawn by poppler: the standard's curve is a solid line, the sample's a
// dashed one (paper may be black and white); no text lies over another, and the amounts of
// the recipe table stand one under another.
TEST_F(RecipeSheetRenderingTest, APrintedSheetTellsTheCurvesApartAndNoTextCoversAnother) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils missing (scripts/setup installs it)";
    if (!testing::installWeightingTable()) GTEST_SKIP() << "no CIE tables";
    colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
    // The standard a step: 20 % to 540 nm, 60 % above; K/S 1.6 and 0.1333, normalised to a sum
    // of 1600 over 31 points: 97.96 and 8.16. The sample flat at 40 %: 1600 / 31 = 51.61.
    for (int i = 0; i < 31; ++i) {
        w->Label9[i].setCaption(i < 15 ? QStringLiteral("20.00") : QStringLiteral("60.00"));
        w->Label10[i].setCaption(QStringLiteral("40.00"));
    }
    layOutWholeSheet(w);
    printOne();
    const QString pdf = w->lastPrintTarget;
    ASSERT_TRUE(std::filesystem::exists(pdf.toStdString()));

    // 144 dots an inch: a pixel is 10 twips. The graph: 1600 x 1200 at (4200, 300).
    const GreyPage page = readPgm(poppler(QStringLiteral("pdftoppm"),
                                          {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-gray"),
                                           QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                           QStringLiteral("1"), pdf}));
    ASSERT_GT(page.width, 0);
    auto rowOf = [](double value) { return static_cast<int>(std::lround((300 + 1200 - 1200 * value / 200) / 10)); };
    const double ks20 = 0.8 * 0.8 / 0.4, ks60 = 0.4 * 0.4 / 1.2, scale = 1600 / (15 * ks20 + 16 * ks60);
    // The standard's first 15 points (400-540 nm), clear of the step and the frame.
    const RowProbe standard = probeRow(page, 4200 / 10 + 5, (4200 + 13 * 1600 / 31) / 10, rowOf(ks20 * scale));
    EXPECT_GT(standard.dark, 0.97);
    EXPECT_EQ(standard.gaps, 0);
    // The sample at 51.61 across the graph (it crosses the standard's step once).
    const RowProbe sample = probeRow(page, 4200 / 10 + 5, (4200 + 29 * 1600 / 31) / 10, rowOf(1600 / 31.0));
    EXPECT_GT(sample.dark, 0.4);
    EXPECT_LT(sample.dark, 0.8);
    EXPECT_GE(sample.gaps, 8);
    if (const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR")) {
        const QByteArray png = poppler(QStringLiteral("pdftoppm"),
                                       {QStringLiteral("-r"), QStringLiteral("110"), QStringLiteral("-png"),
                                        QStringLiteral("-singlefile"), pdf});
        QFile out(QString::fromStdString(std::string(keep) + "/recipe_sheet_printed.png"));
        if (out.open(QIODevice::WriteOnly)) out.write(png);
    }

    // The words poppler finds on the page, in points: none over another.
    const QString boxes = QString::fromUtf8(poppler(
        QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<std::pair<QRectF, QString>> words;
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const auto m = it.next();
        const QRectF r(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                       QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        words.push_back({r.adjusted(0.3, 0.3, -0.3, -0.3), m.captured(5)});
    }
    ASSERT_GT(words.size(), 30u);
    for (std::size_t a = 0; a < words.size(); ++a)
        for (std::size_t b = a + 1; b < words.size(); ++b)
            EXPECT_FALSE(words[a].first.intersects(words[b].first))
                << words[a].second.toStdString() << " over " << words[b].second.toStdString();
    // The two first amounts begin at one x (points: 20 twips each).
    double first = -1, second = -1;
    for (const auto& [r, t] : words) {
        if (t == QStringLiteral("2.15")) first = r.left();
        if (t == QStringLiteral("0.5")) second = r.left();
    }
    ASSERT_GT(first, 0);
    EXPECT_NEAR(first, second, 0.5);
}

}  // namespace
}  // namespace tinctor::library
