// One strength for one batch: the batch list, the result panel's "Strength %" and the two
// review boxes (the batch's and the standard's K/S sums) show the same figure under any
// illuminant and observer, checked against the K/S sums worked out here from the curves.
#include "tests/qc/qc_fixture.h"

namespace tinctor::qc::test {
namespace {

using testing::click;

// The K/S sum of a curve over 430-670 nm, K/S = (1 - R)^2 / 2R with R as a fraction.
double ksSumWorkedOut(const Curve& c) {
    double sum = 0;
    for (int i = 4; i <= 28; ++i) {
        const double r = c[i] / 100.0;
        sum += (1 - r) * (1 - r) / (2 * r);
    }
    return sum;
}

TEST_F(QcWindowTest, OneStrengthForOneBatchInTheListThePanelAndTheReviewBoxesUnderEveryIlluminant) {
    const Curve standard = redCurve(70), batch = redCurve(62, 5);
    shared().StandardReflectance = standard;
    shared().BatchReflectance = batch;
    qc* w = open();
    for (long i = 1; i <= 31; ++i) ASSERT_EQ(shared().KsWeights[i], 1.0f) << "the worked sums take no K/S factors";
    const double standardSum = ksSumWorkedOut(standard), batchSum = ksSumWorkedOut(batch);
    const double strength = batchSum / standardSum * 100;
    ASSERT_LT(strength, 99) << "a weaker batch";
    const struct {
        const char* what;
        int illuminantRow;
        int observerLabel;
    } settings[] = {{"D65/10", 5, 28}, {"A/2", 0, 35}, {"TL84/10", 9, 28}, {"CWF/2", 8, 35}};
    for (const auto& s : settings) {
        SCOPED_TRACE(s.what);
        click(&w->Label5[s.observerLabel]);
        click(&w->Label4[s.illuminantRow]);
        click(&w->Label2[0]);  // the batch in the result panel
        EXPECT_NEAR(std::stod(text(w->Label9[0])), strength, 0.006) << "the batch list";
        EXPECT_NEAR(std::stod(text(w->Label7[59])), strength, 0.051) << "the result panel";
        EXPECT_NEAR(std::stod(text(w->Label7[11])), batchSum, 0.006) << "the batch's box";
        EXPECT_NEAR(std::stod(text(w->Label7[52])), standardSum, 0.006) << "the standard's box";
    }
}

}  // namespace
}  // namespace tinctor::qc::test
