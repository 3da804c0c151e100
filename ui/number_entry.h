#pragma once
// What every window's number boxes refuse alike, with the reason shown on the window's title
// bar in the language in use:
// - a number box emptied over a value it showed (a stored value, or a job's figure) is refused
//   as an entry that is no number is: it shows its earlier text again, in the refusal look
//   until something else is typed; a colourist who means 0 types 0;
// - a number below 0 where the quantity has no sign (a fraction between -1 and 0 included);
// - a number with more decimal places than its stored field keeps.
#include <QString>

namespace tinctor::ui {

class EntryBox;

// The caption texts of these reasons.
inline constexpr int EmptiedNumberText = 4020, BelowZeroText = 4021, TooManyPlacesText = 4022;

// `typed` is empty (blanks aside) where `before` held a value.
bool emptiedOverValue(const QString& typed, const QString& before);
// The decimal places `typed` needs ("1.25" 2, "1.50" 1, "3" and "3.0" 0).
int decimalPlaces(const QString& typed);

// The reason the rules above refuse `typed` in a number box that showed `before`: emptied over a
// value (EmptiedNumberText), a number below 0 where the quantity has no sign (`signless`,
// BelowZeroText), more decimal places than `places` keeps (TooManyPlacesText; places below 0:
// any number of places); 0 when they do not refuse it (the window's own range still may).
int numberEntryRefusal(const QString& typed, const QString& before, bool signless, int places);

// The box shows `earlier` again, in the refusal look (with reason `text`) until its text is
// changed.
void refuseShowingAgain(EntryBox& box, const QString& earlier, int text);
// An emptied box refused: `earlier` comes back, the reason EmptiedNumberText.
void refuseEmptied(EntryBox& box, const QString& earlier);

}  // namespace tinctor::ui
