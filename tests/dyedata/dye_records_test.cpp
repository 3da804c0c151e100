// The editor's dye records, clicked through the offscreen window and checked as bytes on disk:
// saving (header fields at their offsets, levels in ascending concentration), reversal, the
// name repair on listing, the search, the closing summary and the refusals.
#include "tests/dyedata/editor_fixture.h"

#include "platform/cp950.h"
#include "platform/format_pattern.h"

namespace tinctor::dyedata::test {
namespace {

using testing::click;

class DyeRecords : public EditorTest {};

TEST_F(DyeRecords, OpeningWithMaterialZeroSelectsMaterialOneAndItsFirstDye) {
    putDye(1, 1, "Golden Yellow", {{dipCurve(6, 40), 0.5f}});
    engine::shared().CurrentMaterial = 0;
    open();
    EXPECT_EQ(w->Own.material, 1) << "the material the editor shows";
    EXPECT_EQ(engine::shared().CurrentMaterial, 0) << "the material in force is not the editor's to change";
    EXPECT_EQ(backOf(w->Label17[0]), qbOf(11));
    EXPECT_EQ(w->SelectedDye, 1);
    EXPECT_EQ(textOf(w->Text1[24]), "Golden Yellow");
    EXPECT_EQ(textOf(w->Label8[0]), "1");
    EXPECT_EQ(textOf(w->Text1[0]), "0.5000");
    // Page 12, row 35 shows record 420.
    click(&w->Label7[11]);
    EXPECT_EQ(textOf(w->Label8[34]), "420");
}

TEST_F(DyeRecords, MaterialOutsideTheRangeBecomesOne) {
    for (int16_t bad : {int16_t(27), int16_t(-3), int16_t(300)}) {
        engine::shared().CurrentMaterial = bad;
        w.reset();
        open();
        EXPECT_EQ(w->Own.material, 1) << bad;
    }
}

TEST_F(DyeRecords, SaveStoresTheHeaderFieldsAndTheLevelsInAscendingConcentration) {
    open();
    click(&w->Label8[2]);  // record 3, empty
    ASSERT_EQ(w->SelectedDye, 3);
    // Curves in all five rows (as measured), boxes 5, 2, 2, 0, 40.
    const float boxes[] = {5, 2, 2, 0, 40};
    for (int k = 1; k <= 5; ++k) {
        putWorking(k, dipCurve(5 + k, 30 + 5 * k), 0);
        type(k - 1, k == 4 ? "0" : platform::formatNumber(boxes[k - 1], "0"));
    }
    type(24, "Reactive Red 3B");
    type(25, "48.6");
    type(26, "Reactive");
    enterCode();
    ASSERT_TRUE(w->Command1[1].isEnabled());
    click(&w->Command1[1]);

    const std::vector<uint8_t> h = header(1, 3);
    ASSERT_EQ(h.size(), 348u);
    EXPECT_EQ(chars(h, 98, 40), "Reactive Red 3B" + std::string(25, ' '));
    EXPECT_EQ(getF32(h, 138), 48.6f);
    EXPECT_EQ(chars(h, 142, 30), "Reactive" + std::string(22, ' '));
    EXPECT_EQ(chars(h, 340, 8), Today);
    // Levels: 2 (row 2), 2 (row 3), 5 (row 1), 40 (row 5); count 4; levels 5-24 empty.
    const int rows[] = {2, 3, 1, 5};
    const float conc[] = {2, 2, 5, 40};
    for (int n = 1; n <= 4; ++n)
        expectLevel(level(1, 3 * 24 + n), dipCurve(5 + rows[n - 1], 30 + 5 * rows[n - 1]), conc[n - 1],
                    "level " + std::to_string(n));
    for (int n = 5; n <= 24; ++n) expectEmptyLevel(level(1, 3 * 24 + n), "level " + std::to_string(n));
    EXPECT_EQ(getI16(h, 334), 4);
    // The summary as the level summary forms it: the level record at 0.75 x 4 = 3, the lowest
    // point of level 4 \ 2 = 2 (row 3's curve dips at point 8), the minima of each level.
    EXPECT_EQ(getI16(h, 336), 3 * 24 + 3);
    EXPECT_EQ(getI16(h, 96), 8);
    EXPECT_FLOAT_EQ(getF32(h, 0), dipCurve(7, 40)[7]);
    EXPECT_FLOAT_EQ(getF32(h, 12), dipCurve(10, 55)[10]);
    EXPECT_EQ(getF32(h, 16), 0.0f);
    // The list shows the count at once, and the save button is disabled again.
    EXPECT_EQ(textOf(w->Label10[2]), "4");
    EXPECT_FALSE(w->Command1[1].isEnabled());
    // The dye is loaded again from its records.
    EXPECT_EQ(textOf(w->Text1[0]), "2.0000");
    EXPECT_EQ(textOf(w->Text1[3]), "40.0000");
    EXPECT_EQ(textOf(w->Text1[4]), "");
}

TEST_F(DyeRecords, BoxesOutsideTheOrderAndRowsWithoutCurvesAreNotStored) {
    open();
    click(&w->Label8[0]);
    putWorking(1, dipCurve(8, 40), 0);
    putWorking(2, dipCurve(9, 40), 0);  // 12000: not stored
    type(0, "1");
    type(1, "12000");
    type(2, "3");  // no curve: nothing to store it with
    type(24, "Blue BR");
    enterCode();
    const std::vector<uint8_t> levelFileBefore = testing::readBytes(levelFile(1));
    const std::vector<uint8_t> headerBefore = header(1, 1);
    // A level typed and not measured is not dropped: the save is refused on its box and on
    // SAVE, nothing is written, and the box keeps what was typed.
    click(&w->Command1[1]);
    EXPECT_EQ(backOf(w->Text1[2]), qbOf(ui::RefusalColour));
    EXPECT_EQ(backOf(w->Command1[1]), qbOf(ui::RefusalColour));
    EXPECT_EQ(textOf(w->Text1[2]), "3");
    EXPECT_EQ(testing::readBytes(levelFile(1)), levelFileBefore);
    EXPECT_EQ(header(1, 1), headerBefore);
    // Emptied, the row is no level: the save goes through with the measured one.
    type(2, "");
    click(&w->Command1[1]);
    EXPECT_NE(backOf(w->Text1[2]), qbOf(ui::RefusalColour));
    expectLevel(level(1, 24 + 1), dipCurve(8, 40), 1, "level 1");
    expectEmptyLevel(level(1, 24 + 2), "level 2");
    EXPECT_EQ(getI16(header(1, 1), 334), 1);
}

TEST_F(DyeRecords, OddEntriesAreStoredAsTheirNumbersOrAsNoValue) {
    struct Case {
        const char* price;
        float stored;
        const char* concentration;
        float level;
    };
    const Case cases[] = {
        {"12.5kg", 12.5f, "2.5%", 2.5f},
        {"abc", 0, "1e2", 100},
        {"1e300", 0, "0.0001", 0.0001f},
        {"-3", -1, "9998.5", 9998.5f},  // a price below 0 cannot be: the save is refused
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        click(&w->Label8[0]);
        putWorking(1, dipCurve(9, 40), 0);
        type(0, c.concentration);
        type(24, "Odd Input");
        type(25, c.price);
        enterCode();
        const auto before = testing::readBytes(headerFile(1));
        const auto levelsBefore = testing::readBytes(levelFile(1));
        click(&w->Command1[1]);
        if (c.stored < 0) {
            EXPECT_EQ(backOf(w->Text1[25]), qbOf(ui::RefusalColour));
            EXPECT_EQ(testing::readBytes(headerFile(1)), before) << "nothing written";
            EXPECT_EQ(testing::readBytes(levelFile(1)).size(), levelsBefore.size());
            EXPECT_EQ(textOf(w->Text1[25]), c.price) << "the typed price stays to be mended";
            continue;
        }
        EXPECT_EQ(getF32(header(1, 1), 138), c.stored);
        expectLevel(level(1, 24 + 1), dipCurve(9, 40), c.level, "level 1");
        EXPECT_EQ(textOf(w->Text1[25]), platform::formatPattern(c.stored, "###0.0###"));
    }
}

TEST_F(DyeRecords, ReversalOfOneTwoFourGivesFourTwoOneAndEmptiesTheRest) {
    putDye(1, 2, "Navy", {{dipCurve(20, 30), 1}, {dipCurve(21, 40), 2}, {dipCurve(22, 50), 4}, {dipCurve(23, 60), 8}});
    open();
    click(&w->Label8[1]);
    ASSERT_EQ(textOf(w->Text1[2]), "4.0000");
    w->Text1[3].clear();  // only rows 1-3 keep a concentration
    type(29, AccessCode);
    click(&w->Label4[6]);
    ASSERT_TRUE(w->Command1[3].isEnabled());
    click(&w->Command1[3]);
    expectLevel(level(1, 2 * 24 + 1), dipCurve(22, 50), 4, "level 1");
    expectLevel(level(1, 2 * 24 + 2), dipCurve(21, 40), 2, "level 2");
    expectLevel(level(1, 2 * 24 + 3), dipCurve(20, 30), 1, "level 3");
    for (int n = 4; n <= 24; ++n) expectEmptyLevel(level(1, 2 * 24 + n), "level " + std::to_string(n));
    const std::vector<uint8_t> h = header(1, 2);
    EXPECT_EQ(getI16(h, 334), 3);
    EXPECT_EQ(chars(h, 98, 4), "Navy");
    EXPECT_FALSE(w->Command1[3].isEnabled());
    EXPECT_EQ(w->SavedFlag, 1);
}

TEST_F(DyeRecords, ReversalWritesAZeroRowBetweenPositiveRows) {
    putDye(1, 4, "Olive", {{dipCurve(10, 30), 1}, {dipCurve(11, 40), 2}, {dipCurve(12, 50), 3}});
    open();
    click(&w->Label8[3]);
    type(1, "0");
    type(29, AccessCode);
    click(&w->Label4[6]);
    click(&w->Command1[3]);
    expectLevel(level(1, 4 * 24 + 1), dipCurve(12, 50), 3, "level 1");
    expectLevel(level(1, 4 * 24 + 2), dipCurve(11, 40), 0, "level 2");
    expectLevel(level(1, 4 * 24 + 3), dipCurve(10, 30), 1, "level 3");
    EXPECT_EQ(getI16(header(1, 4), 334), 2);  // the row of 0 is no valid level
}

TEST_F(DyeRecords, ANameHoldingALineFeedIsBlankedAndStoredWhenItsPageIsListed) {
    putDye(1, 40, "Bad?Name", {{dipCurve(12, 40), 1}});
    // The line feed goes into the bytes on disk (the codec itself never writes one).
    std::vector<uint8_t> file = testing::readBytes(headerFile(1));
    const std::size_t at = 39 * 348 + 98 + 3;
    ASSERT_EQ(file[at], '?');
    file[at] = '\n';
    file[39 * 348 + 340] = '1';  // an old date, so that the renewed stamp shows
    testing::writeBytes(headerFile(1), file);
    open();
    click(&w->Label7[1]);  // page 2 holds records 36-70
    EXPECT_EQ(textOf(w->Label9[4]), "Bad Name");
    const std::vector<uint8_t> h = header(1, 40);
    EXPECT_EQ(chars(h, 98, 40), "Bad Name" + std::string(32, ' '));
    EXPECT_EQ(chars(h, 340, 8), Today);
}

TEST_F(DyeRecords, SearchListsMaterialAndRecordAndKeepsTheCurrentMaterial) {
    putDye(3, 17, "Turquoise G", {});
    putDye(5, 2, "Turquoise G", {});
    putDye(5, 9, "Turquoise G", {});  // one hit per material: the first record
    putDye(6, 1, "Turquoise GX", {});
    open();
    click(&w->Label17[6]);  // material 7
    type(30, "  Turquoise G ");
    click(&w->Command1[12]);
    EXPECT_EQ(textOf(w->Label18[0]), "3 - 17");
    EXPECT_EQ(textOf(w->Label18[1]), "5 - 2");
    EXPECT_EQ(textOf(w->Label18[2]), "");
    EXPECT_EQ(w->Own.material, 7);
    // Materials without a header file are not created by the search.
    EXPECT_FALSE(fs::exists(headerFile(20)));
}

TEST_F(DyeRecords, ANameHeldInMoreThanTwelveMaterialsListsTheFirstTwelve) {
    for (int16_t m = 1; m <= 14; ++m) putDye(m, m, "Black B", {});
    open();
    type(30, "Black B");
    click(&w->Command1[12]);
    EXPECT_EQ(textOf(w->Label18[0]), "1 - 1");
    EXPECT_EQ(textOf(w->Label18[11]), "12 - 12");
}

TEST_F(DyeRecords, ClosingRecomputesTheSummariesOnlyAfterASave) {
    // Material 2 holds a dye whose header does not yet count its two levels.
    putDye(2, 5, "Scarlet", {{dipCurve(14, 30), 1}, {dipCurve(15, 50), 3}});
    {
        int32_t r = 5;
        int16_t m = 2;
        engine::DyeHeaderFile(engine::ReadRecord, r, "", m);
        engine::dyeDatabase().DyeHeaderBuffer.validLevels = 0;
        engine::DyeHeaderFile(engine::WriteRecord, r, "", m);
    }
    open();
    const std::vector<uint8_t> before = header(2, 5);
    click(&w->Command1[5]);  // 確認 without a save
    EXPECT_EQ(header(2, 5), before);
    EXPECT_FALSE(w->isVisible());

    open();
    click(&w->Label8[0]);
    putWorking(1, dipCurve(9, 40), 0);
    type(0, "1");
    type(24, "Violet");
    enterCode();
    click(&w->Command1[1]);
    click(&w->Command1[0]);  // end
    const std::vector<uint8_t> h = header(2, 5);
    EXPECT_EQ(getI16(h, 334), 2);
    EXPECT_EQ(getI16(h, 336), 5 * 24 + 2);  // 0.75 x 2 = 1.5 -> 2 (halves to even)
    EXPECT_EQ(getI16(h, 96), 14);           // level 2 \ 2 = 1 dips at point 14
    EXPECT_EQ(engine::shared().SearchReturnFlag, -1);
    EXPECT_EQ(textOf(w->Label4[25]), "2");
}

// Another dye's name is refused (it used to empty the box): the box shows the loaded dye's
// name again, with the refusal colour.
TEST_F(DyeRecords, NameCheckRefusesAnotherDyesNameAndKeepsTheLoadedDyesOwn) {
    putDye(1, 1, "Yellow 4GL", {});
    putDye(1, 2, "Red F3B", {});
    open();
    click(&w->Label8[1]);
    type(24, "Yellow 4GL");
    w->Text1_LostFocus(24);
    EXPECT_EQ(textOf(w->Text1[24]), "Red F3B");
    EXPECT_EQ(backOf(w->Text1[24]), qbOf(ui::RefusalColour));
    type(24, "Red F3B");
    w->Text1_LostFocus(24);
    EXPECT_EQ(textOf(w->Text1[24]), "Red F3B");
}

TEST_F(DyeRecords, HeaderTextsAreCutAtWholeDoubleByteCharacters) {
    open();
    click(&w->Label8[0]);
    putWorking(1, dipCurve(9, 40), 0);
    type(0, "1");
    // 19 ASCII bytes then double-byte characters: the 40-byte field ends before a split one.
    type(24, "ABCDEFGHIJKLMNOPQRS" + std::string("紅紅紅紅紅紅紅紅紅紅紅"));
    type(26, "X" + std::string("藍藍藍藍藍藍藍藍藍藍藍藍藍藍藍藍"));
    enterCode();
    click(&w->Command1[1]);
    const std::vector<uint8_t> h = header(1, 1);
    const std::vector<uint8_t> red = platform::encodeCp950("紅");
    ASSERT_EQ(red.size(), 2u);
    std::string name = "ABCDEFGHIJKLMNOPQRS";
    for (int i = 0; i < 10; ++i) name += std::string(red.begin(), red.end());
    EXPECT_EQ(chars(h, 98, 40), name + " ");
    const std::vector<uint8_t> blue = platform::encodeCp950("藍");
    std::string category = "X";
    for (int i = 0; i < 14; ++i) category += std::string(blue.begin(), blue.end());
    EXPECT_EQ(chars(h, 142, 30), category + " ");
    // What the box shows after the reload is what the file holds.
    EXPECT_EQ(textOf(w->Text1[24]), "ABCDEFGHIJKLMNOPQRS紅紅紅紅紅紅紅紅紅紅");
}

TEST_F(DyeRecords, AnEmptyDyeNeverInheritsTheLevelsLeftInTheLevelFile) {
    // The header file was deleted; the old curves of dye 6 are still in the level file.
    putDye(1, 6, "Old Dye", {{dipCurve(12, 40), 1}, {dipCurve(13, 50), 2}});
    std::filesystem::remove(headerFile(1));
    open();
    click(&w->Label8[5]);
    for (int k = 1; k <= 24; ++k) expectEmptyLevel(level(1, k), "working " + std::to_string(k));
    // A new dye entered there with its first level measured stores that level and no old curve.
    putWorking(1, dipCurve(20, 30), 0);
    type(0, "1");
    type(24, "New Dye");
    enterCode();
    click(&w->Command1[1]);
    expectLevel(level(1, 6 * 24 + 1), dipCurve(20, 30), 1, "level 1");
    expectEmptyLevel(level(1, 6 * 24 + 2), "level 2");
    EXPECT_EQ(getI16(header(1, 6), 334), 1);
}

TEST_F(DyeRecords, DeletingADyeNeedsTheCodeAndADirectClick) {
    putDye(1, 1, "Keep Me", {{dipCurve(12, 40), 1}});
    putDye(1, 2, "Delete Me", {{dipCurve(13, 40), 1}});
    open();
    // Armed without the code: nothing is deleted, the window is still cleared.
    click(&w->Label4[2]);
    click(&w->Label8[1]);
    EXPECT_EQ(chars(header(1, 2), 98, 9), "Delete Me");
    EXPECT_EQ(textOf(w->Text1[24]), "");
    EXPECT_EQ(backOf(w->Label4[2]), qbOf(7));
    // Armed, then a page change and "+" select rows themselves: they never delete.
    type(29, AccessCode);
    click(&w->Label4[2]);
    click(&w->Label7[0]);
    click(&w->Command1[10]);
    EXPECT_EQ(chars(header(1, 1), 98, 7), "Keep Me");
    EXPECT_EQ(chars(header(1, 2), 98, 9), "Delete Me");
    // A direct click deletes the dye: header cleared, its 24 levels empty.
    click(&w->Label9[1]);
    const std::vector<uint8_t> h = header(1, 2);
    EXPECT_EQ(chars(h, 98, 40), std::string(40, ' '));
    expectEmptyLevel(level(1, 2 * 24 + 1), "level 1");
    EXPECT_EQ(textOf(w->Label9[1]), "");
    EXPECT_EQ(chars(header(1, 1), 98, 7), "Keep Me");
}

TEST_F(DyeRecords, RefusalsLeaveEveryFileByteIdentical) {
    putDye(1, 1, "Dye One", {{dipCurve(12, 40), 1}});
    struct Case {
        const char* what;
        std::function<void(EditorTest&, zqma1&)> prepare;
        std::function<void(zqma1&)> refused;
        std::function<void(zqma1&)> check;
    };
    const std::vector<Case> cases = {
        {"save with no dye selected",
         [](EditorTest& t, zqma1& w) {
             click(&w.Command1[6]);
             t.type(0, "5");
             t.type(24, "Ghost");
         },
         [](zqma1& w) { click(&w.Command1[1]); },
         [](zqma1& w) { EXPECT_EQ(backOf(w.Command1[1]), qbOf(13)); }},
        {"save with the first box not above 0",
         [](EditorTest& t, zqma1&) { t.type(0, "0"); },
         [](zqma1& w) { click(&w.Command1[1]); },
         [](zqma1& w) {
             EXPECT_EQ(backOf(w.Label4[0]), qbOf(13));
             EXPECT_EQ(backOf(w.Label4[3]), qbOf(13));
         }},
        {"save with an empty name", [](EditorTest& t, zqma1&) { t.type(24, "   "); },
         [](zqma1& w) { click(&w.Command1[1]); }, [](zqma1&) {}},
        {"reversal with no dye selected",
         [](EditorTest& t, zqma1& w) {
             click(&w.Command1[6]);
             t.type(0, "1");
             t.type(24, "Ghost");
             click(&w.Label4[6]);
         },
         [](zqma1& w) { click(&w.Command1[3]); },
         [](zqma1& w) { EXPECT_EQ(backOf(w.Command1[3]), qbOf(13)); }},
        {"substrate save of a loaded substrate",
         [](EditorTest&, zqma1& w) {
             click(&w.Label16[0]);
             click(&w.Label4[20]);
         },
         [](zqma1& w) { click(&w.Command1[1]); },
         [](zqma1& w) { EXPECT_EQ(backOf(w.Command1[1]), qbOf(13)); }},
        {"+ on the last row of page 12",
         [](EditorTest&, zqma1& w) {
             click(&w.Label7[11]);
             click(&w.Label8[34]);
         },
         [](zqma1& w) { click(&w.Command1[10]); },
         [](zqma1& w) {
             EXPECT_EQ(w.ListPage, 11);
             EXPECT_EQ(w.ListRow, 34);
             EXPECT_EQ(w.SelectedDye, 420);
         }},
        {"unit letter without the code",
         [](EditorTest& t, zqma1&) { t.type(29, "wrong"); },
         [](zqma1& w) {
             click(&w.Label15[0]);
             click(&w.Label4[18]);
         },
         [](zqma1& w) { EXPECT_EQ(textOf(w.Label15[0]), "g/l"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.reset();
        open();
        enterCode();
        c.prepare(*this, *w);
        const auto before = snapshot();
        c.refused(*w);
        EXPECT_EQ(snapshot(), before);
        c.check(*w);
    }
}

TEST_F(DyeRecords, UnitLettersWithTheCode) {
    putDye(1, 1, "Dye One", {});
    putDye(1, 2, "Dye Two", {});
    open();
    type(29, AccessCode);
    click(&w->Label15[0]);
    EXPECT_EQ(chars(header(1, 1), 333, 1), "%");
    EXPECT_EQ(textOf(w->Label15[0]), "%");
    click(&w->Label4[19]);  // the whole page to g/l, named or not
    for (int r : {1, 2, 35}) EXPECT_EQ(chars(header(1, r), 333, 1), "g") << r;
    EXPECT_EQ(textOf(w->Label15[1]), "g/l");
}

TEST_F(DyeRecords, RepairBlanksNulsInTheNamesOfMaterialsOneToFive) {
    for (int16_t m : {int16_t(2), int16_t(6)}) putDye(m, 3, "AB?CD", {});
    for (int m : {2, 6}) {
        std::vector<uint8_t> file = testing::readBytes(headerFile(m));
        file[2 * 348 + 98 + 2] = 0;
        testing::writeBytes(headerFile(m), file);
    }
    open();
    click(&w->Label17[3]);
    click(&w->Command1[11]);
    EXPECT_EQ(chars(header(2, 3), 98, 6), "AB CD ");
    EXPECT_EQ(header(6, 3)[98 + 2], 0);  // material 6 is not repaired
    EXPECT_EQ(w->Own.material, 1);
    EXPECT_FALSE(w->Command1[11].isEnabled());
}

TEST_F(DyeRecords, DefaultMaterialIsStoredOnlyWhileArmed) {
    open();
    click(&w->Label17[4]);
    const fs::path settings61 = platform::hostPath("D:\\ZQ18VRL\\zqKS\\ZQQC61.DAT");
    const std::vector<uint8_t> unarmed = testing::readBytes(settings61);
    EXPECT_TRUE(unarmed.empty() || unarmed == std::vector<uint8_t>(20, ' '));
    click(&w->Label4[22]);
    click(&w->Label17[11]);
    std::vector<uint8_t> expected(20, ' ');
    expected[0] = '1';
    expected[1] = '2';
    EXPECT_EQ(testing::readBytes(settings61), expected);
    EXPECT_EQ(backOf(w->Label4[22]), qbOf(7));
}

}  // namespace
}  // namespace tinctor::dyedata::test
