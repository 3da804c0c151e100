/*
 * Puts an illuminant's tables in force by the cheapest of three routes: leave them standing, copy
 * a kept entry, or load from the file and keep the result. The last two meet at the end, where
 * what is now in force is noted for the next call's shortcut.
 */
#include "colour/weighting_table_set.h"

#include "colour/colorimetry.h"

namespace tinctor::colour {

bool WeightingTableSet::use(int16_t illuminant) {
    Colorimetry& c = colorimetry();
    // Settled before any comparison, so 0 and -3 both become D65 and share one entry.
    c.CurrentIlluminant = illuminant > 0 ? illuminant : int16_t{IlluminantD65};
    if (!enabled || !inScope_) {
        ++fileLoads;
        return loadWeightingTables();
    }
    const int16_t observer = c.CurrentObserver;
    if (inForceGeneration_ == c.TableGeneration && inForceIlluminant_ == c.CurrentIlluminant &&
        inForceObserver_ == observer)
        return inForceLoaded_;
    const Entry* kept = nullptr;
    for (const Entry& e : entries_)
        if (e.illuminant == c.CurrentIlluminant && e.observer == observer) kept = &e;
    if (kept) {
        c.ColourMatchingX = kept->x;
        c.ColourMatchingY = kept->y;
        c.ColourMatchingZ = kept->z;
        c.IlluminantPower = kept->power;
        c.TablesLoaded = kept->loaded;
        c.tablesChanged();
    } else {
        ++fileLoads;
        Entry e;
        e.illuminant = c.CurrentIlluminant;
        e.observer = observer;
        e.loaded = loadWeightingTables();
        e.x = c.ColourMatchingX;
        e.y = c.ColourMatchingY;
        e.z = c.ColourMatchingZ;
        e.power = c.IlluminantPower;
        // A failed load is kept too: later uses return its false without reading the file again
        // until clear().
        entries_.push_back(std::move(e));
    }
    inForceIlluminant_ = c.CurrentIlluminant;
    inForceObserver_ = observer;
    inForceLoaded_ = c.TablesLoaded;
    // Read last, because the copy or load above may move the generation on.
    inForceGeneration_ = c.TableGeneration;
    return inForceLoaded_;
}

void WeightingTableSet::clear() {
    entries_.clear();
    inForceGeneration_ = 0;
}

}  // namespace tinctor::colour
