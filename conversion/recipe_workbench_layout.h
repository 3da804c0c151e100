#pragma once
// The recipe workbench's layout table and its caption table.
#include <vector>

#include "ui/caption_loader.h"
#include "ui/layout.h"

namespace tinctor::conversion {

// The shot panel stands right of the hue circle (which ends at 20655), the window widened for it.
inline constexpr int ShotPanelLeft = 20760;
inline constexpr int WindowWidth = 24240;  // client area, twips
inline constexpr int WindowHeight = 17880;

// Top of recipe row r (1 to 9).
constexpr int rowTop(int r) { return 480 + 360 * (r - 1); }

const std::vector<ui::ControlSpec>& recipeWorkbenchLayout();
const std::vector<ui::CaptionEntry>& recipeWorkbenchCaptions();

}  // namespace tinctor::conversion
