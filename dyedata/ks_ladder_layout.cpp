// The layout of KSYRB (client 10 200 x 10 200 twips): along the top s and q, END and the
// button without action; below, steps 1-36 and 37-72 in two blocks side by side, each row
// reading K/S ratio, step, K/S, concentration, step, reflectance, reflectance ratio.
#include "dyedata/ks_ladder.h"

#include "ui/layout_rows.h"
#include "ui/palette.h"

namespace tinctor::dyedata {

using namespace ui::layout_rows;

namespace {

constexpr ui::Colour black = rgb(0, 0, 0), cyan = rgb(0, 255, 255), grey = rgb(192, 192, 192),
                     yellow = rgb(255, 255, 0);
constexpr float F7 = 7;

constexpr int RowH = 255, FirstRowY = 840;
constexpr int BlockX[2] = {120, 5160};

std::vector<ui::ControlSpec> build() {
    std::vector<ui::ControlSpec> t;
    t.push_back({L, "Label7", 0, "", 0, 120, 240, 1200, 330, black, yellow});
    t.push_back({L, "Label7", 1, "", 0, 1440, 240, 1200, 330, black, yellow});
    t.push_back({B, "Command1", 0, "END", 80, 7920, 180, 1000, 420, rgb(255, 0, 255), black});
    t.push_back({B, "Command1", 1, "-----", 0, 9000, 180, 1080, 420, grey, black});
    struct Column {
        const char* array;
        int width;
        ui::Colour fore;
    };
    const Column columns[] = {{"Label8", 800, grey}, {"Label1", 360, grey}, {"Label2", 800, cyan},
                              {"Label3", 800, yellow}, {"Label4", 360, grey}, {"Label5", 720, cyan},
                              {"Label6", 800, grey}};
    for (int i = 0; i < 72; ++i) {
        int x = BlockX[i / 36];
        const int y = FirstRowY + (i % 36) * RowH;
        for (const Column& c : columns) {
            t.push_back({L, c.array, i, "", 0, x, y, c.width, RowH, black, c.fore, F7});
            x += c.width;
        }
    }
    return t;
}

}  // namespace

const std::vector<ui::ControlSpec>& ksLadderLayout() {
    static const std::vector<ui::ControlSpec> table = build();
    return table;
}

}  // namespace tinctor::dyedata
