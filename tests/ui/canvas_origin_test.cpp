// The scale origin of picture and printer, and text printed on one line.
#include <gtest/gtest.h>

#include "tests/support/qt_app.h"
#include "ui/picture_box.h"
#include "ui/printer.h"

namespace tinctor::ui {
namespace {

// Checks how a canvas turns drawing coordinates into places on its surface: the scale origin is
// subtracted from each coordinate, so an origin of -300 moves x = 0 to 300. Picture and printer go
// through the same calls by way of their common base, with the results read from a draw record,
// and a further case reads real pixels. The last case follows the current position through the two
// ways of printing text. The Qt application must exist before a picture is made, so each case asks
// for it first.
TEST(CanvasOrigin, DrawingsLandShiftedByTheOriginOnPictureAndPrinter) {
    testing::qtApp();
    PictureBox picture;
    picture.setSizeTwips(3000, 3000);
    Printer paper(QStringLiteral("/dev/null"));
    for (Canvas* c : {static_cast<Canvas*>(&picture), static_cast<Canvas*>(&paper)}) {
        DrawRecord r;
        c->record = &r;
        c->ScaleLeft = -300;
        c->ScaleTop = -450;
        c->Line(0, 0, 100, 200, QColor(0, 0, 0));
        c->Box(10, 20, 30, 40, QColor(0, 0, 0), false);
        c->CurrentX = 5;
        c->CurrentY = 6;
        c->Print(QStringLiteral("A"));
        // Resetting the origin affects later drawings alone; the three operations already recorded
        // keep their shifted places.
        c->ScaleLeft = c->ScaleTop = 0;
        c->Circle(50, 60, 10, QColor(0, 0, 0));
        ASSERT_EQ(r.size(), 4u);
        EXPECT_EQ(r[0].x1, 300);
        EXPECT_EQ(r[0].y1, 450);
        EXPECT_EQ(r[0].x2, 400);
        EXPECT_EQ(r[0].y2, 650);
        EXPECT_EQ(r[1].x1, 310);
        EXPECT_EQ(r[1].y2, 490);
        EXPECT_EQ(r[2].x1, 305);
        EXPECT_EQ(r[2].y1, 456);
        EXPECT_EQ(r[3].x1, 50);  // back at (0, 0)
        // The record dies at the end of this round while the canvas lives on, so the pointer must
        // be cleared.
        c->record = nullptr;
    }
}

TEST(CanvasOrigin, PicturePixelsFollowTheOrigin) {
    testing::qtApp();
    PictureBox picture;
    picture.setSizeTwips(1500, 1500);
    picture.setBackColor(QColor(255, 255, 255));
    picture.DrawWidth = 3;
    picture.ScaleLeft = -600;
    picture.ScaleTop = -600;
    picture.Line(0, 0, 300, 0, QColor(0, 0, 0));
    // 15 twips a pixel at 96 dpi: the line runs at y = 40 from x = 40 to 60.
    EXPECT_EQ(picture.image().pixelColor(50, 40), QColor(0, 0, 0));
    // An ignored origin would put the line along the top edge from x = 0 to 20, straight through
    // this pixel.
    EXPECT_EQ(picture.image().pixelColor(10, 0), QColor(255, 255, 255));
}

TEST(CanvasOrigin, PrintOnLineKeepsTheLineAndMovesAcross) {
    testing::qtApp();
    PictureBox picture;
    picture.setSizeTwips(3000, 3000);
    picture.CurrentX = 100;
    picture.CurrentY = 200;
    // Measured before printing, as this width is the distance the position must advance.
    const double width = picture.TextWidth(QStringLiteral("DL:"));
    picture.PrintOnLine(QStringLiteral("DL:"));
    EXPECT_DOUBLE_EQ(picture.CurrentX, 100 + width);
    EXPECT_EQ(picture.CurrentY, 200);
    picture.Print(QStringLiteral("x"));
    EXPECT_EQ(picture.CurrentX, 0);
    EXPECT_GT(picture.CurrentY, 200);
}

}  // namespace
}  // namespace tinctor::ui
