#pragma once
// The concept pages window's fixed tables: its 32 buttons and 48 text lines, which page each
// button shows, the page metrics and the title page's eight lines.
#include <string_view>
#include <vector>

#include "ui/layout.h"

namespace tinctor::concepts {

inline constexpr int WindowWidth = 21000;  // twips, as every activation sizes it
inline constexpr int WindowHeight = 13700;
inline constexpr int TextLines = 48;
inline constexpr int FirstLineTop = 1300;  // page metrics: the same for every page
inline constexpr int LinePitch = 700;
inline constexpr int LineFontPoints = 24;
inline constexpr int CanvasTop = 1200;

inline constexpr int ButtonNormal = 7;
inline constexpr int ButtonPressed = 11;

const std::vector<ui::ControlSpec>& conceptWindowLayout();

// The page a button shows ("" for END, the title page and button 28, which has none).
std::string_view pageOfButton(int index);

struct TitleLine {
    std::string_view text;
    int points, colour, left, top;
};
// The title page, in twips from the canvas's top left corner.
const std::vector<TitleLine>& titlePage();

}  // namespace tinctor::concepts
