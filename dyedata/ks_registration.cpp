/*
 * Hands the window registry one factory per window; each builds its window while its slot is empty
 * and otherwise returns the one there.
 */
#include "dyedata/ks_registration.h"

#include "ui/windows.h"

namespace tinctor::dyedata {

KsTableWindows& ksTableWindows() {
    static KsTableWindows state;
    return state;
}

void registerKsTableWindows() {
    // The factories keep this reference after the function returns, which holds because the state
    // is static.
    auto& w = ksTableWindows();
    ui::registerForm("KS31ZQ", [&w]() -> ui::Form* {
        if (!w.factorSets) w.factorSets = std::make_unique<KS31ZQ>();
        return w.factorSets.get();
    });
    ui::registerForm("print48", [&w]() -> ui::Form* {
        if (!w.dilutionSeries) w.dilutionSeries = std::make_unique<print48>();
        return w.dilutionSeries.get();
    });
    ui::registerForm("KSYRB", [&w]() -> ui::Form* {
        if (!w.ladder) w.ladder = std::make_unique<KSYRB>();
        return w.ladder.get();
    });
}

}  // namespace tinctor::dyedata
