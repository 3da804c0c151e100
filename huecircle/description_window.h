#pragma once
// The colour description workbench DCH3131: the used and an adjusted recipe side by side as
// points of the hue diagram, moved by row steps, a percentage, a wanted total or depth
// difference or a click on the diagram (three dyes solved, the others kept), and handed back
// into the main window's grid on confirm. The arithmetic is engine/recipe_description; this
// class holds the controls and the handlers. Files: layout (description_window_layout.cpp),
// life cycle, hand-back and handlers (description_window.cpp).
#include <QMouseEvent>
#include <cstdint>
#include <functional>

#include "engine/recipe_description.h"
#include "huecircle/hue_diagram.h"
#include "ui/form.h"
#include "ui/picture_box.h"
#include "ui/position_memory.h"

namespace tinctor::huecircle {

// The hue diagram's picture: remembers the pointer and reports a click.
class DiagramPicture : public ui::PictureBox {
public:
    using ui::PictureBox::PictureBox;
    std::function<void(float x, float y)> onClick;  // twips

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

class DCH3131 : public ui::Form {
    Q_OBJECT

public:
    DCH3131();

    ui::ButtonArray Command1{*this, "Command1"};
    ui::TextArray Text1{*this, "Text1"};
    ui::LabelArray Label1{*this, "Label1"}, Label2{*this, "Label2"}, Label6{*this, "Label6"},
        Label10{*this, "Label10"}, Label11{*this, "Label11"}, Label14{*this, "Label14"},
        Label15{*this, "Label15"}, Label16{*this, "Label16"}, Label18{*this, "Label18"}, Label9{*this, "Label9"};
    DiagramPicture* Picture1 = nullptr;

    // Window state (kept for the life of the window).
    colour::DiagramGeometry DiagramGeometry;
    int16_t DiagramKind = DiagramHexagon;
    int16_t FirstActivationDone = 0;
    float AmountStep = 0.005f;
    int16_t ModeLabel = 0;
    int16_t DisplayModeLabel = 0;
    int16_t GramsMode = 1;
    float ClickedHue = colour::HueCircleNoResult;
    int16_t TriadRow = 0;
    int16_t YrbSource = 2;
    int16_t PickerPending = 0;
    float PointerX = 0, PointerY = 0;
    engine::DchPoint UsedPoint, AdjustedPoint;
    engine::DescriptionAmounts AdjustedAmounts;
    engine::RowYrbTable RowYrbTable;
    engine::TriadTable Triads;
    ui::WindowPosition Position{60, 15, ui::PositionRule::AlwaysSave};
    // Runs inside the display modes' busy stretch, where their spectral comparison runs.
    std::function<void()> DisplayModeSearch;

    // Handlers.
    void Command1_Click(int index);
    void Label1_Click(int index);
    void Label2_Click(int index);
    void Label10_Click(int index);
    void Text1_LostFocus(int index);
    void Picture1_Click();

    // Back from the dye picker (the activation that follows it).
    void takePickedDyes();

    // The description routines.
    void P7P7AA();
    void PRINT1();
    void M111M();
    void M333M();
    void clscls();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

private:
    HueDiagram diagram();
    void firstActivation();
    void displayMode(int index);
    void showPercentages();
    void endWindow();
    void confirm();
    void toggleStartOption();
    void chooseOne(std::initializer_list<int> labels, int chosen, int onColour = 11, int offColour = 7);
    float boxValue(int index) const;
    bool closing_ = false;
};

// The window's one instance (made on first use), for the program and the tests.
DCH3131* descriptionWindow();

}  // namespace tinctor::huecircle
