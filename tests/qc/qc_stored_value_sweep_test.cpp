// The quality-control window's entry boxes that show stored values (the standard's name, kind
// and four fields, the tolerance, the batch names of the list): each entered and left with the
// text it shows, then saved, leaves every stored QC file byte for byte as it was; each given an
// entry its field cannot keep is refused with its earlier text, and nothing stored changes.
#include <cstring>

#include "tests/qc/qc_fixture.h"
#include "tests/support/stored_value_sweep.h"

namespace tinctor::qc::test {
namespace {

using testing::click;

TEST_F(QcWindowTest, EveryStoredValueBoxKeepsItsValueAndRefusesWhatItsFieldCannotKeep) {
    // Navy, with its kind, four fields and two named batches, filed in 2026; a tolerance whose
    // stored value has more decimals than the box shows.
    {
        std::vector<engine::QcBatchRecord> lots(2);
        engine::storeReflectance(lots[0].Curve, redCurve(66, 4));
        engine::storeReflectance(lots[1].Curve, redCurve(64, 6));
        lots[0].Name.setText("lot 1");
        lots[1].Name.setText("lot 2 (recheck)");
        ASSERT_TRUE(engine::writeScratchSlots(1, lots));
        engine::ScratchLinkTable none;
        for (long k = 1; k <= 1000; ++k) none[k] = 0;
        int32_t count = 0;
        ASSERT_EQ(engine::fileQcStandard(2026, 1, {"Navy", "Cotton 40/1", {"dyehouse 2", "jet 4", "", "rush"}},
                                         redCurve(70), true, none, count),
                  engine::QcFileOutcome::Filed);
        std::vector<uint8_t> tolerance(80, ' ');
        const float stored = 0.875f;
        std::memcpy(tolerance.data(), &stored, 4);
        testing::writeBytes(qcFile("zqdezq2.dat"), tolerance);
    }
    qc* w = nullptr;
    testing::StoredBoxCase c;
    c.window = "qc";
    c.arrange = [&]() -> ui::Form* {
        releaseQcWindows();
        registerQcWindows();
        engine::qcFiles().reset();
        w = open();
        click(&w->Label12[0]);  // Navy with its two batches
        click(&w->Label7[3]);   // the text column lists the batches' names
        w->Text1[6].setText(AccessCode);
        return w;
    };
    c.files = {qcFile("qc2026.aaa"), qcFile("qc2026.r41"), qcFile("zqdezq2.dat")};
    c.save = [&] {
        click(&w->Label7[24]);  // the tolerance behind the access code
        click(&w->Command1[1]);  // the standard with its batches
    };
    const std::string longName(31, 'N'), longField(21, 'F');
    c.refusedEntry = {{{"Text1", 0}, longName}, {{"Text1", 1}, longName}, {{"Text1", 7}, "120"}};
    for (int k = 2; k <= 5; ++k) c.refusedEntry[{"Text1", k}] = longField;
    for (int r = 0; r <= 15; ++r) c.refusedEntry[{"Text2", r}] = longName;
    c.leftOut = {{{"Text1", 6}, "the access code, no stored value"},
                 {{"Text1", 8}, "the centre slot of a review, no stored value"}};

    const auto before = bytes("qc2026.aaa");
    ASSERT_EQ(testing::chars(before, 0, 4), "Navy");
    const std::vector<testing::StoredBoxFault> faults = testing::sweepStoredBoxes(c);
    for (const auto& f : faults) ADD_FAILURE() << f.box.first << "(" << f.box.second << "): " << f.what;
    std::printf("qc entry boxes: Text1(0-5, 7) and Text2(0-15) entered, left and saved; each refused once; %zu faults\n",
                faults.size());
    // The tolerance kept its stored precision, not the two decimals the box shows.
    EXPECT_EQ(text(w->Text1[7]), "0.88");
    float kept = 0;
    std::memcpy(&kept, bytes("zqdezq2.dat").data(), 4);
    EXPECT_EQ(kept, 0.875f);
}

}  // namespace
}  // namespace tinctor::qc::test
