#pragma once
// The stored-measurement picker RRRGET: the measurement archive as a wall of 309 numbered
// cells in the screen colour of each measurement, newest first, paged by 309; a click loads
// the measurement as the standard (MeasurementPick 1 on opening) or the dyed sample (2) and
// leaves its number in MeasurementPick. Every other way out leaves -1 there.
#include <cstdint>
#include <vector>

#include "ui/form.h"
#include "ui/layout.h"

namespace tinctor::mainwindow {

inline constexpr int StoredCells = 309;
inline constexpr int StoredPickerWidth = 15 * 960;
inline constexpr int StoredPickerHeight = 21 * 360;

class RRRGET : public ui::Form {
    Q_OBJECT

public:
    RRRGET();

    ui::LabelArray Label1{*this, "Label1"};  // the cells 0-308
    ui::LabelArray Label2{*this, "Label2"};  // 0 newest number, 1 the pick target
    ui::ButtonArray Command1{*this, "Command1"};
    ui::TextArray Text1{*this, "Text1"};     // 0 go to a measurement number

    // Fills the cells from measurement `start` downward (clamped to a whole page).
    void PRINT55A(int32_t start);

    void Command1_Click(int index);
    void Label1_Click(int index);
    void Text1_GotFocus(int index);
    void Text1_LostFocus(int index);
    void Text1_KeyPress(int index, int& keyAscii);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

private:
    bool picked_ = false;  // a cell was clicked: MeasurementPick holds its result
    QString shownAtFocus_;  // what the go-to box showed as it was entered: a refused entry shows it again
};

const std::vector<ui::ControlSpec>& storedMeasurementPickerLayout();

}  // namespace tinctor::mainwindow
