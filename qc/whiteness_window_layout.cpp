// The whiteness window's layout: the name box on top, the whiteness panel and the two grey
// scales under it, the points listing, the spectral table on the right, the buttons along
// the bottom (the percentage cell sits clear of its two buttons), and under them the index
// grid: each index of sample 1 under its own title, so that the tint and the yellowness are
// read where they are named. The code boxes and the font size lie below the client area:
// they hold values but are not seen.
#include "qc/whiteness_window_layout.h"

#include "ui/layout_rows.h"

namespace tinctor::qc {

using namespace ui::layout_rows;

using ui::keptCaption;
using ui::numberCaption;

namespace {

constexpr Colour panel = ui::rgb(192, 192, 192);
constexpr Colour entry = ui::rgb(224, 224, 224);
constexpr Colour black = ui::qbColour(0);
constexpr Colour white = ui::qbColour(15);
constexpr Colour yellow = ui::qbColour(14);
constexpr float Title = 9, Value = 12;

const ControlSpec singles[] = {
    {L, "Label4", 0, "名稱", 25, 1800, 360, 855, 375, panel, black, Title},
    {T, "Text1", 0, "", 0, 2760, 360, 3855, 375, entry, black, Value, {}, true, ui::AlignLeft},
    {L, "Label1", 0, "W.I. ( CIE D65-10 )", 0, 1200, 1080, 2535, 255, yellow, black, Title},
    {L, "Label2", 0, "", 0, 1200, 1440, 1695, 375, panel, black, Value},
    {L, "Label7", 0, "", 0, 3000, 1440, 735, 375, panel, black, Value},
    {L, "Label2", 5, "", 0, 1200, 1920, 1695, 375, panel, black, Value},
    {L, "Label2", 6, "", 0, 3000, 1920, 735, 375, panel, black, Value},
    {L, "Label1", 2, "變褪色等級 (AATCC)", 3341, 5040, 1080, 2175, 255, panel, black, Title},
    {L, "Label3", 0, "", 0, 5040, 1440, 615, 375, panel, black, Value},
    {L, "Label3", 1, "", 0, 5760, 1440, 1455, 375, panel, black, Value},
    {L, "Label1", 3, "堅牢度等級(AATCC)", 3342, 5040, 2280, 2175, 255, panel, black, Title},
    {L, "Label3", 2, "", 0, 5040, 2640, 615, 375, panel, black, Value},
    {L, "Label3", 3, "", 0, 5760, 2640, 1455, 375, panel, black, Value},
    {B, "Command1", 3, "清除", 30, 1680, 2520, 1575, 495, panel, black, Title},
    {L, "Label3", 6, "", 0, 8760, 5040, 1455, 375, panel, black, Value},
    {L, "Label3", 7, "", 0, 10560, 5040, 1455, 375, panel, black, Value},
    {B, "Command1", 2, "PRINT", 0, 600, 5640, 1095, 615, panel, black, Value},
    {B, "Command1", 4, "~ 1", 0, 3960, 5640, 1215, 615, panel, black, Value},
    {B, "Command1", 0, "~ 2", 0, 5520, 5640, 1215, 615, panel, black, Value},
    {B, "Command1", 1, "END", 0, 7080, 5640, 975, 615, panel, black, Value},
    {B, "Command2", 0, "+", 0, 2040, 5880, 495, 255, panel, black, Title},
    {L, "Label5", 0, "100%", 0, 2550, 5880, 555, 255, panel, black, Title},
    {B, "Command2", 1, "-", 0, 3120, 5880, 495, 255, panel, black, Title},
    // The index grid of sample 1, under the buttons.
    {L, "Label1", 1, "WI_CIE", 0, 600, 6360, 1335, 255, panel, black, Title},
    {L, "Label1", 4, "TW_CIE", 0, 2040, 6360, 1335, 255, panel, black, Title},
    {L, "Label1", 5, "WI_ASTM", 0, 3480, 6360, 1335, 255, panel, black, Title},
    {L, "Label1", 6, "YI_ASTM", 0, 4920, 6360, 1335, 255, panel, black, Title},
    {L, "Label2", 1, "", 0, 600, 6660, 1335, 375, black, white, Value},
    {L, "Label2", 2, "", 0, 2040, 6660, 1335, 375, black, white, Value},
    {L, "Label2", 3, "", 0, 3480, 6660, 1335, 375, black, white, Value},
    {L, "Label2", 4, "", 0, 4920, 6660, 1335, 375, black, white, Value},
    // Below the client area: the code boxes, the unused white cells, the report's font size.
    {L, "Label4", 1, "校正碼", 3343, 600, 10440, 1335, 375, panel, black, Title, {}, true, ui::Hidden},
    {T, "Text2", 0, "", 0, 2040, 10440, 1335, 375, entry, black, Value, {}, true, ui::Hidden},
    {L, "Label4", 2, "本機碼", 3344, 3480, 10440, 1335, 375, panel, black, Title, {}, true, ui::Hidden},
    {T, "Text2", 1, "", 0, 4920, 10440, 1335, 375, entry, black, Value, {}, true, ui::Hidden},
    {L, "Label4", 3, "校正白", 3345, 6360, 10440, 1335, 375, panel, black, Title, {}, true, ui::Hidden},
    {L, "Label3", 4, "", 0, 7800, 10440, 1335, 375, panel, black, Value, {}, true, ui::Hidden},
    {L, "Label3", 5, "", 0, 9240, 10440, 1335, 375, panel, black, Value, {}, true, ui::Hidden},
    {L, "Label6", 0, "14", 0, 10680, 10440, 615, 375, panel, black, Title, {}, true, ui::Hidden},
};

}  // namespace

const std::vector<ControlSpec>& whitenessWindowLayout() {
    static const std::vector<ControlSpec> table = [] {
        std::vector<ControlSpec> t(std::begin(singles), std::end(singles));
        // The spectral table: wavelength, sample 1, sample 2 in two columns of sixteen rows.
        for (int i = 0; i <= 31; ++i) {
            const int top = 960 + 240 * (i % 16);
            const int left = i <= 15 ? 8400 : 10440;
            const std::string_view wavelength = i == 31 ? "---" : numberCaption(400 + 10 * i);
            const std::string_view empty = i == 31 ? "---" : "";
            // Cells abut (480, 720, 720 wide, 240 high) so that neighbours share no pixel.
            t.push_back({L, "Label8", i, wavelength, 0, left, top, 480, 240, panel, black, Title});
            t.push_back({L, "Label9", i, empty, 0, left + 480, top, 720, 240, panel, black, Title});
            t.push_back({L, "Label10", i, empty, 0, left + 1200, top, 720, 240, panel, black, Title});
        }
        return t;
    }();
    return table;
}

std::span<const ui::CaptionEntry> whitenessWindowCaptions() {
    // The name and CLEAR, then the grey-scale titles and the calibration boxes' titles.
    static const ui::CaptionEntry table[] = {{ui::WindowTitle, 0, 3363}, {"Command1", 1, 80}, {"Command1", 2, 1527}, {"Label4", 0, 25},   {"Command1", 3, 30},  {"Label1", 2, 3341},
                                             {"Label1", 3, 3342}, {"Label4", 1, 3343}, {"Label4", 2, 3344},
                                             {"Label4", 3, 3345}};
    return table;
}

}  // namespace tinctor::qc
