// The layout of ZQdata: END and the six hit labels at the top left, the code entry with its
// SAVE label above the "1-9" column at the top right; the column headers, the edit row and
// the 32 list rows; under the list the access-code box, SAVE, usage, the page tabs and + / -.
#include <memory>
#include <string>

#include "dyedata/auxiliaries_window.h"
#include "ui/layout_rows.h"
#include "ui/palette.h"

namespace tinctor::dyedata {

using namespace ui::layout_rows;

namespace {

constexpr float F8 = 8;

constexpr int HeaderY = 780, EditY = 1080, ListY = 1500, RowH = 270, BottomY = 10320;

// One list column: its array, where it stands, its header and the edit-row box under it.
struct Column {
    const char* array;
    int x, width;
    int header;           // Label1 index, -1 none
    const char* caption;  // the header's stored caption
    int box;              // Text1 index of the edit row, -1 none
};
constexpr Column Columns[] = {
    {"Label2", 120, 600, -1, "", -1},          {"Label3", 720, 1500, 0, "code", 1},
    {"Label4", 2220, 2400, 1, "name", 2},      {"Label5", 4620, 900, 2, "濃度", 3},
    {"Label6", 5520, 480, 3, "D/A", 4},        {"Label7", 6000, 600, 4, "1-8", 5},
    {"Label8", 6600, 600, 5, "% g/l", 6},      {"Label9", 7200, 600, 6, "192", 7},
    {"Label10", 7800, 600, 7, "1-20", 8},      {"Label11", 8400, 720, 8, "1.n", 9},
    {"Label12", 9120, 540, 9, "--", 10},       {"Label14", 9660, 540, 10, "--", 11},
    {"Label15", 10200, 540, 11, "--", 12},     {"Label16", 10740, 840, 12, "化料%", 13},
    {"Label17", 11580, 840, 13, "熱水%", 14},  {"Label18", 12420, 660, 32, "X", 15},
    {"Label19", 13080, 660, 33, "Z", 16},      {"Label20", 13740, 300, -1, "", -1},
    {"Label21", 14040, 600, 14, "1-9", -1},
};

const std::string& keep(std::string text) {
    static std::vector<std::unique_ptr<std::string>> texts;
    texts.push_back(std::make_unique<std::string>(std::move(text)));
    return *texts.back();
}

std::vector<ui::ControlSpec> build() {
    std::vector<ui::ControlSpec> t;
    t.push_back({B, "Command1", 0, "END", 80, 120, 120, 900, 375, rgb(255, 0, 255), none});
    for (int k = 16; k <= 21; ++k)
        t.push_back({L, "Label1", k, "", 0, 1140 + (k - 16) * 720, 120, 720, 330, white, none});
    t.push_back({L, "Label1", 26, "XZ", 0, 12420, 420, 960, 300, grey, none});
    t.push_back({L, "Label1", 22, "SAVE", 0, 14040 - 600, 120, 1200, 300, grey, none});
    t.push_back({T, "Text1", 17, "", 0, 14040 - 600, 420, 1200, 330, white, black, F8});

    for (const Column& c : Columns) {
        if (c.header >= 0) t.push_back({L, "Label1", c.header, c.caption, 0, c.x, HeaderY, c.width, 300, grey, none});
        if (c.box >= 0)
            t.push_back({T, "Text1", c.box, "", 0, c.x, EditY, c.width, 330, white, black, F8, {}, c.box < 15,
                         ui::AlignLeft});
        const std::string_view array = c.array;
        const bool rowNumbers = array == "Label2";
        const int first = array == "Label20" || array == "Label21" ? 1 : 0;
        if (array == "Label20" || array == "Label21")
            t.push_back({L, c.array, 0, array == "Label20" ? "0" : "", 0, c.x, EditY, c.width, 330, rgb(255, 255, 192),
                         none, F8});
        for (int r = 0; r < AuxiliaryRows; ++r)
            t.push_back({L, c.array, first + r, "", 0, c.x, ListY + r * RowH, c.width, RowH, rowNumbers ? black : white,
                         rowNumbers ? white : black, F8, {}, true,
                         array == "Label3" || array == "Label4" ? ui::AlignLeft : 0});
    }

    t.push_back({T, "Text1", 0, "", 0, 120, BottomY, 1500, 330, white, black, F8});
    t.push_back({B, "Command1", 1, "SAVE", 41, 1740, BottomY, 1020, 375, grey, none, ui::ControlFont, {}, false});
    t.push_back({B, "Command1", 2, "使用量", 2042, 2880, BottomY, 1200, 375, grey, none});
    for (int k = 0; k < AuxiliaryPages; ++k)
        t.push_back({L, "Label13", k, keep(std::to_string(k + 1)), 0, 4200 + k * 480, BottomY, 480, 375, black, white,
                     F8});
    t.push_back({B, "Command1", 3, "+", 0, 13440, BottomY, 600, 375, grey, none});
    t.push_back({B, "Command1", 4, "-", 0, 14040, BottomY, 600, 375, grey, none});
    return t;
}

}  // namespace

const std::vector<ui::ControlSpec>& auxiliariesWindowLayout() {
    static const std::vector<ui::ControlSpec> table = build();
    return table;
}

const std::vector<ui::CaptionEntry>& auxiliariesWindowCaptions() {
    static const std::vector<ui::CaptionEntry> table = {
        {ui::WindowTitle, 0, 3354},  // the window's user-facing title
        {"Label1", 22, 41},  {"Label1", 0, 302},  {"Label1", 1, 25},     {"Label1", 2, 2053}, {"Command1", 2, 2042},
        {"Command1", 1, 41}, {"Command1", 0, 80},   {"Label1", 13, 2205}, {"Label1", 12, 2394},
    };
    return table;
}

}  // namespace tinctor::dyedata
