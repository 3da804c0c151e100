// The main window's layout table. Rows for single controls stand as they are; arrays laid out
// on a regular grid (the recipe rows, the job list, the reflectance rows, the selectors) are
// generated from their grid, each by one small loop below the table.
#include "mainwindow/main_window_layout.h"

#include <array>
#include <deque>
#include <stdexcept>
#include <string>

#include "ui/layout_rows.h"

namespace tinctor::mainwindow {

using namespace ui::layout_rows;

namespace {

// The font column of the rows takes one of these sizes. W comes from the window layer instead of
// being fixed here, while the F constants hold literal sizes. F9 is not declared in this
// namespace, so it must arrive through the layout_rows directive or the headers, like the B, L and
// T kinds.
constexpr float W = ui::WindowFont;
constexpr float F8 = 8.25f;
constexpr float F20 = 20.25f;
constexpr float F24 = 24.0f;

constexpr Colour navy = rgb(0, 0, 64);
constexpr Colour yellow = rgb(255, 255, 0);
constexpr Colour cyan = rgb(0, 255, 255);
constexpr Colour violet = rgb(192, 192, 255);
constexpr Colour teal = rgb(0, 192, 192);
constexpr Colour darkTeal = rgb(0, 64, 64);
// This grey serves twice: mainWindowLook makes it the window's background, and Label13 and Label9
// use it as their own. Changing it moves all of these together, so those cells keep blending into
// the window.
constexpr Colour windowGrey = rgb(64, 64, 64);

// Both strings are used only in the tool tip column of the table, so editing them changes the
// hints shown over the buttons and value boxes. Nothing in this layout code opens a folder through
// them.
constexpr const char* Admsr = "D:\\ZQ18VRL\\admsr";
constexpr const char* Root = "D:\\ZQ18VRL";

// Controls placed one by one: the buttons, the headers, the single values.
// kind, array, index, stored caption, text, x, y, width, height, back, fore, font, tool tip,
// enabled.
const ControlSpec singles[] = {
    // Command buttons.
    {B, "Command1", 0, "END", 80, 360, 120, 1215, 375, rgb(255, 0, 255), none, F9},
    {B, "Command1", 1, "自動", 2589, 120, 3840, 1215, 495, violet, none, F9},
    {B, "Command1", 2, "色庫", 53, 120, 2640, 1215, 495, violet, none, F9},
    {B, "Command1", 3, "2", 2591, 7320, 13200, 855, 375, teal, none, F8},
    {B, "Command1", 4, "QC", 0, 120, 600, 1215, 255, grey, none, F8},
    {B, "Command1", 5, "染出樣", 1428, 12720, 6840, 1215, 495, grey, none, F9, Admsr},
    {B, "Command1", 6, "SAVE", 41, 8160, 6480, 1215, 495, grey, none, F9, Root},
    {B, "Command1", 7, "標準樣", 52, 10080, 6840, 1215, 495, grey, none, F9, Admsr},
    {B, "Command1", 8, "DEL", 3373, 23280, 11640, 495, 375, grey, none, F9, {}, false},
    {B, "Command1", 9, "SAVE", 41, 22560, 10320, 1095, 375, grey, none, F9, {}, false},
    {B, "Command1", 10, "代碼", 18, 2760, 1920, 735, 240, teal, none, F9},
    {B, "Command1", 11, "DEL", 3373, 23160, 11160, 615, 375, grey, none, F9, {}, false},
    {B, "Command1", 12, "+", 0, 1440, 5160, 360, 375, grey, none, F9},
    {B, "Command1", 13, "-", 0, 1800, 5160, 360, 375, grey, none, F9},
    {B, "Command1", 14, "代碼", 18, 8280, 13320, 975, 375, grey, none, F9, Root},
    {B, "Command1", 15, "Mi Vrl", 0, 1440, 3360, 1215, 375, violet, none, F8},
    {B, "Command1", 16, "0", 0, 22680, 240, 375, 375, grey, none, F9},
    {B, "Command1", 17, "VRL", 0, 1680, 120, 975, 375, grey, none, F8},
    {B, "Command1", 18, "設定", 97, 8280, 13920, 855, 375, grey, none, F8},
    {B, "Command1", 19, "基礎", 45, 11400, 240, 1215, 375, grey, none, F9, Root},
    {B, "Command1", 20, "清除", 30, 1440, 600, 1215, 255, violet, none, F9},
    {B, "Command1", 21, "CCN (3)", 0, 120, 3240, 1215, 495, violet, none, F8},
    {B, "Command1", 22, "~", 0, 9240, 13920, 495, 375, grey, none, F9},
    {B, "Command1", 23, "0", 0, 2160, 5160, 495, 375, grey, none, F9},
    {B, "Command1", 24, "配方轉換", 1415, 120, 4440, 1215, 495, rgb(0, 192, 0), none, F9},
    {B, "Command1", 25, "2", 0, 6480, 13200, 735, 375, teal, none, F9, "助劑 (auxiliaries)"},
    {B, "Command1", 26, "MOD", 0, 4680, 13200, 855, 375, grey, none, F8},
    {B, "Command1", 27, "組合輸入", 1451, 11400, 720, 1215, 375, grey, none, F9},
    {B, "Command1", 28, "調整", 2591, 1440, 3840, 1215, 495, teal, none, F9},
    {B, "Command1", 29, "List", 3375, 2160, 11760, 615, 735, grey, none, F9, Root},
    {B, "Command1", 30, "Cls", 0, 2880, 12120, 495, 375, grey, none, F9, Root},

    // Top strip: depth change, absorption multiplier, modes, legend of the curve graph.
    {T, "Text1", 25, "", 0, 4800, 240, 975, 375, none, none, W},
    {L, "Label1", 33, "+", 0, 4800, 720, 375, 375, none, none, W},
    {L, "Label1", 34, "-", 0, 5280, 720, 375, 375, none, none, W},
    {L, "Label1", 96, "吸收乘率", 2597, 5880, 240, 1095, 375, none, none, W, "計算配方乘數"},
    {L, "Label1", 97, "", 0, 7080, 240, 1215, 375, none, none, W},
    {L, "Label1", 20, "調整", 2591, 5880, 720, 1095, 375, none, none, W, "以染出樣計算吸收乘率"},
    {L, "Label1", 57, "追加", 2024, 7080, 720, 1215, 375, none, none, W, "以標準樣計算吸收乘率"},
    {L, "Label1", 104, "追加後", 2599, 8400, 240, 1215, 375, none, none, W},
    {L, "Label1", 105, "", 0, 8400, 600, 1215, 600, none, none, F20},
    {L, "Label1", 99, "", 0, 9720, 240, 1455, 615, black, teal, F24},
    {L, "Label1", 25, "上次調後", 2766, 9720, 840, 1455, 255, none, none, F9},
    {L, "Label1", 92, "標準樣", 52, 12720, 120, 1080, 240, none, none, F9},
    {L, "Label1", 93, "比較樣", 51, 12720, 360, 1080, 240, none, none, F9},
    {L, "Label1", 94, "調整後", 2600, 12720, 600, 1080, 240, none, none, F9},
    {L, "Label1", 95, " 配方線", 2721, 12720, 840, 1080, 240, none, none, F9},
    {L, "Label1", 100, "", 0, 13800, 120, 255, 255, cyan, none, F9},
    {L, "Label1", 101, "", 0, 13800, 360, 255, 255, rgb(255, 0, 0), none, F9},
    {L, "Label1", 102, "", 0, 13800, 600, 255, 255, white, none, F9},
    {L, "Label1", 103, "", 0, 13800, 840, 255, 255, black, none, F9},
    {L, "Label1", 42, "", 0, 14160, 120, 2055, 135, yellow, none, F9},
    {L, "Label1", 43, "", 0, 16200, 120, 2175, 135, rgb(255, 0, 255), none, F9},
    {L, "Label1", 44, "", 0, 18360, 120, 2415, 135, teal, none, F9},

    // Job header: captions at 1200 over their boxes at 1440.
    // Over the total: how the bath figures under it are counted (the QC and clear buttons above
    // it are lower than the others of their row to make room for its two lines).
    {L, "Label1", 163, "浴量：修正配方按液量計，秤料 g 重為母液克數", 2533, 120, 870, 2535, 330, none, none, F8, {}, true,
     ui::NoBorder | ui::AlignLeft},
    {L, "Label1", 132, "總量 kg", 2221, 120, 1200, 1215, 240, none, none, F9},
    {T, "Text1", 36, "", 0, 120, 1440, 1215, 375, navy, white, W},
    {L, "Label1", 40, "單價", 2886, 1440, 1200, 1215, 240, none, none, F9},
    {L, "Label1", 55, "", 0, 1440, 1440, 1215, 375, navy, white, W},
    {L, "Label1", 24, "色序", 1548, 2760, 1200, 2775, 240, none, none, F9},
    {T, "Text1", 0, "", 0, 2760, 1440, 2775, 375, navy, white, W},
    {L, "Label1", 2, "缸號", 1426, 5520, 1200, 855, 240, none, none, F9},
    {T, "Text1", 1, "", 0, 5520, 1440, 855, 375, navy, white, W},
    {L, "Label1", 4, "機號", 351, 6360, 1200, 855, 240, none, none, F9},
    {T, "Text1", 2, "", 0, 6360, 1440, 855, 375, navy, white, W},
    {L, "Label1", 11, "kg", 0, 7200, 1200, 540, 240, none, none, F9},
    {L, "Label1", 112, "g", 0, 7740, 1200, 540, 240, none, none, F9},
    {T, "Text1", 3, "", 0, 7200, 1440, 1095, 375, navy, white, W},
    {L, "Label1", 52, "品名", 1345, 8280, 1200, 2175, 240, none, none, F9},
    {T, "Text1", 4, "", 0, 8280, 1440, 2175, 375, navy, white, W},
    {L, "Label1", 53, "材質", 8, 10440, 1200, 1935, 240, none, none, F9},
    {T, "Text1", 5, "", 0, 10440, 1440, 1935, 375, navy, white, W},
    {L, "Label1", 35, "<2>", 0, 12360, 1200, 1695, 240, none, none, F9},
    {T, "Text1", 6, "", 0, 12360, 1440, 1695, 375, navy, white, W},
    {L, "Label1", 133, "加水 kg", 2530, 120, 1920, 1215, 240, none, none, F9},
    {L, "Label1", 134, "", 0, 120, 2160, 1215, 375, none, none, W},

    // Column headers of the recipe grid (the row-button header is Command1(10)).
    {L, "Label1", 32, "VRL", 0, 1440, 1920, 1215, 240, none, none, F9},
    {L, "Label1", 3, "代碼", 18, 3480, 1920, 1695, 240, none, none, F9},
    {L, "Label1", 5, "配方", 23, 5160, 1920, 1215, 240, teal, none, F9},
    {L, "Label1", 6, "修正配方", 1498, 6480, 1920, 1215, 240, none, none, F9},
    {L, "Label1", 137, "100", 0, 7680, 1920, 615, 240, none, none, F9},
    {L, "Label1", 49, "0", 0, 8280, 1920, 375, 240, none, none, F9},
    {L, "Label1", 26, "追加配方", 1330, 8760, 1920, 1215, 240, none, none, F9},
    {L, "Label1", 10, "上次", 1304, 9960, 1920, 1095, 240, none, none, F9},
    {L, "Label1", 142, "+%", 0, 11040, 1920, 615, 240, none, none, F9},
    {L, "Label1", 22, "秤料 g 重", 2722, 11640, 1920, 1215, 240, none, none, F9},
    {L, "Label1", 111, "濃度%", 63, 12840, 1920, 735, 240, none, none, F9},
    {L, "Label1", 116, "Kind", 3377, 13560, 1920, 495, 240, none, none, F9},

    // Left column: library switch and the month's job count.
    {L, "Label1", 119, "色庫配色", 53, 1440, 4440, 1215, 240, none, none, F9},
    {L, "Label1", 0, "", 0, 1440, 4680, 1215, 375, black, white, W},

    // Job list headers.
    {L, "Label1", 143, "NEW", 0, 2160, 5640, 735, 240, none, none, F9},
    {L, "Label1", 46, "序號e", 1427, 2880, 5640, 1935, 240, none, none, F9},
    {L, "Label1", 47, "DE", 0, 4800, 5640, 615, 240, none, none, F9},
    {L, "Label1", 48, "date", 0, 5400, 5640, 1080, 240, none, none, F9},
    {L, "Label1", 36, "狀態e", 1855, 6480, 5640, 1215, 240, none, none, F9},

    // Correction-round table headers.
    {L, "Label1", 37, "no.", 0, 120, 8640, 495, 240, none, none, F9},
    {L, "Label1", 45, "DE", 0, 600, 8640, 735, 240, none, none, F9},
    {L, "Label1", 41, "NO.", 0, 1320, 8640, 735, 240, none, none, F9},

    // Centre: save record, measurement, screen colours, job state.
    {L, "Label1", 29, "", 0, 8040, 5760, 1095, 375, none, none, W, Root},
    {L, "Label1", 121, "1", 0, 10440, 6480, 375, 255, none, none, F9},
    {L, "Label1", 131, "2", 0, 13080, 6480, 375, 255, none, none, F9},
    {L, "Label1", 162, "Auto", 0, 11760, 6600, 615, 255, none, none, F9},
    {L, "Label1", 135, "", 0, 10200, 7440, 1095, 255, none, yellow, F9, Admsr},
    {L, "Label1", 136, "", 0, 12840, 7440, 1095, 255, none, yellow, F9, Admsr},
    {L, "Label1", 122, "", 0, 11400, 6960, 480, 240, none, none, F9},
    {L, "Label1", 123, "", 0, 11400, 7200, 480, 240, none, none, F9},
    {L, "Label1", 124, "", 0, 11400, 7440, 480, 240, none, none, F9},
    {L, "Label1", 128, "R", 0, 11880, 6960, 240, 240, none, none, F9},
    {L, "Label1", 129, "G", 0, 11880, 7200, 240, 240, none, none, F9},
    {L, "Label1", 130, "B", 0, 11880, 7440, 240, 240, none, none, F9},
    {L, "Label1", 125, "", 0, 12120, 6960, 495, 240, none, none, F9},
    {L, "Label1", 126, "", 0, 12120, 7200, 495, 240, none, none, F9},
    {L, "Label1", 127, "", 0, 12120, 7440, 495, 240, none, none, F9},
    {L, "Label1", 141, "狀態", 1855, 7920, 7200, 1815, 240, none, none, F9},
    {T, "Text1", 39, "", 0, 7920, 7440, 1815, 375, black, yellow, W},

    // Verdict words.
    {L, "Label5", 0, "通過", 1433, 7920, 7920, 1815, 495, black, white, F20},
    {L, "Label5", 4, "色差大", 1436, 7920, 8520, 1815, 495, black, white, F20},
    {L, "Label5", 1, "偏深", 1434, 7920, 9120, 1815, 495, black, white, F20},
    {L, "Label5", 2, "偏淺", 1435, 7920, 9600, 1815, 495, black, white, F20},
    {L, "Label5", 3, "色光差", 1437, 7920, 10200, 1815, 495, black, white, F20},

    // Evaluation values.
    {L, "Label1", 31, "CMC 2:1", 0, 11280, 8280, 1215, 240, none, none, F9},
    {L, "Label1", 12, "總色差", 1440, 11040, 8640, 1935, 240, none, none, F9},
    {L, "Label1", 13, "", 0, 11040, 8880, 1935, 615, none, none, F24},
    {L, "Label1", 14, "色相差", 1437, 10320, 9600, 1695, 240, none, none, F9},
    {L, "Label1", 16, "", 0, 10320, 9840, 1695, 615, none, rgb(255, 192, 192), F24},
    {L, "Label1", 15, "濃度差", 1438, 12000, 9600, 1695, 240, none, none, F9},
    {L, "Label1", 17, "", 0, 12000, 9840, 1695, 615, none, yellow, F24},
    {L, "Label1", 18, "深淺力度", 1439, 10680, 10560, 2655, 240, none, none, F9},
    {L, "Label1", 23, "面積", 2592, 10680, 10800, 1335, 240, none, none, F9},
    {L, "Label1", 19, "", 0, 10680, 11040, 1335, 495, none, none, F20},
    {L, "Label1", 27, "主力", 2593, 12000, 10800, 1335, 240, none, none, F9},
    {L, "Label1", 28, "", 0, 12000, 11040, 1335, 495, none, none, F20},

    // Pass limits, delete and save switches, units.
    {L, "Label1", 61, "Pass", 3378, 7920, 11160, 615, 240, none, none, F9},
    {L, "Label1", 62, ">", 0, 8520, 11160, 495, 240, none, none, F9},
    {T, "Text1", 37, "0.5", 0, 7920, 11400, 615, 360, none, none, F9},
    {T, "Text1", 38, "6", 0, 8520, 11400, 495, 360, none, none, F9},
    {L, "Label1", 39, "刪除", 2236, 8400, 10800, 615, 240, none, none, F9},
    {L, "Label1", 114, "save", 3369, 9120, 11160, 615, 240, none, none, F9},
    {L, "Label1", 115, "---", 0, 9120, 11400, 615, 360, none, none, F9},
    {L, "Label1", 38, "%", 0, 9840, 11160, 615, 240, none, none, F9},
    {L, "Label1", 56, "g/l", 0, 9840, 11400, 615, 240, none, none, F9},

    // Beneath the hue-circle picture (the picture covers them).
    {L, "Label1", 113, "%/g", 0, 14280, 6840, 615, 240, none, none, F9},
    {L, "Label1", 30, "Paph", 0, 15240, 9840, 615, 240, none, none, F9},
    {T, "Text1", 35, "", 0, 15000, 10080, 1935, 375, none, none, F9},

    // Lower area: K/S mode, depth scale, substrate, buttons, CIELAB figures.
    {L, "Label1", 138, "Ks", 0, 360, 13560, 495, 240, none, none, F9},
    {L, "Label1", 139, "50", 0, 360, 13800, 495, 375, none, none, W},
    {T, "Text1", 40, "1", 0, 960, 13800, 495, 375, none, none, W},
    {L, "Label1", 118, "底色", 2562, 2520, 13560, 1095, 240, none, none, F9},
    {L, "Label1", 120, "24", 0, 5640, 13200, 495, 375, none, none, F9},
    {L, "Label1", 59, "L", 0, 9840, 13440, 360, 240, none, none, F9},
    {L, "Label1", 60, "a", 0, 9840, 13680, 360, 240, none, none, F9},
    {L, "Label1", 82, "b", 0, 9840, 13920, 360, 240, none, none, F9},
    {L, "Label1", 83, "", 0, 10200, 13440, 735, 240, none, none, F9},
    {L, "Label1", 84, "", 0, 10200, 13680, 735, 240, none, none, F9},
    {L, "Label1", 85, "", 0, 10200, 13920, 735, 240, none, none, F9},
    {L, "Label1", 50, "DL", 0, 11040, 13440, 360, 240, none, none, F9},
    {L, "Label1", 106, "Da", 0, 11040, 13680, 360, 240, none, none, F9},
    {L, "Label1", 107, "Db", 0, 11040, 13920, 360, 240, none, none, F9},
    {L, "Label1", 108, "", 0, 11400, 13440, 735, 240, none, none, F9},
    {L, "Label1", 109, "", 0, 11400, 13680, 735, 240, none, none, F9},
    {L, "Label1", 110, "", 0, 11400, 13920, 735, 240, none, none, F9},
    {L, "Label1", 86, "DL", 0, 12240, 13440, 360, 240, none, none, F9},
    {L, "Label1", 87, "Dc", 0, 12240, 13680, 360, 240, none, none, F9},
    {L, "Label1", 88, "Dh", 0, 12240, 13920, 360, 240, none, none, F9},
    {L, "Label1", 89, "", 0, 12600, 13440, 735, 240, none, none, F9},
    {L, "Label1", 90, "", 0, 12600, 13680, 735, 240, none, none, F9},
    {L, "Label1", 91, "", 0, 12600, 13920, 735, 240, none, none, F9},
    {L, "Label1", 98, "", 0, 9360, 13560, 255, 135, none, none, F9},

    // Three-band figures: differences and totals (the sums are Label8 51-56).
    {L, "Label1", 51, "", 0, 18960, 13920, 600, 240, none, none, F9},
    {L, "Label1", 54, "", 0, 18960, 14160, 600, 240, none, none, F9},
    {L, "Label1", 58, "", 0, 18960, 14400, 600, 240, none, none, F9},
    {L, "Label1", 1, "", 0, 19680, 13920, 735, 240, none, none, F9},
    {L, "Label1", 21, "", 0, 19680, 14160, 735, 240, none, none, F9},
    {L, "Label1", 140, "", 0, 19680, 14400, 735, 240, none, none, F9},

    // Right-hand panel (beyond the 21000-twip width until the window is widened).
    {L, "Label1", 9, "", 0, 22560, 720, 1095, 240, none, none, F9},
    {L, "Label8", 81, "", 0, 22200, 4320, 735, 240, none, none, F9},
    {L, "Label8", 82, "", 0, 23040, 4320, 735, 240, none, none, F9},
    {L, "Label1", 8, "FFFF", 0, 22560, 9960, 975, 240, none, none, F9},
    {L, "Label1", 7, "", 0, 22680, 10800, 975, 240, none, none, F9},
};

// The result is a view and owns no characters. The text behind it belongs to ui::numberCaption,
// and a row that keeps the view depends on that text staying alive as long as the static table
// does.
std::string_view number(int n) { return ui::numberCaption(n); }

// The pitch is 360 twips except between the third and fourth rows, where it is 480 (2880 to 3360).
// That leaves a visible gap which splits the grid into three rows and six. A plain
// start-plus-pitch formula would lose it, hence the list.
constexpr std::array<int, 9> RecipeRowY{2160, 2520, 2880, 3360, 3720, 4080, 4440, 4800, 5160};
// A cell is 15 twips taller than the 360 pitch, so neighbouring rows overlap by 15 and their
// borders fall on each other. The columns do the same: the cell at 2760 is 735 wide and ends at
// 3495, while the next begins at 3480.
constexpr int RowHeight = 375;

// Each pass appends one recipe row across the window. r counts from 1 to 9, so arrays numbered
// from zero take r - 1, while Text1 and Label8 pack several columns into one array and take an
// offset. Row 4, for example, owns Label13(3), Text1(10), Text1(19), Label8(39), Label8(86),
// Label8(3), Text1(44), Label8(21), Label8(30), Text1(29) and Label19(3). Code that fills the grid
// has to use the same offsets.
void addRecipeGrid(std::vector<ControlSpec>& t) {
    for (int r = 1; r <= 9; ++r) {
        const int y = RecipeRowY[r - 1];
        // Only the first three rows get a cell in this column, as Label8(95) to Label8(97). From y
        // 3360, the height of row 4, the same x of 1440 is taken by Command1(15) and the controls
        // placed below it.
        if (r <= 3) t.push_back({L, "Label8", 94 + r, "", 0, 1440, y, 1215, RowHeight, none, none, W});
        t.push_back({L, "Label13", r - 1, number(r), 0, 2760, y, 735, RowHeight, windowGrey, none, W});
        // The Text1 columns of the grid occupy 7 to 15, 16 to 24, 26 to 34 and 41 to 49. The
        // numbers between and around them, 0 to 6, 25 and 35 to 40, belong to single boxes in the
        // table above, so a column cannot be extended without running into another control.
        t.push_back({T, "Text1", 6 + r, "", 0, 3480, y, 1695, RowHeight, black, white, W});
        t.push_back({T, "Text1", 15 + r, "", 0, 5160, y, 1215, RowHeight, navy, white, W});
        t.push_back({L, "Label8", 35 + r, "", 0, 6480, y, 1215, RowHeight, black, cyan, W});
        t.push_back({L, "Label8", 82 + r, "", 0, 7680, y, 615, RowHeight, darkTeal, none, W});
        t.push_back({L, "Label24", r - 1, number(r), 0, 8280, y, 375, RowHeight, none, none, W});
        // This column holds Label8(0) to Label8(8). The other grid columns of the array run over
        // 18 to 26, 27 to 35, 36 to 44, 83 to 91 and 95 to 97, and addBandsAndPanel takes 51 to
        // 80. Any new block must stay clear of all these ranges and of the singles 81 and 82.
        t.push_back({L, "Label8", r - 1, "", 0, 8760, y, 1215, RowHeight, black, yellow, W});
        t.push_back({T, "Text1", 40 + r, "", 0, 9960, y, 1095, RowHeight, black, yellow, W});
        t.push_back({L, "Label8", 17 + r, "", 0, 11040, y, 615, RowHeight, darkTeal, none, W});
        t.push_back({L, "Label8", 26 + r, "", 0, 11640, y, 1215, RowHeight, black, yellow, W});
        t.push_back({T, "Text1", 25 + r, "", 0, 12840, y, 735, RowHeight, navy, white, W});
        t.push_back({L, "Label19", r - 1, "", 0, 13560, y, 495, RowHeight, darkTeal, none, W});
    }
}

void addTopStrip(std::vector<ControlSpec>& t) {
    // Quick percentages, filled column by column.
    static constexpr const char* percent[20] = {"-",  "1",  "2",  "3",  "5",  "6",  "8",  "10", "12", "14",
                                                "16", "18", "20", "25", "30", "40", "50", "60", "80", "100"};
    // The twenty cells run downwards first, four to a column. Index 6 gives column 1 and row 2, so
    // the caption "8" lands at x 3120, y 600.
    for (int i = 0; i < 20; ++i) {
        int column = i / 4, row = i % 4;
        // The last column is widened from 375 to 495, which gives "100" more room. It starts at
        // 4200 and ends at 4695, just short of the Text1(25) box at 4800, so there is little space
        // left for further columns.
        t.push_back({L, "Label10", i, percent[i], 0, 2760 + 360 * column, 120 + 240 * row, column == 4 ? 495 : 375,
                     255, black, white, F9});
    }
}

// Appends the left-hand lists: the year and month selectors, the job list, the correction rounds
// and the small option blocks. The blocks are stacked by fixed coordinates, so adding lines to one
// of them pushes it into the header or block below.
void addArchive(std::vector<ControlSpec>& t) {
    // The four year cells form a two-by-two block read across and then down: index 1 is to the
    // right of index 0, and index 2 starts the second line at x 120, y 5280.
    static constexpr std::array<std::array<int, 2>, 4> yearAt{{{120, 5040}, {720, 5040}, {120, 5280}, {720, 5280}}};
    for (int i = 0; i < 4; ++i) t.push_back({L, "Label2", i, "2015", 0, yearAt[i][0], yearAt[i][1], 615, 240});
    // Twelve lines of 240 twips start at 5640 and end at 8520, just above the correction-round
    // headers at 8640. The loop index is shared by Label25, Label3 and Label4, so index k means
    // the same line in all three.
    for (int k = 0; k < 12; ++k) {
        const int y = 5640 + 240 * k;
        // The letter is built in a temporary string that is gone when the statement ends, so it
        // passes through ui::keptCaption instead of going into the row directly as a literal can.
        // The cast is needed because 'A' + k is an int; k from 0 to 11 gives A to L.
        t.push_back({L, "Label25", k, ui::keptCaption(std::string(1, char('A' + k))), 0, 120, y, 495, 240});
        t.push_back({L, "Label3", k, number(k + 1), 0, 960, y, 375, 240, black, white});
        t.push_back({L, "Label4", k, "", 0, 1320, y, 735, 240});
    }
    // One job takes one line, and the same k addresses its cell in all seven arrays. The 24 lines
    // run from 5880 to 11640 and stop just above the controls at 11760. Label28, Label21 and
    // Label22 stand 360 apart and together fill the 1080 twips under the single "date" header.
    for (int k = 0; k < 24; ++k) {
        const int y = 5880 + 240 * k;
        t.push_back({L, "Label26", k, "", 0, 2160, y, 735, 240});
        t.push_back({L, "Label6", k, "", 0, 2880, y, 1935, 240});
        t.push_back({L, "Label7", k, "", 0, 4800, y, 615, 240});
        t.push_back({L, "Label28", k, "", 0, 5400, y, 375, 240});
        t.push_back({L, "Label21", k, "", 0, 5760, y, 375, 240});
        t.push_back({L, "Label22", k, "", 0, 6120, y, 375, 240});
        t.push_back({L, "Label12", k, "", 0, 6480, y, 1215, 240, none, yellow});
    }
    // k starts at 1 because it is also the printed round number. Round 3 therefore uses Label18(2)
    // and Label23(2) but Label1(65), since the Label1 part of the row occupies 63 to 72.
    for (int k = 1; k <= 10; ++k) {
        const int y = 8880 + 240 * (k - 1);
        t.push_back({L, "Label18", k - 1, number(k), 0, 120, y, 495, 240});
        t.push_back({L, "Label23", k - 1, "", 0, 600, y, 735, 240, black});
        t.push_back({L, "Label1", 62 + k, "", 0, 1320, y, 735, 240});
    }
    // Eight pairs stand in two blocks of four, the first at x 120 and the second at x 1080, with
    // the Label30 cell 600 to the right of its Label29 partner. Pair 5 falls in the second block
    // at y 11760, with its cells at x 1080 and 1680.
    for (int k = 0; k < 8; ++k) {
        const int x = k < 4 ? 120 : 1080, y = 11520 + 240 * (k % 4);
        t.push_back({L, "Label29", k, "", 0, x, y, 615, 240, none, none, F8});
        t.push_back({L, "Label30", k, "", 0, x + 600, y, 375, 240, black, none, F8});
    }
    // Sheet layout options: "0", then "1" to "6" in rows of two.
    t.push_back({L, "Label31", 0, "0", 0, 2880, 11760, 375, 240});
    // Odd numbers go to the left column and even ones to the right. The division uses i - 1 so
    // that 1 and 2 share a line: option 4 gives (4 - 1) / 2 = 1 and lands at x 3960, y 12000.
    for (int i = 1; i <= 6; ++i)
        t.push_back({L, "Label31", i, number(i), 0, (i % 2) ? 3480 : 3960, 11760 + 240 * ((i - 1) / 2), 375, 240});
}

void addSelectors(std::vector<ControlSpec>& t) {
    // The captions count from 1 while the indices count from 0. Index 15 is thus shown as "16" and
    // stands in column 2 of the second row, at x 10080, y 5880.
    for (int j = 0; j < 26; ++j)  // materials, 13 a row
        t.push_back({L, "Label14", j, number(j + 1), 0, 9360 + 360 * (j % 13), 5640 + 240 * (j / 13), 375, 255});
    for (int j = 0; j < 26; ++j)  // substrates, 13 a row under their caption
        t.push_back({L, "Label27", j, number(j + 1), 0, 2520 + 360 * (j % 13), 13800 + 240 * (j / 13), 375, 240});
    // Rows of three by division and remainder: index 7, captioned "8", has column 1 and row 2 and
    // stands at x 15720, y 13680.
    for (int j = 0; j < 9; ++j)  // weight sets in rows of three
        t.push_back({L, "Label16", j, number(j + 1), 0, 15360 + 360 * (j % 3), 13200 + 240 * (j / 3), 375, 240});
    // Dye level of each recipe row, under the row numbers "1" to "9".
    static constexpr int rowNumber[9] = {117, 144, 145, 146, 147, 148, 149, 150, 151};
    // The upper label's number must come from the list because the first, 117, stands apart from
    // the run 144 to 151. The lower labels are contiguous from 152. Recipe row 1 therefore pairs
    // Label1(117) with Label1(152), row 2 pairs 144 with 153, and row 9 pairs 151 with 160.
    for (int j = 0; j < 9; ++j) {
        t.push_back({L, "Label1", rowNumber[j], number(j + 1), 0, 14040 + 360 * j, 14160, 375, 240, qbColour(8)});
        t.push_back({L, "Label1", 152 + j, "", 0, 14040 + 360 * j, 14400, 375, 240});
    }
}

void addPictureLabels(std::vector<ControlSpec>& t) {
    // These heights are the recipe row heights moved down by 4920, including the wider step after
    // the third one: 2880 becomes 7800 and 3360 becomes 8280. A change to RecipeRowY is not
    // carried over here and has to be repeated by hand if the two are to keep the same spacing.
    static constexpr int markY[9] = {7080, 7440, 7800, 8280, 8640, 9000, 9360, 9720, 10080};
    for (int k = 0; k < 9; ++k) {
        t.push_back({L, "Label11", k, "", 0, 14280, markY[k], 375, 375, black, none, W});
        // This second column takes Label1(73) to Label1(81) and uses an even pitch of 240. Apart
        // from the first pair, its lines do not stand level with the Label11 cells of the same k.
        t.push_back({L, "Label1", 73 + k, "", 0, 14880, 7080 + 240 * k, 1335, 255});
    }
}

void addReflectanceRows(std::vector<ControlSpec>& t) {
    // There are 31 columns, captioned from 400 to 700 in steps of 10, each with two value cells
    // over its caption. The same p indexes Label17, Label20 and Label9.
    for (int p = 0; p <= 30; ++p) {
        // The last four columns wrap to a second strip under the right end of the first. Column 26
        // ends at 20775, inside the window's 21000 twips, but column 27 would have ended at 21375.
        // It goes to x 17760, y 13080 instead, and column 30 follows at x 19560.
        const bool lower = p >= 27;
        const int x = lower ? 17760 + 600 * (p - 27) : 4560 + 600 * p;
        const Colour text = p == 30 ? white : cyan;
        t.push_back({L, "Label17", p, "", 0, x, lower ? 13080 : 11760, 615, 255, black, text});
        t.push_back({L, "Label20", p, "", 0, x, lower ? 13320 : 12000, 615, 255, black, text});
        t.push_back({L, "Label9", p, number(400 + 10 * p), 0, x, lower ? 13560 : 12240, 615, 255, windowGrey});
    }
}

// Label8(51) to Label8(56) share their three lines with the Label1 differences and totals in the
// table above. Label1(51) and Label1(54) stand in the same block as Label8(51) and Label8(54), so
// the array name matters as much as the number when these cells are filled.
void addBandsAndPanel(std::vector<ControlSpec>& t) {
    for (int i = 0; i < 3; ++i) {
        t.push_back({L, "Label8", 51 + i, "", 0, 17760, 13920 + 240 * i, 600, 240, none, cyan});
        t.push_back({L, "Label8", 54 + i, "", 0, 18360, 13920 + 240 * i, 600, 240});
    }
    // Twelve lines in two groups of six, with a step of 360 instead of 240 between 2280 and 2640.
    // The left cells are Label8(57) to Label8(68) and the right cells 69 to 80, so the partner of
    // a left cell is always 12 higher.
    static constexpr int panelY[12] = {1080, 1320, 1560, 1800, 2040, 2280, 2640, 2880, 3120, 3360, 3600, 3840};
    for (int i = 0; i < 12; ++i) {
        t.push_back({L, "Label8", 57 + i, "", 0, 22200, panelY[i], 720, 240, none, rgb(224, 224, 224)});
        t.push_back({L, "Label8", 69 + i, "", 0, 22920, panelY[i], 720, 240, none, cyan});
    }
    for (int i = 0; i < 19; ++i)
        for (int j = 0; j < 3; ++j) t.push_back({L, "Label15", 3 * i + j, "", 0, 22200 + 480 * j, 4680 + 240 * i, 480, 240});
}

// Copies the hand-written rows first and then lets each helper append its own grid. The helpers
// neither read nor change rows that are already there, but pushing rows may move the vector's
// storage, so no pointer into it may be taken before it is complete.
std::vector<ControlSpec> buildLayout() {
    std::vector<ControlSpec> t(std::begin(singles), std::end(singles));
    addTopStrip(t);
    addRecipeGrid(t);
    addArchive(t);
    addSelectors(t);
    addPictureLabels(t);
    addReflectanceRows(t);
    addBandsAndPanel(t);
    return t;
}

// The order in which the caption loader sets its captions.
struct ControlRef {
    // The name must be spelled as in the layout table, and the index is the control's number
    // within that array, not its position in the table.
    const char* array;
    int index;
};
// The sequence of this list is the sequence of the entries handed out by mainWindowCaptions. At
// present it names every row with a non-zero text number. The check there works in one direction
// only: a listed control without a text raises an error, but a new row with a text number that is
// not added here simply gets no caption entry.
constexpr ControlRef captionOrder[] = {
    {"Label1", 132},  {"Label1", 133},  {"Label1", 10},   {"Command1", 0},  {"Label1", 46},   {"Label1", 141},
    {"Label1", 36},   {"Command1", 28}, {"Command1", 20}, {"Command1", 2},  {"Command1", 3},  {"Label1", 119},
    {"Command1", 19}, {"Label1", 24},   {"Label1", 2},    {"Label1", 4},    {"Label1", 52},   {"Command1", 10},
    {"Label1", 3},    {"Label1", 5},    {"Label1", 6},    {"Label5", 0},    {"Label5", 1},    {"Label5", 2},
    {"Label5", 3},    {"Label5", 4},    {"Label1", 12},   {"Label1", 14},   {"Label1", 15},   {"Label1", 18},
    {"Command1", 7},  {"Command1", 5},  {"Command1", 24}, {"Command1", 1},  {"Label1", 25},   {"Label1", 26},
    {"Label1", 20},   {"Label1", 57},   {"Command1", 27}, {"Label1", 23},   {"Label1", 27},   {"Label1", 39},
    {"Label1", 96},   {"Label1", 104},  {"Label1", 92},   {"Label1", 93},   {"Label1", 94},   {"Label1", 95},
    {"Label1", 22},   {"Label1", 111},  {"Label1", 118},  {"Command1", 18}, {"Command1", 14}, {"Label1", 40},
    {"Label1", 53},   {"Command1", 8},  {"Command1", 11}, {"Command1", 29}, {"Label1", 116}, {"Label1", 61},
    {"Label1", 114},  {"Command1", 6},  {"Command1", 9},  {"Label1", 163},
};

}  // namespace

// Only the settings that this window chooses are assigned; the other members keep the defaults of
// ui::FormLook. The result is returned by value, so a caller may adjust its copy without affecting
// anyone else.
ui::FormLook mainWindowLook() {
    ui::FormLook look;
    look.back = windowGrey;
    look.fore = rgb(224, 224, 224);
    look.windowPoints = 12;
    look.windowBold = true;
    look.controlPoints = 9;
    return look;
}

const std::vector<ControlSpec>& mainWindowLayout() {
    // The table is built on the first call and kept until the program ends, so references to its
    // rows stay valid between calls. The language makes this first initialisation happen once even
    // when threads arrive together.
    static const std::vector<ControlSpec> table = buildLayout();
    return table;
}

const std::vector<ui::CaptionEntry>& mainWindowCaptions() {
    // The lambda fills the list once, on the first call, which also builds the layout table if
    // nobody has asked for it yet. If it throws, the static stays uninitialised, and the next call
    // runs the whole lookup again.
    static const std::vector<ui::CaptionEntry> entries = [] {
        std::vector<ui::CaptionEntry> out;
        for (const ControlRef& ref : captionOrder) {
            const ControlSpec* row = nullptr;
            // A linear search by array name and index. It does not stop at a hit, so if the table
            // held the same control twice, the later row would win. The cost is paid only once, as
            // the finished list is kept.
            for (const ControlSpec& layoutRow : mainWindowLayout())
                if (layoutRow.array == ref.array && layoutRow.index == ref.index) row = &layoutRow;
            // Text number 0 marks a row without a loadable text, such as the "VRL" button. Naming
            // one in the order list is treated like naming a control that does not exist, so a
            // slip in either table shows up at the first call and not as a silently missing
            // caption.
            if (!row || row->textNumber == 0)
                throw std::logic_error(std::string("caption order names a control without a text: ") + ref.array);
            // The number is read from the layout row, so it is written down in one place only. The
            // first reference, Label1(132), yields an entry with text 2221.
            out.push_back({row->array, row->index, row->textNumber});
        }
        return out;
    }();
    return entries;
}

}  // namespace tinctor::mainwindow
