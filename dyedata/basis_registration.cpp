/*
 * Each factory makes its window on the first call that finds the holder's pointer empty; later
 * calls return that same window. The function-local static holder owns both, and callers get a
 * plain pointer.
 */
#include "dyedata/basis_registration.h"

#include "ui/windows.h"

namespace tinctor::dyedata {

BasisAndAuxiliaryWindows& basisAndAuxiliaryWindows() {
    static BasisAndAuxiliaryWindows state;
    return state;
}

void registerBasisAndAuxiliaryWindows() {
    auto& w = basisAndAuxiliaryWindows();
    ui::registerForm("YRB31", [&w]() -> ui::Form* {
        if (!w.basisCurves) w.basisCurves = std::make_unique<YRB31>();
        return w.basisCurves.get();
    });
    ui::registerForm("ZQdata", [&w]() -> ui::Form* {
        if (!w.auxiliaries) w.auxiliaries = std::make_unique<ZQdata>();
        return w.auxiliaries.get();
    });
}

}  // namespace tinctor::dyedata
