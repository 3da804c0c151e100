#pragma once
// The workbench's twelve demonstration recipes: each names a standard and a sample of the
// measurement archive and up to five dye codes with their amounts, in two series (the "3"/"4"
// dyes of the first series and the plain dyes of the second).
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "colour/curve.h"

namespace tinctor::huecircle {

inline constexpr int PresetCount = 12;
inline constexpr int PresetRows = 5;

struct PresetSeries {
    int32_t standard = 0, sample = 0;  // measurement numbers of the archive
    std::array<std::string_view, PresetRows> codes{};
};

struct Preset {
    PresetSeries first, second;
    std::array<float, PresetRows> firstAmounts{}, secondAmounts{};
};

// Preset n (1..12); nullopt outside.
std::optional<Preset> preset(int n);

// The standard and sample curves of a series from the archive under `dataRoot` (elements
// 1-31 over 100). nullopt when either measurement cannot be read or is blank: nothing is to
// change then.
struct PresetCurves {
    colour::Curve standard, sample;
};
std::optional<PresetCurves> presetCurves(const PresetSeries& series, std::string_view dataRoot);

}  // namespace tinctor::huecircle
