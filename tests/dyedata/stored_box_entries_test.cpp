// Boxes that show stored values, through the real windows: a box left with the text it shows
// keeps the stored value to its last place, a refused entry brings back the text the box showed
// (with the refusal colour) and a save writes only what the colourist changed. Files are
// checked as bytes on disk at the offsets of the record layouts.
#include <cstring>

#include "dyedata/basis_curve_window.h"
#include "dyedata/dilution_series.h"
#include "engine/dyes/basis_curve_files.h"
#include "tests/dyedata/black_b_record.h"
#include "tests/dyedata/editor_fixture.h"
#include "tests/dyedata/ks_tables_fixture.h"

namespace tinctor::dyedata::test {
namespace {

using testing::click;

float f32(const std::vector<uint8_t>& b, std::size_t at) {
    float v;
    std::memcpy(&v, b.data() + at, 4);  // little-endian on every machine the program runs on
    return v;
}

class StoredEntries : public KsTablesTest {
protected:
    static void leave(ui::EntryBox& box, const char* text) {
        box.setText(QString::fromUtf8(text));
        if (box.onLostFocus) box.onLostFocus();
        QCoreApplication::processEvents();
    }
};

// "Black B" as the demo material stores it (analysis point 27, s 8, q 0.892), with measured and
// working values of three places: 40 typed into "1-31" is refused and the box keeps 27; a save
// then rewrites the record byte for byte; a "+" on patch 2 changes its working value alone.
TEST_F(StoredEntries, DilutionSeriesRefusesAPointOutOfRangeAndSavesOnlyWhatChanged) {
    ASSERT_TRUE(writeBlackBRecord());
    const auto before = readBytes(colour::depthScalePath());

    auto w = std::make_unique<print48>();
    w->Show();
    ASSERT_EQ(w->Text1[PointBox].text().toStdString(), "27");
    leave(w->Text1[PointBox], "40");
    EXPECT_EQ(w->Text1[PointBox].text().toStdString(), "27") << "the stored point stays";
    EXPECT_EQ(backOf(w->Text1[PointBox]), qbOf(ui::RefusalColour));
    EXPECT_EQ(backOf(w->Label7[26]), qbOf(11)) << "660 nm stays marked";
    leave(w->Text1[CodeBox], "4172039586*");
    click(&w->Command1[99]);
    EXPECT_EQ(readBytes(colour::depthScalePath()), before) << "nothing changed, nothing rewritten";

    // One working value raised by the step 0.01 from what it shows (78.026 shows 78.03): its
    // four bytes alone change, to 78.04.
    leave(w->Text1[CodeBox], "4172039586*");
    click(&w->Command1[4]);  // "+" of patch 2
    click(&w->Command1[99]);
    const auto after = readBytes(colour::depthScalePath());
    ASSERT_EQ(after.size(), before.size());
    const std::size_t patchTwo = 338 + 4;
    EXPECT_EQ(f32(after, patchTwo), 78.04f);
    for (std::size_t at = 0; at < 666; ++at) {
        if (at < patchTwo || at >= patchTwo + 4) {
            ASSERT_EQ(after[at], before[at]) << "byte " << at;
        }
    }
    EXPECT_EQ(i16At(after, 626), 27);
}

// A basis record of the colourist's own with a value of six places and one above 5: a Tab
// through every box of its block keeps both; a typed 7 is refused; one value edited and the
// block saved writes that value and keeps 0.123456 and 6.5 as they were.
TEST_F(StoredEntries, BasisCurveBoxesKeepStoredValuesAndABlockSaveWritesOnlyTheEditedOne) {
    auto& b = engine::basisCurveFiles().YrbBasisBuffer;
    b = engine::YrbBasisRecord{};
    b.Yellow[1] = 0.123456f;
    b.Red[2] = 6.5f;
    b.Blue[31] = 1.0f;
    int32_t one = 1;
    ASSERT_TRUE(engine::YrbTableFile(engine::WriteRecord, one));
    const fs::path file = root.path() / "d" / "dozi" / "admszq" / "zqyrb.dat";
    const auto before = readBytes(file);

    auto w = std::make_unique<YRB31>();
    w->Show();
    ASSERT_EQ(textOf(w->Label2[35]), "1") << "block 1 shows record 1";
    ASSERT_EQ(textOf(w->Text1[blockBox(1, 1, 2)]), "6.50");
    for (int c = 0; c < 3; ++c)
        for (int i = 1; i <= 31; ++i) {
            ui::EntryBox& box = w->Text1[blockBox(1, c, i)];
            leave(box, box.text().toUtf8().constData());
        }
    EXPECT_EQ(textOf(w->Text1[blockBox(1, 1, 2)]), "6.50") << "a Tab keeps a stored value above 5";
    leave(w->Text1[blockBox(1, 0, 5)], "7");
    EXPECT_EQ(textOf(w->Text1[blockBox(1, 0, 5)]), "") << "refused: the box shows what it showed";
    EXPECT_EQ(backOf(w->Text1[blockBox(1, 0, 5)]), qbOf(ui::RefusalColour));
    leave(w->Text1[blockBox(1, 0, 3)], "0.7");

    click(&w->Label11[2]);  // the access code
    w->Text1_LostFocus(0);
    click(&w->Label2[27]);  // flag block 1
    click(&w->Command1[1]);
    const auto after = readBytes(file);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(f32(after, 12), 0.123456f);
    EXPECT_EQ(f32(after, 136 + 4), 6.5f);
    EXPECT_EQ(f32(after, 12 + 2 * 4), 0.7f);
    for (std::size_t at = 0; at < after.size(); ++at) {
        if (at < 20 || at >= 24) {
            ASSERT_EQ(after[at], before[at]) << "byte " << at;
        }
    }
}

}  // namespace

// The dye editor's name box: another dye's name is refused with the refusal colour and the box
// shows the loaded dye's name again; a save then changes nothing on file.
class NameBox : public EditorTest {};

TEST_F(NameBox, AnotherDyesNameIsRefusedAndTheStoredNameStays) {
    putDye(1, 1, "Blue", {{dipCurve(12, 30), 1}});
    putDye(1, 2, "Red", {{dipCurve(20, 30), 1}});
    open();
    click(&w->Label8[0]);
    ASSERT_EQ(textOf(w->Text1[24]), "Blue");
    const auto before = testing::readBytes(headerFile(1));
    type(24, "Red");
    w->Text1[24].onLostFocus();
    EXPECT_EQ(textOf(w->Text1[24]), "Blue");
    EXPECT_EQ(backOf(w->Text1[24]), qbOf(ui::RefusalColour));
    // Its own name is the dye's: taken, and the refusal goes with the text that caused it.
    type(24, "Blue ");
    w->Text1[24].onLostFocus();
    EXPECT_EQ(textOf(w->Text1[24]), "Blue ");
    EXPECT_NE(backOf(w->Text1[24]), qbOf(ui::RefusalColour));
    enterCode();
    click(&w->Command1[1]);
    EXPECT_EQ(testing::readBytes(headerFile(1)), before);
}

}  // namespace tinctor::dyedata::test
