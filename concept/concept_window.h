#pragma once
// The concept pages window MODZQ: a title page and the pages of coloured text lines that
// explain the system's methods, one page per button. The page texts come from the page file
// (engine/concept_pages.h); the title page, the captions and the layout are fixed Traditional
// Chinese. The window keeps no position, has no caption loader and hands nothing back.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/concept/concept_pages.h"
#include "platform/bounded.h"
#include "ui/form.h"
#include "ui/picture_box.h"

namespace tinctor::concepts {

using PageTexts = platform::Bounded<std::string, 0, 200>;
using PageColours = platform::Bounded<int16_t, 0, 200>;

class MODZQ : public ui::Form {
    Q_OBJECT

public:
    MODZQ();
    ~MODZQ() override;

    ui::ButtonArray Command1{*this, "Command1"};
    ui::LabelArray Label1{*this, "Label1"};
    ui::PictureBox* Picture1 = nullptr;  // the title page's canvas, in front of the text lines

    void Command1_Click(int index);
    // Clears and parks every text line and the canvas; returns the page metrics.
    void PCLSP(int32_t& width, int32_t& height, int32_t& top, int16_t& pitch, int16_t& fontSize);
    // The page builder: lays out lines 1 to n (never more than the window's 48).
    void print48(int16_t n, const PageTexts& texts, const PageColours& colours);
    // Sizes the window and the canvas.
    void PRINT1();
    // Draws the title page on the canvas.
    void MOD00();
    // Window position memory: this window keeps none.
    bool kk28ss(int) { return true; }

    // Reads the page `name` from the page file (afresh: the file is the user's to change);
    // false, with the reason logged, when the file or the page cannot be read.
    bool readPage(std::string_view name, engine::ConceptPage& page);

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void placeCanvas();
    void markPressed(int index);

    bool activationPending_ = false;  // an activation that came while a page was laid out
};

}  // namespace tinctor::concepts
