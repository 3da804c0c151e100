/*
 * Reads whitespace-separated spectral text into value rows on a regular wavelength grid and looks
 * values up at grid points. The reader goes line by line, with one flag for the format block and
 * one for the data block; outside both it picks up the grid keywords. Each data row takes the grid
 * known at that moment, so the keywords and the format block must come before the data. One bad
 * number or a wrong value count discards the whole file, not just the row.
 */
#include "tools/lib/cie_tables.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tinctor::tools {

// Does not interpolate: with a start of 380 and a step of 5, 560 nm is index 36, while 562 nm
// falls at 36.4 and gives nullopt.
std::optional<double> Spectrum::at(double nm) const {
    if (stepNm <= 0 || values.empty()) return std::nullopt;
    const double index = (nm - startNm) / stepNm;
    const double nearest = std::round(index);
    // The tolerance absorbs rounding from the division. The range is tested as double, before the
    // cast, because a negative index must not be converted to std::size_t.
    if (std::fabs(index - nearest) > 1e-6 || nearest < 0 || nearest >= static_cast<double>(values.size()))
        return std::nullopt;
    return values[static_cast<std::size_t>(nearest)];
}

std::filesystem::path colordFolder() {
    if (const char* dir = std::getenv("TINCTOR_COLORD_DIR"); dir && *dir) return dir;
    return "/usr/share/colord";
}

namespace {

std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string f; in >> f;) fields.push_back(f);
    return fields;
}

std::optional<double> number(const std::string& text) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The number must fill the field, so 0.5x is refused; strtod also accepts nan and inf, which
    // isfinite turns away.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

std::vector<Spectrum> readSpectralFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return {};
    double start = 0, end = 0;
    long bands = 0;
    bool hasId = false, inFormat = false, inData = false;
    std::vector<Spectrum> sets;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto fields = fieldsOf(line);
        if (fields.empty()) continue;
        const std::string& key = fields[0];
        if (inFormat) {
            if (key == "END_DATA_FORMAT") inFormat = false;
            else if (key == "SAMPLE_ID") hasId = true;
            continue;
        }
        if (inData) {
            if (key == "END_DATA") {
                inData = false;
                continue;
            }
            Spectrum s;
            s.startNm = start;
            // Both ends are bands, hence the minus 1: 300 to 830 nm in 107 bands is 530 / 106 = 5
            // nm.
            s.stepNm = bands > 1 ? (end - start) / static_cast<double>(bands - 1) : 0;
            std::size_t first = 0;
            if (hasId) {
                s.id = key;
                first = 1;
            }
            for (std::size_t i = first; i < fields.size(); ++i) {
                auto v = number(fields[i]);
                if (!v) return {};
                s.values.push_back(*v);
            }
            if (static_cast<long>(s.values.size()) != bands) return {};
            sets.push_back(std::move(s));
            continue;
        }
        if (key == "BEGIN_DATA_FORMAT") inFormat = true;
        else if (key == "BEGIN_DATA") inData = true;
        else if (fields.size() >= 2 && key == "SPECTRAL_START_NM") start = number(fields[1]).value_or(0);
        else if (fields.size() >= 2 && key == "SPECTRAL_END_NM") end = number(fields[1]).value_or(0);
        else if (fields.size() >= 2 && key == "SPECTRAL_BANDS") bands = static_cast<long>(number(fields[1]).value_or(0));
    }
    if (bands < 2 || end <= start) return {};
    return sets;
}

}  // namespace tinctor::tools
