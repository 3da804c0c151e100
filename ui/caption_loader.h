#pragma once
// The caption loader every window runs at load and when the language changes: for each
// (control, text number) of the window's table, in table order, the text of that number in
// the current language becomes the control's caption (an empty text, an empty caption).
#include <cstdint>
#include <span>
#include <string_view>

#include "ui/layout.h"

namespace tinctor::ui {

class Form;

// The array name of a caption-table row that gives the window's title (its index unused): the
// title is the user-facing name in the current language, as on the button that opens it.
inline constexpr std::string_view WindowTitle = "(title)";

struct CaptionEntry {
    std::string_view array;
    int index;
    int textNumber;
};

// The language step of every loader: with `languageCycle` below 1 the stored language is
// read; otherwise it becomes the current language, is stored in the caption table and, as
// one digit, in record 1 of settings file 56, and every loaded window is told of the change
// (Form::noteLanguageChanged).
void chooseLanguage(int16_t languageCycle);

// Completes or removes a language choice cut off between its two records (the caption folder's
// change): run before the stored language is read.
void recoverLanguageChoice();

// Sets the captions of the table. A row naming a control the window lacks is logged and
// skipped; the other captions are still set. Returns the number of captions set.
int loadCaptions(Form& form, std::span<const CaptionEntry> table);

// Sets only the window's title: text `textNumber` in the current language (for a window that
// has no other caption-table texts).
void loadTitle(Form& form, int textNumber);

// Sets the window's title (text `titleNumber`) and the caption of every row of its layout
// table that names a caption-table text (for a window with no caption table of its own).
void loadLayoutCaptions(Form& form, int titleNumber, std::span<const ControlSpec> layout);

}  // namespace tinctor::ui
