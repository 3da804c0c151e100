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

// A spot as drawn: its place, radius and colour.
struct DrawnSpot {
    float x, y, radius;
    QColor colour;
};

// The rim spots and their letters as P24W24 draws them.
struct RimDrawing {
    struct Rim {
        bool placed = false, lettered = false;
        float x = 0, y = 0, size = 0;  // the spot
        float letterX = 0, letterY = 0;
        QColor colour;
    };
    Rim rims[6];
};

RimDrawing rimDrawing(const HueDiagram& d) {
    RimDrawing out;
    const float base = d.geometry[0] / 24;
    const float R = d.geometry[2];
    const Centre centre = roundedCentre(d);
    // The letters sit on their spots: the same placement about a point 80 twips up and left.
    const Centre shifted{platform::toInt16(d.geometry[0] - 80), platform::toInt16(d.geometry[1] - 80)};
    for (int k = 0; k < 6; ++k) {
        const RimHue& rim = RimHues[k];
        RimDrawing::Rim& r = out.rims[k];
        r.placed = place(rim.hue, RimPlacement, R, centre, r.x, r.y);
        if (r.placed) {
            r.size = rim.major ? base : RimMinorSize * base;
            r.colour = displayColour(RimDepth, RimChroma, rim.hue);
        }
        r.lettered = place(rim.hue, RimPlacement, R, shifted, r.letterX, r.letterY);
    }
    return out;
}

void paintRim(ui::PictureBox& p, const RimDrawing& drawing) {
    for (const RimDrawing::Rim& r : drawing.rims)
        if (r.placed) spot(p, r.x, r.y, r.size, r.colour);
    p.FontSize = 12;
    p.ForeColor = ui::qb(0);
    for (int k = 0; k < 6; ++k) {
        const RimDrawing::Rim& r = drawing.rims[k];
        if (!r.lettered) continue;
        p.CurrentX = r.letterX;
        p.CurrentY = r.letterY;
        p.Print(QString::fromLatin1(RimHues[k].letter));
    }
}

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

// The spot field of the diagram, the hexagon's or the circle's, with every spot's colour, in
// the order the field is drawn (the hexagon's centre spot first, placed before the hexagon
// may set the radius). The hexagon's outline state and radius are left as drawing leaves them.
void fieldSpots(const HueDiagram& d, bool hexagon, std::vector<DrawnSpot>& out) {
    out.clear();
    if (!hexagon) {
        const float radius = spotRadius(d);
        for (const CircleField::Spot& s : circleFieldOf(d.geometry).spots)
            out.push_back({s.x, s.y, radius, displayColour(s.D, s.C, s.H)});
        return;
    }
    float x = 0, y = 0;
    if (place(0, 0, FieldPlacement * d.geometry[2], roundedCentre(d), x, y))
        out.push_back({x, y, spotRadius(d), displayColour(0, 0, 0)});
    // A geometry without a usable radius has no outline (the outline routine writes nothing);
    // a radius of 0 stands for the centre's x, as the outline routine takes it.
    const float radius = d.geometry[2] == 0 ? d.geometry[0] : d.geometry[2];
    if (!(radius > 0) || !std::isfinite(radius) || !std::isfinite(d.geometry[0]) || !std::isfinite(d.geometry[1]))
        return;
    const HexagonField& field = hexagonField(d.geometry, radius);
    const float size = spotRadius(d);
    for (const HexagonField::Spot& s : field.spots) out.push_back({s.x, s.y, size, displayColour(s.D, s.C, s.H)});
}

void paintField(ui::PictureBox& p, bool hexagon, const std::vector<DrawnSpot>& spots) {
    p.DrawWidth = 1;
    if (hexagon) p.FillStyle = ui::FillSolid;
    for (const DrawnSpot& s : spots) spot(p, s.x, s.y, s.radius, s.colour);
}

// The field drawn as WUDA333 or DD66666S draws it.
void field(const HueDiagram& d, bool hexagon) {
    if (d.variant == DiagramVariant::Editor) d.picture.Cls();
    std::vector<DrawnSpot> spots;
    fieldSpots(d, hexagon, spots);
    paintField(d.picture, hexagon, spots);
}

using KeptDrawing = KeptWorkbenchDiagram::Drawing;

// What makes a workbench drawing before its colours: the picture's size, the geometry as
// given, the kind, the letters' weight and the picture's origin.
KeptDrawing drawingKey(const HueDiagram& d) {
    KeptDrawing key;
    key.size = d.picture.imageSize();
    for (int i = 0; i < 3; ++i) key.geometry[i] = bitsOf(d.geometry[i]);
    key.kind = d.kind;
    key.bold = d.picture.FontBold;
    key.left = d.picture.ScaleLeft;
    key.top = d.picture.ScaleTop;
    return key;
}

bool sameDrawing(const KeptDrawing& a, const KeptDrawing& b) {
    return a.size == b.size && std::equal(a.geometry, a.geometry + 3, b.geometry) && a.kind == b.kind &&
           a.bold == b.bold && a.left == b.left && a.top == b.top && a.colours == b.colours;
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
    // Everything the drawing shows is worked out first (the field may set the radius): the
    // frame's circles, the rim spots and letters, the field with its colours.
    KeptDrawing drawing = drawingKey(d);
    const float cx = d.geometry[0], cy = d.geometry[1], R = d.geometry[2];
    const RimDrawing rim = rimDrawing(d);
    const bool hexagon = d.kind == DiagramHexagon;
    std::vector<DrawnSpot> spots;
    fieldSpots(d, hexagon, spots);
    for (const RimDrawing::Rim& r : rim.rims)
        if (r.placed) drawing.colours.push_back(r.colour.rgb());
    for (const DrawnSpot& s : spots) drawing.colours.push_back(s.colour.rgb());

    // A picture that notes its operations is always drawn.
    KeptWorkbenchDiagram* kept = d.kept && d.kept->enabled && p.record == nullptr ? d.kept : nullptr;
    if (kept) {
        for (const KeptDrawing& k : kept->drawings) {
            if (!sameDrawing(k, drawing) || !p.showDrawn(k.image, ui::qb(0))) continue;
            p.FillColor = k.fill;
            p.ForeColor = k.fore;
            p.FillStyle = k.fillStyle;
            p.DrawWidth = k.drawWidth;
            p.DrawStyle = k.drawStyle;
            p.FontSize = k.fontSize;
            p.CurrentX = k.x;
            p.CurrentY = k.y;
            ++kept->copies;
            return;
        }
    }

    p.Circle(cx, cy, 20, QColor(180, 180, 180));
    p.Circle(cx, cy, 0.98 * R, QColor(130, 130, 130));
    paintRim(p, rim);
    paintField(p, hexagon, spots);
    if (!kept) return;
    drawing.image = p.image().copy();  // a copy of its own: the markers drawn next do not reach it
    drawing.fill = p.FillColor;
    drawing.fore = p.ForeColor;
    drawing.fillStyle = p.FillStyle;
    drawing.drawWidth = p.DrawWidth;
    drawing.drawStyle = p.DrawStyle;
    drawing.fontSize = p.FontSize;
    drawing.x = p.CurrentX;
    drawing.y = p.CurrentY;
    // One drawing per kind: the window shows one picture, in either kind.
    auto& all = kept->drawings;
    all.erase(std::remove_if(all.begin(), all.end(), [&](const KeptDrawing& k) { return k.kind == drawing.kind; }),
              all.end());
    all.push_back(std::move(drawing));
}

void P24W24(const HueDiagram& d) { paintRim(d.picture, rimDrawing(d)); }

void WUDA333(const HueDiagram& d) { field(d, d.kind == DiagramHexagon); }

void DD66666S(const HueDiagram& d) { field(d, true); }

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
