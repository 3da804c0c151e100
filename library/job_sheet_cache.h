#pragma once
// The job sheet's content per job reference: the captions its loading, forecast and
// evaluation leave in the sheet's labels, the evaluation the graph draws, and the illuminant
// in force afterwards. LIST, the first activation and a reference click compute it afresh; a
// box edit or a field switch draws from here. An entry holds while everything it was
// computed from is unchanged (engine::JobSheetSources: the month's job and round files, the
// material's dye files, the weighting table, the settings); a changed source drops it.
#include <cstdint>
#include <string>
#include <vector>

#include "colour/curve.h"
#include "engine/jobs/job_sheet.h"
#include "platform/bounded.h"

namespace tinctor::library {

struct JobSheetContent {
    bool loaded = false;    // the reference's job was read
    bool drawn = false;     // it has a standard: a sheet is drawn
    bool measured = false;  // point 3 of its sample is above 0 (else a forecast)
    int16_t material = 1;   // the material its forecast worked in
    std::vector<std::string> captions;  // the sheet's labels, in the window's order
    platform::Bounded<float, 0, 55> QcResultVector;
    colour::Curve QcStandardKsNorm, QcBatchKsNorm, QcBatchKsScaled;
    colour::Curve SheetStandardCurve, SheetSampleCurve;
    int16_t illuminant = 0;  // CurrentIlluminant after the sheet
};

class JobSheetCache {
public:
    // The content of `reference` when it was computed from the sources as they are now; an
    // entry whose sources changed is dropped.
    const JobSheetContent* find(const engine::JobReference& reference);
    // Keeps `content` of `reference` computed from `sources` (not when a source changed too
    // recently for its identity to tell).
    void store(const engine::JobReference& reference, const engine::JobSheetSources& sources,
               const JobSheetContent& content);
    void drop(const engine::JobReference& reference);
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    // Off: nothing is kept (the recomputing path the tests compare with).
    bool enabled = true;

private:
    struct Entry {
        engine::JobReference reference;
        engine::JobSheetSources sources;
        JobSheetContent content;
    };
    std::vector<Entry> entries_;
};

}  // namespace tinctor::library
