// The README's steps for the dye table's maintenance row, walked word for word through the real
// window on the installed demo material, once in the English captions and once in the Chinese
// ones the README quotes: controls are found by the caption the README names, and what it says
// happens is read off the screen and the dye files.
#include <QPushButton>

#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_hue_list.h"
#include "engine/state/working_state.h"
#include "search/dye_table.h"
#include "tests/app/readme_walk_fixture.h"

namespace tinctor::app::readme {
namespace {

struct Words {
    const char* language;
    int clicksOnState;  // clicks on the job list's state header from the start-up language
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
    const char* combos;
    const char* fewest;
    const char* most;
    const char* page;
    const char* end;
};

void PrintTo(const Words& words, std::ostream* out) { *out << words.language; }

// English first, then the start-up Traditional, then Simplified: the README names the English
// captions and, in brackets, the Traditional ones; its places hold in all three.
const Words English{"English", 1, "Dyes", "OK", "Range", "TO", "COPY", "Clear", "DEL", "Adjust", "save", "Insert",
                    "Material", "Combos", "Fewest", "Most", "Page", "END"};
const Words Chinese{"Chinese", 0, "代碼", "確認", "連續", "至", "複製", "清除", "刪除", "調整", "存檔", "插入",
                    "材質", "組合", "最少", "最多", "翻頁", "結束"};
const Words Simplified{"Simplified", 3, "代码", "确认", "连续", "至", "复制", "清除", "删除", "调整", "保存", "插入",
                       "材质", "组合", "最少", "最多", "翻页", "结束"};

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
        switchLanguage();
        table = clickOpens(captioned(main, words().dyes, Where::Top));
        return table;
    }
    // Step 1 of "A first match": each click on the job list's state header moves on by one
    // language.
    void switchLanguage() {
        if (languageSet) return;
        languageSet = true;
        static const char* const states[] = {"狀態", "State", "狀態"};
        for (int k = 0; k < words().clicksOnState; ++k) {
            const auto found = allCaptioned(main, QString::fromUtf8(states[k]));
            ASSERT_FALSE(found.empty()) << states[k];
            testing::click(*std::min_element(found.begin(), found.end(),
                                             [](QWidget* a, QWidget* b) { return placeOf(a).x() < placeOf(b).x(); }));
            QApplication::processEvents();
        }
        const int clicks = words().clicksOnState;
        const char* standard = clicks == 1 ? "Standard" : clicks == 3 ? "标准样" : "標準樣";
        EXPECT_TRUE(shows(main, standard)) << "the main window speaks " << words().language;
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
    // A label of the row of 24 stored pick sets, the row under "Fewest" and "Most".
    QWidget* setLabel(int k) const {
        QWidget* fewest = label(words().fewest);
        if (!fewest) return nullptr;
        QWidget* best = nullptr;
        for (QWidget* w : allCaptioned(table, QString::number(k))) {
            const QPoint p = placeOf(w);
            if (p.y() <= placeOf(fewest).y() + fewest->height() / 2) continue;
            if (!best || p.y() < placeOf(best).y() || (p.y() == placeOf(best).y() && p.x() < placeOf(best).x())) best = w;
        }
        EXPECT_TRUE(best) << "set label " << k;
        return best;
    }
    // The number right of a heading on its row ("Fewest", "Most", a "Page" or "Material").
    QWidget* numberRightOf(const char* heading, int k) const {
        return rightOf(table, label(heading), std::to_string(k).c_str());
    }
    std::string combos() const {
        QWidget* count = rightOf(table, label(words().combos));
        return count ? textOf(*count) : "(no count)";
    }
    // The names in the 24 slots, top to bottom (the slot column right of the list).
    std::vector<std::string> pickedNames() const {
        std::vector<std::string> out;
        auto* t = dynamic_cast<search::TO25B*>(table);
        if (!t) return out;
        for (int k = 0; k < search::Slots; ++k) out.push_back(textOf(t->Label2[k]));
        while (!out.empty() && out.back().empty()) out.pop_back();
        return out;
    }
    // The grid's "Dyes" column as the main window shows it, rows 1 to `rows`.
    std::vector<std::string> gridDyes(std::size_t rows) {
        std::vector<std::string> out;
        const auto boxes = dyeBoxes(words().dyes);
        for (std::size_t r = 0; r < rows && r < boxes.size(); ++r) out.push_back(textOf(*boxes[r]));
        return out;
    }
    static bool magenta(QWidget* w) { return w && ui::backColour(w) == ui::qb(ui::RefusalColour); }
    static void click(QWidget* w) {
        ASSERT_TRUE(w);
        testing::click(w);
    }

    QWidget* table = nullptr;
    bool languageSet = false;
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
    auto* t = dynamic_cast<search::TO25B*>(table);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->ShownMaterial, 4) << "and lists the target";
    EXPECT_EQ(engine::shared().CurrentMaterial, 1) << "which it only shows";
    EXPECT_TRUE(shows(table, "Orange 3R"));
    EXPECT_FALSE(shows(table, "Lemon Yellow 4G"));

    // "A dye whose name the target holds already ... is left out: the "COPY" button turns
    // magenta and the box under the slots names the dyes left out".
    click(captioned(table, "1", Where::Top));
    click(label(words().range));
    click(row("Golden Yellow GR"));
    click(row("Scarlet 2G"));
    click(label(words().copy));
    click(captioned(table, "4", Where::Top));
    click(button(table, words().copy));
    EXPECT_TRUE(magenta(button(table, words().copy)));
    bool named = false;
    for (QWidget* w : table->findChildren<QWidget*>())
        named |= w->isVisible() && ui::caption(w).contains(QStringLiteral("Golden Yellow GR, Orange 3R, Scarlet 2G"));
    EXPECT_TRUE(named) << "the dyes left out are named";
    EXPECT_EQ(dyesOf(4), (std::vector<std::string>{"Golden Yellow GR", "Orange 3R", "Scarlet 2G"}));
    EXPECT_EQ(dyesOf(1), Demo);

    // "Delete a material's dyes: arm "Clear" and "DEL", then click the number of the material
    // shown. Another material's number deletes nothing: it turns magenta".
    click(label(words().clear));
    click(label(words().del));
    click(captioned(table, "1", Where::Top));
    EXPECT_TRUE(magenta(captioned(table, "1", Where::Top)));
    EXPECT_EQ(dyesOf(1), Demo);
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

// The first paragraph: pages of 112 with swatches, the grid's dyes in the first slots, a pick
// into the next free slot, the count beside "Combos" following picks, "Fewest", "Most" and
// "Clear", a stored pick set loaded again, "OK" into the grid's dye cells, END leaving it.
TEST_P(ReadmeDyeTable, ThePicksFillTheSlotsCombosCountsThemAndOkHandsThemToTheGrid) {
    switchLanguage();
    const auto grid = dyeBoxes(words().dyes);
    ASSERT_GE(grid.size(), 4u);
    type(grid[0], "Golden Yellow GR");
    // "teal, above the row numbers": the header button over the grid's row "1".
    QWidget* header = captioned(main, words().dyes, Where::Top);
    ASSERT_TRUE(header);
    const QColor teal = ui::backColour(header);
    EXPECT_TRUE(teal.red() == 0 && teal.green() == teal.blue() && teal.green() > 0) << "teal";
    QWidget* below = nullptr;
    for (QWidget* w : main->findChildren<QWidget*>()) {
        const QPoint p = placeOf(w), h = placeOf(header);
        if (!w->isVisible() || p.y() <= h.y() || p.x() + w->width() <= h.x() || p.x() >= h.x() + header->width()) continue;
        if (!below || p.y() < placeOf(below).y()) below = w;
    }
    ASSERT_TRUE(below);
    EXPECT_EQ(textOf(*below), "1") << "the row numbers start right under it";
    ASSERT_TRUE(openTable());
    EXPECT_EQ(pickedNames(), std::vector<std::string>{"Golden Yellow GR"}) << "the grid's dye stands in slot 1";
    EXPECT_EQ(combos(), "0") << "one dye makes no combination";

    // Pages of 112 rows; a dye's swatch in its own colour (a yellow reflects red and absorbs
    // blue, a blue the other way round).
    EXPECT_TRUE(shows(table, "112"));
    EXPECT_FALSE(shows(table, "113"));
    click(numberRightOf(words().page, 2));
    EXPECT_TRUE(shows(table, "113"));
    EXPECT_TRUE(shows(table, "224"));
    EXPECT_FALSE(shows(table, "Lemon Yellow 4G"));
    click(numberRightOf(words().page, 1));
    const QColor yellow = ui::backColour(row("Golden Yellow GR")), blue = ui::backColour(row("Blue BR"));
    EXPECT_GT(yellow.red(), yellow.blue() + 60);
    EXPECT_GT(blue.blue(), blue.red() + 60);

    click(row("Red 3B"));
    EXPECT_EQ(combos(), "1") << "a pair";
    click(row("Blue BR"));
    EXPECT_EQ(pickedNames(), (std::vector<std::string>{"Golden Yellow GR", "Red 3B", "Blue BR"}));
    EXPECT_EQ(combos(), "4") << "three pairs and the triple";
    click(row("Red 3B"));  // picked already: nothing is added
    EXPECT_EQ(pickedNames().size(), 3u);
    // Fewest 1 and most 3 on a blank settings record; each change counts again.
    click(numberRightOf(words().most, 2));
    EXPECT_EQ(combos(), "3") << "the pairs";
    click(numberRightOf(words().most, 3));
    EXPECT_EQ(combos(), "4");
    click(numberRightOf(words().fewest, 3));
    EXPECT_EQ(combos(), "1") << "the triple";
    click(numberRightOf(words().fewest, 1));
    EXPECT_EQ(combos(), "4");

    // "Arm "save" and click one of the 24 set labels": kept; "Clear" empties the slots (0);
    // the set label loads the picks again.
    click(label(words().save));
    click(setLabel(3));
    click(button(table, words().clear));
    EXPECT_TRUE(pickedNames().empty());
    EXPECT_EQ(combos(), "0");
    click(setLabel(3));
    EXPECT_EQ(pickedNames(), (std::vector<std::string>{"Golden Yellow GR", "Red 3B", "Blue BR"}));
    EXPECT_EQ(combos(), "4");

    click(button(table, words().ok));
    EXPECT_FALSE(table->isVisible());
    settleMain();
    EXPECT_EQ(gridDyes(4), (std::vector<std::string>{"Golden Yellow GR", "Red 3B", "Blue BR", ""}));

    // END: whatever was picked, the grid stays as it was.
    ASSERT_TRUE(openTable());
    EXPECT_EQ(pickedNames(), (std::vector<std::string>{"Golden Yellow GR", "Red 3B", "Blue BR"}));
    click(button(table, words().clear));
    click(row("Navy R"));
    click(button(table, words().end));
    EXPECT_FALSE(table->isVisible());
    settleMain();
    EXPECT_EQ(gridDyes(4), (std::vector<std::string>{"Golden Yellow GR", "Red 3B", "Blue BR", ""}));
}

// "The selection table (... or the dye table's "Dyes") lists the dyes ordered by the wavelength
// of their strongest absorption, with swatch, chroma and hue angle": the demo dyes' absorption
// bands (data/demo_material/dyes.txt) add up to their highest K/S within 10 nm of these
// wavelengths (Turquoise G's 665 nm band and its 615 nm one peak together at 650 nm).
TEST_P(ReadmeDyeTable, TheSelectionTableListsTheDyesByTheirStrongestAbsorption) {
    ASSERT_TRUE(openTable());
    QWidget* selection = clickOpens(button(table, words().dyes));
    ASSERT_TRUE(selection);
    const std::pair<const char*, int> bands[] = {{"Lemon Yellow 4G", 405}, {"Golden Yellow GR", 445}, {"Scarlet 2G", 505},
                                                 {"Red 3B", 530},          {"Violet B", 585},         {"Blue BR", 610},
                                                 {"Turquoise G", 650}};
    int above = -1;
    for (const auto& [dye, band] : bands) {
        QWidget* name = captioned(selection, dye);
        ASSERT_TRUE(name) << dye;
        EXPECT_GT(placeOf(name).y(), above) << dye << " follows the dye of the shorter wavelength";
        above = placeOf(name).y();
        QWidget* wavelength = rightOf(selection, name);
        ASSERT_TRUE(wavelength);
        EXPECT_LE(std::abs(numberOf(*wavelength) - band), 10) << dye << "'s strongest absorption";
        QWidget* chroma = rightOf(selection, wavelength);
        ASSERT_TRUE(chroma);
        EXPECT_GT(numberOf(*chroma), 0) << dye << "'s chroma";
        QWidget* hue = rightOf(selection, chroma);
        ASSERT_TRUE(hue);
        EXPECT_FALSE(textOf(*hue).empty()) << dye << "'s hue angle";
    }
    EXPECT_EQ(allCaptioned(selection, QStringLiteral("C")).size(), 3u) << "a chroma column in each block";
    EXPECT_EQ(allCaptioned(selection, QStringLiteral("H")).size(), 3u) << "a hue-angle column in each block";
}

// "Its labels are switches, lit while armed; the boxes beside them are filled by clicks, never
// typed"; "A range lies on one page: another page or material clears it."
TEST_P(ReadmeDyeTable, TheSwitchesLightWhileArmedAndARangeLiesOnOnePage) {
    ASSERT_TRUE(openTable());
    EXPECT_TRUE(table->findChildren<QLineEdit*>().empty()) << "no box of the window is typed into";
    for (const char* word : {words().range, words().clear, words().del, words().save}) {
        QWidget* toggle = label(word);
        ASSERT_TRUE(toggle);
        const QColor off = ui::backColour(toggle);
        click(toggle);
        EXPECT_NE(ui::backColour(toggle), off) << word << " lit";
        click(toggle);
        EXPECT_EQ(ui::backColour(toggle), off) << word << " off again";
    }
    QWidget* to = label(words().to);
    ASSERT_TRUE(to);
    // "Range" stays lit until a range is used: the second range needs its rows only.
    auto markRange = [&](bool arm) {
        if (arm) click(label(words().range));
        click(row("Scarlet 2G"));
        click(row("Red 3B"));
        EXPECT_EQ(textOf(*beside(to, -1)), "5");
        EXPECT_EQ(textOf(*beside(to, 1)), "6");
    };
    markRange(true);
    click(numberRightOf(words().page, 2));
    EXPECT_EQ(textOf(*beside(to, -1)), "") << "another page clears the range";
    EXPECT_EQ(textOf(*beside(to, 1)), "");
    click(numberRightOf(words().page, 1));
    EXPECT_NE(ui::backColour(beside(row("Red 3B"), -1)), ui::qb(14)) << "no row is marked";
    markRange(false);
    click(captioned(table, "2", Where::Top));  // material 2
    EXPECT_EQ(textOf(*beside(to, -1)), "") << "another material clears the range";
    EXPECT_EQ(textOf(*beside(to, 1)), "");
}

// "Copy: mark a range, or pick dyes into the slots ... (with no range, the picks) ... With
// "Clear" and "DEL" also armed the dyes move instead: the material shown loses them and is
// compacted." "The slots name dyes of the material shown: another material reads the same
// numbers there, and a number with no dye there leaves its slot."
TEST_P(ReadmeDyeTable, CopyWithoutARangeCopiesThePicksAndWithClearAndDelMovesThem) {
    ASSERT_TRUE(openTable());
    click(row("Red 3B"));
    click(row("Blue BR"));
    click(label(words().copy));
    click(captioned(table, "2", Where::Top));
    click(button(table, words().copy));
    EXPECT_EQ(dyesOf(2), (std::vector<std::string>{"Red 3B", "Blue BR"}));
    EXPECT_EQ(dyesOf(1), Demo);
    EXPECT_FALSE(shows(table, "Lemon Yellow 4G")) << "material 2 is listed";
    EXPECT_TRUE(pickedNames().empty()) << "the picks copied leave their slots";

    // "the slots keep their dyes, with their material's number, while another material is
    // shown. ... a row of another material is refused until "Clear" empties the slots".
    click(row("Red 3B"));  // dye 1 of material 2
    click(captioned(table, "1", Where::Top));
    EXPECT_EQ(pickedNames(), std::vector<std::string>{"Red 3B"}) << "still material 2's Red 3B";
    auto* t = dynamic_cast<search::TO25B*>(table);
    ASSERT_TRUE(t);
    EXPECT_EQ(textOf(t->Label12[0]), "2");
    QWidget* black = row("Black B");
    click(black);
    EXPECT_TRUE(magenta(beside(black, -1))) << "its number turns magenta";
    EXPECT_EQ(pickedNames(), std::vector<std::string>{"Red 3B"});
    click(button(table, words().clear));
    EXPECT_FALSE(magenta(beside(black, -1))) << "the cause is gone";
    click(row("Lemon Yellow 4G"));
    EXPECT_EQ(pickedNames(), std::vector<std::string>{"Lemon Yellow 4G"});

    click(label(words().copy));
    click(captioned(table, "3", Where::Top));
    const QColor off = ui::backColour(label(words().clear));
    click(label(words().clear));
    click(label(words().del));
    click(button(table, words().copy));
    EXPECT_EQ(dyesOf(3), std::vector<std::string>{"Lemon Yellow 4G"});
    const std::vector<std::string> moved(Demo.begin() + 1, Demo.end());
    EXPECT_EQ(dyesOf(1), moved) << "the material shown lost it and closed the gap";
    EXPECT_TRUE(shows(table, "Yellow 3R")) << "the material shown is listed again";
    EXPECT_FALSE(shows(table, "Lemon Yellow 4G"));
    EXPECT_EQ(ui::backColour(label(words().clear)), off) << "the move used up the switches";
    EXPECT_EQ(ui::backColour(label(words().del)), off);
}

// ""Adjust" with nothing armed only compacts"; "picks of dyes that move up follow them"; "A
// refused click turns the control clicked (for a row or a slot, its number) magenta."
TEST_P(ReadmeDyeTable, AdjustAloneCompactsThePicksFollowAndRefusedClicksTurnMagenta) {
    ASSERT_TRUE(openTable());
    click(row("Black B"));
    click(label(words().save));
    click(setLabel(5));  // "A stored pick set ... finds them again after ... a compaction"
    click(label(words().clear));
    click(label(words().del));
    click(row("Orange 3R"));
    std::vector<std::string> expected = Demo;
    expected[3].clear();
    EXPECT_EQ(dyesOf(1), expected) << "deleted, not compacted";
    click(button(table, words().adjust));
    expected.erase(expected.begin() + 3);
    EXPECT_EQ(dyesOf(1), expected) << "compacted";
    EXPECT_EQ(pickedNames(), std::vector<std::string>{"Black B"}) << "the pick followed its dye";
    EXPECT_EQ(textOf(*beside(row("Black B"), -1)), "15");
    click(button(table, words().clear));
    click(setLabel(5));
    EXPECT_EQ(pickedNames(), std::vector<std::string>{"Black B"}) << "the stored set found its dye at 15";
    auto* t = dynamic_cast<search::TO25B*>(table);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->SlotRecords[1], 15);
    click(&t->Label1[1]);  // an empty slot's number, "Clear" not armed
    EXPECT_TRUE(magenta(&t->Label1[1]));
    click(label(words().clear));
    click(label(words().del));
    QWidget* empty = captioned(table, "20", Where::Left);  // list row 20: no dye
    click(empty);
    EXPECT_TRUE(magenta(empty));
    EXPECT_EQ(dyesOf(1), expected) << "nothing deleted";
}

// "END leaves the main window's recipe as it was", also after a look at another material: a
// predicted, dyed and corrected job, the table opened from the "Dyes" header, material 3 shown,
// END: every text and colour of the main window as before.
class DyeTableEnd : public ReadmeWalk {
protected:
    std::vector<std::string> mainScreen() const {
        std::vector<std::string> out;
        for (QWidget* w : main->findChildren<QWidget*>()) {
            if (!w->isVisible()) continue;
            auto* edit = qobject_cast<QLineEdit*>(w);
            const std::string text = edit ? edit->text().toStdString() : ui::caption(w).toStdString();
            out.push_back(w->objectName().toStdString() + " \"" + text + "\" " +
                          ui::backColour(w).name().toStdString() + " " + ui::foreColour(w).name().toStdString());
        }
        return out;
    }
};

TEST_F(DyeTableEnd, EndAfterALookAtAnotherMaterialLeavesTheJobAsItWas) {
    firstMatch(true);
    settleMain();
    const int16_t material = engine::shared().CurrentMaterial;
    const std::vector<std::string> before = mainScreen();
    QWidget* table = clickOpens(captioned(main, "Dyes", Where::Top));
    ASSERT_TRUE(table);
    testing::click(captioned(table, "3", Where::Top));
    testing::click(button(table, "END"));
    EXPECT_FALSE(table->isVisible());
    settleMain();
    EXPECT_EQ(engine::shared().CurrentMaterial, material) << "looking chose nothing";
    const std::vector<std::string> after = mainScreen();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], before[i]);
}

INSTANTIATE_TEST_SUITE_P(Captions, ReadmeDyeTable, ::testing::Values(English, Chinese, Simplified),
                         [](const ::testing::TestParamInfo<Words>& info) { return std::string(info.param.language); });

}  // namespace
}  // namespace tinctor::app::readme
