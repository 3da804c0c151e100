#pragma once
// The weighting tables of the illuminants a loop switches between, kept in memory for that
// loop (a solve, a listing), one entry per illuminant and observer. Putting an illuminant's
// tables in force from the set gives exactly what a load from the file would give while the
// file is unchanged, so the set belongs to one loop and is cleared at its start and end.
//
// When the tables in force are still the ones the set put there (the table generation is the
// one after it put them in force: nobody loaded or changed tables since), nothing is done at
// all; otherwise the kept entry is copied in (tablesChanged(), so the white sums follow), or,
// for an illuminant met for the first time, the tables are loaded from the file and kept.
#include <cstdint>
#include <vector>

#include "colour/weighting_record.h"

namespace tinctor::colour {

class WeightingTableSet {
public:
    // CurrentIlluminant := `illuminant` (0 or below: D65, as the loader takes it) and its
    // tables for CurrentObserver in force; returns TablesLoaded. With the set off, or outside
    // a loop's scope, a plain load from the file.
    bool use(int16_t illuminant);
    // Forgets every entry (the next use of each illuminant loads from the file).
    void clear();

    bool enabled = true;
    int64_t fileLoads = 0;  // loads from the file (first use of an illuminant, or set off)

private:
    friend class WeightingTableSetScope;
    struct Entry {
        int16_t illuminant = 0, observer = 0;
        WeightingRecord x, y, z, power;
        bool loaded = false;
    };
    std::vector<Entry> entries_;
    // What the set last put in force and the table generation right after.
    int16_t inForceIlluminant_ = 0, inForceObserver_ = 0;
    bool inForceLoaded_ = false;
    uint64_t inForceGeneration_ = 0;
    bool inScope_ = false;
};

// Clears a table set when it is made and when it goes (a loop's scope).
class WeightingTableSetScope {
public:
    explicit WeightingTableSetScope(WeightingTableSet& set) : set_(set), outer_(set.inScope_) {
        if (!outer_) set_.clear();
        set_.inScope_ = true;
    }
    ~WeightingTableSetScope() {
        if (outer_) return;
        set_.clear();
        set_.inScope_ = false;
    }
    WeightingTableSetScope(const WeightingTableSetScope&) = delete;
    WeightingTableSetScope& operator=(const WeightingTableSetScope&) = delete;

private:
    WeightingTableSet& set_;
    bool outer_;  // a scope of the same set is already open: that one clears
};

}  // namespace tinctor::colour
