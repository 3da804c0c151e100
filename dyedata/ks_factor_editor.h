#pragma once
// The K/S factor set editor KS31ZQ: the 31 per-wavelength factors of one of the 24 numbered
// sets in boxes, the set buttons, quick values written into a box by a click on its
// wavelength, and the guarded clear (CLS), copy (COPY) and SAVE. A set loaded by a click
// becomes the active set at once (KsWeights holds its factors and, in element 32, its
// number); CLS and COPY only choose the set that SAVE or the copy writes into, and SAVE makes
// the set it wrote the active one, on file too. The window reads no caption texts and
// remembers no position.
#include <cstdint>
#include <vector>

#include "dyedata/stored_boxes.h"
#include "ui/form.h"
#include "ui/layout.h"

namespace tinctor::dyedata {

inline constexpr const char* KsFactorAccessCode = "6813227409*";
inline constexpr int KsFactorWindowWidth = 6000, KsFactorWindowHeight = 6240;
inline constexpr int KsFactorCodeBox = 31;

class KS31ZQ : public ui::Form {
    Q_OBJECT

public:
    KS31ZQ();

    ui::TextArray Text1{*this, "Text1"};  // 0-30 the factors of 400-700 nm, 31 the access code
    ui::LabelArray Label1{*this, "Label1"}, Label2{*this, "Label2"}, Label3{*this, "Label3"},
        Label4{*this, "Label4"};
    ui::ButtonArray Command1{*this, "Command1"};

    // Window state.
    int16_t CurrentSet = 1;   // the highlighted set: SAVE writes into it
    float QuickValue = 1;
    int16_t ClearMode = 0;
    int16_t CopyMode = 0;
    // The 31 factor boxes as the current set holds them: SAVE writes only the boxes changed.
    StoredBoxes Stored;

    // Mode 2 saves the boxes into the current set and makes it the active set; every mode then
    // loads the current set into the boxes and KsWeights. False when a file step failed.
    bool getput(int mode);

    void Command1_Click(int index);
    void Label1_Click(int index);
    void Label2_Click(int index);
    void Label3_Click(int index);
    void Label4_Click(int index);
    void Text1_LostFocus(int index);

    // Unfiled work: the 31 factors SAVE would write into the current set, as the file keeps
    // them ("0.00"), beside the set on file. END, the frame's close and a set click that would
    // load or clear the boxes are refused over it (END, magenta at rest, shows the refusal
    // inverted); SAVE files it, typing the stored factors back drops it, COPY files the boxes
    // into another set.
    ui::WorkImage workToFile() const override;
    ui::WorkImage workOnFile() const override;
    QWidget* closeControl() override { return &Command1[0]; }

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    bool codeGiven() const;
    void showModes();
};

const std::vector<ui::ControlSpec>& ksFactorEditorLayout();

}  // namespace tinctor::dyedata
