#pragma once
// The colour description workbench's layout table and its caption table.
#include <vector>

#include "ui/caption_loader.h"
#include "ui/layout.h"

namespace tinctor::huecircle {

inline constexpr int DescriptionWidth = 20950;  // client area, twips
inline constexpr int DescriptionHeight = 12495;
inline constexpr int DiagramX = 6300, DiagramY = 60, DiagramSide = 8055;
inline constexpr int GraphY = 8200, GraphWidth = 6735, GraphHeight = 4215;  // Picture2

const std::vector<ui::ControlSpec>& descriptionWindowLayout();
const std::vector<ui::CaptionEntry>& descriptionWindowCaptions();

}  // namespace tinctor::huecircle
