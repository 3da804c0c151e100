#pragma once
// The dye-code sets COD999: the ready-made dye combinations of the code-set file, 25 to a
// page with a swatch for every dye. The user chooses a set (its dyes go into the nine boxes),
// types or picks dyes in the dye table, stores the boxes into the set (and moves on to the
// next one), and empties sets with the clear mode. Centred at every load; no position kept.
// The material clicked here chooses what a typed code is looked up in; it reaches no other
// window. Codes typed and not saved are unfiled work: a click on the set on show drops them.
#include <array>
#include <optional>
#include <cstdint>
#include <string>

#include "ui/caption_loader.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/refusal_reason.h"

namespace tinctor::search {

inline constexpr int CodeSetBlocks = 25;
inline constexpr int CodeSetPages = 50;

class COD999 : public ui::Form {
    Q_OBJECT

public:
    COD999();

    ui::ButtonArray Command1{*this, "Command1"};  // end, save
    ui::TextArray Text1{*this, "Text1"};          // dye names of slots 1..9
    ui::LabelArray Label1{*this, "Label1"};       // block headers 0..24, swatch switch 25
    ui::LabelArray Label2{*this, "Label2"};       // block cells: slot number
    ui::LabelArray Label3{*this, "Label3"};       // block cells: dye name on its swatch
    ui::LabelArray Label4{*this, "Label4"};       // page tabs
    ui::LabelArray Label5{*this, "Label5"};       // "1".."9" beside the boxes; 9 opens the dye table
    ui::LabelArray Label6{*this, "Label6"};       // clear mode, material caption
    ui::LabelArray Label7{*this, "Label7"};       // materials 1..26
    ui::LabelArray Label8{*this, "Label8"};       // block cells: material

    // Window state.
    int CurrentPage = 1;
    int CurrentBlock = 1;
    int32_t CurrentRecord = 1;
    bool ClearArmed = false;
    bool SwatchesOn = false;
    bool DyeTableReturn = false;
    bool ShownOnce = false;
    // The material shown (a typed code names a dye of it), and each box's material: the one
    // its code was typed or loaded under (0 for an empty box).
    int16_t ShownMaterial = 1;
    std::array<int16_t, 9> BoxMaterials{};
    // The dye table's opening the boxes wait for: its "確認" fills them, its END leaves them.
    int32_t DyeTableOpening = 0;

    // What SAVE would write into the set on show (each box's code and material), beside what
    // the code-set file holds there.
    ui::WorkImage workToFile() const override;
    ui::WorkImage workOnFile() const override;
    QWidget* closeControl() override { return &Command1[0]; }

    // Handlers.
    void Command1_Click(int index);
    void Text1_LostFocus(int index);
    void Label1_Click(int index);
    void Label4_Click(int index);
    void Label5_Click(int index);
    void Label6_Click(int index);
    void Label7_Click(int index);

    // Window procedures.
    void PRINT1();
    void pvbvb();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    // A page shown; `byTab`: a click on its tab, the only page display that an armed clear
    // mode empties the page on (activation and the swatch switch never empty a set).
    void showPage(int page, bool byTab);
    // A set chosen; `byHeader`: a click on its header, the only set choice that an armed clear
    // mode empties the set on (storing moves on without emptying the next set).
    void chooseSet(int block, bool byHeader);
    void emptySet(int block);
    void setClearMode(bool armed);
    void refuse(QWidget& control, int reasonText, std::string detail = {});
    // The codes the boxes hold now, trimmed.
    std::array<std::string, 9> boxCodes() const;
    // Why box `k` (0..8) cannot be stored as it stands: none when it can.
    std::optional<ui::Reason> boxFault(int k) const;
    // The codes each box showed when it was last filled or taken, for a refused entry.
    std::array<QString, 9> accepted_{};
};

const std::vector<ui::ControlSpec>& codeSetLayout();
const std::vector<ui::CaptionEntry>& codeSetCaptions();
int codeSetWidth();
int codeSetHeight();

}  // namespace tinctor::search
