// The layout of TO25B (twips). Row 1: materials and the buttons. Row 2: list pages, the
// toggles and the maintenance fields. Row 3: the combination limit, fewest and most dyes and
// the combination count. Row 4: stored pick sets and the matching-run names. Then the list of
// 4 columns by 28 rows, and the 24 slots on the right.
#include <string>

#include "search/dye_table.h"

#include "ui/layout_rows.h"

namespace tinctor::search {

using namespace ui::layout_rows;

namespace {

// Lengths in twips. NumberW + NameW is 2640, so ColumnW leaves 60 between list columns; four
// columns end at 60 + 4 * 2700 = 10860, just short of SlotX.
constexpr int BarH = 330, RowH = 300;
constexpr int ListTop = 1680, ColumnW = 2700, NumberW = 480, NameW = 2160;
constexpr int SlotX = 11000, SlotNumberW = 420, SlotNameW = 2400, SlotMaterialW = 420;

std::vector<ui::ControlSpec> build() {
    std::vector<ui::ControlSpec> t;
    // The index given here is what the handlers address (Label6[8], Label6[31]), not the order of
    // the calls: a label can be moved freely, but a new index must be changed in the handlers and
    // the caption table too.
    auto label = [&](const char* array, int i, std::string_view caption, int x, int y, int w, int h, ui::Colour back,
                     ui::Colour fore, float font = ui::ControlFont, int flags = 0) {
        t.push_back({L, array, i, caption, 0, x, y, w, h, back, fore, font, {}, true, flags});
    };

    const int y1 = 60;
    label("Label6", 7, "材質", 60, y1, 700, BarH, grey, black);
    for (int k = 0; k < 26; ++k) label("Label5", k, ui::numberCaption(k + 1), 780 + k * 330, y1, 330, BarH, grey, black);
    const char* buttons[] = {"END", "確認", "清除", "插入", "COPY", "調整", "代碼"};
    // Insert (3) and COPY (4) start disabled: insertionRowClick enables the first once a position
    // is set, chooseCopyTarget the second once a target material is chosen.
    for (int b = 0; b < 7; ++b)
        t.push_back({B, "Command1", b, buttons[b], 0, 9480 + b * 900, y1, 880, BarH, grey, black, ui::ControlFont, {},
                     b != 3 && b != 4});

    const int y2 = 450;
    label("Label6", 1, "翻頁", 60, y2, 700, BarH, grey, black);
    for (int p = 0; p < ListPageCount; ++p) label("Label11", p, ui::numberCaption(p + 1), 780 + p * 380, y2, 380, BarH, grey, black);
    label("Label6", 2, "<", 5360, y2, 300, BarH, grey, black, ui::ControlFont, ui::NoBorder);
    // White on black is the disarmed look of a toggle; the handlers paint colour 0 back when they
    // disarm it.
    label("Label6", 0, "清除", 5700, y2, 800, BarH, black, white);
    label("Label6", 6, "save", 6540, y2, 700, BarH, black, white);
    label("Label6", 9, "插入", 7280, y2, 800, BarH, black, white);
    // The insertion position is kept in this caption alone: insertionRowClick writes the record
    // number and intuudd reads it back. The two boxes after it show the reorder's progress.
    label("Label6", 10, "", 8100, y2, 500, BarH, grey, black);
    label("Label6", 11, "", 8620, y2, 500, BarH, grey, black);
    label("Label6", 12, "", 9140, y2, 500, BarH, grey, black);
    label("Label6", 13, "COPY", 9700, y2, 800, BarH, black, white);
    label("Label6", 14, "材質", 10520, y2, 900, BarH, grey, black);
    // Holds the copy target: "-" while a choice is awaited, then the material number that copyDyes
    // reads back.
    label("Label6", 15, "", 11440, y2, 420, BarH, grey, black);
    label("Label6", 17, "DEL", 11920, y2, 600, BarH, black, white);
    label("Label6", 18, "連續", 12560, y2, 800, BarH, black, white);
    // Start of the marked range, with its end in label 21. Both hold rows 1 to 112 of the page,
    // not records: on page 2, row 1 stands for record 113, which rowRecord reads from Label3.
    label("Label6", 19, "", 13380, y2, 480, BarH, grey, black);
    label("Label6", 20, "T0", 13880, y2, 360, BarH, grey, black, ui::ControlFont, ui::NoBorder);
    label("Label6", 21, "", 14260, y2, 480, BarH, grey, black);
    label("Label6", 16, "", 14780, y2, 500, BarH, grey, black);

    const int y3 = 840;
    const char* limits[] = {"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.8", "1", "2", "5", "10", "99"};
    // The loop bound is written out, so it must change together with the captions above.
    for (int k = 0; k < 12; ++k) label("Label7", k, limits[k], 60 + k * 420, y3, 420, BarH, grey, black);
    label("Label6", 3, "最少", 5180, y3, 800, BarH, grey, black);
    for (int k = 0; k < 9; ++k) label("Label8", k, ui::numberCaption(k + 1), 6000 + k * 330, y3, 330, BarH, grey, black);
    label("Label6", 4, "最多", 9050, y3, 800, BarH, grey, black);
    for (int k = 0; k < 9; ++k) label("Label9", k, ui::numberCaption(k + 1), 9870 + k * 330, y3, 330, BarH, grey, black);
    label("Label6", 5, "組合", 12920, y3, 900, BarH, grey, black);
    label("Label6", 8, "", 13840, y3, 1000, BarH, black, qbColour(14));

    const int y4 = 1230;
    for (int k = 0; k < 24; ++k) label("Label10", k, ui::numberCaption(k + 1), 60 + k * 400, y4, 400, BarH, black, white);
    const char* takes[] = {"24", "20", "16", "14", "13", "12", "11", "10", "9"};
    // These take indexes 22 to 30 of Label6; the note under the slots follows as 31.
    for (int k = 0; k < 9; ++k) label("Label6", 22 + k, takes[k], 9800 + k * 440, y4, 440, BarH, qbColour(3), white);

    for (int i = 0; i < ListRowsPerPage; ++i) {
        // Rows run down a column before the next one starts: i = 30 is column 1, row 2, at x =
        // 2760 and y = 2280.
        const int x = 60 + (i / ListColumnRows) * ColumnW, y = ListTop + (i % ListColumnRows) * RowH;
        label("Label3", i, "", x, y, NumberW, RowH, grey, black, 8);
        label("Label4", i, "", x + NumberW, y, NameW, RowH, grey, black, 8, ui::AlignLeft);
    }
    for (int k = 0; k < Slots; ++k) {
        const int y = ListTop + k * RowH;
        // Control index k belongs to slot k + 1, as the slot arrays count from 1.
        label("Label1", k, ui::numberCaption(k + 1), SlotX, y, SlotNumberW, RowH, grey, black, 8);
        label("Label2", k, "", SlotX + SlotNumberW, y, SlotNameW, RowH, grey, black, 8, ui::AlignLeft);
        label("Label12", k, "", SlotX + SlotNumberW + SlotNameW, y, SlotMaterialW, RowH, grey, black, 8);
    }
    // Under the slots: what the last copy or move left out, and why.
    const int noteY = ListTop + Slots * RowH + 60;
    // The note fills what the 24 slots leave beside the 28 list rows: from 8940 to the list's
    // bottom at 10080. With Slots near ListColumnRows its height would shrink to nothing or below.
    label("Label6", 31, "", SlotX, noteY, dyeTableWidth() - 60 - SlotX, ListTop + ListColumnRows * RowH - noteY, grey, black, 8,
          ui::AlignLeft | ui::NoBorder);
    return t;
}

}  // namespace

const std::vector<ui::ControlSpec>& dyeTableLayout() {
    static const std::vector<ui::ControlSpec> table = build();
    return table;
}

const std::vector<ui::CaptionEntry>& dyeTableCaptions() {
    // Each entry ties a control to a caption number. Controls that carry the same word share one,
    // such as 30 for the clear button and the clear toggle.
    static const std::vector<ui::CaptionEntry> table = {
        {ui::WindowTitle, 0, 2596},  // the window's user-facing title
        {"Command1", 0, 80},  {"Label6", 20, 3371},
        {"Label6", 3, 2723},  {"Label6", 4, 2724},  {"Command1", 1, 343}, {"Command1", 2, 30},
        {"Label6", 0, 30},    {"Label6", 1, 2725},  {"Label6", 5, 2726},  {"Label6", 7, 877},
        {"Label6", 14, 877},  {"Label6", 18, 1745}, {"Command1", 5, 2591}, {"Command1", 6, 18},
        {"Command1", 3, 2235}, {"Label6", 9, 2235},  {"Command1", 4, 3372}, {"Label6", 6, 3369},
        {"Label6", 13, 3372}, {"Label6", 17, 3373},
    };
    return table;
}

int dyeTableWidth() { return 15900; }
// Follows the list, the tallest part: 1680 + 28 * 300 + 60 = 10140.
int dyeTableHeight() { return ListTop + ListColumnRows * RowH + 60; }

}  // namespace tinctor::search
