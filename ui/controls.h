#pragma once
// The three kinds of control that windows place from their layout tables: labels (which can
// be clicked), entry boxes and command buttons. Each knows its array index; the events go to
// the callbacks that its control array installs.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace tinctor::ui {

// Colours and caption of any control, whatever its kind.
void setBackColour(QWidget* control, const QColor& colour);
void setForeColour(QWidget* control, const QColor& colour);
QColor backColour(const QWidget* control);
QColor foreColour(const QWidget* control);
// How light a colour looks, 0 (black) to 1 (white): the relative luminance weights of the
// sRGB primaries, which decide whether a text colour can be read on a back.
double lightness(const QColor& colour);
// Sets the caption; a caption that does not fit the control at its layout font is shown in
// the largest smaller size that fits (captions of other languages are longer than the
// Chinese ones that the layouts were made for), never below 6 points. So is a text the program
// puts into an entry box (a dye's full name in a code box), by setCaption or setText. A caption
// that is cut even at 6 points shows whole in the control's tool tip.
void setCaption(QWidget* control, const QString& text);
QString caption(const QWidget* control);
// The font a control was laid out with (its caption is fitted from this size down).
void setDesignFont(QWidget* control, const QFont& font);
// Whether the caption shows whole in the control at its current font.
bool captionFits(const QWidget* control);
// The width in pixels an entry box shows its text in.
int entryRoom(const QLineEdit& box);
// The size found for a text, layout font and control room is kept and used again (on by
// default; off measures every time, as the tests compare).
bool& captionSizeCacheEnabled();

// The members every control shares.
template <typename Base>
class ControlOf : public Base {
public:
    explicit ControlOf(int index, QWidget* parent) : Base(parent), index_(index) {}
    int index() const { return index_; }
    void setBackColour(const QColor& c) { ui::setBackColour(this, c); }
    void setForeColour(const QColor& c) { ui::setForeColour(this, c); }
    QColor backColour() const { return ui::backColour(this); }
    QColor foreColour() const { return ui::foreColour(this); }
    void setCaption(const QString& text) { ui::setCaption(this, text); }
    QString caption() const { return ui::caption(this); }

private:
    int index_;
};

class Label : public ControlOf<QLabel> {
public:
    Label(int index, QWidget* parent);
    std::function<void()> onClick;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool pressed_ = false;
};

class Button : public ControlOf<QPushButton> {
public:
    Button(int index, QWidget* parent);
    std::function<void()> onClick;
};

// An entry box: what the window's handlers see of keys and focus. The shared entry-box
// behaviour itself lives in the text array (control_array.h).
class EntryBox : public ControlOf<QLineEdit> {
public:
    EntryBox(int index, QWidget* parent);
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;
    std::function<bool(QKeyEvent*)> onKey;  // true when the key was handled

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

private:
    bool typing_ = false;  // a key or an input-method text is being taken
};

}  // namespace tinctor::ui
