// The layout of DAT420 (twips). At the top the two buttons and the material row; below them
// the pages, the switches, the range, the count and the weight sets; then the picked dye's
// detail; then three blocks of 46 rows side by side, each block: number, name on its swatch,
// hue wavelength, chroma and hue angle under their headings.
#include <string>

#include "dyedata/dye_selection.h"

#include "ui/layout_rows.h"

namespace tinctor::dyedata {

using namespace ui::layout_rows;

namespace {

constexpr int RowH = 255, BarH = 330;
constexpr int RowsTop = 1470, BlockRows = 46;
constexpr int NumW = 480, NameW = 1900, HueW = 480, ChromaW = 600, AngleW = 480;
constexpr int BlockW = NumW + NameW + HueW + ChromaW + AngleW;

std::vector<ui::ControlSpec> build() {
    std::vector<ui::ControlSpec> t;
    auto label = [&](const char* array, int i, std::string_view caption, int x, int y, int w, int h, ui::Colour back,
                     ui::Colour fore, float font = ui::ControlFont, int flags = 0) {
        t.push_back({L, array, i, caption, 0, x, y, w, h, back, fore, font, {}, true, flags});
    };
    t.push_back({B, "Command1", 0, "END", 0, 60, 60, 900, BarH, grey, black});
    t.push_back({B, "Command1", 1, "確認", 0, 1000, 60, 900, BarH, grey, black});
    label("Label5", 17, "材質", 2000, 60, 800, BarH, grey, black);
    for (int k = 0; k < 26; ++k) label("Label4", k, ui::numberCaption(k + 1), 2840 + k * 350, 60, 350, BarH, grey, black);

    const int y2 = 450;
    for (int p = 0; p < SelectionPages; ++p) label("Label6", p, ui::numberCaption(p + 1), 60 + p * 380, y2, 380, BarH, grey, black);
    label("Label5", 2, "還原", 1640, y2, 1000, BarH, grey, black);
    label("Label5", 3, "全選", 2660, y2, 1000, BarH, grey, black);
    label("Label5", 6, "清除", 3680, y2, 900, BarH, grey, black);
    label("Label5", 7, "連續", 4600, y2, 900, BarH, grey, black);
    label("Label5", 8, "", 5520, y2, 480, BarH, grey, black);
    label("Label5", 9, "TO", 6000, y2, 360, BarH, grey, black, ui::ControlFont, ui::NoBorder);
    label("Label5", 10, "", 6360, y2, 480, BarH, grey, black);
    label("Label5", 5, "", 6900, y2, 600, BarH, black, qbColour(14));
    for (int k = 0; k < 9; ++k) label("Label5", 18 + k, ui::numberCaption(k + 1), 7560 + k * 480, y2, 480, BarH, grey, black);

    const int y3 = 840;
    label("Label5", 0, "", 60, y3, 3000, BarH, black, white, ui::ControlFont, ui::AlignLeft);
    label("Label5", 1, "", 3100, y3, 600, BarH, black, white);
    label("Label5", 4, "", 3740, y3, 600, BarH, black, white);

    const int yHead = 1200;
    for (int b = 0; b < 3; ++b) {
        const int x = 60 + b * (BlockW + 60) + NumW + NameW + HueW;
        label("Label5", 11 + 2 * b, "C", x, yHead, ChromaW, 270, grey, black);
        label("Label5", 12 + 2 * b, "H", x + ChromaW, yHead, AngleW, 270, grey, black);
    }
    for (int r = 0; r < SelectionRows; ++r) {
        const int b = r / BlockRows, y = RowsTop + (r % BlockRows) * RowH;
        int x = 60 + b * (BlockW + 60);
        label("Label1", r, "", x, y, NumW, RowH, grey, black, 8);
        x += NumW;
        label("Label2", r, "", x, y, NameW, RowH, black, white, 8, ui::AlignLeft);
        x += NameW;
        label("Label3", r, "", x, y, HueW, RowH, black, qbColour(7), 8);
        x += HueW;
        label("Label7", r, "", x, y, ChromaW, RowH, black, white, 8);
        x += ChromaW;
        label("Label8", r, "", x, y, AngleW, RowH, black, white, 8);
    }
    return t;
}

}  // namespace

const std::vector<ui::ControlSpec>& dyeSelectionLayout() {
    static const std::vector<ui::ControlSpec> table = build();
    return table;
}

const std::vector<ui::CaptionEntry>& dyeSelectionCaptions() {
    static const std::vector<ui::CaptionEntry> table = {
        {ui::WindowTitle, 0, 3357},  // the window's user-facing title
        {"Command1", 0, 80},
        {"Label5", 2, 1563}, {"Label5", 3, 57},    {"Label5", 6, 272},
        {"Label5", 7, 1745}, {"Command1", 1, 343}, {"Label5", 17, 877},
        {"Label5", 9, 3371},
    };
    return table;
}

// The window's client size: three blocks and the rows under the bars.
int dyeSelectionWidth() { return 60 + 3 * (BlockW + 60); }
int dyeSelectionHeight() { return RowsTop + BlockRows * RowH + 60; }

}  // namespace tinctor::dyedata
