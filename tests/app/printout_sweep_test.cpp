// Every printout the program makes, printed from the program as a colourist prints it, with a
// long colour number and a dyed sample far from its standard (its blue end at 30 %), read back
// from the PDF: every word inside the page and clear of every other, no drawing cut by the
// page's edge, and the CIELAB diagram's point, line and lightness mark inside its frames.
// Printouts: the job sheet in the three languages, the candidate sheets of the metamerism-index
// list, the bracketing trials of the colour description, and the whiteness report with lines
// of both whiteness views and of both grey scales. The matching run and the automatic search
// print nothing (they hand their picks to the list, whose print is the candidate sheets).
#include <QLabel>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/qc/grey_scale_grading.h"
#include "engine/qc/whiteness_indices.h"
#include "library/recipe_sheet_window.h"
#include "qc/whiteness_window.h"
#include "search/auto_search.h"
#include "search/mi_list.h"
#include "tests/app/readme_walk_fixture.h"
#include "tests/support/pdf_words.h"

namespace tinctor::app::readme {
namespace {

// A long colour number: as many characters as the job's box keeps.
const char* const LongColourNumber = "BR-001-WINTER-NAVY-LOT-2027-09";

// One row of the printouts' table, printed with the test's output.
void tableRow(const std::string& printout, const std::string& language, int pages, std::size_t words,
              const std::vector<std::string>& faults) {
    std::printf("PRINTOUT | %s | %s | %d page(s) | %zu words | %s\n", printout.c_str(), language.c_str(), pages, words,
                faults.empty() ? "clear" : (std::to_string(faults.size()) + " fault(s): " + faults.front()).c_str());
}

// Every page of `pdf`: the words inside the page and none over another, no ink at the edges.
std::vector<std::string> pageFaults(const fs::path& pdf, const std::string& printout, const std::string& language) {
    std::vector<std::string> faults;
    int pages = 0;
    std::size_t words = 0;
    for (int p = 1; p <= 20; ++p) {
        const testing::PdfPage page = testing::pdfPageWords(pdf.string(), p);
        if (page.width <= 0) break;
        ++pages;
        words += page.words.size();
        for (const std::string& f : testing::layoutFaults(page)) faults.push_back("page " + std::to_string(p) + ": " + f);
        if (const std::string ink = inkNearTheEdges(pdf, p, 0.1); !ink.empty())
            faults.push_back("page " + std::to_string(p) + ": " + ink);
        if (const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR"))
            fs::copy_file(pageImageOf(pdf, p),
                          fs::path(keep) / (printout + "_" + language + "_page" + std::to_string(p) + ".png"),
                          fs::copy_options::overwrite_existing);
    }
    if (pages == 0) faults.push_back("no page read");
    if (const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR"))
        fs::copy_file(pdf, fs::path(keep) / (printout + "_" + language + ".pdf"), fs::copy_options::overwrite_existing);
    tableRow(printout, language, pages, words, faults);
    return faults;
}

// The CIELAB diagrams drawn on paper, read from the printer's record: each frame (a black box
// `side` wide and side - 80 high), the point's disc and line, and the lightness mark, which
// stand inside the square and the lightness strip. Returns the faults and counts the diagrams.
std::vector<std::string> diagramFaults(const ui::DrawRecord& ops, double side, int& diagrams) {
    std::vector<std::string> faults;
    const double r = side / 60, e = 1e-6;
    auto inside = [&](const QRectF& f, double x, double y) {
        return x >= f.left() - e && x <= f.right() + e && y >= f.top() - e && y <= f.bottom() + e;
    };
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const ui::DrawOp& box = ops[i];
        if (box.kind != ui::DrawKind::Box || std::abs(std::abs(box.x2 - box.x1) - side) > e ||
            std::abs(std::abs(box.y2 - box.y1) - (side - 80)) > e)
            continue;
        ++diagrams;
        const QRectF square = QRectF(QPointF(box.x1, box.y1), QPointF(box.x2, box.y2)).normalized();
        const QRectF strip(QPointF(square.left() + 1.03 * side, square.top()),
                           QPointF(square.left() + 1.128 * side, square.bottom()));
        const QPointF centre(square.left() + side / 2, square.top() + side / 2);
        int marks = 0;
        for (std::size_t j = i + 1; j < ops.size() && marks < 2; ++j) {
            const ui::DrawOp& op = ops[j];
            if (op.kind == ui::DrawKind::Circle && std::abs(op.x2 - r) < e) {
                if (!inside(marks == 0 ? square : strip, op.x1, op.y1))
                    faults.push_back((marks == 0 ? "the point at " : "the lightness mark at ") + std::to_string(op.x1) +
                                     ", " + std::to_string(op.y1) + " twips lies outside its frame");
                ++marks;
            }
            if (op.kind == ui::DrawKind::Line && std::abs(op.x1 - centre.x()) < e && std::abs(op.y1 - centre.y()) < e &&
                !inside(square, op.x2, op.y2))
                faults.push_back("the point's line runs to " + std::to_string(op.x2) + ", " + std::to_string(op.y2));
        }
        if (marks < 2) faults.push_back("a diagram without its point and mark");
    }
    return faults;
}

class PrintoutSweep : public PrintingWalk {
protected:
    // A measurement whose curve is the file's with its points 400-480 nm at 30 %: far from the
    // standard in its blue end.
    void measureFarOff(const char* file, const char* caption) {
        std::ifstream in(testing::sourceDataDir() / "measurements" / file);
        std::string line;
        std::getline(in, line);
        std::stringstream values(line.substr(line.find('=') + 1));
        std::string out = "STD_R=";
        int k = 0;
        for (std::string v; std::getline(values, v, ',');)
            if (!v.empty()) out += (k++ < 9 ? std::string("30.00") : v) + ",";
        const fs::path far = queue / "far_off_trial.txt";
        std::ofstream(far) << out << "\n";
        testing::click(button(main, caption));
        if (main->Measurement) started.push_back(main->Measurement->programId());
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while ((fs::exists(far) || !main->Measurement || main->Measurement->waiting()) &&
               std::chrono::steady_clock::now() < end) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
        QApplication::processEvents();
        EXPECT_FALSE(fs::exists(far)) << "the stand-in took the far-off trial";
    }
};

TEST_F(PrintoutSweep, TheJobSheetOfAFarOffTrialStaysInsideThePageAndItsDiagramInsideItsFrameInEveryLanguage) {
    toEnglish();
    ASSERT_NO_FATAL_FAILURE(predictTheFirstMatch());
    type(boxUnder("Colour no."), LongColourNumber);
    testing::click(captioned(main, "Adjust", Where::Top));
    measureFarOff("trial_dyeing.txt", "Dyed");
    testing::click(captioned(main, "SAVE", Where::Left));
    // The saved job in the job list: the label that begins with its colour number.
    QWidget* job = nullptr;
    for (QLabel* label : main->findChildren<QLabel*>())
        if (label->isVisible() && textOf(*label).rfind("BR-001-W", 0) == 0) job = label;
    ASSERT_TRUE(job) << "the saved job in the list";
    testing::click(job);
    auto* sheet = dynamic_cast<library::LIST9*>(clickOpens(captioned(main, "List")));
    ASSERT_TRUE(sheet);
    testing::click(captioned(sheet, "List"));  // the toggle beside LIST
    // The diagram on: the job's far-off point is what the sheet must keep in its frame.
    if (sheet->LabDiagramOn != 1) testing::click(&sheet->Label1[84]);
    ASSERT_EQ(sheet->LabDiagramOn, 1);
    ui::DrawRecord paper;
    sheet->printerRecord = &paper;
    const char* languages[3] = {"English", "Traditional Chinese", "Simplified Chinese"};
    for (int language = 0; language < 3; ++language) {
        if (language > 0) nextLanguage();
        paper.clear();
        const fs::path pdf = printedBy([&] { testing::click(captioned(sheet, "LIST")); });
        ASSERT_FALSE(pdf.empty());
        for (const std::string& f : pageFaults(pdf, "job_sheet", languages[language]))
            ADD_FAILURE() << languages[language] << ": " << f;
        int diagrams = 0;
        const double side = std::atof(textOf(sheet->Text1[82]).c_str());
        for (const std::string& f : diagramFaults(paper, side, diagrams)) ADD_FAILURE() << languages[language] << ": " << f;
        EXPECT_EQ(diagrams, 1) << "the job's sheet carries its diagram";
        // The CMC of the far-off trial is large: the point lies far beyond ±6.5 units.
        EXPECT_GT(std::atof(textOf(sheet->Label1[18]).c_str()), 10) << textOf(sheet->Label1[18]);
        // The illuminant figures stand under their name.
        const testing::PdfPage page = testing::pdfPageWords(pdf.string());
        const bool headed = std::any_of(page.words.begin(), page.words.end(), [](const testing::PdfWord& w) {
            return w.text.find("E*ab") != std::string::npos;
        });
        EXPECT_TRUE(headed) << "the ΔE*ab heading of the illuminant figures";
    }
    sheet->printerRecord = nullptr;
}

TEST_F(PrintoutSweep, TheCandidateSheetsOfTheMetamerismListStayInsideThePage) {
    measureInMain("standard.txt", "標準樣");
    toEnglish();
    // "Dye sets": the standard's three dyes stored, then "Auto" combines them; "Ok 8" hands the
    // pick to the metamerism-index list.
    ASSERT_NO_FATAL_FAILURE(storeTheDyesAsASet());
    search::MIVRL* list = nullptr;
    ASSERT_NO_FATAL_FAILURE(listTheAutomaticSearchsPick(list));
    type(rightOf(list, captioned(list, "Colour no.", Where::Top)), LongColourNumber);
    testing::click(&list->Label3[0]);   // row 1
    testing::click(&list->Label10[0]);  // print line 1
    auto* sheet = dynamic_cast<library::LIST9*>(clickOpens(captioned(list, "Print")));
    ASSERT_TRUE(sheet) << "the recipe sheet of the candidates";
    testing::click(captioned(sheet, "List"));  // the toggle beside LIST
    const fs::path pdf = printedBy([&] { testing::click(captioned(sheet, "LIST")); });
    ASSERT_FALSE(pdf.empty());
    for (const std::string& f : pageFaults(pdf, "candidate_sheets", "English")) ADD_FAILURE() << f;
}

TEST_F(PrintoutSweep, TheBracketingTrialsStayInsideThePage) {
    firstMatch();
    QWidget* description = clickOpens(captioned(main, "Adjust", Where::Left));
    ASSERT_TRUE(description);
    const fs::path pdf = printedBy([&] { testing::click(captioned(description, "LIST")); });
    ASSERT_FALSE(pdf.empty());
    for (const std::string& f : pageFaults(pdf, "bracketing_trials", "English")) ADD_FAILURE() << f;
}

// The whiteness report: a line of the CIE view and one of the ASTM view of a fabric with a
// long name, then both grey-scale lines; END prints it.
TEST_F(PrintoutSweep, TheWhitenessReportOfBothViewsStaysInsideThePage) {
    firstMatch();
    QWidget* qcWindow = clickOpens(captioned(main, "QC"));
    ASSERT_TRUE(qcWindow);
    auto* w = dynamic_cast<qc::WIYI*>(clickOpens(captioned(qcWindow, "Z", Where::Left)));
    ASSERT_TRUE(w);
    const fs::path pdf = root.path() / "whiteness_report.pdf";
    w->ReportTarget = QString::fromStdString(pdf.string());
    const colour::Curve white = [] {
        colour::Curve c;
        for (int k = 1; k <= 31; ++k) c[k] = static_cast<float>(88 + 14 * std::exp(-(k - 4) * (k - 4) / 8.0));
        return c;
    }();
    colour::Curve faded = white;
    for (int k = 1; k <= 9; ++k) faded[k] = 30;
    const char* name = "Bleached cotton poplin, winter lot 2027-09, roll 114";
    for (int view = 1; view <= 2; ++view) {
        w->Sample1 = white;
        w->Indices = engine::whitenessIndices(w->Sample1);
        w->Text1[0].setText(QString::fromUtf8(name));
        testing::click(&w->Label1[0]);
        if (w->WhitenessView != view) testing::click(&w->Label2[0]);
        ASSERT_EQ(w->WhitenessView, view);
        testing::click(&w->Command1[2]);  // PRINT
    }
    for (int row : {2, 3}) {  // the grey scales: colour change, staining
        w->Sample1 = white;
        w->Sample2 = faded;
        w->Grades = engine::gradeSamples(w->Sample1, w->Sample2, 100);
        w->Text1[0].setText(QString::fromUtf8(name));
        testing::click(&w->Label1[row]);
        testing::click(&w->Command1[2]);
    }
    testing::click(&w->Command1[1]);  // END prints the report
    ASSERT_TRUE(fs::exists(pdf));
    // This row passes once the report's own layout keeps its rules and names inside the page
    // (the whiteness window's files); until then it fails here, as it should.
    for (const std::string& f : pageFaults(pdf, "whiteness_report", "English"))
        ADD_FAILURE() << "whiteness report (its layout is the whiteness window's): " << f;
    const testing::PdfPage page = testing::pdfPageWords(pdf.string());
    int lines = 0;
    for (const testing::PdfWord& word : page.words) lines += word.text == "Name";
    EXPECT_EQ(lines, 4) << "four report entries";
}

}  // namespace
}  // namespace tinctor::app::readme
