#pragma once
// The short names every window's layout table is written with: the three control kinds, the
// colours most rows use and the control font. A layout file opens with
// `using namespace ui::layout_rows;`; a name it defines itself (another grey, a font of its
// own) takes precedence over these.
#include "ui/layout.h"
#include "ui/palette.h"

namespace tinctor::ui::layout_rows {

using ui::Colour;
using ui::ControlSpec;
using ui::qbColour;
using ui::rgb;

inline constexpr auto L = ControlKind::Label;
inline constexpr auto T = ControlKind::Text;
inline constexpr auto B = ControlKind::Button;

inline constexpr Colour none = inherit();  // the window's own colour
inline constexpr Colour black = rgb(0, 0, 0);
inline constexpr Colour white = rgb(255, 255, 255);
inline constexpr Colour grey = qbColour(7);

inline constexpr float F9 = ControlFont;

}  // namespace tinctor::ui::layout_rows
