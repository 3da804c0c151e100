/*
 * Remembers, for each box, the text shown with a stored value, that value and the last text taken,
 * so that a window can tell an edited box from an untouched one. show starts the record; leave and
 * retype move only the last taken text, never the stored one. unchanged, value and anyChanged
 * therefore compare against what was first shown, however many entries were taken since.
 */
#include "dyedata/stored_boxes.h"

#include <QPointer>

#include "ui/controls.h"
#include "ui/number_entry.h"
#include "ui/palette.h"
#include "ui/refusal.h"
#include "ui/refusal_reason.h"
#include "ui/windows.h"

namespace tinctor::dyedata {

void StoredBoxes::show(QWidget& box, const QString& text, double value) {
    kept_[&box] = {text.trimmed(), value, text};
    ui::clearRefusal(box);
    ui::setCaption(&box, text);
    if (auto* entry = dynamic_cast<ui::EntryBox*>(&box)) entry->setCursorPosition(0);
}

bool StoredBoxes::leave(ui::EntryBox& box, const Accepts& accepts, int why, Kind kind) {
    auto it = kept_.find(&box);
    const QString typed = box.text();
    const bool known = it != kept_.end();
    if (kind == Kind::Number && known && ui::emptiedOverValue(typed, it->second.stored)) {
        ui::refuseEmptied(box, it->second.earlier);
        return false;
    }
    // The accept test is not asked about the stored or last taken text, so a stored text it would
    // refuse can still stand.
    if ((known && (typed.trimmed() == it->second.stored || typed == it->second.earlier)) || (accepts && accepts(typed.trimmed()))) {
        if (known) it->second.earlier = typed;
        ui::clearRefusal(box);  // an entry taken ends a refusal shown before
        return true;
    }
    // Copied, since the lambda below outlives this call and the map entry may be replaced or
    // forgotten by then.
    const QString earlier = known ? it->second.earlier : QString();
    box.setText(earlier);
    box.setCursorPosition(0);
    // The refusal stays while the box shows the text it came back to.
    ui::refuseWhile(box, {why, {}}, [b = QPointer<ui::EntryBox>(&box), earlier] { return b && b->text() == earlier; });
    return false;
}

QString StoredBoxes::earlier(const QWidget& box) const {
    auto it = kept_.find(&box);
    return it != kept_.end() ? it->second.earlier : QString();
}

void StoredBoxes::retype(ui::EntryBox& box, const QString& text) {
    box.setText(text);
    box.setCursorPosition(0);
    if (auto it = kept_.find(&box); it != kept_.end()) it->second.earlier = text;
}

// A box that show never filled counts as changed, so value returns `typed` for it.
bool StoredBoxes::unchanged(const QWidget& box) const {
    auto it = kept_.find(&box);
    return it != kept_.end() && ui::caption(&box).trimmed() == it->second.stored;
}

double StoredBoxes::value(const QWidget& box, double typed) const { return unchanged(box) ? kept_.at(&box).value : typed; }

bool StoredBoxes::anyChanged() const {
    for (const auto& [box, kept] : kept_)
        if (ui::caption(box).trimmed() != kept.stored) return true;
    return false;
}

void StoredBoxes::forget() { kept_.clear(); }

}  // namespace tinctor::dyedata
