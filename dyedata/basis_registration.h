#pragma once
// The basis-curve window YRB31 and the auxiliaries editor ZQdata, registered by name in the
// window registry: the main window's 420 nm caption and the dye database editor's "KS" show
// YRB31, the main window's auxiliaries button shows ZQdata. Each is made on its first
// showing and kept for the run.
#include <memory>

#include "dyedata/auxiliaries_window.h"
#include "dyedata/basis_curve_window.h"

namespace tinctor::dyedata {

struct BasisAndAuxiliaryWindows {
    std::unique_ptr<YRB31> basisCurves;
    std::unique_ptr<ZQdata> auxiliaries;
    void reset() { *this = BasisAndAuxiliaryWindows{}; }
};
BasisAndAuxiliaryWindows& basisAndAuxiliaryWindows();

// Registers "YRB31" and "ZQdata" with ui::registerForm.
void registerBasisAndAuxiliaryWindows();

}  // namespace tinctor::dyedata
