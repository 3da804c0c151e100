#pragma once
// The auxiliaries editor ZQdata: the dyehouse's auxiliary chemicals, 32 records a page on 19
// pages; a row's record is loaded into the edit row, stored back after the access code has
// been given, and the records carrying the edit row's code are found (the first six among
// the first 600 records). Files by concern: the list and search (auxiliaries_list.cpp), the
// edit row and store (auxiliaries_edit_row.cpp), the layout (auxiliaries_window_layout.cpp).
#include <cstdint>
#include <vector>

#include "dyedata/stored_boxes.h"
#include "engine/records/list_records.h"
#include "ui/caption_loader.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/position_memory.h"

namespace tinctor::dyedata {

inline constexpr const char* AuxiliaryAccessCode = "6813227409*";
inline constexpr int AuxiliaryRows = 32, AuxiliaryPages = 19;
inline constexpr int32_t AuxiliarySearchLimit = 600;
inline constexpr int AuxiliaryWindowWidth = 14760, AuxiliaryWindowHeight = 10860;

class ZQdata : public ui::Form {
    Q_OBJECT

public:
    ZQdata();

    ui::ButtonArray Command1{*this, "Command1"};
    ui::TextArray Text1{*this, "Text1"};  // 0 access code, 1-14 edit row, 15-16 display, 17 code
    ui::LabelArray Label1{*this, "Label1"}, Label2{*this, "Label2"}, Label3{*this, "Label3"},
        Label4{*this, "Label4"}, Label5{*this, "Label5"}, Label6{*this, "Label6"}, Label7{*this, "Label7"},
        Label8{*this, "Label8"}, Label9{*this, "Label9"}, Label10{*this, "Label10"}, Label11{*this, "Label11"},
        Label12{*this, "Label12"}, Label13{*this, "Label13"}, Label14{*this, "Label14"},
        Label15{*this, "Label15"}, Label16{*this, "Label16"}, Label17{*this, "Label17"},
        Label18{*this, "Label18"}, Label19{*this, "Label19"}, Label20{*this, "Label20"},
        Label21{*this, "Label21"};

    // Window state.
    int CurrentPage = 1;        // 1-19
    int ChosenRow = 1;          // 1-32
    int32_t LoadedRecord = 0;   // the record that SAVE writes
    int XZChoice = 0;           // 0 none, 1 X, 2 Z: shown only
    engine::AuxiliaryChemicalRecord LoadedImage;  // as loaded: its reserved bytes go back
    // The edit row's boxes and the two code labels as the loaded record holds them: SAVE
    // writes the fields of the boxes changed, the others go back byte for byte.
    StoredBoxes Stored;
    ui::WindowPosition Position{60, 10, ui::PositionRule::AlwaysSave};

    void pvbvb();
    void Command1_Click(int index);
    void Label1_Click(int index);
    void Label2_Click(int index);
    void Label13_Click(int index);
    void Label20_Click(int index);
    void Label21_Click(int index);
    void Text1_LostFocus(int index);
    void Text1_KeyPress(int index, int& keyAscii);
    void Text1_KeyDown(int index, int keyCode, int shift);

    // Unfiled work: the record SAVE would write from the edit row beside the record on file.
    // While they differ, END, the frame's close, a row click and every reload of the edit row
    // (a page, a search hit) are refused; SAVE files the row, typing the stored values back (or
    // emptying a row loaded empty) drops it.
    ui::WorkImage workToFile() const override;
    ui::WorkImage workOnFile() const override;
    QWidget* closeControl() override { return &Command1[0]; }

protected:
    void Form_Load() override;

private:
    void refreshList();
    void loadEditRow(int32_t record);
    void clearEditRow();
    void search();
    void store();
    // The record SAVE writes from the edit row into `image`; false (and the boxes whose text
    // does not fit their field in `unfit`) when SAVE would refuse.
    bool composeRecord(engine::AuxiliaryChemicalRecord& image, std::vector<int>* unfit) const;
    bool editRowUnchanged() const;
    void applyCode();
    bool codeGiven() const;
    int32_t rowRecord(int row) const;  // record number on list row 1-32
};

// A record number as a list row shows it ("####").
QString recordNumberText(int32_t record);

const std::vector<ui::ControlSpec>& auxiliariesWindowLayout();
const std::vector<ui::CaptionEntry>& auxiliariesWindowCaptions();

}  // namespace tinctor::dyedata
