// The live CIELAB window on an injected time of day: its size from LabWindowSize, closing at
// size 0 without saving its position, the one- and three-second rules, midnight, the values
// against an independent CIE 1976 and CMC(2:1), the program's setting kept across a refresh,
// and its screen. The idle tick's cost is measured in bench/live_cielab_tick.cpp.
#include <cstdlib>

#include "engine/state/search_control.h"
#include "engine/records/settings_store.h"
#include "qc/index_windows_registration.h"
#include "qc/live_cielab_window.h"
#include "tests/qc/qc_fixture.h"
#include "tests/support/screen_checks.h"
#include "ui/twips.h"

namespace tinctor::qc::test {
namespace {

// A clock the test sets by hand. It installs itself on construction and puts the platform's clock
// back to null on destruction, so its lifetime has to enclose each tick that reads it. Only the
// seconds can be moved; now() stays at 10:00:00 whatever they say.
class DayClock : public platform::Clock {
public:
    DayClock() { platform::setClock(this); }
    ~DayClock() override { platform::setClock(nullptr); }
    // 10 h x 3600 s, the same moment that now() gives.
    double seconds = 36000;
    double secondsSinceMidnight() const override { return seconds; }
    platform::DateTime now() const override { return {2026, 12, 10, 10, 0, 0}; }
};

class LiveCielabTest : public QcWindowTest {
protected:
    void SetUp() override {
        QcWindowTest::SetUp();
        // GTEST_SKIP in the base set-up returns from that function only, so without this check the
        // rest would run with no weighting table installed.
        if (IsSkipped()) return;
        registerIndexWindows();
        shared().StandardReflectance = redCurve(70);
        shared().BatchReflectance = redCurve(62, 5);
        shared().LabWindowSize = 4700;
        // Comes after the base set-up has put D65 and the 10-degree observer in force, the setting
        // these tables are meant for.
        colour::loadWeightingTables();
        platform::makeFolders("D:\\ZQ18VRL\\zqKS");
    }
    // Runs after a skipped set-up too. The index windows are released before the base class resets
    // the window list.
    void TearDown() override {
        releaseIndexWindows();
        shared().LabWindowSize = 0;
        QcWindowTest::TearDown();
    }
    // Hides the fixture's open(), which shows the QC window. The check is an EXPECT because an
    // ASSERT cannot be used in a function that returns a value.
    LABQC* open() {
        EXPECT_TRUE(ui::showForm("LABQC"));
        return liveCielabWindow();
    }
    // The first ten characters of settings record 17, where the window keeps its position: left
    // and top in twips, five digits each. The buffer is cleared first so that text left from an
    // earlier read cannot pass for the record.
    std::string record17() {
        int32_t record = 17;
        shared().SettingsBuffer.clear();
        engine::SettingsFile(engine::ReadRecord, record, 60);
        return shared().SettingsBuffer.chars(1, 10);
    }
    // As a member of the derived class it is constructed after the base fixture's own clock and
    // destroyed before it.
    DayClock day;
};

TEST_F(LiveCielabTest, SizeFollowsTheDiagram) {
    LABQC* w = open();
    // With size 4700 the width is 1.6 x 4700 = 7520 and the height 1.14 x 4700 = 5358. The 20
    // twips allowed are a little over one pixel of 15 twips.
    EXPECT_NEAR(ui::twips(w->width()), 7520, 20);
    EXPECT_NEAR(ui::twips(w->height()), 5358, 20);
}

TEST_F(LiveCielabTest, SizeZeroClosesAtTheNextTickWithoutSavingItsPosition) {
    LABQC* w = open();
    const std::string before = record17();
    shared().LabWindowSize = 0;
    // The tick is called directly, so the test does not depend on the event loop or on real time.
    w->Timer1_Timer();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(record17(), before);
}

TEST_F(LiveCielabTest, ShownAtSizeZeroItDrawsNothingAndClosesAtItsFirstTick) {
    shared().LabWindowSize = 0;
    const std::string before = record17();
    LABQC* w = open();
    EXPECT_TRUE(w->isVisible());
    w->Timer1_Timer();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->Refreshes, 0);
    EXPECT_EQ(record17(), before);
}

TEST_F(LiveCielabTest, EndSavesThePosition) {
    LABQC* w = open();
    w->moveTo(1500, 900);
    testing::click(&w->Command1[0]);
    EXPECT_FALSE(w->isVisible());
    // 1500 is stored as 01500 and 900 as 00900.
    EXPECT_EQ(record17(), "0150000900");
}

// Each tick is judged by its distance d from the last refresh: above 3 s it refreshes, and from 1
// s on it does so if the illuminant has changed.
TEST_F(LiveCielabTest, RefreshRulesOnTheTimeOfDay) {
    LABQC* w = open();
    day.seconds = 36000;
    w->Timer1_Timer();  // far from the load's 0: refreshes
    EXPECT_EQ(w->Refreshes, 1);
    day.seconds = 36000.5;
    w->Timer1_Timer();
    EXPECT_EQ(w->Refreshes, 1) << "under a second";
    day.seconds = 36003;  // d exactly 3, same illuminant: nothing
    w->Timer1_Timer();
    EXPECT_EQ(w->Refreshes, 1);
    // A tick that does nothing must leave the reference time alone; otherwise the next d would be
    // counted from 36003 instead of 36000.
    EXPECT_EQ(w->LastRefresh, 36000);
    colour::colorimetry().CurrentIlluminant = colour::IlluminantA;
    day.seconds = 36001;  // d exactly 1 after an illuminant change
    w->Timer1_Timer();
    EXPECT_EQ(w->Refreshes, 2);
    EXPECT_EQ(text(w->Label2[9]), "A");
    EXPECT_EQ(colour::colorimetry().CurrentIlluminant, colour::IlluminantA);
    day.seconds = 36004.5;  // above 3 seconds: refreshes
    w->Timer1_Timer();
    EXPECT_EQ(w->Refreshes, 3);
    // From 36004.5 to 0.5 the signed difference is -36004, which is not above 3. The rule has to
    // use its size, or the window would stand still after midnight.
    day.seconds = 0.5;  // after midnight: the difference is large
    w->Timer1_Timer();
    EXPECT_EQ(w->Refreshes, 4);
}

TEST_F(LiveCielabTest, ValuesAgainstAnIndependentCie1976AndCmc) {
    LABQC* w = open();
    w->Timer1_Timer();
    double s[3], b[3];
    lab(shared().StandardReflectance, s);
    lab(shared().BatchReflectance, b);
    // 0.006 covers a figure rounded to two decimals, which is off by at most 0.005.
    EXPECT_NEAR(numberIn(w->Label2[0]), s[0], 0.006);
    EXPECT_NEAR(numberIn(w->Label2[3]), b[0] - s[0], 0.006);
    EXPECT_NEAR(numberIn(w->Label2[4]), b[1] - s[1], 0.006);
    EXPECT_NEAR(numberIn(w->Label2[5]), b[2] - s[2], 0.006);
    EXPECT_NEAR(numberIn(w->Label2[6]), std::hypot(b[1], b[2]) - std::hypot(s[1], s[2]), 0.006);
    // The standard goes first: CMC takes its weights from the standard's lightness, chroma and
    // hue, so swapping the two gives another figure.
    EXPECT_NEAR(numberIn(w->Label2[8]), cmc21(s, b), 0.01);
    EXPECT_EQ(text(w->Label2[9]), "D65");
}

TEST_F(LiveCielabTest, ARefreshKeepsTheSettingAndSkipsWhileASearchRuns) {
    LABQC* w = open();
    // Another window evaluates on illuminant A, 2 degrees, with its tables loaded.
    auto& c = colour::colorimetry();
    c.CurrentIlluminant = colour::IlluminantA;
    c.CurrentObserver = colour::Observer2;
    colour::loadWeightingTables();
    // Copies, not references, so that a table reloaded by the tick and not put back shows up as a
    // difference below.
    const auto tableX = c.ColourMatchingX;
    const auto power = c.IlluminantPower;
    w->Timer1_Timer();
    EXPECT_EQ(w->Refreshes, 1);
    EXPECT_EQ(c.CurrentIlluminant, colour::IlluminantA);
    EXPECT_EQ(c.CurrentObserver, colour::Observer2);
    EXPECT_TRUE(c.ColourMatchingX == tableX);
    EXPECT_TRUE(c.IlluminantPower == power);
    engine::searchControl().Running = true;
    // 10 s is well past the 3 s limit, so only the running search can hold this refresh back.
    day.seconds += 10;
    w->Timer1_Timer();
    // Cleared straight after the tick, since the flag belongs to the engine's state and not to
    // this window.
    engine::searchControl().Running = false;
    EXPECT_EQ(w->Refreshes, 1) << "skipped while a search runs";
}

namespace {
// Pixels of the point's disc outline (light red) in the diagram.
int pointPixels(const LABQC& w) {
    const QImage& image = w.Picture1->image();
    int found = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == ui::qb(12)) ++found;
    return found;
}
}  // namespace

// What stays on screen when the shared curves change: a new standard without a batch shows
// its own L*, a*, b* and no difference or point; the same standard without its batch keeps
// what it shows; a batch that does not convert empties its cells and its point.
TEST_F(LiveCielabTest, EveryFigureBelongsToTheCurvesShown) {
    LABQC* w = open();
    w->Timer1_Timer();
    // The figures and the point must be there at the start, or the later checks for empty cells
    // would prove nothing.
    ASSERT_NE(text(w->Label2[3]), "");
    ASSERT_GT(pointPixels(*w), 20);
    auto cells = [w] {
        std::vector<std::string> all;
        for (int i = 0; i <= 9; ++i) all.push_back(text(w->Label2[i]));
        return all;
    };
    Curve sparse = redCurve(50, 4);
    // Index i stands for 400 + 10 (i - 1) nm, so what remains is 400 to 540 nm.
    for (int k = 16; k <= 31; ++k) sparse[k] = 0;  // 15 points: no colour
    const Curve otherStandard = redCurve(40, 6);
    struct Step {
        const char* what;
        Curve standard, batch;
        bool standardShown, differencesShown, point;
    };
    // The order matters: each step starts from what the one before left on screen. "The pair
    // again" brings the figures and the point back, so that the next step has something to clear.
    const Step steps[] = {
        {"the same standard without its batch keeps what it shows", redCurve(70), Curve{}, true, true, true},
        {"a new standard without a batch", otherStandard, Curve{}, true, false, false},
        {"the pair again", redCurve(70), redCurve(62, 5), true, true, true},
        {"a batch that does not convert", redCurve(70), sparse, true, false, false},
        {"the pair again", redCurve(70), redCurve(62, 5), true, true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Taken before the curves change, for the step that must leave all ten cells as they were.
        const auto before = cells();
        shared().StandardReflectance = step.standard;
        shared().BatchReflectance = step.batch;
        // 4 s is above the 3 s limit, so a refresh is due without a change of illuminant.
        day.seconds += 4;
        w->Timer1_Timer();
        double s[3];
        lab(step.standard, s);
        EXPECT_NEAR(numberIn(w->Label2[0]), s[0], 0.006);
        EXPECT_NEAR(numberIn(w->Label2[2]), s[2], 0.006);
        EXPECT_EQ(text(w->Label2[9]), "D65");
        // The 420 nm value tells a measured batch from the empty curve. An empty batch with
        // differences shown means that the earlier figures stay.
        if (step.differencesShown && step.batch[3] > 0) {
            double b[3];
            lab(step.batch, b);
            EXPECT_NEAR(numberIn(w->Label2[3]), b[0] - s[0], 0.006);
            EXPECT_NEAR(numberIn(w->Label2[8]), cmc21(s, b), 0.01);
        } else if (step.differencesShown) {
            EXPECT_EQ(cells(), before);
        } else {
            // Cells 3 to 8 depend on the batch. Cell 9 names the illuminant and stays filled.
            for (int i = 3; i <= 8; ++i) EXPECT_EQ(text(w->Label2[i]), "") << i;
        }
        if (step.point) EXPECT_GT(pointPixels(*w), 20);
        else EXPECT_EQ(pointPixels(*w), 0);
    }
    // The new standard under another illuminant: its own values there, still no difference.
    shared().StandardReflectance = otherStandard;
    shared().BatchReflectance = Curve{};
    day.seconds += 4;
    // This tick shows the new standard under D65 first, so that the next one, exactly 1 s later,
    // is due only through the change of illuminant.
    w->Timer1_Timer();
    colour::colorimetry().CurrentIlluminant = colour::IlluminantA;
    day.seconds += 1;
    w->Timer1_Timer();
    EXPECT_EQ(text(w->Label2[9]), "A");
    colour::loadWeightingTables();
    double s[3];
    // The reference follows the setting in force, which is now illuminant A.
    lab(otherStandard, s);
    EXPECT_NEAR(numberIn(w->Label2[0]), s[0], 0.006);
    EXPECT_EQ(text(w->Label2[3]), "");
    if (const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR"))
        w->grab().save(QString::fromStdString(std::string(keep) + "/live_cielab_window_standard_only.png"));
}

TEST_F(LiveCielabTest, ScreenshotAndNoOverlap) {
    LABQC* w = open();
    // The tick fills the cells, so the layout is checked with real figures in them.
    w->Timer1_Timer();
    // ADD_FAILURE does not end the test, so one run reports all the misfits and overlaps.
    for (const std::string& misfit : testing::captionMisfits(*w)) ADD_FAILURE() << misfit;
    for (const std::string& overlap : testing::overlaps(*w)) ADD_FAILURE() << overlap;
    for (const auto& [name, array] : w->arrays())
        for (int i : array->indices())
            EXPECT_FALSE(array->widget(i)->geometry().intersects(w->Picture1->geometry())) << name << "(" << i << ")";
    if (const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR"))
        w->grab().save(QString::fromStdString(std::string(keep) + "/live_cielab_window.png"));
}

}  // namespace
}  // namespace tinctor::qc::test
