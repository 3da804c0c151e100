// The layout of k1199 (twips). The top row: the closing END, the count button, the count and,
// at the right, the END that ends the program. Below: the fewest and most dyes per
// combination and the grid of dye slots (six by four), the 100 list pages (25 by 4), and the
// list of seven columns of 45 entries, each a record number left of its combination.
#include "search/combination_counter.h"

#include "ui/layout_rows.h"

namespace tinctor::search {

using namespace ui::layout_rows;

namespace {

constexpr int NumberW = 480, ComboW = 1500, ColumnW = NumberW + ComboW, EntryH = 210;
constexpr int PagesTop = 1860, ListTop = PagesTop + 4 * 270 + 90;
constexpr int Width = 60 + 7 * ColumnW + 60;

std::vector<ui::ControlSpec> build() {
    const ui::Colour black = qbColour(0), grey = qbColour(7);
    std::vector<ui::ControlSpec> t;
    auto label = [&](const char* array, int i, std::string_view caption, int x, int y, int w, int h, ui::Colour back,
                     ui::Colour fore, float font = ui::ControlFont, int flags = 0) {
        t.push_back({L, array, i, caption, 0, x, y, w, h, back, fore, font, {}, true, flags});
    };
    t.push_back({B, "Command1", 0, "END", 0, 60, 60, 900, 360, ui::rgb(255, 0, 255), black});
    t.push_back({B, "Command1", 2, "計算", 0, 1080, 60, 1200, 360, grey, black});
    label("Label7", 3, "組合", 2400, 90, 900, 300, grey, black);
    label("Label1", CounterCountLabel, "", 3320, 90, 1200, 300, black, qbColour(14));
    t.push_back({B, "Command1", 1, "END", 0, Width - 960, 60, 900, 360, ui::rgb(192, 192, 0), black});

    label("Label7", 0, "最少", 60, 540, 900, 300, grey, black);
    for (int k = 0; k < 9; ++k) label("Label2", k, ui::numberCaption(k + 1), 980 + k * 360, 540, 360, 300, grey, black);
    label("Label7", 1, "最多", 60, 900, 900, 300, grey, black);
    for (int k = 0; k < 9; ++k) label("Label3", k, ui::numberCaption(k + 1), 980 + k * 360, 900, 360, 300, grey, black);
    label("Label7", 2, "染料數", 4500, 540, 1000, 300, grey, black);
    for (int k = 0; k < 24; ++k)
        label("Label4", k, ui::numberCaption(k + 1), 5520 + (k % 6) * 400, 540 + (k / 6) * 300, 400, 300, grey, black);

    for (int i = 0; i < CounterPages; ++i)
        label("Label6", i, ui::numberCaption(i + 1), 60 + (i / 4) * 540, PagesTop + (i % 4) * 270, 540, 270, grey, black, 8);

    for (int e = 0; e < CounterEntries; ++e) {
        const int x = 60 + (e / CounterRows) * ColumnW, y = ListTop + (e % CounterRows) * EntryH;
        label("Label5", e, "", x, y, NumberW, EntryH, ui::rgb(128, 128, 128), qbColour(15), 7, ui::NoBorder);
        label("Label1", e, "", x + NumberW, y, ComboW, EntryH, grey, black, 7, ui::AlignLeft);
    }
    return t;
}

}  // namespace

const std::vector<ui::ControlSpec>& counterLayout() {
    static const std::vector<ui::ControlSpec> table = build();
    return table;
}

const std::vector<ui::CaptionEntry>& counterCaptions() {
    static const std::vector<ui::CaptionEntry> table = {
        {ui::WindowTitle, 0, 2726},  // the window's user-facing title
        {"Command1", 0, 80},  {"Command1", 1, 80},
        {"Command1", 2, 2359}, {"Label7", 0, 2723}, {"Label7", 1, 2724}, {"Label7", 2, 2962}, {"Label7", 3, 2726},
    };
    return table;
}

int counterWidth() { return Width; }
int counterHeight() { return ListTop + CounterRows * EntryH + 60; }

}  // namespace tinctor::search
