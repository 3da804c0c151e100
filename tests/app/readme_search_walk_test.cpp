// The README's section "The dye tables" from "Dye sets" on, walked as written on a fresh data
// root through the real windows opened from the real main window: "Dye sets" and the
// combination counter, "Auto" (the ranked dye sets, "Ok 1", "Ok 8", the dyes picked in the
// dye table and "AUTO", "VRL 3"), the matching run ("CCN (3)", "VRL", "ok 1", "ok 8") and the
// metamerism-index list ("Mi Vrl", lines saved as jobs, the recipe sheet).
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include "engine/dyes/dye_database.h"
#include "engine/records/list_files.h"
#include "engine/records/text_record_file.h"
#include "engine/search/matching_run.h"
#include "engine/search/matching_run_pages.h"
#include "search/auto_search.h"
#include "search/matching_run.h"
#include "search/mi_list.h"
#include "ui/draw_record.h"
#include "ui/picture_box.h"

#include "tests/app/readme_walk_fixture.h"

namespace tinctor::app::readme {
namespace {

// The dyes the sample standard was mixed from.
const std::set<std::string> MixedFrom = {"Golden Yellow GR", "Red 3B", "Blue BR"};

// The pixels of a picture in `colour`, and those in any colour but its back.
int pixelsIn(const ui::PictureBox& picture, const QColor& colour) {
    const QImage& image = picture.image();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour.rgb();
    return count;
}
int drawnPixels(const ui::PictureBox& picture) {
    const QImage& image = picture.image();
    const QRgb back = picture.BackColor().rgb();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += image.pixel(x, y) != back;
    return ink;
}

// The texts a picture printed while `draw` ran, and a test failure for each that is not whole
// inside the picture or runs into the next text on its line.
// `curves` receives the colours of the lines drawn.
std::vector<ui::DrawOp> printedBy(ui::PictureBox& picture, const std::function<void()>& draw,
                                  std::set<QRgb>* curves = nullptr) {
    ui::DrawRecord drawn;
    picture.record = &drawn;
    draw();
    picture.record = nullptr;
    std::vector<ui::DrawOp> texts;
    for (const ui::DrawOp& op : drawn) {
        if (op.kind == ui::DrawKind::Text) texts.push_back(op);
        if (op.kind == ui::DrawKind::Line && curves) curves->insert(op.colour.rgb());
    }
    const double size = picture.FontSize;
    for (const ui::DrawOp& op : texts) {
        picture.FontSize = op.fontSize;
        const double right = op.x1 + picture.TextWidth(op.text);
        EXPECT_LE(right, picture.ScaleWidth()) << op.text.toStdString() << " inside the picture";
        for (const ui::DrawOp& next : texts) {
            if (next.y1 != op.y1 || next.x1 <= op.x1) continue;
            EXPECT_LE(right, next.x1) << op.text.toStdString() << " runs into " << next.text.toStdString();
        }
    }
    picture.FontSize = size;
    return texts;
}
std::set<std::string> printedNames(const std::vector<ui::DrawOp>& texts, const std::set<std::string>& among) {
    std::set<std::string> out;
    for (const ui::DrawOp& op : texts)
        if (among.count(op.text.toStdString())) out.insert(op.text.toStdString());
    return out;
}

class ReadmeSearch : public RefusalFreeWalk {
protected:
    // Clicks a button once its window's timer has lit it.
    static void clickWhenLit(QWidget* button) {
        ASSERT_TRUE(button);
        ASSERT_TRUE(waitFor([button] { return button->isEnabled(); }, 10)) << textOf(*button) << " lights up";
        testing::click(button);
    }
    // The window that a closed one's hand-over makes the main window open at its activation.
    QWidget* mainOpensAWindow() {
        const auto before = shownWindows();
        main->activateWindow();
        QWidget* opened = nullptr;
        waitFor(
            [&] {
                for (QWidget* top : shownWindows())
                    if (!before.count(top)) opened = top;
                return opened != nullptr;
            },
            20);
        return opened;
    }
    std::set<std::string> gridDyes() {
        std::set<std::string> out;
        const auto boxes = dyeBoxes();
        for (std::size_t r = 0; r < 3 && r < boxes.size(); ++r) out.insert(textOf(*boxes[r]));
        return out;
    }
    // Of several controls reading alike, the widest (a block's header over its slot lines).
    static QWidget* widest(QWidget* window, const char* caption) {
        const auto found = allCaptioned(window, QString::fromUtf8(caption));
        EXPECT_FALSE(found.empty()) << caption;
        if (found.empty()) return nullptr;
        return *std::max_element(found.begin(), found.end(), [](QWidget* a, QWidget* b) { return a->width() < b->width(); });
    }

    // "Dye sets": the three dyes of the standard typed into the boxes 1 to 3, each left with
    // Enter, and "save". The window stays open.
    QWidget* storeTheStandardsDyes() {
        QWidget* dyeData = captioned(main, "Dye data");
        QWidget* opener = captioned(main, "Dye sets");
        EXPECT_TRUE(dyeData && opener);
        if (!dyeData || !opener) return nullptr;
        EXPECT_EQ(placeOf(opener).x(), placeOf(dyeData).x()) << "under \"Dye data\"";
        EXPECT_GT(placeOf(opener).y(), placeOf(dyeData).y());
        EXPECT_GT(placeOf(opener).x() - placeOf(main).x(), main->width() / 3) << "right of the middle";
        QWidget* sets = clickOpens(opener);
        if (!sets) return nullptr;
        const auto boxes = boxesBelow(sets, captioned(sets, "Dyes"));
        EXPECT_EQ(boxes.size(), 9u) << "the nine boxes under \"Dyes\"";
        if (boxes.size() < 3) return nullptr;
        for (int k = 0; k < 3; ++k) type(boxes[static_cast<std::size_t>(k)], FirstMatchDyes[k]);
        testing::click(captioned(sets, "save"));
        return sets;
    }
    search::TO25* openAuto() {
        QWidget* opener = captioned(main, "Auto", Where::Left);
        EXPECT_TRUE(opener);
        if (!opener) return nullptr;
        EXPECT_LT(placeOf(opener).x() - placeOf(main).x(), main->width() / 8) << "in the left column";
        return dynamic_cast<search::TO25*>(clickOpens(opener));
    }
};

// The main window's buttons the section names, in brackets in Traditional (the start-up
// language), are the ones that read so in English.
TEST_F(ReadmeSearch, TheButtonsTheSectionQuotesInTraditionalReadAsItsEnglishCaptions) {
    const std::pair<const char*, const char*> quoted[] = {{"組合輸入", "Dye sets"}, {"自動", "Auto"}};
    std::vector<QWidget*> traditional;
    for (const auto& [chinese, english] : quoted) traditional.push_back(captioned(main, chinese));
    toEnglish();
    for (std::size_t k = 0; k < std::size(quoted); ++k) {
        ASSERT_TRUE(traditional[k]) << quoted[k].first;
        EXPECT_EQ(textOf(*traditional[k]), quoted[k].second);
    }
}

// "Dye sets" (under "Dye data"): 25 sets a page, 50 pages; the set of the lit block "1" stores
// the three typed codes with their material and the next block is lit; a block's number
// chooses its set, and with "Clear" armed empties it (on the screen and in the file).
TEST_F(ReadmeSearch, DyeSetsStoresASetChoosesItByItsNumberAndEmptiesItWithClearArmed) {
    toEnglish();
    QWidget* sets = storeTheStandardsDyes();
    ASSERT_TRUE(sets);
    for (const char* code : {"Golden Yellow GR", "Red 3B", "Blue BR"}) {
        QWidget* cell = captioned(sets, code);
        ASSERT_TRUE(cell) << "set 1 lists " << code;
        EXPECT_EQ(textOf(*rightOf(sets, cell)), "1") << code << " of material 1";
    }
    EXPECT_EQ(ui::backColour(widest(sets, "2")), ui::qb(11)) << "the next set is lit for the next save";
    EXPECT_NE(ui::backColour(widest(sets, "1")), ui::qb(11));
    const auto boxes = boxesBelow(sets, captioned(sets, "Dyes"));
    ASSERT_EQ(boxes.size(), 9u);
    EXPECT_EQ(textOf(*boxes[0]), "") << "set 2 is empty";

    testing::click(widest(sets, "1"));
    EXPECT_EQ(textOf(*boxes[0]), "Golden Yellow GR") << "the set's codes come back into the boxes";
    EXPECT_EQ(textOf(*boxes[2]), "Blue BR");

    // 25 sets a page, 50 pages.
    const int block = widest(sets, "1")->width();
    EXPECT_EQ(widest(sets, "25")->width(), block) << "block 25";
    EXPECT_LT(widest(sets, "26")->width(), block) << "no block 26 on the page (26 is a material)";
    testing::click(captioned(sets, "50"));
    EXPECT_TRUE(shows(sets, "1226"));
    EXPECT_TRUE(shows(sets, "1250"));
    EXPECT_FALSE(shows(sets, "1251"));
    testing::click(captioned(sets, "end"));
    EXPECT_FALSE(sets->isVisible());

    sets = clickOpens(captioned(main, "Dye sets"));
    ASSERT_TRUE(sets);
    EXPECT_TRUE(shows(sets, "Red 3B")) << "kept";
    EXPECT_EQ(ui::backColour(widest(sets, "1")), ui::qb(11)) << "set 1 lit when the window opens";
    testing::click(captioned(sets, "Clear"));
    testing::click(widest(sets, "1"));
    for (const char* code : {"Golden Yellow GR", "Red 3B", "Blue BR"}) EXPECT_FALSE(shows(sets, code)) << code;
    const auto bytes = testing::readBytes(engine::dyeCodeSetPath());
    ASSERT_GE(bytes.size(), 180u);
    for (int field = 0; field < 9; ++field)
        for (int c = 0; c < 18; ++c)
            EXPECT_EQ(bytes[static_cast<std::size_t>(20 * field + c)], ' ') << "set 1, field " << field + 1;
}

// "The "~" button right of "Setup" in the bottom row ... opens the combination counter ...
// listed by "Calculate" (... nine slots, fewest 1, most 6 give 456)": C(9,2) + C(9,3) + C(9,4)
// + C(9,5) + C(9,6) = 36 + 84 + 126 + 126 + 84, no single dye.
TEST_F(ReadmeSearch, TheTildeRightOfSetupCountsTheCombinationsOfNineSlots) {
    toEnglish();
    QWidget* tilde = rightOf(main, captioned(main, "Setup"), "~");
    ASSERT_TRUE(tilde);
    QWidget* counter = clickOpens(tilde);
    ASSERT_TRUE(counter);
    for (const char* caption : {"Fewest", "Most", "Dye slots"}) EXPECT_TRUE(shows(counter, caption)) << caption;
    EXPECT_EQ(ui::backColour(rightOf(counter, captioned(counter, "Fewest"), "1")), ui::qb(11));
    EXPECT_EQ(ui::backColour(rightOf(counter, captioned(counter, "Most"), "6")), ui::qb(11));
    testing::click(captioned(counter, "Calculate"));
    EXPECT_EQ(textOf(*rightOf(counter, captioned(counter, "Combos"))), "456");
    EXPECT_TRUE(shows(counter, "0102")) << "the first pair";
    EXPECT_TRUE(shows(counter, "010203")) << "the first triple";
    EXPECT_FALSE(shows(counter, "01")) << "no single dye";
}

// "Auto": the stored set ranked against the standard is the top left picture, its mixture
// (white) over the standard (red), with its rank and difference and its dyes with amounts; a
// click picks it (the yellow count right of "cls" reads 1) and "Ok 1" puts its dyes into the
// grid's "Dyes" column.
TEST_F(ReadmeSearch, ADyeSetSavedInDyeSetsIsAutosFirstPictureAndOk1PutsItsDyesIntoTheGrid) {
    measureInMain("standard.txt", "標準樣");
    toEnglish();
    QWidget* sets = storeTheStandardsDyes();
    ASSERT_TRUE(sets);
    testing::click(captioned(sets, "end"));
    EXPECT_FALSE(sets->isVisible());

    search::TO25* automatic = openAuto();
    ASSERT_TRUE(automatic);
    ui::PictureBox& first = *automatic->Picture1[0];
    for (const ui::PictureBox* p : automatic->Picture1) {
        EXPECT_LE(placeOf(&first).x(), placeOf(p).x());
        EXPECT_LE(placeOf(&first).y(), placeOf(p).y());
    }
    // The mixture (white) fits the standard (red) so well that the red drawn over it hides it.
    EXPECT_GT(pixelsIn(first, ui::qb(12)), 30) << "the standard's curve in red";
    EXPECT_EQ(drawnPixels(*automatic->Picture1[1]), 0) << "one set stored, one picture";
    // The page drawn again ("0": the first page): the rank, the difference, and each dye whole
    // with its amount.
    std::set<QRgb> curves;
    const auto texts = printedBy(first, [&] { testing::click(button(automatic, "0")); }, &curves);
    EXPECT_EQ(curves, (std::set<QRgb>{ui::qb(15).rgb(), ui::qb(12).rgb()})) << "the mixture white, the standard red";
    ASSERT_EQ(texts.size(), 8u) << "rank, difference, three names and three amounts";
    EXPECT_EQ(texts[0].text.toStdString(), "1") << "the rank";
    EXPECT_LT(texts[1].text.toDouble(), 0.1) << "the difference of the dyes the standard was mixed from";
    EXPECT_EQ(texts[1].colour, ui::qb(14)) << "the difference in yellow";
    for (std::size_t t = 2; t < texts.size(); ++t) EXPECT_EQ(texts[t].colour, ui::qb(11)) << "dyes and amounts in cyan";
    EXPECT_EQ(printedNames(texts, MixedFrom), MixedFrom) << "the names whole";
    for (int r = 0; r < 3; ++r) EXPECT_GT(texts[static_cast<std::size_t>(3 + 2 * r)].text.toDouble(), 0) << "amount " << r + 1;
    QWidget* count = rightOf(automatic, captioned(automatic, "cls"));
    ASSERT_TRUE(count);
    EXPECT_EQ(ui::foreColour(count), ui::qb(14)) << "the yellow count";
    EXPECT_EQ(textOf(*count), "0");
    testing::click(&first);
    EXPECT_EQ(textOf(*count), "1") << "one pick";
    clickWhenLit(captioned(automatic, "Ok 1"));
    EXPECT_FALSE(automatic->isVisible());
    settleMain();
    EXPECT_EQ(gridDyes(), MixedFrom);
}

// ""Ok 8" hands up to eight picks to the metamerism-index list": the ranked set picked, the list
// opens over it at the main window's activation; "Print" saves a recorded line as a job and
// opens the recipe sheet.
TEST_F(ReadmeSearch, AutosOk8HandsThePickToTheMetamerismListWhosePrintOpensTheRecipeSheet) {
    measureInMain("standard.txt", "標準樣");
    toEnglish();
    QWidget* sets = storeTheStandardsDyes();
    ASSERT_TRUE(sets);
    testing::click(captioned(sets, "end"));
    search::TO25* automatic = openAuto();
    ASSERT_TRUE(automatic);
    testing::click(automatic->Picture1[0]);
    clickWhenLit(captioned(automatic, "Ok 8"));
    EXPECT_FALSE(automatic->isVisible());
    auto* list = dynamic_cast<search::MIVRL*>(mainOpensAWindow());
    ASSERT_TRUE(list) << "the main window opens the metamerism-index list";
    std::set<std::string> row1;
    for (int d = 0; d < 9; ++d)
        if (!textOf(list->Label1[d]).empty()) row1.insert(textOf(list->Label1[d]));
    EXPECT_EQ(row1, MixedFrom);
    EXPECT_FALSE(textOf(list->Label12[0]).empty()) << "computed";
    EXPECT_TRUE(textOf(list->Label1[9]).empty()) << "one candidate";

    type(rightOf(list, captioned(list, "Colour no.", Where::Top)), "BR-003");
    testing::click(&list->Label3[0]);   // row 1's number
    testing::click(&list->Label10[0]);  // line 1's cell
    EXPECT_EQ(textOf(list->Label10[0]), "1") << "line 1 records row 1";
    EXPECT_TRUE(clickOpens(captioned(list, "Print"))) << "the recipe sheet";
    int32_t jobs = 0;
    ASSERT_TRUE(engine::JobArchiveFile(engine::CountRecords, jobs, engine::jobArchive().JobBuffer.Stamp.substr(2, 4)));
    EXPECT_EQ(jobs, 1);
    EXPECT_EQ(engine::jobArchive().JobBuffer.ColourNumber, "BR-003");
}

// "... "Dye table" in its top row opens the dye table: the dyes picked there and handed back
// with "OK" are combined ... and "AUTO" solves every combination at once ... and pages the
// best recipes the same way": the standard's three dyes give three pairs and the triple, and
// the best of them, picked, hands the three dyes to the grid.
TEST_F(ReadmeSearch, AutoSolvesTheCombinationsOfTheDyesPickedInTheDyeTable) {
    measureInMain("standard.txt", "標準樣");
    toEnglish();
    search::TO25* automatic = openAuto();
    ASSERT_TRUE(automatic);
    QWidget* table = clickOpens(captioned(automatic, "Dye table"));
    ASSERT_TRUE(table);
    testing::click(button(table, "Clear"));
    for (const char* dye : {"Golden Yellow GR", "Red 3B", "Blue BR"}) testing::click(captioned(table, dye, Where::Left));
    testing::click(button(table, "OK"));
    EXPECT_FALSE(table->isVisible());
    automatic->activateWindow();
    ASSERT_TRUE(waitFor([&] { return drawnPixels(*automatic->Picture1[0]) > 0; })) << "AUTO ran and drew its best";
    int drawn = 0;
    for (const ui::PictureBox* p : automatic->Picture1) drawn += drawnPixels(*p) > 0;
    EXPECT_LE(drawn, 4) << "at most the four combinations";
    testing::click(automatic->Picture1[0]);
    clickWhenLit(captioned(automatic, "Ok 1"));
    settleMain();
    EXPECT_EQ(gridDyes(), MixedFrom) << "the best combination is the triple";
}

// "CCN (3)", then "VRL" (the second button of its top row): the run over material 1 finds the
// three dyes the standard was mixed from as its best result; a click on it (a dot) and "ok 1"
// hand them to the grid. Opened again for the same standard the run shows its results at once;
// two pictures and "ok 8" give the metamerism-index list, whose cost, metamerism index and six
// differences are filled; a colour number, a row and a line, and "OK" save the line as a job in
// the main window's job list.
TEST_F(ReadmeSearch, TheMatchingRunFindsTheStandardsDyesFirstAndItsPicksReachTheGridAndTheMiList) {
    measureInMain("standard.txt", "標準樣");
    toEnglish();
    QWidget* opener = captioned(main, "CCN (3)", Where::Left);
    ASSERT_TRUE(opener);
    EXPECT_LT(placeOf(opener).x() - placeOf(main).x(), main->width() / 8) << "in the left column";
    auto* run = dynamic_cast<search::VRL333*>(clickOpens(opener));
    ASSERT_TRUE(run);
    std::vector<QWidget*> top;
    for (QWidget* b : run->findChildren<QPushButton*>())
        if (b->isVisible() && std::abs(placeOf(b).y() - placeOf(&run->Command1[0]).y()) < b->height() / 2) top.push_back(b);
    std::sort(top.begin(), top.end(), [](QWidget* a, QWidget* b) { return placeOf(a).x() < placeOf(b).x(); });
    ASSERT_GE(top.size(), 2u);
    EXPECT_EQ(textOf(*top[1]), "VRL") << "the second button of the top row";
    const auto texts = printedBy(*run->Picture1[0], [&] { testing::click(captioned(run, "VRL")); });
    EXPECT_EQ(printedNames(texts, MixedFrom), MixedFrom) << "the best result's dyes, their names whole";
    EXPECT_EQ(ui::backColour(&run->Label1[0]), ui::qb(11)) << "material 1";
    const engine::MatchRunResults results = engine::readMatchRunResults();
    ASSERT_GE(results.count, 2) << "results are paged";
    const auto best = engine::matchRunDyeNames(engine::dyeHeaderPath(1), results.records.front());
    EXPECT_EQ(std::set<std::string>(best.begin(), best.end()), MixedFrom);
    EXPECT_GT(drawnPixels(*run->Picture1[0]), 0) << "the best result is the first picture";

    // The filter left of "Line" counts the results that peak where the standard does; a click
    // on it pages only those, another click all of them again.
    QWidget* line = captioned(run, "Line");
    ASSERT_TRUE(line);
    QWidget* filter = nullptr;
    for (QWidget* w : run->findChildren<QWidget*>()) {
        const QPoint p = placeOf(w);
        if (!w->isVisible() || std::abs(p.y() - placeOf(line).y()) > line->height() / 2 || p.x() >= placeOf(line).x()) continue;
        if (!filter || p.x() > placeOf(filter).x()) filter = w;
    }
    ASSERT_TRUE(filter);
    const int peaking = static_cast<int>(numberOf(*filter));
    EXPECT_GE(peaking, 1) << "the best result peaks where the standard does";
    testing::click(filter);
    EXPECT_GT(drawnPixels(*run->Picture1[0]), 0);
    if (peaking < results.count && peaking < 49) {
        EXPECT_EQ(drawnPixels(*run->Picture1[static_cast<std::size_t>(peaking)]), 0) << "only the peaking results";
        testing::click(filter);
        EXPECT_GT(drawnPixels(*run->Picture1[static_cast<std::size_t>(peaking)]), 0) << "every result again";
    } else {
        testing::click(filter);
    }

    testing::click(run->Picture1[0]);
    EXPECT_GT(pixelsIn(*run->Picture1[0], QColor(250, 250, 0)), 100) << "a dot marks the pick";
    clickWhenLit(captioned(run, "ok 1"));
    EXPECT_FALSE(run->isVisible());
    settleMain();
    EXPECT_EQ(gridDyes(), MixedFrom);

    run = dynamic_cast<search::VRL333*>(clickOpens(captioned(main, "CCN (3)", Where::Left)));
    ASSERT_TRUE(run);
    EXPECT_GT(drawnPixels(*run->Picture1[0]), 0) << "the last results, without a new run";
    testing::click(run->Picture1[0]);
    testing::click(run->Picture1[1]);
    clickWhenLit(captioned(run, "ok 8"));
    EXPECT_FALSE(run->isVisible());
    auto* list = dynamic_cast<search::MIVRL*>(mainOpensAWindow());
    ASSERT_TRUE(list) << "the main window opens the metamerism-index list";
    EXPECT_TRUE(shows(list, "Golden Yellow GR")) << "the best candidate's dyes are listed";
    for (const char* caption : {"Cost", "MI", "D65", "A", "TL84", "CWF", "U3000", "C"}) EXPECT_TRUE(shows(list, caption)) << caption;
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r + 1);
        EXPECT_GT(numberOf(list->Label13[r]), 0) << "the cost";
        EXPECT_FALSE(textOf(list->Label12[r]).empty()) << "the metamerism index";
        for (int k = 0; k < 6; ++k) EXPECT_FALSE(textOf(list->Label5[6 * r + k]).empty()) << "illuminant " << k + 1;
    }
    EXPECT_TRUE(textOf(list->Label1[18]).empty()) << "two candidates";

    // "Mi Vrl" opens the list again over the same candidates.
    testing::click(captioned(list, "End"));
    EXPECT_FALSE(list->isVisible());
    settleMain();
    QWidget* miVrl = captioned(main, "Mi Vrl");
    ASSERT_TRUE(miVrl);
    EXPECT_LT(placeOf(miVrl).x() - placeOf(main).x(), main->width() / 8) << "in the left columns";
    ASSERT_EQ(clickOpens(miVrl), list);
    EXPECT_TRUE(shows(list, "Golden Yellow GR"));
    EXPECT_FALSE(textOf(list->Label12[1]).empty());

    type(rightOf(list, captioned(list, "Colour no.", Where::Top)), "BR-002");
    testing::click(&list->Label3[0]);
    testing::click(&list->Label10[0]);
    testing::click(captioned(list, "OK"));
    EXPECT_FALSE(list->isVisible());
    settleMain();
    EXPECT_TRUE(shows(main, "BR-002")) << "the saved job heads the job list";
}

// ""VRL 3" in the automatic search opens the run too, once "10" to "24" is chosen": after
// "VRL" the run hands the dyes of its best results back, closes itself, and the automatic
// search solves their combinations with AUTO.
TEST_F(ReadmeSearch, Vrl3InTheAutomaticSearchTakesTheMatchingRunsBestDyes) {
    measureInMain("standard.txt", "標準樣");
    toEnglish();
    search::TO25* automatic = openAuto();
    ASSERT_TRUE(automatic);
    QWidget* vrl3 = captioned(automatic, "VRL 3");
    ASSERT_TRUE(vrl3);
    EXPECT_FALSE(vrl3->isEnabled()) << "until a number of dyes is chosen";
    QWidget* last = captioned(automatic, "24", Where::Top);
    ASSERT_TRUE(last);
    QWidget* ten = nullptr;
    for (QWidget* w : allCaptioned(automatic, QStringLiteral("10")))
        if (placeOf(w).y() == placeOf(last).y()) ten = w;
    ASSERT_TRUE(ten) << "\"10\" on the row of \"24\"";
    testing::click(ten);
    auto* run = dynamic_cast<search::VRL333*>(clickOpens(vrl3));
    ASSERT_TRUE(run);
    testing::click(captioned(run, "VRL"));
    EXPECT_TRUE(waitFor([&] { return !run->isVisible(); }, 20)) << "the run closes itself";
    automatic->activateWindow();
    ASSERT_TRUE(waitFor([&] { return drawnPixels(*automatic->Picture1[0]) > 0; }, 120)) << "AUTO ran over the run's dyes";
    int drawn = 0;
    for (const ui::PictureBox* p : automatic->Picture1) drawn += drawnPixels(*p) > 0;
    EXPECT_GT(drawn, 1);
}

}  // namespace
}  // namespace tinctor::app::readme
