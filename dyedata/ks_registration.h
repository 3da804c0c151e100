#pragma once
// The K/S factor set editor KS31ZQ, the dilution-series window print48 and the K/S ladder page
// KSYRB, registered by name in the window registry: the main window's "設定" shows KS31ZQ, its
// dilution-series label and the dye editor's "KS48" show print48, its 400 nm caption shows
// KSYRB. Each is made on its first showing and kept for the run.
#include <memory>

#include "dyedata/dilution_series.h"
#include "dyedata/ks_factor_editor.h"
#include "dyedata/ks_ladder.h"

namespace tinctor::dyedata {

struct KsTableWindows {
    std::unique_ptr<KS31ZQ> factorSets;
    std::unique_ptr<print48> dilutionSeries;
    std::unique_ptr<KSYRB> ladder;
    void reset() { *this = KsTableWindows{}; }
};
KsTableWindows& ksTableWindows();

// Registers "KS31ZQ", "print48" and "KSYRB" with ui::registerForm.
void registerKsTableWindows();

}  // namespace tinctor::dyedata
