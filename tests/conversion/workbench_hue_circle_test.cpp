// The recipe workbench's hue circle, drawn at its first activation on the 8655-twip picture:
// centre c = 8655 / 2 - 50 = 4277.5 twips, radius R = 0.9 c = 3849.75, 15 twips a pixel.
#include <QImage>
#include <cmath>
#include <memory>

#include "conversion/recipe_workbench.h"
#include "tests/conversion/conversion_fixture.h"
#include "ui/palette.h"

namespace tinctor::conversion::test {
namespace {

constexpr double c = 4277.5, R = 3849.75;

QPoint pixelAt(double x, double y) { return {int(std::floor(x / 15)), int(std::floor(y / 15))}; }

int countIn(const QImage& image, QPoint centre, int half, QRgb colour) {
    int n = 0;
    for (int y = centre.y() - half; y <= centre.y() + half; ++y)
        for (int x = centre.x() - half; x <= centre.x() + half; ++x)
            if (image.valid(x, y) && (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff)) ++n;
    return n;
}

class HueCircle : public ConversionData {
protected:
    void SetUp() override {
        install(true);
        if (IsSkipped()) return;
        auto& s = engine::shared();
        s.TransferDyeCodes[1] = "Alpha";
        s.TransferRecipe[1] = 1.0f;
        s.ConversionMode = 1;
        w = std::make_unique<SWAP9>();
        w->Show();
        w->noteActivated();
    }
    void TearDown() override {
        w.reset();
        ConversionData::TearDown();
    }
    const QImage& image() const { return w->Picture1[1]->image(); }
    std::unique_ptr<SWAP9> w;
};

TEST_F(HueCircle, TheCentreDiscAndTheLettersAtChroma105) {
    if (IsSkipped()) return;
    EXPECT_FLOAT_EQ(w->HueCircleGeometry[0], 4277.5f);
    EXPECT_FLOAT_EQ(w->HueCircleGeometry[1], 3849.75f);
    EXPECT_EQ(image().size(), QSize(577, 577));
    // A disc of radius 200 twips (13 pixels) in palette 8: about 530 pixels, none beyond 16.
    const QRgb grey = ui::qb(8).rgb();
    EXPECT_GT(countIn(image(), pixelAt(c, c), 9, grey), 300);
    EXPECT_EQ(countIn(image(), pixelAt(c + 400, c), 2, grey), 0);
    // "Y" (hue 0) straight above the centre and "G" (hue 300) up to the left, each at 1.05 R.
    EXPECT_GT(countIn(image(), pixelAt(c, c - 1.05 * R), 10, qRgb(250, 250, 0)), 120);
    const double g = 300 * M_PI / 180;
    EXPECT_GT(countIn(image(), pixelAt(c + 1.05 * R * std::sin(g), c - 1.05 * R * std::cos(g)), 10, qRgb(0, 200, 0)),
              120);
    EXPECT_EQ(countIn(image(), pixelAt(c, c - 1.05 * R), 10, qRgb(0, 200, 0)), 0);
}

TEST_F(HueCircle, AMarkerIsARingOfItsChromaAndASpokeAtItsHue) {
    if (IsSkipped()) return;
    w->PPCCB(0, 50, 90, 12);  // chroma 50 %, hue 90 (to the right), palette 12
    const QRgb red = ui::qb(12).rgb();
    // The ring of 0.5 R through the points above, below and left of the centre.
    for (QPoint p : {pixelAt(c, c - 0.5 * R), pixelAt(c, c + 0.5 * R), pixelAt(c - 0.5 * R, c)})
        EXPECT_GT(countIn(image(), p, 1, red), 0) << p.x() << "," << p.y();
    // The spoke from the rim at hue 90 to the centre: right of the centre only.
    EXPECT_GT(countIn(image(), pixelAt(c + 0.75 * R, c), 1, red), 0);
    EXPECT_EQ(countIn(image(), pixelAt(c - 0.75 * R, c), 1, red), 0);
    EXPECT_EQ(countIn(image(), pixelAt(c, c - 0.75 * R), 1, red), 0);
    // The circle was drawn afresh: its centre disc is there again.
    EXPECT_GT(countIn(image(), pixelAt(c, c + 100), 3, ui::qb(8).rgb()), 20);
}

}  // namespace
}  // namespace tinctor::conversion::test
