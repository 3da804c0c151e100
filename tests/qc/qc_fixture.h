#pragma once
// The quality-control window's tests: a fresh data root with the weighting table built from
// the CIE tables and the shipped captions, a clock fixed on 10 December 2026 at 14:35:20, and
// curves of a red standard and a slightly weaker, bluer batch.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "colour/colorimetry.h"
#include "engine/qc/qc_files.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "qc/qc_text.h"
#include "qc/qc_window.h"
#include "tests/engine/records/file_bytes.h"
#include "tests/support/cie_reference.h"
#include "tests/support/measuring_standin.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "tests/support/weighting_table.h"
#include "tests/support/window_modules.h"
#include "tools/lib/data_install.h"
#include "ui/controls.h"
#include "ui/palette.h"
#include "ui/windows.h"

namespace tinctor::qc::test {

namespace fs = std::filesystem;
using colour::Curve;
using engine::shared;

inline std::string text(const QWidget& w) { return ui::caption(&w).toStdString(); }
inline QColor back(const QWidget& w) { return ui::backColour(&w); }
inline QColor fore(const QWidget& w) { return ui::foreColour(&w); }

// A red, in hundredths of a percent as measurements come: low up to 560 nm, rising to `high` % at 700 nm; `blue` adds reflectance below 500 nm.
inline Curve redCurve(double high, double blue = 0) {
    Curve c;
    for (int i = 1; i <= 31; ++i) {
        const double nm = 400 + 10 * (i - 1);
        const double r = 6 + (high - 6) / (1 + std::exp(-(nm - 600) / 18)) + blue * std::exp(-(nm - 430) * (nm - 430) / 2000);
        c[i] = static_cast<float>(std::nearbyint(r * 100) / 100);  // measured in hundredths
    }
    return c;
}

// A bluish white (an optical brightener: reflectance above 100 % in the blue) and a yellowish white.
inline Curve bluishWhite() {
    Curve c;
    for (int k = 1; k <= 31; ++k) c[k] = static_cast<float>(88 + 14 * std::exp(-(k - 4) * (k - 4) / 8.0));
    return c;
}
inline Curve yellowishWhite() {
    Curve c;
    for (int k = 1; k <= 31; ++k) c[k] = static_cast<float>(70 + 20.0 * (k - 1) / 30);
    return c;
}

// CIE 1976 and CMC(2:1) from two CIELAB colours, in double precision, written out here.
inline double cie76(const double s[3], const double b[3]) {
    return std::sqrt((b[0] - s[0]) * (b[0] - s[0]) + (b[1] - s[1]) * (b[1] - s[1]) + (b[2] - s[2]) * (b[2] - s[2]));
}
inline double cmc21(const double s[3], const double b[3]) {
    const double pi = std::acos(-1.0);
    const double C1 = std::hypot(s[1], s[2]), C2 = std::hypot(b[1], b[2]);
    const double dL = b[0] - s[0], dC = C2 - C1, dE = cie76(s, b);
    const double dH2 = std::max(0.0, dE * dE - dL * dL - dC * dC);
    const double SL = s[0] < 16 ? 0.511 : 0.040975 * s[0] / (1 + 0.01765 * s[0]);
    const double SC = 0.0638 * C1 / (1 + 0.0131 * C1) + 0.638;
    double h = std::atan2(s[2], s[1]) * 180 / pi;
    if (h < 0) h += 360;
    const double T = h >= 164 && h <= 345 ? 0.56 + std::fabs(0.2 * std::cos((h + 168) * pi / 180))
                                          : 0.36 + std::fabs(0.4 * std::cos((h + 35) * pi / 180));
    const double F = std::sqrt(std::pow(C1, 4) / (std::pow(C1, 4) + 1900));
    const double SH = SC * (F * T + 1 - F);
    return std::sqrt(std::pow(dL / (2 * SL), 2) + std::pow(dC / SC, 2) + dH2 / (SH * SH));
}

class QcWindowTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        testing::resetWindowModules();
        engine::qcFiles().reset();
        if (!testing::installWeightingTable()) GTEST_SKIP() << "no CIE tables to build the weighting table from";
        tools::installCaptions(testing::sourceDataDir());
        shared().DataRoot = "D:\\ZQ18VRL";
        platform::makeFolders("D:\\ZQ18VRL\\QC");
        auto& c = colour::colorimetry();
        c.CurrentIlluminant = colour::IlluminantD65;
        c.CurrentObserver = colour::Observer10;
        registerQcWindows();
    }
    void TearDown() override {
        releaseQcWindows();
        ui::windows().reset();
        engine::qcFiles().reset();
    }
    qc* open() {
        EXPECT_TRUE(ui::showForm("qc"));
        return qcWindow();
    }
    // A stand-in QC list program at d:\DOZI\TESO.exe: it ends at once, so that Print's
    // hand-off is taken.
    static void installListProgram() {
        const fs::path program = platform::hostPath("d:\\DOZI\\TESO.exe");
        fs::create_directories(program.parent_path());
        std::ofstream(program) << "#!/bin/sh\nexit 0\n";
        fs::permissions(program, fs::perms::owner_all, fs::perm_options::add);
    }
    fs::path qcFile(const std::string& name) const { return root.path() / "d" / "zq18vrl" / "qc" / name; }
    std::vector<uint8_t> bytes(const std::string& name) const { return testing::readBytes(qcFile(name)); }
    // The Lab of a curve under the illuminant and observer in force, computed here from the
    // published CIE tables (never through the program's own conversion).
    static void lab(const Curve& c, double out[3]) {
        const auto& setting = colour::colorimetry();
        const int16_t illuminant =
            setting.CurrentIlluminant > 0 ? setting.CurrentIlluminant : static_cast<int16_t>(colour::IlluminantD65);
        const auto reference = testing::cieReferenceColour(c, illuminant, setting.CurrentObserver);
        ASSERT_TRUE(reference) << "illuminant " << illuminant;
        out[0] = reference->L;
        out[1] = reference->a;
        out[2] = reference->b;
    }
    // Standards of the year 2026, named as given, each with the 420 nm value 30 %.
    void standards(const std::vector<std::string>& names, const std::vector<std::string>& kinds = {}) {
        std::vector<uint8_t> all;
        for (std::size_t k = 0; k < names.size(); ++k) {
            engine::QcStandardRecord s;
            s.Name.setText(names[k]);
            if (k < kinds.size()) s.Kind.setText(kinds[k]);
            s.Curve[3] = 3000;
            std::vector<uint8_t> image(engine::QcStandardRecord::Size);
            s.encode(image);
            all.insert(all.end(), image.begin(), image.end());
        }
        testing::writeBytes(qcFile("qc2026.aaa"), all);
    }

    testing::FixedClock clock{{2026, 12, 10, 14, 35, 20}};
};

// The QC window with the stand-in measuring program installed in the data root.
class QcWithStandinTest : public QcWindowTest, public testing::StandinSession {
protected:
    void SetUp() override {
        QcWindowTest::SetUp();
        if (IsSkipped()) return;
        installStandin(root.path());
    }
    void TearDown() override {
        endStandins();
        QcWindowTest::TearDown();
    }
};

}  // namespace tinctor::qc::test
