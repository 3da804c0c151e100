#pragma once
// The dye selection table, registered by name in the window registry under the name the main
// window opens it by ("DAT420"), made on its first showing and kept for the run.
#include <memory>

namespace tinctor::dyedata {

class DAT420;

struct DyeSelectionWindow {
    std::unique_ptr<DAT420> table;
    void reset();
};

DyeSelectionWindow& dyeSelectionWindow();

// Registers "DAT420" with ui::registerForm.
void registerDyeSelectionWindow();

}  // namespace tinctor::dyedata
