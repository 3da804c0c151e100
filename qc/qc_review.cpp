// Reviewing the batch list: the centre order and the standard order (the listed batches
// sorted by their CIE 1976 difference from a batch or from the standard, shown page by page
// against the first batch of the order), the trend pass (every listed batch as a point of the
// difference diagram and its scaled K/S curve in the plot), stepping through the standards
// Search found and paging the standards list. The passes read the scratch list in one open
// and run under the window's busy state, letting events through at most every 10 ms.
#include <algorithm>
#include <cmath>
#include <memory>

#include "colour/colorimetry.h"
#include "colour/colour_difference.h"
#include "colour/curve_comparison.h"
#include "engine/qc/qc_files.h"
#include "engine/records/text_record_file.h"
#include "engine/qc/qc_review_order.h"
#include "engine/recipes/sample_evaluation.h"
#include "engine/state/working_state.h"
#include "platform/rounding.h"
#include "qc/qc_colour.h"
#include "qc/qc_text.h"
#include "qc/qc_window.h"
#include "ui/busy_state.h"
#include "ui/timer.h"

namespace tinctor::qc {

using engine::shared;

namespace {

// A curve's CIELAB under the loaded tables; false when it holds no curve or does not convert.
bool labOf(const colour::Curve& curve, float& L, float& a, float& b) {
    float C, h;
    return curveLab(curve, L, a, b, C, h) && std::isfinite(L) && std::isfinite(a) && std::isfinite(b);
}

float strengthSum(const colour::Curve& curve) { return engine::KsStrengthSum(curve); }

colour::Curve curveOf(const engine::QcBatchRecord& record) {
    colour::Curve c;
    engine::loadReflectance(record.Curve, c);
    return c;
}

// The scratch list, read in one open; null when it could not be read.
std::unique_ptr<engine::ScratchList> readSlots() {
    auto list = std::make_unique<engine::ScratchList>();
    if (!engine::readScratchList(*list)) return nullptr;
    return list;
}

}  // namespace

engine::QcOrderDifference qc::orderDifference() const {
    return QcFormula == FormulaCmc ? engine::QcOrderDifference::Cmc21 : engine::QcOrderDifference::Cie1976;
}

void qc::showReviewOrder(const std::vector<int16_t>& order, const std::vector<float>& distances) {
    BatchOrder[0] = static_cast<int16_t>(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        BatchOrder[static_cast<long>(k) + 1] = order[k];
        OrderDistance[static_cast<long>(k) + 1] = distances[k];
    }
    Label11_Click(0);  // page 0 of the order
}

void qc::PTOTOP(int16_t& centre) {
    ui::BusyScope busy(busyState());
    const auto list = readSlots();
    if (!list) throw std::runtime_error("the batch list could not be read");
    const auto batches = engine::collectListedBatches(*list);
    ui::doEvents();
    bool named = false;
    const int c = engine::centreOf(batches, centre, named);
    if (centre > 0 && !named) {
        centre = 0;
        putText(Text1[8], "0");
    }
    engine::QcReviewOrder order;
    if (c >= 0) order = engine::orderFrom(batches, batches[c].L, batches[c].a, batches[c].b, orderDifference());
    ui::doEvents();
    showReviewOrder(order.batchSlots, order.distances);
}

void qc::PTOTOPB(int16_t /*ignored*/) {
    ui::BusyScope busy(busyState());
    const auto list = readSlots();
    if (!list) throw std::runtime_error("the batch list could not be read");
    const auto batches = engine::collectListedBatches(*list);
    ui::doEvents();
    float L = 0, a = 0, b = 0;
    if (!labOf(QcStandardCurve, L, a, b)) L = a = b = 0;
    const engine::QcReviewOrder order = engine::orderFrom(batches, L, a, b, orderDifference());
    showReviewOrder(order.batchSlots, order.distances);
}

void qc::DEPRINT() {
    if (OwnSettingsChosen) ui::applyColourSettings(OwnSettings);  // QC's figures, under QC's settings
    const int first = 16 * BatchPage + 1, last = first + 15;
    const int number = BatchOrder[0];
    if (number < first) return;  // beyond the last batch: the rows stay
    for (int r = 0; r <= 15; ++r) {
        emptyBatchRow(r);
        putText(Label2[r], "");
    }
    showDifferenceCaption();
    const auto list = readSlots();
    if (!list) throw std::runtime_error("the batch list could not be read");
    // Every page is measured against the first batch of the whole order.
    const colour::Curve reference = curveOf((*list)[BatchOrder[1]]);
    const float referenceSum = strengthSum(reference);
    float rL, ra, rb;
    if (!(referenceSum > 0) || !labOf(reference, rL, ra, rb)) return;
    const double tolerance = ToleranceValue;
    const bool nameMode = this->nameMode();
    for (int i = first, r = 0; i <= last && i <= number; ++i, ++r) {
        const int16_t slot = BatchOrder[i];
        const engine::QcBatchRecord& record = (*list)[slot];
        const colour::Curve curve = curveOf(record);
        putText(Label2[r], formatted(slot, "###0"));
        float L, a, b;
        if (!labOf(curve, L, a, b)) continue;  // no figure for a curve that does not convert
        float dL, da, db, C1, C2, h1, h2, dC, dH, dE;
        colour::LabDifference(rL, ra, rb, L, a, b, dL, da, db, C1, C2, h1, h2, dC, dH, dE);
        // The tolerance is the one of the list's formula: the review shows that formula's figure
        // (the header names it), so that the colour judges the figure it colours. No grade.
        if (QcFormula == FormulaCmc) {
            float cC1, ch1, cC2, ch2, lt, ct, ht;
            colour::CmcDifference(rL, ra, rb, cC1, ch1, L, a, b, cC2, ch2, dE, lt, ct, ht);
        }
        const float strength = engine::StrengthPercent(strengthSum(curve), referenceSum);
        putText(Label8[r], formatted(dE, "#0.00"));
        paintText(Label8[r], passesTolerance(shownDifference(dE), tolerance) ? 10 : 12);
        putText(Label9[r], formatted(std::isfinite(strength) ? strength : 0.0f, "##0.00"));
        if (nameMode) {
            putText(Text2[r], record.Name.text());
        } else {
            std::string hue, depth, joined;
            colour::DescribeColourDifference(dL, da, db, hue, depth, joined);
            putText(Text2[r], joined);
        }
    }
}

// ---- The trend pass.

void qc::Command3_Click(int index) {
    int n = platform::toInt32(numberIn(Label7[16]));
    if (index == 0) ++n;
    else if (index == 1) --n;
    else if (index == 2) n = 20;
    else return;
    n = std::clamp(n, 2, 80);
    putText(Label7[16], formatted(n, "####0"));
    trendPass();
}

void qc::trendPass() {
    ui::BusyScope busy(busyState());
    LINE1(0, 0, 0, 0, 0);
    // Each batch is placed by its difference from the standard; without one, the empty diagram.
    float sL, sa, sb;
    if (!labOf(QcStandardCurve, sL, sa, sb)) return;
    const auto list = readSlots();
    if (!list) throw std::runtime_error("the batch list could not be read");
    const int n = platform::toInt32(numberIn(Label7[16]));
    auto& w = shared();
    for (int32_t s = 1; s <= engine::ScratchListSlots; ++s) {
        const engine::QcBatchRecord& record = (*list)[s];
        if (!record.holdsBatch()) continue;
        const colour::Curve curve = curveOf(record);
        float mean = 0, peak = 0;
        int16_t peakPoint = 0;
        engine::WeightedKsSpectrum(curve, mean, peak, peakPoint, w.WorkBatchKs);
        colour::NormalizeCurvesForPlot(w.WorkStandardKs, w.WorkBatchKs, w.WorkStandardKsNorm, w.WorkBatchKsScaled);
        float L, a, b;
        if (labOf(curve, L, a, b)) {
            float dL, da, db, C1, C2, h1, h2, dC, dH, dE;
            colour::LabDifference(sL, sa, sb, L, a, b, dL, da, db, C1, C2, h1, h2, dC, dH, dE);
            LINE1(-n, dL, da, db, s);
        }
        ZQ03C(2, w.WorkBatchKsScaled, 12, 1);
        ui::doEvents();  // at most every 10 ms
    }
}

// ---- Search hits and the standards list.

void qc::Command4_Click(int index) {
    if (SearchRunning || (index != 0 && index != 1)) return;
    // The total is what Search stored, never more than it keeps; hits of another year name
    // other records and are never read under this one.
    const int total = SearchHitsYear == QcYear ? std::clamp<int>(SearchHits[0], 0, SearchHitLimit) : 0;
    if (total == 0) return;
    // The hit's standard would be loaded over work not filed yet.
    if (refusedOverUnfiledStandard(Command4[index])) return;
    const double shown = numberIn(Label7[18]);
    int current = std::isfinite(shown) && std::fabs(shown) < 1e6 ? platform::toInt32(shown) : 1;
    current += index == 1 ? 1 : -1;
    if (current > total) current = 1;
    if (current < 1) current = total;
    putText(Label7[18], formatted(current, "###0"));
    putText(Label7[12], formatted(SearchHits[current], "###0"));
    StandardRecordNo = SearchHits[current];
    PlotMode = 0;
    paint(Label7[11], 0);
    paint(Label7[52], 0);
    GETGET();
}

void qc::Command5_Click(int index) {
    int32_t count = 0;
    engine::AccessQcStandard(engine::CountRecords, count, QcYear);
    if (index == 2) {
        int32_t newest = 0;
        psppp(newest);
        return;
    }
    if (index != 0 && index != 1) return;
    const double shown = numberIn(Label12[0]);
    int64_t top = std::isfinite(shown) && std::fabs(shown) < 2e9 ? platform::toInt32(shown) : 12;
    top += index == 0 ? 12 : -12;
    if (top < 12) top = 12;
    if (top > count) top = count;
    int32_t first = static_cast<int32_t>(top);
    psppp(first);
}

}  // namespace tinctor::qc
