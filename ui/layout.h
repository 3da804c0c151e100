#pragma once
// One row of a window's layout table: which control of which array, its stored caption, the
// caption-table text that replaces it at load, its rectangle in twips, colours, font, tool
// tip and whether it starts enabled. A window is built from its table by Form::build.
#include <string>
#include <string_view>

#include "ui/palette.h"

namespace tinctor::ui {

enum class ControlKind { Label, Text, Button };

// Font sizes in a table: a size in points, or one of these.
inline constexpr float ControlFont = 0;  // the window's control font (9 pt bold)
inline constexpr float WindowFont = -1;  // the window's own font

// Extra looks, or-ed together.
enum ControlFlags : int {
    NoBorder = 1,   // labels are single-bordered unless this is given
    AlignLeft = 2,  // captions are centred unless this is given
    Hidden = 4,     // not visible at load
};

struct ControlSpec {
    ControlKind kind;
    std::string_view array;    // the control array, e.g. "Label1"
    int index;                 // its index in the array
    std::string_view caption;  // stored caption (UTF-8); for a text box, its stored text
    int textNumber;            // caption-table text set at load; 0 for none
    int x, y, width, height;   // twips, relative to the window's client area
    Colour back = inherit();
    Colour fore = inherit();
    float font = ControlFont;  // points, ControlFont or WindowFont
    std::string_view toolTip = {};
    bool enabled = true;
    int flags = 0;
};

// A caption made while a layout table is built (the table holds views of its texts): kept for
// the program's life, one copy per distinct text.
std::string_view keptCaption(std::string text);
// The caption "n" (row, page and level numbers, wavelengths), kept as above.
std::string_view numberCaption(int n);

}  // namespace tinctor::ui
