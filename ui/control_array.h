#pragma once
// Control arrays: the controls of one name, addressed by the indices of the window's layout
// (sparse: Label8 has no 9-17). A missing index throws platform::IndexError; the form that
// runs the handler catches it, logs it and shows the refusal colour.
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/bounded.h"
#include "ui/controls.h"
#include "ui/layout.h"

namespace tinctor::ui {

class Form;

class ArrayBase {
public:
    ArrayBase(Form& form, std::string name);
    virtual ~ArrayBase() = default;
    ArrayBase(const ArrayBase&) = delete;
    ArrayBase& operator=(const ArrayBase&) = delete;

    const std::string& name() const { return name_; }
    Form& form() const { return form_; }
    virtual ControlKind kind() const = 0;
    // Creates the control of `layoutRow` on the form (build time).
    virtual QWidget* create(const ControlSpec& layoutRow) = 0;
    // Puts the control of `layoutRow` back as the row lays it out (its place, caption or
    // text, colours, font, enabled, shown); throws IndexError when the array has none.
    virtual void restore(const ControlSpec& layoutRow) = 0;
    // The control at `index` as a widget; throws IndexError when the array has none.
    virtual QWidget* widget(int index) const = 0;
    virtual bool exists(int index) const = 0;
    virtual std::vector<int> indices() const = 0;

protected:
    [[noreturn]] void missing(int index) const;

private:
    Form& form_;
    std::string name_;
};

// Cuts a control off from its array's handlers (the array is going away before its form).
inline void detach(Label* w) { w->onClick = {}; }
inline void detach(Button* w) { w->onClick = {}; }
inline void detach(EntryBox* w) {
    w->onGotFocus = {};
    w->onLostFocus = {};
    w->onKey = {};
}

template <typename W, ControlKind K>
class ControlArray : public ArrayBase {
public:
    using ArrayBase::ArrayBase;
    // The controls go with their array: a window's arrays end before the window does, and a
    // focused box that is deleted still reports losing the focus.
    ~ControlArray() override {
        for (auto& [index, w] : items_) detach(w);
        for (auto& [index, w] : items_) delete w;
    }

    W& operator[](int index) const {
        auto it = items_.find(index);
        if (it == items_.end()) missing(index);
        return *it->second;
    }
    bool exists(int index) const override { return items_.count(index) != 0; }
    std::vector<int> indices() const override {
        std::vector<int> out;
        for (const auto& [k, w] : items_) out.push_back(k);
        return out;
    }
    QWidget* widget(int index) const override { return &(*this)[index]; }
    ControlKind kind() const override { return K; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

protected:
    W* add(int index, W* control);
    std::map<int, W*> items_;
};

class LabelArray : public ControlArray<Label, ControlKind::Label> {
public:
    using ControlArray::ControlArray;
    std::function<void(int)> Click;
    QWidget* create(const ControlSpec& layoutRow) override;
    void restore(const ControlSpec& layoutRow) override;
};

class ButtonArray : public ControlArray<Button, ControlKind::Button> {
public:
    using ControlArray::ControlArray;
    std::function<void(int)> Click;
    QWidget* create(const ControlSpec& layoutRow) override;
    void restore(const ControlSpec& layoutRow) override;
};

// Key codes as the handlers receive them.
enum KeyCode : int { KeyBack = 8, KeyTab = 9, KeyEnter = 13, KeyEscape = 27, KeyLeft = 37, KeyUp = 38,
                     KeyRight = 39, KeyDown = 40, KeyDelete = 46 };

// The entry-box behaviour every array of boxes shares: focusing a box puts the caret at the
// start (a box takes any length unless its stored field's width is set); Up moves to the previous box (not from the first);
// a typed character first selects the one after the caret, so typing overwrites; Enter
// moves to the next box, and from the box `wrapAfter` (or the last) back to the first;
// leaving a box calls LostFocus with its index, where the window validates and applies it.
class TextArray : public ControlArray<EntryBox, ControlKind::Text> {
public:
    using ControlArray::ControlArray;
    std::function<void(int)> GotFocus;
    std::function<void(int)> LostFocus;
    std::function<void(int index, int keyCode, int shift)> KeyDown;
    std::function<void(int index, int& keyAscii)> KeyPress;  // set keyAscii 0 to drop the key

    int wrapAfter = -1;            // Enter from a box with a higher index goes to the first box
    std::vector<int> insertBoxes;  // boxes whose typed characters insert rather than overwrite

    // Box `index` shows a stored text field of `bytes` code-page-950 bytes (a double-byte
    // character takes two): it takes no more. A key or an input method text that would pass the
    // field is refused (the box shows the refusal colour until its text changes), and a box
    // left with a longer text than it was entered with (pasted, or put in while it had the
    // focus) gets the text it was entered with back, refused, and LostFocus is not called.
    void setStoredWidth(int index, std::size_t bytes);
    // The width set for box `index`, 0 when none.
    std::size_t storedWidth(int index) const;
    // Whether `text`, trimmed as it is stored, fits a stored field of `bytes` bytes whole.
    static bool fitsStoredWidth(const QString& text, std::size_t bytes);

    QWidget* create(const ControlSpec& layoutRow) override;
    void restore(const ControlSpec& layoutRow) override;
    // Moves the focus to box `index`; a box that cannot take the focus is simply not focused.
    void focusBox(int index) const;

private:
    bool key(int index, QKeyEvent* e);
    std::map<int, std::size_t> storedWidths_;
    std::map<int, QString> textAtFocus_;
    // Boxes where a key was refused since they got the focus (the field was full): leaving such a
    // box with a changed text refuses the entry, as a longer text put in otherwise is.
    std::map<int, bool> keyRefused_;
};

}  // namespace tinctor::ui
