// The dye rows a build of the K/S matrix keeps for the next build: a series of builds whose
// every input moves in turn leaves, step by step, exactly what the same builds leave choosing
// every level anew, also in what a build does not write; and a dye file written through the
// routines or replaced by another program is read at the next build.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "colour/colorimetry.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_file_generation.h"
#include "engine/dyes/ks_model.h"
#include "engine/state/working_state.h"
#include "tests/engine/recipes/recipe_fixture.h"

namespace tinctor::engine {
namespace {

class KeptDyeRowsTest : public testing::WithTempRoot {
protected:
    KeptDyeRowsTest() {
        keptDyeFiles().enabled = true;
        keptDyeFiles().keepRows = true;
        test::setUpRecipeEngine();
    }
    ~KeptDyeRowsTest() override {
        keptDyeFiles().keepRows = true;
        test::resetEngineOnMaterialOne();
    }
};

// Everything a build writes or may leave as it was, as bytes.
std::vector<uint8_t> buildOutputs() {
    const auto& s = shared();
    const auto& db = dyeDatabase();
    std::vector<uint8_t> out;
    auto add = [&](const void* p, std::size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    auto text = [&](const std::string& t) {
        out.insert(out.end(), t.begin(), t.end());
        out.push_back(0);
    };
    add(s.UnitKsMatrix.data(), sizeof(float) * 342);
    add(s.ChosenLevels.data(), sizeof(int16_t) * 10);
    add(s.RecipeLevelConcentrations.data(), sizeof(float) * 9);
    add(s.RecipeDyeLevels.data(), sizeof(int16_t) * 9);
    add(s.RecipeUnitPrices.data(), sizeof(float) * 9);
    add(s.RecipeDyeSwatches.data(), sizeof(int16_t) * 27);
    add(s.StandardKs.data(), sizeof(float) * 32);
    add(s.SubstrateKs.data(), sizeof(float) * 32);
    add(s.SubstrateReflectance.data(), sizeof(float) * 32);
    add(s.KsWeights.data(), sizeof(float) * 33);
    add(db.DyeLevelBuffer.reflectance.data(), sizeof(float) * 32);
    add(&db.DyeLevelBuffer.concentration, sizeof(float));
    const DyeHeaderRecord& h = db.DyeHeaderBuffer;
    add(h.levelSummary.data(), sizeof(float) * 24);
    add(&h.huePoint, sizeof h.huePoint);
    add(&h.unitPrice, sizeof h.unitPrice);
    add(&h.validLevels, sizeof h.validLevels);
    text(h.name);
    text(h.unit);
    text(h.description1);
    return out;
}

// What the state holds before build `step`, different at every step: a build that wrote a
// field it should leave, or left one it should write, shows in the outputs.
void scribble(int step) {
    auto& s = shared();
    auto& db = dyeDatabase();
    const auto mark = static_cast<int16_t>(1000 + step);
    for (int d = 1; d <= 9; ++d) {
        s.RecipeDyeLevels[d] = mark;
        s.RecipeUnitPrices[d] = mark + 0.5f;
        s.ChosenLevels[d] = mark;
    }
    s.ChosenLevels[0] = mark;
    for (int k = 1; k <= 27; ++k) s.RecipeDyeSwatches[k] = mark;
    for (int i = 1; i <= 31; ++i) s.StandardKs[i] = mark;  // kept where the standard has no reflectance
    db.DyeHeaderBuffer.name = "before " + std::to_string(step);
    db.DyeHeaderBuffer.unitPrice = mark;
    db.DyeLevelBuffer.concentration = mark;
}

void inForce(int16_t illuminant, int16_t observer) {
    colour::colorimetry().CurrentIlluminant = illuminant;
    colour::colorimetry().CurrentObserver = observer;
    ASSERT_TRUE(colour::loadWeightingTables());
}

struct Step {
    const char* what;
    std::function<void()> change;
};

// Builds after each change, from the fixture's first state; the outputs of every build.
std::vector<std::vector<uint8_t>> buildSeries(const std::vector<Step>& steps) {
    test::setUpRecipeEngine();
    auto& s = shared();
    s.StandardReflectance = test::mixedReflectance({{0, 1.2}, {1, 0.35}, {2, 0.08}}, 1, test::ksOfReflectance(90));
    s.BatchReflectance = colour::Curve{};
    test::setRecipe({{0, 0.0f}, {1, 0.0f}, {2, 0.0f}});
    std::vector<std::vector<uint8_t>> outputs;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        steps[k].change();
        scribble(static_cast<int>(k));
        BuildKsMatrix();
        outputs.push_back(buildOutputs());
    }
    return outputs;
}

TEST_F(KeptDyeRowsTest, EveryBuildLeavesWhatChoosingTheLevelsAnewLeaves) {
    auto& s = shared();
    int32_t record = 2;
    float value = 0.5f;
    for (int i = 1; i <= 31; ++i) s.SubstrateReflectance[i] = 84.0f;
    SubstrateCurve(WriteRecord, record, value, 0);  // a second substrate
    const std::vector<Step> steps = {
        {"first build", [] {}},
        {"again, nothing changed", [] {}},
        {"a requested amount", [] { shared().RecipeConcentrations[2] = 0.3f; }},
        {"a negative amount (none requested)", [] { shared().RecipeConcentrations[2] = -1.0f; }},
        {"again", [] {}},
        {"a name", [] { shared().RecipeDyeNames[3] = test::fixtureDyes()[5].name; }},
        {"a name not on file", [] { shared().RecipeDyeNames[4] = "NOT ON FILE"; }},
        {"again, with the name not found", [] {}},
        {"another substrate", [] { shared().SubstrateRecord = 2; }},
        {"the substrate back", [] { shared().SubstrateRecord = 1; }},
        {"a deeper standard", [] {
             shared().StandardReflectance =
                 test::mixedReflectance({{0, 2.4}, {1, 0.7}, {2, 0.16}}, 1, test::ksOfReflectance(90));
         }},
        {"a standard with a point without reflectance", [] { shared().StandardReflectance[7] = 0; }},
        {"a dyed sample present (the standard keeps the substrate)", [] {
             shared().BatchReflectance = test::mixedReflectance({{0, 1.0}}, 1, test::ksOfReflectance(90));
         }},
        {"a K/S weight", [] { shared().KsWeights[12] *= 1.25f; }},
        // The dye swatches are screen colours under the tables in force.
        {"another illuminant", [] { inForce(colour::IlluminantA, colour::Observer10); }},
        {"again under it", [] {}},
        {"another observer", [] { inForce(colour::IlluminantA, colour::Observer2); }},
        {"daylight again", [] { inForce(colour::IlluminantD65, colour::Observer10); }},
        {"again", [] {}},
        {"another material (no dyes)", [] { shared().CurrentMaterial = 2; }},
        {"material 1 again", [] { shared().CurrentMaterial = 1; }},
        {"no rows", [] { test::setRecipe({}); }},
        {"all nine rows", [] {
             std::vector<std::pair<int, float>> rows;
             for (int d = 0; d < 9; ++d) rows.emplace_back(d, 0.05f * static_cast<float>(d));
             test::setRecipe(rows);
         }},
        {"again", [] {}},
        // A calculation builds the rows from the names alone, then with the amounts used.
        {"the amounts used", [] { test::setRecipe({{0, 0.6f}, {1, 0.2f}, {2, 0.15f}}); }},
        {"the names alone", [] { test::setRecipe({{0, 0.0f}, {1, 0.0f}, {2, 0.0f}}); }},
        {"the amounts used again", [] { test::setRecipe({{0, 0.6f}, {1, 0.2f}, {2, 0.15f}}); }},
        {"the names alone again", [] { test::setRecipe({{0, 0.0f}, {1, 0.0f}, {2, 0.0f}}); }},
    };
    keptDyeFiles().keepRows = true;
    const int64_t takenBefore = keptRowsTaken();
    const auto kept = buildSeries(steps);
    const int64_t taken = keptRowsTaken() - takenBefore;
    keptDyeFiles().keepRows = false;
    const auto fresh = buildSeries(steps);
    EXPECT_EQ(keptRowsTaken() - takenBefore, taken);  // off, nothing is taken
    ASSERT_EQ(kept.size(), fresh.size());
    for (std::size_t k = 0; k < kept.size(); ++k) EXPECT_EQ(kept[k], fresh[k]) << steps[k].what;
    // The builds after no change, and those back at inputs built shortly before, took their
    // rows from the keep.
    EXPECT_GE(taken, 7);
}

// The outputs of a build of dyes 1-3 at the requested amounts.
std::vector<uint8_t> buildThreeDyes() {
    auto& s = shared();
    s.StandardReflectance = test::mixedReflectance({{0, 1.2}, {1, 0.35}, {2, 0.08}}, 1, test::ksOfReflectance(90));
    s.BatchReflectance = colour::Curve{};
    test::setRecipe({{0, 1.2f}, {1, 0.35f}, {2, 0.08f}});
    BuildKsMatrix();
    return buildOutputs();
}

// What a build that chooses every level anew leaves on the files as they are now.
std::vector<uint8_t> buildThreeDyesAfresh() {
    keptDyeFiles().keepRows = false;
    auto out = buildThreeDyes();
    keptDyeFiles().keepRows = true;
    return out;
}

// Dye 2's levels with every point 10 % units darker, as bytes of the level file.
std::vector<uint8_t> darkerDyeTwo(std::vector<uint8_t> bytes) {
    for (int level = 1; level <= 24; ++level) {
        const std::size_t at = static_cast<std::size_t>(2 * 24 + level - 1) * DyeLevelRecord::Size;
        for (std::size_t p = 0; p < 62; p += 2) {
            int16_t v = 0;
            std::memcpy(&v, &bytes[at + p], 2);
            v = static_cast<int16_t>(v > 1000 ? v - 1000 : v);
            std::memcpy(&bytes[at + p], &v, 2);
        }
    }
    return bytes;
}

TEST_F(KeptDyeRowsTest, ADyeFileWrittenThroughTheRoutinesIsReadAtTheNextBuild) {
    const auto before = buildThreeDyes();
    int64_t taken = keptRowsTaken();
    EXPECT_EQ(buildThreeDyes(), before);
    EXPECT_EQ(keptRowsTaken(), taken + 1);

    // Dye 2's levels stored 30 % stronger.
    int16_t material = 1;
    for (int level = 1; level <= static_cast<int>(test::fixtureLevels().size()); ++level) {
        float concentration = test::fixtureLevels()[static_cast<std::size_t>(level - 1)];
        colour::Curve curve;
        for (int i = 1; i <= 31; ++i)
            curve[i] = static_cast<float>(
                test::reflectanceOfKs(test::ksOfReflectance(90) + 1.3 * concentration * test::absorption(1, i)));
        int32_t record = 2 * 24 + level;
        DyeLevelFile(WriteRecord, record, curve, concentration, material);
    }

    taken = keptRowsTaken();
    const auto after = buildThreeDyes();
    EXPECT_EQ(keptRowsTaken(), taken);  // chosen anew
    EXPECT_NE(after, before);
    EXPECT_EQ(after, buildThreeDyesAfresh());
}

TEST_F(KeptDyeRowsTest, ALevelFileAnotherProgramReplacedIsReadAtTheNextBuild) {
    const auto before = buildThreeDyes();
    EXPECT_EQ(buildThreeDyes(), before);

    int16_t material = 1;
    const auto path = dyeLevelPath(material);
    const auto bytes = darkerDyeTwo(testing::readBytes(path));
    std::filesystem::remove(path);
    testing::writeBytes(path, bytes);

    const int64_t taken = keptRowsTaken();
    const auto after = buildThreeDyes();
    EXPECT_EQ(keptRowsTaken(), taken);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, buildThreeDyesAfresh());
}

}  // namespace
}  // namespace tinctor::engine
