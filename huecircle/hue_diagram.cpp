#include "huecircle/hue_diagram.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/huecircle/dch_display_colour.h"
#include "platform/rounding.h"
#include "ui/palette.h"

namespace tinctor::huecircle {

namespace {

struct Centre {
    int16_t x, y;
};

// Centres are placed in whole twips, halves to even.
Centre roundedCentre(const HueDiagram& d) {
    return {platform::toInt16(d.geometry[0]), platform::toInt16(d.geometry[1])};
}

// The picture position of (hue, chroma) at `radius` about `centre`; false when it has none.
bool place(float hue, float chroma, float radius, Centre centre, float& x, float& y) {
    if (!std::isfinite(hue) || !std::isfinite(chroma) || !std::isfinite(radius)) return false;
    colour::DiagramPolar(2, hue, chroma, radius, centre.x, centre.y, x, y);
    return true;
}

QColor displayColour(float D, float C, float H) {
    int16_t r = 0, g = 0, b = 0, text = 0;
    engine::DchToRgb(D, C, H, r, g, b, text);
    return QColor(r, g, b);
}

void spot(ui::PictureBox& picture, float x, float y, float radius, const QColor& colour) {
    picture.FillStyle = ui::FillSolid;
    picture.FillColor = colour;
    picture.Circle(x, y, radius, colour);
}

float spotRadius(const HueDiagram& d) { return d.geometry[2] / 36; }

struct RimHue {
    const char* letter;
    float hue;
    bool major;
};
constexpr RimHue RimHues[6] = {{"Y", 0, true},    {"O", 60, false}, {"R", 120, true},
                               {"P", 180, false}, {"B", 240, true}, {"G", 300, false}};

uint32_t bitsOf(float v) {
    uint32_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// The circle field's spots: the centre, then 6 i spots on ring i, each with its place in the
// picture. The places follow from the geometry alone, so they are kept from draw to draw for
// the geometry they were made for (a spot without a place is left out, as PCTWW leaves it).
struct KeptField {
    struct Spot {
        float D, C, H, x, y;
    };
    bool made = false;
    uint32_t key[3] = {};  // the geometry's bits as given
    std::vector<Spot> spots;

    bool madeFor(const colour::DiagramGeometry& geometry) const {
        return made && key[0] == bitsOf(geometry[0]) && key[1] == bitsOf(geometry[1]) && key[2] == bitsOf(geometry[2]);
    }
    void startFor(const colour::DiagramGeometry& geometry) {
        made = false;
        spots.clear();
        for (int i = 0; i < 3; ++i) key[i] = bitsOf(geometry[i]);
    }
};
using CircleField = KeptField;

const CircleField& circleFieldOf(const colour::DiagramGeometry& geometry) {
    static CircleField field;
    if (field.madeFor(geometry)) return field;
    field.startFor(geometry);
    const float placement = FieldPlacement * geometry[2];
    const Centre centre{platform::toInt16(geometry[0]), platform::toInt16(geometry[1])};
    auto add = [&](float D, float C, float H) {
        float x = 0, y = 0;
        if (place(H, C, placement, centre, x, y)) field.spots.push_back({D, C, H, x, y});
    };
    add(0, 0, 0);
    for (int i = 1; i <= FieldRings; ++i) {
        const int n = 6 * i;
        const float step = 360.0f / static_cast<float>(n);
        const float chroma = static_cast<float>(i) * 100 / FieldRings;
        for (int k = 1; k <= n; ++k) add(FieldDepth, chroma, static_cast<float>(k - 1) * step);
    }
    field.made = true;
    return field;
}

// The same spots as PCTWW draws them one by one.
void circleField(const HueDiagram& d) {
    d.picture.DrawWidth = 1;
    const float radius = spotRadius(d);
    for (const CircleField::Spot& s : circleFieldOf(d.geometry).spots)
        spot(d.picture, s.x, s.y, radius, displayColour(s.D, s.C, s.H));
}

}  // namespace

void setWorkbenchGeometry(colour::DiagramGeometry& geometry, float side) {
    geometry[0] = side / 2;
    geometry[1] = side / 2;
    geometry[2] = 0.9f * side / 2;
}

void PPCCA(const HueDiagram& d) {
    ui::PictureBox& p = d.picture;
    p.setBackColor(ui::qb(0));  // clears to black
    p.FontSize = 12;
    p.FillColor = ui::qb(0);
    p.ForeColor = ui::qb(0);
    p.FillStyle = ui::FillTransparent;
    // A marker leaves the draw width at 3; the frame is drawn as at its first showing.
    p.DrawWidth = 1;
    p.DrawStyle = ui::DrawSolid;
    const float cx = d.geometry[0], cy = d.geometry[1], R = d.geometry[2];
    p.Circle(cx, cy, 20, QColor(180, 180, 180));
    p.Circle(cx, cy, 0.98 * R, QColor(130, 130, 130));
    P24W24(d);
    WUDA333(d);
}

void P24W24(const HueDiagram& d) {
    ui::PictureBox& p = d.picture;
    const float base = d.geometry[0] / 24;
    const float R = d.geometry[2];
    const Centre centre = roundedCentre(d);
    for (const RimHue& rim : RimHues) {
        float x = 0, y = 0;
        if (!place(rim.hue, RimPlacement, R, centre, x, y)) continue;
        spot(p, x, y, rim.major ? base : RimMinorSize * base, displayColour(RimDepth, RimChroma, rim.hue));
    }
    // The letters sit on their spots: the same placement about a point 80 twips up and left.
    p.FontSize = 12;
    p.ForeColor = ui::qb(0);
    const Centre shifted{platform::toInt16(d.geometry[0] - 80), platform::toInt16(d.geometry[1] - 80)};
    for (const RimHue& rim : RimHues) {
        float x = 0, y = 0;
        if (!place(rim.hue, RimPlacement, R, shifted, x, y)) continue;
        p.CurrentX = x;
        p.CurrentY = y;
        p.Print(QString::fromLatin1(rim.letter));
    }
}

void WUDA333(const HueDiagram& d) {
    if (d.kind == DiagramHexagon) {
        DD66666S(d);
        return;
    }
    if (d.variant == DiagramVariant::Editor) d.picture.Cls();
    circleField(d);
}

namespace {

// The hexagon field's spots: each ring's outline points (depth, chroma, hue) and their places
// in the picture. They follow from the geometry alone, so they are kept from draw to draw for
// the geometry they were made for; the outline routine's state and the geometry's radius are
// left as making them leaves them.
struct HexagonField : KeptField {
    colour::HueCircleGeometry lastRing;  // the outline state after the last ring (points 0..6 x rings)
};

const HexagonField& hexagonField(colour::DiagramGeometry& geometry, float radius) {
    static HexagonField field;
    auto& outline = colour::hueCircleGeometry();
    constexpr int LastPoint = 6 * FieldRings;
    if (field.madeFor(geometry)) {
        geometry[2] = radius;  // as the outline routine sets it
        for (int j = 0; j <= LastPoint; ++j) {
            outline.OutlineDepth[j] = field.lastRing.OutlineDepth[j];
            outline.OutlineChroma[j] = field.lastRing.OutlineChroma[j];
            outline.OutlineHue[j] = field.lastRing.OutlineHue[j];
        }
        return field;
    }
    field.startFor(geometry);
    const float placement = FieldPlacement * radius;
    const Centre centre{platform::toInt16(geometry[0]), platform::toInt16(geometry[1])};
    for (int i = 1; i <= FieldRings; ++i) {
        const auto n = static_cast<int16_t>(6 * i);
        colour::BuildDiagramOutline(n, static_cast<float>(i) * 100 / FieldRings, geometry, FieldDepth);
        for (int j = 1; j <= n; ++j) {
            float x = 0, y = 0;
            if (!place(outline.OutlineHue[j], outline.OutlineChroma[j], placement, centre, x, y)) continue;
            field.spots.push_back({outline.OutlineDepth[j], outline.OutlineChroma[j], outline.OutlineHue[j], x, y});
        }
    }
    for (int j = 0; j <= LastPoint; ++j) {
        field.lastRing.OutlineDepth[j] = outline.OutlineDepth[j];
        field.lastRing.OutlineChroma[j] = outline.OutlineChroma[j];
        field.lastRing.OutlineHue[j] = outline.OutlineHue[j];
    }
    field.made = true;
    return field;
}

}  // namespace

void DD66666S(const HueDiagram& d) {
    ui::PictureBox& p = d.picture;
    if (d.variant == DiagramVariant::Editor) p.Cls();
    p.DrawWidth = 1;
    p.FillStyle = ui::FillSolid;
    PCTWW(d, 0, 0, 0);
    // A geometry without a usable radius has no outline (the outline routine writes nothing);
    // a radius of 0 stands for the centre's x, as the outline routine takes it.
    const float radius = d.geometry[2] == 0 ? d.geometry[0] : d.geometry[2];
    if (!(radius > 0) || !std::isfinite(radius) || !std::isfinite(d.geometry[0]) || !std::isfinite(d.geometry[1]))
        return;
    const HexagonField& field = hexagonField(d.geometry, radius);
    for (const HexagonField::Spot& s : field.spots) spot(p, s.x, s.y, spotRadius(d), displayColour(s.D, s.C, s.H));
}

void PCTWW(const HueDiagram& d, float D, float C, float H) {
    float x = 0, y = 0;
    if (!place(H, C, FieldPlacement * d.geometry[2], roundedCentre(d), x, y)) return;
    spot(d.picture, x, y, spotRadius(d), displayColour(D, C, H));
}

void PPCCB(const HueDiagram& d, int16_t mode, float value, float& C, float H, int16_t colour) {
    if (mode == MarkerRedraw) {
        if (d.variant == DiagramVariant::Workbench) PPCCA(d);
        else WUDA333(d);
    }
    ui::PictureBox& p = d.picture;
    p.DrawWidth = 3;
    float spoke = 100;
    if (mode == MarkerSpokeOnly) {
        C = 0;
        spoke = value;
    }
    const float R = d.geometry[2];
    const Centre centre = roundedCentre(d);
    p.FillStyle = ui::FillTransparent;
    p.FillColor = ui::qb(colour);
    // A chroma of 0 has no ring: the marker is the spoke alone.
    if (C > 0) p.Circle(centre.x, centre.y, C / 100 * R, ui::qb(colour));
    float x = 0, y = 0;
    if (place(H, spoke, R, centre, x, y)) p.Line(x, y, centre.x, centre.y, ui::qb(colour));
}

}  // namespace tinctor::huecircle
