// Steps of the job archive (clearing the window, the job list from a record, the search by
// colour number) and of the colour-library link (the hit list from an entry) that the buttons
// and the activation call. They do nothing here: each moves to its own file, and leaves this
// one, when the job archive and the library link are built.
#include "mainwindow/main_window.h"

namespace tinctor::mainwindow {

void MPPPM::clscls() {}
void MPPPM::PRINT333(int32_t) {}
void MPPPM::CCSPRINT(int32_t) {}
void MPPPM::PINTTOO() {}

}  // namespace tinctor::mainwindow
