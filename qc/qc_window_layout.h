#pragma once
// The quality-control window's layout table and its caption loader's table.
#include <span>
#include <vector>

#include "ui/caption_loader.h"
#include "ui/layout.h"

namespace tinctor::qc {

inline constexpr int WindowWidth = 19560;
inline constexpr int WindowHeight = 12120;

// The pictures: the curve plot and the CIELAB difference diagram (its side S = 5340 high,
// 1.176 S wide).
struct PicturePlace {
    int x, y, width, height;
};
inline constexpr PicturePlace CurvePlotPlace{6240, 6300, 5820, 3780};
inline constexpr PicturePlace DiagramPlace{12180, 120, 6675, 5340};

const std::vector<ui::ControlSpec>& qcWindowLayout();
std::span<const ui::CaptionEntry> qcWindowCaptions();

}  // namespace tinctor::qc
