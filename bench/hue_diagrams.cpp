// A whole hue circle or hexagon paints 721 spots, each with its own display colour through
// the hue-shift table of its depth. The floor is the least work of a draw: the one look at each
// of the two tables the draw uses (the centre's depth and the field's), the 721 colours'
// arithmetic on a table already in memory (the same interpolation of the table, the chroma
// warp and the hue-circle colour, over the circle's spots or the hexagon's), and each spot
// handed to the picture at its place (the places follow from the geometry alone and are kept).
// The draws are measured twice: on a picture that paints (what the screen costs) and on one
// whose painting is a no-op (what the routines themselves cost; the floor's picture is the same).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "colour/hue_circle_colour.h"
#include "colour/hue_circle_geometry.h"
#include "colour/hue_circle_model.h"
#include "engine/huecircle/dch_display_colour.h"
#include "engine/huecircle/hue_shift_table.h"
#include "huecircle/hue_diagram.h"
#include "platform/rounding.h"
#include "tests/support/qt_app.h"

namespace {

using namespace tinctor;

// A data root without the hue-shift folder: the neutral tables come from memory.
void useEmptyRoot() {
    static const bool ready = [] {
        char folder[] = "/tmp/tinctor-bench-XXXXXX";
        if (::mkdtemp(folder)) ::setenv("TINCTOR_ROOT", folder, 1);
        return true;
    }();
    (void)ready;
}

class SilentPicture : public ui::PictureBox {
protected:
    void paint(const std::function<void(QPainter&)>&) override {}
};

struct Spot {
    float D, C, H;
};

// The spots of the circle field: the centre, then 6 i spots on ring i.
const std::vector<Spot>& circleSpots() {
    static const std::vector<Spot> spots = [] {
        std::vector<Spot> s{{0, 0, 0}};
        for (int i = 1; i <= 15; ++i)
            for (int k = 1; k <= 6 * i; ++k)
                s.push_back({34, i * 100.0f / 15, (k - 1) * (360.0f / static_cast<float>(6 * i))});
        return s;
    }();
    return spots;
}

template <class Picture>
void draw(benchmark::State& state, int16_t kind) {
    useEmptyRoot();
    testing::qtApp();
    Picture picture;
    picture.setSizeTwips(8055, 8055);
    colour::DiagramGeometry geometry;
    huecircle::setWorkbenchGeometry(geometry, 8055);
    int16_t k = kind;
    huecircle::HueDiagram d{picture, geometry, k, huecircle::DiagramVariant::Editor};
    huecircle::WUDA333(d);  // the tables of levels 32 and 34 in memory
    for (auto _ : state) huecircle::WUDA333(d);
    state.SetItemsProcessed(state.iterations() * 721);
}

void BM_CircleDraw(benchmark::State& state) { draw<ui::PictureBox>(state, huecircle::DiagramCircle); }
void BM_HexagonDraw(benchmark::State& state) { draw<ui::PictureBox>(state, huecircle::DiagramHexagon); }
void BM_CircleDrawUnpainted(benchmark::State& state) { draw<SilentPicture>(state, huecircle::DiagramCircle); }
void BM_HexagonDrawUnpainted(benchmark::State& state) { draw<SilentPicture>(state, huecircle::DiagramHexagon); }
BENCHMARK(BM_CircleDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HexagonDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CircleDrawUnpainted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HexagonDrawUnpainted)->Unit(benchmark::kMicrosecond);

// The 721 display colours through DchToRgb alone.
void BM_DisplayColours(benchmark::State& state) {
    useEmptyRoot();
    const auto& spots = circleSpots();
    for (auto _ : state)
        for (const Spot& s : spots) {
            int16_t r, g, b, text;
            engine::DchToRgb(s.D, s.C, s.H, r, g, b, text);
            benchmark::DoNotOptimize(r + g + b + text);
        }
    state.SetItemsProcessed(state.iterations() * 721);
}
BENCHMARK(BM_DisplayColours)->Unit(benchmark::kMicrosecond);

// The spots of the hexagon field as the draw makes them: the centre, then ring i's outline
// of 6 i points at chroma i * 100 / 15 (their chromas and hues vary along each side).
const std::vector<Spot>& hexagonSpots() {
    static const std::vector<Spot> spots = [] {
        std::vector<Spot> s{{0, 0, 0}};
        colour::DiagramGeometry geometry;
        huecircle::setWorkbenchGeometry(geometry, 8055);
        const auto& outline = colour::hueCircleGeometry();
        for (int i = 1; i <= huecircle::FieldRings; ++i) {
            const auto n = static_cast<int16_t>(6 * i);
            colour::BuildDiagramOutline(n, static_cast<float>(i) * 100 / huecircle::FieldRings, geometry,
                                        huecircle::FieldDepth);
            for (int j = 1; j <= n; ++j) s.push_back({outline.OutlineDepth[j], outline.OutlineChroma[j], outline.OutlineHue[j]});
        }
        return s;
    }();
    return spots;
}

// The picture places of `spots` (made once: they follow from the geometry alone).
std::vector<std::pair<float, float>> placesOf(const std::vector<Spot>& spots) {
    colour::DiagramGeometry geometry;
    huecircle::setWorkbenchGeometry(geometry, 8055);
    std::vector<std::pair<float, float>> places;
    for (Spot s : spots) {
        float x = 0, y = 0;
        colour::DiagramPolar(2, s.H, s.C, huecircle::FieldPlacement * geometry[2], platform::toInt16(geometry[0]),
                             platform::toInt16(geometry[1]), x, y);
        places.emplace_back(x, y);
    }
    return places;
}

// The floor: the draw's one look at each of the two tables it uses (levels 32 and 34: the
// file, and its folder while the file is missing, on paths known in advance), the neutral
// table's columns as plain arrays, the same interpolation, chroma warp and hue-circle colour
// for each spot, and each spot handed to the same silent picture at its kept place
// (argument 0 the circle's spots, 1 the hexagon's).
void BM_Floor(benchmark::State& state) {
    useEmptyRoot();
    testing::qtApp();
    const auto& spots = state.range(0) == 1 ? hexagonSpots() : circleSpots();
    const auto places = placesOf(spots);
    SilentPicture picture;
    picture.setSizeTwips(8055, 8055);
    const float spotRadius = 0.9f * 8055 / 2 / 36;
    const std::string files[2] = {engine::hueShiftPath(32).string(), engine::hueShiftPath(34).string()};
    const std::string folders[2] = {engine::hueShiftPath(32).parent_path().string(),
                                    engine::hueShiftPath(34).parent_path().string()};
    std::vector<float> level(721), scale(721), hue(721);
    for (int i = 1; i <= 720; ++i) {
        level[i] = 34;
        scale[i] = 99.99f;
        hue[i] = (i - 1) * 0.5f;
    }
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            struct stat st {};
            if (::stat(files[k].c_str(), &st) != 0) benchmark::DoNotOptimize(::stat(folders[k].c_str(), &st));
        }
        for (std::size_t spot = 0; spot < spots.size(); ++spot) {
            const Spot& s = spots[spot];
            int16_t r = 0, g = 0, b = 0;
            float D = s.D < 6 ? 32 : s.D;
            if (s.C < 0.0001f) {
                colour::HueCircleColourToRgb(D, 0, s.H, r, g, b);
            } else {
                const double halves = std::nearbyint(s.H * 10.0) / 5.0;
                const double below = std::floor(halves);
                const float w = static_cast<float>(halves - below);
                const long a = static_cast<long>(below) % 720 + 1, n = a % 720 + 1;
                float dh = hue[n] - hue[a];
                if (dh < 0) dh = 360 - hue[a] + hue[n];
                if (dh > 5) dh = 0;
                float H = hue[a] + w * dh;
                const float S = scale[a] + w * (scale[n] - scale[a]);
                const float L = level[a] + w * (level[n] - level[a]);
                float warped = 0;
                colour::WarpChroma(s.C, warped);
                float lightness = 34 + (L - 34) * s.C / 100;
                colour::HueCircleColourToRgb(lightness, s.C / 100 * S * warped / s.C, H, r, g, b);
            }
            picture.FillStyle = ui::FillSolid;
            picture.FillColor = QColor(r, g, b);
            picture.Circle(places[spot].first, places[spot].second, spotRadius, picture.FillColor);
        }
    }
    state.SetItemsProcessed(state.iterations() * 721);
}
BENCHMARK(BM_Floor)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

