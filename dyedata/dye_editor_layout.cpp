// The layout of zqma1 (twips). Left: the materials and substrates rows, the dye list of 35
// rows with its page buttons. Middle: the 24 level rows from top 2040 every 360, and the 31
// wavelength values below them. Right: the buttons, the access code, the header fields in a
// row at top 1800 with the description at 2280, the curve graph with its axis captions, and
// the name search.
#include <string>

#include "dyedata/dye_editor.h"

#include "ui/layout_rows.h"

namespace tinctor::dyedata {

using namespace ui::layout_rows;

namespace {

constexpr int RowH = 360;
constexpr int ListTop = 1260, ListRowH = 330;
constexpr int LevelTop = 2040;
constexpr int GraphX = 11040, GraphY = 2880, GraphW = 9375, GraphH = 8055;

std::vector<ui::ControlSpec> build() {
    const ui::Colour light = rgb(224, 224, 224);
    std::vector<ui::ControlSpec> t;
    auto label = [&](const char* array, int i, std::string_view caption, int x, int y, int w, int h, ui::Colour back,
                     ui::Colour fore, int flags = 0) {
        t.push_back({L, array, i, caption, 0, x, y, w, h, back, fore, ui::ControlFont, {}, true, flags});
    };

    // Buttons: the window's own row at the top right; measure and reverse above the levels;
    // previous and next under the list; the search beside its box.
    struct Btn {
        int index;
        const char* caption;
        int x, y, w, h;
        bool enabled;
    };
    const Btn buttons[] = {
        {0, "end", 11040, 60, 940, 420, true},      {5, "確認", 11980, 60, 940, 420, true},
        {1, "save", 12920, 60, 940, 420, false},    {6, "清除", 13860, 60, 940, 420, true},
        {8, "~", 14800, 60, 700, 420, true},        {11, "修正", 15500, 60, 940, 420, true},
        {7, "del", 16440, 60, 700, 420, false},     {4, "KS", 17140, 60, 700, 420, true},
        {13, "搬移", 17840, 60, 940, 420, true},    {14, "KS48", 18780, 60, 940, 420, true},
        {2, "測色", 4560, 1200, 1320, 420, true},   {3, "8 ~ 1", 6000, 1200, 960, 420, false},
        {9, "-", 0, 13320, 600, 420, true},         {10, "+", 660, 13320, 600, 420, true},
        {12, "搜尋", 13440, 11760, 1080, 360, true},
    };
    for (const Btn& b : buttons)
        t.push_back({B, "Command1", b.index, b.caption, 0, b.x, b.y, b.w, b.h, grey, black, ui::ControlFont, {},
                     b.enabled});

    // Materials and substrates.
    label("Label4", 21, "材質", 0, 60, 1200, RowH, grey, black);
    label("Label4", 20, "底色測色", 0, 450, 1200, RowH, grey, black);
    for (int k = 0; k < Materials; ++k) {
        label("Label17", k, ui::numberCaption(k + 1), 1200 + k * 350, 60, 350, RowH, grey, black);
        label("Label16", k, ui::numberCaption(k + 1), 1200 + k * 350, 450, 350, RowH, grey, black);
    }
    label("Label4", 22, "save", 10400, 60, 600, RowH, grey, black);

    // The dye list.
    label("Label4", 26, "代碼", 600, 840, 2880, RowH, grey, black);
    label("Label4", 18, "%", 3480, 840, 480, RowH, grey, black);
    label("Label4", 19, "g/l", 3960, 840, 480, RowH, grey, black);
    for (int i = 0; i < ListRows; ++i) {
        const int y = ListTop + i * ListRowH;
        label("Label8", i, "", 0, y, 600, ListRowH, black, white);
        label("Label9", i, "", 600, y, 2880, ListRowH, black, white, ui::AlignLeft);
        label("Label10", i, "", 3480, y, 480, ListRowH, black, white);
        label("Label15", i, "%", 3960, y, 480, ListRowH, black, white);
    }
    for (int p = 0; p < ListPages; ++p) label("Label7", p, ui::numberCaption(p + 1), p * 370, 12900, 370, RowH, black, white);

    // The level table and its headers.
    label("Label4", 2, "DEL", 7080, 1230, 720, RowH, grey, black);
    label("Label4", 0, "配方", 5040, 1680, 1200, RowH, grey, black);
    label("Label4", 1, "力度", 6960, 1680, 720, RowH, grey, black);
    label("Label4", 16, "1", 7680, 1680, 300, RowH, grey, black);
    label("Label4", 17, "2", 7980, 1680, 300, RowH, grey, black);
    label("Label4", 8, "1-31", 8280, 1680, 360, RowH, grey, black);
    for (int k = 0; k < Levels; ++k) {
        const int y = LevelTop + k * RowH;
        label("Label1", k, ui::numberCaption(k + 1), 4560, y, 480, RowH, black, white);
        t.push_back({T, "Text1", k, "", 0, 5040, y, 1200, RowH});
        label("Label2", k, "", 6240, y, 720, RowH, light, black);
        label("Label3", k, "", 6960, y, 1320, RowH, black, white);
        label("Label12", k, "", 8280, y, 360, RowH, light, black);
        label("Label13", k, "", 8640, y, 1080, RowH, light, black);
        label("Label14", k, "", 9720, y, 840, RowH, light, black);
    }
    // Wavelengths and their values: four columns of eight under the level rows.
    for (int i = 0; i <= 30; ++i) {
        const int x = 4560 + (i / 8) * 1560, y = 10800 + (i % 8) * RowH;
        label("Label5", i, "400", x, y, 600, RowH, black, qbColour(11));
        label("Label6", i, "", x + 600, y, 900, RowH, black, qbColour(14));
    }

    // The access code, the read-outs and the header fields.
    label("Label4", 13, "", 12960, 840, 600, RowH, qbColour(8), white);
    t.push_back({T, "Text1", 29, "", 0, 13680, 840, 1800, RowH});
    label("Label4", 10, "", 15600, 840, 720, RowH, light, black);
    label("Label4", 11, "", 16320, 840, 420, RowH, light, black);
    label("Label4", 12, "", 16740, 840, 420, RowH, light, black);
    label("Label4", 9, "", 17280, 840, 480, RowH, light, black);
    label("Label4", 23, "", 17760, 840, 480, RowH, light, black);
    label("Label4", 24, "", 18360, 840, 600, RowH, light, black);
    label("Label4", 25, "", 19080, 840, 600, RowH, light, black);
    label("Label4", 27, "", 19680, 840, 600, RowH, light, black);
    label("Label4", 3, "代碼", 11040, 1440, 3000, RowH, grey, black);
    label("Label4", 4, "單價", 14100, 1440, 1200, RowH, grey, black);
    label("Label4", 5, "類別", 15360, 1440, 2460, RowH, grey, black);
    label("Label4", 6, "<2> (30)", 17880, 1440, 2460, RowH, grey, black);
    t.push_back({T, "Text1", 24, "", 0, 11040, 1800, 3000, RowH});
    t.push_back({T, "Text1", 25, "", 0, 14100, 1800, 1200, RowH});
    t.push_back({T, "Text1", 26, "", 0, 15360, 1800, 2460, RowH});
    t.push_back({T, "Text1", 27, "", 0, 17880, 1800, 2460, RowH});
    label("Label4", 7, "名稱", 11040, 2280, 900, RowH, grey, black);
    t.push_back({T, "Text1", 28, "", 0, 12000, 2280, 8340, RowH});

    // Axis captions every 20 nm, centred under their grid lines.
    for (int j = 0; j <= 15; ++j)
        label("Label19", j, ui::numberCaption(400 + 20 * j), GraphX + j * GraphW / 15 - 300, GraphY + GraphH + 45, 600, 300,
              none, none, ui::NoBorder);

    // The name search and its hits.
    t.push_back({T, "Text1", 30, "", 0, 10920, 11760, 2400, RowH});
    for (int k = 0; k < 12; ++k)
        label("Label18", k, "", 10920 + (k % 6) * 1280, 12240 + (k / 6) * RowH, 1220, RowH, black, qbColour(14));
    return t;
}

}  // namespace

const std::vector<ui::ControlSpec>& dyeEditorLayout() {
    static const std::vector<ui::ControlSpec> table = build();
    return table;
}

const std::vector<ui::CaptionEntry>& dyeEditorCaptions() {
    static const std::vector<ui::CaptionEntry> table = {
        {ui::WindowTitle, 0, 45},  // the name on the main window's button that opens it
        {"Command1", 0, 80},  {"Command1", 5, 2079}, {"Command1", 11, 2062}, {"Command1", 2, 1395},
        {"Command1", 6, 30},  {"Label4", 0, 23},      {"Label4", 1, 1211},    {"Label4", 3, 18},
        {"Label4", 26, 18},   {"Label4", 5, 2048},    {"Label4", 21, 877},    {"Label4", 20, 1397},
        {"Command1", 12, 146}, {"Label4", 4, 2886},   {"Label4", 7, 25},      {"Command1", 13, 1042},
        {"Command1", 1, 3369}, {"Label4", 22, 3369},  {"Label4", 2, 3373},   {"Command1", 7, 3373},
    };
    return table;
}

}  // namespace tinctor::dyedata
