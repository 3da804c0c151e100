// The weighting tables kept per illuminant for one loop: what they put in force is what a load
// from the file puts there, whoever changed the tables in between, and colours come out the
// same as from the synthetic records evaluated in double precision.
#include <gtest/gtest.h>

#include "colour/colorimetry.h"
#include "colour/weighting_table_set.h"
#include "tests/colour/synthetic_tables.h"

namespace tinctor::colour {
namespace {

using testing::syntheticRecord;

class TableSet : public testing::WithTempRoot {
protected:
    void SetUp() override {
        colorimetry().reset();
        testing::writeSyntheticTable(16);
        c.CurrentObserver = Observer10;
    }
    void TearDown() override { colorimetry().reset(); }
    Colorimetry& c = colorimetry();
    WeightingTableSet set;

    // The records of the 10-degree observer and of `illuminant` are in force.
    void expectTablesOf(int16_t illuminant) {
        EXPECT_EQ(c.CurrentIlluminant, illuminant);
        EXPECT_TRUE(c.TablesLoaded);
        EXPECT_EQ(c.ColourMatchingX, syntheticRecord(4));
        EXPECT_EQ(c.ColourMatchingY, syntheticRecord(5));
        EXPECT_EQ(c.ColourMatchingZ, syntheticRecord(6));
        EXPECT_EQ(c.IlluminantPower, syntheticRecord(6 + illuminant));
    }
};

Curve ramp() {
    Curve g;
    for (int k = 1; k <= 31; ++k) g[k] = 20.0f + 2.0f * static_cast<float>(k);
    return g;
}

TEST_F(TableSet, SwitchingBackAndForthPutsEachIlluminantsRecordsInForce) {
    WeightingTableSetScope scope(set);
    for (int16_t illuminant : {1, 6, 1, 10, 6, 6, 3}) {
        ASSERT_TRUE(set.use(illuminant));
        expectTablesOf(illuminant);
        // The white sums follow the switch: CIELAB as the records give it in double precision.
        ColourCoordinates lab;
        ASSERT_TRUE(ReflectanceToLab(ramp(), lab));
        const testing::Lab want = testing::referenceLab(ramp(), syntheticRecord(4), syntheticRecord(5),
                                                        syntheticRecord(6), syntheticRecord(6 + illuminant),
                                                        testing::allPoints());
        EXPECT_NEAR(lab.L, want.L, 0.01) << illuminant;
        EXPECT_NEAR(lab.a, want.a, 0.01) << illuminant;
        EXPECT_NEAR(lab.b, want.b, 0.01) << illuminant;
    }
    EXPECT_EQ(set.fileLoads, 4);  // A, D65, TL84, C: each read from the file once
}

TEST_F(TableSet, TablesChangedByOthersInBetweenAreReplacedByTheKeptOnes) {
    WeightingTableSetScope scope(set);
    ASSERT_TRUE(set.use(6));
    // Another routine loads illuminant A behind the set's back (a window during a pumped event).
    c.CurrentIlluminant = 1;
    ASSERT_TRUE(loadWeightingTables());
    ASSERT_TRUE(set.use(6));
    expectTablesOf(6);
    // Or changes the observer: the set keeps the 2-degree tables apart.
    c.CurrentObserver = Observer2;
    ASSERT_TRUE(set.use(6));
    EXPECT_EQ(c.ColourMatchingX, syntheticRecord(1));
    EXPECT_EQ(c.IlluminantPower, syntheticRecord(12));
    EXPECT_EQ(set.fileLoads, 2);
}

TEST_F(TableSet, AnIlluminantMissingFromTheFileStaysNotLoaded) {
    WeightingTableSetScope scope(set);
    EXPECT_FALSE(set.use(20));  // record 26 of a 16-record file
    EXPECT_FALSE(c.TablesLoaded);
    ASSERT_TRUE(set.use(6));
    EXPECT_FALSE(set.use(20));
    EXPECT_FALSE(c.TablesLoaded);
    ColourCoordinates lab;
    EXPECT_FALSE(ReflectanceToLab(ramp(), lab));
}

TEST_F(TableSet, OutsideAScopeOrSwitchedOffEveryUseReadsTheFile) {
    ASSERT_TRUE(set.use(6));
    // A changed file is read by the next use: nothing was kept.
    WeightingRecord other = syntheticRecord(7);
    c.IlluminantPower = other;
    int32_t n = 12;
    ASSERT_TRUE(WeightingTableFile(WeightingWrite, n));
    ASSERT_TRUE(set.use(6));
    EXPECT_EQ(c.IlluminantPower, other);
    EXPECT_EQ(set.fileLoads, 2);

    set.enabled = false;
    WeightingTableSetScope scope(set);
    ASSERT_TRUE(set.use(6));
    ASSERT_TRUE(set.use(6));
    EXPECT_EQ(set.fileLoads, 4);
}

TEST_F(TableSet, AScopeStartsAndEndsEmpty) {
    {
        WeightingTableSetScope scope(set);
        ASSERT_TRUE(set.use(6));
        {
            WeightingTableSetScope inner(set);  // an inner scope keeps what the outer one holds
            ASSERT_TRUE(set.use(1));
            ASSERT_TRUE(set.use(6));
            EXPECT_EQ(set.fileLoads, 2);
        }
        ASSERT_TRUE(set.use(1));
        EXPECT_EQ(set.fileLoads, 2);
    }
    // The file changes between two loops: the next loop reads it again.
    c.IlluminantPower = syntheticRecord(9);
    int32_t n = 7;
    ASSERT_TRUE(WeightingTableFile(WeightingWrite, n));
    WeightingTableSetScope scope(set);
    ASSERT_TRUE(set.use(1));
    EXPECT_EQ(c.IlluminantPower, syntheticRecord(9));
    EXPECT_EQ(set.fileLoads, 3);
}

}  // namespace
}  // namespace tinctor::colour
