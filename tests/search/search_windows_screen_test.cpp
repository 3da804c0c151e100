// The code sets, the combination counter and the dye table with its maintenance toggles armed,
// on the demo material and the shipped captions: every caption of every language fits, no two
// controls overlap, and a picture per language (set TINCTOR_SCREENSHOT_DIR to keep them).
#include <QPixmap>
#include <cstdlib>

#include "colour/caption_table.h"
#include "engine/dyes/dye_swatch.h"
#include "engine/records/list_files.h"
#include "search/code_sets.h"
#include "search/combination_counter.h"
#include "tests/search/dye_table_fixture.h"
#include "tests/support/screen_checks.h"
#include "tools/lib/data_install.h"
#include "tools/lib/demo_material.h"
#include "ui/caption_loader.h"

namespace tinctor::search::test {
namespace {

class SearchWindowsScreen : public DemoMaterialScreenTest {
protected:
    // The window in each language: captions fit, nothing overlaps, a picture kept.
    template <class Window>
    void look(Window& window, const std::string& name, int width, int height) {
        EXPECT_EQ(testing::overlaps(window), std::vector<std::string>{});
        ASSERT_NO_FATAL_FAILURE(
            testing::expectEachLanguageFitsAndPictured(window, QSize(width / 15, height / 15), root.path(), name));
    }
};

TEST_F(SearchWindowsScreen, CodeSets) {
    // Two sets of demo dyes, the second with a dye of another material and an unknown name.
    int16_t R, G, B, text;
    std::string names[5];
    for (int d = 1; d <= 5; ++d) engine::DyeSwatchByNumber(d * 3 - 2, 1, names[d - 1], R, G, B, text);
    std::vector<uint8_t> bytes(1350 * 180, ' ');
    auto field = [](const std::string& name, const char* m) {
        std::string f = name.substr(0, 18);
        return f + std::string(18 - f.size(), ' ') + m;
    };
    std::string set1 = field(names[0], "01") + field(names[1], "01") + field(names[2], "01");
    std::string set2 = field(names[3], "01") + field(names[4], "02") + field("Not a dye", "01");
    std::copy(set1.begin(), set1.end(), bytes.begin());
    std::copy(set2.begin(), set2.end(), bytes.begin() + 180);
    testing::writeBytes(engine::dyeCodeSetPath(), bytes);
    COD999 window;
    window.Show();
    testing::click(&window.Label6[0]);  // the clear mode armed shows on the picture
    look(window, "code_sets", codeSetWidth(), codeSetHeight());
}

TEST_F(SearchWindowsScreen, CombinationCounter) {
    k1199 window;
    window.Show();
    testing::click(&window.Command1[2]);
    look(window, "combination_counter", counterWidth(), counterHeight());
}

TEST_F(SearchWindowsScreen, DyeTableWithMaintenanceToggles) {
    open();
    for (int r : {1, 4, 6}) pick(r);
    testing::click(&w->Label6[6]);   // save
    testing::click(&w->Label6[9]);   // insert armed
    testing::click(&w->Label4[1]);   // insertion position 2
    testing::click(&w->Label6[18]);  // range
    testing::click(&w->Label4[9]);   // rows 10 to 12 marked
    testing::click(&w->Label4[11]);
    testing::click(&w->Label6[13]);  // COPY armed, the range kept: the materials in yellow
    testing::click(&w->Label6[0]);
    testing::click(&w->Label6[17]);  // both delete toggles armed
    look(*w, "dye_table_maintenance", dyeTableWidth(), dyeTableHeight());
}

// A copy that left dyes out: the refusal colour on "COPY" and the names under the slots; with
// "清除" and "DEL" armed, another material's number refused.
TEST_F(SearchWindowsScreen, DyeTableCopyReport) {
    int16_t R, G, B, text;
    std::string name;
    engine::DyeSwatchByNumber(3, 1, name, R, G, B, text);
    putDye(2, 1, name, 12);  // the third demo dye's name stands in material 2 already
    open();
    testing::click(&w->Label6[18]);
    testing::click(&w->Label4[1]);
    testing::click(&w->Label4[4]);  // rows 2 to 5
    testing::click(&w->Label6[13]);
    testing::click(&w->Label5[1]);
    testing::click(&w->Command1[4]);
    EXPECT_NE(textOf(w->Label6[31]).find(name), std::string::npos);
    testing::click(&w->Label6[0]);
    testing::click(&w->Label6[17]);
    testing::click(&w->Label5[4]);  // material 5, not shown: refused
    look(*w, "dye_table_copy_report", dyeTableWidth(), dyeTableHeight());
}

}  // namespace
}  // namespace tinctor::search::test
