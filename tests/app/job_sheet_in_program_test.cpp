// The job sheet in the program: the main window bookmarks two jobs, its List button opens the
// recipe sheet window through the registry, which lists both references and draws their
// sheets; LIST with printer output on writes them into a PDF, read back with pdftotext.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/program.h"
#include "library/recipe_sheet_window.h"
#include "library/registration.h"
#include "mainwindow/pickers.h"
#include "tests/engine/library/library_fixture.h"
#include "tests/support/command_output.h"
#include "tests/support/pdf_words.h"
#include "tests/support/printed_page.h"
#include "tests/support/program_windows.h"
#include "tests/support/qt_app.h"
#include "ui/palette.h"
#include "ui/windows.h"

namespace tinctor::app {
namespace {

std::string output(const std::string& command) { return testing::commandOutput(command); }

class JobSheetInProgram : public testing::LibraryFixture {
protected:
    void SetUp() override {
        testing::startProgramWindows();
        LibraryFixture::SetUp();
    }
    void TearDown() override {
        library::releaseRecipeSheetWindow();
        ui::windows().reset();
        mainwindow::pickers().reset();
    }
};

TEST_F(JobSheetInProgram, TwoBookmarkedJobsGoOnOnePageAndIntoAPdf) {
    engine::JobRecord first = job("K-101", "Cotton Red", "Wool", "x1", 30, 31.5f);
    engine::JobRecord second = job("K-102", "Cotton Blue", "Wool", "x2", 40, 41.5f);
    first.WorkingMode = second.WorkingMode = 1;  // dyed and corrected
    const int32_t r1 = addJob("A", "2603", first);
    const int32_t r2 = addJob("A", "2603", second);

    Program program;
    ASSERT_TRUE(startProgram(program));
    testing::click(&program.title->Label1[0]);
    ASSERT_TRUE(program.main);
    auto& main = *program.main;
    main.keepBookmark(0, {"A", "2603", r1, 0});
    main.keepBookmark(1, {"A", "2603", r2, 0});
    const engine::Curve standardBefore = engine::shared().StandardReflectance;
    testing::click(&main.Command1[29]);
    EXPECT_NE(main.Command1[29].backColour(), ui::qb(ui::RefusalColour));
    library::LIST9* w = library::recipeSheetWindow();
    ASSERT_TRUE(w->isVisible());
    w->noteActivated();
    EXPECT_EQ(ui::caption(&w->Label15[0]).toStdString(), std::to_string(r1));
    EXPECT_EQ(ui::caption(&w->Label15[1]).toStdString(), std::to_string(r2));
    EXPECT_EQ(ui::caption(&w->Label14[1]).toStdString(), "2603");
    EXPECT_EQ(engine::shared().StandardReflectance, standardBefore);

    // Colour number and the recipe table on each sheet, then LIST with printer output on.
    w->FieldFlags.fill(0);
    w->FieldFlags[2] = 1;
    w->Text1[4].setText(QStringLiteral("9"));
    w->Text1[5].setText(QStringLiteral("200"));
    w->Text1[6].setText(QStringLiteral("300"));
    w->Text1[68].setText(QStringLiteral("200"));
    w->Text1[69].setText(QStringLiteral("600"));
    w->Text1[78].setText(QStringLiteral("5000"));
    testing::click(&w->Label1[82]);
    testing::click(&w->Command1[2]);
    ASSERT_FALSE(w->lastPrintTarget.isEmpty());
    const std::string pdf = w->lastPrintTarget.toStdString();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    if (output("command -v pdftotext").empty()) GTEST_SKIP() << "no pdftotext (scripts/setup installs poppler-utils)";
    EXPECT_NE(output("pdfinfo '" + pdf + "'").find("Pages:           1"), std::string::npos);
    const std::string t = output("pdftotext -layout '" + pdf + "' -");
    for (const char* expected : {"K-101", "K-102", "RED-K-101", "RED-K-102", "1.25"})
        EXPECT_NE(t.find(expected), std::string::npos) << expected << "\n" << t;
    // The page as printed: it carries ink, and each word (both colour numbers whole among them)
    // stands in clear paper, clear of the others.
    const testing::PdfPage words = testing::pdfPageWords(pdf);
    const testing::PrintedPage paper =
        testing::renderedPage(pdf, 1, 100, std::filesystem::path(pdf).parent_path() / "job_sheets.png");
    ASSERT_FALSE(paper.image.isNull());
    EXPECT_TRUE(testing::carriesInk(paper));
    for (const std::string& fault : testing::layoutFaults(words)) ADD_FAILURE() << fault;
    for (const std::string& fault : testing::wordInkFaults(paper, words)) ADD_FAILURE() << fault;
    for (const char* number : {"K-101", "K-102"})
        EXPECT_TRUE(std::any_of(words.words.begin(), words.words.end(),
                                [&](const testing::PdfWord& w) { return w.text == number; }))
            << number;
    // The layout typed above is not saved: END is refused over it, and a click on the profile in
    // use (loaded again from its file) drops it; END then closes the sheet.
    testing::click(&w->Command1[0]);  // END
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(engine::shared().ListRequest.chars(100, 1), "B");
    testing::click(&w->Label13[1]);
    testing::click(&w->Command1[0]);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(engine::shared().ListRequest.chars(100, 1), "c");
    ui::windows().refusals.clear();
}

}  // namespace
}  // namespace tinctor::app
