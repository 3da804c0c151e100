#pragma once
// The correction window and its record table opened from the real main window, over jobs made
// by the K/S mixing model from known recipes of demo dyes: a job's standard measured, its recipe
// typed into the main window's grid, and a dyeing that came out 10 % weak measured.
#include <string>
#include <vector>

#include "correction/correction_window.h"
#include "correction/record_table.h"
#include "engine/qc/qc_job_record.h"
#include "platform/format_pattern.h"
#include "tests/mainwindow/workflow_fixture.h"

namespace tinctor::mainwindow::test::correction_workflow {

// A row of a job's recipe: a demo dye's code and its amount in %.
struct Row {
    const char* name;
    float amount;
};
inline const std::vector<Row>& jobOne() {
    static const std::vector<Row> r = {{"Golden Yellow GR", 1.2f}, {"Red 3B", 0.35f}, {"Blue BR", 0.08f}};
    return r;
}
// A job of other dyes than job one's.
inline const std::vector<Row>& jobTwo() {
    static const std::vector<Row> r = {{"Lemon Yellow 4G", 1.1f}, {"Rubine 5B", 0.25f}, {"Turquoise G", 0.3f}};
    return r;
}

class CorrectionWorkflow : public RecipeWorkflow {
protected:
    static constexpr int StandardButton = 7, SampleButton = 5, CorrectionButton = 3;

    void SetUp() override {
        RecipeWorkflow::SetUp();
        if (IsSkipped()) return;
        correction::registerCorrectionWindows();
        std::filesystem::create_directories(engine::qcJobRecordPath().parent_path());
    }
    void TearDown() override {
        correction::releaseCorrectionWindows();
        RecipeWorkflow::TearDown();
    }

    // Substrate + strength x the recipe over the levels the correction window picks for its
    // amounts, as reflectance.
    Curve mix(const std::vector<Row>& rows, double strength) {
        auto& s = engine::shared();
        const auto saved = s;
        for (int r = 1; r <= 9; ++r) {
            s.RecipeDyeNames[r] = r <= int(rows.size()) ? rows[size_t(r - 1)].name : "";
            s.RecipeConcentrations[r] = r <= int(rows.size()) ? rows[size_t(r - 1)].amount : 0.0f;
        }
        for (int i = 1; i <= 31; ++i) s.StandardReflectance[i] = s.BatchReflectance[i] = 50.0f;
        engine::BuildKsMatrix();
        Curve ks, reflectance;
        for (int i = 1; i <= 31; ++i) {
            double k = s.SubstrateKs[i];
            for (int r = 1; r <= int(rows.size()); ++r) {
                EXPECT_GT(s.RecipeLevelConcentrations[r], 0) << rows[size_t(r - 1)].name;
                k += strength * rows[size_t(r - 1)].amount / s.RecipeLevelConcentrations[r] * s.UnitKsMatrix[31 * r + i];
            }
            ks[i] = static_cast<float>(k);
        }
        engine::predictedReflectance(ks, reflectance);
        s = saved;
        return reflectance;
    }
    using RecipeWorkflow::typeRecipe;
    // The job's recipe in the main window's grid (rows beyond it emptied).
    void typeRecipe(const std::vector<Row>& rows) {
        // With both curves on screen the grid takes entries once a working mode is chosen.
        const auto& s = engine::shared();
        if (colour::isPresent(s.StandardReflectance) && colour::isPresent(s.BatchReflectance) && w->WorkingMode == 0)
            testing::click(&w->Label1[20]);  // adjust
        for (int r = 1; r <= 9; ++r) {
            const bool used = r <= int(rows.size());
            type(6 + r, used ? rows[size_t(r - 1)].name : "");
            type(15 + r, used ? platform::formatPattern(rows[size_t(r - 1)].amount, "##0.0####") : "");
        }
    }
    // A job: its standard measured, its recipe typed, a dyeing that came out 10 % weak measured.
    void enterJob(const std::vector<Row>& rows) {
        measure(StandardButton, mix(rows, 1.0));
        typeRecipe(rows);
        measure(SampleButton, mix(rows, 0.9));
        ASSERT_TRUE(colour::isPresent(engine::shared().BatchReflectance));
    }
    correction::KSSKSS& openCorrection() {
        testing::click(&w->Command1[CorrectionButton]);
        correction::KSSKSS* k = correction::correctionWindow();
        EXPECT_TRUE(k->isVisible());
        return *k;
    }
    correction::CIERRR& openTable(correction::KSSKSS& k) {
        testing::click(&k.Command1[35]);
        correction::CIERRR* t = correction::recordTableWindow();
        EXPECT_TRUE(t->isVisible());
        return *t;
    }
};

}  // namespace tinctor::mainwindow::test::correction_workflow
