// The layout of RRRGET: 21 rows of 360 twips and 15 columns of 960 twips of cells, numbered
// down each column; the first two columns start three rows lower, below the buttons.
#include "mainwindow/stored_measurement_picker.h"

#include "ui/layout_rows.h"

namespace tinctor::mainwindow {

using namespace ui::layout_rows;

namespace {

constexpr int CellW = 960, CellH = 360;

std::vector<ui::ControlSpec> build() {
    std::vector<ui::ControlSpec> t = {
        {B, "Command1", 0, "END", 80, 0, 0, CellW, CellH, rgb(255, 0, 255), none},
        {L, "Label2", 1, "", 0, CellW, 0, CellW, CellH, rgb(0, 0, 0), rgb(255, 255, 0)},
        {B, "Command1", 3, "-", 0, 0, CellH, 640, CellH, rgb(192, 192, 192), none},
        {B, "Command1", 4, "0", 0, 640, CellH, 640, CellH, rgb(192, 192, 192), none},
        {B, "Command1", 2, "+", 0, 1280, CellH, 640, CellH, rgb(192, 192, 192), none},
        {T, "Text1", 0, "", 0, 0, 2 * CellH, CellW, CellH},
        {L, "Label2", 0, "", 0, CellW, 2 * CellH, CellW, CellH, rgb(0, 0, 0), rgb(0, 255, 255)},
    };
    for (int i = 0; i < StoredCells; ++i) {
        const int column = i < 36 ? i / 18 : 2 + (i - 36) / 21;
        const int row = i < 36 ? 3 + i % 18 : (i - 36) % 21;
        t.push_back({L, "Label1", i, "", 0, column * CellW, row * CellH, CellW, CellH, rgb(80, 80, 80), none});
    }
    return t;
}

}  // namespace

const std::vector<ui::ControlSpec>& storedMeasurementPickerLayout() {
    static const std::vector<ui::ControlSpec> table = build();
    return table;
}

}  // namespace tinctor::mainwindow
