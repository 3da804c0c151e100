// The hue circle and hexagon diagrams as the screen shows them: where every spot lies and in
// which colour, the rim spots and their sizes, the markers, what a redraw clears in each
// variant, and how often the hue-shift files are touched by a whole drawing.
#include "huecircle/hue_diagram.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "colour/curve.h"
#include "colour/hue_circle_geometry.h"
#include "engine/huecircle/dch_display_colour.h"
#include "engine/huecircle/hue_shift_table.h"
#include "engine/state/working_state.h"
#include "tests/engine/huecircle/hue_shift_fixture.h"
#include "tests/support/qt_app.h"
#include "ui/curve_plot.h"
#include "ui/palette.h"
#include "ui/twips.h"

namespace tinctor::huecircle::test {
namespace {

namespace fs = std::filesystem;
using tinctor::testing::HueShiftTest;

constexpr double Pi = 3.14159265358979323846;
constexpr float Side = 8055;       // the workbench picture, twips
constexpr double Centre = 4028;    // 4027.5 rounded halves to even
constexpr double R = 3624.75;      // 0.9 x 4027.5
constexpr double Placement = 0.95 * R;

// A picture that counts its drawing operations.
class CountingPicture : public ui::PictureBox {
public:
    int operations = 0;

protected:
    void paint(const std::function<void(QPainter&)>& op) override {
        ++operations;
        PictureBox::paint(op);
    }
};

struct Window {
    CountingPicture picture;
    colour::DiagramGeometry geometry;
    int16_t kind = DiagramCircle;
    DiagramVariant variant;

    KeptWorkbenchDiagram* kept = nullptr;

    explicit Window(DiagramVariant v) : variant(v) {
        picture.setSizeTwips(static_cast<int>(Side), static_cast<int>(Side));
        setWorkbenchGeometry(geometry, Side);
    }
    HueDiagram diagram() { return {picture, geometry, kind, variant, kept}; }
    QColor at(double x, double y) const {
        return picture.image().pixelColor(static_cast<int>(std::floor(x / ui::TwipsPerPixel)),
                                          static_cast<int>(std::floor(y / ui::TwipsPerPixel)));
    }
    // The point at `distance` twips from the centre in the direction of `hue` (0 up, clockwise).
    QColor atPolar(double hue, double distance) const {
        return at(Centre + distance * std::sin(hue * Pi / 180), Centre - distance * std::cos(hue * Pi / 180));
    }
};

QColor displayColour(float D, float C, float H) {
    int16_t r = 0, g = 0, b = 0, text = 0;
    engine::DchToRgb(D, C, H, r, g, b, text);
    return QColor(r, g, b);
}

bool near(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

class HueDiagramTest : public HueShiftTest {
protected:
    void SetUp() override {
        HueShiftTest::SetUp();
        testing::qtApp();
        colour::hueCircleGeometry().reset();
    }
};

TEST_F(HueDiagramTest, WorkbenchGeometryOfItsPicture) {
    Window w(DiagramVariant::Workbench);
    EXPECT_EQ(w.geometry[0], 4027.5f);
    EXPECT_EQ(w.geometry[1], 4027.5f);
    EXPECT_EQ(w.geometry[2], 3624.75f);
}

TEST_F(HueDiagramTest, CircleFieldHas721SpotsOnRingsOf6iAtTheirColours) {
    Window w(DiagramVariant::Editor);
    WUDA333(w.diagram());
    EXPECT_EQ(w.picture.operations, 721);
    EXPECT_EQ(w.at(Centre, Centre), displayColour(0, 0, 0));
    for (int i = 1; i <= 15; ++i) {
        const float chroma = i * 100.0f / 15;
        for (int k = 0; k < 6 * i; ++k) {
            const float hue = k * 360.0f / (6 * i);
            ASSERT_EQ(w.atPolar(hue, Placement * chroma / 100), displayColour(34, chroma, hue))
                << "ring " << i << " hue " << hue;
        }
    }
    // Ring 1: six spots 60 degrees apart at chroma 6.67; between them the ground shows.
    EXPECT_EQ(w.atPolar(30, Placement / 15), QColor(0, 0, 0));
    // Ring 15: a spot every 4 degrees at 0.95 R, the ground halfway between two.
    EXPECT_EQ(w.atPolar(2, Placement), QColor(0, 0, 0));
    EXPECT_EQ(w.atPolar(0, Placement + 90), displayColour(34, 100, 0));   // inside the spot (R / 36)
    EXPECT_EQ(w.atPolar(0, Placement + 110), QColor(0, 0, 0));            // past its edge
}

TEST_F(HueDiagramTest, HexagonFieldLaysItsSpotsAlongTheHexagonSides) {
    Window w(DiagramVariant::Editor);
    w.kind = DiagramHexagon;
    WUDA333(w.diagram());
    EXPECT_EQ(w.picture.operations, 721);
    EXPECT_EQ(w.at(Centre, Centre), displayColour(0, 0, 0));
    for (int i = 1; i <= 15; ++i) {
        const double corner = Placement * i / 15;
        for (int side = 0; side < 6; ++side) {
            const double a0 = side * Pi / 3, a1 = (side + 1) * Pi / 3;
            for (int j = 0; j < i; ++j) {
                const double t = static_cast<double>(j) / i;
                const double dx = corner * ((1 - t) * std::sin(a0) + t * std::sin(a1));
                const double dy = -corner * ((1 - t) * std::cos(a0) + t * std::cos(a1));
                double hue = std::atan2(dx, -dy) * 180 / Pi;
                if (hue < 0) hue += 360;
                const double chroma = std::hypot(dx, dy) / Placement * 100;
                const QColor seen = w.at(Centre + dx, Centre + dy);
                ASSERT_TRUE(near(seen, displayColour(34, static_cast<float>(chroma), static_cast<float>(hue)), 2))
                    << "ring " << i << " side " << side << " point " << j << " " << seen.name().toStdString();
            }
        }
    }
    // The middle of a side lies inside the circle of its corners: ring 14's at chroma 80.8.
    EXPECT_EQ(w.atPolar(30, Placement * 14 / 15), QColor(0, 0, 0));
    const double middle = 14.0 / 15 * 100 * std::sqrt(3.0) / 2;
    EXPECT_TRUE(near(w.atPolar(30, Placement * middle / 100), displayColour(34, static_cast<float>(middle), 30), 2));
}

// The width, in pixels, of the spot about (x, y) along its row: walks in from 25 pixels on
// either side to its first pixel of `colour` (the letter on the spot is never reached).
int spotWidth(const Window& w, double x, double y, const QColor& colour) {
    const int px = static_cast<int>(std::floor(x / ui::TwipsPerPixel));
    const int py = static_cast<int>(std::floor(y / ui::TwipsPerPixel));
    int left = px - 25, right = px + 25;
    while (left < px && w.picture.image().pixelColor(left, py) != colour) ++left;
    while (right > px && w.picture.image().pixelColor(right, py) != colour) --right;
    return right - left + 1;
}

TEST_F(HueDiagramTest, WorkbenchDiagramHasItsFrameAndSixRimSpotsOutsideTheField) {
    Window w(DiagramVariant::Workbench);
    PPCCA(w.diagram());
    EXPECT_EQ(w.picture.operations, 2 + 6 + 6 + 721);
    EXPECT_EQ(w.picture.BackColor(), QColor(0, 0, 0));
    EXPECT_EQ(w.atPolar(200, 0.98 * R), QColor(130, 130, 130));  // the rim
    const struct {
        float hue;
        bool major;
    } rims[] = {{0, true}, {60, false}, {120, true}, {180, false}, {240, true}, {300, false}};
    int major = 100, minor = 0;
    for (const auto& rim : rims) {
        const double x = Centre + 1.03 * R * std::sin(rim.hue * Pi / 180);
        const double y = Centre - 1.03 * R * std::cos(rim.hue * Pi / 180);
        const QColor colour = displayColour(32, 90, rim.hue);
        EXPECT_EQ(w.at(x - 100, y), colour) << rim.hue;
        const int width = spotWidth(w, x, y, colour);
        // r0 = 4027.5 / 24 = 167.8 twips (11.2 pixels); O, P and G 0.85 of that (9.5); the
        // outline adds a pixel to the width.
        if (rim.major) {
            EXPECT_NEAR(width, 2 * 11.2 + 1, 1.5) << rim.hue;
            major = std::min(major, width);
        } else {
            EXPECT_NEAR(width, 2 * 9.5 + 1, 1.5) << rim.hue;
            minor = std::max(minor, width);
        }
        // The letter is written on the spot.
        int letter = 0;
        for (int dy = -5; dy <= 7; ++dy)
            for (int dx = -5; dx <= 5; ++dx)
                if (w.at(x + dx * 15.0, y + dy * 15.0) != colour) ++letter;
        EXPECT_GT(letter, 5) << rim.hue;
    }
    EXPECT_LT(minor, major);  // every Y, R, B spot is larger than every O, P, G spot
}

TEST_F(HueDiagramTest, MarkerOfChromaZeroIsOnlyTheSpoke) {
    Window w(DiagramVariant::Editor);
    float C = 0;
    PPCCB(w.diagram(), MarkerAdd, 0, C, 90, 15);
    const QImage& image = w.picture.image();
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(0, 0, 0)) {
                ++lit;
                ASSERT_NEAR(y * 15.0, Centre, 45) << x << "," << y;                 // on the spoke, 3 pixels wide
                ASSERT_TRUE(x * 15.0 >= Centre - 45 && x * 15.0 <= Centre + R + 45) << x;
            }
    EXPECT_GT(lit, 3 * 230);
    EXPECT_EQ(w.atPolar(90, 0.5 * R), QColor(255, 255, 255));
    EXPECT_EQ(w.atPolar(90, 0.99 * R), QColor(255, 255, 255));
}

TEST_F(HueDiagramTest, MarkerOfChroma100HasItsRingAtTheRimJustOutsideTheField) {
    Window w(DiagramVariant::Editor);
    WUDA333(w.diagram());
    float C = 100;
    PPCCB(w.diagram(), MarkerAdd, 0, C, 90, 15);
    EXPECT_EQ(C, 100);
    for (double hue : {0.0, 180.0, 272.0, 44.0}) {  // hues of ring 15's spots
        bool ring = false;
        for (double d = R - 20; d <= R + 20; d += 5) ring |= w.atPolar(hue, d) == QColor(255, 255, 255);
        EXPECT_TRUE(ring) << hue;
        EXPECT_EQ(w.atPolar(hue, Placement), displayColour(34, 100, static_cast<float>(hue))) << hue;
    }
}

TEST_F(HueDiagramTest, SpokeOnlyMarkerSetsTheChromaTo0AndStopsAtTheGivenChroma) {
    Window w(DiagramVariant::Editor);
    float C = 80;
    PPCCB(w.diagram(), MarkerSpokeOnly, 50, C, 90, 15);
    EXPECT_EQ(C, 0);
    EXPECT_EQ(w.atPolar(90, 0.4 * R), QColor(255, 255, 255));
    EXPECT_EQ(w.atPolar(90, 0.6 * R), QColor(0, 0, 0));
    EXPECT_EQ(w.atPolar(0, 0.8 * R), QColor(0, 0, 0));
}

TEST_F(HueDiagramTest, WorkbenchMarkersAddUpAndARedrawStartsAfresh) {
    Window used(DiagramVariant::Workbench);
    PPCCA(used.diagram());
    float C1 = 50, C2 = 30, C3 = 70;
    PPCCB(used.diagram(), MarkerAdd, 0, C1, 0, 9);
    PPCCB(used.diagram(), MarkerAdd, 0, C2, 120, 15);
    // Both rings are on the diagram: 0.5 R in light blue, 0.3 R in white.
    EXPECT_EQ(used.atPolar(270, 0.5 * R), ui::qb(9));
    EXPECT_EQ(used.atPolar(270, 0.3 * R), ui::qb(15));
    EXPECT_EQ(used.picture.DrawWidth, 3);

    PPCCB(used.diagram(), MarkerRedraw, 0, C3, 240, 15);
    Window fresh(DiagramVariant::Workbench);
    PPCCA(fresh.diagram());
    PPCCB(fresh.diagram(), MarkerAdd, 0, C3, 240, 15);
    EXPECT_EQ(used.picture.image(), fresh.picture.image());
}

TEST_F(HueDiagramTest, EditorRedrawClearsAndDrawsOnlyTheField) {
    Window editor(DiagramVariant::Editor);
    float C = 0;
    PPCCB(editor.diagram(), MarkerAdd, 0, C, 90, 15);
    editor.kind = DiagramHexagon;
    float C2 = 40;
    PPCCB(editor.diagram(), MarkerRedraw, 0, C2, 300, 15);
    Window fresh(DiagramVariant::Editor);
    fresh.kind = DiagramHexagon;
    DD66666S(fresh.diagram());
    PPCCB(fresh.diagram(), MarkerAdd, 0, C2, 300, 15);
    EXPECT_EQ(editor.picture.image(), fresh.picture.image());
    EXPECT_EQ(editor.atPolar(90, 0.99 * R), QColor(0, 0, 0));  // the old spoke is gone
    EXPECT_EQ(editor.atPolar(0, 1.03 * R), QColor(0, 0, 0));   // no rim spots in the editor

    // The workbench's field is drawn over what is there (its whole diagram clears first).
    Window bench(DiagramVariant::Workbench);
    float C3 = 0;
    PPCCB(bench.diagram(), MarkerAdd, 0, C3, 90, 15);
    WUDA333(bench.diagram());
    EXPECT_EQ(bench.atPolar(90, 0.99 * R), QColor(255, 255, 255));
    bench.kind = DiagramHexagon;
    WUDA333(bench.diagram());
    EXPECT_EQ(bench.atPolar(90, 0.99 * R), QColor(255, 255, 255));
}

TEST_F(HueDiagramTest, GeometryWithoutARadiusDrawsNoWildSpots) {
    for (float bad : {std::nanf(""), INFINITY, -5.0f}) {
        for (int16_t kind : {DiagramCircle, DiagramHexagon}) {
            Window w(DiagramVariant::Workbench);
            w.kind = kind;
            w.geometry[2] = bad;
            PPCCA(w.diagram());
            float C = 50;
            PPCCB(w.diagram(), MarkerAdd, 0, C, 45, 15);
            // Nothing lands outside the picture's middle: no spot of the field ring at 0.95 of
            // a radius that is not there.
            EXPECT_EQ(w.atPolar(0, Placement), QColor(0, 0, 0)) << bad << " " << kind;
        }
    }
}

TEST_F(HueDiagramTest, WholeDrawingsOpenEachLevelFileOnce) {
    makeFolder();
    for (int level : {32, 34}) {
        std::vector<testing::ShiftRecord> records;
        for (int i = 1; i <= 720; ++i) records.push_back({static_cast<float>(level), 99.99f, (i - 1) / 2.0f, (i - 1) / 2.0f});
        testing::writeBytes(testing::shiftFile(root, level), testing::shiftFileBytes(records));
        testing::settle(testing::shiftFile(root, level));
    }
    Window w(DiagramVariant::Workbench);
    for (int draw = 0; draw < 3; ++draw) {
        w.kind = draw == 1 ? DiagramHexagon : DiagramCircle;
        PPCCA(w.diagram());
    }
    EXPECT_EQ(engine::hueShiftTables().FileOpens, 2);
    EXPECT_EQ(engine::hueShiftTables().FileLooks, 2 + 2 + 2);  // levels 32 (rim, centre) and 34 (field)
}

TEST_F(HueDiagramTest, MissingFolderIsLookedAtOncePerLevelAndNothingIsCreated) {
    Window w(DiagramVariant::Workbench);
    PPCCA(w.diagram());
    EXPECT_EQ(engine::hueShiftTables().FileLooks, 2);
    w.kind = DiagramHexagon;
    PPCCA(w.diagram());
    EXPECT_EQ(engine::hueShiftTables().FileLooks, 4);
    EXPECT_EQ(engine::hueShiftTables().FileOpens, 0);
    EXPECT_TRUE(fs::is_empty(root.path()));
    // The spots show the neutral table's colours.
    EXPECT_NE(w.atPolar(0, Placement), QColor(0, 0, 0));
}

// The description window's graph: an absent curve draws nothing, not even the frame.
TEST_F(HueDiagramTest, GraphOfAnAbsentCurveDrawsNothing) {
    ui::PictureBox graph;
    graph.setSizeTwips(6735, 4215);
    graph.setBackColor(QColor(12, 34, 56));
    const QImage before = graph.image();
    engine::shared().PlotScale = 0;
    colour::Curve absent{};
    absent[1] = 40;
    absent[2] = 40;
    for (int mode : {1, 2, 3}) ui::ZQ03C(graph, mode, absent, 14, 0);
    EXPECT_EQ(graph.image(), before);
    EXPECT_EQ(engine::shared().PlotScale, 0);
    colour::Curve present{};
    for (int i = 1; i <= 31; ++i) present[i] = 50;
    ui::ZQ03C(graph, 3, present, 14, 0);
    EXPECT_NE(graph.image(), before);
    EXPECT_EQ(engine::shared().PlotScale, 150);
    engine::shared().PlotScale = 0;
}

// The picture of both fields with the used (light blue) and adjusted (white) markers, kept in
// the build folder for a look.
TEST_F(HueDiagramTest, PictureOfBothDiagrams) {
    Window circle(DiagramVariant::Workbench), hexagon(DiagramVariant::Workbench);
    hexagon.kind = DiagramHexagon;
    for (Window* w : {&circle, &hexagon}) {
        float used = 45, adjusted = 62;
        PPCCB(w->diagram(), MarkerRedraw, 0, used, 30, 9);
        PPCCB(w->diagram(), MarkerAdd, 0, adjusted, 48, 15);
    }
    QImage both(circle.picture.image().width() * 2 + 10, circle.picture.image().height(), QImage::Format_RGB32);
    both.fill(QColor(60, 60, 60));
    {
        QPainter p(&both);
        p.drawImage(0, 0, circle.picture.image());
        p.drawImage(circle.picture.image().width() + 10, 0, hexagon.picture.image());
    }
    EXPECT_EQ(both.pixelColor(0, 0), QColor(0, 0, 0));
    if (const char* build = std::getenv("TINCTOR_BUILD_DIR"))
        both.save(QString::fromStdString((fs::path(build) / "hue_diagrams.png").string()));
}

// The hexagon field made once for a geometry and drawn again from what was kept: the same
// picture, the same radius in the geometry and the same outline state as a draw that makes
// the field afresh (also when another outline was made in between), after a draw for another
// geometry and back, and from a geometry whose radius is given as 0 (the centre's x).
TEST_F(HueDiagramTest, AHexagonDrawnAgainIsTheHexagonDrawnAfresh) {
    auto drawn = [](float side, bool radiusZero) {
        Window w(DiagramVariant::Editor);
        w.picture.setSizeTwips(static_cast<int>(side), static_cast<int>(side));
        setWorkbenchGeometry(w.geometry, side);
        if (radiusZero) w.geometry[2] = 0;
        w.kind = DiagramHexagon;
        DD66666S(w.diagram());
        const auto& o = colour::hueCircleGeometry();
        std::vector<float> state;
        for (int j = 0; j <= 6 * FieldRings; ++j) state.insert(state.end(), {o.OutlineDepth[j], o.OutlineChroma[j], o.OutlineHue[j]});
        return std::tuple{w.picture.image(), w.geometry[2], state};
    };
    for (bool radiusZero : {false, true}) {
        SCOPED_TRACE(radiusZero);
        const auto first = drawn(Side, radiusZero);
        colour::DiagramGeometry elsewhere{};
        elsewhere[0] = elsewhere[1] = 1000, elsewhere[2] = 700;
        colour::BuildDiagramOutline(90, 55, elsewhere, 20);  // another outline in the state
        const auto again = drawn(Side, radiusZero);
        const auto other = drawn(6000, radiusZero);
        const auto back = drawn(Side, radiusZero);
        EXPECT_EQ(std::get<0>(again), std::get<0>(first));
        EXPECT_EQ(std::get<1>(again), std::get<1>(first));
        EXPECT_EQ(std::get<2>(again), std::get<2>(first));
        EXPECT_EQ(std::get<0>(back), std::get<0>(first));
        EXPECT_EQ(std::get<2>(back), std::get<2>(first));
        EXPECT_NE(std::get<0>(other), std::get<0>(first)) << "another geometry draws another field";
        EXPECT_EQ(std::get<1>(first), radiusZero ? Side / 2 : static_cast<float>(R));
    }
}

// The circle field drawn from the places kept for its geometry: the same picture and the
// same operations as the field drawn spot by spot through PCTWW, for one geometry, another,
// the first again, and a geometry whose radius is 0.
TEST_F(HueDiagramTest, ACircleDrawnFromItsKeptPlacesIsTheCircleDrawnSpotBySpot) {
    struct Case {
        float side;
        bool radiusZero;
    };
    for (const Case c : {Case{Side, false}, Case{6000, false}, Case{Side, false}, Case{Side, true}}) {
        SCOPED_TRACE(::testing::Message() << c.side << (c.radiusZero ? " radius 0" : ""));
        auto prepared = [&](Window& w) {
            w.picture.setSizeTwips(static_cast<int>(c.side), static_cast<int>(c.side));
            setWorkbenchGeometry(w.geometry, c.side);
            if (c.radiusZero) w.geometry[2] = 0;
        };
        Window kept(DiagramVariant::Editor), bySpot(DiagramVariant::Editor);
        prepared(kept);
        prepared(bySpot);
        WUDA333(kept.diagram());
        bySpot.picture.Cls();
        bySpot.picture.DrawWidth = 1;
        PCTWW(bySpot.diagram(), 0, 0, 0);
        for (int i = 1; i <= FieldRings; ++i)
            for (int k = 1; k <= 6 * i; ++k)
                PCTWW(bySpot.diagram(), FieldDepth, static_cast<float>(i) * 100 / FieldRings,
                      static_cast<float>(k - 1) * (360.0f / static_cast<float>(6 * i)));
        EXPECT_EQ(kept.picture.operations, bySpot.picture.operations);
        EXPECT_EQ(kept.picture.image(), bySpot.picture.image());
        EXPECT_EQ(kept.geometry[2], bySpot.geometry[2]);
    }
}

// Everything a workbench drawing leaves: the picture, the drawing state, the radius in the
// geometry and the hexagon outline state.
struct Drawn {
    QImage image;
    QColor fill, fore;
    int fillStyle = 0, drawWidth = 0, drawStyle = 0;
    double fontSize = 0, x = 0, y = 0;
    float radius = 0;
    std::vector<float> outline;
    bool operator==(const Drawn&) const = default;
};
Drawn drawnOf(const Window& w) {
    const ui::PictureBox& p = w.picture;
    Drawn d{p.image(), p.FillColor, p.ForeColor, p.FillStyle, p.DrawWidth, p.DrawStyle, p.FontSize, p.CurrentX,
            p.CurrentY, w.geometry[2], {}};
    const auto& o = colour::hueCircleGeometry();
    for (int j = 0; j <= 6 * FieldRings; ++j) d.outline.insert(d.outline.end(), {o.OutlineDepth[j], o.OutlineChroma[j], o.OutlineHue[j]});
    return d;
}

// The workbench diagram copied from the drawing its window kept is the diagram drawn afresh
// (picture, drawing state, radius and outline state), and a change of anything the drawing
// shows draws it afresh: each step changes both windows alike, then both draw the diagram.
TEST_F(HueDiagramTest, AKeptWorkbenchDrawingIsTheDrawingMadeAfresh) {
    KeptWorkbenchDiagram kept;
    Window keeping(DiagramVariant::Workbench), fresh(DiagramVariant::Workbench);
    keeping.kept = &kept;
    auto both = [&](const std::function<void(Window&)>& change) {
        change(keeping);
        change(fresh);
    };
    auto sized = [](float side, bool geometryToo) {
        return [=](Window& w) {
            w.picture.setSizeTwips(static_cast<int>(side), static_cast<int>(side));
            if (geometryToo) setWorkbenchGeometry(w.geometry, side);
        };
    };
    auto shiftTable = [&](Window&) {
        // The field's level with another chroma scale: other colours.
        makeFolder();
        std::vector<testing::ShiftRecord> records;
        for (int i = 1; i <= 720; ++i) records.push_back({34, 60, (i - 1) / 2.0f, (i - 1) / 2.0f});
        testing::writeBytes(testing::shiftFile(root, 34), testing::shiftFileBytes(records));
    };
    struct Step {
        const char* what;
        std::function<void(Window&)> change;
        bool copied;
    };
    const Step steps[] = {
        {"first circle", [](Window&) {}, false},
        {"circle again after markers and a list over it",
         [](Window& w) {
             float C = 40;
             PPCCB(w.diagram(), MarkerAdd, 0, C, 80, 15);
             w.picture.setBackColor(ui::qb(7));
             w.picture.Line(0, 0, 3000, 3000, ui::qb(12));
         },
         true},
        {"hexagon", [](Window& w) { w.kind = DiagramHexagon; }, false},
        {"hexagon again", [](Window&) {}, true},
        {"circle, kept beside the hexagon", [](Window& w) { w.kind = DiagramCircle; }, true},
        {"bold letters", [](Window& w) { w.picture.FontBold = true; }, false},
        {"bold letters again", [](Window&) {}, true},
        {"another origin", [](Window& w) { w.picture.ScaleLeft = 300; }, false},
        {"the first origin", [](Window& w) { w.picture.ScaleLeft = 0; }, false},
        {"a larger picture, the same geometry", sized(9000, false), false},
        {"the geometry of that picture", sized(9000, true), false},
        {"the first picture", sized(Side, true), false},
        {"a table file put into its folder", shiftTable, false},
        {"the changed table again", [](Window&) {}, true},
        {"a radius of 0, hexagon",
         [](Window& w) {
             w.kind = DiagramHexagon;
             w.geometry[2] = 0;
         },
         false},
        {"a radius of 0 again (the hexagon set it)", [](Window& w) { w.geometry[2] = 0; }, true},
    };
    int copies = 0;
    Drawn before;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        both(step.change);
        PPCCA(keeping.diagram());
        PPCCA(fresh.diagram());
        copies += step.copied ? 1 : 0;
        EXPECT_EQ(kept.copies, copies);
        const Drawn d = drawnOf(keeping);
        EXPECT_TRUE(d == drawnOf(fresh));
        if (std::string(step.what) == "a table file put into its folder") {
            EXPECT_NE(d.image, before.image);
        }
        // The markers drawn next land on the copy as on the drawing.
        float C1 = 55, C2 = 55;
        PPCCB(keeping.diagram(), MarkerAdd, 0, C1, 200, 9);
        PPCCB(fresh.diagram(), MarkerAdd, 0, C2, 200, 9);
        EXPECT_EQ(keeping.picture.image(), fresh.picture.image());
        before = d;
    }
    EXPECT_LE(kept.drawings.size(), 2u);  // one per kind
}

// A picture that notes its operations is drawn, never copied; a window's kept drawing turned
// off draws every time.
TEST_F(HueDiagramTest, AKeptWorkbenchDrawingIsNotUsedWhereEveryOperationIsToBeSeen) {
    KeptWorkbenchDiagram kept;
    Window w(DiagramVariant::Workbench);
    w.kept = &kept;
    PPCCA(w.diagram());
    ui::DrawRecord record;
    w.picture.record = &record;
    PPCCA(w.diagram());
    w.picture.record = nullptr;
    EXPECT_EQ(record.size(), 2u + 6 + 6 + 721);
    EXPECT_EQ(kept.copies, 0);
    kept.enabled = false;
    w.picture.operations = 0;
    PPCCA(w.diagram());
    EXPECT_EQ(w.picture.operations, 2 + 6 + 6 + 721);
    EXPECT_EQ(kept.copies, 0);
}

}  // namespace
}  // namespace tinctor::huecircle::test
