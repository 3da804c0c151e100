// The command buttons: tool windows shown by name with what they are handed, the refusal of
// a window that could not be opened, the list request of the recipe sheets, the
// right-hand SAVE, and every button clicked once on a fresh root.
#include <filesystem>

#include "engine/jobs/job_archive.h"
#include "engine/records/list_files.h"
#include "tests/mainwindow/navigation_fixture.h"
#include "ui/recipe_grid_writer.h"
#include "ui/refusal_reason.h"

namespace tinctor::mainwindow::navtest {
namespace {

using engine::shared;
using testing::click;
using testing::readBytes;

class ToolNavigationTest : public NavigationTest {
protected:
    std::string request() const { return shared().ListRequest.chars(1, 100); }
    void standardPresent() {
        for (int p = 1; p <= 31; ++p) shared().StandardReflectance[p] = 40;
    }
    // Every refusal logged is one the window gave its reason (on a root without caption tables
    // the log names it by number), other than a failed handler's, or says that a window could
    // not be opened and names one that no registration provides.
    static void expectOnlyUnregisteredWindowsRefused() {
        const std::string head = "MPPPM: the window ", tail = " could not be opened";
        const std::string given = "MPPPM: reason ", failed = given + std::to_string(ui::HandlerFailedText);
        for (const std::string& refusal : ui::windows().refusals) {
            SCOPED_TRACE(refusal);
            if (refusal.rfind(given, 0) == 0) {
                EXPECT_NE(refusal.substr(0, failed.size()), failed);
                continue;
            }
            ASSERT_GT(refusal.size(), head.size() + tail.size());
            EXPECT_EQ(refusal.substr(0, head.size()), head);
            EXPECT_EQ(refusal.substr(refusal.size() - tail.size()), tail);
            const std::string name = refusal.substr(head.size(), refusal.size() - head.size() - tail.size());
            const auto& registry = ui::windows().registry;
            const auto it = registry.find(name);
            EXPECT_TRUE(it == registry.end() || !it->second) << name << " is registered";
        }
    }
};

TEST_F(ToolNavigationTest, ListRequestWithoutBookmarksOrSelectedJobIsBlanksAndBB) {
    tool("LIST9");
    shared().ListRequest.setChars(1, 10, "leftover..");
    click(&w->Command1[29]);
    EXPECT_EQ(request(), std::string(98, ' ') + "BB");
    EXPECT_EQ(shared().ListProfileIndex, 1);
}

TEST_F(ToolNavigationTest, ListRequestCarriesTheSelectedJobWhenThereIsNoBookmark) {
    tool("LIST9");
    shared().ArchiveBook.setText("C");
    w->ArchiveMonthId = "2501";
    w->SelectedJobRecord = 7;
    w->CurrentRound = 2;
    click(&w->Command1[29]);
    std::string expected(100, ' ');
    expected.replace(0, 4, "2501");
    expected[32] = 'C';
    expected.replace(40, 7, "0000702");
    expected.replace(98, 2, "BB");
    EXPECT_EQ(request(), expected);
    // A row of the colour-library hit list is a hit number, never sent as a job record.
    w->LibraryListMode = 1;
    click(&w->Command1[29]);
    EXPECT_EQ(request(), std::string(98, ' ') + "BB");
}

TEST_F(ToolNavigationTest, ListRequestFromOneBookmarkInTheThirdSlot) {
    ToolStandIn& sheets = tool("LIST9");
    w->SelectedJobRecord = 99;  // a bookmark wins over the selected job
    w->keepBookmark(2, {"B", "2405", 123, 4});
    EXPECT_EQ(textOf(w->Label29[2]), "123");
    EXPECT_EQ(textOf(w->Label30[2]), "4");
    click(&w->Command1[29]);
    // Month ids at 4k - 3, book letters at 32 + k, references at 7k + 34, "BB" at 99.
    std::string expected(100, ' ');
    expected.replace(8, 4, "2405");
    expected[34] = 'B';
    for (int k = 1; k <= 8; ++k) expected.replace(7 * k + 33, 7, k == 3 ? "0012304" : "0000000");
    expected.replace(98, 2, "BB");
    EXPECT_EQ(request(), expected);
    EXPECT_EQ(sheets.shown, 1);
    EXPECT_FALSE(w->isMinimized());  // the main window stays beside the sheets

    // Cls empties the request and the bookmarks.
    click(&w->Command1[30]);
    EXPECT_TRUE(shared().ListRequest.isBlank());
    EXPECT_EQ(textOf(w->Label29[2]), "");
    EXPECT_EQ(textOf(w->Label30[2]), "");
    EXPECT_EQ(w->Bookmarks[2].record, 0);
}

TEST_F(ToolNavigationTest, ABookmarkBeyondFiveDigitsIsRefusedNotShifted) {
    tool("LIST9");
    w->keepBookmark(0, {"A", "2501", 123456, 1});
    click(&w->Command1[29]);
    EXPECT_EQ(backOf(w->Command1[29]), qbOf(13));
    EXPECT_TRUE(shared().ListRequest.isBlank());
}

TEST_F(ToolNavigationTest, AWindowNotInTheProgramIsRefusedAndNothingChanges) {
    standardPresent();
    shared().ListRequest.setChars(1, 4, "keep");
    w->CandidateListInUse = 1;
    w->Text1[7].setText("Red 5");
    const std::pair<int, const char*> buttons[] = {{1, "TO25"},    {2, "CCSAAA"},   {3, "KSSKSS"}, {15, "MIVRL"},
                                                   {21, "VRL333"}, {24, "SWAP9"}, {29, "LIST9"}};
    for (const auto& [i, window] : buttons) {
        SCOPED_TRACE(i);
        const std::size_t before = ui::windows().refusals.size();
        click(&w->Command1[i]);
        EXPECT_EQ(backOf(w->Command1[i]), qbOf(13));
        // The log names the window that could not be opened.
        ASSERT_EQ(ui::windows().refusals.size(), before + 1);
        EXPECT_EQ(ui::windows().refusals.back(), std::string("MPPPM: the window ") + window + " could not be opened");
    }
    EXPECT_FALSE(w->isMinimized());
    EXPECT_EQ(shared().SearchOpenedByMain, 0);
    EXPECT_EQ(w->CandidateListInUse, 1);
    EXPECT_EQ(shared().RecipeDyeNames[1], "");
    EXPECT_EQ(shared().TransferDyeCodes[1], "");
    EXPECT_EQ(shared().MatchDyeCodes[1], "");
    EXPECT_EQ(shared().ListRequest.chars(1, 4), "keep");
    EXPECT_EQ(shared().StandardReflectance[3], 40);  // the library did not take the row
}

TEST_F(ToolNavigationTest, AutomaticSearchIsHandedTheStandardAndTheMainWindowMinimises) {
    ToolStandIn& search = tool("TO25");
    click(&w->Command1[1]);  // no standard: the row turns yellow
    EXPECT_EQ(search.shown, 0);
    EXPECT_EQ(backOf(w->Label17[0]), qbOf(14));
    standardPresent();
    click(&w->Command1[1]);
    EXPECT_EQ(search.shown, 1);
    EXPECT_EQ(shared().SearchOpenedByMain, 1);
    EXPECT_EQ(backOf(w->Label17[0]), qbOf(0));
    EXPECT_TRUE(w->isMinimized());
    // With a dyed sample the button does nothing at all.
    w->showNormal();
    shared().BatchReflectance[3] = 30;
    shared().SearchOpenedByMain = 0;
    click(&w->Command1[1]);
    EXPECT_EQ(shared().SearchOpenedByMain, 0);
}

TEST_F(ToolNavigationTest, CorrectionAndConversionAreHandedTheGrid) {
    ToolStandIn& correction = tool("KSSKSS");
    ToolStandIn& conversion = tool("SWAP9");
    w->Text1[7].setText(" Yellow 3 ");
    w->Text1[16].setText("1.25");
    w->Text1[8].setText("Red 5");
    w->Text1[17].setText("abc");
    shared().DyeTableState = 1;
    click(&w->Command1[3]);
    EXPECT_EQ(correction.shown, 1);
    EXPECT_EQ(shared().DyeTableState, -1);
    EXPECT_EQ(shared().RecipeDyeNames[1], "Yellow 3");
    EXPECT_FLOAT_EQ(shared().DyedConcentrations[1], 1.25f);
    EXPECT_EQ(shared().DyedConcentrations[2], 0.0f);
    EXPECT_TRUE(w->isMinimized());
    w->showNormal();

    click(&w->Command1[24]);
    EXPECT_EQ(conversion.shown, 1);
    EXPECT_EQ(shared().TransferDyeCodes[1], "Yellow 3");
    EXPECT_EQ(shared().ConversionMode, 1);
    w->Label8[37].setText("0.4");  // a corrected amount: mode 2 wins
    click(&w->Command1[24]);
    EXPECT_EQ(shared().ConversionMode, 2);
    EXPECT_FLOAT_EQ(shared().TransferCorrectedRecipe[2], 0.4f);
    EXPECT_FALSE(w->isMinimized());

    // While a calculation runs the conversion hands nothing over.
    w->CalculationRunning = 1;
    shared().ConversionMode = 0;
    click(&w->Command1[24]);
    EXPECT_EQ(shared().ConversionMode, 0);
    EXPECT_EQ(conversion.shown, 1);
    w->CalculationRunning = 0;
}

TEST_F(ToolNavigationTest, ColourDescriptionNeedsBothCurvesAndAColourNumber) {
    ToolStandIn& description = tool("DCH3131");
    click(&w->Command1[28]);
    EXPECT_EQ(backOf(w->Label17[5]), qbOf(13));
    EXPECT_EQ(backOf(w->Label20[5]), qbOf(13));
    standardPresent();
    shared().BatchReflectance[3] = 30;
    click(&w->Command1[28]);
    EXPECT_EQ(backOf(w->Label1[24]), qbOf(13));
    EXPECT_EQ(description.shown, 0);
    EXPECT_FALSE(w->isMinimized());
    w->Text1[0].setText("C-1001");
    w->WorkingMode = 2;
    click(&w->Command1[28]);
    EXPECT_EQ(description.shown, 1);
    EXPECT_EQ(shared().DescriptionMode, 2);
    EXPECT_EQ(backOf(w->Label1[24]), qbOf(7));
    EXPECT_TRUE(w->isMinimized());
}

TEST_F(ToolNavigationTest, GridWriterFillsTheCellsAndTheNextActivationEnablesSave) {
    ui::RecipeGridWriter* grid = ui::recipeGrid();
    ASSERT_NE(grid, nullptr);
    grid->setDyeCode(1, "Navy R");
    grid->setConcentration(9, "2.5");
    grid->setAddition(3, "0.12");
    grid->setCorrectedRecipe(9, "1.75");
    EXPECT_EQ(w->Text1[7].text(), "Navy R");
    EXPECT_EQ(w->Text1[24].text(), "2.5");
    EXPECT_EQ(textOf(w->Label8[2]), "0.12");
    EXPECT_EQ(textOf(w->Label8[44]), "1.75");
    EXPECT_THROW(grid->setDyeCode(0, "x"), platform::IndexError);
    EXPECT_THROW(grid->setAddition(10, "x"), platform::IndexError);
    w->CalculationRunning = 1;  // a confirm from inside the calculation's event pump
    EXPECT_THROW(grid->setDyeCode(2, "Lost"), std::runtime_error);
    EXPECT_EQ(w->Text1[8].text(), "");
    w->CalculationRunning = 0;
    colour::Curve standard, sample;
    standard[1] = 42.5f;
    standard[3] = 40;
    grid->setReflectanceRows(standard, sample);
    EXPECT_EQ(textOf(w->Label17[0]), "42.50");
    EXPECT_EQ(textOf(w->Label20[0]), "-");
    w->showMinimized();
    grid->markRecipeSentBack();
    grid->restoreMainWindow();
    EXPECT_FALSE(w->isMinimized());
    w->Command1[6].setEnabled(false);
    activate();
    EXPECT_TRUE(w->Command1[6].isEnabled());
    EXPECT_EQ(w->RecipeSourceFlag, "1");
    w.reset();
    EXPECT_EQ(ui::recipeGrid(), nullptr);
}

// The right-hand SAVE writes back only the job that was read, where it was read from.
class WriteBackTest : public ToolNavigationTest {
protected:
    void SetUp() override {
        ToolNavigationTest::SetUp();
        shared().ArchiveBook.setText("B");
        for (const char* number : {"C-1", "C-2"}) {
            engine::jobArchive().JobBuffer = engine::JobRecord{};
            engine::jobArchive().JobBuffer.ColourNumber = number;
            int32_t record = 0;
            ASSERT_TRUE(engine::JobArchiveFile(2, record, "2501"));
        }
        path = engine::jobFilePath("B", "2501");
        original = readBytes(path);
        ASSERT_EQ(original.size(), 2u * 650);
        shared().ArchiveBook.setText("A");  // the book in force now differs
    }
    void save() {
        click(&w->Label1[8]);
        EXPECT_TRUE(w->Command1[9].isEnabled());
        EXPECT_EQ(w->JobResavePending, 1);
        click(&w->Command1[9]);
        EXPECT_FALSE(w->Command1[9].isEnabled());
        EXPECT_EQ(w->JobResavePending, 0);
        EXPECT_EQ(backOf(w->Label1[8]), qbOf(0));
    }
    std::filesystem::path path;
    std::vector<uint8_t> original;
};

TEST_F(WriteBackTest, WithoutAReadJobItRefusesAndWritesNothing) {
    save();
    EXPECT_EQ(backOf(w->Command1[9]), qbOf(13));
    EXPECT_EQ(readBytes(path), original);
    EXPECT_FALSE(std::filesystem::exists(engine::jobFilePath("A", "FFFF")));
}

TEST_F(WriteBackTest, TheReadJobGoesBackToItsRecordOfItsBook) {
    shared().ArchiveBook.setText("B");
    int32_t record = 2;
    ASSERT_TRUE(engine::JobArchiveFile(1, record, "2501"));
    w->noteLoadedJob("B", "2501", 2);
    shared().ArchiveBook.setText("A");
    // The stored record was spoilt meanwhile; the write-back restores it as read.
    auto spoilt = original;
    spoilt[650] = 'X';
    testing::writeBytes(path, spoilt);
    save();
    EXPECT_NE(backOf(w->Command1[9]), qbOf(13));
    EXPECT_EQ(readBytes(path), original);
    EXPECT_EQ(engine::archiveBook(), "A");
}

TEST_F(WriteBackTest, ABufferHoldingAnotherJobOrARecordBeyondTheFileIsRefused) {
    shared().ArchiveBook.setText("B");
    int32_t record = 2;
    ASSERT_TRUE(engine::JobArchiveFile(1, record, "2501"));
    w->noteLoadedJob("B", "2501", 2);
    record = 1;  // a page of the job list read another job into the buffer
    ASSERT_TRUE(engine::JobArchiveFile(1, record, "2501"));
    save();
    EXPECT_EQ(backOf(w->Command1[9]), qbOf(13));
    EXPECT_EQ(readBytes(path), original);

    w->noteLoadedJob("B", "2501", 3);  // no record 3: never appended
    save();
    EXPECT_EQ(backOf(w->Command1[9]), qbOf(13));
    EXPECT_EQ(readBytes(path), original);
}

TEST_F(ToolNavigationTest, DeleteRemovesOnlyTheEmptyMonthFilesOfTheChosenYearAndBook) {
    auto& s = shared();
    s.ArchiveBook.setText("A");
    engine::jobArchive().JobBuffer.ColourNumber = "C-9";
    int32_t record = 0;
    ASSERT_TRUE(engine::JobArchiveFile(2, record, "2504"));
    const auto empty = engine::jobFilePath("A", "2503"), otherBook = engine::jobFilePath("B", "2503");
    testing::writeBytes(empty, {});
    testing::writeBytes(otherBook, {});
    w->ArchiveYear = "2025";
    w->Command1[8].setEnabled(true);
    click(&w->Command1[8]);
    EXPECT_FALSE(std::filesystem::exists(empty));
    EXPECT_TRUE(std::filesystem::exists(otherBook));
    EXPECT_EQ(readBytes(engine::jobFilePath("A", "2504")).size(), 650u);
    // Without a year nothing is touched.
    testing::writeBytes(empty, {});
    w->ArchiveYear.clear();
    click(&w->Command1[8]);
    EXPECT_TRUE(std::filesystem::exists(empty));
    EXPECT_EQ(backOf(w->Command1[8]), qbOf(13));
}

TEST_F(ToolNavigationTest, EveryButtonClickedOnceOnAFreshRootRefusesUnbuiltWindows) {
    ASSERT_EQ(w->WindowReady, 1);
    for (int i : w->Command1.indices()) {
        SCOPED_TRACE(i);
        w->Command1[i].setEnabled(true);
        click(&w->Command1[i]);
        w->showNormal();
    }
    EXPECT_EQ(ended, 1);  // END
    for (int i : {2, 3, 4, 10, 14, 18, 19, 21, 22, 24, 26, 27, 29})
        EXPECT_EQ(backOf(w->Command1[i]), qbOf(13)) << i;
    EXPECT_EQ(backOf(w->Command1[1]), qbOf(13));    // refused before the missing standard
    EXPECT_EQ(backOf(w->Label17[0]), qbOf(13));     // 15 and 28: no standard
    EXPECT_NE(backOf(w->Command1[15]), qbOf(13));
    // The handlers threw nothing: every refusal logged is a window that is not registered.
    expectOnlyUnregisteredWindowsRefused();
    EXPECT_EQ(shared().SearchOpenedByMain, 0);
    EXPECT_FALSE(w->isMinimized());
}

TEST_F(ToolNavigationTest, EveryLabelClickedOnceOnAFreshRootDoesNotFail) {
    for (const auto& [name, array] : w->arrays()) {
        if (array->kind() != ui::ControlKind::Label) continue;
        for (int i : array->indices()) {
            SCOPED_TRACE(name + "(" + std::to_string(i) + ")");
            click(array->widget(i));
            w->showNormal();
        }
    }
    expectOnlyUnregisteredWindowsRefused();
}

}  // namespace
}  // namespace tinctor::mainwindow::navtest
