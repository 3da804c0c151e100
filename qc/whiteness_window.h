#pragma once
// The whiteness, yellowness and grey-scale window WIYI, a modal tool of the quality-control
// window: sample 1 rated by its whiteness and yellowness indices, sample 2 graded against
// sample 1 on the AATCC grey scales, each PRINT adding one entry to a report that END prints.
// The arithmetic is the engine's (engine/whiteness_indices.h, engine/grey_scale_grading.h).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "colour/curve.h"
#include "colour/measurement_request.h"
#include "engine/qc/grey_scale_grading.h"
#include "engine/qc/whiteness_indices.h"
#include "colour/colorimetry.h"
#include "ui/colour_settings.h"
#include "ui/form.h"
#include "ui/picture_box.h"
#include "ui/printer.h"
#include "ui/timer.h"

namespace tinctor::qc {

class WIYI : public ui::Form {
    Q_OBJECT

public:
    WIYI();
    ~WIYI() override;

    // The window's figures are computed under its own D65 and 10-degree observer (the CIE
    // whiteness's own conditions), whatever QC or another window has in force, and nothing of
    // them stays in force afterwards.
    ui::OwnColourSettings OwnSettings{colour::IlluminantD65, colour::Observer10, 0};

    ui::ButtonArray Command1{*this, "Command1"}, Command2{*this, "Command2"};
    ui::TextArray Text1{*this, "Text1"}, Text2{*this, "Text2"};
    ui::LabelArray Label1{*this, "Label1"}, Label2{*this, "Label2"}, Label3{*this, "Label3"},
        Label4{*this, "Label4"}, Label5{*this, "Label5"}, Label6{*this, "Label6"}, Label7{*this, "Label7"},
        Label8{*this, "Label8"}, Label9{*this, "Label9"}, Label10{*this, "Label10"};
    ui::PictureBox* PicR16 = nullptr;
    ui::Timer Timer1{*this};

    colour::Curve Sample1, Sample2;
    std::optional<engine::WhitenessIndices> Indices;   // of sample 1, when it converts
    std::optional<engine::SampleGrades> Grades;        // of sample 2 against 1, when both convert
    int16_t WhitenessView = 1;
    int16_t SelectedRow = 1;
    int16_t GradePercent = 100;
    int16_t ReportFontSize = 14;
    bool PrintStarted = false;
    std::unique_ptr<ui::Printer> Report;  // open from the first PRINT until END
    std::unique_ptr<colour::MeasurementRequest> Measurement;
    colour::MeasurementRequestOptions MeasurementOptions;
    // Where END prints the report; set by the window on the first PRINT when empty (tests).
    QString ReportTarget;
    int ReportPages = 0;  // pages of the last report END printed
    ui::DrawRecord* ReportRecord = nullptr;  // when set, the report's operations are noted (tests)

    void Command1_Click(int index);
    void Command2_Click(int index);
    void Label1_Click(int index);
    void Label2_Click(int index);
    void Label6_Click(int index);
    void Text2_LostFocus(int index);
    void Timer1_Timer();
    void wiisP();
    void PPP();
    void PP16();
    void showColumns();
    bool LISTP();
    void clearSamples();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

private:
    void measure(int16_t mode);
    void regrade();
    void endReport();
    void printLine(const QString& head, const QString& value, int valueColour);
    void printRule();
    void startLine(double lineHeight);
    bool firstActivationDone_ = false;
    int MeasuringButton = 4;  // the "~" button of the request under way or last ended
};

}  // namespace tinctor::qc
