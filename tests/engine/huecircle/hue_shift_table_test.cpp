// The hue-shift files on disk: the neutral table written where a file is missing, a short or
// torn file completed without touching its records, a missing folder left alone, the access
// modes, damaged records read as neutral, and the kept tables answering as the files do.
#include "engine/huecircle/hue_shift_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "colour/hue_circle_model.h"
#include "engine/huecircle/dch_display_colour.h"
#include "tests/engine/huecircle/hue_shift_fixture.h"

namespace tinctor::engine::test {
namespace {

namespace fs = std::filesystem;
using tinctor::testing::HueShiftTest;
using tinctor::testing::ShiftRecord;
using tinctor::testing::readBytes;
using tinctor::testing::settle;
using tinctor::testing::shiftFile;
using tinctor::testing::shiftFileBytes;
using tinctor::testing::shiftFolder;
using tinctor::testing::singleAt;
using tinctor::testing::writeBytes;

struct Rgb {
    int16_t r = -1, g = -1, b = -1, text = -1;
    bool operator==(const Rgb&) const = default;
};

Rgb colourOf(float D, float C, float H) {
    Rgb c;
    DchToRgb(D, C, H, c.r, c.g, c.b, c.text);
    return c;
}

// Every record of a neutral file of `level` from record `from` on, read from the bytes.
void expectNeutralRecords(const std::vector<uint8_t>& bytes, int level, int from) {
    ASSERT_EQ(bytes.size(), 11520u);
    for (int i = from; i <= 720; ++i) {
        const std::size_t at = static_cast<std::size_t>(i - 1) * 16;
        ASSERT_EQ(singleAt(bytes, at), static_cast<float>(level)) << "record " << i;
        ASSERT_EQ(singleAt(bytes, at + 4), 99.99f) << "record " << i;
        ASSERT_EQ(singleAt(bytes, at + 8), (i - 1) / 2.0f) << "record " << i;
        ASSERT_EQ(singleAt(bytes, at + 12), (i - 1) / 2.0f) << "record " << i;
    }
}

TEST_F(HueShiftTest, FirstConversionWritesTheNeutralFileOfItsLevel) {
    makeFolder();
    colourOf(32, 50, 10);
    expectNeutralRecords(readBytes(shiftFile(root, 32)), 32, 1);
    // Only the level the conversion used has a file; depth 53 uses level 52's.
    EXPECT_FALSE(fs::exists(shiftFile(root, 34)));
    colourOf(53, 50, 10);
    expectNeutralRecords(readBytes(shiftFile(root, 52)), 52, 1);
    EXPECT_FALSE(fs::exists(shiftFile(root, 54)));
}

TEST_F(HueShiftTest, ShortFileKeepsItsRecordsAndGrowsTo720) {
    std::vector<ShiftRecord> held;
    for (int i = 1; i <= 100; ++i) held.push_back({40.0f + i * 0.1f, 50, 7.25f, 123});
    std::vector<uint8_t> before = shiftFileBytes(held);
    writeBytes(shiftFile(root, 32), before);
    colourOf(32, 50, 10);
    std::vector<uint8_t> after = readBytes(shiftFile(root, 32));
    ASSERT_EQ(after.size(), 11520u);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    expectNeutralRecords(after, 32, 101);
}

TEST_F(HueShiftTest, TornTailIsReplacedByTheNextNeutralRecord) {
    std::vector<ShiftRecord> held(100, ShiftRecord{40, 50, 7.25f, 123});
    std::vector<uint8_t> before = shiftFileBytes(held);
    std::vector<uint8_t> torn = before;
    torn.insert(torn.end(), {1, 2, 3, 4, 5, 6, 7});
    writeBytes(shiftFile(root, 44), torn);
    colourOf(44, 50, 10);
    std::vector<uint8_t> after = readBytes(shiftFile(root, 44));
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    expectNeutralRecords(after, 44, 101);
}

TEST_F(HueShiftTest, MissingFolderIsNeitherCreatedNorWrittenAndTheNeutralTableIsUsed) {
    std::vector<Rgb> withoutFolder;
    for (float D : {0.0f, 12.0f, 33.0f, 58.0f, 61.0f})
        for (float H : {0.0f, 10.1f, 200.0f, 359.75f}) withoutFolder.push_back(colourOf(D, 60, H));
    EXPECT_TRUE(fs::is_empty(root.path()));
    EXPECT_EQ(hueShiftTables().FileOpens, 0);

    hueShiftTables().reset();
    makeFolder();  // now the neutral files are written and read back
    std::vector<Rgb> withFiles;
    for (float D : {0.0f, 12.0f, 33.0f, 58.0f, 61.0f})
        for (float H : {0.0f, 10.1f, 200.0f, 359.75f}) withFiles.push_back(colourOf(D, 60, H));
    EXPECT_EQ(withoutFolder, withFiles);
    EXPECT_TRUE(fs::exists(shiftFile(root, 32)));
}

TEST_F(HueShiftTest, MissingFolderIsLookedAtOncePerLoadAndAFolderThatAppearsIsUsed) {
    for (int spot = 0; spot < 700; ++spot) colourOf(34, 50, spot * 0.5f);
    EXPECT_EQ(hueShiftTables().FileLooks, 1);
    colourOf(20, 50, 0);
    colourOf(34, 50, 0);
    EXPECT_EQ(hueShiftTables().FileLooks, 3);
    EXPECT_EQ(hueShiftTables().FileOpens, 0);

    // A table whose hue 10 is shown as hue 200: the next load of level 34 takes it.
    std::vector<ShiftRecord> shifted;
    for (int i = 1; i <= 720; ++i) shifted.push_back({34, 99.99f, 200, (i - 1) / 2.0f});
    writeBytes(shiftFile(root, 34), shiftFileBytes(shifted));
    colourOf(20, 50, 0);
    EXPECT_EQ(displayPointOf(34, 50, 10).hue, 200.0f);
}

TEST_F(HueShiftTest, EachLevelFileIsOpenedOnceWhileItIsUnchanged) {
    makeFolder();
    for (float D : {12.0f, 32.0f, 34.0f, 58.0f}) colourOf(D, 40, 0);  // writes the neutral files
    // A file written a moment ago is read at every load until it has settled.
    colourOf(32, 40, 0);
    EXPECT_EQ(hueShiftTables().FileOpens, 5);
    for (int level : {12, 32, 34, 58}) settle(shiftFile(root, level));
    hueShiftTables().FileOpens = hueShiftTables().FileLooks = 0;
    for (int round = 0; round < 3; ++round)
        for (float D : {12.0f, 32.0f, 34.0f, 58.0f})
            for (int k = 0; k < 50; ++k) colourOf(D, 40, k * 7.0f);
    EXPECT_EQ(hueShiftTables().FileOpens, 4);
    EXPECT_EQ(hueShiftTables().FileLooks, 12);  // one look per level change

    // Another program changes level 34's table: the next load reads it again.
    std::vector<ShiftRecord> shifted;
    for (int i = 1; i <= 720; ++i) shifted.push_back({34, 50, (i - 1) / 2.0f, (i - 1) / 2.0f});
    writeBytes(shiftFile(root, 34), shiftFileBytes(shifted));
    colourOf(12, 40, 0);
    const DisplayPoint p = displayPointOf(34, 40, 0);
    EXPECT_EQ(hueShiftTables().FileOpens, 5);
    float warped = 0;
    colour::WarpChroma(40, warped);
    EXPECT_FLOAT_EQ(p.chroma, 0.4f * 50 * warped / 40);
}

// Damaged records: each is read as the neutral record of its hue; the others as stored.
TEST_F(HueShiftTest, DamagedRecordsAreReadAsNeutral) {
    const float nan = std::nanf("");
    std::vector<ShiftRecord> records;
    for (int i = 1; i <= 720; ++i) records.push_back({40, 50, (i - 1) / 2.0f + 1, (i - 1) / 2.0f});
    struct Damage {
        int record;
        ShiftRecord value;
    };
    const Damage damages[] = {
        {11, {nan, 50, 6, 5}},    {21, {6, 50, 11, 10}},      {31, {40, 1000.5f, 16, 15}},
        {41, {40, -1, 21, 20}},   {51, {40, 50, 720.5f, 25}}, {61, {40, 50, -0.5f, 30}},
        {71, {40, 50, 36, nan}},  {81, {INFINITY, 50, 41, 40}},
    };
    for (const Damage& d : damages) records[d.record - 1] = d.value;
    // Edge values that are kept: scale 0 and 1000, hue 720 (shown as 360).
    records[90] = {40, 0, 46, 45};
    records[100] = {40, 1000, 51, 50};
    records[110] = {40, 50, 720, 55};
    writeBytes(shiftFile(root, 32), shiftFileBytes(records));

    for (const Damage& d : damages) {
        const float hue = (d.record - 1) / 2.0f;
        const DisplayPoint p = displayPointOf(32, 100, hue);
        float warped = 0;
        colour::WarpChroma(100, warped);
        EXPECT_EQ(p.hue, hue) << "record " << d.record;
        EXPECT_FLOAT_EQ(p.lightness, 32) << "record " << d.record;
        EXPECT_FLOAT_EQ(p.chroma, 99.99f * warped / 100) << "record " << d.record;
    }
    EXPECT_FLOAT_EQ(displayPointOf(32, 100, 2.5f).lightness, 40);  // record 6, as stored
    EXPECT_EQ(displayPointOf(32, 100, 45).chroma, 0);               // record 91, scale 0
    EXPECT_EQ(displayPointOf(32, 100, 55).hue, 0);                  // record 111: 720 - 360, and 360 is 0
    // Nothing was rewritten.
    EXPECT_EQ(readBytes(shiftFile(root, 32)), shiftFileBytes(records));
}

TEST_F(HueShiftTest, AllZeroFileDrawsAsTheNeutralTable) {
    writeBytes(shiftFile(root, 34), std::vector<uint8_t>(11520, 0));
    std::vector<Rgb> zeros;
    for (int k = 0; k < 72; ++k) zeros.push_back(colourOf(34, 80, k * 5.0f));
    fs::remove(shiftFile(root, 34));
    hueShiftTables().reset();
    std::vector<Rgb> neutral;
    for (int k = 0; k < 72; ++k) neutral.push_back(colourOf(34, 80, k * 5.0f));
    EXPECT_EQ(zeros, neutral);
    for (const Rgb& c : zeros) EXPECT_GT(c.r + c.g + c.b, 0);
}

TEST_F(HueShiftTest, AccessModesCountReadWriteAndDelete) {
    makeFolder();
    auto& s = hueShiftTables();
    int32_t record = 0;
    int16_t level = 70;  // outside 12..58: level 32, written back
    ASSERT_TRUE(HueShiftTableFile(HueShiftCount, record, level));
    EXPECT_EQ(level, 32);
    EXPECT_EQ(record, 720);

    record = 5;
    ASSERT_TRUE(HueShiftTableFile(HueShiftRead, record, level));
    EXPECT_EQ(s.HueShiftBuffer.DisplayedHue, 2.0f);

    s.HueShiftBuffer = {30, 80, 7.5f, 2};
    ASSERT_TRUE(HueShiftTableFile(HueShiftWrite, record, level));
    std::vector<uint8_t> bytes = readBytes(shiftFile(root, 32));
    ASSERT_EQ(bytes.size(), 11520u);
    EXPECT_EQ(singleAt(bytes, 64), 30.0f);
    EXPECT_EQ(singleAt(bytes, 68), 80.0f);
    EXPECT_EQ(singleAt(bytes, 72), 7.5f);
    EXPECT_EQ(singleAt(bytes, 76), 2.0f);
    EXPECT_EQ(singleAt(bytes, 80), 32.0f);  // record 6 untouched
    EXPECT_FLOAT_EQ(displayPointOf(32, 100, 2).lightness, 30);  // the write is seen at once

    record = 721;
    EXPECT_FALSE(HueShiftTableFile(HueShiftWrite, record, level));
    record = 0;
    EXPECT_FALSE(HueShiftTableFile(HueShiftWrite, record, level));
    record = 6;
    s.HueShiftBuffer.ChromaScale = std::nanf("");
    EXPECT_FALSE(HueShiftTableFile(HueShiftWrite, record, level));
    EXPECT_EQ(readBytes(shiftFile(root, 32)), bytes);

    ASSERT_TRUE(HueShiftTableFile(HueShiftDelete, record, level));
    EXPECT_FALSE(fs::exists(shiftFile(root, 32)));
    EXPECT_FLOAT_EQ(displayPointOf(32, 100, 2).lightness, 32);  // neutral again, file rewritten
    EXPECT_TRUE(fs::exists(shiftFile(root, 32)));
}

TEST_F(HueShiftTest, ModesOnAMissingFolderFailWithoutCreatingAnything) {
    int32_t record = 3;
    int16_t level = 40;
    EXPECT_FALSE(HueShiftTableFile(HueShiftCount, record, level));
    EXPECT_EQ(record, 0);
    record = 1;
    EXPECT_FALSE(HueShiftTableFile(HueShiftWrite, record, level));
    EXPECT_FALSE(HueShiftTableFile(HueShiftLoad, record, level));
    EXPECT_TRUE(fs::is_empty(root.path()));
    // The load still gives the neutral table.
    const auto& t = hueShiftTables().Table;
    EXPECT_EQ(t.Level[0], 40);
    EXPECT_EQ(t.Level[720], 40);
    EXPECT_EQ(t.ChromaScale[1], 99.99f);
    EXPECT_EQ(t.DisplayedHue[720], 359.5f);
}

// The kept tables answer exactly what reading the file at every load answers, across levels,
// outside changes and writes through the access routine.
TEST_F(HueShiftTest, KeptTablesEqualReadingTheFileOnEveryLoad) {
    makeFolder();
    std::mt19937 random(29);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int level : {20, 34, 46}) {
        std::vector<ShiftRecord> records;
        for (int i = 1; i <= 720; ++i)
            records.push_back({level + 8 * unit(random), 60 + 40 * unit(random),
                               std::fmod((i - 1) / 2.0f + 3 * unit(random), 360.0f), (i - 1) / 2.0f});
        writeBytes(shiftFile(root, level), shiftFileBytes(records));
        settle(shiftFile(root, level));
    }
    struct Point {
        float D, C, H;
    };
    std::vector<Point> points;
    for (int k = 0; k < 3000; ++k) points.push_back({10 + 50 * unit(random), 100 * unit(random), 360 * unit(random)});

    auto run = [&](bool cached) {
        hueShiftTables().reset();
        hueShiftTables().UseTableCache = cached;
        std::vector<Rgb> out;
        for (std::size_t k = 0; k < points.size(); ++k) {
            if (k == 1000) {  // another program rewrites level 34 with its own numbers
                std::vector<ShiftRecord> records;
                for (int i = 1; i <= 720; ++i) records.push_back({30, 70, (i - 1) / 2.0f, (i - 1) / 2.0f});
                writeBytes(shiftFile(root, 34), shiftFileBytes(records));
            }
            if (k == 2000) {
                int32_t record = 200;
                int16_t level = 46;
                hueShiftTables().HueShiftBuffer = {50, 20, 100, 99.5f};
                HueShiftTableFile(HueShiftWrite, record, level);
            }
            out.push_back(colourOf(points[k].D, points[k].C, points[k].H));
        }
        return out;
    };
    const std::vector<Rgb> cached = run(true);
    const int64_t cachedOpens = hueShiftTables().FileOpens;
    // Restore the first state of the files for the second run.
    for (int level : {34, 46}) fs::remove(shiftFile(root, level));
    random.seed(29);
    for (int level : {20, 34, 46}) {
        std::vector<ShiftRecord> records;
        for (int i = 1; i <= 720; ++i)
            records.push_back({level + 8 * unit(random), 60 + 40 * unit(random),
                               std::fmod((i - 1) / 2.0f + 3 * unit(random), 360.0f), (i - 1) / 2.0f});
        writeBytes(shiftFile(root, level), shiftFileBytes(records));
        settle(shiftFile(root, level));
    }
    const std::vector<Rgb> uncached = run(false);
    EXPECT_EQ(cached, uncached);
    EXPECT_LT(cachedOpens, hueShiftTables().FileOpens);
}

}  // namespace
}  // namespace tinctor::engine::test
