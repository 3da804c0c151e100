// The demo data built from the demo material: the depth scale, the basis curves and stored
// samples, the hue-circle dye data calibrated by their sets, the recipe-sheet layouts; each
// file on a fresh data root as its bytes lie on disk, and a user's file never overwritten.
#include "tools/lib/demo_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "colour/depth_scale.h"
#include "engine/dyes/basis_curve_files.h"
#include "engine/records/list_files.h"
#include "engine/huecircle/dch_dye_texts.h"
#include "engine/huecircle/recipe_description.h"
#include "engine/records/settings_store.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "platform/le_codec.h"
#include "tests/support/temp_root.h"

namespace tinctor::tools {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;

const fs::path repoData = tinctor::testing::sourceDataDir();

DemoMaterial shipped() {
    std::ifstream in(demoMaterialSource(repoData));
    std::stringstream text;
    text << in.rdbuf();
    return parseDemoMaterial(text.str());
}

// Kubelka-Munk by hand: the reflectance (percent) of a dyeing of Black B at c % at `nm`.
double blackReflectance(double c, double nm, double substrate) {
    const double rho = substrate / 100;
    double ks = (1 - rho) * (1 - rho) / (2 * rho);
    const double bands[3][3] = {{560, 120, 14.0}, {420, 35, 5.0}, {680, 40, 7.0}};
    for (const auto& b : bands) ks += std::pow(c, 0.87) * b[2] * std::exp(-0.5 * std::pow((nm - b[0]) / b[1], 2));
    return 100 * (1 + ks - std::sqrt(ks * ks + 2 * ks));
}

TEST(DemoDataSource, TheShippedMaterialNamesItsDepthScaleBasisAndSets) {
    const DemoMaterial m = shipped();
    ASSERT_TRUE(m.problems.empty()) << m.problems.front();
    ASSERT_TRUE(m.depthScale);
    EXPECT_EQ(m.depthScale->dye, "Black B");
    EXPECT_EQ(m.depthScale->ratio, 0.892f);
    ASSERT_TRUE(m.basis);
    EXPECT_EQ(m.basis->dyes[1], "Red 3B");
    ASSERT_EQ(m.calibrationSets.size(), 6u);
    // Every dye is calibrated by some set.
    for (const DemoDye& dye : m.dyes) {
        bool inSet = false;
        for (const auto& set : m.calibrationSets)
            for (const auto& name : set.dyes) inSet = inSet || name == dye.name;
        EXPECT_TRUE(inSet) << dye.name;
    }
}

TEST(DemoDataSource, LinesNamingUnknownDyesOrBadNumbersAreRefused) {
    const std::string head = "substrate | " + std::string(31 * 3, ' ');
    const char* bad[] = {
        "depth scale | Nobody | 8 | 0.892",
        "depth scale | Red | 8 | 1.2",
        "basis | Red | Red",
        "hue circle set | Red | Red | Nobody | 1 1 1",
        "hue circle set | Red | Red | Red | 1 1",
        "hue circle set | Red | Red | Red | 1 -1 1",
    };
    for (const char* line : bad) {
        const std::string text = "dye | Red | 5 | d | 1 2 | 0.9 | 500 30 2\n" + std::string(line) + "\n";
        const DemoMaterial m = parseDemoMaterial(text);
        EXPECT_EQ(m.problems.size(), 1u) << line;
        EXPECT_FALSE(m.depthScale) << line;
        EXPECT_FALSE(m.basis) << line;
        EXPECT_TRUE(m.calibrationSets.empty()) << line;
    }
}

class DemoDataInstall : public testing::WithTempRoot {
protected:
    void SetUp() override {
        engine::shared().reset();
        engine::listFiles().reset();
        colour::depthScale().reset();
        ASSERT_TRUE(installDemoMaterial(repoData));
        engine::shared().DataRoot = "D:\\ZQ18VRL";  // where the files are read back
    }
};

TEST_F(DemoDataInstall, EveryFileIsWrittenWholeOnAFreshRoot) {
    ASSERT_TRUE(installDemoData(repoData));

    // Depth scale: 81 records; record 1 is Black B from 8 % down by 0.892, at 660 nm (point
    // 27), where its deepest step reflects least (the 560 and 680 nm bands overlap there).
    const auto depth = readBytes(colour::depthScalePath());
    ASSERT_EQ(depth.size(), 81u * 666);
    EXPECT_EQ(platform::getI16(depth, 626), 27);
    EXPECT_EQ(platform::getF32(depth, 628), 8.0f);
    EXPECT_EQ(platform::getF32(depth, 632), 0.892f);
    const double substrate660 = 89.1;
    for (int step : {1, 20, 50}) {
        const double c = 8 * std::pow(0.892, step - 1);
        EXPECT_NEAR(platform::getF32(depth, 338 + 4 * (step - 1)), blackReflectance(c, 660, substrate660), 0.006) << step;
    }
    EXPECT_EQ(platform::getF32(depth, 666 + 338), 0.0f) << "record 2 blank";

    // Basis curves: 50 records; yellow peaks at 450 nm, red at 530, blue at 620 (its 665 nm
    // band lifts it above 610), each at 1.
    const auto basis = readBytes(engine::basisCurvePath());
    ASSERT_EQ(basis.size(), 50u * 386);
    const struct { std::size_t offset; int peakPoint; } curves[3] = {{12, 6}, {136, 14}, {260, 23}};
    for (const auto& c : curves) {
        EXPECT_EQ(platform::getF32(basis, c.offset + 4 * static_cast<std::size_t>(c.peakPoint - 1)), 1.0f) << c.offset;
        for (int i = 1; i <= 31; ++i) {
            const float v = platform::getF32(basis, c.offset + 4 * static_cast<std::size_t>(i - 1));
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
        }
    }

    // Stored samples: 300 records; samples 1 and 2 are the shipped standard and trial dyeing.
    const auto samples = readBytes(engine::storedSamplePath());
    ASSERT_EQ(samples.size(), 300u * 82);
    EXPECT_EQ(platform::getI16(samples, 0), 920);        // 9.20 % at 400 nm
    EXPECT_EQ(platform::getI16(samples, 60), 4783);      // 47.83 % at 700 nm
    EXPECT_EQ(platform::getI16(samples, 82), 1044);      // the trial dyeing, 10.44 %
    EXPECT_EQ(platform::getI16(samples, 2 * 82 + 4), 0);  // sample 3 empty

    // Layout profiles 71-76: field 2 (colour number) at size 9, X 200, Y 450, its switch on,
    // one sheet a row with graph and diagram.
    for (int16_t file = 71; file <= 76; ++file) {
        const auto profile = readBytes(engine::settingsFilePath(file));
        ASSERT_EQ(profile.size(), 2000u) << file;
        const std::string text(profile.begin(), profile.end());
        EXPECT_EQ(text.substr(3 * 20, 20), "9" + std::string(19, ' '));
        EXPECT_EQ(text.substr(4 * 20, 3), "200");
        EXPECT_EQ(text.substr(5 * 20, 3), "450");
        EXPECT_EQ(text[97 * 20 + 1], '1');
        EXPECT_EQ(text.substr(99 * 20, 4), "1  1");
        EXPECT_EQ(text.substr(99 * 20 + 18, 2), "11");
    }
}

// The calibration makes each set's three-dye solve give the amounts that reached its target:
// the point of those amounts by the stored dye data is then the target itself.
TEST_F(DemoDataInstall, EachCalibratedSetDescribesItsOwnDyeingAsItsTarget) {
    ASSERT_TRUE(installDemoData(repoData));
    const auto sets = readBytes(engine::dchDyeSetPath());
    ASSERT_EQ(sets.size(), 240u * 96);
    ASSERT_EQ(readBytes(engine::dchDyePath()).size(), 720u * 80);
    engine::shared().DataRoot = "D:\\ZQ18VRL";
    const DemoMaterial m = shipped();
    for (std::size_t j = 0; j < m.calibrationSets.size(); ++j) {
        const engine::DchDyeSetRecord set = engine::DchDyeSetRecord::decode(
            platform::ConstBytes(sets.data() + j * 96, 96));
        platform::Bounded<std::string, 1, 9> names;
        engine::DescriptionAmounts amounts;
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(set.Codes[k], m.calibrationSets[j].dyes[static_cast<std::size_t>(k - 1)]);
            names[k] = set.Codes[k];
            amounts[k] = set.Amounts[k];
        }
        engine::RowYrbTable table;
        const engine::DchDataStrengths found = engine::strengthsFromDchData(names, table);
        EXPECT_EQ(found.found, 3) << j;
        EXPECT_FALSE(found.missing) << j;
        // Only the last set of a dye keeps its calibration; the demo job's set is the last.
        if (j + 1 != m.calibrationSets.size()) continue;
        EXPECT_GE(set.TargetDepth, 26.0f);
        const engine::DchPoint p = engine::recipePoint(table, amounts);
        EXPECT_NEAR(p.D, set.TargetDepth, 0.01);
        EXPECT_NEAR(p.C, set.TargetChroma, 0.05);
        EXPECT_NEAR(p.H, set.TargetHue, 0.1);
    }
}

// What the installer writes, the hue-circle dye data editor keeps: every box of every dye row
// and every set's target, as the editor shows them, lies within the range its box accepts
// (row D 26-52, C 0-100, H 0-360, R 0.01-60; target D 26-42, C 0-70, H below 360).
TEST_F(DemoDataInstall, EveryHueCircleDyeAndSetLiesWithinTheRangesOfItsEditor) {
    ASSERT_TRUE(installDemoData(repoData));
    const auto dyes = readBytes(engine::dchDyePath());
    const auto sets = readBytes(engine::dchDyeSetPath());
    ASSERT_EQ(dyes.size(), 720u * 80);
    ASSERT_EQ(sets.size(), 240u * 96);
    const DemoMaterial m = shipped();
    std::size_t described = 0;
    for (std::size_t j = 0; j < 720; ++j) {
        const engine::DchDyeRecord dye = engine::DchDyeRecord::decode(platform::ConstBytes(dyes.data() + j * 80, 80));
        const engine::DyeRowTexts t = engine::dyeRowTexts(dye);
        if (t.Code.empty()) continue;
        ++described;
        const std::string* boxes[4] = {&t.Depth, &t.Chroma, &t.Hue, &t.Reference};
        for (int c = 1; c <= 4; ++c) {
            EXPECT_FALSE(boxes[c - 1]->empty()) << t.Code << " box " << c;
            EXPECT_TRUE(engine::editorBoxKeeps(engine::rowBox(1, c), *boxes[c - 1]))
                << t.Code << " shows " << *boxes[c - 1] << " in box " << c;
        }
    }
    EXPECT_EQ(described, m.dyes.size()) << "every demo dye is described";
    for (std::size_t j = 0; j < m.calibrationSets.size(); ++j) {
        const engine::DchDyeSetRecord set = engine::DchDyeSetRecord::decode(platform::ConstBytes(sets.data() + j * 96, 96));
        const engine::DyeSetTexts t = engine::dyeSetTexts(set);
        EXPECT_TRUE(engine::editorBoxKeeps(engine::TargetDepthBox, t.TargetDepth)) << j << " " << t.TargetDepth;
        EXPECT_TRUE(engine::editorBoxKeeps(engine::TargetChromaBox, t.TargetChroma)) << j << " " << t.TargetChroma;
        EXPECT_TRUE(engine::editorBoxKeeps(engine::TargetHueBox, t.TargetHue)) << j << " " << t.TargetHue;
    }
}

TEST_F(DemoDataInstall, AUsersFilesAreKeptByteForByte) {
    engine::shared().DataRoot = "D:\\ZQ18VRL";
    const std::vector<uint8_t> mine = {'M', 'I', 'N', 'E'};
    const fs::path dyes = engine::dchDyePath(), profile = engine::settingsFilePath(72);
    const fs::path depth = colour::depthScalePath();
    for (const fs::path& f : {dyes, profile, depth}) testing::writeBytes(f, mine);
    // A profile file the sheet window created blank is no one's data: it gets the default.
    testing::writeBytes(engine::settingsFilePath(71), std::vector<uint8_t>(2000, ' '));
    installDemoData(repoData);
    for (const fs::path& f : {dyes, profile, depth}) EXPECT_EQ(readBytes(f), mine) << f;
    EXPECT_FALSE(fs::exists(engine::dchDyeSetPath())) << "the pair stays the user's";
    EXPECT_EQ(readBytes(engine::settingsFilePath(71)).at(3 * 20), '9');
    EXPECT_FALSE(fs::exists(platform::hostPath("D:\\ZQ18VRL\\dchbuild"))) << "no build folder left";
}

// An install killed between the pair's two files leaves the sets alone: the next install
// completes the pair with the same bytes as an install that ran through. Sets that are not the
// ones made here are the user's, and then the pair stays as it is.
TEST_F(DemoDataInstall, ThePairLeftHalfByAKilledInstallIsCompletedAndAUsersSetsAreKept) {
    ASSERT_TRUE(installDemoData(repoData));
    const fs::path dyes = engine::dchDyePath(), sets = engine::dchDyeSetPath();
    const auto wholeDyes = readBytes(dyes), wholeSets = readBytes(sets);
    ASSERT_FALSE(wholeDyes.empty());

    fs::remove(dyes);  // the state between the two files
    installDemoData(repoData);
    EXPECT_EQ(readBytes(dyes), wholeDyes);
    EXPECT_EQ(readBytes(sets), wholeSets);

    fs::remove(dyes);
    std::vector<uint8_t> mine = wholeSets;
    mine[0] ^= 1;
    testing::writeBytes(sets, mine);
    installDemoData(repoData);
    EXPECT_FALSE(fs::exists(dyes)) << "the user's sets keep the pair the user's";
    EXPECT_EQ(readBytes(sets), mine);
}

}  // namespace
}  // namespace tinctor::tools
