#pragma once
// The recipe workbench's layout table and its caption table.
#include <vector>

#include "ui/caption_loader.h"
#include "ui/layout.h"

namespace tinctor::conversion {

// The shot panel stands right of the hue circle (which ends at 20655), its 15 blocks in five
// columns; the description panel stands under it. The window is widened for them and stays
// low enough for a 1080-line screen with its title bar.
inline constexpr int ShotPanelLeft = 20760;
inline constexpr int ShotColumns = 5;
inline constexpr int DescriptionPanelLeft = ShotPanelLeft;
inline constexpr int DescriptionPanelTop = 10560;
inline constexpr int WindowWidth = 26640;  // client area, twips
inline constexpr int WindowHeight = 15360;

// Top of recipe row r (1 to 9).
constexpr int rowTop(int r) { return 480 + 360 * (r - 1); }

const std::vector<ui::ControlSpec>& recipeWorkbenchLayout();
const std::vector<ui::CaptionEntry>& recipeWorkbenchCaptions();

}  // namespace tinctor::conversion
