#pragma once
// The dye selection table on a fresh data root: the weighting table built from the CIE
// tables (for the swatches), dyes written through the access routines with curves whose
// lowest point is placed by hand, and the window opened as the main window opens it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QThread>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "colour/caption_table.h"
#include "colour/colorimetry.h"
#include "dyedata/dye_selection.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_level_lookup.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "tests/support/dye_data_root.h"
#include "tests/support/window_modules.h"
#include "tests/support/weighting_table.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "tests/dyedata/widget_probes.h"
#include "tools/lib/cie_tables.h"
#include "tools/lib/weighting_table_builder.h"
#include "ui/palette.h"
#include "ui/windows.h"

namespace tinctor::dyedata::test {

namespace fs = std::filesystem;
using colour::Curve;

inline Curve flatCurve(float value) {
    Curve c;
    for (int i = 1; i <= 31; ++i) c[i] = value;
    return c;
}

class SelectionTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        resetModules();
        testing::startOnDyeDataRoot();
        auto& s = engine::shared();
        s.WeightSetNumber = 1;
        testing::useEvenKsWeights();
    }
    void TearDown() override {
        if (w) w->Timer1.setInterval(0);
        w.reset();
        resetModules();
    }
    static void resetModules() {
        testing::resetWindowModules();
    }

    struct Level {
        Curve curve;
        float concentration;
    };
    // Dye r of `material`: header with its level count and stored hue point, and its levels.
    void putDye(int16_t material, int32_t r, const std::string& name, const std::vector<Level>& levels,
                int16_t huePoint = 0, int16_t levelCount = -1) {
        auto& h = engine::dyeDatabase().DyeHeaderBuffer;
        h.clear();
        h.name = name;
        h.huePoint = huePoint;
        h.validLevels = levelCount >= 0 ? levelCount : static_cast<int16_t>(levels.size());
        int32_t record = r;
        ASSERT_TRUE(engine::DyeHeaderFile(engine::WriteRecord, record, "", material));
        for (std::size_t k = 0; k < levels.size(); ++k) {
            int32_t lr = r * 24 + static_cast<int32_t>(k) + 1;
            Curve c = levels[k].curve;
            float conc = levels[k].concentration;
            ASSERT_TRUE(engine::DyeLevelFile(engine::WriteRecord, lr, c, conc, material));
        }
    }
    // A one-level dye whose hue wavelength is that of point `dip`.
    void putSimple(int16_t material, int32_t r, int dip, int16_t huePoint = 0) {
        putDye(material, r, "Dye " + std::to_string(r), {{dipCurve(dip, 50), 1}}, huePoint);
    }

    // Opens the table as its openers do: the mode values first, then show.
    void open() {
        if (!w) w = std::make_unique<DAT420>();
        w->Show();
    }
    // Lets the watch timer tick for a while.
    void runTimer(int milliseconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < end) {
            QApplication::processEvents();
            QThread::msleep(2);
        }
    }
    std::vector<std::string> column(const ui::LabelArray& a, int first, int last) const {
        std::vector<std::string> out;
        for (int i = first; i <= last; ++i) out.push_back(textOf(a[i]));
        return out;
    }

    std::unique_ptr<DAT420> w;
};

}  // namespace tinctor::dyedata::test
