// The code-set fields as the window stores and lists them, the direct reading of a page of
// the code-set file, the page's swatches against the swatch routine, and the counter's
// reading of the combination list.
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/recipes/combination_enumerator.h"
#include "engine/search/combination_list_page.h"
#include "engine/dyes/dye_code_sets.h"
#include "engine/dyes/dye_swatch.h"
#include "engine/records/list_files.h"
#include "tests/engine/dyes/dye_fixture.h"
#include "tests/support/weighting_table.h"
#include "colour/colorimetry.h"

namespace tinctor::engine::test {
namespace {

std::string bytesOf(const platform::FixedText<20>& field) {
    const platform::ConstBytes out = field.bytes();
    return std::string(out.begin(), out.end());
}

TEST(CodeSetFields, StoringCutsAtWholeCharactersAndAddsTheMaterial) {
    struct Case {
        const char* name;
        int16_t material;
        std::string bytes;
    };
    const Case cases[] = {
        {"Red 3B", 3, "Red 3B            03"},
        {"", 12, std::string(18, ' ') + "12"},
        {"ABCDEFGHIJKLMNOPQRSTUV", 5, "ABCDEFGHIJKLMNOPQR05"},
        // 紅色染料一號 is ac f5 a6 e2 ac 56 ae c6 a4 40 b8 b9 in code page 950: "abcde" and six
        // characters make 17 bytes; the seventh would pass 18 and is left out whole.
        {"abcde紅色染料一號紅", 1, "abcde\xac\xf5\xa6\xe2\xac\x56\xae\xc6\xa4\x40\xb8\xb9 01"},
        {"  Blue\nX  ", 26, "Blue X            26"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bytesOf(codeSetField(c.name, c.material)), c.bytes);
    }
}

TEST(CodeSetFields, ReadingTakesMaterialsBelowOneAsOne) {
    struct Case {
        std::string bytes;
        std::string name;
        int16_t material;
    };
    const Case cases[] = {
        {"Red 3B            03", "Red 3B", 3},
        {"Red 3B            00", "Red 3B", 1},
        {"Red 3B              ", "Red 3B", 1},
        {"Red 3B            -5", "Red 3B", 1},
        {"                  07", "", 7},
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQR", 1},
    };
    for (const Case& c : cases) {
        platform::FixedText<20> field;
        std::copy(c.bytes.begin(), c.bytes.end(), field.bytes().begin());
        const CodeSetSlot slot = readCodeSetField(field);
        EXPECT_EQ(slot.name, c.name) << c.bytes;
        EXPECT_EQ(slot.material, c.material) << c.bytes;
    }
}

TEST_F(DyeDatabaseTest, APageIsReadStraightFromTheFileWhichAReadNeverCreates) {
    const auto path = dyeCodeSetPath();
    const std::vector<int32_t> records = {1, 2, 1350, 1351, 0};
    const auto missing = readCodeSetRecords(path, records);
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_EQ(missing.size(), 5u);
    for (const auto& set : missing)
        for (const auto& slot : set) EXPECT_EQ(slot, (CodeSetSlot{"", 1}));

    std::vector<uint8_t> bytes(2 * 180, ' ');
    const std::string field = "Blue R            04";
    std::copy(field.begin(), field.end(), bytes.begin() + 180 + 2 * 20);  // record 2, slot 3
    bytes.resize(bytes.size() + 70, 'x');                                 // a torn tail
    testing::writeBytes(path, bytes);
    const auto sets = readCodeSetRecords(path, std::vector<int32_t>{2, 3, 1});
    EXPECT_EQ(sets[0][2], (CodeSetSlot{"Blue R", 4}));
    EXPECT_EQ(sets[0][0], (CodeSetSlot{"", 1}));
    EXPECT_EQ(sets[1][0], (CodeSetSlot{"", 1})) << "a torn record reads blank";
    // A page's consecutive records in one run read give the same.
    const auto run = readCodeSetRecords(path, std::vector<int32_t>{1, 2, 3, 4});
    EXPECT_EQ(run[1], sets[0]);
    EXPECT_EQ(run[2], sets[1]);
    EXPECT_EQ(run[0], sets[2]);
    EXPECT_EQ(run[3][8], (CodeSetSlot{"", 1}));
    EXPECT_TRUE(testing::readBytes(path) == bytes);
}

TEST_F(DyeDatabaseTest, PageSwatchesKeptFromPageToPageFollowEveryChangeOfTheFiles) {
    // Swatches are colours under D65 and the 10-degree observer.
    ASSERT_TRUE(tinctor::testing::installWeightingTable());
    colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
    colour::colorimetry().CurrentObserver = colour::Observer10;
    colour::loadWeightingTables();
    putDye(2, 1, "Dye 1");
    putLevel(2, 1, 1, flatCurve(40), 1);
    putDye(2, 2, "Dye 2");
    putLevel(2, 2, 1, flatCurve(75), 1);
    // Past the file-time margin the first page's reading is kept for the next pages.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    auto uncached = [](int16_t material, const std::string& name) {
        DyeSwatchColour c;
        DyeSwatchByDyeName(material, name, c.R, c.G, c.B, c.text);
        return c;
    };
    const DyeSwatchColour before = uncached(2, "Dye 1");
    EXPECT_EQ(CodeSetSwatches().swatch(2, "Dye 1"), before);
    EXPECT_EQ(CodeSetSwatches().swatch(2, "Dye 1"), before);
    // Another program copies dye 2's level over dye 1's, the file keeping its size.
    const auto path = dyeLevelPath(2);
    auto bytes = testing::readBytes(path);
    std::copy_n(bytes.begin() + (2 * 24) * 66, 66, bytes.begin() + (1 * 24) * 66);
    {
        std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const DyeSwatchColour outside = uncached(2, "Dye 1");
    ASSERT_NE(outside, before);
    EXPECT_EQ(CodeSetSwatches().swatch(2, "Dye 1"), outside);
    // A write through the access routines, at once.
    putLevel(2, 1, 1, flatCurve(10), 1);
    const DyeSwatchColour written = uncached(2, "Dye 1");
    ASSERT_NE(written, outside);
    EXPECT_EQ(CodeSetSwatches().swatch(2, "Dye 1"), written);
    codeSetSwatchKeeping() = false;
    EXPECT_EQ(CodeSetSwatches().swatch(2, "Dye 1"), written);
    codeSetSwatchKeeping() = true;
}

TEST_F(DyeDatabaseTest, PageSwatchesAreThoseOfTheSwatchRoutine) {
    for (int32_t d = 1; d <= 6; ++d) {
        putDye(2, d, "Dye " + std::to_string(d));
        for (int k = 1; k <= d; ++k) putLevel(2, d, k, flatCurve(static_cast<float>(90 - 10 * k - d)), 0.5f * k);
        auto h = header(2, d);
        h.validLevels = static_cast<int16_t>(d);
        dyeDatabase().DyeHeaderBuffer = h;
        int32_t record = d;
        int16_t m = 2;
        ASSERT_TRUE(DyeHeaderFile(WriteRecord, record, "", m));
    }
    putDye(3, 1, "Dye 3");
    putLevel(3, 1, 1, flatCurve(20), 1);
    const std::pair<int16_t, std::string> asked[] = {{2, "Dye 1"}, {2, "Dye 6"}, {2, "Dye 4"}, {2, "Nothing"},
                                                      {3, "Dye 3"}, {2, "Dye 3"}, {4, "Dye 1"}, {2, ""}};
    // A second page asks in the other order, so material 3 (a short level file) gets the buffers
    // material 2 filled on the first page: nothing of them may show through.
    for (bool reversed : {false, true}) {
        CodeSetSwatches page;
        for (std::size_t i = 0; i < std::size(asked); ++i) {
            const auto& [material, name] = asked[reversed ? std::size(asked) - 1 - i : i];
            DyeSwatchColour uncached;
            DyeSwatchByDyeName(material, name, uncached.R, uncached.G, uncached.B, uncached.text);
            EXPECT_EQ(page.swatch(material, name), uncached) << material << " " << name << " reversed " << reversed;
        }
        DyeSwatchColour none;
        none.text = 7;
        EXPECT_EQ(page.swatch(2, "Nothing"), none);
    }
}

TEST_F(DyeDatabaseTest, TheCounterReadsThePageOfTheListAndNeverCreatesIt) {
    const auto missing = readCombinationListPage(1, 3);
    EXPECT_EQ(missing.records, 0);
    EXPECT_FALSE(std::filesystem::exists(combinationListPath()));
    for (const auto& t : missing.texts) EXPECT_FALSE(t.has_value());

    int16_t n = 4, fewest = 2, most = 3, count = 0;
    ASSERT_TRUE(EnumerateCombinations(n, fewest, most, count));
    ASSERT_EQ(count, 10);
    const auto page = readCombinationListPage(9, 4);
    EXPECT_EQ(page.records, 10);
    EXPECT_EQ(page.texts[0], std::optional<std::string>("010304"));
    EXPECT_EQ(page.texts[1], std::optional<std::string>("020304"));
    EXPECT_FALSE(page.texts[2].has_value());
    EXPECT_FALSE(page.texts[3].has_value());
}

}  // namespace
}  // namespace tinctor::engine::test
