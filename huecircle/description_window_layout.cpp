// The colour description workbench's layout: the recipe rows at the top left with the
// difference boxes, swatches, figures and the step grid under them, the hue diagram in the
// middle, the three-dye combination table at the right. Regular grids come from small loops.
#include "huecircle/description_window_layout.h"

#include <array>
#include <string>

#include "ui/layout_rows.h"

namespace tinctor::huecircle {

using namespace ui::layout_rows;

namespace {

constexpr Colour dark = rgb(100, 100, 100);
constexpr float F8 = 8.25f;
// The caption of the correction search's K/S ratio over 430-670 nm and its switch: a figure of
// its own, not the absorption multiplier the main and correction windows show.
constexpr int KsRatioCaption = 3397;

std::string_view number(int n) { return ui::numberCaption(n); }

constexpr std::string_view StepCaptions[30] = {"0.0001", "0.001", "0.005", "0.01", "0.1", "0.2", "0.3", "0.4",
                                               "0.5",    "0.6",   "0.7",   "0.8",  "0.9", "1.0", "1.1", "1.2",
                                               "1.3",    "1.4",   "1.5",   "1.6",  "1.7", "1.8", "1.9", "2",
                                               "2.5",    "3",     "3.5",   "4",    "4.5", "5"};

// The recipe rows' columns: the code box wide enough for a dye's full name ("Golden Yellow
// GR"), the amount boxes for "12.34567", the last column ending clear of the hue diagram.
constexpr int CodeX = 360, CodeWidth = 1500, AmountWidth = 810;
constexpr int UsedX = CodeX + CodeWidth, AdjustedX = UsedX + AmountWidth, PlusX = AdjustedX + AmountWidth;
constexpr int PercentX = PlusX + 600, AdditionX = PercentX + 500, LockX = AdditionX + 650, LastX = LockX + 300;
constexpr int LastWidth = 700;
// The note beside confirm that it also saves the job (the main window's SAVE follows it).
constexpr int ConfirmNoteX = 4260, ConfirmNoteWidth = LastX + LastWidth - ConfirmNoteX;
static_assert(LastX + LastWidth < DiagramX, "the rows end left of the hue diagram");
// The bracketing trials' code column, right of the curve graph and wide enough for a dye's
// full name at its small font; the trials follow it from 15200.
constexpr int BracketCodeX = 13200, BracketCodeWidth = 15200 - BracketCodeX;
static_assert(BracketCodeX > DiagramX + GraphWidth, "the bracketing codes start right of the curve graph");

const ControlSpec singles[] = {
    // Heads of the recipe rows.
    {L, "Label2", 19, "代碼", 302, CodeX, 60, CodeWidth, 300, grey, none, F8},
    {L, "Label2", 20, "原配方", 872, UsedX, 60, AmountWidth, 300, grey, none, F8},
    {L, "Label2", 21, "調整", 1540, AdjustedX, 60, AmountWidth, 300, grey, none, F8},
    {L, "Label2", 23, "追加%", 3367, PercentX, 60, 500, 300, grey, none, F8},
    {L, "Label2", 63, "追加", 2024, AdditionX, 60, 650, 300, grey, none, F8},
    {L, "Label2", 42, "k", 0, LockX, 60, 300, 300, grey, none, F8},
    {L, "Label2", 22, "g", 0, LastX, 60, 300, 300, grey, none, F8},
    {L, "Label2", 68, "上次", 1304, LastX + 300, 60, LastWidth - 300, 300, grey, none, F8},
    // Wanted differences and the row-independent buttons.
    {L, "Label2", 24, "總色差", 1440, 60, 3500, 900, 330, grey, none, F8},
    {T, "Text1", 27, "", 0, 960, 3500, 700, 330},
    {B, "Command1", 19, "+", 0, 1660, 3500, 300, 330, grey, none, F9},
    {B, "Command1", 20, "-", 0, 1960, 3500, 300, 330, grey, none, F9},
    {L, "Label2", 25, "淺", 1571, 2300, 3500, 600, 330, qbColour(0), none, F8},
    {L, "Label2", 26, "深", 1572, 2900, 3500, 600, 330, qbColour(0), none, F8},
    {T, "Text1", 28, "", 0, 3500, 3500, 600, 330},
    {B, "Command1", 21, "+", 0, 4100, 3500, 300, 330, grey, none, F9},
    {B, "Command1", 22, "-", 0, 4400, 3500, 300, 330, grey, none, F9},
    {B, "Command1", 23, "0", 0, 4750, 3500, 400, 330, grey, none, F9},
    {B, "Command1", 24, "確認", 2079, 60, 3950, 1400, 400, grey, none, F9},
    {B, "Command1", 0, "End", 700, 1560, 3950, 1000, 400, grey, none, F9},
    {B, "Command1", 27, "基礎單色", 2448, 2660, 3950, 1500, 400, grey, none, F9},
    {L, "Label2", 170, "確認即存檔", 3395, ConfirmNoteX, 3950, ConfirmNoteWidth, 400, grey, none, F8},
    // Swatches and figures of the two recipes.
    {L, "Label2", 28, "原配方", 872, 60, 4450, 1500, 300, grey, none, F8},
    {L, "Label2", 29, "調整配方", 1540, 1660, 4450, 1500, 300, grey, none, F8},
    {L, "Label2", 9, "", 0, 60, 4750, 1500, 1150, dark, none, F8},
    {L, "Label2", 27, "", 0, 1660, 4750, 1500, 1150, dark, none, F8},
    {L, "Label2", 78, "D", 0, 3400, 4450, 800, 300, grey, none, F8},
    {L, "Label2", 79, "C", 0, 4250, 4450, 800, 300, grey, none, F8},
    {L, "Label2", 80, "H", 0, 5100, 4450, 800, 300, grey, none, F8},
    {L, "Label2", 81, "", 0, 3400, 4800, 800, 300, white, none, F8},
    {L, "Label2", 82, "", 0, 4250, 4800, 800, 300, white, none, F8},
    {L, "Label2", 83, "", 0, 5100, 4800, 800, 300, white, none, F8},
    {L, "Label2", 84, "", 0, 3400, 5150, 800, 300, white, none, F8},
    {L, "Label2", 85, "", 0, 4250, 5150, 800, 300, white, none, F8},
    {L, "Label2", 86, "", 0, 5100, 5150, 800, 300, white, none, F8},
    // Modes, sources, diagram kind, the live CIELAB window and the main window's figures.
    {L, "Label2", 64, "線調", 2887, 60, 8400, 900, 330, grey, white, F8},
    {L, "Label2", 65, "光源", 1607, 1000, 8400, 900, 330, grey, white, F8},
    {L, "Label2", 67, "YRB", 0, 1940, 8400, 900, 330, grey, white, F8},
    {L, "Label2", 139, "追加", 2024, 2880, 8400, 900, 330, grey, white, F8},
    {L, "Label2", 54, "DCH", 0, 3900, 8400, 900, 330, grey, none, F8},
    {L, "Label2", 55, "反射率", 2757, 4850, 8400, 1050, 330, grey, none, F8},
    {L, "Label2", 50, "圓", 2779, 60, 8800, 700, 330, grey, none, F8},
    {L, "Label2", 51, "六角", 2780, 800, 8800, 900, 330, grey, none, F8},
    {L, "Label2", 156, "LAB", 0, 1800, 8800, 700, 330, grey, none, F8},
    {L, "Label2", 157, "", 0, 2550, 8800, 300, 330, grey, none, F8},
    {T, "Text1", 44, "4700", 0, 2900, 8800, 800, 330},
    {L, "Label2", 101, "總色差", 1440, 3900, 8800, 1050, 330, grey, none, F8},
    {L, "Label2", 102, "", 0, 5000, 8800, 900, 330, white, none, F8},
    {L, "Label2", 56, "力度", 1211, 3900, 9200, 1050, 330, grey, none, F8},
    {L, "Label2", 57, "", 0, 5000, 9200, 900, 330, white, none, F8},
    // Percent of the kept adjusted amounts, the bracketing gap, the row flags' reset.
    {L, "Label2", 30, "散彈打靶", 2760, 3400, 5550, 1300, 300, grey, none, F8},
    {L, "Label2", 31, "+-%", 0, 3400, 5900, 500, 300, grey, none, F8},
    {L, "Label2", 32, "100", 0, 3900, 5900, 500, 300, white, none, F8},
    {B, "Command1", 25, "+", 0, 4400, 5900, 300, 300, grey, none, F9},
    {B, "Command1", 26, "-", 0, 4700, 5900, 300, 300, grey, none, F9},
    {B, "Command1", 28, "0", 0, 5000, 5900, 300, 300, grey, none, F9},
    {L, "Label2", 52, "差距", 2872, 3400, 6250, 800, 300, grey, none, F8},
    {L, "Label2", 53, "0.5", 0, 4200, 6250, 500, 300, white, none, F8},
    {L, "Label2", 60, "0", 0, 4800, 6250, 500, 300, grey, none, F8},
    // Observer and illuminants with their differences (filled by the spectral pages).
    {L, "Label2", 69, "10", 0, 60, 9200, 500, 330, grey, white, F8},
    {L, "Label2", 70, "2", 0, 600, 9200, 500, 330, grey, white, F8},
    {L, "Label2", 99, "MI", 0, 60, 9700, 560, 300, grey, none, F8},
    {L, "Label2", 100, "", 0, 60, 10000, 560, 300, white, none, F8},
    {L, "Label2", 41, "", 0, 60, 10300, 560, 300, white, none, F8},
    // The correction search's K/S ratio over 430-670 nm (applied or "1"), the addition result's
    // strength and difference.
    {L, "Label2", 38, "K/S比430-670", KsRatioCaption, 60, 11000, 1100, 330, grey, none, F8},
    {L, "Label2", 43, "1", 0, 1200, 11000, 400, 330, grey, none, F8},
    {L, "Label2", 66, "", 0, 1650, 11000, 800, 330, white, none, F8},
    {L, "Label2", 48, "調整力度", 2588, 2550, 11000, 1100, 330, grey, none, F8},
    {L, "Label2", 49, "-", 0, 3700, 11000, 700, 330, white, none, F8},
    {L, "Label2", 58, "CMC 2:1", 0, 4450, 11000, 850, 330, grey, none, F8},
    {L, "Label2", 59, "-", 0, 5350, 11000, 600, 330, white, none, F8},
    // The list of bracketing trials: font set, printing, layout values; the sibling programs.
    {L, "Label2", 141, "9", 0, 60, 11400, 400, 330, grey, none, F8},
    {L, "Label2", 155, "12", 0, 500, 11400, 400, 330, grey, none, F8},
    {L, "Label2", 142, "List", 3376, 950, 11400, 600, 330, grey, none, F8},
    {B, "Command1", 32, "LIST", 0, 1600, 11400, 900, 330, grey, none, F9},
    {B, "Command1", 34, "ZQ color", 0, 2600, 11400, 1300, 330, grey, none, F9},
    {L, "Label2", 36, "間", 2933, 60, 11800, 480, 330, grey, none, F8},
    {T, "Text1", 39, "300", 0, 540, 11800, 620, 330},
    {L, "Label2", 37, "X", 0, 1200, 11800, 300, 330, grey, none, F8},
    {T, "Text1", 40, "100", 0, 1500, 11800, 700, 330},
    {L, "Label2", 39, "Y", 0, 2250, 11800, 300, 330, grey, none, F8},
    {T, "Text1", 41, "100", 0, 2550, 11800, 700, 330},
    {T, "Text1", 42, "1000", 0, 3300, 11800, 800, 330},
    {T, "Text1", 43, "1200", 0, 4150, 11800, 800, 330},
    // Heads of the bracketing trials.
    {L, "Label2", 0, "代碼", 302, BracketCodeX, 9850, BracketCodeWidth, 270, grey, none, F8},
    {L, "Label2", 7, "淺", 1571, 19400, 9850, 700, 270, grey, none, F8},
    {L, "Label2", 8, "深", 1572, 20100, 9850, 700, 270, grey, none, F8},
    // Heads of the three-dye combination table.
    {L, "Label9", 0, "no", 0, 14500, 60, 500, 300, grey, none, F8},
    {L, "Label9", 3, "1~9", 0, 15000, 60, 700, 300, grey, none, F8},
    {L, "Label9", 4, "R1", 0, 15700, 60, 1100, 300, grey, none, F8},
    {L, "Label9", 5, "R2", 0, 16800, 60, 1100, 300, grey, none, F8},
    {L, "Label9", 6, "R3", 0, 17900, 60, 1100, 300, grey, none, F8},
};

}  // namespace

const std::vector<ControlSpec>& descriptionWindowLayout() {
    static const std::vector<ControlSpec> table = [] {
        std::vector<ControlSpec> t(std::begin(singles), std::end(singles));
        for (int r = 1; r <= 9; ++r) {
            const int y = 400 + (r - 1) * 330;
            t.push_back({L, "Label2", 9 + r, number(r), 0, 60, y, 300, 300, grey, none, F8});
            t.push_back({T, "Text1", r - 1, "", 0, CodeX, y, CodeWidth, 300});
            t.push_back({T, "Text1", 8 + r, "", 0, UsedX, y, AmountWidth, 300});
            t.push_back({T, "Text1", 17 + r, "", 0, AdjustedX, y, AmountWidth, 300});
            t.push_back({B, "Command1", r, "+", 0, PlusX, y, 300, 300, grey, none, F9});
            t.push_back({B, "Command1", 9 + r, "-", 0, PlusX + 300, y, 300, 300, grey, none, F9});
            t.push_back({L, "Label6", r - 1, "", 0, PercentX, y, 500, 300, white, none, F8});
            t.push_back({L, "Label18", r - 1, "", 0, AdditionX, y, 650, 300, dark, none, F8});
            t.push_back({L, "Label2", 160 + r, "", 0, LockX, y, 300, 300, grey, none, F8});
            t.push_back({T, "Text1", 28 + r, "", 0, LastX, y, LastWidth, 300});
        }
        for (int k = 0; k < 30; ++k)
            t.push_back({L, "Label1", k, StepCaptions[k], 0, 60 + (k % 6) * 980, 6650 + (k / 6) * 330, 950, 300, grey,
                         none, F8});
        for (int n = 0; n < 18; ++n) {
            const int y = 400 + n * 330;
            t.push_back({L, "Label10", n, number(n + 1), 0, 14500, y, 500, 300, grey, none, F8});
            t.push_back({L, "Label11", n, "", 0, 15000, y, 700, 300, white, none, F8});
            t.push_back({L, "Label14", n, "", 0, 15700, y, 1100, 300, dark, none, F8});
            t.push_back({L, "Label15", n, "", 0, 16800, y, 1100, 300, dark, none, F8});
            t.push_back({L, "Label16", n, "", 0, 17900, y, 1100, 300, dark, none, F8});
        }
        constexpr std::string_view Illuminants[6] = {"D65", "A", "TL84", "CWF", "U3000", "C"};
        for (int k = 0; k < 6; ++k) {
            const int x = 660 + k * 900;
            t.push_back({L, "Label2", 72 + k, Illuminants[k], 0, x, 9700, 880, 300, grey, none, F8});
            t.push_back({L, "Label2", 87 + k, "", 0, x, 10000, 880, 300, white, none, F8});
            t.push_back({L, "Label2", 93 + k, "", 0, x, 10300, 880, 300, white, none, F8});
        }
        // The spectral table, 400 to 700 nm, right of the three-dye table.
        for (int k = 0; k <= 30; ++k) {
            const int y = 400 + k * 300;
            t.push_back({L, "Label23", k, "", 0, 19080, y, 400, 290, grey, none, 7.5f});
            t.push_back({L, "Label12", k, "", 0, 19480, y, 480, 290, white, none, 7.5f});
            t.push_back({L, "Label13", k, "", 0, 19960, y, 480, 290, white, none, 7.5f});
            t.push_back({L, "Label24", k, "", 0, 20440, y, 480, 290, white, none, 7.5f});
            t.push_back({L, "Label7", k, "", 0, 20920, y, 30, 290, grey, none, 7.5f});
        }
        // The bracketing trials under the three-dye table: codes, then trials 1-6 (the hue
        // directions Y O R P B G) and the lighter and darker trial.
        constexpr std::string_view Directions[6] = {"Y", "O", "R", "P", "B", "G"};
        for (int k = 1; k <= 6; ++k)
            t.push_back({L, "Label3", k - 1, Directions[k - 1], 0, 15200 + (k - 1) * 700, 9850, 700, 270, grey, none, F8});
        for (int r = 1; r <= 9; ++r) {
            const int y = 10120 + (r - 1) * 250;
            t.push_back({L, "Label4", r - 1, "", 0, BracketCodeX, y, BracketCodeWidth, 250, white, none, 7.5f});
            for (int k = 1; k <= 8; ++k)
                t.push_back({L, "Label5", 9 * (k - 1) + r - 1, "", 0, 15200 + (k - 1) * 700, y, 700, 250, white,
                             none, 7.5f});
        }
        // The demonstration recipes, seen while the window is widened; rows 26-30 show the
        // chosen one's codes and second amounts.
        for (int n = 0; n < 12; ++n) {
            const int y = 400 + n * 330;
            t.push_back({L, "Label17", n, number(n + 1), 0, 21200, y, 600, 300, qbColour(0), white, F8});
            t.push_back({L, "Label22", n, number(n + 1), 0, 21900, y, 600, 300, qbColour(0), white, F8});
        }
        for (int k = 26; k <= 30; ++k) {
            const int y = 4600 + (k - 26) * 330;
            t.push_back({L, "Label17", k, "", 0, 21200, y, 1300, 300, white, none, F8});
            t.push_back({L, "Label22", k, "", 0, 22600, y, 1300, 300, white, none, F8});
        }
        // Why the recipe clicked last loaded nothing: the measurements it needs are not in the
        // archive (their numbers under the caption).
        t.push_back({L, "Label2", 143, "", 0, 21200, 6400, 2700, 300, grey, none, F8});
        t.push_back({L, "Label2", 144, "", 0, 21200, 6700, 2700, 300, grey, none, F8});
        return t;
    }();
    return table;
}

const std::vector<ui::CaptionEntry>& descriptionWindowCaptions() {
    static const std::vector<ui::CaptionEntry> table = [] {
        std::vector<ui::CaptionEntry> t;
        t.push_back({ui::WindowTitle, 0, 2759});  // the window's user-facing title
        for (const ControlSpec& c : descriptionWindowLayout())
            if (c.textNumber > 0) t.push_back({c.array, c.index, c.textNumber});
        return t;
    }();
    return table;
}

}  // namespace tinctor::huecircle
