// The dye-code sets ("Dye sets" in the main window) through the real program: a box refuses a
// name longer than the 18 bytes a set keeps and a code of no dye, keeping what it showed; a set
// saved shows each row's own material and none on empty rows; codes typed and not saved keep the
// window (END and another set refused, the title naming them) until a click on the set on show
// drops them; and a material clicked here reaches no other window's figures. Read off the
// screen and the code-set file's bytes.
#include "engine/dyes/dye_code_sets.h"
#include "engine/records/list_files.h"
#include "engine/state/working_state.h"
#include "search/code_sets.h"
#include "tests/app/dye_named_like.h"
#include "tests/app/readme_walk_fixture.h"
#include "ui/refusal.h"

namespace tinctor::app::readme {
namespace {

class CodeSetEntries : public ReadmeWalk {
protected:
    search::COD999* openSets() {
        return dynamic_cast<search::COD999*>(clickOpens(captioned(main, "Dye sets")));
    }
    std::vector<QWidget*> boxes(search::COD999* sets) { return boxesBelow(sets, captioned(sets, "Dyes")); }
    // A set's block header (the widest control reading its number).
    static QWidget* setHeader(QWidget* sets, int set) {
        const auto found = allCaptioned(sets, QString::number(set));
        if (found.empty()) return nullptr;
        return *std::max_element(found.begin(), found.end(), [](QWidget* a, QWidget* b) { return a->width() < b->width(); });
    }
    static std::vector<uint8_t> setFile() { return testing::readBytes(engine::dyeCodeSetPath()); }
    // Every text the main window shows.
    std::vector<std::string> mainScreen() const {
        std::vector<std::string> out;
        for (QWidget* w : main->findChildren<QWidget*>())
            if (w->isVisible()) out.push_back(ui::caption(w).toStdString());
        return out;
    }
};

// "Golden Yellow GR-19" (19 bytes) and "No Such Dye" are refused where they are typed: the box
// shows what it held, with the refusal; SAVE writes what was accepted, whole.
TEST_F(CodeSetEntries, ABoxRefusesANameLongerThanItsFieldAndACodeOfNoDye) {
    toEnglish();
    search::COD999* sets = openSets();
    ASSERT_TRUE(sets);
    auto b = boxes(sets);
    ASSERT_EQ(b.size(), 9u);
    type(b[0], "Golden Yellow GR");
    type(b[1], "Golden Yellow GR-19");
    EXPECT_EQ(textOf(*b[1]), "") << "the 19-byte name is refused, not cut";
    EXPECT_TRUE(ui::showsRefusalLook(*b[1]));
    type(b[2], "No Such Dye");
    EXPECT_EQ(textOf(*b[2]), "") << "a code of no dye of material 1 is refused";
    EXPECT_TRUE(ui::showsRefusalLook(*b[2]));
    type(b[2], "Blue BR");
    press(captioned(sets, "save"));
    const std::vector<uint8_t> bytes = setFile();
    ASSERT_GE(bytes.size(), 180u);
    auto field = [&](int k) { return std::string(bytes.begin() + 20 * k, bytes.begin() + 20 * k + 20); };
    EXPECT_EQ(field(0), "Golden Yellow GR  01");
    EXPECT_EQ(field(1).substr(0, 18), std::string(18, ' ')) << "nothing of the refused name";
    EXPECT_EQ(field(2), "Blue BR           01");

    // Each row of set 1 shows its own material; an empty row shows none.
    QWidget* golden = captioned(sets, "Golden Yellow GR");
    ASSERT_TRUE(golden);
    EXPECT_EQ(textOf(*rightOf(sets, golden)), "1");
    const int set1Row2 = 1;  // the second line of block 1
    EXPECT_EQ(textOf(sets->Label8[set1Row2]), "-") << "an empty row has no material";
    EXPECT_EQ(textOf(sets->Label8[8]), "-");
}

// A dye of material 1 named one byte longer than a set keeps (19 bytes): the name of a dye that
// exists is refused all the same, the box keeping what it held, and a SAVE leaves the stored
// set byte for byte as it was.
TEST_F(CodeSetEntries, ADyeNameOneByteOverTheSetsFieldIsRefusedAndTheStoredSetKept) {
    toEnglish();
    const std::string longName = "Golden Yellow GR-19";
    ASSERT_EQ(longName.size(), engine::CodeSetNameWidth + 1);
    ASSERT_GT(addDyeNamedLike(longName, "Golden Yellow GR"), 0);
    search::COD999* sets = openSets();
    ASSERT_TRUE(sets);
    auto b = boxes(sets);
    ASSERT_EQ(b.size(), 9u);
    type(b[0], "Golden Yellow GR");
    press(captioned(sets, "save"));  // set 1 stored; set 2 comes on show
    const std::vector<uint8_t> stored = setFile();
    press(setHeader(sets, 1));  // set 1 on show again, as stored
    ASSERT_EQ(textOf(*b[0]), "Golden Yellow GR");
    type(b[1], longName);
    EXPECT_EQ(textOf(*b[1]), "") << "the 19-byte name of a dye is refused, not cut";
    EXPECT_TRUE(ui::showsRefusalLook(*b[1]));
    press(captioned(sets, "save"));
    EXPECT_TRUE(setFile() == stored) << "the stored set is unchanged";
}

// Yellow 3R / Rubine 5B / Navy R typed into set 1: END and a click on set 2 are refused, the
// title bar names the set; a click on set 1 (the set on show) drops them, and END then closes.
TEST_F(CodeSetEntries, CodesTypedAndNotSavedKeepTheWindowUntilDroppedOrSaved) {
    toEnglish();
    search::COD999* sets = openSets();
    ASSERT_TRUE(sets);
    auto b = boxes(sets);
    ASSERT_EQ(b.size(), 9u);
    const std::vector<uint8_t> before = setFile();
    const char* codes[3] = {"Yellow 3R", "Rubine 5B", "Navy R"};
    for (int k = 0; k < 3; ++k) type(b[static_cast<std::size_t>(k)], codes[k]);
    QWidget* end = captioned(sets, "end");
    ASSERT_TRUE(end);
    press(end);
    ASSERT_TRUE(sets->isVisible()) << "END refused over the typed codes";
    EXPECT_TRUE(ui::showsRefusalLook(*end));
    EXPECT_NE(sets->windowTitle().indexOf(QStringLiteral("set 1")), -1) << sets->windowTitle().toStdString();
    QWidget* set2 = setHeader(sets, 2);
    ASSERT_TRUE(set2);
    press(set2);
    EXPECT_EQ(textOf(*b[0]), "Yellow 3R") << "a click on set 2 is refused: the codes stay";
    EXPECT_TRUE(setFile() == before) << "nothing written";

    QWidget* set1 = setHeader(sets, 1);
    ASSERT_TRUE(set1);
    press(set1);  // the set on show, loaded again: the drop
    EXPECT_EQ(textOf(*b[0]), "");
    press(end);
    EXPECT_FALSE(sets->isVisible());
    EXPECT_TRUE(setFile() == before);
}

// Material 2 clicked in the code sets, a code typed there, END: the main window's recipe rows,
// their material and the program's material are as they were, and VRL gives the same figures.
TEST_F(CodeSetEntries, AMaterialClickedOrABoxLeftHereReachesNoOtherWindow) {
    firstMatch();
    const std::vector<std::string> screen = mainScreen();
    const auto& s = engine::shared();
    const int16_t material = s.CurrentMaterial;
    const auto rowMaterials = s.DyeMaterials;
    search::COD999* sets = openSets();
    ASSERT_TRUE(sets);
    press(&sets->Label7[1]);  // material 2
    auto b = boxes(sets);
    ASSERT_EQ(b.size(), 9u);
    type(b[0], "");  // a box entered and left
    press(&sets->Label7[0]);
    press(&sets->Label7[1]);
    press(captioned(sets, "end"));
    ASSERT_FALSE(sets->isVisible());
    settleMain();
    EXPECT_EQ(engine::shared().CurrentMaterial, material);
    EXPECT_TRUE(engine::shared().DyeMaterials == rowMaterials) << "no row's material set";
    QWidget* vrl = button(main, "VRL");
    ASSERT_TRUE(vrl);
    press(vrl);
    EXPECT_EQ(mainScreen(), screen) << "VRL with nothing changed shows the same figures";
}

}  // namespace
}  // namespace tinctor::app::readme
