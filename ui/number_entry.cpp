/*
 * Judges the text typed into a number box and puts the earlier text back when it is refused.
 * numberEntryRefusal yields a reason number, which refuseShowingAgain turns into the box's refusal
 * look.
 */
#include "ui/number_entry.h"

#include <QPointer>

#include "ui/controls.h"
#include "ui/refusal.h"
#include "ui/refusal_reason.h"
#include "ui/windows.h"

namespace tinctor::ui {

bool emptiedOverValue(const QString& typed, const QString& before) {
    return typed.trimmed().isEmpty() && !before.trimmed().isEmpty();
}

int decimalPlaces(const QString& typed) {
    const QString t = typed.trimmed();
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    if (point < 0) return 0;
    // For "1.50" end runs to 4, drops back to 3 over the zero, and 3 - 1 - 1 gives 1.
    qsizetype end = point + 1;
    while (end < t.size() && t[end].isDigit()) ++end;
    // Zeros at the end add no place a field must keep ("1.50" keeps what "1.5" does).
    while (end > point + 1 && t[end - 1] == QLatin1Char('0')) --end;
    return static_cast<int>(end - point - 1);
}

// The emptied test comes first because empty text does not parse, and text that is no number
// returns 0 here, leaving it to the caller.
int numberEntryRefusal(const QString& typed, const QString& before, bool signless, int places) {
    if (emptiedOverValue(typed, before)) return EmptiedNumberText;
    bool number = false;
    const double v = typed.trimmed().toDouble(&number);
    if (!number) return 0;
    if (signless && v < 0) return BelowZeroText;
    if (places >= 0 && decimalPlaces(typed) > places) return TooManyPlacesText;
    return 0;
}

// The text is restored before the refusal is set, since its condition compares the two.
void refuseShowingAgain(EntryBox& box, const QString& earlier, int text) {
    box.setText(earlier);
    box.setCursorPosition(0);
    // The refusal stays while the box shows the text it came back to.
    refuseWhile(box, Reason{text, {}}, [b = QPointer<EntryBox>(&box), earlier] { return b && b->text() == earlier; });
}

void refuseEmptied(EntryBox& box, const QString& earlier) { refuseShowingAgain(box, earlier, EmptiedNumberText); }

}  // namespace tinctor::ui
