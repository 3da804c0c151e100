// Every evaluating routine of the system computes its colours through ReflectanceToLab, and
// the illuminant comparisons reload the weighting tables for each illuminant. The floors:
// three dot products of 31 points (the weighted sums, nothing else), and for the table load
// what a load from a kept image cannot avoid: one look (stat) at the file on its known path,
// its identity compared with the image's, and the four table records copied.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <chrono>

#include "colour/colorimetry.h"
#include "tests/colour/synthetic_tables.h"

namespace {

using namespace tinctor::colour;

// One data root with an installed (old, settled) table for the whole run.
struct Setup {
    tinctor::testing::TempRoot root;
    Curve curve;
    Setup() {
        tinctor::testing::writeSyntheticTable(66);
        std::filesystem::last_write_time(weightingTablePath(),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
        for (int k = 1; k <= 31; ++k) curve[k] = 12.0f + 2.1f * static_cast<float>(k);
        colorimetry().reset();
        colorimetry().CurrentObserver = Observer10;
        colorimetry().CurrentIlluminant = IlluminantD65;
        loadWeightingTables();
    }
};
Setup& setup() {
    static Setup s;
    return s;
}

void BM_ReflectanceToLab(benchmark::State& state) {
    Curve curve = setup().curve;
    ColourCoordinates o;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReflectanceToLab(curve, o));
        benchmark::DoNotOptimize(o);
    }
}
BENCHMARK(BM_ReflectanceToLab);

void BM_Floor_ThreeDotProducts(benchmark::State& state) {
    Curve curve = setup().curve;
    const Colorimetry& c = colorimetry();
    float wx[31], wy[31], wz[31], r[31];
    for (int k = 1; k <= 31; ++k) {
        const float s = c.IlluminantPower.Values[k + 2];
        wx[k - 1] = s * c.ColourMatchingX.Values[k + 2];
        wy[k - 1] = s * c.ColourMatchingY.Values[k + 2];
        wz[k - 1] = s * c.ColourMatchingZ.Values[k + 2];
        r[k - 1] = curve[k];
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(r);
        float X = 0, Y = 0, Z = 0;
        for (int i = 0; i < 31; ++i) {
            X += r[i] * wx[i];
            Y += r[i] * wy[i];
            Z += r[i] * wz[i];
        }
        benchmark::DoNotOptimize(X);
        benchmark::DoNotOptimize(Y);
        benchmark::DoNotOptimize(Z);
    }
}
BENCHMARK(BM_Floor_ThreeDotProducts);

// The floor with the CIELAB function: the three weighted sums on the loaded tables, scaled to
// Y = 100 by a white sum known beforehand, and XyzToLab (three cube roots).
void BM_Floor_DotProductsAndLab(benchmark::State& state) {
    Curve curve = setup().curve;
    const Colorimetry& c = colorimetry();
    float wx[31], wy[31], wz[31], r[31];
    float sx = 0, sy = 0, sz = 0;
    for (int k = 1; k <= 31; ++k) {
        const float s = c.IlluminantPower.Values[k + 2];
        wx[k - 1] = s * c.ColourMatchingX.Values[k + 2] / 100;
        wy[k - 1] = s * c.ColourMatchingY.Values[k + 2] / 100;
        wz[k - 1] = s * c.ColourMatchingZ.Values[k + 2] / 100;
        sx += s * c.ColourMatchingX.Values[k + 2];
        sy += s * c.ColourMatchingY.Values[k + 2];
        sz += s * c.ColourMatchingZ.Values[k + 2];
        r[k - 1] = curve[k];
    }
    const float f = 100.0f / sy, xn = sx * f, zn = sz * f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(r);
        float X = 0, Y = 0, Z = 0;
        for (int i = 0; i < 31; ++i) {
            X += r[i] * wx[i];
            Y += r[i] * wy[i];
            Z += r[i] * wz[i];
        }
        float L, a, b;
        XyzToLab(X * f, Y * f, Z * f, xn, zn, L, a, b);
        benchmark::DoNotOptimize(L);
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
    }
}
BENCHMARK(BM_Floor_DotProductsAndLab);

// The floor that gives the routine's answer to the last bit: each point's terms formed as the
// routine forms them (reflectance times power times the colour-matching value, over 100: the
// stored colours were computed in that order, so nothing is folded beforehand), summed in
// point order, scaled by the white sums known beforehand, XyzToLab, and C* and h as the
// routine returns them. What it leaves out: the count of positive points (the choice of
// points), the white sums' cache check and the finiteness checks.
void BM_Floor_SameAnswer(benchmark::State& state) {
    Curve curve = setup().curve;
    const Colorimetry& c = colorimetry();
    const float* power = c.IlluminantPower.Values.data() + 1;
    const float* xbar = c.ColourMatchingX.Values.data() + 1;
    const float* ybar = c.ColourMatchingY.Values.data() + 1;
    const float* zbar = c.ColourMatchingZ.Values.data() + 1;
    float sx = 0, sy = 0, sz = 0;
    for (int k = 1; k <= 31; ++k) {
        sx += power[k] * xbar[k];
        sy += power[k] * ybar[k];
        sz += power[k] * zbar[k];
    }
    const float f = 100.0f / sy, xn = sx * f, zn = sz * f;
    float L = 0, a = 0, b = 0, C = 0, h = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve);
        const float* R = curve.data();
        float tx[32], ty[32], tz[32];
        for (int k = 1; k <= 31; ++k) {
            const float RS = R[k] * power[k];
            tx[k] = RS * xbar[k] / 100.0f;
            ty[k] = RS * ybar[k] / 100.0f;
            tz[k] = RS * zbar[k] / 100.0f;
        }
        float X = 0, Y = 0, Z = 0;
        for (int k = 1; k <= 31; ++k) {
            X += tx[k];
            Y += ty[k];
            Z += tz[k];
        }
        XyzToLab(X * f, Y * f, Z * f, xn, zn, L, a, b);
        ChromaHue(a, b, C, h);
        benchmark::DoNotOptimize(L);
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(C);
        benchmark::DoNotOptimize(h);
    }
    ColourCoordinates o;
    if (!ReflectanceToLab(curve, o) || o.L != L || o.a != a || o.b != b || o.C != C || o.h != h)
        state.SkipWithError("not the routine's answer");
}
BENCHMARK(BM_Floor_SameAnswer);

void BM_TableLoadFromFile(benchmark::State& state) {
    setup();
    colorimetry().UseTableCache = false;
    for (auto _ : state) benchmark::DoNotOptimize(loadWeightingTables());
    colorimetry().UseTableCache = true;
}
BENCHMARK(BM_TableLoadFromFile);

void BM_TableLoadFromCache(benchmark::State& state) {
    setup();
    colorimetry().UseTableCache = true;
    loadWeightingTables();
    for (auto _ : state) benchmark::DoNotOptimize(loadWeightingTables());
}
BENCHMARK(BM_TableLoadFromCache);

void BM_Floor_LookAndCopyFourRecords(benchmark::State& state) {
    setup();
    Colorimetry& c = colorimetry();
    WeightingRecord x = c.ColourMatchingX, y = c.ColourMatchingY, z = c.ColourMatchingZ, s = c.IlluminantPower;
    const std::filesystem::path path = weightingTablePath();
    struct stat kept {};
    ::stat(path.c_str(), &kept);
    for (auto _ : state) {
        struct stat st {};
        const bool same = ::stat(path.c_str(), &st) == 0 && st.st_ino == kept.st_ino && st.st_dev == kept.st_dev &&
                          st.st_size == kept.st_size && st.st_mtim.tv_sec == kept.st_mtim.tv_sec &&
                          st.st_mtim.tv_nsec == kept.st_mtim.tv_nsec;
        if (!same) state.SkipWithError("the table changed");
        c.ColourMatchingX = x;
        c.ColourMatchingY = y;
        c.ColourMatchingZ = z;
        c.IlluminantPower = s;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Floor_LookAndCopyFourRecords);

}  // namespace
