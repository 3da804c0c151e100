// The shared drawings on a picture's image: the curve plot, the hue circle and its marker,
// and the printer that runs the same operations onto paper.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/state/working_state.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "ui/curve_plot.h"
#include "ui/hue_circle.h"
#include "ui/picture_box.h"
#include "ui/printer.h"

namespace tinctor::ui {
namespace {

colour::Curve flat(float value) {
    colour::Curve c;
    for (int i = 1; i <= 31; ++i) c[i] = value;
    return c;
}

// Rows of column x whose pixel has the colour.
std::vector<int> rowsOf(const QImage& image, int x, QRgb colour) {
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        if ((image.pixel(x, y) & 0xffffff) == (colour & 0xffffff)) rows.push_back(y);
    return rows;
}

int countIn(const QImage& image, QRect area, QRgb colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.valid(x, y) && (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff)) ++n;
    return n;
}

class CurvePlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::qtApp();
        engine::shared().reset();
        engine::shared().PlotScale = 200;
        picture.setSizeTwips(6615, 4695);  // the main window's curve graph: 441 x 313 pixels
        picture.setBackColor(Qt::black);
    }
    testing::QtAppFirst qt;
    PictureBox picture;
};

TEST_F(CurvePlotTest, FlatHundredAtScaleTwoHundredLiesAtMidHeight) {
    ZQ03C(picture, PlotGridAndCurve, flat(100), 11, DrawSolid);
    const QImage& image = picture.image();
    ASSERT_EQ(image.size(), QSize(441, 313));
    for (int x : {5, 100, 220, 430}) {
        std::vector<int> rows = rowsOf(image, x, qRgb(0, 255, 255));
        ASSERT_FALSE(rows.empty()) << "column " << x;
        double middle = (rows.front() + rows.back()) / 2.0;
        EXPECT_NEAR(middle, 313 / 2.0, 1.5) << "column " << x;
        EXPECT_LE(rows.size(), 4u);  // a 3-pixel pen
    }
}

TEST_F(CurvePlotTest, GridIsFilledFramedAndRuledInItsGreys) {
    ZQ03C(picture, PlotGrid, flat(50), 11, DrawSolid);
    const QImage& image = picture.image();
    EXPECT_EQ(image.pixel(7, 7) & 0xffffff, 0x646464u);  // between the rules: RGB(100,100,100)
    // First vertical rule at W / 30 = 220.5 twips, about pixel 14.7; dotted in RGB(70,70,70).
    int rule = std::max(rowsOf(image, 14, 0x464646).size(), rowsOf(image, 15, 0x464646).size());
    EXPECT_GT(rule, 313 / 4);
    EXPECT_LT(rule, 313);                         // dotted, not solid
    EXPECT_TRUE(rowsOf(image, 7, 0x464646).empty());  // nothing between the rules
    // First horizontal rule at H / 10 = 469.5 twips, about row 31.
    int across = countIn(image, QRect(0, 31, 441, 1), 0x464646) + countIn(image, QRect(0, 30, 441, 1), 0x464646);
    EXPECT_GT(across, 441 / 4);
    // The grid alone draws no curve.
    EXPECT_EQ(countIn(image, image.rect(), qRgb(0, 255, 255)), 0);
}

TEST_F(CurvePlotTest, AbsentCurveDrawsNotEvenTheGrid) {
    colour::Curve c = flat(100);
    c[3] = 0;
    ZQ03C(picture, PlotGrid, c, 11, DrawSolid);
    EXPECT_EQ(countIn(picture.image(), picture.image().rect(), qRgb(0, 0, 0)), 441 * 313);
}

TEST_F(CurvePlotTest, ScaleZeroBecomesOneHundredFiftyAndStays) {
    engine::shared().PlotScale = 0;
    ZQ03C(picture, PlotCurve, flat(150), 12, DrawDot);
    EXPECT_EQ(engine::shared().PlotScale, 150.0f);
    std::vector<int> rows = rowsOf(picture.image(), 100, qRgb(255, 0, 0));
    ASSERT_FALSE(rows.empty());
    EXPECT_LE(rows.back(), 1);  // at the top edge
}

TEST_F(CurvePlotTest, ValuesAboveTheScaleRunOffTheTopWithoutHarm) {
    colour::Curve c = flat(100);
    c[10] = 1e30f;
    c[11] = std::nanf("");
    ZQ03C(picture, PlotCurve, c, 11, DrawSolid);
    EXPECT_FALSE(rowsOf(picture.image(), 5, qRgb(0, 255, 255)).empty());
}

// Vertical rules of the grid: clusters of columns holding the rule grey over a quarter of
// the height or more.
int verticalRules(const QImage& image) {
    int rules = 0;
    bool inRule = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool rule = static_cast<int>(rowsOf(image, x, 0x464646).size()) > image.height() / 4;
        if (rule && !inRule) ++rules;
        inRule = rule;
    }
    return rules;
}

class EditorPlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::qtApp();
        engine::shared().reset();
        picture.setSizeTwips(9375, 8055);  // the dye database editor's graph: 625 x 537 pixels
        picture.setBackColor(Qt::black);
    }
    testing::QtAppFirst qt;
    PictureBox picture;
};

TEST_F(EditorPlotTest, GridOfACurveWithNoPointsHasFourteenVerticalRules) {
    ZQ03C(picture, PlotGrid, colour::Curve{}, 0, DrawSolid, DyeEditorCurvePlot);
    EXPECT_EQ(verticalRules(picture.image()), 14);
    EXPECT_EQ(picture.image().pixel(5, 5) & 0xffffff, 0x646464u);
    picture.Cls();
    ZQ03C(picture, PlotGrid, flat(50), 0, DrawSolid, DyeEditorCurvePlot);
    EXPECT_EQ(verticalRules(picture.image()), 29);
    // The landed look draws no grid for an absent curve and 29 rules for a full one.
    picture.Cls();
    ZQ03C(picture, PlotGrid, colour::Curve{}, 0, DrawSolid);
    EXPECT_EQ(verticalRules(picture.image()), 0);
    ZQ03C(picture, PlotGrid, flat(50), 0, DrawSolid);
    EXPECT_EQ(verticalRules(picture.image()), 29);
}

TEST_F(EditorPlotTest, ACurveWithAZeroPointIsDrawnThroughItsOddPoints) {
    // Odd points at 50, even points at 100, point 2 missing: through the odd 16 points the
    // curve is flat at 50 of 150, two thirds down; through all 31 it would zigzag up to 100.
    colour::Curve c;
    for (int i = 1; i <= 31; ++i) c[i] = i % 2 ? 50.0f : 100.0f;
    c[2] = 0;
    engine::shared().PlotScale = 150;
    ZQ03C(picture, PlotCurve, c, 11, DrawSolid, DyeEditorCurvePlot);
    const QImage& image = picture.image();
    const double expected = 537 - 537 * 50.0 / 150;
    for (int x : {3, 20, 100, 311, 500, 620}) {
        std::vector<int> rows = rowsOf(image, x, qRgb(0, 255, 255));
        ASSERT_FALSE(rows.empty()) << "column " << x;
        EXPECT_NEAR((rows.front() + rows.back()) / 2.0, expected, 1.5) << "column " << x;
        EXPECT_LE(rows.size(), 3u) << "a 2-pixel pen, column " << x;
    }
    // A dashed curve is 1 pixel wide.
    picture.Cls();
    ZQ03C(picture, PlotCurve, flat(75), 12, DrawDash, DyeEditorCurvePlot);
    int widest = 0;
    for (int x = 10; x < 600; x += 7) widest = std::max<int>(widest, rowsOf(picture.image(), x, qRgb(255, 0, 0)).size());
    EXPECT_LE(widest, 2);
    EXPECT_GE(widest, 1);
}

TEST_F(EditorPlotTest, NothingIsDrawnWhenTheThirdDrawnPointIsZero) {
    colour::Curve c = flat(60);
    c[2] = 0;
    c[5] = 0;  // the third of the odd points
    ZQ03C(picture, PlotCurve, c, 11, DrawSolid, DyeEditorCurvePlot);
    EXPECT_EQ(countIn(picture.image(), picture.image().rect(), qRgb(0, 255, 255)), 0);
}

// The empty grid is drawn once for a picture's size, place and looks and copied after: a
// graph drawn over a picture that showed something else has the pixels and the drawing
// settings of one drawn afresh, for each look, picture size, scale origin, place on the
// picture, column count and full scale, in the order a window changes them; a copy is not
// changed by the curves drawn over it. A grid on part of a picture leaves the rest as it was.
TEST_F(CurvePlotTest, ACopiedGridEqualsOneDrawnAfresh) {
    struct Drawn {
        QImage image;
        double x = 0, y = 0;
        int drawStyle = 0, drawWidth = 0, fillStyle = 0;
    };
    struct Case {
        const char* name;
        int width, height;
        double left, top;
        const CurvePlotVariant* variant;
        bool sparse, partArea;
        float scale;
    };
    const Case cases[] = {
        {"main window", 6615, 4695, 0, 0, &StandardCurvePlot, false, false, 200},
        {"full scale 150", 6615, 4695, 0, 0, &StandardCurvePlot, false, false, 150},
        {"another size", 6000, 4200, 0, 0, &StandardCurvePlot, false, false, 150},
        {"editor, sparse", 9375, 8055, 0, 0, &DyeEditorCurvePlot, true, false, 150},
        {"editor, full", 9375, 8055, 0, 0, &DyeEditorCurvePlot, false, false, 150},
        {"correction window", 9375, 8055, 0, 0, &CorrectionCurvePlot, false, false, 150},
        {"moved origin", 6615, 4695, -300, 150, &StandardCurvePlot, false, false, 150},
        {"part of the picture", 6615, 4695, 0, 0, &StandardCurvePlot, false, true, 150},
        {"sheet, framed only", 6615, 4695, 0, 0, &SheetCurvePlot, false, false, 150},
        {"main window again", 6615, 4695, 0, 0, &StandardCurvePlot, false, false, 200},
    };
    colour::Curve sparse = flat(70);
    sparse[2] = 0;
    const QRectF part(600, 450, 3000, 2400);
    auto drawn = [&](bool kept, const Case& c) {
        curveGridCacheEnabled() = kept;
        engine::shared().PlotScale = c.scale;
        PictureBox p;
        p.setSizeTwips(c.width, c.height);
        p.setBackColor(Qt::white);
        p.Line(0, 0, c.width, c.height, Qt::red);  // something the grid must cover
        p.ScaleLeft = c.left;
        p.ScaleTop = c.top;
        p.DrawStyle = DrawDash;
        const colour::Curve& curve = c.sparse ? sparse : flat(90);
        ZQ03C(p, PlotGridAndCurve, curve, 11, DrawSolid, *c.variant, c.partArea ? &part : nullptr);
        ZQ03C(p, PlotCurve, flat(40), 12, DrawDot, *c.variant, c.partArea ? &part : nullptr);
        Drawn d{p.image(), p.CurrentX, p.CurrentY, p.DrawStyle, p.DrawWidth, p.FillStyle};
        // The grid alone, as a window that draws its curves later shows it.
        p.Cls();
        ZQ03C(p, PlotGrid, curve, 11, DrawSolid, *c.variant, c.partArea ? &part : nullptr);
        EXPECT_EQ(p.DrawStyle, c.variant->groundFilled ? DrawDot : DrawSolid) << c.name;
        d.image = d.image.copy();
        curveGridCacheEnabled() = true;
        return std::pair(d, p.image().copy());
    };
    for (const Case& c : cases) {
        const auto fresh = drawn(false, c);
        for (int round = 0; round < 2; ++round) {  // the first draws and keeps, the second copies
            const auto kept = drawn(true, c);
            EXPECT_EQ(kept.first.image, fresh.first.image) << c.name << " round " << round;
            EXPECT_EQ(kept.second, fresh.second) << c.name << " round " << round;
            EXPECT_EQ(kept.first.x, fresh.first.x) << c.name;
            EXPECT_EQ(kept.first.y, fresh.first.y) << c.name;
            EXPECT_EQ(kept.first.drawStyle, fresh.first.drawStyle) << c.name;
            EXPECT_EQ(kept.first.drawWidth, fresh.first.drawWidth) << c.name;
            EXPECT_EQ(kept.first.fillStyle, fresh.first.fillStyle) << c.name;
        }
    }
    // The red line drawn before stays beside a grid on part of the picture, and is covered by
    // a grid on the whole picture.
    const auto partial = drawn(true, cases[7]);
    EXPECT_EQ(partial.first.image.pixel(0, 0) & 0xffffff, 0xff0000u);
    const auto whole = drawn(true, cases[0]);
    EXPECT_EQ(whole.first.image.pixel(0, 0) & 0xffffff, CurveGridBack & 0xffffff);
    // A picture that records its operations gets the grid drawn, not copied.
    DrawRecord record;
    picture.record = &record;
    ZQ03C(picture, PlotGrid, flat(50), 11, DrawSolid);
    picture.record = nullptr;
    EXPECT_EQ(record.size(), 2u + 9u + 29u);
}

class HueCircleTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::qtApp();
        picture.setSizeTwips(6615, 6615);
    }
    // Pixel of a point given in twips.
    static QPoint at(double x, double y) { return {int(std::floor(x / 15)), int(std::floor(y / 15))}; }
    testing::QtAppFirst qt;
    PictureBox picture;
    CircleGeometry geometry;
};

TEST_F(HueCircleTest, CircleGeometryAndTheLetterDiscs) {
    PPCCA(picture, 6600, geometry);
    EXPECT_EQ(geometry[0], 3250.0f);
    EXPECT_EQ(geometry[1], 2925.0f);
    const QImage& image = picture.image();
    EXPECT_EQ(image.size(), QSize(440, 440));
    EXPECT_EQ(image.pixel(2, 2) & 0xffffff, 0x3c3c3cu);  // back RGB(60,60,60)
    // "Y" at hue 0, 105 % of R straight above the centre: (3250, 3250 - 3071.25).
    QPoint y = at(3250, 3250 - 1.05 * 2925);
    EXPECT_GT(countIn(image, QRect(y - QPoint(10, 10), QSize(21, 21)), qRgb(250, 250, 0)), 120);
    // "B" at hue 240: x = c - L sin 60, y = c + L cos 60; fill and a different outline.
    QPoint b = at(3250 - 1.05 * 2925 * std::sqrt(3.0) / 2, 3250 + 1.05 * 2925 / 2);
    QRect around(b - QPoint(11, 11), QSize(23, 23));
    EXPECT_GT(countIn(image, around, qRgb(30, 160, 250)), 100);
    EXPECT_GT(countIn(image, around, qRgb(0, 50, 250)), 20);
    // No yellow where "B" stands, no blue where "Y" stands.
    EXPECT_EQ(countIn(image, around, qRgb(250, 250, 0)), 0);
    // The rim circle at 0.98 R in black, to the right of the centre.
    QPoint rim = at(3250 + 0.98 * 2925, 3250);
    EXPECT_GT(countIn(image, QRect(rim - QPoint(1, 1), QSize(3, 3)), qRgb(0, 0, 0)), 0);
}

TEST_F(HueCircleTest, SpokeModeDrawsHalfARadiusToThreeOclockAndClearsChroma) {
    PPCCA(picture, 6600, geometry);
    float C = 40;
    PPCCB(picture, 6600, geometry, MarkerSpoke, 50, C, 90, 15);
    EXPECT_EQ(C, 0.0f);
    const QImage& image = picture.image();
    QPoint centre = at(3250, 3250);
    QPoint quarter = at(3250 + 0.25 * 2925, 3250), beyond = at(3250 + 0.75 * 2925, 3250);
    EXPECT_GT(countIn(image, QRect(quarter - QPoint(0, 1), QSize(1, 3)), qRgb(255, 255, 255)), 0);
    EXPECT_EQ(countIn(image, QRect(beyond - QPoint(0, 1), QSize(1, 3)), qRgb(255, 255, 255)), 0);
    // No ring: nothing white above the centre.
    QPoint above = at(3250, 3250 - 0.4 * 2925);
    EXPECT_EQ(countIn(image, QRect(above - QPoint(2, 2), QSize(5, 5)), qRgb(255, 255, 255)), 0);
    EXPECT_GT(countIn(image, QRect(centre - QPoint(1, 1), QSize(3, 3)), qRgb(255, 255, 255)), 0);
}

TEST_F(HueCircleTest, HueZeroChromaHundredGivesSpokeUpAndRingOfTheRadius) {
    float C = 100;
    PPCCB(picture, 6600, geometry, MarkerRedraw, 0, C, 0, 12);
    const QImage& image = picture.image();
    QPoint up = at(3250, 3250 - 0.5 * 2925), right = at(3250 + 2925, 3250), down = at(3250, 3250 + 2925);
    EXPECT_GT(countIn(image, QRect(up - QPoint(1, 0), QSize(3, 1)), qRgb(255, 0, 0)), 0);
    EXPECT_GT(countIn(image, QRect(right - QPoint(1, 1), QSize(3, 3)), qRgb(255, 0, 0)), 0);
    EXPECT_GT(countIn(image, QRect(down - QPoint(1, 1), QSize(3, 3)), qRgb(255, 0, 0)), 0);
    // The spoke runs up only: nothing red halfway down.
    QPoint halfDown = at(3250, 3250 + 0.5 * 2925);
    EXPECT_EQ(countIn(image, QRect(halfDown - QPoint(1, 1), QSize(3, 3)), qRgb(255, 0, 0)), 0);
}

// The empty circle is drawn once per size and copied after: a marked circle, drawn over a
// picture that showed something else, has the pixels, geometry and drawing settings of one
// drawn afresh, for each size, with and without the centre disc, and its copy is not changed
// by the marks drawn on the picture after it.
TEST_F(HueCircleTest, ACopiedCircleEqualsOneDrawnAfresh) {
    struct Drawn {
        QImage image;
        float c = 0, R = 0;
        QColor fill;
        double x = 0, y = 0;
        int fillStyle = 0;
    };
    auto drawn = [&](bool kept, int side, bool disc) {
        hueCircleCacheEnabled() = kept;
        PictureBox p;
        p.setSizeTwips(3000, 2000);
        p.setBackColor(Qt::white);
        p.Line(0, 0, 3000, 2000, Qt::red);  // something the circle must cover
        CircleGeometry g;
        float C = 60;
        PPCCB(p, side, g, MarkerRedraw, 0, C, 200, 12, disc);
        Drawn d{p.image(), g[0], g[1], p.FillColor, p.CurrentX, p.CurrentY, p.FillStyle};
        hueCircleCacheEnabled() = true;
        return d;
    };
    for (const int side : {6600, 4200})
        for (const bool disc : {false, true}) {
            const Drawn fresh = drawn(false, side, disc);
            for (int round = 0; round < 2; ++round) {  // the first draws and keeps, the second copies
                const Drawn kept = drawn(true, side, disc);
                EXPECT_EQ(kept.image, fresh.image) << side << disc << round;
                EXPECT_EQ(kept.c, fresh.c);
                EXPECT_EQ(kept.R, fresh.R);
                EXPECT_EQ(kept.fill, fresh.fill);
                EXPECT_EQ(kept.x, fresh.x);
                EXPECT_EQ(kept.y, fresh.y);
                EXPECT_EQ(kept.fillStyle, fresh.fillStyle);
            }
        }
    // A picture that records its operations gets them drawn, not copied.
    DrawRecord record;
    picture.record = &record;
    PPCCA(picture, 6600, geometry);
    picture.record = nullptr;
    EXPECT_GT(record.size(), 12u);
}

class PrinterTest : public testing::WithTempRoot {
protected:
    void SetUp() override { testing::qtApp(); }
};

TEST_F(PrinterTest, PagesOfTheSameOperationsGoToAPdfFile) {
    auto file = root.path() / "sheet.pdf";
    Printer printer(QString::fromStdString(file.string()));
    EXPECT_NEAR(printer.ScaleWidth(), 8.27 * 1440, 20);  // A4 in twips
    ZQ03C(printer, PlotGridAndCurve, flat(100), 11, DrawSolid);
    printer.NewPage();
    printer.CurrentX = 1440;
    printer.CurrentY = 1440;
    printer.Print(QStringLiteral("配方 2"));
    EXPECT_EQ(printer.pageCount(), 2);
    ASSERT_TRUE(printer.EndDoc());
    auto bytes = testing::readBytes(file);
    ASSERT_GT(bytes.size(), 100u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "%PDF");
}

// One painter serves a run of operations: the pixels are those of operations drawn one at a
// time (each ended before the next), a picture handed out keeps what it showed when later
// operations draw, and a clear in between leaves nothing of the earlier run.
TEST(PictureBoxPainting, ARunOfOperationsDrawsAsSingleOperationsAndAHandedOutPictureStaysAsItWas) {
    testing::QtAppFirst qt;
    testing::qtApp();
    auto draw = [](PictureBox& p, int k) {
        p.DrawWidth = 2;
        p.DrawStyle = k % 2 ? DrawDot : DrawSolid;
        p.FillStyle = k % 3 ? FillTransparent : FillSolid;
        p.FillColor = QColor(10 * k, 200, 30);
        p.Line(100 * k, 0, 3000 - 100 * k, 2000, QColor(255, 20 * k, 0));
        p.Circle(1500, 1000, 80 * k, QColor(0, 0, 255));
        p.CurrentX = 60 * k;
        p.CurrentY = 90 * k;
        p.Print(QStringLiteral("K/S"));
    };
    PictureBox kept, single;
    for (PictureBox* p : {&kept, &single}) {
        p->setSizeTwips(3000, 2000);
        p->setBackColor(Qt::black);
    }
    for (int k = 1; k <= 6; ++k) draw(kept, k);
    for (int k = 1; k <= 6; ++k) {
        draw(single, k);
        (void)single.image();  // ends the painter after every operation
    }
    EXPECT_EQ(kept.image(), single.image());

    const QImage shown = kept.image();
    draw(kept, 7);
    EXPECT_NE(kept.image(), shown);
    EXPECT_EQ(shown, single.image());

    draw(kept, 8);
    kept.Cls();
    EXPECT_EQ(countIn(kept.image(), kept.image().rect(), qRgb(0, 0, 0)), kept.image().width() * kept.image().height());
}

// A cleared picture is filled when it is next drawn on, handed out, resized or shown, with
// the back colour of the clear; a picture copied over it whole needs no fill, and a copy that
// does not fit leaves the clear as it was.
TEST(PictureBoxPainting, AClearIsFilledBeforeWhatFollowsIt) {
    testing::QtAppFirst qt;
    testing::qtApp();
    const QSize size(200, 133);  // 3000 x 2000 twips
    auto whole = [&](const QImage& image, QRgb colour) {
        return countIn(image, image.rect(), colour) == image.width() * image.height();
    };
    PictureBox p;
    p.setSizeTwips(3000, 2000);
    p.setBackColor(Qt::blue);
    p.Line(0, 0, 3000, 2000, Qt::red);
    p.Cls();
    EXPECT_TRUE(whole(p.image(), qRgb(0, 0, 255)));  // handed out

    p.Line(0, 0, 3000, 2000, Qt::red);
    p.Cls();
    p.PSet(1500, 1500, Qt::green);  // drawn on: the rest is the back colour, the red line gone
    QImage drawn = p.image();
    EXPECT_EQ(countIn(drawn, drawn.rect(), qRgb(255, 0, 0)), 0);
    EXPECT_EQ(drawn.pixel(100, 100) & 0xffffff, 0x00ff00u);
    EXPECT_EQ(countIn(drawn, drawn.rect(), qRgb(0, 0, 255)), size.width() * size.height() - 1);

    p.Line(0, 0, 3000, 2000, Qt::red);
    p.Cls();
    p.setSizeTwips(4500, 2000);  // resized: the old part cleared, the new part back colour
    EXPECT_TRUE(whole(p.image(), qRgb(0, 0, 255)));
    p.setSizeTwips(3000, 2000);

    QImage copy(size, PictureBox::ImageFormat);
    copy.fill(Qt::yellow);
    p.Line(0, 0, 3000, 2000, Qt::red);
    p.setBackColor(Qt::white);  // a clear in white
    ASSERT_FALSE(p.showDrawn(copy.copy(0, 0, 100, 100), Qt::black));
    EXPECT_TRUE(whole(p.image(), qRgb(255, 255, 255)));  // the clear stands, in its own colour
    EXPECT_EQ(p.BackColor(), QColor(Qt::white));
    p.Cls();
    ASSERT_TRUE(p.showDrawn(copy, Qt::black));
    EXPECT_TRUE(whole(p.image(), qRgb(255, 255, 0)));
    EXPECT_EQ(p.BackColor(), QColor(Qt::black));

    // Shown on the screen: the widget paints the cleared picture.
    p.Line(0, 0, 3000, 2000, Qt::red);
    p.Cls();
    EXPECT_TRUE(whole(p.grab().toImage().convertToFormat(PictureBox::ImageFormat), qRgb(0, 0, 0)));
}

}  // namespace
}  // namespace tinctor::ui
