/*
 * Gives registerForm a callback that asks dyeDataEditor() for the form whenever it runs.
 */
#include "huecircle/editor_registration.h"

#include "huecircle/dye_data_editor.h"
#include "ui/windows.h"

namespace tinctor::huecircle {
void registerDyeDataEditor() {
    ui::registerForm("DCHDAT", []() -> ui::Form* { return dyeDataEditor(); });
}
}  // namespace tinctor::huecircle
