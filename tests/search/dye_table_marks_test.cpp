// TO25B acts on the dyes the user marked and says so: a range marked before COPY is armed is
// what the copy or move takes (byte for byte); picks leave their slots with their deleted dyes
// and follow dyes that move up; every refused click shows the refusal colour on the control
// clicked and changes no file; and what the window shows follows the slots, the material and
// the range.
#include <functional>

#include "tests/search/dye_table_fixture.h"

namespace tinctor::search::test {
namespace {

using testing::click;

class MarksTest : public DyeFilesTest {
protected:
    bool sameBytes(const std::vector<uint8_t>& a, std::size_t at, const std::vector<uint8_t>& b, std::size_t from,
                   std::size_t n) const {
        return a.size() >= at + n && b.size() >= from + n && std::equal(a.begin() + at, a.begin() + at + n, b.begin() + from);
    }
};

TEST_F(MarksTest, ARangeMarkedBeforeCopyIsArmedIsWhatTheCopyAndTheMoveTake) {
    struct Case {
        const char* what;
        bool move;
        int16_t source, target;
    };
    for (const Case& c : {Case{"copy", false, 1, 3}, Case{"move", true, 5, 7}}) {
        SCOPED_TRACE(c.what);
        putDyes(c.source, 6);
        putDye(c.target, 1, "Already there", 7);
        reopen();
        click(&w->Label5[c.source - 1]);
        const std::vector<uint8_t> headers = bytes(headerFile(c.source)), levels = bytes(levelFile(c.source));
        pick(6);
        click(&w->Label6[18]);
        clickRow(2);
        clickRow(4);  // the end of the range, and a pick of dye 4
        click(&w->Label6[13]);
        EXPECT_EQ(textOf(w->Label6[19]), "2") << "arming COPY keeps the range";
        EXPECT_EQ(textOf(w->Label6[21]), "4");
        click(&w->Label5[c.target - 1]);
        if (c.move) {
            click(&w->Label6[0]);
            click(&w->Label6[17]);
        }
        click(&w->Command1[4]);

        // Dyes 2, 3, 4 into entries 2, 3, 4 of the target (entry 1 was taken), levels along.
        const std::vector<uint8_t> target = bytes(headerFile(c.target)), targetLevels = bytes(levelFile(c.target));
        for (std::size_t d = 2; d <= 4; ++d) {
            EXPECT_TRUE(sameBytes(target, (d - 1) * H, headers, (d - 1) * H, H)) << d;
            EXPECT_TRUE(sameBytes(targetLevels, d * 24 * L, levels, d * 24 * L, 24 * L)) << d;
        }
        EXPECT_EQ(nameAt(target, 1), "Already there");
        EXPECT_EQ(nameAt(target, 5), "");
        const std::vector<uint8_t> source = bytes(headerFile(c.source));
        if (!c.move) {
            EXPECT_TRUE(source == headers) << "a copy leaves the source as it was";
            EXPECT_TRUE(bytes(levelFile(c.source)) == levels);
            continue;
        }
        // The source keeps dyes 1, 5, 6, moved up; the pick of dye 6 follows it to entry 3, the
        // pick of the moved dye 4 leaves its slot.
        EXPECT_EQ(nameAt(source, 1), "Dye 1");
        EXPECT_EQ(nameAt(source, 2), "Dye 5");
        EXPECT_EQ(nameAt(source, 3), "Dye 6");
        EXPECT_EQ(nameAt(source, 4), "");
        EXPECT_EQ(w->ShownMaterial, c.source);
        EXPECT_EQ(slotRecords()[0], 3);
        EXPECT_EQ(slotRecords()[1], 0);
        EXPECT_EQ(textOf(w->Label2[0]), "Dye 6");
        EXPECT_EQ(textOf(w->Label2[1]), "");
        EXPECT_EQ(w->pickCount(), 1);
    }
}

TEST_F(MarksTest, APickOfADeletedDyeLeavesItsSlotAndPicksOfDyesMovedUpFollowThem) {
    putDyes(1, 8);
    reopen();
    auto& s = engine::shared();
    for (int r : {2, 5, 7}) pick(r);
    // One dye deleted (no compaction): its pick goes, the others stay where they are.
    click(&w->Label6[0]);
    click(&w->Label6[17]);
    clickRow(2);
    EXPECT_EQ(nameAt(bytes(headerFile(1)), 2), "");
    EXPECT_EQ((std::vector<int>{slotRecords()[0], slotRecords()[1], slotRecords()[2]}), (std::vector<int>{0, 5, 7}));
    EXPECT_EQ(textOf(w->Label2[0]), "");
    EXPECT_EQ(textOf(w->Label12[0]), "");
    EXPECT_EQ(w->pickCount(), 2);
    EXPECT_EQ(textOf(w->Label6[8]), "1") << "two picks give one pair";
    // A range deleted and the material compacted: dyes 3 and 4 go (marking the range picks
    // nothing), dyes 5 and 7 move up to entries 2 and 4 with their picks.
    click(&w->Label6[18]);
    clickRow(3);
    clickRow(4);
    ASSERT_EQ(slotRecords()[0], 0);
    click(&w->Label6[0]);
    click(&w->Label6[17]);
    click(&w->Command1[5]);
    const std::vector<uint8_t> headers = bytes(headerFile(1));
    EXPECT_EQ(nameAt(headers, 2), "Dye 5");
    EXPECT_EQ(nameAt(headers, 4), "Dye 7");
    EXPECT_EQ((std::vector<int>{slotRecords()[0], slotRecords()[1], slotRecords()[2]}), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(textOf(w->Label2[1]), "Dye 5");
    EXPECT_EQ(textOf(w->Label2[2]), "Dye 7");
    // Confirm hands over the two dyes and no slot without one.
    click(&w->Command1[1]);
    EXPECT_EQ(s.SelectionDyeRecords[0], 2);
    EXPECT_EQ(s.SelectionDyeRecords[1], 0);
    EXPECT_EQ(s.DyeSetNames[2], "Dye 5");
    EXPECT_EQ(s.DyeSetNames[3], "Dye 7");
    EXPECT_EQ(s.DyeMaterials[2], 1);
}

TEST_F(MarksTest, EveryRefusedClickShowsTheRefusalColourOnItsControlAndChangesNoFile) {
    putDyes(1, 26);
    putDyes(2, 2);
    struct Case {
        const char* what;
        std::function<void(TO25B&)> before;
        std::function<QWidget&(TO25B&)> refused;  // clicked last, refused
        std::function<void(TO25B&)> after;
    };
    const Case cases[] = {
        {"COPY armed with neither pick nor range", [](TO25B&) {}, [](TO25B& t) -> QWidget& { return t.Label6[13]; },
         [](TO25B& t) {
             EXPECT_EQ(t.MaterialCopyArmed, 0);
             EXPECT_EQ(backOf(t.Label5[3]), qbOf(7)) << "the materials are not offered as targets";
         }},
        {"the material shown chosen as the copy target",
         [this](TO25B& t) {
             pick(1);
             click(&t.Label6[13]);
         },
         [](TO25B& t) -> QWidget& { return t.Label5[0]; },
         [](TO25B& t) {
             EXPECT_EQ(t.MaterialCopyArmed, 1) << "COPY stays armed for another target";
             EXPECT_EQ(textOf(t.Label6[15]), "-");
             EXPECT_FALSE(t.Command1[4].isEnabled());
         }},
        {"\"插入\" armed without \"save\"", [](TO25B&) {}, [](TO25B& t) -> QWidget& { return t.Label6[9]; },
         [](TO25B& t) { EXPECT_EQ(t.InsertArmed, 0); }},
        {"\"調整\" with \"DEL\" armed but not \"清除\"", [](TO25B& t) { click(&t.Label6[17]); },
         [](TO25B& t) -> QWidget& { return t.Command1[5]; },
         [](TO25B& t) {
             EXPECT_EQ(t.DyeDeleteArmed, 1) << "the toggle stays for the missing one";
             EXPECT_EQ(textOf(t.Label4[0]), "Dye 1") << "the list stays";
         }},
        {"\"調整\" with both delete toggles but no range",
         [](TO25B& t) {
             click(&t.Label6[0]);
             click(&t.Label6[17]);
         },
         [](TO25B& t) -> QWidget& { return t.Command1[5]; }, [](TO25B& t) { EXPECT_EQ(t.RemoveArmed, 1); }},
        {"the COPY button with neither pick nor range",
         [](TO25B& t) {
             click(&t.Label6[18]);
             click(&t.Label6[13]);
             click(&t.Label5[1]);
         },
         [](TO25B& t) -> QWidget& { return t.Command1[4]; }, [](TO25B&) {}},
        {"a slot clicked without \"清除\"", [this](TO25B&) { pick(1); },
         [](TO25B& t) -> QWidget& { return t.Label2[0]; },
         [](TO25B& t) {
             EXPECT_EQ(t.SlotRecords[1], 1);
             EXPECT_EQ(backOf(t.Label1[0]), qbOf(ui::RefusalColour)) << "the slot's number shows it";
         }},
        {"a 25th pick",
         [this](TO25B&) {
             for (int r = 1; r <= 24; ++r) pick(r);
         },
         [](TO25B& t) -> QWidget& { return t.Label4[24]; },
         [](TO25B& t) {
             EXPECT_EQ(t.pickCount(), 24);
             EXPECT_EQ(backOf(t.Label3[24]), qbOf(ui::RefusalColour)) << "the row's number shows it";
         }},
        {"a row without a dye picked", [](TO25B&) {}, [](TO25B& t) -> QWidget& { return t.Label4[29]; },
         [](TO25B& t) { EXPECT_EQ(backOf(t.Label3[29]), qbOf(ui::RefusalColour)); }},
        {"a row without a dye clicked with both delete toggles armed",
         [](TO25B& t) {
             click(&t.Label6[0]);
             click(&t.Label6[17]);
         },
         [](TO25B& t) -> QWidget& { return t.Label4[29]; },
         [](TO25B& t) {
             EXPECT_EQ(backOf(t.Label3[29]), qbOf(ui::RefusalColour));
             EXPECT_EQ(t.RemoveArmed, 1) << "armed for another row";
             EXPECT_EQ(t.DyeDeleteArmed, 1);
         }},
        {"the matching run's names with no run", [](TO25B&) {}, [](TO25B& t) -> QWidget& { return t.Label6[27]; },
         [](TO25B& t) { EXPECT_EQ(t.pickCount(), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reopen();
        c.before(*w);
        QWidget& control = c.refused(*w);
        const auto files = allFiles();
        click(&control);
        // A slot or a row shows the refusal on its number (checked by its case).
        const bool shownOnNumber = &control == &w->Label2[0] || &control == &w->Label4[24] || &control == &w->Label4[29];
        if (!shownOnNumber) {
            EXPECT_EQ(backOf(control), qbOf(ui::RefusalColour));
        }
        EXPECT_TRUE(allFiles() == files);
        c.after(*w);
    }
}

TEST_F(MarksTest, TheDisplaysFollowTheSlotsTheMaterialShownAndTheRange) {
    putDyes(1, 6);
    for (int d = 1; d <= 3; ++d) putDye(4, d, "Four " + std::to_string(d));
    {
        SCOPED_TRACE("the combination count with the slots emptied");
        reopen();
        for (int r : {1, 2, 3}) pick(r);
        EXPECT_EQ(textOf(w->Label6[8]), "4");  // C(3,2) + C(3,3)
        click(&w->Command1[2]);
        EXPECT_EQ(textOf(w->Label6[8]), "0");
        pick(1);
        pick(2);
        EXPECT_EQ(textOf(w->Label6[8]), "1");
        for (int k : {0, 1}) {
            click(&w->Label6[0]);
            click(&w->Label2[k]);
        }
        EXPECT_EQ(textOf(w->Label6[8]), "0") << "the last slot removed";
    }
    {
        SCOPED_TRACE("the slots while another material is shown");
        reopen();
        pick(3);
        pick(5);
        click(&w->Label5[3]);  // material 4 shown: the slots keep the dyes of material 1
        EXPECT_EQ(textOf(w->Label2[0]), "Dye 3");
        EXPECT_EQ(textOf(w->Label12[0]), "1");
        EXPECT_EQ(textOf(w->Label2[1]), "Dye 5");
        EXPECT_EQ(textOf(w->Label12[1]), "1");
        EXPECT_EQ(w->pickCount(), 2);
        EXPECT_EQ(slotRecords()[1], 5);
    }
    {
        SCOPED_TRACE("the copy target and the insertion position after another material");
        reopen();
        pick(1);
        click(&w->Label6[13]);
        click(&w->Label5[3]);
        ASSERT_EQ(textOf(w->Label6[15]), "4");
        click(&w->Label6[6]);
        click(&w->Label6[9]);
        clickRow(2);
        ASSERT_EQ(textOf(w->Label6[10]), "2");
        click(&w->Label5[1]);  // material 2 shown
        EXPECT_EQ(textOf(w->Label6[15]), "");
        EXPECT_FALSE(w->Command1[4].isEnabled());
        EXPECT_EQ(textOf(w->Label6[10]), "");
        EXPECT_FALSE(w->Command1[3].isEnabled());
    }
    {
        SCOPED_TRACE("the rows of a range");
        reopen();
        click(&w->Label6[18]);
        clickRow(2);
        clickRow(4);
        for (int row = 1; row <= 5; ++row) EXPECT_EQ(backOf(w->Label3[row - 1]), qbOf(row >= 2 && row <= 4 ? 14 : 7)) << row;
        clickRow(6);  // a pick beyond the range: the range stays marked
        for (int row = 2; row <= 4; ++row) EXPECT_EQ(backOf(w->Label3[row - 1]), qbOf(14)) << row;
        click(&w->Label6[18]);  // range mode off: the range goes, and its marks
        EXPECT_EQ(textOf(w->Label6[19]), "");
        for (int row = 2; row <= 4; ++row) EXPECT_EQ(backOf(w->Label3[row - 1]), qbOf(7)) << row;
    }
}

}  // namespace
}  // namespace tinctor::search::test
