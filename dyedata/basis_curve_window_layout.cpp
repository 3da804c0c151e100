// The layout of YRB31 (client 18 960 x 12 495 twips). Left: the four blocks of 3 x 31 boxes,
// with the first wavelength column between blocks 1 and 2 and the second between blocks 3
// and 4; above each block its selector and curve-set number, above its columns the sums and
// the Y / R / B headings. Right: the buttons, the 45 curve-set buttons, the quick values and
// sample pages, the table of ten stored samples, the plot. Bottom: the sample's 31 values.
#include "dyedata/basis_curve_window.h"

#include <memory>
#include <string>
#include <vector>

#include "ui/layout_rows.h"
#include "ui/palette.h"

namespace tinctor::dyedata {

using namespace ui::layout_rows;

namespace {

constexpr ui::Colour black = rgb(0, 0, 0), grey = rgb(192, 192, 192), cyan = rgb(0, 255, 255);
constexpr float F8 = 8, F7 = 7;

constexpr int BoxW = 600, BoxH = 330, FirstRowY = 1020;
constexpr int BlockX[5] = {0, 120, 2640, 4560, 7080};
constexpr int Wave1X = 1980, Wave2X = 6420;
constexpr int RightX = 9120;
constexpr int RowH = 300;

std::string_view number(int n) { return ui::numberCaption(n); }

// Band colours of the first wavelength column.
ui::Colour bandColour(int nm) {
    if (nm >= 420 && nm <= 440) return rgb(255, 255, 0);
    if (nm == 480) return rgb(255, 128, 0);
    if (nm >= 520 && nm <= 540) return rgb(192, 0, 192);
    if (nm == 580) return rgb(128, 0, 128);
    if (nm >= 620 && nm <= 640) return rgb(0, 255, 255);
    return grey;
}

std::vector<ui::ControlSpec> build() {
    std::vector<ui::ControlSpec> t;
    // The blocks: selector, curve-set number, column sums, headings and boxes.
    const ui::Colour heading[3] = {rgb(192, 192, 0), rgb(255, 128, 255), rgb(0, 192, 192)};
    const char* headingText[3] = {"Y", "R", "B"};
    for (int b = 1; b <= 4; ++b) {
        t.push_back({L, "Label2", 30 + b, number(b), 0, BlockX[b], 120, BoxW, RowH, grey, none});
        t.push_back({L, "Label2", 34 + b, number(b), 0, BlockX[b] + BoxW, 120, BoxW, RowH, black, cyan});
        for (int c = 0; c < 3; ++c) {
            const int k = (b - 1) * 3 + c + 1;
            const int x = BlockX[b] + c * BoxW;
            t.push_back({L, "Label2", 14 + k, "", 0, x, 420, BoxW, RowH, grey, none, F7});
            t.push_back({L, "Label2", k - 1, headingText[c], 0, x, 720, BoxW, RowH, heading[c], black});
            for (int i = 1; i <= 31; ++i)
                t.push_back({T, "Text1", blockBox(b, c, i), "", 0, x, FirstRowY + (i - 1) * BoxH, BoxW, BoxH,
                             rgb(0, 0, 64), rgb(224, 224, 224), F8});
        }
    }
    // Edit flags above the wavelength columns, and the wavelength captions.
    for (int f = 0; f < 4; ++f)
        t.push_back({L, "Label2", 27 + f, number(f + 1), 0, (f < 2 ? Wave1X : Wave2X) + (f % 2) * 300, 420, 300, RowH,
                     grey, none});
    for (int k = 0; k <= 30; ++k) {
        const int nm = 400 + 10 * k;
        const int y = FirstRowY + k * BoxH;
        // White text on the dark purple bands, where the window's text cannot be read.
        const bool darkBand = (nm >= 520 && nm <= 540) || nm == 580;
        t.push_back({L, "Label1", k, number(nm), 0, Wave1X, y, BoxW, BoxH, bandColour(nm), darkBand ? rgb(255, 255, 255) : none, F8});
        t.push_back({L, "Label1", 31 + k, number(nm), 0, Wave2X, y, BoxW, BoxH, grey, none, F8});
    }

    // Buttons and toggles along the top of the right side.
    t.push_back({B, "Command1", 0, "END", 0, RightX, 120, 900, 420, rgb(255, 0, 255), none});
    t.push_back({B, "Command1", 2, "---", 0, RightX + 1020, 120, 900, 420, grey, none});
    t.push_back({L, "Label2", 43, "", 0, RightX + 1920, 120, 480, 420, rgb(64, 64, 64), cyan});
    t.push_back({L, "Label2", 42, "CLS", 0, RightX + 2640, 120, 720, 420, grey, none});
    t.push_back({L, "Label2", 45, "COPY", 3372, RightX + 3480, 120, 780, 420, grey, none});
    t.push_back({L, "Label2", 44, "SAVE", 0, RightX + 4380, 120, 780, 420, grey, none});
    t.push_back({B, "Command1", 3, "SAVE", 0, RightX + 5280, 120, 900, 420, grey, none});

    // Curve-set buttons: 9 columns of 5, numbered down each column.
    for (int k = 0; k < 45; ++k)
        t.push_back({L, "Label4", k, number(k + 1), 0, RightX + (k / 5) * 420, 660 + (k % 5) * RowH, 420, RowH, black,
                     grey, F8});
    // Quick values: two rows of 12.
    const char* quick[24] = {"0.01", "0.03", "0.05", "0.07", "0.1", "0.15", "0.2", "0.25", "0.3", "0.35", "0.4", "0.45",
                             "0.5",  "0.55", "0.6",  "0.65", "0.7", "0.75", "0.8", "0.85", "0.9", "0.95", "1",   "0"};
    for (int k = 0; k < 24; ++k)
        t.push_back({L, "Label9", k, quick[k], 0, 13080 + (k % 12) * 480, 660 + (k / 12) * RowH, 480, RowH, grey, none,
                     F8});
    // Pages of stored samples: three rows of ten.
    for (int k = 0; k < 30; ++k)
        t.push_back({L, "Label10", k, number(k + 1), 0, 13080 + (k % 10) * 480, 1320 + (k / 10) * RowH, 480, RowH, black,
                     grey, F8});

    // The sample table: number, Y, R, B, total, D, C, H.
    struct Column {
        const char* array;
        int x, width, headingIndex;
        const char* heading;
    };
    const Column columns[] = {{"Label3", RightX, 600, -1, ""},       {"Label5", RightX + 600, 900, 12, "Y"},
                              {"Label6", RightX + 1500, 900, 13, "R"}, {"Label7", RightX + 2400, 900, 14, "B"},
                              {"Label8", RightX + 3300, 900, -1, ""},  {"Label13", RightX + 4200, 700, 39, "D"},
                              {"Label14", RightX + 4900, 700, 40, "C"}, {"Label15", RightX + 5600, 700, 41, "H"}};
    for (const Column& c : columns) {
        if (c.headingIndex >= 0) t.push_back({L, "Label2", c.headingIndex, c.heading, 0, c.x, 2400, c.width, RowH, grey, none});
        const bool numbers = std::string_view(c.array) == "Label3";
        for (int r = 0; r < 10; ++r)
            t.push_back({L, c.array, r, numbers ? number(r + 1) : "", 0, c.x, 2700 + r * RowH, c.width, RowH,
                         numbers ? grey : black, numbers ? none : cyan, F8});
    }
    t.push_back({B, "Command1", 1, "SAVE", 0, 15720, 2400, 1200, 420, grey, none, ui::ControlFont, {}, false});
    t.push_back({T, "Text1", 0, "", 0, 15720, 2880, 1800, BoxH, rgb(255, 255, 255), black, F8});
    t.push_back({L, "Label2", 46, "同", 3365, 15720, 3480, 600, RowH, grey, none});
    t.push_back({L, "Label2", 47, "不同", 3366, 16440, 3480, 900, RowH, grey, none});

    // Beside the plot: the captions 1-10 and an empty column.
    for (int k = 0; k < 10; ++k) {
        t.push_back({L, "Label16", k, number(k + 1), 0, RightX, 5880 + k * 540, 420, 540, grey, none, F8});
        t.push_back({L, "Label17", k, "", 0, 17640, 5880 + k * 540, 1200, 540, black, cyan, F8});
    }
    // The sample on show: wavelengths and values across the whole width.
    for (int i = 0; i <= 30; ++i) {
        t.push_back({L, "Label11", i, "", 0, 120 + i * 600, 11520, 600, RowH, grey, none, F8});
        t.push_back({L, "Label12", i, "", 0, 120 + i * 600, 11820, 600, BoxH, grey, none, F8});
    }
    return t;
}

}  // namespace

const std::vector<ui::ControlSpec>& basisCurveWindowLayout() {
    static const std::vector<ui::ControlSpec> table = build();
    return table;
}

const std::vector<ui::CaptionEntry>& basisCurveWindowCaptions() {
    static const std::vector<ui::CaptionEntry> table = [] {
        std::vector<ui::CaptionEntry> t;
        t.push_back({ui::WindowTitle, 0, 3353});  // the window's user-facing title
        for (const ui::CaptionEntry& e : {ui::CaptionEntry{"Command1", 0, 80}, ui::CaptionEntry{"Label2", 44, 41},
                                          ui::CaptionEntry{"Command1", 3, 41}, ui::CaptionEntry{"Command1", 1, 41}})
            t.push_back(e);
        for (const ui::ControlSpec& c : basisCurveWindowLayout())
            if (c.textNumber > 0) t.push_back({c.array, c.index, c.textNumber});
        return t;
    }();
    return table;
}

}  // namespace tinctor::dyedata
