// The editor as a window among the others: the windows it opens by name, its hand-offs, the
// header file deletion, and its remembered position.
#include "tests/dyedata/editor_fixture.h"

#include <fstream>

#include "tests/support/no_write_override.h"
#include "ui/recipe_grid_writer.h"
#include "ui/pump_action.h"

namespace tinctor::dyedata::test {
namespace {

using testing::click;

class EditorWindow : public EditorTest {};

// A window registered under another's name, as a stand-in until that window exists.
struct StandIn : ui::Form {
    StandIn() : ui::Form("standin", {}) {}
};

TEST_F(EditorWindow, WindowsNotBuiltYetShowTheRefusalColourUntilRegistered) {
    open();
    struct Case {
        int button;
        const char* name;
    };
    for (const Case& c : {Case{4, "YRB31"}, Case{13, "TO25B"}, Case{14, "print48"}}) {
        SCOPED_TRACE(c.name);
        click(&w->Command1[c.button]);
        EXPECT_EQ(backOf(w->Command1[c.button]), qbOf(13));
        StandIn other;
        ui::registerForm(c.name, [&other]() -> ui::Form* { return &other; });
        ui::setBackColour(&w->Command1[c.button], ui::qb(7));
        click(&w->Command1[c.button]);
        EXPECT_TRUE(other.isVisible());
        EXPECT_EQ(backOf(w->Command1[c.button]), qbOf(7));
        ui::windows().registry.erase(c.name);
    }
    // KS asks the next K/S conversion to reload the factor set.
    EXPECT_EQ(engine::shared().KsWeights[0], 0.0f);
}

TEST_F(EditorWindow, CategoryLabelOpensThePhrasePickerOnListFourteen) {
    tools::installCaptions(repoData());
    colour::captions().reset();
    ui::chooseLanguage(2);
    open();
    StandIn picker;
    ui::registerForm("GET420", [&picker]() -> ui::Form* { return &picker; });
    click(&w->Label4[5]);
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(engine::shared().PhraseListNumber, 14);
    EXPECT_EQ(engine::shared().PhrasePickerText, "類別");
}

TEST_F(EditorWindow, DeletingTheHeaderFileNeedsTheCodeAndKeepsTheLevelFile) {
    putDye(1, 1, "Gone Soon", {{dipCurve(10, 40), 1}});
    open();
    click(&w->Label4[4]);
    EXPECT_FALSE(w->Command1[7].isEnabled());
    click(&w->Label4[13]);  // puts the code into its box and applies it
    EXPECT_EQ(textOf(w->Text1[29]), AccessCode);
    EXPECT_TRUE(w->Command1[1].isEnabled());
    click(&w->Label4[4]);
    ASSERT_TRUE(w->Command1[7].isEnabled());
    click(&w->Command1[7]);
    EXPECT_FALSE(fs::exists(headerFile(1)));
    expectLevel(level(1, 24 + 1), dipCurve(10, 40), 1, "the dye's level stays");
    EXPECT_EQ(w->SelectedDye, 0);
    EXPECT_EQ(textOf(w->Text1[24]), "");
}

// Choosing a material lists it from its files and makes none: a material without files stays
// without them, the working copy of the one left is cleared and the chosen one's filled. A
// click that leaves every record as it was (the dye on show chosen again) writes nothing.
TEST_F(EditorWindow, ChoosingAMaterialMakesNoFileAndAClickThatChangesNothingWritesNothing) {
    putDye(1, 1, "Stays", {{dipCurve(10, 40), 1}});
    open();
    expectLevel(level(1, 1), dipCurve(10, 40), 1, "the working copy of dye 1");
    click(&w->Label17[7]);  // material 8: no files
    EXPECT_FALSE(fs::exists(headerFile(8)));
    EXPECT_FALSE(fs::exists(levelFile(8)));
    expectEmptyLevel(level(1, 1), "the working copy of material 1 cleared");
    EXPECT_EQ(textOf(w->Label8[0]), "1");  // the page is listed all the same
    click(&w->Label17[0]);
    expectLevel(level(1, 1), dipCurve(10, 40), 1, "filled again");
    const auto written = fs::last_write_time(levelFile(1));
    const auto files = snapshot();
    click(&w->Label8[0]);  // dye 1 again
    EXPECT_EQ(snapshot(), files);
    EXPECT_EQ(fs::last_write_time(levelFile(1)), written) << "nothing written";
}

// "del" on a header file its folder may not remove (the folder read-only, with the power to
// write past permissions taken away, so that it holds for root too): the refusal colour, and
// the file stays byte for byte.
TEST_F(EditorWindow, ADeleteTheFolderRefusesShowsTheRefusalAndKeepsTheHeaderFile) {
    putDye(1, 1, "Stays", {{dipCurve(10, 40), 1}});
    open();
    click(&w->Label4[13]);
    click(&w->Label4[4]);
    ASSERT_TRUE(w->Command1[7].isEnabled());
    const std::vector<uint8_t> before = testing::readBytes(headerFile(1));
    ASSERT_EQ(before.size(), 420u * 348);
    const fs::path folder = headerFile(1).parent_path();
    const fs::perms kept = fs::status(folder).permissions();
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    {
        testing::WithoutWriteOverride noOverride;
        const fs::path probe = folder / "probe.tmp";
        const bool removable = static_cast<bool>(std::ofstream(probe));
        fs::remove(probe);
        if (!removable) click(&w->Command1[7]);
        fs::permissions(folder, kept);
        if (removable) GTEST_SKIP() << "a read-only folder is writable here";
    }
    EXPECT_EQ(backOf(w->Command1[7]), qbOf(ui::RefusalColour));
    EXPECT_EQ(testing::readBytes(headerFile(1)), before);
    EXPECT_FALSE(w->Command1[7].isEnabled()) << "one use";
    // With the folder writable again the armed "del" removes it and says so.
    click(&w->Label4[4]);
    click(&w->Command1[7]);
    EXPECT_FALSE(fs::exists(headerFile(1)));
    EXPECT_EQ(backOf(w->Command1[7]), qbOf(7));
}

TEST_F(EditorWindow, DelIsDisarmedAfterOneUseAndOnAMaterialChange) {
    putDye(1, 1, "First", {{dipCurve(10, 40), 1}});
    putDye(2, 1, "Second", {{dipCurve(12, 40), 1}});
    putDye(3, 1, "Third", {{dipCurve(14, 40), 1}});
    open();
    click(&w->Label4[13]);
    click(&w->Label4[4]);
    ASSERT_TRUE(w->Command1[7].isEnabled());
    click(&w->Command1[7]);
    EXPECT_FALSE(fs::exists(headerFile(1)));
    // One use: the next material's file stays however often "del" is clicked.
    EXPECT_FALSE(w->Command1[7].isEnabled());
    click(&w->Label17[1]);
    click(&w->Command1[7]);
    EXPECT_TRUE(fs::exists(headerFile(2)));
    EXPECT_EQ(header(2, 1).size(), 348u);

    // Armed on material 2, then material 3 chosen: disarmed, material 3 keeps its file.
    click(&w->Label4[4]);
    ASSERT_TRUE(w->Command1[7].isEnabled());
    click(&w->Label17[2]);
    EXPECT_FALSE(w->Command1[7].isEnabled());
    w->Command1_Click(7);  // even a click that reached the handler deletes nothing
    EXPECT_TRUE(fs::exists(headerFile(3)));
    EXPECT_TRUE(fs::exists(headerFile(2)));
    EXPECT_EQ(backOf(w->Command1[7]), qbOf(13));
    // The code armed again: material 3's file goes.
    click(&w->Label4[4]);
    click(&w->Command1[7]);
    EXPECT_FALSE(fs::exists(headerFile(3)));
    EXPECT_TRUE(fs::exists(headerFile(2)));
}

// "DEL" deletes the header file of the material the editor shows, its own: a material another
// window puts in force meanwhile is not deleted.
TEST_F(EditorWindow, AMaterialChangedBehindTheWindowIsNotDeleted) {
    putDye(1, 1, "First", {{dipCurve(10, 40), 1}});
    putDye(4, 1, "Fourth", {{dipCurve(12, 40), 1}});
    open();
    click(&w->Label4[13]);
    click(&w->Label4[4]);
    engine::shared().CurrentMaterial = 4;  // another window's material click
    click(&w->Command1[7]);
    EXPECT_TRUE(fs::exists(headerFile(4))) << "not the editor's material";
    EXPECT_FALSE(fs::exists(headerFile(1))) << "the material on show";
    EXPECT_FALSE(w->Command1[7].isEnabled());
    EXPECT_EQ(engine::shared().CurrentMaterial, 4);
}

// The level summary lets events through; a close arriving then is acted on when it ends.
TEST_F(EditorWindow, ACloseDuringTheLevelSummaryClosesWhenItEnds) {
    struct Case {
        const char* what;
        std::function<void(zqma1&)> close;
        int16_t searchReturnFlag;
    };
    const std::vector<Case> cases = {
        {"the window frame", [](zqma1& w) { w.close(); }, 0},
        {"end", [](zqma1& w) { click(&w.Command1[0]); }, -1},
        {"確認", [](zqma1& w) { click(&w.Command1[5]); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Named dyes in three materials; the last one's header does not count its levels yet.
        putDye(1, 1, "One", {{dipCurve(10, 40), 1}});
        putDye(2, 1, "Two", {{dipCurve(12, 40), 1}});
        putDye(5, 3, "Five", {{dipCurve(14, 30), 1}, {dipCurve(15, 50), 3}});
        {
            int32_t r = 3;
            int16_t m = 5;
            engine::DyeHeaderFile(engine::ReadRecord, r, "", m);
            engine::dyeDatabase().DyeHeaderBuffer.validLevels = 0;
            engine::DyeHeaderFile(engine::WriteRecord, r, "", m);
        }
        engine::shared().SearchReturnFlag = 0;
        w.reset();
        open();
        ASSERT_TRUE(w->isVisible());
        zqma1* window = w.get();
        int tried = 0;
        ui::atNextPump([&] {  // at the summary's first pass
            ++tried;
            c.close(*window);
        });
        click(&w->Command1[8]);  // "~"
        EXPECT_EQ(tried, 1) << "the close arrived during the summary";
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(w->isLoaded());
        EXPECT_EQ(engine::shared().SearchReturnFlag, c.searchReturnFlag);
        EXPECT_EQ(backOf(w->Command1[0]), qbOf(7)) << "no refusal";
        // The summary ran to its end: material 5's dye counts its two levels.
        EXPECT_EQ(getI16(header(5, 3), 334), 2);
        EXPECT_EQ(textOf(w->Label4[25]), "5");
        w.reset();
        for (int m : {1, 2, 5}) fs::remove(headerFile(m));
    }
}

// End and 確認 are refused while measured levels are not saved; once the levels are dropped
// (clear) the refusal has no cause left and both show their own colour again.
TEST_F(EditorWindow, TheRefusalOfEndAndConfirmGoesWithTheUnsavedLevels) {
    putDye(1, 1, "Blue", {{dipCurve(12, 30), 1}});
    open();
    const int own[2] = {backOf(w->Command1[0]), backOf(w->Command1[5])};
    click(&w->Label8[0]);
    type(0, "1.5");  // the level's concentration typed over: not on file
    click(&w->Command1[0]);
    click(&w->Command1[5]);
    ASSERT_TRUE(w->isVisible());
    ASSERT_EQ(backOf(w->Command1[0]), qbOf(ui::RefusalColour));
    ASSERT_EQ(backOf(w->Command1[5]), qbOf(ui::RefusalColour));
    click(&w->Command1[6]);  // clear: the measured levels are dropped
    EXPECT_EQ(backOf(w->Command1[0]), own[0]);
    EXPECT_EQ(backOf(w->Command1[5]), own[1]);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(EditorWindow, RememberedPositionIsPulledOntoTheScreenAndStoredAtClosing) {
    const fs::path settings55 = platform::hostPath("D:\\ZQ18VRL\\zqKS\\ZQQC55.DAT");
    testing::writeBytes(settings55, std::vector<uint8_t>({'9', '9', '9', '9', '9', '0', '0', '1', '2', '0', ' ', ' ', ' ',
                                                          ' ', ' ', ' ', ' ', ' ', ' ', ' '}));
    engine::shared().SearchReturnFlag = 9;
    open();
    EXPECT_LE(w->Left(), w->screenWidth() - 1000);
    EXPECT_EQ(backOf(*w), qbOf(1));
    w->moveTo(1500, 900);
    click(&w->Command1[5]);
    const std::vector<uint8_t> stored = testing::readBytes(settings55);
    ASSERT_EQ(stored.size(), 20u);
    EXPECT_EQ(chars(stored, 0, 10), "0150000900");
    EXPECT_EQ(engine::shared().SearchReturnFlag, 0);
}

TEST_F(EditorWindow, ClosingRestoresTheMainWindowUnlessASearchOpenedIt) {
    struct Main : ui::RecipeGridWriter {
        int restored = 0;
        void setDyeCode(int, const std::string&) override {}
        void setConcentration(int, const std::string&) override {}
        void setAddition(int, const std::string&) override {}
        void setCorrectedRecipe(int, const std::string&) override {}
        void setReflectanceRows(const colour::Curve&, const colour::Curve&) override {}
        void markRecipeSentBack() override {}
        void restoreMainWindow() override { ++restored; }
    } main;
    ui::setRecipeGrid(&main);
    open();
    click(&w->Command1[0]);
    EXPECT_EQ(main.restored, 1);
    EXPECT_EQ(engine::shared().SearchReturnFlag, -1);
    engine::shared().SearchReturnFlag = 9;
    open();
    w->close();  // the frame's close acts as "確認"
    EXPECT_EQ(main.restored, 1);
    EXPECT_EQ(engine::shared().SearchReturnFlag, 0);
    ui::setRecipeGrid(nullptr);
}

}  // namespace
}  // namespace tinctor::dyedata::test
