// The colour library window, headless, by clicking: opened with and without a standard, the
// build by its button, a row pick with its job, confirm and END with what they hand back, the
// paging sequences, the library pages, the phrase pick-up, and the screen in three languages.
#include <QFontMetrics>
#include <QPixmap>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "colour/caption_table.h"
#include "colour/curve.h"
#include "engine/records/list_files.h"
#include "library/colour_library_window.h"
#include "library/registration.h"
#include "platform/clock.h"
#include "tests/engine/library/library_fixture.h"
#include "tests/support/entry_box_input.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "ui/refusal.h"
#include "tools/lib/data_install.h"
#include "ui/caption_loader.h"
#include "ui/palette.h"
#include "ui/windows.h"
#include "ui/pump_action.h"

namespace tinctor::library {
namespace {

using engine::shared;

std::string text(const QWidget& w) { return ui::caption(&w).toStdString(); }
QColor back(const QWidget& w) { return ui::backColour(&w); }

class LibraryWindowTest : public testing::LibraryFixture {
protected:
    void SetUp() override {
        testing::qtApp();
        LibraryFixture::SetUp();
        ui::windows().reset();
        tools::installCaptions(testing::sourceDataDir());
        registerLibraryWindow();
        const std::string y = std::to_string(platform::clock().now().year);
        month = y.substr(2) + "03";
        near = addJob("A", month, job("K-NEAR", "Cotton Red", "Wool", "x1", 30, 31.24f));
        addJob("A", month, job("K-OTHER", "Other", "Wool", "x2", 30, 31.24f));
        addJob("A", month, job("K-FAR", "Cotton Red", "Wool", "x3", 30, 80));
        shared().ArchiveBook.setText("C");
    }
    void TearDown() override {
        releaseLibraryWindow();
        ui::windows().reset();
    }
    // Builds library 2 (newest job first: K-FAR, K-OTHER, K-NEAR).
    void buildLibrary2() {
        int16_t stop = 0;
        ASSERT_EQ(engine::buildColourLibrary(2, 100, platform::clock().now().year, {}, stop).entries, 3);
    }
    CCSAAA* open() {
        EXPECT_TRUE(ui::showForm("CCSAAA"));
        return libraryWindow();
    }
    std::string month;
    int32_t near = 0;
};

TEST_F(LibraryWindowTest, WithAStandardLibrary2IsSearchedAtOnceWithLimit6AndTheMainWindowsFilters) {
    buildLibrary2();
    shared().StandardReflectance = testing::flatCurve(31.24f);
    shared().LibraryProductName = " Cotton Red ";
    shared().LibraryMaterialName = "Wool";
    CCSAAA* w = open();
    EXPECT_EQ(w->LibraryLimit, 6.0f);
    EXPECT_EQ(back(w->Label11[13]), ui::qb(11));
    EXPECT_EQ(text(w->Text1[2]), "Cotton Red");
    EXPECT_EQ(back(w->Label1[9]), ui::qb(11));
    // Only K-NEAR: K-OTHER has another product, K-FAR lies beyond 6.
    EXPECT_EQ(text(w->Label1[7]), "1");
    EXPECT_EQ(text(w->Label6[0]), "3");
    EXPECT_EQ(text(w->Label7[0]), "K-NEAR");
    EXPECT_EQ(text(w->Label8[0]), "0.00");
    EXPECT_EQ(text(w->Label6[1]), "");
    EXPECT_EQ(pairOnDisk(2, 10000).Index, 1);
    EXPECT_EQ(shared().LibraryPickEntry, 1);
    // The saved target of the search, "000.00" in characters 1-6 of records 1-31 of file 10.
    const auto saved = testing::readBytes(engine::settingsFilePath(10));
    ASSERT_GE(saved.size(), 31u * 20u);
    EXPECT_EQ(std::string(saved.begin(), saved.begin() + 20), "031.24              ");
    // Confirm: the main window finds the pick and the hits of library 2.
    testing::click(&w->Command1[8]);
    EXPECT_EQ(shared().LibraryPicked, 1);
    EXPECT_EQ(shared().LibraryPickList, 2);
    EXPECT_EQ(shared().LibraryPickEntry, 1);
    EXPECT_EQ(shared().ArchiveBook.text(), "C");
    EXPECT_FALSE(w->isVisible());
}

TEST_F(LibraryWindowTest, ATargetThatCannotBeStoredStaysOnScreenAndTheSearchShowsItsRefusal) {
    buildLibrary2();
    std::filesystem::remove_all(root.path() / "d" / "zq18vrl" / "zqks");
    shared().StandardReflectance = testing::flatCurve(31.24f);
    const auto listFile = engine::resultListPath(2);
    const bool listBefore = std::filesystem::exists(listFile);
    const std::vector<uint8_t> listBytes = listBefore ? testing::readBytes(listFile) : std::vector<uint8_t>{};
    CCSAAA* w = open();
    EXPECT_EQ(back(w->Command1[3]), ui::qb(ui::RefusalColour));
    EXPECT_EQ(text(w->Label10[2]), "31.24");
    EXPECT_EQ(shared().StandardReflectance[3], 31.24f);
    // The result list goes with its target or not at all: it stays as it was, and no hit of a
    // list the files do not hold is shown.
    ASSERT_EQ(std::filesystem::exists(listFile), listBefore);
    if (listBefore) {
        EXPECT_EQ(testing::readBytes(listFile), listBytes);
    }
    EXPECT_EQ(text(w->Label8[0]), "");
}

TEST_F(LibraryWindowTest, WithoutAStandardLibraryPage0IsShownAndSearchAndConfirmAreDisabled) {
    buildLibrary2();
    CCSAAA* w = open();
    EXPECT_FALSE(w->Command1[3].isEnabled());
    EXPECT_FALSE(w->Command1[8].isEnabled());
    for (int i = 0; i < 31; ++i) EXPECT_EQ(back(w->Label9[i]), ui::qb(14));
    EXPECT_EQ(back(w->Label16[0]), ui::qb(11));
    EXPECT_EQ(text(w->Label6[0]), "1");
    EXPECT_EQ(text(w->Label7[0]), "K-FAR");
    EXPECT_EQ(text(w->Label6[2]), "3");
    EXPECT_EQ(text(w->Label8[0]), "");  // no target, no difference
    EXPECT_EQ(text(w->Label6[3]), "");
}

TEST_F(LibraryWindowTest, ARowPickFillsFiltersRecipeAndDateAndConfirmHandsOverItsCurve) {
    buildLibrary2();
    CCSAAA* w = open();
    const int16_t materialBefore = shared().DyeMaterials[1];
    testing::click(&w->Label6[2]);  // entry 3, K-NEAR
    EXPECT_EQ(text(w->Text1[1]), "K-NEAR");
    EXPECT_EQ(text(w->Text1[2]), "Cotton Red");
    EXPECT_EQ(text(w->Text1[3]), "Wool");
    EXPECT_EQ(text(w->Text1[4]), "x1");
    EXPECT_EQ(text(w->Label18[0]), "RED-K-NEAR");
    EXPECT_EQ(text(w->Label19[0]), "1.25");
    EXPECT_EQ(text(w->Label20[0]), "3");
    EXPECT_EQ(text(w->Label1[30]), std::to_string(platform::clock().now().year));  // saved this year
    EXPECT_EQ(text(w->Label15[0]), "31.24");
    EXPECT_EQ(shared().DyeMaterials[1], materialBefore) << "the row's materials show here alone";
    EXPECT_TRUE(w->Command1[8].isEnabled());
    testing::click(&w->Command1[8]);
    EXPECT_EQ(shared().LibraryPicked, 1);
    for (int i = 1; i <= 31; ++i) EXPECT_EQ(shared().StandardReflectance[i], 31.24f);
    EXPECT_EQ(shared().LibraryPickEntry, 0);  // a library page, not a search's hits
    EXPECT_EQ(shared().ArchiveBook.text(), "C");
}

// A click on any cell of a row (colour no., difference, product, material, card no.) picks
// that row as a click on its number does: the row turns yellow and its job fills the filters.
TEST_F(LibraryWindowTest, AClickOnAnyCellOfARowPicksThatRow) {
    buildLibrary2();
    for (const char* column : {"Label7", "Label8", "Label12", "Label13", "Label14"}) {
        SCOPED_TRACE(column);
        CCSAAA* w = open();
        testing::click(&w->Label6[0]);  // another row picked first: the pick must move
        EXPECT_EQ(text(w->Text1[1]), "K-FAR");
        testing::click(w->control(column, 2));  // entry 3, K-NEAR
        EXPECT_EQ(back(w->Label6[2]), ui::qb(11));
        EXPECT_EQ(back(w->Label6[0]), ui::qb(7));
        EXPECT_EQ(text(w->Text1[1]), "K-NEAR");
        EXPECT_EQ(text(w->Label18[0]), "RED-K-NEAR");
        EXPECT_EQ(text(w->Label15[2]), "31.24") << "the row's curve shows here";
        EXPECT_FALSE(colour::isPresent(shared().BatchReflectance)) << "and reaches no other window";
        EXPECT_TRUE(w->Command1[8].isEnabled());
        testing::click(&w->Command1[0]);
    }
}

TEST_F(LibraryWindowTest, EndLeavesNoPickAndTheStandardAsItWas) {
    buildLibrary2();
    shared().StandardReflectance = testing::flatCurve(55);
    CCSAAA* w = open();
    testing::click(&w->Label1[17]);  // order mode: the library page
    testing::click(&w->Label6[0]);
    testing::click(&w->Command1[0]);
    EXPECT_EQ(shared().LibraryPicked, 0);
    EXPECT_EQ(shared().ArchiveBook.text(), "C");
    EXPECT_EQ(shared().StandardReflectance[3], 55.0f);
    EXPECT_FALSE(colour::isPresent(shared().BatchReflectance)) << "nothing of the picked row was handed over";
}

TEST_F(LibraryWindowTest, AFrameCloseActsAsEnd) {
    CCSAAA* w = open();
    shared().LibraryPicked = 1;
    w->close();
    EXPECT_EQ(shared().LibraryPicked, 0);
    EXPECT_EQ(shared().ArchiveBook.text(), "C");
}

// The window's work is what confirm hands the main window: the hits it lists and the standard
// it leaves. The search files the hits itself and the curves stay in the archive, so no close is
// refused over them; the filters typed are no part of it.
// The items are read with their English names (the window names them in the language in use).
std::string handOverItem(const CCSAAA& w, const std::string& name) {
    const int16_t language = colour::captions().CurrentLanguage;
    colour::captions().CurrentLanguage = 1;
    const ui::WorkImage work = w.workToFile();
    colour::captions().CurrentLanguage = language;
    for (const ui::WorkItem& item : work.items())
        if (item.name == name) return item.value;
    return "(missing)";
}
std::string flatCurveText(const char* value) {
    std::string out = value;
    for (int i = 2; i <= 31; ++i) out += std::string(" ") + value;
    return out;
}

TEST_F(LibraryWindowTest, TheWorkIsWhatConfirmHandsOverAndEndClosesOverIt) {
    buildLibrary2();
    shared().StandardReflectance = testing::flatCurve(31.24f);
    CCSAAA* w = open();
    // The search on opening found K-OTHER and K-NEAR (both at 0): confirm lists two hits of
    // library 2 under today's standard.
    ASSERT_EQ(pairOnDisk(2, 10000).Index, 2);
    EXPECT_EQ(handOverItem(*w, "hits"), "library 2, 2");
    EXPECT_EQ(handOverItem(*w, "standard"), flatCurveText("31.24"));
    EXPECT_FALSE(w->holdsUnfiledWork());
    // A filter typed but not searched with changes nothing confirm hands over.
    w->Text1[2].setText(QStringLiteral("Other"));
    EXPECT_EQ(handOverItem(*w, "hits"), "library 2, 2");
    // After a rebuild confirm is refused until a new search: it hands no hit over.
    testing::click(&w->Command1[1]);
    EXPECT_EQ(handOverItem(*w, "hits"), "none");
    testing::click(&w->Command1[8]);
    EXPECT_EQ(back(w->Command1[8]), ui::qb(ui::RefusalColour));
    EXPECT_EQ(shared().LibraryPicked, 0);
    // END closes without a pick, whatever the window shows.
    testing::click(&w->Command1[0]);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(shared().LibraryPicked, 0);
    EXPECT_EQ(shared().StandardReflectance[3], 31.24f);
}

TEST_F(LibraryWindowTest, WithoutAStandardThePickedCurveIsTheStandardConfirmHandsOver) {
    buildLibrary2();
    CCSAAA* w = open();
    EXPECT_EQ(handOverItem(*w, "hits"), "none");
    EXPECT_EQ(handOverItem(*w, "standard"), flatCurveText("0"));
    testing::click(&w->Label6[2]);  // entry 3, K-NEAR, flat at 31.24
    EXPECT_EQ(handOverItem(*w, "standard"), flatCurveText("31.24"));
    EXPECT_FALSE(w->holdsUnfiledWork());
    // What the work said confirm leaves is what confirm leaves.
    testing::click(&w->Command1[8]);
    EXPECT_EQ(shared().LibraryPicked, 1);
    for (int i = 1; i <= 31; ++i) EXPECT_EQ(shared().StandardReflectance[i], 31.24f) << i;
    // Opened again and closed by END after a pick: nothing is refused, nothing handed over.
    shared().StandardReflectance = colour::Curve{};
    shared().LibraryPicked = 0;
    w = open();
    testing::click(&w->Label6[0]);  // entry 1, K-FAR
    EXPECT_EQ(handOverItem(*w, "standard"), flatCurveText("80"));
    testing::click(&w->Command1[0]);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(shared().LibraryPicked, 0);
    EXPECT_EQ(shared().StandardReflectance[3], 0.0f);
}

TEST_F(LibraryWindowTest, ResultPagingStartsAsTheListCounts) {
    CCSAAA* w = open();
    auto count = [](int16_t hits) {
        engine::listFiles().ResultPair = {hits, 0};
        int32_t at = 10000, unused = 0;
        ASSERT_TRUE(engine::ResultListFile(engine::WriteRecord, at, 2, unused));
    };
    count(200);
    w->print3(1);
    const std::vector<std::pair<int, int>> steps = {{5, 73}, {5, 145}, {6, 74}, {7, 1}, {5, 73}, {6, 1}};
    for (const auto& [button, start] : steps) {
        testing::click(&w->Command1[button]);
        EXPECT_EQ(w->LibraryResultStart, start) << button;
    }
    count(5);
    testing::click(&w->Command1[5]);
    EXPECT_EQ(w->LibraryResultStart, 1);
}

TEST_F(LibraryWindowTest, LibraryPage62StartsAtEntry4464) {
    std::vector<engine::ColourLibraryRecord> entries(4535, {50, 0, 0, near, "A", month});
    entries[4465].JobRecord = 99;  // entry 4466 names a job its month file no longer holds
    writeIndex(2, entries);
    CCSAAA* w = open();
    testing::click(&w->Label16[62]);
    EXPECT_EQ(text(w->Label6[0]), "4464");
    EXPECT_EQ(text(w->Label6[2]), "4466");
    EXPECT_EQ(text(w->Label7[2]), "");  // its number only, never another job's texts
    EXPECT_EQ(text(w->Label12[2]), "");
    EXPECT_EQ(text(w->Label7[3]), "K-NEAR");
    EXPECT_EQ(text(w->Label6[71]), "4535");
    EXPECT_EQ(text(w->Label7[0]), "K-NEAR");
    testing::click(&w->Command1[9]);  // "+" stays on page 62
    EXPECT_EQ(w->LibraryPage, 62);
    testing::click(&w->Command1[13]);
    EXPECT_EQ(text(w->Label6[0]), "1");
}

// The entry limit typed takes a whole number of entries from 1 to 32767, or nothing; anything
// else is refused with the limit shown before kept, and the build then walks to that limit.
TEST_F(LibraryWindowTest, TheEntryLimitBoxRefusesWhatIsNoCountOfEntries) {
    CCSAAA* w = open();
    ui::EntryBox& box = w->Text1[0];
    const struct {
        const char* typed;
        const char* shown;
        bool refused;
    } cases[] = {{"2", "2", false},  {"-3", "2", true},     {"0", "2", true},  {"1e1", "2", true},
                 {"2.5", "2", true}, {"32768", "2", true},  {"abc", "2", true}, {"32767", "32767", false},
                 {"", "", false},    {"2", "2", false}};
    for (const auto& c : cases) {
        testing::typeInto(box, c.typed);
        EXPECT_EQ(text(box), c.shown) << c.typed;
        EXPECT_EQ(ui::showsRefusalLook(box), c.refused) << c.typed;
    }
    testing::typeInto(box, "-3");
    testing::click(&w->Label1[8]);  // library 1
    testing::click(&w->Command1[1]);
    EXPECT_EQ(text(w->Label1[10]), "2") << "built up to the limit the box kept";
}

TEST_F(LibraryWindowTest, TheBuildButtonBuildsTheChosenLibraryUpToTheBoxsLimit) {
    CCSAAA* w = open();
    testing::click(&w->Label1[8]);  // library 1
    w->Text1[0].setText("2");
    testing::click(&w->Command1[1]);
    EXPECT_EQ(text(w->Label1[10]), "2");
    EXPECT_EQ(testing::readBytes(engine::colourLibraryPath(1)).size(), 2u * 21u);
    EXPECT_EQ(shared().ArchiveBook.text(), "A");  // the walk selects book A
    w->Text1[0].setText("abc");
    testing::click(&w->Command1[1]);
    EXPECT_EQ(text(w->Text1[0]), "10000");
    EXPECT_EQ(text(w->Label1[10]), "3");
    w->Text1[0].setText("99999");
    testing::click(&w->Command1[1]);
    EXPECT_EQ(text(w->Text1[0]), "32767");
    EXPECT_EQ(text(w->Label5[2]), "------");  // March of the oldest year holds no job
    EXPECT_TRUE(w->Command1[1].isEnabled());
    testing::click(&w->Command1[0]);
    EXPECT_EQ(shared().ArchiveBook.text(), "C");
}

TEST_F(LibraryWindowTest, EndDuringTheBuildStopsItAndClosesOnceItHasEnded) {
    shared().StandardReflectance = testing::flatCurve(55);  // the search button is enabled
    CCSAAA* w = open();
    bool searchRefused = false;
    ui::atNextPump([&] {
        testing::click(&w->Command1[3]);  // a search may not start while the build runs
        searchRefused = back(w->Command1[3]) == ui::qb(ui::RefusalColour);
        testing::click(&w->Command1[0]);
        EXPECT_TRUE(w->isVisible());  // END waits for the build
    });
    testing::click(&w->Command1[1]);
    EXPECT_TRUE(searchRefused);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->LibraryBuildStop, 1);
    EXPECT_EQ(shared().ArchiveBook.text(), "C");
    EXPECT_EQ(shared().LibraryPicked, 0);
    // The stop is seen at the first pump after the click: the index holds whole entries, as
    // many as its count label shows, and never more than the walk had written.
    const auto size = testing::readBytes(engine::colourLibraryPath(2)).size();
    EXPECT_EQ(size % 21, 0u);
    EXPECT_LE(size, 3u * 21u);
    EXPECT_EQ(text(w->Label1[11]), std::to_string(size / 21));
}

TEST_F(LibraryWindowTest, APhraseIsTakenOnlyAfterThePickerHasClosed) {
    ui::Form picker("GET420", ui::FormLook{});
    ui::registerForm("GET420", [&picker]() -> ui::Form* { return &picker; });
    CCSAAA* w = open();
    testing::click(&w->Label1[3]);  // the product filter asks for a phrase
    EXPECT_EQ(shared().PhraseListNumber, 12);
    EXPECT_TRUE(picker.isVisible());
    w->noteActivated();  // the library window activated while the picker is still open
    EXPECT_EQ(w->LibraryPhraseKind, 12);
    shared().PhrasePickerText = "Silk";
    ui::windows().lastActive = &picker;  // the user picks in the picker, which closes
    picker.Unload();
    w->noteActivated();
    EXPECT_EQ(text(w->Text1[2]), "Silk");
    EXPECT_EQ(w->LibraryPhraseKind, 0);
}

TEST_F(LibraryWindowTest, ARebuildMakesThePageAndTheLastHitsStaleUntilANewSearch) {
    buildLibrary2();
    shared().StandardReflectance = testing::flatCurve(31.24f);
    CCSAAA* w = open();
    // The search on opening: K-OTHER (entry 2) and K-NEAR (entry 3), both at 0.
    ASSERT_EQ(text(w->Label6[0]), "2");
    ASSERT_EQ(text(w->Label7[1]), "K-NEAR");
    // Two newer jobs, far from the target: after the rebuild they are entries 1 and 2, and the
    // old entry numbers 2 and 3 name NEW-1 and K-FAR.
    const std::string newer = month.substr(0, 2) + "04";
    addJob("A", newer, job("NEW-1", "Cotton Red", "Wool", "n1", 30, 60));
    addJob("A", newer, job("NEW-2", "Cotton Red", "Wool", "n2", 30, 70));
    shared().BatchReflectance = testing::flatCurve(11);
    testing::click(&w->Command1[1]);
    EXPECT_EQ(text(w->Label1[11]), "5");
    for (int r = 0; r < 72; ++r) EXPECT_EQ(text(w->Label6[r]), "") << r;
    // The row that showed K-NEAR picks nothing.
    testing::click(&w->Label6[1]);
    EXPECT_EQ(shared().BatchReflectance[3], 11.0f);
    EXPECT_EQ(text(w->Text1[1]), "");
    EXPECT_EQ(text(w->Label15[0]), "");
    // Paging the old hits is refused: no row shows a job of the new index as a hit.
    testing::click(&w->Command1[7]);
    EXPECT_EQ(back(w->Command1[7]), ui::qb(ui::RefusalColour));
    EXPECT_EQ(text(w->Label6[0]), "");
    EXPECT_EQ(text(w->Label7[0]), "");
    // The result list holds no hit, and confirm hands nothing over.
    EXPECT_EQ(pairOnDisk(2, 10000).Index, 0);
    EXPECT_EQ(pairOnDisk(2, 1).Index, 0);
    testing::click(&w->Command1[8]);
    EXPECT_EQ(back(w->Command1[8]), ui::qb(ui::RefusalColour));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(shared().LibraryPicked, 0);
    // A new search finds the two jobs under their new numbers, and confirm hands them over.
    testing::click(&w->Command1[3]);
    EXPECT_EQ(text(w->Label6[0]), "4");
    EXPECT_EQ(text(w->Label7[0]), "K-OTHER");
    EXPECT_EQ(text(w->Label6[1]), "5");
    EXPECT_EQ(text(w->Label7[1]), "K-NEAR");
    testing::click(&w->Label6[1]);
    EXPECT_EQ(text(w->Label15[2]), "31.24");
    EXPECT_EQ(shared().BatchReflectance[3], 11.0f) << "the row shows here alone";
    testing::click(&w->Command1[8]);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(shared().LibraryPicked, 1);
    EXPECT_EQ(shared().LibraryPickEntry, 2);
    EXPECT_EQ(pairOnDisk(2, 1).Index, 4);
    EXPECT_EQ(pairOnDisk(2, 2).Index, 5);
}

TEST_F(LibraryWindowTest, ARowOfTheOtherLibrarysPageIsNoPickOfTheChosenOne) {
    // A job measured only as a standard is in library 1 alone: the entry numbers of the two
    // libraries name different jobs.
    addJob("A", month, job("K-STD", "Cotton Red", "Wool", "x4", 45, 0));
    buildLibrary2();
    int16_t stop = 0;
    ASSERT_EQ(engine::buildColourLibrary(1, 100, platform::clock().now().year, {}, stop).entries, 4);
    CCSAAA* w = open();  // no standard: library 2's page 0, no search
    ASSERT_EQ(text(w->Label7[0]), "K-FAR");
    testing::click(&w->Label1[8]);  // library 1, search disabled: the page stays library 2's
    shared().BatchReflectance = testing::flatCurve(11);
    testing::click(&w->Label6[0]);
    EXPECT_EQ(back(w->Label6[0]), ui::qb(ui::RefusalColour));
    EXPECT_EQ(shared().BatchReflectance[3], 11.0f);
    EXPECT_EQ(text(w->Text1[1]), "");
    // Library 1's own page: its entry 1 is K-STD, picked with its standard.
    testing::click(&w->Label16[0]);
    ASSERT_EQ(text(w->Label7[0]), "K-STD");
    testing::click(&w->Label6[0]);
    EXPECT_EQ(text(w->Text1[1]), "K-STD");
    EXPECT_EQ(text(w->Label15[2]), "45.00") << "its standard shows here";
    EXPECT_EQ(shared().BatchReflectance[3], 11.0f) << "and reaches no other window";
}

// Why a caption does not fit its control; empty when it fits.
std::string misfit(QWidget* w) {
    QString t = ui::caption(w);
    if (t.isEmpty() || !w->isVisible()) return {};
    QFontMetrics fm(w->font());
    const int room = w->width() - 2, needed = fm.horizontalAdvance(t);
    if (needed > room || fm.height() > w->height() + 2)
        return "needs " + std::to_string(needed) + "x" + std::to_string(fm.height()) + ", has " +
               std::to_string(w->width()) + "x" + std::to_string(w->height());
    return {};
}

TEST_F(LibraryWindowTest, EveryCaptionFitsInEveryLanguage) {
    buildLibrary2();
    shared().StandardReflectance = testing::flatCurve(31.24f);
    CCSAAA* w = open();
    testing::click(&w->Label6[0]);
    const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR");
    for (int16_t language = 1; language <= 3; ++language) {
        ui::chooseLanguage(language);
        w->pvbvb();
        for (const auto& [name, array] : w->arrays())
            for (int i : array->indices()) {
                QWidget* c = array->widget(i);
                const std::string why = misfit(c);
                EXPECT_TRUE(why.empty()) << "language " << language << ": " << name << "(" << i << ") \""
                                         << ui::caption(c).toStdString() << "\" " << why;
            }
        QPixmap shot = w->grab();
        EXPECT_EQ(shot.size(), QSize(1359, 832));
        if (keep)
            shot.save(QString::fromStdString(std::string(keep) + "/colour_library_window_" + std::to_string(language) + ".png"));
    }
}

}  // namespace
}  // namespace tinctor::library
