// The hue-circle dye data editor's layout: the access box and the dye page (24 rows of code,
// D, C, H and R) at the top left with the page numbers beside it, the three-dye calculator,
// its switches and the set selector under it, the hue diagram at the right over the set list.
#include "huecircle/dye_data_editor_layout.h"

#include <string>

#include "ui/layout_rows.h"

namespace tinctor::huecircle {

using namespace ui::layout_rows;

namespace {

constexpr float F8 = 8.25f;

// The last of the 24 rows starts at 780 + 23 x 300 = 7680 and ends at 7980, above the calculator's
// heads at CalcTop.
constexpr int RowTop = 780, RowHeight = 300;
// Each column starts where the one before it ends: 660 + 2100 = 2760, then steps of 900. The row
// loop writes the widths out again, so a changed width means moving every column to its right. The
// last column ends at 6460, short of the buttons at 6560.
constexpr int CodeX = 660, DepthX = 2760, ChromaX = 3660, HueX = 4560, ReferenceX = 5460;
// Everything from the calculator down hangs from this height; the lowest row ends at CalcTop +
// 3800 = 11950, inside EditorHeight.
constexpr int CalcTop = 8150;
// The list shares the diagram's corner, so it stays covered until the diagram goes to its aside
// position, beyond the window's width.
constexpr int SetListX = EditorDiagramX, SetListTop = EditorDiagramY;

// Array name and index together identify a control, also in the caption table. Label1 10 to 18 and
// 20 to 22, and Text1 1 to 120 and 124 to 126, belong to the loops below, so a row added here
// needs an index outside them.
const ControlSpec singles[] = {
    // Access code, the end.
    {L, "Label1", 0, "密碼", 2956, 60, 60, 900, 330, grey, none, F8},
    {T, "Text1", 0, "", 0, 960, 60, 1500, 330},
    {B, "Command1", 0, "結束", 700, 6560, 60, 1140, 400, grey, none, F9},
    // Heads of the dye page.
    {L, "Label1", 1, "no", 0, 60, 480, 600, 300, grey, none, F8},
    {L, "Label1", 2, "代碼", 302, CodeX, 480, 2100, 300, grey, none, F8},
    {L, "Label1", 3, "D", 0, DepthX, 480, 900, 300, grey, none, F8},
    {L, "Label1", 4, "C", 0, ChromaX, 480, 900, 300, grey, none, F8},
    {L, "Label1", 5, "H", 0, HueX, 480, 900, 300, grey, none, F8},
    {L, "Label1", 7, "R", 0, ReferenceX, 480, 1000, 300, grey, none, F8},
    // SAVE of the dye page and the page numbers beside the rows.
    {B, "Command1", 1, "SAVE", 41, 6560, RowTop, 1140, 400, grey, none, F9, {}, false},
    {L, "Label1", 6, "翻頁", 2725, 6560, 1300, 1140, 300, grey, none, F8},
    // Heads of the calculator.
    {L, "Label1", 23, "代碼", 302, CodeX, CalcTop, 2100, 300, grey, none, F8},
    {L, "Label1", 24, "參考倍數", 2954, 2760, CalcTop, 1300, 300, grey, none, F8},
    {L, "Label1", 25, "實染量", 2953, 4060, CalcTop, 1300, 300, grey, none, F8},
    {L, "Label1", 26, "驗算", 2955, 5360, CalcTop, 1300, 300, grey, none, F8},
    // The target.
    {L, "Label1", 27, "目標", 2952, 60, CalcTop + 1300, 1200, 330, grey, none, F8},
    {L, "Label1", 28, "D", 0, 1300, CalcTop + 1300, 300, 330, grey, none, F8},
    {T, "Text1", 121, "", 0, 1600, CalcTop + 1300, 900, 330},
    {L, "Label1", 29, "C", 0, 2550, CalcTop + 1300, 300, 330, grey, none, F8},
    {T, "Text1", 122, "", 0, 2850, CalcTop + 1300, 900, 330},
    {L, "Label1", 30, "H", 0, 3800, CalcTop + 1300, 300, 330, grey, none, F8},
    {T, "Text1", 123, "", 0, 4100, CalcTop + 1300, 900, 330},
    // Switches, SAVE of the set and the diagram kind.
    {L, "Label1", 19, "校正", 2951, 60, CalcTop + 1750, 1300, 330, grey, none, F8},
    {L, "Label1", 63, "DEL", 2236, 1460, CalcTop + 1750, 1000, 330, grey, none, F8},
    {B, "Command1", 2, "SAVE", 41, 2560, CalcTop + 1700, 1200, 400, grey, none, F9, {}, false},
    {L, "Label1", 8, "六角", 2780, 4000, CalcTop + 1750, 1200, 330, grey, none, F8},
    {L, "Label1", 9, "圓", 2779, 5300, CalcTop + 1750, 1000, 330, grey, none, F8},
    // The set pages.
    {L, "Label1", 31, "三色組", 2957, 60, CalcTop + 2200, 1300, 300, grey, none, F8},
};

}  // namespace

const std::vector<ControlSpec>& dyeDataEditorLayout() {
    // Built once, at the first call; later calls return the same vector, so references to it hold
    // until the program ends.
    static const std::vector<ControlSpec> table = [] {
        std::vector<ControlSpec> t(std::begin(singles), std::end(singles));
        // i counts from 1 to suit the box numbers: row 1 has Text1 1 to 5, row 24 has 116 to 120.
        // Label2 counts from 0, hence i - 1.
        for (int i = 1; i <= 24; ++i) {
            const int y = RowTop + (i - 1) * RowHeight;
            t.push_back({L, "Label2", i - 1, ui::numberCaption(i), 0, 60, y, 600, RowHeight, grey, none, F8});
            t.push_back({T, "Text1", 5 * i - 4, "", 0, CodeX, y, 2100, RowHeight});
            t.push_back({T, "Text1", 5 * i - 3, "", 0, DepthX, y, 900, RowHeight});
            t.push_back({T, "Text1", 5 * i - 2, "", 0, ChromaX, y, 900, RowHeight});
            t.push_back({T, "Text1", 5 * i - 1, "", 0, HueX, y, 900, RowHeight});
            t.push_back({T, "Text1", 5 * i, "", 0, ReferenceX, y, 1000, RowHeight});
        }
        // Two columns of 15, filled downwards: p = 15 (page 16) starts the second column at x =
        // 7130, which ends at 7700, just left of the diagram.
        for (int p = 0; p < 30; ++p)
            t.push_back({L, "Label3", p, ui::numberCaption(p + 1), 0, 6560 + (p / 15) * 570, 1600 + (p % 15) * 300, 570,
                         300, qbColour(0), white, F8});
        // Label1 indexes run down each column, not along the row: 10 to 12, 13 to 15, 16 to 18,
        // then 20 to 22, because 19 is a switch in the singles.
        for (int k = 0; k < 3; ++k) {
            const int y = CalcTop + 300 + k * 300;
            t.push_back({L, "Label1", 10 + k, ui::keptCaption("R" + std::to_string(k + 1)), 0, 60, y, 600, 300, grey,
                         none, F8});
            t.push_back({L, "Label1", 16 + k, "", 0, CodeX, y, 2100, 300, white, none, F8});
            t.push_back({L, "Label1", 13 + k, "", 0, 2760, y, 1300, 300, white, none, F8});
            t.push_back({T, "Text1", 124 + k, "", 0, 4060, y, 1300, 300});
            t.push_back({L, "Label1", 20 + k, "", 0, 5360, y, 1300, 300, white, none, F8});
        }
        for (int q = 0; q < 6; ++q)
            t.push_back({L, "Label12", q, ui::numberCaption(q + 1), 0, 1460 + q * 700, CalcTop + 2200, 650, 300, grey,
                         none, F8});
        // Ten numbers to a line, four lines: j = 39 (number 40) stands at x = 6360, y = CalcTop +
        // 3500.
        for (int j = 0; j < 40; ++j)
            t.push_back({L, "Label4", j, ui::numberCaption(j + 1), 0, 60 + (j % 10) * 700, CalcTop + 2600 + (j / 10) * 300,
                         700, 300, qbColour(0), white, F8});
        // The set list, beneath the diagram.
        for (int j = 0; j < 40; ++j) {
            // The 40th row ends at 12120 and the columns are 10500 wide in all, so the diagram,
            // 12255 each way, covers the whole list.
            const int y = SetListTop + j * 300;
            t.push_back({L, "Label5", j, ui::numberCaption(j + 1), 0, SetListX, y, 600, 300, grey, none, F8});
            t.push_back({L, "Label6", j, "", 0, SetListX + 600, y, 2100, 300, white, none, F8});
            t.push_back({L, "Label7", j, "", 0, SetListX + 2700, y, 2100, 300, white, none, F8});
            t.push_back({L, "Label8", j, "", 0, SetListX + 4800, y, 2100, 300, white, none, F8});
            t.push_back({L, "Label9", j, "", 0, SetListX + 6900, y, 1200, 300, white, none, F8});
            t.push_back({L, "Label10", j, "", 0, SetListX + 8100, y, 1200, 300, white, none, F8});
            t.push_back({L, "Label11", j, "", 0, SetListX + 9300, y, 1200, 300, white, none, F8});
        }
        return t;
    }();
    return table;
}

// The entries are derived from the layout, so a control given a text number there needs no second
// entry here.
const std::vector<ui::CaptionEntry>& dyeDataEditorCaptions() {
    static const std::vector<ui::CaptionEntry> table = [] {
        std::vector<ui::CaptionEntry> t;
        t.push_back({ui::WindowTitle, 0, 2448});  // the window's user-facing title
        // Text number 0 marks a control without a caption text, such as the D, C and H heads,
        // which get no entry.
        for (const ControlSpec& c : dyeDataEditorLayout())
            if (c.textNumber > 0) t.push_back({c.array, c.index, c.textNumber});
        return t;
    }();
    return table;
}

}  // namespace tinctor::huecircle
