#pragma once
// The refusal colour on a control says that something done with it was refused, and it stays
// only as long as the reason does:
// - a refusal shown with its cause (refuseWhile) goes when the cause no longer holds (checked
//   after every handler of every window);
// - a refusal painted without a cause (the refusal colour given as a back colour) is the
//   refusal of that one action: it goes at the next click that passes in the same window (its
//   handler runs), which paints it again when it refuses again. Actions are told apart by the
//   user's presses (a mouse button or a key): a box left by the press of a button refuses
//   within that press, and its colour stays through the button's click until the next press.
//   A click that no press brought (made by the program) is an action of its own;
// - any refusal goes when the next click on the same control passes.
// The control then shows the colour it had before the refusal.
#include <functional>

class QColor;
class QWidget;

namespace tinctor::ui {

// Shows the refusal colour on `control` until `cause` no longer holds. A control whose colour
// at rest is the refusal colour shows it with its back and text colours exchanged instead.
void refuseWhile(QWidget& control, std::function<bool()> cause);
// Gives `control` `colour` (not the refusal colour) as its back colour at rest, as a window's
// own display paints it (a timer showing its buttons as the picks stand): a refusal shown on the
// control stays, and `colour` is what it shows once the refusal goes.
void setColourAtRest(QWidget& control, const QColor& colour);
// Takes the refusal colour off every control whose cause has gone.
void recheckRefusals();
// The number of the recheck now running (each recheckRefusals its own), 0 outside one: a cause
// that many controls share (a window's unfiled work) may be worked out once a recheck.
unsigned long long recheckRunning();
// Takes the refusal colour off `control`, whatever caused it.
void clearRefusal(QWidget& control);
// `control` shows the refusal colour as a signal of the window's own (a verdict that blinks in
// it), not as a refusal: no rule of this file takes it off.
void showsDesignColour(QWidget& control);
// An action of the user's begins in `window` and passes (its handler is about to run): the
// refusals painted without a cause by earlier actions on the window's controls go. `click`:
// the action is a click, which begins an action of its own when no press brought it.
void beginPassingAction(const QWidget& window, bool click);
// The span of a click that passes, from before its handler to after it: the first begins an
// action (beginPassingAction); a click that a running handler makes, or lets through while it
// pumps events, is part of that handler's action.
class PassingClick {
public:
    explicit PassingClick(const QWidget& window);
    ~PassingClick();
    PassingClick(const PassingClick&) = delete;
    PassingClick& operator=(const PassingClick&) = delete;
};
// Whether `control` shows a refusal now: the refusal colour, or the exchanged colours of a
// control that is in the refusal colour at rest.
bool showsRefusalLook(const QWidget& control);
// The controls that show a refusal painted without a cause, and those shown with one (tests).
int refusalsWithoutCause();
int refusalsWithCause();

namespace detail {
// Notes that `control` is given the refusal colour (setBackColour), `before` the colour it
// showed: the colour comes back when the refusal goes.
void noteRefusalPainted(QWidget& control, const QColor& before);
// Forgets that colour: the control's refusal colour is its own design (an END in magenta),
// which no later action takes off.
void forgetColourBeforeRefusal(QWidget& control);
}  // namespace detail

}  // namespace tinctor::ui
