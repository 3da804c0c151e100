#pragma once
// The dye database editor zqma1: the 420 dyes of the current material listed in 12 pages of
// 35 rows; one dye loaded into the header fields and the 24 level rows; levels measured
// through the measuring program into the working copy (level records 1-24 of the material's
// level file) and stored back in ascending concentration; substrate curves; the curve graph;
// the name search across materials, the name repair and the level summary of all materials.
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "colour/curve.h"
#include "colour/measurement_request.h"
#include "dyedata/own_material.h"
#include "dyedata/stored_boxes.h"
#include "engine/dyes/dye_editor_records.h"
#include "engine/dyes/dye_records.h"
#include "platform/bounded.h"
#include "ui/caption_loader.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/picture_box.h"
#include "ui/position_memory.h"
#include "ui/timer.h"

namespace tinctor::dyedata {

// The code typed into Text1(29) that unlocks storing, deleting and the unit letters.
inline constexpr const char* AccessCode = "4172039586*";
inline constexpr int ListRows = 35;
inline constexpr int ListPages = 12;
inline constexpr int Levels = 24;
inline constexpr int Materials = 26;
inline constexpr int EditorWidth = 20760;
inline constexpr int EditorHeight = 13800;
inline constexpr int PutGetLoad = 1, PutGetSave = 2;

class zqma1 : public ui::Form {
    Q_OBJECT

public:
    zqma1();

    ui::ButtonArray Command1{*this, "Command1"};
    ui::TextArray Text1{*this, "Text1"};  // 0-23 level concentrations, 24-28 header, 29 code, 30 search
    ui::LabelArray Label1{*this, "Label1"};    // level row numbers
    ui::LabelArray Label2{*this, "Label2"};    // lowest reflectance of each level
    ui::LabelArray Label3{*this, "Label3"};    // swatch and K/S figure of each level
    ui::LabelArray Label4{*this, "Label4"};    // headers, option labels, read-outs
    ui::LabelArray Label5{*this, "Label5"};    // wavelengths 400-700
    ui::LabelArray Label6{*this, "Label6"};    // the values beside them
    ui::LabelArray Label7{*this, "Label7"};    // pages 1-12
    ui::LabelArray Label8{*this, "Label8"};    // list: record number
    ui::LabelArray Label9{*this, "Label9"};    // list: name on the dye's swatch
    ui::LabelArray Label10{*this, "Label10"};  // list: level count
    ui::LabelArray Label12{*this, "Label12"};  // point of the lowest reflectance of each level
    ui::LabelArray Label13{*this, "Label13"};  // concentration the K/S step predicts
    ui::LabelArray Label14{*this, "Label14"};  // predicted / entered
    ui::LabelArray Label15{*this, "Label15"};  // list: unit
    ui::LabelArray Label16{*this, "Label16"};  // substrate records 1-26
    ui::LabelArray Label17{*this, "Label17"};  // materials 1-26
    ui::LabelArray Label18{*this, "Label18"};  // search hits
    ui::LabelArray Label19{*this, "Label19"};  // axis captions under the graph
    ui::PictureBox* Picture1;
    ui::Timer Timer2{*this};  // measurement poll

    // Window state: set afresh at every load.
    int32_t SelectedDye = 0;
    int ListPage = 0;
    int ListRow = 0;
    int16_t SavedFlag = 0;
    int16_t DeleteArmed = 0;
    int16_t DefaultMaterialArmed = 0;
    int16_t Deleting = 0;
    int16_t FirstActivationDone = 0;
    ui::WindowPosition Position{55, 1, ui::PositionRule::KeepUnlessChanged};

    // Level state.
    int SelectedLevel = 0;
    colour::Curve LevelCurve;
    float LevelConcentration = 0;
    int16_t KsDisplayMode = 1;
    int16_t SubstrateMode = 0;
    int16_t SubstrateChoice = 0;     // the substrate record chosen with Label16, 0 = none
    bool SubstrateMeasured = false;  // MeasuredSubstrate holds a measurement for the chosen record
    int16_t KeepBoxesRefresh = 0;
    // The level and header boxes (0-28) as the loaded dye holds them: a box still showing its
    // stored text is saved as stored, to the last place; a refused entry brings its text back.
    StoredBoxes Stored;
    // The value box `index` stands for in a save: the stored one while it shows it.
    double boxValue(int index) const;
    platform::Bounded<double, 1, 24> Figure;  // K/S figure of each level row, 0 = none
    std::string LoadedDate;          // date stamp of the header last loaded
    std::string LoadedName;          // the name of the dye loaded, as its record holds it
    // The material the window shows: its own, in force only while its steps run.
    OwnMaterial Own;
    // The dye records the click under way changes (the working copy, units, repaired names, a
    // dye deleted), read back through here while it runs and written as one change at its end.
    engine::DyeEditorRecords Records;
    // Runs one step of the window (a click, a key, a box left, a timer tick) under its own
    // material; the outermost step writes what it staged as one change when it ends.
    template <class F>
    void step(F&& f) {
        const StepEnd end{*this};
        if (stepDepth_++ == 0) Records.forgetOpenFiles();
        Own.step(std::forward<F>(f));
    }
    // Writes the records staged so far as one change. On a failure nothing of them is on disk:
    // the window then shows no dye, so that nothing it showed can be saved into one.
    bool writeClickRecords();
    colour::Curve MeasuredSubstrate; // the substrate curve last measured
    int16_t DeleteFileMaterial = 0;  // the material "del" was armed for, 0 = not armed

    // The measurement under way (one shared request of the colour layer) and what it was made
    // for: the substrate, or a level row of one dye of one material.
    std::unique_ptr<colour::MeasurementRequest> Measurement;
    colour::MeasurementRequestOptions MeasurementOptions;
    bool MeasuringSubstrate = false;
    int MeasuringLevel = 0;
    int32_t MeasuringDye = 0;
    int16_t MeasuringMaterial = 0;
    int16_t MeasuringSubstrateRecord = 0;

    // Handlers.
    void Command1_Click(int index);
    // Unfiled work: what SAVE would write for the dye loaded (its name, price and texts, its
    // levels with their concentrations and curves) and a substrate measured for the chosen
    // record, beside what the dye files hold of the same. While they differ, OK, END, the
    // frame's close and every handler that clears the window or loads another dye, page,
    // material or substrate record over them is refused on the clicked control ("確認" for the
    // frame's close). SAVE files them, "清除" drops them.
    ui::WorkImage workToFile() const override;
    ui::WorkImage workOnFile() const override;
    QWidget* closeControl() override { return &Command1[5]; }
    // The levels SAVE stores, in the order it stores them: the rows whose box holds a
    // concentration above 0 and below 9999 and whose working record holds a measured curve,
    // ascending, equal values in row order.
    std::vector<engine::DyeLevelRecord> levelsToSave() const;
    // The level rows (1-24) whose box holds a concentration above 0 while their working record
    // holds no measured curve: typed ahead of measuring, they are work SAVE cannot store.
    std::vector<int> unmeasuredRows() const;
    // The dye the held note names: its name, or "dye <record>" for a record without one.
    std::string shownDye() const;
    void Label1_Click(int index);
    void Label4_Click(int index);
    void Label7_Click(int index);
    void ListRow_Click(QWidget& clicked, int index);  // Label8, Label9 or Label10 of row `index`
    // Selects list row `index`. Only a direct click on a row deletes an armed dye; the rows
    // the window selects itself (page change, - and +, the reload after a save) never do.
    void selectDye(int index, bool direct);
    // Selects level row `index`; likewise only a direct click deletes an armed level.
    void selectLevel(int index, bool direct);
    void Label13_Click(int index);
    void Label15_Click(int index);
    void Label16_Click(int index);
    void Label17_Click(int index);
    void Text1_KeyPress(int index, int& keyAscii);
    void Text1_LostFocus(int index);
    void Timer2_Timer();

    // Window procedures.
    // Moves the loaded dye between the fields and the dye files: PutGetLoad puts the header of
    // dye r into the fields (false when it has no name); PutGetSave stores the loaded dye.
    bool putget1(int mode, int32_t r = 0);
    void clscls();
    void pvbvb();  // the captions of the current language
    void PRINT111();
    int32_t CCCCC24();
    void pt5656();
    int32_t GET111(int16_t material);
    void to6to7(int32_t r);       // the working copy refilled from dye r
    void showDye(int32_t r);      // header and levels of dye r (0: the working records only)
    void ZQ03C(int mode, const colour::Curve& curve, int colour, int style);
    void gridForCurve(const colour::Curve& curve);
    void reverseLevels();
    // The swatch, K/S figure, lowest reflectance and its point of level row k.
    void showLevelSwatch(int k, const colour::Curve& curve);
    void measureClick();
    // Ends a waiting measurement without taking anything; the measuring button shows the
    // refusal colour until the next request.
    void cancelMeasurement();
    void deleteHeaderFile();
    void disarmDeleteFile();
    // The strength linearity read-outs of every level row, from the shown figures and boxes.
    void showLinearity();
    void saveSubstrate();
    // Forgets a substrate measured and not saved; the program-wide substrate is the chosen
    // record's again.
    void dropMeasuredSubstrate();
    void closeWindow(bool withEnd);

    bool codeTyped(bool trimmedCompare) const;
    // Enables "save" (and "KS") while the access code stands in its box.
    void applyCode();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    // A language chosen while the window is open: its captions in that language at once.
    void languageChanged() override { pvbvb(); }

private:
    // Writes `levels` as levels 1.. of dye r and empties the dye's levels after them, header r
    // with the fields, the count and the level summary of what was written, and the working
    // copy filled again from them, as one change. False when it failed: nothing of it is on
    // disk and the screen is as before.
    bool storeDye(int32_t r, const std::vector<engine::DyeLevelRecord>& levels, const std::string& name,
                  bool fieldsFromBoxes);
    void closingSteps(bool withEnd);
    bool loadHeader(int32_t r);
    void saveDye();
    bool closingDone_ = false;
    struct StepEnd {
        zqma1& w;
        ~StepEnd() {
            if (--w.stepDepth_ == 0) w.writeClickRecords();
        }
    };
    int stepDepth_ = 0;
};

const std::vector<ui::ControlSpec>& dyeEditorLayout();
const std::vector<ui::CaptionEntry>& dyeEditorCaptions();

}  // namespace tinctor::dyedata
