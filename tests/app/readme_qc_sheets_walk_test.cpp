// The README's sections "Quality control" and "Recipe sheets", walked as written on a fresh data
// root through the real windows opened from the real main window: "QC" under END with the main
// window's standard and batch, Save filing them, option "Z" (the whiteness window), the "CMC 2:1"
// caption (the live CIELAB window), "List" (the recipe sheet) and the bookmarks printed as job
// sheets.
#include <QLineEdit>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "library/recipe_sheet_window.h"
#include "platform/clock.h"
#include "qc/live_cielab_window.h"
#include "qc/qc_window.h"
#include "qc/whiteness_window.h"

#include "tests/app/readme_walk_fixture.h"

namespace tinctor::app::readme {
namespace {

// The files under `root` whose lower-case name `pick` takes.
std::vector<fs::path> filesUnder(const fs::path& root, const std::function<bool(const std::string&)>& pick) {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        std::string name = e.path().filename().string();
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (e.is_regular_file() && pick(name)) out.push_back(e.path());
    }
    return out;
}

// The 31 percent values of a shipped measurement ("STD_R=" and the values, each ended by a comma).
std::vector<double> shippedCurve(const char* name) {
    std::ifstream in(testing::sourceDataDir() / "measurements" / name);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<double> out;
    std::stringstream values(text.substr(text.find('=') + 1));
    std::string value;
    while (std::getline(values, value, ',') && out.size() < 31) out.push_back(std::atof(value.c_str()));
    return out;
}

std::string pdfText(const fs::path& pdf) {
    std::string text;
    if (FILE* p = ::popen(("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) text.append(buffer, n);
        ::pclose(p);
    }
    return text;
}

class ReadmeQcSheets : public RefusalFreeWalk {
protected:
    // With TINCTOR_WALK_GRABS set, the window as the walk saw it, for a look.
    static void grab(QWidget* window, const char* name) {
        if (const char* folder = std::getenv("TINCTOR_WALK_GRABS"); folder && window)
            window->grab().save(QString::fromStdString((fs::path(folder) / name).string()));
    }
    // The shown control nearest below `of`, overlapping its column.
    static QWidget* below(QWidget* window, QWidget* of) {
        if (!of) return nullptr;
        QWidget* best = nullptr;
        const QPoint o = placeOf(of);
        for (QWidget* w : window->findChildren<QWidget*>()) {
            const QPoint p = placeOf(w);
            if (!w->isVisible() || w->window() != window || p.y() <= o.y() || p.x() + w->width() <= o.x() ||
                p.x() >= o.x() + of->width() || !(w->inherits("QLabel") || w->inherits("QLineEdit")))
                continue;
            if (!best || p.y() < placeOf(best).y()) best = w;
        }
        EXPECT_TRUE(best) << "a control below \"" << textOf(*of) << "\"";
        return best;
    }
};

// "QC" (top left, under END) opens the QC window with the main window's standard and batch: the
// batch is listed with its difference, strength and grade; Save files the standard with its
// batches in the year's QC files and the day's log, once the standard has a name.
TEST_F(ReadmeQcSheets, QcUnderEndTakesTheMainWindowsStandardAndBatchAndSaveFilesThem) {
    firstMatch();
    QWidget* end = captioned(main, "END");
    QWidget* qcButton = captioned(main, "QC");
    ASSERT_TRUE(end && qcButton);
    EXPECT_GT(placeOf(qcButton).y(), placeOf(end).y()) << "under END";
    EXPECT_LT(placeOf(qcButton).x(), placeOf(end).x() + end->width()) << "under END";
    EXPECT_LT(placeOf(qcButton).x() - placeOf(main).x(), main->width() / 8) << "at the left";
    // The total colour difference under the main window's "CMC 2:1" caption, in the box under
    // "Total DE".
    EXPECT_EQ(below(main, captioned(main, "CMC 2:1")), captioned(main, "Total DE"));
    const double mainCmc = numberOf(*below(main, captioned(main, "Total DE")));
    ASSERT_GT(mainCmc, 0.0);

    auto* qc = dynamic_cast<qc::qc*>(clickOpens(qcButton));
    ASSERT_TRUE(qc);
    grab(qc, "qc_from_main.png");
    const auto standard = shippedCurve("standard.txt"), trial = shippedCurve("trial_dyeing.txt");
    ASSERT_EQ(standard.size(), 31u);
    ASSERT_EQ(trial.size(), 31u);
    for (int i = 1; i <= 31; ++i) {
        EXPECT_NEAR(qc->QcStandardCurve[i], standard[static_cast<std::size_t>(i - 1)], 0.01) << "point " << i;
        EXPECT_NEAR(qc->QcBatchCurve[i], trial[static_cast<std::size_t>(i - 1)], 0.01) << "point " << i;
    }
    // Row 1: the batch's CMC(2:1) difference (the main window's figure for the same pair), its
    // strength and its grade; a dyeing at 85 % strength fails the tolerance.
    EXPECT_NEAR(numberOf(qc->Label8[0]), mainCmc, 0.011);
    EXPECT_GT(numberOf(qc->Label9[0]), 0.0) << "strength";
    EXPECT_FALSE(textOf(qc->Label10[0]).empty()) << "grade";
    // Without a name in the box right of "Name", Measure and Save show the refusal colour and
    // neither measures nor files anything.
    QWidget* save = button(qc, "Save");
    QWidget* measureButton = button(qc, "Measure");
    ASSERT_TRUE(save && measureButton);
    testing::click(save);
    EXPECT_EQ(ui::backColour(save), ui::qb(ui::RefusalColour)) << "no name, nothing filed";
    EXPECT_TRUE(filesUnder(root.path(), [](const std::string& n) { return n.ends_with(".aaa") && n != "qc0000.aaa"; })
                    .empty());
    testing::click(measureButton);
    EXPECT_EQ(ui::backColour(measureButton), ui::qb(ui::RefusalColour)) << "no name, nothing measured";
    EXPECT_FALSE(qc->Measurement && qc->Measurement->waiting());
    ui::windows().refusals.clear();  // the two refusals the walk asked for
    type(rightOf(qc, captioned(qc, "Name")), "BR-001");
    // Measure takes the next batch into the selected row (row 2): the trial dyeing again, at the
    // same difference.
    measure("trial_dyeing.txt", button(qc, "Measure"), [qc] { return qc->Measurement && !qc->Measurement->waiting(); });
    if (qc->Measurement) started.push_back(qc->Measurement->programId());
    EXPECT_NEAR(numberOf(qc->Label8[1]), mainCmc, 0.011) << "row 2";
    // The two black boxes over "By centre" and "By standard": the batch's strength and the
    // standard's, whose ratio is the result panel's "Strength %".
    QWidget* byCentre = captioned(qc, "By centre");
    QWidget* byStandard = captioned(qc, "By standard");
    ASSERT_TRUE(byCentre && byStandard);
    QWidget* batchBox = &qc->Label7[11];
    QWidget* standardBox = &qc->Label7[52];
    EXPECT_EQ(placeOf(batchBox).x(), placeOf(byCentre).x());
    EXPECT_LT(placeOf(batchBox).y(), placeOf(byCentre).y());
    EXPECT_EQ(placeOf(standardBox).x(), placeOf(byStandard).x());
    const double batchStrength = numberOf(*batchBox), standardStrength = numberOf(*standardBox);
    ASSERT_GT(standardStrength, 0.0);
    EXPECT_NEAR(100 * batchStrength / standardStrength, numberOf(*rightOf(qc, captioned(qc, "Strength %"))), 0.6);
    // "By standard"'s box: the batches by their difference from the standard, the first at no
    // difference from itself; the box turns purple (not the refusal's magenta) and the
    // difference header names the list's formula, the one the tolerance is typed for.
    testing::click(standardBox);
    EXPECT_EQ(ui::backColour(standardBox), ui::qb(5));
    EXPECT_EQ(textOf(qc->Label8[0]), "0.00");
    EXPECT_EQ(textOf(qc->Label7[1]), "Cmc 2:1");
    grab(qc, "qc_review_by_standard.png");

    testing::click(save);
    EXPECT_NE(ui::backColour(save), ui::qb(ui::RefusalColour));
    const int year = platform::clock().now().year;
    const std::string yearFile = "qc" + std::to_string(year);
    const auto standards = filesUnder(root.path(), [&](const std::string& n) { return n == yearFile + ".aaa"; });
    ASSERT_EQ(standards.size(), 1u) << "the year's standards";
    EXPECT_EQ(fs::file_size(standards.front()), 432u);
    const auto batches = filesUnder(root.path(), [&](const std::string& n) { return n == yearFile + ".r41"; });
    ASSERT_EQ(batches.size(), 1u) << "the year's batch curves";
    EXPECT_EQ(fs::file_size(batches.front()), 2 * 138u) << "two batches";
    const std::string yy = std::to_string(year % 100 + 100).substr(1);
    const auto logs = filesUnder(root.path(), [&](const std::string& n) {
        return n.size() == 16 && n.starts_with("qc" + yy) && n.ends_with(".dat");
    });
    ASSERT_EQ(logs.size(), 1u) << "the day's log";
    EXPECT_EQ(fs::file_size(logs.front()), 183u);
}

// A click on another year in the year list keeps the standard and batches on screen, and Save
// files them as a new standard of the year shown.
TEST_F(ReadmeQcSheets, AnotherYearKeepsTheStandardAndBatchesAndSaveFilesThemThere) {
    firstMatch();
    auto* qc = dynamic_cast<qc::qc*>(clickOpens(captioned(main, "QC")));
    ASSERT_TRUE(qc);
    const int year = platform::clock().now().year;
    type(rightOf(qc, captioned(qc, "Name")), "BR-001");
    const std::string difference = textOf(qc->Label8[0]);
    ASSERT_FALSE(difference.empty());
    testing::click(captioned(qc, std::to_string(year - 1).c_str()));
    EXPECT_EQ(textOf(qc->Label8[0]), difference) << "the batch stays listed";
    EXPECT_EQ(textOf(*rightOf(qc, captioned(qc, "Name"))), "BR-001");
    testing::click(button(qc, "Save"));
    const auto filed = [&](int y) {
        return filesUnder(root.path(), [&](const std::string& n) { return n == "qc" + std::to_string(y) + ".aaa"; });
    };
    ASSERT_EQ(filed(year - 1).size(), 1u) << "filed in the year shown";
    EXPECT_EQ(fs::file_size(filed(year - 1).front()), 432u);
    EXPECT_TRUE(filed(year).empty()) << "not in this year's file";
}

// While a measured standard is not filed, a click on a filed standard's number is refused (the
// number turns magenta), and the new standard cannot take a filed standard's name (the box is
// refused and keeps the name it had); "Cls", the left of the two, drops the measurement, and the
// click then loads it.
TEST_F(ReadmeQcSheets, AnUnfiledStandardRefusesAnotherStandardUntilClsDropsIt) {
    firstMatch();
    auto* qc = dynamic_cast<qc::qc*>(clickOpens(captioned(main, "QC")));
    ASSERT_TRUE(qc);
    QWidget* name = rightOf(qc, captioned(qc, "Name"));
    type(name, "BR-001");
    testing::click(button(qc, "Save"));
    ASSERT_EQ(textOf(qc->Label13[0]), "BR-001") << "filed, on the standards page";
    // A new standard measured under another name, not filed.
    type(name, "BR-002");
    measure("standard.txt", button(qc, "Measure"), [qc] { return qc->Measurement && !qc->Measurement->waiting(); });
    if (qc->Measurement) started.push_back(qc->Measurement->programId());
    testing::click(&qc->Label12[0]);
    EXPECT_EQ(ui::backColour(&qc->Label12[0]), ui::qb(ui::RefusalColour));
    EXPECT_EQ(textOf(*name), "BR-002") << "the window keeps what it shows";
    type(name, "BR-001");
    EXPECT_EQ(textOf(*name), "BR-002") << "a filed name is not taken";
    EXPECT_EQ(ui::backColour(name), ui::qb(ui::RefusalColour));
    EXPECT_EQ(textOf(qc->Label13[0]), "BR-001") << "the filed standard is untouched";
    const auto cls = allCaptioned(qc, QStringLiteral("Cls"));
    ASSERT_EQ(cls.size(), 2u);
    testing::click(placeOf(cls[0]).x() < placeOf(cls[1]).x() ? cls[0] : cls[1]);
    testing::click(&qc->Label12[0]);
    EXPECT_EQ(textOf(*name), "BR-001") << "the filed standard loaded";
    ui::windows().refusals.clear();  // the refusals the walk asked for
}

// Search finds the standards of the name in the name box (the whole name, in any case; a part of
// it finds nothing), the two boxes between "-" and "+" show the hits and the one shown, and "+"
// steps through them, each loaded with its batches.
TEST_F(ReadmeQcSheets, SearchFindsTheFiledStandardByItsWholeNameInAnyCase) {
    firstMatch();
    auto* qc = dynamic_cast<qc::qc*>(clickOpens(captioned(main, "QC")));
    ASSERT_TRUE(qc);
    QWidget* name = rightOf(qc, captioned(qc, "Name"));
    type(name, "BR-001");
    const std::string difference = textOf(qc->Label8[0]);
    testing::click(button(qc, "Save"));
    ASSERT_EQ(textOf(*name), "") << "ready for the next standard";
    type(name, "br");
    testing::click(button(qc, "Search"));
    EXPECT_EQ(textOf(qc->Label7[17]), "0") << "a part of the name finds nothing";
    type(name, "br-001");
    testing::click(button(qc, "Search"));
    EXPECT_EQ(textOf(qc->Label7[17]), "1") << "one hit";
    EXPECT_EQ(textOf(qc->Label7[18]), "1");
    testing::click(&qc->Command4[1]);  // "+" right of the two boxes
    EXPECT_EQ(textOf(qc->Label8[0]), difference) << "the hit's batch listed";
    EXPECT_EQ(textOf(qc->Label13[0]), "BR-001");
}

// Option "Z" opens the whiteness window with the captions the README names; a click on the
// "CMC 2:1" caption in the middle of the main window (above the total colour difference) opens
// the live CIELAB window.
TEST_F(ReadmeQcSheets, OptionZOpensTheWhitenessWindowAndCmc21TheLiveCielabWindow) {
    firstMatch();
    QWidget* qc = clickOpens(captioned(main, "QC"));
    ASSERT_TRUE(qc);
    auto* whiteness = dynamic_cast<qc::WIYI*>(clickOpens(captioned(qc, "Z", Where::Left)));  // not the panel's "Z" column
    ASSERT_TRUE(whiteness);
    grab(whiteness, "whiteness_from_qc.png");
    for (const char* caption : {"~ 1", "~ 2", "W.I. ( CIE D65-10 )", "WI_CIE", "TW_CIE", "WI_ASTM", "YI_ASTM", "Print"})
        EXPECT_TRUE(shows(whiteness, caption)) << caption;
    // "~ 1" measures sample 1: its CIE whiteness under the panel's title and its four indices
    // under their titles.
    measure("standard.txt", button(whiteness, "~ 1"),
            [whiteness] { return whiteness->Measurement && !whiteness->Measurement->waiting(); });
    if (whiteness->Measurement) started.push_back(whiteness->Measurement->programId());
    grab(whiteness, "whiteness_sample_1.png");
    for (const char* title : {"WI_CIE", "TW_CIE", "WI_ASTM", "YI_ASTM"}) {
        QWidget* index = below(whiteness, captioned(whiteness, title));
        ASSERT_TRUE(index);
        EXPECT_FALSE(textOf(*index).empty()) << title;
    }
    QWidget* panelFigure = below(whiteness, captioned(whiteness, "W.I. ( CIE D65-10 )"));
    ASSERT_TRUE(panelFigure);
    EXPECT_NEAR(numberOf(*panelFigure), numberOf(*below(whiteness, captioned(whiteness, "WI_CIE"))), 0.05)
        << "the panel and the row show sample 1's CIE whiteness";
    EXPECT_TRUE(shows(whiteness, "555")) << "the poll's progress code: the indices computed";
    // A click on the figure switches the panel to the ASTM whiteness, and a second one back.
    testing::click(panelFigure);
    EXPECT_TRUE(shows(whiteness, "W.I. (ASTM)"));
    EXPECT_NEAR(numberOf(*panelFigure), numberOf(*below(whiteness, captioned(whiteness, "WI_ASTM"))), 0.05);
    testing::click(panelFigure);
    EXPECT_TRUE(shows(whiteness, "W.I. ( CIE D65-10 )"));
    whiteness->hide();
    qc->hide();
    settleMain();
    QWidget* cmc = captioned(main, "CMC 2:1");
    ASSERT_TRUE(cmc);
    const QPoint c = placeOf(cmc) - placeOf(main);
    EXPECT_GT(c.x(), main->width() / 3);
    EXPECT_LT(c.x(), main->width() * 2 / 3) << "in the middle of the window";
    auto* live = dynamic_cast<qc::LABQC*>(clickOpens(cmc));
    ASSERT_TRUE(live);
    // It keeps the difference of the current standard and sample: the main window's CMC(2:1).
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (live->Refreshes == 0 && std::chrono::steady_clock::now() < until) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    grab(live, "live_cielab_from_main.png");
    const std::string mainCmc = textOf(*below(main, captioned(main, "Total DE")));
    ASSERT_FALSE(mainCmc.empty());
    EXPECT_TRUE(shows(live, mainCmc.c_str())) << "CMC(2:1) " << mainCmc;
}

// "List" (bottom left, beside the job list) opens the recipe sheet with its field switches "1"
// to "20", "DH", SAVE, LIST and the "List" toggle. The saved job bookmarked in one of the eight
// bookmark cells left of "List" is printed as a job sheet by LIST with the toggle on, with its
// recipe and, under "Cost", its price.
TEST_F(ReadmeQcSheets, ListOpensTheRecipeSheetAndPrintsTheBookmarkedJob) {
    firstMatch();
    const std::string price = textOf(*below(main, captioned(main, "Price")));
    testing::click(captioned(main, "SAVE", Where::Left));
    testing::click(captioned(main, "BR-001"));  // the saved job in the job list
    QWidget* list = captioned(main, "List");
    ASSERT_TRUE(list);
    EXPECT_LT(placeOf(list).x() - placeOf(main).x(), main->width() / 4) << "at the left";
    EXPECT_GT(placeOf(list).y() - placeOf(main).y(), main->height() / 2) << "at the bottom";
    // The first bookmark cell: left of "List", at the bottom left.
    testing::click(&main->Label29[0]);
    EXPECT_LT(placeOf(&main->Label29[0]).x(), placeOf(list).x());
    EXPECT_FALSE(textOf(main->Label29[0]).empty()) << "the cell shows the job's record";
    grab(main, "main_bookmarked.png");

    auto* sheet = dynamic_cast<library::LIST9*>(clickOpens(list));
    ASSERT_TRUE(sheet);
    grab(sheet, "recipe_sheet_from_main.png");
    for (int k = 1; k <= 20; ++k) EXPECT_TRUE(shows(sheet, std::to_string(k).c_str())) << "switch " << k;
    for (const char* caption : {"DH", "SAVE", "LIST", "List"}) EXPECT_TRUE(shows(sheet, caption)) << caption;
    testing::click(captioned(sheet, "List"));  // the toggle beside LIST
    testing::click(captioned(sheet, "LIST"));
    std::vector<fs::path> pdfs;
    for (const auto& e : fs::recursive_directory_iterator(root.path()))
        if (e.path().extension() == ".pdf") pdfs.push_back(e.path());
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(pdfs.front().parent_path(), platform::hostPath("d:\\zq18vrl\\print"));
    const std::string text = pdfText(pdfs.front());
    if (text.empty()) GTEST_SKIP() << "no pdftotext (scripts/setup installs poppler-utils)";
    for (const char* expected : {"BR-001", "Golden Yellow GR", "Red 3B", "Blue BR"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // Under "Cost" the cost of the recipe in the sheet's first amount column ("Recipe", the
    // recipe dyed), priced as the main window prices a recipe: amount / 100 x the unit price of
    // data/demo_material/dyes.txt. The main window's "Price" is that of the corrected recipe.
    const std::pair<const char*, double> unitPrices[3] = {{"Golden Yellow GR", 36.80}, {"Red 3B", 48.60}, {"Blue BR", 47.80}};
    double cost = 0;
    for (const auto& [dye, unitPrice] : unitPrices) {
        const std::size_t at = text.find(dye);
        ASSERT_NE(at, std::string::npos) << dye;
        cost += std::atof(text.c_str() + at + std::strlen(dye)) / 100 * unitPrice;
    }
    char expected[32];
    std::snprintf(expected, sizeof expected, "Cost %.2f", cost);
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_GT(std::atof(price.c_str()), cost) << "the main window prices the corrected recipe";
    // End closes the sheet, and the main window then clears its bookmarks.
    testing::click(captioned(sheet, "End"));
    EXPECT_FALSE(sheet->isVisible());
    settleMain();
    EXPECT_EQ(textOf(main->Label29[0]), "");
}

// "Cls" beside "List" clears the bookmarks; the cells "1" to "6" right of "List" choose the
// layout profile the sheet opens with.
TEST_F(ReadmeQcSheets, ClsBesideListClearsTheBookmarksAndTheCellsRightOfListChooseTheProfile) {
    firstMatch();
    testing::click(captioned(main, "SAVE", Where::Left));
    testing::click(captioned(main, "BR-001"));
    testing::click(&main->Label29[0]);
    ASSERT_FALSE(textOf(main->Label29[0]).empty());
    QWidget* list = captioned(main, "List");
    QWidget* cls = captioned(main, "Cls");
    ASSERT_TRUE(list && cls);
    EXPECT_GT(placeOf(cls).x(), placeOf(list).x()) << "beside List";
    testing::click(cls);
    EXPECT_EQ(textOf(main->Label29[0]), "");
    EXPECT_EQ(textOf(main->Label30[0]), "");
    // The cell "3" right of "List": the sheet opens on the third of the six profiles (the
    // profile buttons along its top, the chosen one lit).
    QWidget* three = &main->Label31[3];
    EXPECT_EQ(textOf(*three), "3");
    EXPECT_GT(placeOf(three).x(), placeOf(list).x() + list->width() - 1) << "right of List";
    testing::click(three);
    auto* sheet = dynamic_cast<library::LIST9*>(clickOpens(list));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->CurrentProfileFile, engine::layoutProfileFile(2));
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(ui::backColour(&sheet->Label13[k]) == ui::backColour(&sheet->Label13[2]), k == 2) << "profile " << k;
}


// Building a profile: a field's size typed into its box is drawn at once; SAVE waits for the
// access code in the box at the top (or a click on "DH") and keeps the change for the next
// opening.
TEST_F(ReadmeQcSheets, TheAccessCodeAndSaveKeepAFieldSizeTypedIntoTheProfile) {
    toEnglish();
    QWidget* list = captioned(main, "List");
    auto* sheet = dynamic_cast<library::LIST9*>(clickOpens(list));
    ASSERT_TRUE(sheet);
    // Field 2's name, then its size box right of it.
    QWidget* size = rightOf(sheet, captioned(sheet, "Colour no.", Where::Top));
    ASSERT_TRUE(size && size->inherits("QLineEdit"));
    type(size, "12");
    QWidget* save = button(sheet, "SAVE");
    ASSERT_TRUE(save);
    EXPECT_FALSE(save->isEnabled()) << "SAVE waits for the access code";
    QWidget* code = rightOf(sheet, captioned(sheet, "List"));  // the box at the top, right of the toggle
    ASSERT_TRUE(code && code->inherits("QLineEdit"));
    type(code, "4172039586*");
    ASSERT_TRUE(save->isEnabled());
    testing::click(save);
    testing::click(captioned(sheet, "End"));
    settleMain();
    sheet = dynamic_cast<library::LIST9*>(clickOpens(captioned(main, "List")));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(textOf(*rightOf(sheet, captioned(sheet, "Colour no.", Where::Top))), "12") << "kept";
    save = button(sheet, "SAVE");
    ASSERT_TRUE(save);
    EXPECT_FALSE(save->isEnabled());
    testing::click(captioned(sheet, "DH"));
    EXPECT_EQ(textOf(*rightOf(sheet, captioned(sheet, "List"))), "4172039586*");
    EXPECT_TRUE(save->isEnabled());
}

// A language switched in the main window while the sheet is open renames its field names and
// captions at once: English, then Traditional Chinese at the next click on "State".
TEST_F(ReadmeQcSheets, TheSheetFollowsALanguageSwitchInTheMainWindow) {
    toEnglish();
    QWidget* sheet = clickOpens(captioned(main, "List"));
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(shows(sheet, "Date"));
    const auto states = allCaptioned(main, QStringLiteral("State"));
    ASSERT_FALSE(states.empty());
    testing::click(*std::min_element(states.begin(), states.end(),
                                     [](QWidget* a, QWidget* b) { return placeOf(a).x() < placeOf(b).x(); }));
    QApplication::processEvents();
    EXPECT_TRUE(shows(main, "狀態")) << "Traditional Chinese";
    EXPECT_TRUE(shows(sheet, "日期"));
    EXPECT_FALSE(shows(sheet, "Date"));
}

}  // namespace
}  // namespace tinctor::app::readme
