// The main window's screen against its map: every (array, index) that the window's tables
// name, at its place, with its stored caption and colours; nothing overlaps, and the lower
// rows are inside the client area.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "mainwindow/main_window.h"
#include "tests/support/qt_app.h"
#include "ui/fonts.h"
#include "ui/windows.h"

namespace tinctor::mainwindow {
namespace {

using testing::qtApp;

// What the map says of a control: its place in twips (size 0 where the map leaves it out),
// its stored caption (nullopt where the map does not give one) and its stored colours
// (-1 where not given).
struct Expected {
    // Rows are written as positional initialisers, so the order of these members must not change.
    // Array and index together are the key given to the window's control lookup.
    std::string array;
    int index;
    // A negative x or y means that the place is not checked from this row, and one negative value
    // switches off both.
    int x, y, width = 0, height = 0;
    std::optional<std::string> caption = std::nullopt;
    // Colours are packed as 0xRRGGBB. The mark for "not given" has to be negative, because 0 is
    // black, which many cells really have.
    int back = -1, fore = -1;
};

// Red goes in the high byte, the same layout that rgbOf takes from a QColor, so the two can be
// compared as plain numbers. Navy, for example, is 0x000040.
constexpr int rgb(int r, int g, int b) { return (r << 16) | (g << 8) | b; }
constexpr int Black = rgb(0, 0, 0), White = rgb(255, 255, 255), Navy = rgb(0, 0, 64);
constexpr int Yellow = rgb(255, 255, 0), Cyan = rgb(0, 255, 255), DarkTeal = rgb(0, 64, 64);

// Builds the whole table afresh for each caller, section by section down the screen. Row and
// column arithmetic stands in for long lists, so a change to one base index or step moves a whole
// group of expectations.
std::vector<Expected> theMap() {
    std::vector<Expected> m;
    // Members left out at the end of a row keep their defaults, and the placement test then skips
    // that check.
    auto add = [&](Expected e) { m.push_back(std::move(e)); };
    // Command buttons: caption, position, back colour.
    struct Button {
        int index;
        const char* caption;
        int x, y, back;
    };
    const Button buttons[] = {
        {0, "END", 360, 120, rgb(255, 0, 255)},     {1, "自動", 120, 3840, rgb(192, 192, 255)},
        {2, "色庫", 120, 2640, rgb(192, 192, 255)}, {3, "2", 7320, 13200, rgb(0, 192, 192)},
        {4, "QC", 120, 600, rgb(192, 192, 192)},    {5, "染出樣", 12720, 6840, rgb(192, 192, 192)},
        {6, "SAVE", 8160, 6480, rgb(192, 192, 192)}, {7, "標準樣", 10080, 6840, rgb(192, 192, 192)},
        {8, "DEL", 23280, 11640, rgb(192, 192, 192)}, {9, "SAVE", 22560, 10320, rgb(192, 192, 192)},
        {10, "代碼", 2760, 1920, rgb(0, 192, 192)}, {11, "DEL", 23160, 11160, rgb(192, 192, 192)},
        {12, "+", 1440, 5160, rgb(192, 192, 192)},  {13, "-", 1800, 5160, rgb(192, 192, 192)},
        {14, "代碼", 8280, 13320, rgb(192, 192, 192)}, {15, "Mi Vrl", 1440, 3360, rgb(192, 192, 255)},
        {16, "0", 22680, 240, rgb(192, 192, 192)},  {17, "VRL", 1680, 120, rgb(192, 192, 192)},
        {18, "設定", 8280, 13920, rgb(192, 192, 192)}, {19, "基礎", 11400, 240, rgb(192, 192, 192)},
        {20, "清除", 1440, 600, rgb(192, 192, 255)}, {21, "CCN (3)", 120, 3240, rgb(192, 192, 255)},
        {22, "~", 9240, 13920, rgb(192, 192, 192)}, {23, "0", 2160, 5160, rgb(192, 192, 192)},
        {24, "配方轉換", 120, 4440, rgb(0, 192, 0)}, {25, "2", 6480, 13200, rgb(0, 192, 192)},
        {26, "MOD", 4680, 13200, rgb(192, 192, 192)}, {27, "組合輸入", 11400, 720, rgb(192, 192, 192)},
        {28, "調整", 1440, 3840, rgb(0, 192, 192)}, {29, "List", 2160, 11760, rgb(192, 192, 192)},
        {30, "Cls", 2880, 12120, rgb(192, 192, 192)},
    };
    for (const Button& b : buttons) add({"Command1", b.index, b.x, b.y, 0, 0, b.caption, b.back});
    // Works by position in the vector: the buttons are added first and in index order, so m[10] is
    // Command1(10) and m[29] is Command1(29). Anything added before them would send these sizes to
    // the wrong rows.
    m[10].width = 735;  // the row-button column header
    m[29].width = 615;
    m[29].height = 735;

    // Top strip.
    const char* percent[20] = {"-", "1", "2", "3", "5", "6", "8", "10", "12", "14",
                               "16", "18", "20", "25", "30", "40", "50", "60", "80", "100"};
    // The twenty percent labels run down the columns, four to each. Index 5 is in column 1, row 1,
    // at (3120, 360) with the caption "6"; indices 16 to 19 form the wider last column.
    const int columnX[5] = {2760, 3120, 3480, 3840, 4200}, rowY[4] = {120, 360, 600, 840};
    for (int i = 0; i < 20; ++i)
        add({"Label10", i, columnX[i / 4], rowY[i % 4], i / 4 == 4 ? 495 : 375, 255, percent[i], Black, White});
    add({"Text1", 25, 4800, 240});
    add({"Label1", 33, 4800, 720, 0, 0, "+"});
    add({"Label1", 34, 5280, 720, 0, 0, "-"});
    add({"Label1", 96, 5880, 240, 0, 0, "吸收乘率"});
    add({"Label1", 97, 7080, 240});
    add({"Label1", 20, 5880, 720, 0, 0, "調整"});
    add({"Label1", 57, 7080, 720, 0, 0, "追加"});
    add({"Label1", 104, 8400, 240, 0, 0, "追加後"});
    add({"Label1", 105, 8400, -1});  // below it
    add({"Label1", 99, 9720, 240, 1455, 615, std::nullopt, Black});
    add({"Label1", 25, 9720, 840, 0, 0, "上次調後"});
    // Captions are compared exactly, so the leading blank of the last one counts.
    const char* legend[4] = {"標準樣", "比較樣", "調整後", " 配方線"};
    const int chip[4] = {rgb(0, 255, 255), rgb(255, 0, 0), rgb(255, 255, 255), rgb(0, 0, 0)};
    // A legend word and its colour chip share a row and are eight indices apart: Label1(94) goes
    // with the white chip Label1(102) at y 600.
    for (int i = 0; i < 4; ++i) {
        add({"Label1", 92 + i, 12720, rowY[i], 0, 0, legend[i]});
        add({"Label1", 100 + i, 13800, rowY[i], 255, 255, std::nullopt, chip[i]});
    }
    add({"Label1", 42, 14160, 120, 2055, 135, std::nullopt, rgb(255, 255, 0)});
    add({"Label1", 43, 16200, 120, 2175, 135, std::nullopt, rgb(255, 0, 255)});
    add({"Label1", 44, 18360, 120, 2415, 135, std::nullopt, rgb(0, 192, 192)});

    // Job header: caption labels at 1200, boxes at 1440 (375 high, navy, white text).
    struct Header {
        int label;
        const char* caption;
        // The array is named for each box because the one under label 40 is a Label1, while the
        // others are Text1.
        const char* boxArray;
        int box, x, width;
    };
    const Header header[] = {{132, "總量 kg", "Text1", 36, 120, 1215}, {40, "單價", "Label1", 55, 1440, 1215},
                             {24, "色序", "Text1", 0, 2760, 2775},     {2, "缸號", "Text1", 1, 5520, 855},
                             {4, "機號", "Text1", 2, 6360, 855},       {52, "品名", "Text1", 4, 8280, 2175},
                             {53, "材質", "Text1", 5, 10440, 1935},    {35, "<2>", "Text1", 6, 12360, 1695}};
    for (const Header& h : header) {
        add({"Label1", h.label, h.x, 1200, 0, 0, h.caption});
        add({h.boxArray, h.box, h.x, 1440, h.width, 375, std::nullopt, Navy, White});
    }
    // Kept out of the table, which pairs one caption with one box: this box has two captions, "kg"
    // at its left edge and "g" at 7740.
    add({"Text1", 3, 7200, 1440, 1095, 375, std::nullopt, Navy, White});
    add({"Label1", 11, 7200, 1200, 0, 0, "kg"});
    add({"Label1", 112, 7200 + 540, 1200, 0, 0, "g"});  // beside "kg" over the same box
    add({"Label1", 133, 120, 1920, 0, 0, "加水 kg"});
    add({"Label1", 134, 120, 2160});

    // Recipe grid: rows at these heights, 375 high; column headers at 1920.
    const int rows[9] = {2160, 2520, 2880, 3360, 3720, 4080, 4440, 4800, 5160};
    add({"Label1", 32, 1440, 1920, 1215, 0, "VRL"});
    add({"Label1", 3, 3480, 1920, 1695, 0, "代碼"});
    add({"Label1", 5, 5160, 1920, 1215, 0, "配方", rgb(0, 192, 192)});
    add({"Label1", 6, 6480, 1920, 1215, 0, "修正配方"});
    add({"Label1", 137, 7680, 1920, 615, 0, "100"});
    add({"Label1", 49, 8280, 1920, 375, 0, "0"});
    add({"Label1", 26, 8760, 1920, 1215, 0, "追加配方"});
    add({"Label1", 10, 9960, 1920, 1095, 0, "上次"});
    add({"Label1", 142, 11040, 1920, 615, 0, "+%"});
    add({"Label1", 22, 11640, 1920, 1215, 0, "秤料 g 重"});
    add({"Label1", 111, 12840, 1920, 735, 0, "濃度%"});
    add({"Label1", 116, 13560, 1920, 495, 0, "Kind"});
    // The row number runs from 1 because the index bases expect it: row 9 uses Text1(15), (24),
    // (34) and (49), and Label8(44), (91), (26) and (35). Arrays that start at 0 take r - 1
    // instead. The bases keep the columns of one array from running into each other.
    for (int r = 1; r <= 9; ++r) {
        const int y = rows[r - 1];
        const std::string n = std::to_string(r);
        // Only the first three rows have a cell in the leftmost column, Label8(95) to Label8(97).
        if (r <= 3) add({"Label8", 94 + r, 1440, y, 1215, 375});
        add({"Label13", r - 1, 2760, y, 735, 375, n, rgb(64, 64, 64)});
        add({"Text1", 6 + r, 3480, y, 1695, 375, std::nullopt, Black, White});
        add({"Text1", 15 + r, 5160, y, 1215, 375, std::nullopt, Navy});
        add({"Label8", 35 + r, 6480, y, 1215, 375, std::nullopt, Black, Cyan});
        add({"Label8", 82 + r, 7680, y, 615, 375, std::nullopt, DarkTeal});
        add({"Label24", r - 1, 8280, y, 375, 375, n});
        add({"Label8", r - 1, 8760, y, 1215, 375, std::nullopt, Black, Yellow});
        add({"Text1", 40 + r, 9960, y, 1095, 375, std::nullopt, Black, Yellow});
        add({"Label8", 17 + r, 11040, y, 615, 375, std::nullopt, DarkTeal});
        add({"Label8", 26 + r, 11640, y, 1215, 375, std::nullopt, Black, Yellow});
        add({"Text1", 25 + r, 12840, y, 735, 375, std::nullopt, Navy});
        add({"Label19", r - 1, 13560, y, 495, 375, std::nullopt, DarkTeal});
    }

    // Left column and the job archive.
    add({"Label1", 119, 1440, 4440, 0, 0, "色庫配色"});
    add({"Label1", 0, 1440, 4680, 0, 0, std::nullopt, Black, White});
    const int yearAt[4][2] = {{120, 5040}, {720, 5040}, {120, 5280}, {720, 5280}};
    for (int i = 0; i < 4; ++i) add({"Label2", i, yearAt[i][0], yearAt[i][1], 0, 0, "2015"});
    // Twelve rows, 240 twips apart, pair the letters A to L with the numbers 1 to 12; the last row
    // is at 8280.
    for (int k = 0; k < 12; ++k) {
        add({"Label25", k, 120, 5640 + 240 * k, 0, 0, std::string(1, char('A' + k))});
        add({"Label3", k, 960, 5640 + 240 * k, 0, 0, std::to_string(k + 1), Black, White});
        add({"Label4", k, 1320, 5640 + 240 * k});
    }
    add({"Label1", 143, 2160, 5640, 0, 0, "NEW"});
    add({"Label1", 46, 2880, 5640, 0, 0, "序號e"});
    add({"Label1", 47, 4800, 5640, 0, 0, "DE"});
    add({"Label1", 48, 5400, 5640, 0, 0, "date"});
    add({"Label1", 36, 6480, 5640, 0, 0, "狀態e"});
    // The 24 list rows end at y 11400, just above the bookmark rows, which start at 11520. All
    // seven labels of a row share the index k.
    for (int k = 0; k < 24; ++k) {
        const int y = 5880 + 240 * k;
        add({"Label26", k, 2160, y, 735});
        add({"Label6", k, 2880, y, 1935});
        add({"Label7", k, 4800, y, 615});
        add({"Label28", k, 5400, y, 375});
        add({"Label21", k, 5760, y, 375});
        add({"Label22", k, 6120, y, 375});
        add({"Label12", k, 6480, y, 1215, 0, std::nullopt, -1, Yellow});
    }
    add({"Label1", 37, 120, 8640, 0, 0, "no."});
    add({"Label1", 45, 600, 8640, 0, 0, "DE"});
    add({"Label1", 41, 1320, 8640, 0, 0, "NO."});
    // Counts from 1 to suit the base of 62: round 10 is Label1(72) at y 11040, beside Label18(9)
    // and Label23(9).
    for (int k = 1; k <= 10; ++k) {
        const int y = 8880 + 240 * (k - 1);
        add({"Label18", k - 1, 120, y, 495, 0, std::to_string(k)});
        add({"Label23", k - 1, 600, y, 735, 0, std::nullopt, Black});
        add({"Label1", 62 + k, 1320, y, 735});
    }
    const int bookmarkY[4] = {11520, 11760, 12000, 12240};
    // Two columns of four: k = 5 is the second row of the right-hand column, at x 1080 and y
    // 11760.
    for (int k = 0; k < 8; ++k) {
        add({"Label29", k, k < 4 ? 120 : 1080, bookmarkY[k % 4], 615});
        add({"Label30", k, k < 4 ? 720 : 1680, bookmarkY[k % 4], 375, 0, std::nullopt, Black});
    }
    add({"Label31", 0, 2880, 11760, 0, 0, "0"});
    for (int i = 1; i <= 6; ++i) {
        Expected e{"Label31", i, 0, 0, 0, 0, std::to_string(i)};
        // Switches off the position check for this row; SelectorsLieInTheirGrids checks the six
        // places as a set instead.
        e.x = -1;  // one of the two columns, checked below
        add(e);
    }

    // Centre area.
    for (int j = 0; j < 26; ++j)
        add({"Label14", j, 9360 + 360 * (j % 13), j < 13 ? 5640 : 5880, 0, 0, std::to_string(j + 1)});
    add({"Label1", 29, 8040, 5760});
    add({"Label1", 121, 10440, 6480, 0, 0, "1"});
    add({"Label1", 131, 13080, 6480, 0, 0, "2"});
    add({"Label1", 135, 10200, 7440, 0, 0, std::nullopt, -1, Yellow});
    add({"Label1", 136, 12840, 7440, 0, 0, std::nullopt, -1, Yellow});
    add({"Label1", 162, 11760, 6600, 0, 0, "Auto"});
    // Over the total bath weight: how its bath figures count.
    add({"Label1", 163, 120, 870, 2535, 330, "浴量：修正配方按液量計，秤料 g 重為母液克數"});
    // Each row takes one label from each of three runs of indices. Row "G" has Label1(123) on the
    // left, its letter Label1(129) in the middle and Label1(126) on the right.
    const int rgbRows[3] = {6960, 7200, 7440};
    const char* letters[3] = {"R", "G", "B"};
    for (int i = 0; i < 3; ++i) {
        add({"Label1", 122 + i, 11400, rgbRows[i]});
        add({"Label1", 125 + i, 12120, rgbRows[i]});
        add({"Label1", 128 + i, 11880, rgbRows[i], 0, 0, letters[i]});
    }
    add({"Label1", 141, 7920, 7200, 0, 0, "狀態"});
    add({"Text1", 39, 7920, 7440, 1815, 0, std::nullopt, -1, Yellow});
    // The pairs go down the screen, while the words are listed by index. Label5(4) therefore comes
    // second, at y 8520, with the last word of the list.
    const std::pair<int, int> verdicts[5] = {{0, 7920}, {4, 8520}, {1, 9120}, {2, 9600}, {3, 10200}};
    const char* verdictWords[5] = {"通過", "偏深", "偏淺", "色光差", "色差大"};
    for (auto [index, y] : verdicts) add({"Label5", index, 7920, y, 1815, 495, verdictWords[index], Black, White});
    add({"Label1", 31, 11280, 8280, 0, 0, "CMC 2:1"});
    add({"Label1", 12, 11040, 8640, 0, 0, "總色差"});
    add({"Label1", 13, 11040, 8880, 1935, 615});
    add({"Label1", 14, 10320, 9600, 0, 0, "色相差"});
    add({"Label1", 16, 10320, 9840, 1695, 615, std::nullopt, -1, rgb(255, 192, 192)});
    add({"Label1", 15, 12000, 9600, 0, 0, "濃度差"});
    add({"Label1", 17, 12000, 9840, 0, 0, std::nullopt, -1, Yellow});
    add({"Label1", 18, 10680, 10560, 2655, 0, "深淺力度"});
    add({"Label1", 23, 10680, 10800, 0, 0, "面積"});
    add({"Label1", 19, 10680, 11040, 1335, 495});
    add({"Label1", 27, 12000, 10800, 0, 0, "主力"});
    add({"Label1", 28, 12000, 11040});
    add({"Label1", 61, 7920, 11160, 0, 0, "Pass"});
    add({"Label1", 62, 8520, 11160, 0, 0, ">"});
    add({"Text1", 37, 7920, 11400, 615, 0, "0.5"});
    add({"Text1", 38, 8520, 11400, 495, 0, "6"});
    add({"Label1", 39, 8400, 10800, 0, 0, "刪除"});
    add({"Label1", 114, 9120, 11160, 0, 0, "save"});
    add({"Label1", 115, 9120, 11400, 0, 0, "---"});
    add({"Label1", 38, 9840, 11160, 0, 0, "%"});
    add({"Label1", 56, 9840, 11400, 0, 0, "g/l"});
    add({"Label1", 113, 14280, 6840, 0, 0, "%/g"});
    // These heights are the recipe grid's rows moved down by 4920, including the wider gap after
    // the third. The Label1 cells added in the same loop have an even step of 240, so the two
    // columns drift apart. Both lie inside the rectangle of Picture2.
    const int markY[9] = {7080, 7440, 7800, 8280, 8640, 9000, 9360, 9720, 10080};
    for (int k = 0; k < 9; ++k) {
        add({"Label11", k, 14280, markY[k], 375, 375, std::nullopt, Black});
        add({"Label1", 73 + k, 14880, 7080 + 240 * k, 1335, 255});
    }
    add({"Label1", 30, 15240, 9840, 0, 0, "Paph"});
    add({"Text1", 35, 15000, 10080});

    // Reflectance rows and the ruler: cells 615 x 255; points 27-30 on the lower rows.
    for (int p = 0; p <= 30; ++p) {
        // The upper row ends with point 26 at x 20160. Point 27 would reach from 20760 to 21375
        // there, past the client width of 21000, so the last four points stand 1320 twips lower,
        // starting at 17760.
        const bool lower = p >= 27;
        const int x = lower ? 17760 + 600 * (p - 27) : 4560 + 600 * p;
        const int text = p == 30 ? White : Cyan;
        add({"Label17", p, x, lower ? 13080 : 11760, 615, 255, std::nullopt, Black, text});
        add({"Label20", p, x, lower ? 13320 : 12000, 615, 255, std::nullopt, Black, text});
        // The ruler runs from 400 at point 0 to 700 at point 30 in steps of 10.
        add({"Label9", p, x, lower ? 13560 : 12240, 615, 255, std::to_string(400 + 10 * p), rgb(64, 64, 64)});
    }

    // Lower area.
    add({"Label1", 138, 360, 13560, 0, 0, "Ks"});
    add({"Label1", 139, 360, 13800, 0, 0, "50"});
    add({"Text1", 40, 960, 13800, 0, 0, "1"});
    add({"Label1", 118, 2520, 13560, 0, 0, "底色"});
    for (int j = 0; j < 26; ++j) {
        // No place is given here; SelectorsLieInTheirGrids only requires these labels to be below
        // their caption and left of Command1(14).
        Expected e{"Label27", j, -1, -1, 0, 0, std::to_string(j + 1)};  // placed by the window, below
        add(e);
    }
    add({"Label1", 120, 5640, 13200, 0, 0, "24"});
    const char* labNames[9] = {"L", "a", "b", "DL", "Da", "Db", "DL", "Dc", "Dh"};
    // The indices follow no formula, so names, label indices and value indices are three lists in
    // the same order, filled column by column. Entry 4 is "Da": Label1(106) at (11040, 13680) with
    // its value in Label1(109) at x 11400.
    const int labLabel[9] = {59, 60, 82, 50, 106, 107, 86, 87, 88};
    const int labX[3] = {9840, 11040, 12240}, labValueX[3] = {10200, 11400, 12600};
    const int labY[3] = {13440, 13680, 13920};
    const int labValue[9] = {83, 84, 85, 108, 109, 110, 89, 90, 91};
    for (int i = 0; i < 9; ++i) {
        add({"Label1", labLabel[i], labX[i / 3], labY[i % 3], 0, 0, labNames[i]});
        add({"Label1", labValue[i], labValueX[i / 3], labY[i % 3]});
    }
    add({"Label1", 98, 9360, 13560, 255, 135});
    for (int j = 0; j < 9; ++j) {
        // The nine places are checked as a set in SelectorsLieInTheirGrids, so this row covers
        // only existence and caption.
        Expected e{"Label16", j, -1, -1, 0, 0, std::to_string(j + 1)};
        add(e);
    }
    // The first index stands apart from the run 144 to 151, hence the table. The labels below them
    // are regular, from 152 to 160.
    const int rowNumber[9] = {117, 144, 145, 146, 147, 148, 149, 150, 151};
    for (int j = 0; j < 9; ++j) {
        add({"Label1", rowNumber[j], 14040 + 360 * j, 14160, 0, 0, std::to_string(j + 1), rgb(128, 128, 128)});
        add({"Label1", 152 + j, 14040 + 360 * j, 14400});
    }
    for (int i = 0; i < 3; ++i) {
        add({"Label8", 51 + i, 17760, 13920 + 240 * i, 0, 0, std::nullopt, -1, Cyan});
        add({"Label8", 54 + i, 18360, 13920 + 240 * i});
    }
    // Three rows again, with indices that follow no rule: the second row has Label1(54) and
    // Label1(21).
    const int differences[3] = {51, 54, 58}, totals[3] = {1, 21, 140};
    for (int i = 0; i < 3; ++i) {
        add({"Label1", differences[i], 18960, 13920 + 240 * i});
        add({"Label1", totals[i], 19680, 13920 + 240 * i});
    }

    // Right-hand panel.
    add({"Label1", 9, 22560, 720});
    // The step is 240 twips, but 360 after the sixth row, which divides the twelve rows into two
    // blocks of six.
    const int panelY[12] = {1080, 1320, 1560, 1800, 2040, 2280, 2640, 2880, 3120, 3360, 3600, 3840};
    for (int i = 0; i < 12; ++i) {
        add({"Label8", 57 + i, 22200, panelY[i], 0, 0, std::nullopt, -1, rgb(224, 224, 224)});
        add({"Label8", 69 + i, 22920, panelY[i], 0, 0, std::nullopt, -1, Cyan});
    }
    add({"Label8", 81, 22200, 4320});
    add({"Label8", 82, 23040, 4320});
    // Nineteen rows of three, numbered along the row: i = 18, j = 2 gives Label15(56) at (23160,
    // 9000).
    for (int i = 0; i < 19; ++i)
        for (int j = 0; j < 3; ++j) add({"Label15", 3 * i + j, 22200 + 480 * j, 4680 + 240 * i});
    add({"Label1", 8, 22560, 9960, 0, 0, "FFFF"});
    add({"Label1", 7, 22680, 10800});
    return m;
}

// Converts the edges and not the size, so rectangles that meet in twips also meet in pixels. The
// corner constructor of QRect includes both points, hence the - 1. A cell at x 4560 with width 615
// covers pixels 304 to 344, which is 41 wide, and its neighbour at 5160 starts on pixel 344.
QRect twipsRect(int x, int y, int w, int h) {
    auto px = [](int t) { return int(std::nearbyint(t / 15.0)); };
    return QRect(QPoint(px(x), px(y)), QPoint(px(x + w) - 1, px(y + h) - 1));
}

// The mask removes the alpha byte that QColor::rgb() puts on top; with it, an opaque colour would
// never equal a packed value of the map.
int rgbOf(const QColor& c) { return int(c.rgb() & 0xffffff); }

// Every test gets its own window straight from the constructor, so the tests see the design state
// and not what loading would change.
class MainWindowLayoutTest : public ::testing::Test {
protected:
    // Runs after the members are constructed, so the reset happens when the window already exists.
    void SetUp() override { ui::windows().reset(); }
    // Must stay declared before the window: members are constructed in this order, and Qt needs
    // its application object before the first widget.
    testing::QtAppFirst qt;
    MPPPM window;  // as designed: constructed, not loaded
};

// Goes through the map row by row and compares only what the row gives. Expectations do not stop
// the loop, so one run reports every control that is out of place.
TEST_F(MainWindowLayoutTest, EveryControlOfTheMapStandsAtItsPlaceWithItsCaptionAndColours) {
    int checked = 0;
    for (const Expected& e : theMap()) {
        SCOPED_TRACE(e.array + "(" + std::to_string(e.index) + ")");
        QWidget* w = nullptr;
        // An assertion and not an expectation, because the lines below dereference the pointer. A
        // control that can't be found ends the test here.
        ASSERT_NO_THROW(w = window.control(e.array, e.index));
        if (e.array == "Label1" && e.index == 105) {
            // The map only says that this label is below Label1(104), so the comparison is with
            // that label's real bottom edge.
            EXPECT_GE(w->y(), window.Label1[104].geometry().bottom());
        }
        if (e.x >= 0 && e.y >= 0) {
            EXPECT_EQ(w->x(), int(std::nearbyint(e.x / 15.0)));
            EXPECT_EQ(w->y(), int(std::nearbyint(e.y / 15.0)));
        }
        if (e.width) {
            // The real x is passed in because the pixel width comes from two rounded edges; the 1
            // is only a filler for the other direction.
            EXPECT_EQ(w->width(), twipsRect(e.x, e.y, e.width, 1).width());
        }
        if (e.height) {
            EXPECT_EQ(w->height(), twipsRect(e.x, e.y, 1, e.height).height());
        }
        if (e.caption) {
            // toStdString() gives UTF-8, so the literals of the map have to be compiled as UTF-8
            // for the Chinese captions to match.
            EXPECT_EQ(ui::caption(w).toStdString(), *e.caption);
        }
        if (e.back >= 0) {
            EXPECT_EQ(rgbOf(ui::backColour(w)), e.back);
        }
        if (e.fore >= 0) {
            EXPECT_EQ(rgbOf(ui::foreColour(w)), e.fore);
        }
        ++checked;
    }
    // Guards against a map that has lost a section: the loop would pass just as well with few rows
    // or none.
    EXPECT_GT(checked, 800);
}

// Compares in both directions: a control that the window has and the map lacks is as much a
// failure as the reverse. The indices are gathered into strings, so one message lists all the
// differences of an array.
TEST_F(MainWindowLayoutTest, ArraysHoldExactlyTheIndicesOfTheMap) {
    std::map<std::string, std::set<int>> mapped;
    for (const Expected& e : theMap()) mapped[e.array].insert(e.index);
    for (const auto& [name, array] : window.arrays()) {
        std::vector<int> have = array->indices();
        std::string extra, missing;
        for (int i : have)
            if (!mapped[name].count(i)) extra += " " + std::to_string(i);
        for (int i : mapped[name])
            if (!array->exists(i)) missing += " " + std::to_string(i);
        EXPECT_EQ(extra + missing, "") << name << " not in the map:" << extra << "; missing:" << missing;
    }
    // The loop's use of mapped[name] adds an empty entry for any window array that the map does
    // not know, and its indices were then reported as extra. A difference in size at this point
    // therefore means that the map names an array which the window lacks.
    EXPECT_EQ(mapped.size(), window.arrays().size());
    // The sparse corners of Label8: no 9-17, 45-50 or 92-94.
    for (int missing : {9, 17, 45, 50, 92, 94}) EXPECT_FALSE(window.Label8.exists(missing)) << missing;
    // Indices 0 to 49 without a gap, unlike Label8.
    EXPECT_EQ(window.Text1.indices().size(), 50u);
}

// Ties the index formulas of the rows to the screen: cells that belong to one row must have the
// same y, whichever array they come from. The sums are left written out as base plus row number to
// show the formula under test.
TEST_F(MainWindowLayoutTest, RowFormulasAddressTheirNineCells) {
    EXPECT_EQ(window.Label8[35 + 1].y(), window.Text1[15 + 1].y());  // corrected recipe row 1
    EXPECT_EQ(window.Label8[9 - 1].y(), window.Text1[6 + 9].y());    // additions row 9
    EXPECT_EQ(window.Text1[49].y(), window.Text1[24].y());           // last amounts row 9
    EXPECT_EQ(window.Label8[83].y(), window.Text1[16].y());          // corrected percent row 1
    EXPECT_EQ(window.Label1[72].y(), window.Label18[9].y());         // round 10
}

// Compares sets of places, so it does not matter which number stands in which cell. Two labels on
// one cell would still fail, because the set would then be one place short.
TEST_F(MainWindowLayoutTest, SelectorsLieInTheirGrids) {
    // Sheet options "1" to "6" in two columns at x 3480 and 3960, rows 11760, 12000, 12240.
    std::set<std::pair<int, int>> cells;
    // Multiplying by 15 gives exact twips, since all the grid's coordinates are multiples of 15:
    // 3480 is pixel 232.
    for (int i = 1; i <= 6; ++i) cells.insert({window.Label31[i].x() * 15, window.Label31[i].y() * 15});
    std::set<std::pair<int, int>> expected;
    for (int x : {3480, 3960})
        for (int y : {11760, 12000, 12240}) expected.insert({x, y});
    EXPECT_EQ(cells, expected);
    // Weight sets "1" to "9" in three columns at x 15360, 15720, 16080, rows 13200, 13440, 13680.
    cells.clear();
    expected.clear();
    for (int i = 0; i <= 8; ++i) cells.insert({window.Label16[i].x() * 15, window.Label16[i].y() * 15});
    for (int x : {15360, 15720, 16080})
        for (int y : {13200, 13440, 13680}) expected.insert({x, y});
    EXPECT_EQ(cells, expected);
    // Substrates "1" to "26" under their caption "底色", left of the buttons at 8280.
    for (int i = 0; i <= 25; ++i) {
        // QRect::bottom() is the last pixel row inside the caption, so a label may share that one
        // row. The check against the buttons is strict and allows no shared column.
        EXPECT_GE(window.Label27[i].y(), window.Label1[118].geometry().bottom());
        EXPECT_LT(window.Label27[i].geometry().right(), window.Command1[14].x());
    }
}

TEST_F(MainWindowLayoutTest, ThreeButtonsStartDisabled) {
    // Buttons 8, 9 and 11 are the exceptions, all three in the right-hand panel; the comparison
    // gives the expected state for every index.
    for (int i : window.Command1.indices()) EXPECT_EQ(window.Command1[i].isEnabled(), i != 8 && i != 9 && i != 11) << i;
}

// The client area is 21000 twips wide and the right-hand panel begins at 22200, so in the design
// state the panel is cut off. Everything else must be completely inside.
TEST_F(MainWindowLayoutTest, LowerRowsAreInsideTheClientAreaAndTheRightPanelOutside) {
    EXPECT_EQ(window.width(), 1400);   // 21000 twips
    // Only a lower bound: the last rows of the map start at 14400 twips, which is pixel 960, and
    // need room for their own height.
    EXPECT_GE(window.height(), 980);   // at least 14700 twips
    for (const auto& [name, array] : window.arrays())
        for (int i : array->indices()) {
            QRect r = array->widget(i)->geometry();
            // Pixel 1480. A control that starts between the client edge at 1400 and this limit is
            // not skipped and fails the check below.
            if (r.x() >= 22200 / 15) continue;  // the right-hand panel
            EXPECT_TRUE(window.rect().contains(r)) << name << "(" << i << ") " << r.x() << "," << r.y();
        }
    for (int i = 0; i <= 56; ++i) EXPECT_GE(window.Label15[i].x(), window.width());
    EXPECT_GE(window.Command1[9].x(), window.width());
    EXPECT_TRUE(window.rect().contains(window.Command1[3].geometry()));  // the correction window's button
    EXPECT_TRUE(window.rect().contains(window.Label17[30].geometry()));
}

// Controls that the map places inside a picture's rectangle are covered by the picture.
bool underPicture(const MPPPM& w, const QRect& r) {
    // The whole rectangle must be inside one picture. A control that only partly reaches under one
    // is not excused and stays in the overlap test.
    return w.Picture2->geometry().contains(r) || w.Picture1->geometry().contains(r);
}

// Collects the rectangles of all controls that can be seen in the client area and compares each
// pair once. The message names both controls and the size of their overlap.
TEST_F(MainWindowLayoutTest, NoTwoVisibleControlsOverlapBeyondASharedBorder) {
    std::vector<std::pair<std::string, QRect>> placed;
    for (const auto& [name, array] : window.arrays())
        for (int i : array->indices()) {
            QRect r = array->widget(i)->geometry();
            if (r.x() >= window.width() || underPicture(window, r)) continue;
            placed.push_back({name + "(" + std::to_string(i) + ")", r});
        }
    // The pictures take part as well, so a control that sticks out from under one of them is
    // reported.
    placed.push_back({"Picture1", window.Picture1->geometry()});
    placed.push_back({"Picture2", window.Picture2->geometry()});
    for (size_t a = 0; a < placed.size(); ++a)
        for (size_t b = a + 1; b < placed.size(); ++b) {
            // The recipe rows show why a narrow overlap has to be allowed: a cell at 2160 is 25
            // pixels high and covers 144 to 168, and the next one at 2520 starts on 168.
            QRect both = placed[a].second.intersected(placed[b].second);
            if (both.isEmpty()) continue;
            // Neighbours of the map that share one pixel of border are fine.
            EXPECT_TRUE(both.width() <= 1 || both.height() <= 1)
                << placed[a].first << " and " << placed[b].first << " overlap " << both.width() << "x"
                << both.height();
        }
}

// Checks the exact rectangles first, then the stacking order, which geometry alone can't show. If
// the labels were above the picture, they would hide part of what is drawn there.
TEST_F(MainWindowLayoutTest, PicturesCoverTheLabelsInTheirRectangle) {
    EXPECT_EQ(window.Picture1->geometry(), twipsRect(14160, 240, 6615, 4695));
    EXPECT_EQ(window.Picture2->geometry(), twipsRect(14160, 5040, 6615, 6615));
    // A picture lies above a label in its rectangle: the topmost widget there is the picture.
    QPoint inside = window.Label11[0].geometry().center();
    // childAt() returns the topmost child at the point. Label11(0) is well inside Picture2, so the
    // label itself would be returned if it were in front.
    EXPECT_EQ(window.childAt(inside), window.Picture2);
}

// Takes samples, not every control: the large result figures, the small captions and cells in the
// window's own 12 points. Sizes are floating-point values, hence the tolerance.
TEST_F(MainWindowLayoutTest, FontsFollowTheMap) {
    EXPECT_NEAR(window.Label5[0].font().pointSizeF(), 20.25, 0.01);
    EXPECT_NEAR(window.Label1[13].font().pointSizeF(), 24, 0.01);
    EXPECT_NEAR(window.Label1[19].font().pointSizeF(), 20.25, 0.01);
    EXPECT_NEAR(window.Label29[0].font().pointSizeF(), 8.25, 0.01);
    EXPECT_NEAR(window.Command1[17].font().pointSizeF(), 8.25, 0.01);
    EXPECT_NEAR(window.Label1[96].font().pointSizeF(), 12, 0.01);  // window font
    EXPECT_NEAR(window.Label8[36].font().pointSizeF(), 12, 0.01);
    EXPECT_NEAR(window.Label1[2].font().pointSizeF(), 9, 0.01);
    EXPECT_TRUE(window.Label1[2].font().bold());
    EXPECT_EQ(window.Label1[2].font().family(), QString::fromLatin1(ui::UiTypeface));
}

}  // namespace
}  // namespace tinctor::mainwindow
