#pragma once
// The hue-circle dye data editor DCHDAT: the dye table of DCHR.dat in pages of 24 rows (code,
// depth D, chroma C, hue H and reference amount R), the three-dye sets of DCHR2.dat in pages
// of 40, the three-dye calculator with its calibration of the reference amounts, and the hue
// diagram (hexagon or circle) marking the selected dye and the target. It edits the files of
// the data root chosen in the main window, the ones the colour description workbench reads.
// The texts and the calculator are engine/dch_dye_texts and engine/three_dye_calibration;
// this class holds the controls and the handlers.
#include <array>
#include <cstdint>
#include <map>

#include "colour/hue_circle_geometry.h"
#include "engine/huecircle/dch_dye_texts.h"
#include "engine/huecircle/three_dye_calibration.h"
#include "huecircle/hue_diagram.h"
#include "ui/form.h"
#include "ui/picture_box.h"
#include "ui/position_memory.h"

namespace tinctor::huecircle {

// The editor's own numbering of its diagram kinds.
enum EditorDiagramKinds : int16_t { EditorHexagon = 1, EditorCircle = 2 };

class DCHDAT : public ui::Form {
    Q_OBJECT

public:
    DCHDAT();

    ui::ButtonArray Command1{*this, "Command1"};
    ui::TextArray Text1{*this, "Text1"};
    ui::LabelArray Label1{*this, "Label1"}, Label2{*this, "Label2"}, Label3{*this, "Label3"}, Label4{*this, "Label4"},
        Label5{*this, "Label5"}, Label6{*this, "Label6"}, Label7{*this, "Label7"}, Label8{*this, "Label8"},
        Label9{*this, "Label9"}, Label10{*this, "Label10"}, Label11{*this, "Label11"}, Label12{*this, "Label12"};
    ui::PictureBox* Picture1 = nullptr;

    // Window state (kept for the life of the window).
    int16_t CurrentPage = 0;   // dye page 0..29
    int16_t SelectedRow = 1;   // 1..24
    int16_t SetPage = 0;       // 0..5
    int16_t SelectedSet = 1;   // 1..40 of the set page
    int16_t DiagramKind = EditorHexagon;
    int16_t DeleteSwitch = 0, CalibrationSwitch = 0;
    std::array<float, 3> CorrectionFactors{};
    colour::DiagramGeometry DiagramGeometry;
    int16_t FirstActivationDone = 0;
    // What each box showed when the window last filled it or accepted an entry: a box left
    // with it keeps it, a refused entry puts it back.
    std::map<int, QString> ShownText;
    // What each box and slot showed as last read from or written to the files: a box that
    // shows anything else is typed work not saved.
    std::map<int, QString> StoredText;
    std::array<QString, 3> StoredSlotCodes;
    // Counts the saves and loads: a refused entry's colour lasts until the next one.
    int EditGeneration = 0;

    // Unfiled work: a box of the dye page or the set, or a slot, that differs from the files.
    // SAVE files it (the dye page's or the set's); End, the frame close and a page or set
    // click that would load over it are refused while it is held.
    bool holdsUnfiledWork() const override;
    // The held note names the first box or slot that differs, in the language in use.
    std::string heldBecause() const override;
    QWidget* closeControl() override { return &Command1[0]; }
    ui::WindowPosition Position{60, 14, ui::PositionRule::AlwaysSave};

    // The last calculation and what it was made for (calibration needs both to be current).
    engine::ThreeDyeResult LastCalculation;
    engine::ThreeDyeInput LastCalculationInput;

    // Handlers.
    void Command1_Click(int index);
    void Label1_Click(int index);
    void Label2_Click(int index);
    void Label3_Click(int index);
    void Label4_Click(int index);
    void Label12_Click(int index);
    void Text1_LostFocus(int index);

    // Window procedures.
    void getput(int mode);  // 0 loads, 2 saves the dye page
    void PRINT77();         // lists the set page
    void GET333(int mode);  // 0 loads, 2 saves the selected set
    void Y999H();           // the three-dye calculator
    void PPCCB(int16_t mode, float C, float H, int16_t colour);
    void redrawDiagram();
    void pvbvb();           // the captions of the current language

    int32_t selectedSetRecord() const;
    engine::ThreeDyeInput calculatorInput() const;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

private:
    HueDiagram diagram();
    void endWindow();
    void applyAccessCode();
    void slotClick(int slot);
    void showCalculation();
    float boxValue(int index) const;
    void showInBox(int index, const QString& text);
    // The current page's rows as stored, and the R boxes of the rows calibration changed.
    std::array<engine::DyeRowTexts, engine::DyePageRows> storedPage() const;
    void showCalibratedRows(const std::array<engine::DyeRowTexts, engine::DyePageRows>& before);
    int16_t drawKind_ = DiagramHexagon;
    bool closing_ = false;
};

// The window's one instance (made on first use), for the program and the tests.
DCHDAT* dyeDataEditor();

}  // namespace tinctor::huecircle
