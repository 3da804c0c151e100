#pragma once
// The hue-circle dye data editor's layout table and its caption table.
#include <vector>

#include "ui/caption_loader.h"
#include "ui/layout.h"

namespace tinctor::huecircle {

inline constexpr int EditorWidth = 20160;  // client area, twips
inline constexpr int EditorHeight = 12500;
// The hue diagram; moved aside (to the second left) it uncovers the set list beneath it.
inline constexpr int EditorDiagramX = 7800, EditorDiagramAsideX = 37800, EditorDiagramY = 120,
                     EditorDiagramSide = 12255;

const std::vector<ui::ControlSpec>& dyeDataEditorLayout();
const std::vector<ui::CaptionEntry>& dyeDataEditorCaptions();

}  // namespace tinctor::huecircle
