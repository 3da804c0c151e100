#pragma once
// The whiteness window's layout table and its caption loader's table.
#include <span>
#include <vector>

#include "ui/caption_loader.h"
#include "ui/layout.h"

namespace tinctor::qc {

inline constexpr int WhitenessWidth = 12660;
inline constexpr int WhitenessHeight = 6720;

const std::vector<ui::ControlSpec>& whitenessWindowLayout();
std::span<const ui::CaptionEntry> whitenessWindowCaptions();

}  // namespace tinctor::qc
