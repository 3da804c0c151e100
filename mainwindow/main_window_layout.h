#pragma once
// The layout of the main window MPPPM: every control of its arrays with its rectangle
// (twips), stored caption, caption-table text, colours, font and tool tip.
#include <span>
#include <vector>

#include "ui/caption_loader.h"
#include "ui/form.h"
#include "ui/layout.h"

namespace tinctor::mainwindow {

// The window's own looks: RGB(64,64,64) with RGB(224,224,224) text, 12 pt bold window font.
ui::FormLook mainWindowLook();

// Client area: 21000 wide from load; 14700 high, so that the rows placed at 12495 twips and
// below (the correction-window button, the lower reflectance rows, the three-band figures)
// are on screen.
inline constexpr int MainWindowWidth = 21000;
inline constexpr int MainWindowWideWidth = 24000;  // with the right-hand panel
inline constexpr int MainWindowHeight = 14700;

struct PictureSpec {
    int x, y, width, height;
};
inline constexpr PictureSpec Picture1Place{14160, 240, 6615, 4695};  // curve graph
inline constexpr PictureSpec Picture2Place{14160, 5040, 6615, 6615};  // hue circle

const std::vector<ui::ControlSpec>& mainWindowLayout();

// The caption loader's 55 controls in the order it sets them (texts from the layout).
const std::vector<ui::CaptionEntry>& mainWindowCaptions();

}  // namespace tinctor::mainwindow
