/*
 * Checks the screen colours shown for a dye, found by number or by name, and for a single level
 * record. Expected values come from running CurveSwatch on the same curves, so the tests settle
 * which level is chosen rather than the colour arithmetic. The last test covers the curve shape
 * values left in the shared state.
 */
#include "engine/dyes/dye_swatch.h"

#include <gtest/gtest.h>

#include "colour/colorimetry.h"
#include "colour/display_colour.h"
#include "tests/colour/synthetic_tables.h"
#include "tests/engine/dyes/dye_fixture.h"

namespace tinctor::engine::test {
namespace {

// Starts at -1 so that an output the routine never wrote differs from the expected zeros.
struct Swatch {
    int16_t R = -1, G = -1, B = -1, text = -1;
    bool operator==(const Swatch&) const = default;
};

Swatch ofCurve(const colour::Curve& c) {
    Swatch s;
    colour::CurveSwatch(c, s.R, s.G, s.B, s.text);
    return s;
}

// Dye 2 with four valid levels of distinct colours: its middle level is level 3 (4 \ 2 + 1).
class DyeSwatchTest : public DyeDatabaseTest {
protected:
    // The synthetic table has to be on disk, and illuminant and observer set, before the weighting
    // tables load. The header is written before its levels, so the summaries are recomputed at the
    // end.
    void SetUp() override {
        DyeDatabaseTest::SetUp();
        colour::colorimetry().reset();
        tinctor::testing::writeSyntheticTable();
        colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
        colour::colorimetry().CurrentObserver = colour::Observer10;
        ASSERT_TRUE(colour::loadWeightingTables());
        putDye(1, 2, "Teal");
        for (int k = 1; k <= 4; ++k) {
            colour::Curve c;
            // Level 1 is 15 up to point 7 and 70 beyond; level 3 is 45 up to point 23; level 4 is
            // 60 throughout, as i never reaches 32.
            for (int i = 1; i <= 31; ++i) c[i] = (i < 8 * k) ? 15.0f * static_cast<float>(k) : 70.0f;
            levels[k] = c;
            putLevel(1, 2, k, c, static_cast<float>(k));
        }
        int32_t record = 0;
        int16_t material = 1;
        ASSERT_TRUE(DyeHeaderFile(RecomputeSummaries, record, "", material));
    }
    platform::Bounded<colour::Curve, 1, 4> levels;
};

TEST_F(DyeSwatchTest, MiddleLevelStandsForTheDye) {
    // If levels 2 and 3 gave the same colour, a wrong middle level would go unnoticed.
    ASSERT_NE(ofCurve(levels[3]), ofCurve(levels[2]));
    Swatch byNumber, byName;
    std::string name;
    DyeSwatchByNumber(2, 1, name, byNumber.R, byNumber.G, byNumber.B, byNumber.text);
    EXPECT_EQ(name, "Teal");
    EXPECT_EQ(byNumber, ofCurve(levels[3]));
    DyeSwatchByDyeName(1, "Teal", byName.R, byName.G, byName.B, byName.text);
    EXPECT_EQ(byName, ofCurve(levels[3]));
    Swatch level;
    // Record 49, the first level of dye 2.
    DyeLevelSwatch(2 * 24 + 1, level.R, level.G, level.B, level.text);
    EXPECT_EQ(level, ofCurve(levels[1]));
}

TEST_F(DyeSwatchTest, MissingDyesAndRecords) {
    Swatch s;
    DyeSwatchByDyeName(1, "Nobody", s.R, s.G, s.B, s.text);
    // An unknown name gives text colour 7, while a bad number below gives 0 and leaves the name
    // untouched.
    EXPECT_EQ(s, (Swatch{0, 0, 0, 7}));
    for (int32_t dye : {0, -1, 421}) {
        std::string name = "kept";
        DyeSwatchByNumber(dye, 1, name, s.R, s.G, s.B, s.text);
        EXPECT_EQ(name, "kept");
        EXPECT_EQ(s, (Swatch{0, 0, 0, 0}));
    }
    DyeLevelSwatch(0, s.R, s.G, s.B, s.text);
    EXPECT_EQ(s, (Swatch{0, 0, 0, 0}));
}

TEST_F(DyeSwatchTest, CorruptLevelCountStaysWithinTheDyesOwnLevels) {
    // Dye 3 claims 30000 levels; the next dye's first level must not be taken for it.
    auto& h = dyeDatabase().DyeHeaderBuffer;
    h.clear();
    h.name = "Corrupt";
    h.validLevels = 30000;
    int32_t record = 3;
    int16_t material = 1;
    DyeHeaderFile(WriteRecord, record, "", material);
    // Half of 30000 would point far past dye 3. With the count held to 24 the middle is level 13,
    // record 85, well before dye 4 begins at record 97.
    putLevel(1, 3, 13, levels[4], 1);  // 24 \ 2 + 1
    putLevel(1, 4, 1, levels[1], 1);
    Swatch s;
    std::string name;
    DyeSwatchByNumber(3, 1, name, s.R, s.G, s.B, s.text);
    EXPECT_EQ(s, ofCurve(levels[4]));
}

TEST_F(DyeSwatchTest, CurveShapeGoesIntoTheWorkingState) {
    colour::Curve c = flatCurve(50);
    c[1] = 20;
    c[2] = 10;
    for (int i = 3; i <= 31; ++i) c[i] = 20.0f + static_cast<float>(i);
    CurveShapeDescriptor(c);
    // Points run from 400 nm in steps of 10, so the dip at point 2 lies at 410 nm and the climb
    // from point 3 starts at 420 nm.
    EXPECT_EQ(shared().CurveShape[0], 2);
    EXPECT_EQ(shared().CurveShape[1], 410);
    EXPECT_EQ(shared().CurveShape[2], 420);
}

}  // namespace
}  // namespace tinctor::engine::test
