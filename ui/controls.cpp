#include "ui/controls.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace tinctor::ui {

namespace {
// The palette roles that show a control's back and text colour.
std::pair<QPalette::ColorRole, QPalette::ColorRole> roles(const QWidget* control) {
    if (qobject_cast<const QLineEdit*>(control)) return {QPalette::Base, QPalette::Text};
    if (qobject_cast<const QAbstractButton*>(control)) return {QPalette::Button, QPalette::ButtonText};
    return {QPalette::Window, QPalette::WindowText};
}
}  // namespace

void setBackColour(QWidget* control, const QColor& colour) {
    auto role = roles(control).first;
    if (control->palette().color(role) == colour) return;  // no repaint when nothing changes
    QPalette p = control->palette();
    p.setColor(role, colour);
    if (role == QPalette::Button) p.setColor(QPalette::Window, colour);
    control->setPalette(p);
}

void setForeColour(QWidget* control, const QColor& colour) {
    auto role = roles(control).second;
    if (control->palette().color(role) == colour) return;
    QPalette p = control->palette();
    p.setColor(role, colour);
    control->setPalette(p);
}

QColor backColour(const QWidget* control) { return control->palette().color(roles(control).first); }
QColor foreColour(const QWidget* control) { return control->palette().color(roles(control).second); }

void setCaption(QWidget* control, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (label->text() != text) label->setText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        if (edit->text() != text) edit->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        if (button->text() != text) button->setText(text);
    }
}

QString caption(const QWidget* control) {
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    return {};
}

Label::Label(int index, QWidget* parent) : ControlOf<QLabel>(index, parent) {
    setTextFormat(Qt::PlainText);  // captions such as "<2>" are text, not markup
    setAutoFillBackground(true);
    setWordWrap(true);
}

void Label::mousePressEvent(QMouseEvent* e) {
    pressed_ = e->button() == Qt::LeftButton;
    e->accept();
}

void Label::mouseReleaseEvent(QMouseEvent* e) {
    bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    e->accept();
    if (click && isEnabled() && onClick) onClick();
}

Button::Button(int index, QWidget* parent) : ControlOf<QPushButton>(index, parent) {
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    QObject::connect(this, &QPushButton::clicked, this, [this] {
        if (onClick) onClick();
    });
}

EntryBox::EntryBox(int index, QWidget* parent) : ControlOf<QLineEdit>(index, parent) {
    setAlignment(Qt::AlignCenter);
    setFrame(true);
}

void EntryBox::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (onGotFocus) onGotFocus();
}

void EntryBox::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (onLostFocus) onLostFocus();
}

void EntryBox::keyPressEvent(QKeyEvent* e) {
    if (onKey && onKey(e)) return;
    QLineEdit::keyPressEvent(e);
}

}  // namespace tinctor::ui
