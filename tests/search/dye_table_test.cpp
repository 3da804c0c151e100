// The dye table clicked as a user does: picks into slots and the combination count, the
// limits and their settings record, stored pick sets on disk, the matching run's names, the
// list pages, and what END and confirm hand back.
#include "tests/search/dye_table_fixture.h"

#include <cstdio>

#include "colour/display_colour.h"
#include "engine/records/settings_store.h"
#include "engine/records/text_record_file.h"

namespace tinctor::search::test {
namespace {

using testing::click;

class DyeTable : public DyeTableTest {};

TEST_F(DyeTable, FourPicksWithFewestOneAndMostThreeGiveTenCombinations) {
    for (int r = 1; r <= 5; ++r) putDye(1, r, "Dye " + std::to_string(r));
    open();
    // A blank limits record: limit "1" (index 8), fewest 1, most 3.
    auto& s = engine::shared();
    EXPECT_EQ(s.CombinationLimitIndex, 8);
    EXPECT_EQ(s.CombinationLimit, 1.0f);
    EXPECT_EQ(s.MinDyesPerCombination, 1);
    EXPECT_EQ(s.MaxDyesPerCombination, 3);
    EXPECT_EQ(backOf(w->Label7[7]), qbOf(11));
    for (int r : {2, 4, 1, 5}) pick(r);
    EXPECT_EQ(w->pickCount(), 4);
    // C(4,2) + C(4,3) = 6 + 4: pairs and triples, the fewest raised to 2 only for counting.
    EXPECT_EQ(textOf(w->Label6[8]), "10");
    EXPECT_EQ(s.MinDyesPerCombination, 1);
    EXPECT_EQ(backOf(w->Label8[0]), qbOf(11));
    EXPECT_EQ(slotRecords()[0], 2);
    EXPECT_EQ(slotRecords()[3], 5);
    EXPECT_EQ(textOf(w->Label2[1]), "Dye 4");
    EXPECT_EQ(textOf(w->Label12[1]), "1");
    // Most 2 counts at the next slot display: only the 6 pairs.
    click(&w->Label9[1]);
    pick(3);
    EXPECT_EQ(textOf(w->Label6[8]), "10");  // 5 picks, pairs only: C(5,2) = 10
    click(&w->Label9[3]);
    pick(3);  // already in slot 5: highlighted, nothing added
    EXPECT_EQ(backOf(w->Label1[4]), qbOf(11));
    EXPECT_EQ(w->pickCount(), 5);
    // C(5,2) + C(5,3) + C(5,4) = 10 + 10 + 5
    EXPECT_EQ(textOf(w->Label6[8]), "25");
}

TEST_F(DyeTable, TwentyFourSlotsFullIgnoreAFurtherPickAndARemovalLeavesItsSlotEmpty) {
    for (int r = 1; r <= 26; ++r) putDye(1, r, "Dye " + std::to_string(r));
    open();
    for (int r = 1; r <= 25; ++r) pick(r);
    EXPECT_EQ(w->pickCount(), 24);
    EXPECT_EQ(slotRecords()[23], 24);
    click(&w->Label1[2]);  // without the remove toggle: nothing
    EXPECT_EQ(w->SlotRecords[3], 3);
    click(&w->Label6[0]);
    EXPECT_EQ(backOf(w->Label6[0]), qbOf(9));
    click(&w->Label2[2]);
    EXPECT_EQ(w->SlotRecords[3], 0);
    EXPECT_EQ(w->pickCount(), 23);
    EXPECT_EQ(backOf(w->Label6[0]), qbOf(0));
    EXPECT_EQ(textOf(w->Label2[2]), "");
    EXPECT_EQ(backOf(w->Label2[2]), 0x646464);
    pick(26);  // fills the gap
    EXPECT_EQ(w->SlotRecords[3], 26);
    const std::string shownCount = textOf(w->Label6[8]);
    EXPECT_EQ(shownCount, "2300");  // C(24,2) + C(24,3) = 276 + 2024
    click(&w->Command1[2]);  // clear: every slot empty, and no pick gives no combination
    EXPECT_EQ(w->pickCount(), 0);
    EXPECT_EQ(slotRecords(), std::vector<int>(24, 0));
    EXPECT_EQ(textOf(w->Label6[8]), "0");
}

// "Combos" always counts the picks and limits on the screen now: Clear leaves no picks and so
// no combination, and a changed fewest or most counts at once, not at the next pick.
TEST_F(DyeTable, CombosFollowsClearAndEveryLimitAtOnce) {
    for (int r = 1; r <= 6; ++r) putDye(1, r, "Dye " + std::to_string(r));
    open();
    for (int r = 1; r <= 5; ++r) pick(r);
    // Fewest 1 (counted as 2), most 3: C(5,2) + C(5,3) = 10 + 10.
    ASSERT_EQ(textOf(w->Label6[8]), "20");
    const struct {
        ui::LabelArray& labels;
        int index;
        const char* count;
    } steps[] = {
        {w->Label9, 1, "10"},  // most 2: the pairs, C(5,2)
        {w->Label9, 4, "26"},  // most 5: 10 + 10 + 5 + 1
        {w->Label8, 3, "6"},   // fewest 4: C(5,4) + C(5,5)
        {w->Label8, 0, "26"},  // fewest 1 again: single dyes are no combination
    };
    for (const auto& step : steps) {
        click(&step.labels[step.index]);
        EXPECT_EQ(textOf(w->Label6[8]), step.count) << step.labels.name() << "(" << step.index << ")";
    }
    click(&w->Command1[2]);
    EXPECT_EQ(textOf(w->Label6[8]), "0") << "no picks, no combination";
    pick(6);
    EXPECT_EQ(textOf(w->Label6[8]), "0") << "one pick: no combination of two or more";
    pick(2);
    EXPECT_EQ(textOf(w->Label6[8]), "1");
}

TEST_F(DyeTable, APickSetRoundTripsThroughItsSettingsRecords) {
    for (int r = 1; r <= 8; ++r) putDye(3, r, "Three " + std::to_string(r));
    for (int r = 1; r <= 8; ++r) putDye(5, r, "Five " + std::to_string(r));
    engine::shared().CurrentMaterial = 3;
    open();
    for (int r : {7, 2, 5}) pick(r);
    click(&w->Label6[6]);  // save armed
    click(&w->Label10[2]);  // store as set 3
    EXPECT_EQ(w->SaveArmed, 0);
    EXPECT_EQ(backOf(w->Label6[6]), qbOf(0));
    EXPECT_EQ(backOf(w->Label10[2]), qbOf(12));
    // Set 3, slot k: record 48 + k; "0007" ... in characters 1-4, the material in 19-20, and
    // in 5-12 the key of the dye's name (FNV-1a of the name, eight hexadecimal digits).
    auto key = [](const std::string& name) {
        uint32_t h = 2166136261u;
        for (unsigned char c : name) h = (h ^ c) * 16777619u;
        char text[9];
        std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(h));
        return std::string(text);
    };
    EXPECT_EQ(settingsRecord(25, 49), "0007" + key("Three 7") + "      03");
    EXPECT_EQ(settingsRecord(25, 50), "0002" + key("Three 2") + "      03");
    EXPECT_EQ(settingsRecord(25, 51), "0005" + key("Three 5") + "      03");
    EXPECT_EQ(settingsRecord(25, 52), "0000              00");
    EXPECT_EQ(settingsRecord(25, 72), "0000              00");
    EXPECT_EQ(settingsRecord(25, 73), std::string(20, ' '));  // set 4 untouched
    EXPECT_EQ(testing::readBytes(settingsFile(25)).size(), 600u * 20);

    click(&w->Command1[2]);
    click(&w->Label5[4]);   // material 5
    click(&w->Label10[2]);  // load set 3
    auto& s = engine::shared();
    EXPECT_EQ(slotRecords()[0], 7);
    EXPECT_EQ(slotRecords()[1], 2);
    EXPECT_EQ(slotRecords()[2], 5);
    EXPECT_EQ(w->pickCount(), 3);
    // Each pick names its own dye of its own material, whatever material is shown.
    EXPECT_EQ(w->SlotMaterials[1], 3);
    EXPECT_EQ(textOf(w->Label2[0]), "Three 7");
    EXPECT_EQ(textOf(w->Label12[0]), "3");
    click(&w->Command1[1]);
    EXPECT_EQ(s.CurrentMaterial, 3) << "confirm hands them over in their material";
    EXPECT_EQ(s.DyeMaterials[1], 3);
    EXPECT_EQ(s.DyeMaterials[4], 0);  // an empty slot
}

TEST_F(DyeTable, StoredSetRecordsOutsideTheirRangesGiveEmptySlots) {
    putDye(1, 4, "Four");
    std::vector<uint8_t> file(600 * 20, ' ');
    auto put = [&](int record, const std::string& text) { std::copy(text.begin(), text.end(), file.begin() + (record - 1) * 20); };
    put(1, "0004              77");  // material beyond 26: 1
    put(2, "9999              01");  // beyond 420: empty
    put(3, "-003              01");
    put(4, "abcd              xx");
    testing::writeBytes(settingsFile(25), file);
    open();
    click(&w->Label10[0]);
    EXPECT_EQ(slotRecords()[0], 4);
    EXPECT_EQ(w->SlotMaterials[1], 1);
    EXPECT_EQ(slotRecords()[1], 0);
    EXPECT_EQ(slotRecords()[2], 0);
    EXPECT_EQ(slotRecords()[3], 0);
    EXPECT_EQ(w->pickCount(), 1);
    EXPECT_EQ(textOf(w->Label2[0]), "Four");
}

TEST_F(DyeTable, ALimitClickWithSaveArmedWritesOnlyItsTwoCharacters) {
    testing::writeBytes(settingsFile(58), std::vector<uint8_t>({'0', '3', '0', '2', '0', '4', 'a', 'b', 'c', 'd', 'e', 'f',
                                                               'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n'}));
    open();
    auto& s = engine::shared();
    EXPECT_EQ(s.CombinationLimitIndex, 3);
    EXPECT_EQ(s.MinDyesPerCombination, 2);
    EXPECT_EQ(s.MaxDyesPerCombination, 4);
    EXPECT_EQ(settingsRecord(58, 1), "030204abcdefghijklmn");  // the load writes nothing back
    click(&w->Label7[5]);  // "0.6" without save
    EXPECT_EQ(s.CombinationLimit, 0.6f);
    EXPECT_EQ(s.CombinationLimitIndex, 6);
    EXPECT_EQ(settingsRecord(58, 1), "030204abcdefghijklmn");
    click(&w->Label6[6]);
    EXPECT_EQ(backOf(w->Label6[6]), qbOf(9));
    click(&w->Label7[6]);  // "0.8"
    EXPECT_EQ(s.CombinationLimit, 0.8f);
    EXPECT_EQ(settingsRecord(58, 1), "070204abcdefghijklmn");
    EXPECT_EQ(testing::readBytes(settingsFile(58)).size(), 20u);
    EXPECT_EQ(w->SaveArmed, 0);
    click(&w->Label9[8]);  // disarmed: not stored
    EXPECT_EQ(settingsRecord(58, 1), "070204abcdefghijklmn");
    click(&w->Label6[6]);
    click(&w->Label8[4]);
    EXPECT_EQ(settingsRecord(58, 1), "070504abcdefghijklmn");
}

TEST_F(DyeTable, StoredLimitsAreHeldToTheirLabels) {
    struct Case {
        const char* record;
        int index, fewest, most;
    };
    for (const Case& c : {Case{"000000", 8, 1, 3}, Case{"991510", 12, 9, 9}, Case{"-3xx05", 8, 1, 5},
                          Case{"      ", 8, 1, 3}}) {
        SCOPED_TRACE(c.record);
        std::vector<uint8_t> bytes(20, ' ');
        std::copy(c.record, c.record + 6, bytes.begin());
        testing::writeBytes(settingsFile(58), bytes);
        w.reset();
        open();
        auto& s = engine::shared();
        EXPECT_EQ(s.CombinationLimitIndex, c.index);
        EXPECT_EQ(s.MinDyesPerCombination, c.fewest);
        EXPECT_EQ(s.MaxDyesPerCombination, c.most);
        EXPECT_EQ(backOf(w->Label7[c.index - 1]), qbOf(11));
        w->close();
    }
}

// END hands nothing over: the shared selection and the working dye set stay as the opener left
// them. Confirm hands the picks over (their count, records and the names of slots 1 to 9).
TEST_F(DyeTable, EndHandsNothingOverAndConfirmHandsThePicksOver) {
    for (int r = 1; r <= 12; ++r) putDye(1, r, "Dye " + std::to_string(r));
    auto& s = engine::shared();
    s.DyeSetNames[1] = "Dye 3";  // taken into slot 1 at load
    s.DyeSetNames[2] = "Missing";
    s.DyeSetNames[9] = "Kept";
    open();
    EXPECT_EQ(w->SlotRecords[1], 3);
    EXPECT_EQ(textOf(w->Label2[0]), "Dye 3");
    for (int r : {5, 6, 7, 8, 9, 10, 11}) pick(r);  // slots 2..8
    EXPECT_EQ(s.SelectionDyeRecords[0], 0) << "a pick is the table's own";
    click(&w->Command1[0]);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(s.SelectionDyeRecords[0], 0);
    EXPECT_EQ(s.DyeSetNames[1], "Dye 3");
    EXPECT_EQ(s.DyeSetNames[2], "Missing") << "END hands no name over";
    EXPECT_EQ(s.DyeSetNames[9], "Kept");
    // Confirm hands them over.
    open();
    for (int r : {5, 6, 7, 8, 9, 10, 11}) pick(r);
    EXPECT_EQ(w->pickCount(), 8);
    click(&w->Command1[1]);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(s.SelectionDyeRecords[0], 8);
    EXPECT_EQ(s.SelectionDyeRecords[1], 3);
    EXPECT_EQ(s.SelectionDyeRecords[8], 11);
    EXPECT_EQ(s.DyeSetNames[2], "Dye 5");
    EXPECT_EQ(s.DyeSetNames[8], "Dye 11");
    EXPECT_EQ(s.DyeSetNames[9], "Kept");  // an empty slot leaves its name
    // The position of record 9 of settings file 60.
    const std::string record9 = settingsRecord(60, 9);
    EXPECT_EQ(record9.substr(0, 10), platform::formatNumber(w->Left(), "00000") + platform::formatNumber(w->Top(), "00000"));
}

TEST_F(DyeTable, TwelveMatchingRunNamesFillTheSlotsInTheRunsMaterial) {
    for (int r = 1; r <= 14; ++r) putDye(2, r, "Run " + std::to_string(r));
    auto& s = engine::shared();
    for (int k = 0; k < 24; ++k) s.SearchDyeNames[k] = "Run " + std::to_string(k + 1);
    s.SearchDyeNames[4] = "Not There";
    s.SearchDyeNames[6] = "  Run 14  ";
    open();
    click(&w->Label6[27]);  // "12" without a request: nothing
    EXPECT_EQ(w->pickCount(), 0);
    EXPECT_EQ(s.CurrentMaterial, 1);
    s.SearchDyeRequest[0] = 2;
    click(&w->Label6[27]);
    EXPECT_EQ(w->ShownMaterial, 2);
    EXPECT_EQ(backOf(w->Label5[1]), qbOf(11));
    EXPECT_EQ(slotRecords(), (std::vector<int>{1, 2, 3, 4, 0, 6, 14, 8, 9, 10, 11, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(w->pickCount(), 11);
    EXPECT_EQ(textOf(w->Label2[6]), "Run 14");
    EXPECT_EQ(textOf(w->Label12[6]), "2");
}

TEST_F(DyeTable, PageFourListsNumbers337To448WithRowsBeyondTheFileOnGrey) {
    putDye(1, 340, "Late Dye", 20);
    open();
    click(&w->Label11[3]);
    EXPECT_EQ(w->ListPage, 4);
    EXPECT_EQ(textOf(w->Label3[0]), "337");
    EXPECT_EQ(textOf(w->Label3[111]), "448");
    EXPECT_EQ(textOf(w->Label4[3]), "Late Dye");
    EXPECT_NE(backOf(w->Label4[3]), 0x646464);
    EXPECT_EQ(textOf(w->Label4[84]), "");  // 421
    EXPECT_EQ(backOf(w->Label4[84]), 0x646464);
    click(&w->Label4[84]);  // no name: no pick, the row refused
    EXPECT_EQ(w->pickCount(), 0);
    EXPECT_EQ(backOf(w->Label3[84]), qbOf(ui::RefusalColour));
}

TEST_F(DyeTable, TheDyesButtonShowsTheSelectionTableThroughTheRegistry) {
    open();
    click(&w->Command1[6]);
    EXPECT_EQ(backOf(w->Command1[6]), qbOf(13));
    ui::Form other("standin", {});
    ui::registerForm("DAT420", [&other]() -> ui::Form* { return &other; });
    click(&w->Command1[6]);
    EXPECT_TRUE(other.isVisible());
    EXPECT_EQ(backOf(w->Command1[6]), qbOf(7)) << "the earlier refusal is taken back";
    // The maintenance toggles arm (DEL in light red); "調整" with DEL armed alone can delete
    // nothing and is refused, DEL staying armed; with nothing armed it only compacts.
    click(&w->Label6[17]);
    EXPECT_EQ(w->DyeDeleteArmed, 1);
    EXPECT_EQ(backOf(w->Label6[17]), qbOf(12));
    click(&w->Command1[5]);
    EXPECT_EQ(backOf(w->Command1[5]), qbOf(13));
    EXPECT_EQ(w->DyeDeleteArmed, 1);
    click(&w->Label6[17]);
    click(&w->Command1[5]);
    EXPECT_EQ(backOf(w->Command1[5]), qbOf(7));
    EXPECT_EQ(w->DyeDeleteArmed, 0);
    EXPECT_EQ(backOf(w->Label6[17]), qbOf(0));
}

}  // namespace
}  // namespace tinctor::search::test

namespace tinctor::search::test {
namespace {

TEST_F(DyeTable, AFrameCloseActsAsEnd) {
    putDye(1, 1, "Only");
    open();
    pick(1);
    EXPECT_EQ(w->pickCount(), 1);
    int unloads = 0;
    QObject::connect(w.get(), &ui::Form::unloaded, [&unloads] { ++unloads; });
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->isLoaded());
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(engine::shared().SelectionDyeRecords[0], 0) << "the pick is dropped, not handed over";
    EXPECT_EQ(engine::shared().DyeSetNames[1], "");
}

}  // namespace
}  // namespace tinctor::search::test

namespace tinctor::search::test {
namespace {

// A two-level dye: the dye table's list and slot show level 2 \ 2 + 1 = 2 (blue).
TEST_F(DyeTable, SwatchesComeFromLevelCountHalvedPlusOne) {
    const Curve yellow = dipCurve(4, 60), blue = dipCurve(22, 60);
    auto& h = engine::dyeDatabase().DyeHeaderBuffer;
    h.clear();
    h.name = "Two Levels";
    h.validLevels = 2;
    int32_t record = 1;
    int16_t material = 1;
    ASSERT_TRUE(engine::DyeHeaderFile(engine::WriteRecord, record, "", material));
    for (int k = 1; k <= 2; ++k) {
        int32_t level = 24 + k;
        Curve c = k == 1 ? yellow : blue;
        float concentration = static_cast<float>(k);
        ASSERT_TRUE(engine::DyeLevelFile(engine::WriteRecord, level, c, concentration, material));
    }
    engine::shared().CurrentMaterial = 0;  // outside the buttons: material 1
    open();
    EXPECT_EQ(engine::shared().CurrentMaterial, 1);
    int16_t R = 0, G = 0, B = 0, text = 0;
    colour::CurveSwatch(blue, R, G, B, text);
    const int expected = (R << 16) | (G << 8) | B;
    EXPECT_EQ(backOf(w->Label4[0]), expected);
    EXPECT_EQ(foreOf(w->Label4[0]), qbOf(R + G + B <= 450 ? 15 : 0));
    pick(1);
    EXPECT_EQ(backOf(w->Label2[0]), expected);
}

}  // namespace
}  // namespace tinctor::search::test
