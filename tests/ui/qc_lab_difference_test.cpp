// The quality-control and live variants of the CIELAB difference diagram (S = 5340 for qc):
// the automatic grid count (2 x 1.4 x the largest difference, halves to even, at least 5, made
// odd, at most 401), a grid count the caller chooses (mode -m), mode 0 drawing the empty
// diagram and mode 1 adding one point on top, the lightness scale's numbers, and differences
// that are not finite. Positions come from the drawing record, checked against hand-worked
// twips; a few pixels confirm what the picture shows.
#include <QApplication>
#include <QFontMetricsF>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/support/qt_app.h"
#include "ui/lab_difference_diagram.h"
#include "ui/palette.h"

namespace tinctor::ui {
namespace {

constexpr double S = 5340, c = S / 2;

std::vector<DrawOp> ofKind(const DrawRecord& ops, DrawKind kind, double radius = -1) {
    std::vector<DrawOp> out;
    for (const DrawOp& op : ops)
        if (op.kind == kind && (radius < 0 || op.x2 == radius)) out.push_back(op);
    return out;
}

int gridLines(const DrawRecord& ops) {
    int n = 0;
    for (const DrawOp& op : ops) n += op.kind == DrawKind::Line && op.colour == QColor(200, 200, 200);
    return n;
}

TEST(QcLabDifference, TheGridCountFollowsTheLargestDifference) {
    struct Case {
        float dL, da, db;
        int n;
    } cases[] = {
        {0, 0, 0, 5},        {1.8f, 0, 0, 5},  // 5.04 -> 5
        {0, -2.0f, 0, 7},    // 5.6 -> 6 -> 7
        {0, 0, 10, 29},      // 28 -> 29
        {0.5f, -3.0f, 1, 9},  // 8.4 -> 8 -> 9
        {std::numeric_limits<float>::quiet_NaN(), 1.8f, 0, 5},  // not finite counts 0
        {0, 1e30f, 0, 401},  // held at the largest grid
    };
    for (const Case& k : cases) {
        const LabDifferenceScale s = labDifferenceScale(QcLabDifference, k.dL, k.da, k.db);
        EXPECT_EQ(s.n, k.n) << k.dL << " " << k.da << " " << k.db;
        EXPECT_DOUBLE_EQ(s.unit, S / (k.n - 1));
    }
    EXPECT_DOUBLE_EQ(labDifferenceScale(QcLabDifference, 0, 2.0f, 0).unit, 890);
    EXPECT_EQ(chosenLabDifferenceScale(QcLabDifference, 1).n, 2);
    EXPECT_EQ(chosenLabDifferenceScale(QcLabDifference, 20).n, 20);
}

TEST(QcLabDifference, ModeZeroDrawsTheEmptyDiagramAndModeOneAddsThePointOnTop) {
    testing::qtApp();
    PictureBox picture;
    picture.setBackColor(QColor(128, 128, 128));
    DrawRecord ops;
    picture.record = &ops;
    const LabDifferenceScale s = LINE1(picture, QcLabDifference, 0, 2.0f, -1.0f, 1.5f, 0);
    EXPECT_EQ(s.n, 7);
    EXPECT_EQ(picture.width(), 445);   // 1.25 S = 6675 twips
    EXPECT_EQ(picture.height(), 356);  // 5340 twips
    EXPECT_EQ(gridLines(ops), 6 + 5);
    EXPECT_TRUE(ofKind(ops, DrawKind::Circle, 120).empty());
    // The lightness scale's numbers: +3 at the top edge to -3 at the bottom, 90 twips above
    // their height, negative ones 50 twips further left. The first and last stay whole inside
    // the picture: the top one starts at its top edge, the bottom one ends at its bottom edge.
    std::vector<DrawOp> numbers;
    for (const DrawOp& op : ofKind(ops, DrawKind::Text))
        if (op.fontSize == 9 && op.x1 > 1.128 * S) numbers.push_back(op);
    ASSERT_EQ(numbers.size(), 7u);
    const double textHeight = picture.TextHeight(QStringLiteral("0"));  // the 9-point line
    ASSERT_GT(textHeight, 150);
    ASSERT_LT(textHeight, 300);
    const char* expected[7] = {"3", "2", "1", "0", "-1", "-2", "-3"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(numbers[size_t(i)].text.toStdString(), expected[i]);
        const double wanted = i == 0 ? 0 : i == 6 ? S - textHeight : i * 890 - 90;
        EXPECT_NEAR(numbers[size_t(i)].y1, wanted, 1e-6) << expected[i];
        EXPECT_GE(numbers[size_t(i)].y1, 0) << expected[i];
        EXPECT_LE(numbers[size_t(i)].y1 + textHeight, S + 1e-6) << expected[i];
        EXPECT_NEAR(numbers[size_t(i)].x1, 1.128 * S + 200 - (i >= 4 ? 50 : 0), 1e-6);
    }
    // The widest number of the largest grid (-200) ends inside the picture.
    QFont font = QApplication::font();
    font.setPointSize(9);
    const double widest = QFontMetricsF(font).horizontalAdvance(QStringLiteral("-200")) * 15;
    EXPECT_LT(1.128 * S + 150 + widest, 1.25 * S);
    const QImage before = picture.image().copy();
    // The point of (ΔL 2, Δa -1, Δb 1.5) on the same scale: x = c - c/3, y = c - 1.5 c/3.
    ops.clear();
    LINE1(picture, QcLabDifference, 1, 2.0f, -1.0f, 1.5f, 12);
    EXPECT_EQ(gridLines(ops), 0);  // nothing cleared, nothing redrawn
    const auto discs = ofKind(ops, DrawKind::Circle, 120);
    ASSERT_EQ(discs.size(), 2u);
    EXPECT_NEAR(discs[0].x1, c - c / 3, 1e-6);
    EXPECT_NEAR(discs[0].y1, c - 1.5 * c / 3, 1e-6);
    EXPECT_NEAR(discs[1].x1, 1.03 * S + 190, 1e-6);
    EXPECT_NEAR(discs[1].y1, c - 890 * 2, 1e-6);
    const auto texts = ofKind(ops, DrawKind::Text);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, QStringLiteral("12"));
    EXPECT_NEAR(texts[0].x1, discs[0].x1 - 100, 1e-6);  // two digits: 100 twips left
    // The grid drawn by mode 0 is still there where the point did not go: the frame's corner.
    EXPECT_EQ(picture.image().pixelColor(0, 0), before.pixelColor(0, 0));
    EXPECT_EQ(picture.image().pixelColor(0, 0), QColor(0, 0, 0));
}

TEST(QcLabDifference, AChosenGridCountOf20PutsDeltaA9Point5OnTheRightEdge) {
    testing::qtApp();
    PictureBox picture;
    picture.setBackColor(QColor(128, 128, 128));
    DrawRecord ops;
    picture.record = &ops;
    LINE1(picture, QcLabDifference, 0, 0, 0, 0, 0);
    ops.clear();
    const LabDifferenceScale s = LINE1(picture, QcLabDifference, -20, 0, 9.5f, 0, 3);
    EXPECT_EQ(s.n, 20);
    EXPECT_DOUBLE_EQ(s.unit, S / 19);
    const auto discs = ofKind(ops, DrawKind::Circle, 120);
    ASSERT_EQ(discs.size(), 2u);
    EXPECT_NEAR(discs[0].x1, S, 1e-6);
    EXPECT_NEAR(discs[0].y1, c, 1e-6);
    // The disc's black middle shows just inside the right edge of the square (356 px).
    EXPECT_EQ(picture.image().pixelColor(353, 178), QColor(0, 0, 0));
    // A count below 2 becomes 2: one interval, ±0.5 units.
    ops.clear();
    EXPECT_EQ(LINE1(picture, QcLabDifference, -1, 0, 0.25f, 0, 3).n, 2);
    EXPECT_NEAR(ofKind(ops, DrawKind::Circle, 120)[0].x1, c + c / 2, 1e-6);
}

TEST(QcLabDifference, DifferencesThatAreNotFiniteOrHugeEndTheCallWithAPictureLeft) {
    testing::qtApp();
    PictureBox picture;
    picture.setBackColor(QColor(128, 128, 128));
    DrawRecord ops;
    picture.record = &ops;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(LINE1(picture, QcLabDifference, 0, nan, nan, nan, 0).n, 5);
    ops.clear();
    LINE1(picture, QcLabDifference, 1, nan, nan, nan, 0);
    const auto centred = ofKind(ops, DrawKind::Circle, 120);
    ASSERT_EQ(centred.size(), 2u);  // counted as 0: on the centre dot
    EXPECT_NEAR(centred[0].x1, c, 1e-6);
    EXPECT_NEAR(centred[1].y1, c, 1e-6);
    EXPECT_EQ(LINE1(picture, QcLabDifference, 0, 1e30f, -1e30f, 1e30f, 0).n, 401);
    ops.clear();
    EXPECT_EQ(LINE1(picture, QcLabDifference, -80, 1e30f, -1e30f, 1e30f, 7).n, 80);
    for (const DrawOp& op : ops) {
        EXPECT_TRUE(std::isfinite(op.x1) && std::isfinite(op.y1));
        EXPECT_LE(std::fabs(op.x1), 3 * S);
    }
}

TEST(LiveLabDifference, EveryCallClearsAndDrawsTheDiagramAndThePointAtTheWindowsSize) {
    testing::qtApp();
    PictureBox picture;
    picture.setBackColor(QColor(128, 128, 128));
    DrawRecord ops;
    picture.record = &ops;
    const LabDifferenceVariant live = liveLabDifference(4700);
    LINE1(picture, live, 0, 0, 1.0f, 0, 1);
    EXPECT_EQ(picture.height(), 313);  // 4700 twips
    EXPECT_EQ(gridLines(ops), 4 + 3);
    const auto discs = ofKind(ops, DrawKind::Circle, 120);
    ASSERT_EQ(discs.size(), 2u);
    EXPECT_NEAR(discs[0].x1, 2350 + 2350 / 2.0, 1e-6);  // ±2 units, Δa* 1
    ops.clear();
    LINE1(picture, live, 0, 0, 0, 0, 1);
    EXPECT_EQ(gridLines(ops), 7);
    EXPECT_EQ(ofKind(ops, DrawKind::Circle, 120).size(), 2u);
}

}  // namespace
}  // namespace tinctor::ui
