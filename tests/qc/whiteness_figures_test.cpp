// The whiteness window's figures and what it leaves behind: the quality-control window's
// illuminant and observer are in force again after END, each panel shows only the selected
// row's figures of the samples measured now, a new opening shows none of the last one's, and
// the printed report stays inside the printable area of its A4 page.
#include <QApplication>
#include <QThread>
#include <chrono>

#include "qc/index_windows_registration.h"
#include "qc/whiteness_window.h"
#include "tests/qc/qc_fixture.h"
#include "tests/support/measuring_standin.h"
#include "tests/support/pdf_words.h"
#include "ui/colour_settings.h"

namespace tinctor::qc::test {
namespace {

using testing::click;

class WhitenessFigures : public QcWindowTest, protected testing::StandinSession {
protected:
    void SetUp() override {
        QcWindowTest::SetUp();
        if (IsSkipped()) return;
        registerIndexWindows();
        colour::loadWeightingTables();
        installStandin(root.path());
    }
    void TearDown() override {
        testing::endMeasuringStandins(started);
        releaseIndexWindows();
        QcWindowTest::TearDown();
    }
    WIYI* openWhiteness() {
        EXPECT_TRUE(ui::showFormModal("WIYI"));
        WIYI* w = whitenessWindow();
        w->MeasurementOptions.timeLimitSeconds = 20;
        return w;
    }
    // A "~" button clicked with `curve` queued; the poll runs until the answer is taken.
    void measureSample(WIYI* w, int button, const Curve& curve) {
        queueMeasurement(curve);
        click(&w->Command1[button]);
        ASSERT_TRUE(w->Measurement);
        started.push_back(w->Measurement->programId());
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(25);
        while (w->Timer1.interval() != 0 && std::chrono::steady_clock::now() < end) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
        QApplication::processEvents();
        ASSERT_EQ(w->Measurement->state(), colour::MeasureState::Answered);
    }
    void measureInQc(qc* w, const Curve& curve) {
        queueMeasurement(curve);
        click(&w->Command2[3]);
        ASSERT_TRUE(w->Measurement);
        started.push_back(w->Measurement->programId());
        testing::awaitMeasurement(*w->Measurement);
    }
};

// QC with a standard and a batch graded under A and the 2-degree observer; the whiteness
// window measures in its CIE view (D65, 10 degrees) and is closed with END: the illuminant,
// observer and tables are again those QC's lit selectors name, and the rows QC grades next
// (the old batch and a new one) are the A/2 figures, computed here from the CIE tables.
TEST_F(WhitenessFigures, EndPutsBackTheIlluminantAndObserverTheQcWindowShows) {
    qc* q = open();
    q->MeasurementOptions.timeLimitSeconds = 20;
    q->Text1[0].setText("Red 7");
    q->Text1_LostFocus(0);
    const Curve standard = redCurve(70), first = redCurve(66, 4), second = redCurve(60, 8);
    ASSERT_NO_FATAL_FAILURE(measureInQc(q, standard));
    ASSERT_NO_FATAL_FAILURE(measureInQc(q, first));
    click(&q->Label4[colour::IlluminantA - 1]);
    click(&q->Label5[35]);  // "2"
    ASSERT_EQ(colour::colorimetry().CurrentIlluminant, colour::IlluminantA);
    ASSERT_EQ(colour::colorimetry().CurrentObserver, colour::Observer2);
    double s[3], b1[3], b2[3];
    lab(standard, s);
    lab(first, b1);
    lab(second, b2);
    ASSERT_NEAR(std::stod(text(q->Label8[0])), cmc21(s, b1), 0.006) << "graded under A/2";
    const ui::ColourSettings before = ui::colourSettingsInForce();

    click(&q->Label7[34]);  // " Z "
    WIYI* w = whitenessWindow();
    ASSERT_TRUE(w->isVisible());
    w->MeasurementOptions.timeLimitSeconds = 20;
    ASSERT_NO_FATAL_FAILURE(measureSample(w, 4, bluishWhite()));
    ASSERT_EQ(text(w->Label1[0]), "W.I. ( CIE D65-10 )");
    click(&w->Command1[1]);  // END
    ASSERT_FALSE(w->isVisible());

    EXPECT_EQ(ui::colourSettingsInForce(), before) << ui::colourSettingsInForce().describe() << " after END, "
                                                   << before.describe() << " before";
    EXPECT_EQ(back(q->Label4[colour::IlluminantA - 1]), ui::qb(9)) << "A is still lit";
    ASSERT_NO_FATAL_FAILURE(measureInQc(q, second));
    EXPECT_NEAR(std::stod(text(q->Label8[0])), cmc21(s, b1), 0.006) << "the old batch, under A/2";
    EXPECT_NEAR(std::stod(text(q->Label8[1])), cmc21(s, b2), 0.006) << "the new batch, under A/2";
}

// Both samples measured: each row's panel shows its own figures and no other row's, neither
// the whiteness of sample 2 under a grade nor the colour-change grade under the staining.
TEST_F(WhitenessFigures, EachRowShowsOnlyItsOwnFigures) {
    WIYI* w = openWhiteness();
    ASSERT_NO_FATAL_FAILURE(measureSample(w, 4, bluishWhite()));
    ASSERT_NO_FATAL_FAILURE(measureSample(w, 0, yellowishWhite()));
    ASSERT_TRUE(w->Grades);
    ASSERT_FALSE(text(w->Label2[5]).empty()) << "sample 2's whiteness under the whiteness row";
    const std::string changeText = w->Grades->change.text, stainingText = w->Grades->staining.text;
    struct Row {
        int title;
        std::vector<std::pair<const QWidget*, std::string>> shown;  // the cells with figures
    };
    const Row rows[] = {
        {2, {{&w->Label3[0], "grade"}, {&w->Label3[1], changeText}}},
        {3, {{&w->Label3[2], "grade"}, {&w->Label3[3], stainingText}}},
    };
    const QWidget* panel[] = {&w->Label2[0], &w->Label7[0], &w->Label2[5], &w->Label2[6],
                              &w->Label3[0], &w->Label3[1], &w->Label3[2], &w->Label3[3]};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        click(&w->Label1[row.title]);
        for (const QWidget* cell : panel) {
            bool own = false;
            for (const auto& [shown, expected] : row.shown) {
                if (shown != cell) continue;
                own = true;
                EXPECT_FALSE(text(*cell).empty());
                if (expected != "grade") {
                    EXPECT_EQ(text(*cell), expected);
                }
            }
            if (!own) {
                EXPECT_EQ(text(*cell), "") << cell->objectName().toStdString() << " of another row";
            }
        }
    }
}

// END and a new opening: no figure of the last opening's samples is shown, and nothing of
// them is graded or printed.
TEST_F(WhitenessFigures, ANewOpeningShowsNoFigureOfTheLastOnesSamples) {
    WIYI* w = openWhiteness();
    ASSERT_NO_FATAL_FAILURE(measureSample(w, 4, bluishWhite()));
    ASSERT_NO_FATAL_FAILURE(measureSample(w, 0, yellowishWhite()));
    click(&w->Label1[2]);
    ASSERT_FALSE(text(w->Label10[5]).empty());
    click(&w->Command1[1]);
    w = openWhiteness();
    for (int i = 0; i <= 30; ++i) {
        EXPECT_EQ(text(w->Label9[i]), "") << "sample 1 at " << 400 + 10 * i;
        EXPECT_EQ(text(w->Label10[i]), "") << "sample 2 at " << 400 + 10 * i;
    }
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(text(w->Label2[i]), "") << i;
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(text(w->Label3[i]), "") << i;
    EXPECT_FALSE(w->Grades);
    EXPECT_FALSE(w->Indices);
    click(&w->Label1[2]);
    click(&w->Command1[2]);  // PRINT: nothing to print
    EXPECT_FALSE(w->Report);
    click(&w->Command1[1]);
}

// The report at the largest font, with a name longer than a line, the whiteness in both views
// and both grades: every word of every page lies inside the printable area (0.5 inch from each
// edge of the A4 sheet), none over another, and the whole name is printed.
TEST_F(WhitenessFigures, TheReportStaysInsideThePrintableAreaOfItsPage) {
    WIYI* w = openWhiteness();
    const fs::path pdf = root.path() / "whiteness_report.pdf";
    w->ReportTarget = QString::fromStdString(pdf.string());
    while (w->ReportFontSize != 16) click(&w->Label6[0]);
    const std::string name =
        "Bleached cotton poplin, optical brightener lot 2026-118 from the second finishing line, "
        "sample taken at the selvedge";
    struct Entry {
        int row, view;
    };
    for (const Entry e : {Entry{1, 1}, Entry{1, 2}, Entry{3, 1}, Entry{4, 1}}) {
        ASSERT_NO_FATAL_FAILURE(measureSample(w, 4, bluishWhite()));
        ASSERT_NO_FATAL_FAILURE(measureSample(w, 0, yellowishWhite()));
        w->Text1[0].setText(QString::fromStdString(name));
        click(&w->Label1[e.row - 1]);
        if (w->WhitenessView != e.view) click(&w->Label2[0]);
        click(&w->Command1[2]);
        ASSERT_NE(back(w->Command1[2]), ui::qb(ui::RefusalColour)) << "row " << e.row;
    }
    click(&w->Command1[1]);
    ASSERT_TRUE(fs::exists(pdf));
    constexpr double Margin = 36;  // points: half an inch
    std::string printed;
    int wordsSeen = 0;
    for (int page = 1; page <= w->ReportPages; ++page) {
        SCOPED_TRACE(page);
        const testing::PdfPage p = testing::pdfPageWords(pdf.string(), page);
        ASSERT_GT(p.width, 590.0);
        ASSERT_LT(p.width, 600.0) << "A4";
        for (const std::string& fault : testing::layoutFaults(p)) ADD_FAILURE() << fault;
        for (const testing::PdfWord& word : p.words) {
            ++wordsSeen;
            EXPECT_GE(word.xMin, Margin) << word.text;
            EXPECT_LE(word.xMax, p.width - Margin) << word.text;
            EXPECT_GE(word.yMin, Margin) << word.text;
            EXPECT_LE(word.yMax, p.height - Margin) << word.text;
            printed += word.text + " ";
        }
    }
    EXPECT_GT(wordsSeen, 40);
    EXPECT_NE(printed.find("sample taken at the selvedge"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Bleached cotton poplin,"), std::string::npos) << printed;
    for (const char* head : {"Whiteness ( CIE D65-10 )", "Whiteness ( ASTM )", "colour change", "staining"})
        EXPECT_NE(printed.find(head), std::string::npos) << head;
    if (const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR"))
        std::system(("pdftoppm -r 60 -png -f 1 -l 1 '" + pdf.string() + "' '" + keep + "/whiteness_report'").c_str());
}

}  // namespace
}  // namespace tinctor::qc::test
