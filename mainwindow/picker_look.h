#pragma once
// The look the main window's three pickers share: white text on dark grey.
#include "ui/form.h"

namespace tinctor::mainwindow {

inline ui::FormLook pickerLook() {
    ui::FormLook look;
    look.back = ui::rgb(64, 64, 64);
    look.fore = ui::rgb(255, 255, 255);
    return look;
}

}  // namespace tinctor::mainwindow
