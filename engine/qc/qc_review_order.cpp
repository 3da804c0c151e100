/*
 * Builds the order in which listed batches are reviewed. collectListedBatches turns the filled
 * slots into CIELAB values, centreOf picks one of them as the reference by its index in that
 * vector, and orderFrom sorts the vector's batches by their difference from a reference colour,
 * which may equally be a standard's. The functions share no state of their own, but the index from
 * centreOf fits only the vector it was given.
 */
#include "engine/qc/qc_review_order.h"

#include <cmath>

#include "colour/colour_difference.h"
#include "colour/colorimetry.h"

namespace tinctor::engine {

namespace {
// ΔE*ab alone: the order compares nothing else.
float cie1976(float L1, float a1, float b1, float L2, float a2, float b2) {
    return colour::DeltaEab(L1, a1, b1, L2, a2, b2);
}
}  // namespace

std::vector<QcListedBatch> collectListedBatches(const ScratchList& list) {
    std::vector<QcListedBatch> batches;
    for (int32_t s = 1; s <= ScratchListSlots; ++s) {
        const QcBatchRecord& record = list[s];
        if (!record.holdsBatch()) continue;
        colour::Curve curve;
        loadReflectance(record.Curve, curve);
        QcListedBatch b;
        b.slot = static_cast<int16_t>(s);
        // A curve that fails to convert still keeps its place in the list, so its slot is not lost
        // from the order.
        if (!colour::ReflectanceToLabOnly(curve, b.L, b.a, b.b)) b.L = b.a = b.b = 0;
        batches.push_back(b);
    }
    return batches;
}

int centreOf(const std::vector<QcListedBatch>& batches, int centreSlot, bool& namedFound) {
    namedFound = false;
    if (centreSlot > 0) {
        for (std::size_t k = 0; k < batches.size(); ++k)
            if (batches[k].slot == centreSlot) {
                namedFound = true;
                return static_cast<int>(k);
            }
    }
    int centre = -1;
    float best = 90000;
    for (std::size_t k = 0; k < batches.size(); ++k) {
        float sum = 0;
        // The batch itself is among the others and adds 0. The work grows with the square of the
        // count.
        for (const QcListedBatch& other : batches)
            sum += cie1976(batches[k].L, batches[k].a, batches[k].b, other.L, other.a, other.b);
        if (sum < best) {
            best = sum;
            centre = static_cast<int>(k);
        }
    }
    // Sums beyond the starting best (far-apart batches) still give a centre: the first one.
    if (centre < 0 && !batches.empty()) centre = 0;
    return centre;
}

QcReviewOrder orderFrom(const std::vector<QcListedBatch>& batches, float L, float a, float b,
                        QcOrderDifference difference) {
    QcReviewOrder order;
    for (const QcListedBatch& batch : batches) {
        order.batchSlots.push_back(batch.slot);
        float d = cie1976(L, a, b, batch.L, batch.a, batch.b);
        if (difference == QcOrderDifference::Cmc21) {
            float C1, h1, C2, h2, lightness, chroma, hue;
            // Overwrites the CIE 1976 value in d with the CMC one.
            colour::CmcDifference(L, a, b, C1, h1, batch.L, batch.a, batch.b, C2, h2, d, lightness, chroma, hue);
        }
        order.distances.push_back(d);
    }
    auto& d = order.distances;
    // Distances 2, 2, 1 for slots 5, 6, 7 come out as slots 7, 6, 5: moving the 1 forward puts
    // slot 5 behind slot 6. A stable sort would give 7, 5, 6.
    for (std::size_t i = 0; i < d.size(); ++i)
        for (std::size_t j = i + 1; j < d.size(); ++j)
            if (d[i] > d[j]) {
                std::swap(d[i], d[j]);
                std::swap(order.batchSlots[i], order.batchSlots[j]);
            }
    return order;
}

}  // namespace tinctor::engine
