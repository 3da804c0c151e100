/*
 * Builds the labels, buttons and entry boxes of a window from its layout rows and connects their
 * events to the handlers the window assigns to each array. `create` makes a control, enters it in
 * the array's index map, lets `restore` style it from the row and then installs callbacks that run
 * the window's handlers through the form. Entry boxes add shared key handling and a byte limit,
 * which rest on the per-index state kept at focus, on a rejected key and on leaving.
 */
#include "ui/control_array.h"

#include <QKeyEvent>
#include <QPointer>
#include <QValidator>
#include <stdexcept>
#include <utility>

#include "platform/cp950.h"
#include "ui/fonts.h"
#include "ui/form.h"
#include "ui/refusal.h"
#include "ui/refusal_reason.h"

namespace tinctor::ui {

ArrayBase::ArrayBase(Form& form, std::string name) : form_(form), name_(std::move(name)) {
    // Only the base part exists here, so virtual calls through this pointer have to wait until the
    // derived array is constructed.
    form.registerArray(this);
}

void ArrayBase::missing(int index) const {
    throw platform::IndexError(form_.formName() + "." + name_ + "(" + std::to_string(index) + ") does not exist");
}

namespace {

Colour either(Colour given, Colour fallback) { return given.given() ? given : fallback; }


// A control given a light back of its own but the window's text colour: on a dark window that
// text is light too and cannot be read on the light back, so such a control's text is black.
QColor readableFore(const ControlSpec& layoutRow, const QColor& back, Colour fallback) {
    const QColor fore = either(layoutRow.fore, fallback).toQColor();
    // White window text (1.0) on a white back (1.0) turns black, while pure red text (0.2126)
    // stays red. A text colour given in the row is kept, however light.
    if (!layoutRow.fore.given() && lightness(back) > 0.5 && lightness(fore) > 0.6) return Qt::black;
    return fore;
}

// What every control takes from its row, whatever its kind.
void applySpec(QWidget* w, const ControlSpec& layoutRow, const Form& form, Colour back, Colour fore) {
    const FormLook& look = form.look();
    placeTwips(w, layoutRow.x, layoutRow.y, layoutRow.width, layoutRow.height);
    const QColor shownBack = either(layoutRow.back, back).toQColor();
    setBackColour(w, shownBack);
    // `setBackColour` notes a refusal whenever it paints the refusal colour, so that note is
    // dropped after a design colour is set.
    detail::forgetColourBeforeRefusal(*w);  // a design colour, not a refusal
    setForeColour(w, readableFore(layoutRow, shownBack, fore));
    // The row's font is either one of two markers for the window's sizes or the point size itself.
    // Only `WindowFont` follows the look's bold setting; other rows are bold.
    double points = layoutRow.font == WindowFont ? look.windowPoints : layoutRow.font == ControlFont ? look.controlPoints : layoutRow.font;
    // Size, then font, then caption: fitting measures the caption against the control's room,
    // starting from this font.
    setDesignFont(w, uiFont(points, layoutRow.font == WindowFont ? look.windowBold : true));
    w->setToolTip(QString::fromUtf8(layoutRow.toolTip.data(), qsizetype(layoutRow.toolTip.size())));
    w->setEnabled(layoutRow.enabled);
    setCaption(w, QString::fromUtf8(layoutRow.caption.data(), qsizetype(layoutRow.caption.size())));
    w->setVisible(!(layoutRow.flags & Hidden));
}

}  // namespace

template <typename W, ControlKind K>
W* ControlArray<W, K>::add(int index, W* control) {
    if (items_.count(index)) {
        // The caller has already constructed the control, so a duplicate index must delete it
        // here; the one entered first stays in the map.
        delete control;
        throw std::logic_error(name() + "(" + std::to_string(index) + ") is laid out twice");
    }
    items_[index] = control;
    return control;
}

void LabelArray::restore(const ControlSpec& layoutRow) {
    Label& label = (*this)[layoutRow.index];
    const FormLook& look = form().look();
    // The frame is set before `applySpec` because it narrows the contents rectangle in which the
    // caption is fitted.
    label.setFrameShape(layoutRow.flags & NoBorder ? QFrame::NoFrame : QFrame::Box);
    label.setLineWidth(1);
    label.setMargin(0);
    label.setAlignment(layoutRow.flags & AlignLeft ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignCenter);
    applySpec(&label, layoutRow, form(), either(look.labelBack, look.back), either(look.labelFore, look.fore));
}

void ButtonArray::restore(const ControlSpec& layoutRow) {
    const FormLook& look = form().look();
    applySpec(&(*this)[layoutRow.index], layoutRow, form(), look.buttonBack, look.buttonFore);
}

void TextArray::restore(const ControlSpec& layoutRow) {
    EntryBox& box = (*this)[layoutRow.index];
    const FormLook& look = form().look();
    applySpec(&box, layoutRow, form(), look.textBack, look.textFore);
    box.setAlignment(layoutRow.flags & AlignLeft ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
}

QWidget* LabelArray::create(const ControlSpec& layoutRow) {
    // The label must be in the map before `restore`, which looks it up by index.
    Label* label = add(layoutRow.index, new Label(layoutRow.index, &form()));
    restore(layoutRow);
    int index = layoutRow.index;
    // The index is captured by value because the callback outlives this call. `Click` is tested
    // when the click comes, so the window may assign it after the control is created.
    label->onClick = [this, label, index] {
        form().click(label, name(), index, [this, index] {
            if (Click) Click(index);
        });
    };
    return label;
}

QWidget* ButtonArray::create(const ControlSpec& layoutRow) {
    Button* button = add(layoutRow.index, new Button(layoutRow.index, &form()));
    restore(layoutRow);
    int index = layoutRow.index;
    button->onClick = [this, button, index] {
        form().click(button, name(), index, [this, index] {
            if (Click) Click(index);
        });
    };
    return button;
}

namespace {

// The refusal colour on a box until its text changes.
void refuseUntilEdited(EntryBox& box) {
    // The guarded pointer makes the condition false once the box is deleted, so it can still be
    // evaluated then.
    refuseWhile(box, {LongerThanFieldText, {}}, [box = QPointer<EntryBox>(&box), text = box.text()] { return box && box->text() == text; });
}

// Accepts a text only while it fits the stored field.
class StoredWidthValidator : public QValidator {
public:
    StoredWidthValidator(std::size_t bytes, QObject* parent) : QValidator(parent), bytes_(bytes) {}
    State validate(QString& input, int&) const override {
        // `Invalid` makes the line edit reject the edit; `Intermediate` would let the longer text
        // in. `setText` is not held back by a validator, so the width is checked again when the
        // box is left.
        return TextArray::fitsStoredWidth(input, bytes_) ? Acceptable : Invalid;
    }

private:
    std::size_t bytes_;
};

}  // namespace

QWidget* TextArray::create(const ControlSpec& layoutRow) {
    EntryBox* box = add(layoutRow.index, new EntryBox(layoutRow.index, &form()));
    restore(layoutRow);
    int index = layoutRow.index;
    box->onGotFocus = [this, box, index] {
        box->setMaxLength(32767);  // no length limit while typing
        box->setCursorPosition(0);
        // Taken before `GotFocus` runs, so a text changed by that handler counts as changed since
        // entry.
        textAtFocus_[index] = box->text();
        keyRefused_[index] = false;
        form().guarded(box, [this, index] {
            if (GotFocus) GotFocus(index);
        });
    };
    box->onLostFocus = [this, box, index] {
        box->setCursorPosition(0);  // a box left behind shows its text from the start
        const bool cut = std::exchange(keyRefused_[index], false);
        // With a width of 4, a box entered with "AB" and typed over with "ABCDE" refuses the E and
        // holds "ABCD". That fits, but the entry was cut, so "AB" comes back. A text unchanged
        // since entry goes on to `LostFocus`, even if too long.
        if (const std::size_t width = storedWidth(index); width > 0 && (cut || !fitsStoredWidth(box->text(), width))) {
            auto entered = textAtFocus_.find(index);
            if (entered != textAtFocus_.end() && entered->second != box->text()) {
                box->setText(entered->second);
                // Must follow `setText`: the refusal remembers the text now in the box and would
                // lapse at once if the old text were put back afterwards.
                refuseUntilEdited(*box);
                return;
            }
        }
        form().lostFocus(box, name(), index, [this, index] {
            if (LostFocus) LostFocus(index);
        });
    };
    box->onKey = [this, index](QKeyEvent* e) { return key(index, e); };
    return box;
}

bool TextArray::fitsStoredWidth(const QString& text, std::size_t bytes) {
    // Outer blanks do not count, and a text of exactly `bytes` bytes fits.
    return platform::encodeCp950(text.trimmed().toStdString()).size() <= bytes;  // texts are kept trimmed
}

std::size_t TextArray::storedWidth(int index) const {
    auto it = storedWidths_.find(index);
    return it == storedWidths_.end() ? 0 : it->second;
}

void TextArray::setStoredWidth(int index, std::size_t bytes) {
    // Throws for a missing index before any width is recorded.
    EntryBox& box = (*this)[index];
    storedWidths_[index] = bytes;
    box.setValidator(new StoredWidthValidator(bytes, &box));
    QObject::connect(&box, &QLineEdit::inputRejected, &box, [this, &box, index] {
        keyRefused_[index] = true;
        refuseUntilEdited(box);
    });
}

void TextArray::focusBox(int index) const {
    // A missing index is ignored here, whereas `operator[]` would throw.
    if (!exists(index)) return;
    EntryBox& box = (*this)[index];
    if (box.isEnabled() && box.isVisible()) box.setFocus(Qt::OtherFocusReason);
}

namespace {
int keyCode(const QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Backspace: return KeyBack;
        case Qt::Key_Tab: return KeyTab;
        case Qt::Key_Return:
        case Qt::Key_Enter: return KeyEnter;
        case Qt::Key_Escape: return KeyEscape;
        case Qt::Key_Left: return KeyLeft;
        case Qt::Key_Up: return KeyUp;
        case Qt::Key_Right: return KeyRight;
        case Qt::Key_Down: return KeyDown;
        case Qt::Key_Delete: return KeyDelete;
        // Letter keys give the capital's code with or without Shift (65 for A); keys from 128 up
        // that are not listed give 0.
        default: return e->key() < 128 ? e->key() : 0;
    }
}
// The bits add up: Shift with Ctrl gives 3.
int shiftState(const QKeyEvent* e) {
    int s = 0;
    if (e->modifiers() & Qt::ShiftModifier) s |= 1;
    if (e->modifiers() & Qt::ControlModifier) s |= 2;
    if (e->modifiers() & Qt::AltModifier) s |= 4;
    return s;
}
}  // namespace

// Returning true keeps the key from the line edit; false lets it edit the box as usual.
bool TextArray::key(int index, QKeyEvent* e) {
    EntryBox& box = (*this)[index];
    int code = keyCode(e);
    form().guarded(&box, [&] {
        if (KeyDown) KeyDown(index, code, shiftState(e));
    });
    // The indices come from a map in ascending order, which the `upper_bound` search below needs.
    std::vector<int> all = indices();
    if (code == KeyUp) {
        auto it = std::find(all.begin(), all.end(), index);
        if (it != all.begin()) focusBox(*std::prev(it));
        return true;
    }
    int ascii = code == KeyEnter ? KeyEnter : 0;
    QString text = e->text();
    // Control characters are left out, so Ctrl+C, whose text is character 3, reaches the line edit
    // without a `KeyPress`.
    if (!ascii && text.size() == 1 && text[0].unicode() >= 32 && text[0].unicode() != 127) ascii = text[0].unicode();
    if (!ascii) return false;  // editing keys keep their usual meaning
    form().guarded(&box, [&] {
        if (KeyPress) KeyPress(index, ascii);
    });
    // A handler that sets 0 also stops Enter, and the focus stays.
    if (ascii == 0) return true;
    if (ascii == KeyEnter) {
        int last = wrapAfter >= 0 ? wrapAfter : all.back();
        auto next = std::upper_bound(all.begin(), all.end(), index);
        // With boxes 0, 1, 2 and 5 and `wrapAfter` 2, Enter goes from 1 to 2, and from 2 or 5 to
        // 0.
        focusBox(index >= last || next == all.end() ? all.front() : *next);
        return true;
    }
    bool overwrite = std::find(insertBoxes.begin(), insertBoxes.end(), index) == insertBoxes.end();
    // Only selects: the insertion that follows replaces the selection. At the end of the text
    // nothing is selected and the character is appended.
    if (overwrite && !box.hasSelectedText() && box.cursorPosition() < box.text().size())
        box.setSelection(box.cursorPosition(), 1);
    // The event still carries the typed character, so a changed one (a, 97, made A, 65) is
    // inserted here and the event is kept from the line edit.
    if (ascii != text[0].unicode()) {  // the handler changed the character
        box.insert(QString(QChar(ascii)));
        return true;
    }
    return false;
}

}  // namespace tinctor::ui
