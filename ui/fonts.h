#pragma once
// The user-interface typeface: a Traditional Chinese Ming face.
#include <QFont>

namespace tinctor::ui {

inline constexpr const char* UiTypeface = "AR PL UMing TW";

QFont uiFont(double points, bool bold = true);

}  // namespace tinctor::ui
