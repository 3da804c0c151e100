#pragma once
// The colour library window's layout table and its caption loader's table.
#include <span>
#include <vector>

#include "ui/caption_loader.h"
#include "ui/layout.h"

namespace tinctor::library {

inline constexpr int WindowWidth = 20385;
inline constexpr int WindowHeight = 12480;
inline constexpr int PageRows = 72;
inline constexpr int PageLeftX = 2880;
inline constexpr int PageRightX = 11520;

const std::vector<ui::ControlSpec>& libraryWindowLayout();
std::span<const ui::CaptionEntry> libraryWindowCaptions();

}  // namespace tinctor::library
