// print48 measuring end to end through the stand-in measuring program: the first answer
// without an analysis point only chooses the point and patch 1; later answers fill the current
// patch at the analysis point and choose the next one; the material's dye level file stays
// byte-identical; the stand-in's failure switches and a second click take nothing and leave
// the button usable.
#include <signal.h>

#include <QApplication>
#include <QThread>
#include <chrono>
#include <cstdlib>

#include "dyedata/dilution_series.h"
#include "engine/dyes/dye_database.h"
#include "engine/state/working_state.h"
#include "platform/process.h"
#include "tests/dyedata/ks_tables_fixture.h"
#include "tests/support/measuring_standin.h"
#include "tools/lib/data_install.h"
#include "ui/caption_loader.h"

namespace tinctor::dyedata::test {
namespace {

class DilutionMeasuringTest : public KsTablesTest, protected testing::StandinSession {
protected:
    void SetUp() override {
        KsTablesTest::SetUp();
        installStandin(root.path());
        if (HasFatalFailure()) return;
        // A level file of the current material, which no measurement here may touch.
        engine::shared().CurrentMaterial = 1;
        levelFile = engine::dyeLevelPath(1);
        fs::create_directories(levelFile.parent_path());
        std::vector<uint8_t> levels(72 * 66);
        for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = static_cast<uint8_t>(i * 7);
        testing::writeBytes(levelFile, levels);
        w = std::make_unique<print48>();
        w->MeasurementOptions.timeLimitSeconds = 20;
        w->Show();
    }
    void TearDown() override {
        endStandins();
        w.reset();
        KsTablesTest::TearDown();
    }

    void measure() { measureWith(w->Command1[2], w->Measurement); }
    // A patch curve: rising with the point number, lowest at 520 nm (point 13).
    static colour::Curve patch(float depth) {
        colour::Curve c;
        for (int i = 1; i <= 31; ++i) c[i] = depth + 2.0f * static_cast<float>(i);
        c[13] = depth - 1.5f;
        return c;
    }

    fs::path levelFile;
    std::unique_ptr<print48> w;
};

TEST_F(DilutionMeasuringTest, TheFirstAnswerChoosesThePointAndLaterOnesFillThePatches) {
    const auto levelsBefore = readBytes(levelFile);
    const colour::Curve standardBefore = engine::shared().StandardReflectance;
    queueMeasurement(patch(10));
    measure();
    EXPECT_EQ(w->Measurement->state(), colour::MeasureState::Answered);
    EXPECT_EQ(w->Text1[PointBox].text().toStdString(), "13") << "the point of lowest reflectance";
    EXPECT_EQ(backOf(w->Label7[12]), qbOf(11));
    EXPECT_EQ(w->CurrentPatch, 1);
    EXPECT_EQ(backOf(w->Label1[0]), qbOf(9));
    for (int i = 0; i < 72; ++i) EXPECT_EQ(textOf(w->Label3[i]), "") << "nothing recorded, patch " << i + 1;
    EXPECT_EQ(textOf(w->Label8[0]), "12.00");
    EXPECT_EQ(textOf(w->Label8[12]), "8.50");
    EXPECT_EQ(engine::shared().StandardReflectance, standardBefore) << "the job's standard is not the patch";

    // Patch 1 at 520 nm, then patch 2; only the analysis point is marked.
    colour::Curve second = patch(20);
    second[2] = 3.0f;  // the lowest point is now 410 nm; the analysis point stays 520 nm
    queueMeasurement(second);
    measure();
    EXPECT_EQ(textOf(w->Label3[0]), "18.50");
    EXPECT_EQ(w->CurrentPatch, 2);
    EXPECT_EQ(backOf(w->Label1[1]), qbOf(9));
    EXPECT_EQ(backOf(w->Label1[0]), qbOf(0));
    EXPECT_EQ(backOf(w->Label8[12]), qbOf(9));
    EXPECT_EQ(backOf(w->Label7[1]), qbOf(7));
    EXPECT_EQ(backOf(w->Label7[12]), qbOf(11));
    queueMeasurement(patch(30));
    measure();
    EXPECT_EQ(textOf(w->Label3[1]), "28.50");
    EXPECT_EQ(w->CurrentPatch, 3);
    EXPECT_TRUE(w->Command1[2].isEnabled());
    EXPECT_EQ(backOf(w->Command1[2]), qbOf(7));
    EXPECT_EQ(readBytes(levelFile), levelsBefore) << "no patch curve goes into the dye level file";
}

// A series loaded with its analysis point (660 nm, as the shipped one) and a brown measured
// twice, whose curve is lowest at 450 nm: the wavelength marked is always the one named in
// the "1-31" box and the one whose value the patch receives; a click on a wavelength moves
// all three together, and a click where nothing was measured moves none.
TEST_F(DilutionMeasuringTest, TheMarkedWavelengthIsTheOneThePatchReceives) {
    auto& r = colour::depthScale().DepthScaleRecord;
    r.clear();
    r.name = "Black B";
    r.point = 27;
    r.firstStep = 8;
    r.ratio = 0.892f;
    int32_t n = 1;
    ASSERT_TRUE(colour::DepthScaleFile(2, n));
    click(&w->Label5[0]);
    ASSERT_EQ(w->Text1[PointBox].text().toStdString(), "27");
    // What the screen says: the marked wavelengths (the patch's one, never another colour).
    auto marked = [&] {
        std::vector<int> points;
        for (int k = 0; k <= 30; ++k)
            if (backOf(w->Label7[k]) != qbOf(7)) points.push_back(k + 1);
        return points;
    };
    auto boxPoint = [&] { return std::stoi(w->Text1[PointBox].text().toStdString()); };
    colour::Curve brown;
    for (int i = 1; i <= 31; ++i) brown[i] = 12.0f + 0.9f * static_cast<float>(i);
    brown[6] = 4.45f;    // 450 nm, the lowest
    brown[27] = 30.63f;  // 660 nm

    click(&w->Label7[5]);  // 450 nm before anything was measured there
    EXPECT_EQ(marked(), std::vector<int>{27});
    EXPECT_EQ(boxPoint(), 27);

    queueMeasurement(brown);
    measure();
    EXPECT_EQ(marked(), std::vector<int>{boxPoint()}) << "after the first measurement";
    EXPECT_EQ(w->CurrentPatch, 1);
    queueMeasurement(brown);
    measure();
    EXPECT_EQ(marked(), std::vector<int>{boxPoint()}) << "after the second measurement";
    EXPECT_EQ(textOf(w->Label3[0]), textOf(w->Label8[boxPoint() - 1])) << "patch 1 has the marked point's value";
    EXPECT_EQ(textOf(w->Label3[0]), "30.63");

    // The colourist chooses the lowest point: patch 2 is analysed at 450 nm, where it is marked.
    click(&w->Label7[5]);
    EXPECT_EQ(boxPoint(), 6);
    EXPECT_EQ(marked(), std::vector<int>{6});
    queueMeasurement(brown);
    measure();
    EXPECT_EQ(marked(), std::vector<int>{6});
    EXPECT_EQ(textOf(w->Label3[1]), "4.45");
    // A picture in each language (set TINCTOR_SCREENSHOT_DIR to keep them).
    if (const char* dir = std::getenv("TINCTOR_SCREENSHOT_DIR")) {
        ASSERT_TRUE(tools::installCaptions(repoData()));
        const char* const names[] = {"", "en", "zh_hant", "zh_hans"};
        for (int16_t language = 1; language <= 3; ++language) {
            ui::chooseLanguage(language);
            w->pvbvb();
            w->grab().save(QString::fromStdString((fs::path(dir) / (std::string("dilution_series_measured_") +
                                                                   names[language] + ".png")).string()));
        }
    }
}

TEST_F(DilutionMeasuringTest, ALoadedPointIsKeptForTheFirstPatch) {
    w->Text1[PointBox].setText("20");
    w->Text1_LostFocus(PointBox);
    queueMeasurement(patch(40));
    measure();
    EXPECT_EQ(w->Text1[PointBox].text().toStdString(), "20");
    EXPECT_EQ(w->CurrentPatch, 1) << "without a patch nothing is recorded and patch 1 is chosen";
    EXPECT_EQ(textOf(w->Label3[0]), "");
    queueMeasurement(patch(40));
    measure();
    EXPECT_EQ(textOf(w->Label3[0]), "80.00");  // 40 + 2 x 20
}

TEST_F(DilutionMeasuringTest, TheLastPatchStaysChosenAndIsOverwrittenByTheNextMeasurement) {
    w->Text1[PointBox].setText("5");
    w->Text1_LostFocus(PointBox);
    click(&w->Label1[71]);
    ASSERT_EQ(w->CurrentPatch, 72);
    queueMeasurement(patch(20));
    measure();
    EXPECT_EQ(textOf(w->Label3[71]), "30.00");  // 20 + 2 x 5
    EXPECT_EQ(w->CurrentPatch, 72);
    queueMeasurement(patch(50));
    measure();
    EXPECT_EQ(textOf(w->Label3[71]), "60.00");
    EXPECT_EQ(w->CurrentPatch, 72);
    EXPECT_EQ(textOf(w->Label3[70]), "");
}

TEST_F(DilutionMeasuringTest, AGiveUpTakesNothingAndLeavesTheButtonUsable) {
    w->Text1[PointBox].setText("13");
    w->Text1_LostFocus(PointBox);
    click(&w->Label1[4]);
    const colour::Curve before = engine::shared().StandardReflectance;
    ::setenv("TINCTOR_MEASURE_RECORDS", "3", 1);
    queueMeasurement(patch(10));
    measure();
    EXPECT_EQ(w->Measurement->reason(), colour::GiveUpReason::WrongAnswer);
    EXPECT_EQ(engine::shared().StandardReflectance, before);
    EXPECT_EQ(textOf(w->Label3[4]), "");
    EXPECT_EQ(w->CurrentPatch, 5);
    EXPECT_TRUE(w->Command1[2].isEnabled());
    EXPECT_EQ(backOf(w->Command1[2]), qbOf(13));

    ::unsetenv("TINCTOR_MEASURE_RECORDS");
    ::setenv("TINCTOR_MEASURE_SILENT", "1", 1);
    w->MeasurementOptions.timeLimitSeconds = 0.5;
    measure();
    EXPECT_NE(w->Measurement->reason(), colour::GiveUpReason::None);
    EXPECT_EQ(backOf(w->Command1[2]), qbOf(13));

    ::unsetenv("TINCTOR_MEASURE_SILENT");
    ::setenv("TINCTOR_MEASURE_SLOW_MS", "3000", 1);
    w->MeasurementOptions.timeLimitSeconds = 20;
    click(&w->Command1[2]);
    ASSERT_TRUE(w->Measurement && w->Measurement->waiting());
    started.push_back(w->Measurement->programId());
    click(&w->Command1[2]);  // the second click cancels
    EXPECT_EQ(w->Measurement->reason(), colour::GiveUpReason::Cancelled);
    EXPECT_EQ(w->Timer2.interval(), 0);
    EXPECT_EQ(engine::shared().StandardReflectance, before);
    EXPECT_EQ(textOf(w->Label3[4]), "");
    EXPECT_TRUE(w->Command1[2].isEnabled());
}

}  // namespace
}  // namespace tinctor::dyedata::test
