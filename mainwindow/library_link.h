#pragma once
// The main window's side of the colour-library search: the hits listed in the job list with
// their CMC(2:1) difference to the standard (MPPPM::CCSPRINT), a hit loaded as a trial dyeing
// of the current job (MPPPM::ccstovrl), and the switch "色庫配色" between hits and jobs. The
// hit behind a list row is resolved by MPPPM::CCS222 (library_hit.cpp).
#include <cstdint>

namespace tinctor::mainwindow {

class MPPPM;

// Label1(119): list mode on (the hits of the last search, the first one loaded) or off (the
// jobs of the remembered book). List mode stays off without a search that found hits.
void libraryListSwitch(MPPPM& w);

// Palette colour of a hit's colour difference: 11 below 3, 15 from 3 to below 5, 14 from 5 to
// below 8, 12 from 8 up (and for a difference that is not a number).
int libraryDifferenceColour(float dE);

// Rows of the job list.
inline constexpr int LibraryListRows = 24;

}  // namespace tinctor::mainwindow
