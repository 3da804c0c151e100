// TO25B's maintenance operations clicked as the user does, the material files compared byte
// for byte: the reorder by insertion, copies of a row range and of the picks, a move, and the
// refusals that leave every file as it was.
#include <cstring>

#include "engine/dyes/dye_reorder.h"
#include "tests/search/dye_table_fixture.h"

namespace tinctor::search::test {
namespace {

class MaintenanceTest : public DyeFilesTest {};

TEST_F(MaintenanceTest, PicksSevenAndThreeInsertedAtTwoReorderTheMaterial) {
    putDyes(1, 12);
    open();
    pick(7);
    pick(3);
    const std::vector<uint8_t> oldHeaders = bytes(headerFile(1)), oldLevels = bytes(levelFile(1));
    testing::click(&w->Label6[9]);  // "插入" acts only with "save" armed
    EXPECT_EQ(w->InsertArmed, 0);
    testing::click(&w->Label6[6]);
    testing::click(&w->Label6[9]);
    EXPECT_EQ(w->InsertArmed, 1);
    EXPECT_FALSE(w->Command1[3].isEnabled());
    clickRow(rowOf(2));
    EXPECT_EQ(textOf(w->Label6[10]), "2");
    EXPECT_EQ(w->InsertArmed, 0);
    EXPECT_EQ(w->pickCount(), 2) << "the position row is no pick";
    ASSERT_TRUE(w->Command1[3].isEnabled());
    testing::click(&w->Command1[3]);

    // Dye m of the new order is dye order[m - 1] of the old one, levels along, each level
    // count recounted (one level per dye here, stored as 1 already).
    const int order[] = {1, 7, 3, 2, 4, 5, 6, 8, 9, 10, 11, 12};
    std::vector<uint8_t> headers = oldHeaders, levels = oldLevels;
    levels.resize(std::max(levels.size(), static_cast<std::size_t>(421 * 24) * L), 0);
    const std::vector<uint8_t> wideLevels = levels;
    for (int m = 1; m <= 12; ++m) {
        const int d = order[m - 1];
        std::memcpy(&headers[(m - 1) * H], &oldHeaders[(d - 1) * H], H);
        std::memcpy(&levels[(m * 24) * L], &wideLevels[(d * 24) * L], 24 * L);
    }
    EXPECT_TRUE(bytes(headerFile(1)) == headers);
    EXPECT_TRUE(bytes(levelFile(1)) == levels);
    EXPECT_EQ(nameAt(bytes(headerFile(1)), 2), "Dye 7");
    EXPECT_EQ(nameAt(bytes(headerFile(1)), 3), "Dye 3");
    EXPECT_EQ(nameAt(bytes(headerFile(1)), 4), "Dye 2");
    // The window closed without keeping its position; the picks are gone.
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->SlotRecords[1], 0);
    EXPECT_EQ(settingsRecord(60, 9), "");
}

TEST_F(MaintenanceTest, RefusedReordersLeaveEveryFileByteIdenticalAndTheWindowAsItWas) {
    putDyes(1, 12);
    open();
    const QColor windowColour = w->palette().color(QPalette::Window);
    struct Case {
        const char* what;
        std::vector<int16_t> picks;
        const char* position;
        bool save;
    };
    const Case cases[] = {
        {"position 0", {7, 3}, "", true},
        {"a dye picked twice", {5, 9, 5}, "2", true},
        {"no pick", {}, "2", true},
        {"a position past the dyes", {7, 3}, "421", true},
        {"save not armed", {7, 3}, "2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& s = engine::shared();
        for (int k = 0; k <= Slots; ++k) s.SelectionDyeRecords[k] = 0;
        for (std::size_t k = 0; k < c.picks.size(); ++k) s.SelectionDyeRecords[static_cast<int>(k) + 1] = c.picks[k];
        w->PRINT22();
        w->Label6[10].setCaption(c.position);
        w->SaveArmed = c.save ? 1 : 0;
        w->Command1[3].setEnabled(true);
        const auto before = allFiles();
        testing::click(&w->Command1[3]);
        EXPECT_TRUE(allFiles() == before);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->palette().color(QPalette::Window), windowColour);
        for (int b = 0; b <= 3; ++b) EXPECT_TRUE(w->Command1[b].isEnabled()) << b;
        EXPECT_EQ(backOf(w->Command1[3]), qbOf(13));
    }
}

TEST_F(MaintenanceTest, CopyOfRowsThreeToFiveOnPageTwoCopiesDyes115To117) {
    putDyes(1, 120);
    putDye(4, 1, "Already there", 7);
    open();
    const std::vector<uint8_t> sourceHeaders = bytes(headerFile(1)), sourceLevels = bytes(levelFile(1));
    testing::click(&w->Label6[18]);  // range mode
    testing::click(&w->Label6[13]);  // COPY armed: the material labels show the choice
    EXPECT_EQ(backOf(w->Label5[5]), qbOf(14));
    testing::click(&w->Label5[3]);   // target material 4
    EXPECT_EQ(textOf(w->Label6[15]), "4");
    EXPECT_TRUE(w->Command1[4].isEnabled());
    EXPECT_EQ(backOf(w->Label5[0]), qbOf(11)) << "the shown material is highlighted again";
    testing::click(&w->Label11[1]);  // page 2
    clickRow(5);
    clickRow(3);  // chosen from the higher row down: the range is still 3..5
    EXPECT_EQ(textOf(w->Label6[19]), "3");
    EXPECT_EQ(textOf(w->Label6[21]), "5");
    testing::click(&w->Command1[4]);

    const std::vector<uint8_t> target = bytes(headerFile(4)), targetLevels = bytes(levelFile(4));
    for (int i = 0; i < 3; ++i) {
        const int from = 115 + i, to = 2 + i;  // record 1 of the target was taken
        EXPECT_TRUE(std::equal(target.begin() + (to - 1) * H, target.begin() + to * H, sourceHeaders.begin() + (from - 1) * H))
            << from;
        EXPECT_TRUE(std::equal(targetLevels.begin() + to * 24 * L, targetLevels.begin() + (to + 1) * 24 * L,
                               sourceLevels.begin() + from * 24 * L))
            << from;
    }
    EXPECT_EQ(nameAt(target, 5), "");
    EXPECT_TRUE(bytes(headerFile(1)) == sourceHeaders) << "a copy leaves the source alone";
    EXPECT_TRUE(bytes(levelFile(1)) == sourceLevels);
    EXPECT_EQ(w->ShownMaterial, 4) << "the target is shown after a copy";
    EXPECT_FALSE(w->Command1[4].isEnabled());
    EXPECT_EQ(w->RangeMode, 0);
}

TEST_F(MaintenanceTest, AMoveTakesThePicksAndCompactsTheSource) {
    putDyes(1, 10);
    open();
    pick(3);
    pick(5);
    testing::click(&w->Label6[13]);
    testing::click(&w->Label5[1]);   // target material 2, chosen before the delete toggles
    testing::click(&w->Label6[0]);
    testing::click(&w->Label6[17]);
    const std::vector<uint8_t> before = bytes(headerFile(1));
    testing::click(&w->Command1[4]);

    const std::vector<uint8_t> source = bytes(headerFile(1)), target = bytes(headerFile(2));
    EXPECT_TRUE(std::equal(target.begin(), target.begin() + H, before.begin() + 2 * H));
    EXPECT_TRUE(std::equal(target.begin() + H, target.begin() + 2 * H, before.begin() + 4 * H));
    const int kept[] = {1, 2, 4, 6, 7, 8, 9, 10};
    for (int m = 1; m <= 8; ++m) EXPECT_EQ(nameAt(source, m), "Dye " + std::to_string(kept[m - 1])) << m;
    EXPECT_EQ(nameAt(source, 9), "");
    EXPECT_EQ(source.size(), 420 * H) << "no material file is deleted";
    EXPECT_EQ(w->ShownMaterial, 1);
    EXPECT_EQ(w->RemoveArmed, 0);
    EXPECT_EQ(w->DyeDeleteArmed, 0);
    EXPECT_EQ(textOf(w->Label4[7]), "Dye 10") << "the source's list is shown";
}

TEST_F(MaintenanceTest, ACopyOntoTheShownMaterialIsRefusedAndChangesNoFile) {
    putDyes(1, 6);
    putDyes(2, 2);
    open();
    pick(2);
    testing::click(&w->Label6[13]);
    testing::click(&w->Label5[1]);  // material 2: COPY enabled
    EXPECT_TRUE(w->Command1[4].isEnabled());
    testing::click(&w->Label5[2]);  // another material chosen: COPY off until a target again
    EXPECT_FALSE(w->Command1[4].isEnabled());
    testing::click(&w->Label5[0]);
    pick(2);
    testing::click(&w->Label6[13]);
    testing::click(&w->Label5[0]);  // the shown material as the target: refused
    EXPECT_EQ(textOf(w->Label6[15]), "-");
    EXPECT_FALSE(w->Command1[4].isEnabled());
    testing::click(&w->Label6[0]);
    testing::click(&w->Label6[17]);
    const auto before = allFiles();
    w->Command1_Click(4);  // even when reached, a move onto itself would only compact it
    EXPECT_TRUE(allFiles() == before);
    EXPECT_EQ(backOf(w->Command1[4]), qbOf(13));
}

TEST_F(MaintenanceTest, AdjustDeletesTheArmedRangeThenCompacts) {
    putDyes(1, 8);
    open();
    testing::click(&w->Label6[18]);
    clickRow(4);
    clickRow(2);
    testing::click(&w->Label6[0]);
    testing::click(&w->Label6[17]);
    testing::click(&w->Command1[5]);
    const std::vector<uint8_t> headers = bytes(headerFile(1));
    const int kept[] = {1, 5, 6, 7, 8};
    for (int m = 1; m <= 5; ++m) EXPECT_EQ(nameAt(headers, m), "Dye " + std::to_string(kept[m - 1])) << m;
    EXPECT_EQ(nameAt(headers, 6), "");
    EXPECT_EQ(w->RangeMode, 0);
    EXPECT_EQ(w->RemoveArmed, 0);
}

TEST_F(MaintenanceTest, ARangeMarkedOnOnePageIsClearedByAPageChangeAndAdjustThenDeletesNothing) {
    putDyes(1, 120);  // no gaps: the compaction moves nothing
    open();
    const std::vector<uint8_t> headers = bytes(headerFile(1)), levels = bytes(levelFile(1));
    testing::click(&w->Label6[18]);  // range mode
    clickRow(3);
    ASSERT_EQ(backOf(w->Label3[2]), qbOf(14));
    clickRow(5);
    ASSERT_EQ(textOf(w->Label6[19]), "3");
    ASSERT_EQ(textOf(w->Label6[21]), "5");
    testing::click(&w->Label11[1]);  // page 2: the marked rows are no longer shown
    EXPECT_EQ(textOf(w->Label6[19]), "");
    EXPECT_EQ(textOf(w->Label6[21]), "");
    for (int row = 1; row <= 5; ++row) EXPECT_NE(backOf(w->Label3[row - 1]), qbOf(14)) << row;
    testing::click(&w->Label6[0]);
    testing::click(&w->Label6[17]);
    testing::click(&w->Command1[5]);  // "調整" with both delete toggles armed
    EXPECT_TRUE(bytes(headerFile(1)) == headers) << "a dye was deleted";
    // The compaction writes the levels of every entry through dye 420 (past the pre-sized
    // file): the records there before are unchanged.
    const std::vector<uint8_t> after = bytes(levelFile(1));
    ASSERT_GE(after.size(), levels.size());
    EXPECT_TRUE(std::equal(levels.begin(), levels.end(), after.begin()));
    // The same with COPY: with the range gone it takes the picks (the range's end click went on
    // as a pick: dye 5), never rows 115-117 of page 2.
    testing::click(&w->Label6[18]);
    clickRow(3);
    clickRow(5);
    testing::click(&w->Label11[1]);
    testing::click(&w->Label6[13]);
    testing::click(&w->Label5[3]);
    testing::click(&w->Command1[4]);
    const std::vector<uint8_t> target = bytes(headerFile(4));
    EXPECT_EQ(nameAt(target, 1), "Dye 5");
    EXPECT_EQ(nameAt(target, 2), "");
}

TEST_F(MaintenanceTest, DeletingADyeOnPageTwoDeletesTheRowsDyeOfTheMaterialItWasClickedIn) {
    putDyes(1, 120);
    putDyes(3, 120);
    open();
    const std::vector<uint8_t> otherMaterial = bytes(headerFile(3)), before = bytes(headerFile(1));
    testing::click(&w->Label11[1]);
    testing::click(&w->Label6[0]);
    testing::click(&w->Label6[17]);
    // A click on material 3 waiting in the queue arrives while events go through before the
    // delete: it is refused and cannot turn the delete onto material 3.
    QWidget* material3 = &w->Label5[2];
    const QPointF at(material3->width() / 2.0, material3->height() / 2.0);
    QCoreApplication::postEvent(material3, new QMouseEvent(QEvent::MouseButtonPress, at, material3->mapToGlobal(at),
                                                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(material3, new QMouseEvent(QEvent::MouseButtonRelease, at, material3->mapToGlobal(at),
                                                           Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    clickRow(3);  // dye 115
    EXPECT_EQ(w->busyState().refusedClicks(), 1) << "the waiting click came through and was refused";
    QCoreApplication::processEvents();
    const std::vector<uint8_t> after = bytes(headerFile(1));
    EXPECT_EQ(nameAt(after, 115), "");
    EXPECT_EQ(nameAt(after, 116), "Dye 116") << "a single delete does not compact";
    std::vector<uint8_t> expected = before;
    std::copy(after.begin() + 114 * H, after.begin() + 115 * H, expected.begin() + 114 * H);
    EXPECT_TRUE(after == expected) << "only dye 115 changed";
    EXPECT_TRUE(bytes(headerFile(3)) == otherMaterial);
    EXPECT_EQ(w->ShownMaterial, 1);
    EXPECT_EQ(w->RemoveArmed, 0);
    EXPECT_EQ(w->DyeDeleteArmed, 0);
    EXPECT_EQ(textOf(w->Label4[0]), "Dye 1") << "the material is listed again from page 1";
}

TEST_F(MaintenanceTest, AMaterialClickWithBothDeleteTogglesDeletesItsDyeFilesAndSelectsIt) {
    putDyes(1, 4);
    putDyes(7, 5);
    open();
    testing::click(&w->Label5[6]);  // only the material shown is deleted
    testing::click(&w->Label6[0]);
    testing::click(&w->Label6[17]);
    testing::click(&w->Label5[6]);
    EXPECT_EQ(w->ShownMaterial, 7);
    EXPECT_EQ(textOf(w->Label4[0]), "") << "material 7 lists empty rows";
    const std::vector<uint8_t> headers = bytes(headerFile(7));
    for (int d = 1; d <= 5; ++d) EXPECT_EQ(nameAt(headers, d), "") << d;
    EXPECT_EQ(w->DyeDeleteArmed, 0);
    EXPECT_EQ(w->RemoveArmed, 1) << "the remove toggle stays armed";
    EXPECT_EQ(nameAt(bytes(headerFile(1)), 4), "Dye 4");
}

}  // namespace
}  // namespace tinctor::search::test
