/*
 * Computes the weighting tables from spectral data files and packs them into one byte image. Each
 * table starts as a function of wavelength, which samples a published curve, evaluates the
 * daylight formula or averages over a band, and recordFrom evaluates that function at every grid
 * point. The position of a record is its number in the table, so the order in which
 * weightingRecords appends them must not change. A source that cannot be used ends the build with
 * an empty result and a message in `error`, which weightingTableImage passes on.
 */
#include "tools/lib/weighting_table_builder.h"

#include <cmath>
#include <functional>
#include <optional>

#include "colour/colorimetry.h"

namespace tinctor::tools {
namespace {

namespace fs = std::filesystem;
using colour::WeightingRecord;

// Nominal temperatures of the D illuminants are on the old radiation constant c2 = 1.4380e-2;
// the daylight formula takes the temperature on the present one.
constexpr double NominalToPresentC2 = 1.4388 / 1.4380;

// `set` counts from 0; a file with too few sets is reported in the same way as one that gave none.
std::optional<Spectrum> firstSet(const fs::path& file, std::size_t set, std::string& error) {
    auto sets = readSpectralFile(file);
    if (sets.size() <= set) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    return sets[set];
}

WeightingRecord recordFrom(const std::string& name, const std::function<double(double)>& valueAt) {
    WeightingRecord r;
    r.Name = name;
    for (int k = 1; k <= colour::WeightingValueCount; ++k)
        r.Values[k] = static_cast<float>(valueAt(colour::weightingWavelength(k)));
    return r;
}

// A published value on the grid; 0 where the source does not reach (B ends at 770 nm, a
// point no evaluation uses).
std::function<double(double)> sampled(const Spectrum& s, double scale) {
    // The spectrum is captured by value, so the function stays usable after the caller's own copy
    // is gone.
    return [s, scale](double nm) { return s.at(nm).value_or(0.0) * scale; };
}

double round3(double v) { return std::round(v * 1000.0) / 1000.0; }

}  // namespace

double bandAveraged(const Spectrum& s, double nm) {
    double sum = 0, weight = 0;
    const double offsets[3] = {-5, 0, 5};
    const double weights[3] = {0.25, 0.5, 0.25};
    for (int i = 0; i < 3; ++i) {
        if (auto v = s.at(nm + offsets[i])) {
            sum += weights[i] * *v;
            weight += weights[i];
        }
    }
    // Dividing by the weight actually used keeps the level right at the ends of the data. If a
    // spectrum starts at 380 nm with 10 and has 14 at 385 nm, the average at 380 is (5 + 3.5) /
    // 0.75 = 11.33; without the division it would be 8.5. With no point present the result is 0.
    return weight > 0 ? sum / weight : 0.0;
}

double daylightPower(const std::vector<Spectrum>& basis, double kelvin, double nm) {
    const double T = kelvin, T2 = T * T, T3 = T2 * T;
    // The chromaticity x has one polynomial up to 7000 K and another above. D75 comes in as 7500 *
    // 1.4388 / 1.4380, about 7504.2 K, so it takes the second one and gets xD near 0.299 and yD
    // near 0.315.
    const double xD = T <= 7000 ? -4.6070e9 / T3 + 2.9678e6 / T2 + 0.09911e3 / T + 0.244063
                                : -2.0064e9 / T3 + 1.9018e6 / T2 + 0.24748e3 / T + 0.237040;
    const double yD = -3.000 * xD * xD + 2.870 * xD - 0.275;
    const double M = 0.0241 + 0.2562 * xD - 0.7341 * yD;
    const double M1 = round3((-1.3515 - 1.7703 * xD + 5.9114 * yD) / M);
    const double M2 = round3((0.0300 - 31.4424 * xD + 30.0717 * yD) / M);
    if (basis.size() < 3) return 0;
    auto S0 = basis[0].at(nm), S1 = basis[1].at(nm), S2 = basis[2].at(nm);
    // A wavelength missing from one of the three basis sets gives 0, not a sum of the remaining
    // terms.
    if (!S0 || !S1 || !S2) return 0;
    return *S0 + M1 * *S1 + M2 * *S2;
}

std::vector<WeightingRecord> weightingRecords(const fs::path& dir, std::string& error) {
    auto cmf2 = readSpectralFile(dir / "cmf/CIE1931-2deg-XYZ.cmf");
    auto cmf10 = readSpectralFile(dir / "cmf/CIE1964-10deg-XYZ.cmf");
    auto daylight = readSpectralFile(dir / "ref/CIE-1986-daylight-SPD.cmf");
    if (cmf2.size() != 3 || cmf10.size() != 3 || daylight.size() != 3) {
        error = "cannot read the observers or the daylight basis under " + dir.string();
        return {};
    }
    std::vector<WeightingRecord> records;
    const char* axes[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) records.push_back(recordFrom(std::string("CIE1931 2 ") + axes[i], sampled(cmf2[i], 1)));
    for (int i = 0; i < 3; ++i) records.push_back(recordFrom(std::string("CIE1964 10 ") + axes[i], sampled(cmf10[i], 1)));

    // colord keeps the illuminants relative to 1 at 560 nm; the tables are relative to 100.
    struct Published { const char* name; const char* file; };
    for (Published p : {Published{"A", "CIE-A"}, {"B", "CIE-B"}, {"C", "CIE-C"}, {"D50", "CIE-D50"},
                        {"D55", "CIE-D55"}, {"D65", "CIE-D65"}}) {
        auto s = firstSet(dir / "illuminant" / (std::string(p.file) + ".sp"), 0, error);
        if (!s) return {};
        records.push_back(recordFrom(p.name, sampled(*s, 100)));
    }
    // Capturing the daylight basis by reference is enough, because recordFrom calls the function
    // before it returns and does not keep it.
    records.push_back(recordFrom("D75", [&](double nm) { return daylightPower(daylight, 7500 * NominalToPresentC2, nm); }));
    struct Lamp { const char* name; const char* file; };
    for (Lamp l : {Lamp{"U3000 (F12)", "CIE-F12"}, {"CWF (F2)", "CIE-F2"}, {"TL84 (F11)", "CIE-F11"}}) {
        auto s = firstSet(dir / "illuminant" / (std::string(l.file) + ".sp"), 0, error);
        // bandAveraged reads the points 5 nm to either side, so another spacing is refused. The
        // message here replaces the one from firstSet.
        if (!s || s->stepNm != 5) {
            error = std::string("cannot read the 5 nm spectrum of ") + l.file;
            return {};
        }
        Spectrum lamp = *s;
        records.push_back(recordFrom(l.name, [lamp](double nm) { return 100 * bandAveraged(lamp, nm); }));
    }
    // Sixteen records exist by now (3 + 3 observer axes, 6 published illuminants, D75, 3 lamps);
    // the rest are filled with default records so that the table has its full length.
    records.resize(static_cast<std::size_t>(colour::MaxWeightingRecord));  // 17..66 free
    return records;
}

std::vector<uint8_t> weightingTableImage(const fs::path& dir, std::string& error) {
    auto records = weightingRecords(dir, error);
    if (records.empty()) return {};
    std::vector<uint8_t> image(records.size() * colour::WeightingRecordBytes);
    for (std::size_t i = 0; i < records.size(); ++i)
        colour::encodeWeightingRecord(
            records[i], platform::Bytes(image).subspan(i * colour::WeightingRecordBytes, colour::WeightingRecordBytes));
    return image;
}

}  // namespace tinctor::tools
