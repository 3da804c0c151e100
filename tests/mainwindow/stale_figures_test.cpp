// No figure of an earlier job stays on the screen of the next: after CLS and a new standard
// alone, nothing of the earlier dyed sample is drawn or shown; CLS empties what the last
// calculation wrote; three matched dyes never stand beside the old recipe's amounts; a
// standard without reflectance predicts nothing; and a box left while a calculation runs is
// applied once it has ended. Each on the demo material with the real stand-in measuring
// program.
#include <QImage>

#include "colour/caption_table.h"
#include "engine/records/settings_store.h"
#include "tests/mainwindow/workflow_fixture.h"

namespace tinctor::mainwindow::test {
namespace {

constexpr int StandardButton = 7, SampleButton = 5, Vrl = 17, Clear = 20, Adjust = 20;

// Pixels of exactly palette colour `n` on a picture.
int pixelsOf(const ui::PictureBox& picture, int n) {
    const QImage image = picture.image().convertToFormat(QImage::Format_RGB32);
    const QRgb wanted = ui::qb(n).rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == wanted) ++count;
    return count;
}

class StaleFigures : public RecipeWorkflow {
protected:
    void predict() {
        measure(StandardButton, standardCurve());
        for (int r = 1; r <= 3; ++r) type(6 + r, standardDyes()[r - 1].name);
        testing::click(&w->Command1[Vrl]);
    }
    // The predicted recipe dyed at 80 % strength, measured in adjust mode (the correction).
    void correctWeakDyeing() {
        predict();
        type(3, "10");
        w->Label1_Click(Adjust);
        float levels[3] = {1.0f, 0.25f, 0.1f};
        for (int r = 0; r < 3; ++r) dyed[r] = static_cast<float>(numberOf(w->Text1[16 + r]));
        measure(SampleButton, dyeing(levels, dyed, 0.8));
        ASSERT_TRUE(colour::isPresent(engine::shared().BatchReflectance));
    }
    float dyed[3] = {};
};

TEST_F(StaleFigures, ClsAndANewStandardAloneShowNothingOfTheEarlierSample) {
    correctWeakDyeing();
    // The job as corrected: the dyed sample's dashed K/S curve (QB 12) on the graph, its
    // peak ratio and strength, the corrected recipe in whole percent of the dyed amount.
    ASSERT_GT(pixelsOf(*w->Picture1, 12), 0);
    ASSERT_NE(textOf(w->Label1[28]), "");
    ASSERT_NE(textOf(w->Label1[19]), "");
    for (int r = 1; r <= 3; ++r) {
        const std::string percent = textOf(w->Label8[82 + r]);
        EXPECT_EQ(percent.find('.'), std::string::npos) << "row " << r << ": " << percent;
        EXPECT_NEAR(std::atof(percent.c_str()), 100 * numberOf(w->Label8[35 + r]) / dyed[r - 1], 0.5) << r;
    }
    ASSERT_NE(textOf(w->Label1[55]), "");   // the cost
    ASSERT_NE(textOf(w->Label1[115]), "---");

    testing::click(&w->Command1[Clear]);
    for (int r = 1; r <= 9; ++r) {
        EXPECT_EQ(textOf(w->Label8[82 + r]), "") << r;
        EXPECT_EQ(textOf(w->Label19[r - 1]), "-") << r;
        EXPECT_EQ(textOf(w->Label11[r - 1]), "") << r;
    }
    EXPECT_EQ(textOf(w->Label1[55]), "");
    EXPECT_EQ(textOf(w->Label1[115]), "---");

    // A new standard alone: its own curve and figures, nothing of the earlier sample.
    float levels[3] = {1.0f, 0.25f, 0.1f}, amounts[3] = {0.4f, 0.9f, 0.3f};
    measure(StandardButton, dyeing(levels, amounts, 1.0));
    ASSERT_TRUE(colour::isPresent(engine::shared().StandardReflectance));
    ASSERT_FALSE(colour::isPresent(engine::shared().BatchReflectance));
    EXPECT_GT(pixelsOf(*w->Picture1, 11), 0) << "the standard's curve is drawn";
    EXPECT_EQ(pixelsOf(*w->Picture1, 12), 0) << "no dashed curve of the earlier dyed sample";
    for (int i : {19, 21, 28, 51, 54, 58, 140}) EXPECT_EQ(textOf(w->Label1[i]), "") << "Label1(" << i << ")";
    for (int i : {83, 89, 108, 125, 126, 127}) EXPECT_EQ(textOf(w->Label1[i]), "-") << "Label1(" << i << ")";
    for (int i : {54, 55, 56}) EXPECT_EQ(textOf(w->Label8[i]), "") << "Label8(" << i << ")";
    EXPECT_EQ(textOf(w->Label1[115]), "---");
    EXPECT_NE(textOf(w->Label1[122]), "") << "the standard's own screen colour";
    expectNoNonNumbers();
}

TEST_F(StaleFigures, TheFirstClsClickDuringACalculationFromTheGridClears) {
    predict();
    ASSERT_NE(textOf(w->Label17[0]), "");
    // An amount typed in the grid asks for a calculation; the user clicks CLS while it runs,
    // so the click comes through the calculation's event pump.
    bool clicked = false;
    engine::searchControl().PumpEvents = [&] {
        if (clicked) return;
        clicked = true;
        ASSERT_EQ(w->CalculationRunning, 1);
        testing::click(&w->Command1[Clear]);
    };
    type(16, "2");
    ASSERT_EQ(w->RecalculationRequested, 1);
    w->runDeferredRecalculation();
    ASSERT_TRUE(clicked);
    EXPECT_EQ(w->CalculationRunning, 0);
    EXPECT_EQ(textOf(w->Label17[0]), "") << "the standard is cleared at the first click";
    EXPECT_EQ(textOf(w->Text1[7]), "");
    EXPECT_EQ(textOf(w->Text1[16]), "");
    EXPECT_EQ(engine::shared().StandardReflectance[3], 0.0f);
    EXPECT_NE(rgbOf(w->Command1[Clear].backColour()), qbOf(13));
}

TEST_F(StaleFigures, ThreeMatchedDyesNeverStandBesideTheOldAmounts) {
    correctWeakDyeing();
    auto& s = engine::shared();
    s.CurveShape[0] = 12345;
    const char* matched[3] = {"Lemon Yellow 4G", "Red 3B", "Navy R"};
    for (int k = 1; k <= 3; ++k) {
        s.TransferDyeCodes[k] = matched[k - 1];
        s.DyeMaterials[k] = 1;
    }
    // The calculation that follows the pick-up runs after the rows are set; what it sees
    // is what the pick-up left.
    std::vector<std::string> amountsSeen;
    engine::searchControl().PumpEvents = [&] {
        if (amountsSeen.empty())
            for (int r = 1; r <= 9; ++r) amountsSeen.push_back(textOf(w->Text1[15 + r]));
    };
    // Over the dyed job what was dyed is history: the dyed rows keep their dyes and amounts, and
    // a matched dye that was not dyed takes a row of its own with no amount beside it.
    std::vector<std::string> codesBefore, amountsBefore;
    for (int r = 1; r <= 9; ++r) {
        codesBefore.push_back(textOf(w->Text1[6 + r]));
        amountsBefore.push_back(textOf(w->Text1[15 + r]));
    }
    ui::windows().lastActive = nullptr;
    w->noteActivated();
    ASSERT_FALSE(amountsSeen.empty()) << "the matched dyes were calculated";
    for (int r = 1; r <= 9; ++r) {
        const std::size_t i = std::size_t(r - 1);
        const bool dyedRow = !codesBefore[i].empty() && !amountsBefore[i].empty();
        EXPECT_EQ(amountsSeen[i], dyedRow ? amountsBefore[i] : "") << "row " << r;
        if (dyedRow) { EXPECT_EQ(textOf(w->Text1[6 + r]), codesBefore[i]) << "row " << r; }
    }
    for (const char* dye : matched) {
        bool shown = false;
        for (int r = 1; r <= 9; ++r) shown = shown || textOf(w->Text1[6 + r]) == dye;
        EXPECT_TRUE(shown) << dye;
    }
}

TEST_F(StaleFigures, AStandardWithoutReflectancePredictsNothing) {
    // An all-zero "measurement": the stand-in raises its 420 nm point to 1, so the standard
    // counts as present, but 30 of its points form no K/S.
    const int plainLabel = rgbOf(w->Label1[92].backColour());
    measure(StandardButton, Curve{});
    ASSERT_TRUE(colour::isPresent(engine::shared().StandardReflectance));
    for (int r = 1; r <= 3; ++r) type(6 + r, standardDyes()[r - 1].name);
    testing::click(&w->Command1[Vrl]);
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(textOf(w->Text1[15 + r]), "---") << "row " << r;
    for (int i = 95; i <= 97; ++i) EXPECT_GE(numberOf(w->Label8[i]), 0) << i;
    for (int r = 1; r <= 9; ++r) EXPECT_GE(numberOf(w->Text1[15 + r]), 0) << r;
    EXPECT_EQ(rgbOf(w->Label1[92].backColour()), qbOf(13)) << "the standard's label shows the refusal";
    expectNoNonNumbers();

    // A measured standard afterwards is predicted again and its label is plain.
    measure(StandardButton, standardCurve());
    testing::click(&w->Command1[Vrl]);
    EXPECT_EQ(rgbOf(w->Label1[92].backColour()), plainLabel);
    for (int r = 1; r <= 3; ++r) EXPECT_GT(numberOf(w->Text1[15 + r]), 0) << r;
}

TEST_F(StaleFigures, ADepthScaleTypedDuringACalculationTakesEffectAfterIt) {
    predict();
    testing::click(&w->Label1[114]);  // "save" armed: the next depth scale is also stored
    ASSERT_EQ(w->RememberNextChoice, 1);
    ASSERT_NE(engine::shared().DepthScaleNumber, 7);
    // Box 40 typed and left while the engine's search lets events through.
    bool typed = false;
    engine::searchControl().PumpEvents = [&] {
        if (typed) return;
        typed = true;
        ASSERT_EQ(w->CalculationRunning, 1);
        type(40, "7");
    };
    testing::click(&w->Command1[Vrl]);
    ASSERT_TRUE(typed);
    EXPECT_EQ(engine::shared().DepthScaleNumber, 7);
    EXPECT_EQ(w->RememberNextChoice, 0);
    // Characters 3-4 of record 1 of the K/S options file hold the scale.
    const auto bytes = testing::readBytes(engine::ks20FilePath());
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(std::string(bytes.begin() + 2, bytes.begin() + 4), "07");
    EXPECT_EQ(w->CalculationRunning, 0);
}

TEST_F(StaleFigures, ADyeCodeTypedDuringACalculationIsCheckedAfterIt) {
    predict();
    auto& s = engine::shared();
    s.CurrentMaterial = 1;
    s.DyeMaterials[4] = 0;
    bool typed = false;
    engine::searchControl().PumpEvents = [&] {
        if (typed) return;
        typed = true;
        type(10, "Navy R");
    };
    testing::click(&w->Command1[Vrl]);
    ASSERT_TRUE(typed);
    EXPECT_EQ(s.DyeMaterials[4], 1);
    EXPECT_EQ(s.RecipeDyeNames[4], "Navy R") << "the code was checked";
    EXPECT_NE(rgbOf(w->Label13[3].backColour()), 0) << "and the recipe calculated with it: the row's swatch";
}

}  // namespace
}  // namespace tinctor::mainwindow::test

namespace tinctor::mainwindow::test {
namespace {

// A job saved after its correction, then loaded again from the job list: the figures on the
// screen are those of the job as loaded, at once, not only after some window was opened.
TEST_F(StaleFigures, AReloadedJobShowsItsWeighedAmountsAndItsRoundItsPrice) {
    constexpr int Save = 6;
    correctWeakDyeing();  // batch weight 10 kg, adjust mode, the weak dyeing measured
    type(0, "RL-001");
    testing::click(&w->Command1[Save]);
    ASSERT_EQ(textOf(w->Label6[0]), "RL-001") << "the saved job heads the job list";
    ASSERT_EQ(textOf(w->Text1[3]), "");

    testing::click(&w->Label6[0]);
    ASSERT_EQ(textOf(w->Text1[0]), "RL-001");
    ASSERT_EQ(numberOf(w->Text1[3]), 10.0) << "the batch weight is part of the job";
    // No dyed sample on the screen: each dye of the stored recipe (the corrected one) is
    // weighed for 10 kg, 10 000 g x amount / 100, and priced: the recipe to dye is that one.
    double recipeCost = 0;
    for (int r = 1; r <= 3; ++r) {
        const double amount = numberOf(w->Text1[15 + r]);
        ASSERT_GT(amount, 0) << r;
        EXPECT_NEAR(numberOf(w->Label8[26 + r]), 100.0 * amount, 0.001 + 1e-4 * 100 * amount) << "row " << r;
        recipeCost += amount / 100 * standardDyes()[r - 1].price;
    }
    EXPECT_NEAR(numberOf(w->Label1[55]), recipeCost, 0.006);

    // Its correction round: the dyed sample, the dyed amounts and the corrected recipe come
    // back, and with them its price and the weighed amounts of that corrected recipe.
    testing::click(&w->Label18[0]);
    ASSERT_TRUE(colour::isPresent(engine::shared().BatchReflectance));
    double cost = 0;
    for (int r = 1; r <= 3; ++r) {
        const double corrected = numberOf(w->Label8[35 + r]);
        ASSERT_GT(corrected, 0) << r;
        cost += corrected / 100 * standardDyes()[r - 1].price;
        EXPECT_NEAR(numberOf(w->Label8[26 + r]), 100.0 * corrected, 0.001 + 1e-4 * 100 * corrected) << "row " << r;
    }
    EXPECT_NEAR(numberOf(w->Label1[55]), cost, 0.006);
}

// A language switch names what the screen shows in the new language: the recipe column of a
// dyed recipe stays "Dyed recipe", and the window's title follows the language too.
TEST_F(StaleFigures, ALanguageSwitchKeepsTheRecipeColumnsMeaningAndRetitlesTheWindow) {
    correctWeakDyeing();
    const std::string dyed = textOf(w->Label1[5]);
    ASSERT_EQ(dyed, colour::captionText(1303));
    const std::string titleBefore = w->windowTitle().toStdString();
    for (int step = 1; step <= 3; ++step) {
        testing::click(&w->Label1[36]);  // the next language
        SCOPED_TRACE("language " + std::to_string(w->LanguageCycle));
        EXPECT_EQ(textOf(w->Label1[5]), colour::captionText(1303));
        const QString title = w->windowTitle();
        EXPECT_TRUE(title.contains(QString::fromStdString(colour::captionText(2718)))) << title.toStdString();
        EXPECT_TRUE(title.contains(QString::fromStdString(colour::captionText(2719)))) << title.toStdString();
    }
    // Three switches went round every language; one of them differs from the first title.
    testing::click(&w->Label1[36]);
    EXPECT_NE(w->windowTitle().toStdString(), titleBefore);
}

}  // namespace
}  // namespace tinctor::mainwindow::test
