// The recipe workbench's layout: the two-column recipe grid at the top left with its row
// toggles, the buttons left of it, the substitute list under it, the reflectance table and
// the figures at the bottom left, materials and illuminants in the middle, the K/S plot and
// the hue circle right of them, the shot panel and under it the description panel at the
// right edge (so the window fits a 1080-line screen with its title bar). Regular grids are generated from their first cell.
#include "conversion/recipe_workbench_layout.h"

#include <array>
#include <string>

#include "ui/layout_rows.h"

namespace tinctor::conversion {

using namespace ui::layout_rows;

namespace {

constexpr Colour magenta = rgb(255, 0, 255);
// The digit in the name is not the size: F7 stands for 7.5 and F8 for 8.25, so compare the values
// when fitting text into a cell.
constexpr float F7 = 7.5f;
constexpr float F8 = 8.25f;
// Top left of the description panel (its amount column head).
constexpr int DL = DescriptionPanelLeft;
// Every control of the description panel is placed as an offset from DL and DT, in `singles` as
// well as in the loops, so the panel moves as one block when these two change.
constexpr int DT = DescriptionPanelTop;

// Returns a view that owns no characters, so the text behind it has to stay alive for as long as
// the view is read.
std::string_view number(int n) { return ui::numberCaption(n); }

// Each row gives kind, control array, index, caption, caption number, left, top, width, height,
// two colours, font size and tip. A caption number other than 0 has to appear under the same array
// and index in recipeWorkbenchCaptions() too. The column heads repeat the left and width of the
// cells generated below them: "代碼" at 3840, 2985 wide, stands over Text1(0) to Text1(8).
const ControlSpec singles[] = {
    // Column heads; the code heads open the dye picker for their column.
    {L, "Label1", 0, "代碼", 18, 3840, 120, 2985, 330, grey, none, F9, "Pick dyes for column A"},
    {L, "Label1", 1, "配方", 303, 6840, 120, 1425, 330, grey, none, F9},
    {L, "Label1", 2, "代碼", 18, 8640, 120, 1545, 330, grey, none, F9, "Pick dyes for column B"},
    {L, "Label1", 3, "配方", 303, 10200, 120, 1095, 330, grey, none, F9},
    // Buttons.
    {B, "Command1", 19, "清除", 30, 600, 600, 1215, 735, grey, none, F9, "Clear column B"},
    {B, "Command1", 0, "End", 80, 600, 1680, 1215, 735, magenta, none, F9},
    {B, "Command1", 1, "確認", 2079, 360, 2520, 1575, 975, grey, none, F9},
    // Substitute area.
    {B, "Command1", 20, "代碼", 18, 720, 4080, 1815, 495, grey, none, F9, "Dye selection table"},
    {B, "Command1", 3, "清除", 30, 2640, 4080, 1455, 495, grey, none, F9, "Clear both columns and the list"},
    {L, "Label1", 55, "配方轉換", 1415, 480, 4680, 3615, 375, qbColour(1), white, F9},
    // Illuminants and the differences beside them.
    {L, "Label1", 5, "D65", 0, 8160, 9000, 885, 330, black, white, F9},
    {L, "Label1", 11, "", 0, 9060, 9000, 885, 330, grey, none, F9, "Colour difference of column B"},
    // Figures of the solve.
    {L, "Label19", 0, "ΣK/S A", 0, 360, 13440, 1000, 330, none, white, F8, {}, true, ui::NoBorder},
    {L, "Label1", 28, "", 0, 1360, 13440, 1000, 330, grey, none, F9, "Strength of column A"},
    {L, "Label19", 1, "ΣK/S B", 0, 2440, 13440, 1000, 330, none, white, F8, {}, true, ui::NoBorder},
    {L, "Label1", 29, "", 0, 3440, 13440, 1000, 330, grey, none, F9, "Strength of column B"},
    {L, "Label19", 2, "MI", 0, 4520, 13440, 600, 330, none, white, F8, {}, true, ui::NoBorder},
    {L, "Label1", 27, "", 0, 5120, 13440, 900, 330, grey, none, F9, "Metamerism index"},
    {L, "Label19", 3, "ΔE*", 0, 360, 13860, 1000, 330, none, white, F8, {}, true, ui::NoBorder},
    {L, "Label1", 93, "", 0, 1360, 13860, 1000, 330, grey, none, F9, "Difference after the K/S phases"},
    {L, "Label19", 4, "Δ", 0, 2440, 13860, 1000, 330, none, white, F8, {}, true, ui::NoBorder},
    {L, "Label1", 94, "", 0, 3440, 13860, 1680, 330, grey, none, F9, "Step of the colour phase"},
    // Calculate and clear.
    {B, "Command1", 6, "計算", 2359, 8040, 13440, 1575, 495, grey, none, F9, "Solve column B"},
    {L, "Label1", 83, "Cls", 0, 9720, 13440, 900, 495, grey, none, F9, "Start again from the main window's recipe"},
    {B, "Command1", 2, "計算", 2359, 15840, 14040, 1455, 495, grey, none, F9, {}, false},
    {B, "Command1", 5, "還原", 1563, 10740, 13440, 1455, 495, grey, none, F9, "Column B from column A"},
    // The description panel, under the shot panel: title, amount column head, restore, the
    // figures of the start and of the moved point with their buttons, the displays of the move
    // and the wanted move.
    {L, "Label1", 53, "描述調整", 2759, DL + 3000, DT + 360, 2400, 375, qbColour(1), white, F9},
    {L, "Label1", 57, "配方", 303, DL, DT, 825, 330, grey, none, F8},
    {B, "Command1", 37, "還原", 1563, DL + 1920, DT + 360, 960, 375, grey, none, F9, "Restore the adjustment"},
    {L, "Label1", 4, "D", 0, DL + 1920, DT + 840, 345, 225, grey, none, F7},
    {L, "Label1", 58, "C", 0, DL + 1920, DT + 1080, 345, 225, grey, none, F7},
    {L, "Label1", 71, "H", 0, DL + 1920, DT + 1320, 345, 225, grey, none, F7},
    {L, "Label1", 49, "調彩", 3321, DL + 1920, DT + 1680, 1000, 330, grey, black, F8},
    {L, "Label1", 79, "調灰", 3322, DL + 1920, DT + 2040, 1000, 330, grey, black, F8},
    {L, "Label1", 68, "+-%", 0, DL + 3000, DT + 1680, 900, 330, grey, none, F8},
    {L, "Label1", 69, "", 0, DL + 3000, DT + 2040, 900, 330, white, black, F8, "Strength change in percent"},
    {L, "Label1", 66, "+", 0, DL + 3960, DT + 1680, 405, 330, grey, none, F8},
    {L, "Label1", 67, "-", 0, DL + 3960, DT + 2040, 405, 330, grey, none, F8},
    {B, "Command1", 4, "確認", 2079, DL + 4440, DT + 1680, 960, 690, grey, none, F8},
    {L, "Label1", 48, "總色差", 1440, DL + 1920, DT + 2520, 1000, 330, grey, none, F8},
    {T, "Text1", 27, "0", 0, DL + 1920, DT + 2880, 1000, 345},
    {B, "Command1", 7, "+", 0, DL + 1920, DT + 3240, 480, 330, grey, none, F9},
    {B, "Command1", 8, "-", 0, DL + 2440, DT + 3240, 480, 330, grey, none, F9},
    {L, "Label1", 70, "深", 3323, DL + 3000, DT + 2520, 520, 330, grey, black, F8, "Darker"},
    {L, "Label1", 78, "淺", 3324, DL + 3540, DT + 2520, 520, 330, grey, black, F8, "Lighter"},
    {T, "Text1", 28, "", 0, DL + 3000, DT + 2880, 1000, 345},
    {B, "Command1", 9, "+", 0, DL + 3000, DT + 3240, 480, 330, grey, none, F9},
    {B, "Command1", 10, "-", 0, DL + 3520, DT + 3240, 480, 330, grey, none, F9},
    {L, "Label1", 50, "調色向", 3325, DL + 4080, DT + 2520, 1320, 330, grey, none, F8},
    {T, "Text1", 29, "", 0, DL + 4080, DT + 2880, 1000, 345},
    {B, "Command1", 11, "+", 0, DL + 4080, DT + 3240, 480, 330, grey, none, F9},
    {B, "Command1", 12, "-", 0, DL + 4600, DT + 3240, 480, 330, grey, none, F9},
};

// Copies `singles`, then appends the regular grids by computing position and index from loop
// counters. The handlers receive only these indexes, so an offset changed here must be changed
// wherever the index is turned back into a row. Label1, Text1, Command1 and Label10 are each
// filled from several places, and their ranges must not overlap.
std::vector<ControlSpec> buildTable() {
    std::vector<ControlSpec> t(std::begin(singles), std::end(singles));
    // Rows count from 1 and control indexes from 0, hence the r - 1 in the toggles: the cell
    // captioned 3 in Label2, Label3 and Label6 has index 2.
    for (int r = 1; r <= 9; ++r) {
        const int y = rowTop(r);
        t.push_back({L, "Label1", r + 16, "", 0, 2160, y, 1000, 345, rgb(8, 8, 8), white, F9});
        t.push_back({L, "Label2", r - 1, number(r), 0, 3240, y, 480, 345, grey, none, F9, "List substitutes"});
        // Text1 is split by column: 0 to 8 are column A's codes, 9 to 17 its amounts, 18 to 26
        // column B's codes and 31 to 39 its amounts.
        t.push_back({T, "Text1", r - 1, "", 0, 3840, y, 2985, 345});
        t.push_back({T, "Text1", r + 8, "", 0, 6840, y, 1425, 345});
        t.push_back({L, "Label3", r - 1, number(r), 0, 8280, y, 345, 345, grey, none, F9, "Lock"});
        t.push_back({T, "Text1", r + 17, "", 0, 8640, y, 1545, 345});
        // The offset jumps from 17 to 30 because Text1(27) to Text1(29) are the description
        // panel's entry boxes. Row 1 gives 31 and row 9 gives 39, the last index that the 40
        // entries of ShownEntry can hold.
        t.push_back({T, "Text1", r + 30, "", 0, 10200, y, 1095, 345});
        t.push_back({L, "Label6", r - 1, number(r), 0, 11400, y, 360, 345, grey, none, F9, "Added dye"});
    }
    // The substitute list: 16, 19 and 13 lines in three columns.
    for (int p = 1; p <= 48; ++p) {
        // The first column starts lower, at 5160, to clear the two buttons and the title above it.
        // Its 16 lines end at top 10560, the same as the 19 lines of the second column, which
        // start at 4080. The third stops after 13, at top 8400, because the D65 cell begins at
        // 9000.
        int left = 480, top = 5160 + 360 * (p - 1);
        if (p >= 17 && p <= 35) left = 4320, top = 4080 + 360 * (p - 17);
        if (p >= 36) left = 8160, top = 4080 + 360 * (p - 36);
        // Label15 and Label12 share the index p - 1, so one clicked index identifies both cells of
        // a line. The 48 lines match the upper bound of SubstituteRecords; raising one without the
        // other breaks that.
        t.push_back({L, "Label15", p - 1, "", 0, left, top, 2400, 345, black, white, F8, {}, true, ui::AlignLeft});
        t.push_back({L, "Label12", p - 1, "", 0, left + 2415, top, 1200, 345, grey, none, F8});
    }
    // The description panel's rows, steps and point figures.
    for (int r = 1; r <= 9; ++r) {
        const int y = DT + 360 * r;
        // Label10 is shared with the shot blocks: their headings take 0 to 14, so the nine row
        // numbers here run from 15 to 23.
        t.push_back({L, "Label10", r + 14, number(r), 0, DL, y, 225, 345, grey, none, F7});
        t.push_back({L, "Label16", r - 1, "-", 0, DL + 240, y, 1065, 345, white, black, F8, "Adjusted amount"});
        // The plus buttons skip Command1(37), which is the panel's restore button. Rows 1 to 6 get
        // 31 to 36 and rows 7 to 9 get 38 to 40, so row 7 is 37 + 1 = 38. The minus buttons follow
        // without a gap, from 41 for row 1 to 49 for row 9.
        const int plus = r <= 6 ? 30 + r : 37 + (r - 6);
        t.push_back({B, "Command1", plus, "+", 0, DL + 1320, y, 240, 345, grey, none, F8});
        t.push_back({B, "Command1", 40 + r, "-", 0, DL + 1560, y, 240, 345, grey, none, F8});
    }
    // The position in this list is the index of the Label17 cell. Index 4, "0.1", corresponds to
    // the initial value of AdjustStep, so reordering the list also moves the cell that belongs to
    // the default.
    static constexpr std::array<const char*, 8> steps{"0.00001", "0.0001", "0.001", "0.01", "0.1", "1", "5", "30"};
    for (int i = 0; i < 8; ++i)
        t.push_back({L, "Label17", i, steps[static_cast<size_t>(i)], 0, DL + 840 + 600 * i, DT, 585, 330, grey, none,
                     F7, "Step"});
    // k runs through the D, C and H lines, whose letters stand in `singles` at the same tops: DT +
    // 840, 1080 and 1320. Moving one means moving the other.
    for (int k = 0; k < 3; ++k) {
        const int y = DT + 840 + 240 * k;
        // The figures form two runs of three consecutive indexes, 72 to 74 and 75 to 77, each in
        // the order D, C, H. showPoint() is given just the first label of a run, so the runs
        // should stay unbroken.
        t.push_back({L, "Label1", 72 + k, "", 0, DL + 2280, y, 825, 225, white, black, F7});
        t.push_back({L, "Label1", 75 + k, "", 0, DL + 3120, y, 825, 225, white, black, F7});
        // Odd indexes are plus and even ones minus: 13 and 14 for D, 15 and 16 for C, 17 and 18
        // for H. This continues the pattern of Command1(7) to Command1(12) in `singles`.
        t.push_back({B, "Command1", 13 + 2 * k, "+", 0, DL + 4080, y, 465, 225, grey, none, F7, {}, k != 0});
        t.push_back({B, "Command1", 14 + 2 * k, "-", 0, DL + 4560, y, 465, 225, grey, none, F7, {}, k != 0});
    }
    // The shot panel, right of the hue circle: layers and counts, radius, offsets, 15 blocks.
    constexpr int sx = ShotPanelLeft;
    t.push_back({L, "Label1", 54, "散彈打靶", 2760, sx, 120, 3300, 375, qbColour(1), white, F9});
    static constexpr std::array<const char*, 3> layers{"上", "中", "下"};
    // One row per layer, upper, middle, lower. The middle layer offers no 0. The highest choices
    // add up to 4 + 6 + 4 = 14, which fits the 15 blocks below; larger counts would need more
    // blocks.
    static constexpr std::array<std::array<const char*, 4>, 3> counts{
        {{"0", "1", "3", "4"}, {"3", "4", "5", "6"}, {"0", "1", "3", "4"}}};
    for (int g = 0; g < 3; ++g) {
        const int y = 600 + 360 * g;
        t.push_back({L, "Label1", 32 + g, layers[static_cast<size_t>(g)], 3326 + g, sx, y, 480, 300, grey, none, F8});
        // Four choices per layer give Label1(35) to Label1(46). The middle layer's "6" is 35 + 4 *
        // 1 + 3 = 42, and it matches the initial ShotCounts.
        for (int k = 0; k < 4; ++k)
            t.push_back({L, "Label1", 35 + 4 * g + k, counts[static_cast<size_t>(g)][static_cast<size_t>(k)], 0,
                         sx + 600 + 360 * k, y, 345, 300, grey, none, F8, "Points of the layer"});
    }
    t.push_back({L, "Label1", 47, "", 0, sx + 2160, 960, 480, 300, white, black, F8, "Points in all"});
    t.push_back({L, "Label1", 31, "DE", 0, sx, 1740, 585, 300, grey, none, F8});
    static constexpr std::array<const char*, 11> radii{"0.1", "0.15", "0.2", "0.25", "0.3", "0.35",
                                                       "0.4", "0.45", "0.5", "0.6", "0.8"};
    for (int i = 0; i < 11; ++i) {
        const int cell = i <= 2 ? i + 1 : i <= 6 ? i - 3 : i - 7, line = i <= 2 ? 0 : i <= 6 ? 1 : 2;
        t.push_back({L, "Label14", i, radii[static_cast<size_t>(i)], 0, sx + 600 * cell, 1740 + 360 * line, 585, 300,
                     grey, none, F8, "Radius (colour difference)"});
    }
    for (int k = 0; k < 3; ++k)
        t.push_back({L, "Label1", 80 + k, "", 0, sx + 2520, 1740 + 360 * k, 780, 300, white, black, F8,
                     k == 0 ? "Chroma offset" : k == 1 ? "Depth offset" : "Inner offset"});
    for (int b = 1; b <= 15; ++b) {
        // Blocks fill from left to right, ShotColumns to a line. A block is 2400 high, from its
        // heading to the end of its ninth row, so the pitch of 2520 leaves a gap of 120.
        const int x = sx + 1140 * ((b - 1) % ShotColumns), y = 2940 + 2520 * ((b - 1) / ShotColumns);
        t.push_back({L, "Label10", b - 1, number(b), 0, x, y, 1110, 240, qbColour(8), white, F7, {}, true,
                     ui::AlignLeft});
        for (int r = 1; r <= 9; ++r) {
            // Label11 and Label13 are numbered through all blocks, nine to a block: block 2, row 3
            // is 9 + 3 - 1 = 11, and the last cell is 134.
            const int k = 9 * (b - 1) + r - 1, top = y + 255 + 240 * (r - 1);
            t.push_back({L, "Label11", k, number(r), 0, x, top, 225, 225, black, grey, F7});
            t.push_back({L, "Label13", k, "", 0, x + 240, top, 870, 225, white, black, F7});
        }
    }
    static constexpr std::array<const char*, 5> others{"A", "TL84", "CWF", "U3000", "C"};
    // D65 has Label1(5) and Label1(11) in `singles`; these five continue both runs, names at 6 to
    // 10 and figures at 12 to 16. The figure of an illuminant is therefore its name's index plus
    // 6.
    for (int k = 0; k < 5; ++k) {
        const int top = 13440 + 360 * k;
        t.push_back({L, "Label1", 6 + k, others[static_cast<size_t>(k)], 0, 18840, top, 885, 330, black, white, F9});
        t.push_back({L, "Label1", 12 + k, "", 0, 19740, top, 885, 330, grey, none, F9});
    }
    for (int m = 1; m <= 26; ++m) {
        // Two columns of 13: number 13 ends the first at top 12480, and 14 starts the second at
        // 9600. Label4 and Label5 share the index m - 1.
        const int left = m <= 13 ? 10080 : 10920;
        const int top = 9600 + 240 * ((m - 1) % 13);
        t.push_back({L, "Label4", m - 1, number(m), 0, left, top, 345, 225, grey, none, F7});
        t.push_back({L, "Label5", m - 1, "", 0, left + 360, top, 465, 225, none, white, F7, {}, true, ui::NoBorder});
    }
    // Reflectance table: wavelengths, column A, column B; points 1-16 and 17-31 in two bands.
    for (int i = 1; i <= 31; ++i) {
        // Point 17 starts the second band at column 0. Sixteen cells end at 9945, just left of the
        // material numbers at 10080, so a seventeenth in one band would run into them. The same
        // index i - 1 in Label7, Label8 and Label9 belongs to one wavelength.
        const int band = i <= 16 ? 0 : 1, column = i <= 16 ? i - 1 : i - 17;
        const int left = 360 + 600 * column, top = 11280 + 840 * band;
        t.push_back({L, "Label7", i - 1, "", 0, left, top, 585, 225, qbColour(8), white, F7});
        t.push_back({L, "Label8", i - 1, "", 0, left, top + 240, 585, 225, grey, black, F7});
        t.push_back({L, "Label9", i - 1, "", 0, left, top + 480, 585, 225, rgb(224, 255, 224), black, F7});
    }
    return t;
}

}  // namespace

const std::vector<ControlSpec>& recipeWorkbenchLayout() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // Later calls return the same table.
    static const std::vector<ControlSpec> table = buildTable();
    return table;
}

// Ties controls to their caption numbers, repeating the nonzero numbers of the layout table. A
// control that gains or changes a number there needs the same entry here. The window title shares
// 1415 with Label1(55).
const std::vector<ui::CaptionEntry>& recipeWorkbenchCaptions() {
    static const std::vector<ui::CaptionEntry> entries = {
        {ui::WindowTitle, 0, 1415},  // the name on the main window's button that opens it
        {"Label1", 53, 2759},   {"Label1", 55, 1415},   {"Label1", 0, 18},      {"Label1", 2, 18},
        {"Label1", 1, 303},     {"Label1", 3, 303},     {"Command1", 20, 18},   {"Command1", 1, 2079},
        {"Command1", 5, 1563},  {"Command1", 0, 80},    {"Command1", 2, 2359},  {"Command1", 6, 2359},
        {"Command1", 3, 30},    {"Command1", 19, 30},   {"Label1", 57, 303},    {"Command1", 37, 1563},
        {"Label1", 49, 3321},   {"Label1", 79, 3322},   {"Command1", 4, 2079},  {"Label1", 48, 1440},
        {"Label1", 70, 3323},   {"Label1", 78, 3324},   {"Label1", 50, 3325},   {"Label1", 54, 2760},
        {"Label1", 32, 3326},   {"Label1", 33, 3327},   {"Label1", 34, 3328},
    };
    return entries;
}

}  // namespace tinctor::conversion
