#pragma once
// The user-interface typeface: a Traditional Chinese Ming face.
#include <QFont>

namespace tinctor::ui {

inline constexpr const char* UiTypeface = "AR PL UMing TW";

QFont uiFont(double points, bool bold = true);

// A text too wide for its room is shown smaller, in steps of half a point, but never below
// this size: smaller is no longer read at a glance (controls and pictures alike).
inline constexpr double SmallestTextPoints = 6;
inline constexpr double TextPointStep = 0.5;

}  // namespace tinctor::ui
