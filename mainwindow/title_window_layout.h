#pragma once
// The layout of the title window OPENZQ.
#include <vector>

#include "ui/form.h"
#include "ui/layout.h"

namespace tinctor::mainwindow {

inline constexpr int TitleWindowWidth = 13605;
inline constexpr int TitleWindowHeight = 8745;

ui::FormLook titleWindowLook();
const std::vector<ui::ControlSpec>& titleWindowLayout();

}  // namespace tinctor::mainwindow
