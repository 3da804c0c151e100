#pragma once
// The hue circle and hexagon diagrams of the colour description workbench and of the
// hue-circle dye data editor: a field of coloured spots in fifteen rings from grey to full
// chroma (on circles or on hexagons), six lettered rim spots, and colour markers (a ring for
// the chroma and a spoke to the hue). Every spot takes its colour from the hue-shift tables
// (engine::DchToRgb), so the field looks like the dyeings its points stand for.
//
// Each window keeps its own picture, diagram geometry and diagram kind, and draws through a
// HueDiagram naming them and its variant. Positions are in twips with y downwards.
#include <QColor>
#include <QImage>
#include <QRgb>
#include <QSize>
#include <cstdint>
#include <vector>

#include "colour/hue_circle_geometry.h"
#include "ui/picture_box.h"

namespace tinctor::huecircle {

enum class DiagramVariant {
    Workbench,  // the colour description workbench: the whole diagram on a black ground
    Editor,     // the hue-circle dye data editor: the spot field only, cleared first
};

enum DiagramKinds : int16_t { DiagramCircle = 0, DiagramHexagon = 1 };

enum MarkerModes : int16_t { MarkerRedraw = 0, MarkerAdd = 1, MarkerSpokeOnly = 999 };

// The field: 15 rings, ring i at chroma i x 100 / 15, all at depth 34, placed at 0.95 R.
inline constexpr int FieldRings = 15;
inline constexpr float FieldDepth = 34;
inline constexpr float FieldPlacement = 0.95f;
// Rim spots: depth 32, chroma 90, placed at chroma 103; O, P, G at 0.85 of Y, R, B's size.
inline constexpr float RimDepth = 32, RimChroma = 90, RimPlacement = 103;
inline constexpr float RimMinorSize = 0.85f;

// The workbench's whole diagram (PPCCA) as last drawn on a window's picture, kept by that
// window: a redraw whose drawing is the same copies the kept picture instead of painting its
// 735 spots, circles and letters again. The drawing is the same when the picture's size, the
// geometry, the kind, the letters' weight, the picture's origin and the colour of every spot
// are (the colours are worked out at every redraw, so a changed hue-shift table draws afresh).
struct KeptWorkbenchDiagram {
    bool enabled = true;  // off: every redraw paints (tests compare the two)
    int copies = 0;       // redraws served from a kept picture (for the tests)

    struct Drawing {
        QSize size;
        uint32_t geometry[3] = {};
        int16_t kind = 0;
        bool bold = false;
        double left = 0, top = 0;
        std::vector<QRgb> colours;  // the rim spots', then the field's, in drawing order
        QImage image;
        // The drawing state the drawing leaves.
        QColor fill, fore;
        int fillStyle = 0, drawWidth = 1, drawStyle = 0;
        double fontSize = 0, x = 0, y = 0;
    };
    std::vector<Drawing> drawings;  // at most one per kind
};

struct HueDiagram {
    ui::PictureBox& picture;
    colour::DiagramGeometry& geometry;  // 0 centre x, 1 centre y, 2 radius R
    int16_t& kind;                      // DiagramCircle or DiagramHexagon
    DiagramVariant variant;
    KeptWorkbenchDiagram* kept = nullptr;  // the window's kept drawing (none: always painted)
};

// The workbench geometry of a square picture of side `side`: centre at half the side, R 0.9 of that.
void setWorkbenchGeometry(colour::DiagramGeometry& geometry, float side);

// The whole workbench diagram: black ground, centre dot, rim circle, rim spots with their
// letters, then the spot field (copied from the diagram's kept drawing when it is the same).
void PPCCA(const HueDiagram& d);

// The six rim spots at 1.03 R with the hue letters Y O R P B G on them.
void P24W24(const HueDiagram& d);

// The spot field in the diagram's kind (the editor clears the picture first).
void WUDA333(const HueDiagram& d);

// The hexagon spot field (the editor clears the picture first).
void DD66666S(const HueDiagram& d);

// One spot of radius R / 36 at (H, C) placed at 0.95 R, in the display colour of (D, C, H).
void PCTWW(const HueDiagram& d, float D, float C, float H);

// A colour marker in palette colour `colour`: a ring of radius C / 100 x R about the centre and
// a spoke from the rim at hue H to the centre, 3 pixels wide. Mode 0 redraws the diagram
// first (the workbench's whole diagram, the editor's field); mode 999 sets the caller's C to 0
// and draws the spoke from chroma `value` instead of the rim; any other mode adds the marker
// to what is drawn.
void PPCCB(const HueDiagram& d, int16_t mode, float value, float& C, float H, int16_t colour);

}  // namespace tinctor::huecircle
