#include "search/registration.h"

#include "search/dye_table.h"
#include "ui/windows.h"

namespace tinctor::search {

void SearchWindows::reset() { dyeTable.reset(); }

SearchWindows& searchWindows() {
    static SearchWindows state;
    return state;
}

void registerSearchWindows() {
    ui::registerForm("TO25B", []() -> ui::Form* {
        auto& slot = searchWindows().dyeTable;
        if (!slot) slot = std::make_unique<TO25B>();
        return slot.get();
    });
}

}  // namespace tinctor::search
