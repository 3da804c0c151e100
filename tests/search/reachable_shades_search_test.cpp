// The automatic combination search and the matching run on shades that the demo material
// reaches exactly (standards mixed by the K/S model from three demo dyes, see demo_shades.h):
// among the combinations of the picked dyes, and among all triples of the material, the
// standard's own three dyes rank first or second, and the recipe their picture shows is the
// one the main window's calculation predicts for them.
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/dyes/dye_database.h"
#include "engine/dyes/ks_model.h"
#include "engine/search/matching_run.h"
#include "engine/recipes/recipe_prediction.h"
#include "engine/state/search_control.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "search/auto_search.h"
#include "search/matching_run.h"
#include "tests/search/matching_run_fixture.h"
#include "tests/support/demo_material_setup.h"
#include "tests/support/demo_shades.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "tests/support/weighting_table.h"
#include "tests/support/window_modules.h"
#include "tools/lib/demo_material.h"
#include "ui/draw_record.h"
#include "ui/windows.h"

namespace tinctor::search {
namespace {

using engine::shared;
using colour::Curve;

struct AutoWindow : TO25 {
    using TO25::Form_Activate;
};
struct MatchWindow : VRL333 {
    using VRL333::Form_Activate;
};

std::vector<std::string> textsOf(const ui::DrawRecord& drawn) {
    std::vector<std::string> out;
    for (const ui::DrawOp& op : drawn)
        if (op.kind == ui::DrawKind::Text) out.push_back(op.text.toStdString());
    return out;
}

// A name as a picture prints it: whole, or a beginning of it (marked with an ellipsis or not).
bool showsName(const std::string& shown, const std::string& name) {
    QString s = QString::fromStdString(shown);
    if (s.endsWith(QChar(0x2026))) s.chop(1);
    return !s.isEmpty() && QString::fromStdString(name).startsWith(s);
}

class ReachableShadeSearch : public testing::WithTempRoot, public ::testing::WithParamInterface<testing::DemoShade> {
protected:
    void SetUp() override {
        testing::qtApp();
        testing::resetWindowModules();
        engine::matchRunWindow().reset();
        if (!testing::installWeightingTable()) GTEST_SKIP() << "no CIE tables to build the weighting table from";
        auto& s = shared();
        s.DataRoot = "D:\\ZQ18VRL";
        s.CurrentMaterial = 1;
        s.SubstrateRecord = 1;
        ASSERT_TRUE(testing::installDemoMaterialOne(testing::sourceDataDir(), demo));
        ASSERT_TRUE(testing::useD65TenDegree());
        int32_t record = 1;
        float unused = 0;
        engine::SubstrateCurve(engine::ReadRecord, record, unused, 0);
        std::filesystem::create_directories(platform::hostPath("D:\\ZQ18VRL\\zqKS"));
        platform::setClock(&clock);
        testing::ShadeModel model;
        standard = testing::shadeStandard(GetParam(), model);
        s.StandardReflectance = standard;
        s.BatchReflectance = Curve{};
        expected = mainWindowPrediction();
    }
    void TearDown() override {
        platform::setClock(nullptr);
        autoWindow.reset();
        matchWindow.reset();
        engine::matchRunWindow().reset();
        testing::resetWindowModules();
    }

    // The dye record (1..) of a demo dye.
    int16_t recordOf(const std::string& name) const {
        for (std::size_t d = 0; d < demo.dyes.size(); ++d)
            if (demo.dyes[d].name == name) return static_cast<int16_t>(d + 1);
        ADD_FAILURE() << name << " is no demo dye";
        return 0;
    }
    std::set<int16_t> trueSet() const {
        std::set<int16_t> set;
        for (const char* dye : GetParam().dyes) set.insert(recordOf(dye));
        return set;
    }

    // The recipe the main window's calculation makes for the three dyes: the rows loaded, the
    // standard's K/S less the substrate as target, the prediction in addition mode.
    std::array<double, 3> mainWindowPrediction() {
        auto& s = shared();
        const auto saved = s;
        for (int r = 1; r <= 9; ++r) {
            s.RecipeDyeNames[r] = r <= 3 ? GetParam().dyes[static_cast<std::size_t>(r - 1)] : "";
            s.RecipeConcentrations[r] = 0;
            s.FixedDyeFlags[r] = 0;
        }
        engine::BuildKsMatrix();
        engine::ReflectanceToKs(s.StandardReflectance, s.StandardKs);
        for (int i = 1; i <= 31; ++i) s.StandardKs[i] -= s.SubstrateKs[i];
        s.AdditionMode = 1;
        EXPECT_TRUE(engine::PredictRecipe());
        s.AdditionMode = 0;
        std::array<double, 3> out{};
        for (int r = 1; r <= 3; ++r) out[static_cast<std::size_t>(r - 1)] = s.RecipeConcentrations[r];
        s = saved;
        return out;
    }

    // The amounts a picture shows beside the shade's dye names (texts from `first`, name then
    // amount), -1 for a dye it does not list.
    std::array<double, 3> shownAmounts(const std::vector<std::string>& texts, std::size_t first) const {
        std::array<double, 3> out{-1, -1, -1};
        for (std::size_t t = first; t + 1 < texts.size(); t += 2)
            for (std::size_t d = 0; d < 3; ++d)
                if (showsName(texts[t], GetParam().dyes[d])) out[d] = std::atof(texts[t + 1].c_str());
        return out;
    }
    // The page's recipe is the main window's, and both are the shade's own amounts (within 2 %,
    // 10 % for dyes of alike curves).
    void expectNearPrediction(const std::array<double, 3>& shown, const char* where) {
        const double allowed = GetParam().lookAlike ? 0.10 : 0.02;
        for (std::size_t d = 0; d < 3; ++d) {
            EXPECT_NEAR(shown[d], expected[d], 0.02 * expected[d]) << where << ": " << GetParam().dyes[d];
            EXPECT_NEAR(shown[d], GetParam().amounts[d], allowed * GetParam().amounts[d])
                << where << ": " << GetParam().dyes[d] << " against the truth";
        }
    }

    tools::DemoMaterial demo;
    Curve standard;
    std::array<double, 3> expected{};
    testing::StepClock clock;
    std::unique_ptr<AutoWindow> autoWindow;
    std::unique_ptr<MatchWindow> matchWindow;
};

TEST_P(ReachableShadeSearch, AutomaticSearchRanksTheOwnDyesFirstOrSecond) {
    // Eight picks: the shade's own dyes and the dyes beside them in the material (the most
    // alike in curve), three at a time.
    const std::set<int16_t> own = trueSet();
    std::vector<int16_t> picks(own.begin(), own.end());
    for (int distance = 1; picks.size() < 8 && distance < 16; ++distance)
        for (int16_t r : own)
            for (int16_t other : {static_cast<int16_t>(r - distance), static_cast<int16_t>(r + distance)})
                if (picks.size() < 8 && other >= 1 && other <= static_cast<int16_t>(demo.dyes.size()) &&
                    std::find(picks.begin(), picks.end(), other) == picks.end())
                    picks.push_back(other);
    std::sort(picks.begin(), picks.end());
    ASSERT_EQ(picks.size(), 8u);

    autoWindow = std::make_unique<AutoWindow>();
    std::array<ui::DrawRecord, 2> drawn;
    for (std::size_t i = 0; i < 2; ++i) autoWindow->Picture1[i]->record = &drawn[i];
    autoWindow->Show();
    testing::click(&autoWindow->Label4[11]);  // the widest limit
    testing::click(&autoWindow->Label6[2]);   // fewest three
    testing::click(&autoWindow->Label2[2]);   // most three
    testing::click(&autoWindow->Command1[4]);
    auto& s = shared();
    for (int k = 0; k <= 24; ++k) s.SelectionDyeRecords[k] = 0;
    for (std::size_t k = 0; k < picks.size(); ++k) s.SelectionDyeRecords[static_cast<long>(k + 1)] = picks[k];
    s.SelectionDyeRecords[0] = static_cast<int16_t>(picks.size());
    for (auto& d : drawn) d.clear();
    autoWindow->Form_Activate();
    for (std::size_t i = 0; i < 2; ++i) autoWindow->Picture1[i]->record = nullptr;

    // Pictures 1 and 2 show the two best combinations: one of them is the shade's own.
    int found = -1;
    for (std::size_t i = 0; i < 2; ++i) {
        // The difference, then a name and a concentration per dye (three dyes).
        const std::vector<std::string> texts = textsOf(drawn[i]);
        if (texts.size() != 7) continue;
        const std::array<double, 3> amounts = shownAmounts(texts, 1);
        if (std::all_of(amounts.begin(), amounts.end(), [](double a) { return a >= 0; })) {
            found = static_cast<int>(i);
            expectNearPrediction(amounts, "automatic search page");
        }
    }
    EXPECT_GE(found, 0) << "the shade's own dyes are not among the two best combinations";
}

TEST_P(ReachableShadeSearch, MatchingRunRanksTheOwnDyesFirstOrSecond) {
    matchWindow = std::make_unique<MatchWindow>();
    std::array<ui::DrawRecord, 2> drawn;
    for (std::size_t i = 0; i < 2; ++i) matchWindow->Picture1[i]->record = &drawn[i];
    matchWindow->Show();
    testing::click(&matchWindow->Command1[1]);  // VRL: every triple of the material
    for (std::size_t i = 0; i < 2; ++i) matchWindow->Picture1[i]->record = nullptr;
    const engine::MatchRunResults results = engine::readMatchRunResults();
    ASSERT_GE(results.count, 2);
    int found = -1;
    for (int k = 0; k < 2; ++k) {
        const auto& r = results.records[static_cast<std::size_t>(k)];
        if (std::set<int16_t>{r.DyeRecords[1], r.DyeRecords[2], r.DyeRecords[3]} == trueSet()) found = k;
    }
    ASSERT_GE(found, 0) << "the shade's own dyes are not among the two best triples";
    // The picture: number, peak, score, then name and amount of each dye.
    const std::vector<std::string> texts = textsOf(drawn[static_cast<std::size_t>(found)]);
    ASSERT_EQ(texts.size(), 9u);
    expectNearPrediction(shownAmounts(texts, 3), "matching run page");
}

INSTANTIATE_TEST_SUITE_P(DemoMaterial, ReachableShadeSearch, ::testing::ValuesIn(testing::demoShades()),
                         [](const ::testing::TestParamInfo<testing::DemoShade>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tinctor::search
