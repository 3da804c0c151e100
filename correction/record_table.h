#pragma once
// The reflectance record table CIERRR, the correction window's notebook: one editable grid of
// what a correction works on (the standard, the dyed sample and the nine recipe dyes as 31
// reflectance values each, the nine recipe rows, a name and five text lines). The grid is
// filled from the correction window, kept as a record of <DataRoot>\QC\RRRRR.dat, listed and
// recalled, and handed back to the correction window (取), which takes it up at its next
// activation. The record file and its codec are the engine's (engine/qc_job_record.h).
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

namespace tinctor::correction {

class CIERRR : public ui::Form {
    Q_OBJECT

public:
    CIERRR();
    ~CIERRR() override;

    ui::ButtonArray Command1{*this, "Command1"};
    ui::TextArray Text1{*this, "Text1"};
    ui::LabelArray Label1{*this, "Label1"}, Label2{*this, "Label2"}, Label3{*this, "Label3"},
        Label4{*this, "Label4"};

    // Handlers.
    void Command1_Click(int index);
    // A click on a listed number, or (`clicked`) on its name beside it.
    void Label3_Click(int index, QWidget* clicked = nullptr);
    void Text1_LostFocus(int index);

    // Window operations: 0 fills the grid from the correction window's data, 1 takes it back.
    void PUTGETRRR(int mode);
    // 2 saves the grid as a new record (false when the save failed); 0 recalls `record`.
    bool putget(int mode, int32_t record);
    // Lists 40 records from `start` downwards (0 = the newest).
    void PRINT1(int64_t start);
    // Recolours the 11 column headers from the grid.
    void F31F31();

    // Unfiled work, derived: workToFile() is what SAVE would keep now (every box but the list's
    // start), workOnFile() what the table stood on: the grid as it was filled from the correction
    // window, recalled from the file, saved or taken. SAVE files it, 取 hands it to the
    // correction window, CLS drops it; END, the frame close and a recall over it are refused.
    ui::WorkImage workToFile() const override;
    // What the record (or the correction window) holds, its items named as the boxes are now.
    ui::WorkImage workOnFile() const override { return OnFile.namedAs(workToFile()); }
    // As workToFile() != OnFile, box by box without naming them: every refusal shown over the
    // grid asks it again after each event.
    bool holdsUnfiledWork() const override;
    QWidget* closeControl() override { return &Command1[0]; }
    ui::WorkImage OnFile;
    // What the box showed when it got the focus: a refused entry puts it back.
    QString FocusText;
    // Why 取 cannot hand the grid over now, as the caption text of its reason (0: it can): no
    // correction window open to take it, a standard without all 31 points (an emptied table
    // included), or a dyed sample with some points missing, or emptied where the correction
    // window's job has one.
    int takeRefusal() const;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

private:
    void refuseEntry(int index, int reasonText);
    void emptyBoxes();
    // True when neither the grid nor a recipe row holds anything a record could keep.
    bool nothingToKeep();
    void clearAndList();
    void closeWith(int16_t state);
    bool firstActivation_ = false;
};

// Registers "CIERRR" with the window registry (the correction window's button 35 opens it).
void registerRecordTableWindow();
CIERRR* recordTableWindow();
void releaseRecordTableWindow();

}  // namespace tinctor::correction
