#pragma once
// The dye table on a fresh data root: the weighting table built from the CIE tables (for the
// swatches), dyes written through the access routines, and the settings files checked as
// bytes on disk.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "colour/caption_table.h"
#include "colour/colorimetry.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_level_lookup.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "search/dye_table.h"
#include "tests/support/dye_data_root.h"
#include "tests/support/window_modules.h"
#include "tests/support/weighting_table.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "tools/lib/cie_tables.h"
#include "tools/lib/data_install.h"
#include "tools/lib/demo_material.h"
#include "tools/lib/weighting_table_builder.h"
#include "ui/palette.h"
#include "ui/windows.h"

namespace tinctor::search::test {

namespace fs = std::filesystem;
using colour::Curve;

inline int rgbOf(const QColor& c) { return int(c.rgb() & 0xffffff); }
inline int backOf(const QWidget& w) { return rgbOf(ui::backColour(&w)); }
inline int foreOf(const QWidget& w) { return rgbOf(ui::foreColour(&w)); }
inline int qbOf(int n) { return rgbOf(ui::qb(n)); }
inline std::string textOf(const QWidget& w) { return ui::caption(&w).toStdString(); }

inline Curve dipCurve(int dip, float depth) {
    Curve c;
    for (int i = 1; i <= 31; ++i) {
        const double d = i - dip;
        c[i] = static_cast<float>(std::nearbyint((80.0 - depth * std::exp(-d * d / 18.0)) * 100.0) / 100.0);
    }
    return c;
}

inline fs::path settingsFile(int n) {
    return platform::hostPath("D:\\ZQ18VRL\\zqKS\\ZQQC" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".DAT");
}
// Record r of a settings file as its 20 characters (empty when the file is shorter).
inline std::string settingsRecord(int file, int r) {
    const std::vector<uint8_t> all = testing::readBytes(settingsFile(file));
    const std::size_t at = static_cast<std::size_t>(r - 1) * 20;
    if (all.size() < at + 20) return {};
    return std::string(all.begin() + static_cast<long>(at), all.begin() + static_cast<long>(at + 20));
}

class DyeTableTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        resetModules();
        testing::startOnDyeDataRoot();
    }
    void TearDown() override {
        w.reset();
        resetModules();
    }
    static void resetModules() {
        testing::resetWindowModules();
    }
    void putDye(int16_t material, int32_t r, const std::string& name, int dip = 10) {
        auto& h = engine::dyeDatabase().DyeHeaderBuffer;
        h.clear();
        h.name = name;
        h.validLevels = 1;
        int32_t record = r;
        ASSERT_TRUE(engine::DyeHeaderFile(engine::WriteRecord, record, "", material));
        int32_t level = r * 24 + 1;
        Curve c = dipCurve(dip, 50);
        float concentration = 1;
        ASSERT_TRUE(engine::DyeLevelFile(engine::WriteRecord, level, c, concentration, material));
    }
    void open() {
        if (!w) w = std::make_unique<TO25B>();
        w->Show();
    }
    // Clicks the list row showing dye record r (on the page shown).
    void pick(int r) {
        for (int i = 0; i < ListRowsPerPage; ++i)
            if (textOf(w->Label3[i]) == std::to_string(r)) {
                testing::click(&w->Label4[i]);
                return;
            }
        ADD_FAILURE() << "dye " << r << " is not on the page";
    }
    std::vector<int> slotRecords() const {
        std::vector<int> out;
        for (int k = 1; k <= Slots; ++k) out.push_back(w->SlotRecords[k]);  // the table's own picks
        return out;
    }

    std::unique_ptr<TO25B> w;
};

// The dye table with its material files at hand as bytes, for the maintenance operations.
class DyeFilesTest : public DyeTableTest {
protected:
    void SetUp() override {
        DyeTableTest::SetUp();
        // The caption tables as the program's first start leaves them (made and filled out to
        // their length): a refusal reads its reason there, which changes no file after that.
        for (int16_t language = 1; language <= 3; ++language) {
            int32_t first = 1;
            int16_t table = language;
            colour::CaptionTableFile(colour::CaptionRead, first, table);
        }
    }
    static constexpr std::size_t H = 348, L = 66;  // header and level record sizes
    fs::path headerFile(int m) const { return engine::dyeHeaderPath(static_cast<int16_t>(m)); }
    fs::path levelFile(int m) const { return engine::dyeLevelPath(static_cast<int16_t>(m)); }
    std::vector<uint8_t> bytes(const fs::path& p) const { return testing::readBytes(p); }
    // The trimmed name of header record d in a header file's bytes.
    static std::string nameAt(const std::vector<uint8_t>& headers, int d) {
        std::string name(headers.begin() + (d - 1) * H + 98, headers.begin() + (d - 1) * H + 138);
        return name.substr(0, name.find_last_not_of(' ') + 1);
    }
    void putDyes(int16_t material, int count) {
        for (int d = 1; d <= count; ++d) putDye(material, d, "Dye " + std::to_string(d), 3 + d % 25);
    }
    void clickRow(int row) { testing::click(&w->Label4[row - 1]); }
    int rowOf(int record) const {
        for (int i = 0; i < ListRowsPerPage; ++i)
            if (textOf(w->Label3[i]) == std::to_string(record)) return i + 1;
        return 0;
    }
    // A window as a new opening finds it: no picks, no working dye set, material 1.
    void reopen() {
        auto& s = engine::shared();
        for (int k = 0; k <= Slots; ++k) s.SelectionDyeRecords[k] = 0;
        for (int k = 1; k <= 9; ++k) s.DyeSetNames[k].clear();
        s.CurrentMaterial = 1;
        w = std::make_unique<TO25B>();
        open();
    }
    // Everything under the data root and the work files, to compare before and after.
    std::map<std::string, std::vector<uint8_t>> allFiles() const {
        std::map<std::string, std::vector<uint8_t>> out;
        for (const auto& e : fs::recursive_directory_iterator(root.path()))
            if (e.is_regular_file()) out[e.path().string()] = testing::readBytes(e.path());
        return out;
    }
};

// The dye table's fixture on the shipped captions and the demo material, for the windows'
// screens.
class DemoMaterialScreenTest : public DyeTableTest {
protected:
    void SetUp() override {
        DyeTableTest::SetUp();
        ASSERT_TRUE(tools::installCaptions(testing::sourceDataDir()));
        ASSERT_TRUE(tools::installDemoMaterial(testing::sourceDataDir()));
        colour::captions().reset();
    }
};

}  // namespace tinctor::search::test
