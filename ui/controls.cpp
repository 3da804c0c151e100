#include "ui/controls.h"

#include <QKeyEvent>
#include <QFontMetrics>
#include <QHash>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <QVariant>

#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/refusal.h"

namespace tinctor::ui {

namespace {
// The palette roles that show a control's back and text colour.
std::pair<QPalette::ColorRole, QPalette::ColorRole> roles(const QWidget* control) {
    if (qobject_cast<const QLineEdit*>(control)) return {QPalette::Base, QPalette::Text};
    if (qobject_cast<const QAbstractButton*>(control)) return {QPalette::Button, QPalette::ButtonText};
    return {QPalette::Window, QPalette::WindowText};
}

// The text of a disabled button: the style's light grey vanishes on a light back (a disabled
// OK on green), so it is a dark grey there and a light grey on a dark back.
QColor disabledTextOn(const QColor& back) {
    return lightness(back) > 0.35 ? QColor(80, 80, 80) : QColor(160, 160, 160);
}
}  // namespace

double lightness(const QColor& colour) {
    return 0.2126 * colour.redF() + 0.7152 * colour.greenF() + 0.0722 * colour.blueF();
}

void setBackColour(QWidget* control, const QColor& colour) {
    auto role = roles(control).first;
    // A refusal painted again is a refusal of the action that paints it, even on a control
    // that shows the colour still.
    if (colour == qb(RefusalColour)) detail::noteRefusalPainted(*control, control->palette().color(role));
    if (control->palette().color(role) == colour) return;  // no repaint when nothing changes
    QPalette p = control->palette();
    p.setColor(role, colour);
    if (role == QPalette::Button) {
        p.setColor(QPalette::Window, colour);
        p.setColor(QPalette::Disabled, QPalette::ButtonText, disabledTextOn(colour));
    }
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

namespace {
constexpr const char* DesignFont = "tinctorDesignFont";
constexpr const char* DesignFontKey = "tinctorDesignFontKey";  // the font's key, formed once

// The size a caption is shown at depends only on its text, the layout font and the room of
// its control; text layout is costly, so each size is measured once and kept.
QString fitKey(const QWidget* control, const QString& design, const QString& text) {
    const bool label = qobject_cast<const QLabel*>(control) != nullptr;
    const QSize room = label ? control->contentsRect().size() : control->size();
    QString key;
    key.reserve(design.size() + text.size() + 24);
    key.append(label ? u'L' : u'B').append(QString::number(room.width())).append(u',');
    key.append(QString::number(room.height())).append(u',').append(design).append(QChar(0x1f)).append(text);
    return key;
}

// The fitted font itself is kept, with whether the caption is cut even at the smallest size:
// the key names the layout font whole, so the kept font is that font at the fitted size, and a
// hit needs no look-up of the layout font.
struct FittedCaption {
    QFont font;
    bool cut = false;
};
QHash<QString, FittedCaption>& fittedFonts() {
    static QHash<QString, FittedCaption> fonts;
    return fonts;
}

// A caption cut even at the smallest size (a 40-character dye name in a narrow cell) is read
// whole in the control's tool tip; the tip goes when the caption fits again. A tip the layout
// gave the control stays as it is.
constexpr const char* WholeTextTip = "tinctorWholeTextTip";
void showWholeText(QWidget* control, const QString& text, bool cut) {
    const bool ours = control->property(WholeTextTip).toBool();
    if (cut) {
        if (!ours && !control->toolTip().isEmpty()) return;
        if (control->toolTip() != text) control->setToolTip(text);
        if (!ours) control->setProperty(WholeTextTip, true);
    } else if (ours) {
        control->setToolTip(QString());
        control->setProperty(WholeTextTip, false);
    }
}

void fitCaption(QWidget* control) {
    const QVariant designKey = control->property(DesignFontKey);
    if (!designKey.isValid()) return;
    const QString text = caption(control);
    QString key;
    // An empty caption is kept too: it shows in the layout font, found here without a look-up.
    if (captionSizeCacheEnabled()) {
        key = fitKey(control, designKey.toString(), text);
        if (auto hit = fittedFonts().constFind(key); hit != fittedFonts().cend()) {
            if (control->font() != hit->font) control->setFont(hit->font);
            showWholeText(control, text, hit->cut);
            return;
        }
    }
    QFont font = control->property(DesignFont).value<QFont>();
    if (control->font() != font) control->setFont(font);
    while (!captionFits(control) && font.pointSizeF() > SmallestTextPoints) {
        font.setPointSizeF(std::max(SmallestTextPoints, font.pointSizeF() - TextPointStep));
        control->setFont(font);
    }
    const bool cut = !captionFits(control);
    showWholeText(control, text, cut);
    if (!key.isEmpty()) {
        if (fittedFonts().size() > 20000) fittedFonts().clear();  // bounded; refilled as shown
        fittedFonts().insert(key, FittedCaption{font, cut});
    }
}
}  // namespace

bool& captionSizeCacheEnabled() {
    static bool enabled = true;
    return enabled;
}

void setDesignFont(QWidget* control, const QFont& font) {
    control->setProperty(DesignFont, font);
    control->setProperty(DesignFontKey, font.key());
    control->setFont(font);
    fitCaption(control);
}

bool captionFits(const QWidget* control) {
    QString text = caption(control);
    if (text.isEmpty()) return true;
    QFontMetrics fm(control->font());
    if (auto* label = qobject_cast<const QLabel*>(control)) {
        QRect room = label->contentsRect();
        if (fm.horizontalAdvance(text) <= room.width() && fm.height() <= room.height()) return true;
        QRect needed = fm.boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, text);
        return needed.width() <= room.width() && needed.height() <= room.height();
    }
    if (qobject_cast<const QAbstractButton*>(control))
        return fm.horizontalAdvance(text) <= control->width() - 4 && fm.height() <= control->height() - 2;
    if (auto* box = qobject_cast<const QLineEdit*>(control)) return fm.horizontalAdvance(text) <= entryRoom(*box);
    return true;
}

int entryRoom(const QLineEdit& box) {
    // The frame and the box's own margin of 2 pixels inside it, on both sides: a longer text
    // scrolls, its start or its end out of sight.
    constexpr int BoxMargin = 2;
    const int frame = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box) : 0;
    const QMargins margins = box.textMargins();
    return box.width() - 2 * frame - margins.left() - margins.right() - 2 * BoxMargin;
}

void setCaption(QWidget* control, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (label->text() == text) return;
        label->setText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        if (edit->text() == text) return;
        edit->setText(text);
        // A text the program puts into a box shows from its start, as a focused box does.
        if (!edit->hasFocus()) edit->setCursorPosition(0);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        if (button->text() == text) return;
        button->setText(text);
    }
    fitCaption(control);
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
    // A text the program puts into the box, by whatever call, is fitted and shown from its
    // start as setCaption does; what the colourist types keeps the box's size and its cursor
    // while typing, whether or not the window has been made active yet.
    QObject::connect(this, &QLineEdit::textChanged, this, [this] {
        if (typing_ || hasFocus()) return;
        setCursorPosition(0);
        fitCaption(this);
    });
}

void EntryBox::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (onGotFocus) onGotFocus();
}

void EntryBox::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    fitCaption(this);  // what was typed, fitted as a text the program puts in
    if (onLostFocus) onLostFocus();
}

void EntryBox::keyPressEvent(QKeyEvent* e) {
    const QScopedValueRollback typing(typing_, true);
    if (onKey && onKey(e)) return;
    QLineEdit::keyPressEvent(e);
}

void EntryBox::inputMethodEvent(QInputMethodEvent* e) {
    const QScopedValueRollback typing(typing_, true);
    QLineEdit::inputMethodEvent(e);
}

}  // namespace tinctor::ui
