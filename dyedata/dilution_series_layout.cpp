// The layout of print48 (client 17 520 x 11 160 twips). Left: patches 1-36 and 37-72 in two
// blocks of rows (number, concentration, measured, working, "+", "-", ratio, K/S; patches
// 49-72 have no figures). Below them patches 1-48 again in six columns of eight (number,
// back-calculated level, nominal level) and, at their right, the four ratio averages. Right:
// the 31 points (number, wavelength, last reflectance), the 81 record buttons five to a row,
// the adjustment steps, the boxes and the buttons.
#include "dyedata/dilution_series.h"

#include <string>

#include "ui/layout_rows.h"
#include "ui/palette.h"

namespace tinctor::dyedata {

using namespace ui::layout_rows;

namespace {

constexpr ui::Colour black = rgb(0, 0, 0), white = rgb(255, 255, 255), grey = rgb(192, 192, 192),
                     cyan = rgb(0, 255, 255), yellow = rgb(255, 255, 0), green = rgb(0, 255, 0);
constexpr ui::Colour boxBack = rgb(0, 0, 64), boxFore = rgb(224, 224, 224);
constexpr float F7 = 7, F8 = 8;

// Positions and sizes are in twips and depend on each other: 36 rows of 240 from y = 240 end at
// 8880, just above LowerY.
constexpr int RowH = 240, FirstRowY = 240;
// One block's columns add up to 4600, so the first ends at 4720 and the second at 9400, short of
// PointX.
constexpr int BlockX[2] = {120, 4800};
constexpr int LowerY = 9000, LowerColumnW = 1480;
constexpr int PointX = 9600, RecordX = 11160, BoxX = 13560, ButtonX = 16200;

std::string_view number(int n) { return ui::numberCaption(n); }

// Patch i + 1 goes to block i / 36 and row i % 36, so patch 37 (i = 36) opens the second block at
// the top.
void patchRows(std::vector<ui::ControlSpec>& t) {
    for (int i = 0; i < SeriesPatches; ++i) {
        int x = BlockX[i / 36];
        const int y = FirstRowY + (i % 36) * RowH;
        // Each call moves x past its own cell, so the order of the calls is the order of the
        // columns.
        auto cell = [&](const char* array, int index, int width, ui::Colour back, ui::Colour fore) {
            t.push_back({L, array, index, "", 0, x, y, width, RowH, back, fore, F7});
            x += width;
        };
        cell("Label1", i, 360, black, white);
        cell("Label2", i, 900, black, yellow);
        cell("Label3", i, 600, black, cyan);
        cell("Label4", i, 600, black, green);
        if (i >= FiguredPatches) continue;
        // Command1_Click turns these indexes back into patches: 3-50 less 2 for "+", 51-98 less 50
        // for "-". For patch 48, i = 47 gives 50 and 98.
        t.push_back({B, "Command1", 3 + i, "+", 0, x, y, 270, RowH, grey, black, F7});
        t.push_back({B, "Command1", 51 + i, "-", 0, x + 270, y, 270, RowH, grey, black, F7});
        x += 540;
        // Patch 1 has no patch before it and so no ratio label; x still advances, which keeps its
        // K/S in line with the other rows.
        if (i >= 1) t.push_back({L, "Label10", i, "", 0, x, y, 700, RowH, black, cyan, F7});
        x += 700;
        cell("Label12", i, 900, black, yellow);
    }
}

// The columns fill downwards, eight patches each: patch 9 (i = 8) lands at x = 1600 in the top
// row. LowerColumnW is the sum of the three widths 360, 700 and 420.
void lowerArea(std::vector<ui::ControlSpec>& t) {
    for (int i = 0; i < FiguredPatches; ++i) {
        const int x = 120 + (i / 8) * LowerColumnW;
        const int y = LowerY + (i % 8) * RowH;
        t.push_back({L, "Label13", i, "", 0, x, y, 360, RowH, black, white, F7});
        t.push_back({L, "Label14", i, "", 0, x + 360, y, 700, RowH, black, cyan, F7});
        t.push_back({L, "Label15", i, "", 0, x + 1060, y, 420, RowH, black, grey, F7});
    }
    // The ratio averages: range boxes, "TO" between them, the average.
    const char* ranges[8] = {"2", "12", "13", "24", "25", "36", "37", "48"};
    // Label6 indexes are not in sequence: 8 is the fourth "TO", so the fourth average is 9. CC48CC
    // and pkspks write to 5, 6, 7 and 9 by number.
    const int to[4] = {2, 3, 4, 8}, average[4] = {5, 6, 7, 9};
    for (int r = 0; r < 4; ++r) {
        const int y = LowerY + r * 300;
        // Pair r takes boxes 5 + 2r and 6 + 2r; r = 1 gives boxes 7 and 8 showing 13 and 24.
        // CC48CC has the same limits fixed in its code and does not read the boxes.
        t.push_back({T, "Text1", 5 + 2 * r, ranges[2 * r], 0, 9240, y, 480, 300, boxBack, boxFore, F8});
        t.push_back({L, "Label6", to[r], "TO", 0, 9720, y, 420, 300, black, grey, F8});
        t.push_back({T, "Text1", 6 + 2 * r, ranges[2 * r + 1], 0, 10140, y, 480, 300, boxBack, boxFore, F8});
        t.push_back({L, "Label6", average[r], "", 0, 10740, y, 960, 300, black, yellow, F8});
    }
    t.push_back({B, "Command1", 103, "~", 0, 11820, LowerY, 540, 420, grey, black});
}

void rightSide(std::vector<ui::ControlSpec>& t) {
    for (int k = 0; k <= 30; ++k) {
        const int y = FirstRowY + k * 255;
        t.push_back({L, "Label9", k, number(k + 1), 0, PointX, y, 330, 255, black, grey, F7});
        t.push_back({L, "Label7", k, number(400 + 10 * k), 0, PointX + 330, y, 480, 255, grey, black, F7});
        t.push_back({L, "Label8", k, "", 0, PointX + 810, y, 600, 255, black, cyan, F7});
    }
    // Record 81 (k = 80) stands alone in the seventeenth row, which ends at 4575, above the
    // adjustment steps at 4800.
    for (int k = 0; k < 81; ++k)
        t.push_back({L, "Label5", k, number(k + 1), 0, RecordX + (k % 5) * 420, FirstRowY + (k / 5) * 255, 420, 255,
                     black, white, F7});
    // These captions are working data: Label11_Click reads the clicked one as the number for
    // AdjustmentStep, so each must stay a plain number.
    const char* steps[6] = {"0.01", "0.02", "0.05", "0.1", "0.5", "1"};
    for (int k = 0; k < 6; ++k)
        t.push_back({L, "Label11", k, steps[k], 0, RecordX + (k % 3) * 700, 4800 + (k / 3) * 300, 700, 300, grey, black,
                     F8});

    t.push_back({L, "Label6", 0, "name", 0, BoxX, FirstRowY, 840, 330, black, grey, F8});
    t.push_back({T, "Text1", 2, "", 0, BoxX + 840, FirstRowY, 1560, 330, boxBack, boxFore, F8});
    t.push_back({L, "Label6", 1, "1-31", 0, BoxX, 660, 840, 330, black, grey, F8});
    t.push_back({T, "Text1", PointBox, "", 0, BoxX + 840, 660, 720, 330, boxBack, boxFore, F8});
    t.push_back({T, "Text1", 0, "3.5", 0, BoxX, 1080, 1200, 330, boxBack, boxFore, F8});
    t.push_back({T, "Text1", 1, "0.85", 0, BoxX + 1200, 1080, 1200, 330, boxBack, boxFore, F8});
    t.push_back({T, "Text1", CodeBox, "", 0, BoxX, 1500, 2400, 330, rgb(255, 255, 255), black, F8});

    struct Button {
        int index;
        const char* caption;
        ui::Colour back;
        bool enabled;
    };
    // The order here sets only the place in the column; the index chooses the action in
    // Command1_Click. "save" starts disabled until the code box is left holding the access code,
    // and a successful save disables it again.
    const Button buttons[] = {{0, "end", rgb(255, 0, 255), true}, {1, "~", grey, true},   {2, "測色", grey, true},
                              {99, "save", grey, false},          {100, "ks", grey, true}, {101, "cls", grey, true},
                              {102, "~", grey, true}};
    int y = FirstRowY;
    for (const Button& b : buttons) {
        t.push_back({B, "Command1", b.index, b.caption, 0, ButtonX, y, 1200, 420, b.back, black, ui::ControlFont, {},
                     b.enabled});
        y += 480;
    }
}

std::vector<ui::ControlSpec> build() {
    std::vector<ui::ControlSpec> t;
    patchRows(t);
    lowerArea(t);
    rightSide(t);
    return t;
}

}  // namespace

// Built on the first call and kept, so the returned reference stays good for later windows.
const std::vector<ui::ControlSpec>& dilutionSeriesLayout() {
    static const std::vector<ui::ControlSpec> table = build();
    return table;
}

// pvbvb passes this table to the caption loader at the first activation after each load. The four
// "TO" labels share one caption number.
const std::vector<ui::CaptionEntry>& dilutionSeriesCaptions() {
    static const std::vector<ui::CaptionEntry> table = {
        {ui::WindowTitle, 0, 3355}, {"Command1", 2, 1395}, {"Command1", 0, 3370}, {"Command1", 99, 3369},
        {"Label6", 2, 3371},         {"Label6", 3, 3371},   {"Label6", 4, 3371},   {"Label6", 8, 3371},
    };
    return table;
}

}  // namespace tinctor::dyedata
