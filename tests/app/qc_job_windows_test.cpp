// The quality-control windows through the real program: the live CIELAB window follows the
// main window's job, QC refuses a new standard over batches it has not filed, keeps its own
// illuminant and observer from one opening to the next, refuses Print without writing when its
// list program is missing, and refuses at Save a second standard of a name already filed in the
// year; the whiteness window computes under its own D65 and 10-degree observer and leaves the
// settings in force as QC put them.
#include <QApplication>
#include <QThread>
#include <chrono>
#include <fstream>
#include <sstream>

#include "colour/colorimetry.h"
#include "engine/qc/qc_files.h"
#include "platform/clock.h"
#include "qc/live_cielab_window.h"
#include "qc/qc_window.h"
#include "qc/whiteness_window.h"
#include "tests/app/readme_walk_fixture.h"
#include "tests/support/cie_reference.h"
#include "ui/colour_settings.h"
#include "ui/refusal.h"

namespace tinctor::app::readme {
namespace {

// Every file under `root` with its size, for telling that a command wrote nothing.
std::map<std::string, std::uintmax_t> filesAndSizesUnder(const fs::path& root) {
    std::map<std::string, std::uintmax_t> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) out[e.path().string()] = e.file_size();
    return out;
}

class QcJobWindows : public ReadmeWalk {
protected:
    void pump(int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
    }
    qc::qc* openQc() { return dynamic_cast<qc::qc*>(clickOpens(captioned(main, "QC"))); }
    void measureInQc(qc::qc* w, const char* name) {
        measure(name, button(w, "Measure"), [w] { return w->Measurement && !w->Measurement->waiting(); });
        if (w->Measurement) started.push_back(w->Measurement->programId());
    }
};

// The live CIELAB window shows the job's difference; the main window's Clear empties the job,
// and the window's figures go with it (they stayed, CMC 1.43, until the next measurement).
TEST_F(QcJobWindows, TheLiveCielabWindowIsBlankOnceTheJobIsCleared) {
    firstMatch();
    auto* live = dynamic_cast<qc::LABQC*>(clickOpens(captioned(main, "CMC 2:1")));
    ASSERT_TRUE(live);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (live->Refreshes == 0 && std::chrono::steady_clock::now() < until) pump(20);
    ASSERT_FALSE(textOf(live->Label2[8]).empty()) << "the job's CMC(2:1)";
    testing::click(button(main, "Clear"));
    pump(1500);  // the window's ticks
    for (int i = 0; i <= 8; ++i) EXPECT_EQ(textOf(live->Label2[i]), "") << "cell " << i << " of the cleared job";
    // The next job's standard is shown as soon as it is measured.
    measureInMain("standard.txt", "Standard");
    const auto again = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    while (textOf(live->Label2[0]).empty() && std::chrono::steady_clock::now() < again) pump(20);
    const auto reference = testing::cieReferenceColour(shippedMeasurement("standard.txt"), colour::IlluminantD65);
    ASSERT_TRUE(reference);
    EXPECT_NEAR(numberOf(live->Label2[0]), reference->L, 0.06) << "L* of the new standard";
    testing::click(&live->Command1[0]);
}

// "Standard", then Measure, over a batch measured and not filed is refused: the standard stays,
// and Save files the batch against the standard it was measured against.
TEST_F(QcJobWindows, ANewStandardIsNotMeasuredOverAnUnfiledBatch) {
    firstMatch();
    auto* w = openQc();
    ASSERT_TRUE(w);
    type(rightOf(w, captioned(w, "Name")), "BR-001");
    measureInQc(w, "trial_dyeing.txt");  // a second batch, not filed
    const std::string difference = textOf(w->Label8[1]);
    ASSERT_FALSE(difference.empty());
    const colour::Curve standard = w->QcStandardCurve;
    testing::click(&w->Label7[10]);  // "Standard": the next measurement is a new standard
    ASSERT_EQ(w->MeasureStandard, 1);
    QWidget* measureButton = button(w, "Measure");
    fs::copy_file(testing::sourceDataDir() / "measurements" / "trial_dyeing.txt", queue / "trial_dyeing.txt",
                  fs::copy_options::overwrite_existing);
    testing::click(measureButton);
    pump(300);
    EXPECT_TRUE(ui::showsRefusalLook(*measureButton)) << "refused over the unfiled batch";
    EXPECT_FALSE(w->Measurement && w->Measurement->waiting()) << "nothing measured";
    for (int i = 1; i <= 31; ++i) EXPECT_EQ(w->QcStandardCurve[i], standard[i]) << "point " << i;
    fs::remove(queue / "trial_dyeing.txt");
    // Save files the batch against its own standard: the difference stays what it was.
    testing::click(button(w, "Save"));
    EXPECT_FALSE(ui::showsRefusalLook(*button(w, "Save")));
    testing::click(&w->Label12[0]);  // the filed standard, loaded back
    EXPECT_EQ(textOf(w->Label8[1]), difference);
}

// QC's illuminant and observer are its own: chosen in one opening, they are the ones it shows
// its figures under at the next, whatever another window put in force in between; the observer
// chosen stays in force in the main window after End.
TEST_F(QcJobWindows, QcKeepsItsOwnIlluminantAndObserverFromOneOpeningToTheNext) {
    firstMatch();
    auto* w = openQc();
    ASSERT_TRUE(w);
    testing::click(&w->Label4[0]);   // illuminant A
    testing::click(&w->Label5[35]);  // observer 2
    testing::click(button(w, "End"));
    ASSERT_FALSE(w->isVisible());
    EXPECT_EQ(colour::colorimetry().CurrentObserver, colour::Observer2) << "QC's observer stays in force";
    // Another window puts D65 and the 10-degree observer in force.
    ui::applyColourSettings({colour::IlluminantD65, colour::Observer10, 0});
    settleMain();
    w = openQc();
    ASSERT_TRUE(w);
    EXPECT_EQ(ui::backColour(&w->Label4[0]), ui::qb(9)) << "illuminant A chosen";
    EXPECT_EQ(ui::backColour(&w->Label5[35]), ui::qb(9)) << "observer 2 chosen";
    const auto s = testing::cieReferenceColour(shippedMeasurement("standard.txt"), colour::IlluminantA, colour::Observer2);
    const auto b = testing::cieReferenceColour(shippedMeasurement("trial_dyeing.txt"), colour::IlluminantA, colour::Observer2);
    ASSERT_TRUE(s && b);
    EXPECT_NEAR(numberOf(w->Label8[0]), testing::cmc21Difference(*s, *b), 0.02) << "CMC(2:1) under A and 2 degrees";
}

// Print hands the standard to the QC list program; with that program missing it is refused and
// writes nothing (it wrote the hand-off record qc0000.aaa all the same).
TEST_F(QcJobWindows, PrintRefusedForItsMissingListProgramWritesNothing) {
    firstMatch();
    auto* w = openQc();
    ASSERT_TRUE(w);
    type(rightOf(w, captioned(w, "Name")), "BR-001");
    ASSERT_FALSE(fs::exists(platform::hostPath("d:\\DOZI\\TESO.exe")));
    const auto before = filesAndSizesUnder(root.path());
    QWidget* print = button(w, "Print");
    testing::click(print);
    EXPECT_TRUE(ui::showsRefusalLook(*print));
    EXPECT_FALSE(fs::exists(engine::qcStandardPath(0))) << "no hand-off record";
    EXPECT_EQ(filesAndSizesUnder(root.path()), before) << "no file written";
}

// A standard filed as "QX" in last year's file; a new standard typed "QX" in this year, the
// year list's click on last year, then Save: refused as a filed name typed there is, and the
// year's file keeps one "QX".
TEST_F(QcJobWindows, AYearClickThenSaveDoesNotFileASecondStandardOfTheSameName) {
    firstMatch();
    auto* w = openQc();
    ASSERT_TRUE(w);
    const int year = platform::clock().now().year;
    testing::click(captioned(w, std::to_string(year - 1).c_str()));
    QWidget* name = rightOf(w, captioned(w, "Name"));
    type(name, "QX");
    testing::click(button(w, "Save"));
    const fs::path file = engine::qcStandardPath(static_cast<int16_t>(year - 1));
    ASSERT_TRUE(fs::exists(file));
    const auto filed = fs::file_size(file);
    ASSERT_EQ(filed, 432u) << "one standard";
    // The next standard, typed "QX" in this year (no standard of that name there), measured
    // with a batch, then last year clicked.
    testing::click(captioned(w, std::to_string(year).c_str()));
    type(name, "QX");
    ASSERT_EQ(textOf(*name), "QX") << "not filed in this year";
    measureInQc(w, "standard.txt");
    measureInQc(w, "trial_dyeing.txt");
    ASSERT_FALSE(textOf(w->Label8[0]).empty()) << "the batch against the new standard";
    testing::click(captioned(w, std::to_string(year - 1).c_str()));
    QWidget* save = button(w, "Save");
    testing::click(save);
    EXPECT_TRUE(ui::showsRefusalLook(*save));
    EXPECT_EQ(fs::file_size(file), filed) << "still one \"QX\" in " << year - 1;
    EXPECT_EQ(textOf(*name), "QX") << "the window keeps what it shows";
}

// The whiteness window opened from QC (illuminant A, observer 2) shows the CIE whiteness under
// its own D65 and 10 degrees, and leaves A and 2 degrees in force: QC's figures stay QC's.
TEST_F(QcJobWindows, TheWhitenessWindowComputesUnderItsOwnSettingsAndLeavesQcsInForce) {
    firstMatch();
    auto* w = openQc();
    ASSERT_TRUE(w);
    testing::click(&w->Label4[0]);
    testing::click(&w->Label5[35]);
    auto* whiteness = dynamic_cast<qc::WIYI*>(clickOpens(captioned(w, "Z", Where::Left)));
    ASSERT_TRUE(whiteness);
    measure("standard.txt", button(whiteness, "~ 1"),
            [whiteness] { return whiteness->Measurement && !whiteness->Measurement->waiting(); });
    if (whiteness->Measurement) started.push_back(whiteness->Measurement->programId());
    const auto d65 = testing::cieReferenceColour(shippedMeasurement("standard.txt"), colour::IlluminantD65, colour::Observer10);
    ASSERT_TRUE(d65);
    const double sum = d65->X + d65->Y + d65->Z, x = d65->X / sum, y = d65->Y / sum;
    const double white = d65->Xn + 100 + d65->Zn, xn = d65->Xn / white, yn = 100 / white;
    EXPECT_NEAR(numberOf(whiteness->Label2[0]), d65->Y + 800 * (xn - x) + 1700 * (yn - y), 0.3) << "CIE whiteness";
    const ui::ColourSettings inForce = ui::colourSettingsInForce();
    EXPECT_EQ(inForce.illuminant, colour::IlluminantA) << "QC's illuminant stays in force";
    EXPECT_EQ(inForce.observer, colour::Observer2) << "QC's observer stays in force";
}

}  // namespace
}  // namespace tinctor::app::readme

namespace tinctor::app::readme {
namespace {

// QC's boxes take what their fields keep and refuse the rest with the value kept: the tolerance
// a number from 0.1 to 99 (an exponent form is a number), the name and "Product" 30 characters,
// a field 20.
TEST_F(QcJobWindows, QcsBoxesRefuseWhatTheirFieldsCannotKeep) {
    firstMatch();
    auto* w = openQc();
    ASSERT_TRUE(w);
    const std::string thirtyOne(31, 'N'), twentyOne(21, 'F');
    const std::vector<BoxEntry> table = {
        {7, "tolerance", "-1", false},   {7, "tolerance", "1e1", false},     {7, "tolerance", "150", false},
        {7, "tolerance", "abc", false},  {7, "tolerance", "0.05", false},   {7, "tolerance", "1.5", true},
        {0, "name", thirtyOne, false},   {0, "name", "-5", true},           {1, "product", thirtyOne, false},
        {1, "product", "Cotton", true},  {2, "field 1", twentyOne, false},  {2, "field 1", "1e9", true},
    };
    expectEntryVerdicts("qc", w->Text1, table);
    // The tolerance typed (1.5) is held until it is saved or the stored one (1) typed back; the
    // texts typed for the main window's standard likewise, until typed back to what they showed.
    EXPECT_TRUE(w->holdsUnfiledWork());
    type(&w->Text1[7], "1");
    EXPECT_EQ(w->workToFile().firstDifference(w->workOnFile()), "name");
    for (int k : {0, 1, 2}) type(&w->Text1[k], "");
    EXPECT_FALSE(w->holdsUnfiledWork()) << w->workToFile().firstDifference(w->workOnFile());
    ui::windows().refusals.clear();
}

}  // namespace
}  // namespace tinctor::app::readme
