// The record table's layout: the grid of 11 curve columns down 31 wavelength rows on the left,
// with the column headers and the three recipe rows (code, recipe, dyed amount) above the dye
// columns; the buttons, the name, the text lines and the list of 40 records on the right.
#include "correction/record_table_layout.h"

#include "ui/layout_rows.h"

namespace tinctor::correction {

using namespace ui::layout_rows;

namespace {

constexpr Colour pale = rgb(255, 255, 224);
constexpr float F8 = 8.25f;

// The grid: wavelength captions in the first column, then the 11 curve columns, each wide
// enough for a dye code of the demo material (Golden Yellow GR) at the smallest text size.
constexpr int ColumnWidth = 1140;
constexpr int ColumnX(int column) { return 700 + (column - 1) * ColumnWidth; }
constexpr int RowHeight = 255;
constexpr int GridY(int row) { return 1300 + (row - 1) * RowHeight; }
constexpr int RecipeRowY(int k) { return 400 + k * 300; }  // 0 code, 1 recipe, 2 dyed
constexpr int RecipeRowHeight = 285;

// The right-hand panel.
constexpr int PanelX = ColumnX(12) + 200;
constexpr int ListY(int row) { return 2900 + row * 300; }
constexpr int ListHalf = 3400;

std::vector<ControlSpec> build() {
    std::vector<ControlSpec> t = {
        {B, "Command1", 0, "END", 80, PanelX, 60, 1100, 400, rgb(255, 0, 255), none, F9},
        {B, "Command1", 1, "SAVE", 79, PanelX + 1150, 60, 1100, 400, grey, none, F9},
        {B, "Command1", 5, "CLS", 90, PanelX + 2300, 60, 1100, 400, grey, none, F9},
        {B, "Command1", 6, "取", 1955, PanelX + 3450, 60, 1100, 400, rgb(0, 255, 0), none, F9},
        {B, "Command1", 2, "+", 0, PanelX, 520, 450, 330, grey, none, F9},
        {B, "Command1", 3, "-", 0, PanelX + 500, 520, 450, 330, grey, none, F9},
        {B, "Command1", 4, "0", 0, PanelX + 1000, 520, 450, 330, grey, none, F9},
        {T, "Text1", StartBox, "", 0, PanelX + 1500, 520, 900, 330, white, none, F9},
        {L, "Label1", 28, "", 0, PanelX + 2500, 520, 900, 330, pale, none, F8},
        {L, "Label1", 29, "", 0, PanelX + 3450, 520, 1100, 330, pale, none, F8},
        {L, "Label1", 22, "名稱", 938, PanelX, 960, 1100, 300, grey, none, F8},
        {T, "Text1", NameBox, "", 0, PanelX + 1150, 960, 5550, 300, white, none, F9},
        {L, "Label1", 11, "代碼", 18, ColumnX(1), RecipeRowY(0), 2 * ColumnWidth, RecipeRowHeight, grey, none, F8},
        {L, "Label1", 12, "配方", 23, ColumnX(1), RecipeRowY(1), 2 * ColumnWidth, RecipeRowHeight, grey, none, F8},
        {L, "Label1", 30, "染色配方", 1303, ColumnX(1), RecipeRowY(2), 2 * ColumnWidth, RecipeRowHeight, grey, none, F8},
        {L, "Label1", 0, "標準樣", 1521, ColumnX(1), 60, ColumnWidth, 300, grey, none, F8},
        {L, "Label1", 1, "比較樣", 1522, ColumnX(2), 60, ColumnWidth, 300, grey, none, F8},
    };
    for (int d = 1; d <= 9; ++d) {
        t.push_back({L, "Label1", d + 1, ui::numberCaption(d), 0, ColumnX(d + 2), 60, ColumnWidth, 300, grey, none, F8});
        t.push_back({T, "Text1", CodeBox0 + d, "", 0, ColumnX(d + 2), RecipeRowY(0), ColumnWidth, RecipeRowHeight,
                     white, none, F8});
        t.push_back({T, "Text1", RecipeBox0 + d, "", 0, ColumnX(d + 2), RecipeRowY(1), ColumnWidth, RecipeRowHeight,
                     white, none, F8});
        t.push_back({T, "Text1", DyedBox0 + d, "", 0, ColumnX(d + 2), RecipeRowY(2), ColumnWidth, RecipeRowHeight,
                     white, none, F8});
    }
    for (int j = 1; j <= 31; ++j) {
        t.push_back({L, "Label2", j - 1, ui::numberCaption(390 + 10 * j), 0, 60, GridY(j), 600, RowHeight, grey, none,
                     F8});
        for (int c = 1; c <= 11; ++c)
            t.push_back({T, "Text1", gridBox(c, j), "", 0, ColumnX(c), GridY(j), ColumnWidth, RowHeight, white, none,
                         F8});
    }
    for (int k = 1; k <= 5; ++k)
        t.push_back({T, "Text1", TextLineBox0 + k, "", 0, PanelX + 1150, 1300 + (k - 1) * 300, 3000, 285, white, none,
                     F9});
    for (int i = 0; i < 40; ++i) {
        const int x = PanelX + (i < 20 ? 0 : ListHalf);
        const int y = ListY(i % 20);
        t.push_back({L, "Label3", i, "", 0, x, y, 700, 285, grey, none, F8});
        t.push_back({L, "Label4", i, "", 0, x + 720, y, 2580, 285, white, none, F8, {}, true, ui::AlignLeft});
    }
    return t;
}

}  // namespace

const std::vector<ControlSpec>& recordTableLayout() {
    static const std::vector<ControlSpec> table = build();
    return table;
}

const std::vector<ui::CaptionEntry>& recordTableCaptions() {
    static const std::vector<ui::CaptionEntry> table = [] {
        std::vector<ui::CaptionEntry> t;
        t.push_back({ui::WindowTitle, 0, 3360});  // the window's user-facing title
        for (const ControlSpec& row : recordTableLayout())
            if (row.textNumber != 0) t.push_back({row.array, row.index, row.textNumber});
        return t;
    }();
    return table;
}

}  // namespace tinctor::correction
