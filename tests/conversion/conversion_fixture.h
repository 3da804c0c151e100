#pragma once
// The recipe workbench's tests on a fresh data root with the weighting table built from the
// CIE tables and a material of test dyes made by Kubelka-Munk mixing of absorption bands
// (K/S linear in the amount, so a dye with twice the band heights has exactly twice the unit
// K/S), or the shipped demo material.
#include <gtest/gtest.h>

#include <QTimer>
#include <functional>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "colour/colorimetry.h"
#include "engine/recipes/conversion_solve.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_level_lookup.h"
#include "engine/dyes/ks_model.h"
#include "engine/recipes/sample_evaluation.h"
#include "engine/state/search_control.h"
#include "engine/state/working_state.h"
#include "tests/support/window_modules.h"
#include "tests/support/weighting_table.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "tools/lib/cie_tables.h"
#include "tools/lib/data_install.h"
#include "tools/lib/demo_material.h"
#include "tools/lib/weighting_table_builder.h"
#include "ui/windows.h"

namespace tinctor::conversion::test {

namespace fs = std::filesystem;
using colour::Curve;

// Plain Kubelka-Munk in double precision, written out here.
inline double km(double percent) {
    const double r = percent / 100;
    return (1 - r) * (1 - r) / (2 * r);
}
inline double reflectanceOfKs(double ks) { return 100 * (1 + ks - std::sqrt(ks * ks + 2 * ks)); }

// Test dyes: Alpha (one band at 530 nm), Alpha2x (the same band twice as high), Beta (450 nm),
// Gamma (620 nm), AlphaGamma (both Alpha's and Gamma's bands), and dyes whose single band lies
// ever farther from Alpha's: Near540, Mid570, Far600.
inline const char* testDyeText() {
    return "dye | Alpha      | 10 | test | 0.1 0.25 0.5 1 2 3 | 1 | 530 30 4.0\n"
           "dye | Alpha2x    | 10 | test | 0.1 0.25 0.5 1 2 3 | 1 | 530 30 8.0\n"
           "dye | Beta       | 10 | test | 0.1 0.25 0.5 1 2 3 | 1 | 450 30 4.0\n"
           "dye | Gamma      | 10 | test | 0.1 0.25 0.5 1 2 3 | 1 | 620 30 4.0\n"
           "dye | AlphaGamma | 10 | test | 0.1 0.25 0.5 1 2 3 | 1 | 530 30 4.0; 620 30 4.0\n"
           "dye | Near540    | 10 | test | 0.1 0.25 0.5 1 2 3 | 1 | 545 30 4.0\n"
           "dye | Mid570     | 10 | test | 0.1 0.25 0.5 1 2 3 | 1 | 575 30 4.0\n"
           "dye | Far600     | 10 | test | 0.1 0.25 0.5 1 2 3 | 1 | 600 30 4.0\n";
}

// Runs `action` once, at the first event pump of a solve of `window` (a timer that keeps
// firing until it finds the solve running). Set the pump to doEventsNow for it.
template <typename Window>
void duringSolve(Window& window, std::function<void()> action) {
    auto* timer = new QTimer(&window);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &window, action] {
        if (window.m.SolveRunning != 1) return;
        timer->stop();
        timer->deleteLater();
        action();
    });
    timer->start();
}

class ConversionData : public testing::WithTempRoot {
protected:
    // Material 1 from the shipped demo dyes, or (testDyes) from the test dyes above.
    void install(bool testDyes) {
        testing::qtApp();
        resetModules();
        if (!testing::installWeightingTable()) GTEST_SKIP() << "no CIE tables to build the weighting table from";
        std::ifstream in(tools::demoMaterialSource(testing::sourceDataDir()));
        std::stringstream text;
        text << in.rdbuf();
        std::string source = text.str();
        if (testDyes) {
            std::string substrate;
            std::istringstream lines(source);
            for (std::string line; std::getline(lines, line);)
                if (line.rfind("substrate", 0) == 0) substrate = line;
            source = substrate + "\n" + testDyeText();
        }
        const tools::DemoMaterial demo = tools::parseDemoMaterial(source);
        ASSERT_TRUE(tools::isUsable(demo));
        ASSERT_TRUE(demo.problems.empty());
        ASSERT_NE(tools::writeDemoMaterial(demo, 1), tools::InstallResult::Failed);
        tools::installCaptions(testing::sourceDataDir());
        colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
        colour::colorimetry().CurrentObserver = colour::Observer10;
        ASSERT_TRUE(colour::loadWeightingTables());
    }
    void TearDown() override { engine::searchControl().reset(); }

    // The test dyes' recipe handed over as recipe and corrected recipe (`code1`, Beta, Gamma at
    // 1, 0.5 and 0.25 %), over a standard and a sample of 30 + i % at point i, in conversion mode 1.
    static void handOverTestRecipe(const char* code1 = "Alpha") {
        auto& s = engine::shared();
        const char* codes[3] = {code1, "Beta", "Gamma"};
        const float amounts[3] = {1.0f, 0.5f, 0.25f};
        for (int r = 1; r <= 3; ++r) {
            s.TransferDyeCodes[r] = codes[r - 1];
            s.TransferRecipe[r] = s.TransferCorrectedRecipe[r] = amounts[r - 1];
        }
        for (int i = 1; i <= 31; ++i) s.StandardReflectance[i] = s.BatchReflectance[i] = 30.0f + i;
        s.ConversionMode = 1;
    }

    static void resetModules() {
        testing::resetWindowModules();
        auto& s = engine::shared();
        s.DataRoot = "D:\\ZQ18VRL";
        s.CurrentMaterial = 1;
        s.SubstrateRecord = 1;
    }
};

}  // namespace tinctor::conversion::test
