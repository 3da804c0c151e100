// The hue list and the table's rows read their runs of records into buffers kept from call to
// call: what one material left there never shows in the next, whose files are shorter.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_hue_list.h"
#include "engine/dyes/dye_records.h"
#include "engine/state/working_state.h"
#include "tests/engine/dyes/dye_fixture.h"

namespace tinctor::engine {
namespace {

// A dye of two levels whose hue level (level 1) has its lowest reflectance at point `dip`
// (wavelength 400 + 10 * (dip - 1) nm).
struct Dye {
    std::string name;
    int dip;
};

// The header file of `dyes` (record d = dyes[d - 1]) and a level file holding the blocks of
// the first `levelBlocks` dyes only (the rest of the file is not there).
void writeMaterial(int16_t material, const std::vector<Dye>& dyes, int levelBlocks) {
    std::vector<uint8_t> headers, levels(static_cast<std::size_t>((levelBlocks + 1) * LevelsPerDye) * DyeLevelRecord::Size, 0);
    std::vector<uint8_t> image(DyeHeaderRecord::Size), levelImage(DyeLevelRecord::Size);
    for (std::size_t i = 0; i < dyes.size(); ++i) {
        DyeHeaderRecord h;
        h.name = dyes[i].name;
        h.validLevels = 2;
        encodeHeader(h, image);
        headers.insert(headers.end(), image.begin(), image.end());
        if (static_cast<int>(i) >= levelBlocks) continue;
        DyeLevelRecord l;
        for (int k = 1; k <= 31; ++k) l.reflectance[k] = k == dyes[i].dip ? 5.0f : 60.0f;
        l.concentration = 1.0f;
        encodeLevel(l, levelImage);
        const std::size_t at = ((i + 1) * LevelsPerDye) * DyeLevelRecord::Size;  // record d * 24 + 1
        std::copy(levelImage.begin(), levelImage.end(), levels.begin() + static_cast<long>(at));
    }
    testing::writeBytes(dyeHeaderPath(material), headers);
    testing::writeBytes(dyeLevelPath(material), levels);
}

// A fresh data root with the dye folders.
using DyeHueListTest = test::DyeDatabaseTest;

TEST_F(DyeHueListTest, ShorterMaterialAfterAFullOneListsOnlyItsOwnDyes) {
    // Material 1: three dyes at 520, 450 and 610 nm, every level on file.
    writeMaterial(1, {{"Red", 13}, {"Blue", 6}, {"Yellow", 22}}, 3);
    // Material 2: the same names, but only the first dye's levels are on file; the others
    // read blank (no concentration) and have no hue.
    writeMaterial(2, {{"Red", 4}, {"Blue", 6}, {"Yellow", 22}}, 1);

    DyeHueList list;
    buildDyeHueList(1, 3, list);
    ASSERT_EQ(list.listedDyes[0], 3);
    EXPECT_EQ(list.listedDyes[1], 2);
    EXPECT_EQ(list.listedHues[1], 450);
    EXPECT_EQ(list.listedDyes[2], 1);
    EXPECT_EQ(list.listedHues[2], 520);
    EXPECT_EQ(list.listedDyes[3], 3);
    EXPECT_EQ(list.listedHues[3], 610);

    buildDyeHueList(2, 3, list);
    ASSERT_EQ(list.listedDyes[0], 1);
    EXPECT_EQ(list.listedDyes[1], 1);
    EXPECT_EQ(list.listedHues[1], 430);
    EXPECT_EQ(list.recordHues[2], 0);
    EXPECT_EQ(list.recordHues[3], 0);

    // The rows of material 2 after both: dye 1's own curve, blank levels for the others,
    // exactly as the level routine reads each record on its own.
    const std::vector<int16_t> page{1, 2, 3};
    const std::vector<DyeRowData> rows = readDyeRows(2, page, true);
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        int32_t record = (page[i] * LevelsPerDye) + 1;
        colour::Curve curve;
        float concentration = -1;
        int16_t material = 2;
        ASSERT_TRUE(DyeLevelFile(ReadRecord, record, curve, concentration, material));
        EXPECT_EQ(rows[i].dye, page[i]);
        EXPECT_EQ(rows[i].concentration, concentration) << "dye " << page[i];
        for (int k = 1; k <= 31; ++k) EXPECT_EQ(rows[i].curve[k], curve[k]) << "dye " << page[i] << " point " << k;
    }
    EXPECT_EQ(rows[0].name, "Red");
    EXPECT_EQ(rows[0].curve[4], 5.0f);
    EXPECT_EQ(rows[1].concentration, 0.0f);
}

}  // namespace
}  // namespace tinctor::engine
