/*
 * The factory looks at its slot on every call, so the first call after a reset builds a new
 * window.
 */
#include "dyedata/registration.h"

#include "dyedata/dye_editor.h"
#include "ui/windows.h"

namespace tinctor::dyedata {

// Destroying the editor needs the full zqma1 type, which the header only declares.
void DyeDataWindows::reset() { editor.reset(); }

DyeDataWindows& dyeDataWindows() {
    static DyeDataWindows state;
    return state;
}

void registerDyeDataWindows() {
    ui::registerForm("zqma1", []() -> ui::Form* {
        auto& slot = dyeDataWindows().editor;
        if (!slot) slot = std::make_unique<zqma1>();
        return slot.get();
    });
}

}  // namespace tinctor::dyedata
