#pragma once
// The dye table, registered by name in the window registry under the name the main window
// opens it by ("TO25B"), made on its first showing and kept for the run.
#include <memory>

namespace tinctor::search {

class TO25B;

struct SearchWindows {
    std::unique_ptr<TO25B> dyeTable;
    void reset();
};

SearchWindows& searchWindows();

// Registers "TO25B" with ui::registerForm.
void registerSearchWindows();

}  // namespace tinctor::search
