/*
 * Gives registerForm a callback that asks descriptionWindow() for the form whenever it runs.
 */
#include "huecircle/registration.h"

#include "huecircle/description_window.h"
#include "ui/windows.h"

namespace tinctor::huecircle {
void registerDescriptionWindow() {
    ui::registerForm("DCH3131", []() -> ui::Form* { return descriptionWindow(); });
}
}  // namespace tinctor::huecircle
