#pragma once
// The combination counter k1199: how many dye combinations a search would try for n dye slots
// and a fewest and most number of dyes per combination. A count writes every combination into
// the counter's own list c:\ZQ1199K.DAT, shows their number and lists them 315 to a page. The
// list the automatic combination search runs over is its own: a count never replaces it, also
// while a run goes on or its results are shown. No settings and no position are kept.
#include <cstdint>

#include "ui/caption_loader.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/layout.h"

namespace tinctor::search {

inline constexpr int CounterEntries = 315;  // seven columns of 45
inline constexpr int CounterRows = 45;
inline constexpr int CounterPages = 100;
inline constexpr int CounterCountLabel = 720;

class k1199 : public ui::Form {
    Q_OBJECT

public:
    k1199();

    ui::ButtonArray Command1{*this, "Command1"};  // END (close), END (end the program), count
    ui::LabelArray Label1{*this, "Label1"};       // combinations of the page; 720 the count
    ui::LabelArray Label2{*this, "Label2"};       // fewest dyes per combination
    ui::LabelArray Label3{*this, "Label3"};       // most dyes per combination
    ui::LabelArray Label4{*this, "Label4"};       // number of dye slots
    ui::LabelArray Label5{*this, "Label5"};       // record numbers of the page
    ui::LabelArray Label6{*this, "Label6"};       // list pages 1..100
    ui::LabelArray Label7{*this, "Label7"};       // headings of the three choices and the count

    int16_t MinDyes = 1;
    int16_t MaxDyes = 6;
    int16_t DyeSlotCount = 9;

    void Command1_Click(int index);
    void Label2_Click(int index);
    void Label3_Click(int index);
    void Label4_Click(int index);
    void Label6_Click(int index);
    void pppnnn();
    void pvbvb();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void count();
    void clearCount();
};

const std::vector<ui::ControlSpec>& counterLayout();
const std::vector<ui::CaptionEntry>& counterCaptions();
int counterWidth();
int counterHeight();

}  // namespace tinctor::search
