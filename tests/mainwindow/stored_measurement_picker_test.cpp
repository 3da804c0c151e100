// The stored-measurement picker on archives that the stand-in measuring program wrote: the
// pages of 309 cells with their clamps, the placeholder and the empty cells, a pick into the
// standard or the dyed sample, every way out without a pick, and the go-to box.
#include "mainwindow/stored_measurement_picker.h"
#include "ui/refusal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "colour/colorimetry.h"
#include "colour/display_colour.h"
#include "colour/measurement_record.h"
#include "engine/state/working_state.h"
#include "tests/colour/synthetic_tables.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "tools/lib/measuring_standin.h"
#include "ui/palette.h"

namespace tinctor::mainwindow {
namespace {

using engine::shared;
using testing::click;

constexpr const char* Root = "D:\\ZQ18VRL";

// The flat reflectance of the k-th stored measurement (k from 1): a light and a dark one in
// turn, so that neighbouring cells differ.
float flatOf(int k) { return k % 2 ? 80.0f - static_cast<float>(k % 40) : 3.0f + static_cast<float>(k % 7); }

class StoredMeasurementPickerTest : public testing::WithTempRoot {
protected:
    testing::QtAppFirst app;

    void SetUp() override {
        shared().reset();
        shared().DataRoot = Root;
        colour::colorimetry().reset();
        testing::writeSyntheticTable();
        colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
        colour::colorimetry().CurrentObserver = colour::Observer10;
        ASSERT_TRUE(colour::loadWeightingTables());
    }

    // Stores `count` measurements as the stand-in does (the first gets number 2: record 1 of
    // the archive file is its placeholder). Measurement `zero` (a number) has an all-zero curve.
    void store(int count, int32_t zero = 0) {
        for (int k = 1; k <= count; ++k) {
            colour::MeasurementRecord record;
            colour::Curve curve;
            for (int p = 1; p <= 31; ++p) curve[p] = k + 1 == zero ? 0.0f : flatOf(k) + 0.25f * static_cast<float>(p);
            colour::putRecordCurve(record, curve);
            ASSERT_EQ(tools::archiveMeasurement(Root, record, {}), k + 1);
        }
    }

    void open(RRRGET& w, int32_t target) {
        shared().MeasurementPick = target;
        w.Show();
    }

    static std::string caption(const QWidget& c) { return ui::caption(&c).toStdString(); }
    static QColor back(const QWidget& c) { return ui::backColour(&c); }

    // The numbers the cells show, first to last; an empty cell as 0.
    static void expectPage(const RRRGET& w, int32_t first, int32_t last) {
        SCOPED_TRACE("page " + std::to_string(first) + " down to " + std::to_string(last));
        int32_t n = first;
        for (int i = 0; i < StoredCells; ++i, --n) {
            const std::string want = n >= last && n > 1 ? std::to_string(n) : "";
            ASSERT_EQ(caption(w.Label1[i]), want) << "cell " << i;
            if (want.empty()) {
                EXPECT_EQ(back(w.Label1[i]), QColor(80, 80, 80)) << "cell " << i;
            }
        }
    }
};

TEST_F(StoredMeasurementPickerTest, HundredMeasurementsFitOnePageThatNeitherButtonLeaves) {
    store(100);
    RRRGET w;
    open(w, 1);
    EXPECT_EQ(caption(w.Label2[0]), "101");
    EXPECT_EQ(caption(w.Label2[1]), "1");
    expectPage(w, 101, 2);
    EXPECT_EQ(caption(w.Label1[99]), "2");
    EXPECT_EQ(caption(w.Label1[100]), "") << "measurement 1 is the archive file's placeholder";
    click(&w.Command1[3]);
    expectPage(w, 101, 2);
    click(&w.Command1[2]);
    expectPage(w, 101, 2);
}

TEST_F(StoredMeasurementPickerTest, ThousandMeasurementsPageBy309WithinTheArchive) {
    store(1000);
    RRRGET w;
    open(w, 2);
    EXPECT_EQ(caption(w.Label2[0]), "1001");
    expectPage(w, 1001, 693);
    click(&w.Command1[3]);
    expectPage(w, 692, 384);
    click(&w.Command1[3]);
    expectPage(w, 383, 75);
    click(&w.Command1[3]);  // 74 is below a whole page: the page starting at 309
    expectPage(w, 309, 2);
    click(&w.Command1[3]);
    expectPage(w, 309, 2);
    click(&w.Command1[2]);
    expectPage(w, 618, 310);
    click(&w.Command1[4]);
    expectPage(w, 1001, 693);
    click(&w.Command1[2]);  // never beyond the newest
    expectPage(w, 1001, 693);
}

TEST_F(StoredMeasurementPickerTest, CellsInTheMeasurementsColoursWithReadableNumbers) {
    store(20, 12);
    RRRGET w;
    open(w, 1);
    // Cell i shows measurement 21 - i, stored as k = 20 - i.
    for (int i = 0; i < 20; ++i) {
        const QColor c = back(w.Label1[i]);
        if (21 - i == 12) continue;
        const int sum = c.red() + c.green() + c.blue();
        EXPECT_EQ(ui::foreColour(&w.Label1[i]), ui::qb(sum <= 400 ? 15 : 0)) << "cell " << i;
        const bool light = (20 - i) % 2 == 1;
        EXPECT_EQ(sum > 400, light) << "cell " << i << " sum " << sum;
    }
    EXPECT_NE(back(w.Label1[0]), back(w.Label1[1]));
    // Measurement 12 cannot be evaluated: its number in the colours of measurement 13.
    EXPECT_EQ(caption(w.Label1[9]), "12");
    EXPECT_EQ(back(w.Label1[9]), back(w.Label1[8]));
}

TEST_F(StoredMeasurementPickerTest, NumberedInWhiteUpToRGBSum400) {
    // Flat curves in hundredths of a percent whose screen colour sums to exactly 400 and 401.
    auto sumOf = [](int hundredths) {
        colour::MeasurementRecord record;
        for (int p = 1; p <= 31; ++p) record[p] = static_cast<int16_t>(hundredths);
        colour::ColourCoordinates lab;
        if (!colour::ReflectanceToLab(colour::recordCurve(record), lab)) return -1;
        int16_t R = 0, G = 0, B = 0;
        colour::LabToScreenRgb(lab.L, lab.a, lab.b, R, G, B);
        return R + G + B;
    };
    int at400 = 0, at401 = 0;
    for (int h = 1; h <= 10000 && !(at400 && at401); ++h) {
        const int sum = sumOf(h);
        if (sum == 400 && !at400) at400 = h;
        if (sum == 401 && !at401) at401 = h;
    }
    ASSERT_TRUE(at400 && at401) << "no flat curve sums to 400 and 401";
    for (int h : {at400, at401}) {
        colour::MeasurementRecord record;
        for (int p = 1; p <= 31; ++p) record[p] = static_cast<int16_t>(h);
        tools::archiveMeasurement(Root, record, {});
    }
    RRRGET w;
    open(w, 1);
    ASSERT_EQ(caption(w.Label1[0]), "3");
    EXPECT_EQ(ui::foreColour(&w.Label1[1]), ui::qb(15)) << "sum 400";
    EXPECT_EQ(ui::foreColour(&w.Label1[0]), ui::qb(0)) << "sum 401";
}

TEST_F(StoredMeasurementPickerTest, APickLoadsTheStandardOrTheDyedSample) {
    store(30);
    for (int32_t target : {1, 2}) {
        SCOPED_TRACE(target);
        shared().StandardReflectance = {};
        shared().BatchReflectance = {};
        RRRGET w;
        open(w, target);
        ASSERT_EQ(caption(w.Label1[4]), "27");
        click(&w.Label1[4]);
        EXPECT_EQ(shared().MeasurementPick, 27);
        EXPECT_FALSE(w.isVisible());
        // Measurement 27 is the 26th stored: flat(26) + 0.25 p, through hundredths.
        const colour::Curve& loaded = target == 1 ? shared().StandardReflectance : shared().BatchReflectance;
        const colour::Curve& other = target == 1 ? shared().BatchReflectance : shared().StandardReflectance;
        for (int p = 1; p <= 31; ++p) EXPECT_FLOAT_EQ(loaded[p], flatOf(26) + 0.25f * p) << p;
        EXPECT_FALSE(colour::isPresent(other));
    }
}

TEST_F(StoredMeasurementPickerTest, EveryWayOutWithoutAPickLeavesMinusOne) {
    store(5);
    shared().StandardReflectance[3] = 42;
    RRRGET w;
    open(w, 1);
    click(&w.Label1[200]);  // an empty cell
    EXPECT_EQ(shared().MeasurementPick, -1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FLOAT_EQ(shared().StandardReflectance[3], 42) << "no curve loaded";

    open(w, 1);
    EXPECT_EQ(caption(w.Label2[1]), "1") << "a second opening shows the new pick target";
    click(&w.Label1[5]);  // measurement 1, the placeholder
    EXPECT_EQ(shared().MeasurementPick, -1);

    open(w, 2);
    click(&w.Command1[0]);
    EXPECT_EQ(shared().MeasurementPick, -1);

    open(w, 2);
    w.close();  // the window's own close button
    EXPECT_EQ(shared().MeasurementPick, -1);
    EXPECT_FLOAT_EQ(shared().StandardReflectance[3], 42);
}

TEST_F(StoredMeasurementPickerTest, GoToBoxShowsThePageFromANumberOrRefusesTheEntry) {
    store(1000);
    RRRGET w;
    open(w, 1);
    const auto enter = [&w] {
        if (w.Text1[0].onGotFocus) w.Text1[0].onGotFocus();
    };
    // Entered empty: a refused entry leaves it empty, in the refusal look.
    for (const char* refused : {"0", "-3", "1002", "abc", "5.5"}) {
        enter();
        w.Text1[0].setText(QString::fromLatin1(refused));
        w.Text1_LostFocus(0);
        EXPECT_EQ(w.Text1[0].text(), "") << refused;
        EXPECT_TRUE(ui::showsRefusalLook(w.Text1[0])) << refused;
        expectPage(w, 1001, 693);
    }
    enter();
    w.Text1[0].setText("500");
    w.Text1_LostFocus(0);
    EXPECT_FALSE(ui::showsRefusalLook(w.Text1[0]));
    expectPage(w, 500, 192);
    // Entered showing 500: a refused entry shows 500 again and the page stays.
    for (const char* refused : {"1e9", "99999999999", "xx"}) {
        enter();
        w.Text1[0].setText(QString::fromLatin1(refused));
        w.Text1_LostFocus(0);
        EXPECT_EQ(w.Text1[0].text(), "500") << refused;
        EXPECT_TRUE(ui::showsRefusalLook(w.Text1[0])) << refused;
        expectPage(w, 500, 192);
    }
    enter();
    w.Text1[0].setText("1001");
    w.Text1_LostFocus(0);
    expectPage(w, 1001, 693);
    w.Text1[0].setText("100");  // below a whole page
    w.Text1_LostFocus(0);
    expectPage(w, 309, 2);
}

TEST_F(StoredMeasurementPickerTest, EnterInTheGoToBoxMovesToTheOlderPageButton) {
    store(1000);
    RRRGET w;
    open(w, 1);
    w.activateWindow();
    w.Text1[0].setFocus();
    QApplication::processEvents();
    if (QApplication::focusWidget() != &w.Text1[0]) GTEST_SKIP() << "no keyboard focus on this platform";
    for (const char* typed : {"5", "0", "0"}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, QString::fromLatin1(typed));
        QApplication::sendEvent(&w.Text1[0], &press);
    }
    EXPECT_EQ(w.Text1[0].text(), "500");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(&w.Text1[0], &enter);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &w.Command1[3]);
    expectPage(w, 500, 192);  // leaving the box went to the page
}

TEST_F(StoredMeasurementPickerTest, AnEmptyArchiveShowsNoCell) {
    RRRGET w;
    open(w, 1);
    EXPECT_EQ(caption(w.Label2[0]), "0");
    expectPage(w, 0, 1);
    click(&w.Command1[2]);
    expectPage(w, 0, 1);
}

}  // namespace
}  // namespace tinctor::mainwindow
