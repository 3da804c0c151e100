#pragma once
// The review orders of the quality-control window's batch list: the listed batches (slots of
// the scratch list that hold a curve) sorted by their difference (CIE 1976 or CMC 2:1, the
// batch list's formula) from a reference,
// either one of them (the centre order) or the standard (the standard order). Built from the
// scratch list read in one open; the window shows the order page by page.
#include <cstdint>
#include <vector>

#include "engine/qc/qc_files.h"

namespace tinctor::engine {

// A listed batch: its slot and its CIELAB under the loaded weighting tables.
struct QcListedBatch {
    int16_t slot = 0;
    float L = 0, a = 0, b = 0;
};

// The listed batches in slot order; a batch whose curve does not convert counts as 0, 0, 0.
std::vector<QcListedBatch> collectListedBatches(const ScratchList& list);

struct QcReviewOrder {
    std::vector<int16_t> batchSlots;  // display order
    std::vector<float> distances;  // difference of each from the reference
};

// The difference an order is sorted by: the batch list's formula, so that a review page (which
// shows that formula's figure against the tolerance typed for it) ascends from its centre.
enum class QcOrderDifference { Cie1976, Cmc21 };

// The centre of the listed batches: the batch named by `centreSlot` when one is listed there,
// else (or for 0 and below) the batch whose summed differences to all listed batches is
// smallest, the earliest on equal sums. Gives its index in `batches`; -1 when none is listed.
// `namedFound` tells whether a positive `centreSlot` named a listed batch.
int centreOf(const std::vector<QcListedBatch>& batches, int centreSlot, bool& namedFound);

// The batches ordered by their difference from L*, a*, b*: ascending, exchanging pairs as the
// list has always been sorted (pair by pair, so equal distances may change places).
// With CMC 2:1 the reference is the CMC standard.
QcReviewOrder orderFrom(const std::vector<QcListedBatch>& batches, float L, float a, float b,
                        QcOrderDifference difference = QcOrderDifference::Cie1976);

}  // namespace tinctor::engine
