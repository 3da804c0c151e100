#pragma once
// A click reaches its control as its press, then its release, whatever the press sets off
// first. A press that takes the focus from an entry box runs the box's lost-focus handling
// before the press itself reaches the control it was made on; when that handling lets pending
// events through (a recalculation's event pump), the click's own release, already waiting in
// the queue, would reach the control before its press, and the click would do nothing. So
// while a press is being handed to its window, the mouse input that an event pump meets is
// held, and handed on in its order once the press has arrived.
namespace tinctor::ui {

// Puts the rule on the application, once; every window asks for it when it is made.
void keepClicksInOrder();

}  // namespace tinctor::ui
