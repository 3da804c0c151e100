// A header of the main window painted a light colour keeps readable text: while its back is
// light its light text is black, and its own colour comes back with a dark back; a text colour
// chosen on purpose stays.
#include <gtest/gtest.h>

#include <QLabel>

#include "mainwindow/recipe_cells.h"
#include "tests/support/qt_app.h"
#include "ui/controls.h"
#include "ui/palette.h"

namespace tinctor::mainwindow {
namespace {

TEST(HeaderColours, LightTextTurnsBlackOnALightBackAndComesBack) {
    testing::qtApp();
    QLabel header;
    ui::setForeColour(&header, QColor(224, 224, 224));
    for (int light : {7, 11, 14}) {  // grey, cyan, yellow
        setBack(header, light);
        EXPECT_EQ(ui::foreColour(&header), QColor(0, 0, 0)) << light;
    }
    setBack(header, 13);  // magenta: the light text reads on it
    EXPECT_EQ(ui::foreColour(&header), QColor(224, 224, 224));
    setBack(header, 7);
    setBack(header, 0);
    EXPECT_EQ(ui::foreColour(&header), QColor(224, 224, 224));

    setFore(header, 12);  // a chosen colour
    setBack(header, 7);
    EXPECT_EQ(ui::foreColour(&header), ui::qb(12));
    setBack(header, 0);
    EXPECT_EQ(ui::foreColour(&header), ui::qb(12));
}

}  // namespace
}  // namespace tinctor::mainwindow
