#pragma once
// The dilution-series window print48: a dye dyed at 72 concentrations c(i) = s x q^(i-1) is
// measured patch by patch at one analysis point; patches 1-48 get the K/S of their working
// value, the ratio to the patch before, four block averages of those ratios and a depth level
// back-calculated through the depth scale in use. Series are kept in records 1-81 of the
// depth-scale file (the main window builds its depth scale from one of them). Measurements
// come through the shared measurement request and become the system's standard; no patch
// curve is written anywhere else.
// Files by concern: the patches and their figures (dilution_series_patches.cpp), the records
// (dilution_series_records.cpp), measuring (dilution_series_measuring.cpp), the layout
// (dilution_series_layout.cpp).
#include <cstdint>
#include <memory>
#include <vector>

#include "colour/depth_scale.h"
#include "colour/measurement_request.h"
#include "dyedata/stored_boxes.h"
#include "ui/caption_loader.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/timer.h"

namespace tinctor::dyedata {

inline constexpr const char* DilutionAccessCode = "4172039586*";
inline constexpr int DilutionWindowWidth = 17520, DilutionWindowHeight = 11160;
inline constexpr int SeriesPatches = 72, FiguredPatches = 48;
inline constexpr int StartBox = 0, RatioBox = 1, SeriesNameBox = 2, CodeBox = 4, PointBox = 3;

class print48 : public ui::Form {
    Q_OBJECT

public:
    print48();

    ui::TextArray Text1{*this, "Text1"};  // 0 s, 1 q, 2 name, 3 analysis point, 4 code, 5-12 ranges
    ui::LabelArray Label1{*this, "Label1"}, Label2{*this, "Label2"}, Label3{*this, "Label3"},
        Label4{*this, "Label4"}, Label5{*this, "Label5"}, Label6{*this, "Label6"}, Label7{*this, "Label7"},
        Label8{*this, "Label8"}, Label9{*this, "Label9"}, Label10{*this, "Label10"}, Label11{*this, "Label11"},
        Label12{*this, "Label12"}, Label13{*this, "Label13"}, Label14{*this, "Label14"},
        Label15{*this, "Label15"};
    ui::ButtonArray Command1{*this, "Command1"};
    ui::Timer Timer2{*this};  // measurement poll

    // Window state; kept while the window is closed, reset by its load.
    int16_t CurrentPatch = 0;    // 0 none yet, else 1-72
    int16_t CurrentRecord = 1;   // 1-81
    float AdjustmentStep = 0.01f;
    int16_t Activated = 0;
    // The boxes 0-3 and the measured and working values of the 72 patches as the loaded record
    // holds them: a box or value still showing its stored text is saved as stored, to the
    // last place; a typed text the box refuses brings back the text it showed.
    StoredBoxes Stored;
    colour::MeasurementRequestOptions MeasurementOptions;  // tests shorten the time limit
    std::unique_ptr<colour::MeasurementRequest> Measurement;

    void print5();   // the concentration series
    void pkspks();   // K/S of patches 1-48 and their successive ratios
    void CC48CC();   // the four ratio averages
    // Mode 2 stores the window into `record` first; both modes then load `record`. False when
    // the file could not be read or written (the window then shows what it showed before).
    bool PUTGET5(int mode, int record);
    void pvbvb();    // caption loader

    // The analysis point of the point box: 1-31, or 0 when the box names none.
    int analysisPoint() const;

    void Command1_Click(int index);
    void Label1_Click(int index);
    void Label5_Click(int index);
    void Label6_Click(int index);
    void Label7_Click(int index);
    void Label11_Click(int index);
    void Text1_LostFocus(int index);
    void Timer2_Timer();

    // Unfiled work: the record "save" would write (name, start, ratio, the measured and working
    // values of the 72 patches, the analysis point) beside the record on file. END, the frame's
    // close and a click on another record are refused over it; the access code and "save" file
    // it, a click on the button of the record on show loads it again and so drops it.
    ui::WorkImage workToFile() const override;
    ui::WorkImage workOnFile() const override;
    QWidget* closeControl() override { return &Command1[0]; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

private:
    void adjust(int patch, float by);
    void copyMeasured();
    void backCalculate();
    void measure();
    void takeAnswer();
    // Leaving box 0-3: false (the text the box showed put back, the refusal colour) when the
    // typed text is refused.
    bool takeBox(int index);
    // The start or ratio as the series is built and saved from the box.
    float seriesValue(int index) const;
    // Record `record` as the file holds it (the file's buffer stays as it was); false when it
    // cannot be read.
    static bool recordOnFile(int record, colour::DepthScaleFileRecord& out);
    // The window put into `record` (read from the file before) as "save" writes it.
    void putWindowInto(colour::DepthScaleFileRecord& record) const;
};

const std::vector<ui::ControlSpec>& dilutionSeriesLayout();
const std::vector<ui::CaptionEntry>& dilutionSeriesCaptions();

}  // namespace tinctor::dyedata
