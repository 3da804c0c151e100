// The hue-circle windows pass every pixel of a 300 x 300 disc through WarpHue and
// WarpChroma to colour it. Each unwarp is two short searches over the warp's power step;
// the floor is one bare pow per pixel, the least arithmetic the same picture needs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "colour/hue_circle_geometry.h"
#include "colour/hue_circle_model.h"

namespace {

using namespace tinctor::colour;

struct Pixel {
    float hue, chroma;
};

const std::vector<Pixel>& disc() {
    static const std::vector<Pixel> pixels = [] {
        std::vector<Pixel> p;
        constexpr int Side = 300, Radius = Side / 2;
        for (int y = 0; y < Side; ++y)
            for (int x = 0; x < Side; ++x) {
                float fx = static_cast<float>(x), fy = static_cast<float>(y);
                float hue = 0, chroma = 0;
                DiagramPolar(1, hue, chroma, Radius, Radius, Radius, fx, fy);
                if (chroma <= 100) p.push_back({hue, chroma});
            }
        return p;
    }();
    return pixels;
}

void BM_WarpHue(benchmark::State& state) {
    const auto& pixels = disc();
    for (auto _ : state) {
        for (const Pixel& p : pixels) {
            float result;
            WarpHue(2, p.hue, p.chroma, result);
            benchmark::DoNotOptimize(result);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pixels.size()));
}
BENCHMARK(BM_WarpHue)->Unit(benchmark::kMillisecond);

void BM_WarpChroma(benchmark::State& state) {
    const auto& pixels = disc();
    for (auto _ : state) {
        for (const Pixel& p : pixels) {
            float result;
            WarpChroma(p.chroma, result);
            benchmark::DoNotOptimize(result);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pixels.size()));
}
BENCHMARK(BM_WarpChroma)->Unit(benchmark::kMillisecond);

// Floor: the warp's power step evaluated once per pixel.
void BM_BarePowFloor(benchmark::State& state) {
    const auto& pixels = disc();
    for (auto _ : state) {
        for (const Pixel& p : pixels) {
            const double t = std::fmod(p.hue, 60.0f) / 60.0;
            const double k = std::pow(p.chroma / 100.0, 5.0);
            double v = 60.0 * std::pow(t, 1.0 + k + k * t);
            benchmark::DoNotOptimize(v);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pixels.size()));
}
BENCHMARK(BM_BarePowFloor)->Unit(benchmark::kMillisecond);

}  // namespace
