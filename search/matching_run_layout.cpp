// The layout of VRL333 (twips). The top row: the six buttons, the run's counts and switches,
// the pick count and the hue-point filter. Below: the 26 material buttons over their dye
// counts beside the 42 page buttons in two rows; the wavelengths over the standard's
// reflectance; then the 49 result pictures, seven columns of seven.
#include "search/matching_run.h"

#include "ui/layout_rows.h"

namespace tinctor::search {

using namespace ui::layout_rows;

namespace {

constexpr int PictureW = 2880, PictureH = 1560, PictureStepX = 2880, PictureStepY = 1560;  // abutting
constexpr int PicturesLeft = 120, PicturesTop = 1680;
constexpr int Width = PicturesLeft + 6 * PictureStepX + PictureW + 120;
constexpr int Height = PicturesTop + 6 * PictureStepY + PictureH + 60;
constexpr int Row = 255;  // the small rows
constexpr float Small = 8;

std::vector<ui::ControlSpec> build() {
    const ui::Colour black = qbColour(0), grey = qbColour(7), white = qbColour(15);
    std::vector<ui::ControlSpec> t;
    auto label = [&](const char* array, int i, std::string_view caption, int x, int y, int w, int h,
                     ui::Colour back, ui::Colour fore, float font = ui::ControlFont) {
        t.push_back({L, array, i, caption, 0, x, y, w, h, back, fore, font});
    };

    static constexpr const char* buttons[] = {"END", "VRL", "ok 8", "ok 1", "代碼", "CLS"};
    int x = 120;
    for (int k = 0; k < 6; ++k) {
        const int w = k == 4 ? 1100 : 900;
        const ui::Colour back = k == 0 ? ui::rgb(255, 0, 255) : grey;
        t.push_back({B, "Command1", k, buttons[k], 0, x, 60, w, 360, back, black, ui::ControlFont, {},
                     k != 2 && k != 3});
        x += w + 60;
    }
    // The run's counts: reference depth, combinations, candidates, stored so far, in the file,
    // passes to run, seconds.
    x += 120;
    static constexpr int counts[] = {0, 1, 2, 3, 4, 5, 6};
    static constexpr int widths[] = {900, 1100, 700, 900, 900, 700, 700};
    static constexpr int fores[] = {14, 10, 14, 11, 11, 10, 15};
    for (int k = 0; k < 7; ++k) {
        label("Label5", counts[k], k == 5 ? "---" : "", x, 90, widths[k], 300, black, qbColour(fores[k]));
        x += widths[k] + 40;
    }
    x += 120;
    label("Label5", 7, "", x, 90, 700, 300, black, white);  // peak filter and its count
    x += 760;
    label("Label5", 8, "Line", x, 90, 700, 300, grey, black);
    x += 740;
    label("Label5", 9, "MI", x, 90, 600, 300, grey, black);
    x += 700;
    label("Label5", 11, "0", x, 90, 500, 300, black, qbColour(14));
    x += 640;
    for (int k = 0; k < 6; ++k) label("Label9", k, ui::numberCaption(k), x + k * 330, 90, 330, 300, grey, black);

    for (int m = 0; m < MatchMaterials; ++m) {
        label("Label1", m, "1", 120 + m * 380, 480, 380, Row, grey, black, Small);
        label("Label2", m, "", 120 + m * 380, 480 + Row, 380, Row, black, qbColour(10), Small);
    }
    for (int k = 0; k < MatchPages; ++k)
        label("Label8", k, "1", 10260 + (k % 21) * 480, 480 + (k / 21) * Row, 480, Row, grey, black, Small);
    for (int p = 0; p < 31; ++p) {
        label("Label3", p, "400", 120 + p * 650, 1080, 650, Row, grey, black, Small);
        label("Label4", p, "", 120 + p * 650, 1080 + Row, 650, Row, black, white, Small);
    }
    return t;
}

}  // namespace

const std::vector<ui::ControlSpec>& matchingRunLayout() {
    static const std::vector<ui::ControlSpec> table = build();
    return table;
}

const std::vector<ui::CaptionEntry>& matchingRunCaptions() {
    static const std::vector<ui::CaptionEntry> table = {{ui::WindowTitle, 0, 3359}, {"Command1", 4, 18}, {"Command1", 0, 80}};
    return table;
}

int matchingRunWidth() { return Width; }
int matchingRunHeight() { return Height; }

QRect matchPicturePlace(int index) {
    return {PicturesLeft + PictureStepX * (index / 7), PicturesTop + PictureStepY * (index % 7), PictureW, PictureH};
}

}  // namespace tinctor::search
