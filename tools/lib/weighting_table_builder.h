#pragma once
// Builds the weighting-table file CIExyz.zq (66 records of 180 bytes) from the CIE tables
// of colord-data: records 1-3 the CIE 1931 2-degree observer, 4-6 the CIE 1964 10-degree
// observer, 7-16 the illuminants A, B, C, D50, D55, D65, D75, U3000, CWF, TL84, 17-66
// free. Values at 380..780 nm every 10 nm, illuminants relative to 100 at 560 nm.
//   - Observers, A, B, C, D50, D55, D65: the published value at each 10 nm point.
//   - D75: the CIE daylight formula from the daylight basis at 7500 K nominal.
//   - U3000 = F12, CWF = F2, TL84 = F11: band-averaged to 10 nm (1/4, 1/2, 1/4 of the 5 nm
//     values at w - 5, w, w + 5), since their emission lines fall between the 10 nm points
//     and plain sampling would shift colours under them by several ΔE*ab.
#include <filesystem>
#include <string>
#include <vector>

#include "colour/weighting_record.h"
#include "tools/lib/cie_tables.h"

namespace tinctor::tools {

// The 66 records; empty (with `error` set) when a source file is missing or malformed.
std::vector<colour::WeightingRecord> weightingRecords(const std::filesystem::path& colordDir, std::string& error);

// The same as a file image of 66 × 180 bytes; empty on failure.
std::vector<uint8_t> weightingTableImage(const std::filesystem::path& colordDir, std::string& error);

// CIE daylight at correlated colour temperature `kelvin` from the basis S0, S1, S2 (the three
// sets of the daylight file), at wavelength nm; M1 and M2 rounded to three decimals.
double daylightPower(const std::vector<Spectrum>& basis, double kelvin, double nm);

// ¼ ½ ¼ band average of a 5 nm spectrum around `nm`; at the ends of the data the weights of
// the points present are renormalised.
double bandAveraged(const Spectrum& s, double nm);

}  // namespace tinctor::tools
