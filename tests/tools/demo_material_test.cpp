/*
 * Follows the demo material from its text to the engine's files. The first tests parse the shipped
 * text and malformed lines, and check a computed level curve against numbers worked by hand. The
 * install tests then write the material, through the built program or by a direct call, and read
 * it back with the engine's own record functions. Those functions pass their data through the
 * engine's shared state and dye header buffer, so the fixture resets both before each install
 * test.
 */
#include "tools/lib/demo_material.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/dyes/dye_database.h"
#include "engine/dyes/ks_model.h"
#include "engine/records/settings_store.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "tests/support/temp_root.h"

namespace tinctor::tools {
namespace {

namespace fs = std::filesystem;

const fs::path repoData = tinctor::testing::sourceDataDir();

// A file that does not open gives an empty string, not an error; the parsed material then lacks
// its dyes.
std::string shippedText() {
    std::ifstream in(demoMaterialSource(repoData));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One number for the depth of a curve: K/S grows as reflectance falls, so a deeper dyeing has the
// larger sum. Curve points count from 1 to 31.
double ksSum(const colour::Curve& c) {
    double sum = 0;
    for (int i = 1; i <= 31; ++i) sum += engine::kubelkaMunk(c[i]);
    return sum;
}

TEST(DemoMaterialSource, ShippedParametersAreSixteenDyesOfSixToTenLevels) {
    DemoMaterial m = parseDemoMaterial(shippedText());
    // The message is evaluated only when the check fails, and then the list has a first entry.
    EXPECT_TRUE(m.problems.empty()) << m.problems.front();
    ASSERT_TRUE(isUsable(m));
    EXPECT_EQ(m.dyes.size(), 16u);
    for (const auto& dye : m.dyes) {
        EXPECT_GE(dye.levels.size(), 6u) << dye.name;
        EXPECT_LE(dye.levels.size(), 10u) << dye.name;
        EXPECT_GT(dye.price, 0) << dye.name;
    }
    // White cotton that the K/S layer takes as it is (80-95 %, never replaced by 90).
    for (int i = 1; i <= 31; ++i) {
        EXPECT_GE(m.substrate[i], 80.0f);
        EXPECT_LE(m.substrate[i], 95.0f);
    }
}

TEST(DemoMaterialSource, MalformedLinesAreRefusedWithTheirNumbers) {
    const char* bad[] = {
        "dye | No Fields",
        "dye | Red | x | d | 1 2 | 0.9 | 500 30 2",
        "dye | Red | 5 | d | 2 1 | 0.9 | 500 30 2",          // levels fall
        "dye | Red | 5 | d | 1 2 | 0.9 | 500 30",            // band short
        "dye | Red | 5 | d | 1 2 | 9 | 500 30 2",            // exponent
        "dye | Red | 5 | d | 0 1 2 | 0.9 | 500 30 2",        // level 0
        "dye | | 5 | d | 1 2 | 0.9 | 500 30 2",              // no name
        "dye | A name that runs well past forty characters | 5 | d | 1 | 0.9 | 500 30 2",
        "dye | Red | 5 | d | 1 2 | nan | 500 30 2",
        "substrate | 80 90",
        "colour | 1 2 3",
    };
    for (const char* line : bad) {
        DemoMaterial m = parseDemoMaterial(std::string("# comment\n") + line + "\n");
        EXPECT_TRUE(m.dyes.empty()) << line;
        ASSERT_EQ(m.problems.size(), 1u) << line;
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix.
        EXPECT_EQ(m.problems[0].rfind("line 2:", 0), 0u) << m.problems[0];
        EXPECT_FALSE(isUsable(m));
    }
}

TEST(DemoMaterialCurve, KubelkaMunkMixOfBandAndSubstrate) {
    DemoMaterial m;
    for (int i = 1; i <= 31; ++i) m.substrate[i] = 90;
    DemoDye dye;
    dye.exponent = 0.9;
    // Centre 550 nm, width 20 nm, height 2 in K/S at a concentration of 1 %.
    dye.bands = {{550, 20, 2}};
    // At the band's centre (550 nm, point 16) and one width beside it (570 nm, point 18) at 2 %:
    // K/S = 0.01 / 1.8 + 2^0.9 x 2 x e^(-z^2/2); R = 1 + K/S - sqrt((K/S)^2 + 2 K/S).
    colour::Curve one = demoLevelCurve(m, dye, 1);
    // At 1 % the power is 1, so K/S = 0.00556 + 2 = 2.00556 and R = 3.00556 - 2.83432 = 0.17124,
    // which is 17.124 in percent.
    EXPECT_NEAR(one[16], 17.1237, 1e-3);
    colour::Curve two = demoLevelCurve(m, dye, 2);
    // Here z = (570 - 550) / 20 = 1, so K/S = 0.00556 + 1.86607 x 2 x 0.60653 = 2.26921 and R =
    // 0.15670.
    EXPECT_NEAR(two[18], 15.6698, 1e-3);
    EXPECT_NEAR(two[1], 90.0, 1e-3);  // far from the band: the substrate
}

class DemoMaterialInstall : public testing::WithTempRoot {
protected:
    // The data root and material are set after the resets, so that a reset cannot undo them.
    void SetUp() override {
        engine::shared().reset();
        engine::dyeDatabase().reset();
        engine::shared().DataRoot = "D:\\ZQ18VRL";
        engine::shared().CurrentMaterial = 1;
        platform::makeFolders(engine::KsFolder);
    }
};

// Material 1 as the program sees it: every used dye's levels rise in concentration and depth.
void expectReadableDemo() {
    int32_t record = 0;
    int16_t material = 1;
    ASSERT_TRUE(engine::DyeHeaderFile(engine::BuildUsedIndex, record, "", material));
    // Slot 421 of the index holds the number of used dyes.
    EXPECT_EQ(engine::shared().UsedDyeIndex[421], 16);
    for (int32_t d = 1; d <= 16; ++d) {
        record = d;
        engine::DyeHeaderFile(engine::ReadRecord, record, "", material);
        // A copy, because the calls below go through the same database and may refill its buffer.
        const engine::DyeHeaderRecord h = engine::dyeDatabase().DyeHeaderBuffer;
        ASSERT_FALSE(h.name.empty()) << d;
        EXPECT_GT(h.unitPrice, 0) << h.name;
        EXPECT_GE(h.validLevels, 6) << h.name;
        EXPECT_GE(h.huePoint, 1) << h.name;
        int32_t found = 0;
        engine::DyeHeaderFile(engine::FindByName, found, h.name, material);
        // The search starts from 0 and must come back with the dye's own record, so two dyes
        // cannot share a name.
        EXPECT_EQ(found, d) << h.name;

        float previousConcentration = 0;
        // No sum of K/S is below 0, so -1 lets the first level pass and also marks it as first for
        // the summary check below.
        double previousDepth = -1;
        for (int k = 1; k <= h.validLevels; ++k) {
            colour::Curve curve;
            float concentration = 0;
            // Each dye has a block of 24 records: level 1 of dye 1 is record 25, level 6 of dye 16
            // is record 390.
            int32_t level = d * 24 + k;
            engine::DyeLevelFile(engine::ReadRecord, level, curve, concentration, material);
            EXPECT_GT(concentration, previousConcentration) << h.name << " level " << k;
            EXPECT_GT(ksSum(curve), previousDepth) << h.name << " level " << k;
            // The summary may stay level or fall from one level to the next; the first level has
            // no predecessor and is held against 100.
            EXPECT_LE(h.levelSummary[k], previousDepth < 0 ? 100.0f : h.levelSummary[k - 1]) << h.name;
            previousConcentration = concentration;
            previousDepth = ksSum(curve);
        }
    }
}

TEST_F(DemoMaterialInstall, DataStepOnAnEmptyRootGivesAReadableMaterial) {
    const char* build = std::getenv("TINCTOR_BUILD_DIR");
    if (!build) GTEST_SKIP() << "TINCTOR_BUILD_DIR not set (run through ctest)";
    const fs::path program = fs::path(build) / "tools" / "install_data";
    ASSERT_TRUE(fs::exists(program));
    const std::string command = program.string() + " '" + repoData.string() + "' >/dev/null 2>&1";
    [[maybe_unused]] int status = std::system(command.c_str());  // other steps may lack their sources
    // The program ran as a separate process, so everything checked here has come back from the
    // files.
    expectReadableDemo();

    // The substrate is record 1 of level file 000.
    int32_t record = 1;
    float value = 0;
    ASSERT_TRUE(engine::SubstrateCurve(engine::ReadRecord, record, value, 0));
    EXPECT_NEAR(engine::shared().SubstrateReflectance[1], 80.6, 1e-3);
}

TEST_F(DemoMaterialInstall, NeverOverwritesAUsersMaterialOrSubstrate) {
    DemoMaterial demo = parseDemoMaterial(shippedText());
    ASSERT_TRUE(platform::makeFolders("D:\\ZQ18VRL\\vrl"));
    // A reference, not a copy: the write below takes the header from this shared buffer.
    auto& h = engine::dyeDatabase().DyeHeaderBuffer;
    h.clear();
    h.name = "My Own Red";
    // Record 7 leaves the records before it without a name, so the check for a user's dye must
    // look beyond record 1.
    int32_t record = 7;
    int16_t material = 1;
    ASSERT_TRUE(engine::DyeHeaderFile(engine::WriteRecord, record, "", material));
    // A flat 84 differs from the shipped 80.6 at point 1, so an overwritten substrate would show
    // in the bytes.
    for (int i = 1; i <= 31; ++i) engine::shared().SubstrateReflectance[i] = 84;
    float value = 0;
    record = 1;
    ASSERT_TRUE(engine::SubstrateCurve(engine::WriteRecord, record, value, 0));
    // Both files are read whole before the call, so a change to any byte counts, not only to the
    // records written above.
    const auto headers = testing::readBytes(engine::dyeHeaderPath(1));
    const auto substrate = testing::readBytes(engine::substratePath(0));

    EXPECT_EQ(writeDemoMaterial(demo, 1), InstallResult::Kept);
    EXPECT_EQ(testing::readBytes(engine::dyeHeaderPath(1)), headers);
    EXPECT_EQ(testing::readBytes(engine::substratePath(0)), substrate);

    // A material with levels but no named header is somebody's too.
    colour::Curve curve;
    for (int i = 1; i <= 31; ++i) curve[i] = 40;
    float concentration = 1;
    // Record 49 is level 1 of dye 2, written while material 2 has no header at all.
    record = 2 * 24 + 1;
    material = 2;
    ASSERT_TRUE(engine::DyeLevelFile(engine::WriteRecord, record, curve, concentration, material));
    EXPECT_EQ(writeDemoMaterial(demo, 2), InstallResult::Kept);

    // Material 3 has nothing yet and is installed; the second call finds those files and keeps
    // them, so repeating the step is harmless to them.
    EXPECT_EQ(writeDemoMaterial(demo, 3), InstallResult::Installed);
    EXPECT_EQ(writeDemoMaterial(demo, 3), InstallResult::Kept);
}

}  // namespace
}  // namespace tinctor::tools
