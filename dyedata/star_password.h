#pragma once
// The access-code boxes of the dye-data windows show every character as "*".
#include <QLineEdit>
#include <QProxyStyle>

namespace tinctor::dyedata {

class StarPasswordStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Masks `box` with stars; the style belongs to `window`, which outlives the box.
inline void maskWithStars(QLineEdit& box, QObject& window) {
    box.setEchoMode(QLineEdit::Password);
    auto* stars = new StarPasswordStyle;
    stars->setParent(&window);
    box.setStyle(stars);
}

}  // namespace tinctor::dyedata
