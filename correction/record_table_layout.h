#pragma once
// The reflectance record table's layout table and its caption table.
#include <vector>

#include "ui/caption_loader.h"
#include "ui/layout.h"

namespace tinctor::correction {

inline constexpr int RecordTableWidth = 20240;  // client area, twips
inline constexpr int RecordTableHeight = 9360;

// Boxes of the record table's Text1 array.
inline constexpr int CodeBox0 = 340;     // code of row a: box 340 + a
inline constexpr int RecipeBox0 = 349;   // recipe column of row a: box 349 + a
inline constexpr int NameBox = 359;
inline constexpr int TextLineBox0 = 359;  // text line k: box 359 + k
inline constexpr int StartBox = 365;
inline constexpr int DyedBox0 = 365;     // dyed amount of row a: box 365 + a
inline constexpr int LastBox = 374;
// Grid box of a column (1-11) and a wavelength row (1-31).
constexpr int gridBox(int column, int row) { return 31 * (column - 1) + row - 1; }

const std::vector<ui::ControlSpec>& recordTableLayout();
const std::vector<ui::CaptionEntry>& recordTableCaptions();

}  // namespace tinctor::correction
