#pragma once
// The dye database editor's window, registered by name in the window registry under the name
// the main window opens it by ("zqma1"), made on its first showing and kept for the run.
#include <memory>

namespace tinctor::dyedata {

class zqma1;

struct DyeDataWindows {
    std::unique_ptr<zqma1> editor;
    void reset();
};

DyeDataWindows& dyeDataWindows();

// Registers "zqma1" with ui::registerForm.
void registerDyeDataWindows();

}  // namespace tinctor::dyedata
