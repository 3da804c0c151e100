#pragma once
// The job on the main window has an identity: a count raised by everything that empties the
// main window or puts another job or standard on it (SAVE, Clear, a job row or round, the
// colour-number search, NEW, "Dh", a new standard, a library hit, a data-root label). A tool
// window that works on the job notes the count when it opens for it (Form::worksOnTheJob);
// its confirms, OKs, takes and printouts of the job's figures check it, so that nothing of one
// job reaches another job's grid, record or page.
//
// Beside it the grid the job stands on has a revision: a count raised by every change of the
// main window's recipe grid or curves, however it came (the colourist's typing, a hand-over
// through the grid writer, a pick-up, a measurement). The tool window notes it at the same
// opening, and its confirms check it too: a confirm lands only on the grid it was worked from,
// so the first of two windows' confirms wins and no later one undoes it.
#include <cstdint>

namespace tinctor::ui {

// The identity of the job on display now.
uint64_t jobOnDisplay();
// The main window emptied itself or put another job or standard on the screen.
void jobChanged();
// Tests start from a fresh count.
void resetJobIdentity();

// The revision of the main window's grid and curves now. The grid is read through the main
// window's grid writer (RecipeGridWriter::gridImage): a grid that reads otherwise than at the
// last look raises the revision, so that no route of change can pass unnoted.
uint64_t gridOnDisplay();

}  // namespace tinctor::ui
