/*
 * Keeps the pickers in one static and registers a factory for each that fills its slot on demand.
 */
#include "mainwindow/pickers.h"

#include "ui/windows.h"

namespace tinctor::mainwindow {

Pickers& pickers() {
    static Pickers state;
    return state;
}

namespace {
template <typename W>
void registerOne(const char* name, std::unique_ptr<W>& slot) {
    // Capturing the slot by reference lets a request after reset() make a new window.
    ui::registerForm(name, [&slot]() -> ui::Form* {
        if (!slot) slot = std::make_unique<W>();
        return slot.get();
    });
}
}  // namespace

void registerPickers() {
    auto& p = pickers();
    registerOne("RRRGET", p.storedMeasurements);
    registerOne("GET420", p.phrases);
    registerOne("PATHDIR", p.reflectanceFiles);
}

}  // namespace tinctor::mainwindow
