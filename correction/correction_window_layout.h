#pragma once
// The correction window's layout table and its caption table.
#include <vector>

#include "ui/caption_loader.h"
#include "ui/layout.h"

namespace tinctor::correction {

inline constexpr int WindowWidth = 19800;   // client area, twips
inline constexpr int WindowHeight = 12700;

const std::vector<ui::ControlSpec>& correctionWindowLayout();
const std::vector<ui::CaptionEntry>& correctionWindowCaptions();

}  // namespace tinctor::correction
