// A first LIST on a fresh data root with the shipped demo data: the main window's List button
// opens the recipe sheet with the installed default layout profile, and LIST with the "List"
// toggle on writes a PDF whose sheet is filled (the job's texts, its recipe table, the
// differences under the illuminants), read back with pdftotext; a language switched in the
// main window renames the open sheet's fields on the screen and on the next printout.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/program.h"
#include "library/recipe_sheet_window.h"
#include "library/registration.h"
#include "mainwindow/pickers.h"
#include "tests/engine/library/library_fixture.h"
#include "tests/support/command_output.h"
#include "tests/support/program_windows.h"
#include "tests/support/qt_app.h"
#include "colour/caption_table.h"
#include "tests/support/temp_root.h"
#include "tools/lib/data_install.h"
#include "tools/lib/demo_data.h"
#include "tools/lib/demo_material.h"
#include "ui/windows.h"

namespace tinctor::app {
namespace {

std::string output(const std::string& command) { return testing::commandOutput(command); }

class FirstList : public testing::LibraryFixture {
protected:
    void SetUp() override {
        testing::startProgramWindows();
        LibraryFixture::SetUp();
        const auto data = tinctor::testing::sourceDataDir();
        ASSERT_TRUE(tools::installDemoMaterial(data));
        ASSERT_TRUE(tools::installDemoData(data));
        engine::shared().DataRoot = "D:\\ZQ18VRL";
    }
    // The main window's List over job `record` of book A, March 2026: the recipe sheet shown
    // and active; null (with a failure) when it did not open.
    library::LIST9* listFromTheMainWindow(Program& program, int32_t record) {
        testing::click(&program.title->Label1[0]);
        EXPECT_TRUE(program.main);
        if (!program.main) return nullptr;
        program.main->keepBookmark(0, {"A", "2603", record, 0});
        testing::click(&program.main->Command1[29]);
        library::LIST9* w = library::recipeSheetWindow();
        EXPECT_TRUE(w && w->isVisible());
        if (!w || !w->isVisible()) return nullptr;
        w->noteActivated();
        return w;
    }
    // The "List" toggle, then LIST: the PDF it wrote, or empty when it wrote none.
    static std::string listedWithTheToggleOn(library::LIST9& w) {
        testing::click(&w.Label1[82]);
        testing::click(&w.Command1[2]);
        return w.lastPrintTarget.toStdString();
    }
    void TearDown() override {
        library::releaseRecipeSheetWindow();
        ui::windows().reset();
        mainwindow::pickers().reset();
    }
};

TEST_F(FirstList, TheDefaultProfilePrintsAFilledSheet) {
    engine::JobRecord j = job("BR-001", "Cotton Brown", "Cotton", "x", 30, 31.5f);
    j.WorkingMode = 1;
    const int32_t r = addJob("A", "2603", j);

    Program program;
    ASSERT_TRUE(startProgram(program));
    library::LIST9* w = listFromTheMainWindow(program, r);
    ASSERT_TRUE(w);
    // Nothing typed into the profile: the "List" toggle, then LIST.
    testing::click(&w->Label1[82]);
    testing::click(&w->Command1[2]);
    ASSERT_FALSE(w->lastPrintTarget.isEmpty()) << "LIST with the toggle on writes a PDF";
    const std::string pdf = w->lastPrintTarget.toStdString();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    if (output("command -v pdftotext").empty()) GTEST_SKIP() << "no pdftotext (scripts/setup installs poppler-utils)";
    EXPECT_NE(output("pdfinfo '" + pdf + "'").find("Pages:           1"), std::string::npos);
    const std::string t = output("pdftotext -layout '" + pdf + "' -");
    for (const char* expected : {"BR-001", "Cotton Brown", "RED-BR-001", "1.25", "D65", "TL84", "CMC", "L:", "DL:"})
        EXPECT_NE(t.find(expected), std::string::npos) << expected << "\n" << t;
}

// The sheet's field names in the captions' own language: Traditional Chinese on a fresh data
// root. Their characters must be text in the PDF (an embedded CJK face), not missing glyphs.
TEST_F(FirstList, TheChineseFieldNamesArePrintedAsText) {
    engine::JobRecord j = job("BR-001", "Cotton Brown", "Cotton", "x", 30, 31.5f);
    j.WorkingMode = 1;
    const int32_t r = addJob("A", "2603", j);

    ASSERT_TRUE(tools::installCaptions(testing::sourceDataDir()));  // as the data step installs them
    colour::captions().reset();                                     // the default language
    Program program;
    ASSERT_TRUE(startProgram(program));
    testing::click(&program.title->Label1[0]);
    ASSERT_TRUE(program.main);
    ASSERT_EQ(ui::caption(&program.main->Command1[7]).toStdString(), "標準樣") << "the captions are Chinese";
    program.main->keepBookmark(0, {"A", "2603", r, 0});
    testing::click(&program.main->Command1[29]);
    library::LIST9* w = library::recipeSheetWindow();
    ASSERT_TRUE(w && w->isVisible());
    w->noteActivated();
    const std::string pdf = listedWithTheToggleOn(*w);
    ASSERT_FALSE(pdf.empty());
    if (output("command -v pdftotext").empty()) GTEST_SKIP() << "no pdftotext (scripts/setup installs poppler-utils)";
    const std::string t = output("pdftotext -layout '" + pdf + "' -");
    for (const char* expected : {"色序", "品名", "BR-001", "Cotton Brown"})
        EXPECT_NE(t.find(expected), std::string::npos) << expected << "\n" << t;
    EXPECT_NE(output("pdffonts '" + pdf + "'").find("UMing"), std::string::npos) << "the Ming face is embedded";
}

// A language switched in the main window while the sheet is open: the sheet's field names,
// the value captions beside them and its title follow at once, on the sheet drawn on the
// screen and on the next printout, in each of the three languages.
TEST_F(FirstList, TheMainWindowsLanguageSwitchRenamesTheSheetsFieldsOnScreenAndOnPaper) {
    engine::JobRecord j = job("BR-001", "Cotton Brown", "Cotton", "x", 30, 31.5f);
    j.WorkingMode = 1;
    const int32_t r = addJob("A", "2603", j);

    ASSERT_TRUE(tools::installCaptions(testing::sourceDataDir()));
    colour::captions().reset();  // the default language, Traditional Chinese
    Program program;
    ASSERT_TRUE(startProgram(program));
    library::LIST9* w = listFromTheMainWindow(program, r);
    ASSERT_TRUE(w);
    ASSERT_EQ(ui::caption(&w->Label3[1]).toStdString(), "色序");

    // (field, text): the names beside the boxes, and the value captions that share their texts.
    const std::pair<int, int> names[] = {{0, 287}, {1, 1512}, {2, 1345}, {3, 8}, {5, 1446}, {11, 1211}};
    ui::DrawRecord drawn;
    w->pictureRecord = &drawn;
    for (int step = 1; step <= 3; ++step) {
        drawn.clear();
        testing::click(&program.main->Label1[36]);  // the main window's next language: 1, 2, 3
        SCOPED_TRACE("language " + std::to_string(program.main->LanguageCycle));
        for (auto [field, text] : names)
            EXPECT_EQ(ui::caption(&w->Label3[field]).toStdString(), colour::captionText(text)) << "field " << field + 1;
        for (auto [label, text] : {std::pair{5, 1512}, std::pair{6, 1345}, std::pair{17, 287}})
            EXPECT_EQ(ui::caption(&w->Label1[label]).toStdString(), colour::captionText(text)) << "Label1(" << label << ")";
        EXPECT_EQ(w->windowTitle().toStdString(), colour::captionText(3362));
        // The sheet on the screen is drawn again with the names of this language.
        bool colourNumber = false;
        for (const ui::DrawOp& op : drawn)
            colourNumber = colourNumber || op.text.toStdString() == colour::captionText(1512) + "  BR-001";
        EXPECT_TRUE(colourNumber) << "the drawn sheet names the colour number in this language";
        if (const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR")) {
            EXPECT_TRUE(w->grab().save(QString::fromStdString(std::string(keep) + "/recipe_sheet_language_switch_" +
                                                              std::to_string(program.main->LanguageCycle) + ".png")));
        }
    }
    w->pictureRecord = nullptr;

    // Once more: English, and LIST prints the English names.
    testing::click(&program.main->Label1[36]);
    ASSERT_EQ(program.main->LanguageCycle, 1);
    const std::string pdf = listedWithTheToggleOn(*w);
    ASSERT_FALSE(pdf.empty());
    if (output("command -v pdftotext").empty()) GTEST_SKIP() << "no pdftotext (scripts/setup installs poppler-utils)";
    const std::string t = output("pdftotext -layout '" + pdf + "' -");
    for (const char* expected : {"Colour no.", "Product", "BR-001", "Cotton Brown"})
        EXPECT_NE(t.find(expected), std::string::npos) << expected << "\n" << t;
    for (const char* gone : {"色序", "品名"}) EXPECT_EQ(t.find(gone), std::string::npos) << gone << "\n" << t;
}

}  // namespace
}  // namespace tinctor::app
