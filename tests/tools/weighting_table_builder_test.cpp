// The weighting table built from colord-data, checked against the CIE test-colour samples
// evaluated here by an independent double-precision summation of the published tables.
#include <gtest/gtest.h>

#include <cmath>

#include "colour/colorimetry.h"
#include "tests/support/temp_root.h"
#include "tools/lib/cie_tables.h"
#include "tools/lib/weighting_table_builder.h"

namespace tinctor::tools {
namespace {

namespace fs = std::filesystem;
using colour::colorimetry;

// Compares two routes from a reflectance spectrum to CIELAB. One goes through the production code:
// the fixture builds the table image, writes it where the colour module loads it, and selects
// illuminant and observer in shared state before converting. The other sums the source spectra
// directly in double precision, and the colour difference between the two results is held to a
// limit. Further cases check the daylight formula, the byte layout of the image and the reader's
// refusal of malformed files. Spectra are looked up by wavelength and yield an optional, which the
// summations dereference unchecked, so their inputs must cover each wavelength visited.
std::vector<Spectrum> colord(const char* file) { return readSpectralFile(colordFolder() / file); }

struct Lab {
    double L, a, b;
};
double deltaE(Lab p, Lab q) { return std::sqrt(std::pow(p.L - q.L, 2) + std::pow(p.a - q.a, 2) + std::pow(p.b - q.b, 2)); }

// Σ R S x̄ over 400..700 nm at `stepNm`, normalised to Y = 100 for the white; CIELAB with the
// published constants. `power(nm)` is the illuminant's spectral power.
template <typename Power>
Lab reference(const Spectrum& sample, const std::vector<Spectrum>& cmf, Power power, double stepNm) {
    double X = 0, Y = 0, Z = 0, Xn = 0, Yn = 0, Zn = 0;
    // The margin of 0.001 keeps 700 nm in the sum, giving 31 points at a 10 nm step and 61 at 5
    // nm.
    for (double nm = 400; nm <= 700.001; nm += stepNm) {
        const double R = *sample.at(nm), S = power(nm);
        const double x = *cmf[0].at(nm), y = *cmf[1].at(nm), z = *cmf[2].at(nm);
        // The step width is left out of both sums because it cancels in X / Xn; R is a fraction,
        // so a perfect white gives a ratio of 1.
        X += R * S * x, Y += R * S * y, Z += R * S * z;
        Xn += S * x, Yn += S * y, Zn += S * z;
    }
    // The two branches meet at the threshold: the cube root of 216/24389 is 6/29, and the linear
    // side gives (8 + 16) / 116, the same number.
    auto F = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    const double fx = F(X / Xn), fy = F(Y / Yn), fz = F(Z / Zn);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// The test's own ¼ ½ ¼ average of a 5 nm lamp spectrum.
auto averagedLamp(const Spectrum& lamp) {
    // At a 10 nm step this still uses the 5 nm values in between: the one at 545 gives a quarter
    // to 540 and a quarter to 550. It reads 5 nm beyond each end, so the lamp must cover 395 to
    // 705. The lamp is captured by copy because the returned function outlives the parameter.
    return [lamp](double nm) { return 0.25 * *lamp.at(nm - 5) + 0.5 * *lamp.at(nm) + 0.25 * *lamp.at(nm + 5); };
}
auto sampledLamp(const Spectrum& lamp) {
    return [lamp](double nm) { return *lamp.at(nm); };
}

colour::Curve curveOf(const Spectrum& sample) {
    colour::Curve c;
    // Curves count from 1 and hold percent, hence the factor of 100 against the fractions that the
    // reference sum uses.
    for (int k = 1; k <= 31; ++k) c[k] = static_cast<float>(*sample.at(colour::wavelengthOf(k)) * 100);
    return c;
}

class BuiltTableTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        // The colorimetry state is shared by the whole process, so it is cleared here and again in
        // TearDown to keep one test's illuminant and observer out of the next.
        colorimetry().reset();
        std::string error;
        image = weightingTableImage(colordFolder(), error);
        ASSERT_FALSE(image.empty()) << error;
        fs::create_directories(colour::weightingTablePath().parent_path());
        testing::writeBytes(colour::weightingTablePath(), image);
        samples = colord("ref/CIE-TCS.sp");
        ASSERT_EQ(samples.size(), 15u);
    }
    void TearDown() override { colorimetry().reset(); }

    Lab ours(const Spectrum& sample, int16_t illuminant, int16_t observer) {
        colorimetry().CurrentIlluminant = illuminant;
        colorimetry().CurrentObserver = observer;
        // The selection above must come first, since the load takes no arguments. EXPECT is used
        // because ASSERT cannot return from a function with a result.
        EXPECT_TRUE(colour::loadWeightingTables());
        colour::ColourCoordinates o;
        EXPECT_TRUE(colour::ReflectanceToLab(curveOf(sample), o));
        return {o.L, o.a, o.b};
    }

    std::vector<uint8_t> image;
    std::vector<Spectrum> samples;
};

TEST_F(BuiltTableTest, TestColourSamplesAgreeWithDoublePrecision) {
    const auto cmf10 = colord("cmf/CIE1964-10deg-XYZ.cmf");
    const auto cmf2 = colord("cmf/CIE1931-2deg-XYZ.cmf");
    const auto d65 = colord("illuminant/CIE-D65.sp");
    const auto a = colord("illuminant/CIE-A.sp");
    const auto f11 = colord("illuminant/CIE-F11.sp");
    ASSERT_EQ(cmf10.size(), 3u);
    ASSERT_EQ(cmf2.size(), 3u);
    ASSERT_FALSE(d65.empty() || a.empty() || f11.empty());
    double worst = 0;
    for (const Spectrum& s : samples) {
        SCOPED_TRACE(s.id);
        const Lab d65Ours = ours(s, colour::IlluminantD65, colour::Observer10);
        const Lab d65Ref = reference(s, cmf10, sampledLamp(d65[0]), 10);
        const Lab aOurs = ours(s, colour::IlluminantA, colour::Observer10);
        const Lab aRef = reference(s, cmf10, sampledLamp(a[0]), 10);
        const Lab tl84Ours = ours(s, colour::IlluminantTL84, colour::Observer2);
        // TL84 is compared with the averaged lamp, while D65 and A above are compared with plain
        // 10 nm samples.
        const Lab tl84Ref = reference(s, cmf2, averagedLamp(f11[0]), 10);
        for (double e : {deltaE(d65Ours, d65Ref), deltaE(aOurs, aRef), deltaE(tl84Ours, tl84Ref)}) {
            EXPECT_LT(e, 0.01);
            worst = std::max(worst, e);
        }
        // The samples are real colours, not greys: the comparison means something.
        EXPECT_GT(std::hypot(d65Ref.a, d65Ref.b), 5);
    }
    RecordProperty("worst_delta_e", std::to_string(worst));
}

TEST_F(BuiltTableTest, BandAveragingKeepsFluorescentLampsCloseToFiveNanometres) {
    struct Lamp { int16_t code; const char* file; } lamps[] = {
        {colour::IlluminantU3000, "illuminant/CIE-F12.sp"},
        {colour::IlluminantCWF, "illuminant/CIE-F2.sp"},
        {colour::IlluminantTL84, "illuminant/CIE-F11.sp"},
    };
    // Under the 10-degree observer every sample stays within 1 ΔE*ab of the full 5 nm
    // evaluation; under the 2-degree one the deep blue sample 12 comes to about 1.2.
    struct Observer { int16_t code; const char* file; double limit; } observers[] = {
        {colour::Observer10, "cmf/CIE1964-10deg-XYZ.cmf", 1.0},
        {colour::Observer2, "cmf/CIE1931-2deg-XYZ.cmf", 1.25},
    };
    for (const Lamp& lamp : lamps) {
        const auto spd = colord(lamp.file);
        ASSERT_FALSE(spd.empty());
        for (const Observer& o : observers) {
            SCOPED_TRACE(std::string(lamp.file) + " " + o.file);
            const auto cmf = colord(o.file);
            double worstAveraged = 0, worstSampled = 0;
            for (const Spectrum& s : samples) {
                const Lab full = reference(s, cmf, sampledLamp(spd[0]), 5);
                worstAveraged = std::max(worstAveraged, deltaE(ours(s, lamp.code, o.code), full));
                // The same 10 nm sum without averaging, measured against the same 5 nm result, so
                // the two worst cases differ in how the lamp is treated.
                worstSampled = std::max(worstSampled, deltaE(reference(s, cmf, sampledLamp(spd[0]), 10), full));
            }
            EXPECT_LT(worstAveraged, o.limit);
            EXPECT_GT(worstSampled, 4.0);  // why the lamps are averaged rather than sampled
        }
    }
}

TEST(DaylightFormula, ReproducesPublishedD65AndD75IsBluer) {
    const auto basis = colord("ref/CIE-1986-daylight-SPD.cmf");
    const auto d65 = colord("illuminant/CIE-D65.sp");
    ASSERT_EQ(basis.size(), 3u);
    ASSERT_FALSE(d65.empty());
    for (double nm = 380; nm <= 780; nm += 10) {
        // colord keeps D65 relative to 1 at 560 nm, six significant digits.
        EXPECT_NEAR(daylightPower(basis, 6500 * 1.4388 / 1.4380, nm), 100 * *d65[0].at(nm), 2e-3) << nm;
    }
    // The factor follows the revised radiation constant and moves the nominal 7500 K to about 7504
    // K, as it moves 6500 K to about 6504 K.
    EXPECT_NEAR(daylightPower(basis, 7500 * 1.4388 / 1.4380, 560), 100, 1e-9);
    // Both curves are 100 at 560 nm, so a higher value at 450 nm means relatively more blue.
    EXPECT_GT(daylightPower(basis, 7500 * 1.4388 / 1.4380, 450), 100 * *d65[0].at(450));
}

TEST_F(BuiltTableTest, FileLayout) {
    ASSERT_EQ(image.size(), 66u * 180);
    // Records count from 1 and take 180 bytes, the first 12 being a blank-padded name.
    auto name = [&](int r) { return std::string(image.begin() + (r - 1) * 180, image.begin() + (r - 1) * 180 + 12); };
    EXPECT_EQ(name(7), "A           ");
    EXPECT_EQ(name(12), "D65         ");
    EXPECT_EQ(name(13), "D75         ");
    EXPECT_EQ(name(16), "TL84 (F11)  ");
    EXPECT_EQ(name(17), std::string(12, ' '));
    // Value 3 of the D65 record is the 400 nm value, relative to 100 at 560 nm (value 19).
    auto value = [&](int r, int k) {
        platform::ConstBytes b(image);
        // Four-byte floats follow the name: value 3 of record 12 starts at 11 * 180 + 12 + 8 =
        // 2000.
        return platform::getF32(b, static_cast<std::size_t>((r - 1) * 180 + 12 + 4 * (k - 1)));
    };
    const auto d65 = colord("illuminant/CIE-D65.sp");
    EXPECT_FLOAT_EQ(value(12, 3), static_cast<float>(100 * *d65[0].at(400)));
    EXPECT_FLOAT_EQ(value(12, 19), 100.0f);
    const auto cmf2 = colord("cmf/CIE1931-2deg-XYZ.cmf");
    EXPECT_FLOAT_EQ(value(2, 19), static_cast<float>(*cmf2[1].at(560)));

    int32_t n = 0;
    ASSERT_TRUE(colour::WeightingTableFile(colour::WeightingFirstFree, n));
    // Blank record 17 lies six past code 11, just as the last record, 66, lies six past code 60.
    EXPECT_EQ(n, 11);  // codes 11..60 are free for added illuminants
    ASSERT_TRUE(colour::WeightingTableFile(colour::WeightingCount, n));
    EXPECT_EQ(n, 66);
}

TEST(SpectralSource, RefusesMalformedFiles) {
    testing::TempRoot root;
    const fs::path file = root.path() / "bad.sp";
    auto write = [&](const std::string& text) {
        testing::writeBytes(file, std::vector<uint8_t>(text.begin(), text.end()));
        return readSpectralFile(file);
    };
    const std::string head = "SPECT\nSPECTRAL_START_NM\t400\nSPECTRAL_END_NM\t410\nSPECTRAL_BANDS\t3\n";
    auto good = write(head + "BEGIN_DATA\n 1 2 3\nEND_DATA\n");
    ASSERT_EQ(good.size(), 1u);
    // Three bands from 400 to 410 nm make a 5 nm grid, so 405 is the second value. Wavelengths
    // between grid points, like 407, or past the end, like 415, give no value instead of an
    // interpolated one.
    EXPECT_EQ(good[0].at(405), 2);
    EXPECT_FALSE(good[0].at(407).has_value());
    EXPECT_FALSE(good[0].at(415).has_value());
    EXPECT_TRUE(write(head + "BEGIN_DATA\n 1 2\nEND_DATA\n").empty());        // too few values
    EXPECT_TRUE(write(head + "BEGIN_DATA\n 1 x 3\nEND_DATA\n").empty());      // not a number
    EXPECT_TRUE(write("BEGIN_DATA\n 1 2 3\nEND_DATA\n").empty());             // no grid
    // A missing file gives the same empty result as a malformed one, so callers have one failure
    // to test for.
    EXPECT_TRUE(readSpectralFile(root.path() / "missing.sp").empty());
}

}  // namespace
}  // namespace tinctor::tools
