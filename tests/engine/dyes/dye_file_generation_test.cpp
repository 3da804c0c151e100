// The dye-file generation: which routines raise it, a change by another program seen at the
// check, and a recipe search that keeps its dye files open while it is unchanged answering
// exactly what the search that opens them afresh answers, across a write made from inside its
// event pump and across no write at all (then nothing is opened again).
#include "engine/dyes/dye_file_generation.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/recipes/colour_difference_correction.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_level_lookup.h"
#include "engine/dyes/dye_maintenance.h"
#include "engine/dyes/ks_model.h"
#include "engine/recipes/recipe_prediction.h"
#include "engine/state/search_control.h"
#include "engine/state/working_state.h"
#include "tests/engine/recipes/recipe_fixture.h"

namespace tinctor::engine {
namespace {

class DyeFileGenerationTest : public testing::WithTempRoot {
protected:
    DyeFileGenerationTest() {
        keptDyeFiles().enabled = true;
        test::setUpRecipeEngine();
    }
    ~DyeFileGenerationTest() override {
        keptDyeFiles().enabled = true;
        searchControl().reset();
        test::resetEngineOnMaterialOne();
    }
};

TEST_F(DyeFileGenerationTest, EveryWriteThroughTheRoutinesRaisesItAndReadsDoNot) {
    struct Step {
        const char* what;
        std::function<void()> act;
        bool raises;
    };
    int16_t material = 1;
    colour::Curve curve;
    float value = 0.5f;
    const std::vector<Step> steps = {
        {"header read", [&] { int32_t r = 1; DyeHeaderFile(ReadRecord, r, "", material); }, false},
        {"find by name", [&] { int32_t r = 0; DyeHeaderFile(FindByName, r, test::fixtureDyes()[2].name, material); }, false},
        {"level read", [&] { int32_t r = 25; DyeLevelFile(ReadRecord, r, curve, value, material); }, false},
        {"substrate read", [&] { int32_t r = 1; SubstrateCurve(ReadRecord, r, value, 0); }, false},
        {"search's build", [] { BuildKsMatrix(); }, false},
        {"header write", [&] { int32_t r = 30; DyeHeaderFile(WriteRecord, r, "", material); }, true},
        {"level write", [&] { int32_t r = 30 * 24 + 1; DyeLevelFile(WriteRecord, r, curve, value, material); }, true},
        {"substrate write", [&] { int32_t r = 2; SubstrateCurve(WriteRecord, r, value, 0); }, true},
        {"summaries, none stale (nothing written)", [&] { int32_t r = 0; DyeHeaderFile(RecomputeSummaries, r, "", material); }, false},
        {"stale summary stored", [&] {
             int32_t r = 3;
             DyeHeaderFile(ReadRecord, r, "", material);
             dyeDatabase().DyeHeaderBuffer.validLevels = 0;
             DyeHeaderFile(WriteRecord, r, "", material);
         }, true},
        {"summaries, one stale", [&] { int32_t r = 0; DyeHeaderFile(RecomputeSummaries, r, "", material); }, true},
        {"dye deleted", [] { DeleteDye(1, 9); }, true},
        {"compaction", [] { CompactDyeFiles(1); }, true},
        {"copy", [] {
             std::array<int16_t, 3> list{0, 1, 2};
             int16_t target = 2;
             CopyDyesToMaterial(target, list, 2, 0);
         }, true},
        {"level file deleted", [&] { int32_t r = 0; int16_t m = 2; DyeLevelFile(DeleteFile, r, curve, value, m); }, true},
        {"header file deleted", [&] { int32_t r = 0; int16_t m = 2; DyeHeaderFile(DeleteFile, r, "", m); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const uint64_t before = dyeFileGeneration();
        step.act();
        EXPECT_EQ(dyeFileGeneration() != before, step.raises);
    }
}

// The outputs of a recipe search and of the dye rows it loaded, as bytes.
std::vector<uint8_t> searchOutputs(float objective, const RowAmounts& corrections, float ratio) {
    const auto& s = shared();
    std::vector<uint8_t> out;
    auto add = [&](const void* p, std::size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    add(&objective, sizeof objective);
    add(&ratio, sizeof ratio);
    for (int r = 1; r <= 9; ++r) {
        add(&corrections[r], sizeof(float));
        add(&s.RecipeLevelConcentrations[r], sizeof(float));
        add(&s.ChosenLevels[r], sizeof(int16_t));
    }
    add(s.UnitKsMatrix.data(), sizeof(float) * 31 * 11);
    add(s.SubstrateKs.data(), sizeof(float) * 32);
    return out;
}

struct SearchSeries {
    std::vector<std::vector<uint8_t>> outputs;  // of the three searches
    std::vector<int64_t> opens;                 // file opens after each search
};

// Three corrections by K/S of a weak dyeing of dyes 1-3. During the first, its event pump
// stores dye 2's levels 30 % stronger (the generation moves mid-search); the second runs
// after that write, the third after no write.
SearchSeries correctThreeTimes() {
    const std::vector<std::pair<int, double>> standard = {{0, 1.2}, {1, 0.35}, {2, 0.08}};
    std::vector<std::pair<int, double>> dyed;
    for (const auto& [dye, amount] : standard) dyed.emplace_back(dye, amount * 0.8);
    SearchSeries run;
    for (int k = 0; k < 3; ++k) {
        auto& s = shared();
        s.StandardReflectance = test::mixedReflectance(standard, 1, test::ksOfReflectance(90));
        s.BatchReflectance = test::mixedReflectance(dyed, 1, test::ksOfReflectance(90));
        test::setRecipe({{0, 0.96f}, {1, 0.28f}, {2, 0.064f}});
        bool written = k != 0;
        searchControl().PumpEvents = [&written] {
            if (written) return;
            written = true;
            int16_t material = 1;
            for (int level = 1; level <= static_cast<int>(test::fixtureLevels().size()); ++level) {
                colour::Curve curve;
                float concentration = test::fixtureLevels()[static_cast<std::size_t>(level - 1)];
                for (int i = 1; i <= 31; ++i)
                    curve[i] = static_cast<float>(test::reflectanceOfKs(test::ksOfReflectance(90) +
                                                                      1.3 * concentration * test::absorption(1, i)));
                int32_t record = 2 * 24 + level;
                DyeLevelFile(WriteRecord, record, curve, concentration, material);
            }
        };
        float objective = 0, ratio = 0;
        RowAmounts corrections;
        int16_t mode = 0;
        EXPECT_TRUE(CorrectRecipeByColourDifference(objective, corrections, ratio, mode));
        EXPECT_TRUE(written);
        run.outputs.push_back(searchOutputs(objective, corrections, ratio));
        run.opens.push_back(keptDyeFiles().opens());
    }
    searchControl().PumpEvents = nullptr;
    return run;
}

TEST_F(DyeFileGenerationTest, SearchKeepingItsFilesAnswersAsTheFreshSearchAcrossAWriteFromItsPump) {
    const SearchSeries kept = correctThreeTimes();
    // The same on the same fixture, every file opened afresh at every use.
    test::setUpRecipeEngine();
    keptDyeFiles().enabled = false;
    const SearchSeries fresh = correctThreeTimes();

    for (int k = 0; k < 3; ++k) EXPECT_EQ(kept.outputs[k], fresh.outputs[k]) << "search " << k + 1;
    // The write mattered: the second search loaded dye 2 anew.
    EXPECT_NE(kept.outputs[0], kept.outputs[1]);
    // After the write the files were opened again; after no write nothing was opened.
    EXPECT_GT(kept.opens[1], kept.opens[0]);
    EXPECT_EQ(kept.opens[2], kept.opens[1]);
    EXPECT_EQ(kept.outputs[2], kept.outputs[1]);
}

TEST_F(DyeFileGenerationTest, ChangeByAnotherProgramIsSeenAtTheCheck) {
    test::setRecipe({{1, 0.3f}});
    BuildKsMatrix();
    const float levelBefore = shared().RecipeLevelConcentrations[1];
    const int64_t opens = keptDyeFiles().opens();

    // Another program replaces the level file by a copy whose dye 2 levels stand for half
    // their amounts (the file's identity changes: a new inode).
    int16_t material = 1;
    const auto path = dyeLevelPath(material);
    auto bytes = testing::readBytes(path);
    for (int level = 1; level <= 24; ++level) {
        const std::size_t at = static_cast<std::size_t>(2 * 24 + level - 1) * DyeLevelRecord::Size;
        float c = 0;
        std::memcpy(&c, &bytes[at + DyeLevelRecord::ConcentrationAt], 4);
        c /= 2;
        std::memcpy(&bytes[at + DyeLevelRecord::ConcentrationAt], &c, 4);
    }
    std::filesystem::remove(path);
    testing::writeBytes(path, bytes);

    const uint64_t generation = dyeFileGeneration();
    keptDyeFiles().checkOutsideChanges();
    EXPECT_GT(dyeFileGeneration(), generation);
    BuildKsMatrix();
    EXPECT_GT(keptDyeFiles().opens(), opens);
    const float levelAfter = shared().RecipeLevelConcentrations[1];
    const auto unitAfter = shared().UnitKsMatrix;
    EXPECT_NE(levelAfter, levelBefore);
    // What opening the files afresh reads.
    keptDyeFiles().enabled = false;
    BuildKsMatrix();
    EXPECT_EQ(shared().RecipeLevelConcentrations[1], levelAfter);
    for (int k = 31; k < 310; ++k) EXPECT_EQ(shared().UnitKsMatrix[k], unitAfter[k]) << k;  // the nine rows
}

// A level lookup keeps its files open across lookups; a level file that another program
// replaced (a new file under the same name) is read anew at the next series of lookups.
TEST_F(DyeFileGenerationTest, LevelLookupReadsAFileAnotherProgramReplaced) {
    auto lookup = [] {
        int16_t material = 1;
        colour::Curve target, level;
        float concentration = 0.3f;
        FindDyeLevel(material, test::fixtureDyes()[1].name, target, level, concentration, 0);
        return std::make_pair(concentration, level);
    };
    const auto before = lookup();
    ASSERT_GT(before.first, 0.0f);

    int16_t material = 1;
    const auto path = dyeLevelPath(material);
    auto bytes = testing::readBytes(path);
    for (int level = 1; level <= 24; ++level) {
        const std::size_t at = static_cast<std::size_t>(2 * 24 + level - 1) * DyeLevelRecord::Size;
        for (std::size_t p = 0; p < 62; p += 2) {  // every point 10 % units darker
            int16_t v = 0;
            std::memcpy(&v, &bytes[at + p], 2);
            v = static_cast<int16_t>(v > 1000 ? v - 1000 : v);
            std::memcpy(&bytes[at + p], &v, 2);
        }
    }
    std::filesystem::remove(path);
    testing::writeBytes(path, bytes);

    const auto after = lookup();
    keptDyeFiles().enabled = false;
    const auto fresh = lookup();
    EXPECT_EQ(after.first, fresh.first);
    EXPECT_EQ(after.second, fresh.second);
    EXPECT_NE(after.second, before.second);
}

// Every search output and what the dye rows leave in the working state and the dye buffers,
// as bytes: the kept reads (found dyes with their headers, level runs, substrate records)
// must leave exactly what reading the files afresh leaves.
std::vector<uint8_t> everyOutput(float objective, const RowAmounts& corrections, float ratio) {
    std::vector<uint8_t> out = searchOutputs(objective, corrections, ratio);
    const auto& s = shared();
    const auto& db = dyeDatabase();
    auto add = [&](const void* p, std::size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    for (int r = 1; r <= 9; ++r) {
        add(&s.RecipeConcentrations[r], sizeof(float));
        add(&s.RecipeUnitPrices[r], sizeof(float));
        add(&s.RecipeDyeLevels[r], sizeof(int16_t));
    }
    for (int k = 1; k <= 27; ++k) add(&s.RecipeDyeSwatches[k], sizeof(int16_t));
    add(s.BestMixtureKs.data(), sizeof(float) * 32);
    add(s.NormalizedCompareKs.data(), sizeof(float) * 32);
    add(s.SubstrateReflectance.data(), sizeof(float) * 32);
    add(&db.DyeLevelBuffer.concentration, sizeof(float));
    add(db.DyeLevelBuffer.reflectance.data(), sizeof(float) * 32);
    add(&db.DyeHeaderBuffer.unitPrice, sizeof(float));
    add(&db.DyeHeaderBuffer.validLevels, sizeof(int16_t));
    out.insert(out.end(), db.DyeHeaderBuffer.name.begin(), db.DyeHeaderBuffer.name.end());
    return out;
}

// Through the dye-file routines: dye 2's levels stored 30 % stronger, dye 3 renamed (a search
// that kept the old name's record must no longer find it).
void strengthenDyeTwoAndRenameDyeThree() {
    int16_t material = 1;
    for (int level = 1; level <= static_cast<int>(test::fixtureLevels().size()); ++level) {
        colour::Curve curve;
        float concentration = test::fixtureLevels()[static_cast<std::size_t>(level - 1)];
        for (int i = 1; i <= 31; ++i)
            curve[i] = static_cast<float>(
                test::reflectanceOfKs(test::ksOfReflectance(90) + 1.3 * concentration * test::absorption(1, i)));
        int32_t record = 2 * 24 + level;
        DyeLevelFile(WriteRecord, record, curve, concentration, material);
    }
    int32_t record = 3;
    DyeHeaderFile(ReadRecord, record, "", material);
    dyeDatabase().DyeHeaderBuffer.name = "Renamed 3";
    DyeHeaderFile(WriteRecord, record, "", material);
}

TEST_F(DyeFileGenerationTest, EverySearchAnswersAlikeWithKeptReadsOnAndOffAcrossAWrite) {
    const std::vector<std::pair<int, double>> standard = {{0, 1.2}, {1, 0.35}, {2, 0.08}};
    std::vector<std::pair<int, double>> dyed;
    for (const auto& [dye, amount] : standard) dyed.emplace_back(dye, amount * (dye == 1 ? 0.6 : 0.85));
    struct Search {
        const char* what;
        bool dyedSample;
        std::function<std::vector<uint8_t>()> run;
    };
    auto correction = [](int16_t mode) {
        return [mode] {
            float objective = 0, ratio = 0;
            RowAmounts corrections;
            int16_t m = mode;
            EXPECT_TRUE(CorrectRecipeByColourDifference(objective, corrections, ratio, m));
            return everyOutput(objective, corrections, ratio);
        };
    };
    const std::vector<Search> searches = {
        {"dye rows", false, [] { BuildKsMatrix(); return everyOutput(0, RowAmounts{}, 0); }},
        {"prediction, 3 dyes", false, [] {
             EXPECT_TRUE(PredictRecipe());
             return everyOutput(0, RowAmounts{}, 0);
         }},
        {"correction by K/S", true, correction(0)},
        {"correction by colour", true, correction(1)},
    };
    for (const Search& search : searches) {
        SCOPED_TRACE(search.what);
        // Three runs: before the write, after it, and after no write; kept reads on, then off.
        std::vector<std::vector<uint8_t>> outputs[2];
        for (const bool keep : {true, false}) {
            test::setUpRecipeEngine();
            keptDyeFiles().enabled = keep;
            for (int k = 0; k < 3; ++k) {
                auto& s = shared();
                s.SelectedIlluminant = colour::IlluminantD65;
                s.StandardReflectance = test::mixedReflectance(standard, 1, test::ksOfReflectance(90));
                s.BatchReflectance = search.dyedSample ? test::mixedReflectance(dyed, 1, test::ksOfReflectance(90))
                                                       : colour::Curve{};
                test::setRecipe({{0, search.dyedSample ? 1.0f : 0.0f},
                                 {1, search.dyedSample ? 0.2f : 0.0f},
                                 {2, search.dyedSample ? 0.07f : 0.0f}});
                if (k == 1) {
                    const uint64_t generation = dyeFileGeneration();
                    strengthenDyeTwoAndRenameDyeThree();
                    EXPECT_GT(dyeFileGeneration(), generation);
                }
                outputs[keep ? 0 : 1].push_back(search.run());
            }
        }
        for (int k = 0; k < 3; ++k) EXPECT_EQ(outputs[0][k], outputs[1][k]) << "run " << k + 1;
        EXPECT_NE(outputs[0][0], outputs[0][1]);  // the write mattered
        EXPECT_EQ(outputs[0][1], outputs[0][2]);
    }
    keptDyeFiles().enabled = true;
}

}  // namespace
}  // namespace tinctor::engine
