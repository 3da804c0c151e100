#include "platform/cp950.h"
#include "tools/lib/demo_data.h"

namespace tinctor::tools {

namespace {

struct FieldPlace {
    int field, size, x, y;
};

// One sheet a row, about 11 400 × 3 800 twips, shifted 200 twips in from the paper's top left so
// that nothing comes within a fifth of an inch of an A4 page's edges: the job's texts and the
// recipe table at the left (its name column 17 characters wide, so that the demo's longest name
// fits and the amounts stand under their "Recipe" and "Corrected" heads), the figures in the
// middle, the illuminant table, then the curve graph and the CIELAB difference diagram at the right.
constexpr FieldPlace Fields[] = {
    {1, 9, 200, 200},   {2, 9, 200, 450},    {3, 9, 200, 700},    {4, 9, 200, 950},
    {6, 9, 200, 1200},  {7, 9, 200, 1550},   {8, 9, 1900, 1550},  {9, 9, 2900, 1550},
    {10, 9, 5800, 200}, {11, 9, 4200, 200},  {12, 9, 4200, 450},  {13, 9, 4200, 700},
    {14, 9, 4200, 1550}, {15, 9, 4200, 2300}, {16, 9, 4200, 950}, {17, 9, 4200, 1200},
};

struct BoxValue {
    int record;
    const char* text;
};
constexpr BoxValue Boxes[] = {
    {63, "2500"}, {64, "2100"}, {65, "7100"}, {66, "200"},               // graph
    {67, "9"},    {68, "200"},  {69, "1800"}, {70, "200"},               // recipe table
    {71, "18"},   {72, "10"},   {73, "10"},                               // its columns
    {78, "14000"}, {79, "4000"}, {80, "200"}, {81, "800"},               // steps
    {82, "1500"}, {83, "9700"}, {84, "200"},                              // CIELAB diagram
    {61, "200"},  {62, "200"},                                            // the sheet clear of the paper's edges
};

}  // namespace

engine::LayoutProfile defaultLayoutProfile() {
    engine::LayoutProfile p;
    for (const FieldPlace& f : Fields) {
        const auto k = static_cast<std::size_t>(f.field);
        p.boxTexts[3 * k - 2] = std::to_string(f.size);
        p.boxTexts[3 * k - 1] = std::to_string(f.x);
        p.boxTexts[3 * k] = std::to_string(f.y);
        p.fieldFlags[k] = 1;
    }
    for (const BoxValue& b : Boxes) p.boxTexts[static_cast<std::size_t>(b.record)] = b.text;
    for (std::size_t k = 1; k <= engine::LayoutIlluminantCount; ++k) p.illuminantFlags[k] = 1;
    p.sheetOptions = {0, 1, 0, 0, 1};  // one sheet a row
    engine::normaliseSheetOptions(p.sheetOptions);
    p.labDiagramOn = 1;
    p.graphOn = 1;
    return p;
}

std::vector<uint8_t> layoutProfileImage(const engine::LayoutProfile& p) {
    constexpr std::size_t RecordLength = 20;
    std::vector<uint8_t> image(RecordLength * 100, ' ');
    const auto put = [&image](int record, const std::string& text) {
        const std::vector<uint8_t> bytes = platform::encodeCp950(text);
        const std::size_t at = RecordLength * static_cast<std::size_t>(record - 1);
        for (std::size_t i = 0; i < bytes.size() && i < RecordLength; ++i) image[at + i] = bytes[i];
    };
    for (int r = 1; r <= engine::LayoutBoxCount; ++r) put(r, p.boxTexts[static_cast<std::size_t>(r)]);
    put(98, engine::fieldSwitchRecord(p));
    put(99, engine::illuminantSwitchRecord(p));
    put(100, engine::optionsRecord(p));
    return image;
}

}  // namespace tinctor::tools
