// Steps of the colour-library link (the hit list from an entry) that the buttons and the
// activation call. It does nothing here: it moves to its own file, and leaves this one, when
// the library link is built.
#include "mainwindow/main_window.h"

namespace tinctor::mainwindow {

void MPPPM::CCSPRINT(int32_t) {}

}  // namespace tinctor::mainwindow
