// The layout of PATHDIR: the folder and filter boxes and the buttons on top, the 45 listed
// files (number, base name, extension) on the left, the previewed name and its 31 values by
// wavelength on the right.
#include "mainwindow/reflectance_file_picker.h"

#include "ui/layout_rows.h"

namespace tinctor::mainwindow {

using namespace ui::layout_rows;

namespace {

constexpr ui::Colour black = rgb(0, 0, 0), lightGrey = rgb(192, 192, 192), white = rgb(255, 255, 255);
// The 45 list rows end at 600 + 45 x 240 = 11400, inside the window height of 11640; a taller row
// or more rows need a taller window.
constexpr int ListTop = 600, ListRowH = 240, PreviewX = 4320, PreviewRowH = 300;

std::vector<ui::ControlSpec> build() {
    std::vector<ui::ControlSpec> t = {
        {T, "Text1", 0, "D:\\ZQR31", 0, 120, 120, 2400, 360, none, none, ui::ControlFont, {}, true, ui::AlignLeft},
        {T, "Text1", 1, "QTX", 0, 2640, 120, 960, 360},
        {B, "Command1", 1, "OK", 0, PreviewX, 120, 1440, 360, lightGrey, none},
        {B, "Command1", 0, "END", 80, PreviewX + 2520, 120, 1440, 360, rgb(255, 0, 255), none},
        {L, "Label4", 0, "Name", 3374, PreviewX, ListTop, 960, PreviewRowH},
        {L, "Label4", 33, "", 0, PreviewX + 960, ListTop, 1920, PreviewRowH, black, white},
        {L, "Label4", 34, "", 0, PreviewX + 2880, ListTop, 720, PreviewRowH, black, white},
        {L, "Label4", 32, "DEL", 3373, PreviewX + 3600, ListTop, 600, PreviewRowH},
    };
    // The three labels of a file carry the same index i, which rowClick relies on. Each column
    // starts where the one before ends: 120 + 480 = 600, then 600 + 2520 = 3120.
    for (int i = 0; i < ReflectanceRows; ++i) {
        const int y = ListTop + i * ListRowH;
        t.push_back({L, "Label1", i, "", 0, 120, y, 480, ListRowH, lightGrey, rgb(0, 0, 0), ui::ControlFont});
        t.push_back({L, "Label2", i, "", 0, 600, y, 2520, ListRowH, black, white, ui::ControlFont, {}, true, ui::AlignLeft});
        t.push_back({L, "Label3", i, "", 0, 3120, y, 960, ListRowH, black, rgb(0, 255, 255), ui::ControlFont, {}, true,
                     ui::AlignLeft});
    }
    for (int i = 1; i <= 31; ++i) {
        // The values start 60 below the name line: y is 960 for i = 1 and 9960 for i = 31.
        const int y = ListTop + PreviewRowH + 60 + (i - 1) * PreviewRowH;
        t.push_back({L, "Label4", i, "", 0, PreviewX, y, 960, PreviewRowH, black, white});
        // The value of wavelength label i is Label4(34 + i), so 35 to 65 are values and 32 to 34
        // stay free for the header labels.
        t.push_back({L, "Label4", 34 + i, "-", 0, PreviewX + 960, y, 1200, PreviewRowH, black, rgb(255, 255, 0)});
    }
    return t;
}

}  // namespace

const std::vector<ui::ControlSpec>& reflectanceFilePickerLayout() {
    // Built once, at the first call; the reference stays valid afterwards, so the constructor and
    // Form_Load work from the same table.
    static const std::vector<ui::ControlSpec> table = build();
    return table;
}

}  // namespace tinctor::mainwindow
