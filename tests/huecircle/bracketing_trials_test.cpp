// The bracketing trials: the depth and chroma steps of a gap against the difference's own
// weights, the six directions around a grey point, the list's places on the picture and a
// printed page in the data root's print folder.
#include "huecircle/bracketing_trials.h"

#include <cmath>

#include "platform/host_path.h"
#include "tests/huecircle/workbench_fixture.h"
#include "ui/draw_record.h"
#include "ui/refusal.h"

namespace tinctor::huecircle::test {
namespace {

// The hue-circle difference weighs depth by 1.3 and chroma (at one hue) by 0.42: a gap of
// 0.5 holds 0.5 / 1.3 = 0.3846 of depth (192 whole steps of 0.002, 0.384) and is first
// passed at 0.5 / 0.42 = 1.1905 of chroma (596 steps, 1.192).
TEST(BracketSteps, AGapOfHalfGives192DepthStepsInsideAnd596ChromaStepsOutside) {
    for (const engine::DchPoint p : {engine::DchPoint{30, 20, 100}, engine::DchPoint{45, 60, 250}}) {
        const BracketSteps s = bracketSteps(p, 0.5f);
        EXPECT_NEAR(s.depth, 0.384, 0.0011) << p.D;
        EXPECT_NEAR(s.chroma, 1.192, 0.0011) << p.D;
    }
    const BracketSteps none = bracketSteps({30, 20, 100}, 0);
    EXPECT_EQ(none.depth, 0.0f);
    EXPECT_NEAR(none.chroma, 0.002, 1e-5);
    const BracketSteps odd = bracketSteps({30, 20, 100}, std::nanf(""));
    EXPECT_EQ(odd.depth, 0.0f);
    EXPECT_EQ(odd.chroma, 0.0f);
}

TEST(BracketPoints, AGreyPointGetsSixPointsAtTheChromaStepInTheSixDirections) {
    colour::DiagramGeometry g;
    g[0] = g[1] = 4028, g[2] = 3624.75f;
    const BracketSteps steps{0.4f, 5.0f};
    const auto points = bracketPoints(g, {40, 0, 0}, steps);
    for (int k = 1; k <= 6; ++k) {
        const engine::DchPoint& p = points[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(p.D, 40.0f);
        EXPECT_NEAR(p.C, 5.0, 0.05) << k;  // the picture works in whole twips
        const float hue = static_cast<float>((k - 1) * 60);
        EXPECT_NEAR(std::remainder(p.H - hue, 360.0f), 0.0, 0.5) << k;
    }
    EXPECT_EQ(points[6].D, 39.6f);
    EXPECT_EQ(points[7].D, 40.4f);
    EXPECT_EQ(points[7].C, 0.0f);
}

TEST_F(Workbench, AGapOfZeroMakesTheLighterAndDarkerTrialsTheAdjustedRecipe) {
    w->Label2[53].setCaption("0");
    w->M4444M(w->AdjustedPoint.D, w->AdjustedPoint.C, w->AdjustedPoint.H);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_NEAR(std::stof(textOf(w->Label5[54 + r - 1])), w->AdjustedAmounts[r], 0.0005) << r;
        EXPECT_NEAR(std::stof(textOf(w->Label5[63 + r - 1])), w->AdjustedAmounts[r], 0.0005) << r;
    }
    EXPECT_EQ(textOf(w->Label4[0]) + textOf(w->Label4[2]) + textOf(w->Label4[3]), "YB");
    // The gap follows the step: the darker trial of step 1.5 is deeper than the adjusted one.
    click(&w->Label1[18]);
    click(&w->Label2[52]);
    EXPECT_EQ(textOf(w->Label2[53]), "1.5");
    double lighter = 0, darker = 0;
    for (int r = 1; r <= 3; ++r) lighter += std::stod(textOf(w->Label5[54 + r - 1])), darker += std::stod(textOf(w->Label5[63 + r - 1]));
    EXPECT_GT(darker, lighter);
}

TEST_F(Workbench, TheListPacksEachColumnUpwardWithItsHeaderUnderTheLastAmount) {
    // Font 9: line step 200, codes at x 300, first block at y 300, columns from x 1000, 1200 wide.
    click(&w->Label2[141]);
    click(&w->Label2[142]);  // printing off
    for (int r = 1; r <= 9; ++r) w->Label5[9 * 2 + r - 1].setCaption({});  // trial 3 empty
    w->Label5[9 * 4 + 1].setCaption({});                                      // trial 5 lacks row 2
    ui::DrawRecord drawn;
    w->Picture1->record = &drawn;
    click(&w->Command1[32]);
    w->Picture1->record = nullptr;
    std::map<std::string, std::pair<double, double>> at;  // last place of each text
    std::vector<std::pair<double, double>> codes;
    for (const ui::DrawOp& op : drawn)
        if (op.kind == ui::DrawKind::Text) {
            at[op.text.toStdString()] = {op.x1, op.y1};
            if (op.text == "Y" || op.text == "R" || op.text == "B") codes.push_back({op.x1, op.y1});
            EXPECT_EQ(op.fontSize, 9) << op.text.toStdString();
        }
    ASSERT_EQ(codes.size(), 9u);  // three codes in each of the three blocks
    EXPECT_EQ(codes[0], (std::pair<double, double>{300, 300}));
    EXPECT_EQ(codes[2], (std::pair<double, double>{300, 700}));
    EXPECT_EQ(codes[3], (std::pair<double, double>{300, 1400}));
    EXPECT_EQ(codes[6], (std::pair<double, double>{300, 2500}));
    EXPECT_EQ(at["  <  1  >"], (std::pair<double, double>{1000, 900}));
    EXPECT_EQ(at["  <  3  >"], (std::pair<double, double>{2200, 300}));  // only its header
    EXPECT_EQ(at["  <  5  >"], (std::pair<double, double>{3400, 700}));
    EXPECT_EQ(at["  <  2  >"], (std::pair<double, double>{1000, 2000}));
    EXPECT_EQ(at["  <  8  >"], (std::pair<double, double>{2200, 3100}));
    EXPECT_TRUE(w->isVisible());  // without printing LIST does not confirm
    EXPECT_TRUE(grid.calls.empty());
    // Font 12 puts the blocks 1500 apart.
    click(&w->Label2[155]);
    drawn.clear();
    w->Picture1->record = &drawn;
    click(&w->Command1[32]);
    w->Picture1->record = nullptr;
    double lastCodeY = 0;
    for (const ui::DrawOp& op : drawn)
        if (op.kind == ui::DrawKind::Text && op.text == "Y") lastCodeY = op.y1;
    EXPECT_EQ(lastCodeY, 300 + 2 * 1500);
}

TEST_F(Workbench, WithPrintingOnTheListBecomesAPdfPageAndTheWindowConfirms) {
    const std::filesystem::path folder = platform::hostPath("D:\\ZQ18VRL\\print");
    click(&w->Command1[32]);
    ASSERT_TRUE(std::filesystem::exists(folder));
    std::vector<std::filesystem::path> pdfs;
    for (const auto& e : std::filesystem::directory_iterator(folder)) pdfs.push_back(e.path());
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(pdfs[0].filename().string().rfind("DCH3131_", 0), 0u);
    EXPECT_EQ(pdfs[0].extension(), ".pdf");
    const std::vector<uint8_t> bytes = testing::readBytes(pdfs[0]);
    ASSERT_GT(bytes.size(), 200u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), "%PDF-");
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("/Count 1"), std::string::npos);  // one page
    // Then the confirm: the recipe went back and the window closed.
    EXPECT_EQ(grid.sentBack, 1);
    EXPECT_FALSE(w->isVisible());
}

// With printing on, LIST ends in OK: a recipe the main window refuses is not handed back, and
// then no page is printed either; the window and its work stay.
TEST_F(Workbench, WithPrintingOnAListWhoseRecipeIsRefusedPrintsNothing) {
    const std::filesystem::path folder = platform::hostPath("D:\\ZQ18VRL\\print");
    w->Text1[18].setText("0.35000");
    const ui::WorkImage work = w->workToFile();
    grid.refusesRecipe = true;
    click(&w->Command1[32]);
    EXPECT_TRUE(ui::showsRefusalLook(w->Command1[32]));
    EXPECT_TRUE(!std::filesystem::exists(folder) || std::filesystem::is_empty(folder));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->workToFile(), work);
    EXPECT_EQ(grid.sentBack, 0);
}

}  // namespace
}  // namespace tinctor::huecircle::test
