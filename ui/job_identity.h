#pragma once
// The job on the main window has an identity: a count raised by everything that empties the
// main window or puts another job or standard on it (SAVE, Clear, a job row or round, the
// colour-number search, NEW, "Dh", a new standard, a library hit, a data-root label). A tool
// window that works on the job notes the count when it opens for it (Form::worksOnTheJob);
// its confirms, OKs, takes and printouts of the job's figures check it, so that nothing of one
// job reaches another job's grid, record or page.
#include <cstdint>

namespace tinctor::ui {

// The identity of the job on display now.
uint64_t jobOnDisplay();
// The main window emptied itself or put another job or standard on the screen.
void jobChanged();
// Tests start from a fresh count.
void resetJobIdentity();

}  // namespace tinctor::ui
