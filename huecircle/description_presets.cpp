// The demonstration recipes' table and the reading of their measurements.
#include "huecircle/description_presets.h"

#include "colour/measurement_archive.h"
#include "colour/measurement_exchange.h"
#include "colour/measurement_record.h"

namespace tinctor::huecircle {

namespace {

// Amounts of the first series (index 0) and the second (index 1), shared by preset pairs.
constexpr std::array<float, PresetRows> YRB1 = {0.32f, 0.28f, 0.4f, 0, 0}, YRB2 = {0.3f, 0.3f, 0.4f, 0, 0};
// In each amounts array the used rows come first and add up to 1, and the rest are 0: here 0.34 +
// 0.26 + 0.4.
constexpr std::array<float, PresetRows> ORB1 = {0.34f, 0.26f, 0.4f, 0, 0}, ORB2 = {0.3f, 0.3f, 0.4f, 0, 0};
constexpr std::array<float, PresetRows> YRK1 = {0.24f, 0.06f, 0.7f, 0, 0}, YRK2 = {0.2f, 0.1f, 0.7f, 0, 0};
constexpr std::array<float, PresetRows> OBBR1 = {0.27f, 0.36f, 0.37f, 0, 0}, OBBR2 = {0.3f, 0.3f, 0.4f, 0, 0};
constexpr std::array<float, PresetRows> ORBRK1 = {0.2f, 0.3f, 0.25f, 0.25f, 0},
                                        ORBRK2 = {0.25f, 0.25f, 0.25f, 0.25f, 0};
constexpr std::array<float, PresetRows> FIVE1 = {0.24f, 0.16f, 0.23f, 0.17f, 0.2f},
                                        FIVE2 = {0.2f, 0.2f, 0.2f, 0.2f, 0.2f};

// A preset's number is its position plus one, so reordering entries renumbers them. Codes and
// amounts pair up by position: in the first entry Y3 gets 0.32, R3 0.28 and B3 0.4, and the last
// two rows keep an empty code and amount 0. Neighbouring entries (1 and 2, 3 and 4, and so on)
// share amounts and differ in measurements and dye codes.
const std::array<Preset, PresetCount> Presets = {{
    {{2804, 2805, {"Y3", "R3", "B3"}}, {2753, 2755, {"Y", "R", "B"}}, YRB1, YRB2},
    {{2805, 2808, {"Y4", "R4", "B4"}}, {2754, 2756, {"Y2", "R2", "B2"}}, YRB1, YRB2},
    {{2809, 2810, {"O3", "R3", "B3"}}, {2757, 2762, {"O", "R", "B"}}, ORB1, ORB2},
    {{2811, 2812, {"O4", "R4", "B4"}}, {2758, 2763, {"O2", "R2", "B2"}}, ORB1, ORB2},
    {{2813, 2814, {"Y3", "R3", "K3"}}, {2764, 2769, {"Y", "R", "K"}}, YRK1, YRK2},
    {{2816, 2813, {"Y4", "R4", "K4"}}, {2768, 2770, {"Y2", "R2", "K2"}}, YRK1, YRK2},
    {{2819, 2820, {"O3", "B3", "BR3"}}, {2771, 2773, {"O", "B", "BR"}}, OBBR1, OBBR2},
    {{2821, 2822, {"O4", "B4", "BR4"}}, {2772, 2774, {"O2", "B2", "BR2"}}, OBBR1, OBBR2},
    {{2823, 2824, {"O3", "R3", "BR3", "K3"}}, {2775, 2777, {"O", "R", "BR", "K"}}, ORBRK1, ORBRK2},
    {{2825, 2826, {"O4", "R4", "BR4", "K4"}}, {2776, 2778, {"O2", "R2", "BR2", "K2"}}, ORBRK1, ORBRK2},
    {{2827, 2828, {"Y3", "R3", "B3", "O3", "K3"}}, {2779, 2781, {"Y", "R", "B", "O", "K"}}, FIVE1, FIVE2},
    {{2829, 2830, {"Y4", "R4", "B4", "O4", "K4"}}, {2780, 2782, {"Y2", "R2", "B2", "O2", "K2"}}, FIVE1, FIVE2},
}};

std::optional<colour::Curve> archived(int32_t number, std::string_view dataRoot) {
    int32_t n = number;
    // A successful read leaves its result in the shared exchange record, so the curve has to be
    // taken from there before another measurement is read.
    if (!colour::MeasurementArchiveFile(colour::ArchiveRead, n, dataRoot)) return std::nullopt;
    // A blank record in the archive's range holds no measurement either.
    const colour::Curve curve = colour::recordCurve(colour::measurementExchange().ExchangeRecord);
    if (!colour::isPresent(curve)) return std::nullopt;
    return curve;
}

}  // namespace

std::optional<Preset> preset(int n) {
    // The range is checked before the cast, since 0 or a negative number would otherwise become a
    // huge index; 12 reads element 11.
    if (n < 1 || n > PresetCount) return std::nullopt;
    // The caller gets a copy, whose code views stay valid because they point at string literals.
    return Presets[static_cast<std::size_t>(n - 1)];
}

std::optional<PresetCurves> presetCurves(const PresetSeries& series, std::string_view dataRoot) {
    const std::optional<colour::Curve> standard = archived(series.standard, dataRoot);
    if (!standard) return std::nullopt;
    // The standard is already held as a curve of its own, so this second read through the same
    // exchange record does not disturb it.
    const std::optional<colour::Curve> sample = archived(series.sample, dataRoot);
    if (!sample) return std::nullopt;
    return PresetCurves{*standard, *sample};
}

}  // namespace tinctor::huecircle
