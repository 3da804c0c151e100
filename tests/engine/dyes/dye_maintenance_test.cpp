/*
 * Exercises compaction, deletion, copying and moving of dyes, and the name lookup, on real header
 * and level files. Dyes are written through the fixture, one routine runs, and the result is
 * checked by raw file bytes or by looking a name up again. Snapshots of the bytes are taken before
 * the routine runs, since it rewrites the same files.
 */
#include "engine/dyes/dye_maintenance.h"

#include <gtest/gtest.h>

#include "platform/le_codec.h"
#include "tests/engine/dyes/dye_fixture.h"

namespace tinctor::engine::test {
namespace {

using testing::readBytes;

// Slices the two files by fixed record sizes: 348 bytes per dye header and 66 bytes per level,
// with 24 levels to a dye. Records count from 1.
class DyeMaintenanceTest : public DyeDatabaseTest {
protected:
    // A dye with two levels whose curves carry the dye number, so moved levels can be traced.
    void putTracedDye(int16_t material, int32_t dye, const std::string& name) {
        putDye(material, dye, name, static_cast<float>(dye));
        putLevel(material, dye, 1, flatCurve(static_cast<float>(dye)), 0.5f);
        // Half the dye number keeps the two levels apart: dye 3 stores 3 at level 1 and 1.5 at
        // level 2.
        putLevel(material, dye, 2, flatCurve(static_cast<float>(dye) / 2), 1.0f);
    }
    // Gives 0 for a name that is not on file, which the move test relies on.
    int32_t find(int16_t material, const std::string& name) {
        int32_t record = 0;
        DyeHeaderFile(FindByName, record, name, material);
        return record;
    }
    std::vector<uint8_t> levelBytes(int16_t material, int32_t dye) {
        auto bytes = readBytes(dyeLevelPath(material));
        // Level k of a dye is record dye * 24 + k, so dye 1 starts at record 25, byte 1584, and
        // the 24 records before it belong to no dye.
        const auto at = static_cast<long>((dye * 24 + 1 - 1) * 66);
        return {bytes.begin() + at, bytes.begin() + at + 24 * 66};
    }
    std::vector<uint8_t> headerBytes(int16_t material, int32_t dye) {
        auto bytes = readBytes(dyeHeaderPath(material));
        const auto at = static_cast<long>((dye - 1) * 348);
        return {bytes.begin() + at, bytes.begin() + at + 348};
    }
};

TEST_F(DyeMaintenanceTest, CompactionMovesDye3ToSlot2AndClearsTheTail) {
    putTracedDye(1, 1, "Yellow");
    putTracedDye(1, 3, "Red");
    putTracedDye(1, 5, "Blue");
    const auto redHeader = headerBytes(1, 3);
    const auto redLevels = levelBytes(1, 3);

    ASSERT_TRUE(CompactDyeFiles(1));
    EXPECT_EQ(headerBytes(1, 2), redHeader);
    EXPECT_EQ(levelBytes(1, 2), redLevels);
    EXPECT_EQ(header(1, 3).name, "Blue");
    // Slot 4 was never filled, slot 5 was vacated by Blue, and 420 is the last slot.
    for (int32_t d : {4, 5, 420}) {
        EXPECT_EQ(headerBytes(1, d), blankHeaderImage()) << d;
        EXPECT_EQ(levelBytes(1, d), std::vector<uint8_t>(24 * 66, 0)) << d;
    }
    // 420 records of 348 bytes: compaction blanks the tail and does not shorten the file.
    EXPECT_EQ(readBytes(dyeHeaderPath(1)).size(), 146160u);
}

TEST_F(DyeMaintenanceTest, DeleteClearsHeaderAndLevelsOfThatDyeOnly) {
    putTracedDye(1, 2, "Red");
    putTracedDye(1, 3, "Blue");
    ASSERT_TRUE(DeleteDye(1, 2));
    EXPECT_EQ(headerBytes(1, 2), blankHeaderImage());
    EXPECT_EQ(levelBytes(1, 2), std::vector<uint8_t>(24 * 66, 0));
    // Blue stays in slot 3; a delete leaves the gap and does not compact.
    EXPECT_EQ(header(1, 3).name, "Blue");
    // Nothing for dye or material not above 0, or a dye past the table.
    const auto before = readBytes(dyeHeaderPath(1));
    // Out-of-range numbers still return true, so the unchanged bytes are what shows that nothing
    // was done.
    EXPECT_TRUE(DeleteDye(1, 0));
    EXPECT_TRUE(DeleteDye(0, 3));
    EXPECT_TRUE(DeleteDye(1, 421));
    EXPECT_EQ(readBytes(dyeHeaderPath(1)), before);
}

TEST_F(DyeMaintenanceTest, CopySkipsNamesThatExistAndFillsFreeSlots) {
    putTracedDye(1, 1, "Yellow");
    putTracedDye(1, 2, "Red");
    putTracedDye(1, 4, "Blue");
    putTracedDye(2, 1, "Orange");
    putTracedDye(2, 3, "Red");  // exists in the target past its free slot 2
    const auto yellowLevels = levelBytes(1, 1);
    const auto blueLevels = levelBytes(1, 4);

    int16_t target = 2;
    // The 4 passed below is the highest index, not a number of dyes. Entries 1 to 3 name Yellow,
    // Red and Blue, and the -1 adds no dye.
    int16_t list[5] = {3, 1, 2, 4, -1};
    ASSERT_TRUE(CopyDyesToMaterial(target, list, 4, 0));
    EXPECT_EQ(target, 2);
    EXPECT_EQ(find(2, "Yellow"), 2);
    EXPECT_EQ(find(2, "Red"), 3);
    // Slot 2 went to Yellow and slot 3 holds the target's own Red, so Blue lands in 4.
    EXPECT_EQ(find(2, "Blue"), 4);
    EXPECT_EQ(levelBytes(2, 2), yellowLevels);
    EXPECT_EQ(levelBytes(2, 4), blueLevels);
    EXPECT_EQ(header(2, 2).unitPrice, 1.0f);  // the source header, price included
    for (int16_t v : list) EXPECT_EQ(v, 0);
    EXPECT_EQ(find(1, "Yellow"), 1);  // a copy leaves the source alone
}

TEST_F(DyeMaintenanceTest, MoveDeletesOnlyTheDyesThatWereCopied) {
    putTracedDye(1, 1, "Yellow");
    putTracedDye(1, 2, "Red");
    putTracedDye(1, 3, "Blue");
    putTracedDye(2, 1, "Red");  // Red is skipped, so it must stay in material 1
    const auto redLevels = levelBytes(1, 2);

    // The source is the current material; only the target is passed in.
    shared().CurrentMaterial = 1;
    int16_t target = 2;
    int16_t list[4] = {0, 1, 2, 3};
    ASSERT_TRUE(CopyDyesToMaterial(target, list, 3, 1));
    // After a move the target variable holds the source material, whereas a plain copy leaves it
    // at 2.
    EXPECT_EQ(target, 1);
    EXPECT_EQ(find(1, "Red"), 1);  // compacted to the front
    EXPECT_EQ(find(1, "Yellow"), 0);
    EXPECT_EQ(find(1, "Blue"), 0);
    EXPECT_EQ(levelBytes(1, 1), redLevels);
    EXPECT_EQ(find(2, "Yellow"), 2);
    EXPECT_EQ(find(2, "Blue"), 3);
}

TEST_F(DyeMaintenanceTest, CopyIntoAFullMaterialSkipsTheDye) {
    std::vector<uint8_t> image(348), file;
    // Fills all 420 slots by writing the encoded headers straight to the file, so no free slot is
    // left for Yellow.
    for (int d = 1; d <= 420; ++d) {
        DyeHeaderRecord h;
        h.name = "Full " + std::to_string(d);
        encodeHeader(h, image);
        file.insert(file.end(), image.begin(), image.end());
    }
    testing::writeBytes(dyeHeaderPath(2), file);
    putTracedDye(1, 1, "Yellow");
    int16_t target = 2;
    int16_t list[2] = {0, 1};
    ASSERT_TRUE(CopyDyesToMaterial(target, list, 1, 1));
    EXPECT_EQ(readBytes(dyeHeaderPath(2)), file);
    EXPECT_EQ(find(1, "Yellow"), 1);  // not copied, so not deleted by the move
}

TEST_F(DyeMaintenanceTest, NameIndexFindsWhatTheScanFinds) {
    putTracedDye(1, 1, "Yellow");
    putTracedDye(1, 2, "Red");
    putTracedDye(1, 4, "Blue");
    putTracedDye(1, 7, "Red");  // a duplicate: the first record wins
    putTracedDye(2, 2, "Navy");
    // "Red " and "yellow" probe trailing blanks and letter case. The test asks only that both
    // lookups agree on them, not that they match.
    const std::vector<std::string> names{"Yellow", "Red", "Blue", "Navy", "Black", "Red ", "yellow"};
    auto compare = [&](const char* step) {
        for (int16_t m : {1, 2})
            for (const auto& name : names) {
                dyeDatabase().nameIndexEnabled = true;
                const int32_t indexed = find(m, name);
                // Copied by value, because the scan that follows uses the same shared header
                // buffer.
                const DyeHeaderRecord indexedBuffer = dyeDatabase().DyeHeaderBuffer;
                dyeDatabase().nameIndexEnabled = false;
                const int32_t scanned = find(m, name);
                EXPECT_EQ(indexed, scanned) << step << " " << m << " " << name;
                EXPECT_EQ(indexedBuffer.name, dyeDatabase().DyeHeaderBuffer.name) << step << " " << name;
            }
        // Back on before the next file change, so that the index is in use while the routines
        // alter the files.
        dyeDatabase().nameIndexEnabled = true;
    };
    compare("start");
    int16_t target = 2;
    int16_t list[3] = {0, 1, 4};
    CopyDyesToMaterial(target, list, 2, 0);
    compare("after copy");
    DeleteDye(1, 2);
    compare("after delete");
    CompactDyeFiles(1);
    compare("after compaction");
    // The delete removed record 2, leaving 1, 4 and 7; compaction makes them 1, 2 and 3, so the
    // former duplicate Red is now the first match.
    EXPECT_EQ(find(1, "Red"), 3);

    // A file changed behind the routines' back is indexed afresh.
    auto bytes = readBytes(dyeHeaderPath(1));
    std::copy_n("Behind  ", 8, bytes.begin() + 98);
    testing::writeBytes(dyeHeaderPath(1), bytes);
    compare("after an outside write");
}

}  // namespace
}  // namespace tinctor::engine::test
