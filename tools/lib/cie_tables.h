#pragma once
// Reader of the spectral data files that Debian's colord-data installs (CGATS-style text:
// keywords, BEGIN_DATA_FORMAT .. END_DATA_FORMAT, BEGIN_DATA .. END_DATA, one data set per
// line). The builders read the published CIE tables from these files at install time, so
// no CIE number lives in this repository.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tinctor::tools {

// One data set on a regular wavelength grid.
struct Spectrum {
    std::string id;          // SAMPLE_ID of the set, when the file gives one
    double startNm = 0;
    double stepNm = 0;
    std::vector<double> values;

    // Value at exactly `nm` when it lies on the grid; nullopt otherwise.
    std::optional<double> at(double nm) const;
};

// Where colord-data puts its files: $TINCTOR_COLORD_DIR, else /usr/share/colord.
std::filesystem::path colordFolder();

// All data sets of a file, in file order. Empty when the file is missing or malformed
// (no grid, or a set whose value count differs from SPECTRAL_BANDS).
std::vector<Spectrum> readSpectralFile(const std::filesystem::path& file);

}  // namespace tinctor::tools
