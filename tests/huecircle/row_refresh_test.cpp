// The workbench's row refresh through a typed code: each row's dye looked up in the current
// material (its number in the lock cell, its middle level's colour on the addition cell with a
// readable text colour), an unknown code grey with an empty lock cell, and the code cells of
// the bracketing table marked by whether the dye has complete hue-circle dye data.
#include <QImage>
#include <cstdlib>
#include <filesystem>

#include "colour/caption_table.h"
#include "colour/colorimetry.h"
#include "colour/display_colour.h"
#include "engine/dyes/dye_database.h"
#include "platform/host_path.h"
#include "tests/engine/huecircle/dch_file_images.h"
#include "tests/huecircle/workbench_fixture.h"
#include "tests/support/weighting_table.h"
#include "tools/lib/data_install.h"
#include "ui/caption_loader.h"
#include "huecircle/description_window_layout.h"

namespace tinctor::huecircle::test {
namespace {

constexpr int16_t Material = 3;

struct Swatch {
    int R = 0, G = 0, B = 0;
    QColor colour() const { return QColor(R, G, B); }
    int sum() const { return R + G + B; }
};

Swatch swatchOf(const colour::Curve& curve) {
    int16_t R = 0, G = 0, B = 0, text = 0;
    colour::CurveSwatch(curve, R, G, B, text);
    return {R, G, B};
}

// Material 3 holds "Y" (dye 5, four levels, light) and "R" (dye 9, two levels, dark); the
// hue-circle dye data know only "Y". The recipe's third code, "B", is no dye of material 3.
class RowRefresh : public Workbench {
protected:
    void SetUp() override {
        Workbench::SetUp();
        ASSERT_TRUE(testing::installWeightingTable());
        auto& c = colour::colorimetry();
        c.CurrentIlluminant = colour::IlluminantD65;
        c.CurrentObserver = colour::Observer10;
        ASSERT_TRUE(colour::loadWeightingTables());
        platform::makeFolders("D:\\ZQ18VRL\\vrl");
        for (int k = 1; k <= 4; ++k)
            for (int i = 1; i <= 31; ++i) yellow[k][i] = i <= 10 ? 70.0f - 15.0f * static_cast<float>(k) : 85.0f;
        for (int k = 1; k <= 2; ++k)
            for (int i = 1; i <= 31; ++i) red[k][i] = i <= 20 ? 3.0f * static_cast<float>(k) : 35.0f;
        putDye(5, "Y", 4, yellow);
        putDye(9, "R", 2, red);
        testing::writeBytes(root.path() / "d" / "zq18vrl" / "dchr.dat",
                            testing::dyeFileImage(720, {{1, {"Y", 40, 100, 0, 1}}}));
        shared().CurrentMaterial = Material;
    }
    void putDye(int32_t dye, const std::string& name, int levels, const platform::Bounded<colour::Curve, 1, 4>& curves) {
        auto& h = engine::dyeDatabase().DyeHeaderBuffer;
        h.clear();
        h.name = name;
        h.validLevels = static_cast<int16_t>(levels);
        int16_t material = Material;
        int32_t record = dye;
        ASSERT_TRUE(engine::DyeHeaderFile(engine::WriteRecord, record, "", material));
        for (int k = 1; k <= levels; ++k) {
            int32_t level = dye * 24 + k;
            float concentration = 0.5f * static_cast<float>(k);
            colour::Curve curve = curves[k];
            ASSERT_TRUE(engine::DyeLevelFile(engine::WriteRecord, level, curve, concentration, material));
        }
    }
    platform::Bounded<colour::Curve, 1, 4> yellow, red;
};

TEST_F(RowRefresh, ATypedCodeRefreshesEveryRowFromTheCurrentMaterial) {
    // The middle level (valid levels \ 2 + 1) stands for the dye: level 3 of four, 2 of two.
    const Swatch y = swatchOf(yellow[3]), r = swatchOf(red[2]);
    ASSERT_NE(y.colour(), swatchOf(yellow[2]).colour());
    ASSERT_NE(y.colour(), swatchOf(yellow[4]).colour());
    ASSERT_NE(r.colour(), swatchOf(red[1]).colour());
    ASSERT_GE(y.sum(), 451);  // a light swatch takes black text, a dark one white
    ASSERT_LT(r.sum(), 451);
    type(0, "Y");
    const struct {
        int row;
        const char* lock;
        QColor back, fore, mark;
    } rows[] = {
        {1, "3", y.colour(), ui::qb(0), ui::qb(11)},                    // known, complete hue-circle data
        {2, "3", r.colour(), ui::qb(15), ui::qb(12)},                   // known, no hue-circle data
        {3, "", QColor(100, 100, 100), ui::qb(15), ui::qb(12)},        // not a dye of the material
        {4, "", QColor(100, 100, 100), ui::qb(15), QColor(255, 255, 255)},  // an empty row
    };
    for (const auto& e : rows) {
        EXPECT_EQ(textOf(w->Label2[160 + e.row]), e.lock) << e.row;
        EXPECT_EQ(w->Label18[e.row - 1].backColour(), e.back) << e.row;
        EXPECT_EQ(w->Label18[e.row - 1].foreColour(), e.fore) << e.row;
        EXPECT_EQ(w->Label4[e.row - 1].backColour(), e.mark) << e.row;
    }
    EXPECT_EQ(shared().RecipeDyeNames[2], "R");
    // A code typed over a known one: the row turns grey and names no dye of the material.
    type(1, "Violet");
    EXPECT_EQ(textOf(w->Label2[162]), "");
    EXPECT_EQ(w->Label18[1].backColour(), QColor(100, 100, 100));
    EXPECT_EQ(shared().RecipeDyeNames[2], "Violet");
}

// The rows with their swatches, lock cells and marks in the three languages (set
// TINCTOR_SCREENSHOT_DIR to keep the pictures).
TEST_F(RowRefresh, Screenshot) {
    type(0, "Y");
    ASSERT_TRUE(tools::installCaptions(testing::sourceDataDir()));
    colour::captions().reset();
    const char* names[] = {"", "colour_description_rows_english", "colour_description_rows",
                           "colour_description_rows_simplified"};
    for (int language : {1, 2, 3}) {
        ui::chooseLanguage(static_cast<int16_t>(language));
        ui::loadCaptions(*w, descriptionWindowCaptions());
        const QImage image = w->grab().toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(textOf(w->Label2[161]), "3");
        if (const char* out = std::getenv("TINCTOR_SCREENSHOT_DIR"))
            image.save(QString("%1/%2.png").arg(out).arg(names[language]));
    }
}

}  // namespace
}  // namespace tinctor::huecircle::test
