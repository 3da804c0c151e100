#pragma once
// Small conversions the editor's handlers share: numbers shown by display patterns, the
// numeric value of a caption or box, palette colours on a control, and header texts cut to
// their field widths at whole code-page-950 characters.
#include <QString>
#include <QWidget>
#include <cmath>
#include <limits>
#include <string>

#include "platform/cp950.h"
#include "platform/format_pattern.h"
#include "platform/numeric_text.h"
#include "ui/controls.h"
#include "ui/palette.h"

namespace tinctor::dyedata {

inline QString shown(double value, const char* pattern) {
    return QString::fromStdString(platform::formatPattern(value, pattern));
}

inline std::string textOf(const QWidget& control) { return ui::caption(&control).toStdString(); }

// The number at the start of a caption or box text, 0 when none stands there.
inline double valueOf(const QWidget& control) { return platform::numericValue(textOf(control)); }

// A number typed into a box as a stored single: one beyond the single range has no value (0),
// as a non-finite single is stored.
inline float single(double value) {
    return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max() ? static_cast<float>(value) : 0.0f;
}

inline void paint(QWidget& control, int paletteColour) { ui::setBackColour(&control, ui::qb(paletteColour)); }

// The text fits a field of `width` bytes of code page 950 whole.
inline bool fitsField(const QString& text, std::size_t width) {
    return platform::encodeCp950(text.trimmed().toStdString()).size() <= width;
}

// The trimmed text with NUL, LF and CR blanked, cut to `width` bytes of code page 950 without
// splitting a character, and trimmed again: what the field will hold once written.
inline std::string fieldText(std::string text, std::size_t width) {
    platform::blankControlChars(text, text.size());
    text = platform::trimmed(text);
    const std::vector<uint8_t> bytes = platform::encodeCp950(text);
    const std::size_t keep = platform::cp950FitLength(bytes, width);
    return platform::trimmed(platform::decodeCp950(platform::ConstBytes(bytes).first(keep)));
}

}  // namespace tinctor::dyedata
