#pragma once
// The recipe workbench's layout table and its caption table.
#include <vector>

#include "ui/caption_loader.h"
#include "ui/layout.h"

namespace tinctor::conversion {

inline constexpr int WindowWidth = 20800;  // client area, twips
inline constexpr int WindowHeight = 17880;

// Top of recipe row r (1 to 9).
constexpr int rowTop(int r) { return 480 + 360 * (r - 1); }

const std::vector<ui::ControlSpec>& recipeWorkbenchLayout();
const std::vector<ui::CaptionEntry>& recipeWorkbenchCaptions();

}  // namespace tinctor::conversion
