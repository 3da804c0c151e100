// A correction snapshot kept and brought back later, end to end: the main window measures a
// standard and a weak dyeing through the stand-in measuring program, the correction window's
// button opens the record table filled from it, SAVE keeps it on disk; after a new standard
// was measured, the record recalled and taken (取) gives the correction window back the kept
// curves and rows at its next activation.
#include "correction/correction_window.h"
#include "correction/record_table.h"
#include "correction/record_table_layout.h"
#include "engine/qc/qc_job_record.h"
#include "platform/format_pattern.h"
#include "tests/app/correction_workflow_fixture.h"
#include "tests/engine/records/file_bytes.h"

namespace tinctor::mainwindow::test {
namespace {

using correction::CIERRR;
using correction::KSSKSS;
using engine::shared;

class RecordTableRound : public correction_workflow::CorrectionWorkflow {};

TEST_F(RecordTableRound, ASnapshotKeptIsTakenBackIntoTheCorrectionWindowLater) {
    float amounts[3], levels[3] = {1.0f, 0.25f, 0.1f};
    for (int r = 0; r < 3; ++r) amounts[r] = standardDyes()[size_t(r)].amount;
    const Curve standard = standardCurve();
    measure(StandardButton, standard);
    typeRecipe(amounts);
    measure(SampleButton, dyeing(levels, amounts, 0.9));
    const Curve kept = shared().StandardReflectance;

    KSSKSS& k = openCorrection();
    CIERRR& t = openTable(k);
    EXPECT_EQ(shared().RecordTableState, 1);
    EXPECT_EQ(textOf(t.Text1[correction::gridBox(1, 1)]), platform::formatPattern(kept[1], "##0.00"));
    EXPECT_EQ(textOf(t.Text1[correction::CodeBox0 + 2]), standardDyes()[1].name);
    t.Text1[correction::NameBox].setText("lot 4471");
    testing::click(&t.Command1[1]);
    ASSERT_EQ(textOf(t.Label4[0]), "lot 4471");
    const std::vector<uint8_t> b = testing::readBytes(engine::qcJobRecordPath());
    ASSERT_EQ(b.size(), 1168u);
    for (int j = 1; j <= 31; ++j) EXPECT_NEAR(testing::le16(b, 394 + 2 * (j - 1)), 100.0 * kept[j], 0.5 + 1e-3) << j;
    testing::click(&t.Command1[0]);  // END
    EXPECT_EQ(shared().RecordTableState, 0);
    testing::click(&k.Command1[0]);
    EXPECT_FALSE(k.isVisible());

    // Later: another standard is measured, and the kept one is wanted again.
    measure(StandardButton, dyeing(levels, amounts, 1.3));
    ASSERT_NE(shared().StandardReflectance[10], kept[10]);
    KSSKSS& again = openCorrection();
    CIERRR& table = openTable(again);
    testing::click(&table.Label3[0]);
    EXPECT_EQ(textOf(table.Text1[correction::NameBox]), "lot 4471");
    testing::click(&table.Command1[6]);  // 取
    EXPECT_FALSE(table.isVisible());
    EXPECT_EQ(shared().RecordTableState, 2);
    const int64_t evaluations = again.m.Evaluations;
    ui::windows().lastActive = nullptr;
    again.noteActivated();
    for (int j = 1; j <= 31; ++j)
        EXPECT_EQ(textOf(again.Text1[26 + j]), platform::formatPattern(kept[j], "#0.00")) << j;
    EXPECT_EQ(textOf(again.Text1[1]), standardDyes()[1].name);
    EXPECT_EQ(again.m.Evaluations, evaluations + 1);  // the taken grid evaluated once
    EXPECT_EQ(shared().RecordTableState, 0);
    testing::click(&again.Command1[0]);
}

}  // namespace
}  // namespace tinctor::mainwindow::test
