// Two rows of buttons across the top (button 31 between them), the text lines parked until a
// page places them.
#include "concept/concept_window_layout.h"

#include <array>
#include <string>

namespace tinctor::concepts {

using ui::ControlSpec;

namespace {

// One button: top, left and width in twips, and the page it opens, empty for none. Neighbours in a
// row must not overlap: button 2 runs from 1080 to 1080 + 1215 = 2295, and button 11 starts at
// 2400.
struct ButtonRow {
    int index;
    std::string_view caption;
    int top, left, width;
    std::string_view page;
};

// The companion product's short title stays neutral: it says what the function does.
constexpr ButtonRow buttons[] = {
    {0, "END", 240, 240, 735, ""},
    {1, "0", 720, 240, 735, ""},
    {2, "系統概念", 240, 1080, 1215, "MOD012"},
    {3, "配方預測", 720, 1080, 1215, "MOD08"},
    {4, "調整修色", 240, 4440, 2055, "MOD010"},
    {5, "大貨追加套色管理", 240, 11760, 2175, "MOD06"},
    {6, "染色數據分析", 720, 11760, 2175, "MOD05"},
    {7, "滾動式色庫建立", 720, 2400, 1935, "MOD07"},
    {8, "配方轉換分析", 720, 8400, 1575, "MOD04"},
    {9, "色彩描述調整", 240, 6600, 1695, "MOD011"},
    {10, "散彈打靶", 720, 6600, 1695, "MOD01"},
    {11, "MI 超快速搜尋", 240, 2400, 1935, "MOD03"},
    {12, "色立體", 240, 14160, 1215, "MOD015"},
    {13, "色差公式", 720, 14160, 1215, "MOD016"},
    {14, "色彩描述 2", 240, 8400, 1575, "MOD024"},
    {15, "吻合曲線圖", 720, 10080, 1575, "MOD013"},
    {16, "多支配方配色", 240, 10080, 1575, "MOD09"},
    {17, "光源調色方式", 720, 4440, 1695, "MOD014"},
    {18, "2", 720, 6120, 375, "MOD02"},
    {19, "1", 240, 15480, 615, "MOD019"},
    {20, "2", 240, 16080, 375, "MOD020"},
    {21, "3", 240, 16440, 375, "MOD021"},
    {22, "互補色", 240, 18480, 1215, "ZQS0005"},
    {23, "A1", 240, 16920, 1455, "ZQS0001"},
    {24, "A2", 720, 16920, 495, "ZQS0002"},
    {25, "A3", 720, 17400, 495, "ZQS0003"},
    {26, "A4", 720, 17880, 495, "ZQS0004"},
    {27, "三原母色", 720, 18480, 1215, "ZQS0006"},
    {28, "2", 240, 19680, 375, ""},
    {29, "2", 720, 19680, 375, "ZQS0007"},
    {30, "追加套色", 720, 15480, 1335, "YRQQQQ1"},
    {31, "a", 480, 20280, 375, "de888888"},
};
// Fits both rows above the page area: the upper row ends at 240 + 375 = 615, the lower at 720 +
// 375 = 1095, short of CanvasTop (1200) and FirstLineTop (1300).
constexpr int ButtonHeight = 375;

}  // namespace

// Built at the first call and kept for the program's life, so the reference handed out stays
// valid.
const std::vector<ControlSpec>& conceptWindowLayout() {
    static const std::vector<ControlSpec> table = [] {
        std::vector<ControlSpec> rows;
        for (const ButtonRow& b : buttons)
            rows.push_back({ui::ControlKind::Button, "Command1", b.index, b.caption, 0, b.left, b.top, b.width,
                            ButtonHeight, b.index == 0 ? ui::rgb(255, 0, 255) : ui::qbColour(ButtonNormal),
                            ui::rgb(0, 0, 0), ui::ControlFont});
        // The text lines start parked, without a caption, black on black.
        for (int k = 0; k < TextLines; ++k)
            rows.push_back({ui::ControlKind::Label, "Label1", k, "", 0, -100, -100, 15, 15, ui::rgb(0, 0, 0),
                            ui::rgb(0, 0, 0), LineFontPoints, {}, true, ui::NoBorder});
        return rows;
    }();
    return table;
}

// Searches by the index field, not by place in the table: 9 gives "MOD011". An unknown index gives
// the same empty view as buttons 0, 1 and 28, so the click handler deals with END and the title
// page before it asks.
std::string_view pageOfButton(int index) {
    for (const ButtonRow& b : buttons)
        if (b.index == index) return b.page;
    return {};
}

// Each row gives text, points, colour, left and top. MOD00 sets the drawing position anew for each
// line, so a line can move without shifting the others; each 24-point line starts 1200 twips below
// its 48-point partner, as 2100 and 3300.
const std::vector<TitleLine>& titlePage() {
    // Neutral lines: the system's own name and what its functions do, in the page's sizes,
    // colours and places.
    static const std::vector<TitleLine> lines = {
        {"Tinctor 配色工作站", 48, 14, 7500, 2100},
        {"Tinctor colour-matching workstation", 24, 15, 6400, 3300},
        {"電腦配色系統", 48, 13, 5500, 4400},
        {"Computer colour matching for textile dyeing", 24, 15, 4500, 5600},
        {"染色數據分析", 48, 11, 5100, 6400},
        {"Dyeing data analysis", 24, 15, 5150, 7600},
        {"色彩訓練課程", 48, 11, 6700, 8400},
        {"Colour training for colour matchers", 24, 15, 5650, 9600},
    };
    return lines;
}

}  // namespace tinctor::concepts
