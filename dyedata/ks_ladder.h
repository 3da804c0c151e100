#pragma once
// The K/S ladder page KSYRB: the depth scale of record 1 of the depth-scale file, shown and
// made the system's depth scale at every activation. Each of the 72 steps shows its number,
// working reflectance, K/S, concentration s x q^(i-1) and the ratios to the step before (K/S
// and reflectance), in two blocks of 36 rows. END ends the whole program without storing.
#include <vector>

#include "platform/bounded.h"
#include "ui/form.h"
#include "ui/layout.h"

namespace tinctor::dyedata {

inline constexpr int LadderWindowWidth = 10200, LadderWindowHeight = 10200;

class KSYRB : public ui::Form {
    Q_OBJECT

public:
    KSYRB();

    ui::LabelArray Label1{*this, "Label1"}, Label2{*this, "Label2"}, Label3{*this, "Label3"},
        Label4{*this, "Label4"}, Label5{*this, "Label5"}, Label6{*this, "Label6"}, Label7{*this, "Label7"},
        Label8{*this, "Label8"};
    ui::ButtonArray Command1{*this, "Command1"};

    platform::Bounded<float, 1, 72> Reflectances;  // the working list of the page

    // Reads record 1, rebuilds the depth-scale tables from it and fills the page; a record
    // whose step 3 has no reflectance (or a file that cannot be read) changes nothing.
    void PRINTS();
    void Command1_Click(int index);

protected:
    void Form_Load() override;
    void Form_Activate() override;
};

const std::vector<ui::ControlSpec>& ksLadderLayout();

}  // namespace tinctor::dyedata
