#pragma once
// Whiteness and yellowness of a white sample: the CIE whiteness and tint under D65 and the
// 10-degree observer, the ASTM whiteness under C and 10 degrees and the ASTM yellowness under
// C and 2 degrees. The curve is converted under each setting inside a scope that puts the
// caller's illuminant, observer and tables back.
#include <optional>

#include "colour/curve.h"

namespace tinctor::engine {

struct WhitenessIndices {
    float wiCie = 0;   // WI_CIE = Y + 800 (xn - x) + 1700 (yn - y)
    float twCie = 0;   // TW_CIE = 900 (xn - x) - 650 (yn - y), the 10-degree tint coefficient
    float wiAstm = 0;  // 3.388 Z - 3 Y
    float yiAstm = 0;  // 100 (1.28 x - 1.06 z) / y
};

// The formulas on tristimulus values (white Y = 100) and the white point (Xn, 100, Zn).
double cieWhiteness(double X, double Y, double Z, double Xn, double Zn);
double cieTint10(double X, double Y, double Z, double Xn, double Zn);
double astmWhiteness(double Y, double Z);
double astmYellowness(double X, double Y, double Z);

// The four indices of a reflectance curve; nothing when the curve does not convert under
// one of the three settings (fewer than 16 positive points, tables not loaded): a colourist
// never sees indices of a colour that was not measured.
std::optional<WhitenessIndices> whitenessIndices(const colour::Curve& curve);

}  // namespace tinctor::engine
