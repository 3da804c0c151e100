#pragma once
// The windows of the recipe search, registered by name in the window registry under the names
// the main window opens them by (the dye table "TO25B", the dye-code sets "COD999", the
// combination counter "k1199"), each made on its first showing and kept for the run.
#include <memory>

namespace tinctor::search {

class TO25B;
class COD999;
class k1199;

struct SearchWindows {
    std::unique_ptr<TO25B> dyeTable;
    std::unique_ptr<COD999> codeSets;
    std::unique_ptr<k1199> counter;
    void reset();
};

SearchWindows& searchWindows();

// Registers "TO25B", "COD999" and "k1199" with ui::registerForm.
void registerSearchWindows();

}  // namespace tinctor::search
