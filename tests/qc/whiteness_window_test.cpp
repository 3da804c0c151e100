// The whiteness window: the indices against an independent double-precision computation
// from the CIE tables, the grades of real curves, measuring end to end through the stand-in
// measuring program, the report, the code boxes' bytes and the screen in three languages.
#include <signal.h>

#include <QApplication>
#include <QPixmap>
#include <QThread>
#include <chrono>
#include <cstdlib>

#include "engine/qc/wiswap_file.h"
#include "platform/process.h"
#include "qc/index_windows_registration.h"
#include "qc/whiteness_window.h"
#include "qc/whiteness_window_layout.h"
#include "tests/qc/qc_fixture.h"
#include "tests/support/cie_reference.h"
#include "tests/support/measuring_standin.h"
#include "tests/support/screen_checks.h"
#include "tools/lib/cie_tables.h"
#include "ui/caption_loader.h"

namespace tinctor::qc::test {
namespace {

using testing::click;

// X, Y, Z (white Y = 100) of a curve and of the white, summed in double from the published
// tables at 400..700 nm in 10 nm steps.
struct Xyz {
    // The white's Y has no field: dividing by the white's own Y sum makes it exactly 100, and the
    // formulas below write 100 in its place.
    double X, Y, Z, Xn, Zn;
};
// Works without the engine, so that a mistake there cannot hide in the expected value. A
// wavelength absent from a table counts as 0 and then drops out of the sample's sum and the
// white's alike.
Xyz referenceXyz(const Curve& c, const char* illuminant, bool tenDegree) {
    const auto dir = tools::colordFolder();
    const auto cmf = tools::readSpectralFile(dir / "cmf" / (tenDegree ? "CIE1964-10deg-XYZ.cmf" : "CIE1931-2deg-XYZ.cmf"));
    const auto spd = tools::readSpectralFile(dir / "illuminant" / (std::string(illuminant) + ".sp"));
    EXPECT_EQ(cmf.size(), 3u);
    EXPECT_FALSE(spd.empty());
    double s[3] = {0, 0, 0}, w[3] = {0, 0, 0};
    for (int k = 1; k <= 31; ++k) {
        // Curve slots start at 1: k = 1 is 400 nm and k = 31 is 700 nm.
        const double nm = 400 + 10 * (k - 1), S = spd[0].at(nm).value_or(0);
        for (int i = 0; i < 3; ++i) {
            const double weight = S * cmf[static_cast<std::size_t>(i)].at(nm).value_or(0);
            // The curve holds percent, so it is divided by 100 here and the white's sum is not. A
            // curve of 100 everywhere then gives s equal to w, the white itself.
            s[i] += c[k] / 100.0 * weight;
            w[i] += weight;
        }
    }
    // All five values are divided by the same w[1], so the illuminant table's scale and the 10 nm
    // step cancel out.
    return {100 * s[0] / w[1], 100 * s[1] / w[1], 100 * s[2] / w[1], 100 * w[0] / w[1], 100 * w[2] / w[1]};
}

// A curve with no colour of its own. flat(100) has the chromaticity of the white and Y = 100, so
// CIE whiteness is 100 + 800 × 0 + 1700 × 0 = 100 and the tint is 0.
Curve flat(float percent) {
    Curve c;
    for (int k = 1; k <= 31; ++k) c[k] = percent;
    return c;
}

// Holds what the window tests share: opening the window, running one measurement to its end, and
// ending the measuring programs that a test leaves behind.
class WhitenessTest : public QcWindowTest {
protected:
    void SetUp() override {
        QcWindowTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // setup would go on for a skipped test.
        if (IsSkipped()) return;
        registerIndexWindows();
        colour::loadWeightingTables();
    }
    void TearDown() override {
        // The check for pid > 0 matters: kill() with 0 signals the whole process group, the test
        // program included, and a negative number signals other groups.
        for (int pid : started)
            if (pid > 0 && platform::isRunning(pid)) ::kill(pid, SIGKILL);  // only what this test started
        // Environment variables belong to the process and outlive the test. They are cleared here
        // as well because a test that stops at a failed ASSERT never reaches its own unsetenv.
        for (const char* name : {"TINCTOR_MEASURE_QUEUE", "TINCTOR_MEASURE_SLOW_MS", "TINCTOR_MEASURE_RECORDS"})
            ::unsetenv(name);
        releaseIndexWindows();
        QcWindowTest::TearDown();
    }
    // The limit of 20 s is set at each opening and must stay below the 25 s that startAndAwait
    // waits, so that an unanswered measurement gives up by itself before the test stops waiting.
    WIYI* open() {
        EXPECT_TRUE(ui::showForm("WIYI"));
        WIYI* w = whitenessWindow();
        w->MeasurementOptions.timeLimitSeconds = 20;
        return w;
    }
    // Clicks a "~" button and lets events through until its measurement has ended.
    void startAndAwait(WIYI* w, int button) {
        click(&w->Command1[button]);
        ASSERT_TRUE(w->Measurement);
        // Noted before the wait, so that TearDown can end the program even if the measurement
        // never finishes.
        started.push_back(w->Measurement->programId());
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(25);
        // An interval of 0 on the window's timer is the sign that the measurement is over. No
        // event loop runs in a test, so the timer fires only while processEvents is called here.
        // Reaching the deadline is no failure in itself; the callers find it by checking the
        // measurement's state.
        while (w->Timer1.interval() != 0 && std::chrono::steady_clock::now() < end) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
    }
    // For measurements that must succeed. Button 4 measures sample 1 and button 0 measures sample
    // 2. A test that expects a refusal calls startAndAwait directly, since this helper insists on
    // the state Answered.
    void measure(WIYI* w, int button) {
        ASSERT_NO_FATAL_FAILURE(startAndAwait(w, button));
        QApplication::processEvents();
        ASSERT_EQ(w->Measurement->state(), colour::MeasureState::Answered);
    }
    std::vector<int> started;
};

TEST_F(WhitenessTest, TheFlatWhiteIsWhitenessHundredWithoutTint) {
    const auto w = engine::whitenessIndices(flat(100));
    ASSERT_TRUE(w);
    EXPECT_NEAR(w->wiCie, 100.0, 0.05);
    EXPECT_NEAR(w->twCie, 0.0, 0.05);
    // The caller's setting is put back.
    EXPECT_EQ(colour::colorimetry().CurrentIlluminant, colour::IlluminantD65);
    EXPECT_EQ(colour::colorimetry().CurrentObserver, colour::Observer10);
}

TEST_F(WhitenessTest, IndicesOfRealCurvesAgreeWithTheCieTables) {
    // Illuminant A is used by none of the four indices. Setting it first shows both that the
    // indices do not depend on the caller's setting and, at the end of the test, that this setting
    // comes back instead of a fixed D65.
    colour::colorimetry().CurrentIlluminant = colour::IlluminantA;
    colour::loadWeightingTables();
    for (const Curve& c : {bluishWhite(), yellowishWhite()}) {
        const auto w = engine::whitenessIndices(c);
        ASSERT_TRUE(w);
        const Xyz d65 = referenceXyz(c, "CIE-D65", true), c10 = referenceXyz(c, "CIE-C", true),
                  c2 = referenceXyz(c, "CIE-C", false);
        // The plain 100 in the white's sum is its Y, which Xyz does not carry.
        const double s = d65.X + d65.Y + d65.Z, sn = d65.Xn + 100 + d65.Zn;
        const double x = d65.X / s, y = d65.Y / s, xn = d65.Xn / sn, yn = 100 / sn;
        EXPECT_NEAR(w->wiCie, d65.Y + 800 * (xn - x) + 1700 * (yn - y), 0.05);
        EXPECT_NEAR(w->twCie, 900 * (xn - x) - 650 * (yn - y), 0.02);
        EXPECT_NEAR(w->wiAstm, 3.388 * c10.Z - 3 * c10.Y, 0.05);
        const double s2 = c2.X + c2.Y + c2.Z;
        // The yellowness is written with chromaticities; s2 cancels, so this equals 100 (1.28 X -
        // 1.06 Z) / Y, the form used by referenceIndices further down.
        EXPECT_NEAR(w->yiAstm, 100 * (1.28 * c2.X / s2 - 1.06 * c2.Z / s2) / (c2.Y / s2), 0.05);
    }
    EXPECT_EQ(colour::colorimetry().CurrentIlluminant, colour::IlluminantA);
    // The bluish white is whiter and less yellow than the yellowish one.
    EXPECT_GT(engine::whitenessIndices(bluishWhite())->wiCie, engine::whitenessIndices(yellowishWhite())->wiCie);
    EXPECT_LT(engine::whitenessIndices(bluishWhite())->yiAstm, engine::whitenessIndices(yellowishWhite())->yiAstm);
}

TEST_F(WhitenessTest, ACurveThatDoesNotConvertHasNoIndicesAndNoGrades) {
    Curve sparse;
    // Only 400 to 540 nm are filled, and the rest stays at 0. The grades are tried with this curve
    // in either place, because one unusable sample is enough to leave no grade.
    for (int k = 1; k <= 15; ++k) sparse[k] = 50;
    EXPECT_FALSE(engine::whitenessIndices(sparse));
    EXPECT_FALSE(engine::gradeSamples(sparse, flat(50), 100));
    EXPECT_FALSE(engine::gradeSamples(flat(50), sparse, 100));
}

// The red and the weaker, bluer red: computed from the CIE tables (D65, 10 degrees), ΔE*ab
// 15.7036 and C1* 55.2502 give D = ΔE (1 - 0.5 C1*/100) = 11.3655 at 100 %; the grades are
// worked by hand on the two AATCC scales (colour change 0 0.8 1.7 2.5 3.4 4.8 6.8 9.6 13.6,
// staining 0 2.2 4.3 6 8.5 12 16 24 34.1 for grades 5 to 1 in half steps).
TEST_F(WhitenessTest, GradesOfTwoCurvesFollowTheGreyScalesByHand) {
    const Curve one = redCurve(70), two = redCurve(62, 5);
    double a[3], b[3];
    lab(one, a);
    lab(two, b);
    // The expected grades below hold only for this pair. The test stops here if the curves or the
    // colour computation move, because each later mismatch would then point at the grey scales
    // instead. The hypot term is the chroma of the first sample: 15.7036 × (1 - 0.276251) =
    // 11.3655.
    ASSERT_NEAR(cie76(a, b) * (1 - 0.5 * std::hypot(a[1], a[2]) / 100), 11.3655, 1e-3) << "the pair worked by hand";
    struct Case {
        int percent;
        double change;
        const char* changeText;
        double staining;
        const char* stainingText;
    };
    // The percentage multiplies D before the scales are read: 50 % gives 11.3655 / 2 = 5.6827 and
    // 150 % gives 17.0482. The third case lies past the end of the colour change scale and shows
    // that the grade stops at 1.
    const Case cases[] = {
        // D 11.3655: change 1.5 - (11.3655 - 9.6)/4 × 0.5, nearest 9.6; staining 3 - (11.3655 - 8.5)/3.5 × 0.5, nearest 12.
        {100, 1.2793, " 1-2 ", 2.5906, " 2-3 "},
        // D 5.6827: change 2.5 - (5.6827 - 4.8)/2 × 0.5, nearest 4.8; staining 4 - (5.6827 - 4.3)/1.7 × 0.5, nearest 6.
        {50, 2.2793, " 2-3 ", 3.5933, " 3-4 "},
        // D 17.0482: change beyond 13.6, grade 1; staining 2 - (17.0482 - 16)/8 × 0.5, nearest 16.
        {150, 1.0, "  1  ", 1.9345, "  2  "},
    };
    for (const Case& c : cases) {
        const auto g = engine::gradeSamples(one, two, c.percent);
        ASSERT_TRUE(g) << c.percent;
        EXPECT_NEAR(g->change.grade, c.change, 2e-3) << c.percent;
        // The text is compared with its blanks. In these cases it is five characters wide, a whole
        // grade as "  1  " and a half grade as " 1-2 ", which stands for 1.5.
        EXPECT_EQ(g->change.text, c.changeText) << c.percent;
        EXPECT_NEAR(g->staining.grade, c.staining, 2e-3) << c.percent;
        EXPECT_EQ(g->staining.text, c.stainingText) << c.percent;
    }
}

TEST_F(WhitenessTest, CodeBoxesWriteWholeNumbersIntoWiswap) {
    EXPECT_TRUE(engine::writeWiswap(1, "12.5"));
    EXPECT_TRUE(engine::writeWiswap(2, "13.5"));
    // The file is two 32-bit integers, low byte first, with code 1 at byte 0 and code 2 at byte 4.
    // Halves go to the even neighbour: 12.5 is stored as 12 and 13.5 as 14.
    EXPECT_EQ(testing::readBytes(engine::wiswapPath()), (std::vector<uint8_t>{12, 0, 0, 0, 14, 0, 0, 0}));
    // Refused are zero, negative numbers, text, and numbers too large for a signed 32-bit integer;
    // 2147483648 is the first of these, and the next line shows that one less is accepted.
    for (const char* bad : {"9E+99", "0", "-3", "abc", "2147483648"}) EXPECT_FALSE(engine::writeWiswap(1, bad)) << bad;
    EXPECT_TRUE(engine::writeWiswap(1, "2147483647"));
    // Writing code 1 replaces only its own four bytes, so the 14 of code 2 still stands after the
    // refusals and the new write.
    EXPECT_EQ(testing::readBytes(engine::wiswapPath()), (std::vector<uint8_t>{0xff, 0xff, 0xff, 0x7f, 14, 0, 0, 0}));
    EXPECT_EQ(engine::wiswapPath().parent_path().filename(), "dozi");
}

TEST_F(WhitenessTest, ARefusedCodeShowsTheRefusalColourOnItsBox) {
    WIYI* w = open();
    w->Text2[0].setText("9E+99");
    // The handler is called directly, so this test does not depend on the box really holding the
    // focus.
    w->Text2_LostFocus(0);
    EXPECT_EQ(back(w->Text2[0]), ui::qb(ui::RefusalColour));
    // The refused text must leave nothing on disk, not even an empty file.
    EXPECT_FALSE(fs::exists(engine::wiswapPath()));
}

// The two code boxes lie below the design size; shown here so that they can take the focus.
TEST_F(WhitenessTest, CodeBoxesHoldSevenCharactersAndLeadToTheFirstMeasureButton) {
    WIYI* w = open();
    for (int i = 0; i < 2; ++i) w->Text2[i].show();
    // Focus can arrive only after the window system's events have been handled, so it is asked for
    // up to three times. The caller must assert the result, since key presses are meaningful only
    // from a known starting box.
    auto focusOn = [](QWidget& box) {
        for (int attempt = 0; attempt < 3 && QApplication::focusWidget() != &box; ++attempt) {
            box.setFocus();
            QApplication::processEvents();
        }
        return QApplication::focusWidget() == &box;
    };
    // The key goes straight to the given box, whichever widget has the focus; the events are then
    // processed so that a focus change can be seen at once.
    auto press = [](QWidget& box, int key, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&box, &event);
        QApplication::processEvents();
    };
    ASSERT_TRUE(focusOn(w->Text2[0]));
    // Seven characters hold at most 9999999 in plain digits, well inside the range that
    // writeWiswap accepts, but an exponent such as 9E+99 still fits and has to be refused there.
    EXPECT_EQ(w->Text2[0].maxLength(), 7);
    press(w->Text2[0], Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(QApplication::focusWidget(), &w->Text2[1]);
    EXPECT_EQ(w->Text2[1].maxLength(), 7);
    press(w->Text2[1], Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(QApplication::focusWidget(), &w->Command1[0]);
    ASSERT_TRUE(focusOn(w->Text2[1]));
    // Up is not simply the reverse of Return: from the second box it goes to the first, and from
    // the first to the measure button, where Return from the second box leads as well.
    press(w->Text2[1], Qt::Key_Up, {});
    EXPECT_EQ(QApplication::focusWidget(), &w->Text2[0]);
    press(w->Text2[0], Qt::Key_Up, {});
    EXPECT_EQ(QApplication::focusWidget(), &w->Command1[0]);
}

TEST_F(WhitenessTest, MeasuringBothSamplesFillsThePanelsAndLeavesTheSharedCurves) {
    const fs::path queue = testing::installMeasuringStandin(root.path());
    ASSERT_FALSE(queue.empty());
    WIYI* w = open();
    const Curve one = bluishWhite(), two = yellowishWhite();
    testing::queueReflectance(queue, 1, one);
    measure(w, 4);
    EXPECT_NEAR(w->Sample1[5], one[5], 0.006);
    EXPECT_FALSE(colour::isPresent(shared().StandardReflectance)) << "the window's own sample, no standard";
    EXPECT_EQ(text(w->Label1[0]), "W.I. ( CIE D65-10 )");
    EXPECT_FALSE(text(w->Label2[0]).empty());
    EXPECT_FALSE(text(w->Label2[1]).empty());  // the index grid
    EXPECT_TRUE(w->Command1[0].isEnabled());
    EXPECT_TRUE(w->Command1[4].isEnabled());

    testing::queueReflectance(queue, 2, two);
    measure(w, 0);
    EXPECT_NEAR(w->Sample2[20], two[20], 0.006);
    EXPECT_FALSE(colour::isPresent(shared().BatchReflectance)) << "the window's own sample, no dyed sample";
    EXPECT_NEAR(w->Sample1[5], one[5], 0.006) << "a one-curve answer changes only its sample";
    // Grades compare two samples, so they are looked for only after the second measurement.
    ASSERT_TRUE(w->Grades);
    // Selecting the staining row is what brings its grade into Label3[3].
    click(&w->Label1[3]);
    EXPECT_EQ(text(w->Label3[3]), w->Grades->staining.text);
    click(&w->Label1[0]);  // sample 2's whiteness stands under the whiteness row
    EXPECT_FALSE(text(w->Label2[5]).empty());
}

// The four indices of a curve from the published tables alone (the system's rules for which
// points take part): CIE whiteness and the 10-degree tint under D65, ASTM whiteness under C (10 degrees), ASTM D1925 yellowness under C
// (2 degrees), YI = 100 (1.28 X - 1.06 Z) / Y.
struct ReferenceIndices {
    // referenceIndices fills these by position, so the order here must match its return statement.
    double wi, tint, wiAstm, yi;
};
// Unlike referenceXyz, which sums all 31 points as they stand, this goes through
// cieReferenceColour with its rules for the points taking part. That matters for a curve with a 0
// at one end, such as the third fabric below.
ReferenceIndices referenceIndices(const Curve& c) {
    const auto colourOf = [&c](int16_t illuminant, int16_t observer) {
        const auto r = testing::cieReferenceColour(c, illuminant, observer);
        EXPECT_TRUE(r);
        // With no colour the failure is already recorded; a default one is returned so that the
        // empty optional is not read.
        return r.value_or(testing::CieReferenceColour{});
    };
    const auto d65 = colourOf(colour::IlluminantD65, colour::Observer10), c10 = colourOf(colour::IlluminantC, colour::Observer10),
               c2 = colourOf(colour::IlluminantC, colour::Observer2);
    const double s = d65.X + d65.Y + d65.Z, sn = d65.Xn + 100 + d65.Zn;
    const double x = d65.X / s, y = d65.Y / s, xn = d65.Xn / sn, yn = 100 / sn;
    return {d65.Y + 800 * (xn - x) + 1700 * (yn - y), 900 * (xn - x) - 650 * (yn - y), 3.388 * c10.Z - 3 * c10.Y,
            100 * (1.28 * c2.X - 1.06 * c2.Z) / c2.Y};
}

// Sample 1 and 2 measured through the stand-in: every figure on the screen stands under the
// title that names it, and agrees with the indices computed here from the CIE tables; the
// index grid lies inside the window; no other figure stands beside the whiteness.
TEST_F(WhitenessTest, EveryFigureOnScreenIsTheIndexItsTitleNames) {
    const fs::path queue = testing::installMeasuringStandin(root.path());
    ASSERT_FALSE(queue.empty());
    WIYI* w = open();
    const Curve one = bluishWhite(), two = yellowishWhite();
    const ReferenceIndices first = referenceIndices(one), second = referenceIndices(two);
    testing::queueReflectance(queue, 1, one);
    measure(w, 4);
    testing::queueReflectance(queue, 2, two);
    measure(w, 0);
    // Two decimals shown of a single-precision computation.
    constexpr double Shown = 0.01;
    auto figure = [](const QWidget& cell) {
        const std::string t = text(cell);
        EXPECT_FALSE(t.empty());
        // An empty cell gives 1e9, far from any expected index, because std::stod would throw on
        // an empty text and end the test before the remaining cells are checked.
        return t.empty() ? 1e9 : std::stod(t);
    };
    // The grid: title above value, all in sight.
    const struct {
        // Title and cell numbers do not run in step: title 4 stands over cell 2, title 5 over cell
        // 3 and title 6 over cell 4. The pairs are therefore written out.
        int title, cell;
        const char* name;
        double value;
    } grid[] = {{1, 1, "WI_CIE", first.wi}, {4, 2, "TW_CIE", first.tint}, {5, 3, "WI_ASTM", first.wiAstm},
                {6, 4, "YI_ASTM", first.yi}};
    // Run in the CIE view, in the ASTM view and with a grid title selected. The grid must show the
    // same four indices of sample 1 each time, since only the whiteness row follows the view.
    auto checkGrid = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const auto& g : grid) {
            EXPECT_EQ(text(w->Label1[g.title]), g.name);
            EXPECT_NEAR(figure(w->Label2[g.cell]), g.value, Shown) << g.name;
            for (const QWidget* c : {static_cast<const QWidget*>(&w->Label1[g.title]), static_cast<const QWidget*>(&w->Label2[g.cell])}) {
                EXPECT_TRUE(c->isVisible()) << g.name;
                // A child widget counts as visible even where its parent cuts it off, so its place
                // inside the window is checked separately.
                EXPECT_TRUE(w->rect().contains(c->geometry())) << g.name;
            }
            EXPECT_LE(w->Label1[g.title].geometry().bottom(), w->Label2[g.cell].geometry().top()) << g.name;
        }
    };
    checkGrid("CIE view");
    EXPECT_EQ(text(w->Label1[0]), "W.I. ( CIE D65-10 )");
    // In the whiteness row, Label2[0] belongs to sample 1 and Label2[5] to sample 2.
    EXPECT_NEAR(figure(w->Label2[0]), first.wi, Shown);
    EXPECT_NEAR(figure(w->Label2[5]), second.wi, Shown);
    EXPECT_EQ(text(w->Label7[0]), "");
    EXPECT_EQ(text(w->Label2[6]), "");

    click(&w->Label2[0]);  // the ASTM view
    EXPECT_EQ(text(w->Label1[0]), "W.I. (ASTM)");
    EXPECT_NEAR(figure(w->Label2[0]), first.wiAstm, Shown);
    EXPECT_NEAR(figure(w->Label2[5]), second.wiAstm, Shown);
    EXPECT_EQ(text(w->Label7[0]), "");
    EXPECT_EQ(text(w->Label2[6]), "");
    checkGrid("ASTM view");

    click(&w->Label1[1]);  // the grid's first title selected: its cell keeps its own index
    checkGrid("grid title selected");
    // Colour 14 marks the selected title and 7 is the plain ground, so moving the selection must
    // also set the old title back to 7.
    EXPECT_EQ(back(w->Label1[1]), ui::qb(14));
    click(&w->Label1[0]);
    EXPECT_EQ(back(w->Label1[1]), ui::qb(7)) << "only the selected title is marked";
    EXPECT_EQ(back(w->Label1[0]), ui::qb(14));
}

// A request the measuring program leaves unanswered (its queue is empty) marks the button
// clicked, and only it; the mark goes with the next request, with CLEAR and with a new
// opening.
TEST_F(WhitenessTest, ARefusedMeasurementMarksItsButtonUntilItsCauseIsGone) {
    const fs::path queue = testing::installMeasuringStandin(root.path());
    ASSERT_FALSE(queue.empty());
    WIYI* w = open();
    // The counterpart of measure: the wait must end with the measurement given up.
    auto unanswered = [&](int button) {
        ASSERT_NO_FATAL_FAILURE(startAndAwait(w, button));
        ASSERT_EQ(w->Measurement->state(), colour::MeasureState::GaveUp);
    };
    unanswered(4);
    EXPECT_EQ(back(w->Command1[4]), ui::qb(ui::RefusalColour));
    EXPECT_EQ(back(w->Command1[0]), ui::qb(7)) << "the other button asked for nothing";
    click(&w->Command1[3]);  // CLEAR
    EXPECT_EQ(back(w->Command1[4]), ui::qb(7));

    unanswered(0);
    EXPECT_EQ(back(w->Command1[0]), ui::qb(ui::RefusalColour));
    EXPECT_EQ(back(w->Command1[4]), ui::qb(7));
    click(&w->Command1[1]);  // END
    // The pointer is fetched anew after END, and the mark must not come along from the previous
    // opening.
    w = open();
    EXPECT_EQ(back(w->Command1[0]), ui::qb(7)) << "a new opening";

    // The button is marked again first, so that the last check shows the mark being removed by an
    // answer and not merely absent.
    unanswered(4);
    testing::queueReflectance(queue, 1, bluishWhite());
    measure(w, 4);
    EXPECT_EQ(back(w->Command1[4]), ui::qb(7)) << "answered";
}

TEST_F(WhitenessTest, AfterClearOnlySample2LeavesThePanelsEmptyAndPrintsNothing) {
    const fs::path queue = testing::installMeasuringStandin(root.path());
    ASSERT_FALSE(queue.empty());
    WIYI* w = open();
    // CLEAR comes before any measurement here, so sample 2 is the only one present. The whiteness
    // and the grades both need sample 1, which is why PRINT has nothing to put on paper and is
    // refused.
    click(&w->Command1[3]);
    testing::queueReflectance(queue, 1, yellowishWhite());
    measure(w, 0);
    EXPECT_EQ(text(w->Label2[0]), "");
    EXPECT_FALSE(w->Grades);
    click(&w->Label1[3]);
    EXPECT_EQ(text(w->Label3[3]), "");
    click(&w->Command1[2]);
    EXPECT_FALSE(w->Report) << "nothing printed";
    EXPECT_EQ(back(w->Command1[2]), ui::qb(ui::RefusalColour));
}

// Two fabrics, each printed on the whiteness row: after the first PRINT no figure of either
// sample stays, so the second fabric, measured as sample 1 only, prints its own whiteness and
// nothing of the first fabric's sample 2. The second fabric's curve is 0 at 400 nm and counts
// present by its 420 nm value.
TEST_F(WhitenessTest, APrintClearsBothSamplesSoTheNextFabricsReportLineIsItsOwn) {
    const fs::path queue = testing::installMeasuringStandin(root.path());
    ASSERT_FALSE(queue.empty());
    WIYI* w = open();
    ui::DrawRecord record;
    // The report draws into this local record, so the record has to outlive it; the END at the
    // bottom of the test closes the report in time.
    w->ReportRecord = &record;
    w->ReportTarget = QString::fromStdString((root.path() / "fabrics.pdf").string());
    const Curve first = bluishWhite(), second = yellowishWhite();
    Curve third;
    // Six percent below the second fabric at the filled points, so that its whiteness differs and
    // a leftover figure could not pass for its own.
    for (int k = 2; k <= 31; ++k) third[k] = yellowishWhite()[k] - 6;  // 0 at 400 nm
    w->Text1[0].setText("Fabric A");
    testing::queueReflectance(queue, 1, first);
    measure(w, 4);
    testing::queueReflectance(queue, 2, second);
    measure(w, 0);
    ASSERT_FALSE(text(w->Label2[5]).empty());
    click(&w->Command1[2]);
    // The plain colour shows that PRINT was not refused; otherwise the empty cells below would
    // prove nothing about clearing.
    ASSERT_EQ(back(w->Command1[2]), ui::qb(7));
    // Every figure of both samples is gone.
    for (int i = 0; i <= 30; ++i) {
        EXPECT_EQ(text(w->Label9[i]), "") << i;
        EXPECT_EQ(text(w->Label10[i]), "") << i;
    }
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(text(w->Label2[i]), "") << i;
    EXPECT_EQ(text(w->Label7[0]), "");
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(text(w->Label3[i]), "") << i;
    for (int k = 1; k <= 31; ++k) EXPECT_EQ(w->Sample2[k], 0.0f) << k;

    w->Text1[0].setText("Fabric B");
    testing::queueReflectance(queue, 3, third);
    measure(w, 4);
    const double thirdWhiteness = referenceIndices(third).wi;
    EXPECT_NEAR(numberIn(w->Label2[0]), thirdWhiteness, 0.006) << "a sample is present on its 420 nm value";
    EXPECT_EQ(text(w->Label2[5]), "");
    click(&w->Command1[2]);
    ASSERT_EQ(back(w->Command1[2]), ui::qb(7));
    // The report's whiteness values: the first fabric's with its sample 2, the second's alone.
    QStringList values;
    // The values are recognised by a digit as their first character after blanks, which leaves out
    // titles and rules. A negative whiteness would not be collected, so the curves must have
    // positive ones.
    for (const auto& op : record)
        if (op.kind == ui::DrawKind::Text && !op.text.isEmpty() && op.text.trimmed().front().isDigit())
            values << op.text;
    QStringList all;
    for (const auto& op : record)
        if (op.kind == ui::DrawKind::Text) all << op.text;
    ASSERT_EQ(values.size(), 2) << all.join(" / ").toStdString();
    // The whiteness values of one print are a single text, parted by blanks: two numbers when
    // sample 2 is present, one when it is not.
    EXPECT_EQ(values[0].split(' ', Qt::SkipEmptyParts).size(), 2) << values[0].toStdString();
    const QStringList own = values[1].split(' ', Qt::SkipEmptyParts);
    ASSERT_EQ(own.size(), 1) << values[1].toStdString();
    EXPECT_NEAR(own[0].toDouble(), thirdWhiteness, 0.006);
    click(&w->Command1[1]);
}

TEST_F(WhitenessTest, AWrongAnswerGivesUpAndEndWhileWaitingCancelsAndCloses) {
    const fs::path queue = testing::installMeasuringStandin(root.path());
    ASSERT_FALSE(queue.empty());
    WIYI* w = open();
    const Curve before = shared().StandardReflectance;
    ::setenv("TINCTOR_MEASURE_RECORDS", "3", 1);
    testing::queueReflectance(queue, 1, bluishWhite());
    // The wait helper is used without measure, because the state expected here is GaveUp.
    ASSERT_NO_FATAL_FAILURE(startAndAwait(w, 4));
    EXPECT_EQ(w->Measurement->state(), colour::MeasureState::GaveUp);
    EXPECT_EQ(shared().StandardReflectance, before);
    EXPECT_TRUE(w->Command1[0].isEnabled());
    EXPECT_TRUE(w->Command1[4].isEnabled());
    EXPECT_EQ(back(w->Command1[4]), ui::qb(ui::RefusalColour));

    ::unsetenv("TINCTOR_MEASURE_RECORDS");
    ::setenv("TINCTOR_MEASURE_SLOW_MS", "3000", 1);
    // The answer is held back for 3000 ms, so that the END below falls while the window is still
    // waiting.
    testing::queueReflectance(queue, 2, bluishWhite());
    click(&w->Command1[0]);
    ASSERT_TRUE(w->Measurement->waiting());
    // The click does not go through startAndAwait, which would wait for the end of the
    // measurement, so the program has to be noted for TearDown by hand.
    started.push_back(w->Measurement->programId());
    EXPECT_FALSE(w->Command1[4].isEnabled());
    click(&w->Command1[1]);
    EXPECT_FALSE(w->Measurement->waiting());
    EXPECT_EQ(w->Measurement->reason(), colour::GiveUpReason::Cancelled);
    // Cancelling must also stop the timer, or it would go on polling for a closed window.
    EXPECT_EQ(w->Timer1.interval(), 0);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(WhitenessTest, PrintOfTheStainingRowThenEndGivesOnePdfPage) {
    WIYI* w = open();
    ui::DrawRecord record;
    w->ReportRecord = &record;
    const fs::path pdf = root.path() / "report.pdf";
    w->ReportTarget = QString::fromStdString(pdf.string());
    w->Sample1 = redCurve(70);
    w->Sample2 = redCurve(62, 5);
    // Samples set directly bring no figures with them, so the indices and the grades that a
    // measurement would produce are computed here before PRINT.
    w->Indices = engine::whitenessIndices(w->Sample1);
    w->Grades = engine::gradeSamples(w->Sample1, w->Sample2, 100);
    w->Text1[0].setText("Lot 7");
    click(&w->Label1[3]);
    click(&w->Command1[2]);
    EXPECT_EQ(w->Sample1[1], 0) << "PRINT clears the window";
    QStringList texts;
    for (const auto& op : record)
        if (op.kind == ui::DrawKind::Text) texts << op.text;
    const QString all = texts.join('\n');
    EXPECT_TRUE(all.contains(" Name :  Lot 7"));
    EXPECT_TRUE(all.contains(" Grey Scale for staining (AATCC 1992) : "));
    // This looks for one drawn text that equals the grade with its blanks, whereas the checks on
    // the joined string accept a part of a longer text.
    EXPECT_TRUE(texts.contains(QStringLiteral(" 2-3 "))) << "the staining grade worked by hand: D 11.37 nearest 12";
    EXPECT_TRUE(all.contains(QString(40, '-'))) << "the dashed rules";
    // The page count and the file are read only after END, which finishes the PDF.
    click(&w->Command1[1]);
    EXPECT_EQ(w->ReportPages, 1);
    const auto bytes = testing::readBytes(pdf);
    ASSERT_GT(bytes.size(), 4u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "%PDF");
}

// PRINT in the ASTM view: the report line names the ASTM whiteness it carries.
TEST_F(WhitenessTest, PrintInTheAstmViewNamesTheAstmWhiteness) {
    WIYI* w = open();
    ui::DrawRecord record;
    w->ReportRecord = &record;
    w->ReportTarget = QString::fromStdString((root.path() / "astm.pdf").string());
    w->Sample1 = bluishWhite();
    w->Indices = engine::whitenessIndices(w->Sample1);
    w->Text1[0].setText("Lot 9");
    click(&w->Label1[0]);
    // Clicking the whiteness figure itself switches from the CIE to the ASTM view; clicking the
    // title only selects the row.
    click(&w->Label2[0]);  // the ASTM view
    ASSERT_EQ(text(w->Label1[0]), "W.I. (ASTM)");
    click(&w->Command1[2]);
    QStringList texts;
    for (const auto& op : record)
        if (op.kind == ui::DrawKind::Text) texts << op.text;
    // The value is drawn directly after its title, so it is the next text in the record. The two
    // ASSERTs keep the index valid: indexOf gives -1 when the title is missing.
    const qsizetype head = texts.indexOf(QStringLiteral(" Whiteness ( ASTM ) : "));
    ASSERT_GE(head, 0) << texts.join(" / ").toStdString();
    ASSERT_LT(head + 1, texts.size());
    EXPECT_NEAR(texts[head + 1].toDouble(), referenceIndices(bluishWhite()).wiAstm, 0.01);
    EXPECT_FALSE(texts.join('\n').contains(QStringLiteral("CIE D65-10")));
    click(&w->Command1[1]);
}

TEST_F(WhitenessTest, PrintsPastThePageStartANewPage) {
    WIYI* w = open();
    w->ReportTarget = QString::fromStdString((root.path() / "long.pdf").string());
    for (int k = 0; k < 40; ++k) {
        // Printing clears the samples, so each of the 40 rounds fills them again; otherwise only
        // the first would have anything to print.
        w->Sample1 = redCurve(70);
        w->Sample2 = redCurve(62, 5);
        w->Grades = engine::gradeSamples(w->Sample1, w->Sample2, 100);
        w->SelectedRow = 4;
        ASSERT_TRUE(w->LISTP());
    }
    ASSERT_TRUE(w->Report);
    EXPECT_GE(w->Report->pageCount(), 2);
    // The drawing position is measured from the top of the current page, so it must have started
    // again after the page change.
    EXPECT_LE(w->Report->CurrentY, w->Report->ScaleHeight());
    click(&w->Command1[1]);
    EXPECT_GE(w->ReportPages, 2);
}

TEST_F(WhitenessTest, GradePercentButtonsStepAndShow) {
    WIYI* w = open();
    for (int i = 0; i < 16; ++i) click(&w->Command2[0]);
    EXPECT_EQ(w->GradePercent, 150);
    EXPECT_EQ(text(w->Label5[0]), "150%");
    // One click down from 150 shows 148, a step of 2.
    click(&w->Command2[1]);
    EXPECT_EQ(text(w->Label5[0]), "148%");
}

TEST_F(WhitenessTest, EveryCaptionFitsAndNothingOverlapsInEveryLanguage) {
    WIYI* w = open();
    w->Sample1 = bluishWhite();
    w->Sample2 = yellowishWhite();
    w->Indices = engine::whitenessIndices(w->Sample1);
    w->Grades = engine::gradeSamples(w->Sample1, w->Sample2, 100);
    w->Text1[0].setText("Bleached cotton 3");
    // The samples were assigned directly, so the window's own methods are called to fill its
    // cells; empty cells would hide texts that do not fit.
    w->showColumns();
    w->wiisP();
    w->PP16();
    const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR");
    for (int16_t language = 1; language <= 3; ++language) {
        ui::chooseLanguage(language);
        // The captions are loaded after the language is chosen. Failures in the loop do not stop
        // it, so one run lists the misfits of all three languages.
        ui::loadCaptions(*w, whitenessWindowCaptions());
        for (const std::string& misfit : testing::captionMisfits(*w)) ADD_FAILURE() << "language " << language << ": " << misfit;
        // The code boxes lie below the client area, hidden, by design.
        for (const std::string& overlap : testing::overlaps(*w)) {
            // An overlap report begins with a widget's name up to the first blank, in the form
            // "Text2(0)". Only this first widget is looked up below, and the overlap is let pass
            // if that widget is hidden.
            const std::string first = overlap.substr(0, overlap.find(' '));
            bool hidden = false;
            for (const auto& [name, array] : w->arrays())
                for (int i : array->indices())
                    if (first == name + "(" + std::to_string(i) + ")" && !array->widget(i)->isVisibleTo(w)) hidden = true;
            if (!hidden) ADD_FAILURE() << overlap;
        }
        // Pictures are saved only when the folder is given. Language 1 has no suffix; the others
        // end in "_2" and "_3".
        if (keep)
            w->grab().save(QString::fromStdString(std::string(keep) + "/whiteness_window" +
                                                  (language == 1 ? std::string() : "_" + std::to_string(language)) + ".png"));
    }
}

}  // namespace
}  // namespace tinctor::qc::test
