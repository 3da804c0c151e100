#pragma once
// How the colour description workbench's files read and write its texts: captions as shown,
// values by display pattern, codes without their blanks, and a refusal thrown for the handler's
// guard to show.
#include <QString>
#include <QWidget>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/format_pattern.h"
#include "ui/controls.h"
#include "ui/refused_because.h"

namespace tinctor::huecircle::description_text {

inline QString q(const std::string& s) { return QString::fromStdString(s); }
// The caption or text of a control as it shows, blanks included.
inline std::string textOf(const QWidget& w) { return ui::caption(&w).toStdString(); }
inline std::string fmt(double v, std::string_view pattern) { return platform::formatPattern(v, pattern); }
// The text without blanks at either end.
inline std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}
// Refuses the handler running: its control shows the reason (a caption text) on the title bar.
[[noreturn]] inline void refuse(int reasonText, std::string detail = {}) {
    throw ui::RefusedBecause({reasonText, std::move(detail)});
}

}  // namespace tinctor::huecircle::description_text

namespace tinctor::huecircle {
// The description window's files (each compiled on its own in a unity build) use them by name.
using description_text::fmt;
using description_text::q;
using description_text::refuse;
using description_text::textOf;
using description_text::trimmed;
}  // namespace tinctor::huecircle
