#pragma once
// The recipe sheet's layout profiles: six files of the settings store (71..76), 100 records
// of 20 characters. Records 1-84 are the texts of the sheet window's entry boxes; record 98
// holds the field switches, 99 the illuminant switches, 100 the arrangement options and the
// diagram and graph switches. Records 85-97 are never written (a copy carries them along).
#include <array>
#include <cstdint>
#include <string>

namespace tinctor::engine {

inline constexpr int16_t FirstLayoutProfileFile = 71;
inline constexpr int LayoutProfileCount = 6;
inline constexpr int LayoutBoxCount = 84;
inline constexpr int LayoutFieldCount = 20;
inline constexpr int LayoutIlluminantCount = 6;

// Arrangement options 1..4 (index 0 unused).
using SheetOptions = std::array<int16_t, 5>;

// Option 1 always on; options 2 and 4 exclude each other, exactly one of them on; option 3
// only together with option 2.
void normaliseSheetOptions(SheetOptions& options);
// Sheets side by side on a page: 3 with options 1, 2, 3; 2 with options 1, 2; else 1.
int sheetsPerRow(const SheetOptions& options);

struct LayoutProfile {
    std::array<std::string, LayoutBoxCount + 1> boxTexts{};  // [1..84], trimmed UTF-8
    std::array<int16_t, LayoutFieldCount + 1> fieldFlags{};  // [1..20]
    std::array<int16_t, LayoutIlluminantCount + 1> illuminantFlags{};  // [1..6]
    SheetOptions sheetOptions{};  // normalised when read
    int16_t labDiagramOn = 0;
    int16_t graphOn = 0;
};

// Settings file of profile k (0..5).
inline int16_t layoutProfileFile(int k) { return static_cast<int16_t>(FirstLayoutProfileFile + k); }

// Reads records 1-84 and 98-100 of `file` (a missing or empty file is created with 100 blank
// records). The options come back normalised.
LayoutProfile readLayoutProfile(int16_t file);

// Writes records 1-84 and 98-100 of `file`; leaves 85-97 as they are. False when a write failed.
bool writeLayoutProfile(int16_t file, const LayoutProfile& profile);

// Copies records 1-100 of `from` into `to` (nothing when they are the same file).
bool copyLayoutProfile(int16_t from, int16_t to);

// The switch records as they are stored.
std::string fieldSwitchRecord(const LayoutProfile& profile);       // record 98
std::string illuminantSwitchRecord(const LayoutProfile& profile);  // record 99
std::string optionsRecord(const LayoutProfile& profile);           // record 100

// A layout number as the sheet takes it: the box text's value rounded half to even, kept in
// the 16-bit range (a text out of range is clamped, never wrapped).
int16_t layoutNumber(const std::string& text);

}  // namespace tinctor::engine
