// The layout of KS31ZQ (client 6 000 x 6 240 twips): at the left the 16 quick values in a
// column, then the factor boxes of 400-550 nm and of 560-700 nm, each with its wavelength
// caption at its left; above them the access code box and the small square that fills it;
// at the right the 24 set buttons four to a row, CLS and COPY, end and save.
#include "dyedata/ks_factor_editor.h"

#include "ui/layout_rows.h"
#include "ui/palette.h"

namespace tinctor::dyedata {

using namespace ui::layout_rows;

namespace {

constexpr ui::Colour black = rgb(0, 0, 0), lightGrey = rgb(192, 192, 192), grey = rgb(192, 192, 192);
constexpr ui::Colour boxBack = rgb(0, 0, 64), boxFore = rgb(224, 224, 224);
constexpr float F8 = 8;

constexpr int RowH = 330, FirstRowY = 720;
constexpr int QuickX = 120, QuickW = 600;
constexpr int CaptionW = 540, BoxW = 780;
constexpr int LeftCaptionX = 840, LeftBoxX = LeftCaptionX + CaptionW;
constexpr int RightCaptionX = 2400, RightBoxX = RightCaptionX + CaptionW;
constexpr int SetX = 3960, SetW = 450;

std::vector<ui::ControlSpec> build() {
    std::vector<ui::ControlSpec> t;
    const char* quick[16] = {"0.01", "0.05", "0.1", "0.35", "0.5", "0.6", "0.7", "0.8",
                             "0.9",  "1",    "1.1", "1.2",  "1.3", "1.5", "1.7", "2"};
    for (int k = 0; k < 16; ++k)
        t.push_back({L, "Label4", k, quick[k], 0, QuickX, FirstRowY + k * RowH, QuickW, RowH, grey, black, F8});
    for (int k = 0; k <= 30; ++k) {
        const bool left = k <= 15;
        const int row = left ? k : k - 16;
        const int y = FirstRowY + row * RowH;
        t.push_back({L, "Label1", k, ui::numberCaption(400 + 10 * k), 0, left ? LeftCaptionX : RightCaptionX, y,
                     CaptionW, RowH, black, lightGrey, F8});
        t.push_back({T, "Text1", k, "", 0, left ? LeftBoxX : RightBoxX, y, BoxW, RowH, boxBack, boxFore, F8});
    }
    t.push_back({T, "Text1", KsFactorCodeBox, "", 0, LeftCaptionX, 240, 2100, RowH, boxBack, boxFore, F8});
    t.push_back({L, "Label1", 31, "", 0, RightBoxX, 255, 300, 300, rgb(64, 64, 64), lightGrey});

    for (int k = 0; k < 24; ++k)
        t.push_back({L, "Label2", k, ui::numberCaption(k + 1), 0, SetX + (k % 4) * SetW, FirstRowY + (k / 4) * RowH,
                     SetW, RowH, grey, black, F8});
    t.push_back({L, "Label3", 0, "CLS", 0, SetX, 2880, 900, RowH, grey, black});
    t.push_back({L, "Label3", 1, "COPY", 3372, SetX + 900, 2880, 900, RowH, grey, black});
    t.push_back({B, "Command1", 0, "end", 3370, SetX, 3480, 900, 420, rgb(255, 0, 255), black});
    t.push_back({B, "Command1", 1, "save", 3369, SetX + 900, 3480, 900, 420, grey, black, ui::ControlFont, {}, false});
    return t;
}

}  // namespace

const std::vector<ui::ControlSpec>& ksFactorEditorLayout() {
    static const std::vector<ui::ControlSpec> table = build();
    return table;
}

}  // namespace tinctor::dyedata
