#pragma once
// What the dye-data window tests read off a control (caption, colours as 0xRRGGBB), the source
// tree's data folder, and the dye-like test curve: one copy for every fixture of the folder.
#include <QColor>
#include <cmath>
#include <filesystem>
#include <string>

#include "colour/curve.h"
#include "tests/support/temp_root.h"
#include "ui/controls.h"
#include "ui/palette.h"

namespace tinctor::dyedata::test {

inline int rgbOf(const QColor& c) { return int(c.rgb() & 0xffffff); }
inline int qbOf(int n) { return rgbOf(ui::qb(n)); }
inline int backOf(const QWidget& w) { return rgbOf(ui::backColour(&w)); }
inline int foreOf(const QWidget& w) { return rgbOf(ui::foreColour(&w)); }
inline std::string textOf(const QWidget& w) { return ui::caption(&w).toStdString(); }

// The source tree's data folder.
inline std::filesystem::path repoData() { return tinctor::testing::sourceDataDir(); }

// A dye-like curve: 80 % with a dip of `depth` whose lowest point is point `dip` (1..31), so
// that the dye's hue wavelength is 400 + 10 (dip - 1) nm. Values in hundredths, stored exactly.
inline colour::Curve dipCurve(int dip, float depth) {
    colour::Curve c;
    for (int i = 1; i <= 31; ++i) {
        const double d = i - dip;
        c[i] = static_cast<float>(std::nearbyint((80.0 - depth * std::exp(-d * d / 18.0)) * 100.0) / 100.0);
    }
    return c;
}

}  // namespace tinctor::dyedata::test
