// TO25B acts only on what the colourist sees and says what it did, the dye files compared byte
// for byte: a material number clicked with "清除" and "DEL" armed deletes only the material
// shown, a move never deletes its target, picks and stored pick sets name one dye of one
// material and follow it (or drop) through deletes and compactions, looking at another material
// changes neither and "確認" hands the picks over in their own material, a copy that leaves
// dyes out shows the refusal colour on COPY and names them, and refusal colours go with their
// causes.
#include "engine/dyes/pick_sets.h"
#include "tests/search/dye_table_fixture.h"
#include "ui/refusal.h"

namespace tinctor::search::test {
namespace {

using testing::click;

class ShownMaterialTest : public DyeFilesTest {
protected:
    std::vector<uint8_t> materialBytes(int m) const {
        std::vector<uint8_t> all = bytes(headerFile(m));
        const std::vector<uint8_t> levels = bytes(levelFile(m));
        all.insert(all.end(), levels.begin(), levels.end());
        return all;
    }
    // What a click leaves: the refusal colour on the control, as the checks after a handler see it.
    static bool refusedNow(QWidget& control) {
        ui::recheckRefusals();
        return backOf(control) == qbOf(ui::RefusalColour);
    }
    std::vector<std::string> slotNames() const {
        std::vector<std::string> out;
        for (int k = 0; k < Slots; ++k) out.push_back(textOf(w->Label2[k]));
        while (!out.empty() && out.back().empty()) out.pop_back();
        return out;
    }
};

TEST_F(ShownMaterialTest, WithClearAndDelArmedAnotherMaterialsNumberDeletesNothing) {
    putDyes(1, 6);
    putDyes(3, 4);
    reopen();
    const std::vector<uint8_t> one = materialBytes(1), three = materialBytes(3);
    click(&w->Label6[0]);
    click(&w->Label6[17]);
    click(&w->Label5[2]);  // material 3, not shown
    EXPECT_TRUE(materialBytes(3) == three) << "material 3's files are as they were";
    EXPECT_TRUE(materialBytes(1) == one);
    EXPECT_TRUE(refusedNow(w->Label5[2]));
    EXPECT_EQ(w->ShownMaterial, 1) << "the click only refused";
    EXPECT_EQ(w->RemoveArmed, 1) << "still armed for the material shown";
    EXPECT_EQ(w->DyeDeleteArmed, 1);
    // The refusal goes with its cause: "DEL" switched off.
    click(&w->Label6[17]);
    EXPECT_FALSE(refusedNow(w->Label5[2]));
    EXPECT_EQ(backOf(w->Label5[2]), qbOf(7));
    // The material shown is deleted as the README says.
    click(&w->Label6[17]);
    click(&w->Label5[0]);
    EXPECT_EQ(nameAt(bytes(headerFile(1)), 1), "");
    EXPECT_TRUE(materialBytes(3) == three);
}

TEST_F(ShownMaterialTest, AMoveArmedBeforeItsTargetNeverDeletesTheTarget) {
    putDyes(1, 6);
    for (int d = 1; d <= 3; ++d) putDye(3, d, "Three " + std::to_string(d), 5 + d);
    reopen();
    const std::vector<uint8_t> sourceHeaders = bytes(headerFile(1)), sourceLevels = bytes(levelFile(1));
    const std::vector<uint8_t> targetHeaders = bytes(headerFile(3)), targetLevels = bytes(levelFile(3));
    // A move armed before its target: range, the COPY toggle, "清除", "DEL", then the target.
    click(&w->Label6[18]);
    clickRow(2);
    clickRow(4);
    click(&w->Label6[13]);
    click(&w->Label6[0]);
    click(&w->Label6[17]);
    click(&w->Label5[2]);
    EXPECT_EQ(textOf(w->Label6[15]), "3") << "the click chose the copy target";
    EXPECT_TRUE(bytes(headerFile(3)) == targetHeaders) << "and deleted nothing";
    EXPECT_TRUE(bytes(levelFile(3)) == targetLevels);
    click(&w->Command1[4]);  // the move
    const std::vector<uint8_t> target = bytes(headerFile(3)), levels = bytes(levelFile(3));
    // The target keeps its three dyes byte for byte and gets dyes 2, 3, 4 in entries 4, 5, 6.
    EXPECT_TRUE(std::equal(targetHeaders.begin(), targetHeaders.begin() + 3 * H, target.begin()));
    EXPECT_TRUE(std::equal(targetLevels.begin() + 24 * L, targetLevels.begin() + 4 * 24 * L, levels.begin() + 24 * L));
    for (int d = 2; d <= 4; ++d) {
        const int to = d + 2;
        EXPECT_TRUE(std::equal(target.begin() + (to - 1) * H, target.begin() + to * H, sourceHeaders.begin() + (d - 1) * H)) << d;
        EXPECT_TRUE(std::equal(levels.begin() + to * 24 * L, levels.begin() + (to + 1) * 24 * L,
                               sourceLevels.begin() + d * 24 * L))
            << d;
    }
    const std::vector<uint8_t> source = bytes(headerFile(1));
    EXPECT_EQ(nameAt(source, 1), "Dye 1");
    EXPECT_EQ(nameAt(source, 2), "Dye 5");
    EXPECT_EQ(nameAt(source, 3), "Dye 6");
    EXPECT_EQ(nameAt(source, 4), "");
}

TEST_F(ShownMaterialTest, AStoredPickSetFollowsItsDyesThroughADeleteAndACompaction) {
    putDyes(1, 8);
    reopen();
    auto& s = engine::shared();
    pick(5);
    pick(7);
    click(&w->Label6[6]);   // save
    click(&w->Label10[3]);  // set 4
    // The stored records keep their layout: record "0005", material "01".
    const std::string first = settingsRecord(25, 3 * 24 + 1);
    EXPECT_EQ(first.substr(0, 4), "0005");
    EXPECT_EQ(first.substr(18, 2), "01");
    EXPECT_EQ(first.substr(12, 6), std::string(6, ' '));
    click(&w->Command1[2]);  // the slots emptied
    // Dye 2 deleted, then the material compacted: Dye 5 and Dye 7 stand in entries 4 and 6.
    click(&w->Label6[0]);
    click(&w->Label6[17]);
    clickRow(2);
    click(&w->Command1[5]);
    ASSERT_EQ(nameAt(bytes(headerFile(1)), 4), "Dye 5");
    ASSERT_EQ(nameAt(bytes(headerFile(1)), 6), "Dye 7");
    click(&w->Label10[3]);
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"Dye 5", "Dye 7"}));
    EXPECT_EQ(slotRecords()[0], 4);
    EXPECT_EQ(slotRecords()[1], 6);
    click(&w->Command1[1]);
    EXPECT_EQ(w->pickCount(), 2);
    EXPECT_EQ(s.DyeSetNames[1], "Dye 5");
    EXPECT_EQ(s.DyeSetNames[2], "Dye 7");

    // A set whose dye is gone drops that pick, and never names the dye now at its record.
    reopen();
    pick(4);  // Dye 5
    pick(6);  // Dye 7
    click(&w->Label6[6]);
    click(&w->Label10[4]);
    click(&w->Label6[0]);
    click(&w->Label6[17]);
    clickRow(rowOf(4));  // Dye 5 deleted
    click(&w->Command1[5]);  // compacted: Dye 6 moves into entry 4
    ASSERT_EQ(nameAt(bytes(headerFile(1)), 4), "Dye 6");
    click(&w->Command1[2]);
    click(&w->Label10[4]);
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"", "Dye 7"}));
    EXPECT_EQ(w->pickCount(), 1);
}

TEST_F(ShownMaterialTest, PicksStayAcrossALookAtAnotherMaterialAndOkHandsThemOverInTheirOwn) {
    putDyes(1, 8);
    for (int d = 1; d <= 3; ++d) putDye(4, d, "Four " + std::to_string(d));
    reopen();
    auto& s = engine::shared();
    pick(3);
    pick(5);
    click(&w->Label5[3]);  // a look at material 4
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"Dye 3", "Dye 5"})) << "the slots keep their dyes";
    EXPECT_EQ(textOf(w->Label12[1]), "1") << "and say their material";
    EXPECT_EQ(s.CurrentMaterial, 1) << "looking chooses nothing";
    // A pick of material 4 beside picks of material 1 is refused: the openers take one material.
    testing::click(&w->Label4[0]);
    EXPECT_TRUE(refusedNow(w->Label3[0]));
    EXPECT_EQ(w->pickCount(), 2);
    click(&w->Label5[0]);
    EXPECT_FALSE(refusedNow(w->Label3[0])) << "the refusal went with its cause";
    EXPECT_EQ(slotRecords()[0], 3);
    EXPECT_EQ(slotRecords()[1], 5);
    click(&w->Label5[3]);
    click(&w->Command1[1]);  // OK while material 4 is shown
    EXPECT_EQ(s.CurrentMaterial, 1) << "the picks' own material";
    EXPECT_EQ(w->pickCount(), 2);
    EXPECT_EQ(w->SlotRecords[1], 3);
    EXPECT_EQ(w->SlotRecords[2], 5);
    EXPECT_EQ(s.DyeMaterials[1], 1);
    EXPECT_EQ(s.DyeMaterials[2], 1);
    EXPECT_EQ(s.DyeSetNames[1], "Dye 3");
    EXPECT_EQ(s.DyeSetNames[2], "Dye 5");
}

TEST_F(ShownMaterialTest, EndAfterALookLeavesTheCurrentMaterialAndTheRecipeRowsMaterials) {
    putDyes(1, 4);
    putDyes(3, 4);
    auto& s = engine::shared();
    reopen();
    for (int k = 1; k <= 9; ++k) s.DyeMaterials[k] = 1;
    click(&w->Label5[2]);
    pick(2);
    click(&w->Command1[0]);
    EXPECT_EQ(s.CurrentMaterial, 1);
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(s.DyeMaterials[k], 1) << k;
    EXPECT_EQ(w->pickCount(), 0);
}

TEST_F(ShownMaterialTest, ACopyThatLeavesDyesOutShowsTheRefusalOnCopyAndNamesThem) {
    putDyes(1, 6);
    putDye(4, 1, "Dye 3", 20);  // a dye of that name is in the target already
    reopen();
    const std::vector<uint8_t> targetHeaders = bytes(headerFile(4)), targetLevels = bytes(levelFile(4));
    const std::vector<uint8_t> sourceHeaders = bytes(headerFile(1)), sourceLevels = bytes(levelFile(1));
    click(&w->Label6[18]);
    clickRow(2);
    clickRow(4);
    click(&w->Label6[13]);
    click(&w->Label5[3]);
    click(&w->Command1[4]);
    const std::vector<uint8_t> target = bytes(headerFile(4)), levels = bytes(levelFile(4));
    EXPECT_TRUE(std::equal(targetHeaders.begin(), targetHeaders.begin() + H, target.begin()))
        << "the target's own Dye 3 is as it was";
    EXPECT_TRUE(std::equal(targetLevels.begin() + 24 * L, targetLevels.begin() + 2 * 24 * L, levels.begin() + 24 * L));
    EXPECT_EQ(nameAt(target, 2), "Dye 2");
    EXPECT_EQ(nameAt(target, 3), "Dye 4");
    EXPECT_EQ(nameAt(target, 4), "");
    EXPECT_TRUE(std::equal(target.begin() + 1 * H, target.begin() + 2 * H, sourceHeaders.begin() + 1 * H));
    EXPECT_TRUE(bytes(headerFile(1)) == sourceHeaders);
    EXPECT_TRUE(bytes(levelFile(1)) == sourceLevels);
    EXPECT_TRUE(refusedNow(w->Command1[4]));
    const std::string note = textOf(w->Label6[31]);
    EXPECT_NE(note.find("Dye 3"), std::string::npos) << note;
    EXPECT_EQ(note.find("Dye 2"), std::string::npos) << note;
    // Arming the next copy (of a pick: marking the range picked nothing) takes the report away,
    // and the refusal with it.
    clickRow(2);  // Dye 2, now in the target listed
    click(&w->Label6[13]);
    EXPECT_EQ(textOf(w->Label6[31]), "");
    EXPECT_FALSE(refusedNow(w->Command1[4]));
}

TEST_F(ShownMaterialTest, ACopyOfPicksIntoAFullTargetKeepsThePicksLeftOutAndEveryFileWhole) {
    putDyes(1, 3);
    auto& h = engine::dyeDatabase().DyeHeaderBuffer;
    for (int32_t d = 1; d <= engine::DyesPerMaterial; ++d) {
        h.clear();
        h.name = "Full " + std::to_string(d);
        int32_t record = d;
        int16_t material = 2;
        ASSERT_TRUE(engine::DyeHeaderFile(engine::WriteRecord, record, "", material));
    }
    reopen();
    pick(1);
    pick(2);
    const auto before = allFiles();
    click(&w->Label6[13]);
    click(&w->Label5[1]);
    click(&w->Command1[4]);
    EXPECT_TRUE(bytes(headerFile(2)) == before.at(headerFile(2).string()));
    EXPECT_TRUE(bytes(headerFile(1)) == before.at(headerFile(1).string()));
    EXPECT_TRUE(refusedNow(w->Command1[4]));
    const std::string note = textOf(w->Label6[31]);
    EXPECT_NE(note.find("Dye 1, Dye 2"), std::string::npos) << note;
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"Dye 1", "Dye 2"})) << "the picks left out stay in their slots";
}

TEST_F(ShownMaterialTest, TheRefusalsOfInsertAndAdjustGoWhenTheirCausesGo) {
    putDyes(1, 6);
    reopen();
    // "插入" armed without "save": refused until "save" is armed.
    click(&w->Label6[9]);
    EXPECT_TRUE(refusedNow(w->Label6[9]));
    click(&w->Label6[6]);
    EXPECT_FALSE(refusedNow(w->Label6[9]));
    click(&w->Label6[6]);  // save off again
    // The "插入" button without picks: refused until the picks or position change.
    w->Command1[3].setEnabled(true);
    click(&w->Command1[3]);
    EXPECT_TRUE(refusedNow(w->Command1[3]));
    pick(2);
    EXPECT_FALSE(refusedNow(w->Command1[3]));
    // "調整" with "DEL" armed but no "清除" and no range: refused while "DEL" asks for a delete
    // that cannot be made.
    click(&w->Label6[17]);
    click(&w->Command1[5]);
    EXPECT_TRUE(refusedNow(w->Command1[5]));
    click(&w->Label6[0]);
    EXPECT_TRUE(refusedNow(w->Command1[5])) << "the range is still missing";
    click(&w->Label6[17]);
    EXPECT_FALSE(refusedNow(w->Command1[5]));
}

// "調整" over a range holding a dye that a pick held names is refused on the button, nothing
// deleted and the picks and toggles kept; with that pick gone the refusal goes and the range is
// deleted and compacted.
TEST_F(ShownMaterialTest, AdjustIsRefusedWhileAPickHeldNamesADyeOfTheRange) {
    putDyes(1, 8);
    reopen();
    pick(3);
    pick(7);
    click(&w->Label6[18]);  // range: rows 2 to 4, dyes 2 to 4
    clickRow(2);
    clickRow(4);
    click(&w->Label6[0]);
    click(&w->Label6[17]);
    const auto before = allFiles();
    click(&w->Command1[5]);
    EXPECT_TRUE(refusedNow(w->Command1[5]));
    EXPECT_TRUE(allFiles() == before) << "a dye was deleted under a pick";
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"Dye 3", "Dye 7"}));
    EXPECT_EQ(slotRecords()[0], 3);
    EXPECT_EQ(slotRecords()[1], 7);
    EXPECT_EQ(w->RemoveArmed, 1);
    EXPECT_EQ(w->DyeDeleteArmed, 1);
    EXPECT_EQ(textOf(w->Label6[19]), "2") << "the range is still marked";
    EXPECT_EQ(textOf(w->Label6[21]), "4");
    // A refused click again changes nothing either.
    click(&w->Command1[5]);
    EXPECT_TRUE(allFiles() == before);
    // The picks emptied: the refusal goes, and the range goes as asked.
    click(&w->Command1[2]);
    EXPECT_FALSE(refusedNow(w->Command1[5]));
    click(&w->Command1[5]);
    const std::vector<uint8_t> headers = bytes(headerFile(1));
    const int kept[] = {1, 5, 6, 7, 8};
    for (int m = 1; m <= 5; ++m) EXPECT_EQ(nameAt(headers, m), "Dye " + std::to_string(kept[m - 1])) << m;
    EXPECT_EQ(nameAt(headers, 6), "");
}

// With no pick held in the range "調整" deletes it and compacts, and every pick follows its dye
// to the entry the compaction gives it: the slot's entry read back from the files names the
// dye the pick named, and "確認" hands those entries over.
TEST_F(ShownMaterialTest, AdjustRunsWhenNoPickHeldIsInTheRangeAndThePicksFollowTheirDyes) {
    putDyes(1, 8);
    reopen();
    pick(8);
    pick(1);
    pick(6);
    click(&w->Label6[18]);  // range: dyes 2 to 4
    clickRow(2);
    clickRow(4);
    click(&w->Label6[0]);
    click(&w->Label6[17]);
    click(&w->Command1[5]);
    EXPECT_FALSE(refusedNow(w->Command1[5]));
    const std::vector<uint8_t> headers = bytes(headerFile(1));
    ASSERT_EQ(nameAt(headers, 2), "Dye 5") << "the range was deleted and the material compacted";
    ASSERT_EQ(nameAt(headers, 6), "");
    const std::vector<int> records = slotRecords();
    const char* named[] = {"Dye 8", "Dye 1", "Dye 6"};
    for (int k = 0; k < 3; ++k) {
        ASSERT_GE(records[static_cast<std::size_t>(k)], 1) << "pick " << k + 1 << " was lost";
        EXPECT_EQ(nameAt(headers, records[static_cast<std::size_t>(k)]), named[k]) << "pick " << k + 1;
    }
    EXPECT_EQ(records[0], 5);
    EXPECT_EQ(records[1], 1);
    EXPECT_EQ(records[2], 3);
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"Dye 8", "Dye 1", "Dye 6"}));
    click(&w->Command1[1]);
    const auto& s = engine::shared();
    EXPECT_EQ(s.SelectionDyeRecords[1], 5);
    EXPECT_EQ(s.SelectionDyeRecords[2], 1);
    EXPECT_EQ(s.SelectionDyeRecords[3], 3);
}

// A stored set loaded replaces the picks: refused over picks held, on the set's label, the picks
// kept; emptied, the refusal goes and the set loads. Storing over them passes.
TEST_F(ShownMaterialTest, AStoredSetIsNotLoadedOverPicksHeld) {
    putDyes(1, 8);
    reopen();
    pick(5);
    click(&w->Label6[6]);   // save
    click(&w->Label10[3]);  // set 4 stored with dye 5
    click(&w->Command1[2]);
    pick(2);
    pick(3);
    click(&w->Label10[3]);
    EXPECT_TRUE(refusedNow(w->Label10[3]));
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"Dye 2", "Dye 3"}));
    EXPECT_EQ(w->pickCount(), 2);
    click(&w->Command1[2]);  // the picks emptied: nothing is held
    EXPECT_FALSE(refusedNow(w->Label10[3]));
    click(&w->Label10[3]);
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"Dye 5"}));
}

}  // namespace
}  // namespace tinctor::search::test
