// What a Save of the quality-control window may write, checked on the bytes of both years'
// files: a year click keeps what the window shows, a Save never writes into another year's
// standard or chain, Save as new leaves the old standard and its whole chain as they were;
// and the verdict and grade of a row follow the difference the row shows.
#include <map>

#include "tests/qc/qc_fixture.h"

namespace tinctor::qc::test {
namespace {

using testing::click;
using testing::le16;
using testing::le32;
using testing::chars;

class QcSaveRulesTest : public QcWindowTest {
protected:
    static engine::QcBatchRecord batchOf(const Curve& curve, const std::string& name) {
        engine::QcBatchRecord b;
        engine::storeReflectance(b.Curve, curve);
        b.Name.setText(name);
        return b;
    }
    // Files standard `record` of `year` named `name` with `batches` new batches (slots 1..n),
    // through the routine the window files with.
    void fileStandard(int16_t year, int32_t record, const std::string& name, int batches, float shift) {
        std::vector<engine::QcBatchRecord> list;
        for (int k = 0; k < batches; ++k)
            list.push_back(batchOf(redCurve(60 + shift + k, 2), name + " lot " + std::to_string(k + 1)));
        int32_t none = 0;
        ASSERT_TRUE(engine::AccessQcBatchCurve(4, none, 0));
        ASSERT_TRUE(engine::writeScratchSlots(1, list));
        engine::ScratchLinkTable links;
        for (long s = 1; s <= 1000; ++s) links[s] = 0;
        int32_t count = 0;
        ASSERT_EQ(engine::fileQcStandard(year, record, {name, "Cotton", {}}, redCurve(70 + shift), false, links, count),
                  engine::QcFileOutcome::Filed);
        ASSERT_EQ(count, batches);
    }
    using YearFiles = std::map<std::string, std::vector<uint8_t>>;
    // After a Save of the 2025 standard "Navy 25" with its two batches while 2026 is shown:
    // every byte of 2025 and 2026's standard 1 with its three batches as they were, and Navy 25
    // filed as 2026's second standard after them.
    static void expectNavyFiledAsNewIn2026(const YearFiles& before, const YearFiles& after) {
        EXPECT_EQ(after.at("qc2025.aaa"), before.at("qc2025.aaa"));
        EXPECT_EQ(after.at("qc2025.r41"), before.at("qc2025.r41"));
        const auto& standards = after.at("qc2026.aaa");
        const auto& batches = after.at("qc2026.r41");
        ASSERT_EQ(standards.size(), 2u * 432);
        EXPECT_TRUE(std::equal(standards.begin(), standards.begin() + 432, before.at("qc2026.aaa").begin()));
        ASSERT_EQ(batches.size(), 5u * 138);
        EXPECT_TRUE(std::equal(batches.begin(), batches.begin() + 3 * 138, before.at("qc2026.r41").begin()));
        EXPECT_EQ(chars(standards, 432, 8), "Navy 25 ");
    }
    std::map<std::string, std::vector<uint8_t>> yearFiles() {
        std::map<std::string, std::vector<uint8_t>> all;
        for (const char* name : {"qc2025.aaa", "qc2025.r41", "qc2026.aaa", "qc2026.r41"}) all[name] = bytes(name);
        return all;
    }
};

// The year rows of the fixed clock (10 December 2026): 2021 in row 0 up to 2026 in row 5.
constexpr int Row2025 = 4, Row2026 = 5;

TEST_F(QcSaveRulesTest, AYearClickKeepsTheOpenStandardAndSaveWritesIntoNeitherYearsStandard) {
    // Standard 1 of 2025 (two batches, records 1-2) and standard 1 of 2026 (three batches,
    // records 1-3): the 2025 list's links name records that exist in 2026's chain as well.
    fileStandard(2025, 1, "Navy 25", 2, 0);
    fileStandard(2026, 1, "Red 26", 3, 4);
    qc* w = open();
    click(&w->Label15[Row2025]);
    ASSERT_EQ(text(w->Label13[0]), "Navy 25");
    click(&w->Label12[0]);
    ASSERT_EQ(text(w->Text1[0]), "Navy 25");
    ASSERT_NE(text(w->Label8[1]), "");  // its second batch is graded
    const auto before = yearFiles();
    const auto scratch = bytes("qc0000.r41");

    click(&w->Label15[Row2026]);
    // The clicked year's standards; the open standard and its list stay on screen and on disk,
    // to be filed as a new record of 2026.
    EXPECT_EQ(w->QcYear, 2026);
    EXPECT_EQ(text(w->Label13[0]), "Red 26");
    EXPECT_EQ(text(w->Text1[0]), "Navy 25");
    EXPECT_EQ(text(w->Label7[12]), "2");
    EXPECT_GT(w->QcStandardCurve[3], 0.0f);
    EXPECT_NE(text(w->Label8[1]), "");
    EXPECT_EQ(bytes("qc0000.r41"), scratch);
    EXPECT_EQ(yearFiles(), before) << "a year click writes nothing";
    // Back on 2025 it is the standard it was opened as.
    click(&w->Label15[Row2025]);
    EXPECT_EQ(text(w->Label7[12]), "1");
    click(&w->Label15[Row2026]);

    click(&w->Command1[1]);
    EXPECT_EQ(back(w->Command1[1]), ui::qb(7));
    const auto after = yearFiles();
    ASSERT_NO_FATAL_FAILURE(expectNavyFiledAsNewIn2026(before, after));
    const auto& standards = after.at("qc2026.aaa");
    EXPECT_EQ(le16(standards, 432 + 230), 2);

    // Back in 2025 the standard opens with its two batches, as filed.
    click(&w->Label15[Row2025]);
    click(&w->Label12[0]);
    EXPECT_EQ(text(w->Label7[0]), "2");
    EXPECT_EQ(w->ScratchLinks[1], 1);
    EXPECT_EQ(w->ScratchLinks[2], 2);
}

TEST_F(QcSaveRulesTest, ASaveAddressedToAnotherYearIsSaveAsNewThere) {
    // The window's state as if the year had changed under an open standard: the Save files a
    // new standard of 2026 with copies of the listed batches, and 2026's standard 1, its chain
    // and every byte of 2025 stay.
    fileStandard(2025, 1, "Navy 25", 2, 0);
    fileStandard(2026, 1, "Red 26", 3, 4);
    qc* w = open();
    click(&w->Label15[Row2025]);
    click(&w->Label12[0]);
    const auto before = yearFiles();
    w->QcYear = 2026;
    click(&w->Command1[1]);
    EXPECT_EQ(back(w->Command1[1]), ui::qb(7));
    const auto after = yearFiles();
    ASSERT_NO_FATAL_FAILURE(expectNavyFiledAsNewIn2026(before, after));
    const auto& standards = after.at("qc2026.aaa");
    const auto& batches = after.at("qc2026.r41");
    EXPECT_EQ(le32(standards, 432 + 222), 4);
    EXPECT_EQ(le32(standards, 432 + 226), 5);
    EXPECT_EQ(le16(standards, 432 + 230), 2);
    EXPECT_EQ(le32(batches, 3 * 138 + 82), 5);
    EXPECT_EQ(le32(batches, 4 * 138 + 82), 0);
    EXPECT_EQ(chars(batches, 3 * 138 + 88, 13), "Navy 25 lot 1");
}

// "new" over an opened standard, its name left as it is: a second standard of a name filed in
// the year is refused at Save, and the year's files keep every byte.
TEST_F(QcSaveRulesTest, SaveAsNewUnderANameFiledInTheYearIsRefusedAndWritesNothing) {
    fileStandard(2026, 1, "Navy", 2, 0);
    qc* w = open();
    click(&w->Label12[0]);
    click(&w->Label7[4]);
    ASSERT_EQ(w->SaveAsNew, 1);
    const auto before = yearFiles();
    click(&w->Command1[1]);
    EXPECT_EQ(back(w->Command1[1]), ui::qb(ui::RefusalColour));
    EXPECT_EQ(yearFiles(), before);
    EXPECT_EQ(text(w->Text1[0]), "Navy");
    ui::windows().refusals.clear();
}

TEST_F(QcSaveRulesTest, SaveAsNewOnAStandardWithFiveBatchesLeavesItAndItsChainUntouched) {
    struct Case {
        const char* what;
        bool clearList;
        int newBatches;  // batches the new standard is filed with
    };
    const Case cases[] = {{"list cleared, one batch measured", true, 1}, {"the five loaded batches", false, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(qcFile("qc2026.aaa"));
        fs::remove(qcFile("qc2026.r41"));
        fileStandard(2026, 1, "Navy", 5, 0);
        qc* w = open();
        click(&w->Label12[0]);
        ASSERT_EQ(text(w->Label7[0]), "5");
        click(&w->Label7[4]);
        ASSERT_EQ(w->SaveAsNew, 1);
        // A new standard takes a name of its own: "Navy" is filed in 2026 already.
        w->Text1[0].setText("Navy 2");
        w->Text1_LostFocus(0);
        if (c.clearList) {
            click(&w->Command1[5]);
            ASSERT_TRUE(engine::writeScratchSlots(1, std::vector<engine::QcBatchRecord>{batchOf(redCurve(64, 3), "new lot")}));
            click(&w->Label11[0]);
        }
        const auto standardBefore = bytes("qc2026.aaa"), batchesBefore = bytes("qc2026.r41");
        ASSERT_EQ(batchesBefore.size(), 5u * 138);
        click(&w->Command1[1]);
        EXPECT_EQ(back(w->Command1[1]), ui::qb(7));
        const auto standards = bytes("qc2026.aaa"), batches = bytes("qc2026.r41");
        // The old standard and its five batches, byte for byte.
        ASSERT_EQ(standards.size(), 2u * 432);
        EXPECT_TRUE(std::equal(standardBefore.begin(), standardBefore.end(), standards.begin()));
        ASSERT_EQ(batches.size(), (5u + c.newBatches) * 138);
        EXPECT_TRUE(std::equal(batchesBefore.begin(), batchesBefore.end(), batches.begin()));
        // The new standard: record 2, its own chain of new records 6.. in slot order.
        EXPECT_EQ(chars(standards, 432, 7), "Navy 2 ");
        EXPECT_EQ(le32(standards, 432 + 222), 6);
        EXPECT_EQ(le32(standards, 432 + 226), 5 + c.newBatches);
        EXPECT_EQ(le16(standards, 432 + 230), c.newBatches);
        for (int k = 0; k < c.newBatches; ++k) {
            EXPECT_EQ(le16(batches, (5u + k) * 138 + 86), k + 1);
            EXPECT_EQ(le32(batches, (5u + k) * 138 + 82), k + 1 < c.newBatches ? 7 + k : 0);
        }
        // The old standard's chain still reaches its five batches.
        engine::ScratchLinkTable links;
        int32_t copied = 0;
        ASSERT_TRUE(engine::copyQcChain(2026, engine::QcStandardRecord::decode(platform::ConstBytes(standards.data(), 432)), links, copied));
        EXPECT_EQ(copied, 5);
        for (int s = 1; s <= 5; ++s) EXPECT_EQ(links[s], s) << s;
        releaseQcWindows();
        registerQcWindows();
    }
}

// With the tolerance typed as the difference a row shows, the row passes; a hundredth less and
// it fails. With the first grey-scale limit set to the shown difference, the row is grade 5.
TEST_F(QcSaveRulesTest, VerdictAndGradeFollowTheDifferenceAsShown) {
    shared().StandardReflectance = redCurve(70);
    qc* w = open();
    std::vector<engine::QcBatchRecord> list;
    for (int k = 1; k <= 12; ++k) list.push_back(batchOf(redCurve(70 - 0.37f * k, 0.23f * k), "lot"));
    ASSERT_TRUE(engine::writeScratchSlots(1, list));
    click(&w->Label11[0]);
    double s[3];
    lab(redCurve(70), s);
    int aboveShown = 0;
    for (int r = 0; r < 12; ++r) {
        SCOPED_TRACE(r);
        const std::string shown = text(w->Label8[r]);
        ASSERT_FALSE(shown.empty());
        double b[3];
        lab(redCurve(70 - 0.37f * (r + 1), 0.23f * (r + 1)), b);
        const double exact = cmc21(s, b);
        EXPECT_NEAR(std::stod(shown), exact, 0.006);
        if (exact > std::stod(shown) + 1e-4) ++aboveShown;
        w->Text1[7].setText(QString::fromStdString(shown));
        w->Text1_LostFocus(7);
        EXPECT_EQ(fore(w->Label8[r]), ui::qb(10)) << "tolerance " << shown;
        char less[16];
        std::snprintf(less, sizeof less, "%.2f", std::stod(shown) - 0.01);
        w->Text1[7].setText(less);
        w->Text1_LostFocus(7);
        EXPECT_EQ(fore(w->Label8[r]), ui::qb(12)) << "tolerance " << less;
        // Grade 5 up to and including the first limit.
        w->GreyScaleThresholds[1] = std::stof(shown);
        for (long i = 2; i <= 9; ++i) w->GreyScaleThresholds[i] = 40.0f + static_cast<float>(i);
        w->Text1_LostFocus(7);
        EXPECT_EQ(text(w->Label10[r]), "5") << "limit " << shown;
    }
    EXPECT_GT(aboveShown, 0) << "some rows show a difference rounded down";
}

}  // namespace
}  // namespace tinctor::qc::test
