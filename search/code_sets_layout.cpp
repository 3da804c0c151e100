// The layout of COD999 (twips). The top row: the material row, "end", "save", the clear mode
// and the swatch switch. Below on the left: the dye-table label and the nine boxes with their
// slot numbers, and the 50 page tabs (10 by 5). The 25 blocks stand in four rows of 4, 7, 7
// and 7, each a header over nine slot lines (slot number, dye name on its swatch, material).
#include "search/code_sets.h"

#include "ui/layout_rows.h"

namespace tinctor::search {

using namespace ui::layout_rows;

namespace {

constexpr int BarH = 330;
constexpr int BlockPitch = 2100, BlockRowPitch = 2490, HeaderH = 270, LineH = 240;
constexpr int NumberW = 240, NameW = 1540, MaterialW = 260;
constexpr int BlocksTop = 3600;

// Left and top of block b (1..25): four blocks in the top row stand right of the boxes.
void blockCorner(int b, int& x, int& y) {
    int row = 0, column = 0;
    if (b <= 4) {
        column = 3 + (b - 1);
    } else {
        row = 1 + (b - 5) / 7;
        column = (b - 5) % 7;
    }
    x = 60 + column * BlockPitch;
    y = BlocksTop + (row - 1) * BlockRowPitch;
}

std::vector<ui::ControlSpec> build() {
    std::vector<ui::ControlSpec> t;
    auto label = [&](const char* array, int i, std::string_view caption, int x, int y, int w, int h, ui::Colour back,
                     ui::Colour fore, float font = ui::ControlFont, int flags = 0) {
        t.push_back({L, array, i, caption, 0, x, y, w, h, back, fore, font, {}, true, flags});
    };

    const int y1 = 60;
    label("Label6", 1, "材質", 60, y1, 700, BarH, grey, black);
    for (int k = 0; k < 26; ++k) label("Label7", k, ui::numberCaption(k + 1), 780 + k * 330, y1, 330, BarH, grey, black);
    t.push_back({B, "Command1", 0, "end", 0, 9480, y1, 900, BarH, grey, black});
    t.push_back({B, "Command1", 1, "save", 0, 10440, y1, 900, BarH, grey, black});
    label("Label6", 0, "清除", 11460, y1, 800, BarH, grey, black);
    label("Label1", 25, "COLOR", 12320, y1, 900, BarH, grey, black);

    label("Label5", 9, "代碼", 60, 480, 1000, 300, grey, black);
    for (int k = 0; k < 9; ++k) {
        const int y = 840 + k * 300;
        label("Label5", k, ui::numberCaption(k + 1), 60, y, 300, 285, grey, black);
        t.push_back({T, "Text1", k, "", 0, 380, y, 2500, 285});
    }
    for (int i = 0; i < CodeSetPages; ++i)
        label("Label4", i, ui::numberCaption(i + 1), 3000 + (i % 10) * 320, 840 + (i / 10) * 300, 320, 300, black, white);

    for (int b = 1; b <= CodeSetBlocks; ++b) {
        int x = 0, y = 0;
        blockCorner(b, x, y);
        label("Label1", b - 1, ui::numberCaption(b), x, y, NumberW + NameW + MaterialW, HeaderH, grey, black);
        for (int k = 1; k <= 9; ++k) {
            const int c = 9 * (b - 1) + (k - 1), ly = y + HeaderH + (k - 1) * LineH;
            label("Label2", c, "-", x, ly, NumberW, LineH, grey, black, 7);
            label("Label3", c, "", x + NumberW, ly, NameW, LineH, ui::rgb(80, 80, 80), black, 8, ui::AlignLeft);
            label("Label8", c, "-", x + NumberW + NameW, ly, MaterialW, LineH, grey, black, 7);
        }
    }
    return t;
}

}  // namespace

const std::vector<ui::ControlSpec>& codeSetLayout() {
    static const std::vector<ui::ControlSpec> table = build();
    return table;
}

const std::vector<ui::CaptionEntry>& codeSetCaptions() {
    static const std::vector<ui::CaptionEntry> table = {
        {ui::WindowTitle, 0, 1451}, {"Label5", 9, 18},      {"Label6", 0, 30},
        {"Label6", 1, 877},         {"Command1", 0, 3370}, {"Command1", 1, 3369},
    };
    return table;
}

int codeSetWidth() { return 60 + 7 * BlockPitch + 60; }
int codeSetHeight() { return BlocksTop + 2 * BlockRowPitch + HeaderH + 9 * LineH + 60; }

}  // namespace tinctor::search
