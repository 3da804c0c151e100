#pragma once
// The recipe sheet window's layout: the settings controls in the left part (buttons and
// access code on top, profile buttons, the twenty printable fields with size/X/Y, the graph,
// recipe table, step, diagram and shift boxes beside them, the switches, print slots, job
// references, recipe table cells, reflectance rows and sheet values below), the picture in
// the right part.
#include <span>

#include "ui/caption_loader.h"
#include "ui/layout.h"

namespace tinctor::library {

inline constexpr int SheetWindowWidth = 20580;
inline constexpr int SheetWindowHeight = 12495;
inline constexpr int SheetPictureLeft = 6120, SheetPictureTop = 120;
inline constexpr int SheetPictureWidth = 14295, SheetPictureHeight = 12375;

std::span<const ui::ControlSpec> recipeSheetLayout();
std::span<const ui::CaptionEntry> recipeSheetCaptions();

}  // namespace tinctor::library
