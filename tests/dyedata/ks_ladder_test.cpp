// KSYRB: the page and the depth-scale tables follow record 1 of the depth-scale file at every
// activation (values worked by hand), a record without step 3 changes nothing, the ratios that
// would divide by 0 stay empty, and END closes the page only, without writing a file.
#include "dyedata/ks_ladder.h"
#include "tests/dyedata/ks_tables_fixture.h"

namespace tinctor::dyedata::test {
namespace {

using colour::depthScale;

// Record n with working values R(i) = 2 + i % for steps 1..last (0 after), s and q.
void writeSeries(int32_t n, int last, float s, float q) {
    // The record filled here is the shared one, so after the call it still holds this series in
    // memory as well as on file.
    auto& r = depthScale().DepthScaleRecord;
    r.clear();
    // Step 1 is 3 % and step 72 is 74 %; with last = 48, step 48 is 50 % and steps 49 to 72 are 0.
    for (int i = 1; i <= 72; ++i) r.working[i] = i <= last ? 2.0f + static_cast<float>(i) : 0.0f;
    r.firstStep = s;
    r.ratio = q;
    ASSERT_TRUE(colour::DepthScaleFile(2, n));
}

class KsLadderTest : public KsTablesTest {
protected:
    // The series has to be on file before this call, because showing the window is what fills the
    // page and the tables.
    void open() {
        w = std::make_unique<KSYRB>();
        w->Show();
    }
    std::unique_ptr<KSYRB> w;
};

TEST_F(KsLadderTest, RecordOneFillsThePageAndReplacesTheTables) {
    writeSeries(1, 72, 10, 0.8f);
    // Written last, so the shared record holds s 5 and q 0.5 when the page opens; the 10.0000 and
    // 0.8000 below can only come from reading record 1 again.
    writeSeries(2, 72, 5, 0.5f);
    ASSERT_TRUE(colour::BuildDepthScale(2));  // another record chosen as depth scale before
    open();
    EXPECT_EQ(textOf(w->Label7[0]), "10.0000");
    EXPECT_EQ(textOf(w->Label7[1]), "0.8000");
    const char* concentration[] = {"10.0000", "8.0000", "6.4000"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(textOf(w->Label3[i]), concentration[i]) << i;
    EXPECT_EQ(textOf(w->Label3[10]), "1.0737");  // 10 x 0.8^10 = 1.0737
    // K/S of 3 %: 0.97^2 / 0.06 = 15.68167; of 4 %: 0.96^2 / 0.08 = 11.52.
    EXPECT_EQ(textOf(w->Label2[0]), "15.6817");
    EXPECT_EQ(textOf(w->Label2[1]), "11.5200");
    EXPECT_EQ(textOf(w->Label5[0]), "3.00");
    EXPECT_EQ(textOf(w->Label5[71]), "74.00");
    EXPECT_EQ(textOf(w->Label1[71]), "72");
    EXPECT_EQ(textOf(w->Label4[36]), "37");
    EXPECT_EQ(textOf(w->Label8[0]), "");
    EXPECT_EQ(textOf(w->Label6[0]), "");
    // Label8 divides a row's K/S by that of the row above, while Label6 divides the working value
    // above by the row's own. Row 1 has no row above, so both stay empty there.
    EXPECT_EQ(textOf(w->Label8[1]), "0.7346");  // 11.52 / 15.68167
    EXPECT_EQ(textOf(w->Label6[1]), "0.7500");  // 3 / 4
    EXPECT_EQ(textOf(w->Label6[71]), "0.9865");  // 73 / 74
    const auto& d = depthScale();
    EXPECT_NEAR(d.DepthScaleKs[1], 15.681667f, 1e-4);
    // The tables reach one step past each end: entry 0 is twice entry 1 and entry 73 is half of
    // entry 72.
    EXPECT_NEAR(d.DepthScaleKs[0], 31.363333f, 2e-4);
    EXPECT_NEAR(d.DepthScaleKs[73], 0.0676f / 1.48f / 2, 1e-6);  // 0.26^2 / 1.48, halved
    EXPECT_EQ(d.DepthScaleKs[74], 0.0f);
    EXPECT_FLOAT_EQ(d.DepthScaleConcentrations[1], 10.0f);
    EXPECT_FLOAT_EQ(d.DepthScaleConcentrations[0], 20.0f);
    EXPECT_NEAR(d.DepthScaleConcentrations[3], 6.4f, 1e-5);
}

TEST_F(KsLadderTest, ARecordWithoutStepThreeLeavesPageAndTablesAsTheyWere) {
    writeSeries(1, 72, 10, 0.8f);
    open();
    const auto tables = depthScale().DepthScaleKs;
    const auto concentrations = depthScale().DepthScaleConcentrations;
    // s 3 and q 0.5 differ from the series on show, so a page that took this record would show
    // 3.0000 in Label7(0).
    writeSeries(1, 2, 3, 0.5f);  // working value 3 is 0
    w->PRINTS();
    for (int i = 0; i <= 74; ++i) {
        EXPECT_EQ(depthScale().DepthScaleKs[i], tables[i]) << i;
        EXPECT_EQ(depthScale().DepthScaleConcentrations[i], concentrations[i]) << i;
    }
    EXPECT_EQ(textOf(w->Label7[0]), "10.0000");
    EXPECT_EQ(textOf(w->Label5[0]), "3.00");
}

TEST_F(KsLadderTest, OnlyFortyEightStepsLeaveTheRatiosThatDivideByZeroEmpty) {
    writeSeries(1, 48, 10, 0.8f);
    open();
    EXPECT_EQ(textOf(w->Label5[48]), "0.00");
    EXPECT_EQ(textOf(w->Label2[48]), "0.0000");
    EXPECT_EQ(textOf(w->Label6[47]), "0.9800");  // 49 / 50
    EXPECT_EQ(textOf(w->Label8[48]), "0.0000") << "row 49: 0 over the K/S of step 48";
    // Label6 divides by the row's own working value, 0 from row 49 on; Label8 divides by the K/S
    // of the row above, which is first 0 for row 50.
    for (int row = 49; row <= 72; ++row) EXPECT_EQ(textOf(w->Label6[row - 1]), "") << row;
    for (int row = 50; row <= 72; ++row) EXPECT_EQ(textOf(w->Label8[row - 1]), "") << row;
}

TEST_F(KsLadderTest, EndClosesThePageOnlyAndWritesNothing) {
    writeSeries(1, 72, 10, 0.8f);
    int ended = 0;
    // The hook counts into a local variable by reference, so it must not be called once this test
    // body has returned.
    ui::windows().EndProgram = [&ended] { ++ended; };
    open();
    // Listed after the window is open, so only what the clicks do to the files is compared.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> before;
    for (const auto& e : fs::recursive_directory_iterator(root.path()))
        if (e.is_regular_file()) before.push_back({e.path().string(), readBytes(e.path())});
    click(&w->Command1[1]);  // "-----": nothing
    EXPECT_EQ(ended, 0);
    click(&w->Command1[0]);
    EXPECT_EQ(ended, 0) << "the program goes on";
    EXPECT_FALSE(w->isVisible());
    std::vector<std::pair<std::string, std::vector<uint8_t>>> after;
    for (const auto& e : fs::recursive_directory_iterator(root.path()))
        if (e.is_regular_file()) after.push_back({e.path().string(), readBytes(e.path())});
    // Directory iteration has no fixed order, so both lists are sorted by path; the comparison
    // then catches added, removed and changed files.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace tinctor::dyedata::test
