#pragma once
// The dye database editor on a fresh data root: the weighting table built from the CIE tables
// (for the swatches), a fixed clock (for the date stamps), dyes written through the access
// routines, and the stand-in measuring program for the measuring tests. Files are checked as
// bytes on disk at the offsets of the record layouts.
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QThread>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "colour/caption_table.h"
#include "colour/colorimetry.h"
#include "colour/measurement_exchange.h"
#include "dyedata/dye_editor.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_level_lookup.h"
#include "engine/state/working_state.h"
#include "platform/clock.h"
#include "platform/host_path.h"
#include "platform/process.h"
#include "tests/support/dye_data_root.h"
#include "tests/support/window_modules.h"
#include "tests/support/weighting_table.h"
#include "tests/support/measuring_standin.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "tests/dyedata/widget_probes.h"
#include "tools/lib/cie_tables.h"
#include "tools/lib/data_install.h"
#include "tools/lib/weighting_table_builder.h"
#include "ui/palette.h"
#include "ui/windows.h"

namespace tinctor::dyedata::test {

namespace fs = std::filesystem;
using colour::Curve;

// 12 December 2026, the date every write of these tests stamps.
struct FixedClock : platform::Clock {
    platform::DateTime now() const override { return {2026, 12, 12, 10, 30, 0}; }
};
inline constexpr const char* Today = "20261212";

inline int16_t getI16(const std::vector<uint8_t>& b, std::size_t at) {
    return static_cast<int16_t>(b.at(at) | (b.at(at + 1) << 8));
}
inline float getF32(const std::vector<uint8_t>& b, std::size_t at) {
    uint32_t u = uint32_t(b.at(at)) | uint32_t(b.at(at + 1)) << 8 | uint32_t(b.at(at + 2)) << 16 | uint32_t(b.at(at + 3)) << 24;
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}
inline std::string chars(const std::vector<uint8_t>& b, std::size_t at, std::size_t n) {
    return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
}

class EditorTest : public testing::WithTempRoot, protected testing::StandinSession {
protected:
    void SetUp() override {
        testing::qtApp();
        resetModules();
        platform::setClock(&clock);
        testing::startOnDyeDataRoot();
        testing::useEvenKsWeights();
    }
    void TearDown() override {
        if (w) w->Timer2.setInterval(0);
        endStandins();
        w.reset();
        platform::setClock(nullptr);
        resetModules();
    }

    static void resetModules() {
        testing::resetWindowModules();
    }

    // Opens the editor as the main window does.
    void open() {
        if (!w) w = std::make_unique<zqma1>();
        w->MeasurementOptions.timeLimitSeconds = 20;
        w->Show();
    }

    // A dye written through the access routines: header and levels (curve, concentration).
    struct Level {
        Curve curve;
        float concentration;
    };
    void putDye(int16_t material, int32_t r, const std::string& name, const std::vector<Level>& levels,
                float price = 10) {
        auto& h = engine::dyeDatabase().DyeHeaderBuffer;
        h.clear();
        h.name = name;
        h.unitPrice = price;
        h.validLevels = static_cast<int16_t>(levels.size());
        int32_t record = r;
        ASSERT_TRUE(engine::DyeHeaderFile(engine::WriteRecord, record, "", material));
        for (std::size_t k = 0; k < levels.size(); ++k) {
            int32_t lr = r * 24 + static_cast<int32_t>(k) + 1;
            Curve c = levels[k].curve;
            float conc = levels[k].concentration;
            ASSERT_TRUE(engine::DyeLevelFile(engine::WriteRecord, lr, c, conc, material));
        }
    }
    void putWorking(int k, const Curve& curve, float concentration) {
        int32_t record = k;
        Curve c = curve;
        int16_t material = engine::shared().CurrentMaterial;
        ASSERT_TRUE(engine::DyeLevelFile(engine::WriteRecord, record, c, concentration, material));
    }

    static fs::path headerFile(int material) {
        return platform::hostPath("D:\\ZQ18VRL\\vrl\\vrla" + std::string(material < 10 ? "00" : "0") +
                                  std::to_string(material) + ".dat");
    }
    static fs::path levelFile(int material) {
        return platform::hostPath("D:\\ZQ18VRL\\vrl\\vrlb" + std::string(material < 10 ? "00" : "0") +
                                  std::to_string(material) + ".dat");
    }
    // Record r of a file as bytes (empty when the file is shorter).
    static std::vector<uint8_t> recordBytes(const fs::path& file, int32_t r, std::size_t length) {
        std::vector<uint8_t> all = testing::readBytes(file);
        const std::size_t at = static_cast<std::size_t>(r - 1) * length;
        if (all.size() < at + length) return {};
        return std::vector<uint8_t>(all.begin() + static_cast<long>(at), all.begin() + static_cast<long>(at + length));
    }
    static std::vector<uint8_t> header(int material, int32_t r) { return recordBytes(headerFile(material), r, 348); }
    static std::vector<uint8_t> level(int material, int32_t record) { return recordBytes(levelFile(material), record, 66); }

    // The curve of a level record as stored: hundredths of a percent.
    static void expectLevel(const std::vector<uint8_t>& bytes, const Curve& curve, float concentration,
                            const std::string& what) {
        ASSERT_EQ(bytes.size(), 66u) << what;
        for (int i = 1; i <= 31; ++i)
            EXPECT_EQ(getI16(bytes, 2 * (i - 1)), std::lround(curve[i] * 100)) << what << " point " << i;
        EXPECT_EQ(getF32(bytes, 62), concentration) << what;
    }
    // A record past the end of its file (or of a file not made yet) reads as an empty one.
    static void expectEmptyLevel(const std::vector<uint8_t>& bytes, const std::string& what) {
        if (bytes.empty()) return;
        ASSERT_EQ(bytes.size(), 66u) << what;
        EXPECT_EQ(bytes, std::vector<uint8_t>(66, 0)) << what;
    }

    // Every file under the data root, as bytes.
    std::map<std::string, std::vector<uint8_t>> snapshot() const {
        std::map<std::string, std::vector<uint8_t>> files;
        for (const auto& e : fs::recursive_directory_iterator(root.path()))
            if (e.is_regular_file() && e.path().filename() != ".tinctor.lock")
                files[e.path().string()] = testing::readBytes(e.path());
        return files;
    }

public:
    void type(int box, const std::string& text) { w->Text1[box].setText(QString::fromStdString(text)); }
    void enterCode() {
        type(29, AccessCode);
        w->Text1_LostFocus(29);
    }

protected:
    // The stand-in measuring program where the editor starts it, with its queue folder.
    void installStandin() { StandinSession::installStandin(root.path()); }
    // Clicks the measure button and lets the window's timer poll until the request ends.
    void measure() { measureWith(w->Command1[2], w->Measurement); }
    // The editor opened on dye 1, its level 3 given 1.5 % and measured (a dip at point 17 to
    // 45 %): the curve measured, which the working record now holds.
    Curve openAndMeasureLevelThree() {
        open();
        testing::click(&w->Label8[0]);
        type(2, "1.5");
        testing::click(&w->Label1[2]);
        const Curve measured = dipCurve(17, 45);
        queueMeasurement(measured);
        measure();
        return measured;
    }

    FixedClock clock;
    std::unique_ptr<zqma1> w;
};

}  // namespace tinctor::dyedata::test
