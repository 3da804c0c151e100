#pragma once
// Entry boxes (and read-out labels) that show stored values. Each box remembers the text it was given together with
// the stored value behind it (at the precision it has on file) and the text it took last.
// Leaving a box with the text it shows keeps the stored value whole; a typed entry the window
// accepts is taken; any other is refused: the box shows its earlier text again, with the
// refusal colour until something else is typed into it. A save asks which boxes changed and
// writes back only those, and the stored value of every box that did not.
#include <QString>
#include <functional>
#include <map>

#include "dyedata/dye_data_reasons.h"

class QWidget;

namespace tinctor::ui {
class EntryBox;
}

namespace tinctor::dyedata {


class StoredBoxes {
public:
    using Accepts = std::function<bool(const QString& typed)>;

    // The box (or label) shows `text` for the stored `value`; both are what it keeps from now on.
    void show(QWidget& box, const QString& text, double value = 0);
    // Leaving the box: true when its text stands (the text it showed, or an accepted entry);
    // otherwise the earlier text comes back with the refusal colour and the reason `why` (a
    // caption text) on the title bar. A number box emptied over a stored value is refused as an
    // entry that is no number is (the colourist who means 0 types 0), its reason shown
    // (ui/number_entry.h).
    enum class Kind { Text, Number };
    bool leave(ui::EntryBox& box, const Accepts& accepts, int why, Kind kind = Kind::Text);
    // The text the box took last (what a refused entry shows again).
    QString earlier(const QWidget& box) const;
    // Puts `text` into the box as the entry it took (a typed value in its shown form).
    void retype(ui::EntryBox& box, const QString& text);
    // The box shows the text it was given with its stored value (surrounding blanks aside).
    bool unchanged(const QWidget& box) const;
    // The value a save writes: the stored one while the box is unchanged, else `typed`.
    double value(const QWidget& box, double typed) const;
    // Any box kept here shows another text than its stored value's.
    bool anyChanged() const;
    // The boxes forget their stored values (the window shows no record now).
    void forget();

private:
    struct Kept {
        QString stored;   // the text shown with the stored value
        double value = 0;
        QString earlier;  // the text the box took last
    };
    std::map<const QWidget*, Kept> kept_;
};

}  // namespace tinctor::dyedata
