/*
 * Registers a factory that fills an empty slot and otherwise returns the window already there.
 */
#include "dyedata/selection_registration.h"

#include "dyedata/dye_selection.h"
#include "ui/windows.h"

namespace tinctor::dyedata {

// Pointers the factory returned earlier must not be used after this.
void DyeSelectionWindow::reset() { table.reset(); }

DyeSelectionWindow& dyeSelectionWindow() {
    static DyeSelectionWindow state;
    return state;
}

void registerDyeSelectionWindow() {
    ui::registerForm("DAT420", []() -> ui::Form* {
        auto& slot = dyeSelectionWindow().table;
        if (!slot) slot = std::make_unique<DAT420>();
        return slot.get();
    });
}

}  // namespace tinctor::dyedata
