// Regular rows (fields, reflectance, recipe table, slots) are generated from their first cell.
#include "library/recipe_sheet_layout.h"

#include <string>
#include <vector>

#include "ui/layout_rows.h"

namespace tinctor::library {

using namespace ui::layout_rows;

namespace {

// Builds two tables for the recipe sheet window: one with the place, look and starting caption of
// its controls, the other linking controls to caption text numbers. Hand-placed controls come from
// a constant list, and repeating rows are computed by loops from a first position and a step. The
// caption table is derived mostly from the control table, so a text number set there carries over
// by itself. Each table is built on its first request and then kept. The array names and indices
// are the contract with the drawing and loading code, which finds its boxes and labels by them.
constexpr Colour cyan = qbColour(11);
constexpr Colour darkGrey = rgb(96, 96, 96);
// The value is 8.25, not 8 as the name suggests.
constexpr float F8 = 8.25f;
constexpr float F7 = 7;

// A caption label, a box and the like on one row of the right-hand column.
constexpr int RightX = 3480, RightBox = 4035, RightX2 = 4650, RightBox2 = 5205;
// Rows are 300 apart for controls 270 high, which leaves a gap of 30. The last row used, 16,
// starts at 5800 and ends at 6070, above the switch strip at 6420.
constexpr int rightRow(int r) { return 1000 + 300 * r; }

// Text1 is split between this list and the loops in makeLayout: the loops create 1 to 60, this
// list 0 and 61 to 84. Label1 is split too, so check both places before giving out a new index.
const ControlSpec singles[] = {
    {B, "Command1", 0, "END", 700, 120, 120, 780, 375, rgb(255, 0, 255), black, F8},
    {B, "Command1", 1, "SAVE", 41, 915, 120, 780, 375, grey, black, F8, {}, false},
    {B, "Command1", 2, "LIST", 0, 1710, 120, 780, 375, grey, black, F8},
    {L, "Label1", 82, "List", 3376, 2505, 120, 600, 375, grey, black, F8},
    {T, "Text1", 0, "", 0, 3120, 120, 1860, 375, white, black, F8},
    {L, "Label1", 43, "DH", 0, 4995, 120, 420, 375, grey, black, F8},
    {L, "Label1", 80, "copy", 3372, 5430, 120, 450, 375, grey, black, F8},

    // Column heads of the fields.
    {L, "Label1", 0, "Name", 25, 435, 1000, 1185, 240, darkGrey, white, F8},
    {L, "Label1", 24, "大小", 186, 1635, 1000, 495, 240, darkGrey, white, F8},
    {L, "Label1", 36, "X", 0, 2145, 1000, 585, 240, darkGrey, white, F8},
    {L, "Label1", 37, "Y", 0, 2745, 1000, 585, 240, darkGrey, white, F8},

    // Graph.
    {L, "Label1", 32, "反射率圖", 2924, RightX, rightRow(0), 1845, 270, darkGrey, white, F8},
    {L, "Label1", 71, "", 0, 5340, rightRow(0), 540, 270, grey, black, F8},
    {L, "Label1", 61, "寬", 2936, RightX, rightRow(1), 540, 270, darkGrey, white, F8},
    {T, "Text1", 63, "", 0, RightBox, rightRow(1), 600, 270, white, black, F8},
    {L, "Label1", 62, "長", 2037, RightX2, rightRow(1), 540, 270, darkGrey, white, F8},
    {T, "Text1", 64, "", 0, RightBox2, rightRow(1), 675, 270, white, black, F8},
    {L, "Label1", 38, "X", 0, RightX, rightRow(2), 540, 270, darkGrey, white, F8},
    {T, "Text1", 65, "", 0, RightBox, rightRow(2), 600, 270, white, black, F8},
    {L, "Label1", 39, "Y", 0, RightX2, rightRow(2), 540, 270, darkGrey, white, F8},
    {T, "Text1", 66, "", 0, RightBox2, rightRow(2), 675, 270, white, black, F8},
    // Recipe table.
    {L, "Label1", 1, "大小", 186, RightX, rightRow(3), 540, 270, darkGrey, white, F8},
    {T, "Text1", 67, "", 0, RightBox, rightRow(3), 600, 270, white, black, F8},
    {L, "Label1", 27, "間", 2933, RightX2, rightRow(3), 540, 270, darkGrey, white, F8},
    {T, "Text1", 70, "", 0, RightBox2, rightRow(3), 675, 270, white, black, F8},
    {L, "Label1", 40, "X", 0, RightX, rightRow(4), 540, 270, darkGrey, white, F8},
    {T, "Text1", 68, "", 0, RightBox, rightRow(4), 600, 270, white, black, F8},
    {L, "Label1", 41, "Y", 0, RightX2, rightRow(4), 540, 270, darkGrey, white, F8},
    {T, "Text1", 69, "", 0, RightBox2, rightRow(4), 675, 270, white, black, F8},
    {L, "Label1", 72, "字", 2935, RightX, rightRow(5), 540, 270, darkGrey, white, F8},
    {T, "Text1", 71, "", 0, RightBox, rightRow(5), 600, 270, white, black, F8},
    {T, "Text1", 72, "", 0, 4650, rightRow(5), 600, 270, white, black, F8},
    {T, "Text1", 73, "", 0, 5265, rightRow(5), 615, 270, white, black, F8},
    {L, "Label1", 42, "CO", 0, RightX, rightRow(6), 540, 270, darkGrey, white, F8},
    {T, "Text1", 74, "", 0, RightBox, rightRow(6), 1845, 270, white, black, F8},
    {L, "Label1", 55, "標 1", 2929, RightX, rightRow(7), 540, 270, darkGrey, white, F8},
    {T, "Text1", 75, "", 0, RightBox, rightRow(7), 1845, 270, white, black, F8},
    {L, "Label1", 56, "標 2", 2930, RightX, rightRow(8), 540, 270, darkGrey, white, F8},
    {T, "Text1", 76, "", 0, RightBox, rightRow(8), 1845, 270, white, black, F8},
    {L, "Label1", 57, "標 3", 2931, RightX, rightRow(9), 540, 270, darkGrey, white, F8},
    {T, "Text1", 77, "", 0, RightBox, rightRow(9), 1845, 270, white, black, F8},
    // Steps between sheets and lines.
    {L, "Label1", 28, "右", 2927, RightX, rightRow(10), 540, 270, darkGrey, white, F8},
    {T, "Text1", 78, "", 0, RightBox, rightRow(10), 600, 270, white, black, F8},
    {L, "Label1", 29, "下", 2928, RightX2, rightRow(10), 540, 270, darkGrey, white, F8},
    {T, "Text1", 79, "", 0, RightBox2, rightRow(10), 675, 270, white, black, F8},
    {L, "Label1", 60, "間", 2933, RightX, rightRow(11), 540, 270, darkGrey, white, F8},
    {T, "Text1", 80, "", 0, RightBox, rightRow(11), 600, 270, white, black, F8},
    {L, "Label1", 73, "隔", 2934, RightX2, rightRow(11), 540, 270, darkGrey, white, F8},
    {T, "Text1", 81, "", 0, RightBox2, rightRow(11), 675, 270, white, black, F8},
    // CIELAB diagram.
    {L, "Label1", 85, "DL DA DB", 2925, RightX, rightRow(12), 1845, 270, darkGrey, white, F8},
    {L, "Label1", 84, "", 0, 5340, rightRow(12), 540, 270, grey, black, F8},
    {L, "Label1", 26, "寬長", 3368, RightX, rightRow(13), 540, 270, darkGrey, white, F8},
    {T, "Text1", 82, "", 0, RightBox, rightRow(13), 600, 270, white, black, F8},
    {L, "Label1", 30, "X", 0, RightX, rightRow(14), 540, 270, darkGrey, white, F8},
    {T, "Text1", 83, "", 0, RightBox, rightRow(14), 600, 270, white, black, F8},
    {L, "Label1", 31, "Y", 0, RightX2, rightRow(14), 540, 270, darkGrey, white, F8},
    {T, "Text1", 84, "", 0, RightBox2, rightRow(14), 675, 270, white, black, F8},
    // Sheet shift.
    {L, "Label1", 4, "總移", 2926, RightX, rightRow(15), 2400, 270, darkGrey, white, F8},
    {L, "Label1", 33, "XXX", 0, RightX, rightRow(16), 540, 270, darkGrey, white, F8},
    {T, "Text1", 61, "", 0, RightBox, rightRow(16), 600, 270, white, black, F8},
    {L, "Label1", 34, "YYY", 0, RightX2, rightRow(16), 540, 270, darkGrey, white, F8},
    {T, "Text1", 62, "", 0, RightBox2, rightRow(16), 675, 270, white, black, F8},

    {L, "Label1", 35, "大間", 2932, RightX, 6420, 540, 270, darkGrey, white, F8},

    // Recipe table headings.
    {L, "Label1", 9, "代碼", 18, 360, 7020, 1500, 240, darkGrey, white, F8},
    {L, "Label1", 10, "配方", 23, 1875, 7020, 800, 240, darkGrey, white, F8},
    {L, "Label1", 11, "修正配方", 1498, 2690, 7020, 775, 240, darkGrey, white, F8},
};

// The values the sheet prints, with their captions, in three rows along the bottom.
struct Value {
    int index;
    const char* caption;
    // 0 means the caption has no text number, and makeCaptions then skips the control.
    int textNumber;
    // 0 marks an unused entry and ends the row.
    int width;
    bool isValue;
};
// The first two rows fill 6 of the 12 entries; the rest are zero-initialised, and their width of 0
// stops the loop. The third row uses all 12 and ends at 6105, just short of the picture's left
// edge at 6120, so nothing can be widened or added there without reaching the picture.
const Value valueRows[3][12] = {
    {{17, "日期", 287, 660, false}, {21, "", 0, 1350, true}, {5, "色序", 1512, 660, false}, {22, "", 0, 940, true},
     {6, "品名", 1345, 660, false}, {23, "", 0, 1320, true}},
    {{7, "材質", 8, 660, false}, {52, "", 0, 1350, true}, {59, "<2>", 0, 660, false}, {53, "", 0, 940, true},
     {12, "成本", 1446, 660, false}, {54, "", 0, 1320, true}},
    {{14, "力度", 1211, 660, false}, {18, "", 0, 560, true}, {19, "", 0, 560, true}, {13, "MI", 0, 400, false},
     {20, "", 0, 480, true}, {69, "光源", 1531, 660, false}, {70, "", 0, 600, true}, {66, "", 0, 400, true},
     {67, "", 0, 400, true}, {68, "", 0, 400, true}, {58, "", 0, 400, true}, {81, "", 0, 300, true}},
};

// The position is the field's number less one: entry 0 is field 1 in the drawing code's switch.
// Most of these names are also printed on the sheet through Label3, so reordering them would put a
// wrong name before a value.
const char* const fieldNames[20] = {"日期", "色序", "品名", "材質", "<2>", "成本", "代碼", "配方", "修正配方", "D65 A ..",
                                    "CMC 2:1", "力度", "MI", "LAB", "DLAB", "光源", "RGB", "標 1", "標 2", "標 3"};
// The order must match the illuminant flags 1 to 6 and the Label7 differences. The sheet prints at
// most the first six characters of a name.
const char* const illuminants[6] = {"D65", "A", "TL84", "CWF", "U3000", "C"};
const char* const profiles[6] = {"多色", "配色", "調色", "---", "---", "---"};

std::vector<ControlSpec> makeLayout() {
    std::vector<ControlSpec> t(std::begin(singles), std::end(singles));
    for (int k = 0; k < 6; ++k)
        t.push_back({L, "Label13", k, profiles[k], k < 3 ? 2921 + k : 0, 120 + 965 * k, 600, 950, 300, grey, black, F8});
    // The twenty fields: switch, name, size, X, Y.
    for (int k = 0; k < 20; ++k) {
        // The last field starts at 1260 + 255 * 19 = 6105 and ends at 6345, above the switches at
        // 6420.
        const int y = 1260 + 255 * k;
        t.push_back({L, "Label12", k, ui::numberCaption(k + 1), 0, 120, y, 300, 240, grey, black, F8});
        // The text number stays 0 here because makeCaptions adds the field names' numbers from its
        // own list.
        t.push_back({L, "Label3", k, fieldNames[k], 0, 435, y, 1185, 240, darkGrey, white, F8, {}, true, ui::AlignLeft});
        // Three boxes per field, numbered without gaps: k = 0 gives 1, 2, 3 and k = 19 gives 58,
        // 59, 60. The drawing code counts fields from 1 and reads the same boxes as 3 * field - 2,
        // - 1 and - 0.
        t.push_back({T, "Text1", 3 * k + 1, "", 0, 1635, y, 495, 240, white, black, F8});
        t.push_back({T, "Text1", 3 * k + 2, "", 0, 2145, y, 585, 240, white, black, F8});
        t.push_back({T, "Text1", 3 * k + 3, "", 0, 2745, y, 585, 240, white, black, F8});
    }
    // Illuminant switches with their differences beneath; arrangement options; print slots.
    for (int k = 0; k < 6; ++k) {
        // The sixth switch ends at 120 + 560 * 5 + 545 = 3465, just before the right-hand column
        // at 3480.
        t.push_back({L, "Label5", k, illuminants[k], 0, 120 + 560 * k, 6420, 545, 270, grey, black, F8});
        t.push_back({L, "Label7", k, "", 0, 120 + 560 * k, 6720, 545, 240, black, cyan, F8});
    }
    for (int k = 0; k < 4; ++k) t.push_back({L, "Label11", k, "", 0, 4035 + 465 * k, 6420, 450, 270, black, black, F8});
    for (int k = 0; k < 8; ++k)
        t.push_back({L, "Label6", k, ui::numberCaption(k + 1), 0, RightX + 300 * k, 6720, 285, 240, grey, black, F8});
    // Recipe table: row numbers, dye names, two amount columns.
    for (int r = 0; r < 9; ++r) {
        const int y = 7290 + 225 * r;
        t.push_back({L, "Label4", r, ui::numberCaption(r + 1), 0, 120, y, 225, 210, grey, black, F7});
        // One array holds all three columns, offset by 9: row r uses r, 9 + r and 18 + r, so the
        // last row is 8, 17 and 26. The job sheet relies on this when it writes dye j to j - 1, j
        // + 8 and j + 17.
        t.push_back({L, "Label2", r, "", 0, 360, y, 1500, 210, black, white, F7, {}, true, ui::AlignLeft});
        t.push_back({L, "Label2", 9 + r, "", 0, 1875, y, 800, 210, black, white, F7});
        t.push_back({L, "Label2", 18 + r, "", 0, 2690, y, 775, 210, black, white, F7});
    }
    // Job references: month id, record number, correction round.
    for (int i = 0; i < 8; ++i) {
        // The eighth reference ends at 7020 + 225 * 7 + 210 = 8805, which leaves 30 before the
        // colour values at 8835.
        const int y = 7020 + 225 * i;
        // The three labels of a reference share one index, because a click on any of them loads
        // the reference at that index.
        t.push_back({L, "Label14", i, "", 0, RightX, y, 720, 210, grey, black, F8});
        t.push_back({L, "Label15", i, "", 0, 4215, y, 1080, 210, grey, black, F8});
        t.push_back({L, "Label16", i, "", 0, 5310, y, 570, 210, grey, black, F8});
    }
    // The standard's L*, a*, b* and the differences ΔL*, Δa*, Δb*, ΔC*, ΔH* of the evaluation.
    for (int i = 0; i < 8; ++i)
        t.push_back({L, "Label1", 44 + i, "", 0, RightX + 600 * (i % 4), 8835 + 240 * (i / 4), 585, 210, black,
                     i < 3 ? white : cyan, F7});
    // Reflectance: wavelength, standard, sample, in three blocks of 11, 10 and 10 rows.
    for (int i = 0; i < 31; ++i) {
        const int block = i < 11 ? 0 : i < 21 ? 1 : 2;
        // Subtracts the block's first index: i = 25 falls in block 2, row 4, and so lands at x =
        // 3960, y = 10170.
        const int row = i < 11 ? i : i < 21 ? i - 11 : i - 21;
        const int x = 120 + 1920 * block, y = 9390 + 195 * row;
        t.push_back({L, "Label8", i, "", 0, x, y, 420, 180, darkGrey, white, F7});
        // Labels count from 0 and the curves from 1, so label i shows curve point i + 1.
        t.push_back({L, "Label9", i, "", 0, x + 435, y, 570, 180, black, white, F7});
        t.push_back({L, "Label10", i, "", 0, x + 1020, y, 570, 180, black, cyan, F7});
    }
    for (int row = 0; row < 3; ++row) {
        // Cells are placed by a running sum, so changing one width moves everything to its right:
        // the first row starts its cells at 120, 795, 2160 and so on.
        int x = 120;
        for (const Value& v : valueRows[row]) {
            if (v.width == 0) break;
            t.push_back({L, "Label1", v.index, v.caption, v.textNumber, x, 11580 + 255 * row, v.width, 240,
                         v.isValue ? black : darkGrey, v.isValue ? white : white, F8});
            x += v.width + 15;
        }
    }
    return t;
}

std::vector<ui::CaptionEntry> makeCaptions() {
    std::vector<ui::CaptionEntry> c;
    c.push_back({ui::WindowTitle, 0, 3362});  // the window's user-facing title
    // Goes through the accessor, so the control table is complete even when the captions are asked
    // for first. makeLayout must therefore never ask for the captions, or the two would wait on
    // each other.
    for (const ControlSpec& s : recipeSheetLayout())
        if (s.textNumber != 0) c.push_back({s.array, s.index, s.textNumber});
    // The field names share texts with the value captions.
    const std::pair<int, int> fieldTexts[] = {{0, 287}, {1, 1512}, {2, 1345}, {3, 8},     {5, 1446},  {6, 18},
                                              {7, 23},  {8, 1498}, {9, 3431}, {11, 1211}, {15, 1531}, {17, 2929}, {18, 2930},
                                              {19, 2931}};
    // Fields not listed (4, 10, 12, 13, 14 and 16, counted from 0) keep the caption written in
    // fieldNames.
    for (auto [k, n] : fieldTexts) c.push_back({"Label3", k, n});
    return c;
}

}  // namespace

// The span refers to a static table that is built once and never changed, so it stays valid until
// the program ends.
std::span<const ControlSpec> recipeSheetLayout() {
    static const std::vector<ControlSpec> table = makeLayout();
    return table;
}

std::span<const ui::CaptionEntry> recipeSheetCaptions() {
    static const std::vector<ui::CaptionEntry> table = makeCaptions();
    return table;
}

}  // namespace tinctor::library
