// The recipe workbench's layout: the two-column recipe grid at the top left with its row
// toggles, the buttons left of it, the substitute list under it, the reflectance table and
// the figures at the bottom left, materials and illuminants in the middle, the K/S plot and
// the hue circle on the right. Regular grids are generated from their first cell.
#include "conversion/recipe_workbench_layout.h"

#include <array>
#include <string>

namespace tinctor::conversion {

using ui::Colour;
using ui::ControlSpec;
using ui::qbColour;
using ui::rgb;

namespace {

constexpr auto L = ui::ControlKind::Label;
constexpr auto T = ui::ControlKind::Text;
constexpr auto B = ui::ControlKind::Button;
constexpr Colour none = ui::inherit();
constexpr Colour black = rgb(0, 0, 0);
constexpr Colour grey = qbColour(7);
constexpr Colour white = qbColour(15);
constexpr Colour magenta = rgb(255, 0, 255);
constexpr float F7 = 7.5f;
constexpr float F8 = 8.25f;
constexpr float F9 = ui::ControlFont;

std::string_view number(int n) { return ui::numberCaption(n); }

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
    {L, "Label16", 0, "ΣK/S A", 0, 360, 13440, 1000, 330, none, white, F8, {}, true, ui::NoBorder},
    {L, "Label1", 28, "", 0, 1360, 13440, 1000, 330, grey, none, F9, "Strength of column A"},
    {L, "Label16", 1, "ΣK/S B", 0, 2440, 13440, 1000, 330, none, white, F8, {}, true, ui::NoBorder},
    {L, "Label1", 29, "", 0, 3440, 13440, 1000, 330, grey, none, F9, "Strength of column B"},
    {L, "Label16", 2, "MI", 0, 4520, 13440, 600, 330, none, white, F8, {}, true, ui::NoBorder},
    {L, "Label1", 27, "", 0, 5120, 13440, 900, 330, grey, none, F9, "Metamerism index"},
    {L, "Label16", 3, "ΔE*", 0, 360, 13860, 1000, 330, none, white, F8, {}, true, ui::NoBorder},
    {L, "Label1", 93, "", 0, 1360, 13860, 1000, 330, grey, none, F9, "Difference after the K/S phases"},
    {L, "Label16", 4, "Δ", 0, 2440, 13860, 1000, 330, none, white, F8, {}, true, ui::NoBorder},
    {L, "Label1", 94, "", 0, 3440, 13860, 1680, 330, grey, none, F9, "Step of the colour phase"},
    // Calculate and clear.
    {B, "Command1", 6, "計算", 2359, 8040, 13440, 1575, 495, grey, none, F9, "Solve column B"},
    {L, "Label1", 83, "Cls", 0, 9720, 13440, 900, 495, grey, none, F9, "Clear both columns"},
    {B, "Command1", 2, "計算", 2359, 15840, 14040, 1455, 495, grey, none, F9, {}, false},
    {B, "Command1", 5, "還原", 1563, 14520, 16440, 1455, 495, grey, none, F9, "Column B from column A"},
    // Title of the description panel (its controls come with the description adjustment).
    {L, "Label1", 53, "描述調整", 2759, 7680, 14160, 3615, 375, qbColour(1), white, F9},
};

std::vector<ControlSpec> buildTable() {
    std::vector<ControlSpec> t(std::begin(singles), std::end(singles));
    for (int r = 1; r <= 9; ++r) {
        const int y = rowTop(r);
        t.push_back({L, "Label1", r + 16, "", 0, 2160, y, 1000, 345, rgb(8, 8, 8), white, F9});
        t.push_back({L, "Label2", r - 1, number(r), 0, 3240, y, 480, 345, grey, none, F9, "List substitutes"});
        t.push_back({T, "Text1", r - 1, "", 0, 3840, y, 2985, 345});
        t.push_back({T, "Text1", r + 8, "", 0, 6840, y, 1425, 345});
        t.push_back({L, "Label3", r - 1, number(r), 0, 8280, y, 345, 345, grey, none, F9, "Lock"});
        t.push_back({T, "Text1", r + 17, "", 0, 8640, y, 1545, 345});
        t.push_back({T, "Text1", r + 30, "", 0, 10200, y, 1095, 345});
        t.push_back({L, "Label6", r - 1, number(r), 0, 11400, y, 360, 345, grey, none, F9, "Added dye"});
    }
    // The substitute list: 16, 19 and 13 lines in three columns.
    for (int p = 1; p <= 48; ++p) {
        int left = 480, top = 5160 + 360 * (p - 1);
        if (p >= 17 && p <= 35) left = 4320, top = 4080 + 360 * (p - 17);
        if (p >= 36) left = 8160, top = 4080 + 360 * (p - 36);
        t.push_back({L, "Label15", p - 1, "", 0, left, top, 2400, 345, black, white, F8, {}, true, ui::AlignLeft});
        t.push_back({L, "Label12", p - 1, "", 0, left + 2415, top, 1200, 345, grey, none, F8});
    }
    static constexpr std::array<const char*, 5> others{"A", "TL84", "CWF", "U3000", "C"};
    for (int k = 0; k < 5; ++k) {
        const int top = 13440 + 360 * k;
        t.push_back({L, "Label1", 6 + k, others[static_cast<size_t>(k)], 0, 18840, top, 885, 330, black, white, F9});
        t.push_back({L, "Label1", 12 + k, "", 0, 19740, top, 885, 330, grey, none, F9});
    }
    for (int m = 1; m <= 26; ++m) {
        const int left = m <= 13 ? 10080 : 10920;
        const int top = 9600 + 240 * ((m - 1) % 13);
        t.push_back({L, "Label4", m - 1, number(m), 0, left, top, 345, 225, grey, none, F7});
        t.push_back({L, "Label5", m - 1, "", 0, left + 360, top, 465, 225, none, white, F7, {}, true, ui::NoBorder});
    }
    // Reflectance table: wavelengths, column A, column B; points 1-16 and 17-31 in two bands.
    for (int i = 1; i <= 31; ++i) {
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
    static const std::vector<ControlSpec> table = buildTable();
    return table;
}

const std::vector<ui::CaptionEntry>& recipeWorkbenchCaptions() {
    static const std::vector<ui::CaptionEntry> entries = {
        {"Label1", 53, 2759},   {"Label1", 55, 1415},   {"Label1", 0, 18},      {"Label1", 2, 18},
        {"Label1", 1, 303},     {"Label1", 3, 303},     {"Command1", 20, 18},   {"Command1", 1, 2079},
        {"Command1", 5, 1563},  {"Command1", 0, 80},    {"Command1", 2, 2359},  {"Command1", 6, 2359},
        {"Command1", 3, 30},    {"Command1", 19, 30},
    };
    return entries;
}

}  // namespace tinctor::conversion
