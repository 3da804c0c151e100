#pragma once
// The refusal colour on a control says that a click on it was refused, and it stays only as
// long as the reason does: a refusal shown with its cause goes when the cause no longer holds
// (checked after every handler of every window), and any refusal goes when the next click on
// the same control passes (its handler refuses it again when the reason still holds). The
// control then shows the colour it had before the refusal.
#include <functional>

class QWidget;

namespace tinctor::ui {

// Shows the refusal colour on `control` until `cause` no longer holds.
void refuseWhile(QWidget& control, std::function<bool()> cause);
// Takes the refusal colour off every control whose cause has gone.
void recheckRefusals();
// Takes the refusal colour off `control`, whatever caused it.
void clearRefusal(QWidget& control);

namespace detail {
// Notes the colour a control shows before it is given the refusal colour (setBackColour).
void noteColourBeforeRefusal(QWidget& control, const QColor& before);
// Forgets that colour: the control's refusal colour is its own design (an END in magenta),
// which no later click takes off.
void forgetColourBeforeRefusal(QWidget& control);
}  // namespace detail

}  // namespace tinctor::ui
