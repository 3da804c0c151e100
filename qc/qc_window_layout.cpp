// The quality-control window's layout, in three columns: on the left the year list, the
// standards page, the standard's boxes, the options and the commands; in the middle the
// batch list with its pages and the curve plot; on the right the CIELAB difference diagram
// and the result panel. The three curve rows run along the bottom. Regular rows and grids are
// generated from their first cell.
#include "qc/qc_window_layout.h"

#include <string>

#include "ui/layout_rows.h"

namespace tinctor::qc {

using namespace ui::layout_rows;

using ui::keptCaption;
using ui::numberCaption;

namespace {

constexpr Colour black = qbColour(0);
constexpr Colour darkGrey = qbColour(8);
constexpr Colour lightRed = qbColour(12);
constexpr Colour cyan = qbColour(11);
constexpr Colour yellow = qbColour(14);
constexpr float F8 = 8.25f;

// The single controls, by column.
const ControlSpec singles[] = {
    // Left column: standards count, standards paging, search hits, the record for Save.
    {L, "Label7", 25, "", 0, 120, 840, 780, 330, black, cyan, F9},
    {B, "Command5", 0, "+", 0, 960, 840, 420, 330, grey, black, F9},
    {B, "Command5", 1, "-", 0, 1410, 840, 420, 330, grey, black, F9},
    {B, "Command5", 2, "0", 0, 1860, 840, 420, 330, grey, black, F9},
    {B, "Command4", 0, "-", 0, 2400, 840, 420, 330, grey, black, F9},
    {L, "Label7", 17, "", 0, 2850, 840, 780, 330, black, yellow, F9},
    {L, "Label7", 18, "", 0, 3660, 840, 780, 330, black, yellow, F9},
    {B, "Command4", 1, "+", 0, 4470, 840, 420, 330, grey, black, F9},
    {L, "Label7", 12, "", 0, 4950, 840, 1050, 330, black, white, F9},
    // The standard's boxes.
    {L, "Label7", 4, "Name", 137, 120, 5100, 1290, 360, darkGrey, black, F9},
    {T, "Text1", 0, "", 0, 1440, 5100, 3690, 360, white, black, F9},
    {L, "Label7", 0, "", 0, 5160, 5100, 840, 360, black, cyan, F9},
    {L, "Label7", 5, "Kind", 1345, 120, 5490, 1290, 360, grey, black, F9},
    {T, "Text1", 1, "", 0, 1440, 5490, 4560, 360, white, black, F9},
    {L, "Label7", 15, "DEL", 1468, 120, 7530, 840, 360, black, white, F9},
    {T, "Text1", 6, "", 0, 990, 7530, 1650, 360, white, black, F9},
    {L, "Label7", 24, "Pass/fail", 1526, 2670, 7530, 1890, 360, grey, black, F9},
    {T, "Text1", 7, "0.5", 0, 4590, 7530, 1410, 360, white, black, F9},
    {L, "Label7", 10, "Standard", 1311, 120, 7950, 1770, 375, darkGrey, black, F9},
    {B, "Command2", 3, "Measure", 1470, 1920, 7950, 1500, 375, grey, black, F9},
    {L, "Label7", 34, " Z ", 0, 3450, 7950, 600, 375, grey, black, F9},
    {L, "Label7", 13, "", 0, 4080, 7950, 1920, 375, black, white, F8},
    // Options: observer, formula, trend grid count.
    {L, "Label5", 28, "10", 0, 120, 9750, 570, 330, black, white, F9},
    {L, "Label5", 35, "2", 0, 720, 9750, 570, 330, black, white, F9},
    {L, "Label7", 23, "Cmc 2:1", 0, 1380, 9750, 1290, 330, darkGrey, black, F9},
    {L, "Label7", 69, "Cie DE ", 0, 2700, 9750, 1290, 330, darkGrey, black, F9},
    {L, "Label7", 16, "20", 0, 4080, 9750, 480, 330, black, white, F9},
    {B, "Command3", 0, "+", 0, 4590, 9750, 450, 330, grey, black, F9},
    {B, "Command3", 1, "-", 0, 5070, 9750, 450, 330, grey, black, F9},
    {B, "Command3", 2, "0", 0, 5550, 9750, 450, 330, grey, black, F9},
    // Centre slot, the two weighted K/S sums (review orders), measurement status.
    {T, "Text1", 8, "0", 0, 120, 10170, 570, 330, white, black, F9},
    {L, "Label7", 11, "", 0, 720, 10170, 1290, 330, black, white, F9},
    {L, "Label7", 52, "", 0, 2040, 10170, 1290, 330, black, white, F9},
    {L, "Label7", 28, "", 0, 3360, 10170, 630, 330, black, grey, F8},
    {L, "Label7", 29, "", 0, 4020, 10170, 630, 330, black, grey, F8},
    {L, "Label7", 32, "", 0, 4680, 10170, 630, 330, black, grey, F8},
    {L, "Label7", 36, "", 0, 5340, 10170, 660, 330, black, grey, F8},
    // The review orders' captions under their boxes.
    {L, "Label7", 71, "Centre", 3379, 120, 10560, 570, 300, grey, black, F8},
    {L, "Label7", 72, "By centre", 3380, 720, 10560, 1290, 300, grey, black, F8},
    {L, "Label7", 73, "By standard", 3381, 2040, 10560, 1290, 300, grey, black, F8},
    {L, "Label7", 30, "", 0, 3360, 10560, 630, 300, black, grey, F8},
    {L, "Label7", 31, "", 0, 4020, 10560, 630, 300, black, grey, F8},
    {L, "Label7", 35, "", 0, 4680, 10560, 630, 300, black, grey, F8},
    {L, "Label7", 37, "", 0, 5340, 10560, 660, 300, black, grey, F8},

    // Middle column: headers of the batch list.
    {L, "Label7", 1, "DE", 1543, 6750, 120, 840, 330, grey, black, F9},
    {L, "Label7", 2, "Strength", 1316, 7620, 120, 840, 330, grey, black, F9},
    {L, "Label7", 3, "describe", 1552, 9060, 120, 3060, 330, grey, black, F9},

    // Right column: the half range of the diagram, the panel's figures.
    {L, "Label5", 0, "", 0, 18900, 120, 600, 300, black, white, F9},
    {L, "Label20", 41, "標準樣", 52, 12180, 5880, 1080, 270, grey, black, F8},
    {L, "Label20", 42, "比較樣", 1522, 12180, 6180, 1080, 270, grey, black, F8},
    {L, "Label20", 43, "Δ", 0, 12180, 6480, 1080, 270, grey, black, F8},
    {L, "Label5", 29, "", 0, 12180, 7560, 7320, 300, black, yellow, F9, {}, true, ui::AlignLeft},
};

// Column headers of the panel's coordinate table and the elements of its three rows.
const char* const panelHeaders[8] = {"L*", "a*", "b*", "C*", "h", "X", "Y", "Z"};
constexpr int panelRows[3][8] = {{5, 6, 7, 8, 9, 20, 21, 22}, {10, 11, 12, 13, 14, 23, 24, 25}, {15, 16, 17, 18, 19, -1, -1, -1}};

// Captions and figures in pairs below the coordinate table.
struct Figure {
    const char* caption;
    int textNumber;
    const char* array;
    int index;
};
const Figure figures[2][4] = {
    {{"ΔE*ab", 0, "Label7", 57}, {"ΔE CMC", 0, "Label7", 54}, {"CMC C+H", 0, "Label7", 55}, {"MI", 0, "Label7", 56}},
    {{"CMC ΔC", 0, "Label5", 31}, {"CMC ΔH", 0, "Label5", 33}, {"", 0, "", 0}, {"Strength", 1547, "Label7", 59}},
};

const char* const illuminants[10] = {"A", "B", "C", "D50", "D55", "D65", "D75", "U3000", "CWF", "TL84"};

std::vector<ControlSpec> makeLayout() {
    std::vector<ControlSpec> t(std::begin(singles), std::end(singles));
    // Year list: years above, batch counts below; the current year on the right.
    for (int k = 0; k < 6; ++k) {
        t.push_back({L, "Label15", k, "", 0, 120 + 980 * k, 120, 950, 300, darkGrey, black, F9});
        t.push_back({L, "Label16", k, "", 0, 120 + 980 * k, 450, 950, 300, black, grey, F8});
    }
    // Standards page: record, name, batch count.
    for (int i = 0; i < 13; ++i) {
        const int y = 1260 + 285 * i;
        t.push_back({L, "Label12", i, "", 0, 120, y, 780, 270, darkGrey, black, F8});
        t.push_back({L, "Label13", i, "", 0, 930, y, 4170, 270, black, white, F8, {}, true, ui::AlignLeft});
        t.push_back({L, "Label14", i, "", 0, 5130, y, 870, 270, black, cyan, F8});
    }
    // Fields 1-4 of the standard.
    for (int k = 2; k <= 5; ++k) {
        const int y = 5100 + 390 * k;
        t.push_back({L, "Label20", k - 1, numberCaption(k - 1), 0, 120, y, 1290, 360, grey, black, F9});
        t.push_back({T, "Text1", k, "", 0, 1440, y, 4560, 360, white, black, F9});
    }
    // Commands: End, Save, Print, Search, Cls, Cls of the batch list. End is grey like the
    // others: while measurements are not filed it is refused, and the refusal colour must show.
    const char* const commands[6] = {"End", "Save", "Print", "Search", "Cls", "Cls"};
    const int commandTexts[6] = {1469, 1466, 1527, 1495, 1449, 0};
    for (int k = 0; k < 6; ++k)
        t.push_back({B, "Command1", k, commands[k], commandTexts[k], 120 + 985 * k, 8430, 950, 450, grey, black, F9});
    // Illuminant rows, two rows of five.
    for (int i = 0; i < 10; ++i)
        t.push_back({L, "Label4", i, illuminants[i], 0, 120 + 1180 * (i % 5), 9000 + 330 * (i / 5), 1150, 300, black,
                     white, F9});

    // Batch rows: slot, difference, strength, grade, name or description. The text column
    // takes what the figures leave, so that the longest described difference is read whole.
    for (int r = 0; r < 16; ++r) {
        const int y = 510 + 315 * r;
        t.push_back({L, "Label2", r, "", 0, 6240, y, 480, 300, darkGrey, black, F8});
        t.push_back({L, "Label8", r, "", 0, 6750, y, 840, 300, black, white, F9});
        t.push_back({L, "Label9", r, "", 0, 7620, y, 840, 300, black, white, F9});
        t.push_back({L, "Label10", r, "", 0, 8490, y, 540, 300, black, yellow, F9});
        t.push_back({T, "Text2", r, "", 0, 9060, y, 3060, 300, black, white, F8});
    }
    // Page buttons 1-28 in two rows.
    for (int p = 0; p < 28; ++p)
        t.push_back({L, "Label11", p, numberCaption(p + 1), 0, 6240 + 415 * (p % 14), 5640 + 315 * (p / 14), 400, 300,
                     black, white, F8});

    // Panel: the coordinate table.
    for (int c = 0; c < 8; ++c) {
        const int x = 13290 + 780 * c;
        t.push_back({L, "Label20", 30 + c, panelHeaders[c], 0, x, 5580, 750, 270, grey, black, F8});
        for (int row = 0; row < 3; ++row)
            if (panelRows[row][c] >= 0)
                t.push_back({L, "Label5", panelRows[row][c], "", 0, x, 5880 + 300 * row, 750, 270, black, white, F8});
    }
    for (int row = 0; row < 2; ++row)
        for (int j = 0; j < 4; ++j) {
            const Figure& f = figures[row][j];
            if (!*f.array) continue;
            const int x = 12180 + 1830 * j, y = 6840 + 330 * row;
            // The strength's caption is the option label 70 of the caption loader.
            const bool strength = f.textNumber == 1547;
            t.push_back({L, strength ? "Label7" : "Label20", strength ? 70 : 50 + 4 * row + j, f.caption, f.textNumber, x,
                         y, 1050, 300, grey, black, F8});
            t.push_back({L, f.array, f.index, "", 0, x + 1080, y, 720, 300, black, white, F8});
        }

    // The curves point by point: wavelength, standard, batch.
    for (int i = 0; i < 31; ++i) {
        const int x = 120 + 625 * i;
        t.push_back({L, "Label1", i, "", 0, x, 11040, 610, 240, grey, black, F8});
        t.push_back({L, "Label3", i, "", 0, x, 11295, 610, 240, black, white, F8});
        t.push_back({L, "Label6", i, "", 0, x, 11550, 610, 240, black, lightRed, F8});
    }
    return t;
}

// The caption loader's texts, in the order they are set.
const ui::CaptionEntry captionTable[] = {
    {ui::WindowTitle, 0, 2720},  // the window's user-facing title
    {"Label7", 4, 137},     {"Label7", 5, 1345},    {"Label7", 70, 1547},   {"Command1", 3, 1495},
    {"Label7", 2, 1316},    {"Label7", 3, 1552},    {"Label7", 1, 1543},    {"Label7", 10, 1311},
    {"Command1", 1, 1466},  {"Command1", 0, 1469},  {"Command2", 3, 1470},  {"Command1", 4, 1449},
    {"Command1", 2, 1527},  {"Label7", 15, 1468},   {"Label7", 24, 1526},   {"Label20", 41, 52},
    {"Label20", 42, 1522},  {"Label7", 71, 3379},   {"Label7", 72, 3380},   {"Label7", 73, 3381},
};

}  // namespace

const std::vector<ui::ControlSpec>& qcWindowLayout() {
    static const std::vector<ControlSpec> table = makeLayout();
    return table;
}

std::span<const ui::CaptionEntry> qcWindowCaptions() { return captionTable; }

}  // namespace tinctor::qc
