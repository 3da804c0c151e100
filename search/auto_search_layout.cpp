// The layout of TO25 (twips). The top row: the thirteen buttons and the pick count. Below: the
// fewest and most dyes per combination, the search limit and the toggles; the counts of the
// searches, the matching-run choice and the short ranking pages; the AUTO result pages; the
// code-set table pages; then the 25 candidate pictures, five columns of five.
#include "search/auto_search.h"

#include "ui/layout_rows.h"

namespace tinctor::search {

using namespace ui::layout_rows;

namespace {

// The label rows start 360 apart and are 300 high. The last one, at 1560, ends at 1860, so
// PicturesTop leaves 120 free above the pictures.
constexpr int PictureW = 3855, PictureH = 2295, PicturesTop = 1980;
// Five pictures and a 60 margin on each side: 60 + 5 * 3855 + 60 = 19395. The pictures touch each
// other, with no gap between columns.
constexpr int Width = 60 + 5 * PictureW + 60;
constexpr int Height = PicturesTop + 5 * PictureH + 60;

std::vector<ui::ControlSpec> build() {
    const ui::Colour black = qbColour(0), grey = qbColour(7), white = qbColour(15);
    std::vector<ui::ControlSpec> t;
    // Every label made here is 300 high, so callers give only position and width.
    auto label = [&](const char* array, int i, std::string_view caption, int x, int y, int w, ui::Colour back,
                     ui::Colour fore, int text = 0) {
        t.push_back({L, array, i, caption, text, x, y, w, 300, back, fore});
    };

    // The position in this list is the button's Command1 index, which the caption table and
    // closeControl() also use. Inserting a button in the middle would shift the later indices.
    static constexpr const char* buttons[] = {"END", "+",   "-",     "0",    "單色選擇", "STOP", "組合",
                                              "代碼", "AUTO", "VRL 3", "Ok 1", "Ok 8",     "cls"};
    // x runs along the top row: each button moves it by its own width plus a 60 gap, so widening
    // one pushes the rest right.
    int x = 60;
    for (int k = 0; k < 13; ++k) {
        const int w = (k == 4 || k == 7) ? 1300 : (k >= 1 && k <= 3) ? 600 : 1000;
        ui::Colour back = k == 0 ? ui::rgb(255, 0, 255) : grey;
        t.push_back({B, "Command1", k, buttons[k], 0, x, 60, w, 360, back, black, ui::ControlFont, {}, k != 9});
        x += w + 60;
    }
    // x is now 13240, just past the last button's gap, so these three labels start at 13300, 13860
    // and 14320 and move with the buttons.
    label("Label1", 14, "0", x + 60, 90, 500, black, qbColour(14));
    label("Label1", 11, "0", x + 620, 90, 400, grey, black);
    label("Label1", 17, "<", x + 1080, 90, 300, grey, black);

    label("Label1", 0, "最低支", 60, 480, 1000, grey, black);
    // Index k shows k + 1, so index 0 stands for one dye. The nine cells end at 4050, clear of the
    // next heading at 4170.
    for (int k = 0; k < 9; ++k) label("Label6", k, ui::numberCaption(k + 1), 1080 + k * 330, 480, 330, grey, black);
    label("Label1", 1, "最高支", 4170, 480, 1000, grey, black);
    for (int k = 0; k < 9; ++k) label("Label2", k, ui::numberCaption(k + 1), 5190 + k * 330, 480, 330, grey, black);
    // The steps are uneven, so a limit can't be computed from its index: index 5 is 0.6 but index
    // 6 is 0.8.
    static constexpr const char* limits[] = {"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.8", "1", "2", "5", "10", "99"};
    for (int k = 0; k < 12; ++k) label("Label4", k, limits[k], 8340 + k * 420, 480, 420, grey, black);
    label("Label1", 12, "SAVE", 13500, 480, 700, black, white);
    label("Label1", 8, "快速", 14280, 480, 900, grey, black);
    label("Label1", 13, "小 > 大", 15260, 480, 1200, grey, black);

    label("Label1", 2, "", 60, 840, 700, black, qbColour(14));
    label("Label1", 3, "", 780, 840, 900, black, qbColour(14));
    label("Label1", 4, "", 1760, 840, 900, black, qbColour(10));
    label("Label1", 5, "", 2740, 840, 900, black, qbColour(10));
    label("Label1", 9, "", 3720, 840, 700, black, qbColour(10));
    label("Label1", 10, "", 4500, 840, 900, black, qbColour(11));
    label("Label1", 6, "", 5500, 840, 700, black, white);
    label("Label1", 7, "", 6280, 840, 700, black, white);
    static constexpr const char* names[] = {"10", "11", "12", "13", "14", "16", "20", "24"};
    for (int k = 0; k < 8; ++k) label("Label8", k, names[k], 7200 + k * 420, 840, 420, grey, black);
    for (int k = 0; k < ShortRankingPages; ++k)
        label("Label7", k, ui::numberCaption(k + 1), 10800 + k * 420, 840, 420, black, white);

    for (int k = 0; k < AutoResultPages; ++k)
        label("Label3", k, ui::numberCaption(k + 1), 60 + k * 420, 1200, 420, grey, black);
    // The captions start empty here. Fifty cells of 380 end at 19060, within the width of 19395;
    // cells of 420 would not fit.
    for (int k = 0; k < TablePages; ++k) label("Label5", k, "", 60 + k * 380, 1560, 380, grey, black);
    return t;
}

}  // namespace

const std::vector<ui::ControlSpec>& autoSearchLayout() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<ui::ControlSpec> table = build();
    return table;
}

const std::vector<ui::CaptionEntry>& autoSearchCaptions() {
    // Each row gives a control array, an index in it and a caption number. An index must match the
    // one build() gives that control.
    static const std::vector<ui::CaptionEntry> table = {
        {ui::WindowTitle, 0, 2589},  // the window's user-facing title
        {"Command1", 0, 80},  {"Label1", 12, 41},  {"Command1", 5, 607},
        {"Command1", 7, 18},  {"Label1", 8, 1072},   {"Label1", 0, 2594}, {"Label1", 1, 2595},
        {"Command1", 4, 2596}, {"Label1", 13, 2890}, {"Command1", 6, 2525},
    };
    return table;
}

int autoSearchWidth() { return Width; }
int autoSearchHeight() { return Height; }

QRect autoPicturePlace(int index) {
    // Index 7 gives column 1, row 2: x = 60 + 3855 = 3915, y = 1980 + 2 * 2295 = 6570. The index
    // isn't checked; 25 would land in a sixth column, beyond the window's width.
    return {60 + (index / 5) * PictureW, PicturesTop + (index % 5) * PictureH, PictureW, PictureH};
}

}  // namespace tinctor::search
