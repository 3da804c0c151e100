// The colour library window's layout: the search and build controls along the top, the
// picked job's recipe and date at the top left, the page, archive and limit pickers down the
// left, the 72 page rows in two columns, and the three reflectance rows along the bottom.
// Regular grids are generated from their first cell.
#include "library/colour_library_layout.h"

#include <deque>
#include <string>

#include "ui/layout_rows.h"

namespace tinctor::library {

using namespace ui::layout_rows;

namespace {

constexpr Colour cyan = qbColour(11);
constexpr Colour yellow = qbColour(14);
constexpr Colour teal = rgb(0, 128, 128);
constexpr float F8 = 8.25f;

// Captions made by the grids live as long as the program.
std::string_view keep(std::string text) {
    // A deque does not move its elements when it grows at the end, so views handed out earlier
    // stay valid. In a vector, growth would move short strings and leave their views dangling.
    static std::deque<std::string> texts;
    texts.push_back(std::move(text));
    return texts.back();
}

// Label1 12 and 18 to 34 are absent because makeLayout generates them; a row added here must not
// reuse those indexes. A row's text number has to agree with captionTable, which is written by
// hand.
const ControlSpec singles[] = {
    {B, "Command1", 0, "END", 0, 240, 5880, 855, 375, rgb(255, 0, 255), black, F9},
    {B, "Command1", 1, "建立色庫", 2727, 14640, 360, 1455, 735, grey, black, F9},
    {B, "Command1", 2, "停止", 607, 17880, 360, 1095, 735, grey, black, F9, {}, false},
    {B, "Command1", 3, "搜尋", 146, 8520, 360, 1215, 735, grey, black, F9, "搜尋指定色差內顏色"},
    {B, "Command1", 4, "停止", 607, 9840, 360, 1215, 735, grey, black, F9},
    {B, "Command1", 5, "+", 0, 3120, 1440, 705, 495, grey, black, F9},
    {B, "Command1", 6, "-", 0, 3840, 1440, 705, 495, grey, black, F9},
    {B, "Command1", 7, "0", 0, 4560, 1440, 705, 495, grey, black, F9},
    {B, "Command1", 8, "確認", 2079, 3120, 480, 1695, 615, rgb(0, 255, 0), black, F9},
    {B, "Command1", 9, "+", 0, 1200, 5880, 585, 375, grey, black, F9},
    {B, "Command1", 12, "-", 0, 1800, 5880, 465, 375, grey, black, F9},
    {B, "Command1", 13, "0", 0, 2280, 5880, 495, 375, grey, black, F9},
    {B, "Command1", 10, "DE", 0, 360, 11400, 1020, 225, grey, black, F8, {}, false},
    {B, "Command1", 11, "---", 0, 360, 11880, 1020, 225, grey, black, F8, {}, false},

    {L, "Label1", 0, "筆數", 2728, 19080, 360, 975, 330, grey, black, F9},
    {T, "Text1", 0, "", 0, 19080, 720, 975, 375, white, black, F9, "輸入指定筆數 內定 10000"},
    {L, "Label1", 2, "色序", 1548, 9120, 1320, 3105, 330, grey, black, F9},
    {L, "Label1", 3, "品名", 1345, 12240, 1320, 2865, 330, teal, rgb(255, 255, 255), F9},
    {L, "Label1", 4, "材質", 8, 15120, 1320, 2265, 330, teal, rgb(255, 255, 255), F9},
    {L, "Label1", 13, "<2>", 0, 17400, 1320, 2655, 330, teal, rgb(255, 255, 255), F9},
    {T, "Text1", 1, "", 0, 9120, 1680, 3105, 375, white, black, F9},
    {T, "Text1", 2, "", 0, 12240, 1680, 2865, 375, white, black, F9},
    {T, "Text1", 3, "", 0, 15120, 1680, 2265, 375, white, black, F9},
    {T, "Text1", 4, "", 0, 17400, 1680, 2655, 375, white, black, F9},

    {L, "Label1", 5, "", 0, 6600, 360, 1695, 615, black, grey, 14},
    {L, "Label1", 1, "", 0, 16200, 360, 1575, 735, black, grey, 14},
    {L, "Label1", 8, "標準樣", 52, 12240, 360, 1140, 330, grey, black, F9, "以標準樣建立色庫"},
    {L, "Label1", 9, "比較樣", 1522, 12240, 720, 1140, 330, cyan, black, F9, "以比較樣樣建立色庫"},
    {L, "Label1", 10, "", 0, 11160, 360, 1020, 330, black, grey, F9},
    {L, "Label1", 11, "", 0, 11160, 720, 1020, 330, black, grey, F9},
    {L, "Label1", 6, "", 0, 13440, 360, 1140, 330, grey, black, F9},
    {L, "Label1", 7, "", 0, 13440, 720, 1140, 330, grey, black, F9},
    {L, "Label1", 16, "搜尋", 146, 5160, 360, 1380, 330, grey, black, F9},
    {L, "Label1", 17, "順序", 1199, 5160, 720, 1380, 330, grey, black, F9},
    {L, "Label1", 36, "DE", 0, 960, 240, 465, 315, grey, black, F9},
    {L, "Label1", 37, "", 0, 1440, 240, 1095, 315, black, cyan, F9},
};

// Header captions of the two columns of page rows and their widths (twips).
struct Column {
    std::string_view header;
    int textNumber;
    // The step to the next column; the controls are made 15 twips narrower, which leaves a thin
    // gap between neighbours.
    int width;
};
constexpr Column columns[6] = {{"no.", 0, 720},  {"色序", 1548, 1680}, {"DE", 0, 840},
                               {"品名", 1345, 2160}, {"材質", 8, 1680},   {"卡號", 344, 1560}};
// The three arrays below run parallel to columns: entry c gives the control array, ground and text
// colour of column c, so a column moved in one must be moved in all four.
constexpr const char* rowArrays[6] = {"Label6", "Label7", "Label8", "Label12", "Label13", "Label14"};
constexpr Colour rowBack[6] = {grey, black, black, grey, black, black};
constexpr Colour rowFore[6] = {black, cyan, grey, black, grey, yellow};

// Label11 index i shows limits[i], so the order here fixes which index stands for which limit:
// index 3 is 0.4, index 16 is 10.
const char* const limits[17] = {"0.1", "0.2", "0.3", "0.4", "0.5", "0.7", "1", "1.5", "2",
                                "2.5", "3",   "4",   "5",   "6",   "7",   "8", "10"};

// Copies the single controls first, then appends the grids. The result is kept by
// libraryWindowLayout, so this runs once and the captions stored through keep are not added again.
std::vector<ControlSpec> makeLayout() {
    std::vector<ControlSpec> t(std::begin(singles), std::end(singles));
    // Page rows: headers at 2160, rows 0-35 from 2880 and 36-71 from 11520.
    for (int half = 0; half < 2; ++half) {
        // x starts at the half's left edge and grows by each column's full width, so the second
        // column begins 720 to the right of the first.
        int x = half == 0 ? PageLeftX : PageRightX;
        for (int c = 0; c < 6; ++c) {
            // The left half takes Label1 18 to 23 and the right half 24 to 29. The fourth column
            // (c = 3) thus has heads 21 and 27, the pair captionTable lists with text 1345.
            const int header = 18 + 6 * half + c;
            t.push_back({L, "Label1", header, columns[c].header, columns[c].textNumber, x, 2160, columns[c].width - 15,
                         330, grey, black, F9});
            for (int r = 0; r < PageRows / 2; ++r) {
                // Rows are numbered down the left half and then on down the right, while the
                // height depends on r alone: with 72 rows, row 36 stands level with row 0.
                const int row = r + half * (PageRows / 2);
                // The text columns are set to the left; the number and DE columns (c = 0 and 2)
                // pass 0 for the alignment instead.
                t.push_back({L, rowArrays[c], row, "", 0, x, 2520 + 240 * r, columns[c].width - 15, 225, rowBack[c],
                             rowFore[c], F8, {}, true, c == 1 || c >= 3 ? ui::AlignLeft : 0});
            }
            x += columns[c].width;
        }
    }
    // The picked job's recipe: dye, amount, material.
    for (int k = 0; k < 9; ++k) {
        // Nine rows, the last at 600 + 8 x 240 = 2520 and ending at 2745, above the date at 3120.
        const int y = 600 + 240 * k;
        t.push_back({L, "Label17", k, keep(std::to_string(k + 1)), 0, 240, y, 225, 225, grey, black, F8});
        t.push_back({L, "Label18", k, "", 0, 480, y, 1185, 225, black, grey, F8, {}, true, ui::AlignLeft});
        t.push_back({L, "Label19", k, "", 0, 1680, y, 825, 225, grey, black, F8});
        t.push_back({L, "Label20", k, "", 0, 2520, y, 345, 225, rgb(0, 64, 64), grey, F8});
    }
    // The picked job's date: year, month, day, hour, minute.
    for (int k = 0; k < 5; ++k)
        t.push_back({L, "Label1", 30 + k, "", 0, 360 + 480 * k, 3120, k == 0 ? 465 : 465, 225, black, grey, F8});
    // The limit picker: 6 columns by 3 rows, column by column; "<" takes the first cell.
    for (int cell = 0; cell < 18; ++cell) {
        // The quotient gives the column and the remainder the row: cell 4 lands at x = 5760 + 480
        // = 6240, y = 1320 + 240 = 1560, and shows limits[3], 0.4.
        const int x = 5760 + 480 * (cell / 3), y = 1320 + 240 * (cell % 3);
        // The "<" cell belongs to Label1, not Label11, so Label11 indexes can start at 0 and match
        // limits directly; the other cells subtract 1 for it.
        if (cell == 0)
            t.push_back({L, "Label1", 12, "<", 0, x, y, 465, 225, grey, black, F8});
        else
            t.push_back({L, "Label11", cell - 1, limits[cell - 1], 0, x, y, 465, 225, grey, black, F8});
    }
    // Library pages 0-62: 7 columns by 9 rows.
    for (int p = 0; p < 63; ++p)
        t.push_back({L, "Label16", p, keep(std::to_string(p)), 0, 240 + 360 * (p % 7), 3480 + 240 * (p / 7), 345, 225,
                     grey, black, F8});
    // The archive pickers: years, books, month numbers and month counts.
    for (int y = 0; y < 4; ++y)
        t.push_back({L, "Label2", y, "", 0, 240 + 600 * y, 6480, 585, 300, black, grey, F8});
    // One pass fills three columns side by side: letters A to L, numbers 1 to 12, and boxes that
    // start empty. The last row ends at 11145, above the reflectance rows at 11400.
    for (int k = 0; k < 12; ++k) {
        const int y = 6840 + 360 * k;
        t.push_back({L, "Label3", k, keep(std::string(1, static_cast<char>('A' + k))), 0, 240, y, 705, 345, black,
                     white, F9});
        t.push_back({L, "Label4", k, keep(std::to_string(k + 1)), 0, 960, y, 705, 345, grey, black, F9});
        t.push_back({L, "Label5", k, "", 0, 1680, y, 1000, 345, black, grey, F9});
    }
    // Wavelengths, the target curve and the picked job's curve.
    for (int i = 0; i < 31; ++i) {
        // The three rows share x, so index i names the same wavelength in Label9, Label10 and
        // Label15. The last column ends at 1440 + 30 x 600 + 585 = 20025.
        const int x = 1440 + 600 * i;
        t.push_back({L, "Label9", i, "", 0, x, 11400, 585, 225, grey, black, F8});
        t.push_back({L, "Label10", i, "", 0, x, 11640, 585, 225, rgb(64, 64, 64), grey, F8});
        t.push_back({L, "Label15", i, "", 0, x, 11880, 585, 225, black, cyan, F8});
    }
    return t;
}

// Kept by hand instead of being derived from the layout: Command1 0 has text 80 here but 0 in its
// row. Each repeated head needs an entry for both halves, as Label1 19 and 25 have.
const ui::CaptionEntry captionTable[] = {
    {ui::WindowTitle, 0, 53},  // the window's user-facing title
    {"Command1", 4, 607},  {"Command1", 3, 146},  {"Command1", 8, 2079}, {"Label1", 8, 52},
    {"Label1", 9, 1522},   {"Command1", 1, 2727}, {"Command1", 2, 607},  {"Label1", 0, 2728},
    {"Label1", 2, 1548},   {"Label1", 4, 8},      {"Label1", 3, 1345},   {"Label1", 16, 146},
    {"Label1", 17, 1199},  {"Label1", 19, 1548},  {"Label1", 25, 1548},  {"Label1", 21, 1345},
    {"Label1", 27, 1345},  {"Label1", 22, 8},     {"Label1", 28, 8},     {"Label1", 23, 344},
    {"Label1", 29, 344},   {"Command1", 0, 80},
};

}  // namespace

const std::vector<ui::ControlSpec>& libraryWindowLayout() {
    // Made at the first call and shared afterwards, so the reference stays valid until the program
    // ends.
    static const std::vector<ControlSpec> table = makeLayout();
    return table;
}

// The span looks straight into the static array; nothing is copied and it does not expire while
// the program runs.
std::span<const ui::CaptionEntry> libraryWindowCaptions() { return captionTable; }

}  // namespace tinctor::library
