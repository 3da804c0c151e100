// The layout of GET420: the title and the six page buttons above two columns of 35 rows,
// each a row label (the record number) and its text box; the access-code box and the
// buttons below.
#include "mainwindow/phrase_picker.h"

#include "ui/layout_rows.h"

namespace tinctor::mainwindow {

using namespace ui::layout_rows;

namespace {

constexpr ui::Colour lightGrey = rgb(192, 192, 192);
constexpr int RowH = 285, Top = 840, NumberW = 720, TextW = 4440, ColumnW = 5400;

std::vector<ui::ControlSpec> build() {
    std::vector<ui::ControlSpec> t = {
        {L, "Label4", 0, "", 0, 120, 60, 10560, 360, rgb(0, 0, 64), rgb(255, 255, 255)},
    };
    constexpr const char* pages[6] = {"1", "2", "3", "4", "5", "6"};
    for (int p = 0; p < 6; ++p) t.push_back({L, "Label3", p, pages[p], 0, 120 + p * 600, 480, 540, 300, lightGrey, none});
    for (int i = 0; i < 70; ++i) {
        const int x = 120 + (i / 35) * ColumnW, y = Top + (i % 35) * RowH;
        t.push_back({L, "Label1", i, "", 0, x, y, NumberW, RowH, lightGrey, none});
        t.push_back({T, "Text1", i + 1, "", 0, x + NumberW, y, TextW, RowH, none, none, ui::ControlFont, {}, true,
                     ui::AlignLeft});
    }
    const int bottom = Top + 35 * RowH + 120;
    t.push_back({T, "Text1", 0, "", 0, 120, bottom, 2400, 360});
    t.push_back({B, "Command1", 2, "SAVE", 41, 6600, bottom, 1200, 360, lightGrey, none, ui::ControlFont, {}, false});
    t.push_back({B, "Command1", 0, "end", 3370, 9000, bottom, 1200, 360, rgb(255, 0, 255), none});
    return t;
}

}  // namespace

const std::vector<ui::ControlSpec>& phrasePickerLayout() {
    static const std::vector<ui::ControlSpec> table = build();
    return table;
}

}  // namespace tinctor::mainwindow
