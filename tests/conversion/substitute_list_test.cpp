// The substitute list on test dyes of known hues: for a row of Alpha (one band at 530 nm) the
// same band twice as high fits perfectly, and single bands fit the worse the farther they lie.
#include <QTimer>
#include <memory>

#include "colour/display_colour.h"
#include "conversion/recipe_workbench.h"
#include "engine/dyes/dye_database.h"
#include "engine/recipes/substitute_dyes.h"
#include "platform/cp950.h"
#include "tests/conversion/conversion_fixture.h"
#include "ui/palette.h"
#include "ui/timer.h"

namespace tinctor::conversion::test {
namespace {

using engine::shared;
using testing::click;

std::string textOf(const QWidget& w) { return ui::caption(&w).toStdString(); }
int rgbOf(const QColor& c) { return int(c.rgb() & 0xffffff); }
QColor backOf(const QWidget& w) { return w.palette().color(w.backgroundRole()); }

class Substitutes : public ConversionData {
protected:
    void open(float alpha, float beta) {
        install(true);
        if (IsSkipped()) return;
        auto& s = shared();
        s.TransferDyeCodes[1] = "Alpha";
        s.TransferDyeCodes[2] = "Beta";
        s.TransferRecipe[1] = alpha;
        s.TransferRecipe[2] = beta;
        s.ConversionMode = 1;
        engine::searchControl().PumpEvents = [] { ui::doEvents(); };
        w = std::make_unique<SWAP9>();
        w->Show();
        w->noteActivated();
    }
    void TearDown() override {
        w.reset();
        ConversionData::TearDown();
    }
    int positionOf(const std::string& name) const {
        for (int p = 0; p < 48; ++p)
            if (textOf(w->Label15[p]) == name) return p;
        return -1;
    }
    std::unique_ptr<SWAP9> w;
};

TEST_F(Substitutes, RankedByHowWellTheyRefitTheRecipe) {
    open(1.0f, 0.3f);
    if (IsSkipped()) return;
    click(&w->Label2[0]);
    EXPECT_EQ(w->SubstituteRow, 1);
    EXPECT_EQ(textOf(w->Label15[0]), "Alpha2x");
    EXPECT_EQ(textOf(w->Label12[0]), "0.00");
    const int near = positionOf("Near540"), mid = positionOf("Mid570"), far = positionOf("Far600");
    ASSERT_GE(near, 0);
    EXPECT_LT(near, mid);
    EXPECT_LT(mid, far);
    EXPECT_EQ(positionOf("Alpha"), -1);  // not its own substitute
    float last = -1;
    int listed = 0;
    for (int p = 0; p < 48; ++p) {
        if (textOf(w->Label15[p]).empty()) continue;
        ++listed;
        const float score = std::stof(textOf(w->Label12[p]));
        EXPECT_GE(score, last) << p;
        last = score;
    }
    EXPECT_EQ(listed, 7);
    EXPECT_EQ(w->SubstituteRecords[1], 2);  // Alpha2x is dye 2
    EXPECT_EQ(w->SubstituteRecords[8], 0);
    EXPECT_EQ(rgbOf(backOf(*w)), 0x3c3c3c);
}

// Each listed substitute shows, in its final place, its own name, dye record and the swatch
// of its own listed level (each read once, when it was scored).
TEST_F(Substitutes, EachPlaceShowsItsOwnDyesNameAndSwatch) {
    open(1.0f, 0.3f);
    if (IsSkipped()) return;
    click(&w->Label2[0]);
    engine::SubstituteList list;
    engine::FindSubstituteDyes("Alpha", list);
    int listed = 0;
    for (int p = 0; p < 48; ++p) {
        if (textOf(w->Label15[p]).empty()) continue;
        ++listed;
        SCOPED_TRACE(p);
        const int32_t dye = w->SubstituteRecords[p + 1];
        int32_t record = dye;
        int16_t material = shared().CurrentMaterial;
        ASSERT_TRUE(engine::DyeHeaderFile(engine::ReadRecord, record, "", material));
        EXPECT_EQ(textOf(w->Label15[p]), platform::trimmed(engine::dyeDatabase().DyeHeaderBuffer.name));
        int32_t level = 0;
        for (int k = 1; k <= engine::SubstituteSlots; ++k)
            if (list.dyeRecords[k] == dye) level = list.levelRecords[k];
        ASSERT_GT(level, 0);
        colour::Curve curve{};
        float concentration = 0;
        ASSERT_TRUE(engine::DyeLevelFile(engine::ReadRecord, level, curve, concentration, material));
        int16_t red = 0, green = 0, blue = 0, text = 0;
        colour::CurveSwatch(curve, red, green, blue, text);
        EXPECT_EQ(rgbOf(backOf(w->Label12[p])), rgbOf(QColor(red, green, blue)));
    }
    EXPECT_EQ(listed, 7);
}

TEST_F(Substitutes, WithoutStrengthEveryScoreIsTheRefusalScoreInDifferenceOrder) {
    open(0.0f, 0.0f);
    if (IsSkipped()) return;
    click(&w->Label2[0]);
    EXPECT_EQ(textOf(w->Label15[0]), "Alpha2x");  // the same hue: the smallest difference
    int listed = 0;
    for (int p = 0; p < 48; ++p) {
        if (textOf(w->Label15[p]).empty()) continue;
        ++listed;
        EXPECT_EQ(textOf(w->Label12[p]), "99.90") << p;
    }
    EXPECT_EQ(listed, 7);
}

TEST_F(Substitutes, APickReplacesOnlyTheRowsColumnBCodeAndSolves) {
    open(1.0f, 0.3f);
    if (IsSkipped()) return;
    click(&w->Label2[0]);
    click(&w->Label12[0]);  // the score cell takes its candidate too
    EXPECT_EQ(w->PickedSubstitute, 1);
    EXPECT_EQ(textOf(w->Text1[18]), "Alpha2x");
    EXPECT_EQ(textOf(w->Text1[19]), "Beta");
    EXPECT_EQ(textOf(w->Text1[0]), "Alpha");
    EXPECT_NEAR(std::stof(textOf(w->Text1[31])), 0.5f, 0.005f);
    EXPECT_NEAR(std::stof(textOf(w->Text1[32])), 0.3f, 0.003f);
    EXPECT_EQ(rgbOf(backOf(w->Label15[0])), rgbOf(ui::qb(9)));
    // An empty position: only the highlight moves.
    click(&w->Label15[40]);
    EXPECT_EQ(textOf(w->Text1[18]), "Alpha2x");
    EXPECT_FALSE(w->Command1[2].isEnabled());
}

TEST_F(Substitutes, RefusedWhileASolveRuns) {
    open(1.0f, 0.3f);
    if (IsSkipped()) return;
    click(&w->Label2[0]);
    const std::string first = textOf(w->Label15[0]);
    // Listing while the solve searches, picking while it runs: refused, nothing changes.
    engine::searchControl().PumpEvents = [] { ui::doEventsNow(); };
    std::string listedDuring, codeDuring;
    int rowDuring = 0;
    duringSolve(*w, [&] {
        click(&w->Label2[1]);
        rowDuring = rgbOf(backOf(w->Label2[1]));
        click(&w->Label15[2]);
        listedDuring = textOf(w->Label15[0]);
        codeDuring = textOf(w->Text1[18]);
    });
    click(&w->Command1[6]);
    EXPECT_EQ(w->SubstituteRow, 1);
    EXPECT_EQ(listedDuring, first);
    EXPECT_EQ(codeDuring, "Alpha");
    EXPECT_EQ(textOf(w->Text1[18]), "Alpha");
    EXPECT_EQ(rowDuring, rgbOf(ui::qb(ui::RefusalColour)));
    EXPECT_NE(rgbOf(backOf(w->Label2[1])), rgbOf(ui::qb(ui::RefusalColour))) << "the refusal goes with the solve";
    // The flags themselves refuse too, outside the window's busy state.
    w->m.SolveSearching = 1;
    click(&w->Label2[1]);
    EXPECT_EQ(w->SubstituteRow, 1);
    w->m.SolveSearching = 0;
    w->m.SolveRunning = 1;
    click(&w->Label15[2]);
    EXPECT_EQ(textOf(w->Text1[18]), "Alpha");
    w->m.SolveRunning = 0;
}

}  // namespace
}  // namespace tinctor::conversion::test

namespace tinctor::conversion::test {
namespace {

// The workbench closed and opened again for another job lists no substitute of the last one:
// the list, its scores and the chosen row start empty until a row of the new job is chosen.
TEST_F(Substitutes, ReopenedForAnotherJobTheListIsEmpty) {
    open(1.0f, 0.3f);
    if (IsSkipped()) return;
    click(&w->Label2[0]);
    ASSERT_EQ(textOf(w->Label15[0]), "Alpha2x");
    click(&w->Command1[0]);  // END
    ASSERT_FALSE(w->isVisible());

    auto& s = shared();
    s.TransferDyeCodes[1] = "Beta";
    s.TransferDyeCodes[2].clear();
    s.TransferRecipe[1] = 0.5f;
    s.TransferRecipe[2] = 0;
    s.ConversionMode = 1;
    w->Show();
    ASSERT_EQ(textOf(w->Text1[0]), "Beta");
    for (int p = 0; p < 48; ++p) {
        EXPECT_EQ(textOf(w->Label15[p]), "") << "substitute " << p + 1;
        EXPECT_EQ(textOf(w->Label12[p]), "") << "score " << p + 1;
        EXPECT_EQ(w->SubstituteRecords[p + 1], 0) << p + 1;
    }
    EXPECT_EQ(w->SubstituteRow, 0);
}

}  // namespace
}  // namespace tinctor::conversion::test
