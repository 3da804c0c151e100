// Every look of the CIELAB difference diagram keeps its ink in its frames, on screen and on
// paper: a point or lightness mark beyond the scale stands on the frame's edge with an
// arrowhead towards where it lies, and nothing of it reaches past the frame (paper has no clip
// to hide it). The lightness scale's numbers never stand over one another, however wide the
// range. Positions come from the drawing record in twips.
#include <QRectF>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/qt_app.h"
#include "ui/lab_difference_diagram.h"
#include "ui/palette.h"
#include "ui/printer.h"

namespace tinctor::ui {
namespace {

// One look of the diagram: draws (ΔL*, Δa*, Δb*) and says where its two frames lie.
struct Look {
    std::string name;
    std::function<void(DrawRecord&, float, float, float)> draw;
    QRectF square, bar;  // the square's frame and the lightness bar's, twips
    double markRadius;
};

std::vector<Look> looks() {
    std::vector<Look> out;
    auto picture = [](const LabDifferenceVariant& v, bool pointCall) {
        return [v, pointCall](DrawRecord& ops, float dL, float da, float db) {
            testing::qtApp();
            PictureBox p;
            p.setBackColor(QColor(128, 128, 128));
            LINE1(p, v, 0, dL, da, db, 7);
            p.record = &ops;
            if (pointCall) LINE1(p, v, 1, dL, da, db, 7);
            else LINE1(p, v, 0, dL, da, db, 7);
        };
    };
    auto frames = [](const LabDifferenceVariant& v) {
        const double H = v.height;
        return std::pair{QRectF(QPointF(0, 0), QPointF(H, H - v.bottomInset)),
                         QRectF(QPointF(v.barLeft * H, 0), QPointF(v.barRight * H, H - v.bottomInset))};
    };
    for (const auto& [name, v, pointCall] :
         {std::tuple{"correction", CorrectionLabDifference, false}, std::tuple{"qc", QcLabDifference, true},
          std::tuple{"live", liveLabDifference(4000), false}}) {
        const auto [square, bar] = frames(v);
        out.push_back({name, picture(v, pointCall), square, bar, 120});
    }
    // The recipe sheet's, at (1000, 2000) on the screen picture and on paper, side 2500, and a
    // small one of side 1500 (its lightness strip narrower than the mark's usual 190 twips in).
    for (const auto& [paperBound, sideBound] : {std::pair{false, 2500.0}, std::pair{true, 2500.0}, std::pair{true, 1500.0}}) {
        // Plain copies: not every compiler lets a lambda capture a structured binding.
        const bool paper = paperBound;
        const double S = sideBound;
        out.push_back({std::string(paper ? "sheet paper " : "sheet screen ") + std::to_string(int(S)),
                       [paper, S](DrawRecord& ops, float dL, float da, float db) {
                           testing::qtApp();
                           PictureBox screen;
                           screen.setSizeTwips(9000, 9000);
                           Printer page;
                           Canvas& c = paper ? static_cast<Canvas&>(page) : screen;
                           c.record = &ops;
                           c.ScaleLeft = -1000;
                           c.ScaleTop = -2000;
                           drawSheetLabDifference(c, S, paper, dL, da, db);
                       },
                       QRectF(QPointF(1000, 2000), QPointF(1000 + S, 2000 + S - 80)),
                       QRectF(QPointF(1000 + 1.03 * S, 2000), QPointF(1000 + 1.128 * S, 2000 + S - 80)), S / 60});
    }
    return out;
}

bool within(const QRectF& r, double x, double y) {
    const double e = 1e-6;
    return x >= r.left() - e && x <= r.right() + e && y >= r.top() - e && y <= r.bottom() + e;
}

TEST(LabDiagramFrame, FarOffPointsStandOnTheFrameWithASignAndNoInkLeavesTheFrames) {
    struct Case {
        float dL, da, db;
        bool beyond;  // beyond every look's scale (the automatic ones stop at their largest grid)
    } cases[] = {
        {0, 0, 0, false},      {1, 2, -1, false},   {-3, 30.0f, -59.66f, true}, {80, -1e30f, 1e30f, true},
        {-1e30f, 0, 0, true},  {0, 6.4f, -6.4f, false},
    };
    for (const Look& look : looks())
        for (const Case& k : cases) {
            // The automatic looks follow the difference up to their largest grid (281 or 401
            // lines): 30 and 59.66 lie within them, 1e30 beyond.
            const bool automatic = look.name.rfind("sheet", 0) != 0;
            const bool beyond = automatic ? std::fabs(k.da) > 1e6 || std::fabs(k.db) > 1e6 || std::fabs(k.dL) > 1e6 : k.beyond;
            SCOPED_TRACE(look.name + " dL " + std::to_string(k.dL) + " da " + std::to_string(k.da) + " db " +
                         std::to_string(k.db));
            DrawRecord ops;
            look.draw(ops, k.dL, k.da, k.db);
            const QRectF page(look.square.left(), look.square.top() - 400, look.bar.right() - look.square.left() + 2000,
                              look.square.height() + 800);
            int marks = 0, sign = 0;
            for (const DrawOp& op : ops) {
                if (op.kind == DrawKind::Circle && std::abs(op.x2 - look.markRadius) < 1e-9) {
                    // The point in the square, the lightness mark in its bar: centres on or
                    // inside the frame line, the mark's disc whole across its bar.
                    EXPECT_TRUE(within(marks == 0 ? look.square : look.bar, op.x1, op.y1))
                        << "mark " << marks << " at " << op.x1 << ", " << op.y1;
                    if (marks == 1) {
                        EXPECT_GE(op.x1 - op.x2, look.bar.left() - 1e-6);
                        EXPECT_LE(op.x1 + op.x2, look.bar.right() + 1e-6);
                    }
                    ++marks;
                }
                if (op.kind == DrawKind::Line) {
                    EXPECT_TRUE(within(page, op.x1, op.y1) && within(page, op.x2, op.y2))
                        << "line " << op.x1 << ", " << op.y1 << " to " << op.x2 << ", " << op.y2;
                    // The point's own strokes (its line from the centre, its arrowheads) stay in a frame.
                    const bool pointStroke = op.colour == QColor(100, 100, 100) || op.colour == qb(12) ||
                                             (op.colour == qb(0) && !(op.x1 == op.x2 || op.y1 == op.y2));
                    if (pointStroke) {
                        const QRectF& f = within(look.square, op.x1, op.y1) ? look.square : look.bar;
                        EXPECT_TRUE(within(f, op.x1, op.y1) && within(f, op.x2, op.y2))
                            << "stroke " << op.x1 << ", " << op.y1 << " to " << op.x2 << ", " << op.y2;
                    }
                    sign += op.colour != QColor(100, 100, 100) && !(op.x1 == op.x2 || op.y1 == op.y2);
                }
            }
            EXPECT_EQ(marks, 2);
            // An arrowhead (two slanting strokes) for each of the point and the mark beyond.
            if (beyond) {
                EXPECT_GE(sign, 2);
            } else {
                EXPECT_EQ(sign, 0);
            }
        }
}

TEST(LabDiagramFrame, APointBeyondTheSheetScaleStandsOnTheEdgeTowardsItsPlace) {
    // Δa* 30, Δb* -59.66 on the 2500-twip sheet diagram at (1000, 2000): u = 2500 / 13, the
    // centre (2250, 3250), the point 30 u right and 59.66 u down. Its line from the centre meets
    // the frame's bottom line y = 2000 + 2420 (1170 below the centre) at
    // x = 2250 + 1170 × 30 / 59.66 = 2838.33: the point is drawn there.
    DrawRecord ops;
    looks()[3].draw(ops, 0, 30.0f, -59.66f);  // the sheet on the screen, side 2500
    std::vector<DrawOp> discs;
    for (const DrawOp& op : ops)
        if (op.kind == DrawKind::Circle && std::abs(op.x2 - 2500 / 60.0) < 1e-9) discs.push_back(op);
    ASSERT_EQ(discs.size(), 2u);
    EXPECT_NEAR(discs[0].x1, 2250 + 1170 * 30 / 59.66, 0.01);
    EXPECT_DOUBLE_EQ(discs[0].y1, 4420);
    // The lightness mark of ΔL* 0 at mid height of the strip, 190 twips into it.
    EXPECT_DOUBLE_EQ(discs[1].x1, 1000 + 1.03 * 2500 + 190);
    EXPECT_DOUBLE_EQ(discs[1].y1, 3250);
}

// The lightness scale's numbers as drawn: text boxes one line high.
TEST(LabDiagramFrame, ScaleNumbersNeverStandOverOneAnotherHoweverWideTheRange) {
    testing::qtApp();
    for (const auto& [name, v] : {std::pair{"qc", QcLabDifference}, std::pair{"live", liveLabDifference(4000)},
                                  std::pair{"live small", liveLabDifference(2000)}})
        for (float largest : {0.5f, 2.0f, 4.0f, 7.9f, 15.7f, 40.0f, 150.0f}) {
            SCOPED_TRACE(std::string(name) + " largest " + std::to_string(largest));
            PictureBox p;
            DrawRecord ops;
            p.record = &ops;
            const LabDifferenceScale s = LINE1(p, v, 0, largest, 0, 0, 1);
            const double H = v.height, line = p.TextHeight(QStringLiteral("0"));
            std::vector<DrawOp> numbers;
            for (const DrawOp& op : ops)
                if (op.kind == DrawKind::Text && op.fontSize == 9 && op.x1 > v.barRight * H) numbers.push_back(op);
            ASSERT_GE(numbers.size(), 3u);
            bool zero = false;
            for (std::size_t i = 0; i < numbers.size(); ++i) {
                zero = zero || numbers[i].text == QStringLiteral("0");
                EXPECT_GE(numbers[i].y1, 0);
                EXPECT_LE(numbers[i].y1 + line, H + 1e-6);
                if (i == 0) continue;
                EXPECT_GE(numbers[i].y1 - numbers[i - 1].y1, line)
                    << numbers[i - 1].text.toStdString() << " / " << numbers[i].text.toStdString();
            }
            EXPECT_TRUE(zero);
            // Each number stands at its own value's line: +k at the top, k - value units down.
            for (const DrawOp& op : numbers) {
                const double value = op.text.toDouble();
                const double wanted = (s.k - value) * s.unit - 90;
                EXPECT_NEAR(op.y1, std::clamp(wanted, 0.0, H - line), 1e-6) << op.text.toStdString();
            }
        }
    // Range 22 on the qc diagram (largest 15.7: 44 intervals of 121.4 twips): every fifth.
    EXPECT_EQ(labScaleNumberStep(5340.0 / 44, 240), 5);
    EXPECT_EQ(labScaleNumberStep(890, 240), 1);
}

}  // namespace
}  // namespace tinctor::ui
