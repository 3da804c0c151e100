// A level measurement belongs to the dye, material and row it was asked for: choosing
// another dye or material, or "清除", while the measuring program is still answering cancels
// the request, and the late answer lands nowhere. End to end through the real stand-in
// measuring program, slowed so that the choice comes before the answer. Also the read-outs
// that a measured level changes: the strength linearity of its row and of the row below.
#include "tests/dyedata/editor_fixture.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace tinctor::dyedata::test {
namespace {

using testing::click;

double numberIn(const QWidget& w) { return std::atof(textOf(w).c_str()); }

class LevelRequest : public EditorTest {
protected:
    void TearDown() override {
        ::unsetenv("TINCTOR_MEASURE_SLOW_MS");
        EditorTest::TearDown();
    }
    // Lets the late answer of the stand-in arrive on file and gives the window's poll time
    // to take it, as a user would wait.
    void letTheLateAnswerArrive(int pid) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (platform::isRunning(pid) && std::chrono::steady_clock::now() < end) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
        ASSERT_FALSE(platform::isRunning(pid)) << "the stand-in did not answer";
        for (int i = 0; i < 40; ++i) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
    }
};

TEST_F(LevelRequest, AnAnswerArrivingAfterAnotherChoiceLandsNowhere) {
    installStandin();
    ::setenv("TINCTOR_MEASURE_SLOW_MS", "1500", 1);
    const Curve a1 = dipCurve(12, 30), a2 = dipCurve(12, 45), b1 = dipCurve(20, 25), b2 = dipCurve(20, 40);
    const Curve c1 = dipCurve(8, 35), c2 = dipCurve(8, 50);
    const Curve measured = dipCurve(5, 60);  // clearly neither dye's
    struct Case {
        const char* what;
        std::function<void(zqma1&)> choose;  // what the user does while waiting
        int16_t materialAfter;
        int32_t dyeAfter;
        Curve working2;  // working record 2 afterwards: level 2 of what is on show
        float concentration2;
    };
    const std::vector<Case> cases = {
        {"another dye", [](zqma1& w) { click(&w.Label9[1]); }, 1, 2, b2, 3},
        {"another material", [](zqma1& w) { click(&w.Label17[1]); }, 2, 1, c2, 1},
        {"清除", [](zqma1& w) { click(&w.Command1[6]); }, 1, 0, Curve{}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.reset();
        engine::shared().CurrentMaterial = 1;
        putDye(1, 1, "Dye A", {{a1, 1}, {a2, 2}});
        putDye(1, 2, "Dye B", {{b1, 1.5f}, {b2, 3}});
        putDye(2, 1, "Dye C", {{c1, 0.5f}, {c2, 1}});
        const std::vector<uint8_t> levelsBefore1 = testing::readBytes(levelFile(1));
        const std::vector<uint8_t> levelsBefore2 = testing::readBytes(levelFile(2));
        open();
        enterCode();
        // Dye A, level 2 asked for.
        click(&w->Label8[0]);
        click(&w->Label1[1]);
        queueMeasurement(measured);
        click(&w->Command1[2]);
        ASSERT_TRUE(w->Measurement && w->Measurement->waiting());
        const int pid = w->Measurement->programId();
        started.push_back(pid);
        c.choose(*w);
        EXPECT_EQ(backOf(w->Command1[2]), qbOf(13)) << "the cancelled request shows the refusal colour";
        letTheLateAnswerArrive(pid);
        EXPECT_EQ(w->Measurement->state(), colour::MeasureState::GaveUp);
        EXPECT_EQ(backOf(w->Command1[2]), qbOf(13)) << "until the next request";
        EXPECT_NE(engine::shared().StandardReflectance[5], measured[5]) << "the answer was not taken";
        ASSERT_EQ(w->Own.material, c.materialAfter);
        ASSERT_EQ(w->SelectedDye, c.dyeAfter);
        if (c.dyeAfter > 0) expectLevel(level(c.materialAfter, 2), c.working2, c.concentration2, "working 2");
        else expectEmptyLevel(level(c.materialAfter, 2), "working 2");

        // Whatever is on show is stored as it stands: the levels of every dye are those
        // written before the measurement.
        if (c.dyeAfter > 0) {
            ASSERT_TRUE(w->Command1[1].isEnabled());
            click(&w->Command1[1]);
        }
        for (int k = 1; k <= 2; ++k) {
            expectLevel(level(1, 24 + k), k == 1 ? a1 : a2, k == 1 ? 1.0f : 2.0f, "dye A level " + std::to_string(k));
            expectLevel(level(1, 48 + k), k == 1 ? b1 : b2, k == 1 ? 1.5f : 3.0f, "dye B level " + std::to_string(k));
        }
        expectLevel(level(2, 24 + 1), c1, 0.5f, "dye C level 1");
        expectLevel(level(2, 24 + 2), c2, 1, "dye C level 2");
        // Beyond the working records the level files are byte for byte as before.
        const std::vector<uint8_t> after1 = testing::readBytes(levelFile(1)), after2 = testing::readBytes(levelFile(2));
        ASSERT_GE(after1.size(), levelsBefore1.size());
        EXPECT_TRUE(std::equal(levelsBefore1.begin() + 24 * 66, levelsBefore1.end(), after1.begin() + 24 * 66));
        ASSERT_GE(after2.size(), levelsBefore2.size());
        EXPECT_TRUE(std::equal(levelsBefore2.begin() + 24 * 66, levelsBefore2.end(), after2.begin() + 24 * 66));

        // The next request takes its answer again and the button loses the refusal colour.
        click(&w->Label8[0]);
        click(&w->Label1[0]);
        queueMeasurement(dipCurve(16, 50));
        ::setenv("TINCTOR_MEASURE_SLOW_MS", "0", 1);
        measure();
        ::setenv("TINCTOR_MEASURE_SLOW_MS", "1500", 1);
        ASSERT_EQ(w->Measurement->state(), colour::MeasureState::Answered);
        EXPECT_EQ(backOf(w->Command1[2]), qbOf(7));
        expectLevel(level(c.materialAfter, 1), dipCurve(16, 50), c.materialAfter == 1 ? 1.0f : 0.5f, "working 1");
        w.reset();
        fs::remove(headerFile(1));
        fs::remove(headerFile(2));
        fs::remove(levelFile(1));
        fs::remove(levelFile(2));
    }
}

// The material the editor shows is its own: another window that changes the material in force
// while a level is measured changes nothing of it. The answer lands in the working record of the
// dye on show, of the material on show, and nowhere in the other material.
TEST_F(LevelRequest, AMaterialChangedByAnotherWindowLeavesTheAnswerToTheDyeOnShow) {
    installStandin();
    ::setenv("TINCTOR_MEASURE_SLOW_MS", "800", 1);
    putDye(1, 1, "Dye A", {{dipCurve(12, 30), 1}});
    putDye(3, 1, "Dye D", {{dipCurve(22, 30), 4}});
    open();
    click(&w->Label1[0]);
    queueMeasurement(dipCurve(5, 60));
    click(&w->Command1[2]);
    ASSERT_TRUE(w->Measurement && w->Measurement->waiting());
    started.push_back(w->Measurement->programId());
    const std::vector<uint8_t> working3 = level(3, 1);
    engine::shared().CurrentMaterial = 3;  // another window's material click
    letTheLateAnswerArrive(started.back());
    EXPECT_NE(backOf(w->Command1[2]), qbOf(13)) << "the answer is taken";
    EXPECT_EQ(level(3, 1), working3) << "nothing written into the other material's working record";
    expectLevel(level(1, 1), dipCurve(5, 60), 1, "working 1 of material 1, the material on show");
    EXPECT_EQ(engine::shared().CurrentMaterial, 3) << "the other window's material stays in force";
}

TEST_F(LevelRequest, AReMeasuredLevelRefreshesTheLinearityOfItsRowAndTheRowBelow) {
    installStandin();
    // Lowest points 50 %, 25 % and 25 %: K/S 0.25, 1.125 and 1.125 by (1 - R)^2 / 2R.
    putDye(1, 1, "Blue", {{dipCurve(12, 30), 1}, {dipCurve(12, 55), 2}, {dipCurve(12, 55), 4}});
    open();
    // Before: row 2 predicts 1.125 / 0.25 x 1 = 4.5, ratio 4.5 / 2 = 2.25; row 3 predicts
    // 1.125 / 1.125 x 2 = 2, ratio 0.5.
    EXPECT_NEAR(numberIn(w->Label13[1]), 4.5, 1e-4);
    EXPECT_NEAR(numberIn(w->Label14[1]), 2.25, 1e-3);
    EXPECT_NEAR(numberIn(w->Label13[2]), 2.0, 1e-4);
    EXPECT_NEAR(numberIn(w->Label14[2]), 0.5, 1e-3);

    // Level 2 measured again, lowest point 40 %: K/S 0.36 / 0.8 = 0.45.
    click(&w->Label1[1]);
    queueMeasurement(dipCurve(12, 40));
    measure();
    ASSERT_EQ(w->Measurement->state(), colour::MeasureState::Answered);
    // By hand: row 2 predicts 0.45 / 0.25 x 1 = 1.8, ratio 1.8 / 2 = 0.9; row 3 predicts
    // 1.125 / 0.45 x 2 = 5, ratio 5 / 4 = 1.25.
    EXPECT_NEAR(numberIn(w->Label13[1]), 1.8, 1e-4);
    EXPECT_NEAR(numberIn(w->Label14[1]), 0.9, 1e-3);
    EXPECT_NEAR(numberIn(w->Label13[2]), 5.0, 1e-4);
    EXPECT_NEAR(numberIn(w->Label14[2]), 1.25, 1e-3);
    EXPECT_EQ(textOf(w->Label13[0]), "");

    // A deleted level: the row below has no row above with a figure any more.
    click(&w->Label4[2]);
    click(&w->Label1[0]);
    EXPECT_EQ(textOf(w->Label13[1]), "");
    EXPECT_EQ(textOf(w->Label14[1]), "");
    EXPECT_NEAR(numberIn(w->Label13[2]), 5.0, 1e-4);
}

TEST_F(LevelRequest, AnEmptyRowShowsNoDateNorHuePointOfTheDyeBefore) {
    putDye(1, 1, "Red", {{dipCurve(9, 40), 1}, {dipCurve(9, 50), 2}});
    open();
    ASSERT_EQ(textOf(w->Label4[10]), "2026");
    ASSERT_EQ(textOf(w->Label4[9]), "9");
    click(&w->Label8[4]);  // record 5: no dye
    for (int i : {9, 10, 11, 12}) EXPECT_EQ(textOf(w->Label4[i]), "") << "Label4(" << i << ")";
    click(&w->Label8[0]);
    EXPECT_EQ(textOf(w->Label4[10]), "2026");
    EXPECT_EQ(textOf(w->Label4[9]), "9");
}

}  // namespace
}  // namespace tinctor::dyedata::test
