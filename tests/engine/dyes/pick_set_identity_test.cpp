// A stored pick names one dye of one material: it is found again by the key of its name after
// the dye moved, and names nothing once the dye is gone or two dyes answer to its key; a pick
// stored before keys were kept names its record as it did. A copy reports the dyes it left out.
#include "engine/dyes/dye_maintenance.h"
#include "engine/dyes/pick_sets.h"
#include "tests/engine/dyes/dye_fixture.h"

namespace tinctor::engine::test {
namespace {

class PickIdentityTest : public DyeDatabaseTest {};

TEST_F(PickIdentityTest, AStoredPickFollowsItsDyeOrNamesNothing) {
    for (int d = 1; d <= 6; ++d) putDye(2, d, "Dye " + std::to_string(d));
    putDye(2, 8, "Twin");
    putDye(2, 9, "Twin");
    struct Case {
        const char* what;
        PickSlot slot;
        int16_t record;
        const char* name;
    };
    const Case cases[] = {
        {"its dye where it was", {4, 2, dyeNameKey("Dye 4")}, 4, "Dye 4"},
        {"its dye moved to 2", {5, 2, dyeNameKey("Dye 2")}, 2, "Dye 2"},
        {"its dye gone", {5, 2, dyeNameKey("Dye 7")}, 0, ""},
        {"two dyes answer to the key", {3, 2, dyeNameKey("Twin")}, 0, ""},
        {"stored without a key", {6, 2, 0}, 6, "Dye 6"},
        {"stored without a key, no dye there", {7, 2, 0}, 0, ""},
        {"another material", {4, 3, dyeNameKey("Dye 4")}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string name = "stale";
        EXPECT_EQ(resolvePick(c.slot, name), c.record);
        EXPECT_EQ(name, c.name);
    }
}

TEST_F(PickIdentityTest, TheKeyRoundTripsThroughTheSetRecordsBesideTheOldFields) {
    platform::makeFolders("D:\\ZQ18VRL\\zqKS");
    PickSet picks{};
    picks[1] = {12, 4, dyeNameKey("Red 3B")};
    picks[2] = {3, 4, 0};
    ASSERT_TRUE(writePickSet(2, picks));
    const PickSet back = readPickSet(2);
    EXPECT_EQ(back[1].record, 12);
    EXPECT_EQ(back[1].material, 4);
    EXPECT_EQ(back[1].nameKey, dyeNameKey("Red 3B"));
    EXPECT_EQ(back[2].nameKey, 0u);
    EXPECT_NE(dyeNameKey("Red 3B"), dyeNameKey("Red 3G"));
    EXPECT_NE(dyeNameKey(""), 0u);
}

TEST_F(PickIdentityTest, ACopyReportsTheDyesItLeftOutAndWhy) {
    putDye(1, 1, "Kept");
    putDye(1, 2, "There already");
    putDye(1, 3, "No room");
    putDye(2, 1, "There already");
    for (int d = 2; d <= DyesPerMaterial - 1; ++d) putDye(2, d, "Filler " + std::to_string(d));
    std::vector<int16_t> list = {0, 1, 2, 3};
    int16_t target = 2;
    std::vector<LeftOutDye> left;
    ASSERT_TRUE(CopyDyesToMaterial(target, list, 3, 0, &left));
    EXPECT_EQ(header(2, DyesPerMaterial).name, "Kept") << "the one free entry";
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].dye, 2);
    EXPECT_EQ(left[0].name, "There already");
    EXPECT_TRUE(left[0].nameInTarget);
    EXPECT_EQ(left[1].dye, 3);
    EXPECT_EQ(left[1].name, "No room");
    EXPECT_FALSE(left[1].nameInTarget);
}

}  // namespace
}  // namespace tinctor::engine::test
