#pragma once
// The yellow-red-blue basis-curve window YRB31. Four blocks side by side each show one curve
// set of the basis-curve file (yellow, red and blue curves of 31 points in boxes); the blocks
// flagged with the access code are saved by the block SAVE. Record 1 is the active basis:
// KSPRINT weights a sample's K/S curve with it into yellow, red and blue shares that add up to
// 10, and a total. Samples come from the measuring program, the stored-measurement picker or
// the 300 stored samples; the sample on show is the window's own and never becomes the
// standard of the job in the main window.
// Files by concern: the blocks (basis_curve_blocks.cpp), the samples and measuring
// (basis_curve_samples.cpp), the layout (basis_curve_window_layout.cpp).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "colour/curve.h"
#include "colour/measurement_request.h"
#include "dyedata/stored_boxes.h"
#include "engine/dyes/basis_curve_files.h"
#include "ui/caption_loader.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/picture_box.h"
#include "ui/timer.h"

namespace tinctor::dyedata {

inline constexpr int BasisWindowWidth = 18960, BasisWindowHeight = 12495;
// The plot, between the captions 1-10 and the empty column beside it (twips).
inline constexpr int BasisPlotX = 9600, BasisPlotY = 5880, BasisPlotWidth = 7980, BasisPlotHeight = 5400;
inline constexpr const char* BasisAccessCode = "*KD604218*";

// Box of block b (1-4), curve c (0 yellow, 1 red, 2 blue), point i (1-31).
constexpr int blockBox(int b, int c, int i) { return (b - 1) * 93 + c * 31 + i; }
// First box of column k (1-12).
constexpr int columnFirstBox(int k) { return (k - 1) * 31 + 1; }

// What KSPRINT found: the shares and total, or no value when the total is 0 or the basis
// file could not be read.
enum class ShareResult { Shares, NoValue, FileFailed };

class YRB31 : public ui::Form {
    Q_OBJECT

public:
    YRB31();

    ui::TextArray Text1{*this, "Text1"};  // 0 access code, 1-372 the four blocks
    ui::LabelArray Label1{*this, "Label1"}, Label2{*this, "Label2"}, Label3{*this, "Label3"},
        Label4{*this, "Label4"}, Label5{*this, "Label5"}, Label6{*this, "Label6"}, Label7{*this, "Label7"},
        Label8{*this, "Label8"}, Label9{*this, "Label9"}, Label10{*this, "Label10"}, Label11{*this, "Label11"},
        Label12{*this, "Label12"}, Label13{*this, "Label13"}, Label14{*this, "Label14"},
        Label15{*this, "Label15"}, Label16{*this, "Label16"}, Label17{*this, "Label17"};
    ui::ButtonArray Command1{*this, "Command1"};
    ui::PictureBox* Picture1;  // the sample's normalised K/S curve
    ui::Timer Timer2{*this};   // measurement poll

    // Window state (reset at load).
    float QuickValue = 0;
    int16_t ChosenCurveSet = 0;
    int16_t CurrentBlock = 0;
    int16_t CurrentColumn = 0;
    int16_t ClearColumnMode = 0;
    int16_t AssignmentPending = 0;
    int16_t Activated = 0;
    int16_t SampleSaveArmed = 0;
    int16_t CurrentSample = 0;
    int16_t CopyMode = 0;
    std::string EditFlags = "    ";
    colour::Curve SampleCurve;  // the sample on show, this window's own
    // The shared standard as it was when the stored-measurement picker was opened: the picker
    // loads its pick there, and it is put back once the pick is taken into SampleCurve.
    colour::Curve StandardBeforePick;
    bool PickPending = false;
    // The 372 block boxes as the file holds their values: a box still showing its stored text
    // is saved as stored, to the last place; a typed entry out of 0-5 brings its text back.
    StoredBoxes Stored;
    colour::MeasurementRequestOptions MeasurementOptions;  // tests shorten the time limit
    std::unique_ptr<colour::MeasurementRequest> Measurement;

    // Shares of a K/S curve by the active basis (record 1).
    ShareResult KSPRINT(const colour::KsCurve& ks, float& yellow, float& red, float& blue, float& total);
    void PRINT1();
    // The sum of column k (1-12) under it.
    void columnSum(int column);
    // Mode 2 saves the flagged blocks first; every mode reloads the four blocks. False when a
    // file step failed (the blocks then show what could be read).
    bool putget(int mode, int block);
    // The plot of Picture1: the grid alone, or the grid and a curve.
    void ZQ03C(const colour::Curve* curve);

    void Command1_Click(int index);
    void Label1_Click(int index);
    void Label2_Click(int index);
    void Label3_Click(int index);
    void Label4_Click(int index);
    void Label9_Click(int index);
    void Label10_Click(int index);
    void Label11_Click(int index);
    void Text1_LostFocus(int index);
    void Timer2_Timer();

    // Unfiled work: the values the block SAVE would write into each block's curve set (yellow,
    // red and blue at the 31 points) beside the sets on file. END, the frame's close and every
    // reload of the blocks (a set number, a curve set assigned) are refused over it (END,
    // magenta at rest, shows the refusal inverted); the block SAVE files it (and is refused
    // while a changed block is not flagged), typing the stored values back drops it.
    ui::WorkImage workToFile() const override;
    ui::WorkImage workOnFile() const override;
    bool holdsUnfiledWork() const override;
    std::string heldBecause() const override;
    QWidget* closeControl() override { return &Command1[0]; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

private:
    bool codeGiven() const;
    // The items of the work: the value SAVE writes from a box, and what the file holds there
    // (`read` the block's set as read, none where it could not be read).
    float valueToFile(int block, int curve, int point) const;
    float valueOnFile(int block, int curve, int point, const engine::YrbBasisRecord* read) const;
    // The first item of the work that the file does not hold (false when none).
    bool firstUnfiled(int& block, int& curve, int& point) const;
    // The curve set block b (1-4) shows, 0 when none.
    int32_t blockSet(int block) const;
    void blockFlag(int block);
    // A box of block b shows another value than the file's.
    bool blockChanged(int block) const;
    void blockSelector(int block);
    void columnChoice(int column);
    void recallSample(int row);
    void storeSample();
    void measure();
    void showSample(const char* pattern);
    void takePick(int32_t pick);
    void clearShares(int row);
    // The shares of K/S curve `ks` in row `row`, or none when they have no value.
    void showShares(int row, const colour::KsCurve& ks);
    // Row `row` shows the shares of its own stored sample, or none when it holds no curve;
    // the standard and the plot are not touched.
    void showRowShares(int row);
};

const std::vector<ui::ControlSpec>& basisCurveWindowLayout();
// The title and the layout's caption-table texts, set at load in the current language.
const std::vector<ui::CaptionEntry>& basisCurveWindowCaptions();

}  // namespace tinctor::dyedata
