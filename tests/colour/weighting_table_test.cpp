// The weighting-table file: which records a load takes, when the tables count as not loaded,
// the other modes, the bytes on disk, and the cache.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <limits>
#include <thread>

#include "colour/colorimetry.h"
#include "tests/colour/synthetic_tables.h"

namespace tinctor::colour {
namespace {

using testing::readBytes;
using testing::syntheticRecord;
using testing::writeBytes;

class WeightingTableTest : public testing::WithTempRoot {
protected:
    void SetUp() override { colorimetry().reset(); }
    void TearDown() override { colorimetry().reset(); }
    Colorimetry& c = colorimetry();
};

Curve grey() {
    Curve g;
    for (int k = 1; k <= 31; ++k) g[k] = 40.0f + static_cast<float>(k);
    return g;
}

TEST_F(WeightingTableTest, LoadTakesTheObserverAndIlluminantRecords) {
    testing::writeSyntheticTable();
    struct Case { int16_t observer, illuminant; int firstObserverRecord, illuminantRecord; } cases[] = {
        {2, 1, 1, 7}, {10, 10, 4, 16}, {7, 3, 4, 9},  // any observer other than 2 is the 10-degree one
        {10, 0, 4, 12}, {10, -4, 4, 12},              // unset becomes D65
    };
    for (const Case& k : cases) {
        c.CurrentObserver = k.observer;
        c.CurrentIlluminant = k.illuminant;
        ASSERT_TRUE(loadWeightingTables());
        EXPECT_EQ(c.ColourMatchingX, syntheticRecord(k.firstObserverRecord));
        EXPECT_EQ(c.ColourMatchingY, syntheticRecord(k.firstObserverRecord + 1));
        EXPECT_EQ(c.ColourMatchingZ, syntheticRecord(k.firstObserverRecord + 2));
        EXPECT_EQ(c.IlluminantPower, syntheticRecord(k.illuminantRecord));
        if (k.illuminant <= 0) {
            EXPECT_EQ(c.CurrentIlluminant, 6);
        }
    }
}

TEST_F(WeightingTableTest, UnusableFilesLeaveTheTablesNotLoadedAndAreNeverPadded) {
    const auto path = weightingTablePath();
    auto allZeroObservers = testing::syntheticImage(16);
    std::fill(allZeroObservers.begin() + 3 * 180, allZeroObservers.begin() + 6 * 180, 0);  // records 4-6 zero
    struct Case { const char* what; std::vector<uint8_t> image; bool exists; int16_t illuminant; } cases[] = {
        {"missing", {}, false, 6},
        {"15 records", testing::syntheticImage(15), true, 6},
        {"all-zero 10-degree observer", allZeroObservers, true, 6},
        {"code beyond the file", testing::syntheticImage(16), true, 11},
        {"code beyond 60", testing::syntheticImage(16), true, 61},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::filesystem::remove(path);
        if (k.exists) {
            std::filesystem::create_directories(path.parent_path());
            writeBytes(path, k.image);
        }
        // A good load first, so that the failed one has something to drop.
        c.reset();
        c.CurrentObserver = 2;
        c.CurrentIlluminant = k.illuminant;
        c.TablesLoaded = true;
        c.IlluminantPower = syntheticRecord(12);
        c.CurrentObserver = 10;
        EXPECT_FALSE(loadWeightingTables());
        EXPECT_FALSE(c.TablesLoaded);
        EXPECT_EQ(std::filesystem::exists(path), k.exists);
        if (k.exists) {
            EXPECT_EQ(readBytes(path), k.image);
        }
        // No colour at all, rather than L* = a* = b* = 0 for every curve.
        float v[8] = {7, 7, 7, 7, 7, 7, 7, 7};
        EXPECT_FALSE(ReflectanceToLab(grey(), v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]));
        for (float x : v) EXPECT_EQ(x, 7);
    }
}

TEST_F(WeightingTableTest, AllZeroIlluminantGivesNoColour) {
    auto image = testing::syntheticImage(16);
    std::fill(image.begin() + 11 * 180 + 12, image.begin() + 11 * 180 + 176, 0);  // record 12 (D65) values
    std::filesystem::create_directories(weightingTablePath().parent_path());
    writeBytes(weightingTablePath(), image);
    c.CurrentObserver = 10;
    c.CurrentIlluminant = 6;
    loadWeightingTables();
    ColourCoordinates o{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(ReflectanceToLab(grey(), o));
    EXPECT_EQ(o.L, 4);
    EXPECT_EQ(o.a, 5);
}

TEST_F(WeightingTableTest, WriteReadCountAndFirstFreeOnDisk) {
    testing::writeSyntheticTable(16);
    int32_t n = 0;
    ASSERT_TRUE(WeightingTableFile(WeightingCount, n));
    EXPECT_EQ(n, 16);

    n = -1;
    ASSERT_TRUE(WeightingTableFile(WeightingFirstFree, n));
    EXPECT_EQ(n, 0);  // all ten illuminants present, no free record

    WeightingRecord lamp;
    lamp.Name = "LED 4000";
    for (int k = 1; k <= 41; ++k) lamp.Values[k] = 0.5f * static_cast<float>(k);
    c.IlluminantPower = lamp;
    n = 20;  // records 17-19 become free records
    ASSERT_TRUE(WeightingTableFile(WeightingWrite, n));

    auto bytes = readBytes(weightingTablePath());
    ASSERT_EQ(bytes.size(), 20u * 180);
    const std::size_t at = 19 * 180;
    EXPECT_EQ(std::string(bytes.begin() + at, bytes.begin() + at + 12), "LED 4000    ");
    // value 3 (400 nm) = 1.5f = 0x3FC00000, little-endian at offset 12 + 8
    EXPECT_EQ(bytes[at + 20], 0x00);
    EXPECT_EQ(bytes[at + 21], 0x00);
    EXPECT_EQ(bytes[at + 22], 0xC0);
    EXPECT_EQ(bytes[at + 23], 0x3F);
    EXPECT_EQ(std::string(bytes.begin() + at + 176, bytes.begin() + at + 180), "    ");
    // The gap records are free: blank name, zero values.
    EXPECT_EQ(std::string(bytes.begin() + 16 * 180, bytes.begin() + 16 * 180 + 12), std::string(12, ' '));
    EXPECT_EQ(bytes[16 * 180 + 20], 0);

    ASSERT_TRUE(WeightingTableFile(WeightingFirstFree, n));
    EXPECT_EQ(n, 11);

    c.IlluminantPower = WeightingRecord{};
    n = 20;
    ASSERT_TRUE(WeightingTableFile(WeightingRead, n));
    EXPECT_EQ(c.IlluminantPower, lamp);

    // Code 14 now loads the new lamp.
    c.CurrentObserver = 10;
    c.CurrentIlluminant = 14;
    EXPECT_TRUE(loadWeightingTables());
    EXPECT_EQ(c.IlluminantPower, lamp);

    for (int32_t bad : {0, -3, 67}) {
        n = bad;
        EXPECT_FALSE(WeightingTableFile(WeightingWrite, n));
    }
    EXPECT_EQ(readBytes(weightingTablePath()).size(), 20u * 180);
}

TEST_F(WeightingTableTest, WriteOfANonFiniteValueIsRefused) {
    testing::writeSyntheticTable(16);
    const auto before = readBytes(weightingTablePath());
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        for (int k : {1, 3, 41}) {  // unused and used wavelengths alike
            WeightingRecord lamp = syntheticRecord(9);
            lamp.Name = "LED 4000";
            lamp.Values[k] = bad;
            c.IlluminantPower = lamp;
            for (int32_t record : {16, 17, 30}) {
                int32_t n = record;
                EXPECT_FALSE(WeightingTableFile(WeightingWrite, n)) << "value " << k << " record " << record;
            }
        }
    }
    EXPECT_EQ(readBytes(weightingTablePath()), before);
}

TEST_F(WeightingTableTest, ReadOfAMissingRecordGivesABlankRecord) {
    testing::writeSyntheticTable(16);
    c.IlluminantPower = syntheticRecord(9);
    int32_t n = 40;
    EXPECT_FALSE(WeightingTableFile(WeightingRead, n));
    EXPECT_EQ(c.IlluminantPower, WeightingRecord{});
    EXPECT_EQ(readBytes(weightingTablePath()).size(), 16u * 180);
}

// A table file as installed long ago: old enough to be kept in the cache.
void ageTable() {
    std::filesystem::last_write_time(weightingTablePath(),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
}

TEST_F(WeightingTableTest, CachedAndUncachedLoadsGiveIdenticalColours) {
    testing::writeSyntheticTable(16);
    ageTable();
    for (int16_t illuminant = 1; illuminant <= 10; ++illuminant) {
        for (int16_t observer : {2, 10}) {
            ColourCoordinates cached, uncached;
            c.CurrentIlluminant = illuminant;
            c.CurrentObserver = observer;
            c.UseTableCache = true;
            ASSERT_TRUE(loadWeightingTables());
            ASSERT_TRUE(loadWeightingTables());  // the second load comes from the cache
            ASSERT_TRUE(c.TableCache.identity.has_value());
            ASSERT_TRUE(ReflectanceToLab(grey(), cached));
            c.UseTableCache = false;
            ASSERT_TRUE(loadWeightingTables());
            ASSERT_TRUE(ReflectanceToLab(grey(), uncached));
            EXPECT_EQ(cached.X, uncached.X);
            EXPECT_EQ(cached.L, uncached.L);
            EXPECT_EQ(cached.a, uncached.a);
            EXPECT_EQ(cached.b, uncached.b);
            EXPECT_EQ(cached.h, uncached.h);
        }
    }
}

TEST_F(WeightingTableTest, FreshlyChangedFileIsNotKept) {
    testing::writeSyntheticTable(16);
    c.CurrentObserver = 10;
    c.CurrentIlluminant = 6;
    ASSERT_TRUE(loadWeightingTables());
    EXPECT_FALSE(c.TableCache.identity.has_value());
}

TEST_F(WeightingTableTest, CacheFollowsTheFile) {
    testing::writeSyntheticTable(16);
    ageTable();
    c.CurrentObserver = 10;
    c.CurrentIlluminant = 6;
    ASSERT_TRUE(loadWeightingTables());
    ASSERT_TRUE(c.TableCache.identity.has_value());
    EXPECT_EQ(c.IlluminantPower, syntheticRecord(12));

    // Through the access routine: D65's record replaced by illuminant A's.
    c.IlluminantPower = syntheticRecord(7);
    int32_t n = 12;
    ASSERT_TRUE(WeightingTableFile(WeightingWrite, n));
    ASSERT_TRUE(loadWeightingTables());
    EXPECT_EQ(c.IlluminantPower, syntheticRecord(7));

    // Behind its back: the file replaced by one with too few records.
    ageTable();
    ASSERT_TRUE(loadWeightingTables());
    writeBytes(weightingTablePath(), testing::syntheticImage(15));
    EXPECT_FALSE(loadWeightingTables());
    std::filesystem::remove(weightingTablePath());
    EXPECT_FALSE(loadWeightingTables());
}

// The table's path is kept from load to load for one data root: a load under another root
// finds that root's table (here with D65's record holding illuminant A's values), and a load
// back under the first finds the first again.
TEST_F(WeightingTableTest, ALoadUnderAnotherDataRootReadsThatRootsTable) {
    testing::writeSyntheticTable(16);
    ageTable();
    c.CurrentObserver = 10;
    c.CurrentIlluminant = 6;
    ASSERT_TRUE(loadWeightingTables());
    ASSERT_TRUE(loadWeightingTables());  // from the kept image
    EXPECT_EQ(c.IlluminantPower, syntheticRecord(12));
    {
        testing::TempRoot other;
        std::vector<uint8_t> image = testing::syntheticImage(16);
        const std::vector<uint8_t> a = testing::syntheticImage(7);
        std::copy(a.end() - static_cast<long>(WeightingRecordBytes), a.end(),
                  image.begin() + static_cast<long>(11 * WeightingRecordBytes));  // record 12 := record 7
        std::filesystem::create_directories(weightingTablePath().parent_path());
        writeBytes(weightingTablePath(), image);
        ageTable();
        ASSERT_TRUE(loadWeightingTables());
        EXPECT_EQ(c.IlluminantPower, syntheticRecord(7));
        std::filesystem::remove(weightingTablePath());
        EXPECT_FALSE(loadWeightingTables());
    }
    ASSERT_TRUE(loadWeightingTables());
    EXPECT_EQ(c.IlluminantPower, syntheticRecord(12));
}

TEST_F(WeightingTableTest, SettingScopeRestoresSettingAndTables) {
    testing::writeSyntheticTable(16);
    c.CurrentObserver = 10;
    c.CurrentIlluminant = 6;
    ASSERT_TRUE(loadWeightingTables());
    c.CurrentIlluminant = 3;  // changed but not loaded: the tables still hold D65
    {
        ColorimetricSettingScope keep;
        ASSERT_TRUE(keep.use(1, 2));
        EXPECT_EQ(c.IlluminantPower, syntheticRecord(7));
    }
    EXPECT_EQ(c.CurrentIlluminant, 3);
    EXPECT_EQ(c.CurrentObserver, 10);
    EXPECT_EQ(c.IlluminantPower, syntheticRecord(12));
    EXPECT_EQ(c.ColourMatchingX, syntheticRecord(4));
    EXPECT_TRUE(c.TablesLoaded);
}

// Tables kept across a search's window events: left in force while nothing moved, loaded anew
// when the file, the setting or the tables in force moved.
TEST_F(WeightingTableTest, KeptTablesAreLoadedAnewOnlyWhenSomethingMoved) {
    testing::writeSyntheticTable(16);
    ageTable();
    c.CurrentObserver = 10;
    c.CurrentIlluminant = 6;
    ASSERT_TRUE(loadWeightingTables());
    auto waitForALook = [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(TableLookIntervalMs + 20));
    };

    // Nothing moved, the file looked at or not: the tables and their generation stay.
    const uint64_t loaded = c.TableGeneration;
    EXPECT_TRUE(keepOrLoadWeightingTables());
    waitForALook();
    EXPECT_TRUE(keepOrLoadWeightingTables());
    EXPECT_EQ(c.TableGeneration, loaded);
    EXPECT_EQ(c.IlluminantPower, syntheticRecord(12));

    struct Change {
        const char* what;
        std::function<void()> make;
        int16_t illuminant;         // the setting afterwards
        int expectedPowerRecord;    // the record that must then be in force
    };
    const Change changes[] = {
        // Another program puts illuminant A's values in D65's record (the file is rewritten in
        // full, as a copy from another workstation would be).
        {"file rewritten by another program",
         [] {
             auto image = testing::syntheticImage(16);
             std::copy_n(image.begin() + 6 * 180, 180, image.begin() + 11 * 180);
             writeBytes(weightingTablePath(), image);
             ageTable();
         },
         6, 7},
        // The table maintenance writes D65's record back through the access routine.
        {"record written through the routine",
         [this] {
             const WeightingRecord inForce = c.IlluminantPower;
             c.IlluminantPower = syntheticRecord(8);
             int32_t n = 12;
             ASSERT_TRUE(WeightingTableFile(WeightingWrite, n));
             c.IlluminantPower = inForce;
             ageTable();
         },
         6, 8},
        {"illuminant changed", [this] { c.CurrentIlluminant = 3; }, 3, 9},
        // Window code put other tables in force (and the setting back): the generation moved.
        {"other tables put in force",
         [this] {
             c.IlluminantPower = syntheticRecord(10);
             c.tablesChanged();
         },
         3, 9},
    };
    for (const Change& change : changes) {
        ASSERT_TRUE(loadWeightingTables());  // a search starts
        change.make();
        waitForALook();
        const uint64_t before = c.TableGeneration;
        EXPECT_TRUE(keepOrLoadWeightingTables()) << change.what;
        EXPECT_NE(c.TableGeneration, before) << change.what;
        EXPECT_EQ(c.CurrentIlluminant, change.illuminant) << change.what;
        EXPECT_EQ(c.IlluminantPower, syntheticRecord(change.expectedPowerRecord)) << change.what;
    }

    // A file that disappears leaves the tables not loaded.
    ASSERT_TRUE(loadWeightingTables());
    std::filesystem::remove(weightingTablePath());
    waitForALook();
    EXPECT_FALSE(keepOrLoadWeightingTables());
    EXPECT_FALSE(c.TablesLoaded);
}

// A freshly written file is never kept (its time stamp may not show a second change): every
// look loads it.
TEST_F(WeightingTableTest, FreshTablesAreLoadedAtEveryLook) {
    testing::writeSyntheticTable(16);
    c.CurrentObserver = 10;
    c.CurrentIlluminant = 6;
    ASSERT_TRUE(loadWeightingTables());
    const uint64_t before = c.TableGeneration;
    EXPECT_TRUE(keepOrLoadWeightingTables());
    EXPECT_NE(c.TableGeneration, before);
}

}  // namespace
}  // namespace tinctor::colour
