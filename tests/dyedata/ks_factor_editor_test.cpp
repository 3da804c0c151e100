// KS31ZQ by clicks on the offscreen window, with the factor-set files checked as bytes: the
// limits of a box left by the user, CLS + set + SAVE, COPY onto another set, a set without a
// file, the access code, and refusals that leave every file byte-identical.
#include <QApplication>
#include <fstream>

#include "dyedata/ks_factor_editor.h"
#include "engine/dyes/ks_factor_sets.h"
#include "engine/dyes/ks_model.h"
#include "engine/state/working_state.h"
#include "tests/dyedata/ks_tables_fixture.h"
#include "tests/support/entry_box_input.h"
#include "ui/refusal.h"

namespace tinctor::dyedata::test {
namespace {

using engine::ksFactorFilePath;
using engine::shared;

// A factor-set file of 20-character records as the given texts (blank-padded).
void writeSet(int16_t set, const std::vector<std::string>& records) {
    std::string bytes;
    for (std::string r : records) {
        r.resize(20, ' ');
        bytes += r;
    }
    std::ofstream(ksFactorFilePath(set), std::ios::binary) << bytes;
}


class KsFactorEditorTest : public KsTablesTest {
protected:
    void open() {
        w = std::make_unique<KS31ZQ>();
        w->Show();
    }
    void leave(int box, const char* text) {
        w->Text1[box].setText(QString::fromUtf8(text));
        w->Text1_LostFocus(box);
    }
    void giveCode() { click(&w->Label1[31]); }
    std::string box(int i) const { return w->Text1[i].text().toStdString(); }
    QWidget* key(int index, int qtKey) {
        return testing::keyInBox(w->Text1[index], qtKey);
    }
    std::unique_ptr<KS31ZQ> w;
};

// Set 3: 0.50 at 400 nm, 2.00 at 700 nm, 1.25 elsewhere; active set 3 on file.
void installSetThree() {
    std::vector<std::string> r(31, "1.25");
    r[0] = "0.50";
    r[30] = "2.00";
    writeSet(3, r);
    writeSet(engine::ActiveKsSetFile, {"03"});
}

TEST_F(KsFactorEditorTest, OpensOnTheActiveSetOfFileNineNineNineAndMakesItActive) {
    installSetThree();
    open();
    EXPECT_EQ(box(0), "0.50");
    EXPECT_EQ(box(1), "1.25");
    EXPECT_EQ(box(30), "2.00");
    auto& k = shared().KsWeights;
    EXPECT_EQ(k[32], 3.0f);
    EXPECT_EQ(k[0], 1.0f);
    EXPECT_FLOAT_EQ(k[1], 0.5f);
    EXPECT_FLOAT_EQ(k[31], 2.0f);
    EXPECT_EQ(backOf(w->Label2[2]), qbOf(11));
    EXPECT_EQ(backOf(w->Label2[0]), qbOf(7));
    EXPECT_EQ(backOf(w->Label4[9]), qbOf(11)) << "the quick value 1 is chosen at activation";
    EXPECT_EQ(w->QuickValue, 1.0f);
    EXPECT_FALSE(w->Command1[1].isEnabled());
}

TEST_F(KsFactorEditorTest, ABoxTakesAFactorFromOneHundredthToThreeAndRefusesAnyOtherEntry) {
    open();
    struct Case {
        const char* typed;
        const char* shown;
        bool refused;
    };
    // A factor from 0.01 to 3 is taken and shown with two decimals; any other entry is refused
    // and the box shows the factor it showed before (it used to be limited or made 1).
    for (const Case& c : {Case{" 0.7 ", "0.70", false}, Case{"0", "0.70", true}, Case{"abc", "0.70", true},
                          Case{"5", "0.70", true}, Case{"0.001", "0.70", true}, Case{"123.45", "0.70", true},
                          Case{"-2", "0.70", true}, Case{"", "0.70", true}, Case{"2.999", "3.00", false},
                          Case{"0.014", "0.01", false}, Case{"1e9", "0.01", true}, Case{"3", "3.00", false}}) {
        SCOPED_TRACE(c.typed);
        leave(4, c.typed);
        EXPECT_EQ(box(4), c.shown);
        EXPECT_EQ(backOf(w->Text1[4]) == qbOf(ui::RefusalColour), c.refused);
    }
    // The code box holds no factor: a wrong code stays as typed and opens nothing.
    leave(KsFactorCodeBox, "6813227409");
    EXPECT_EQ(box(KsFactorCodeBox), "6813227409");
    EXPECT_FALSE(w->Command1[1].isEnabled());
    leave(KsFactorCodeBox, " 6813227409* ");
    EXPECT_TRUE(w->Command1[1].isEnabled());
}

TEST_F(KsFactorEditorTest, EnterWalksToTheCodeBoxAndBackAndLeavingABoxRefusesAFactorOutOfRange) {
    open();
    w->activateWindow();
    if (key(0, Qt::Key_Return) != &w->Text1[1]) GTEST_SKIP() << "no keyboard focus on this platform";
    EXPECT_EQ(key(30, Qt::Key_Return), &w->Text1[KsFactorCodeBox]);
    EXPECT_EQ(key(KsFactorCodeBox, Qt::Key_Return), &w->Text1[0]);
    EXPECT_EQ(key(16, Qt::Key_Up), &w->Text1[15]);
    w->Text1[7].setText("5");
    key(7, Qt::Key_Return);
    EXPECT_EQ(box(7), "1.00") << "refused: the factor shown before stays";
}

TEST_F(KsFactorEditorTest, ClearThenSetSevenThenSaveStoresOnesAndMakesSevenActive) {
    installSetThree();
    open();
    giveCode();
    EXPECT_EQ(box(KsFactorCodeBox), KsFactorAccessCode);
    click(&w->Label3[0]);  // CLS
    EXPECT_EQ(backOf(w->Label3[0]), qbOf(11));
    EXPECT_TRUE(w->Command1[1].isEnabled());
    click(&w->Label2[6]);  // set 7
    for (int i = 0; i <= 30; ++i) EXPECT_EQ(box(i), "1") << i;
    EXPECT_EQ(backOf(w->Label3[0]), qbOf(7));
    EXPECT_EQ(backOf(w->Label2[6]), qbOf(11));
    EXPECT_EQ(backOf(w->Label2[2]), qbOf(7));
    // Nothing is written or loaded: the active set is still 3 with its factors.
    EXPECT_FALSE(std::filesystem::exists(ksFactorFilePath(7)));
    EXPECT_EQ(shared().KsWeights[32], 3.0f);
    EXPECT_FLOAT_EQ(shared().KsWeights[1], 0.5f);

    click(&w->Command1[1]);  // save
    const auto set7 = readBytes(ksFactorFilePath(7));
    ASSERT_EQ(set7.size(), 32u * 20u);  // pre-sized to 32 records on the first write
    for (int i = 1; i <= 31; ++i) EXPECT_EQ(recordText(set7, i), "1.00                ") << i;
    EXPECT_EQ(recordText(set7, 32), std::string(20, ' '));
    const auto active = readBytes(ksFactorFilePath(engine::ActiveKsSetFile));
    EXPECT_EQ(recordText(active, 1), "07                  ");
    EXPECT_EQ(shared().KsWeights[32], 7.0f);
    for (int i = 1; i <= 31; ++i) EXPECT_EQ(shared().KsWeights[i], 1.0f);
    EXPECT_FALSE(w->Command1[1].isEnabled());
    EXPECT_EQ(box(0), "1.00");
}

TEST_F(KsFactorEditorTest, CopyOntoTwelveChangesOnlyTheFactorCharactersOfItsRecords) {
    installSetThree();
    std::vector<std::string> twelve;
    for (int i = 1; i <= 31; ++i) twelve.push_back("0.90 note " + std::to_string(i) + " kept");
    writeSet(12, twelve);
    const auto activeBefore = readBytes(ksFactorFilePath(engine::ActiveKsSetFile));
    const auto setThreeBefore = readBytes(ksFactorFilePath(3));
    open();
    leave(5, "2.5");
    giveCode();
    click(&w->Label3[1]);  // COPY
    EXPECT_EQ(backOf(w->Label3[1]), qbOf(11));
    click(&w->Label2[11]);  // set 12
    const auto set12 = readBytes(ksFactorFilePath(12));
    ASSERT_EQ(set12.size(), 31u * 20u);
    for (int i = 1; i <= 31; ++i) {
        const std::string factor = i == 1 ? "0.50" : i == 6 ? "2.50" : i == 31 ? "2.00" : "1.25";
        std::string expected = factor + twelve[static_cast<std::size_t>(i - 1)].substr(4);
        expected.resize(20, ' ');
        EXPECT_EQ(recordText(set12, i), expected) << i;
    }
    EXPECT_EQ(readBytes(ksFactorFilePath(engine::ActiveKsSetFile)), activeBefore);
    EXPECT_EQ(readBytes(ksFactorFilePath(3)), setThreeBefore);
    EXPECT_EQ(shared().KsWeights[32], 3.0f);
    EXPECT_FLOAT_EQ(shared().KsWeights[6], 1.25f) << "the factors in use are the loaded set's";
    EXPECT_EQ(box(5), "2.50") << "the boxes are not reloaded";
    EXPECT_EQ(backOf(w->Label3[1]), qbOf(7));
    EXPECT_EQ(backOf(w->Label2[11]), qbOf(11));
    EXPECT_EQ(w->CurrentSet, 12);
}

TEST_F(KsFactorEditorTest, ASetWithoutAFileLoadsAsOnesAndBecomesActive) {
    installSetThree();
    open();
    click(&w->Label2[19]);  // set 20
    for (int i = 0; i <= 30; ++i) EXPECT_EQ(box(i), "1.00") << i;
    EXPECT_EQ(shared().KsWeights[32], 20.0f);
    for (int i = 1; i <= 31; ++i) EXPECT_EQ(shared().KsWeights[i], 1.0f);
    // Stored factors outside the limits load limited.
    writeSet(21, {"abc", "5", "0.001", "-2", "0.00", "2.75"});
    click(&w->Label2[20]);
    const char* expected[] = {"1.00", "3.00", "0.01", "1.00", "1.00", "2.75", "1.00"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(box(i), expected[i]) << i;
}

TEST_F(KsFactorEditorTest, ASetThatCannotBeReadShowsTheRefusalColourAndLoadsAsOnes) {
    installSetThree();
    std::filesystem::create_directory(ksFactorFilePath(5));  // a folder where set 5's file would be
    open();
    click(&w->Label2[4]);
    EXPECT_EQ(backOf(w->Label2[4]), qbOf(13));
    for (int i = 0; i <= 30; ++i) EXPECT_EQ(box(i), "1.00") << i;
    EXPECT_EQ(shared().KsWeights[32], 5.0f) << "element 32 names the set whose factors are loaded";
    click(&w->Label2[2]);
    EXPECT_EQ(backOf(w->Label2[4]), qbOf(7));
    EXPECT_EQ(box(0), "0.50");
}

TEST_F(KsFactorEditorTest, AQuickValueGoesIntoTheBoxOfTheClickedWavelength) {
    open();
    click(&w->Label4[3]);  // 0.35
    EXPECT_EQ(backOf(w->Label4[3]), qbOf(11));
    EXPECT_EQ(backOf(w->Label4[9]), qbOf(7));
    click(&w->Label1[20]);  // 600 nm
    EXPECT_EQ(box(20), "0.35");
    click(&w->Label4[15]);  // 2
    click(&w->Label1[0]);
    EXPECT_EQ(box(0), "2.00");
}

TEST_F(KsFactorEditorTest, WithoutTheCodeNothingIsArmedAndEndWritesNothing) {
    installSetThree();
    open();
    const auto setThree = readBytes(ksFactorFilePath(3));
    const auto active = readBytes(ksFactorFilePath(engine::ActiveKsSetFile));
    click(&w->Label3[0]);
    click(&w->Label3[1]);
    EXPECT_EQ(w->ClearMode, 0);
    EXPECT_EQ(w->CopyMode, 0);
    EXPECT_EQ(backOf(w->Label3[0]), qbOf(7));
    EXPECT_FALSE(w->Command1[1].isEnabled());
    click(&w->Command1[1]);  // disabled: nothing
    leave(0, "2.2");
    shared().KsWeights[0] = 0;
    // A factor typed and not saved: end is refused while it stands; typed back, end closes.
    click(&w->Command1[0]);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(ui::showsRefusalLook(w->Command1[0])) << "shown on end, magenta at rest: inverted";
    leave(0, "0.50");
    click(&w->Command1[0]);  // end
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(shared().KsWeights[0], 1.0f);
    EXPECT_FLOAT_EQ(shared().KsWeights[1], 0.5f);
    EXPECT_EQ(readBytes(ksFactorFilePath(3)), setThree);
    EXPECT_EQ(readBytes(ksFactorFilePath(engine::ActiveKsSetFile)), active);
}

TEST_F(KsFactorEditorTest, ASaveThatCannotWriteIsRefusedAndChangesNoFile) {
    installSetThree();
    std::filesystem::create_directory(ksFactorFilePath(9));  // a folder where set 9's file would be
    open();
    const auto active = readBytes(ksFactorFilePath(engine::ActiveKsSetFile));
    giveCode();
    click(&w->Label3[0]);
    click(&w->Label2[8]);  // set 9, cleared boxes
    leave(2, "0.4");
    click(&w->Command1[1]);
    EXPECT_EQ(backOf(w->Command1[1]), qbOf(13));
    EXPECT_TRUE(w->Command1[1].isEnabled()) << "the user can try again";
    EXPECT_EQ(box(2), "0.40") << "what was typed stays";
    EXPECT_EQ(readBytes(ksFactorFilePath(engine::ActiveKsSetFile)), active);
    EXPECT_EQ(shared().KsWeights[32], 3.0f);
}

TEST_F(KsFactorEditorTest, TheK_SConversionUsesTheSetChosenInTheEditor) {
    installSetThree();
    open();
    colour::Curve r;
    for (int i = 1; i <= 31; ++i) r[i] = 50;
    colour::KsCurve ks;
    engine::ReflectanceToKs(r, ks);
    // K/S of 50 %: 0.25 / 1 = 0.25, times the factor of the point.
    EXPECT_FLOAT_EQ(ks[1], 0.125f);
    EXPECT_FLOAT_EQ(ks[2], 0.3125f);
    click(&w->Label2[0]);  // set 1: no file, all 1.00
    engine::ReflectanceToKs(r, ks);
    EXPECT_FLOAT_EQ(ks[1], 0.25f);
}

}  // namespace
}  // namespace tinctor::dyedata::test
