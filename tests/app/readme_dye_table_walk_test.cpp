// The README's steps for the dye table's maintenance row, walked word for word through the real
// window on the installed demo material, once in the English captions and once in the Chinese
// ones the README quotes: controls are found by the caption the README names, and what it says
// happens is read off the screen and the dye files.
#include <QPushButton>

#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_hue_list.h"
#include "engine/state/working_state.h"
#include "tests/app/readme_walk_fixture.h"

namespace tinctor::app::readme {
namespace {

struct Words {
    const char* language;
    bool english;
    const char* dyes;
    const char* ok;
    const char* range;
    const char* to;
    const char* copy;
    const char* clear;
    const char* del;
    const char* adjust;
    const char* save;
    const char* insert;
    const char* material;
};

void PrintTo(const Words& words, std::ostream* out) { *out << words.language; }

const Words English{"English", true, "Dyes", "OK", "Range", "TO", "COPY", "Clear", "DEL", "Adjust", "save", "Insert", "Material"};
const Words Chinese{"Chinese", false, "代碼", "確認", "連續", "至", "複製", "清除", "刪除", "調整", "存檔", "插入", "材質"};

// The names of a material's dyes 1..16 as its header file holds them.
std::vector<std::string> dyesOf(int16_t material) {
    std::vector<int16_t> dyes(16);
    for (int d = 1; d <= 16; ++d) dyes[static_cast<std::size_t>(d - 1)] = static_cast<int16_t>(d);
    std::vector<std::string> names;
    for (const engine::DyeRowData& row : engine::readDyeRows(material, dyes, false)) names.push_back(row.name);
    while (!names.empty() && names.back().empty()) names.pop_back();
    return names;
}

std::vector<uint8_t> dyeFiles(int16_t material) {
    std::vector<uint8_t> all = testing::readBytes(engine::dyeHeaderPath(material));
    const std::vector<uint8_t> levels = testing::readBytes(engine::dyeLevelPath(material));
    all.insert(all.end(), levels.begin(), levels.end());
    return all;
}

const std::vector<std::string> Demo = {"Lemon Yellow 4G", "Yellow 3R", "Golden Yellow GR", "Orange 3R",
                                       "Scarlet 2G",      "Red 3B",    "Rubine 5B",        "Violet 5R",
                                       "Violet B",        "Royal Blue R", "Blue BR",       "Turquoise G",
                                       "Green 4G",        "Brown GR",  "Navy R",           "Black B"};

class ReadmeDyeTable : public ReadmeWalk, public ::testing::WithParamInterface<Words> {
protected:
    const Words& words() const { return GetParam(); }
    // "The "Dyes" header button at the top left of the recipe grid".
    QWidget* openTable() {
        if (words().english) toEnglish();
        table = clickOpens(captioned(main, words().dyes, Where::Top));
        return table;
    }
    // The one shown control reading `caption` that is no push button: the second row's labels.
    QWidget* label(const char* caption) const {
        std::vector<QWidget*> labels;
        for (QWidget* w : allCaptioned(table, QString::fromUtf8(caption)))
            if (!w->inherits("QPushButton")) labels.push_back(w);
        EXPECT_EQ(labels.size(), 1u) << "labels reading \"" << caption << "\"";
        return labels.size() == 1 ? labels.front() : nullptr;
    }
    // The list's row naming `dye` (the list stands left of the slots).
    QWidget* row(const char* dye) const { return captioned(table, dye, Where::Left); }
    // The shown control nearest `of` on its row, to its left (side -1) or right (side 1).
    QWidget* beside(QWidget* of, int side) const {
        if (!of) return nullptr;
        QWidget* best = nullptr;
        const QPoint o = placeOf(of);
        for (QWidget* w : table->findChildren<QWidget*>()) {
            const QPoint p = placeOf(w);
            if (!w->isVisible() || std::abs(p.y() - o.y()) > of->height() / 2 || (p.x() - o.x()) * side <= 0) continue;
            if (!best || std::abs(p.x() - o.x()) < std::abs(placeOf(best).x() - o.x())) best = w;
        }
        EXPECT_TRUE(best) << "a control beside \"" << textOf(*of) << "\"";
        return best;
    }
    static bool magenta(QWidget* w) { return w && ui::backColour(w) == ui::qb(ui::RefusalColour); }
    static void click(QWidget* w) {
        ASSERT_TRUE(w);
        testing::click(w);
    }

    QWidget* table = nullptr;
};

// "Delete one dye" and "Delete a range", after the steps the README once gave ("DEL", a row,
// "Adjust"), which it now says are refused.
TEST_P(ReadmeDyeTable, TheDeleteStepsDeleteTheDyeAndTheRange) {
    ASSERT_TRUE(openTable());
    const std::vector<uint8_t> before = dyeFiles(1);
    // "with "DEL" armed but "Clear" or the range missing it is refused".
    click(label(words().del));
    click(row("Orange 3R"));
    click(button(table, words().adjust));
    EXPECT_TRUE(magenta(button(table, words().adjust)));
    EXPECT_TRUE(dyeFiles(1) == before) << "nothing deleted, nothing compacted";
    click(label(words().del));  // off again: the walk below starts from nothing armed

    // "arm the "Clear" label and "DEL", then click the dye's row: it is deleted at once."
    click(label(words().clear));
    click(label(words().del));
    click(row("Orange 3R"));
    std::vector<std::string> expected = Demo;
    expected[3].clear();
    EXPECT_EQ(dyesOf(1), expected);
    EXPECT_FALSE(shows(table, "Orange 3R")) << "neither in the list nor in a slot";

    // "mark the range, arm "Clear" and "DEL", then click "Adjust": the marked dyes are deleted
    // and the material is compacted."
    click(label(words().range));
    click(row("Red 3B"));
    click(row("Scarlet 2G"));  // "in either order"
    QWidget* to = label(words().to);
    ASSERT_TRUE(to);
    EXPECT_EQ(textOf(*beside(to, -1)), "5");
    EXPECT_EQ(textOf(*beside(to, 1)), "6");
    for (const char* dye : {"Scarlet 2G", "Red 3B"})
        EXPECT_EQ(ui::backColour(beside(row(dye), -1)), ui::qb(14)) << dye << "'s row marked yellow";
    click(label(words().clear));
    click(label(words().del));
    click(button(table, words().adjust));
    EXPECT_FALSE(magenta(button(table, words().adjust)));
    expected = {"Lemon Yellow 4G", "Yellow 3R", "Golden Yellow GR", "Rubine 5B", "Violet 5R", "Violet B",
                "Royal Blue R",    "Blue BR",   "Turquoise G",      "Green 4G",  "Brown GR",  "Navy R", "Black B"};
    EXPECT_EQ(dyesOf(1), expected);
    EXPECT_FALSE(shows(table, "Red 3B"));
}

// "Copy": a range marked first, then the "COPY" label and the target's number.
TEST_P(ReadmeDyeTable, TheCopyStepsCopyTheMarkedRange) {
    ASSERT_TRUE(openTable());
    click(label(words().range));
    click(row("Golden Yellow GR"));
    click(row("Scarlet 2G"));
    click(label(words().copy));
    click(captioned(table, "1", Where::Top));  // "the material shown is refused"
    EXPECT_TRUE(magenta(captioned(table, "1", Where::Top)));
    click(captioned(table, "4", Where::Top));  // the materials' numbers head the window
    const auto materials = allCaptioned(table, QString::fromUtf8(words().material));
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(textOf(*beside(materials[1], 1)), "4") << "right of the second \"Material\"";
    click(button(table, words().copy));
    EXPECT_EQ(dyesOf(4), (std::vector<std::string>{"Golden Yellow GR", "Orange 3R", "Scarlet 2G"}));
    EXPECT_EQ(dyesOf(1), Demo) << "a copy leaves the material shown as it was";
    EXPECT_EQ(engine::shared().CurrentMaterial, 4) << "and lists the target";
    EXPECT_TRUE(shows(table, "Orange 3R"));
    EXPECT_FALSE(shows(table, "Lemon Yellow 4G"));

    // "Delete a material's dyes: arm "Clear" and "DEL", then click the material's number."
    click(label(words().clear));
    click(label(words().del));
    click(captioned(table, "4", Where::Top));
    EXPECT_EQ(dyesOf(4), std::vector<std::string>{});
    EXPECT_FALSE(shows(table, "Orange 3R")) << "material 4 lists no dye";
    EXPECT_EQ(dyesOf(1), Demo);
}

// "Reorder": picks, "save", the "Insert" label, the row, the "Insert" button.
TEST_P(ReadmeDyeTable, TheReorderStepsPutThePicksBeforeTheRowAndCloseTheWindow) {
    ASSERT_TRUE(openTable());
    click(row("Navy R"));
    click(row("Black B"));
    click(label(words().insert));  // "refused without "save""
    EXPECT_TRUE(magenta(label(words().insert)));
    click(label(words().save));
    click(label(words().insert));
    click(row("Yellow 3R"));
    click(button(table, words().insert));
    EXPECT_FALSE(table->isVisible()) << "the window closes";
    EXPECT_EQ(dyesOf(1), (std::vector<std::string>{"Lemon Yellow 4G", "Navy R", "Black B", "Yellow 3R",
                                                   "Golden Yellow GR", "Orange 3R", "Scarlet 2G", "Red 3B",
                                                   "Rubine 5B", "Violet 5R", "Violet B", "Royal Blue R", "Blue BR",
                                                   "Turquoise G", "Green 4G", "Brown GR"}));
}

// "A pick whose dye is deleted leaves its slot": the main window, taking the picks back, gets
// no row without a dye.
TEST_P(ReadmeDyeTable, APickOfADeletedDyeReachesTheMainWindowNoMore) {
    ASSERT_TRUE(openTable());
    click(row("Golden Yellow GR"));
    click(row("Red 3B"));
    click(label(words().clear));
    click(label(words().del));
    click(row("Golden Yellow GR"));
    click(button(table, words().ok));
    EXPECT_FALSE(table->isVisible());
    main->pickUpResults();  // as at the main window's next activation
    // The grid's rows 1 and 2: dye cell and material.
    EXPECT_EQ(main->Text1[7].text().toStdString(), "");
    EXPECT_EQ(textOf(main->Label19[0]), textOf(main->Label19[2])) << "row 1 shows no material, as row 3";
    EXPECT_EQ(main->Text1[8].text().toStdString(), "Red 3B");
    EXPECT_EQ(textOf(main->Label19[1]), "1");
}

INSTANTIATE_TEST_SUITE_P(Captions, ReadmeDyeTable, ::testing::Values(English, Chinese),
                         [](const ::testing::TestParamInfo<Words>& info) { return std::string(info.param.language); });

}  // namespace
}  // namespace tinctor::app::readme
