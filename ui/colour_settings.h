#pragma once
// The colour settings a window's figures are computed under (illuminant, observer and the
// weighting tables they load, the material whose dyes are looked up) belong to that window: it
// keeps its own and puts them in force at the start of every computation it runs, so that no
// figure depends on settings another window left, and nothing needs putting back at a close.
// The program-wide copies are only what the shared routines read while that computation runs.
#include <cstdint>
#include <string>

#include "colour/weighting_record.h"

namespace tinctor::ui {

// The settings in force now, read from the program-wide state (what the shared routines would
// compute under), with the weighting tables themselves: tests compare them before and after.
struct ColourSettings {
    int16_t illuminant = 0, observer = 0;
    bool tablesLoaded = false;
    colour::WeightingRecord x, y, z, power;  // the weighting tables in force
    int16_t material = 0;
    int16_t language = 0;

    bool operator==(const ColourSettings&) const = default;
    // "illuminant 6, observer 10, tables D65, material 1, language 1" as the sweep tables print it.
    std::string describe() const;
};
ColourSettings colourSettingsInForce();

// The observer chosen for the whole program (10 degrees, or QC's choice): what the main window
// and the sheets compute under, whatever observer another window's computation left in force.
int16_t chosenObserver();

struct OwnColourSettings {
    int16_t illuminant = 6;  // D65
    int16_t observer = 10;
    int16_t material = 0;    // 0: the computation looks up no dyes (or each row names its own)

    bool operator==(const OwnColourSettings&) const = default;
};

// Puts `own` in force for the computation about to run: the illuminant and observer with their
// tables (loaded only when those in force are others), and the material when it is above 0.
// Returns whether the tables are loaded.
bool applyColourSettings(const OwnColourSettings& own);

// Runs `computation` under `own`, then puts back the illuminant, observer, tables and material
// that were in force: for a window's look (a figure shown under its own illuminant) while the
// program-wide setting stays another window's (QC's choice, which the main window follows).
template <class F>
decltype(auto) computeUnder(const OwnColourSettings& own, F&& computation);

}  // namespace tinctor::ui

#include "ui/colour_settings_inl.h"
