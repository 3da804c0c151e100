// The candidate sheets end to end on paper: the MI list's print request opens the sheet
// window through the registry, its first activation loads the stored profile and draws, and
// LIST with printer output on writes a PDF, read back with poppler's text and page tools.
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <functional>
#include <vector>
#include <filesystem>
#include <string>

#include "engine/jobs/layout_profile.h"
#include "engine/recipes/sample_evaluation.h"
#include "engine/state/search_control.h"
#include "engine/state/working_state.h"
#include "library/recipe_sheet_window.h"
#include "library/registration.h"
#include "platform/host_path.h"
#include "tests/library/mi_list_standin.h"
#include "tests/library/recipe_sheet_fixture.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "tests/support/weighting_table.h"
#include "tools/lib/data_install.h"
#include "ui/caption_loader.h"
#include "ui/palette.h"
#include "ui/windows.h"

namespace tinctor::library {
namespace {

using engine::shared;

// The output of a poppler tool on `pdf`, empty when it failed.
QString run(const QString& tool, QStringList arguments) {
    QProcess p;
    p.start(QStandardPaths::findExecutable(tool), arguments);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pageCount(const QString& pdf) {
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

class RecipeSheetPdfTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            GTEST_SKIP() << "poppler-utils missing (scripts/setup installs it)";
        if (!testing::installWeightingTable()) GTEST_SKIP() << "no CIE tables";
        testing::prepareRecipeSheetRun();
        ui::registerForm("MIVRL", [this]() -> ui::Form* { return &list; });
        ASSERT_TRUE(ui::showForm("MIVRL"));
        for (int i = 1; i <= 31; ++i) shared().StandardReflectance[i] = static_cast<float>(20 + i);
        list.Text1[1].setText(QStringLiteral("Polo Navy"));
        list.Text1[2].setText(QStringLiteral("Cotton"));
        for (int r = 1; r <= 8; ++r) {
            list.setRow(r, 25 + r, {{"Yellow 4GL", "0.1" + std::to_string(r)}, {"Navy S-2G", "2.4" + std::to_string(r)}},
                        "12.50", ("0." + std::to_string(30 + r)).c_str(),
                        {"0.41", "0.52", "0.63", "0.74", "0.85", "0.96"});
            list.Text1[3 + r].setText(QStringLiteral("C-%1").arg(700 + r));
        }
    }
    void TearDown() override {
        releaseRecipeSheetWindow();
        ui::windows().reset();
    }
    // Profile 0 (the MI list's) as it is stored: fields, the graph, the recipe table.
    void storeProfile(bool onePerRow) {
        engine::LayoutProfile p;
        const int places[][3] = {{1, 150, 150},  {2, 150, 350},   {3, 150, 550},   {4, 150, 750},
                                 {6, 150, 950},  {13, 150, 1150}, {11, 150, 1350}, {12, 150, 1550},
                                 {8, 150, 1800}, {10, 2500, 1900}};
        for (const auto& f : places) {
            p.fieldFlags[static_cast<std::size_t>(f[0])] = 1;
            p.boxTexts[static_cast<std::size_t>(3 * f[0] - 2)] = "9";
            p.boxTexts[static_cast<std::size_t>(3 * f[0] - 1)] = std::to_string(f[1]);
            p.boxTexts[static_cast<std::size_t>(3 * f[0])] = std::to_string(f[2]);
        }
        p.illuminantFlags = {0, 1, 1, 1, 0, 0, 0};
        p.boxTexts[63] = "2000";  // graph width, height, X, Y
        p.boxTexts[64] = "1500";
        p.boxTexts[65] = "2500";
        p.boxTexts[66] = "200";
        p.boxTexts[67] = "9";     // recipe table: size, X, Y, pitch
        p.boxTexts[68] = "150";
        p.boxTexts[69] = "2000";
        p.boxTexts[70] = "200";
        p.boxTexts[78] = "4800";  // steps right and down
        p.boxTexts[79] = "3600";
        p.graphOn = 1;
        p.sheetOptions = onePerRow ? engine::SheetOptions{0, 1, 0, 0, 1} : engine::SheetOptions{0, 1, 1, 0, 0};
        ASSERT_TRUE(engine::writeLayoutProfile(engine::layoutProfileFile(0), p));
    }
    // The MI list's print button: slotRows, illuminants, MI texts, "AA", profile 0, the window.
    LIST9* openForSlots(const char* slotRows) {
        shared().ListRequest.clear();
        shared().ListRequest.setChars(1, 8, slotRows);
        shared().ListRequest.setChars(99, 2, "AA");
        shared().ListProfileIndex = 0;
        EXPECT_TRUE(ui::showForm("LIST9"));
        LIST9* w = recipeSheetWindow();
        w->noteActivated();
        return w;
    }
    QString printList(LIST9* w) {
        testing::click(&w->Label1[82]);
        testing::click(&w->Command1[2]);
        return w->lastPrintTarget;
    }
    testing::QtAppFirst app;
    testing::MiListStandIn list;
};

TEST_F(RecipeSheetPdfTest, TwoCandidatesPrintOnOnePageWithTheirNumbersNamesAndAmounts) {
    storeProfile(false);
    LIST9* w = openForSlots("25      ");
    const QString pdf = printList(w);
    ASSERT_TRUE(std::filesystem::exists(pdf.toStdString()));
    EXPECT_EQ(pageCount(pdf), 1);
    // The window tells where the document went; LIST shows no refusal.
    EXPECT_EQ(w->statusTip(), pdf);
    EXPECT_EQ(ui::backColour(&w->Command1[2]), ui::qb(7));
    const QString body = run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    // Slots 1 and 2 hold rows 2 and 5: the slots' colour numbers, the rows' MI and amounts.
    for (const char* expected : {"C-701", "C-702", "Colour no.", "Product", "Polo Navy", "MI", "0.32", "0.35",
                                 "Yellow 4GL", "0.12", "0.15", "Navy S-2G", "2.42", "2.45", "12.50", "TL84", "0.63", "Material",
                                 "Cotton"})
        EXPECT_TRUE(body.contains(QString::fromUtf8(expected))) << expected << "\n" << body.toStdString();
    EXPECT_FALSE(body.contains(QStringLiteral("C-703")));
    EXPECT_FALSE(body.contains(QStringLiteral("2.41")));  // row 1 is in no slot
    if (const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR")) {
        testing::click(&w->Label6[1]);  // the second slot's candidate in the labels
        w->grab().save(QString::fromStdString(std::string(keep) + "/recipe_sheet_candidates.png"));
        std::filesystem::copy_file(pdf.toStdString(), std::string(keep) + "/recipe_sheet_sample.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

TEST_F(RecipeSheetPdfTest, EightCandidatesOnePerRowPassThePaperAndTakeTwoPages) {
    storeProfile(true);
    LIST9* w = openForSlots("12345678");
    const QString pdf = printList(w);
    ASSERT_TRUE(std::filesystem::exists(pdf.toStdString()));
    EXPECT_EQ(pageCount(pdf), 2);
    // Rows of 3600 from 0 on A4 (16838 twips): four to a page.
    const QString first = run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                             QStringLiteral("1"), pdf, QStringLiteral("-")});
    const QString second = run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                                                              QStringLiteral("2"), pdf, QStringLiteral("-")});
    for (int r = 1; r <= 8; ++r) {
        const QString number = QStringLiteral("C-%1").arg(700 + r);
        EXPECT_EQ(first.contains(number), r <= 4) << r;
        EXPECT_EQ(second.contains(number), r > 4) << r;
    }
}

// Every file the printing left under the data root (documents and passing files).
std::vector<std::filesystem::path> printedFiles(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        const std::string ext = e.path().extension().string();
        if (ext == ".pdf" || ext == ".part") out.push_back(e.path());
    }
    return out;
}

TEST_F(RecipeSheetPdfTest, AListThatCannotBeWrittenShowsItsRefusalAndLeavesNoFile) {
    storeProfile(false);
    LIST9* w = openForSlots("25      ");
    // A file stands where the print folder should be.
    testing::writeBytes(root.path() / "d/zq18vrl/print", {'x'});
    const QString pdf = printList(w);
    EXPECT_TRUE(pdf.isEmpty());
    EXPECT_TRUE(w->statusTip().isEmpty());
    EXPECT_EQ(ui::backColour(&w->Command1[2]), ui::qb(ui::RefusalColour));
    EXPECT_TRUE(printedFiles(root.path()).empty());
    // With the folder back, the next LIST prints and the refusal goes.
    std::filesystem::remove(root.path() / "d/zq18vrl/print");
    testing::click(&w->Command1[2]);
    ASSERT_FALSE(w->lastPrintTarget.isEmpty());
    EXPECT_EQ(pageCount(w->lastPrintTarget), 1);
    EXPECT_EQ(ui::backColour(&w->Command1[2]), ui::qb(7));
    EXPECT_EQ(printedFiles(root.path()).size(), 1u);
}

// LIST with printer output on and nothing drawn prints no blank page.
TEST_F(RecipeSheetPdfTest, AListThatDrawsNothingPrintsNothing) {
    storeProfile(false);
    struct Case {
        const char* what;
        std::function<LIST9*()> open;
    };
    const Case cases[] = {
        {"the MI list closed", [&] {
             LIST9* w = openForSlots("25      ");
             list.Unload();
             return w;
         }},
        {"every print slot empty", [&] { return openForSlots("        "); }},
        {"a job sheet while another search runs", [&] {
             LIST9* w = openForSlots("25      ");
             shared().ListRequest.clear();
             shared().ListRequest.setChars(1, 4, "2403");
             shared().ListRequest.setChars(41, 7, "0000100");
             shared().ListRequest.setChars(99, 2, "BB");
             engine::searchControl().Running = true;
             return w;
         }},
    };
    for (const Case& c : cases) {
        LIST9* w = c.open();
        const QString pdf = printList(w);
        engine::searchControl().Running = false;
        EXPECT_TRUE(pdf.isEmpty()) << c.what;
        EXPECT_TRUE(printedFiles(root.path()).empty()) << c.what;
        EXPECT_EQ(ui::backColour(&w->Command1[2]), ui::qb(ui::RefusalColour)) << c.what;
        releaseRecipeSheetWindow();
        ASSERT_TRUE(ui::showForm("MIVRL"));
    }
}

}  // namespace
}  // namespace tinctor::library
