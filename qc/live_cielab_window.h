#pragma once
// The live CIELAB window LABQC: while it is open it keeps showing how the shared batch lies
// against the shared standard under the current illuminant (L*, a*, b* of the standard, the
// CIE 1976 differences, CMC(2:1) and the difference diagram). It follows the shared word
// LabWindowSize: above 0 the diagram's side, 0 or below closes it at its next tick.
#include <cstdint>
#include <functional>

#include "colour/curve.h"
#include "ui/form.h"
#include "ui/lab_difference_diagram.h"
#include "ui/picture_box.h"
#include "ui/position_memory.h"
#include "ui/timer.h"

namespace tinctor::qc {

// The name shown for an illuminant code; empty outside 1..10.
const char* illuminantName(int code);

class LABQC : public ui::Form {
    Q_OBJECT

public:
    LABQC();
    ~LABQC() override;

    ui::ButtonArray Command1{*this, "Command1"};
    ui::LabelArray Label1{*this, "Label1"}, Label2{*this, "Label2"};
    ui::PictureBox* Picture1 = nullptr;
    ui::Timer Timer1{*this};
    ui::WindowPosition Position{60, 17, ui::PositionRule::AlwaysSave};

    double LastRefresh = 0;  // seconds since midnight of the last refresh decision
    int16_t SavedIlluminant = 0;
    // The standard the cells show (blank: none), so that a new standard is told from it.
    colour::Curve ShownStandard;
    int Refreshes = 0;  // refreshes done (tests)
    // The main window's job the figures belong to (ui/job_identity.h): another job on display
    // shows its own figures at the next tick, or none when it has no standard yet.
    uint64_t ShownJob = 0;

    void Command1_Click(int index);
    void Timer1_Timer();
    void PRINTS();

protected:
    void Form_Load() override;

private:
    // The diagram with the batch as point `number` at the differences, or without a point.
    void drawDiagram(float dL, float da, float db, int number, bool withPoint = true);
    void emptyDifferences();
    // The job on display changed: no figure of the job before stays.
    void followTheJob();
};

}  // namespace tinctor::qc
