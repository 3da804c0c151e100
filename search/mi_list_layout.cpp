// The layout of MIVRL (twips). Three rows at the top: the buttons, the illuminant for all rows,
// the toggles and the cost table's heading and row numbers; the job header and the costs; the
// lines table. Below, the eight row blocks, rows 1-4 down the left column and 5-8 down the
// right, each with its row number and MI, the six illuminant cells over their differences, the
// nine dye and concentration cells and the K/S graph. The reflectance table runs across the
// bottom: wavelengths, the standard, and the eight predictions.
#include "search/mi_list.h"

#include "ui/layout_rows.h"

namespace tinctor::search {

using namespace ui::layout_rows;

namespace {

constexpr int Width = 19080, Height = 11955;
constexpr int BlocksTop = 1170, BlockStep = 2200, ColumnStep = 9525;
constexpr int PictureW = 3255, PictureH = 2175, PictureLeft = 6225;
constexpr int TableTop = 9990, TableRowH = 195, TableLeft = 45, TableColW = 612;
constexpr int RowH = 330;

int blockX(int row) { return 30 + ((row - 1) / 4) * ColumnStep; }
int blockY(int row) { return BlocksTop + ((row - 1) % 4) * BlockStep; }

std::vector<ui::ControlSpec> build() {
    const ui::Colour black = qbColour(0), grey = qbColour(7), white = qbColour(15), yellow = qbColour(14),
                     cyan = qbColour(11), dark = qbColour(8);
    std::vector<ui::ControlSpec> t;
    auto label = [&](const char* array, int i, std::string_view caption, int x, int y, int w, int h, ui::Colour back,
                     ui::Colour fore, float font = 8, int text = 0) {
        t.push_back({L, array, i, caption, text, x, y, w, h, back, fore, font});
    };
    auto box = [&](int i, int x, int y, int w) {
        t.push_back({T, "Text1", i, "", 0, x, y, w, RowH, ui::rgb(255, 255, 255), black, 9});
    };

    // Top row: buttons, the illuminant for all rows, the toggles, the cost table's heading.
    static constexpr struct { int index; const char* caption; int text; } buttons[] = {
        {0, "Enb", 700}, {2, "確認", 343}, {3, "列印", 142}, {4, "清除", 30}};
    int x = 30;
    for (const auto& b : buttons) {
        ui::Colour back = b.index == 0 ? ui::rgb(255, 0, 255) : grey;
        t.push_back({B, "Command1", b.index, b.caption, b.text, x, 30, 800, RowH, back, black, 8});
        x += 840;
    }
    static constexpr const char* lights[] = {"D65", "A", "TL84", "CWF", "U3000", "C"};
    for (int k = 0; k < 6; ++k) label("Label11", k, lights[k], 3450 + k * 700, 30, 700, RowH, black, white);
    label("Label6", 37, "COPY", 7750, 30, 700, RowH, grey, black);
    label("Label6", 36, "DEL", 8490, 30, 600, RowH, grey, black);
    label("Label6", 33, "全選", 9130, 30, 1100, RowH, grey, black, 8, 57);
    label("Label6", 34, "", 10270, 30, 500, RowH, black, yellow);
    label("Label6", 22, "", 10810, 30, 800, RowH, black, cyan);
    label("Label6", 24, "成本", 11660, 30, 740, RowH, grey, black, 8, 1446);
    for (int k = 0; k < MiRows; ++k) {
        label("Label6", 25 + k, ui::numberCaption(k + 1), 12440 + k * 820, 30, 820, RowH, grey, black);
        label("Label13", k, "", 12440 + k * 820, 400, 820, RowH, black, white);
    }

    // The job header, and beside it what the last "確認" or "列印" did not file anew.
    label("Label6", 8, "色序", 30, 400, 1100, RowH, grey, black, 8, 1513);
    box(0, 1170, 400, 1500);
    label("Label6", 9, "品名", 2710, 400, 900, RowH, grey, black, 8, 1345);
    box(1, 3650, 400, 1500);
    label("Label6", 10, "材質", 5190, 400, 900, RowH, grey, black, 8, 8);
    box(2, 6130, 400, 1500);
    label("Label6", 11, "<2>", 7670, 400, 500, RowH, grey, black);
    box(3, 8210, 400, 1500);
    label("Label6", 38, "", 9750, 400, 2650, RowH, dark, yellow, 7.5f);

    // The lines table.
    label("Label6", 21, "-1...", 30, 770, 600, RowH, grey, black);
    label("Label6", 12, "色序", 670, 770, 1100, RowH, grey, black, 8, 1513);
    label("Label6", 23, "Del", 1810, 770, 500, RowH, grey, black);
    for (int j = 1; j <= MiRows; ++j) {
        const int base = 2400 + (j - 1) * 2080;
        label("Label6", 12 + j, ui::numberCaption(j), base, 770, 300, RowH, grey, black);
        box(3 + j, base + 330, 770, 1350);
        label("Label10", j - 1, "", base + 1710, 770, 330, RowH, black, white);
    }

    // The row blocks.
    for (int r = 1; r <= MiRows; ++r) {
        const int x0 = blockX(r), y0 = blockY(r);
        label("Label3", r - 1, ui::numberCaption(r), x0, y0, 860, RowH, grey, black, 9);
        label("Label6", r - 1, "MI", x0, y0 + 360, 860, 300, grey, black);
        label("Label12", r - 1, "", x0, y0 + 660, 860, RowH, black, yellow, 9);
        for (int k = 0; k < 6; ++k) {
            const int i = 6 * (r - 1) + k;
            label("Label4", i, lights[k], x0 + 900 + k * 880, y0, 860, 300, black, white);
            label("Label5", i, "", x0 + 900 + k * 880, y0 + 300, 860, 300, black, yellow);
        }
        for (int d = 1; d <= 9; ++d) {
            const int i = 9 * (r - 1) + d - 1;
            const int cx = x0 + 900 + ((d - 1) / 3) * 1760, cy = y0 + 630 + ((d - 1) % 3) * 510;
            label("Label1", i, "", cx, cy, 1740, 255, dark, black, 7.5f);
            label("Label2", i, "", cx, cy + 255, 1740, 255, black, white, 7.5f);
        }
    }

    // The reflectance table.
    for (int p = 1; p <= 31; ++p) {
        const int cx = TableLeft + (p - 1) * TableColW;
        label("Label7", p - 1, ui::numberCaption(400 + 10 * (p - 1)), cx, TableTop, TableColW, TableRowH, grey, black, 7);
        label("Label8", p - 1, "", cx, TableTop + TableRowH, TableColW, TableRowH, black, cyan, 7);
        for (int r = 1; r <= MiRows; ++r)
            label("Label9", 31 * (r - 1) + p - 1, "", cx, TableTop + (r + 1) * TableRowH, TableColW, TableRowH, black,
                  white, 7);
    }
    return t;
}

}  // namespace

const std::vector<ui::ControlSpec>& miListLayout() {
    static const std::vector<ui::ControlSpec> table = build();
    return table;
}

// The caption loader pvbvb: the texts of the buttons and of the labels that carry words.
const std::vector<ui::CaptionEntry>& miListCaptions() {
    static const std::vector<ui::CaptionEntry> table = {
        {ui::WindowTitle, 0, 3358},  // the window's user-facing title
        {"Command1", 0, 700}, {"Command1", 4, 30},  {"Command1", 3, 142}, {"Command1", 2, 343},
        {"Label6", 24, 1446}, {"Label6", 33, 57},   {"Label6", 8, 1513},  {"Label6", 12, 1513},
        {"Label6", 9, 1345},  {"Label6", 10, 8},   {"Label6", 37, 3372}, {"Label6", 36, 3373},
    };
    return table;
}

int miListWidth() { return Width; }
int miListHeight() { return Height; }

QRect miListPicturePlace(int index) {
    const int r = index + 1;
    return {blockX(r) + PictureLeft, blockY(r), PictureW, PictureH};
}

}  // namespace tinctor::search
