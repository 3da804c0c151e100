// The CIELAB difference diagram: its scale follows the largest difference, the point and the
// lightness marker land where the differences put them, and the number sits on its disc.
// Positions are read from the picture's drawing record and checked against hand-worked twips.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/support/qt_app.h"
#include "ui/lab_difference_diagram.h"
#include "ui/palette.h"

namespace tinctor::ui {
namespace {

struct Drawn {
    DrawRecord ops;
    std::vector<DrawOp> discs;  // the numbered discs: point first, then the lightness marker
    std::vector<DrawOp> numbers;
    std::vector<DrawOp> gridLines;
};

Drawn draw(float dL, float da, float db, int number) {
    testing::qtApp();
    PictureBox picture;
    picture.setBackColor(QColor(64, 64, 64));
    Drawn d;
    picture.record = &d.ops;
    LINE1(picture, CorrectionLabDifference, 0, dL, da, db, number);
    EXPECT_EQ(picture.width(), 345);  // 5174 twips
    EXPECT_EQ(picture.height(), 293);  // 4400 twips
    for (const DrawOp& op : d.ops) {
        if (op.kind == DrawKind::Circle && op.x2 == 120) d.discs.push_back(op);
        if (op.kind == DrawKind::Text && op.fontSize == 8) d.numbers.push_back(op);
        if (op.kind == DrawKind::Line && op.colour == QColor(200, 200, 200)) d.gridLines.push_back(op);
    }
    return d;
}

// Grid: n - 1 horizontal lines and n - 2 vertical ones, u twips apart.
void expectGrid(const Drawn& d, int n, double u) {
    ASSERT_EQ(int(d.gridLines.size()), (n - 1) + (n - 2));
    for (int i = 1; i <= n - 1; ++i) {
        EXPECT_NEAR(d.gridLines[size_t(i - 1)].y1, i * u, 1e-6);
        EXPECT_NEAR(d.gridLines[size_t(i - 1)].x2, 4400, 1e-6);
    }
    EXPECT_NEAR(d.gridLines.back().x1, (n - 2) * u, 1e-6);
}

struct Case {
    float dL, da, db;
    int n;
    double unit;
    double x, y, yL;  // point and lightness marker, twips
};

TEST(LabDifferenceDiagram, ScaleAndPointFollowTheLargestDifference) {
    // c = 2200; k = (n - 1) / 2; x = c + c Δa / k, y = c - c Δb / k, yL = c - u ΔL.
    const Case cases[] = {
        {0, 0, 0, 5, 1100, 2200, 2200, 2200},                   // 2.8 × 0 → 5
        {0, 3.2f, 0, 9, 550, 2200 + 2200 * 3.2 / 4, 2200, 2200},  // 8.96 → 9
        {0, 0, 3.0f, 9, 550, 2200, 2200 - 2200 * 3.0 / 4, 2200},  // 8.4 → 8 → 9
        {2.5f, 0, 0, 7, 4400.0 / 6, 2200, 2200, 2200 - 4400.0 / 6 * 2.5},  // 7.0 → 7
        {-1.0f, -1.5f, 0.5f, 5, 1100, 2200 - 2200 * 1.5 / 2, 2200 - 2200 * 0.5 / 2, 2200 + 1100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dL " << c.dL << " da " << c.da << " db " << c.db);
        const Drawn d = draw(c.dL, c.da, c.db, 1);
        expectGrid(d, c.n, c.unit);
        ASSERT_EQ(d.discs.size(), 2u);
        EXPECT_NEAR(d.discs[0].x1, c.x, 1e-3);
        EXPECT_NEAR(d.discs[0].y1, c.y, 1e-3);
        EXPECT_NEAR(d.discs[1].x1, 4532 + 190, 1e-3);
        EXPECT_NEAR(d.discs[1].y1, c.yL, 1e-3);
        // Black inside, outlined in light red.
        EXPECT_TRUE(d.discs[0].filledInside);
        EXPECT_EQ(d.discs[0].fill, QColor(0, 0, 0));
        EXPECT_EQ(d.discs[0].colour, qb(12));
    }
}

TEST(LabDifferenceDiagram, JustUnderTheFirstStepThePointStaysInsideTheSquare) {
    // 2.8 × 1.9639 = 5.499: still n = 5, k = 2; the point at 2200 - 2200 × 0.98195.
    const Drawn d = draw(1.9639f, -1.9639f, 1.9639f, 1);
    expectGrid(d, 5, 1100);
    ASSERT_EQ(d.discs.size(), 2u);
    EXPECT_NEAR(d.discs[0].x1, 2200 - 2200 * 1.9639 / 2, 0.05);
    EXPECT_GT(d.discs[0].x1, 0);
    EXPECT_GT(d.discs[0].y1, 0);
    EXPECT_GT(d.discs[1].y1, 0);
}

TEST(LabDifferenceDiagram, TheNumberSitsOnItsDisc) {
    for (auto [number, offset] : {std::pair{12, 100}, std::pair{1, 40}, std::pair{0, 40}}) {
        const Drawn d = draw(0.5f, 1.0f, -0.5f, number);
        ASSERT_EQ(d.numbers.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(d.numbers[size_t(i)].text, QString::number(number));
            EXPECT_NEAR(d.numbers[size_t(i)].x1, d.discs[size_t(i)].x1 - offset, 1e-6);
            EXPECT_NEAR(d.numbers[size_t(i)].y1, d.discs[size_t(i)].y1 - 70, 1e-6);
            EXPECT_EQ(d.numbers[size_t(i)].colour, QColor(255, 255, 255));
        }
    }
}

TEST(LabDifferenceDiagram, AxisEndsAndTheLightnessBar) {
    const Drawn d = draw(0, 0, 0, 0);
    struct End {
        const char* label;
        double x, y;
        QColor colour;
        double lx, ly;
    };
    const End ends[] = {{"+b", 2200, 150, QColor(250, 250, 0), 2100, 60},
                        {"-b", 2200, 4400 - 150 - 80, QColor(80, 80, 250), 2100, 4400 - 320},
                        {"-a", 150, 2200, QColor(0, 250, 0), 80, 2110},
                        {"+a", 4250, 2200, QColor(250, 0, 0), 4160, 2110}};
    for (const End& e : ends) {
        bool disc = false, label = false;
        for (const DrawOp& op : d.ops) {
            if (op.kind == DrawKind::Circle && op.x2 == 150 && op.x1 == e.x && op.y1 == e.y)
                disc = op.colour == e.colour && op.fill == e.colour && op.filledInside;
            if (op.kind == DrawKind::Text && op.text == e.label)
                label = op.x1 == e.lx && op.y1 == e.ly && op.colour == QColor(0, 0, 0);
        }
        EXPECT_TRUE(disc) << e.label;
        EXPECT_TRUE(label) << e.label;
    }
    // The bar: 4 ticks at u = 1100 between 4532 and 4963.2, its frame from (4532, 4320).
    int ticks = 0;
    bool frame = false;
    for (const DrawOp& op : d.ops) {
        if (op.kind == DrawKind::Line && op.colour == QColor(50, 50, 50) && op.x1 == 4532 &&
            std::fabs(op.x2 - 4963.2) < 1e-6)
            ++ticks;
        if (op.kind == DrawKind::Box && op.colour == QColor(50, 50, 50))
            frame = op.x1 == 4532 && op.y1 == 4320 && std::fabs(op.x2 - 4963.2) < 1e-6 && op.y2 == 0;
    }
    EXPECT_EQ(ticks, 4);
    EXPECT_TRUE(frame);
}

TEST(LabDifferenceDiagram, PixelsShowTheGroundTheGridAndThePoint) {
    testing::qtApp();
    PictureBox picture;
    picture.setBackColor(QColor(64, 64, 64));
    LINE1(picture, CorrectionLabDifference, 0, 0, 1.0f, 0, 1);
    const QImage& image = picture.image();
    EXPECT_EQ(image.pixel(30, 30), qRgb(64, 64, 64));    // ground between the grid lines
    EXPECT_EQ(image.pixel(30, 1100 / 15), qRgb(200, 200, 200));  // first horizontal grid line
    // The disc of Δa* = 1 at (3300, 2200): black inside, beside its white number.
    EXPECT_EQ(image.pixel(3300 / 15 + 4, 2200 / 15 - 4), qRgb(0, 0, 0));
    int rim = 0;  // the light red outline, 8 pixels about the centre
    for (int y = 2200 / 15 - 10; y <= 2200 / 15 + 10; ++y)
        for (int x = 3300 / 15 - 10; x <= 3300 / 15 + 10; ++x) rim += image.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_GT(rim, 30);
    EXPECT_EQ(image.pixel(1100 / 15 - 1, 2200 / 15 + 30), qRgb(64, 64, 64));
}

TEST(LabDifferenceDiagram, DifferencesThatAreNotNumbersOrHugeStayOnTheDiagram) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Drawn none = draw(nan, 1, 1, 1);
    expectGrid(none, 5, 1100);
    EXPECT_TRUE(none.discs.empty());
    const Drawn huge = draw(0, 1e30f, -1e30f, 1);
    ASSERT_EQ(huge.discs.size(), 2u);
    // Held where its line from the centre (2200, 2200), down and right at 45 degrees, meets the
    // frame: on its bottom line, 80 above the grid's, at 4320.
    EXPECT_NEAR(huge.discs[0].x1, 4320, 1e-6);
    EXPECT_NEAR(huge.discs[0].y1, 4320, 1e-6);
    EXPECT_EQ(labDifferenceScale(CorrectionLabDifference, 0, 1e30f, 0).n, 281);
}

}  // namespace
}  // namespace tinctor::ui
