#pragma once
// The whiteness window's layout table and its caption loader's table.
#include <span>
#include <vector>

#include "ui/caption_loader.h"
#include "ui/layout.h"

namespace tinctor::qc {

inline constexpr int WhitenessWidth = 12660;
// The design's 6720 twips and a row under the buttons for the index grid.
inline constexpr int WhitenessHeight = 7200;

const std::vector<ui::ControlSpec>& whitenessWindowLayout();
std::span<const ui::CaptionEntry> whitenessWindowCaptions();

}  // namespace tinctor::qc
