// A text printed within a room: whole at its size when it fits, whole at the largest smaller
// half-point size that fits, and only below 6 points cut at a whole character with a mark; the
// whole of a cut text in the picture's tool tip until the picture is cleared.
#include <gtest/gtest.h>

#include <QTextBoundaryFinder>

#include "tests/support/qt_app.h"
#include "ui/picture_box.h"
#include "ui/printer.h"

namespace tinctor::ui {
namespace {

// The width of `text` on `c` at `size` points.
double widthAt(Canvas& c, const QString& text, double size) {
    const double kept = c.FontSize;
    c.FontSize = size;
    const double w = c.TextWidth(text);
    c.FontSize = kept;
    return w;
}

class CanvasFit : public ::testing::Test {
protected:
    void SetUp() override {
        picture.setSizeTwips(3000, 1500);
        picture.record = &drawn;
        picture.FontSize = 12;
    }
    const DrawOp& printed(const QString& text, double room) {
        picture.CurrentX = 30;
        picture.CurrentY = 400;
        picture.PrintWithin(text, room);
        return drawn.back();
    }
    testing::QtAppFirst qt;
    PictureBox picture;
    DrawRecord drawn;
};

TEST_F(CanvasFit, AFittingTextPrintsAtItsSizeAndALongerOneWholeAtTheLargestSizeThatFits) {
    const QString name = QStringLiteral("Golden Yellow GR");
    const DrawOp& fits = printed(name, widthAt(picture, name, 12) + 1);
    EXPECT_EQ(fits.text, name);
    EXPECT_EQ(fits.fontSize, 12);
    // A room two thirds of the name's width at 12 points.
    const double room = widthAt(picture, name, 12) * 2 / 3;
    const DrawOp& smaller = printed(name, room);
    EXPECT_EQ(smaller.text, name);
    EXPECT_EQ(smaller.x1, 30);  // the place stays
    EXPECT_EQ(smaller.y1, 400);
    EXPECT_LT(smaller.fontSize, 12);
    EXPECT_GE(smaller.fontSize, 6);
    EXPECT_LE(widthAt(picture, name, smaller.fontSize), room);
    EXPECT_GT(widthAt(picture, name, smaller.fontSize + 0.5), room);
    EXPECT_EQ(picture.FontSize, 12);  // the next text prints at the size set
    EXPECT_TRUE(picture.toolTip().isEmpty());
}

TEST_F(CanvasFit, OnlyATextTooWideAtSixPointsIsCutAtAWholeCharacterAndMarked) {
    // Each "é" is an e and a combining accent, each 𠀀 two UTF-16 units: a cut parts neither.
    const char32_t wide[] = {U'\U00020000'};
    QString name;
    for (int k = 0; k < 20; ++k) name += QStringLiteral("e\u0301") + QString::fromUcs4(wide, 1);
    const double room = widthAt(picture, name, 6) / 2;
    const DrawOp& cut = printed(name, room);
    EXPECT_EQ(cut.fontSize, 6);
    ASSERT_TRUE(cut.text.endsWith(QChar(0x2026)));
    const QString kept = cut.text.chopped(1);
    EXPECT_FALSE(kept.isEmpty());
    EXPECT_TRUE(name.startsWith(kept));
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, name);
    characters.setPosition(kept.size());
    EXPECT_TRUE(characters.isAtBoundary()) << "a character parted at " << kept.size();
    EXPECT_LE(widthAt(picture, cut.text, 6), room);
    // One character more (with the mark) would not fit.
    characters.toNextBoundary();
    EXPECT_GT(widthAt(picture, name.left(characters.position()) + QChar(0x2026), 6), room);
    EXPECT_EQ(picture.FontSize, 12);
    // The whole name is read in the picture's tool tip until the picture is cleared.
    EXPECT_EQ(picture.toolTip(), name);
    picture.Cls();
    EXPECT_TRUE(picture.toolTip().isEmpty());
}

TEST_F(CanvasFit, PaperShrinksAndCutsTheSameWay) {
    Printer paper(QStringLiteral("/dev/null"));
    DrawRecord onPaper;
    paper.record = &onPaper;
    paper.FontSize = 12;
    const QString name = QStringLiteral("Golden Yellow GR");
    const double room = widthAt(paper, name, 12) * 2 / 3;
    paper.PrintWithin(name, room);
    ASSERT_EQ(onPaper.size(), 1u);
    EXPECT_EQ(onPaper[0].text, name);
    EXPECT_LE(widthAt(paper, name, onPaper[0].fontSize), room);
    paper.PrintWithin(name, widthAt(paper, name, 6) / 2);
    ASSERT_EQ(onPaper.size(), 2u);
    EXPECT_TRUE(onPaper[1].text.endsWith(QChar(0x2026)));
    paper.record = nullptr;
}

}  // namespace
}  // namespace tinctor::ui
