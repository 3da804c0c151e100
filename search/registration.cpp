#include "search/registration.h"

#include "search/auto_search.h"
#include "search/code_sets.h"
#include "search/combination_counter.h"
#include "search/dye_table.h"
#include "search/matching_run.h"
#include "search/mi_list.h"
#include "ui/windows.h"

namespace tinctor::search {

void SearchWindows::reset() {
    matchingRun.reset();
    miList.reset();
    autoSearch.reset();
    counter.reset();
    codeSets.reset();
    dyeTable.reset();
}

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
    ui::registerForm("COD999", []() -> ui::Form* {
        auto& slot = searchWindows().codeSets;
        if (!slot) slot = std::make_unique<COD999>();
        return slot.get();
    });
    ui::registerForm("TO25", []() -> ui::Form* {
        auto& slot = searchWindows().autoSearch;
        if (!slot) slot = std::make_unique<TO25>();
        return slot.get();
    });
    ui::registerForm("MIVRL", []() -> ui::Form* {
        auto& slot = searchWindows().miList;
        if (!slot) slot = std::make_unique<MIVRL>();
        return slot.get();
    });
    ui::registerForm("VRL333", []() -> ui::Form* {
        auto& slot = searchWindows().matchingRun;
        if (!slot) slot = std::make_unique<VRL333>();
        return slot.get();
    });
    ui::registerForm("k1199", []() -> ui::Form* {
        auto& slot = searchWindows().counter;
        if (!slot) slot = std::make_unique<k1199>();
        return slot.get();
    });
}

}  // namespace tinctor::search
