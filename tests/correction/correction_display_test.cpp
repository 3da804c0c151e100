// The correction window's displays headless: the curve plot's pixels, the dye list and the
// level overlays on the demo material, the wavelength under the mouse, the restored position
// from the settings bytes, and the colour-difference panel of the measured dyed sample.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <cstdlib>
#include <cmath>
#include <memory>

#include "colour/colour_difference.h"
#include "correction/correction_window.h"
#include "engine/dyes/dye_swatch.h"
#include "engine/records/settings_store.h"
#include "tests/correction/correction_fixture.h"
#include "tests/support/cie_reference.h"
#include "ui/caption_loader.h"
#include "ui/palette.h"

namespace tinctor::correction::test {
namespace {

using engine::shared;
using testing::click;

std::string captionOf(const QWidget& w) { return ui::caption(&w).toStdString(); }
QColor backOf(const QWidget& w) { return w.palette().color(w.backgroundRole()); }

int countOf(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == (colour & 0xffffff)) ++n;
    return n;
}

// Reflectance of a K/S value (plain Kubelka-Munk).
Curve curveOfKs(const std::array<double, 31>& ks) {
    Curve c;
    for (int i = 1; i <= 31; ++i) c[i] = static_cast<float>(reflectanceOfKs(ks[size_t(i - 1)]));
    return c;
}

class Displays : public DemoMaterial {
protected:
    void SetUp() override {
        DemoMaterial::SetUp();
        if (IsSkipped()) return;
        handOver(dyedRecipe(), dyeing(dyedRecipe(), 1.0), dyeing(dyedRecipe(), 0.9));
        w = std::make_unique<KSSKSS>();
        w->Show();
    }
    void TearDown() override {
        w.reset();
        DemoMaterial::TearDown();
    }
    // Reads and rewrites dye header `record` with another level count.
    void setLevelCount(int32_t record, int16_t count) {
        int16_t material = 1;
        int32_t r = record;
        ASSERT_TRUE(engine::DyeHeaderFile(engine::ReadRecord, r, "", material));
        engine::dyeDatabase().DyeHeaderBuffer.validLevels = count;
        r = record;
        ASSERT_TRUE(engine::DyeHeaderFile(engine::WriteRecord, r, "", material));
    }
    std::unique_ptr<KSSKSS> w;
};

// ---- Curve plot.

TEST_F(Displays, ModeTwoGivesTheDarkGroundAndTheDottedGrid) {
    Curve flat;
    for (int i = 1; i <= 31; ++i) flat[i] = 75;
    shared().PlotScale = 0;
    w->ZQ03C(2, flat, 12, 0);
    EXPECT_EQ(shared().PlotScale, 150);  // 0 became 150
    const QImage& image = w->Picture1[0]->image();
    const int W = image.width(), H = image.height();
    EXPECT_GT(countOf(image, qRgb(60, 60, 60)), W * H / 2);
    // A dotted line across at H / 10: grid pixels and ground pixels alternate along it.
    int grid = 0;
    for (int x = 0; x < W; ++x)
        if ((image.pixel(x, H / 10) & 0xffffff) == 0x969696) ++grid;
    EXPECT_GT(grid, W / 4);
    EXPECT_LT(grid, W);
    // 75 on a scale of 150: the curve at mid-height, 3 pixels wide, in light red.
    EXPECT_EQ(image.pixel(W / 3, H / 2) & 0xffffff, ui::qb(12).rgb() & 0xffffff);
}

TEST_F(Displays, ModeThreeOnAClearedPictureDrawsTheCurveOnBlackOnly) {
    Curve flat;
    for (int i = 1; i <= 31; ++i) flat[i] = 75;
    w->Picture1[0]->Cls();
    w->ZQ03C(3, flat, 11, 0);
    const QImage& image = w->Picture1[0]->image();
    EXPECT_EQ(countOf(image, qRgb(60, 60, 60)), 0);
    EXPECT_EQ(countOf(image, qRgb(150, 150, 150)), 0);
    EXPECT_GT(countOf(image, ui::qb(11).rgb()), image.width());
    EXPECT_EQ(image.pixel(5, 5) & 0xffffff, 0u);
}

TEST_F(Displays, ACurveWithoutPointThreeLeavesThePlotAlone) {
    Curve flat;
    for (int i = 1; i <= 31; ++i) flat[i] = 40;
    w->ZQ03C(2, flat, 12, 0);
    const QImage before = w->Picture1[0]->image().copy();
    for (float third : {0.0f, -5.0f}) {
        Curve absent = flat;
        absent[3] = third;
        w->ZQ03C(3, absent, 14, 0);
        EXPECT_EQ(w->Picture1[0]->image(), before);
    }
}

// ---- Dye list and levels.

TEST_F(Displays, TheDyeListTakesItsColourFromTheMiddleLevel) {
    // Demo dyes: record 2 has 7 levels; records 3 and 4 get counts 0 and 60 here.
    setLevelCount(3, 0);
    setLevelCount(4, 60);
    w->CorrectionListPage = 0;
    w->PRINT111();
    w->CorrectionListPage = 1;
    w->PRINT111();
    EXPECT_EQ(captionOf(w->Label6[7]), "40");  // beyond the demo dyes: no name
    EXPECT_EQ(captionOf(w->Label7[7]), "");
    EXPECT_EQ(captionOf(w->Label17[7]), "");
    EXPECT_EQ(backOf(w->Label7[7]), QColor(0, 0, 0));
    w->CorrectionListPage = 0;
    w->PRINT111();
    struct Row {
        int32_t record;
        int level;
        const char* count;
    };
    int16_t material = 1;
    int32_t two = 2;
    ASSERT_TRUE(engine::DyeHeaderFile(engine::ReadRecord, two, "", material));
    ASSERT_EQ(engine::dyeDatabase().DyeHeaderBuffer.validLevels, 7);
    for (const Row& row : {Row{2, 4, "7"}, Row{3, 1, "0"}, Row{4, 13, "24"}}) {
        int16_t R, G, B, text;
        engine::DyeLevelSwatch(row.record * 24 + row.level, R, G, B, text);
        EXPECT_EQ(backOf(w->Label7[row.record - 1]), QColor(R, G, B)) << row.record;
        EXPECT_EQ(captionOf(w->Label17[row.record - 1]), row.count) << row.record;
    }
    // The 7-level dye's level 4 differs from its neighbours: the choice shows.
    int16_t R3, G3, B3, t3, R4, G4, B4, t4;
    engine::DyeLevelSwatch(2 * 24 + 3, R3, G3, B3, t3);
    engine::DyeLevelSwatch(2 * 24 + 4, R4, G4, B4, t4);
    EXPECT_NE(QColor(R3, G3, B3), QColor(R4, G4, B4));
}

TEST_F(Displays, MoreThanEightLevelsShowTheFirstEightAndPrint3OverlaysEachFilledOne) {
    // Record 2: blank its levels 4 to 7, leaving three filled levels.
    for (int k = 4; k <= 7; ++k) {
        int32_t record = 2 * 24 + k;
        Curve none;
        float concentration = 0;
        int16_t material = 1;
        ASSERT_TRUE(engine::DyeLevelFile(engine::WriteRecord, record, none, concentration, material));
    }
    w->SelectedDye = 2;
    w->PRINT1(2);
    EXPECT_EQ(captionOf(w->Label9[0]), "0.05");
    EXPECT_EQ(captionOf(w->Label9[2]), "0.25");
    EXPECT_EQ(captionOf(w->Label9[3]), "");
    ui::DrawRecord record;
    w->Picture1[0]->record = &record;
    w->print3();
    w->Picture1[0]->record = nullptr;
    int dotted = 0;
    for (const ui::DrawOp& op : record)
        if (op.kind == ui::DrawKind::Line && op.colour == ui::qb(7) && op.style == ui::DrawDot && op.width == 1) ++dotted;
    EXPECT_EQ(dotted, 3 * 30);  // three curves of 31 points
    // Record 3 has 8 levels, its header now says 12: the table's last row is level 8 (4 %).
    setLevelCount(3, 12);
    w->SelectedDye = 3;
    w->PRINT1(3);
    EXPECT_EQ(captionOf(w->Label9[7]), "4.0");
}

// ---- Wavelength under the mouse, position.

TEST_F(Displays, TheMouseOverThePlotShowsTheWavelength) {
    ui::PictureBox& plot = *w->Picture1[0];
    auto move = [&](QWidget& target, int x) {
        QMouseEvent e(QEvent::MouseMove, QPointF(x, 10), target.mapToGlobal(QPointF(x, 10)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &e);
    };
    move(plot, plot.width() - 1);
    EXPECT_EQ(captionOf(w->Label2[6]), "700");
    move(plot, 0);
    EXPECT_EQ(captionOf(w->Label2[6]), "400");
    // 550 nm is point 16 at 15 × w / 31.
    move(plot, static_cast<int>(std::lround(15.0 * plot.width() / 31)));
    EXPECT_EQ(captionOf(w->Label2[6]), "550");
    move(*w->Picture1[2], 10);
    EXPECT_EQ(captionOf(w->Label2[6]), "");
}

TEST_F(Displays, ARestoredPositionIsPulledBackOntoTheScreen) {
    const fs::path file = engine::settingsFilePath(60);
    fs::create_directories(file.parent_path());
    std::vector<uint8_t> bytes(40, ' ');
    const std::string record2 = "-050099999";
    std::copy(record2.begin(), record2.end(), bytes.begin() + 20);
    testing::writeBytes(file, bytes);
    w->kk28ss(0);
    EXPECT_EQ(w->Left(), 0);
    EXPECT_NEAR(w->Top(), w->screenHeight() - 1000, 15);  // to the whole pixel (15 twips)
}

// ---- Colour-difference panel.

class Panel : public Displays {
protected:
    void SetUp() override {
        Displays::SetUp();
        if (IsSkipped()) return;
        auto& k = shared().KsWeights;
        for (int i = 0; i <= 31; ++i) k[i] = 1;  // plain K/S: element 0 marks them loaded
    }
    void run(const Curve& standard, const Curve& sample, int illuminantLabel = 10) {
        shared().StandardReflectance = standard;
        shared().BatchReflectance = sample;
        click(&w->Label2[illuminantLabel]);
    }
};

TEST_F(Panel, IdenticalCurvesShowNoDifferenceAndFullStrength) {
    const Curve c = dyeing(dyedRecipe(), 1.0);
    ui::DrawRecord record;
    w->Picture1[1]->record = &record;
    run(c, c);
    w->Picture1[1]->record = nullptr;
    for (int k = 31; k <= 36; ++k) EXPECT_EQ(captionOf(w->Label14[k]), "0.00") << k;
    for (int k = 43; k <= 45; ++k) EXPECT_EQ(captionOf(w->Label14[k]), "0.00") << k;
    for (int k : {18, 52, 53, 54, 56, 71, 72}) EXPECT_EQ(captionOf(w->Label2[k]), "0.00") << k;
    EXPECT_EQ(captionOf(w->Label2[33]), "100.0");
    EXPECT_EQ(captionOf(w->Label2[61]), "100.0");
    EXPECT_FLOAT_EQ(w->m.PredictedStrength, 100.0f);
    int discs = 0;
    for (const ui::DrawOp& op : record)
        if (op.kind == ui::DrawKind::Circle && op.x2 == 120) {
            EXPECT_EQ(op.y1, 2200);
            if (discs++ == 0) {
                EXPECT_EQ(op.x1, 2200);
            }
        }
    EXPECT_EQ(discs, 2);
    // The panel computes under the window's own settings and leaves the program's as they were.
    EXPECT_EQ(colour::colorimetry().CurrentIlluminant, 6);
}

TEST_F(Panel, APeakTwiceAsHighWithTheSameSumIsFullByAreaAndDoubleByPeak) {
    // Standard K/S 1 at every point (sum 31, peak 1); the sample 2 at points 1-15, 1 at 16 and
    // 0 (100 %) beyond: sum 31, peak 2.
    std::array<double, 31> standardKs, sampleKs;
    for (int i = 0; i < 31; ++i) {
        standardKs[size_t(i)] = 1;
        sampleKs[size_t(i)] = i < 15 ? 2 : i == 15 ? 1 : 0;
    }
    run(curveOfKs(standardKs), curveOfKs(sampleKs));
    EXPECT_EQ(captionOf(w->Label2[33]), "100.0");
    EXPECT_EQ(captionOf(w->Label2[61]), "200.0");
}

TEST_F(Panel, UnderAChosenIlluminantTheCellsAreItsOwnAndTheSixRowsStay) {
    const Curve standard = dyeing(dyedRecipe(), 1.0), sample = dyeing(dyedRecipe(), 0.8);
    run(standard, sample, 11);  // A
    EXPECT_EQ(w->m.CorrectionIlluminant, colour::IlluminantA);
    EXPECT_EQ(colour::colorimetry().CurrentIlluminant, 6) << "the window's illuminant outlived its computation";
    // Both colours from the published CIE tables (A, 10 degrees).
    const auto sA = testing::cieReferenceColour(standard, colour::IlluminantA, colour::Observer10);
    const auto bA = testing::cieReferenceColour(sample, colour::IlluminantA, colour::Observer10);
    ASSERT_TRUE(sA && bA);
    const double Ls = sA->L, as = sA->a, bs = sA->b, Lb = bA->L, ab = bA->a, bb = bA->b;
    auto shown = [&](int k) { return std::stod(captionOf(w->Label2[k])); };
    EXPECT_NEAR(shown(34), Ls, 0.006);
    EXPECT_NEAR(shown(35), as, 0.006);
    EXPECT_NEAR(shown(36), bs, 0.006);
    EXPECT_NEAR(shown(37), Lb, 0.006);
    EXPECT_NEAR(shown(52), Lb - Ls, 0.006);
    EXPECT_NEAR(shown(53), ab - as, 0.006);
    const double deltaEa = std::sqrt((Lb - Ls) * (Lb - Ls) + (ab - as) * (ab - as) + (bb - bs) * (bb - bs));
    EXPECT_NEAR(std::stod(captionOf(w->Label14[32])), deltaEa, 0.006);
    // Under D65 the ΔE differs from A's: the six rows are six illuminants.
    const auto s65 = testing::cieReferenceColour(standard, colour::IlluminantD65, colour::Observer10);
    const auto b65 = testing::cieReferenceColour(sample, colour::IlluminantD65, colour::Observer10);
    ASSERT_TRUE(s65 && b65);
    const double deltaE65 = testing::cie76Difference(*s65, *b65);
    EXPECT_NEAR(std::stod(captionOf(w->Label14[31])), deltaE65, 0.006);
    EXPECT_GT(std::fabs(deltaE65 - deltaEa), 0.02);
    // The dyed sample is weaker: darker standard, a lower strength by area.
    EXPECT_LT(std::stod(captionOf(w->Label2[33])), 100);
    EXPECT_GT(shown(52), 0);
}

TEST_F(Panel, WithoutADyedSampleNoEarlierSampleFiguresStay) {
    const Curve standard = dyeing(dyedRecipe(), 1.0);
    run(standard, dyeing(dyedRecipe(), 0.8));
    ASSERT_NE(captionOf(w->Label2[37]), "");
    run(standard, Curve{});
    for (int k : {18, 33, 37, 38, 39, 46, 49, 52, 56, 61, 71, 72}) EXPECT_EQ(captionOf(w->Label2[k]), "") << k;
    for (int k = 31; k <= 36; ++k) EXPECT_EQ(captionOf(w->Label14[k]), "") << k;
    EXPECT_NE(captionOf(w->Label2[34]), "");  // the standard's own L*
}

TEST_F(Panel, AWhiteStandardShowsNoStrength) {
    Curve white;
    for (int i = 1; i <= 31; ++i) white[i] = 100;
    w->m.PredictedStrength = 42;
    run(white, dyeing(dyedRecipe(), 0.8));
    EXPECT_EQ(captionOf(w->Label2[33]), "-");
    EXPECT_EQ(captionOf(w->Label2[61]), "-");
    EXPECT_EQ(w->m.PredictedStrength, 42);
}

// ---- Captions.

TEST_F(Displays, PanelCaptionsFollowTheLanguage) {
    ui::chooseLanguage(1);
    w->pvbvb();
    EXPECT_EQ(captionOf(w->Label2[62]), "Area");
    EXPECT_EQ(captionOf(w->Label2[63]), "Main");
    EXPECT_EQ(captionOf(w->Label2[69]), "Shade");
    ui::chooseLanguage(2);
    w->pvbvb();
    EXPECT_EQ(captionOf(w->Label2[62]), "面積");
    EXPECT_EQ(captionOf(w->Label2[70]), "濃度差");
}

}  // namespace
}  // namespace tinctor::correction::test

namespace tinctor::correction::test {
namespace {

class SearchScreen : public DemoMaterial {};

// After an illuminant-method search and a hand step on the red dye, the prediction leaves the
// standard: the hue circle shows both markers and the line to the rim, the diagram its point
// off the centre. The screens of the three languages are kept under TINCTOR_SCREENSHOT_DIR.
TEST_F(SearchScreen, AfterASearchAndAHandStepTheDrawingsShowBothColours) {
    handOver(dyedRecipe(), dyeing(dyedRecipe(), 1.0), dyeing(dyedRecipe(), 0.9));
    KSSKSS w;
    w.Show();
    click(&w.Command1[32]);
    for (int i = 0; i < 8; ++i) click(&w.Command1[2]);  // + on slot 2 (Red 3B) by the step 0.01
    const QImage& circle = w.Picture1[2]->image();
    EXPECT_GT(countOf(circle, ui::qb(11).rgb()), 50);  // the standard's marker
    EXPECT_GT(countOf(circle, ui::qb(15).rgb()), 50);  // the prediction's
    EXPECT_GT(countOf(circle, ui::qb(12).rgb()), 30);  // the line to the rim, 3 wide
    const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR");
    for (int16_t language = 1; language <= 3; ++language) {
        ui::chooseLanguage(language);
        w.pvbvb();
        const QPixmap shot = w.grab();
        EXPECT_EQ(shot.size(), QSize(1320, 847));
        if (keep)
            shot.save(QString::fromStdString(std::string(keep) + "/correction_window_search" +
                                             (language == 1 ? std::string() : "_" + std::to_string(language)) + ".png"));
    }
}

}  // namespace
}  // namespace tinctor::correction::test

namespace tinctor::correction::test {
namespace {

void key(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}

class Keys : public DemoMaterial {};

// Enter from the last reflectance box (57) goes to the first box, Up in box 0 stays; box 13
// (a dyed amount) inserts what is typed, box 14 overwrites.
TEST_F(Keys, EnterWrapsFromTheLastBoxAndBoxThirteenInserts) {
    handOver(dyedRecipe(), dyeing(dyedRecipe(), 1.0), dyeing(dyedRecipe(), 0.9));
    KSSKSS w;
    w.Show();
    w.activateWindow();
    w.Text1[57].setFocus();
    QApplication::processEvents();
    if (QApplication::focusWidget() != &w.Text1[57]) GTEST_SKIP() << "no keyboard focus on this platform";
    key(&w.Text1[57], Qt::Key_Return, "\r");
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &w.Text1[0]);
    key(&w.Text1[0], Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &w.Text1[0]);
    for (auto [box, typed] : {std::pair{13, "912"}, std::pair{14, "92"}}) {
        w.Text1[box].setFocus();
        QApplication::processEvents();
        w.Text1[box].setText("12");
        w.Text1[box].setCursorPosition(0);
        key(&w.Text1[box], Qt::Key_9, "9");
        EXPECT_EQ(w.Text1[box].text().toStdString(), typed) << box;
    }
}

}  // namespace
}  // namespace tinctor::correction::test
