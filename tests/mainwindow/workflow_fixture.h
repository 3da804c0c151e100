#pragma once
// The main window on a fresh data root with the demo material, the weighting table built from
// the CIE tables and the stand-in measuring program, for the tests of the recipe workflow.
// Standards and dyed samples are made by the K/S mixing model from known amounts of demo dyes,
// over the stored levels that the window's calculation itself uses, so that a recipe read
// back from the screen can be compared with the amounts it was made from.
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QThread>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "colour/colorimetry.h"
#include "colour/measurement_exchange.h"
#include "colour/three_dye_solve.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_level_lookup.h"
#include "engine/dyes/ks_model.h"
#include "engine/recipes/named_dye_set_solver.h"
#include "engine/recipes/sample_evaluation.h"
#include "engine/state/search_control.h"
#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"
#include "platform/process.h"
#include "tests/support/demo_material_setup.h"
#include "tests/support/window_modules.h"
#include "tests/support/weighting_table.h"
#include "tests/support/measuring_standin.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "tools/lib/data_install.h"
#include "tools/lib/demo_material.h"
#include "tools/lib/cie_tables.h"
#include "tools/lib/weighting_table_builder.h"
#include "ui/palette.h"
#include "ui/timer.h"
#include "ui/windows.h"

namespace tinctor::mainwindow::test {

namespace fs = std::filesystem;
using colour::Curve;

inline const fs::path& repoData() {
    static const fs::path data = tinctor::testing::sourceDataDir();
    return data;
}

inline int rgbOf(const QColor& c) { return int(c.rgb() & 0xffffff); }
inline int qbOf(int n) { return rgbOf(ui::qb(n)); }
inline std::string textOf(const QWidget& w) { return ui::caption(&w).toStdString(); }
inline double numberOf(const QWidget& w) { return std::atof(textOf(w).c_str()); }

// Plain Kubelka-Munk of a reflectance in percent (the K/S factors are all 1 on a fresh root).
inline double km(double percent) { return engine::kubelkaMunk(percent); }
inline double ksSum(const Curve& c) {
    double s = 0;
    for (int i = 1; i <= 31; ++i) s += km(c[i]);
    return s;
}

struct Dye {
    const char* name;
    float amount;
    float price;  // per kg, as the demo material states it
};
inline const std::vector<Dye>& standardDyes() {
    static const std::vector<Dye> dyes = {
        {"Golden Yellow GR", 1.2f, 36.80f}, {"Red 3B", 0.35f, 48.60f}, {"Blue BR", 0.08f, 47.80f}};
    return dyes;
}

class RecipeWorkflow : public testing::WithTempRoot, protected testing::StandinSession {
protected:
    void SetUp() override {
        testing::qtApp();
        resetModules();
        if (!testing::installWeightingTable()) GTEST_SKIP() << "no CIE tables to build the weighting table from";

        auto& s = engine::shared();
        s.DataRoot = DefaultDataRoot;
        s.CurrentMaterial = 1;
        s.SubstrateRecord = 1;
        tools::DemoMaterial demo;
        ASSERT_TRUE(testing::installDemoMaterialOne(repoData(), demo));
        installStandin();
        tools::installCaptions(repoData());  // the window's captions, as a user's install has them

        ASSERT_TRUE(testing::useD65TenDegree());
        resetModules();
        w = std::make_unique<MPPPM>();
        w->Show();
        w->WindowReady = 1;  // the first activation has run
        // The guidance prompts blink the buttons; these tests read the buttons' own colours.
        w->Timer1.setInterval(0);
        engine::searchControl().PumpEvents = [] { ui::doEvents(); };
        w->MeasurementOptions.timeLimitSeconds = 20;
    }
    void TearDown() override {
        if (w) w->Timer1.setInterval(0);
        endStandins();
        w.reset();
        engine::searchControl().reset();
    }

    static void resetModules() {
        testing::resetWindowModules();
    }

    void installStandin() { StandinSession::installStandin(root.path()); }

    // Clicks a measure button and lets the window's timer poll until the request ends.
    void measure(int button, const Curve& curve) {
        queueMeasurement(curve);
        measureWith(w->Command1[button], w->Measurement);
    }

    // Types `text` into box `index` as the user does: focus, the text, leave.
    void type(int index, const std::string& text) {
        w->Text1_GotFocus(index);
        w->Text1[index].setText(QString::fromStdString(text));
        w->Text1_LostFocus(index);
    }

    // The three standard dyes into the recipe grid's code boxes and `amounts` (in %, two
    // places) into their amount boxes, each typed as the user does.
    void typeRecipe(const float (&amounts)[3]) {
        for (int r = 1; r <= 3; ++r) {
            type(6 + r, standardDyes()[size_t(r - 1)].name);
            char text[16];
            std::snprintf(text, sizeof text, "%.2f", amounts[r - 1]);
            type(15 + r, text);
        }
    }

    // The unit K/S of the three standard dyes at the given levels, and the substrate's K/S.
    struct Basis {
        Curve unit[3];
        Curve substrate;
    };
    Basis basisAt(const float (&levels)[3]) {
        auto& s = engine::shared();
        const auto saved = s;
        for (int r = 1; r <= 9; ++r) {
            s.RecipeDyeNames[r] = r <= 3 ? standardDyes()[r - 1].name : "";
            s.RecipeConcentrations[r] = r <= 3 ? levels[r - 1] : 0.0f;
        }
        for (int i = 1; i <= 31; ++i) s.StandardReflectance[i] = 50.0f;  // levels by concentration
        s.BatchReflectance = Curve{};
        engine::BuildKsMatrix();
        Basis b;
        for (int r = 1; r <= 3; ++r) {
            EXPECT_EQ(s.RecipeLevelConcentrations[r], levels[r - 1]) << standardDyes()[r - 1].name;
            for (int i = 1; i <= 31; ++i) b.unit[r - 1][i] = s.UnitKsMatrix[31 * r + i] / levels[r - 1];
        }
        b.substrate = s.SubstrateKs;
        s = saved;
        return b;
    }
    // Substrate plus `strength` x the amounts over the levels' unit K/S, as reflectance.
    Curve dyeing(const float (&levels)[3], const float (&amounts)[3], double strength) {
        const Basis b = basisAt(levels);
        Curve ks, reflectance;
        for (int i = 1; i <= 31; ++i) {
            double k = b.substrate[i];
            for (int r = 0; r < 3; ++r) k += strength * amounts[r] * b.unit[r][i];
            ks[i] = static_cast<float>(k);
        }
        engine::predictedReflectance(ks, reflectance);
        return reflectance;
    }
    // The standard of the three dyes, mixed over the levels that the lookup by reflectance
    // chooses for it (found by a few rounds of agreement).
    Curve standardCurve() {
        float amounts[3], levels[3] = {1.0f, 0.25f, 0.1f};
        for (int r = 0; r < 3; ++r) amounts[r] = standardDyes()[r].amount;
        Curve standard = dyeing(levels, amounts, 1.0);
        for (int round = 0; round < 5; ++round) {
            float chosen[3];
            for (int r = 0; r < 3; ++r) {
                int16_t material = 1;
                Curve curve;
                chosen[r] = 0;
                engine::FindDyeLevel(material, standardDyes()[r].name, standard, curve, chosen[r], 0);
            }
            if (std::equal(chosen, chosen + 3, levels)) break;
            std::copy(chosen, chosen + 3, levels);
            standard = dyeing(levels, amounts, 1.0);
        }
        return standard;
    }

    // No cell of the window shows a number that is not one.
    void expectNoNonNumbers() {
        for (const auto& [name, array] : w->arrays())
            for (int i : array->indices()) {
                const QString t = ui::caption(array->widget(i)).toLower();
                EXPECT_FALSE(t.contains("nan") || t.contains("inf")) << name << "(" << i << ") = " << t.toStdString();
            }
    }

    std::unique_ptr<MPPPM> w;
};

}  // namespace tinctor::mainwindow::test
